/*
 * Checks how TCaminhos turns a kind code, the executable's path and the settings of QVOR.INI into
 * folders and database paths, with files and environment variables held in memory. A test builds
 * one or more Estacao objects, adds what it needs, asks for a TCaminhos and compares the exact
 * text answered, the folders made or the message caught. Files, arguments and switches that decide
 * the profile have to be set before the first question, because an instance works its profile
 * folder out once.
 */
#include <gtest/gtest.h>

#include "DataModules/UCaminhos.h"
#include "platform/os/ErroConversao.h"

using namespace qvor;
using datamodules::ContextoCaminhos;
using datamodules::ErroCaminho;
using datamodules::TCaminhos;

namespace {

// A workstation held in memory: the executable, its QVOR.INI and whatever a test adds.
struct Estacao {
    // ini is built on fs, so fs has to stay declared before it: members are initialised in
    // declaration order. ctx then receives addresses of the members and callbacks that capture
    // this, so an Estacao must stay where it was constructed; the ctx of a copy would still point
    // into the first object.
    explicit Estacao(std::string exe = "C:\\Apps\\murave8_2026.exe", os::EstiloCaminho estilo = os::EstiloCaminho::Windows)
        : fs(os::Separador(estilo)), ini(fs) {
        ctx.arquivos = &fs;
        ctx.ambiente = &amb;
        ctx.ini = &ini;
        ctx.estilo = estilo;
        ctx.caminhoExecutavel = std::move(exe);
        ctx.instalaTelaExcecao = [this] { ++instalacoes; };
        // Title and text are joined with "|" so that one comparison covers both. The string keeps
        // the last message and stays empty when none was raised.
        ctx.erroPerfil = [this](const std::string& titulo, const std::string& texto) { mensagem = titulo + "|" + texto; };
        // Has to follow the assignment of caminhoExecutavel, from which the folder is cut:
        // C:\Apps\murave8_2026.exe gives C:\Apps\.
        fs.AdicionarDiretorio(os::PastaDe(ctx.caminhoExecutavel, estilo));
    }
    std::string Pasta() const { return os::PastaDe(ctx.caminhoExecutavel, ctx.estilo); }
    // Writes the file beside the executable and supplies the section header, so the text passed in
    // holds key=value lines alone. It relies on Pasta() ending in a separator.
    void Qvor(const std::string& corpo) { fs.AdicionarArquivo(Pasta() + "QVOR.INI", "[QVOR]\r\n" + corpo); }
    // Builds a new TCaminhos from ctx as it stands at this moment. What one instance remembers is
    // not shared with the next, so a test keeps the result in a variable when it checks remembered
    // state and calls this again for a fresh start.
    TCaminhos Caminhos() { return TCaminhos(ctx); }

    os::SistemaArquivosMemoria fs;
    os::AmbienteMemoria amb;
    os::FonteIniArquivos ini;
    ContextoCaminhos ctx;
    int instalacoes = 0;
    std::string mensagem;
};

struct CasoTipo {
    const char* tipo;
    const char* esperado;
};

const char* const kServidor =
    "Ano=2026\r\nServidor=srv\r\nServidorFOTOS=fotosrv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/QVOR_8/\r\n"
    "Caminho_Base_Fotos=/fotos/\r\nDiretorio_Servidor=S:\\Qvor_8\\\r\n";

}  // namespace

