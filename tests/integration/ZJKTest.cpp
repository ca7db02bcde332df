// The ZJK personnel integration: its web services over libcurl against the stand-in on 127.0.0.1, its
// database on the real Firebird engine, and the facade that chooses between them.
#include <gtest/gtest.h>

#include "integration/CryptAES.h"
#include "integration/ZJK.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"
#include "support/http/RotasIntegracoes.h"
#include "TextoDaFalha.h"

using namespace qvor;
using integracao::ErroZJK;
using integracao::TIntegracaoZJK;
using integracao::TIntegracaoZJKAPI;
using test::Resposta;
namespace zjk = integracao::zjk;

namespace {

constexpr const char* kCredencial =
    "O ZJK recusou a credencial do QVOR. Esta versão do QVOR exige o ZJK Web Services 3.7.223.4 e Zjkdef 20319 ou "
    "superiores: peça à equipe do ZJK para conferir a versão instalada no servidor.";
constexpr const char* kNaoAtendeu =
    "O ZJK não atendeu a consulta. Esta versão do QVOR exige o ZJK Web Services 3.7.223.4 e Zjkdef 20319 ou "
    "superiores: peça à equipe do ZJK para conferir a versão instalada no servidor. Se a versão estiver correta, "
    "envie o detalhe abaixo à equipe do ZJK.";
constexpr const char* kInesperada = "O ZJK respondeu de forma inesperada. Envie o detalhe abaixo à equipe do ZJK.";
constexpr const char* kCompativel =
    "ZJK compatível com esta versão do QVOR (ZJK Web Services 3.7.223.4 e Zjkdef 20319 ou superiores).";
constexpr const char* kSemResposta =
    "O servidor do ZJK não respondeu. Confira o endereço, a porta e se o serviço está no ar.";
constexpr const char* kRotaLista = "/zjkwebservices/api/integracao/contabil/funcionarios";

template <class F>
std::string Falha(F f) {
    return test::TextoDaFalha(f);
}

class ZJK : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    // fixture accounts of the installation
    integracao::CredenciaisZJK contas{{"zjk-banco", "fixture-banco"}, {"zjk-ws", "fixture-ws"}};

    void SetUp() override { principal.Open(); }
    integracao::ContextoIntegracao Ctx() {
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        return c;
    }
    std::unique_ptr<TIntegracaoZJK> Facade(int empresa = 3) {
        auto z = std::make_unique<TIntegracaoZJK>(Ctx(), empresa, false, http, contas);
        z->API().TemposLimite(2000, 2000);
        return z;
    }
    // The stored rows of a system key, "CAMPO=VALOR" in name order.
    std::vector<std::string> Linhas(const std::string& sistema) {
        db::Query q(principal);
        q.SetSQL("SELECT CAMPO, VALOR FROM INTEGRACAO WHERE SISTEMA = :S ORDER BY CAMPO");
        q.ParamByName("S").SetString(sistema);
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldByName("CAMPO").AsString() + "=" + q.FieldByName("VALOR").AsString());
        return r;
    }
};

}  // namespace

TEST(ZJKRotinas, CodificaParametroAparaEEscapa) {
    struct Caso {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {" a b ", "a%20b"},
        {"\t123\r\n", "123"},
        {"a!$'()*-.@_Z9", "a!$'()*-.@_Z9"},
        {"12:3+4/5", "12%3A3%2B4%2F5"},
        {"ção", "%C3%A7%C3%A3o"},
        {"a&b=c?d#", "a%26b%3Dc%3Fd%23"},
        // every other mark of ASCII is escaped
        {"~%\"[]{}^`|\\<>,;", "%7E%25%22%5B%5D%7B%7D%5E%60%7C%5C%3C%3E%2C%3B"},
    };
    for (const auto& c : casos) EXPECT_EQ(zjk::CodificaParametro(c.entrada), c.esperado) << c.entrada;
    for (const char* vazio : {"", "   ", ".", "..", " .. ", "\x01\x1f"})
        EXPECT_EQ(Falha([&] { zjk::CodificaParametro(vazio); }), "Parametro obrigatorio da integracao ZJK nao informado.")
            << "[" << vazio << "]";
    EXPECT_EQ(zjk::RotaRegistroTrabalhador(" 10 20 "),
              "/zjkwebservices/api/integracao/contabil/usuarios/trabalhador/registro/10%2020");
}

