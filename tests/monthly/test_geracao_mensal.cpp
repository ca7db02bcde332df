// The monthly package driver on a temporary installation: the pre-checks and their messages, the removal
// of misdated closing entries, the order of the document writers (stand-ins recording their calls), the
// outcome, the DESCRITOR rows and the lock move.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "support/CaminhosTeste.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/GeracaoMensal.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/SalvaArquivoXML.h"
#include "support/ConsultaTeste.h"
#include "support/MorteAForca.h"
#include "support/ProcessoTeste.h"
#include "support/TestInstallation.h"
#include "support/TestServer.h"
#include "shell/DiarioPublicacao.h"
#include "shell/messages/TextosPortugues.h"

using namespace qvor;
using monthly::ResultadoGeracao;

namespace {

std::string LeArquivo(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Stand-in writers: they record their calls; a writer may add a memo line or ask to cancel.
struct Escritores final : monthly::IEscritorCadastros, monthly::IEscritorContasContabeis, monthly::IEscritorContasCorrentes,
                          monthly::IEscritorConciliacao, monthly::IEscritorFundosInvestimento, monthly::IDialogoArmazenado,
                          monthly::IImportacaoAnoAnterior {
    std::vector<std::string> chamadas;
    std::string comErro;   // the writer that adds a memo line
    std::string cancela;   // the writer during which the user cancels
    void Anota(monthly::TdmMensais& dm, const std::string& nome) {
        chamadas.push_back(nome);
        if (nome == comErro) dm.adicionaLinhaMemo("ERRO: dado inválido");
        if (nome == cancela) dm.PedeCancelamento();
        const std::string escritor = nome.substr(0, nome.find(' '));
        if (antes.count(escritor)) antes[escritor](dm);
        if (const auto a = grava.find(escritor); a != grava.end()) {
            // as the program's writers do: a failure of the save is a line of the error memo
            try {
                shell::SalvaArquivoXML({"<a>" + std::string(a->second.second, 'x') + "</a>"}, a->second.first, "");
            } catch (const std::exception& e) {
                dm.adicionaLinhaMemo(std::string("ERRO: ") + e.what());
            }
        }
    }
    // the writer (by its name's first word) that saves a document of the given size to the file
    std::map<std::string, std::pair<std::filesystem::path, std::size_t>> grava;
    // what a writer does first (by its name's first word)
    std::map<std::string, std::function<void(monthly::TdmMensais&)>> antes;
    void cadastros(monthly::TdmMensais& dm, const std::string& r) override { Anota(dm, "cadastros " + r); }
    void ContasContabeis(monthly::TdmMensais& dm, const std::string& f) override {
        Anota(dm, "ContasContabeis " + f);
        if (!arquivo.empty()) shell::SalvaArquivoXML({"<a>novo</a>"}, arquivo, "");
        if (marcaQueFalha)
            shell::TArquivosDaExecucao::Aberta()->AdiaMarcas([](db::Transaction&) { throw std::runtime_error("disco cheio"); });
    }
    std::filesystem::path arquivo;  // the ledger writer writes this file
    bool marcaQueFalha = false;     // and leaves a mark that fails in the run's closing transaction
    void contasCorrentes(monthly::TdmMensais& dm, const std::string& f) override {
        Anota(dm, "contasCorrentes " + f);
        if (usaPlano) dm.ConexaoPlano().Open();
        if (falha == "contasCorrentes") throw std::runtime_error("falha do escritor");
    }
    void MostraAnoAnterior(monthly::TdmMensais& dm) override { Anota(dm, "Importacao ano anterior"); }
    bool usaPlano = false;   // the writer opens the run's chart-of-accounts connection
    std::string falha;       // the writer that raises
    void Conciliacao(monthly::TdmMensais& dm, const std::string&) override { Anota(dm, "Conciliacao"); }
    void FundosInvestimento(monthly::TdmMensais& dm, const std::string&) override { Anota(dm, "FundosInvestimento"); }
    void Mostra(monthly::TdmMensais& dm, const std::string& mes, const std::string& cod, bool) override {
        Anota(dm, "Armazenado " + mes + " " + cod);
    }
    monthly::EscritoresMensais Todos() {
        monthly::EscritoresMensais e;
        e.cadastros = this;
        e.contasContabeis = this;
        e.contasCorrentes = this;
        e.conciliacao = this;
        e.fundos = this;
        e.armazenado = this;
        e.importacao = this;
        e.habilitaBotoesPrincipal = [this](bool on) { botoes.push_back(on); };
        return e;
    }
    std::vector<bool> botoes;
};

class Geracao : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, CONSIDERA_ANOANT) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1', 'N');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO) VALUES (1, 0, 1, 1, 'N', '10', '2026-02-28');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 2, 2, 'S', '20');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (3, 0, 3, 2, 'S', '20');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (4, 0, 4, 2, 'S', '20');",
            "INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (1, 0, 1, '03', 2665, 'ROTINA');",
            "INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (2, 0, 1, '14', 2665, 'FINAL');",
            "INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (3, 0, 1, '12', 2665, 'ROTINA');",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        mensais->DefineTela(&tela);
        pasta = inst->Root() / "saida";
        ini = inst->Root() / "MURAVE.INI";
        Ini(pasta.string(), std::string(29, 'x') + "3550");
        mensais->ArquivoMuraveIni = ini.string();
        std::filesystem::create_directories(pasta / "2026");
        pedido.ENTIDADE = "1";
        pedido.CNPJ_CLI = "1";
        pedido.ComboMesIndex = 2;
        pedido.ComboTipoIndex = 0;
        pedido.ckContaContabilChecked = true;
        dialogos.Limpa();
    }
    void TearDown() override {
        mensais.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Ini(const std::string& dir, const std::string& siafi) {
        std::ofstream f(ini);
        f << "[1]\nDIR2026=" << dir << "/2026\nSIAFI_CODIGO=" << siafi << "\n";
    }
    ResultadoGeracao Roda() {
        monthly::AplicaPedido(*mensais, pedido);
        monthly::TGeracaoMensal g(*mensais, esc.Todos());
        return g.GerarXML();
    }
    std::vector<std::string> Textos() {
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
    std::string Texto(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string() : q.FieldAt(0).AsString();
    }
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
    monthly::RelatorioExecucaoMemoria tela;
    std::unique_ptr<monthly::TdmMensais> mensais;
    std::filesystem::path pasta, ini;
    monthly::PedidoGeracao pedido;
    Escritores esc;
};

const std::vector<std::string> kSucesso{"Arquivos gerados com sucesso!"};

TEST_F(Geracao, BlankEntityOnlyItsMessage) {
    pedido.ENTIDADE = "  ";
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Selecione a Entidade para Gerar o Movimento Isolado!!!"});
    EXPECT_TRUE(esc.chamadas.empty());
    EXPECT_TRUE(esc.botoes.empty());
}

TEST_F(Geracao, OpeningVersionAsDottedParts) {
    const auto antiga8 = [](const std::string& lancada) {
        return "Abertura do Exercício efetuada com uma versão desatualizada do Diário Razão (vrs. lançada " + lancada +
               ")!!!\r\rAtualização do Diário Razão necessária é a vrs 8.25.25.2416 ou superior.";
    };
    const std::string falha8 = antiga8("8.25.25.2415");
    const std::string falha9 =
        "Abertura do Exercício efetuada com uma versão desatualizada do Diário Razão (vrs. lançada 9.25.1564.67)!!!\r\r"
        "Atualização do Diário Razão Web necessária é a vrs 9.25.1564.68 ou superior.";
    struct Caso {
        std::string versao;
        int tipo;
        std::string mensagem;
    } casos[] = {
        {"8.25.25.2415", 0, falha8}, {"8.25.25.2416", 0, ""}, {"9.25.1564.67", 0, falha9},
        {"9.25.1564.68", 0, ""},     {"8.100.0.0", 0, ""},     {"7.1.1.1", 0, ""},
        {"8.25.25.2415", 1, ""},  // a joint package skips the version checks
        // the version as recorded: a leading blank is no "8" in front, a trailing one is shown
        {" 8.25.25.2415", 0, ""}, {"8.25.25.2415 ", 0, antiga8("8.25.25.2415 ")},
    };
    // the other entities have their isolated documents of the month (the joint package asks for them)
    for (int e : {2, 3, 4})
        Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO) VALUES (" + std::to_string(80 + e) +
                ", 0, " + std::to_string(e) + ", '03', '2026', 'CONTABIL')");
    int pk = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        Executa("INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EXE, TIPO_LANC) VALUES (" + std::to_string(pk) + ", 0, " +
                std::to_string(pk) + ", '00', '" + c.versao + "', 'INICIAL')");
        ++pk;
        pedido.ComboTipoIndex = c.tipo;
        esc.chamadas.clear();
        dialogos.Limpa();
        Roda();
        ASSERT_FALSE(Textos().empty());
        EXPECT_EQ(Textos().front(), c.mensagem.empty() ? kSucesso.front() : c.mensagem);
    }
}

TEST_F(Geracao, EventsVersionOfTheMonth) {
    const auto falha = [](const std::string& versao) {
        return "Lançamento de Rotina do Mês efetuada com uma versão desatualizada dos Eventos Contábeis (vrs. lançada " +
               versao + ")!!!\r\rAtualização dos Eventos Contábeis necessária é a vrs 2665 ou superior.";
    };
    Executa("INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (20, 0, 2, '04', 2664, 'ROTINA')");
    Executa("INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (21, 0, 1, '06', 2665, 'ROTINA')");
    Executa("INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (22, 0, 2, '06', NULL, 'ROTINA')");
    const struct {
        int mes;
        std::string mensagem;
    } casos[] = {
        {3, ""},                // 2665 passes
        {4, falha("2664")},     // one below
        {5, falha("")},         // no row of the month: version 0, nothing shown
        {6, falha("")},         // the newest row has no version
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        pedido.ComboMesIndex = c.mes - 1;
        dialogos.Limpa();
        Roda();
        ASSERT_FALSE(Textos().empty());
        if (c.mensagem.empty())
            EXPECT_NE(Textos().front().rfind("Lançamento de Rotina do Mês", 0), 0u) << Textos().front();
        else
            EXPECT_EQ(Textos().front(), c.mensagem);
    }
}

