/*
 * Generates the CadastroPlanejamento XML document from the planning and budget tables.
 * GerarArquivo stores the year, generation type and period, then has Gera run the steps in order:
 * legislation, programs, actions and, except in the initial generation, indicators. Each step
 * composes its SQL for the type, lets Parametros bind the names that occur in it, and writes
 * through FCadastro. Missing data is reported with Erro and the document goes on, while an action
 * code that is not a whole number throws. Programs must run before indicators, because the
 * four-month generation leaves in FFDProgramaTemp the programs that the indicator step skips.
 */
#include "planning/GeradorCadastro.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::planning {

namespace {

constexpr const char* kComoResolverLei = "Como Resolver: Módulo PPA > Menu Cadastros Auxiliares > 01 - Lei";

// ---- UTF-8 ----

std::vector<char32_t> Decodifica(std::string_view s) {
    // Turns UTF-8 into one element per character, so that limits and minimum lengths can count
    // characters instead of bytes. It never fails: a byte that starts no sequence is kept as a
    // character of its own.
    std::vector<char32_t> r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the leading bits of the first byte, and 0 marks a byte
        // that cannot start one, such as a lone continuation byte. For 0xC3 0xA9, n is 2 and the
        // value is (0x03 << 6) | 0x29 = 0xE9, the letter é.
        int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text also lands here, which keeps s[i + k] below
        // within bounds.
        if (n == 0 || i + n > s.size()) {  // a stray byte stands for itself (Latin-1)
            r.push_back(c);
            ++i;
            continue;
        }
        char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        r.push_back(v);
        i += n;
    }
    return r;
}

// The inverse of Decodifica for one character: 0xE9 becomes 0xC3 0xA9. Its only caller passes
// results of Substitui, which never exceed 0xFF, so in practice one or two bytes are appended.
void Codifica(char32_t v, std::string& out) {
    if (v < 0x80) {
        out += static_cast<char>(v);
    } else if (v < 0x800) {
        out += static_cast<char>(0xC0 | (v >> 6));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        out += static_cast<char>(0xE0 | (v >> 12));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (v >> 18));
        out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    }
}

// Maps one character to exactly one character, so a text cut to a limit keeps its length here.
// Results fit Latin-1: é and ç pass unchanged, vowels with a diaeresis lose it, and symbols in the
// first group become blanks.
char32_t Substitui(char32_t c) {
    switch (c) {
        case U'*': case U'?': case U'!': case U'@': case U'#': case 0xB4: case U'`': case 0xA8: case U'^':
        case U'~': case U'"': case U'>': case U'<': case 0xA7: case 0xA2: case 0xAC: case 0xA3: case 0xB3:
        case 0xB2: case 0xB9: case 0x0C: case 0xA0:
            return U' ';
        // Characters above 0xFF that deserve a replacement must be named in the switch, since the
        // test after it turns the rest into blanks. That is how an en dash (0x2013) ends up as a
        // hyphen.
        case 0x2021: return U'c';
        case U'&': return U'E';
        case 0x2013: return U'-';
        case 0xE4: return U'a';
        case 0xEB: return U'e';
        case 0xEF: return U'i';
        case 0xF6: return U'o';
        case 0xFC: return U'u';
        case 0xC4: return U'A';
        case 0xCB: return U'E';
        case 0xCF: return U'I';
        case 0xD6: return U'O';
        default: break;
    }
    // Tab, line feed and carriage return survive inside a text; at its ends the callers trim them
    // along with the blanks.
    if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) return U' ';
    if (c > 0xFF) return U' ';
    return c;
}

// Cuts first, then substitutes, then trims, so the result can be shorter than the limit although
// more text followed: "abcd efg" with limit 5 is cut to "abcd " and returns "abcd". A limit beyond
// the text's length takes the whole text.
std::string Limpa(const std::vector<char32_t>& cs, std::size_t limite) {
    std::size_t fim = std::min(limite, cs.size());
    std::vector<char32_t> r;
    r.reserve(fim);
    for (std::size_t i = 0; i < fim; ++i) r.push_back(Substitui(cs[i]));
    std::size_t a = 0, b = r.size();
    while (a < b && r[a] <= 0x20) ++a;
    while (b > a && r[b - 1] <= 0x20) --b;
    std::string out;
    for (std::size_t i = a; i < b; ++i) Codifica(r[i], out);
    return out;
}

// Trims blanks and control characters bytewise. This cannot split a UTF-8 character, because every
// byte of a multibyte sequence is 0x80 or higher.
std::string Apara(std::string s) {
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 0x20) ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 0x20) --b;
    return s.substr(a, b - a);
}

// A code as the database compares it: text columns are equal when they differ only in trailing blanks.
std::string ChaveCodigo(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // Leading blanks stay significant: " 01" and "01" are different keys, unlike after Apara. Use
    // this form on both sides of every set or map lookup by program code.
    return s;
}

