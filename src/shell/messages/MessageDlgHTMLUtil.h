#pragma once
// The HTML message dialogs: the formatted one the message builder uses and the simple one that
// MostraMensagem uses for texts holding mark-up. Both hand one request to the dialog presenter in force.

#include "platform/ui/dialogos/Dialogos.h"

#include <string>

namespace qvor::shell {

class TQVORMsgDlgHTMLUtil {
public:
    // `corpoHtml` a fragment, `css` its style rules, `titulo` the caption (the kind's caption when empty),
    // `textoCopia` what "Copiar mensagem" copies (no copy when empty), `ciencia` whether the acknowledgement
    // guards the confirming button.
    static ui::ResultadoModal ShowFormatado(const std::string& corpoHtml, const std::string& css,
                                            const std::string& titulo, ui::TipoDialogo tipo, ui::Botoes botoes,
                                            ui::Botao botaoPadrao, const std::string& textoCopia, bool ciencia);
    // The simple HTML dialog.
    static ui::ResultadoModal Show(const std::string& corpoMsg, ui::TipoDialogo tipo, ui::Botoes botoes);
    // The line estimate the simple dialog is sized by.
    static int ContarLinhas(const std::string& corpoMsg);

    // The pages the dialogs load.
    static std::string PaginaFormatada(const std::string& corpoHtml, const std::string& css);
    static std::string PaginaSimples(const std::string& corpoMsg);
};

// Rounds halves to the even neighbour.
long ArredondaPar(double x);

}  // namespace qvor::shell
