/*
 * Checks how the names of entities, budget units and executing units travel from the fiscal
 * database into an .xlsx copy. The fixture seeds the tables, LeNomesExportacao reads three lists
 * from them, ExportaEntidades writes these into a copy beside the workbook, and PlanilhaXlsx reads
 * the copy back for comparison. The last two tests drive TFrmExportaEntidade instead, with a
 * scripted presenter in place of real dialogs; its answer has to be queued before Exportar,
 * because the question is asked and answered inside that call.
 */
#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"
#include <zip.h>

#include <QApplication>
#include <QLineEdit>

#include <filesystem>

#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "telas/exporta/ExportaEntidade.h"
#include "telas/exporta/PlanilhaXlsx.h"
#include "telas/exporta/UExportaEntidade.h"
#include "support/TestInstallation.h"

using namespace qvor::shell;
namespace fs = std::filesystem;

namespace {

// The initializer does the work: it runs during static initialization, before any test, and the
// pointer is not read afterwards.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_telas_exporta");

// Row 11 is missing and row 12 already has cells, so an export that starts at B11 must both create
// a row and overwrite an existing one. A12 and the styled B12 show what happens to cells next to
// or beyond the names written.
const char* kFolha =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"10\"><c r=\"B10\" t=\"inlineStr\"><is><t>NOME</t></is></c></row>"
    "<row r=\"12\"><c r=\"A12\"><v>1</v></c><c r=\"B12\" s=\"3\"><v>9</v></c></row>"
    "</sheetData></worksheet>";

// A workbook with the given sheets (sheet i in xl/worksheets/sheet<i>.xml).
void CriaLivro(const fs::path& caminho, const std::vector<std::string>& folhas, const char* folha = kFolha) {
    int erro = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    // ASSERT_* returns from the function it stands in, which must therefore return void; a failure
    // here ends CriaLivro, and the calling test carries on.
    ASSERT_NE(z, nullptr);
    std::vector<std::string> textos;
    // libzip keeps only pointers to these buffers until zip_close, so no string may move
    // meanwhile. A reallocation would move short ones such as "<Types/>", whose characters can lie
    // inside the string object. Three sheets need 3 + 3 = 6 slots; another fixed part in the
    // archive needs a larger constant.
    textos.reserve(3 + folhas.size());
    auto adiciona = [&](const std::string& nome, std::string conteudo) {
        textos.push_back(std::move(conteudo));
        // The final 0 tells libzip not to free the buffer, which belongs to textos.
        zip_source_t* s = zip_source_buffer(z, textos.back().data(), textos.back().size(), 0);
        zip_file_add(z, nome.c_str(), s, ZIP_FL_OVERWRITE);
    };
    std::string livro = "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t i = 0; i < folhas.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // A sheet is found by name through its relationship: the first name gets rId1, which the
        // rels part maps to worksheets/sheet1.xml. Names go in unescaped, so they must hold no XML
        // special characters.
        livro += "<sheet name=\"" + folhas[i] + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"x\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        adiciona("xl/worksheets/sheet" + n + ".xml", folha);
    }
    adiciona("xl/workbook.xml", livro + "</sheets></workbook>");
    adiciona("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    adiciona("[Content_Types].xml", "<Types/>");
    // The buffers are read and the file is written only here, so this must run while textos is
    // still alive.
    ASSERT_EQ(zip_close(z), 0);
}

// googletest builds a new fixture for each test, so the rows and files of one test are not seen by
// the next.
class ExportaTest : public ::testing::Test {
protected:
    qvor::test::TestInstallation inst;
    fs::path pasta = qvor::test::MakeTempFolder("qvor-exporta-");
    void SetUp() override {
        // Rows go in out of code order and with repeats, so that sorting and duplicates show:
        // entity 2 comes before 1, entity 1 has two DESDIS rows, and organ 02 has three DESORC
        // rows but must be listed once.
        const char* linhas[] = {
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA', 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'SEM DESPESA', 0)",
            "INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1)",
            "INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (2, 1)",
            "INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (3, 2)",
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '02', 'SAUDE')",
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'GABINETE')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '01', 'SAUDE')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '02', 'HOSPITAL')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '00', 'GERAL')",
            // an organ of a power with budget records, and a unit of an organ with them, that have none themselves
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '03', 'SEM ORCAMENTO')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '03', 'POSTO')",
            "INSERT INTO DESORC (PODER, ORGAO, UNIDADE) VALUES ('01', '02', '01')",
            "INSERT INTO DESORC (PODER, ORGAO, UNIDADE) VALUES ('01', '02', '02')",
            "INSERT INTO DESORC (PODER, ORGAO, UNIDADE) VALUES ('01', '02', '00')",
            "INSERT INTO DESORC (PODER, ORGAO, UNIDADE) VALUES ('01', '01', '01')",
        };
        for (const char* sql : linhas) inst.Fiscal().ExecuteImmediate(sql);
    }
    void TearDown() override { fs::remove_all(pasta); }
};

