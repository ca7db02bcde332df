#pragma once
// Test helpers of the conformity rules: the clean fixtures, small text changes applied to them, and the
// findings reduced to what the tables compare.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"

namespace qvor::murave::fase4::teste {

inline std::string LerFixture(const std::string& nome) {
    std::ifstream in(std::string(QVOR_TESTS_DIR) + "/MURAVE/Fase4/Regras/fixtures/" + nome, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str().empty()) ADD_FAILURE() << "fixture vazia ou ausente: " << nome;
    return s.str();
}

// Replaces each text, which must occur exactly once, by its new form.
using Trocas = std::vector<std::pair<std::string, std::string>>;
inline std::string Trocar(std::string texto, const Trocas& trocas) {
    for (const auto& [de, para] : trocas) {
        const size_t p = texto.find(de);
        if (p == std::string::npos || texto.find(de, p + 1) != std::string::npos) {
            ADD_FAILURE() << "o texto deve ocorrer uma vez: " << de;
            continue;
        }
        texto.replace(p, de.size(), para);
    }
    return texto;
}

struct Achado {
    std::string mensagem;
    std::string caminho;
    bool operator==(const Achado&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Achado& a) { return o << "{" << a.mensagem << " @ " << a.caminho << "}"; }

inline std::vector<Achado> Achados(const TApontamentos& lista) {
    std::vector<Achado> r;
    for (const auto& e : lista) r.push_back({e->ErrorMessage(), e->InstancePath()});
    return r;
}

// Today fixed at 2025-07-15 unless a test says otherwise.
inline const os::RelogioFixo& Hoje() {
    using namespace std::chrono;
    static const os::RelogioFixo r{year{2025} / July / 15};
    return r;
}

inline TApontamentos Validar(const json::JsonValue* doc, TFase4DocumentoTipo tipo,
                             const os::IRelogio& relogio = Hoje()) {
    TApontamentos r;
    ValidarConformidade(doc, static_cast<int>(tipo), r, FormatoConformidade(), relogio);
    return r;
}

inline std::vector<Achado> AchadosDoTexto(const std::string& texto, TFase4DocumentoTipo tipo,
                                          const os::IRelogio& relogio = Hoje()) {
    const auto doc = json::Parse(texto);
    return Achados(Validar(doc.get(), tipo, relogio));
}

}  // namespace qvor::murave::fase4::teste
