// The bid-documents screen offscreen with recording generators and a scripted presenter: purchasing mode, the
// driver's checks in their order, the generators in the list's order with the contract's arguments, the closing
// outcome judged by the error log, and a generator's failure ending the run; the adjustment rows with their
// real generator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "bids/GERA_MURAVE4_AJUSTE.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/telas/ULicitacao.h"
#include "platform/os/ErroConversao.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_bids_tela");

constexpr const char* kSiafiAviso =
    "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!";

struct Chamada {
    int linha;
    ArgumentosGeracao argumentos;
};

class TelaLicitacao : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<test::InstalacaoLicitacoes>();
        pasta = base->inst->Root() / "xml2026";
        fs::create_directories(pasta);
        ini = base->inst->Root() / "MURAVE.INI";
        EscreveIni((pasta / "").string(), std::string(29, 'x') + "3550");
        EmpresaSelecionada().clear();
    }
    void TearDown() override {
        tela.reset();
        base.reset();
        EmpresaSelecionada().clear();
    }
    void EscreveIni(const std::string& dir, const std::string& siafi) {
        std::ofstream(ini) << "[1]\nDIR2026=" << dir << "\nSIAFI_CODIGO=" << siafi << "\n";
    }
    // The screen with a recording generator on every document row (`falha`: the row whose generator adds a file
    // row and throws; `erro`: the row whose generator adds an error-log line).
    void Abre(const std::string& terceiro = "", int falha = -1, int erro = -1) {
        ContextoLicitacao c;
        c.dm = &base->DM();
        c.arquivoMuraveIni = ini.string();
        c.cnpjCliente = [] { return std::string("1"); };
        c.terceiroArgumento = terceiro;
        for (int k = 0; k < kLinhasLicitacao; ++k) {
            if (!kLinhaLicitacao[k].prefixo) continue;
            c.geradores[k] = [this, k, falha, erro](const ArgumentosGeracao& a, const AmbienteGeracao& amb) {
                chamadas.push_back({k, a});
                shell::LinhaArquivo l;
                l.nome = a.layout;
                amb.tela->AdicionaLinhaArquivo(amb.lista->linhas, l);
                amb.lista->LinhaArquivoAtual = amb.lista->linhas++;
                if (k == erro) amb.tela->AdicionaLinhaMemo("Licitação sem objeto");
                if (durante) durante();
                if (k == falha) throw std::runtime_error("conexão perdida");
            };
        }
        c.habilitaBotoesPrincipal = [this](bool ligados) { principal.push_back(ligados); };
        c.pesquisaEmpresa = [this](QWidget*, const std::string&, EntidadeLicitacao&) {
            ++pesquisas;
            return false;
        };
        tela = std::make_unique<TFrmLicitacao>(std::move(c));
    }
    void Entidade(const char* codigo) {
        tela->editempresa()->setText(QString::fromLatin1(codigo));
        tela->editempresaExit();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    std::vector<int> Linhas() const {
        std::vector<int> r;
        for (const auto& c : chamadas) r.push_back(c.linha);
        return r;
    }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    std::unique_ptr<TFrmLicitacao> tela;
    std::vector<Chamada> chamadas;
    std::function<void()> durante;  // called inside every generator
    std::vector<bool> principal;    // the main window's buttons, as the screen switched them
    int pesquisas = 0;
    fs::path pasta, ini;
};

TEST_F(TelaLicitacao, OpensOnTheErrorPageWithItsRowsAndPurchasingMode) {
    Abre("COMPRAS");
    EXPECT_EQ(tela->windowTitle().toStdString(), "Gerar Arquivos XML - Licitação");
    EXPECT_EQ(tela->RzPageControl1()->currentIndex(), 1);
    EXPECT_EQ(tela->RzPageControl1()->tabText(1).toStdString(), "Log Erros");
    ASSERT_EQ(tela->RzCheckList1()->count(), 14);
    EXPECT_EQ(tela->RzCheckList1()->item(0)->text().toStdString(), "// Licitação");
    EXPECT_FALSE(tela->RzCheckList1()->item(0)->flags() & Qt::ItemIsUserCheckable);
    std::vector<int> habilitadas;
    for (int k = 0; k < 14; ++k)
        if (tela->Habilitada(k)) habilitadas.push_back(k);
    EXPECT_EQ(habilitadas, (std::vector<int>{1, 2, 3}));
    Abre("compras");  // compared exactly
    habilitadas.clear();
    for (int k = 0; k < 14; ++k)
        if (tela->Habilitada(k)) habilitadas.push_back(k);
    EXPECT_EQ(habilitadas, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13}));
}

