#pragma once
// The dialog presenter: every message of the program is one request handed to the presenter in force.
// On screen it is the Qt presenter (platform/ui/ApresentadorQt.h); in tests a scripted one that records the
// requests and answers from a queue. This header carries no Qt, so headless code can ask for messages.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace qvor::ui {

// Kind of a message dialog (its caption and icon).
enum class TipoDialogo : int { Aviso = 0, Erro = 1, Informacao = 2, Confirmacao = 3, Personalizado = 4 };

// Buttons of a message dialog, in their display order.
enum class Botao : int {
    Sim = 0, Nao = 1, OK = 2, Cancelar = 3, Abortar = 4, Repetir = 5, Ignorar = 6,
    Todos = 7, NaoParaTodos = 8, SimParaTodos = 9, Ajuda = 10, Fechar = 11
};
inline constexpr int QuantidadeBotoes = 12;

// Modal results.
enum class ResultadoModal : int {
    Nenhum = 0, OK = 1, Cancelar = 2, Abortar = 3, Repetir = 4, Ignorar = 5, Sim = 6, Nao = 7, Fechar = 8,
    Ajuda = 9, TentarNovamente = 10, Continuar = 11, Todos = 12, NaoParaTodos = 13, SimParaTodos = 14
};

// A set of buttons: bit n for button n.
class Botoes {
public:
    constexpr Botoes() = default;
    constexpr Botoes(std::initializer_list<Botao> l) {
        for (Botao b : l) bits_ |= Bit(b);
    }
    static constexpr Botoes DeBits(std::uint16_t bits) { Botoes r; r.bits_ = bits; return r; }
    constexpr bool Contem(Botao b) const { return (bits_ & Bit(b)) != 0; }
    constexpr bool Vazio() const { return bits_ == 0; }
    constexpr Botoes& Inclui(Botao b) { bits_ |= Bit(b); return *this; }
    constexpr Botoes& Exclui(Botao b) { bits_ &= static_cast<std::uint16_t>(~Bit(b)); return *this; }
    constexpr std::uint16_t Bits() const { return bits_; }
    constexpr int Quantidade() const {
        int n = 0;
        for (int i = 0; i < QuantidadeBotoes; ++i) n += (bits_ >> i) & 1;
        return n;
    }
    friend constexpr bool operator==(Botoes a, Botoes b) { return a.bits_ == b.bits_; }

private:
    static constexpr std::uint16_t Bit(Botao b) { return static_cast<std::uint16_t>(1u << static_cast<int>(b)); }
    std::uint16_t bits_ = 0;
};

// The modal result a button gives.
ResultadoModal ResultadoDoBotao(Botao b);

// How a request is drawn.
enum class FormaDialogo : int {
    Padrao = 0,         // the standard message box: plain text, icon of the kind, buttons
    HtmlSimples = 1,    // the simple HTML dialog: `texto` is a whole HTML page, sized by `linhas`
    HtmlFormatado = 2,  // the formatted HTML dialog: `texto` is a fragment, `css` its style rules
};

// One request to the presenter. Captions are resolved by the caller (Portuguese texts).
struct PedidoDialogo {
    FormaDialogo forma = FormaDialogo::Padrao;
    TipoDialogo tipo = TipoDialogo::Informacao;
    std::string titulo;                                  // window caption
    std::string texto;                                   // text, page or fragment (see `forma`)
    std::string css;                                     // HtmlFormatado: style rules
    Botoes botoes{Botao::OK};
    Botao padrao = Botao::OK;                            // default button
    std::array<std::string, QuantidadeBotoes> legendas;  // caption per button ("" = the presenter's own)
    std::string textoCopia;                              // HtmlFormatado: "Copiar mensagem" copies this ("" = no copy)
    bool ciencia = false;                                // HtmlFormatado: acknowledgement guards the confirming button
    int linhas = 0;                                      // HtmlSimples: the line estimate it is sized by
    bool semDono = false;                                // shown without an owner window
};

// The presenter. `Mostrar` blocks until the user answers and returns the modal result; closing the
// window returns ResultadoModal::Nenhum (or the result of the escape button, as the platform gives).
class IDialogos {
public:
    virtual ~IDialogos() = default;
    virtual ResultadoModal Mostrar(const PedidoDialogo& pedido) = 0;
};

// The presenter in force (process-wide). Until one is installed, a console presenter writes each message to
// the standard error stream and answers with the default button.
IDialogos& ApresentadorAtual();
// Installs `p` (nullptr: back to the console presenter) and returns the previous one (nullptr when it was
// the console presenter).
IDialogos* DefineApresentador(IDialogos* p);

// Installs a presenter for the life of the object (tests, nested screens).
class ApresentadorTemporario {
public:
    explicit ApresentadorTemporario(IDialogos& p) : anterior_(DefineApresentador(&p)) {}
    ~ApresentadorTemporario() { DefineApresentador(anterior_); }
    ApresentadorTemporario(const ApresentadorTemporario&) = delete;
    ApresentadorTemporario& operator=(const ApresentadorTemporario&) = delete;

private:
    IDialogos* anterior_;
};

// Sizes of the simple HTML dialog: client width and height for a line estimate and the work area's height.
struct TamanhoCliente {
    int largura = 0;
    int altura = 0;
};
TamanhoCliente TamanhoDialogoSimples(int linhas, int alturaAreaTrabalho);

}  // namespace qvor::ui
