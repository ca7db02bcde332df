// The re-send marking screen and its picker offscreen, over a temporary installation with two partitions:
// the list of a month and type, a mark added from the picker and removed from the list (one row by its key,
// although every imported row has CODIGO 0), the picker's columns and search, the refusals and the colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "DataModules/tdm/BaseDados.h"
#include "import/URelacionaReenvio.h"
#include "import/UZmvCad.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::importacao;

namespace {

// The installation is built once for the suite, while the data module and the form are built anew
// for each test. SetUp empties and refills the tables the tests write to, so a mark left by one
// test cannot reach the next.
class RelacionaReenvio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // One company in partition 0 and one in partition 1, so that a query which forgets to
        // filter by DB brings in foreign rows.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2')",
        };
        inst_ = new test::TestInstallation(o);
        inst_->CloseAll();
    }
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    void SetUp() override {
        // The paths must point at the test installation before the data module is created, and the
        // scripted presenter must be in place before any screen can raise a dialog.
        test::DefineCaminhosTeste(*inst_);
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        dm = std::make_unique<datamodules::TDM>();
        // Table names cannot be bound as parameters, so they are joined into the text.
        for (const char* t : {"ZMV_CAD_FORNECEDOR", "ZMV_CAD_ADCONVENIO", "ZMV_CAD_ADCONTRATO"}) Executa(std::string("DELETE FROM ") + t);
        // every imported row has CODIGO 0
        Fornecedor(1, 0, "'03'", "D'AVILA LTDA", "2026", "03");
        Fornecedor(2, 0, "NULL", "ALFA", "2026", "02");
        // The highest year-month is not the highest key here: key 3 belongs to 2025/12 and so must
        // sort before keys 5, 2 and 1.
        Fornecedor(3, 0, "NULL", "BETA", "2025", "12");
        // Same mark as row 1 but in the other partition: it would show up in March if the list
        // ignored DB.
        Fornecedor(4, 1, "'03'", "OUTRA PARTICAO", "2026", "01");
        Fornecedor(5, 0, "'13'", "FECHAMENTO", "2026", "01");
        // MES is '03' but REENVIO is '05', so these two rows appear under May only if the list
        // filters by the mark and not by the row's own month.
        Executa("INSERT INTO ZMV_CAD_ADCONVENIO (PK_ZMV_CAD_ADCONVENIO, DB, ENTIDADE_QVOR, MES, EXERC, CODIGO, NUMEROTERMO, REENVIO) "
                "VALUES (6, 0, 2, '03', '2026', 0, 'T1', '05')");
        Executa("INSERT INTO ZMV_CAD_ADCONTRATO (PK_ZMV_CAD_ADCONTRATO, DB, ENTIDADE_QVOR, MES, EXERC, CODIGO, NUMEROTERMO, REENVIO) "
                "VALUES (7, 0, 2, '03', '2026', 0, 'T2', '05')");
        form = std::make_unique<TFrmRelacionaReenvio>(*dm);
        form->show();
        QApplication::processEvents();
        // Drops whatever was recorded while the form opened, because the tests compare the exact
        // dialogs raised from here on.
        dialogos.Limpa();
    }
    void TearDown() override {
        // The form was built on a reference to the data module, so it goes first; the presenter
        // goes after both, since either could still raise a dialog while closing.
        form.reset();
        dm.reset();
        apresentador_.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Executa(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // reenvio is pasted in as SQL, so it must be NULL or an already quoted literal such as '03'.
    // The name is bound, which lets D'AVILA through without escaping its apostrophe.
    void Fornecedor(int pk, int db, const char* reenvio, const char* nome, const char* exerc, const char* mes) {
        db::Query q(dm->Conexao);
        q.SetSQL("INSERT INTO ZMV_CAD_FORNECEDOR (PK_ZMV_CAD_FORNECEDOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
                 "OPERACAO, TIPO, NOME, REENVIO) VALUES (:PK, :DB, 2, 45, :MES, :EXERC, 0, 'INCLUSAO', '01', :NOME, " +
                 std::string(reenvio) + ")");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("MES").SetString(mes);
        q.ParamByName("EXERC").SetString(exerc);
        q.ParamByName("NOME").SetString(nome);
        q.ExecSQL();
    }
    // Relies on the key column being PK_ plus the table name. A null mark comes back as "-", which
    // keeps it apart from an empty string; pk must be the key of an existing row.
    std::string Marca(const char* tabela, int pk) {
        db::Query q(dm->Conexao);
        q.SetSQL(std::string("SELECT REENVIO FROM ") + tabela + " WHERE PK_" + tabela + " = " + std::to_string(pk));
        q.Open();
        return q.FieldAt(0).IsNull() ? "-" : q.FieldAt(0).AsString();
    }
    // The keys a grid shows, in its order.
    static std::vector<int> Chaves(ui::ModeloDataset& m, const std::string& campo) {
        std::vector<int> v;
        int coluna = -1;
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.Coluna(c).campo == campo) coluna = c;
        // An unknown column gives the same empty result as a grid with no rows.
        if (coluna < 0) return v;
        for (int r = 0; r < m.rowCount(); ++r) v.push_back(m.data(m.index(r, coluna)).toInt());
        return v;
    }
    // Finds the row by its key but makes column 0 current. If no row has the key, the current row
    // stays as it was.
    static void Seleciona(QTableView& grade, ui::ModeloDataset& m, const std::string& campo, int chave) {
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.Coluna(c).campo == campo)
                for (int r = 0; r < m.rowCount(); ++r)
                    if (m.data(m.index(r, c)).toInt() == chave) grade.setCurrentIndex(m.index(r, 0));
    }
    // Both arguments are combo positions counted from 0: mes 2 is March, marked "03", and 12 is
    // the closing month, marked "13". Setting each combo runs the form's own change handling, so
    // the list may be loaded once with the old type in between.
    void Escolhe(int mes, int tipo) {
        form->RzMes->setCurrentIndex(mes);
        form->COMBOTIPO->setCurrentIndex(tipo);
    }
    // "Adicionar" with the picker answering: the row of `chave` picked and confirmed (0: closed with "Fechar").
    std::vector<std::string> Adiciona(int chave) {
        std::vector<std::string> campos;
        // The callback captures this call's locals by reference, so it is meant for the one click
        // below. If the form refuses to open the picker, it never runs and the returned list is
        // empty.
        form->mostraPicker = [&](TFrmZmvCad& p) {
            for (int i = 0; i < p.RzCampo->count(); ++i) campos.push_back(p.RzCampo->itemText(i).toStdString());
            // Both returns are cast to int because a lambda with a deduced return type needs them
            // to agree.
            if (chave == 0) return static_cast<int>(QDialog::Rejected);
            Seleciona(*p.DBGrid1, p.Modelo(), "PK_" + p.Dados().tabela, chave);
            return static_cast<int>(QDialog::Accepted);
        };
        form->RzBitBtn3->click();
        return campos;
    }
    // The key column follows the type on show, for example PK_ZMV_CAD_FORNECEDOR. Before the first
    // listing TABELA is empty, no column matches and the result is empty.
    std::vector<int> Lista() { return Chaves(form->Modelo(), "PK_" + form->Dados().TABELA); }

    static inline test::TestInstallation* inst_ = nullptr;
    // Declared ahead of the presenter that uses it, so it is destroyed after it.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TFrmRelacionaReenvio> form;
};

