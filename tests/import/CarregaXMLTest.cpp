// The entity import over a temporary installation with two partitions: the preparation of the chosen file
// on a copy (the file keeps its bytes), the parse check, the month markers, the category check, the
// removal of a loaded month, the confirm's refusals and its one transaction with a scripted walk, and the
// screen offscreen in its three modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "DataModules/tdm/BaseDados.h"
#include "import/PreparaArquivo.h"
#include "import/UCarregaXMLEntidade.h"
#include "import/UCarregaXMLEntidadeDados.h"
#include "platform/db/Query.h"
#include "platform/os/ErroConversao.h"
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/forms/UAguardeVista.h"
#include "support/CaminhosTeste.h"
#include "support/RastroInstrucoes.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::importacao;
namespace fs = std::filesystem;

namespace {

// the Qt application of this executable is registered once, by the viewer's tests

const std::string kBase = "https://tribunal.example";
// The import's messages break their lines with a lone carriage return, so the expected texts below
// are joined with this and not with a newline.
const std::string CR = "\r";

// Reads in binary, so line ends and bytes that are not valid UTF-8 come back as they are on disk.
// That is what lets a test compare a file byte for byte before and after an import. A file that
// cannot be opened gives an empty text.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the missing folders and replaces the file's content, in binary so that the line ends
// stay as the test wrote them. The stream is a temporary, closed at the end of the statement, so
// the whole text is on disk when the function returns.
void Escreve(const fs::path& p, const std::string& texto) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << texto;
}

// The first three characters are the group and the rest is a number, padded with zeros to the
// width of the year. In 2026 "1101" is 110 and 1, giving 110 + 0001 = "1100001"; in 2020 "1105"
// gives 110 + 005 = "110005". The number 1000 does not fit three digits, so "1101000" keeps its
// seven characters in 2020. A blank code gives an empty text, as do eight characters from 2021 on.
TEST(PreparaArquivo, ApplicationCodesByFiscalYear) {
    struct Caso {
        const char* codigo;
        int ano;
        const char* esperado;
    } casos[] = {
        {"1100000", 2026, "1100000"}, {"110", 2026, "1100000"}, {"1101", 2026, "1100001"}, {"11000000", 2026, ""},
        {"  ", 2026, ""},             {"110001", 2020, "110001"}, {"1100999", 2020, "110999"}, {"1101000", 2020, "1101000"},
        {"1105", 2020, "110005"},     {"11000000", 2020, "11000000"},
        // 2021 is the first year of seven-character codes; 2020 the last of six
        {"1100000", 2021, "1100000"}, {"110", 2021, "1100000"}, {"11000000", 2021, ""}, {"110", 2020, "110000"},
        {"1100000", 2020, "110000"},
    };
    for (const auto& c : casos) EXPECT_EQ(RETORNA_APLICACAO(c.codigo, c.ano), c.esperado) << c.codigo << " " << c.ano;
    // the digits after the group are read as a whole number: a code that holds something else is refused with
    // the conversion error, never stored as another code (a letter read as 0, "1X" read as 1)
    const std::pair<const char*, int> recusados[] = {{"110A", 2026}, {"1101X", 2026}, {"110-X", 2026},
                                                     {"110X", 2020}, {"11012X3", 2020}};
    for (const auto& [codigo, ano] : recusados)
        EXPECT_THROW(RETORNA_APLICACAO(codigo, ano), qvor::os::ErroConversao) << codigo << " " << ano;
    EXPECT_EQ(RETORNA_APLICACAO("110 1", 2026), "1100001");  // the characters read are trimmed first
    // The flag decides alone: true turns the decimal point into a comma, false returns the text as
    // it came.
    EXPECT_EQ(AjustaSeparadorDecimal("1234.56", true), "1234,56");
    EXPECT_EQ(AjustaSeparadorDecimal("1234.56", false), "1234.56");
}

// An ampersand that does not begin a complete reference becomes the letter E, so "&;" turns into
// "E;" and "&#;" into "E#;", while named, decimal and hexadecimal references stay. The empty
// default namespace goes together with the space before it; one with a value, such as xmlns="x",
// is kept.
TEST(PreparaArquivo, CleaningKeepsReferencesAndDropsEmptyDefaultNamespaces) {
    struct Caso {
        const char* linha;
        const char* esperado;
    } casos[] = {
        {"<gen:Nome>M&M</gen:Nome>", "<gen:Nome>MEM</gen:Nome>"},
        {"<a>&amp; &lt; &#38; &#x26;</a>", "<a>&amp; &lt; &#38; &#x26;</a>"},
        {"<a>A & B &;x &#;</a>", "<a>A E B E;x E#;</a>"},
        {"<Conta xmlns=\"\"><b xmlns=\"\"/></Conta>", "<Conta><b/></Conta>"},
        {"<a xmlns=\"x\">", "<a xmlns=\"x\">"},
    };
    for (const auto& c : casos) EXPECT_EQ(LimpaLinha(c.linha), c.esperado) << c.linha;
}

// The name matches without regard to case and with or without the cedilla. The folder counts too:
// "/x/encerramento/cad.xml" is accepted for month 13 although the file name says nothing. A number
// does not name the month ("cad_13.xml" is refused), and "encerramento" alone is not enough for
// month 14, which its full name satisfies.
TEST(PreparaArquivo, RegistersFileNameNamesTheMonth) {
    struct Caso {
        const char* caminho;
        int mes;
        bool aceito;
    } casos[] = {
        {"/x/Cadastros_Marco.xml", 3, true},      {"/x/cadastros_março.xml", 3, true},
        {"/x/CADASTROS_MARÇO.XML", 3, true},      {"/x/cadastros_abril.xml", 3, false},
        {"/x/encerramento/cad.xml", 13, true},    {"/x/cad_13.xml", 13, false},
        {"/x/14º ENCERRAMENTO FINAL.xml", 14, true}, {"/x/encerramento.xml", 14, false},
    };
    for (const auto& c : casos) EXPECT_EQ(ArquivoDoMes(c.caminho, c.mes), c.aceito) << c.caminho;
}

// The root tag here spans three lines and carries old namespaces, all of which must give way to
// the canonical set. The later tag with the attribute fica="1" begins with the same word, so it
// shows that the replacement happens once and leaves the rest of the document alone.
TEST(PreparaArquivo, RootTagIsReplacedWholeOnceAndTagsSplit) {
    const std::string arquivo =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal_14 xmlns=\"velho\"\n  xmlns:gen=\"velho\"\n"
        "  xsi:schemaLocation=\"velho x.xsd\"><gen:Mes>14</gen:Mes>\n<DetalheMovimentoMensal fica=\"1\">\n</DetalheMovimentoMensal_14>\n";
    const std::string copia = NormalizaCopia(arquivo, 2026, kBase);
    const std::string ns = kBase + "/murave/xml/";
    // The result ends its lines with carriage return and newline although the input has plain
    // newlines. The year passed is 2026, yet the schema named for the _14 root is that of 2025:
    // the closing file belongs to the year before.
    const std::string esperado = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                 "<DetalheMovimentoMensal_14 xmlns=\"" + ns + "dadoscontabeis\"\r\n"
                                 "xmlns:aux=\"" + ns + "auxiliar\"\r\n"
                                 "xmlns:cadc=\"" + ns + "cadastroscontabeis\"\r\n"
                                 "xmlns:gen=\"" + ns + "generico\"\r\n"
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
                                 "xsi:schemaLocation=\"" + ns + "dadoscontabeis ../dadoscontabeis/MURAVE_CONTASCORRENTES_14_2025_A.XSD\">\r\n"
                                 "<DetalheMovimentoMensal fica=\"1\">\r\n</DetalheMovimentoMensal_14>\r\n";
    EXPECT_EQ(copia, esperado);
    // the ledger family binds cadc to its own word; the plain files name the schema of the year
    auto linhas = LinhasDoTexto("<BalanceteContabilGeral>\n</BalanceteContabilGeral>\n");
    // The new tag takes one line for each namespace, which is what the indexes below rely on: 0
    // the tag with its default namespace, 1 aux, 2 cadc, 3 gen, 4 xsi and 5 the schema location.
    // The registers root has no cadc line, so its schema location moves up to index 4.
    ASSERT_TRUE(AlteraTopoXml(linhas, 2026, kBase));
    EXPECT_EQ(linhas[3], "xmlns:gen=\"" + ns + "generico\"");
    EXPECT_EQ(linhas[2], "xmlns:cadc=\"" + ns + "cadcontabeis\"");
    EXPECT_NE(linhas[5].find("MURAVE_CONTASCONTABEIS_2026_A.XSD"), std::string::npos);
    auto cad = LinhasDoTexto("<CadastrosContabeis a=\"1\">\n</CadastrosContabeis>");
    ASSERT_TRUE(AlteraTopoXml(cad, 2026, kBase));
    EXPECT_EQ(cad.size(), 6u);  // five lines of the tag (no cadc namespace) and the end tag
    EXPECT_NE(cad[4].find("../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD"), std::string::npos);
    // A root outside the known families is answered with false, so the caller can tell that no tag
    // was replaced.
    auto nada = LinhasDoTexto("<Outro>\n</Outro>");
    EXPECT_FALSE(AlteraTopoXml(nada, 2026, kBase));
}

