// The Fase 4 selection screen offscreen over the real selection module and engine, with the scripted
// dialog presenter: opening twice for one entity, marking by the status cell, title sorting, process
// completion, cell colours at a fixed clock, the menus' messages, the pre-check off the main thread, the
// information links, and a screenshot.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "MURAVE/telas/selecao/UFrmMuraveFase4Selecao.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/edits/EvEdits.h"
#include "shell/relatorios/TDBGrid.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;

namespace {

// This initialiser runs before main, so the Qt environment is registered before gtest starts the
// first test. Nothing reads the pointer afterwards, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_selecao");

// gtest builds a new fixture object for each TEST_F, so marks, scripted answers and recorded
// addresses do not pass from one test to the next. The order of the members matters: they are
// destroyed in reverse, so the module goes before the dialog presenter and the connection it works
// with.
class SelecaoTela : public ::testing::Test {
protected:
    test::TestInstallation inst;
    // Bound to a connection that inst hands out, so inst must stay declared above it. The module
    // and the tests' own SQL share this one connection, which is why rows inserted by a test are
    // found by the screen's searches.
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    // Built over dialogos, so it must be declared after it and is destroyed before it. While it
    // lives, the messages of the screen arrive in dialogos, where the tests count and read them.
    ui::ApresentadorTemporario temporario{dialogos};
    // The module belongs to the fixture and not to a form, so one test can open several forms over
    // the same module and see what it keeps between them.
    std::unique_ptr<TDmMuraveFase4Selecao> dm;
    // Filled by the abreEndereco callback of Contexto(), in the order in which the screen asks for
    // the addresses to be opened.
    std::vector<std::string> abertos;

    // Builds the module, then three bids of company 1 that every fixture test starts from. For pk
    // = 2 the rows are process 000122/26, date 2026-03-02, value 299998 and a CADLICITACAO row
    // with key 20.
    void SetUp() override {
        TContextoSelecaoFase4 cs;
        // Only the address of the connection is handed over, which holds because con outlives dm.
        cs.conexao = &con;
        cs.exercicio = "2026";
        cs.particao = 0;
        dm = std::make_unique<TDmMuraveFase4Selecao>(std::move(cs));
        // The process number and the date rise with the key while the value falls: 299999, 299998,
        // 299997. The sorting test needs this opposition to tell an order by value from an order
        // by key.
        for (int pk = 1; pk <= 3; ++pk) {
            const std::string k = std::to_string(pk), proc = "00012" + k + "/26";
            con.ExecuteImmediate("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC, DATAE, CODTCE, COMP, VALOR, "
                                 "ANO) VALUES (" + k + ", 0, '" + proc + "', 1, '" + k + "', '2026-03-0" + k + "', 'T" + k +
                                 "', '3', " + std::to_string(300000 - pk) + ", 2026)");
            // The key is the text of pk followed by a zero, giving 10, 20 and 30, so it cannot be
            // confused with FK_CADLIC. The filter test later hangs an adjustment on key 10, which
            // is the first bid.
            con.ExecuteImmediate("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, ANOMOD, CODTCE) VALUES (" +
                                 k + "0, 0, " + k + ", '" + proc + "', 2026, 'R" + k + "')");
            con.ExecuteImmediate("INSERT INTO CADLIC_PNCP (FK_CADLIC, SITUACAO, SEQUENCIAL, CNPJ_ORGAO) VALUES (" + k +
                                 ", '1', 7, '12345678000195')");
        }
    }
    // Each call builds a new context over the same module. The callback captures the fixture, so
    // the context must not outlive the test; the forms are locals of the test body and are gone
    // before the fixture is.
    TContextoTelaSelecaoFase4 Contexto() {
        TContextoTelaSelecaoFase4 c;
        // A plain pointer: ownership stays with the fixture's unique_ptr.
        c.dm = dm.get();
        c.exercicio = "2026";
        // The middle address has a scheme that EnderecoPermitido refuses. It stands between two
        // accepted ones, so the links test sees both that it is dropped and that the others keep
        // their order.
        c.enderecosInformacao = {"https://www.tce.example/comunicado-1", "ftp://tce.example/x", "http://www.tce.example/faq"};
        // Records the address instead of starting a browser, so the test can compare the list.
        c.abreEndereco = [this](const std::string& e) { abertos.push_back(e); };
        return c;
    }
    // Shows the form as the generation screen does, then runs `f` inside its modal loop.
    static void Modal(TFrmMuraveFase4Selecao& f, const std::function<void()>& passo) {
        // exec() blocks, so the step has to be queued before it. The zero timer fires once the
        // modal loop is running, when the form is already shown. Capturing by reference is valid
        // because exec() does not return before the step has ended.
        QTimer::singleShot(0, &f, [&] {
            passo();
            // Ends the loop when the step did not close the form itself; otherwise exec() would
            // never return. The visibility test keeps the result of a form that was confirmed,
            // since a reject here would overwrite Accepted. A failed ASSERT inside the step leaves
            // only the step, so this line still runs.
            if (f.isVisible()) f.reject();
        });
        f.exec();
    }
    // Reads a cell by row number counted from 1, without moving the table's current row. A null or
    // a value that is not a string comes back as empty text, so this helper cannot tell null from
    // an empty string.
    static std::string Texto(db::MemTable& t, int n, const char* campo) {
        const db::Value v = t.ValueAt(n, campo);
        const auto* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    }
    // Finds the row of a process and returns it counted from 0, as the grid counts. The table
    // counts from 1, so callers add 1 before ValueAt or SetRecNo. Row 2 of the table is returned
    // as 1 for CliqueCelula and becomes 2 again for Texto.
    static int Linha(db::MemTable& t, const std::string& proc) {
        for (int n = 1; n <= t.RecordCount(); ++n)
            if (Texto(t, n, "PROCLIC") == proc) return n - 1;
        // With the caller's added 1 this becomes 0, which is no row of the table.
        return -1;
    }
};

// Two forms are opened one after the other over the same module. The marks belong to the module
// and must reappear in the second form; the filter controls belong to the form and must start
// anew.
TEST_F(SelecaoTela, ReabrirMostraAsMarcasComFiltrosNovos) {
    {
        // The inner block destroys this form before the second one is built, so whatever the
        // second one shows of the first can only have come through the module.
        TFrmMuraveFase4Selecao f(Contexto());
        // The entity has to be set before the form is shown, because the opening itself searches.
        // It matches the EMPRESA value of the seeded rows.
        f._entidade = "1";
        f._ambiente = 0;  // raised to 1
        Modal(f, [&] {
            EXPECT_EQ(dm->Ambiente(), 1);
            EXPECT_TRUE(f.MenusMontados());
            EXPECT_EQ(f.Paginas()->currentIndex(), 0);
            // No search was asked for, so the rows come from the opening itself. The clicks below
            // need them, hence ASSERT.
            ASSERT_EQ(dm->mmtblEditais.RecordCount(), 3);
            // The column is looked up by its field, so the test does not depend on where the grid
            // places it.
            const int status = f.ColunaDoCampo(0, "ENVIOU_TCE");
            // a click outside the status column does not toggle
            f.CliqueCelula(0, Linha(dm->mmtblEditais, "000122/26"), status + 4);
            EXPECT_TRUE(dm->_Editais.Chaves.empty());
            f.CliqueCelula(0, Linha(dm->mmtblEditais, "000122/26"), status);
            // A mark is kept as the process number and not as a row number or database key, so it
            // still names the same record after a new search or a new sort order.
            EXPECT_EQ(dm->_Editais.Chaves, std::vector<std::string>{"000122/26"});
            EXPECT_EQ(f.Paginas()->tabText(0).toStdString(), "Editais (1)");
            EXPECT_EQ(f.Totalizador()->text().toStdString(), "Registros: 3  |  Marcados: 1");
            // A leftover for the second form: the text is typed but not searched with, and must
            // not reappear there.
            f.EditProcesso(0)->setText(QStringLiteral("999"));
        });
    }
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        // The caption counts the mark made in the first form, although nothing has been clicked in
        // this one yet.
        EXPECT_EQ(f.Paginas()->tabText(0).toStdString(), "Editais (1)");
        EXPECT_EQ(f.EditProcesso(0)->displayText().toStdString(), "      /  ");  // the filters are fresh
        EXPECT_EQ(dm->mmtblEditais.RecordCount(), 3);
        // The status cell of a marked row reads S. Linha counts from 0, so 1 is added for the
        // table.
        EXPECT_EQ(Texto(dm->mmtblEditais, Linha(dm->mmtblEditais, "000122/26") + 1, "ENVIOU_TCE"), "S");
        // the mark removed: no count in the caption
        f.CliqueCelula(0, Linha(dm->mmtblEditais, "000122/26"), f.ColunaDoCampo(0, "ENVIOU_TCE"));
        EXPECT_EQ(f.Paginas()->tabText(0).toStdString(), "Editais");
        // "&Confirmar" accepts
        f.BotaoConfirmar()->click();
    });
    // Read after the loop has ended. It is still Accepted because Modal rejects only a form that
    // is visible.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The form still exists here, but its modal loop is over. The module lives longer than the
    // form, so the callback must already be empty; one left in place could later be called for a
    // destroyed form.
    EXPECT_EQ(dm->FOnSelecaoAlterada, nullptr);
}

