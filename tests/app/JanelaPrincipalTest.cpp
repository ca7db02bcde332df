// The main window on the demo installation (offscreen), clicked button by button as the demo user:
// for every group-bar button, what opens (a working window, a modal screen, a box or a menu) and its
// title; the buttons whose screens are built open them, not the placeholder. A screen built later
// gets its row in kBotoes changed (construida = true).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <optional>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "support/CaminhosTeste.h"
#include "AplicacaoTeste.h"
#include "TelaMensalTeste.h"
#include "DataModules/UCaminhos.h"
#include "Inicio.h"
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "MURAVE/telas/TelasMurave.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4.h"
#include "MURAVE/telas/selecao/UFrmMuraveFase4Selecao.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/TDBGrid.h"
#include "bids/telas/ULicitacao.h"
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "TelasPrograma.h"
#include "UPrincipalMurave.h"
#include "bids/telas/ULicitacao.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/telas/Umensais.h"
#include "planning/telas/Uinicial.h"
#include "planning/telas/UVisualizaPlanejamento.h"
#include "telas/config/MuraveIni.h"
#include "DemoTeste.h"
#include "demo/DadosDemo.h"
#include "demo/EsquemasDemo.h"
#include "import/FamiliasEsquema.h"
#include "import/UReenvioEntidade.h"
#include "platform/db/Query.h"
#include "platform/xml/Esquema.h"
#include "platform/os/Caminho.h"
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "telas/config/UPath.h"
#include "support/TestInstallation.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

using testes::App;

enum class Abre { Filho, Modal, Caixa, Menu };

struct Linha {
    const char* botao;    // the group-bar button
    Abre abre;            // what a click opens
    const char* tela;     // the screen's class (working window, modal screen) or the menu's name
    const char* titulo;   // the title of the window that opens, or of the box
    const char* texto;    // the box's text, or the menu's visible item (a working window: the start of the notice it shows as it opens)
    bool construida;      // the real screen opens (false: its placeholder)
};

// Every group-bar button the demo user (an administrator with no refusals) may press, in bar order.
const Linha kBotoes[] = {
    {"BTNCONFIG", Abre::Filho, "Tfrmpath", "Configurações Iniciais", "", true},
    {"BtnPermissoes", Abre::Modal, "FrmMuravePermissoes", "MURAVE - Permissões de Acesso", "", true},
    {"BtnPlanejamento", Abre::Filho, "Tfrminicial", "Peças do Planejamento", "", true},
    {"btnMovimentos", Abre::Filho, "Tfrmmensais", "Movimentos Contábeis", "", true},
    {"BtnLicit", Abre::Filho, "TFrmLicitacao", "Gerar Arquivos XML - Licitação", "", true},
    {"BtnContasAnuais", Abre::Caixa, "", "Atenção",
     "Esta versão ainda não está revisada para os layouts Anuais de 2026! Verifique se já existem novas atualizações!", false},
    {"BtnAbrirArq", Abre::Modal, "TFormXmlEdit", "Editor de Xml", "", true},
    {"btnFaseIV", Abre::Filho, "TFrmMuraveFase4Geracao", "MURAVE Nova Fase IV - Geração", "", true},
    {"BtnFaseV", Abre::Filho, "TFrmMuraveFase5Geracao", "MURAVE Fase V - Geração",
     "Não foi possivel se conectar ao servidor do Terceiro Setor.", true},  // the demo has no QEL
    {"BtnColetor", Abre::Caixa, "", "ATENÇÃO", "Coletor não definido nas configurações iniciais!", false},
    {"BtnSiteMurave", Abre::Menu, "pop_site", "", "Ambiente de Produção", false},
    {"BtnInstrucoes", Abre::Caixa, "", "ATENÇÃO", "Endereço DOCUMENTACAO não definido nas configurações iniciais!", false},
};

std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class JanelaPrincipal : public ::testing::Test {
protected:
    static test::InstallationOptions Opcoes() { return testes::OpcoesDemoTeste(); }
    void SetUp() override {
        App();
        // the user's own settings (grid layouts) go to a configuration folder of this test
        if (const char* antes = std::getenv("XDG_CONFIG_HOME")) configAnterior_ = antes;
        setenv("XDG_CONFIG_HOME", (inst.Root() / "config_usuario").c_str(), 1);
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        test::DefineCaminhosTeste(inst);
        programa = std::make_unique<app::TPrograma>(app::TOpcoesInicio{{"MURAVE", demo::kUsuarioDemo}, nullptr});
        ASSERT_TRUE(programa->Inicia()) << dialogos.Ultimo().texto;
        w = programa->Principal();
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        programa.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        if (configAnterior_)
            setenv("XDG_CONFIG_HOME", configAnterior_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    std::optional<std::string> configAnterior_;
    QString TituloFilho() const {
        QMdiSubWindow* s = w->Area()->activeSubWindow();
        return s ? s->windowTitle() : QString();
    }
    // The bid screen opened from its button, with the demo's settings and the city hall as entity.
    bids::TFrmLicitacao* TelaLicitacaoDaPrefeitura() {
        w->Botao("BtnLicit")->click();
        QApplication::processEvents();
        auto* tela = dynamic_cast<bids::TFrmLicitacao*>(w->FilhoAtivo());
        if (!tela) return nullptr;
        fs::create_directories(inst.Root() / "xml");
        std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(inst.Root() / "xml");
        tela->editempresa()->setText("1");
        tela->editempresaExit();
        return tela;
    }
    // Ticks the rows given and runs the screen's generation.
    void GeraLinhas(bids::TFrmLicitacao* tela, std::initializer_list<int> linhas) {
        for (int linha : linhas) tela->Marca(linha, true);
        dialogos.Limpa();
        tela->btngerarClick();
    }

    test::TestInstallation inst{Opcoes()};
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::unique_ptr<app::TPrograma> programa;
    app::TFrmPrincipalMurave* w = nullptr;
};

TEST_F(JanelaPrincipal, EveryButtonOpensItsScreen) {
    for (const Linha& l : kBotoes) {
        SCOPED_TRACE(l.botao);
        QToolButton* b = w->Botao(QString::fromLatin1(l.botao));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled());
        dialogos.Limpa();
        QString modalNome, modalTitulo;
        bool modalProvisoria = false;
        if (l.abre == Abre::Modal)
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d) return;
                modalNome = d->objectName();
                modalTitulo = d->windowTitle();
                for (QWidget* c : d->findChildren<QWidget*>())
                    modalProvisoria = modalProvisoria || dynamic_cast<murave::telas::TTelaProvisoria*>(c) != nullptr;
                d->done(QDialog::Rejected);
            });
        b->click();
        QApplication::processEvents();
        switch (l.abre) {
            case Abre::Filho: {
                ASSERT_EQ(w->Area()->subWindowList().size(), 1);
                QWidget* tela = w->FilhoAtivo();
                ASSERT_NE(tela, nullptr);
                EXPECT_EQ(tela->objectName().toStdString(), l.tela);
                EXPECT_EQ(TituloFilho().toStdString(), l.titulo);
                EXPECT_EQ(tela->windowTitle().toStdString(), l.titulo);
                EXPECT_EQ(dynamic_cast<murave::telas::TTelaProvisoria*>(tela) == nullptr, l.construida);
                EXPECT_EQ(w->BtnSair()->text().toStdString(), "Fecha&r");
                EXPECT_EQ(dialogos.Quantidade(), l.texto[0] ? 1u : 0u) << dialogos.Ultimo().texto;
                if (l.texto[0] && dialogos.Quantidade() == 1u) {
                    EXPECT_EQ(dialogos.Ultimo().texto.rfind(l.texto, 0), 0u) << dialogos.Ultimo().texto;
                }
                break;
            }
            case Abre::Modal:
                EXPECT_EQ(modalNome.toStdString(), l.tela);
                EXPECT_EQ(modalTitulo.toStdString(), l.titulo);
                EXPECT_EQ(!modalProvisoria, l.construida);
                EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
                break;
            case Abre::Caixa:
                ASSERT_EQ(dialogos.Quantidade(), 1u);
                EXPECT_EQ(dialogos.Ultimo().titulo, l.titulo);
                EXPECT_EQ(dialogos.Ultimo().texto, l.texto);
                break;
            case Abre::Menu: {
                auto* m = w->findChild<QMenu*>(QString::fromLatin1(l.tela));
                ASSERT_NE(m, nullptr);
                EXPECT_TRUE(m->isVisible());
                QStringList visiveis;
                for (QAction* a : m->actions())
                    if (a->isVisible()) visiveis << a->text();
                EXPECT_EQ(visiveis, QStringList{QString::fromUtf8(l.texto)});
                m->close();
                break;
            }
        }
    }
    // every built screen has its row, and every row's screen is one the main window knows
    for (const auto& classe : app::TelasConstruidas()) {
        bool achou = false;
        for (const Linha& l : kBotoes) achou = achou || (classe == l.tela && l.construida);
        EXPECT_TRUE(achou) << classe;
    }
}

