-- The import of other bodies' documents: whether an economic category is excluded from the chart
-- (the import's category check reads it with TIPO and PERMITE_RESTOS).
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TABCATEC' AND RDB$FIELD_NAME = 'EXCLUIDO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABCATEC ADD EXCLUIDO VARCHAR(1)';
END^

SET TERM ; ^
