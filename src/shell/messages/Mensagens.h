#pragma once
// The plain message routines most screens use. All are modal and go through the dialog presenter in force.

#include "platform/ui/dialogos/Dialogos.h"

#include <string>

namespace qvor::shell {

// Shows a message: the simple HTML dialog when the text is mark-up (it holds "<", the buttons are exactly
// {OK} and it holds "</" or "/>"), otherwise the standard message dialog. The result is discarded.
void MostraMensagem(const std::string& texto, ui::TipoDialogo tipo, ui::Botoes botoes);
// Asks and returns the button chosen (compare with ResultadoModal::Sim / ResultadoModal::Nao).
ui::ResultadoModal PerguntaMensagem(const std::string& texto, ui::TipoDialogo tipo, ui::Botoes botoes,
                                    ui::Botao padrao);
// A message with the single button OK.
void MensagemOK(const std::string& texto, ui::TipoDialogo tipo);
// The line break message texts are composed with (one carriage return).
std::string QuebraLinha();

// Whether MostraMensagem takes the text as mark-up.
bool EhMarcacao(const std::string& texto, ui::Botoes botoes);
// The default button of the routines other than PerguntaMensagem: OK, else Yes, else Retry.
ui::Botao PadraoDasRotinas(ui::Botoes botoes);

// The standard message dialog with the Portuguese captions: the kind's caption unless `titulo` is given.
ui::ResultadoModal MostraDialogoPadrao(const std::string& texto, ui::TipoDialogo tipo, ui::Botoes botoes,
                                       ui::Botao padrao, const std::string& titulo = {}, bool semDono = false);

}  // namespace qvor::shell