// With Ano=2026, A counts years back and P or S forward, by one when no number is given: BA is
// 2025, BA3 is 2023, BP2 is 2028. The number may also stand before the letter, so B2A is 2024, and
// B3AX is 2023 with its last letter ignored. BK kinds are the server path without the srv: prefix.
// An unknown kind answers an empty text.
TEST(CaminhoBaseDados, ServerModeTable) {
    Estacao e;
    e.Qvor(kServidor);
    auto c = e.Caminhos();
    const CasoTipo casos[] = {
        {"B", "srv:/dados/QVOR_8/ARQ2026/"},
        {"BA", "srv:/dados/QVOR_8/ARQ2025/"},
        {"BA3", "srv:/dados/QVOR_8/ARQ2023/"},
        {"ba3", "srv:/dados/QVOR_8/ARQ2023/"},
        {"BP", "srv:/dados/QVOR_8/ARQ2027/"},
        {"BP2", "srv:/dados/QVOR_8/ARQ2028/"},
        {"BS", "srv:/dados/QVOR_8/ARQ2027/"},
        {"B2A", "srv:/dados/QVOR_8/ARQ2024/"},
        {"B3AX", "srv:/dados/QVOR_8/ARQ2023/"},
        {"B5A", "srv:/dados/QVOR_8/ARQ2021/"},
        {"TB", "srv:/dados/QVOR_8/TABDEF/"},
        {"BF", "fotosrv:/fotos/FOTOS/QVORFOTOS.FDB"},
        {"BK", "/dados/QVOR_8/ARQ2026/"},
        {"BKA", "/dados/QVOR_8/ARQ2025/"},
        {"BKT", "/dados/QVOR_8/ARQ2026/TEMP/"},
        {"BKF", "/fotos/FOTOS/QVORFOTOS.FDB"},
        {"D", "S:\\Qvor_8\\ARQ2026\\"},
        {"DA", "S:\\Qvor_8\\ARQ2025\\"},
        {"DA2", "S:\\Qvor_8\\ARQ2024\\"},
        {"DS", "S:\\Qvor_8\\ARQ2027\\"},
        {"DF", "S:\\Qvor_8\\FOTOS\\"},
        {"AP", "S:\\Qvor_8\\"},
        {"EXE", "S:\\QVOR_8\\"},
        {"TD", "S:\\QVOR_8\\TABDEF\\"},
        {"RTM", "S:\\Qvor_8\\RTM\\"},
        {"DE", "S:\\Qvor_8\\ARQ2026\\EXPORTA\\"},
        {"TPB", "/dados/QVOR_8/ARQ2026\\TEMP\\"},
        {"XYZ", ""},
    };
    for (const auto& caso : casos) EXPECT_EQ(c.CaminhoBaseDados(caso.tipo), caso.esperado) << caso.tipo;
    // the working folders were created on the workstation
    EXPECT_TRUE(e.fs.ExisteDiretorio("S:\\QVOR_8\\TABDEF\\"));
    // This folder comes from TPB, which answers a server path but creates its folder under the
    // workstation's root.
    EXPECT_TRUE(e.fs.ExisteDiretorio("S:\\Qvor_8\\ARQ2026\\TEMP"));
    // A lower bound only; the exact number of installations is checked for CaminhoArquivoIni
    // further down.
    EXPECT_GE(e.instalacoes, 1);
}

