// What the initial and the updated annual budget documents share about their programs: the plan's
// indicators and action goals and the budget's actions, read once and kept in memory by program code, the
// year index of the plan, the index rule of an indicator, the goal look-up by its seven key values, the
// indicator checks with their messages, and the writer of a program's elements (EscreveProgramaLOA), whose
// action rules differ between the two documents (TRegrasAcoesLOA).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/GeradorPlanejamento.h"

namespace qvor::planning {

// The year index of the plan: 1 for the plan's first year (kAnoInicioPlano), 4 for its last; any other value
// for a year outside the cycle.
int IndiceAnoPlano(int ano);

// One indicator of a program, as the plan's goal list gives it (indices already in document text).
struct TIndicadorLOA {
    std::string codigo;
    std::string inr, inf;
    std::array<std::string, 4> ano;
};

// The recent and the expected index of an indicator: a program of type exactly "A" takes INR and INF
// whatever the year; any other by the year index (1: INR and ANO1, 2: ANO1 and ANO2, 3: ANO2 and ANO3,
// 4: ANO3 and ANO4), "0" and "0" outside the cycle.
std::pair<std::string, std::string> IndicesIndicador(const std::string& tipoPrograma, int indiceAno,
                                                     const TIndicadorLOA& indicador);

// One budget action of a program (the budget lines grouped by court codes, functional and action).
struct TAcaoLOA {
    std::string orgao, uo, ue;  // court codes as read ("" when null)
    std::string funcao, subfuncao, projativ;
    db::Decimal dotac;
};

// The seven values an action's plan goal is found by: ORGAO, UO, UE, PROGRAMA, ACAO, FUNCAO, SUBFUNCAO
// (whole values, case-sensitive; trailing blanks ignored, as the database compares text).
using TChaveMetaLOA = std::array<std::string, 7>;

// Program codes, here and in the goal keys, are kept and looked up without their trailing blanks: codes that
// differ only there are one program, as the database groups the budget lines.
struct TDadosProgramasLOA {
    std::map<std::string, std::vector<TIndicadorLOA>> indicadores;  // by program code, in the list's order
    std::map<std::string, std::vector<TAcaoLOA>> acoes;             // by program code, in the query's order
    std::map<TChaveMetaLOA, std::array<db::Decimal, 4>> metas;      // META1 to META4; the first row of a key

    const std::vector<TIndicadorLOA>& IndicadoresDoPrograma(const std::string& programa) const;
    const std::vector<TAcaoLOA>& AcoesDoPrograma(const std::string& programa) const;
    // The goal row of an action of a program, when the plan has one.
    const std::array<db::Decimal, 4>* Meta(const std::string& programa, const TAcaoLOA& acao) const;

