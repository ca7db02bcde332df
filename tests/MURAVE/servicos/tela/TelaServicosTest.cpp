// The on-screen side of the services: the notices and the court's messages as rich text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "Libraries/BBCode4D.h"
#include "MURAVE/servicos/tela/AvisosServicoTela.h"
#include "MURAVE/servicos/tela/RichTextMurave.h"
#include "app/AplicacaoTeste.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/forms/UAguardeVista.h"

using namespace qvor;
using murave::servicos::TipoNotificacao;

namespace {

// One run of text with a single character format. It copies both values, so it stays usable after
// the document it was read from is gone.
struct Trecho {
    std::string texto;
    QTextCharFormat formato;
};

// The text runs of a document, in order (blocks joined by "\n").
std::vector<Trecho> Trechos(const QTextDocument& d) {
    // Qt splits a block into fragments wherever the character format changes, so one visible line
    // can give several runs. The "\n" entry is put before each block except the first and carries
    // a default format.
    std::vector<Trecho> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b != d.begin()) r.push_back({"\n", {}});
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) r.push_back({it.fragment().text().toStdString(), it.fragment().charFormat()});
    }
    return r;
}

// Returns the first run that contains the text, not one equal to it: "P-4" is found inside " P-4
// ". The pointer aims into the vector passed in, and nullptr tells that no run holds the text.
const Trecho* Com(const std::vector<Trecho>& v, const std::string& texto) {
    for (const auto& t : v)
        if (t.texto.find(texto) != std::string::npos) return &t;
    return nullptr;
}

// Parses the BBCode, writes it into the caller's document and hands the same document back, so
// that the call can sit inside Trechos(...).
QTextDocument& Documento(const std::string& bbcode, QTextDocument& d) {
    murave::servicos::WriteToRich(*libraries::TBBCode4D::ParseBBCode(bbcode), d);
    return d;
}

}  // namespace

TEST(WriteToRich, NegritoECores) {
    testes::App();
    QTextDocument d;
    const auto t = Trechos(Documento("[b][color=0D6EFD]Protocolo:[/color][/b] P-4 [color=#F00]x[/color]", d));
    // The colour is given without "#": 0D6EFD reads as red 0x0D, green 0x6E, blue 0xFD.
    const Trecho* rotulo = Com(t, "Protocolo:");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->formato.fontWeight(), QFont::Bold);
    EXPECT_EQ(rotulo->formato.foreground().color(), QColor(0x0D, 0x6E, 0xFD));
    const Trecho* valor = Com(t, "P-4");
    ASSERT_NE(valor, nullptr);
    // Bold must end at "[/b]"; the text after it returns to the plain weight.
    EXPECT_NE(valor->formato.fontWeight(), QFont::Bold);
    // A format without a foreground gives a default brush, whose colour is black, so this holds
    // whether black was written or no colour was set.
    EXPECT_EQ(valor->formato.foreground().color(), QColor(0, 0, 0));
    // the closing code has a delimiter of its own, so the blank after "[/b]" stays in the text
    EXPECT_EQ(d.toPlainText().toStdString(), "Protocolo: P-4 x");
    // With its colour refused, "x" has the same format as the text before it and may share its
    // run; the search by content finds it either way.
    const Trecho* x = Com(t, "x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->formato.foreground().color(), QColor(0, 0, 0));  // "#F00" is no colour of the tag
}

TEST(WriteToRich, TextoChegaComoTextoSimples) {
    testes::App();
    QTextDocument d;
    // Braces and the backslash are control characters in rich text, and "<", ">" and "&" are
    // special in HTML. Each has to reach the document as a plain character.
    Documento("[i]<b>não</b> {chaves} \\barra & <script>[/i]\nlinha 2", d);
    EXPECT_EQ(d.toPlainText().toStdString(), "<b>não</b> {chaves} \\barra & <script>\nlinha 2");
    const auto t = Trechos(d);
    // Had "<b>" been taken as markup, no run would hold these characters and the search would give
    // nullptr.
    const Trecho* i = Com(t, "<b>");
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->formato.fontItalic());
    EXPECT_NE(i->formato.fontWeight(), QFont::Bold);
}

