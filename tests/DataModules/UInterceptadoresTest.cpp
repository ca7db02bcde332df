/*
 * Checks the rules the program lays over its datasets, the helpers around them and the settings of
 * its database connections. Partition source, options, notice callback and paths are process-wide
 * state, so what a test sets there has to be put back before the next one runs. ProgramaFixo does
 * that for the partition source and the options; other settings are restored at the end of the
 * test that changes them. A new row passes through the caller's handler first, then receives
 * partition and temporary key, and its required fields are examined when it is posted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "DataModules/UCaminhos.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/UdmBase.h"
#include "DataModules/UQVORCommit.h"
#include "platform/db/Errors.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Ini.h"

using namespace qvor;
using datamodules::TMemTablePrograma;
using datamodules::TOpcoesPrograma;

namespace {

// Restores the program's switches and partition after each test.
class ProgramaFixo : public ::testing::Test {
protected:
    // The callback reads the member at the moment it is called, so a test can change particao
    // halfway. It also holds this, which is why TearDown has to remove it before the fixture is
    // destroyed.
    void SetUp() override { datamodules::DefinirFonteParticao([this] { return particao; }); }
    void TearDown() override {
        datamodules::DefinirFonteParticao(nullptr);
        datamodules::DefinirOpcoesPrograma(TOpcoesPrograma{});
    }
    // Three names begin with PK_, and the key must be found as PK_ITEM, the last of them. NOME is
    // required, so Post fails until it has a value.
    static void Itens(TMemTablePrograma& t) {
        t.AddField("PK_AD_REQ", db::FieldType::Integer);
        t.AddField("PK_ORIGEM", db::FieldType::Integer);
        t.AddField("PK_ITEM", db::FieldType::Integer);
        t.AddField("DB", db::FieldType::Integer);
        t.AddField("NOME", db::FieldType::String, 60, true);
        t.CreateDataSet();
    }
    int particao = 3;
};

}  // namespace

TEST(TOpcoesPrograma, SwitchesFromTheCommandLine) {
    struct Caso {
        std::vector<std::string> args;
        std::string valor;
        bool dev, ignora;
    } casos[] = {
        {{"0123", "segredo", "ignorapk"}, "segredo", true, true},
        {{"0123", "segredo"}, "segredo", true, false},
        {{"0123", "outro", "ignorapk"}, "segredo", false, true},
        {{"0123", "", "IGNORAPK"}, "", false, false},  // no configured value: never development mode
        {{"0123"}, "segredo", false, false},
    };
    for (const auto& c : casos) {
        const auto o = TOpcoesPrograma::DaLinhaComando(c.args, c.valor);
        EXPECT_EQ(o.modoDesenvolvimento, c.dev);
        EXPECT_EQ(o.ignoraPk, c.ignora);
        // Only the second row gives true: the first has ignorapk and the others are not in
        // development mode.
        EXPECT_EQ(o.ChavesRequeridas(), c.dev && !c.ignora);
    }
    EXPECT_TRUE(datamodules::CampoChave("pk_contrato"));
    // The partition field goes by its whole name, in either case, and not by how a name begins.
    EXPECT_FALSE(datamodules::CampoParticao("DB_ANTERIOR"));
    EXPECT_TRUE(datamodules::CampoParticao("db"));
}

TEST_F(ProgramaFixo, NewInMemoryRowGetsPartitionAndUniqueTemporaryKey) {
    TMemTablePrograma t("cdsItens");
    Itens(t);
    EXPECT_EQ(t.CampoChaveNome(), "PK_ITEM");
    std::set<int64_t> chaves;
    // Each row is posted, so every draw has to avoid the keys already in the table; 50 different
    // values in the set show that none was repeated.
    for (int i = 0; i < 50; ++i) {
        t.Append();
        t.FieldByName("NOME").SetString("item");
        t.Post();
        EXPECT_EQ(t.FieldByName("DB").AsInteger(), 3);
        const int64_t k = t.FieldByName("PK_ITEM").AsInt64();
        EXPECT_LT(k, 0);
        // The lower limit keeps the key within the 32-bit Integer field.
        EXPECT_GE(k, -2147483647);
        chaves.insert(k);
        // Only the key field receives a temporary value; another PK_ field stays null for the
        // program to fill.
        EXPECT_TRUE(t.FieldByName("PK_AD_REQ").IsNull());
    }
    EXPECT_EQ(chaves.size(), 50u);
}

TEST_F(ProgramaFixo, PresetNegativeKeyIsKeptUnlessTaken) {
    TMemTablePrograma t("cdsItens");
    Itens(t);
    int64_t preset = -5;
    // preset is captured by reference, so assigning it later changes what the next Append finds.
    // The handler runs before the key rule, which is how the rule can keep -5 the first time and
    // replace it the second.
    t.SetOnNewRecord([&](db::Dataset& d) { d.FieldByName("PK_ITEM").SetInteger(preset); });
    t.Append();
    t.FieldByName("NOME").SetString("a");
    t.Post();
    EXPECT_EQ(t.FieldByName("PK_ITEM").AsInt64(), -5);
    t.Append();  // -5 is taken now
    const int64_t k = t.FieldByName("PK_ITEM").AsInt64();
    EXPECT_LT(k, 0);
    EXPECT_NE(k, -5);
    // Dropping the row leaves -5 as the one key held by the table.
    t.Cancel();
    preset = 7;  // a non-negative key stays as set
    t.Append();
    EXPECT_EQ(t.FieldByName("PK_ITEM").AsInt64(), 7);
    t.Cancel();
    particao = -1;  // without partition structure
    preset = 9;
    t.Append();
    // The value -1 is written to DB as it comes from the source, not turned into null.
    EXPECT_EQ(t.FieldByName("DB").AsInteger(), -1);
    t.Cancel();
}

TEST_F(ProgramaFixo, RequiredFieldsAreReportedInDevelopmentModeOnly) {
    std::vector<std::string> avisos;
    TMemTablePrograma t("cdsItens");
    Itens(t);
    // The callback refers to the local avisos, so it has to be removed before this function ends.
    datamodules::DefinirAvisoCamposRequeridos([&](const std::string& s) { avisos.push_back(s); });
    t.Append();
    // Post raises in both modes; development mode only adds the notice.
    EXPECT_THROW(t.Post(), db::DbError);  // NOME is required
    EXPECT_TRUE(avisos.empty());
    t.Cancel();
    // Takes effect on a table that already exists, because the option is looked at when the row is
    // posted.
    datamodules::DefinirOpcoesPrograma(TOpcoesPrograma{true, false});
    t.Append();
    EXPECT_THROW(t.Post(), db::DbError);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("** CAMPOS REQUERIDOS SEM PREENCHER **\r**cdsItens**\rNOME()\r"), std::string::npos);
    t.Cancel();
    // a plain in-memory table and a query of the program get the same report (one rule for every dataset)
    db::MemTable m("mmtblItens");
    m.AddField("NOME", db::FieldType::String, 60, true);
    m.CreateDataSet();
    m.Append();
    EXPECT_THROW(m.Post(), db::DbError);
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[1], "** ANÁLISE FEITA SOMENTE EM MODO DE DESENVOLVIMENTO **\r** CAMPOS REQUERIDOS SEM PREENCHER **\r"
                         "**mmtblItens**\rNOME()\r");
    datamodules::DefinirAvisoCamposRequeridos(nullptr);
}

// The report lists the required fields left empty, and only those.
TEST_F(ProgramaFixo, OnlyTheRequiredFieldsLeftEmptyAreReported) {
    // NUMERO is required and filled, SERIE required and empty, OBS empty but optional, so SERIE is
    // the one name the report may hold.
    db::MemTable t("cdsNotas");
    t.AddField("NUMERO", db::FieldType::Integer, 0, true);
    t.AddField("SERIE", db::FieldType::String, 5, true);
    t.AddField("OBS", db::FieldType::String, 20);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("NUMERO").SetInteger(7);
    EXPECT_EQ(datamodules::TextoCamposRequeridos(t), "** ANÁLISE FEITA SOMENTE EM MODO DE DESENVOLVIMENTO **\r"
                                                     "** CAMPOS REQUERIDOS SEM PREENCHER **\r**cdsNotas**\rSERIE()\r");
    t.FieldByName("SERIE").SetString("A");
    // With no field to list, the headings go as well and the text is empty, which callers can use
    // as the sign that nothing is wrong.
    EXPECT_EQ(datamodules::TextoCamposRequeridos(t), "");
    t.Cancel();
}

// The new-row rules hold for every dataset the program creates, not only for its own classes: partition and
// a temporary key unique in the set, with the key field found as the rule says.
TEST_F(ProgramaFixo, EveryInMemoryTableGetsTheNewRowRules) {
    // The tables below are plain db::MemTable objects, so the rules have to be in place before
    // their first Append.
    datamodules::InstalaRegrasPrograma();
    struct Caso {
        std::vector<const char*> campos;
        const char* chave;      // the key field ("" none)
        bool particao;
    } casos[] = {
        {{"PK_AD_REQ", "PK_ORIGEM", "PK_ITEM", "DB"}, "PK_ITEM", true},
        {{"pk_contrato", "DB_ANTERIOR"}, "pk_contrato", false},
        {{"NOME", "db"}, "", true},
    };
    for (const auto& c : casos) {
        db::MemTable t("cds");
        for (const char* f : c.campos) t.AddField(f, db::FieldType::Integer);
        t.CreateDataSet();
        // The name comes back as the table spells it: pk_contrato stays in lower case.
        EXPECT_EQ(datamodules::CampoChaveDe(t), c.chave);
        std::set<int64_t> chaves;
        for (int i = 0; i < 20; ++i) {
            t.Append();
            // Read before Post, since the key is given when the row is appended.
            if (*c.chave) chaves.insert(t.FieldByName(c.chave).AsInt64());
            if (c.particao) {
                EXPECT_EQ(t.FieldByName("DB").AsInteger(), 3);
            }
            // FindField gives null for a table without the field, so the check runs only where it
            // applies.
            if (auto* f = t.FindField("DB_ANTERIOR")) {
                EXPECT_TRUE(f->IsNull());
            }
            if (auto* f = t.FindField("PK_AD_REQ")) {
                EXPECT_TRUE(f->IsNull());
            }
            t.Post();
        }
        if (*c.chave) {
            EXPECT_EQ(chaves.size(), 20u);
            // The set is ordered, so its last element is the largest key; if that one is below
            // zero, all are.
            EXPECT_LT(*chaves.rbegin(), 0);
        }
    }
}

// The temporary-key draw: a preset negative key kept while free, a fresh draw when another row holds it, and a
// clear error when no free key turns up.
TEST_F(ProgramaFixo, TemporaryKeyDrawSaysWhenNoKeyIsFree) {
    db::MemTable t("cdsItens");
    t.AddField("PK_ITEM", db::FieldType::Integer);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("PK_ITEM").SetInteger(-5);
    // This posted row holds -5, the key the cases collide with.
    t.Post();
    struct Caso {
        int64_t inicial;
        std::vector<int64_t> sorteios;
        int64_t esperado;  // 0: the draw fails
    } casos[] = {
        {-7, {}, -7},         // free: kept
        {-5, {-9}, -9},       // taken: drawn again
        {-5, {-5, -5}, 0},    // only taken keys drawn
    };
    for (const auto& c : casos) {
        t.Append();
        db::Field& k = t.FieldByName("PK_ITEM");
        k.SetInteger(c.inicial);
        size_t n = 0;
        // Hands out the listed draws in order and then repeats the last one: with {-5, -5} the
        // index stops at 1 and each further draw is -5 again, until the limit of 1000. An empty
        // list would give -1, so the first case would show it if it drew instead of keeping -7.
        auto sorteio = [&] { return c.sorteios.empty() ? -1 : c.sorteios[std::min(n++, c.sorteios.size() - 1)]; };
        if (c.esperado == 0) {
            try {
                datamodules::ChaveTemporaria(k, sorteio);
                ADD_FAILURE() << "no error";
            } catch (const db::DbError& e) {
                EXPECT_STREQ(e.what(), "cdsItens: nenhuma chave temporária livre para o campo PK_ITEM após 1000 sorteios");
            }
        } else {
            datamodules::ChaveTemporaria(k, sorteio);
            EXPECT_EQ(k.AsInt64(), c.esperado);
        }
        // Without this the row of one case would hold a key during the next.
        t.Cancel();
    }
}

TEST(TdmBase, ErrorTextsAndMessages) {
    datamodules::TdmBase dm;
    EXPECT_EQ(dm.Conexao(), nullptr);
    // Blank text adds nothing. A text already held is not added again, "Operation aborted" is
    // replaced by its Portuguese wording, and entries are parted by two carriage returns.
    dm.Tratar_Erro_Base("  ");
    EXPECT_EQ(dm.MsgErro, "");
    dm.Tratar_Erro_Base("Falhou A");
    dm.Tratar_Erro_Base("Falhou A");
    dm.Tratar_Erro_Base("Operation aborted");
    EXPECT_EQ(dm.MsgErro, "Falhou A\r\rOperação Cancelada");
    dm.MsgSucesso = "ok";
    dm.TabFocus2 = "tab";
    dm.Condicao = datamodules::tCondicao::tIncluindo;
    EXPECT_TRUE(dm.Incluindo());
    EXPECT_FALSE(dm.Alterando());
    dm.LimparMsgs();
    // Joining the three texts lets one comparison show that each is empty.
    EXPECT_EQ(dm.MsgErro + dm.MsgSucesso + dm.TabFocus2, "");
    EXPECT_EQ(dm.Gerar_PGE("cadcli"), -1);  // no connection: no key
}

TEST(TdmBase, FormataComMascaraUsesTheDisplayFormat) {
    using datamodules::TdmBase;
    // Null and empty text count as zero. The mask is written with a point, but the result has a
    // decimal comma and dots between thousands.
    EXPECT_EQ(TdmBase::FormataComMascara("0.00", db::Value{}), "0,00");
    EXPECT_EQ(TdmBase::FormataComMascara("0.00", db::Value{std::string("")}), "0,00");
    // The decimal is given as its digits and a scale: -123456789 with scale 2 is -1234567.89.
    EXPECT_EQ(TdmBase::FormataComMascara("0.00", db::Value{db::Decimal(-123456789, 2)}), "-1.234.567,89");
    EXPECT_EQ(TdmBase::FormataComMascara("0.00", 1234.5), "1.234,50");
    EXPECT_EQ(TdmBase::FormataComMascara("0.0000", db::Value{int64_t{12}}), "12,0000");
    // Text is read with a point as decimal sign and rounded to the mask: 1500.456 becomes
    // 1.500,46.
    EXPECT_EQ(TdmBase::FormataComMascara("0.00", db::Value{std::string("1500.456")}), "1.500,46");
}

TEST(TQVORCommit, SingleInstanceAndRefusedConstructor) {
    EXPECT_EQ(datamodules::TQVORCommit::New().get(), datamodules::TQVORCommit::New().get());
    try {
        datamodules::TQVORCommit::Create();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Não use o constructor da classe diretamente, recupere a instância ativa com TQVORCommit.New");
    }
    db::MemTable t("cds");
    t.AddField("A", db::FieldType::Integer);
    t.CreateDataSet();
    datamodules::AtribuiSQL(t, "SELECT 1 FROM RDB$DATABASE");  // no command: unchanged
    EXPECT_TRUE(t.IsOpen());
    // A query without a connection is enough, because only its text is set and nothing is opened.
    db::Query q(nullptr, "q");
    datamodules::AtribuiSQL(q, "SELECT 2 FROM RDB$DATABASE");
    EXPECT_EQ(q.SQL(), "SELECT 2 FROM RDB$DATABASE");
}

TEST(IniciaAmbientePrograma, DevelopmentModeNeedsTheConfiguredValue) {
    ::setenv("QVOR_MODO_DESENVOLVIMENTO", "valor-local", 1);
    // The variable has to be set before this call, which compares the second argument with it. The
    // result reaches both the options and the context of the paths.
    datamodules::IniciaAmbientePrograma({"0123", "valor-local", "ignorapk"});
    EXPECT_TRUE(datamodules::OpcoesPrograma().modoDesenvolvimento);
    EXPECT_TRUE(datamodules::OpcoesPrograma().ignoraPk);
    EXPECT_TRUE(datamodules::CaminhosPrograma().Contexto().modoDesenvolvimento);
    ::unsetenv("QVOR_MODO_DESENVOLVIMENTO");
    // With the variable gone, an empty argument must not count as a match for an empty setting.
    datamodules::IniciaAmbientePrograma({"0123", "", "ignorapk"});
    EXPECT_FALSE(datamodules::OpcoesPrograma().modoDesenvolvimento);
    // No fixture cleans up here, so both process-wide settings are put back by hand.
    datamodules::DefinirOpcoesPrograma(TOpcoesPrograma{});
    datamodules::DefinirCaminhosPrograma(nullptr);
}

// The database user, its password and the client library of the program's connections come from
// QVOR.INI; a client library that cannot be loaded is named in the error of the connection.
TEST(TCredenciaisBase, SettingsOfQvorIniReachTheConnection) {
    os::SistemaArquivosMemoria fs('/');
    os::FonteIniArquivos ini(fs);
    fs.AdicionarArquivo("/inst/QVOR.INI", "[QVOR]\r\nAno=2026\r\n");
    const auto padrao = datamodules::TCredenciaisBase::DoIni(ini, "/inst/QVOR.INI");
    EXPECT_EQ(padrao.usuario, "JVXQVOR8");
    EXPECT_EQ(padrao.senha, "");
    EXPECT_EQ(padrao.bibliotecaCliente, "libfbclient.so.2");

    // Later content under the same path is picked up by the next DoIni. Section, key and file
    // names are all matched without regard to case.
    fs.AdicionarArquivo("/inst/QVOR.INI",
                        "[qvor]\r\nusuario_base=OUTRO\r\nSENHA_BASE=senha-de-teste\r\n"
                        "Biblioteca_Cliente=libnao_existe_cliente.so\r\n");
    const auto lidas = datamodules::TCredenciaisBase::DoIni(ini, "/inst/qvor.ini");
    EXPECT_EQ(lidas.usuario, "OUTRO");
    EXPECT_EQ(lidas.senha, "senha-de-teste");
    EXPECT_EQ(lidas.bibliotecaCliente, "libnao_existe_cliente.so");

    const db::ConnectionParams p = datamodules::ParametrosConexaoPrograma("srv:/dados/QVOR2026.FDB", lidas);
    EXPECT_EQ(p.database, "srv:/dados/QVOR2026.FDB");
    EXPECT_EQ(p.user, "OUTRO");
    EXPECT_EQ(p.password, "senha-de-teste");
    EXPECT_EQ(p.clientLibrary, "libnao_existe_cliente.so");
    // Character set and dialect are supplied by ParametrosConexaoPrograma, not by the settings
    // read above.
    EXPECT_EQ(p.charset, "WIN1252");
    EXPECT_EQ(p.dialect, 3);

    // Creating the connection does not load the client library; the failure belongs to Open,
    // inside the try block.
    auto conexao = datamodules::NovaConexaoPrograma(p);
    try {
        conexao->Open();
        FAIL();
    } catch (const db::DbError& e) {
        const std::string m = e.what();
        EXPECT_EQ(e.Kind(), db::DbErrorKind::LibraryLoad);
        EXPECT_NE(m.find("libnao_existe_cliente.so"), std::string::npos) << m;
        // The error text names the library but must not carry the password.
        EXPECT_EQ(m.find("senha-de-teste"), std::string::npos) << m;
    }
    // The same failure comes back from AbreEFechaBanco as false instead of an exception.
    EXPECT_FALSE(datamodules::AbreEFechaBanco("srv:/dados/QVOR2026.FDB", lidas));
}
