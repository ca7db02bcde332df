-- Script number of the database structure (the version gate and the partition structure read it).
CREATE TABLE VERSAO (
    NROSCRIPT   INTEGER NOT NULL,
    DATA        TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    OBSERVACAO  VARCHAR(200)
);
