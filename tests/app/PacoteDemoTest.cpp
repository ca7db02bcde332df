// January's monthly package of the demo's city hall: the demo builder run into a temporary folder, then the
// package driver headless on the program's writers with the demo's own MURAVE.INI. A whole run ends clean,
// writes every document valid against its schema, records its generated documents and moves the diary lock;
// a run cancelled (Cancelar, then "Sim" to the question) leaves no file, no mark and no lock moved. And the
// same package from the program's monthly screen, opened by its main-window button (QVOR_CAPTURA_TELA=<png>:
// the main window captured after the run).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AplicacaoTeste.h"
#include "DataModules/UCaminhos.h"
#include "Inicio.h"
#include "UPrincipalMurave.h"
#include "DataModules/tdm/BaseDados.h"
#include "demo/DadosDemo.h"
#include "monthly/GeracaoMensal.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/telas/Umensais.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "support/TelaCancelavel.h"
#include "support/mensais/EsquemasPacote.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

// The files of January's isolated package of entity 1.
const std::set<std::string> kArquivos = {
    "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML",
    "BALANCETE-ISOLADO_2026_01_Janeiro_CONTA-CONTABIL_A.XML",
    "BALANCETE-ISOLADO_2026_01_Janeiro_CONTAS-CORRENTES_A.XML",
    "MURAVE_CONCILIACAO_2026_01_ENT_1.XML",
};

std::set<std::string> Nomes(const fs::path& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.insert(e.path().filename().string());
    return r;
}

class PacoteDemo : public ::testing::Test {
protected:
    // The demo built once by the tool; each test works on a copy of its own.
    static void SetUpTestSuite() {
        modelo_ = std::make_unique<test::PastaTemporaria>();
        const std::string comando = "'" + std::string(QVOR_DEMO_EXE) + "' '" + (modelo_->Caminho() / "demo").string() +
                                    "' > '" + (modelo_->Caminho() / "demo.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(comando.c_str()), 0);
    }
    static void TearDownTestSuite() { modelo_.reset(); }

    void SetUp() override { Prepara("demo"); }
    void TearDown() override { Fecha(); }

    // A fresh copy of the demo in the test's folder, the program's paths and a monthly module on it.
    void Prepara(const std::string& nome) {
        Fecha();
        ASSERT_TRUE(fs::exists(modelo_->Caminho() / "demo" / "QVOR.INI"));
        demo_ = pasta_.Caminho() / nome;
        fs::copy(modelo_->Caminho() / "demo", demo_, fs::copy_options::recursive);
        // QVOR.INI and MURAVE.INI name the folder the tool built; the copy's own names it
        for (const char* nome : {"QVOR.INI", "MURAVE.INI"}) {
            std::ifstream in(demo_ / nome, std::ios::binary);
            std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            const std::string de = (modelo_->Caminho() / "demo").string();
            for (auto p = texto.find(de); p != std::string::npos; p = texto.find(de, p))
                texto.replace(p, de.size(), demo_.string()), p += demo_.string().size();
            std::ofstream(demo_ / nome, std::ios::binary | std::ios::trunc) << texto;
        }
        datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
        ctx.caminhoExecutavel = (demo_ / "murave").string();
        ctx.instalaTelaExcecao = nullptr;
        datamodules::DefinirCaminhosPrograma(std::make_unique<datamodules::TCaminhos>(ctx));
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        tela = std::make_unique<test::TelaCancelavel>();
        tela->mensais = mensais.get();
        for (int p = 1; p <= 7; ++p) tela->memoria.MarcaParte(p);
        mensais->DefineTela(tela.get());
        mensais->ArquivoMuraveIni = (demo_ / "MURAVE.INI").string();
    }
    void Fecha() {
        mensais.reset();
        tela.reset();
        dm.reset();
        apresentador_.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }

    // January's isolated package of the city hall with the registers, the ledger balance, the current
    // accounts and the bank reconciliation, as the screen asks for it.
    monthly::ResultadoGeracao Gera() {
        monthly::PedidoGeracao p;
        p.ENTIDADE = "1";
        p.ckCadContabeisChecked = p.ckContaContabilChecked = p.ckContaCorrenteChecked = p.ckConciBancariaChecked = true;
        return Gera(p);
    }
    monthly::ResultadoGeracao Gera(monthly::PedidoGeracao p) {
        p.CNPJ_CLI = demo::kCnpjDemo;
        p.ComboMesIndex = 0;
        p.ComboTipoIndex = 0;
        p.AnoLayout = "2026";
        monthly::AplicaPedido(*mensais, p);
        mensais->GERA_ISOLADO = mensais->gravatabela = true;
        monthly::OpcoesEscritoresPrograma o;
        const auto ini = os::ArquivoIni::Ler(demo_ / "MURAVE.INI");
        if (ini) o.baseNamespace = ini->LerTexto("XML", "NAMESPACE_BASE", "");
        o.versao = "1.0.0.0";
        monthly::TEscritoresPrograma programa(*mensais, *dm, o);
        monthly::EscritoresMensais e;
        programa.Preenche(e);
        return monthly::TGeracaoMensal(*mensais, e).GerarXML();
    }
    fs::path PastaXml() const { return demo_ / "xml"; }
    std::string Valor(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string() : q.FieldAt(0).AsString();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& d : dialogos.Pedidos()) r.push_back(d.texto);
        return r;
    }

