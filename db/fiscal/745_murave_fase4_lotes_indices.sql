-- Indexes for the look-ups the Fase 4 batch list makes once per batch document: the bid process of a
-- process key and of a bid number, a contract register row by its number and a commitment by its number.
-- Without them each look-up reads its whole table for every document. Created only when missing (and only
-- where the column exists).
SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE VARIABLE INDICE VARCHAR(31);
  DECLARE VARIABLE TABELA VARCHAR(31);
  DECLARE VARIABLE COLUNA VARCHAR(31);
BEGIN
  FOR SELECT I, T, C FROM (
        SELECT 'IX_CADLIC_PROCLIC' AS I, 'CADLIC' AS T, 'PROCLIC' AS C FROM RDB$DATABASE
        UNION ALL SELECT 'IX_CADLIC_NUMLIC', 'CADLIC', 'NUMLIC' FROM RDB$DATABASE
        UNION ALL SELECT 'IX_AJUSTE_MURAVE_NUMAJUSTE', 'AJUSTE_MURAVE', 'NUMAJUSTE' FROM RDB$DATABASE
        UNION ALL SELECT 'IX_DESPES_NEMPG', 'DESPES', 'NEMPG' FROM RDB$DATABASE)
      INTO :INDICE, :TABELA, :COLUNA DO
  BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA)
        AND NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :INDICE)) THEN
      EXECUTE STATEMENT 'CREATE INDEX ' || INDICE || ' ON ' || TABELA || ' (' || COLUNA || ')';
  END
END^

SET TERM ; ^
