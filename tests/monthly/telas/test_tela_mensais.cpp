// The monthly screens offscreen on a temporary installation: the choice rules of the generation screen,
// the entity choice, a run on its own thread and connection with stand-in writers (progress, elapsed
// time, cancel, the main window's buttons, the outcome), the printable error log, and the stored-months
// answers (headless and through the dialog).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/Armazenado.h"
#include "monthly/GeracaoMensal.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/telas/UArmazenado.h"
#include "monthly/telas/Umensais.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/edits/EvEdits.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/TestServer.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using monthly::ResultadoGeracao;
using namespace std::chrono_literals;

namespace {

// The registration runs while the statics are initialized, before the tests start. The pointer
// itself is not read afterwards, hence maybe_unused.
[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_monthly_telas");

// A clock the test moves.
class RelogioTeste final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return base_ + std::chrono::seconds(avanco_.load()); }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year_month_day{2026y / 4 / 10}; }
    void Avanca(std::chrono::seconds s) { avanco_ += s.count(); }

private:
    std::chrono::system_clock::time_point base_ = std::chrono::sys_days{2026y / 4 / 10} + 9h;
    std::atomic<long long> avanco_{0};
};

// A ledger-balance writer that fills its row and waits until the test lets it go (or the user cancels).
struct EscritorLento final : monthly::IEscritorContasContabeis {
    std::atomic<bool> comecou{false}, libera{false};
    // Plain strings, written before comecou is set. The tests read them after the run has ended,
    // when the writer no longer touches them.
    std::string anoLayout;                // the layout year and names the run was handed
    std::vector<std::string> nomesLayout;
    void ContasContabeis(monthly::TdmMensais& dm, const std::string&) override {
        anoLayout = dm.AnoLayout;
        nomesLayout = dm.NomesLayout;
        dm.alteraLabel("CONTA-CONTABIL");
        dm.Insere("Balancete Contábil", monthly::kEstadoPreenchendo);
        // Leaves the step bar at 2 of 4, a half-way value the tests can recognise on the screen
        // and after a cancel.
        dm.atualizaProgressBar(monthly::Barra::Progresso, 2, 4, false, false);
        // Set last, so a test that sees it true knows that the label, the row and the progress
        // were already sent.
        comecou = true;
        while (!libera && !dm.CANCELA()) std::this_thread::sleep_for(1ms);
        // After a cancel the row is not marked as generated. Changing its state is left to the
        // screen, which shows it as an error.
        if (!dm.CANCELA()) dm.alteraStatusXML(monthly::kEstadoGerado);
    }
};

