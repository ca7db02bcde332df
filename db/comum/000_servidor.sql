-- Stand-ins for the server objects every QVOR database has: the session context and the key
-- generator procedure.

CREATE SEQUENCE GEN_PK_GERAL;

SET TERM ^ ;

-- Stores a value in the connection's session context (read with RDB$GET_CONTEXT('USER_SESSION', name)).
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255))
AS
BEGIN
    RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR);
END^

-- New keys for a table: from the generator GEN_<TABLE> when it exists, else from GEN_PK_GERAL.
-- The generator name is looked up in the catalogue before it is used.
CREATE PROCEDURE GEN_PK (TABELA VARCHAR(63), QTD INTEGER)
RETURNS (ID BIGINT)
AS
DECLARE VARIABLE GERADOR VARCHAR(70);
DECLARE VARIABLE I INTEGER;
BEGIN
    GERADOR = NULL;
    SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
     WHERE RDB$GENERATOR_NAME = 'GEN_' || UPPER(TRIM(:TABELA))
      INTO :GERADOR;
    IF (GERADOR IS NULL) THEN
        GERADOR = 'GEN_PK_GERAL';
    I = 0;
    WHILE (I < COALESCE(QTD, 1)) DO
    BEGIN
        EXECUTE STATEMENT 'SELECT GEN_ID("' || GERADOR || '", 1) FROM RDB$DATABASE' INTO :ID;
        I = I + 1;
        SUSPEND;
    END
END^
SET TERM ; ^
