// The integration registry on a fixture database: the nine globals, the company of a Refresh, the
// facade made again for the launch company, and the import of the older settings.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "FixtureIntegracoes.h"
#include "integration/DiOE.h"
#include "integration/Integracoes.h"
#include "integration/MURAVE.h"
#include "integration/QEL.h"
#include "integration/QVORWS.h"
#include "integration/QXA.h"
#include "integration/ZJK.h"
#include "platform/db/Estatisticas.h"
#include "platform/os/Ini.h"
#include "support/RastroInstrucoes.h"
#include "support/http/RotasIntegracoes.h"

using namespace qvor;
using integracao::TIntegracoes;

namespace {

struct Aviso final : integracao::IAvisoIntegracoes {
    std::vector<std::string> mensagens;
    void Informacao(const std::string& t) override { mensagens.push_back(t); }
    void NoPrincipal(std::function<void()> f) override { f(); }
};

class Registro : public test::FixtureIntegracoes {
protected:
    Aviso aviso;
    std::string empresaLancamento;
    void SetUp() override {
        principal.Open();
        integracao::TInstalacaoIntegracoes i;
        i.conexaoPrincipal = &principal;
        i.caminhoQvorIni = inst.IniPath().string();
        i.cliente = &http;
        i.aviso = &aviso;
        i.empresaLancamento = [this] { return empresaLancamento; };
        i.exercicio = [] { return std::string("2026"); };
        TIntegracoes::DefineInstalacao(std::move(i));
    }
    void TearDown() override {
        TIntegracoes::RetemLigacaoCarga(false);
        TIntegracoes::Termina();
        TIntegracoes::DestroyAll();
        TIntegracoes::DefineInstalacao({});
    }
    // The import switched on, the attachments on the file server, and companies 4 and 5.
    void ImportacaoLigadaComDuasEmpresas() {
        Config("S");
        Config("S", "ANEXOS", "USA_FILESERVER");
        for (int empresa : {4, 5})
            inst.Fiscal().ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (" +
                                           std::to_string(9000 + empresa) + ", 0, " + std::to_string(empresa) +
                                           ", 'E')");
    }
    // The attachments of the fiscal database from now on, counted by a sequence that a connect trigger
    // steps, until ParaDeContarLigacoes.
    std::function<int64_t()> ContaLigacoes() {
        db::Connection& f = inst.Fiscal();
        f.ExecuteImmediate("CREATE SEQUENCE G_LIGACOES_TESTE");
        f.ExecuteImmediate("CREATE TRIGGER CONTA_LIGACOES_TESTE ON CONNECT AS DECLARE N BIGINT; BEGIN "
                           "N = GEN_ID(G_LIGACOES_TESTE, 1); END");
        return [&f] {
            db::Query q(f);
            q.SetSQL("SELECT GEN_ID(G_LIGACOES_TESTE, 0) FROM RDB$DATABASE");
            q.Open();
            return q.FieldAt(0).AsInt64();
        };
    }
    // The user attachments of the fiscal database open now, seen from a transaction of its own (the
    // monitoring tables are a snapshot per transaction).
    int64_t LigacoesAbertas() {
        db::Connection& f = inst.Fiscal();
        db::Transaction tr(f);
        tr.Start();
        db::Query q(f);
        q.SetTransaction(&tr);
        q.SetSQL("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0");
        q.Open();
        const auto n = q.FieldAt(0).AsInt64();
        q.Close();
        tr.Commit();
        return n;
    }
    void ParaDeContarLigacoes() {
        inst.Fiscal().ExecuteImmediate("DROP TRIGGER CONTA_LIGACOES_TESTE");
        inst.Fiscal().ExecuteImmediate("DROP SEQUENCE G_LIGACOES_TESTE");
    }
    void Config(const std::string& valor, const std::string& modulo = "QVOR", const std::string& parametro = "IMPORTA_INTEGRA") {
        static int pk = 987000;
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (:PK, 0, :M, :P, :V)");
        q.ParamByName("PK").SetInt64(++pk);
        q.ParamByName("M").SetString(modulo);
        q.ParamByName("P").SetString(parametro);
        q.ParamByName("V").SetString(valor);
        q.ExecSQL();
    }
    std::string ValorConfig() {
        db::Query q(inst.Fiscal());
        q.SetSQL("SELECT VALOR FROM CONFIG_QVOR WHERE MODULO = 'QVOR' AND PARAMETRO = 'IMPORTA_INTEGRA'");
        q.Open();
        return q.Eof() ? "(nenhum)" : q.FieldByName("VALOR").AsString();
    }
    std::vector<std::string> TodasAsLinhas() {
        std::vector<std::string> r;
        for (const char* s : {"QEL", "ZJK", "ZJK_API", "ZJK_FB", "QXA", "QXA7", "QXA8", "PORTAL_COMPRAS", "TARNIVO", "QVOR_WS"})
            for (const auto& l : Linhas(s)) r.push_back(std::string(s) + " " + l);
        return r;
    }
    static bool Tem(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

TEST_F(Registro, RefreshCriaOsNoveNaOrdemEGuardaAEmpresa) {
    TIntegracoes::Refresh(3, -1);
    EXPECT_EQ(TIntegracoes::UltimaCriacao(), (std::vector<std::string>{"QXA", "ZJK", "QEL", "DOSP", "QVOR_WS", "MURAVE",
                                                                         "ANEXOS", "TARNIVO", "PORTAL_COMPRAS"}));
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->Empresa(), 3);
    EXPECT_EQ(TIntegracoes::IntegracaoZJK()->Empresa(), 3);
    EXPECT_EQ(TIntegracoes::IntegracaoDiOE()->Usuario(), -1);
    for (bool existe : {TIntegracoes::IntegracaoQEL() != nullptr, TIntegracoes::IntegracaoQVORWS() != nullptr,
                        TIntegracoes::IntegracaoMURAVE() != nullptr, TIntegracoes::IntegracaoAnexos() != nullptr,
                        TIntegracoes::IntegracaoTarnivo() != nullptr, TIntegracoes::IntegracaoPortalCompras() != nullptr})
        EXPECT_TRUE(existe);

    const auto antes = TIntegracoes::IntegracaoQEL();
    TIntegracoes::Refresh(-1, 9);
    EXPECT_EQ(TIntegracoes::Empresa(), 3);
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->Empresa(), 3);
    EXPECT_EQ(TIntegracoes::IntegracaoDiOE()->Usuario(), 9);
    EXPECT_NE(antes, TIntegracoes::IntegracaoQEL());
    EXPECT_EQ(antes->Name(), "QEL");  // a holder across a Refresh keeps a live object
    TIntegracoes::Refresh(-1, -1);
    EXPECT_EQ(TIntegracoes::Usuario(), 9);
    // company and user 0 are taken like any other
    TIntegracoes::Refresh(0, 0);
    EXPECT_EQ(TIntegracoes::Empresa(), 0);
    EXPECT_EQ(TIntegracoes::Usuario(), 0);
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->Empresa(), 0);
    EXPECT_EQ(TIntegracoes::IntegracaoDiOE()->Usuario(), 0);
    TIntegracoes::DestroyAll();
    EXPECT_EQ(TIntegracoes::IntegracaoMURAVE(), nullptr);
}

