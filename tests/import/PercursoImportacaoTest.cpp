// The entity import end to end through the import screen's data module and the program's walk, on fixture
// documents and a fixture installation of two partitions: the registers, ledger-balance and current-account
// documents into their staging tables, the document rejections (one warning, the earlier load kept), the
// rules of particular fiscal years and the previous-year conversions, and the schema the rules write.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>
#include <sstream>

#include "DataModules/tdm/BaseDados.h"
#include "import/PreparaArquivo.h"
#include "import/RegrasImportacao.h"
#include "import/UCarregaXMLEntidadeDados.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::importacao;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(QVOR_TESTS_DIR) / "fixtures" / "importacao_entidades";
const fs::path kGolden = fs::path(QVOR_TESTS_DIR) / "monthly" / "xml" / "fixtures" / "golden";
const fs::path kGoldenRazao = fs::path(QVOR_TESTS_DIR) / "monthly" / "contabeis" / "fixtures" / "golden";

// The installation: entity 5 (court code 12) and 6 (court code 13, an autarchy administered indirectly) in
// partition 0; court code 77 only in partition 1; the previous year's chart and the correlations of the
// chart-of-accounts database.
class PercursoImportacao : public ::testing::TestWithParam<bool> {
protected:
    // Runs once for the whole suite, so all tests, in both reading modes, share one database. What
    // a test changes outside the tables that SetUp empties stays for the next one, and the test
    // has to put it back itself.
    static void SetUpTestSuite() {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // The codes in CODMURAVE are what the documents name as their entity. 12 is the entity
        // most imports choose, 13 exists but is another entity of the same partition, 77 exists
        // only under DB 1, and 10 is the sender of the joint packages written below. 99 is left
        // unregistered on purpose of the rejection cases, so do not add it here.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, 'N', '10')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (5, 0, 5, 'CAMARA', 2, 'S', '12')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE, ADM) VALUES (6, 0, 6, 'AUTARQUIA', 8, 'S', '13', 'I')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (15, 1, 9, 'OUTRA', 2, 'S', '77')",
        };
        // Several rows are decoys that a look-up must pass over. 999990000 is synthetic only for
        // RJ, so the SP import must still store it. 33903000 leads to 33903099 in 2026 but to
        // 44444444 in 2025, so a look-up by the document's year instead of the database's would
        // show in the result. The synthetic account 111100000 of 2012 and 2013 serves the ledger
        // test of those years.
        o.chartSql = {
            "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('SP', '2025', '111110100', 'A')",
            "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('SP', '2025', '111100000', 'S')",
            "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('RJ', '2025', '999990000', 'S')",
            "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('SP', '2012', '111100000', 'S')",
            "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('SP', '2013', '111100000', 'S')",
            "INSERT INTO CORRELACAO (UF, ANO, CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM) VALUES ('SP', '2026', '213110100', '213110199', 'S')",
            "INSERT INTO CORRELACAO (UF, ANO, CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM) VALUES ('SP', '2026', '111110100', '111110199', 'N')",
            "INSERT INTO CORRELACAO_DESPESA (UF, ANO, CATEC_ANT, CATEC_ATUAL) VALUES ('SP', '2026', '33903000', '33903099')",
            "INSERT INTO CORRELACAO_DESPESA (UF, ANO, CATEC_ANT, CATEC_ATUAL) VALUES ('SP', '2025', '33903000', '44444444')",
            "INSERT INTO CORRELACAO_RECEITA (UF, ANO, CODRE_ANT, CODRE_ATUAL) VALUES ('SP', '2022', '1112500300', '11125031')",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903000', 'SP', '2026', 'A', 'N', 'N')",
        };
        inst_ = new test::TestInstallation(o);
        inst_->CloseAll();
    }
    // The pointer is cleared after the delete because it is static and outlives the suite's tests.
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    // Also called by hand, after TearDown, by the tests that run many cases in a loop, so it has
    // to lead to the same starting state however often it runs: year 2026, empty staging tables,
    // an empty folder and no recorded dialogs.
    void SetUp() override {
        test::DefineCaminhosTeste(*inst_);
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        // For a parameterised test name() holds a slash, as in TheName/EmPartes, so this is a
        // folder inside a folder. That is why create_directories is used below, and why the two
        // reading modes do not share files.
        pasta = inst_->Root() / "percurso" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files of an earlier run, or of the previous case of a loop that calls SetUp again, must
        // not be left for this one.
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        ini = pasta / "MURAVE.INI";
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before a data module is given its path.
        std::ofstream(ini, std::ios::binary) << "[PATH]\r\nXSDOFICIAL=" << pasta.string() << "\r\n";
        // A data module has to exist before Ano is called, because Ano runs its UPDATE through dm
        // and only then replaces it.
        dm = std::make_unique<datamodules::TDM>();
        // An earlier test or case may have left another fiscal year in CADCLI, which is not
        // restored anywhere else.
        Ano(2026);
        Executa("DELETE FROM DESCRITOR");
        Executa("DELETE FROM CONPLA_TCE_MES");
        // The two type lists name the tables the import fills, so a newly imported type is emptied
        // here without a change to this code.
        for (const auto& t : TiposCadastro()) Executa(std::string("DELETE FROM ") + t.tabela);
        for (const auto& t : TiposCorrente()) Executa(std::string("DELETE FROM ") + t.tabela);
        // Drops whatever was asked during the preparation, so that a test sees only its own
        // dialogs.
        dialogos.Limpa();
    }
    // The order is the reverse of the construction: dados was given *dm and must go first, and the
    // presenter was given dialogos. Resetting an empty pointer does nothing, so a test that never
    // called Dados ends the same way.
    void TearDown() override {
        dados.reset();
        dm.reset();
        apresentador_.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // The client record's fiscal year (a new main data module reads it).
    void Ano(int ano) {
        // dados refers to the data module that is replaced below, so it is dropped first. A
        // reference got from Dados before this call is no longer valid.
        dados.reset();
        // There is no WHERE: the clients of both partitions move to the same year.
        Executa("UPDATE CADCLI SET MEXER = '" + std::to_string(ano) + "'");
        dm = std::make_unique<datamodules::TDM>();
    }
    // For statements that return no rows. The text is run as it stands, without parameters, so the
    // caller writes the quotes around its values.
    void Executa(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // Reads the first field of the first row without asking whether there is a row. That holds for
    // SELECT COUNT(*), which gives one row even on an empty table; for other queries use Linhas or
    // Um.
    int Conta(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return static_cast<int>(q.FieldAt(0).AsInteger());
    }
    // The columns of the rows a query selects, one text per row ("a|b|c"; null as "-").
    std::vector<std::string> Linhas(const std::string& sql) {
        // The rows come in the order the query gives them, so a comparison with a list of several
        // rows needs an ORDER BY in the query or a sort afterwards.
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (int i = 0; i < q.FieldCount(); ++i) {
                if (i) l += "|";
                // A null and an empty text stay apart: null reads as "-", an empty column as
                // nothing between the bars. The cases rely on it, as with the 2022 revenue code
                // that is stored as an empty text rather than left null.
                l += q.FieldAt(i).IsNull() ? "-" : q.FieldAt(i).AsString();
            }
            r.push_back(l);
        }
        return r;
    }
    // Compares a query that must give exactly one row. With any other number it returns a text
    // such as "(0 linhas)" or "(2 linhas)", which equals no expected value and shows the count in
    // the failure message, so a missing or doubled record is never taken for a match.
    std::string Um(const std::string& sql) {
        const auto l = Linhas(sql);
        return l.size() == 1 ? l.front() : "(" + std::to_string(l.size()) + " linhas)";
    }
    // The dialog texts in the order they were asked since the last Limpa. After Importa the first
    // is the confirmation and the next is the outcome, so Textos().back() is normally the outcome;
    // it needs at least one dialog to have been shown.
    std::vector<std::string> Textos() const {
        std::vector<std::string> v;
        for (const auto& p : dialogos.Pedidos()) v.push_back(p.texto);
        return v;
    }
    // Makes a fresh import module for one import, in the reading mode of the test's parameter. The
    // returned reference lives until the next call of Dados, Ano or TearDown, each of which
    // destroys the module behind it.
    TdmCarregaXML& Dados(TModoCarregaXML modo = {}) {
        // The old module is destroyed before the new one is built. With the assignment alone both
        // would exist for a moment, since make_unique runs before the old object is released.
        dados.reset();
        dados = std::make_unique<TdmCarregaXML>(*dm, modo, CriaPercursoPrograma(), nullptr, ini.string(), "http://tribunal.test");
        if (GetParam()) {
            dados->DefineLimiteArvore(0);  // every file read piece by piece, never as a whole tree
            // and stored as the screen stores it: on a worker with connections of its own
            dados->emSegundoPlano = [](const std::function<void()>& trabalho) {
                // The join makes the hand-over synchronous: the import has finished when the
                // function returns, and the work passed by reference stays alive meanwhile. An
                // exception that left the work on this thread would end the whole program instead
                // of reaching the test, so failures have to come back as a result.
                std::thread t(trabalho);
                t.join();
            };
        }
        // The limit and the worker are set before the screen is shown, so the module is complete
        // by the time FormShow runs.
        dados->FormShow();
        return *dados;
    }
    // The mode for a document of the year before. With a database of 2026 it accepts a document of
    // 2025 and refuses one of 2026, so the callers write their documents with the year less one.
    static TModoCarregaXML Anterior() {
        TModoCarregaXML m;
        m.Tag = 2;
        m.XMLANTERIOR = true;
        return m;
    }
    // An import of a file for an entity and month, answering yes to the confirmation.
    TResultadoConfirmacao Importa(const fs::path& arquivo, TTipoArquivo tipo, int mes, const std::string& entidade = "5",
                                  TModoCarregaXML modo = {}) {
        auto& d = Dados(modo);
        TEscolhasCarregaXML e;
        e.OPERACAO = "I";
        e.tipo = static_cast<int>(tipo);
        e.mes = mes;
        // The entity is chosen by its own number, not by the court's code: "5" here stands against
        // code 12 in the document, "6" against code 13. The name below stays CAMARA for both.
        e.entidade = entidade;
        e.nomeEntidade = "CAMARA";
        e.caminho = arquivo.string();
        // Cleared only after Dados, whose FormShow could have asked something. The tests that
        // expect exactly two texts, the confirmation and one outcome, depend on this place.
        dialogos.Limpa();
        // Only the confirmation is answered with yes; the message about the outcome gets the
        // default OK set in SetUp.
        dialogos.Responde(ui::ResultadoModal::Sim);
        return d.BtnOkClick(e);
    }
    // A current-account document of one record list, written for a test.
    fs::path Corrente(const std::string& nome, int ano, int mes, const std::string& corpo, const std::string& entidade = "12",
                      const std::string& tipoDocumento = "BALANCETE-ISOLADO-CONTA-CORRENTE") {
        const fs::path f = pasta / nome;
        // The final closing has its own element names: month 14 gives DetalheMovimentoMensal_14
        // and ContasCorrentes_14, while the other months, 13 included, use the plain names.
        const std::string sufixo = mes == 14 ? "_14" : "";
        // Binary mode keeps the line ends as written. The stream is a temporary that closes with
        // the statement, so the file is complete when its path is returned.
        std::ofstream(f, std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal" << sufixo
            << " xmlns:gen=\"g\" xmlns:aux=\"a\">\n<Descritor>\n<gen:AnoExercicio>" << ano << "</gen:AnoExercicio>\n<gen:TipoDocumento>"
            << tipoDocumento << "</gen:TipoDocumento>\n<gen:Entidade>" << entidade << "</gen:Entidade>\n<gen:MesExercicio>" << mes
            << "</gen:MesExercicio>\n</Descritor>\n<ContasCorrentes" << sufixo << ">\n"
            << corpo << "\n</ContasCorrentes" << sufixo << ">\n</DetalheMovimentoMensal" << sufixo << ">\n";
        return f;
    }
    // The earlier load of March for entity 5 that a rejected import must leave in place.
    void CargaAnterior() {
        // One descriptor for each of the three document kinds, then one row marked ANTES in a
        // table of each kind. They carry entity 5, month 3 and year 2026, the very load an
        // accepted import would replace, so a rejection that had already begun to delete would be
        // noticed whatever its kind.
        Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO) VALUES (900, 0, 5, '03', '2026', 'CADASTRO', 'N')");
        Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO) VALUES (901, 0, 5, '03', '2026', 'CONTABIL', 'N')");
        Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO) VALUES (902, 0, 5, '03', '2026', 'CORRENTE', 'N')");
        Executa("INSERT INTO ZMV_CAD_APLICACAO (PK_ZMV_CAD_APLICACAO, DB, ENTIDADE_QVOR, MES, EXERC, FIXO) VALUES (900, 0, 5, '03', '2026', 'ANTES')");
        Executa("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, UG, MES, BALCO) VALUES (900, 0, 5, 3, 'ANTES')");
        Executa("INSERT INTO ZMV_CCR_DISPONIBILIDADE (PK_ZMV_CCR_DISPONIBILIDADE, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL) "
                "VALUES (900, 0, 5, '03', '2026', 'ANTES')");
    }
    // The earlier load as one text, to be compared before and after an import. With the rows of
    // CargaAnterior alone it reads 900|CADASTRO;901|CONTABIL;902|CORRENTE;ANTES;ANTES;ANTES; so a
    // row lost, added or replaced in these four tables changes it. The ORDER BY keeps the text
    // independent of the order of storage.
    std::string Retrato() {
        std::string r;
        for (const char* sql : {"SELECT PK_DESCRITOR, TIPO FROM DESCRITOR ORDER BY 1", "SELECT FIXO FROM ZMV_CAD_APLICACAO ORDER BY 1",
                                "SELECT BALCO FROM CONPLA_TCE_MES ORDER BY 1",
                                "SELECT CONTACONTABIL FROM ZMV_CCR_DISPONIBILIDADE ORDER BY 1"})
            for (const auto& l : Linhas(sql)) r += l + ";";
        return r;
    }

    // Static because SetUpTestSuite runs before there is a fixture object; the tests only borrow
    // it.
    static test::TestInstallation* inst_;
    // Declared before apresentador_, which is built on it. Members are destroyed in reverse order,
    // so the presenter goes first even if TearDown did not run.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    // Declared before dados for the same reason: the import module holds on to this one and must
    // be destroyed earlier.
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TdmCarregaXML> dados;
    fs::path pasta, ini;
};