// The installation: two clients (partitions 0 and 1), entities 5 (court code 50) and 7 (none), an earlier
// load of March for entity 5 in every kind, rows that must survive a removal.
class CarregaXML : public ::testing::Test {
protected:
    // The installation is built once and shared by the whole suite. SetUp renews only the staging
    // tables, DESCRITOR and CONPLA_TCE_MES, so a test that changes CADCLI, TABEMPRESA, CADCONV or
    // the table metadata has to put them back itself. The connections are closed at the end so
    // that the data module of each test opens its own.
    static void SetUpTestSuite() {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // The rows are chosen to tell rules apart: entity 1 has TIPO 1, entity 7 has the court
        // code 0, which counts as none, and entity number 5 exists in both partitions, so a
        // statement without the partition filter would touch the wrong one. The two accounts
        // differ in their surplus identifier, F and P, for the ledger test.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, 'N', '10')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (5, 0, 5, 'CAMARA', 2, 'S', '50')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (7, 0, 7, 'AUTARQUIA', 2, 'S', '0')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (15, 1, 5, 'CAMARA 2', 2, 'S', '51')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, DB, IDENTIFICADOR_SUP_FINAN) VALUES ('111110100', 'CAIXA', 0, 'F')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, DB, IDENTIFICADOR_SUP_FINAN) VALUES ('311110100', 'VPD', 0, 'P')",
        };
        // One row for each combination the category check has to tell apart: TIPO S or A,
        // excluded, not excluded or NULL, and remainders allowed or not. The last row belongs to
        // 2025 alone, so finding it would mean that the year was ignored.
        o.chartSql = {
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903000', 'SP', '2026', 'S', 'N', 'N')",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903001', 'SP', '2026', 'S', 'N', 'S')",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903900', 'SP', '2026', 'A', 'N', 'N')",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903901', 'SP', '2026', 'A', 'S', 'S')",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903902', 'SP', '2026', 'A', 'S', 'N')",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903903', 'SP', '2026', 'A', NULL, 'N')",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('44905200', 'SP', '2025', 'A', 'N', 'N')",
        };
        inst_ = new test::TestInstallation(o);
        inst_->CloseAll();
    }
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    // Runs before each test, and again by hand where a test needs the starting rows back. The
    // paths and the presenter are set before the data module is built. The folder carries the
    // test's name and is emptied first, so files of an earlier run or of another test are not
    // seen.
    void SetUp() override {
        test::DefineCaminhosTeste(*inst_);
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        // A box for which no answer was scripted gets OK, so plain messages need no preparation. A
        // question that must be answered with Sim or Não needs its own Responde call.
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        pasta = inst_->Root() / "import" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        ini = pasta / "MURAVE.INI";
        Escreve(ini, "[PATH]\r\nXSDOFICIAL=" + pasta.string() + "\r\n");
        dm = std::make_unique<datamodules::TDM>();
        ASSERT_FALSE(dm->FiltraDB().empty());
        // The database outlives the test, so rows that an earlier test left or imported are
        // removed before the known ones go in.
        Executa("DELETE FROM DESCRITOR");
        Executa("DELETE FROM ZMV_CAD_APLICACAO");
        Executa("DELETE FROM ZMV_CAD_GENERICA");
        Executa("DELETE FROM ZMV_CCR_DISPONIBILIDADE");
        Executa("DELETE FROM ZMV_CCR_CONTRAPARTIDA");
        Executa("DELETE FROM CONPLA_TCE_MES");
        // the earlier load: entity 5, March, every kind; and what no removal of it may touch
        long pk = 1000;
        // Five rows for each of three kinds make 15. The first of each five is the load a removal
        // should find; the other four differ from it in one column each: partition, month, year,
        // entity. The keys start at 1000, which leaves the small ones free for rows that a test
        // adds itself.
        for (const char* tipo : {"CADASTRO", "CONTABIL", "CORRENTE"}) {
            Descritor(pk++, 0, 5, "03", "2026", tipo);
            Descritor(pk++, 1, 5, "03", "2026", tipo);   // the other partition
            Descritor(pk++, 0, 5, "04", "2026", tipo);   // another month
            Descritor(pk++, 0, 5, "03", "2025", tipo);   // another year
            Descritor(pk++, 0, 6, "03", "2026", tipo);   // another entity
        }
        for (const char* t : {"ZMV_CAD_APLICACAO", "ZMV_CCR_DISPONIBILIDADE", "ZMV_CCR_CONTRAPARTIDA"}) {
            const std::string tab = t;
            // The year comes as finished SQL text, quotes included, so that NULL can be stored as
            // well. Three of the six rows belong to entity 5, March, partition 0, with the years
            // 2026, NULL and 2025; the counts expected by the removal tests start from these
            // three.
            auto linha = [&](int db, int ent, const char* mes, const char* exerc) {
                Executa("INSERT INTO " + tab + " (PK_" + tab + ", DB, ENTIDADE_QVOR, MES, EXERC) VALUES (" + std::to_string(pk++) +
                        ", " + std::to_string(db) + ", " + std::to_string(ent) + ", '" + mes + "', " + exerc + ")");
            };
            linha(0, 5, "03", "'2026'");
            linha(0, 5, "03", "NULL");
            linha(0, 5, "03", "'2025'");
            linha(0, 5, "04", "'2026'");
            linha(0, 6, "03", "'2026'");
            linha(1, 5, "03", "'2026'");
        }
        // This table names the entity UG, keeps the month as a number and gets no year. The first
        // two entries are equal on purpose: a removal of March for entity 5 takes both and leaves
        // three of the five.
        for (auto [db, ug, mes] : {std::tuple{0, 5, 3}, {0, 5, 3}, {0, 5, 4}, {0, 6, 3}, {1, 5, 3}})
            Executa("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, UG, MES, BALCO) VALUES (" + std::to_string(pk++) + ", " +
                    std::to_string(db) + ", " + std::to_string(ug) + ", " + std::to_string(mes) + ", '111110100')");
        // Forgets the boxes asked for during the preparation, so the first text a test reads
        // belongs to its own action.
        dialogos.Limpa();
    }
    // The form and the import module were built on the data module, so they go before it; the
    // presenter goes after them, while the scripted dialogs still exist. Resetting an empty
    // pointer does nothing, so tests may call this themselves before a new SetUp.
    void TearDown() override {
        form.reset();
        dados.reset();
        dm.reset();
        apresentador_.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Executa(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    void Descritor(long pk, int db, int ent, const char* mes, const char* exerc, const char* tipo) {
        Executa("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO) VALUES (" + std::to_string(pk) +
                ", " + std::to_string(db) + ", " + std::to_string(ent) + ", '" + mes + "', '" + exerc + "', '" + tipo + "', 'N')");
    }
    // Reads the first column of the first row without testing for an empty result. It is meant for
    // COUNT and MIN, which return one row even when no row matches.
    int Conta(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsInteger();
    }
    // Every row of the staging tables and DESCRITOR, as one text (to show that nothing changed).
    std::string Retrato() {
        // Joins the keys of each table in ascending order, a comma after each key and a bar after
        // each table: keys 3 and 4 in the first table and none in the second begin "3,4,||". The
        // fixed order makes two texts comparable, so a row added, removed or replaced under a new
        // key shows as a difference.
        std::string r;
        for (const char* sql : {"SELECT PK_DESCRITOR FROM DESCRITOR ORDER BY 1", "SELECT PK_ZMV_CAD_APLICACAO FROM ZMV_CAD_APLICACAO ORDER BY 1",
                                "SELECT PK_ZMV_CCR_DISPONIBILIDADE FROM ZMV_CCR_DISPONIBILIDADE ORDER BY 1",
                                "SELECT PK_ZMV_CCR_CONTRAPARTIDA FROM ZMV_CCR_CONTRAPARTIDA ORDER BY 1",
                                "SELECT PK_CONPLA_TCE_MES FROM CONPLA_TCE_MES ORDER BY 1", "SELECT PK_ZMV_CAD_GENERICA FROM ZMV_CAD_GENERICA ORDER BY 1"}) {
            db::Query q(dm->Conexao);
            q.SetSQL(sql);
            q.Open();
            for (; !q.Eof(); q.Next()) r += q.FieldAt(0).AsString() + ",";
            r += "|";
        }
        return r;
    }
    // The texts keep the order in which the boxes were asked for: front() is the first question,
    // and the entry before the last one is the message that came ahead of the closing one.
    std::vector<std::string> Textos() const {
        std::vector<std::string> v;
        for (const auto& p : dialogos.Pedidos()) v.push_back(p.texto);
        return v;
    }
    // Builds the import module in the given mode with a walk that runs the test's function instead
    // of reading the document; without a function the walk does nothing. The fixture owns the
    // module, so the reference lasts until the next call of Dados or TearDown. The function runs
    // later, inside BtnOkClick, so whatever it captures by reference must live until then.
    TdmCarregaXML& Dados(TModoCarregaXML modo = {}, std::function<void(TdmCarregaXML&)> percurso = {}) {
        struct Percurso final : IPercursoImportacao {
            std::function<void(TdmCarregaXML&)> f;
            void PERCORRE_XML(TdmCarregaXML& d, const xml::TXMLDocument&) override {
                if (f) f(d);
            }
        };
        auto p = std::make_unique<Percurso>();
        p->f = std::move(percurso);
        dados = std::make_unique<TdmCarregaXML>(*dm, modo, std::move(p), nullptr, ini.string(), kBase);
        dados->FormShow();
        return *dados;
    }
    // A well-formed registers file of March.
    fs::path ArquivoMarco(const std::string& corpo = "<gen:Nome>M&amp;M</gen:Nome>") {
        // The name holds the month without its cedilla, which the month check accepts for March.
        // The root has a short namespace of its own, so the file also passes through the
        // replacement of the root tag.
        const fs::path f = pasta / "CADASTROS_MARCO.XML";
        Escreve(f, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<CadastrosContabeis xmlns:gen=\"g\">\n" + corpo +
                       "\n</CadastrosContabeis>\n");
        return f;
    }
    // The choices as the screen would hand them over: operation "I" imports and "E" removes, tipo
    // is the row of the kind starting at 0, and mes is the month itself, 3 for March. The refusal
    // test uses -1 and 0 for nothing chosen. A removal needs no file, so the path may stay empty.
    static TEscolhasCarregaXML Escolhas(const char* op, int tipo, int mes, const std::string& caminho = {}) {
        TEscolhasCarregaXML e;
        e.OPERACAO = op;
        e.tipo = tipo;
        e.mes = mes;
        e.entidade = "5";
        e.nomeEntidade = "CAMARA";
        e.caminho = caminho;
        return e;
    }

    // A new import on the shown screen: the file kind (by its row), March, entity 5.
    void NovaImportacao(int tipo) {
        // The include button comes first because it is what enables the boxes. Row 2 of the month
        // box is March, the rows counting from 0. Setting the text by code does not leave the box,
        // so the exit handler, which looks up the name and the months loaded, is called by hand.
        form->btnincluirClick();
        form->ArqRef->setCurrentIndex(tipo);
        form->MesRef->setCurrentIndex(2);
        form->EdtEntidade->setText(QStringLiteral("5"));
        form->EdtEntidadeExit();
    }

    static test::TestInstallation* inst_;
    // Members are destroyed in reverse order, so the dialogs outlive the presenter that refers to
    // them and the data module outlives the import module and the form built on it, even when a
    // test ends early.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TdmCarregaXML> dados;
    std::unique_ptr<TFrmCarregaXML> form;
    fs::path pasta, ini;
};

test::TestInstallation* CarregaXML::inst_ = nullptr;

// Two files go through the same calls. The first has no mark, so BRESANTO is "N" and its root and
// text are normalised; the second carries the mark in a comment, so BRESANTO is "S" and its root
// gets no namespaces.
TEST_F(CarregaXML, TheChosenFileIsOnlyReadAndItsCopyNormalised) {
    const fs::path f = pasta / "DetalheMovimentoMensal_14.xml";
    // The byte E3 is "ã" in ISO-8859-1 and is not valid UTF-8 in this place, so the test fails if
    // the declared encoding is ignored. The text also holds a bare ampersand beside a proper
    // reference.
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal_14 xmlns=\"x\">\n"
                              "<gen:Nome>Jo\xE3o M&M &amp; C</gen:Nome></DetalheMovimentoMensal_14>\n";
    Escreve(f, bytes);
    auto& d = Dados();
    const auto memo = d.CarregaArquivo(f.string());
    ASSERT_TRUE(memo);
    EXPECT_EQ(d.BRESANTO, "N");
    // the prepared document: the root renamed with the canonical namespaces, the rest as the file has it (UTF-8)
    EXPECT_EQ(memo->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DetalheMovimentoMensal_14 xmlns=\"" + kBase +
                              "/murave/xml/dadoscontabeis\" xmlns:aux=",
                          0),
              0u)
        << *memo;
    EXPECT_NE(memo->find("../dadoscontabeis/MURAVE_CONTASCORRENTES_14_2025_A.XSD\">\n  <gen:Nome>"), std::string::npos) << *memo;
    EXPECT_NE(memo->find("João"), std::string::npos);  // read in its declared encoding
    EXPECT_EQ(d.Copia(), *memo);
    EXPECT_TRUE(d.Valida_xml(f.string())) << (dialogos.Quantidade() ? dialogos.Ultimo().texto : "");
    // The bare ampersand of "M&M" has become E, while the reference after it is kept and not
    // escaped a second time.
    EXPECT_NE(d.Copia().find("MEM &amp; C"), std::string::npos);
    EXPECT_EQ(Le(f), bytes);  // the file on disk is untouched

    // a marked file stays as it is
    const fs::path m = pasta / "marcado.xml";
    const std::string marcado = "<?xml version=\"1.0\"?>\n<!--\n  gerado\n  BRESANTO\n-->\n<CadastrosContabeis><a/></CadastrosContabeis>\n";
    Escreve(m, marcado);
    ASSERT_TRUE(d.CarregaArquivo(m.string()));
    EXPECT_EQ(d.BRESANTO, "S");
    // The elements are indented anew, so the text is not the file's byte for byte, but the comment
    // and the root stay. Had the root been replaced, the search for xmlns below would find
    // something.
    EXPECT_NE(d.Copia().find("BRESANTO\n-->\n<CadastrosContabeis>\n  <a/>\n</CadastrosContabeis>"), std::string::npos) << d.Copia();
    EXPECT_EQ(d.Copia().find("xmlns"), std::string::npos);
}

