// Every screen and dialog the demo user reaches from the main window, opened on a 1280×800 screen: a dialog
// lies wholly on the screen's available area, its minimum size fits in it and its buttons lie inside it (or
// inside a scroll area); a working window fits in the main window's work area, the main window maximized.
// With QVOR_TELAS_PNG naming a folder, each is saved there as a picture (under Xvfb, the whole screen).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "AplicacaoTeste.h"
#include "DataModules/UCaminhos.h"
#include "Inicio.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "bids/telas/ULicitacao.h"
#include "MURAVE/telas/TelasMurave.h"
#include "MURAVE/telas/erros/UFrmMuraveFase4Conformidade.h"
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "MURAVE/telas/selecao/UFrmMuraveFase4Selecao.h"
#include "import/XmlEditDados.h"
#include "platform/ui/ApresentadorQt.h"
#include "shell/messages/Mensagens.h"
#include "TelaMensalTeste.h"
#include "UPrincipalMurave.h"
#include "DemoTeste.h"
#include "demo/DadosDemo.h"
#include "import/URelacionaReenvio.h"
#include "monthly/telas/Umensais.h"
#include "planning/telas/Uinicial.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/forms/PosicaoDialogos.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

using testes::App;

// A picture of the window (the whole screen on a real display) when QVOR_TELAS_PNG names a folder.
void Retrata(QWidget& janela, const std::string& nome) {
    const char* pasta = std::getenv("QVOR_TELAS_PNG");
    if (!pasta || !*pasta) return;
    fs::create_directories(pasta);
    const QString arquivo = QString::fromStdString((fs::path(pasta) / (nome + ".png")).string());
    QApplication::processEvents();
    if (QGuiApplication::platformName() == QStringLiteral("xcb") && janela.screen())
        janela.screen()->grabWindow(0).save(arquivo);
    else
        janela.grab().save(arquivo);
}

// The buttons of `janela` shown outside its own rectangle (those inside a scroll area or a grid are reached by
// scrolling).
std::string BotoesCortados(QWidget& janela, const QRect& dentro) {
    std::string cortados;
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&janela) || b->window() != janela.window()) continue;
        bool rolavel = false;
        for (QWidget* p = b->parentWidget(); p && p != &janela; p = p->parentWidget())
            rolavel = rolavel || qobject_cast<QAbstractScrollArea*>(p) != nullptr || qobject_cast<QMenu*>(p) != nullptr;
        if (rolavel) continue;
        const QRect r(b->mapTo(&janela, QPoint(0, 0)), b->size());
        if (!dentro.contains(r))
            cortados += " " + std::string(b->metaObject()->className()) + " " + b->objectName().toStdString() + " \"" +
                        b->text().toStdString() + "\"";
    }
    return cortados;
}