TEST_F(Geracao, PreCheckMessages) {
    {
        SCOPED_TRACE("entity without court code");
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO) VALUES (9, 0, 9, 2)");
        Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (1, 0, 9)");
        Roda();
        EXPECT_EQ(Textos(), std::vector<std::string>{
                                "Existem empresas sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
                                "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das entidades existentes!"});
        Executa("DELETE FROM DESORC");
    }
    {
        SCOPED_TRACE("budget and executing units without court code");
        Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO) VALUES (1, 0, '01', '02')");
        Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO) VALUES (1, 0, '01', '02', '03', 1)");
        Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE, EXTRA) VALUES (1, 0, 1, '01', '02', '03', 1, 'S')");
        dialogos.Limpa();
        EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);  // an extra-budget line only: no unit is asked for
        Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE, EXTRA) VALUES (2, 0, 2, '01', '02', '03', 1, 'N')");
        dialogos.Limpa();
        Roda();
        EXPECT_EQ(Textos(), std::vector<std::string>{
                                "Existem Unidades Orçamentárias sem especificação do codigo murave fornecido pelo TCE. Entre na "
                                "opção \"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Orçamentárias "
                                "existentes!"});
        Executa("UPDATE TABORGAO SET CODMURAVE = '5'");
        dialogos.Limpa();
        Roda();
        EXPECT_EQ(Textos(), std::vector<std::string>{
                                "Existem Unidades Executoras sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
                                "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Executoras "
                                "existentes!"});
        Executa("DELETE FROM DESDIS");
    }
    {
        SCOPED_TRACE("blank SIAFI");
        Ini(pasta.string(), "curto");
        dialogos.Limpa();
        Roda();
        EXPECT_EQ(Textos(), std::vector<std::string>{"O código SIAFI não foi definido! Entre nas configurações iniciais e informe "
                                                     "o código SIAFI do município!"});
    }
    {
        SCOPED_TRACE("missing folder answered No");
        Ini((pasta / "nova").string(), std::string(29, 'x') + "3550");
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Nao);
        EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
        ASSERT_EQ(Textos().size(), 2u);
        EXPECT_EQ(dialogos.Pedidos()[0].padrao, ui::Botao::Nao);
        EXPECT_EQ(Textos()[1], "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
        EXPECT_FALSE(std::filesystem::exists(pasta / "nova"));
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
        EXPECT_TRUE(std::filesystem::is_directory(pasta / "nova" / "2026"));
    }
    {
        SCOPED_TRACE("client record without its ledger entity");
        Executa("UPDATE CADCLI SET EMPRESA = NULL");
        dialogos.Limpa();
        EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
        EXPECT_EQ(Textos(), std::vector<std::string>{
                                "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
                                "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!"});
        Executa("UPDATE CADCLI SET EMPRESA = 1");
    }
    {
        SCOPED_TRACE("no package type");
        pedido.ComboTipoIndex = -1;
        dialogos.Limpa();
        Roda();
        EXPECT_EQ(Textos(), std::vector<std::string>{"Informe o tipo de pacote a ser gerado!"});
    }
}

// A budget or non-extra expense line names its executing unit by the unit's key (as the initial configuration,
// where the message sends the user, lists the units): its power, body and unit texts do not choose the unit.
TEST_F(Geracao, UnitsWithoutCourtCodeFoundByTheLinesKey) {
    const std::string semUO = "Existem Unidades Orçamentárias sem especificação do codigo murave fornecido pelo TCE. Entre na "
                              "opção \"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Orçamentárias "
                              "existentes!";
    const std::string semUE = "Existem Unidades Executoras sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
                              "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Executoras "
                              "existentes!";
    // unit 1 (body 1) has no court codes; unit 2 (body 2) has both
    Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO) VALUES (1, 0, '01', '02')");
    Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (2, 0, '01', '05', '7')");
    Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO) VALUES (1, 0, '01', '02', '03', 1)");
    Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODMURAVE) VALUES (2, 0, '01', '05', '04', 2, '8')");
    struct Caso {
        const char* linha;  // the line inserted
        const char* unidade;  // the first unit's court code set before the run (nullptr: none)
        std::string mensagem;  // "" : the run goes through
    } casos[] = {
        // the texts of unit 1, the key of unit 2
        {"INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE) VALUES (1, 0, 1, '01', '02', '03', 2)", nullptr, ""},
        {"INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE) VALUES (1, 0, 1, 'N', '01', '02', '03', 2)", nullptr, ""},
        // the key of unit 1, texts of no unit
        {"INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE) VALUES (1, 0, 1, '09', '09', '09', 1)", nullptr, semUO},
        {"INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE) VALUES (1, 0, 1, 'N', '09', '09', '09', 1)", nullptr, semUO},
        {"INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE) VALUES (1, 0, 1, '09', '09', '09', 1)", "5", semUE},
        {"INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, PODER, ORGAO, UNIDADE, FK_TABUNIDADE) VALUES (1, 0, 1, 'N', '09', '09', '09', 1)", "5", semUE},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        Executa("DELETE FROM DESORC");
        Executa("DELETE FROM DESDIS");
        Executa("DELETE FROM DESCRITOR");
        Executa(std::string("UPDATE TABORGAO SET CODMURAVE = ") + (c.unidade ? std::string("'") + c.unidade + "'" : "NULL") +
                " WHERE PK_TABORGAO = 1");
        Executa(c.linha);
        dialogos.Limpa();
        const auto r = Roda();
        if (c.mensagem.empty()) {
            EXPECT_EQ(r, ResultadoGeracao::Sucesso);
            ASSERT_FALSE(Textos().empty());
            EXPECT_EQ(Textos().front(), kSucesso.front());
        } else {
            EXPECT_EQ(r, ResultadoGeracao::PreCondicao);
            EXPECT_EQ(Textos(), std::vector<std::string>{c.mensagem});
        }
    }
}

// The total bar counts the parts of the checked documents: 9 for the registers, 2 for the ledger balance, 37 for
// the current accounts, 1 each for the bank reconciliation and the pension funds.
TEST_F(Geracao, TotalBarCountsThePartsOfTheCheckedDocuments) {
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO) VALUES (90, 0, 1, '14', '2025', 'CORRENTE')");
    struct Caso {
        bool monthly::PedidoGeracao::*caixa;
        int partes;
    } casos[] = {
        {&monthly::PedidoGeracao::ckCadContabeisChecked, 9},  {&monthly::PedidoGeracao::ckContaContabilChecked, 2},
        {&monthly::PedidoGeracao::ckContaCorrenteChecked, 37}, {&monthly::PedidoGeracao::ckConciBancariaChecked, 1},
        {&monthly::PedidoGeracao::ckFundoInvestChecked, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.partes);
        pedido.ckContaContabilChecked = false;
        pedido.*c.caixa = true;
        Executa("DELETE FROM DESCRITOR WHERE EXERC = '2026'");
        dialogos.Limpa();
        mensais->CALCULA_BALANCETE = false;
        EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
        EXPECT_EQ(tela.EstadoDaBarra(shell::Barra::Progtotal).total, c.partes);
        EXPECT_TRUE(mensais->CALCULA_BALANCETE);  // the trial balance is computed afresh by each run
        EXPECT_FALSE(mensais->VERIFICA_DETALHAMENTO);
        pedido.*c.caixa = false;
    }
}

TEST_F(Geracao, DecemberMisdatedClosingEntryIsRemovedLockAndLogKept) {
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE) VALUES (1, 0, 1, 34, '2026-12-30')");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE) VALUES (2, 0, 2, 34, '2026-12-30')");
    pedido.ComboMesIndex = 11;
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!"});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 1"), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 2"), 1);  // another entity's entry stays
    EXPECT_EQ(Trava(1), "28/02/2026");
    EXPECT_EQ(Texto("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') FROM RDB$DATABASE"), "S");

    // the entity's closing entry dated 31 December: December goes through
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE) VALUES (3, 0, 1, 33, '2026-12-31')");
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 1"), 1);
}

TEST_F(Geracao, FailingDeleteIsReportedLockAndLogRestored) {
    // a diary entry whose removal the database refuses
    inst->Fiscal().ExecuteImmediate("CREATE EXCEPTION E_TESTE_RECUSA 'recusado'");
    inst->Fiscal().ExecuteImmediate("CREATE TRIGGER T_TESTE_RECUSA FOR CONDIA_TCE BEFORE DELETE AS BEGIN "
                                    "IF (OLD.PK_CONDIA_TCE = 99) THEN EXCEPTION E_TESTE_RECUSA; END");
    inst->CloseAll();
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE) VALUES (99, 0, 1, 33, '2026-11-30')");
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_NE(Textos()[0].find("Não foi possível excluir"), std::string::npos);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CONDIA_TCE"), 1);
    EXPECT_EQ(Trava(1), "28/02/2026");
    EXPECT_EQ(Texto("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') FROM RDB$DATABASE"), "S");
    EXPECT_TRUE(esc.chamadas.empty());
}

TEST_F(Geracao, FinalClosingRunsCurrentAccountsFirst) {
    pedido.ComboMesIndex = 13;
    pedido.ckContaCorrenteChecked = true;
    pedido.ckCadContabeisChecked = true;
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_EQ(esc.chamadas, (std::vector<std::string>{"cadastros N", "contasCorrentes 31.12.2026", "ContasContabeis 31.12.2026"}));
    EXPECT_TRUE(mensais->VERIFICA_DETALHAMENTO);  // a closing month checks the details of its accounts
    EXPECT_EQ(esc.botoes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '14' AND EXERC = '2026' AND ENTIDADE_QVOR = 1"), 3);
}

TEST_F(Geracao, MemoLineStopsLaterStepsAndRecordsNothing) {
    pedido.ckCadContabeisChecked = true;
    pedido.ckContaCorrenteChecked = true;
    pedido.ckConciBancariaChecked = true;
    pedido.ckFundoInvestChecked = true;
    esc.comErro = "cadastros N";
    EXPECT_EQ(Roda(), ResultadoGeracao::ComErros);
    EXPECT_EQ(esc.chamadas, std::vector<std::string>{"cadastros N"});
    EXPECT_EQ(Textos(), std::vector<std::string>{"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(Trava(1), "28/02/2026");
    EXPECT_EQ(tela.Aba(), 1);
    EXPECT_TRUE(tela.BotaoGerarVisivel());
    EXPECT_FALSE(tela.Timer());
}

TEST_F(Geracao, CourtCodeModeRecordsOneRowPerEntityInOneSave) {
    Executa("UPDATE CADCLI SET ZMV_TIPOBALANC = 'G'");
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO, ARMAZENADO) "
            "VALUES (500, 0, 3, '03', '2026', 'CORRENTE', 'S', 'S')");
    pedido.ENTIDADE = "2";
    pedido.ckContaCorrenteChecked = true;
    dialogos.Responde(ui::ResultadoModal::Sim);  // the month is stored: go on
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_EQ(Textos().back(), kSucesso.front());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE TIPO = 'CONTABIL' AND MES = '03' AND ARMAZENADO = 'N'"), 3);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE TIPO = 'CORRENTE' AND MES = '03' AND ARMAZENADO = 'N'"), 2);
    // the row another entity of the court code had already stays as it was
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE PK_DESCRITOR = 500 AND ENTIDADE_QVOR = 3 AND BRESANTO = 'S' "
                       "AND ARMAZENADO = 'S'"), 1);
    EXPECT_EQ(Trava(2), "31/03/2026");
}