    static inline std::unique_ptr<test::PastaTemporaria> modelo_;
    test::PastaTemporaria pasta_;
    fs::path demo_;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> mensais;
    std::unique_ptr<test::TelaCancelavel> tela;
};

TEST_F(PacoteDemo, JaneiroDaPrefeituraSemAchadoComArquivosValidos) {
    ASSERT_EQ(Gera(), monthly::ResultadoGeracao::Sucesso) << (tela->memoria.Memo().empty() ? "" : tela->memoria.Memo().front());
    EXPECT_TRUE(tela->memoria.Memo().empty());
    EXPECT_EQ(Textos(), std::vector<std::string>{"Arquivos gerados com sucesso!"});
    ASSERT_EQ(Nomes(PastaXml()), kArquivos);
    for (const auto& nome : kArquivos) {
        SCOPED_TRACE(nome);
        const auto e = test::EsquemaDoArquivo(QVOR_TESTS_DIR, nome);
        ASSERT_TRUE(e.has_value());
        const auto achados = xml::EsquemaXML::Carregar(e->pasta, e->esquema).ValidarArquivo(PastaXml() / nome);
        EXPECT_TRUE(achados.empty()) << achados.size() << " findings, the first at line " << achados.front().linha << ": "
                                     << achados.front().mensagem;
    }
    // the generated documents recorded, the diary lock of the city hall moved to the month's end
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QVOR = 1 AND MES = '01'"), "4");
    EXPECT_EQ(Valor("SELECT CAST(TRAVADIARIO AS VARCHAR(10)) FROM TABEMPRESA WHERE EMPRESA = 1"), "2026-01-31");
}

// Cancelar pressed while a document is under way, "Sim" to "Cancelar?" (asked once at most): the run stops
// there. The
// document under way leaves no file, not even its temporary one; a document finished before keeps its file,
// whole; nothing is marked and no lock moves.
TEST_F(PacoteDemo, CancelamentoNaoDeixaArquivoMarcaNemTravaMovida) {
    struct Caso {
        const char* quando;
        int mensagens;  // processed messages before Cancelar
    };
    // cancelled in the first document, and after two documents were written (one over a file of an
    // earlier run): the folder is left as it was
    const Caso casos[] = {{"the registers", 20}, {"the current accounts", 1000}};
    const std::string anterior = "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quando);
        Prepara(std::string("cancelado-") + std::to_string(c.mensagens));
        std::filesystem::create_directories(PastaXml());
        std::ofstream(PastaXml() / anterior, std::ios::binary) << "de uma execução anterior";
        const std::string travas = Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA");
        const size_t antes = dialogos.Pedidos().size();
        tela->cancelaApos = c.mensagens;
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(Gera(), monthly::ResultadoGeracao::Cancelado);
        const std::vector<std::string> todos = Textos();
        const std::vector<std::string> textos(todos.begin() + static_cast<long>(antes), todos.end());
        EXPECT_LE(std::count(textos.begin(), textos.end(), "Cancelar?"), 1);
        ASSERT_FALSE(textos.empty());
        EXPECT_EQ(textos.back(), "Operação cancelada pelo usuário!");
        EXPECT_EQ(Nomes(PastaXml()), std::set<std::string>{anterior});
        std::ifstream lido(PastaXml() / anterior, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "de uma execução anterior");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCRITOR"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON_CONCILIA WHERE SIT = 'E'"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON WHERE TRAVA_CONCILIA IS NOT NULL"), "0");
        EXPECT_EQ(Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA"), travas);
    }
}

