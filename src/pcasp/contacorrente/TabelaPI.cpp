// Current-account keys of Piauí: kinds 0 to 21 in one table; kind 2 changes form from 2023
// (its key fields answer before the year is read), kinds 15 and 16 from 2016, kind 20 from 2022.
// The grouping list ("G") is the select list's items without their aliases unless a row says
// otherwise; kind 0 has none.

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// Builds Piauí's table once and hands out a reference to it. A row pairs a kind and a span of
// years with up to three lists: key fields, select list and grouping list. A row may leave a list
// out, and the table's default for "G" covers the grouping list where a row gives none. Names
// between asterisks stand for an entry of the sequences or labels further down, so one edit there
// reaches each row that uses the name. Rows also borrow from each other: kind 6 takes all three
// lists from kind 5, and kind 15 leans on kind 14 in both of its periods.
const TTabelaContaCorrente& TabelaPI() {
    // Kind 2 keeps its key fields in one row for all years and splits just the select list: 2022
    // gives type-1, where an account starting with 111110100 shows '0'; 2023 gives type-2, where
    // '5' becomes '1' and '6' becomes '2'. Splitting its key fields by year would clash with its
    // entry in anoAposLetraA. Kind 16 from 2016 writes the five bank columns out because NUMLIQ,
    // FONRO and FONGRUPO stand between DVAGENCIA and CONTA_XML, which the bank details sequence
    // cannot express. The surplus item falls back to CONPLA_TCE when ISF is null, so a query using
    // it needs that table too.
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrentePI",
        .leituraAno = TLeituraAno::PorTipo,
        .letras = {"A", "S", "G"},
        .linhas = {
            {"0", "all", "UG, BALCO", "UG, BALCO", "none"},  // the account alone
            {"1", "all", "UG, FONINDUSO, BALCO, FONRO, FONGRUPO, ISF", "UG, FONINDUSO, BALCO, FONRO, *group-zero*, *surplus*, IE"},
            {"2", "all", "UG, FONINDUSO, BALCO, *bank details*, CONTA_TIPO, ISF, FONRO, FONGRUPO, TIPO_MOV"},
            {.tipos = "2", .anos = "before 2023", .S = "UG, FONINDUSO, BALCO, *bank details*, CONTA, *type-1*, *surplus*, FONRO, *group-zero*, TIPO_MOV, IE"},
            // type-2 keeps " AS CONTA_TIPO" in the grouping list
            {.tipos = "2", .anos = "from 2023", .S = "as kind 2 of 2022; *type-1* as *type-2*"},
            {"3", "all", "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "UG, BALCO, FORN_IDENT, *surplus*"},
            {"4", "all", "UG, FONINDUSO, IE, BALCO, CODRE, FONRO, FONGRUPO, ISF", "UG, FONINDUSO, IE, BALCO, CODRE, FONRO, *group-zero*, *surplus*"},
            {"5", "all", "UG, FONINDUSO, BALCO, CODRE, FONRO, FONGRUPO", "UG, FONINDUSO, BALCO, CODRE, FONRO, *group-zero*"},
            {"6", "all", "as kind 5", "as kind 5", "as kind 5"},
            {"7", "all", "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONRO, FONGRUPO, FONINDUSO", "standard", "as the select list"},
            {"8", "all", "UG, IE, BALCO, NUMEROATO, CDCATEC, CODLO, UO, FONINDUSO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONRO, FONGRUPO, DECRETO_TIPOALT", "standard; FONGRUPO as *group-zero*"},
            {"9", "all", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC", "UG, BALCO, CODLO, UO, NDOC", "as the select list"},
            {"10", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NDOCA, TIPO_MOV", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, NDOCA, TIPO_MOV", "as the select list"},
            {"11", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, NUMLIQ, GRUPO", "as the select list"},
            {"12", "all", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONRO, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, *bank details*, CONTA_TIPO, FORN_IDENT, NUMLIQ, CONTA, FONINDUSO",
             "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, FONRO, *group-zero*, VINGRUPO, VINCODIGO, DATA_XML, *bank details*, CONTA_TIPO, FORN_IDENT, NUMLIQ, CONTA, FONINDUSO, GRUPO"},
            {"13", "all", "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, NUMLIQ", "UG, BALCO, CODLO, UO, DTREF, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ", "as the select list"},
            {"14", "all", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ", "as the select list"},
            {"15", "up to 2015", "as kind 14", "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC", "as the select list"},
            {"15", "from 2016", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NDOC_TIPO, NUMLIQ", "as kind 14", "as the select list"},
            {"16", "up to 2015", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, *bank details*, CONTA_TIPO, ORDPGSEQ", "standard", "as the select list"},
            {"16", "from 2016", "UG, BALCO, CODLO, UO, NDOC, NDOC_TIPO, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, FONRO, FONGRUPO, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, CONTA, FONINDUSO",
             "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, FONRO, FONGRUPO, ATO_DATA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, NDOC_TIPO, FORN_IDENT, CONTA, FONINDUSO", "as the select list"},
            {"17", "all", "UG, BALCO, CODLO, UO, DATA_XML, DATAE, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT", "UG, BALCO, CODLO, UO, DATA_XML, DATAE, NDOC, FORN_IDENT", "as the select list"},
            {"18", "all", "UG, BALCO, ORGAORECEBEDOR", "UG, BALCO, ORGAORECEBEDOR", "as the select list"},
            {"19", "all", "UG, BALCO, ORGAOCONCESSOR", "UG, BALCO, ORGAOCONCESSOR", "as the select list"},
            {"20", "before 2022", "UG, BALCO, ISF, ANO_DOC, DATA_XML, NUMLIQ", "UG, BALCO, *surplus*, NDOC, ANO_DOC, CODLO, ANO_DOC, DATA_XML, NUMLIQ, IE"},
            {"20", "from 2022", "UG, BALCO, ISF, ANO_DOC, DATA_XML, NUMLIQ, TIPO_RECURSO, FORN_IDENT", "UG, BALCO, *surplus*, NDOC, ANO_DOC, CODLO, ANO_DOC, DATA_XML, NUMLIQ, FORN_IDENT, IE, TIPO_RECURSO",
             "without aliases; IE before FORN_IDENT"},
            {"21", "all", "UG, BALCO, ISF", "UG, BALCO, *surplus*"},
        },
        .sequencias = {{"bank details", "BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"}},
        .rotulos = {
            {.nome = "surplus", .texto = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"},
            {.nome = "group-zero", .texto = "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO"},
            {.nome = "type-1", .texto = "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO"},
            {.nome = "type-2", .texto = "CASE     WHEN CONDIA_TCE.CONTA_TIPO = '5' THEN '1'     WHEN CONDIA_TCE.CONTA_TIPO = '6' THEN '2'     ELSE CONDIA_TCE.CONTA_TIPO   END AS CONTA_TIPO", .mantemAlias = true},
        },
        .padroes = {{"G", "without aliases"}},
        .anoAposLetraA = {2},
    };
    // The static object is initialised on the first call, under the language's guarantee for
    // concurrent callers, and later calls return the same one. It is const and takes no year or
    // kind, so the choice of row is left to whoever reads the table. When a period is split, its
    // spans must keep meeting without a gap or overlap, as kind 20 does: 2021 falls under "before
    // 2022" and 2022 under "from 2022".
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
