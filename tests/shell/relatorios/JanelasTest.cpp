// Smoke tests of the Qt windows: the column chooser and the layout manager, driven by timers.
#include "platform/report/LayoutJson.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/relatorios/Interacao.h"
#include "shell/relatorios/UGerenciadorLayouts.h"
#include "support/AnalyticsGravado.h"
#include "support/TestInstallation.h"
#include "Apoio.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QImage>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qvor::shell::relatorios;
namespace ui = qvor::ui;

namespace {

// Matches the whole caption, shortcut ampersand included: "&Confirmar" and "Confirmar" count as
// different texts. Null means that no button below w has the caption. The tests click the result
// directly, so a caption changed in a window has to be changed here as well.
QPushButton* Botao(QWidget* w, const QString& texto) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    return nullptr;
}

// EscolheColunas blocks in the dialog's own event loop, so the user's part is played by a timer
// that ticks inside that loop. Each tick does at most one step, chosen by passos: uncheck
// everything and confirm, then check the second entry and confirm again. The refusal is proved by
// the second step, which can only run if the dialog is still open.
TEST(JanelasTest, EscolhaDeColunasRecusaNenhumaMarcada) {
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario guarda(apresentador);
    std::vector<std::pair<std::string, bool>> itens = {{"Nome", true}, {"Valor", true}};
    int passos = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // A tick may come before the dialog is up or after it has closed; such a tick must not
        // count as a step.
        if (!w) return;
        auto* lista = w->findChild<QListWidget*>("ckList");
        ASSERT_NE(lista, nullptr);
        if (passos == 0) {
            for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(Qt::Unchecked);
            Botao(w, "&Confirmar")->click();   // refused, stays open
            passos = 1;
        } else if (passos == 1) {
            lista->item(1)->setCheckState(Qt::Checked);
            Botao(w, "&Confirmar")->click();
            passos = 2;
        }
    });
    timer.start();
    bool ok = InteracaoAtual().EscolheColunas(itens);
    timer.stop();
    EXPECT_TRUE(ok);
    EXPECT_EQ(apresentador.Ultimo().texto, "Marque pelo menos uma coluna para exibir!");
    // The choice comes back through the same vector: {true, true} went in, and only the entry
    // checked in the second step is still true.
    EXPECT_FALSE(itens[0].second);
    EXPECT_TRUE(itens[1].second);
}

// The print-time chooser cannot be closed without a selection (neither by "&Confirmar" nor by the close box);
// clicking an entry closes it with that entry.
TEST(JanelasTest, EscolhaDeLayoutSoFechaComSelecao) {
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario guarda(apresentador);
    int passos = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The ticks go through three steps: confirm with nothing chosen, close with nothing
        // chosen, then click the second entry. EscolheLayout returns only after the last one.
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        auto* lista = w->findChild<QTreeWidget*>("lvRelatorios");
        ASSERT_NE(lista, nullptr);
        if (passos == 0) {
            Botao(w, "&Confirmar")->click();  // refused, stays open
            passos = 1;
        } else if (passos == 1) {
            w->close();  // refused as well
            passos = 2;
        } else if (passos == 2) {
            // Looked at one tick after close(), so the window has had its chance to go away before
            // the test says that it stayed.
            EXPECT_TRUE(w->isVisible());
            lista->setCurrentItem(lista->topLevelItem(1));
            // Making an item current from code does not emit itemClicked, so the signal a mouse
            // click would cause is emitted by hand.
            emit lista->itemClicked(lista->topLevelItem(1), 0);
            passos = 3;
        }
    });
    timer.start();
    const int escolhida = InteracaoAtual().EscolheLayout({{"Primeiro", "01/02/2026 10:00"}, {"Segundo", "02/02/2026 11:00"}}, false);
    timer.stop();
    // The answer is the zero-based position in the list passed in, so the item at index 1,
    // "Segundo", gives 1.
    EXPECT_EQ(escolhida, 1);
    // One message for each refusal: the confirm button and the close request both have to explain
    // themselves, hence exactly two.
    ASSERT_EQ(apresentador.Quantidade(), 2u);
    EXPECT_EQ(apresentador.Ultimo().texto, "Selecione um layout deseja usar para imprimir!");
    EXPECT_EQ(apresentador.Ultimo().titulo, "Atenção");
    EXPECT_EQ(apresentador.Ultimo().tipo, ui::TipoDialogo::Informacao);
}