TEST_F(CarregaXML, TheParseCheckNamesTheFaultAndAMissingFileIsNamedByTheConfirm) {
    auto& d = Dados();
    // a missing file: the parse check tells it and lets the confirm's own test name the path; nothing is stored
    const std::string ausente = (pasta / "nao_existe.xml").string();
    EXPECT_TRUE(d.Valida_xml(ausente));
    EXPECT_EQ(Textos(), std::vector<std::string>{"Arquivo Xml não Encontrado!"});
    dialogos.Limpa();
    {
        const std::string antes = Retrato();
        EXPECT_EQ(d.BtnOkClick(Escolhas("I", 0, 3, ausente)), TResultadoConfirmacao::Recusado);
        // Two boxes in this order: the parse check's general one, which lets the confirm go on,
        // and then the confirm's own, which names the path and stops.
        EXPECT_EQ(Textos(), (std::vector<std::string>{"Arquivo Xml não Encontrado!", "Arquivo não encontrado " + ausente + "!"}));
        EXPECT_EQ(Retrato(), antes);
    }
    dialogos.Limpa();
    // a device, a FIFO or a folder is there: said to be no file to import, not said missing
    const fs::path fila = pasta / "fila.xml", dispositivo = pasta / "nulo.xml", subpasta = pasta / "pasta.xml";
    // Opening a FIFO for reading waits until something writes to it. Nothing does here, so the
    // test would hang if the file were opened before its type is looked at.
    ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dispositivo);
    fs::create_directories(subpasta);
    for (const fs::path& p : {fila, dispositivo, subpasta}) {
        SCOPED_TRACE(p.string());
        EXPECT_FALSE(d.Valida_xml(p.string()));
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto.rfind("O arquivo " + p.string() + " não é um arquivo comum", 0), 0u) << dialogos.Ultimo().texto;
        dialogos.Limpa();
    }
    const fs::path f = pasta / "ruim.xml";
    Escreve(f, "<?xml version=\"1.0\"?>\n<!--\n\nBRESANTO\n-->\n<CadastrosContabeis>\n<a></b>\n</CadastrosContabeis>\n");
    ASSERT_TRUE(d.CarregaArquivo(f.string()));
    EXPECT_FALSE(d.Valida_xml(f.string()));
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    const std::string t = dialogos.Ultimo().texto;
    EXPECT_EQ(t.rfind("Arquivo inválido! " + CR + "LINHA:7" + CR + "CARACTER NA POSIÇÃO:", 0), 0u) << t;
    EXPECT_NE(t.find(CR + "CAUSA DO ERRO:"), std::string::npos) << t;
    EXPECT_NE(t.find("<a></b>"), std::string::npos) << t;
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    // the confirm stops there, changing nothing
    const std::string antes = Retrato();
    dialogos.Limpa();
    // One answer for the parse error and one for the message that the operation was cancelled,
    // which must be the last box.
    dialogos.Responde(ui::ResultadoModal::OK).Responde(ui::ResultadoModal::OK);
    EXPECT_EQ(d.BtnOkClick(Escolhas("I", 0, 3, f.string())), TResultadoConfirmacao::Recusado);
    EXPECT_EQ(dialogos.Ultimo().texto, "Operação Cancelada!!!" + CR + "Arquivo com Erros, verifique!!!");
    EXPECT_EQ(Retrato(), antes);
}

// Runs the confirm through its refusals, in the order in which it tests the choices. After each
// one the tables must hold the same keys as before, and at the end the walk must never have been
// called.
TEST_F(CarregaXML, RefusalsLeaveEveryTableAsItWas) {
    const std::string arquivo = ArquivoMarco().string();
    const fs::path abril = pasta / "CADASTROS_ABRIL.XML";
    Escreve(abril, Le(arquivo));
    struct Caso {
        // The choices, the answers scripted for the boxes and the text of the last message. An
        // empty text stands for a question answered with Não: no message follows, and the last box
        // is then the question itself.
        TEscolhasCarregaXML e;
        std::vector<ui::ResultadoModal> respostas;
        std::string mensagem;
    };
    // Takes the choices by value and changes one field, so each case differs from a valid import
    // in a single point.
    auto com = [](TEscolhasCarregaXML e, auto f) {
        f(e);
        return e;
    };
    // The order matters, since the list of focused boxes at the end follows it. The file of April
    // needs a Sim first, so the month in the file name is tested after the question and not before
    // it.
    const std::vector<Caso> casos = {
        {Escolhas("I", -1, 3, arquivo), {}, "Informe o Tipo de Arquivo!!!"},
        {Escolhas("I", 0, 0, arquivo), {}, "Informe o Mês de Referência!!!"},
        {com(Escolhas("I", 0, 3, arquivo), [](auto& e) { e.entidade = "  "; }), {}, "Informe a Entidade do QVOR!!!"},
        {com(Escolhas("I", 0, 3, arquivo), [](auto& e) { e.entidade = "7"; }), {}, "Informe o Código do Murave para a Entidade 7 !!!"},
        {com(Escolhas("I", 0, 3, arquivo), [](auto& e) { e.entidade = "99"; }), {}, "Informe o Código do Murave para a Entidade 99 !!!"},
        // a court code that is no whole number is no code: never read as its leading digits
        {com(Escolhas("I", 0, 3, arquivo), [](auto& e) { e.entidade = "8"; }), {}, "Informe o Código do Murave para a Entidade 8 !!!"},
        {Escolhas("I", 2, 3, ""), {}, "Informe o Arquivo XML de CONTAS CORRENTES!!!"},
        {Escolhas("I", 0, 3, abril.string()), {ui::ResultadoModal::Sim}, "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {Escolhas("I", 0, 3, arquivo), {ui::ResultadoModal::Nao}, ""},
        {Escolhas("E", 0, 3), {ui::ResultadoModal::Nao}, ""},
    };
    Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES "
            "(8, 0, 8, 'CONSORCIO', 2, 'S', '8A')");
    // Deletes the extra entity when the test ends, also when a fatal assertion returns early.
    // TABEMPRESA belongs to the installation shared by the suite and SetUp does not renew it.
    struct Remove {
        std::function<void()> f;
        ~Remove() { f(); }
    } remove{[this] { Executa("DELETE FROM TABEMPRESA WHERE PK_TABEMPRESA = 8"); }};
    int chamadas = 0;
    auto& d = Dados({}, [&](TdmCarregaXML&) { ++chamadas; });
    std::vector<std::string> focos;
    d.foco = [&](const std::string& c) { focos.push_back(c); };
    const std::string antes = Retrato();
    for (const auto& c : casos) {
        dialogos.Limpa();
        for (auto r : c.respostas) dialogos.Responde(r);
        EXPECT_EQ(d.BtnOkClick(c.e), TResultadoConfirmacao::Recusado) << c.mensagem;
        if (!c.mensagem.empty()) {
            ASSERT_GE(dialogos.Quantidade(), 1u);
            EXPECT_EQ(dialogos.Ultimo().texto, c.mensagem);
            EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
        } else {
            EXPECT_EQ(dialogos.Ultimo().padrao, ui::Botao::Nao);  // the question's default is No
        }
        EXPECT_EQ(Retrato(), antes) << c.mensagem;
    }
    EXPECT_EQ(chamadas, 0);
    // Eight entries for ten cases: the two that end with a Não move the focus nowhere. The four
    // entity cases all lead back to the entity box.
    EXPECT_EQ(focos, (std::vector<std::string>{"ArqRef", "MesRef", "EdtEntidade", "EdtEntidade", "EdtEntidade", "EdtEntidade",
                                               "EdtLocal", "MesRef"}));
}

