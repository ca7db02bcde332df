/*
 * Finds an embedded schema by name and hands out either its raw text or a parsed tree, which is
 * cached and shared by all callers.
 */
#include "MURAVE/Models/Fase4/Esquemas.h"

#include <map>
#include <mutex>
#include <string>

namespace qvor::murave::models::fase4 {

namespace {

// Changes ASCII letters only, whatever the locale.
std::string Maiusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

const detail::TArquivoEmbutido* Procura(std::string_view nome) {
    // The caller gives the name without extension: "schema_ata" becomes "SCHEMA_ATA.JSON", while
    // "schema_ata.json" would gain a second ".JSON" and match nothing.
    const std::string procurado = Maiusculas(nome) + ".JSON";
    for (std::size_t i = 0; i < detail::kQuantidadeEsquemas; ++i)
        if (Maiusculas(detail::kEsquemas[i].name) == procurado) return &detail::kEsquemas[i];
    return nullptr;
}

}  // namespace

std::string_view TextoEsquemaFase4(std::string_view nome) {
    const auto* a = Procura(nome);
    return a ? std::string_view(reinterpret_cast<const char*>(a->data), a->size) : std::string_view();
}

const json::JsonValue* EsquemaFase4(std::string_view nome) {
    const auto* a = Procura(nome);
    if (!a) return nullptr;
    static std::mutex trava;
    static std::map<std::string, json::JsonPtr> lidos;
    std::lock_guard<std::mutex> g(trava);
    // Keyed by the table's spelling, so names differing in case share one tree, which the cache
    // owns.
    auto& e = lidos[a->name];
    if (!e) e = json::Parse(std::string_view(reinterpret_cast<const char*>(a->data), a->size));
    return e.get();
}

}  // namespace qvor::murave::models::fase4
