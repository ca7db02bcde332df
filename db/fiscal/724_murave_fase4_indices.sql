-- Indexes for the look-ups the Fase 4 candidate searches make once per row: a process's PNCP rows,
-- publications, price-registration documents and results by the process key, and a contract's contracts
-- and commitments by its code. Without them each of those sub-selects reads its whole table for every
-- candidate, and the search grows with the square of the number of processes. Created only when missing
-- (and only where the column exists).
SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE VARIABLE INDICE VARCHAR(31);
  DECLARE VARIABLE TABELA VARCHAR(31);
  DECLARE VARIABLE COLUNA VARCHAR(31);
BEGIN
  FOR SELECT I, T, C FROM (
        SELECT 'IX_CADLIC_PNCP_FK_CADLIC' AS I, 'CADLIC_PNCP' AS T, 'FK_CADLIC' AS C FROM RDB$DATABASE
        UNION ALL SELECT 'IX_PUBLICLIC_FK_CADLIC', 'PUBLICLIC', 'FK_CADLIC' FROM RDB$DATABASE
        UNION ALL SELECT 'IX_REGPRECODOC_FK_CADLIC', 'REGPRECODOC', 'FK_CADLIC' FROM RDB$DATABASE
        UNION ALL SELECT 'IX_CADLICITACAO_FK_CADLIC', 'CADLICITACAO', 'FK_CADLIC' FROM RDB$DATABASE
        UNION ALL SELECT 'IX_CONTRATOS_AJUSTE_MURAVE', 'CONTRATOS', 'AJUSTE_MURAVE' FROM RDB$DATABASE
        UNION ALL SELECT 'IX_DESPES_AJUSTE_MURAVE', 'DESPES', 'AJUSTE_MURAVE' FROM RDB$DATABASE)
      INTO :INDICE, :TABELA, :COLUNA DO
  BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA)
        AND NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :INDICE)) THEN
      EXECUTE STATEMENT 'CREATE INDEX ' || INDICE || ' ON ' || TABELA || ' (' || COLUNA || ')';
  END
END^

SET TERM ; ^
