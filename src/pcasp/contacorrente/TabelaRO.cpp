// Current-account keys of Rondônia, in four eras: before 2017 (table 1), 2017 to 2020 (table 2,
// table 1's lists under other kind numbers), 2021 to 2023 (table 3) and from 2024 (table 4, the
// only one with a grouping list, the same text as the select list; kind 0 has none).

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// Holds Rondônia's rows for all four eras in a single constant table, built on first use and
// returned by reference. Every row is bounded by years, so a kind number means nothing without the
// fiscal year: kind 3 is the creditor in 2016, the source of funds in 2018 and starts with CODLO
// among its own columns in 2022. The year spans do not overlap for a kind, so a year and a kind
// match one row at most. Rows that say "as kind" reuse another row's lists, and a change to the
// row they name reaches them as well.
const TTabelaContaCorrente& TabelaRO() {
    // The 2017 to 2020 rows name 2016 in their references because the same number can mean another
    // kind in their own era: kind 6 in 2019 resolves to kind 3 of 2016, and kinds 3, 9, 10, 11 and
    // 13 to kind 1. Editing a row from before 2017 therefore changes those years too. From 2021 to
    // 2023, kinds 1, 2, 3 and 8 spell out the select list because it carries ISF, which their key
    // fields lack. From 2024 the numbering has gaps, such as 10, 16 and 21 to 23, and kinds 25 and
    // 28 start in 2025.
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrenteRO",
        .leituraAno = TLeituraAno::Inicio,
        .letras = {"A", "S", "G"},
        .linhas = {
            // table 1, years before 2017
            {"0", "before 2017", "UG, BALCO, ISF", "standard"},  // financial-surplus indicator only
            {"1", "before 2017", "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF", "standard; FONCODIGO as *defaulted FONCODIGO*; FONRO as *defaulted FONRO*; ISF as *financial-surplus item without the blank*"},  // source of funds with application code
            {"2", "before 2017", "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF", "standard"},  // bank account
            {"3", "before 2017", "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "standard"},  // creditor
            {"4", "before 2017", "UG, BALCO, CODRE, ISF", "standard"},  // revenue nature

            // table 2, years 2017 to 2020: the lists of table 1 under other kind numbers
            {"0, 1", "2017 to 2020", "as kind 0 of 2016", "as kind 0 of 2016"},
            {"2", "2017 to 2020", "as kind 2 of 2016", "as kind 2 of 2016"},
            {"3, 9, 10, 11, 13", "2017 to 2020", "as kind 1 of 2016", "as kind 1 of 2016"},
            {"4", "2017 to 2020", "as kind 4 of 2016", "as kind 4 of 2016"},
            {"6", "2017 to 2020", "as kind 3 of 2016", "as kind 3 of 2016"},

            // table 3, years 2021 to 2023
            {"0", "2021 to 2023", "UG, BALCO, ISF", "standard"},
            {"1", "2021 to 2023", "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, CODRE", "UG, BALCO, ISF, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, CODRE"},
            {"2", "2021 to 2023", "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO", "UG, BALCO, ISF, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"},
            {"3", "2021 to 2023", "UG, BALCO, CODLO, CDCATEC, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, FONRO", "UG, BALCO, CODLO, ISF, CDCATEC, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"},
            {"4", "2021 to 2023", "UG, BALCO, DESALD", "standard"},
            {"5", "2021 to 2023", "UG, BALCO, BANCO, AGENCIA, CONTA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO", "standard"},
            {"6", "2021 to 2023", "UG, BALCO, FORN_TIPO, FORN_IDENT", "standard"},
            {"7", "2021 to 2023", "UG, BALCO, NDOC, ANO_DOC", "standard"},
            {"8", "2021 to 2023", "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV", "UG, BALCO, ISF, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV"},
            {"9", "2021 to 2023", "UG, BALCO", "standard"},
            {"10", "2021 to 2023", "UG, BALCO, DIVIDA", "standard"},
            {"11", "2021 to 2023", "UG, BALCO, DIVIDA", "standard"},
            {"12", "2021 to 2023", "UG, BALCO, ATO_DATA, NUMEROATO, FORN_TIPO, FORN_IDENT", "standard"},
            {"13", "2021 to 2023", "UG, BALCO", "standard"},
            {"14", "2021 to 2023", "UG, BALCO, CONTRATO, CONVENIO, FORN_TIPO, FORN_IDENT", "UG, BALCO, CONTRATO, \"CONDIA_TCE.ANO_CONTRATO AS ANO_CONTRATO_TCE\", CONVENIO, \"CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE\", FORN_TIPO, FORN_IDENT"},
            {"15", "2021 to 2023", "UG, BALCO", "standard"},
            {"16", "2021 to 2023", "UG, BALCO, ANO_DOC, FORN_TIPO, FORN_IDENT", "standard"},
            {"17", "2021 to 2023", "UG, BALCO, CDPROJATIV", "standard"},

            // table 4, years 2024 on
            {"0", "2024 on", "UG, BALCO, ISF", "standard", "none"},
            {"1", "2024 on", "UG, BALCO, FONGRUPO, FONCODIGO, FONINDUSO, FONRO", "standard"},
            {"2", "2024 on", "UG, BALCO, BANCO, AGENCIA, CONTA, FONGRUPO, FONCODIGO, FONINDUSO, FONRO", "standard"},
            {"3", "2024 on", "UG, BALCO, FORN_TIPO, FORN_IDENT, FONGRUPO, FONCODIGO, FONINDUSO, FONRO", "standard"},
            {"4", "2024 on", "UG, BALCO, CODRE", "standard"},
            {"5", "2024 on", "UG, BALCO, CODRE, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, MES", "standard"},
            {"6", "2024 on", "UG, BALCO, CODRE, FONGRUPO, FONCODIGO, FONINDUSO, FONRO", "standard"},
            {"7", "2024 on", "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO", "standard"},
            {"8", "2024 on", "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, TIPOATO, TIPO_MOV, DATA_XML, DECRETO, DTREF, TIPO, ATO_DATA, NDOC, DECRETO_DATA", "standard"},
            {"9", "2024 on", "UG, BALCO, ANO_DOC, NDOC, TPEM_NDOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, FORN_TIPO, FORN_IDENT, DATA_XML, MES, EXERC_COMPET, REGIMEDESPESA", "standard"},
            {"11", "2024 on", "UG, BALCO, NDOC, DATA_XML, ANO_DOC", "standard"},
            {"12", "2024 on", "UG, BALCO, ANO_DOC, PROCESSO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, DATA_XML", "standard"},
            {"13", "2024 on", "as kind 7", "standard"},
            {"14", "2024 on", "UG, BALCO, NDOC, ANO_DOC", "standard"},
            {"15", "2024 on", "UG, BALCO, NDOC, NUMLIQ, ANO_DOC, DATA_XML, VENCIMENTO", "standard"},
            {"17", "2024 on", "UG, BALCO, NDOC, ANO_DOC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, NUMLIQ, EXERC_COMPET, DATA_XML, VENCIMENTO", "standard"},
            {"18", "2024 on", "UG, BALCO, NDOC, ANO_DOC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, DATA_XML", "standard"},
            {"19", "2024 on", "UG, BALCO, NDOC, ANO_DOC, NUMLIQ, EXERC_COMPET, DTREF, VENCIMENTO, DATA_XML", "standard"},
            {"20", "2024 on", "as kind 18", "standard"},
            {"24", "2024 on", "UG, BALCO, FORN_TIPO, FORN_IDENT, PROCESSO, ANO_CONV, NUMCONV, DTREF", "standard"},
            {"25", "2025 on", "as kind 24", "standard"},
            {"26", "2024 on", "as kind 24", "standard"},
            {"27", "2024 on", "UG, BALCO, PROCESSO, ANO_CONV, NUMCONV, DTREF", "standard"},
            {"28", "2025 on", "UG, BALCO, CONTRATO_PNCP, NUMEROATO, ATO_ANO, TIPO_MOV, NUMCONTRATO, ANO_CONTRATO, PROCESSO, FORN_TIPO, FORN_IDENT", "UG, BALCO, CONTRATO_PNCP, ATO_ANO, NUMEROATO, TIPO_MOV, NUMCONTRATO, ANO_CONTRATO, PROCESSO, FORN_TIPO, FORN_IDENT"},
            {"29", "2024 on", "UG, BALCO, CODLO", "standard"},
            {"30", "2024 on", "UG, BALCO, CODLO", "standard"},
            {"32", "2024 on", "UG, BALCO, FORN_TIPO, FORN_IDENT, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, ANO_DOC, PROCESSO, ANO_CONTRATO, NUMCONTRATO, DATA_XML", "standard"},
            {"34", "2024 on", "UG, BALCO, FORN_TIPO, FORN_IDENT, TIPO_RECURSO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, TIPO_MOV, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, EXERC_COMPET", "standard"},
            {"35", "2024 on", "as kind 3", "standard"},
            {"36", "2024 on", "UG, BALCO, TIPO_MOV, EXERC_COMPET, MES, ESTORNO, CODCONTRIBUICAO, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, DIVIDACONSOLIDADA", "standard"},
            {"38", "2024 on", "UG, BALCO, EXERC_COMPET, MES, ESTORNO, TIPO_MOV, CODCONTRIBUICAO, CODRE", "standard"},
            {"39", "2024 on", "UG, BALCO, NDOC, ANO_DOC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, NUMLIQ, EXERC_COMPET, DTREF, VENCIMENTO, DATA_XML", "standard"},
            {"40", "2024 on", "UG, BALCO, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, DIVIDACONSOLIDADA", "standard"},
            {"41", "2024 on", "UG, BALCO, TIPO_MOV, FORN_IDENT, FORN_TIPO, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, DIVIDACONSOLIDADA", "standard"},
            {"42", "2024 on", "as kind 6", "standard"},
            {"43", "2024 on", "UG, BALCO, EXERC_COMPET, MES, ESTORNO, TIPO_MOV, CODRE, FONGRUPO, FONCODIGO, FONINDUSO, FONRO", "standard"},
        },
        .rotulos = {
            {.nome = "defaulted FONCODIGO", .texto = "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO"},
            {.nome = "defaulted FONRO", .texto = "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO"},
            {.nome = "financial-surplus item without the blank", .texto = "COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"},
        },
        // from 2024 the grouping list is the same text as the select list
        .padroes = {{.letra = "G", .especificacao = "as the select list", .anos = "2024 on"}},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers can
    // keep it without copying the table. The labels above serve kind 1 before 2017 and the 2017 to
    // 2020 kinds that refer to it: a null FONCODIGO reads as '00' and a null FONRO as 0, so rows
    // with null and rows with those values show the same key. The ISF label takes CONPLA_TCE's
    // indicator when the entry has none, which needs that table in the query. The "G" default
    // starts in 2024, so a new row for earlier years gets no grouping list from it.
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
