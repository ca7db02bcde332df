// The attachments database and the procurement portal: settings kept in INTEGRACAO of a real database.
#include <gtest/gtest.h>

#include "integration/Anexos.h"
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
