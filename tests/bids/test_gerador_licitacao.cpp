// The bid-document generator frame with a test generator on the procurement fixture: the send register and
// its audit lines, the scoped batch numbers, the completion in its order (no file and no mark on findings; a
// failed save, rename or hook leaves no file, mark, number or stored copy, and the earlier file whole).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "DataModules/UCadCli.h"
#include "DataModules/UNumeracao.h"
#include "DataModules/log/UdmLog.h"
#include "bids/GeradorLicitacao.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/os/Ambiente.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "support/MorteAForca.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

using RelogioFixo = test::RelogioLicitacoes;
using test::LeArquivo;

// A generator of the family: the entity's marked bids (every document type), one element per bid, the bid's
// marks on CADLICITACAO and CADLIC and one stored copy per bid.
class TGeradorTeste final : public TGeradorLicitacao {
public:
    TGeradorTeste() {
        d_.nomeBase = "MURAVE4_0_TESTE.XML";
        d_.familia = "LIC_TESTE";
        d_.mensagemErros = kErroGerarOsArquivos;
        d_.mensagemSucesso = kArquivosGeradosSucesso;
        d_.tabelaArquivo = "CADLICITACAO";
        d_.lote = ContadorEnvio::LoteLicitacao;
    }
    const TDescricaoGerador& Descricao() const override { return d_; }
    bool Escreve(TExecucaoLicitacao& run) override {
        TConsultaLic c = consulta.Vazia()
                             ? TMURAVE_LicSQL::sql_lic(kLicTodas, db::Value(run.Argumentos().empresa), run.FiltraDB("L", "AND"))
                             : consulta;
        if (!run.AbreConsulta("Registro de Preço", c, run.QrGeral) || run.QrGeral.IsEmpty()) return false;
        auto raiz = run.Documento.CreateDocumentElement("Teste");
        run.AvancaProgresso(0, run.QrGeral.RecordCount(), false);
        for (run.QrGeral.First(); !run.QrGeral.Eof(); run.QrGeral.Next()) {
            run.AvancaProgresso(0, 0, true);
            const std::string numlic = run.QrGeral.FieldByName("NUMLIC").AsString();
            // the tree as the record starts: the records not yet handed over
            noRaiz.push_back(raiz.ChildNodeCount());
            auto item = raiz.AddChild("Licitacao");
            qvor::xml::DescarregaAnteriores(item);
            item.SetText(numlic);
            if (aCadaRegistro) aCadaRegistro(static_cast<int>(noRaiz.size()));
            if (numlic == erroEm) run.AdicionaErro("Licitação sem objeto: " + numlic);
            run.Registro.MarcaEnviado(DestinoEnvio::Licitacao, {numlic}, run.Hoje());
            run.Registro.MarcaEnviado(DestinoEnvio::LicitacaoCadastro, {numlic}, run.Hoje());
            run.AdicionaArquivo(LinhaArquivoRegistro{numlic, {}, {}});
        }
        run.QrGeral.Close();
        return true;
    }
    void Conclusao(TConclusaoLicitacao& c) override {
        if (gancho) gancho(c);
    }

    TDescricaoGerador d_;
    std::string erroEm;
    TConsultaLic consulta;
    std::function<void(TConclusaoLicitacao&)> gancho;
    std::function<void(int)> aCadaRegistro;  // after the n-th record's element is made
    std::vector<std::size_t> noRaiz;         // the root's children as each record starts
};

// The temporary files ("*.tmp") of a folder.
std::vector<fs::path> Temporarios(const fs::path& pasta) {
    std::vector<fs::path> r;
    for (const auto& f : fs::directory_iterator(pasta))
        if (f.path().extension() == ".tmp" && f.path().filename().string().rfind(".qvor-", 0) != 0) r.push_back(f.path());
    return r;
}

