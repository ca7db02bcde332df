// The court's schema families, read from their data file: the table's shape and the look-up by reference.
#include <gtest/gtest.h>

#include <set>

#include "DataModules/tdm/Layouts.h"
#include "import/FamiliasEsquema.h"

using namespace qvor;
using namespace qvor::importacao;

namespace {

TEST(FamiliasEsquema, TheTableHoldsItsRowsInOrder) {
    const auto& t = FamiliasEsquema();
    // ASSERT, not EXPECT: the checks below index t[22] and read front() and back(), which needs a
    // table of at least 23 rows.
    ASSERT_EQ(t.size(), 36u);
    EXPECT_EQ(t.front().texto, "CADASTROSCONTABEIS");
    EXPECT_EQ(t[22].texto, "BALANCO");
    EXPECT_EQ(t[22].pasta, "xsd/balancos");
    EXPECT_EQ(t.back().base, "MURAVE4_PAGAMENTO_{L}_A");
    std::set<std::string> textos;
    for (const auto& f : t) {
        EXPECT_FALSE(f.texto.empty() || f.pasta.empty() || f.base.empty()) << f.texto;
        // insert().second is false for a text already in the set, so two rows with the same texto
        // fail here.
        EXPECT_TRUE(textos.insert(f.texto).second) << f.texto;
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // MURAVE4_PAGAMENTO_{L}_A passes too.
        EXPECT_EQ(f.base.rfind("MURAVE", 0), 0u) << f.base;
    }
    // a longer text is sought before the shorter one it holds
    for (std::size_t i = 0; i < t.size(); ++i)
        for (std::size_t j = i + 1; j < t.size(); ++j)
            EXPECT_EQ(t[j].texto.find(t[i].texto), std::string::npos) << t[j].texto << " after " << t[i].texto;
}

TEST(FamiliasEsquema, AReferenceFindsItsSchema) {
    struct Caso {
        const char* referencia;
        const char* ano;  // fiscal year
        const char* esperado;
    };
    // The year in the result follows the fiscal year, not the reference:
    // MURAVE_CADASTRO_PLANEJAMENTO_2026_A with 2024 gives 2024, and murave4_empenho_2025_a with
    // 2020 gives 2026. The INCLUIR_ODS row keeps its 2019 although 2026 is asked. References in
    // lower case match as well.
    const Caso casos[] = {
        {"http://x/dadoscontabeis ../dadoscontabeis/murave_contascorrentes_14_2013_a.xsd", "2013",
         "/raiz/dadoscontabeis/MURAVE_CONTASCORRENTES_14_2014_A.XSD"},
        {"MURAVE_CONTASCORRENTES_13_2026_A.XSD", "2026", "/raiz/dadoscontabeis/MURAVE_CONTASCORRENTES_13_2026_A.XSD"},
        {"../dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD", "2026", "/raiz/dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD"},
        {"balancos/MURAVE_BALANCOS_2025_A.XSD", "2025", "/raiz/xsd/balancos/MURAVE_BALANCOS_2026_A.XSD"},
        {"MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.XSD", "2026",
         "/raiz/pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.XSD"},
        {"MURAVE_CADASTRO_PLANEJAMENTO_2026_A.XSD", "2024", "/raiz/pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO_2024_A.XSD"},
        {"pecas/MURAVE_PPA_INICIAL_2022_A.xsd", "2022", "/raiz/pecasplanejamento/MURAVE_PPA_INICIAL_2026_A.XSD"},
        {"murave4_empenho_2025_a.xsd", "2020", "/raiz/empenho/MURAVE4_EMPENHO_2026_A.XSD"},
        {"MURAVE_FUNDOS_INVESTIMENTO_2026_A.XSD", "2026", "/raiz/fundosinvestimento/MURAVE_FUNDOS_INVESTIMENTO_2026_A.XSD"},
        {"MURAVE_CONCILIACOESBANCARIAS_2026_A.XSD", "2026", "/raiz/conciliacoes/MURAVE_CONCILIACOESBANCARIASMENSAIS_2026_A.XSD"},
    };
    for (const Caso& c : casos) {
        // The root ends in a separator here, and the expected paths still hold a single one after
        // /raiz. CalculaAnoLayout turns the fiscal year into the layout's first, which is how 2013
        // becomes 2014 in the path.
        const auto r = CaminhoEsquemaFamilia(c.referencia, "/raiz/", datamodules::CalculaAnoLayout(c.ano));
        // Stops before *r is read, since dereferencing an empty optional is undefined.
        ASSERT_TRUE(r) << c.referencia;
        EXPECT_EQ(*r, c.esperado) << c.referencia;
    }
    EXPECT_FALSE(CaminhoEsquemaFamilia("http://x/outro.xsd", "/raiz", "2026"));
    EXPECT_FALSE(FamiliaDaReferencia(""));
    // no root: the path starts at the separator and is normally not found
    EXPECT_EQ(*CaminhoEsquemaFamilia("CADASTROSCONTABEIS", "", "2026"), "/cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
}

}  // namespace
