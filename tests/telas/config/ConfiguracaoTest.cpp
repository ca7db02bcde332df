/*
 * Exercises the configuration screen from its INI file up to its forms. The INI tests write a file
 * in a temporary folder, load it, save it and compare the text. The screen tests seed a temporary
 * database, open three queries on it and drive the form through its widgets or methods, then read
 * the result back from the file or with a fresh query, so that a value held only in memory does
 * not pass. The parameter tests reuse that database to follow one field through edit, cancel,
 * confirm and refusal.
 */
#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/ErroConversao.h"
#include "platform/ui/ModeloDataset.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "telas/config/UPath.h"
#include "support/TestInstallation.h"

using namespace qvor::shell;
namespace fs = std::filesystem;

namespace {

// Runs during static initialisation, so the environment is registered before the tests start and
// the widgets below find an application. The variable exists just to make that call happen.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_telas_config");

// Binary mode keeps "\r\n" as stored, which the expectations below spell out. A file that cannot
// be opened reads as "".
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the previous content. The stream is a temporary, closed at the end of the statement, so
// the text can be read back on the next line.
void Escreve(const fs::path& p, const std::string& t) { std::ofstream(p, std::ios::binary) << t; }

class MuraveIniTest : public ::testing::Test {
protected:
    fs::path pasta = qvor::test::MakeTempFolder("qvor-murave-ini-");
    // Built from `pasta`, so it must stay declared after it. The file does not exist until a test
    // writes it or the code under test creates it.
    fs::path ini = pasta / "MURAVE.INI";
    void TearDown() override { fs::remove_all(pasta); }
};

// The municipality's list position is a whole number or none: a value that only begins with digits selects
// no municipality, as an unreadable one does, so that saving the screen never writes another town's code.
TEST_F(MuraveIniTest, PosicaoDoMunicipioSoComoNumeroInteiro) {
    // Blanks around the number are accepted (" 7 " gives 7), while "12abc" gives -1 and not 12.
    // The last case leaves the key out altogether.
    const struct {
        const char* valor;
        int item;
    } casos[] = {{"SIAFI_ITEM=2\r\n", 2}, {"SIAFI_ITEM=-1\r\n", -1}, {"SIAFI_ITEM= 7 \r\n", 7},
                 {"SIAFI_ITEM=12abc\r\n", -1}, {"SIAFI_ITEM=1.5\r\n", -1}, {"SIAFI_ITEM=abc\r\n", -1},
                 {"SIAFI_ITEM=\r\n", -1}, {"", -1}};
    for (const auto& c : casos) {
        // The section name is the same CNPJ that the constructor receives; the municipality's keys
        // are looked up there.
        Escreve(ini, std::string("[12345678000199]\r\n") + c.valor);
        TMuraveIni m(ini.string(), "12345678000199", "2026");
        EXPECT_EQ(m.Carrega({}).siafiItem, c.item) << c.valor;
    }
}

// Only "ANTIGO" as written selects the old collector; any other value, or none, the new one.
TEST_F(MuraveIniTest, SoAntigoEscolheOColetorAntigo) {
    const struct {
        const char* linha;
        bool novo;
    } casos[] = {{"COLETORTIPO=ANTIGO\r\n", false}, {"COLETORTIPO=antigo\r\n", true}, {"COLETORTIPO=XYZ\r\n", true},
                 {"COLETORTIPO=\r\n", true},       {"", true}};
    for (const auto& c : casos) {
        // The collector's keys live in [PATH], apart from the CNPJ section, so this file has no
        // section for the client at all.
        Escreve(ini, std::string("[PATH]\r\n") + c.linha);
        EXPECT_EQ(TMuraveIni(ini.string(), "12345678000199", "2026").Carrega({}).ColetorNovo(), c.novo) << c.linha;
    }
}

// A load, change and save must touch just the keys it owns: the comment, the foreign section, the
// blank line and the other year's folder have to survive.
TEST_F(MuraveIniTest, IdaEVoltaMantemAsOutrasLinhas) {
    Escreve(ini,
            "; configuracao do coletor\r\n[OUTRA]\r\nCHAVE=valor\r\n\r\n[12345678000199]\r\nDIR2025=C:\\XML2025\\\r\n"
            "DIR2026=C:\\XML2026\\\r\nSIAFI_CODIGO=ARCO-IRIS                    0790\r\nSIAFI_ITEM=2\r\n[PATH]\r\n"
            "COLETORTIPO=ANTIGO\r\nCOLETOROFICIAL=C:\\Murave\\coletor.bat\r\nXSDOFICIAL=C:\\Murave\\xsd\\\r\n");
    TMuraveIni m(ini.string(), "12345678000199", "2026");
    // The default folder is a marker: had it replaced the stored DIR2026, "nao usado" would show
    // up in dirSaida below.
    ConfiguracaoPath c = m.Carrega([] { return std::string("nao usado"); });
    EXPECT_EQ(c.dirSaida, "C:\\XML2026\\");
    EXPECT_FALSE(c.ColetorNovo());
    EXPECT_EQ(c.siafiItem, 2);
    EXPECT_EQ(CodigoSIAFI(c.siafiCodigo), "0790");
    c.dirSaida = "D:\\Saida";
    c.coletorTipo = "NOVO";
    ASSERT_TRUE(m.Salva(c));
    // Salva also changes the caller's object: the folder comes back with the final separator that
    // was written to the file.
    EXPECT_EQ(c.dirSaida, "D:\\Saida\\");
    const std::string t = Le(ini);
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // check. It fixes the order of the lines and the bytes between them, with DIR2026 replaced in
    // place.
    EXPECT_EQ(t.rfind("; configuracao do coletor\r\n[OUTRA]\r\nCHAVE=valor\r\n\r\n[12345678000199]\r\nDIR2025=C:\\XML2025\\\r\n"
                      "DIR2026=D:\\Saida\\\r\n",
                      0),
              0u)
        << t;
    EXPECT_NE(t.find("COLETORTIPO=NOVO\r\n"), std::string::npos);
    // The key was not in the file above, so saving adds it even with an empty value.
    EXPECT_NE(t.find("FILETESTE=\r\n"), std::string::npos);
    // Loaded through a new object, so the values come from the file and not from what `m`
    // remembers.
    ConfiguracaoPath de_novo = TMuraveIni(ini.string(), "12345678000199", "2026").Carrega({});
    EXPECT_EQ(de_novo.dirSaida, "D:\\Saida\\");
    EXPECT_TRUE(de_novo.ColetorNovo());
}

// Loading has a side effect here: with no file, Carrega takes the folder from the callback and
// creates the INI with it. That is why Existe changes from false to true without a call to Salva.
TEST_F(MuraveIniTest, ArquivoAusenteRecebePastaPadrao) {
    TMuraveIni m(ini.string(), "1", "2026");
    EXPECT_FALSE(m.Existe());
    ConfiguracaoPath c = m.Carrega([] { return std::string("/dados/ARQ2026/"); });
    EXPECT_EQ(c.dirSaida, "/dados/ARQ2026/");
    EXPECT_TRUE(c.ColetorNovo());
    EXPECT_EQ(c.siafiItem, -1);
    EXPECT_TRUE(m.Existe());
    EXPECT_NE(Le(ini).find("DIR2026=/dados/ARQ2026/"), std::string::npos);
}

// The separator follows the path's style: "/srv/xml" gets "/", while "xml", which shows no style,
// gets a backslash. One already present is not doubled, and "" stays empty, since a separator
// alone would name the root.
TEST(PastaComSeparador, SeparadorFinal) {
    EXPECT_EQ(PastaComSeparador("C:\\Murave\\XML"), "C:\\Murave\\XML\\");
    EXPECT_EQ(PastaComSeparador("C:\\Murave\\XML\\"), "C:\\Murave\\XML\\");
    EXPECT_EQ(PastaComSeparador("/srv/xml"), "/srv/xml/");
    EXPECT_EQ(PastaComSeparador("xml"), "xml\\");
    EXPECT_EQ(PastaComSeparador(""), "");
}

TEST(MunicipiosSIAFI, EntradasDe33Caracteres) {
    const auto& lista = MunicipiosSIAFI();
    // Asserted, not just expected, because the lines below index the list up to 3.
    ASSERT_EQ(lista.size(), 4u);
    // Fixed width: the name is padded to 29 characters and the four-digit code follows. Here 10
    // letters, 19 blanks and 4 digits make 33.
    EXPECT_EQ(lista[0].Entrada(), "ADAMANTINA                   6101");
    for (const auto& m : lista) {
        EXPECT_EQ(m.Entrada().size(), 33u);
        EXPECT_EQ(CodigoSIAFI(m.Entrada()), m.codigo);
    }
    EXPECT_EQ(lista[1].nome, "AGUAS DE SANTA BARBARA");
    EXPECT_EQ(lista[2].codigo, "0790");
    EXPECT_EQ(lista[3].codigo, "2973");
}

// A database with two entities, one budget unit and one executing unit, plus the three queries the
// form works on. The queries belong to the fixture, so forms opened one after another in a test
// share them.
class TelaConfiguracaoTest : public ::testing::Test {
protected:
    // Declared before the queries, so it is destroyed after them; they are built on its
    // connection.
    qvor::test::TestInstallation inst;
    fs::path pasta = qvor::test::MakeTempFolder("qvor-path-");
    std::unique_ptr<qvor::datamodules::TQueryPrograma> ent, uo, ue;
    void SetUp() override {
        auto& c = inst.Fiscal();
        c.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '2026', 'SP', '1')");
        c.ExecuteImmediate("INSERT INTO TABEMPRESA (EMPRESA, NOME, GERA_MURAVE) VALUES (1, 'PREFEITURA', 'N')");
        // GERA_MURAVE is left NULL here, so the menu test starts from an entity with no choice
        // recorded.
        c.ExecuteImmediate("INSERT INTO TABEMPRESA (EMPRESA, NOME, GERA_MURAVE) VALUES (2, 'CAMARA', NULL)");
        c.ExecuteImmediate("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '02', 'GABINETE')");
        c.ExecuteImmediate("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '02', '01', '010201', 'SEC')");
        ent = std::make_unique<qvor::datamodules::TQueryPrograma>(c, "CdsEntidade");
        ent->SetSQL("SELECT TABEMPRESA.* FROM TABEMPRESA ORDER BY TABEMPRESA.EMPRESA");
        uo = std::make_unique<qvor::datamodules::TQueryPrograma>(c, "CDS_UO");
        // The column order matters: the grid test reads UO ('01' and '02' joined, "0102") at
        // column 0 and edits CODMURAVE at column 2.
        uo->SetSQL("SELECT TABORGAO.PODER||TABORGAO.ORGAO UO,TABORGAO.NOME,TABORGAO.CODMURAVE,TABORGAO.PODER,"
                   "TABORGAO.ORGAO, TABORGAO.PK_TABORGAO FROM TABORGAO ORDER BY TABORGAO.PODER,TABORGAO.ORGAO");
        ue = std::make_unique<qvor::datamodules::TQueryPrograma>(c, "CDS_UE");
        ue->SetSQL("SELECT TABUNIDADE.* FROM TABUNIDADE");
        // A posted row is sent on to the database at once. Without this handler the separate
        // queries used by the tests would not see an edit made in the grid.
        for (auto* q : {ent.get(), uo.get(), ue.get()})
            q->SetAfterPost([](qvor::db::Dataset& d) { static_cast<qvor::db::Query&>(d).ApplyUpdates(0); });
    }
    void TearDown() override { fs::remove_all(pasta); }
    // Each call names the same INI path, so a second form in a test loads what the first one
    // saved. The CNPJ "1" makes the section [1], and empresaCliente "1" makes PREFEITURA the
    // client's own entity.
    ContextoPath Contexto() {
        ContextoPath ctx;
        ctx.caminhoMuraveIni = (pasta / "MURAVE.INI").string();
        ctx.cnpj = "1";
        ctx.ano = "2026";
        ctx.pastaPadrao = [] { return std::string("/dados/"); };
        ctx.empresaCliente = "1";
        return ctx;
    }
};

