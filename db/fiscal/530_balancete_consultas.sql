-- What the trial balance's view and single checks read besides CONPLA_TCE_MES: the journal line's control
-- number and history, and the stand-in of the resource-link detail procedure of the QVOR databases.
-- Each column and the procedure are created only when no earlier script has created them.
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'CONDIA_TCE' AND RDB$FIELD_NAME = 'SEQUENCIA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CONDIA_TCE ADD SEQUENCIA INTEGER';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'CONDIA_TCE' AND RDB$FIELD_NAME = 'DISCRI')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CONDIA_TCE ADD DISCRI VARCHAR(300)';
END^

-- The detail code of a resource link (group, code and, for the callers that know it, the partition).
-- The stand-in answers the code padded on the left with zeros to three digits.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'MURAVE_VINCULO_DETALHE')) THEN
    EXECUTE STATEMENT 'CREATE PROCEDURE MURAVE_VINCULO_DETALHE (
        GRUPO VARCHAR(10),
        CODIGO VARCHAR(10),
        PARTICAO INTEGER DEFAULT NULL)
      RETURNS (DETALHA_MURAVE VARCHAR(10))
      AS
      BEGIN
        DETALHA_MURAVE = LPAD(TRIM(CODIGO), 3, ''0'');
        SUSPEND;
      END';
END^

SET TERM ; ^
