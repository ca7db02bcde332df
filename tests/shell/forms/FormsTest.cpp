/*
 * Runs the application's forms, image lists, exception messages and dialog placement against a
 * real Qt application object, created once for all tests. Form tests share a fixture that replaces
 * the analytics client with a recorder, so page views can be read back. Dialog boxes are answered
 * by scripted or recording presenters in place of a user. Several results appear only after Qt has
 * handled queued events or timers, so the tests pump events, stop timers or sleep at chosen
 * points. The locale test starts a helper process and runs itself there.
 */
#include "shell/forms/Analytics.h"
#include "shell/forms/InterceptTForm.h"
#include "shell/forms/PosicaoDialogos.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UFundo.h"
#include "shell/forms/UImg.h"
#include "shell/forms/uAppExceptionForm.h"

#include "platform/db/Errors.h"
#include "shell/messages/TextosPortugues.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScreen>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/MorteAForca.h"
#include "support/qt/AmbienteQt.h"

#include <chrono>
#include <clocale>
#include <initializer_list>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

using namespace qvor::shell;
using qvor::ui::ApresentadorRoteirizado;
using qvor::ui::ApresentadorTemporario;

namespace {

// Registered while globals are initialized, before any test runs. The factory builds
// TAplicacaoQVOR instead of a plain QApplication, because the exception tests depend on its event
// delivery, and installs the Portuguese texts that the button tests expect.
[[maybe_unused]] ::testing::Environment* const g_ambiente =
    qvor::testes::RegistraAmbienteQt("test_shell_forms", [](int& argc, char** argv) -> std::unique_ptr<QApplication> {
        auto app = std::make_unique<TAplicacaoQVOR>(argc, argv);
        InstalaTextosPortugues();
        return app;
    });

class AnalyticsGravado : public IAnalytics {
public:
    // Page name and title in the order of arrival; repeated views are kept, so their number can be
    // checked.
    std::vector<std::pair<std::string, std::string>> vistas;
    void PaginaVista(const std::string& p, const std::string& t) override { vistas.emplace_back(p, t); }
};

class FormsTest : public ::testing::Test {
protected:
    // The client is process-wide, so the previous one is kept and put back in TearDown. That
    // happens before the recorder is destroyed, and later tests do not report to a dead object.
    void SetUp() override { anterior_ = DefineClienteAnalytics(&analytics); }
    void TearDown() override { DefineClienteAnalytics(anterior_); }
    AnalyticsGravado analytics;

private:
    IAnalytics* anterior_ = nullptr;
};

TEST_F(FormsTest, PageViewOnEveryShowingExceptForExcludedForms) {
    TForm relatorio("TFRelatorio");
    relatorio.show();
    relatorio.hide();
    relatorio.show();
    relatorio.hide();
    using Vista = std::pair<std::string, std::string>;
    // Two showings give two entries, and hiding adds none. Both the page and the title are the
    // name given to the form.
    EXPECT_EQ(analytics.vistas, (std::vector<Vista>{{"TFRelatorio", "TFRelatorio"}, {"TFRelatorio", "TFRelatorio"}}));

    analytics.vistas.clear();
    TfrmAguardeVista* aguarde = TfrmAguardeVista::Cria();
    aguarde->show();
    delete aguarde;
    TForm fundo("TFrmFundo3");
    // Background forms and the wait window are excluded by the reporting, so the list cleared
    // above has to stay empty.
    fundo.show();
    fundo.hide();
    EXPECT_TRUE(analytics.vistas.empty());
}

TEST_F(FormsTest, ResourceLinkCodeEditIsLimitedToFourCharacters) {
    TForm f("TFrmCarregaXML");
    auto* e = new QLineEdit(&f);
    e->setObjectName("edVinCodigo");
    f.show();
    // The limit is set when the form is shown, so it can only be read after show().
    EXPECT_EQ(e->maxLength(), 4);
    f.hide();

    TForm dois("TFRelatorioImp");
    auto* edvincodigo = new QLineEdit(&dois);
    edvincodigo->setObjectName("EDVINCODIGO");
    auto* edtvc = new QLineEdit(&dois);
    edtvc->setObjectName("EDTVC");
    dois.show();
    EXPECT_EQ(edtvc->maxLength(), 4);
    // 32767 is QLineEdit's own default, so this value means the edit was left untouched.
    EXPECT_EQ(edvincodigo->maxLength(), 32767);  // only the first name of the list is changed
    dois.hide();

    QDialog simples;  // a plain form keeps its edit as designed
    auto* s = new QLineEdit(&simples);
    s->setObjectName("EDTVC");
    simples.show();
    EXPECT_EQ(s->maxLength(), 32767);
    simples.hide();
}

TEST_F(FormsTest, BaseFormClosesOnEscOnlyWhileSairIsEnabled) {
    TFormBase f;
    EXPECT_EQ(f.BtnOk->text(), QStringLiteral("&Confirmar"));
    EXPECT_EQ(f.BtnSair->text(), QStringLiteral("Sair (Esc)"));
    EXPECT_TRUE(f.pnlBtnSair->isHidden());
    f.show();
    // ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(analytics.vistas.size(), 1u);
    EXPECT_EQ(analytics.vistas[0].first, "TFormBase");
    f.BtnSair->setEnabled(false);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the form, so the test does not depend on which window has the keyboard
    // focus. With BtnSair disabled the key must leave the form open.
    QApplication::sendEvent(&f, &esc);
    EXPECT_TRUE(f.isVisible());
    f.BtnSair->setEnabled(true);
    QApplication::sendEvent(&f, &esc);
    EXPECT_FALSE(f.isVisible());
    // 2 is the Cancel result that MostraModalComFundo also gives, not QDialog's own Rejected,
    // which is 0.
    EXPECT_EQ(f.result(), 2);
}

// ---------------------------------------------------------------------------------------------------------

// A form that, once shown, runs `aoMostrar` and closes with `resultado`.
class FormAcao : public QDialog {
public:
    std::function<void()> aoMostrar;
    int resultado = 2;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // Deferred to the event loop, so the action and done() run after show() has returned and
        // the modal loop has started. Calling them directly would close the form while it is still
        // being shown.
        QTimer::singleShot(0, this, [this] {
            if (aoMostrar) aoMostrar();
            // The result is read after the action, so an action may still change it.
            done(resultado);
        });
    }
};

