/*
 * Builds the SELECT statements that supply a bid's data: the bid itself, its publications,
 * committee, funding, bidders, lots, quotations and classifications. Nothing is executed here;
 * each method returns the SQL text with its named parameters. Small helpers produce the shared
 * fragments, and they depend on fixed table aliases, so a statement that uses one must declare the
 * aliases it expects. Many statements keep to the last session of the bid, and free texts are
 * turned into codes within the SQL. The lot statements nest an inner select in an outer one that
 * unpacks the budget allocation.
 */
#include "bids/uMURAVE_LicSQL.h"

#include <regex>
#include <stdexcept>

#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace {

using Parametros = std::vector<std::pair<std::string, db::Value>>;

// Lets kinds and flags that arrive padded with blanks match the exact comparisons made on them.
std::string Aparado(const std::string& s) { return shell::Trim(s); }

// The bid's last session (highest SESSAO of CADLIC_SESSAO) for a table alias holding NUMLIC and DB.
std::string UltimaSessao(const std::string& a) {
    // The inner alias is derived from the outer one (SS_L for L), so the fragment can be used for
    // different tables without a clash. A bid with no session gives NULL, and comparing SESSAO
    // with it matches no row.
    return "(SELECT MAX(SS_" + a + ".SESSAO) FROM CADLIC_SESSAO SS_" + a + " WHERE SS_" + a + ".NUMLIC = " + a +
           ".NUMLIC AND SS_" + a + ".DB = " + a + ".DB)";
}

// The lot kind of the bid of alias `a` (a CADLIC row): "LOTE" when DISCR7 says GLOBAL and every item has a lot,
// "GLOBAL" when it says GLOBAL otherwise, "ITEM" otherwise.
std::string TipoLic(const std::string& a) {
    // One blank LOTELIC is enough for GLOBAL: three items with lots 1, 1 and blank are not a bid
    // by lot. The outer TRIM removes the padding that would otherwise make 'ITEM' and 'LOTE' as
    // long as 'GLOBAL' and break exact comparisons.
    return "TRIM(CASE WHEN UPPER(COALESCE(" + a + ".DISCR7, '')) LIKE '%GLOBAL%' THEN "
           "CASE WHEN NOT EXISTS (SELECT 1 FROM CADPROLIC TI_" + a + " WHERE TI_" + a + ".NUMLIC = " + a +
           ".NUMLIC AND TI_" + a + ".DB = " + a + ".DB AND COALESCE(TRIM(TI_" + a +
           ".LOTELIC), '') = '') THEN 'LOTE' ELSE 'GLOBAL' END ELSE 'ITEM' END)";
}

// A trimmed, lower-case text compared with a list of (text, code) pairs; `senao` the code otherwise. The result
// is trimmed: the engine pads the codes of a CASE to the longest one.
std::string Codigo(const std::string& expr, const std::vector<std::pair<std::vector<std::string>, std::string>>& casos,
                   const std::string& senao) {
    // The texts must be given in lower case, because the column is lowered before the comparison.
    // Codes and `senao` go in as raw SQL, so they carry their own quotes or are NULL: "provido"
    // with '1' becomes WHEN 'provido' THEN '1'. A null column matches no WHEN and takes `senao`.
    std::string s = "CASE LOWER(TRIM(" + expr + "))";
    for (const auto& [textos, codigo] : casos)
        for (const auto& t : textos) s += " WHEN '" + t + "' THEN " + codigo;
    return "TRIM(" + s + " ELSE " + senao + " END)";
}

// The partition condition handed to sql_lic: empty or " AND L.DB = n " as TCadCli::FiltraDB("L", "AND") gives it.
void ExigeFiltroParticao(const std::string& f) {
    // The pattern has to cover the whole text, in upper or lower case. " AND L.DB = 3 " passes,
    // and so does an empty text; a further condition after the number, or an alias other than L,
    // throws before any SQL is built.
    static const std::regex kFiltro(R"(^\s*(AND\s+L\.DB\s*=\s*-?[0-9]+\s*)?$)", std::regex::icase);
    if (!std::regex_match(f, kFiltro)) throw std::invalid_argument("sql_lic: condição de partição inválida: " + f);
}

// Parameter names are given without the colon that they have in the SQL text.
TConsultaLic Com(std::string sql, Parametros p) { return TConsultaLic{std::move(sql), std::move(p)}; }

// The budget allocation of a lot row (alias X of the inner select, holding NUMLIC, DB, the item's ITEM or
// null for the whole bid, and the item's own ELEMENTO, DESDOBRO and FICHA): element (2), split (2) and line.
std::string ElementoDesdobroFicha(const std::string& item) {
    return "COALESCE("
           "(SELECT FIRST 1 LPAD(TRIM(PF.ELEMENTO), 2, '0') || LPAD(TRIM(PF.DESDOBRO), 2, '0') || CAST(PF.FICHA AS VARCHAR(10)) "
           "FROM CADPROLIC_DETALHE_FIC_SALDO(I.NUMLIC, " + item + ", 'S', 'N', 'S') PF "
           "WHERE EXISTS (SELECT 1 FROM DESDIS DF WHERE DF.FICHA = PF.FICHA AND DF.DB = I.DB) ORDER BY PF.FICHA), "
           "CASE WHEN I.FICHA IS NOT NULL THEN LPAD(TRIM(I.ELEMENTO), 2, '0') || LPAD(TRIM(I.DESDOBRO), 2, '0') || "
           "CAST(I.FICHA AS VARCHAR(10)) END, "
           "(SELECT FIRST 1 LPAD(TRIM(FP.ELEMENTO), 2, '0') || LPAD(TRIM(FP.DESDOBRO), 2, '0') || CAST(FP.FICHA AS VARCHAR(10)) "
           "FROM CADPRO_FICHA_PREVISTA FP WHERE FP.NUMLIC = I.NUMLIC AND FP.DB = I.DB ORDER BY FP.CODIGO))";
}


std::string TipoExecucao(const std::string& expr) {
    // An unknown or null text gives an empty string here, not NULL, so a reader has to test for
    // emptiness.
    return Codigo(expr,
                  {{{"execução direta"}, "'1'"},
                   {{"empreitada por preço global"}, "'2'"},
                   {{"empreitada por preço unitário"}, "'3'"},
                   {{"tarefa"}, "'4'"},
                   {{"empreitada integral"}, "'5'"},
                   {{"contratação integrada (rdc)"}, "'6'"},
                   {{"concessao publica com obra de engenharia"}, "'7'"},
                   {{"não se aplica"}, "'8'"},
                   {{"contratação semi-integrada"}, "'9'"}},
                  "''");
}

// The outer columns of the budget allocation over the inner select X (ELEMENTO_DESDOBRO_FICHA, DB, NUMLIC, EMPRESA).
const char* kAlocacaoColunas =
    "X.ELEMENTO_DESDOBRO_FICHA, "
    "CASE WHEN FI.FICHA IS NOT NULL THEN COALESCE(TABC.CATEGORIA, FI.CATEGORIA, '') || COALESCE(TABC.GRUPO, FI.GRUPO, '') || "
    "COALESCE(TABC.MODALIDADE, FI.MODALIDADE, '') || COALESCE(TABC.ELEMENTO, SUBSTRING(X.ELEMENTO_DESDOBRO_FICHA FROM 1 FOR 2)) || '00' "
    "ELSE (SELECT FIRST 1 REPLACE(COALESCE(FP2.NATUREZA, ''), '.', '') || COALESCE(FP2.ELEMENTO, '') || COALESCE(FP2.DESDOBRO, '') "
    "FROM CADPRO_FICHA_PREVISTA FP2 WHERE FP2.NUMLIC = X.NUMLIC AND FP2.DB = X.DB ORDER BY FP2.CODIGO) END AS \"ElementoEconomico\", "
    "COALESCE(FI.EXTRA, 'N') AS EXTRA, FI.FICHA_EXTRA, FE.DESCRICAO AS DESCRICAO_EXTRA";

const char* kAlocacaoJuncoes =
    " LEFT JOIN DESDIS FI ON CAST(FI.FICHA AS VARCHAR(10)) = TRIM(SUBSTRING(X.ELEMENTO_DESDOBRO_FICHA FROM 5 FOR 10)) "
    "AND FI.DB = X.DB"
    " LEFT JOIN TABCATEC TABC ON TABC.CATEGORIA = FI.CATEGORIA AND TABC.GRUPO = FI.GRUPO AND TABC.MODALIDADE = FI.MODALIDADE "
    "AND TABC.ELEMENTO = SUBSTRING(X.ELEMENTO_DESDOBRO_FICHA FROM 1 FOR 2) "
    "AND TABC.DESDOBRO = SUBSTRING(X.ELEMENTO_DESDOBRO_FICHA FROM 3 FOR 2)"
    " LEFT JOIN EXTRA FE ON FE.DB = X.DB AND FE.EMPRESA = FI.EMPRESA AND FE.EXTRA = FI.FICHA_EXTRA";

