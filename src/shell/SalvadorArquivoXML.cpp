#include "shell/SalvadorArquivoXML.h"

#include "platform/xml/Documento.h"

namespace qvor::shell {

void TSalvadorArquivoXMLShell::Prepara(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo) {
    struct Saida final : qvor::xml::ISaidaTexto {
        TGravadorArquivoXML gravador;
        Saida(const std::filesystem::path& a, const std::string& f, const OpcoesSalvaArquivoXML& o) : gravador(a, f, o) {}
        void Escreve(std::string_view trecho) override { gravador.Escreve(trecho); }
    } saida(arquivo, familia_, opcoes_);
    documento.EscreveTexto(saida);
    saida.gravador.Prepara();
    saida.gravador.MantemTemporario();
}

void TSalvadorArquivoXMLShell::Conclui(const std::filesystem::path& arquivo) { ConcluiArquivoXML(arquivo, opcoes_); }

void TSalvadorArquivoXMLShell::Descarta(const std::filesystem::path& arquivo) noexcept { DescartaTemporario(arquivo); }

}  // namespace qvor::shell