TEST_F(ExportaTest, NomesDasTresAbas) {
    NomesExportacao n = LeNomesExportacao(inst.Fiscal());
    // PREFEITURA (1) precedes CAMARA (2) although it was inserted later and sorts later by name.
    // SEM DESPESA has no DESDIS row and is absent.
    EXPECT_EQ(n.org, (std::vector<std::string>{"PREFEITURA", "CAMARA"}));
    EXPECT_EQ(n.uo, (std::vector<std::string>{"GABINETE", "SAUDE"}));
    // The executing unit named as a budget unit, and every unit "00", are left out.
    EXPECT_EQ(n.ue, (std::vector<std::string>{"HOSPITAL"}));
}

TEST_F(ExportaTest, CopiaPreenchidaMantemOOriginal) {
    const fs::path livro = pasta / "Cadastro.xlsx";
    CriaLivro(livro, {"ORG", "UO", "UE"});
    // Taken before the export; the original is compared by size, not by content.
    const auto antes = fs::file_size(livro);
    std::string copia = ExportaEntidades(livro.string(), LeNomesExportacao(inst.Fiscal()));
    EXPECT_EQ(copia, (pasta / "Cadastro - MURAVE.xlsx").string());
    EXPECT_EQ(fs::file_size(livro), antes);
    EXPECT_FALSE(fs::exists(copia + ".tmp"));
    PlanilhaXlsx p(copia);
    EXPECT_EQ(p.LeTexto("ORG", "B10"), "NOME");
    // Names start at B11, below the heading, in a row the template does not have.
    EXPECT_EQ(p.LeTexto("ORG", "B11"), "PREFEITURA");
    EXPECT_EQ(p.LeTexto("ORG", "B12"), "CAMARA");
    // Writing B12 must leave its neighbour in the same row alone.
    EXPECT_EQ(p.LeTexto("ORG", "A12"), "1");
    EXPECT_EQ(p.LeTexto("UO", "B11"), "GABINETE");
    EXPECT_EQ(p.LeTexto("UO", "B12"), "SAUDE");
    EXPECT_EQ(p.LeTexto("UE", "B11"), "HOSPITAL");
    EXPECT_EQ(p.LeTexto("UE", "B12"), "9");  // a row the export does not reach keeps its value
}

TEST_F(ExportaTest, AbaAusenteNaoGravaNada) {
    const fs::path livro = pasta / "SemUO.xlsx";
    CriaLivro(livro, {"ORG", "UE"});
    // ORG and UE exist and could be filled, yet one missing sheet has to stop the whole export
    // before a copy appears.
    EXPECT_THROW(ExportaEntidades(livro.string(), LeNomesExportacao(inst.Fiscal())), ErroPlanilha);
    EXPECT_FALSE(fs::exists(pasta / "SemUO - MURAVE.xlsx"));
}

// A sheet that declares entities (a few kilobytes that would grow into megabytes when read) is refused.
TEST_F(ExportaTest, AbaComEntidadesDeclaradasERecusada) {
    std::string folha = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"" + std::string(20000, 'A') +
                        "\">]><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                        "<row r=\"10\"><c r=\"B10\" t=\"inlineStr\"><is><t>";
    // 5,000 references to a 20,000-character entity would expand to 100 million characters, from
    // about 35 KB of XML.
    for (int i = 0; i < 5000; ++i) folha += "&a;";
    folha += "</t></is></c></row></sheetData></worksheet>";
    const fs::path livro = pasta / "Entidades.xlsx";
    CriaLivro(livro, {"ORG"}, folha.c_str());
    // Built outside the try block: opening the workbook must succeed, and the refusal must come
    // from reading the cell.
    PlanilhaXlsx p(livro.string());
    try {
        p.LeTexto("ORG", "B10");
        FAIL() << "aceita";
    } catch (const ErroPlanilha& e) {
        // The message is checked too, so an ErroPlanilha raised for another reason does not pass.
        EXPECT_NE(std::string(e.what()).find("declara a entidade"), std::string::npos) << e.what();
    }
}

