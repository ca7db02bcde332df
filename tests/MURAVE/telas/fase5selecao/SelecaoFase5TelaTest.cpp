// The Fase 5 selection screen offscreen over the real selection module and embedded engine: the five tabs
// filled on show, the status images, marking by a click (the status cell, or any cell of the promotion
// terms), the object memo, the pop-up's batch search and the buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "MURAVE/servicos/selecao5/FixtureSelecaoFase5.h"
#include "MURAVE/telas/fase5selecao/UFrmMuraveFase5Selecao.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;
using qvor::murave::fase5::TFase5DocumentoTipo;

namespace {

// Drives the selection window through its own methods and buttons and checks the result twice, in
// the letter the grid shows and in the key list the module keeps for each kind of agreement. The
// fixture loads the agreements before each test, and the window fills its tabs from the shared
// module dm once shown, so the tests call show() and pump events before touching a grid. Dialogs
// are answered or read through the scripted presenter, and the batch search goes to a replaceable
// opener.
[[maybe_unused]] ::testing::Environment* const g_ambiente =
    qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_fase5selecao");

// The rows of the promotion terms 301 and 302 in their tab (after 001 to 013).
constexpr int kLinha301 = 8, kLinha302 = 9;

class SelecaoFase5Tela : public test::selecao5::BaseSelecaoFase5 {
protected:
    // The base prepares the module and its database first; the agreements are added on top of
    // that.
    void SetUp() override {
        BaseSelecaoFase5::SetUp();
        TodosOsConvenios();
    }
    // Reads the status letter from column 0 of the grid's model, the same value the click tests
    // expect to change.
    std::string Letra(int aba, int linha, TFrmMuraveFase5Selecao& f) {
        return f.Grade(aba)->model()->index(linha, 0).data().toString().toStdString();
    }
};

TEST_F(SelecaoFase5Tela, ShowsTheTabsFilledMarksByClickAndTakesAScreenshot) {
    TFrmMuraveFase5Selecao f(dm, "7", "1");
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Fase V - Seleção");
    EXPECT_EQ(f.Titulo()->text().toStdString(), "Seleção dos itens para geração do JSON - Fase V");
    ASSERT_EQ(f.Abas()->count(), 5);
    const char* abas[] = {"Contratos de Gestão", "Convênios", "Termos de Fomento", "Termos de Colaboração",
                          "Termos de Parceria"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Abas()->tabText(i).toStdString(), abas[i]);
    auto* modelo = f.Grade(0)->model();
    std::vector<std::string> titulos;
    for (int c = 0; c < modelo->columnCount(); ++c) titulos.push_back(modelo->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(titulos, (std::vector<std::string>{"Status", "Número", "Data", "Nome", "Valor", "CNPJ", "Fornecedor"}));

    f.show();
    QApplication::processEvents();
    EXPECT_EQ(dm.FEmpresaAtual, "7");
    // Rows expected in each tab, in tab order. The ten of the third put terms 301 and 302 at
    // indexes 8 and 9, its last two rows, so another promotion term in the fixture may shift
    // kLinha301 and kLinha302.
    const int linhas[] = {2, 0, 10, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Grade(i)->model()->rowCount(), linhas[i]) << i;
    // Brazilian number format: a dot for thousands and a comma for decimals.
    EXPECT_EQ(modelo->index(0, 4).data().toString().toStdString(), "15.000,50");
    EXPECT_EQ(modelo->index(0, 5).data().toString().toStdString(), test::selecao5::kCnpjEntidade);
    EXPECT_EQ(modelo->index(0, 6).data().toString().toStdString(), "Instituto Parceiro");
    EXPECT_EQ(f.Memo(0)->toPlainText().toStdString(), "Gestão do hospital");
    EXPECT_TRUE(f.Memo(0)->isReadOnly());

    // the management contracts mark on the status cell only
    f.CliqueGrade(0, 0, 3);
    EXPECT_TRUE(dm.ContratosGestao.Chaves.empty());
    f.CliqueGrade(0, 0, 0);
    EXPECT_EQ(dm.ContratosGestao.Chaves, (std::vector<std::string>{"101"}));
    EXPECT_EQ(Letra(0, 0, f), "S");
    // a stored one asks first
    apresentador.Responde(ui::ResultadoModal::Sim);
    f.CliqueGrade(0, 1, 0);
    EXPECT_EQ(dm.ContratosGestao.Chaves, (std::vector<std::string>{"101", "102"}));
    // the promotion terms mark on any cell; the generated one not at all
    f.CliqueGrade(2, kLinha301, 3);
    f.CliqueGrade(2, kLinha302, 3);
    EXPECT_EQ(dm.TermosFomento.Chaves, (std::vector<std::string>{"301"}));
    EXPECT_EQ(Letra(2, kLinha302, f), "G");
    // the received collaboration term stays out
    f.CliqueGrade(3, 0, 0);
    EXPECT_TRUE(dm.TermosColaboracao.Chaves.empty());

    // the images of the letters
    EXPECT_EQ(ImagensStatusFase5().size(), 14);
    // These positions must hold coloured pictures; an image with only grey pixels fails, and the
    // streamed index tells which one.
    for (int i : {4, 6, 8, 10, 12}) EXPECT_FALSE(ImagensStatusFase5().at(i).toImage().allGray()) << i;

    f.Abas()->setCurrentIndex(0);
    f.Grade(0)->setFocus();
    QApplication::processEvents();
    const QString png = QStringLiteral(QVOR_TEST_BINARY_DIR "/selecao_fase5.png");
    EXPECT_TRUE(f.grab().save(png));
    f.Abas()->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/selecao_fase5_fomento.png")));
}

TEST_F(SelecaoFase5Tela, ThePopupSearchesTheBatchesOfTheFocusedGridsRow) {
    int aberturas = 0;
    std::string convenio;
    // Replaces the batch search window with a counter that also records the agreement of the row
    // it was given. It captures locals by reference, so it is removed at the end of the test.
    DefineAbreBuscaLotesFase5([&](TDmMuraveFase5Selecao&, db::MemTable& t) {
        ++aberturas;
        convenio = t.FieldByName("COD_CADCONV").AsString();
    });
    TFrmMuraveFase5Selecao f(dm, "7", "1");
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Popup()->actions().size(), 1);
    EXPECT_EQ(f.AcaoBuscarLotes()->text().toStdString(), "&Buscar por lotes gerados");

    // the agreements tab has no rows
    f.Abas()->setCurrentIndex(1);
    // Called directly instead of opening the menu; it enables the action according to the current
    // tab, here one with zero rows.
    f.AtualizaPopup();
    EXPECT_FALSE(f.AcaoBuscarLotes()->isEnabled());

    f.Abas()->setCurrentIndex(2);
    f.AtualizaPopup();
    EXPECT_TRUE(f.AcaoBuscarLotes()->isEnabled());
    // The search takes the grid's current row, so choosing the cell decides the agreement: row 9
    // gives 302, which has batches and opens the search once.
    f.Grade(2)->setCurrentIndex(f.Grade(2)->model()->index(kLinha302, 1));
    f.BuscarLotes();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(convenio, "302");
    // never saved
    f.Grade(2)->setCurrentIndex(f.Grade(2)->model()->index(kLinha301, 1));
    // Term 301 has no batch, so the opener is not called, the counter stays at 1 and the user gets
    // a message instead.
    f.BuscarLotes();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(apresentador.Ultimo().texto, "Não foi encontrado lotes gerados para o convênio selecionado!");
    DefineAbreBuscaLotesFase5(nullptr);
}

TEST_F(SelecaoFase5Tela, SearchAgainAndTheButtons) {
    TFrmMuraveFase5Selecao f(dm, "7", "1");
    f.show();
    QApplication::processEvents();
    f.CliqueGrade(2, kLinha301, 0);
    ASSERT_EQ(dm.TermosFomento.Chaves, (std::vector<std::string>{"301"}));
    // a batch saved meanwhile: "&Pesquisar" shows it and the mark goes
    Doc(Lote(), "Termo de Fomento", "301", "Gerado", "2026-04-01 10:00:00");
    EXPECT_EQ(f.BotaoPesquisar(2)->text().toStdString(), "&Pesquisar");
    f.BotaoPesquisar(2)->click();
    EXPECT_EQ(Letra(2, kLinha301, f), "G");
    // 301 was marked before its batch existed. Reading again turns its letter to G, and a
    // generated term cannot stay marked, so its key leaves the list.
    EXPECT_TRUE(dm.TermosFomento.Chaves.empty());

    EXPECT_EQ(f.BotaoConfirmar()->text().toStdString(), "&Confirmar");
    EXPECT_EQ(f.BotaoCancelar()->text().toStdString(), "C&ancelar");
    f.BotaoConfirmar()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The first window has already finished with Accepted, so cancelling is tried on a second one
    // over the same module.
    TFrmMuraveFase5Selecao g(dm, "7", "1");
    g.show();
    QApplication::processEvents();
    g.BotaoCancelar()->click();
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

}  // namespace