TEST(ZJKRotinas, MontaURLPoeOEsquemaUmaVez) {
    const std::string r = "/zjkwebservices/api/integracao/contabil/x";
    struct Caso {
        const char* servidor;
        const char* porta;
        const char* esperado;
    } casos[] = {
        {"zjk.prefeitura.local:8080/", "", "http://zjk.prefeitura.local:8080"},
        {"HTTPS://zjk.prefeitura.local//", "", "HTTPS://zjk.prefeitura.local"},
        {"  Http://Zjk  ", " 81 ", "Http://Zjk:81"},
        {"zjk", "", "http://zjk"},
        {"https://zjk/base", "443", "https://zjk/base:443"},
    };
    for (const auto& c : casos) EXPECT_EQ(zjk::MontaURL(c.servidor, c.porta, r), c.esperado + r) << c.servidor;
    for (const char* vazio : {"", "  ", "///", " / "})
        EXPECT_EQ(Falha([&] { zjk::MontaURL(vazio, "", r); }), "Servidor da integracao ZJK nao informado.") << vazio;
}

TEST(ZJKRotinas, DetalheCortaEm300CaracteresENaoSeRepeteSemCorpo) {
    const std::string rota = "/zjkwebservices/api/integracao/contabil/x";
    EXPECT_EQ(zjk::DetalheResposta(404, rota, " \r\n "), "HTTP 404 em GET " + rota);
    EXPECT_EQ(zjk::DetalheResposta(418, rota, "  curto  "), "HTTP 418 em GET " + rota + "\r\nResposta: curto");
    // characters, not bytes: 300 "é" are kept whole, the 301st goes
    std::string acentos;
    for (int i = 0; i < 301; ++i) acentos += "é";
    const std::string d = zjk::DetalheResposta(500, rota, acentos);
    EXPECT_EQ(d, "HTTP 500 em GET " + rota + "\r\nResposta: " + acentos.substr(0, 600) + "...");
    // bytes that are not UTF-8 are still quoted within the limit
    const std::string ruim = "\xC3" + std::string(2000, '\x80');
    EXPECT_LE(zjk::DetalheResposta(500, rota, ruim).size(), ("HTTP 500 em GET " + rota + "\r\nResposta: ").size() + 1203);
    EXPECT_EQ(zjk::DetalheResposta(500, rota, std::string(300, 'x')),
              "HTTP 500 em GET " + rota + "\r\nResposta: " + std::string(300, 'x'));
    EXPECT_EQ(zjk::MensagemErro(401, rota, ""), std::string(kCredencial) + "\r\nHTTP 401 em GET " + rota);
}

TEST_F(ZJK, RotaForaDoPrefixoNaoEEnviada) {
    for (const char* rota : {"/ZJKwebservices/api/integracao/contabil/x", "/zjkwebservices/api/integracao/Contabil/x",
                             "zjkwebservices/api/integracao/contabil/x", "/outra"}) {
        EXPECT_EQ(Falha([&] { zjk::ExecutaGET(http, servidor.Base(), "", rota, "application/json", 1000, "", ""); }),
                  "Rota contabil do ZJK invalida.")
            << rota;
    }
    auto z = Facade();
    z->API().FullURL(servidor.Base());
    EXPECT_EQ(Falha([&] { z->API().Consultar("/zjkwebservices/api/integracao/CONTABIL/funcionarios"); }),
              "Rota contabil do ZJK invalida.");
    EXPECT_TRUE(servidor.Pedidos().empty());
}

