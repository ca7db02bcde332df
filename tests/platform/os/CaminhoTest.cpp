/*
 * Checks path functions that work on text alone, an in-memory file system and a replaceable
 * program clock. The path style or separator is passed in where it matters, so Windows and Linux
 * rules are both tested on one machine.
 */
#include <gtest/gtest.h>

#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"

using namespace qvor::os;

TEST(Caminho, DrivePartPerStyle) {
    EXPECT_TRUE(TemUnidade("C:\\QVOR_8\\", EstiloCaminho::Windows));
    EXPECT_TRUE(TemUnidade("\\\\srv\\share", EstiloCaminho::Windows));
    // A relative path has no drive part, and a leading slash counts as one only in the Linux
    // style.
    EXPECT_FALSE(TemUnidade("perfis\\teste", EstiloCaminho::Windows));
    EXPECT_FALSE(TemUnidade("/dados", EstiloCaminho::Windows));
    EXPECT_TRUE(TemUnidade("/dados", EstiloCaminho::Linux));
    EXPECT_FALSE(TemUnidade("perfis/teste", EstiloCaminho::Linux));
}

TEST(Caminho, FolderNameAndJoin) {
    // The folder keeps its final separator, so folder and name put together give the path again.
    EXPECT_EQ(PastaDe("C:\\Apps\\murave8_2026.exe", EstiloCaminho::Windows), "C:\\Apps\\");
    EXPECT_EQ(NomeDe("C:\\Apps\\murave8_2026.exe", EstiloCaminho::Windows), "murave8_2026.exe");
    EXPECT_EQ(PastaDe("/opt/q/murave", EstiloCaminho::Linux), "/opt/q/");
    EXPECT_EQ(Juntar("/a", "b.xml", '/'), "/a/b.xml");
    EXPECT_EQ(Juntar("/a/", "b.xml", '/'), "/a/b.xml");
    EXPECT_EQ(ComSeparadorFinal("C:\\x", '\\'), "C:\\x\\");
    // An empty path stays empty; a separator added to it would name the root.
    EXPECT_EQ(ComSeparadorFinal("", '\\'), "");
    EXPECT_EQ(ExtensaoDe("c:\\f\\base.fdb"), ".fdb");
    // A dot in a folder's name is no extension.
    EXPECT_EQ(ExtensaoDe("c:\\f.d\\base"), "");
}

TEST(SistemaArquivosMemoria, FoldersFilesAndRefusedCreation) {
    SistemaArquivosMemoria fs('\\');
    fs.AdicionarArquivo("C:\\Apps\\QVOR.INI", "[QVOR]");
    EXPECT_TRUE(fs.ExisteDiretorio("c:\\apps\\"));
    EXPECT_TRUE(fs.ExisteArquivo("C:\\APPS\\qvor.ini"));
    fs.RecusarCriacao("Z:\\");
    // Refusing "Z:\" also refuses the folders below it.
    EXPECT_FALSE(fs.CriarDiretorios("Z:\\a\\b"));
    EXPECT_TRUE(fs.CriarDiretorios("C:\\Apps\\x\\y\\"));
    EXPECT_TRUE(fs.ExisteDiretorio("C:\\Apps\\x"));
    // Creating x\y makes x as well, yet the successful call leaves one entry and the refused one
    // leaves none.
    ASSERT_EQ(fs.Criados().size(), 1u);
    EXPECT_TRUE(fs.CopiarArquivo("C:\\Apps\\QVOR.INI", "C:\\Apps\\x\\QVOR.INI"));
    EXPECT_EQ(fs.LerArquivo("c:\\apps\\x\\qvor.ini"), "[QVOR]");
}

TEST(Relogio, FixedClockGivesTheDay) {
    using namespace std::chrono;
    RelogioFixo r(year{2026} / 5 / 31);
    EXPECT_EQ(r.Hoje(), year{2026} / 5 / 31);
    DefinirRelogioPrograma(&r);
    EXPECT_EQ(RelogioPrograma().Hoje(), year{2026} / 5 / 31);
    // The clock set above is a local variable, so it is taken out before it goes out of scope.
    DefinirRelogioPrograma(nullptr);
    EXPECT_FALSE(PastaExecutavel().empty());
}