// The portal's menu opens just below its button and leaves the bar's next button ("Instruções 2026") in view.
// With QVOR_TELAS_PNG naming a folder the screen is saved there.
TEST_F(JanelaPrincipal, PortalMenuLeavesTheInstructionsButtonInView) {
    QToolButton* portal = w->Botao(QStringLiteral("BtnSiteMurave"));
    QToolButton* instrucoes = w->Botao(QStringLiteral("BtnInstrucoes"));
    ASSERT_NE(portal, nullptr);
    ASSERT_NE(instrucoes, nullptr);
    portal->click();
    QApplication::processEvents();
    auto* m = w->findChild<QMenu*>(QStringLiteral("pop_site"));
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isVisible());
    const QRect menu = m->geometry();
    const QRect coberto(instrucoes->mapToGlobal(QPoint(0, 0)), instrucoes->size());
    EXPECT_FALSE(menu.intersects(coberto)) << menu.x() << "," << menu.y() << " " << coberto.x() << "," << coberto.y();
    EXPECT_EQ(menu.top(), portal->mapToGlobal(QPoint(0, portal->height())).y());
    if (const char* pasta = std::getenv("QVOR_TELAS_PNG")) {
        const QString arquivo = QString::fromUtf8(pasta) + "/principal_menu_portal.png";
        if (QGuiApplication::platformName() == QStringLiteral("xcb") && w->screen())
            w->screen()->grabWindow(0).save(arquivo);
        else
            w->grab().save(arquivo);
    }
    m->close();
}

// Every screen a working screen opens by its class (through the program's modal opener) is a real screen of
// this program, never a placeholder; a class the program has no screen of is said in a box, not an empty window.
TEST_F(JanelaPrincipal, EveryScreenAWorkingScreenNamesOpensForReal) {
    struct Aberta {
        const char* quem;     // the working screen that names it
        const char* classe;
    };
    const Aberta abertas[] = {
        {"Tfrmmensais (pacote conjunto)", "TFrmReenvioEntidade"},
        {"TFrmReenvioEntidade", "TFrmRelacionaReenvio"},
        {"Tfrmmensais", "TFrmCarregaXML"},
        {"TFrmMuraveFase4Geracao", "TFrmMuraveFase4"},
        {"TFrmMuraveFase4", "TFrmMuraveFase4Geracao"},
        {"TFrmMuraveFase4Geracao", "TFrmMuraveFase4Selecao"},
        {"TFrmMuraveFase5Geracao", "TfrmMuraveFase5AnaliseGeral"},
        {"TFrmMuraveFase5Geracao", "TFrmMuraveFase5"},
    };
    for (const Aberta& a : abertas) {
        SCOPED_TRACE(std::string(a.quem) + " -> " + a.classe);
        dialogos.Limpa();
        std::set<std::string> vistas;
        bool provisoria = false;
        QTimer fecha;
        fecha.setInterval(20);
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            vistas.insert(d->objectName().toStdString());
            for (QWidget* c : d->findChildren<QWidget*>())
                provisoria = provisoria || dynamic_cast<murave::telas::TTelaProvisoria*>(c) != nullptr;
            d->done(QDialog::Rejected);
        });
        fecha.start();
        app::AbreTelaModal(w, a.classe);
        fecha.stop();
        EXPECT_TRUE(vistas.count(a.classe)) << "nenhuma janela " << a.classe;
        EXPECT_FALSE(provisoria);
        for (const auto& p : dialogos.Pedidos())
            EXPECT_EQ(p.texto.find("ainda não está disponível"), std::string::npos) << p.texto;
    }
    // a class without a screen: a box that names it, no window
    dialogos.Limpa();
    bool janela = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            janela = true;
            d->done(QDialog::Rejected);
        }
    });
    app::AbreTelaModal(w, "TFrmQueNaoExiste");
    QApplication::processEvents();
    EXPECT_FALSE(janela);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "A tela TFrmQueNaoExiste (TFrmQueNaoExiste) ainda não está disponível nesta versão.");
}

TEST_F(JanelaPrincipal, PermissionsOverTheConfigurationScreen) {
    w->Botao("BTNCONFIG")->click();
    ASSERT_EQ(TituloFilho().toStdString(), "Configurações Iniciais");
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        // the window in front is the permission editor, over the working window, which stays
        titulo = d->windowTitle();
        EXPECT_TRUE(d->isWindow());
        EXPECT_EQ(w->Area()->subWindowList().size(), 1);
        d->done(QDialog::Rejected);
    });
    w->Botao("BtnPermissoes")->click();
    EXPECT_EQ(titulo.toStdString(), "MURAVE - Permissões de Acesso");
    EXPECT_EQ(TituloFilho().toStdString(), "Configurações Iniciais");
}

