// Follow-up code lists: the entries each operation offers, and how it fills each kind of control.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pcasp/msc/ComplementoFonte.h"

namespace qvor::pcasp::msc {
namespace {

using Codigos = std::vector<std::string>;

// The one state argument fills both state members, so these tests never tell the two apart. The
// last member is a log callback that discards its message; a test that needs the message has to
// build its own context, as the failure test at the end does.
TContextoMSC Ctx(const char* ano, const char* estado = "SP") { return {ano, estado, estado, {}, [](const std::string&) {}}; }

// Keeps order and duplicates, which makes every comparison built on it strict on both. The 2025
// revenue case for source 540 relies on this: it expects 0, 1070, 1070, and a set or a sorted copy
// would hide the repeated code.
Codigos CodigosDe(const TListaComplementos& l) {
    Codigos r;
    for (const auto& e : l.Entradas) r.push_back(e.Codigo);
    return r;
}

class ComboValores : public IComboItensValores {
public:
    // Replaces both lists in one call, so texts and codes cannot come from different fills. A call
    // with two empty lists wipes the old entry, which is how an empty result shows up in the
    // tests.
    void Preenche(const std::vector<std::string>& t, const std::vector<std::string>& c) override {
        textos = t;
        codigos = c;
    }
    std::vector<std::string> textos{"antigo"}, codigos{"9"};
};

class Combo : public IComboItens {
public:
    void PreencheItens(const std::vector<std::string>& t) override { textos = t; }
    std::vector<std::string> textos{"antigo"};
};

class Grade : public IGradeListaEscolha {
public:
    // Members are initialised in declaration order, not in the order written here, so campos_ must
    // stay declared before listas. The size is read from the member because the parameter has
    // already been moved from.
    explicit Grade(std::vector<std::string> campos) : campos_(std::move(campos)), listas(campos_.size()) {}
    int QuantidadeColunas() const override { return static_cast<int>(campos_.size()); }
    // Column numbers are zero-based, and at() throws std::out_of_range for one outside the grid,
    // so a wrong index from the caller surfaces as an exception instead of a bad read.
    std::string NomeCampo(int c) const override { return campos_.at(static_cast<size_t>(c)); }
    // Overwrites the list of this column and leaves the others as they were, which lets one grid
    // serve two operations in a row.
    void DefineListaEscolha(int c, const std::vector<std::string>& t) override { listas.at(static_cast<size_t>(c)) = t; }
    std::vector<std::string> campos_;
    std::vector<std::vector<std::string>> listas;
};

// One row of the rule tables below. Rows are written positionally, so a field added or moved here
// shifts the values of every row in both tables.
struct Caso {
    const char* nome;
    const char* ano;
    const char* estado;
    const char* fonte;
    // Besides "R" and "D", one row passes a blank side and expects an empty, unrestricted list.
    const char* lado;       // nullptr: the source-only operation
    // The nature comes before the function here, but ComplementosFonte takes the function first.
    // Both are strings, so swapping them in a row or in a call still compiles and just selects
    // other rules.
    const char* natureza;
    const char* funcao;
    // The rows named RPPS pass 8 and the others 1. The value changes the answer: in 2022, revenue
    // source 500 with nature 1112.50.0.1 gives 0, 1001, 1002 for type 1, and 0, 1001, 1002, 2111,
    // 2121 for type 8.
    int tipoEntidade;
    // The codes in the exact order they are offered. The order is not numeric: the 2021 row for
    // source 410 ends with "0", while lists of later years that hold "0" start with it.
    Codigos esperado;
    // In both tables this is false exactly where the expected list is empty or holds just "0", and
    // true as soon as there is a real code to choose. A single code other than "0" also counts:
    // source 550 in 2021 expects 3110 and true.
    bool restrito;
};

// Broad cases, one or more per year and operation, where several rules may add codes to the same
// list. The next test takes the rules closer to one at a time.
TEST(ComplementoFonte, CasosDasRegras) {
    const Caso casos[] = {
        {"2021 410 planos", "2021", "SP", "1.410.0000", "R", "", "", 1, {"1111", "1121", "1123", "0"}, true},
        {"2021 970 nada", "2021", "SP", "1.970.0000", "D", "", "", 1, {}, false},
        {"2021 550", "2021", "SP", "1.550.0000", "R", "", "", 1, {"3110"}, true},
        {"2021 outra", "2021", "SP", "1.999.0000", "R", "", "", 1, {"0", "3110", "3120"}, true},
        {"receita 2025 540 natureza 1321", "2025", "SP", "1.540.0000", "R", "1321.02.0.1", "", 1,
         {"0", "1070", "1070"}, true},
        {"despesa 2023 722", "2023", "SP", "1.722.0000", "D", "", "", 1, {}, false},
        {"despesa 2026 MS 999", "2026", "MS", "1.999.0000", "D", "", "", 1,
         {"0", "3110", "3111", "3120", "3121", "3130", "3140", "3210", "3211", "3220", "3221", "7400", "3230",
          "3240"},
         true},
        {"receita MS 2024 660", "2024", "MS", "1.660.0000", "R", "1922.11.1.1", "", 1, {"0", "3110"}, true},
        {"receita MS 2025 660", "2025", "MS", "1.660.0000", "R", "1922.11.1.1", "", 1, {"0"}, false},
        {"lado em branco 2024", "2024", "SP", "1.500.0000", " ", "", "", 1, {}, false},
        {"despesa 2022 500 educacao", "2022", "SP", "1.500.0000", "D", "", "12.361", 1, {"0", "1001"}, true},
        {"despesa 2022 500 saude", "2022", "SP", "1.500.0000", "D", "", "10.301", 1, {"0", "1002"}, true},
        {"despesa 2022 500 RPPS", "2022", "SP", "1.500.0000", "D", "", "09.272", 8,
         {"0", "1111", "1121", "2111", "2121"}, true},
        {"receita 2022 imposto 500", "2022", "SP", "1.500.0000", "R", "1112.50.0.1", "", 1, {"0", "1001", "1002"}, true},
        {"receita 2026 722 propag", "2026", "SP", "1.722.0000", "R", "", "", 1,
         {"0", "2301", "2302", "2303", "2304", "2305", "2306", "2307", "2308", "2309"}, true},
        {"geral 2021", "2021", "SP", "1.500.0000", nullptr, "", "", 1, {}, false},
        {"geral 2022 500", "2022", "SP", "1.500.0000", nullptr, "", "", 1, {"0", "1001", "1002"}, true},
        {"geral 2025 722 sem propag", "2025", "SP", "1.722.0000", nullptr, "", "", 1, {"0"}, false},
        {"geral 2026 722 propag", "2026", "SP", "1.722.0000", nullptr, "", "", 1,
         {"0", "2301", "2302", "2303", "2304", "2305", "2306", "2307", "2308", "2309"}, true},
        {"geral 2023 801 repartição", "2023", "SP", "1.801.0000", nullptr, "", "", 1,
         {"0", "2111", "2121", "2122", "2123", "2124", "2125", "2131", "2132", "2141", "2151"}, true},
        {"geral 2026 999 emendas", "2026", "MS", "1.999.0000", nullptr, "", "", 1,
         {"0", "3110", "3111", "3120", "3121", "3130", "3140", "3210", "3211", "3220", "3221", "3230", "3240"},
         true},
    };
    for (const auto& c : casos) {
        const TContextoMSC ctx = Ctx(c.ano, c.estado);
        // A null side selects the source-only operation, which takes neither function nor nature;
        // those rows leave both fields empty. The test must be on the pointer, since a blank side
        // is a valid input of the other operation.
        const TListaComplementos l = c.lado ? ComplementosFonte(ctx, c.fonte, c.lado, c.funcao, c.natureza, c.tipoEntidade)
                                            : ComplementosFonteGeral(ctx, c.fonte, c.tipoEntidade);
        // A failed expectation does not stop the loop, so one run reports every row that differs,
        // each by its name.
        EXPECT_EQ(CodigosDe(l), c.esperado) << c.nome;
        EXPECT_EQ(l.Restrito, c.restrito) << c.nome;
    }
}

// Each rule of the revenue, expense and source-only tables in the first year it applies, and
// in the year before where that year is a boundary; sources chosen so that few other rules fire.
TEST(ComplementoFonte, CadaRegraDesdeOSeuAno) {
    // The two groups of four codes that many rows share. 3130, 3140, 3230 and 3240 are left out
    // because they appear in fewer years; rows that expect them append them separately.
    const Codigos uniao = {"3110", "3111", "3120", "3121"};
    const Codigos estado = {"3210", "3211", "3220", "3221"};
    // The first list is taken by value, so the shared groups are never changed. Nested calls
    // append from the inside out: mais(mais({"0", "3101"}, uniao), {"3130", "3140"}) gives 0,
    // 3101, 3110, 3111, 3120, 3121, 3130, 3140.
    auto mais = [](Codigos a, const Codigos& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Many rows come in pairs around a boundary year with all other inputs equal. Revenue source
    // 802 expects just "0" in 2024 and 0, 2211, 1111, 1121, 2111, 2121 in 2025. When a rule's
    // first year changes, both rows of its pair have to move.
    const Caso casos[] = {
        // revenue
        {"R2 2025 800", "2025", "SP", "1.800.0000", "R", "", "", 1, {"0", "2211", "1111", "1121"}, true},
        {"R2 2024 800", "2024", "SP", "1.800.0000", "R", "", "", 1, {"0", "1111", "1121"}, true},
        {"R3 2025 802", "2025", "SP", "1.802.0000", "R", "", "", 1, {"0", "2211", "1111", "1121", "2111", "2121"}, true},
        {"R3 2024 802", "2024", "SP", "1.802.0000", "R", "", "", 1, {"0"}, false},
        {"R4 2025 545", "2025", "SP", "1.545.0000", "R", "1715.01", "", 1, {"0", "5001"}, true},
        {"R4 2024 545", "2024", "SP", "1.545.0000", "R", "1715.01", "", 1, {"0"}, false},
        {"R5 2024 600", "2024", "SP", "1.600.0000", "R", "1711.01", "", 1, mais({"0", "3101"}, uniao), true},
        {"R5 2023 600", "2023", "SP", "1.600.0000", "R", "1711.01", "", 1, mais({"0"}, uniao), true},
        {"R5 132104 excluded", "2024", "SP", "1.600.0000", "R", "1321.04.0.1", "", 1, mais({"0"}, uniao), true},
        {"R6 MS 2025 602", "2025", "MS", "1.602.0000", "R", "1922.01.1.1", "", 1,
         mais(mais({"0", "3101"}, uniao), {"3130", "3140"}), true},
        {"R6 SP 2025 602", "2025", "SP", "1.602.0000", "R", "1922.01.1.1", "", 1, {"0"}, false},
        {"R7 2025 706", "2025", "SP", "1.706.0000", "R", "2421.50.0.1", "", 1,
         mais(mais({"0", "3101"}, uniao), {"3130", "3140"}), true},
        {"R7 2024 706", "2024", "SP", "1.706.0000", "R", "2421.50.0.1", "", 1, {"0"}, false},
        {"R8 2024 621", "2024", "SP", "1.621.0000", "R", "1721.01", "", 1, mais({"0", "3201"}, estado), true},
        {"R8 2023 621", "2023", "SP", "1.621.0000", "R", "1721.01", "", 1, mais({"0"}, estado), true},
        {"R9 2024 622", "2024", "SP", "1.622.0000", "R", "1731.01", "", 1, {"0", "3202"}, true},
        {"R9 2023 622", "2023", "SP", "1.622.0000", "R", "1731.01", "", 1, {"0"}, false},
        {"R10 2022 540", "2022", "SP", "1.540.0000", "R", "1751.01", "", 1, {"0", "1070"}, true},
        {"R11 2025 543", "2025", "SP", "1.543.0000", "R", "1715.53", "", 1, {"0", "1070"}, true},
        {"R11 2024 543", "2024", "SP", "1.543.0000", "R", "1715.53", "", 1, {"0"}, false},
        {"R12 2026 546", "2026", "SP", "1.546.0000", "R", "1751.50", "", 1, {"0", "1071", "1072"}, true},
        {"R12 2025 546", "2025", "SP", "1.546.0000", "R", "1751.50", "", 1, {"0"}, false},
        {"R16 SP 2026", "2026", "SP", "1.500.0000", "R", "1922.99.0.1", "", 1, {"0", "1001", "1002", "1010"}, true},
        {"R16 SP 2025", "2025", "SP", "1.500.0000", "R", "1922.99.0.1", "", 1, {"0", "1010"}, true},
        {"R16 R17 MS 2026", "2026", "MS", "1.500.0000", "R", "1922.99.0.1", "", 1, {"0", "1001", "1002", "1010"}, true},
        {"R17 MS 2024", "2024", "MS", "1.500.0000", "R", "1922.99.0.1", "", 1, {"0", "1002", "1010"}, true},
        {"R17 MS 2023", "2023", "MS", "1.500.0000", "R", "1922.99.0.1", "", 1, {"0"}, false},
        {"R18 RN 2025", "2025", "RN", "1.500.0000", "R", "1922.99.1.1", "", 1, {"0", "1002", "1010"}, true},
        {"R18 RN 2024", "2024", "RN", "1.500.0000", "R", "1922.99.1.1", "", 1, {"0", "1010"}, true},
        {"R19 2026", "2026", "SP", "1.500.0000", "R", "1922.01.1.1", "", 1, {"0", "1002", "1010"}, true},
        {"R19 2025", "2025", "SP", "1.500.0000", "R", "1922.01.1.1", "", 1, {"0", "1010"}, true},
        {"R20 2027", "2027", "SP", "1.500.0000", "R", "1721.54.0.1", "", 1, {"0", "1001", "1002", "1010"}, true},
        {"R20 2026", "2026", "SP", "1.500.0000", "R", "1721.54.0.1", "", 1, {"0", "1010"}, true},
        {"R21 2024 880", "2024", "SP", "1.880.0000", "R", "", "", 1, {"0", "1010"}, true},
        {"R21 2023 880", "2023", "SP", "1.880.0000", "R", "", "", 1, {"0"}, false},
        {"R22 801", "2022", "SP", "1.801.0000", "R", "", "", 1, {"0", "2111", "2121"}, true},
        {"R15 R22 502 RPPS", "2022", "SP", "1.502.0000", "R", "", "", 8, {"0", "1111", "1121", "2111", "2121"}, true},
        // the education and health choice takes its first case only
        {"R15 tax 500 RPPS", "2022", "SP", "1.500.0000", "R", "1112.50.0.1", "", 8, {"0", "1001", "1002", "2111", "2121"}, true},
        {"R16 R18 RN 2026", "2026", "RN", "1.500.0000", "R", "1922.99.0.1", "", 1, {"0", "1001", "1002", "1010"}, true},
        // expense
        {"D1 2025 722", "2025", "SP", "1.722.0000", "D", "", "", 1,
         {"2301", "2302", "2303", "2304", "2305", "2306", "2307", "2308", "2309"}, true},
        {"D3 2025 804", "2025", "SP", "1.804.0000", "D", "", "", 1, {"0", "1111", "1121", "2111", "2121"}, true},
        {"D3 2024 804", "2024", "SP", "1.804.0000", "D", "", "", 1, {"0"}, false},
        {"D4 2025 545", "2025", "SP", "1.545.0000", "D", "", "", 1, {"0", "5001"}, true},
        {"D4 2024 545", "2024", "SP", "1.545.0000", "D", "", "", 1, {"0"}, false},
        {"D7 718 education", "2022", "SP", "1.718.0000", "D", "", "12.361", 1, {"0", "1001"}, true},
        {"D7 718 health", "2022", "SP", "1.718.0000", "D", "", "10.301", 1, {"0"}, false},
        {"D8 711", "2022", "SP", "1.711.0000", "D", "", "", 1, mais({"0", "1001", "1002"}, uniao), true},
        {"D9 543", "2022", "SP", "1.543.0000", "D", "", "", 1, {"0", "1070"}, true},
        {"D10 2025 546", "2025", "SP", "1.546.0000", "D", "", "", 1, {"0", "1070"}, true},
        {"D10 2024 546", "2024", "SP", "1.546.0000", "D", "", "", 1, {"0"}, false},
        {"D9 D11 2026 541", "2026", "SP", "1.541.0000", "D", "", "", 1, {"0", "1070", "1071", "1072"}, true},
        {"D12 D15 2024 501", "2024", "SP", "1.501.0000", "D", "", "", 1, {"0", "1010", "3202"}, true},
        {"D12 D15 2023 501", "2023", "SP", "1.501.0000", "D", "", "", 1, {"0"}, false},
        {"D13 2024 569", "2024", "SP", "1.569.0000", "D", "", "", 1, mais(mais({"0", "3101"}, uniao), estado), true},
        {"D13 2023 569", "2023", "SP", "1.569.0000", "D", "", "", 1, mais(mais({"0"}, uniao), estado), true},
        {"D14 2024 661", "2024", "SP", "1.661.0000", "D", "", "", 1, mais(mais({"0", "3201"}, uniao), estado), true},
        {"D16 800", "2022", "SP", "1.800.0000", "D", "", "", 1, {"0", "1111", "1121"}, true},
        {"D19 SP 2026 no 7400", "2026", "SP", "1.999.0000", "D", "", "", 1,
         mais(mais({"0"}, uniao), {"3130", "3140", "3210", "3211", "3220", "3221", "3230", "3240"}), true},
        {"D17 801", "2022", "SP", "1.801.0000", "D", "", "", 1, {"0", "2111", "2121"}, true},
        // source only
        {"G2 2025 803", "2025", "SP", "1.803.0000", nullptr, "", "", 1, {"0", "2211"}, true},
        {"G2 2024 803", "2024", "SP", "1.803.0000", nullptr, "", "", 1, {"0"}, false},
        {"G3 2025 804", "2025", "SP", "1.804.0000", nullptr, "", "", 1, {"0", "1111", "1121", "2111", "2121"}, true},
        {"G3 2025 802 not", "2025", "SP", "1.802.0000", nullptr, "", "", 1, {"0", "2211"}, true},
        {"G4 2025 545", "2025", "SP", "1.545.0000", nullptr, "", "", 1,
         mais(mais({"0", "5001"}, uniao), {"3130", "3140", "3210", "3211", "3220", "3221"}), true},
        {"G4 2024 545", "2024", "SP", "1.545.0000", nullptr, "", "", 1, mais(mais({"0"}, uniao), estado), true},
        {"G5 2024 880", "2024", "SP", "1.880.0000", nullptr, "", "", 1, {"0", "1010"}, true},
        {"G6 2024 551", "2024", "SP", "1.551.0000", nullptr, "", "", 1, {"0", "3101"}, true},
        {"G6 2024 503 not", "2024", "SP", "1.503.0000", nullptr, "", "", 1, mais(mais({"0"}, uniao), estado), true},
        {"G7 2024 576", "2024", "SP", "1.576.0000", nullptr, "", "", 1, mais({"0", "3201"}, estado), true},
        {"G8 2024 633", "2024", "SP", "1.633.0000", nullptr, "", "", 1, {"0", "3202"}, true},
        {"G8 2023 633", "2023", "SP", "1.633.0000", nullptr, "", "", 1, {"0"}, false},
        {"G10 718", "2022", "SP", "1.718.0000", nullptr, "", "", 1, {"0", "1001"}, true},
        {"G12 G13 2026 546", "2026", "SP", "1.546.0000", nullptr, "", "", 1,
         mais(mais({"0", "1070", "1071", "1072"}, uniao), {"3130", "3140", "3210", "3211", "3220", "3221", "3230", "3240"}),
         true},
        {"G14 800", "2022", "SP", "1.800.0000", nullptr, "", "", 1,
         {"0", "1111", "1121", "1122", "1123", "1124", "1125", "1131", "1132", "1141", "1151"}, true},
    };
    for (const auto& c : casos) {
        // The context is rebuilt per row because the state matters as much as the year. In 2025,
        // revenue source 602 with nature 1922.01.1.1 gives eight codes for MS and just "0" for SP.
        const TContextoMSC ctx = Ctx(c.ano, c.estado);
        const TListaComplementos l = c.lado ? ComplementosFonte(ctx, c.fonte, c.lado, c.funcao, c.natureza, c.tipoEntidade)
                                            : ComplementosFonteGeral(ctx, c.fonte, c.tipoEntidade);
        EXPECT_EQ(CodigosDe(l), c.esperado) << c.nome;
        EXPECT_EQ(l.Restrito, c.restrito) << c.nome;
    }
}

// The same code can carry a different text depending on the side and the year, which the code
// comparisons above cannot see. Texts are compared byte by byte, so spaces, hyphens, accents and
// the encoding of the source file all count.
TEST(ComplementoFonte, TextosDasVariantes) {
    const auto planos = ComplementosFonte(Ctx("2021"), "1.410.0000", "R", "", "", 1);
    EXPECT_EQ(planos.Entradas[0].Texto, "1111-Plano Previdênciario - Poder Executivo");
    const auto despesa = ComplementosFonte(Ctx("2026", "MS"), "1.999.0000", "D", "", "", 1);
    // Index 8 is 3211 because "0", the four 311x and 312x codes, 3130, 3140 and 3210 come before
    // it. The case "despesa 2026 MS 999" pins the same list by code, so a change in its order
    // shows there too.
    EXPECT_EQ(despesa.Entradas[8].Texto, "3211-Transf.Estados Emenda Parlam. individual-Calamidade Pública");
    // For MS, 7400 sits between 3221 and 3230 and pushes 3240 to index 13; in the SP list, which
    // lacks 7400, it would be 12. This text has spaces around the hyphen after the code, unlike
    // the 3211 text just above.
    EXPECT_EQ(despesa.Entradas[13].Texto,
              "3240 - Identificação das Transferências dos estados decorrentes de emendas parlamentares de relator");
    const auto receita = ComplementosFonte(Ctx("2023"), "1.999.0000", "R", "", "1721.01", 1);
    // The revenue text of 3211 has spaces around the hyphen before "Calamidade", while the expense
    // text has none. The search goes by the whole text, so it holds wherever the entry stands in
    // the list.
    bool espacado = false;
    for (const auto& e : receita.Entradas) {
        espacado |= e.Texto == "3211-Transf.Estados Emenda Parlam. individual - Calamidade Pública";
    }
    EXPECT_TRUE(espacado);
    const auto eti = ComplementosFonte(Ctx("2026"), "1.540.0000", "R", "", "1321.02", 1);
    EXPECT_EQ(eti.Entradas.back().Texto.substr(0, 5), "1072-");
    EXPECT_NE(eti.Entradas.back().Texto.find("(ETI)"), std::string::npos);
    // The entry whose code is "0" is shown as "0000", so a code cannot be recovered by cutting the
    // text at its hyphen and comparing it with Codigo.
    EXPECT_EQ(ComplementosFonte(Ctx("2024"), "1.500.0000", "R", "", "", 1).Entradas.front().Texto, "0000-Não se Aplica");
    // 1071 and 1072: the ETI texts on the revenue side, the plain texts for expenses and sources.
    const std::string eti1071 =
        "1071-Identificação do percentual aplicado na criação de matrículas em tempo integral (ETI) na educação básica";
    const std::string simples1071 =
        "1071-Identificação do percentual aplicado na criação de matrículas em tempo integral na educação básica em "
        "efetivo exercício";
    const std::string simples1072 =
        "1072-Identificação do percentual aplicado simultaneamente na remuneração dos profissionais da educação básica "
        "em efetivo exercício e na criação de matrículas em tempo integral na educação básica";
    // Holds the whole list by value, since each row is built from the temporary that the operation
    // returns.
    struct CasoTexto {
        TListaComplementos lista;
        std::string codigo, texto;
    };
    const CasoTexto textos[] = {
        {ComplementosFonte(Ctx("2026"), "1.540.0000", "R", "", "1321.02", 1), "1071", eti1071},
        {ComplementosFonte(Ctx("2026"), "1.541.0000", "D", "", "", 1), "1071", simples1071},
        {ComplementosFonte(Ctx("2026"), "1.541.0000", "D", "", "", 1), "1072", simples1072},
        {ComplementosFonteGeral(Ctx("2026"), "1.546.0000", 1), "1071", simples1071},
        {ComplementosFonteGeral(Ctx("2026"), "1.546.0000", 1), "1072", simples1072},
    };
    for (const auto& c : textos) {
        // Without this count, a list that lacks the code would pass, because the loop would
        // compare nothing. Requiring exactly one also catches a code that is offered twice.
        int achados = 0;
        for (const auto& e : c.lista.Entradas) {
            if (e.Codigo != c.codigo) continue;
            ++achados;
            EXPECT_EQ(e.Texto, c.texto);
        }
        EXPECT_EQ(achados, 1) << c.codigo;
    }
}

TEST(ComplementoFonte, ListasDeFontes) {
    // The sizes follow from how the exclusion lists relate: the expense list has two sources more
    // than the revenue one, and the source-only list three fewer than the expense one. That gives
    // 49, 51, 48 here and 59, 61, 58 for the state lists.
    EXPECT_EQ(ListaFontesComplemento("ExclusoesUniaoReceita").size(), 49u);
    EXPECT_EQ(ListaFontesComplemento("ExclusoesUniaoDespesa").size(), 51u);
    EXPECT_EQ(ListaFontesComplemento("ExclusoesUniaoFonte").size(), 48u);
    EXPECT_EQ(ListaFontesComplemento("ExclusoesEstadoReceita").size(), 59u);
    EXPECT_EQ(ListaFontesComplemento("ExclusoesEstadoDespesa").size(), 61u);
    EXPECT_EQ(ListaFontesComplemento("ExclusoesEstadoFonte").size(), 58u);
    // These three do not follow the pattern of the exclusion lists. The expense list lacks 631 and
    // has 553 and 569 in addition, so 15 - 1 + 2 = 16; the source-only list is the revenue one
    // without 503 and 631, so 13.
    EXPECT_EQ(ListaFontesComplemento("UniaoCalamidadeReceita").size(), 15u);
    EXPECT_EQ(ListaFontesComplemento("UniaoCalamidadeDespesa").size(), 16u);
    EXPECT_EQ(ListaFontesComplemento("UniaoCalamidadeFonte").size(), 13u);
    // Dots, letters and hyphens are dropped wherever they stand, and the digits keep their order.
    EXPECT_EQ(SomenteNumeros("1.5a0-0"), "1500");
    // The values of each list, in the rules' order.
    const std::pair<const char*, Codigos> listas[] = {
        {"UniaoCalamidadeReceita",
         {"503", "551", "552", "600", "601", "602", "603", "631", "660", "700", "706", "711", "747", "749", "759"}},
        {"UniaoCalamidadeDespesa", {"503", "551", "552", "553", "569", "600", "601", "602", "603", "660", "700",
                                    "706", "711", "747", "749", "759"}},
        {"UniaoCalamidadeFonte",
         {"551", "552", "600", "601", "602", "603", "660", "700", "706", "711", "747", "749", "759"}},
        {"EstadoCalamidade", {"576", "621", "632", "661", "701", "710", "748", "749", "759"}},
        {"MunicipioCalamidade", {"501", "622", "633", "662", "702", "703", "749", "759"}},
        {"ExclusoesUniaoReceita",
         {"500", "501", "502", "540", "541", "542", "543", "544", "545", "546", "550", "551", "552",
          "553", "571", "572", "574", "576", "621", "622", "632", "633", "634", "701", "702", "705",
          "710", "718", "748", "750", "751", "753", "754", "755", "756", "757", "758", "760", "762",
          "800", "801", "802", "803", "804", "860", "861", "862", "869", "880"}},
        {"ExclusoesEstadoReceita",
         {"500", "501", "502", "540", "541", "542", "543", "544", "545", "546", "550", "551", "552", "553", "570",
          "572", "574", "600", "601", "602", "603", "604", "622", "631", "633", "662", "700", "702", "704", "706",
          "707", "708", "709", "712", "713", "714", "718", "747", "750", "751", "752", "753", "755", "756", "757",
          "758", "760", "762", "800", "801", "802", "803", "804", "860", "861", "862", "869", "880", "898"}},
    };
    // The comparison includes the order, so inserting a source in the wrong place fails even when
    // the size is right. The state and municipal calamity lists have no size check above; this is
    // where they are covered.
    for (const auto& [nome, valores] : listas) EXPECT_EQ(ListaFontesComplemento(nome), valores) << nome;
    // The expense lists add 722 and 863 to the revenue ones; the source-only lists drop 545, 546 and 762.
    for (const char* quem : {"Uniao", "Estado"}) {
        // Starts from the revenue list the code returns, which the loop above has already compared
        // with written values. The two additions go at the end, not in numeric order, because the
        // expense list is expected to hold them there.
        Codigos despesa = ListaFontesComplemento(std::string("Exclusoes") + quem + "Receita");
        despesa.push_back("722");
        despesa.push_back("863");
        EXPECT_EQ(ListaFontesComplemento(std::string("Exclusoes") + quem + "Despesa"), despesa) << quem;
        // Built from the expense list, not from the revenue one, so 722 and 863 stay as its last
        // two sources: 51 - 3 = 48 for "Uniao" and 61 - 3 = 58 for "Estado".
        Codigos fonte;
        for (const auto& v : despesa) {
            if (v != "545" && v != "546" && v != "762") fonte.push_back(v);
        }
        EXPECT_EQ(ListaFontesComplemento(std::string("Exclusoes") + quem + "Fonte"), fonte) << quem;
    }
}

TEST(ComplementoFonte, PreencheCadaTipoDeControle) {
    const TContextoMSC ctx = Ctx("2022");
    // An empty, blank or dots-only source: false, the control keeps its contents.
    for (const char* fonte : {"", "   ", "..."}) {
        // A fresh combo for each source, so that a fill in one pass cannot hide behind the next.
        ComboValores combo;
        EXPECT_FALSE(PreencheComplementoFonte(ctx, &combo, fonte, "R", "", "", 1));
        EXPECT_EQ(combo.textos, std::vector<std::string>{"antigo"});
    }
    ComboValores cv;
    // The function is given here as the bare "12", and it selects the education code 1001 just as
    // "12.361" does in the case table.
    EXPECT_TRUE(PreencheComplementoFonte(ctx, &cv, "1.500.0000", "D", "12", "", 1));
    EXPECT_EQ(cv.codigos, (Codigos{"0", "1001"}));
    // The control pairs a text with a code by position, so the two lists must have the same
    // length.
    EXPECT_EQ(cv.textos.size(), cv.codigos.size());
    // The plain combo is filled by the source-only operation only.
    Combo simples;
    // The return value is left unchecked on purpose of this step: what matters is that the old
    // entry survives. The same combo then goes to the source-only operation, which has to replace
    // that entry.
    PreencheComplementoFonte(ctx, &simples, "1.500.0000", "D", "12", "", 1);
    EXPECT_EQ(simples.textos, std::vector<std::string>{"antigo"});
    EXPECT_TRUE(PreencheComplementoFonteGeral(ctx, &simples, "1.500.0000", 1));
    EXPECT_EQ(simples.textos.front(), "0000-Não se Aplica");
    // The string list receives the codes, from the revenue and expense operation only.
    TListaTextos lista;
    PreencheComplementoFonteGeral(ctx, &lista, "1.500.0000", 1);
    // This check has to come before the next call, which fills the same list; afterwards it could
    // no longer show that the source-only operation left it alone.
    EXPECT_TRUE(lista.Textos.empty());
    PreencheComplementoFonte(ctx, &lista, "1.500.0000", "D", "12", "", 1);
    // The list gets the codes, here 0 and 1001, and not the display texts that combos and grids
    // receive.
    EXPECT_EQ(lista.Textos, cv.codigos);
    // A grid: the first column of either name for one operation, "COMPFR_STN" for the other.
    Grade grade({"CODIGO", "desc_compfr_stn", "COMPFR_STN"});
    PreencheComplementoFonte(ctx, &grade, "1.500.0000", "D", "12", "", 1);
    EXPECT_EQ(grade.listas[1], cv.textos);
    EXPECT_TRUE(grade.listas[2].empty());
    PreencheComplementoFonteGeral(ctx, &grade, "1.500.0000", 1);
    // The source-only operation skips index 1 and goes to index 2, so the two operations can fill
    // different columns of the same grid without overwriting each other.
    EXPECT_EQ(grade.listas[2].front(), "0000-Não se Aplica");
    // An empty result still empties the control.
    ComboValores vazio;
    // Source 722 has no expense entries in 2023. The result is false, as for a blank source, but
    // here the old entries are gone; a caller that looks at the return value alone cannot tell the
    // two outcomes apart.
    EXPECT_FALSE(PreencheComplementoFonte(Ctx("2023"), &vazio, "1.722.0000", "D", "", "", 1));
    EXPECT_TRUE(vazio.textos.empty());
    EXPECT_TRUE(vazio.codigos.empty());
}

// A year that is not a number does not reach the caller as an exception: the operation returns
// false and reports through the context's callback. The control keeps its old entry, so the
// failure comes before anything is written to it.
TEST(ComplementoFonte, FalhaDevolveFalsoERegistra) {
    std::string registrado;
    // The callback captures the string by reference, so the string must be declared before the
    // context and outlive it.
    TContextoMSC ctx{"20x2", "SP", "SP", {}, [&](const std::string& m) { registrado = m; }};
    ComboValores combo;
    EXPECT_FALSE(PreencheComplementoFonte(ctx, &combo, "1.500.0000", "R", "", "", 1));
    EXPECT_EQ(combo.textos, std::vector<std::string>{"antigo"});
    // Asks just that the message contain the offending year text, which leaves the rest of its
    // wording free to change.
    EXPECT_NE(registrado.find("20x2"), std::string::npos);
}

}  // namespace
}  // namespace qvor::pcasp::msc