// The server-mode fallbacks (the table-definition root from the product-family root of the databases' root,
// a blank workstation root from Diretorio_Servidor) and the folder each kind makes on the workstation, which
// for the server-side kinds is not the path answered.
TEST(CaminhoBaseDados, ServerModeFallbacksAndTheFolderMade) {
    // Both roots lie one folder below the product-family folder, which makes the climb visible:
    // from /dados/qvor_8/base/ TB goes up to /dados/QVOR_8/TABDEF/, with the family folder
    // answered in upper case.
    const std::string base = "Ano=2026\r\nServidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/qvor_8/base/\r\n"
                             "Caminho_Base_Fotos=/fotos/\r\nDiretorio_Servidor=S:\\Qvor_8\\ds\\\r\n";
    struct Caso {
        std::string ini;
        const char* tipo;
        const char* esperado;
        const char* criado;  // "" when nothing is made
    };
    // A configured server root for TABDEF is used as given, /tab becoming tsrv:/tab/TABDEF/,
    // whereas the workstation's one is first cut to its family folder, T:\qvor_8\dst becoming
    // T:\QVOR_8\TABDEF\. Of the two workstation kinds, TD creates its folder and DF does not.
    const Caso casos[] = {
        {base, "TB", "srv:/dados/QVOR_8/TABDEF/", ""},
        {base + "Caminho_Base_Dados_TABDEF=/tab\r\nServidorTABDEF=tsrv\r\n", "TB", "tsrv:/tab/TABDEF/", ""},
        {base + "Diretorio_Servidor_TABDEF= \r\n", "TD", "S:\\QVOR_8\\TABDEF\\", "S:\\QVOR_8\\TABDEF\\"},
        {base + "Diretorio_Servidor_TABDEF=T:\\qvor_8\\dst\r\n", "TD", "T:\\QVOR_8\\TABDEF\\", "T:\\QVOR_8\\TABDEF\\"},
        {base + "Diretorio_Servidor_FOTOS= \r\n", "DF", "S:\\Qvor_8\\ds\\FOTOS\\", ""},
        {base + "Diretorio_Servidor_FOTOS=F:\\dsf\\\r\n", "DF", "F:\\dsf\\FOTOS\\", ""},
        {base, "BKAB", "/dados/qvor_8/base/ARQ2026\\BCK\\", "S:\\Qvor_8\\ds\\ARQ2026\\BCK\\"},
        {base, "BKAD", "S:\\Qvor_8\\ds\\ARQ2026\\BCK\\", "S:\\Qvor_8\\ds\\ARQ2026\\BCK\\"},
        {base, "TPB", "/dados/qvor_8/base/ARQ2026\\TEMP\\", "S:\\Qvor_8\\ds\\ARQ2026\\TEMP\\"},
        {base, "BKT", "/dados/qvor_8/base/ARQ2026/TEMP/", ""},
    };
    for (const Caso& c : casos) {
        // A new station for each case, so that Criados() holds only what this one kind made.
        Estacao e;
        e.Qvor(c.ini);
        auto caminhos = e.Caminhos();
        EXPECT_EQ(caminhos.CaminhoBaseDados(c.tipo), c.esperado) << c.tipo << "\n" << c.ini;
        // An empty criado becomes an empty list, not a list with one empty text, so the comparison
        // also fails when a folder turns up where none is expected.
        const std::vector<std::string> criados = *c.criado ? std::vector<std::string>{c.criado} : std::vector<std::string>{};
        EXPECT_EQ(e.fs.Criados(), criados) << c.tipo << "\n" << c.ini;
    }
}

// Without Servidor, B and D answer the same local path. B4A still counts back to 2022, but B5A,
// BKA and the unknown XYZ answer the table-definition folder, where server mode gives B5A and BKA
// a year folder and XYZ an empty text.
TEST(CaminhoBaseDados, LocalModeTable) {
    Estacao e;
    e.Qvor("ano=2026\r\nCaminho_Base_Dados=C:\\qvor_8\\dados\\\r\n");
    auto c = e.Caminhos();
    const CasoTipo casos[] = {
        {"TD", "C:\\QVOR_8\\TABDEF\\"},      {"EXE", "C:\\QVOR_8\\"},
        {"B", "C:\\qvor_8\\dados\\ARQ2026\\"}, {"D", "C:\\qvor_8\\dados\\ARQ2026\\"},
        {"DA", "C:\\qvor_8\\dados\\ARQ2025\\"}, {"BA2", "C:\\qvor_8\\dados\\ARQ2024\\"},
        {"B4A", "C:\\qvor_8\\dados\\ARQ2022\\"}, {"B5A", "C:\\QVOR_8\\TABDEF\\"},
        {"BKA", "C:\\QVOR_8\\TABDEF\\"},     {"AP", "C:\\qvor_8\\dados\\"},
        {"XYZ", "C:\\QVOR_8\\TABDEF\\"},     {"DE", "C:\\qvor_8\\dados\\ARQ2026\\EXPORTA\\"},
        {"RTM", "C:\\qvor_8\\dados\\RTM\\"},
    };
    for (const auto& caso : casos) EXPECT_EQ(c.CaminhoBaseDados(caso.tipo), caso.esperado) << caso.tipo;
    EXPECT_TRUE(e.fs.ExisteDiretorio("C:\\qvor_8\\dados\\ARQ2026\\EXPORTA"));
}

// The value is compared with its case: linux does not count as LINUX, so the year folder ends in a
// backslash while the slashes already in Caminho_Base_Dados stay as written.
TEST(CaminhoBaseDados, ServerSeparatorIsSlashOnlyForLinuxAsWritten) {
    Estacao e;
    e.Qvor("Ano=2026\r\nServidor=srv\r\nSO_Servidor=linux\r\nCaminho_Base_Dados=/dados/QVOR_8/\r\n");
    EXPECT_EQ(e.Caminhos().CaminhoBaseDados("B"), "srv:/dados/QVOR_8/ARQ2026\\");
}

