#include "integration/Base.h"

#include <gtest/gtest.h>

#include "integration/Transportes.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor::integracao;

namespace {

class TIntegracaoRest : public TIntegracaoAPI<TIntegracaoRest> {
public:
    TIntegracaoRest(ContextoIntegracao c, int empresa, int64_t usuario = -1, bool cifra = false)
        : TIntegracaoAPI(std::move(c), "TESTE_API", cifra, empresa, usuario) {}
};

class TIntegracaoBanco : public TIntegracaoFirebird<TIntegracaoBanco> {
public:
    explicit TIntegracaoBanco(ContextoIntegracao c) : TIntegracaoFirebird(std::move(c), "TESTE_FB", false, -1, -1) {}
};

class Integracoes : public ::testing::Test {
protected:
    qvor::test::TestInstallation inst;
    qvor::db::Connection principal{inst.Params(inst.FiscalPath())};

    ContextoIntegracao Ctx() {
        ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        return c;
    }
    // SISTEMA/CAMPO/VALOR/FK_EMPRESA/FK_SENHA rows of a system key, in key order.
    std::vector<std::string> Linhas(const std::string& sistema) {
        qvor::db::Query q(inst.Fiscal());
        q.SetSQL("SELECT CAMPO, VALOR, FK_EMPRESA, FK_SENHA, DB FROM INTEGRACAO WHERE SISTEMA = :S ORDER BY PK_INTEGRACAO");
        q.ParamByName("S").SetString(sistema);
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) {
            auto txt = [&](const char* f) {
                auto& c = q.FieldByName(f);
                return c.IsNull() ? std::string("null") : c.AsString();
            };
            r.push_back(txt("CAMPO") + "=" + txt("VALOR") + " " + txt("FK_EMPRESA") + " " + txt("FK_SENHA") + " " + txt("DB"));
        }
        return r;
    }
    void Insere(const std::string& sistema, const std::string& campo, const std::string& valor, const char* empresa) {
        inst.Fiscal().ExecuteImmediate("INSERT INTO INTEGRACAO (PK_INTEGRACAO, DB, SISTEMA, CAMPO, VALOR, FK_EMPRESA) VALUES (-1, -1, '" +
                                       sistema + "', '" + campo + "', '" + valor + "', " + empresa + ")");
    }
};

}  // namespace

TEST_F(Integracoes, SalvarSoDepoisDeClearOuDeUmTesteQuePassa) {
    TIntegracaoRest a(Ctx(), -1);
    EXPECT_FALSE(a.Save(false));
    a.Address("srv.example");
    EXPECT_FALSE(a.Save(false));
    EXPECT_TRUE(Linhas("TESTE_API").empty());
    a.Clear().SetParam("USERNAME", "ana");
    EXPECT_FALSE(a.Save(false));  // a setter after Clear takes the permission away again
    a.Clear();
    a.Save(false);
    a.SetParam("USERNAME", "ana").SetParam("VAZIO", "");
    EXPECT_TRUE(a.Save(true));
    EXPECT_EQ(Linhas("TESTE_API"), (std::vector<std::string>{"USERNAME=ana null null -1"}));
    // reading the scope again and removing a setting leave the permission as it was
    a.Clear();
    a.Load();
    a.DeleteParam("username");
    EXPECT_TRUE(a.CanSave());
    a.SetParam("KEY", "k");
    a.DeleteParam("KEY");
    EXPECT_FALSE(a.CanSave());
    EXPECT_TRUE(a.Save(true));  // the removed setting's row goes with the save
    EXPECT_TRUE(Linhas("TESTE_API").empty());

    TIntegracaoBanco fb(Ctx());
    fb.DatabaseFile(inst.FiscalPath().string()).Username(principal.Params().user).Password(principal.Params().password);
    EXPECT_TRUE(fb.Integrado());
    EXPECT_FALSE(fb.Save(false));
    EXPECT_TRUE(fb.Test(false));
    EXPECT_TRUE(fb.Save(false));
    EXPECT_GE(Linhas("TESTE_FB").size(), 3u);  // DATABASE_FILE, FULL_CONN_STR, USERNAME (and PASSWORD when set)
    fb.DatabaseFile("/nao/existe.fdb");
    EXPECT_FALSE(fb.Test(false));
    EXPECT_FALSE(fb.Save(false));
    EXPECT_THROW(fb.Test(true), std::exception);
    EXPECT_EQ(fb.GetParams().find("Password"), std::string::npos);
}