TEST_F(CarregaXML, MonthMarkersReadTheEntitysLoadsOfThePartition) {
    // Each row that must not show differs from the valid ones in one column. For the registers of
    // 2026 months 1, 2 and 13 are added here; 5 belongs to the other partition and 6 to another
    // kind, so neither may be marked.
    Descritor(1, 0, 5, "01", "2026", "CADASTRO");
    Descritor(2, 0, 5, "02", "2026", "CADASTRO");
    Descritor(3, 0, 5, "13", "2026", "CADASTRO");
    Descritor(4, 1, 5, "05", "2026", "CADASTRO");  // another partition
    Descritor(5, 0, 5, "06", "2026", "CONTABIL");  // another kind
    Descritor(6, 0, 5, "08", "2025", "CORRENTE");  // the previous year
    auto& d = Dados();
    // The result has one entry for each of the 14 months, the month m at index m - 1. The months
    // 13 and 14 are the two closings.
    const auto meses = d.StatusXML("5", TTipoArquivo::Cadastros);
    // 03 and 04 are the fixture's earlier loads
    for (int m = 1; m <= 14; ++m) EXPECT_EQ(meses[m - 1], m == 1 || m == 2 || m == 3 || m == 4 || m == 13) << m;
    TModoCarregaXML anterior;
    anterior.Tag = 2;
    anterior.XMLANTERIOR = true;
    auto& a = Dados(anterior);
    // In previous-year mode the same question is asked for 2025: month 3 comes from the rows of
    // SetUp and month 8 from the row added above, while the April load of 2026 must not show.
    const auto ant = a.StatusXML("5", TTipoArquivo::ContasCorrentes);
    for (int m = 1; m <= 14; ++m) EXPECT_EQ(ant[m - 1], m == 3 || m == 8) << m;
    // a code that is no entity's (left typed after the search was cancelled) has no month loaded, and the
    // screen leaving its box neither fails nor stops
    for (const char* codigo : {"5a", "5 5", "-5", "2147483648", "99999999999999999999"}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(d.StatusXML(codigo, TTipoArquivo::Cadastros), (std::array<bool, 14>{}));
    }
    form = std::make_unique<TFrmCarregaXML>(*dm, TModoCarregaXML{}, nullptr, ini.string(), kBase);
    form->show();
    // Takes the place of the entity search and answers as if the user had cancelled it, so the
    // invalid code stays in the box when the handlers run.
    form->pesquisaEmpresa = [](std::string&, std::string&) { return false; };
    form->btnincluirClick();
    form->ArqRef->setCurrentIndex(0);
    form->MesRef->setCurrentIndex(2);
    form->EdtEntidade->setText(QStringLiteral("5a"));
    EXPECT_NO_THROW(form->EdtEntidadeExit());
    EXPECT_NO_THROW(form->MesRefChange());
    // Picture 1 means not loaded and 2 loaded. The code left in the box begins with 5, so reading
    // only its leading digit would mark March and April.
    for (int m = 1; m <= 14; ++m) EXPECT_EQ(form->ImagemMes(m), 1) << m;
}

// With these rows a category is accepted when remainders are allowed, or when it is neither of
// TIPO S nor excluded; a NULL exclusion counts as not excluded. The code must match whole:
// "3390300" is the beginning of several entries and is still refused.
TEST_F(CarregaXML, CategoryCheckOfTheYearsTable) {
    auto& d = Dados();
    struct Caso {
        const char* catec;
        bool esperado;
    } casos[] = {
        {"44905200", false},  // only in another year's table
        {"33903000", false},  // tipo S, no remainders
        {"33903001", true},   // tipo S, remainders allowed
        {"33903900", true},   // not excluded
        {"33903901", true},   // excluded, remainders allowed
        {"33903902", false},  // excluded, no remainders
        {"33903903", true},   // exclusion empty
        {"3390300", false},
    };
    for (const auto& c : casos) EXPECT_EQ(d.VERIFICA_CATEC(c.catec), c.esperado) << c.catec;
    EXPECT_FALSE(dm->ConexaoPCASP.IsOpen());  // loaded once, the chart connection closed after
}

// Each case removes March of entity 5 and then counts twice: the rows of that month that may stay
// because of their year, and the rows of any other month, entity or partition, whose number must
// not change.
TEST_F(CarregaXML, RemovalDeletesOnlyTheEntitysMonthOfTheKind) {
    struct Caso {
        TModoCarregaXML modo;
        int tipo;
        const char* tabela;
        int restam;  // rows of entity 5, March, partition 0 left in the kind's table
    };
    TModoCarregaXML anterior;
    anterior.Tag = 2;
    anterior.XMLANTERIOR = true;
    // Entity 5 starts with three rows of March in each table: 2026, no year and 2025. The
    // registers lose two and keep 3 - 2 = 1; the current accounts lose the one of the mode's year
    // and keep 2.
    const std::vector<Caso> casos = {
        {{}, 0, "ZMV_CAD_APLICACAO", 1},        // 2026 and no year removed; 2025 stays
        {{}, 2, "ZMV_CCR_CONTRAPARTIDA", 2},    // only 2026
        {anterior, 2, "ZMV_CCR_DISPONIBILIDADE", 2},  // only 2025
    };
    for (const auto& c : casos) {
        // The case before has already deleted rows, so the fixture is taken down and set up again
        // to give each case the full set of earlier loads.
        TearDown();
        SetUp();
        SCOPED_TRACE(c.tabela);
        const std::string t = c.tabela;
        const int outras = Conta("SELECT COUNT(*) FROM " + t + " WHERE NOT (DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03')");
        auto& d = Dados(c.modo);
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(d.BtnOkClick(Escolhas("E", c.tipo, 3)), TResultadoConfirmacao::Gravado);
        EXPECT_EQ(Textos().front(), std::string("Deseja realmente excluir os registros de ") + TextosTipoArquivo()[c.tipo] +
                                        " referente ao mês de MARÇO pertencente a entidade CAMARA?");
        EXPECT_EQ(dialogos.Ultimo().texto, "Registros do Excluídos com Sucesso!!!");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM " + t + " WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03'"), c.restam);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM " + t + " WHERE NOT (DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03')"), outras);
        const std::string ano = c.modo.AnoAnterior() ? "2025" : "2026";
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND EXERC = '" + ano +
                        "' AND TIPO = '" + TipoDescritor(static_cast<TTipoArquivo>(c.tipo)) + "'"),
                  0);
        // One of the 15 rows that SetUp stores is gone: that of this kind, month, year, entity and
        // partition.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR"), 14);
    }
    TearDown();
    SetUp();
    // a ledger balance: the entity's month of any year, within the partition
    auto& d = Dados();
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_EQ(d.BtnOkClick(Escolhas("E", 1, 3)), TResultadoConfirmacao::Gravado);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE DB = 0 AND UG = 5 AND MES = 3"), 0);
    // The two equal rows of March went, and of the five stored the other month, the other entity
    // and the other partition remain.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES"), 3);
}

// The removal's statements, in order: DESCRITOR, then each staging table of the kind (registers also
// without a year), then the closing DESCRITOR; a failure in the last table undoes every deletion.
TEST_F(CarregaXML, RemovalDeletesInItsOrderAndAFailureUndoesItWhole) {
    const std::vector<std::string> cadastros = {"ZMV_CAD_APLICACAO",       "ZMV_CAD_BANCARIO",   "ZMV_CAD_FORNECEDOR",
                                                "ZMV_CAD_GENERICA",        "ZMV_CAD_HISTORICO",  "ZMV_CAD_CONTRATOINICIAL",
                                                "ZMV_CAD_CONVENIOINICIAL", "ZMV_CAD_ADCONTRATO", "ZMV_CAD_ADCONVENIO"};
    const std::vector<std::string> correntes = {
        "DISPONIBILIDADE",   "BANCARIO",         "FORNECEDOR",        "IDENTRECEITA",      "ARRECRECEITA",     "PREVRECORC",
        "DOTACAOORC",        "EMISSAOEMPENHO",   "REFORCOEMPENHO",    "ANULACAOEMPENHO",   "ALTERACAODOTACAO", "CRODES",
        "VENCIMENTOEMPENHO", "RPNPROCESSADO",    "PAGEMPENHO",        "CANCELRP",          "CONCADIANTAMENTO", "UTILADIANTAMENTO",
        "DEVOLADIANTAMENTO", "CONTRATOS",        "DOTACAOUTILIZADA",  "EMPENHOEMITIDO",    "LIQUIDACAOEMPENHO", "ORGAORECEBEDOR",
        "TRANSFPREVIDENC",   "CROTRANFIN",       "CROTRANPREV",       "ARRECADACAODIARIA", "CONCESSAOCONVENIO", "RECEBCONVENIO",
        "QUITACAOCONVENIO",  "PREEMPENHO",       "ORGAOCONCESSOR",    "ANTECRECEITA",      "CONTRAPARTIDA"};
    // Each list begins with DESCRITOR and gets it again at its end. The registers come to 1 + 9 x
    // 2 + 1 = 20 statements, because each table is deleted once for the year and once for rows
    // without one; the ledger has 3 and the current accounts 1 + 35 + 1 = 37.
    std::vector<std::string> esperado[3] = {{"DESCRITOR"}, {"DESCRITOR", "CONPLA_TCE_MES"}, {"DESCRITOR"}};
    for (const auto& t : cadastros) {
        esperado[0].push_back(t);
        esperado[0].push_back(t + " sem ano");
    }
    for (const auto& t : correntes) esperado[2].push_back("ZMV_CCR_" + t);
    for (auto& e : esperado) e.push_back("DESCRITOR");  // the closing step's
    for (int tipo = 0; tipo < 3; ++tipo) {
        SCOPED_TRACE(tipo);
        auto& d = Dados();
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        // Recording starts after the module is built and stops before the results are read, so the
        // statements in the trace come from the confirm.
        test::RastroInstrucoes rastro;
        EXPECT_EQ(d.BtnOkClick(Escolhas("E", tipo, 3)), TResultadoConfirmacao::Gravado);
        rastro.Desliga();
        std::vector<std::string> exclusoes;
        for (const std::string& t : rastro.Textos()) {
            if (t.rfind("DELETE FROM ", 0) != 0) continue;
            // "DELETE FROM " has 12 characters and the table name ends at the next space: in
            // "DELETE FROM DESCRITOR WHERE" that space is at 21, so 21 - 12 = 9 characters are
            // taken. The condition on an empty year adds the suffix used in the expected list.
            exclusoes.push_back(t.substr(12, t.find(' ', 12) - 12) + (t.find("EXERC IS NULL") != std::string::npos ? " sem ano" : ""));
        }
        EXPECT_EQ(exclusoes, esperado[tipo]);
    }

    TearDown();
    SetUp();
    // the owner's connection changes the table's metadata, then lets go of it
    auto ddl = [](const std::string& sql) {
        inst_->Fiscal().ExecuteImmediate(sql);
        inst_->CloseAll();
    };
    // The trigger divides by zero for each row deleted from the last table of the kind, so the
    // failure comes when the other deletions have already run. It needs a row to fire on, and the
    // March row of 2026 from SetUp is that row.
    ddl("CREATE TRIGGER TESTE_FALHA_EXCLUSAO FOR ZMV_CCR_CONTRAPARTIDA BEFORE DELETE AS DECLARE I INTEGER; BEGIN I = 1 / 0; END");
    // The trigger must go even when an assertion fails. SetUp deletes from this very table, so a
    // trigger left behind would make the preparation of each later test fail.
    struct Remove {
        std::function<void()> f;
        ~Remove() { f(); }
    } remove{[ddl] { ddl("DROP TRIGGER TESTE_FALHA_EXCLUSAO"); }};
    const std::string antes = Retrato();
    auto& d = Dados();
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_EQ(d.BtnOkClick(Escolhas("E", 2, 3)), TResultadoConfirmacao::Falhou);
    EXPECT_EQ(dialogos.Ultimo().texto, "Erro ao Excluir os Registros!!!");
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Erro);
    EXPECT_EQ(Retrato(), antes);  // the first table's rows and DESCRITOR's row are back
    for (const std::string& t : Textos()) EXPECT_EQ(t.find("Sucesso"), std::string::npos) << t;
}

