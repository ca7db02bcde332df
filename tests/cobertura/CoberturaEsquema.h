#pragma once
// What of a document kind's schemas its generated files reach: every element declaration and every
// enumeration value of the schema set (the roots given and what they include or import), and which of them
// the files registered so far used. A file is walked along its schema: each element is matched to the
// declaration of its parent's content model (sequences, choices, groups, extensions, restrictions and references
// followed), so a declaration counts as used only where its own type holds it, and an enumeration value
// only where an element of that simple type (directly, by restriction or in a union) carries it.
//
//   test::CoberturaEsquema c;
//   c.CarregaRaiz(pasta / "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD");
//   c.Registra(arquivoGerado);            // false: the root element is none of the schemas' elements
//   for (const auto& f : c.NaoUsados()) ...   // "CredorFornecedor_t/TipoCredor", "Natureza_t=C"
//
// A declaration is named by its owner (the named complex type or group that declares it, the enclosing
// declaration's name for an anonymous type, nothing for a global element) and its own name; an enumeration
// value by its simple type's name (or the declaration that holds the anonymous type) and the value.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct _xmlDoc;

namespace qvor::test {

class CoberturaEsquema {
public:
    CoberturaEsquema();
    ~CoberturaEsquema();
    CoberturaEsquema(const CoberturaEsquema&) = delete;
    CoberturaEsquema& operator=(const CoberturaEsquema&) = delete;

    // Loads a schema file with everything it includes or imports (each file once, across roots).
    void CarregaRaiz(const std::filesystem::path& xsd);
    // Walks a generated file; false when its root element is not a global element of the loaded schemas.
    bool Registra(const std::filesystem::path& arquivo);
    // The global element names of the loaded schemas (the roots a file may have).
    std::set<std::string> Raizes() const;
    // Every declaration and enumeration value a document can hold not used by any registered file, sorted.
    std::vector<std::string> NaoUsados() const;
    // Those of them that head what is unused: a declaration all of whose parents are unused, and an
    // enumeration value all of whose declarations are unused, are left out (the topmost unused one stands
    // for them); a declaration or value any used parent holds is kept.
    std::vector<std::string> NaoUsadosNoTopo() const;
    // Every declaration and enumeration value a document of the root files' global elements can hold
    // (reachable from them), sorted.
    std::vector<std::string> Todos() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A file's bytes parsed from memory, or null (the caller frees it with xmlFreeDoc).
_xmlDoc* LeDocumento(const std::filesystem::path& arquivo);

// The reviewed exceptions of a coverage list: lines "<kind> | <entry> | <why>", '#' starting a comment.
// Keyed by kind, then entry, the reason as value.
std::map<std::string, std::map<std::string, std::string>> LeExcecoes(const std::filesystem::path& arquivo);

}  // namespace qvor::test
