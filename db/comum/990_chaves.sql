-- For every table with a column PK_<TABLE>: the generator GEN_<TABLE> (unless it exists) and a
-- trigger that fills the key when a row arrives with it null or negative. Runs after every table
-- script, so tables of later scripts get the same rule.
SET TERM ^ ;
EXECUTE BLOCK
AS
DECLARE VARIABLE TABELA VARCHAR(63);
DECLARE VARIABLE CAMPO VARCHAR(63);
BEGIN
    FOR SELECT TRIM(R.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME)
          FROM RDB$RELATIONS R
          JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
         WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL
           AND TRIM(F.RDB$FIELD_NAME) = 'PK_' || TRIM(R.RDB$RELATION_NAME)
          INTO :TABELA, :CAMPO
    DO
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_' || :TABELA)) THEN
            EXECUTE STATEMENT 'CREATE SEQUENCE "GEN_' || TABELA || '"';
        IF (NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TPK_' || :TABELA)) THEN
            EXECUTE STATEMENT 'CREATE TRIGGER "TPK_' || TABELA || '" FOR "' || TABELA ||
                '" ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW."' || CAMPO || '" IS NULL OR NEW."' ||
                CAMPO || '" < 0) THEN NEW."' || CAMPO || '" = GEN_ID("GEN_' || TABELA || '", 1); END';
    END
END^
SET TERM ; ^
