/*
 * Measures which element declarations and enumeration values of a set of XML schemas the
 * registered XML files use. Loading a schema indexes its global types, groups and elements by
 * "{namespace}name" and gives named declarations and enumerated restrictions a text label.
 * Registering a file walks it beside its declaration and collects the labels met; a separate
 * traversal from the root files' elements collects the labels that could be met, and the reports
 * compare the two sets. The indexes are raw pointers into the parsed trees, which live as long as
 * the object. Roots are loaded first, because a file's root element is looked up among the globals
 * already loaded.
 */
#include "cobertura/CoberturaEsquema.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qvor::test {

namespace {

constexpr const char* kXs = "http://www.w3.org/2001/XMLSchema";

// Compares the namespace address, not the prefix, so xs:element and xsd:element both match. A null
// node, a text node or an element without a namespace gives false before any name is read.
bool EhXs(const xmlNode* n, const char* nome) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && std::string(reinterpret_cast<const char*>(n->ns->href)) == kXs &&
           std::string(reinterpret_cast<const char*>(n->name)) == nome;
}

// A missing attribute and an empty one both give "", which callers read as not stated. xmlGetProp
// hands over an allocated copy, hence the xmlFree.
std::string Atributo(const xmlNode* n, const char* nome) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    if (!v) return {};
    std::string r(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return r;
}

std::string Nome(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

std::string Espaco(const xmlNode* n) { return n->ns ? reinterpret_cast<const char*>(n->ns->href) : ""; }

// A qualified name as "{namespace}local", its prefix resolved where it is written.
std::string Qualificado(const xmlNode* onde, const std::string& qname) {
    const auto p = qname.find(':');
    const std::string prefixo = p == std::string::npos ? "" : qname.substr(0, p);
    const std::string local = p == std::string::npos ? qname : qname.substr(p + 1);
    // The search climbs from the node through its ancestors, and a null prefix asks for the
    // default namespace. Where xmlns:t="urn:a" is in scope, "t:Valor" becomes "{urn:a}Valor"; an
    // undeclared prefix gives "{}Valor".
    xmlNs* ns = xmlSearchNs(onde->doc, const_cast<xmlNode*>(onde),
                            prefixo.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefixo.c_str()));
    return "{" + std::string(ns ? reinterpret_cast<const char*>(ns->href) : "") + "}" + local;
}

}  // namespace

// A file's bytes parsed from memory (the program's safe reading refuses every load by path).
xmlDoc* LeDocumento(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The path only names the document here; the content comes from the buffer. Content that
    // cannot be parsed gives null, just as a file that cannot be opened does.
    return xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), arquivo.string().c_str(), nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOBLANKS);
}

namespace {

std::string Texto(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string r = v ? reinterpret_cast<const char*>(v) : "";
    if (v) xmlFree(v);
    return r;
}

}  // namespace

// Owns the parsed schemas. Each node pointer in the maps and sets below points into one of these
// trees, so no document may be freed while the object is in use.
struct CoberturaEsquema::Impl {
    struct Esquema {
        xmlDoc* doc = nullptr;
        std::string alvo;  // targetNamespace
    };
    std::map<std::string, Esquema> esquemas;  // by canonical path
    // An element and a type may bear the same name in a schema, so each kind has its own map.
    std::map<std::string, xmlNode*> complexos, simples, grupos, globais;  // by "{ns}name"
    std::map<const xmlNode*, std::string> declaracoes;                    // element declaration -> label
    std::map<const xmlNode*, std::set<std::string>> enumeracoes;          // restriction -> values
    std::map<const xmlNode*, std::string> rotuloEnumeracao;               // restriction -> label
    // Holds labels, not nodes: two declarations with the same label count as one, and using either
    // marks both.
    std::set<std::string> usados;
    std::set<const xmlNode*> raizes;  // the global elements of the root files
    // the declarations that hold each reachable label: the parents of a declaration (empty for a root), the
    // declarations whose simple type carries an enumeration value
    mutable std::map<std::string, std::set<std::string>> pais;

    ~Impl() {
        for (auto& [p, e] : esquemas) xmlFreeDoc(e.doc);
    }

