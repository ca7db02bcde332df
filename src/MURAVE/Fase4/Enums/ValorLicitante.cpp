/*
 * Picks the first positive amount among a proposal's candidates and rounds it half to even on
 * decimal digits. Each double becomes the digits of its shortest text, unit value and quantity are
 * multiplied digit by digit, and only the rounded text is read back as a double, so binary error
 * neither hides nor creates a tie. The digit conversion expects a finite number, which both public
 * functions check before calling it.
 */
#include "MURAVE/Fase4/Enums/ValorLicitante.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace qvor::murave::fase4 {

namespace {

// A decimal number held exactly: digitos × 10^-escala, with its sign.
struct DecimalExato {
    bool negativo = false;
    std::string digitos = "0";  // no leading zeros, "0" for zero
    // Digits after the point, 0 or more: 12.5 is "125" with escala 1.
    int escala = 0;

    bool Positivo() const { return !negativo && digitos != "0"; }
};

void TiraZerosEsquerda(std::string& d) {
    // Stops before the last digit, so zero stays "0" and the text is never emptied.
    std::size_t i = 0;
    while (i + 1 < d.size() && d[i] == '0') ++i;
    d.erase(0, i);
}

// The decimal value of the number's shortest text (the text that reads back as the same number).
DecimalExato DeNumero(double v) {
    std::array<char, 64> buf{};
    auto [fim, erro] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
    (void)erro;
    std::string_view t(buf.data(), static_cast<std::size_t>(fim - buf.data()));
    DecimalExato d;
    if (!t.empty() && t.front() == '-') {
        d.negativo = true;
        t.remove_prefix(1);
    }
    const std::size_t e = t.find('e');
    std::string digitos;
    for (char c : t.substr(0, e))
        if (c != '.') digitos += c;
    int expoente = 0;
    std::string_view te = t.substr(e + 1);
    // to_chars writes "e+01", but from_chars does not accept a plus sign.
    if (!te.empty() && te.front() == '+') te.remove_prefix(1);
    std::from_chars(te.data(), te.data() + te.size(), expoente);
    // The digits are read as one whole number, so the exponent drops by the digits after the
    // first. 12.5 is 1.25e+01: 1 - 2 = -1, escala 1. 1200 is 1.2e+03: 3 - 1 = 2, so two zeros are
    // appended and escala is 0.
    int e10 = expoente - static_cast<int>(digitos.size() - 1);
    if (e10 >= 0) {
        digitos.append(static_cast<std::size_t>(e10), '0');
        e10 = 0;
    }
    TiraZerosEsquerda(digitos);
    d.digitos = digitos;
    d.escala = -e10;
    // Negative zero loses its sign here.
    if (d.digitos == "0") d.negativo = false;
    return d;
}

DecimalExato Multiplica(const DecimalExato& a, const DecimalExato& b) {
    // A product has at most as many digits as both factors together. The columns first gather
    // plain sums; the next loop carries from right to left.
    std::vector<int> r(a.digitos.size() + b.digitos.size(), 0);
    for (std::size_t i = a.digitos.size(); i-- > 0;)
        for (std::size_t j = b.digitos.size(); j-- > 0;) r[i + j + 1] += (a.digitos[i] - '0') * (b.digitos[j] - '0');
    for (std::size_t k = r.size(); k-- > 1;) {
        r[k - 1] += r[k] / 10;
        r[k] %= 10;
    }
    DecimalExato p;
    p.digitos.clear();
    for (int x : r) p.digitos += static_cast<char>('0' + x);
    TiraZerosEsquerda(p.digitos);
    p.escala = a.escala + b.escala;
    p.negativo = (a.negativo != b.negativo) && p.digitos != "0";
    return p;
}

// Rounded to `casas` decimals, a tie going to the even neighbour, and read back as a number.
double Arredonda(DecimalExato d, int casas) {
    if (d.escala > casas) {
        const std::size_t corte = static_cast<std::size_t>(d.escala - casas);
        // Zeros in front leave at least one digit to keep: 0.00005 to 4 decimals is "5" with
        // escala 5, becomes "05", keeps "0" and drops "5".
        if (d.digitos.size() <= corte) d.digitos.insert(0, corte + 1 - d.digitos.size(), '0');
        std::string mantidos = d.digitos.substr(0, d.digitos.size() - corte);
        const std::string descartados = d.digitos.substr(d.digitos.size() - corte);
        bool sobe = false;
        if (descartados[0] > '5') {
            sobe = true;
        } else if (descartados[0] == '5') {
            // A digit other than 0 after the 5 puts the number above the half; only an exact half
            // looks at whether the last kept digit is odd.
            const bool resto = descartados.find_first_not_of('0', 1) != std::string::npos;
            sobe = resto || ((mantidos.back() - '0') % 2 == 1);
        }
        if (sobe) {
            // The carry turns trailing nines into zeros: "199" becomes "200", and "99" needs a new
            // leading digit to become "100".
            std::size_t i = mantidos.size();
            while (i > 0 && mantidos[i - 1] == '9') mantidos[--i] = '0';
            if (i == 0)
                mantidos.insert(0, 1, '1');
            else
                ++mantidos[i - 1];
        }
        d.digitos = mantidos;
        d.escala = casas;
    }
    std::string texto = d.negativo ? "-" : "";
    if (d.escala > 0) {
        std::string digitos = d.digitos;
        // Puts a digit before the point: "2" with escala 4 becomes "00002" and then "0.0002".
        if (digitos.size() <= static_cast<std::size_t>(d.escala))
            digitos.insert(0, static_cast<std::size_t>(d.escala) + 1 - digitos.size(), '0');
        texto += digitos.substr(0, digitos.size() - static_cast<std::size_t>(d.escala)) + "." +
                 digitos.substr(digitos.size() - static_cast<std::size_t>(d.escala));
    } else {
        texto += d.digitos;
    }
    double r = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), r);
    return r;
}

}  // namespace

double ArredondarMeioPar(double valor, int casas) {
    if (!std::isfinite(valor)) return valor;
    return Arredonda(DeNumero(valor), std::clamp(casas, 0, 15));
}

double ValorLicitante(bool percentual, double quantidade, double valorTotalFinal, double valorUnitarioFinal,
                      double percentualFinal, double valorTotalInicial, double valorUnitarioInicial,
                      double percentualInicial) {
    std::vector<std::optional<DecimalExato>> candidatos;
    auto numero = [](double v) -> std::optional<DecimalExato> {
        if (!std::isfinite(v)) return std::nullopt;
        return DeNumero(v);
    };
    auto produto = [&](double unitario, double qtd) -> std::optional<DecimalExato> {
        auto a = numero(unitario);
        auto b = numero(qtd);
        if (!a || !b) return std::nullopt;
        return Multiplica(*a, *b);
    };
    if (percentual) {
        candidatos = {numero(percentualFinal), numero(percentualInicial)};
    } else {
        candidatos = {numero(valorTotalFinal), produto(valorUnitarioFinal, quantidade), numero(valorTotalInicial),
                      produto(valorUnitarioInicial, quantidade)};
    }
    // The sign is tested before rounding, so a candidate of 0.00001 is chosen and returned as 0
    // instead of giving way to the next one.
    for (const auto& c : candidatos)
        if (c && c->Positivo()) return Arredonda(*c, 4);
    return 0;
}

}  // namespace qvor::murave::fase4
