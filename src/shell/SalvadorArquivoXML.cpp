/*
 * Turns an in-memory XML document into the temporary file that a run publishes later, either in
 * one pass or piece by piece while the document is still being built. In both ways the document
 * pushes its text through Escreve into a TGravadorArquivoXML, and Prepara leaves a flushed file
 * under the final name plus ".tmp". Prepara must succeed before Conclui, which renames that file;
 * Conclui and Descarta both find it by the final name alone.
 */
#include "shell/SalvadorArquivoXML.h"

#include <exception>

#include "platform/xml/Documento.h"

namespace qvor::shell {

namespace {

// The shared saver's writer on a provisional name. A failed piece is kept and raised by Prepara, naming the
// final file as a whole-document save would.
class TArquivoAntecipadoShell final : public IArquivoXMLAntecipado {
public:
    TArquivoAntecipadoShell(const std::filesystem::path& provisorio, const std::string& familia,
                            const OpcoesSalvaArquivoXML& opcoes)
        : gravacao_(provisorio, familia, opcoes) {}

    void Escreve(std::string_view trecho) override { gravacao_.Escreve(trecho); }

    void Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) override {
        TGravadorArquivoXML& gravador = gravacao_.Gravador();
        try {
            // Once a piece has failed, the rest of the text is not asked for; LevantaErro then
            // raises the kept error before the incomplete file can be flushed or moved.
            if (!gravacao_.Falhou()) documento.EscreveTexto(*this);
            gravacao_.LevantaErro();
            const std::filesystem::path feito = gravador.Prepara();
            std::error_code ec;
            std::filesystem::rename(feito, arquivo.string() + ".tmp", ec);
            if (ec) {
                if (TArquivosDaExecucao* aberta = TArquivosDaExecucao::Aberta())
                    aberta->AnotaFalhaDeArquivo(arquivo, ec.message(), ec.value());
                throw ErroArquivo("Não foi possível gravar o arquivo " + arquivo.string() + ": " + ec.message());
            }
            // the writer has nothing left of its own to remove; the moved file is the caller's (Conclui or
            // Descarta) once this answers
            gravador.MantemTemporario();
        } catch (const ErroArquivo& e) {
            throw ErroArquivo(TrocaNome(e.what(), gravador.Arquivo().string(), arquivo.string()));
        }
    }

private:
    static std::string TrocaNome(std::string texto, const std::string& de, const std::string& para) {
        // The search resumes after the inserted name, so a final name that contains the
        // provisional one is not replaced again: "a" to "ab" turns "a: x" into "ab: x" and goes on
        // at index 2.
        for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
            texto.replace(p, de.size(), para);
        return texto;
    }

    TGravacaoEmCurso gravacao_;
};

}  // namespace

std::unique_ptr<IArquivoXMLAntecipado> TSalvadorArquivoXMLShell::Antecipa(const std::filesystem::path& provisorio) {
    return std::make_unique<TArquivoAntecipadoShell>(provisorio, familia_, opcoes_);
}

void TSalvadorArquivoXMLShell::Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) {
    struct Saida final : qvor::xml::ISaidaTexto {
        TGravadorArquivoXML gravador;
        Saida(const std::filesystem::path& a, const std::string& f, const OpcoesSalvaArquivoXML& o) : gravador(a, f, o) {}
        void Escreve(std::string_view trecho) override { gravador.Escreve(trecho); }
    } saida(arquivo, familia_, opcoes_);
    // If EscreveTexto or the flush throws, saida's writer is destroyed and takes its temporary
    // file with it; only MantemTemporario at the end leaves the file for Conclui.
    documento.EscreveTexto(saida);
    saida.gravador.Prepara();
    saida.gravador.MantemTemporario();
}

void TSalvadorArquivoXMLShell::Conclui(const std::filesystem::path& arquivo) { ConcluiArquivoXML(arquivo, opcoes_); }

void TSalvadorArquivoXMLShell::Descarta(const std::filesystem::path& arquivo) noexcept { DescartaTemporario(arquivo); }

}  // namespace qvor::shell
