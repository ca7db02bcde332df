// The spreadsheet's number formats made from the reports' display masks, and the sheet names the
// spreadsheet programs accept.
#include "platform/report/SaidaXlsx.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qvor::report;

TEST(SaidaXlsx, MascarasDeExibicaoViramFormatosDaPlanilha) {
    struct Caso {
        const char* mascara;
        bool inteiro;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", true, "0"},
        {"", false, "General"},
        {",0.00", false, "#,##0.00"},
        {"#,##0.00", false, "#,##0.00"},
        {"#,,0.00", false, "#,##0.00"},              // a doubled comma is grouping, never a scale
        {"#,0;-#,0", false, "#,##0;-#,##0"},
        {"#,0.00;-#,0.00", false, "#,##0.00;-#,##0.00"},
        {"0.0000", false, "0.0000"},
        {"000", true, "000"},                        // zero padding
        {"pag 00", true, "\"pag\" 00"},
        {"\"R$ \"#,##0.00", false, "\"R$\" #,##0.00"},
        {"0.00%", false, "0.00\"%\""},               // no scaling by a hundred, as the report prints it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        EXPECT_EQ(FormatoNumeroPlanilha(c.mascara, c.inteiro), c.esperado);
    }
}

TEST(SaidaXlsx, NomesDeFolhaValidosEUnicos) {
    std::vector<std::string> usados;
    EXPECT_EQ(NomeFolhaPlanilha("Belém", usados), "Belém");
    EXPECT_EQ(NomeFolhaPlanilha("BELÉM", usados), "BELÉM (2)");                // duplicates ignore case
    EXPECT_EQ(NomeFolhaPlanilha("01/2026: [Janeiro]?*", usados), "012026 Janeiro");
    EXPECT_EQ(NomeFolhaPlanilha("", usados), "Planilha");
    EXPECT_EQ(NomeFolhaPlanilha("   ", usados), "Planilha (2)");
    EXPECT_EQ(NomeFolhaPlanilha("'Citado'", usados), "Citado");
    EXPECT_EQ(NomeFolhaPlanilha("history", usados), "history (1)");
    const std::string longo = "Secretaria Municipal de Administração e Finanças";
    const std::string a = NomeFolhaPlanilha(longo, usados), b = NomeFolhaPlanilha(longo, usados);
    EXPECT_EQ(a, "Secretaria Municipal de Adminis");
    EXPECT_EQ(b, "Secretaria Municipal de Adm (2)");
    EXPECT_EQ(QString::fromStdString(b).size(), 31);
    EXPECT_EQ(NomeFolhaPlanilha(std::string("Inv\xC3\x28lido"), usados).find('\xC3'), std::string::npos);
}
