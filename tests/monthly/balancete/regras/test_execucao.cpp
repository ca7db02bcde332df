// The run engine: the status it shows, the findings it keeps, the early end, errors and the one-run rule;
// and the frame of the catalogue: opening totals, entity scope by type, the steps run in a period.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "monthly/balancete/regras/CatalogoRegras.h"
#include "FixtureRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

// The catalogue with every step replaced by nothing (the preparation still runs).
std::vector<TPassoRegra> PassosVazios() {
    // Works on its own copy of the catalogue. Each entry keeps its number and condition and loses
    // only its function, so a run with this list is left with the checks of the totals and the
    // preparation.
    std::vector<TPassoRegra> p = CatalogoPassos();
    for (auto& s : p) s.executa = nullptr;
    return p;
}

// Body for tests that care only about the totals or about what the preparation leaves behind. It
// has the signature `Executa` expects, so it can be passed as it stands.
void CorpoVazio(TContextoRegras& ctx) { ExecutaCorpoRegras(ctx, PassosVazios()); }

TEST_F(RegrasTeste, BalancedMonthEndsOkAndUnbalancedOpeningEndsWithFindings) {
    Prepara();
    // The totals come in the order opening, credit, debit, final. Here 100.00 of credit meets
    // 100.00 of debit and both balances are zero, so no memo line is due.
    Executa(Pedido(3), CorpoVazio, Totais("0", "100.00", "100.00", "0"));
    EXPECT_EQ(regras->LInconsistencias(), "OK");
    ASSERT_EQ(tela.rotulos.size(), 2u);
    EXPECT_EQ(tela.rotulos[0], "Verificando inconsistências...");
    EXPECT_EQ(tela.rotulos[1], "Balancete sem inconsistências");
    EXPECT_EQ(tela.cores[1], (TCorRGB{45, 204, 112}));
    // Picture 0 goes with the running status, 1 with a run without findings and 2 with findings.
    // The blocking hook gets false when the run starts and true when it ends, so true means the
    // screen is usable again.
    EXPECT_EQ(tela.figuras, (std::vector<int>{0, 1}));
    EXPECT_EQ(tela.bloqueios, (std::vector<bool>{false, true}));
    EXPECT_TRUE(tela.paginas.empty());
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_TRUE(tela.memo.empty());
    EXPECT_EQ(regras->ORDEMERRO(), 0);

    // The hooks append to `tela`, and a new run clears only its memo. Without this reset the
    // labels, pictures and pages of the first run would be counted with those of the second.
    tela = {};
    // Opening 10.00 gives one line, and credit 5.00 against debit 4.00 gives another. The final
    // balance of 0.004 stays under the half-cent limit, so the memo ends with two lines, not
    // three.
    Executa(Pedido(3), CorpoVazio, Totais("10.00", "5.00", "4.00", "0.004"));
    EXPECT_EQ(regras->LInconsistencias(), "E");
    EXPECT_EQ(tela.rotulos.back(), "Foram encontradas inconsistências");
    EXPECT_EQ(tela.cores.back(), (TCorRGB{231, 75, 59}));
    EXPECT_EQ(tela.figuras.back(), 2);
    EXPECT_EQ(tela.paginas, (std::vector<int>{1}));
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{kMensagemAchados}));
    // The order matters in this comparison: the opening balance is reported before the movement.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:10,00",
                             "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: "
                             "C->5,00 D->4,00"}));
}

TEST_F(RegrasTeste, OpeningTotalsBelowHalfACentWriteNothing) {
    Prepara();
    struct Caso {
        const char *i, *c, *d, *f;
        size_t linhas;
    };
    // The limit itself counts as a difference: 0.005 writes a line, 0.0049 does not. Movement is
    // judged by the difference, so 5.004 against 5.00 leaves 0.004 and passes, while 1000.00
    // against 1000.01 is reported although credit is the smaller side.
    const Caso casos[] = {{"0.0049", "0", "0", "0", 0},   {"0", "5.004", "5.00", "0", 0},
                          {"0", "0", "0", "-0.0049", 0},  {"0", "0", "0", "0.005", 1},
                          {"1234.5", "0", "0", "0", 1},   {"0", "1000.00", "1000.01", "0", 1}};
    for (const Caso& c : casos) {
        tela = {};
        Executa(Pedido(3), CorpoVazio, Totais(c.i, c.c, c.d, c.f));
        EXPECT_EQ(tela.memo.size(), c.linhas) << c.i << " " << c.c << " " << c.d << " " << c.f;
        EXPECT_EQ(regras->LInconsistencias(), c.linhas ? "E" : "OK");
    }
    // the display format groups thousands
    EXPECT_EQ(tela.memo.back(),
              "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->1.000,00 D->1.000,01");
}

