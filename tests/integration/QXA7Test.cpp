// The revenue product's application server (version 7): the command channel over libcurl against the
// stand-in bridge on 127.0.0.1, the proxies and their catalogue.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "FixtureIntegracoes.h"
#include "integration/QXA7.h"
#include "support/http/RotasQXA7.h"

using namespace qvor;
using integracao::TConexaoDatasnap;
using integracao::TdtmFinanceiroClient;
using integracao::TdtmPrincipalClient;
using integracao::TIntegracaoQXA7;
using integracao::ValorDS;
using test::Responde;
using test::TextoDaFalha;
using test::ValoresQXA7;

namespace {

// A port of 127.0.0.1 on which nothing listens: bound, then closed again.
int PortaFechada() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

constexpr const char* kToken = "12345678ABCDEFGH";  // fixture value of the form the server expects

class QXA7 : public test::FixtureIntegracoes {
protected:
    std::unique_ptr<TIntegracaoQXA7> qxa7;
    void SetUp() override {
        principal.Open();
        qxa7 = std::make_unique<TIntegracaoQXA7>(Ctx(), 3, false, http, kToken);
        qxa7->Host("http://127.0.0.1").Port(PortaDe(servidor.Base())).TempoLimite(2);
    }
    static int PortaDe(const std::string& base) { return std::stoi(base.substr(base.rfind(':') + 1)); }
    json::JsonPtr Corpo(size_t i) const { return json::Parse(servidor.Pedidos().at(i).corpo); }
};

TEST_F(QXA7, TesteAbreUmaConexaoComAsPropriedadesEOToken) {
    test::RoteiroQXA7(servidor, {});
    EXPECT_TRUE(qxa7->Test(false));
    EXPECT_TRUE(qxa7->CanSave());
    ASSERT_EQ(Caminhos(), (std::vector<std::string>{"POST /datasnap/conexao"}));  // no server method
    const auto corpo = Corpo(0);
    const auto* props = corpo->Find("propriedades");
    EXPECT_EQ(props->Find("HostName")->Text(), "http://127.0.0.1");
    EXPECT_EQ(props->Find("Port")->Text(), std::to_string(PortaDe(servidor.Base())));
    EXPECT_EQ(props->Find("DSAutentica")->Text(), kToken);

    // PORT missing: "Port" is "0", and the host is used as written
    qxa7->Host(servidor.Base()).Port(0);
    qxa7->DeleteParam("PORT");
    servidor.LimpaPedidos();
    EXPECT_TRUE(qxa7->Test(false));
    EXPECT_EQ(Corpo(0)->Find("propriedades")->Find("Port")->Text(), "0");

    servidor.Roteiro("POST", "/datasnap/conexao", Responde(403, "{\"erro\":\"Token recusado\"}"));
    EXPECT_FALSE(qxa7->Test(false));
    EXPECT_FALSE(qxa7->CanSave());
    EXPECT_EQ(TextoDaFalha([&] { qxa7->Test(true); }), "Token recusado");
    EXPECT_FALSE(qxa7->CanSave());
}

// The older integrated flag: read from the company's row as stored, written by the chaining setter and
// saved under the company; another company's instance does not see it.
TEST_F(QXA7, IntegradoDaEmpresa) {
    Insere("QXA7", "INTEGRADO", "S", "3");
    Insere("QXA7", "INTEGRADO", "N", "4");
    TIntegracaoQXA7 tres(Ctx(), 3, false, http, kToken), cinco(Ctx(), 5, false, http, kToken);
    EXPECT_EQ(tres.Integrado(), "S");
    EXPECT_EQ(cinco.Integrado(), "");
    EXPECT_EQ(&tres.Integrado("N").Host("qxa7.exemplo"), &tres);
    EXPECT_EQ(tres.Integrado(), "N");
    EXPECT_TRUE(tres.Save(true));
    const auto linhas = Linhas("QXA7");
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "INTEGRADO=N 3"), 1);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "INTEGRADO=N 4"), 1);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "INTEGRADO=S 3"), 0);
    EXPECT_EQ(TIntegracaoQXA7(Ctx(), 3, false, http, kToken).Integrado(), "N");
}

