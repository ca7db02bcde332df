/*
 * Runs SalvaDocumentoMensal with recording fakes for the saver, the notifier and the log, and a
 * temporary folder as the target. On success the tests expect the new file, the old-named files
 * gone and, for two of the three documents tried, one log row. On failure they expect the
 * exception to reach the caller, with no log row, and the old file kept where there was one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "apoio_mensal.h"
#include "monthly/xml/DocumentoMensal.h"
#include "platform/xml/PastaTemporaria.h"

using namespace qvor::monthly::xml;
using namespace qvor::monthly::xml::teste;
using qvor::test::PastaTemporaria;

namespace {

struct LogGravado : IRegistroPcaspLog {
    struct Linha {
        std::string referencia, tipo, empresa;
    };
    std::vector<Linha> linhas;
    void GravaLogPCASP(const std::string& r, const std::string& t, const std::string& e) override {
        linhas.push_back({r, t, e});
    }
};

struct SalvadorGravado : ISalvadorXML {
    std::filesystem::path arquivo;
    std::string tag;
    std::vector<std::string> linhas;
    // The arguments are recorded before the write, so they can be inspected even when it fails. A
    // path that cannot be opened leaves the stream in a failed state, the output then does
    // nothing, and the test after it turns that state into an exception.
    void SalvaArquivoXML(const std::vector<std::string>& l, const std::filesystem::path& a, const std::string& t) override {
        linhas = l;
        arquivo = a;
        tag = t;
        std::ofstream saida(a);
        saida << "x";
        if (!saida) throw std::runtime_error("Não foi possível gravar o arquivo " + a.string());
    }
};

}  // namespace

TEST(SalvamentoMensal, FalhaDeGravacaoMostraMensagemDoColetorRepassaENaoGravaLog) {
    PastaTemporaria pasta;
    // A regular file stands where the target's parent folder should be, so saving below it fails
    // on the file system and not by a scripted error.
    auto arquivoComum = pasta.Grava("arquivo-comum", "nao e pasta");
    auto pedido = Pedido(TDocumentoMensal::ContasCorrentes, 3);
    auto d = NovoContasCorrentes(pedido);
    SalvadorGravado salvador;
    NotificadorGravado notificador;
    LogGravado log;
    EXPECT_ANY_THROW(SalvaDocumentoMensal(d.documento, pedido, arquivoComum / "saida", salvador, notificador, &log));
    EXPECT_EQ(notificador.avisos,
              std::vector<std::string>{"Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!"});
    EXPECT_EQ(notificador.aguardes, std::vector<std::string>{"Salvando Arquivo..."});
    // The wait message is closed exactly once, also on the path that throws.
    EXPECT_EQ(notificador.fechados, 1);
    EXPECT_TRUE(log.linhas.empty());
}

TEST(SalvamentoMensal, FalhaDeixaOsArquivosAntigosNoLugar) {
    PastaTemporaria pasta;
    auto pedido = Pedido(TDocumentoMensal::BalanceteContabil, 1);
    // Takes the second old name, so NomesAntigos must give at least two for this document and
    // month.
    auto antigo = pasta.Grava(NomesAntigos(pedido)[1], "antigo");
    struct SalvadorQueFalha : ISalvadorXML {
        void SalvaArquivoXML(const std::vector<std::string>&, const std::filesystem::path&, const std::string&) override {
            throw std::runtime_error("arquivo em uso");
        }
    } salvador;
    NotificadorGravado notificador;
    LogGravado log;
    auto d = NovoBalanceteContabil(pedido);
    EXPECT_THROW(SalvaDocumentoMensal(d.documento, pedido, pasta.Caminho(), salvador, notificador, &log),
                 std::runtime_error);
    EXPECT_EQ(Le(antigo), "antigo");
    EXPECT_TRUE(log.linhas.empty());
}

TEST(SalvamentoMensal, GravaApagaNomesAntigosDepoisERegistraLog) {
    struct Caso {
        TDocumentoMensal documento;
        int mes;
        const char* tag;
        bool comLog;
        const char* tipoLog;
        const char* referencia;
    } casos[] = {
        {TDocumentoMensal::BalanceteContabil, 1, "", true, "XML_CONTABIL", "01"},
        {TDocumentoMensal::ContasCorrentes, 14, "_14", true, "XML_CORRENTE", "14"},
        {TDocumentoMensal::Cadastros, 13, "", false, "", ""},
    };
    for (const auto& c : casos) {
        PastaTemporaria pasta;
        auto pedido = Pedido(c.documento, c.mes);
        std::vector<std::filesystem::path> antigos;
        // The old files must exist before the save; otherwise the check for their absence would
        // pass without any removal.
        for (const auto& nome : NomesAntigos(pedido)) antigos.push_back(pasta.Grava(nome, "antigo"));
        qvor::xml::TXMLDocument doc;
        IniciaRaiz(doc, pedido);
        SalvadorGravado salvador;
        NotificadorGravado notificador;
        LogGravado log;
        auto r = SalvaDocumentoMensal(doc, pedido, pasta.Caminho(), salvador, notificador, &log);
        EXPECT_EQ(r.arquivo, pasta.Caminho() / NomeArquivo(pedido));
        EXPECT_EQ(salvador.arquivo, r.arquivo);
        EXPECT_EQ(salvador.tag, c.tag);
        EXPECT_EQ(salvador.linhas, doc.Linhas());
        EXPECT_TRUE(std::filesystem::exists(r.arquivo));
        for (const auto& a : antigos) EXPECT_FALSE(std::filesystem::exists(a)) << a;
        EXPECT_TRUE(r.antigosNaoRemovidos.empty());
        EXPECT_TRUE(notificador.avisos.empty());
        if (c.comLog) {
            // ASSERT and not EXPECT, because the lines below index the first row and an empty log
            // would make that undefined.
            ASSERT_EQ(log.linhas.size(), 1u);
            EXPECT_EQ(log.linhas[0].referencia, c.referencia);
            EXPECT_EQ(log.linhas[0].tipo, c.tipoLog);
            EXPECT_EQ(log.linhas[0].empresa, "1");
        } else {
            EXPECT_TRUE(log.linhas.empty());
        }
    }
}
