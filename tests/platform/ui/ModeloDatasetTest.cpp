#include "platform/ui/ModeloDataset.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include "platform/db/MemTable.h"

using namespace qvor;
using namespace qvor::ui;

namespace {

// The Qt application of this executable is registered once, in ApresentadorQtTest.cpp.

// The one model serves both kinds of grid: the lookups (stripes, editable columns, values as the lookups
// show them) and the report-printing grid (no stripes, numbers with their field's display format).
class ModeloDatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.AddField("NOME", db::FieldType::String, 40, /*required*/ true);
        t.AddField("QTD", db::FieldType::Integer);
        t.AddField("VALOR", db::FieldType::Float);
        t.AddField("SALDO", db::FieldType::Decimal, 0, false, 15, 4);
        t.CreateDataSet();
        for (int i = 1; i <= 2; ++i) {
            t.Append();
            t.FieldByName("NOME").SetString(i == 1 ? "ALFA" : "BETA");
            t.FieldByName("QTD").SetInteger(i * 7);
            t.FieldByName("VALOR").SetFloat(-1234.5 * i);
            t.FieldByName("SALDO").SetString(i == 1 ? "1234.5600" : "0.2500");
            t.Post();
        }
        t.First();
    }
    static std::string Texto(const ModeloDataset& m, int linha, int coluna) {
        return m.index(linha, coluna).data().toString().toStdString();
    }
    std::vector<ColunaGrade> Colunas() const {
        return {{"NOME", "Nome", 0, true}, {"QTD", "Qtd"}, {"VALOR", "Valor"}, {"SALDO", "Saldo"}};
    }
    db::MemTable t{"cdsModelo"};
};

TEST_F(ModeloDatasetTest, TextosDasDuasGrades) {
    ModeloDataset localiza(t, Colunas(), CoresLocaliza());
    ModeloDataset grade;
    grade.UsaFormatosDosCampos("#,0.00");
    std::vector<ColunaGrade> colunas = Colunas();
    grade.Define(&t, colunas);
    t.FieldByName("QTD").SetDisplayFormat("000");
    struct Caso {
        int linha, coluna;
        std::string localiza, grade;
    };
    for (const Caso& c : std::vector<Caso>{{0, 0, "ALFA", "ALFA"},
                                           {0, 1, "7", "007"},           // the field's format, grids only
                                           {1, 2, "-2.469,00", "-2.469,00"},
                                           {0, 3, "1.234,5600", "1.234,56"},  // a decimal at its scale / the mask
                                           {1, 3, "0,2500", "0,25"}}) {
        EXPECT_EQ(Texto(localiza, c.linha, c.coluna), c.localiza) << c.linha << "," << c.coluna;
        EXPECT_EQ(Texto(grade, c.linha, c.coluna), c.grade) << c.linha << "," << c.coluna;
    }
    EXPECT_EQ(grade.headerData(3, Qt::Horizontal).toString(), "Saldo");
    // stripes only where the grid has them
    EXPECT_EQ(localiza.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
    EXPECT_EQ(localiza.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
    EXPECT_FALSE(grade.index(0, 0).data(Qt::BackgroundRole).isValid());
    // no dataset yet, or a closed one: an empty grid
    ModeloDataset vazio;
    EXPECT_EQ(vazio.rowCount(), 0);
    t.Close();
    EXPECT_EQ(localiza.rowCount(), 0);
    EXPECT_FALSE(localiza.index(0, 0).data().isValid());
}

TEST_F(ModeloDatasetTest, EdicaoGravaOuDesfaz) {
    ModeloDataset m(t, Colunas(), CoresConfiguracao());
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 1), "9", Qt::EditRole));  // a read-only column
    int gravada = -1;
    std::string erro;
    m.aposGravar = [&](int linha) { gravada = linha; };
    m.erroGravacao = [&](const std::string& e) { erro = e; };
    ASSERT_TRUE(m.setData(m.index(1, 0), "  GAMA ", Qt::EditRole));
    EXPECT_EQ(gravada, 1);
    EXPECT_EQ(Texto(m, 1, 0), "GAMA");
    // a required value cleared: the edit is undone and the error goes to the callback
    EXPECT_FALSE(m.setData(m.index(0, 0), "", Qt::EditRole));
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(t.State(), db::DatasetState::Browse);
    EXPECT_EQ(Texto(m, 0, 0), "ALFA");
}

TEST_F(ModeloDatasetTest, OrdenaPeloTituloDaColuna) {
    ModeloDataset m(t, Colunas(), CoresLocaliza());
    QTableView v;
    std::vector<std::string> pedidos;
    bool ordena = true;
    m.ordenaPor = [&](const std::string& campo) {
        pedidos.push_back(campo);
        return ordena;
    };
    LigaGrade(v, m);
    int recargas = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++recargas; });
    emit v.horizontalHeader()->sectionClicked(2);
    ordena = false;                  // a column that cannot be sorted: the rows stay as shown
    m.OrdenaPelaColuna(3);
    m.OrdenaPelaColuna(9);           // no such column
    EXPECT_EQ(pedidos, (std::vector<std::string>{"VALOR", "SALDO"}));
    EXPECT_EQ(recargas, 1);
    // the dataset's cursor follows the view's current row
    v.setCurrentIndex(m.index(1, 0));
    EXPECT_EQ(t.RecNo(), 2);
}

}  // namespace
