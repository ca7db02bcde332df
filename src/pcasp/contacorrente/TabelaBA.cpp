// Current-account keys of Bahia: a table up to 2015 and one from 2016, with the same lists under
// other kind numbers; kind 8 of the first table changes again in 2014. No grouping list.

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// The same kind number means different things on each side of 2016. Kind 8 gives 14 fields in 2013
// (UG, BALCO, eight of the budget line, three of the funds, DATA_XML), 16 in 2014 with NUMEROATO
// and TIPOATO, and 7 in 2016. Ranges of one kind must not overlap: the engine raises an error when
// two rows fill the same letter for one year. A kind missing from a period, such as 19 from 2016
// or 9 before it, gives no answer and leaves the caller's result alone.
const TTabelaContaCorrente& TabelaBA() {
    // The table is built on the first call and shared by later ones. With TLeituraAno::Inicio the
    // year is converted before any row is looked up, so a bad year raises an error even for an
    // unknown kind. "as kind N" names no year and therefore resolves in the requested one: kind 7
    // in 2016 follows the second table's kind 6, not the first's. The select list "standard" is
    // derived from the row's key fields, so a changed field list changes both answers. Kind 9
    // replaces the usual financial-surplus expression with the plain ISF column.
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrenteBA",
        .leituraAno = TLeituraAno::Inicio,
        .letras = {"A", "S"},
        .linhas = {
            // table up to 2015
            {"0", "up to 2015", "UG, BALCO, ISF", "standard"},
            {"1", "up to 2015", "UG, BALCO, *funds*", "standard"},
            {"2", "up to 2015", "UG, BALCO, *bank details*", "standard"},
            {"3", "up to 2015", "UG, BALCO, FORN_TIPO, FORN_IDENT", "standard"},
            {"4", "up to 2015", "UG, BALCO, CODRE", "standard"},
            {"5", "up to 2015", "UG, BALCO, CODRE, *funds*", "standard"},
            {"6", "up to 2015", "UG, BALCO, CODRE, *funds*, MES", "standard"},
            {"7", "up to 2015", "UG, BALCO, *budget line*, *funds*", "standard"},
            {"8", "before 2014", "UG, BALCO, *budget line*, *funds*, DATA_XML", "standard"},
            {"8", "2014 to 2015", "UG, BALCO, *budget line*, *funds*, DATA_XML, NUMEROATO, TIPOATO", "standard"},
            {"19", "up to 2015", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO", "standard"},
            {"20", "up to 2015", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT", "standard"},
            {"21", "up to 2015", "as kind 20", "standard"},
            {"22", "up to 2015", "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT", "standard"},
            {"23", "up to 2015", "as kind 22", "standard"},
            {"24", "up to 2015", "as kind 22", "standard"},
            {"25", "up to 2015", "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT", "standard"},
            {"27", "up to 2015", "as kind 7", "standard"},
            {"28", "up to 2015", "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC", "standard"},
            {"29", "up to 2015", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC", "standard"},
            {"30", "up to 2015", "UG, BALCO, ORGAORECEBEDOR", "standard"},
            {"31", "up to 2015", "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *funds*", "standard"},
            {"32", "up to 2015", "UG, BALCO, ORGAOCONCESSOR", "standard"},
            {"33", "up to 2015", "UG, BALCO, *funds*, ORGAOCONCESSOR, ORGAORECEBEDOR, MES", "standard"},
            {"34", "up to 2015", "UG, BALCO, *funds*, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, CODCONTRIBUICAO", "standard"},
            {"35", "up to 2015", "UG, BALCO, *funds*, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML", "standard"},
            {"99", "up to 2015", "UG, BALCO, FICHA_DES", "standard"},

            // table from 2016
            {"1", "from 2016", "UG, BALCO, ISF", "standard"},
            {"2", "from 2016", "UG, BALCO, *bank details*", "standard"},
            {"3", "from 2016", "UG, BALCO, *funds*", "standard"},
            {"4", "from 2016", "UG, BALCO, *budget line*, *funds*", "standard"},
            {"5", "from 2016", "UG, BALCO, CODRE, *funds*", "standard"},
            {"6", "from 2016", "UG, BALCO, FORN_TIPO, FORN_IDENT", "standard"},
            {"7", "from 2016", "as kind 6", "standard"},
            {"8", "from 2016", "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC", "standard"},
            {"9", "from 2016", "UG, BALCO, FONGRUPO, ISF", "standard; ISF as CONDIA_TCE.ISF"},
            {"10", "from 2016", "UG, BALCO, FONGRUPO", "standard"},
            {"11", "from 2016", "as kind 10", "standard"},
            {"14", "from 2016", "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET", "standard"},
            {"17", "from 2016", "as kind 5", "standard"},
            {"18", "from 2016", "as kind 5", "standard"},
            {"99", "from 2016", "UG, BALCO, FICHA_DES", "standard"},
        },
        .sequencias = {
            {"funds", "FONGRUPO, VINGRUPO, VINCODIGO"},
            {"budget line", "CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV"},
            {"bank details", "BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"},
        },
    };
    // Callers keep pointers and views into this object; being static, it outlives the call.
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