// The layout editor has the "Visualizar Impressão" tab the message before it names, at the top left: it
// shows the pages with the values typed; cancelling leaves the report as it came, confirming keeps them.
TEST(JanelasTest, EditorDeLayoutComAbaVisualizarImpressao) {
    struct Caso {
        bool confirma;
        // The label starts with its left edge at 10 and the script types 25. Cancelling must give
        // back 10, confirming must leave 25.
        double esquerdaFinal;
    } casos[] = {{false, 10}, {true, 25}};
    for (const auto& c : casos) {
        // Built anew for each case, because a confirmed edit changes the report itself. A single
        // title band of height 20 fits on one page, which is what "de 1" checks later.
        qvor::report::Relatorio r;
        auto& titulo = r.AdicionaBanda(qvor::report::TipoBanda::Titulo, 20);
        auto& rotulo = titulo.Adiciona(qvor::report::TipoItem::Rotulo);
        rotulo.texto = "Lista de teste";
        rotulo.esquerda = 10;
        rotulo.largura = 60;
        rotulo.altura = 6;
        // The script copies what it sees into these locals, since the checks run after the editor
        // has closed.
        std::string abaVista, total;
        bool imagem = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            auto* abas = w->findChild<QTabWidget*>("abasEditor");
            ASSERT_NE(abas, nullptr);
            auto* tabela = w->findChild<QTableWidget*>();
            // Row 0 is the only label and column 3 its left position. The value is typed before
            // the tab is changed, so that the preview is built with the edit still pending.
            tabela->item(0, 3)->setText("25");
            abas->setCurrentIndex(1);
            abaVista = abas->tabText(1).toStdString();
            total = w->findChild<QLabel*>("lbTotalPaginas")->text().toStdString();
            imagem = !w->findChild<QLabel*>("lbPagina")->pixmap().isNull();
            auto* botoes = w->findChild<QDialogButtonBox*>();
            // This click ends the modal loop, so everything to be read from the window has to be
            // read before it.
            botoes->button(c.confirma ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        timer.start();
        const bool ok = InteracaoAtual().EditaLayout(r);
        timer.stop();
        EXPECT_EQ(ok, c.confirma);
        EXPECT_EQ(abaVista, "Visualizar Impressão");
        EXPECT_EQ(total, "de 1");
        EXPECT_TRUE(imagem);
        EXPECT_EQ(r.bandas.front().itens.front().esquerda, c.esquerdaFinal);
    }
}

TEST(JanelasTest, GerenciadorListaESai) {
    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    ctx.conexao = &inst.Fiscal();
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Cabecalho, 10);
    // Only this form has a row in the store, so the list in the window must show exactly one
    // entry.
    TArmazemLayouts armazem(ctx, VarianteLayouts::Grade);
    armazem.Inclui("FrmJanela", "Relatorio", "Variante A", qvor::report::SalvaLayout(r));
    TGerenciadorLayouts g(armazem, "FrmJanela", "", r, r);
    // The values tell how far the script got: -1 if it never reached the list, -2 if the window
    // has no such list, otherwise the number of rows shown.
    int linhas = -1;
    QString titulo;
    Qt::WindowFlags bandeiras;
    // Armed before MostraGerenciador, which does not return until the window closes; the shot
    // fires inside its event loop.
    QTimer::singleShot(50, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        titulo = w->windowTitle();
        bandeiras = w->windowFlags();
        auto* lista = w->findChild<QTreeWidget*>("lvRelatorios");
        linhas = lista ? lista->topLevelItemCount() : -2;
        Botao(w, "Sair (Esc)")->click();
    });
    MostraGerenciador(g);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(titulo.toStdString(), "Gerênciador de Relatórios");
    // the system menu and the maximize button
    EXPECT_TRUE(bandeiras.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(bandeiras.testFlag(Qt::WindowMaximizeButtonHint));
}

