#pragma once
// What of a JSON schema a set of documents reaches: every property a document can hold and every value of
// every enumeration, and which of them the documents registered so far used. A document is walked along its
// schema (properties, array items, local "$ref" pointers, and every branch of "allOf", "anyOf" and "oneOf",
// whichever one the document matches), so a property counts as used only where its own object holds it.
//
//   test::CoberturaJson c(*esquema);
//   c.Registra(documento);
//   for (const auto& f : c.NaoUsados()) ...   // "descritor/retificacao", "itens/situacao=2"
//
// A property is named by its path of property names from the root (array items add no step); an enumeration
// value by the path of the schema that holds it, "=" and the value as compact JSON text without the quotes of
// a string.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace qvor::test {

class CoberturaJson {
public:
    // Keeps a reference to the schema, which outlives this.
    explicit CoberturaJson(const json::JsonValue& esquema);
    void Registra(const json::JsonValue& documento);
    // Every property and enumeration value of the schema, sorted.
    std::vector<std::string> Todos() const;
    // Those no registered document used, sorted.
    std::vector<std::string> NaoUsados() const;
    // Those of them whose parent (the property that holds a property or an enumeration) was used: what an
    // unused property holds is implied by it and left out.
    std::vector<std::string> NaoUsadosNoTopo() const;

private:
    void Declara(const json::JsonValue& esquema, const std::string& caminho, int profundidade);
    void Percorre(const json::JsonValue& esquema, const json::JsonValue& valor, const std::string& caminho, int profundidade);
    const json::JsonValue* Resolve(const json::JsonValue& esquema) const;

    const json::JsonValue& raiz_;
    std::set<std::string> todos_, usados_;
    std::map<std::string, std::string> pai_;  // each property and value -> the path that holds it
};

}  // namespace qvor::test