// A SIAFI code that the screen's list lacks (the demo's municipality) is shown as an entry of its own and
// written back unchanged on closing, with SIAFI_ITEM -1; a code of the list is still found by its text.
TEST_F(JanelaPrincipal, ConfigurationScreenKeepsAStoredSiafiCodeTheListLacks) {
    const fs::path ini = inst.Root() / "MURAVE.INI";
    const std::string linha = "SIAFI_CODIGO=VALE DO SABIA                9999";
    std::ofstream(ini, std::ios::binary) << "[11.222.333/0001-81]\r\nDIR2026=/xml/2026/\r\n" << linha
                                         << "\r\nSIAFI_ITEM=-1\r\n";
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        w->Botao("BTNCONFIG")->click();
        auto* tela = dynamic_cast<shell::Tfrmpath*>(w->FilhoAtivo());
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->CbSiafi()->currentText().toStdString(), linha.substr(13));
        w->btnsairClick();
        ASSERT_TRUE(w->Area()->subWindowList().isEmpty());
        const std::string texto = Le(ini);
        EXPECT_NE(texto.find(linha + "\r\n"), std::string::npos) << texto;
        EXPECT_NE(texto.find("SIAFI_ITEM=-1"), std::string::npos) << texto;
    }
    // a code of the list, stored with a wrong position, selects its own entry
    std::ofstream(ini, std::ios::binary) << "[11.222.333/0001-81]\r\nSIAFI_CODIGO=ARCO-IRIS                    0790\r\n"
                                            "SIAFI_ITEM=0\r\n";
    w->Botao("BTNCONFIG")->click();
    auto* tela = dynamic_cast<shell::Tfrmpath*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->CbSiafi()->currentText().toStdString().substr(29), "0790");
    EXPECT_EQ(tela->CbSiafi()->count(), static_cast<int>(shell::MunicipiosSIAFI().size()) + 1);
}

// While January's package runs: no button closes or replaces the monthly screen, "Permissões" opens its
// editor over it with no question, and once the run is over every button is enabled again.
TEST_F(JanelaPrincipal, ARunKeepsItsScreenAndTheButtonsComeBack) {
    fs::create_directories(inst.Root() / "xml");
    std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(inst.Root() / "xml");
    w->Botao("btnMovimentos")->click();
    QApplication::processEvents();
    auto* tela = dynamic_cast<monthly::Tfrmmensais*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    testes::EscolheJaneiroDaPrefeitura(*tela);
    dialogos.Limpa();
    tela->BtngerarClick();
    ASSERT_TRUE(tela->Executando());
    const auto espera = [](const std::function<bool()>& ate, int segundos) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
        while (!ate() && std::chrono::steady_clock::now() < fim) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    espera([&] { return !w->BtnSair()->isEnabled() || !tela->Executando(); }, 120);
    EXPECT_FALSE(w->BtnSair()->isEnabled());
    EXPECT_TRUE(w->Botao("BtnPermissoes")->isEnabled());
    QString editor;
    int filhos = -1;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        editor = d->windowTitle();
        filhos = static_cast<int>(w->Area()->subWindowList().size());
        d->done(QDialog::Rejected);
    });
    w->Botao("BtnPermissoes")->click();
    EXPECT_EQ(editor.toStdString(), "MURAVE - Permissões de Acesso");
    EXPECT_EQ(filhos, 1);
    // what would close or replace the screen leaves it (the buttons are off; their routines refuse too)
    w->btnsairClick();
    w->AbreFilho("Tfrmpath");
    EXPECT_EQ(w->FilhoAtivo(), tela);
    EXPECT_TRUE(tela->Executando() || tela->UltimoResultado() != monthly::ResultadoGeracao::PreCondicao);
    for (const auto& d : dialogos.Pedidos()) EXPECT_NE(d.texto, "Cancelar?");
    espera([&] { return !tela->Executando(); }, 300);
    ASSERT_FALSE(tela->Executando());
    QApplication::processEvents();
    EXPECT_EQ(tela->UltimoResultado(), monthly::ResultadoGeracao::Sucesso) << tela->Memo1()->toPlainText().toStdString();
    for (const Linha& l : kBotoes) EXPECT_TRUE(w->Botao(QString::fromLatin1(l.botao))->isEnabled()) << l.botao;
    EXPECT_TRUE(w->BtnSair()->isEnabled());
    // closed after the run: the buttons stay on
    w->btnsairClick();
    QApplication::processEvents();
    EXPECT_TRUE(w->Area()->subWindowList().isEmpty());
    for (const Linha& l : kBotoes) EXPECT_TRUE(w->Botao(QString::fromLatin1(l.botao))->isEnabled()) << l.botao;
}

// The Fase 4 selection builds its filters with the application's fiscal year and, on the demo, lists the city
// hall's records of 2026 that the court's sending order lets go in the demo's environment (homologation):
// the bids whose notice is stored, the minutes whose bid is stored, the commitment whose adjustment is; and
// of the municipality's procurement year beside them, sent nowhere yet, the notices of its own processes and
// the adjustments of its two adhesions to another body's price registration, which wait for no bid of its own.
TEST_F(JanelaPrincipal, TheFase4SelectionTakesTheFiscalYear) {
    auto* geracao = murave::servicos::TDmMuraveFase4Geracao::Instancia();
    ASSERT_NE(geracao, nullptr);
    EXPECT_EQ(geracao->Selecao().AnoExercicio(), 2026);
    auto& s = geracao->Selecao();
    s.SetAmbiente(1);
    dialogos.Limpa();
    EXPECT_NO_THROW(s.BuscaTudo("1"));
    for (const auto& d : dialogos.Pedidos()) ADD_FAILURE() << d.texto;
    struct Lista {
        db::MemTable* tabela;
        const char* campo;
        std::vector<std::string> chaves;  // in the list's order
    };
    // the year's own processes 000100/26 to 000117/26, listed by the notice's date with the demo's own
    std::vector<std::string> editais = {"000031/26", "000022/26", "000015/26"};
    for (int n = 117; n >= 101; --n) editais.push_back("000" + std::to_string(n) + "/26");
    editais.insert(editais.end(), {"000009/26", "000100/26"});
    const Lista listas[] = {
        {&s.mmtblEditais, "PROCLIC", editais},
        {&s.mmtblLicitacoes, "PROCLIC", {"000022/26", "000015/26", "000009/26"}},
        {&s.mmtblAtas, "PROCLIC", {"000015/26"}},
        {&s.mmtblAjustes, "NUMAJUSTE", {"2026009102", "2026009101", "20265030", "20265029"}},
        {&s.mmtblEmpenhos, "CHAVE", {"9101/2026"}},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.tabela->Name());
        ASSERT_TRUE(l.tabela->IsOpen());
        std::vector<std::string> chaves;
        for (l.tabela->First(); !l.tabela->Eof(); l.tabela->Next())
            chaves.push_back(os::Aparar(l.tabela->FieldByName(l.campo).AsString()));
        EXPECT_EQ(chaves, l.chaves);
    }
    // in production nothing was sent yet: only the notices and the adhesions' adjustments, which wait for no
    // earlier document, are listed
    s.SetAmbiente(2);
    s.BuscaTudo("1");
    EXPECT_EQ(s.mmtblEditais.RecordCount(), static_cast<int>(editais.size()));
    EXPECT_EQ(s.mmtblAjustes.RecordCount(), 2);
    for (db::MemTable* t : {&s.mmtblLicitacoes, &s.mmtblAtas, &s.mmtblEmpenhos})
        EXPECT_EQ(t->RecordCount(), 0) << t->Name();
}

