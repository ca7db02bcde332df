// The file log of the bid documents: a batch stores its file's bytes once however many records it carries, and
// every reader that selects ARQUIVO from MURAVE4_ARQUIVOS by a record's keys still gets the file; outside writers
// go through the log's triggers; a database of the earlier shape (the whole file in every row) is migrated by its
// script with every stored file kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bids/GeradorLicitacao.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/db/Script.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

// N records (1..N) of a query of its own, each an element with a long text, one file-log row per record.
class TGeradorLote final : public TGeradorLicitacao {
public:
    explicit TGeradorLote(int n, std::string tabela = "AJUSTE_MURAVE") : n_(n) {
        d_.nomeBase = "MURAVE4_0_LOTE.XML";
        d_.familia = "LIC_TESTE";
        d_.mensagemErros = kErroGerarOsArquivos;
        d_.mensagemSucesso = kArquivosGeradosSucesso;
        d_.tabelaArquivo = std::move(tabela);
        d_.lote = ContadorEnvio::LoteLicitacao;
    }
    const TDescricaoGerador& Descricao() const override { return d_; }
    bool Escreve(TExecucaoLicitacao& run) override {
        TConsultaLic c;
        c.sql = "WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < " +
                std::to_string(n_) + ") SELECT N FROM R ORDER BY N";
        if (!run.AbreConsulta("Lote", c, run.QrGeral) || run.QrGeral.IsEmpty()) return false;
        auto raiz = run.Documento.CreateDocumentElement("Lote");
        for (run.QrGeral.First(); !run.QrGeral.Eof(); run.QrGeral.Next()) {
            const std::string n = run.QrGeral.FieldByName("N").AsString();
            auto e = raiz.AddChild("Registro");
            e.AddChild("Numero").SetText(n);
            e.AddChild("Texto").SetText(std::string(2000, static_cast<char>('a' + std::stoi(n) % 26)) + "ção");
            run.AdicionaArquivo(LinhaArquivoRegistro{n, n == "2" ? "B" : "", n == "2" ? "C" : ""});
        }
        run.QrGeral.Close();
        return true;
    }

private:
    int n_;
    TDescricaoGerador d_;
};

class LogArquivos : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<test::InstalacaoLicitacoes>();
        pasta = base->inst->Root() / "xml";
        fs::create_directories(pasta);
    }
    void Gera(TGeradorLicitacao& g, shell::ISalvadorArquivoXML* salvador = nullptr) {
        ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = NomeLayout("MURAVE4_TESTE_");
        a.empresa = "1";
        AmbienteGeracao amb;
        amb.dm = &base->DM();
        amb.tela = &tela;
        amb.lista = &lista;
        amb.salvador = salvador;
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.2.3.4";
        GeraDocumento(g, a, amb);
    }
    long long Numero(const std::string& sql) { return std::stoll(base->Valor(sql)); }
    // The database's allocated bytes.
    long long Tamanho() { return Numero("SELECT MON$PAGES * MON$PAGE_SIZE FROM MON$DATABASE"); }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    shell::RelatorioExecucaoMemoria tela;
    TListaArquivos lista;
    test::RelogioLicitacoes relogio;
    fs::path pasta;
};

// Every row of the log as its readers see it, by CODIGO: the keys, user, date, time and the bytes.
using LinhaLog = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, std::string,
                            std::string, bool, std::string>;
std::map<std::string, LinhaLog> LeLog(db::Connection& c) {
    db::Query q(c);
    q.SetSQL("SELECT CODIGO, DB, TABELA, CHAVE, CHAVE2, CHAVE3, USUARIO, DATA, HORA, ARQUIVO FROM MURAVE4_ARQUIVOS");
    q.Open();
    std::map<std::string, LinhaLog> r;
    for (q.First(); !q.Eof(); q.Next()) {
        auto t = [&q](const char* n) { return q.FieldByName(n).IsNull() ? std::string("<null>") : q.FieldByName(n).AsString(); };
        r[t("CODIGO")] = LinhaLog{t("DB"),   t("TABELA"), t("CHAVE"), t("CHAVE2"), t("CHAVE3"), t("USUARIO"),
                                  t("DATA"), t("HORA"),   q.FieldByName("ARQUIVO").IsNull(), q.FieldByName("ARQUIVO").AsBytes()};
    }
    return r;
}

