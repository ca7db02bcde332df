// The revenue product's application server (version 7): the command channel over libcurl against the
// stand-in bridge on 127.0.0.1, the proxies and their catalogue.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/db/MemTable.h"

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
    // The address is zero-filled, so the port asked for is 0 and the system picks a free one.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    // Reads back the port that bind chose. The socket was never put to listen, so once it is
    // closed a connection to that port is refused.
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

constexpr const char* kToken = "12345678ABCDEFGH";  // fixture value of the form the server expects

// The base fixture supplies the database, the server, the HTTP client and the helpers that insert
// and list settings. Each test scripts the server itself, since SetUp only creates the integration
// and points it at the server's port.
class QXA7 : public test::FixtureIntegracoes {
protected:
    std::unique_ptr<TIntegracaoQXA7> qxa7;
    void SetUp() override {
        principal.Open();
        // 3 is the company whose settings this object reads and saves; IntegradoDaEmpresa relies
        // on that number.
        qxa7 = std::make_unique<TIntegracaoQXA7>(Ctx(), 3, false, http, kToken);
        qxa7->Host("http://127.0.0.1").Port(PortaDe(servidor.Base())).TempoLimite(2);
    }
    static int PortaDe(const std::string& base) { return std::stoi(base.substr(base.rfind(':') + 1)); }
    // at() throws when request i was not made, so a missing request fails the test instead of
    // reading past the end.
    json::JsonPtr Corpo(size_t i) const { return json::Parse(servidor.Pedidos().at(i).corpo); }
};

TEST_F(QXA7, TesteAbreUmaConexaoComAsPropriedadesEOToken) {
    // An empty list scripts no command answers; the connection alone is enough for Test.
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
    // The server is still reached because its port is now part of the Host value.
    EXPECT_TRUE(qxa7->Test(false));
    EXPECT_EQ(Corpo(0)->Find("propriedades")->Find("Port")->Text(), "0");

    servidor.Roteiro("POST", "/datasnap/conexao", Responde(403, "{\"erro\":\"Token recusado\"}"));
    EXPECT_FALSE(qxa7->Test(false));
    EXPECT_FALSE(qxa7->CanSave());
    // The text comes from the "erro" field of the refused connection's body. With false the same
    // refusal only returns false.
    EXPECT_EQ(TextoDaFalha([&] { qxa7->Test(true); }), "Token recusado");
    EXPECT_FALSE(qxa7->CanSave());
}

// The older integrated flag: read from the company's row as stored, written by the chaining setter and
// saved under the company; another company's instance does not see it.
TEST_F(QXA7, IntegradoDaEmpresa) {
    // Companies 3 and 4 have a row each and 5 has none, so 5 reads an empty text and not a
    // neighbour's flag.
    Insere("QXA7", "INTEGRADO", "S", "3");
    Insere("QXA7", "INTEGRADO", "N", "4");
    TIntegracaoQXA7 tres(Ctx(), 3, false, http, kToken), cinco(Ctx(), 5, false, http, kToken);
    EXPECT_EQ(tres.Integrado(), "S");
    EXPECT_EQ(cinco.Integrado(), "");
    // Compares addresses: the setters return the same object, still as TIntegracaoQXA7, so the
    // calls can be chained.
    EXPECT_EQ(&tres.Integrado("N").Host("qxa7.exemplo"), &tres);
    EXPECT_EQ(tres.Integrado(), "N");
    EXPECT_TRUE(tres.Save(true));
    const auto linhas = Linhas("QXA7");
    // Each line reads as name=value and company. Saving replaces company 3's S with N, leaving no
    // S row behind, and company 4's own N stays a single row.
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "INTEGRADO=N 3"), 1);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "INTEGRADO=N 4"), 1);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "INTEGRADO=S 3"), 0);
    // A new object reads the flag from the database, which shows that the value was stored and not
    // just kept in memory.
    EXPECT_EQ(TIntegracaoQXA7(Ctx(), 3, false, http, kToken).Integrado(), "N");
}