TEST(CaminhoBaseDados, LinuxWorkstation) {
    Estacao e("/opt/murave/murave8_2026", os::EstiloCaminho::Linux);
    e.Qvor("Ano=2026\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/srv/qvor_8/dados/\r\n");
    auto c = e.Caminhos();
    EXPECT_EQ(c.CaminhoBaseDados("D"), "/srv/qvor_8/dados/ARQ2026/");
    EXPECT_EQ(c.CaminhoBaseDados("TD"), "/srv/QVOR_8/TABDEF/");
    EXPECT_EQ(c.CaminhoArquivoIni("QVOR.INI"), "/opt/murave/");
}

TEST(CaminhoBaseDados, Failures) {
    Estacao e;
    e.Qvor("Ano=20x6\r\nCaminho_Base_Dados=Z:\\dados\\\r\n");
    // With the whole drive refused, B still answers its path, while RTM, which has to create its
    // folder, raises ErroCaminho.
    e.fs.RecusarCriacao("Z:\\");
    auto c = e.Caminhos();
    EXPECT_EQ(c.CaminhoBaseDados("B"), "Z:\\dados\\ARQ20x6\\");  // no arithmetic: the year as written
    // a year that is not a number, where the kind counts years, is a conversion error (not a folder error)
    try {
        c.CaminhoBaseDados("BA");
        FAIL();
    } catch (const qvor::os::ErroConversao& erro) {
        EXPECT_STREQ(erro.what(), "'20x6' não é um valor inteiro válido");
    }
    try {
        c.CaminhoBaseDados("RTM");
        FAIL();
    } catch (const ErroCaminho& erro) {
        EXPECT_STREQ(erro.what(), "Não é possível criar o diretório: Z:\\dados\\RTM\\");
    }
    Estacao s;
    s.Qvor(std::string(kServidor) + "");
    // In BAX the X stands where the number of years is read, hence the conversion error; in B3AX
    // the number comes first.
    EXPECT_THROW(s.Caminhos().CaminhoBaseDados("BAX"), qvor::os::ErroConversao);
}

TEST(CaminhoArquivoIni, ProfileFolderOnlyForTheFileItHolds) {
    Estacao e;
    // The text from # on is dropped, and a relative folder is taken from the executable's folder:
    // perfis\teste becomes C:\Apps\perfis\teste\.
    e.fs.AdicionarArquivo("C:\\Apps\\qvor_perfil.on", "murave8_2026.exe = perfis\\teste # comment\r\n");
    e.fs.AdicionarArquivo("C:\\Apps\\perfis\\teste\\QVOR.INI", "[QVOR]");
    auto c = e.Caminhos();
    EXPECT_EQ(c.PerfilBase(), "C:\\Apps\\perfis\\teste\\");
    EXPECT_EQ(c.CaminhoArquivoIni("QVOR.INI"), "C:\\Apps\\perfis\\teste\\");
    EXPECT_EQ(c.CaminhoArquivoIni("MURAVE.INI"), "C:\\Apps\\");
    // Added after c has already answered: the profile folder is remembered, but whether it holds
    // the file is looked up on each call, and without regard to case.
    e.fs.AdicionarArquivo("C:\\Apps\\perfis\\teste\\murave.ini", "");
    EXPECT_EQ(c.CaminhoArquivoIni("MURAVE.INI"), "C:\\Apps\\perfis\\teste\\");
}

