// The Qt adapters filled and read by the rules, under the offscreen platform.
#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>

#include "pcasp/forms/AlvosQt.h"
#include "pcasp/msc/ComplementoFonte.h"
#include "pcasp/msc/FiltrosCategoria.h"

namespace qvor::pcasp::forms {
namespace {

// Runs the MSC filter and fill rules against real Qt widgets through their adapters, then checks
// what the widgets hold. Each adapter is built on a pointer to its widget, so the widget is
// declared first and outlives it. The registration below is a namespace-scope initialiser, so it
// runs before any test body creates a widget.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_pcasp_forms");

msc::TContextoMSC Ctx(const char* ano) { return {ano, "SP", "SP", {}, [](const std::string&) {}}; }

TEST(AlvosQt, ListaMarcavelPreenchidaELida) {
    QListWidget lista;
    TListaMarcavelQt alvo(&lista);
    EXPECT_EQ(msc::FiltroCovidEmendas(Ctx("2024"), "A", msc::kCovidEmendaPreenche, &alvo), "");
    ASSERT_EQ(lista.count(), 3);
    EXPECT_EQ(lista.item(0)->text(), QString::fromUtf8("COVID-19"));
    lista.item(2)->setCheckState(Qt::Checked);
    // The checked row 2 contributes 3120; the two unchecked rows add nothing to the condition.
    EXPECT_EQ(msc::FiltroCovidEmendas(Ctx("2024"), "A", msc::kCovidEmendaMarcados, &alvo),
              "( (A.compfr_stn = '3120') )");
}

TEST(AlvosQt, CombosEGrade) {
    QComboBox comValores, simples;
    TComboItensValoresQt alvoValores(&comValores);
    TComboItensQt alvoSimples(&simples);
    simples.addItem("antigo");
    EXPECT_TRUE(msc::PreencheComplementoFonte(Ctx("2022"), &alvoValores, "1.500.0000", "D", "12", "", 1));
    ASSERT_EQ(comValores.count(), 2);
    EXPECT_EQ(comValores.itemData(1).toString(), "1001");
    EXPECT_EQ(comValores.itemText(0), QString::fromUtf8("0000-Não se Aplica"));
    msc::PreencheComplementoFonte(Ctx("2022"), &alvoSimples, "1.500.0000", "D", "12", "", 1);
    EXPECT_EQ(simples.count(), 1);  // a plain combo is not the revenue and expense operation's kind
    msc::PreencheComplementoFonteGeral(Ctx("2022"), &alvoSimples, "1.500.0000", 1);
    // The general operation yields 3 entries, as the grid shows below, so "antigo" was replaced:
    // appending would have given 4.
    EXPECT_EQ(simples.count(), 3);

    QStandardItemModel modelo(1, 2);
    modelo.setHorizontalHeaderLabels({"DESC_COMPFR_STN", "COMPFR_STN"});
    QTableView grade;
    grade.setModel(&modelo);
    TGradeListaEscolhaQt alvoGrade(&grade);
    msc::PreencheComplementoFonteGeral(Ctx("2022"), &alvoGrade, "1.500.0000", 1);
    // The general operation fills column 1, labelled COMPFR_STN, and leaves column 0 alone. The
    // revenue and expense operation below fills column 0 with its 2 entries.
    EXPECT_TRUE(alvoGrade.ListaEscolha(0).empty());
    ASSERT_EQ(alvoGrade.ListaEscolha(1).size(), 3u);
    msc::PreencheComplementoFonte(Ctx("2022"), &alvoGrade, "1.500.0000", "D", "12", "", 1);
    EXPECT_EQ(alvoGrade.ListaEscolha(0).size(), 2u);
}

}  // namespace
}  // namespace qvor::pcasp::forms