// The manager acts on a row the user picked: the row the list makes current when it takes the focus is not
// selected, so "&Padrão" marks nothing and "Salvar em Arquivo" asks for a selection.
TEST(JanelasTest, GerenciadorSoAgeNaLinhaEscolhida) {
    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    ctx.conexao = &inst.Fiscal();
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario guarda(apresentador);
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Cabecalho, 10);
    TArmazemLayouts armazem(ctx, VarianteLayouts::Grade);
    armazem.Inclui("FrmJanela", "Relatorio", "Variante A", qvor::report::SalvaLayout(r));
    TGerenciadorLayouts g(armazem, "FrmJanela", "", r, r);
    bool corrente = false;
    QTimer::singleShot(50, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* lista = w->findChild<QTreeWidget*>("lvRelatorios");
        ASSERT_NE(lista, nullptr);
        lista->setCurrentIndex(lista->model()->index(0, 0));
        // In Qt the current index and the selection are separate: clearing the selection leaves
        // the current row where it is. That gives the state to be tested, a row that is current
        // without having been picked.
        lista->selectionModel()->clearSelection();  // current, as after the focus, but not chosen
        // Recorded so that the test also proves its own starting point; with no current row the
        // two actions below would prove nothing about the difference.
        corrente = lista->currentItem() != nullptr;
        Botao(w, "&Padrão")->click();
        // The export is a menu entry and not a button, so it is looked for among the actions and
        // triggered without opening the menu.
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == "Salvar em Arquivo") a->trigger();
        Botao(w, "Sair (Esc)")->click();
    });
    MostraGerenciador(g);
    EXPECT_TRUE(corrente);
    const auto linhas = armazem.Lista("FrmJanela", "Relatorio");
    ASSERT_EQ(linhas.size(), 1u);
    // Read again from the store and not from the window, so a mark written by mistake would show
    // here.
    EXPECT_NE(linhas[0].padrao, "S");
    ASSERT_GE(apresentador.Quantidade(), 1u);
    EXPECT_EQ(apresentador.Ultimo().texto, "Selecione um Relatório");
    EXPECT_EQ(apresentador.Ultimo().titulo, "Validação");
}