// The chosen entity's court code is compared as stored: a leading blank makes another code than "20", while the
// database's comparison ignores trailing blanks.
TEST_F(Geracao, CourtCodeModeTakesTheCodeAsStored) {
    Executa("UPDATE CADCLI SET ZMV_TIPOBALANC = 'G'");
    Executa("UPDATE TABEMPRESA SET CODMURAVE = ' 20' WHERE EMPRESA = 2");
    Executa("UPDATE TABEMPRESA SET CODMURAVE = ' 20  ' WHERE EMPRESA = 3");
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, ARMAZENADO) "
            "VALUES (500, 0, 3, '02', '2026', 'CONTABIL', 'S')");
    pedido.ENTIDADE = "2";
    pedido.ckContaCorrenteChecked = true;
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    // the stored-months dialog gets the code of the earlier month's entity as stored
    EXPECT_NE(std::find(esc.chamadas.begin(), esc.chamadas.end(), "Armazenado 03  20  "), esc.chamadas.end())
        << testing::PrintToString(esc.chamadas);
    EXPECT_EQ(Texto("SELECT LIST(ENTIDADE_QVOR, ',') FROM (SELECT ENTIDADE_QVOR FROM DESCRITOR WHERE TIPO = 'CONTABIL' "
                    "AND MES = '03' ORDER BY ENTIDADE_QVOR)"),
              "2,3");
}

// A month the court has stored: the confirmation box (its kind's caption), and "Não" ends the run with nothing more.
TEST_F(Geracao, StoredMonthQuestionAnsweredNoEndsTheRun) {
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, ARMAZENADO) "
            "VALUES (500, 0, 1, '03', '2026', 'CONTABIL', 'S')");
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    ASSERT_EQ(dialogos.Pedidos().size(), 1u);
    const auto p = dialogos.Pedidos()[0];
    EXPECT_EQ(p.texto, "O Mês selecionado esta com o murave armazenado, deseja continuar?");
    EXPECT_EQ(p.tipo, ui::TipoDialogo::Confirmacao);
    EXPECT_EQ(p.titulo, shell::LegendaTipoDialogo(ui::TipoDialogo::Confirmacao));
    EXPECT_EQ(p.botoes, (ui::Botoes{ui::Botao::Sim, ui::Botao::Nao}));
    EXPECT_TRUE(esc.chamadas.empty());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 1);
}

// An isolated package shows the stored-months dialog when an earlier month of the year has a ledger or
// current-account row of the entity not yet marked as stored by the court (no mark counts as not stored).
TEST_F(Geracao, EarlierMonthNotStoredOpensTheStoredMonthsDialog) {
    struct Caso {
        int entidade;
        const char* mes;
        const char* exerc;
        const char* tipo;
        const char* armazenado;  // SQL value
        bool mostra;
    } casos[] = {
        {1, "02", "2026", "CONTABIL", "NULL", true}, {1, "01", "2026", "CORRENTE", "'N'", true},
        {1, "02", "2026", "CONTABIL", "'S'", false}, {1, "03", "2026", "CONTABIL", "NULL", false},
        {1, "02", "2026", "CADASTRO", "NULL", false}, {1, "02", "2025", "CONTABIL", "NULL", false},
        {2, "02", "2026", "CONTABIL", "NULL", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.entidade) + " " + c.mes + " " + c.exerc + " " + c.tipo + " " + c.armazenado);
        Executa("DELETE FROM DESCRITOR");
        Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, ARMAZENADO) VALUES (500, 0, " +
                std::to_string(c.entidade) + ", '" + c.mes + "', '" + c.exerc + "', '" + c.tipo + "', " + c.armazenado + ")");
        esc.chamadas.clear();
        dialogos.Limpa();
        EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
        EXPECT_EQ(std::count(esc.chamadas.begin(), esc.chamadas.end(), "Armazenado 03 10"), c.mostra ? 1 : 0)
            << testing::PrintToString(esc.chamadas);
    }
}

TEST_F(Geracao, CancelDuringLedgerStep) {
    pedido.ckContaCorrenteChecked = true;
    pedido.ckConciBancariaChecked = true;
    esc.cancela = "ContasContabeis 31.03.2026";
    EXPECT_EQ(Roda(), ResultadoGeracao::Cancelado);
    EXPECT_EQ(esc.chamadas, std::vector<std::string>{"ContasContabeis 31.03.2026"});
    EXPECT_EQ(Textos(), std::vector<std::string>{"Operação cancelada pelo usuário!"});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(Trava(1), "28/02/2026");
    EXPECT_EQ(esc.botoes, (std::vector<bool>{false, true}));
}

TEST_F(Geracao, RegistersResendOnlyNeitherChecksNorRecords) {
    pedido.ckContaContabilChecked = false;
    pedido.ckCadContabeisReenvioChecked = true;
    Executa("UPDATE PCASP_LOG SET VRS_EVENTO = 1");  // the diary checks would refuse it
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_EQ(esc.chamadas, std::vector<std::string>{"cadastros S"});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(Trava(1), "28/02/2026");
}

TEST_F(Geracao, DiaryEntryChecksAndValidation) {
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE, VINCODIGO) VALUES (1, 0, 1, 5, '2026-03-10', '0000')");
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Efetue novamente o lançamento de rotina para o Mês!!!"});
    Executa("UPDATE CONDIA_TCE SET VINCODIGO_DET = '01'");
    Executa("EXECUTE PROCEDURE SET_CONTEXTO('MURAVE_ACHOU_ERRO', 'S')");
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Efetue novamente o lançamento de rotina do Mês!!!"});
    EXPECT_EQ(Texto("SELECT FIRST 1 ARGUMENTOS FROM MURAVE_CHAMADAS WHERE PROCEDIMENTO = 'MURAVE_VALIDA_CA_DIARIO'"),
              "2026-03-01,2026-03-31,1,-1");
}

// Each month examines its own kinds of diary entries for an application code without its detail: the two
// openings in January only, the routine entries (3 to 29) of the month itself, the partial closing's 32 and 33,
// the final closing's 34; then the database's validation of the month's period.
TEST_F(Geracao, DiaryEntryChecksOfEachMonthsKinds) {
    for (const char* ref : {"01", "02", "13"})
        Executa(std::string("INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (") +
                (ref[1] == '1' ? "61" : ref[1] == '2' ? "62" : "63") + ", 0, 1, '" + ref + "', 2665, '" +
                (ref[0] == '1' ? "FINAL" : "ROTINA") + "')");
    const std::string patrimonial = "Carrega o XML e efetue novamente o lançamento de abertura patrimonial!!!";
    const std::string orcamentario = "Efetue novamente o lançamento de abertura orçamentário!!!";
    const std::string rotina = "Efetue novamente o lançamento de rotina para o Mês!!!";
    const std::string finalizacao = "Efetue novamente o lançamento de finalização!!!";
    struct Caso {
        int mes, ie;
        const char* data;
        std::string mensagem;  // "": the run goes through
    } casos[] = {
        {1, 1, "2026-01-02", patrimonial}, {1, 2, "2026-01-02", orcamentario}, {2, 1, "2026-01-02", ""},
        {2, 2, "2026-01-02", ""},          {1, 3, "2026-01-15", rotina},       {3, 29, "2026-03-15", rotina},
        {3, 30, "2026-03-15", ""},         {3, 5, "2026-02-15", ""},           {13, 32, "2026-12-31", finalizacao},
        {13, 33, "2026-12-31", finalizacao}, {13, 34, "2026-12-31", ""},       {13, 5, "2026-12-15", ""},
        {14, 34, "2026-12-31", finalizacao}, {14, 33, "2026-12-31", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + " " + std::to_string(c.ie) + " " + c.data);
        Executa("DELETE FROM CONDIA_TCE");
        Executa("DELETE FROM DESCRITOR");
        Executa(std::string("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE, VINCODIGO) VALUES (1, 0, 1, ") +
                std::to_string(c.ie) + ", '" + c.data + "', '0000')");
        pedido.ComboMesIndex = c.mes - 1;
        dialogos.Limpa();
        const auto r = Roda();
        ASSERT_FALSE(Textos().empty());
        if (c.mensagem.empty()) {
            EXPECT_EQ(r, ResultadoGeracao::Sucesso);
            EXPECT_EQ(Textos().front(), kSucesso.front());
        } else {
            EXPECT_EQ(r, ResultadoGeracao::PreCondicao);
            EXPECT_EQ(Textos(), std::vector<std::string>{c.mensagem});
        }
    }
    // the closings' validation: December's whole month, and its own message
    Executa("DELETE FROM CONDIA_TCE");
    Executa("DELETE FROM MURAVE_CHAMADAS");
    Executa("EXECUTE PROCEDURE SET_CONTEXTO('MURAVE_ACHOU_ERRO', 'S')");
    for (int mes : {13, 14}) {
        SCOPED_TRACE(mes);
        pedido.ComboMesIndex = mes - 1;
        dialogos.Limpa();
        EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
        EXPECT_EQ(Textos(), std::vector<std::string>{"Efetue novamente o lançamento de Encerramento!!!"});
    }
    EXPECT_EQ(Texto("SELECT LIST(ARGUMENTOS, ';') FROM MURAVE_CHAMADAS WHERE PROCEDIMENTO = 'MURAVE_VALIDA_CA_DIARIO'"),
              "2026-12-01,2026-12-31,1,-1;2026-12-01,2026-12-31,1,-1");
}