// The first line that names the executable decides. In the second list its folder does not exist,
// so the answer is empty and D:\outro on the next line is not tried. The third list shows that a
// full path in another case also names the executable.
TEST(PerfilBase, ProfileListLines) {
    struct Caso {
        const char* lista;
        bool criaPasta;
        const char* esperado;
    } casos[] = {
        {"murave8_2026.exe = perfis\\teste # comment\n", true, "C:\\Apps\\perfis\\teste\\"},
        {"murave8_2026.exe = perfis\\teste # comment\nmurave8_2026.exe = D:\\outro\n", false, ""},
        {"# murave8_2026.exe = perfis\\teste\nC:\\APPS\\MURAVE8_2026.EXE=D:\\outro\\\n", false, "D:\\outro\\"},
        {"outro.exe = perfis\\teste\nsem igual\n = perfis\\teste\nmurave8_2026.exe =\n", true, ""},
    };
    for (const auto& caso : casos) {
        Estacao e;
        e.fs.AdicionarArquivo("C:\\Apps\\qvor_perfil.on", caso.lista);
        e.fs.AdicionarDiretorio("D:\\outro");
        if (caso.criaPasta) e.fs.AdicionarDiretorio("C:\\Apps\\perfis\\teste");
        EXPECT_EQ(e.Caminhos().PerfilBase(), caso.esperado) << caso.lista;
    }
}

TEST(PerfilBase, WorkedOutOnce) {
    Estacao e;
    auto c = e.Caminhos();
    // An empty result is remembered too, so the list added next is seen by a new TCaminhos and not
    // by c.
    EXPECT_EQ(c.PerfilBase(), "");
    e.fs.AdicionarArquivo("C:\\Apps\\qvor_perfil.on", "murave8_2026.exe=C:\\p\n");
    e.fs.AdicionarDiretorio("C:\\p");
    EXPECT_EQ(c.PerfilBase(), "");
    EXPECT_EQ(e.Caminhos().PerfilBase(), "C:\\p\\");
}

TEST(PerfilBase, CommandLineProfileInDevelopmentMode) {
    Estacao e;
    // The switch is matched without regard to case and its value is trimmed. A bare name is taken
    // under C:\QVOR_8\, not under the executable's folder.
    e.ctx.argumentos = {"123", "dev", "/PERFIL= teste "};
    e.ctx.modoDesenvolvimento = true;
    e.fs.AdicionarArquivo("C:\\QVOR_8\\teste\\QVOR.INI", "[QVOR]");
    EXPECT_EQ(e.Caminhos().PerfilLinhaComando(), "teste");
    EXPECT_EQ(e.Caminhos().PerfilBase(), "C:\\QVOR_8\\teste\\");

    Estacao sem;
    // A profile without a QVOR.INI is not used: the base stays empty and the message gives the
    // full path of the file that was looked for.
    sem.ctx.argumentos = {"123", "dev", "/perfil=D:\\vazio"};
    sem.ctx.modoDesenvolvimento = true;
    EXPECT_EQ(sem.Caminhos().PerfilBase(), "");
    EXPECT_EQ(sem.mensagem,
              "QVOR - perfil de base|Perfil da linha de comando sem QVOR.INI:\r\n\r\nD:\\vazio\\QVOR.INI\r\n\r\n"
              "Corrija o argumento /perfil= ou retire-o para usar o qvor_perfil.on.");

    Estacao fora;  // outside development mode the argument is not looked at
    fora.ctx.argumentos = {"123", "x", "/perfil=D:\\vazio"};
    EXPECT_EQ(fora.Caminhos().PerfilBase(), "");
    EXPECT_EQ(fora.mensagem, "");
}

