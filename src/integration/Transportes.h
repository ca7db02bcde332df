#pragma once
// The transport bases between TIntegracao and the concrete integrations. Each is generic over the
// concrete class T (T derives from the base instantiated on itself), so every fluent setter returns T.
#include <memory>
#include <string>
#include <string_view>

#include "Libraries/SimpleConnection/Connection.h"
#include "integration/Base.h"
#include "integration/Datasnap.h"

namespace qvor::integracao {

// REST base: "PROTOCOL", "ADDRESS", "PORT", "ENDPOINT", "FULL_URL", "USERNAME", "PASSWORD", "KEY".
// Setting any of them but "FULL_URL" rebuilds "FULL_URL"; setting "FULL_URL" splits it into the four
// address settings.
class TIntegracaoAPIBase : public TIntegracao {
public:
    using TIntegracao::TIntegracao;
    std::string Protocol() const { return GetParam("PROTOCOL"); }
    std::string Address() const { return GetParam("ADDRESS"); }
    int Port() const { return GetParamInt("PORT"); }
    std::string Endpoint() const { return GetParam("ENDPOINT"); }
    std::string FullURL() const { return GetParam("FULL_URL"); }
    std::string Username() const { return GetParam("USERNAME"); }
    std::string Password() const { return GetParam("PASSWORD"); }
    std::string Key() const { return GetParam("KEY"); }

protected:
    void DefineEndereco(std::string_view nome, std::string_view valor);
    void DefineEndereco(std::string_view nome, int valor) { DefineEndereco(nome, std::to_string(valor)); }
    void DefineFullURL(std::string_view valor);

private:
    void UpdateFullURL();
};

template <typename T>
class TIntegracaoAPI : public TIntegracaoAPIBase {
public:
    using TIntegracaoAPIBase::TIntegracaoAPIBase;
    using TIntegracaoAPIBase::Address;
    using TIntegracaoAPIBase::Endpoint;
    using TIntegracaoAPIBase::FullURL;
    using TIntegracaoAPIBase::Key;
    using TIntegracaoAPIBase::Password;
    using TIntegracaoAPIBase::Port;
    using TIntegracaoAPIBase::Protocol;
    using TIntegracaoAPIBase::Username;
    T& Protocol(std::string_view v) { return S("PROTOCOL", v); }
    T& Address(std::string_view v) { return S("ADDRESS", v); }
    T& Port(int v) { DefineEndereco("PORT", v); return Self(); }
    T& Endpoint(std::string_view v) { return S("ENDPOINT", v); }
    T& FullURL(std::string_view v) { DefineFullURL(v); return Self(); }
    T& Username(std::string_view v) { return S("USERNAME", v); }
    T& Password(std::string_view v) { return S("PASSWORD", v); }
    T& Key(std::string_view v) { return S("KEY", v); }

protected:
    T& Self() { return static_cast<T&>(*this); }
    T& S(std::string_view nome, std::string_view v) { DefineEndereco(nome, v); return Self(); }
};

// SOAP base: the REST settings plus "SOAP_SERVICE" and "SOAP_PORT", stored without rebuild.
template <typename T>
class TIntegracaoSOAP : public TIntegracaoAPI<T> {
public:
    using TIntegracaoAPI<T>::TIntegracaoAPI;
    std::string SOAPService() const { return this->GetParam("SOAP_SERVICE"); }
    std::string SOAPPort() const { return this->GetParam("SOAP_PORT"); }
    T& SOAPService(std::string_view v) { this->SetParam("SOAP_SERVICE", v); return this->Self(); }
    T& SOAPPort(std::string_view v) { this->SetParam("SOAP_PORT", v); return this->Self(); }
};

// DataSnap and WebSocket bases: "HOST" and "PORT" (number), stored without rebuild.
template <typename T>
class TIntegracaoHostPorta : public TIntegracao {
public:
    using TIntegracao::TIntegracao;
    std::string Host() const { return GetParam("HOST"); }
    int Port() const { return GetParamInt("PORT"); }
    T& Host(std::string_view v) { SetParam("HOST", v); return static_cast<T&>(*this); }
    T& Port(int v) { SetParam("PORT", v); return static_cast<T&>(*this); }
};
// The DataSnap base also makes the connection to its server: the command channel of Datasnap.h with
// the login prompt off and the properties "HostName" = HOST and "Port" = PORT as decimal text, not yet
// opened; the caller owns it, adds what its server asks for and opens it.
template <typename T>
class TIntegracaoDatasnap : public TIntegracaoHostPorta<T> {
public:
    using TIntegracaoHostPorta<T>::TIntegracaoHostPorta;
    std::unique_ptr<TConexaoDatasnap> NewConnection(http::IClienteHttp& cliente) const {
        auto c = std::make_unique<TConexaoDatasnap>(cliente);
        c->LoginPrompt = false;
        c->Propriedade("HostName", this->Host());
        c->Propriedade("Port", std::to_string(this->Port()));
        return c;
    }
};
template <typename T>
using TIntegracaoWebSocket = TIntegracaoHostPorta<T>;

// Firebird base: "SERVER_NAME", "PORT" (number), "DATABASE_FILE", "FULL_CONN_STR", "USERNAME",
// "PASSWORD", "VERSION", "DLL_FILE". Server, port and file rebuild "FULL_CONN_STR"; setting it splits.
class TIntegracaoFirebirdBase : public TIntegracao {
public:
    using TIntegracao::TIntegracao;
    std::string ServerName() const { return GetParam("SERVER_NAME"); }
    int Port() const { return GetParamInt("PORT"); }
    std::string DatabaseFile() const { return GetParam("DATABASE_FILE"); }
    std::string FullConnStr() const { return GetParam("FULL_CONN_STR"); }
    std::string Username() const { return GetParam("USERNAME"); }
    std::string Password() const { return GetParam("PASSWORD"); }
    std::string Version() const { return GetParam("VERSION"); }
    std::string DllFile() const { return GetParam("DLL_FILE"); }

