-- Version of the chart-of-accounts database (the version gate reads NROVERSAO).
CREATE TABLE VERSAO (
    NROVERSAO         INTEGER NOT NULL,
    NROVERSAOEVENTO   INTEGER,
    DATA              TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