TEST_F(RegrasTeste, IsolatedRunWithoutEntityEndsAfterTheOpeningTotals) {
    Prepara();
    std::vector<int> passos;
    regras->corpo = [&](TContextoRegras& ctx) {
        std::vector<TPassoRegra> p = PassosVazios();
        ExecutaCorpoRegras(ctx, p);
        // Read after the body returns: 1 means the preparation marked the context as ended, which
        // is how the rest of a body learns that it must not go on.
        passos.push_back(ctx.encerrado ? 1 : 0);
    };
    // Called directly because the fixture's `Executa` would replace the body set above. The totals
    // balance, so the run ends early with the request for an entity as its only message and the
    // status is still OK.
    ASSERT_TRUE(regras->ExecutaNestaThread(Pedido(3, 0, ""), Totais("0", "1", "1", "0")));
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{kInformeEntidade}));
    EXPECT_EQ(regras->LInconsistencias(), "OK");
    EXPECT_EQ(passos, (std::vector<int>{1}));

    // The scripted dialogs keep their requests from run to run, so they are emptied here for the
    // next list of messages to hold one run only.
    dialogos.Limpa();
    // An entity made of blanks is handled like an empty one. The final balance of 7 is written
    // before the early end, so the finding survives it: first comes the request for an entity,
    // then the findings message when the run closes.
    ASSERT_TRUE(regras->ExecutaNestaThread(Pedido(3, 0, "  "), Totais("0", "0", "0", "7")));
    EXPECT_EQ(tela.memo, (std::vector<std::string>{"SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:7,00"}));
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{kInformeEntidade, kMensagemAchados}));
    EXPECT_EQ(regras->LInconsistencias(), "E");
}

TEST_F(RegrasTeste, MemoHoldsTheLastRunAndFindingRowsAreNumberedOn) {
    Prepara();
    int run = 0;
    auto corpo = [&](TContextoRegras& ctx) {
        ++run;
        // The text carries the run number so that the memo shows which run wrote it. The empty
        // text that follows must appear as a line of its own and not be dropped.
        ctx.WriteMemo("linha da execução " + std::to_string(run));
        ctx.WriteMemo("");
        ctx.INSERE_ERRO("47.4.1", "CONTAS COM SALDO INVERTIDO ", "conta " + std::to_string(run), "INDICATIVO");
        ctx.TemInconsistencias = true;
    };
    Executa(Pedido(3), corpo);
    Executa(Pedido(3), corpo);
    EXPECT_EQ(tela.memo, (std::vector<std::string>{"linha da execução 2", ""}));
    EXPECT_EQ(tela.limpezas, 2);
    // Unlike the memo, the table of findings is not emptied between runs. Both rows are there, and
    // ORDEM goes on from 1 to 2 instead of restarting.
    auto& cds = regras->CDSERROS();
    ASSERT_EQ(cds.RecordCount(), 2);
    cds.First();
    EXPECT_EQ(cds.FieldByName("ORDEM").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("ERRO").AsString(), "conta 1");
    cds.Next();
    EXPECT_EQ(cds.FieldByName("ORDEM").AsInteger(), 2);
    EXPECT_EQ(cds.FieldByName("NERRO").AsString(), "47.4.1");
    EXPECT_EQ(cds.FieldByName("TIPO").AsString(), "INDICATIVO");
    EXPECT_EQ(regras->LInconsistencias(), "E");  // an indicative finding still sets the flag
}

TEST_F(RegrasTeste, FailingQueryEndsWithTheErrorShown) {
    Prepara();
    // Must be set before the run: `Executa` otherwise expects an empty `UltimoErro` and would fail
    // the test by itself.
    esperaErro = true;
    // An exception in the body is not a refusal. The run was accepted, so `ExecutaNestaThread`
    // still returns true, and the failure is seen in `UltimoErro` and in the status.
    Executa(Pedido(3), [](TContextoRegras& ctx) { ctx.Abre(ctx.AUX, "SELECT X FROM TABELA_QUE_NAO_EXISTE"); });
    // The body never sets `TemInconsistencias`; the error alone is enough to end with "E".
    EXPECT_EQ(regras->LInconsistencias(), "E");
    EXPECT_NE(regras->UltimoErro().find("TABELA_QUE_NAO_EXISTE"), std::string::npos);
    const auto m = Mensagens();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NE(m[0].find("O seguinte erro ocorreu:"), std::string::npos);
    EXPECT_EQ(dialogos.Pedidos()[0].tipo, ui::TipoDialogo::Erro);
    EXPECT_EQ(tela.rotulos.back(), "Foram encontradas inconsistências");
    EXPECT_EQ(tela.bloqueios.back(), true);  // the screen is unblocked on every way out
}