// Each form opens the next one from inside its own modal loop, so the five calls are on the stack
// together and hold all five levels. The innermost form then asks for a sixth and gets 0 at once.
// The results come back from the inside outwards.
TEST_F(FormsTest, SixthNestedBackgroundReturnsZeroAndResultsComeBack) {
    FormAcao formas[5];
    int sexto = -1, niveisNoFundo = 0;
    std::vector<int> resultados(5, -1);
    // The index is captured by value: the lambdas run after the loop has ended, when a reference
    // to it would no longer be valid.
    for (int i = 0; i < 4; ++i) formas[i].aoMostrar = [&, i] { resultados[i + 1] = MostraModalComFundo(&formas[i + 1]); };
    formas[4].aoMostrar = [&] {
        niveisNoFundo = NiveisFundoEmUso();
        FormAcao sexta;
        sexto = MostraModalComFundo(&sexta);
    };
    formas[4].resultado = 1;
    // Blocks until the whole chain has closed; everything below reads what the lambdas stored.
    resultados[0] = MostraModalComFundo(&formas[0]);
    EXPECT_EQ(niveisNoFundo, 5);
    EXPECT_EQ(sexto, 0);
    EXPECT_EQ(resultados[4], 1);  // OK from the innermost form
    EXPECT_EQ(resultados[0], 2);  // Cancel through the first background
    EXPECT_EQ(NiveisFundoEmUso(), 0);
    EXPECT_TRUE(analytics.vistas.empty());  // no background level reports a page view

    // a level freed by an inner call is used again; a form closed without a result gives Cancel
    FormAcao semResultado;
    semResultado.resultado = 0;
    EXPECT_EQ(MostraModalComFundo(&semResultado), 2);
    // No form at all also gives Cancel, which keeps 0 for the case where no level is free.
    EXPECT_EQ(MostraModalComFundo(nullptr), 2);
}