// The settings of the integrations a Refresh creates are read through one copy of the main connection:
// the database counts its attachments (a sequence stepped by a connect trigger).
TEST_F(Registro, RefreshLeAsConfiguracoesNumaSoLigacao) {
    const auto ligacoes = ContaLigacoes();
    Insere("QXA", "VERSAO_QXA", "entidade_principal", "3");
    Insere("QXA", "VERSAO_QXA", "QXA8", "7");
    empresaLancamento = "7";
    const auto antes = ligacoes();
    TIntegracoes::Refresh(3, -1);
    const auto depois = ligacoes();
    EXPECT_EQ(TIntegracoes::UltimaCriacao().size(), 10u);  // QXA twice: each read its own scope
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "QXA8");
    EXPECT_EQ(depois - antes, 1);
    // a load after the creation attaches a copy of its own again
    TIntegracoes::IntegracaoQXA()->Load();
    EXPECT_EQ(ligacoes() - depois, 1);
    ParaDeContarLigacoes();
}

// While the registry holds its load attachment (start-up's two Refreshes), the next Refresh reads
// through the same attachment, in a new transaction that sees the rows committed since; letting go
// ends that attachment and later Refreshes attach a copy of their own again.
TEST_F(Registro, RefreshesEnquantoRetidaLeemNaMesmaLigacaoEVeemOQueFoiGravado) {
    db::Connection& f = inst.Fiscal();
    const auto ligacoes = ContaLigacoes();
    auto abertas = [this] { return LigacoesAbertas(); };
    Insere("QXA", "VERSAO_QXA", "QXA7", "3");
    const auto abertasAntes = abertas();
    TIntegracoes::RetemLigacaoCarga(true);
    const auto l0 = ligacoes();
    TIntegracoes::Refresh(3, -1);
    EXPECT_EQ(ligacoes() - l0, 1);
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "QXA7");
    EXPECT_EQ(abertas(), abertasAntes + 1);  // held after the Refresh
    // committed after the first read: the second Refresh, through the same attachment, sees it
    f.ExecuteImmediate("UPDATE INTEGRACAO SET VALOR = 'QXA8' WHERE SISTEMA = 'QXA' AND CAMPO = 'VERSAO_QXA'");
    TIntegracoes::Refresh(3, -1);
    EXPECT_EQ(ligacoes() - l0, 1);
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "QXA8");
    EXPECT_EQ(TIntegracoes::UltimaCriacao().size(), 9u);
    TIntegracoes::RetemLigacaoCarga(false);
    EXPECT_EQ(abertas(), abertasAntes);
    // no longer held: each Refresh attaches its copy and lets it go
    TIntegracoes::Refresh(3, -1);
    TIntegracoes::Refresh(3, -1);
    EXPECT_EQ(ligacoes() - l0, 3);
    EXPECT_EQ(abertas(), abertasAntes);
    ParaDeContarLigacoes();
}

// The loads of the integrations read their scopes through one statement: the first load prepares it, the
// others (those of a later Refresh through the held attachment too) run it again, and it still reads the
// rows as they are now.
TEST_F(Registro, LeiturasDasConfiguracoesPreparamAInstrucaoUmaSoVez) {
    db::Connection& f = inst.Fiscal();
    Insere("QXA", "VERSAO_QXA", "QXA7", "3");
    TIntegracoes::RetemLigacaoCarga(true);
    auto enviadas = [](const std::function<void()>& faz) {
        const auto antes = db::InstrucoesEnviadas();
        faz();
        return db::InstrucoesEnviadas() - antes;
    };
    const auto primeira = enviadas([] { TIntegracoes::Refresh(3, -1); });
    f.ExecuteImmediate("UPDATE INTEGRACAO SET VALOR = 'QXA8' WHERE SISTEMA = 'QXA' AND CAMPO = 'VERSAO_QXA'");
    const auto segunda = enviadas([] { TIntegracoes::Refresh(3, -1); });
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "QXA8");
    // the same integrations both times: the second runs each read only, the first prepared the text once more
    EXPECT_GE(segunda, TIntegracoes::UltimaCriacao().size());
    EXPECT_EQ(primeira, segunda + 1);
    TIntegracoes::RetemLigacaoCarga(false);
    // without the held attachment a Refresh attaches its copy and prepares the text once on it
    EXPECT_EQ(enviadas([] { TIntegracoes::Refresh(3, -1); }), primeira);
}

// A Refresh reads every integration's settings in one transaction of its copy and ends it: the loads'
// reads are its only statements before that one commit, and no transaction of the copy is left open.
TEST_F(Registro, UmRefreshLeNumaTransacaoQueTermina) {
    const auto transacoesDeOutras = [this] {
        db::Connection& f = inst.Fiscal();
        db::Transaction tr(f);
        tr.Start();
        db::Query q(f);
        q.SetTransaction(&tr);
        q.SetSQL("SELECT COUNT(*) FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = "
                 "T.MON$ATTACHMENT_ID WHERE A.MON$SYSTEM_FLAG = 0 AND A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        q.Open();
        const auto n = q.FieldAt(0).AsInt64();
        q.Close();
        tr.Commit();
        return n;
    };
    Insere("QXA", "VERSAO_QXA", "QXA7", "3");
    for (const bool retida : {true, false}) {
        TIntegracoes::RetemLigacaoCarga(retida);
        const auto antes = transacoesDeOutras();
        std::vector<db::InstrucaoRastreada> entradas;
        {
            test::RastroInstrucoes r;
            TIntegracoes::Refresh(3, -1);
            entradas = r.Lista(true);
        }
        EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "QXA7");
        const auto commits = std::count_if(entradas.begin(), entradas.end(), [](const db::InstrucaoRastreada& i) {
            return i.fim == db::InstrucaoRastreada::FimTransacao::Commit;
        });
        EXPECT_EQ(commits, 1) << retida;
        ASSERT_FALSE(entradas.empty());
        EXPECT_EQ(entradas.back().fim, db::InstrucaoRastreada::FimTransacao::Commit) << retida;
        EXPECT_GE(entradas.size(), TIntegracoes::UltimaCriacao().size() + 1);
        EXPECT_EQ(transacoesDeOutras(), antes) << retida;
        TIntegracoes::RetemLigacaoCarga(false);
    }
}