class Gerador : public ::testing::Test {
protected:
    void SetUp() override { Prepara({}); }
    void Prepara(std::vector<std::string> extra) {
        base = std::make_unique<test::InstalacaoLicitacoes>(std::move(extra));
        pasta = base->inst->Root() / "xml";
        fs::create_directories(pasta);
    }
    void TearDown() override {
        datamodules::DefinirDmLog(nullptr);
        log.reset();
        base.reset();
    }
    // The audit log of the main data module's connection, as start-up makes it.
    void ComLog() {
        auto& dm = base->DM();
        datamodules::TContextoLog ctx;
        ctx.conexaoPrincipal = [&dm] { return &dm.Conexao; };
        ctx.usuario = [] { return std::string("ana"); };
        ctx.cadCli = [&dm] { return dm.CADCLI.get(); };
        ctx.parametrosBDLog = [this] { return base->inst->Params(base->inst->FiscalPath()); };
        ctx.executavel = datamodules::TInfoExecutavel{"/opt/qvor/murave", "murave", "1.0.0.0"};
        log = std::make_unique<datamodules::TdmLog>(std::move(ctx));
        datamodules::DefinirDmLog(log.get());
    }
    ArgumentosGeracao Argumentos(const std::string& empresa = "1") const {
        ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = NomeLayout("MURAVE4_TESTE_");
        a.empresa = empresa;
        return a;
    }
    AmbienteGeracao Ambiente(shell::ISalvadorArquivoXML* salvador = nullptr) {
        AmbienteGeracao amb;
        amb.dm = &base->DM();
        amb.tela = &tela;
        amb.lista = &lista;
        amb.salvador = salvador;
        amb.notificador = notificador;
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.2.3.4";
        return amb;
    }
    void Gera(TGeradorTeste& g, const std::string& empresa = "1", shell::ISalvadorArquivoXML* salvador = nullptr) {
        GeraDocumento(g, Argumentos(empresa), Ambiente(salvador));
    }
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    int Conta(const std::string& sql) { return std::stoi(base->Valor(sql)); }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    std::unique_ptr<datamodules::TdmLog> log;
    shell::RelatorioExecucaoMemoria tela;
    TListaArquivos lista;
    RelogioFixo relogio;
    fs::path pasta;
    shell::INotificador* notificador = nullptr;
};

TEST_F(Gerador, CleanRunNumbersTheBatchAfterTheHighestStoredOneAsANumber) {
    // stored batches of text: "41" and "9" (above "41" as text)
    base->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '41' WHERE PK_CADLICITACAO = 4");
    base->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '9' WHERE PK_CADLICITACAO = 5");
    TGeradorTeste g;
    Gera(g);
    const fs::path arquivo = pasta / "MURAVE4_0_TESTE_LT42.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo));
    EXPECT_FALSE(fs::exists(arquivo.string() + ".tmp"));
    EXPECT_NE(LeArquivo(arquivo).find("<Licitacao>3</Licitacao>"), std::string::npos);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE LOTEENVIO_TCE = '42' AND ENVIOU_TCE = 'S' AND CADLIC = 'S' "
                    "AND DTENVIO_TCE = '2026-09-04'"),
              3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE LOTEENVIO_TCE = 42 AND ENVIOTCE = 'S'"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'CADLICITACAO' AND DATA = '2026-09-04' "
                    "AND ARQUIVO IS NOT NULL"),
              3);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kArquivosGeradosSucesso});
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].nome, "MURAVE4_0_TESTE_LT42.XML");
    EXPECT_EQ(tela.Linhas()[0].registros, "3");
    EXPECT_EQ(tela.Linhas()[0].descricao, "Registro de Preço");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
    EXPECT_EQ(tela.Label(), "MURAVE4_0_TESTE_LT42.XML");
    EXPECT_EQ(tela.EstadoDaBarra(shell::Barra::Progresso), (shell::EstadoBarra{3, 3}));
    EXPECT_EQ(lista.LinhaArquivoAtual, 0);
}

// Another connection of the program finds its server gone while the document is written (the client library
// marks it lost) and the run's own connection goes on: the loss is the document's: no file, no mark, no stored
// copy, and the message says that the connection was lost.
TEST_F(Gerador, AServerLostMeanwhileWritesNoFileAndMarksNothing) {
    db::Connection outra(base->inst->Params(base->inst->FiscalPath()));
    outra.Open();
    const int marcadas = Conta("SELECT COUNT(*) FROM CADLIC WHERE ENVIOTCE = 'S'");
    TGeradorTeste g;
    g.aCadaRegistro = [&](int n) {
        if (n == 2) outra.MarkLost();
    };
    Gera(g);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE ENVIOTCE = 'S'"), marcadas);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{
                               "A conexão com o servidor do banco de dados foi perdida durante a geração. Nada desta "
                               "geração foi gravado: os arquivos e os registros ficaram como estavam. Verifique a rede e o "
                               "servidor e gere novamente."});
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_NE(tela.Linhas()[0].estado, shell::kEstadoGerado);
}

