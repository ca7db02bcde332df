#pragma once
// The fixture of the tests of one older bid document on the procurement fixture and a fixture file of its own:
// the installation (with the test's changes), the output folder, the run report, the file list, the bid tests'
// clock, the generator's arguments and environment, and the readers of what a run left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "bids/GeradorLicitacao.h"
#include "bids/InstalacaoLicitacoes.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "shell/SalvaArquivoXML.h"

namespace qvor::test {

// The document a test file generates: its fixture file (under tests/bids/fixtures), the entity and company of its
// records, its layout prefix and the saver's family tag.
struct DocumentoLicitacaoTeste {
    const char* fixture;
    int entidade;
    const char* empresa;
    const char* prefixoLayout;
    const char* familia;
};

class GeracaoLicitacaoTeste : public ::testing::Test {
protected:
    explicit GeracaoLicitacaoTeste(DocumentoLicitacaoTeste d) : doc_(d) {}

    void SetUp() override { Prepara({}); }
    // The fixture file, then the given changes.
    void Prepara(std::vector<std::string> mudancas) {
        std::vector<std::string> extra{
            LeArquivo(std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / doc_.fixture)};
        for (auto& m : mudancas) extra.push_back(std::move(m));
        base = std::make_unique<InstalacaoLicitacoes>(std::move(extra));
        pasta = base->inst->Root() / "xml";
        std::filesystem::create_directories(pasta);
        tela = std::make_unique<shell::RelatorioExecucaoMemoria>();
        lista = {};
    }
    bids::ArgumentosGeracao Argumentos() const {
        bids::ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = doc_.entidade;
        a.pasta = pasta.string();  // no trailing separator: joined as paths
        a.layout = bids::NomeLayout(doc_.prefixoLayout);
        a.empresa = doc_.empresa;
        return a;
    }
    bids::AmbienteGeracao Ambiente(shell::ISalvadorArquivoXML* salvador = nullptr) {
        bids::AmbienteGeracao amb;
        amb.salvador = salvador;
        amb.dm = &base->DM();
        amb.tela = tela.get();
        amb.lista = &lista;
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.0.0.0";
        return amb;
    }
    // The document as `gerador` builds it (also with findings, when no file is written), with the names the saved
    // file gives the elements, one element a line, without the indentation.
    std::string DocumentoDe(bids::TGeradorLicitacao& gerador) {
        bids::TExecucaoLicitacao run(gerador, Argumentos(), Ambiente());
        run.DM().AbreCliente();
        gerador.Escreve(run);
        std::string texto;
        for (const auto& l : shell::MontaLinhasXML(run.Documento.Linhas(), doc_.familia, "1.0.0.0"))
            texto += std::regex_replace(l, std::regex("^ +"), "") + "\n";
        return texto;
    }
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    int Conta(const std::string& sql) { return std::stoi(base->Valor(sql)); }
    static bool Tem(const std::string& doc, const std::string& trecho) { return doc.find(trecho) != std::string::npos; }
    bool NoMemo(const std::string& linha) const {
        for (const auto& m : tela->Memo())
            if (m == linha) return true;
        return false;
    }

    std::unique_ptr<InstalacaoLicitacoes> base;
    std::unique_ptr<shell::RelatorioExecucaoMemoria> tela;
    bids::TListaArquivos lista;
    RelogioLicitacoes relogio;
    std::filesystem::path pasta;

private:
    DocumentoLicitacaoTeste doc_;
};

}  // namespace qvor::test
