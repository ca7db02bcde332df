/*
 * Tests an INI reader and writer, first on byte strings and then on files in temporary folders.
 * Lookups ignore case and take the first match, and a write touches one line while every other
 * byte stays. Keys and values pass in and out as UTF-8, while Bytes() gives the content in the
 * file's own encoding. On top of this sits a source that keeps what it has read until the file's
 * identity changes, tested through a file system that counts its reads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/os/Ini.h"

using qvor::os::ArquivoIni;

TEST(ArquivoIni, SectionsAndKeysMatchWithoutCase) {
    auto ini = ArquivoIni::DeBytes("; comentario\r\n[QVOR]\r\nAno = 2026 \r\nServidor=\r\n[Outra]\r\nano=1999\r\n");
    // Blanks around the equals sign and at the end of the line belong to neither key nor value.
    // The "ano" of [Outra] must not answer for this section.
    EXPECT_EQ(ini.LerTexto("qvor", "ANO"), "2026");
    EXPECT_EQ(ini.LerTexto("Qvor", "ano"), "2026");
    EXPECT_EQ(ini.LerTexto("QVOR", "Servidor", "x"), "");  // present but empty: not the default
    EXPECT_EQ(ini.LerTexto("QVOR", "Falta", "padrao"), "padrao");
    EXPECT_EQ(ini.LerTexto("Nenhuma", "Ano", "p"), "p");
    EXPECT_EQ(ini.LerTexto("outra", "ANO"), "1999");
}

TEST(ArquivoIni, FirstDuplicateWinsAndQuotesAreRemoved) {
    auto ini = ArquivoIni::DeBytes("[A]\nk=\"um valor\"\nk=segundo\n[a]\nk=terceiro\n");
    // Neither the repeated key nor the repeated section, [a] being the same as [A], replaces the
    // first value.
    EXPECT_EQ(ini.LerTexto("A", "K"), "um valor");
}

TEST(ArquivoIni, WritingKeepsEveryOtherLine) {
    const std::string original = "; topo\r\n[QVOR]\r\n; nota do ano\r\nAno=2025\r\nServidor=srv\r\n\r\n[QVOR_DBGRID]\r\nX=1\r\n";
    auto ini = ArquivoIni::DeBytes(original);
    // The key is found whatever its case and keeps the file's spelling, so "ANO" leaves "Ano=2026"
    // behind.
    ini.EscreverTexto("qvor", "ANO", "2026");
    // A new key goes after the section's last filled line, before the blank one, so the gap ahead
    // of [QVOR_DBGRID] remains.
    ini.EscreverTexto("QVOR", "Novo", "n");
    // A section that does not exist yet is added at the end, set off by a blank line.
    ini.EscreverTexto("Extra", "Chave", "v");
    EXPECT_EQ(ini.Bytes(),
              "; topo\r\n[QVOR]\r\n; nota do ano\r\nAno=2026\r\nServidor=srv\r\nNovo=n\r\n\r\n[QVOR_DBGRID]\r\nX=1\r\n"
              "\r\n[Extra]\r\nChave=v\r\n");
}

TEST(ArquivoIni, RemovingASectionTakesItsLinesOnly) {
    auto ini = ArquivoIni::DeBytes("[QVOR]\r\nAno=2026\r\n[qxa]\r\nPORTACON=3063\r\n; nota\r\nOutra=1\r\n[Extra]\r\nX=1\r\n");
    // The section reaches from its heading to the next one, so the comment inside it goes too.
    // Removing an unknown section changes nothing.
    ini.ApagarSecao("QXA");
    ini.ApagarSecao("Nenhuma");
    EXPECT_FALSE(ini.ExisteSecao("QXA"));
    EXPECT_EQ(ini.Bytes(), "[QVOR]\r\nAno=2026\r\n[Extra]\r\nX=1\r\n");
    ini.ApagarSecao("Extra");  // the last section, to the end of the file
    EXPECT_EQ(ini.Bytes(), "[QVOR]\r\nAno=2026\r\n");
}

TEST(ArquivoIni, NewFileAndLineEndsAreKept) {
    ArquivoIni novo;
    novo.EscreverTexto("QVOR", "Ano", "2026");
    // Content started from nothing uses CR LF line ends.
    EXPECT_EQ(novo.Bytes(), "[QVOR]\r\nAno=2026\r\n");
    auto lf = ArquivoIni::DeBytes("[S]\nA=1");
    lf.EscreverTexto("S", "A", "2");
    // A file with bare LF ends, and none after its last line, is left that way.
    EXPECT_EQ(lf.Bytes(), "[S]\nA=2");
}

TEST(ArquivoIni, Windows1252FileIsReadAsUtf8AndWrittenBack) {
    // Neither E3 nor E9 begins a valid UTF-8 sequence here, which is how the file is recognised as
    // Windows-1252.
    auto ini = ArquivoIni::DeBytes("[S]\nCidade=S\xE3o Jos\xE9\n");
    EXPECT_EQ(ini.LerTexto("S", "Cidade"), "São José");
    ini.EscreverTexto("S", "Rua", "Praça");
    // The added ç is written as the single byte E7 to match the rest of the file. The literal is
    // split because a hex escape would also take in the "a" that follows.
    EXPECT_EQ(ini.Bytes(), "[S]\nCidade=S\xE3o Jos\xE9\nRua=Pra\xE7" "a\n");
    auto utf8 = ArquivoIni::DeBytes("[S]\nCidade=São José\n");
    EXPECT_EQ(utf8.LerTexto("S", "Cidade"), "São José");
    EXPECT_EQ(utf8.Bytes(), "[S]\nCidade=São José\n");
    // bytes that would spell a surrogate's code are no UTF-8: the file is Windows-1252
    EXPECT_EQ(ArquivoIni::DeBytes("[S]\nC=\xED\xBE\xAA\n").LerTexto("S", "C"), "í¾ª");
    // These are the borders of valid UTF-8: U+D7FF and U+E000 pass while the surrogates between
    // them fail, U+10FFFF is the last code and U+110000 is too high. C0 AF fails because it spells
    // a slash in two bytes instead of one.
    for (const auto& [bytes, valido] : std::vector<std::pair<std::string, bool>>{
             {"\xED\x9F\xBF", true}, {"\xED\xA0\x80", false}, {"\xED\xBE\xAA", false}, {"\xED\xBF\xBF", false},
             {"\xEE\x80\x80", true}, {"\xF4\x8F\xBF\xBF", true}, {"\xF4\x90\x80\x80", false}, {"\xC0\xAF", false}})
        EXPECT_EQ(qvor::os::Utf8Valido(bytes), valido) << bytes.size();
}

// Writing one key leaves every other byte as it was: the five bytes Windows-1252 leaves undefined, every
// other high byte, and a UTF-8 byte-order mark.
TEST(ArquivoIni, EveryOtherByteRoundTrips) {
    std::string todos;
    // The counter is an int because a char could never exceed 0xFF and the loop would not end.
    for (int b = 0x80; b <= 0xFF; ++b) todos += static_cast<char>(b);
    // In the first case each undefined byte is read as the control code of the same number, 81 as
    // U+0081, so the section can still be named in UTF-8. The others put a byte-order mark
    // straight before the heading, which must not hide the section. The last pairs that mark with
    // a lone E3, which is not UTF-8, and must still come back byte for byte.
    struct Caso {
        std::string antes, secao, depois;
    } casos[] = {
        {"[Se\x81\x8D\x8F\x90\x9D]\r\nA=1\r\nT=" + todos + "\r\n", "Se\u0081\u008D\u008F\u0090\u009D",
         "[Se\x81\x8D\x8F\x90\x9D]\r\nA=2\r\nT=" + todos + "\r\n"},
        {"\xEF\xBB\xBF[S]\nA=1\nC=S\xC3\xA3o\n", "S", "\xEF\xBB\xBF[S]\nA=2\nC=S\xC3\xA3o\n"},
        {"\xEF\xBB\xBF[S]\nA=1\n", "S", "\xEF\xBB\xBF[S]\nA=2\n"},
        {"\xEF\xBB\xBF[S]\nA=1\nC=S\xE3o\n", "S", "\xEF\xBB\xBF[S]\nA=2\nC=S\xE3o\n"},
    };
    for (const auto& c : casos) {
        auto ini = ArquivoIni::DeBytes(c.antes);
        ASSERT_TRUE(ini.ExisteSecao(c.secao)) << c.antes;
        EXPECT_EQ(ini.LerTexto(c.secao, "A"), "1");
        EXPECT_EQ(ini.Bytes(), c.antes);
        ini.EscreverTexto(c.secao, "A", "2");
        EXPECT_EQ(ini.Bytes(), c.depois);
        EXPECT_TRUE(ArquivoIni::DeBytes(ini.Bytes()).ExisteSecao(c.secao));
    }
    EXPECT_EQ(qvor::os::Utf8ParaWin1252(qvor::os::Win1252ParaUtf8(todos)), todos);
    // A character that Windows-1252 lacks becomes a question mark, so this direction can lose
    // text.
    EXPECT_EQ(qvor::os::Utf8ParaWin1252("\u4E2D"), "?");
}

TEST(ArquivoIni, FileNameIsFoundWithoutCaseAndSavedInPlace) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char modelo[] = "/tmp/qvor-ini-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    const std::filesystem::path pasta(modelo);
    { std::ofstream(pasta / "Qvor.ini") << "[QVOR]\nano=2026\n"; }
    auto ini = ArquivoIni::Ler((pasta / "QVOR.INI").string());
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->LerTexto("QVOR", "Ano"), "2026");
    ini->EscreverTexto("QVOR", "Ano", "2027");
    // Saving under another case must write to the existing Qvor.ini and not create a second file
    // beside it.
    ASSERT_TRUE(ini->Salvar((pasta / "qvor.INI").string()));
    EXPECT_TRUE(std::filesystem::exists(pasta / "Qvor.ini"));
    // Where the file system itself ignores case, "qvor.INI" does exist but is the same file, which
    // is allowed; only a separate second file fails.
    EXPECT_FALSE(std::filesystem::exists(pasta / "qvor.INI") && !std::filesystem::equivalent(pasta / "qvor.INI", pasta / "Qvor.ini"));
    EXPECT_EQ(ArquivoIni::Ler((pasta / "Qvor.ini").string())->LerTexto("qvor", "ANO"), "2027");
    EXPECT_FALSE(ArquivoIni::Ler((pasta / "falta.ini").string()).has_value());
    std::filesystem::remove_all(pasta);
}

namespace {

// The real file system, counting the file reads; its files' states are taken as settled when asked.
class ArquivosContados final : public qvor::os::ISistemaArquivos {
public:
    // While true, every existing file is reported as settled, so files written a moment ago can be
    // kept. When false, the real answer passes through.
    bool assentados = true;
    // Mutable because LerArquivo is const and still has to count.
    mutable int leituras = 0;
    bool ExisteArquivo(const std::string& c) const override { return real_.ExisteArquivo(c); }
    bool ExisteDiretorio(const std::string& c) const override { return real_.ExisteDiretorio(c); }
    bool CriarDiretorios(const std::string& c) override { return real_.CriarDiretorios(c); }
    bool CopiarArquivo(const std::string& o, const std::string& d) override { return real_.CopiarArquivo(o, d); }
    std::optional<std::string> LerArquivo(const std::string& c) const override {
        ++leituras;
        return real_.LerArquivo(c);
    }
    std::optional<qvor::os::IdentidadeArquivo> Identidade(const std::string& c) const override {
        auto id = real_.Identidade(c);
        if (id && assentados) id->assentado = true;
        return id;
    }

private:
    qvor::os::SistemaArquivosReal real_;
};

}  // namespace

TEST(FonteIniArquivos, ReadsAFileAgainOnlyWhenItChanged) {
    char modelo[] = "/tmp/qvor-ini-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    const std::filesystem::path pasta(modelo);
    const std::string arquivo = (pasta / "QVOR.INI").string();
    { std::ofstream(arquivo) << "[QVOR]\nAno=2025\nServidor=srv\n"; }
    ArquivosContados arquivos;
    // The source reads through the counting file system, which is declared first so that it
    // outlives the source.
    qvor::os::FonteIniArquivos fonte(arquivos);

    // unchanged: one read answers every key
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Ano"), "2025");
    EXPECT_EQ(fonte.LerTexto(arquivo, "qvor", "SERVIDOR"), "srv");
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Falta", "p"), "p");
    // The missing key also counts: its default is given without a new read.
    EXPECT_EQ(arquivos.leituras, 1);
    // the same name in another case is the same file
    EXPECT_EQ(fonte.LerTexto((pasta / "qvor.ini").string(), "QVOR", "Ano"), "2025");

    // rewritten in place, and replaced whole with the same size (another file, as a save makes it)
    { std::ofstream(arquivo) << "[QVOR]\nAno=2026\nServidor=outro\n"; }
    // The longer server name changes the file's size, so the kept content no longer matches.
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Servidor"), "outro");
    auto ini = qvor::os::ArquivoIni::Ler(arquivo);
    ini->EscreverTexto("QVOR", "Ano", "2027");
    ASSERT_TRUE(ini->Salvar(arquivo));
    // 2026 and 2027 have the same length, so the size alone could not reveal this change.
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Ano"), "2027");
    // The count is compared with a snapshot, because the steps above may have needed several reads
    // and only a further one would be wrong.
    const int lidas = arquivos.leituras;
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Ano"), "2027");
    EXPECT_EQ(arquivos.leituras, lidas);

    // a file that had not settled when read is read on every call: a rewrite with the same size and
    // times is seen too
    arquivos.assentados = false;
    { std::ofstream(arquivo) << "[QVOR]\nAno=2028\nServidor=outro\n"; }
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Ano"), "2028");
    { std::ofstream(arquivo) << "[QVOR]\nAno=2029\nServidor=outro\n"; }
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Ano"), "2029");

    // gone: the default
    std::filesystem::remove(arquivo);
    // Content read earlier must not answer for a file that has been removed.
    EXPECT_EQ(fonte.LerTexto(arquivo, "QVOR", "Ano", "nada"), "nada");
    std::filesystem::remove_all(pasta);
}

TEST(SistemaArquivosReal, AFileJustWrittenHasNotSettled) {
    char modelo[] = "/tmp/qvor-ini-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    const std::filesystem::path pasta(modelo);
    { std::ofstream(pasta / "a.ini") << "[A]\nk=1\n"; }
    qvor::os::SistemaArquivosReal real;
    const auto id = real.Identidade((pasta / "A.INI").string());
    ASSERT_TRUE(id.has_value());
    // Another write moments later could leave the same size and time, so this state cannot yet
    // prove that the file is unchanged.
    EXPECT_FALSE(id->assentado);
    // "[A]" and "k=1" with a line feed each make 4 + 4 bytes.
    EXPECT_EQ(id->tamanho, 8);
    EXPECT_FALSE(real.Identidade((pasta / "falta.ini").string()).has_value());
    EXPECT_FALSE(real.Identidade(pasta.string()).has_value());  // a folder is no file
    std::filesystem::remove_all(pasta);
}