// As a user meets it: the Fase IV screen opens in homologation, the selection of the city hall lists in each
// kind the records still to send (its status filter hides the stored ones): the demo's own record at that step
// and, of the procurement year, the notices of its processes and its adhesions' adjustments; everything is
// marked and generated; each record ends with its document or the run's own findings and the run comes to its end.
TEST_F(JanelaPrincipal, TheFase4RunOnTheDemoCandidatesComesToItsEnd) {
    fs::create_directories(inst.Root() / "xml");
    std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(inst.Root() / "xml");
    w->Botao("btnFaseIV")->click();
    QApplication::processEvents();
    auto* tela = dynamic_cast<murave::telas::TFrmMuraveFase4Geracao*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->ComboAmbiente()->currentText().toStdString(), "1 - Homologação");
    tela->EditEntidade()->setText("1");
    tela->EntidadeQVORExit();
    EXPECT_EQ(tela->EditRazao()->text().toStdString(), "PREFEITURA MUNICIPAL DE VALE DO SABIÁ");
    int linhas[5] = {-1, -1, -1, -1, -1};
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<murave::telas::TFrmMuraveFase4Selecao*>(QApplication::activeModalWidget());
        if (!d) return;
        for (int aba = 0; aba < 5; ++aba) {
            d->Paginas()->setCurrentIndex(aba);
            linhas[aba] = d->Grade(aba)->model()->rowCount();
            d->MarcarTodos(true);
        }
        d->Paginas()->setCurrentIndex(0);
        if (const char* pasta = std::getenv("QVOR_TELAS_PNG"))
            d->grab().save(QString::fromUtf8(pasta) + "/selecao_fase4_demo.png");
        d->BotaoConfirmar()->click();
    });
    dialogos.Limpa();
    tela->Select();
    // the selection's grid layouts went to the user's configuration folder, none into the installation's
    for (const auto& e : fs::recursive_directory_iterator(inst.Root()))
        if (e.path().extension() == ".grd") {
            EXPECT_EQ(e.path().parent_path(), inst.Root() / "config_usuario" / "murave") << e.path();
        }
    EXPECT_TRUE(fs::exists(inst.Root() / "config_usuario" / "murave" / "TFrmMuraveFase4SelecaodbgrdEditais.grd"));
    const int esperadas[5] = {1 + 18, 1, 1, 1 + 2, 1};
    for (int aba = 0; aba < 5; ++aba) {
        EXPECT_EQ(linhas[aba], esperadas[aba]) << aba;
        EXPECT_EQ(tela->Tipos()->item(aba)->checkState(), Qt::Checked) << aba;
    }
    for (const auto& d : dialogos.Pedidos()) ADD_FAILURE() << d.texto;
    dialogos.Limpa();
    // the batch is sent at once: yes to the question, and the court's login as the user gives it
    dialogos.respostaPadrao = ui::ResultadoModal::Nao;
    dialogos.Responde(ui::ResultadoModal::Sim);
    int logins = 0;
    QTimer login;
    login.setInterval(20);
    QObject::connect(&login, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<murave::telas::TFrmMuraveFase4Login*>(QApplication::activeModalWidget())) {
            ++logins;
            d->Email()->setText(QStringLiteral("contador@municipio.example"));
            d->Senha()->setText(QStringLiteral("senha-de-teste"));
            d->Confirmar();
        }
    });
    login.start();
    auto* geracao = murave::servicos::TDmMuraveFase4Geracao::Instancia();
    ASSERT_NE(geracao, nullptr);
    tela->BotaoGerar()->click();
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (geracao->Trabalhando() && std::chrono::steady_clock::now() < fim) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(geracao->Trabalhando());
    QApplication::processEvents();
    EXPECT_EQ(tela->BotaoGerar()->text().toStdString(), "&Gerar");
    for (const char* chave : {"000031/26", "000100/26", "000117/26", "000022/26", "000015/26", "2026009102", "20265029",
                              "9101/2026"})
        EXPECT_FALSE(tela->Arvore()->findItems(QString::fromUtf8(chave), Qt::MatchExactly | Qt::MatchRecursive).isEmpty())
            << chave;
    if (std::getenv("QVOR_MOSTRA_ARVORE")) {
        for (QTreeWidgetItemIterator i(tela->Arvore()); *i; ++i) {
            std::string recuo;
            for (QTreeWidgetItem* p = (*i)->parent(); p; p = p->parent()) recuo += "  ";
            std::cout << recuo << (*i)->text(0).toStdString() << "\n";
        }
        for (const auto& d : dialogos.Pedidos()) std::cout << "> " << d.texto << "\n";
    }
    // Every document passed its schema and rules, the commitment as a whole: the batch of the five kinds is
    // saved. The demo has no court address: the send stops before the first document with the error that names
    // the setting, and every document stays ready to send.
    login.stop();
    EXPECT_EQ(logins, 1);
    const std::vector<ui::PedidoDialogo> pedidos = dialogos.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].texto, "O lote de envio 9105 foi salvo com sucesso!" + shell::QuebraLinha() +
                                    "Deseja enviar o lote agora?");
    EXPECT_EQ(pedidos[1].tipo, ui::TipoDialogo::Erro);
    EXPECT_EQ(pedidos[1].texto,
              "Erro ao enviar o documento: O endereço do serviço MURAVE do ambiente de Homologação não está "
              "configurado: informe-o no QVOR.INI, seção [MURAVE], chave URL_Piloto.\r\n\r\nNenhum documento foi "
              "enviado: todos continuam prontos para envio (\"Gerado\").");
    {
        db::Query t(inst.Fiscal());
        t.SetSQL("SELECT COUNT(*) AS N FROM ZMV_FASE4_LOTE_DOC D JOIN ZMV_FASE4_LOTE_ENVIO E ON "
                 "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE E.CODIGO = 9105 AND "
                 "(D.STATUS <> 'Gerado' OR D.DTENVIO IS NOT NULL OR D.MENSAGEM IS NOT NULL)");
        t.Open();
        EXPECT_EQ(t.FieldByName("N").AsInteger(), 0);
    }
    db::Query q(inst.Fiscal());
    q.SetSQL("SELECT LIST(D.TIPO || ' ' || D.PROCLIC, ', ') AS DOCS FROM ZMV_FASE4_LOTE_DOC D JOIN ZMV_FASE4_LOTE_ENVIO E "
             "ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE E.CODIGO = 9105 AND E.AMBIENTE = 1 AND "
             "E.EMPRESA = 1 AND E.CPF = '00000000000' AND D.STATUS = 'Gerado'");
    q.Open();
    std::string editais = "Edital 000031/26";
    for (int n = 117; n >= 100; --n) editais += ", Edital 000" + std::to_string(n) + "/26";
    EXPECT_EQ(q.FieldByName("DOCS").AsString(), editais + ", Licitacao 000022/26, Ata 000015/26, Ajuste 2026009102, "
                                                          "Ajuste 20265030, Ajuste 20265029, Empenho 9101/2026");
}

