-- Client record (one row per partition) and the entities of the client.
CREATE TABLE CADCLI (
    PK_CADCLI         BIGINT NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    EMPRESA           INTEGER,
    CLNT1             VARCHAR(80),
    CLNT2             VARCHAR(80),
    CLNT3             VARCHAR(80),
    MEXER             VARCHAR(4),
    EST               VARCHAR(2),
    CGC               VARCHAR(18),
    CID               VARCHAR(30),
    ENDERE            VARCHAR(80),
    CICLO_PPA         INTEGER,
    CONTROLE_RESERVA  VARCHAR(1),
    SEMXML            VARCHAR(1),
    PCASP             VARCHAR(1),
    CIDADE_IBGE       VARCHAR(7),
    CARREGA_XML       VARCHAR(1),
    ORDCRE            VARCHAR(1),
    CHAVE             VARCHAR(100),
    ORCAMENTO         VARCHAR(20),
    TRANSP_WEB        VARCHAR(1),
    TRAVA             DATE,
    TRAVADIARIO       DATE
);

CREATE TABLE TABEMPRESA (
    PK_TABEMPRESA     BIGINT NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    EMPRESA           INTEGER NOT NULL,
    NOME              VARCHAR(100),
    CNPJ              VARCHAR(18),
    TIPO              INTEGER,
    GERA_MURAVE       VARCHAR(1),
    CODMURAVE         VARCHAR(20),
    TRAVA             DATE,
    TRAVADIARIO       DATE
);

CREATE TABLE AUTORCAM (
    PK_AUTORCAM       BIGINT NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    EMPRESA           INTEGER,
    LEI               VARCHAR(20),
    TIPOLEI           VARCHAR(3),
    DATALEI           DATE,
    DTVIG             DATE,
    DESCRICAO         VARCHAR(200)
);