TEST_F(ZJK, CompatibilidadePorStatus) {
    struct Caso {
        int status;
        const char* corpo;
        bool compativel;
        const char* mensagem;
        std::string detalhe;
    };
    const std::string get = std::string("HTTP %d em GET ") + test::kRotaCompatibilidadeZJK;
    auto detalhe = [&](int s, const std::string& resto = {}) {
        std::string d = get;
        d.replace(d.find("%d"), 2, std::to_string(s));
        return d + resto;
    };
    const Caso casos[] = {
        {204, "", true, kCompativel, ""},
        {200, "{\"nada\":1}", true, kCompativel, ""},
        {401, "", false, kCredencial, detalhe(401)},
        {401, "  acesso negado \n", false, kCredencial, detalhe(401, "\r\nResposta: acesso negado")},
        {302, "", false, kInesperada, detalhe(302)},
        {404, "nao existe", false, kNaoAtendeu, detalhe(404, "\r\nResposta: nao existe")},
        {500, "", false, kNaoAtendeu, detalhe(500)},
        {403, "", false, kInesperada, detalhe(403)},
    };
    for (const auto& c : casos) {
        servidor.Roteiro("GET", test::kRotaCompatibilidadeZJK, Resposta(c.status, c.corpo, "text/plain"));
        const auto r = zjk::TestaCompatibilidade(http, servidor.Base(), "", "u", "s", 2000);
        EXPECT_EQ(r.compativel, c.compativel) << c.status;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.status;
        EXPECT_EQ(r.detalhe, c.detalhe) << c.status;
    }
    for (const auto& p : servidor.Pedidos()) {
        EXPECT_EQ(p.metodo, "GET");
        EXPECT_EQ(p.caminho, test::kRotaCompatibilidadeZJK);
        EXPECT_EQ(p.Cabecalho("Accept"), "application/json");
        EXPECT_EQ(p.Cabecalho("Authorization"), "Basic dTpz");  // u:s
    }
    EXPECT_EQ(servidor.Pedidos().size(), std::size(casos));  // a 302 is not followed
}

TEST_F(ZJK, TestDoServicoSemEnderecoENoAr) {
    auto z = Facade();
    TIntegracaoZJKAPI& api = z->API();
    EXPECT_FALSE(api.Test(false));
    EXPECT_EQ(Falha([&] { api.Test(true); }), std::string(kSemResposta) + "\r\nServidor da integracao ZJK nao informado.");
    EXPECT_EQ(Falha([&] { api.Consultar(kRotaLista); }), "Servidor da integracao ZJK nao informado.");

    api.FullURL(servidor.Base() + "/");
    servidor.Roteiro("GET", test::kRotaCompatibilidadeZJK, Resposta(204, ""));
    EXPECT_TRUE(api.Test(true));
    EXPECT_TRUE(api.CanSave());
    servidor.Roteiro("GET", test::kRotaCompatibilidadeZJK, Resposta(401, ""));
    EXPECT_FALSE(api.Test(false));
    EXPECT_FALSE(api.CanSave());
    EXPECT_EQ(Falha([&] { api.Test(true); }),
              std::string(kCredencial) + "\r\nHTTP 401 em GET " + test::kRotaCompatibilidadeZJK);
}

TEST_F(ZJK, ConsultaPorResposta) {
    auto z = Facade();
    TIntegracaoZJKAPI& api = z->API();
    api.FullURL(servidor.Base());
    const std::string mil(1000, 'e');
    // a whole list longer than what the client keeps: its kept part is no list, and the message says why
    std::string grande = "[";
    while (grande.size() < http::Pedido::kLimiteCorpoPadrao + 1000) grande += "{\"matricula\":\"000001\"},";
    grande += "{}]";
    const std::string cortada = "Resposta inválida da API do ZJK: a resposta passa do tamanho aceito: só os primeiros " +
                                std::to_string(http::Pedido::kLimiteCorpoPadrao) + " bytes foram guardados e " +
                                std::to_string(grande.size() - http::Pedido::kLimiteCorpoPadrao) +
                                " foram descartados.";
    struct Caso {
        test::RespostaSimulada resposta;
        std::string erro;  // empty: the array's compact text is expected in `lista`
        const char* lista;
    };
    const Caso casos[] = {
        {Resposta(204, ""), "", "[]"},
        {Resposta(200, "[]"), "", "[]"},
        {Resposta(200, " [ {\"matricula\":\"1\",\"nome\":\"Ana\"},{\"matricula\":\"2\"} ] "), "",
         "[{\"matricula\":\"1\",\"nome\":\"Ana\"},{\"matricula\":\"2\"}]"},
        {Resposta(200, "{\"matricula\":\"1\"}"), "Resposta da API do ZJK deve ser uma lista JSON.", nullptr},
        {Resposta(200, "funcionarios: 2", "text/plain"), "Resposta da API do ZJK deve ser uma lista JSON.", nullptr},
        {Resposta(500, mil, "text/plain"),
         std::string(kNaoAtendeu) + "\r\nHTTP 500 em GET " + kRotaLista + "\r\nResposta: " + std::string(300, 'e') +
             "...",
         nullptr},
        {Resposta(401, ""), std::string(kCredencial) + "\r\nHTTP 401 em GET " + kRotaLista, nullptr},
        {Resposta(302, ""), std::string(kInesperada) + "\r\nHTTP 302 em GET " + kRotaLista, nullptr},
        {Resposta(202, "[]"), std::string(kInesperada) + "\r\nHTTP 202 em GET " + kRotaLista + "\r\nResposta: []",
         nullptr},
        {Resposta(200, grande), cortada, nullptr},
    };
    for (const auto& c : casos) {
        servidor.Roteiro("GET", kRotaLista, c.resposta);
        if (c.erro.empty()) {
            json::JsonPtr r = api.Consultar(kRotaLista);
            ASSERT_TRUE(r && r->IsArray());
            EXPECT_EQ(json::WriteCompact(*r), c.lista);
        } else {
            EXPECT_EQ(Falha([&] { api.Consultar(kRotaLista); }), c.erro) << c.resposta.status;
        }
    }
}

