#pragma once
// What the tests of the REST, DataSnap and registry integrations share: a fixture database, the
// stand-in server on 127.0.0.1, the real HTTP client, the settings rows of a system key and a JSON Schema check against tests/integration/esquemas.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "integration/Base.h"
#include "jsonschema/JsonSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"
#include "support/TestInstallation.h"
#include "support/http/ServidorHttpSimulado.h"
#include "TextoDaFalha.h"

namespace qvor::test {

inline std::string LeArquivoTeste(const std::string& relativo) {
    std::ifstream f(std::string(QVOR_TESTS_DIR) + "/integration/" + relativo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Whether the text passes the schema esquemas/<nome>.schema.json.
inline bool PassaEsquema(const std::string& nome, const std::string& texto) {
    auto s = json::Parse(LeArquivoTeste("esquemas/" + nome + ".schema.json"));
    auto d = json::TryParse(texto);
    if (!d.Ok()) return false;
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*s, *d.value, 0, r);
    return r->IsValid();
}

inline RespostaSimulada Simulada(int status, std::string corpo, std::string tipo = "application/json") {
    return Responde(status, std::move(corpo), std::move(tipo));
}

class FixtureIntegracoes : public ::testing::Test {
protected:
    TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    ServidorHttpSimulado servidor;
    http::ClienteHttp http;

    integracao::ContextoIntegracao Ctx() {
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        return c;
    }
    // "CAMPO=VALOR FK_EMPRESA" of a system key's rows, in key order.
    std::vector<std::string> Linhas(const std::string& sistema) {
        db::Query q(inst.Fiscal());
        q.SetSQL("SELECT CAMPO, VALOR, FK_EMPRESA FROM INTEGRACAO WHERE SISTEMA = :S ORDER BY PK_INTEGRACAO");
        q.ParamByName("S").SetString(sistema);
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) {
            auto txt = [&](const char* f) {
                auto& c = q.FieldByName(f);
                return c.IsNull() ? std::string("null") : c.AsString();
            };
            r.push_back(txt("CAMPO") + "=" + txt("VALOR") + " " + txt("FK_EMPRESA"));
        }
        return r;
    }
    // A settings row; empresa and usuario are SQL literals of the test ("null", "3").
    void Insere(const std::string& sistema, const std::string& campo, const std::string& valor,
                const std::string& empresa = "null", const std::string& usuario = "null") {
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO INTEGRACAO (PK_INTEGRACAO, DB, SISTEMA, CAMPO, VALOR, FK_EMPRESA, FK_SENHA) VALUES (-1, -1, :S, :C, :V, " +
                 empresa + ", " + usuario + ")");
        q.ParamByName("S").SetString(sistema);
        q.ParamByName("C").SetString(campo);
        q.ParamByName("V").SetString(valor);
        q.ExecSQL();
    }
    std::vector<std::string> Caminhos() const {
        std::vector<std::string> r;
        for (const auto& p : servidor.Pedidos()) r.push_back(p.metodo + " " + p.caminho);
        return r;
    }
};

}  // namespace qvor::test