// Runs the event loop between checks, because the run's updates reach the widgets through it.
// Sleeping alone would wait for something that cannot arrive. It gives up after 20000 rounds of at
// least 1 ms, so 20 seconds or more, and checks a last time.
bool Espera(const std::function<bool()>& condicao) {
    for (int k = 0; k < 20000; ++k) {
        QApplication::processEvents();
        if (condicao()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return condicao();
}

// The data module is opened in SetUp, the screen in AbreTela, so a test can change the database
// before the screen reads it. The hooks AbreTela installs record what the screen asks for
// (buttons, screens, searches) in fixture members, and Textos gives the message boxes in their
// order.
class TelaMensais : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        // Entities 2 and 3 share the court code 20 and the lock 31/01/2026. Entity 1 has its own
        // code and the lock 28/02/2026. Entity 4 has code 40 and no lock date. The tests of
        // choice, locks and stored months rest on these differences.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, CONSIDERA_ANOANT, ENDERE) VALUES (1, 0, 1, "
            "'PREFEITURA TESTE', '2026', 'SP', '1', 'N', 'RUA UM, 1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO) VALUES (1, 0, 1, "
            "'PREFEITURA', 1, 'N', '10', '2026-02-28');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO) VALUES (2, 0, 2, "
            "'CAMARA', 2, 'S', '20', '2026-01-31');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO) VALUES (3, 0, 3, "
            "'FUNDO', 2, 'S', '20', '2026-01-31');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (4, 0, 4, 'AUTARQUIA', 2, "
            "'N', '40');",
            "INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (1, 0, 1, '03', 2665, 'ROTINA');",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        // The installation's connections are closed before the data module opens the same
        // database.
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        pasta = inst->Root() / "saida";
        std::filesystem::create_directories(pasta / "2026");
        // The DIR2026 key is the output folder that the screen shows and that the runs write to.
        // It exists already at this point.
        ini = inst->Root() / "MURAVE.INI";
        std::ofstream(ini) << "[1]\nDIR2026=" << (pasta / "2026").string() << "\nSIAFI_CODIGO=" << std::string(29, 'x') << "3550\n";
        // Drops the boxes recorded while the data module was opening, so Textos starts empty for
        // the test.
        dialogos.Limpa();
    }
    void TearDown() override {
        // The screen goes first: it uses dm and must stop a run still in progress before the data
        // module disappears.
        tela.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void AbreTela() {
        monthly::ContextoMensais c;
        c.dm = dm.get();
        c.arquivoMuraveIni = ini.string();
        c.cnpjCliente = [] { return std::string("1"); };
        c.habilitaBotoesPrincipal = [this](bool on) { botoes.push_back(on); };
        // Sets the ledger writer alone. The returned pointer may keep the writers alive for the
        // run, and nullptr is enough here because lento belongs to the fixture.
        c.escritores = [this](monthly::TdmMensais&, monthly::EscritoresMensais& e) -> std::shared_ptr<void> {
            e.contasContabeis = &lento;
            return nullptr;
        };
        // Records the class and the data of the screen that would open, instead of opening one.
        c.abreTela = [this](const std::string& classe, const monthly::DadosTela& dados) {
            telas.push_back(classe);
            dadosTelas.push_back(dados);
        };
        c.relogio = &relogio;
        tela = std::make_unique<monthly::Tfrmmensais>(std::move(c));
        // Counts the searches and answers false without touching the two texts, as a search closed
        // without a choice.
        tela->pesquisaEmpresa = [this](std::string&, std::string&) {
            ++pesquisas;
            return false;
        };
        tela->resize(900, 700);
        tela->show();
        QApplication::processEvents();
    }
    // The index is set and the handler then called directly, so its effects are complete when the
    // helper returns. Mes does the same for the month.
    void Tipo(int i) {
        tela->COMBOTIPO()->setCurrentIndex(i);
        tela->COMBOTIPOChange();
    }
    void Mes(int i) {
        tela->RzMes()->setCurrentIndex(i);
        tela->RzMesChange();
    }
    // The check state is turned before the handler runs, as with a real click, because the handler
    // works from the state it finds.
    void Clica(int item) {
        auto* it = tela->RzCheckList1()->item(item);
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        tela->RzCheckList1Click();
    }
    // One flag per document, 0 to 5, in list order, so a whole state can be compared with one
    // literal.
    std::vector<bool> Marcados() const {
        std::vector<bool> r;
        for (int n = 0; n < 6; ++n) r.push_back(tela->Item(n));
        return r;
    }
    std::vector<bool> Habilitados() const {
        std::vector<bool> r;
        for (int n = 0; n < 6; ++n) r.push_back(tela->ItemHabilitado(n));
        return r;
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& p : dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    int Contagem(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsInteger();
    }
    // Gives the entity's lock date as dd/mm/yyyy, or an empty text when it is NULL. It reads on
    // the data module's connection, so a date set by a run on another connection shows once that
    // run has committed.
    std::string Trava(int e) {
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :E");
        q.ParamByName("E").SetInteger(e);
        q.Open();
        return q.FieldAt(0).IsNull() ? std::string() : db::FormatDateBR(q.FieldAt(0).AsDate());
    }
    void Executa(const std::string& sql) { dm->Conexao.ExecuteImmediate(sql); }

    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::filesystem::path pasta, ini;
    RelogioTeste relogio;
    EscritorLento lento;
    std::vector<bool> botoes;
    std::vector<std::string> telas;
    std::vector<monthly::DadosTela> dadosTelas;
    int pesquisas = 0;
    // Declared last so that it is destroyed first. The screen holds pointers to relogio and lento
    // and hooks into this fixture, and all of those must outlive it.
    std::unique_ptr<monthly::Tfrmmensais> tela;
};

using V = std::vector<bool>;

TEST_F(TelaMensais, OpensWithNothingChosenAndTheOutputFolder) {
    AbreTela();
    EXPECT_EQ(tela->windowTitle().toStdString(), "Movimentos Contábeis");
    // Twelve months and two closings: index 12 is the partial closing and 13 the final one.
    EXPECT_EQ(tela->RzMes()->count(), 14);
    EXPECT_EQ(tela->RzMes()->itemText(12).toStdString(), "13º Encerramento Parcial");
    EXPECT_EQ(tela->RzMes()->currentIndex(), -1);
    EXPECT_EQ(tela->COMBOTIPO()->currentIndex(), -1);
    EXPECT_EQ(Marcados(), V(6, false));
    EXPECT_EQ(Habilitados(), V(6, true));
    EXPECT_FALSE(tela->PnEntidade()->isVisible());
    EXPECT_FALSE(tela->Pbtnreenvio()->isVisible());
    EXPECT_TRUE(tela->BtnGerar()->isVisible());
    EXPECT_FALSE(tela->BtnCancelar()->isVisible());
    EXPECT_EQ(tela->DIR()->text().toStdString(), " Salvar XML em \"" + (pasta / "2026").string() + "\"");
    EXPECT_EQ(tela->evfim()->TimeText().toStdString(), "00:00:00");
    // The seven parts are ticked from the start although their panel is hidden, so an ordinary run
    // takes the whole document. The menu entry brings the panel into view.
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(tela->Parte(n)->isChecked());
    EXPECT_FALSE(tela->panelParte()->isVisible());
    tela->Criarxmlparcialmente1Click();
    EXPECT_TRUE(tela->panelParte()->isVisible());
}

TEST_F(TelaMensais, ChoiceRules) {
    AbreTela();
    // a document before the package type
    Clica(2);
    // The tick just made is taken back, and the message asks for the package type first.
    EXPECT_EQ(Marcados(), V(6, false));
    EXPECT_EQ(Textos(), std::vector<std::string>{"Informe primeiramente o Tipo de Pacote a ser gerado!!!"});

    // joint package: registers, re-send, reconciliation and pension off; a regular month gives back 0 and 1 only
    Tipo(0);
    Mes(2);
    // Items 0 and 4 are ticked in March on purpose, so the change to the joint package has
    // something to clear.
    Clica(0);
    Clica(4);
    Tipo(1);
    EXPECT_EQ(Marcados(), V(6, false));
    // In March the joint package leaves items 2 and 3 alone. Choosing April below gives back 0 and
    // 1, while 4 and 5 stay off.
    EXPECT_EQ(Habilitados(), (V{false, false, true, true, false, false}));
    // The joint package has entity 1 chosen without anything being typed.
    EXPECT_EQ(tela->NENTIDADE()->text().toStdString(), "1 PREFEITURA");
    EXPECT_EQ(tela->ENTIDADE(), "1");
    EXPECT_TRUE(tela->dmMensais()->CONJUNTO);
    // the joint package's re-send button opens the other entities' registers re-send
    EXPECT_TRUE(tela->Pbtnreenvio()->isVisible());
    tela->BtnReenvioClick();
    ASSERT_FALSE(telas.empty());
    EXPECT_EQ(telas.back(), "TFrmReenvioEntidade");
    telas.clear();
    Mes(3);
    EXPECT_EQ(Habilitados(), (V{true, true, true, true, false, false}));

    // final closing: items 0 to 3 cleared, 2 and 3 coupled
    Tipo(0);
    Mes(2);
    // Items 0, 2 and 3 are ticked first, so the final closing has to clear both those it disables
    // and those it keeps enabled.
    for (int n : {0, 2, 3}) Clica(n);
    Mes(13);
    EXPECT_EQ(Marcados(), V(6, false));
    EXPECT_EQ(Habilitados(), (V{false, false, true, true, false, false}));
    Clica(2);
    // One click on 2 ticks 3 as well. The click on 3 then clears the pair, and the next one on 3
    // ticks it again, so the coupling works from either side.
    EXPECT_EQ(Marcados(), (V{false, false, true, true, false, false}));
    EXPECT_TRUE(tela->Marcado());
    Clica(3);
    EXPECT_EQ(Marcados(), V(6, false));
    EXPECT_FALSE(tela->Marcado());
    Clica(3);
    EXPECT_EQ(Marcados(), (V{false, false, true, true, false, false}));

    // the re-send button stays hidden once a closing month was chosen
    Mes(2);
    Clica(1);
    // Panel and button are separate widgets: the panel shows while the button inside it stays
    // hidden.
    EXPECT_TRUE(tela->Pbtnreenvio()->isVisible());
    EXPECT_FALSE(tela->BtnReenvio()->isVisible());
    // the isolated package marks the body's own registers
    tela->BtnReenvioClick();
    ASSERT_EQ(telas, std::vector<std::string>{"TfrmReenvio"});
    telas.clear();

    // the reconciliation button follows item 4 and opens its screen with entity and month
    Clica(4);
    EXPECT_TRUE(tela->PbtnConcilia()->isVisible());
    tela->BtnConcilicaoClick();
    ASSERT_EQ(telas, std::vector<std::string>{"TFrmContaConciliacao"});
    // The month goes to the other screen as two digits, index 2 becoming "03".
    EXPECT_EQ(dadosTelas.back(), (monthly::DadosTela{{"ENTIDADE", "1"}, {"MES", "03"}}));
}

TEST_F(TelaMensais, PensionPeriodsAndTheirBoxes) {
    AbreTela();
    Tipo(0);
    // February ends neither a quarter nor a four-month period, so both periodic boxes must refuse
    // the tick.
    Mes(1);
    Clica(5);
    EXPECT_TRUE(tela->PbtnFund()->isVisible());
    EXPECT_TRUE(tela->CKRENT()->isVisible());
    dialogos.Limpa();
    tela->CKRENT()->setChecked(true);
    tela->CKRENTClick();
    // The box is cleared again and a message explains why.
    EXPECT_FALSE(tela->CKRENT()->isChecked());
    const std::string q = "\r\n";
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    // The compared length is exactly that of the first sentence: 42 characters here and 45 in the
    // four-monthly message below. The table of periods that follows is checked by one of its
    // lines.
    EXPECT_EQ(dialogos.Ultimo().texto.substr(0, 42), "Arquivo deve ser gerado trimestralmente!!!");
    EXPECT_NE(dialogos.Ultimo().texto.find("Mês de Dezembro = 4º Trimestre "), std::string::npos);
    tela->CkCadParc()->setChecked(true);
    tela->CkCadParcClick();
    EXPECT_FALSE(tela->CkCadParc()->isChecked());
    EXPECT_EQ(dialogos.Ultimo().texto.substr(0, 45), "Arquivo deve ser gerado quadrimestralmente!!!");

    // in March the quarterly box stays; April clears it; any change of the list clears the pension boxes
    Mes(2);
    dialogos.Limpa();
    tela->CKRENT()->setChecked(true);
    tela->CKRENTClick();
    EXPECT_TRUE(tela->CKRENT()->isChecked());
    // March closes the first quarter, so the tick stays and no box appears.
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    Mes(3);
    EXPECT_FALSE(tela->CKRENT()->isChecked());
    tela->Pensao(0)->setChecked(true);
    // Ticking the unrelated item 2 is enough to clear the pension options.
    Clica(2);
    EXPECT_FALSE(tela->Pensao(0)->isChecked());

    // the pension registers take the entity as a number
    tela->PopPrev()->actions().at(1)->trigger();
    ASSERT_EQ(telas, std::vector<std::string>{"TFrmCadDRPA"});
    EXPECT_EQ(dadosTelas.back(), (monthly::DadosTela{{"LEmpresa", "1"}}));
}

TEST_F(TelaMensais, FiscalYear2027LeavesOnlyThePensionDocuments) {
    // The year is changed before the screen opens, because the screen takes it from the client
    // record.
    Executa("UPDATE CADCLI SET MEXER = '2027'");
    AbreTela();
    Tipo(0);
    Mes(2);
    EXPECT_EQ(Habilitados(), (V{false, false, false, false, false, true}));
}

TEST_F(TelaMensais, EntityChoice) {
    AbreTela();
    Tipo(0);
    ASSERT_TRUE(tela->PnEntidade()->isVisible());
    EXPECT_EQ(tela->Editempresa()->text().toStdString(), "1");
    EXPECT_EQ(tela->ENTIDADE(), "1");
    // digits only, pasted text included
    tela->Editempresa()->clear();
    // insert() goes through the field's input check as typing and pasting do, while setText()
    // bypasses a Qt validator. "2x" is refused whole and does not leave a "2" behind.
    tela->Editempresa()->insert(QStringLiteral("2x"));
    EXPECT_EQ(tela->Editempresa()->text().toStdString(), "");
    tela->Editempresa()->setText(QStringLiteral("2"));
    tela->EditempresaExit();
    EXPECT_EQ(tela->ENTIDADE(), "2");
    EXPECT_EQ(tela->NENTIDADE()->text().toStdString(), "2 CAMARA");
    // a code that is not a candidate: the choice is cleared and the search opens
    tela->Editempresa()->setText(QStringLiteral("4"));
    tela->EditempresaExit();
    EXPECT_EQ(tela->ENTIDADE(), "");
    EXPECT_EQ(pesquisas, 1);
    tela->Editempresa()->clear();
    tela->EditempresaExit();
    EXPECT_EQ(tela->ENTIDADE(), "");
    // Without an entity the panel with its name is hidden too.
    EXPECT_FALSE(tela->PnlNENTIDADE()->isVisible());
}

TEST_F(TelaMensais, EntityCodeIsLookedUpWhole) {
    Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE) VALUES (9, 0, 123456789, 'CONSORCIO', 2, 'S')");
    AbreTela();
    Tipo(0);
    // The second code is the registered one with a digit added, so a lookup cut to nine digits
    // would wrongly find it. The third, 99999999999, does not fit a 32-bit integer and must end
    // without an entity, not with an error or a wrapped number.
    const struct {
        const char* digitado;
        const char* entidade;
    } casos[] = {{"123456789", "123456789"}, {"1234567891", ""}, {"99999999999", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        tela->Editempresa()->setText(QString::fromLatin1(c.digitado));
        tela->EditempresaExit();
        EXPECT_EQ(tela->ENTIDADE(), c.entidade);
    }
}

// With the pension options shown the six documents stay in sight, the one just ticked included.
TEST_F(TelaMensais, DocumentListKeepsItsSixItemsInSightWithThePensionOptions) {
    AbreTela();
    // Less height than AbreTela gives, so the pension options and the list compete for the room.
    tela->resize(900, 560);
    Tipo(0);
    Mes(2);
    Clica(5);
    QApplication::processEvents();
    ASSERT_TRUE(tela->Pensao(0)->isVisible());
    // Saves a picture when the variable names a file. The checks do not depend on it.
    if (const char* png = std::getenv("QVOR_TELA_MENSAIS_PNG")) tela->grab().save(QString::fromLocal8Bit(png) + ".pensao.png");
    QListWidget* lista = tela->RzCheckList1();
    // contains() asks for the item's whole rectangle inside the visible area, so a row cut at the
    // lower edge fails too.
    for (int n = 0; n < lista->count(); ++n)
        EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualItemRect(lista->item(n))))
            << n << " " << lista->viewport()->height();
}

