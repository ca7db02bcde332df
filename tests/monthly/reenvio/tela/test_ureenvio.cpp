// The screen "Relacionar Cadastros para Reenvio" under the offscreen platform: the choices, the missing-month
// warning with the focus on the month combo, a mark added through a scripted lookup and its status bar.
#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <optional>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/reenvio/tela/ULocalizaCadastros.h"
#include "monthly/reenvio/tela/Ureenvio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/relatorios/TDBGrid.h"
#include "support/AnalyticsGravado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
using monthly::reenvio::ChaveRegistro;
using monthly::reenvio::TipoCadastro;

namespace {

// Initialised before main, so the registration is done by the time the tests run. Nothing reads
// the pointer afterwards, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const g_ambiente = testes::RegistraAmbienteQt("test_monthly_reenvio_tela");

// Takes the place of the interactive lookup: it ignores the requested kind and gives back whatever
// resposta holds. Until a test sets it, the answer is an empty optional, meaning no record chosen.
class LocalizadorFixo final : public monthly::reenvio::ILocalizaRegistro {
public:
    std::optional<ChaveRegistro> resposta;
    std::optional<ChaveRegistro> Localiza(TipoCadastro) override { return resposta; }
};

// One form is taken through a refused add, an accepted add, a removal and a failing removal. The
// steps build on each other's combo selections and marks, so they cannot be reordered freely.
TEST(TfrmReenvio, EscolhasAvisoEMarcaNaLista) {
    test::TestInstallation inst;
    test::FixtureBalancete fx(inst.Fiscal());
    fx.Cliente("SP").Entidade(1, "PREFEITURA", "12");
    inst.Fiscal().ExecuteImmediate("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)");
    // CODIF 10 is the value the scripted lookup answers further down as the key of the marked
    // record.
    inst.Fiscal().ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 10, 'EMPRESA ALFA LTDA', '12.345.678/0001-95')");
    // The rows are written and the installation closed before the data module is built; the
    // program paths are set before it as well.
    inst.CloseAll();
    test::DefineCaminhosTeste(inst);
    // Declared outside the inner block so that it outlives temp, which refers to it while the form
    // is in use. The requests it records are what the test reads instead of a visible dialog.
    ui::ApresentadorRoteirizado dialogos;
    {
        ui::ApresentadorTemporario temp(dialogos);
        datamodules::TDM dm;
        dm.CADCLI->refreshConnection(0);
        // The form receives this object by reference, so it is declared first and destroyed after
        // the form.
        LocalizadorFixo localiza;
        monthly::reenvio::TfrmReenvio f(dm, localiza);
        f.show();
        EXPECT_EQ(f.RzMes()->count(), 12);
        EXPECT_EQ(f.COMBOTIPO()->count(), 9);
        EXPECT_EQ(f.cbTipo()->itemText(1), QString::fromUtf8("ALTERAÇÃO"));
        // No month is preselected, and the warning checked next depends on that.
        EXPECT_EQ(f.RzMes()->currentIndex(), -1);

        // The lookup already has an answer here, so the refusal that follows comes from the
        // missing month and not from an empty choice.
        localiza.resposta = ChaveRegistro{db::Value{int64_t{10}}};
        f.BtnAdicionarClick();
        // A fatal check, because the next lines index the first request and would read past the
        // end of an empty list.
        ASSERT_EQ(dialogos.Pedidos().size(), 1u);
        EXPECT_EQ(dialogos.Pedidos()[0].texto, "Selecione um Mês de Referência antes de adicionar um registro!");
        EXPECT_EQ(dialogos.Pedidos()[0].tipo, ui::TipoDialogo::Aviso);

        f.RzMes()->setCurrentIndex(2);
        f.COMBOTIPO()->setCurrentIndex(0);
        // Index 1 is the "ALTERAÇÃO" entry checked above; combo indexes count from 0, so month
        // index 2 is the third entry.
        f.cbTipo()->setCurrentIndex(1);
        // Still no record selected: the refused click left no mark behind, so the next click
        // accounts for the single one.
        EXPECT_EQ(f.StatusBar()->text().toStdString(), "Nenhum Registro Selecionado pra Reenvio");
        f.BtnAdicionarClick();
        EXPECT_EQ(f.StatusBar()->text().toStdString(), "1 Registro Selecionado para Reenvio");
        EXPECT_EQ(f.Grade()->model()->rowCount(), 1);
        f.wwDBGrid1TitleClick(2);  // ordered by the name column
        f.Grade()->setCurrentIndex(f.Grade()->model()->index(0, 0));
        // Removing shows the wait window "Aguarde..." while it works and frees it afterwards.
        struct EsperasMostradas final : QObject {
            // The text is copied when the window is shown, because the window is already gone when
            // the test compares it.
            std::vector<std::string> textos;
            // Returning false lets the event go on to its receiver, so the filter observes without
            // changing how the windows behave.
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show)
                    if (auto* w = dynamic_cast<shell::TfrmAguardeVista*>(o)) textos.push_back(w->Lmens1->text().toStdString());
                return false;
            }
        } esperas;
        // A filter on the application object sees the events of its other objects too, which is
        // why eventFilter checks both the event type and the window class.
        qApp->installEventFilter(&esperas);
        f.BtnRemoverClick();
        EXPECT_EQ(f.StatusBar()->text().toStdString(), "Nenhum Registro Selecionado pra Reenvio");
        EXPECT_EQ(esperas.textos, std::vector<std::string>{"Aguarde..."});
        // Together with the recorded text this shows that the window did appear and was then
        // freed; a null pointer alone would also fit a window that was never created.
        EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
        // Refreshing after a removal without a month fails: the error is shown by the button and the wait window
        // is freed all the same.
        f.RzMes()->setCurrentIndex(-1);
        // Counting first makes the next check relative: exactly one more message, whatever the
        // earlier steps have produced.
        const std::size_t mensagens = dialogos.Quantidade();
        f.BtnRemoverClick();
        EXPECT_EQ(dialogos.Quantidade(), mensagens + 1);
        EXPECT_EQ(dialogos.Ultimo().texto, "Mês não selecionado!");
        // The second entry proves that the wait window was opened before the failure, so the null
        // check after it is about freeing it on the error path.
        EXPECT_EQ(esperas.textos.size(), 2u);
        EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
        qApp->removeEventFilter(&esperas);
    }
    // Placed after the inner block, when the form and the data module are destroyed, and before
    // inst itself goes out of scope.
    datamodules::DefinirCaminhosPrograma(nullptr);
}