// Four imports of the same file through different walks. Three fail at different points, and since
// the month's earlier load is removed inside the same transaction, it must be back after each;
// only the last one may replace it.
TEST_F(CarregaXML, TheImportIsOneTransaction) {
    const std::string arquivo = ArquivoMarco().string();
    // Adds one row to the open work query and sends it at once. NovaLinha gives it a provisional
    // negative key, which is exchanged for a generated one when the row is stored.
    auto linha = [](TdmCarregaXML& d, const std::string& fixo) {
        d.NovaLinha("PK_ZMV_CAD_APLICACAO");
        d.QRB.FieldByName("DB").SetInteger(0);
        d.QRB.FieldByName("ENTIDADE_QVOR").SetInteger(5);
        d.QRB.FieldByName("MES").SetString("03");
        d.QRB.FieldByName("EXERC").SetString("2026");
        d.QRB.FieldByName("FIXO").SetString(fixo);
        d.QRB.Post();
        d.GravaLinhas();
    };
    // The condition 1 = 0 returns the columns and no rows, which is all an insert needs. The query
    // is tied to the module's transaction; in another one its rows would not be undone together
    // with the rest.
    auto abre = [](TdmCarregaXML& d) {
        d.QRB.Close();
        d.QRB.SetTransaction(&d.Transacao());
        d.QRB.SetSQL("SELECT * FROM ZMV_CAD_APLICACAO WHERE 1 = 0");
        d.QRB.Open();
    };
    // The key belongs to entity 6, whose row the removal leaves in place. A key from the month
    // being imported would already be free by then, and the database would accept the row.
    const int existente = Conta("SELECT MIN(PK_ZMV_CAD_APLICACAO) FROM ZMV_CAD_APLICACAO WHERE ENTIDADE_QVOR = 6");
    const std::string antes = Retrato();
    const int doMes = Conta("SELECT COUNT(*) FROM ZMV_CAD_APLICACAO WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03'");
    {
        SCOPED_TRACE("a row the database refuses");
        auto& d = Dados({}, [&](TdmCarregaXML& d) {
            d.AceitaRaiz();
            d.EXERC = "2026";
            abre(d);
            linha(d, "1");
            // a key the table already has: the database refuses the row
            d.NovaLinha("PK_ZMV_CAD_APLICACAO");
            d.QRB.FieldByName("PK_ZMV_CAD_APLICACAO").SetInteger(existente);
            d.QRB.FieldByName("FIXO").SetString("2");
            d.QRB.Post();
            d.GravaLinhas();
        });
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(d.BtnOkClick(Escolhas("I", 0, 3, arquivo)), TResultadoConfirmacao::Falhou);
        EXPECT_EQ(dialogos.Ultimo().texto, "Erro ao Gravar os Registros do XML!!!");
        // before it, the refusal with its table, in Portuguese
        const auto t = Textos();
        // The message before the last carries the detail: how many rows were refused and of which
        // table. The word "violation" would mean that the database's own English text had been
        // passed on to the user.
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(t[t.size() - 2].rfind("O banco de dados recusou 1 registro da tabela ZMV_CAD_APLICACAO:", 0), 0u) << t[t.size() - 2];
        EXPECT_EQ(t[t.size() - 2].find("violation"), std::string::npos) << t[t.size() - 2];
        EXPECT_EQ(Retrato(), antes);
        // The walk asked for two rows, so the provisional keys went from -1 to -2. The counter
        // keeps the last one given, even though the second row had its key overwritten.
        EXPECT_EQ(d.PkQRB(), -2);
    }
    {
        SCOPED_TRACE("the document rejected after the removal");
        auto& d = Dados({}, [&](TdmCarregaXML& d) {
            d.AceitaRaiz();
            // The walk marks the document as rejected in this way without throwing. The confirm
            // must still treat that as a failure and bring back what it had removed.
            d.SITUACAO = 99;
        });
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(d.BtnOkClick(Escolhas("I", 0, 3, arquivo)), TResultadoConfirmacao::Falhou);
        EXPECT_EQ(Retrato(), antes);
    }
    {
        SCOPED_TRACE("an exception during the walk");
        auto& d = Dados({}, [&](TdmCarregaXML& d) {
            d.AceitaRaiz();
            // The exception leaves the walk and must not leave the confirm: its text becomes the
            // last box and the result is Falhou.
            throw std::runtime_error("falha no percurso");
        });
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(d.BtnOkClick(Escolhas("I", 0, 3, arquivo)), TResultadoConfirmacao::Falhou);
        EXPECT_EQ(dialogos.Ultimo().texto, "falha no percurso");
        EXPECT_EQ(Retrato(), antes);
    }
    {
        SCOPED_TRACE("a clean import");
        auto& d = Dados({}, [&](TdmCarregaXML& d) {
            d.AceitaRaiz();
            d.EXERC = "2026";
            abre(d);
            linha(d, "1");
            linha(d, "2");
            linha(d, "3");
        });
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(d.BtnOkClick(Escolhas("I", 0, 3, arquivo)), TResultadoConfirmacao::Gravado);
        EXPECT_EQ(Textos().front(), "O dados já incluidos de CADASTROS CONTÁBEIS do mês de MARÇO pertencente a entidade CAMARA serão "
                                    "excluídos para a Importação!!!" + CR + "Deseja realmente continuar?");
        EXPECT_EQ(dialogos.Ultimo().texto, "Registros do XML Gravados com Sucesso!!!");
        // the earlier rows of 2026 and without a year replaced by the three new ones (keys from the generator)
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CAD_APLICACAO WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03'"), doMes - 2 + 3);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CAD_APLICACAO WHERE FIXO IN ('1', '2', '3') AND PK_ZMV_CAD_APLICACAO > 0"), 3);
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT PK_DESCRITOR, MES, EXERC, DB, BRESANTO, TIPO FROM DESCRITOR WHERE ENTIDADE_QVOR = 5 AND MES = '03' AND "
                 "EXERC = '2026' AND TIPO = 'CADASTRO' AND DB = 0");
        q.Open();
        // Exactly one row may be found: the earlier record of this load was replaced, not joined
        // by a second one. Its key is positive, so it does not come from the provisional
        // numbering.
        ASSERT_FALSE(q.Eof());
        EXPECT_GT(q.FieldByName("PK_DESCRITOR").AsInt64(), 0);
        EXPECT_EQ(q.FieldByName("BRESANTO").AsString(), "N");
        q.Next();
        EXPECT_TRUE(q.Eof());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR WHERE DB = 1 AND ENTIDADE_QVOR = 5 AND MES = '03' AND TIPO = 'CADASTRO'"), 1);
    }
}

// The walk stores two accounts without a surplus identifier, and the confirm fills it in from
// CONPLA_TCE. The account marked F there receives F; the one marked P stays NULL.
TEST_F(CarregaXML, ALedgerBalanceImportFillsTheSurplusIdentifier) {
    const fs::path f = pasta / "balancete.xml";
    // The mark in the comment keeps the document as it is, and it must reach the BRESANTO column
    // of the load's record, checked at the end.
    Escreve(f, "<?xml version=\"1.0\"?>\n<!--\n  gerado\n  BRESANTO\n-->\n<BalanceteContabilGeral>\n</BalanceteContabilGeral>\n");
    auto& d = Dados({}, [&](TdmCarregaXML& d) {
        d.AceitaRaiz();
        d.QRB.Close();
        d.QRB.SetTransaction(&d.Transacao());
        d.QRB.SetSQL("SELECT * FROM CONPLA_TCE_MES WHERE 1 = 0");
        d.QRB.Open();
        for (const char* balco : {"111110100", "311110100"}) {
            d.NovaLinha("PK_CONPLA_TCE_MES");
            d.QRB.FieldByName("DB").SetInteger(0);
            d.QRB.FieldByName("UG").SetInteger(5);
            d.QRB.FieldByName("MES").SetInteger(3);
            d.QRB.FieldByName("BALCO").SetString(balco);
            d.QRB.Post();
            d.GravaLinhas();
        }
    });
    ASSERT_TRUE(d.CarregaArquivo(f.string()));
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_EQ(d.BtnOkClick(Escolhas("I", 1, 3, f.string())), TResultadoConfirmacao::Gravado) << dialogos.Ultimo().texto;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 5 AND MES = 3 AND DB = 0 AND ISF = 'F' AND BALCO = '111110100'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 5 AND MES = 3 AND DB = 0 AND ISF IS NULL AND BALCO = '311110100'"), 1);
    EXPECT_EQ(d.PkQRB(), -2);
    // the marked file's load is recorded with its mark
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND EXERC = '2026' AND "
                    "TIPO = 'CONTABIL' AND BRESANTO = 'S'"),
              1);
}

