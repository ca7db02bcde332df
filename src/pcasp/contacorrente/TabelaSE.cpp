// Current-account keys of Sergipe: one table of kinds 0 to 21 for every fiscal year. The
// grouping list ("G") is the select list's items without their aliases; kind 0 has none.

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// Returns a constant table, built on the first call and shared afterwards, that gives for each
// account kind its key columns and the way its select and grouping lists differ from the standard
// ones. Each row holds for all years, so leituraAno is Nunca and no kind needs a second row. The
// SQL of the one special column sits in rotulos, and padroes covers the grouping list of the rows
// that state none.
const TTabelaContaCorrente& TabelaSE() {
    // A select list may carry more than the key: kinds 1 and 2 add IE, and kinds 13 to 16 add
    // NDOC_TIPO, whereas kinds 4 and 8 hold IE in the key itself. The account-type item looks at
    // the first nine characters of BALCO: 111110100 followed by anything gives '0', any other
    // account keeps its own CONTA_TIPO. The alias keeps the column name the same in both cases.
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrenteSE",
        .leituraAno = TLeituraAno::Nunca,
        .letras = {"A", "S", "G"},
        .linhas = {
            {"0", "all", "UG, BALCO", "standard", "none"},
            {"1", "all", "UG, BALCO, FONRO, ISF", "standard; with CONDIA_TCE.IE at the end"},
            {"2", "all", "UG, BALCO, BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF", "standard; CONTA_TIPO as *account-type item*; with CONDIA_TCE.CONTA before CONTA_TIPO; with CONDIA_TCE.IE at the end"},
            {"3", "all", "UG, BALCO, FORN_IDENT, ISF", "standard"},
            {"4", "all", "UG, IE, BALCO, CODRE, FONRO, ISF", "standard"},
            {"5", "all", "UG, BALCO, CODRE, FONRO", "standard"},
            {"6", "all", "UG, BALCO, CODRE, FONRO", "standard"},
            {"7", "all", "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONRO", "standard"},
            {"8", "all", "UG, IE, BALCO, NUMEROATO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, DECRETO_TIPOALT, FONRO", "standard"},
            {"9", "all", "UG, BALCO, CODLO, NDOC", "standard"},
            {"10", "all", "UG, BALCO, CODLO, DATA_XML, NDOC, PKEMP", "standard"},
            {"11", "all", "UG, BALCO, CODLO, DATA_XML, NDOC, PKEMP, NUMLIQ", "standard"},
            {"12", "all", "UG, BALCO, CODLO, NDOC, ORDPGSEQ, DATA_XML, BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, CONTA, FONRO, PKEMP, CDCATEC", "standard"},
            {"13", "all", "UG, BALCO, CODLO, DTREF, NDOC, ANO_DOC", "standard; with CONDIA_TCE.NDOC_TIPO at the end"},
            {"14", "all", "UG, BALCO, CODLO, DATA_XML, NDOC, ANO_DOC", "standard; with CONDIA_TCE.NDOC_TIPO at the end"},
            {"15", "all", "UG, BALCO, CODLO, DATA_XML, NDOC, ANO_DOC, PKEMP, NUMLIQ", "standard; with CONDIA_TCE.NDOC_TIPO at the end"},
            {"16", "all", "UG, BALCO, CODLO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, CONTA, PKEMP, CDCATEC", "standard; with CONDIA_TCE.NDOC_TIPO after CONDIA_TCE.CONTA"},
            {"17", "all", "UG, BALCO, CODLO, DATAE, NDOC, FORN_IDENT", "standard"},
            {"18", "all", "UG, BALCO, ORGAORECEBEDOR", "standard"},
            {"19", "all", "UG, BALCO, ORGAOCONCESSOR", "standard"},
            {"20", "all", "UG, BALCO, CODLO, ISF, NDOC", "standard"},
            {"21", "all", "UG, BALCO, ISF", "standard"},
        },
        .rotulos = {
            {.nome = "account-type item",
             .texto = "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO"},
        },
        .padroes = {{"G", "without aliases"}},
    };
    // Static storage keeps the table alive for the whole run, so callers may hold on to the
    // reference.
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
