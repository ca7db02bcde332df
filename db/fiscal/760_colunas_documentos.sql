-- Text columns as long as the documents that carry them: the name of an application code reaches the
-- registers document, which keeps its first 100 characters, so the column holds longer names (250).
-- An installation made by an earlier version, with the shorter column, is widened the same way; its
-- names are kept.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
              WHERE RF.RDB$RELATION_NAME = 'VINCODIGO' AND RF.RDB$FIELD_NAME = 'VINCODIGONOME'
                AND F.RDB$FIELD_TYPE = 37 AND F.RDB$CHARACTER_LENGTH < 250)) THEN
    EXECUTE STATEMENT 'ALTER TABLE VINCODIGO ALTER COLUMN VINCODIGONOME TYPE VARCHAR(250)';
END^
SET TERM ; ^