TEST_F(TelaMensais, RunOffTheMainThreadShowsProgressAndCancels) {
    AbreTela();
    Tipo(0);
    Mes(2);
    Clica(2);
    tela->BtngerarClick();
    // Both conditions are needed: the flag is set on the run's thread at once, while the row
    // appears after the main thread has handled its events. The bar value is awaited for the same
    // reason.
    ASSERT_TRUE(Espera([&] { return lento.comecou.load() && tela->lstArqs()->topLevelItemCount() == 1; }));
    EXPECT_TRUE(Espera([&] { return tela->progresso()->value() == 2; }));
    EXPECT_TRUE(tela->Executando());
    EXPECT_TRUE(tela->BtnCancelar()->isVisible());
    EXPECT_FALSE(tela->BtnGerar()->isVisible());
    EXPECT_EQ(botoes, V{false});
    EXPECT_EQ(tela->lblarqatu()->text().toStdString(), "CONTA-CONTABIL");
    // The row carries the name given to alteraLabel, not the description the writer passed to
    // Insere.
    EXPECT_EQ(tela->lstArqs()->topLevelItem(0)->text(0).toStdString(), "CONTA-CONTABIL");
    EXPECT_EQ(tela->lstArqs()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), monthly::kEstadoPreenchendo);
    EXPECT_EQ(tela->progresso()->maximum(), 4);
    EXPECT_EQ(tela->ProgTotal()->maximum(), 2);
    EXPECT_EQ(tela->ProgTotal()->value(), 1);
    EXPECT_TRUE(tela->Timer1()->isActive());
    // The clock moves by 65 seconds and the timer's handler is called by hand, so the elapsed time
    // is exactly 00:01:05 without waiting.
    relogio.Avanca(65s);
    tela->Timer1Timer();
    EXPECT_EQ(tela->evfim()->TimeText().toStdString(), "00:01:05");
    // neither a second run nor closing while it runs
    EXPECT_FALSE(tela->close());
    tela->BtngerarClick();
    if (const char* png = std::getenv("QVOR_TELA_MENSAIS_PNG")) tela->grab().save(QString::fromLocal8Bit(png));

    tela->BtnCancelarClick();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    EXPECT_EQ(tela->UltimoResultado(), ResultadoGeracao::Cancelado);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Operação cancelada pelo usuário!"});
    // the interrupted file is not shown as still being filled
    EXPECT_EQ(tela->lstArqs()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), monthly::kEstadoErros);
    EXPECT_EQ(botoes, (V{false, true}));
    EXPECT_TRUE(tela->BtnGerar()->isVisible());
    EXPECT_FALSE(tela->Timer1()->isActive());
    // A cancelled run records nothing in DESCRITOR and leaves the lock date where it was.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(Trava(1), "28/02/2026");
    // nothing was written: neither bar stays where the cancel found it (the step bar was at 2 of 4)
    for (QProgressBar* b : {tela->ProgTotal(), tela->progresso()}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->value(), 0);
        EXPECT_GT(b->maximum(), 0);   // empty, not a busy bar
    }
}