TEST_F(Gerador, FirstBatchIsOneAndNothingMarkedWritesNothing) {
    TGeradorTeste g;
    Gera(g, "9");  // an entity with nothing marked
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].registros, "0");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_TRUE(Mensagens().empty());

    Gera(g);
    EXPECT_TRUE(fs::is_regular_file(pasta / "MURAVE4_0_TESTE_LT1.XML"));
    EXPECT_EQ(lista.LinhaArquivoAtual, 1);
}

TEST_F(Gerador, TwoWorkstationsAtOnceGetConsecutiveBatches) {
    base->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '41' WHERE PK_CADLICITACAO = 4");
    db::Connection a(base->inst->Params(base->inst->FiscalPath())), b(base->inst->Params(base->inst->FiscalPath()));
    a.Open();
    b.Open();
    db::Transaction ta(a);
    TContadoresEnvio::Reserva(ta, {ContadorEnvio::LoteLicitacao});
    ta.Start();
    TContadoresEnvio na(ta, 0);
    EXPECT_EQ(na.Proximo(ContadorEnvio::LoteLicitacao), 42);
    a.ExecuteImmediate(ta, "UPDATE CADLICITACAO SET LOTEENVIO_TCE = '42' WHERE PK_CADLICITACAO = 1");
    std::int64_t segundo = 0;
    std::thread outra([&] {
        db::Transaction tb(b);
        TContadoresEnvio::Reserva(tb, {ContadorEnvio::LoteLicitacao});
        tb.Start();  // waits for the first workstation's transaction
        TContadoresEnvio nb(tb, 3);  // another partition: the bid batch is table-wide
        segundo = nb.Proximo(ContadorEnvio::LoteLicitacao);
        tb.Commit();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ta.Commit();
    outra.join();
    EXPECT_EQ(segundo, 43);
}

TEST_F(Gerador, FindingsWriteNoFileMarkNothingAndShowTheErrorPage) {
    TGeradorTeste g;
    g.erroEm = "2";
    Gera(g);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X'"), 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(tela.Memo(), std::vector<std::string>{"Licitação sem objeto: 2"});
    EXPECT_EQ(tela.Aba(), 1);
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kErroGerarOsArquivos});
    // the next clean run stores only its own records' copies
    g.erroEm.clear();
    Gera(g);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 3);
}

TEST_F(Gerador, AFailedOpenIsReportedAndKeepsTheRowAtZero) {
    TGeradorTeste g;
    Gera(g, "9");  // a row of its own, done
    g.consulta.sql = "SELECT NUMLIC FROM TABELA_QUE_NAO_EXISTE";
    Gera(g);
    ASSERT_EQ(tela.Linhas().size(), 1u);  // the failed query has no row of its own
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
    ASSERT_EQ(tela.Memo().size(), 1u);
    EXPECT_EQ(tela.Memo()[0].rfind("ERRO: ", 0), 0u);
    ASSERT_EQ(base->dialogos.Quantidade(), 1u);
    EXPECT_EQ(base->dialogos.Ultimo().titulo, "Atenção");
    EXPECT_NE(tela.Memo()[0].find(base->dialogos.Ultimo().texto), std::string::npos);
    EXPECT_TRUE(fs::is_empty(pasta));
}