// A copy attached ahead is the one the next Refresh reads through when it was made with the main
// connection's parameters, and it still sees what was committed after it attached; a copy made with
// other parameters is ended and not used, and one that could not attach leaves the Refresh to attach
// its own. The loads' statement is prepared on the copy as it attaches: that Refresh only runs it, as a
// Refresh through the held attachment does. Letting go of the held attachment leaves none open.
TEST_F(Registro, RefreshLeNaCopiaAntecipadaSoComOsMesmosParametros) {
    struct Caso {
        const char* nome;
        std::function<void(db::ConnectionParams&)> muda;  // the anticipated copy's parameters, from the main's
        int64_t ligacoes;                                 // attachments from the anticipation to the Refresh's end
    };
    const std::vector<Caso> casos{
        {"the same", [](db::ConnectionParams&) {}, 1},
        {"another", [](db::ConnectionParams& p) { p.trimChar = !p.trimChar; }, 2},
        {"cannot attach", [](db::ConnectionParams& p) { p.database += ".nenhum"; }, 1},
    };
    Insere("QXA", "VERSAO_QXA", "QXA7", "3");
    const auto ligacoes = ContaLigacoes();
    const auto abertasAntes = LigacoesAbertas();
    for (const Caso& caso : casos) {
        inst.Fiscal().ExecuteImmediate("UPDATE INTEGRACAO SET VALOR = 'QXA7' WHERE SISTEMA = 'QXA' AND CAMPO = 'VERSAO_QXA'");
        db::ConnectionParams p = principal.Params();
        caso.muda(p);
        db::Connection copia(p);
        TIntegracoes::RetemLigacaoCarga(true);
        const bool mesma = std::string(caso.nome) == "the same";
        db::Connection vigia(inst.Params(inst.FiscalPath()));
        if (mesma) vigia.Open();
        const auto l0 = ligacoes();
        TIntegracoes::AntecipaLigacaoCarga(copia);
        if (mesma) {
            // the copy's thread is done once its statement is there to see (its attachment can take
            // seconds on a loaded machine)
            int64_t preparadas = 0;
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (preparadas == 0 && std::chrono::steady_clock::now() < limite) {
                db::Query q(vigia);
                q.SetSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                         "MON$SQL_TEXT STARTING WITH 'SELECT I.CAMPO, I.VALOR FROM INTEGRACAO'");
                q.Open();
                preparadas = q.FieldAt(0).AsInt64();
                if (preparadas == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_EQ(preparadas, 1);
            vigia.Close();
        }
        inst.Fiscal().ExecuteImmediate("UPDATE INTEGRACAO SET VALOR = 'QXA8' WHERE SISTEMA = 'QXA' AND CAMPO = 'VERSAO_QXA'");
        const auto antes = db::InstrucoesEnviadas();
        TIntegracoes::Refresh(3, -1);
        const auto naCopia = db::InstrucoesEnviadas() - antes;
        EXPECT_EQ(ligacoes() - l0, caso.ligacoes) << caso.nome;
        if (mesma) {
            const auto antesRetida = db::InstrucoesEnviadas();
            TIntegracoes::Refresh(3, -1);
            EXPECT_EQ(naCopia, db::InstrucoesEnviadas() - antesRetida);
        }
        EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "QXA8") << caso.nome;
        EXPECT_EQ(LigacoesAbertas(), abertasAntes + 1) << caso.nome;  // only the held one
        TIntegracoes::RetemLigacaoCarga(false);
        EXPECT_EQ(LigacoesAbertas(), abertasAntes) << caso.nome;
    }
    // anticipated and let go without a Refresh: nothing stays attached
    TIntegracoes::AntecipaLigacaoCarga(principal);
    TIntegracoes::RetemLigacaoCarga(false);
    EXPECT_EQ(LigacoesAbertas(), abertasAntes);
    ParaDeContarLigacoes();
}

TEST_F(Registro, EntidadePrincipalRecriaParaAEmpresaDoLancamento) {
    Insere("QXA", "VERSAO_QXA", "entidade_principal", "3");
    Insere("QXA", "VERSAO_QXA", "QXA8", "7");
    empresaLancamento = "7";
    TIntegracoes::Refresh(3, -1);
    EXPECT_EQ(TIntegracoes::UltimaCriacao()[0], "QXA");
    EXPECT_EQ(TIntegracoes::UltimaCriacao()[1], "QXA");
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->Empresa(), 7);
    EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "QXA8");
    // the personnel facade by its own connection type, apart from the QXA one
    Insere("ZJK", "TIPO_CONEXAO", "entidade_principal", "3");
    Insere("ZJK", "TIPO_CONEXAO", "API", "7");
    Insere("ZJK", "TIPO_CONEXAO", "Banco", "4");
    TIntegracoes::Refresh(3, -1);
    EXPECT_EQ(TIntegracoes::UltimaCriacao(), (std::vector<std::string>{"QXA", "QXA", "ZJK", "ZJK", "QEL", "DOSP", "QVOR_WS",
                                                                         "MURAVE", "ANEXOS", "TARNIVO", "PORTAL_COMPRAS"}));
    EXPECT_EQ(TIntegracoes::IntegracaoZJK()->Empresa(), 7);
    EXPECT_EQ(TIntegracoes::IntegracaoZJK()->TipoConexao(), "API");
    TIntegracoes::Refresh(4, -1);
    EXPECT_EQ(TIntegracoes::UltimaCriacao()[1], "ZJK");  // QXA of company 4 has no version: made once
    EXPECT_EQ(TIntegracoes::IntegracaoZJK()->Empresa(), 4);
    EXPECT_EQ(TIntegracoes::IntegracaoZJK()->TipoConexao(), "Banco");
    TIntegracoes::Refresh(3, -1);
    // no launch company, or one that is not a whole number: the facade is created again for the same company
    for (const char* lancamento : {"", "7x", "7.5", "X7"}) {
        empresaLancamento = lancamento;
        TIntegracoes::Refresh(3, -1);
        EXPECT_EQ(TIntegracoes::IntegracaoQXA()->Empresa(), 3) << lancamento;
        EXPECT_EQ(TIntegracoes::IntegracaoQXA()->VersaoQXA(), "entidade_principal") << lancamento;
    }
    empresaLancamento.clear();
}

