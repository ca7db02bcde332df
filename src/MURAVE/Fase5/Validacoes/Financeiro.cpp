/*
 * Turns JSON members into the texts, numbers, decimals and days that the money rules compare, and
 * formats amounts for their messages. The readers return nothing for a member of the wrong kind,
 * which lets a rule tell "not given" from a real value such as zero. LerDecimal works on the
 * number's text and never passes through a double, so the decimal places survive exactly.
 */
#include "MURAVE/Fase5/Validacoes/Financeiro.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cstdlib>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Fase5/Validacoes/Descritor.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::murave::fase5::validacoes {

// Meant for display: keys are compared as vectors, so a "|" inside a part cannot make two keys
// equal. Empty parts keep their place, and {"10", "", "5"} becomes "10||5".
std::string JuntarChave(const TChave& chave) {
    std::string r;
    for (std::size_t i = 0; i < chave.size(); ++i) {
        if (i > 0) r += '|';
        r += chave[i];
    }
    return r;
}

std::optional<std::string> LerComoTexto(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    if (v == nullptr || v->IsArray() || v->IsObject()) return std::nullopt;
    return v->Text();
}

std::string TextoChave(const JsonValue* objeto, std::string_view nome) {
    return LerComoTexto(objeto, nome).value_or("");
}

std::optional<double> LerNumero(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    if (v == nullptr || !v->IsNumber()) return std::nullopt;
    const std::string& t = v->Text();
    double d = 0;
    // from_chars ignores the locale, so the JSON point is read correctly even where the system
    // writes a decimal comma.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (r.ec != std::errc{} && r.ec != std::errc::result_out_of_range) return std::nullopt;
    return d;
}

std::optional<db::Decimal> LerDecimal(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    if (v == nullptr || !v->IsNumber()) return std::nullopt;
    // JSON number: -?int(.frac)?([eE][+-]?exp)?  -> the plain decimal text, then the fixed-point value.
    std::string_view t = v->Text();
    bool negativo = false;
    if (!t.empty() && t.front() == '-') {
        negativo = true;
        t.remove_prefix(1);
    }
    const auto e = t.find_first_of("eE");
    std::string_view mantissa = t.substr(0, e);
    long expoente = 0;
    if (e != std::string_view::npos) {
        std::string_view x = t.substr(e + 1);
        if (!x.empty() && x.front() == '+') x.remove_prefix(1);
        const auto r = std::from_chars(x.data(), x.data() + x.size(), expoente);
        // The bound on the exponent also limits how many zeros the padding loops below can add.
        if (r.ec != std::errc{} || expoente > 40 || expoente < -40) return std::nullopt;
    }
    const auto ponto = mantissa.find('.');
    std::string digitos(mantissa.substr(0, ponto));
    std::string fracao = ponto == std::string_view::npos ? std::string() : std::string(mantissa.substr(ponto + 1));
    // Applying the exponent only moves the point within the joined digits. For 1.25e1, "125" with
    // the point after 2 digits gives "12" and "5", so 12.5. For 5e-3 the position is -2, two zeros
    // are put in front, and "005" is read as 0.005.
    long posicao = static_cast<long>(digitos.size()) + expoente;  // digits before the point
    std::string todos = digitos + fracao;
    while (posicao < 0) {
        todos.insert(todos.begin(), '0');
        ++posicao;
    }
    while (static_cast<long>(todos.size()) < posicao) todos.push_back('0');
    std::string inteiro = todos.substr(0, static_cast<std::size_t>(posicao));
    std::string resto = todos.substr(static_cast<std::size_t>(posicao));
    while (!resto.empty() && resto.back() == '0') resto.pop_back();
    while (inteiro.size() > 1 && inteiro.front() == '0') inteiro.erase(inteiro.begin());
    if (inteiro.empty()) inteiro = "0";
    // Counted after the needless zeros are gone, so 1.500 uses two digits. At most 18 digits
    // always fit a 64-bit mantissa.
    if (inteiro.size() + resto.size() > 18 || resto.size() > static_cast<std::size_t>(db::Decimal::kMaxScale))
        return std::nullopt;
    const std::string texto = (negativo ? "-" : "") + inteiro + (resto.empty() ? "" : "." + resto);
    return db::Decimal::TryParse(texto);
}

db::Decimal ArredondarCentavosPar(const db::Decimal& valor) {
    if (valor.Scale() <= 2) return valor;  // already whole cents (not rescaled: that could leave the range)
    // Works on the integer mantissa so that a tie is exact. With three decimals the divisor is 10:
    // 1.125 gives q = 112 and remainder 5, a tie on an even cent, so 1.12; 1.135 gives 113, which
    // is odd, so 1.14.
    std::int64_t divisor = 1;
    for (int i = 2; i < valor.Scale(); ++i) divisor *= 10;
    const std::int64_t m = valor.Mantissa();
    std::int64_t q = m / divisor;
    const std::int64_t resto = m % divisor;  // same sign as m
    const std::int64_t dobro = (resto < 0 ? -resto : resto) * 2;
    // Division truncates toward zero, so the correction moves away from zero on either side:
    // -1.135 goes from -113 to -114.
    if (dobro > divisor || (dobro == divisor && (q % 2) != 0)) q += m < 0 ? -1 : 1;
    return db::Decimal(q, 2);
}

std::string TextoValor(double valor) { return os::FormatoNumero::Exibicao().Geral(valor); }

std::string TextoValor(const db::Decimal& valor) { return TextoValor(valor.ToDouble()); }

std::string DobrarCaixa(std::string_view texto) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(texto.data(), static_cast<int32_t>(texto.size())));
    // Folding can change the length of the text ("ß" becomes "ss"), so the result suits
    // comparison, not display.
    u.foldCase(U_FOLD_CASE_DEFAULT);
    std::string r;
    u.toUTF8String(r);
    return r;
}

std::optional<Dia> DataISO(std::string_view texto) {
    Dia d;
    if (!TryDataISO(texto, d)) return std::nullopt;
    return d;
}

// Strict: two equal days give false, which lets rules accept a date that falls on the limit
// itself.
bool Antes(const Dia& a, const Dia& b) { return std::chrono::sys_days{a} < std::chrono::sys_days{b}; }

}  // namespace qvor::murave::fase5::validacoes