// In court-code mode the diary validation goes through the entities of the court code in turn and stops at the first
// one for which it answers a row; that row's answer decides.
TEST_F(Geracao, CourtCodeModeValidatesEntitiesUntilOneAnswers) {
    // the validation answers a row for entity 3 only ("N") and for entity 4 ("S")
    inst->Fiscal().ExecuteImmediate(
        "CREATE OR ALTER PROCEDURE MURAVE_VALIDA_CA_DIARIO (DATA_INICIAL DATE, DATA_FINAL DATE, EMPRESA INTEGER, DB INTEGER = -1) "
        "RETURNS (ACHOU_ERRO VARCHAR(1)) AS BEGIN "
        "INSERT INTO MURAVE_CHAMADAS (PROCEDIMENTO, ARGUMENTOS) VALUES ('MURAVE_VALIDA_CA_DIARIO', CAST(:EMPRESA AS VARCHAR(20))); "
        "IF (EMPRESA = 3) THEN BEGIN ACHOU_ERRO = COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'ACHOU_3'), 'N'); SUSPEND; END "
        "IF (EMPRESA = 4) THEN BEGIN ACHOU_ERRO = 'S'; SUSPEND; END END");
    inst->CloseAll();
    Executa("UPDATE CADCLI SET ZMV_TIPOBALANC = 'G'");
    pedido.ENTIDADE = "2";
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);  // entity 3 answers "N": entity 4 is not asked
    EXPECT_EQ(Texto("SELECT LIST(ARGUMENTOS, ',') FROM (SELECT ARGUMENTOS FROM MURAVE_CHAMADAS WHERE PROCEDIMENTO = "
                    "'MURAVE_VALIDA_CA_DIARIO' ORDER BY ARGUMENTOS)"),
              "2,3");
    Executa("DELETE FROM MURAVE_CHAMADAS");
    Executa("DELETE FROM DESCRITOR");
    Executa("EXECUTE PROCEDURE SET_CONTEXTO('ACHOU_3', 'S')");
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Efetue novamente o lançamento de rotina do Mês!!!"});
}

TEST_F(Geracao, UnfilledCounterpartNatureEndsWithMemoLine) {
    Executa("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, TAG) VALUES ('311', 0, 'D', 30)");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE, BALCO) VALUES (1, 0, 1, 5, '2026-02-10', '311')");
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    EXPECT_TRUE(Textos().empty());
    EXPECT_EQ(tela.Memo(), std::vector<std::string>{"Erro: Existe informações de natureza de contrapartida de VP não preenchidas "});
    EXPECT_TRUE(esc.chamadas.empty());

    // only entries of the months before the chosen one, of kinds below 30, on accounts tagged 30 or 36, with the
    // nature unfilled; in court-code mode only accounts of classes 3 and 4
    Executa("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, TAG) VALUES ('312', 0, 'D', 31)");
    Executa("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, TAG) VALUES ('413', 0, 'C', 36)");
    Executa("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, TAG) VALUES ('511', 0, 'D', 30)");
    struct Caso {
        bool codigoTribunal;
        const char* balco;
        int ie;
        const char* data;
        const char* natureza;
        bool conta;
    } casos[] = {
        {false, "311", 5, "2026-03-10", nullptr, false}, {false, "311", 29, "2026-02-10", nullptr, true},
        {false, "311", 30, "2026-02-10", nullptr, false}, {false, "312", 5, "2026-02-10", nullptr, false},
        {false, "413", 5, "2026-01-10", nullptr, true},   {false, "311", 5, "2026-02-10", "1", false},
        {false, "511", 5, "2026-02-10", nullptr, true},   {true, "511", 5, "2026-02-10", nullptr, false},
        {true, "413", 5, "2026-02-10", nullptr, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.balco) + " " + std::to_string(c.ie) + " " + c.data + (c.codigoTribunal ? " G" : ""));
        Executa("DELETE FROM CONDIA_TCE");
        Executa("DELETE FROM DESCRITOR");
        Executa(std::string("UPDATE CADCLI SET ZMV_TIPOBALANC = ") + (c.codigoTribunal ? "'G'" : "NULL"));
        Executa(std::string("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE, BALCO, NATCONTRAPARTIDA) VALUES (1, 0, 1, ") +
                std::to_string(c.ie) + ", '" + c.data + "', '" + c.balco + "', " +
                (c.natureza ? std::string("'") + c.natureza + "'" : std::string("NULL")) + ")");
        tela.LimpaTela();
        dialogos.Limpa();
        esc.chamadas.clear();
        const auto r = Roda();
        EXPECT_EQ(r, c.conta ? ResultadoGeracao::PreCondicao : ResultadoGeracao::Sucesso);
        EXPECT_EQ(!tela.Memo().empty(), c.conta);
    }
}


// The run's end is one unit: a mark that fails there undoes it all (the earlier file back byte for byte, no
// temporary file, the month's rows and the lock as they were, the failure reported); without it the new file
// replaces the earlier one and the month's row is recorded again.
// The court's names carry no entity: the isolated package of entity 1 (court code 10) would take the
// place of entity 2's files of the same month. The run asks first; "Não" leaves the other entity's files
// and every record as they were, "Sim" goes on; files of the entity itself, or of another month or
// document, raise no question.
TEST_F(Geracao, PacoteDeOutraEntidadeNaoESubstituidoSemPergunta) {
    const std::filesystem::path saida = pasta / "2026";
    auto escreve = [&](const std::string& nome, const std::string& entidade) {
        std::ofstream(saida / nome, std::ios::binary | std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<BalanceteContabilGeral xmlns:gen=\"g\">\n  <Descritor>\n"
               "    <gen:AnoExercicio>2026</gen:AnoExercicio>\n    <gen:Entidade>" << entidade
            << "</gen:Entidade>\n  </Descritor>\n</BalanceteContabilGeral>\n";
    };
    const std::string contabil = "BALANCETE-ISOLADO_2026_03_Março_CONTA-CONTABIL_A.XML";
    const std::string corrente = "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte3";
    const std::string cadastros = "BALANCETE-ISOLADO_2026_03_Março_Cadastros-Contabeis_A.XML";
    pedido.ckContaCorrenteChecked = true;
    pedido.ckCadContabeisChecked = true;
    escreve(contabil, "20");
    escreve(corrente, "20");
    escreve(cadastros, "10");                                            // its own: no question
    escreve("BALANCETE-ISOLADO_2026_02_Fevereiro_CONTA-CONTABIL_A.XML", "20");  // another month
    const std::string antes = LeArquivo(saida / contabil);

    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    const auto textos = Textos();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0], "Os arquivos abaixo, na pasta " + mensais->CAM + ", são do pacote de outra entidade e "
                         "seriam substituídos pelos da entidade 10:\r\n" + contabil + " (entidade 20)\r\n" + corrente +
                         " (entidade 20)\r\n\r\nDeseja substituí-los?");
    EXPECT_EQ(dialogos.Pedidos()[0].padrao, ui::Botao::Nao);
    EXPECT_EQ(textos[1], "Operação cancelada: os arquivos da outra entidade foram mantidos. Mova-os para outra pasta "
                         "antes de gerar o pacote desta entidade.");
    EXPECT_TRUE(esc.chamadas.empty());
    EXPECT_EQ(LeArquivo(saida / contabil), antes);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(Trava(1), "28/02/2026");

    // "Sim": the run goes on as before
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_EQ(Textos().at(1), "Arquivos gerados com sucesso!");
    EXPECT_FALSE(esc.chamadas.empty());

    // the entity's own files: no question at all
    escreve(contabil, "010");
    std::filesystem::remove(saida / corrente);
    dialogos.Limpa();
    esc.chamadas.clear();
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    ASSERT_FALSE(Textos().empty());
    EXPECT_EQ(Textos().front(), "Arquivos gerados com sucesso!");  // no question before it
}

TEST_F(Geracao, FalhaNoFimDesfazArquivosELinhas) {
    const std::filesystem::path arquivo = pasta / "2026" / "BALANCETE.XML";
    for (const bool falha : {true, false}) {
        SCOPED_TRACE(falha ? "failing mark" : "clean");
        Executa("DELETE FROM DESCRITOR");
        Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO) "
                "VALUES (700, 0, 1, '03', '2026', 'CONTABIL', 'X')");
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << "anterior";
        dialogos.Limpa();
        esc.arquivo = arquivo;
        esc.marcaQueFalha = falha;
        EXPECT_EQ(Roda(), falha ? ResultadoGeracao::ComErros : ResultadoGeracao::Sucesso);
        std::ifstream lido(arquivo, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(lido), {}};
        EXPECT_EQ(bytes.find("anterior") == 0, falha) << bytes;
        EXPECT_FALSE(std::filesystem::exists(arquivo.string() + ".tmp"));
        EXPECT_FALSE(std::filesystem::exists(arquivo.string() + ".anterior"));
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE PK_DESCRITOR = 700 AND BRESANTO = 'X'"), falha ? 1 : 0);
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONTABIL'"), 1);
        EXPECT_EQ(Trava(1), falha ? "28/02/2026" : "31/03/2026");
        if (falha) {
            EXPECT_EQ(Textos(), std::vector<std::string>{"Não foi possível concluir a geração dos arquivos: disco cheio"});
            ASSERT_FALSE(tela.Memo().empty());
            EXPECT_EQ(tela.Memo().back(), "ERRO: Não foi possível concluir a geração dos arquivos: disco cheio");
            tela.LimpaTela();
        }
    }
}

}  // namespace

// ---- the document steps -----------------------------------------------------------------------------