TEST_F(ZJK, SemRespostaDizOEnderecoEOErro) {
    auto z = Facade();
    z->API().FullURL(servidor.Base()).TemposLimite(1000, 1000);
    servidor.Roteiro("GET", kRotaLista, Resposta(200, "[]", "application/json", 2500));
    const std::string e = Falha([&] { z->API().Consultar(kRotaLista); });
    const std::string prefixo = "Sem resposta da API do ZJK em " + servidor.Base() + kRotaLista + ": ";
    EXPECT_EQ(e.rfind(prefixo, 0), 0u) << e;
    EXPECT_GT(e.size(), prefixo.size());

    // nothing listens on the port: the compatibility test words it, Test raises it
    const std::string base = "http://127.0.0.1:1";
    z->API().FullURL(base);
    EXPECT_FALSE(z->API().Test(false));
    const std::string t = Falha([&] { z->API().Test(true); });
    EXPECT_EQ(t.rfind(std::string(kSemResposta) + "\r\nSem resposta da API do ZJK em " + base, 0), 0u) << t;
}

TEST_F(ZJK, CredenciaisGuardadasDaInstalacaoOuNenhuma) {
    servidor.Roteiro("GET", kRotaLista, Resposta(204, ""));
    {
        auto z = Facade();
        z->API().FullURL(servidor.Base());
        z->API().Consultar(kRotaLista);  // empty settings: the installation's account
        z->API().Username("ana").Password("segredo-ana");
        z->API().Consultar(kRotaLista);
    }
    contas.ws = {};
    {
        auto z = Facade();
        z->API().FullURL(servidor.Base());
        servidor.Roteiro("GET", kRotaLista, Resposta(401, ""));
        EXPECT_EQ(Falha([&] { z->API().Consultar(kRotaLista); }),
                  std::string(kCredencial) + "\r\nHTTP 401 em GET " + kRotaLista);
    }
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].Cabecalho("Authorization"), "Basic emprLXdzOmZpeHR1cmUtd3M=");  // zjk-ws:fixture-ws
    EXPECT_EQ(pedidos[1].Cabecalho("Authorization"), "Basic YW5hOnNlZ3JlZG8tYW5h");      // ana:segredo-ana
    EXPECT_FALSE(pedidos[2].TemCabecalho("Authorization"));  // not configured: no account is sent
}

TEST_F(ZJK, FachadaSemTipoOuComTipoDesconhecido) {
    auto z = Facade();
    EXPECT_EQ(z->TipoConexao(), "sem_integracao");
    EXPECT_FALSE(z->Integrado());
    EXPECT_TRUE(z->Test(true));
    EXPECT_TRUE(z->CanSave());

    db::MemTable t;
    const std::string configuracao =
        "Para Utilizar esta rotina de Sincronização é necessário configurar a integração com o ZJK através do módulo "
        "principal.\r\rProcesso Cancelado!";
    for (const char* tipo : {"Banco", "API", "entidade_principal", "sem_integracao"}) {
        z->TipoConexao(tipo);
        EXPECT_EQ(z->Integrado(), std::string(tipo) != "sem_integracao") << tipo;
        EXPECT_TRUE(z->Test(false)) << tipo;
        EXPECT_EQ(Falha([&] { z->SQL(t, "SELECT 1 FROM RDB$DATABASE", kRotaLista); }), configuracao) << tipo;
    }
    EXPECT_TRUE(servidor.Pedidos().empty());
}

