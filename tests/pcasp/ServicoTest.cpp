// The chart-rules service over a scripted query runner: construction, layouts, partition
// condition, version, monthly movement chain and filters.

#include <gtest/gtest.h>

#include "platform/os/ErroConversao.h"

#include <memory>

#include "AcessoFalso.h"
#include "pcasp/TPCASP.h"

namespace qvor::pcasp {
namespace {

using teste::AcessoFalso;
using teste::ConsultaFeita;
using teste::Contem;
using teste::Linhas;

// The answers of a small installation: client rows, the state's ESTADOS_PCASP row and anything else.
struct Instalacao {
    // The count matters when no partition is given: with more than one client Create cannot tell
    // which one is meant and throws.
    std::int64_t clientes = 1;
    std::string pcasp = "S";
    std::string cgc = "11222333000144";
    std::string flags;          // revenue, expense, chart flags; "" = no ESTADOS_PCASP row
    std::string exercInicial;   // "" = no row
    // Receives the queries that no earlier branch of the runner recognised. A test may set or
    // replace it after the service exists, because the runner looks it up again at each query.
    std::function<TDadosPCASP(const ConsultaFeita&)> outras;

    std::shared_ptr<AcessoFalso> Acesso() {
        auto a = std::make_shared<AcessoFalso>();
        // The lambda holds a pointer to this object, so the Instalacao must outlive the use of the
        // runner and must not be moved. In return, a change to a field shows in the next answer.
        // The branches are tried in order, and outras cannot override a query matched above it.
        a->responde = [this](const ConsultaFeita& c) -> TDadosPCASP {
            if (Contem(c.sql, "count(CGC)")) return Linhas({"COUNT"}, {{clientes}});
            if (Contem(c.sql, "select pcasp from cadcli")) return Linhas({"PCASP"}, {{pcasp}});
            if (Contem(c.sql, "select cgc from cadcli")) return Linhas({"CGC"}, {{cgc}});
            if (Contem(c.sql, "UTILIZA_RECEITA_PADRAO")) {
                // Column names with no rows stand for a query that worked and found nothing, which
                // is the case of a state without a row.
                if (flags.empty()) return Linhas({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"}, {});
                return Linhas({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"},
                              {{flags.substr(0, 1), flags.substr(1, 1), flags.substr(2, 1)}});
            }
            if (Contem(c.sql, "exerc_inicial")) {
                if (exercInicial.empty()) return Linhas({"EXERC_INICIAL"}, {});
                return Linhas({"EXERC_INICIAL"}, {{exercInicial}});
            }
            // Calling an empty std::function would throw std::bad_function_call, so a test that
            // sets no handler gets an empty result instead.
            if (outras) return outras(c);
            return TDadosPCASP{};
        };
        return a;
    }
};

TEST(LayoutEstadoTest, EstadoEAnoDecidemOsLayouts) {
    // S selects the SP layout and N the state's own, separately for revenue, expense and chart: PB
    // in 2014 with N, S, N gives PB, SP, PB. Year rules come before the flags: MA up to 2019 and
    // RJ up to 2024 take SP whatever the row says, and from the next year their own code even with
    // S, S, S. In these rows padrao is true exactly when the chart layout is SP.
    struct Caso {
        const char* uf;
        const char* ano;
        TFlagsEstadoPCASP flags;
        const char* receita;
        const char* despesa;
        const char* plano;
        bool padrao;
    } casos[] = {
        {"MA", "2019", {"N", "N", "N"}, "SP", "SP", "SP", true},
        {"MA", "2020", {"S", "S", "S"}, "MA", "MA", "MA", false},
        {"RJ", "2024", {"S", "S", "S"}, "SP", "SP", "SP", true},
        {"RJ", "2025", {"S", "S", "S"}, "RJ", "RJ", "RJ", false},
        {"RJ", "2024", {}, "SP", "SP", "SP", true},
        {"PE", "2013", {"S", "N", "N"}, "SP", "PE", "SP", true},
        {"PE", "2014", {"S", "N", "N"}, "SP", "PE", "PE", false},
        {"RR", "2013", {"N", "N", "N"}, "SP", "SP", "SP", true},
        {"PI", "2013", {"N", "N", "N"}, "SP", "SP", "SP", true},
        {"PB", "2013", {"N", "N", "N"}, "SP", "SP", "SP", true},
        {"PI", "2014", {"N", "N", "N"}, "PI", "PI", "PI", false},
        {"PB", "2014", {"N", "S", "N"}, "PB", "SP", "PB", false},
        {"SC", "2026", {"S", "S", "S"}, "SP", "SP", "SP", true},
        {"AC", "2026", {}, "AC", "AC", "AC", false},
    };
    for (const auto& c : casos) {
        const auto r = CalculaLayoutEstado(c.uf, c.ano, c.flags);
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano);
        EXPECT_EQ(r.UFReceita, c.receita);
        EXPECT_EQ(r.UFDespesa, c.despesa);
        EXPECT_EQ(r.UFPlano, c.plano);
        EXPECT_EQ(r.UtilizaPlanoPadrao, c.padrao);
    }
    // States with no year rule never convert the year.
    EXPECT_NO_THROW(CalculaLayoutEstado("SC", "xx", {}));
    // RJ has a year rule, so its year must be converted and bad text raises the error even with
    // empty flags.
    EXPECT_THROW(CalculaLayoutEstado("RJ", "xx", {}), qvor::os::ErroConversao);
}

// A fiscal year that is not a whole number raises the conversion error every reader of whole
// numbers raises (so the error screen shows its conversion message), not the library's own error.
TEST(ConstrucaoTest, AnoQueNaoEhNumeroLevantaOErroDeConversao) {
    // These states need the year as a number while the service is built: MG for its source filter,
    // MA and RJ for their layouts.
    for (const char* uf : {"MG", "MA", "RJ"}) {
        Instalacao inst;
        auto acesso = inst.Acesso();
        // A try block is used instead of EXPECT_THROW because the caught error is inspected: its
        // message wraps the text in quotes, while TextoLido gives the text as it was read.
        try {
            TPCASP::Create(uf, "20x6", acesso, -1);
            FAIL() << uf << ": a construção deveria falhar";
        } catch (const qvor::os::ErroConversao& e) {
            EXPECT_STREQ(e.what(), "'20x6' não é um valor inteiro válido") << uf;
            EXPECT_EQ(e.TextoLido(), "20x6") << uf;
        }
    }
}

TEST(ConstrucaoTest, VariosClientesSemParticaoFalha) {
    Instalacao inst;
    inst.clientes = 2;
    auto acesso = inst.Acesso();
    try {
        TPCASP::Create("SP", "2026", acesso, -1);
        FAIL() << "a construção deveria falhar";
    } catch (const EPCASPErro& e) {
        EXPECT_STREQ(e.what(), "Necessário informar o DB no construtor da classe “TPCASP” do Projeto!");
    }
    // The count is the first query and here also the last: the failure comes before any client
    // data is read.
    ASSERT_EQ(acesso->consultas.size(), 1u);
}

TEST(ConstrucaoTest, ComParticaoNaoContaClientesEFiltraPeloDB) {
    Instalacao inst;
    inst.clientes = 2;
    auto acesso = inst.Acesso();
    // Zero is a real partition number; it takes a negative number such as -1 to mean that there is
    // none. A test for "greater than zero" would lose this client.
    auto s = TPCASP::Create("SP", "2026", acesso, 0);
    EXPECT_TRUE(s->PCASPAtivo());
    ASSERT_GE(acesso->consultas.size(), 2u);
    EXPECT_FALSE(Contem(acesso->consultas[0].sql, "count"));
    // The whole text is compared, blanks included: the condition built by FiltraDB brings two
    // blanks before WHERE and one after the number.
    EXPECT_EQ(acesso->consultas[0].sql, "select pcasp from cadcli   WHERE DB = 0 ");
    // The connection used to read the settings is released once by the time Create returns.
    EXPECT_EQ(acesso->desconexoes, 1);
}

TEST(ConstrucaoTest, EstadoSemLinhaUsaOProprioCodigo) {
    Instalacao inst;
    auto acesso = inst.Acesso();
    auto s = TPCASP::Create("AC", "2026", acesso, -1);
    EXPECT_EQ(s->GetUFReceita(), "AC");
    EXPECT_EQ(s->GetUFDespesa(), "AC");
    EXPECT_EQ(s->GetUFPlano(), "AC");
    EXPECT_FALSE(s->GetUtilizaPlanoPadrao());
    EXPECT_TRUE(s->GetUtilizaPcasp());
    // The state reaches the chart database as a parameter.
    const auto& estados = acesso->consultas.at(2);
    // With no partition the client count and the pcasp flag are read first, so the state query is
    // the third one, at index 2.
    EXPECT_TRUE(estados.pcasp);
    EXPECT_EQ(std::get<std::string>(*estados.Parametro("UF")), "AC");
}

TEST(ConstrucaoTest, FalhaNaConfiguracaoDesconectaEPropaga) {
    Instalacao inst;
    inst.outras = nullptr;
    auto acesso = inst.Acesso();
    // The original handler is copied before the member is replaced. The new lambda passes other
    // queries on to that copy; calling acesso->responde there would call itself without end.
    auto base = acesso->responde;
    acesso->responde = [base](const ConsultaFeita& c) -> TDadosPCASP {
        if (Contem(c.sql, "ESTADOS_PCASP")) throw std::runtime_error("table unknown ESTADOS_PCASP");
        return base(c);
    };
    EXPECT_THROW(TPCASP::Create("SP", "2026", acesso, -1), std::runtime_error);
    // The count of one shows that the disconnection also happens when the error leaves Create, so
    // a failed construction does not keep the connection open.
    EXPECT_EQ(acesso->desconexoes, 1);
}

TEST(ConstrucaoTest, FiltroFonteDeMinasGerais) {
    // The padded form takes the last digit of a two-digit code and the last two of a three-digit
    // group: foncodigo 1 becomes 01 and gives 1, vingrupo 23 becomes 023 and gives 23, together
    // 123. The special form needs both the 2017 year and a configured number equal to the
    // client's; with equal numbers 2018 already has the padded form.
    struct Caso {
        const char* ano;
        const char* especial;
        const char* filtro;
        // The default value lets a row leave the client out and vary just the year and the
        // configured number.
        const char* cgc = "11222333000144";  // the client's tax number
    } casos[] = {
        {"2017", "11222333000144", " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo "},
        {"2017", "11222333000144",  // another client
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)",
         "99888777000166"},
        {"2017", "",  // no configured tax number and a client without one: still not the special case
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)",
         ""},
        {"2018", "11222333000144",
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"},
        {"2017", "",  // no configured tax number: no client qualifies
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"},
        {"2022", "",
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"},
        {"2023", "", " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo "},
    };
    for (const auto& c : casos) {
        Instalacao inst;
        // The tax number has to be in place before Create, which is when the service reads it and
        // settles the filter.
        inst.cgc = c.cgc;
        TPCASPConfiguracao cfg;
        cfg.CnpjEspecialMG = c.especial;
        auto s = TPCASP::Create("MG", c.ano, inst.Acesso(), -1, cfg);
        EXPECT_EQ(s->FiltroFonte(), c.filtro) << c.ano << " '" << c.especial << "'";
    }
    Instalacao sp;
    EXPECT_EQ(TPCASP::Create("SP", "2026", sp.Acesso(), -1)->FiltroFonte(), "");
}

TEST(ConstrucaoTest, AssignCopiaAsConfiguracoesSemNovasConsultas) {
    Instalacao mg;
    // The three flags differ on purpose: revenue and chart come out as SP and expense as MG, so a
    // copy that mixed the layouts up would be noticed.
    mg.flags = "SNS";
    mg.exercInicial = "2014";
    auto acesso = mg.Acesso();
    TPCASPConfiguracao cfg;
    cfg.CnpjEspecialMG = mg.cgc;
    auto origem = TPCASP::Create("MG", "2017", acesso, 2, cfg);
    // Asking once before the copies makes the source read and keep its first-year answer. Without
    // this call the copies would have no answer to take over and would have to query.
    ASSERT_TRUE(origem->GetUtilizaPcasp());

    Instalacao sc;
    // The target that already exists differs in state, year, partition and pcasp flag, so a
    // setting left over from it would show in the checks below.
    sc.pcasp = "N";
    IPCASPPtr sobre = TPCASP::Create("SC", "2026", sc.Acesso(), -1);
    IPCASPPtr vazio;
    // Assign takes the pointer by reference and must handle both cases: an empty pointer, for
    // which it supplies a service, and one that already holds a service.
    for (IPCASPPtr* alvo : {&vazio, &sobre}) {
        origem->Assign(*alvo);
        ASSERT_TRUE(*alvo);
        const size_t antes = acesso->consultas.size();
        // The cast is to a reference, so a target of another type throws std::bad_cast and fails
        // the test instead of giving a null pointer.
        const auto& t = dynamic_cast<const TPCASP&>(**alvo);
        EXPECT_EQ(t.GetUFReceita(), "SP");
        EXPECT_EQ(t.GetUFDespesa(), "MG");
        EXPECT_EQ(t.GetUFPlano(), "SP");
        EXPECT_TRUE(t.GetUtilizaPlanoPadrao());
        EXPECT_EQ(t.Estado(), "MG");
        EXPECT_EQ(t.Exercicio(), "2017");
        EXPECT_EQ(t.DB(), 2);
        EXPECT_TRUE(t.PCASPAtivo());
        EXPECT_EQ(t.FiltroFonte(), " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
        // The pointers are compared: source and copy share one data access object, so queries from
        // either are recorded in the same list.
        EXPECT_EQ(t.DataAccessPtr(), origem->DataAccessPtr());
        EXPECT_TRUE((*alvo)->GetUtilizaPcasp());
        EXPECT_EQ(t.FiltraDB("", "WHERE"), "  WHERE DB = 2 ");
        EXPECT_EQ(acesso->consultas.size(), antes);  // the first-year answer came with the copy
    }
}

TEST(FiltraDBTest, FormaDaCondicao) {
    EXPECT_EQ(FiltraDBParticao(3, "", "WHERE"), "  WHERE DB = 3 ");
    // Blanks around the alias and the operator are trimmed, and the alias is joined with a dot: "
    // a " and " and " give "and a.DB = 3".
    EXPECT_EQ(FiltraDBParticao(3, " a ", " and "), "  and a.DB = 3 ");
    EXPECT_EQ(FiltraDBParticao(0, "", ""), " DB = 0 ");
    // With no partition the result is an empty text, so a caller can append it to a query without
    // a test of its own.
    EXPECT_EQ(FiltraDBParticao(-1, "a", "and"), "");
    // The alias is written into the SQL text and cannot be bound as a parameter, so anything that
    // is not a plain name is refused.
    EXPECT_THROW(FiltraDBParticao(1, "a.b", "and"), EPCASPErro);
}

TEST(VersaoTest, VersaoMinimaEFalhaSilenciosaRegistrada) {
    Instalacao inst;
    // Captured by reference in the handler, so the same service can first be answered and later,
    // once this turns true, meet a failing database.
    bool falhar = false;
    inst.outras = [&](const ConsultaFeita& c) -> TDadosPCASP {
        if (Contem(c.sql, "NROVERSAOEVENTO")) {
            if (falhar) throw std::runtime_error("unavailable database");
            return Linhas({"VERSAO"}, {{std::int64_t{2470}}});
        }
        return {};
    };
    std::vector<std::string> registro;
    TPCASPConfiguracao cfg;
    cfg.RegistraErro = [&](const std::string& m) { registro.push_back(m); };
    auto s = TPCASP::Create("SP", "2026", inst.Acesso(), -1, cfg);
    EXPECT_EQ(s->GetVersao(), 2470);
    // The minimum is inclusive: 2470 satisfies 2470 and fails 2471.
    EXPECT_TRUE(s->VersaoMinima(2469));
    EXPECT_TRUE(s->VersaoMinima(2470));
    EXPECT_FALSE(s->VersaoMinima(2471));
    EXPECT_TRUE(registro.empty());
    falhar = true;
    // VersaoMinima turns a failed read into false and one log entry, even for version 1. False can
    // therefore mean "too old" or "could not be read", and the log tells them apart.
    EXPECT_FALSE(s->VersaoMinima(1));
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_TRUE(Contem(registro[0], "unavailable database"));
    // GetVersao lets the same error through. That it fails now, after having returned 2470, also
    // shows that it queries again and does not keep the number.
    EXPECT_THROW(s->GetVersao(), std::runtime_error);
}

TEST(UtilizaPcaspTest, PrimeiroExercicio) {
    // SC in 2014 is not yet in use when the first year is 2015, but is when it is 2014 or has no
    // row. PA with pcasp S answers true without looking at the first year; with N it has to read
    // it, and 2014 before 2015 gives false.
    struct Caso {
        const char* uf;
        const char* ano;
        const char* inicial;
        const char* pcasp;
        bool esperado;
        bool consulta;  // reads exerc_inicial
    } casos[] = {
        {"SC", "2014", "2015", "S", false, true}, {"SC", "2014", "2014", "S", true, true},
        {"SC", "2014", "", "S", true, true},      {"PA", "2014", "2015", "S", true, false},
        {"PA", "2014", "2015", "N", false, true},
    };
    for (const auto& c : casos) {
        Instalacao inst;
        inst.exercInicial = c.inicial;
        inst.pcasp = c.pcasp;
        auto acesso = inst.Acesso();
        auto s = TPCASP::Create(c.uf, c.ano, acesso, -1);
        // Taken after Create, so the difference below counts just the queries made by
        // GetUtilizaPcasp.
        const size_t antes = acesso->consultas.size();
        EXPECT_EQ(s->GetUtilizaPcasp(), c.esperado) << c.uf << c.ano << c.inicial;
        // The second call must repeat the answer without another query; otherwise the difference
        // checked next would be 2 in the rows that expect 1.
        EXPECT_EQ(s->GetUtilizaPcasp(), c.esperado);
        EXPECT_EQ(acesso->consultas.size() - antes, c.consulta ? 1u : 0u) << c.uf << c.ano;
    }
    Instalacao pr;
    // The states with a chart of their own, and no other.
    for (std::string_view uf : CodigosUF()) {
        const bool estadual = uf == "PR" || uf == "TO" || uf == "RO" || uf == "MT" || uf == "AL" ||
                              uf == "RS" || uf == "PA";
        EXPECT_EQ(TPCASP::Create(std::string(uf), "2026", pr.Acesso(), -1)->GetUtilizaPcaspEstadual(),
                  estadual)
            << uf;
    }
    EXPECT_TRUE(TPCASP::Create("PR", "2026", pr.Acesso(), -1)->GetUtilizaPcaspEstadual());
    EXPECT_FALSE(TPCASP::Create("SC", "2026", pr.Acesso(), -1)->GetUtilizaPcaspEstadual());
    // The services made from now on see the new first year. With 2030 still ahead of 2026, even
    // PR, which has a chart of its own, answers false.
    pr.exercInicial = "2030";
    EXPECT_FALSE(TPCASP::Create("PR", "2026", pr.Acesso(), -1)->GetUtilizaPcaspEstadual());
}

TEST(MovimentoMesTest, PeriodosDeEncerramentoNaoConsultam) {
    Instalacao inst;
    auto acesso = inst.Acesso();
    auto s = TPCASP::Create("SP", "2026", acesso, -1);
    const size_t antes = acesso->consultas.size();
    // From here on any query would return a row, so a false answer cannot come from an empty
    // result; the unchanged count confirms that nothing was asked.
    acesso->responde = [](const ConsultaFeita&) { return Linhas({"X"}, {{std::int64_t{1}}}); };
    for (int mes : {13, 14, 15, 255}) EXPECT_FALSE(s->PossuiMovimentoMes(static_cast<std::uint8_t>(mes), "001"));
    EXPECT_EQ(acesso->consultas.size(), antes);
}

TEST(MovimentoMesTest, CadeiaParaNoPrimeiroAchadoEEmpresaVaiComoParametro) {
    Instalacao inst;
    // The number of the query that finds a row. The handler counts just the movement queries,
    // because those made by Create are answered before outras is reached.
    int achaNa = 3;  // the view of liquidations answers
    int feitas = 0;
    inst.outras = [&](const ConsultaFeita&) -> TDadosPCASP {
        ++feitas;
        if (feitas == achaNa) return Linhas({"PKEMP"}, {{std::int64_t{7}}});
        return Linhas({"PKEMP"}, {});
    };
    auto acesso = inst.Acesso();
    auto s = TPCASP::Create("SP", "2026", acesso, -1);
    const size_t antes = acesso->consultas.size();
    // The apostrophe would end a quoted SQL text early, so this name shows that the entity travels
    // as a parameter and is not pasted into the query.
    EXPECT_TRUE(s->PossuiMovimentoMes(1, "O'Brien"));
    // The chain stops at the first row found: the third query answers, so the fourth and fifth are
    // not sent. The check is an ASSERT because the lines below index into these queries.
    ASSERT_EQ(acesso->consultas.size() - antes, 3u);
    const auto& primeira = acesso->consultas[antes];
    EXPECT_TRUE(Contem(primeira.sql, "from ordcai a"));
    EXPECT_TRUE(Contem(primeira.sql, "and c.empresa  = :EMPRESA "));
    EXPECT_FALSE(Contem(primeira.sql, "O'Brien"));
    EXPECT_EQ(std::get<std::string>(*primeira.Parametro("EMPRESA")), "O'Brien");
    EXPECT_EQ(std::get<std::int64_t>(*primeira.Parametro("MES")), 1);
    // The start date is 1 January of the service's own year, bound as a date value and not as
    // text.
    EXPECT_EQ(std::get<TDataSQL>(*primeira.Parametro("INICIO_ANO")), (TDataSQL{2026, 1, 1}));
    EXPECT_TRUE(Contem(acesso->consultas[antes + 2].sql, "from viewliq v"));
    EXPECT_TRUE(Contem(acesso->consultas[antes + 2].sql, "b.empresa  = :EMPRESA"));

    // None finds a row: all five run; a blank entity means all entities.
    achaNa = 0;
    feitas = 0;
    const size_t antes2 = acesso->consultas.size();
    EXPECT_FALSE(s->PossuiMovimentoMes(12, "  "));
    ASSERT_EQ(acesso->consultas.size() - antes2, 5u);
    for (size_t i = antes2; i < acesso->consultas.size(); ++i) {
        // For a blank entity both the condition and its parameter must go. Leaving one without the
        // other would give a query whose parameters do not match its text.
        EXPECT_FALSE(Contem(acesso->consultas[i].sql, "EMPRESA"));
        EXPECT_EQ(acesso->consultas[i].Parametro("EMPRESA"), nullptr);
    }
}

TEST(MovimentoMesTest, MesZeroEParticao) {
    Instalacao inst;
    auto acesso = inst.Acesso();
    auto s = TPCASP::Create("SP", "2026", acesso, 4);
    const size_t antes = acesso->consultas.size();
    // The handler is set after Create and still takes effect. It answers with a row at once, so
    // month zero is settled by a single query, on tabempresa and not on the tables of the monthly
    // chain.
    inst.outras = [](const ConsultaFeita&) { return Linhas({"EMPRESA"}, {{std::string("001")}}); };
    EXPECT_TRUE(s->PossuiMovimentoMes(0, "001"));
    ASSERT_EQ(acesso->consultas.size() - antes, 1u);
    const auto& c = acesso->consultas[antes];
    EXPECT_TRUE(Contem(c.sql, "from tabempresa a"));
    EXPECT_TRUE(Contem(c.sql, "or a.data_inicio is null)and a.empresa  = :EMPRESA "));
    // Partition 4 adds its condition with the alias of the table in this query; the unqualified
    // form would be "DB = 4".
    EXPECT_TRUE(Contem(c.sql, "and a.DB = 4 "));
    EXPECT_EQ(std::get<TDataSQL>(*c.Parametro("INICIO_EXT")), (TDataSQL{2026, 1, 1}));
}

TEST(FiltroFonteLivreTest, PorEstadoEApelidoVerificado) {
    // The column and the list of codes depend on the state, and the states with an empty text add
    // no condition. Because the column is cast to a number, leading zeros in a list change
    // nothing: 0001 matches as 1. In GO the codes 90 to 93 count just together with one of three
    // VINGRUPO values. An empty alias, as in the TO row, leaves out the dot too.
    struct Caso {
        const char* uf;
        const char* alias;
        const char* filtro;
    } casos[] = {
        {"SP", "d", " ( CAST(d.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
        {"PR", "d", ""},
        {"RS", "CONDIA_TCE", " ( CAST(CONDIA_TCE.FONCODIGO AS INTEGER) IN (0001,0020) ) "},
        {"MG", "x", " ( CAST(x.VINGRUPO AS INTEGER) IN (000,001) ) "},
        {"GO", "a",
         " ((CAST(a.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(a.FONCODIGO AS INTEGER) IN "
         "(90,91,92,93) AND a.VINGRUPO IN ('024','028','032'))) "},
        {"TO", "", " ( CAST(FONCODIGO AS INTEGER) IN (00) ) "},
        {"BA", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (0,01) ) "},
        {"CE", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (1) ) "},
        {"MT", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"MS", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"PA", "q", " ( CAST(q.FONGRUPO AS INTEGER) IN (1,3) ) "},
        {"PI", "q", " ( CAST(q.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"RR", "q", " ( CAST(q.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"AM", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (010) ) "},
        {"AP", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"MA", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RO", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RN", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (00,000) ) "},
        {"PB", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (00,001,111) ) "},
        {"RJ", "q", " ( CAST(q.FONCODIGO AS INTEGER) IN (0,00,11) ) "},
        {"AC", "q", ""}, {"AL", "q", ""}, {"DF", "q", ""}, {"ES", "q", ""},
        {"PE", "q", ""}, {"SC", "q", ""}, {"SE", "q", ""},
    };
    for (const auto& c : casos) {
        Instalacao inst;
        EXPECT_EQ(TPCASP::Create(c.uf, "2026", inst.Acesso(), -1)->GetFiltroFonteLivre(c.alias), c.filtro) << c.uf;
    }
    Instalacao inst;
    auto s = TPCASP::Create("SP", "2026", inst.Acesso(), -1);
    // The alias becomes part of the SQL text, so a dot, a leading digit, a blank, brackets or a
    // semicolon must each raise the error before any filter is built.
    for (const char* ruim : {"d.x", "1a", "a) OR (1=1", "a b", "a;"}) {
        EXPECT_THROW(s->GetFiltroFonteLivre(ruim), EPCASPErro) << ruim;
    }
    // An underscore may start the alias, and digits and the dollar sign may follow.
    EXPECT_NO_THROW(s->GetFiltroFonteLivre("_a$1"));
}

// National category list: (c, g, m, e, d, tipo).
TDadosPCASP ListaNacional(std::vector<std::vector<std::string>> linhas) {
    TDadosPCASP d;
    d.Campos = {"C", "G", "M", "E", "D", "TIPO"};
    for (auto& l : linhas) {
        // Each text of the row becomes one cell value. A row needs six texts, in the order of the
        // column names above, since cells are matched to columns by position.
        std::vector<TValorPCASP> v(l.begin(), l.end());
        d.Linhas.push_back(std::move(v));
    }
    return d;
}

// Keeps the installation, the runner and the service together, since the two handlers point back
// into this object. It must therefore stay where it was built: a copy would have a runner that
// still reads the fields of the first one.
struct ServicoCatec {
    Instalacao inst;
    std::shared_ptr<AcessoFalso> acesso;
    std::shared_ptr<TPCASP> s;
    int leituras = 0;

    ServicoCatec(const char* uf, const char* ano, std::vector<std::vector<std::string>> lista,
                 const char* flags = "") {
        // The flags must be set before Create at the end of this constructor, because the layouts
        // are worked out there.
        inst.flags = flags;
        // The list is copied into the handler because the constructor argument is gone when the
        // service reads the list later.
        inst.outras = [this, lista](const ConsultaFeita& c) -> TDadosPCASP {
            if (Contem(c.sql, "from tabcatec where uf = 'ZZ'")) {
                // Counts how often the national list is read, so a test can tell a kept list from
                // a repeated query.
                ++leituras;
                return ListaNacional(lista);
            }
            return {};
        };
        acesso = inst.Acesso();
        s = TPCASP::Create(uf, ano, acesso, -1);
    }
};

TEST(FiltroCatecTest, CondicoesPelaListaNacional) {
    const std::vector<std::vector<std::string>> lista = {
        {"3", "3", "90", "39", "00", "S"}, {"3", "3", "90", "39", "01", "A"}, {"3", "1", "90", "94", "00", "A"},
        {"3", "3", "90", "30", "00", "S"}, {"3", "3", "90", "93", "98", "A"}, {"3", "3", "20", "01", "01", "A"},
        {"3", "1", "90", "01", "00", "A"}, {"3", "3", "90", "34", "00", "A"},
    };
    struct Caso {
        const char* uf;
        const char* ano;
        const char* catec;
        const char* desdobramento;
        const char* condicao;
    } casos[] = {
        {"SC", "2026", "3.3.90.39.99", "", " TABCATEC.CATEC LIKE '339039%' "},
        {"SC", "2026", "3.3.90.77.01", "", " TABCATEC.CATEC LIKE '3390%' "},
        {"SC", "2026", "3.3.71.77.01", "", " TABCATEC.CATEC LIKE '33%' "},
        {"SC", "2026", "3.9.71.77.01", "", " TABCATEC.CATEC LIKE '3%' "},
        {"SC", "2026", "4.4.90.51", "", " TABCATEC.CATEC LIKE '-1%' "},
        {"SC", "2026", "7.1.10.10", "", " TABCATEC.CATEC LIKE '-1%' "},
        {"GO", "2026", "3.3.90.94", "", " TABCATEC.CATEC LIKE '319094%' "},
        {"GO", "2026", "3.3.90.01.01", "", " TABCATEC.CATEC LIKE '319001%' "},
        {"GO", "2026", "3.3.90.03", "", " TABCATEC.CATEC LIKE '3190%' "},
        {"GO", "2026", "3.1.90.34", "", " TABCATEC.CATEC LIKE '339034%' "},
        {"SC", "2026", "3.3.90.01.01", "", " TABCATEC.CATEC LIKE '3390%' "},
        {"SC", "2026", "3.1.90.34", "", " TABCATEC.CATEC LIKE '3190%' "},
        {"SP", "2021", "3.3.90.93.98", "", " (( TABCATEC.CATEC LIKE '339093%' ) OR (TABCATEC.CATEC LIKE '339098%')) "},
        {"SP", "2020", "3.3.90.93.98", "", " TABCATEC.CATEC LIKE '339093%' "},
        {"SP", "2021", "3.3.90.93", "98", " (( TABCATEC.CATEC LIKE '339093%' ) OR (TABCATEC.CATEC LIKE '339098%')) "},
        {"RS", "2021", "3.3.20.01.01", "",
         " (( TABCATEC.CATEC LIKE '332001%' ) OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) "},
        {"AL", "2022", "3.3.20.03", "",
         " (( TABCATEC.CATEC LIKE '3320%' ) OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) "},
        {"RR", "2022", "3.3.20.03.01", "", " TABCATEC.CATEC LIKE '3320%' "},
    };
    for (const auto& c : casos) {
        // "SP" layouts for SP itself; other states keep their own.
        ServicoCatec sc(c.uf, c.ano, lista, std::string(c.uf) == "SP" ? "SSS" : "");
        EXPECT_EQ(sc.s->GetFiltroCatec(c.catec, c.desdobramento), c.condicao) << c.uf << " " << c.ano << " " << c.catec;
    }
}

// From 2021 the condition takes the 339098/339198 alternatives by the expense layout state, for each state.
TEST(FiltroCatecTest, AlternativasPeloEstadoDaDespesaEmCadaEstado) {
    const std::vector<std::vector<std::string>> lista = {
        {"3", "3", "90", "93", "98", "A"}, {"3", "3", "20", "01", "01", "A"}, {"3", "3", "20", "03", "00", "A"}};
    // The closing brackets matter in both texts: they mark the end of the whole condition, so the
    // SP form with one alternative is not found inside the form with two.
    const std::string ambos = "OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ";
    const std::string soSP = "OR (TABCATEC.CATEC LIKE '339098%')) ";
    const std::string oito = " AC AM CE PB RN RS RO ";  // 33200101 and 33200301
    for (std::string_view codigo : CodigosUF()) {
        const std::string uf(codigo);
        // RJ follows the SP expense layout up to 2024; SP is given its standard row.
        const std::string despesa = uf == "RJ" ? "SP" : uf;
        // In 2021 RJ still uses the SP expense layout without any row, while SP is given S flags.
        ServicoCatec sc(uf.c_str(), "2021", lista, uf == "SP" ? "SSS" : "");
        const std::string c1 = sc.s->GetFiltroCatec("3.3.20.01.01", "");
        const std::string c3 = sc.s->GetFiltroCatec("3.3.20.03.01", "");
        const std::string c9 = sc.s->GetFiltroCatec("3.3.90.93.98", "");
        const bool em8 = oito.find(" " + despesa + " ") != std::string::npos;
        // AL and RR join the eight-digit states for 33200101. For 332003 just AL does, and RR
        // stays with the plain pattern. The last check accepts the single alternative for the SP
        // layout, so it holds for both SP and RJ.
        EXPECT_EQ(Contem(c1, ambos), em8 || despesa == "AL" || despesa == "RR") << uf << c1;
        EXPECT_EQ(Contem(c3, ambos), em8 || despesa == "AL") << uf << c3;
        EXPECT_EQ(Contem(c9, soSP), despesa == "SP") << uf << c9;
        EXPECT_TRUE(Contem(c1, "LIKE '332001%'")) << uf;
        EXPECT_TRUE(Contem(c3, "LIKE '332003%'")) << uf;
    }
}

TEST(FiltroCatecTest, CategoriaSeteEListaVazia) {
    // Category 7 is not looked up under its own digits but as 99999999. With that row in the list
    // the full pattern comes back; without it, as in the earlier table, the result is '-1%'.
    ServicoCatec com9("SC", "2026", {{"9", "9", "99", "99", "99", "A"}});
    EXPECT_EQ(com9.s->GetFiltroCatec("7.1.10.10", ""), " TABCATEC.CATEC LIKE '99999999%' ");
    ServicoCatec vazia("SC", "2026", {});
    // An empty list gives an empty text and not the '-1%' pattern, so here the caller gets no
    // condition at all, while a code that is absent from a filled list gets one that matches
    // nothing.
    EXPECT_EQ(vazia.s->GetFiltroCatec("3.3.90.39", ""), "");
    EXPECT_FALSE(vazia.s->CatecExiste("3.3.90.39", false));
}

// A code written into a LIKE pattern is digits only: a matching piece holding anything else is refused.
TEST(FiltroCatecTest, CodigoQueNaoEhSoDigitosERecusado) {
    // The row with the apostrophe is needed for the code to match at all. Without it the search
    // would shorten to 33, which is digits only, and the refusal would not be reached.
    ServicoCatec sc("SC", "2026", {{"3", "3", "9'", "39", "00", "A"}, {"3", "3", "90", "39", "00", "A"}});
    try {
        sc.s->GetFiltroCatec("3.3.9'.39", "");
        FAIL() << "o código com apóstrofo deveria ser recusado";
    } catch (const EPCASPErro& e) {
        EXPECT_STREQ(e.what(), "Código de categoria econômica inválido: \"339'39\".");
    }
    // The refusal leaves the service usable: the next valid code is answered from the same list.
    EXPECT_EQ(sc.s->GetFiltroCatec("3.3.90.39", ""), " TABCATEC.CATEC LIKE '339039%' ");
}

TEST(FiltroCatecTest, CatecExisteEListaLidaUmaVez) {
    ServicoCatec sc("SC", "2026", {{"3", "3", "90", "39", "00", "S"}, {"3", "3", "90", "39", "01", "A"}});
    // With true, just rows of type A count, so the S row 39.00 is found with false and not with
    // true. Unlike the filter, this check does not shorten the code: 39.02 does not exist although
    // its element does.
    EXPECT_FALSE(sc.s->CatecExiste("3.3.90.39.00", true));
    EXPECT_TRUE(sc.s->CatecExiste("3.3.90.39.00", false));
    EXPECT_TRUE(sc.s->CatecExiste("3.3.90.39.01", true));
    EXPECT_FALSE(sc.s->CatecExiste("3.3.90.39.02", false));
    sc.s->GetFiltroCatec("3.3.90.39", "");
    // Four existence checks and one filter have used the list by now, and it was read once.
    EXPECT_EQ(sc.leituras, 1);

    // The copy starts with an empty list of its own.
    IPCASPPtr copia;
    sc.s->Assign(copia);
    EXPECT_EQ(copia->GetUFPlano(), "SC");
    EXPECT_TRUE(copia->CatecExiste("3.3.90.39.01", true));
    // The copy uses the same runner, so its first lookup raises the same counter from 1 to 2.
    EXPECT_EQ(sc.leituras, 2);
}

TEST(ContrapartidaTest, EventoDoisMilOitocentos) {
    Instalacao inst;
    // The order of the rows carries the meaning: the counterpart of a debit account is the credit
    // row that follows it, here 218810101 for 211110101.
    inst.outras = [](const ConsultaFeita& c) -> TDadosPCASP {
        if (!Contem(c.sql, "EVENTO='8.13-22'")) return {};
        return Linhas({"GRUPO", "CONTA", "D_C"}, {{std::string("1"), std::string("211110101"), std::string("D")},
                                                  {std::string("1"), std::string("218810101"), std::string("C")},
                                                  {std::string("2"), std::string("212110101"), std::string("D")}});
    };
    auto acesso = inst.Acesso();
    auto s = TPCASP::Create("SC", "2026", acesso, -1);
    EXPECT_EQ(s->GetContrapartidaEvento81322("211110101"), "218810101");
    // The event is read for the year before the service's own: 2025 for a service of 2026.
    EXPECT_EQ(std::get<std::string>(*acesso->consultas.back().Parametro("ANO")), "2025");
    EXPECT_EQ(s->GetContrapartidaEvento81322("218810101"), "");   // credit side
    EXPECT_EQ(s->GetContrapartidaEvento81322("212110101"), "");   // last row: no counterpart
    EXPECT_EQ(s->GetContrapartidaEvento81322("299999999"), "");
}

TEST(ConsultaDespesaTest, SegundaConsultaSoParaRS) {
    for (const char* uf : {"RS", "SC"}) {
        Instalacao inst;
        // The handler would answer the second query for either state, so the empty results of SC
        // show that the query was not sent and not that it found nothing.
        inst.outras = [](const ConsultaFeita& c) -> TDadosPCASP {
            if (Contem(c.sql, "tabcatec_sub")) {
                return Linhas({"CATECSUB", "EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO", "CONTA_COMPETEN"},
                              {{std::string("3.3.90.30.01.01"), std::string("/*CONTA*/ = '1' OR /*CONTA*/ = '2'"),
                                std::string("/*CONTA*/ LIKE '6%'"), std::string("331110100"), std::string("631100000")}});
            }
            return {};
        };
        auto acesso = inst.Acesso();
        auto s = TPCASP::Create(uf, "2026", acesso, -1);
        auto r = s->ConsultaDespesa("3.3.90.30.01.01");
        const bool rs = std::string(uf) == "RS";
        EXPECT_EQ(r->GetFiltroDebito(), rs ? "BALCO = '1' OR BALCO = '2'" : "");
        EXPECT_EQ(r->GetFiltroCredito(), rs ? "BALCO LIKE '6%'" : "");
        EXPECT_EQ(r->GetContaDebito(), rs ? "331110100" : "");
        EXPECT_EQ(r->GetContaCredito(), rs ? "631100000" : "");
        EXPECT_EQ(Contem(acesso->consultas.back().sql, "tabcatec_sub"), rs) << uf;
    }
    Instalacao inst;
    // Creating a service for an unknown state works. The error comes with the first lookup of an
    // expense or revenue code, whose key needs the rules of a known state.
    auto s = TPCASP::Create("XX", "2026", inst.Acesso(), -1);
    EXPECT_THROW(s->ConsultaDespesa("3.3.90.30"), EPCASPErro);
    EXPECT_THROW(s->ConsultaReceita("1.1.1.2"), EPCASPErro);
}

// The key's digits follow the client's own state; the rows are those of the layout state, revenue and
// expense each with its own.
TEST(ConsultaDespesaTest, ChaveDoProprioEstadoLinhasDoEstadoDoLayout) {
    // RS with expense flag S reads the SP rows, but its key still has the six padding zeros of RS:
    // 33903001 and 000000. PR reads the SP revenue rows with its own 14-digit key, where SP itself
    // would use ten digits.
    struct Caso {
        const char* uf;
        const char* flags;  // revenue, expense, chart
        const char* catec;  // key of the expense table
        const char* ufDespesa;
        const char* codre;  // key of the revenue table
        const char* ufReceita;
    } casos[] = {
        {"RS", "NSN", "33903001000000", "SP", "11125001010203", "RS"},
        {"PR", "SNN", "339030010000", "PR", "11125001010203", "SP"},
        {"SP", "SSS", "3390300100", "SP", "1112500101", "SP"},
    };
    for (const auto& c : casos) {
        Instalacao inst;
        inst.flags = c.flags;
        auto acesso = inst.Acesso();
        auto s = TPCASP::Create(c.uf, "2026", acesso, -1);
        s->ConsultaDespesa("3.3.90.30.01");
        // For RS the expense lookup sends a second query, so the main one is the last but one; for
        // the other states it is the last. It is checked before the revenue lookup adds to the
        // list.
        const auto& despesa = acesso->consultas[acesso->consultas.size() - (std::string(c.uf) == "RS" ? 2 : 1)];
        ASSERT_TRUE(Contem(despesa.sql, "TABCATEC")) << c.uf;
        EXPECT_EQ(std::get<std::string>(*despesa.Parametro("CATEC")), c.catec) << c.uf;
        EXPECT_EQ(std::get<std::string>(*despesa.Parametro("UF")), c.ufDespesa) << c.uf;
        EXPECT_EQ(std::get<std::string>(*despesa.Parametro("ANO")), "2026") << c.uf;

        s->ConsultaReceita("1.1.1.2.50.0.1.01.02.03");
        const auto& receita = acesso->consultas.back();
        ASSERT_TRUE(Contem(receita.sql, "tabreceita")) << c.uf;
        EXPECT_EQ(std::get<std::string>(*receita.Parametro("CODRE")), c.codre) << c.uf;
        EXPECT_EQ(std::get<std::string>(*receita.Parametro("UF")), c.ufReceita) << c.uf;
        EXPECT_EQ(std::get<std::string>(*receita.Parametro("ANO")), "2026") << c.uf;
    }
}

TEST(ArquivoAuxiliarTest, NomeEmMaiusculas) {
    Instalacao inst;
    inst.outras = [](const ConsultaFeita& c) -> TDadosPCASP {
        // Queries on other tables may have no NOMEARQ parameter, and Parametro then returns null,
        // so the table is checked before the pointer is followed.
        if (!Contem(c.sql, "arq_aux")) return {};
        // The name is compared in capitals, so the lower-case request below is found just because
        // the service converts it. The content has its length, 7, stated because it holds a zero
        // byte; without it the text would end after five characters.
        if (std::get<std::string>(*c.Parametro("NOMEARQ")) == "MODELO.XLS")
            return Linhas({"CODIGO", "DADOS"}, {{std::int64_t{1}, std::string("bytes\0x", 7)}});
        return Linhas({"CODIGO", "DADOS"}, {});
    };
    auto s = TPCASP::Create("SC", "2026", inst.Acesso(), -1);
    EXPECT_EQ(s->GetArquivoAuxiliar("modelo.xls"), std::string("bytes\0x", 7));
    // A file that is not there gives an empty optional and not an empty text, so a caller can tell
    // it from a stored file without content.
    EXPECT_FALSE(s->GetArquivoAuxiliar("outro.xls").has_value());
}

}  // namespace
}  // namespace qvor::pcasp
