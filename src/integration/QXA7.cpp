#include "integration/QXA7.h"

#include "platform/os/Ini.h"

namespace qvor::integracao {

std::string TokenQXA7DaInstalacao(const std::string& caminhoQvorIni) {
    if (auto ini = os::ArquivoIni::Ler(caminhoQvorIni)) return ini->LerTexto("QXA7", "Token_Autenticacao");
    return {};
}

TIntegracaoQXA7::TIntegracaoQXA7(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, http::IClienteHttp& cliente,
                                 std::string tokenAutenticacao)
    : TIntegracaoDatasnap<TIntegracaoQXA7>(std::move(contexto), "QXA7", AEncrypt, AEmpresa, -1),
      cliente_(cliente),
      token_(std::move(tokenAutenticacao)) {}

std::unique_ptr<TConexaoDatasnap> TIntegracaoQXA7::Conexao() const {
    auto c = NewConnection(cliente_);
    c->Propriedade("DSAutentica", token_);
    c->tempoLimiteSegundos = tempoLimite_;
    return c;
}

bool TIntegracaoQXA7::Test(bool ARaise) {
    SetCanSave(false);
    auto c = Conexao();
    try {
        c->Open();
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
    c->Close();
    SetCanSave(true);
    return true;
}

json::JsonPtr TIntegracaoQXA7::BuscaContribuinte(const std::string& ACodigo) {
    auto c = Conexao();
    c->Open();
    TdtmPrincipalClient proxy(c.get());
    return proxy._RecuperaCNT("1", ACodigo);
}

json::JsonPtr TIntegracaoQXA7::BuscaEmpresa(const std::string& ACodigo) {
    auto c = Conexao();
    c->Open();
    TdtmFinanceiroClient proxy(c.get());
    return proxy._CarregaEmpresa(ACodigo);
}

json::JsonPtr TIntegracaoQXA7::BuscaReceitasPorData(const std::string& AData) {
    auto c = Conexao();
    c->Open();
    TdtmFinanceiroClient proxy(c.get());
    return proxy._AnaliseArrecadacao("1", AData, "P", true);
}

}  // namespace qvor::integracao
