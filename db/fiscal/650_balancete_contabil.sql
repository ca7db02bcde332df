-- The journal columns the general-ledger balance document reads: the accounting event of an entry and its
-- sequence (the finalisation entries of the closing carry IE 34 and their event).
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'CONDIA_TCE' AND RDB$FIELD_NAME = 'EVENTO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CONDIA_TCE ADD EVENTO VARCHAR(20)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'CONDIA_TCE' AND RDB$FIELD_NAME = 'SEQUENCIA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CONDIA_TCE ADD SEQUENCIA INTEGER';
END^

SET TERM ; ^