TEST_F(TelaLicitacao, TheEntityEditLooksTheEntityUp) {
    Abre();
    Entidade("1");
    EXPECT_EQ(tela->labelempresa()->text().toStdString(), "1 PREFEITURA");
    EXPECT_EQ(EmpresaSelecionada(), "1");
    Entidade("77");  // not an entity that generates: cleared, the search opens
    EXPECT_TRUE(tela->labelempresa()->text().isEmpty());
    EXPECT_TRUE(EmpresaSelecionada().empty());
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(tela->editempresa()->text().toStdString(), "77");
    Entidade("");
    tela->BtnSelecaoClick();
    EXPECT_EQ(Textos(), std::vector<std::string>{"Entidade não Informada!!!"});
}

// A pasted code that is not a whole number (the key filter lets no letter in) names no entity, and a run with it
// ends on the conversion error before anything is cleared or generated: "1a" is never read as entity 1.
TEST_F(TelaLicitacao, AnEntityCodeThatIsNotANumberIsNeverReadInPart) {
    Abre();
    Entidade("1a");
    EXPECT_TRUE(tela->labelempresa()->text().isEmpty());
    EXPECT_TRUE(EmpresaSelecionada().empty());
    EXPECT_EQ(pesquisas, 1);
    tela->Marca(11, true);
    tela->Memo1()->setPlainText(QStringLiteral("anterior"));
    try {
        tela->btngerarClick();
        ADD_FAILURE() << "no conversion error";
    } catch (const os::ErroConversao& e) {
        EXPECT_EQ(e.TextoLido(), "1a");
    }
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(tela->Memo1()->toPlainText().toStdString(), "anterior");
    EXPECT_FALSE(tela->Executando());
    EXPECT_TRUE(tela->BtnGerar()->isEnabled());
}

TEST_F(TelaLicitacao, TheChecksEndTheRunInTheirOrder) {
    Abre();
    tela->Marca(1, true);
    tela->btngerarClick();
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Informe a Entidade!");
    EXPECT_EQ(base->dialogos.Ultimo().titulo, "Atenção");
    Entidade("1");

    // no MURAVE.INI, then a short SIAFI line
    fs::remove(ini);
    tela->btngerarClick();
    EXPECT_EQ(base->dialogos.Ultimo().texto, kSiafiAviso);
    EscreveIni((pasta / "").string(), "SAO PAULO");
    tela->btngerarClick();
    EXPECT_EQ(base->dialogos.Ultimo().texto, kSiafiAviso);

    // a missing folder: No ends the run
    const fs::path nova = base->inst->Root() / "nova" / "pasta";
    EscreveIni((nova / "").string(), std::string(29, 'x') + "3550");
    base->dialogos.Limpa();
    base->dialogos.Responde(ui::ResultadoModal::Nao);
    tela->btngerarClick();
    ASSERT_EQ(base->dialogos.Quantidade(), 2u);
    EXPECT_EQ(base->dialogos.Pedidos()[0].texto,
              "O diretório " + (nova / "").string() + " onde serão salvos os arquivos XML não existe! Deseja criar?");
    EXPECT_EQ(base->dialogos.Pedidos()[0].padrao, ui::Botao::Nao);
    EXPECT_EQ(base->dialogos.Pedidos()[1].texto,
              "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
    EXPECT_FALSE(fs::exists(nova));
    EXPECT_TRUE(chamadas.empty());

    // nothing ticked: the earlier list and memo stay
    EscreveIni((pasta / "").string(), std::string(29, 'x') + "3550");
    tela->Memo1()->setPlainText(QStringLiteral("anterior"));
    tela->Marca(1, false);
    tela->btngerarClick();
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Selecione um dos arquivos que deseja gerar!");
    EXPECT_EQ(tela->Memo1()->toPlainText().toStdString(), "anterior");

    // one entity with movement and no court code blocks every run
    base->Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE) VALUES (9, 0, 9, 'FUNDO', 3, 'S')");
    base->Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (90, 0, 90, 9, 'N')");
    tela->Marca(1, true);
    tela->btngerarClick();
    EXPECT_EQ(base->dialogos.Ultimo().texto,
              "Existem Entidades sem especificação do código murave fornecido pelo TCE. Entre na opção \"Configurações "
              "Iniciais\" e informe o codigo Murave de cada uma das entidades existentes!");
    EXPECT_TRUE(chamadas.empty());
}

