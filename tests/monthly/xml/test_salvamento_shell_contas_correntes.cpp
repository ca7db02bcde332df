#include <gtest/gtest.h>

#include <fstream>

#include "apoio_contas_correntes.h"
#include "apoio_mensal.h"
#include "monthly/xml/ItensContaCorrente.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "monthly/xml/TiposContaCorrente.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"

// The current-account detail document written through the shell's shared XML file saver: the closing-month
// names, the schemas of each month and the golden files.

using namespace qvor::monthly::xml;
using namespace qvor::monthly::xml::teste;
using qvor::test::PastaTemporaria;
using qvor::xml::EsquemaXML;

namespace {

const std::filesystem::path kFixtures = QVOR_MONTHLY_XML_FIXTURES;

struct LogContado : IRegistroPcaspLog {
    int linhas = 0;
    void GravaLogPCASP(const std::string&, const std::string&, const std::string&) override { ++linhas; }
};

// The document of the month with one item of each type (or none), written into the folder; answers its bytes.
// `adiantado`: the items go to the file as they are written, as the package's run writes them.
std::string Grava(const PastaTemporaria& pasta, int mes, bool comItens, std::filesystem::path* arquivo = nullptr,
                  bool adiantado = false) {
    auto pedido = Pedido(TDocumentoMensal::ContasCorrentes, mes);
    auto d = cc::NovoDetalheMovimentoMensal(pedido);
    TSalvadorXMLShell salvador(qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}});
    std::unique_ptr<IArquivoXMLEmCurso> emCurso;
    if (adiantado) {
        emCurso = AbreDocumentoMensal(d.documento, pedido, pasta.Caminho(), salvador);
        EXPECT_TRUE(emCurso);
    }
    if (comItens) PreencheUmItemDeCadaTipo(d.contasCorrentes);
    if (adiantado && comItens) {
        EXPECT_EQ(d.contasCorrentes.ChildElements().size(), 1u);
    }
    NotificadorGravado notificador;
    LogContado log;
    auto r = SalvaDocumentoMensal(d.documento, pedido, pasta.Caminho(), salvador, notificador, &log, emCurso.get());
    EXPECT_TRUE(notificador.avisos.empty());
    EXPECT_EQ(log.linhas, 1);
    if (arquivo) *arquivo = r.arquivo;
    return Le(r.arquivo);
}

std::size_t Conta(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(ContasCorrentesGravadas, ArquivosDosMeses3_13_14IguaisAosDeReferenciaEValidosNoEsquemaDoMes) {
    struct Caso {
        int mes;
        const char* referencia;
        const char* esquema;
    };
    for (const Caso& c : {Caso{3, "DetalheMovimentoMensal_03.XML", "MURAVE_CONTASCORRENTES_2026_A.XSD"},
                          Caso{13, "DetalheMovimentoMensal_13.XML", "MURAVE_CONTASCORRENTES_13_2026_A.XSD"},
                          Caso{14, "DetalheMovimentoMensal_14.XML", "MURAVE_CONTASCORRENTES_14_2026_A.XSD"}})
    for (bool adiantado : {false, true}) {
        SCOPED_TRACE(adiantado ? "itens gravados ao serem escritos" : "documento inteiro");
        PastaTemporaria pasta;
        std::filesystem::path arquivo;
        const auto bytes = Grava(pasta, c.mes, true, &arquivo, adiantado);
        const auto referencia = kFixtures / "golden" / c.referencia;
        const auto esperado = Le(referencia);
        if (bytes != esperado) {
            // The file as written, beside the temporary files, and the first line that differs.
            const auto atual = std::filesystem::temp_directory_path() / (std::string("atual_") + c.referencia);
            std::ofstream(atual, std::ios::binary) << bytes;
            std::size_t linha = 1, i = 0;
            while (i < bytes.size() && i < esperado.size() && bytes[i] == esperado[i])
                if (bytes[i++] == '\n') ++linha;
            ADD_FAILURE() << "mes " << c.mes << ": difere de " << referencia << " na linha " << linha
                          << "; gravado em " << atual;
        }
        auto esquema = EsquemaXML::Carregar(kFixtures / "esquemas", std::filesystem::path("dadoscontabeis") / c.esquema);
        auto achados = esquema.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << "mes " << c.mes << ", linha " << achados.front().linha << ": "
                                     << achados.front().mensagem;
    }
}

TEST(ContasCorrentesGravadas, NomesDosMesesDeEncerramento) {
    PastaTemporaria pasta;
    const auto mes3 = Grava(pasta, 3, true);
    const auto mes13 = Grava(pasta, 13, true);
    const auto mes14 = Grava(pasta, 14, true);

    // Month 13 renames the root alone.
    EXPECT_EQ(Conta(mes13, "DetalheMovimentoMensal_13"), 2u);
    EXPECT_EQ(Conta(mes13, "_14"), 0u);
    EXPECT_EQ(Conta(mes3, "_13"), 0u);

    // Month 14: the root, the list element, the first 34 type elements and the schedules' two body children.
    EXPECT_EQ(Conta(mes14, "<DetalheMovimentoMensal_14 "), 1u);
    EXPECT_EQ(Conta(mes14, "</DetalheMovimentoMensal_14>"), 1u);
    EXPECT_EQ(Conta(mes14, "<ContasCorrentes_14>"), 1u);
    EXPECT_EQ(Conta(mes14, "</ContasCorrentes_14>"), 1u);
    for (const auto& t : cc::TiposContaCorrente()) {
        const std::string nome = t.elemento;
        const bool renomeado = t.posicao <= 34;
        // OrgaoConcessor and OrgaoRecebedor also name one child in each of the two schedules.
        const std::size_t vezes = (nome == "OrgaoConcessor" || nome == "OrgaoRecebedor") ? 3 : 1;
        EXPECT_EQ(Conta(mes14, "<" + nome + "_14>"), renomeado ? vezes : 0u) << nome;
        EXPECT_EQ(Conta(mes14, "<" + nome + ">"), renomeado ? 0u : 1u) << nome;
    }
    EXPECT_EQ(Conta(mes3, "<OrgaoConcessor>"), 3u);
    // No other element changes: with the suffixes taken out, the body is the month-3 body.
    auto corpo = [](const std::string& s) {
        auto inicio = s.find("<ContasCorrentes");
        auto fim = s.find("</ContasCorrentes");
        return s.substr(inicio, fim - inicio);
    };
    auto semSufixo = corpo(mes14);
    for (std::size_t p = semSufixo.find("_14"); p != std::string::npos; p = semSufixo.find("_14", p))
        semSufixo.erase(p, 3);
    EXPECT_EQ(semSufixo, corpo(mes3));

    // An empty list element of month 14 is renamed too, also when the file was opened ahead.
    const auto vazio = Grava(pasta, 14, false);
    EXPECT_NE(vazio.find("<ContasCorrentes_14/>"), std::string::npos) << vazio;
    EXPECT_EQ(Grava(pasta, 14, false, nullptr, true), vazio);
}