TEST_F(RegrasTeste, WithoutHooksARunCompletesAndShowsNothing) {
    Prepara();
    // Replaces the recording hooks of `Prepara` with empty ones. The findings are numbered and the
    // status is kept without them, so `ORDEMERRO` still reaches 1.
    regras->ganchos = {};
    Executa(Pedido(3), [](TContextoRegras& ctx) {
        ctx.WriteMemo("nada");
        ctx.INSERE_ERRO("1", "2", "3", "IMPEDITIVO");
        ctx.TemInconsistencias = true;
    });
    EXPECT_EQ(regras->LInconsistencias(), "E");
    EXPECT_EQ(regras->ORDEMERRO(), 1);
    EXPECT_TRUE(Mensagens().empty());
}

// The status shows only when the label and the picture hooks are both set; the message, the findings page
// and the blocking callback go with it, each only when its own hook is set too. The memo is apart.
TEST_F(RegrasTeste, StatusShowsOnlyWithTheLabelAndThePicture) {
    struct Caso {
        const char* sem;  // the hook left unset
        bool status, pagina, bloqueio;
    };
    // One hook is missing per row. Without the label or the picture the message, the page and the
    // blocking go too; without the page or the blocking callback only that one effect is lost.
    const Caso casos[] = {{"", true, true, true},          {"rotulo", false, false, false},
                          {"figura", false, false, false}, {"pagina", true, false, true},
                          {"bloqueio", true, true, false}};
    for (const Caso& c : casos) {
        // Rebuilds the run object and binds all the hooks again, so the hook removed in the
        // previous case is back. It does not touch `tela`, which is why that is cleared separately
        // below.
        Prepara();
        const std::string sem = c.sem;
        if (sem == "rotulo") regras->ganchos.rotulo = nullptr;
        if (sem == "figura") regras->ganchos.figura = nullptr;
        if (sem == "pagina") regras->ganchos.pagina = nullptr;
        if (sem == "bloqueio") regras->ganchos._BloquearFunc = nullptr;
        tela = {};
        Executa(Pedido(3), [](TContextoRegras& ctx) {
            ctx.WriteMemo("achado");
            ctx.TemInconsistencias = true;
        });
        EXPECT_EQ(regras->LInconsistencias(), "E") << sem;
        EXPECT_EQ(tela.memo, (std::vector<std::string>{"achado"})) << sem;
        if (c.status) {
            EXPECT_EQ(tela.rotulos, (std::vector<std::string>{"Verificando inconsistências...",
                                                              "Foram encontradas inconsistências"}))
                << sem;
            EXPECT_EQ(tela.cores, (std::vector<TCorRGB>{{0, 0, 0}, {231, 75, 59}})) << sem;
            EXPECT_EQ(tela.figuras, (std::vector<int>{0, 2})) << sem;
            EXPECT_EQ(Mensagens(), (std::vector<std::string>{kMensagemAchados})) << sem;
        } else {
            EXPECT_TRUE(tela.rotulos.empty()) << sem;
            EXPECT_TRUE(tela.figuras.empty()) << sem;
            EXPECT_TRUE(Mensagens().empty()) << sem;
        }
        EXPECT_EQ(tela.paginas, c.pagina ? std::vector<int>{1} : std::vector<int>{}) << sem;
        EXPECT_EQ(tela.bloqueios, c.bloqueio ? (std::vector<bool>{false, true}) : std::vector<bool>{}) << sem;
    }
}