// A missing folder the user has created: made with its parents and the run goes on; one that cannot be made (a
// file stands where a parent folder should be) ends the run with the cancel warning before anything runs.
TEST_F(TelaLicitacao, AMissingFolderIsCreatedOnYesOrTheRunEnds) {
    Abre();
    Entidade("1");
    tela->Marca(1, true);
    const fs::path nova = base->inst->Root() / "nova" / "pasta";
    EscreveIni((nova / "").string(), std::string(29, 'x') + "3550");
    base->dialogos.Responde(ui::ResultadoModal::Sim);
    tela->btngerarClick();
    EXPECT_TRUE(fs::is_directory(nova));
    EXPECT_EQ(Linhas(), std::vector<int>{1});

    std::ofstream(base->inst->Root() / "arquivo") << "x";
    const fs::path impossivel = base->inst->Root() / "arquivo" / "pasta";
    EscreveIni((impossivel / "").string(), std::string(29, 'x') + "3550");
    base->dialogos.Limpa();
    base->dialogos.Responde(ui::ResultadoModal::Sim);
    tela->btngerarClick();
    EXPECT_EQ(base->dialogos.Ultimo().texto,
              "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
    EXPECT_EQ(Linhas(), std::vector<int>{1});
}

// The generators get the entity the edit accepted: a typed code that names no entity that generates (the search
// then cancelled) hands them none, so no document of that entity is made.
TEST_F(TelaLicitacao, TheGeneratorsGetOnlyTheEntityTheEditAccepted) {
    base->Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'N' WHERE EMPRESA = 2");
    Abre();
    Entidade("2");
    ASSERT_TRUE(tela->labelempresa()->text().isEmpty());
    tela->Marca(1, true);
    tela->btngerarClick();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].argumentos.empresa, "");
}

TEST_F(TelaLicitacao, TickedRowsRunInTheListsOrderWithTheContractsArguments) {
    Abre("", -1, 6);
    Entidade("1");
    for (int k : {13, 6, 5, 1}) tela->Marca(k, true);
    tela->btngerarClick();
    EXPECT_EQ(Linhas(), (std::vector<int>{1, 5, 6, 13}));
    ASSERT_EQ(chamadas.size(), 4u);
    EXPECT_EQ(chamadas[0].argumentos.layout, "MURAVE4_LIC_REG_SIM_2026_A");
    EXPECT_EQ(chamadas[0].argumentos.municipio, "3550");
    EXPECT_EQ(chamadas[0].argumentos.codigoEntidade, 101);
    EXPECT_EQ(chamadas[0].argumentos.empresa, "1");
    EXPECT_EQ(chamadas[0].argumentos.pasta, (pasta / "").string());
    EXPECT_EQ(chamadas[1].argumentos.instrumento, "CONTRATO");
    EXPECT_EQ(chamadas[2].argumentos.instrumento, "EMPENHO");
    EXPECT_EQ(chamadas[3].argumentos.layout, "MURAVE4_PAGAMENTO_2026_A");
    EXPECT_EQ(tela->ProgTotal()->maximum(), 4);
    EXPECT_EQ(tela->ProgTotal()->value(), 4);
    EXPECT_EQ(tela->lstArqs()->topLevelItemCount(), 4);
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Existem Arquivo(s) Gerado(s) com Erro!");
    EXPECT_EQ(tela->RzPageControl1()->currentIndex(), 1);

    // a clean run: the list and memo start again
    Abre();
    Entidade("1");
    tela->Marca(3, true);
    tela->btngerarClick();
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Arquivo(s) Gerado(s) com Sucesso!");
    EXPECT_EQ(tela->RzPageControl1()->currentIndex(), 0);
}

