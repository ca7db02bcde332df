-- Users shared with the other QVOR programs and their module permissions.
-- CODIGO, SENHA and PERMISSAO hold texts enciphered by the text cipher (any byte 0..255).
CREATE TABLE SENHA (
    PK_SENHA          BIGINT NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    CODIGO            VARCHAR(60),
    LOGIN             VARCHAR(30),
    NOME              VARCHAR(80),
    SENHA             VARCHAR(100),
    CPF               VARCHAR(18),
    GRUPO             VARCHAR(1),
    BLOQUEADO         VARCHAR(1),
    PERMISSAO         VARCHAR(200)
);

CREATE TABLE PERMISSAO (
    PK_PERMISSAO      BIGINT NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    CODIGO            VARCHAR(60),
    OPCAO             VARCHAR(60),
    MODULO            VARCHAR(30),
    CAD               VARCHAR(1),
    FK_SENHA          BIGINT
);
