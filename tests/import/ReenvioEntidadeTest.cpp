// The entity re-send over a temporary installation with two partitions: the entity choice, the refusals,
// the registers document of one entity and month from the marked rows (schema of the earlier layout, golden
// file), the scope of the marks, the failures that leave the earlier file whole, and the screen offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataModules/tdm/BaseDados.h"
#include "import/UCarregaXMLEntidade.h"
#include "import/UReenvioEntidade.h"
#include "import/UReenvioEntidadeDados.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "shell/RotinasGerais.h"
#include "shell/edits/EvGauge.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::importacao;
namespace fs = std::filesystem;

namespace {

const std::string kBase = "http://tribunal.test";  // the namespace base of the layout's test schema
// The schema version that Valida checks against; the tests validate and compare files only from
// these two fixture folders, so a change of layout needs both the schema and the golden file
// changed.
const fs::path kEsquemas = fs::path(QVOR_TESTS_DIR) / "monthly" / "xml" / "fixtures" / "esquemas" / "anterior";
const fs::path kGolden = fs::path(QVOR_TESTS_DIR) / "import" / "fixtures" / "reenvio";
// 33 characters: 29 filler digits, then 6291, the municipality number the document's descriptor
// must show. The refusal test blanks or drops those last four and expects the run to stop.
const std::string kSiafi = std::string(29, '9') + "6291";
// The file name carries the entity (2), the year (2026) and the month's name as the screen lists
// it, so each month of an entity has a file of its own and a second run for March meets this one
// again.
const std::string kMarco = "CadastrosContabeis_A_Reenvio_entidade_qvor_2_2026_Março.XML";

// Reads in binary, so comparisons are byte for byte, line ends and encoding included. A file that
// cannot be opened reads as empty text.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the missing parent folders and replaces what the file held. The temporary stream closes at
// the end of its statement, so the text is on disk before the next line of a test runs.
void Escreve(const fs::path& p, const std::string& texto) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << texto;
}