TEST_F(LogArquivos, ABatchStoresTheFileOnceAndEveryRecordReadsIt) {
    const int n = 230;  // full blocks of log rows and a shorter last one
    // a first batch of its own: what the data module and a run write once
    TGeradorLote primeiro(1, "DESPES");
    Gera(primeiro);
    const long long antes = Tamanho();
    TGeradorLote g(n);
    Gera(g);
    const fs::path arquivo = pasta / "MURAVE4_0_LOTE_LT1.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << (tela.Memo().empty() ? "" : tela.Memo().front());
    const std::string bytes = test::LeArquivo(arquivo);
    ASSERT_GT(bytes.size(), 400000u);
    base->dm.reset();
    // the bytes once: one content row of the file's size, and the database grown by about one file, not n
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 2);
    EXPECT_EQ(Numero("SELECT MAX(TAMANHO) FROM MURAVE4_ARQUIVOS_CONTEUDO"), static_cast<long long>(bytes.size()));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_ENVIOS"), n + 1);
    // (the engine grows its file in steps of about a sixteenth of its size: some 1 MiB here; n copies would be
    // some 80 MiB)
    const long long crescimento = Tamanho() - antes;
    EXPECT_LT(crescimento, 2 * static_cast<long long>(bytes.size()) + 1536 * 1024) << crescimento;
    // a plain reader of the installation, by each record's keys
    db::Connection c(base->inst->Params(base->inst->FiscalPath()));
    c.Open();
    db::Query q(c);
    q.SetSQL("SELECT ARQUIVO, DATA, HORA, CHAVE2, CHAVE3 FROM MURAVE4_ARQUIVOS WHERE TABELA = :T AND CHAVE = :C");
    for (int k = 1; k <= n; ++k) {
        q.Close();
        q.ParamByName("T").SetString("AJUSTE_MURAVE");
        q.ParamByName("C").SetString(std::to_string(k));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1) << k;
        EXPECT_EQ(q.FieldByName("ARQUIVO").AsBytes(), bytes) << k;
        EXPECT_EQ(q.FieldByName("DATA").AsString(), base->Valor("SELECT CAST('2026-09-04' AS DATE) FROM RDB$DATABASE")) << k;
        EXPECT_EQ(q.FieldByName("CHAVE2").IsNull(), k != 2) << k;
    }
    q.Close();
    q.SetSQL("SELECT CHAVE2 || CHAVE3 FROM MURAVE4_ARQUIVOS WHERE TABELA = 'AJUSTE_MURAVE' AND CHAVE = '2'");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsString(), "BC");
}

TEST_F(LogArquivos, ARunThatStoresNoFileLeavesNeitherRowsNorBytes) {
    TGeradorLote g(20);
    test::SalvadorQueFalha salvador("disco cheio", "LIC_TESTE");
    EXPECT_THROW(Gera(g, &salvador), std::exception);
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_0_LOTE_LT1.XML"));
    base->dm.reset();
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 0);
    // the next run stores its own file and rows only
    TGeradorLote h(3);
    Gera(h);
    base->dm.reset();
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 3);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 1);
}

// A file log the database refuses ends the run saying why: the run's log line carries the database's reason,
// and nothing is left (no file, no mark, no row, no bytes).
TEST_F(LogArquivos, ARefusedLogSaysWhatFailed) {
    base->Executa("CREATE EXCEPTION E_LOG_RECUSADO 'log recusado pelo banco'");
    base->Executa("GRANT USAGE ON EXCEPTION E_LOG_RECUSADO TO PUBLIC");
    base->Executa("CREATE TRIGGER T_LOG_RECUSADO FOR MURAVE4_ARQUIVOS_ENVIOS BEFORE INSERT AS BEGIN "
                  "EXCEPTION E_LOG_RECUSADO; END");
    TGeradorLote g(3);
    EXPECT_THROW(Gera(g), std::exception);
    ASSERT_FALSE(tela.Memo().empty());
    const std::string linha = tela.Memo().back();
    EXPECT_EQ(linha.rfind("ERRO: Erro ao Gravar Log dos Arquivos !!! ", 0), 0u) << linha;
    EXPECT_NE(linha.find("log recusado pelo banco"), std::string::npos) << linha;
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_0_LOTE_LT1.XML"));
    base->dm.reset();
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 0);
}

