/*
 * Fixes the results expected from the TQVORUtil helpers: digests, text clean-up, GUIDs, date
 * parsing and the CSV export of a dataset. The simple helpers are checked by direct calls, each
 * with its exact expected text or value. The CSV cases work on a small table that is filled anew
 * for each test. An export leaves that table at its end, so the tests go back to the first record
 * before they export again.
 */
#include "shell/QVORUtils.h"

#include "platform/db/DateTime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "TestTemp.h"

namespace qvor::shell {
namespace {

// Each input goes through the byte, stream and file forms, which have to agree on one upper-case
// hexadecimal digest. The lengths matter because MD5 works in blocks of 64 bytes: the 62-character
// input leaves no room for the padding and length (62 + 1 + 8 = 71), so it needs a second block,
// and the 80-digit input fills more than one block by itself.
TEST(QVORUtil, MD5DaSuiteDoRFC1321) {
    struct Caso {
        const char* entrada;
        const char* resumo;
    };
    const Caso casos[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    teste::PastaTemporaria pasta;
    for (const Caso& c : casos) {
        EXPECT_EQ(TQVORUtil::MD5Bytes(c.entrada), c.resumo) << c.entrada;
        // Were the two extra bytes hashed as well, "abc" would give the digest of "xxabc" and the
        // comparison would fail.
        std::istringstream fluxo(std::string("xx") + c.entrada);
        fluxo.ignore(2);  // from the stream's current position
        EXPECT_EQ(TQVORUtil::MD5(fluxo), c.resumo) << c.entrada;
        const auto arquivo = pasta.Caminho() / "md5.bin";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the next line reads it. Each round truncates what the previous one
        // wrote.
        std::ofstream(arquivo, std::ios::binary) << c.entrada;
        EXPECT_EQ(TQVORUtil::MD5(arquivo), c.resumo) << c.entrada;
    }
    // A missing file has to throw; a digest of empty content would look like a valid answer.
    EXPECT_THROW(TQVORUtil::MD5(pasta.Caminho() / "nao-existe"), std::filesystem::filesystem_error);
}

TEST(QVORUtil, Textos) {
    // Only leading zeros go, so the last zero of "000120" stays. A text of zeros alone becomes
    // empty, not "0".
    EXPECT_EQ(TQVORUtil::RemoverZerosEsquerda("000120"), "120");
    EXPECT_EQ(TQVORUtil::RemoverZerosEsquerda("000"), "");
    EXPECT_EQ(TQVORUtil::RemoverZerosEsquerda(""), "");
    // Replacement is one for one: the colon and the blank after it give two underscores, and so do
    // the final CR and LF. Other control characters, as in the next case, are dropped without a
    // substitute.
    EXPECT_EQ(TQVORUtil::NormalizarNomeArquivo("Rel: 01/2026 a|b*c?.pdf\r\n"), "Rel__01_2026_a_b_c_.pdf__");
    EXPECT_EQ(TQVORUtil::NormalizarNomeArquivo("\x01nome\x02"), "nome");
    EXPECT_EQ(TQVORUtil::FormatarUnitMetodoErro("U", "M", "E"), "[U] M: E");
    // A part that is empty or blank takes its brackets or separator with it, so no stray "[]" or
    // ": " is left over.
    EXPECT_EQ(TQVORUtil::FormatarUnitMetodoErro("U", " ", "E"), "[U] E");
    EXPECT_EQ(TQVORUtil::FormatarUnitMetodoErro("", "M", ""), "M");
    EXPECT_EQ(TQVORUtil::FormatarUnitMetodoErro(" ", "", " "), "");
    // Values above 32 mean success for ShellExecute and give an empty text. From 32 down there is
    // a message even for a code without a description, such as 4.
    EXPECT_EQ(TQVORUtil::AnalisarCodigoRetornoShellExecute(42), "");
    EXPECT_EQ(TQVORUtil::AnalisarCodigoRetornoShellExecute(2), "Código do erro (2): Arquivo especificado não foi encontrado");
    EXPECT_EQ(TQVORUtil::AnalisarCodigoRetornoShellExecute(4), "Código do erro (4): não documentado");
    EXPECT_EQ(TQVORUtil::AnalisarCodigoRetornoShellExecute(33), "");
    EXPECT_EQ(TQVORUtil::AnalisarCodigoRetornoShellExecute(32), "Código do erro (32): Windows 95: DLL especificada não encontrada");
    EXPECT_EQ(TQVORUtil::AnalisarCodigoRetornoShellExecute(0), "Código do erro (0): Sistema operacional com falta de memória ou recursos");
    EXPECT_EQ(TStringObject("abc").StringValue(), "abc");
}

// Each character a file name cannot hold becomes "_"; letters, digits, dots, hyphens and accents stay.
TEST(QVORUtil, NormalizarNomeArquivoTrocaCadaCaractereProibido) {
    // The message prints the character's code, since a tab or a line break would not be readable
    // in it.
    for (char c : std::string("\t\n\r \"*+/:<>?\\|")) {
        const std::string nome = std::string("a") + c + "b";
        EXPECT_EQ(TQVORUtil::NormalizarNomeArquivo(nome), "a_b") << static_cast<int>(c);
    }
    EXPECT_EQ(TQVORUtil::NormalizarNomeArquivo("Relação-2026_v1.0,x'(y)&z#.pdf"), "Relação-2026_v1.0,x'(y)&z#.pdf");
}

// The whole content whatever the stream's position, the position kept; bytes above 127 and NULs unchanged.
TEST(QVORUtil, MemoryStreamToStringDevolveOConteudoInteiro) {
    // The explicit length keeps the NUL, at which a plain C string would end. It also makes 0, 3
    // and 8 below the start, the middle and the end. The literal is split because a hexadecimal
    // escape takes in every hexadecimal digit after it, and "f" is one.
    const std::string conteudo("ab\0c\xE9\xFF" "fim", 8);
    for (std::streamoff posicao : {std::streamoff(0), std::streamoff(3), std::streamoff(8)}) {
        SCOPED_TRACE(posicao);
        std::istringstream fluxo(conteudo);
        fluxo.seekg(posicao);
        EXPECT_EQ(TQVORUtil::MemoryStreamToString(fluxo), conteudo);
        // On a failed stream tellg gives -1, so this also shows that the stream is still usable
        // after the read.
        EXPECT_EQ(fluxo.tellg(), std::istream::pos_type(posicao));
    }
}

TEST(QVORUtil, GUID) {
    const std::string a = TQVORUtil::GerarGUID(false);
    const std::string b = TQVORUtil::GerarGUID(true);
    EXPECT_TRUE(std::regex_match(a, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})"))) << a;
    EXPECT_TRUE(std::regex_match(b, std::regex(R"([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})"))) << b;
    // The 36 characters after the opening brace are the GUID without its braces. Comparing the raw
    // texts would prove nothing, as the braces alone make them differ.
    EXPECT_NE(a.substr(1, 36), b);
}

TEST(QVORUtil, StrToDateTimeFmt) {
    using qvor::db::EncodeDate;
    // Two-digit years turn between 50 and 51: 49 and 50 are read as 2049 and 2050, 51 as 1951. The
    // mask's letters may be in either case.
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("010249", "DDMMYY"), EncodeDate(2049, 2, 1));
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("010250", "ddmmyy"), EncodeDate(2050, 2, 1));
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("010251", "DDMMYY"), EncodeDate(1951, 2, 1));
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("15/03/2026", "DD/MM/YYYY"), EncodeDate(2026, 3, 15));
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("2026-03-15", "YYYY-MM-DD"), EncodeDate(2026, 3, 15));
    // The ten-character text does not fit the eight-character mask, and the result is 0, not an
    // exception. An impossible day, letters in place of digits and an empty text give the same 0.
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("15/03/2026", "DD/MM/YY"), 0);
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("31/02/2026", "DD/MM/YYYY"), 0);
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("aa/02/2026", "DD/MM/YYYY"), 0);
    EXPECT_EQ(TQVORUtil::StrToDateTimeFmt("", ""), 0);
}

}  // namespace
}  // namespace qvor::shell