// The inner rows of the three lot kinds: the bid's items of the last session, with the lot, the product and the
// kind's own columns; `cotacao` adds one row per quoting supplier, of the lot :ITEMP when `umLote`.
std::string LotesInternos(const std::string& tipo, bool cotacao, bool umLote = true) {
    // Limits the status rows to the bid's last session; without it a lot would come back once per
    // session.
    const std::string sessao = "S.SESSAO = " + UltimaSessao("L");
    std::string juncaoStatus, filtro, numeroLote, descricaoLote, quantidade, unidade, temCotacao, itemAlocacao;
    // The parenthesis is left open on purpose: the branch by item adds its own condition and
    // closes it.
    const std::string todasCotacoes =
        "(SELECT COUNT(*) FROM CADPROLIC_DETALHE CD JOIN VCADORC VC ON VC.ID_CADORC = CD.ID_CADORC AND VC.ITEM = CD.ITEM "
        "AND VC.DB = CD.DB WHERE CD.NUMLIC = I.NUMLIC AND CD.DB = I.DB AND COALESCE(VC.VLRUNI, 0) > 0";
    // by lot and global: the bid's quotations counted once per partition of the bid (TC), not once per item row
    const std::string contagemDaLicitacao =
        "JOIN (SELECT L2.DB, (SELECT COUNT(*) FROM CADPROLIC_DETALHE CD JOIN VCADORC VC ON VC.ID_CADORC = CD.ID_CADORC "
        "AND VC.ITEM = CD.ITEM AND VC.DB = CD.DB WHERE CD.NUMLIC = L2.NUMLIC AND CD.DB = L2.DB AND COALESCE(VC.VLRUNI, 0) > 0) "
        "AS N FROM CADLIC L2 WHERE L2.NUMLIC = :NUMLIC) TC ON TC.DB = L.DB ";
    // GLOBAL and LOTE have the same DISCR7 filter; the join to the status row is what tells them
    // apart. Here the status row has no lot, so every item of the bid joins to it and the DISTINCT
    // below folds the rows that agree in all columns. The bid goes out as quantity 1 of 'LOTE'.
    if (tipo == "GLOBAL") {
        juncaoStatus = "S.NUMLIC = I.NUMLIC AND S.DB = I.DB AND COALESCE(TRIM(S.LOTELIC), '') = ''";
        filtro = "UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%'";
        numeroLote = "COALESCE(CAST(S.LOTELIC AS VARCHAR(20)), '1')";
        descricaoLote = "COALESCE(LO.DESCR, 'Proposta para todos os itens')";
        quantidade = "1";
        unidade = "'LOTE'";
        temCotacao = "TC.N";
        itemAlocacao = "-1";
    } else if (tipo == "LOTE") {
        // The items of a lot join to the status row with the same LOTELIC, and that lot number is
        // also the one reported.
        juncaoStatus = "S.NUMLIC = I.NUMLIC AND S.DB = I.DB AND S.LOTELIC = I.LOTELIC";
        filtro = "UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%'";
        numeroLote = "CAST(S.LOTELIC AS VARCHAR(20))";
        descricaoLote = "LO.DESCR";
        quantidade = "1";
        unidade = "'LOTE'";
        temCotacao = "TC.N";
        itemAlocacao = "-1";
    } else {
        // A bid by item has one status row per item, and ITEMP serves as the lot number. The
        // quantity is the item's own, with 1 when it is null. This branch also takes a `tipo` that
        // is neither GLOBAL nor LOTE, which is why the public methods check the kind first.
        juncaoStatus = "S.NUMLIC = I.NUMLIC AND S.DB = I.DB AND S.ITEM = I.ITEM AND S.ITEM IS NOT NULL";
        filtro = "UPPER(COALESCE(L.DISCR7, '')) NOT LIKE '%GLOBAL%'";
        numeroLote = "CAST(S.ITEMP AS VARCHAR(20))";
        descricaoLote = "COALESCE(LO.DESCR, TRIM(P.DISC1) || ' ' || TRIM(COALESCE(P.UNID1, '')))";
        quantidade = "COALESCE(I.QUAN1, 1)";
        unidade = "COALESCE(P.UNID1, 'UN')";
        temCotacao = todasCotacoes + " AND CD.ITEM = I.ITEM)";
        itemAlocacao = "I.ITEM";
    }
    // The callers sort by column position (2 NUMLIC, 3 SESSAO, 6 ITEMP, 7 NumeroLote), so a column
    // added or moved here changes their order without an error.
    std::string s = "SELECT DISTINCT '" + tipo + "' AS TIPO, L.NUMLIC, S.SESSAO, L.EMPRESA, L.PROCLIC, S.ITEMP, " +
                    numeroLote + " AS \"NumeroLote\", " + descricaoLote + " AS \"DescricaoLote\", ";
    // Quotation rows show the item, which takes positions 9 to 14, and the supplier, whose CODIF
    // is position 15. The date is that of the supplier's quotation, or else that of the quotation
    // request. An item without a priced quotation has VLRUNI 0.
    if (cotacao) {
        s += "I.ITEM, P.PK_CADEST AS CADPRO, P.DISC1, COALESCE(P.UNID1, 'UN') AS \"UnidadeMedida\", "
             "TRIM(TRIM(P.DISC1) || ' ' || TRIM(COALESCE(P.UNID1, ''))) AS \"Produto\", I.QUAN1 AS \"Quantidade\", "
             "F.CODIF, F.CODTIP, F.MURAVE_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC, COALESCE(CF.VLRUNI, 0) AS VLRUNI, "
             "COALESCE(FCOT.DTORC, SOL.DTORC) AS DTORC, " +
             TipoExecucao("I.TIPOEXECUCAO") + " AS \"TipoExecucao\", ";
    } else {
        // TEM_COTACAO is a count of priced quotations, not a flag. The execution type comes from a
        // single item, the first of the lot or bid, so items of different types don't split the
        // lot into several rows.
        s += quantidade + " AS \"Quantidade\", " + unidade + " AS \"UnidadeMedida\", " + temCotacao + " AS TEM_COTACAO, " +
             // by lot the lot's first item is sorted out of the lot's items (ITEM + 0), not looked for along the
             // bid's items in their order
             TipoExecucao("(SELECT FIRST 1 IE.TIPOEXECUCAO FROM CADPROLIC IE WHERE IE.NUMLIC = I.NUMLIC AND IE.DB = I.DB " +
                          std::string(tipo == "ITEM" ? "AND IE.ITEM = I.ITEM ORDER BY IE.ITEM)"
                                      : tipo == "LOTE" ? "AND IE.LOTELIC = I.LOTELIC ORDER BY IE.ITEM + 0)"
                                                       : "ORDER BY IE.ITEM)")) +
             " AS \"TipoExecucao\", ";
    }
    s += ElementoDesdobroFicha(itemAlocacao) + " AS ELEMENTO_DESDOBRO_FICHA, L.DB "
         "FROM CADPROLIC I "
         "JOIN CADLIC L ON L.NUMLIC = I.NUMLIC AND L.DB = I.DB "
         "JOIN CADPRO_STATUS S ON " + juncaoStatus + " AND " + sessao + " "
         "JOIN CADEST P ON P.PK_CADEST = I.FK_CADEST "
         "LEFT JOIN CADLOTELIC LO ON LO.NUMLIC = I.NUMLIC AND LO.DB = I.DB AND LO.LOTELIC = I.LOTELIC ";
    // TC must be joined in exactly the cases that read TC.N, the lot rows by lot and global. The
    // branch by item counts through its own subquery.
    if (!cotacao && tipo != "ITEM") s += contagemDaLicitacao;
    // The price test stands in the join condition and not in WHERE, so an item with only zero
    // prices keeps its row. The supplier is the one that gave the price, or else the lowest CODIF
    // among those asked to quote.
    if (cotacao)
        s += "LEFT JOIN CADPROLIC_DETALHE LID ON LID.NUMLIC = I.NUMLIC AND LID.DB = I.DB AND LID.ITEM = I.ITEM "
             "LEFT JOIN VCADORC CF ON CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM = LID.ITEM AND CF.DB = LID.DB AND CF.VLRUNI > 0 "
             "LEFT JOIN DESFOR F ON F.DB = I.DB AND F.CODIF = COALESCE(CF.CODIF, (SELECT FIRST 1 FC1.CODIF FROM FCADORC FC1 "
             "WHERE FC1.ID_CADORC = LID.ID_CADORC AND FC1.DB = LID.DB ORDER BY FC1.CODIF)) "
             "LEFT JOIN FCADORC FCOT ON FCOT.ID_CADORC = LID.ID_CADORC AND FCOT.DB = LID.DB AND FCOT.CODIF = F.CODIF "
             "LEFT JOIN CADORC SOL ON SOL.ID_CADORC = LID.ID_CADORC AND SOL.DB = LID.DB ";
    s += "WHERE I.NUMLIC = :NUMLIC AND " + filtro;
    // :ITEMP appears in the text only here, so a caller binds it when it asks for one lot and
    // leaves it out when it asks for the whole bid.
    if (cotacao && umLote) s += " AND S.ITEMP = :ITEMP";
    return s;
}

// The outer select of the quotation rows over the inner select (its order given); without `descricoes` the lot's
// description and the product's own text (the item's writers read neither) stay in the inner select only, where
// they still tell its rows apart.
std::string CotacoesExternas(const std::string& interno, bool descricoes = true) {
    // `interno` must come from LotesInternos with `cotacao` true, since the supplier and price
    // columns are read from it. The text ends after the joins with no WHERE of its own, which lets
    // sql_loteItemFichaCotacao append one.
    return "SELECT X.TIPO, X.NUMLIC, X.SESSAO, X.EMPRESA, X.PROCLIC, X.ITEMP, X.\"NumeroLote\", " +
           std::string(descricoes ? "X.\"DescricaoLote\", " : "") + "X.ITEM, X.CADPRO, " + (descricoes ? "X.DISC1, " : "") +
           "X.\"UnidadeMedida\", X.\"Produto\", X.\"Quantidade\", X.CODIF, X.CODTIP, "
           "X.MURAVE_NUMERO, X.ESTRANGEIRO, X.ESTRANGEIRO_DOC, X.VLRUNI, X.DTORC, X.\"TipoExecucao\", " +
           std::string(kAlocacaoColunas) +
           ", FI.FICHA, FI.CATEGORIA, FI.GRUPO, FI.MODALIDADE, COALESCE(TABC.ELEMENTO, FI.ELEMENTO) AS ELEMENTO, "
           "TABC.DESDOBRO FROM (" + interno + ") X" + kAlocacaoJuncoes;
}

}  // namespace

