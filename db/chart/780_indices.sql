-- The court's economic indices by year (the UFESP row gives the value of the send-deadline threshold of
-- the older-layout bid documents). Added only when missing.
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'INDICE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE INDICE (
      INDICE VARCHAR(20) NOT NULL,
      ANO INTEGER NOT NULL,
      VALOR NUMERIC(18,4),
      PRIMARY KEY (INDICE, ANO))';
END^

SET TERM ; ^
