// The revenue product's facade on a fixture database: the version setting routes Test, Save and Clear.
#include <algorithm>
#include <regex>

#include "FixtureIntegracoes.h"
#include "integration/QXA.h"

using namespace qvor;
using integracao::TIntegracaoQXA;
using test::TextoDaFalha;

namespace {

class QXA : public test::FixtureIntegracoes {
protected:
    os::RelogioFixo relogio{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};
    integracao::DependenciasQXA deps;
    void SetUp() override {
        principal.Open();
        deps.cliente = &http;
        deps.relogio = &relogio;
        deps.tokenQXA7 = "12345678ABCDEFGH";
        deps.ambienteQXA8.chaveCliente = "chave-de-teste";
        // rows of both branches for company 3, and a row of another company that no save touches
        Insere("QXA7", "HOST", "qxa7.exemplo", "3");
        Insere("QXA7", "PORT", "3063", "3");
        Insere("QXA8", "FULL_URL", "https://qxa8.exemplo/api", "3");
        Insere("QXA8", "TIPO_IMPORTACAO", "S", "3");
        Insere("QXA7", "HOST", "outra.exemplo", "4");
    }
    std::unique_ptr<TIntegracaoQXA> Facade(int empresa = 3) {
        return std::make_unique<TIntegracaoQXA>(Ctx(), empresa, false, deps);
    }
};

TEST_F(QXA, SemVersaoNaoTestaNadaEOSalvarApagaOsDoisRamos) {
    auto qxa = Facade();
    EXPECT_EQ(qxa->VersaoQXA(), "sem_integracao");
    EXPECT_FALSE(qxa->Integrado());
    EXPECT_EQ(qxa->QXA7().Host(), "qxa7.exemplo");
    EXPECT_EQ(qxa->QXA8().TipoImportacao(), "S");
    EXPECT_TRUE(qxa->Test(false));
    EXPECT_TRUE(qxa->CanSave());
    EXPECT_TRUE(servidor.Pedidos().empty());
    EXPECT_TRUE(qxa->Save(true));
    EXPECT_EQ(Linhas("QXA7"), (std::vector<std::string>{"HOST=outra.exemplo 4"}));
    EXPECT_TRUE(Linhas("QXA8").empty());
}

TEST_F(QXA, VersaoOitoGuardaSoOsDadosDela) {
    auto qxa = Facade();
    qxa->VersaoQXA("QXA8");
    EXPECT_TRUE(qxa->Integrado());
    EXPECT_TRUE(qxa->Save(true));
    EXPECT_EQ(Linhas("QXA"), (std::vector<std::string>{"VERSAO_QXA=QXA8 3"}));
    EXPECT_EQ(Linhas("QXA7"), (std::vector<std::string>{"HOST=outra.exemplo 4"}));
    const auto oito = Linhas("QXA8");
    EXPECT_NE(std::find(oito.begin(), oito.end(), "TIPO_IMPORTACAO=S 3"), oito.end());
    EXPECT_NE(std::find(oito.begin(), oito.end(), "FULL_URL=https://qxa8.exemplo/api 3"), oito.end());

    auto relido = Facade();
    EXPECT_EQ(relido->VersaoQXA(), "QXA8");
    relido->Clear();
    EXPECT_EQ(relido->VersaoQXA(), "sem_integracao");
    EXPECT_TRUE(relido->QXA8().FullURL().empty());
    EXPECT_TRUE(relido->QXA7().Host().empty());
}

TEST_F(QXA, EntidadePrincipalEVersaoSete) {
    auto qxa = Facade();
    qxa->VersaoQXA("entidade_principal");
    EXPECT_TRUE(qxa->Integrado());
    EXPECT_TRUE(qxa->Test(true));
    EXPECT_TRUE(servidor.Pedidos().empty());

    // version 7 with its server unreachable: false, or the branch's own failure when asked to raise
    qxa->VersaoQXA("QXA75");
    qxa->QXA7().Host("http://127.0.0.1").Port(1).TempoLimite(2);
    EXPECT_FALSE(qxa->Test(false));
    EXPECT_FALSE(qxa->CanSave());
    // the same failure; the time the refused connect took, which the client library puts in its text, can differ
    const auto semDuracao = [](std::string t) { return std::regex_replace(t, std::regex("after [0-9]+ ms"), "after N ms"); };
    const std::string direto = semDuracao(TextoDaFalha([&] { qxa->QXA7().Test(true); }));
    EXPECT_EQ(semDuracao(TextoDaFalha([&] { qxa->Test(true); })), direto);
    EXPECT_FALSE(qxa->CanSave());

    // version 7 saved: the version 8 rows of the company go
    EXPECT_TRUE(qxa->Save(true));
    EXPECT_TRUE(Linhas("QXA8").empty());
    EXPECT_EQ(Linhas("QXA7").size(), 3u);
}

// Version 8 chosen: its own test is asked (its ping on the stand-in service), its answer becomes the may-save flag
// and, when asked to raise, its failure reaches the caller unchanged.
TEST_F(QXA, VersaoOitoPerguntaAoRamoDela) {
    auto qxa = Facade();
    qxa->VersaoQXA("QXA8");
    qxa->QXA8().FullURL(servidor.Base() + "/qxa8").TempoLimite(2);
    struct Caso { const char* corpo; bool online; };
    for (const auto& c : {Caso{"{\"serverStatus\":\"OnLine\"}", true}, Caso{"{\"serverStatus\":\"on\"}", false}}) {
        servidor.LimpaPedidos();
        servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/ping", test::Simulada(200, c.corpo));
        EXPECT_EQ(qxa->Test(false), c.online) << c.corpo;
        EXPECT_EQ(qxa->CanSave(), c.online) << c.corpo;
        ASSERT_EQ(servidor.Pedidos().size(), 1u) << c.corpo;
        EXPECT_EQ(servidor.Pedidos()[0].caminho, "/qxa8/api/qxa/financeiro/ping");
    }
    servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/ping", test::Simulada(200, "{}"));
    EXPECT_EQ(TextoDaFalha([&] { qxa->Test(true); }), "A resposta do serviço não traz o valor 'serverStatus'.");
    EXPECT_FALSE(qxa->CanSave());
}

// A test that fails takes away the may-save flag an earlier passing test gave, whether it answers false or raises.
TEST_F(QXA, TesteQueFalhaTiraALicencaDeSalvar) {
    Insere("QXA", "VERSAO_QXA", "QXA75", "3");
    auto qxa = Facade();
    for (bool levanta : {false, true}) {
        ASSERT_TRUE(qxa->VersaoQXA("sem_integracao").Test(false));  // nothing tested
        qxa->Load();  // version 7 read again, not written: the flag is still the passing test's
        ASSERT_EQ(qxa->VersaoQXA(), "QXA75");
        ASSERT_TRUE(qxa->CanSave());
        qxa->QXA7().Host("http://127.0.0.1").Port(1).TempoLimite(2);
        if (levanta) EXPECT_THROW(qxa->Test(true), std::exception);
        else EXPECT_FALSE(qxa->Test(false));
        EXPECT_FALSE(qxa->CanSave()) << levanta;
    }
}

// An unforced save answers what the chosen version's save answered (the facade's own save for the other values),
// writes the chosen branch only when it may, and always removes the other branch's rows.
TEST_F(QXA, SalvarSemForcarRespondeORamoEscolhido) {
    struct Caso {
        const char* versao;
        bool limpaEscolhido;  // the chosen branch cleared first, so that it may save
        bool resultado;
        size_t linhas7, linhas8;  // rows of company 3 afterwards
    };
    for (const auto& k : {Caso{"QXA75", false, false, 2, 0}, Caso{"QXA75", true, true, 0, 0},
                          Caso{"QXA8", false, false, 0, 2}, Caso{"QXA8", true, true, 0, 0},
                          Caso{"sem_integracao", false, false, 0, 0}, Caso{"entidade_principal", false, false, 0, 0}}) {
        inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO WHERE FK_EMPRESA = 3");
        Insere("QXA", "VERSAO_QXA", k.versao, "3");
        Insere("QXA7", "HOST", "qxa7.exemplo", "3");
        Insere("QXA7", "PORT", "3063", "3");
        Insere("QXA8", "FULL_URL", "https://qxa8.exemplo/api", "3");
        Insere("QXA8", "TIPO_IMPORTACAO", "S", "3");
        auto qxa = Facade();
        if (k.limpaEscolhido) {
            if (qxa->VersaoQXA() == "QXA75") qxa->QXA7().Clear();
            else qxa->QXA8().Clear();
        }
        EXPECT_EQ(qxa->Save(false), k.resultado) << k.versao << " " << k.limpaEscolhido;
        const auto daEmpresa = [&](const char* sistema) {
            const auto l = Linhas(sistema);
            return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.ends_with(" 3"); }));
        };
        EXPECT_EQ(daEmpresa("QXA7"), k.linhas7) << k.versao << " " << k.limpaEscolhido;
        EXPECT_EQ(daEmpresa("QXA8"), k.linhas8) << k.versao << " " << k.limpaEscolhido;
        EXPECT_EQ(Linhas("QXA"), (std::vector<std::string>{std::string("VERSAO_QXA=") + k.versao + " 3"}));  // not written
        const auto sete = Linhas("QXA7");
        EXPECT_NE(std::find(sete.begin(), sete.end(), "HOST=outra.exemplo 4"), sete.end());  // another company's
    }
    // a version written after a clear takes the may-save flag away again: the facade's row is not written
    inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO WHERE FK_EMPRESA = 3");
    auto qxa = Facade();
    qxa->Clear().VersaoQXA("QXA8");
    EXPECT_FALSE(qxa->CanSave());
    qxa->Save(false);
    EXPECT_TRUE(Linhas("QXA").empty());
}

