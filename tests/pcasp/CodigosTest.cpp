// Code splitting, keys, masks and code rules of the chart-rules service.

#include <gtest/gtest.h>

#include "platform/os/ErroConversao.h"

#include <memory>

#include "AcessoFalso.h"
#include "pcasp/Codigos.h"
#include "pcasp/TPCASP.h"

namespace qvor::pcasp {
namespace {

using teste::AcessoFalso;
using teste::Linhas;

// A service for a state and year whose ESTADOS_PCASP row carries the given flags ("" = no row).
std::shared_ptr<TPCASP> Servico(const std::string& uf, const std::string& ano, const std::string& flags = "",
                                std::shared_ptr<AcessoFalso> acesso = nullptr) {
    if (!acesso) acesso = std::make_shared<AcessoFalso>();
    // The lambda is stored in the runner and called after this function's arguments are gone, so
    // flags is captured by value and not by reference.
    acesso->responde = [flags](const teste::ConsultaFeita& c) {
        // One client is the answer that lets Create go through with partition -1; a count of two
        // would make it throw.
        if (teste::Contem(c.sql, "count(CGC)")) return Linhas({"COUNT"}, {{std::int64_t{1}}});
        // Each flag is one character, in the order of the selected columns: "SNS" gives revenue S,
        // expense N and chart S. A string shorter than two characters would make substr(2, 1)
        // throw std::out_of_range.
        if (teste::Contem(c.sql, "UTILIZA_RECEITA_PADRAO") && !flags.empty()) {
            return Linhas({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"},
                          {{flags.substr(0, 1), flags.substr(1, 1), flags.substr(2, 1)}});
        }
        // An empty flags string ends here too, so the state query finds no row and the layouts
        // come from the state's own code or its year rule.
        return TDadosPCASP{};
    };
    return TPCASP::Create(uf, ano, acesso, -1);
}

TEST(TCatecTest, DivideECompoeOCodigo) {
    const TCatec quatro("3.3.90.30");
    EXPECT_EQ(quatro.Categoria, "3");
    EXPECT_EQ(quatro.Grupo, "3");
    EXPECT_EQ(quatro.Modalidade, "90");
    EXPECT_EQ(quatro.Elemento, "30");
    EXPECT_EQ(quatro.Desdobro, "");
    EXPECT_EQ(quatro.Subdesdobro, "");
    EXPECT_EQ(quatro.ToString(), "3.3.90.30");
    // The key is the parts without dots, followed by the state's default zeros when the code has
    // no Subdesdobro. TO has eight of them, so 339030 becomes 14 digits. The split literals,
    // joined by the compiler, show where the padding starts.
    EXPECT_EQ(quatro.ToString(TPCASPUF::UfTO, "2026"), "339030" "00000000");

    // Parts six and seven are joined into Subdesdobro, 02 and 03 giving 0203, and ToString writes
    // no dot between them. The SP key keeps all four digits although the SP default is two zeros:
    // the default fills an empty value and does not set a length.
    const TCatec sete("3.3.90.30.01.02.03");
    EXPECT_EQ(sete.Desdobro, "01");
    EXPECT_EQ(sete.Subdesdobro, "0203");
    EXPECT_EQ(sete.ToString(), "3.3.90.30.01.0203");
    EXPECT_EQ(sete.ToString(TPCASPUF::UfSP, "2026"), "33903001" "0203");

    const TCatec cinco("3.3.90.30.01");
    EXPECT_EQ(cinco.ToString(TPCASPUF::UfSP, "2026"), "33903001" "00");
    EXPECT_EQ(cinco.ToString(TPCASPUF::UfRS, "2026"), "33903001" "000000");
    EXPECT_EQ(cinco.ToString(TPCASPUF::UfPR, "2026"), "33903001" "0000");

    // An empty code has empty parts, but the three dots between the first four are still written,
    // so the text is not empty.
    const TCatec vazio("");
    EXPECT_EQ(vazio.Categoria, "");
    EXPECT_EQ(vazio.ToString(), "...");
}

TEST(TCatecTest, DivisaoComoListaDelimitada) {
    // Blanks also separate, quotes enclose a part, consecutive dots give an empty part.
    EXPECT_EQ(DivideDelimitado("3.3 90.30", '.'), (std::vector<std::string>{"3", "3", "90", "30"}));
    EXPECT_EQ(DivideDelimitado("3..90", '.'), (std::vector<std::string>{"3", "", "90"}));
    // A delimiter at the end opens one more part, which is empty, so a code typed with a final dot
    // has one part more than it seems to.
    EXPECT_EQ(DivideDelimitado("3.3.", '.'), (std::vector<std::string>{"3", "3", ""}));
    EXPECT_EQ(DivideDelimitado("\"3.3\".90", '.'), (std::vector<std::string>{"3.3", "90"}));
}

TEST(TCodreTest, ComprimentoPorEstadoEAno) {
    // The key keeps the leading digits up to the state's length for the year: from 11125001010203,
    // SP in 2026 takes ten, 1112500101, and AM eight, 11125001. Pairs such as SP 2018 and 2019 or
    // MA 2020 and 2021 hold both sides of a change of length.
    const TCodre codigo("1.1.1.2.50.0.1.01.02.03");  // 14 digits
    struct Caso {
        TPCASPUF uf;
        const char* ano;
        const char* chave;
    } casos[] = {
        {TPCASPUF::UfSP, "2026", "1112500101"},
        {TPCASPUF::UfRS, "2026", "11125001010203"},
        {TPCASPUF::UfAM, "2026", "11125001"},
        {TPCASPUF::UfAL, "2017", "11125001010203"},  // 16 asked, code shorter: all digits
        {TPCASPUF::UfSP, "2018", "11125001"},
        {TPCASPUF::UfSP, "2019", "1112500101"},
        {TPCASPUF::UfMA, "2020", "11125001"},
        {TPCASPUF::UfMA, "2021", "1112500101"},
        {TPCASPUF::UfBA, "2017", "11125001"},
        {TPCASPUF::UfBA, "2018", "111250010102"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(codigo.ToString(c.uf, c.ano), c.chave) << CodigoUF(c.uf) << " " << c.ano;
    }
    EXPECT_EQ(TamanhoCodreUF(TPCASPUF::UfAL, 2017), 16);
    EXPECT_EQ(TamanhoCodreUF(TPCASPUF::UfAL, 2018), 14);
    // The SP length depends on the year, so a year that is not a whole number has to raise the
    // error instead of falling into one of the lengths.
    EXPECT_THROW(codigo.ToString(TPCASPUF::UfSP, "20x6"), qvor::os::ErroConversao);
}

TEST(IndiceUFTest, SubdesdobroPadraoDeCadaEstado) {
    const std::string quatro = "MT PA PR", seis = "RO RS", oito = "AL TO";
    for (std::string_view uf : CodigosUF()) {
        const std::string u(uf);
        // The blanks between the codes keep a two-letter search from matching across two
        // neighbours. PR is found in the list of four and expects "0000"; a state in none of the
        // lists expects "00".
        const size_t esperado = oito.find(u) != std::string::npos   ? 8
                                : seis.find(u) != std::string::npos ? 6
                                : quatro.find(u) != std::string::npos ? 4
                                                                      : 2;
        EXPECT_EQ(SubdesdobroPadrao(UFDoCodigo(uf)), std::string(esperado, '0')) << uf;
    }
}

TEST(IndiceUFTest, CodigosValidosEInvalidos) {
    EXPECT_EQ(IndiceUF("AC"), 0);
    EXPECT_EQ(IndiceUF("to"), 26);
    EXPECT_EQ(IndiceUF("Sp"), static_cast<int>(TPCASPUF::UfSP));
    // An unknown code is reported in two ways: IndiceUF returns -1, which the caller must check
    // before using it as an index, while UFDoCodigo throws.
    EXPECT_EQ(IndiceUF("XX"), -1);
    EXPECT_EQ(IndiceUF(""), -1);
    EXPECT_THROW(UFDoCodigo("XX"), EPCASPErro);
}

// Revenue layout, digits and masks by state and year.
TEST(MascarasTest, LayoutDigitosEMascaraDaReceita) {
    // The number in digitos counts parts of the code, not characters: each of the first four
    // digits is one part and each dotted group is another. SP in 2019 has 4 + 5 = 9, SC in 2017
    // has 4 + 3 = 7. The new layout is seen in the two single-digit groups after the first pair.
    struct Caso {
        const char* uf;
        const char* ano;
        const char* flags;  // ESTADOS_PCASP flags (revenue, expense, chart); "" = no row
        bool novo;
        int digitos;
        const char* mascara;
    } casos[] = {
        {"TO", "2018", "", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"TO", "2019", "", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"AL", "2017", "", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"RS", "2017", "", false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"PR", "2017", "", false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"MT", "2017", "", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
        {"SC", "2017", "", false, 7, "0000\\.00\\.00\\.00;1;_"},
        {"BA", "2018", "", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"MS", "2020", "SSS", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},  // revenue layout SP
        {"MS", "2020", "", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},         // revenue layout MS
        {"MS", "2021", "", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"CE", "2018", "", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"SP", "2018", "SSS", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"SP", "2019", "SSS", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"RJ", "2025", "SSS", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"SC", "2019", "", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
    };
    for (const auto& c : casos) {
        auto s = Servico(c.uf, c.ano, c.flags);
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano + " " + c.flags);
        EXPECT_EQ(s->GetNovoLayoutReceita(), c.novo);
        EXPECT_EQ(s->GetTamanhoCodre(), c.digitos);
        EXPECT_EQ(s->GetMascaraCodre(), c.mascara);
    }
}

// Every state's revenue-code digits in the old layout (2017) and the new one (2019, its own revenue
// layout; MA and RJ still follow SP then), and whether its own chart layout is a 2022 one.
TEST(MascarasTest, DigitosDaReceitaEPlano2022DeCadaEstado) {
    struct Caso {
        const char* uf;
        int antigo;
        int novo;
        bool plano2022;
    } casos[] = {
        {"AC", 8, 9, false},  {"AL", 11, 11, true}, {"AM", 7, 8, false},  {"AP", 7, 8, false},
        {"BA", 7, 10, false}, {"CE", 7, 9, true},   {"DF", 7, 8, false},  {"ES", 7, 9, true},
        {"GO", 7, 8, true},   {"MA", 7, 9, true},   {"MG", 7, 8, true},   {"MS", 7, 8, true},
        {"MT", 8, 11, true},  {"PA", 8, 9, true},   {"PB", 7, 8, true},   {"PE", 7, 8, false},
        {"PI", 7, 8, true},   {"PR", 9, 11, true},  {"RJ", 7, 9, true},   {"RN", 7, 9, false},
        {"RO", 10, 11, true}, {"RR", 7, 8, true},   {"RS", 10, 11, true}, {"SC", 7, 8, false},
        {"SE", 7, 8, false},  {"SP", 7, 9, true},   {"TO", 11, 11, true},
    };
    // Comparing the sizes makes the test stop when the state list grows without a new row here.
    ASSERT_EQ(std::size(casos), CodigosUF().size());
    for (const auto& c : casos) {
        EXPECT_EQ(Servico(c.uf, "2017")->GetTamanhoCodre(), c.antigo) << c.uf;
        EXPECT_EQ(Servico(c.uf, "2019")->GetTamanhoCodre(), c.novo) << c.uf;
        EXPECT_EQ(Servico(c.uf, "2022")->GetPlanoUF2022(), c.plano2022) << c.uf;
    }
}

TEST(MascarasTest, MascaraDaFonteSTN) {
    // The longer mask holds for a limited span: 2019 and 2021 lie inside it, 2018 and 2022 just
    // outside.
    struct Caso {
        const char* ano;
        const char* mascara;
    } casos[] = {{"2018", "9.999;1;"}, {"2019", "9.999.9999;1;"}, {"2021", "9.999.9999;1;"},
                 {"2022", "9.999;1;"}};
    for (const auto& c : casos) EXPECT_EQ(Servico("SP", c.ano)->GetMascaraFonteSTN(), c.mascara) << c.ano;
}

TEST(MascarasTest, TamanhoDoSubelementoPeloArgumento) {
    // The service belongs to SP, yet "pr" must give 4 and not the 2 of SP: the answer follows the
    // argument, in either letter case, and not the service's own state.
    auto s = Servico("SP", "2026");
    EXPECT_EQ(s->GetTamanhoSubelemento("SP"), 2);
    EXPECT_EQ(s->GetTamanhoSubelemento("pr"), 4);
    EXPECT_EQ(s->GetTamanhoSubelemento("RS"), 6);
    EXPECT_EQ(s->GetTamanhoSubelemento("TO"), 8);
    EXPECT_THROW(s->GetTamanhoSubelemento("ZZ"), EPCASPErro);
}

TEST(MascarasTest, MaterialDeConsumo) {
    // In these rows element 30 counts under modality 90 but not under 50 or 71. Element 32 counts
    // for MT from 2020 and for RS from 2026, again under modality 90, and not for SP. The short
    // code "3.3" has no element and gives false without an error.
    struct Caso {
        const char* uf;
        const char* ano;
        const char* catec;
        bool esperado;
    } casos[] = {
        {"MT", "2019", "3.3.90.32.01", false}, {"MT", "2020", "3.3.90.32.01", true},
        {"RS", "2025", "3.3.90.32.01", false}, {"RS", "2026", "3.3.90.32.01", true},
        {"MT", "2020", "3.3.71.32.01", false}, {"SP", "2026", "3.3.90.32.01", false},
        {"SP", "2026", "3.3.50.30.01", false}, {"SP", "2010", "3.3.90.30.01", true},
        {"TO", "2026", "3.3.71.30.01", false}, {"SP", "2026", "3.3", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Servico(c.uf, c.ano)->EhMaterialConsumo(c.catec), c.esperado) << c.uf << c.ano << c.catec;
    }
}

TEST(MascarasTest, PlanoUF2022) {
    EXPECT_FALSE(Servico("MG", "2021")->GetPlanoUF2022());
    EXPECT_TRUE(Servico("MG", "2022")->GetPlanoUF2022());
    // The chart flag S moves SC to the SP chart layout, and SP has a 2022 one, so the answer
    // changes although the state and year are the same as in the next check.
    EXPECT_TRUE(Servico("SC", "2022", "SSS")->GetPlanoUF2022());  // chart layout SP
    EXPECT_FALSE(Servico("SC", "2022")->GetPlanoUF2022());        // own chart layout SC
    EXPECT_FALSE(Servico("PE", "2026")->GetPlanoUF2022());
    // Before 2022 no state uses it, whatever its layout row says.
    for (std::string_view uf : CodigosUF()) {
        for (const char* flags : {"", "SSS"}) {
            EXPECT_FALSE(Servico(std::string(uf), "2021", flags)->GetPlanoUF2022()) << uf << " '" << flags << "'";
        }
    }
}

}  // namespace
}  // namespace qvor::pcasp