// A Fase 4 run's question (its batch saved, "send it now?") holds "Permissões" off with the other buttons, as
// long as the question is up; once the run is over "Permissões" is on again.
TEST_F(JanelaPrincipal, TheFase4RunsQuestionHoldsPermissionsOff) {
    fs::create_directories(inst.Root() / "xml");
    std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(inst.Root() / "xml");
    w->Botao("btnFaseIV")->click();
    QApplication::processEvents();
    auto* tela = dynamic_cast<murave::telas::TFrmMuraveFase4Geracao*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    tela->EditEntidade()->setText("1");
    tela->EntidadeQVORExit();
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<murave::telas::TFrmMuraveFase4Selecao*>(QApplication::activeModalWidget());
        if (!d) return;
        for (int aba = 0; aba < 5; ++aba) {
            d->Paginas()->setCurrentIndex(aba);
            d->MarcarTodos(true);
        }
        d->BotaoConfirmar()->click();
    });
    tela->Select();
    EXPECT_TRUE(w->Botao("BtnPermissoes")->isEnabled());
    ui::ApresentadorQt qt;
    std::vector<std::pair<bool, bool>> durante;  // "Permissões" and "Sair" on, at each box of the run
    qt.aoExibir = [&](QDialog& d) {
        durante.emplace_back(w->Botao("BtnPermissoes")->isEnabled(), w->BtnSair()->isEnabled());
        d.done(QDialog::Rejected);  // not sent now
    };
    auto* geracao = murave::servicos::TDmMuraveFase4Geracao::Instancia();
    ASSERT_NE(geracao, nullptr);
    {
        ui::ApresentadorTemporario naTela(qt);
        tela->BotaoGerar()->click();
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        while (geracao->Trabalhando() && std::chrono::steady_clock::now() < fim) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(geracao->Trabalhando());
        QApplication::processEvents();
    }
    ASSERT_EQ(durante.size(), 1u);  // the question
    EXPECT_FALSE(durante[0].first);
    EXPECT_FALSE(durante[0].second);
    EXPECT_TRUE(w->Botao("BtnPermissoes")->isEnabled());
    EXPECT_TRUE(w->BtnSair()->isEnabled());
}

// The bid screen opens with the price-registration-by-adhesion row ready and the rows still to be built off.
TEST_F(JanelaPrincipal, TheBidScreenOffersTheAdhesionDocument) {
    auto* tela = TelaLicitacaoDaPrefeitura();
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->Habilitada(1));
    EXPECT_FALSE(tela->Habilitada(0));
    EXPECT_TRUE(tela->Habilitada(5));  // the adjustment document's two instruments
    EXPECT_TRUE(tela->Habilitada(6));
    // the demo's adhesion bid of the city hall gives its file
    GeraLinhas(tela, {1});
    EXPECT_TRUE(fs::is_regular_file(inst.Root() / "xml" / "MURAVE4_0_REGISTRO_PRECO_LT1.XML"))
        << tela->Memo1()->toPlainText().toStdString() << dialogos.Ultimo().texto;
    EXPECT_TRUE(tela->Memo1()->toPlainText().isEmpty()) << tela->Memo1()->toPlainText().toStdString();
    // the file log names the file as it was saved, with its batch suffix
    QApplication::processEvents();
    ASSERT_GE(tela->lstArqs()->topLevelItemCount(), 1);
    for (int i = 0; i < tela->lstArqs()->topLevelItemCount(); ++i)
        EXPECT_EQ(tela->lstArqs()->topLevelItem(i)->text(0).toStdString(), "MURAVE4_0_REGISTRO_PRECO_LT1.XML") << i;
    if (const char* pasta = std::getenv("QVOR_TELAS_PNG")) w->grab().save(QString::fromUtf8(pasta) + "/licitacao_log_arquivos.png");
}

// The demo holds, for the city hall, records selected for sending of every row of the bid screen: all
// thirteen documents generate in one run with no finding, one file per row, each valid against its
// family's schema in the demo's schema folder (the tests' schemas under the demo's namespace base).
TEST_F(JanelaPrincipal, TheBidScreenGeneratesAllThirteenDocumentsOnTheDemo) {
    // the demo's settings before the screen opens (it reads the namespace base when it opens)
    fs::create_directories(inst.Root() / "xml");
    std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(inst.Root() / "xml");
    auto* tela = TelaLicitacaoDaPrefeitura();
    ASSERT_NE(tela, nullptr);
    const std::vector<int> linhas = {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13};
    for (int linha : linhas) EXPECT_TRUE(tela->Habilitada(linha)) << linha;
    for (int linha : linhas) tela->Marca(linha, true);
    dialogos.Limpa();
    tela->btngerarClick();
    EXPECT_TRUE(tela->Memo1()->toPlainText().isEmpty()) << tela->Memo1()->toPlainText().toStdString();
    EXPECT_EQ(dialogos.Ultimo().texto, "Arquivo(s) Gerado(s) com Sucesso!");
    if (const char* destino = std::getenv("QVOR_TELA_PNG")) w->grab().save(QString::fromUtf8(destino) + QStringLiteral(".licitacao.png"));
    const fs::path esquemas = inst.Root() / "xsd";
    demo::InstalaEsquemas(QVOR_TESTS_DIR, esquemas, demo::kNamespaceDemo);
    // one file per row, named by its kind and its send batch (_LTn)
    std::set<std::string> nomes, tipos;
    static const std::regex lote("_LT[0-9]+\\.XML$");
    for (const auto& e : fs::directory_iterator(inst.Root() / "xml")) {
        nomes.insert(e.path().filename().string());
        tipos.insert(std::regex_replace(e.path().filename().string(), lote, ""));
    }
    EXPECT_EQ(nomes.size(), 11u);
    EXPECT_EQ(tipos, (std::set<std::string>{"MURAVE4_0_REGISTRO_PRECO", "MURAVE4_1_LICITACAO",
                                            "MURAVE4_3_DISPENSA_INEXIGIBILIDADE", "MURAVE4_0_AJUSTE_CONTRATO",
                                            "MURAVE4_0_AJUSTE_EMPENHO", "MURAVE4_EMPENHO", "MURAVE4_TERMOADITIVO",
                                            "MURAVE4_EXIGENCIAOBRA", "MURAVE4_EXECUCAO", "MURAVE4_DOCUMENTOFISCAL",
                                            "MURAVE4_PAGAMENTO"}));
    static const std::regex local("schemaLocation=\"[^\"]*?([A-Za-z0-9_]+\\.XSD)\"");
    for (const auto& nome : nomes) {
        SCOPED_TRACE(nome);
        const std::string texto = Le(inst.Root() / "xml" / nome);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texto, m, local));
        const auto xsd = importacao::CaminhoEsquemaFamilia(m[1].str(), esquemas.string(), "2026");
        ASSERT_TRUE(xsd.has_value()) << m[1].str();
        ASSERT_TRUE(fs::is_regular_file(*xsd)) << *xsd;
        const auto achados = xml::EsquemaXML::Carregar(esquemas, *xsd).ValidarArquivo(inst.Root() / "xml" / nome);
        for (const auto& a : achados) ADD_FAILURE() << a.linha << ": " << a.mensagem;
    }
}

// The demo's two bids of the city hall give the all-modalities document through the screen's row 2.
TEST_F(JanelaPrincipal, TheBidScreenGivesTheAllModalitiesDocument) {
    auto* tela = TelaLicitacaoDaPrefeitura();
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->Habilitada(2));
    GeraLinhas(tela, {2});
    EXPECT_TRUE(fs::is_regular_file(inst.Root() / "xml" / "MURAVE4_1_LICITACAO_LT1.XML"))
        << tela->Memo1()->toPlainText().toStdString() << dialogos.Ultimo().texto;
    EXPECT_TRUE(tela->Memo1()->toPlainText().isEmpty()) << tela->Memo1()->toPlainText().toStdString();
}