TEST_F(RegrasTeste, OneRunAtATimeOnItsOwnThreadAndBadEntityRefused) {
    Prepara();
    std::mutex mx;
    std::condition_variable cv;
    bool liberada = false, iniciada = false;
    std::thread::id threadDaExecucao;
    // The body reports that it has started and then waits to be released. This holds the run open
    // for as long as the test needs, with no dependence on timing.
    regras->corpo = [&](TContextoRegras&) {
        std::unique_lock<std::mutex> l(mx);
        threadDaExecucao = std::this_thread::get_id();
        iniciada = true;
        cv.notify_all();
        cv.wait(l, [&] { return liberada; });
    };
    ASSERT_TRUE(regras->INCONSISTENCIAS(Pedido(3), Totais()));
    {
        std::unique_lock<std::mutex> l(mx);
        // The predicate covers a body that signalled before this wait began. Past this point the
        // run is certainly in progress.
        cv.wait(l, [&] { return iniciada; });
    }
    EXPECT_TRUE(regras->EmExecucao());
    // The second request must come back at once with false and a reason. If it waited for the
    // first run the test would hang, since the release happens only further down.
    EXPECT_FALSE(regras->INCONSISTENCIAS(Pedido(3), Totais()));
    EXPECT_FALSE(regras->Recusa().empty());
    {
        std::lock_guard<std::mutex> l(mx);
        liberada = true;
    }
    cv.notify_all();
    // The body uses the mutex, the condition and the flags of this function by reference, so the
    // run has to finish before they go out of scope. The thread id and the final status are read
    // only after it.
    regras->Aguarda();
    EXPECT_NE(threadDaExecucao, std::this_thread::get_id());
    EXPECT_EQ(regras->LInconsistencias(), "OK");
    EXPECT_FALSE(regras->EmExecucao());

    // The entity code becomes part of filter texts such as " AND A.UG=2", so a text that is not a
    // code is refused, and the reason quotes it.
    EXPECT_FALSE(regras->ExecutaNestaThread(Pedido(3, 0, "1 OR 1=1"), Totais()));
    EXPECT_EQ(regras->Recusa(), "Código de entidade inválido: \"1 OR 1=1\"");
}

TEST_F(RegrasTeste, EntityScopeByTypeAndState) {
    struct Caso {
        const char* estado;
        int tipo;
        const char *ug, *empresa, *liquidacao;
    };
    // The texts are compared with their exact spaces. Type 0 filters by the requested entity, 2
    // here. Types 1 and 2 ignore it: SP excludes entity 0 in both, while MG takes only entity 0
    // for type 2 and leaves type 1 unrestricted, with blanks as the filter.
    const Caso casos[] = {
        {"MG", 2, " AND A.UG= 0", "  ", " "},
        {"MG", 1, "  ", "  ", " "},
        {"SP", 2, " AND A.UG <> 0 ", " AND A.EMPRESA <> 0 ", " AND A.UG <> 0 "},
        {"SP", 1, " AND A.UG <> 0 ", " AND A.EMPRESA <> 0 ", " AND A.UG <> 0 "},
        {"MG", 0, " AND A.UG=2", " AND A.EMPRESA=2", " AND A.UG=2"},
    };
    for (const Caso& c : casos) {
        Prepara(c.estado);
        std::string ug, emp, liq, desorc;
        Executa(Pedido(3, c.tipo, "2"), [&](TContextoRegras& ctx) {
            // The preparation inside this call fills in the scope, so the filters can only be read
            // after it, and they are copied out for the checks that follow the run.
            ExecutaCorpoRegras(ctx, PassosVazios());
            ug = ctx.FiltroUG();
            emp = ctx.FiltroEmpresa();
            liq = ctx.FiltroUGLiquidacao;
            desorc = ctx.escopo.ParaUG(TColunaEscopo::DESDIS_EMPRESA);
        });
        EXPECT_EQ(ug, c.ug) << c.estado << c.tipo;
        EXPECT_EQ(emp, c.empresa) << c.estado << c.tipo;
        EXPECT_EQ(liq, c.liquidacao) << c.estado << c.tipo;
        if (c.tipo == 0) {
            EXPECT_EQ(desorc, " AND DESDIS.EMPRESA=2");
        }
    }
}

