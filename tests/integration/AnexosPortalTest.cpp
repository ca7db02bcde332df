// The attachments database and the procurement portal: settings kept in INTEGRACAO of a real database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/Anexos.h"
#include "integration/CryptAES.h"
#include "integration/PortalCompras.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"
#include "support/TestInstallation.h"

using namespace qvor;
using integracao::TIntegracaoAnexos;
using integracao::TIntegracaoPortalCompras;

namespace {

class AnexosPortal : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    integracao::CredenciaisInstalacao conta{"anexos-fixture", "senha-fixture"};

    void SetUp() override { principal.Open(); }
    integracao::ContextoIntegracao Ctx() {
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        return c;
    }
    std::string Valor(const std::string& sistema, const std::string& campo) {
        db::Query q(principal);
        q.SetSQL("SELECT VALOR FROM INTEGRACAO WHERE SISTEMA = :S AND CAMPO = :C");
        q.ParamByName("S").SetString(sistema);
        q.ParamByName("C").SetString(campo);
        q.Open();
        return q.Eof() ? "(ausente)" : q.FieldByName("VALOR").AsString();
    }
    void Grava(const std::string& sistema, const std::string& campo, const std::string& valor) {
        principal.ExecuteImmediate("INSERT INTO INTEGRACAO (PK_INTEGRACAO, DB, SISTEMA, CAMPO, VALOR) VALUES (-1, -1, '" +
                                   sistema + "', '" + campo + "', '" + valor + "')");
    }
};

}  // namespace

TEST_F(AnexosPortal, AnexosSemNadaGuardado) {
    TIntegracaoAnexos a(Ctx(), false, conta);
    EXPECT_EQ(a.Username(), "anexos-fixture");
    EXPECT_EQ(a.Password(), "senha-fixture");
    EXPECT_FALSE(a.Integrado());
    EXPECT_FALSE(a.Test(false));
    EXPECT_THROW(a.Test(true), std::exception);
    EXPECT_EQ(a.Empresa(), -1);
    EXPECT_EQ(a.Usuario(), -1);
    // Clear ends with the account, so an unforced save writes nothing; a forced one just the account
    a.DatabaseFile("/anexos.fdb").Clear();
    EXPECT_FALSE(a.Save(false));
    EXPECT_EQ(Valor("ANEXOS", "USERNAME"), "(ausente)");
    EXPECT_TRUE(a.Save(true));
    EXPECT_EQ(Valor("ANEXOS", "USERNAME"), "anexos-fixture");
    EXPECT_EQ(Valor("ANEXOS", "DATABASE_FILE"), "(ausente)");
}

TEST_F(AnexosPortal, AnexosUsaOGuardadoEAbreOBanco) {
    Grava("ANEXOS", "USERNAME", principal.Params().user);
    Grava("ANEXOS", "DATABASE_FILE", inst.PreviousPath().string());
    Grava("ANEXOS", "DLL_FILE", principal.Params().clientLibrary);
    TIntegracaoAnexos a(Ctx(), false, conta);
    EXPECT_EQ(a.Username(), principal.Params().user);
    EXPECT_EQ(a.Password(), "senha-fixture");  // only the empty one takes the installation's
    EXPECT_TRUE(a.Integrado());
    EXPECT_TRUE(a.Test(true));
    EXPECT_TRUE(a.CanSave());
    TIntegracaoAnexos semConta(Ctx(), false, {});
    EXPECT_TRUE(semConta.Password().empty());  // not configured
}

TEST_F(AnexosPortal, PortalLeSoSMaiusculoComoVerdadeiro) {
    {
        TIntegracaoPortalCompras p(Ctx(), false);
        EXPECT_FALSE(p.Integrado());
        EXPECT_FALSE(p.Integrar());
        EXPECT_FALSE(p.UsaSSL());
        EXPECT_EQ(p.Port(), 0);
        EXPECT_TRUE(p.Host().empty());
        EXPECT_TRUE(p.ArquivoPFX().empty());
        EXPECT_TRUE(p.SenhaPFX().empty());
        p.Host("portal.invalido.example").Port(1);
        EXPECT_TRUE(p.Test(true));  // nothing is contacted
    }
    Grava("PORTAL_COMPRAS", "INTEGRAR", "s");
    Grava("PORTAL_COMPRAS", "USA_SSL", "S");
    Grava("PORTAL_COMPRAS", "PORT", "porta");
    TIntegracaoPortalCompras p(Ctx(), false);
    EXPECT_FALSE(p.Integrar());
    EXPECT_FALSE(p.Integrado());
    EXPECT_TRUE(p.UsaSSL());
    EXPECT_EQ(p.Port(), 0);
}

TEST_F(AnexosPortal, PortalGuardaNDepoisDoTest) {
    {
        TIntegracaoPortalCompras p(Ctx(), false);
        p.Integrar(true).Integrar(false).UsaSSL(true).ArquivoPFX("/cert/portal.pfx").SenhaPFX("pfx-fixture").Port(8443);
        EXPECT_EQ(p.GetParam("INTEGRAR"), "N");
        EXPECT_FALSE(p.Save(false));
        EXPECT_TRUE(p.Test(false));
        EXPECT_TRUE(p.Save(false));
    }
    EXPECT_EQ(Valor("PORTAL_COMPRAS", "INTEGRAR"), "N");
    EXPECT_EQ(Valor("PORTAL_COMPRAS", "USA_SSL"), "S");
    TIntegracaoPortalCompras p(Ctx(), false);
    EXPECT_EQ(p.ArquivoPFX(), "/cert/portal.pfx");
    EXPECT_EQ(p.SenhaPFX(), "pfx-fixture");
    EXPECT_EQ(p.Port(), 8443);
    EXPECT_TRUE(p.UsaSSL());
    EXPECT_FALSE(p.Integrado());
}