TEST_F(FormsTest, AltF4IsIgnoredOnTheFirstBackgroundOnly) {
    TFrmFundo primeiro;
    TFrmFundo2 segundo;
    // A level's timer already counts from construction; it is stopped so that only the close event
    // is under test.
    primeiro.Timer.stop();
    segundo.Timer.stop();
    // A new event counts as accepted, so the refusal below has to come from the form itself.
    QCloseEvent a, b;
    QApplication::sendEvent(&primeiro, &a);
    QApplication::sendEvent(&segundo, &b);
    EXPECT_FALSE(a.isAccepted());
    EXPECT_TRUE(b.isAccepted());
    EXPECT_EQ(primeiro.Timer.interval(), 100);
    EXPECT_EQ(TFrmFundo4().Timer.interval(), 50);
}

// The five background levels: borderless, dark grey (83 in each channel) at 200 of 255, over the work
// area, each with its timer's interval and its Alt+F4.
TEST_F(FormsTest, BackgroundLevelsOneByOne) {
    // Ordered by level: index i holds level i + 1, and the expected values below follow the same
    // order.
    std::unique_ptr<TFrmFundoBase> niveis[] = {std::make_unique<TFrmFundo>(), std::make_unique<TFrmFundo2>(),
                                               std::make_unique<TFrmFundo3>(), std::make_unique<TFrmFundo4>(),
                                               std::make_unique<TFrmFundo5>()};
    const struct {
        int intervalo;
        bool ignoraAltF4;
    } esperados[] = {{100, true}, {100, false}, {100, false}, {50, false}, {50, false}};
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Some platforms report an empty available area; the full screen is then taken instead.
    if (area.isEmpty()) area = QGuiApplication::primaryScreen()->geometry();
    for (int i = 0; i < 5; ++i) {
        TFrmFundoBase& f = *niveis[i];
        f.Timer.stop();
        EXPECT_EQ(f.Nivel(), i + 1);
        EXPECT_EQ(f.Timer.interval(), esperados[i].intervalo) << i + 1;
        EXPECT_TRUE(f.Timer.isSingleShot()) << i + 1;
        QCloseEvent e;
        QApplication::sendEvent(&f, &e);
        EXPECT_EQ(e.isAccepted(), !esperados[i].ignoraAltF4) << i + 1;
        EXPECT_EQ(f.palette().color(QPalette::Window), QColor(83, 83, 83)) << i + 1;
        // Qt stores the opacity in steps of 1/255, about 0.0039, so this tolerance allows no
        // neighbouring step.
        EXPECT_NEAR(f.windowOpacity(), 200.0 / 255.0, 0.002) << i + 1;
        EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint) << i + 1;
        // The window starts at the screen's origin and reaches the far corner of the work area.
        // With a 30-pixel panel on top and a bottom edge at 1079 it is 1080 high and covers the
        // panel too.
        EXPECT_EQ(f.geometry(), QRect(QPoint(0, 0), QSize(area.right() + 1, area.bottom() + 1))) << i + 1;
    }
}

// The first three levels switch their timer on again when shown, the last two only when activated: a
// level 4 or 5 shown 30 ms after its creation keeps its count.
TEST_F(FormsTest, BackgroundTimersSwitchedOnWhenShownOrWhenActivated) {
    TFrmFundo primeiro;
    TFrmFundo3 terceiro;
    TFrmFundo4 quarto;
    TFrmFundo5 quinto;
    // A timer restarted by show() has its full 100 ms again, above 70. One that kept counting from
    // construction has about 50 - 30 = 20 ms left, below 35, where a restart would give 50.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // no events: no timer fires
    for (TFrmFundoBase* f : std::initializer_list<TFrmFundoBase*>{&primeiro, &terceiro, &quarto, &quinto}) f->show();
    EXPECT_GT(primeiro.Timer.remainingTime(), 70);
    EXPECT_GT(terceiro.Timer.remainingTime(), 70);
    EXPECT_LT(quarto.Timer.remainingTime(), 35);
    EXPECT_LT(quinto.Timer.remainingTime(), 35);
    for (TFrmFundoBase* f : std::initializer_list<TFrmFundoBase*>{&primeiro, &terceiro, &quarto, &quinto}) {
        // Stopped before the next events are handled, so no timeout reaches a form that is about
        // to be destroyed.
        f->Timer.stop();
        f->hide();
    }
}

