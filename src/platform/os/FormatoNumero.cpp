/*
 * Turns numbers into masked text and back, rounding on decimal digits instead of on binary
 * fractions. A value becomes a Decimal through DeTexto, which DeDouble also uses after writing the
 * double as its shortest text. Formatar then splits the mask with Secoes, parses the section it
 * needs with Analisar, rounds with Arredondar and lets Escrever lay out the characters. Geral and
 * Ler bypass these steps and work with to_chars and from_chars directly.
 */
#include "platform/os/FormatoNumero.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace qvor::os {

namespace {

// An exact decimal: digits of the integer part and of the fraction, without sign.
struct Decimal {
    bool negativo = false;
    std::string inteiro;   // no leading zeros ("" for zero)
    std::string fracao;    // as given

    // Ignores the sign and holds for two empty strings as well, so "-0.00" counts as zero.
    bool Zero() const {
        for (char c : inteiro) if (c != '0') return false;
        for (char c : fracao) if (c != '0') return false;
        return true;
    }
};

Decimal DeTexto(std::string_view t) {
    Decimal d;
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) { d.negativo = t[i] == '-'; ++i; }
    const size_t inicio = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') d.inteiro.push_back(t[i++]);
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') d.fracao.push_back(t[i++]);
    }
    // The scan has to stop exactly at the end of the text, so "1,5" and "1e3" throw. At least one
    // digit is needed too: "-" and "." throw, while "5." and ".5" pass.
    if (i != t.size() || i == inicio || (d.inteiro.empty() && d.fracao.empty()))
        throw std::invalid_argument("Valor decimal inválido: " + std::string(t));
    size_t z = 0;
    while (z < d.inteiro.size() && d.inteiro[z] == '0') ++z;
    // With leading zeros gone "007" and "7" have the same digits; Escrever pads again to the width
    // the mask asks for.
    d.inteiro.erase(0, z);
    return d;
}

Decimal DeDouble(double v) {
    if (!std::isfinite(v)) throw std::invalid_argument("Valor numérico inválido");
    // Fixed notation needs up to 309 integer digits for the largest doubles and over 320
    // characters for the smallest ones; 400 holds both, so the conversion cannot run out of room.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return DeTexto(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// Rounds to n decimals, half away from zero.
Decimal Arredondar(Decimal d, size_t n) {
    if (d.fracao.size() <= n) return d;
    // The first dropped digit decides alone, because the digits after it cannot move the value
    // across the half: 2.5 gives 3 and 2.4999 gives 2.
    const bool sobe = d.fracao[n] >= '5';
    d.fracao.resize(n);
    if (!sobe) return d;
    std::string todos = d.inteiro + d.fracao;
    int i = static_cast<int>(todos.size()) - 1;
    // Carries through integer and fraction as one digit string: 9.995 to two decimals is cut to
    // "999", which becomes "000" as every nine turns over.
    for (; i >= 0; --i) {
        if (todos[static_cast<size_t>(i)] == '9') { todos[static_cast<size_t>(i)] = '0'; continue; }
        ++todos[static_cast<size_t>(i)];
        break;
    }
    // The carry ran off the front, so the number gains a digit: "000" becomes "1000", split below
    // into "10" and "00". An empty string lands here too, which is how 0.5 rounds to 1 with no
    // decimals.
    if (i < 0) todos.insert(todos.begin(), '1');
    d.inteiro = todos.substr(0, todos.size() - n);
    d.fracao = todos.substr(todos.size() - n);
    return d;
}

// One parsed mask section. minDecimais never exceeds maxDecimais, and Escrever expects a fraction
// already rounded to maxDecimais because it does not cut significant digits.
struct Secao {
    std::string prefixo, sufixo;
    bool temDigitos = false;
    bool agrupar = false;
    size_t minInteiro = 0;
    size_t minDecimais = 0, maxDecimais = 0;
};

std::vector<std::string> Secoes(std::string_view mascara) {
    // Starts with one section, so even an empty mask gives Formatar a first element to use.
    std::vector<std::string> r(1);
    char aspas = 0;
    for (char c : mascara) {
        // Quotes stay in the section text, since Analisar needs them to tell literal characters
        // from mask characters; here they only keep a quoted ";" from splitting the mask.
        if (aspas) { if (c == aspas) aspas = 0; r.back().push_back(c); continue; }
        if (c == '"' || c == '\'') { aspas = c; r.back().push_back(c); continue; }
        if (c == ';') { r.emplace_back(); continue; }
        r.back().push_back(c);
    }
    return r;
}

Secao Analisar(std::string_view s) {
    Secao sec;
    bool ponto = false;
    bool zeroVisto = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        std::string* literal = sec.temDigitos ? &sec.sufixo : &sec.prefixo;
        if (c == '"' || c == '\'') {
            const auto fim = s.find(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const auto ate = fim == std::string_view::npos ? s.size() : fim;
            literal->append(s.substr(i + 1, ate - i - 1));
            i = ate;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!sec.sufixo.empty() && !ponto) { sec.prefixo += sec.sufixo; sec.sufixo.clear(); }
            sec.temDigitos = true;
            if (ponto) {
                ++sec.maxDecimais;
                // The last "0" sets the minimum, also for any "#" before it: ".0#" gives 1 and 2,
                // ".#0" gives 2 and 2.
                if (c == '0') sec.minDecimais = sec.maxDecimais;
            } else {
                if (c == '0') zeroVisto = true;
                // Every place from the first "0" on is mandatory, "#" included: "#,##0" gives 1
                // and "0##" gives 3.
                if (zeroVisto) ++sec.minInteiro;
            }
            continue;
        }
        if (c == '.' && !ponto) { ponto = true; continue; }
        if (c == ',' && !ponto) { sec.agrupar = true; continue; }
        literal->push_back(c);
    }
    return sec;
}