TEST_F(CarregaXML, EntitySearchAndTypedCodeLookUp) {
    // Three closing entries with different reasons to count or not: IE 12 lies below the limit of
    // 33, IE 33 reaches it, and the entry for entity 7 is stored in the other partition, so entity
    // 7 must appear without a date.
    Executa("DELETE FROM CONDIA_TCE");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE) VALUES (1, 0, 5, 12, '2026-01-31')");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE) VALUES (2, 0, 5, 33, '2026-12-31')");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, IE, DATAE) VALUES (3, 1, 7, 34, '2026-12-30')");
    // Turns the search into one text for each row, "code name date", with a dash where the closing
    // date is NULL. The rows keep the order of the query, so the checks on n[0] and n[1] also fix
    // the order by name.
    auto lista = [this](TdmCarregaXML& d) {
        db::Query q(dm->Conexao);
        d.PreparaPesquisaEmpresa(q);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next())
            r.push_back(q.FieldByName("EMPRESA").AsString() + " " + q.FieldByName("NOME").AsString() + " " +
                        (q.FieldByName("LANC_FINAL").IsNull() ? "-" : q.FieldByName("LANC_FINAL").AsString()));
        return r;
    };
    auto& normal = Dados();
    // not the city hall (TIPO 1), not the other partition's entities; the closing date from IE 33 on
    const auto n = lista(normal);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].substr(0, 9), "7 AUTARQU");
    EXPECT_EQ(n[0].substr(n[0].size() - 2), " -");
    EXPECT_EQ(n[1].rfind("5 CAMARA ", 0), 0u);
    EXPECT_NE(n[1].find("2026"), std::string::npos);
    EXPECT_EQ(normal.LocalizaEntidade("5")->nome, "CAMARA");
    EXPECT_FALSE(normal.LocalizaEntidade("1"));
    EXPECT_FALSE(normal.LocalizaEntidade("5 or 1=1"));
    EXPECT_FALSE(normal.LocalizaEntidade("99999999999"));  // beyond any code: not found, no failed query
    // an entity of no kind is neither offered nor found by its typed code (as the database compares the kind)
    Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES "
            "(9, 0, 9, 'SEM TIPO', NULL, 'N', '90')");
    // Removes the extra entity even when an assertion ends the test early, since the table is
    // shared with the tests that follow.
    struct Remove {
        std::function<void()> f;
        ~Remove() { f(); }
    } remove{[this] { Executa("DELETE FROM TABEMPRESA WHERE PK_TABEMPRESA = 9"); }};
    // In SQL a comparison with NULL is not true, so an entity without a kind fails the condition
    // on TIPO without a test of its own. The list and the typed code have to agree on this.
    EXPECT_EQ(lista(normal).size(), 2u);
    EXPECT_FALSE(normal.LocalizaEntidade("9"));
    TModoCarregaXML anterior;
    anterior.Tag = 2;
    anterior.XMLANTERIOR = true;
    auto& a = Dados(anterior);
    // Entity 1 is the client's own, and 5 and 7 have GERA_MURAVE "S". Entity 9, added above, has
    // "N" and stays out. The flag daCliente is what separates the first from the other two.
    EXPECT_EQ(lista(a).size(), 3u);  // the client's own entity and those that send their own documents
    ASSERT_TRUE(a.LocalizaEntidade("1"));
    EXPECT_TRUE(a.LocalizaEntidade("1")->daCliente);
    EXPECT_FALSE(a.LocalizaEntidade("5")->daCliente);
}

TEST_F(CarregaXML, DuringAConfirmTheScreenNeitherStartsAnotherNorCloses) {
    struct Percurso final : IPercursoImportacao {
        TFrmCarregaXML* f = nullptr;
        // The fields start with the values that fail the test, so a walk that never ran cannot
        // pass for a good result.
        bool botoes = true, fechou = true, naTela = true;
        void PERCORRE_XML(TdmCarregaXML& d, const xml::TXMLDocument&) override {
            // the walk runs on a worker: the screen is asked on its own thread
            naTela = QThread::currentThread() == QCoreApplication::instance()->thread();
            // The buttons and the window may only be used on the screen's thread. The worker
            // therefore queues the call and waits for it; on the screen's own thread waiting for
            // oneself would never end, so the call is then made directly.
            QMetaObject::invokeMethod(
                f,
                [this] {
                    botoes = f->BtnOk->isEnabled() || f->BtnCancel->isEnabled();
                    // Both ways of leaving are tried while the confirm runs: the cancel button's
                    // handler and the dialog's own reject, which the Esc key uses. Neither may
                    // hide the window.
                    f->BtnCancelClick();
                    f->reject();
                    fechou = !f->isVisible();
                },
                naTela ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
            // Ends the import as rejected, so the tables can be compared with their state before
            // the confirm.
            d.SITUACAO = 99;
        }
    };
    auto p = std::make_unique<Percurso>();
    // The form takes over the walk, so a plain pointer is kept to read its notes afterwards. It is
    // valid as long as the form lives, and the form's own address can be filled in only once the
    // form exists.
    Percurso* percurso = p.get();
    form = std::make_unique<TFrmCarregaXML>(*dm, TModoCarregaXML{}, nullptr, ini.string(), kBase, std::move(p));
    percurso->f = form.get();
    form->show();
    NovaImportacao(0);
    form->escolheArquivo = [&](const QString&) { return QString::fromStdString(ArquivoMarco().string()); };
    form->btnlocalClick();
    const std::string antes = Retrato();
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Sim);
    form->BtnOkClick();
    EXPECT_FALSE(percurso->naTela);
    EXPECT_FALSE(percurso->botoes);
    EXPECT_FALSE(percurso->fechou);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Retrato(), antes);
    // a rejected document leaves the choices for another try
    EXPECT_TRUE(form->BtnOk->isEnabled());
    EXPECT_EQ(form->EdtEntidade->text().toStdString(), "5");
}

// A typed entity code: in previous-year mode an entity other than the client's own is warned of (the code
// and its name stay); in the other modes, and for the client's own entity, nothing is said.
TEST_F(CarregaXML, ATypedEntityOutsideTheInstitutionIsWarnedOfInPreviousYearMode) {
    TModoCarregaXML anterior;
    anterior.Tag = 2;
    anterior.XMLANTERIOR = true;
    struct Caso {
        TModoCarregaXML modo;
        const char* codigo;
        const char* nome;
        bool avisa;
    } casos[] = {{anterior, "5", "CAMARA", true}, {anterior, "1", "PREFEITURA", false}, {{}, "5", "CAMARA", false}};
    const std::string aviso = "É necessário carregar somente as entidades que prestam contas por esta instituição!";
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.modo.AnoAnterior() ? " previous year" : ""));
        form = std::make_unique<TFrmCarregaXML>(*dm, c.modo, nullptr, ini.string(), kBase);
        form->show();
        form->btnincluirClick();
        dialogos.Limpa();
        form->EdtEntidade->setText(QString::fromUtf8(c.codigo));
        form->EdtEntidadeExit();
        const auto textos = [&] {
            std::vector<std::string> v;
            for (const auto& p : dialogos.Pedidos()) v.push_back(p.texto);
            return v;
        }();
        // The warning is counted and not expected as the last or single box, so other messages do
        // not disturb the check. It must come exactly once, or not at all.
        EXPECT_EQ(std::count(textos.begin(), textos.end(), aviso), c.avisa ? 1 : 0);
        if (c.avisa) {
            EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
        }
        EXPECT_EQ(form->EdtEntidade->text().toStdString(), c.codigo);
        EXPECT_EQ(form->LblEntidade->text().toStdString(), c.nome);
    }
}

// Previous-year mode in 2021 prepares the partition's agreements: the court's agreement number is the
// number as kept when the client loads entity documents or keeps agreement numbers as they are
// (CARREGA_XML or ZMV_CONV "S"), otherwise its digits only; nothing of it is stored.
TEST_F(CarregaXML, TheAgreementsOf2021CarryTheCourtsNumber) {
    // The third agreement lies in the other partition and may appear in none of the lists. The
    // first has a slash, a hyphen and a letter, which shows the difference between the number as
    // kept and its digits alone.
    Executa("INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV, ANO) VALUES (1, 0, 5, 'B', '12/2020-A', '2020')");
    Executa("INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV, ANO) VALUES (2, 0, 5, 'A', '0034', '2021')");
    Executa("INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV, ANO) VALUES (3, 1, 5, 'C', '9-9', '2021')");
    // Puts the client's year and its two options back and deletes the agreements, whatever the
    // outcome. The client query is closed as well, so the values of this test do not stay in an
    // open row.
    struct Restaura {
        std::function<void()> f;
        ~Restaura() { f(); }
    } restaura{[this] {
        Executa("DELETE FROM CADCONV WHERE PK_CADCONV IN (1, 2, 3)");
        Executa("UPDATE CADCLI SET MEXER = '2026', CARREGA_XML = NULL, ZMV_CONV = NULL WHERE PK_CADCLI = 1");
        dm->QrCliente.Close();
    }};
    TModoCarregaXML anterior;
    anterior.Tag = 2;
    anterior.XMLANTERIOR = true;
    struct Caso {
        const char *carrega, *conv;
        // Both agreements belong to entity 5, so the number decides the order and "0034" comes
        // first. With digits only, "12/2020-A" becomes "122020", while "0034" keeps its leading
        // zeros because it stays a text.
        std::vector<std::string> numeros;  // by entity, number, year
    } casos[] = {{"N", "N", {"0034", "122020"}}, {"S", "N", {"0034", "12/2020-A"}}, {"N", "S", {"0034", "12/2020-A"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.carrega) + c.conv);
        Executa(std::string("UPDATE CADCLI SET MEXER = '2021', CARREGA_XML = '") + c.carrega + "', ZMV_CONV = '" + c.conv +
                "' WHERE PK_CADCLI = 1");
        // An open query would keep the client row it had already read. Closing it makes the module
        // built next see the year and options just stored.
        dm->QrCliente.Close();
        auto& d = Dados(anterior);
        ASSERT_TRUE(d.CdsConv.IsOpen());
        std::vector<std::string> numeros;
        for (d.CdsConv.First(); !d.CdsConv.Eof(); d.CdsConv.Next()) numeros.push_back(d.CdsConv.FieldByName("NUMCONVMURAVE").AsString());
        EXPECT_EQ(numeros, c.numeros);
    }
    // The court's number exists only in the prepared data set; the agreement in the table still
    // has its original text.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADCONV WHERE NUMCONV = '12/2020-A'"), 1);
}

