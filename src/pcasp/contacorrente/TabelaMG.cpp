// Current-account keys of Minas Gerais: kinds 0 and 11 to 32 in three layouts (up to 2020, 2021
// and 2022, from 2023), with single changes in 2024 (kind 20), 2025 (kind 29) and 2026 (the kept
// FONRO codes). Besides key fields, select and grouping lists it answers the court's own select
// and grouping lists ("TCES", "TCEG"), and from 2023 a shorter key of kind 17 ("AP"). A grouping
// list not written here is the select list's items without their aliases (TCEG: of TCES).

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// Builds the Minas Gerais rule table once, on the first call, and hands out the same constant
// object on every later call. Rows are split by year and letter, so one kind and year can draw on
// several rows: for kind 20 in 2021, "A" comes from the "up to 2022" row, "S", "TCES" and "TCEG"
// from the "2021 to 2022" row, and "G" from the table default. Labels between asterisks lead to
// the labelled texts near the end of the table, which can put in further labels through braces. A
// new row should therefore not answer a letter that another row of that kind already answers for
// the same year.
const TTabelaContaCorrente& TabelaMG() {
    // Fields must stay in the order TTabelaContaCorrente declares them, as designated initializers
    // require. The texts are held as views, so they must outlive the table; string literals do.
    // The two "kept FONRO codes" ranges meet without overlap: code 3101 becomes 0 in 2025 and is
    // kept in 2026. "FONRO" in a "standard" list gives COALESCE(CONDIA_TCE.FONRO,0) AS FONRO, and
    // the default "G" drops the alias. "TIPO_RECURSO TIPORECURSO" needs its own grouping text
    // because its alias has no AS to cut at; kind 20 from 2024 relies on this, having no "TCEG" of
    // its own.
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrenteMG",
        .leituraAno = TLeituraAno::Inicio,
        .letras = {"A", "AP", "S", "G", "TCES", "TCEG"},
        .linhas = {
            // the account alone, with its financial-surplus indicator
            {.tipos = "0", .anos = "all", .A = "UG, BALCO, ISF", .S = "standard", .G = "none"},

            // budget allocation and source of funds
            {.tipos = "11", .anos = "up to 2022",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO",
             .S = "standard",
             .TCES = "UG, BALCO, CDCATEC, TABUNIDADE.CODTCE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, *court source item*"},
            {.tipos = "11", .anos = "from 2023",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO",
             .S = "standard",
             .TCES = "UG, BALCO, CDCATEC, TABUNIDADE.CODTCE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, *court source item*, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*"},

            // revenue nature and source of funds
            {.tipos = "12", .anos = "up to 2022",
             .A = "UG, BALCO, CODRE, FONCODIGO, VINGRUPO, VINCODIGO",
             .S = "standard",
             .TCES = "UG, BALCO, CODRE, *court source item*"},
            {.tipos = "12", .anos = "from 2023",
             .A = "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO",
             .S = "standard",
             .TCES = "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, *court source item*"},

            // program, project or activity, and action
            {.tipos = "13", .anos = "all", .A = "UG, BALCO, CDPROGRAMA, CDPROJATIV, CDACAO", .S = "standard", .TCES = "the select list"},

            // budget allocation, source of funds and document
            {.tipos = "14", .anos = "up to 2022",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO, NDOC, ANO_DOC",
             .S = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *action-or-zeros item*, FONCODIGO, VINGRUPO, VINCODIGO, NDOC, ANO_DOC",
             .G = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *action-or-zeros item*, VINGRUPO, VINCODIGO, FONCODIGO, NDOC, ANO_DOC",
             .TCES = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *action-or-zeros item*, *court source item*, NDOC, ANO_DOC"},
            {.tipos = "14", .anos = "from 2023",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, NDOC, ANO_DOC",
             .S = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *action-or-zeros item*, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, VINCODIGO, NDOC, ANO_DOC",
             .G = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *action-or-zeros item*, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, NDOC, ANO_DOC",
             .TCES = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *action-or-zeros item*, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *FONRO-or-zero item*, *court source item*, NDOC, ANO_DOC"},

            // financial-surplus indicator, with IE in the lists
            {.tipos = "15", .anos = "all", .A = "UG, BALCO, ISF", .S = "UG, BALCO, *financial-surplus item*, IE", .TCES = "the select list"},

            // financial-surplus indicator and source of funds
            {.tipos = "16", .anos = "up to 2022",
             .A = "UG, BALCO, ISF, FONCODIGO, VINGRUPO, VINCODIGO",
             .S = "UG, BALCO, *financial-surplus item*, VINGRUPO, VINCODIGO, FONCODIGO",
             .G = "UG, BALCO, *financial-surplus item*, FONCODIGO, VINCODIGO, VINGRUPO"},
            {.tipos = "16", .anos = "up to 2020", .TCES = "UG, BALCO, *financial-surplus item*, *court source item*"},
            {.tipos = "16", .anos = "2021 to 2022", .TCES = "UG, BALCO, *financial-surplus item*, *financial court source item*"},
            {.tipos = "16", .anos = "from 2023",
             .A = "UG, BALCO, ISF, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO",
             .S = "UG, BALCO, *financial-surplus item*, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*",
             .G = "UG, BALCO, *financial-surplus item*, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINCODIGO, VINGRUPO",
             .TCES = "UG, BALCO, *financial-surplus item*, *financial court source item*, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *kept-FONRO item*"},

            // financial-surplus indicator, source of funds and account
            {.tipos = "17", .anos = "up to 2022", .A = "UG, BALCO, ISF, FONCODIGO, VINGRUPO, VINCODIGO, CONTA"},
            {.tipos = "17", .anos = "up to 2020",
             .S = "standard",
             .TCES = "UG, BALCO, *financial-surplus item*, *court source item*, CONTA"},
            {.tipos = "17", .anos = "2021 to 2022",
             .S = "UG, BALCO, *financial-surplus item*, FONCODIGO, VINGRUPO, VINCODIGO",
             .TCES = "UG, BALCO, *financial-surplus item*, *court source item*"},
            {.tipos = "17", .anos = "from 2023",
             .A = "UG, BALCO, ISF, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, CONTA",
             .S = "standard",
             .TCES = "UG, BALCO, *financial-surplus item*, *court source item*, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *kept-FONRO item*",
             .AP = "UG, BALCO, ISF, CONTA"},

            // source of funds
            {.tipos = "18", .anos = "up to 2022",
             .A = "UG, BALCO, FONCODIGO, VINGRUPO, VINCODIGO",
             .S = "standard",
             .TCES = "UG, BALCO, *court source item*"},
            {.tipos = "18", .anos = "from 2023",
             .A = "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO",
             .S = "standard",
             .TCES = "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *FONRO-or-zero item*, *court source item*"},

            // creditor
            {.tipos = "19", .anos = "all", .A = "UG, BALCO, FORN_IDENT, FORN_TIPO", .S = "UG, BALCO, FORN_IDENT", .TCES = "the select list"},

            // budget allocation, source of funds, creditor and document year
            {.tipos = "20", .anos = "up to 2022",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC"},
            {.tipos = "20", .anos = "up to 2020",
             .S = "standard",
             .TCES = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, *court source item*, FORN_IDENT, FORN_TIPO, *resource-type item*",
             .TCEG = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, *court source item*, FORN_IDENT, FORN_TIPO, ANO_DOC"},
            {.tipos = "20", .anos = "2021 to 2022",
             .S = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *non-empty action item*, FONCODIGO, VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC",
             .TCES = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *non-empty action item*, *court source item*, FORN_IDENT, FORN_TIPO, *resource-type item*",
             .TCEG = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *non-empty action item*, *court source item*, FORN_IDENT, FORN_TIPO, ANO_DOC"},
            {.tipos = "20", .anos = "from 2023",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC, TIPO_RECURSO",
             .S = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *non-empty action item*, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC, TIPO_RECURSO"},
            {.tipos = "20", .anos = "2023",
             .TCES = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *non-empty action item*, *court source item*, FORN_IDENT, FORN_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *FONRO-or-zero item*, ANO_DOC, *resource-type item*",
             .TCEG = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *non-empty action item*, *court source item*, FORN_IDENT, FORN_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *FONRO-or-zero item*, ANO_DOC, TIPO_RECURSO"},
            {.tipos = "20", .anos = "from 2024",
             .TCES = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *non-empty action item*, *court source item*, FORN_IDENT, FORN_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *FONRO-or-zero item*, ANO_DOC, *TIPO_RECURSO TIPORECURSO*"},

            // creditor and source of funds
            {.tipos = "21", .anos = "up to 2022",
             .A = "UG, BALCO, FONCODIGO, VINGRUPO, FORN_IDENT, FORN_TIPO",
             .S = "UG, BALCO, FORN_IDENT, FORN_TIPO, FONCODIGO, VINGRUPO",
             .TCES = "UG, BALCO, FORN_IDENT, FORN_TIPO, *court source item*"},
            {.tipos = "21", .anos = "from 2023",
             .A = "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, FORN_IDENT, FORN_TIPO",
             .S = "UG, BALCO, FORN_IDENT, FORN_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO",
             .TCES = "UG, BALCO, FORN_IDENT, FORN_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, *court source item*"},

            // financial-surplus indicator and account
            {.tipos = "22", .anos = "all", .A = "UG, BALCO, ISF, CONTA", .TCES = "the select list"},
            {.tipos = "22", .anos = "up to 2020", .S = "standard"},
            {.tipos = "22", .anos = "from 2021", .S = "UG, BALCO, *financial-surplus item*"},

            {.tipos = "23", .anos = "all", .A = "UG, BALCO, CODRE", .S = "standard", .TCES = "the select list"},  // revenue nature
            {.tipos = "24", .anos = "all", .A = "UG, BALCO, CODLO", .S = "standard", .TCES = "the select list"},  // budget unit
            {.tipos = "25", .anos = "all", .A = "UG, BALCO, CODRE, ISF", .S = "standard", .TCES = "the select list"},
            {.tipos = "26", .anos = "all", .A = "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", .S = "standard", .TCES = "the select list"},

            // budget unit, source of funds and financial-surplus indicator
            {.tipos = "27", .anos = "up to 2022",
             .A = "UG, BALCO, CODLO, FONCODIGO, VINGRUPO, ISF",
             .S = "standard",
             .TCES = "UG, BALCO, CODLO, *court source item*, *financial-surplus item*"},
            {.tipos = "27", .anos = "from 2023",
             .A = "UG, BALCO, CODLO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, ISF",
             .S = "standard",
             .TCES = "UG, BALCO, CODLO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, *court source item*, *financial-surplus item*"},

            // account and source of funds
            {.tipos = "28", .anos = "up to 2022", .A = "UG, BALCO, CONTA, FONCODIGO, VINGRUPO"},
            {.tipos = "28", .anos = "up to 2020", .S = "standard", .TCES = "UG, BALCO, CONTA, *court source item*"},
            {.tipos = "28", .anos = "2021 to 2022", .S = "UG, BALCO, FONCODIGO, VINGRUPO", .TCES = "UG, BALCO, *court source item*"},
            {.tipos = "28", .anos = "from 2023",
             .A = "UG, BALCO, CONTA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO",
             .S = "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO",
             .TCES = "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, *court source item*"},

            // source of funds and financial-surplus indicator (from 2023 with the consolidated debt);
            // no entry up to 2020
            {.tipos = "29", .anos = "2021 to 2022",
             .A = "UG, BALCO, FONCODIGO, VINGRUPO, ISF",
             .S = "standard",
             .TCES = "UG, BALCO, *court source item*, *financial-surplus item*"},
            {.tipos = "29", .anos = "2023 to 2024",
             .A = "UG, BALCO, DIVIDACONSOLIDADA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, ISF",
             .S = "standard",
             .TCES = "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, *court source item*, *financial-surplus item*"},
            {.tipos = "29", .anos = "from 2025",
             .A = "UG, BALCO, DIVIDACONSOLIDADA, PROCESSO, DTREF, NUMEROATO, ATO_DATA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, ISF",
             .S = "standard",
             .TCES = "UG, BALCO, PROCESSO, DTREF, NUMEROATO, ATO_DATA, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, *court source item*, *financial-surplus item*"},

            // budget allocation, source of funds and movement type; no entry up to 2020
            {.tipos = "30", .anos = "2021 to 2022",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO, TIPO_MOV",
             .S = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO, *TIPO_MOV AS TIPOEMP_RPPS*",
             .TCES = "UG, BALCO, CDCATEC, TABUNIDADE.CODTCE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, *court source item*, *TIPO_MOV AS TIPOEMP_RPPS*"},
            {.tipos = "30", .anos = "from 2023",
             .A = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, TIPO_MOV",
             .S = "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, VINCODIGO, *TIPO_MOV AS TIPOEMP_RPPS*",
             .TCES = "UG, BALCO, CDCATEC, TABUNIDADE.CODTCE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, *court source item*, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, *TIPO_MOV AS TIPOEMP_RPPS*"},

            // revenue nature, source of funds and follow-up code; the court lists add the contract;
            // no entry up to 2020
            {.tipos = "31", .anos = "2021 to 2022",
             .A = "UG, BALCO, CODRE, FONCODIGO, VINGRUPO, VINCODIGO, COMPFR_STN",
             .S = "standard",
             .TCES = "UG, BALCO, CODRE, NUMCONTRATO, ano_contrato, contrato, *court source item*, COMPFR_STN"},
            {.tipos = "31", .anos = "from 2023",
             .A = "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, COMPFR_STN",
             .S = "standard",
             .TCES = "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *kept-FONRO item*, NUMCONTRATO, ano_contrato, contrato, *court source item*, COMPFR_STN"},

            // financial-surplus indicator, source of funds and account; no entry up to 2022
            {.tipos = "32", .anos = "from 2023",
             .A = "UG, BALCO, ISF, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, CONTA",
             .S = "UG, BALCO, *financial-surplus item*, FONINDUSO, FONGRUPO, FONCODIGO, *FONRO-or-zero item*, VINGRUPO, VINCODIGO",
             .TCES = "UG, BALCO, *financial-surplus item*, *court source item*, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, *kept-FONRO item*"},
        },
        .rotulos = {
            {.nome = "FONRO-or-zero item", .texto = "COALESCE(CONDIA_TCE.FONRO,0) AS FONRO"},
            {.nome = "kept FONRO codes", .texto = "3110,3120,3210,3220,7000,7001", .anos = "up to 2025"},
            {.nome = "kept FONRO codes", .texto = "3101,3110,3120,3210,3220,7000,7001", .anos = "2026 on"},
            {.nome = "kept-FONRO item",
             .texto = "CASE WHEN COALESCE(CONDIA_TCE.FONRO,0) not IN ({kept FONRO codes}) THEN 0 ELSE COALESCE(CONDIA_TCE.FONRO,0) end AS FONRO"},
            {.nome = "court source item", .texto = "{FiltroFonte} AS FONTERECURSO"},
            {.nome = "financial court source item",
             .texto = "CASE   WHEN COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN {FiltroFonte}   ELSE NULL END AS FONTERECURSO"},
            {.nome = "action-or-zeros item", .texto = "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO"},
            {.nome = "non-empty action item", .texto = "COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO"},
            {.nome = "resource-type item",
             .texto = "CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)) OR (CONDIA_TCE.ANO_DOC IS NULL)) THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END AS  TIPORECURSO"},
            {.nome = "TIPO_MOV AS TIPOEMP_RPPS", .texto = "CONDIA_TCE.TIPO_MOV AS TIPOEMP_RPPS"},
            // TIPO_RECURSO with the alias TIPORECURSO written without AS
            {.nome = "TIPO_RECURSO TIPORECURSO", .texto = "CONDIA_TCE.TIPO_RECURSO TIPORECURSO", .agrupamento = "CONDIA_TCE.TIPO_RECURSO"},
        },
        .padrao = {{"FONRO", "", "FONRO-or-zero item"}},
        .padroes = {{"G", "without aliases"}, {"TCEG", "without aliases"}},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers can
    // keep it without owning it. C++ makes the first construction safe when several threads arrive
    // together. The table is constant, but the memory its shared pointer leads to can still
    // change, which is why that memory carries a mutex. Copying the table copies only the pointer:
    // a copy with altered rows would still share the remembered year-dependence of kinds with this
    // one, unless it is given a new TMemoriaTabela.
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
