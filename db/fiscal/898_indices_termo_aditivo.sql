-- The amendments document reads, for every amendment, the commitment notes issued under it: the notes of a
-- contract's term, each joined to its amendment by the contract and the term. Without these indexes each
-- amendment reads the whole of both tables. Created only when missing.
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_DESPES_CONTRATO_TERMO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_DESPES_CONTRATO_TERMO ON DESPES (CONTRATO, TERMO)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONTRATOSADITAMENTO_TERMO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_CONTRATOSADITAMENTO_TERMO ON CONTRATOSADITAMENTO (CONTRATO, TERMO)';
END^

SET TERM ; ^
