// Current-account keys of Mato Grosso do Sul and Pará.
//
// Mato Grosso do Sul keys every kind by the account alone up to 2023; from 2024 it has a table of
// kinds 0 to 19 and answers an empty text to every request the table does not cover. Pará has
// one table for every fiscal year; most of its keys end with EVTCE and HISTOTCE, which its
// select lists do not name.

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

const TTabelaContaCorrente& TabelaMS() {
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrenteMS",
        .leituraAno = TLeituraAno::Inicio,
        .letras = {"A", "A2", "S", "G"},
        .linhas = {
            // up to 2023, whatever the kind
            {"every kind", "up to 2023", "UG, BALCO", "text: CONDIA_TCE.UG,CONDIA_TCE.BALCO", "as the select list"},

            // table of fiscal years 2024 and later
            {"0", "from 2024", "UG, BALCO", "standard"},
            {"1", "from 2024", "UG, BALCO, CODRE, *source codes*, TIPO_MOV", "standard"},
            {"2", "from 2024", "UG, BALCO, *source codes*", "standard"},
            {"3", "from 2024", "UG, BALCO, UE, CDPROJATIV, CDCATEC, *source codes*", "standard"},
            {"4", "from 2024", "UG, BALCO, TIPO_RECURSO, FONGRUPO", "standard"},
            {"5", "from 2024", "UG, BALCO, *bank details*, *source codes*", "standard"},
            {"6", "from 2024", "UG, BALCO, FORN_TIPO, FORN_IDENT", "standard"},
            {"7", "from 2024", "UG, BALCO, UE, ANO_DOC, NDOC, *source codes*", "standard"},
            {"8", "from 2024", "UG, BALCO, TIPO_MOV, *source codes*", "standard"},
            {"9", "from 2024", "UG, BALCO, ORGAO_TIPO, *source codes*", "standard"},
            {"10", "from 2024", "UG, BALCO, DIVIDA_ANO, DIVIDA, ORIGEM, NATUREZA, FORN_TIPO, FORN_IDENT", "standard"},
            {"11", "from 2024", "UG, BALCO, ATO_ANO, NUMEROATO, ANO_CONTRATO, NUMCONTRATO, CODCONTRIBUICAO", "standard"},
            {"12", "from 2024", "UG, BALCO, ANO_DOC, PROCESSO, FORN_TIPO, FORN_IDENT", "standard; CONDIA_TCE.FORN_IDENT before CONDIA_TCE.FORN_TIPO"},
            {"13", "from 2024", "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, CDFUNCAO, CDSUBFUNCAO, CDCATEC, *source codes*", "standard; CONDIA_TCE.FORN_IDENT before CONDIA_TCE.FORN_TIPO"},
            // contract or agreement, supplier and act type: FORN_IDENT twice in each array
            {.tipos = "14", .anos = "from 2024",
             .A = "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_IDENT, FORN_TIPO, FORN_IDENT, TIPOATO",
             .S = "UG, BALCO, ANO_CONTRATO, ANO_CONV, NUMCONTRATO, NUMCONV, FORN_IDENT, FORN_TIPO, TIPOATO",
             .A2 = "UG, BALCO, ANO_CONV, NUMCONV, FORN_IDENT, FORN_TIPO, FORN_IDENT, TIPOATO"},
            {"15", "from 2024", "UG, BALCO, ATO_ANO, NUMEROATO", "standard"},
            {"16", "from 2024", "UG, BALCO, EXERC_COMPET, FORN_IDENT, FORN_TIPO", "standard; with *supplier-name item* at the end", "standard"},
            {"17", "from 2024", "UG, BALCO, CDPROJATIV", "standard"},
            {"18", "from 2024", "UG, BALCO, FORN_IDENT, FORN_TIPO, *source codes*", "standard"},
            {"19", "from 2024", "UG, BALCO, ANO_DOC, FORN_IDENT, FORN_TIPO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, *source codes*",
             "standard; with *supplier-name item ending NOME* after CONDIA_TCE.FORN_TIPO", "standard"},
        },
        .sequencias = {
            {"source codes", "FONINDUSO, FONGRUPO, FONCODIGO"},
            {"bank details", "BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"},
        },
        .rotulos = {
            {.nome = "supplier-name sub-select",
             .texto = "(SELECT FIRST 1 X.NOME FROM DESFOR X WHERE X.MURAVE_NUMERO = (SELECT Z.NUMERO FROM PEGA_NUMERO(CONDIA_TCE.FORN_IDENT) Z) AND X.MURAVE_TIPO = CONDIA_TCE.FORN_TIPO ORDER BY X.CODIF)"},
            {.nome = "supplier-name item", .texto = "{supplier-name sub-select} AS NOME", .agrupamento = "{supplier-name sub-select}"},
            {.nome = "supplier-name item ending NOME", .texto = "{supplier-name sub-select} NOME", .agrupamento = "{supplier-name sub-select}"},
        },
        // the grouping list is the select list, item for item, unless the row says otherwise
        .padroes = {{.letra = "G", .especificacao = "as the select list", .anos = "from 2024"}},
        .vazioDesde = 2024,
    };
    return tabela;
}

const TTabelaContaCorrente& TabelaPA() {
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrentePA",
        .leituraAno = TLeituraAno::Nunca,
        .letras = {"A", "S"},
        .linhas = {
            {"0", "all", "UG, BALCO, *event pair*", "standard"},  // the account alone
            {"1", "all", "UG, BALCO, ISF, *event pair*", "standard"},
            {"2", "all", "UG, BALCO, BANCO, AGENCIA, CONTA_XML, *event pair*", "standard"},
            {"3", "all", "UG, BALCO, BANCO, AGENCIA, CONTA_XML, *source codes*, *event pair*", "standard"},
            {"4", "all", "UG, BALCO, *appropriation*, *source codes*, *event pair*", "standard"},
            {"5", "all", "UG, BALCO, CODRE, *source codes*, *event pair*", "standard"},
            {"6", "all", "UG, BALCO, FORN_TIPO, FORN_IDENT", "standard"},  // no event pair
            // two empty texts where other kinds have the event pair
            {"7", "all", "UG, BALCO, FORN_TIPO, FORN_IDENT, \"\", \"\"", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"},
            {"8", "all", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *source codes*, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT, *event pair*", "standard"},
            {"9", "all", "UG, BALCO, *source codes*, ISF, *event pair*", "standard"},
            {"10", "all", "UG, BALCO, *source codes*, *event pair*", "standard"},
            {"11", "all", "as kind 10", "standard"},
            {"12", "all", "as kind 0", "standard"},
            {"13", "all", "UG, BALCO, MES, EXERC_COMPET, *appropriation*, *source codes*, *event pair*", "standard"},
            {"14", "all", "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET, *event pair*", "standard"},
            {"15", "all", "as kind 1", "standard"},
            {"17", "all", "as kind 1", "standard"},
            {"18", "all", "as kind 1", "standard"},
        },
        .sequencias = {
            {"event pair", "EVTCE, HISTOTCE"},
            {"source codes", "FONINDUSO, FONGRUPO, FONCODIGO"},
            {"appropriation", "CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO"},
        },
        .rotulos = {
            {.nome = "category-with-sub-item item", .texto = "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC"},
        },
        // the event pair gives no item; CDCATEC followed by SUBDESDOBRO gives one item
        .padrao = {{"EVTCE", "", ""}, {"HISTOTCE", "", ""}, {"CDCATEC", "SUBDESDOBRO", "category-with-sub-item item"}},
    };
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
