/*
 * Builds the two PPA documents, initial and updated, from the plan's tables, with shared sections
 * for the law, the financial summary, the programs and the revenue. Each `GerarArquivo` runs its
 * sections in that order inside the callback given to `Gera`, writing through its own XML binding,
 * which is why the shared sections are templates on the content type. The generators differ in the
 * state that the shared queries bind: `FTipoLista` is set by each constructor, and `FDataLista` by
 * the updated plan before its first section. Missing codes, indicators or actions are recorded
 * through `Erro` and the writing goes on, while a code that is not an integer throws.
 */
#include "planning/GeradorPPA.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "planning/LeisPlanejamento.h"
#include "planning/xml/MURAVE_PPA_ATUALIZADO_2011_A.h"
#include "planning/xml/MURAVE_PPA_INICIAL_2014_A.h"
#include "platform/db/Query.h"
#include "platform/os/FormatoNumero.h"
#include "shell/RotinasGerais.h"

namespace qvor::planning {

namespace PI = xml::MURAVE_PPA_INICIAL_2014_A;
namespace PA = xml::MURAVE_PPA_ATUALIZADO_2011_A;

namespace {

// A null amount counts as zero, so sums and comparisons need no null test of their own. Use
// `DecimalOuVazio` where "not informed" has to stay distinct from zero.
db::Decimal Valor(db::Query& q, const char* campo) {
    auto& f = q.FieldByName(campo);
    return f.IsNull() ? db::Decimal() : f.AsDecimal();
}

std::string Texto(db::Query& q, const char* campo) {
    auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

// An amount as the captions and findings show it (never in a document).
std::string Exibe(const db::Decimal& v) {
    return os::FormatoNumero::Exibicao().FormatarDecimal(v.Rescaled(2).ToString(), "#,##0.00");
}

// Cuts every byte up to the space, control characters included, from both ends. The cast to
// unsigned char matters: with a signed char an accented letter would be negative and would be cut
// off as if it were a blank.
std::string Aparado(const std::string& s) {
    size_t i = 0, f = s.size();
    while (i < f && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(s[f - 1]) <= ' ') --f;
    return s.substr(i, f - i);
}

// Replaces only the first `%s`, and a text without one comes back unchanged. The inserted code is
// not searched again, so a code that itself contains `%s` does no harm.
std::string Substitui(const char* molde, const std::string& codigo) {
    std::string m = molde;
    const auto p = m.find("%s");
    if (p != std::string::npos) m.replace(p, 2, codigo);
    return m;
}

// The revenue codes read: revenue origins (second digit not 0, "00" after it, not a deduction) and the
// deductions of the nine groups.
constexpr const char* kOrigemReceita =
    "(SUBSTRING(B.CODRE FROM 2 FOR 1) <> '0' AND SUBSTRING(B.CODRE FROM 3 FOR 2) = '00' "
    "AND B.CODRE NOT STARTING WITH '9')";
// The filters expect RECTAB under the alias B, and the sums below expect their table under A or X,
// so a query that uses these pieces must keep those aliases. By the filter above, a code starting
// '1100' is read, '1112' is not (its third and fourth digits are not "00") and '1000' is not (its
// second digit is 0).
constexpr const char* kDeducao =
    "SUBSTRING(B.CODRE FROM 1 FOR 3) IN ('911', '921', '931', '941', '951', '961', '971', '981', '991')";
// VLR6 to VLR9 are the plan's years 1 to 4, the same mapping that `SecaoReceita` builds with `n +
// 5`.
constexpr const char* kSomaValores =
    "COALESCE(A.VLR6_CALC, 0) + COALESCE(A.VLR7_CALC, 0) + COALESCE(A.VLR8_CALC, 0) + COALESCE(A.VLR9_CALC, 0)";
constexpr const char* kSomaAnos =
    "COALESCE(X.ANO1_FINAL, 0) + COALESCE(X.ANO2_FINAL, 0) + COALESCE(X.ANO3_FINAL, 0) + COALESCE(X.ANO4_FINAL, 0)";

// One indicator row of the listing, kept for the in-memory selection per program.
struct Indicador {
    // The figures are kept as ready XML text, with an empty string for null. `ano[0]` is year 1.
    std::string codigo, inr, inf, ano[4];
};
// One action group.
struct Acao {
    std::string acao, orgao, uo, ue;
    db::Decimal ano[4], meta[4];
};

// Unlike `Valor`, a null stays an empty text, so an index that was not informed does not appear in
// the document as zero.
std::string DecimalOuVazio(db::Query& q, const char* campo) {
    auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : FormataDecimalXML(f.AsDecimal());
}

// Both bindings' target-and-cost element.
template <class TMFCF>
void EscreveMFCF(TMFCF m, const db::Decimal& meta, const db::Decimal& custo) {
    m.SetQuantidadeMetaFisica(FormataDecimalXML(meta));
    m.SetValorCustoFinanceiro(FormataValorXML(custo));
}

// A law of the plan (kind "03") in the document's law list.
template <class TConteudo>
void EscreveLeiPlano(TConteudo& conteudo, const std::string& numero) {
    auto l = conteudo.Legislacao().Add();
    l.SetTipo("03");
    l.SetNumero(numero);
}

}  // namespace

// ---- the shared parts ----

std::string TGeradorPPABase::AnoInicioPPA() {
    // With no cycle row, or a null ANO1, the result is an empty text, and that is what the
    // descriptor receives.
    auto q = NovaConsulta("SELECT FIRST 1 C.ANO1 FROM PLA_CICLOPPA C");
    std::string ano;
    Percorre(*q, [&](db::Query& l) {
        if (ano.empty()) ano = Texto(l, "ANO1");
    });
    return ano;
}

// Gives the call text of a listing procedure with its own pair of parameters: n = 2 yields "(:TL2,
// :DL2)". Two listings in one statement need different numbers, and each number used must be bound
// by `ArgumentosLista` with the same n. The name goes into the SQL as it is, so pass literals
// only.
std::string TGeradorPPABase::Lista(const char* procedimento, int n) const {
    const std::string k = std::to_string(n);
    return std::string(procedimento) + "(:TL" + k + ", :DL" + k + ")";
}

// Binds the kind and date of the listing as they stand at the moment of the call, so both fields
// must have their final value before any section runs its queries.
void TGeradorPPABase::ArgumentosLista(db::Query& q, int n) const {
    const std::string k = std::to_string(n);
    q.ParamByName("TL" + k).SetString(FTipoLista);
    q.ParamByName("DL" + k).SetString(FDataLista);
}

// Reads the totals in one row: the first CADCLI row in the filter gives the DB, and the subqueries
// are tied to it. A program is counted once as soon as one of its action rows has a nonzero year.
// The revenue total leaves the deductions out. With no CADCLI row, the result keeps the defaults
// of `TTotais`.
TGeradorPPABase::TTotais TGeradorPPABase::LeTotais() {
    auto q = NovaConsulta(
        "SELECT FIRST 1 "
        "(SELECT COUNT(DISTINCT X.FK_TABPROGRAMA) FROM " + Lista("PLA_PPA_LISTA_ACOES", 1) +
        " X WHERE X.DB = C.DB AND X.PPA = 'S' AND (COALESCE(X.ANO1_FINAL, 0) <> 0 OR COALESCE(X.ANO2_FINAL, 0) <> 0 "
        "OR COALESCE(X.ANO3_FINAL, 0) <> 0 OR COALESCE(X.ANO4_FINAL, 0) <> 0)) AS QTD_PROG, "
        "(SELECT SUM(" + std::string(kSomaAnos) + ") FROM " + Lista("PLA_PPA_LISTA_ACOES", 2) +
        " X WHERE X.DB = C.DB AND X.PPA = 'S') AS TOTAL_DESPESA, "
        "(SELECT SUM(" + std::string(kSomaValores) + ") FROM PLA_PPARECEITA A JOIN RECTAB B ON B.PK_RECTAB = A.FK_RECTAB "
        "WHERE A.DB = C.DB AND " + kOrigemReceita + ") AS TOTAL_RECEITA "
        "FROM CADCLI C WHERE 1 = 1" + FiltraDB("C", "AND") + "ORDER BY C.PK_CADCLI");
    ArgumentosLista(*q, 1);
    ArgumentosLista(*q, 2);
    TTotais t;
    Percorre(*q, [&](db::Query& l) {
        t.programas = l.FieldByName("QTD_PROG").IsNull() ? 0 : l.FieldByName("QTD_PROG").AsInteger();
        t.despesa = Valor(l, "TOTAL_DESPESA");
        t.receita = Valor(l, "TOTAL_RECEITA");
    });
    return t;
}

// Each caption is a step of one part, begun and ended at once. `aposReceita` runs between the
// revenue and the expenditure captions, so what it reports comes out right after the revenue
// figure. Programs and actions show the same sum, since a program's cost is the sum of its
// actions.
void TGeradorPPABase::LegendasSumario(const TTotais& t, const std::function<void()>& aposReceita) {
    auto legenda = [&](const std::string& texto) {
        InicioEtapa(texto, 1);
        Progresso(1, "", kEstadoPreenchendo);
        FimEtapa();
    };
    legenda("    Quantidade Programas: " + std::to_string(t.programas));
    legenda("    Previsão Total Receitas (exceto Deduções): " + Exibe(t.receita));
    if (aposReceita) aposReceita();
    legenda("    Previsão Total Despesas: " + Exibe(t.despesa));
    legenda("    Previsão Total Açoes: " + Exibe(t.despesa));
}

// A blank code records the critical error and returns -1, which the caller writes into the
// document as the code, so the remaining programs are still checked in the same run. A filled code
// that is not an integer throws instead: " 12 " gives 12, while "12.0" is refused.
int TGeradorPPABase::CodigoTribunal(const std::string& texto, const char* mensagem, const std::string& codigo) const {
    const std::string aparado = Aparado(texto);
    if (aparado.empty()) {
        Erro(Substitui(mensagem, codigo), kEstadoErroCritico);
        return -1;
    }
    const auto v = qvor::xml::ConverteInteiro(aparado);
    if (!v || aparado.find_first_not_of("+-0123456789") != std::string::npos)
        throw shell::ErroInteiroInvalido(aparado);
    return *v;
}

// Writes each program with its entity, indicators and actions. The indicators and actions are
// loaded into maps before the programs are walked, so no query runs per program. The flags in
// `textos` switch the type and value checks and the dropping of zeroed actions: the initial plan
// turns both on, the updated plan both off.
template <class TConteudo>
void TGeradorPPABase::SecaoProgramas(TConteudo conteudo, const TTextosProgramas& textos) {
    // the programs with a total, the indicators and the action groups: three queries, each read once
    const std::string primeiraAcao =
        " FROM PLA_PPAACOES X JOIN PLA_PPAPROG Y ON Y.PK_PLA_PPAPROG = X.FK_PLA_PPAPROG "
        "JOIN TABPROGRAMA W ON W.PK_TABPROGRAMA = Y.FK_TABPROGRAMA "
        "JOIN TABUNIDADE Z ON Z.PK_TABUNIDADE = X.FK_TABUNIDADE JOIN TABORGAO T ON T.PK_TABORGAO = Z.FK_TABORGAO ";
    // Closes the parenthesis that each of the three subqueries below opens. They share this order
    // (lowest CODLO, then lowest key) so that organ, unit and executing unit come from the
    // program's same first action. Changing the order in one of them alone would mix codes of
    // different actions. The ORGAO subquery also joins TABEMPRESA, so it passes over an action
    // that has no matching company.
    const std::string daAcao = "WHERE X.DB = A.DB AND W.PROGRAMA = B.PROGRAMA ORDER BY Z.CODLO, X.PK_PLA_PPAACOES)";
    // Serves both as the selected total and as the HAVING condition, so the two cannot diverge.
    // The test is on the net sum: a program with 500 in year 1 and -500 in year 2 is left out.
    const std::string somaAnos =
        "SUM(COALESCE(A.ANO1_FINAL, 0) + COALESCE(A.ANO2_FINAL, 0) + COALESCE(A.ANO3_FINAL, 0) + COALESCE(A.ANO4_FINAL, 0))";
    auto qp = NovaConsulta(
        "SELECT A.DB, B.PROGRAMA, B.TIPO AS TIPOPROGRAMA, " + somaAnos + " AS VALOR_TOTAL, "
        "(SELECT FIRST 1 E.CODMURAVE" + primeiraAcao + "JOIN TABEMPRESA E ON E.EMPRESA = X.EMPRESA AND E.DB = X.DB " +
        daAcao + " AS ORGAO, "
        "(SELECT FIRST 1 T.CODMURAVE" + primeiraAcao + daAcao + " AS UO, "
        "(SELECT FIRST 1 Z.CODMURAVE" + primeiraAcao + daAcao + " AS UE "
        "FROM " + Lista("PLA_PPA_LISTA_ACOES", 1) + " A JOIN TABPROGRAMA B ON B.PK_TABPROGRAMA = A.FK_TABPROGRAMA "
        "WHERE A.PPA = 'S'" + FiltraDB("A", "AND") +
        "GROUP BY A.DB, B.PROGRAMA, B.TIPO HAVING " + somaAnos + " <> 0 ORDER BY B.PROGRAMA, A.DB");
    ArgumentosLista(*qp, 1);

    auto qi = NovaConsulta(
        "SELECT M.PROGRAMA, M.NUMINDMOV AS INDICADOR, M.INDICADOR_NOME, M.INDICER_FINAL AS INR, "
        "M.INDICEF_FINAL AS INF, M.INDICE1_FINAL AS ANO1, M.INDICE2_FINAL AS ANO2, M.INDICE3_FINAL AS ANO3, "
        "M.INDICE4_FINAL AS ANO4 FROM " + Lista("PLA_PPA_LISTA_METAS", 1) + " M WHERE 1 = 1" + FiltraDB("M", "AND") +
        "ORDER BY M.PROGRAMA, M.PK_PLA_PPAINDICADOR, M.NUMINDMOV");
    ArgumentosLista(*qi, 1);

    // Each piece starts with a comma because the text is appended after the last fixed column of
    // the select list.
    std::string somas;
    for (int n = 1; n <= 4; ++n)
        somas += ", SUM(COALESCE(A.ANO" + std::to_string(n) + "_FINAL, 0)) AS ANO" + std::to_string(n);
    for (int n = 1; n <= 4; ++n)
        somas += ", SUM(COALESCE(A.META" + std::to_string(n) + "_FINAL, 0)) AS META" + std::to_string(n);
    // An action group is dropped only when its cost and its targets both sum to zero over the four
    // years. One with no cost but a target of 10 stays.
    const std::string filtroZeradas =
        textos.omiteAcoesZeradas
            ? " HAVING " + somaAnos + " <> 0 OR SUM(COALESCE(A.META1_FINAL, 0) + COALESCE(A.META2_FINAL, 0) + "
                                      "COALESCE(A.META3_FINAL, 0) + COALESCE(A.META4_FINAL, 0)) <> 0"
            : std::string();
    // Rows with the same program, action and entity codes become one group with summed years. The
    // function and subfunction tables give no column, but being inner joins they still exclude an
    // action without a match there. The order begins with ORGAO (column 3), so within a program
    // the actions follow organ first and action code second.
    auto qa = NovaConsulta(
        "SELECT B.PROGRAMA, F.PROJATIV AS ACAO, C.CODMURAVE AS ORGAO, E.CODMURAVE AS UO, D.CODMURAVE AS UE" + somas +
        " FROM " + Lista("PLA_PPA_LISTA_ACOES", 1) + " A "
        "JOIN TABPROGRAMA B ON B.PK_TABPROGRAMA = A.FK_TABPROGRAMA "
        "JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA AND C.DB = A.DB "
        "JOIN TABUNIDADE D ON D.PK_TABUNIDADE = A.FK_TABUNIDADE "
        "JOIN TABORGAO E ON E.PK_TABORGAO = D.FK_TABORGAO "
        "JOIN TABPROJATIV F ON F.PK_TABPROJATIV = A.FK_TABPROJATIV "
        "JOIN TABFUNCAO G ON G.PK_TABFUNCAO = A.FK_TABFUNCAO "
        "JOIN TABSUBFUNCAO H ON H.PK_TABSUBFUNCAO = A.FK_TABSUBFUNCAO "
        "WHERE A.PPA = 'S'" + FiltraDB("A", "AND") +
        "GROUP BY B.PROGRAMA, F.PROJATIV, C.CODMURAVE, E.CODMURAVE, D.CODMURAVE" + filtroZeradas +
        " ORDER BY 3, 1, 2, 4, 5");
    ArgumentosLista(*qa, 1);

    // each program's indicators and action groups (by the rows' PROGRAMA), in the order read
    const auto porPrograma = [this](db::Query& q, auto le) {
        // `decltype(le(q))` only takes the type that the reader returns; the call is not
        // evaluated, so no row is read here.
        std::unordered_map<std::string, std::vector<decltype(le(q))>> mapa;
        Percorre(q, [&](db::Query& l) { mapa[Texto(l, "PROGRAMA")].push_back(le(l)); });
        return mapa;
    };
    const auto indicadoresDe = porPrograma(*qi, [](db::Query& l) {
        Indicador i;
        i.codigo = Texto(l, "INDICADOR");
        i.inr = DecimalOuVazio(l, "INR");
        i.inf = DecimalOuVazio(l, "INF");
        for (int n = 0; n < 4; ++n) i.ano[n] = DecimalOuVazio(l, ("ANO" + std::to_string(n + 1)).c_str());
        return i;
    });
    const auto acoesDe = porPrograma(*qa, [](db::Query& l) {
        Acao a;
        a.acao = Texto(l, "ACAO");
        a.orgao = Texto(l, "ORGAO");
        a.uo = Texto(l, "UO");
        a.ue = Texto(l, "UE");
        for (int n = 0; n < 4; ++n) {
            a.ano[n] = Valor(l, ("ANO" + std::to_string(n + 1)).c_str());
            a.meta[n] = Valor(l, ("META" + std::to_string(n + 1)).c_str());
        }
        return a;
    });
    static const std::vector<Indicador> kSemIndicador;
    static const std::vector<Acao> kSemAcao;
    // The explicit return type makes this hand back a reference; with plain deduction the lambda
    // would copy the whole vector for each program. The maps and the static empty vectors outlive
    // the loop, so the references stay valid.
    auto doPrograma = [](const auto& mapa, const std::string& programa, const auto& vazio) -> decltype(vazio) {
        const auto it = mapa.find(programa);
        return it == mapa.end() ? vazio : it->second;
    };

    PercorreEtapa("Programas", *qp, [&](db::Query& l) {
        const std::string programa = Texto(l, "PROGRAMA");
        auto p = conteudo.ProgramaContinuado().Add();
        Adianta(p);
        p.SetCodigoPrograma(programa);
        auto ent = p.EntidadeOrcamentaria();
        ent.SetOrgao(CodigoTribunal(Texto(l, "ORGAO"), textos.orgao, programa));
        ent.SetUO(CodigoTribunal(Texto(l, "UO"), textos.uo, programa));
        ent.SetUE(CodigoTribunal(Texto(l, "UE"), textos.ue, programa));
        const db::Decimal total = Valor(l, "VALOR_TOTAL");
        // These findings do not stop the program from being written. The query has already dropped
        // totals equal to zero, so the value test is met by negative ones.
        if (textos.verificaTipoEValor) {
            const std::string tipo = Aparado(Texto(l, "TIPOPROGRAMA"));
            if (tipo.empty())
                Erro(Substitui("Programa %s: Tipo do Programa Inválido.", programa), kEstadoErroCritico);
            else if (tipo == "A")
                Erro(Substitui("Programa %s: Tipo do Programa não é válido para o PPA, pois é do tipo Anual.", programa),
                     kEstadoErroCritico);
            if (total <= db::Decimal())
                Erro(Substitui("Programa %s: Valor Total inválido (zerado ou negativo).", programa), kEstadoErroCritico);
        }
        p.SetCustoTotalPrograma(FormataValorXML(total));

        const auto& seusIndicadores = doPrograma(indicadoresDe, programa, kSemIndicador);
        for (const Indicador& i : seusIndicadores) {
            auto ind = p.IndicadorPlurianual().Add();
            ind.SetCodigoIndicador(i.codigo);
            ind.SetIndiceRecente(i.inr);
            ind.SetIndiceFuturo(i.inf);
            ind.SetQuantidadeAno1(i.ano[0]);
            ind.SetQuantidadeAno2(i.ano[1]);
            ind.SetQuantidadeAno3(i.ano[2]);
            ind.SetQuantidadeAno4(i.ano[3]);
        }
        // This check and the one for actions below apply to both generators, whatever the flags in
        // `textos`.
        if (seusIndicadores.empty())
            Erro(Substitui("Programa %s: Não foi informado Indicador para o Programa.", programa), kEstadoErroCritico);

        const auto& suasAcoes = doPrograma(acoesDe, programa, kSemAcao);
        // Here the messages carry the action's code, not the program's. Each year element pairs
        // the target and the cost of the same index, with index 0 going to year 1.
        for (const Acao& a : suasAcoes) {
            auto item = p.AcaoDoProgramaPPA().Add();
            auto e = item.EntidadeOrcamentaria();
            e.SetOrgao(CodigoTribunal(a.orgao, "Ação %s: Orgão da Ação(Projativ) é Inválido.", a.acao));
            e.SetUO(CodigoTribunal(a.uo, "Ação %s: Unidade Orçamentária da Ação(Projativ) é Inválido.", a.acao));
            e.SetUE(CodigoTribunal(a.ue, "Ação %s: Unidade Executora da Ação(Projativ) é Inválido.", a.acao));
            item.SetCodigoAcao(a.acao);
            EscreveMFCF(item.MFCFAno1(), a.meta[0], a.ano[0]);
            EscreveMFCF(item.MFCFAno2(), a.meta[1], a.ano[1]);
            EscreveMFCF(item.MFCFAno3(), a.meta[2], a.ano[2]);
            EscreveMFCF(item.MFCFAno4(), a.meta[3], a.ano[3]);
        }
        // A program can have a total and still no action, because the action query joins more
        // tables than the program query: an action without a matching company, for instance,
        // counts in the total but is not listed.
        if (suasAcoes.empty()) Erro(Substitui("Programa %s: Não foi informado Ação para o Programa.", programa), kEstadoErroCritico);
    }, true);
}

// Writes the four-year revenue estimate, one element per revenue code, revenue or deduction mark,
// and administration type. The query works in three layers: it maps each code and signs its
// values, sums to cents by two-digit origin, then merges the origins that were mapped to the same
// code.
template <class TConteudo>
void TGeradorPPABase::SecaoReceita(TConteudo conteudo) {
    std::string anos, somas, somasExternas, naoZeradas;
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        // Year n comes from VLR(n+5)_CALC, so year 1 reads VLR6_CALC. Deductions have their sign
        // turned: a stored -300 is written as 300, in line with the `* -1` in the initial plan's
        // check of the totals.
        anos += ", COALESCE(A.VLR" + std::to_string(n + 5) + "_CALC, 0) * (CASE WHEN B.CODRE STARTING WITH '9' THEN -1 "
                "ELSE 1 END) AS V" + k;
        somas += ", CAST(SUM(L.V" + k + ") AS NUMERIC(14,2)) AS ANO" + k;
        somasExternas += ", SUM(R.ANO" + k + ") AS ANO" + k;
        // Unlike the programs, a revenue row stays if any single year is nonzero, even when the
        // four years cancel out.
        naoZeradas += std::string(n > 1 ? " OR " : "") + "SUM(R.ANO" + k + ") <> 0";
    }
    auto q = NovaConsulta(
        "SELECT R.RECEITA, R.RECEITATIPO, R.ADMTIPO" + somasExternas + " FROM ("
        "SELECT L.G1, L.RECEITA, L.RECEITATIPO, L.ADMTIPO, L.G2" + somas + " FROM ("
        "SELECT SUBSTRING(B.CODRE FROM 1 FOR 1) AS G1, SUBSTRING(B.CODRE FROM 1 FOR 2) AS G2, "
        "CASE WHEN B.CODRE STARTING WITH '95' THEN '17000000' "
        "WHEN B.CODRE STARTING WITH '9' THEN COALESCE((SELECT FIRST 1 SUBSTRING(D.CODRE FROM 1 FOR 2) "
        "FROM RECORC_DEDUCOES D WHERE SUBSTRING(D.CODRE_REF FROM 1 FOR 2) = SUBSTRING(B.CODRE FROM 1 FOR 2)" +
        FiltraDB("D", "AND") + "ORDER BY D.PK_RECORC_DEDUCOES), SUBSTRING(B.CODRE FROM 1 FOR 2)) || '000000' "
        "ELSE SUBSTRING(B.CODRE FROM 1 FOR 2) || '000000' END AS RECEITA, "
        "CASE WHEN B.CODRE STARTING WITH '9' THEN '2' ELSE '1' END AS RECEITATIPO, "
        "CAST(CASE A.TIPO WHEN 'I' THEN 'INDIRETA' WHEN 'D' THEN 'DIRETA' END AS VARCHAR(8)) AS ADMTIPO" + anos +
        " FROM PLA_PPARECEITA A JOIN RECTAB B ON B.PK_RECTAB = A.FK_RECTAB "
        "WHERE (" + kOrigemReceita + " OR " + kDeducao + ")" + FiltraDB("A", "AND") +
        ") L GROUP BY L.G1, L.RECEITA, L.RECEITATIPO, L.ADMTIPO, L.G2"
        ") R GROUP BY R.RECEITA, R.RECEITATIPO, R.ADMTIPO HAVING " + naoZeradas +
        " ORDER BY R.RECEITA, R.RECEITATIPO, R.ADMTIPO");
    PercorreEtapa("Receita", *q, [&](db::Query& l) {
        auto e = conteudo.EstimativaReceitasPPA().Add();
        Adianta(e);
        auto r = e.Receita();
        r.SetTipo(Texto(l, "ADMTIPO"));
        r.SetCodigo(Texto(l, "RECEITA"));
        e.SetReceitaDeducao(Texto(l, "RECEITATIPO"));
        e.SetValorAno1(FormataValorXML(Valor(l, "ANO1")));
        e.SetValorAno2(FormataValorXML(Valor(l, "ANO2")));
        e.SetValorAno3(FormataValorXML(Valor(l, "ANO3")));
        e.SetValorAno4(FormataValorXML(Valor(l, "ANO4")));
    }, true);
}

// Opens the "Legislação" step and leaves it open, so the caller must call `FimEtapa`; the updated
// plan uses this to add the altering laws within the same step. When the law is not found no
// element is written, and the caller can tell by `encontrada`.
template <class TConteudo>
TLeiPlano TGeradorPPABase::SecaoLei(TConteudo conteudo, int partes, const char* naoEncontrada, int exercicio) {
    InicioEtapa("Legislação", partes);
    const TLeiPlano lei = LeLeiPlano(FConexao, Descricao().unidade, FDB, FEventos,
                                     {"PPA", naoEncontrada, "ERRO CRÍTICO: Lei do PPA Inicial não esta aprovada!!!",
                                      "Como Resolver: Módulo PPA > Menu Cadastros Auxiliares > 01 - Lei"},
                                     exercicio);
    if (lei.encontrada) EscreveLeiPlano(conteudo, lei.numero);
    return lei;
}

// Reads the totals once and uses them for the document, the captions and the callback, so the
// three always agree.
template <class TConteudo>
void TGeradorPPABase::SecaoSumario(TConteudo conteudo, const std::function<void(const TTotais&)>& aposReceita) {
    const TTotais t = LeTotais();
    auto s = conteudo.SumarioPPA();
    s.SetQuantidadeProgramas(t.programas);
    s.SetPrevisaoTotalReceitas(FormataValorXML(t.receita));
    s.SetDespesaTotalProgramas(FormataValorXML(t.despesa));
    s.SetDespesaTotalAcoes(FormataValorXML(t.despesa));
    // An empty callback is passed on as empty, since a wrapper around it would pass the test in
    // `LegendasSumario` and then throw when called. Capturing `t` by reference is fine because the
    // captions are issued before this method returns.
    LegendasSumario(t, aposReceita ? std::function<void()>([&] { aposReceita(t); }) : std::function<void()>());
}

// ---- the initial PPA ----

TGeradorPPA::TGeradorPPA(db::Connection& AConexao, int ADB, TEventosPPA AEventos, TOpcoesGerador opcoes)
    : TGeradorPPABase(TTipoGerador::PPAInicial, AConexao, ADB, std::move(AEventos), std::move(opcoes)) {
    FTipoLista = "I";
}

const TLinhasXML* TGeradorPPA::GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) {
    return Gera(Exercicio, [&] {
        PI::TXMLPPAInicial_t FPPA(Raiz());
        // section 1: descriptor and law
        Descritor(FPPA.Descritor(), Exercicio, CodEntidade, CodMunicipio, [&](qvor::xml::TXMLNode& d) {
            PI::TXMLDescritorPPA_t_gen(d).SetAnoInicioPPA(AnoInicioPPA());
        });
        auto conteudo = FPPA.PPAConteudo();
        SecaoLei(conteudo, 1, "ERRO CRÍTICO: Lei do PPA não encontrados para o exercício ", Exercicio);
        FimEtapa();

        // section 2: financial summary
        InicioEtapa("Sumário Financeiro", 4);
        // The section's step is ended before the totals are read, because each caption of the
        // summary opens a step of its own.
        Progresso(4, "", kEstadoPreenchendo);
        FimEtapa();
        db::Decimal deducao;
        {
            // The deductions must be read before `SecaoSumario`, whose callback compares them.
            // With no deduction row the sum is null and `Valor` turns it into zero.
            auto q = NovaConsulta("SELECT CAST(SUM(" + std::string(kSomaValores) +
                                  ") * -1 AS NUMERIC(14,2)) AS DEDUCAO FROM PLA_PPARECEITA A "
                                  "JOIN RECTAB B ON B.PK_RECTAB = A.FK_RECTAB WHERE " + kDeducao + FiltraDB("A", "AND"));
            Percorre(*q, [&](db::Query& l) { deducao = Valor(l, "DEDUCAO").Rescaled(4); });
        }
        SecaoSumario(conteudo, [&](const TTotais& t) {
            // Both sides are brought to four decimals before the exact comparison. Revenue of
            // 1,000.00 less deductions of 150.00 matches an expenditure of 850.00; 850.01 raises
            // the finding. It is only an alert, and the sections that follow are still written.
            if ((t.receita.Rescaled(4) - deducao) != t.despesa.Rescaled(4)) {
                Erro("Alerta Indicativo: Total das Receitas " + Exibe(t.receita) + " menos o Total de Deduções " +
                         Exibe(deducao) + " não confere com o Total das Despesas " + Exibe(t.despesa) + " no PPA",
                     kEstadoAlerta);
                Erro(kSeparadorAchado, kEstadoAlerta);
            }
        });

        // sections 3 and 4
        SecaoProgramas(conteudo, {"Programa %s: Orgão do Programa é Inválido.",
                                  "Programa %s: Unidade Orçamentária do Programa é Inválida.",
                                  "Programa %s: Unidade Executora do Programa é Inválida.", true, true});
        SecaoReceita(conteudo);
    });
}