TEST_F(Geracao, PreviousYearFinalClosingMissingOpensTheImportAndEndsWithErrors) {
    Executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'S'");
    pedido.ckContaContabilChecked = false;
    pedido.ckContaCorrenteChecked = true;
    EXPECT_EQ(Roda(), ResultadoGeracao::ComErros);
    EXPECT_EQ(esc.chamadas, std::vector<std::string>{"Importacao ano anterior"});
    const std::string texto = "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não foram carregados!";
    EXPECT_EQ(Textos(), (std::vector<std::string>{texto, "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"}));
    EXPECT_EQ(tela.Memo(), std::vector<std::string>{"ERRO: " + texto});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(Trava(1), "28/02/2026");

    // the previous year's row present: the document is written
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO) VALUES (90, 0, 1, '14', '2025', 'CORRENTE')");
    esc.chamadas.clear();
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_EQ(esc.chamadas, std::vector<std::string>{"contasCorrentes 31.03.2026"});
}

TEST_F(Geracao, JointPackageNamesTheEntitiesWithoutTheirIsolatedDocument) {
    Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'N', NOME = 'CAMARA' WHERE EMPRESA = 3");
    Executa("UPDATE TABEMPRESA SET NOME = 'FUNDO' WHERE EMPRESA = 2");
    Executa("UPDATE TABEMPRESA SET DATA_EXT = '2026-01-31' WHERE EMPRESA = 4");  // extinct before the month
    Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, NOME) VALUES (5, 0, 5, 2, 'S', '30', 'AUTARQUIA')");
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO) VALUES (91, 0, 5, '03', '2026', 'CONTABIL')");
    pedido.ComboTipoIndex = 1;
    pedido.CONJUNTO = true;
    EXPECT_EQ(Roda(), ResultadoGeracao::ComErros);
    EXPECT_TRUE(esc.chamadas.empty());
    EXPECT_EQ(tela.Memo(), (std::vector<std::string>{
                               "XML Conta-Contábil Isolado da Entidade 2-FUNDO não foi gerado para o Mês de Referencia",
                               "XML Conta-Contábil Isolado da Entidade 3-CAMARA não foi carregado para o Mês de Referencia"}));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 1);
}

// In court-code mode the ledger balance waits for the entities of other court codes, the current accounts also for
// those without a court code; an entity extinct on the month's last day still counts, one extinct the day before
// does not.
TEST_F(Geracao, JointPackageInCourtCodeModeWaitsForTheEntitiesOfOtherCodes) {
    Executa("UPDATE CADCLI SET ZMV_TIPOBALANC = 'G'");
    Executa("UPDATE TABEMPRESA SET NOME = 'FUNDO' WHERE EMPRESA = 2");
    Executa("UPDATE TABEMPRESA SET NOME = 'CAMARA', DATA_EXT = '2026-03-30' WHERE EMPRESA = 3");
    Executa("UPDATE TABEMPRESA SET NOME = 'INSTITUTO', DATA_EXT = '2026-03-31' WHERE EMPRESA = 4");
    Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, NOME) VALUES (5, 0, 5, 2, 'N', NULL, 'CONSORCIO')");
    Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, NOME) VALUES (6, 0, 6, 2, 'S', '10', 'AUTARQUIA')");
    Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO) VALUES (90, 0, 1, '14', '2025', 'CORRENTE')");
    pedido.ComboTipoIndex = 1;
    pedido.CONJUNTO = true;
    pedido.ckContaCorrenteChecked = true;
    EXPECT_EQ(Roda(), ResultadoGeracao::ComErros);
    EXPECT_TRUE(esc.chamadas.empty()) << testing::PrintToString(esc.chamadas);
    EXPECT_EQ(tela.Memo(), (std::vector<std::string>{
                               "XML Conta-Contábil Isolado da Entidade 2-FUNDO não foi gerado para o Mês de Referencia",
                               "XML Conta-Contábil Isolado da Entidade 4-INSTITUTO não foi gerado para o Mês de Referencia",
                               "XML Conta-Corrente Isolado da Entidade 2-FUNDO não foi gerado para o Mês de Referencia",
                               "XML Conta-Corrente Isolado da Entidade 4-INSTITUTO não foi gerado para o Mês de Referencia",
                               "XML Conta-Corrente Isolado da Entidade 5-CONSORCIO não foi carregado para o Mês de Referencia"}));
}

TEST_F(Geracao, OutdatedDiaryVersionOfTheMonthStopsTheRunSilently) {
    pedido.ckContaContabilChecked = false;
    pedido.ckContaCorrenteChecked = true;
    const std::string eventos =
        "Diário Lançando com versão desatualizado dos eventos contábeis!!!Atualize para a Versão 3172 ou superior!!!";
    const std::string diario =
        "Diário Lançando com versão desatualizado!!!Atualize o Diário para a Versão 8.50.29.3020(QVOR8)/9.50.1604.461(QVOR9) "
        "ou versões superiores e relance o rotina do mês de referência!!!";
    struct Caso {
        int evento;
        const char* versao;
        const char* mensagem;  // nullptr: the document is written
    };
    const Caso casos[] = {
        {3171, "8.50.29.3020", eventos.c_str()},   {3172, "8.50.29.3019", diario.c_str()},
        {3172, "8.50.29.3020", nullptr},           {3172, "9.50.1603.999", diario.c_str()},
        {3172, "9.50.1604.460", diario.c_str()},   {3172, "9.50.1604.461", nullptr},
        {3172, "9.50.1605.1", nullptr},            {3172, "7.1", nullptr},
        // the positions are those of the version as recorded: a leading blank is no "8" or "9" in front
        {3172, " 8.50.29.3019", nullptr},          {3172, " 9.50.1603.999", nullptr},
    };
    int pk = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        Executa("DELETE FROM DESCRITOR");
        Executa("INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, VRS_EXE, TIPO_LANC, EMPRESA) VALUES (" +
                std::to_string(pk) + ", 0, " + std::to_string(pk) + ", '03', " + std::to_string(c.evento) + ", '" + c.versao +
                "', 'ROTINA', 1)");
        ++pk;
        esc.chamadas.clear();
        dialogos.Limpa();
        const auto r = Roda();
        if (c.mensagem) {
            EXPECT_EQ(r, ResultadoGeracao::Interrompido);
            EXPECT_EQ(Textos(), std::vector<std::string>{c.mensagem});
            EXPECT_TRUE(esc.chamadas.empty());
            EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
            EXPECT_TRUE(tela.BotaoGerarVisivel());
            EXPECT_EQ(esc.botoes.back(), true);
        } else {
            EXPECT_EQ(r, ResultadoGeracao::Sucesso);
            EXPECT_EQ(esc.chamadas, std::vector<std::string>{"contasCorrentes 31.03.2026"});
        }
    }
}

TEST_F(Geracao, ChartConnectionClosedAfterTheCurrentAccountsAlsoOnFailure) {
    pedido.ckContaContabilChecked = false;
    pedido.ckContaCorrenteChecked = true;
    esc.usaPlano = true;
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_FALSE(mensais->ConexaoPlano().IsOpen());
    esc.falha = "contasCorrentes";
    Executa("DELETE FROM DESCRITOR");
    EXPECT_THROW(Roda(), std::runtime_error);
    EXPECT_FALSE(mensais->ConexaoPlano().IsOpen());
    EXPECT_TRUE(tela.BotaoGerarVisivel());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);
}

TEST_F(Geracao, PartialClosingCrossCheckListsDetailWithBalance) {
    Executa("INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (50, 0, 1, '13', 2665, 'FINAL')");
    // account 111 nets to zero over the year; 112 keeps a balance
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (1, 0, 1, '111', 5, '2026-03-01', 100, 0)");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (2, 0, 1, '111', 32, '2026-12-31', 0, 100)");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (3, 0, 1, '112', 5, '2026-03-01', 50, 0)");
    Executa("INSERT INTO ZMV_CCR_DISPONIBILIDADE (PK_ZMV_CCR_DISPONIBILIDADE, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES (1, 0, 1, '13', '2026', '111', 5)");
    Executa("INSERT INTO ZMV_CCR_BANCARIO (PK_ZMV_CCR_BANCARIO, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES (2, 0, 1, '13', '2026', '111', 7)");
    Executa("INSERT INTO ZMV_CCR_FORNECEDOR (PK_ZMV_CCR_FORNECEDOR, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES (3, 0, 1, '13', '2026', '111', 0)");
    Executa("INSERT INTO ZMV_CCR_CRODES (PK_ZMV_CCR_CRODES, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES (4, 0, 1, '13', '2026', '112', 9)");
    Executa("INSERT INTO ZMV_CCR_PAGEMPENHO (PK_ZMV_CCR_PAGEMPENHO, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES (5, 0, 2, '13', '2026', '111', 9)");
    // 113 nets to zero only with an entry of type 34 or above, which the check leaves out
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (4, 0, 1, '113', 5, '2026-03-01', 100, 0)");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (5, 0, 1, '113', 34, '2026-12-31', 0, 100)");
    Executa("INSERT INTO ZMV_CCR_CRODES (PK_ZMV_CCR_CRODES, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES (6, 0, 1, '13', '2026', '113', 9)");
    pedido.ComboMesIndex = 12;
    EXPECT_EQ(Roda(), ResultadoGeracao::ComErros);
    const std::string sep(126, '=');
    const std::string linha = "CONTA CONTÁBIL 111 COM SALDO 0.00 POSSUI DETALHAMENTO COM SALDO QUE DEVE SER ZERADA ANTES DE "
                              "ENVIAR O ENCERRAMENTO 13. ";
    EXPECT_EQ(tela.Memo(), (std::vector<std::string>{sep, linha, linha, sep}));
    EXPECT_EQ(esc.chamadas, std::vector<std::string>{"ContasContabeis 31.12.2026"});
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR"), 0);

    // the final closing runs no cross-check
    pedido.ComboMesIndex = 13;
    esc.chamadas.clear();
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
    EXPECT_TRUE(tela.Memo().empty());
}

// ---- faults beyond a kill: the folder, the disk, a second run, the database server -----------------------