TEST_F(Integracoes, EscoposDeEmpresaEUsuario) {
    {
        TIntegracaoRest zero(Ctx(), 0);
        zero.SetParam("K", "zero");
        zero.Save(true);
        TIntegracaoRest cinco(Ctx(), 5, 7);
        cinco.SetParam("K", "cinco");
        cinco.Save(true);
    }
    EXPECT_EQ(Linhas("TESTE_API"), (std::vector<std::string>{"K=zero null null -1", "K=cinco 5 7 -1"}));
    EXPECT_EQ(TIntegracaoRest(Ctx(), 0).GetParam("K"), "");
    EXPECT_EQ(TIntegracaoRest(Ctx(), -1).GetParam("K"), "zero");
    EXPECT_EQ(TIntegracaoRest(Ctx(), 5, 7).GetParam("K"), "cinco");
    EXPECT_EQ(TIntegracaoRest(Ctx(), 5).GetParam("K"), "");
    // Saving one scope leaves the other alone.
    TIntegracaoRest todas(Ctx(), -1);
    todas.Clear().SetParam("K", "nova");
    todas.Save(true);
    EXPECT_EQ(TIntegracaoRest(Ctx(), 5, 7).GetParam("K"), "cinco");
    EXPECT_EQ(TIntegracaoRest(Ctx(), -1).GetParam("K"), "nova");

    // user 0 is written as null too, so its setting is read back under all users
    TIntegracaoRest usuarioZero(Ctx(), 6, 0);
    usuarioZero.SetParam("K", "seis");
    usuarioZero.Save(true);
    EXPECT_EQ(Linhas("TESTE_API").back(), "K=seis 6 null -1");
    EXPECT_EQ(TIntegracaoRest(Ctx(), 6, -1).GetParam("K"), "seis");
    EXPECT_EQ(TIntegracaoRest(Ctx(), 6, 0).GetParam("K"), "");
}

TEST_F(Integracoes, NomesRepetidosERecusaMantemAsLinhasAntigas) {
    Insere("TESTE_API", "K", "primeiro", "NULL");
    Insere("TESTE_API", "K", "segundo", "NULL");
    TIntegracaoRest a(Ctx(), -1);
    EXPECT_EQ(a.Params().size(), 2u);
    EXPECT_EQ(a.GetParam("k"), a.Params().front().second);
    a.Save(true);
    const auto linhas = Linhas("TESTE_API");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0], "K=" + a.Params().back().second + " null null -1");

    TIntegracaoRest b(Ctx(), -1);
    b.SetParam("A", "novo").SetParam("LONGO", std::string(5000, 'x'));
    EXPECT_THROW(b.Save(true), std::exception);
    EXPECT_EQ(Linhas("TESTE_API"), linhas);

    // a save joins only names written alike, letter case included; an empty value goes as null
    Insere("TESTE_API", "C", "x", "8");
    Insere("TESTE_API", "c", "", "8");
    TIntegracaoRest c(Ctx(), 8);
    ASSERT_EQ(c.Params().size(), 2u);
    c.Save(true);
    auto esperadas = linhas;
    esperadas.insert(esperadas.end(), {"C=x 8 null -1", "c=null 8 null -1"});
    EXPECT_EQ(Linhas("TESTE_API"), esperadas);
}

TEST_F(Integracoes, ValoresCifradosComAChaveDaInstalacao) {
    ContextoIntegracao c = Ctx();
    c.chaveValores = CodificaBase64(std::string(32, 'K'), false);  // fixture values of the test
    c.vetorValores = CodificaBase64(std::string(16, 'V'), false);
    TIntegracaoRest a(c, -1, -1, true);
    a.SetParam("PASSWORD", "segredo").Save(true);
    const auto linhas = Linhas("TESTE_API");
    ASSERT_FALSE(linhas.empty());
    for (const auto& l : linhas) EXPECT_EQ(l.find("segredo"), std::string::npos);
    EXPECT_EQ(TIntegracaoRest(c, -1, -1, true).Password(), "segredo");
    EXPECT_THROW(TIntegracaoRest(Ctx(), -1, -1, true), ErroCrypt);  // enciphering asks for the key
    EXPECT_NO_THROW(TIntegracaoRest(Ctx(), -1));                    // plain ones need none
}