// A dialog on the screen: inside its available area, no larger at its minimum, its buttons inside it.
void VerificaDialogo(QWidget& d, const std::string& nome) {
    SCOPED_TRACE(nome);
    QApplication::processEvents();
    ASSERT_NE(d.screen(), nullptr);
    const QRect area = d.screen()->availableGeometry();
    // under a window manager the dialog's frame and its place come a moment after it is shown
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        for (int i = 0; i < 150 && !(d.frameGeometry() != d.geometry() && area.contains(d.frameGeometry())); ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    EXPECT_TRUE(area.contains(d.frameGeometry())) << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
                                                  << d.frameGeometry().width() << "×" << d.frameGeometry().height();
    const QSize minimo = d.minimumSize().expandedTo(d.minimumSizeHint());
    EXPECT_LE(minimo.width(), area.width());
    EXPECT_LE(minimo.height(), area.height());
    EXPECT_EQ(BotoesCortados(d, d.rect()), "");
    Retrata(d, nome);
}

class TamanhoTelas;

struct Dialogo {
    const char* nome;     // the picture's name
    const char* titulo;   // the window title of the dialog that opens
    std::function<void(TamanhoTelas&)> abre;  // what the user does to open it (returns once it is closed)
};

class TamanhoTelas : public ::testing::Test {
public:
    static test::InstallationOptions Opcoes() { return testes::OpcoesDemoTeste(); }
    void SetUp() override {
        App();
        shell::InstalaPosicaoDialogos();
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        test::DefineCaminhosTeste(inst);
        fs::create_directories(inst.Root() / "xml");
        std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(inst.Root() / "xml");
        programa = std::make_unique<app::TPrograma>(app::TOpcoesInicio{{"MURAVE", demo::kUsuarioDemo}, nullptr});
        ASSERT_TRUE(programa->Inicia()) << dialogos.Ultimo().texto;
        w = programa->Principal();
        w->showMaximized();
        QApplication::processEvents();
        // under a window manager the maximized frame comes a moment later
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            for (int i = 0; i < 150 && !(w->screen() && w->screen()->availableGeometry().contains(w->frameGeometry()) &&
                                         w->frameGeometry().width() > 1000);
                 ++i) {
                QApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
    }
    void TearDown() override {
        programa.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }

    // Opens `classe` as a working window and answers it.
    template <class Tela>
    Tela* Filho(const char* classe) {
        w->AbreFilho(classe);
        QApplication::processEvents();
        return dynamic_cast<Tela*>(w->FilhoAtivo());
    }
    monthly::Tfrmmensais* Mensal() {
        auto* t = Filho<monthly::Tfrmmensais>("Tfrmmensais");
        if (t) testes::EscolheJaneiroDaPrefeitura(*t);
        return t;
    }
    // The pension menu's entry `texto` (in a sub-menu or not).
    static void Aciona(QMenu& menu, const QString& texto) {
        for (QAction* a : menu.actions()) {
            if (a->menu()) Aciona(*a->menu(), texto);
            else if (a->text() == texto) a->trigger();
        }
    }
    // A screen of another area in a modal window of its own, as the program opens one by its class.
    static void Modal(QWidget* dono, const std::string& classe) {
        QDialog d(dono);
        d.setWindowTitle(QString::fromUtf8(murave::telas::TituloTela(classe).c_str()));
        auto* v = new QVBoxLayout(&d);
        QWidget* tela = murave::telas::CriaTela(classe, &d);
        ASSERT_NE(tela, nullptr) << classe;
        if (d.windowTitle().isEmpty()) d.setWindowTitle(tela->windowTitle());
        v->addWidget(tela);
        d.exec();
    }

    test::TestInstallation inst{Opcoes()};
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::unique_ptr<app::TPrograma> programa;
    app::TFrmPrincipalMurave* w = nullptr;
};

const Dialogo kDialogos[] = {
    {"permissoes", "MURAVE - Permissões de Acesso", [](TamanhoTelas& f) { f.w->Botao("BtnPermissoes")->click(); }},
    {"editor_xml", "Editor de Xml", [](TamanhoTelas& f) { f.w->Botao("BtnAbrirArq")->click(); }},
    {"nivel_pro_gestao", "",
     [](TamanhoTelas& f) { TamanhoTelas::Aciona(*f.Mensal()->PopPrev(), QStringLiteral("Nível Pró-Gestão")); }},
    {"cadastro_fundos", "",
     [](TamanhoTelas& f) { TamanhoTelas::Aciona(*f.Mensal()->PopPrev(), QStringLiteral("Cadastro dos Fundos")); }},
    {"movimento_fundos", "", [](TamanhoTelas& f) {
         TamanhoTelas::Aciona(*f.Mensal()->PopPrev(), QStringLiteral("Movimento dos Fundos"));
     }},
    {"drpa", "", [](TamanhoTelas& f) {
         TamanhoTelas::Aciona(*f.Mensal()->PopPrev(), QStringLiteral("Receitas Previdênciarias (DRPA)"));
     }},
    {"drei", "", [](TamanhoTelas& f) {
         TamanhoTelas::Aciona(*f.Mensal()->PopPrev(), QStringLiteral("Rentabilidade de Investimentos (DREI)"));
     }},
    {"cadastro_parcelamentos", "", [](TamanhoTelas& f) { TamanhoTelas::Aciona(*f.Mensal()->PopPrev(), QStringLiteral("Cadastro")); }},
    {"movimento_parcelamentos", "", [](TamanhoTelas& f) { TamanhoTelas::Aciona(*f.Mensal()->PopPrev(), QStringLiteral("Movimento")); }},
    {"conciliacao", "", [](TamanhoTelas& f) { f.Mensal()->BtnConcilicaoClick(); }},
    {"reenvio_mensal", "", [](TamanhoTelas& f) { f.Mensal()->BtnReenvioClick(); }},
    {"reenvio_entidade", "", [](TamanhoTelas& f) {
         auto* m = f.Filho<monthly::Tfrmmensais>("Tfrmmensais");
         m->COMBOTIPO()->setCurrentIndex(1);
         m->COMBOTIPOChange();
         m->BtnReenvioClick();
     }},
    {"relaciona_reenvio", "Relaciona Registros para Reenvio",
     [](TamanhoTelas& f) { TamanhoTelas::Modal(f.w, "TFrmRelacionaReenvio"); }},
    {"relaciona_reenvio_picker", "FrmZmvCad", [](TamanhoTelas& f) {
         QDialog d(f.w);
         auto* t = dynamic_cast<importacao::TFrmRelacionaReenvio*>(murave::telas::CriaTela("TFrmRelacionaReenvio", &d));
         ASSERT_NE(t, nullptr);
         t->RzMes->setCurrentIndex(2);
         t->COMBOTIPO->setCurrentIndex(0);
         t->RzBitBtn3Click();
     }},
    {"visualiza_planejamento", "", [](TamanhoTelas& f) {
         f.Filho<planning::Tfrminicial>("Tfrminicial")->BtnVisualizarClick();
     }},
    {"reenvio_planejamento", "", [](TamanhoTelas& f) { f.Filho<planning::Tfrminicial>("Tfrminicial")->BtnEnvioClick(); }},
    {"fase4_selecao", "", [](TamanhoTelas& f) { TamanhoTelas::Modal(f.w, "TFrmMuraveFase4Selecao"); }},
    {"selecao_licitacoes", "", [](TamanhoTelas& f) {
         auto* l = f.Filho<bids::TFrmLicitacao>("TFrmLicitacao");
         if (!l) return;
         l->editempresa()->setText(QStringLiteral("1"));
         l->editempresaExit();
         l->BtnSelecaoClick();
     }},
    {"fase4_lotes", "", [](TamanhoTelas& f) { TamanhoTelas::Modal(f.w, "TFrmMuraveFase4"); }},
    {"fase5_lotes", "", [](TamanhoTelas& f) { murave::telas::AberturasFase5().lotesGerados(f.w); }},
    {"fase5_analise", "", [](TamanhoTelas& f) { murave::telas::AberturasFase5().analiseGeral(f.w); }},
    {"fase5_selecao", "", [](TamanhoTelas&) {
         murave::servicos::TDmMuraveFase5Selecao selecao;
         selecao.CnpjEntidade = [](const std::string&) -> std::optional<std::string> { return std::string("11.222.333/0001-81"); };
         murave::servicos::AbreSelecaoFase5(selecao, "1", "1");
     }},
};

// The working windows the main window opens, with the annual screen reached by its class.
const char* const kFilhos[] = {"Tfrmpath",      "Tfrminicial",           "Tfrmmensais",            "TFrmLicitacao",
                               "TFrmAnual",     "TFrmMuraveFase4Geracao", "TFrmMuraveFase5Geracao"};

}  // namespace

TEST_F(TamanhoTelas, TheMainWindowAndItsWorkingWindowsFitTheScreen) {
    ASSERT_NE(w->screen(), nullptr);
    const QRect area = w->screen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1280, 800));
    EXPECT_TRUE(area.contains(w->frameGeometry()));
    EXPECT_LE(w->minimumSizeHint().width(), area.width());
    EXPECT_LE(w->minimumSizeHint().height(), area.height());
    for (const char* classe : kFilhos) {
        SCOPED_TRACE(classe);
        dialogos.Limpa();
        w->AbreFilho(classe);
        QApplication::processEvents();
        QMdiSubWindow* s = w->Area()->activeSubWindow();
        ASSERT_NE(s, nullptr);
        QWidget* tela = s->widget();
        ASSERT_NE(tela, nullptr);
        const QSize vista = w->Area()->viewport()->size();
        const QSize minimo = tela->minimumSize().expandedTo(tela->minimumSizeHint());
        EXPECT_LE(minimo.width(), vista.width()) << vista.width() << "×" << vista.height();
        EXPECT_LE(minimo.height(), vista.height()) << vista.width() << "×" << vista.height();
        EXPECT_TRUE(QRect(QPoint(0, 0), vista).contains(s->geometry()));
        EXPECT_EQ(BotoesCortados(*tela, QRect(tela->mapFrom(w->Area()->viewport(), QPoint(0, 0)), vista)), "");
        Retrata(*w, classe);
        w->btnsairClick();
        QApplication::processEvents();
        ASSERT_TRUE(w->Area()->subWindowList().isEmpty());
    }
}