test::TestInstallation* PercursoImportacao::inst_ = nullptr;

// Every case twice: the document held as one tree and stored on the calling thread, and read piece by piece
// and stored on a worker with connections of its own, as the screen does with a large file.
INSTANTIATE_TEST_SUITE_P(Leitura, PercursoImportacao, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "EmPartes" : "Arvore"; });

TEST_P(PercursoImportacao, EveryColumnTheRulesWriteExists) {
    // Asks the Firebird catalogue for each pair of table and column that the rules name. A
    // misspelt column, or one the schema lacks, is then reported by its name here instead of
    // making an import fail later. The catalogue holds plain names in upper case, so the rules
    // have to write them that way.
    for (const auto& [tabela, coluna] : ColunasImportadas())
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabela +
                        "' AND RDB$FIELD_NAME = '" + coluna + "'"),
                  1)
            << tabela << "." << coluna;
    // The counts are fixed on purpose: the loops over these lists elsewhere would pass just as
    // well over a shorter list, so a type dropped by accident shows only here.
    EXPECT_EQ(TiposCadastro().size(), 9u);
    EXPECT_EQ(TiposCorrente().size(), 35u);
}

TEST_P(PercursoImportacao, TheRegistersOfMarchLandInTheNineTables) {
    // The file is of 2025 while the database is of 2026, and it is accepted all the same: the
    // registers are kept under the year the document names. A ledger balance of another year, by
    // contrast, is refused.
    ASSERT_EQ(Importa(kFixtures / "CADASTROS_MARCO.XML", TTipoArquivo::Cadastros, 3), TResultadoConfirmacao::Gravado)
        << Textos().back();
    EXPECT_EQ(Textos().back(), "Registros do XML Gravados com Sucesso!!!");
    // the walker's columns: the document's year (a 2025 file is kept under 2025), the partition, keys from the generator
    for (const auto& t : TiposCadastro()) {
        const std::string tab = t.tabela;
        // The rows that meet every condition are counted against all rows of the table, so a
        // single row with a wrong partition, entity, month or year makes the two numbers differ.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM " + tab + " WHERE PK_" + tab + " > 0 AND DB = 0 AND ENTIDADE_QVOR = 5 AND ENTIDADE_MURAVE = 12 "
                        "AND MES = '03' AND EXERC = '2025' AND CODIGO = 0"),
                  Conta("SELECT COUNT(*) FROM " + tab))
            << tab;
        // Without this the comparison above would also hold for an empty table, as 0 against 0.
        EXPECT_GE(Conta("SELECT COUNT(*) FROM " + tab), 1) << tab;
    }
    // The list must have exactly one entry: one load writes one descriptor, with the document's
    // year and not the database's.
    EXPECT_EQ(Linhas("SELECT EXERC, TIPO FROM DESCRITOR WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03'"),
              std::vector<std::string>{"2025|CADASTRO"});
    // Each query goes through Um, so it also states that one row exists; tables with more than one
    // record are narrowed by a WHERE. The long description is checked by its stored length of 255
    // and by its characters 253 to 255, which must read FIM.
    struct Caso {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"SELECT FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO FROM ZMV_CAD_APLICACAO WHERE NOME = 'FUNDEB'", "110000|0001|S|FUNDEB|INCLUSAO"},
        {"SELECT FIXO, FUNDEB, OPERACAO FROM ZMV_CAD_APLICACAO WHERE NOME = 'GERAL'", "110|N|ALTERACAO"},
        {"SELECT CODIGOBANCO, CODIGOAGENCIA, DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, TIPOCONTACORRENTE, CODFONTEREC, CODIGOAPLICACAO "
         "FROM ZMV_CAD_BANCARIO", "001|00123|4||98765|3|01|1100000"},
        // the supplier: gen:Numero under gen:CPF, the telephone nowhere, the later element's last attribute
        {"SELECT TIPO, NUMERO, NOME, LOGRADOURO, CIDADE, UF, CEP, FORNECIMENTO FROM ZMV_CAD_FORNECEDOR",
         "03|12345678909|JOSÉ DA SILVA|Rua X,12|São Paulo|SP|01001-000|Serviços"},
        {"SELECT TIPO, NUMERO, NOME FROM ZMV_CAD_GENERICA", "05|4521|ASSOCIACAO DE MORADORES"},
        {"SELECT NUMERO, ANO, NUMEROCONTRATO, ANOCONTRATO, UO, UE, HISTORICO FROM ZMV_CAD_HISTORICO", "150|2025|12|2024|1|2|Aquisição de material"},
        {"SELECT TIPODOCUMENTO, NUMEROCONTRATO, ANOCONTRATO, NUMERODOCUMENTO, NUMEROPROCESSOORGAO, TIPOCONTRATACAO, DATATERMINO "
         "FROM ZMV_CAD_CONTRATOINICIAL", "06|0012|2025|778899|0012/2025|1|2025-12-15"},
        {"SELECT TIPODOCUMENTO, TIPOLEGISLACAO, NUMERODOCUMENTO, NUMEROLEGISLACAO, TIPOCONVENIO, TIPOCONTRATO, FONTERECURSO, "
         "CODIGOAPLICACAO, DATATERMINIO, OBJETO FROM ZMV_CAD_CONVENIOINICIAL WHERE NUMEROCONVENIO = '7' AND ANOCONVENIO = '2025'",
         "01|2|12345678000199|123/2025|04|01|02|3100000|2025-12-31|Reforma da unidade básica de saúde"},
        {"SELECT TIPOCONVENIO FROM ZMV_CAD_CONVENIOINICIAL WHERE NUMEROCONVENIO = '8'", "12"},
        {"SELECT NUMEROTERMO, NUMEROCONVENIO, ANOCONVENIO, CHAR_LENGTH(DESCRICAOALTERACAO), "
         "SUBSTRING(DESCRICAOALTERACAO FROM 253 FOR 3) FROM ZMV_CAD_ADCONVENIO", "1|7|2025|255|FIM"},
        {"SELECT NUMEROTERMO, NUMEROCONVENIO, ANOCONVENIO, DATAASSINATURA FROM ZMV_CAD_ADCONTRATO", "2|0012|2024|2025-03-20"},
    };
    for (const auto& c : casos) EXPECT_EQ(Um(c.sql), c.esperado) << c.sql;
    // Both numbers would be a wrong choice for the supplier's NUMERO, which is taken only from the
    // element under the identification.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CAD_FORNECEDOR WHERE NUMERO IN ('32223333', '999999')"), 0);
}