    void Carrega(const std::filesystem::path& xsd) {
        // The canonical path is the key, so a file reached through different relative paths is
        // parsed and freed once.
        const std::string chave = std::filesystem::weakly_canonical(xsd).string();
        if (esquemas.count(chave)) return;
        xmlDoc* doc = LeDocumento(chave);
        if (!doc) throw std::runtime_error("schema not readable: " + chave);
        xmlNode* raiz = xmlDocGetRootElement(doc);
        // The entry is stored before the includes are followed. Schemas that include each other
        // therefore stop at the count check above instead of recursing without end.
        esquemas[chave] = Esquema{doc, Atributo(raiz, "targetNamespace")};
        const std::string alvo = esquemas[chave].alvo;
        // Only the direct children of the schema element are global and can be referred to by
        // name; Cataloga finds the nested declarations.
        for (xmlNode* n = raiz->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            const std::string nome = Atributo(n, "name");
            const std::string q = "{" + alvo + "}" + nome;
            if (EhXs(n, "complexType")) complexos[q] = n;
            else if (EhXs(n, "simpleType")) simples[q] = n;
            else if (EhXs(n, "group")) grupos[q] = n;
            else if (EhXs(n, "element")) globais[q] = n;
        }
        Cataloga(raiz, "", std::filesystem::path(chave).filename().string());
        // A schemaLocation is relative to the folder of the file that states it. Names are
        // resolved only during the later walks, so it does not matter that a type is loaded after
        // the file that uses it.
        for (xmlNode* n = raiz->children; n; n = n->next)
            if ((EhXs(n, "include") || EhXs(n, "import")) && !Atributo(n, "schemaLocation").empty())
                Carrega(std::filesystem::path(chave).parent_path() / Atributo(n, "schemaLocation"));
    }