// ---- the updated PPA ----

namespace xml::MURAVE_PPA_ATUALIZADO_2011_A {
// The updated PPA's document: a new document whose root "PPAAtualizado" is bound to its root type (the
// generator frame declares the namespaces on it).
TXMLPPAAtualizado_t NewPPAAtualizado(qvor::xml::TXMLDocument& documento) {
    // Assigning a new document discards whatever `documento` held, so the root is always created
    // in an empty one.
    documento = qvor::xml::TXMLDocument();
    documento.SetVersion("1.0");
    return qvor::xml::GetDocBinding<TXMLPPAAtualizado_t>(documento, "PPAAtualizado");
}
}  // namespace xml::MURAVE_PPA_ATUALIZADO_2011_A

TGeradorPPAAtualizado::TGeradorPPAAtualizado(db::Connection& AConexao, int ADB, TEventosPPAAtu AEventos,
                                             TOpcoesGerador opcoes)
    : TGeradorPPABase(TTipoGerador::PPAAtualizado, AConexao, ADB, std::move(AEventos), std::move(opcoes)) {
    FTipoLista = "A";
}

// Only the exact texts "04", "08" and "12" are accepted; "4" throws. For 2024 and "08" the result
// is 31 August 2024.
db::TDateTime TGeradorPPAAtualizado::DataReferencia(int Exercicio, const std::string& MesReferencia) {
    int mes = 0;
    if (MesReferencia == "04") mes = 4;
    else if (MesReferencia == "08") mes = 8;
    else if (MesReferencia == "12") mes = 12;
    else throw std::invalid_argument("Mês de referência inválido para o PPA Atualizado: \"" + MesReferencia + "\"");
    const int dias = mes == 4 ? 30 : 31;  // April has 30 days; August and December 31
    return db::EncodeDate(Exercicio, mes, dias);
}