TEST_F(CarregaXML, TheScreenInItsThreeModes) {
    form = std::make_unique<TFrmCarregaXML>(*dm, TModoCarregaXML{}, nullptr, ini.string(), kBase);
    form->show();
    auto& f = *form;
    EXPECT_EQ(f.PnTitulo->text().toStdString(), "   Carregar XML das Entidades (exceto Prefeitura)");
    EXPECT_EQ(f.windowTitle().toStdString(), "Carregar XML das Entidades");
    EXPECT_FALSE(f.ArqRef->isEnabled());
    EXPECT_TRUE(f.BtnOk->isEnabled());
    f.btnincluirClick();
    EXPECT_TRUE(f.ArqRef->isEnabled());
    EXPECT_TRUE(f.btnlocal->isEnabled());
    EXPECT_FALSE(f.BtnIncluir->isEnabled());
    // the markers: entity 5's registers of March loaded, not the other months
    f.ArqRef->setCurrentIndex(0);
    f.MesRef->setCurrentIndex(2);
    f.EdtEntidade->setText(QStringLiteral("5"));
    f.EdtEntidadeExit();
    EXPECT_EQ(f.LblEntidade->text().toStdString(), "CAMARA");
    EXPECT_FALSE(f.PMeses->isHidden());
    EXPECT_EQ(f.LBL->text().toStdString(), "Meses Carregados (Cadastros)");
    // SetUp stored registers of 2026 for March and April, so these two show picture 2 and the
    // other twelve picture 1.
    for (int m = 1; m <= 14; ++m) EXPECT_EQ(f.ImagemMes(m), m == 3 || m == 4 ? 2 : 1) << m;
    // the file button: the copy in the memo
    f.escolheArquivo = [&](const QString&) { return QString::fromStdString(ArquivoMarco().string()); };
    f.btnlocalClick();
    EXPECT_TRUE(f.MemoXml->toPlainText().startsWith(QStringLiteral("<?xml")));
    // Only for looking at the screen by hand: when the variable is set, the form is saved as a
    // picture at that path. The pending events are processed first so that the form is painted
    // with its current content.
    if (const char* destino = std::getenv("QVOR_TELA_PNG")) {
        QApplication::processEvents();
        f.grab().save(QString::fromUtf8(destino));
    }
    // The first press gives up the import: the path is emptied, the month markers are hidden, the
    // include button is back and the caption turns into Fechar. The second press, made when
    // nothing is under way, closes the screen.
    f.BtnCancelClick();
    EXPECT_EQ(f.BtnCancel->text().toStdString(), "Fecha&r");
    EXPECT_TRUE(f.EdtLocal->text().isEmpty());
    EXPECT_TRUE(f.PMeses->isHidden());
    EXPECT_FALSE(f.BtnOk->isEnabled());
    EXPECT_TRUE(f.BtnIncluir->isEnabled());
    f.BtnCancelClick();
    EXPECT_FALSE(f.isVisible());

    // previous-year mode
    TModoCarregaXML anterior;
    anterior.Tag = 2;
    anterior.XMLANTERIOR = true;
    form = std::make_unique<TFrmCarregaXML>(*dm, anterior, nullptr, ini.string(), kBase);
    form->show();
    auto& a = *form;
    EXPECT_EQ(a.PnTitulo->text().toStdString(), "   Carregar XML do exercício anterior");
    EXPECT_TRUE(a.BtnExcluir->isHidden());
    // In this mode the include button fixes both choices: the current accounts and month 14, with
    // their boxes disabled. The removal button is hidden from the start.
    a.btnincluirClick();
    EXPECT_EQ(a.ArqRef->currentText().toStdString(), "CONTAS CORRENTES");
    EXPECT_FALSE(a.ArqRef->isEnabled());
    EXPECT_EQ(a.MesRef->currentText().toStdString(), "14º ENCERRAMENTO FINAL");
    EXPECT_FALSE(a.MesRef->isEnabled());
    dialogos.Limpa();
    // Changing the row by code does not stand for the user's choice here, so the handler is called
    // by hand. Registers are not loaded for a previous year: it says so and moves on to the next
    // kind.
    a.ArqRef->setCurrentIndex(0);
    a.ArqRefChange();
    EXPECT_EQ(dialogos.Ultimo().texto, "O cadastros não precisa ser carregado!");
    EXPECT_EQ(a.ArqRef->currentText().toStdString(), "CONTAS CONTÁBEIS");
    // the first rows of the work query carry -1, -2, -3
    a.Dados().QRB.SetSQL("SELECT * FROM ZMV_CAD_GENERICA WHERE 1 = 0");
    a.Dados().QRB.Open();
    for (int i = 0; i < 3; ++i) {
        a.Dados().NovaLinha("PK_ZMV_CAD_GENERICA");
        EXPECT_EQ(a.Dados().QRB.FieldByName("PK_ZMV_CAD_GENERICA").AsInt64(), -(i + 1));
        a.Dados().QRB.Post();
    }
    // The three rows existed only to show their keys. Dropping the pending changes keeps them from
    // being sent to the database.
    a.Dados().QRB.CancelUpdates();
    a.Dados().QRB.Close();

    // registers only
    TModoCarregaXML cadastro;
    cadastro.CADASTRO = "S";
    form = std::make_unique<TFrmCarregaXML>(*dm, cadastro, nullptr, ini.string(), kBase);
    form->show();
    form->btnincluirClick();
    EXPECT_EQ(form->ArqRef->currentText().toStdString(), "CADASTROS CONTÁBEIS");
    EXPECT_FALSE(form->ArqRef->isEnabled());
    EXPECT_TRUE(form->MesRef->isEnabled());
    // The same modes as above, obtained from the name and value pairs with which the screen is
    // opened. The text "S" becomes a true flag for XMLANTERIOR, while CADASTRO keeps the text
    // itself.
    EXPECT_EQ(ModoDosDados({{"Tag", "2"}, {"XMLANTERIOR", "S"}}).Tag, 2);
    EXPECT_TRUE(ModoDosDados({{"Tag", "2"}, {"XMLANTERIOR", "S"}}).XMLANTERIOR);
    EXPECT_EQ(ModoDosDados({{"CADASTRO", "S"}}).CADASTRO, "S");
}

}  // namespace

namespace {

// Finds a button by the code stored in its property, so the caption and its language do not
// matter. It returns nullptr when the dialog has no such button, which is how the test tells a
// question from a message.
QPushButton* BotaoDe(QDialog& d, ui::Botao b) {
    for (QPushButton* p : d.findChildren<QPushButton*>())
        if (p->property("qvorBotao").toInt() == static_cast<int>(b)) return p;
    return nullptr;
}

// The whole screen (the import screen and its wait window or message), when QVOR_TELA_PNG_DIR names a folder.
void Fotografa(const char* nome) {
    // Without the variable, or with an empty one, nothing is done, so a normal run writes no
    // pictures. Window 0 means the whole screen, which is needed to show the wait window above the
    // form.
    const char* pasta = std::getenv("QVOR_TELA_PNG_DIR");
    if (!pasta || !*pasta) return;
    QApplication::processEvents();
    if (QScreen* tela = QGuiApplication::primaryScreen()) tela->grabWindow(0).save(QString::fromUtf8(pasta) + "/" + nome);
}

TEST_F(CarregaXML, ALargeFileIsPreparedOffTheScreenAndADocumentWithoutDescriptorIsRefused) {
    // This test uses the program's own walk instead of a scripted one, because the refusal of a
    // document without a descriptor comes from it.
    form = std::make_unique<TFrmCarregaXML>(*dm, TModoCarregaXML{}, nullptr, ini.string(), kBase, CriaPercursoPrograma());
    form->resize(900, 620);
    form->move(40, 40);
    form->show();
    NovaImportacao(2);
    EXPECT_EQ(form->LblTamanho->text().toStdString(), "Tamanho máximo do arquivo: 100 MB");
    // a large document without a descriptor
    const fs::path f = pasta / "CORRENTES_SEM_DESCRITOR.XML";
    {
        // The inner block closes the stream before the size is read, so the last buffered part is
        // counted. A record takes some 220 bytes, so 150000 of them give about 33 MB, well above
        // the 20 MB asked for below.
        std::ofstream o(f, std::ios::binary);
        o << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal xmlns:gen=\"g\">\n<ContasCorrentes>\n";
        for (int i = 0; i < 150000; ++i)
            o << "<DisponibilidadeFinanceira><Entidade>50</Entidade><ContaContabil>" << 111110100 + i % 50
              << "</ContaContabil><MovimentoContabil><SaldoInicial>" << i << ".25</SaldoInicial><NatInicial>D</NatInicial>"
                 "</MovimentoContabil></DisponibilidadeFinanceira>\n";
        o << "</ContasCorrentes>\n</DetalheMovimentoMensal>\n";
    }
    ASSERT_GT(fs::file_size(f), 20u * 1024 * 1024);
    // while the worker prepares it, the screen's own events go on: the wait window shows, the buttons wait
    int vezes = 0;
    // The first flag needs to be seen true once, the second must hold at each tick: it starts as
    // true and a single enabled button turns it false for good.
    bool aguardeVisivel = false, botoesParados = true;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++vezes;
        auto* aguarde = shell::TfrmAguardeVista::Atual();
        aguardeVisivel = aguardeVisivel || (aguarde && aguarde->isVisible());
        botoesParados = botoesParados && !form->BtnOk->isEnabled() && !form->btnlocal->isEnabled();
        if (vezes == 2) Fotografa("importacao_preparando.png");
    });
    relogio.start(30);
    // and the screen's event loop never stands still for long, the memo's filling included
    QElapsedTimer decorrido;
    // Measures the longest time between two turns of the 5 ms timer. As long as the event loop
    // runs the gaps stay short; work done on the screen's thread shows as one long gap.
    qint64 ultimaVolta = 0, maiorParada = 0;
    QTimer voltas;
    QObject::connect(&voltas, &QTimer::timeout, [&] {
        maiorParada = std::max(maiorParada, decorrido.elapsed() - ultimaVolta);
        ultimaVolta = decorrido.elapsed();
    });
    voltas.start(5);
    form->escolheArquivo = [&](const QString&) { return QString::fromStdString(f.string()); };
    // The clock starts after the timers, which is early enough: their handlers cannot run before
    // the button's work lets the event loop turn.
    decorrido.start();
    form->btnlocalClick();
    // Adds the stretch after the last tick, when the memo is filled and control comes back. No
    // further tick would have measured it.
    maiorParada = std::max(maiorParada, decorrido.elapsed() - ultimaVolta);
    voltas.stop();
    relogio.stop();
    EXPECT_LT(maiorParada, 150) << "ms sem o laço de eventos da tela, de " << decorrido.elapsed() << " ms";
    EXPECT_GE(vezes, 2);
    EXPECT_TRUE(aguardeVisivel);
    EXPECT_TRUE(botoesParados);
    EXPECT_TRUE(form->BtnOk->isEnabled());
    EXPECT_TRUE(form->MemoXml->toPlainText().contains(QStringLiteral("só o início é mostrado")));
    // a file then refused leaves nothing in the memo, neither of it nor of the one before
    const fs::path ambiente = pasta / "ambiente.xml";
    // Files under /proc report themselves as regular files to the system, so their type alone
    // would let this one through; it still has to be refused with the same message as a device or
    // a folder.
    fs::create_symlink("/proc/self/environ", ambiente);
    form->escolheArquivo = [&](const QString&) { return QString::fromStdString(ambiente.string()); };
    dialogos.Limpa();
    form->btnlocalClick();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("não é um arquivo comum"), std::string::npos) << dialogos.Ultimo().texto;
    EXPECT_TRUE(form->MemoXml->toPlainText().isEmpty());
    // The refusal emptied the memo, so the large file is loaded once more before the confirm.
    form->escolheArquivo = [&](const QString&) { return QString::fromStdString(f.string()); };
    form->btnlocalClick();
    ASSERT_TRUE(form->MemoXml->toPlainText().contains(QStringLiteral("só o início é mostrado")));

    // the confirm: the question answered Sim, then the refusal, photographed on the real dialog
    const std::string antes = Retrato();
    // The scripted presenter is released before the real one is put in its place, so the two do
    // not overlap. TearDown resets the pointer again, which then does nothing.
    apresentador_.reset();
    ui::ApresentadorQt qt;
    std::vector<std::string> textos;
    // Called for each real dialog as it appears. It has to press a button itself, because a modal
    // dialog would otherwise wait for a user and the test would not end. The label texts are
    // collected first, in the order of the dialogs.
    qt.aoExibir = [&](QDialog& d) {
        const auto textosDialogo = d.findChildren<QLabel*>();
        std::string t;
        for (auto* l : textosDialogo) t += l->text().toStdString() + "\n";
        textos.push_back(t);
        // A dialog with a Sim button is the question and is accepted. Any other one is the
        // message, closed with OK or, lacking that button, by rejecting it.
        if (QPushButton* sim = BotaoDe(d, ui::Botao::Sim)) {
            sim->click();
            return;
        }
        Fotografa("importacao_sem_descritor.png");
        if (QPushButton* ok = BotaoDe(d, ui::Botao::OK)) ok->click();
        else d.reject();
    };
    ui::ApresentadorTemporario real(qt);
    form->BtnOkClick();
    EXPECT_EQ(Retrato(), antes);
    // Exactly two dialogs: the question and then the refusal. A further message, for instance one
    // of success, would change the count.
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_NE(textos[1].find("Arquivo XML sem o Descritor"), std::string::npos) << textos[1];
    EXPECT_TRUE(form->BtnOk->isEnabled());
    fs::remove(f);
}