// The demo's dispensation of the city hall gives the direct-contracting document through the screen's row 3.
TEST_F(JanelaPrincipal, TheBidScreenGivesTheDirectContractingDocument) {
    auto* tela = TelaLicitacaoDaPrefeitura();
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->Habilitada(3));
    GeraLinhas(tela, {3});
    const fs::path arquivo = inst.Root() / "xml" / "MURAVE4_3_DISPENSA_INEXIGIBILIDADE_LT1.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << tela->Memo1()->toPlainText().toStdString() << dialogos.Ultimo().texto;
    EXPECT_TRUE(tela->Memo1()->toPlainText().isEmpty()) << tela->Memo1()->toPlainText().toStdString();
    EXPECT_NE(Le(arquivo).find("<ns3:FundamentoLei14133Art75>64</ns3:FundamentoLei14133Art75>"), std::string::npos);
    if (const char* destino = std::getenv("QVOR_TELA_PNG")) w->grab().save(QString::fromUtf8(destino) + QStringLiteral(".dispensa.png"));
}

// The planning viewer finds its transformation files in the demo's reference tables.
TEST_F(JanelaPrincipal, TheDemoInstallsTheReferenceTableFiles) {
    for (const char* nome : {"MURAVE_PPA_ATUALIZADO_2015_A.xtr", "MURAVE_LOA_INICIAL_2015_A.xtr",
                             "MURAVE_LOA_ATUALIZADA_2015_A.xtr"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(datamodules::CaminhoBaseDados("TD")) / nome)) << nome;
}

// The planning screen writes the initial LOA on the demo; its viewer opens that very file.
TEST_F(JanelaPrincipal, ThePlanningViewerOpensTheLoaJustWritten) {
    const fs::path xml = inst.Root() / "xml";
    fs::create_directories(xml);
    std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(xml);
    w->Botao("BtnPlanejamento")->click();
    auto* tela = dynamic_cast<planning::Tfrminicial*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    tela->COMBOTIPO()->setCurrentIndex(0);
    tela->RzMes()->setCurrentIndex(-1);
    tela->Marca(3, true);  // LOA
    dialogos.Limpa();
    tela->BtnGerar()->click();
    for (int k = 0; k < 120000 && tela->Executando(); ++k) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(tela->Executando());
    fs::path loa;
    for (const auto& e : fs::recursive_directory_iterator(xml))
        if (e.path().filename().string().rfind("MURAVE_LOA_INICIAL_", 0) == 0) loa = e.path();
    ASSERT_FALSE(loa.empty()) << tela->Memo1()->toPlainText().toStdString();
    dialogos.Limpa();
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<planning::TFrmVisualizaPlanejamento*>(QApplication::activeModalWidget());
        if (!v) return;
        const auto t = planning::TipoArquivoPlanejamento::LOAInicial;
        v->PageControl->setCurrentIndex(static_cast<int>(t));
        v->escolheArquivo = [loa] { return QString::fromStdString(loa.string()); };
        v->LocalizaClick(t);
        v->BtnAbrir(t)->click();
        aberto = v->Leitor(t).Aberto();
        v->done(QDialog::Rejected);
    });
    tela->BtnVisualizarClick();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

// The demo's client and entities carry CNPJs whose check digits hold (the court refuses any other).
TEST_F(JanelaPrincipal, TheDemoCnpjsPassTheirCheckDigits) {
    db::Query q(programa->DM()->Conexao);
    q.SetSQL("SELECT CNPJ FROM TABEMPRESA UNION ALL SELECT CGC FROM CADCLI");
    q.Open();
    int vistos = 0;
    for (; !q.Eof(); q.Next(), ++vistos) {
        const std::string cgc = q.FieldAt(0).AsString();
        EXPECT_TRUE(murave::fase4::CnpjValido(murave::fase4::ApenasDigitos(cgc))) << cgc;
    }
    EXPECT_GE(vistos, 4);
    // and so do the suppliers' documents (companies and people) and the users' CPFs
    q.Close();
    q.SetSQL("SELECT CODTIP, INSMF FROM DESFOR UNION ALL SELECT '02', CPF FROM SENHA");
    q.Open();
    vistos = 0;
    for (; !q.Eof(); q.Next(), ++vistos) {
        const std::string doc = murave::fase4::ApenasDigitos(q.FieldAt(1).AsString());
        if (q.FieldAt(1).IsNull()) continue;  // a supplier without any document (foreign, or none given)
        if (q.FieldAt(0).AsString() == "01") {
            EXPECT_TRUE(murave::fase4::CnpjValido(doc)) << doc;
        } else if (doc != "00000000000") {  // the demo user's CPF is left blank as zeros
            EXPECT_TRUE(murave::fase4::CpfValido(doc)) << doc;
        }
    }
    EXPECT_GE(vistos, 7);
}

TEST_F(JanelaPrincipal, ConfigurationScreenLoadsAndSavesMuraveIni) {
    const fs::path ini = inst.Root() / "MURAVE.INI";
    std::ofstream(ini, std::ios::binary) << "[11.222.333/0001-81]\r\nDIR2026=/xml/2026/\r\nSIAFI_ITEM=2\r\n"
                                            "[PATH]\r\nCOLETORTIPO=ANTIGO\r\nCOLETOROFICIAL=/coletor/coletor.bat\r\n";
    w->Botao("BTNCONFIG")->click();
    auto* tela = dynamic_cast<shell::Tfrmpath*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->EdDiretorio()->text().toStdString(), "/xml/2026/");
    EXPECT_EQ(tela->EdColetor()->text().toStdString(), "/coletor/coletor.bat");
    EXPECT_TRUE(tela->RbColetorAntigo()->isChecked());
    EXPECT_EQ(tela->CbSiafi()->currentText().toStdString().substr(29), "0790");
    ASSERT_EQ(tela->Paginas()->count(), 3);
    EXPECT_EQ(tela->Paginas()->tabText(0).toStdString(), "ENTIDADE");
    // the court-code grids show the main data module's queries, the client's budget entities
    auto* grade = qobject_cast<QAbstractItemView*>(tela->Paginas()->widget(0));
    ASSERT_NE(grade, nullptr);
    ASSERT_NE(grade->model(), nullptr);
    EXPECT_EQ(grade->model()->rowCount(), 4);  // the demo's four entities with budget records
    EXPECT_EQ(grade->model()->rowCount(), programa->DM()->CdsEntidade.RecordCount());

    tela->EdDiretorio()->setText("/xml/novo");
    w->btnsairClick();  // closing the working window saves the file
    EXPECT_TRUE(w->Area()->subWindowList().isEmpty());
    EXPECT_NE(Le(ini).find("DIR2026=/xml/novo/"), std::string::npos) << Le(ini);

    // closed by the child window's own close box: saved too, and the exit button is "Sair" again
    w->Botao("BTNCONFIG")->click();
    tela = dynamic_cast<shell::Tfrmpath*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->EdDiretorio()->text().toStdString(), "/xml/novo/");
    tela->EdDiretorio()->setText("/xml/outro/");
    w->Area()->activeSubWindow()->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(w->Area()->subWindowList().isEmpty());
    EXPECT_EQ(w->BtnSair()->text().toStdString(), "Sair");
    EXPECT_NE(Le(ini).find("DIR2026=/xml/outro/"), std::string::npos) << Le(ini);
}