// Entities of partition 0: 1 the client's own ("N"), 2 with GERA_MURAVE null (court code 45), 3 sending
// itself ("S"), 4 another body ("N"); entity 2 again in partition 1.
class ReenvioEntidade : public ::testing::Test {
protected:
    // One installation serves the whole suite. The client and entity rows inserted here are shared
    // by its tests and are not put back by SetUp, which refills only the nine register tables.
    static void SetUpTestSuite() {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // Entity 2 stands in both partitions with different court codes, 45 in partition 0 and 99
        // in partition 1. A query that forgets the partition would therefore show up as a wrong
        // code or a second row.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, 'N', '10')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 2, 'CAMARA', 2, NULL, '45')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (3, 0, 3, 'AUTARQUIA', 2, 'S', '46')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (4, 0, 4, 'FUNDO', 2, 'N', '47')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (12, 1, 2, 'CAMARA 2', 2, NULL, '99')",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (1, 0, 2)",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (2, 0, 4)",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (3, 1, 2)",
        };
        inst_ = new test::TestInstallation(o);
        inst_->CloseAll();
    }
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    // The order matters: paths, dialogs and clock are in place before the data module is built,
    // and the data module before the rows are inserted through its connection.
    void SetUp() override {
        test::DefineCaminhosTeste(*inst_);
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        // Each message is answered OK by the script and recorded, so a run goes on without a modal
        // window and Textos can tell what was said.
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        os::DefinirRelogioPrograma(&relogio_);
        // A folder per test, emptied first, so that a file left by an earlier execution cannot
        // pass for one the test wrote.
        pasta = inst_->Root() / "reenvio" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(pasta);
        saida = pasta / "DIR2026";
        fs::create_directories(saida);
        ini = pasta / "MURAVE.INI";
        EscreveIni(saida.string() + "/", kSiafi);
        dm = std::make_unique<datamodules::TDM>();
        // The rows the document must hold are in partition 0. If the data module's filter does not
        // include it, this stops the test before its body, with the filter as the message.
        ASSERT_NE(dm->FiltraDB().find("0"), std::string::npos) << dm->FiltraDB();
        // The tables are shared by the suite, so the rows of the previous test, with whatever it
        // changed in them, go before the same keys are inserted again.
        for (const char* t : kTabelas) Executa(std::string("DELETE FROM ") + t);
        Marcados();
        // Messages raised while setting up are dropped, so the lists the tests compare start with
        // the first message of the run.
        dialogos.Limpa();
    }
    // The form and the data object were built over *dm, so they go before it. The clock is handed
    // back because relogio_ belongs to this fixture and the program would otherwise keep a pointer
    // to a destroyed object.
    void TearDown() override {
        form.reset();
        dados.reset();
        dm.reset();
        os::DefinirRelogioPrograma(nullptr);
        apresentador_.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // Tests rewrite this file between runs of the same data object and expect the new values to
    // count, so the folder and the code must be read at each run and not once at construction.
    void EscreveIni(const std::string& dir, const std::string& siafi) {
        Escreve(ini, "[1]\r\nDIR2026=" + dir + "\r\nSIAFI_CODIGO=" + siafi + "\r\n[XML]\r\nNAMESPACE_BASE=" + kBase + "\r\n");
    }
    // Goes through the data module's own connection, the same one the run reads from.
    void Executa(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // A row of a register table: key, partition, entity, year, mark and the content columns.
    void Linha(const std::string& tabela, int pk, int db, int ent, const char* exerc, const char* reenvio,
               const std::string& colunas = {}, const std::string& valores = {}) {
        // A null mark becomes SQL NULL, a row not marked for re-sending; "03" becomes '03'.
        std::string marca = reenvio ? std::string("'") + reenvio + "'" : "NULL";
        // MES is '02' in each row while the mark says another month, and ENTIDADE_MURAVE is 45
        // even in entity 4's row. A selection by either of these columns instead of REENVIO and
        // ENTIDADE_QVOR would change the document. CODIGO is 0 throughout, which leaves the order
        // to the row key. `colunas` and `valores` must list the same columns in the same order.
        Executa("INSERT INTO " + tabela + " (PK_" + tabela + ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, OPERACAO, REENVIO" +
                (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(pk) + ", " + std::to_string(db) + ", " +
                std::to_string(ent) + ", 45, '02', '" + exerc + "', 0, 'INCLUSAO', " + marca + (valores.empty() ? "" : ", " + valores) + ")");
    }
    // Entity 2's March marks in every kind, with the rows the document must leave out.
    void Marcados() {
        const std::string ap = "FIXO, VARIAVEL, FUNDEB, NOME";
        // Expected in the document as CodigoAplicacaoFixoFundeb 110, whereas the next row's
        // VARIAVEL '0001' must come out as the number 1.
        Linha("ZMV_CAD_APLICACAO", 11, 0, 2, "2026", "03", ap, "'110', '0000', NULL, 'FUNDEB GERAL'");
        Linha("ZMV_CAD_APLICACAO", 12, 0, 2, "2026", "03", ap, "'264', '0001', 'N', 'PROPRIO'");
        Linha("ZMV_CAD_APLICACAO", 13, 0, 2, "2026", "05", ap, "'999', '0001', 'N', 'MAIO'");          // another month
        Linha("ZMV_CAD_APLICACAO", 14, 0, 4, "2026", "03", ap, "'998', '0001', 'N', 'OUTRA ENTIDADE'");  // another entity
        Linha("ZMV_CAD_APLICACAO", 15, 1, 2, "2026", "03", ap, "'997', '0001', 'N', 'OUTRA PARTICAO'");  // another partition
        Linha("ZMV_CAD_APLICACAO", 16, 0, 2, "2026", nullptr, ap, "'996', '0001', 'N', 'SEM MARCA'");
        // Marked '13', the closing month: it belongs to the run of index 12 and must stay out of
        // March.
        Linha("ZMV_CAD_APLICACAO", 17, 0, 2, "2026", "13", ap, "'500', '0002', 'N', 'ENCERRAMENTO'");
        // Three ways of being empty in one row: a blank (' '), a NULL and an empty string. None
        // may write an element. The agency '00123' on the other hand keeps its zeros, as it is
        // text and not a number.
        Linha("ZMV_CAD_BANCARIO", 21, 0, 2, "2026", "03",
              "CODIGOBANCO, CODIGOAGENCIA, DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, "
              "NOMECONTACORRENTE, CODFONTEREC, CODIGOAPLICACAO",
              "'001', '00123', ' ', 'CENTRO', '98765', NULL, '1', 'MOVIMENTO', '01100000', ''");
        const std::string forn = "TIPO, NUMERO, NOME, LOGRADOURO, BAIRRO, CIDADE, UF, CEP, FORNECIMENTO";
        // Key 32 is inserted before key 31, so a document that followed the order of insertion
        // would show the two suppliers the wrong way round.
        Linha("ZMV_CAD_FORNECEDOR", 32, 0, 2, "2026", "03", forn,
              "'01', '12345678000199', 'PAPELARIA CENTRAL', 'Rua X,12', 'Centro', 'Sao Paulo', 'SP', '01001-000', 'Papel'");
        // A row of 2025 with the March mark. It must enter the 2026 document all the same: the
        // mark selects, not EXERC. TIPO '04' makes its number a generic registration instead of a
        // CNPJ.
        Linha("ZMV_CAD_FORNECEDOR", 31, 0, 2, "2025", "03", forn, "'04', '998877', 'CONSORCIO', NULL, NULL, NULL, NULL, NULL, NULL");
        Linha("ZMV_CAD_GENERICA", 41, 0, 2, "2026", "03", "TIPO, NUMERO, NOME", "'05', '4521', 'ASSOCIAÇÃO DE MORADORES'");
        Linha("ZMV_CAD_HISTORICO", 51, 0, 2, "2026", "03", "NUMERO, ANO, UO, UE, NUMEROCONTRATO, ANOCONTRATO, HISTORICO",
              "'0150', '2026', '1', '2', '12', '2025', 'Material'");
        // The agreement number '00012' is converted to an integer, which is what the failure test
        // relies on when it puts 'S/N' there. The end date comes from the column spelled
        // DATATERMINIO and is written as DataTermino.
        Linha("ZMV_CAD_CONVENIOINICIAL", 61, 0, 2, "2026", "03",
              "NUMEROCONVENIO, ANOCONVENIO, TIPOCONVENIO, ORGAOCONCEDENTE, FONTERECURSO, CODIGOAPLICACAO, TIPODOCUMENTO, "
              "NUMERODOCUMENTO, TIPOLEGISLACAO, NUMEROLEGISLACAO, NUMEROPROCESSOORGAO, DATAASSINATURA, DATATERMINIO, OBJETO",
              "'00012', '2026', '03', 'SECRETARIA DA SAUDE', '01', '3100000', '02', '12345678909', '2', '123/2025', '45/2026', "
              "'2026-02-10', '2026-12-31', 'Reforma'");
        Linha("ZMV_CAD_CONTRATOINICIAL", 71, 0, 2, "2026", "03",
              "NUMEROCONTRATO, ANOCONTRATO, TIPOCONTRATACAO, TIPODOCUMENTO, NUMERODOCUMENTO, NUMEROPROCESSOORGAO, OBJETO, "
              "DATAASSINATURA, DATATERMINO",
              "'007', '2026', '1', '03', '5544', '7/2026', 'Merenda', '2026-01-15', '2026-12-15'");
        // Both amendment tables have the same columns, so the contract amendment keeps its
        // contract's number and year in NUMEROCONVENIO and ANOCONVENIO: '0007' and '2025' must
        // come out as 7 and 2025.
        const std::string ad = "NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA";
        Linha("ZMV_CAD_ADCONVENIO", 81, 0, 2, "2026", "03", ad, "'1', '2026', '00012', '2026', 'Prorrogacao', '2026-03-02'");
        Linha("ZMV_CAD_ADCONTRATO", 91, 0, 2, "2026", "03", ad, "'2', '2026', '0007', '2025', 'Acrescimo', '2026-03-20'");
    }
    // Every mark of the nine tables, by key (to show that a run leaves them as they were).
    std::string Marcas() {
        // Gives text such as "11=03,12=03,13=05," with "-" for a row without a mark. Ordering by
        // the key makes two readings comparable as plain strings.
        std::string r;
        for (const char* t : kTabelas) {
            db::Query q(dm->Conexao);
            q.SetSQL(std::string("SELECT PK_") + t + ", REENVIO FROM " + t + " ORDER BY 1");
            q.Open();
            for (; !q.Eof(); q.Next())
                r += q.FieldAt(0).AsString() + "=" + (q.FieldAt(1).IsNull() ? "-" : q.FieldAt(1).AsString()) + ",";
        }
        return r;
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> v;
        for (const auto& p : dialogos.Pedidos()) v.push_back(p.texto);
        return v;
    }
    // Builds a new data object and destroys the one before, so a reference from an earlier call
    // must not be used afterwards. Without an argument it takes the fixture's INI; a path given
    // here lets a test point at a file that does not exist. A null `salvador` leaves the run to
    // its usual saver.
    TdmReenvioEntidade& Dados(std::string arquivoIni = {}) {
        TContextoReenvioEntidade c;
        c.arquivoMuraveIni = arquivoIni.empty() ? ini.string() : arquivoIni;
        c.baseNamespace = kBase;
        c.salvamento.versao = "1.2.3.4";
        c.salvador = salvador;
        dados = std::make_unique<TdmReenvioEntidade>(*dm, std::move(c), nullptr, &relatorio);
        return *dados;
    }
    // A run of entity 2 for the month of index `mes`.
    TResultadoReenvio Gera(int mes) {
        // An object already made by Dados is reused, so successive runs in a test share it. `mes`
        // is the index in the screen's list, from 0: 2 is March and 12 the closing month. Entidade
        // is set here because the run does not take it from the code in its argument.
        auto& d = dados ? *dados : Dados();
        d.Entidade = "2";
        return d.btngerarClick({mes, "2", "2 CAMARA"});
    }
    // One text per log line, as description:records:state. "CodigoAplicacao:2:1" is a kind with
    // two records that ended well.
    std::vector<std::string> Descricoes() const {
        std::vector<std::string> v;
        for (const auto& l : relatorio.Linhas()) v.push_back(l.descricao + ":" + l.registros + ":" + std::to_string(l.estado));
        return v;
    }
    // Adds a failure for each schema error with its line and goes on, so one execution shows them
    // all.
    void Valida(const fs::path& arquivo) {
        auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
        for (const auto& a : esquema.ValidarArquivo(arquivo)) ADD_FAILURE() << a.linha << ": " << a.mensagem;
    }

    // In the order in which the document writes its kinds, the same order the log lines are
    // expected in.
    static constexpr const char* kTabelas[] = {"ZMV_CAD_APLICACAO",       "ZMV_CAD_BANCARIO",        "ZMV_CAD_FORNECEDOR",
                                               "ZMV_CAD_GENERICA",        "ZMV_CAD_HISTORICO",       "ZMV_CAD_CONVENIOINICIAL",
                                               "ZMV_CAD_CONTRATOINICIAL", "ZMV_CAD_ADCONVENIO",      "ZMV_CAD_ADCONTRATO"};
    static inline test::TestInstallation* inst_ = nullptr;
    // A fixed day, 5 April 2026, so the creation date in the descriptor is 2026-04-05 on any day
    // the test runs and the golden file can match byte for byte.
    os::RelogioFixo relogio_{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{4}, std::chrono::day{5}}};
    // Declared before the object that installs it as presenter, so it outlives that object when
    // the members are destroyed.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    shell::RelatorioExecucaoMemoria relatorio;
    // Null means the usual saver; a test that wants its own sets this before calling Dados.
    monthly::xml::ISalvadorXML* salvador = nullptr;
    fs::path pasta, saida, ini;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TdmReenvioEntidade> dados;
    std::unique_ptr<TFrmReenvioEntidade> form;
};

TEST_F(ReenvioEntidade, EntityChoiceAcceptsOnlyBodiesThatMayBeResent) {
    auto& d = Dados();
    // Blanks around a code are dropped (" 4 " finds FUNDO). Entity 3 sends itself and entity 1 is
    // the client's own, so both are refused like the unknown 99. "2'--" would read as entity 2 if
    // it were pasted between quotes in a statement; it must find nothing.
    struct Caso {
        const char* codigo;
        std::optional<std::string> nome;
    } casos[] = {
        {"2", "CAMARA"}, {" 4 ", "FUNDO"}, {"3", std::nullopt}, {"1", std::nullopt}, {"99", std::nullopt},
        {"2'--", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(d.LocalizaEntidade(c.codigo), c.nome) << c.codigo;

    // the search lists the same bodies of the partition (one client row each, so its sub-select is single)
    db::Query q(dm->Conexao);
    q.SetSQL(d.SqlPesquisaEmpresa());
    q.Open();
    std::vector<std::string> achadas;
    for (; !q.Eof(); q.Next()) achadas.push_back(q.FieldByName("EMPRESA").AsString() + " " + q.FieldByName("NOME").AsString());
    // CAMARA 2, the same entity number in partition 1, must not be listed.
    EXPECT_EQ(achadas, (std::vector<std::string>{"2 CAMARA", "4 FUNDO"}));

    // Zero stands for "no court code": an empty, unknown or non-numeric code gives it without an
    // error. "2" must give 45; 99 would mean the other partition's row was read.
    struct Codigo {
        const char* codigo;
        int tribunal;
    } codigos[] = {{"2", 45}, {"4", 47}, {"", 0}, {"0", 0}, {"77", 0}, {"x", 0}};
    for (const auto& c : codigos) EXPECT_EQ(d.RetornaCodigoEntidade(c.codigo), c.tribunal) << c.codigo;
}

// Each refusal must come before anything is touched: the planted file keeps its text and the log
// gets no line, not even the descriptor's.
TEST_F(ReenvioEntidade, RefusalsWriteNothingAndKeepTheEarlierFile) {
    const fs::path antigo = saida / kMarco;
    Escreve(antigo, "anterior");
    auto& d = Dados();
    d.Entidade = "2";
    // Index -1 is a month list with nothing selected, the state the screen opens in.
    EXPECT_EQ(d.btngerarClick({-1, "2", "2 CAMARA"}), TResultadoReenvio::Recusado);
    EXPECT_EQ(d.btngerarClick({2, "  ", ""}), TResultadoReenvio::Recusado);
    // a typed code that was not accepted leaves no entity to write
    d.Entidade.clear();
    // The code 99 is filled in the argument, yet the run is refused because Entidade is empty.
    // What counts is the entity accepted by the choice, not the text typed.
    EXPECT_EQ(d.btngerarClick({2, "99", ""}), TResultadoReenvio::Recusado);
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Informe o Mês de Referência!!! ", "Informe a Entidade a ser Gerada!!!",
                                                  "Informe a Entidade a ser Gerada!!!"}));

    const std::string siafi =
        "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!";
    // All three have nothing usable after the 29th character: the code ends there, goes on with
    // blanks only, or is empty. Each must count as undefined.
    for (const std::string& codigo : {std::string(29, '9'), std::string(29, '9') + "    ", std::string()}) {
        SCOPED_TRACE(codigo);
        dialogos.Limpa();
        EscreveIni(saida.string() + "/", codigo);
        EXPECT_EQ(Gera(2), TResultadoReenvio::Recusado);
        EXPECT_EQ(Textos(), std::vector<std::string>{siafi});
    }
    dialogos.Limpa();
    // A missing INI file gives the same message as a missing code, not a file error.
    Dados((pasta / "sem" / "MURAVE.INI").string());
    EXPECT_EQ(Gera(2), TResultadoReenvio::Recusado);
    EXPECT_EQ(Textos(), std::vector<std::string>{siafi});
    EXPECT_EQ(Le(antigo), "anterior");
    EXPECT_TRUE(relatorio.Linhas().empty());
}