TEST_F(QXA7, ServidorInalcancavel) {
    const int fechada = PortaFechada();
    qxa7->Port(fechada);
    EXPECT_FALSE(qxa7->Test(false));
    EXPECT_FALSE(qxa7->CanSave());
    const std::string erro = TextoDaFalha([&] { qxa7->Test(true); });
    // The wording belongs to the transport, so the test asks only that there was a failure.
    EXPECT_NE(erro, "(sem falha)");
    EXPECT_FALSE(qxa7->CanSave());
    // A query needs a connection of its own, so an unreachable server surfaces here as
    // ErroDatasnap even though Test was asked to stay quiet before.
    EXPECT_THROW(qxa7->BuscaEmpresa("4"), integracao::ErroDatasnap);

    // a host without a scheme goes over https
    TConexaoDatasnap c(http);
    c.Propriedade("HostName", "qxa.exemplo");
    c.Propriedade("Port", "3063");
    // Base is worked out from the properties alone; this connection is not opened.
    EXPECT_EQ(c.Base(), "https://qxa.exemplo:3063");
}

TEST_F(QXA7, ConsultasChamamOsMetodosDoServidor) {
    // One answer per command, in the order of the calls. Each pairs an ordinal with JSON text, and
    // the result sits one past the last parameter: _RecuperaCNT takes ordinals 0 and 1, so its
    // result is at 2; _AnaliseArrecadacao takes 0 to 3, so its result is at 4.
    test::RoteiroQXA7(servidor, {ValoresQXA7({{2, "{\"nome\":\"Ana\"}"}}), ValoresQXA7({{1, "[1,2]"}}),
                                 ValoresQXA7({{4, "{\"total\":10}"}})});
    EXPECT_EQ(qxa7->BuscaContribuinte("C-9")->Find("nome")->Text(), "Ana");
    EXPECT_EQ(json::WriteCompact(*qxa7->BuscaEmpresa("4")), "[1,2]");
    EXPECT_EQ(qxa7->BuscaReceitasPorData("2026-3-5")->Find("total")->Text(), "10");
    const auto pedidos = servidor.Pedidos();
    // Each query opens its own connection and then sends its command, so 3 × 2 = 6 requests and
    // the commands are at 1, 3 and 5.
    ASSERT_EQ(pedidos.size(), 6u);
    EXPECT_EQ(pedidos[1].Cabecalho("Pragma"), "dssession=sessao-7");
    EXPECT_EQ(pedidos[1].corpo,
              "{\"comando\":\"TdtmPrincipal._RecuperaCNT\",\"parametros\":[{\"ordinal\":0,\"tipo\":\"string\","
              "\"valor\":\"1\"},{\"ordinal\":1,\"tipo\":\"string\",\"valor\":\"C-9\"}]}");
    EXPECT_EQ(Corpo(3)->Find("comando")->Text(), "TdtmFinanceiro._CarregaEmpresa");
    EXPECT_EQ(Corpo(3)->Find("parametros")->Item(0)->Find("valor")->Text(), "4");
    const auto analise = Corpo(5);
    EXPECT_EQ(analise->Find("comando")->Text(), "TdtmFinanceiro._AnaliseArrecadacao");
    // The date is sent exactly as the caller wrote it, with no zeros added. The "1", the "P" and
    // the true are supplied by BuscaReceitasPorData, not by its caller.
    EXPECT_EQ(json::WriteCompact(*analise->Find("parametros")),
              "[{\"ordinal\":0,\"tipo\":\"string\",\"valor\":\"1\"},{\"ordinal\":1,\"tipo\":\"string\",\"valor\":\"2026-3-5\"},"
              "{\"ordinal\":2,\"tipo\":\"string\",\"valor\":\"P\"},{\"ordinal\":3,\"tipo\":\"Boolean\",\"valor\":true}]");
}