    // Labels every named element declaration and every enumerated restriction under n.
    void Cataloga(xmlNode* n, const std::string& dono, const std::string& arquivo) {
        for (xmlNode* f = n->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE) continue;
            std::string novoDono = dono;
            if (EhXs(f, "element") && !Atributo(f, "name").empty()) {
                // The owner is replaced at each named level, not extended. In complex type
                // Conta_t, element Valor is "Conta_t/Valor", and an element Moeda in Valor's
                // anonymous type is "Valor/Moeda".
                declaracoes[f] = (dono.empty() ? "" : dono + "/") + Atributo(f, "name");
                novoDono = Atributo(f, "name");
            } else if ((EhXs(f, "complexType") || EhXs(f, "simpleType") || EhXs(f, "group")) && !Atributo(f, "name").empty()) {
                novoDono = Atributo(f, "name");
            } else if (EhXs(f, "restriction")) {
                std::set<std::string> valores;
                for (xmlNode* e = f->children; e; e = e->next)
                    if (EhXs(e, "enumeration")) valores.insert(Atributo(e, "value"));
                // A restriction with only other facets, such as a pattern, gets no entry. Both
                // maps are filled together, so finding a restriction in enumeracoes guarantees its
                // label in rotuloEnumeracao.
                if (!valores.empty()) {
                    enumeracoes[f] = valores;
                    rotuloEnumeracao[f] = dono.empty() ? arquivo : dono;
                }
            }
            // Unnamed levels such as a sequence or an anonymous type pass the owner on unchanged.
            Cataloga(f, novoDono, arquivo);
        }
    }

    const xmlNode* Resolve(const std::map<std::string, xmlNode*>& m, const xmlNode* onde, const std::string& qname) const {
        // A name that is not indexed gives null, as built-in types like xs:string do when no
        // loaded schema defines them. Callers take null as nothing to follow.
        const auto it = m.find(Qualificado(onde, qname));
        return it == m.end() ? nullptr : it->second;
    }

    // The element declarations a content model (complex type, group or particle) allows as children.
    void Particulas(const xmlNode* n, std::vector<const xmlNode*>& r, int profundidade = 0) const {
        // The limit ends the recursion when groups or base types lead back to themselves.
        if (!n || profundidade > 64) return;
        for (const xmlNode* f = n->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE) continue;
            // The walk stops at an element and does not enter it, because what it holds belongs to
            // its own type. A ref is replaced by the global declaration, the node that carries the
            // name, type and label.
            if (EhXs(f, "element")) {
                if (!Atributo(f, "ref").empty()) {
                    if (const xmlNode* g = Resolve(globais, f, Atributo(f, "ref"))) r.push_back(g);
                } else {
                    r.push_back(f);
                }
            } else if (EhXs(f, "group") && !Atributo(f, "ref").empty()) {
                Particulas(Resolve(grupos, f, Atributo(f, "ref")), r, profundidade + 1);
            } else if (EhXs(f, "extension") || EhXs(f, "restriction")) {
                // an extension adds to its base's content; a restriction states its whole content again
                if (EhXs(f, "extension") && EhXs(f->parent, "complexContent") && !Atributo(f, "base").empty())
                    Particulas(Resolve(complexos, f, Atributo(f, "base")), r, profundidade + 1);
                // For a base that holds A and an extension that adds B, r receives A and then B.
                Particulas(f, r, profundidade + 1);
            } else if (EhXs(f, "sequence") || EhXs(f, "choice") || EhXs(f, "all") || EhXs(f, "complexContent")) {
                Particulas(f, r, profundidade + 1);
            }
        }
    }

    // The type of a declaration: a complex type node, a simple type node, or null for a built-in one.
    const xmlNode* Tipo(const xmlNode* decl, bool& complexo) const {
        complexo = false;
        const std::string t = Atributo(decl, "type");
        if (!t.empty()) {
            // Complex types are tried first. A name in neither map, such as xs:decimal, ends as
            // null with complexo false, so callers handle it as a simple type without enumeration
            // values.
            if (const xmlNode* c = Resolve(complexos, decl, t)) {
                complexo = true;
                return c;
            }
            return Resolve(simples, decl, t);
        }
        for (const xmlNode* f = decl->children; f; f = f->next) {
            if (EhXs(f, "complexType")) {
                complexo = true;
                return f;
            }
            if (EhXs(f, "simpleType")) return f;
        }
        return nullptr;
    }

    // The member types of a union: those its memberTypes name and its inline ones.
    std::vector<const xmlNode*> Membros(const xmlNode* uniao) const {
        std::vector<const xmlNode*> r;
        const std::string membros = Atributo(uniao, "memberTypes");
        size_t p = 0;
        // The list is split at single spaces, so "t:A  t:B" with two spaces yields an empty piece
        // between the names, which is dropped. Members that resolve to nothing, such as built-in
        // types, are left out.
        while (p < membros.size()) {
            const size_t q = membros.find(' ', p);
            const std::string m = membros.substr(p, q == std::string::npos ? std::string::npos : q - p);
            if (!m.empty())
                if (const xmlNode* t = Resolve(simples, uniao, m)) r.push_back(t);
            if (q == std::string::npos) break;
            p = q + 1;
        }
        for (const xmlNode* g = uniao->children; g; g = g->next)
            if (EhXs(g, "simpleType")) r.push_back(g);
        return r;
    }

    // Marks the enumeration value of a simple type (its restriction, its base's, its union members').
    void MarcaValor(const xmlNode* simples_, const std::string& valor, int profundidade = 0) {
        if (!simples_ || profundidade > 32) return;
        for (const xmlNode* f = simples_->children; f; f = f->next) {
            if (EhXs(f, "restriction")) {
                const auto it = enumeracoes.find(f);
                // One text can mark several labels, since the walk goes on to the base after a
                // match. If a derived type lists C and its base Natureza_t lists C and D, the
                // value C marks the label of both.
                if (it != enumeracoes.end() && it->second.count(valor)) usados.insert(rotuloEnumeracao[f] + "=" + valor);
                if (!Atributo(f, "base").empty()) MarcaValor(Resolve(simples, f, Atributo(f, "base")), valor, profundidade + 1);
                for (const xmlNode* g = f->children; g; g = g->next)
                    if (EhXs(g, "simpleType")) MarcaValor(g, valor, profundidade + 1);
            } else if (EhXs(f, "union")) {
                for (const xmlNode* m : Membros(f)) MarcaValor(m, valor, profundidade + 1);
            }
        }
    }

    // The labels a document of the root elements can hold: the declarations reachable from them and the
    // enumeration values of the simple types those declarations have.
    // (Also notes, in `pais`, the declarations that hold each of them.)
    std::set<std::string> Alcancaveis() const {
        std::set<std::string> r;
        // Rebuilt on each call, so roots loaded since the last one are taken into account.
        pais.clear();
        std::set<const xmlNode*> vistos;
        std::vector<std::pair<const xmlNode*, std::string>> pilha;  // a declaration and its parent's label
        for (const xmlNode* d : raizes) pilha.emplace_back(d, std::string());
        while (!pilha.empty()) {
            // A copy, not a reference, because pop_back destroys the element on the next line.
            const auto [d, pai] = pilha.back();
            pilha.pop_back();
            const auto it = declaracoes.find(d);
            const std::string rotulo = it == declaracoes.end() ? std::string() : it->second;
            if (!rotulo.empty()) {
                r.insert(rotulo);
                auto& p = pais[rotulo];
                if (!pai.empty()) p.insert(pai);
                else if (raizes.count(d)) p.insert(std::string());  // a root: held by the document itself
            }
            // The parent is noted before this check, so a declaration held by several parents
            // records them all while its type is expanded once. The check also ends the loop for
            // types that contain themselves.
            if (!vistos.insert(d).second) continue;
            bool complexo = false;
            const xmlNode* tipo = Tipo(d, complexo);
            if (complexo) {
                std::vector<const xmlNode*> filhos;
                Particulas(tipo, filhos);
                for (const xmlNode* f : filhos) pilha.emplace_back(f, rotulo);
            } else {
                Valores(tipo, r, rotulo);
            }
        }
        return r;
    }
    // Follows the same restrictions, bases and unions as MarcaValor. The two have to change
    // together, or values would be marked that are never listed, or listed without a way to be
    // marked.
    void Valores(const xmlNode* simples_, std::set<std::string>& r, const std::string& dono, int profundidade = 0) const {
        if (!simples_ || profundidade > 32) return;
        for (const xmlNode* f = simples_->children; f; f = f->next) {
            if (EhXs(f, "restriction")) {
                const auto it = enumeracoes.find(f);
                if (it != enumeracoes.end())
                    for (const auto& v : it->second) {
                        const std::string rotulo = rotuloEnumeracao.at(f) + "=" + v;
                        r.insert(rotulo);
                        // The label names the type that lists the value, the parent names the
                        // element that carries it: "Natureza_t=C" may have "Conta_t/Natureza"
                        // among its parents.
                        pais[rotulo].insert(dono);
                    }
                if (!Atributo(f, "base").empty()) Valores(Resolve(simples, f, Atributo(f, "base")), r, dono, profundidade + 1);
                for (const xmlNode* g = f->children; g; g = g->next)
                    if (EhXs(g, "simpleType")) Valores(g, r, dono, profundidade + 1);
            } else if (EhXs(f, "union")) {
                for (const xmlNode* m : Membros(f)) Valores(m, r, dono, profundidade + 1);
            }
        }
    }

    // Walks an instance element together with its declaration. The recursion follows the XML tree,
    // which is finite, so recursive types need no depth limit here.
    void Percorre(const xmlNode* instancia, const xmlNode* decl) {
        const auto it = declaracoes.find(decl);
        if (it != declaracoes.end()) usados.insert(it->second);
        bool complexo = false;
        const xmlNode* tipo = Tipo(decl, complexo);
        if (!complexo) {
            MarcaValor(tipo, Texto(instancia));
            return;
        }
        std::vector<const xmlNode*> filhos;
        Particulas(tipo, filhos);
        for (const xmlNode* f = instancia->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE) continue;
            // The match is by local name and the first declaration wins. Order and number of
            // occurrences are not checked, and an element without a match is skipped with all it
            // holds.
            for (const xmlNode* d : filhos) {
                const std::string nome = Atributo(d, "name");
                if (nome == Nome(f)) {
                    Percorre(f, d);
                    break;
                }
            }
        }
    }
};

