/*
 * Works out which complement codes fit a funding source and fills a control with them. The source,
 * and where given the revenue nature, function, state and entity type, are cut into a
 * TEntradasRegra; one of four rule functions then tests it rule by rule and appends entries
 * through TMontagem, which looks up their code and text in a fixed table. Rules run in a set
 * order, and that order is the order of the list the user sees. The two Preenche functions wrap
 * this calculation, hand the result to whichever control kinds the object supports, and report
 * whether any rule added entries.
 */
#include "pcasp/msc/ComplementoFonte.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "pcasp/Texto.h"

namespace qvor::pcasp::msc {

namespace {

// Chave is the name by which the rules ask for an entry; Codigo and Texto are what reaches the
// list. The key is kept apart from the code so that rules can tell variants such as 1111b and
// 1111p, or 3211s and 3211j, from each other.
struct TEntradaFixa {
    std::string_view Chave, Codigo, Texto;
};

constexpr TEntradaFixa kEntradas[] = {
#include "pcasp/msc/EntradasComplementoFonte.inc"
};

using Chaves = std::vector<std::string_view>;

const Chaves kPropag = {"2301", "2302", "2303", "2304", "2305", "2306", "2307", "2308", "2309"};
const Chaves kQuatroBeneficios = {"1111b", "1121b", "2111b", "2121b"};
const Chaves kDezCapitalizacao = {"1111b", "1121b", "1122", "1123b", "1124",
                                      "1125",  "1131",  "1132", "1141",  "1151"};
const Chaves kDezReparticao = {"2111b", "2121b", "2122", "2123b", "2124",
                                   "2125",  "2131",  "2132", "2141",  "2151"};

// ---- source lists ---------------------------------------------------------------------------

using Lista = std::vector<std::string_view>;

// The three Union lists are close but not equal: the expense list is the source-only list plus
// 503, 553 and 569, and the revenue list is the source-only list plus 503 and 631. Sources 749 and
// 759 stand in the Union, state and municipal lists alike, so an expense on 759 in 2024 receives
// 3101, 3201 and 3202.
const Lista kUniaoCalamidadeReceita = {"503", "551", "552", "600", "601", "602", "603", "631",
                                       "660", "700", "706", "711", "747", "749", "759"};
const Lista kUniaoCalamidadeDespesa = {"503", "551", "552", "553", "569", "600", "601", "602",
                                       "603", "660", "700", "706", "711", "747", "749", "759"};
const Lista kUniaoCalamidadeFonte = {"551", "552", "600", "601", "602", "603", "660",
                                     "700", "706", "711", "747", "749", "759"};
const Lista kEstadoCalamidade = {"576", "621", "632", "661", "701", "710", "748", "749", "759"};
const Lista kMunicipioCalamidade = {"501", "622", "633", "662", "702", "703", "749", "759"};

const Lista kExclusoesUniaoReceita = {
    "500", "501", "502", "540", "541", "542", "543", "544", "545", "546", "550", "551", "552",
    "553", "571", "572", "574", "576", "621", "622", "632", "633", "634", "701", "702", "705",
    "710", "718", "748", "750", "751", "753", "754", "755", "756", "757", "758", "760", "762",
    "800", "801", "802", "803", "804", "860", "861", "862", "869", "880"};
const Lista kExclusoesEstadoReceita = {
    "500", "501", "502", "540", "541", "542", "543", "544", "545", "546", "550", "551",
    "552", "553", "570", "572", "574", "600", "601", "602", "603", "604", "622", "631",
    "633", "662", "700", "702", "704", "706", "707", "708", "709", "712", "713", "714",
    "718", "747", "750", "751", "752", "753", "755", "756", "757", "758", "760", "762",
    "800", "801", "802", "803", "804", "860", "861", "862", "869", "880", "898"};

// The expense list is the revenue list plus 722 and 863; the source-only list is the expense
// list less 545, 546 and 762.
Lista MaisDespesa(const Lista& receita) {
    Lista r = receita;
    r.push_back("722");
    r.push_back("863");
    return r;
}
Lista MenosFonte(const Lista& despesa) {
    Lista r;
    for (auto v : despesa) {
        if (v != "545" && v != "546" && v != "762") r.push_back(v);
    }
    return r;
}

// These four must stay below the lists they are made from, and in this order: within one source
// file such objects are initialised from top to bottom, and an earlier position would read a
// vector not yet built. For the Union the sizes run 49, 51 and 48. Source 545 shows the effect: it
// bars the Union amendments on the expense side but not in the source-only rules.
const Lista kExclusoesUniaoDespesa = MaisDespesa(kExclusoesUniaoReceita);
const Lista kExclusoesUniaoFonte = MenosFonte(kExclusoesUniaoDespesa);
const Lista kExclusoesEstadoDespesa = MaisDespesa(kExclusoesEstadoReceita);
const Lista kExclusoesEstadoFonte = MenosFonte(kExclusoesEstadoDespesa);

bool Em(std::string_view v, const Lista& lista) {
    return std::find(lista.begin(), lista.end(), v) != lista.end();
}
bool Em(std::string_view v, std::initializer_list<std::string_view> lista) { return EstaEm(v, lista); }

// A text shorter than the prefix does not match, because substr then yields the shorter text; an
// empty nature therefore fails each prefix test.
bool ComecaCom(std::string_view x, std::initializer_list<std::string_view> prefixos) {
    for (auto p : prefixos) {
        if (x.substr(0, p.size()) == p) return true;
    }
    return false;
}

// ---- the lists being built --------------------------------------------------------------------

class TMontagem {
public:
    explicit TMontagem(TListaComplementos& r) : r_(r) {}

