// The legal-basis conversion of the direct-contracting document: the text is normalised (letters A to Z lowered,
// trimmed, sixteen fixed replacements), then read by six phases in order; the first that decides ends it.
#include <array>
#include <string>
#include <string_view>

#include "bids/GERA_MURAVE4_LIC_DISP_INEX.h"

namespace qvor::bids {

namespace {

constexpr std::array<const char*, 35> kRomanos = {
    "i",     "ii",     "iii",    "iv",   "v",     "vi",     "vii",     "viii",  "ix",    "x",     "xi",     "xii",
    "xiii",  "xiv",    "xv",     "xvi",  "xvii",  "xviii",  "xix",     "xx",    "xxi",   "xxii",  "xxiii",  "xxiv",
    "xxv",   "xxvi",   "xxvii",  "xxviii", "xxix", "xxx",   "xxxi",    "xxxii", "xxxiii", "xxxiv", "xxxv"};

std::string Minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

std::string AparaControle(const std::string& s) {
    std::size_t i = 0, f = s.size();
    while (i < f && static_cast<unsigned char>(s[i]) < 33) ++i;
    while (f > i && static_cast<unsigned char>(s[f - 1]) < 33) --f;
    return s.substr(i, f - i);
}

// Every occurrence, left to right, on the text as it stands (the finds are lower case, the text already lowered).
void Substitui(std::string& s, std::string_view de, std::string_view para) {
    std::size_t p = 0;
    while ((p = s.find(de, p)) != std::string::npos) {
        s.replace(p, de.size(), para);
        p += para.size();
    }
}

bool Contem(const std::string& t, std::string_view s) { return t.find(s) != std::string::npos; }
bool ComecaCom(const std::string& t, std::string_view s) { return t.starts_with(s); }
bool TerminaCom(const std::string& t, std::string_view s) { return t.ends_with(s); }

// The test of one inciso of article 75 or 74 (`a` is "a75" or "a74", `art` "art. 75, " or "art. 74, ").
bool Inciso(const std::string& t, int n, const std::string& a, const std::string& art) {
    const std::string r = kRomanos[static_cast<std::size_t>(n - 1)];
    const std::string lei = art + r + ", lei 14.133/2021";
    if (n == 3) {
        // article 75's third inciso also asks for the comma or blank after it; article 74's does not
        const bool meio = a == "a75" ? (Contem(t, ", iii,") || Contem(t, ", iii ")) : Contem(t, ", iii");
        return meio || TerminaCom(t, ", iii") || ComecaCom(t, a + "iii") || t == lei;
    }
    if (n == 4) return Contem(t, ", iv") || ComecaCom(t, a + "iv") || t == lei;
    return Contem(t, ", " + r + ",") || Contem(t, ", " + r + " ") || TerminaCom(t, ", " + r) ||
           ComecaCom(t, a + r + "(") || t == lei;
}

}  // namespace

std::string ConverteFundamentoLegal(const std::string& texto, std::string& codigo) {
    codigo = kFundamento8666Art24;
    std::string t = AparaControle(Minusculas(texto));
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTrocas = {{
        {"inciso ", ""}, {"inc. ", ""}, {"artigo ", "art. "}, {"da lei nº ", "lei "}, {"da lei no ", "lei "},
        {"da lei ", "lei "}, {"nº ", ""}, {"no ", ""}, {"14.133/21", "14.133/2021"}, {"14133/2021", "14.133/2021"},
        {"14133/21", "14.133/2021"}, {"13.303/16", "13.303/2016"}, {"13303/2016", "13.303/2016"},
        {"13303/16", "13.303/2016"}, {"8.666/93", "8666/93"}, {"8.666", "8666/93"},
    }};
    for (const auto& [de, para] : kTrocas) Substitui(t, de, para);

    // articles 24 and 29, exact forms
    for (int n = 1; n <= 35; ++n) {
        const std::string r = kRomanos[static_cast<std::size_t>(n - 1)];
        if (t == "art. 24, " + r + ", lei 8666/93" || t == "art. 24, " + r) return std::to_string(n == 30 ? 39 : n);
    }
    for (int n = 1; n <= 15; ++n) {
        const std::string r = kRomanos[static_cast<std::size_t>(n - 1)];
        if (t == "art. 29, " + r + ", lei 13.303/2016" || t == "art. 29, " + r) {
            codigo = kFundamento13303Art29;
            return std::to_string(39 + n);
        }
    }
    // the public call of law 11.947
    if (t == "chamada publica - lei federal 11.947/2009" || Contem(t, "11.947") || Contem(t, "11947")) return "38";
    // law 14.133, article 75
    if (Contem(t, "75") && (Contem(t, "14.133") || Contem(t, "14133") || Contem(t, "a75"))) {
        codigo = kFundamento14133Art75;
        for (int n = 1; n <= 16; ++n)
            if (Inciso(t, n, "a75", "art. 75, ")) return std::to_string(62 + n);
        return {};
    }
    // law 8.666, article 25
    if (t == "art. 25. caput" || t == "art. 25, caput" || t == "art. 25 caput" || t == "art. 25.  caput") {
        codigo = kFundamento8666Art25;
        return "34";
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string r = kRomanos[static_cast<std::size_t>(n - 1)];
        if (t == "art. 25, " + r + ", lei 8666/93" || t == "art. 25, " + r) {
            codigo = kFundamento8666Art25;
            return std::to_string(34 + n);
        }
    }
    // law 13.303, article 30
    if (t == "art. 30, ii, lei 13.303/2016" || t == "art. 30, ii" || Contem(t, "30, ii")) {
        codigo = kFundamento13303Art30;
        return "56";
    }
    if (t == "art. 30, i, lei 13.303/2016" || t == "art. 30, i" || Contem(t, "30, i")) {
        codigo = kFundamento13303Art30;
        return "55";
    }
    // law 14.133, article 74
    if (Contem(t, "74") && (Contem(t, "14.133") || Contem(t, "14133") || Contem(t, "a74"))) {
        codigo = kFundamento14133Art74;
        if (Contem(t, "caput") || ComecaCom(t, "a74capt")) return "57";
        for (int n = 1; n <= 5; ++n)
            if (Inciso(t, n, "a74", "art. 74, ")) return std::to_string(57 + n);
        return {};
    }
    return {};
}

}  // namespace qvor::bids