TEST_F(QXA7, ServidorInalcancavel) {
    const int fechada = PortaFechada();
    qxa7->Port(fechada);
    EXPECT_FALSE(qxa7->Test(false));
    EXPECT_FALSE(qxa7->CanSave());
    const std::string erro = TextoDaFalha([&] { qxa7->Test(true); });
    EXPECT_NE(erro, "(sem falha)");
    EXPECT_FALSE(qxa7->CanSave());
    EXPECT_THROW(qxa7->BuscaEmpresa("4"), integracao::ErroDatasnap);

    // a host without a scheme goes over https
    TConexaoDatasnap c(http);
    c.Propriedade("HostName", "qxa.exemplo");
    c.Propriedade("Port", "3063");
    EXPECT_EQ(c.Base(), "https://qxa.exemplo:3063");
}

TEST_F(QXA7, ConsultasChamamOsMetodosDoServidor) {
    test::RoteiroQXA7(servidor, {ValoresQXA7({{2, "{\"nome\":\"Ana\"}"}}), ValoresQXA7({{1, "[1,2]"}}),
                                 ValoresQXA7({{4, "{\"total\":10}"}})});
    EXPECT_EQ(qxa7->BuscaContribuinte("C-9")->Find("nome")->Text(), "Ana");
    EXPECT_EQ(json::WriteCompact(*qxa7->BuscaEmpresa("4")), "[1,2]");
    EXPECT_EQ(qxa7->BuscaReceitasPorData("2026-3-5")->Find("total")->Text(), "10");
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 6u);
    EXPECT_EQ(pedidos[1].Cabecalho("Pragma"), "dssession=sessao-7");
    EXPECT_EQ(pedidos[1].corpo,
              "{\"comando\":\"TdtmPrincipal._RecuperaCNT\",\"parametros\":[{\"ordinal\":0,\"tipo\":\"string\","
              "\"valor\":\"1\"},{\"ordinal\":1,\"tipo\":\"string\",\"valor\":\"C-9\"}]}");
    EXPECT_EQ(Corpo(3)->Find("comando")->Text(), "TdtmFinanceiro._CarregaEmpresa");
    EXPECT_EQ(Corpo(3)->Find("parametros")->Item(0)->Find("valor")->Text(), "4");
    const auto analise = Corpo(5);
    EXPECT_EQ(analise->Find("comando")->Text(), "TdtmFinanceiro._AnaliseArrecadacao");
    EXPECT_EQ(json::WriteCompact(*analise->Find("parametros")),
              "[{\"ordinal\":0,\"tipo\":\"string\",\"valor\":\"1\"},{\"ordinal\":1,\"tipo\":\"string\",\"valor\":\"2026-3-5\"},"
              "{\"ordinal\":2,\"tipo\":\"string\",\"valor\":\"P\"},{\"ordinal\":3,\"tipo\":\"Boolean\",\"valor\":true}]");
}

