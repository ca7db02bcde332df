/*
 * Drives the help window TFrmAjudaPadrao and its two text helpers against an HTTP client that
 * answers from memory. The fixture fills the client's pages and swaps the window's browser hook
 * for one that records addresses. The loading tests set an address, let Espera run the event loop
 * until no load is pending, then check the text shown and the requests counted.
 */
#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTextBlock>
#include <QPushButton>
#include <QScrollBar>

#include <map>
#include <mutex>

#include "shell/ajuda/uAjudaPadrao.h"

using namespace qvor::shell;

namespace {

[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_shell_ajuda");

// Pages by address; every request is recorded.
class ClienteFixo : public qvor::http::IClienteHttp {
public:
    std::map<std::string, std::string> paginas;
    qvor::http::Resposta Get(const qvor::http::Pedido& p) override {
        // Guards pedidos, so Get and Quantidade may run on different threads. The pages are
        // written without the lock, in SetUp, before a window can ask for them.
        std::lock_guard<std::mutex> l(mx);
        pedidos.push_back(p.url);
        qvor::http::Resposta r;
        r.ok = true;
        auto it = paginas.find(p.url);
        // An unknown address gets 404 with ok still true and an empty body, so the window can tell
        // it only by the status.
        r.status = it == paginas.end() ? 404 : 200;
        if (it != paginas.end()) r.corpo = it->second;
        r.tipoConteudo = "text/html; charset=utf-8";
        return r;
    }
    qvor::http::Resposta Post(const qvor::http::Pedido& p) override { return Get(p); }
    size_t Quantidade() {
        std::lock_guard<std::mutex> l(mx);
        return pedidos.size();
    }
    std::mutex mx;
    std::vector<std::string> pedidos;
};

// Loads finish through the event loop, so it has to be pumped here. After 5 seconds it returns
// without an error, and the checks that follow are left to fail.
void Espera(TFrmAjudaPadrao& f) {
    QElapsedTimer t;
    t.start();
    while (f.Carregando() > 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(MarcaLinks, SomenteLinksDeNovaJanela) {
    const QUrl base("https://ajuda.exemplo/campos/index.html");
    // The second link mixes upper case, single quotes and an escaped ampersand. Its root-relative
    // address drops /campos/ from the base, hence ajuda.exemplo%2Fx in the marked link.
    QString html = MarcaLinksNovaJanela(
        "<a href=\"outra.html\">a</a> <A TARGET='_blank' HREF='/x?y=1&amp;z=2'>b</A> <a target=\"_self\" href=\"c\">c</a>",
        base);
    EXPECT_TRUE(html.contains("<a href=\"outra.html\">a</a>"));
    EXPECT_TRUE(html.contains("href=\"qvor-nova-janela:https%3A%2F%2Fajuda.exemplo%2Fx"));
    EXPECT_TRUE(html.contains("target=\"_self\" href=\"c\""));
}

TEST(TextoDaPagina, Charset) {
    // E7 and E3 are the Latin-1 bytes of ç and ã. The next case has their UTF-8 pairs and no
    // charset, which must be read as UTF-8.
    EXPECT_EQ(TextoDaPagina("a\xE7\xE3o", "text/html; charset=ISO-8859-1"), QString::fromUtf8("ação"));
    EXPECT_EQ(TextoDaPagina("a\xC3\xA7\xC3\xA3o", "text/html"), QString::fromUtf8("ação"));
}

class AjudaTest : public ::testing::Test {
protected:
    // Shared with the window, so a test can still count the requests the window made.
    std::shared_ptr<ClienteFixo> cliente = std::make_shared<ClienteFixo>();
    std::vector<QUrl> externos;
    void SetUp() override {
        cliente->paginas["https://ajuda.exemplo/a.html"] =
            "<p>Pagina A</p><a href=\"b.html\">B</a><a target=\"_blank\" href=\"https://fora.exemplo/x\">fora</a>"
            "<a target=\"_blank\" href=\"file:///etc/hostname\">arquivo</a>";
        cliente->paginas["https://ajuda.exemplo/b.html"] = "<p>Pagina B</p>";
    }
    std::unique_ptr<TFrmAjudaPadrao> Janela() {
        auto f = std::make_unique<TFrmAjudaPadrao>(cliente);
        // The lambda writes to the fixture's externos; the window is a local of the test and is
        // gone before the fixture.
        f->abreNoNavegador = [this](const QUrl& u) {
            externos.push_back(u);
            return true;
        };
        return f;
    }
};

TEST_F(AjudaTest, CarregaPelaRedeESegueLinks) {
    auto f = Janela();
    EXPECT_FALSE(f->Crm()->isEnabled());
    f->SetUrl("https://ajuda.exemplo/a.html");
    Espera(*f);
    EXPECT_TRUE(f->Crm()->isEnabled());
    EXPECT_TRUE(f->Crm()->toPlainText().contains("Pagina A"));
    EXPECT_EQ(f->Crm()->contextMenuPolicy(), Qt::NoContextMenu);

    // A new-window link opens in the system's browser; the window stays on its page.
    f->SegueLink(QUrl("qvor-nova-janela:https%3A%2F%2Ffora.exemplo%2Fx"));
    // ASSERT stops the test here, as the next line reads element 0.
    ASSERT_EQ(externos.size(), 1u);
    EXPECT_EQ(externos[0], QUrl("https://fora.exemplo/x"));
    EXPECT_TRUE(f->Crm()->toPlainText().contains("Pagina A"));
    // Only http and https go to the system's browser.
    f->SegueLink(QUrl("qvor-nova-janela:file%3A%2F%2F%2Fetc%2Fhostname"));
    EXPECT_EQ(externos.size(), 1u);
    // Any other link loads in the window.
    f->SegueLink(QUrl("b.html"));
    Espera(*f);
    EXPECT_TRUE(f->Crm()->toPlainText().contains("Pagina B"));
    f->SegueLink(QUrl("javascript:alert(1)"));
    f->SegueLink(QUrl("file:///etc/hostname"));
    Espera(*f);
    EXPECT_TRUE(f->Crm()->toPlainText().contains("Pagina B"));
    // The two requests are a.html and b.html; the javascript and file links sent none.
    EXPECT_EQ(cliente->Quantidade(), 2u);
}

TEST_F(AjudaTest, F5RecarregaEEscFecha) {
    auto f = Janela();
    f->SetUrl("https://ajuda.exemplo/a.html");
    Espera(*f);
    f->show();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(f.get(), &f5);
    Espera(*f);
    // One request from SetUrl and one from F5, so the reload goes back to the client.
    EXPECT_EQ(cliente->Quantidade(), 2u);
    // Esc depends on the exit button: while it is disabled the key leaves the window open.
    f->BtnSair()->setEnabled(false);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.get(), &esc);
    EXPECT_TRUE(f->isVisible());
    f->BtnSair()->setEnabled(true);
    QApplication::sendEvent(f.get(), &esc);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AjudaTest, LinkDaPaginaMarcadoAbreFora) {
    auto f = Janela();
    f->SetUrl("https://ajuda.exemplo/a.html");
    Espera(*f);
    const QString html = f->Crm()->toHtml();
    EXPECT_TRUE(html.contains("qvor-nova-janela:https%3A%2F%2Ffora.exemplo%2Fx"));
}

TEST_F(AjudaTest, PaginaInexistenteMostraStatus) {
    auto f = Janela();
    f->SetUrl("https://ajuda.exemplo/nao.html");
    Espera(*f);
    // The client's 404 has no body, so this text comes from the window itself.
    EXPECT_TRUE(f->Crm()->toPlainText().contains("HTTP 404"));
}

// A link clicked with Ctrl or Shift (a new tab or window) is ignored; a plain click follows it.
TEST_F(AjudaTest, CliqueComCtrlOuShiftNaoAbreNada) {
    auto f = Janela();
    f->resize(665, 591);
    f->show();
    f->SetUrl("https://ajuda.exemplo/a.html");
    Espera(*f);
    QTextCursor c(f->Crm()->document());
    // "Pagina A" has no capital B, so the first one found is the link. The cursor goes just after
    // that letter, and 3 pixels to the left lands on it.
    c.setPosition(f->Crm()->toPlainText().indexOf("B") + 1);
    const QPoint link = f->Crm()->cursorRect(c).center() - QPoint(3, 0);
    auto clica = [&](Qt::KeyboardModifiers mod) {
        // cursorRect gives viewport coordinates, so the mouse events go to the viewport and not to
        // the control around it.
        QWidget* vp = f->Crm()->viewport();
        const QPointF global = vp->mapToGlobal(QPointF(link));
        QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(link), global, Qt::LeftButton, Qt::LeftButton, mod);
        QApplication::sendEvent(vp, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(link), global, Qt::LeftButton, Qt::NoButton, mod);
        QApplication::sendEvent(vp, &solta);
        Espera(*f);
    };
    clica(Qt::ControlModifier);
    clica(Qt::ShiftModifier);
    EXPECT_TRUE(f->Crm()->toPlainText().contains("Pagina A"));
    // Still only the first load: the two modified clicks asked for nothing.
    EXPECT_EQ(cliente->Quantidade(), 1u);
    // The same point with no modifier does follow the link, which proves the earlier clicks were
    // on it.
    clica(Qt::NoModifier);
    EXPECT_TRUE(f->Crm()->toPlainText().contains("Pagina B"));
}

// The window opens centred on the main window, not on the screen that asked for help.
TEST_F(AjudaTest, AbreCentradaNaJanelaPrincipal) {
    QMainWindow principal;
    principal.setGeometry(20, 10, 760, 580);
    principal.show();
    QDialog tela;
    // The dialog's centre is near (660, 480) and the main window's near (400, 300), so centring on
    // the wrong one would miss by about 440.
    tela.setGeometry(560, 420, 200, 120);
    tela.show();
    TFrmAjudaPadrao f(cliente, &tela);
    f.show();
    QApplication::processEvents();
    const QPoint diferenca = f.frameGeometry().center() - principal.frameGeometry().center();
    // manhattanLength adds both axes, leaving about a pixel on each for the halving of odd sizes.
    EXPECT_LE(diferenca.manhattanLength(), 2) << diferenca.x() << "," << diferenca.y();
}

}  // namespace