TEST_F(TelaMensais, ScreenFreedUnderARunStopsItFirst) {
    AbreTela();
    Tipo(0);
    Mes(2);
    Clica(2);
    tela->BtngerarClick();
    ASSERT_TRUE(Espera([&] { return lento.comecou.load(); }));
    // The writer is still waiting and libera is not set, so this returns only if the screen
    // cancels the run and waits for its thread. Otherwise the thread would go on using a destroyed
    // screen.
    tela.reset();
    // stopped as a confirmed cancel, asking nothing and showing nothing
    EXPECT_EQ(Textos(), std::vector<std::string>{});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(Trava(1), "28/02/2026");
}

TEST_F(TelaMensais, CleanRunRecordsOnItsOwnConnection) {
    AbreTela();
    Tipo(0);
    Mes(2);
    Clica(2);
    // Set before the start, so the writer passes straight through its wait.
    lento.libera = true;
    tela->BtngerarClick();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    EXPECT_EQ(tela->UltimoResultado(), ResultadoGeracao::Sucesso);
    // The outcome comes first and the lock notice second. The lock moves from 28/02 to 31/03/2026,
    // the last day of the month generated.
    EXPECT_EQ(Textos(), (std::vector<std::string>{
                            "Arquivos gerados com sucesso!",
                            "Trava de segurança contra alterações no DIÁRIO-MURAVE foi alterada até \"31/03/2026\"!"}));
    // Read on the data module's connection, so the row is visible because the run committed it on
    // its own.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QVOR = 1 AND MES = '03' AND TIPO = 'CONTABIL' AND "
                       "ARMAZENADO = 'N'"),
              1);
    EXPECT_EQ(Trava(1), "31/03/2026");
    EXPECT_EQ(tela->lstArqs()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), monthly::kEstadoGerado);
    EXPECT_EQ(tela->LBLREF(), "Março/2026");
    EXPECT_EQ(botoes, (V{false, true}));

    // a pre-check ends the next run on the main thread's box, the screen back to idle
    dialogos.Limpa();
    Tipo(1);
    tela->Editempresa()->clear();
    // With no entity in the client record, choosing the isolated package again finds none to
    // propose, and the click must stop at the pre-check.
    Executa("UPDATE CADCLI SET EMPRESA = NULL");
    Tipo(0);
    tela->BtngerarClick();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    EXPECT_EQ(tela->UltimoResultado(), ResultadoGeracao::PreCondicao);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Selecione a Entidade para Gerar o Movimento Isolado!!!"});
    EXPECT_TRUE(tela->BtnGerar()->isEnabled());
}

