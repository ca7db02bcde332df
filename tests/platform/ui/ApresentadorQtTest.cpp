/*
 * Checks the Qt dialogs built from message requests. Typically a message is shown through a
 * scripted presenter that records its request, CriaDialogo turns that request into a dialog, and
 * the test finds the widgets by object name or button property and drives them by click or signal.
 * Those dialogs are not run modally, so the outcome is read afterwards with ResultadoDoDialogo.
 * The worker-thread test goes through Mostrar instead and depends on the main thread processing
 * events meanwhile.
 */
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QThread>

#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace qvor::ui;
namespace sh = qvor::shell;

namespace {

// The variable exists for its initialiser, which registers the environment before the tests run;
// nothing reads it afterwards.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_platform_ui");

// The request the builder hands to the presenter.
PedidoDialogo PedidoDe(sh::IQVORMsg m) {
    // The recorder is declared before its installation, so it is destroyed after it and stays
    // valid for as long as it is installed. The request is returned by value and survives both.
    ApresentadorRoteirizado roteiro;
    ApresentadorTemporario instala(roteiro);
    m.Exibir();
    return roteiro.Ultimo();
}

QPushButton* BotaoDe(QDialog& d, Botao b) {
    // Buttons are matched by the Botao value stored in their property, not by caption, so the
    // lookup does not depend on the displayed text.
    for (QPushButton* p : d.findChildren<QPushButton*>())
        if (p->property("qvorBotao").toInt() == static_cast<int>(b)) return p;
    return nullptr;
}

TEST(ApresentadorQt, ScreenshotOfTheHtmlDialogWithListAndDetail) {
    std::vector<std::string> itens;
    // Thirteen items are more than the list shows, so it must close with "e mais 1". Their bold
    // tags must act as markup and not appear as text.
    for (int i = 1; i <= 13; ++i) itens.push_back("Documento " + std::to_string(i) + " sem <b>data</b> de envio");
    PedidoDialogo p = PedidoDe(sh::MsgAviso("Envio recusado", "O lote não pode ser enviado:")
                                   .Operacao(sh::opEnvio, "Lote 12")
                                   .Itens(itens)
                                   .Regra(sh::rgLegal, "Prazo de envio do mês")
                                   .Detalhe("HTTP 422\nlinha 2\nlinha 3")
                                   .Ajuda("Fase 4 -> Lotes | Reenviar"));
    auto d = ApresentadorQt::CriaDialogo(p);
    d->show();
    QApplication::processEvents();
    QImage img = d->grab().toImage();
    ASSERT_FALSE(img.isNull());
    const QString arquivo = QStringLiteral(QVOR_TEST_BINARY_DIR "/dialogo_html.png");
    ASSERT_TRUE(img.save(arquivo));
    EXPECT_GE(img.width(), 360);

    // the band's colour of the warning kind and the icon's yellow are drawn
    bool faixa = false, icone = false;
    // One exactly matching pixel anywhere is enough for each colour; blended edge pixels do not
    // count.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = img.pixel(x, y);
            faixa |= qRed(c) == 0xff && qGreen(c) == 0xf4 && qBlue(c) == 0xce;
            icone |= qRed(c) == 0xf2 && qGreen(c) == 0xb6 && qBlue(c) == 0x00;
        }
    EXPECT_TRUE(faixa);
    EXPECT_TRUE(icone);
    auto* browser = d->findChild<QTextBrowser*>(QStringLiteral("qvorMsgBrowser"));
    ASSERT_NE(browser, nullptr);
    QString texto = browser->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("e mais 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("HTTP 422")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<b>")));
    ASSERT_NE(BotaoDe(*d, Botao::OK), nullptr);
    EXPECT_EQ(BotaoDe(*d, Botao::OK)->text(), QStringLiteral("Ok"));
    d->close();
}