// Repeated clicks on one title switch between ascending and descending order, and a click on the
// status title leaves the order alone.
TEST_F(SelecaoTela, OrdenacaoPeloTitulo) {
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        // Walks the table and joins one digit per row. Position 5 of 000123/26 is the 3, so "321"
        // means that the third bid comes first. The walk leaves the table past its last row, which
        // matters for the row check further down.
        auto ordem = [&] {
            std::string r;
            for (dm->mmtblEditais.First(); !dm->mmtblEditais.Eof(); dm->mmtblEditais.Next())
                r += dm->mmtblEditais.FieldByName("PROCLIC").AsString().substr(5, 1);
            return r;
        };
        const int valor = f.ColunaDoCampo(0, "VALORCOT");
        // A negative column would make the title clicks meaningless, so the test stops here.
        ASSERT_GE(valor, 0);
        f.CliqueTitulo(0, valor);
        // The first click sorts ascending: 299997 belongs to key 3, 299998 to key 2 and 299999 to
        // key 1.
        EXPECT_EQ(ordem(), "321");  // the values fall with the key
        f.CliqueTitulo(0, valor);
        EXPECT_EQ(ordem(), "123");
        f.CliqueTitulo(0, valor);
        // Must be read before ordem() is called again. The previous walk ended past the last row,
        // so a row number of 1 shows that the click itself moved the table.
        EXPECT_EQ(dm->mmtblEditais.RecNo(), 1);  // the table moves to its first row
        EXPECT_EQ(ordem(), "321");
        // the status column does not sort
        const std::string antes = dm->mmtblEditais.IndexName();
        // The index name taken just before is compared, which catches a change of sorting even
        // where the rows would happen to fall in the same order.
        f.CliqueTitulo(0, f.ColunaDoCampo(0, "ENVIOU_TCE"));
        EXPECT_EQ(dm->mmtblEditais.IndexName(), antes);
    });
}

// Both helpers are free functions, so they are tested without a form or a database.
TEST(SelecaoTelaAuxiliares, CompletaProcessoEEnderecos) {
    struct Caso {
        const char* texto;
        const char* exercicio;
        const char* esperado;
    };
    // A short number is padded to six digits and a blank year is taken from the exercise: "123"
    // with 2026 gives 000123/26. A year already typed wins, so 12 and 25 give 000012/25. An empty
    // mask, a lone slash, a complete number and a text with letters come back unchanged.
    const Caso casos[] = {{"123   /  ", "2026", "000123/26"}, {"12    /25", "2026", "000012/25"},
                          {"      /  ", "2026", "      /  "}, {"/", "2026", "/"},
                          {"000123/26", "2025", "000123/26"}, {"ab    /  ", "2026", "ab    /  "}};
    for (const Caso& c : casos) EXPECT_EQ(CompletaNumeroProcesso(c.texto, c.exercicio), c.esperado) << c.texto;
    // Both web schemes are accepted, with a path and with a query.
    for (const char* bom : {"https://www.tce.sp.gov.br/a", "http://tce.example/faq?x=1"}) EXPECT_TRUE(EnderecoPermitido(bom));
    // Refused are the other schemes, the empty text, and a web scheme with no host behind it.
    for (const char* ruim : {"ftp://tce.example/x", "javascript:alert(1)", "file:///etc/passwd", "", "https://"})
        EXPECT_FALSE(EnderecoPermitido(ruim)) << ruim;
}

// Leaving the process field completes the number, the information action opens just the permitted
// addresses, and the further filters can be shown.
TEST_F(SelecaoTela, ProcessoCompletadoAoSairELinks) {
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        QLineEdit* e = f.EditProcesso(0);
        e->setText(QStringLiteral("123"));
        // displayText keeps the blanks of the mask, so the text has six places, the slash and two
        // places. The check also shows that typing alone does not complete the number.
        ASSERT_EQ(e->displayText().toStdString(), "123   /  ");
        // The handler is called directly, so the test does not depend on the window system giving
        // and taking the focus.
        f.SairProcesso(e);
        EXPECT_EQ(e->displayText().toStdString(), "000123/26");
        f.AbreInformacoes();
        // The ftp address is missing and the two others keep their order.
        EXPECT_EQ(abertos, (std::vector<std::string>{"https://www.tce.example/comunicado-1", "http://www.tce.example/faq"}));
        // "&Filtros" shows and hides the further filters
        EXPECT_FALSE(f.PainelFiltros(0)->isVisible());
        // isVisible is true only when the parents are shown as well, so this check has to run
        // inside the modal loop.
        f.AlternaFiltros(0);
        EXPECT_TRUE(f.PainelFiltros(0)->isVisible());
        // No events are processed after the toggle, so the panel must already have its full height
        // when AlternaFiltros returns.
        EXPECT_EQ(f.PainelFiltros(0)->height(), 220);
    });
}

// The colour rules are checked on a table built by hand, without a form. The clock is an argument,
// so the deadline colours do not depend on the day the test runs.
TEST(SelecaoTelaAuxiliares, CoresDasCelulas) {
    db::MemTable t;
    // The table holds just the four fields whose cells are checked below. They are all added
    // before CreateDataSet, which makes the table ready for rows.
    t.AddField("DTPREVISAO_CALCULADA", db::FieldType::Date);
    t.AddField("AGUARDANDO", db::FieldType::String, 200);
    t.AddField("ENVIOU_TCE", db::FieldType::String, 1);
    t.AddField("STATUS_CONFORMIDADE", db::FieldType::String, 20);
    t.CreateDataSet();
    // Thursday 2026-03-05: two business days ahead is Monday the 9th, yesterday the 4th
    const os::RelogioFixo hoje(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}});
    struct Linha {
        int dia;
        const char* aguardando;
        const char* letra;
        const char* conformidade;
    };
    // Row 1 is due on the 9th, the last day that still gets the warning colour, and has a
    // lower-case letter and a trailing blank to show that neither matters. Row 2 was due on the
    // 4th and is waiting for an earlier step. Row 3 is due on the 20th, far enough away for no
    // colour.
    const Linha linhas[] = {{9, "", "s", "apto "}, {4, "Edital 000123/26: Gerado", "M", "INCONSISTENTE"}, {20, "", "N", ""}};
    for (const Linha& l : linhas) {
        t.Append();
        t.FieldByName("DTPREVISAO_CALCULADA").SetDate(db::EncodeDate(2026, 3, l.dia));
        t.FieldByName("AGUARDANDO").SetString(l.aguardando);
        t.FieldByName("ENVIOU_TCE").SetString(l.letra);
        t.FieldByName("STATUS_CONFORMIDADE").SetString(l.conformidade);
        t.Post();
    }
    // The row counts from 1. A text colour of 0 means that the case does not check it, and the
    // background is compared only where one is expected.
    struct Caso {
        int linha;
        const char* campo;
        bool selecionada;
        bool temFundo;
        unsigned fundo, texto;
        int imagem;
    };
    // Selection matters by column: the deadline and waiting cells give up their own background on
    // a selected row, while the conformity cell keeps its red one. The status cells expect a white
    // background even in row 3, which has no image. The letter s gives image 4 and M gives 14.
    const Caso casos[] = {
        {1, "DTPREVISAO_CALCULADA", false, true, 0xFFE6A0, 0x804000, -1},
        {2, "DTPREVISAO_CALCULADA", false, true, 0xFFC8C8, 0xA00000, -1},
        {2, "DTPREVISAO_CALCULADA", true, false, 0, 0, -1},  // a selected row keeps its colours
        {3, "DTPREVISAO_CALCULADA", false, false, 0, 0, -1},
        {1, "STATUS_CONFORMIDADE", false, true, 0xD0F5D0, 0x006600, -1},
        {2, "STATUS_CONFORMIDADE", true, true, 0xFFD0D0, 0xB00000, -1},
        {2, "AGUARDANDO", false, true, 0xF0F0F0, 0, -1},
        {2, "AGUARDANDO", true, false, 0, 0, -1},
        {1, "ENVIOU_TCE", false, true, 0xFFFFFF, 0, 4},
        {2, "ENVIOU_TCE", false, true, 0xFFFFFF, 0, 14},
        {3, "ENVIOU_TCE", false, true, 0xFFFFFF, 0, -1},
    };
    for (const Caso& c : casos) {
        const TCoresCelula r = CoresCelulaFase4(t, c.linha, c.campo, c.selecionada, hoje);
        // Names the cell in a failure message, for instance "AGUARDANDO 2", since the loop runs
        // over many cases.
        const std::string rotulo = std::string(c.campo) + " " + std::to_string(c.linha);
        EXPECT_EQ(r.temFundo, c.temFundo) << rotulo;
        // In cases without a background the 0 in the table is only a filler, so it is not
        // compared.
        if (c.temFundo) {
            EXPECT_EQ(r.fundo, c.fundo) << rotulo;
        }
        // Here 0 stands for "not checked", which is why the text colour of the waiting and status
        // cells is left open.
        if (c.texto) {
            EXPECT_EQ(r.texto, c.texto) << rotulo;
        }
        EXPECT_EQ(r.imagem, c.imagem) << rotulo;
    }
    // The case table has no column for the font, so bold and italic are checked on one cell each.
    EXPECT_TRUE(CoresCelulaFase4(t, 1, "STATUS_CONFORMIDADE", false, hoje).negrito);
    EXPECT_TRUE(CoresCelulaFase4(t, 2, "AGUARDANDO", false, hoje).italico);
}