// The run takes the layout year and names that the main module made from the fiscal year it connected to
// (the client record's year is not turned into a layout year again); a client record's year that is not a
// number ends the run with the conversion error, nothing recorded.
TEST_F(TelaMensais, LayoutYearIsTheMainModulesAndAYearThatIsNoNumberStopsTheRun) {
    AbreTela();
    // the main module's layout year stands apart from the client record's 2026 here
    auto& globais = datamodules::GlobaisBaseDados();
    // If the starting value were not 2026, the change to 2031 below would not show which of the
    // two years the run took.
    ASSERT_EQ(globais.AnoLayout, "2026");
    // The layout year is a global that later tests read too. The destructor restores it even when
    // an ASSERT leaves the test early.
    struct Restaura {
        std::string& ano;
        std::string antes;
        ~Restaura() { ano = antes; }
    } restaura{globais.AnoLayout, globais.AnoLayout};
    globais.AnoLayout = "2031";
    Tipo(0);
    Mes(2);
    Clica(2);
    lento.libera = true;
    tela->BtngerarClick();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    EXPECT_EQ(tela->UltimoResultado(), ResultadoGeracao::Sucesso) << ::testing::PrintToString(Textos());
    EXPECT_EQ(lento.anoLayout, "2031");
    // Nine names, and both ends of the list carry the year 2031, so the names follow the same
    // source as the year.
    ASSERT_EQ(lento.nomesLayout.size(), 9u);
    EXPECT_EQ(lento.nomesLayout.front(), "MURAVE_CONTASCORRENTES_2031_A");
    EXPECT_EQ(lento.nomesLayout.back(), "MURAVE_CONCILIACOESBANCARIASMENSAIS_2031_A");

    // Clears the record of the first run, so the count at the end speaks for the second run alone.
    Executa("DELETE FROM DESCRITOR");
    Executa("UPDATE CADCLI SET MEXER = '20X6'");
    dialogos.Limpa();
    // The writer is the same object in both runs, so its start flag is put back.
    lento.comecou = false;
    tela->BtngerarClick();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    EXPECT_NE(tela->UltimoResultado(), ResultadoGeracao::Sucesso);
    EXPECT_EQ(Textos(), std::vector<std::string>{"'20X6' não é um valor inteiro válido"});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
}

// The isolated package of the city hall would replace another entity's file of the month (the court's
// names carry no entity): the screen's run asks first, and "Não" ends it with the file and the records
// as they were.
TEST_F(TelaMensais, AnotherEntitysFileIsNotReplacedWithoutAsking) {
    // The very name that the run would give to its ledger file for March.
    const auto arquivo = pasta / "2026" / "BALANCETE-ISOLADO_2026_03_Março_CONTA-CONTABIL_A.XML";
    // The file names entity 99 in its Descritor. The question takes the number from there, since
    // the file name does not tell whose it is.
    const std::string outro = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<BalanceteContabilGeral xmlns:gen=\"g\">"
                              "<Descritor><gen:Entidade>99</gen:Entidade></Descritor></BalanceteContabilGeral>\n";
    std::ofstream(arquivo, std::ios::binary) << outro;
    AbreTela();
    Tipo(0);
    Mes(2);
    Clica(2);
    lento.libera = true;
    // The answer is queued before the click, because the box appears in the middle of the run.
    dialogos.Responde(ui::ResultadoModal::Nao);
    tela->BtngerarClick();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    EXPECT_EQ(tela->UltimoResultado(), ResultadoGeracao::PreCondicao);
    const auto textos = Textos();
    ASSERT_EQ(textos.size(), 2u);
    // rfind(text, 0) == 0 asks whether the string begins with the text, so the folder path that
    // follows can vary.
    EXPECT_EQ(textos[0].rfind("Os arquivos abaixo, na pasta ", 0), 0u) << textos[0];
    EXPECT_NE(textos[0].find("BALANCETE-ISOLADO_2026_03_Março_CONTA-CONTABIL_A.XML (entidade 99)"), std::string::npos);
    EXPECT_EQ(textos[1].rfind("Operação cancelada: os arquivos da outra entidade foram mantidos.", 0), 0u);
    std::ifstream f(arquivo, std::ios::binary);
    // Compared byte by byte, in binary mode, with what was written before the run.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), outro);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    if (const char* png = std::getenv("QVOR_TELAS_PNG")) {
        auto caixa = ui::ApresentadorQt::CriaDialogo(dialogos.Pedidos().at(0), tela.get());
        caixa->show();
        QApplication::processEvents();
        caixa->grab().save(QString::fromUtf8(png) + "/mensal_pergunta_outra_entidade.png");
    }
}

TEST_F(TelaMensais, PrintableErrorLog) {
    AbreTela();
    tela->Memo1()->appendPlainText(QStringLiteral("ERRO: primeira"));
    tela->Memo1()->appendPlainText(QStringLiteral("     Solução: segunda"));
    // The report lives for as long as the viewer call, so the values are copied here and checked
    // after it returns.
    struct Capturado {
        double margem = 0;
        std::string padrao, fonte, texto, titulo;
        double tamanho = 0;
        bool maximizada = false;
    } c;
    // Replaces the viewer, so printing calls the lambda and opens no window. The lambda refers to
    // the local c, and the earlier viewer is therefore put back before the test ends.
    auto anterior = report::DefineVisualizador([&](report::Relatorio& r) {
        c.margem = r.margemMm;
        c.padrao = r.dispositivoArquivoPadrao;
        c.maximizada = r.visualizacao.maximizada;
        report::Item* memo = report::ProcuraItem(r, "MemoErros");
        // A failed ASSERT here leaves the lambda and not the test. It keeps the lines below from
        // using a null item.
        ASSERT_NE(memo, nullptr);
        c.fonte = memo->fonte.nome;
        c.tamanho = memo->fonte.tamanho;
        c.texto = r.dados->Valor(memo->campo).texto;
        for (auto* b : report::TodasBandas(r))
            for (auto* i : report::TodosItens(*b))
                if (i->texto.rfind("RELATÓRIOS", 0) == 0) c.titulo = i->texto;
    });
    tela->btnimprimirClick();
    report::DefineVisualizador(anterior);
    EXPECT_DOUBLE_EQ(c.margem, 6.35);
    EXPECT_EQ(c.padrao, "PDF");
    EXPECT_TRUE(c.maximizada);
    EXPECT_EQ(c.fonte, "Courier New");
    EXPECT_DOUBLE_EQ(c.tamanho, 8);
    // The two lines of the memo are joined by a plain "\n", and the indentation of the second
    // survives.
    EXPECT_EQ(c.texto, "ERRO: primeira\n     Solução: segunda");
    EXPECT_EQ(c.titulo, "RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS MURAVE");
}

