#pragma once
// Test helpers of the Fase 5 conformity rules: the fixtures, the test schema every fixture must pass,
// the run of the driver with a fixed day and the findings reduced to what the tables compare.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MURAVE/Fase4/Regras/ApoioRegras.h"
#include "MURAVE/Fase5/ValidacoesConformidade.h"
#include "jsonschema/JsonSchema.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"

namespace qvor::murave::fase5::teste {

using fase4::teste::Trocar;
using fase4::teste::Trocas;

inline std::string LerFixture(const std::string& nome) {
    std::ifstream in(std::string(QVOR_TESTS_DIR) + "/MURAVE/Fase5/fixtures/" + nome, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str().empty()) ADD_FAILURE() << "fixture vazia ou ausente: " << nome;
    return s.str();
}

// The document's findings against the draft-07 test schema, one line each (empty when it conforms).
inline std::string FalhasDoEsquema(const json::JsonValue& doc) {
    static const json::JsonPtr esquema = json::Parse(LerFixture("esquema_teste.json"));
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*esquema, doc, 2, r);
    std::string s;
    for (const auto& e : r->Errors()) s += e->InstancePath() + " " + e->ErrorMessage() + "\n";
    return s;
}

struct Achado {
    std::string mensagem;
    std::string caminho;
    std::string dica;
    bool operator==(const Achado&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Achado& a) {
    return o << "{" << a.mensagem << " @ " << a.caminho << " | " << a.dica << "}";
}

inline std::vector<Achado> Achados(const std::vector<TError>& lista, const std::string& secao = "") {
    std::vector<Achado> r;
    for (const auto& e : lista)
        if (secao.empty() || e.ErrorMessage().find("-" + secao + ": ") == 5)
            r.push_back({e.ErrorMessage(), e.InstancePath(), e.CustomHint()});
    return r;
}

inline os::RelogioFixo Dia(int a, unsigned m, unsigned d) {
    return os::RelogioFixo{std::chrono::year{a} / std::chrono::month{m} / std::chrono::day{d}};
}

// The base document with the changes, checked against the test schema, then judged with today fixed.
inline std::vector<TError> Julgar(const json::JsonValue& doc, TFase5DocumentoTipo tipo, const os::IRelogio& hoje) {
    TFase5ValidacoesConformidade v(&doc, tipo, hoje);
    return v.Validate();
}

struct Documento {
    json::JsonPtr doc;
    explicit Documento(const Trocas& trocas, bool conferirEsquema = true)
        : doc(json::Parse(Trocar(LerFixture("documento.json"), trocas))) {
        if (conferirEsquema) {
            EXPECT_EQ(FalhasDoEsquema(*doc), "") << "a fixture não segue o esquema de teste";
        }
    }
};

inline const char* const kInterno =
    "(Erro Interno): Pode ter sido causado por uma atualização recente ou uma falha temporária no sistema.\r"
    "Entre em contato com o seu representante informando o código do erro para que possamos corrigir rapidamente.";

}  // namespace qvor::murave::fase5::teste
