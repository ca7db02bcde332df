-- What the registration-data rules read of the fiscal-year database: the client record's extra-sheet
-- correction marker and the national-treasury source table (filled by the reference-table loaders).
-- A table is created only when no earlier script has created it, and each column is added only when
-- the table lacks it.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'CADCLI' AND RDB$FIELD_NAME = 'CORR_EXTRA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADCLI ADD CORR_EXTRA VARCHAR(1)';
END^

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FONTE_STN')) THEN
    EXECUTE STATEMENT 'CREATE TABLE FONTE_STN (PK_FONTE_STN BIGINT NOT NULL PRIMARY KEY, DB INTEGER DEFAULT 0, FONTE_STN VARCHAR(20) NOT NULL, NOME VARCHAR(255), FUNCAO VARCHAR(1000))';
END^

SET TERM ; ^