qvor::xml::TXMLNode TGeradorPPAAtualizado::CriaRaiz(qvor::xml::TXMLDocument& documento) {
    return PA::NewPPAAtualizado(documento);
}

const TLinhasXML* TGeradorPPAAtualizado::GerarArquivo(int Exercicio, const std::string& MesReferencia,
                                                      int CodEntidade, const std::string& CodMunicipio) {
    FExercicio = Exercicio;
    return Gera(Exercicio, [&] {
        PA::TXMLPPAAtualizado_t FPPA(Raiz());
        const db::TDateTime dataRef = DataReferencia(FExercicio, MesReferencia);
        // Must come before the sections that read the listings, because `ArgumentosLista` binds
        // this date in each of their queries.
        FDataLista = db::FormatDateDotted(dataRef);

        Descritor(FPPA.Descritor(), FExercicio, CodEntidade, CodMunicipio, [&](qvor::xml::TXMLNode& d) {
            PA::TXMLDescritorPPAAtualizacao_t_gen descritor(d);
            descritor.SetAnoInicioPPA(AnoInicioPPA());
            descritor.SetMesExercicio(MesReferencia);
            Progresso(1, "", kEstadoMantem);
        });

        auto conteudo = FPPA.PPAConteudoAtualizado();
        const TLeiPlano lei =
            SecaoLei(conteudo, 0, "ERRO CRÍTICO: Lei do PPA Inicial não encontrado para o exercício ", FExercicio);
        // The altering laws follow the plan's own law in the list, with the same kind, and are
        // written before the step opened by `SecaoLei` is ended.
        for (const auto& n :
             LeisAlteradoras(FConexao, Descricao().unidade, FDB, {"PPA"}, lei, dataRef, FExercicio))
            EscreveLeiPlano(conteudo, n);
        FimEtapa();

        InicioEtapa("Sumário Financeiro", 4);
        Progresso(4, "", kEstadoPreenchendo);
        FimEtapa();
        // Without a callback, the updated plan does not compare revenue with expenditure.
        SecaoSumario(conteudo, {});

        // With both flags off, the program's type and value are not checked and zeroed actions are
        // kept. The findings for blank codes, missing indicators and missing actions still apply.
        SecaoProgramas(conteudo, {"Programa %s: Orgão inválido para o Programa.",
                                  "Programa %s: Unidade Orçamentária inválida para o Programa.",
                                  "Programa %s: Unidade Executora inválida para o Programa.", false, false});
        SecaoReceita(conteudo);
    });
}

}  // namespace qvor::planning
