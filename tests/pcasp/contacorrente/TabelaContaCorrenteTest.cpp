// The table engine: notation, derivations, year handling. Checked once on a small table.

#include <gtest/gtest.h>

#include "platform/os/ErroConversao.h"

#include "Comum.h"
#include "pcasp/PCASPUF.h"

using namespace qvor::pcasp;
using namespace qvor::pcasp::contacorrente;
using namespace qvor::pcasp::contacorrente::teste;

namespace {

TTabelaContaCorrente Exemplo(TLeituraAno leitura) {
    return TTabelaContaCorrente{
        .construtor = "ContaCorrenteTeste",
        .leituraAno = leitura,
        .letras = {"A", "S", "G", "TCES", "TCEG"},
        .linhas = {
            {"0", "all", "UG, BALCO, ISF", "standard", "none"},
            {"1", "before 2020", "UG, *par*", "standard"},
            {"1", "2020 on", "UG, *par*, CA", "standard; with CONDIA_TCE.EXTRA after CONDIA_TCE.X1"},
            {"2 and 3", "all", "as kind 1", "UG, *item z*, \"CONDIA_TCE.Y AS YY\", *lista*"},
            {.tipos = "4", .anos = "all", .A = "UG, C, D, E, F", .S = "standard; E as *item z*; without UG; F before C",
             .TCES = "the select list", .TCEG = "UG, *item z*"},
            {.tipos = "5", .anos = "all", .A = "UG, \"\"", .S = "text: A.X ,B.Y AS YY ", .G = "text: {lista}|{par2}"},
            {.tipos = "6", .anos = "all", .A = "as kind 1 of 2019", .S = "as kind 2; without *item z*"},
        },
        .sequencias = {{"par", "X1, X2"}},
        .rotulos = {
            {.nome = "item z", .texto = "COALESCE(CONDIA_TCE.Z,0) AS Z"},
            {.nome = "codes", .texto = "1,2", .anos = "up to 2020"},
            {.nome = "codes", .texto = "1,2,3", .anos = "2021 on"},
            {.nome = "lista", .texto = "CASE WHEN CONDIA_TCE.Z IN ({codes}) THEN {FiltroFonte} END AS W"},
            {.nome = "par2", .texto = "P AS Q", .mantemAlias = true},
        },
        .padrao = {{"CA", "", ""}, {"C", "D", "item z"}},
        .padroes = {{"G", "without aliases"}, {"TCEG", "without aliases"}},
    };
}

std::string Texto(const TTabelaContaCorrente& t, int tipo, std::string_view parte, int ano, std::string_view ff = "FF") {
    auto r = RespostaDaTabela(t, ff, tipo, parte, ano);
    if (!r) return "<nada>";
    if (auto* s = std::get_if<std::string>(&*r)) return *s;
    std::string j;
    for (auto& c : std::get<TCamposChave>(*r)) j += (j.empty() ? "" : "|") + c;
    return "[" + j + "]";
}

}  // namespace

TEST(NotacaoDasListas, AliasRetiradoSoNoFimEDepoisDeBrancoOuParentese) {
    struct {
        const char* item;
        const char* semAlias;
    } casos[] = {
        {"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF", "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        {"COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONCODIGO,'00')"},
        {"CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)", "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)"},
        {"CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO", "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)"},
        {"CASE WHEN X THEN '1' END AS  TIPORECURSO ", "CASE WHEN X THEN '1' END"},
        {"CONDIA_TCE.TIPO_RECURSO TIPORECURSO", "CONDIA_TCE.TIPO_RECURSO TIPORECURSO"},
        {"  CONDIA_TCE.BALCO ", "CONDIA_TCE.BALCO"},
        {"x as y", "x"},
        {"CONDIA_TCE.ALIAS", "CONDIA_TCE.ALIAS"},
    };
    for (const auto& c : casos) EXPECT_EQ(SemAlias(c.item), c.semAlias) << c.item;
}

TEST(NotacaoDasListas, ItensSeparadosForaDeParentesesEAspas) {
    EXPECT_EQ(ItensDaLista(" A.X, COALESCE(a, b) AS C ,'x,y', D "),
              (std::vector<std::string>{"A.X", "COALESCE(a, b) AS C", "'x,y'", "D"}));
    EXPECT_TRUE(ItensDaLista("  ").empty());
}