TEST_F(ReenvioEntidade, MarchDocumentOfTheMarkedRows) {
    // Taken before the run and compared at the end: generating the document must not consume the
    // marks, so the same month can be generated again.
    const std::string antes = Marcas();
    ASSERT_EQ(Gera(2), TResultadoReenvio::Gerado) << (dialogos.Quantidade() ? dialogos.Ultimo().texto : "");
    const fs::path arquivo = saida / kMarco;
    EXPECT_EQ(dados->ArquivoGerado(), arquivo);
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Arquivo Gerado com Sucesso!!!",
                                                  "O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO MURAVE DA ENTIDADE 2 CAMARA!!!"}));
    // Validated before the comparison, so that a layout error is reported with its line and not
    // only as a difference from the golden file.
    Valida(arquivo);
    EXPECT_EQ(Le(arquivo), Le(kGolden / "Reenvio_entidade_2_2026_03.XML"));

    const std::string t = Le(arquivo);
    const std::string ns = kBase + "/murave/xml/";
    // These fragments are in the golden file too; checked one by one, they tell which rule broke.
    // The literals are wrapped in std::string because the type of a braced list is deduced and its
    // entries must agree.
    for (const std::string& trecho : {
             "<CadastrosContabeis xmlns=\"" + ns + "cadastroscontabeis\"", "xmlns:aux=\"" + ns + "auxiliar\"",
             "xmlns:gen=\"" + ns + "generico\"",
             "xsi:schemaLocation=\"" + ns + "cadastroscontabeis ../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD\"",
             std::string("<gen:Entidade>45</gen:Entidade>"), std::string("<gen:Municipio>6291</gen:Municipio>"),
             std::string("<gen:DataCriacaoXML>2026-04-05</gen:DataCriacaoXML>"),
             std::string("<CodigoAplicacaoFixoFundeb>110</CodigoAplicacaoFixoFundeb>"),
             std::string("<CodigoAplicacaoVariavel>1</CodigoAplicacaoVariavel>"),
             std::string("<gen:InscricaoGenerica Tipo=\"04\">"), std::string("<gen:CNPJ Tipo=\"01\">"),
             std::string("<gen:CPF Tipo=\"02\">"), std::string("<DataTermino>2026-12-31</DataTermino>"),
             std::string("<gen:Numero>12</gen:Numero>"),
         })
        EXPECT_NE(t.find(trecho), std::string::npos) << trecho;
    // the contract amendment's number and year come from NUMEROCONVENIO and ANOCONVENIO
    const auto aditivo = t.find("<TermosAditivosContrato>");
    // The searches below start at this section, since the initial contract '007' could give the
    // same number 7 earlier in the document.
    ASSERT_NE(aditivo, std::string::npos);
    // An absent number gives npos, the largest position, and fails here. An absent year would give
    // npos on the right side and pass, which is why the next line looks for it separately.
    EXPECT_LT(t.find("<gen:Numero>7</gen:Numero>", aditivo), t.find("<gen:Ano>2025</gen:Ano>", aditivo));
    EXPECT_NE(t.find("<gen:Ano>2025</gen:Ano>", aditivo), std::string::npos);
    // a blank check digit or application code writes no element; the left-out rows are not there
    const auto inicio = t.find("<DomicilioBancario>"), fim = t.find("</DomicilioBancario>");
    ASSERT_LT(inicio, fim);
    // Only this account's element is searched, because other kinds write application codes as
    // well.
    const std::string banco = t.substr(inicio, fim - inicio);
    EXPECT_NE(banco.find("<CodigoAgencia>00123</CodigoAgencia>"), std::string::npos);
    for (const char* ausente : {"<DVCodigoAgencia", "<DVContaCorrente", "<CodigoAplicacao>"})
        EXPECT_EQ(banco.find(ausente), std::string::npos) << ausente;
    // Each text belongs to one row that fails a single condition: the month, the entity, the
    // partition, the mark, and the closing month.
    for (const char* ausente : {"MAIO", "OUTRA ENTIDADE", "OUTRA PARTICAO", "SEM MARCA", "ENCERRAMENTO"})
        EXPECT_EQ(t.find(ausente), std::string::npos) << ausente;
    // the 2025 supplier (key 31) comes before the 2026 one: both have CODIGO 0, so the row key orders them
    EXPECT_LT(t.find("CONSORCIO"), t.find("PAPELARIA CENTRAL"));

    // Ten lines, the descriptor and the nine kinds. Only the two rows marked for March count in
    // CodigoAplicacao, out of the seven the table holds.
    EXPECT_EQ(Descricoes(), (std::vector<std::string>{
                                "Descritor:1:1", "CodigoAplicacao:2:1", "DomicilioBancario:1:1", "CredorFornecedorDevedor:2:1",
                                "InscricaoGenerica:1:1", "HistoricoEmpenho:1:1", "ConvenioInicial:1:1", "ContratoInicial:1:1",
                                "TermosAditivosConvenio:1:1", "TermosAditivosContrato:1:1"}));
    for (const auto& l : relatorio.Linhas()) EXPECT_EQ(l.nome, kMarco);
    EXPECT_EQ(relatorio.Label(), kMarco);
    // The bar ends full at 11, one step more than the log has lines.
    EXPECT_EQ(relatorio.EstadoDaBarra(shell::Barra::Progtotal), (shell::EstadoBarra{11, 11}));
    EXPECT_EQ(dados->Progtotal().Progress(), 11);
    EXPECT_EQ(Marcas(), antes);
}