TEST(ApresentadorQt, AcknowledgementEnablesTheGuardedButtonAndCopyTakesThePlainText) {
    PedidoDialogo p = PedidoDe(sh::MsgAviso("S", "t").Ciencia("Estou <b>ciente</b>"));
    auto d = ApresentadorQt::CriaDialogo(p);
    d->show();
    QApplication::processEvents();
    EXPECT_TRUE(d->grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/dialogo_ciencia.png")));
    auto* caixa = d->findChild<QCheckBox*>(QStringLiteral("qvorMsgCiencia"));
    ASSERT_NE(caixa, nullptr);
    // The caption loses its tags because a check box draws plain text.
    EXPECT_EQ(caixa->text(), QStringLiteral("Estou ciente"));
    QPushButton* ok = BotaoDe(*d, Botao::OK);
    QPushButton* cancelar = BotaoDe(*d, Botao::Cancelar);
    ASSERT_TRUE(ok && cancelar);
    EXPECT_FALSE(ok->isEnabled());
    // While OK is disabled, the default button is the one that cancels.
    EXPECT_TRUE(cancelar->isDefault());
    caixa->setChecked(true);
    EXPECT_TRUE(ok->isEnabled());
    // Clearing the box must disable the button again: the guard follows the box in both
    // directions.
    caixa->setChecked(false);
    EXPECT_FALSE(ok->isEnabled());

    auto* link = d->findChild<QLabel*>(QStringLiteral("qvorMsgCopiar"));
    ASSERT_NE(link, nullptr);
    // Emitting the signal takes the place of a mouse click on the link. The clipboard then holds
    // title, text and acknowledgement on separate lines, without markup.
    emit link->linkActivated(QStringLiteral("copiar"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("S\nt\n[ ] Estou ciente"));

    cancelar->click();
    EXPECT_EQ(ApresentadorQt::ResultadoDoDialogo(*d), ResultadoModal::Cancelar);
}

// The acknowledgement guards the Yes button, else the first OK button, else none; the other buttons stay enabled.
TEST(ApresentadorQt, AcknowledgementGuardsYesBeforeOk) {
    struct Caso {
        const char* nome;
        sh::IQVORMsg msg;
        // Held as int so that -1 can stand beside the Botao values.
        int guardado;  // -1: no button is guarded
    };
    std::vector<Caso> casos = {
        {"pergunta", sh::MsgInfo("S", "t").Perguntar("Continua?").Ciencia("li"), static_cast<int>(Botao::Sim)},
        {"sim e ok", sh::MsgInfo("S", "t").Botoes({Botao::Sim, Botao::OK}).Ciencia("li"), static_cast<int>(Botao::Sim)},
        {"ok e repetir", sh::MsgInfo("S", "t").Botoes({Botao::OK, Botao::Repetir}).Ciencia("li"), static_cast<int>(Botao::OK)},
        {"sem alvo", sh::MsgInfo("S", "t").Botoes({Botao::Repetir, Botao::Ignorar}).Ciencia("li"), -1},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = ApresentadorQt::CriaDialogo(PedidoDe(c.msg));
        auto* caixa = d->findChild<QCheckBox*>(QStringLiteral("qvorMsgCiencia"));
        ASSERT_NE(caixa, nullptr);
        // The first pass has the box clear and the second has it ticked. The guarded button may be
        // enabled only in the second, the others in both; for "sem alvo" nothing matches -1, so
        // both of its buttons must stay enabled throughout.
        for (int marcada = 0; marcada < 2; ++marcada) {
            caixa->setChecked(marcada == 1);
            for (QPushButton* b : d->findChildren<QPushButton*>()) {
                const bool guardado = b->property("qvorBotao").toInt() == c.guardado;
                EXPECT_EQ(b->isEnabled(), !guardado || marcada == 1) << b->text().toStdString();
            }
        }
    }
}

// The dialog takes the narrowest of the widths 360, 440, 540 and 660 whose content is less tall than 55 % of
// it; with an acknowledgement it starts at 540.
TEST(ApresentadorQt, FormattedDialogTakesTheNarrowestWidthThatFits) {
    std::string longo;
    // 300 words of eight characters make 2400 characters, enough to push the dialog to the widest
    // step.
    for (int i = 0; i < 300; ++i) longo += "palavra ";
    struct Caso {
        const char* nome;
        sh::IQVORMsg msg;
        int largura;
    };
    std::vector<Caso> casos = {
        {"curta", sh::MsgInfo("S", "Gravado."), 360},
        {"curta com ciencia", sh::MsgAviso("S", "Gravado.").Ciencia("li"), 540},
        {"longa", sh::MsgInfo("S", longo), 660},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = ApresentadorQt::CriaDialogo(PedidoDe(c.msg));
        // Widths are given for 96 DPI and scaled to the screen: at 120 DPI the factor is 1.25, so
        // 360 becomes 450 and 540 becomes 675. A DPI of zero falls back to a factor of 1.
        const double escala = d->logicalDpiX() > 0 ? d->logicalDpiX() / 96.0 : 1.0;
        EXPECT_EQ(d->width(), static_cast<int>(std::nearbyint(c.largura * escala)));
    }
}

TEST(ApresentadorQt, DisplayedCopySwapsWhatTheViewCannotDraw) {
    PedidoDialogo p = PedidoDe(sh::MsgErro("S", "t").Perguntar("Continua?").Ciencia("li"));
    QString ciencia;
    // The acknowledgement's text comes back through the second argument, since its input element
    // is removed from the copy.
    QString c = CopiaParaExibicao(QString::fromStdString(p.texto), &ciencia);
    EXPECT_FALSE(c.contains(QStringLiteral("<svg")));
    EXPECT_FALSE(c.contains(QStringLiteral("<input")));
    EXPECT_TRUE(c.contains(QStringLiteral("qvor-icone:erro")));
    EXPECT_TRUE(c.contains(QStringLiteral("qvor-icone:fala")));
    EXPECT_EQ(ciencia, QStringLiteral("li"));
    // the builder's own markup is untouched
    EXPECT_NE(p.texto.find("<input type=\"checkbox\">"), std::string::npos);
}

TEST(ApresentadorQt, StandardDialogCaptionsAndResult) {
    ApresentadorRoteirizado roteiro;
    PedidoDialogo p;
    {
        // The block limits the installation to the call that records the request; the dialog is
        // built after it has ended.
        ApresentadorTemporario instala(roteiro);
        sh::MensagemOK("Gravado", TipoDialogo::Aviso);
        p = roteiro.Ultimo();
    }
    auto d = ApresentadorQt::CriaDialogo(p);
    auto* mb = qobject_cast<QMessageBox*>(d.get());
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ(mb->windowTitle(), QStringLiteral("Aviso"));
    ASSERT_EQ(mb->buttons().size(), 1);
    EXPECT_EQ(mb->buttons().at(0)->text(), QStringLiteral("Ok"));
    mb->buttons().at(0)->click();
    EXPECT_EQ(ApresentadorQt::ResultadoDoDialogo(*d), ResultadoModal::OK);
}

TEST(ApresentadorQt, SimpleHtmlDialogBreaksLinesAtTheMessageLineBreak) {
    ApresentadorRoteirizado roteiro;
    PedidoDialogo p;
    {
        ApresentadorTemporario instala(roteiro);
        sh::MostraMensagem("<b>um</b>" + sh::QuebraLinha() + "dois", TipoDialogo::Informacao, Botoes{Botao::OK});
        p = roteiro.Ultimo();
    }
    ASSERT_EQ(p.forma, FormaDialogo::HtmlSimples);
    auto d = ApresentadorQt::CriaDialogo(p);
    auto* browser = d->findChild<QTextBrowser*>(QStringLiteral("qvorMsgBrowser"));
    ASSERT_NE(browser, nullptr);
    const QString texto = browser->toPlainText();
    // Qt may hold a line break inside a paragraph as U+2028 instead of a newline, so either form
    // is accepted.
    EXPECT_TRUE(texto.contains(QStringLiteral("um\ndois")) || texto.contains(QStringLiteral("um") + QChar(0x2028) + QStringLiteral("dois")))
        << texto.toStdString();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Informação"));
    EXPECT_EQ(d->size(), QSize(470, 90));
}

TEST(ApresentadorQt, RequestFromAWorkerThreadIsShownOnTheMainThread) {
    ApresentadorQt qt;
    QThread* principal = QThread::currentThread();
    std::atomic<bool> naPrincipal{false};
    // The hook answers the dialog from inside Mostrar. Rejecting when the button is missing lets
    // Mostrar return, so the test fails on the result instead of hanging.
    qt.aoExibir = [&](QDialog& d) {
        naPrincipal = QThread::currentThread() == principal;
        if (QPushButton* b = BotaoDe(d, Botao::Nao)) b->click();
        else d.reject();
    };
    std::atomic<bool> pronto{false};
    ResultadoModal r = ResultadoModal::Nenhum;
    // The worker waits in Mostrar for an answer given on the main thread, so the main thread must
    // process events until pronto is set; joining at once would leave each thread waiting for the
    // other.
    std::thread t([&] {
        PedidoDialogo p;
        p.forma = FormaDialogo::HtmlSimples;
        p.texto = "<html><body><b>Pergunta</b></body></html>";
        p.botoes = Botoes{Botao::Sim, Botao::Nao};
        // The default differs from the button the hook clicks, so a result of Nao cannot come from
        // the default.
        p.padrao = Botao::Sim;
        r = qt.Mostrar(p);
        pronto = true;
    });
    while (!pronto) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // r is a plain variable written by the worker; joining first makes reading it below free of a
    // race.
    t.join();
    EXPECT_TRUE(naPrincipal);
    EXPECT_EQ(r, ResultadoModal::Nao);
}

}  // namespace