TEST_P(PercursoImportacao, TheMonthlyWritersRegistersComeBack) {
    // the registers writer's golden file of entity 12: every register it writes is read back
    Executa("UPDATE TABEMPRESA SET CODMURAVE = '45' WHERE EMPRESA = 5 AND DB = 0");
    // The copy gets a name with MARCO in it because the registers kind looks for the month in the
    // path, and the golden file's own name gives the month as a digit.
    const fs::path f = pasta / "CADASTROS_MARCO.XML";
    fs::copy_file(kGolden / "CadastrosContabeis_A_Reenvio_entidade_qvor_3_2026.XML", f);
    const auto r = Importa(f, TTipoArquivo::Cadastros, 3);
    // The court code is put back before the result is asserted. A failed ASSERT leaves the test at
    // once, and the database is shared, so a code of 45 left behind would make the later imports
    // for code 12 fail.
    Executa("UPDATE TABEMPRESA SET CODMURAVE = '12' WHERE EMPRESA = 5 AND DB = 0");
    ASSERT_EQ(r, TResultadoConfirmacao::Gravado) << Textos().back();
    // The filter on 45 shows that the rows carry the code the entity had during the import.
    for (const auto& t : TiposCadastro())
        EXPECT_GE(Conta(std::string("SELECT COUNT(*) FROM ") + t.tabela + " WHERE EXERC = '2026' AND ENTIDADE_MURAVE = 45"), 1) << t.tabela;
}