// Rows without a batch count as 0. If the table is empty, MAX runs over no rows and gives NULL, so
// the reader has to allow for that. No partition condition is applied.
TConsultaLic TMURAVE_LicSQL::sql_maxLoteEnvioTCE() {
    return Com("SELECT MAX(COALESCE(LOTEENVIO_TCE, 0)) AS LOTEENVIO_TCE FROM CADLICITACAO", {});
}

// Builds the main record of each bid marked 'X' for one company. `vTipoDocumento` picks the
// condition on the bids and also decides whether the "Validade" column exists.
TConsultaLic TMURAVE_LicSQL::sql_lic(const std::string& vTipoDocumento, const db::Value& vEMPRESA,
                                     const std::string& vFiltraDB) {
    // The partition text is pasted into the SQL further down, so its form is checked before
    // anything is built.
    ExigeFiltroParticao(vFiltraDB);
    const std::string tipo = Aparado(vTipoDocumento);
    // A null or missing modality becomes an empty text. Left as NULL, it would make both `direta`
    // and NOT `direta` unknown, and the bid would fall out of either group.
    const std::string modalidade = "COALESCE(UPPER(TRIM(M.DESCMODLEI)), '')";
    const std::string direta =
        modalidade + " IN ('DISPENSA', 'DISPENSA ELETRÔNICA', 'INEXIGIBILIDADE', 'INEXIGIBILIDADE ELETRÔNICA')";
    // Keeps bids whose COMP has gone past '0', '1' and '2', such as '3' (ENCERRADA) or '7'
    // (REVOGADA). A null or blank COMP is left out.
    const std::string situacaoAberta = "COALESCE(TRIM(L.COMP), '') NOT IN ('', '0', '1', '2')";
    // The three register kinds don't overlap: the first takes direct contracting without CARONA,
    // the second the other modalities, and the third the bids with CARONA 'S' and COMP '3', which
    // the first two exclude. An unknown kind gets a condition on a null bid number, so a mistyped
    // value does not select the marked bids as kLicTodas would.
    std::string condicao;
    if (tipo == kLicRegistroPrecosNaoContratacaoDireta)
        condicao = situacaoAberta + " AND " + direta + " AND COALESCE(L.CARONA, 'N') <> 'S'";
    else if (tipo == kLicRegistroPrecosNaoTodasModalidades)
        condicao = situacaoAberta + " AND NOT (" + direta +
                   ") AND (COALESCE(L.CARONA, 'N') <> 'S' OR (COALESCE(L.CARONA, 'N') = 'S' AND COALESCE(L.COMP, '') <> '3'))";
    else if (tipo == kLicRegistroPrecosSimTodasModalidades)
        condicao = "COALESCE(L.COMP, '') = '3' AND COALESCE(L.CARONA, 'N') = 'S'";
    else if (tipo == kLicTodas)
        condicao = "1 = 1";
    else
        condicao = "L.NUMLIC IS NULL";

    // A null HOUVE_HOM counts as homologated, and a null HOUVE_ADJ below as adjudicated; a bid is
    // taken as lacking the step when the column says something other than 'S'.
    const std::string hom = "COALESCE(L.HOUVE_HOM, 'S') = 'S'";
    const std::string adj = "COALESCE(L.HOUVE_ADJ, 'S') = 'S'";
    // Decides how "QuantidadeLotes" is counted: by lot, the lots that hold at least one item;
    // global, 1; by item, the items. A lot registered with no items is therefore not counted.
    const std::string tipoLic = TipoLic("L");
    // Used by the test for partial homologation: a closed and homologated bid is partial when some
    // status row of the last session has no final row with STATUS 'C' and SUBEM 1. With five lots
    // and four winners the code is '7', and with five winners '11'.
    const std::string sessao = UltimaSessao("L");

    // The quoted aliases are part of the contract with whoever reads the rows: they keep their
    // case, and renaming one breaks the read by name. Several are fed by the same column, DTENV
    // and DATAE for instance.
    std::string s = "SELECT L.NUMLIC, L.PROCLIC, L.COMP, "
        "TRIM(CASE L.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' WHEN '3' THEN 'ENCERRADA' "
        "WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN 'FRACASSADA' WHEN '7' THEN 'REVOGADA' ELSE '' END) AS SITUACAO, "
        "L.FOLHAS_MODLIC_TCE AS \"ModalidadeLicitacaoFls\", L.CODTCE AS \"CodigoLicitacao\", "
        "L.PROCESSO AS \"NumeroProcessoAdm\", L.PROCESSO_ANO AS \"AnoProcessoAdm\", L.CONTROLE_ATA_RP AS \"NumAtaRegPreco\", "
        "L.DTHOM AS \"DtAtaRegPreco\", COALESCE(L.CARONA, 'N') AS CARONA, TE.NOME AS NOME_EMPRESA, L.DATAE, "
        "L.NOME_ORGAO_CARONA_RP AS \"NomeDetentor\", L.NUMPRO AS \"NumeroLicitacao\", L.NUMERO AS \"EditalNumero\", "
        "COALESCE(LA.ANOMOD, L.ANO) AS \"AnoLicitacao\", COALESCE(L.LEI_INVERTFASESTCE, 'N') AS \"Lei13121\", "
        "L.DTAUTORIZA_CARONA_RP AS \"DtAutorizacao\", L.DATAE_FOLHAS_TCE AS \"EditalFls\", L.DATAE AS \"EditalDt\", ";
    // This column exists for this kind alone, so other kinds can't be asked for it. It is the
    // number of months from DTHOM to the date in DISCR10, a dd/mm/yyyy text whose slashes become
    // dots before the cast; a text that is not a date makes the query fail.
    if (tipo == kLicRegistroPrecosSimTodasModalidades)
        s += "DATEDIFF(MONTH, L.DTHOM, CAST(REPLACE(L.DISCR10, '/', '.') AS DATE)) AS \"Validade\", ";
    // "SituacaoLicitacao" and its description are two CASEs with the same tests in the same order,
    // so a change to one is needed in the other. Order matters: a closed, homologated bid with
    // price registration gives '10' even when some lots have no winner, because that test comes
    // before the partial one. R joins just the funding record with the lowest CODRECURSO, which
    // keeps a bid with several of them to one row.
    s += "CASE " + tipoLic +
         " WHEN 'LOTE' THEN (SELECT COUNT(*) FROM CADLOTELIC QL WHERE QL.NUMLIC = L.NUMLIC AND QL.DB = L.DB AND EXISTS "
         "(SELECT 1 FROM CADPROLIC QI WHERE QI.NUMLIC = QL.NUMLIC AND QI.DB = QL.DB AND QI.LOTELIC = QL.LOTELIC)) "
         "WHEN 'GLOBAL' THEN 1 "
         "ELSE (SELECT COUNT(*) FROM CADPROLIC QI2 WHERE QI2.NUMLIC = L.NUMLIC AND QI2.DB = L.DB) END AS \"QuantidadeLotes\", "
         "L.DISCR AS \"DescricaoObjeto\", L.JUSTIFCONTRATACAOTCE AS \"JustificativaContratacao\", "
         "L.JUSTIFCONTRATACAOFLS_TCE AS \"JustificativaContratacaoFls\", L.VALOR AS \"TotalPrevistoLicValor\", "
         "L.VALOR1 AS \"TotalLicitacaoValor\", L.DTENC AS \"DtSituacaoLicitacao\", "
         "TRIM(CASE WHEN " + hom + " AND L.COMP = '3' AND COALESCE(L.REGISTROPRECO, 'N') = 'S' THEN '10' "
         "WHEN " + hom + " AND L.COMP = '3' AND EXISTS (SELECT 1 FROM CADPRO_STATUS HS WHERE HS.NUMLIC = L.NUMLIC AND HS.DB = L.DB "
         "AND HS.SESSAO = " + sessao + " AND NOT EXISTS (SELECT 1 FROM CADPRO_FINAL HF WHERE HF.NUMLIC = HS.NUMLIC AND HF.DB = HS.DB "
         "AND HF.ULT_SESSAO = HS.SESSAO AND HF.ITEMP = HS.ITEMP AND HF.STATUS = 'C' AND HF.SUBEM = 1)) THEN '7' "
         "WHEN " + hom + " AND L.COMP = '3' THEN '11' "
         "WHEN " + adj + " AND NOT (" + hom + ") AND L.COMP = '3' THEN '3' "
         "WHEN L.COMP = '4' THEN '6' WHEN L.COMP = '5' THEN '2' WHEN L.COMP = '6' THEN '1' WHEN L.COMP = '7' THEN '4' "
         "ELSE '11' END) AS \"SituacaoLicitacao\", "
         "TRIM(CASE WHEN " + hom + " AND L.COMP = '3' AND COALESCE(L.REGISTROPRECO, 'N') = 'S' THEN 'Homologada - Registro de Preco' "
         "WHEN " + hom + " AND L.COMP = '3' AND EXISTS (SELECT 1 FROM CADPRO_STATUS HS2 WHERE HS2.NUMLIC = L.NUMLIC AND HS2.DB = L.DB "
         "AND HS2.SESSAO = " + sessao + " AND NOT EXISTS (SELECT 1 FROM CADPRO_FINAL HF2 WHERE HF2.NUMLIC = HS2.NUMLIC "
         "AND HF2.DB = HS2.DB AND HF2.ULT_SESSAO = HS2.SESSAO AND HF2.ITEMP = HS2.ITEMP AND HF2.STATUS = 'C' AND HF2.SUBEM = 1)) "
         "THEN 'Homologacao Parcial' "
         "WHEN " + hom + " AND L.COMP = '3' THEN 'Homologada' "
         "WHEN " + adj + " AND NOT (" + hom + ") AND L.COMP = '3' THEN 'Adjudicada' "
         "WHEN L.COMP = '4' THEN 'Anulada' WHEN L.COMP = '5' THEN 'Deserta' WHEN L.COMP = '6' THEN 'Fracassada' "
         "WHEN L.COMP = '7' THEN 'Revogada' ELSE 'Homologada' END) AS \"DescricaoSituacaoLicitacao\", " +
         Codigo("COALESCE(L.DISCR7, 'menor preco unitario')",
                {{{"menor preco unitario", "menor preco global", "menor acrescimo", "menor acrescimo global"}, "'1'"},
                 {{"tecnica e preco", "tecnica e preco global"}, "'2'"},
                 {{"melhor tecnica", "melhor tecnica global"}, "'3'"},
                 {{"maior desconto", "maior desconto global"}, "'5'"},
                 {{"maior preco unitario", "maior preco global", "maior acrescimo", "maior acrescimo global"}, "'6'"}},
                "NULL") +
         " AS \"TipoLicitacao\", COALESCE(L.PERMITE_SUBCONTRATACAOTCE, 'N') AS \"Subcontratacao\", "
         "CASE TRIM(COALESCE(L.MICROEMPRESA, '2')) WHEN '0' THEN '1' WHEN '1' THEN '2' ELSE '3' END AS \"BeneficioLei1232006\", " +
         Codigo("L.TIPOOBJETOTCE",
                {{{"compras e serviços"}, "'COMPRASERVICOS'"},
                 {{"compras e serviços de ti"}, "'COMPRASERVICOSTI'"},
                 {{"obras e serviços de engenharia"}, "'OBRA'"}},
                "NULL") +
         " AS COMPRA, "
         "R.TESOURO AS \"recurso_tesouro\", R.RECURSOPROP_ADM AS \"recurso_adm_indireta\", R.TRANSFCONV_EST AS \"recurso_estadual\", "
         "R.TRANSFCONV_FED AS \"recurso_federal\", R.OPERACAOCRED AS \"recurso_operacao_credito\", "
         "R.OUTRASFONTE_REC AS \"outras_fontes\", R.RECURSOPROP_FUN AS \"recurso_fundo_especial\", "
         "R.DTDECLARACAO AS \"ExistenciaRecursosDt\", R.FOLHAS AS \"ExistenciaRecursosFls\", R.VALOR AS \"ExistenciaRecursosValor\", "
         "R.DESCROUTROS AS \"OutrasFontesDescricao\", R.EMENDAPARLAMENT_IND, " +
         Codigo("L.LRF_ESPECIE_TCE", {{{"art. 16"}, "'16'"}, {{"art. 17"}, "'17'"}, {{"não se enquadra nas anteriores"}, "'NE'"}},
                "NULL") +
         " AS LRF, "
         "L.LRF_FLS_TCE AS \"LRF_Fls\", L.LRF_ESTIMATIVATRIENAL_TCE AS \"EstimativaTrienal\", "
         "L.LRF_ESTIMATIVATRIENALFLS_TCE AS \"EstimativaTrienalFls\", L.LRF_ADEQUACAOPLANO_TCE AS \"AdequacaoPlano\", "
         "L.LRF_ADEQUACAOPLANOFLS_TCE AS \"AdequacaoPlanoFls\", L.LRF_METASRESULTADO_TCE AS \"MetasResultado\", "
         "L.LRF_METASRESULTADOFLS_TCE AS \"MetasResultadoFls\", L.LRF_MEDIDASCOMPENSACAO_TCE AS \"MedidasCompensacao\", "
         "L.LRF_MEDIDASCOMPENSACAOFLS_TCE AS \"MedidasCompensacaoFls\", L.LRF_PREVISAOPPALDO_TCE AS \"PrevisaoPpaLdo\", "
         "L.LRF_PREVISAOPPALDOFLS_TCE AS \"PrevisaoPpaLdoFls\", "
         "L.PARECER AS \"ParecerTecnicoJuridico\", "
         "(SELECT FIRST 1 PL.FOLHAS FROM PARECERLIC PL WHERE PL.NUMLIC = L.NUMLIC AND PL.DB = L.DB AND COALESCE(TRIM(PL.FOLHAS), '') <> '' "
         "ORDER BY PL.SESSAO DESC, PL.CODPARECER DESC) AS \"ParecerTecnicoJuridicoFls\", "
         "L.AUDIENCIAPUBLIC_TCE AS \"AudienciaPublica\", L.AUDIENCIAPUBLICDT_TCE AS \"AudienciaPublicaDt\", "
         "L.AUDIENCIAPUBLICFLS_TCE AS \"AudienciaPublicaFls\", L.OBJETOLICTCE AS \"ObjetoLicitacao\", "
         "L.GARANTIA_TCE AS \"GarantiaEdital\", L.GARANTIAITEM_TCE AS \"GarantiaEditalItem\", "
         "L.GARANTIA_PERC_VALOR_TCE AS \"GarantiaEditalPercente\", L.GARANTIAVALOR_TCE AS \"GarantiaEditalValor\", "
         "L.GARANTIAFLS_TCE AS \"GarantiaEditalFls\", L.AMOSTRAS_TCE AS POSSUI_AMOSTRA, L.AMOSTRASITEM_TCE AS \"AmostrasItem\", "
         "L.AMOSTRASFLS_TCE AS \"AmostrasFls\", "
         "L.TI_FINALIDADEEQUIP_TCE AS \"FinalidadeEquipamento\", L.TI_COMPATCOMPUSISTEMAS_TCE AS \"CompatCompuSistemas\", "
         "L.TI_PEDSUBEQUIPANTIGOS_TCE AS \"PedSubEquipAntigos\", L.TI_PEDIDONOMESMARCAS_TCE AS \"PedidoNomesMarcas\", "
         "L.TI_DESCRICAOTECNICA_TCE AS \"DescricaoTecnica\", L.TI_SOFTWAREPROPRIETARIO_TCE AS \"SoftwareProprietario\", "
         "L.TI_MANUAISPORTUGUES_TCE AS \"ManuaisEmPortugues\", L.TI_CERTIFICADOANATEL_TCE AS \"CertificadoANATEL\", "
         "L.VISITATEC_TCE AS VISTATECNICA, L.VISITATECQTDEMPRESAS_TCE AS \"VTecQtidadeEmpresas\", "
         "L.VISITATECITEM_TCE AS \"VTecItemEdital\", L.VISITATECFLS_TCE AS \"VTecFls\", L.VISITATECPRAZO_TCE AS \"VTecPrazoEmDias\", "
         "L.VISITATEC_CURRICULO_TCE AS \"VTecExigeCurriculoProfissional\", L.VISITATEC_CREA_TCE AS \"VTecExigeCREA_SP\", " +
         Codigo("UPPER(M.DESCMODLEI)",
                {{{"dispensa", "dispensa eletrônica"}, "'DISPENSA'"},
                 {{"convite"}, "'CONVITE'"},
                 {{"tomada de preços"}, "'TOMADA'"},
                 {{"concorrência", "concorrência eletrônica"}, "'CONCORRENCIA'"},
                 {{"inexigibilidade", "inexigibilidade eletrônica"}, "'INEX'"},
                 {{"leilão", "leilão eletrônico", "concurso"}, "'OUTRAS'"},
                 {{"pregão presencial"}, "'PREGAOPRESENCIAL'"},
                 {{"pregão eletrônico"}, "'PREGAOELETRONICO'"}},
                "NULL") +
         " AS MODLICITACAO, L.NATUREZATCE AS \"NaturezaLicitacao\", "
         "L.DTENV AS \"DatasEntregaPropostaDt\", L.DTENVFLS_TCE AS \"DatasEntregaPropostaFls\", "
         "L.DATAE AS \"DatasAberturaLicitacaoDt\", L.DATAEFLS_TCE AS \"DatasAberturaLicitacaoFls\", "
         "L.DTREAL AS \"DatasJulgamentoDt\", L.DTREALFLS_TCE AS \"DatasJulgamentoFls\", "
         "COALESCE(L.TRIBUTOS_FEDERAL_TCE, 'N') AS \"TributosFederais\", COALESCE(L.TRIBUTOS_ESTADUAL_TCE, 'N') AS \"TributosEstaduais\", "
         "COALESCE(L.TRIBUTOS_MUNICIPAL_TCE, 'N') AS \"TributosMunicipais\", "
         "COALESCE(L.JULGRECURSOS_TCE, 'N') AS \"JulgRecursosAtaJulgHab\", L.JULGRECURSOSDT_TCE AS \"JulgRecursosAtaJulgHabDt\", "
         "L.JULGRECURSOSFLS_TCE AS \"JulgRecursosAtaJulgHabFls\", L.DTENV AS \"JulgRecursosAtaAberturaPropDt\", "
         "L.ATAABERTURAPROPFLS_TCE AS \"JulgRecursosAtaAberturaPropFls\", L.QUADROCOMP_TCE AS \"QuadroCompAberturaProp\", "
         "L.DTENV AS \"QuadroCompAberturaPropDt\", L.QUADROCOMPFLS_TCE AS \"QuadroCompAberturaPropFls\", "
         "L.QUADROCOMPPRECOSFLS_TCE AS \"" + std::string(kColQuadroComparativoPrecosPropostaFls) + "\", L.SESSAOPUBLICA_TCE AS \"SessaoPublica\", "
         "L.SESSAOPUBLICAFLS_TCE AS \"SessaoPublicaFls\", L.HOUVEPUBLIC_RATIF_TCE AS \"PublicacaoAtoRatificacao\", "
         "L.DTRATIF_PUBLIC_TCE AS \"PublicacaoAtoRatificacaoDt\", L.DTENC AS \"DataFinalizacaoProcesso\", "
         "L.DATAE_FOLHAS_TCE AS \"PublicacaoAtoRatificacaoFls\", "
         "LOWER(TRIM(L.ARTIGO_INCISO)) AS \"FundamentoLeiArtigo\", L.ARTIGO_INCISO, "
         "L.JUSTIFCONTRATACAOTCE AS \"JustificativaContratacaoDireta\", "
         "L.JUSTIFCONTRATDIRETAFLS_TCE AS \"" + std::string(kColJustificativaContratacaoDiretaFls) + "\", "
         "COALESCE(L.TCONTRATFUNDART3_TCE, 'N') AS \"Art3Resolucao072014Comprovacao\", "
         "L.TCONTRATFUNDART3FLS_TCE AS \"" + std::string(kColArt3Resolucao072014ComprovacaoFls) + "\", "
         "L.HOUVEPUBLIC_HOM_TCE, L.DTHOM_PUBLIC_TCE AS \"HomologacaoPublicacaoDt\", L.HOMPUBLICFLS_TCE AS \"HomologacaoPublicacaoFls\", "
         "L.HOUVEPUBLIC_ADJ_TCE, L.DTADJ AS \"AdjudicacaoDt\", L.ADJPUBLICFLS_TCE AS \"AdjudicacaoFls\", " +
         Codigo("L.AUTORIZACAO_TCE",
                {{{"não se aplica"}, "'NA'"},
                 {{"licitação exclusiva"}, "'S'"},
                 {{"tratamento diferenciado / simplificado"}, "'N'"}},
                "NULL") +
         " AS \"AutoSecretEstDL4116596\", L.AUTORIZACAOFLS_TCE AS \"AutoSecretEstDL4116596Fls\", "
         "L.DECLARA_DOC_TCE AS \"AutorizacaoResolucao7_2014\", L.DECLARA_DOCFLS_TCE AS \"AutorizacaoResolucao7_2014_Fls\", "
         "COALESCE(L.POSSUI_PARTICIPANTES_TCE, 'N') AS \"LicitacaoPossuiParticipantes\", "
         "COALESCE(L.REGISTROPRECO, 'N') AS REGISTROPRECO, "
         "CASE WHEN EXISTS (SELECT 1 FROM RECURSOLIC RI WHERE RI.FK_CADLIC = L.PK_CADLIC AND RI.DB = L.DB) THEN 'S' ELSE 'N' END "
         "AS INTERPOSICAO, "
         "CASE WHEN EXISTS (SELECT 1 FROM LICITCOMISS LC WHERE LC.FK_CADLIC = L.PK_CADLIC AND LC.DB = L.DB) THEN 'S' ELSE 'N' END "
         "AS COMISSAOCONTRATADA, L.TEM_INDICEECONOMICO, L.PK_CADLIC "
         "FROM CADLIC L "
         "JOIN CADLICITACAO LA ON LA.FK_CADLIC = L.PK_CADLIC AND LA.DB = L.DB "
         "JOIN TABEMPRESA TE ON TE.DB = LA.DB AND TE.EMPRESA = LA.EMPRESA "
         "LEFT JOIN MODLICANO MA ON MA.PK_MODLICANO = L.FK_MODLICANO "
         "LEFT JOIN MODLIC M ON M.PK_MODLIC = MA.FK_MODLIC "
         "LEFT JOIN RECURSOLIC R ON R.DB = L.DB AND R.NUMLIC = L.NUMLIC AND R.CODRECURSO = "
         "(SELECT MIN(R2.CODRECURSO) FROM RECURSOLIC R2 WHERE R2.DB = L.DB AND R2.NUMLIC = L.NUMLIC) "
         "WHERE " + condicao + " AND LA.EMPRESA = COALESCE(CAST(:EMPRESA AS INTEGER), -1) AND LA.ENVIOU_TCE = 'X'" + vFiltraDB +
         " ORDER BY L.EMPRESA, L.ANO, L.NUMLIC";
    // EMPRESA is the one bound value. When it is null the SQL compares with -1, not with NULL.
    return Com(std::move(s), {{"EMPRESA", vEMPRESA}});
}