TEST_F(ReenvioEntidade, ClosingMonthAndAMonthWithoutMarks) {
    ASSERT_EQ(Gera(12), TResultadoReenvio::Gerado);
    // The month's name ends with a blank in the list ("13º Encerramento "), and that blank stays
    // in the file name before ".XML".
    const fs::path encerramento = saida / "CadastrosContabeis_A_Reenvio_entidade_qvor_2_2026_13º Encerramento .XML";
    ASSERT_TRUE(fs::exists(encerramento));
    Valida(encerramento);
    const std::string t = Le(encerramento);
    EXPECT_NE(t.find("ENCERRAMENTO"), std::string::npos);
    EXPECT_EQ(t.find("FUNDEB GERAL"), std::string::npos);
    // Position 0 is the descriptor. One record: the row marked '13', without those marked '03'.
    EXPECT_EQ(Descricoes()[1], "CodigoAplicacao:1:1");

    dialogos.Limpa();
    // Index 1 is February. The rows have MES '02' but none has the mark '02', so a selection by
    // MES would fill this document.
    ASSERT_EQ(Gera(1), TResultadoReenvio::Gerado);
    const fs::path fevereiro = saida / "CadastrosContabeis_A_Reenvio_entidade_qvor_2_2026_Fevereiro.XML";
    Valida(fevereiro);
    const std::string f = Le(fevereiro);
    EXPECT_NE(f.find("<Descritor>"), std::string::npos);
    // With no marked row the list element is left out altogether, and the file with the descriptor
    // alone is still valid and counts as generated.
    EXPECT_EQ(f.find("ListaCadastros"), std::string::npos);
    std::vector<std::string> esperado = {"Descritor:1:1"};
    for (const char* k : {"CodigoAplicacao", "DomicilioBancario", "CredorFornecedorDevedor", "InscricaoGenerica",
                          "HistoricoEmpenho", "ConvenioInicial", "ContratoInicial", "TermosAditivosConvenio",
                          "TermosAditivosContrato"})
        esperado.push_back(std::string(k) + ":0:1");
    // The log holds the second run only, so each run starts it afresh. A kind without rows still
    // has its line, with 0 records and the state of success.
    EXPECT_EQ(Descricoes(), esperado);
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Arquivo Gerado com Sucesso!!!",
                                                  "O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO MURAVE DA ENTIDADE 2 CAMARA!!!"}));
}