TEST(JanelasTest, GerenciadorDaGradeTeclasF1EEsc) {
    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    ctx.conexao = &inst.Fiscal();
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Cabecalho, 10);
    TArmazemLayouts armazem(ctx, VarianteLayouts::Grade);
    TGerenciadorLayouts g(armazem, "FrmJanela", "", r, r);
    // sendEvent delivers at once and to the widget given, whatever has the focus. The effect can
    // therefore be read on the next line, and the event may live on the stack.
    auto tecla = [](QWidget* alvo, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
    };
    bool abertoAposF1 = false, abertoComSairDesabilitado = false;
    QTimer::singleShot(50, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr);
        auto* lista = janela->findChild<QTreeWidget*>("lvRelatorios");
        auto* ajuda = janela->findChild<QPushButton*>("btnAjuda");
        ASSERT_NE(lista, nullptr);
        ASSERT_NE(ajuda, nullptr);
        EXPECT_FALSE(ajuda->isVisible());
        tecla(lista, Qt::Key_F1);   // the help button is hidden: nothing happens
        abertoAposF1 = janela->isVisible();
        QPushButton* sair = Botao(janela, "Sair (Esc)");
        // Esc works through the "Sair (Esc)" button. With the button disabled the key must leave
        // the window open; enabled again, the same key closes it.
        sair->setEnabled(false);
        tecla(lista, Qt::Key_Escape);   // seen by the form first, but "Sair (Esc)" is disabled
        abertoComSairDesabilitado = janela->isVisible();
        sair->setEnabled(true);
        tecla(lista, Qt::Key_Escape);
    });
    // Safety net so that a failure cannot leave the modal window open.
    bool fechadoPelaRede = false;
    // In a good run the script closes the window after about 50 ms and this timer is stopped
    // unused. If it does fire, after 3000 ms, it ends the modal loop and sets the flag that fails
    // the test.
    QTimer rede;
    rede.setSingleShot(true);
    QObject::connect(&rede, &QTimer::timeout, [&] {
        fechadoPelaRede = true;
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    rede.start(3000);
    MostraGerenciador(g);
    rede.stop();
    EXPECT_FALSE(fechadoPelaRede);
    EXPECT_TRUE(abertoAposF1);
    EXPECT_TRUE(abertoComSairDesabilitado);
}

// The report windows report a page view under their class name each time they are shown; the manager and the
// print-time chooser of the grid reports under names of their own.
TEST(JanelasTest, JanelasDeRelatorioRegistramPaginaVista) {
    qvor::testes::AnalyticsGravado gravado;
    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    ctx.conexao = &inst.Fiscal();
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Cabecalho, 10);
    // One repeating timer closes all five windows in turn, each tick acting on whichever is modal
    // at that moment.
    QTimer fecha;
    fecha.setInterval(20);
    int vezes = 0;
    QObject::connect(&fecha, &QTimer::timeout, [&vezes] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        // Two rows identify the print-time chooser, which closes only on a selection and so gets a
        // click. The managers have nothing stored and show an empty list, and the column chooser
        // has no such list: those are simply closed.
        auto* lista = w->findChild<QTreeWidget*>("lvRelatorios");
        // hide() ends the modal loop without asking the window whether it may close. The count
        // runs over all the windows together, and going past 100 also fails the check after the
        // loop.
        if (++vezes > 100) w->hide();  // a window that does not close must not hang the run
        else if (lista && lista->topLevelItemCount() == 2) emit lista->itemClicked(lista->topLevelItem(0), 0);
        else w->close();
    });
    fecha.start();
    for (VarianteLayouts v : {VarianteLayouts::Relatorios, VarianteLayouts::Grade}) {
        TArmazemLayouts armazem(ctx, v);
        TGerenciadorLayouts g(armazem, "FrmJanela", "", r, r);
        MostraGerenciador(g);
    }
    const std::vector<EntradaEscolha> entradas = {{"Primeiro", "01/02/2026 10:00"}, {"Segundo", "02/02/2026 11:00"}};
    // The flag picks the name reported: false gives "TFRelatorioImp", true gives
    // "TFRelatorioDBGridImp". The calls must keep this order, because the recorded pages are
    // compared as a sequence.
    InteracaoAtual().EscolheLayout(entradas, false);
    InteracaoAtual().EscolheLayout(entradas, true);
    std::vector<std::pair<std::string, bool>> itens = {{"Nome", true}};
    InteracaoAtual().EscolheColunas(itens);
    fecha.stop();
    EXPECT_LE(vezes, 100);
    EXPECT_EQ(gravado.paginas, (std::vector<std::string>{"TFRelatorio", "TFRelatorioDBGrid", "TFRelatorioImp",
                                                         "TFRelatorioDBGridImp", "TfrmColunasDBGrid"}));
    EXPECT_EQ(gravado.titulos, gravado.paginas);
}

}  // namespace

namespace {

// The screens' manager: "Incluir" turns the status line's "Cancelar" off until "Padrão" brings the screen back to
// browsing; deleting the variant shown clears its preview.
TEST(JanelasTest, GerenciadorEstadoDoCancelarEPreviaAposExcluir) {
    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    ctx.conexao = &inst.Fiscal();
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario guarda(apresentador);
    // No answer is queued for names, so when "Incluir" asks for one it gets a cancel. The edit
    // state must be entered all the same.
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao(interacao);
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Cabecalho, 10).Adiciona(qvor::report::TipoItem::Rotulo).texto = "x";
    TArmazemLayouts armazem(ctx, VarianteLayouts::Relatorios);
    armazem.Inclui("FrmJanela", "Relatorio", "Variante A", qvor::report::SalvaLayout(r));
    TGerenciadorLayouts g(armazem, "FrmJanela", "", r, r);
    // Three readings of the button: on opening, after "Incluir" and after "Padrão". They must come
    // out as true, false, true.
    std::vector<bool> cancelarLigado;
    // Both flags start at the opposite of what is expected, so a script that never ran cannot pass
    // the checks.
    bool previaAntes = false, previaDepois = true;
    bool feito = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The timer keeps ticking while the script works and until it is stopped; the flag lets
        // the script run only once.
        if (feito) return;
        QWidget* w = nullptr;
        // The window is recognised by being visible and holding the list, not by being the active
        // modal one.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->findChild<QTreeWidget*>("lvRelatorios")) w = t;
        if (!w) return;
        feito = true;
        auto* lista = w->findChild<QTreeWidget*>("lvRelatorios");
        auto* cancelar = w->findChild<QPushButton*>("btnCancelarVisualizacao");
        auto* previa = w->findChild<QLabel*>("previa");
        ASSERT_TRUE(lista && cancelar && previa);
        cancelarLigado.push_back(cancelar->isEnabled());
        Botao(w, "Incluir")->click();   // the name is cancelled
        cancelarLigado.push_back(cancelar->isEnabled());
        lista->setCurrentItem(lista->topLevelItem(0));
        emit lista->itemClicked(lista->topLevelItem(0), 0);
        previaAntes = !previa->pixmap().isNull();
        Botao(w, "Padrão")->click();
        cancelarLigado.push_back(cancelar->isEnabled());
        lista->setCurrentItem(lista->topLevelItem(0));
        // The Yes has to be queued before the click, because the deletion asks its question while
        // the click is still being handled.
        apresentador.Responde(ui::ResultadoModal::Sim);
        Botao(w, "Excluir")->click();
        previaDepois = !previa->pixmap().isNull();
        Botao(w, "Sair")->click();
    });
    timer.start();
    MostraGerenciador(g);
    timer.stop();
    EXPECT_EQ(cancelarLigado, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(previaAntes);
    EXPECT_FALSE(previaDepois);
    EXPECT_TRUE(armazem.Lista("FrmJanela", "Relatorio").empty());
}

}  // namespace