TEST_F(ZJK, SalvarEsvaziaAParteForaDeUso) {
    {
        auto z = Facade();
        z->Local().DatabaseFile("/dados/zjk.fdb");
        z->API().FullURL("http://zjk.local:8080");
        z->Local().Save(true);
        z->API().Save(true);
        z->TipoConexao("Banco");
        z->Test(false);
        EXPECT_TRUE(z->Save(false));
    }
    EXPECT_EQ(Linhas("ZJK"), (std::vector<std::string>{"TIPO_CONEXAO=Banco"}));
    EXPECT_TRUE(Linhas("ZJK_API").empty());  // its Clear leaves it free to save: its rows go
    // the local part's Clear ends with its account: an unforced save keeps its rows
    EXPECT_EQ(Linhas("ZJK_FB"), (std::vector<std::string>{"DATABASE_FILE=/dados/zjk.fdb", "FULL_CONN_STR=/dados/zjk.fdb",
                                                         "PASSWORD=fixture-banco", "USERNAME=zjk-banco"}));
    {
        auto z = Facade();
        EXPECT_EQ(z->Local().DatabaseFile(), "/dados/zjk.fdb");
        z->Save(true);
    }
    EXPECT_EQ(Linhas("ZJK_FB"), (std::vector<std::string>{"PASSWORD=fixture-banco", "USERNAME=zjk-banco"}));
    {
        auto z = Facade();
        z->TipoConexao("api").API().FullURL("http://zjk.local");
        z->Local().DatabaseFile("/dados/zjk.fdb");
        EXPECT_TRUE(z->Save(true));
        EXPECT_TRUE(z->Local().DatabaseFile().empty());  // emptied in memory too
    }
    // FULL_URL and the parts taken from it (no endpoint)
    EXPECT_EQ(Linhas("ZJK_API"), (std::vector<std::string>{"ADDRESS=zjk.local", "FULL_URL=http://zjk.local", "PORT=80",
                                                          "PROTOCOL=http"}));
    EXPECT_EQ(Linhas("ZJK_FB"), (std::vector<std::string>{"PASSWORD=fixture-banco", "USERNAME=zjk-banco"}));
    auto z = Facade();
    EXPECT_EQ(z->TipoConexao(), "api");
    EXPECT_EQ(z->API().FullURL(), "http://zjk.local");
    auto outra = Facade(4);  // another company has settings of its own
    EXPECT_EQ(outra->TipoConexao(), "sem_integracao");
}

TEST_F(ZJK, ContasDoBancoSoOndeVazias) {
    {
        auto z = Facade();
        EXPECT_EQ(z->Local().Username(), "zjk-banco");
        EXPECT_EQ(z->Local().Password(), "fixture-banco");
        z->Local().Username("rh").Password("senha-rh").Save(true);
    }
    auto z = Facade();
    EXPECT_EQ(z->Local().Username(), "rh");
    EXPECT_EQ(z->Local().Password(), "senha-rh");
    contas.banco = {};
    auto sem = Facade(9);
    EXPECT_TRUE(sem->Local().Username().empty());  // not configured
    z->Local().Clear();
    EXPECT_EQ(z->Local().Username(), "zjk-banco");
    EXPECT_FALSE(z->Local().CanSave());
}

TEST_F(ZJK, ApiCarregaUmRegistroPorElemento) {
    auto z = Facade();
    z->TipoConexao("api").API().FullURL(servidor.Base());
    db::MemTable t;
    for (const char* vazio : {"[]", ""}) {
        servidor.Roteiro("GET", kRotaLista, Resposta(std::string(vazio).empty() ? 204 : 200, vazio));
        t.AddField("X", db::FieldType::String, 10);
        t.CreateDataSet();
        EXPECT_TRUE(z->SQL(t, "", kRotaLista));
        EXPECT_FALSE(t.Active()) << vazio;
        t.ClearFields();
    }
    servidor.Roteiro("GET", kRotaLista,
                     Resposta(200, "[{\"matricula\":\"101\",\"nome\":\"Ana\"},{\"matricula\":\"102\",\"nome\":\"Bia\"}]"));
    EXPECT_TRUE(z->SQL(t, "", kRotaLista));
    ASSERT_TRUE(t.Active());
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.FieldByName("nome").AsString(), "Ana");
    t.Next();
    EXPECT_EQ(t.FieldByName("matricula").AsString(), "102");

    z->API().FullURL("");
    EXPECT_EQ(Falha([&] { z->SQL(t, "", kRotaLista); }), "Servidor da integracao ZJK nao informado.");
    EXPECT_FALSE(t.Active());
}