// Declares a generated document as sent, first with the write refused and then with it allowed,
// and compares the messages with what the database holds afterwards.
TEST_F(SelecaoTela, MarcarComoEnviadaPeloMenu) {
    // The batch has environment 1 and company 1, the same pair the form works with, so that its
    // document counts for the record on the screen.
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) VALUES "
                         "(1, 0, 1, 1, 1)");
    // The document is tied to the record by its type and process number. Generated but not sent is
    // the state that the menu item can turn into a manual one.
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                         "STATUS, DTSTATUS) VALUES (7, 0, 1, 'Edital', '000121/26', 'Gerado', '2026-03-01 10:00:00')");
    // Runs a new query at each call, so the test sees what is stored and not what the module's
    // table shows.
    auto status = [&] {
        db::Query q(con);
        q.SetSQL("SELECT STATUS FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = 7");
        q.Open();
        return q.FieldByName("STATUS").AsString();
    };
    // Captured by reference in the callback below, so the permission can be changed in the middle
    // of the test without installing a new callback.
    bool podeGravar = false;
    // There are two permission checks. This one lets the action start; the next one is false at
    // first, so the refusal comes only after the user has confirmed.
    dm->Programa.podeOuAvisa = [](const std::string&, const std::string&) { return true; };
    dm->Programa.pode = [&](const std::string&) { return podeGravar; };
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        dm->_FiltrosEdital._cbbStatus->SelecionaTexto("Todos");
        f.Pesquisar(0);
        // The menu action works on the table's current row, so the row has to be chosen first.
        dm->mmtblEditais.SetRecNo(Linha(dm->mmtblEditais, "000121/26") + 1);
        // the declaration refused by the write: shown under its heading, nothing changed
        dialogos.Limpa();
        // One answer is enough: the first dialog is the question and the second only reports the
        // refusal.
        dialogos.Responde(ui::ResultadoModal::Sim);
        f.MarcarComoEnviada(0);
        // An ASSERT, because both entries are read by index just below.
        ASSERT_EQ(dialogos.Quantidade(), 2u);
        const auto pedidos = dialogos.Pedidos();
        EXPECT_NE(pedidos[0].texto.find("Estou ciente de que a responsabilidade pelo conteúdo enviado ao Tribunal é minha"),
                  std::string::npos);
        EXPECT_NE(pedidos[0].texto.find("Marcar este documento como enviado?"), std::string::npos);
        EXPECT_NE(pedidos[1].texto.find("Não foi possível marcar o documento como enviado."), std::string::npos);
        EXPECT_NE(pedidos[1].texto.find("Seu usuário não tem permissão para marcar documentos como enviados manualmente."),
                  std::string::npos);
        // The refusal must leave the stored document as it was, even though the question was
        // answered with yes.
        EXPECT_EQ(status(), "Gerado");
        // allowed: the document becomes "Manual" and the list is searched again
        podeGravar = true;
        // Empties the two earlier requests and queues a new yes for the second attempt. The record
        // is not chosen again, so it must still be the current one after the refusal.
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        f.MarcarComoEnviada(0);
        EXPECT_EQ(status(), "Manual");
        EXPECT_NE(dialogos.Ultimo().texto.find(
                      "O documento foi marcado como enviado (armazenado manualmente) e a lista foi atualizada."),
                  std::string::npos);
        // The row is looked up anew because the list was searched again in between. M is the
        // letter of a document stored by hand.
        EXPECT_EQ(Texto(dm->mmtblEditais, Linha(dm->mmtblEditais, "000121/26") + 1, "ENVIOU_TCE"), "M");
    });
}

// Covers the menu's captions, the messages for a record without a JSON and for a marked record,
// and the check of conformity with nothing marked, which runs while the event loop goes on.
TEST_F(SelecaoTela, MenusEVerificacaoSemMarcas) {
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    // A fixed size gives the screenshot the same dimensions each time.
    f.resize(1080, 577);
    Modal(f, [&] {
        QMenu* m = f.MenuGrade(0);
        ASSERT_NE(m, nullptr);
        // The three record items must come first, and others may follow them. Another test reaches
        // the same items by index.
        ASSERT_GE(m->actions().size(), 3);
        EXPECT_EQ(m->actions()[0]->text().toStdString(), "Lotes gerados deste registro");
        EXPECT_EQ(m->actions()[1]->text().toStdString(), "Visualizar JSON gerado");
        EXPECT_EQ(m->actions()[2]->text().toStdString(), "Marcar como enviada");
        dialogos.Limpa();
        // No batch document is inserted in this test, so whichever row is current has no JSON and
        // the message is expected.
        f.VisualizarJson(0);
        EXPECT_EQ(dialogos.Ultimo().texto, "Nenhum JSON foi gerado para este registro neste ambiente.");
        EXPECT_EQ(dialogos.Ultimo().titulo, "JSON gerado");
        // a marked row cannot be declared as sent
        dm->mmtblEditais.First();
        // Grid row 0 is the table's first row, the one just made current, so the record being
        // marked is also the one the menu acts on.
        f.CliqueCelula(0, 0, f.ColunaDoCampo(0, "ENVIOU_TCE"));
        dialogos.Limpa();
        f.MarcarComoEnviada(0);
        EXPECT_NE(dialogos.Ultimo().texto.find(
                      "Este registro está marcado para geração. Desmarque-o na lista e tente de novo."),
                  std::string::npos);
        // Clicking the same cell again removes the mark. The check of conformity below relies on
        // nothing being marked.
        f.CliqueCelula(0, 0, f.ColunaDoCampo(0, "ENVIOU_TCE"));
        // the screenshot of the first tab
        f.Grade(0)->setCurrentIndex(f.Grade(0)->model()->index(1, 2));
        // grab paints the form into a picture without needing a real screen. The test requires
        // only that the file can be saved; the picture is not compared with another.
        EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/selecao_fase4.png")));
        // the pre-check with nothing marked: only the message, no dialog; the screen waits meanwhile
        dialogos.Limpa();
        // Returns while the check is still running. No event loop runs before the wait below, so
        // the disabled button and the refused closing can be observed first.
        f.VerificarConformidade();
        EXPECT_FALSE(f.BotaoVerificar()->isEnabled());
        // Must come while the check is running: once it is over, the form can be closed again, and
        // Modal does so at the end of this step.
        f.close();
        EXPECT_TRUE(f.isVisible());  // closing is refused during the check
        // Waits at most 300 times 20 ms, about 6 seconds, and stops as soon as the check is over.
        // The events have to be processed during the wait because the outcome reaches the screen
        // through the main thread.
        for (int i = 0; i < 300 && dm->VerificandoConformidade(); ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // One more pass for events that were queued just as the check ended, so that the button
        // and the message are up to date.
        QApplication::processEvents();
        EXPECT_FALSE(dm->VerificandoConformidade());
        EXPECT_TRUE(f.BotaoVerificar()->isEnabled());
        // Exactly one dialog since the last Limpa: the message, with no question or result window
        // beside it.
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_NE(dialogos.Ultimo().texto.find("Marque ao menos um documento nas abas antes de verificar."),
                  std::string::npos);
    });
}

// The grid menu's own query copy: before a tab was searched it says so and copies nothing; after the
// search it copies the tab's last statement with its filter values written in. The menu's record items
// follow the tab's current row.
TEST_F(SelecaoTela, CopiarConsultaEItensDoMenuDaGrade) {
    // The form is not shown at first, because its opening would already search the tab and the
    // case "not searched yet" could not occur.
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    // A known text in the clipboard, so that a copy made by mistake would be noticed.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    f.CopiarConsulta(0);
    EXPECT_EQ(dialogos.Ultimo().texto, "Esta aba ainda não foi pesquisada.");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Copiar consulta");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "antes");
    Modal(f, [&] {
        dm->_FiltrosEdital._cbbStatus->SelecionaTexto("Todos");
        f.Pesquisar(0);
        // The expected text is taken from the module itself, so the copy must match its last
        // statement character by character.
        const std::string sql = dm->UltimaConsulta(&dm->mmtblEditais);
        ASSERT_FALSE(sql.empty());
        EXPECT_NE(sql.find("CL.EMPRESA = 1"), std::string::npos);  // the entity written in, not a parameter
        dialogos.Limpa();
        f.CopiarConsulta(0);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), sql);
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        // A reference into the presenter's record, read before any further dialog appears.
        const auto& aviso = dialogos.Ultimo();
        // The heading may stand in the title or in the text, so the two are joined before the
        // search.
        EXPECT_NE((aviso.titulo + " " + aviso.texto).find("Copiar consulta"), std::string::npos);
        EXPECT_NE(aviso.texto.find("A consulta desta aba foi copiada para a área de transferência, com os filtros "
                                   "aplicados."),
                  std::string::npos);
        // the record items: enabled over a row, disabled over an empty tab
        for (const auto& [aba, comLinha] : {std::pair{0, true}, std::pair{4, false}}) {
            QMenu* m = f.MenuGrade(aba);
            ASSERT_NE(m, nullptr);
            // The items are enabled or disabled when the menu is about to show. Emitting the
            // signal runs that step without opening the menu, which would wait for the user. Tab 4
            // has no rows because no commitment is seeded here.
            emit m->aboutToShow();
            for (int i = 0; i < 3; ++i) EXPECT_EQ(m->actions()[i]->isEnabled(), comLinha) << aba << " " << i;
        }
    });
}

