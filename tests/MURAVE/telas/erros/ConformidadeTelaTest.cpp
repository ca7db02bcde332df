/*
 * Builds an in-memory table with two findings and opens the conformity window on it twice, once to
 * unmark the documents and once just to close. The first window is checked for its captions, its
 * grid and the detail text that follows the current row; the second for its size, its window
 * buttons and its labels. The table and the counter raised by the unmark callback are shared by
 * both windows, so the counts expected later build on the earlier clicks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "MURAVE/telas/erros/UFrmMuraveFase4Conformidade.h"
#include "platform/db/MemTable.h"

using namespace qvor;
using namespace qvor::murave::telas;

namespace {

// the Qt environment of this binary is registered by the detail window's test
TEST(ConformidadeTela, GradeDetalheEDesmarcar) {
    db::MemTable t("mtConformidade");
    for (const char* c : {"TIPO", "DOCUMENTO", "ORIGEM", "MENSAGEM", "DETALHE"}) t.AddField(c, db::FieldType::String, 500);
    t.CreateDataSet();
    // The values are stored by position, so their order must be that of the fields added above.
    const char* linhas[2][5] = {{"Edital", "000123/26", "Esquema", "[RN-ED01] Objeto vazio", "Informe o objeto."},
                                {"Ajuste", "15/2026", "Regra", "[RN023_AJUSTE] Contrato fora do PNCP", "Envie ao PNCP."}};
    for (const auto& l : linhas) {
        t.Append();
        for (int i = 0; i < 5; ++i) t.FieldAt(i).SetString(l[i]);
        t.Post();
    }
    int desmarcou = 0;
    TFrmMuraveFase4Conformidade d(t, "2 documentos com problemas", [&] { ++desmarcou; });
    EXPECT_EQ(d.windowTitle().toStdString(), "MURAVE Nova Fase IV - Conformidade");
    EXPECT_TRUE(d.Resumo()->wordWrap());
    EXPECT_EQ(d.Resumo()->text().toStdString(), "2 documentos com problemas");
    QAbstractItemModel* m = d.Grade()->model();
    // Five fields but four columns: the text of DETALHE appears in the box below the grid.
    ASSERT_EQ(m->columnCount(), 4);
    const char* titulos[] = {"Documento", "Código", "Origem", "Problema"};
    const int larguras[] = {80, 100, 110, 640};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m->headerData(i, Qt::Horizontal).toString().toStdString(), titulos[i]);
        EXPECT_EQ(d.Grade()->columnWidth(i), larguras[i]);
    }
    EXPECT_EQ(m->rowCount(), 2);
    // The first row is current from the start, although the table was left on the last row
    // appended.
    EXPECT_EQ(d.Detalhe()->toPlainText().toStdString(), "Informe o objeto.");
    d.Grade()->setCurrentIndex(m->index(1, 0));
    EXPECT_EQ(d.Detalhe()->toPlainText().toStdString(), "Envie ao PNCP.");
    EXPECT_TRUE(d.Detalhe()->isReadOnly());
    // The button is found by its object name; its click runs the callback once and accepts the
    // dialog.
    d.findChild<QPushButton*>("btnDesmarcar")->click();
    EXPECT_EQ(desmarcou, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // its size, a maximize but no minimize button, the read-only grid of whole rows, the caption over
    // the detail; "Fechar" closes without unmarking
    TFrmMuraveFase4Conformidade f(t, "resumo", [&] { ++desmarcou; });
    EXPECT_EQ(f.size(), QSize(980, 560));
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.Grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(f.Grade()->selectionBehavior(), QAbstractItemView::SelectRows);
    QStringList textos;
    for (const QLabel* l : f.findChildren<QLabel*>()) textos << l->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("Conformidade dos documentos marcados - NOVA FASE IV - MURAVE")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Problema e como corrigir (documento selecionado acima)")));
    f.findChild<QPushButton*>("btnFechar")->click();
    // Still 1 from the first window: closing gives Rejected and leaves the callback alone.
    EXPECT_EQ(desmarcou, 1);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

}  // namespace