TEST_F(QXA7, ProxiesPreparamUmaVezEDevolvemOsParametrosVar) {
    test::RoteiroQXA7(servidor, {ValoresQXA7({{0, "\"7.5.1\""}}), ValoresQXA7({{0, "\"7.5.2\""}}),
                                 ValoresQXA7({{7, "\"34191.79001\""}, {8, "\"boleto.pdf\""}}),
                                 ValoresQXA7({{9, "1250000"}}), ValoresQXA7({}), ValoresQXA7({{0, "\"7.5.3\""}})});
    auto c = qxa7->Conexao();
    c->Open();
    TdtmFinanceiroClient fin(c.get());
    EXPECT_EQ(fin._GetVersao(), "7.5.1");
    EXPECT_EQ(fin._GetVersao(), "7.5.2");
    EXPECT_EQ(c->Preparacoes(), 1);  // the second call reuses the prepared command
    std::string barra = "antes";
    EXPECT_EQ(fin._RecuperaBoletoWEBFX("1", "123", "D", "/tmp", "b", "ana", 2, barra), "boleto.pdf");
    EXPECT_EQ(barra, "34191.79001");
    const integracao::Moeda multa = fin._CalculaMultaT("1", "123", nullptr, json::Parse("[\"2026-01-01\"]"), "r", "m",
                                                       "01/01/2026", "05/03/2026", {1234500});
    EXPECT_EQ(multa.decimilesimos, 1250000);
    const auto pedidoCalculo = json::Parse(servidor.Pedidos().back().corpo);
    const auto* calculo = pedidoCalculo->Find("parametros");
    EXPECT_EQ(json::WriteCompact(*calculo->Item(2)), "{\"ordinal\":2,\"tipo\":\"OleVariant\",\"valor\":null}");
    EXPECT_EQ(json::WriteCompact(*calculo->Item(8)), "{\"ordinal\":8,\"tipo\":\"Currency\",\"valor\":1234500}");
    fin.DSServerModuleCreate(nullptr);
    EXPECT_EQ(json::WriteCompact(*json::Parse(servidor.Pedidos().back().corpo)->Find("parametros")),
              "[{\"ordinal\":0,\"tipo\":\"TObject\",\"valor\":null}]");
    EXPECT_EQ(fin.Comandos(), 4);
    TdtmPrincipalClient pri(c.get());
    EXPECT_EQ(pri._GetVersao(), "7.5.3");  // its own command, to its own module
    EXPECT_EQ(json::Parse(servidor.Pedidos().back().corpo)->Find("comando")->Text(), "TdtmPrincipal._GetVersao");
    EXPECT_EQ(c->Preparacoes(), 5);

    std::vector<ValorDS> errados{ValorDS::Inteiro(1)};
    EXPECT_THROW(fin.Chama("_CarregaEmpresa", errados), integracao::ErroDatasnap);
    std::vector<ValorDS> sql{ValorDS::Texto("delete from CADCLI")};
    EXPECT_THROW(fin.Chama("_ExecDireto", sql), integracao::ErroDatasnap);
    EXPECT_THROW(pri.Chama("_CalculaMultaT", sql), integracao::ErroDatasnap);  // not of this module

    EXPECT_EQ(TextoDaFalha([] { TdtmPrincipalClient semConexao(nullptr); }),
              "Connection cannot be nil.  Make sure the connection has been opened.");

    // a command whose preparation failed is kept and reused unprepared
    TConexaoDatasnap fechada(http);
    TdtmFinanceiroClient f2(&fechada);
    EXPECT_THROW(f2._GetVersao(), integracao::ErroDatasnap);
    EXPECT_THROW(f2._GetVersao(), integracao::ErroDatasnap);
    EXPECT_EQ(fechada.Preparacoes(), 1);
    EXPECT_EQ(f2.Comandos(), 1);
}

TEST(CatalogoQXA7, ContagensEAssinaturas) {
    std::map<char, int> porModulo;
    for (const auto& m : integracao::CatalogoQXA7()) ++porModulo[m.modulo];
    EXPECT_EQ(porModulo['F'], 28);
    EXPECT_EQ(porModulo['P'], 10);
    EXPECT_EQ(porModulo['C'], 48);
    auto acha = [](const std::string& nome) -> const integracao::MetodoQXA7& {
        for (const auto& m : integracao::CatalogoQXA7())
            if (m.nome == nome) return m;
        throw std::runtime_error(nome);
    };
    const auto& multa = acha("_CalculaMultaT");
    ASSERT_EQ(multa.parametros.size(), 9u);
    EXPECT_EQ(multa.parametros[8].nome, "Valor");
    EXPECT_EQ(multa.parametros[8].tipo, integracao::TipoDS::Currency);
    EXPECT_EQ(*multa.resultado, integracao::TipoDS::Currency);
    const auto& verifica = acha("_VerificaContribuintes");
    ASSERT_EQ(verifica.parametros.size(), 18u);
    EXPECT_FALSE(verifica.parametros[14].var);
    EXPECT_TRUE(verifica.parametros[15].var && verifica.parametros[16].var && verifica.parametros[17].var);
    EXPECT_TRUE(acha("_AtualizaContribuinte").parametros[1].var);
    EXPECT_FALSE(acha("LiberaCurConnection").resultado.has_value());
    EXPECT_TRUE(acha("_GetVersao").parametros.empty());
    EXPECT_EQ(*acha("_GeraJSON").resultado, integracao::TipoDS::JSONArray);
    EXPECT_EQ(acha("_Set_UltAtvSM").parametros[0].tipo, integracao::TipoDS::DateTime);
    EXPECT_EQ(acha("sqlAuxBeforeOpen").parametros[0].tipo, integracao::TipoDS::DataSet);
    int vars = 0;
    for (const auto& m : integracao::CatalogoQXA7())
        for (const auto& p : m.parametros) vars += p.var;
    EXPECT_EQ(vars, 5);
}

}  // namespace