// The query's row: the label's text, the query's count, the description, state 2, made current; the bar's
// total is the count and its completed parts go back to 0. Once the driver has emptied the list, a query that
// fails still gives its memo line and box, and marks no row.
TEST_F(Gerador, TheQueryRowTakesTheCountWithTheBarAtZeroAndAFailureAfterTheListIsEmptiedMarksNoRow) {
    TGeradorTeste g;
    TExecucaoLicitacao run(g, Argumentos(), Ambiente());
    run.DefineLabel("MURAVE4_0_TESTE.XML");
    run.AvancaProgresso(5, 10, false);
    ASSERT_TRUE(run.AbreConsulta("Registro de Preço",
                                 TMURAVE_LicSQL::sql_lic(kLicTodas, db::Value("1"), run.FiltraDB("L", "AND")), run.QrGeral));
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].nome, "MURAVE4_0_TESTE.XML");
    EXPECT_EQ(tela.Linhas()[0].registros, "3");
    EXPECT_EQ(tela.Linhas()[0].descricao, "Registro de Preço");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoPreenchendo);
    EXPECT_EQ(tela.EstadoDaBarra(shell::Barra::Progresso), (shell::EstadoBarra{0, 3}));
    EXPECT_EQ(lista.LinhaArquivoAtual, 0);

    lista.linhas = 0;  // the driver's next run empties the list and leaves the index
    EXPECT_FALSE(run.AbreConsulta("Registro de Preço", TConsultaLic{"SELECT NUMLIC FROM TABELA_QUE_NAO_EXISTE", {}},
                                  run.QrGeral));
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoPreenchendo);
    ASSERT_EQ(tela.Memo().size(), 1u);
    EXPECT_EQ(tela.Memo()[0].rfind("ERRO: ", 0), 0u);
    EXPECT_EQ(base->dialogos.Quantidade(), 1u);
}

TEST_F(Gerador, ARefusedRenameLeavesNoMarkNoCopyNoTemporaryAndTheEarlierFile) {
    const fs::path arquivo = pasta / "MURAVE4_0_TESTE_LT1.XML";
    std::ofstream(arquivo) << "ANTERIOR";
    TGeradorTeste g;
    test::SalvadorQueFalha salvador("renomear recusado", "LIC_TESTE");
    EXPECT_THROW(Gera(g, "1", &salvador), shell::ErroArquivo);
    EXPECT_EQ(LeArquivo(arquivo), "ANTERIOR");
    EXPECT_FALSE(fs::exists(arquivo.string() + ".tmp"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X'"), 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE ENVIOTCE = 'S'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao Gerar o xml MURAVE4_0_TESTE_LT1.XML!"});
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
    EXPECT_EQ(tela.Memo(), std::vector<std::string>{"ERRO: renomear recusado"});
}

// Written ahead, the tree holds at each record's start only the record before it (handed over then), the text
// goes to a temporary file of the folder while the walk runs, and the file is byte for byte the one written whole.
TEST_F(Gerador, WrittenAheadTheTreeHoldsTheCurrentRecordOnlyAndTheFileIsTheWholeOne) {
    std::string inteiro;
    for (const bool antes : {false, true}) {
        SCOPED_TRACE(antes ? "written ahead" : "whole");
        TGeradorTeste g;
        g.d_.escreveAntes = antes;
        // every bid, whatever its marks: both runs write the same records
        g.consulta.sql = "SELECT NUMLIC FROM CADLICITACAO ORDER BY PK_CADLICITACAO";
        std::vector<std::size_t> temporarios;
        g.aCadaRegistro = [&](int) { temporarios.push_back(Temporarios(pasta).size()); };
        Gera(g);
        ASSERT_GE(g.noRaiz.size(), 4u);
        EXPECT_EQ(*std::max_element(g.noRaiz.begin(), g.noRaiz.end()), antes ? 1u : g.noRaiz.size() - 1);
        EXPECT_EQ(temporarios, std::vector<std::size_t>(g.noRaiz.size(), antes ? 1u : 0u));
        const fs::path arquivo = pasta / (antes ? "MURAVE4_0_TESTE_LT2.XML" : "MURAVE4_0_TESTE_LT1.XML");
        ASSERT_TRUE(fs::is_regular_file(arquivo));
        if (antes)
            EXPECT_EQ(LeArquivo(arquivo), inteiro);
        else
            inteiro = LeArquivo(arquivo);
        EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), antes ? 2 : 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), static_cast<int>(g.noRaiz.size()) * (antes ? 2 : 1));
    }
}