    // The current row of an open query: of the indicator list (PROGRAMA, INDICADOR, INR, INF, ANO1 to
    // ANO4), of the budget's actions (ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) and of
    // the plan's action goals (ORGAO, UO, UE, PROGRAMA, ACAO, FUNCAO, SUBFUNCAO, META1 to META4).
    void AdicionaIndicador(db::Query& q);
    void AdicionaAcao(db::Query& q);
    void AdicionaMeta(db::Query& q);
};

// The document text of an index column: as the database value gives it, with a point ("" when null).
std::string TextoIndice(const db::Field& f);
// A text column as read ("" when null).
std::string TextoCampo(const db::Field& f);
// Blanks and control characters removed from both ends.
std::string AparaLOA(const std::string& s);
// A court code as the document's whole number: empty as 0; a text that is not a whole number (blanks around
// it allowed) fails the run with a conversion error.
int CodigoTribunalLOA(const std::string& texto);

// The plan's indicator list and its action goals grouped by the seven key values (ORGAO, UO, UE, PROGRAMA,
// ACAO, FUNCAO, SUBFUNCAO, with META1 to META4), both called with the plan kind :TIPO and the date text
// :DATA; `filtra` gives the partition condition of an alias (" AND A.DB = 0 ").
std::string SqlIndicadoresLOA(const std::function<std::string(const char*)>& filtra);
std::string SqlMetasAcoesLOA(const std::function<std::string(const char*)>& filtra);

// The initial document's programs: one row per budget program and kind (PROGRAMA, TIPO, TOTALPROG) with the
// court codes (ORGAO, UO, UE) of its line of the lowest CODLO (then the lowest key), annual programs first.
// One pass over the budget lines: each program's first line is numbered within its group, not looked up.
// Codes equal but for trailing blanks are one program, written as its first line writes it.
std::string SqlProgramasLOA(const std::function<std::string(const char*)>& filtra);
// The budget's programs (PROGRAMA, distinct, in order) with no line of the LDO (:TIPO, :DATA) for their
// program key and partition. The plan's listing runs once per program key of the budget, not once per line.
std::string SqlProgramasForaDaLDO(const std::function<std::string(const char*)>& filtra);

// The joins of a budget line's court codes: alias `linha` to its entity `e` (TABEMPRESA by EMPRESA), its
// executing unit `u` (TABUNIDADE by FK_TABUNIDADE) and that unit's budget unit `o` (TABORGAO), each with its
// partition condition from `filtra`.
std::string JuncaoCodigosLOA(const std::function<std::string(const char*)>& filtra, const char* linha, const char* e,
                             const char* u, const char* o);

// One program row of either document.
struct TProgramaLOA {
    std::string codigo, tipo;  // tipo as read
    int orgao = 0, uo = 0, ue = 0;
    db::Decimal custo;
};

// The program of the current row of a programs query (PROGRAMA, TIPO, ORGAO, UO, UE, TOTALPROG).
TProgramaLOA LeProgramaLOA(db::Query& q);

// What the two documents do apart in a program's actions.
struct TRegrasAcoesLOA {
    // initial: only actions with a positive appropriation are written
    bool somenteDotacaoPositiva = true;
    // updated: "Erro: Não foi encontrado Ações para o Programa " + code when the program has none
    bool avisaSemAcoes = false;
    // updated: a blank court code of an action is written -1 with "Erro: Órgão da Ação ", "Erro: UO da Ação " or
    // "Erro: UE da Ação " + action + " pertencente ao Programa " + program + " está inválido"; initial: 0
    bool validaCodigosAcao = false;
    // updated: a year outside the plan's cycle fails the run once an action finds its goal row (the goal set
    // has no column "META" + index); initial: the goal of the plan's first year
    bool metaForaDoCicloFalha = false;
};

// The goal of an action's plan row for the year index: META1 to META4; outside the cycle META1, or the
// missing column's error when `falha`.
db::Decimal MetaDoAno(const std::array<db::Decimal, 4>& metas, int indiceAno, bool falha);

// Writes a program of either kind and either document: CodigoPrograma, its EntidadeOrcamentaria, its
// CustoAnualPrograma, its indicators (EscreveIndicadoresLOA) and its actions by `regras`. `erro` reports a
// finding (status 0).
template <class Programa, class Erro>
void EscreveProgramaLOA(Programa programa, const TProgramaLOA& p, const TDadosProgramasLOA& dados, int indiceAno,
                        const TRegrasAcoesLOA& regras, Erro&& erro);

// Writes a program into the document's content element: of kind "A" as ProgramaNaoContinuado, of any other
// as ProgramaContinuadoAnual (EscreveProgramaLOA). A blank kind is first the finding "ERRO: Tipo do Programa "
// + code + " inválido/vazio!" and a `parte()`; `parte()` again once the program is written.
template <class Conteudo, class Erro, class Parte>
void EscreveProgramaDoConteudoLOA(Conteudo conteudo, const TProgramaLOA& p, const TDadosProgramasLOA& dados,
                                  int indiceAno, const TRegrasAcoesLOA& regras, Erro&& erro, Parte&& parte) {
    if (AparaLOA(p.tipo).empty()) {
        erro("ERRO: Tipo do Programa " + p.codigo + " inválido/vazio!");
        parte();
    }
    if (p.tipo == "A")
        EscreveProgramaLOA(conteudo.ProgramaNaoContinuado().Add(), p, dados, indiceAno, regras, erro);
    else
        EscreveProgramaLOA(conteudo.ProgramaContinuadoAnual().Add(), p, dados, indiceAno, regras, erro);
    parte();
}

// Writes a program's indicators into `lista` (an IndicadorAnual list of either program class): one item per
// indicator with its two indices by the index rule, "ERRO: Código do Indicador inválido no Programa " + code
// for a code that is empty or "0"; with none, "ERRO: Indicador da meta vazio para o Programa " + code and
// one placeholder item (empty code, "0" and "0"). `erro` reports a finding (status 0).
template <class Lista, class Erro>
void EscreveIndicadoresLOA(Lista lista, const TDadosProgramasLOA& dados, const std::string& programa,
                           const std::string& tipo, int indiceAno, Erro&& erro) {
    const auto& indicadores = dados.IndicadoresDoPrograma(programa);
    if (indicadores.empty()) {
        erro("ERRO: Indicador da meta vazio para o Programa " + programa);
        auto i = lista.Add();
        i.SetCodigoIndicador("");
        i.SetIndiceRecente("0");
        i.SetIndiceFuturo("0");
        return;
    }
    for (const auto& ind : indicadores) {
        if (ind.codigo.empty() || ind.codigo == "0") erro("ERRO: Código do Indicador inválido no Programa " + programa);
        auto i = lista.Add();
        i.SetCodigoIndicador(ind.codigo);
        const auto [recente, futuro] = IndicesIndicador(tipo, indiceAno, ind);
        i.SetIndiceRecente(recente);
        i.SetIndiceFuturo(futuro);
    }
}

template <class Programa, class Erro>
void EscreveProgramaLOA(Programa programa, const TProgramaLOA& p, const TDadosProgramasLOA& dados, int indiceAno,
                        const TRegrasAcoesLOA& regras, Erro&& erro) {
    programa.SetCodigoPrograma(p.codigo);
    auto ent = programa.EntidadeOrcamentaria();
    ent.SetOrgao(p.orgao);
    ent.SetUO(p.uo);
    ent.SetUE(p.ue);
    programa.SetCustoAnualPrograma(FormataValorXML(p.custo));
    EscreveIndicadoresLOA(programa.IndicadorAnual(), dados, p.codigo, p.tipo, indiceAno, erro);
    const auto& acoes = dados.AcoesDoPrograma(p.codigo);
    if (acoes.empty() && regras.avisaSemAcoes) erro("Erro: Não foi encontrado Ações para o Programa " + p.codigo);
    auto codigoAcao = [&](const std::string& texto, const char* rotulo, const TAcaoLOA& a) {
        if (!regras.validaCodigosAcao) return CodigoTribunalLOA(texto);
        if (!AparaLOA(texto).empty()) return CodigoTribunalLOA(texto);
        erro(std::string("Erro: ") + rotulo + " da Ação " + a.projativ + " pertencente ao Programa " + p.codigo +
             " está inválido");
        return -1;
    };
    for (const auto& a : acoes) {
        if (regras.somenteDotacaoPositiva && a.dotac.Sign() <= 0) continue;
        auto acao = programa.AcaoDoProgramaLOA().Add();
        auto e = acao.EntidadeOrcamentaria();
        e.SetOrgao(codigoAcao(a.orgao, "Órgão", a));
        e.SetUO(codigoAcao(a.uo, "UO", a));
        e.SetUE(codigoAcao(a.ue, "UE", a));
        acao.SetFuncaoGoverno(a.funcao);
        acao.SetSubfuncaoGoverno(a.subfuncao);
        acao.SetCodigoAcao(a.projativ);
        auto mfcf = acao.MFCFAno();
        const auto* meta = dados.Meta(p.codigo, a);
        mfcf.SetQuantidadeMetaFisica(
            FormataDecimalXML(meta ? MetaDoAno(*meta, indiceAno, regras.metaForaDoCicloFalha) : db::Decimal()));
        mfcf.SetValorCustoFinanceiro(FormataValorXML(a.dotac));
    }
}

}  // namespace qvor::planning