std::string Escrever(const Decimal& d, const Secao& sec, char decimal, char milhar, bool sinal) {
    std::string inteiro = d.inteiro;
    while (inteiro.size() < sec.minInteiro) inteiro.insert(inteiro.begin(), '0');
    // Runs after the padding so that padded zeros are grouped as well: 12 under "0,000" becomes
    // "0012", then "0,012" with a comma as separator.
    if (sec.agrupar && milhar != '\0' && inteiro.size() > 3) {
        std::string g;
        const size_t n = inteiro.size();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g.push_back(milhar);
            g.push_back(inteiro[i]);
        }
        inteiro = std::move(g);
    }
    std::string fracao = d.fracao;
    while (fracao.size() > sec.minDecimais && !fracao.empty() && fracao.back() == '0') fracao.pop_back();
    while (fracao.size() < sec.minDecimais) fracao.push_back('0');
    // The minus goes before the literal prefix, not next to the first digit.
    std::string r = (sinal ? "-" : "") + sec.prefixo;
    if (sec.temDigitos) {
        r += inteiro;
        if (!fracao.empty()) { r.push_back(decimal); r += fracao; }
    }
    r += sec.sufixo;
    return r;
}

std::string Formatar(Decimal d, std::string_view mascara, char decimal, char milhar) {
    const auto secoes = Secoes(mascara);
    // The positive section is parsed for every value, because its decimals decide whether the
    // value counts as zero.
    const Secao positiva = Analisar(secoes[0]);
    Decimal arred = Arredondar(d, positiva.maxDecimais);
    if (arred.Zero()) {
        // A value such as -0.004 under "0.00" shows as zero and must not keep its minus.
        arred.negativo = false;
        if (secoes.size() >= 3 && !secoes[2].empty()) {
            const Secao zero = Analisar(secoes[2]);
            return Escrever(Arredondar(d, zero.maxDecimais), zero, decimal, milhar, false);
        }
        return Escrever(arred, positiva, decimal, milhar, false);
    }
    if (arred.negativo && secoes.size() >= 2 && !secoes[1].empty()) {
        const Secao negativa = Analisar(secoes[1]);
        // Rounds d again and not arred, which would round twice: -2.449 with two decimals in the
        // positive section and one here gives 2.4, while going through 2.45 would give 2.5.
        Decimal abs = Arredondar(d, negativa.maxDecimais);
        return Escrever(abs, negativa, decimal, milhar, false);
    }
    return Escrever(arred, positiva, decimal, milhar, arred.negativo);
}

}  // namespace

const FormatoNumero& FormatoNumero::Documento() {
    static constexpr FormatoNumero f('.', '\0');
    return f;
}
const FormatoNumero& FormatoNumero::Execucao() {
    static constexpr FormatoNumero f('.', ',');
    return f;
}
const FormatoNumero& FormatoNumero::Exibicao() {
    static constexpr FormatoNumero f(',', '.');
    return f;
}

std::string FormatoNumero::Formatar(double valor, std::string_view mascara) const {
    if (mascara.empty()) return Geral(valor);
    // The qualified name is needed: a plain Formatar would find the member function and not the
    // mask function above.
    return qvor::os::Formatar(DeDouble(valor), mascara, decimal_, milhar_);
}