// What a field of a filter set reads now, whatever its kind.
std::string LeFiltro(IControleTextoFiltro* c) { return c ? c->Texto() : "<none>"; }
std::string LeFiltro(IControleMemoFiltro* c) { return c ? c->Texto() : "<none>"; }
// The ISO form makes the result independent of how the control displays its date.
std::string LeFiltro(IControleDataFiltro* c) { return c ? db::FormatDateISO(c->Data()) : "<none>"; }
// An unticked box reads as empty text, which keeps it apart from a control that is not linked at
// all.
std::string LeFiltro(IControleMarcadoFiltro* c) { return c ? (c->Marcado() ? "marcado" : "") : "<none>"; }
// A list is compared by the text of its chosen entry and not by its position.
std::string LeFiltro(IControleListaFiltro* c) { return c ? c->Texto() : "<none>"; }

// Every filter control is found in its tab under its own name, and the selection module's filter set reads
// that control in the field of its name; the texts of the screen, the tabs' filter groups (the filter bar or
// the further filters) and the columns of the five grids.
TEST_F(SelecaoTela, ControlesDosFiltrosTextosEColunas) {
    // Sets each control on the screen and reads the value back through the module, which shows
    // that the named control and the module's field are joined.
    struct Controle {
        int aba;
        const char* nome;
        // A lambda without captures converts to a plain function pointer. The module is passed in
        // at the call, so its filter fields are read only once the form has linked them.
        std::string (*le)(TDmMuraveFase4Selecao&);
    };
    // Control names do not follow one scheme in all tabs, so each is written out. For example,
    // dtpEditalPrevisaoDe and dtpLicitacaoPrevisaoIni both fill the field _dtpPrevisaoEnvioDe of
    // their own filter set.
    const Controle controles[] = {
        {0, "cbbEditalStatus", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._cbbStatus); }},
        {0, "cbbEditalSituacao", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._cbbSituacao); }},
        {0, "edtEditalProcLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtProcessoLicitatorio); }},
        {0, "edtEditalAnoLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtAnoLicitacao); }},
        {0, "chkEditalNatRegPreco", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._chkNaturezaRegistroPreco); }},
        {0, "chkEditalNatChamPub", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._chkNaturezaChamamentoPublico); }},
        {0, "chkEditalNatCarona", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._chkNaturezaCarona); }},
        {0, "mmoEditalObjeto", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._mmoObjeto); }},
        {0, "edtEditalModNumero", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtModalidadeNumero); }},
        {0, "edtEditalModAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtModalidadeAno); }},
        {0, "edtEditalModCodigo", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtModalidadeCodigo); }},
        {0, "edtEditalModDescricao", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtModalidadeDescricao); }},
        {0, "dtpEditalEnvioDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._dtpEnvioDe); }},
        {0, "dtpEditalEnvioAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._dtpEnvioAte); }},
        {0, "dtpEditalPrevisaoDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._dtpPrevisaoEnvioDe); }},
        {0, "dtpEditalPrevisaoAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._dtpPrevisaoEnvioAte); }},
        {0, "edtEditalValorCotadoDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtValorCotadoDe); }},
        {0, "edtEditalValorCotadoAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtValorCotadoAte); }},
        {0, "edtEditalProcAdmNumero", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtProcAdmNumero); }},
        {0, "edtEditalProcAdmAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEdital._edtProcAdmAno); }},
        {1, "cbbLicitacaoStatus", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._cbbStatus); }},
        {1, "cbbLicitacaoSituacao", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._cbbSituacao); }},
        {1, "edtLicitacaoProcLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtProcessoLicitatorio); }},
        {1, "edtLicitacaoAnoLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtAnoLicitacao); }},
        {1, "chkLicitacaoNatRegPreco", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._chkNaturezaRegistroPreco); }},
        {1, "chkLicitacaoNatChamPub", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._chkNaturezaChamamentoPublico); }},
        {1, "chkLicitacaoNatCarona", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._chkNaturezaCarona); }},
        {1, "mmoLicitacaoObjeto", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._mmoObjeto); }},
        {1, "edtLicitacaoModalidadeNumero", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtModalidadeNumero); }},
        {1, "edtLicitacaoModalidadeAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtModalidadeAno); }},
        {1, "edtLicitacaoModalidadeCodigo", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtModalidadeCodigo); }},
        {1, "edtLicitacaoModalidadeDescricao", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtModalidadeDescricao); }},
        {1, "dtpLicitacaoEnvioDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._dtpEnvioDe); }},
        {1, "dtpLicitacaoEnvioAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._dtpEnvioAte); }},
        {1, "dtpLicitacaoPrevisaoIni", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._dtpPrevisaoEnvioDe); }},
        {1, "dtpLicitacaoPrevisaoFim", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._dtpPrevisaoEnvioAte); }},
        {1, "edtLicitacaoValorDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtValorCotadoDe); }},
        {1, "edtLicitacaoValorAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtValorCotadoAte); }},
        {1, "edtLicitacaoProcAdmNumero", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtProcAdmNumero); }},
        {1, "edtLicitacaoProcAdmAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosLicitacao._edtProcAdmAno); }},
        {2, "cbbAtaStatus", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._cbbStatus); }},
        {2, "cbbAtaSituacao", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._cbbSituacao); }},
        {2, "edtAtaProcLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtProcessoLicitatorio); }},
        {2, "edtAtaAnoLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtAnoLicitacao); }},
        {2, "chkAtaNatRegPreco", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._chkNaturezaRegistroPreco); }},
        {2, "chkAtaNatCarona", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._chkNaturezaCarona); }},
        {2, "edtAtaControleRP", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtControleRP); }},
        {2, "edtAtaModalidadeNumero", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtModalidadeNumero); }},
        {2, "edtAtaModalidadeAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtModalidadeAno); }},
        {2, "edtAtaModalidadeCodigo", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtModalidadeCodigo); }},
        {2, "edtAtaModalidadeDescricao", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtModalidadeDescricao); }},
        {2, "dtpAtaDocIni", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._dtpDocIni); }},
        {2, "dtpAtaDocFim", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._dtpDocFim); }},
        {2, "dtpAtaPrevisaoIni", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._dtpPrevisaoIni); }},
        {2, "dtpAtaPrevisaoFim", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._dtpPrevisaoFim); }},
        {2, "edtAtaValorCotDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._valorCotDe); }},
        {2, "edtAtaValorCotAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._valorCotAte); }},
        {2, "edtAtaOrgaoCarona", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtOrgaoCarona); }},
        {2, "dtpAtaAutoCaronaDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._dtpAutoCaronaDe); }},
        {2, "dtpAtaAutoCaronaAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._dtpAutoCaronaAte); }},
        {2, "edtAtaProcAdmNumero", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtProcAdmNumero); }},
        {2, "edtAtaProcAdmAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._edtProcAdmAno); }},
        {2, "mmoAtaObjeto", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAta._mmoObjeto); }},
        {3, "cbbAjusteStatus", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._cbbStatus); }},
        {3, "cbbAjusteInstrumento", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._cbbInstrumento); }},
        {3, "edtAjusteNum", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtNumAjuste); }},
        {3, "edtAjusteAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtAnoAjuste); }},
        {3, "edtAjusteProcLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtProcessoLicitatorio); }},
        {3, "edtAjusteCodContrato", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtCodContrato); }},
        {3, "edtAjusteNumContrato", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtNumContrato); }},
        {3, "dtpAjusteAssinaturaDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._dtpAssinaturaDe); }},
        {3, "dtpAjusteAssinaturaAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._dtpAssinaturaAte); }},
        {3, "dtpAjustePrevisaoDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._dtpPrevisaoDe); }},
        {3, "dtpAjustePrevisaoAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._dtpPrevisaoAte); }},
        {3, "edtAjusteValorTotalDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtValorTotalDe); }},
        {3, "edtAjusteValorTotalAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtValorTotalAte); }},
        {3, "edtAjusteValorMensalDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtValorMensalDe); }},
        {3, "edtAjusteValorMensalAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtValorMensalAte); }},
        {3, "edtAjusteCredorNome", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtCredorNome); }},
        {3, "edtAjusteCredorDoc", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtCredorDoc); }},
        {3, "chkAjusteAtaRP", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._chkAtaRP); }},
        {3, "edtAjusteProcAdmNumero", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtProcAdmNumero); }},
        {3, "edtAjusteProcAdmAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosAjuste._edtProcAdmAno); }},
        {4, "cbbEmpenhoStatus", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._cbbStatus); }},
        {4, "edtEmpenhoNum", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtNumEmp); }},
        {4, "edtEmpenhoAno", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtAnoEmp); }},
        {4, "edtEmpenhoCredor", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtCredor); }},
        {4, "edtEmpenhoContrato", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtContrato); }},
        {4, "dtpEmpenhoEmissaoDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._dtpEmissaoDe); }},
        {4, "dtpEmpenhoEmissaoAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._dtpEmissaoAte); }},
        {4, "dtpEmpenhoPrevisaoDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._dtpPrevisaoDe); }},
        {4, "dtpEmpenhoPrevisaoAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._dtpPrevisaoAte); }},
        {4, "edtEmpenhoValorDe", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtValorDe); }},
        {4, "edtEmpenhoValorAte", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtValorAte); }},
        {4, "edtEmpenhoProcLic", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtProcessoLicitatorio); }},
        {4, "edtEmpenhoCredorDoc", [](TDmMuraveFase4Selecao& d) { return LeFiltro(d._FiltrosEmpenho._edtCredorDoc); }},
    };
    // In the order of the tab indexes used in the table above, so a moved tab fails here before
    // its controls are looked for.
    const char* const paginas[5] = {"tsEditais", "tsLicitacoes", "tsAtas", "tsAjustes", "tsEmpenhos"};
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        for (const Controle& c : controles) {
            QWidget* pagina = f.Paginas()->widget(c.aba);
            ASSERT_EQ(pagina->objectName().toStdString(), paginas[c.aba]);
            // Searches the page at any depth, so it makes no difference whether a control sits in
            // the filter bar or in the further filters. Exactly one result also shows that the
            // name is not used twice in the tab.
            const auto achados = pagina->findChildren<QWidget*>(QString::fromUtf8(c.nome));
            ASSERT_EQ(achados.size(), 1) << c.nome;
            QWidget* w = achados.front();
            std::string esperado;
            // The number and date edits are tried before the plain line edit. One that derives
            // from QLineEdit would otherwise be taken by the general branch and filled as text.
            if (auto* n = dynamic_cast<shell::TEvNumEdit*>(w)) {
                n->SetValue(1234);
                // The filter gives a point and two decimals where the field has decimals: 1234
                // reads as "1234.00" in a value field and as "1234" in a whole number.
                esperado = n->Decimals() > 0 ? "1234.00" : "1234";
            } else if (auto* dt = dynamic_cast<shell::TEvDateEdit*>(w)) {
                dt->SetDateValue(db::EncodeDate(2026, 4, 7));
                esperado = "2026-04-07";
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->setText(QStringLiteral("1234"));
                // For a masked field the filter returns the text with its mask, so the expected
                // value comes from displayText. In a process field 1234 becomes four digits, two
                // blanks, the slash and two blanks.
                esperado = e->displayText().toStdString();
            } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
                m->setPlainText(QStringLiteral("obra"));
                esperado = "obra";
            } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
                b->setChecked(true);
                esperado = "marcado";
            } else if (auto* l = qobject_cast<QComboBox*>(w)) {
                // The status lists open on entry 1, so entry 2 is a real change there.
                l->setCurrentIndex(2);
                esperado = l->itemText(2).toStdString();
            } else {
                // A control of another kind is reported and skipped, so the remaining ones are
                // still checked.
                ADD_FAILURE() << c.nome << ": a control of no filter kind";
                continue;
            }
            EXPECT_EQ(c.le(*dm), esperado) << c.nome;
        }
    });
}

