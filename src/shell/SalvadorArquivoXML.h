#pragma once
// The two steps of a generated file that a run marks records between: the document's text, piece by piece, to
// "<arquivo>.tmp" (Prepara), then the rename over the final name (Conclui) or the temporary file's removal
// (Descarta). The shell's XML file saver (TSalvadorArquivoXMLShell) by default; tests put a failing one in its
// place. The monthly bank reconciliation and the bid, contract and execution documents write through it.
#include <filesystem>
#include <string>

#include "shell/SalvaArquivoXML.h"

namespace qvor::xml {
class TXMLDocument;
}

namespace qvor::shell {

class ISalvadorArquivoXML {
public:
    virtual ~ISalvadorArquivoXML() = default;
    virtual void Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) = 0;
    virtual void Conclui(const std::filesystem::path& arquivo) = 0;
    virtual void Descarta(const std::filesystem::path& arquivo) noexcept = 0;
};

// The shared XML file saver's rules (banner, encoding, family tag `familia`, "" for none) in two steps.
class TSalvadorArquivoXMLShell final : public ISalvadorArquivoXML {
public:
    explicit TSalvadorArquivoXMLShell(OpcoesSalvaArquivoXML opcoes = {}, std::string familia = {})
        : opcoes_(std::move(opcoes)), familia_(std::move(familia)) {}
    void Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) override;
    void Conclui(const std::filesystem::path& arquivo) override;
    void Descarta(const std::filesystem::path& arquivo) noexcept override;

private:
    OpcoesSalvaArquivoXML opcoes_;
    std::string familia_;
};

}  // namespace qvor::shell