TEST_F(FormsTest, WaitWindowProgressBarAndCursor) {
    struct Caso {
        int tag, maximo;
        // The bar needs both conditions: Tag 99 and a maximum above 1. Each of the other two rows
        // misses one of them.
        bool barra;
    } casos[] = {{99, 1, false}, {99, 10, true}, {0, 10, false}};
    for (const auto& c : casos) {
        TfrmAguardeVista* w = TfrmAguardeVista::Cria();
        w->Tag = c.tag;
        w->ProgressBar1->setMaximum(c.maximo);
        w->show();
        EXPECT_EQ(w->ProgressBar1->isVisible(), c.barra) << c.tag << " " << c.maximo;
        // ASSERT, because the next line dereferences the cursor.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        w->hide();
        // Qt keeps override cursors on a stack, so a null here proves that hiding removed exactly
        // what showing had added. One left behind would keep the wait cursor over the whole
        // application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The last window made in the loop is still the current one. After the next Cria the pointer
    // is stale and may only be compared, not used.
    TfrmAguardeVista* a = TfrmAguardeVista::Atual();
    TfrmAguardeVista* b = TfrmAguardeVista::Cria();  // releases the previous one
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(TfrmAguardeVista::Atual(), b);
    EXPECT_EQ(b->size(), QSize(400, 100));
    EXPECT_EQ(b->lblCaption->text(), QStringLiteral("Aguarde..."));
    TfrmAguardeVista::Fecha();
    EXPECT_EQ(TfrmAguardeVista::Atual(), nullptr);
}

TEST(TDMImg, ListsHaveTheirSizesAndCounts) {
    TDMImg img;
    EXPECT_EQ(img.Listas().size(), TDMImg::Definicoes().size());
    for (const auto& d : TDMImg::Definicoes()) {
        const ListaImagens& l = img.Lista(QString::fromLatin1(d.nome));
        EXPECT_EQ(l.imagens.size(), d.quantidade) << d.nome;
        // front() on an empty list is undefined, so the test has to stop here if the list has no
        // images.
        ASSERT_FALSE(l.imagens.isEmpty()) << d.nome;
        EXPECT_EQ(l.imagens.front().size(), QSize(d.tamanho, d.tamanho)) << d.nome;
    }
    EXPECT_EQ(img.Lista("ImgGeral26x26").imagens.size(), 148);
    // the lists the screens refer to, with their image sizes and counts (the bitmap strips: at least one)
    const std::pair<const char*, std::pair<int, int>> listas[] = {
        {"Img16x16", {16, 83}},       {"ImgImpressao", {24, 6}},        {"ImgCadastro32x32", {32, 39}},
        {"Img24x24", {24, 18}},       {"ImgCadastro26x26", {24, 20}},   {"ImgGeral32x32", {32, 118}},
        {"ImgGeral26x26", {24, 148}}, {"ImgGeral48x48", {48, 2}},       {"imgTCE", {32, 3}},
        {"ImgPopMenu", {16, 2}},      {"ImgBan16", {16, 28}},           {"ImgPneu26x26", {26, 6}},
        {"IMG", {16, 0}},             {"ImgListHelp", {16, 0}},         {"ImageListFlags", {16, 0}},
        {"ImageListIntegraFDGrid", {16, 0}}, {"cxImageMenuPrincipal", {20, 37}}, {"cxImageCrud", {20, 3}},
        {"cxImage18", {18, 6}},       {"cxImageCRUD20", {20, 20}},      {"cxImageDiversos20", {20, 18}}};
    // The size comes from the table and not from the list's name: ImgGeral26x26 holds 24-pixel
    // images, ImgPneu26x26 really has 26. A count of 0 means that only the size and the presence
    // of an image are checked.
    for (const auto& [nome, medidas] : listas) {
        const ListaImagens& l = img.Lista(nome);
        ASSERT_FALSE(l.imagens.isEmpty()) << nome;
        EXPECT_EQ(l.imagens.front().size(), QSize(medidas.first, medidas.first)) << nome;
        if (medidas.second) {
            EXPECT_EQ(l.imagens.size(), medidas.second) << nome;
        }
    }
    EXPECT_FALSE(img.Lista("cxImage18").Imagem(3).isNull());
    // the main data module's state icons: error, success, work in progress, unavailable data, alert
    for (const char* nome : {"TDM.img", "TDM.cxImage20", "TDM.cxImage30"}) {
        EXPECT_EQ(img.Lista(nome).imagens.size(), 5) << nome;
        // The first and last icons must differ; five copies of one picture would pass the count
        // alone.
        EXPECT_NE(img.Lista(nome).Imagem(0).toImage(), img.Lista(nome).Imagem(4).toImage()) << nome;
    }

    QLabel imagem;
    img.CarregarImageHelpComp(&imagem, 2);
    EXPECT_FALSE(imagem.pixmap().isNull());
    QPushButton outro;
    // Only the label received a picture; a button passed to the same method gets no icon and
    // causes no error.
    img.CarregarImageHelpComp(&outro, 2);  // left alone
    EXPECT_TRUE(outro.icon().isNull());
}

// ---------------------------------------------------------------------------------------------------------

class Lancador : public QObject {
public:
    std::function<void()> acao;
    // Runs the action inside event delivery, so whatever it throws leaves through the
    // application's notify(), the path that exceptions of real event handlers take.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            acao();
            return true;
        }
        return QObject::event(e);
    }
};