    // A new connection with this integration's settings ("VERSION" is not used), not yet opened.
    std::shared_ptr<libraries::simpleconnection::IConnection> GetConnection() const;
    // The connection definition GetConnection produces, one "name=value" line each (password left out).
    std::string GetParams() const;
    bool Test(bool ARaise) override;
    bool Integrado() override { return !DatabaseFile().empty(); }

protected:
    void DefineConexao(std::string_view nome, std::string_view valor);
    void DefineFullConnStr(std::string_view valor);
};

template <typename T>
class TIntegracaoFirebird : public TIntegracaoFirebirdBase {
public:
    using TIntegracaoFirebirdBase::TIntegracaoFirebirdBase;
    using TIntegracaoFirebirdBase::DatabaseFile;
    using TIntegracaoFirebirdBase::DllFile;
    using TIntegracaoFirebirdBase::FullConnStr;
    using TIntegracaoFirebirdBase::Password;
    using TIntegracaoFirebirdBase::Port;
    using TIntegracaoFirebirdBase::ServerName;
    using TIntegracaoFirebirdBase::Username;
    using TIntegracaoFirebirdBase::Version;
    T& ServerName(std::string_view v) { DefineConexao("SERVER_NAME", v); return Self(); }
    T& Port(int v) { DefineConexao("PORT", std::to_string(v)); return Self(); }
    T& DatabaseFile(std::string_view v) { DefineConexao("DATABASE_FILE", v); return Self(); }
    T& FullConnStr(std::string_view v) { DefineFullConnStr(v); return Self(); }
    T& Username(std::string_view v) { SetParam("USERNAME", v); return Self(); }
    T& Password(std::string_view v) { SetParam("PASSWORD", v); return Self(); }
    T& Version(std::string_view v) { SetParam("VERSION", v); return Self(); }
    T& DllFile(std::string_view v) { SetParam("DLL_FILE", v); return Self(); }

private:
    T& Self() { return static_cast<T&>(*this); }
};

}  // namespace qvor::integracao