TEST_F(LogArquivos, OutsideWritersGoThroughTheLogsTriggers) {
    auto& i = *base;
    i.Executa("INSERT INTO MURAVE4_ARQUIVOS (CODIGO, TABELA, CHAVE, USUARIO, ARQUIVO) VALUES (-1, 'DESPES', '1', 'ANA', 'um')");
    i.Executa("INSERT INTO MURAVE4_ARQUIVOS (TABELA, CHAVE, USUARIO, ARQUIVO) VALUES ('DESPES', '2', 'ANA', 'um')");
    i.Executa("INSERT INTO MURAVE4_ARQUIVOS (CODIGO, DB, TABELA, CHAVE) VALUES (50, 3, 'DESPES', '3')");
    // the same bytes share one content row; a row without bytes names none
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE CODIGO > 0 AND ARQUIVO = 'um'"), 2);
    EXPECT_EQ(Numero("SELECT DB FROM MURAVE4_ARQUIVOS WHERE CODIGO = 50"), 3);
    EXPECT_EQ(i.Valor("SELECT DB FROM MURAVE4_ARQUIVOS WHERE CHAVE = '1'"), "0");
    // new bytes for one row: that row alone changes, the shared file stays for the other
    i.Executa("UPDATE MURAVE4_ARQUIVOS SET ARQUIVO = 'dois', USUARIO = 'BIA' WHERE CHAVE = '2'");
    EXPECT_EQ(i.Valor("SELECT ARQUIVO FROM MURAVE4_ARQUIVOS WHERE CHAVE = '1'"), "um");
    EXPECT_EQ(i.Valor("SELECT ARQUIVO || USUARIO FROM MURAVE4_ARQUIVOS WHERE CHAVE = '2'"), "doisBIA");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 2);
    i.Executa("UPDATE MURAVE4_ARQUIVOS SET ARQUIVO = 'um' WHERE CHAVE = '3'");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 2);
    // a file goes with the last row that names it
    i.Executa("DELETE FROM MURAVE4_ARQUIVOS WHERE CHAVE = '1'");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 2);
    i.Executa("DELETE FROM MURAVE4_ARQUIVOS WHERE CHAVE IN ('2', '3')");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_ENVIOS"), 0);
}

// The file log as an earlier version made it: the whole file in every row.
const char* kLogAntigo = R"(
CREATE TABLE MURAVE4_ARQUIVOS (
    CODIGO            DOUBLE PRECISION NOT NULL PRIMARY KEY,
    DB                INTEGER DEFAULT 0,
    TABELA            VARCHAR(30),
    CHAVE             VARCHAR(60),
    CHAVE2            VARCHAR(60),
    CHAVE3            VARCHAR(60),
    USUARIO           VARCHAR(30),
    DATA              DATE,
    HORA              TIME,
    ARQUIVO           BLOB SUB_TYPE 0
);
SET TERM ^ ;
CREATE TRIGGER MURAVE4_ARQUIVOS_BI FOR MURAVE4_ARQUIVOS ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO <= 0) THEN
        NEW.CODIGO = GEN_ID(GEN_MURAVE4_ARQUIVOS, 1);
END^
SET TERM ; ^
GRANT ALL ON MURAVE4_ARQUIVOS TO PUBLIC;
)";

const char* kRetiraLogNovo = R"(
DROP VIEW MURAVE4_ARQUIVOS;
DROP PROCEDURE MURAVE4_ARQUIVOS_GUARDA;
DROP TABLE MURAVE4_ARQUIVOS_ENVIOS;
DROP TABLE MURAVE4_ARQUIVOS_CONTEUDO;
DROP SEQUENCE GEN_MURAVE4_ARQUIVOS_CONTEUDO;
)";

std::vector<std::string> Colunas(db::Connection& c, const std::string& relacao) {
    db::Query q(c);
    q.SetSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :R ORDER BY RDB$FIELD_POSITION");
    q.ParamByName("R").SetString(relacao);
    q.Open();
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldAt(0).AsString());
    return r;
}