// Publications are tied to the bid by its key and partition, and the number is tested on the bid.
// A missing or unknown vehicle text gets '3', the same code as "outros".
TConsultaLic TMURAVE_LicSQL::sql_publicacaoLic(const db::Value& vNUMLIC) {
    return Com("SELECT P.NUMLIC, P.CODPUBL, P.NROPUBL, P.DTPUB AS \"PublicacaoData\", P.HORPUB, P.TIPOPUBL, " +
                   Codigo("COALESCE(P.TIPOPUBL, 'outros')",
                          {{{"diário oficial da união"}, "'1'"},
                           {{"jornal de grande circulação"}, "'2'"},
                           {{"outros"}, "'3'"},
                           {{"jornal regional"}, "'4'"},
                           {{"diário oficial do estado"}, "'5'"},
                           {{"diário oficial do município"}, "'7'"},
                           {{"quadro de aviso"}, "'8'"}},
                          "'3'") +
                   " AS \"VeiculoPublicacao\", P.NOMPUBL AS \"PublicacaoDescr\", P.USUARIO, P.DTAINSERE, P.USUALT, P.DTAALT, "
                   "P.CODIF, P.SITUACAOTCE, P.EDITAL, P.FOLHAS AS \"PublicacaoFls\", "
                   "COALESCE(P.TIPOPUBL_ATO_OFICIAL, 'N') AS \"PublicacaoOficial\" "
                   "FROM PUBLICLIC P JOIN CADLIC L ON L.PK_CADLIC = P.FK_CADLIC AND L.DB = P.DB "
                   "WHERE L.NUMLIC = :NUMLIC ORDER BY P.NUMLIC, P.CODPUBL",
               {{"NUMLIC", vNUMLIC}});
}