TEST_F(RegrasTeste, AccumulatedYearRunsTheStepsWhoseConditionNamesNoMonth) {
    Prepara("SP", 2026, true);
    // The recorders are plain function pointers and cannot capture anything. They reach the list
    // of this test through this static pointer, which must be set before the run.
    static std::vector<int>* registro = nullptr;
    std::vector<int> passos;
    registro = &passos;
    std::vector<TPassoRegra> catalogo = CatalogoPassos();
    // a recording function per step number (plain function pointers: one template per step)
    static void (*const gravadores[30])(TContextoRegras&) = {
#define G(n) [](TContextoRegras&) { registro->push_back(n); }
        G(1),  G(2),  G(3),  G(4),  G(5),  G(6),  G(7),  G(8),  G(9),  G(10), G(11), G(12), G(13), G(14), G(15),
        G(16), G(17), G(18), G(19), G(20), G(21), G(22), G(23), G(24), G(25), G(26), G(27), G(28), G(29), G(30)
#undef G
    };
    ASSERT_EQ(catalogo.size(), 30u);
    for (size_t i = 0; i < catalogo.size(); ++i) {
        // `gravadores[i]` records the number i + 1. The catalogue must be in step order for that
        // to be the step that really ran.
        EXPECT_EQ(catalogo[i].passo, static_cast<int>(i) + 1);
        catalogo[i].executa = gravadores[i];
    }
    Executa(Pedido(15), [&](TContextoRegras& ctx) { ExecutaCorpoRegras(ctx, catalogo); });
    // SP 2026 on the standard chart: the steps without a month in their condition whose state and chart
    // conditions hold, and the two whose months include the accumulated year (17 and 20); step 26 rebuilds
    // the filters in every run
    EXPECT_EQ(passos, (std::vector<int>{1, 4, 6, 8, 10, 11, 12, 15, 16, 17, 18, 19, 20, 22, 26}));
    // `passos` dies with this test, so the static pointer must not keep its address.
    registro = nullptr;
}

// The "runs when" column of the catalogue: which steps run for a state, year, chart, month and
// type (the steps' own inner conditions are theirs).
TEST_F(RegrasTeste, StepsRunByStateYearChartMonthAndType) {
    struct Caso {
        const char* estado;
        int ano;
        bool planoPadrao;
        int mes, tipo;
        bool origemExtra;
        std::vector<int> esperado;
    };
    // Neighbouring rows isolate a condition. SP from 2019 to 2018 loses step 10, and from 2018 to
    // 2017 gains step 5; MT from 2016 to 2015 gains step 9. SP 2022 from type 0 to 1 loses step
    // 27. RO from month 13 to 12 loses step 9 and gains 2 and 20. Comparing whole lists also fixes
    // the order of the steps.
    const Caso casos[] = {
        {"SP", 2026, true, 1, 0, false, {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16, 18, 19, 20, 22, 26, 27, 29}},
        {"SP", 2026, true, 3, 0, true, {1, 2, 3, 4, 6, 8, 10, 11, 12, 15, 16, 18, 19, 20, 22, 26, 27, 28, 29}},
        {"SP", 2022, true, 3, 0, false, {1, 2, 3, 4, 6, 8, 10, 11, 12, 15, 16, 18, 19, 20, 22, 26, 27, 29}},
        {"SP", 2022, true, 3, 1, false, {1, 2, 3, 4, 6, 8, 10, 11, 12, 15, 16, 18, 19, 20, 22, 26, 29}},
        {"SP", 2019, true, 6, 1, false, {1, 2, 3, 4, 6, 8, 10, 11, 12, 15, 16, 18, 19, 20, 22, 25, 26}},
        {"SP", 2018, true, 6, 1, false, {1, 2, 3, 4, 6, 8, 11, 12, 15, 16, 18, 19, 20, 22, 25, 26}},
        {"SP", 2017, true, 6, 1, false, {1, 2, 3, 4, 5, 6, 8, 11, 12, 15, 16, 18, 19, 20, 22, 25, 26}},
        {"MT", 2016, true, 12, 0, false, {1, 2, 3, 4, 5, 6, 8, 11, 12, 16, 17, 18, 19, 20, 21, 22, 26}},
        {"MT", 2015, true, 12, 0, false, {1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 16, 17, 18, 19, 20, 21, 22, 26}},
        {"RO", 2025, true, 13, 0, false, {1, 3, 4, 6, 8, 9, 11, 12, 16, 17, 18, 19, 22, 26}},
        {"RO", 2025, true, 12, 0, false, {1, 2, 3, 4, 6, 8, 11, 12, 16, 17, 18, 19, 20, 22, 26}},
        {"PI", 2020, true, 14, 0, false, {1, 3, 4, 6, 8, 11, 12, 14, 16, 17, 18, 19, 20, 22, 26}},
        {"TO", 2020, true, 14, 0, false, {1, 3, 4, 6, 8, 11, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 26}},
        {"RS", 2026, false, 0, 0, false, {1, 8, 11, 12, 16, 18, 19, 20, 22, 26, 30}},
    };
    static std::vector<int>* registro = nullptr;
    static void (*const gravadores[30])(TContextoRegras&) = {
#define G(n) [](TContextoRegras&) { registro->push_back(n); }
        G(1),  G(2),  G(3),  G(4),  G(5),  G(6),  G(7),  G(8),  G(9),  G(10), G(11), G(12), G(13), G(14), G(15),
        G(16), G(17), G(18), G(19), G(20), G(21), G(22), G(23), G(24), G(25), G(26), G(27), G(28), G(29), G(30)
#undef G
    };
    for (const Caso& c : casos) {
        // State, year and chart belong to the installation and the run object, so each row needs
        // new ones. Month, type and the extra-origin option travel in the request.
        Prepara(c.estado, c.ano, c.planoPadrao);
        std::vector<TPassoRegra> catalogo = CatalogoPassos();
        ASSERT_EQ(catalogo.size(), 30u);
        for (size_t i = 0; i < catalogo.size(); ++i) catalogo[i].executa = gravadores[i];
        std::vector<int> passos;
        registro = &passos;
        TPedidoInconsistencias p = Pedido(c.mes, c.tipo);
        p.AnaliseOrigemExtra = c.origemExtra;
        Executa(p, [&](TContextoRegras& ctx) { ExecutaCorpoRegras(ctx, catalogo); });
        EXPECT_EQ(passos, c.esperado) << c.estado << " " << c.ano << " month " << c.mes << " type " << c.tipo;
        registro = nullptr;
    }
}