// The screen's texts: the header band and its options, the tabs' filter groups and labels (in the filter bar
// or in the further filters), the buttons, the legend and the columns of the five grids, in order.
TEST_F(SelecaoTela, TextosEColunasDaTela) {
    // Each entry is field, bar and title. The lists are compared whole and in order, so an added,
    // missing, renamed or moved column fails. The third tab repeats the columns of the first two
    // but gives DTPREVISAO_CALCULADA a longer title, and the last tab shortens the status title.
    const std::vector<std::string> colunas_[5] = {
        {"ENVIOU_TCE|Status", "AGUARDANDO|Aguardando", "DTPREVISAO_CALCULADA|Enviar até", "CODTCE|Cód. Licitação (TC)", "PROCLIC|Proc. Licitatório", "EMPRESA|Ent.", "ANOMOD|Ano Mod.", "CODMOD|Cód. Mod.", "DESCMOD|Desc. Modalidade", "NUMPRO|Nº Mod.", "MASCMOD|Mod. Formatada", "SITUACAO|Situação", "VALORCOT|Total Cotado (Valor Previsto)", "VALORLIC|Total da Licitação", "PROCESSO|Proc. Administrativo", "PROCESSO_ANO|Ano Proc. Adm.", "DISCR|Objeto", "DATAE|Dt. Edital / Ratificação", "HORABE|Hr. Edital / Ratificação", "DTREAL|Dt.Realização", "HORREAL|Hr.Realiz.", "TIPOLIC|Tipo", "DTENC|Dt. Encerramento", "HORENC|Hr. Encerramento", "REGPRECO|Reg. Preço", "DTPRAZO|Prazo de Validade", "CONTROLE_ATA_RP|Nº Controle Ata Reg. Preço", "DESC_CHAMADAPUB|Chamamento Público", "DESC_CARONA|Carona", "NOME_ORGAO_CARONA_RP|Nome do Órgão Detentor (Carona)", "DTAUTORIZA_CARONA_RP|Data da Autorização (Carona)"},
        {"ENVIOU_TCE|Status", "AGUARDANDO|Aguardando", "DTPREVISAO_CALCULADA|Enviar até", "CODTCE|Cód. Licitação (TC)", "PROCLIC|Proc. Licitatório", "EMPRESA|Ent.", "ANOMOD|Ano Mod.", "CODMOD|Cód. Mod.", "DESCMOD|Desc. Modalidade", "NUMPRO|Nº Mod.", "MASCMOD|Mod. Formatada", "SITUACAO|Situação", "VALORCOT|Total Cotado (Valor Previsto)", "VALORLIC|Total da Licitação", "PROCESSO|Proc. Administrativo", "PROCESSO_ANO|Ano Proc. Adm.", "DISCR|Objeto", "DATAE|Dt. Edital / Ratificação", "HORABE|Hr. Edital / Ratificação", "DTREAL|Dt.Realização", "HORREAL|Hr.Realiz.", "TIPOLIC|Tipo", "DTENC|Dt. Encerramento", "HORENC|Hr. Encerramento", "REGPRECO|Reg. Preço", "DTPRAZO|Prazo de Validade", "CONTROLE_ATA_RP|Nº Controle Ata Reg. Preço", "DESC_CHAMADAPUB|Chamamento Público", "DESC_CARONA|Carona", "NOME_ORGAO_CARONA_RP|Nome do Órgão Detentor (Carona)", "DTAUTORIZA_CARONA_RP|Data da Autorização (Carona)"},
        {"ENVIOU_TCE|Status", "AGUARDANDO|Aguardando", "DTPREVISAO_CALCULADA|Dt. Previsão de Envio Até", "CODTCE|Cód. Licitação (TC)", "PROCLIC|Proc. Licitatório", "EMPRESA|Ent.", "ANOMOD|Ano Mod.", "CODMOD|Cód. Mod.", "DESCMOD|Desc. Modalidade", "NUMPRO|Nº Mod.", "MASCMOD|Mod. Formatada", "SITUACAO|Situação", "VALORCOT|Total Cotado (Valor Previsto)", "VALORLIC|Total da Licitação", "PROCESSO|Proc. Administrativo", "PROCESSO_ANO|Ano Proc. Adm.", "DISCR|Objeto", "DATAE|Dt. Edital / Ratificação", "HORABE|Hr. Edital / Ratificação", "DTREAL|Dt.Realização", "HORREAL|Hr.Realiz.", "TIPOLIC|Tipo", "DTENC|Dt. Encerramento", "HORENC|Hr. Encerramento", "REGPRECO|Reg. Preço", "DTPRAZO|Prazo de Validade", "CONTROLE_ATA_RP|Nº Controle Ata Reg. Preço", "DESC_CHAMADAPUB|Chamamento Público", "DESC_CARONA|Carona", "NOME_ORGAO_CARONA_RP|Nome do Órgão Detentor (Carona)", "DTAUTORIZA_CARONA_RP|Data da Autorização (Carona)"},
        {"ENVIOU_TCE|Status", "AGUARDANDO|Aguardando", "DTENVIO|Dt.Geração", "LOTEENVIO_TCE|Nº Lote Geração", "DTPREVISAO_ENVIO|Dt. Previsão de Envio Até", "NUMAJUSTE|Núm. Ajuste", "PROCLIC|Proc.Licit.", "EMPRESA|Ent.", "NOMEINSTR|Instrumento", "NUMINSTRUMENTO|Num.Instrumento", "VALOR|Valor Contrato/Empenho"},
        {"ENVIOU_TCE|Env.", "AGUARDANDO|Aguardando", "CHAVE|Empenho", "DTEMI|Data Emissão", "VALOR|Valor", "CREDOR|Credor / Fornecedor", "CONTRATO|Contrato / Ajuste", "PROCESSO|Proc. Licitatório"}};
    // These texts must stand outside the further-filters panel, where they can be seen while it is
    // closed.
    const std::vector<std::string> textosBarra[5] = {{"Status", "Situação", "Processo Licitatório", "Ano Lic.", "Natureza da Licitação", "Registro de Preço", "Chamamento Público", "Carona"},
        {"Status", "Situação", "Processo Licitatório", "Ano Lic.", "Natureza da Licitação", "Registro de Preço", "Chamamento Público", "Carona"},
        {"Status", "Situação", "Processo Licitatório", "Ano Lic.", "Natureza", "Reg. Preço", "Carona", "Nº Controle Ata RP"},
        {"Status", "Tipo Instrumento", "Nº / Ano Ajuste", "Processo Licitatório", "Cód / Nº Contrato", "Ata RP", "Decorrente RP"},
        {"Status", "Nº Empenho", "Ano", "Credor / Fornecedor", "Contrato / Ajuste"}};
    // These must stand inside the panel. Repeated entries such as "De" and "Até" follow the groups
    // for the reader only: the check asks whether a text is present, not how often.
    const std::vector<std::string> textosPainel[5] = {{"Modalidade", "Número", "Ano", "Código", "Descrição", "Data de Envio", "De", "Até", "Data de Previsão de Envio Até", "De", "Até", "Objeto", "Valor Total Cotado", "De", "Até", "Processo Administrativo", "Número", "Ano"},
        {"Modalidade", "Número", "Ano", "Código", "Descrição", "Data de Envio", "De", "Até", "Data de Previsão de Envio Até", "De", "Até", "Objeto", "Valor Total Cotado", "De", "Até", "Processo Administrativo", "Número", "Ano"},
        {"Objeto", "Modalidade", "Data do Documento", "Data de Previsão de Envio Até", "Valor Total Cotado", "Processo Administrativo", "Carona - Órgão Detentor", "Nome do Órgão", "Dt. Auto De", "Dt. Auto Até"},
        {"Credor / Fornecedor", "Nome / Razão Social", "CPF / CNPJ", "Data de Assinatura", "Data de Previsão de Envio Até", "Processo Administrativo", "Valor Total Ajuste", "Valor Mensal"},
        {"Processo Licitatório", "Número / Ano", "Credor - Documento", "CPF / CNPJ", "Data de Emissão", "Data de Previsão de Envio Até", "Valor"}};
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        // Reads labels, check boxes and buttons. Any other widget gives empty text and is left out
        // by the callers.
        auto texto = [](QWidget* w) -> std::string {
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
            if (auto* c = qobject_cast<QCheckBox*>(w)) return c->text().toStdString();
            if (auto* b = qobject_cast<QPushButton*>(w)) return b->text().toStdString();
            return {};
        };
        for (int aba = 0; aba < 5; ++aba) {
            SCOPED_TRACE(aba);
            QWidget* pagina = f.Paginas()->widget(aba);
            // The panel is the dividing line: a text whose widget lies anywhere under it counts as
            // panel text, and the rest of the page counts as bar text.
            QFrame* painel = f.PainelFiltros(aba);
            std::vector<std::string> naBarra, noPainel;
            for (QWidget* w : pagina->findChildren<QWidget*>()) {
                const std::string t = texto(w);
                if (t.empty()) continue;
                (painel->isAncestorOf(w) ? noPainel : naBarra).push_back(t);
            }
            // Compares whole texts, so the ampersand of a shortcut key must be in the right place
            // too.
            auto tem = [](const std::vector<std::string>& l, const std::string& t) {
                return std::find(l.begin(), l.end(), t) != l.end();
            };
            for (const std::string& t : textosBarra[aba]) EXPECT_TRUE(tem(naBarra, t)) << "bar: " << t;
            for (const std::string& t : textosPainel[aba]) EXPECT_TRUE(tem(noPainel, t)) << "panel: " << t;
            for (const char* t : {"FILTROS", "&Limpar Filtros", "&Pesquisar", "&Filtros", "Marcar Todos", "Desmarcar Todos"})
                EXPECT_TRUE(tem(naBarra, t)) << t;
            // A label returns its text as it was set, so the link is compared with its markup.
            EXPECT_TRUE(tem(noPainel, "<a href=\"#\">Mais Informações sobre o cálculo da \"Data de Previsão de Envio Até\"</a>"));
            std::vector<std::string> colunas;
            // Hidden columns are left out, so the grid may hold more fields than the lists above
            // name.
            for (const auto& c : f.Grade(aba)->Colunas())
                if (c.visivel) colunas.push_back(c.campo + "|" + c.titulo);
            EXPECT_EQ(colunas, colunas_[aba]);
        }
        // Collects the texts outside the five tabs: the header band, its options, the legend and
        // the buttons at the bottom.
        std::vector<std::string> fora;
        for (QWidget* w : f.findChildren<QWidget*>())
            if (!f.Paginas()->isAncestorOf(w) && !texto(w).empty()) fora.push_back(texto(w));
        for (const char* t : {"Seleção dos itens para geração do JSON - Nova Fase IV", "Mostrar aguardando",
                              "Corte UFESP (2.500)", "Estoque de Transição (90 Dias)", "Selecionado", "Gerado",
                              "Armazenado", "Recebido", "Enviado (XML antigo)", "Armazenado Manualmente",
                              "&Verificar Conformidade", "&Confirmar", "C&ancelar"})
            EXPECT_NE(std::find(fora.begin(), fora.end(), t), fora.end()) << t;
        auto* aguardando = f.findChild<QCheckBox*>(QStringLiteral("chkMostrarAguardando"));
        ASSERT_NE(aguardando, nullptr);
        // The tooltip has to match in full, since it tells the user why waiting records cannot be
        // selected.
        EXPECT_EQ(aguardando->toolTip().toStdString(),
                  "Exibe também os registros cuja etapa anterior ainda não foi armazenada no TCE (não podem ser selecionados)");
        EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Seleção");
    });
}