TEST_F(TamanhoTelas, EveryDialogFitsTheScreen) {
    for (const Dialogo& d : kDialogos) {
        SCOPED_TRACE(d.nome);
        dialogos.Limpa();
        bool visto = false;
        QString titulo;
        // the dialog is looked at once it is shown, then closed
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!janela || visto) return;
            visto = true;
            titulo = janela->windowTitle();
            VerificaDialogo(*janela, d.nome);
            janela->done(QDialog::Rejected);
        });
        vigia.start();
        d.abre(*this);
        vigia.stop();
        EXPECT_TRUE(visto) << (dialogos.Quantidade() ? dialogos.Ultimo().texto : std::string());
        if (d.titulo[0]) {
            EXPECT_EQ(titulo.toStdString(), d.titulo);
        }
        while (!w->Area()->subWindowList().isEmpty()) {
            w->btnsairClick();
            QApplication::processEvents();
        }
    }
}

// The Fase IV selection in its grown states: everything marked in the five tabs, while "Verificar
// Conformidade" runs (its progress bar beside the buttons) and after it, and the findings window it opens;
// each lies wholly on the screen with its buttons.
TEST_F(TamanhoTelas, TheFase4SelectionFitsDuringAndAfterTheConformityCheck) {
    auto* tela = Filho<murave::telas::TFrmMuraveFase4Geracao>("TFrmMuraveFase4Geracao");
    ASSERT_NE(tela, nullptr);
    tela->EditEntidade()->setText(QStringLiteral("1"));
    tela->EntidadeQVORExit();
    enum class Passo { Marcar, Verificando, Depois, Fim } passo = Passo::Marcar;
    bool achadosVistos = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* c = qobject_cast<murave::telas::TFrmMuraveFase4Conformidade*>(m)) {
            if (!achadosVistos) VerificaDialogo(*c, "fase4_conformidade_achados");
            achadosVistos = true;
            c->reject();
            return;
        }
        auto* s = qobject_cast<murave::telas::TFrmMuraveFase4Selecao*>(m);
        if (!s) return;
        auto* verificar = s->findChild<QPushButton*>(QStringLiteral("btnVerificarConformidade"));
        auto* barra = s->findChild<QProgressBar*>(QStringLiteral("pbConformidade"));
        if (!verificar || !barra) return;
        switch (passo) {
            case Passo::Marcar:
                for (int aba = 0; aba < 5; ++aba) {
                    s->Paginas()->setCurrentIndex(aba);
                    s->MarcarTodos(true);
                }
                s->Paginas()->setCurrentIndex(0);
                passo = Passo::Verificando;
                verificar->click();
                break;
            case Passo::Verificando:
                if (barra->isVisible()) VerificaDialogo(*s, "fase4_selecao_verificando");
                passo = Passo::Depois;
                break;
            case Passo::Depois:
                if (!verificar->isEnabled()) return;  // the check still runs
                VerificaDialogo(*s, "fase4_selecao_apos_conformidade");
                passo = Passo::Fim;
                s->reject();
                break;
            case Passo::Fim: break;
        }
    });
    vigia.start();
    dialogos.Limpa();
    tela->Select();
    vigia.stop();
    EXPECT_EQ(passo, Passo::Fim) << (dialogos.Quantidade() ? dialogos.Ultimo().texto : std::string());
}