TEST_F(AnexosPortal, PortalFlagsAreOnOnlyForAnExactUpperS) {
    struct Caso { const char* guardado; bool ligado; };
    for (const auto& k : {Caso{"S", true}, Caso{"s", false}, Caso{"N", false}, Caso{"SIM", false},
                          Caso{"S ", false}, Caso{" S", false}, Caso{"", false}}) {
        principal.ExecuteImmediate("DELETE FROM INTEGRACAO WHERE SISTEMA = 'PORTAL_COMPRAS'");
        Grava("PORTAL_COMPRAS", "INTEGRAR", k.guardado);
        Grava("PORTAL_COMPRAS", "USA_SSL", k.guardado);
        TIntegracaoPortalCompras p(Ctx(), false);
        EXPECT_EQ(p.Integrar(), k.ligado) << "[" << k.guardado << "]";
        EXPECT_EQ(p.Integrado(), k.ligado) << "[" << k.guardado << "]";
        EXPECT_EQ(p.UsaSSL(), k.ligado) << "[" << k.guardado << "]";
    }
}

TEST_F(AnexosPortal, PortalSettingsAreStoredUnderTheirKeysAndEncipheredWhenAsked) {
    const auto linhas = [&] {
        db::Query q(principal);
        q.SetSQL("SELECT CAMPO, VALOR, COALESCE(FK_EMPRESA, -1) E, COALESCE(FK_SENHA, -1) U FROM INTEGRACAO "
                 "WHERE SISTEMA = 'PORTAL_COMPRAS' ORDER BY CAMPO");
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldByName("CAMPO").AsString() + "=" + q.FieldByName("VALOR").AsString() + " " +
                        q.FieldByName("E").AsString() + " " + q.FieldByName("U").AsString());
        return r;
    };
    const auto preenche = [](TIntegracaoPortalCompras& p) {
        p.Host("portal.example").Port(8443).Integrar(true).UsaSSL(false).ArquivoPFX("/cert/portal.pfx").SenhaPFX("pfx-fixture");
        EXPECT_TRUE(p.Test(false));
        EXPECT_TRUE(p.Save(false));
    };
    {
        TIntegracaoPortalCompras p(Ctx(), false);
        preenche(p);
    }
    EXPECT_EQ(linhas(), (std::vector<std::string>{"ARQUIVO_PFX=/cert/portal.pfx -1 -1", "HOST=portal.example -1 -1",
                                                  "INTEGRAR=S -1 -1", "PORT=8443 -1 -1", "SENHA_PFX=pfx-fixture -1 -1",
                                                  "USA_SSL=N -1 -1"}));

    integracao::ContextoIntegracao cifrado = Ctx();
    cifrado.chaveValores = integracao::CodificaBase64(std::string(32, 'K'), false);  // fixture values of the test
    cifrado.vetorValores = integracao::CodificaBase64(std::string(16, 'V'), false);
    {
        TIntegracaoPortalCompras p(cifrado, true);
        preenche(p);
    }
    const auto guardadas = linhas();
    ASSERT_EQ(guardadas.size(), 6u);
    for (const char* claro : {"=/cert/portal.pfx", "=portal.example", "=S ", "=8443", "=pfx-fixture", "=N "})
        for (const auto& l : guardadas) EXPECT_EQ(l.find(claro), std::string::npos) << l;
    TIntegracaoPortalCompras p(cifrado, true);
    EXPECT_EQ(p.Host(), "portal.example");
    EXPECT_EQ(p.Port(), 8443);
    EXPECT_TRUE(p.Integrado());
    EXPECT_FALSE(p.UsaSSL());
    EXPECT_EQ(p.ArquivoPFX(), "/cert/portal.pfx");
    EXPECT_EQ(p.SenhaPFX(), "pfx-fixture");
}

TEST(CredenciaisInstalacao, ChavesDoQvorIni) {
    const auto pasta = test::MakeTempFolder();
    const std::string ini = (pasta / "QVOR.INI").string();
    EXPECT_TRUE(integracao::CredenciaisZJKDaInstalacao(ini).banco.usuario.empty());  // no file: not configured
    os::ArquivoIni f;
    f.EscreverTexto("ZJK", "Usuario_Banco", "zb");
    f.EscreverTexto("ZJK", "Senha_Banco", "zs");
    f.EscreverTexto("ZJK", "Usuario_WS", "wu");
    f.EscreverTexto("ZJK", "Senha_WS", "ws");
    f.EscreverTexto("Anexos", "Usuario", "au");
    f.EscreverTexto("Anexos", "Senha", "as");
    ASSERT_TRUE(f.Salvar(ini));
    const auto z = integracao::CredenciaisZJKDaInstalacao(ini);
    EXPECT_EQ(z.banco.usuario + z.banco.senha + z.ws.usuario + z.ws.senha, "zbzswuws");
    const auto a = integracao::CredenciaisAnexosDaInstalacao(ini);
    EXPECT_EQ(a.usuario + a.senha, "auas");
    std::filesystem::remove_all(pasta);
}