// At every showing the filters start reset (status "Não enviado", situation "Todas", instrument "Todos");
// "&Limpar Filtros" resets its own tab only; each option box sets its own option and searches the active tab
// again with it; in Empenhos a double click anywhere on a row toggles its mark.
TEST_F(SelecaoTela, FiltrosAoAbrirLimparOpcoesEDuploClique) {
    // a commitment of an adjustment already stored at the court
    con.ExecuteImmediate("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, "
                         "INSTRUMENTO, ENVIOU) VALUES (77, 1, 10, 77, '2026000077', 'C', 'N')");
    // The rows form a chain: commitment 501 points to contract 77, the contract to adjustment 77,
    // and the adjustment to CADLICITACAO key 10, the first seeded bid.
    con.ExecuteImmediate("INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, EMPRESA, AJUSTE_MURAVE, DTASSI, VALCON) VALUES "
                         "(77, 0, 'C77', 1, 77, '2026-03-20', 200000)");
    // The commitment below refers to this row through FICHA 1.
    con.ExecuteImmediate("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 1, 1, 'N')");
    // Number 12 and year 2026 form the key "12/2026" under which the module keeps the mark of this
    // commitment.
    con.ExecuteImmediate("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, ANO_RESTO, "
                         "FK_CONTRATOS, EMPRESA_UG) VALUES (501, 0, 501, 1, '2026-04-01', 150000, 0, 12, 2026, 77, 1)");
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) VALUES "
                         "(1, 0, 1, 1, 1)");
    // For an adjustment the PROCLIC column holds the adjustment's number, here 2026000077, and not
    // a process number.
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                         "STATUS, DTSTATUS) VALUES (1, 0, 1, 'Ajuste', '2026000077', 'Armazenado', '2026-04-02 10:00:00')");
    // The tab's part of the control names, by tab index: for tab 3, "cbb", "Ajuste" and "Status"
    // give cbbAjusteStatus.
    const char* const prefixos[5] = {"Edital", "Licitacao", "Ata", "Ajuste", "Empenho"};
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        // Gives null when the tab has no such list. Situation is therefore asked for in the first
        // three tabs only, and instrument in tab 3 only.
        auto lista = [&](int aba, const std::string& nome) {
            return f.Paginas()->widget(aba)->findChild<QComboBox*>(QString::fromUtf8("cbb" + std::string(prefixos[aba]) + nome));
        };
        for (int aba = 0; aba < 5; ++aba) {
            ASSERT_NE(lista(aba, "Status"), nullptr) << aba;
            EXPECT_EQ(lista(aba, "Status")->currentText().toStdString(), "Não enviado") << aba;
            if (aba <= 2) {
                EXPECT_EQ(lista(aba, "Situacao")->currentText().toStdString(), "Todas") << aba;
            }
        }
        EXPECT_EQ(lista(3, "Instrumento")->currentText().toStdString(), "Todos");
        // each tab's "&Limpar Filtros" resets that tab alone
        for (int aba = 0; aba < 5; ++aba) {
            // All five tabs are filled again in each round, so a button that also reset a
            // neighbouring tab would be noticed.
            for (int k = 0; k < 5; ++k) {
                f.EditProcesso(k)->setText(QStringLiteral("123"));
                // Entry 0 is not the opening entry, which is 1, so a reset can be seen.
                lista(k, "Status")->setCurrentIndex(0);
            }
            auto* limpar = f.findChild<QPushButton*>(QStringLiteral("btnLimpar%1").arg(aba));
            ASSERT_NE(limpar, nullptr);
            limpar->click();
            for (int k = 0; k < 5; ++k) {
                // Only the tab whose button was clicked may be blank; the other four must still
                // hold the typed number.
                EXPECT_EQ(f.EditProcesso(k)->displayText().toStdString(), k == aba ? "      /  " : "123   /  ") << aba << k;
                EXPECT_EQ(lista(k, "Status")->currentIndex(), k == aba ? 1 : 0) << aba << k;
            }
        }
        // the options: each box its own option, and the active tab searched again with it
        f.Paginas()->setCurrentIndex(0);
        auto* corte = f.findChild<QCheckBox*>(QStringLiteral("chkFiltrarCorteUFESP"));
        auto* estoque = f.findChild<QCheckBox*>(QStringLiteral("chkEstoqueTransicao"));
        auto* aguardando = f.findChild<QCheckBox*>(QStringLiteral("chkMostrarAguardando"));
        ASSERT_TRUE(corte && estoque && aguardando);
        // The option is on from the start, so its condition must be in the statement now. Without
        // this check, its absence after the click would prove nothing.
        ASSERT_NE(dm->UltimaConsulta(&dm->mmtblEditais).find(">= 92600"), std::string::npos);
        // click() acts as the user does, changing the box and sending its signals. The option
        // starts on, so one click turns it off, and the new statement shows that the active tab
        // was searched again.
        corte->click();
        EXPECT_FALSE(dm->_FiltroCorteUFESP);
        EXPECT_FALSE(dm->_FiltroEstoqueTransicao);
        EXPECT_EQ(dm->UltimaConsulta(&dm->mmtblEditais).find(">= 92600"), std::string::npos);
        // This option starts off, so one click turns it on. The date in the new statement shows
        // that the search used it.
        estoque->click();
        EXPECT_TRUE(dm->_FiltroEstoqueTransicao);
        EXPECT_FALSE(dm->_MostrarAguardando);
        EXPECT_NE(dm->UltimaConsulta(&dm->mmtblEditais).find("'2026-02-02'"), std::string::npos);
        aguardando->click();
        EXPECT_TRUE(dm->_MostrarAguardando);
        // The first option must still be off: switching another box may not bring it back.
        EXPECT_FALSE(dm->_FiltroCorteUFESP);
        // The condition that hides waiting records must be gone. The fragment includes the blank
        // and the line break, so it depends on how the statement is laid out.
        EXPECT_EQ(dm->UltimaConsulta(&dm->mmtblEditais).find("IS NULL) \n"), std::string::npos);
        // Empenhos: a double click outside the status column toggles the row
        lista(4, "Status")->setCurrentIndex(0);
        // The search is run on the module directly because tab 4 is not the active one yet. The
        // status filter is moved off its opening entry first.
        dm->BuscaEmpenhos("1");
        ASSERT_EQ(dm->mmtblEmpenhos.RecordCount(), 1);
        // The two texts must differ, or the check after the change of tab could not tell a
        // totaliser that follows from one that stays.
        ASSERT_NE(dm->TextoTotalizador(0), dm->TextoTotalizador(4));
        f.Paginas()->setCurrentIndex(4);  // the totaliser follows the tab
        EXPECT_EQ(f.Totalizador()->text().toStdString(), dm->TextoTotalizador(4));
        // "Marcar Todos" and "Desmarcar Todos" on the active tab
        f.findChild<QPushButton*>(QStringLiteral("btnMarcarTodos4"))->click();
        // Only the active tab is marked; the next line checks that the Editais marks stay empty.
        EXPECT_EQ(dm->_Empenhos.Chaves, std::vector<std::string>{"12/2026"});
        EXPECT_TRUE(dm->_Editais.Chaves.empty());
        f.findChild<QPushButton*>(QStringLiteral("btnDesmarcarTodos4"))->click();
        EXPECT_TRUE(dm->_Empenhos.Chaves.empty());
        // A column other than the status one, because in this tab a double click has to work
        // anywhere on the row.
        const QModelIndex celula = f.Grade(4)->model()->index(0, f.ColunaDoCampo(4, "CREDOR"));
        // The cell is made current first, as the mouse would do, and then the signal is emitted by
        // hand.
        f.Grade(4)->setCurrentIndex(celula);
        emit f.Grade(4)->doubleClicked(celula);
        EXPECT_EQ(dm->_Empenhos.Chaves, std::vector<std::string>{"12/2026"});
        // The second double click on the same cell takes the mark away again.
        emit f.Grade(4)->doubleClicked(celula);
        EXPECT_TRUE(dm->_Empenhos.Chaves.empty());
    });
}