namespace {

// The commission members of a bid: every member of a commission linked as a whole, and the members named.
std::string MembrosComissao(const std::string& colunas) {
    // A link with a null CODIGO brings in the whole commission; one with a CODIGO brings in that
    // member. The two halves take the same column list, as UNION requires, and UNION also removes
    // a member reached both ways. Callers sort by position because the ORDER BY applies to the
    // combined result.
    const std::string juncao = "FROM LICITCOMISS LC JOIN CADLIC L ON L.PK_CADLIC = LC.FK_CADLIC AND L.DB = LC.DB "
                               "JOIN COMISSAO C ON C.CODCOMISS = LC.CODCOMISS AND C.DB = LC.DB "
                               "JOIN MEMBROS MB ON MB.CODCOMISS = C.CODCOMISS AND MB.DB = C.DB ";
    return "SELECT " + colunas + " " + juncao + "WHERE L.NUMLIC = :NUMLIC AND LC.CODIGO IS NULL UNION SELECT " + colunas + " " +
           juncao + "WHERE L.NUMLIC = :NUMLIC AND MB.CODIGO = LC.CODIGO";
}

}  // namespace

TConsultaLic TMURAVE_LicSQL::sql_portariaComissaoLic(const db::Value& vNUMLIC) {
    // Asks for commission columns alone, so the rows of the different members are equal and UNION
    // folds them into one per commission. The order is by the act's number, then by the
    // commission's code.
    return Com(MembrosComissao("C.CODCOMISS, C.PORTARIA AS \"NumAtoDesignacao\", C.DATA AS \"AnoAtoDesignacao\"") +
                   " ORDER BY 2, 1",
               {{"NUMLIC", vNUMLIC}});
}

TConsultaLic TMURAVE_LicSQL::sql_membrosComissaoLic(const db::Value& vNUMLIC) {
    // Unknown texts fall back to a code instead of null: '2' for the role, '6' for the nature of
    // the post and '2' for the commission type. The type letters are listed in lower case because
    // Codigo lowers the column, so a stored 'P' still gives '1'.
    const std::string colunas =
        "L.NUMLIC, C.CODCOMISS, C.PORTARIA AS \"NumAtoDesignacao\", C.DATA AS \"AnoAtoDesignacao\", "
        "C.ATODESIGNACAO AS \"AtoDesignacaoCommissao\", C.DTATODESIGNACAO AS \"AtoDesignacaoCommissaoDt\", "
        "C.FOLHAS AS \"AtoDesignacaoCommissaoFls\", MB.CPF AS \"CPFIntegrante\", MB.NOME AS \"NomeIntegrante\", " +
        Codigo("MB.CARGO",
               {{{"presidente"}, "'1'"},
                {{"membro", "técnico", "autoridade competente"}, "'2'"},
                {{"pregoeiro"}, "'3'"},
                {{"equipe de apoio"}, "'4'"},
                {{"servidor designado"}, "'5'"},
                {{"leiloeiro"}, "'6'"},
                {{"secretario"}, "'7'"}},
               "'2'") +
        " AS \"AtribuicaoIntegrante\", " +
        Codigo("MB.CARGOTP",
               {{{"servidor efetivo"}, "'1'"},
                {{"cargo comissão"}, "'2'"},
                {{"agente político"}, "'3'"},
                {{"emprego temporário"}, "'4'"},
                {{"outra"}, "'6'"}},
               "'6'") +
        " AS \"NaturezaCargoOcupado\", MB.CARGO_ENTIDADE AS \"CargoOcupadoIntegrante\", " +
        Codigo("C.TIPO", {{{"p"}, "'1'"}, {{"e"}, "'2'"}, {{"s"}, "'3'"}, {{"l", "g"}, "'2'"}}, "'2'") +
        " AS \"TipoComissaoLicitacao\", MB.DT_INI_PI, MB.DT_FIM_PI";
    return Com(MembrosComissao(colunas) + " ORDER BY 1, 2", {{"NUMLIC", vNUMLIC}});
}

