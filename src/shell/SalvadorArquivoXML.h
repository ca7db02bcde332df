#pragma once
// The two steps of a generated file that a run marks records between: the document's text, piece by piece, to
// "<arquivo>.tmp" (Prepara), then the rename over the final name (Conclui) or the temporary file's removal
// (Descarta). The shell's XML file saver (TSalvadorArquivoXMLShell) by default; tests put a failing one in its
// place. The monthly bank reconciliation and the bid, contract and execution documents write through it.
//
// A saver may also write a document while it is built (Antecipa): the document's text goes, as the document's
// output (TXMLDocument::IniciaDescarga), to a file of a provisional name, whose final name is given only at its
// Prepara; then Conclui or Descarta as above.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/xml/Documento.h"
#include "shell/SalvaArquivoXML.h"

namespace qvor::shell {

// A document file written as the document is built. Prepara writes the rest of the document's text, flushes the
// file to disk and moves it to "<arquivo>.tmp"; a failure of an earlier piece is raised there (what came after it
// was not written). Destroyed before Prepara, or after a failed one, its file goes.
class IArquivoXMLAntecipado : public qvor::xml::ISaidaTexto {
public:
    virtual void Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) = 0;
};

class ISalvadorArquivoXML {
public:
    virtual ~ISalvadorArquivoXML() = default;
    virtual void Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) = 0;
    // A file written ahead under "<provisorio>.tmp" (ErroArquivo when it cannot be made); nullptr: the saver
    // writes a document only whole, at Prepara.
    virtual std::unique_ptr<IArquivoXMLAntecipado> Antecipa(const std::filesystem::path& /*provisorio*/) {
        return nullptr;
    }
    virtual void Conclui(const std::filesystem::path& arquivo) = 0;
    virtual void Descarta(const std::filesystem::path& arquivo) noexcept = 0;
};

// The shared XML file saver's rules (banner, encoding, family tag `familia`, "" for none) in two steps.
class TSalvadorArquivoXMLShell final : public ISalvadorArquivoXML {
public:
    explicit TSalvadorArquivoXMLShell(OpcoesSalvaArquivoXML opcoes = {}, std::string familia = {})
        : opcoes_(std::move(opcoes)), familia_(std::move(familia)) {}
    void Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) override;
    std::unique_ptr<IArquivoXMLAntecipado> Antecipa(const std::filesystem::path& provisorio) override;
    void Conclui(const std::filesystem::path& arquivo) override;
    void Descarta(const std::filesystem::path& arquivo) noexcept override;

private:
    OpcoesSalvaArquivoXML opcoes_;
    std::string familia_;
};

}  // namespace qvor::shell