CoberturaEsquema::CoberturaEsquema() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
CoberturaEsquema::~CoberturaEsquema() = default;

void CoberturaEsquema::CarregaRaiz(const std::filesystem::path& xsd) {
    impl_->Carrega(xsd);
    const auto& e = impl_->esquemas.at(std::filesystem::weakly_canonical(xsd).string());
    // Only the elements of this file become roots; those of included files stay in globais. A file
    // already loaded through another root's include is not parsed again, but its elements are
    // still added here.
    for (xmlNode* n = xmlDocGetRootElement(e.doc)->children; n; n = n->next)
        if (EhXs(n, "element")) impl_->raizes.insert(n);
}

bool CoberturaEsquema::Registra(const std::filesystem::path& arquivo) {
    xmlDoc* doc = LeDocumento(arquivo);
    // An unreadable or unparsable file gives false too, the same answer as an unknown root
    // element.
    if (!doc) return false;
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    const auto it = impl_->globais.find("{" + Espaco(raiz) + "}" + Nome(raiz));
    const bool achou = it != impl_->globais.end();
    if (achou) impl_->Percorre(raiz, it->second);
    // The walk keeps only copied text and schema labels, so nothing refers to this document once
    // it is freed. Marks add up over all registered files.
    xmlFreeDoc(doc);
    return achou;
}

