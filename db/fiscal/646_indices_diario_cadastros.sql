-- The diary's indexes that the registers document's existence checks use: its bank accounts and its
-- suppliers are each looked up in the diary by the bank account and by the supplier's key, once per
-- register row (without an index every row reads the whole diary). The supplier's key column is added when
-- missing, with the type the registers' sections give it.
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'CONDIA_TCE' AND RDB$FIELD_NAME = 'FK_DESFOR')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CONDIA_TCE ADD FK_DESFOR BIGINT';
END^

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CONDIA_TCE_CONTA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_CONDIA_TCE_CONTA ON CONDIA_TCE (CONTA, DATAE)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CONDIA_TCE_FK_DESFOR')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_CONDIA_TCE_FK_DESFOR ON CONDIA_TCE (FK_DESFOR, UG, DATAE)';
END^

SET TERM ; ^