TEST_F(ZJK, BancoCopiaCamposELinhasOuDeixaATabela) {
    // a ZJK database of its own: the previous year's file of the test installation stands in for it
    db::Connection zjkdb(inst.Params(inst.PreviousPath()));
    zjkdb.Open();
    zjkdb.ExecuteImmediate("CREATE TABLE ZJK_TRABALHADOR (MATRICULA INTEGER NOT NULL, NOME VARCHAR(60), SALARIO "
                           "NUMERIC(15,2))");
    zjkdb.ExecuteImmediate("INSERT INTO ZJK_TRABALHADOR VALUES (7, 'Carla Souza', 3250.40)");
    zjkdb.ExecuteImmediate("INSERT INTO ZJK_TRABALHADOR VALUES (9, 'José Lima', NULL)");
    zjkdb.Close();

    auto z = Facade();
    z->TipoConexao("banco").Local().DatabaseFile(inst.PreviousPath().string()).Username(principal.Params().user);
    z->Local().DllFile(principal.Params().clientLibrary);
    EXPECT_TRUE(z->Test(true));

    db::MemTable t;
    t.AddField("ANTIGO", db::FieldType::String, 5);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("ANTIGO").SetString("fica");
    t.Post();
    EXPECT_FALSE(z->SQL(t, "SELECT MATRICULA, NOME FROM TABELA_QUE_NAO_EXISTE", ""));
    ASSERT_TRUE(t.Active());
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("ANTIGO").AsString(), "fica");

    ASSERT_TRUE(z->SQL(t, "SELECT MATRICULA, NOME, SALARIO FROM ZJK_TRABALHADOR ORDER BY MATRICULA", ""));
    ASSERT_TRUE(t.Active());
    ASSERT_EQ(t.FieldCount(), 3);
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.FieldByName("MATRICULA").AsString(), "7");
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Carla Souza");
    EXPECT_EQ(t.FieldByName("SALARIO").AsString(), "3250.4");
    t.Next();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "José Lima");
    EXPECT_TRUE(t.FieldByName("SALARIO").IsNull());

    z->Local().DatabaseFile("/nao/existe/zjk.fdb");
    EXPECT_FALSE(z->Test(false));
    EXPECT_FALSE(z->SQL(t, "SELECT 1 FROM RDB$DATABASE", ""));
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(ZJK, TesteESalvarSeguemAParteDoTipo) {
    for (const char* tipo : {"banco", "api"}) {
        SCOPED_TRACE(tipo);
        const bool banco = std::string(tipo) == "banco";
        auto z = Facade();
        z->TipoConexao(tipo);
        z->Local().DatabaseFile(inst.PreviousPath().string()).Username(principal.Params().user);
        z->Local().DllFile(principal.Params().clientLibrary);
        z->API().FullURL(servidor.Base());
        servidor.Roteiro("GET", test::kRotaCompatibilidadeZJK, Resposta(204, ""));
        ASSERT_TRUE(z->Test(true));
        EXPECT_TRUE(z->CanSave());
        // the part in use changed after its test: the unforced save writes the facade's row, not the part's
        if (banco)
            z->Local().Version("3");
        else
            z->API().Username("outro");
        EXPECT_FALSE(z->Save(false));
        EXPECT_EQ(Linhas("ZJK"), (std::vector<std::string>{std::string("TIPO_CONEXAO=") + tipo}));
        EXPECT_TRUE(Linhas(banco ? "ZJK_FB" : "ZJK_API").empty());

        // a failing test takes the facade's may-save flag back, and raises when asked to
        if (banco)
            z->Local().DatabaseFile("/nao/existe/zjk.fdb");
        else
            servidor.Roteiro("GET", test::kRotaCompatibilidadeZJK, Resposta(500, ""));
        ASSERT_TRUE(z->CanSave());
        EXPECT_FALSE(z->Test(false));
        EXPECT_FALSE(z->CanSave());
        const std::string falha = Falha([&] { z->Test(true); });
        EXPECT_NE(falha, "(sem falha)");
        if (!banco) {
            EXPECT_EQ(falha, std::string(kNaoAtendeu) + "\r\nHTTP 500 em GET " + test::kRotaCompatibilidadeZJK);
        }
    }
}