TEST_P(PercursoImportacao, ARejectedDocumentShowsOneWarningAndKeepsTheEarlierLoad) {
    // The earlier load is put in once for all the cases. Each refusal has to leave it untouched,
    // so no case needs a new start.
    CargaAnterior();
    const std::string antes = Retrato();
    const std::string corpo = "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>1</ContaContabil></DisponibilidadeFinanceira>";
    struct Caso {
        fs::path arquivo;
        TTipoArquivo tipo;
        std::string mensagem;
    };
    const fs::path balancete = pasta / "balancete_2025.xml";
    {
        std::string b;
        // Read in binary so that the bytes reach the copy unchanged, whatever encoding the fixture
        // has.
        std::ifstream in(kFixtures / "BALANCETE_MARCO.XML", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        b = s.str();
        // The length 22 covers the tag and the four digits of the year. If the fixture lost this
        // text, find would give npos and replace would throw, so the case cannot run silently on
        // an unchanged document.
        b.replace(b.find("<gen:AnoExercicio>2026"), 22, "<gen:AnoExercicio>2025");
        // 19 covers the tag and the single digit of the month. As year and month are now both
        // wrong and only the year's message is expected, the year has to be checked first.
        b.replace(b.find("<gen:MesExercicio>3"), 19, "<gen:MesExercicio>5");  // a second fault, never reported
        std::ofstream(balancete, std::ios::binary) << b;
    }
    // The last three cases tell two refusals apart. 99 is registered nowhere and 77 only in the
    // other partition, so both are "not found"; 13 is found, as entity 6, and is refused because
    // entity 5 was chosen.
    const std::vector<Caso> casos = {
        {kGoldenRazao / "BALANCETE-ISOLADO_2026_03_Marco_CONTA-CONTABIL_A.XML", TTipoArquivo::Cadastros,
         "Arquivo XML não é referente ao Arquivo Selecionado!!!"},
        {balancete, TTipoArquivo::ContasContabeis, "Arquivo XML não é referente ao Exercício de 2026!!!"},
        {Corrente("mes.xml", 2026, 4, corpo), TTipoArquivo::ContasCorrentes, "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {Corrente("desconhecida.xml", 2026, 3, corpo, "99"), TTipoArquivo::ContasCorrentes, "Código da Entidade do Murave não Encontrada!!!"},
        {Corrente("outra_particao.xml", 2026, 3, corpo, "77"), TTipoArquivo::ContasCorrentes,
         "Código da Entidade do Murave não Encontrada!!!"},
        {Corrente("outro_orgao.xml", 2026, 3, corpo, "13"), TTipoArquivo::ContasCorrentes,
         "XML selecionado não pertence a Entidade selecionada!!!"},
    };
    for (const auto& c : casos) {
        // the registers kind asks for the month in the path
        fs::path arquivo = c.arquivo;
        // Under a name without the month this case would stop at the path and never reach the
        // check of the content, which is what it is about. All such cases share one target name,
        // hence overwrite_existing.
        if (c.tipo == TTipoArquivo::Cadastros) {
            arquivo = pasta / "MARCO_balancete.xml";
            fs::copy_file(c.arquivo, arquivo, fs::copy_options::overwrite_existing);
        }
        EXPECT_EQ(Importa(arquivo, c.tipo, 3), TResultadoConfirmacao::Falhou) << c.mensagem;
        const auto t = Textos();
        // ASSERT because t[1] is read next. The exact count also shows that a refused document
        // gives one warning, not one for each fault.
        ASSERT_EQ(t.size(), 2u) << c.mensagem;  // the confirmation, then the one warning
        EXPECT_EQ(t[1], c.mensagem);
        EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
        // Checked after every case and not only at the end, so a failure names the refusal that
        // touched the data.
        EXPECT_EQ(Retrato(), antes) << c.mensagem;
    }
}

TEST_P(PercursoImportacao, TheLedgerBalanceKeepsTheEntitysAnalyticRowsWithSignedBalances) {
    // Balances are stored with the sign of their nature, debit positive and credit negative. The
    // first account starts at 100 with a debit of 10.5 and a credit of 1234.56: 100 + 10.5 -
    // 1234.56 = -1124.06, as expected below.
    ASSERT_EQ(Importa(kFixtures / "BALANCETE_MARCO.XML", TTipoArquivo::ContasContabeis, 3), TResultadoConfirmacao::Gravado)
        << Textos().back();
    // another entity's row, a synthetic account of the year before's chart and a row without closing nature are not written;
    // an account that chart lacks is
    EXPECT_EQ(Linhas("SELECT BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL FROM CONPLA_TCE_MES WHERE DB = 0 AND UG = 5 AND MES = 3 "
                     "ORDER BY BALCO"),
              (std::vector<std::string>{"111110100|100|1234.56|10.5|-1124.06", "111110100123456789|5|0|0|5",
                                        "211110100|-100|0|0|0", "999990000|9|0|0|9"}));
    // Counted without a filter, so a row written under another entity or month would show here as
    // well.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES"), 4);  // the unfinished last row is not written either
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE PK_CONPLA_TCE_MES < 0"), 0);
    // the golden ledger file of the monthly writer comes back for its entity
    ASSERT_EQ(Importa(kGoldenRazao / "BALANCETE-ISOLADO_2026_03_Marco_CONTA-CONTABIL_A.XML", TTipoArquivo::ContasContabeis, 3),
              TResultadoConfirmacao::Gravado)
        << Textos().back();
    // The first import stored this account too, with a final balance of 0. Um wants exactly one
    // row, so the value -180 also shows that the second import of the month replaced the first
    // instead of adding to it.
    EXPECT_EQ(Um("SELECT SALDO_INICIAL, SALDO_FINAL FROM CONPLA_TCE_MES WHERE BALCO = '211110100'"), "-100|-180");
}

TEST_P(PercursoImportacao, TheGoldenCurrentAccountFilesFillEveryImportedTable) {
    struct Caso {
        const char* arquivo;
        int mes;
    } casos[] = {{"DetalheMovimentoMensal_03.XML", 3}, {"DetalheMovimentoMensal_13.XML", 13}, {"DetalheMovimentoMensal_14.XML", 14}};
    // Nothing is emptied between the files, so the tables hold up to three months at once. That is
    // why each query below filters by month.
    for (const auto& c : casos) {
        ASSERT_EQ(Importa(kGolden / c.arquivo, TTipoArquivo::ContasCorrentes, c.mes), TResultadoConfirmacao::Gravado)
            << c.arquivo << ": " << Textos().back();
        // The staging tables keep the month as text in two digits, so 3 has to be sought as '03'.
        const std::string mes = MesDoisDigitos(c.mes);
        // Types with entidadeOrgao take the court entity from the organ in the record, so there
        // the column is compared with ORGAO of the same row; for the others it must be 12, the
        // entity of the document.
        for (const auto& t : TiposCorrente())
            EXPECT_GE(Conta(std::string("SELECT COUNT(*) FROM ") + t.tabela + " WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '" + mes +
                            "' AND EXERC = '2026' AND CODIGO = 0 AND CONTACONTABIL IS NOT NULL AND ENTIDADE_MURAVE = " +
                            (t.entidadeOrgao ? "ORGAO" : "12")),
                      1)
                << c.arquivo << " " << t.tabela;
        // These two tables receive nothing from any of the files. They cannot be in TiposCorrente,
        // since every table listed there must gain a row in the loop above.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CCR_CONTRATOSGESTAO"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CCR_PCCONTRATOSGESTAO"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR WHERE TIPO = 'CORRENTE' AND MES = '" + mes + "' AND EXERC = '2026'"), 1);
    }
    // Unlike the ledger balance, these rows keep amount and nature in separate columns: the
    // closing balance is 110.9 with C beside it, not -110.9.
    EXPECT_EQ(Um("SELECT SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL FROM ZMV_CCR_DISPONIBILIDADE "
                 "WHERE MES = '03'"),
              "100|D|1.1|10.2|110.9|C");
}

TEST_P(PercursoImportacao, AJointPackageKeepsTheChosenEntitysRecords) {
    // The package holds records of several bodies. The single-row checks below pass only if the
    // others' records were left out.
    ASSERT_EQ(Importa(kFixtures / "CORRENTES_CONJUNTO_MARCO.XML", TTipoArquivo::ContasCorrentes, 3), TResultadoConfirmacao::Gravado)
        << Textos().back();
    // Besides the choice of the entity, the rows show codes brought to a fixed width, such as the
    // programme 0012 and the kinds 02, 03 and 07.
    struct Caso {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"SELECT ENTIDADE_MURAVE, SALDOINICIAL, CODIGOAPLICACAO FROM ZMV_CCR_DISPONIBILIDADE", "12|100|1100000"},
        // the organ types: gen:Orgao in ORGAO and the court entity, the Entidade element ignored; the programme in four digits
        {"SELECT ORGAO, ENTIDADE_MURAVE, UO, UE, PROGRAMA, CLASSIFICACAO FROM ZMV_CCR_DOTACAOORC", "12|12|1|3|0012|33903000"},
        {"SELECT NUMEROEMPENHO, ANOEMPENHO, NUMEROCREDOR, TIPOCREDOR, TIPOCONVENIO, TIPOCONTRATO, PROGRAMA FROM ZMV_CCR_EMISSAOEMPENHO",
         "150|2026|12345678909|02|03|07|0012"},
    };
    for (const auto& c : casos) EXPECT_EQ(Um(c.sql), c.esperado) << c.sql;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CCR_CONTRATOSGESTAO"), 0);
}

// A few records whose rules depend on the fiscal year.
const std::string kDomicilio =
    "<DomicilioBancario><Entidade>12</Entidade><Banco>001</Banco><Agencia>1</Agencia><ContaCorrente>9</ContaCorrente>"
    "<FonteRecursos>1</FonteRecursos><CodigoAplicacao>110</CodigoAplicacao><ContaContabil>111110200</ContaContabil>"
    "</DomicilioBancario>";
// Holds every field that any year's rule reads: the act with its type and number, law, decree,
// both dates. Which of them reach the table is then decided by the year alone.
const std::string kAlteracao =
    "<AlteracaoDotacaoOrcamentaria><EntidadeOrcamentaria><gen:Orgao>12</gen:Orgao></EntidadeOrcamentaria>"
    "<Ato Tipo=\"3\"><aux:Numero>45</aux:Numero></Ato><NumeroLei>10</NumeroLei><AnoLei>2025</AnoLei>"
    "<NumeroDecreto>20</NumeroDecreto><AnoDecreto>2026</AnoDecreto><DataAlteracaoOrcamentaria>2026-02-01</DataAlteracaoOrcamentaria>"
    "<DataPublicacaoAto>2026-02-02</DataPublicacaoAto><ContaContabil>522190000</ContaContabil></AlteracaoDotacaoOrcamentaria>";
// Has neither an agreement kind nor a contract kind, so a value in those columns can only be a
// default of the rules: 00 and 99 in 2020, nothing in 2021.
const std::string kEmpenho =
    "<EmissaoEmpenho><EntidadeOrcamentaria><gen:Orgao>12</gen:Orgao><gen:UO>1</gen:UO><gen:UE>1</gen:UE></EntidadeOrcamentaria>"
    "<NumeroEmpenho><gen:Numero>1</gen:Numero><gen:Ano>2020</gen:Ano></NumeroEmpenho>"
    "<ClassificacaoDespesa>33903000</ClassificacaoDespesa><ContaContabil>622130100</ContaContabil></EmissaoEmpenho>";

// Leaves out the agreement kind as well. The cases show a default of 00 for 2020 alone, with 2019
// and 2021 on either side left null.
const std::string kDotacaoUtilizada =
    "<DotacaoUtilizada><EntidadeOrcamentaria><gen:Orgao>12</gen:Orgao></EntidadeOrcamentaria>"
    "<ClassificacaoDespesa>33903000</ClassificacaoDespesa><ContaContabil>622110000</ContaContabil></DotacaoUtilizada>";

TEST_P(PercursoImportacao, RulesOfParticularFiscalYears) {
    struct Caso {
        int ano;
        std::string corpo;
        const char* sql;
        const char* esperado;
    };
    // The years stand on both sides of each change. For the bank domicile, source 1 and
    // application 110 are not read in 2017, become 01 and 110000 (six digits) in 2018, and 01 and
    // 1100000 (seven digits) in 2026. Zeros are added before the source and after the application.
    const std::vector<Caso> casos = {
        {2026, kDomicilio, "SELECT CODIGOBANCO, FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_BANCARIO", "001|01|1100000"},
        {2017, kDomicilio, "SELECT CODIGOBANCO, FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_BANCARIO", "001|-|-"},
        {2018, kDomicilio, "SELECT CODIGOBANCO, FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_BANCARIO", "001|01|110000"},
        {2026, kAlteracao,
         "SELECT TIPOATO, NUMEROATO, LEINUMERO, LEIANO, DECRETONUM, DECRETOANO, DATAALTERACAO, DATAPUBLICACAOATO FROM ZMV_CCR_ALTERACAODOTACAO",
         "3|45|10|2025|20|2026|2026-02-01|-"},
        {2025, kAlteracao,
         "SELECT TIPOATO, NUMEROATO, LEINUMERO, LEIANO, DECRETONUM, DECRETOANO, DATAALTERACAO, DATAPUBLICACAOATO FROM ZMV_CCR_ALTERACAODOTACAO",
         "3|45|-|-|-|-|-|2026-02-02"},
        {2013, kAlteracao, "SELECT TIPOATO, NUMEROATO, DATAPUBLICACAOATO FROM ZMV_CCR_ALTERACAODOTACAO", "-|-|2026-02-02"},
        {2014, kAlteracao, "SELECT TIPOATO, NUMEROATO, DATAPUBLICACAOATO FROM ZMV_CCR_ALTERACAODOTACAO", "3|45|2026-02-02"},
        // the act's type and number are read up to 2026 only; the law, decree and date from 2026 on
        {2027, kAlteracao,
         "SELECT TIPOATO, NUMEROATO, LEINUMERO, LEIANO, DECRETONUM, DECRETOANO, DATAALTERACAO, DATAPUBLICACAOATO FROM ZMV_CCR_ALTERACAODOTACAO",
         "-|-|10|2025|20|2026|2026-02-01|-"},
        {2020, kEmpenho, "SELECT TIPOCONVENIO, TIPOCONTRATO, CLASSIFICACAO FROM ZMV_CCR_EMISSAOEMPENHO", "00|99|33903000"},
        {2021, kEmpenho, "SELECT TIPOCONVENIO, TIPOCONTRATO FROM ZMV_CCR_EMISSAOEMPENHO", "-|-"},
        {2020, kDotacaoUtilizada, "SELECT TIPOCONVENIO FROM ZMV_CCR_DOTACAOUTILIZADA", "00"},
        {2021, kDotacaoUtilizada, "SELECT TIPOCONVENIO FROM ZMV_CCR_DOTACAOUTILIZADA", "-"},
        {2019, kDotacaoUtilizada, "SELECT TIPOCONVENIO FROM ZMV_CCR_DOTACAOUTILIZADA", "-"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.sql);
        // Each case starts from empty tables, because Um accepts only one row and the record of
        // the previous case would be a second one.
        TearDown();
        SetUp();
        // Must follow SetUp, which sets the year back to 2026. The document is written with the
        // same year, since a different one would be refused before any rule ran.
        Ano(c.ano);
        ASSERT_EQ(Importa(Corrente("ano.xml", c.ano, 3, c.corpo), TTipoArquivo::ContasCorrentes, 3), TResultadoConfirmacao::Gravado)
            << Textos().back();
        EXPECT_EQ(Um(c.sql), c.esperado);
    }
}

TEST_P(PercursoImportacao, ThePreviousYearsFinalClosingIsTranslated) {
    // Month 14 of 2025 is imported into the database of 2026. In the account with inversion the
    // document's debit of 30.2 and credit of 3.1 change places, and its natures D and C are stored
    // as C and D; the amounts 300 and 310.9 stay. The other account only changes its number.
    ASSERT_EQ(Importa(kFixtures / "CORRENTES_ANTERIOR_14.XML", TTipoArquivo::ContasCorrentes, 14, "5", Anterior()),
              TResultadoConfirmacao::Gravado)
        << Textos().back();
    // an inverting account swaps the movements and flips both natures, balances kept; the others only get the current account
    EXPECT_EQ(Linhas("SELECT CONTA_ANTERIOR, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
                     "NATFINAL, EXERC, MES FROM ZMV_CCR_DISPONIBILIDADE ORDER BY CONTA_ANTERIOR"),
              (std::vector<std::string>{"111110100|111110199|100|D|1.1|10.2|109.1|D|2025|14",
                                        "213110100|213110199|300|C|30.2|3.1|310.9|D|2025|14"}));
    // a category written with dots is found by its digits, in the correlation of the database's year
    EXPECT_EQ(Um("SELECT CLASSIFICACAO FROM ZMV_CCR_DOTACAOORC"), "33903099");
    // The load is recorded under the document's year, 2025, although the correlations used were
    // those of 2026.
    EXPECT_EQ(Linhas("SELECT EXERC, MES, TIPO FROM DESCRITOR"), std::vector<std::string>{"2025|14|CORRENTE"});

    // a 2026 database expects the document of 2025
    auto r = Importa(Corrente("ano_atual.xml", 2026, 14, "<DisponibilidadeFinanceira/>"), TTipoArquivo::ContasCorrentes, 14, "5", Anterior());
    // The same mode refuses a document of the database's own year, and the message names the year
    // expected, 2025.
    EXPECT_EQ(r, TResultadoConfirmacao::Falhou);
    EXPECT_EQ(Textos().back(), "Arquivo XML não é referente ao Exercício de 2025!!!");
}

TEST_P(PercursoImportacao, PreviousYearRulesOfParticularFiscalYears) {
    // Builds a revenue record around one code, since only the code differs between these cases.
    auto receita = [](const char* codigo) {
        return std::string("<IdentificadorReceitas><Entidade>12</Entidade><ClassificacaoEconomicaReceita>") + codigo +
               "</ClassificacaoEconomicaReceita><ContaContabil>621200000</ContaContabil></IdentificadorReceitas>";
    };
    struct Caso {
        int ano;
        std::string entidade, codigo, corpo;
        const char* sql;
        std::vector<std::string> esperado;
        // Statements run before and after a case. Most cases leave them empty; the default
        // initialisers allow their rows to end at the expected values.
        std::string antes = {}, depois = {};  // the entity's register changed for the case, and put back
    };
    // The category is written with dots and has no correlation, so the stored text must still have
    // its dots: the digits serve only for the look-up.
    const std::string dotacao =
        "<DotacaoOrcamentaria><EntidadeOrcamentaria><gen:Orgao>12</gen:Orgao></EntidadeOrcamentaria><ClassificacaoEconomicaDespesa>"
        "3.1.90.11.00</ClassificacaoEconomicaDespesa><ContaContabil>522110000</ContaContabil></DotacaoOrcamentaria>";
    // Worked through: in 2022 the code 11125009 becomes 1112500900, then 1112500300, which the
    // correlation lists as 11125031; 11125001 becomes 1112500100, is not listed, and an empty text
    // is stored. From 2023 such a code keeps its first eight digits, 11125001. In 2013 the account
    // of 19 digits is cut to 18 and gets no current account. In 2018 entity 6 gives application
    // 600000 as type 8 but 110000 as type 3.
    const std::vector<Caso> casos = {
        // from 2014 the account is the correlated one, the account itself when the correlation does not list it
        {2014, "5", "12",
         "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>111110100</ContaContabil></DisponibilidadeFinanceira>",
         "SELECT CONTA_ANTERIOR, CONTACONTABIL FROM ZMV_CCR_DISPONIBILIDADE", {"111110100|111110100"}},
        // a category the correlation does not list stays as written
        {2026, "5", "12", dotacao, "SELECT CLASSIFICACAO FROM ZMV_CCR_DOTACAOORC", {"3.1.90.11.00"}},
        // 2022: an eighth digit 9 of the code with "00" becomes 3; from 2023 an unlisted code keeps its own digits
        {2022, "5", "12", receita("11125009"), "SELECT CLASSIFICACAO FROM ZMV_CCR_IDENTRECEITA", {"11125031"}},
        {2023, "5", "12", receita("1112500100"), "SELECT CLASSIFICACAO FROM ZMV_CCR_IDENTRECEITA", {"11125001"}},
        // 2018's fixed source and application: an entity administered indirectly, and one neither so nor an autarchy
        {2018, "6", "13", kDomicilio, "SELECT FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_BANCARIO", {"04|110000"},
         "UPDATE TABEMPRESA SET TIPO = 3 WHERE EMPRESA = 6 AND DB = 0", "UPDATE TABEMPRESA SET TIPO = 8 WHERE EMPRESA = 6 AND DB = 0"},
        {2018, "5", "12", kDomicilio, "SELECT FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_BANCARIO", {"01|110000"}},
        {2013, "5", "12", "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>1111101001234567890</ContaContabil>"
                          "</DisponibilidadeFinanceira>",
         "SELECT CONTA_ANTERIOR, CONTACONTABIL FROM ZMV_CCR_DISPONIBILIDADE", {"111110100123456789|-"}},
        {2017, "5", "12", receita("12202900"), "SELECT CLASSIFICACAO FROM ZMV_CCR_IDENTRECEITA", {"12300000"}},
        {2022, "5", "12", receita("11125001"), "SELECT CLASSIFICACAO FROM ZMV_CCR_IDENTRECEITA", {""}},
        {2024, "5", "12", receita("1112500100"), "SELECT CLASSIFICACAO FROM ZMV_CCR_IDENTRECEITA", {"11125001"}},
        // an account whose origin is inverted: the opening nature is flipped on its trimmed text, the closing one on
        // its text as written
        {2026, "5", "12",
         "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>213110100</ContaContabil><MovimentoContabil>"
         "<SaldoInicial>1</SaldoInicial><NatInicial> D</NatInicial><NatFinal> D</NatFinal></MovimentoContabil></DisponibilidadeFinanceira>"
         "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>213110100</ContaContabil><MovimentoContabil>"
         "<SaldoInicial>2</SaldoInicial><NatInicial>C</NatInicial><NatFinal>D</NatFinal></MovimentoContabil></DisponibilidadeFinanceira>",
         "SELECT SALDOINICIAL, NATINICIAL, NATFINAL FROM ZMV_CCR_DISPONIBILIDADE ORDER BY SALDOINICIAL", {"1|C|D", "2|D|C"}},
        // an autarchy of type 8 in 2018: fixed source and application in every bank-domicile row
        {2018, "6", "13", kDomicilio + kDomicilio, "SELECT FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_BANCARIO",
         {"04|600000", "04|600000"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.sql);
        TearDown();
        SetUp();
        Ano(c.ano);
        if (!c.antes.empty()) Executa(c.antes);
        // Runs its function when it goes out of scope, also when a failed ASSERT returns from the
        // test. The entity's type is therefore put back on every way out, before another test
        // meets the shared database.
        struct Volta {
            std::function<void()> f;
            ~Volta() { f(); }
        } volta{[&] {
            // Reached at the end of each round, while dm is still the data module of this case;
            // the next round's TearDown comes later.
            if (!c.depois.empty()) Executa(c.depois);
        }};
        std::string corpo = c.corpo;
        const std::string entidade = "<Entidade>" + c.codigo + "</Entidade>";
        // The cases are written for code 12 and moved to the case's own code. The position
        // advances past what was put in, because for code 12 the replacement equals the text
        // sought and the loop would otherwise find the same place for ever.
        for (std::size_t p = 0; (p = corpo.find("<Entidade>12</Entidade>", p)) != std::string::npos; p += entidade.size())
            corpo.replace(p, 23, entidade);
        // The document is always of the year before c.ano, as the previous-year mode demands. The
        // Descritor gets the same code as the records, since an isolated document with another
        // body's record is refused.
        ASSERT_EQ(Importa(Corrente("anterior.xml", c.ano - 1, 14, corpo, c.codigo), TTipoArquivo::ContasCorrentes, 14, c.entidade,
                          Anterior()),
                  TResultadoConfirmacao::Gravado)
            << Textos().back();
        EXPECT_EQ(Linhas(c.sql), c.esperado);
    }
}

TEST_P(PercursoImportacao, AValueTheTableCannotHoldRollsTheWholeImportBack) {
    CargaAnterior();
    const std::string antes = Retrato();
    // a nature longer than its column: the import ends with the column named, and nothing of the document stays
    std::string corpo = "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>1</ContaContabil></DisponibilidadeFinanceira>";
    // The first record is sound and the faulty one comes second, so at the failure there is
    // already something to undo. Both must be missing afterwards.
    corpo += "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>2</ContaContabil>"
             "<MovimentoContabil><NatInicial>DD</NatInicial></MovimentoContabil></DisponibilidadeFinanceira>";
    EXPECT_EQ(Importa(Corrente("recusada.xml", 2026, 3, corpo), TTipoArquivo::ContasCorrentes, 3), TResultadoConfirmacao::Falhou);
    // Only the column's name is sought here; the full wording of such a message has its own test.
    EXPECT_NE(Textos().back().find("NATINICIAL"), std::string::npos) << Textos().back();
    EXPECT_EQ(Retrato(), antes);
    // values that are no number end the import the same way
    corpo = "<CronogramaDesembolsoMensal><Entidade>12</Entidade><GrupoDespesa>X</GrupoDespesa></CronogramaDesembolsoMensal>";
    // The group is a number in the table and the document gives X. The failure comes while the
    // record is read or stored, after the document itself was accepted, and the earlier load must
    // still be there.
    EXPECT_EQ(Importa(Corrente("grupo.xml", 2026, 3, corpo), TTipoArquivo::ContasCorrentes, 3), TResultadoConfirmacao::Falhou);
    EXPECT_EQ(Retrato(), antes);
    // a code that is no number ends the import the same way
    corpo = "<DotacaoOrcamentaria><EntidadeOrcamentaria><gen:Orgao>12</gen:Orgao></EntidadeOrcamentaria><Programa>A1</Programa>"
            "</DotacaoOrcamentaria>";
    EXPECT_EQ(Importa(Corrente("programa.xml", 2026, 3, corpo), TTipoArquivo::ContasCorrentes, 3), TResultadoConfirmacao::Falhou);
    EXPECT_EQ(Retrato(), antes);
}

}  // namespace

namespace {

// Declares ISO-8859-1, so accented letters in the texts joined to it have to be written as single
// bytes, as in "mar\xE7o".
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
const std::string kDisponibilidade =
    "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>111110100</ContaContabil></DisponibilidadeFinanceira>";

// A current-account document of March from its pieces (the descriptor's elements given one by one).
std::string Documento(const std::string& descritor, const std::string& registros = kDisponibilidade, bool descritorNoFim = false) {
    const std::string d = descritor.empty() ? std::string() : "<Descritor>\n" + descritor + "\n</Descritor>\n";
    const std::string c = "<ContasCorrentes>\n" + registros + "\n</ContasCorrentes>\n";
    // With descritorNoFim the records come before the Descritor, so a reader that goes piece by
    // piece meets them before it knows whose they are.
    return kDecl + "<DetalheMovimentoMensal xmlns:gen=\"g\">\n" + (descritorNoFim ? c + d : d + c) + "</DetalheMovimentoMensal>\n";
}

std::string Descr(const std::string& ano = "2026", const std::string& mes = "3", const std::string& entidade = "12",
                  const std::string& tipo = "BALANCETE-ISOLADO-CONTA-CORRENTE") {
    std::string r;
    // An empty argument leaves the element out. Each element ends its own line, which the line
    // numbers in the expected messages count on.
    if (!ano.empty()) r += "<gen:AnoExercicio>" + ano + "</gen:AnoExercicio>\n";
    if (!tipo.empty()) r += "<gen:TipoDocumento>" + tipo + "</gen:TipoDocumento>\n";
    // The entity uses "-" for leaving out, so that a blank or empty value can still be written as
    // an element. The two cases are tested apart, although they end in the same message.
    if (entidade != "-") r += "<gen:Entidade>" + entidade + "</gen:Entidade>\n";
    if (!mes.empty()) r += "<gen:MesExercicio>" + mes + "</gen:MesExercicio>\n";
    return r;
}

}  // namespace

TEST_P(PercursoImportacao, ADocumentThatDoesNotShowWhoseMonthItIsIsRefusedBeforeAnythingIsRemoved) {
    CargaAnterior();
    const std::string antes = Retrato();
    std::string cadastros;
    {
        std::ifstream in(kFixtures / "CADASTROS_MARCO.XML", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        cadastros = s.str();
    }
    // Replaces the first occurrence only, and returns the text unchanged when there is none. The
    // text to replace has to match the fixture exactly, or a case would import the sound document
    // and fail on its result.
    auto troca = [](std::string t, const std::string& de, const std::string& para) {
        const auto p = t.find(de);
        if (p != std::string::npos) t.replace(p, de.size(), para);
        return t;
    };
    const std::string semDescritor = "Arquivo XML sem o Descritor (elemento Descritor): a entidade, o exercício e o mês do arquivo não "
                                     "podem ser conferidos!!!";
    struct Caso {
        const char* nome;
        TTipoArquivo tipo;
        std::string texto;
        std::string mensagem;
    };
    // A joint package passes two checks. Its descriptor must name a registered body: 99 is
    // refused, 10 is accepted. Then at least one record must belong to the chosen entity: with the
    // only record moved from 12 to 13 nothing remains for entity 5, and the earlier load is kept
    // instead of being replaced by nothing.
    const std::vector<Caso> casos = {
        {"sem descritor", TTipoArquivo::ContasCorrentes, Documento(""), semDescritor},
        {"sem entidade", TTipoArquivo::ContasCorrentes, Documento(Descr("2026", "3", "-")),
         "O Descritor do arquivo XML não informa a Entidade (gen:Entidade): nada foi importado!!!"},
        {"entidade em branco", TTipoArquivo::ContasCorrentes, Documento(Descr("2026", "3", " ")),
         "O Descritor do arquivo XML não informa a Entidade (gen:Entidade): nada foi importado!!!"},
        {"sem ano", TTipoArquivo::ContasCorrentes, Documento(Descr("")),
         "O Descritor do arquivo XML não informa o Exercício (gen:AnoExercicio): nada foi importado!!!"},
        {"sem mês", TTipoArquivo::ContasCorrentes, Documento(Descr("2026", "")),
         "O Descritor do arquivo XML não informa o Mês (gen:MesExercicio): nada foi importado!!!"},
        {"mês que não é número", TTipoArquivo::ContasCorrentes, Documento(Descr("2026", "mar\xE7o")),
         "O Mês do Descritor (gen:MesExercicio) não é um número: 'março'!!!"},
        {"entidade que não é número", TTipoArquivo::ContasCorrentes, Documento(Descr("2026", "3", "doze")),
         "A Entidade do Descritor (gen:Entidade) não é um número: 'doze'!!!"},
        {"sem registro", TTipoArquivo::ContasCorrentes, Documento(Descr(), ""),
         "O arquivo XML não contém nenhum registro de CONTAS CORRENTES: nada foi importado e a carga anterior do mês foi mantida!!!"},
        {"mês no fim, errado", TTipoArquivo::ContasCorrentes, Documento(Descr("2026", "4"), kDisponibilidade, true),
         "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {"conjunto de outro cliente", TTipoArquivo::ContasCorrentes, Documento(Descr("2026", "3", "99", "BALANCETE-CONJUNTO-CONTA-CORRENTE")),
         "Código da Entidade do Murave não Encontrada!!!"},
        {"conjunto sem registro da entidade", TTipoArquivo::ContasCorrentes,
         Documento(Descr("2026", "3", "10", "BALANCETE-CONJUNTO-CONTA-CORRENTE"), troca(kDisponibilidade, ">12<", ">13<")),
         "Nenhum registro do arquivo XML pertence à entidade 5: nada foi gravado e a carga anterior do mês foi mantida!!!"},
        {"balancete sem mês", TTipoArquivo::ContasContabeis,
         kDecl + "<BalanceteContabilGeral xmlns:gen=\"g\"><Descritor>" + Descr("2026", "") + "</Descritor><MovimentoMensal>"
                 "<CodigoContabil><ContaContabil>111110100</ContaContabil></CodigoContabil></MovimentoMensal></BalanceteContabilGeral>",
         "O Descritor do arquivo XML não informa o Mês (gen:MesExercicio): nada foi importado!!!"},
        // a registers document that says it is joint is still checked for its entity (13 is entity 6's)
        {"cadastros conjunto de outra entidade", TTipoArquivo::Cadastros,
         troca(troca(cadastros, "<gen:Entidade>12<", "<gen:Entidade>13<"), "CADASTROS-CONTABEIS", "CADASTROS-CONJUNTO"),
         "XML selecionado não pertence a Entidade selecionada!!!"},
        {"cadastros de outro mês", TTipoArquivo::Cadastros,
         troca(cadastros, "</gen:Entidade>", "</gen:Entidade><gen:MesExercicio>4</gen:MesExercicio>"),
         "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {"cadastros sem descritor", TTipoArquivo::Cadastros,
         cadastros.substr(0, cadastros.find("<Descritor>")) + cadastros.substr(cadastros.find("</Descritor>") + 12), semDescritor},
        // unmarked, the descriptor on the root's line: it is read, and it names another body
        {"descritor na linha da raiz", TTipoArquivo::ContasCorrentes,
         kDecl + "<DetalheMovimentoMensal xmlns:gen=\"g\"><Descritor>" + Descr("2026", "3", "13") + "</Descritor>\n<ContasCorrentes>\n" +
             kDisponibilidade + "\n</ContasCorrentes>\n</DetalheMovimentoMensal>\n",
         "XML selecionado não pertence a Entidade selecionada!!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // One file name serves the three kinds. MARCO satisfies the registers kind, which looks
        // for the month in the path, so the refusal comes from the content.
        const fs::path f = pasta / "MARCO_caso.xml";
        // The same file is written anew for each case; trunc removes the rest of a longer text
        // before it.
        std::ofstream(f, std::ios::binary | std::ios::trunc) << c.texto;
        EXPECT_EQ(Importa(f, c.tipo, 3), TResultadoConfirmacao::Falhou);
        const auto t = Textos();
        ASSERT_EQ(t.size(), 2u) << (t.empty() ? "" : t.back());  // the confirmation, then the one warning
        EXPECT_EQ(t[1], c.mensagem);
        // The state is not prepared again between cases, so this also guards the start of the next
        // one.
        EXPECT_EQ(Retrato(), antes);
    }
}

TEST_P(PercursoImportacao, DocumentsTheLineRewriteBrokeAreImportedForTheChosenEntityYearAndMonth) {
    const std::string corpo = "<ContasCorrentes>\n" + kDisponibilidade + "\n</ContasCorrentes>\n";
    // Writes UTF-16 with the low byte first: the mark FF FE, then each character followed by a
    // zero byte. That is right for ASCII only, so the text passed in must not hold accented
    // letters.
    auto utf16 = [](const std::string& ascii) {
        std::string r = "\xFF\xFE";
        for (char c : ascii) r += std::string{c, '\0'};
        return r;
    };
    // The declaration names UTF-16 to agree with the bytes that utf16 makes of it; the line breaks
    // are those of a usual document.
    const std::string utf = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<DetalheMovimentoMensal xmlns:gen=\"g\">\n<Descritor>" + Descr() +
                            "</Descritor>\n" + corpo + "</DetalheMovimentoMensal>\n";
    struct Caso {
        const char* nome;
        std::string bytes;
    };
    // The documents differ in form but carry the same data, so one expected row serves them all.
    // In the joint package the records of 13 and of no entity are simply left out, whereas an
    // isolated document is refused for either.
    const std::vector<Caso> casos = {
        {"descritor no fim", Documento(Descr(), kDisponibilidade, true)},
        {"uma linha", "<?xml version=\"1.0\"?><DetalheMovimentoMensal xmlns:gen=\"g\"><Descritor>" + Descr() + "</Descritor><ContasCorrentes>" +
                          kDisponibilidade + "</ContasCorrentes></DetalheMovimentoMensal>"},
        {"descritor na linha da raiz", kDecl + "<DetalheMovimentoMensal xmlns:gen=\"g\"><Descritor>" + Descr() + "</Descritor>\n" + corpo +
                                           "</DetalheMovimentoMensal>\n"},
        {"raiz num comentário", kDecl + "<!-- como <DetalheMovimentoMensal de antes -->\n<DetalheMovimentoMensal xmlns:gen=\"g\">\n<Descritor>" +
                                    Descr() + "</Descritor>\n" + corpo + "</DetalheMovimentoMensal>\n"},
        {"UTF-16", utf16(utf)},
        // a joint package keeps the chosen entity's records: one of another entity, or of none, is left out
        {"conjunto", Documento(Descr("2026", "3", "10", "BALANCETE-CONJUNTO-CONTA-CORRENTE"),
                               kDisponibilidade + "<DisponibilidadeFinanceira><Entidade>13</Entidade><ContaContabil>2</ContaContabil>"
                                                  "</DisponibilidadeFinanceira><DisponibilidadeFinanceira><ContaContabil>3"
                                                  "</ContaContabil></DisponibilidadeFinanceira>")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // The earlier load is there in every case, so the single row expected below also shows
        // that the row marked ANTES was removed by the accepted import.
        CargaAnterior();
        const fs::path f = pasta / "caso.xml";
        std::ofstream(f, std::ios::binary | std::ios::trunc) << c.bytes;
        ASSERT_EQ(Importa(f, TTipoArquivo::ContasCorrentes, 3), TResultadoConfirmacao::Gravado) << Textos().back();
        EXPECT_EQ(Linhas("SELECT DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CONTACONTABIL FROM ZMV_CCR_DISPONIBILIDADE"),
                  std::vector<std::string>{"0|5|12|03|2026|111110100"});
        // One row and not two: the descriptor numbered 902 of the earlier load gives way to the
        // new one.
        EXPECT_EQ(Linhas("SELECT DB, ENTIDADE_QVOR, MES, EXERC, BRESANTO FROM DESCRITOR WHERE TIPO = 'CORRENTE'"),
                  std::vector<std::string>{"0|5|03|2026|N"});
    }
    // an empty namespace declaration written in a text is kept in the stored value
    TearDown();
    SetUp();
    // The registers document has no gen:MesExercicio, so the month can only come from MARCO in the
    // file's name. The other two kinds are refused without that element.
    const fs::path f = pasta / "CADASTROS_MARCO.XML";
    std::ofstream(f, std::ios::binary) << kDecl << "<CadastrosContabeis xmlns:gen=\"g\"><Descritor>" << Descr("2026", "")
                                       << "</Descritor>\n<ListaCadastros><CodigoAplicacao><CodigoAplicacaoFixo>110</CodigoAplicacaoFixo>"
                                          "<NomeCodigoAplicacao>A xmlns=\"\" B</NomeCodigoAplicacao></CodigoAplicacao></ListaCadastros>\n"
                                          "</CadastrosContabeis>\n";
    ASSERT_EQ(Importa(f, TTipoArquivo::Cadastros, 3), TResultadoConfirmacao::Gravado) << Textos().back();
    // The text looks like an empty namespace declaration but is content, and must arrive with its
    // quotes intact.
    EXPECT_EQ(Linhas("SELECT ENTIDADE_QVOR, MES, EXERC, NOME FROM ZMV_CAD_APLICACAO"), std::vector<std::string>{"5|03|2026|A xmlns=\"\" B"});
}

TEST_P(PercursoImportacao, AValueThatCannotBeStoredIsNamedInPortuguese) {
    CargaAnterior();
    const std::string antes = Retrato();
    struct Caso {
        const char* elemento;
        std::string registros;
        std::string esperado;  // after "Elemento <elemento> (linha N)"
    };
    // The values fail in different ways: DDD is longer than its column of one character, 1e999 is
    // beyond the range of a double, and 3.0 is refused where an integer is wanted although its
    // value is whole. The line breaks inside two of the records put the faulty element on a later
    // line than the record's start.
    const std::vector<Caso> casos = {
        {"NatInicial",
         "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>1</ContaContabil>\n<MovimentoContabil>"
         "<NatInicial>DDD</NatInicial></MovimentoContabil></DisponibilidadeFinanceira>",
         ", campo NATINICIAL, valor 'DDD': o campo NATINICIAL aceita no máximo 1 caracteres e o valor tem 3"},
        {"SaldoInicial",
         "<DisponibilidadeFinanceira><Entidade>12</Entidade><ContaContabil>1</ContaContabil><MovimentoContabil>"
         "<SaldoInicial>1e999</SaldoInicial></MovimentoContabil></DisponibilidadeFinanceira>",
         ", campo SALDOINICIAL, valor '1e999': '1e999' não é um número válido"},
        {"GrupoDespesa", "<CronogramaDesembolsoMensal><Entidade>12</Entidade>\n\n<GrupoDespesa>3.0</GrupoDespesa></CronogramaDesembolsoMensal>",
         "'3.0' não é um número inteiro válido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elemento);
        const std::string texto = Documento(Descr(), c.registros);
        const auto antesDoElemento = texto.substr(0, texto.find(std::string("<") + c.elemento + ">"));
        const std::string linha = std::to_string(std::count(antesDoElemento.begin(), antesDoElemento.end(), '\n') + 1);
        const fs::path f = pasta / "valor.xml";
        std::ofstream(f, std::ios::binary | std::ios::trunc) << texto;
        EXPECT_EQ(Importa(f, TTipoArquivo::ContasCorrentes, 3), TResultadoConfirmacao::Falhou);
        const std::string t = Textos().back();
        // rfind at position 0 asks that the message begin with the element and its line.
        EXPECT_EQ(t.rfind(std::string("Elemento ") + c.elemento + " (linha " + linha + ")", 0), 0u) << t;
        EXPECT_NE(t.find(c.esperado), std::string::npos) << t;
        // An English message of the database or of a conversion would contain this phrase; the
        // user must get the Portuguese text alone.
        EXPECT_EQ(t.find(" is not "), std::string::npos) << t;
        EXPECT_EQ(Retrato(), antes);
    }
}

TEST_P(PercursoImportacao, AnIsolatedDocumentStoresNoOtherBodysRecordAndReadsEveryDescriptorElement) {
    CargaAnterior();
    const std::string antes = Retrato();
    auto registro = [](const char* entidade, const char* conta) {
        return std::string("<DisponibilidadeFinanceira><Entidade>") + entidade + "</Entidade><ContaContabil>" + conta +
               "</ContaContabil></DisponibilidadeFinanceira>\n";
    };
    std::string muitos;
    for (int i = 0; i < 3000; ++i) muitos += registro("12", "111110100");
    const std::string duplo = Descr();
    auto repete = [&](const std::string& elemento, const std::string& valor) {
        const std::string fim = "</" + elemento + ">\n";
        const auto p = duplo.find(fim) + fim.size();
        return duplo.substr(0, p) + "<" + elemento + ">" + valor + fim + duplo.substr(p);
    };
    const std::string mantida = ": nada foi importado e a carga anterior do mês foi mantida!!!";
    struct Caso {
        const char* nome;
        std::string texto;
        std::string mensagem;  // empty: stored
    };
    // Repeating an element is refused only when the values differ: " 12 " counts as 12 once the
    // blanks are dropped. The record without an organ is stored too, since the check for a missing
    // Entidade does not apply to budget records.
    std::vector<Caso> casos = {
        {"um registro de outra entidade", Documento(Descr(), registro("12", "1") + registro("13", "2")),
         "O registro DisponibilidadeFinanceira (linha 12) é da entidade 13 do Murave, mas o Descritor do arquivo é da entidade 12" +
             mantida},
        {"o último de muitos de outra entidade", Documento(Descr(), muitos + registro("13", "2")),
         "O registro DisponibilidadeFinanceira (linha 3011) é da entidade 13 do Murave, mas o Descritor do arquivo é da entidade 12" +
             mantida},
        {"entidade repetida com outro valor", Documento(repete("gen:Entidade", "13")),
         "O Descritor do arquivo XML repete o elemento gen:Entidade com outro valor ('12' e '13', linha 7)" + mantida},
        {"mês repetido com outro valor", Documento(repete("gen:MesExercicio", "7")),
         "O Descritor do arquivo XML repete o elemento gen:MesExercicio com outro valor ('3' e '7', linha 8)" + mantida},
        {"ano repetido com outro valor", Documento(repete("gen:AnoExercicio", "2019")),
         "O Descritor do arquivo XML repete o elemento gen:AnoExercicio com outro valor ('2026' e '2019', linha 5)" + mantida},
        {"entidade repetida com o mesmo valor", Documento(repete("gen:Entidade", " 12 ")), ""},
        // a budget record names its organ, not the entity: it has no Entidade to read
        {"registro orçamentário sem órgão",
         Documento(Descr(), registro("12", "1") + "<EmissaoEmpenho><NumeroEmpenho><gen:Numero>1</gen:Numero><gen:Ano>2026</gen:Ano>"
                                                 "</NumeroEmpenho><ContaContabil>622130100</ContaContabil></EmissaoEmpenho>"),
         ""},
    };
    // a record whose entity code cannot be read is no record of this body either
    auto semCodigo = [&](const std::string& entidade) {
        return registro("12", "1") + "<DisponibilidadeFinanceira>" + entidade + "<ContaContabil>3</ContaContabil></DisponibilidadeFinanceira>";
    };
    const std::string semEntidade = "O registro DisponibilidadeFinanceira (linha 12) está sem o código da entidade (Entidade)" + mantida;
    // The code has to be one plain piece of text. Joined around the instruction, 1 and 2 would
    // read as 12 and pass for the entity's own; the rule refuses to join them, or to look inside a
    // nested element.
    for (const auto& [nome, entidade] : std::vector<std::pair<const char*, std::string>>{
             {"registro sem entidade", ""},
             {"entidade vazia", "<Entidade></Entidade>"},
             {"entidade partida por um comentário", "<Entidade>1<!-- x -->3</Entidade>"},
             {"entidade partida por uma instrução", "<Entidade>1<?p x?>2</Entidade>"},
             {"entidade com um elemento", "<Entidade><a>12</a></Entidade>"},
         })
        casos.push_back({nome, Documento(Descr(), semCodigo(entidade)), semEntidade});
    casos.push_back({"o último de muitos sem entidade",
                     Documento(Descr(), muitos + "<DisponibilidadeFinanceira><ContaContabil>3</ContaContabil></DisponibilidadeFinanceira>"),
                     "O registro DisponibilidadeFinanceira (linha 3011) está sem o código da entidade (Entidade)" + mantida});
    // the refusals first, each from the same earlier load; then the documents that are stored
    for (const bool gravados : {false, true})
        for (const auto& c : casos) {
            // Takes the refusals in the first round and the stored documents in the second. In
            // mixed order a stored document would replace the earlier load, and the comparison
            // with antes would fail for every refusal after it.
            if (c.mensagem.empty() != gravados) continue;
            SCOPED_TRACE(c.nome);
            const fs::path f = pasta / "isolado.xml";
            std::ofstream(f, std::ios::binary | std::ios::trunc) << c.texto;
            const auto r = Importa(f, TTipoArquivo::ContasCorrentes, 3);
            const auto t = Textos();
            ASSERT_EQ(t.size(), 2u);  // the confirmation, then the one outcome
            if (gravados) {
                EXPECT_EQ(r, TResultadoConfirmacao::Gravado);
                EXPECT_EQ(t[1], "Registros do XML Gravados com Sucesso!!!");
                // Together the two counts say that only records of 12 are in the table and that
                // the earlier row is gone.
                EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE ENTIDADE_MURAVE <> 12"), "0");
                EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE CONTACONTABIL = 'ANTES'"), "0");
                continue;
            }
            EXPECT_EQ(r, TResultadoConfirmacao::Falhou);
            EXPECT_EQ(t[1], c.mensagem);
            EXPECT_EQ(Retrato(), antes);
        }
}

TEST_P(PercursoImportacao, PreviousYearAgreementMovementsTakeTheirSourceFromTheAgreement) {
    // the agreements of entity 5: a source group alone, the group 001, a group with no detail, and none for agreement 9
    for (const char* sql : {
             "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO) VALUES (9001, 0, '1', 5, '7', '2020', '5', NULL)",
             "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO) VALUES (9002, 0, '2', 5, '8', '2020', NULL, '001')",
             "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO) VALUES (9003, 0, '3', 5, '6', '2020', '2', '210')",
             "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO) VALUES (9004, 1, '4', 5, '9', '2020', '3', NULL)",
         })
        Executa(sql);
    // fonte is a piece of XML put between the agreement and the account, empty for a movement that
    // does not name its source.
    auto movimento = [](const char* tipo, const char* numero, const char* fonte) {
        return std::string("<") + tipo + "><Entidade>12</Entidade><NumeroConvenio><gen:Numero>" + numero +
               "</gen:Numero><gen:Ano>2020</gen:Ano></NumeroConvenio>" + fonte + "<ContaContabil>111110100</ContaContabil></" + tipo + ">";
    };
    // The five movements spread over three record types. The last one names its source and
    // application, so it must come through unchanged in every case.
    const std::string corpo = movimento("ConcessaoConvenios", "7", "") + movimento("RecebimentoConvenios", "8", "") +
                              movimento("QuitacaoConvenios", "6", "") + movimento("ConcessaoConvenios", "9", "") +
                              movimento("ConcessaoConvenios", "5", "<FonteRecursos>03</FonteRecursos><CodigoAplicacao>2200000</CodigoAplicacao>");
    // The three tables are read as one list, sorted by agreement number, so the order does not
    // depend on which table a movement went to.
    const char* sql =
        "SELECT NUMEROCONVENIO, FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_CONCESSAOCONVENIO UNION ALL "
        "SELECT NUMEROCONVENIO, FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_RECEBCONVENIO UNION ALL "
        "SELECT NUMEROCONVENIO, FONTERECURSOS, CODIGOAPLICACAO FROM ZMV_CCR_QUITACAOCONVENIO ORDER BY 1";
    struct Caso {
        int ano;
        bool anterior;
        std::vector<std::string> esperado;
    };
    // For 2021: agreement 7 has group 5 and no detail, giving 05 and 1100000; agreement 8 has no
    // group and detail 001, giving 01 and 1100000; agreement 6 has group 2 and detail 210, giving
    // 02 and 210. The other two cases show that neither the year 2022 nor a document of the
    // current year fills anything in.
    const std::vector<Caso> casos = {
        // found: its source group in two digits ("01" without one), "1100000" for no group or 001, else the group and its detail;
        // not found (agreement 9 is another partition's): "01" and "1100000"; a movement that names its source keeps it
        {2021, true, {"5|03|2200000", "6|02|210", "7|05|1100000", "8|01|1100000", "9|01|1100000"}},
        {2022, true, {"5|03|2200000", "6|-|-", "7|-|-", "8|-|-", "9|-|-"}},
        {2021, false, {"5|03|2200000", "6|-|-", "7|-|-", "8|-|-", "9|-|-"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + (c.anterior ? " anterior" : " atual"));
        TearDown();
        SetUp();
        Ano(c.ano);
        // A previous-year import needs a document of the year before, the other kind one of the
        // same year.
        const int anoDocumento = c.anterior ? c.ano - 1 : c.ano;
        std::string texto = corpo;
        // Moves the agreements' year to that of the document. The step of one is enough even when
        // the new year is 2020 again, because the search resumes after the start of the place just
        // treated. 9 is the length of the opening tag.
        for (std::size_t p = 0; (p = texto.find("<gen:Ano>2020<", p)) != std::string::npos; ++p)
            texto.replace(p + 9, 4, std::to_string(anoDocumento));
        const auto r = c.anterior ? Importa(Corrente("convenios.xml", anoDocumento, 14, texto), TTipoArquivo::ContasCorrentes, 14, "5", Anterior())
                                  : Importa(Corrente("convenios.xml", anoDocumento, 3, texto), TTipoArquivo::ContasCorrentes, 3);
        ASSERT_EQ(r, TResultadoConfirmacao::Gravado) << Textos().back();
        EXPECT_EQ(Linhas(sql), c.esperado);
    }
    // SetUp does not empty CADCONV, which is why the rows last through the loop and have to be
    // removed here: the test runs a second time in the other reading mode and inserts the same
    // keys.
    Executa("DELETE FROM CADCONV WHERE PK_CADCONV BETWEEN 9001 AND 9004");
}

TEST_P(PercursoImportacao, TheLedgerBalanceOf2012And2013KeepsEveryAccountOfTheEntity) {
    // the entity's synthetic account 111100000 (synthetic in the charts of 2012 and 2013), its analytic account, another entity's
    auto conta = [](const char* conta, const char* entidade) {
        return std::string("<MovimentoMensal><CodigoContabil><ContaContabil>") + conta + "</ContaContabil><EntidadeCtb>" + entidade +
               "</EntidadeCtb></CodigoContabil><MovimentoContabil><SaldoInicial>1</SaldoInicial><NatInicial>D</NatInicial>"
               "<MovimentoCredito>0</MovimentoCredito><MovimentoDebito>0</MovimentoDebito><SaldoFinal>1</SaldoFinal>"
               "<NatFinal>D</NatFinal></MovimentoContabil></MovimentoMensal>";
    };
    struct Caso {
        int ano;
        std::vector<std::string> esperado;
    };
    // The chart consulted is that of the year before. For 2014 it is the chart of 2013, where
    // 111100000 is marked S, so the account is left out. For 2013 the chart of 2012 marks it the
    // same way, and the account is stored nevertheless.
    const std::vector<Caso> casos = {
        {2012, {"111100000", "111110100"}},
        {2013, {"111100000", "111110100"}},
        {2014, {"111110100"}},  // from 2014 the previous year's chart leaves the synthetic account out
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        TearDown();
        SetUp();
        Ano(c.ano);
        const fs::path f = pasta / "balancete.xml";
        std::ofstream(f, std::ios::binary | std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<BalanceteContabilGeral xmlns:gen=\"g\">\n<Descritor>\n<gen:AnoExercicio>"
            << c.ano << "</gen:AnoExercicio>\n<gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CONTABIL</gen:TipoDocumento>\n"
            << "<gen:Entidade>12</gen:Entidade>\n<gen:MesExercicio>3</gen:MesExercicio>\n</Descritor>\n"
            << conta("111100000", "12") << "\n" << conta("111110100", "12") << "\n" << conta("111120100", "13")
            << "\n</BalanceteContabilGeral>\n";
        // 111120100 belongs to 13 and must be missing in all three years: keeping every account
        // means every account of the chosen entity.
        ASSERT_EQ(Importa(f, TTipoArquivo::ContasContabeis, 3), TResultadoConfirmacao::Gravado) << Textos().back();
        EXPECT_EQ(Linhas("SELECT BALCO FROM CONPLA_TCE_MES WHERE UG = 5 AND MES = 3 ORDER BY BALCO"), c.esperado);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES"), static_cast<int>(c.esperado.size()));
    }
}

// The register rules on what the March file does not show: a supplier's number under each of the four kinds
// of identification and under no other, a text kept exactly as written, a text-element rule meeting an empty
// element (its columns stay unset, the fixed "N" too), and a two-digit code read from a decimal text.
TEST_P(PercursoImportacao, RegisterRulesOnIdentificationKindsEmptyElementsAndTextsAsWritten) {
    // The name serves as the number too, so in the result A|A|- reads as number taken and E|-|- as
    // number left out.
    auto credor = [](const std::string& nome, const std::string& tipo) {
        return "<CredorFornecedorDevedor><Identificacao><" + tipo + "><gen:Numero>" + nome + "</gen:Numero></" + tipo +
               "></Identificacao><Nome>" + nome + "</Nome></CredorFornecedorDevedor>\n";
    };
    // The last record has 4.6 as agreement kind, which is rounded to 5 and stored as 05, and
    // contract kind 7, stored as 07. Its empty OrgaoConcedente must leave both the organ and the
    // document number null.
    const std::string registros =
        credor("A", "gen:CNPJ") + credor("B", "gen:CPF") + credor("C", "gen:IdentificacaoEspecial") + credor("D", "gen:InscricaoGenerica") +
        credor("E", "gen:Passaporte") + "<CredorFornecedorDevedor><Nome>  F  de Tal </Nome><Fornecimento/></CredorFornecedorDevedor>\n" +
        "<CodigoAplicacao><CodigoAplicacaoFixo/><NomeCodigoAplicacao>VAZIO</NomeCodigoAplicacao></CodigoAplicacao>\n"
        "<ConvenioInicial><Numero><gen:Numero>9</gen:Numero><gen:Ano>2026</gen:Ano></Numero><TipoConvenio>4.6</TipoConvenio>"
        "<CodigoTipoContratacao>7</CodigoTipoContratacao><OrgaoConcedente/></ConvenioInicial>\n";
    const fs::path f = pasta / "CADASTROS_MARCO.XML";
    std::ofstream(f, std::ios::binary) << kDecl << "<CadastrosContabeis xmlns:gen=\"g\"><Descritor>" << Descr("2026", "")
                                       << "</Descritor>\n<ListaCadastros>\n" << registros << "</ListaCadastros>\n</CadastrosContabeis>\n";
    ASSERT_EQ(Importa(f, TTipoArquivo::Cadastros, 3), TResultadoConfirmacao::Gravado) << Textos().back();
    auto fornecedores = Linhas("SELECT NOME, NUMERO, FORNECIMENTO FROM ZMV_CAD_FORNECEDOR");
    // The query has no ORDER BY, so the rows are sorted here by their bytes. The name with leading
    // blanks therefore comes first, which a database collation might decide otherwise.
    std::sort(fornecedores.begin(), fornecedores.end());
    EXPECT_EQ(fornecedores, (std::vector<std::string>{"  F  de Tal |-|-", "A|A|-", "B|B|-", "C|C|-", "D|D|-", "E|-|-"}));
    // The name is stored while the empty code leaves its own column null, and FUNDEB with it: N is
    // written only when the code element has a text.
    EXPECT_EQ(Um("SELECT FIXO, FUNDEB FROM ZMV_CAD_APLICACAO WHERE NOME = 'VAZIO'"), "-|-");
    EXPECT_EQ(Um("SELECT TIPOCONVENIO, TIPOCONTRATO, NUMERODOCUMENTO, ORGAOCONCEDENTE FROM ZMV_CAD_CONVENIOINICIAL"), "05|07|-|-");
}

// A ledger account is stored only when its account, both balances, both movements and both natures (not
// blank) were read: the record lacking any one of them is left out, the complete account before it stays.
TEST_P(PercursoImportacao, ALedgerAccountLackingAValueOrANatureIsNotStored) {
    // The seven elements a ledger record must have, with values that agree: 1.00 + 3.00 debit -
    // 2.00 credit = 2.00.
    const std::vector<std::pair<std::string, std::string>> valores = {
        {"ContaContabil", "111110100"}, {"SaldoInicial", "1.00"},    {"NatInicial", "D"}, {"MovimentoCredito", "2.00"},
        {"MovimentoDebito", "3.00"},    {"SaldoFinal", "2.00"},      {"NatFinal", "D"}};
    // the account's record with `falta` written as `em` ("-": left out)
    auto conta = [&](const std::string& falta, const std::string& em) {
        // Builds the record from valores, sending the account to its own group and the rest to the
        // movement. It replaces as well as removes: called with ContaContabil and 999990000 it
        // gives a complete record of another account, which is the one expected to stay.
        std::string codigo, movimento;
        for (const auto& [e, v] : valores) {
            const std::string valor = e == falta ? em : v;
            (e == "ContaContabil" ? codigo : movimento) += valor == "-" ? std::string() : "<" + e + ">" + valor + "</" + e + ">";
        }
        return "<MovimentoMensal><CodigoContabil>" + codigo + "<EntidadeCtb>12</EntidadeCtb></CodigoContabil><MovimentoContabil>" +
               movimento + "</MovimentoContabil></MovimentoMensal>\n";
    };
    std::vector<std::pair<std::string, std::string>> casos;
    // Seven cases leave out one element each, and the two after them give a nature that is there
    // but blank. Blank must count as missing.
    for (const auto& [e, v] : valores) casos.emplace_back(e, "-");
    casos.emplace_back("NatInicial", " ");
    casos.emplace_back("NatFinal", " ");
    for (const auto& [falta, em] : casos) {
        SCOPED_TRACE(falta + " '" + em + "'");
        // The cases run without a new SetUp, so the row of the one before is removed here, and the
        // list below shows this import's work alone.
        Executa("DELETE FROM CONPLA_TCE_MES");
        const fs::path f = pasta / "BALANCETE.XML";
        std::ofstream(f, std::ios::binary | std::ios::trunc)
            << kDecl << "<BalanceteContabilGeral xmlns:gen=\"g\">\n<Descritor>\n"
            << Descr("2026", "3", "12", "BALANCETE-ISOLADO-CONTA-CONTABIL") << "</Descritor>\n"
            << conta("ContaContabil", "999990000") << conta(falta, em) << "</BalanceteContabilGeral>\n";
        // An incomplete record does not make the import fail; it is passed over and the rest is
        // stored.
        ASSERT_EQ(Importa(f, TTipoArquivo::ContasContabeis, 3), TResultadoConfirmacao::Gravado) << Textos().back();
        // Only the complete record is left, with both balances positive because their nature is D.
        EXPECT_EQ(Linhas("SELECT BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL FROM CONPLA_TCE_MES"),
                  std::vector<std::string>{"999990000|1|2|3|2"});
    }
}
