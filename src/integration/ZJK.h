#pragma once
// The ZJK personnel product, reached either through its Firebird database ("banco") or through its web
// services ("api"), as the facade's connection type says. The facade owns both parts, each with its own
// settings rows; a save empties the part not in use.
#include <memory>
#include <string>
#include <string_view>

#include "integration/Credenciais.h"
#include "integration/Transportes.h"
#include "integration/ZJKAPI.h"
#include "platform/db/MemTable.h"
#include "platform/http/Http.h"

namespace qvor::integracao {

// The ZJK database: system key "ZJK_FB". An empty USERNAME or PASSWORD takes the installation's account
// at creation and after Clear.
class TIntegracaoZJKLocal : public TIntegracaoFirebird<TIntegracaoZJKLocal> {
public:
    TIntegracaoZJKLocal(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, CredenciaisInstalacao instalacao);
    // Empties the settings, then sets the installation's account (which clears the may-save flag again).
    TIntegracaoZJKLocal& Clear() override;

private:
    CredenciaisInstalacao instalacao_;
};

inline constexpr const char* kZJKBanco = "banco";
inline constexpr const char* kZJKAPI = "api";
inline constexpr const char* kZJKSemIntegracao = "sem_integracao";
inline constexpr const char* kZJKEntidadePrincipal = "entidade_principal";

class TIntegracaoZJK : public TIntegracao {
public:
    // System key "ZJK", the company given, all users; the two parts are created with it.
    TIntegracaoZJK(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, http::IClienteHttp& cliente,
                   CredenciaisZJK instalacao);
    ~TIntegracaoZJK() override;

    // TIPO_CONEXAO, "sem_integracao" when empty; compared exactly.
    std::string TipoConexao() const;
    TIntegracaoZJK& TipoConexao(std::string_view AValue);
    TIntegracaoZJKLocal& Local() { return *FLocal; }
    TIntegracaoZJKAPI& API() { return *FAPI; }

    bool Integrado() override;
    // "banco": the database opens; "api": the compatibility test passes; any other type: true, untried.
    bool Test(bool ARaise) override;
    // The facade's rows, then the part in use; the other part is emptied and saved.
    bool Save(bool AForce) override;
    TIntegracaoZJK& Clear() override;

    // Fills the caller's table from ZJK: "banco" runs the statement on the ZJK database and copies its
    // fields and rows (any error: false, the table untouched when the statement failed); "api" loads the
    // route's array, one record per element (an empty array leaves the table closed; failures raise);
    // any other type raises the configuration message.
    bool SQL(db::MemTable& ADataSet, std::string_view ASQL, std::string_view ARota);

private:
    std::unique_ptr<TIntegracaoZJKLocal> FLocal;
    std::unique_ptr<TIntegracaoZJKAPI> FAPI;
};

}  // namespace qvor::integracao
