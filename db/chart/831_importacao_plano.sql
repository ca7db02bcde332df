-- The entity import's look-ups in the court's chart-of-accounts database: the previous year's accounts
-- with their kind (a synthetic account, TIPO 'S', is not imported from a ledger balance) and the
-- correlation of the previous year's economic categories of expenditure, per state and year. Each table is
-- created only when no earlier script has.
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PLANO_TCE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PLANO_TCE (
      UF VARCHAR(2),
      ANO VARCHAR(4),
      CONTA VARCHAR(20),
      TIPO VARCHAR(1))';
END^

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CORRELACAO_DESPESA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CORRELACAO_DESPESA (
      UF VARCHAR(2),
      ANO VARCHAR(4),
      CATEC_ANT VARCHAR(20),
      CATEC_ATUAL VARCHAR(20))';
END^

SET TERM ; ^