TEST(AplicacaoQVOR, ExceptionsOfEventHandlersBecomeMessagesAndTheProgramGoesOn) {
    ApresentadorRoteirizado dialogos;
    // Declared after the presenter and therefore destroyed before it, so the installation does not
    // outlive the object it refers to.
    ApresentadorTemporario instala(dialogos);
    InstalaTelaExcecao();
    Lancador l;
    QEvent ev(QEvent::User);

    l.acao = [] { throw qvor::db::DbError(qvor::db::DbErrorKind::KeyViolation, "Key violation"); };
    EXPECT_NO_THROW(QApplication::sendEvent(&l, &ev));
    // One box for one exception. ASSERT, because the following lines read the last box.
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Não foi possível inserir este Registro. Violação de Chave!!");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");

    l.acao = [] { throw std::runtime_error("boom"); };
    QApplication::sendEvent(&l, &ev);
    EXPECT_EQ(dialogos.Ultimo().texto, "O seguinte erro ocorreu...\rErro:boom");

    // Not derived from std::exception, so it has no what() to read; it must still be caught and
    // shown, which makes three boxes in total.
    l.acao = [] { throw 42; };
    QApplication::sendEvent(&l, &ev);
    EXPECT_EQ(dialogos.Quantidade(), 3u);

    // the last installation wins
    ContextoExcecao ctx;
    ctx.tituloAplicacao = "Murave (Layout 2026)";
    // The handler is shared by the whole process, so the previous one is kept and put back at the
    // end. The new one shows the title from the context and a text with one dot in place of three.
    ManipuladorExcecao anterior = DefineManipuladorExcecao(ManipuladorDM(ctx, nullptr));
    l.acao = [] { throw std::runtime_error("boom"); };
    QApplication::sendEvent(&l, &ev);
    EXPECT_EQ(dialogos.Ultimo().texto, "O seguinte erro ocorreu.\rErro:boom");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Murave (Layout 2026)");
    DefineManipuladorExcecao(anterior);
}

TEST(TextosPortuguesQt, StandardButtonsAndShortcutsReadInPortuguese) {
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                           QDialogButtonBox::No | QDialogButtonBox::Abort);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Abort)->text(), QStringLiteral("Abortar"));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Space).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Espaço"));
    // Return keeps its English name, while Space and Home are translated.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Return"));
    EXPECT_EQ(QKeySequence(Qt::Key_Home).toString(QKeySequence::NativeText), QStringLiteral("Início"));
}

}  // namespace

namespace {

// Qt's own dialogs in Portuguese: the system's catalogue behind the program's table, which is asked first.
TEST(TextosPortugues, QtCataloguesBehindTheProgramsTable) {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(pasta + QStringLiteral("/qtbase_pt_BR.qm"))) GTEST_SKIP() << "no Qt catalogue in " << pasta.toStdString();
    // Only a difference from the English is required, because the wording comes from the catalogue
    // installed on the machine.
    EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), QStringLiteral("Print Preview"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Save"));
    const std::string nosso = TraduzTextoBiblioteca("Cancel", ContextoTexto::Botao);
    // Without this check the comparison below could pass with both sides still in English.
    ASSERT_NE(nosso, "Cancel");
    // Qt's catalogue may have its own word for this button; the program's table has to win.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), nosso);
}

