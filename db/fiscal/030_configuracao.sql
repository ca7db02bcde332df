-- Parameters per module, and per entity for the parameters whose PARAMETROPOR is 'E'.
CREATE TABLE CONFIG_QVOR (
    PK_CONFIG_QVOR    BIGINT NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    MODULO            VARCHAR(30) NOT NULL,
    PARAMETRO         VARCHAR(60) NOT NULL,
    DESCRICAO         VARCHAR(100),
    VALOR             VARCHAR(1000),
    TIPO              VARCHAR(50),
    VALORESVALIDOS    VARCHAR(100),
    DETALHAMENTO      BLOB SUB_TYPE TEXT,
    PARAMETROPOR      VARCHAR(1)
);

CREATE TABLE CONFIG_QVOR_EMPRESA (
    PK_CONFIG_QVOR_EMPRESA BIGINT NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    FK_CONFIG_QVOR    BIGINT NOT NULL,
    EMPRESA           INTEGER NOT NULL,
    VALOR             VARCHAR(1000)
);

-- Settings kept per user and file (database information cache of the maintenance class).
CREATE TABLE TAB_INIDB (
    CODIGO_USER       VARCHAR(30) NOT NULL,
    ARQUIVO           VARCHAR(100) NOT NULL,
    SECAO             VARCHAR(100) NOT NULL,
    CHAVE             VARCHAR(100) NOT NULL,
    VALOR             VARCHAR(1000),
    CONSTRAINT PK_TAB_INIDB PRIMARY KEY (CODIGO_USER, ARQUIVO, SECAO, CHAVE)
);