TEST_F(Registro, ImportarSoComAChaveLigada) {
    Insere("QEL", "URL_API", "https://qel.exemplo/api");
    for (const char* chave : {"", "N"}) {
        if (*chave) Config(chave);
        const auto antes = TodasAsLinhas();
        TIntegracoes::Importar();
        EXPECT_EQ(TodasAsLinhas(), antes) << chave;
        EXPECT_TRUE(aviso.mensagens.empty());
    }
}

TEST_F(Registro, ImportarMoveAsConfiguracoesAntigas) {
    Config("S");
    Insere("QEL", "URL_API", "https://qel.exemplo/api");
    // company 5: API_PORTA first; company 6: last; company 8: none
    Insere("INTEGRACAO_ZJK_7", "API_PORTA", "8090", "5");
    Insere("INTEGRACAO_ZJK_7", "TIPO_CONEXAO", "api", "5");
    Insere("INTEGRACAO_ZJK_7", "API_SERVER", "https://zjk.exemplo:9999/ws", "5");
    Insere("INTEGRACAO_ZJK_7", "TIPO_CONEXAO", "api", "6");
    Insere("INTEGRACAO_ZJK_7", "API_SERVER", "https://zjk6.exemplo/ws", "6");
    Insere("INTEGRACAO_ZJK_7", "API_PORTA", "8090", "6");
    Insere("INTEGRACAO_ZJK_7", "TIPO_CONEXAO", "api", "8");
    Insere("INTEGRACAO_ZJK_7", "API_SERVER", "https://zjk8.exemplo/ws", "8");
    // rows of no company: the settings of every company (-1, stored as null)
    Insere("INTEGRACAO_ZJK_7", "TIPO_CONEXAO", "banco");
    Insere("INTEGRACAO_ZJK_7", "Servidor", "pessoal.local");
    Insere("QXA8", "INTEGRADO", "S", "3");
    Insere("QXA8", "URLAPI", "https://qxa8.exemplo", "3");
    Insere("FLUXO", "INTEGRADO", "S");
    TIntegracoes::Refresh(3, -1);
    TIntegracoes::Importar();

    const auto qel = Linhas("QEL");
    EXPECT_TRUE(Tem(qel, "FULL_URL=https://qel.exemplo/api null")) << ::testing::PrintToString(qel);
    EXPECT_TRUE(Tem(qel, "ADDRESS=qel.exemplo null"));
    for (const auto& l : qel) EXPECT_EQ(l.rfind("URL_API", 0), std::string::npos) << l;
    const auto api = Linhas("ZJK_API");
    EXPECT_TRUE(Tem(api, "PORT=8090 5")) << ::testing::PrintToString(api);
    EXPECT_TRUE(Tem(api, "PORT=8090 6"));
    EXPECT_TRUE(Tem(api, "PORT=80 8"));
    EXPECT_TRUE(Tem(Linhas("ZJK"), "TIPO_CONEXAO=banco null")) << ::testing::PrintToString(Linhas("ZJK"));
    EXPECT_TRUE(Tem(Linhas("ZJK_FB"), "SERVER_NAME=pessoal.local null")) << ::testing::PrintToString(Linhas("ZJK_FB"));
    EXPECT_TRUE(Linhas("INTEGRACAO_ZJK_7").empty());
    EXPECT_TRUE(Linhas("FLUXO").empty());
    EXPECT_TRUE(Tem(Linhas("TARNIVO"), "INTEGRAR=S null"));
    EXPECT_TRUE(Tem(Linhas("QXA"), "VERSAO_QXA=QXA8 3"));
    EXPECT_EQ(ValorConfig(), "N");
    EXPECT_EQ(aviso.mensagens, (std::vector<std::string>{"Configurações de integração importadas para a nova estrutura"}));
}

TEST_F(Registro, ImportarPortalAnexosEServicoWeb) {
    Config("s");  // the switch is read in upper case
    Config("S", "ANEXOS", "USA_FILESERVER");
    Insere("EDITAL_WEB", "auxportcomprasEditalWebSocket", "9099");
    Insere("DB_ANEXOS", "ServidorAnexos", "arquivos.local/3051");
    Insere("DB_ANEXOS", "Caminho_Base_Dados_Anexos", "C:\\Dados\\Anexos");
    Insere("WS_QVOR", "CAM_WS_QVOR", "https://ws.exemplo/servico/wsdl/IsvQVOR");
    TIntegracoes::Refresh(3, -1);
    TIntegracoes::Importar();
    EXPECT_TRUE(Tem(Linhas("PORTAL_COMPRAS"), "PORT=9099 null")) << ::testing::PrintToString(Linhas("PORTAL_COMPRAS"));
    const auto anexos = Linhas("ANEXOS");
    EXPECT_TRUE(Tem(anexos, "SERVER_NAME=arquivos.local null")) << ::testing::PrintToString(anexos);
    EXPECT_TRUE(Tem(anexos, "PORT=3051 null"));
    EXPECT_TRUE(Tem(anexos, "DATABASE_FILE=C:\\Dados\\Anexos\\FILESERVER.FDB null"));
    EXPECT_TRUE(Tem(Linhas("QVOR_WS"), "FULL_URL=https://ws.exemplo/servico null")) << ::testing::PrintToString(Linhas("QVOR_WS"));
    for (const char* antigo : {"EDITAL_WEB", "DB_ANEXOS", "WS_QVOR"}) EXPECT_TRUE(Linhas(antigo).empty()) << antigo;
    EXPECT_EQ(ValorConfig(), "N");
}

