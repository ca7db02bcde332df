// Current-account keys of Roraima: kinds 0 to 21 for every fiscal year; seven kinds change their
// source-of-funds columns from 2019. For those the earlier form is written first and replaced
// when the year says so. The grouping list ("G") is the select list without aliases; kind 0 has
// none.

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// Builds, on the first call, one constant table of the columns that make up each account key and
// its select and grouping lists, and hands out the same object on later calls. The rows are plain
// data: kind, year range, key fields (A), select list (S) and, where it departs from the default,
// a grouping list (G). A phrase between asterisks in a row names an entry of rotulos, which holds
// its SQL text, while padroes gives the G of rows that state none. No SQL is put together here and
// no year is compared; leituraAno records how the year ranges are to be read.
const TTabelaContaCorrente& TabelaRR() {
    // The two rows of a split kind meet at 2019 without gap or overlap: kind 1 is UG, BALCO,
    // FONGRUPO, ISF in 2018, and in 2019 FONINDUSO comes before FONGRUPO, with FONCODIGO and FONRO
    // after it. The court source-group item serves the earlier rows: FONGRUPOTCE unless null or
    // empty, then FONGRUPO on the same terms, then 0, so '' and '05' give 5. Its name must stay
    // equal in rows and rotulos. A select list written out in full departs from the key: kind 3
    // leaves out FORN_TIPO, kinds 9 and 11 leave out ANO_DOC, kind 10 puts NDOC before ANO_DOC.
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrenteRR",
        .leituraAno = TLeituraAno::PorLetraPrimeiraForma,
        .letras = {"A", "S", "G"},
        .linhas = {
            {"0", "all", "UG, BALCO", "standard", "none"},  // unit and account only
            {"1", "before 2019", "UG, BALCO, FONGRUPO, ISF", "standard; FONGRUPO as *court source-group item*"},
            {"1", "from 2019", "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ISF", "standard"},
            {"2", "all", "UG, FONINDUSO, FONGRUPO, FONCODIGO, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF", "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF"},
            {"3", "all", "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "UG, BALCO, FORN_IDENT, ISF"},
            {"4", "before 2019", "UG, BALCO, CODRE, FONGRUPO, ISF", "standard; FONGRUPO as *court source-group item*"},
            {"4", "from 2019", "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ISF", "standard"},
            {"5 and 6", "before 2019", "UG, BALCO, CODRE, FONGRUPO", "standard; FONGRUPO as *court source-group item*"},
            {"5 and 6", "from 2019", "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO", "standard"},
            {"7", "before 2019", "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO", "standard; FONGRUPO as *court source-group item*"},
            {"7", "from 2019", "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, FONRO", "standard"},
            {"8", "before 2019", "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, DECRETO_TIPOALT", "standard; FONGRUPO as *court source-group item*"},
            {"8", "from 2019", "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, DECRETO_TIPOALT", "standard"},
            {"9", "all", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC", "UG, BALCO, CODLO, UO, NDOC"},
            {"10", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC"},
            {"11", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, NUMLIQ"},
            {"12", "before 2019", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO",
             "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO; FONGRUPO as *court source-group item*"},
            {"12", "from 2019", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, NUMLIQ, FORN_IDENT",
             "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, NUMLIQ, FORN_IDENT"},
            {"13", "all", "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, NDOC_TIPO", "UG, BALCO, CODLO, UO, DTREF, NDOC, ANO_DOC, NDOC_TIPO"},
            {"14", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, TPEM_NDOC"},
            // the grouping list takes the source columns in the order FONGRUPO, FONCODIGO, FONINDUSO
            {"15", "all", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, NDOC_TIPO",
             "standard", "without aliases; FONINDUSO after FONCODIGO"},
            {"16", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ, NDOC_TIPO", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NUMLIQ, NDOC_TIPO"},
            {"17", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, FORN_IDENT, ANO_DOC"},
            {"18", "all", "UG, BALCO, ORGAORECEBEDOR", "standard"},
            {"19", "all", "UG, BALCO, ORGAOCONCESSOR", "standard"},
            {"20", "all", "UG, BALCO, ISF", "standard"},
            {"21", "all", "UG, BALCO, ISF", "standard"},
        },
        .rotulos = {
            {.nome = "court source-group item",
             .texto = "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER) AS FONGRUPO"},
        },
        .padroes = {{"G", "without aliases"}},
    };
    // The reference stays valid after the call because the table is static; a plain local would be
    // gone by then. The language runs its initialisation once, even when several threads make the
    // first call together.
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