// The outer joins cover the three kinds of lot: the status row leads to an item, to a lot or to
// neither. A certificate therefore keeps its row in each case, and DISC_GLOBAL carries the fixed
// text for a lot that covers the whole bid.
TConsultaLic TMURAVE_LicSQL::sql_atestadoDesempenhoLic(const db::Value& vNUMLIC) {
    return Com("SELECT A.NUMLIC, A.SESSAO, A.ITEMP AS \"NumeroLote\", A.ITEMP, A.ID, A.DESCRICAO AS \"AtestadoDescricao\", "
               "A.TOPICOITEM AS \"AtestadoEditalItem\", A.FOLHAS AS \"AtestadoFls\", A.PERC_OBJ AS \"AtestadoPercentual\", "
               "A.QTD AS \"AtestadoQuantidade\", A.USUARIO, A.DTAINSERE, A.USUALT, A.DTAALT, I.ITEM, P.PK_CADEST AS CADPRO, "
               "P.DISC1, P.UNID1, I.QUAN1, LO.LOTELIC, LO.DESCR AS NLOTELIC, 'Proposta para todos os itens' AS DISC_GLOBAL "
               "FROM CADPRO_ATESTADODESEMP A "
               "LEFT JOIN CADPRO_STATUS S ON S.NUMLIC = A.NUMLIC AND S.DB = A.DB AND S.SESSAO = A.SESSAO AND S.ITEMP = A.ITEMP "
               "LEFT JOIN CADPROLIC I ON I.NUMLIC = S.NUMLIC AND I.DB = S.DB AND I.ITEM = S.ITEM "
               "LEFT JOIN CADEST P ON P.PK_CADEST = I.FK_CADEST "
               "LEFT JOIN CADLOTELIC LO ON LO.NUMLIC = S.NUMLIC AND LO.DB = S.DB AND LO.LOTELIC = S.LOTELIC "
               "WHERE A.NUMLIC = :NUMLIC AND A.SESSAO = " + UltimaSessao("A") +
                   " ORDER BY A.NUMLIC, A.SESSAO, A.ITEMP, A.ID",
               {{"NUMLIC", vNUMLIC}});
}

// The indices belong to the bid and not to a session, so there is no session filter here. An
// unknown type is reported as '8', like "outro".
TConsultaLic TMURAVE_LicSQL::sql_indicesEconomicosLic(const db::Value& vNUMLIC) {
    return Com("SELECT I.NUMLIC, I.CODINDICE, I.TOPICOITEM AS \"IndiceEconomicoItemEdital\", I.FOLHAS AS \"IndiceEconomicoFls\", "
               "I.TPINDICE, " +
                   Codigo("I.TPINDICE",
                          {{{"liquidez imediata"}, "'1'"},
                           {{"liquidez corrente"}, "'2'"},
                           {{"liquidez seca"}, "'3'"},
                           {{"liquidez geral"}, "'4'"},
                           {{"endividamento a curto prazo"}, "'5'"},
                           {{"endividamento total"}, "'6'"},
                           {{"capital social mínimo"}, "'7'"},
                           {{"outro"}, "'8'"}},
                          "'8'") +
                   " AS \"IndiceEconomicoTipo\", I.DESCROUTROS, I.VALOR AS \"IndiceEconomicoValor\", I.USUARIO, I.DTAINSERE, "
                   "I.USUALT, I.DTAALT FROM INDICESLIC I WHERE I.NUMLIC = :NUMLIC ORDER BY I.NUMLIC, I.CODINDICE",
               {{"NUMLIC", vNUMLIC}});
}

// Takes the appeals of the last session only. The supplier is an outer join, so an appeal whose
// supplier is not found still comes out, with null supplier columns. A result text outside the
// four listed gives an empty code.
TConsultaLic TMURAVE_LicSQL::sql_recursosLic(const db::Value& vNUMLIC) {
    return Com("SELECT R.NUMLIC, R.SESSAO, R.COD_RECURSO, R.CODIF, R.DT_RECURSO AS \"RecursoDtImpetracao\", R.HR_RECURSO, "
               "R.DESC_RECURSO, R.FOLHAS AS \"RecursoFls\", R.PRAZO_RESPEITADO AS \"RecursoPrazoLegal\", R.RESULTADO, " +
                   Codigo("R.RESULTADO",
                          {{{"provido"}, "'1'"}, {{"desprovido"}, "'2'"}, {{"provido parcialmente"}, "'3'"}, {{"não julgado"}, "'4'"}},
                          "''") +
                   " AS \"RecursoResultado\", R.DESC_RESULTADO, R.FOLHAS_DECISAO AS \"RecursoDecisaoFls\", R.USUARIO, "
                   "R.DTAINSERE, R.USUALT, R.DTAALT, F.NOMEFOR, F.CODTIP, F.INSMF, F.MURAVE_TIPO, F.MURAVE_NUMERO, "
                   "F.ESTRANGEIRO, F.ESTRANGEIRO_DOC "
                   "FROM RECURSO_INTERPOSICAO_LIC R LEFT JOIN DESFOR F ON F.CODIF = R.CODIF AND F.DB = R.DB "
                   "WHERE R.NUMLIC = :NUMLIC AND R.SESSAO = " + UltimaSessao("R") +
                   " ORDER BY R.NUMLIC, R.SESSAO, R.COD_RECURSO",
               {{"NUMLIC", vNUMLIC}});
}

namespace {

// Picks the same funding record as sql_lic does, the one with the lowest CODRECURSO, so agreements
// and financing match the sources reported with the bid. The enclosing select must use the alias
// RC and bind NUMLIC. With no funding record the result is NULL and no row matches.
std::string PrimeiroRecurso() {
    return "(SELECT MIN(RL.CODRECURSO) FROM RECURSOLIC RL WHERE RL.NUMLIC = :NUMLIC AND RL.DB = RC.DB)";
}

TConsultaLic Convenio(const char* tipo, const char* num, const char* ano, const char* repasse, const char* contrapartida,
                      const db::Value& vNUMLIC) {
    // The names become quoted column aliases and `tipo` a quoted literal, all pasted into the
    // text, so they have to be fixed strings from the code. Only the bid number is bound.
    return TConsultaLic{std::string("SELECT RC.CONVENIO, RC.NUMCONV AS \"") + num + "\", RC.ANOCONV AS \"" + ano +
                            "\", RC.VALORREPASSE AS \"" + repasse + "\", RC.VALORCONTRAP AS \"" + contrapartida +
                            "\" FROM RECURSOCONVLIC RC WHERE RC.NUMLIC = :NUMLIC AND RC.TIPOCONV = '" + tipo +
                            "' AND RC.CODRECURSO = " + PrimeiroRecurso() + " ORDER BY RC.ID",
                        {{"NUMLIC", vNUMLIC}}};
}

}  // namespace

// State agreements, stored with TIPOCONV 'E'; the federal ones below differ in the letter 'F' and
// the column names.
TConsultaLic TMURAVE_LicSQL::sql_convenioEstadualLic(const db::Value& vNUMLIC) {
    return Convenio("E", "ConvenioEstadualNum", "ConvenioEstadualAno", "RepasseConvenioEstadualValor",
                    "ContrapartidaConvenioEstValor", vNUMLIC);
}

TConsultaLic TMURAVE_LicSQL::sql_convenioFederalLic(const db::Value& vNUMLIC) {
    return Convenio("F", "ConvenioFederalNum", "ConvenioFederalAno", "RepasseConvenioFederalValor",
                    "ContrapartidaConvenioFedValor", vNUMLIC);
}

// Lists the contracts of that same first funding record, one row each, in the order of ID.
TConsultaLic TMURAVE_LicSQL::sql_financiamentoLic(const db::Value& vNUMLIC) {
    return Com("SELECT RC.NOME_AGENTE AS \"AgenteFinanceiro\", RC.NUMCONTRATO AS \"ContratoFinanciamentoNum\", "
               "RC.ANOCONTRATO AS \"ContratoFinanciamentoAno\", RC.VALORREPASSE AS \"RepasseContratoFinancValor\" "
               "FROM RECURSOFINANLIC RC WHERE RC.NUMLIC = :NUMLIC AND RC.CODRECURSO = " + PrimeiroRecurso() +
                   " ORDER BY RC.ID",
               {{"NUMLIC", vNUMLIC}});
}

namespace {

// Swaps the first two codes for sorting, so CODTIP '02' sorts as '01' and comes first; other codes
// keep their place. The statement using it must have DESFOR under the alias F.
const char* kCodtipOrdem =
    "CASE F.CODTIP WHEN '01' THEN '02' WHEN '02' THEN '01' ELSE F.CODTIP END";

}  // namespace