// ---- stored months ---------------------------------------------------------------------------------

class Armazenado : public TelaMensais {
protected:
    void SetUp() override {
        TelaMensais::SetUp();
        int pk = 1;
        // Keys are counted from 1 and end at 12, so a row a test adds under key 100 cannot
        // collide. A null last argument is stored as NULL, a month without an answer.
        auto descritor = [&](int ent, const char* mes, const char* exerc, const char* tipo, const char* armazenado) {
            Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, ARMAZENADO) VALUES (" +
                    std::to_string(pk++) + ", 0, " + std::to_string(ent) + ", '" + mes + "', '" + exerc + "', '" + tipo + "', " +
                    (armazenado ? std::string("'") + armazenado + "'" : std::string("NULL")) + ")");
        };
        for (int ent : {2, 3}) {
            descritor(ent, "01", "2026", "CONTABIL", "S");
            descritor(ent, "01", "2026", "CORRENTE", "S");
            descritor(ent, "02", "2026", "CONTABIL", "N");
            descritor(ent, "02", "2026", "CORRENTE", "N");
            descritor(ent, "04", "2026", "CONTABIL", "N");  // at or after the month: not listed
        }
        descritor(2, "02", "2025", "CONTABIL", "N");         // another year
        descritor(4, "01", "2026", "CONTABIL", "N");         // another court code
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
    }
    void TearDown() override {
        // Released before the base class destroys the data module it was built on.
        mensais.reset();
        TelaMensais::TearDown();
    }
    // Reads what the test database logged for the procedure calls. The order by record position
    // lets the tests compare the sequence and not just the set of calls.
    std::vector<std::string> Chamadas() {
        std::vector<std::string> r;
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT ARGUMENTOS FROM MURAVE_CHAMADAS WHERE PROCEDIMENTO = 'MURAVE_NATCONTRAPARTIDA' ORDER BY RDB$DB_KEY");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldAt(0).AsString());
        return r;
    }
    std::unique_ptr<monthly::TdmMensais> mensais;
};

TEST_F(Armazenado, ListsEarlierMonthsAndTogglesTheMarks) {
    // the month being generated itself is not listed
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, ARMAZENADO) VALUES "
            "(100, 0, 2, '03', '2026', 'CORRENTE', NULL)");
    monthly::TArmazenadoDados d(*mensais, "03", "20", false);
    d.Carrega();
    // Months 01 and 02 have four rows each, two entities by two types, yet come out as one line
    // each because their marks agree.
    ASSERT_EQ(d.Linhas().size(), 2u);
    EXPECT_EQ(d.Linhas()[0].MESREF, "01 - Janeiro");
    EXPECT_EQ(d.Linhas()[0].SIM, "S");
    EXPECT_EQ(d.Linhas()[1].MESREF, "02 - Fevereiro");
    EXPECT_EQ(d.Linhas()[1].NAO, "S");
    using C = monthly::TArmazenadoDados::Coluna;
    // Sim and Não exclude each other, and marking the same column again takes the answer back:
    // "N","S" becomes "S","N" and then "N","N", which counts as unanswered.
    d.Marca(1, C::Sim);
    EXPECT_EQ(std::make_pair(d.Linhas()[1].SIM, d.Linhas()[1].NAO), std::make_pair(std::string("S"), std::string("N")));
    d.Marca(1, C::Sim);
    EXPECT_EQ(std::make_pair(d.Linhas()[1].SIM, d.Linhas()[1].NAO), std::make_pair(std::string("N"), std::string("N")));
    EXPECT_EQ(d.PrimeiraSemResposta(), 1);
    EXPECT_EQ(d.Confirma(), monthly::TArmazenadoDados::Confirmacao::SemResposta);
    EXPECT_TRUE(Chamadas().empty());
    EXPECT_EQ(monthly::RotuloMesArmazenado("14"), "14 - Encerramento Final");
    EXPECT_EQ(monthly::RotuloMesArmazenado("15"), "");
}

TEST_F(Armazenado, SimRunsTheProcedurePerEntityAndMarksTheMonth) {
    Executa("UPDATE DESCRITOR SET ARMAZENADO = NULL WHERE MES = '01' AND ENTIDADE_QVOR = 2 AND TIPO = 'CORRENTE'");
    monthly::TArmazenadoDados d(*mensais, "03", "20", false);
    d.Carrega();
    // month 01 now has a stored row and an unanswered one
    ASSERT_EQ(d.Linhas().size(), 3u);
    EXPECT_EQ(d.PrimeiraSemResposta(), 0);
    d.Marca(0, monthly::TArmazenadoDados::Coluna::Nao);   // the unanswered 01 row
    d.Marca(2, monthly::TArmazenadoDados::Coluna::Sim);   // 02
    EXPECT_EQ(d.Confirma(), monthly::TArmazenadoDados::Confirmacao::Gravado);
    // The stored line of 01 was already Sim, so it runs for both entities together with 02. The
    // line of 01 answered Não adds no call.
    EXPECT_EQ(Chamadas(), (std::vector<std::string>{"2,01,XML,-1", "3,01,XML,-1", "2,02,XML,-1", "3,02,XML,-1"}));
    // Two entities by two document types make four rows. The two counts below show that the update
    // stays within the year and the month.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '02' AND EXERC = '2026' AND ARMAZENADO = 'S'"), 4);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = '2025' AND ARMAZENADO = 'S'"), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '04' AND ARMAZENADO = 'S'"), 0);
    // After the confirmation both entities have the lock date they started with.
    EXPECT_EQ(Trava(2), "31/01/2026");
    EXPECT_EQ(Trava(3), "31/01/2026");
}