TEST_F(QXA7, ProxiesPreparamUmaVezEDevolvemOsParametrosVar) {
    // Six answers for the six commands below, in that order. The empty one belongs to
    // DSServerModuleCreate, which returns nothing.
    test::RoteiroQXA7(servidor, {ValoresQXA7({{0, "\"7.5.1\""}}), ValoresQXA7({{0, "\"7.5.2\""}}),
                                 ValoresQXA7({{7, "\"34191.79001\""}, {8, "\"boleto.pdf\""}}),
                                 ValoresQXA7({{9, "1250000"}}), ValoresQXA7({}), ValoresQXA7({{0, "\"7.5.3\""}})});
    auto c = qxa7->Conexao();
    // The proxies do not open the connection themselves, so it must be open before their first
    // call.
    c->Open();
    TdtmFinanceiroClient fin(c.get());
    EXPECT_EQ(fin._GetVersao(), "7.5.1");
    EXPECT_EQ(fin._GetVersao(), "7.5.2");
    EXPECT_EQ(c->Preparacoes(), 1);  // the second call reuses the prepared command
    std::string barra = "antes";
    // The eight arguments take ordinals 0 to 7. barra is the "var" one at 7 and is overwritten
    // from there, while the file name comes back as the result at 8.
    EXPECT_EQ(fin._RecuperaBoletoWEBFX("1", "123", "D", "/tmp", "b", "ana", 2, barra), "boleto.pdf");
    EXPECT_EQ(barra, "34191.79001");
    const integracao::Moeda multa = fin._CalculaMultaT("1", "123", nullptr, json::Parse("[\"2026-01-01\"]"), "r", "m",
                                                       "01/01/2026", "05/03/2026", {1234500});
    // Currency is an integer count of ten-thousandths, so 1250000 is 125.00 and the 1234500 sent
    // is 123.45. No floating-point step can round it.
    EXPECT_EQ(multa.decimilesimos, 1250000);
    const auto pedidoCalculo = json::Parse(servidor.Pedidos().back().corpo);
    const auto* calculo = pedidoCalculo->Find("parametros");
    // A null pointer given for the variant still travels as a parameter with a null value; leaving
    // it out would shift the ordinals after it.
    EXPECT_EQ(json::WriteCompact(*calculo->Item(2)), "{\"ordinal\":2,\"tipo\":\"OleVariant\",\"valor\":null}");
    EXPECT_EQ(json::WriteCompact(*calculo->Item(8)), "{\"ordinal\":8,\"tipo\":\"Currency\",\"valor\":1234500}");
    fin.DSServerModuleCreate(nullptr);
    EXPECT_EQ(json::WriteCompact(*json::Parse(servidor.Pedidos().back().corpo)->Find("parametros")),
              "[{\"ordinal\":0,\"tipo\":\"TObject\",\"valor\":null}]");
    // One prepared command per method used: _GetVersao (called twice), _RecuperaBoletoWEBFX,
    // _CalculaMultaT and DSServerModuleCreate.
    EXPECT_EQ(fin.Comandos(), 4);
    TdtmPrincipalClient pri(c.get());
    EXPECT_EQ(pri._GetVersao(), "7.5.3");  // its own command, to its own module
    EXPECT_EQ(json::Parse(servidor.Pedidos().back().corpo)->Find("comando")->Text(), "TdtmPrincipal._GetVersao");
    // The connection counts for both proxies: four from fin and one from pri, whose _GetVersao
    // does not share fin's command.
    EXPECT_EQ(c->Preparacoes(), 5);

    // _CarregaEmpresa takes a text, so an Integer is refused by its type although the number of
    // arguments is right.
    std::vector<ValorDS> errados{ValorDS::Inteiro(1)};
    EXPECT_THROW(fin.Chama("_CarregaEmpresa", errados), integracao::ErroDatasnap);
    // The catalogue lists _ExecDireto, but the proxy refuses to run it: SQL text is not sent
    // through this channel.
    std::vector<ValorDS> sql{ValorDS::Texto("delete from CADCLI")};
    EXPECT_THROW(fin.Chama("_ExecDireto", sql), integracao::ErroDatasnap);
    EXPECT_THROW(pri.Chama("_CalculaMultaT", sql), integracao::ErroDatasnap);  // not of this module

    // The constructor itself raises on a null connection, so a proxy without one cannot exist.
    EXPECT_EQ(TextoDaFalha([] { TdtmPrincipalClient semConexao(nullptr); }),
              "Connection cannot be nil.  Make sure the connection has been opened.");

    // a command whose preparation failed is kept and reused unprepared
    TConexaoDatasnap fechada(http);
    TdtmFinanceiroClient f2(&fechada);
    // The connection was never opened. The first call fails while preparing and the second fails
    // on the kept command, so the count of preparations stays at 1.
    EXPECT_THROW(f2._GetVersao(), integracao::ErroDatasnap);
    EXPECT_THROW(f2._GetVersao(), integracao::ErroDatasnap);
    EXPECT_EQ(fechada.Preparacoes(), 1);
    EXPECT_EQ(f2.Comandos(), 1);
}

