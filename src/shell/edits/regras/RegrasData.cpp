/*
 * Turns typed date text into day serials and back. NormalizaData brings the typing into a fixed
 * layout that SeparaData then cuts by character position, so LeData, DataTextoValida and
 * CompletaData expect normalised text. A part equal to 0 counts as missing until CompletaData
 * fills it from today. Calendario keeps its own year, month and day and derives the grid cells
 * from them.
 */
#include "shell/edits/regras/RegrasData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qvor::shell::regras {
namespace {

std::string Dois(int v) {
    std::string s = std::to_string(v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

std::string Direita(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

std::vector<std::string> Campos(const std::string& t, char sep) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : t) {
        if (c == sep) {
            r.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    r.push_back(atual);
    return r;
}

// Gives 0 when the text has no digits. Stopping once the value passes 100000 keeps a long run of
// digits from overflowing the int.
int LeInteiro(std::string_view s) {
    int v = 0;
    bool algum = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            algum = true;
            if (v > 100000) break;
        }
    }
    return algum ? v : 0;
}

std::string Trecho(std::string_view t, size_t inicio, size_t n) {
    // substr throws when the start lies beyond the end, so a short text has to leave here; its
    // missing part then reads as 0.
    if (inicio >= t.size()) return {};
    std::string r;
    for (char c : t.substr(inicio, n))
        if (c != ' ') r += c;
    return r;
}

}  // namespace

std::string TextoDataVazia(char sep, bool seculo) {
    std::string s = std::string("00") + sep + "00" + sep + "00";
    if (seculo) s += "00";
    return s;
}

std::string FormataData(db::TDateTime data, char sep, bool seculo) {
    if (data == db::kEmptyDate) return TextoDataVazia(sep, seculo);
    int a, m, d;
    db::DecodeDate(data, a, m, d);
    std::string ano = std::to_string(a);
    // Padding comes before the cut to two digits, so year 5 gives "0005" and then "05".
    if (ano.size() < 4) ano.insert(0, 4 - ano.size(), '0');
    if (!seculo) ano = Direita(ano, 2);
    return Dois(d) + sep + Dois(m) + sep + ano;
}

std::string MascaraData(char sep, bool seculo, char baseChar) {
    std::string s = std::string("!99") + sep + "99" + sep + "99";
    if (seculo) s += "99";
    return s + ";1;" + baseChar;
}

std::string NormalizaData(std::string_view texto, char sep, int anoAtual, int overCentury) {
    std::string t;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || c == sep) t += c;
    // Two extra separators guarantee three fields however little was typed: "5" becomes "5//",
    // leaving month and year empty.
    t += sep;
    t += sep;
    auto campos = Campos(t, sep);
    std::string dia = Direita("00" + campos[0], 2);
    std::string mes = Direita("00" + campos[1], 2);
    // "0000" already has four characters, so the century step below leaves it alone and
    // CompletaData still sees a missing year.
    std::string ano = campos[2].empty() ? std::string("0000") : campos[2];
    int y = anoAtual;
    // With 2024 and a limit of 50, "85" takes its century from 1924 and becomes 1985, while "24"
    // becomes 2024.
    if (overCentury != 0 && LeInteiro(ano) > overCentury && ano.size() < 3) y -= 100;
    std::string ys = std::to_string(y);
    if (ys.size() < 4) ys.insert(0, 4 - ys.size(), '0');
    if (ano.size() < 4) ano = ys.substr(0, 4 - ano.size()) + ano;
    return dia + sep + mes + sep + ano;
}

PartesData SeparaData(std::string_view texto, int anoAtual) {
    PartesData p;
    p.dia = LeInteiro(Trecho(texto, 0, 2));
    p.mes = LeInteiro(Trecho(texto, 3, 2));
    p.ano = LeInteiro(Trecho(texto, 6, 4));
    if (texto.size() == 8) p.ano += (anoAtual / 100) * 100;
    return p;
}

bool DataTextoValida(std::string_view texto, int anoAtual) {
    PartesData p = SeparaData(texto, anoAtual);
    if (p.mes < 1 || p.mes > 12 || p.dia < 1 || p.ano == 0 || p.ano > 9999) return false;
    return p.dia <= db::DaysInMonth(p.ano, p.mes);
}

bool DataTextoVazia(std::string_view texto) {
    return std::none_of(texto.begin(), texto.end(), [](char c) { return c >= '1' && c <= '9'; });
}

db::TDateTime LeData(std::string_view normalizado, int anoAtual) {
    if (DataTextoVazia(normalizado) || !DataTextoValida(normalizado, anoAtual)) return db::kEmptyDate;
    PartesData p = SeparaData(normalizado, anoAtual);
    return db::EncodeDate(p.ano, p.mes, p.dia);
}

std::string CompletaData(std::string_view normalizado, const Hoje& hoje, char sep, bool seculo) {
    PartesData p = SeparaData(normalizado, hoje.ano);
    if (p.ano == 0 || p.ano > 9999) p.ano = hoje.ano;
    if (p.mes == 0) p.mes = hoje.mes;
    if (p.mes > 12) p.mes = 12;
    // Year and month must be settled first, since they decide the last day: 31/02 without a year,
    // completed in 2024, gives 29/02/2024.
    int ultimo = db::DaysInMonth(p.ano, p.mes);
    if (p.dia > ultimo) p.dia = ultimo;
    if (p.dia == 0) p.dia = std::min(hoje.dia, ultimo);
    return FormataData(db::EncodeDate(p.ano, p.mes, p.dia), sep, seculo);
}

PosicaoTela PosicaoPopup(int x, int y, int le, int ae, int lp, int ap, int lt, int at, int limL, int limA) {
    PosicaoTela p;
    p.x = (x + limL > lt) ? x + le - lp - 2 : x - 2;
    p.y = (y + limA > at) ? y - ap - 2 : y + ae - 3;
    return p;
}

db::TDateTime Calendario::Data() const { return db::EncodeDate(ano, mes, dia); }

void Calendario::Define(db::TDateTime data) { db::DecodeDate(data, ano, mes, dia); }

// The second fmod keeps the weekday within 0..6 for serials below 1 too. January 2024 starts at
// serial 45292, a Monday (1), so cell 0 is 45291, 31 December 2023.
db::TDateTime Calendario::Celula(int indice) const {
    db::TDateTime primeiro = db::EncodeDate(ano, mes, 1);
    // Serial 1 (1899-12-31) was a Sunday.
    int diaSemana = static_cast<int>(std::fmod(std::fmod(primeiro - 1, 7.0) + 7.0, 7.0));  // 0 = Sunday
    return primeiro - diaSemana + indice;
}

int Calendario::CelulaAtiva() const {
    db::TDateTime d = Data();
    for (int i = 0; i < 42; ++i)
        if (Celula(i) == d) return i;
    return -1;
}

// Counts months from zero so that division carries the year: November 2024 plus 3 is 24301, which
// gives 2025 and remainder 1, February. A target outside years 1..9999 leaves the date untouched.
void Calendario::MoveMeses(int meses) {
    int total = ano * 12 + (mes - 1) + meses;
    int novoAno = total / 12;
    int novoMes = total % 12 + 1;
    if (novoAno < 1 || novoAno > 9999) return;
    ano = novoAno;
    mes = novoMes;
    dia = std::min(dia, db::DaysInMonth(ano, mes));
}

}  // namespace qvor::shell::regras