TEST_F(ExportaTest, TelaPerguntaEAvisa) {
    qvor::ui::ApresentadorRoteirizado ap;
    qvor::ui::ApresentadorTemporario temp(ap);
    TFrmExportaEntidade f(inst.Fiscal());
    f.Exportar();  // empty: nothing
    EXPECT_EQ(ap.Quantidade(), 0u);
    f.EdArquivo()->setText(QString::fromStdString((pasta / "nao.xlsx").string()));
    f.Exportar();
    ASSERT_EQ(ap.Quantidade(), 1u);
    EXPECT_EQ(ap.Ultimo().texto, "O Caminho da Planilha informado não existe !");
    EXPECT_EQ(ap.Ultimo().tipo, qvor::ui::TipoDialogo::Erro);

    const fs::path livro = pasta / "Cadastro.xlsx";
    CriaLivro(livro, {"ORG", "UO", "UE"});
    f.EdArquivo()->setText(QString::fromStdString(livro.string()));
    // Queued ahead of the call; refusing must leave CopiaGravada empty even though the path is
    // good.
    ap.Responde(qvor::ui::ResultadoModal::Nao);
    f.Exportar();
    EXPECT_EQ(ap.Ultimo().texto, "Exportar Entidades para planilha?");
    EXPECT_EQ(ap.Ultimo().padrao, qvor::ui::Botao::Nao);
    EXPECT_TRUE(f.CopiaGravada().empty());
    ap.Responde(qvor::ui::ResultadoModal::Sim);
    f.Exportar();
    EXPECT_FALSE(f.CopiaGravada().empty());
    // Ultimo now returns the notice shown after the copy was written, no longer the question.
    EXPECT_EQ(ap.Ultimo().tipo, qvor::ui::TipoDialogo::Aviso);
    EXPECT_EQ(ap.Ultimo().titulo, "Atenção");
    // rfind with position 0 matches only at the start, so this tests a prefix and leaves the rest
    // of the text free.
    EXPECT_EQ(ap.Ultimo().texto.rfind("O sistema exportou para a planilha somente os nomes", 0), 0u);
}

// The path is taken as typed: only an empty edit does nothing; blanks around a path make another path.
TEST_F(ExportaTest, CaminhoComoDigitado) {
    const fs::path livro = pasta / "Cadastro.xlsx";
    CriaLivro(livro, {"ORG", "UO", "UE"});
    struct Caso {
        std::string texto;
        const char* mensagem;  // nullptr: none
    } casos[] = {{"", nullptr},
                 {"   ", "O Caminho da Planilha informado não existe !"},
                 {" " + livro.string(), "O Caminho da Planilha informado não existe !"},
                 {livro.string() + " ", "O Caminho da Planilha informado não existe !"},
                 {pasta.string(), "O Caminho da Planilha informado não existe !"},
                 {livro.string(), "Exportar Entidades para planilha?"}};
    for (const Caso& k : casos) {
        qvor::ui::ApresentadorRoteirizado ap;
        qvor::ui::ApresentadorTemporario temp(ap);
        // Queued for each case though only the last one asks; refusing there keeps the workbook
        // from being exported.
        ap.Responde(qvor::ui::ResultadoModal::Nao);
        TFrmExportaEntidade f(inst.Fiscal());
        f.EdArquivo()->setText(QString::fromStdString(k.texto));
        f.Exportar();
        if (!k.mensagem) {
            EXPECT_EQ(ap.Quantidade(), 0u) << "[" << k.texto << "]";
            // No dialog was shown, so there is no last one for the checks below to look at.
            continue;
        }
        ASSERT_EQ(ap.Quantidade(), 1u) << "[" << k.texto << "]";
        EXPECT_EQ(ap.Ultimo().texto, k.mensagem) << "[" << k.texto << "]";
        EXPECT_EQ(ap.Ultimo().titulo, "Atenção");
        EXPECT_TRUE(f.CopiaGravada().empty());
    }
}

}  // namespace
