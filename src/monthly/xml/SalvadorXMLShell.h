// The shared XML file saver of the shell behind the frame's saver interface. Header only: the caller links
// the shell library.
#pragma once

#include "monthly/xml/DocumentoMensal.h"
#include "shell/SalvaArquivoXML.h"

#include <exception>
#include <memory>

namespace qvor::monthly::xml {

class TSalvadorXMLShell : public ISalvadorXML {
public:
    explicit TSalvadorXMLShell(qvor::shell::OpcoesSalvaArquivoXML opcoes = {}) : opcoes_(std::move(opcoes)) {}
    void SalvaArquivoXML(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo,
                         const std::string& tag) override {
        qvor::shell::SalvaArquivoXML(linhas, arquivo, tag, opcoes_);
    }
    std::unique_ptr<IArquivoXMLEmCurso> AbreArquivoXML(const std::filesystem::path& arquivo,
                                                       const std::string& tag) override {
        return std::make_unique<ArquivoEmCurso>(arquivo, tag, opcoes_);
    }

private:
    // A failure while the document is still being built is kept and raised by Conclui, where the save reports
    // it; what comes after it is not written.
    class ArquivoEmCurso final : public IArquivoXMLEmCurso {
    public:
        ArquivoEmCurso(const std::filesystem::path& arquivo, const std::string& tag,
                       const qvor::shell::OpcoesSalvaArquivoXML& opcoes)
            : gravacao_(arquivo, tag, opcoes) {}
        void Escreve(std::string_view trecho) override { gravacao_.Escreve(trecho); }
        void Conclui() override {
            gravacao_.LevantaErro();
            gravacao_.Gravador().Conclui();
        }

    private:
        qvor::shell::TGravacaoEmCurso gravacao_;
    };

    qvor::shell::OpcoesSalvaArquivoXML opcoes_;
};

}  // namespace qvor::monthly::xml
