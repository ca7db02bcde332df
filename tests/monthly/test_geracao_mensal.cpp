// The monthly package driver on a temporary installation: the pre-checks and their messages, the removal
// of misdated closing entries, the order of the document writers (stand-ins recording their calls), the
// outcome, the DESCRITOR rows and the lock move.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
#include "support/TestInstallation.h"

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
    }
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
    const std::string falha8 =
        "Abertura do Exercício efetuada com uma versão desatualizada do Diário Razão (vrs. lançada 8.25.25.2415)!!!\r\r"
        "Atualização do Diário Razão necessária é a vrs 8.25.25.2416 ou superior.";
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
        Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (1, 0, 1, '01', '02', '03', 'S')");
        dialogos.Limpa();
        EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);  // an extra-budget line only: no unit is asked for
        Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (2, 0, 2, '01', '02', '03', 'N')");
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
        EXPECT_EQ(Textos()[1], "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
        EXPECT_FALSE(std::filesystem::exists(pasta / "nova"));
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(Roda(), ResultadoGeracao::Sucesso);
        EXPECT_TRUE(std::filesystem::is_directory(pasta / "nova" / "2026"));
    }
    {
        SCOPED_TRACE("no package type");
        pedido.ComboTipoIndex = -1;
        dialogos.Limpa();
        Roda();
        EXPECT_EQ(Textos(), std::vector<std::string>{"Informe o tipo de pacote a ser gerado!"});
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
    EXPECT_EQ(esc.botoes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '14' AND EXERC = '2026' AND ENTIDADE_QVOR = 1"), 3);
}

TEST_F(Geracao, MemoLineStopsLaterStepsAndRecordsNothing) {
    pedido.ckCadContabeisChecked = true;
    pedido.ckContaCorrenteChecked = true;
    pedido.ckConciBancariaChecked = true;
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

TEST_F(Geracao, UnfilledCounterpartNatureEndsWithMemoLine) {
    Executa("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, TAG) VALUES ('311', 0, 'D', 30)");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE, BALCO) VALUES (1, 0, 1, 5, '2026-02-10', '311')");
    EXPECT_EQ(Roda(), ResultadoGeracao::PreCondicao);
    EXPECT_TRUE(Textos().empty());
    EXPECT_EQ(tela.Memo(), std::vector<std::string>{"Erro: Existe informações de natureza de contrapartida de VP não preenchidas "});
    EXPECT_TRUE(esc.chamadas.empty());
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