// Lists the bidders of the last session, sorted by the swapped CODTIP. CODIF_SOCIOS_ADM is filled
// in when the bidder won at least one lot, with STATUS 'C' and SUBEM 1, and is null otherwise;
// passed on as the CODIF of sql_forSociosAdministradoresLic, a null brings no partners, since
// nothing equals NULL. A null USA_PREFERENCIA counts as 'S' in the small-company flag.
TConsultaLic TMURAVE_LicSQL::sql_forLic(const db::Value& vNUMLIC) {
    return Com(std::string("SELECT ") + kCodtipOrdem +
                   " AS CODTIP_ORDEM, LF.NUMLIC, F.CODIF, F.CODTIP, F.NOMEFOR AS \"LicitanteNome\", F.INSMF, F.MURAVE_TIPO, "
                   "F.MURAVE_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC, LF.FOLHAS_DOCUM AS \"LicitanteFls\", "
                   "(SELECT FIRST 1 FA.MURAVE_NUMERO FROM DESFOR_ADMIN DA JOIN DESFOR FA ON FA.CODIF = DA.CODIF_ADMIN AND FA.DB = DA.DB "
                   "WHERE DA.CODIF = F.CODIF AND DA.DB = F.DB AND FA.CODTIP = '02' ORDER BY DA.CODIF_ADMIN) AS MURAVE_NUMERO_ADMIN, "
                   "CASE WHEN LOWER(TRIM(LF.TIPO_EMPRESA)) IN ('mei', 'me', 'epp') AND COALESCE(LF.USA_PREFERENCIA, 'S') = 'S' "
                   "THEN 'S' ELSE 'N' END AS \"MicroEmpresaPequenoPorte\", " +
                   Codigo("LF.IDENTIFIC",
                          {{{"convidado e não participante"}, "'1'"},
                           {{"convidado e participante"}, "'2'"},
                           {{"não convidado e participante"}, "'3'"}},
                          "''") +
                   " AS \"IdentificacaoLicitante\", "
                   "CASE WHEN EXISTS (SELECT 1 FROM CADPRO_FINAL CF WHERE CF.NUMLIC = LF.NUMLIC AND CF.DB = LF.DB "
                   "AND CF.ULT_SESSAO = LF.SESSAO AND CF.CODIF = LF.CODIF AND CF.STATUS = 'C' AND CF.SUBEM = 1) "
                   "THEN F.CODIF END AS CODIF_SOCIOS_ADM "
                   "FROM PROLICS LF JOIN DESFOR F ON F.CODIF = LF.CODIF AND F.DB = LF.DB "
                   "WHERE LF.NUMLIC = :NUMLIC AND LF.SESSAO = " + UltimaSessao("LF") + " ORDER BY 1, F.CODIF",
               {{"NUMLIC", vNUMLIC}});
}

// F is the partner here, not the bidder, so kCodtipOrdem sorts the partners by their own type. The
// join to PROLICS requires the company to be a bidder of the last session. Positions 1, 4 and 2
// are the company, the swapped type and the partner.
TConsultaLic TMURAVE_LicSQL::sql_forSociosAdministradoresLic(const db::Value& vNUMLIC, const db::Value& vCODIF) {
    return Com(std::string("SELECT FS.CODIF, FS.CODIF_SOCIO, F.CODTIP, ") + kCodtipOrdem +
                   " AS CODTIP_ORDEM, F.NOMEFOR, F.INSMF, F.MURAVE_TIPO, F.MURAVE_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC "
                   "FROM PROLICS LF JOIN DESFOR_SOCIOS FS ON FS.CODIF = LF.CODIF AND FS.DB = LF.DB "
                   "JOIN DESFOR F ON F.CODIF = FS.CODIF_SOCIO AND F.DB = FS.DB "
                   "WHERE LF.NUMLIC = :NUMLIC AND LF.CODIF = :CODIF AND LF.SESSAO = " + UltimaSessao("LF") +
                   " ORDER BY 1, 4, 2",
               {{"NUMLIC", vNUMLIC}, {"CODIF", vCODIF}});
}

// A status row points to an item or to a lot. The side that is null makes its comparison unknown,
// so the other one decides which items join. Several items of a lot may share the same work type,
// and DISTINCT brings it back once.
TConsultaLic TMURAVE_LicSQL::sql_infoObrasLic(const db::Value& vNUMLIC, const db::Value& vITEMP) {
    return Com("SELECT DISTINCT S.NUMLIC, S.SESSAO, S.ITEMP, T.COD_INFOBRAS_TP, T.DESCTOPICO_INFOBRAS_TP, T.DESC_INFOBRAS_TP, "
               "T.COD_INFOBRAS_TP_TCE FROM CADPRO_STATUS S "
               "JOIN CADPROLIC I ON I.NUMLIC = S.NUMLIC AND I.DB = S.DB AND (I.ITEM = S.ITEM OR I.LOTELIC = S.LOTELIC) "
               "JOIN INFOBRAS_TP_LIC T ON T.COD_INFOBRAS_TP = I.COD_INFOBRAS AND T.DB = I.DB "
               "WHERE S.NUMLIC = :NUMLIC AND S.ITEMP = :ITEMP AND S.SESSAO = " + UltimaSessao("S") +
                   " ORDER BY 1, 2, 3, 4",
               {{"NUMLIC", vNUMLIC}, {"ITEMP", vITEMP}});
}

// Works like sql_infoObrasLic, but through the items' COD_LATLNG: a lot whose items are at two
// places gives two rows, and items at the same place give one.
TConsultaLic TMURAVE_LicSQL::sql_localizacaoObrasLic(const db::Value& vNUMLIC, const db::Value& vITEMP) {
    return Com("SELECT DISTINCT S.NUMLIC, S.SESSAO, S.ITEMP, T.COD_LATLNG, T.DESC_LATLNG AS \"LocalObraServico\", "
               "T.LATITUDE AS \"Latitude\", T.LONGITUDE AS \"Longitude\" FROM CADPRO_STATUS S "
               "JOIN CADPROLIC I ON I.NUMLIC = S.NUMLIC AND I.DB = S.DB AND (I.ITEM = S.ITEM OR I.LOTELIC = S.LOTELIC) "
               "JOIN INFOBRAS_LATLNG_LIC T ON T.COD_LATLNG = I.COD_LATLNG AND T.DB = I.DB "
               "WHERE S.NUMLIC = :NUMLIC AND S.ITEMP = :ITEMP AND S.SESSAO = " + UltimaSessao("S") +
                   " ORDER BY 1, 2, 3, 4",
               {{"NUMLIC", vNUMLIC}, {"ITEMP", vITEMP}});
}

// Returns TIPOLIC as 'LOTE', 'GLOBAL' or 'ITEM', the very words that the lot statements below
// accept as `vTipoLic`.
TConsultaLic TMURAVE_LicSQL::sql_tipoLic(const db::Value& vNUMLIC) {
    return Com("SELECT L.NUMLIC, " + TipoLic("L") + " AS TIPOLIC FROM CADLIC L WHERE L.NUMLIC = :NUMLIC", {{"NUMLIC", vNUMLIC}});
}

// Quotation rows of one lot, one for each item and quoting supplier.
TConsultaLic TMURAVE_LicSQL::sql_loteItemFichaCotacao(const std::string& _TEMORCAMENTO, const std::string& vTipoLic,
                                                      const db::Value& vNUMLIC, const db::Value& vITEMP) {
    const std::string tipo = Aparado(vTipoLic);
    // The match is exact, in upper case, after trimming. Another value returns an empty
    // TConsultaLic, so the caller has to check for that before running it.
    if (tipo != "GLOBAL" && tipo != "LOTE" && tipo != "ITEM") return {};
    // The positions are NUMLIC, SESSAO, NumeroLote, ITEMP, ITEM and CODIF. NumeroLote is text, so
    // lot "10" sorts before lot "2".
    std::string s = CotacoesExternas(LotesInternos(tipo, true) + " ORDER BY 2, 3, 7, 6, 9, 15");
    // Drops the items without a price, but for a bid by item only and when the flag is 'S'. By lot
    // and global the unpriced items stay, with VLRUNI 0.
    if (tipo == "ITEM" && Aparado(_TEMORCAMENTO) == "S") s += " WHERE X.VLRUNI > 0";
    return Com(std::move(s), {{"NUMLIC", vNUMLIC}, {"ITEMP", vITEMP}});
}

// The same rows as sql_loteItemFichaCotacao for the whole bid in a single query, so a reader can
// walk through the lots without one query for each. The flag for priced quotations has no
// counterpart here, so unpriced rows are included and the reader must test VLRUNI.
TConsultaLic TMURAVE_LicSQL::sql_loteItemFichaCotacaoLicitacao(const std::string& vTipoLic, const db::Value& vNUMLIC) {
    const std::string tipo = Aparado(vTipoLic);
    if (tipo != "GLOBAL" && tipo != "LOTE" && tipo != "ITEM") return {};
    // the lot first; inside it the per-lot statement's order
    return Com(CotacoesExternas(LotesInternos(tipo, true, false) + " ORDER BY 6, 2, 3, 7, 9, 15", false), {{"NUMLIC", vNUMLIC}});
}

// Lot rows without suppliers. The inner select is built with `cotacao` false because TEM_COTACAO
// exists in that form only. A lot can still take more than one row when its items carry different
// budget allocations of their own.
TConsultaLic TMURAVE_LicSQL::sql_loteItemFicha(const std::string& vTipoLic, const db::Value& vNUMLIC) {
    const std::string tipo = Aparado(vTipoLic);
    if (tipo != "GLOBAL" && tipo != "LOTE" && tipo != "ITEM") return {};
    return Com("SELECT X.TIPO, X.NUMLIC, X.SESSAO, X.EMPRESA, X.PROCLIC, X.ITEMP, X.\"NumeroLote\", X.\"DescricaoLote\", "
               "X.\"Quantidade\", X.\"UnidadeMedida\", X.TEM_COTACAO, X.\"TipoExecucao\", " +
                   std::string(kAlocacaoColunas) + " FROM (" + LotesInternos(tipo, false) + " ORDER BY 2, 3, 7, 6) X" +
                   kAlocacaoJuncoes,
               {{"NUMLIC", vNUMLIC}});
}