// The demo's pension fund: January's pension step with every box January allows (not the return report nor
// the instalments, quarterly and four-monthly) writes the fund registers, their movement and the DRPA, each
// valid against its schema; with none of the boxes the step says that none was ticked.
TEST_F(PacoteDemo, OFundoDePrevidenciaGeraSeusArquivos) {
    monthly::PedidoGeracao p;
    p.ENTIDADE = std::to_string(demo::kEntidadePrevidenciaDemo);
    p.ckFundoInvestChecked = true;
    p.ckcadfundoChecked = p.ckmovfundoChecked = p.ckrecfundoChecked = true;
    ASSERT_EQ(Gera(p), monthly::ResultadoGeracao::Sucesso) << (tela->memoria.Memo().empty() ? "" : tela->memoria.Memo().front());
    for (const auto& nome : Nomes(PastaXml())) {
        SCOPED_TRACE(nome);
        const auto e = test::EsquemaDoArquivo(QVOR_TESTS_DIR, nome);
        ASSERT_TRUE(e.has_value());
        const auto achados = xml::EsquemaXML::Carregar(e->pasta, e->esquema).ValidarArquivo(PastaXml() / nome);
        EXPECT_TRUE(achados.empty()) << achados.size() << " findings, the first at line " << achados.front().linha << ": "
                                     << achados.front().mensagem;
    }
    EXPECT_EQ(Nomes(PastaXml()).size(), 3u) << ::testing::PrintToString(Nomes(PastaXml()));

    Prepara("sem-caixas");
    monthly::PedidoGeracao nenhum;
    nenhum.ENTIDADE = std::to_string(demo::kEntidadePrevidenciaDemo);
    nenhum.ckFundoInvestChecked = true;
    EXPECT_EQ(Gera(nenhum), monthly::ResultadoGeracao::ComErros);
    EXPECT_EQ(tela->memoria.Memo(), std::vector<std::string>{"ERRO: Nenhum arquivo da Instituição de Previdência foi "
                                                             "marcado! Marque ao menos um dos seus arquivos."});
}

// The program closing under the run (a signal, or its window closed) stops it at the next point where a
// user's cancel is looked at, asking nothing and showing nothing: the folder, the marks and the locks are as
// a confirmed cancel leaves them.
TEST_F(PacoteDemo, EncerramentoDoProgramaParaSemPerguntar) {
    for (int mensagens : {20, 1000}) {
        SCOPED_TRACE(mensagens);
        Prepara("encerrado-" + std::to_string(mensagens));
        const std::string anterior = "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML";
        std::filesystem::create_directories(PastaXml());
        std::ofstream(PastaXml() / anterior, std::ios::binary) << "de uma execução anterior";
        const std::string travas = Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA");
        dialogos.Limpa();
        mensais->DefineEncerramento([this, mensagens] { return tela->memoria.MensagensProcessadas() >= mensagens; });
        EXPECT_EQ(Gera(), monthly::ResultadoGeracao::Cancelado);
        EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;  // no "Cancelar?", no box
        EXPECT_EQ(Nomes(PastaXml()), std::set<std::string>{anterior});
        std::ifstream lido(PastaXml() / anterior, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "de uma execução anterior");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCRITOR"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON_CONCILIA WHERE SIT = 'E'"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON WHERE TRAVA_CONCILIA IS NOT NULL"), "0");
        EXPECT_EQ(Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA"), travas);
    }
}

// The program started on the demo for the demo user: the monthly screen from its button, January's isolated
// package of entity 1 with the four documents checked, generated off the main thread.
TEST_F(PacoteDemo, TelaMensalDoProgramaGeraJaneiroDaPrefeitura) {
    testes::App();
    dialogos.Limpa();
    app::TPrograma programa({{"MURAVE", demo::kUsuarioDemo}, nullptr});
    ASSERT_TRUE(programa.Inicia()) << dialogos.Ultimo().texto;
    auto* w = programa.Principal();
    w->resize(1280, 900);
    w->show();
    QApplication::processEvents();
    w->Botao(QStringLiteral("btnMovimentos"))->click();
    QApplication::processEvents();
    QMdiSubWindow* janela = w->Area()->activeSubWindow();
    ASSERT_NE(janela, nullptr);
    auto* tela = dynamic_cast<monthly::Tfrmmensais*>(janela->widget());
    ASSERT_NE(tela, nullptr);
    tela->COMBOTIPO()->setCurrentIndex(0);
    tela->COMBOTIPOChange();
    tela->RzMes()->setCurrentIndex(0);
    tela->RzMesChange();
    tela->Editempresa()->setText(QStringLiteral("1"));
    tela->EditempresaExit();
    for (int item : {0, 2, 3, 4}) {
        tela->RzCheckList1()->item(item)->setCheckState(Qt::Checked);
        tela->RzCheckList1Click();
    }
    tela->BtngerarClick();
    for (int k = 0; k < 120000 && tela->Executando(); ++k) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QApplication::processEvents();
    ASSERT_FALSE(tela->Executando());
    EXPECT_EQ(tela->UltimoResultado(), monthly::ResultadoGeracao::Sucesso)
        << tela->Memo1()->toPlainText().toStdString() << (Textos().empty() ? "" : Textos().back());
    EXPECT_EQ(Textos().back(), "Arquivos gerados com sucesso!");
    EXPECT_EQ(Nomes(PastaXml()), kArquivos);
    if (const char* captura = std::getenv("QVOR_CAPTURA_TELA")) w->grab().save(QString::fromLocal8Bit(captura));
}

}  // namespace