std::string FormatoNumero::FormatarDecimal(std::string_view textoDecimal, std::string_view mascara) const {
    const Decimal d = DeTexto(textoDecimal);
    if (mascara.empty()) {
        std::string r = (d.negativo && !d.Zero() ? "-" : "") + (d.inteiro.empty() ? std::string("0") : d.inteiro);
        std::string f = d.fracao;
        while (!f.empty() && f.back() == '0') f.pop_back();
        if (!f.empty()) { r.push_back(decimal_); r += f; }
        return r;
    }
    return qvor::os::Formatar(d, mascara, decimal_, milhar_);
}

std::string FormatoNumero::Geral(double valor) const {
    if (!std::isfinite(valor)) return std::isnan(valor) ? "NAN" : (valor > 0 ? "INF" : "-INF");
    // Catches negative zero too, which would otherwise come out with a minus.
    if (valor == 0) return "0";
    // Fifteen significant digits, rounded once, then laid out: fixed while the value is at least
    // 0.00001 and has at most fifteen integer digits, else "d.dddE-n" / "dE20" (no plus sign, no
    // leading zeros in the exponent).
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 14);
    std::string_view cientifico(buf, static_cast<size_t>(r.ptr - buf));
    const bool negativo = cientifico.front() == '-';
    if (negativo) cientifico.remove_prefix(1);
    const auto e = cientifico.find('e');
    std::string digitos;
    for (char c : cientifico.substr(0, e)) if (c != '.') digitos.push_back(c);
    int expoente = 0;
    // from_chars takes a minus but no plus, so the "+" of "e+03" is stepped over.
    std::from_chars(cientifico.data() + e + 1 + (cientifico[e + 1] == '+' ? 1 : 0),
                    cientifico.data() + cientifico.size(), expoente);
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
    std::string s = negativo ? "-" : "";
    // The exponent is taken after rounding, so 999999999999999.9 has become 1 with exponent 15 and
    // is written "1E15".
    if (expoente < -5 || expoente >= 15) {
        s += digitos[0];
        if (digitos.size() > 1) { s.push_back(decimal_); s.append(digitos, 1, std::string::npos); }
        s += "E" + std::to_string(expoente);
    } else if (expoente < 0) {
        s += "0";
        s.push_back(decimal_);
        // Exponent -4 with digits "12" puts three zeros after the separator: 0.00012.
        s.append(static_cast<size_t>(-expoente - 1), '0');
        s += digitos;
    } else {
        // 1234.5 has digits "12345" and exponent 3, hence four integer digits; 1200 has only "12"
        // and gets two zeros appended.
        const auto inteiros = static_cast<size_t>(expoente) + 1;
        if (digitos.size() <= inteiros) {
            s += digitos;
            s.append(inteiros - digitos.size(), '0');
        } else {
            s.append(digitos, 0, inteiros);
            s.push_back(decimal_);
            s.append(digitos, inteiros, std::string::npos);
        }
    }
    return s;
}

std::optional<double> FormatoNumero::Ler(std::string_view texto) const {
    std::string limpo;
    bool separador = false;
    for (char c : texto) {
        if (c == ' ') continue;
        // Grouping separators are dropped wherever they stand before the decimal separator,
        // without checking groups of three. After it they stay in the text and make the conversion
        // below fail.
        if (milhar_ != '\0' && c == milhar_ && !separador) continue;
        if (c == decimal_) { if (separador) return std::nullopt; separador = true; limpo.push_back('.'); continue; }
        limpo.push_back(c);
    }
    double v = 0;
    if (limpo.empty()) return std::nullopt;
    // from_chars does not accept a leading plus sign.
    const char* ini = limpo.data() + (limpo[0] == '+' ? 1 : 0);
    auto r = std::from_chars(ini, limpo.data() + limpo.size(), v, std::chars_format::fixed);
    // Leftover characters reject the whole text; as the format is fixed, "1e5" stops at the "e"
    // and gives nothing.
    if (r.ec != std::errc() || r.ptr != limpo.data() + limpo.size()) return std::nullopt;
    return v;
}

std::optional<double> LerNumeroDocumento(std::string_view texto) {
    const auto virgula = texto.find(',');
    // A comma is the decimal separator only when there is no point: "1234,56" reads as 1234.56,
    // while "1,234.56" goes to Documento(), which knows no grouping, and gives nothing.
    if (virgula != std::string_view::npos && texto.find('.') == std::string_view::npos)
        return FormatoNumero(',', '\0').Ler(texto);
    return FormatoNumero::Documento().Ler(texto);
}

}  // namespace qvor::os