// A value of each declared type, for calls whose arguments do not matter.
std::vector<ValorDS> ArgumentosNeutros(const std::string& metodo) {
    // Searches by exact name and builds one argument per declared parameter, in order, so the list
    // passes the proxy's check of count and types.
    for (const auto& m : integracao::CatalogoQXA7()) {
        if (m.nome != metodo) continue;
        std::vector<ValorDS> r;
        // There is no default case: a type added to TipoDS needs its own line here, or the list
        // comes out one argument short.
        for (const auto& p : m.parametros) switch (p.tipo) {
                case integracao::TipoDS::String: r.push_back(ValorDS::Texto("")); break;
                case integracao::TipoDS::Integer: r.push_back(ValorDS::Inteiro(0)); break;
                case integracao::TipoDS::Double: r.push_back(ValorDS::Real(0)); break;
                case integracao::TipoDS::Currency: r.push_back(ValorDS::Monetario({})); break;
                case integracao::TipoDS::Boolean: r.push_back(ValorDS::Logico(false)); break;
                case integracao::TipoDS::DateTime: r.push_back(ValorDS::DataHora({})); break;
                case integracao::TipoDS::OleVariant: r.push_back(ValorDS::Variante(nullptr)); break;
                case integracao::TipoDS::JSONArray: r.push_back(ValorDS::ArrayJson(nullptr)); break;
                case integracao::TipoDS::Object: r.push_back(ValorDS::Objeto(nullptr)); break;
                case integracao::TipoDS::DataSet: r.push_back(ValorDS::Dados(nullptr)); break;
            }
        return r;
    }
    // A name missing from the catalogue is a mistake in the test, so it throws instead of
    // returning an empty list that would suit a method without parameters.
    throw std::runtime_error(metodo);
}

