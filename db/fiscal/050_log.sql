-- Audit log rows written by the program (databases without trigger logging).
CREATE TABLE LOG_DB (
    ID                BIGINT NOT NULL PRIMARY KEY,
    PK_LOG_DB         BIGINT,
    DB                INTEGER,
    DATA              DATE DEFAULT CURRENT_DATE,
    HORA              TIME DEFAULT CURRENT_TIME,
    USUARIO           VARCHAR(255),
    CPF               VARCHAR(18),
    ACAO              VARCHAR(20),
    TABELA            VARCHAR(63),
    LOG               BLOB SUB_TYPE TEXT,
    SQL               BLOB SUB_TYPE TEXT,
    CAMINHOARQ        VARCHAR(255),
    NOMEARQ           VARCHAR(100),
    VERSAOARQ         VARCHAR(30),
    WEB               VARCHAR(1)
);

CREATE SEQUENCE GEN_LOG_DB;

SET TERM ^ ;
CREATE TRIGGER LOG_DB_BI FOR LOG_DB ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID <= 0) THEN
        NEW.ID = GEN_ID(GEN_LOG_DB, 1);
    IF (NEW.PK_LOG_DB IS NULL OR NEW.PK_LOG_DB < 0) THEN
        NEW.PK_LOG_DB = NEW.ID;
END^
SET TERM ; ^