namespace {

// The final classification's or the proposal's result columns shared by the two bidder classifications.
std::string ColunasClassificacao() {
    // Expects the aliases S for the status row, F for the bidder and P for the proposal, and ends
    // with a comma so that the result column can follow. The motive is the first text that is not
    // blank: the proposal's MOTIVO, its MOTIVOFOR, the bidder's OBS, and then the reserved-quota
    // cases. If none applies it is an empty string, not NULL. The default market source is given
    // when the price counts as compatible, which includes a null COMPATIVEL_MERCADO.
    return "CASE WHEN COALESCE(S.COMPATIVEL_MERCADO, 'S') = 'S' THEN 'S' ELSE 'N' END AS \"CompativelMercadoValor\", "
           "CASE WHEN COALESCE(S.COMPATIVEL_MERCADO, 'S') = 'S' THEN COALESCE(S.FONTE_MERCADO, "
           "'Fonte pesquisa de preços de mercado / cotação de preços.') ELSE S.FONTE_MERCADO END AS \"CompativelMercadoFonte\", "
           "F.STATUS AS STATUS_LICITANTE, F.HABILITADO, F.INABILITADO, P.STATUSFOR, "
           "COALESCE(NULLIF(TRIM(P.MOTIVO), ''), NULLIF(TRIM(P.MOTIVOFOR), ''), NULLIF(TRIM(F.OBS), ''), "
           // a bid by lot: the fixed text when the lot holds an item linked to a reserved-quota item
           "CASE WHEN EXISTS (SELECT 1 FROM CADLIC LG WHERE LG.NUMLIC = S.NUMLIC AND LG.DB = S.DB "
           "AND UPPER(COALESCE(LG.DISCR7, '')) LIKE '%GLOBAL%') THEN "
           "CASE WHEN EXISTS (SELECT 1 FROM CADPROLIC LC147 WHERE LC147.NUMLIC = S.NUMLIC AND LC147.DB = S.DB "
           "AND COALESCE(TRIM(LC147.ITEM_LC147), '') <> '' "
           "AND (LC147.LOTELIC = S.LOTELIC OR COALESCE(TRIM(S.LOTELIC), '') = '')) THEN 'Desclassificado (LC 147/14)' END "
           // a bid by item: this bidder's motive on the linked item (its status row of the same session, the
           // bidder's row of that session and its proposal), else the fixed text
           "WHEN EXISTS (SELECT 1 FROM CADPROLIC LC147 WHERE LC147.NUMLIC = S.NUMLIC AND LC147.DB = S.DB "
           "AND LC147.ITEM = S.ITEM AND COALESCE(TRIM(LC147.ITEM_LC147), '') <> '') THEN "
           "COALESCE((SELECT FIRST 1 COALESCE(NULLIF(TRIM(P2.MOTIVO), ''), NULLIF(TRIM(P2.MOTIVOFOR), ''), NULLIF(TRIM(F2.OBS), '')) "
           "FROM CADPROLIC LC JOIN CADPRO_STATUS S2 ON S2.NUMLIC = LC.NUMLIC AND S2.DB = LC.DB AND S2.SESSAO = S.SESSAO "
           "AND CAST(S2.ITEM AS VARCHAR(20)) = TRIM(LC.ITEM_LC147) "
           "LEFT JOIN PROLICS F2 ON F2.NUMLIC = S2.NUMLIC AND F2.DB = S2.DB AND F2.SESSAO = S2.SESSAO AND F2.CODIF = F.CODIF "
           "LEFT JOIN CADPRO_PROPOSTA P2 ON P2.NUMLIC = S2.NUMLIC AND P2.DB = S2.DB AND P2.SESSAO = S2.SESSAO "
           "AND P2.ITEMP = S2.ITEMP AND P2.CODIF = F.CODIF "
           "WHERE LC.NUMLIC = S.NUMLIC AND LC.DB = S.DB AND LC.ITEM = S.ITEM AND COALESCE(TRIM(LC.ITEM_LC147), '') <> '' "
           "AND COALESCE(NULLIF(TRIM(P2.MOTIVO), ''), NULLIF(TRIM(P2.MOTIVOFOR), ''), NULLIF(TRIM(F2.OBS), '')) IS NOT NULL "
           "ORDER BY S2.ITEMP), 'Desclassificado (LC 147/14)') END, '') "
           "AS \"MotivoDesab_Desclass\", ";
}

std::string ResultadoInabilitado() {
    // These are the first WHENs of a CASE that the caller opens and closes. STATUS 'N' is tested
    // before the rest, so such a bidder gets '4' even if also marked as not qualified. Nulls count
    // in the bidder's favour, so one with no proposal row, where STATUSFOR is null, is not given
    // '3' on that account.
    return "WHEN COALESCE(F.STATUS, 'A') = 'N' THEN '4' "
           "WHEN COALESCE(F.STATUS, 'A') = 'I' OR COALESCE(F.HABILITADO, 'S') <> 'S' OR COALESCE(F.INABILITADO, 'N') <> 'N' "
           "OR COALESCE(P.STATUSFOR, 'H') <> 'H' THEN '3' ";
}

}  // namespace

// Gives one row for each final classification of the bidder. Disqualification is tested first;
// after it, STATUS 'C' with SUBEM 1 gives '2', a SUBEM of 3 gives '6', and a null or zero SUBEM or
// another STATUS gives '1'. So a disqualified bidder gets '3' or '4' whatever position the row
// holds.
TConsultaLic TMURAVE_LicSQL::sql_classFinalFor(const db::Value& vNUMLIC, const db::Value& vCODIF) {
    return Com("SELECT LF.NUMLIC, LF.ULT_SESSAO, LF.CODIF, LF.ITEMP AS \"LicitanteNumLote\", LF.VAUNF AS \"ValorProposta\", "
               "LF.VATOF, LF.STATUS, LF.SUBEM, LF.PERCF, " + ColunasClassificacao() +
                   "CASE " + ResultadoInabilitado() +
                   "WHEN COALESCE(LF.STATUS, 'C') <> 'C' THEN '1' WHEN COALESCE(LF.SUBEM, 0) <= 0 THEN '1' "
                   "WHEN COALESCE(LF.SUBEM, 0) > 1 THEN '6' ELSE '2' END AS \"ResultadoHabilitacao\" "
                   "FROM CADPRO_FINAL LF "
                   "JOIN CADPRO_STATUS S ON S.NUMLIC = LF.NUMLIC AND S.DB = LF.DB AND S.SESSAO = LF.ULT_SESSAO AND S.ITEMP = LF.ITEMP "
                   "JOIN PROLICS F ON F.NUMLIC = LF.NUMLIC AND F.DB = LF.DB AND F.SESSAO = LF.ULT_SESSAO AND F.CODIF = LF.CODIF "
                   "LEFT JOIN CADPRO_PROPOSTA P ON P.NUMLIC = LF.NUMLIC AND P.DB = LF.DB AND P.SESSAO = LF.ULT_SESSAO "
                   "AND P.ITEMP = LF.ITEMP AND P.CODIF = LF.CODIF "
                   "WHERE LF.NUMLIC = :NUMLIC AND LF.CODIF = :CODIF ORDER BY LF.NUMLIC, LF.ULT_SESSAO, LF.CODIF, LF.ITEMP",
               {{"NUMLIC", vNUMLIC}, {"CODIF", vCODIF}});
}

// Works from the proposals instead of the final classification, so no winner is told apart: the
// result is '3', '4' or otherwise '1'. The value is the bidder's valid offer of the highest round,
// or the proposal's VAUN1 when there is none. With valid offers in rounds 1 and 2 and LVALIDO 'N'
// in round 3, the value of round 2 is used.
TConsultaLic TMURAVE_LicSQL::sql_classPropostaFor(const db::Value& vNUMLIC, const db::Value& vCODIF) {
    return Com("SELECT S.NUMLIC, S.SESSAO, F.CODIF, S.ITEMP AS \"LicitanteNumLote\", "
               "COALESCE((SELECT FIRST 1 LC.VAUNL FROM CADPRO_LANCE LC WHERE LC.NUMLIC = S.NUMLIC AND LC.DB = S.DB "
               "AND LC.SESSAO = S.SESSAO AND LC.ITEMP = S.ITEMP AND LC.CODIF = F.CODIF "
               "AND COALESCE(LC.STATUS, 'C') IN ('L', 'N', 'F', 'E') AND COALESCE(LC.LVALIDO, 'S') = 'S' ORDER BY LC.RODADA DESC), "
               "P.VAUN1) AS \"ValorProposta\", " + ColunasClassificacao() +
                   "CASE " + ResultadoInabilitado() + "ELSE '1' END AS \"ResultadoHabilitacao\" "
                   "FROM CADPRO_STATUS S JOIN PROLICS F ON F.NUMLIC = S.NUMLIC AND F.DB = S.DB AND F.SESSAO = S.SESSAO "
                   "LEFT JOIN CADPRO_PROPOSTA P ON P.NUMLIC = S.NUMLIC AND P.DB = S.DB AND P.SESSAO = S.SESSAO "
                   "AND P.ITEMP = S.ITEMP AND P.CODIF = F.CODIF "
                   "WHERE S.NUMLIC = :NUMLIC AND F.CODIF = :CODIF ORDER BY S.NUMLIC, S.SESSAO, F.CODIF, S.ITEMP",
               {{"NUMLIC", vNUMLIC}, {"CODIF", vCODIF}});
}

// Makes the lot-kind expression available outside this unit, so that other statements decide the
// kind by the same rule. `alias` must name a CADLIC row in the enclosing select.
std::string SqlTipoLicitacao(const std::string& alias) { return TipoLic(alias); }

}  // namespace qvor::bids