// Preparation steps 3 and 5: journal document numbers are matched by their first six characters only when a
// commitment-issue document of the year's kind is lettered, and December counts the payables inscribed with the
// year's own commitments in GO from 2023 and RO from 2024.
TEST_F(RegrasTeste, PreparationMatchesDocumentNumbersByYearAndFlagsDecemberPayables) {
    struct CasoDocumento {
        int ano;
        const char *balco, *ndoc;
        int ie;
        const char* expressao;
    };
    const char* const seis = " SUBSTRING(A.NDOC FROM 1 FOR 6) ";
    const char* const inteiro = " A.NDOC ";
    // Each accepted combination has near misses beside it. Account 531100000 in 2026 counts with
    // the letter E and IE 1, but not with F, nor with A under IE 2. When one matches, "000123E" is
    // compared as "000123".
    const CasoDocumento documentos[] = {
        {2018, "896210100", "000123A", 1, seis},    {2017, "896210100", "000123A", 1, inteiro},
        {2017, "891210100", "000123B", 1, seis},    {2018, "891210100", "000123A", 1, inteiro},
        {2026, "531100000", "000123E", 1, seis},    {2026, "531100000", "000123F", 1, inteiro},
        {2026, "531100000", "000123A", 2, inteiro}, {2026, "631100000", "000123A", 1, inteiro},
    };
    for (const CasoDocumento& c : documentos) {
        // A new database for each case leaves the line below as the only journal document, so no
        // earlier case can decide the expression.
        Prepara("SP", c.ano, true);
        Lanca(c.balco, c.ndoc, std::to_string(c.ano), std::to_string(c.ano) + "-03-10", "1.00", "0", c.ie);
        std::string expressao;
        Executa(Pedido(3), [&](TContextoRegras& ctx) {
            ExecutaCorpoRegras(ctx, PassosVazios());
            expressao = ctx.ExpressaoDocumento;
        });
        EXPECT_EQ(expressao, c.expressao) << c.ano << " " << c.balco << " " << c.ndoc << " IE " << c.ie;
    }
    struct CasoRestos {
        const char* estado;
        int ano, mes;
        bool inscricao;
    };
    // For GO and RO the row that holds is followed by the year before, and for GO also by
    // November. SP and MG stay false even in December.
    const CasoRestos restos[] = {
        {"GO", 2023, 12, true},  {"GO", 2022, 12, false}, {"GO", 2023, 11, false}, {"RO", 2024, 12, true},
        {"RO", 2023, 12, false}, {"SP", 2026, 12, false}, {"MG", 2026, 12, false},
    };
    for (const CasoRestos& c : restos) {
        Prepara(c.estado, c.ano, true);
        // Starts from the opposite of the expected value, so a preparation that left the flag
        // alone would fail. GO 2023 in December must turn false into true; the other months, years
        // and states must turn true into false.
        regras->vInscricaoRestosMes12 = !c.inscricao;
        Executa(Pedido(c.mes), CorpoVazio);
        EXPECT_EQ(regras->vInscricaoRestosMes12, c.inscricao) << c.estado << " " << c.ano << " month " << c.mes;
    }
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
