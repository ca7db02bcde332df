// The shared XML file saver of the shell behind the frame's saver interface. Header only: the caller links
// the shell library.
#pragma once

#include "monthly/xml/DocumentoMensal.h"
#include "shell/SalvaArquivoXML.h"

namespace qvor::monthly::xml {

class TSalvadorXMLShell : public ISalvadorXML {
public:
    explicit TSalvadorXMLShell(qvor::shell::OpcoesSalvaArquivoXML opcoes = {}) : opcoes_(std::move(opcoes)) {}
    void SalvaArquivoXML(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo,
                         const std::string& tag) override {
        qvor::shell::SalvaArquivoXML(linhas, arquivo, tag, opcoes_);
    }

private:
    qvor::shell::OpcoesSalvaArquivoXML opcoes_;
};

}  // namespace qvor::monthly::xml
