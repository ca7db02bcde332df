/*
 * Builds SQL text for budget alterations and runs none of it, so the caller binds :DTFIM wherever
 * it appears. SomasAlteracoes combines a credit split with the three source expressions, and
 * DecretosAlteracao embeds the result in its per-decree subquery. The partition filter returns
 * either nothing or text starting with " AND", so each place that appends it must already have a
 * WHERE or ON condition open.
 */
#include "planning/AlteracoesOrcamento.h"

namespace qvor::planning {

// A row without appropriation whose credit is neither blank, "OR" nor "ES" matches neither
// condition, so its alterations enter none of the six sums.
const TClassificacaoCredito kCreditoPorTipo = {"(Y.DOTAC <> 0 OR Y.CREDITO = 'OR')",
                                               "(COALESCE(Y.DOTAC, 0) = 0 AND (Y.CREDITO IS NULL OR Y.CREDITO = 'ES'))"};
// The COALESCE puts a null DOTAC on the special side, so these two conditions cover each row
// exactly once.
const TClassificacaoCredito kCreditoPorDotacao = {"(Y.DOTAC <> 0)", "(COALESCE(Y.DOTAC, 0) = 0)"};

const char* const kColunasAlteracao[6] = {"SUPLANULACAO", "SUPLEXCESSO", "SUPLSUPERAVIT",
                                          "ESPANULACAO",  "ESPEXCESSO",  "ESPSUPERAVIT"};

namespace {

// For example, IE 2 with -50 counts as 50 here and as 0 in kExcesso; a negative IE 1 row gives 0.
constexpr const char* kAnulacao =
    "CASE WHEN Z.IE = 1 AND Z.VALOR > 0 THEN Z.VALOR WHEN Z.IE IN (2, 3) AND Z.VALOR < 0 THEN -Z.VALOR ELSE 0 END";
constexpr const char* kExcesso = "CASE WHEN Z.IE = 2 AND Z.VALOR > 0 THEN Z.VALOR ELSE 0 END";
constexpr const char* kSuperavit = "CASE WHEN Z.IE = 3 AND Z.VALOR > 0 THEN Z.VALOR ELSE 0 END";

}  // namespace

// The position links grupos, fontes and kColunasAlteracao, so the three must be reordered
// together. The outer COALESCE turns the null SUM of an empty set into 0.
std::string SomasAlteracoes(const TClassificacaoCredito& c) {
    const char* grupos[6] = {c.suplementar, c.suplementar, c.suplementar, c.especial, c.especial, c.especial};
    const char* fontes[6] = {kAnulacao, kExcesso, kSuperavit, kAnulacao, kExcesso, kSuperavit};
    std::string s;
    for (int i = 0; i < 6; ++i) {
        if (!s.empty()) s += ", ";
        s += std::string("CAST(COALESCE(SUM(CASE WHEN ") + grupos[i] + " THEN " + fontes[i] +
             " ELSE 0 END), 0) AS NUMERIC(14,2)) AS " + kColunasAlteracao[i];
    }
    return s;
}

// An appropriation of 1000 with a -200 entry gives VALOR 800. A row with a zero or null DOTAC
// stays only if the EXISTS finds an entry up to :DTFIM.
std::string LinhasOrcamentoEmVigor(const TFiltraParticao& filtra) {
    return "(SELECT A.PK_DESDIS, A.DB, A.PROGRAMA, A.FK_TABPROGRAMA, A.EMPRESA, A.FK_TABUNIDADE, A.FUNCAO, A.SUBFUNCAO, "
           "A.PROJATIV, COALESCE(A.DOTAC, 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
           "WHERE Z.FK_DESDIS = A.PK_DESDIS AND Z.DTLAN <= :DTFIM" + filtra("Z") + "), 0) AS VALOR "
           "FROM DESDIS A WHERE A.EXTRA = 'N'" + filtra("A") +
           " AND (A.DOTAC <> 0 OR EXISTS (SELECT 1 FROM DESALD Z WHERE Z.FK_DESDIS = A.PK_DESDIS "
           "AND Z.DTLAN <= :DTFIM" + filtra("Z") + "))) R";
}

// G picks the decrees by date, and S totals them by decree alone with no date limit. The explicit
// null test on CREDITO is needed because NULL <> 'EX' is not true in SQL.
std::string DecretosAlteracao(const TFiltraParticao& filtra, const TClassificacaoCredito& c) {
    return "SELECT '06' AS TIPO, G.FK_DECRETO, G.NUMERO, G.ANONUMERO, G.FINALIDADE, "
           "COALESCE(S.SUPLANULACAO, 0) AS SUPLANULACAO, COALESCE(S.SUPLEXCESSO, 0) AS SUPLEXCESSO, "
           "COALESCE(S.SUPLSUPERAVIT, 0) AS SUPLSUPERAVIT, COALESCE(S.ESPANULACAO, 0) AS ESPANULACAO, "
           "COALESCE(S.ESPEXCESSO, 0) AS ESPEXCESSO, COALESCE(S.ESPSUPERAVIT, 0) AS ESPSUPERAVIT FROM ("
           "SELECT A.DECRETO, B.DECRETONUM AS NUMERO, A.FK_DECRETO, EXTRACT(YEAR FROM A.DTLAN) AS ANONUMERO, "
           "B.HISTORICO AS FINALIDADE FROM DESALD A "
           "JOIN CADDECRETO B ON B.PK_CADDECRETO = A.FK_DECRETO" + filtra("B") +
           " JOIN DESDIS C ON C.PK_DESDIS = A.FK_DESDIS" + filtra("C") +
           " WHERE (C.CREDITO IS NULL OR C.CREDITO <> 'EX') AND ((A.IE = 1 AND A.VALOR > 0) OR A.IE IN (2, 3)) "
           "AND A.DTLAN <= :DTFIM" + filtra("A") +
           " GROUP BY A.DECRETO, B.DECRETONUM, A.FK_DECRETO, EXTRACT(YEAR FROM A.DTLAN), B.HISTORICO) G "
           "LEFT JOIN (SELECT Z.FK_DECRETO, " + SomasAlteracoes(c) + " FROM DESALD Z "
           "JOIN DESDIS Y ON Y.PK_DESDIS = Z.FK_DESDIS" + filtra("Y") + " WHERE 1 = 1" + filtra("Z") +
           " GROUP BY Z.FK_DECRETO) S ON S.FK_DECRETO = G.FK_DECRETO "
           "ORDER BY G.ANONUMERO, G.NUMERO, G.FK_DECRETO";
}

// Each sum has its own COALESCE, so having no alterations leaves the budgeted revenue intact
// instead of making the total null. RDB$DATABASE is Firebird's one-row table.
std::string ReceitaPrevistaSql(const TFiltraParticao& filtra) {
    return "SELECT CAST(COALESCE((SELECT SUM(R.TOTOR) FROM RECDIS R WHERE R.EXTRA = 'N'" + filtra("R") + "), 0) + "
           "COALESCE((SELECT SUM(L.VALOR) FROM RECALP L WHERE L.DTLAN <= :DTFIM" + filtra("L") + "), 0) "
           "AS NUMERIC(18,2)) AS RECEITA FROM RDB$DATABASE";
}

}  // namespace qvor::planning
