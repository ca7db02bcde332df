#pragma once
// A temporary installation for the current-account document tests, shared by every type: the fiscal-year
// statements a test gives (with ready-made sets: the client in SP for 2026 with entity 1, court code 101,
// optionally entity 2 (102), the budget unit 20 and the executing unit 30 of the location "010203"; or the
// client in one or two partitions with entity 1, court code 10, and the chart accounts a test names), the
// monthly data module on a run report that can press Cancelar, a March context for running one type
// directly, and the readers of what a run leaves (staged rows, the log, the file list, the written file).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "support/CaminhosTeste.h"
#include "support/TelaCancelavel.h"
#include "support/TestInstallation.h"

namespace qvor::test {

struct NotificadorMensalTeste : qvor::shell::INotificador {
    std::vector<std::string> avisos;
    void MostraAviso(const std::string& t) override { avisos.push_back(t); }
};

// A March context of the builder engine without the run's entity condition, on a fresh document (for
// running one type directly).
struct ContextoMarco {
    monthly::xml::MURAVE_CONTASCORRENTES_2026_A::DocumentoContasCorrentes documento;
    monthly::contacorrente::ContasCorrentesContexto ctx;
    ContextoMarco() : documento(monthly::xml::MURAVE_CONTASCORRENTES_2026_A::NovoDetalheMovimentoMensal(Pedido())) {
        ctx.Exercicio = "2026";
        ctx.dataInicial = db::EncodeDate(2026, 3, 1);
        ctx.dataFinal = db::EncodeDate(2026, 3, 31);
        ctx.FiltroPeriodo = {" AND CONDIA_TCE.DATAE BETWEEN :P1 AND :P2",
                             {{"P1", db::DateValue{ctx.dataInicial, false}}, {"P2", db::DateValue{ctx.dataFinal, false}}}};
        ctx.FiltroMovimento.texto = " AND CONDIA_TCE.IE < 32";
        ctx.ItemContasCorrentes = &documento.contasCorrentes;
    }
    ContextoMarco(const ContextoMarco&) = delete;
    ContextoMarco& operator=(const ContextoMarco&) = delete;
    static monthly::xml::PedidoDocumentoMensal Pedido() {
        monthly::xml::PedidoDocumentoMensal pedido;
        pedido.documento = monthly::xml::TDocumentoMensal::ContasCorrentes;
        pedido.mes = 3;
        pedido.tipoPacote = monthly::xml::kTipoBalanceteIsolado;
        pedido.anoExercicio = 2026;
        pedido.anoLayout = monthly::xml::AnoLayout(2026);
        return pedido;
    }
};

class InstalacaoContasCorrentes : public ::testing::Test {
protected:
    static constexpr int kTodasAsPartes = 0;  // a part number that chooses all seven

    // The client in SP for 2026 in partition 0, entity 1 (court code 101) and, with `segunda`, entity 2
    // (102), both with their diaries locked at the year's end, the budget unit 20 and the executing unit 30.
    static std::vector<std::string> ClienteEntidades(bool segunda = true) {
        std::vector<std::string> r{
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'N', '101', '2026-12-31');"};
        if (segunda)
            r.push_back("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (2, 0, 2, 2, 'N', '102', '2026-12-31');");
        r.push_back("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '01', '02', '20');");
        r.push_back("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODMURAVE) VALUES (1, 0, '01', '02', '03', '30');");
        return r;
    }

