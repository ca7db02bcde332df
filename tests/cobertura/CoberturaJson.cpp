/*
 * Measures which properties and enumeration values of a JSON schema the registered documents use.
 * The constructor walks the schema once and records each label with its parent; each registration
 * walks a document beside the schema and adds to the used set. Both walks resolve references and
 * build paths in the same way, which lets the two sets be compared as text.
 */
#include "cobertura/CoberturaJson.h"

#include <algorithm>
#include <iterator>

namespace qvor::test {

namespace {

// Bounds both walks. A schema that refers to itself would otherwise unfold without end in Declara,
// with a longer path at each turn.
constexpr int kProfundidadeMaxima = 64;

std::string Passo(const std::string& caminho, const std::string& nome) { return caminho.empty() ? nome : caminho + "/" + nome; }

// An enumeration value's text: a string as itself, anything else as compact JSON.
std::string TextoValor(const json::JsonValue& v) { return v.IsString() ? v.Text() : json::WriteCompact(v); }

}  // namespace

CoberturaJson::CoberturaJson(const json::JsonValue& esquema) : raiz_(esquema) { Declara(raiz_, "", 0); }

// The schema a local "$ref" ("#", "#/definitions/x", any JSON pointer into the root) points at; the schema
// itself when it has none, null when the pointer leads nowhere.
const json::JsonValue* CoberturaJson::Resolve(const json::JsonValue& esquema) const {
    const json::JsonValue* ref = esquema.IsObject() ? esquema.Find("$ref") : nullptr;
    if (!ref || !ref->IsString()) return &esquema;
    const std::string& p = ref->Text();
    // A reference into another document gives null, and the walks skip that schema.
    if (p.empty() || p[0] != '#') return nullptr;
    const json::JsonValue* n = &raiz_;
    // For "#/definitions/x" the steps are "definitions" (i = 1, f = 13) and "x"; for "#" the loop
    // does not run and the root is returned.
    size_t i = 1;
    while (n && i < p.size()) {
        if (p[i] != '/') return nullptr;
        const size_t f = p.find('/', i + 1);
        std::string passo = p.substr(i + 1, f == std::string::npos ? std::string::npos : f - i - 1);
        // "~1" is decoded before "~0", so that "~01" becomes "~1" and not "/".
        for (size_t k = 0; (k = passo.find("~1", k)) != std::string::npos;) passo.replace(k, 2, "/");
        for (size_t k = 0; (k = passo.find("~0", k)) != std::string::npos;) passo.replace(k, 2, "~");
        n = n->IsObject() ? n->Find(passo) : nullptr;
        i = f == std::string::npos ? p.size() : f;
    }
    return n;
}

void CoberturaJson::Declara(const json::JsonValue& bruto, const std::string& caminho, int profundidade) {
    const json::JsonValue* esquema = Resolve(bruto);
    if (!esquema || !esquema->IsObject() || profundidade > kProfundidadeMaxima) return;
    if (const auto* e = esquema->Find("enum"); e && e->IsArray())
        for (const auto& v : e->Items()) {
            todos_.insert(caminho + "=" + TextoValor(*v));
            pai_[caminho + "=" + TextoValor(*v)] = caminho;
        }
    if (const auto* p = esquema->Find("properties"); p && p->IsObject())
        for (const auto& m : p->Members()) {
            todos_.insert(Passo(caminho, m.name));
            // The parent depends only on the path, so a property declared again in another branch
            // overwrites it with the same value.
            pai_[Passo(caminho, m.name)] = caminho;
            Declara(*m.value, Passo(caminho, m.name), profundidade + 1);
        }
    if (const auto* it = esquema->Find("items")) {
        if (it->IsArray())
            for (const auto& s : it->Items()) Declara(*s, caminho, profundidade + 1);
        else
            Declara(*it, caminho, profundidade + 1);
    }
    for (const char* k : {"allOf", "anyOf", "oneOf"})
        if (const auto* r = esquema->Find(k); r && r->IsArray())
            for (const auto& s : r->Items()) Declara(*s, caminho, profundidade + 1);
}

void CoberturaJson::Percorre(const json::JsonValue& bruto, const json::JsonValue& valor, const std::string& caminho,
                             int profundidade) {
    const json::JsonValue* esquema = Resolve(bruto);
    if (!esquema || !esquema->IsObject() || profundidade > kProfundidadeMaxima) return;
    if (const auto* e = esquema->Find("enum"); e && e->IsArray()) usados_.insert(caminho + "=" + TextoValor(valor));
    if (const auto* p = esquema->Find("properties"); p && p->IsObject() && valor.IsObject())
        for (const auto& m : valor.Members())
            if (const auto* s = p->Find(m.name)) {
                usados_.insert(Passo(caminho, m.name));
                Percorre(*s, *m.value, Passo(caminho, m.name), profundidade + 1);
            }
    if (const auto* it = esquema->Find("items"); it && valor.IsArray())
        for (size_t i = 0; i < valor.Count(); ++i) {
            // With a list of schemas, each position has its own, and array items beyond the list
            // are not walked.
            const json::JsonValue* s = it->IsArray() ? (i < it->Count() ? it->Item(i) : nullptr) : it;
            if (s) Percorre(*s, *valor.Item(i), caminho, profundidade + 1);
        }
    for (const char* k : {"allOf", "anyOf", "oneOf"})
        if (const auto* r = esquema->Find(k); r && r->IsArray())
            for (const auto& s : r->Items()) Percorre(*s, valor, caminho, profundidade + 1);
}

void CoberturaJson::Registra(const json::JsonValue& documento) { Percorre(raiz_, documento, "", 0); }

std::vector<std::string> CoberturaJson::Todos() const { return {todos_.begin(), todos_.end()}; }

std::vector<std::string> CoberturaJson::NaoUsados() const {
    std::vector<std::string> r;
    // set_difference needs both ranges in the same order, which the two sets provide.
    std::set_difference(todos_.begin(), todos_.end(), usados_.begin(), usados_.end(), std::back_inserter(r));
    return r;
}

std::vector<std::string> CoberturaJson::NaoUsadosNoTopo() const {
    std::vector<std::string> r;
    for (const auto& x : NaoUsados()) {
        // the root (an empty path) is the document itself, always there
        const auto it = pai_.find(x);
        // If "descritor" is unused, "descritor/retificacao" is left out and "descritor" stands for
        // it.
        if (it == pai_.end() || it->second.empty() || usados_.count(it->second)) r.push_back(x);
    }
    return r;
}

}  // namespace qvor::test
