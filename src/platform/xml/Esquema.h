// XML Schema validation over libxml2. A schema and its includes and imports load only from its folder;
// findings carry the line and column of the validated text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/Documento.h"

namespace qvor::xml {

// A fault of form is told in Portuguese (MotivoLeitura); a schema's finding keeps the validator's text.
struct AchadoValidacao {
    int linha = 0;   // 1-based; 0 when unknown
    int coluna = 0;  // 1-based; 0 when unknown
    std::string mensagem;
    // The validator gave up on a value (its pattern check ran out of its limits): the value could not be
    // checked, which does not make the document invalid. The validator checks nothing after it.
    bool naoConferido = false;
};

// A schema that could not be loaded (missing, outside its folder, or not a valid schema).
class ErroEsquema : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EsquemaXML {
public:
    // Loads the schema file, given relative to the folder or as a path inside it.
    static EsquemaXML Carregar(const std::filesystem::path& pastaEsquemas, const std::filesystem::path& arquivo);

    EsquemaXML(EsquemaXML&&) noexcept;
    EsquemaXML& operator=(EsquemaXML&&) noexcept;
    ~EsquemaXML();

    // Validates a document given as text (parsed safely, as any outside document); a fault of form or of
    // the namespace rules is the finding alone, before the schema's. An empty result means the document is
    // valid.
    std::vector<AchadoValidacao> ValidarTexto(std::string_view texto) const;
    // Validates a document built in memory as its serialized text (nodes built in memory have no lines).
    std::vector<AchadoValidacao> Validar(const TXMLDocument& documento) const;
    // The same read as a stream (no tree: about the text's size in memory, for a large file); a text with a
    // document type declaration is validated as above, by the safe parse. A fault of form or of the
    // namespace rules is the finding alone, as above; else the schema's findings, in the document's order.
    std::vector<AchadoValidacao> ValidarTextoEmFluxo(std::string_view texto) const;
    // Validates a file's bytes (as a stream when the file is larger than `limiteArvore`).
    static constexpr std::uintmax_t kLimiteArvore = 4 * 1024 * 1024;
    std::vector<AchadoValidacao> ValidarArquivo(const std::filesystem::path& arquivo, std::uintmax_t limiteArvore = kLimiteArvore) const;

private:
    struct Impl;
    explicit EsquemaXML(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace qvor::xml