#include "platform/db/MemTable.h"

namespace qvor::shell {
namespace {

// The four columns cover the export's choices: two ordinary ones, plus ICONX_STATUS and a column
// of image markup, which are both absent from the expected CSV.
class CsvDeTabela : public ::testing::Test {
protected:
    void SetUp() override {
        tabela.AddField("CODIGO", qvor::db::FieldType::Integer);
        tabela.AddField("Nome", qvor::db::FieldType::String);
        tabela.AddField("ICONX_STATUS", qvor::db::FieldType::String);
        tabela.AddField("FOTO", qvor::db::FieldType::String);
        tabela.CreateDataSet();
        // The name holds the CSV separator and a line break, either of which would split the cell
        // or the row if written as it is. It is expected back as "Ana Maria".
        Linha(1, "Ana;\r\nMaria", "x", "<img src=a>");
        Linha(2, "Bia", "y", "<img src=b>");
        // Appending leaves the table on the last record, so it is moved back for the test.
        tabela.First();
    }
    void Linha(int codigo, const char* nome, const char* icone, const char* foto) {
        tabela.Append();
        tabela.FieldByName("CODIGO").SetInteger(codigo);
        tabela.FieldByName("Nome").SetString(nome);
        tabela.FieldByName("ICONX_STATUS").SetString(icone);
        tabela.FieldByName("FOTO").SetString(foto);
        tabela.Post();
    }
    qvor::db::MemTable tabela{"cds"};
};

TEST_F(CsvDeTabela, ColunasLinhasESeparadores) {
    // Every cell ends with a semicolon, the last one too, and every row with CR LF. The header
    // shows the field names in upper case.
    EXPECT_EQ(TQVORUtil::DataSetToCSV(&tabela), "CODIGO;NOME;\r\n1;Ana Maria;\r\n2;Bia;\r\n");
    EXPECT_TRUE(tabela.Eof());
    // With captions given, only the columns named in them are exported, so CODIGO disappears. The
    // key is the upper-case field name, although the field was added as "Nome".
    const TQVORUtil::Legendas legendas{{"NOME", "Nome do credor"}};
    tabela.First();
    EXPECT_EQ(TQVORUtil::DataSetToCSV(&tabela, &legendas), "NOME DO CREDOR;\r\nAna Maria;\r\nBia;\r\n");
    EXPECT_EQ(TQVORUtil::DataSetToCSV(nullptr), "");

    // captions in upper case letter by letter, accents included
    struct Caso {
        const char* legenda;
        const char* cabecalho;
    };
    for (const Caso& c : {Caso{"Código", "CÓDIGO;"}, Caso{"Razão social", "RAZÃO SOCIAL;"},
                          Caso{"Nº da ação", "Nº DA AÇÃO;"}, Caso{"Município ü ñ ø", "MUNICÍPIO Ü Ñ Ø;"},
                          Caso{"straße", "STRAßE;"}}) {
        const TQVORUtil::Legendas l{{"NOME", c.legenda}};
        tabela.First();
        const std::string csv = TQVORUtil::DataSetToCSV(&tabela, &l);
        // Cutting at the first CR LF leaves the header row alone. The "ß" stays as it is in the
        // middle of upper-case letters.
        EXPECT_EQ(csv.substr(0, csv.find("\r\n")), c.cabecalho);
    }

    teste::PastaTemporaria pasta;
    // The folder "sub" does not exist yet, so the export has to create it.
    const auto arquivo = pasta.Caminho() / "sub" / "lista.csv";
    tabela.First();
    TQVORUtil::ExportarDataSetToCSV(&tabela, arquivo, &legendas);
    // The file starts with the UTF-8 byte order mark, which the string form above does not have.
    EXPECT_EQ(teste::LeBytes(arquivo), "\xEF\xBB\xBFNOME DO CREDOR;\r\nAna Maria;\r\nBia;\r\n");
}

}  // namespace
}  // namespace qvor::shell