// The commitment lookup: its filters, kinds and boxes, the list with its columns, totals, history and row
// colours, the order number rewritten, the filters a search empties and the key answered.
TEST(TfrmlocalizaEmpenho, FiltrosListaTotaisCoresEChave) {
    test::TestInstallation inst;
    test::FixtureBalancete fx(inst.Fiscal());
    fx.Cliente("SP").Entidade(1, "PREFEITURA", "12");
    // Later counts follow from these rows. Commitments 501, 502 and 503 have VADEM 100, 50 and 25
    // and VAPAG 40, 0 and 0; 501 belongs to CODIF 10 and the other two to CODIF 11. Their FICHA
    // values 7, 8 and 9 lead to three DESDIS rows that differ in BALCO, and the first also differs
    // in EXTRA.
    for (const char* sql :
         {"INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (1, 0, 10, 'JOSE DA SILVA')",
          "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (2, 0, 11, 'MARIA SOUZA')",
          "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, BALCO, EXTRA) VALUES (1, 0, 7, 1, '522920101', 'N')",
          "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, BALCO, EXTRA) VALUES (2, 0, 8, 1, '321110100', 'S')",
          "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, BALCO, EXTRA) VALUES (3, 0, 9, 1, '218810100', 'S')",
          "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, ANULA, CODIF, PRODU, TIPO, "
          "REFORCO, NUMPED) VALUES (1, 0, 501, 1, 'OR', 7, '2026-03-05', 100, 40, 0, 10, 'material de escritorio', 'PE', "
          "'S', '00012/26')",
          "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, ANULA, CODIF, PRODU, TIPO) "
          "VALUES (2, 0, 502, 2, 'AD', 8, '2026-03-06', 50, 0, 0, 11, 'adiantamento', 'XX')",
          "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, ANULA, CODIF, PRODU) "
          "VALUES (3, 0, 503, 3, 'RD', 9, '2026-03-07', 25, 0, 0, 11, 'reforco')",
          "INSERT INTO DESPESAD (PK_DESPESAD, DB, PKEMP) VALUES (1, 0, 502)",
          "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (1, 0, '110')",
          "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (1, 0, '110', '000')"})
        inst.Fiscal().ExecuteImmediate(sql);
    inst.CloseAll();
    test::DefineCaminhosTeste(inst);
    ui::ApresentadorRoteirizado dialogos;
    {
        ui::ApresentadorTemporario temp(dialogos);
        datamodules::TDM dm;
        // The callback receives a table alias and returns the condition for it: "a" gives " AND
        // a.DB = 0". The inserted rows have DB 0, so it excludes none of them.
        monthly::reenvio::TfrmlocalizaEmpenho f(dm.Conexao, "2026", [](const std::string& a) {
            return " AND " + a + ".DB = 0";
        });
        f.resize(1280, 760);
        f.show();
        // The kinds in use among the court's list; the hint line and the buttons.
        ASSERT_EQ(f.LISTAEMP->count(), 1);
        // The three commitments have TIPO 'PE', 'XX' and none. The unlisted 'XX' and the missing
        // value add no entry, which leaves one.
        EXPECT_EQ(f.LISTAEMP->item(0)->text(), QStringLiteral("PE"));
        // The captions are gathered first and then searched one by one, so the check does not
        // depend on the order in which the labels were created.
        std::vector<std::string> textos;
        for (auto* l : f.findChildren<QLabel*>()) textos.push_back(l->text().toStdString());
        for (const char* t : {"Pesquisa Histórico Empenho",
                              "PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>",
                              "Histórico do Emp. Contendo", "Encontrados", "Valor Empenhado:", "Valor Pago:"})
            EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
        int localizar = 0;
        std::vector<std::string> botoes;
        for (auto* b : f.findChildren<QPushButton*>()) {
            botoes.push_back(b->text().toStdString());
            // The comparison yields a bool that is added as 0 or 1, so localizar ends up as the
            // number of buttons with this caption.
            localizar += b->text() == QStringLiteral("&Localizar");
        }
        EXPECT_EQ(localizar, 2);
        for (const char* t : {"&Confirmar", "Cancela&r"}) EXPECT_NE(std::find(botoes.begin(), botoes.end(), t), botoes.end()) << t;
        // findChild matches the object name exactly, including upper and lower case, so renaming
        // an edit in the form breaks this list even if its member stays the same.
        for (const char* nome : {"EdNome", "edFicha", "EdFuncional", "EdCategoria", "edemp", "edData", "edlocal",
                                 "editprocesso", "edTPEM", "edcodif", "EDPEDIDO", "editvincpre", "editvinccod", "edempresa",
                                 "edbalco", "edreserva", "edprodu"})
            EXPECT_NE(f.findChild<QLineEdit*>(QString::fromUtf8(nome)), nullptr) << nome;
        EXPECT_EQ(f.chpago->text(), QStringLiteral("Pagos"));
        EXPECT_EQ(f.CHECKRESTOS->text(), QStringLiteral("Restos a Pagar"));

        // Nothing listed until the first search; then every commitment with its totals.
        EXPECT_EQ(f.gridpesquisa->model()->rowCount(), 0);
        f.BtnProcurarClick();
        // The model is fetched once and read again after later searches, so a search has to refill
        // this same object; a replaced model would leave m pointing at the old one.
        auto* m = f.gridpesquisa->model();
        // Fatal, since the colour checks below address rows 0 to 2 directly.
        ASSERT_EQ(m->rowCount(), 3);
        std::vector<std::string> titulos;
        for (int c = 0; c < m->columnCount(); ++c) titulos.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(titulos, (std::vector<std::string>{"NEMPG", "TPEM", "ENTIDADE", "PROC", "PEDIDO", "FICHA", "DATAE", "NOME",
                                                     "VALOR EMP", "VALOR PAG", "ANULADO", "DTPAG", "DESCO", "CODLO",
                                                     "CFPRO", "CATEC", "ORDCRE", "PKEMP", "CODIF", "BALCO", "HISTORICO",
                                                     "VINGRUPO", "VINCODIGO"}));
        EXPECT_EQ(f.lblEncontrados->text(), QStringLiteral("3"));
        // 100 + 50 + 25 = 175, and the paid total is 40 + 0 + 0 = 40. Both are shown with a
        // decimal comma and two places.
        EXPECT_EQ(f.lblEmpenhado->text(), QStringLiteral("175,00"));
        EXPECT_EQ(f.lblPago->text(), QStringLiteral("40,00"));
        // The history of the first row is shown without a click on it, and in capitals although it
        // was inserted in small letters.
        EXPECT_EQ(f.memoHistorico->toPlainText(), QStringLiteral("MATERIAL DE ESCRITORIO"));
        // Row text: a budget commitment black and bold (a reinforcement), an accounted advance of a remainder
        // green, a reinforcement commitment purple over its extra-budget red.
        auto cor = [&](int r) { return m->data(m->index(r, 0), Qt::ForegroundRole).value<QColor>(); };
        EXPECT_EQ(cor(0), QColor(Qt::black));
        // Bold goes with REFORCO 'S', which the fixture sets on 501 alone. It is separate from the
        // purple of 503, whose TPEM is 'RD' and whose REFORCO is not set.
        EXPECT_TRUE(m->data(m->index(0, 0), Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(m->data(m->index(1, 0), Qt::FontRole).value<QFont>().bold());
        // FICHA 8 is marked EXTRA 'S' like FICHA 9, so the colour of the accounted advance has to
        // win over the extra-budget one. The DESPESAD row for PKEMP 502 is what the fixture adds
        // for this case.
        EXPECT_EQ(cor(1), QColor(0, 128, 0));
        EXPECT_EQ(cor(2), QColor(128, 0, 128));
        // Rows count from 0, so this is the second one: the alternate rows have their own
        // background, independent of the text colour.
        EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
        // A picture is saved only when the variable is set; getenv gives null otherwise and the
        // step is skipped. The suffix keeps this picture apart from those of the other dialogs.
        if (const char* destino = std::getenv("QVOR_TELA_PNG")) f.grab().save(QString::fromUtf8(destino) + QStringLiteral(".empenho.png"));

        // The order number "12" becomes 00012/26; the number and the name are emptied after the search, the
        // order number and the history kept.
        f.EDPEDIDO->setText(QStringLiteral("12"));
        f.edprodu->setText(QStringLiteral("MATERIAL"));
        // The four filters are chosen to fit commitment 501 together: NEMPG 1, order 00012/26, a
        // history with MATERIAL and the supplier JOSE DA SILVA.
        f.edemp->setText(QStringLiteral("1"));
        // "JOSE;SILVA" does not occur as such in JOSE DA SILVA. The row is found because the parts
        // around the semicolon are matched separately.
        f.EdNome->setText(QStringLiteral("JOSE;SILVA"));
        f.BtnProcurarClick();
        // Five digits padded with zeros plus the last two of the year 2026 given to the form: the
        // very text stored in NUMPED, without which the search would find nothing.
        EXPECT_EQ(f.EDPEDIDO->text(), QStringLiteral("00012/26"));
        EXPECT_EQ(m->rowCount(), 1);
        EXPECT_EQ(f.edemp->text(), QString());
        EXPECT_EQ(f.EdNome->text(), QString());
        EXPECT_EQ(f.edprodu->text(), QStringLiteral("MATERIAL"));
        // Chave takes column names and answers their values for the current row, here one value
        // for the one name.
        EXPECT_EQ(f.Chave({"PKEMP"}), (ChaveRegistro{db::Value{int64_t{501}}}));
        // A click on a box searches again: "Restos a Pagar" alone lists the remainder.
        f.EDPEDIDO->clear();
        // A search keeps these two filters, so they are emptied by hand. Left in place they would
        // shut out 502, which has no order number and the history 'adiantamento'.
        f.edprodu->clear();
        f.CHECKRESTOS->click();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(f.Chave({"PKEMP"}), (ChaveRegistro{db::Value{int64_t{502}}}));
        // This click takes the first restriction off again before the other box is tried, so that
        // the two do not combine.
        f.CHECKRESTOS->click();
        f.ChecKEXTRA->click();
        // The first row is 503 and not 502, although the DESDIS rows of both have EXTRA 'S'. A
        // remainder is therefore not treated as extra-budget by this box.
        EXPECT_EQ(f.Chave({"PKEMP"}), (ChaveRegistro{db::Value{int64_t{503}}}));
        EXPECT_EQ(cor(0), QColor(128, 0, 128));

        // Leaving the application-code and entity edits: a known group stays, a code is written with three
        // digits; an unknown group or code is cleared and the lookup opens, an unknown entity opens the entity search.
        int vinculos = 0, entidades = 0;
        // The hook replaces the lookup dialog: it counts its calls, writes the choice through the
        // two references and returns true to report that a choice was made.
        f.pesquisaVinculo = [&](std::string& g, std::string& c) {
            ++vinculos;
            g = "110";
            c = "000";
            return true;
        };
        // Same pattern for the entity search, with a single value to write back and its own
        // counter.
        f.pesquisaEmpresa = [&](std::string& e) {
            ++entidades;
            e = "1";
            return true;
        };
        // "11" is only the beginning of the stored group 110, yet it is accepted as known: the
        // counter is still 0 further down.
        f.editvincpre->setText(QStringLiteral("11"));
        f.editvincpreExit();
        f.editvinccod->setText(QStringLiteral("0"));
        f.editvinccodExit();
        // "0" is padded to "000", the code stored with group 110, so it is found and left in the
        // edit.
        EXPECT_EQ(f.editvinccod->text(), QStringLiteral("000"));
        // Checked after both exits, so one zero covers the group and the code.
        EXPECT_EQ(vinculos, 0);
        f.editvincpre->setText(QStringLiteral("9"));
        f.editvincpreExit();
        EXPECT_EQ(vinculos, 1);
        // The edit now holds the group answered by the hook, not the rejected "9". The code test
        // that follows relies on this valid group.
        EXPECT_EQ(f.editvincpre->text(), QStringLiteral("110"));
        f.editvinccod->setText(QStringLiteral("7"));
        f.editvinccodExit();
        // Group 110 has the code 000 and no other, so 7 is unknown and the lookup opens a second
        // time.
        EXPECT_EQ(vinculos, 2);
        f.edempresa->setText(QStringLiteral("1"));
        f.edempresaExit();
        // Entity 1 was created by the fixture, so leaving the edit opens nothing; 99 does not
        // exist and does.
        EXPECT_EQ(entidades, 0);
        f.edempresa->setText(QStringLiteral("99"));
        f.edempresaExit();
        EXPECT_EQ(entidades, 1);
        EXPECT_EQ(f.edempresa->text(), QStringLiteral("1"));

        // A supplier code given before the dialog shows lists at once.
        monthly::reenvio::TfrmlocalizaEmpenho g(dm.Conexao, "2026", [](const std::string& a) { return " AND " + a + ".DB = 0"; });
        // The code has to be set before show(), because showing the dialog is what starts this
        // search; no button is clicked.
        g.edcodif->setText(QStringLiteral("11"));
        g.show();
        // Commitments 502 and 503 have CODIF 11, while 501 belongs to supplier 10.
        EXPECT_EQ(g.gridpesquisa->model()->rowCount(), 2);

    }
    datamodules::DefinirCaminhosPrograma(nullptr);
}

// The other lookups as the marking shows them: the supplier's options and column titles, nothing listed
// before a search and Enter confirming; the contract's filters; the agreement's own caption, its computed
// direction and the order by a title; the amendment lookup confirming by its button only.
TEST(TFrmLocalizaCadastro, OpcoesColunasEOrdemDeCadaTipo) {
    test::TestInstallation inst;
    test::FixtureBalancete fx(inst.Fiscal());
    fx.Cliente("SP").Entidade(1, "PREFEITURA", "12");
    // The rows are chosen to tell similar rules apart: JOSE stands first in one name and last in
    // the other, the agreements are inserted with code 9 before 5, and amendment 7 has two authors
    // while a third author has no amendment.
    for (const char* sql :
         {"INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, NOM_FANT, CEPCI, INSMF) VALUES (1, 0, 10, 'JOSE DA SILVA', "
          "'ZE', 'CAMPINAS', '123.456.789-01')",
          "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, NOM_FANT, CEPCI, INSMF) VALUES (2, 0, 110, 'MARIA JOSE', "
          "'MARIA', 'SANTOS', '12.345.678/0001-95')",
          "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, OBJETO, VALCON) VALUES (1, 0, '0012/26', 'COLETA DE LIXO', 10)",
          "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, OBJETO, VALCON) VALUES (2, 0, '0013/26', 'MERENDA', 20)",
          "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, TIPO, CODIF) VALUES (1, 0, 9, '4', 10)",
          "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, TIPO, CODIF) VALUES (2, 0, 5, '2', 110)",
          "INSERT INTO EP_EMENDA (PK_EP_EMENDA, DB, EMPRESA, NUMERO_EMENDA, ANO, TIPO_EMENDA, ESFERA_ORIGEM) VALUES (7, 0, 1, "
          "'202600007', 2026, 'BANCADA', 'FEDERAL')",
          "INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (1, 0, 'DEPUTADO UM')",
          "INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (2, 0, 'DEPUTADA DOIS')",
          "INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (3, 0, 'SEM EMENDA')",
          "INSERT INTO EP_EMENDA_AUTOR (PK_EP_EMENDA_AUTOR, DB, FK_EP_EMENDA, FK_EP_AUTOR) VALUES (1, 0, 7, 1)",
          "INSERT INTO EP_EMENDA_AUTOR (PK_EP_EMENDA_AUTOR, DB, FK_EP_EMENDA, FK_EP_AUTOR) VALUES (2, 0, 7, 2)",
          "INSERT INTO EP_EMENDA_BENEFICIARIO (PK_EP_EMENDA_BENEFICIARIO, DB, FK_EP_EMENDA, FK_DESFOR) VALUES (1, 0, 7, 1)",
          "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (21, 0, '800', '001')",
          "INSERT INTO EP_DOTACAO (PK_EP_DOTACAO, DB, FK_EP_EMENDA, FK_VINCODIGO) VALUES (1, 0, 7, 21)"})
        inst.Fiscal().ExecuteImmediate(sql);
    inst.CloseAll();
    test::DefineCaminhosTeste(inst);
    ui::ApresentadorRoteirizado dialogos;
    // Of the searches only the amendments' reports a page view; the others are plain forms.
    testes::AnalyticsGravado vistas;
    {
        ui::ApresentadorTemporario temp(dialogos);
        datamodules::TDM dm;
        // An empty alias must not leave a stray dot: "" gives " AND DB = 0" and "c" gives " AND
        // c.DB = 0".
        auto particao = [](const std::string& a) { return std::string(" AND ") + (a.empty() ? "" : a + ".") + "DB = 0"; };
        auto titulos = [](QTableView* g) {
            std::vector<std::string> r;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                r.push_back(g->model()->headerData(c, Qt::Horizontal).toString().toStdString());
            return r;
        };
        // Reads the shown text of one column from top to bottom, so a comparison covers the row
        // order as well as the contents.
        auto coluna = [](QTableView* g, int c) {
            std::vector<std::string> r;
            for (int l = 0; l < g->model()->rowCount(); ++l)
                r.push_back(g->model()->data(g->model()->index(l, c)).toString().toStdString());
            return r;
        };
        using monthly::reenvio::CriaLocalizaCadastro;
        // Passed to each factory call to receive the key columns of that kind, then handed to
        // Chave. The calls replace its contents: after four of them it still holds a single name.
        std::vector<const char*> chaves;

        auto fornecedor = CriaLocalizaCadastro(dm.Conexao, TipoCadastro::Fornecedores, particao, nullptr, chaves);
        ASSERT_NE(fornecedor, nullptr);
        fornecedor->resize(1000, 500);
        fornecedor->show();
        EXPECT_EQ(fornecedor->Grade()->model()->rowCount(), 0);
        std::vector<std::string> opcoes;
        for (auto* r : fornecedor->findChildren<QRadioButton*>()) opcoes.push_back(r->text().toStdString());
        EXPECT_EQ(opcoes, (std::vector<std::string>{"&1- Código", "&2- Razão Social", "&3- Nome Fantasia", "&4- CNPJ/CPF",
                                                    "&4- Começa", "&5- Contém"}));
        auto* contem = fornecedor->findChild<QRadioButton*>(QStringLiteral("rbContem"));
        contem->setChecked(true);
        // Small letters find the names in capitals, and MARIA JOSE is found because "contains" is
        // selected; a search by beginning would leave one row.
        fornecedor->Busca()->setText(QStringLiteral("jose"));
        fornecedor->Procura();
        EXPECT_EQ(titulos(fornecedor->Grade()), (std::vector<std::string>{"Código", "Nome", "CPF/CNPJ", "Nome Fantasia", "Cidade"}));
        EXPECT_EQ(coluna(fornecedor->Grade(), 1), (std::vector<std::string>{"JOSE DA SILVA", "MARIA JOSE"}));
        if (const char* destino = std::getenv("QVOR_TELA_PNG"))
            fornecedor->grab().save(QString::fromUtf8(destino) + QStringLiteral(".fornecedor.png"));
        fornecedor->findChild<QRadioButton*>(QStringLiteral("rbCodigo"))->setChecked(true);
        // The choice between beginning and containing is switched off while searching by code.
        EXPECT_FALSE(contem->isEnabled());
        fornecedor->Busca()->setText(QStringLiteral("110"));
        fornecedor->Procura();
        // The key is the supplier's CODIF, 110, and not PK_DESFOR, which is 2 for this row.
        EXPECT_EQ(fornecedor->Chave(chaves), (ChaveRegistro{db::Value{int64_t{110}}}));
        // Emitting the edit's own signal has the effect of pressing Enter in it. The result 1
        // checked next is the accepted value of a dialog.
        emit fornecedor->Busca()->returnPressed();
        EXPECT_EQ(fornecedor->result(), 1);

        auto contrato = CriaLocalizaCadastro(dm.Conexao, TipoCadastro::Contratos, particao, nullptr, chaves);
        contrato->show();
        EXPECT_EQ(contrato->Grade()->model()->rowCount(), 0);
        for (const char* nome : {"EdContrato", "EdAssinatura", "EdPublicacao", "EdObjeto"})
            EXPECT_NE(contrato->findChild<QLineEdit*>(QString::fromUtf8(nome)), nullptr) << nome;
        // The empty part before the semicolon lets LIXO stand anywhere in the text: COLETA DE LIXO
        // matches although it does not begin with it, and MERENDA does not.
        contrato->findChild<QLineEdit*>(QStringLiteral("EdObjeto"))->setText(QStringLiteral(";LIXO"));
        contrato->findChild<QPushButton*>(QStringLiteral("BtnLocalizar"))->click();
        EXPECT_EQ(titulos(contrato->Grade()), (std::vector<std::string>{"Contrato", "Data Assinatura", "Objeto", "Valor"}));
        EXPECT_EQ(coluna(contrato->Grade(), 0), std::vector<std::string>{"0012/26"});
        EXPECT_TRUE(contrato->Confirmar()->isDefault());

        auto convenio = CriaLocalizaCadastro(dm.Conexao, TipoCadastro::Convenios, particao, nullptr, chaves);
        convenio->show();
        EXPECT_EQ(convenio->windowTitle(), QStringLiteral("Pesquisa de Convênios (Auxilios, Subvenções e Contribuições)"));
        // Both agreements are listed on showing, without a search, unlike the supplier and
        // contract lookups, which start empty.
        ASSERT_EQ(convenio->Grade()->model()->rowCount(), 2);
        EXPECT_EQ(titulos(convenio->Grade())[3], "TIPO CONVENIO");
        // The header's signal is emitted directly in place of a mouse click. Sections count from
        // 0, so 1 is the second column.
        convenio->Grade()->horizontalHeader()->sectionClicked(1);  // by the agreement's code
        EXPECT_EQ(coluna(convenio->Grade(), 1), (std::vector<std::string>{"5", "9"}));
        // Row 0 is now agreement 5, whose TIPO '2' reads CONCEDIDO; agreement 9 has TIPO '4' and
        // reads RECEBIDO. The names checked next follow the same order, through CODIF 110 and 10.
        EXPECT_EQ(coluna(convenio->Grade(), 3), (std::vector<std::string>{"CONCEDIDO", "RECEBIDO"}));
        EXPECT_EQ(coluna(convenio->Grade(), 7), (std::vector<std::string>{"MARIA JOSE", "JOSE DA SILVA"}));
        if (const char* destino = std::getenv("QVOR_TELA_PNG"))
            convenio->grab().save(QString::fromUtf8(destino) + QStringLiteral(".convenio.png"));

        monthly::reenvio::AmbienteLocaliza ambiente;
        ambiente.particao = 0;
        ambiente.estado = "SP";
        // Answers group 801 on purpose, while the amendment's application code is 800/001, so
        // restricting by this choice must leave no row.
        ambiente.pesquisaVinculo = [](std::string& g, std::string& c) {
            g = "801";
            c = "001";
            return true;
        };
        auto emenda =
            CriaLocalizaCadastro(dm.Conexao, TipoCadastro::EmendasParlamentares, particao, nullptr, chaves, ambiente);
        emenda->resize(1200, 560);
        emenda->show();
        EXPECT_EQ(vistas.paginas, std::vector<std::string>{"TfrmLocalizaEmenda"});
        EXPECT_EQ(emenda->findChild<QLineEdit*>(QStringLiteral("edtVincodigo"))->maxLength(), 4);
        // One row per author, in the default drawing; the lists after an empty item; "Custeio/Investimento" only
        // outside SP and MG.
        EXPECT_EQ(emenda->Grade()->model()->rowCount(), 2);
        // An invalid value means that the model supplies no background and the view draws its
        // default. The agreement grid, compared next, does colour its second row.
        EXPECT_FALSE(emenda->Grade()->model()->data(emenda->Grade()->model()->index(1, 0), Qt::BackgroundRole).isValid());
        EXPECT_EQ(convenio->Grade()->model()->data(convenio->Grade()->model()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
                  QColor(247, 247, 239));
        auto* autores = emenda->findChild<QComboBox*>(QStringLiteral("cbAutor"));
        ASSERT_NE(autores, nullptr);
        std::vector<std::string> nomes;
        for (int i = 0; i < autores->count(); ++i) nomes.push_back(autores->itemText(i).toStdString());
        // Sorted by name and not by key, and without 'SEM EMENDA', the author to whom no amendment
        // is linked.
        EXPECT_EQ(nomes, (std::vector<std::string>{"", "DEPUTADA DOIS", "DEPUTADO UM"}));
        // The empty item plus JOSE DA SILVA, the one supplier linked as a beneficiary.
        EXPECT_EQ(emenda->findChild<QComboBox*>(QStringLiteral("cbBeneficiario"))->count(), 2);
        EXPECT_EQ(emenda->findChild<QComboBox*>(QStringLiteral("cbDestinacao"))->count(), 3);
        for (const char* nome : {"edtNumero", "edtAno", "edtEmpresa", "edtData", "edtVingrupo", "edtVincodigo"})
            EXPECT_NE(emenda->findChild<QLineEdit*>(QString::fromUtf8(nome)), nullptr) << nome;
        // Index 0 is the empty item, so 1 is DEPUTADA DOIS and one of the two author rows should
        // remain.
        autores->setCurrentIndex(1);
        auto* pesquisar = emenda->findChild<QPushButton*>(QStringLiteral("btnPesquisar"));
        pesquisar->click();
        ASSERT_EQ(emenda->Grade()->model()->rowCount(), 1);
        EXPECT_EQ(emenda->Grade()->model()->data(emenda->Grade()->model()->index(0, 10)).toString(), QStringLiteral("DEPUTADA DOIS"));
        // The key is that of the amendment, 7, whichever author row is current.
        EXPECT_EQ(emenda->Chave(chaves), (ChaveRegistro{db::Value{int64_t{7}}}));
        if (const char* destino = std::getenv("QVOR_TELA_PNG"))
            emenda->grab().save(QString::fromUtf8(destino) + QStringLiteral(".emenda.png"));
        // The empty item lifts the author filter. If it stayed set, the search by kind below would
        // find one row and not two.
        autores->setCurrentIndex(0);
        auto* tipo = emenda->findChild<QComboBox*>(QStringLiteral("cbTipoEmenda"));
        tipo->setCurrentIndex(2);  // BANCADA
        pesquisar->click();
        EXPECT_EQ(emenda->Grade()->model()->rowCount(), 2);
        tipo->setCurrentIndex(3);  // COMISSÃO
        pesquisar->click();
        EXPECT_EQ(emenda->Grade()->model()->rowCount(), 0);
        // The kind is reset before the application code is tried, so that the empty result there
        // comes from the code and not from a leftover filter.
        tipo->setCurrentIndex(0);
        // An application code restricts the rows read again, and the restriction stays once it is cleared.
        emenda->findChild<QPushButton*>(QStringLiteral("btnVinculo"))->click();
        EXPECT_EQ(emenda->findChild<QLineEdit*>(QStringLiteral("edtVingrupo"))->text(), QStringLiteral("801"));
        pesquisar->click();
        EXPECT_EQ(emenda->Grade()->model()->rowCount(), 0);
        emenda->findChild<QLineEdit*>(QStringLiteral("edtVingrupo"))->clear();
        emenda->findChild<QLineEdit*>(QStringLiteral("edtVincodigo"))->clear();
        pesquisar->click();
        EXPECT_EQ(emenda->Grade()->model()->rowCount(), 0);
        emit emenda->Grade()->doubleClicked(QModelIndex());
        // 0 is the result of a dialog that was not accepted, so the double click did not confirm
        // here.
        EXPECT_EQ(emenda->result(), 0);
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(chaves.size(), 1u);
        // Compares the characters; a plain equality on const char* would compare addresses.
        EXPECT_STREQ(chaves[0], "PK_EP_EMENDA");
    }
    // As in the other tests, the paths are reset after the dialogs and the data module of the
    // inner block are gone.
    datamodules::DefinirCaminhosPrograma(nullptr);
}

}  // namespace
