#pragma once
// What the Fase 4 generator tests share: an installation with the entity, the writer as the generation
// run sets it up, and the check of a document against its golden file, its embedded schema and the
// conformity rules.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "MURAVE/Geradores/Fase4/Base.h"
#include "MURAVE/Types/JsonMarshal.h"
#include "platform/db/Connection.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"
#include "support/TestInstallation.h"

namespace qvor::test::fase4 {

std::string Le(const std::string& caminho);
// tests/fixtures/MURAVE/<nome>
std::string CaminhoGolden(const std::string& nome);
// The model written by the JSON writer as the generation run sets it up.
json::JsonPtr Escreve(const murave::types::TObjetoModelo& modelo);
// The document's indented text equals the golden file (rewritten when QVOR_GRAVA_GOLDEN is set), it
// passes the embedded schema, the tests' own schema esquemas/<esquemaTeste>.schema.json (written from the
// document's format; none for nullptr) and the conformity rules of its kind (0 Edital ... 4 Empenho)
// with no finding.
void ConfereDocumento(const json::JsonValue& doc, const std::string& golden, const char* esquema, int tipo,
                      const os::IRelogio& relogio, const char* esquemaTeste = nullptr);

struct Erro {
    std::string tipo, mensagem, info;
};

// The day the fixtures are generated on.
inline const os::RelogioFixo& Relogio() {
    static const os::RelogioFixo r{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{5},
                                                               std::chrono::day{5}}};
    return r;
}

class GeradorFase4Teste : public ::testing::Test {
protected:
    TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    std::vector<Erro> erros;

    void Sql(const std::string& s) { con.ExecuteImmediate(s); }
    // The entity 1 with its tax number.
    void Entidade(const std::string& cgc);
    // The error callback that collects into `erros`.
    murave::geradores::fase4::TIncErrorFase4 Coleta();
    // The message of the exception `f` raises; "(sem exceção)" when it raises none.
    template <class F>
    static std::string MensagemDe(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(sem exceção)";
    }
};

// A homologated pregão 123/2026 of the entity 1 (NUMLIC 5, partition 0) published on the national portal
// with sequence 12 (the entity's tax number 12.345.678/0001-90), two registered items numbered in the
// session, two bidders of item 1 and the register rows of item 2, its requirements, sources, conductors
// and indices, its price-registration minute, a contract 15/2026 for item 1 with its commitment 123 of 2026.
class ProcessoFase4Teste : public GeradorFase4Teste {
protected:
    void SetUp() override;
};

}  // namespace qvor::test::fase4