// Without old rows the import reads QVOR.INI (and ComprasEdital.ini beside it): the procurement portal, the
// attachments, revenue version 7 and the personnel product of every company; the file keeps only what the
// import does not take.
TEST_F(Registro, ImportarSemLinhasAntigasLeOArquivo) {
    ImportacaoLigadaComDuasEmpresas();
    const std::string ini = inst.IniPath().string();
    auto arquivo = os::ArquivoIni::Ler(ini);
    ASSERT_TRUE(arquivo);
    arquivo->EscreverTexto("QVOR", "Servidor", "arquivos.local/3055");
    arquivo->EscreverTexto("QVOR", "Caminho_Base_Dados_Anexos", "/dados/anexos");
    arquivo->EscreverTexto("QVOR", "Diretorio_Servidor", "/srv");
    arquivo->EscreverTexto("QXA", "PORTACON", "3070");
    arquivo->EscreverTexto("QXA", "Servidor", "receita.local");
    arquivo->EscreverTexto("QXA", "INTEGRADO", "S");
    arquivo->EscreverTexto("QXA", "Antiga", "x");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_4", "TIPO_CONEXAO", "banco");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_4", "Servidor", "pessoal.local");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_4", "PORTACON", "3051");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_4", "Caminho_Base_Dados", "/zjk/");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_4", "CaminhoDLLCON", "/opt/fb/");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_4", "DLLCON", "libfbclient.so");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_5", "TIPO_CONEXAO", "api");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_5", "API_SERVER", "https://zjk5.exemplo/ws");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_5", "API_PORTA", "8091");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_5", "SO_Servidor", "linux");
    ASSERT_TRUE(arquivo->Salvar(ini));
    const auto edital = inst.IniPath().parent_path() / "ComprasEdital.ini";
    std::ofstream(edital) << "[WebSocketServer]\r\nAuxPort=8099\r\n";

    TIntegracoes::Refresh(3, -1);
    TIntegracoes::Importar();

    EXPECT_TRUE(Tem(Linhas("PORTAL_COMPRAS"), "PORT=8099 null")) << ::testing::PrintToString(Linhas("PORTAL_COMPRAS"));
    EXPECT_FALSE(std::filesystem::exists(edital));
    const auto anexos = Linhas("ANEXOS");
    EXPECT_TRUE(Tem(anexos, "SERVER_NAME=arquivos.local null")) << ::testing::PrintToString(anexos);
    EXPECT_TRUE(Tem(anexos, "PORT=3055 null"));
    EXPECT_TRUE(Tem(anexos, "DATABASE_FILE=/dados/anexos/FILESERVER.FDB null"));
    const auto qxa7 = Linhas("QXA7");
    EXPECT_TRUE(Tem(qxa7, "HOST=receita.local 3")) << ::testing::PrintToString(qxa7);
    EXPECT_TRUE(Tem(qxa7, "PORT=3070 3"));
    EXPECT_TRUE(Tem(Linhas("QXA"), "VERSAO_QXA=QXA75 3")) << ::testing::PrintToString(Linhas("QXA"));
    const auto zjk = Linhas("ZJK");
    EXPECT_TRUE(Tem(zjk, "TIPO_CONEXAO=banco 4")) << ::testing::PrintToString(zjk);
    EXPECT_TRUE(Tem(zjk, "TIPO_CONEXAO=api 5"));
    const auto local = Linhas("ZJK_FB");
    EXPECT_TRUE(Tem(local, "SERVER_NAME=pessoal.local 4")) << ::testing::PrintToString(local);
    EXPECT_TRUE(Tem(local, "PORT=3051 4"));
    EXPECT_TRUE(Tem(local, "DATABASE_FILE=/zjk/ZJK.FDB 4"));
    EXPECT_TRUE(Tem(local, "DLL_FILE=/opt/fb/libfbclient.so 4"));
    const auto api = Linhas("ZJK_API");
    EXPECT_TRUE(Tem(api, "FULL_URL=https://zjk5.exemplo:8091/ws 5")) << ::testing::PrintToString(api);
    EXPECT_TRUE(Tem(api, "PORT=8091 5"));
    EXPECT_EQ(ValorConfig(), "N");

    // the file: the attachments' server key stays, the other keys taken and the two products' sections go
    const auto depois = os::ArquivoIni::Ler(ini);
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->LerTexto("QVOR", "Servidor"), "arquivos.local/3055");
    EXPECT_FALSE(depois->ExisteChave("QVOR", "Caminho_Base_Dados_Anexos"));
    EXPECT_FALSE(depois->ExisteChave("QVOR", "Diretorio_Servidor"));
    for (const char* secao : {"QXA", "INTEGRACAO_ZJK_7_4", "INTEGRACAO_ZJK_7_5"}) EXPECT_FALSE(depois->ExisteSecao(secao)) << secao;
}

// Without old rows and without the keys in the files, the import stores the old versions' defaults: the
// portal's port 8088 (no ComprasEdital.ini), the attachments on the local machine's port 3050 in the old
// default folder, revenue version 7 on port 3063, and the personnel product of each company without
// integration, on database port 3050.
TEST_F(Registro, ImportarSemLinhasNemChavesGuardaOsPadroes) {
    ImportacaoLigadaComDuasEmpresas();
    const std::string ini = inst.IniPath().string();
    auto arquivo = os::ArquivoIni::Ler(ini);
    ASSERT_TRUE(arquivo);
    arquivo->ApagarChave("QVOR", "Servidor");
    arquivo->ApagarChave("QVOR", "Caminho_Base_Dados_Anexos");
    arquivo->EscreverTexto("QXA", "INTEGRADO", "S");
    arquivo->EscreverTexto("INTEGRACAO_ZJK_7_4", "TIPO_CONEXAO", "banco");
    ASSERT_TRUE(arquivo->Salvar(ini));
    ASSERT_FALSE(std::filesystem::exists(inst.IniPath().parent_path() / "ComprasEdital.ini"));

    TIntegracoes::Refresh(3, -1);
    TIntegracoes::Importar();

    EXPECT_TRUE(Tem(Linhas("PORTAL_COMPRAS"), "PORT=8088 null")) << ::testing::PrintToString(Linhas("PORTAL_COMPRAS"));
    const auto anexos = Linhas("ANEXOS");
    EXPECT_TRUE(Tem(anexos, "SERVER_NAME=localhost null")) << ::testing::PrintToString(anexos);
    EXPECT_TRUE(Tem(anexos, "PORT=3050 null"));
    EXPECT_TRUE(Tem(anexos, "DATABASE_FILE=C:\\Bresanto\\QVOR_8\\FILESERVER\\FILESERVER.FDB null"));
    EXPECT_TRUE(Tem(Linhas("QXA7"), "PORT=3063 3")) << ::testing::PrintToString(Linhas("QXA7"));
    EXPECT_TRUE(Tem(Linhas("QXA"), "VERSAO_QXA=QXA75 3"));
    // company 4 names the database connection and nothing else; company 5 has no section
    const auto zjk = Linhas("ZJK");
    EXPECT_TRUE(Tem(zjk, "TIPO_CONEXAO=banco 4")) << ::testing::PrintToString(zjk);
    EXPECT_TRUE(Tem(zjk, "TIPO_CONEXAO=sem_integracao 5")) << ::testing::PrintToString(zjk);
    EXPECT_TRUE(Tem(Linhas("ZJK_FB"), "PORT=3050 4")) << ::testing::PrintToString(Linhas("ZJK_FB"));
    EXPECT_FALSE(os::ArquivoIni::Ler(ini)->ExisteSecao("INTEGRACAO_ZJK_7_4"));
}