// The cast to unsigned char is required, since toupper is undefined for negative values other than
// EOF. It works byte by byte, which is enough for the ASCII word it is compared with.
std::string Maiusculas(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// NULL and an empty text both come back empty, so callers can test for a missing value with a
// single check.
std::string Texto(db::Query& q, std::string_view campo) {
    auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

// A whole number read from text: strictly digits with an optional sign, otherwise `padrao`.
bool LeInteiro(const std::string& texto, int& valor) {
    // On failure valor is left as it was and false is returned. "+12" and " 12 " give 12, "12a" is
    // refused, and "3000000000" passes the digit test but fails in stoi. The digit test is needed
    // because stoi alone would read "12a" as 12.
    const std::string t = Apara(texto);
    if (t.empty()) return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    try {
        valor = std::stoi(t);
    } catch (const std::out_of_range&) {
        return false;
    }
    return true;
}

// Fires the step's OnFimEtapa when an exception leaves it, then lets the exception go on.
template <class F>
void Etapa(const TGeradorPlanejamentoBase& g, void (TGeradorPlanejamentoBase::*fim)() const, F&& corpo) {
    // Only the exceptional exit is handled here. On the normal path the body has to close the step
    // itself, either with FimEtapa or by ending in PercorreEtapa.
    try {
        corpo();
    } catch (...) {
        (g.*fim)();
        throw;
    }
}

// The columns of a program's indicator row.
struct TIndicadorLinha {
    // The number stays text, so each writer decides what an invalid one means: NumeroOuZero turns
    // it into 0, while the indicator step throws.
    std::string programa, numero, nome, unidade;
};
// The columns of a program's goal row.
struct TOdsLinha {
    std::string objetivo, meta;
};
// One candidate action row.
struct TAcaoLinha {
    // Rows are built by position in a braced list, so the order of these members must follow the
    // order in which EtapaAcoes reads the columns. duplicado comes last and keeps its default
    // until all rows have been read.
    std::string projativ, tipo, nome, indicador, unidade;
    bool duplicado = false;
};

// Expects the listing under the alias A. The outer parentheses let it follow an AND directly.
constexpr const char* kAnosNaoZero =
    "(COALESCE(A.ANO1_FINAL, 0) <> 0 OR COALESCE(A.ANO2_FINAL, 0) <> 0 OR COALESCE(A.ANO3_FINAL, 0) <> 0 OR "
    "COALESCE(A.ANO4_FINAL, 0) <> 0)";
// Has no outer parentheses, unlike kAnosNaoZero, so whoever uses it must wrap it: AND binds
// tighter than OR, and a bare use would let rows past the partition condition.
constexpr const char* kMetasNaoZero =
    "COALESCE(A.META1_FINAL, 0) <> 0 OR COALESCE(A.META2_FINAL, 0) <> 0 OR COALESCE(A.META3_FINAL, 0) <> 0 OR "
    "COALESCE(A.META4_FINAL, 0) <> 0";

}  // namespace

// Wraps the root node in its typed view after checking the element name, so a node of another
// document is refused with std::invalid_argument instead of being written to.
cadastro_xml::TXMLCadastroPlanejamento GetCadastroPlanejamento(qvor::xml::TXMLNode raiz) {
    if (raiz.LocalName() != "CadastroPlanejamento")
        throw std::invalid_argument("O documento não é um cadastro do planejamento");
    return cadastro_xml::TXMLCadastroPlanejamento(raiz);
}

// Numbers the four-year cycles from 2006: 2006 to 2009 give 1, 2025 gives 19 / 4 + 1 = 5, and 2033
// gives 7. The lower bound matters because integer division truncates toward zero, which would put
// 2005 in cycle 1.
std::string CicloCadastroPlanejamento(int ano) {
    if (ano < 2006 || ano > 2033) return "-1";
    return std::to_string((ano - 2006) / 4 + 1);
}

namespace {
// Decides whether the cheaper bytewise path is valid, which avoids building a vector of 32-bit
// characters for plain texts.
bool SoAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Limpa for a text of ASCII only, where every byte is one character (and stays one).
std::string LimpaAscii(std::string_view s, std::size_t limite) {
    // Keeps the order used by Limpa (cut, substitute, trim), so both paths agree. The cast back to
    // char loses nothing, as Substitui maps ASCII to ASCII.
    std::string r(s.substr(0, std::min(limite, s.size())));
    for (char& c : r) c = static_cast<char>(Substitui(static_cast<unsigned char>(c)));
    return Apara(std::move(r));
}
}  // namespace

// Cleans without a limit: the length passed on is the whole text's, in bytes for ASCII and in
// characters otherwise.
std::string LimpaTextoCadastro(std::string_view texto) {
    if (SoAscii(texto)) return LimpaAscii(texto, texto.size());
    const auto cs = Decodifica(texto);
    return Limpa(cs, cs.size());
}

// The limit counts characters, not bytes: "ação" with limit 3 gives "açã", which takes five bytes.
// Cleaning an already cleaned text with the same limit changes nothing, so applying it twice is
// harmless.
std::string TextoLimitadoCadastro(std::string_view texto, std::size_t limite) {
    if (SoAscii(texto)) return LimpaAscii(texto, limite);
    return Limpa(Decodifica(texto), limite);
}

namespace {
// An indicator item of the register: the number given, the row's name and unit cut to 100 characters.
template <class Item>
void EscreveIndicador(Item i, int numero, const TIndicadorLinha& l) {
    // A template because it serves the indicators listed under a program as well as those under
    // CadastroIndicadores. The number is passed in already parsed, as the callers treat invalid
    // ones differently.
    i.SetCodigoIndicador(numero);
    i.SetNomeIndicador(TextoLimitadoCadastro(l.nome, 100));
    i.SetUnidadeMedida(TextoLimitadoCadastro(l.unidade, 100));
}
// An indicator row's number; 0 when it is not a whole number.
int NumeroOuZero(const std::string& texto) {
    int numero = 0;
    if (!LeInteiro(texto, numero)) numero = 0;
    return numero;
}
}  // namespace

// Both ends belong to the period, as the BETWEEN :S AND :E conditions expect.
// PeriodoCadastro(2024, 2) gives 1 May to 31 August 2024, and any number other than 1, 2 or 3
// gives the whole year.
TPeriodoCadastro PeriodoCadastro(int ano, int quadrimestre) {
    switch (quadrimestre) {
        case 1: return {db::EncodeDate(ano, 1, 1), db::EncodeDate(ano, 4, 30)};
        case 2: return {db::EncodeDate(ano, 5, 1), db::EncodeDate(ano, 8, 31)};
        case 3: return {db::EncodeDate(ano, 9, 1), db::EncodeDate(ano, 12, 31)};
        default: return {db::EncodeDate(ano, 1, 1), db::EncodeDate(ano, 12, 31)};
    }
}

// Returns the query for one generation type, always with the same five columns sorted by action
// code and type first. EtapaAcoes depends on that order to find duplicates among neighbouring
// rows. condDB receives a table alias and must return a complete condition, since it is placed
// between WHERE and AND.
std::string SqlAcoesCadastro(TTipoGeracaoCadastro tipo, const std::function<std::string(std::string_view)>& condDB) {
    // The budget rows' actions (one row per action key, partition and code), their type and name, and the
    // indicator and unit of the first plan action (lowest key) that points at the action in the same
    // partition: the one with an indicator (the court's, or the own one when that is missing), and the one
    // whose indicator also has a unit. The plan actions join the budget rows in one numbered pass (each
    // partition's lowest keys), whose texts are then read by key.
    auto orcamento = [&](const char* tabela, const char* filtro) {
        // ORIGEM tells budget rows (0) from plan actions (1). The windows need both, so plan rows
        // are dropped only outside, by W.ORIGEM = 0. MIN ignores NULL: if plan actions 40
        // (indicator without unit) and 52 (with unit) point at one action, the indicator text
        // comes from 40 and the unit from 52. filtro is appended to an existing condition, so it
        // is empty or starts with AND.
        return std::string("SELECT W.PROJATIV, T.TIPO AS TIPO_PROJATIV, T.NOME AS NOMEPROJATIV, CI.DESCRICAO AS INDICADOR, "
               "UM.DESCRICAO AS UNIDADEMEDIDA, W.DB, T.REENVIO FROM (SELECT V.ORIGEM, V.CHAVE, V.DB, V.PROJATIV, "
               "MIN(V.ACAOINDICADOR) OVER (PARTITION BY V.CHAVE, V.DB) AS ACAOINDICADOR, "
               "MIN(V.ACAOUNIDADE) OVER (PARTITION BY V.CHAVE, V.DB) AS ACAOUNIDADE FROM ("
               "SELECT DISTINCT 0 AS ORIGEM, AC.FK_TABPROJATIV AS CHAVE, O.DB, O.PROJATIV, "
               "CAST(NULL AS BIGINT) AS ACAOINDICADOR, CAST(NULL AS BIGINT) AS ACAOUNIDADE FROM ") + tabela +
               " O JOIN TABACAO AC ON AC.PK_TABACAO = O.FK_TABACAO WHERE " + condDB("O") + filtro +
               " UNION ALL SELECT 1, PA.FK_TABPROJATIV, PA.DB, NULL, PA.PK_PLA_PPAACOES, "
               "IIF(UA.PK_PPA_CADUNIMEDIDA IS NULL, NULL, PA.PK_PLA_PPAACOES) FROM PLA_PPAACOES PA "
               "JOIN PLA_PPACADINDICADOR CA ON CA.PK_PLA_PPACADINDICADOR = "
               "COALESCE(PA.FK_PLA_PPACADINDICADOR_TCE, PA.FK_PLA_PPACADINDICADOR) "
               "LEFT JOIN PPA_CADUNIMEDIDA UA ON UA.PK_PPA_CADUNIMEDIDA = CA.FK_PPA_CADUNIMEDIDA "
               "WHERE PA.FK_TABPROJATIV IS NOT NULL AND PA.DB IS NOT NULL AND " + condDB("PA") + ") V) W "
               "JOIN TABPROJATIV T ON T.PK_TABPROJATIV = W.CHAVE "
               "LEFT JOIN PLA_PPAACOES PI ON PI.PK_PLA_PPAACOES = W.ACAOINDICADOR "
               "LEFT JOIN PLA_PPACADINDICADOR CI ON CI.PK_PLA_PPACADINDICADOR = "
               "COALESCE(PI.FK_PLA_PPACADINDICADOR_TCE, PI.FK_PLA_PPACADINDICADOR) "
               "LEFT JOIN PLA_PPAACOES PU ON PU.PK_PLA_PPAACOES = W.ACAOUNIDADE "
               "LEFT JOIN PLA_PPACADINDICADOR CU ON CU.PK_PLA_PPACADINDICADOR = "
               "COALESCE(PU.FK_PLA_PPACADINDICADOR_TCE, PU.FK_PLA_PPACADINDICADOR) "
               "LEFT JOIN PPA_CADUNIMEDIDA UM ON UM.PK_PPA_CADUNIMEDIDA = CU.FK_PPA_CADUNIMEDIDA WHERE W.ORIGEM = 0";
    };
    // Keeps budget rows without an allocation whose first movement falls in the period. With a
    // period of May to August, a row first moved in June qualifies; one that also moved in March
    // does not, because of the NOT EXISTS on dates before :S.
    const char* primeiroMovimento =
        " AND O.EXTRA = 'N' AND COALESCE(O.DOTAC, 0) = 0"
        " AND EXISTS (SELECT 1 FROM DESALD M WHERE M.FICHA = O.FICHA AND M.DB = O.DB AND M.DTLAN BETWEEN :S AND :E)"
        " AND NOT EXISTS (SELECT 1 FROM DESALD M WHERE M.FICHA = O.FICHA AND M.DB = O.DB AND M.DTLAN < :S)";
    // Ends at FROM on purpose: each type appends its own listing call, which must use the alias A
    // and join TABPROJATIV as T.
    const std::string plano =
        "SELECT A.PROJATIV, A.TIPO_PROJATIV, A.NOMEPROJATIV, A.PRODUTO_NOME AS INDICADOR, "
        "A.UNIMEDIDA_NOME AS UNIDADEMEDIDA, A.DB, T.REENVIO FROM ";
    // Leaves out the partition and the resend flag, so an action found in two partitions with
    // identical texts comes out once. Differing texts still give separate rows.
    const std::string externo = "SELECT DISTINCT C.PROJATIV, C.TIPO_PROJATIV, C.NOMEPROJATIV, C.INDICADOR, "
                                "C.UNIDADEMEDIDA FROM (";
    // The left join keeps plan actions that have no TABPROJATIV row. UNION ALL is enough between
    // the two sources, because the outer DISTINCT removes repetitions.
    if (tipo == TTipoGeracaoCadastro::tgInicial)
        return externo + plano + "PLA_PPA_LISTA_ACOES('I', '') A LEFT JOIN TABPROJATIV T ON T.PK_TABPROJATIV = "
               "A.FK_TABPROJATIV WHERE " + condDB("A") + " UNION ALL " + orcamento("DESORC", "") +
               ") C ORDER BY 1, 2, 3, 4, 5";
    // FORA is 0 for candidates and 1 for rows of the comparison listing, so MAX(FORA) per action
    // and partition is 1 as soon as the listing holds the action. The NOT NULL tests on the
    // listing matter: a window groups NULLs together, so a listing row without a code would
    // otherwise exclude candidates without one. Actions already in DESORC for the same partition
    // are removed as well.
    if (tipo == TTipoGeracaoCadastro::tgQuadrimestral)
        // what the comparison's listing holds (action and partition) is left out: the candidates and that
        // listing's actions go through one numbered pass, and a candidate goes out when its group has one
        return "SELECT DISTINCT K.PROJATIV, K.TIPO_PROJATIV, K.NOMEPROJATIV, K.INDICADOR, K.UNIDADEMEDIDA FROM ("
               "SELECT X.PROJATIV, X.TIPO_PROJATIV, X.NOMEPROJATIV, X.INDICADOR, X.UNIDADEMEDIDA, X.DB, X.FORA, "
               "MAX(X.FORA) OVER (PARTITION BY X.PROJATIV, X.DB) AS EXCLUIDA FROM ("
               "SELECT DISTINCT C.PROJATIV, C.TIPO_PROJATIV, C.NOMEPROJATIV, C.INDICADOR, C.UNIDADEMEDIDA, C.DB, "
               "0 AS FORA FROM (" + plano + "PLA_PPA_LISTA_ACOES('A', :DATAE) A LEFT JOIN TABPROJATIV T ON "
               "T.PK_TABPROJATIV = A.FK_TABPROJATIV WHERE " + condDB("A") + " UNION ALL " +
               orcamento("DESDIS", primeiroMovimento) + ") C UNION ALL SELECT L.PROJATIV, NULL, NULL, NULL, NULL, "
               "L.DB, 1 FROM PLA_PPA_LISTA_ACOES(:TIPOP, :DATAP) L WHERE L.PROJATIV IS NOT NULL AND L.DB IS NOT NULL"
               ") X) K WHERE K.FORA = 0 AND K.EXCLUIDA = 0"
               " AND NOT EXISTS (SELECT 1 FROM DESORC R WHERE R.PROJATIV = K.PROJATIV AND R.DB = K.DB)"
               " ORDER BY 1, 2, 3, 4, 5";
    // Every remaining type uses the resend query. The inner join suits it, since only rows flagged
    // in TABPROJATIV are wanted, and the budget part has no movement dates to check.
    return externo + plano + "PLA_PPA_LISTA_ACOES('A', :DATAE) A JOIN TABPROJATIV T ON T.PK_TABPROJATIV = "
           "A.FK_TABPROJATIV WHERE " + condDB("A") + " UNION ALL " +
           orcamento("DESDIS", " AND O.EXTRA = 'N' AND COALESCE(O.DOTAC, 0) = 0") +
           ") C WHERE C.REENVIO = 'S' ORDER BY 1, 2, 3, 4, 5";
}

TGeradorCadastro::TGeradorCadastro(db::Connection& AConexao, int ADB, TEventosCadastro AEventos,
                                   TOpcoesGerador opcoes)
    : TGeradorPlanejamentoBase(TTipoGerador::Cadastro, AConexao, ADB, std::move(AEventos), std::move(opcoes)) {}

const TLinhasXML* TGeradorCadastro::GerarArquivo(int AnoBase, int CodEntidade, const std::string& CodMunicipio,
                                                 TTipoGeracaoCadastro Tipo, int Quadrimestre) {
    // These fields must be set before Gera runs, because the steps, Parametros and TipoComparacao
    // read them instead of taking arguments. A later call on the same object overwrites them all.
    FAnoBase = AnoBase;
    FTipoGeracao = Tipo;
    FQuadrimestre = Quadrimestre;
    const auto periodo = PeriodoCadastro(AnoBase, Quadrimestre);
    FDataIni = periodo.inicio;
    FDataFim = periodo.fim;
    return Gera(AnoBase, [&] {
        // The typed view is rebuilt on each run so that it wraps the current root; the steps below
        // write through it and need it in place.
        FCadastro.emplace(GetCadastroPlanejamento(Raiz()));
        // The callback adds the cycle, which is particular to this document, to the descriptor
        // block the base writes for the year, entity and municipality.
        Descritor(FCadastro->Descritor(), AnoBase, CodEntidade, CodMunicipio, [&](qvor::xml::TXMLNode& d) {
            cadastro_xml::TXMLDescritorPlanejamento_t_gen(d).SetCicloOrcamento(CicloCadastroPlanejamento(AnoBase));
        });
        EtapaLegislacao();
        EtapaProgramas();
        EtapaAcoes();
        // The initial generation has no separate indicator step; its indicators appear under their
        // programs, written by EtapaProgramas.
        if (FTipoGeracao != TTipoGeracaoCadastro::tgInicial) EtapaIndicadores();
    });
}

// A negative partition number means no partition filter. "1 = 1" then keeps the surrounding AND
// chains valid, and since the text has no :DB, Parametros binds none. Otherwise CondDB("A") gives
// "A.DB = :DB".
std::string TGeradorCadastro::CondDB(std::string_view alias) const {
    if (FDB < 0) return "1 = 1";
    return std::string(alias) + ".DB = :DB";
}

// Chooses what the four-month generation compares with: the initial plan in the first four months
// of the plan's first year, otherwise the updated plan as it stood the day before the period.
std::string TGeradorCadastro::TipoComparacao() const {
    return FQuadrimestre == 1 && FAnoBase == kAnoInicioPlano ? "I" : "A";
}

// One routine serves every query because names absent from the SQL are skipped. A new parameter
// name must be added here or bound by the step, as TIPOLEI and DATASM1 are; otherwise it stays
// unset without any complaint from this method.
void TGeradorCadastro::Parametros(db::Query& q) const {
    if (auto* p = q.FindParam("DB")) p->SetInteger(FDB);
    if (auto* p = q.FindParam("S")) p->SetDate(FDataIni);
    if (auto* p = q.FindParam("E")) p->SetDate(FDataFim);
    if (auto* p = q.FindParam("SM1")) p->SetDate(FDataIni - 1);
    if (auto* p = q.FindParam("DATAE")) p->SetString(db::FormatDateDotted(FDataFim));
    const std::string tipoP = TipoComparacao();
    if (auto* p = q.FindParam("TIPOP")) p->SetString(tipoP);
    // The updated listing is asked for the day before the period begins, for example 30 April when
    // FDataIni is 1 May.
    if (auto* p = q.FindParam("DATAP")) p->SetString(tipoP == "I" ? "" : db::FormatDateDotted(FDataIni - 1));
}

// ---- legislation ----

void TGeradorCadastro::EtapaLegislacao() {
    // Takes the acts from a different source for each type: one law each for PPA, LDO and LOA in
    // the initial generation, acts new in the period for the four-month one, and flagged rows for
    // a resend. In all three, escreveAto fills a TAto and EscreveLei validates and writes it.
    Etapa(*this, &TGeradorCadastro::FimEtapa, [&] {
        // A date is read only when its column is not NULL; the flags, not the date values, tell
        // EscreveLei whether there is one.
        auto leAto = [](db::Query& q, const char* pub, const char* vig, TAto& a) {
            a.temPublicacao = !q.FieldByName(pub).IsNull();
            if (a.temPublicacao) a.publicacao = q.FieldByName(pub).AsDate();
            a.temVigencia = !q.FieldByName(vig).IsNull();
            if (a.temVigencia) a.vigencia = q.FieldByName(vig).AsDate();
        };
        // an act of the current row: its number "<number>/<year>" and its dates from the columns named
        auto escreveAto = [&](db::Query& r, const char* lei, const char* ano, const char* pub, const char* vig,
                              std::string tipo, std::string especie, std::string fase, std::string descricao) {
            // A new TAto per row keeps one act's dates from leaking into the next. lei is stored
            // apart from numero because a missing law number still yields a text such as "/2024",
            // which would not look empty.
            TAto a;
            a.lei = Texto(r, lei);
            a.numero = a.lei + "/" + Texto(r, ano);
            leAto(r, pub, vig, a);
            a.tipo = std::move(tipo);
            a.especie = std::move(especie);
            a.fase = std::move(fase);
            a.descricao = std::move(descricao);
            EscreveLei(a);
        };
        if (FTipoGeracao == TTipoGeracaoCadastro::tgInicial) {
            // The total of 3 stands for the PPA and LDO laws of the loop plus the LOA read after
            // it.
            InicioEtapa("Legislação", 3);
            struct Lei {
                const char* tipoLei;
                const char* descricao;
            };
            for (const Lei l : {Lei{"PPA", "Lei do Plano Plurianual - Inicial"},
                                Lei{"LDO", "Lei de Diretrizes Orçamentárias - Inicial"}}) {
                // If several laws match, FIRST 1 with the ordering picks the one with the lowest
                // key.
                auto q = NovaConsulta(
                    "SELECT FIRST 1 A.LEI, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, A.DTPUB, A.DTVIG, A.FASE "
                    "FROM AUTORCAM A WHERE A.TIPOLEI = :TIPOLEI AND " + CondDB("A") + " ORDER BY A.PK_AUTORCAM");
                q->ParamByName("TIPOLEI").SetString(l.tipoLei);
                Parametros(*q);
                // The row callback does not run for an empty result, so this flag is what reveals
                // a missing law. Nothing is written for it then, whereas an unapproved law gets a
                // blank entry in EscreveLei.
                bool achou = false;
                Percorre(*q, [&](db::Query& r) {
                    achou = true;
                    escreveAto(r, "LEI", "ANOLEI", "DTPUB", "DTVIG", "03", l.tipoLei, Texto(r, "FASE"), l.descricao);
                });
                if (!achou) {
                    Erro(std::string("Lei da ") + l.tipoLei + " não encontrada.", kEstadoErroCritico);
                    Progresso(1, "", kEstadoErroCritico);
                }
            }
            auto q = NovaConsulta(
                "SELECT FIRST 1 P.LEI, EXTRACT(YEAR FROM P.DTLEI) AS ANOLEI, P.DTPUBLICACAO, P.DTVIGENCIA "
                "FROM PARAMORC P WHERE " + CondDB("P") + " ORDER BY P.PK_PARAMORC");
            Parametros(*q);
            bool achou = false;
            Percorre(*q, [&](db::Query& r) {
                achou = true;
                // PARAMORC is read without a phase, so the approved phase is passed as a constant
                // to get through the test in EscreveLei.
                escreveAto(r, "LEI", "ANOLEI", "DTPUBLICACAO", "DTVIGENCIA", "03", "LOA", "APROVADA",
                           "Lei Orçamentária Anual - Inicial");
            });
            if (!achou) {
                Erro("Lei da LOA não encontrada em Parâmetros Orçamentários.", kEstadoErroCritico);
                Erro(kSeparadorAchado, kEstadoErroCritico);
                Progresso(1, "", kEstadoErroCritico);
            }
        } else if (FTipoGeracao == TTipoGeracaoCadastro::tgQuadrimestral) {
            // Condition A: the law is new in the period, is not the budget law and is approved (or already
            // moved budget sheets through a decree).
            auto condicaoA = [&](const std::string& a) {
                // The alias is pasted into the text and must name the AUTORCAM row being tested.
                // Here "new" means that neither a decree nor a plan alteration of the law is dated
                // before the period.
                return "NOT EXISTS (SELECT 1 FROM CADDECRETO X WHERE X.FK_AUTORCAM = " + a + ".PK_AUTORCAM AND " +
                       CondDB("X") + " AND X.DTLAN < :S) "
                       "AND NOT EXISTS (SELECT 1 FROM PLA_PPA_LEI_ALT Y WHERE Y.FK_AUTORCAM = " + a +
                       ".PK_AUTORCAM AND " + CondDB("Y") + " AND Y.DATAVIGINI < :S) "
                       "AND NOT EXISTS (SELECT 1 FROM PARAMORC P WHERE " + CondDB("P") + " AND P.LEI = " + a +
                       ".LEI AND EXTRACT(YEAR FROM P.DTLEI) = EXTRACT(YEAR FROM " + a + ".DTLEI)) "
                       "AND (UPPER(TRIM(" + a + ".FASE)) = 'APROVADA' OR EXISTS (SELECT 1 FROM CADDECRETO Z "
                       "JOIN DESALD W ON W.FK_DECRETO = Z.PK_CADDECRETO WHERE Z.FK_AUTORCAM = " + a + ".PK_AUTORCAM))";
            };
            // COALESCE is needed: a NULL type compared with NOT IN yields unknown, which would
            // silently drop laws that have no type.
            const std::string naoPlano =
                "COALESCE(A.TIPOLEI, '') NOT IN ('PPA', 'LDO') AND COALESCE(A.LEI_ORCAMENTO, 'N') <> 'S'";
            // Combines laws behind the period's decrees (type 03), the decrees themselves (06),
            // and laws that altered the plan in the period without a decree in it (03). UNION
            // drops equal rows, so a law with three decrees in the period comes out once. The
            // casts give the branches matching column types.
            auto q = NovaConsulta(
                "SELECT X.LEI, X.ANOLEI, X.TIPO, X.DTPUBL, X.VIGINI, X.HISTORICO FROM ("
                "SELECT C.LEI, EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI, CAST('03' AS VARCHAR(2)) AS TIPO, A.DTPUB AS DTPUBL, "
                "A.DTVIG AS VIGINI, CAST(SUBSTRING(A.NOME FROM 1 FOR 1000) AS VARCHAR(1000)) AS HISTORICO "
                "FROM CADDECRETO C JOIN AUTORCAM A ON A.PK_AUTORCAM = C.FK_AUTORCAM "
                "WHERE " + CondDB("C") + " AND " + naoPlano + " AND C.DTLAN BETWEEN :S AND :E AND " + condicaoA("A") +
                " UNION "
                "SELECT C.DECRETONUM, EXTRACT(YEAR FROM C.DTLAN), CAST('06' AS VARCHAR(2)), C.DATAPUB, C.DTLAN, "
                "CAST(SUBSTRING(C.HISTORICO FROM 1 FOR 1000) AS VARCHAR(1000)) "
                "FROM CADDECRETO C WHERE " + CondDB("C") + " AND C.DTLAN BETWEEN :S AND :E"
                " UNION "
                "SELECT A.LEI, EXTRACT(YEAR FROM A.DTLEI), CAST('03' AS VARCHAR(2)), A.DTPUB, A.DTVIG, "
                "CAST(SUBSTRING(A.NOME FROM 1 FOR 1000) AS VARCHAR(1000)) "
                "FROM PLA_PPA_LEI_ALT L JOIN AUTORCAM A ON A.PK_AUTORCAM = L.FK_AUTORCAM "
                "WHERE " + CondDB("L") + " AND " + naoPlano + " AND L.DATAVIGINI BETWEEN :S AND :E AND " +
                condicaoA("A") + " AND NOT EXISTS (SELECT 1 FROM CADDECRETO C2 WHERE C2.FK_AUTORCAM = A.PK_AUTORCAM "
                "AND " + CondDB("C2") + " AND C2.DTLAN BETWEEN :S AND :E)"
                ") X ORDER BY X.TIPO, X.LEI");
            Parametros(*q);
            PercorreEtapa("Legislação", *q, [&](db::Query& r) {
                // The phase is a constant because the query has already decided admission. It
                // accepts some laws for their decrees' movements rather than their phase, and
                // decrees have no phase here; both would otherwise become blank entries.
                escreveAto(r, "LEI", "ANOLEI", "DTPUBL", "VIGINI", Texto(r, "TIPO"), "ALTERACAO", "APROVADA",
                           Texto(r, "HISTORICO"));
            });
            return;  // PercorreEtapa closed the step
        } else {
            auto q = NovaConsulta(
                "SELECT L.NUMERO, L.ANO, L.TIPO, L.DTPUBL, L.DTVIGE, L.DESCRICAO FROM LEGIS_MURAVE L "
                "WHERE L.REENVIO = 'S' AND " + CondDB("L") + " ORDER BY L.PK_LEGIS_MURAVE");
            Parametros(*q);
            PercorreEtapa("Legislação - Reenvio", *q, [&](db::Query& r) {
                // Only the first two characters of the stored type go into the document; substr
                // accepts a shorter or empty text.
                escreveAto(r, "NUMERO", "ANO", "DTPUBL", "DTVIGE", Texto(r, "TIPO").substr(0, 2), "PPA", "APROVADA",
                           Texto(r, "DESCRICAO"));
            });
            return;
        }
        // Reached only by the initial generation; the other branches return earlier because
        // PercorreEtapa has already ended their step.
        FimEtapa();
    });
}

// Has three outcomes: an unapproved act or one without a number becomes a blank entry, and any
// other is written with each missing date reported and left blank. Problems never stop the step.
void TGeradorCadastro::EscreveLei(const TAto& ato) {
    auto placeholder = [&] {
        auto l = FCadastro->LeisDecretos().Add();
        Adianta(l);
        auto leg = l.Legislacao();
        leg.SetTipo("");
        leg.SetNumero("");
        leg.SetDataPublicacao("");
        leg.SetDataVigencia("");
        l.SetDescricao("");
    };
    bool achado = false;
    auto erro = [&](const std::string& m) {
        Erro(m, kEstadoErroCritico);
        achado = true;
    };
    const std::string especie = ato.especie;
    // The phase is compared without regard to case or surrounding blanks, so " aprovada " counts
    // as approved.
    if (Maiusculas(Apara(ato.fase)) != "APROVADA") {
        erro("ERRO CRÍTICO: Lei da " + especie + " Inicial não esta aprovada!!!");
        // rfind with position 0 tests for a prefix. The instructions are added only for PPA and
        // LDO acts.
        if (especie.rfind("PPA", 0) == 0 || especie.rfind("LDO", 0) == 0) erro(kComoResolverLei);
        Progresso(1, "", kEstadoErroCritico);
        placeholder();
    } else if (Apara(ato.lei).empty()) {
        erro("ERRO CRÍTICO: Número da Lei " + especie + " não pode ser vazia!!!");
        placeholder();
    } else {
        auto l = FCadastro->LeisDecretos().Add();
        Adianta(l);
        auto leg = l.Legislacao();
        leg.SetTipo(ato.tipo);
        leg.SetNumero(ato.numero);
        const std::string ref = ato.numero + " (" + especie + ")";
        if (ato.temPublicacao) {
            leg.SetDataPublicacao(db::FormatDateISO(ato.publicacao));
        } else {
            leg.SetDataPublicacao("");
            erro("ERRO CRÍTICO: Data de Publicação da Lei " + ref + " não pode ser vazia");
            Progresso(1, "", kEstadoErroCritico);
        }
        if (ato.temVigencia) {
            leg.SetDataVigencia(db::FormatDateISO(ato.vigencia));
            int a = 0, m = 0, d = 0;
            db::DecodeDate(ato.vigencia, a, m, d);
            // A vigency before the year 2000 is reported as invalid, but the date has already been
            // written and stays in the entry.
            if (a < 2000) {
                erro("ERRO CRÍTICO: Data de Vigência inválida na lei " + ref);
                Progresso(1, "", kEstadoErroCritico);
            }
        } else {
            leg.SetDataVigencia("");
            erro("ERRO CRÍTICO: Data de Vigência da Lei " + ref + " não pode ser vazia");
            Progresso(1, "", kEstadoErroCritico);
        }
        if (Apara(ato.descricao).empty()) {
            erro("ERRO CRÍTICO: Descrição da Lei " + ref + " não pode ser vazia");
            Progresso(1, "", kEstadoErroCritico);
        }
        l.SetDescricao(ato.descricao);
    }
    // However many problems an act has, a single separator closes its group of messages.
    if (achado) Erro(kSeparadorAchado, kEstadoErroCritico);
}

// ---- programs ----

void TGeradorCadastro::EtapaProgramas() {
    // Chooses the programs by type, loads all indicators and goals into maps, then writes each
    // program with its own. Reading the maps beforehand avoids two extra queries per program.
    Etapa(*this, &TGeradorCadastro::FimEtapa, [&] {
        const bool inicial = FTipoGeracao == TTipoGeracaoCadastro::tgInicial;
        // Only the four-month generation fills and reads this set. Without the clearing, a second
        // run on the same object would make EtapaIndicadores skip programs that only the earlier
        // run had written.
        if (FTipoGeracao == TTipoGeracaoCadastro::tgQuadrimestral) FFDProgramaTemp.clear();
        // Opens the derived table X, which each branch must close before joining TABPROGRAMA as B.
        // A type other than A or P gives NULL and is reported later as not informed. The 300 and
        // 1000 cuts equal the limits applied when the texts are written.
        const std::string colunas =
            "SELECT DISTINCT X.PROGRAMA, CASE B.TIPO WHEN 'A' THEN '1' WHEN 'P' THEN '2' END AS TIPOPROGRAMA, "
            "B.CLASSIF AS CLASSIFICACAOPROGRAMA, B.NOME AS NOMEPROGRAMA, "
            "CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR 300) AS VARCHAR(300)) AS OBJETIVOPROGRAMA, "
            "CAST(SUBSTRING(B.JUSTIF FROM 1 FOR 1000) AS VARCHAR(1000)) AS JUSTIFICATIVAPROGRAMA FROM (";
        std::string sql;
        if (inicial) {
            // Programs come from plan actions with a value in at least one of the four years and
            // from the budget rows of DESORC; UNION merges those found in both.
            sql = colunas + "SELECT A.PROGRAMA, A.FK_TABPROGRAMA FROM PLA_PPA_LISTA_ACOES('I', '') A WHERE " +
                  CondDB("A") + " AND " + kAnosNaoZero +
                  " UNION SELECT D.PROGRAMA, D.FK_TABPROGRAMA FROM DESORC D WHERE " + CondDB("D") +
                  ") X LEFT JOIN TABPROGRAMA B ON B.PK_TABPROGRAMA = X.FK_TABPROGRAMA ORDER BY 1";
        } else if (FTipoGeracao == TTipoGeracaoCadastro::tgQuadrimestral) {
            // Candidates are programs with yearly values or goals at the period's end, or with
            // budget rows first moved in the period. Two exclusions leave only the new ones:
            // programs with an allocated budget row, and programs already active in the comparison
            // listing. That listing is called with the program's code to narrow it.
            sql = colunas + "SELECT A.PROGRAMA, A.FK_TABPROGRAMA FROM PLA_PPA_LISTA_ACOES('A', :DATAE) A WHERE " +
                  CondDB("A") + " AND (" + kAnosNaoZero + " OR " + kMetasNaoZero + ")" +
                  " UNION SELECT D.PROGRAMA, D.FK_TABPROGRAMA FROM DESDIS D WHERE " + CondDB("D") +
                  " AND D.EXTRA = 'N' AND COALESCE(D.DOTAC, 0) = 0"
                  " AND EXISTS (SELECT 1 FROM DESALD M WHERE M.FICHA = D.FICHA AND M.DB = D.DB AND M.DTLAN BETWEEN :S AND :E)"
                  " AND NOT EXISTS (SELECT 1 FROM DESALD M WHERE M.FICHA = D.FICHA AND M.DB = D.DB AND M.DTLAN < :S)"
                  ") X LEFT JOIN TABPROGRAMA B ON B.PK_TABPROGRAMA = X.FK_TABPROGRAMA"
                  " WHERE NOT EXISTS (SELECT 1 FROM DESDIS D2 WHERE " + CondDB("D2") +
                  " AND D2.PROGRAMA = X.PROGRAMA AND D2.EXTRA = 'N' AND COALESCE(D2.DOTAC, 0) <> 0)"
                  " AND NOT EXISTS (SELECT 1 FROM PLA_PPA_LISTA_ACOES(:TIPOP, :DATAP, X.PROGRAMA) A WHERE " +
                  CondDB("A") + " AND A.DB = B.DB AND (" + kAnosNaoZero + " OR " + kMetasNaoZero + "))"
                  " ORDER BY 1";
        } else {
            // The extra join to T exists only to filter by the resend flag; X still carries just
            // the code and the key.
            sql = colunas + "SELECT A.PROGRAMA, A.FK_TABPROGRAMA FROM PLA_PPA_LISTA_ACOES('A', :DATAE) A "
                  "JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = A.FK_TABPROGRAMA WHERE " + CondDB("A") +
                  " AND T.REENVIO = 'S') X LEFT JOIN TABPROGRAMA B ON B.PK_TABPROGRAMA = X.FK_TABPROGRAMA ORDER BY 1";
        }
        auto q = NovaConsulta(sql);
        Parametros(*q);

        // The indicators and goals of every program, read once for the step and taken per program below.
        std::map<std::string, std::vector<TIndicadorLinha>> indicadores;
        {
            auto qi = NovaConsulta(
                std::string("SELECT A.PROGRAMA, A.NUMINDMOV, A.INDICADOR_NOME, A.UNIMEDIDA_NOME FROM ") +
                (inicial ? "PLA_PPA_LISTA_METAS('I', '')" : "PLA_PPA_LISTA_METAS('A', :DATAE)") + " A WHERE " +
                CondDB("A"));
            Parametros(*qi);
            Percorre(*qi, [&](db::Query& r) {
                // The map compares codes byte for byte, unlike the database, so trailing blanks
                // are removed from the key here and again at the lookup.
                indicadores[ChaveCodigo(Texto(r, "PROGRAMA"))].push_back(
                    {Texto(r, "PROGRAMA"), Texto(r, "NUMINDMOV"), Texto(r, "INDICADOR_NOME"), Texto(r, "UNIMEDIDA_NOME")});
            });
        }
        std::map<std::string, std::vector<TOdsLinha>> objetivos;
        {
            auto qo = NovaConsulta(
                "SELECT T.PROGRAMA, O.OBJETIVOODS, M.METAODS FROM PLA_PPAPROGODS G "
                "JOIN META_ODS M ON M.PK_META_ODS = G.FK_META_ODS "
                "JOIN OBJETIVO_ODS O ON O.PK_OBJETIVO_ODS = M.FK_OBJETIVO_ODS "
                "JOIN PLA_PPAPROG P ON P.PK_PLA_PPAPROG = G.FK_PLA_PPAPROG "
                "JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA WHERE " + CondDB("G") +
                " ORDER BY G.PK_PLA_PPAPROGODS");
            Parametros(*qo);
            Percorre(*qo, [&](db::Query& r) {
                // Rows arrive ordered by key, so each program's goals keep that order in the
                // document.
                objetivos[ChaveCodigo(Texto(r, "PROGRAMA"))].push_back({Texto(r, "OBJETIVOODS"), Texto(r, "METAODS")});
            });
        }

        PercorreEtapa("Programas", *q, [&](db::Query& r) {
            const std::string codigo = Texto(r, "PROGRAMA");
            // Marks the program as written with its indicators in this document, so that
            // EtapaIndicadores does not list them a second time.
            if (FTipoGeracao == TTipoGeracaoCadastro::tgQuadrimestral) FFDProgramaTemp.insert(ChaveCodigo(codigo));
            auto p = FCadastro->Programa().Add();
            Adianta(p);
            p.SetNumeroPrograma(codigo);
            const std::string tipo = Texto(r, "TIPOPROGRAMA");
            // Here and in the checks below, the problem is reported and the field is still
            // written, so the document keeps an entry for the program.
            if (Apara(tipo).empty()) Erro("Tipo do Programa " + codigo + " não informado.", kEstadoErroCritico);
            p.SetTipoPrograma(tipo);
            const std::string classif = Texto(r, "CLASSIFICACAOPROGRAMA");
            if (Apara(classif).empty())
                Erro("Classificação do Programa " + codigo + " não informada.", kEstadoErroCritico);
            p.SetClassificacaoPrograma(classif);
            const std::string nome = TextoLimitadoCadastro(Texto(r, "NOMEPROGRAMA"), 100);
            // Tested after cleaning, so a name made only of removed symbols, such as "***", counts
            // as missing.
            if (nome.empty()) Erro("Nome do Programa " + codigo + " não informado.", kEstadoErroCritico);
            p.SetNomePrograma(nome);
            const std::string objetivo = TextoLimitadoCadastro(Texto(r, "OBJETIVOPROGRAMA"), 300);
            if (objetivo.empty()) Erro("Objetivo do Programa " + codigo + " não informado.", kEstadoErroCritico);
            p.SetObjetivoPrograma(objetivo);
            const std::string justif = TextoLimitadoCadastro(Texto(r, "JUSTIFICATIVAPROGRAMA"), 1000);
            // Decoding makes this a count of characters: "ação" has 4 and is reported, although
            // its 6 bytes would pass a test on size().
            if (Decodifica(justif).size() < 5)
                Erro("Justificativa do Programa " + codigo + " muito curta (min 5 chars).", kEstadoErroCritico);
            p.SetJustificativaPrograma(justif);

            auto ind = indicadores.find(ChaveCodigo(codigo));
            // A program without indicators still gets one item, numbered -1 and with blank texts.
            if (ind == indicadores.end() || ind->second.empty()) {
                Erro("AVISO: Programa " + codigo + " sem indicador cadastrado.", kEstadoErroCritico);
                auto i = p.Indicador().Add();
                i.SetCodigoIndicador(-1);
                i.SetNomeIndicador("");
                i.SetUnidadeMedida("");
            } else {
                // A number that is missing or invalid becomes 0 here; the step continues, whereas
                // EtapaIndicadores refuses an invalid one.
                for (const auto& l : ind->second) EscreveIndicador(p.Indicador().Add(), NumeroOuZero(l.numero), l);
            }

            auto ods = objetivos.find(ChaveCodigo(codigo));
            // A program gets either the element saying it has no ODS or its list of goals, never
            // both. The accessor's result is discarded, so it is called for its effect alone. The
            // message is an alert, not a critical error.
            if (ods == objetivos.end() || ods->second.empty()) {
                (void)p.NaoAtreladoODS();
                Erro("Alerta Indicativo: Programa " + codigo + " não possui ODS informada", kEstadoAlerta);
                Erro(kSeparadorAchado, kEstadoAlerta);
            } else {
                for (const auto& o : ods->second) {
                    // One ODS item is added per goal row, so an objective with two goals appears
                    // twice, each time with one goal.
                    auto item = p.Ods().Add();
                    item.SetCodigoODS(o.objetivo);
                    item.Metas().CodigoMeta().Add(o.meta);
                }
            }
        });
    });
}

// ---- actions ----

void TGeradorCadastro::EtapaAcoes() {
    // Reads every candidate before writing any, because both the step's total and the duplicate
    // marks depend on the complete list.
    Etapa(*this, &TGeradorCadastro::FimEtapa, [&] {
        const std::string sql = SqlAcoesCadastro(FTipoGeracao, [this](std::string_view a) { return CondDB(a); });
        auto q = NovaConsulta(sql);
        Parametros(*q);
        std::vector<TAcaoLinha> linhas;
        Percorre(*q, [&](db::Query& r) {
            linhas.push_back({Texto(r, "PROJATIV"), Texto(r, "TIPO_PROJATIV"), Texto(r, "NOMEPROJATIV"),
                              Texto(r, "INDICADOR"), Texto(r, "UNIDADEMEDIDA")});
        });
        // More than one distinct candidate of one action and type: each is written, the action reported once.
        for (std::size_t i = 0; i < linhas.size();) {
            std::size_t j = i;
            while (j < linhas.size() && linhas[j].projativ == linhas[i].projativ && linhas[j].tipo == linhas[i].tipo) ++j;
            // Finds runs of equal code and type, which the query's ordering places side by side.
            // If rows 0 and 1 share both and row 2 differs, j stops at 2, the first two are
            // marked, and the scan resumes at row 2.
            for (std::size_t k = i; k < j; ++k) linhas[k].duplicado = j - i > 1;
            i = j;
        }
        InicioEtapa("Ações", static_cast<int>(linhas.size()));
        std::set<std::string> duplicados;
        int k = 0;
        for (const auto& l : linhas) {
            auto a = FCadastro->Acao().Add();
            Adianta(a);
            auto gov = a.AcaoGoverno();
            int numero = 0;
            // The action number must be a whole number in the document, so an invalid code aborts
            // the step; Etapa then fires the end of step and the exception goes on.
            if (!LeInteiro(l.projativ, numero))
                throw shell::ErroInteiroInvalido(l.projativ);
            gov.SetNumeroAcao(numero);
            gov.SetTipoAcao(l.tipo);
            a.SetNomeAcao(TextoLimitadoCadastro(l.nome, 100));
            const std::string indicador = TextoLimitadoCadastro(l.indicador, 100);
            const std::string unidade = TextoLimitadoCadastro(l.unidade, 100);
            a.SetMetaAcao(indicador);
            a.SetUnidadeMedidaAcao(unidade);
            if (indicador.empty())
                Erro("Nome do Indicador da Ação " + l.projativ + " vazio.", kEstadoErroCritico);
            else if (Decodifica(indicador).size() < 5)
                Erro("Descrição do Indicador da Ação " + l.projativ + " muito curto.", kEstadoErroCritico);
            if (unidade.empty()) Erro("Unidade Medida da Ação " + l.projativ + " vazia.", kEstadoErroCritico);
            // insert(...).second is true only the first time a code is seen, so the message
            // appears once even when the code is duplicated under two types. Resends are exempt
            // from this check.
            if (FTipoGeracao != TTipoGeracaoCadastro::tgReenvio && l.duplicado && duplicados.insert(l.projativ).second)
                Erro("Cadastro da Ação " + l.projativ + " esta duplicado. \rVerifique se há indicador(produto) ou "
                     "unidade de medida diferentes para a mesma ação no PPA.",
                     kEstadoErroCritico);
            Progresso(++k, "", kEstadoGerado);
        }
        FimEtapa();
    });
}

// ---- indicators by program ----

void TGeradorCadastro::EtapaIndicadores() {
    // Lists indicators outside the program section. The four-month branch finds indicators new to
    // programs that were not written earlier in this run; the other branch serves resends, as
    // GerarArquivo does not call this step for the initial generation.
    Etapa(*this, &TGeradorCadastro::FimEtapa, [&] {
        if (FTipoGeracao == TTipoGeracaoCadastro::tgQuadrimestral) {
            std::set<std::string> programas;
            {
                // Collects programs with yearly values at the period's end or with budget rows
                // that have no allocation. Those in FFDProgramaTemp are left out, because their
                // section already carries their indicators.
                auto q = NovaConsulta(
                    "SELECT DISTINCT B.PROGRAMA FROM PLA_PPA_LISTA_ACOES('A', :DATAE) A JOIN TABPROGRAMA B "
                    "ON B.PK_TABPROGRAMA = A.FK_TABPROGRAMA WHERE " + CondDB("A") + " AND " + kAnosNaoZero +
                    " AND B.PROGRAMA IS NOT NULL UNION SELECT B.PROGRAMA FROM DESDIS D JOIN TABPROGRAMA B "
                    "ON B.PK_TABPROGRAMA = D.FK_TABPROGRAMA WHERE " + CondDB("D") +
                    " AND D.EXTRA = 'N' AND COALESCE(D.DOTAC, 0) = 0 AND B.PROGRAMA IS NOT NULL");
                Parametros(*q);
                Percorre(*q, [&](db::Query& r) {
                    const std::string p = Texto(r, "PROGRAMA");
                    if (!FFDProgramaTemp.count(ChaveCodigo(p))) programas.insert(ChaveCodigo(p));
                });
            }
            std::set<std::string> conhecidos;
            {
                // Gathers the indicator numbers that existed before the period: from the initial
                // listing in the first four months, otherwise from the updated listing of the day
                // before.
                auto q = NovaConsulta(std::string("SELECT A.NUMINDMOV FROM ") +
                                      (FQuadrimestre == 1 ? "PLA_PPA_LISTA_METAS('I', '')"
                                                          : "PLA_PPA_LISTA_METAS('A', :DATASM1)") +
                                      " A WHERE " + CondDB("A"));
                Parametros(*q);
                // Parametros does not know this name, so it is bound here. In the first four
                // months the SQL lacks it and FindParam returns null.
                if (auto* p = q->FindParam("DATASM1")) p->SetString(db::FormatDateDotted(FDataIni - 1));
                Percorre(*q, [&](db::Query& r) { conhecidos.insert(Apara(Texto(r, "NUMINDMOV"))); });
            }
            // The new indicators, in program order.
            std::map<std::string, std::vector<TIndicadorLinha>> novos;
            {
                auto q = NovaConsulta(
                    "SELECT A.PROGRAMA, A.NUMINDMOV, A.INDICADOR_NOME, A.UNIMEDIDA_NOME FROM "
                    "PLA_PPA_LISTA_METAS('A', :DATAE) A WHERE " + CondDB("A"));
                Parametros(*q);
                Percorre(*q, [&](db::Query& r) {
                    const std::string p = Texto(r, "PROGRAMA");
                    const std::string numero = Texto(r, "NUMINDMOV");
                    // An indicator counts as new when its program was selected above and its
                    // number was not known before the period. Numbers are compared as trimmed
                    // text.
                    if (!programas.count(ChaveCodigo(p)) || conhecidos.count(Apara(numero))) return;
                    // the table keeps the number as an integer: a text that is not one is refused there, while a
                    // missing number leaves the field empty (read as 0)
                    int valor = 0;
                    if (!Apara(numero).empty() && !LeInteiro(numero, valor)) throw shell::ErroInteiroInvalido(numero);
                    // the table's program field holds the code as the database compares it
                    novos[ChaveCodigo(p)].push_back({p, numero, TextoLimitadoCadastro(Texto(r, "INDICADOR_NOME"), 100),
                                        TextoLimitadoCadastro(Texto(r, "UNIMEDIDA_NOME"), 100)});
                });
            }
            int total = 0;
            // The total counts indicators, not programs, to match the progress reported once per
            // indicator below.
            for (const auto& [p, v] : novos) total += static_cast<int>(v.size());
            InicioEtapa("Cadastro Indicadores", total);
            int k = 0;
            for (const auto& [p, v] : novos) {
                auto c = FCadastro->CadastroIndicadores().Add();
                Adianta(c);
                c.SetNumeroPrograma(p);
                for (const auto& l : v) {
                    // Invalid numbers were refused while the map was filled, so a 0 from
                    // NumeroOuZero can only come from a missing number or a real zero.
                    EscreveIndicador(c.Indicador().Add(), NumeroOuZero(l.numero), l);
                    Progresso(++k, "", kEstadoGerado);
                }
            }
            FimEtapa();
        } else {
            // Shared by the two queries below, so the list of programs and the indicators grouped
            // under them are chosen by the same conditions.
            const std::string junta = " FROM PLA_PPA_LISTA_METAS('A', :DATAE) A JOIN PLA_PPAINDICADOR I "
                                      "ON I.PK_PLA_PPAINDICADOR = A.PK_PLA_PPAINDICADOR WHERE I.REENVIO = 'S' AND " +
                                      CondDB("A");
            std::map<std::string, std::vector<TIndicadorLinha>> porPrograma;
            {
                auto q = NovaConsulta("SELECT A.PROGRAMA, A.NUMINDMOV, A.INDICADOR_NOME, A.UNIMEDIDA_NOME" + junta);
                Parametros(*q);
                Percorre(*q, [&](db::Query& r) {
                    porPrograma[ChaveCodigo(Texto(r, "PROGRAMA"))].push_back({Texto(r, "PROGRAMA"), Texto(r, "NUMINDMOV"),
                                                                 Texto(r, "INDICADOR_NOME"), Texto(r, "UNIMEDIDA_NOME")});
                });
            }
            // One row per program drives the step, so progress advances by program here, not by
            // indicator as in the four-month branch.
            auto q = NovaConsulta("SELECT DISTINCT A.PROGRAMA" + junta + " ORDER BY 1");
            Parametros(*q);
            PercorreEtapa("Cadastro Indicadores", *q, [&](db::Query& r) {
                const std::string p = Texto(r, "PROGRAMA");
                auto it = porPrograma.find(ChaveCodigo(p));
                // Returning before Add avoids an entry with a program number and no indicators.
                if (it == porPrograma.end() || it->second.empty()) return;
                auto c = FCadastro->CadastroIndicadores().Add();
                Adianta(c);
                c.SetNumeroPrograma(p);
                for (const auto& l : it->second) {
                    auto i = c.Indicador().Add();
                    // a missing number reads as 0; a text that is not a whole number is refused
                    int numero = 0;
                    if (!Apara(l.numero).empty() && !LeInteiro(l.numero, numero))
                        throw shell::ErroInteiroInvalido(l.numero);
                    EscreveIndicador(i, numero, l);
                }
            });
        }
    });
}

}  // namespace qvor::planning
