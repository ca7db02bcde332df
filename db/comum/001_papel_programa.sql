-- The program's own role: every connection of the QVOR programs names "RoleName" (unquoted, so the
-- database keeps it as ROLENAME). Rights that only the program needs are granted to the role, never to
-- PUBLIC. The test and demo databases grant the role to their database user (JVXQVOR8, the program's
-- default); a real installation's administrator grants it to the installation's database user.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'ROLENAME')) THEN
    EXECUTE STATEMENT 'CREATE ROLE RoleName';
END^
SET TERM ; ^
GRANT RoleName TO USER JVXQVOR8;