// In every filter control Enter or the down arrow moves to the next control and the up arrow to the previous
// one, in the lists and in the object memo as well.
TEST_F(SelecaoTela, TeclasAndamEntreOsFiltros) {
    // Runs on the Atas tab, where a list, line edits and the memo follow one another, partly in
    // the bar and partly in the panel.
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        // hasFocus is true only in the active window, so the form has to be active before any key
        // is sent.
        f.activateWindow();
        f.Paginas()->setCurrentIndex(2);
        // The memo and the modality fields lie in the further filters. A hidden widget cannot take
        // the focus, so the panel is opened first.
        f.AlternaFiltros(2);
        QApplication::processEvents();
        QWidget* pagina = f.Paginas()->widget(2);
        auto w = [&](const char* nome) { return pagina->findChild<QWidget*>(QString::fromUtf8(nome)); };
        // Gives the control the focus, sends it one key press and lets queued events settle before
        // the caller looks. sendEvent works at once, so the event may live on the stack.
        auto tecla = [&](QWidget* alvo, int k) {
            alvo->setFocus();
            QApplication::processEvents();
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(alvo, &e);
            QApplication::processEvents();
        };
        auto* status = qobject_cast<QComboBox*>(w("cbbAtaStatus"));
        auto* memo = qobject_cast<QPlainTextEdit*>(w("mmoAtaObjeto"));
        ASSERT_TRUE(status && memo);
        // Kept for the check after the loop, because arrow keys in a list would normally change
        // its entry.
        const int entrada = status->currentIndex();
        struct Caso {
            const char* de;
            int tecla;
            const char* para;
        };
        // In the memo, Enter and the down arrow lead to the same next field. The up arrow leads
        // from the memo back to edtAtaControleRP in the filter bar, so the order runs across the
        // edge of the panel.
        const Caso casos[] = {
            {"cbbAtaStatus", Qt::Key_Down, "cbbAtaSituacao"},  {"cbbAtaSituacao", Qt::Key_Up, "cbbAtaStatus"},
            {"cbbAtaStatus", Qt::Key_Return, "cbbAtaSituacao"}, {"edtAtaProcLic", Qt::Key_Down, "edtAtaAnoLic"},
            {"edtAtaAnoLic", Qt::Key_Up, "edtAtaProcLic"},      {"mmoAtaObjeto", Qt::Key_Return, "edtAtaModalidadeNumero"},
            {"mmoAtaObjeto", Qt::Key_Down, "edtAtaModalidadeNumero"}, {"mmoAtaObjeto", Qt::Key_Up, "edtAtaControleRP"},
        };
        for (const Caso& c : casos) {
            QWidget* de = w(c.de);
            ASSERT_NE(de, nullptr) << c.de;
            tecla(de, c.tecla);
            // On failure the message also names the control that really has the focus.
            EXPECT_TRUE(w(c.para)->hasFocus()) << c.de << " " << c.tecla << " -> "
                                               << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        }
        EXPECT_EQ(status->currentIndex(), entrada);  // the arrows did not change the entry
        EXPECT_TRUE(memo->toPlainText().isEmpty());  // nor did Enter break a line
    });
}

