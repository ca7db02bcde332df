/*
 * Turns category numbers, or the entries ticked in a control, into SQL conditions that select rows
 * by source of funds, function and programme. The three filters share the same modes: fill the
 * control with captions and return empty text, join the conditions of the ticked entries with OR,
 * or build the condition of one category. List positions double as category numbers, so a control
 * must be filled by the same filter before its ticks are read. Conditions come from helpers that
 * build text by year band, or from models passed through Expande with the aliases, and Envolve
 * puts the result in parentheses.
 */
#include "pcasp/msc/FiltrosCategoria.h"

#include <climits>
#include <initializer_list>
#include <vector>

#include "pcasp/Texto.h"
#include "pcasp/msc/Notacao.h"

namespace qvor::pcasp::msc {

namespace {

// Open ends for a year range: with kDesde as De or kAte as Ate, that side of the test in
// CondicaoFonteAplicacao holds for any year.
constexpr int kDesde = INT_MIN;
constexpr int kAte = INT_MAX;

#include "pcasp/msc/CondicoesEnsinoSaude.inc"

// ---- joining the ticked categories ----------------------------------------------------------

// Appends a category's condition to the accumulated text; a blank condition adds nothing, so that
// no " OR " is left without a right-hand side.
void Junta(std::string& acumulado, const std::string& condicao) {
    if (Apara(condicao).empty()) return;
    if (Apara(acumulado).empty()) acumulado = condicao;
    else acumulado += " OR " + condicao;
}

std::string Envolve(const std::string& acumulado) {
    // Without the parentheses, a caller that adds the filter with AND would bind only the first of
    // the categories joined by OR. Empty text stays empty, so nothing ticked yields no filter
    // instead of "()".
    if (Apara(acumulado).empty()) return {};
    return "(" + acumulado + ")";
}

template <class Descricao>
void PreencheLista(TObjetoControle* controle, int quantidade, Descricao descricao) {
    auto* lista = dynamic_cast<IListaMarcavel*>(controle);
    if (!lista) return;
    lista->Limpa();
    for (int i = 0; i < quantidade; ++i) {
        const std::string legenda = descricao(i);
        // A number without a caption adds no entry. Captions are missing only past the end of the
        // tables, so the position of every entry still equals its category number.
        if (!legenda.empty()) lista->Adiciona(legenda);
    }
}

// Takes each list position as the category number. Returns true for any checkable list, even with
// nothing ticked, and false only when the control is null or of another kind, which
// FiltroEnsinoSaude uses to try a list of numbers next.
template <class Condicao>
bool JuntaMarcados(TObjetoControle* controle, std::string& acumulado, Condicao condicao) {
    auto* lista = dynamic_cast<IListaMarcavel*>(controle);
    if (!lista) return false;
    const int n = lista->Quantidade();
    for (int i = 0; i < n; ++i) {
        if (lista->Marcado(i)) Junta(acumulado, condicao(i));
    }
    return true;
}

// ---- COVID-19 and parliamentary amendments --------------------------------------------------

// From 2022 the COVID-19 condition also takes the national sources 602 and 603.
constexpr std::string_view kCovidDesde2022 =
    R"~("((" + T + ") OR " + A + ".FONTE_STN LIKE '_.602%' OR " + A + ".FONTE_STN LIKE '_.603%' )")~";

constexpr const char* kLegendasCovidEmenda[] = {
    "COVID-19", "Transf.União Emenda Parlam. individual", "Transf.União Emenda Parlam. bancada"};

// ---- sources of funds -----------------------------------------------------------------------

struct TCondicaoAno {
    int Categoria;
    int De, Ate;
    std::string_view Modelo;
};

constexpr TCondicaoAno kCondicoesFonteAplicacao[] = {
#include "pcasp/msc/CondicoesFonteAplicacao.inc"
};

constexpr const char* kLegendasFonteAplicacao[] = {
    "Ensino R.Próprios (25%)", "Ensino Vinculado (100%)", "Fundeb Magistério", "Fundeb Outros",
    "COVID-19", "Saúde R.Próprios (15%)", "Saúde Vínculado (100%)", "Recurso não Vinculado"};

std::string CovidFonteAplicacao(const std::string& estado, const std::string& a) {
    std::string_view modelo;
    if (estado == "MT") {
        modelo = R"~("(" + A + ".FONRO in (72000,73000,74000,75000,76000,77000,80000))")~";
    } else if (estado == "RS") {
        modelo = R"~("(" + A + ".FONRO in (3140,3150,3160))")~";
    } else if (estado == "SP") {
        modelo = R"~("((exists (select z.vingrupo from vincodigo z where z.vingrupo = " + A + ".vingrupo " + "and z.vincodigo = " + A + ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" + A + ".VINGRUPO = '312'))")~";
    } else if (estado == "RN") {
        modelo = R"~("((exists (select z.vingrupo from vincodigo z where z.vingrupo = " + A + ".vingrupo " + "and z.vincodigo = " + A + ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" + A + ".FONCODIGO = '919'))")~";
    } else {
        modelo = R"~("(exists (select z.vingrupo from vincodigo z where z.vingrupo = " + A + ".vingrupo " + "and z.vincodigo = " + A + ".vincodigo and upper(filtropadrao) = 'COVID19'))")~";
    }
    return Expande(modelo, a);
}

// ---- education and health -------------------------------------------------------------------

constexpr const char* kLegendasEnsinoSaude[] = {
    "Ensino Infantil - Creche (R.Próprios-25%)",
    "Ensino Infantil - Pré-Escola (R.Próprios-25%)",
    "Ensino Fundamental (R.Próprios-25%)",
    "Ensino Vinculado (100%)",
    "Fundeb Prof. Educação Básica - Infantil - Creche",
    "Fundeb Prof. Educação Básica - Infantil - Pré-Escola",
    "Fundeb Prof .Educação Básica - Fundamental",
    "Fundeb Outros - Infantil - Creche",
    "Fundeb Outros - Infantil - Pré-Escola",
    "Fundeb Outros - Fundamental",
    "COVID-19",
    "Saúde (R.Próprios-15%)",
    "Saúde Vínculado(100%)",
    "Recurso não Vinculado",
    "Transf.União Emenda Parlam. individual",
    "Transf.União Emenda Parlam. bancada",
};

using Lista = std::vector<std::string_view>;

// (X.col LIKE 'p1' OR X.col LIKE 'p2' ...)
std::string Ou(const std::string& x, std::string_view coluna, const Lista& padroes) {
    // Alias A, column FONTE_STN and the patterns _.500% and _.502% give (A.FONTE_STN LIKE '_.500%'
    // OR A.FONTE_STN LIKE '_.502%'), where the underscore lets both 1.500 and 2.500 match. The
    // outer parentheses let callers add AND straight after. An empty list would give "()", so
    // every list needs at least one pattern.
    std::string r = "(";
    bool primeiro = true;
    for (auto p : padroes) {
        if (!primeiro) r += " OR ";
        primeiro = false;
        r += x + "." + std::string(coluna) + " LIKE '" + std::string(p) + "'";
    }
    return r + ")";
}

const Lista kProgramas = {"12.365%", "12.367%", "12.368%", "12.122%", "12.272%"};
const Lista kProgramasEF = {"12.367%", "12.368%", "12.122%", "12.272%"};

// Programme conditions over X with the classification column `col` (CFPRO or CFPRO_ANT).
std::string PCR(const std::string& x, std::string_view col) {
    // The patterns are the same as in PPE; only TIPO_QVOR tells the two levels apart, so a row on
    // 12.365 with another type, or none, matches neither.
    return "(" + Ou(x, col, kProgramas) + " AND (" + x + ".TIPO_QVOR IN ('CR')))";
}
std::string PPE(const std::string& x, std::string_view col) {
    return "(" + Ou(x, col, kProgramas) + " AND (" + x + ".TIPO_QVOR IN ('PE')))";
}
std::string PEF(const std::string& x, std::string_view col) {
    // 12.361 and 12.366 count whatever TIPO_QVOR holds; the programmes shared with other levels
    // count only with 'EF'. So 12.361 with a null type matches, while 12.122 needs the type.
    const std::string c = x + "." + std::string(col);
    return "(" + c + " LIKE '12.361%' OR " + c + " LIKE '12.366%' OR (" + Ou(x, col, kProgramasEF) +
           " AND " + x + ".TIPO_QVOR = 'EF'))";
}

// Source conditions over X.
std::string SOWN(const std::string& x, int ano) {
    // Up to 2019 any leading digit passes with 111, in 2020 and 2021 only 1: 2.111 matches in 2019
    // and not in 2020. Source 001 counts only when TIPO_MSC is 'ED'.
    if (ano <= 2019) {
        return "((" + x + ".FONTE_STN LIKE '_.111%') OR (" + x + ".FONTE_STN LIKE '_.001%' AND " + x +
               ".TIPO_MSC = 'ED'))";
    }
    if (ano <= 2021) {
        return "((" + x + ".FONTE_STN LIKE '1.111%') OR (" + x + ".FONTE_STN LIKE '_.001%' AND " + x +
               ".TIPO_MSC = 'ED'))";
    }
    // From 2022 the source alone isn't enough, since SHOWN reads sources 500, 502 and 503 too:
    // complement 1001 selects this condition and 1002 the other.
    return "(" + Ou(x, "FONTE_STN", {"_.500%", "_.502%", "_.503%"}) + " AND COALESCE(" + x +
           ".COMPFR_STN,0) = 1001)";
}

std::string SPROF(const std::string& x, int ano) {
    // Sources 116 and 117 are shared with SOUT and split by the next group: 1.116.0060 belongs
    // here, 1.116.0040 there. The year 2021 adds 118 and 129.0060.
    if (ano <= 2020) return Ou(x, "FONTE_STN", {"_.112%", "_.114%", "_.116.0060%", "_.117.0060%"});
    if (ano == 2021) {
        return Ou(x, "FONTE_STN",
                  {"_.112%", "_.114%", "_.116.0060%", "_.117.0060%", "_.118%", "_.129.0060%"});
    }
    const std::string fundeb =
        "(" + x + ".FONTE_STN LIKE '_.54%' AND COALESCE(" + x + ".COMPFR_STN,0) = 1070)";
    // '_.54%' covers sources 540 to 549. From 2026 complements 1071 and 1072 count too, but only
    // on 540 and 546: 1.541 with 1071 stays out.
    if (ano <= 2025) return fundeb;
    return "(" + fundeb + " OR (" + Ou(x, "FONTE_STN", {"_.540%", "_.546%"}) + " AND COALESCE(" + x +
           ".COMPFR_STN,0) IN (1071,1072)))";
}

std::string SOUT(const std::string& x, int ano, bool fundamental) {
    if (ano <= 2020) return Ou(x, "FONTE_STN", {"_.113%", "_.115%", "_.116.0040%", "_.117.0040%"});
    if (ano == 2021) {
        return Ou(x, "FONTE_STN",
                  {"_.113%", "_.115%", "_.116.0040%", "_.117.0040%", "_.119%", "_.129.0040%"});
    }
    // COALESCE turns a missing complement into 0; without it a null would fail both tests. With
    // `fundamental`, a row on 540 passes with 0 or any complement but 1070; otherwise just with 0,
    // so 1071 passes the first test and not the second.
    return "(" + x + ".FONTE_STN LIKE '_.54%' AND COALESCE(" + x + ".COMPFR_STN,0) " +
           (fundamental ? "<> 1070)" : "= 0)");
}

std::string SHOWN(const std::string& x, int ano) {
    if (ano <= 2019) {
        return "((" + x + ".FONTE_STN LIKE '_.211%') OR (" + x + ".FONTE_STN LIKE '_.001%' AND " + x +
               ".tipo_msc = 'SD'))";
    }
    // In these years the leading digit divides the rows with STIED: 1.211, and 1.001 marked 'SD',
    // count here, while 2.211, and 2.001 marked 'SD', count there.
    if (ano <= 2021) {
        return "((" + x + ".FONTE_STN LIKE '1.211%') OR (" + x + ".FONTE_STN LIKE '1.001%' AND " + x +
               ".tipo_msc = 'SD'))";
    }
    return "(" + Ou(x, "FONTE_STN", {"1.500%", "1.502%", "1.503%"}) + " AND COALESCE(" + x +
           ".COMPFR_STN,0) = 1002)";
}

const Lista kVinculadosSaude = {"_.212%", "_.213%", "_.214%", "_.215%", "_.220%",
                                    "_.230%", "_.240%", "_.250%", "_.290%"};

std::string STIED(const std::string& x, int ano, bool anterior) {
    if (ano <= 2019) return Ou(x, "fonte_stn", kVinculadosSaude);
    if (ano <= 2021) {
        std::string r = "(" + Ou(x, "fonte_stn", kVinculadosSaude) + " OR (" + x +
                        ".fonte_stn like '_.001%' AND coalesce(" + x + ".tipo_msc, 'N') = 'N') OR " + x +
                        ".fonte_stn like '2.211%' OR ";
        // Sits in the middle of the chain because the text before it ends in OR and the term after
        // it is always added; the carried-over side goes without source 560.
        if (!anterior) r += x + ".fonte_stn like '_.560%' OR ";
        return r + "(" + x + ".fonte_stn like '2.001%' AND coalesce(" + x + ".tipo_msc, 'N') = 'SD'))";
    }
    // Reached only for the carried-over side, since CondicaoAtual takes a model of its own from
    // 2022; a change to the health sources has to be made in both places.
    return Ou(x, "fonte_stn",
              {"_.600%", "_.601%", "_.602%", "_.603%", "_.621%", "_.622%", "_.631%", "_.632%", "_.633%",
               "_.634%", "_.635%", "_.636%", "_.659%", "_.707%", "_.604%"});
}

std::string NaoVinculado(const std::string& x, int ano) {
    if (ano <= 2021) {
        return "(" + Ou(x, "fonte_stn", {"_.001%", "_.090%", "_.910%"}) + " AND coalesce(" + x +
               ".tipo_msc, 'N') = 'N')";
    }
    // The second underscore stands for one character, so '_.50_%' takes 500 to 509. Like the last
    // list of STIED, this branch serves only carried-over rows.
    return Ou(x, "fonte_stn", {"_.50_%", "_.880%"});
}

// Despite the name, years before 2019 use this list as well: the year tests that lead to it are
// open downwards.
const Lista kEnsinoVinculado2019a2021 = {"_.120%", "_.121%", "_.122%", "_.272%", "_.123%", "_.124%",
                                             "_.125%", "_.130%", "_.140%", "_.150%", "_.190%"};
const Lista kEnsinoVinculadoDesde2022 = {"_.550%", "_.551%", "_.552%", "_.553%", "_.569%",
                                             "_.570%", "_.571%", "_.572%", "_.573%", "_.574%",
                                             "_.575%", "_.576%", "_.599%"};

// Tied education from 2021: `funcao` and `subfuncao` are the function test and the sub-function
// expression of the alias X, `fontes` the source condition of the school levels.
std::string EnsinoVinculadoDesde2021(const std::string& x, const std::string& funcao,
                                     const std::string& subfuncao, const std::string& fontes) {
    // Three alternatives, all within `funcao`. Sub-function 122 with type 'EF' needs one of
    // `fontes`; the same sub-function with 'ES' passes with any source; 363 passes whatever the
    // type and source.
    return " ((" + funcao + " AND " + subfuncao + " IN ('365','367','368','122','272','306') AND " + x +
           ".TIPO_QVOR IN ('CR', 'PE', 'EF') AND " + fontes + ") OR (" + funcao + " AND " + subfuncao +
           " IN ('362','363','364')) OR (" + funcao + " AND " + subfuncao +
           " IN ('122','272','306') AND " + x + ".TIPO_QVOR IN ('EM', 'ES', 'EP'))) ";
}

std::string FontesEnsinoVinculado2021(const std::string& x) {
    return "(" + Ou(x, "FONTE_STN", kEnsinoVinculado2019a2021) + " OR (" + x +
           ".FONTE_STN LIKE '_.001%' AND COALESCE(" + x + ".TIPO_MSC,'N') = 'N'))";
}

constexpr std::string_view kSeteSubfuncoes = "('361','365','366','367','368','122','272')";

std::string EnsinoVinculadoAtual(const std::string& a, int ano) {
    if (ano <= 2019) return " (" + a + ".FUNCAO = '12' AND " + Ou(a, "FONTE_STN", kEnsinoVinculado2019a2021) + ") ";
    if (ano == 2020) {
        // Source 1.111 counts in the second alternative only outside the seven listed
        // sub-functions: 362 counts here, while 361 doesn't and is left to category 2, where PEF
        // and SOWN accept it.
        return " ((" + a + ".FUNCAO = '12' AND " + Ou(a, "FONTE_STN", kEnsinoVinculado2019a2021) + ") OR (" +
               a + ".FUNCAO = '12' AND " + a + ".SUBFUNCAO NOT IN " + std::string(kSeteSubfuncoes) +
               " AND " + a + ".FONTE_STN LIKE '1.111%') OR (" + a + ".FONTE_STN LIKE '1.001%' AND " + a +
               ".TIPO_MSC = 'ED')) ";
    }
    if (ano == 2021) {
        return EnsinoVinculadoDesde2021(a, a + ".FUNCAO = '12'", a + ".SUBFUNCAO", FontesEnsinoVinculado2021(a));
    }
    return Expande(kCat3Atual_Desde2022, a);
}

std::string EnsinoVinculadoAnterior(const std::string& a, const std::string& b, int ano) {
    const std::string funcao = b + ".CFPRO_ANT LIKE '12%'";
    // Characters 4 to 6 of the programme code are the sub-function: "12.365" gives '365'. This
    // lets the carried-over side be tested against the same lists as SUBFUNCAO on the current
    // side.
    const std::string subfuncao = "SUBSTRING(" + b + ".CFPRO_ANT FROM 4 FOR 3)";
    if (ano <= 2019) {
        return " ((" + a + ".BALCO LIKE '3211%') AND " + funcao + " AND " +
               Ou(b, "FONTE_STN", kEnsinoVinculado2019a2021) + ") ";
    }
    if (ano == 2020) {
        return " ((" + a + ".BALCO LIKE '3211%' AND " + funcao + " AND " +
               Ou(b, "FONTE_STN", kEnsinoVinculado2019a2021) + ") OR (" + funcao + " AND " + subfuncao +
               " NOT IN " + std::string(kSeteSubfuncoes) + " AND " + b + ".FONTE_STN LIKE '1.111%') OR (" +
               b + ".FONTE_STN LIKE '1.001%' AND " + b + ".TIPO_MSC = 'ED')) ";
    }
    if (ano == 2021) return EnsinoVinculadoDesde2021(b, funcao, subfuncao, FontesEnsinoVinculado2021(b));
    return EnsinoVinculadoDesde2021(b, funcao, subfuncao, Ou(b, "FONTE_STN", kEnsinoVinculadoDesde2022));
}

// The programme and source conditions of the categories by school level (0-2, 4-9).
struct TNivel {
    std::string (*Programa)(const std::string&, std::string_view);
    int Fonte;  // 0: own resources, 1: Fundeb teachers, 2: Fundeb others
};

TNivel NivelDaCategoria(int categoria) {
    switch (categoria) {
        case 0: return {PCR, 0};
        case 1: return {PPE, 0};
        case 2: return {PEF, 0};
        case 4: return {PCR, 1};
        case 5: return {PPE, 1};
        case 6: return {PEF, 1};
        case 7: return {PCR, 2};
        case 8: return {PPE, 2};
        // Only 9 gets here: CondicaoEnsinoSaude answers 10 itself and refuses numbers outside 0 to
        // 15, and the switches of both callers return for 3 and 11 to 15. A new category needs its
        // own case there, or this default would treat it as 9.
        default: return {PEF, 2};  // 9
    }
}

std::string FonteDoNivel(int categoria, int fonte, const std::string& x, int ano) {
    if (fonte == 0) return SOWN(x, ano);
    if (fonte == 1) return SPROF(x, ano);
    return SOUT(x, ano, categoria == 9);
}

// The current condition of a category over the first alias.
std::string CondicaoAtual(int categoria, const std::string& a, int ano) {
    switch (categoria) {
        case 0:
            if (ano <= 2019) return Expande(kCat0Atual_Ate2019, a);
            if (ano <= 2021) return Expande(kCat0Atual_2020a2021, a);
            return Expande(kCat0Atual_Desde2022, a);
        case 3: return EnsinoVinculadoAtual(a, ano);
        case 4:
            if (ano >= 2026) return Expande(kCat4Atual_Desde2026, a);
            // Before 2026 category 4 goes on to the general form below, as do 1, 2 and 5 to 9 in
            // every year.
            break;
        case 11: return " (" + a + ".funcao = '10' AND " + SHOWN(a, ano) + ") ";
        case 12:
            if (ano >= 2022) return Expande(kCat12Atual_Desde2022, a);
            return " (" + a + ".funcao = '10' AND " + STIED(a, ano, false) + ") ";
        case 13:
            if (ano >= 2022) return Expande(kCat13Atual_Desde2022, a);
            return " (" + a + ".FUNCAO IS NOT NULL AND " + NaoVinculado(a, ano) + ") ";
        case 14: return Expande(kCat14Atual, a);
        case 15: return Expande(R"~(" (" + A + ".FUNCAO IS NOT NULL " + "and " + A + ".compfr_stn = '3120') ")~", a);
        default: break;
    }
    const TNivel n = NivelDaCategoria(categoria);
    return " (" + n.Programa(a, "CFPRO") + " AND " + FonteDoNivel(categoria, n.Fonte, a, ano) + ") ";
}

// The carried-over condition of a category: entries of the first alias's rows on accounts 3211,
// classified by the second alias's carried-over programme.
std::string CondicaoAnterior(int categoria, const std::string& a, const std::string& b, int ano) {
    // In the text built here the account is tested on the first alias, but programme, source and
    // complement come from the second, so the caller's query has to join the two.
    const std::string conta = a + ".BALCO LIKE '3211%'";
    switch (categoria) {
        case 0:
            if (ano <= 2019) return Expande(kCat0Anterior_Ate2019, a, b);
            if (ano >= 2022) return Expande(kCat0Anterior_Desde2022, a, b);
            // 2020 and 2021 have no model of their own for category 0 and take the general form at
            // the end, unlike in CondicaoAtual.
            break;
        case 3: return EnsinoVinculadoAnterior(a, b, ano);
        case 4:
            if (ano >= 2026) return Expande(kCat4Anterior_Desde2026, a, b);
            break;
        case 11: return " (" + conta + " AND " + b + ".CFPRO_ANT LIKE '10%' AND " + SHOWN(b, ano) + ") ";
        case 12: return " (" + conta + " AND " + b + ".cfpro_ant like '10%' AND " + STIED(b, ano, true) + ") ";
        case 13: return " (" + conta + " AND " + NaoVinculado(b, ano) + ") ";
        case 14: return Expande(kCat14Anterior, a, b);
        case 15: return Expande(R"~(" (" + A + ".BALCO LIKE '3211%' " + "and " + B + ".compfr_stn = '3120') ")~", a, b);
        default: break;
    }
    const TNivel n = NivelDaCategoria(categoria);
    return " ((" + conta + ") AND " + n.Programa(b, "CFPRO_ANT") + " AND " +
           FonteDoNivel(categoria, n.Fonte, b, ano) + ") ";
}

// COVID-19 of the education and health filter: by state and by which aliases are given.
std::string CovidEnsinoSaude(const std::string& estado, const std::string& a, const std::string& b) {
    // MT and RS have separate models for both aliases, the second alone and the first alone, and
    // no alias at all gives empty text. The other states choose by the second alias only, so they
    // pick a model even when both are blank.
    const bool temA = !a.empty(), temB = !b.empty();
    std::string_view modelo;
    if (estado == "MT") {
        modelo = temA && temB ? kT10a : temB ? kT10b : temA ? kT10c : std::string_view{};
    } else if (estado == "RS") {
        modelo = temA && temB ? kT10d : temB ? kT10e : temA ? kT10f : std::string_view{};
    } else if (estado == "SP") {
        modelo = temB ? kT10g : kT10j;
    } else if (estado == "RN") {
        modelo = temB ? kT10h : kT10k;
    } else {
        modelo = temB ? kT10i : kT10l;
    }
    if (modelo.empty()) return {};
    return Expande(modelo, a, b);
}

}  // namespace

// ---- captions ---------------------------------------------------------------------------------

std::string DescricaoCategoriaCovidEmenda(int categoria) {
    return categoria >= 0 && categoria < 3 ? kLegendasCovidEmenda[categoria] : "";
}

std::string DescricaoCategoriaFonteAplicacao(int categoria) {
    return categoria >= 0 && categoria < 8 ? kLegendasFonteAplicacao[categoria] : "";
}

std::string DescricaoCategoriaEnsinoSaude(int categoria) {
    // The empty answer for other numbers is relied on: PreencheLista skips the entry and
    // FiltroEnsinoSaude drops the number.
    return categoria >= 0 && categoria < 16 ? kLegendasEnsinoSaude[categoria] : "";
}

// ---- conditions -------------------------------------------------------------------------------

std::string CondicaoCovidEmenda(const TContextoMSC& ctx, std::string_view alias, int categoria) {
    const std::string a = AliasVerificado(alias);
    switch (categoria) {
        case 0: {
            std::string_view modelo;
            // With a blank alias there is nothing to qualify FONRO with, so MT and RS fall through
            // to the general model like the remaining states.
            if (ctx.Estado == "MT" && !a.empty()) {
                modelo = R"~("(" + A + ".FONRO IN (72000,73000,74000,75000,76000,77000,80000) )")~";
            } else if (ctx.Estado == "RS" && !a.empty()) {
                modelo = R"~("(" + A + ".FONRO IN (3140,3150,3160) )")~";
            } else if (ctx.Estado == "SP") {
                modelo = kT10j;
            } else if (ctx.Estado == "RN") {
                modelo = kT10k;
            } else {
                modelo = kT10l;
            }
            std::string t = Expande(modelo, a);
            // The condition built so far goes in as T of the later model, so from 2022 the
            // national sources widen the state rule instead of replacing it.
            if (ctx.Ano() > 2021) t = Expande(kCovidDesde2022, a, {}, t);
            return t;
        }
        case 1: return Expande(R"~(" (" + A + ".compfr_stn = '3110') ")~", a);
        case 2: return Expande(R"~(" (" + A + ".compfr_stn = '3120') ")~", a);
        default: return {};
    }
}

std::string CondicaoFonteAplicacao(const TContextoMSC& ctx, std::string_view alias, int categoria) {
    const std::string a = AliasVerificado(alias);
    // Comes before Ano, so a category out of range gives empty text even when the fiscal year
    // isn't a number.
    if (categoria < 0 || categoria > 7) return {};
    const int ano = ctx.Ano();
    if (categoria == 4) {
        std::string t = CovidFonteAplicacao(ctx.Estado, a);
        if (ano >= 2022) t = Expande(kCovidDesde2022, a, {}, t);
        return t;
    }
    for (const auto& c : kCondicoesFonteAplicacao) {
        // The first row that fits wins, so overlapping year ranges would depend on row order. A
        // category with no row for the year ends in empty text, which Junta skips.
        if (c.Categoria == categoria && ano >= c.De && ano <= c.Ate) return Expande(c.Modelo, a);
    }
    return {};
}

std::string CondicaoEnsinoSaude(int categoria, std::string_view alias, std::string_view alias2,
                                const TContextoMSC& ctx) {
    const std::string a = AliasVerificado(alias);
    const std::string b = AliasVerificado(alias2);
    if (categoria < 0 || categoria > 15) return {};
    // COVID-19 doesn't depend on the year here and is answered before the year is converted; it is
    // also built with both aliases blank, which the next line refuses for the other categories.
    if (categoria == 10) return CovidEnsinoSaude(ctx.Estado, a, b);
    if (a.empty() && b.empty()) return {};
    const int ano = ctx.Ano();
    const std::string atual = a.empty() ? std::string() : CondicaoAtual(categoria, a, ano);
    const std::string anterior = b.empty() ? std::string() : CondicaoAnterior(categoria, a, b, ano);
    // The two parts are joined by " OR " only when both are there.
    if (atual.empty()) return anterior;
    if (anterior.empty()) return atual;
    // No outer parentheses here: a direct caller that adds AND must supply them, as Envolve does
    // for the filters.
    return atual + " OR " + anterior;
}

// ---- the filters ------------------------------------------------------------------------------

std::string FiltroCovidEmendas(const TContextoMSC& ctx, std::string_view alias, int categoria,
                               TObjetoControle* controle) {
    // Called only for its check: it raises on an invalid alias even in fill mode or with nothing
    // ticked, where no condition would be built to test it.
    AliasVerificado(alias);
    std::string acumulado;
    if (categoria == kCovidEmendaPreenche) {
        PreencheLista(controle, 3, DescricaoCategoriaCovidEmenda);
        return {};
    }
    if (categoria == kCovidEmendaMarcados) {
        JuntaMarcados(controle, acumulado, [&](int i) { return CondicaoCovidEmenda(ctx, alias, i); });
    } else {
        acumulado = CondicaoCovidEmenda(ctx, alias, categoria);
    }
    return Envolve(acumulado);
}

std::string FiltroFonteAplicacao(const TContextoMSC& ctx, std::string_view alias, int categoria,
                                 TObjetoControle* controle) {
    AliasVerificado(alias);
    std::string acumulado;
    if (categoria == kFonteAplicacaoPreenche) {
        PreencheLista(controle, 8, DescricaoCategoriaFonteAplicacao);
        return {};
    }
    if (categoria == kFonteAplicacaoMarcados) {
        JuntaMarcados(controle, acumulado, [&](int i) { return CondicaoFonteAplicacao(ctx, alias, i); });
    } else {
        acumulado = CondicaoFonteAplicacao(ctx, alias, categoria);
    }
    return Envolve(acumulado);
}

std::string FiltroEnsinoSaude(const TContextoMSC& ctx, std::string_view alias, std::string_view alias2,
                              int categoria, TObjetoControle* controle) {
    AliasVerificado(alias);
    AliasVerificado(alias2);
    std::string acumulado;
    if (categoria == kEnsinoSaudePreenche) {
        PreencheLista(controle, 18, DescricaoCategoriaEnsinoSaude);
        return {};
    }
    if (categoria == kEnsinoSaudeMarcados) {
        auto condicao = [&](int i) { return CondicaoEnsinoSaude(i, alias, alias2, ctx); };
        if (!JuntaMarcados(controle, acumulado, condicao)) {
            if (const auto* lista = dynamic_cast<const TListaInteiros*>(controle)) {
                const std::vector<int> numeros = lista->Itens;  // a copy: the caller's list may change
                for (int n : numeros) {
                    // Numbers outside 0 to 15 are left out. A number given twice repeats its
                    // condition, which under OR leaves the result unchanged.
                    if (DescricaoCategoriaEnsinoSaude(n).empty()) continue;
                    Junta(acumulado, condicao(n));
                }
            }
        }
    } else {
        acumulado = CondicaoEnsinoSaude(categoria, alias, alias2, ctx);
    }
    return Envolve(acumulado);
}

}  // namespace qvor::pcasp::msc