namespace {

namespace fs = std::filesystem;

// A folder mounted over for a test (needs root: where mounting is refused, the test says so and skips).
class Montagem {
public:
    // `pasta` seen read-only (a bind mount of itself)
    static std::unique_ptr<Montagem> SomenteLeitura(const fs::path& pasta) {
        if (::mount(pasta.c_str(), pasta.c_str(), nullptr, MS_BIND, nullptr) != 0) return nullptr;
        auto m = std::unique_ptr<Montagem>(new Montagem(pasta));
        if (::mount(nullptr, pasta.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return nullptr;
        return m;
    }
    // a small empty file system of `tamanho` in place of `pasta`
    static std::unique_ptr<Montagem> Pequena(const fs::path& pasta, const std::string& tamanho) {
        if (::mount("tmpfs", pasta.c_str(), "tmpfs", 0, ("size=" + tamanho).c_str()) != 0) return nullptr;
        return std::unique_ptr<Montagem>(new Montagem(pasta));
    }
    ~Montagem() { ::umount2(pasta_.c_str(), MNT_DETACH); }

private:
    explicit Montagem(fs::path pasta) : pasta_(std::move(pasta)) {}
    fs::path pasta_;
};

// What a run may change here: every file of the output folder (its bytes, temporary and lock files included)
// and the generated-document rows.
struct Situacao {
    std::map<std::string, std::string> arquivos;
    std::string descritor;
    bool operator==(const Situacao&) const = default;
};

std::string Descreve(const Situacao& s) {
    std::string r;
    for (const auto& [nome, bytes] : s.arquivos) r += nome + " (" + std::to_string(bytes.size()) + " bytes)\n";
    return r + s.descritor;
}

}  // namespace

class GeracaoFalhas : public Geracao {
protected:
    fs::path Saida() const { return pasta / "2026"; }
    Situacao Le() {
        Situacao s;
        for (const auto& e : fs::directory_iterator(Saida())) s.arquivos[e.path().filename().string()] = LeArquivo(e.path());
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT ENTIDADE_QVOR, MES, EXERC, TIPO, COALESCE(BRESANTO, '-'), COALESCE(ARMAZENADO, '-') FROM DESCRITOR "
                 "ORDER BY ENTIDADE_QVOR, MES, TIPO");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            for (int i = 0; i < q.FieldCount(); ++i) s.descritor += q.FieldAt(i).AsString() + "|";
            s.descritor += "\n";
        }
        return s;
    }
    // The month stored by an earlier run: its files (their own bytes) and its rows, marked so that a mix shows.
    void MesArmazenado(const std::vector<std::pair<std::string, std::string>>& tipos) {
        Executa("DELETE FROM DESCRITOR");
        int pk = 800;
        for (const auto& [tipo, arquivo] : tipos) {
            Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO) VALUES (" +
                    std::to_string(pk++) + ", 0, 1, '03', '2026', '" + tipo + "', 'X')");
            std::ofstream(Saida() / arquivo, std::ios::binary) << "armazenado: " << arquivo;
        }
    }
};

// A read-only output folder: the run is refused before it changes anything, saying which folder and why; the
// stored month keeps its files and its rows.
TEST_F(GeracaoFalhas, PastaSomenteLeituraRecusadaAntesDeMudarQualquerCoisa) {
    MesArmazenado({{"CADASTRO", "CAD.XML"}, {"CONTABIL", "BAL.XML"}});
    auto ro = Montagem::SomenteLeitura(Saida());
    if (!ro) GTEST_SKIP() << "sem permissão para montar a pasta somente de leitura";
    esc.grava["cadastros"] = {Saida() / "CAD.XML", 10};
    esc.grava["ContasContabeis"] = {Saida() / "BAL.XML", 10};
    pedido.ckCadContabeisChecked = true;
    const Situacao antes = Le();
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    ASSERT_EQ(Textos().size(), 1u) << ::testing::PrintToString(Textos());
    EXPECT_NE(Textos()[0].find("Não é possível gravar na pasta " + Saida().string()), std::string::npos) << Textos()[0];
    EXPECT_NE(Textos()[0].find("somente de leitura"), std::string::npos) << Textos()[0];
    EXPECT_TRUE(esc.chamadas.empty()) << ::testing::PrintToString(esc.chamadas);
    const Situacao depois = Le();
    EXPECT_TRUE(depois == antes) << Descreve(depois);
}

// The disk fills up part-way through a re-run (400 KB free, the third document larger): no finding about a
// document, the run is undone whole: the stored month's files byte for byte, its rows as they were, nothing of
// the run left; the message says the disk is full and that nothing was changed (no "Log Erros" end).
TEST_F(GeracaoFalhas, DiscoCheioNoMeioDesfazAExecucaoInteira) {
    auto pequena = Montagem::Pequena(Saida(), "400k");
    if (!pequena) GTEST_SKIP() << "sem permissão para montar um sistema de arquivos pequeno";
    MesArmazenado({{"CADASTRO", "CAD.XML"}, {"CONTABIL", "BAL.XML"}, {"CONCILIA", "CONC.XML"}});
    esc.grava["cadastros"] = {Saida() / "CAD.XML", 1000};
    esc.grava["ContasContabeis"] = {Saida() / "BAL.XML", 1000};
    esc.grava["Conciliacao"] = {Saida() / "CONC.XML", 2u << 20};
    pedido.ckCadContabeisChecked = pedido.ckConciBancariaChecked = true;
    const Situacao antes = Le();
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::Desfeito);
    ASSERT_FALSE(Textos().empty());
    const std::string fim = Textos().back();
    EXPECT_NE(fim.find("O disco da pasta " + Saida().string() + " está cheio"), std::string::npos) << fim;
    EXPECT_NE(fim.find("CONC.XML"), std::string::npos) << fim;
    EXPECT_NE(fim.find("Nada foi alterado"), std::string::npos) << fim;
    for (const auto& t : Textos()) EXPECT_EQ(t.find("Log Erros"), std::string::npos) << t;
    const Situacao depois = Le();
    EXPECT_TRUE(depois == antes) << Descreve(depois);
    EXPECT_EQ(Trava(1), "28/02/2026");
    // with room again the same run ends whole
    esc.grava["Conciliacao"] = {Saida() / "CONC.XML", 1000};
    tela.LimpaTela();
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso) << ::testing::PrintToString(tela.Memo());
    const Situacao inteira = Le();
    EXPECT_EQ(inteira.arquivos.size(), 3u) << Descreve(inteira);
    EXPECT_EQ(inteira.descritor.find("|X|"), std::string::npos) << inteira.descritor;
}

// A journal left by a run stopped before its commit, which no recovery judged, and a later publication over the
// same names committed meanwhile: the recovery that then takes the old journal back leaves the later files.
TEST_F(GeracaoFalhas, DiarioAntigoNaoDesfazOQueUmaPublicacaoPosteriorPos) {
    const fs::path p = Saida();
    std::ofstream(p / "A.XML", std::ios::binary) << "velho A";
    // the stopped run: A moved aside and both new files in place, its id never committed
    std::ofstream(p / "A.XML.tmp", std::ios::binary) << "primeira A";
    std::ofstream(p / "B.XML.tmp", std::ios::binary) << "primeira B";
    shell::DiarioPublicacao d;
    d.id = shell::NovoIdPublicacao(p);
    d.banco = shell::IdentidadeBanco(dm->Conexao);
    ASSERT_FALSE(d.banco.empty());
    d.marcas = true;
    d.entradas = {{"A.XML", false, true, 0}, {"B.XML", false, false, 0}};
    {
        struct stat a {}, b {};
        ASSERT_EQ(::stat((p / "A.XML.tmp").c_str(), &a), 0);
        ASSERT_EQ(::stat((p / "B.XML.tmp").c_str(), &b), 0);
        d.entradas[0].numero = a.st_ino;
        d.entradas[1].numero = b.st_ino;
    }
    std::ofstream(p / (".qvor-publicacao-" + d.id + ".diario"), std::ios::binary) << shell::EscreveDiarioPublicacao(d);
    fs::rename(p / "A.XML", p / "A.XML.anterior");
    fs::rename(p / "A.XML.tmp", p / "A.XML");
    fs::rename(p / "B.XML.tmp", p / "B.XML");
    // the later publication, with its marks, committed (it found no database to judge the old journal on)
    {
        shell::TArquivosDaExecucao arquivos(true);
        shell::GravaArquivoAtomico(p / "A.XML", "segunda A");
        shell::GravaArquivoAtomico(p / "B.XML", "segunda B");
        db::Transaction tr(dm->Conexao);
        db::TransactionGuard guarda(tr);
        arquivos.Publica(&tr);
        guarda.Commit();
        arquivos.Confirma();
    }
    EXPECT_TRUE(shell::RecuperaPublicacoes(p, &dm->Conexao));
    const Situacao s = Le();
    EXPECT_EQ(s.arquivos, (std::map<std::string, std::string>{{"A.XML", "segunda A"}, {"B.XML", "segunda B"}})) << Descreve(s);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS"), 0);
}

// A journal of the earlier layout (its files known by their numbers only), left by a run stopped before its
// commit; then a run of the earlier version (another installation writing into the folder) wrote its own file into
// the same temporary file, truncated, and put it in place: the same file number. The recovery that takes the old
// journal back leaves that file, whose bytes changed after the journal was written.
TEST_F(GeracaoFalhas, DiarioDoLayoutAnteriorNaoDesfazUmArquivoMudadoDepoisDele) {
    const fs::path p = Saida();
    std::ofstream(p / "A.XML.tmp", std::ios::binary) << "primeira A";
    struct stat st {};
    ASSERT_EQ(::stat((p / "A.XML.tmp").c_str(), &st), 0);
    const std::string id = shell::NovoIdPublicacao(p);
    const fs::path diario = p / (".qvor-publicacao-" + id + ".diario");
    std::ofstream(diario, std::ios::binary) << "QVOR PUBLICACAO 2\nid " << id << "\nbanco " << shell::IdentidadeBanco(dm->Conexao)
                                            << "\nmarcas 1\n+ 0 " << st.st_ino << " A.XML\nfim\n";
    // (the journal written a while before the later run)
    const struct timespec antes[2] = {{st.st_mtim.tv_sec - 10, 0}, {st.st_mtim.tv_sec - 10, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, diario.c_str(), antes, 0), 0);
    const struct timespec tmp[2] = {{st.st_mtim.tv_sec - 20, 0}, {st.st_mtim.tv_sec - 20, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (p / "A.XML.tmp").c_str(), tmp, 0), 0);
    std::ofstream(p / "A.XML.tmp", std::ios::binary | std::ios::trunc) << "segunda A";
    fs::rename(p / "A.XML.tmp", p / "A.XML");
    struct stat depois {};
    ASSERT_EQ(::stat((p / "A.XML").c_str(), &depois), 0);
    ASSERT_EQ(depois.st_ino, st.st_ino);
    EXPECT_TRUE(shell::RecuperaPublicacoes(p, &dm->Conexao));
    const Situacao s = Le();
    EXPECT_EQ(s.arquivos, (std::map<std::string, std::string>{{"A.XML", "segunda A"}})) << Descreve(s);
}