#include "platform/db/MemTable.h"

namespace {

// The grids' manager previews every page of the variant selected, one below the other with a margin of 30 around
// them, each page as wide as the view.
TEST(JanelasTest, GerenciadorDaGradeMostraTodasAsPaginas) {
    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    ctx.conexao = &inst.Fiscal();
    qvor::db::MemTable t("cds");
    t.AddField("NOME", qvor::db::FieldType::String, 20);
    t.CreateDataSet();
    // Three records with a detail band of height 200 each: two bands would need 400, more than the
    // 297 of a page, so every record takes a page of its own.
    for (const char* nome : {"um", "dois", "tres"}) {
        t.Append();
        t.FieldByName("NOME").SetString(nome);
        t.Post();
    }
    qvor::report::FonteDataset fonte(t);
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Detalhe, 200).Adiciona(qvor::report::TipoItem::CampoDados).campo = "NOME";
    r.dados = &fonte;
    TArmazemLayouts armazem(ctx, VarianteLayouts::Grade);
    armazem.Inclui("FrmJanela", "Relatorio", "Tres paginas", qvor::report::SalvaLayout(r));
    TGerenciadorLayouts g(armazem, "FrmJanela", "", r, r);
    QImage previa;
    int larguraVista = 0;
    QTimer::singleShot(50, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* lista = w->findChild<QTreeWidget*>("lvRelatorios");
        auto* rotulo = w->findChild<QLabel*>("previa");
        ASSERT_TRUE(lista && rotulo);
        lista->setCurrentItem(lista->topLevelItem(0));
        emit lista->itemClicked(lista->topLevelItem(0), 0);
        // Copied as an image while the window exists; the label is not available once the manager
        // has returned.
        previa = rotulo->pixmap().toImage();
        larguraVista = w->findChild<QScrollArea*>()->viewport()->width();
        Botao(w, "Sair (Esc)")->click();
    });
    MostraGerenciador(g);
    ASSERT_FALSE(previa.isNull());
    EXPECT_NEAR(previa.width(), larguraVista, 2);
    // A margin of 30 on both sides takes 60 off the width, and the page height follows from the
    // 210 by 297 proportion. With a preview 660 wide, a page is 600 wide and about 848.6 high, so
    // three pages and four margins make about 2665.7. The tolerance takes up the rounding to whole
    // pixels.
    const double pagina = (previa.width() - 60) * 297.0 / 210.0;
    EXPECT_NEAR(previa.height(), 3 * pagina + 4 * 30, 4);
    // Point (10, 10) lies inside the 30 pixel margin, while (40, 40) lies 10 pixels inside the
    // first page, clear of its edge.
    EXPECT_NE(previa.pixelColor(10, 10), QColor(Qt::white));   // the margin around the pages
    EXPECT_EQ(previa.pixelColor(40, 40), QColor(Qt::white));   // the first page
}

}  // namespace