TEST_F(Armazenado, FailingProcedureMarksNothingAndKeepsTheLocks) {
    inst->Fiscal().ExecuteImmediate("CREATE EXCEPTION E_NATCONTRAPARTIDA 'natureza indisponivel'");
    // The trigger fails for entity 3 alone. The call for entity 2 comes before it and succeeds, so
    // the test can show that this one is undone as well.
    inst->Fiscal().ExecuteImmediate("CREATE TRIGGER T_FALHA_NAT FOR MURAVE_CHAMADAS BEFORE INSERT AS BEGIN IF (NEW.ARGUMENTOS "
                                    "STARTING WITH '3,') THEN EXCEPTION E_NATCONTRAPARTIDA; END");
    inst->CloseAll();
    monthly::TArmazenadoDados d(*mensais, "03", "20", false);
    d.Carrega();
    // Answers the remaining month, so the confirmation reaches the procedure and does not stop at
    // the unanswered check.
    d.Marca(1, monthly::TArmazenadoDados::Coluna::Sim);
    EXPECT_ANY_THROW(d.Confirma());
    // Not even entity 2's call is left, so the calls share a transaction that was rolled back. The
    // marks and both lock dates are as before.
    EXPECT_TRUE(Chamadas().empty());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '02' AND ARMAZENADO = 'S'"), 0);
    EXPECT_EQ(Trava(2), "31/01/2026");
    EXPECT_EQ(Trava(3), "31/01/2026");
}

TEST_F(Armazenado, DialogStaysOpenUntilEveryMonthIsAnswered) {
    // Month 02 loses its answer while 01 keeps Sim, so the dialog opens with one line to answer.
    Executa("UPDATE DESCRITOR SET ARMAZENADO = NULL WHERE MES = '02'");
    monthly::TFrmArmazenado f(*mensais, "03", "20", false);
    f.show();
    QApplication::processEvents();
    // The title bar offers no close button. Together with the refused reject() below, which is
    // what the Esc key calls, this leaves answering as the way out.
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_EQ(f.Grade()->rowCount(), 2);
    EXPECT_EQ(f.Grade()->item(0, 0)->text().toStdString(), "01 - Janeiro");
    // The first two rows have different backgrounds, as in a list with alternating colours.
    EXPECT_EQ(f.Grade()->item(0, 0)->background().color(), QColor(239, 239, 230));
    EXPECT_EQ(f.Grade()->item(1, 0)->background().color(), QColor(247, 247, 239));
    f.BtnOkClick();
    EXPECT_EQ(Textos(), std::vector<std::string>{"Marque \"Sim\" ou \"Não\" para os meses já gerados.!!!"});
    EXPECT_TRUE(f.isVisible());
    f.reject();
    EXPECT_TRUE(f.isVisible());
    // Row 1, column 2 is Não for February. The calls logged at the end are therefore those of
    // January alone.
    f.DBGrid3CellClick(1, 2);
    EXPECT_EQ(f.Grade()->item(1, 2)->data(Qt::UserRole).toString().toStdString(), "S");
    f.BtnOkClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Chamadas(), (std::vector<std::string>{"2,01,XML,-1", "3,01,XML,-1"}));
}

TEST_F(Armazenado, ConfirmationOnTheRunsOwnConnectionLiftsAndRestoresEveryLockOfAJointPackage) {
    // the run's connection is not the main data module's: the lock routines take its transaction
    db::Connection propria(dm->Conexao.Params());
    propria.Open();
    monthly::TdmMensais m(*dm, propria);
    // The last argument asks for the joint package. Entity 1 does not share code 20, and its lock
    // is checked as well because all locks are concerned here.
    monthly::TArmazenadoDados d(m, "03", "20", true);
    d.Carrega();
    d.Marca(1, monthly::TArmazenadoDados::Coluna::Sim);
    EXPECT_EQ(d.Confirma(), monthly::TArmazenadoDados::Confirmacao::Gravado);
    EXPECT_EQ(Chamadas(), (std::vector<std::string>{"2,01,XML,-1", "3,01,XML,-1", "2,02,XML,-1", "3,02,XML,-1"}));
    // The three dates are read on the main connection and equal the starting ones, so what the
    // other connection lifted was put back and committed.
    EXPECT_EQ(Trava(1), "28/02/2026");
    EXPECT_EQ(Trava(2), "31/01/2026");
    EXPECT_EQ(Trava(3), "31/01/2026");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '02' AND EXERC = '2026' AND ARMAZENADO = 'S'"), 4);
}

// ---- the program's writers behind the driver ----------------------------------------------------------