// A run stopped right after it removed its journal leaves its committed id row: the folder's recovery removes
// it (a row of a publication into another folder stays).
TEST_F(GeracaoFalhas, RegistroSemDiarioRemovidoPelaRecuperacao) {
    const std::string daqui = shell::NovoIdPublicacao(Saida()), dali = shell::NovoIdPublicacao(pasta / "outra");
    const std::string comDiario = shell::NovoIdPublicacao(Saida());
    for (const auto& id : {daqui, dali, comDiario}) Executa("INSERT INTO PUBLICACAO_ARQUIVOS (ID) VALUES ('" + id + "')");
    // (a journal still there, held by a live run, keeps its row)
    shell::DiarioPublicacao d;
    d.id = comDiario;
    d.marcas = true;
    d.banco = shell::IdentidadeBanco(dm->Conexao);
    d.entradas = {{"A.XML", false, false, 0}};
    auto viva = shell::TDiarioAberto::Grava(Saida(), d);
    shell::RecuperaPublicacoes(Saida(), &dm->Conexao);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS WHERE ID = '" + daqui + "'"), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS WHERE ID = '" + dali + "'"), 1);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS WHERE ID = '" + comDiario + "'"), 1);
    viva.Encerra();
}

// ---- the databases on a Firebird server ---------------------------------------------------------------

