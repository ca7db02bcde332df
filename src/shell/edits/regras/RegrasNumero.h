#pragma once
// Rules of the numeric entry control and its calculator, without widgets. The separators come from
// the caller (the control's locale); nothing here reads a process-wide setting.
#include <functional>
#include <string>
#include <string_view>

namespace qvor::shell::regras {

struct SeparadoresNumero {
    char decimal = ',';
    char milhar = '.';
};

// The value with exactly `decimais` places, no grouping.
std::string FormatoFixo(double valor, int decimais, const SeparadoresNumero& sep);
// The same with thousands separators.
std::string FormatoNumeroAgrupado(double valor, int decimais, const SeparadoresNumero& sep);
// The general form (up to 15 significant digits) with the decimal separator.
std::string FormatoGeral(double valor, const SeparadoresNumero& sep);
// "0" + every digit and the first decimal separator of the text, read as a number; negated when the
// text begins with "-" and anything was taken.
double LeNumeroEdicao(std::string_view texto, char separadorDecimal);
// No range when both bounds are 0; otherwise min <= valor <= max.
bool DentroDaFaixa(double valor, double minimo, double maximo);

// The edit's text, caret and selection while a key is filtered.
struct EdicaoNumero {
    std::string texto;
    int cursor = 0;
    int selInicio = 0;
    int selTamanho = 0;
};

enum class ReacaoTecla {
    Digitada,   // the key changed the text (or the caret) as typed
    Cancelada,  // dropped silently (no room, or handled by moving the caret or the sign)
    Bip,        // refused with a beep
    Padrao,     // left to the edit's own handling (copy, cut, paste)
};

struct OpcoesNumero {
    int decimais = 2;
    char decimal = ',';
    // True when the key would not fit the visible width (nothing selected); empty: always fits.
    std::function<bool(const EdicaoNumero&, char)> semEspaco;
};

inline constexpr char kBackspace = 8;
inline constexpr char kCtrlC = 3;
inline constexpr char kCtrlV = 22;
inline constexpr char kCtrlX = 24;

// Filters and applies one key (room, filter, sign, decimal separator and decimal places checks).
ReacaoTecla TeclaNumero(EdicaoNumero& e, char k, const OpcoesNumero& o);
// Paste: the clipboard text parsed, written in the general form and fed key by key at the end of an
// emptied edit; the result holds the surviving characters, the caret behind them.
EdicaoNumero ColaNumero(std::string_view area, const OpcoesNumero& o);

// The calculator of the numeric edit.
class Calculadora {
public:
    enum class Operador { Nenhum, Soma, Subtrai, Multiplica, Divide };
    explicit Calculadora(SeparadoresNumero sep = {}) : sep_(sep) {}

    void Reinicia();
    // Resets and shows the edit's value.
    void Abre(double valor);
    // A digit, backspace or the decimal separator ("," "." or the locale's).
    void Tecla(char c);
    void Opera(Operador op);
    void Igual();
    void Sinal();
    void Percentual();
    void LimpaEntrada();  // CE
    void Limpa();         // C
    const std::string& Visor() const { return visor_; }
    // Whether OK may copy the display to the edit ("E" shown means no).
    bool Erro() const { return visor_ == "E"; }

private:
    double Entrada() const;
    void Aplica();
    void MostraResultado();

    SeparadoresNumero sep_;
    double acumulador_ = 0;
    std::string entrada_;
    Operador operador_ = Operador::Nenhum;
    bool alterada_ = false;
    std::string visor_ = "0";
};

}  // namespace qvor::shell::regras