// A dialog opens centred on its window and wholly inside the screen's available area, shrunk to it when it
// asks for more; a maximized one or one that places itself is left as it is.
TEST(PosicaoDialogos, CentredOnItsWindowAndInsideTheScreen) {
    InstalaPosicaoDialogos();
    QWidget janela;
    QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    const QRect area = tela->availableGeometry();
    // Covers the lower right part of the area: on a 1920-pixel width it starts at 480. Its centre
    // is then not the screen's, and a dialog centred on the screen would fail the check below.
    janela.setGeometry(area.adjusted(area.width() / 4, area.height() / 4, 0, 0));
    janela.show();
    struct Caso {
        QSize tamanho;
        bool cabe;
    };
    for (const Caso& c : {Caso{QSize(200, 100), true}, Caso{QSize(area.width() * 2, area.height() + 300), false}}) {
        QDialog d(&janela);
        d.resize(c.tamanho);
        d.show();
        // Lets the queued move, resize and show events run before the final frame is measured.
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(d.frameGeometry())) << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
                                                      << d.frameGeometry().width() << "x" << d.frameGeometry().height();
        if (c.cabe) {
            // Halving odd sizes can shift the centre by a pixel in each direction, hence the
            // allowance of 2.
            EXPECT_LE((d.frameGeometry().center() - janela.frameGeometry().center()).manhattanLength(), 2);
        }
        d.hide();
    }
    QDialog proprio(&janela);
    // This property tells the placement to leave the dialog alone. The negative position would
    // otherwise be corrected, so keeping it proves that the property was read.
    proprio.setProperty("posicaoPropria", true);
    proprio.setGeometry(-50, -40, 120, 80);
    proprio.show();
    QApplication::processEvents();
    EXPECT_EQ(proprio.pos(), QPoint(-50, -40));
}

// A form whose content cannot shrink to the screen scrolls: its buttons stay within reach inside the scroll
// area, the window lies on the screen; a form that fits keeps its own layout.
TEST(PosicaoDialogos, ContentLargerThanTheScreenScrolls) {
    InstalaPosicaoDialogos();
    QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    const QRect area = tela->availableGeometry();
    for (bool grande : {false, true}) {
        SCOPED_TRACE(grande);
        QDialog d;
        auto* v = new QVBoxLayout(&d);
        auto* campo = new QLabel(QStringLiteral("conteúdo"), &d);
        // The large minimum is 200 pixels wider and 100 higher than the area, so shrinking cannot
        // make it fit and scrolling is the only way left.
        campo->setMinimumSize(grande ? QSize(area.width() + 200, area.height() + 100) : QSize(100, 50));
        v->addWidget(campo);
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        v->addWidget(botoes);
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(d.frameGeometry())) << d.frameGeometry().width() << "x" << d.frameGeometry().height();
        // Found by its object name; null when the form fits and no scroll area was put in.
        auto* rolagem = d.findChild<QScrollArea*>(QStringLiteral("rolagemConteudo"));
        EXPECT_EQ(rolagem != nullptr, grande);
        if (rolagem) {
            // Field and buttons both move into the scrolled widget; a button left outside could
            // end up beyond the screen's edge.
            EXPECT_TRUE(rolagem->widget()->isAncestorOf(botoes));
            EXPECT_TRUE(rolagem->widget()->isAncestorOf(campo));
            // The minimum has to fall as well, or the layout would force the window back to the
            // size of its content.
            EXPECT_LE(d.minimumSizeHint().width(), area.width());
            EXPECT_LE(d.minimumSizeHint().height(), area.height());
        } else {
            EXPECT_EQ(botoes->parentWidget(), &d);
        }
    }
}

}  // namespace