// The status column's image of each state letter, in either case; "N", "V" and others have none.
TEST(SelecaoTelaAuxiliares, ImagemDeCadaLetraDoStatus) {
    db::MemTable t;
    // Two characters wide, so that the case with a leading blank fits.
    t.AddField("ENVIOU_TCE", db::FieldType::String, 2);
    t.CreateDataSet();
    // The letter e with a blank before it must still give 12, so blanks are ignored as well as
    // case.
    const std::pair<const char*, int> letras[] = {{"S", 4},  {"G", 6},  {"R", 8},  {"A", 10}, {"E", 12}, {"M", 14},
                                                  {"g", 6},  {"a", 10}, {" e", 12}, {"N", -1}, {"V", -1}, {"X", -1}};
    for (const auto& [letra, imagem] : letras) {
        t.Append();
        t.FieldByName("ENVIOU_TCE").SetString(letra);
        t.Post();
    }
    const os::RelogioFixo hoje(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}});
    int linha = 0;
    // Walks the letters in the order in which they were appended. The row number is raised before
    // use, so the first letter is read from row 1.
    for (const auto& [letra, imagem] : letras)
        EXPECT_EQ(CoresCelulaFase4(t, ++linha, "ENVIOU_TCE", false, hoje).imagem, imagem) << letra;
}

// "Visualizar JSON gerado" over a record with a batch document: the information dialog with its caption and
// heading, the record's newest JSON indented by two spaces, in Consolas; a JSON that does not parse as stored.
TEST_F(SelecaoTela, VisualizarJsonGerado) {
    // Environment 1 and company 1 again, so that both documents below belong to the record shown
    // on the screen.
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) VALUES "
                         "(1, 0, 1, 1, 1)");
    // The older of two documents for the same record; its text must not be the one displayed.
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                         "STATUS, DTSTATUS, JSON) VALUES (1, 0, 1, 'Edital', '000121/26', 'Invalido', "
                         "'2026-03-01 10:00:00', '{\"velho\":1}')");
    // The newer document, with the higher key and the later date. Its nested object lets the
    // indentation be checked on two levels.
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                         "STATUS, DTSTATUS, JSON) VALUES (2, 0, 1, 'Edital', '000121/26', 'Invalido', "
                         "'2026-03-02 10:00:00', '{\"descritor\":{\"codigoEdital\":\"E1\"}}')");
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        // Filled while the information dialog is open and compared after it has closed.
        std::string titulo, faixa, texto, fonte;
        // Has to be called before each VisualizarJson, which blocks in its own modal loop. The
        // timer fires inside that loop, reads the dialog and closes it.
        auto olha = [&] {
            QTimer::singleShot(0, &f, [&] {
                // The selection form is modal too, but Qt returns the innermost modal window,
                // which is the information dialog.
                auto* d = qobject_cast<TFrmMuraveFase4Informacoes*>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                titulo = d->windowTitle().toStdString();
                // Takes the first label found in the dialog, which is its heading.
                faixa = d->findChild<QLabel*>()->text().toStdString();
                texto = d->Texto()->toPlainText().toStdString();
                fonte = d->Texto()->font().family().toStdString();
                // Without this the dialog would stay open and VisualizarJson would not return.
                d->accept();
            });
        };
        dm->mmtblEditais.SetRecNo(Linha(dm->mmtblEditais, "000121/26") + 1);
        olha();
        f.VisualizarJson(0);
        EXPECT_EQ(titulo, "MURAVE Nova Fase IV - JSON gerado");
        EXPECT_EQ(faixa, "JSON do último documento gerado para o registro");
        // Stored on one line, shown with two spaces for each level.
        EXPECT_EQ(texto, "{\n  \"descritor\": {\n    \"codigoEdital\": \"E1\"\n  }\n}");
        EXPECT_EQ(fonte, "Consolas");
        // Changes the newer document to a text that does not parse. The list is not searched
        // again, so the next call must read the JSON from the database when it is asked for.
        con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET JSON = '{nao e json' WHERE PK_ZMV_FASE4_LOTE_DOC = 2");
        olha();
        f.VisualizarJson(0);
        // The second olha has overwritten the text; it must equal the stored one, without
        // formatting.
        EXPECT_EQ(texto, "{nao e json");
    });
}

// "Marcar como enviada" without the permission does nothing more; over a record without a generated document
// it warns with the module's reason, under the item's title, and asks nothing.
TEST_F(SelecaoTela, MarcarComoEnviadaSemPermissaoOuSemDocumento) {
    // Captured by reference, so the same callback refuses the first attempt and allows the second.
    bool permitido = false;
    dm->Programa.podeOuAvisa = [&](const std::string&, const std::string&) { return permitido; };
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        // This test inserts no batch document, so the record has nothing that could be declared as
        // sent.
        dm->mmtblEditais.SetRecNo(Linha(dm->mmtblEditais, "000122/26") + 1);
        dialogos.Limpa();
        f.MarcarComoEnviada(0);
        // The replaced callback refuses without a message of its own. A count of 0 therefore shows
        // that the screen adds no dialog after a refusal.
        EXPECT_EQ(dialogos.Quantidade(), 0u);
        permitido = true;
        f.MarcarComoEnviada(0);
        // One dialog means that only the warning appeared. No answer was scripted, because no
        // question may be asked here.
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Aviso);
        EXPECT_NE((dialogos.Ultimo().titulo + dialogos.Ultimo().texto).find("Marcar como enviada"), std::string::npos);
        EXPECT_NE(dialogos.Ultimo().texto.find("Não há documento gerado aguardando envio para este registro neste ambiente."),
                  std::string::npos)
            << dialogos.Ultimo().texto;
    });
}

}  // namespace