// With enciphered values both branches encipher theirs too.
TEST_F(QXA, RamosCiframComoAFachada) {
    inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO");
    integracao::ContextoIntegracao c = Ctx();
    c.chaveValores = integracao::CodificaBase64(std::string(32, 'K'), false);  // fixture values of the test
    c.vetorValores = integracao::CodificaBase64(std::string(16, 'V'), false);
    const auto semTextoClaro = [&](const char* sistema, const char* claro) {
        const auto l = Linhas(sistema);
        EXPECT_FALSE(l.empty()) << sistema;
        for (const auto& s : l) EXPECT_EQ(s.find(claro), std::string::npos) << s;
    };
    {
        TIntegracaoQXA qxa(c, 3, true, deps);
        qxa.VersaoQXA("QXA75").QXA7().Host("qxa7.cifrado");
        EXPECT_TRUE(qxa.Save(true));
        semTextoClaro("QXA", "QXA75");
        semTextoClaro("QXA7", "qxa7.cifrado");
    }
    {
        TIntegracaoQXA qxa(c, 3, true, deps);
        EXPECT_EQ(qxa.VersaoQXA(), "QXA75");
        EXPECT_EQ(qxa.QXA7().Host(), "qxa7.cifrado");
        qxa.VersaoQXA("QXA8").QXA8().FullURL("https://qxa8.cifrado/api");
        EXPECT_TRUE(qxa.Save(true));
        semTextoClaro("QXA8", "qxa8.cifrado");
    }
    TIntegracaoQXA qxa(c, 3, true, deps);
    EXPECT_EQ(qxa.QXA8().FullURL(), "https://qxa8.cifrado/api");
    EXPECT_TRUE(Linhas("QXA7").empty());
}

}  // namespace