// What the server gives back is read as the type the method declares: a value of another kind (a number
// written as text, a fraction or a number beyond 32 bits for an Integer, a text for a Boolean) is a
// failure of the call, never read as 0, false or its whole part.
TEST_F(QXA7, ValoresDevolvidosSaoDoTipoDeclarado) {
    test::RoteiroQXA7(servidor, {});
    auto c = qxa7->Conexao();
    c->Open();
    TdtmFinanceiroClient fin(c.get());
    // Each row makes the server return one value at one ordinal. Limits are tested on both sides:
    // -2147483648 still fits an Integer, 2147483648 is one too many, and 1e2 is refused although
    // it equals 100. A null is accepted for an Integer and comes back as null.
    const struct {
        const char* metodo;
        // For a method's result this is its number of parameters; for a "var" parameter it is the
        // parameter's own position.
        int ordinal;
        // Raw JSON placed in the answer as it stands, so 12 and "12" with quotes are different
        // cases.
        const char* valor;
        const char* lido;  // nullptr: the call fails
    } casos[] = {
        {"_RetornaBancoCaixa", 1, "7", "7"},
        {"_RetornaBancoCaixa", 1, "-2147483648", "-2147483648"},
        {"_RetornaBancoCaixa", 1, "null", "null"},
        {"_RetornaBancoCaixa", 1, "\"12\"", nullptr},
        {"_RetornaBancoCaixa", 1, "1.9", nullptr},
        {"_RetornaBancoCaixa", 1, "1e2", nullptr},
        {"_RetornaBancoCaixa", 1, "2147483648", nullptr},
        {"_RetornaBancoCaixa", 1, "true", nullptr},
        {"_ValidaFichaContabilidade", 3, "true", "true"},
        {"_ValidaFichaContabilidade", 3, "\"true\"", nullptr},
        {"_ValidaFichaContabilidade", 3, "1", nullptr},
        {"_CalculaMulta1", 6, "9223372036854775807", "9223372036854775807"},
        {"_CalculaMulta1", 6, "12.5", nullptr},
        {"_CalculaMulta1", 6, "\"125000\"", nullptr},
        {"_TaxaExpedienteDiversas", 3, "1.5", "1.5"},
        {"_TaxaExpedienteDiversas", 3, "\"1,5\"", nullptr},
        {"_GetHorario", 0, "45000.25", "45000.25"},
        {"_GetHorario", 0, "\"45000\"", nullptr},
        {"_RetornaReceitaPrincipalDescr", 3, "\"IPTU\"", "\"IPTU\""},
        {"_RetornaReceitaPrincipalDescr", 3, "5", nullptr},
        {"_GeraJSON", 1, "[1]", "[1]"},
        {"_GeraJSON", 1, "{}", nullptr},
        {"_RecuperaModulo", 1, "\"12\"", "\"12\""},  // a variant is any value
        {"_RecuperaBoletoWEBFX", 7, "5", nullptr},       // a "var" parameter too
    };
    for (const auto& k : casos) {
        std::vector<std::pair<int, std::string>> valores{{k.ordinal, k.valor}};
        // This row tests the "var" parameter at 7, so the result at 8 gets a valid text; otherwise
        // the call could fail for the wrong reason.
        if (std::string(k.metodo) == "_RecuperaBoletoWEBFX") valores.push_back({8, "\"b.pdf\""});
        servidor.Roteiro("POST", "/datasnap/comando", ValoresQXA7(valores));
        auto argumentos = ArgumentosNeutros(k.metodo);
        std::string lido;
        try {
            const auto r = fin.Chama(k.metodo, argumentos);
            lido = json::WriteCompact(r->Json());
        } catch (const integracao::ErroDatasnap& e) {
            // Landing here is right only for rows with no expected reading. For those the message
            // must also name the method, so that whoever reads it knows which call failed.
            EXPECT_EQ(k.lido, nullptr) << k.metodo << " " << k.valor << ": " << e.what();
            if (!k.lido) {
                EXPECT_NE(std::string(e.what()).find(k.metodo), std::string::npos) << e.what();
            }
            continue;
        }
        if (k.lido) {
            EXPECT_EQ(lido, k.lido) << k.metodo << " " << k.valor;
        } else {
            // The value was accepted although the row says the call must fail; the message shows
            // what it was read as.
            ADD_FAILURE() << k.metodo << " " << k.valor << " read as " << lido;
        }
    }
}