TEST(CaminhoArquivoIni, TerminalServicesPerUserFolder) {
    Estacao e("D:\\Prefeitura Norte\\QVOR_8\\murave8_2026.exe");
    // The second switch puts the folder above QVOR_8 into the per-user path, with its space turned
    // into an underscore: Prefeitura Norte becomes Prefeitura_Norte.
    e.Qvor("TERMINAL_SERVICES= S \r\nTERMINAL_SERVICES_INSTALL_BRESANTO_CIDADE_QVOR_EXES=S\r\nAno=2026\r\n");
    e.amb.Definir("APPDATA", "C:\\Users\\usuario\\AppData\\Roaming");
    const std::string usuario = "C:\\Users\\usuario\\AppData\\Roaming\\Bresanto\\Prefeitura_Norte\\QVOR_8\\";
    EXPECT_EQ(e.Caminhos().CaminhoArquivoIni("QVOR.INI"), usuario);
    EXPECT_TRUE(e.fs.ExisteArquivo(usuario + "QVOR.INI"));
    EXPECT_EQ(e.Caminhos().CaminhoArquivoIni("MURAVE.INI"), "D:\\Prefeitura Norte\\QVOR_8\\");  // nothing to copy

    Estacao semCidade("D:\\Prefeitura Norte\\QVOR_8\\murave8_2026.exe");
    semCidade.Qvor("TERMINAL_SERVICES=S\r\n");
    semCidade.amb.Definir("APPDATA", "C:\\Users\\u");
    EXPECT_EQ(semCidade.Caminhos().CaminhoArquivoIni("QVOR.INI"), "C:\\Users\\u\\Bresanto\\QVOR_8\\");

    Estacao dominio("D:\\Prefeitura Norte\\QVOR_8\\murave8_2026.exe");
    dominio.Qvor("TERMINAL_SERVICES=S\r\n");
    dominio.amb.Definir("APPDATA", "C:\\Users\\u");
    // A domain equal to dominioFabricante, compared trimmed and without regard to case, adds that
    // same folder without the second switch.
    dominio.amb.Definir("USERDOMAIN", " fabrica ");
    dominio.ctx.dominioFabricante = "FABRICA";
    EXPECT_EQ(dominio.Caminhos().CaminhoArquivoIni("QVOR.INI"), "C:\\Users\\u\\Bresanto\\Prefeitura_Norte\\QVOR_8\\");

    Estacao recusa("D:\\Prefeitura Norte\\QVOR_8\\murave8_2026.exe");
    recusa.Qvor("TERMINAL_SERVICES=S\r\n");
    recusa.amb.Definir("APPDATA", "C:\\Users\\u");
    // When the per-user folder cannot be created, the answer falls back to the executable's folder
    // and nothing is raised.
    recusa.fs.RecusarCriacao("C:\\Users");
    EXPECT_EQ(recusa.Caminhos().CaminhoArquivoIni("QVOR.INI"), "D:\\Prefeitura Norte\\QVOR_8\\");
}

TEST(CaminhoArquivoIni, ExceptionFormIsInstalledOnEveryCallButForTheServerTool) {
    Estacao e;
    auto c = e.Caminhos();
    c.CaminhoArquivoIni("QVOR.INI");
    c.CaminhoArquivoIni("QVOR.INI");
    EXPECT_EQ(e.instalacoes, 2);
    // The server tool is recognised whatever the case of its file name, since the name is reduced
    // to lower case without extension.
    Estacao s("C:\\Apps\\ORDVIK_SERVIDOR.EXE");
    s.Caminhos().CaminhoArquivoIni("QVOR.INI");
    EXPECT_EQ(s.instalacoes, 0);
    EXPECT_EQ(s.Caminhos().NomeExecutavel(), "ordvik_servidor");
}

TEST(TestaConexaoBase, WorkstationKindBecomesServerKind) {
    Estacao e;
    e.Qvor(kServidor);
    std::vector<std::string> pedidos;
    e.ctx.abreBanco = [&](const std::string& banco) {
        pedidos.push_back(banco);
        // An exception from abreBanco has to come back from TestaConexaoBase as false.
        if (banco.find("TABDEF") != std::string::npos) throw std::runtime_error("unavailable database");
        return true;
    };
    auto c = e.Caminhos();
    // D is asked as B, TD as TB and DA as BA, so abreBanco receives the server's path and not the
    // one on S:.
    EXPECT_TRUE(c.TestaConexaoBase("QVOR2026.FDB", "D"));
    EXPECT_FALSE(c.TestaConexaoBase("TCE_PCASP.FDB", "TD"));
    EXPECT_TRUE(c.TestaConexaoBase("QVOR2025.FDB", "DA"));
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0], "srv:/dados/QVOR_8/ARQ2026/QVOR2026.FDB");
    EXPECT_EQ(pedidos[1], "srv:/dados/QVOR_8/TABDEF/TCE_PCASP.FDB");
    EXPECT_EQ(pedidos[2], "srv:/dados/QVOR_8/ARQ2025/QVOR2025.FDB");
    EXPECT_FALSE(c.TestaConexaoBase("X.FDB", "BAX"));  // conversion error: false, nothing raised
}