// The XML viewer's finding box as the on-screen presenter shows it, for a file written on one long line:
// on the screen, readable (its text has room) and with its button.
TEST_F(TamanhoTelas, TheXmlViewerFindingBoxIsReadable) {
    ui::ApresentadorQt qt;
    bool visto = false;
    qt.aoExibir = [&](QDialog& d) {
        visto = true;
        VerificaDialogo(d, "editor_xml_achado");
        EXPECT_GE(d.width(), 240);
        EXPECT_GE(d.height(), 100);
        QLabel* texto = nullptr;
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Arquivo inválido!"))) texto = l;
        ASSERT_NE(texto, nullptr);
        EXPECT_TRUE(texto->isVisible());
        EXPECT_GE(texto->width(), 200);
        EXPECT_GE(texto->height(), 40);
        EXPECT_TRUE(d.rect().contains(QRect(texto->mapTo(&d, QPoint(0, 0)), texto->size())));
        d.done(QDialog::Accepted);
    };
    ui::ApresentadorTemporario presenter(qt);
    std::string linha = "<?xml version=\"1.0\"?><BalanceteContabilGeral><Descritor>";
    for (int i = 0; linha.size() < 40000; ++i) linha += "<MovimentoMensal><ContaContabil>" + std::to_string(111110100 + i) + "</ContaContabil></MovimentoMensal>";
    shell::MensagemOK(importacao::MensagemArquivoInvalido(1, 20000, "Element 'ContaContabil': This element is not expected.",
                                                          linha),
                      ui::TipoDialogo::Aviso);
    EXPECT_TRUE(visto);
}