// Each method of the two modules: the proxy whose module publishes it sends it under its module's name
// with one parameter per declared one; the other proxy refuses it without sending anything.
TEST_F(QXA7, CadaProxyChamaSoOsMetodosDoSeuModulo) {
    test::RoteiroQXA7(servidor, {});
    auto c = qxa7->Conexao();
    c->Open();
    TdtmFinanceiroClient fin(c.get());
    TdtmPrincipalClient pri(c.get());
    for (const auto& m : integracao::CatalogoQXA7()) {
        // Nulls for ordinals 0 up to and including the parameter count, the extra one being the
        // result: nine parameters give ten nulls. Null suits each declared type, so one answer
        // serves the whole catalogue.
        std::vector<std::pair<int, std::string>> nulos;
        for (size_t i = 0; i <= m.parametros.size(); ++i) nulos.push_back({static_cast<int>(i), "null"});
        // The casts give both pointers the base type, which the initializer list needs to have a
        // single element type.
        for (integracao::TDSProxyBase* proxy : {static_cast<integracao::TDSProxyBase*>(&fin), static_cast<integracao::TDSProxyBase*>(&pri)}) {
            // 'C' methods belong to both proxies. Otherwise the two comparisons must agree: an 'F'
            // method on fin gives true == true, a 'P' method on pri gives false == false, and a
            // crossed pair differs.
            const bool publica = m.modulo == 'C' || (m.modulo == 'F') == (proxy == &fin);
            // These three carry SQL text and are refused by both proxies, even by the one whose
            // module publishes them.
            const bool deSQL = m.nome == "_Consultas" || m.nome == "_ExecDireto" || m.nome == "_ExecDiretoLOG";
            servidor.Roteiro("POST", "/datasnap/comando", ValoresQXA7(nulos));
            // Clears the connection request and those of the previous round, so the checks below
            // count this call alone.
            servidor.LimpaPedidos();
            auto argumentos = ArgumentosNeutros(m.nome);
            if (!publica || deSQL) {
                EXPECT_THROW(proxy->Chama(m.nome, argumentos), integracao::ErroDatasnap) << proxy->Modulo() << " " << m.nome;
                // The refusal must come before any traffic; an exception raised after sending
                // would pass the check above but not this one.
                EXPECT_TRUE(servidor.Pedidos().empty()) << proxy->Modulo() << " " << m.nome;
                continue;
            }
            // A method declared without a result must give an empty optional, even though the
            // server answered with a null in that place.
            EXPECT_EQ(proxy->Chama(m.nome, argumentos).has_value(), m.resultado.has_value()) << m.nome;
            ASSERT_EQ(servidor.Pedidos().size(), 1u) << proxy->Modulo() << " " << m.nome;
            const auto corpo = json::Parse(servidor.Pedidos()[0].corpo);
            EXPECT_EQ(corpo->Find("comando")->Text(), proxy->Modulo() + "." + m.nome);
            EXPECT_EQ(corpo->Find("parametros")->Items().size(), m.parametros.size()) << m.nome;
        }
    }
}

// The "var" parameters of the taxpayer methods: the caller's values go, the server's come back, each
// from its own ordinal.
TEST_F(QXA7, ContribuintesDevolvemOsParametrosVar) {
    // _VerificaContribuintes has 18 parameters: 15 to 17 are "var" and the boolean result is at
    // 18. _AtualizaContribuinte has its "var" at 1 and its result at 2.
    test::RoteiroQXA7(servidor, {ValoresQXA7({{15, "\"cad\""}, {16, "\"mod\""}, {17, "\"cnt\""}, {18, "true"}}),
                                 ValoresQXA7({{1, "\"CNT-9\""}, {2, "3"}})});
    auto c = qxa7->Conexao();
    c->Open();
    TdtmFinanceiroClient fin(c.get());
    std::string cadastro = "c0", modulo = "m0", codcnt = "n0";
    // The vector fills ordinals 0 to 14 and the three strings follow. Different starting values
    // make a swap between them visible in either direction.
    EXPECT_TRUE(fin._VerificaContribuintes(std::vector<std::string>(15, "x"), cadastro, modulo, codcnt));
    EXPECT_EQ(cadastro + " " + modulo + " " + codcnt, "cad mod cnt");
    // Read before pri makes its call, while the last request is still this one.
    const auto enviados = json::Parse(servidor.Pedidos().back().corpo);
    const auto* ps = enviados->Find("parametros");
    EXPECT_EQ(ps->Item(15)->Find("valor")->Text() + ps->Item(16)->Find("valor")->Text() + ps->Item(17)->Find("valor")->Text(),
              "c0m0n0");
    TdtmPrincipalClient pri(c.get());
    std::string cod = "antes";
    EXPECT_EQ(pri._AtualizaContribuinte(json::Parse("{\"a\":1}"), cod), 3);
    EXPECT_EQ(cod, "CNT-9");
    EXPECT_EQ(json::Parse(servidor.Pedidos().back().corpo)->Find("parametros")->Item(1)->Find("valor")->Text(), "antes");
}

