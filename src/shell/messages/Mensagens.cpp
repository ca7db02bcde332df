/*
 * Builds the plain message dialogs and sends them as requests to the presenter in force.
 * MostraMensagem alone chooses between the HTML dialog and the standard one; the question and OK
 * routines go straight to MostraDialogoPadrao, so tags in their texts are not taken as mark-up.
 */
#include "shell/messages/Mensagens.h"

#include "shell/messages/MessageDlgHTMLUtil.h"
#include "shell/messages/TextosPortugues.h"

namespace qvor::shell {

// "a < b" with {OK} stays plain text, "a<br/>b" becomes mark-up, and with {Sim, Nao} the same text
// goes to the standard dialog.
bool EhMarcacao(const std::string& texto, ui::Botoes botoes) {
    return texto.find('<') != std::string::npos && botoes == ui::Botoes{ui::Botao::OK} &&
           (texto.find("</") != std::string::npos || texto.find("/>") != std::string::npos);
}

ui::Botao PadraoDasRotinas(ui::Botoes botoes) {
    if (botoes.Contem(ui::Botao::OK)) return ui::Botao::OK;
    if (botoes.Contem(ui::Botao::Sim)) return ui::Botao::Sim;
    // The fallback for every other set, whether or not it holds Repetir.
    return ui::Botao::Repetir;
}

ui::ResultadoModal MostraDialogoPadrao(const std::string& texto, ui::TipoDialogo tipo, ui::Botoes botoes,
                                       ui::Botao padrao, const std::string& titulo, bool semDono) {
    ui::PedidoDialogo p;
    p.forma = ui::FormaDialogo::Padrao;
    p.tipo = tipo;
    p.titulo = titulo.empty() ? LegendaTipoDialogo(tipo) : titulo;
    p.texto = texto;
    p.botoes = botoes;
    p.padrao = padrao;
    p.semDono = semDono;
    // Captions are indexed by the button's enumerator value, so the enumerators must run from 0 to
    // QuantidadeBotoes - 1.
    for (int i = 0; i < ui::QuantidadeBotoes; ++i)
        if (botoes.Contem(static_cast<ui::Botao>(i)))
            p.legendas[i] = LegendaBotaoMensagem(static_cast<ui::Botao>(i));
    return ui::ApresentadorAtual().Mostrar(p);
}

void MostraMensagem(const std::string& texto, ui::TipoDialogo tipo, ui::Botoes botoes) {
    if (EhMarcacao(texto, botoes)) {
        TQVORMsgDlgHTMLUtil::Show(texto, tipo, ui::Botoes{ui::Botao::OK});
        return;
    }
    MostraDialogoPadrao(texto, tipo, botoes, PadraoDasRotinas(botoes));
}

ui::ResultadoModal PerguntaMensagem(const std::string& texto, ui::TipoDialogo tipo, ui::Botoes botoes,
                                    ui::Botao padrao) {
    return MostraDialogoPadrao(texto, tipo, botoes, padrao);
}

void MensagemOK(const std::string& texto, ui::TipoDialogo tipo) {
    MostraDialogoPadrao(texto, tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK);
}

std::string QuebraLinha() { return "\r"; }

}  // namespace qvor::shell