// A configuration file that is not there reads as one without keys: the defaults are stored as above,
// and the import creates no file.
TEST_F(Registro, ImportarSemOArquivoGuardaOsPadroesENaoOCria) {
    Config("S");
    Config("S", "ANEXOS", "USA_FILESERVER");
    inst.Fiscal().ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (9004, 0, 4, 'E')");
    const auto pasta = inst.Root() / "sem_configuracao";
    std::filesystem::create_directories(pasta);
    integracao::TInstalacaoIntegracoes i;
    i.conexaoPrincipal = &principal;
    i.caminhoQvorIni = (pasta / "QVOR.INI").string();
    i.cliente = &http;
    i.aviso = &aviso;
    i.exercicio = [] { return std::string("2026"); };
    TIntegracoes::DefineInstalacao(std::move(i));

    TIntegracoes::Refresh(3, -1);
    TIntegracoes::Importar();

    EXPECT_TRUE(Tem(Linhas("PORTAL_COMPRAS"), "PORT=8088 null")) << ::testing::PrintToString(Linhas("PORTAL_COMPRAS"));
    const auto anexos = Linhas("ANEXOS");
    EXPECT_TRUE(Tem(anexos, "SERVER_NAME=localhost null")) << ::testing::PrintToString(anexos);
    EXPECT_TRUE(Tem(anexos, "PORT=3050 null"));
    EXPECT_TRUE(Tem(anexos, "DATABASE_FILE=C:\\Bresanto\\QVOR_8\\FILESERVER\\FILESERVER.FDB null"));
    EXPECT_TRUE(Tem(Linhas("QXA"), "VERSAO_QXA=sem_integracao 3")) << ::testing::PrintToString(Linhas("QXA"));
    EXPECT_TRUE(Tem(Linhas("ZJK"), "TIPO_CONEXAO=sem_integracao 4")) << ::testing::PrintToString(Linhas("ZJK"));
    EXPECT_EQ(ValorConfig(), "N");
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
}

// The import is one unit of work: a write that fails in any section (here a trigger refusing the rows of
// one system key) leaves every old row, every row of the new structure and the switch as they were.
TEST_F(Registro, ImportarQueFalhaNaoApagaNada) {
    inst.Fiscal().ExecuteImmediate("CREATE EXCEPTION E_RECUSA_TESTE 'recusada no teste'");
    for (const char* recusado : {"PORTAL_COMPRAS", "QVOR_WS", "QXA7", "QXA", "ZJK", "ZJK_API", "TARNIVO", "QEL"}) {
        inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO");
        inst.Fiscal().ExecuteImmediate("DELETE FROM CONFIG_QVOR");
        Config("S");
        Insere("EDITAL_WEB", "AuxPortComprasEditalWebSocket", "9099");
        Insere("WS_QVOR", "CAM_WS_QVOR", "https://ws.exemplo/servico");
        Insere("QXA", "INTEGRADO", "S", "3");
        Insere("QXA", "Servidor", "receita.local", "3");
        Insere("QXA8", "URLAPI", "https://qxa8.exemplo", "3");
        Insere("INTEGRACAO_ZJK_7", "TIPO_CONEXAO", "api", "5");
        Insere("FLUXO", "INTEGRADO", "S");
        Insere("QEL", "URL_API", "https://qel.exemplo/api");
        inst.Fiscal().ExecuteImmediate(std::string("CREATE OR ALTER TRIGGER RECUSA_TESTE FOR INTEGRACAO BEFORE INSERT AS BEGIN "
                                                   "IF (NEW.SISTEMA = '") + recusado + "') THEN EXCEPTION E_RECUSA_TESTE; END");
        TIntegracoes::Refresh(3, -1);
        auto todas = [&] {
            std::vector<std::string> r = TodasAsLinhas();
            for (const char* s : {"EDITAL_WEB", "WS_QVOR", "INTEGRACAO_ZJK_7", "FLUXO"})
                for (const auto& l : Linhas(s)) r.push_back(std::string(s) + " " + l);
            return r;
        };
        const auto antes = todas();
        EXPECT_NE(test::TextoDaFalha([] { TIntegracoes::Importar(); }), "(sem falha)") << recusado;
        EXPECT_EQ(todas(), antes) << recusado;
        EXPECT_EQ(ValorConfig(), "S") << recusado;
        EXPECT_TRUE(aviso.mensagens.empty()) << recusado;
        inst.Fiscal().ExecuteImmediate("DROP TRIGGER RECUSA_TESTE");
    }
    // with nothing refused, the same rows move
    TIntegracoes::Importar();
    EXPECT_EQ(ValorConfig(), "N");
    EXPECT_TRUE(Linhas("EDITAL_WEB").empty());
    EXPECT_TRUE(Tem(Linhas("QXA"), "VERSAO_QXA=QXA75 3")) << ::testing::PrintToString(Linhas("QXA"));
}