// How a value of each type travels: Currency as the count of ten-thousandths, TDateTime as days, a
// double with every digit it needs to come back the same, a nil object or data set as null, a data
// set as its records of text fields.
TEST(ValorDS, FormaDeCadaTipo) {
    // Shows how field names are rewritten: "FNome" loses its leading F and becomes "nome", while
    // "ID" only has its first letter lowered and becomes "iD".
    struct DoisCampos : libraries::IObjetoJson {
        std::vector<std::pair<std::string, json::JsonPtr>> CamposJson() const override {
            std::vector<std::pair<std::string, json::JsonPtr>> r;
            r.emplace_back("FNome", json::JsonValue::MakeString("Ana"));
            r.emplace_back("ID", json::JsonValue::MakeInteger(3));
            return r;
        }
    } objeto;
    // The second record leaves QTD unset, so the expected JSON can tell a missing value (null)
    // from a number, which travels as the text "2".
    db::MemTable t;
    t.AddField("NOME", db::FieldType::String);
    t.AddField("QTD", db::FieldType::Integer);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("NOME").SetString("José");
    t.FieldByName("QTD").SetInteger(2);
    t.Post();
    t.Append();
    t.FieldByName("NOME").SetString("x");
    t.Post();
    // -2147483647 - 1 is written that way because 2147483648 does not fit an int literal.
    // -123456789012345 ten-thousandths is -12345678901.2345. In 45000.75 the fraction is three
    // quarters of a day, 18:00.
    const struct {
        ValorDS valor;
        integracao::TipoDS tipo;
        const char* json;
    } casos[] = {
        {ValorDS::Texto("São"), integracao::TipoDS::String, "\"São\""},
        {ValorDS::Inteiro(-2147483647 - 1), integracao::TipoDS::Integer, "-2147483648"},
        {ValorDS::Real(0.1 + 0.2), integracao::TipoDS::Double, "0.30000000000000004"},
        {ValorDS::Real(-1.0 / 3), integracao::TipoDS::Double, "-0.33333333333333331"},
        {ValorDS::Monetario({-123456789012345}), integracao::TipoDS::Currency, "-123456789012345"},
        {ValorDS::Logico(false), integracao::TipoDS::Boolean, "false"},
        {ValorDS::DataHora({45000.75}), integracao::TipoDS::DateTime, "45000.75"},
        {ValorDS::Variante(nullptr), integracao::TipoDS::OleVariant, "null"},
        {ValorDS::ArrayJson(json::Parse("[1,\"a\"]")), integracao::TipoDS::JSONArray, "[1,\"a\"]"},
        {ValorDS::Objeto(nullptr), integracao::TipoDS::Object, "null"},
        {ValorDS::Objeto(&objeto), integracao::TipoDS::Object, "{\"nome\":\"Ana\",\"iD\":3}"},
        {ValorDS::Dados(nullptr), integracao::TipoDS::DataSet, "null"},
        {ValorDS::Dados(&t), integracao::TipoDS::DataSet, "[{\"NOME\":\"José\",\"QTD\":\"2\"},{\"NOME\":\"x\",\"QTD\":null}]"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(k.valor.Tipo(), k.tipo) << k.json;
        EXPECT_EQ(json::WriteCompact(k.valor.Json()), k.json);
    }
    // Exact equality is intended: the value must come back unrounded, including the last digit
    // that makes 0.1 + 0.2 differ from 0.3.
    EXPECT_EQ(ValorDS::Real(0.1 + 0.2).AsReal(), 0.1 + 0.2);
    EXPECT_EQ(ValorDS::Monetario({-123456789012345}).AsMoeda().decimilesimos, -123456789012345);
}

// Every method of the two modules, in order: module, name, parameters in order with their types and
// "var" marks, result.
TEST(CatalogoQXA7, AssinaturasEmOrdem) {
    // The golden file holds one signature per line in catalogue order, so adding, moving or
    // changing a method means changing the same line there.
    std::istringstream esperado(test::LeArquivoTeste("dados/qxa7_metodos.txt"));
    std::string linha;
    size_t i = 0;
    const auto& catalogo = integracao::CatalogoQXA7();
    while (std::getline(esperado, linha)) {
        // Stops when the file has more lines than the catalogue, before the index goes past its
        // end. The comparison after the loop catches the opposite, a catalogue longer than the
        // file.
        ASSERT_LT(i, catalogo.size()) << linha;
        const auto& m = catalogo[i++];
        // Rebuilds the signature as module letter, name, parameters in brackets and, if there is a
        // result, a colon and its type. A method without a result ends at the closing bracket.
        std::string s = std::string(1, m.modulo) + " " + m.nome + "(";
        for (size_t k = 0; k < m.parametros.size(); ++k)
            s += (k ? ", " : "") + std::string(m.parametros[k].var ? "var " : "") + m.parametros[k].nome + ": " +
                 integracao::NomeTipoDS(m.parametros[k].tipo);
        s += ")";
        if (m.resultado) s += std::string(": ") + integracao::NomeTipoDS(*m.resultado);
        EXPECT_EQ(s, linha);
    }
    EXPECT_EQ(i, catalogo.size());
}

TEST(CatalogoQXA7, ContagensEAssinaturas) {
    std::map<char, int> porModulo;
    for (const auto& m : integracao::CatalogoQXA7()) ++porModulo[m.modulo];
    // 28 + 10 + 48 makes 86 methods. The counts are written out, so a change to the catalogue has
    // to be repeated here.
    EXPECT_EQ(porModulo['F'], 28);
    EXPECT_EQ(porModulo['P'], 10);
    EXPECT_EQ(porModulo['C'], 48);
    // The explicit return type makes the lambda hand back a reference into the catalogue; with a
    // deduced type it would copy the method. An unknown name throws, so a renamed method fails the
    // test.
    auto acha = [](const std::string& nome) -> const integracao::MetodoQXA7& {
        for (const auto& m : integracao::CatalogoQXA7())
            if (m.nome == nome) return m;
        throw std::runtime_error(nome);
    };
    const auto& multa = acha("_CalculaMultaT");
    // ASSERT ends the test here if the count is wrong, before parameters[8] is read.
    ASSERT_EQ(multa.parametros.size(), 9u);
    EXPECT_EQ(multa.parametros[8].nome, "Valor");
    EXPECT_EQ(multa.parametros[8].tipo, integracao::TipoDS::Currency);
    EXPECT_EQ(*multa.resultado, integracao::TipoDS::Currency);
    const auto& verifica = acha("_VerificaContribuintes");
    ASSERT_EQ(verifica.parametros.size(), 18u);
    // Marks the border: ordinal 14 is the last plain parameter and 15 the first "var" one, as
    // ContribuintesDevolvemOsParametrosVar expects.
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
    // Three in _VerificaContribuintes, one in _AtualizaContribuinte and one in
    // _RecuperaBoletoWEBFX. A sixth would need a caller's variable to write back to.
    EXPECT_EQ(vars, 5);
}

}  // namespace
