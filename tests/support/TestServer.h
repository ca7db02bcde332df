// A real Firebird server for the tests of the server mode (started by scripts/servidor-teste.sh):
//
//   auto cfg = qvor::test::ServidorTesteConfigurado();   // nullopt when no server was started
//   qvor::test::TestServer srv(*cfg);
//   srv.Alvo(inst.FiscalPath())            // "127.0.0.1/<port>:/tmp/qvor-inst-.../ARQ2026/QVOR2026.FDB"
//   srv.Params(inst.FiscalPath())          // the program's database user and its password
//   srv.ParamsAdministrador(...)           // SYSDBA
//
// The configuration is the file named by the environment variable QVOR_TEST_SERVER_CONF (host, port,
// users and passwords drawn for that server). A test that needs a server of its own (one it may stop
// and start again) makes a ServidorPrivado.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/db/Connection.h"

namespace qvor::test {

struct ConfigServidorTeste {
    std::string host = "127.0.0.1";
    std::string porta;
    std::string usuario, senha;                       // the installation's database user
    std::string administrador = "SYSDBA", senhaAdministrador;
    std::filesystem::path pasta;                      // the server's own folder
};

// Reads a servidor.conf file; nullopt when it cannot be read or lacks the port.
std::optional<ConfigServidorTeste> LeConfigServidor(const std::filesystem::path& arquivo);
// The server of this test run (QVOR_TEST_SERVER_CONF), or nullopt.
std::optional<ConfigServidorTeste> ServidorTesteConfigurado();

class TestServer {
public:
    explicit TestServer(ConfigServidorTeste cfg) : cfg_(std::move(cfg)) {}
    const ConfigServidorTeste& Config() const { return cfg_; }
    std::string HostPorta() const { return cfg_.host + "/" + cfg_.porta; }
    std::string Alvo(const std::filesystem::path& banco) const { return HostPorta() + ":" + banco.string(); }
    db::ConnectionParams Params(const std::filesystem::path& banco) const;
    db::ConnectionParams ParamsAdministrador(const std::filesystem::path& banco) const;

private:
    ConfigServidorTeste cfg_;
};

// A server of its own in a fresh folder, stopped on destruction. Parar() ends it abruptly (as a lost
// server) and Iniciar() starts it again on the same port with the same users.
class ServidorPrivado {
public:
    ServidorPrivado();
    ~ServidorPrivado();
    ServidorPrivado(const ServidorPrivado&) = delete;
    ServidorPrivado& operator=(const ServidorPrivado&) = delete;
    const TestServer& Servidor() const { return *servidor_; }
    void Parar();
    void Iniciar();

private:
    std::filesystem::path pasta_;
    std::optional<TestServer> servidor_;
    std::string porta_;
};

}  // namespace qvor::test