    // Appends the entries and sets the restricted flag.
    void Adiciona(const Chaves& chaves) {
        // Entries are appended in the order given, with no check for repeats. The flag is set
        // after the lookups, so an unknown key leaves it as it was.
        for (auto c : chaves) Uma(c);
        r_.Restrito = true;
    }
    // The not-applicable entry that opens the lists from 2022 on (no flag).
    void AbreNaoSeAplica() { Uma("0"); }

    void EmendasUniao(int ano) {
        Adiciona({"3110", "3111", "3120", "3121"});
        if (ano >= 2025) Adiciona({"3130", "3140"});
    }
    void EmendasEstado(int ano, std::string_view chave3211) {
        Adiciona({"3210", chave3211, "3220", "3221"});
        if (ano >= 2026) Adiciona({"3230", "3240"});
    }

private:
    void Uma(std::string_view chave) {
        // The first entry with the key wins. A key without an entry is a programming mistake in
        // the rules and raises an exception, which the Preenche functions log.
        for (const auto& e : kEntradas) {
            if (e.Chave == chave) {
                r_.Entradas.push_back({std::string(e.Codigo), std::string(e.Texto)});
                return;
            }
        }
        throw std::logic_error("Entrada de complemento desconhecida: " + std::string(chave));
    }
    TListaComplementos& r_;
};

// Derived inputs of the rules.
struct TEntradasRegra {
    // Both forms are kept because they part when a source holds characters other than dots and
    // digits: 1.500 gives 1500 in both, but 1-500 stays 1-500 in S and becomes 1500 in Sd. Each
    // rule says which form it compares.
    std::string S, Sd;   // source without dots / digits only
    std::string N, Nd;   // revenue nature without dots / digits only
    std::string F;       // function code as passed
    int Ano = 0;
    std::string UF;
    int T = 0;           // entity type
    // The first character is skipped: for 1.500, S23 is 50 and S24 is 500. The source lists hold
    // three digits for that reason.
    std::string S23() const { return Trecho(S, 1, 2); }
    std::string S24() const { return Trecho(S, 1, 3); }
    std::string Sd23() const { return Trecho(Sd, 1, 2); }
    std::string Sd24() const { return Trecho(Sd, 1, 3); }
};

// Dots go first, so a source made of dots alone counts as empty too.
bool FonteVazia(std::string_view fonte) { return Apara(SemPontos(fonte)).empty(); }

// One branch at most applies. A source such as 1.970 matches none of them and leaves the list
// empty and unrestricted. Here the entry 0 passes through Adiciona and sets the flag, unlike the
// opening entry of later years.
void RegrasAnteriores2022(const TEntradasRegra& e, TMontagem& m) {
    const std::string s24 = e.S24();
    if (s24 == "410") m.Adiciona({"1111p", "1121p", "1123p", "0"});
    else if (s24 == "420") m.Adiciona({"2111p", "2121p", "2123p", "0"});
    else if (s24 == "550") m.Adiciona({"3110"});
    else if (e.S23() != "97") m.Adiciona({"0", "3110", "3120"});
}

bool EmendaUniaoReceita(const TEntradasRegra& e) {
    const std::string& n = e.N;
    const std::string s24 = e.S24();
    if (ComecaCom(n, {"171", "241", "249", "1321"}) && !Em(s24, kExclusoesUniaoReceita)) return true;
    // Source 700 is not on the exclusion list, so nature 1321 has already passed above; this test
    // extends it to the rest of 132.
    if (ComecaCom(n, {"132"}) && s24 == "700") return true;
    if (e.Ano >= 2023) {
        // Source 621 is on the Union exclusion list and 2411519 does not begin with 249, 171, 241
        // alone being enough only for sources off that list; this test lets the pair in from 2023.
        if (ComecaCom(n, {"2411519"}) && s24 == "621") return true;
        if (ComecaCom(n, {"1321020", "1321010"}) && s24 == "706") return true;
        if (ComecaCom(n, {"1321010"}) && s24 == "660") return true;
    }
    if (e.Ano >= 2025) {
        if (ComecaCom(n, {"192299"}) && s24 == "600") return true;
        if (e.UF == "MS" && ComecaCom(n, {"19220111"}) && Em(e.Sd24(), {"602", "660"})) return true;
        if (ComecaCom(n, {"242150"}) && s24 == "706") return true;
    }
    return false;
}

bool EmendaEstadoReceita(const TEntradasRegra& e) {
    const std::string& n = e.N;
    const std::string s24 = e.S24();
    if (ComecaCom(n, {"172", "242", "1321"}) && !Em(s24, kExclusoesEstadoReceita)) return true;
    if (e.Ano >= 2024 && ComecaCom(n, {"172350"}) && s24 == "621") return true;
    if (ComecaCom(n, {"2421500"}) && s24 == "621") return true;
    // Source 706 is on the state exclusion list, so the general test refuses it; these two natures
    // admit it all the same.
    if (ComecaCom(n, {"1321020", "1321010"}) && Em(s24, {"706", "621"})) return true;
    if (ComecaCom(n, {"1321020"}) && s24 == "710") return true;
    return false;
}

// The branches exclude one another and the first match wins. An entity of type 8 with source 500
// and nature 111 therefore gets 1001 and 1002 here, and reaches 1111b and 1121b just when its
// nature fits neither branch above. Source 711 takes the first branch whatever the nature.
void EscolhaEnsinoSaude(const TEntradasRegra& e, TMontagem& m) {
    const std::string s24 = e.S24(), sd24 = e.Sd24();
    if ((ComecaCom(e.N, {"111", "95", "91", "171151", "171152", "172953", "172150", "172151", "172152",
                         "132101"}) &&
         Em(sd24, {"500", "502"})) ||
        s24 == "711") {
        m.Adiciona({"1001", "1002"});
    } else if (ComecaCom(e.N, {"171961", "171962"}) && Em(sd24, {"500", "502", "718"})) {
        m.Adiciona({"1001"});
        // Source 718 stops at 1001; 500 and 502 receive both.
        if (Em(sd24, {"500", "502"})) m.Adiciona({"1002"});
    } else if (s24 == "800" || (Em(s24, {"500", "501", "502"}) && e.T == 8)) {
        m.Adiciona({"1111b", "1121b"});
    }
}

void RegrasReceita(const TEntradasRegra& e, TMontagem& m) {
    const int ano = e.Ano;
    const std::string s24 = e.S24(), sd24 = e.Sd24(), sd23 = e.Sd23();
    const std::string& n = e.N;
    const std::string& nd = e.Nd;
    // The year is a lower bound, inclusive and with no end: a rule from 2024 still holds in 2030
    // unless its condition says otherwise.
    auto regra = [&](int de, bool condicao, const Chaves& chaves) {
        if (ano >= de && condicao) m.Adiciona(chaves);
    };
    regra(2025, s24 == "722", kPropag);                                                     // R1
    regra(2025, sd23 == "80" && s24 != "804", {"2211"});                                    // R2
    regra(2025, Em(s24, {"802", "804"}), kQuatroBeneficios);                                // R3
    regra(2025, ComecaCom(nd, {"1715", "1751", "171956"}) && sd24 == "545", {"5001"});      // R4
    // Nature 132104 is shut out first because it would otherwise pass through the prefix 1321.
    // With source 749 in 2024, nature 1.3.2.1.01 gives 3101 and 1.3.2.1.04 does not.
    regra(2024, !ComecaCom(nd, {"132104"}) && Em(sd24, kUniaoCalamidadeReceita) &&
                    ComecaCom(nd, {"171", "241", "249", "1321"}),
          {"3101"});                                                                        // R5
    regra(2025, e.UF == "MS" && ComecaCom(n, {"19220111"}) && Em(sd24, {"602", "660"}), {"3101"});  // R6
    regra(2025, ComecaCom(n, {"242150"}) && sd24 == "706", {"3101"});                       // R7
    regra(2024, ComecaCom(nd, {"172", "242", "1321"}) && Em(sd24, kEstadoCalamidade), {"3201"});     // R8
    regra(2024, ComecaCom(nd, {"173", "243", "1321"}) && Em(sd24, kMunicipioCalamidade), {"3202"});  // R9
    regra(2022, ComecaCom(nd, {"1715", "1751", "1321"}) && Em(sd24, {"540", "541", "542"}), {"1070"});  // R10
    regra(2025,
          (ComecaCom(nd, {"171553", "132999", "192251"}) || ComecaCom(n, {"1321"})) &&
              Em(sd24, {"540", "541", "542", "543", "546"}),
          {"1070"});                                                                        // R11
    // Adds to R11 instead of replacing it: nature 1.7.1.5.53 with source 546 gives 1070 in 2025,
    // and 1070, 1071e and 1072e in 2026.
    regra(2026,
          (ComecaCom(nd, {"171553", "132999", "192251", "175150"}) || ComecaCom(n, {"1321"})) &&
              Em(sd24, {"540", "541", "542", "543", "546"}),
          {"1071e", "1072e"});                                                              // R12
    if (ano >= 2022 && EmendaUniaoReceita(e)) m.EmendasUniao(ano);                          // R13
    if (ano >= 2023 && EmendaEstadoReceita(e)) m.EmendasEstado(ano, "3211s");               // R14
    if (ano >= 2022) EscolhaEnsinoSaude(e, m);                                              // R15
    if (ano >= 2026 && s24 == "500" && ComecaCom(n, {"19229901"})) {                        // R16
        m.Adiciona({"1001"});
        // MS and RN are left out because R17 and R18 below already give them 1002 for this nature;
        // without the test they would receive it twice.
        if (e.UF != "MS" && e.UF != "RN") m.Adiciona({"1002"});
    }
    regra(2024, e.UF == "MS" && s24 == "500" && ComecaCom(n, {"19229901"}), {"1002"});      // R17
    regra(2025, e.UF == "RN" && s24 == "500" && ComecaCom(n, {"192299"}), {"1002"});        // R18
    regra(2026, s24 == "500" && ComecaCom(n, {"19220111"}), {"1002"});                      // R19
    regra(2027, sd24 == "500" && ComecaCom(n, {"172154"}), {"1001", "1002"});               // R20
    regra(2024, Em(sd24, {"500", "501", "880"}), {"1010"});                                 // R21
    regra(2022, s24 == "801" || (Em(s24, {"500", "501", "502"}) && e.T == 8), {"2111b", "2121b"});  // R22
    // The equality in the condition closes the range, so this rule holds for 2024 alone.
    regra(2024, ano == 2024 && e.UF == "MS" && s24 == "660" && ComecaCom(n, {"1922"}), {"3110"});   // R23
}

void RegrasDespesa(const TEntradasRegra& e, TMontagem& m) {
    const int ano = e.Ano;
    const std::string s24 = e.S24(), sd24 = e.Sd24(), sd23 = e.Sd23();
    // The first two characters of the function code are compared as text, without removing dots or
    // blanks. Function 12 with source 500 gives 1001, function 10 gives 1002, and other functions
    // give neither.
    const std::string f12 = Trecho(e.F, 0, 2);
    auto regra = [&](int de, bool condicao, const Chaves& chaves) {
        if (ano >= de && condicao) m.Adiciona(chaves);
    };
    const bool fontePropria = Em(s24, {"500", "502"});
    // An entity of type 8 with one of these sources satisfies both D16 and D17 and gets all four
    // entries, whereas source 800 gets the first pair and 801 the second.
    const bool rpps = Em(s24, {"500", "501", "502"}) && e.T == 8;
    regra(2025, s24 == "722", kPropag);                                                     // D1
    regra(2025, sd23 == "80" && s24 != "804", {"2211"});                                    // D2
    regra(2025, Em(s24, {"802", "804"}), kQuatroBeneficios);                                // D3
    regra(2025, sd24 == "545", {"5001"});                                                   // D4
    regra(2022, fontePropria && f12 == "12", {"1001"});                                     // D5
    regra(2022, fontePropria && f12 == "10", {"1002"});                                     // D6
    regra(2022, s24 == "718" && f12 == "12", {"1001"});                                     // D7
    regra(2022, s24 == "711", {"1001", "1002"});                                            // D8
    regra(2022, Em(s24, {"540", "541", "542", "543"}), {"1070"});                           // D9
    regra(2025, s24 == "546", {"1070"});                                                    // D10
    regra(2026, Em(sd24, {"540", "541", "542", "543", "546"}), {"1071s", "1072s"});         // D11
    regra(2024, Em(sd24, {"500", "501", "880"}), {"1010"});                                 // D12
    regra(2024, Em(sd24, kUniaoCalamidadeDespesa), {"3101"});                               // D13
    regra(2024, Em(sd24, kEstadoCalamidade), {"3201"});                                     // D14
    regra(2024, Em(sd24, kMunicipioCalamidade), {"3202"});                                  // D15
    regra(2022, s24 == "800" || rpps, {"1111b", "1121b"});                                  // D16
    regra(2022, s24 == "801" || rpps, {"2111b", "2121b"});                                  // D17
    if (ano >= 2022 && !Em(s24, kExclusoesUniaoDespesa)) m.EmendasUniao(ano);               // D18
    if (ano >= 2023 && !Em(s24, kExclusoesEstadoDespesa)) {                                 // D19
        // Written out instead of calling EmendasEstado because from 2026 the MS entry 7400 has to
        // stand between 3221 and 3230.
        m.Adiciona({"3210", "3211j", "3220", "3221"});
        if (ano >= 2026 && e.UF == "MS") m.Adiciona({"7400"});
        if (ano >= 2026) m.Adiciona({"3230", "3240"});
    }
}

// Works from source, year and entity type; the caller leaves nature, function and state empty, so
// a rule testing those would not match here. That is why source 500 gets both 1001 and 1002
// without looking at the function. In 2022, source 500 with entity type 8 yields 23 entries: the
// opening 0, these two, and ten from each of G14 and G15.
void RegrasGeral(const TEntradasRegra& e, TMontagem& m) {
    const int ano = e.Ano;
    const std::string s24 = e.S24(), sd24 = e.Sd24(), sd23 = e.Sd23();
    auto regra = [&](int de, bool condicao, const Chaves& chaves) {
        if (ano >= de && condicao) m.Adiciona(chaves);
    };
    const bool rpps = Em(s24, {"500", "501", "502"}) && e.T == 8;
    regra(2026, s24 == "722", kPropag);                                                     // G1
    regra(2025, sd23 == "80" && s24 != "804", {"2211"});                                    // G2
    regra(2025, s24 == "804", kQuatroBeneficios);                                           // G3
    regra(2025, sd24 == "545", {"5001"});                                                   // G4
    regra(2024, Em(sd24, {"500", "501", "880"}), {"1010"});                                 // G5
    regra(2024, Em(sd24, kUniaoCalamidadeFonte), {"3101"});                                 // G6
    regra(2024, Em(sd24, kEstadoCalamidade), {"3201"});                                     // G7
    regra(2024, Em(sd24, kMunicipioCalamidade), {"3202"});                                  // G8
    regra(2022, Em(s24, {"500", "502", "711"}), {"1001", "1002"});                          // G9
    regra(2022, s24 == "718", {"1001"});                                                    // G10
    regra(2022, Em(s24, {"540", "541", "542", "543"}), {"1070"});                           // G11
    regra(2025, sd24 == "546", {"1070"});                                                   // G12
    regra(2026, Em(sd24, {"540", "541", "542", "543", "546"}), {"1071s", "1072s"});         // G13
    regra(2022, s24 == "800" || rpps, kDezCapitalizacao);                                   // G14
    regra(2022, s24 == "801" || rpps, kDezReparticao);                                      // G15
    if (ano >= 2022 && !Em(s24, kExclusoesUniaoFonte)) m.EmendasUniao(ano);                 // G16
    if (ano >= 2023 && !Em(s24, kExclusoesEstadoFonte)) m.EmendasEstado(ano, "3211j");      // G17
}

// ---- filling the control ----------------------------------------------------------------------

std::vector<std::string> Textos(const TListaComplementos& l) {
    std::vector<std::string> r;
    for (const auto& e : l.Entradas) r.push_back(e.Texto);
    return r;
}
std::vector<std::string> Codigos(const TListaComplementos& l) {
    std::vector<std::string> r;
    for (const auto& e : l.Entradas) r.push_back(e.Codigo);
    return r;
}

// The leftmost matching column receives the list and the search ends, so with both field names
// present the other column stays as it was. Column names are put in upper case before the
// comparison, hence campos must be given in upper case. A grid without a match is left unchanged.
void PreencheGrade(IGradeListaEscolha& grade, std::initializer_list<std::string_view> campos,
                   const std::vector<std::string>& textos) {
    const int n = grade.QuantidadeColunas();
    for (int i = 0; i < n; ++i) {
        if (EstaEm(MaiusculasAscii(grade.NomeCampo(i)), campos)) {
            grade.DefineListaEscolha(i, textos);
            return;
        }
    }
}

}  // namespace

std::string SomenteNumeros(std::string_view s) {
    std::string r;
    for (char c : s) {
        if (c >= '0' && c <= '9') r.push_back(c);
    }
    return r;
}

// Gives a source list by its exact name, case included; an unknown name yields an empty list. The
// texts are copied into strings of the caller's own.
std::vector<std::string> ListaFontesComplemento(std::string_view nome) {
    const Lista* l = nullptr;
    if (nome == "UniaoCalamidadeReceita") l = &kUniaoCalamidadeReceita;
    else if (nome == "UniaoCalamidadeDespesa") l = &kUniaoCalamidadeDespesa;
    else if (nome == "UniaoCalamidadeFonte") l = &kUniaoCalamidadeFonte;
    else if (nome == "EstadoCalamidade") l = &kEstadoCalamidade;
    else if (nome == "MunicipioCalamidade") l = &kMunicipioCalamidade;
    else if (nome == "ExclusoesUniaoReceita") l = &kExclusoesUniaoReceita;
    else if (nome == "ExclusoesUniaoDespesa") l = &kExclusoesUniaoDespesa;
    else if (nome == "ExclusoesUniaoFonte") l = &kExclusoesUniaoFonte;
    else if (nome == "ExclusoesEstadoReceita") l = &kExclusoesEstadoReceita;
    else if (nome == "ExclusoesEstadoDespesa") l = &kExclusoesEstadoDespesa;
    else if (nome == "ExclusoesEstadoFonte") l = &kExclusoesEstadoFonte;
    if (!l) return {};
    return {l->begin(), l->end()};
}

TListaComplementos ComplementosFonte(const TContextoMSC& ctx, std::string_view fonte, std::string_view lado,
                                     std::string_view funcao, std::string_view natureza, int tipoEntidade) {
    TListaComplementos r;
    if (FonteVazia(fonte)) return r;
    TEntradasRegra e;
    e.S = SemPontos(fonte);
    e.Sd = SomenteNumeros(fonte);
    e.N = SemPontos(natureza);
    e.Nd = SomenteNumeros(natureza);
    e.F = std::string(funcao);
    e.Ano = ctx.Ano();
    e.UF = ctx.Estado;
    e.T = tipoEntidade;
    TMontagem m(r);
    // Earlier years have a rule set of their own that ignores lado, and must leave before the
    // opening entry is added.
    if (e.Ano < 2022) {
        RegrasAnteriores2022(e, m);
        return r;
    }
    // Source 722 on the expense side gets no opening entry: from 2025 its list is exactly the nine
    // of kPropag, and from 2022 to 2024 it is empty. A lado other than R or D adds nothing at all.
    if (lado == "R" || (lado == "D" && e.S24() != "722")) m.AbreNaoSeAplica();
    if (lado == "R") RegrasReceita(e, m);
    else if (lado == "D") RegrasDespesa(e, m);
    return r;
}

TListaComplementos ComplementosFonteGeral(const TContextoMSC& ctx, std::string_view fonte, int tipoEntidade) {
    TListaComplementos r;
    if (FonteVazia(fonte)) return r;
    TEntradasRegra e;
    e.S = SemPontos(fonte);
    e.Sd = SomenteNumeros(fonte);
    e.Ano = ctx.Ano();
    e.T = tipoEntidade;
    // Unlike ComplementosFonte, this form has no rules before 2022 and returns an empty list.
    if (e.Ano < 2022) return r;
    TMontagem m(r);
    m.AbreNaoSeAplica();
    RegrasGeral(e, m);
    return r;
}

bool PreencheComplementoFonte(const TContextoMSC& ctx, TObjetoControle* controle, std::string_view fonte,
                              std::string_view lado, std::string_view funcao, std::string_view natureza,
                              int tipoEntidade) {
    // An empty source returns before the control is touched, so its earlier content stays. This
    // differs from a source with no entries, which empties the control.
    if (FonteVazia(fonte)) return false;
    try {
        const TListaComplementos l = ComplementosFonte(ctx, fonte, lado, funcao, natureza, tipoEntidade);
        // Both vectors follow the same entries, which keeps the n-th code beside the n-th text.
        // They are ready before any control is filled, so a failing rule leaves the control
        // unchanged.
        const std::vector<std::string> textos = Textos(l), codigos = Codigos(l);
        // The casts are independent tests: an object of several kinds is filled once for each, and
        // a null or unrelated one is passed over while the result is still returned.
        if (auto* combo = dynamic_cast<IComboItensValores*>(controle)) combo->Preenche(textos, codigos);
        if (auto* grade = dynamic_cast<IGradeListaEscolha*>(controle)) {
            PreencheGrade(*grade, {"COMPFR_STN", "DESC_COMPFR_STN"}, textos);
        }
        // The plain text list receives the codes; the grid above receives the texts.
        if (auto* lista = dynamic_cast<IListaTextos*>(controle)) lista->PreencheTextos(codigos);
        return l.Restrito;
    } catch (const std::exception& ex) {
        // A failure is logged and reported as false, the same answer as for an unrestricted
        // source, so the caller cannot tell them apart by the result.
        ctx.Registra(std::string("PreencheComplementoFonte: ") + ex.what());
        return false;
    }
}

bool PreencheComplementoFonteGeral(const TContextoMSC& ctx, TObjetoControle* controle, std::string_view fonte,
                                   int tipoEntidade) {
    if (FonteVazia(fonte)) return false;
    try {
        const TListaComplementos l = ComplementosFonteGeral(ctx, fonte, tipoEntidade);
        const std::vector<std::string> textos = Textos(l), codigos = Codigos(l);
        if (auto* combo = dynamic_cast<IComboItensValores*>(controle)) combo->Preenche(textos, codigos);
        // This form also serves the combo without values, which then shows texts but carries no
        // codes. The grid search accepts COMPFR_STN alone, without the description column.
        if (auto* combo = dynamic_cast<IComboItens*>(controle)) combo->PreencheItens(textos);
        if (auto* grade = dynamic_cast<IGradeListaEscolha*>(controle)) PreencheGrade(*grade, {"COMPFR_STN"}, textos);
        return l.Restrito;
    } catch (const std::exception& ex) {
        ctx.Registra(std::string("PreencheComplementoFonteGeral: ") + ex.what());
        return false;
    }
}

}  // namespace qvor::pcasp::msc