// The wait window while the file is saved: shown with its text and closed again, also when the save fails.
TEST_F(Gerador, TheWaitWindowShowsWhileSavingAndClosesAfterAFailure) {
    struct Janela final : shell::INotificador {
        std::vector<std::string> eventos;
        void MostraAviso(const std::string& t) override { eventos.push_back("aviso " + t); }
        void MostraAguarde(const std::string& t) override { eventos.push_back("mostra " + t); }
        void FechaAguarde() override { eventos.push_back("fecha"); }
    };
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "refused rename" : "clean");
        Prepara({});
        Janela janela;
        notificador = &janela;
        TGeradorTeste g;
        test::SalvadorQueFalha recusa("renomear recusado", "LIC_TESTE");
        if (falha)
            EXPECT_THROW(Gera(g, "1", &recusa), shell::ErroArquivo);
        else
            Gera(g);
        EXPECT_EQ(janela.eventos, (std::vector<std::string>{"mostra Salvando Arquivo...", "fecha"}));
        notificador = nullptr;
    }
}

// A failure before the batch number exists names the document's base name.
TEST_F(Gerador, AFailureBeforeTheBatchNumberNamesTheBaseName) {
    base->Executa("ALTER TABLE CADLICITACAO ALTER COLUMN LOTEENVIO_TCE TO LOTEENVIO_TCE_FORA");
    TGeradorTeste g;
    EXPECT_ANY_THROW(Gera(g));
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao Gerar o xml MURAVE4_0_TESTE.XML!"});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE ENVIOTCE = 'S'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
}

class GeradorGancho : public Gerador {
protected:
    void SetUp() override {
        Prepara({"INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CODIGO, CODTCE) VALUES (1, 0, 1, '7');"});
    }
};