TEST_F(RelacionaReenvio, ListsAndMarksOneRowByItsKey) {
    EXPECT_EQ(form->windowTitle().toStdString(), "Relaciona Registros para Reenvio");
    ASSERT_EQ(form->RzMes->count(), 13);
    EXPECT_EQ(form->RzMes->itemText(12).toStdString(), "Encerramento");
    ASSERT_EQ(form->COMBOTIPO->count(), 9);
    // every type's caption, in its place, and its table
    const std::pair<const char*, const char*> tipos[] = {
        {"CADASTRO DE FORNECEDORES", "ZMV_CAD_FORNECEDOR"},  {"CADASTRO DE INSCRIÇÃO GENÉRICA", "ZMV_CAD_GENERICA"},
        {"CADASTRO DE CONTRATOS", "ZMV_CAD_CONTRATOINICIAL"}, {"CADASTRO DE CONVÊNIOS", "ZMV_CAD_CONVENIOINICIAL"},
        {"CÓDIGOS DE APLICAÇÃO", "ZMV_CAD_APLICACAO"},       {"DOMÍCILIO BANCÁRIO", "ZMV_CAD_BANCARIO"},
        {"HISTÓRICO DE EMPENHOS", "ZMV_CAD_HISTORICO"},       {"ADITAMENTOS DE CONTRATO", "ZMV_CAD_ADCONTRATO"},
        {"ADITAMENTOS DE CONVÊNIO", "ZMV_CAD_ADCONVENIO"}};
    // The combo and the type table are matched by position alone, so a type inserted in one and
    // not the other would list the wrong table.
    for (std::size_t i = 0; i < std::size(tipos); ++i) {
        EXPECT_EQ(form->COMBOTIPO->itemText(static_cast<int>(i)).toStdString(), tipos[i].first) << i;
        EXPECT_EQ(std::string(TiposRelacionaReenvio()[i].tabela), tipos[i].second) << i;
    }

    // only the type chosen: the grid stays as it was
    form->COMBOTIPO->setCurrentIndex(0);
    EXPECT_EQ(form->Modelo().rowCount(), 0);
    EXPECT_EQ(form->Dados().TABELA, "");

    // March: partition 0's row only
    form->RzMes->setCurrentIndex(2);
    EXPECT_EQ(Lista(), std::vector<int>{1});

    // the closing month lists and marks "13"
    form->RzMes->setCurrentIndex(12);
    // Row 5 has MES '01', so it is found here by its mark "13".
    EXPECT_EQ(Lista(), std::vector<int>{5});
    Adiciona(3);
    EXPECT_EQ(Marca("ZMV_CAD_FORNECEDOR", 3), "13");
    EXPECT_EQ(Marca("ZMV_CAD_FORNECEDOR", 2), "-");  // one pick marks one row, though all have CODIGO 0
    // 2025/12 comes before 2026/01, which puts key 3 ahead of key 5.
    EXPECT_EQ(Lista(), (std::vector<int>{3, 5}));      // by year, month, key

    // a March row picked while May is shown moves to May and leaves March
    form->RzMes->setCurrentIndex(4);
    Adiciona(1);
    // A row has a single REENVIO value, so marking it for May overwrites "03" with "05".
    EXPECT_EQ(Marca("ZMV_CAD_FORNECEDOR", 1), "05");
    EXPECT_EQ(Lista(), std::vector<int>{1});
    form->RzMes->setCurrentIndex(2);
    EXPECT_TRUE(Lista().empty());

    // "Fechar" on the picker marks nothing; the list is refreshed all the same
    Adiciona(0);
    EXPECT_EQ(Marca("ZMV_CAD_FORNECEDOR", 2), "-");

    // "Remover" clears the current row's mark; on an empty list it does nothing
    form->RzBitBtn1->click();
    form->RzMes->setCurrentIndex(12);
    // The list holds 3 and 5; selecting the second row shows that the removal follows the current
    // row and not the first one.
    Seleciona(*form->wwDBGrid1, form->Modelo(), "PK_ZMV_CAD_FORNECEDOR", 5);
    form->RzBitBtn1->click();
    EXPECT_EQ(Marca("ZMV_CAD_FORNECEDOR", 5), "-");
    EXPECT_EQ(Marca("ZMV_CAD_FORNECEDOR", 3), "13");
    EXPECT_EQ(Lista(), std::vector<int>{3});
    EXPECT_EQ(Marca("ZMV_CAD_FORNECEDOR", 4), "03");  // the other partition's row untouched throughout

    // both amendment kinds list their own tables
    Escolhe(4, 8);
    // The column is named outright, so a list taken from another table would lack it and come back
    // empty.
    EXPECT_EQ(Chaves(form->Modelo(), "PK_ZMV_CAD_ADCONVENIO"), std::vector<int>{6});
    Escolhe(4, 7);
    EXPECT_EQ(Chaves(form->Modelo(), "PK_ZMV_CAD_ADCONTRATO"), std::vector<int>{7});
    // Covers the whole test: none of the steps above, the removal on an empty list included, may
    // raise a dialog.
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

TEST_F(RelacionaReenvio, AddingNeedsAMonthAndAType) {
    bool abriu = false;
    form->mostraPicker = [&](TFrmZmvCad&) {
        abriu = true;
        return static_cast<int>(QDialog::Rejected);
    };
    // Neither combo is set yet, and just the month message is expected: the month is checked first
    // and the refusal ends there.
    form->RzBitBtn3->click();
    form->RzMes->setCurrentIndex(1);
    form->RzBitBtn3->click();
    EXPECT_FALSE(abriu);
    std::vector<std::string> textos;
    for (const auto& p : dialogos.Pedidos()) textos.push_back(p.texto);
    // Comparing the whole list also proves that each click raised exactly one message.
    EXPECT_EQ(textos, (std::vector<std::string>{"Selecione um Mês de Referência Antes de Adicionar um Registro!",
                                                "Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"}));
}

TEST_F(RelacionaReenvio, PickerColumnsSearchAndColours) {
    Escolhe(2, 0);
    TFrmZmvCad* aberto = nullptr;
    std::vector<std::string> campos;
    std::vector<std::vector<int>> vistos;
    form->mostraPicker = [&](TFrmZmvCad& p) {
        aberto = &p;
        for (int i = 0; i < p.RzCampo->count(); ++i) campos.push_back(p.RzCampo->itemText(i).toStdString());
        // Runs one search as a user would and records the keys left in the grid, so vistos has the
        // results in call order, after the unfiltered one.
        auto busca = [&](const char* campo, const QString& texto) {
            p.RzCampo->setCurrentIndex(p.RzCampo->findText(QString::fromLatin1(campo)));
            p.Edit1->setText(texto);
            p.RzBitBtn3->click();
            vistos.push_back(Chaves(p.Modelo(), "PK_ZMV_CAD_FORNECEDOR"));
        };
        vistos.push_back(Chaves(p.Modelo(), "PK_ZMV_CAD_FORNECEDOR"));
        busca("NOME", QStringLiteral("D'AV"));
        busca("NOME", QStringLiteral("   "));
        busca("NOME", QStringLiteral("ALF"));
        // Each seeded row has 2 in this numeric column, so all four of the partition must come
        // back.
        busca("ENTIDADE_QVOR", QStringLiteral("2"));
        busca("NOME", QStringLiteral("AVIL"));  // anywhere in the value, not only at its start
        // With the blank field chosen, the text is ignored and the grid shows all rows.
        busca("", QStringLiteral("ALF"));
        // the picker's colours: odd and even records, the selected cell
        auto cor = [&](int linha) { return p.Modelo().data(p.Modelo().index(linha, 0), Qt::BackgroundRole).value<QColor>(); };
        // The last search left four rows, so rows 0 and 1 both exist; row 0 is the first, odd,
        // record.
        EXPECT_EQ(cor(0), QColor(239, 239, 230));
        EXPECT_EQ(cor(1), QColor(247, 247, 239));
        EXPECT_EQ(p.DBGrid1->palette().color(QPalette::Highlight), QColor(247, 222, 156));
        EXPECT_EQ(p.DBGrid1->palette().color(QPalette::HighlightedText), QColor(Qt::black));
        EXPECT_EQ(p.Modelo().data(p.Modelo().index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(p.windowTitle().toStdString(), "FrmZmvCad");
        // A screenshot is written only when the variable is set; the suffix keeps it apart from
        // the one of the main form.
        if (const char* destino = std::getenv("QVOR_TELA_PNG")) p.grab().save(QString::fromUtf8(destino) + QStringLiteral(".zmvcad.png"));
        // Rejected leaves the marks alone, which the count of two rows at the end depends on.
        return static_cast<int>(QDialog::Rejected);
    };
    form->RzBitBtn3->click();
    // The checks inside the callback would pass unnoticed if the picker never opened, so its
    // opening is asserted here.
    ASSERT_NE(aberto, nullptr);
    ASSERT_FALSE(campos.empty());
    EXPECT_EQ(campos[0], "");
    for (const char* c : {"CODIGO", "ENTIDADE_QVOR", "NOME"}) EXPECT_NE(std::find(campos.begin(), campos.end(), c), campos.end()) << c;
    for (const char* c : {"REENVIO", "MES", "EXERC", "ENTIDADE_MURAVE", "OPERACAO"})
        EXPECT_EQ(std::find(campos.begin(), campos.end(), c), campos.end()) << c;
    // Starts at the second entry, as the first is the blank one.
    EXPECT_TRUE(std::is_sorted(campos.begin() + 1, campos.end()));
    // all rows of the partition by year, month and key; the quote searched as text; blanks show all
    const std::vector<int> todos = {3, 5, 2, 1};
    // One unfiltered view plus six searches. The full order is 3 (2025/12), 5 (2026/01), 2
    // (2026/02), 1 (2026/03); row 4 is missing because it belongs to partition 1.
    ASSERT_EQ(vistos.size(), 7u);
    EXPECT_EQ(vistos[0], todos);
    EXPECT_EQ(vistos[1], std::vector<int>{1});
    EXPECT_EQ(vistos[2], todos);
    EXPECT_EQ(vistos[3], std::vector<int>{2});
    EXPECT_EQ(vistos[4], todos);
    EXPECT_EQ(vistos[5], std::vector<int>{1});
    EXPECT_EQ(vistos[6], todos);

    // the list's colours are the same
    Executa("UPDATE ZMV_CAD_FORNECEDOR SET REENVIO = '03' WHERE PK_ZMV_CAD_FORNECEDOR = 2");
    // The mark was written behind the form's back and neither combo changes, so the handler is
    // called directly to reload the list.
    form->COMBOTIPOChange();
    // Rows 1 and 2 now both have "03"; the second one is needed to check the colour of an even
    // record.
    ASSERT_EQ(form->Modelo().rowCount(), 2);
    EXPECT_EQ(form->Modelo().data(form->Modelo().index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
    EXPECT_EQ(form->wwDBGrid1->palette().color(QPalette::Highlight), QColor(247, 222, 156));
    if (const char* destino = std::getenv("QVOR_TELA_PNG")) form->grab().save(QString::fromUtf8(destino) + QStringLiteral(".relaciona.png"));
}

}  // namespace
