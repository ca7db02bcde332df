-- Publications of generated files under way: a run that puts its files in place and commits its marks
-- inserts its publication's id here in the transaction of the marks, so that the next run on the output
-- folder can tell, from the publishing journal a stopped run left there, whether to complete the
-- publication (the id committed) or to take it back (not committed). The row goes once the journal is gone.
CREATE TABLE PUBLICACAO_ARQUIVOS (
    ID                VARCHAR(64) NOT NULL PRIMARY KEY,
    DATA              TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