// The boxes, noting the thread that asks for each and how often the screen's timer had turned by the first.
struct DialogosNaTela final : ui::IDialogos {
    ui::IDialogos& alvo;
    // A reference to the test's tick counter, so the value read when a box appears is the current
    // one. The counter must outlive this object.
    const int& vezes;
    bool foraDaTela = false;
    // -1 stands for no box yet; from then on the first value is kept.
    int vezesNaPrimeira = -1;
    DialogosNaTela(ui::IDialogos& a, const int& v) : alvo(a), vezes(v) {}
    ui::ResultadoModal Mostrar(const ui::PedidoDialogo& p) override {
        foraDaTela = foraDaTela || QThread::currentThread() != QCoreApplication::instance()->thread();
        // The question is asked before the storing begins, when the timer has hardly turned, so it
        // is left out. The first message after it shows how long the event loop ran during the
        // work.
        if (vezesNaPrimeira < 0 && p.tipo != ui::TipoDialogo::Confirmacao) vezesNaPrimeira = vezes;
        return alvo.Mostrar(p);
    }
};

// A stand-in for the main window: it counts its paints.
class JanelaContada : public QWidget {
public:
    // Painting is done by the event loop, so a count that grows during the confirm proves that the
    // screen's thread was free.
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++pinturas;
        QPainter p(this);
        p.fillRect(rect(), QColor(0xDD, 0xE6, 0xF0));
        p.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Janela principal: pintura %1").arg(pinturas));
    }
};

// The program's walk, noting where it runs and on which connections.
struct PercursoObservado final : IPercursoImportacao {
    std::unique_ptr<IPercursoImportacao> programa = CriaPercursoPrograma();
    datamodules::TDM* dm = nullptr;
    // Both start as true, the failing value, so the test notices if no walk was observed at all.
    bool naTela = true, conexaoPrincipal = true;
    void Nota(TdmCarregaXML& d) {
        naTela = QThread::currentThread() == QCoreApplication::instance()->thread();
        // Compares addresses, not contents: sharing any one of the database connection, the chart
        // connection or the plan with the screen's module is enough to set the flag, as is a
        // module that says its connections are not its own.
        conexaoPrincipal = &d.ConexaoExecucao() == &dm->Conexao || &d.PCASPExecucao() == &dm->ConexaoPCASP ||
                           &d.PlanoExecucao() == &dm->plano || !d.ConexoesProprias();
    }
    void PERCORRE_XML(TdmCarregaXML& d, const xml::TXMLDocument& x) override {
        Nota(d);
        programa->PERCORRE_XML(d, x);
    }
    // A document above the tree limit arrives here in parts and a smaller one as a whole tree.
    // Both ways are noted before the program's walk does the work, so the observation does not
    // depend on the size.
    void PERCORRE_PARTES(TdmCarregaXML& d, const TTextoPreparado& t) override {
        Nota(d);
        programa->PERCORRE_PARTES(d, t);
    }
};

// A large confirm stores on a worker thread with connections of its own: the screen's timers fire and the
// main window paints meanwhile, the boxes come after it on the screen's thread; a document refused after
// the month's earlier load was removed (a bad value in its last record) leaves that load and DESCRITOR
// exactly as they were, and a good one replaces them.
TEST_F(CarregaXML, ALargeConfirmStoresOffTheScreensThreadAndARefusalKeepsTheEarlierLoad) {
    auto p = std::make_unique<PercursoObservado>();
    PercursoObservado* percurso = p.get();
    percurso->dm = dm.get();
    form = std::make_unique<TFrmCarregaXML>(*dm, TModoCarregaXML{}, nullptr, ini.string(), kBase, std::move(p));
    JanelaContada principal;
    principal.setWindowTitle(QStringLiteral("Janela principal"));
    principal.setGeometry(0, 0, 1280, 800);
    principal.show();
    form->resize(900, 620);
    form->move(190, 90);
    form->show();
    NovaImportacao(2);
    constexpr int kRegistros = 30000;
    // The entity in the descriptor is the court code 50, which belongs to entity 5, and month and
    // year match the choices, so the document passes as far as its records. The spoiled version
    // has "DDD" in record 30000 alone: the refusal comes after the earlier load was removed and
    // the other records were handled.
    auto escreve = [&](const fs::path& f, bool estragado) {
        std::ofstream o(f, std::ios::binary);
        o << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal xmlns:gen=\"g\">\n<Descritor>\n"
             "<gen:AnoExercicio>2026</gen:AnoExercicio>\n<gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CORRENTE</gen:TipoDocumento>\n"
             "<gen:Entidade>50</gen:Entidade>\n<gen:MesExercicio>3</gen:MesExercicio>\n</Descritor>\n<ContasCorrentes>\n";
        for (int i = 0; i < kRegistros; ++i)
            o << "<DisponibilidadeFinanceira><Entidade>50</Entidade><ContaContabil>" << 111110100 + i % 50
              << "</ContaContabil><MovimentoContabil><SaldoInicial>" << i << ".25</SaldoInicial><NatInicial>"
              << (estragado && i == kRegistros - 1 ? "DDD" : "D") << "</NatInicial></MovimentoContabil></DisponibilidadeFinanceira>\n";
        o << "</ContasCorrentes>\n</DetalheMovimentoMensal>\n";
    };
    const fs::path estragado = pasta / "CORRENTES_ESTRAGADO.XML", bom = pasta / "CORRENTES_MARCO.XML";
    escreve(estragado, true);
    escreve(bom, false);
    ASSERT_GT(fs::file_size(bom), kLimiteArvorePadrao);  // read piece by piece
    struct Caso {
        const fs::path* arquivo;
        TResultadoConfirmacao esperado;
        const char* mensagem;
    };
    // The spoiled file comes first, while the load from SetUp is still there to be kept. The good
    // one then replaces that same load.
    const Caso casos[] = {
        {&estragado, TResultadoConfirmacao::Falhou, "NatInicial"},
        {&bom, TResultadoConfirmacao::Gravado, "Registros do XML Gravados com Sucesso!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo->filename().string());
        form->escolheArquivo = [&](const QString&) { return QString::fromStdString(c.arquivo->string()); };
        form->btnlocalClick();
        const std::string antes = Retrato();
        const int descritores = Conta("SELECT COUNT(*) FROM DESCRITOR");
        int vezes = 0, pinturasAntes = principal.pinturas;
        bool aguardeVisivel = false, fotografado = false;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            ++vezes;
            // Asks for a repaint at each tick. The paint itself happens only when the event loop
            // gets its turn, which is what the count is for.
            principal.update();
            auto* aguarde = shell::TfrmAguardeVista::Atual();
            const bool visivel = aguarde && aguarde->isVisible();
            if (visivel && !fotografado && vezes >= 20 && c.esperado == TResultadoConfirmacao::Gravado) {
                fotografado = true;
                Fotografa("importacao_confirmando.png");
            }
            aguardeVisivel = aguardeVisivel || visivel;
        });
        relogio.start(10);
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        // the boxes come on the screen's thread, once the storing is over (the timer has turned meanwhile)
        DialogosNaTela caixas(dialogos, vezes);
        {
            // The inner block limits the watching presenter to the confirm; after it the boxes go
            // straight to the scripted dialogs again.
            ui::ApresentadorTemporario vigia(caixas);
            form->BtnOkClick();
        }
        relogio.stop();
        EXPECT_FALSE(caixas.foraDaTela);
        EXPECT_GE(caixas.vezesNaPrimeira, 3);
        EXPECT_FALSE(percurso->naTela);
        EXPECT_FALSE(percurso->conexaoPrincipal);
        EXPECT_GE(vezes, 3);
        // The first painting may be left over from showing the window, so at least two are
        // expected during the confirm.
        EXPECT_GE(principal.pinturas - pinturasAntes, 2);
        EXPECT_TRUE(aguardeVisivel);
        ASSERT_FALSE(dialogos.Pedidos().empty());
        EXPECT_NE(dialogos.Ultimo().texto.find(c.mensagem), std::string::npos) << dialogos.Ultimo().texto;
        if (c.esperado == TResultadoConfirmacao::Falhou) {
            EXPECT_EQ(Retrato(), antes);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR"), descritores);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND EXERC = '2026' "
                            "AND TIPO = 'CORRENTE'"),
                      1);
            EXPECT_TRUE(form->BtnOk->isEnabled());  // the choices stay for another try
        } else {
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND "
                            "EXERC = '2026'"),
                      kRegistros);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND EXERC = '2026' AND "
                            "TIPO = 'CORRENTE'"),
                      1);
            // the other partition's and the other entity's rows stay
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE DB = 1 OR ENTIDADE_QVOR = 6"), 2);
            EXPECT_FALSE(form->BtnOk->isEnabled());  // back to idle
        }
    }
    // the removal of the month runs there too
    form->BtnExcluirClick();
    form->ArqRef->setCurrentIndex(2);
    form->MesRef->setCurrentIndex(2);
    form->EdtEntidade->setText(QStringLiteral("5"));
    form->EdtEntidadeExit();
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Sim);
    form->BtnOkClick();
    EXPECT_EQ(dialogos.Ultimo().texto, "Registros do Excluídos com Sucesso!!!");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND "
                    "EXERC = '2026'"),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESCRITOR WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND EXERC = '2026' AND "
                    "TIPO = 'CORRENTE'"),
              0);
    fs::remove(estragado);
    fs::remove(bom);
}

}  // namespace