TEST(WriteToRich, ListasELinks) {
    testes::App();
    QTextDocument d;
    Documento("[list=A][li]um[/li][li]dois[/li][/list][url=https://tce.example/ajuda]Ajuda[/url]", d);
    const std::string texto = d.toPlainText().toStdString();
    // toPlainText leaves out the markers of a real Qt list, so finding "A." and "B." shows that
    // they were written as characters of the text.
    EXPECT_NE(texto.find("A."), std::string::npos) << texto;
    EXPECT_NE(texto.find("B."), std::string::npos) << texto;
    EXPECT_NE(texto.find("um"), std::string::npos);
    const Trecho* link = Com(Trechos(d), "Ajuda");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->formato.isAnchor());
    EXPECT_EQ(link->formato.anchorHref().toStdString(), "https://tce.example/ajuda");
}

TEST(WriteToRich, ConversaoQueFalhaMostraOTexto) {
    testes::App();
    QTextBrowser visor;
    // Two values for the same tag make the conversion fail; the message then appears as it came,
    // tags included.
    const std::string duplicado = "[color=\"red\" =\"blue\"]x[/color]";
    murave::servicos::MostraMensagemMurave(duplicado, visor);
    EXPECT_EQ(visor.toPlainText().toStdString(), duplicado);
    // The same viewer is used again: the exact text "Erro" shows that a new message replaces the
    // one before it.
    murave::servicos::MostraMensagemMurave("[b]Erro[/b]", visor);
    EXPECT_EQ(visor.toPlainText().toStdString(), "Erro");
}

TEST(WriteToRich, SoLinksWeb) {
    // QUrl lower-cases the scheme while parsing, so "HTTP" and "http" compare equal. The refused
    // list ends with "x", a relative address with no scheme.
    EXPECT_TRUE(murave::servicos::LinkPermitido(QUrl("https://tce.example/a")));
    EXPECT_TRUE(murave::servicos::LinkPermitido(QUrl("HTTP://tce.example")));
    for (const char* u : {"file:///etc/passwd", "mailto:a@b.example", "javascript:alert(1)", "ftp://x.example", "x"})
        EXPECT_FALSE(murave::servicos::LinkPermitido(QUrl(u))) << u;
}

TEST(AvisosServicoTela, ErroEDialogoEOutrosSemBandejaTambem) {
    testes::App();
    ui::ApresentadorRoteirizado dialogos;
    // Puts the recording presenter in place for this scope, so that dialogs are noted down instead
    // of waiting for a user.
    ui::ApresentadorTemporario a(dialogos);
    murave::servicos::TAvisosServicoTela avisos;
    avisos.Notification(TipoNotificacao::Erro, "Erro ao enviar o documento: falhou");
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Erro);
    EXPECT_EQ(dialogos.Ultimo().texto, "Erro ao enviar o documento: falhou");
    // Whether a balloon can be shown depends on the desktop running the test; the dialog is
    // expected just where there is none.
    if (!murave::servicos::TAvisosServicoTela::BalaoDisponivel()) {
        avisos.Notification(TipoNotificacao::Informacao, "Todos os documentos foram enviados!");
        ASSERT_EQ(dialogos.Quantidade(), 2u);
        EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Informacao);
        EXPECT_EQ(dialogos.Ultimo().texto, "Todos os documentos foram enviados!");
    }
}

TEST(AvisosServicoTela, UmaJanelaDeEsperaDeCadaVez) {
    testes::App();
    murave::servicos::TAvisosServicoTela avisos;
    avisos.FechaAguarde();  // none open: nothing happens
    EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
    avisos.AbreAguarde();
    auto* primeira = shell::TfrmAguardeVista::Atual();
    ASSERT_NE(primeira, nullptr);
    // QPointer turns null when its object is destroyed. Comparing raw addresses would prove
    // nothing, as the new window may be given the address of the freed one.
    const QPointer<shell::TfrmAguardeVista> anterior(primeira);
    avisos.AbreAguarde();
    ASSERT_NE(shell::TfrmAguardeVista::Atual(), nullptr);
    EXPECT_TRUE(anterior.isNull());  // the open window was freed and a new one shown
    // Counts the visible windows themselves, because Atual() would not reveal a second one left on
    // the screen.
    int janelas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<shell::TfrmAguardeVista*>(w) && w->isVisible()) ++janelas;
    EXPECT_EQ(janelas, 1);
    avisos.FechaAguarde();
    EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
}