TEST_F(ReenvioEntidade, FailuresLeaveTheEarlierFileWhole) {
    const fs::path antigo = saida / kMarco;
    Escreve(antigo, "anterior");
    // Compared after the last of the four runs, so neither a failure nor a success may change a
    // mark.
    const std::string antes = Marcas();

    // an agreement number without digits: the conversion error, the line that failed, no new file
    Executa("UPDATE ZMV_CAD_CONVENIOINICIAL SET NUMEROCONVENIO = 'S/N' WHERE PK_ZMV_CAD_CONVENIOINICIAL = 61");
    EXPECT_EQ(Gera(2), TResultadoReenvio::Falhou);
    EXPECT_EQ(Textos(), std::vector<std::string>{"'S/N' is not a valid integer value"});
    // The descriptor and six kinds up to ConvenioInicial make seven lines. The kind whose value
    // cannot be converted already has its own line, which takes the error state.
    ASSERT_GE(relatorio.Linhas().size(), 7u);
    EXPECT_EQ(relatorio.Linhas().back().descricao, "ConvenioInicial");
    EXPECT_EQ(relatorio.Linhas().back().estado, shell::kEstadoErros);
    EXPECT_EQ(Le(antigo), "anterior");
    // A failed run leaves no temporary file beside the earlier one either.
    EXPECT_FALSE(fs::exists(saida / (kMarco + ".tmp")));
    // Put back, because the last run of this test is compared with the golden file.
    Executa("UPDATE ZMV_CAD_CONVENIOINICIAL SET NUMEROCONVENIO = '00012' WHERE PK_ZMV_CAD_CONVENIOINICIAL = 61");

    // a folder that does not exist: the collector's message, then the failure
    dialogos.Limpa();
    EscreveIni((pasta / "nao_existe").string() + "/", kSiafi);
    EXPECT_EQ(Gera(2), TResultadoReenvio::Falhou);
    const auto textos = Textos();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0], "Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!");
    EXPECT_EQ(dialogos.Pedidos()[1].titulo, "Atenção");
    EXPECT_EQ(relatorio.Linhas().back().estado, shell::kEstadoErros);
    // The missing folder must not be created by the run.
    EXPECT_FALSE(fs::exists(pasta / "nao_existe"));

    // a folder written without its final separator is still the folder
    dialogos.Limpa();
    // Joining folder and name as plain text would give "DIR2026CadastrosContabeis_..." next to the
    // folder; the file must land inside it.
    EscreveIni(saida.string(), kSiafi);
    EXPECT_EQ(Gera(2), TResultadoReenvio::Gerado);
    EXPECT_EQ(Le(antigo), Le(kGolden / "Reenvio_entidade_2_2026_03.XML"));
    EXPECT_EQ(Marcas(), antes);
}