TEST(NotacaoDasTabelas, ListasPadraoRegrasSequenciasERotulos) {
    const auto t = Exemplo(TLeituraAno::Inicio);
    // ISF gives the financial-surplus item; G is "none" over the default
    EXPECT_EQ(Texto(t, 0, "S", 2000), "CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + std::string(kItemSuperavit));
    EXPECT_EQ(Texto(t, 0, "G", 2000), "<nada>");
    // runs expand; a field that a rule drops gives no item; insertion after a dotted item
    EXPECT_EQ(Texto(t, 1, "A", 2019), "[UG|X1|X2]");
    EXPECT_EQ(Texto(t, 1, "A", 2020), "[UG|X1|X2|CA]");
    EXPECT_EQ(Texto(t, 1, "S", 2020), "CONDIA_TCE.UG, CONDIA_TCE.X1, CONDIA_TCE.EXTRA, CONDIA_TCE.X2");
    // references follow the year; labels and literals; grouping forms without aliases
    EXPECT_EQ(Texto(t, 3, "A", 2021), "[UG|X1|X2|CA]");
    EXPECT_EQ(Texto(t, 2, "S", 2020),
              "CONDIA_TCE.UG, COALESCE(CONDIA_TCE.Z,0) AS Z, CONDIA_TCE.Y AS YY, CASE WHEN CONDIA_TCE.Z IN (1,2) THEN FF END AS W");
    EXPECT_EQ(Texto(t, 2, "G", 2021),
              "CONDIA_TCE.UG, COALESCE(CONDIA_TCE.Z,0), CONDIA_TCE.Y, CASE WHEN CONDIA_TCE.Z IN (1,2,3) THEN FF END");
    // a rule with a following field takes both; replace, remove and move clauses
    EXPECT_EQ(Texto(t, 4, "S", 2000), "CONDIA_TCE.F, COALESCE(CONDIA_TCE.Z,0) AS Z, COALESCE(CONDIA_TCE.Z,0) AS Z");
    EXPECT_EQ(Texto(t, 4, "TCES", 2000), Texto(t, 4, "S", 2000));
    EXPECT_EQ(Texto(t, 4, "TCEG", 2000), "CONDIA_TCE.UG, COALESCE(CONDIA_TCE.Z,0)");
    EXPECT_EQ(Texto(t, 1, "TCEG", 2000), "<nada>");  // no TCES to derive it from
    // whole texts stay as written; their grouping list splits them; an empty name in an array
    EXPECT_EQ(Texto(t, 5, "A", 2000), "[UG|]");
    EXPECT_EQ(Texto(t, 5, "S", 2000), "A.X ,B.Y AS YY ");
    EXPECT_EQ(Texto(t, 5, "G", 2000, "FF"), "CASE WHEN CONDIA_TCE.Z IN (1,2) THEN FF END AS W|P AS Q");
    // a label that keeps its alias in grouping lists; a reference at a fixed year; clause on a reference
    EXPECT_EQ(Texto(t, 6, "A", 2030), "[UG|X1|X2]");
    EXPECT_EQ(Texto(t, 6, "G", 2030), "CONDIA_TCE.UG, CONDIA_TCE.Y, CASE WHEN CONDIA_TCE.Z IN (1,2,3) THEN FF END");
    EXPECT_EQ(Texto(t, 7, "A", 2000), "<nada>");
    EXPECT_EQ(AnosRepresentativos(t), (std::vector<int>{2018, 2019, 2020, 2021, 2022}));
    EXPECT_EQ(TiposDaTabela(t), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(NotacaoDasTabelas, ErrosDeNotacaoSaoApontados) {
    auto t = Exemplo(TLeituraAno::Inicio);
    t.linhas.push_back({"8", "all", "UG", "standard; with CONDIA_TCE.Q after CONDIA_TCE.NAO_HA"});
    t.linhas.push_back({"9", "all", "UG", "*rotulo que falta*"});
    t.linhas.push_back({"10", "all", "UG", "standard"});
    t.linhas.push_back({"10", "all", "BALCO", "standard"});
    EXPECT_THROW(RespostaDaTabela(t, "", 8, "S", 2000), EPCASPErro);
    EXPECT_THROW(RespostaDaTabela(t, "", 9, "S", 2000), EPCASPErro);
    EXPECT_THROW(RespostaDaTabela(t, "", 10, "A", 2000), EPCASPErro);
}

// When the fiscal-year text is read: a text that is no number raises exactly there, and the
// result then holds what was written before.
TEST(LeituraDoAno, CadaFormaLeOAnoOndeDeve) {
    struct Caso {
        TLeituraAno leitura;
        int tipo;
        const char* parte;
        bool falha;
        const char* depois;  // the result after the call ("" = unchanged)
    } casos[] = {
        // at the start of every call, for any kind and letter
        {TLeituraAno::Inicio, 0, "A", true, ""},
        {TLeituraAno::Inicio, 99, "X", true, ""},
        // before the letters, only for a kind whose answers change by year
        {TLeituraAno::PorTipo, 0, "A", false, "[UG|BALCO|ISF]"},
        {TLeituraAno::PorTipo, 1, "X", true, ""},
        {TLeituraAno::PorTipo, 1, "A", true, ""},
        {TLeituraAno::PorTipo, 99, "A", false, ""},
        // once the letter matched, only when that letter's answer changes by year
        {TLeituraAno::PorLetra, 1, "X", false, ""},
        {TLeituraAno::PorLetra, 1, "A", true, ""},
        {TLeituraAno::PorLetra, 5, "S", false, "A.X ,B.Y AS YY "},
        {TLeituraAno::PorLetra, 4, "G", false, "CONDIA_TCE.F, COALESCE(CONDIA_TCE.Z,0), COALESCE(CONDIA_TCE.Z,0)"},
        // the earliest form is written before the year is read
        {TLeituraAno::PorLetraPrimeiraForma, 1, "A", true, "[UG|X1|X2]"},
        {TLeituraAno::PorLetraPrimeiraForma, 0, "A", false, "[UG|BALCO|ISF]"},
        // never read
        {TLeituraAno::Nunca, 0, "A", false, "[UG|BALCO|ISF]"},
    };
    for (const auto& c : casos) {
        const auto t = Exemplo(c.leitura);
        TResultadoContaCorrente r = std::string(kAnterior);
        bool falhou = false;
        try {
            ExecutaTabela(t, {"XX", "20x1", ""}, c.tipo, c.parte, r);
        } catch (const qvor::os::ErroConversao&) {
            falhou = true;
        }
        std::string depois;
        if (auto* s = std::get_if<std::string>(&r)) depois = *s == kAnterior ? "" : *s;
        else {
            for (auto& f : std::get<TCamposChave>(r)) depois += (depois.empty() ? "" : "|") + f;
            depois = "[" + depois + "]";
        }
        EXPECT_EQ(falhou, c.falha) << static_cast<int>(c.leitura) << " tipo " << c.tipo << " " << c.parte;
        EXPECT_EQ(depois, c.depois) << static_cast<int>(c.leitura) << " tipo " << c.tipo << " " << c.parte;
    }
}

TEST(LeituraDoAno, AnoAposALetraAEVazioDesde) {
    auto t = Exemplo(TLeituraAno::PorTipo);
    t.linhas.push_back({"11", "all", "UG"});
    t.linhas.push_back({.tipos = "11", .anos = "before 2020", .S = "UG"});
    t.linhas.push_back({.tipos = "11", .anos = "2020 on", .S = "BALCO"});
    t.anoAposLetraA = {11};
    TResultadoContaCorrente r = std::string(kAnterior);
    EXPECT_THROW(ExecutaTabela(t, {"XX", "ano", ""}, 11, "A", r), qvor::os::ErroConversao);
    EXPECT_EQ(std::get<TCamposChave>(r), TCamposChave{"UG"});

    auto v = Exemplo(TLeituraAno::Inicio);
    v.vazioDesde = 2020;
    r = std::string(kAnterior);
    ExecutaTabela(v, {"XX", "2020", ""}, 99, "A", r);
    EXPECT_EQ(std::get<std::string>(r), "");
    r = std::string(kAnterior);
    ExecutaTabela(v, {"XX", "2019", ""}, 99, "A", r);
    EXPECT_TRUE(Inalterado(r));
}
