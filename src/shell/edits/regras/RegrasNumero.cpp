/*
 * Formats and parses numbers, filters the keys of a numeric edit and runs its calculator.
 * TeclaNumero applies one key to the text, caret and selection and tells the control how to react;
 * ColaNumero replays a pasted number through it, so pasting obeys the same rules as typing.
 * Calculadora keeps the left operand, the pending operator and the typed entry apart, and its
 * display is text derived from them.
 */
#include "shell/edits/regras/RegrasNumero.h"

#include <charconv>
#include <cmath>

#include "platform/os/FormatoNumero.h"

namespace qvor::shell::regras {
namespace {

// The mask is written with "," and "." whatever the locale; the real separators go to
// os::FormatoNumero. Two grouped places give "#,##0.00".
std::string Mascara(int decimais, bool agrupado) {
    std::string m = agrupado ? "#,##0" : "0";
    if (decimais > 0) m += "." + std::string(static_cast<size_t>(decimais), '0');
    return m;
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

double LeTexto(const std::string& t) {
    double v = 0;
    // from_chars ignores the locale and expects ".", and leaves v at 0 when nothing can be read.
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// Leaves no selection, with selInicio equal to the caret. A selection is removed first, and
// Backspace then stops there without taking another character.
void Digita(EdicaoNumero& e, char k) {
    if (e.selTamanho > 0) {
        e.texto.erase(static_cast<size_t>(e.selInicio), static_cast<size_t>(e.selTamanho));
        e.cursor = e.selInicio;
        e.selTamanho = 0;
        if (k == kBackspace) {
            e.selInicio = e.cursor;
            return;
        }
    } else if (k == kBackspace) {
        if (e.cursor > 0) {
            e.texto.erase(static_cast<size_t>(e.cursor - 1), 1);
            --e.cursor;
        }
        e.selInicio = e.cursor;
        return;
    }
    e.texto.insert(e.texto.begin() + e.cursor, k);
    ++e.cursor;
    e.selInicio = e.cursor;
}

}  // namespace

std::string FormatoFixo(double valor, int decimais, const SeparadoresNumero& sep) {
    return os::FormatoNumero(sep.decimal, '\0').Formatar(valor, Mascara(decimais, false));
}

std::string FormatoNumeroAgrupado(double valor, int decimais, const SeparadoresNumero& sep) {
    return os::FormatoNumero(sep.decimal, sep.milhar).Formatar(valor, Mascara(decimais, true));
}

std::string FormatoGeral(double valor, const SeparadoresNumero& sep) {
    return os::FormatoNumero(sep.decimal, '\0').Geral(valor);
}

double LeNumeroEdicao(std::string_view texto, char decimal) {
    // The leading zero lets ",5" read as 0.5. With "," as the decimal separator, the dot in
    // "1.234,56" is skipped and the value is 1234.56.
    std::string t = "0";
    bool separador = false, algum = false;
    for (char c : texto) {
        if (Digito(c)) {
            t += c;
            algum = true;
        } else if (c == decimal && !separador) {
            t += '.';
            separador = true;
            algum = true;
        }
    }
    double v = LeTexto(t);
    if (!texto.empty() && texto[0] == '-' && algum) v = -v;
    return v;
}

bool DentroDaFaixa(double valor, double minimo, double maximo) {
    if (minimo == 0 && maximo == 0) return true;
    return minimo <= valor && valor <= maximo;
}

ReacaoTecla TeclaNumero(EdicaoNumero& e, char k, const OpcoesNumero& o) {
    const double valor = LeNumeroEdicao(e.texto, o.decimal);
    const bool negativo = valor < 0;
    const bool tudo = e.selTamanho > 0 && e.selInicio == 0 && e.selTamanho >= static_cast<int>(e.texto.size());
    // 1. Room.
    if ((k == ',' || k == '-' || k == '.' || Digito(k)) && e.selTamanho == 0 && o.semEspaco && o.semEspaco(e, k)) {
        // Dropping the sign of a negative number shortens the text, so that key needs no room.
        if (!(k == '-' && negativo)) return ReacaoTecla::Cancelada;
    }
    // 2. Filter.
    if (k == ',' || k == '.') k = o.decimal;
    bool passa = k == kCtrlC || k == kBackspace || k == kCtrlV || k == kCtrlX || k == ',' || k == '-' || k == '.' ||
                 Digito(k) || k == o.decimal;
    // With the caret before the "-" and nothing selected, only another "-" is accepted; a
    // character inserted there would precede the sign.
    if (passa && negativo && !(e.cursor != 0 || e.selTamanho > 0 || k == '-')) passa = false;
    if (passa && k == o.decimal && o.decimais == 0) passa = false;
    if (!passa) return ReacaoTecla::Bip;
    if (k == kCtrlC || k == kCtrlV || k == kCtrlX) return ReacaoTecla::Padrao;
    // 3. Sign.
    if (k == '-') {
        if (tudo || e.texto.empty()) {
            Digita(e, k);
            return ReacaoTecla::Digitada;
        }
        // Toggles the sign wherever the caret stands and moves the caret with its digit: "12,5"
        // with the caret at 2 becomes "-12,5" with the caret at 3. A value of zero keeps its text.
        if (valor > 0) {
            e.texto.insert(e.texto.begin(), '-');
            ++e.cursor;
        } else if (valor < 0) {
            e.texto.erase(0, 1);
            if (e.cursor > 0) --e.cursor;
        }
        e.selInicio = e.cursor;
        e.selTamanho = 0;
        return ReacaoTecla::Cancelada;
    }
    const size_t pos = e.texto.find(o.decimal);
    // 4. Decimal separator.
    if (k == o.decimal) {
        // A second separator is never inserted; the key only moves the caret behind the existing
        // one.
        if (pos != std::string::npos && !tudo) {
            e.cursor = static_cast<int>(pos) + 1;
            e.selInicio = e.cursor;
            e.selTamanho = 0;
            return ReacaoTecla::Cancelada;
        }
        // The characters right of the caret are about to become decimals, so the surplus is cut:
        // "12345" with the caret at 1 and two places becomes "123", then "1,23".
        if (!tudo && static_cast<int>(e.texto.size()) - e.cursor > o.decimais && e.selTamanho == 0) {
            e.texto.resize(static_cast<size_t>(e.cursor + o.decimais));
        }
        Digita(e, k);
        return ReacaoTecla::Digitada;
    }
    // 5. Decimal places (typed digits).
    if (Digito(k) && pos != std::string::npos && e.cursor > static_cast<int>(pos) && e.selTamanho == 0 &&
        static_cast<int>(e.texto.size() - pos - 1) >= o.decimais) {
        // The places are full, so inside them the last digit makes way: "1,23" with the caret at 2
        // and key 9 becomes "1,93" minus its tail, that is "1,92". At the end of the text the key
        // is refused.
        if (e.cursor < static_cast<int>(e.texto.size())) {
            e.texto.pop_back();
        } else {
            return ReacaoTecla::Bip;
        }
    }
    Digita(e, k);
    return ReacaoTecla::Digitada;
}

EdicaoNumero ColaNumero(std::string_view area, const OpcoesNumero& o) {
    SeparadoresNumero sep{o.decimal, '\0'};
    std::string geral = FormatoGeral(LeNumeroEdicao(area, o.decimal), sep);
    EdicaoNumero e;
    for (char c : geral) {
        e.cursor = static_cast<int>(e.texto.size());
        e.selInicio = e.cursor;
        e.selTamanho = 0;
        // The key is tried on a copy, so a refused character leaves the result untouched. With two
        // places, 1234.567 loses its final 7 and is thus cut, not rounded.
        EdicaoNumero tentativa = e;
        if (TeclaNumero(tentativa, c, o) == ReacaoTecla::Digitada) e = tentativa;
    }
    e.cursor = static_cast<int>(e.texto.size());
    e.selInicio = e.cursor;
    e.selTamanho = 0;
    return e;
}

// --- Calculator ------------------------------------------------------------------------------------

void Calculadora::Reinicia() {
    acumulador_ = 0;
    entrada_.clear();
    operador_ = Operador::Nenhum;
    alterada_ = false;
}

void Calculadora::Abre(double valor) {
    Reinicia();
    // The value becomes the left operand, not a typed entry: opening with 10 and keying + 5 =
    // gives 15.
    acumulador_ = valor;
    visor_ = FormatoGeral(valor, sep_);
}

double Calculadora::Entrada() const { return entrada_.empty() ? 0.0 : LeNumeroEdicao(entrada_, sep_.decimal); }

void Calculadora::Tecla(char c) {
    if (c == kBackspace) {
        if (!entrada_.empty()) entrada_.pop_back();
        visor_ = entrada_.empty() ? "0" : entrada_;
        return;
    }
    if (c == ',' || c == '.') c = sep_.decimal;
    if (c == sep_.decimal && entrada_.find(sep_.decimal) != std::string::npos) return;
    if (!Digito(c) && c != sep_.decimal) return;
    // The limit counts the sign and the separator as well as the digits.
    if (entrada_.size() >= 14) return;
    entrada_ += c;
    alterada_ = true;
    visor_ = entrada_;
}

void Calculadora::Aplica() {
    const double e = Entrada();
    switch (operador_) {
        case Operador::Soma: acumulador_ += e; break;
        case Operador::Subtrai: acumulador_ -= e; break;
        case Operador::Multiplica: acumulador_ *= e; break;
        case Operador::Divide:
            if (e == 0) {
                // Reinicia clears the operand and operator but not the display, so "E" is set
                // separately.
                Reinicia();
                visor_ = "E";
                return;
            }
            acumulador_ /= e;
            break;
        case Operador::Nenhum: break;
    }
}

void Calculadora::MostraResultado() {
    // Keeps the "E" of a division by zero, which the operand just reset to 0 would otherwise
    // overwrite.
    if (visor_ == "E") return;
    visor_ = std::fabs(acumulador_) >= 1e15 ? std::string("E") : FormatoGeral(acumulador_, sep_);
}

// Chains operations: in 2 + 3 * the second operator first applies the sum and shows 5. Without a
// new entry, a second operator merely replaces the pending one, and a result left by Igual stays
// as the left operand.
void Calculadora::Opera(Operador op) {
    if (alterada_ && operador_ != Operador::Nenhum) {
        Aplica();
        MostraResultado();
        entrada_.clear();
    } else if (acumulador_ == 0 || !entrada_.empty()) {
        acumulador_ = Entrada();
        entrada_.clear();
    }
    operador_ = op;
    alterada_ = false;
}

void Calculadora::Igual() {
    if (!alterada_ || operador_ == Operador::Nenhum) return;
    Aplica();
    MostraResultado();
    entrada_.clear();
    operador_ = Operador::Nenhum;
    alterada_ = false;
}

void Calculadora::Sinal() {
    // Acts on the typed entry if there is one, otherwise on the operand or result held in the
    // accumulator.
    if (acumulador_ == 0 || !entrada_.empty()) {
        if (entrada_.empty()) return;
        if (entrada_[0] == '-') entrada_.erase(0, 1);
        else entrada_.insert(entrada_.begin(), '-');
        visor_ = entrada_;
    } else {
        acumulador_ = -acumulador_;
        MostraResultado();
    }
}

void Calculadora::Percentual() {
    if (entrada_.empty()) return;
    // The entry becomes that percentage of the left operand, so 200 + 10 % turns 10 into 20 and
    // Igual then gives 220.
    entrada_ = FormatoGeral(Entrada() / 100.0 * acumulador_, sep_);
    if (entrada_.size() > 14) entrada_.resize(14);
    visor_ = entrada_;
}

void Calculadora::LimpaEntrada() {
    // The operand and pending operator survive, so 200 + 15, CE, 10 = gives 210.
    entrada_.clear();
    visor_ = "0";
}

void Calculadora::Limpa() {
    Reinicia();
    visor_ = "0";
}

}  // namespace qvor::shell::regras
