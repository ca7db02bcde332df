/*
 * Supplies the program part of the LOA documents: SQL texts, row readers and the lookups that join
 * their results in memory. The SQL builders take a callback that returns extra conditions for a
 * table alias. The Adiciona methods file query rows under a program or goal key, and
 * IndicadoresDoPrograma, AcoesDoPrograma and Meta find them again, so loading comes before lookup.
 * Both sides trim trailing blanks from the codes in the same way, and a key built otherwise could
 * miss.
 */
#include "planning/ProgramasLOA.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "platform/db/Errors.h"
#include "platform/os/ErroConversao.h"

namespace qvor::planning {

// The plan's first year gives 1 and its fourth gives 4. Years outside the plan give other numbers,
// zero and negatives included, which IndicesIndicador and MetaDoAno each handle.
int IndiceAnoPlano(int ano) { return ano - (kAnoInicioPlano - 1); }

// For type "A" the year does not matter. Otherwise the pair slides along the plan: year 1 gives
// inr and ano[0], year 3 gives ano[1] and ano[2], so one year's second value is the next year's
// first. Outside the plan both are "0".
std::pair<std::string, std::string> IndicesIndicador(const std::string& tipoPrograma, int indiceAno,
                                                     const TIndicadorLOA& i) {
    if (tipoPrograma == "A") return {i.inr, i.inf};
    switch (indiceAno) {
    case 1: return {i.inr, i.ano[0]};
    case 2: return {i.ano[0], i.ano[1]};
    case 3: return {i.ano[1], i.ano[2]};
    case 4: return {i.ano[2], i.ano[3]};
    default: return {"0", "0"};
    }
}

std::string TextoIndice(const db::Field& f) { return f.IsNull() ? std::string() : FormataDecimalXML(f.AsDecimal()); }

std::string TextoCampo(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

// Cuts bytes up to the space, tabs and control characters included. The unsigned cast keeps
// accented letters, whose bytes would be negative where char is signed and would be cut too.
std::string AparaLOA(const std::string& s) {
    std::size_t i = 0, f = s.size();
    while (i < f && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(s[f - 1]) <= ' ') --f;
    return s.substr(i, f - i);
}

// Empty text means no code and gives 0, but text of blanks alone is an error. " 007 " gives 7;
// "12A" stops before the end and is refused, as is a number too large for int. The error carries
// the untrimmed text.
int CodigoTribunalLOA(const std::string& texto) {
    if (texto.empty()) return 0;
    const std::string t = AparaLOA(texto);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
        throw os::ErroConversao(texto, "'" + texto + "' não é um valor inteiro válido");
    return v;
}

// falha chooses what a year outside the plan does: raise a missing-field error, naming META5 for
// index 5, or fall back to the first year's goal.
db::Decimal MetaDoAno(const std::array<db::Decimal, 4>& metas, int indiceAno, bool falha) {
    if (indiceAno >= 1 && indiceAno <= 4) return metas[static_cast<std::size_t>(indiceAno - 1)];
    if (falha)
        throw db::DbError(db::DbErrorKind::FieldNotFound, "Field 'META" + std::to_string(indiceAno) + "' not found");
    return metas[0];
}

std::string SqlIndicadoresLOA(const std::function<std::string(const char*)>& filtra) {
    return "SELECT M.PROGRAMA, M.NUMINDMOV AS INDICADOR, M.INDICADOR_NOME AS NOME, M.INDICER_FINAL AS INR, "
           "M.INDICEF_FINAL AS INF, M.INDICE1_FINAL AS ANO1, M.INDICE2_FINAL AS ANO2, M.INDICE3_FINAL AS ANO3, "
           "M.INDICE4_FINAL AS ANO4 FROM PLA_PPA_LISTA_METAS(:TIPO, :DATA) M WHERE 1 = 1" + filtra("M");
}

// Adds up the goals of rows that share the seven codes; COALESCE turns null goals into 0. The
// caller binds TIPO and DATA. Filter texts are appended right after a condition, so they must be
// empty or start with a space and AND.
std::string SqlMetasAcoesLOA(const std::function<std::string(const char*)>& filtra) {
    return "SELECT P.PROGRAMA, PA.PROJATIV AS ACAO, F.FUNCAO, SF.SUBFUNCAO, E.CODMURAVE AS ORGAO, O.CODMURAVE AS UO, "
           "U.CODMURAVE AS UE, SUM(COALESCE(A.META1_FINAL, 0)) AS META1, SUM(COALESCE(A.META2_FINAL, 0)) AS META2, "
           "SUM(COALESCE(A.META3_FINAL, 0)) AS META3, SUM(COALESCE(A.META4_FINAL, 0)) AS META4 "
           "FROM PLA_PPA_LISTA_ACOES(:TIPO, :DATA) A "
           "JOIN TABPROGRAMA P ON P.PK_TABPROGRAMA = A.FK_TABPROGRAMA" + filtra("P") +
           " JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA" + filtra("E") +
           " JOIN TABUNIDADE U ON U.PK_TABUNIDADE = A.FK_TABUNIDADE" + filtra("U") +
           " JOIN TABORGAO O ON O.PK_TABORGAO = U.FK_TABORGAO" + filtra("O") +
           " JOIN TABPROJATIV PA ON PA.PK_TABPROJATIV = A.FK_TABPROJATIV" + filtra("PA") +
           " JOIN TABFUNCAO F ON F.PK_TABFUNCAO = A.FK_TABFUNCAO" + filtra("F") +
           " JOIN TABSUBFUNCAO SF ON SF.PK_TABSUBFUNCAO = A.FK_TABSUBFUNCAO" + filtra("SF") +
           " WHERE 1 = 1" + filtra("A") + " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 5, 1, 2, 3, 4";
}

// The filters stand in the ON clauses: in a WHERE they would drop the lines without a match, which
// the left joins keep with null codes. The text has no leading space, so the caller supplies it.
std::string JuncaoCodigosLOA(const std::function<std::string(const char*)>& filtra, const char* linha, const char* e,
                             const char* u, const char* o) {
    const std::string L = linha, E = e, U = u, O = o;
    return "LEFT JOIN TABEMPRESA " + E + " ON " + E + ".EMPRESA = " + L + ".EMPRESA" + filtra(e) +
           " LEFT JOIN TABUNIDADE " + U + " ON " + U + ".PK_TABUNIDADE = " + L + ".FK_TABUNIDADE" + filtra(u) +
           " LEFT JOIN TABORGAO " + O + " ON " + O + ".PK_TABORGAO = " + U + ".FK_TABORGAO" + filtra(o);
}

TProgramaLOA LeProgramaLOA(db::Query& q) {
    TProgramaLOA p;
    p.codigo = TextoCampo(q.FieldByName("PROGRAMA"));
    p.tipo = TextoCampo(q.FieldByName("TIPO"));
    p.orgao = CodigoTribunalLOA(TextoCampo(q.FieldByName("ORGAO")));
    p.uo = CodigoTribunalLOA(TextoCampo(q.FieldByName("UO")));
    p.ue = CodigoTribunalLOA(TextoCampo(q.FieldByName("UE")));
    p.custo = q.FieldByName("TOTALPROG").AsDecimal();
    return p;
}

// Gives one row per program and type. DOTAC is summed over all lines, while the unit codes come
// from the line ranked first by CODLO and key: MAX over IIF sees a value only there. Lines of 100
// and 50 in two units give 150 with the first line's unit.
std::string SqlProgramasLOA(const std::function<std::string(const char*)>& filtra) {
    return "SELECT X.PROGRAMA, X.TIPO, X.TOTALPROG, E.CODMURAVE AS ORGAO, O.CODMURAVE AS UO, U.CODMURAVE AS UE "
           "FROM (SELECT MAX(IIF(W.ORDEM = 1, W.PROGRAMA, NULL)) AS PROGRAMA, MAX(IIF(W.ORDEM = 1, W.TIPO, NULL)) AS TIPO, "
           "SUM(W.DOTAC) AS TOTALPROG, MAX(IIF(W.ORDEM = 1, W.PK_DESORC, NULL)) AS PK_LINHA "
           "FROM (SELECT D.PROGRAMA, P.TIPO, D.DOTAC, D.PK_DESORC, "
           "ROW_NUMBER() OVER (PARTITION BY D.PROGRAMA, P.TIPO ORDER BY D.CODLO, D.PK_DESORC) AS ORDEM "
           "FROM DESORC D JOIN TABPROGRAMA P ON P.PK_TABPROGRAMA = D.FK_TABPROGRAMA WHERE 1 = 1" + filtra("D") +
           ") W GROUP BY W.PROGRAMA, W.TIPO) X "
           "LEFT JOIN DESORC L ON L.PK_DESORC = X.PK_LINHA "
           "LEFT JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA" + filtra("E") +
           " LEFT JOIN TABUNIDADE U ON U.PK_TABUNIDADE = L.FK_TABUNIDADE" + filtra("U") +
           " LEFT JOIN TABORGAO O ON O.PK_TABORGAO = U.FK_TABORGAO" + filtra("O") +
           " ORDER BY X.TIPO DESC NULLS LAST, 4, 5, 6, X.PROGRAMA";
}

// A key with three lines is ranked 1, 2, 3 and only rank 1 can give FORA = 1. DISTINCT then merges
// a program that fails under several keys, and IS NOT DISTINCT FROM makes two null DB values
// match.
std::string SqlProgramasForaDaLDO(const std::function<std::string(const char*)>& filtra) {
    // the first line of each program key asks the plan's listing (a CASE evaluates its branches in order)
    return "SELECT DISTINCT K.PROGRAMA FROM (SELECT W.PROGRAMA, CASE WHEN W.ORDEM <> 1 THEN 0 "
           "WHEN NOT EXISTS (SELECT 1 FROM PLA_PPA_LISTA_ACOES(:TIPO, :DATA, W.PROGRAMA) L WHERE L.LDO = 'S' "
           "AND L.FK_TABPROGRAMA = W.FK_TABPROGRAMA AND L.DB IS NOT DISTINCT FROM W.DB) THEN 1 ELSE 0 END AS FORA "
           "FROM (SELECT D.PROGRAMA, D.FK_TABPROGRAMA, D.DB, ROW_NUMBER() OVER (PARTITION BY D.PROGRAMA, "
           "D.FK_TABPROGRAMA, D.DB ORDER BY D.PK_DESORC) AS ORDEM FROM DESORC D WHERE 1 = 1" + filtra("D") + ") W) K "
           "WHERE K.FORA = 1 ORDER BY K.PROGRAMA";
}

namespace {
// The lookups return references, so a miss needs an empty list that outlives the call.
const std::vector<TIndicadorLOA> kSemIndicadores;
const std::vector<TAcaoLOA> kSemAcoes;

// A code as the database compares text: equal when they differ only in trailing blanks (case kept).
std::string ChaveCodigoLOA(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TChaveMetaLOA ChaveMetaLOA(TChaveMetaLOA chave) {
    for (auto& c : chave) c = ChaveCodigoLOA(std::move(c));
    return chave;
}
}  // namespace

const std::vector<TIndicadorLOA>& TDadosProgramasLOA::IndicadoresDoPrograma(const std::string& programa) const {
    const auto it = indicadores.find(ChaveCodigoLOA(programa));
    return it == indicadores.end() ? kSemIndicadores : it->second;
}

const std::vector<TAcaoLOA>& TDadosProgramasLOA::AcoesDoPrograma(const std::string& programa) const {
    const auto it = acoes.find(ChaveCodigoLOA(programa));
    return it == acoes.end() ? kSemAcoes : it->second;
}

// Null when the action has no goals, so the caller must test it. The key order is the one
// AdicionaMeta builds, with projativ in the place of ACAO; changing one side alone would make
// lookups miss.
const std::array<db::Decimal, 4>* TDadosProgramasLOA::Meta(const std::string& programa, const TAcaoLOA& a) const {
    const auto it =
        metas.find(ChaveMetaLOA(TChaveMetaLOA{a.orgao, a.uo, a.ue, programa, a.projativ, a.funcao, a.subfuncao}));
    return it == metas.end() ? nullptr : &it->second;
}

void TDadosProgramasLOA::AdicionaIndicador(db::Query& q) {
    TIndicadorLOA i;
    i.codigo = TextoCampo(q.FieldByName("INDICADOR"));
    i.inr = TextoIndice(q.FieldByName("INR"));
    i.inf = TextoIndice(q.FieldByName("INF"));
    for (int k = 0; k < 4; ++k) i.ano[k] = TextoIndice(q.FieldByName("ANO" + std::to_string(k + 1)));
    indicadores[ChaveCodigoLOA(TextoCampo(q.FieldByName("PROGRAMA")))].push_back(std::move(i));
}

void TDadosProgramasLOA::AdicionaAcao(db::Query& q) {
    TAcaoLOA a;
    a.orgao = TextoCampo(q.FieldByName("ORGAO"));
    a.uo = TextoCampo(q.FieldByName("UO"));
    a.ue = TextoCampo(q.FieldByName("UE"));
    a.funcao = TextoCampo(q.FieldByName("FUNCAO"));
    a.subfuncao = TextoCampo(q.FieldByName("SUBFUNCAO"));
    a.projativ = TextoCampo(q.FieldByName("PROJATIV"));
    a.dotac = q.FieldByName("DOTAC").AsDecimal();
    acoes[ChaveCodigoLOA(TextoCampo(q.FieldByName("PROGRAMA")))].push_back(std::move(a));
}

void TDadosProgramasLOA::AdicionaMeta(db::Query& q) {
    TChaveMetaLOA chave{TextoCampo(q.FieldByName("ORGAO")),    TextoCampo(q.FieldByName("UO")),
                        TextoCampo(q.FieldByName("UE")),       TextoCampo(q.FieldByName("PROGRAMA")),
                        TextoCampo(q.FieldByName("ACAO")),     TextoCampo(q.FieldByName("FUNCAO")),
                        TextoCampo(q.FieldByName("SUBFUNCAO"))};
    std::array<db::Decimal, 4> m;
    // k = 0 reads META1, so MetaDoAno finds year 1 at index 0.
    for (int k = 0; k < 4; ++k) m[k] = q.FieldByName("META" + std::to_string(k + 1)).AsDecimal();
    metas.emplace(ChaveMetaLOA(std::move(chave)), m);
}

}  // namespace qvor::planning