std::set<std::string> CoberturaEsquema::Raizes() const {
    std::set<std::string> r;
    // Cuts "{urn:a}Conta" down to "Conta", so equal names from different namespaces merge.
    // Elements of included files are listed as well.
    for (const auto& [q, n] : impl_->globais) r.insert(q.substr(q.find('}') + 1));
    return r;
}

std::vector<std::string> CoberturaEsquema::Todos() const {
    const std::set<std::string> r = impl_->Alcancaveis();
    return {r.begin(), r.end()};
}

std::vector<std::string> CoberturaEsquema::NaoUsados() const {
    std::vector<std::string> r;
    for (const auto& x : Todos())
        if (!impl_->usados.count(x)) r.push_back(x);
    return r;
}

std::vector<std::string> CoberturaEsquema::NaoUsadosNoTopo() const {
    std::vector<std::string> r;
    for (const auto& x : NaoUsados()) {  // NaoUsados fills `pais`
        const auto& p = impl_->pais[x];
        // An empty parent stands for the document itself, which is always present, so a root is
        // kept. The test for an empty set is needed because all_of is true on an empty range. If
        // "Conta" is unused and is the only parent of "Conta_t/Valor", the latter is left out.
        const bool implicito = !p.empty() && std::all_of(p.begin(), p.end(), [&](const std::string& pai) {
            return !pai.empty() && !impl_->usados.count(pai);
        });
        if (!implicito) r.push_back(x);
    }
    return r;
}

std::map<std::string, std::map<std::string, std::string>> LeExcecoes(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo);
    if (!in) throw std::runtime_error("exceptions list not readable: " + arquivo.string());
    std::map<std::string, std::map<std::string, std::string>> r;
    auto apara = [](std::string s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
        size_t i = 0;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        return s.substr(i);
    };
    std::string linha;
    while (std::getline(in, linha)) {
        // Trimming comes first, so Windows line ends vanish and an indented '#' still starts a
        // comment.
        linha = apara(linha);
        if (linha.empty() || linha[0] == '#') continue;
        const auto a = linha.find(" | ");
        // When the first separator is missing, b takes over its npos, so one check covers both. A
        // line ending in "|" after trimming has no second " | " and is refused.
        const auto b = a == std::string::npos ? a : linha.find(" | ", a + 3);
        if (b == std::string::npos) throw std::runtime_error("exception without its reason: " + linha);
        const std::string motivo = apara(linha.substr(b + 3));
        if (motivo.empty()) throw std::runtime_error("exception without its reason: " + linha);
        // In "CONTA | Natureza_t=C | not issued" a is 5 and b is 20, so the entry is the 12
        // characters from 8. A reason may itself contain " | ", and a repeated entry keeps the
        // last reason.
        r[apara(linha.substr(0, a))][apara(linha.substr(a + 3, b - a - 3))] = motivo;
    }
    return r;
}

}  // namespace qvor::test