// The revenue product's version follows the two old integrated flags, version 7 first; the old rows give
// version 7's host and port and version 8's address and import kind (the facade keeps the chosen version's
// settings only), and the facade keeps none of the old names it read under its own key.
TEST_F(Registro, ImportarEscolheAVersaoDaReceitaPelasMarcasAntigas) {
    struct Caso {
        const char* qxa7;  // the old integrated flag of version 7 (nullptr: no row)
        const char* qxa8;
        const char* versao;
    };
    const Caso casos[] = {{"S", "S", "QXA75"}, {"N", "S", "QXA8"}, {"S", "N", "QXA75"}, {nullptr, "N", "sem_integracao"},
                          {"s", nullptr, "sem_integracao"}};
    for (const Caso& c : casos) {
        const std::string nome = std::string(c.qxa7 ? c.qxa7 : "-") + "/" + (c.qxa8 ? c.qxa8 : "-");
        inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO");
        inst.Fiscal().ExecuteImmediate("DELETE FROM CONFIG_QVOR");
        Config("S");
        if (c.qxa7) Insere("QXA", "INTEGRADO", c.qxa7, "3");
        Insere("QXA", "Servidor", "receita.local", "3");
        Insere("QXA", "portacon", "3070", "3");
        if (c.qxa8) Insere("QXA8", "INTEGRADO", c.qxa8, "3");
        Insere("QXA8", "URLAPI", "https://qxa8.exemplo/api", "3");
        Insere("QXA8", "REC_COM_FORNECEDOR", "F", "3");
        TIntegracoes::Refresh(3, -1);
        TIntegracoes::Importar();
        const auto qxa = Linhas("QXA");
        EXPECT_TRUE(Tem(qxa, std::string("VERSAO_QXA=") + c.versao + " 3")) << nome << ::testing::PrintToString(qxa);
        for (const auto& l : qxa) EXPECT_EQ(l.rfind("VERSAO_QXA=", 0), 0u) << nome << " " << l;
        // the facade keeps only the chosen version's settings
        const bool v7 = std::string(c.versao) == "QXA75", v8 = std::string(c.versao) == "QXA8";
        const auto qxa7 = Linhas("QXA7");
        EXPECT_EQ(Tem(qxa7, "HOST=receita.local 3"), v7) << nome << ::testing::PrintToString(qxa7);
        EXPECT_EQ(Tem(qxa7, "PORT=3070 3"), v7) << nome;
        if (!v7) {
            EXPECT_TRUE(qxa7.empty()) << nome << ::testing::PrintToString(qxa7);
        }
        const auto qxa8 = Linhas("QXA8");
        EXPECT_EQ(Tem(qxa8, "TIPO_IMPORTACAO=F 3"), v8) << nome << ::testing::PrintToString(qxa8);
        EXPECT_EQ(std::any_of(qxa8.begin(), qxa8.end(), [](const std::string& l) { return l.find("qxa8.exemplo") != std::string::npos; }),
                  v8)
            << nome << ::testing::PrintToString(qxa8);
        if (!v8) {
            EXPECT_TRUE(qxa8.empty()) << nome << ::testing::PrintToString(qxa8);
        }
        EXPECT_EQ(ValorConfig(), "N") << nome;
    }
}

// The attachments' old settings move only when "ANEXOS"/"USA_FILESERVER" is "S" (read in upper case);
// otherwise their old rows stay as they are and nothing is written for the attachments.
TEST_F(Registro, ImportarAnexosSoComOServidorDeArquivos) {
    struct Caso {
        const char* chave;  // nullptr: no row
        bool move;
    };
    const Caso casos[] = {{nullptr, false}, {"N", false}, {"SIM", false}, {"s", true}};
    for (const Caso& c : casos) {
        const std::string nome = c.chave ? c.chave : "(nenhuma)";
        inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO");
        inst.Fiscal().ExecuteImmediate("DELETE FROM CONFIG_QVOR");
        Config("S");
        if (c.chave) Config(c.chave, "ANEXOS", "USA_FILESERVER");
        Insere("DB_ANEXOS", "ServidorAnexos", "arquivos.local/3051");
        TIntegracoes::Refresh(3, -1);
        TIntegracoes::Importar();
        EXPECT_EQ(Linhas("DB_ANEXOS").empty(), c.move) << nome;
        EXPECT_EQ(Tem(Linhas("ANEXOS"), "SERVER_NAME=arquivos.local null"), c.move) << nome << ::testing::PrintToString(Linhas("ANEXOS"));
        EXPECT_EQ(ValorConfig(), "N") << nome;
    }
}

// The document flow's old rows: on only for an exact "S", the API's full address and the flow's own address.
TEST_F(Registro, ImportarFluxoDeDocumentos) {
    struct Caso {
        const char* integrado;
        const char* integrar;
    };
    const Caso casos[] = {{"S", "S"}, {"N", "N"}, {"s", "N"}, {"SIM", "N"}};
    for (const Caso& c : casos) {
        inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO");
        inst.Fiscal().ExecuteImmediate("DELETE FROM CONFIG_QVOR");
        Config("S");
        Insere("FLUXO", "integrado", c.integrado);
        Insere("FLUXO", "URLAPI", "https://fluxo.exemplo/api");
        Insere("FLUXO", "URLBASE", "https://fluxo.exemplo/base");
        TIntegracoes::Refresh(3, -1);
        TIntegracoes::Importar();
        const auto tarnivo = Linhas("TARNIVO");
        EXPECT_TRUE(Tem(tarnivo, std::string("INTEGRAR=") + c.integrar + " null")) << c.integrado << ::testing::PrintToString(tarnivo);
        EXPECT_TRUE(Tem(tarnivo, "FULL_URL=https://fluxo.exemplo/api null")) << c.integrado << ::testing::PrintToString(tarnivo);
        EXPECT_TRUE(Tem(tarnivo, "ENDERECO_TARNIVO=https://fluxo.exemplo/base null")) << c.integrado;
        EXPECT_TRUE(Linhas("FLUXO").empty()) << c.integrado;
    }
}

// The old personnel rows of no company (null, read as 0) are one company's rows: read into one object,
// whichever comes first, though that object's company is -1.
TEST_F(Registro, ImportarPessoalDeLinhasSemEmpresaNumSoObjeto) {
    for (const bool portaPrimeiro : {true, false}) {
        inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO");
        inst.Fiscal().ExecuteImmediate("DELETE FROM CONFIG_QVOR");
        Config("S");
        // FK_SENHA orders the rows of one company
        Insere("INTEGRACAO_ZJK_7", "API_PORTA", "8090", "null", portaPrimeiro ? "1" : "3");
        Insere("INTEGRACAO_ZJK_7", "TIPO_CONEXAO", "api", "null", "2");
        Insere("INTEGRACAO_ZJK_7", "API_SERVER", "https://zjk0.exemplo/ws", "null", portaPrimeiro ? "3" : "1");
        TIntegracoes::Refresh(3, -1);
        TIntegracoes::Importar();
        const auto api = Linhas("ZJK_API");
        EXPECT_TRUE(Tem(api, "PORT=8090 null")) << portaPrimeiro << ::testing::PrintToString(api);
        EXPECT_TRUE(Tem(api, "FULL_URL=https://zjk0.exemplo:8090/ws null")) << portaPrimeiro;
        EXPECT_TRUE(Tem(Linhas("ZJK"), "TIPO_CONEXAO=api null")) << portaPrimeiro << ::testing::PrintToString(Linhas("ZJK"));
    }
}