TEST_F(TelaLicitacao, AThrowingGeneratorEndsTheRun) {
    Abre("", 5);
    Entidade("1");
    for (int k : {1, 5, 7}) tela->Marca(k, true);
    tela->btngerarClick();
    EXPECT_EQ(Linhas(), (std::vector<int>{1, 5}));
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Erro ao Gerar o xml!\rconexão perdida");
    EXPECT_EQ(tela->EstadoLinha(1), shell::kEstadoErros);
    EXPECT_EQ(tela->Lista().LinhaArquivoAtual, 1);
    EXPECT_FALSE(tela->Executando());
    EXPECT_TRUE(tela->BtnGerar()->isEnabled());

    // the first document failing: the list's first row is the one marked
    Abre("", 1);
    Entidade("1");
    tela->Marca(1, true);
    tela->btngerarClick();
    EXPECT_EQ(tela->Lista().LinhaArquivoAtual, 0);
    EXPECT_EQ(tela->EstadoLinha(0), shell::kEstadoErros);
}

TEST_F(TelaLicitacao, ARunHoldsTheScreenAndTheMainWindowUntilItEnds) {
    Abre();
    Entidade("1");
    tela->Marca(1, true);
    bool executando = false, gerarLigado = true, fechou = true;
    durante = [&] {
        executando = tela->Executando();
        gerarLigado = tela->BtnGerar()->isEnabled();
        fechou = tela->close();
        tela->btngerarClick();  // a second press while running
    };
    tela->btngerarClick();
    EXPECT_TRUE(executando);
    EXPECT_FALSE(gerarLigado);
    EXPECT_FALSE(fechou);
    EXPECT_EQ(Linhas(), std::vector<int>{1});
    EXPECT_EQ(principal, (std::vector<bool>{false, true}));
    EXPECT_FALSE(tela->Executando());
    EXPECT_TRUE(tela->BtnGerar()->isEnabled());
}

// The adjustment rows with the real generator: both instruments run, in that order, each with its own file; a
// finding of the contract form leaves the commitment form's file alone and ends the screen with the error message.
TEST_F(TelaLicitacao, AdjustmentRowsRunBothInstrumentsWithAFileEach) {
    const fs::path fixtures = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures";
    base = std::make_unique<test::InstalacaoLicitacoes>(std::vector<std::string>{
        test::LeArquivo(fixtures / "contratos.sql"), test::LeArquivo(fixtures / "ajustes.sql")});
    pasta = base->inst->Root() / "xml2025";
    fs::create_directories(pasta);
    ini = base->inst->Root() / "MURAVE.INI";
    std::ofstream(ini) << "[1]\nDIR2025=" << (pasta / "").string() << "\nSIAFI_CODIGO=" << std::string(29, 'x') << "3550\n";
    base->Executa("UPDATE CONTRATOS SET OBJETO_COMPLETO = NULL WHERE PK_CONTRATOS = 10");
    ContextoLicitacao c;
    c.dm = &base->DM();
    c.arquivoMuraveIni = ini.string();
    c.cnpjCliente = [] { return std::string("1"); };
    for (int linha : {5, 6})
        c.geradores[linha] = [](const ArgumentosGeracao& a, const AmbienteGeracao& amb) {
            GERA_XML_AJUSTE(a, amb, "https://tribunal.test");
        };
    tela = std::make_unique<TFrmLicitacao>(std::move(c));
    Entidade("1");
    tela->Marca(5, true);
    tela->Marca(6, true);
    tela->btngerarClick();
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_0_AJUSTE_CONTRATO_LT8.XML"));
    EXPECT_TRUE(fs::is_regular_file(pasta / "MURAVE4_0_AJUSTE_EMPENHO_LT8.XML"))
        << tela->Memo1()->toPlainText().toStdString();
    ASSERT_EQ(tela->lstArqs()->topLevelItemCount(), 2);
    EXPECT_EQ(tela->EstadoLinha(0), shell::kEstadoErros);
    EXPECT_EQ(tela->EstadoLinha(1), shell::kEstadoGerado);
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Existem Arquivo(s) Gerado(s) com Erro!");
}

}  // namespace

// With QVOR_CAPTURA_TELA set to a PNG path: the screen after a run with findings, 1280x800, for a look.
TEST_F(TelaLicitacao, Captura) {
    const char* destino = std::getenv("QVOR_CAPTURA_TELA");
    if (!destino) GTEST_SKIP() << "QVOR_CAPTURA_TELA not set";
    Abre("", -1, 1);
    Entidade("1");
    for (int k : {1, 3, 5}) tela->Marca(k, true);
    tela->btngerarClick();
    tela->resize(1280, 800);
    tela->show();
    QApplication::processEvents();
    EXPECT_TRUE(tela->grab().save(QString::fromLocal8Bit(destino)));
}
