// The annual accounts screen offscreen on a temporary installation: how it opens, the entity preset and
// edit, the refused check-list items, a run on its own thread and connection that the user cancels, and a
// run with errors (the screenshot is saved for the developer to look at).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValidator>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "DataModules/UCaminhos.h"
#include "monthly/anual/tela/UAuxiliar.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "support/mensais/ExecucaoMensalTeste.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
namespace A = qvor::monthly::anual;
using namespace std::chrono_literals;

namespace {

[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_monthly_anual_tela");

bool Espera(const std::function<bool()>& condicao) {
    for (int k = 0; k < 20000; ++k) {
        QApplication::processEvents();
        if (condicao()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return condicao();
}

class TelaAnual : public ::testing::Test {
protected:
    void SetUp() override {
        t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "13").Entidade(4, "AUTARQUIA", "14");
        t.Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'S' WHERE EMPRESA = 2");
        t.Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'N' WHERE EMPRESA IN (1, 4)");
        t.Abre(1);
        std::ofstream(datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI")
            << "[12345678000199]\r\nDIR2026=" << t.pasta.Caminho().string() << "\r\nSIAFI_CODIGO=" << std::string(29, 'X')
            << "6291\r\n";
        A::ContextoAnual c;
        c.dm = t.dm.get();
        c.cnpjCliente = [] { return std::string("12345678000199"); };
        c.baseNamespace = "http://tribunal.test";
        c.salvador = &salvador;
        c.gerarBalancos = [this](A::TExecucaoAnual& run) {
            run.Insere("Balanços");
            comecou = true;
            while (!run.Cancelado()) std::this_thread::sleep_for(1ms);
        };
        tela = std::make_unique<A::TFrmAnual>(std::move(c));
        tela->pesquisaEmpresa = [this](std::string&, std::string&) {
            ++pesquisas;
            return false;
        };
        tela->resize(900, 650);
        tela->show();
        t.dialogos.Limpa();
    }
    void TearDown() override { tela.reset(); }

    test::ExecucaoMensalTeste t;
    monthly::xml::TSalvadorXMLShell salvador{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    std::unique_ptr<A::TFrmAnual> tela;
    std::atomic<bool> comecou{false};
    int pesquisas = 0;
};

}  // namespace

TEST_F(TelaAnual, AbreSemTipoEComOPainelDaEntidadeEscondido) {
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Contas Anuais"));
    EXPECT_TRUE(tela->findChild<QLabel*>("lblTitulo")->text() == QStringLiteral("Gerar Arquivos XML - Contas Anuais"));
    EXPECT_EQ(tela->ComboTipo()->currentIndex(), -1);
    EXPECT_TRUE(tela->PnEntidade()->isHidden());
    EXPECT_TRUE(tela->PnNENTIDADE()->isHidden());
    EXPECT_TRUE(tela->BtnImp()->isHidden());
    EXPECT_EQ(tela->CkAnual()->count(), 4);
}

// "ISOLADO" with several entities presets the client's own; letters are refused, typed or pasted; Enter
// moves on; a code neither the client's nor marked to generate empties the choice and opens the search.
TEST_F(TelaAnual, EntidadeDoIsoladoEEdicaoDoCodigo) {
    tela->ComboTipo()->setCurrentIndex(0);
    EXPECT_FALSE(tela->PnEntidade()->isHidden());
    EXPECT_EQ(tela->editempresa()->text(), QStringLiteral("1"));
    EXPECT_EQ(tela->ENTIDADE(), "1");

    auto* e = tela->editempresa();
    int pos = 0;
    QString letras = QStringLiteral("1a");
    EXPECT_EQ(e->validator()->validate(letras, pos), QValidator::Invalid);
    e->clear();
    e->insert(QStringLiteral("ab7"));  // what a paste does
    EXPECT_TRUE(e->text().isEmpty());
    e->insert(QStringLiteral("4"));
    EXPECT_EQ(e->text(), QStringLiteral("4"));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    e->setFocus();
    QApplication::sendEvent(e, &enter);
    EXPECT_TRUE(enter.isAccepted());

    tela->editempresaExit();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_TRUE(tela->ENTIDADE().empty());
    EXPECT_TRUE(tela->PnNENTIDADE()->isHidden());

    e->setText(QStringLiteral("2"));
    tela->editempresaExit();
    EXPECT_EQ(tela->ENTIDADE(), "2");
    EXPECT_EQ(tela->NENTIDADE()->text(), QStringLiteral("2 CAMARA"));
    // the entity found is taken with its registered code, not as typed, leading zeros however many
    for (const char* digitado : {"002", "0000000002"}) {
        SCOPED_TRACE(digitado);
        e->setText(QString::fromLatin1(digitado));
        tela->editempresaExit();
        EXPECT_EQ(tela->ENTIDADE(), "2");
        EXPECT_EQ(tela->NENTIDADE()->text(), QStringLiteral("2 CAMARA"));
        EXPECT_EQ(tela->labelempresa()->text(), QStringLiteral("2 CAMARA"));
    }
    EXPECT_EQ(pesquisas, 1);

    tela->ComboTipo()->setCurrentIndex(1);
    EXPECT_TRUE(tela->ENTIDADE().empty());
}

// "ISOLADO" presets the client's own entity: with one entity offered (or none) in the entity's line, with
// several in the entity's edit; a client's entity not found presets none.
TEST_F(TelaAnual, PresetDoIsoladoConformeAsEntidadesOferecidas) {
    struct Caso {
        const char* nome;
        const char* geram;       // the entities marked to generate
        int empresaCliente;      // CADCLI.EMPRESA
        bool painelEntidade;     // the entity's edit shown
        bool linhaEntidade;      // the entity's line (NENTIDADE) shown
        const char* entidade;    // ENTIDADE
        const char* linha;       // NENTIDADE's text
    };
    const Caso casos[] = {
        {"só a do cliente", "0", 1, false, true, "1", "1 PREFEITURA"},
        {"nenhuma", "0", 9, false, false, "", ""},
        {"várias", "2", 1, true, false, "1", "1 PREFEITURA"},
        {"várias sem a do cliente", "2, 4", 9, true, false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Executa(std::string("UPDATE TABEMPRESA SET GERA_MURAVE = IIF(EMPRESA IN (") + c.geram + "), 'S', 'N')");
        t.Executa("UPDATE CADCLI SET EMPRESA = " + std::to_string(c.empresaCliente));
        tela->ComboTipo()->setCurrentIndex(1);
        tela->ComboTipo()->setCurrentIndex(0);
        EXPECT_EQ(!tela->PnEntidade()->isHidden(), c.painelEntidade);
        EXPECT_EQ(!tela->PnNENTIDADE()->isHidden(), c.linhaEntidade);
        EXPECT_EQ(tela->ENTIDADE(), c.entidade);
        EXPECT_EQ(tela->NENTIDADE()->text(), QString::fromUtf8(c.linha));
        if (c.painelEntidade && *c.entidade) {
            EXPECT_EQ(tela->editempresa()->text(), QString::fromUtf8(c.entidade));
            EXPECT_EQ(tela->labelempresa()->text(), QStringLiteral("PREFEITURA"));
        }
    }
}

TEST_F(TelaAnual, ItensDeInteracaoDiretaSaoRecusados) {
    for (int item : {A::kItemContratosConcessao, A::kItemRelatorioAtividades}) {
        t.dialogos.Limpa();
        tela->MarcaItem(item, true);
        EXPECT_FALSE(tela->Item(A::kItemContratosConcessao));
        EXPECT_FALSE(tela->Item(A::kItemRelatorioAtividades));
        ASSERT_EQ(t.dialogos.Quantidade(), 1u);
        EXPECT_EQ(t.dialogos.Ultimo().texto, A::kInteracaoDireta);
    }
    tela->MarcaItem(A::kItemPrecatorios, true);
    EXPECT_TRUE(tela->Item(A::kItemPrecatorios));
}

// "Cancelar" pressed during a slow run ends it with "Operação Cancelada!!!"; meanwhile the screen refuses to
// close or start a second run.
TEST_F(TelaAnual, CancelarDuranteUmaRodadaLenta) {
    tela->ComboTipo()->setCurrentIndex(0);
    tela->MarcaItem(A::kItemBalancos, true);
    tela->btngerar()->click();
    ASSERT_TRUE(Espera([&] { return comecou.load(); }));
    EXPECT_TRUE(tela->Executando());
    // under way, the total bar has moved and is not full
    EXPECT_TRUE(Espera([&] { return tela->Progtotal()->value() > 0; }));
    EXPECT_LT(tela->Progtotal()->value(), tela->Progtotal()->maximum());
    EXPECT_FALSE(tela->close());
    tela->btngerarClick();  // a second run is not started
    tela->RzBitBtn1()->click();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    ASSERT_FALSE(t.Textos().empty());
    EXPECT_EQ(t.Textos().back(), A::kOperacaoCancelada);
    EXPECT_FALSE(tela->btngerar()->isHidden());
}

// A map without debts: the file, the error log's line, the "Log Erros" tab; the screenshot for the developer.
TEST_F(TelaAnual, RodadaComErrosMostraOLogDeErros) {
    tela->ComboTipo()->setCurrentIndex(0);
    tela->MarcaItem(A::kItemPrecatorios, true);
    tela->btngerar()->click();
    ASSERT_TRUE(Espera([&] { return !tela->Executando() && tela->Memo1()->toPlainText().size() > 0; }));
    Espera([&] { return tela->Paginas()->currentIndex() == 1; });
    EXPECT_EQ(tela->UltimoResultado(), A::ResultadoAnual::ComErros);
    EXPECT_EQ(tela->Memo1()->toPlainText().toStdString(), A::kInformativoSemPrecatorio);
    EXPECT_EQ(tela->Paginas()->currentIndex(), 1);
    EXPECT_EQ(tela->lstArqs()->topLevelItemCount(), 2);
    // the total bar is full at the run's end
    Espera([&] { return tela->Progtotal()->value() == tela->Progtotal()->maximum(); });
    EXPECT_GT(tela->Progtotal()->maximum(), 0);
    EXPECT_EQ(tela->Progtotal()->value(), tela->Progtotal()->maximum());
    EXPECT_TRUE(std::filesystem::exists(t.Arquivo("MURAVE_PRECATORIOS_ISOLADO_2026.XML")));
    const auto textos = t.Textos();
    ASSERT_FALSE(textos.empty());
    EXPECT_EQ(textos.back(), A::kArquivosComErro);
    const char* png = std::getenv("QVOR_TELA_ANUAL_PNG");
    const std::string destino = png ? std::string(png) : (std::filesystem::temp_directory_path() / "qvor_tela_anual.png").string();
    EXPECT_TRUE(tela->grab().save(QString::fromLocal8Bit(destino.c_str())));
}

// The run summary: rows grouped by the last "Entidade:" row; its report prints to a PDF with a group per entity.
TEST_F(TelaAnual, ResumoAgrupaPorEntidadeEImprimeEmPdf) {
    auto* aux = &tela->dmAuxiliar();
    aux->LimpaResumo();
    aux->AdicionaResumo("Entidade: 1 - PREFEITURA");
    aux->AdicionaResumo("Receita: 10,00");
    aux->AdicionaResumo("Entidade: 2 - CAMARA");
    aux->AdicionaResumo("Despesa: 5,00");
    using L = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(aux->LinhasResumo(), (L{{"Entidade: 1 - PREFEITURA", ""},
                                      {"Entidade: 1 - PREFEITURA", "Receita: 10,00"},
                                      {"Entidade: 2 - CAMARA", ""},
                                      {"Entidade: 2 - CAMARA", "Despesa: 5,00"}}));
    // the grouped balance sheets' "Entidade(s):" opens its group as "Entidade:" does; other texts never do
    struct Caso {
        std::vector<std::string> descricoes;
        L linhas;
    };
    const Caso casos[] = {
        {{"Entidade(s): 1 - PREFEITURA, 2 - CAMARA", "Receita: 10,00"},
         {{"Entidade(s): 1 - PREFEITURA, 2 - CAMARA", ""}, {"Entidade(s): 1 - PREFEITURA, 2 - CAMARA", "Receita: 10,00"}}},
        {{"Entidade: 1 - PREFEITURA", "Despesa: 1,00", "Entidade(s): 2 - CAMARA, 4 - AUTARQUIA", "Despesa: 2,00"},
         {{"Entidade: 1 - PREFEITURA", ""},
          {"Entidade: 1 - PREFEITURA", "Despesa: 1,00"},
          {"Entidade(s): 2 - CAMARA, 4 - AUTARQUIA", ""},
          {"Entidade(s): 2 - CAMARA, 4 - AUTARQUIA", "Despesa: 2,00"}}},
        {{"Entidade: 1 - PREFEITURA", "Entidades: todas"},
         {{"Entidade: 1 - PREFEITURA", ""}, {"Entidade: 1 - PREFEITURA", "Entidades: todas"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricoes.front());
        aux->LimpaResumo();
        for (const auto& d : c.descricoes) aux->AdicionaResumo(d);
        EXPECT_EQ(aux->LinhasResumo(), c.linhas);
    }
    auto& r = aux->Relatorio();
    ASSERT_EQ(r.grupos.size(), 1u);
    EXPECT_EQ(r.grupos.front().campo, "Entidade");
    EXPECT_DOUBLE_EQ(r.margemMm, 6.35);
    EXPECT_TRUE(r.visualizacao.maximizada);
    EXPECT_TRUE(r.grupos.front().cabecalho.itens.front().fonte.negrito);
    const auto pdf = t.pasta.Caminho() / "resumo.pdf";
    aux->ImprimeResumoPdf(pdf.string());
    std::ifstream in(pdf, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}