namespace {

// The installation reached through a server, as a workstation reaches it (QVOR.INI in server mode).
void EscreveIniServidor(const test::TestInstallation& inst, const test::TestServer& s) {
    std::ofstream(inst.IniPath(), std::ios::trunc)
        << "[QVOR]\nAno=" << inst.Year() << "\nServidor=" << s.HostPorta() << "\nSO_Servidor=LINUX\n"
        << "Caminho_Base_Dados=" << inst.RootText() << "\nDiretorio_Servidor=" << inst.RootText() << "\n"
        << "Usuario_Base=" << s.Config().usuario << "\nSenha_Base=" << s.Config().senha << "\n";
}

bool EsperaArquivo(const fs::path& p, int segundos) {
    for (int i = 0; i < segundos * 50; ++i) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

class GeracaoServidor : public GeracaoFalhas {
protected:
    void SetUp() override {
        if (!test::ServidorTesteConfigurado()) GTEST_SKIP() << "servidor Firebird de teste não iniciado";
        GeracaoFalhas::SetUp();
        srv.emplace(*test::ServidorTesteConfigurado());
        NoServidor(*srv);
    }
    // The program's data modules again, now through the server `s`.
    void NoServidor(const test::TestServer& s) {
        mensais.reset();
        dm.reset();
        inst->CloseAll();
        EscreveIniServidor(*inst, s);
        dm = std::make_unique<datamodules::TDM>();
        ASSERT_EQ(dm->Conexao.Params().database, s.Alvo(inst->FiscalPath()));
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        mensais->DefineTela(&tela);
        mensais->ArquivoMuraveIni = ini.string();
        dialogos.Limpa();
    }
    std::optional<test::TestServer> srv;
};

// The helpers of the server tests, run by them as processes of their own (another workstation).
//  - Execucao: a whole run of the ledger balance (QVOR_FILHO_RAIZ the installation) that, once inside the
//    writer, says so (the file "dentro" in QVOR_FILHO_SINAL) and waits for "continua" there;
//  - PublicaSemConfirmar: two files published with marks through QVOR_FILHO_ALVO (a spelling of the server),
//    killed before the commit.
TEST(GeracaoServidorFilho, Execucao) {
    const char* raiz = std::getenv("QVOR_FILHO_RAIZ");
    const char* sinal = std::getenv("QVOR_FILHO_SINAL");
    if (!raiz || !sinal) GTEST_SKIP() << "only as a server test's helper process";
    datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
    ctx.caminhoExecutavel = (fs::path(raiz) / "murave").string();
    ctx.instalaTelaExcecao = nullptr;
    datamodules::DefinirCaminhosPrograma(std::make_unique<datamodules::TCaminhos>(ctx));
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario apresentador(dialogos);
    monthly::RelatorioExecucaoMemoria tela;
    {
        datamodules::TDM dm;
        monthly::TdmMensais mensais(dm);
        mensais.DefineTela(&tela);
        mensais.ArquivoMuraveIni = (fs::path(raiz) / "MURAVE.INI").string();
        monthly::PedidoGeracao p;
        p.ENTIDADE = "1";
        p.CNPJ_CLI = "1";
        p.ComboMesIndex = 2;
        p.ComboTipoIndex = 0;
        p.ckContaContabilChecked = true;
        Escritores esc;
        esc.grava["ContasContabeis"] = {fs::path(raiz) / "saida" / "2026" / "BAL.XML", 100};
        esc.antes["ContasContabeis"] = [&](monthly::TdmMensais&) {
            std::ofstream(fs::path(sinal) / "dentro") << "1";
            EsperaArquivo(fs::path(sinal) / "continua", 120);
        };
        monthly::AplicaPedido(mensais, p);
        EXPECT_EQ(monthly::TGeracaoMensal(mensais, esc.Todos()).GerarXML(), ResultadoGeracao::Sucesso)
            << ::testing::PrintToString(tela.Memo()) << ::testing::PrintToString(dialogos.Pedidos().size());
    }
    datamodules::DefinirCaminhosPrograma(nullptr);
}

TEST(GeracaoServidorFilho, PublicaSemConfirmar) {
    const char* alvo = std::getenv("QVOR_FILHO_ALVO");
    const char* pasta = std::getenv("QVOR_FILHO_PASTA");
    const auto cfg = test::ServidorTesteConfigurado();
    if (!alvo || !pasta || !cfg) GTEST_SKIP() << "only as a server test's helper process";
    db::ConnectionParams params = test::TestServer(*cfg).Params("x");
    params.database = alvo;
    db::Connection c(params);
    c.Open();
    shell::TArquivosDaExecucao arquivos(true);
    shell::GravaArquivoAtomico(fs::path(pasta) / "A.XML", "primeira A");
    shell::GravaArquivoAtomico(fs::path(pasta) / "B.XML", "primeira B");
    db::Transaction tr(c);
    tr.Start();
    arquivos.Publica(&tr);
    test::MorreAgora();
}

// Two runs of one month on one folder at once, the databases on the server (two workstations): the second is
// refused before it writes anything, saying that the package is being generated elsewhere; the first ends
// whole, and the folder holds its files and nothing else.
TEST_F(GeracaoServidor, SegundaExecucaoNaPastaDeUmaExecucaoVivaERecusada) {
    MesArmazenado({{"CONTABIL", "BAL.XML"}});
    const fs::path sinal = inst->Root() / "sinal";
    fs::create_directories(sinal);
    const Situacao antes = Le();
    test::Processo outra({test::ExecutavelAtual(), "--gtest_filter=GeracaoServidorFilho.Execucao"},
                         {"QVOR_FILHO_RAIZ=" + inst->Root().string(), "QVOR_FILHO_SINAL=" + sinal.string()});
    ASSERT_TRUE(EsperaArquivo(sinal / "dentro", 120)) << "the other workstation's run never reached its writer";
    // this workstation's run of the same month, on the same folder
    esc.grava["ContasContabeis"] = {Saida() / "BAL.XML", 50};
    EXPECT_EQ(Roda(), ResultadoGeracao::Ocupada);
    ASSERT_EQ(Textos().size(), 1u) << ::testing::PrintToString(Textos());
    EXPECT_NE(Textos()[0].find("O pacote deste mês está sendo gerado em outra janela ou estação de trabalho"), std::string::npos)
        << Textos()[0];
    EXPECT_TRUE(esc.chamadas.empty()) << ::testing::PrintToString(esc.chamadas);
    // nothing of it in the folder: the stored file as it was, beside the other run's lock (and nothing else)
    const Situacao durante = Le();
    EXPECT_EQ(durante.descritor, antes.descritor);
    EXPECT_EQ(durante.arquivos.at("BAL.XML"), antes.arquivos.at("BAL.XML"));
    std::ofstream(sinal / "continua") << "1";
    const auto estado = outra.Espera(std::chrono::seconds(180));
    ASSERT_TRUE(estado.has_value());
    EXPECT_TRUE(WIFEXITED(*estado) && WEXITSTATUS(*estado) == 0) << *estado;
    const Situacao depois = Le();
    ASSERT_EQ(depois.arquivos.size(), 1u) << Descreve(depois);
    EXPECT_NE(depois.arquivos.at("BAL.XML").find("<a>xxxx"), std::string::npos);
    EXPECT_EQ(depois.descritor, "1|03|2026|CONTABIL|-|N|\n");
}

// A run through the server at 127.0.0.1 stopped before its commit; the next run names the server localhost:
// its recovery judges the journal by the database it names (taken back), then it publishes and commits over
// the same names; the next start through 127.0.0.1 keeps that run's files.
TEST_F(GeracaoServidor, DiarioJulgadoPorQualquerGrafiaDoServidor) {
    const fs::path p = Saida();
    std::ofstream(p / "A.XML", std::ios::binary) << "velho A";
    const std::string ip = srv->Alvo(inst->FiscalPath());
    ASSERT_EQ(ip.rfind("127.0.0.1/", 0), 0u) << ip;
    const std::string nome = "localhost" + ip.substr(std::string("127.0.0.1").size());
    const int estado = test::ExecutaAuxiliar("GeracaoServidorFilho.PublicaSemConfirmar",
                                             {{"QVOR_FILHO_ALVO", ip}, {"QVOR_FILHO_PASTA", p.string()}}, inst->Root() / "filho.log");
    test::EsperaMortoAForca(estado);
    ASSERT_EQ(LeArquivo(p / "A.XML"), "primeira A");
    db::ConnectionParams porNome = srv->Params(inst->FiscalPath());
    porNome.database = nome;
    db::Connection segunda(porNome);
    segunda.Open();
    shell::RemoveTemporariosAbandonados(p, &segunda);
    EXPECT_EQ(Le().arquivos, (std::map<std::string, std::string>{{"A.XML", "velho A"}})) << Descreve(Le());
    {
        shell::TArquivosDaExecucao arquivos(true);
        shell::GravaArquivoAtomico(p / "A.XML", "segunda A");
        shell::GravaArquivoAtomico(p / "B.XML", "segunda B");
        db::Transaction tr(segunda);
        db::TransactionGuard guarda(tr);
        arquivos.Publica(&tr);
        guarda.Commit();
        arquivos.Confirma();
    }
    segunda.Close();
    db::ConnectionParams porIp = srv->Params(inst->FiscalPath());
    db::Connection primeira(porIp);
    primeira.Open();
    EXPECT_TRUE(shell::RecuperaPublicacoes(p, &primeira));
    EXPECT_EQ(Le().arquivos, (std::map<std::string, std::string>{{"A.XML", "segunda A"}, {"B.XML", "segunda B"}}))
        << Descreve(Le());
    EXPECT_EQ(test::PrimeiroValor(primeira, "SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS"), "0");
}

// The database server stopped in the middle of a run: nothing of the run is kept, and the user is told that the
// connection to the server was lost and to try again (not the start-up's "database not found").
class GeracaoServidorPerdido : public GeracaoServidor {
protected:
    void SetUp() override {
        if (!test::ServidorTesteConfigurado()) GTEST_SKIP() << "servidor Firebird de teste não iniciado";
        GeracaoFalhas::SetUp();
        privado.emplace();
        NoServidor(privado->Servidor());
    }
    std::optional<test::ServidorPrivado> privado;
};

TEST_F(GeracaoServidorPerdido, ServidorParadoNoMeioNadaFicaEAMensagemDizQueAConexaoCaiu) {
    MesArmazenado({{"CONTABIL", "BAL.XML"}, {"CONCILIA", "CONC.XML"}});
    esc.grava["ContasContabeis"] = {Saida() / "BAL.XML", 50};
    esc.antes["Conciliacao"] = [&](monthly::TdmMensais& m) {
        privado->Parar();
        // the writer's next read fails, as the program's writers report it
        try {
            db::Query q(m.Conexao());
            q.SetSQL("SELECT COUNT(*) FROM DESCRITOR");
            q.Open();
        } catch (const std::exception& e) {
            m.adicionaLinhaMemo(std::string("ERRO: ") + e.what());
        }
    };
    pedido.ckConciBancariaChecked = true;
    const Situacao antes = Le();
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::Desfeito);
    ASSERT_FALSE(Textos().empty());
    EXPECT_EQ(Textos().back(), "A conexão com o servidor do banco de dados foi perdida durante a geração. Nada desta "
                               "geração foi gravado: os arquivos e os registros do mês ficaram como estavam. Verifique a "
                               "rede e o servidor e gere novamente.");
    for (const auto& t : Textos()) EXPECT_EQ(t.find("Base de Dados do sistema não encontrada"), std::string::npos) << t;
    privado->Iniciar();
    NoServidor(privado->Servidor());
    const Situacao depois = Le();
    EXPECT_TRUE(depois == antes) << Descreve(depois);
}

namespace {

// A presenter that lets `aoMostrar` run before the scripted one answers (what happens while the box waits).
struct ApresentadorQueEspera final : ui::IDialogos {
    explicit ApresentadorQueEspera(ui::ApresentadorRoteirizado& r) : roteiro(r) {}
    ui::ResultadoModal Mostrar(const ui::PedidoDialogo& p) override {
        if (aoMostrar) aoMostrar(p);
        return roteiro.Mostrar(p);
    }
    ui::ApresentadorRoteirizado& roteiro;
    std::function<void(const ui::PedidoDialogo&)> aoMostrar;
};

// Rows of a current-accounts type, as its builder stages them.
void LinhasDisponibilidade(db::MemTable& t, int linhas) {
    t.AddField("PK_ZMV_CCR_DISPONIBILIDADE", db::FieldType::BigInt);
    t.AddField("DB", db::FieldType::Integer);
    t.AddField("ENTIDADE_QVOR", db::FieldType::Integer);
    t.AddField("MES", db::FieldType::String, 2);
    t.AddField("EXERC", db::FieldType::String, 4);
    t.AddField("CONTACONTABIL", db::FieldType::String, 21);
    t.CreateDataSet();
    for (int k = 0; k < linhas; ++k) {
        t.Append();
        t.FieldByName("PK_ZMV_CCR_DISPONIBILIDADE").SetInteger(-1);
        t.FieldByName("DB").SetInteger(0);
        t.FieldByName("ENTIDADE_QVOR").SetInteger(1);
        t.FieldByName("MES").SetString("03");
        t.FieldByName("EXERC").SetString("2026");
        t.FieldByName("CONTACONTABIL").SetString("11111" + std::to_string(k));
        t.Post();
    }
}

const char* const kConexaoPerdidaNaGeracao =
    "A conexão com o servidor do banco de dados foi perdida durante a geração. Nada desta geração foi gravado: os "
    "arquivos e os registros do mês ficaram como estavam. Verifique a rede e o servidor e gere novamente.";

}  // namespace

// The server stopped while a current-accounts type stages its rows, and back before the run's box (if any) is
// answered: the run goes on with its later types over a new attachment, yet the loss is the run's: it is
// undone whole with the message of a lost connection, the stored month's files byte for byte and its rows as
// they were; no box of the staging's "Erro ao tentar salvar o registro!!!", none with the server's own text.
// The same when a builder catches the error and goes on with the next type.
TEST_F(GeracaoServidorPerdido, ServidorDeVoltaDuranteACaixaAindaDesfazAExecucaoInteira) {
    for (const bool construtorSegue : {false, true}) {
        SCOPED_TRACE(construtorSegue ? "a builder goes on after the error" : "the staging's error");
        MesArmazenado({{"CONTABIL", "BAL.XML"}, {"CORRENTE", "CC.XML"}, {"CONCILIA", "CONC.XML"}});
        esc = Escritores{};
        esc.grava["ContasContabeis"] = {Saida() / "BAL.XML", 50};
        esc.grava["contasCorrentes"] = {Saida() / "CC.XML", 80};
        esc.grava["Conciliacao"] = {Saida() / "CONC.XML", 30};
        bool parado = false;
        const auto volta = [&] {
            if (!parado) return;
            privado->Iniciar();
            parado = false;
        };
        int tiposGravados = 0;
        esc.antes["contasCorrentes"] = [&](monthly::TdmMensais& m) {
            // three types, each staged in a unit of work of its own; the server stops inside the second one's
            // staging and is back by the third
            for (int tipo = 0; tipo < 3; ++tipo) {
                volta();
                db::MemTable t("FdAdpTemp");
                LinhasDisponibilidade(t, 40);
                db::Transaction tr(m.Conexao());
                tr.Start();
                if (tipo == 1) {
                    privado->Parar();
                    parado = true;
                }
                try {
                    if (!m.SalvarRegistros(t, t.RecordCount(), "ZMV_CCR_DISPONIBILIDADE", &tr)) continue;
                } catch (const std::exception&) {
                    if (!construtorSegue) throw;
                    continue;
                }
                tr.Commit();
                ++tiposGravados;
            }
        };
        pedido.ckContaCorrenteChecked = pedido.ckConciBancariaChecked = true;
        const Situacao antes = Le();
        ApresentadorQueEspera espera(dialogos);
        espera.aoMostrar = [&](const ui::PedidoDialogo&) { volta(); };  // back while the box waits
        ui::ApresentadorTemporario comEspera(espera);
        dialogos.Limpa();
        EXPECT_EQ(Roda(), ResultadoGeracao::Desfeito) << ::testing::PrintToString(tela.Memo());
        volta();
        ASSERT_FALSE(Textos().empty());
        EXPECT_EQ(Textos().back(), kConexaoPerdidaNaGeracao) << ::testing::PrintToString(Textos());
        for (const auto& t : Textos()) {
            EXPECT_EQ(t.find("Erro ao tentar salvar o registro"), std::string::npos) << t;
            EXPECT_EQ(t.find("connection"), std::string::npos) << t;
        }
        if (construtorSegue) {
            EXPECT_EQ(tiposGravados, 2);  // the later type ran over the new attachment
        }
        NoServidor(privado->Servidor());
        const Situacao depois = Le();
        EXPECT_TRUE(depois == antes) << Descreve(depois);
        EXPECT_EQ(Trava(1), "28/02/2026");
        tela.LimpaTela();
    }
}

// The server stopped and started again between two runs: the first run after its return attaches again and
// runs whole (no box with the server's text first); with the server gone, the run says in Portuguese that the
// server cannot be reached and that nothing was done, and changes nothing.
TEST_F(GeracaoServidorPerdido, PrimeiraGeracaoDepoisDaVoltaDoServidorAtaDeNovoERoda) {
    MesArmazenado({{"CONTABIL", "BAL.XML"}});
    esc.grava["ContasContabeis"] = {Saida() / "BAL.XML", 50};
    const Situacao antes = Le();
    privado->Parar();
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    ASSERT_EQ(Textos().size(), 1u) << ::testing::PrintToString(Textos());
    EXPECT_EQ(Textos()[0].rfind("Não foi possível alcançar o servidor do banco de dados: nada foi feito. Verifique a "
                                "rede e o servidor e tente novamente.", 0),
              0u)
        << Textos()[0];
    EXPECT_TRUE(esc.chamadas.empty()) << ::testing::PrintToString(esc.chamadas);
    privado->Iniciar();
    EXPECT_TRUE(Le() == antes) << Descreve(Le());
    // stopped and back while the program is idle
    privado->Parar();
    privado->Iniciar();
    dialogos.Limpa();
    EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso) << ::testing::PrintToString(tela.Memo());
    ASSERT_FALSE(Textos().empty());
    EXPECT_EQ(Textos()[0], kSucesso[0]) << ::testing::PrintToString(Textos());
    const Situacao depois = Le();
    ASSERT_EQ(depois.arquivos.size(), 1u) << Descreve(depois);
    EXPECT_NE(depois.arquivos.at("BAL.XML").find("<a>xxxx"), std::string::npos);
    EXPECT_EQ(depois.descritor, "1|03|2026|CONTABIL|-|N|\n");
}