// A kind that cannot be read (its table lacks a column) fails the run when the building reaches it: the
// kinds before it stand in the log, the last of them shows the failure, and no file is written.
TEST_F(ReenvioEntidade, AKindThatCannotBeReadFailsWhereTheBuildingReachesIt) {
    // the table changed by the installation's owner, the program's connection made again over it
    auto altera = [this](const std::string& de, const std::string& para) {
        // The data module's connection is closed while the column is renamed through the
        // installation's own, and opened again after that one is released, so that it meets the
        // table as it now stands.
        dm->Conexao.Close();
        inst_->Fiscal().ExecuteImmediate("ALTER TABLE ZMV_CAD_HISTORICO ALTER COLUMN " + de + " TO " + para);
        inst_->CloseAll();
        dm->Conexao.Open();
    };
    altera("HISTORICO", "HISTORICO_FORA");
    // Gives the column its name back when the test's scope ends, however it ends. The installation
    // is shared, and the next SetUp inserts into HISTORICO. It is declared after `altera`, which
    // it calls by reference, and runs before TearDown, while the data module still exists.
    struct Volta {
        std::function<void()> f;
        ~Volta() { f(); }
    } volta{[&altera] { altera("HISTORICO_FORA", "HISTORICO"); }};
    EXPECT_EQ(Gera(2), TResultadoReenvio::Falhou);
    EXPECT_EQ(Textos().size(), 1u);
    // The query for the history fails before that kind has a line of its own, so the failure state
    // goes to the last line there is, InscricaoGenerica, although its one record was read. In the
    // conversion error above the failing kind had its own line.
    EXPECT_EQ(Descricoes(), (std::vector<std::string>{"Descritor:1:1", "CodigoAplicacao:2:1", "DomicilioBancario:1:1",
                                                      "CredorFornecedorDevedor:2:1", "InscricaoGenerica:1:0"}));
    EXPECT_FALSE(fs::exists(saida / kMarco));
}