TEST_F(JanelaPrincipal, GroupBarCaptionsShownWhole) {
    w->resize(1280, 800);
    QApplication::processEvents();
    // collapsed and expanded again, the bar is as wide as before
    QWidget* barra = w->findChild<QWidget*>("barra");
    ASSERT_NE(barra, nullptr);
    const int largura = barra->width();
    w->RzMenuAmburguerClick();
    QApplication::processEvents();
    EXPECT_LT(barra->width(), largura);
    w->RzMenuAmburguerClick();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(barra->width(), largura);
    int vistos = 0;
    for (const char* g : {"RzGroupCadastro", "RzGroupGerarXML", "RzGroupABREXML", "rzgrpJSON", "RzGroupCOLETOR", "RzGroupSITE"}) {
        QWidget* grupo = w->Grupo(QString::fromLatin1(g));
        ASSERT_NE(grupo, nullptr) << g;
        for (auto* b : grupo->findChildren<QToolButton*>()) {
            if (!b->isVisible()) continue;
            ++vistos;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_GE(b->geometry().left(), 0) << b->text().toStdString();
            EXPECT_LE(b->geometry().right(), grupo->contentsRect().right()) << b->text().toStdString();
        }
        for (auto* t : grupo->findChildren<QLabel*>()) {
            if (!t->isVisible()) continue;
            EXPECT_GE(t->width(), t->sizeHint().width()) << t->text().toStdString();
        }
        EXPECT_LE(grupo->geometry().right(), w->findChild<QWidget*>("barra")->contentsRect().right()) << g;
    }
    EXPECT_EQ(vistos, 12);
}

// The Fase 4 batch list names the entity of the demo's seeded batches as of a saved one ("1 - " and its name),
// and the entity filter finds them.
TEST_F(JanelaPrincipal, TheFase4BatchListNamesTheEntityOfTheSeededBatches) {
    w->Botao("btnFaseIV")->click();
    QApplication::processEvents();
    QWidget* geracao = w->FilhoAtivo();
    ASSERT_NE(geracao, nullptr);
    auto* lotes = geracao->findChild<QPushButton*>(QStringLiteral("btnLotesGerados"));
    ASSERT_NE(lotes, nullptr);
    const std::string entidade = "1 - PREFEITURA MUNICIPAL DE VALE DO SABIÁ";
    std::vector<std::string> entidades, filtradas;
    bool achou = false;
    auto coluna = [](QTableView* g, const QString& titulo) {
        std::vector<std::string> r;
        QAbstractItemModel* m = g->model();
        for (int c = 0; m && c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                for (int l = 0; l < m->rowCount(); ++l) r.push_back(m->index(l, c).data().toString().toStdString());
        return r;
    };
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        if (auto* f = d->findChild<murave::telas::TFrmMuraveFase4*>()) {
            achou = true;
            entidades = coluna(f->DBGrid1(), QStringLiteral("Entidade"));
            f->cbbEntidade()->setCurrentIndex(f->cbbEntidade()->findText(QString::fromStdString(entidade)));
            f->btnPesquisarClick();
            filtradas = coluna(f->DBGrid1(), QStringLiteral("Entidade"));
        }
        d->done(QDialog::Rejected);
    });
    lotes->click();
    ASSERT_TRUE(achou);
    EXPECT_EQ(entidades, std::vector<std::string>(4, entidade));
    EXPECT_EQ(filtradas, std::vector<std::string>(4, entidade));
}

TEST_F(JanelaPrincipal, TheFase5BatchListOpensFromTheGenerationScreen) {
    w->Botao(QStringLiteral("BtnFaseV"))->click();
    QApplication::processEvents();
    QWidget* geracao = w->FilhoAtivo();
    ASSERT_NE(geracao, nullptr);
    auto* lotes = geracao->findChild<QPushButton*>(QStringLiteral("btnLotesGerados"));
    ASSERT_NE(lotes, nullptr);
    EXPECT_EQ(lotes->text().toStdString(), "&Lotes Gerados");
    dialogos.Limpa();
    QString titulo, tela;
    bool provisoria = true;
    int abas = 0;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        titulo = d->windowTitle();
        for (QWidget* c : d->findChildren<QWidget*>()) {
            if (c->objectName() == QStringLiteral("TFrmMuraveFase5")) {
                tela = c->objectName();
                provisoria = dynamic_cast<murave::telas::TTelaProvisoria*>(c) != nullptr;
            }
            if (auto* t = qobject_cast<QTabWidget*>(c)) abas = t->count();
        }
        d->done(QDialog::Rejected);
    });
    lotes->click();
    EXPECT_EQ(tela.toStdString(), "TFrmMuraveFase5");
    EXPECT_FALSE(provisoria);
    EXPECT_EQ(titulo.toStdString(), "MURAVE Fase V - Prestação de contas");
    EXPECT_EQ(abas, 2);
    // the demo has no QEL: the batch list says so as it starts, like the generation screen
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto.rfind("Não foi possivel se conectar ao servidor do Terceiro Setor.", 0), 0u)
        << dialogos.Ultimo().texto;
}

TEST_F(JanelaPrincipal, TheEntityImportOpensFromTheMonthlyScreen) {
    w->Botao(QStringLiteral("btnMovimentos"))->click();
    QApplication::processEvents();
    QWidget* mensais = w->FilhoAtivo();
    ASSERT_NE(mensais, nullptr);
    auto* carrega = mensais->findChild<QPushButton*>(QStringLiteral("BtnCarrega"));
    ASSERT_NE(carrega, nullptr);
    EXPECT_EQ(carrega->text().toStdString(), "Carrega &XML");
    if (const char* destino = std::getenv("QVOR_TELA_PNG")) w->grab().save(QString::fromUtf8(destino) + QStringLiteral(".mensais.png"));
    dialogos.Limpa();
    QString titulo, faixa, classe;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        classe = d->objectName();
        titulo = d->windowTitle();
        if (auto* t = d->findChild<QLabel*>(QStringLiteral("PnTitulo"))) faixa = t->text();
        d->resize(748, 509);
        QApplication::processEvents();
        if (const char* destino = std::getenv("QVOR_TELA_PNG")) d->grab().save(QString::fromUtf8(destino));
        d->done(QDialog::Rejected);
    });
    carrega->click();
    EXPECT_EQ(classe.toStdString(), "TFrmCarregaXML");
    EXPECT_EQ(titulo.toStdString(), "Carregar XML das Entidades");
    EXPECT_EQ(faixa.toStdString(), "   Carregar XML das Entidades (exceto Prefeitura)");
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