TEST_F(TelaConfiguracaoTest, PastaDigitadaSemSeparadorGravadaComEle) {
    {
        // The inner block destroys this form before the file is checked and before a second form
        // is opened on the same queries.
        Tfrmpath f(inst.Fiscal(), {ent.get(), uo.get(), ue.get()}, Contexto());
        f.Carrega();
        EXPECT_EQ(f.EdDiretorio()->text(), "/dados/");
        EXPECT_TRUE(f.RbColetorNovo()->isChecked());
        EXPECT_EQ(f.CbSiafi()->currentIndex(), 0);
        f.EdDiretorio()->setText("/srv/murave/xml");
        f.RbColetorAntigo()->setChecked(true);
        // Entry 0 of the combo means no municipality, so the combo runs one ahead of the list:
        // index 1 is list position 0, ADAMANTINA, saved below as SIAFI_ITEM=0.
        f.CbSiafi()->setCurrentIndex(1);
        ASSERT_TRUE(f.Salva());
    }
    const std::string t = Le(pasta / "MURAVE.INI");
    EXPECT_NE(t.find("DIR2026=/srv/murave/xml/\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("COLETORTIPO=ANTIGO"), std::string::npos);
    EXPECT_NE(t.find("SIAFI_CODIGO=ADAMANTINA                   6101"), std::string::npos);
    EXPECT_NE(t.find("SIAFI_ITEM=0"), std::string::npos);
    Tfrmpath f(inst.Fiscal(), {ent.get(), uo.get(), ue.get()}, Contexto());
    f.Carrega();
    EXPECT_TRUE(f.RbColetorAntigo()->isChecked());
    EXPECT_EQ(f.CbSiafi()->currentIndex(), 1);
}

// A listed town stored with the position -1, or with none, is no municipality chosen: the screen shows none
// and saving writes none.
TEST_F(TelaConfiguracaoTest, MunicipioDaListaSemPosicaoNaoSelecionado) {
    // The two cases differ in the file but must end alike: the second has no SIAFI_ITEM line, and
    // saving writes -1 for it too.
    for (const char* item : {"SIAFI_ITEM=-1\r\n", ""}) {
        SCOPED_TRACE(item);
        Escreve(pasta / "MURAVE.INI",
                std::string("[1]\r\nDIR2026=/xml/\r\nSIAFI_CODIGO=ARCO-IRIS                    0790\r\n") + item);
        {
            Tfrmpath f(inst.Fiscal(), {ent.get(), uo.get(), ue.get()}, Contexto());
            f.Carrega();
            EXPECT_EQ(f.CbSiafi()->currentIndex(), 0);
            ASSERT_TRUE(f.Salva());
        }
        const std::string t = Le(pasta / "MURAVE.INI");
        EXPECT_NE(t.find("SIAFI_ITEM=-1\r\n"), std::string::npos) << t;
        // The stored code has to go as well; leaving it beside the position -1 would keep a town
        // in the file that the screen did not show.
        EXPECT_EQ(t.find("0790"), std::string::npos) << t;
    }
}

// The collector's help shows the picture its text points to ("conforme a imagem."), above the text.
TEST(AjudaColetor, ImagemAcimaDoTexto) {
    TFrmAjudaPath ajuda;
    auto* imagem = ajuda.findChild<QLabel*>(QStringLiteral("Imagem"));
    ASSERT_NE(imagem, nullptr);
    // A null pixmap means the label exists but its picture was not loaded.
    ASSERT_FALSE(imagem->pixmap().isNull());
    EXPECT_GE(imagem->pixmap().width(), 200);
    auto* texto = ajuda.findChild<QPlainTextEdit*>();
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(texto->toPlainText().endsWith(QStringLiteral("conforme a imagem.")));
    auto* lay = ajuda.layout();
    ASSERT_NE(lay, nullptr);
    // Compares positions in the layout, not pixels: the dialog is never shown here, so its
    // geometry cannot be relied on.
    EXPECT_LT(lay->indexOf(imagem), lay->indexOf(texto));
}

// Neither Carrega nor Salva is called: showing the form must load it, and closing it must save.
TEST_F(TelaConfiguracaoTest, MostraCarregaEFecharGrava) {
    Tfrmpath f(inst.Fiscal(), {ent.get(), uo.get(), ue.get()}, Contexto());
    f.show();
    EXPECT_EQ(f.EdDiretorio()->text(), "/dados/");
    EXPECT_EQ(f.Paginas()->currentIndex(), 0);
    // Checked while the form is on screen, because a child of a hidden window reports itself as
    // not visible anyway.
    EXPECT_FALSE(f.BtnExportar()->isVisible());
    f.EdDiretorio()->setText("C:\\Murave\\XML");
    f.close();
    EXPECT_NE(Le(pasta / "MURAVE.INI").find("DIR2026=C:\\Murave\\XML\\\r\n"), std::string::npos);
}

// A click on a column title lists the rows in that column's order; a second click on the same title turns
// the order to descending, a third back to ascending; another column starts ascending.
TEST_F(TelaConfiguracaoTest, TituloDaColunaAlternaAscendenteEDescendente) {
    Tfrmpath f(inst.Fiscal(), {ent.get(), uo.get(), ue.get()}, Contexto());
    f.Carrega();
    qvor::ui::ModeloDataset* modelo = nullptr;  // the entity grid's
    // The screen has several grids, so the right one is found by the dataset behind its model.
    // TemDataset is asked before Dataset is used.
    for (QTableView* g : f.findChildren<QTableView*>())
        if (auto* m = dynamic_cast<qvor::ui::ModeloDataset*>(g->model()); m && m->TemDataset() && &m->Dataset() == ent.get())
            modelo = m;
    ASSERT_NE(modelo, nullptr);
    // Reads the name in the first row anew at each call, so it follows the current order.
    auto primeiro = [&] { return modelo->data(modelo->index(0, 1), Qt::DisplayRole).toString().toStdString(); };
    const struct {
        // Trace: column 1 gives CAMARA (ascending), PREFEITURA (descending), CAMARA (ascending
        // again); column 0 puts entity 1, PREFEITURA, first; going back to column 1 starts
        // ascending, so CAMARA, and does not resume the earlier direction.
        int coluna;
        const char* primeiro;
    } cliques[] = {{1, "CAMARA"}, {1, "PREFEITURA"}, {1, "CAMARA"}, {0, "PREFEITURA"}, {1, "CAMARA"}};
    int k = 0;
    for (const auto& c : cliques) {
        modelo->OrdenaPelaColuna(c.coluna);
        EXPECT_EQ(primeiro(), c.primeiro) << "clique " << ++k;
    }
    // The rows alternate their colours by record number: the odd ones 15134703, the even ones 15726583.
    EXPECT_EQ(modelo->data(modelo->index(0, 1), Qt::BackgroundRole).value<QColor>(), qvor::ui::CorWindows(15134703));
    // Model rows count from 0 and records from 1: row 1 is record 2, an even one.
    EXPECT_EQ(modelo->data(modelo->index(1, 1), Qt::BackgroundRole).value<QColor>(), qvor::ui::CorWindows(15726583));
}

TEST_F(TelaConfiguracaoTest, MenuDaEntidadeECodigosGravados) {
    Tfrmpath f(inst.Fiscal(), {ent.get(), uo.get(), ue.get()}, Contexto());
    f.Carrega();
    EXPECT_TRUE(f.TextoMenuEntidade(0).isEmpty());  // the client's own entity
    EXPECT_EQ(f.TextoMenuEntidade(1), "Permitir geração de Movimento Isolado do Murave");
    // The menu text names what the next click will do, so it flips after each change: NULL offers
    // to allow, allowed offers to forbid.
    f.AlternaGeraMurave(1);
    EXPECT_EQ(f.TextoMenuEntidade(1), "Não permitir geração de Movimento Isolado do Murave");
    f.AlternaGeraMurave(1);
    EXPECT_EQ(f.TextoMenuEntidade(1), "Permitir geração de Movimento Isolado do Murave");

    auto* grade = f.Paginas()->widget(1);
    auto* modelo = static_cast<QTableView*>(grade)->model();
    EXPECT_EQ(modelo->data(modelo->index(0, 0)).toString(), "0102");
    EXPECT_FALSE(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable);
    // No separate post follows: setData must carry the edit through to the fixture's handler,
    // which applies it before the query below runs.
    ASSERT_TRUE(modelo->setData(modelo->index(0, 2), "123", Qt::EditRole));
    qvor::db::Query q(inst.Fiscal());
    q.SetSQL("SELECT CODMURAVE FROM TABORGAO");
    q.Open();
    EXPECT_EQ(q.FieldByName("CODMURAVE").AsString(), "123");
}

TEST_F(TelaConfiguracaoTest, CodigosDoAnoAnterior) {
    auto& ant = inst.Previous();
    // Entity 1 is missing from the previous year on purpose: its code must stay empty while entity
    // 2 takes "77".
    ant.ExecuteImmediate("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODMURAVE) VALUES (2, 'CAMARA', '77')");
    ant.ExecuteImmediate("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODMURAVE) VALUES ('01', '02', 'GABINETE', '5')");
    ant.ExecuteImmediate("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODMURAVE) VALUES ('01', '02', '01', 'SEC', '9')");
    Tfrmpath f(inst.Fiscal(), {ent.get(), uo.get(), ue.get()}, Contexto());
    f.Carrega();
    f.codigos_murave(&ant);
    // Opens a new query each time, so it reports what reached the database and not what the form's
    // datasets hold.
    auto codigo = [&](const char* sql) {
        qvor::db::Query q(inst.Fiscal());
        q.SetSQL(sql);
        q.Open();
        return q.FieldByName("CODMURAVE").AsString();
    };
    EXPECT_EQ(codigo("SELECT CODMURAVE FROM TABEMPRESA WHERE EMPRESA = 2"), "77");
    EXPECT_EQ(codigo("SELECT CODMURAVE FROM TABEMPRESA WHERE EMPRESA = 1"), "");
    EXPECT_EQ(codigo("SELECT CODMURAVE FROM TABORGAO"), "5");
    EXPECT_EQ(codigo("SELECT CODMURAVE FROM TABUNIDADE"), "9");
    // With a code on the first entity nothing is copied.
    inst.Fiscal().ExecuteImmediate("UPDATE TABEMPRESA SET CODMURAVE = '1' WHERE EMPRESA = 1");
    // Cleared so that an unwanted copy would show: last year's "5" would come back.
    inst.Fiscal().ExecuteImmediate("UPDATE TABORGAO SET CODMURAVE = NULL");
    // The UPDATE went around this dataset, which must be closed for entity 1's new code to be
    // read.
    ent->Close();
    uo->Close();  // the budget units read again: without a code they would take last year's
    f.codigos_murave(&ant);
    EXPECT_EQ(codigo("SELECT CODMURAVE FROM TABORGAO"), "");
}

class ParametrosTest : public TelaConfiguracaoTest {
protected:
    // No WHERE is needed, as the fixture inserts a single CADCLI row. An edit still pending in the
    // form does not appear here.
    std::string Pref() {
        qvor::db::Query q(inst.Fiscal());
        q.SetSQL("SELECT PREF_MURAVE FROM CADCLI");
        q.Open();
        return q.FieldByName("PREF_MURAVE").AsString();
    }
};

TEST_F(ParametrosTest, CancelarEFecharNaoGravam) {
    int reaberturas = 0;
    {
        // The callback counts how often the form reports its closing.
        TFrmParametrosMurave p(inst.Fiscal(), [&] { ++reaberturas; });
        p.FormShow();
        EXPECT_FALSE(p.EdPrefeitura()->isEnabled());
        p.Alterar();
        EXPECT_EQ(p.BtnFechar()->text(), "Cancela&r");
        p.EdPrefeitura()->setText("7");
        // The same method does two jobs: during an edit it cancels and restores the button's text,
        // otherwise it closes. Hence two calls here but only one callback.
        p.Fechar();
        EXPECT_EQ(p.BtnFechar()->text(), "Fecha&r");
        p.Fechar();
    }
    EXPECT_EQ(Pref(), "");
    EXPECT_EQ(reaberturas, 1);
}

TEST_F(ParametrosTest, ConfirmarGravaERecusaMostraOErro) {
    qvor::ui::ApresentadorRoteirizado ap;
    // Dialogs go to `ap` while this object lives, so an error message is counted and does not wait
    // for a click. It is declared after `ap` and so is destroyed first.
    qvor::ui::ApresentadorTemporario temp(ap);
    TFrmParametrosMurave p(inst.Fiscal(), {});
    p.FormShow();
    p.Alterar();
    p.EdPrefeitura()->setText("7");
    p.Confirmar();
    EXPECT_FALSE(p.Dados().Editando());
    EXPECT_EQ(Pref(), "7");
    EXPECT_EQ(ap.Quantidade(), 0u);

    // Makes the database itself refuse a value: 99 is a valid number, so it passes the conversion
    // and fails at the write.
    inst.Fiscal().ExecuteImmediate("ALTER TABLE CADCLI ADD CONSTRAINT CK_PREF_TESTE CHECK (PREF_MURAVE < 50)");
    p.Alterar();
    p.EdPrefeitura()->setText("99");
    p.Confirmar();
    // A refused write keeps the record in edit, so the user's input is not lost and can be
    // corrected.
    EXPECT_TRUE(p.Dados().Editando());
    EXPECT_GE(ap.Quantidade(), 1u);
    EXPECT_EQ(Pref(), "7");
    // Corrected, the same record saves.
    p.EdPrefeitura()->setText("8");
    // No new Alterar is called, since the edit from the refused attempt is still open.
    p.Confirmar();
    EXPECT_FALSE(p.Dados().Editando());
    EXPECT_EQ(Pref(), "8");
}

TEST_F(ParametrosTest, CodigoQueNaoEhNumeroRecusadoSemGravar) {
    qvor::ui::ApresentadorRoteirizado ap;
    qvor::ui::ApresentadorTemporario temp(ap);
    TFrmParametrosMurave p(inst.Fiscal(), {});
    p.FormShow();
    p.Alterar();
    p.EdPrefeitura()->setText("7");
    p.Confirmar();
    ASSERT_EQ(Pref(), "7");
    // Letters, digits followed by a letter, and a sign with no digits: "1x" must not be taken as
    // 1.
    for (const char* ruim : {"ab", "1x", "-"}) {
        SCOPED_TRACE(ruim);
        p.Alterar();
        p.EdPrefeitura()->setText(ruim);
        // Unlike the database's refusal, this error leaves Confirmar as an exception, so the test
        // catches it and checks that the message quotes the typed text.
        try {
            p.Confirmar();
            ADD_FAILURE() << "no conversion error";
        } catch (const qvor::os::ErroConversao& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + ruim + "' não é um valor inteiro válido");
        }
        EXPECT_TRUE(p.Dados().Editando());
        EXPECT_EQ(Pref(), "7");
        // This also lets the next round's Alterar start from a record that is not in edit.
        p.Fechar();  // cancel: leaves the record as it was
    }
    EXPECT_EQ(Pref(), "7");
}

}  // namespace
