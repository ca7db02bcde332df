-- Settings of the integrations with outside systems: one row per setting of a scope (system key,
-- company, user); a null company or user stands for all. The rows are the installation's own
-- settings (DB is always -1) and are read by scope alone. PK_INTEGRACAO is filled by 990_chaves.sql
-- when a row arrives with -1.
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'INTEGRACAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE INTEGRACAO (
      PK_INTEGRACAO BIGINT NOT NULL PRIMARY KEY,
      DB INTEGER DEFAULT -1,
      SISTEMA VARCHAR(60) NOT NULL,
      CAMPO VARCHAR(100) NOT NULL,
      VALOR VARCHAR(4000),
      FK_EMPRESA INTEGER,
      FK_SENHA BIGINT)';
END^

SET TERM ; ^