// Beyond the group bar: "Movimentos Contábeis", "BALANCETE-CONJUNTO", "&Reenvio de Cadastros", then the
// re-send screen's "Relaciona Cadastros", as far as the marking screen.
TEST_F(JanelaPrincipal, TheJointPackageReachesTheEntityResendAndItsMarkingScreen) {
    w->Botao(QStringLiteral("btnMovimentos"))->click();
    QApplication::processEvents();
    auto* mensais = dynamic_cast<monthly::Tfrmmensais*>(w->FilhoAtivo());
    ASSERT_NE(mensais, nullptr);
    mensais->COMBOTIPO()->setCurrentIndex(1);
    mensais->COMBOTIPOChange();
    auto* reenvio = mensais->findChild<QPushButton*>(QStringLiteral("BtnReenvio"));
    ASSERT_NE(reenvio, nullptr);
    EXPECT_EQ(reenvio->text().toStdString(), "&Reenvio de Cadastros");
    ASSERT_TRUE(reenvio->isVisible());
    dialogos.Limpa();
    std::vector<std::string> classes, titulos;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        classes.push_back(d->objectName().toStdString());
        titulos.push_back(d->windowTitle().toStdString());
        auto* relaciona = d->findChild<QPushButton*>(QStringLiteral("RzBitBtn3"));
        if (relaciona) {
            QTimer::singleShot(0, [&] {
                auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!m) return;
                classes.push_back(m->objectName().toStdString());
                titulos.push_back(m->windowTitle().toStdString());
                m->done(QDialog::Rejected);
            });
            relaciona->click();
        }
        d->done(QDialog::Rejected);
    });
    reenvio->click();
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0], "TFrmReenvioEntidade");
    EXPECT_EQ(titulos[0].rfind("Gerador XML Murave (Vrs: ", 0), 0u) << titulos[0];
    EXPECT_EQ(classes[1], "TFrmRelacionaReenvio");
    EXPECT_EQ(titulos[1], "Relaciona Registros para Reenvio");
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

// The joint package's entity re-send on the demo: the water service's code is accepted (its name beside it)
// and "Gerar arquivos" writes its January registers into the demo's output folder, with both closing boxes.
TEST_F(JanelaPrincipal, TheEntityResendGeneratesTheWaterServicesRegisters) {
    const fs::path xml = inst.Root() / "xml";
    fs::create_directories(xml);
    std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(xml);
    w->Botao(QStringLiteral("btnMovimentos"))->click();
    QApplication::processEvents();
    auto* mensais = dynamic_cast<monthly::Tfrmmensais*>(w->FilhoAtivo());
    ASSERT_NE(mensais, nullptr);
    mensais->COMBOTIPO()->setCurrentIndex(1);
    mensais->COMBOTIPOChange();
    auto* reenvio = mensais->findChild<QPushButton*>(QStringLiteral("BtnReenvio"));
    ASSERT_NE(reenvio, nullptr);
    dialogos.Limpa();
    dialogos.respostaPadrao = ui::ResultadoModal::OK;
    std::string rotulo;
    bool aberta = false;
    // the screen, modal itself or inside the window that holds it
    const auto reenvioEm = [](QWidget* m) -> importacao::TFrmReenvioEntidade* {
        if (!m) return nullptr;
        if (auto* f = dynamic_cast<importacao::TFrmReenvioEntidade*>(m)) return f;
        for (QWidget* c : m->findChildren<QWidget*>())
            if (auto* f = dynamic_cast<importacao::TFrmReenvioEntidade*>(c)) return f;
        return nullptr;
    };
    // any other window that opens over the screen (an entity search, a box) is noted and closed
    std::vector<std::string> outras;
    QTimer vigia;
    vigia.setInterval(200);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || reenvioEm(m)) return;
        outras.push_back(m->objectName().toStdString() + " " + m->windowTitle().toStdString());
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject(); else m->close();
    });
    vigia.start();
    QTimer::singleShot(0, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        auto* d = reenvioEm(janela);
        if (!d) {
            if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m->reject();
            return;
        }
        aberta = true;
        d->editempresa->setText(QString::number(demo::kEntidadeReenvioDemo));
        d->editempresaExit();
        rotulo = d->labelempresa->text().toStdString();
        d->RzMes->setCurrentIndex(0);
        d->btngerarClick();
        QApplication::processEvents();
        if (const char* destino = std::getenv("QVOR_TELA_PNG"))
            janela->grab().save(QString::fromUtf8(destino) + QStringLiteral(".reenvio.png"));
        if (auto* dj = qobject_cast<QDialog*>(janela)) dj->done(QDialog::Rejected);
    });
    reenvio->click();
    vigia.stop();
    EXPECT_TRUE(outras.empty()) << ::testing::PrintToString(outras);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(rotulo, "4 SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE VALE DO SABIÁ");
    EXPECT_TRUE(fs::is_regular_file(xml / "CadastrosContabeis_A_Reenvio_entidade_qvor_4_2026_Janeiro.XML"));
    std::vector<std::string> textos;
    for (const auto& p : dialogos.Pedidos()) textos.push_back(p.texto);
    EXPECT_EQ(textos, (std::vector<std::string>{"Arquivo Gerado com Sucesso!!!",
                                                "O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO MURAVE DA ENTIDADE 4 SERVIÇO "
                                                "AUTÔNOMO DE ÁGUA E ESGOTO DE VALE DO SABIÁ!!!"}));
}

TEST_F(JanelaPrincipal, TheFase5SelectionOpensModallyAndSearchesOnTheMainConnection) {
    murave::servicos::TDmMuraveFase5Selecao selecao;
    std::vector<std::string> pedidas;
    selecao.CnpjEntidade = [&](const std::string& codigo) -> std::optional<std::string> {
        pedidas.push_back(codigo);
        return std::string("11.111.111/0001-11");
    };
    QString nome, titulo;
    int linhas = -1;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        nome = d->objectName();
        titulo = d->windowTitle();
        linhas = selecao.mmtblTermosFomento.IsOpen() ? selecao.mmtblTermosFomento.RecordCount() : -1;
        d->done(QDialog::Accepted);
    });
    EXPECT_TRUE(murave::servicos::AbreSelecaoFase5(selecao, "7", "1"));
    EXPECT_EQ(nome.toStdString(), "TFrmMuraveFase5Selecao");
    EXPECT_EQ(titulo.toStdString(), "MURAVE Fase V - Seleção");
    EXPECT_EQ(pedidas, std::vector<std::string>(5, "7"));
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

TEST_F(JanelaPrincipal, TheFase5AnalysisOpensItsOwnWindow) {
    QString titulo, tela;
    bool provisoria = true;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        titulo = d->windowTitle();
        provisoria = false;
        for (QWidget* c : d->findChildren<QWidget*>())
            provisoria = provisoria || dynamic_cast<murave::telas::TTelaProvisoria*>(c) != nullptr;
        if (auto* f = d->findChild<QWidget*>("TfrmMuraveFase5AnaliseGeral")) tela = f->windowTitle();
        d->done(QDialog::Rejected);
    });
    ASSERT_TRUE(murave::telas::AberturasFase5().analiseGeral);
    murave::telas::AberturasFase5().analiseGeral(w);
    EXPECT_FALSE(provisoria);
    EXPECT_EQ(tela.toStdString(), "MURAVE Fase V - Análise Geral de Erros");
    EXPECT_EQ(titulo, tela);
}

}  // namespace