    // The installation with these fiscal-year statements and chart statements, the monthly module set for an
    // isolated March package of entity 1 with one part (or kTodasAsPartes) chosen. May be called again within
    // a test.
    void Instala(const std::vector<std::string>& fiscal, int parte, std::vector<std::string> plano = {}) {
        auto o = DefaultInstallationOptions();
        o.fiscalSql = fiscal;
        o.chartSql = std::move(plano);
        inst = std::make_unique<TestInstallation>(o);
        inst->CloseAll();
        DefineCaminhosTeste(*inst);
        // the earlier stand-in gives the presenter back first, so the chain never ends on a gone one
        apresentador.reset();
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        m.reset();
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<monthly::TdmMensais>(*dm);
        tela = std::make_unique<TelaCancelavel>();
        tela->mensais = m.get();
        m->DefineTela(tela.get());
        m->ENTIDADE = "1";
        m->ComboMesIndex = 2;
        m->ComboTipoIndex = 0;
        m->SIAFI = "6291";
        pasta = inst->Root() / "saida";
        std::filesystem::create_directories(pasta);
        m->CAM = pasta.string() + "/";
        m->gravatabela = m->GERA_ISOLADO = true;
        Parte(parte);
        dialogos.Limpa();
    }
    // The client and both entities of ClienteEntidades, then the rows given; the run's court code is 101.
    void InstalaComEntidades(const std::vector<std::string>& fiscal, std::vector<std::string> plano = {}, int parte = 1) {
        auto sql = ClienteEntidades();
        sql.insert(sql.end(), fiscal.begin(), fiscal.end());
        Instala(sql, parte, std::move(plano));
        m->TCE = "101";
    }

    // The partitions of the next InstalaComContas (call before building its statements): with `duas` the
    // client record has rows in partitions 1 (fiscal year 2026) and 2 (2025), and the run works in partition
    // 1; otherwise in the one client of partition 0.
    void DuasParticoes(bool duas) { db_ = duas ? 1 : 0; }