TEST_F(TelaMensais, DocumentsNotWrittenEndTheRunWithErrors) {
    // Each case asks for one kind of document that cannot be written, with the exact error log
    // expected for it.
    struct Caso {
        bool conciliacao, fundos, contabil;
        std::string base;
        std::vector<std::string> memo;
    };
    const std::vector<Caso> casos = {
        {true, false, false, "",
         {"ERRO: O endereço base dos namespaces do tribunal não foi definido (MURAVE.INI, seção XML, chave NAMESPACE_BASE); o "
          "arquivo CONCILIACOES-BANCARIAS não foi gerado!"}},
        {false, true, false, "http://tribunal.test",
         {"Valores do DREI não foram definidos para o 1º Trimestre, clique no botão \"Previdência\" > \"Rentabilidade de "
          "Investimentos (DREI)\" e informe"}},
        {false, false, true, "",
         {"ERRO: O endereço base dos namespaces do tribunal não foi definido (MURAVE.INI, seção XML, chave NAMESPACE_BASE); o "
          "arquivo CONTA-CONTABIL não foi gerado!"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.memo.front());
        // The cases share one database and one box recorder, so both are emptied to make the
        // checks of each case stand alone.
        Executa("DELETE FROM DESCRITOR");
        dialogos.Limpa();
        monthly::TdmMensais m(*dm);
        monthly::RelatorioExecucaoMemoria memoria;
        // The report in memory takes the screen's place, so the driver runs on the test's own
        // thread and the log can be read back directly.
        m.DefineTela(&memoria);
        m.ArquivoMuraveIni = ini.string();
        monthly::PedidoGeracao p;
        p.ENTIDADE = "1";
        p.CNPJ_CLI = "1";
        // Index 2 is March, the last month of the first quarter. The fund case therefore passes
        // the period rule, and its message speaks of the 1º Trimestre.
        p.ComboMesIndex = 2;
        p.ComboTipoIndex = 0;
        p.ckConciBancariaChecked = c.conciliacao;
        p.ckFundoInvestChecked = c.fundos;
        p.ckcadfundoChecked = p.ckrentChecked = c.fundos;
        p.ckContaContabilChecked = c.contabil;
        // Carries the choices of the request into the module, as the boxes of the screen would.
        monthly::AplicaPedido(m, p);
        monthly::OpcoesEscritoresPrograma o;
        o.baseNamespace = c.base;
        monthly::TEscritoresPrograma escritores(m, *dm, o);
        monthly::EscritoresMensais e;
        // The writers are declared before the set that Preenche fills from them, and both live
        // until GerarXML has returned.
        escritores.Preenche(e);
        // A document that is not written does not stop the run with an exception. It ends as
        // ComErros, with one box pointing to the error log, no record in DESCRITOR and the lock
        // unchanged.
        EXPECT_EQ(monthly::TGeracaoMensal(m, e).GerarXML(), ResultadoGeracao::ComErros);
        EXPECT_EQ(memoria.Memo(), c.memo);
        EXPECT_EQ(Textos(), std::vector<std::string>{"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"});
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
        EXPECT_EQ(Trava(1), "28/02/2026");
    }
}

// The screen's installation reached through a Firebird server of the test's own, as a workstation reaches it.
class TelaMensaisServidor : public TelaMensais {
protected:
    void SetUp() override {
        // The skip returns before the base SetUp. TearDown still runs and copes, because it resets
        // pointers that are still empty.
        if (!test::ServidorTesteConfigurado()) GTEST_SKIP() << "servidor Firebird de teste não iniciado";
        TelaMensais::SetUp();
        privado.emplace();
        const test::TestServer& s = privado->Servidor();
        // The direct connections must be gone before the server opens the same database file.
        dm.reset();
        inst->CloseAll();
        // Rewrites the whole INI with the server's address and credentials. It has to be done
        // before the data module below is created, as that is when the connection is made.
        std::ofstream(inst->IniPath(), std::ios::trunc)
            << "[QVOR]\nAno=" << inst->Year() << "\nServidor=" << s.HostPorta() << "\nSO_Servidor=LINUX\n"
            << "Caminho_Base_Dados=" << inst->RootText() << "\nDiretorio_Servidor=" << inst->RootText() << "\n"
            << "Usuario_Base=" << s.Config().usuario << "\nSenha_Base=" << s.Config().senha << "\n";
        dm = std::make_unique<datamodules::TDM>();
        // Proves that the connection goes through the server. A silent fall back to the local file
        // would make the test meaningless.
        ASSERT_EQ(dm->Conexao.Params().database, s.Alvo(inst->FiscalPath()));
        dialogos.Limpa();
    }
    void TearDown() override {
        // The screen and the data module disconnect while the server is still running, and the
        // server goes afterwards.
        TelaMensais::TearDown();
        privado.reset();
    }
    std::optional<test::ServidorPrivado> privado;
};

// The server stopped and started again while the screen waits: the first "Gerar XML" after its return attaches
// again and runs whole (no box with the server's own text first). With the server gone the click says in
// Portuguese that the server cannot be reached and nothing was done, and runs nothing.
TEST_F(TelaMensaisServidor, FirstRunAfterTheServerCameBackAttachesAgainAndRuns) {
    AbreTela();
    Tipo(0);
    Mes(2);
    Clica(2);
    lento.libera = true;
    // The screen is already open and its connection now leads nowhere. The click is the first to
    // notice.
    privado->Parar();
    dialogos.Limpa();
    tela->BtngerarClick();
    EXPECT_FALSE(tela->Executando());
    ASSERT_EQ(Textos().size(), 1u) << ::testing::PrintToString(Textos());
    EXPECT_EQ(Textos()[0].rfind("Não foi possível alcançar o servidor do banco de dados: nada foi feito.", 0), 0u)
        << Textos()[0];
    // The main window's buttons were not touched, so the click was refused before a run began.
    EXPECT_TRUE(botoes.empty());
    privado->Iniciar();
    // This count uses the data module's connection and so attaches it again. The server is stopped
    // and started once more afterwards, so that the next click meets a dead connection and has to
    // attach by itself.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    privado->Parar();
    privado->Iniciar();
    dialogos.Limpa();
    tela->BtngerarClick();
    ASSERT_TRUE(Espera([&] { return !tela->Executando(); }));
    EXPECT_EQ(tela->UltimoResultado(), ResultadoGeracao::Sucesso) << tela->Memo1()->toPlainText().toStdString();
    ASSERT_FALSE(Textos().empty());
    // The success message must be the very first box. A server error shown before it would take
    // its place.
    EXPECT_EQ(Textos()[0], "Arquivos gerados com sucesso!") << ::testing::PrintToString(Textos());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QVOR = 1 AND MES = '03' AND TIPO = 'CONTABIL'"), 1);
    EXPECT_EQ(Trava(1), "31/03/2026");
}

}  // namespace

// The state images: seven distinct pictures (the planning screen passes 6 for its advice lines); an index
// outside the list draws image 3.
TEST(ImagemEstado, SeteImagensDistintasEForaDaListaAImagem3) {
    std::vector<QImage> imagens;
    for (int k = 0; k <= 6; ++k) imagens.push_back(monthly::ImagemEstado(k).toImage());
    // Compares every pair once, 21 for the seven images, and names the two indexes that turn out
    // equal.
    for (size_t a = 0; a < imagens.size(); ++a)
        for (size_t b = a + 1; b < imagens.size(); ++b) EXPECT_NE(imagens[a], imagens[b]) << a << " and " << b;
    // One index below the list, the first one past its end at 7, and one far beyond.
    for (int fora : {-1, 7, 20}) EXPECT_EQ(monthly::ImagemEstado(fora).toImage(), imagens[3]) << fora;
}