TEST(EnderecosIntegracao, MontagemESeparacao) {
    struct Montagem { const char* p; const char* a; int porta; const char* e; const char* url; };
    for (auto k : {Montagem{"https", "h.example", 0, "", "https://h.example"},
                   Montagem{"https", "h.example", 8443, "/api/v1/", "https://h.example:8443/api/v1/"},
                   Montagem{" http ", " h/ ", 70000, " x", "http://h/x"},
                   Montagem{"", "host", 81, "", "host:81"},
                   Montagem{"http", "h", 1, "", "http://h:1"},
                   Montagem{"http", "h", 65535, "", "http://h:65535"},
                   Montagem{"http", "h", 65536, "/x", "http://h/x"},
                   // trimming takes every blank and control character off both ends
                   Montagem{"https\v", "\x1fh.example\f", 0, "\x01/api\x1b", "https://h.example/api"}}) {
        EXPECT_EQ(MontaFullURL(k.p, k.a, k.porta, k.e), k.url);
    }
    struct Separacao { const char* url; const char* p; const char* a; int porta; const char* e; };
    for (auto k : {Separacao{"https://srv.example.com/api/x", "https", "srv.example.com", 443, "/api/x"},
                   Separacao{"host:81", "", "host", 81, ""},
                   Separacao{"ftp://h", "ftp", "h", 21, ""},
                   Separacao{"gopher://h", "gopher", "h", 0, ""},
                   Separacao{"h", "", "h", 80, ""},
                   Separacao{"HTTPS://H.Example/x", "HTTPS", "H.Example", 443, "/x"},
                   Separacao{"Ssh://h", "Ssh", "h", 22, ""},
                   Separacao{"https://my-host.example/api", "https", "my-host.example", 443, "/api"}}) {
        PartesURL p;
        SeparaFullURL(k.url, p);
        EXPECT_EQ(p.protocolo, k.p) << k.url;
        EXPECT_EQ(p.endereco, k.a) << k.url;
        EXPECT_EQ(p.porta, k.porta) << k.url;
        EXPECT_EQ(p.endpoint, k.e) << k.url;
    }
    PartesURL p;
    EXPECT_THROW(SeparaFullURL("https://h:abc/x", p), std::invalid_argument);
    EXPECT_EQ(p.porta, 443);
    EXPECT_EQ(p.endpoint, "");

    struct Conexao { const char* texto; const char* s; int porta; const char* arq; };
    for (auto k : {Conexao{"srv/3051:/d/x.fdb", "srv", 3051, "/d/x.fdb"},
                   Conexao{"C:\\dados\\x.fdb", "", 0, "C:\\dados\\x.fdb"},
                   Conexao{"srv:C:\\x.fdb", "srv", 0, "C:\\x.fdb"}}) {
        PartesConexao c;
        SeparaFullConnStr(k.texto, c);
        EXPECT_EQ(c.servidor, k.s) << k.texto;
        EXPECT_EQ(c.porta, k.porta) << k.texto;
        EXPECT_EQ(c.arquivo, k.arq) << k.texto;
    }
    EXPECT_EQ(MontaFullConnStr(" srv ", 3051, "/d/x.fdb"), "srv/3051:/d/x.fdb");
    EXPECT_EQ(MontaFullConnStr("", 0, "/d/x.fdb"), "/d/x.fdb");
    EXPECT_EQ(MontaFullConnStr("\vsrv\x1f", 3051, "\x01/d/x.fdb\f"), "srv/3051:/d/x.fdb");
}

TEST_F(Integracoes, EnderecoGuardadoPelasConfiguracoes) {
    TIntegracaoRest a(Ctx(), -1);
    a.Protocol("https").Address("h.example").Port(8443).Endpoint("/api/");
    EXPECT_EQ(a.FullURL(), "https://h.example:8443/api/");
    // the user, password and key setters rebuild it as well: the split's default port is then written
    for (auto define : {+[](TIntegracaoRest& i) { i.Username("u"); }, +[](TIntegracaoRest& i) { i.Password("p"); },
                        +[](TIntegracaoRest& i) { i.Key("k"); }}) {
        a.FullURL("https://h.example/api");
        ASSERT_EQ(a.FullURL(), "https://h.example/api");
        define(a);
        EXPECT_EQ(a.FullURL(), "https://h.example:443/api");
    }
    a.FullURL("host:81");
    EXPECT_EQ(a.Protocol(), "");
    EXPECT_EQ(a.Address(), "host");
    EXPECT_EQ(a.Port(), 81);
    EXPECT_EQ(a.Endpoint(), "");
    EXPECT_EQ(a.FullURL(), "host:81");
    EXPECT_THROW(a.FullURL("http://h:zz/x"), std::invalid_argument);
    EXPECT_EQ(a.Port(), 80);
    EXPECT_EQ(a.Address(), "h");

    TIntegracaoBanco fb(Ctx());
    fb.FullConnStr("srv/3051:/d/x.fdb");
    EXPECT_EQ(fb.ServerName(), "srv");
    EXPECT_EQ(fb.Port(), 3051);
    EXPECT_EQ(fb.DatabaseFile(), "/d/x.fdb");
    fb.Port(0);
    EXPECT_EQ(fb.FullConnStr(), "srv:/d/x.fdb");
    // port digits beyond 32 bits: the server taken so far, port 0 and no file are kept, then the error
    EXPECT_THROW(fb.FullConnStr("outro/99999999999:/d/y.fdb"), std::invalid_argument);
    EXPECT_EQ(fb.ServerName(), "outro");
    EXPECT_EQ(fb.Port(), 0);
    EXPECT_EQ(fb.DatabaseFile(), "");
}
