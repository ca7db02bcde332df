/*
 * Keeps a combined setting, the full URL or the Firebird connection string, in step with its
 * separate parts, and builds and tries Firebird connections. Writing a part rebuilds the combined
 * text; writing the combined text splits it back into the parts. The setting the caller names goes
 * through SetParam, the derived ones through Armazena.
 */
#include "integration/Transportes.h"

#include <stdexcept>

namespace qvor::integracao {

using libraries::simpleconnection::IConnection;
using libraries::simpleconnection::TConnection;

// The part must be stored first, because UpdateFullURL reads the four address settings back
// through their getters.
void TIntegracaoAPIBase::DefineEndereco(std::string_view nome, std::string_view valor) {
    SetParam(nome, valor);
    UpdateFullURL();
}

void TIntegracaoAPIBase::UpdateFullURL() {
    std::string url;
    try {
        url = MontaFullURL(Protocol(), Address(), Port(), Endpoint());
    } catch (...) {
        // Parts that cannot be joined leave an empty URL instead of an old one that no longer
        // matches them.
        url.clear();
    }
    Armazena("FULL_URL", url);
}

void TIntegracaoAPIBase::DefineFullURL(std::string_view valor) {
    SetParam("FULL_URL", valor);
    PartesURL p;
    auto grava = [&] {
        Armazena("PROTOCOL", p.protocolo);
        Armazena("ADDRESS", p.endereco);
        Armazena("PORT", std::to_string(p.porta));
        Armazena("ENDPOINT", p.endpoint);
    };
    try {
        SeparaFullURL(valor, p);
    } catch (...) {
        // FULL_URL already holds the new text here; the parts read before the failure are still
        // stored, with the endpoint emptied, and then the error goes on.
        p.endpoint.clear();
        grava();
        throw;
    }
    grava();
}

std::shared_ptr<IConnection> TIntegracaoFirebirdBase::GetConnection() const {
    auto c = TConnection::New();
    c->Driver("Firebird")
        .Server(ServerName())
        .Port(std::to_string(Port()))
        .Database(DatabaseFile())
        .Username(Username())
        .Password(Password())
        .VendorLib(DllFile());
    return c;
}

std::string TIntegracaoFirebirdBase::GetParams() const {
    std::string r;
    for (const auto& [nome, valor] : GetConnection()->Params()) r += nome + "=" + valor + "\r\n";
    return r;
}

bool TIntegracaoFirebirdBase::Test(bool ARaise) {
    SetCanSave(false);
    try {
        auto c = GetConnection();
        c->Connect();
        c->Disconnect();
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
    // Reached only after both connecting and disconnecting succeeded; on a failure the flag stays
    // cleared.
    SetCanSave(true);
    return true;
}

void TIntegracaoFirebirdBase::DefineConexao(std::string_view nome, std::string_view valor) {
    SetParam(nome, valor);
    Armazena("FULL_CONN_STR", MontaFullConnStr(ServerName(), Port(), DatabaseFile()));
}

void TIntegracaoFirebirdBase::DefineFullConnStr(std::string_view valor) {
    SetParam("FULL_CONN_STR", valor);
    PartesConexao p;
    auto grava = [&] {
        Armazena("SERVER_NAME", p.servidor);
        Armazena("PORT", std::to_string(p.porta));
        Armazena("DATABASE_FILE", p.arquivo);
    };
    try {
        SeparaFullConnStr(valor, p);
    } catch (...) {
        p.porta = 0;
        // With the file name emptied, Integrado gives false after a string that could not be
        // split.
        p.arquivo.clear();
        grava();
        throw;
    }
    grava();
}

}  // namespace qvor::integracao