TEST_F(LogArquivos, MigrationOfTheEarlierShapeKeepsEveryFile) {
    db::Connection& c = base->inst->Fiscal();
    const std::vector<std::string> colunasNovas = Colunas(c, "MURAVE4_ARQUIVOS");
    db::RunScript(c, kRetiraLogNovo, "retira");
    db::RunScript(c, kLogAntigo, "antigo");
    // three files over eight rows (a large one in four, binary bytes, a row without a file), keys of every kind
    std::string grande;
    for (int k = 0; k < 300000; ++k) grande += static_cast<char>(k * 7 % 256);
    const std::string binario("\0\xff<a>\xe9</a>\0", 10);
    {
        db::Transaction tr(c);
        tr.Start();
        db::Query q(c);
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO MURAVE4_ARQUIVOS (CODIGO, DB, TABELA, CHAVE, CHAVE2, CHAVE3, USUARIO, DATA, HORA, ARQUIVO) "
                 "VALUES (:CODIGO, :DB, :TABELA, :CHAVE, :CHAVE2, :CHAVE3, :USUARIO, :DATA, :HORA, :ARQUIVO)");
        struct Linha {
            int codigo, db;
            const char *tabela, *chave, *chave2, *chave3;
            const std::string* arquivo;
        };
        const std::string pequeno = "<xml>1</xml>";
        const std::vector<Linha> linhas = {
            {1, 0, "DESPES", "101", nullptr, nullptr, &grande},   {2, 0, "DESPES", "102", nullptr, nullptr, &grande},
            {3, 2, "VIEWLIQ", "7", "3", nullptr, &grande},         {5, 0, "DESSUB", "8", "1", nullptr, &grande},
            {6, 0, "CONTRATOSADITAMENTO", "C1", "05.03.2025", "00001/25", &binario},
            {7, 0, "CONTRATOSADITAMENTO", "C1", "05.03.2025", "00002/25", &binario},
            {9, 0, "CADLICITACAO", "41", nullptr, nullptr, &pequeno}, {12, 0, "CADLICITACAO", "42", nullptr, nullptr, nullptr},
        };
        for (const Linha& l : linhas) {
            q.ParamByName("CODIGO").SetInteger(l.codigo);
            q.ParamByName("DB").SetInteger(l.db);
            q.ParamByName("TABELA").SetString(l.tabela);
            q.ParamByName("CHAVE").SetString(l.chave);
            if (l.chave2) q.ParamByName("CHAVE2").SetString(l.chave2);
            else q.ParamByName("CHAVE2").SetNull();
            if (l.chave3) q.ParamByName("CHAVE3").SetString(l.chave3);
            else q.ParamByName("CHAVE3").SetNull();
            q.ParamByName("USUARIO").SetString("ANA");
            q.ParamByName("DATA").SetDate(db::EncodeDate(2025, 3, l.codigo));
            q.ParamByName("HORA").SetDateTime(db::EncodeTime(10, l.codigo, 0));
            if (l.arquivo) q.ParamByName("ARQUIVO").SetBytes(*l.arquivo);
            else q.ParamByName("ARQUIVO").SetNull();
            q.ExecSQL();
        }
        tr.Commit();
    }
    c.ExecuteImmediate("ALTER SEQUENCE GEN_MURAVE4_ARQUIVOS RESTART WITH 12");
    const std::map<std::string, LinhaLog> antes = LeLog(c);
    ASSERT_EQ(antes.size(), 8u);

    const fs::path script = fs::path(QVOR_DB_SCRIPTS_DIR) / "atualizacao" / "060_arquivos_uma_copia.sql";
    db::RunScriptFile(c, script);
    EXPECT_EQ(LeLog(c), antes);
    EXPECT_EQ(Colunas(c, "MURAVE4_ARQUIVOS"), colunasNovas);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 3);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MURAVE4_ARQUIVOS' AND RDB$VIEW_BLR IS NULL"), 0);
    // a second run changes nothing
    db::RunScriptFile(c, script);
    EXPECT_EQ(LeLog(c), antes);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), 3);
    base->inst->CloseAll();

    // the program stores its next batch beside the migrated rows, keys after theirs
    TGeradorLote g(2);
    Gera(g);
    base->dm.reset();
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'AJUSTE_MURAVE' AND CODIGO > 12"), 2);
    db::Connection d(base->inst->Params(base->inst->FiscalPath()));
    d.Open();
    std::map<std::string, LinhaLog> depois = LeLog(d);
    EXPECT_EQ(depois.size(), 10u);
    for (const auto& [codigo, linha] : antes) EXPECT_EQ(depois[codigo], linha) << codigo;
}

}  // namespace