TEST_F(GeradorGancho, TheHookNumbersDocumentAndRowsAndItsFailureRollsAllBack) {
    TGeradorTeste g;
    g.d_.contadoresConclusao = {ContadorEnvio::CodigoTCEAditamento};
    g.gancho = [](TConclusaoLicitacao& c) {
        const std::string codigo = std::to_string(c.contadores.Proximo(ContadorEnvio::CodigoTCEAditamento));
        c.execucao.Documento.DocumentElement().AddChild("CodigoTCE").SetText(codigo);
        c.execucao.Registro.Adiciona({DestinoEnvio::Aditamento, {"1"}, CampoEnvio::CodigoTCE, codigo});
        throw std::runtime_error("falha do gancho");
    };
    EXPECT_THROW(Gera(g), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(base->Valor("SELECT CODTCE FROM CONTRATOSADITAMENTO"), "7");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X'"), 4);

    auto falha = g.gancho;
    g.gancho = [](TConclusaoLicitacao& c) {
        const std::string codigo = std::to_string(c.contadores.Proximo(ContadorEnvio::CodigoTCEAditamento));
        c.execucao.Documento.DocumentElement().AddChild("CodigoTCE").SetText(codigo);
        c.execucao.Registro.Adiciona({DestinoEnvio::Aditamento, {"1"}, CampoEnvio::CodigoTCE, codigo});
    };
    Gera(g);
    EXPECT_NE(LeArquivo(pasta / "MURAVE4_0_TESTE_LT1.XML").find("<CodigoTCE>8</CodigoTCE>"), std::string::npos);
    EXPECT_EQ(base->Valor("SELECT CODTCE FROM CONTRATOSADITAMENTO"), "8");
}

// ---- the send register on its own ----------------------------------------------------------------------------

TEST_F(Gerador, RegisterMarksInOneTransactionWithOneAuditLinePerStatement) {
    auto& dm = base->DM();
    ComLog();
    const int antes = Conta("SELECT COUNT(*) FROM LOG_DB");
    datamodules::TCadCli semParticao(dm.Conexao, -1);

    TRegistroEnvio vazio;
    EXPECT_TRUE(RegistraEnvio(vazio, dm.Conexao, semParticao, "ana"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM LOG_DB"), antes);

    TRegistroEnvio r;
    r.MarcaEnviado(DestinoEnvio::Licitacao, {"1"}, "04.09.2026");
    r.MarcaEnviado(DestinoEnvio::LicitacaoCadastro, {"1"}, "04.09.2026");
    ASSERT_EQ(r.Linhas().size(), 6u);
    EXPECT_TRUE(RegistraEnvio(r, dm.Conexao, semParticao, "ana", 5));
    EXPECT_TRUE(r.Vazio());
    EXPECT_EQ(base->Valor("SELECT ENVIOU_TCE || CADLIC || LOTEENVIO_TCE FROM CADLICITACAO WHERE NUMLIC = 1"), "SS5");
    EXPECT_EQ(base->Valor("SELECT ENVIOTCE || LOTEENVIO_TCE FROM CADLIC WHERE NUMLIC = '1'"), "S5");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM LOG_DB"), antes + 6);
    EXPECT_EQ(base->Valor("SELECT FIRST 1 CAST(LOG AS VARCHAR(500)) FROM LOG_DB WHERE ACAO = 'SQL' ORDER BY ID"),
              "update CADLICITACAO set ENVIOU_TCE = 'S', CADLIC = 'S'  where NUMLIC = '1'");

    // a failure on the fourth row: the message, nothing written, every row still queued, no audit line
    TRegistroEnvio f;
    f.MarcaEnviado(DestinoEnvio::Licitacao, {"2"}, "04.09.2026");
    f.Adiciona({DestinoEnvio::LicitacaoCadastro, {"2"}, CampoEnvio::Data, "31.02.2026"});
    f.Adiciona({DestinoEnvio::LicitacaoCadastro, {"2"}, CampoEnvio::Status, "S"});
    f.Adiciona({DestinoEnvio::LicitacaoCadastro, {"2"}, CampoEnvio::Lote, "6"});
    EXPECT_FALSE(RegistraEnvio(f, dm.Conexao, semParticao, "ana", 6));
    EXPECT_EQ(f.Linhas().size(), 6u);
    EXPECT_EQ(base->Valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 2"), "X");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM LOG_DB"), antes + 6);
    ASSERT_EQ(base->dialogos.Quantidade(), 1u);
    EXPECT_EQ(base->dialogos.Ultimo().texto.rfind("Erro ao registrar o Envio!!! \r\rErro: ", 0), 0u) << base->dialogos.Ultimo().texto;
}

TEST_F(Gerador, RegisterStatementsComeFromTheClosedDescriptorWithThePartition) {
    auto& con = base->inst->Fiscal();
    datamodules::TCadCli particao3(con, 3), semParticao(con, -1);
    TRegistroEnvio r;
    r.MarcaEnviado(DestinoEnvio::LicitacaoCadastro, {"6"}, "04.09.2026");
    r.Adiciona({DestinoEnvio::Pagamento, {"10", "2"}, CampoEnvio::Status, "S"});
    // a kind and column that come back after another take their own text again; a quote in a value is doubled
    r.Adiciona({DestinoEnvio::LicitacaoCadastro, {"O'Neil"}, CampoEnvio::Status, "S"});
    const auto com3 = r.Comandos(particao3, 9);
    EXPECT_EQ(com3[4].sql, com3[0].sql);
    EXPECT_EQ(com3[4].auditoria, "update CADLIC set ENVIOTCE = 'S' where NUMLIC = 'O''Neil'  AND CADLIC.DB = 3 ");
    EXPECT_EQ(com3[0].sql, "update CADLIC set ENVIOTCE = :CAMPOVALOR where NUMLIC = :CHAVEVALOR  AND CADLIC.DB = 3 ");
    EXPECT_EQ(com3[2].auditoria, "update CADLIC set LOTEENVIO_TCE = '9' where NUMLIC = '6'  AND CADLIC.DB = 3 ");
    EXPECT_EQ(com3[3].sql,
              "update DESSUB set ENVIOU_TCE = :CAMPOVALOR where PKEMP = :CHAVEVALOR AND NUMSUB = :CHAVEVALOR2  AND DESSUB.DB = 3 ");
    EXPECT_EQ(r.Comandos(semParticao, 9)[0].sql.find("DB ="), std::string::npos);
    // the descriptor refuses a column or keys the kind does not have
    EXPECT_THROW(r.Adiciona({DestinoEnvio::Licitacao, {"1"}, CampoEnvio::TipoEnvio, "C"}), std::invalid_argument);
    EXPECT_THROW(r.Adiciona({DestinoEnvio::Licitacao, {"1", "2"}, CampoEnvio::Status, "S"}), std::invalid_argument);
    EXPECT_STREQ(ColunaEnvio(DestinoEnvio::Empenho, CampoEnvio::TipoEnvio), "ENVIO_TIPO_TCE");
    EXPECT_STREQ(ColunaEnvio(DestinoEnvio::DocumentoFiscal, CampoEnvio::Status), "ENVIOU_DOC_TCE");
    EXPECT_STREQ(ColunaEnvio(DestinoEnvio::RegistroObra, CampoEnvio::Lote), "LOTEENVIO_TCE_CADOBRA");
}

}  // namespace

namespace {

// The kill test of a bid document: the frame's run in a helper process on an installation of its own (made
// under the TMPDIR the parent gives), killed at a moment of its publication (QVOR_MORTE_PUBLICACAO); the
// parent then opens that installation as the next run does.
class GeradorMorte : public Gerador {
protected:
    void SetUp() override {}
    static inline const std::string kArquivo = "MURAVE4_0_TESTE_LT1.XML";
    // The folder's files (the run's lock files and temporary files are no output) and the marks.
    struct Estado {
        std::map<std::string, std::string> arquivos;
        std::string marcas;
        bool operator==(const Estado&) const = default;
    };
    static Estado Le(const fs::path& pasta, db::Connection& c) {
        Estado e;
        for (const auto& f : fs::directory_iterator(pasta))
            if (f.path().extension() != ".tmp") e.arquivos[f.path().filename().string()] = LeArquivo(f.path());
        db::Query q(c);
        q.SetSQL("SELECT (SELECT COUNT(*) FROM CADLIC WHERE ENVIOTCE = 'S') || '/' || "
                 "(SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S') || '/' || "
                 "(SELECT COUNT(*) FROM MURAVE4_ARQUIVOS) || '/' || (SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS) "
                 "FROM RDB$DATABASE");
        q.Open();
        e.marcas = q.FieldAt(0).AsString();
        return e;
    }
};

TEST_F(GeradorMorte, Auxiliar) {
    const char* momento = std::getenv("QVOR_MORTE_PUBLICACAO");
    if (!momento) GTEST_SKIP() << "only as the kill test's helper process";
    Prepara({});
    if (std::getenv("QVOR_MORTE_ANTERIOR")) std::ofstream(pasta / kArquivo, std::ios::binary) << "ANTERIOR";
    test::MorreNaPublicacao(momento);
    TGeradorTeste g;
    Gera(g);
    ADD_FAILURE() << "the run never reached " << momento;
    test::MorreAgora();
}

TEST_F(GeradorMorte, AuxiliarCaminhada) {
    if (!std::getenv("QVOR_MORTE_CAMINHADA")) GTEST_SKIP() << "only as the kill test's helper process";
    Prepara({});
    TGeradorTeste g;
    g.d_.escreveAntes = true;
    g.aCadaRegistro = [](int n) {
        if (n == 3) test::MorreAgora();
    };
    Gera(g);
    ADD_FAILURE() << "the run never reached its third record";
    test::MorreAgora();
}

// Killed, or failing, while its document is written ahead: no output, the marks as before; the file in progress
// a killed run leaves goes with the next run on the folder.
TEST_F(GeradorMorte, StoppedWhileWritingAheadLeavesNoFileAndTheNextRunClearsIt) {
    Prepara({});
    const Estado antes = Le(pasta, base->inst->Fiscal());
    const fs::path caso = base->inst->Root() / "caso-caminhada";
    fs::create_directories(caso / "tmp");
    const char* cache = std::getenv("QVOR_DB_TEMPLATE_CACHE");
    const std::string modelos =
        cache && *cache ? cache : (fs::temp_directory_path() / ("qvor-db-templates-" + std::to_string(::getuid()))).string();
    test::EsperaMortoAForca(test::ExecutaAuxiliar(
        "GeradorMorte.AuxiliarCaminhada",
        {{"QVOR_MORTE_CAMINHADA", "1"}, {"TMPDIR", (caso / "tmp").string()}, {"QVOR_DB_TEMPLATE_CACHE", modelos}},
        caso / "filho.log"));
    fs::path raiz;
    for (const auto& e : fs::directory_iterator(caso / "tmp"))
        if (e.path().filename().string().rfind("qvor-inst-", 0) == 0) raiz = e.path();
    ASSERT_FALSE(raiz.empty());
    const fs::path pastaFilho = raiz / fs::relative(pasta, base->inst->Root());
    {
        db::Connection c(base->inst->Params(raiz / fs::relative(base->inst->FiscalPath(), base->inst->Root())));
        c.Open();
        EXPECT_TRUE(Le(pastaFilho, c) == antes);
        ASSERT_EQ(Temporarios(pastaFilho).size(), 1u);
        EXPECT_NE(Temporarios(pastaFilho)[0].filename().string().find("_EM_CURSO_"), std::string::npos);
        // the start of the next run on the folder
        shell::RemoveTemporariosAbandonados(pastaFilho, &c);
        EXPECT_TRUE(fs::is_empty(pastaFilho));
        c.Close();
    }
    fs::remove_all(caso);

    TGeradorTeste g;
    g.d_.escreveAntes = true;
    g.aCadaRegistro = [](int n) {
        if (n == 2) throw std::runtime_error("falha na caminhada");
    };
    EXPECT_THROW(Gera(g), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_TRUE(Le(pasta, base->inst->Fiscal()) == antes);
}

// Killed after the journal, after moving the earlier file aside, after the rename, before the commit and
// after it, on a fresh folder and over the earlier file of the name: after the restart the file and the
// marks are those before the run (the earlier file byte for byte) or those of the whole run, never the
// file without its marks; the database checks clean.
TEST_F(GeradorMorte, MortoNaPublicacaoFicaComoAntesOuComoDepois) {
    Prepara({});
    const fs::path relativo = fs::relative(base->inst->FiscalPath(), base->inst->Root());
    const fs::path pastaRelativa = fs::relative(pasta, base->inst->Root());
    const Estado antes = Le(pasta, base->inst->Fiscal());
    {
        TGeradorTeste g;
        Gera(g);
    }
    const Estado depois = Le(pasta, base->inst->Fiscal());
    ASSERT_EQ(depois.arquivos.size(), 1u);
    ASSERT_NE(depois.marcas, antes.marcas);
    const char* cache = std::getenv("QVOR_DB_TEMPLATE_CACHE");
    const std::string modelos =
        cache && *cache ? cache : (fs::temp_directory_path() / ("qvor-db-templates-" + std::to_string(::getuid()))).string();
    for (const bool anterior : {false, true}) {
        Estado antesDoCaso = antes;
        if (anterior) antesDoCaso.arquivos[kArquivo] = "ANTERIOR";
        std::vector<std::pair<std::string, bool>> momentos{{"diario:0", false}};
        if (anterior) momentos.emplace_back("afastado:1", false);
        momentos.emplace_back("renomeado:1", false);
        momentos.emplace_back("publicado:0", false);
        momentos.emplace_back("confirmado:0", true);
        for (const auto& [momento, confirmado] : momentos) {
            SCOPED_TRACE(std::string(anterior ? "over the earlier file, " : "fresh, ") + "killed at " + momento);
            const fs::path caso = base->inst->Root() / ("caso-" + std::to_string(anterior) + "-" + momento.substr(0, 4));
            fs::create_directories(caso / "tmp");
            std::vector<std::pair<std::string, std::string>> ambiente{
                {"QVOR_MORTE_PUBLICACAO", momento}, {"TMPDIR", (caso / "tmp").string()}, {"QVOR_DB_TEMPLATE_CACHE", modelos}};
            if (anterior) ambiente.emplace_back("QVOR_MORTE_ANTERIOR", "1");
            test::EsperaMortoAForca(test::ExecutaAuxiliar("GeradorMorte.Auxiliar", ambiente, caso / "filho.log"));
            fs::path raiz;
            for (const auto& e : fs::directory_iterator(caso / "tmp"))
                if (e.path().filename().string().rfind("qvor-inst-", 0) == 0) raiz = e.path();
            ASSERT_FALSE(raiz.empty());
            test::VerificaBancos(raiz);
            db::Connection c(base->inst->Params(raiz / relativo));
            c.Open();
            // the start of the next run on the folder
            shell::RemoveTemporariosAbandonados(raiz / pastaRelativa, &c);
            const Estado agora = Le(raiz / pastaRelativa, c);
            EXPECT_TRUE(agora == (confirmado ? depois : antesDoCaso))
                << agora.arquivos.size() << " files, marks " << agora.marcas;
            c.Close();
            fs::remove_all(caso);
        }
    }
}

}  // namespace