// A saver that runs something in the middle of the save, as a repaint during a run would.
class SalvadorDuranteSave final : public monthly::xml::ISalvadorXML {
public:
    std::function<void()> durante;
    int salvos = 0;
    // Counts the call, runs `durante` while the run is still in progress, then hands over to the
    // real saver, so the file is written and the run can end as generated.
    void SalvaArquivoXML(const std::vector<std::string>& linhas, const fs::path& arquivo, const std::string& tag) override {
        ++salvos;
        if (durante) durante();
        monthly::xml::TSalvadorXMLShell(shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}).SalvaArquivoXML(linhas, arquivo, tag);
    }
};

TEST_F(ReenvioEntidade, ScreenOffscreen) {
    SalvadorDuranteSave s;
    salvador = &s;
    TContextoReenvioEntidade c;
    c.arquivoMuraveIni = ini.string();
    c.baseNamespace = kBase;
    c.salvador = &s;
    form = std::make_unique<TFrmReenvioEntidade>(*dm, std::move(c));
    auto& f = *form;
    std::vector<std::string> aberturas;
    std::string cadastro;
    // The three hooks take the place of the windows the buttons would open. They record what was
    // asked and with which mode, and check that the form is the owner.
    f.abreCarregaXML = [&](QWidget* dono, const TModoCarregaXML& modo) {
        EXPECT_EQ(dono, &f);
        aberturas.push_back("TFrmCarregaXML");
        cadastro = modo.CADASTRO;
    };
    f.abreTela = [&](QWidget* dono, const std::string& classe) {
        EXPECT_EQ(dono, &f);
        aberturas.push_back(classe);
    };
    int pesquisas = 0;
    // Returns false, a search closed without a choice, so the refused code must leave no entity
    // behind.
    f.pesquisaEmpresa = [&](std::string&, std::string&) {
        ++pesquisas;
        return false;
    };
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle().toStdString(), "Gerador XML Murave (Vrs: " + shell::VersaoExecutavel("", "") + ")");
    EXPECT_EQ(f.PnTitulo->text().trimmed().toStdString(), "Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)");
    ASSERT_EQ(f.RzMes->count(), 13);
    EXPECT_EQ(f.RzMes->itemText(12).toStdString(), "13º Encerramento ");
    EXPECT_EQ(f.RzMes->currentIndex(), -1);
    EXPECT_EQ(f.btnconsultaPre->toolTip().toStdString(), "Consulta tabela de Vinculos");
    EXPECT_EQ(f.progtotal->MaxValue(), 11);
    EXPECT_EQ(f.progtotal->Progress(), 0);
    EXPECT_EQ(f.progtotal->BoxColor(), QColor(0, 128, 128));  // a teal bar with the percentage
    EXPECT_TRUE(f.progtotal->ShowPercent());
    EXPECT_EQ(f.lstArqs->headerItem()->text(1).toStdString(), "Regs.");
    EXPECT_EQ(f.lstArqs->columnWidth(0), 320);
    EXPECT_EQ(f.lstArqs->columnWidth(2), 210);

    // the entity choice: accepted with code and name, refused with the search and the focus back
    f.editempresa->setText(QStringLiteral("3"));
    // Called directly, because setting the text from code does not move the focus out of the
    // field.
    f.editempresaExit();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_TRUE(f.labelempresa->text().isEmpty());
    EXPECT_EQ(f.Dados().Entidade, "");
    f.editempresa->setText(QStringLiteral("2"));
    f.editempresaExit();
    EXPECT_EQ(f.labelempresa->text().toStdString(), "2 CAMARA");
    EXPECT_EQ(f.Dados().Entidade, "2");

    f.RzBitBtn2->click();
    f.RzBitBtn3->click();
    EXPECT_EQ(aberturas, (std::vector<std::string>{"TFrmCarregaXML", "TFrmRelacionaReenvio"}));
    EXPECT_EQ(cadastro, "S");

    // during the run a second Gerar, the other buttons and a close do nothing
    f.RzMes->setCurrentIndex(2);
    // Starts as true, so the check after the run fails both when the close was accepted and when
    // `durante` was not called.
    bool fechou = true;
    s.durante = [&] {
        f.btngerar->click();
        f.RzBitBtn2->click();
        f.RzBitBtn3->click();
        fechou = f.close();
        // Delivers what the clicks may have queued while the run is still going, so a delayed
        // second run would be counted too.
        QApplication::processEvents();
    };
    f.btngerar->click();
    EXPECT_EQ(f.UltimoResultado(), TResultadoReenvio::Gerado) << (dialogos.Quantidade() ? dialogos.Ultimo().texto : "");
    // One save: the second click on Gerar did not start another run. The number of opened windows
    // below stays at 2 for the same reason.
    EXPECT_EQ(s.salvos, 1);
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(aberturas.size(), 2u);
    ASSERT_EQ(f.lstArqs->topLevelItemCount(), 10);
    EXPECT_EQ(f.lstArqs->topLevelItem(0)->text(2).toStdString(), "Descritor");
    EXPECT_EQ(f.lstArqs->topLevelItem(1)->text(1).toStdString(), "2");
    // The line's state is kept as data of column 0, apart from the texts the columns show.
    EXPECT_EQ(f.lstArqs->topLevelItem(9)->data(0, Qt::UserRole).toInt(), shell::kEstadoGerado);
    EXPECT_EQ(f.lblarqatu->text().toStdString(), kMarco);
    EXPECT_EQ(f.progtotal->Progress(), 11);
    // Writes a picture of the screen only when the environment variable gives a path prefix;
    // otherwise nothing is saved.
    if (const char* destino = std::getenv("QVOR_TELA_PNG")) f.grab().save(QString::fromUtf8(destino) + QStringLiteral(".reenvio.png"));
    s.durante = nullptr;
    // With the run over, the same close that was refused during it is accepted.
    EXPECT_TRUE(f.close());
}

TEST_F(ReenvioEntidade, CarregaXMLOpensTheImportOfRegistersOnly) {
    TContextoReenvioEntidade c;
    c.arquivoMuraveIni = ini.string();
    form = std::make_unique<TFrmReenvioEntidade>(*dm, std::move(c));
    std::string classe, tipo;
    bool habilitado = true;
    // Queued before the click, because the click does not return while the dialog is open: the
    // timer fires inside the dialog's own event loop. If another window or none is active, it
    // returns at once and the empty class name fails the test.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<TFrmCarregaXML*>(QApplication::activeModalWidget());
        if (!d) return;
        classe = d->objectName().toStdString();
        // Including a file must leave the type fixed on the registers and its list disabled, so
        // the user cannot turn to another kind of document from here.
        d->BtnIncluir->click();
        tipo = d->ArqRef->currentText().toStdString();
        habilitado = d->ArqRef->isEnabled();
        // Ends the dialog's loop; without it the click below would not return.
        d->done(QDialog::Rejected);
    });
    form->RzBitBtn2->click();
    EXPECT_EQ(classe, "TFrmCarregaXML");
    EXPECT_EQ(tipo, "CADASTROS CONTÁBEIS");
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

}  // namespace