    // The client (with VINC_MURAVE on) and entity 1 with court code 10 in the chosen partition; `contas` are the
    // chart rows (BALCO, D_C, INVERTE_SALDO, TAG), `extra` any further statements; part 7 chosen.
    void InstalaComContas(const std::vector<std::string>& contas, const std::vector<std::string>& extra) {
        const std::string d = std::to_string(db_);
        std::vector<std::string> sql{"INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, VINC_MURAVE) VALUES (1, " +
                                         d + ", 1, 'CLIENTE', '2026', 'SP', '1', 'S')",
                                     "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, " +
                                         d + ", 1, 1, 'S', '10', '2026-12-31')"};
        if (db_ == 1)
            sql.push_back("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, VINC_MURAVE) VALUES "
                          "(2, 2, 1, 'OUTRO', '2025', 'SP', '2', 'S')");
        for (const auto& c : contas)
            sql.push_back("INSERT INTO CONPLA_TCE (BALCO, D_C, INVERTE_SALDO, TAG, DB) VALUES (" + c + ", " + d + ")");
        sql.insert(sql.end(), extra.begin(), extra.end());
        Instala(sql, 7);
        m->CODMURAVE = "10";
        m->TCE = "10";
    }
    // A diary line of the run's partition with the columns every type reads and the type's own ones.
    std::string Lancamento(int pk, const std::string& balco, const std::string& data, int ie, const std::string& credi,
                           const std::string& debit, const std::string& colunas = "", const std::string& valores = "") const {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, SEQUENCIA, EVENTO, GRUPO, "
               "DISCRI" + (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(pk) + ", " +
               std::to_string(db_) + ", 1, '" + balco + "', '" + data + "', " + std::to_string(ie) + ", " + credi + ", " +
               debit + ", " + std::to_string(pk) + ", '10', '1', 'HISTORICO'" + (valores.empty() ? "" : ", " + valores) + ")";
    }
    // A row an earlier run staged in `tabela` for entity 1 (court code 10): its own columns and values, the
    // month and the account, the final balance.
    std::string Armazenado(const std::string& tabela, int pk, const std::string& mes, const std::string& colunas,
                           const std::string& valores, const std::string& conta, const std::string& saldoFinal) const {
        return "INSERT INTO " + tabela + " (PK_" + tabela + ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, " +
               colunas + ", CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
               "NATFINAL) VALUES (" + std::to_string(pk) + ", " + std::to_string(db_) + ", 1, 10, '" + mes + "', '2026', 0, " +
               valores + ", '" + conta + "', 0, 'D', 0, 0, " + saldoFinal + ", 'D')";
    }

    void Parte(int so) {
        for (int p = 1; p <= 7; ++p) tela->memoria.MarcaParte(p, so == kTodasAsPartes || p == so);
    }
    void TearDown() override {
        m.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    monthly::contacorrente::OpcoesContasCorrentes Opcoes() {
        log = std::make_unique<monthly::TRegistroPcaspLogTDM>(*dm);
        return {"http://tribunal.test", "2026-04-05", &salvador, &notificador, log.get(), {}};
    }
    std::optional<std::filesystem::path> Gera() {
        monthly::contacorrente::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        return g.contasCorrentes();
    }
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    std::string Um(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() || q.FieldAt(0).IsNull() ? "<nulo>" : q.FieldAt(0).AsString();
    }
    // Every row of a statement, its columns joined by "|" ("<nulo>" for a null).
    std::vector<std::string> Todas(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string s;
            for (int i = 0; i < q.FieldCount(); ++i)
                s += (i ? "|" : "") + (q.FieldAt(i).IsNull() ? std::string("<nulo>") : q.FieldAt(i).AsString());
            r.push_back(s);
        }
        return r;
    }
    // The same rows with every column closed by "|".
    std::vector<std::string> Linhas(const std::string& sql) {
        auto r = Todas(sql);
        for (auto& s : r) s += "|";
        return r;
    }
    static std::string Le(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static int Ocorrencias(const std::string& texto, const std::string& trecho) {
        int n = 0;
        for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
        return n;
    }
    // The log without the lines of the types this version does not build.
    std::vector<std::string> Memo() const {
        std::vector<std::string> r;
        for (const auto& l : m->LinhasMemo())
            if (l.find("não é gerada por esta versão do programa!") == std::string::npos) r.push_back(l);
        return r;
    }
    std::string MemoTexto() const {
        std::string r;
        for (const auto& l : Memo()) r += l + "\n";
        return r;
    }
    bool NoMemo(const std::string& linha) const {
        const auto v = Memo();
        return std::find(v.begin(), v.end(), linha) != v.end();
    }
    int VezesNoMemo(const std::string& linha) const {
        const auto v = Memo();
        return static_cast<int>(std::count(v.begin(), v.end(), linha));
    }
    // The log lines from position `desde` on that begin with `inicio`.
    std::vector<std::string> ComecandoCom(const std::string& inicio, size_t desde = 0) const {
        std::vector<std::string> r;
        const auto memo = Memo();
        for (size_t i = desde; i < memo.size(); ++i)
            if (memo[i].rfind(inicio, 0) == 0) r.push_back(memo[i]);
        return r;
    }
    // The state of the type's file-list row; -1 when it has none.
    int Estado(const std::string& descricao) const {
        int e = -1;
        for (const auto& l : tela->memoria.Linhas())
            if (l.descricao == descricao) e = l.estado;
        return e;
    }
    // The written file against the court's schema written for the tests.
    void Valida(const std::filesystem::path& arquivo, const char* esquemaNome = "MURAVE_CONTASCORRENTES_2026_A.XSD") {
        auto esquema = qvor::xml::EsquemaXML::Carregar(std::filesystem::path(QVOR_MONTHLY_XML_FIXTURES) / "esquemas",
                                                       std::filesystem::path("dadoscontabeis") / esquemaNome);
        auto achados = esquema.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
    }
    // The written bytes against a reference file of fixtures/golden; a difference keeps the new file aside.
    void ComparaReferencia(const std::string& bytes, const std::string& nome) {
        const auto referencia = std::filesystem::path(QVOR_CONTACORRENTE_FIXTURES) / "golden" / nome;
        if (bytes == Le(referencia)) return;
        const auto atual = std::filesystem::temp_directory_path() / ("atual_" + nome);
        std::ofstream(atual, std::ios::binary) << bytes;
        ADD_FAILURE() << "difere de " << referencia << "; gravado em " << atual;
    }
    void ComparaReferencia(const std::filesystem::path& arquivo, const std::string& nome) {
        ComparaReferencia(Le(arquivo), nome);
    }

    std::unique_ptr<TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    std::unique_ptr<TelaCancelavel> tela;
    monthly::xml::TSalvadorXMLShell salvador{qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    NotificadorMensalTeste notificador;
    std::unique_ptr<monthly::TRegistroPcaspLogTDM> log;
    std::filesystem::path pasta;

private:
    int db_ = 0;
};

}  // namespace qvor::test