// The reader takes a whole stored consult message as the converter writes it.
TEST(WriteToRich, MensagemDeConsultaGuardada) {
    testes::App();
    std::ifstream f(std::string(QVOR_TESTS_DIR) + "/Libraries/dados/mensagem_consulta.rtf", std::ios::binary);
    ASSERT_TRUE(f.good());
    // The extra parentheres around the first iterator keep this from being read as a function
    // declaration.
    const std::string rtf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    QTextDocument d;
    murave::servicos::WriteToRich(rtf, d);
    EXPECT_EQ(d.toPlainText().toStdString(), "Protocolo: ABC-1\n\nErros:\n- Código {x} inválido");
    const auto t = Trechos(d);
    const Trecho* erros = Com(t, "Erros:");
    ASSERT_NE(erros, nullptr);
    EXPECT_EQ(erros->formato.foreground().color(), QColor(0xDC, 0x35, 0x45));
    EXPECT_EQ(erros->formato.fontWeight(), QFont::Bold);
}

// Rich text from elsewhere: a character by its code is one of code page 1252, the page the document declares, and
// a control word the reader cannot take ends the reading without an error, what was read staying in the document.
TEST(WriteToRich, TextoRicoDeOutraOrigem) {
    testes::App();
    // Bytes 80 and 9f separate code page 1252 from Latin-1: here they are the euro sign and
    // U+0178, there control codes. The other two cases stop at a number too large for 32 bits and
    // at a "-" without digits, keeping the "a" read before.
    const std::pair<const char*, const char*> casos[] = {
        {"{\\rtf1 x\\'80\\'e9\\'9f\\'b7y}", "x\u20ac\u00e9\u0178\u00b7y"},
        {"{\\rtf1 a\\fs99999999999 b}", "a"},
        {"{\\rtf1 a\\b- b}", "a"},
    };
    for (const auto& [rtf, texto] : casos) {
        QTextDocument d;
        // Text left from before must be gone afterwards, also when the reading stops early.
        d.setPlainText("anterior");
        EXPECT_NO_THROW(murave::servicos::WriteToRich(std::string(rtf), d)) << rtf;
        EXPECT_EQ(d.toPlainText().toStdString(), texto) << rtf;
    }
}

// A worker thread (the Fase 5 generation calling QEL) hands the wait window to the main thread.
TEST(AvisosServicoTela, JanelaDeEsperaDeUmaLinhaDeTrabalho) {
    testes::App();
    murave::servicos::TAvisosServicoTela avisos;
    // Steps shared by the two threads: 1, the worker has opened the window; 2, the main thread has
    // checked it; 3, the worker has closed it. Each side waits for the other's step.
    std::atomic<int> etapa{0};
    shell::TfrmAguardeVista* vista = nullptr;
    std::thread t([&] {
        avisos.AbreAguarde();
        etapa = 1;
        while (etapa == 1) std::this_thread::yield();
        avisos.FechaAguarde();
        etapa = 3;
    });
    while (etapa != 1) QCoreApplication::processEvents();
    // Read while the worker waits on step 1, so the window cannot be closed during the checks.
    // They use EXPECT and an if: an ASSERT would return with the thread still joinable, and its
    // destructor would end the process.
    vista = shell::TfrmAguardeVista::Atual();
    EXPECT_NE(vista, nullptr);
    if (vista) {
        EXPECT_EQ(vista->thread(), QCoreApplication::instance()->thread());
    }
    etapa = 2;
    while (etapa != 3) QCoreApplication::processEvents();
    // Joined after step 3, since a join blocks the event loop that the worker needs for opening
    // and closing the window.
    t.join();
    EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
}