// On a database with partitions the switch and the companies are those of the current partition.
TEST_F(Registro, ImportarLeOSeletorDaParticao) {
    struct Caso {
        int particao;
        const char* esperado;  // the switch of each partition afterwards: partition 1, partition 2
    };
    const Caso casos[] = {{1, "N S"}, {2, "S N"}, {3, "S S"}};
    for (const Caso& c : casos) {
        inst.Fiscal().ExecuteImmediate("DELETE FROM CONFIG_QVOR");
        inst.Fiscal().ExecuteImmediate("DELETE FROM INTEGRACAO");
        inst.Fiscal().ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) "
                                       "VALUES (991001, 1, 'QVOR', 'IMPORTA_INTEGRA', 'S')");
        inst.Fiscal().ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) "
                                       "VALUES (991002, 2, 'QVOR', 'IMPORTA_INTEGRA', 'S')");
        Insere("QEL", "URL_API", "https://qel.exemplo/api");
        integracao::TInstalacaoIntegracoes i;
        i.conexaoPrincipal = &principal;
        i.caminhoQvorIni = inst.IniPath().string();
        i.cliente = &http;
        i.aviso = &aviso;
        i.exercicio = [] { return std::string("2026"); };
        i.filtraDB = [p = c.particao](std::string_view alias, std::string_view conj) {
            return " " + std::string(conj) + " " + (alias.empty() ? std::string() : std::string(alias) + ".") + "DB = " +
                   std::to_string(p) + " ";
        };
        TIntegracoes::DefineInstalacao(std::move(i));
        TIntegracoes::Refresh(3, -1);
        TIntegracoes::Importar();
        db::Query q(inst.Fiscal());
        q.SetSQL("SELECT VALOR FROM CONFIG_QVOR WHERE PARAMETRO = 'IMPORTA_INTEGRA' ORDER BY DB");
        q.Open();
        std::string valores;
        for (q.First(); !q.Eof(); q.Next()) valores += (valores.empty() ? "" : " ") + q.FieldByName("VALOR").AsString();
        EXPECT_EQ(valores, c.esperado) << c.particao;
        // moved only where the switch was on
        EXPECT_EQ(Tem(Linhas("QEL"), "URL_API=https://qel.exemplo/api null"), c.particao == 3) << c.particao;
    }
}

TEST(HintsIntegracao, TextosExatos) {
    EXPECT_EQ(integracao::HintIntegracao(integracao::TIntegracaoIcon::iiLoading),
              "Verificando o estado da integracação\r\nClique duas vezes para atualizar a integração.");
    EXPECT_EQ(integracao::HintIntegracao(integracao::TIntegracaoIcon::iiError),
              "A integração esta configurada mas com alguma falha!\r\nAbra o módulo principal do QVOR, no menu superior em: "
              "\r\nParâmetros -> Sistema -> Integrações, e verifique os parâmetros de integração\r\nClique duas vezes para "
              "atualizar a integração.");
    EXPECT_EQ(integracao::HintIntegracao(integracao::TIntegracaoIcon::iiConnected),
              "Integração configurada e funcionando normalmente\r\nClique duas vezes para atualizar a integração.");
    EXPECT_EQ(integracao::HintIntegracao(integracao::TIntegracaoIcon::iiDisconfigured),
              "A integração não foi configurada.\r\nAbra o módulo principal do QVOR, no menu superior em: \r\nParâmetros -> "
              "Sistema -> Integrações, e realize a integração\r\nClique duas vezes para atualizar a integração.");
}

// A screen's image as the status checks see it.
struct Imagem final : integracao::IImagemIntegracao {
    std::mutex m;
    std::vector<integracao::TIntegracaoIcon> estados;
    std::function<void()> clique;
    void MostraEstado(integracao::TIntegracaoIcon i, const std::string&) override {
        std::lock_guard<std::mutex> l(m);
        estados.push_back(i);
    }
    void AoDuploClique(std::function<void()> a) override { clique = std::move(a); }
};

TEST_F(Registro, VerificacoesDeEstadoDasImagens) {
    TIntegracoes::Refresh(3, -1);
    Imagem tarnivo, murave;
    TIntegracoes::AddIntegracao(integracao::TIntegracaoType::itTarnivo, &tarnivo, 0);
    TIntegracoes::AddIntegracao(integracao::TIntegracaoType::itMURAVE, &murave, 0);
    TIntegracoes::Termina();
    EXPECT_EQ(tarnivo.estados, (std::vector<integracao::TIntegracaoIcon>{integracao::TIntegracaoIcon::iiLoading,
                                                                       integracao::TIntegracaoIcon::iiDisconfigured}));
    EXPECT_EQ(murave.estados, (std::vector<integracao::TIntegracaoIcon>{integracao::TIntegracaoIcon::iiLoading}));
    ASSERT_TRUE(tarnivo.clique);
}

// A configured integration is tested without raising: connected when its test passes, error when it
// fails (here the web service's status answer on the stand-in).
TEST_F(Registro, VerificacaoDeUmaIntegracaoConfigurada) {
    struct Caso {
        const char* estado;
        integracao::TIntegracaoIcon icone;
    };
    const Caso casos[] = {{"ATIVO", integracao::TIntegracaoIcon::iiConnected}, {"inativo", integracao::TIntegracaoIcon::iiError}};
    for (const Caso& c : casos) {
        servidor.Roteiro("POST", "/ws/soap/IsvQVOR",
                         test::RespostaSOAP(200, "StatusWS", std::string("<return xsi:type=\"xsd:string\">") + c.estado + "</return>"));
        TIntegracoes::Refresh(3, -1);
        TIntegracoes::IntegracaoQVORWS()->FullURL(servidor.Base() + "/ws");
        Imagem imagem;
        TIntegracoes::AddIntegracao(integracao::TIntegracaoType::itQVORWS, &imagem, 0);
        TIntegracoes::Termina();
        EXPECT_EQ(imagem.estados, (std::vector<integracao::TIntegracaoIcon>{integracao::TIntegracaoIcon::iiLoading, c.icone}))
            << c.estado;
        EXPECT_EQ(servidor.Pedidos().size(), 1u) << c.estado;
        servidor.LimpaPedidos();
    }
}

}  // namespace
