// The spreadsheet output of reports: the records the detail band prints, written through the kit's CSV
// export into the report's output file.
#include "platform/db/MemTable.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "Apoio.h"
#include "shell/relatorios/UExportaPlanilha.h"
#include "shell/relatorios/UImprimeRelatorio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace qvor::shell::relatorios;
using namespace qvor::report;
namespace db = qvor::db;
namespace fs = std::filesystem;

namespace {

std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class PlanilhaTest : public ::testing::Test {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/qvor-planilha-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        t.AddField("NOME", db::FieldType::String, 40);
        t.AddField("OBS", db::FieldType::String, 40);
        t.AddField("QTD", db::FieldType::Integer);
        t.CreateDataSet();
        const std::pair<const char*, int> linhas[] = {{"Ana; Maria", 10}, {"Bia", -2}};
        for (auto [nome, qtd] : linhas) {
            t.Append();
            t.FieldByName("NOME").SetString(nome);
            t.FieldByName("OBS").SetString("fora");
            t.FieldByName("QTD").SetInteger(qtd);
            t.Post();
        }
        r.nome = "Relatorio";
        Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 5);
        for (const char* campo : {"QTD", "NOME"}) det.Adiciona(TipoItem::CampoDados).campo = campo;
        r.dados = &fonte;
    }
    void TearDown() override { fs::remove_all(pasta); }

    fs::path pasta;
    db::MemTable t{"cdsPlanilha"};
    FonteDataset fonte{t};
    Relatorio r;
    ContextoRelatorios ctx;
};

TEST_F(PlanilhaTest, GravaOsCamposDoDetalheNaOrdemDoDatasetERestauraORegistro) {
    const std::string esperado = "\xEF\xBB\xBFNOME;QTD;\r\nAna Maria;10;\r\nBia;-2;\r\n";
    const fs::path arquivo = pasta / "lista.csv";
    t.SetRecNo(2);
    r.dispositivo = kDispositivoPlanilha;
    r.arquivoSaida = arquivo.string();
    ImprimeRelatorio(r, "   ", {}, 0, {}, ctx);   // a blank file name keeps the device in force
    EXPECT_EQ(Le(arquivo), esperado);
    EXPECT_EQ(t.RecNo(), 2);

    // Through the export routine, replacing the earlier file; the report goes back to the screen.
    std::ofstream(arquivo, std::ios::binary) << "antigo";
    ExportaRelatorioArquivo(r, kDispositivoPlanilha, arquivo.string(), false, ctx);
    EXPECT_EQ(Le(arquivo), esperado);
    EXPECT_EQ(r.dispositivo, "Screen");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);   // no temporary left
}

TEST_F(PlanilhaTest, SemRegistrosOuSemDatasetRecusaEMantemOArquivoAnterior) {
    const fs::path arquivo = pasta / "lista.csv";
    std::ofstream(arquivo, std::ios::binary) << "antigo";
    db::MemTable vazia{"cdsVazia"};
    vazia.AddField("NOME", db::FieldType::String, 40);
    vazia.CreateDataSet();
    FonteDataset semLinhas{vazia};
    r.dados = &semLinhas;
    EXPECT_THROW(ExportaRelatorioArquivo(r, kDispositivoPlanilha, arquivo.string(), false, ctx), ErroRelatorio);
    r.dados = nullptr;
    EXPECT_THROW(ExportaPlanilha(r, arquivo.string()), ErroRelatorio);
    EXPECT_EQ(Le(arquivo), "antigo");
}

// The error log's preview prints one record of its own source (not a dataset) whose memo holds the
// log: it exports as one row per line; the same source without records is refused.
TEST_F(PlanilhaTest, FonteQueNaoEDatasetExportaSuasLinhas) {
    struct FonteLog final : IFonteDados {
        std::string texto;
        int registros = 1;
        int Registros() override { return registros; }
        void Posiciona(int) override {}
        ValorCampo Valor(const std::string&) override {
            ValorCampo v;
            v.nulo = false;
            v.texto = texto;
            return v;
        }
        int Posicao() override { return 0; }
        void Restaura(int) override {}
    } log;
    log.texto = "ERRO: Conta 1.1; sem saldo\r\nERRO: Entidade 2\r\n";
    Relatorio erros;
    erros.nome = "relatorio_erros";
    Banda& det = erros.AdicionaBanda(TipoBanda::Detalhe, 5);
    det.Adiciona(TipoItem::Memo).campo = "LINHAS";
    erros.dados = &log;
    const fs::path arquivo = pasta / "erros.csv";
    ExportaPlanilha(erros, arquivo.string());
    EXPECT_EQ(Le(arquivo), "\xEF\xBB\xBFLINHAS;\r\nERRO: Conta 1.1 sem saldo;\r\nERRO: Entidade 2;\r\n");
    log.registros = 0;
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << "antigo";
    EXPECT_THROW(ExportaPlanilha(erros, arquivo.string()), ErroRelatorio);
    EXPECT_EQ(Le(arquivo), "antigo");
}

TEST_F(PlanilhaTest, ExportacaoDaVisualizacaoPedeOArquivoEMostraAFalha) {
    qvor::ui::ApresentadorRoteirizado apresentador;
    qvor::ui::ApresentadorTemporario guardaApresentador(apresentador);
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao(interacao);
    std::string guardada;
    ctx.pastaPlanilha = [&guardada] { return guardada; };
    ctx.guardaPastaPlanilha = [&guardada](const std::string& p) { guardada = p; };
    EXPECT_FALSE(ExportaPlanilhaInterativa(r, ctx));   // Cancel
    EXPECT_EQ(interacao.propostos.at(0), "Relatorio.xlsx");
    // the CSV type chosen in the dialog still writes the CSV form
    const fs::path arquivo = pasta / "escolhido.csv";
    interacao.arquivo = arquivo.string();
    EXPECT_TRUE(ExportaPlanilhaInterativa(r, ctx));
    EXPECT_EQ(Le(arquivo), "\xEF\xBB\xBFNOME;QTD;\r\nAna Maria;10;\r\nBia;-2;\r\n");
    r.dados = nullptr;
    EXPECT_FALSE(ExportaPlanilhaInterativa(r, ctx));
    EXPECT_EQ(apresentador.Ultimo().texto, "Relatório sem dados para exportar para a planilha.");
}

}  // namespace

namespace {

using namespace qvor::shell::relatorios;

// The preview's PDF save proposes the report's name in the context's output folder and writes the PDF the
// user chose; nothing on Cancel.
TEST_F(PlanilhaTest, SalvarEmPdfPropoeAPastaDeSaida) {
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao(interacao);
    ContextoRelatorios ctx;
    ctx.pastaSaida = [this] { return pasta.string(); };
    EXPECT_FALSE(SalvaPdfInterativo(r, ctx));
    EXPECT_EQ(interacao.propostos.at(0), (pasta / "Relatorio.pdf").string());
    const fs::path arquivo = pasta / "escolhido.pdf";
    interacao.arquivo = arquivo.string();
    EXPECT_TRUE(SalvaPdfInterativo(r, ctx));
    EXPECT_EQ(Le(arquivo).rfind("%PDF-", 0), 0u);
}

}  // namespace