// The menu's "≡" pressed twice (captions hidden, then shown again) with the monthly screen open, with and
// without the pension options shown: the work area comes back to its size and the screen's last line (its
// bottom widgets, "Salvar XML em ..." among them) is still wholly shown.
TEST_F(TamanhoTelas, TheMonthlyScreenKeepsItsLastLineAfterTheMenuToggledTwice) {
    struct Caso {
        const char* nome;
        bool previdencia;   // the pension documents' item ticked: their six options shown
    };
    for (const Caso& k : {Caso{"sem_previdencia", false}, Caso{"com_previdencia", true}}) {
        SCOPED_TRACE(k.nome);
        auto* m = Mensal();
        ASSERT_NE(m, nullptr);
        if (k.previdencia) m->RzCheckList1()->item(5)->setCheckState(Qt::Checked);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        if (k.previdencia) {
            ASSERT_NE(m->findChild<QWidget*>(QStringLiteral("CkMovParc")), nullptr);
            ASSERT_TRUE(m->findChild<QWidget*>(QStringLiteral("CkMovParc"))->isVisibleTo(m));
        }
        const QSize antes = w->Area()->viewport()->size();
        auto* menu = w->findChild<QToolButton*>(QStringLiteral("RzMenuAmburguer"));
        ASSERT_NE(menu, nullptr);
        for (int vez = 0; vez < 2; ++vez) {
            menu->click();
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            // under a window manager the new sizes come a moment later
            if (QGuiApplication::platformName() == QStringLiteral("xcb"))
                for (int i = 0; i < 10; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    QApplication::processEvents();
                }
        }
        QMdiSubWindow* s = w->Area()->activeSubWindow();
        ASSERT_NE(s, nullptr);
        QWidget* tela = s->widget();
        const QSize vista = w->Area()->viewport()->size();
        EXPECT_EQ(vista, antes);
        const QRect visivel(tela->mapFrom(w->Area()->viewport(), QPoint(0, 0)), vista);
        std::string cortados;
        bool diretorio = false;
        for (QWidget* c : tela->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(tela) || c->window() != tela->window() || c->width() == 0 || c->height() == 0) continue;
            if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c) &&
                !qobject_cast<QComboBox*>(c))
                continue;
            bool rolavel = false;
            for (QWidget* p = c->parentWidget(); p && p != tela; p = p->parentWidget())
                rolavel = rolavel || qobject_cast<QAbstractScrollArea*>(p) != nullptr;
            if (auto* l = qobject_cast<QLabel*>(c); l && l->text().startsWith(QStringLiteral(" Salvar XML em")))
                diretorio = true;
            if (rolavel) continue;
            const QRect r(c->mapTo(tela, QPoint(0, 0)), c->size());
            if (!visivel.contains(r))
                cortados += " " + std::string(c->metaObject()->className()) + " " + c->objectName().toStdString() + " (" +
                            std::to_string(r.bottom()) + " > " + std::to_string(visivel.bottom()) + ")";
        }
        EXPECT_TRUE(diretorio);
        EXPECT_EQ(cortados, "");
        Retrata(*w, std::string("mensal_apos_menu_duas_vezes_") + k.nome);
    }
}