namespace {

// The desktop's language does not reach the numbers: under a Brazilian locale (compiled here for the test
// when the machine has the locale sources) the application object still writes and reads them with a
// point. The check runs in a helper process made under that locale, since the locale is taken when the
// application object is made.
TEST(AplicacaoQVOR, NumbersKeepThePointUnderTheDesktopsLanguage) {
    // The variable is set only for the helper process, so this branch is the child's half of the
    // test and the rest is the parent's.
    if (const char* esperado = std::getenv("QVOR_TESTE_IDIOMA")) {
        // A null second argument only asks for the current locale. If pt_BR had not been applied,
        // the checks below would pass without proving anything.
        ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), esperado);  // the language did apply
        char b[32];
        // printf, stod and to_string follow LC_NUMERIC. Under pt_BR this would write "1234,50",
        // and stod would stop at the point and give 1234.
        std::snprintf(b, sizeof b, "%.2f|%.15g", 1234.5, 0.25);
        EXPECT_STREQ(b, "1234.50|0.25");
        EXPECT_EQ(std::stod("1234.56"), 1234.56);
        EXPECT_EQ(std::to_string(2.5), "2.500000");
        return;
    }
    namespace fs = std::filesystem;
    if (std::system("command -v localedef > /dev/null 2>&1") != 0 || !fs::exists("/usr/share/i18n/locales/pt_BR"))
        GTEST_SKIP() << "no locale sources to compile pt_BR from";
    // The process id keeps runs at the same time from sharing a folder.
    const fs::path pasta = fs::temp_directory_path() / ("qvor-idioma-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const std::string compila =
        "localedef -i pt_BR -f UTF-8 '" + (pasta / "pt_BR.UTF-8").string() + "' > /dev/null 2>&1";
    // localedef can report failure for mere warnings and still write the locale, so the test is
    // skipped only when the output is absent too.
    if (std::system(compila.c_str()) != 0 && !fs::exists(pasta / "pt_BR.UTF-8")) {
        fs::remove_all(pasta);
        GTEST_SKIP() << "localedef could not compile pt_BR";
    }
    // The name must be this test's own, since the helper runs it again. LOCPATH makes the C
    // library look for the locale in the folder just compiled.
    const int estado = qvor::test::ExecutaAuxiliar(
        "AplicacaoQVOR.NumbersKeepThePointUnderTheDesktopsLanguage",
        {{"LOCPATH", pasta.string()}, {"LC_ALL", "pt_BR.UTF-8"}, {"QVOR_TESTE_IDIOMA", "pt_BR.UTF-8"}}, pasta / "filho.log");
    std::ifstream log(pasta / "filho.log");
    const std::string saida((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The exit code has a meaning only after a normal exit, so that is asked first; the child's
    // log is the failure message.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << saida;
    // A zero exit is not enough: a run in which no test matched the name, or the test was skipped,
    // also ends with 0.
    EXPECT_NE(saida.find("[  PASSED  ] 1 test"), std::string::npos) << saida;
    fs::remove_all(pasta);
}

}  // namespace


namespace {

// Once installed, the database-error boxes come after the application's pending events.
class DialogosQueVeemOPendente : public qvor::ui::IDialogos {
public:
    // Keeps a reference and not a copy, so that each box records the flag as it is at that moment.
    // The flag must outlive this object.
    explicit DialogosQueVeemOPendente(const bool& pendente) : pendente_(pendente) {}
    qvor::ui::ResultadoModal Mostrar(const qvor::ui::PedidoDialogo&) override {
        vistos.push_back(pendente_);
        return qvor::ui::ResultadoModal::OK;
    }
    std::vector<bool> vistos;

private:
    const bool& pendente_;
};

TEST(AplicacaoQVOR, PendingEventsRunBeforeTheDatabaseErrorBoxes) {
    bool pendente = false;
    DialogosQueVeemOPendente dialogos(pendente);
    ApresentadorTemporario instala(dialogos);
    InstalaTelaExcecao();
    // Queued, so it runs only when events are processed, not at this call. The flag turns true
    // only if the error handling pumps events first.
    QMetaObject::invokeMethod(qApp, [&pendente] { pendente = true; }, Qt::QueuedConnection);
    TrataErroRestricao("FK_A\" PK_A");
    // Two boxes were shown, and both came after the queued call. Without the pumping both entries
    // would be false.
    EXPECT_EQ(dialogos.vistos, (std::vector<bool>{true, true}));
}

}  // namespace
