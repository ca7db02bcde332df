/*
 * Converts between times and "hh:nn:ss" text. LeHora normalises the text, checks it and reads it
 * by fixed positions; it stores 24:00:00 as the last millisecond of the day, which FormataHora
 * recognises through kLimite24 and writes as 24:00:00 again.
 */
#include "shell/edits/regras/RegrasHora.h"

#include <vector>

namespace qvor::shell::regras {
namespace {

// Lies one millisecond past 23:59:59, so that time still prints as itself while the stored
// 23:59:59.999 falls above the limit.
constexpr db::TDateTime kLimite24 = (23.0 * 3600 + 59 * 60 + 59 + 0.001) / 86400.0;

std::string Dois(int v) {
    std::string s = std::to_string(v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

std::string Direita(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

int Numero(std::string_view t, size_t inicio) {
    int v = 0;
    if (inicio >= t.size()) return 0;
    for (char c : t.substr(inicio, 2))
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    return v;
}

}  // namespace

std::string FormataHora(db::TDateTime hora, char sep, bool segundos) {
    if (hora > kLimite24) return std::string("24") + sep + "00" + (segundos ? std::string(1, sep) + "00" : "");
    int h, m, s, ms;
    db::DecodeTime(hora, h, m, s, ms);
    std::string r = Dois(h) + sep + Dois(m);
    if (segundos) r += sep + Dois(s);
    return r;
}

std::string MascaraHora(char sep, bool segundos, char baseChar) {
    std::string s = std::string("!99") + sep + "99";
    // The separator is made a string first, because a char plus a literal would be pointer
    // arithmetic.
    if (segundos) s += std::string(1, sep) + "99";
    return s + ";1;" + baseChar;
}

std::string NormalizaHora(std::string_view texto, char sep) {
    std::string t;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || c == sep) t += c;
    // Guarantees three fields for the indexing below: "9:5" becomes "9:5::" and ends as
    // "09:05:00".
    t += sep;
    t += sep;
    std::vector<std::string> campos(1);
    for (char c : t) {
        if (c == sep) campos.emplace_back();
        else campos.back() += c;
    }
    return Direita("00" + campos[0], 2) + sep + Direita("00" + campos[1], 2) + sep + Direita("00" + campos[2], 2);
}

bool HoraTextoValida(std::string_view t) {
    int h = Numero(t, 0), m = Numero(t, 3), s = Numero(t, 6);
    if (h == 24 && m == 0 && s == 0) return true;
    return h <= 23 && m <= 59 && s <= 59;
}

// Midnight and an invalid text both give 0; HoraTextoValida on the normalised text tells them
// apart.
db::TDateTime LeHora(std::string_view texto, char sep) {
    std::string t = NormalizaHora(texto, sep);
    if (!HoraTextoValida(t)) return 0;
    int h = Numero(t, 0), m = Numero(t, 3), s = Numero(t, 6);
    if (h == 24) return db::EncodeTime(23, 59, 59, 999);
    return db::EncodeTime(h, m, s);
}

}  // namespace qvor::shell::regras