TEST_F(ZJK, AsTresPartesGuardamNaEmpresaParaTodosOsUsuariosCifradas) {
    integracao::ContextoIntegracao cifrado = Ctx();
    cifrado.chaveValores = integracao::CodificaBase64(std::string(32, 'K'), false);  // fixture values of the test
    cifrado.vetorValores = integracao::CodificaBase64(std::string(16, 'V'), false);
    {
        TIntegracaoZJK z(cifrado, 5, true, http, contas);
        z.TipoConexao("banco").Local().DatabaseFile("/dados/zjk.fdb");
        EXPECT_TRUE(z.Save(true));
        z.API().FullURL("http://zjk.local:8080").Save(true);
    }
    db::Query q(principal);
    q.SetSQL("SELECT SISTEMA, CAMPO, VALOR, COALESCE(FK_EMPRESA, -1) E, COALESCE(FK_SENHA, -1) U FROM INTEGRACAO "
             "WHERE SISTEMA STARTING WITH 'ZJK' ORDER BY SISTEMA, CAMPO");
    q.Open();
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string valor = q.FieldByName("VALOR").AsString();
        for (const char* claro : {"banco", "/dados/zjk.fdb", "zjk-banco", "fixture-banco", "http://zjk.local:8080",
                                  "zjk.local", "8080", "http"})
            EXPECT_NE(valor, claro) << q.FieldByName("CAMPO").AsString();
        linhas.push_back(q.FieldByName("SISTEMA").AsString() + " " + q.FieldByName("CAMPO").AsString() + " " +
                         q.FieldByName("E").AsString() + " " + q.FieldByName("U").AsString());
    }
    EXPECT_EQ(linhas, (std::vector<std::string>{"ZJK TIPO_CONEXAO 5 -1", "ZJK_API ADDRESS 5 -1",
                                                "ZJK_API FULL_URL 5 -1", "ZJK_API PORT 5 -1",
                                                "ZJK_API PROTOCOL 5 -1", "ZJK_FB DATABASE_FILE 5 -1",
                                                "ZJK_FB FULL_CONN_STR 5 -1", "ZJK_FB PASSWORD 5 -1",
                                                "ZJK_FB USERNAME 5 -1"}));
    TIntegracaoZJK z(cifrado, 5, true, http, contas);
    EXPECT_EQ(z.TipoConexao(), "banco");
    EXPECT_EQ(z.Local().DatabaseFile(), "/dados/zjk.fdb");
    EXPECT_EQ(z.Local().Password(), "fixture-banco");
    EXPECT_EQ(z.API().FullURL(), "http://zjk.local:8080");
}

TEST_F(ZJK, LimparEsvaziaAFachadaEAsDuasPartes) {
    auto z = Facade();
    z->TipoConexao("api").Local().DatabaseFile("/dados/zjk.fdb").Username("rh");
    z->API().FullURL("http://zjk.local");
    EXPECT_EQ(&z->Clear(), z.get());
    EXPECT_EQ(z->TipoConexao(), "sem_integracao");
    EXPECT_TRUE(z->CanSave());
    EXPECT_TRUE(z->Local().DatabaseFile().empty());
    EXPECT_EQ(z->Local().Username(), "zjk-banco");
    EXPECT_TRUE(z->API().FullURL().empty());
    EXPECT_TRUE(z->API().CanSave());
}

TEST_F(ZJK, SalvarSemForcarNemTestarAindaEsvaziaAParteForaDeUso) {
    auto z = Facade();
    z->Local().DatabaseFile("/dados/zjk.fdb").Save(true);
    z->API().FullURL("http://zjk.local").Save(true);
    z->TipoConexao("banco");  // not tested: the facade may not save
    EXPECT_FALSE(z->Save(false));
    EXPECT_TRUE(Linhas("ZJK").empty());
    EXPECT_EQ(Linhas("ZJK_FB").size(), 4u);
    EXPECT_TRUE(Linhas("ZJK_API").empty());  // its Clear leaves it free to save, whatever the facade's flag
}
