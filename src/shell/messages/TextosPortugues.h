#pragma once
// The Portuguese texts that replace the component library's English ones (dialog captions and buttons,
// standard button kinds, keyboard names, the library's error messages). The table is the data file
// TextosPortugues.tsv, built into the program.

#include "platform/ui/dialogos/Dialogos.h"

#include <string>
#include <string_view>
#include <vector>

namespace qvor::shell {

// Where an English text is shown: one text may read differently in a message dialog and on a standalone
// button ("OK" is "Ok" in a message dialog, "OK" on a button of the OK kind).
enum class ContextoTexto { Dialogo, Botao, Geral };

struct TraducaoTexto {
    ContextoTexto contexto;
    std::string ingles;
    std::string portugues;
};

// The whole table, in the order of replacement.
const std::vector<TraducaoTexto>& TabelaTraducoes();

// The Portuguese text of a library text; the text itself when it is not in the table. A text is looked up
// in its context first, then among the message-dialog texts, then among the general texts.
std::string TraduzTextoBiblioteca(std::string_view ingles, ContextoTexto contexto = ContextoTexto::Geral);

// The English text of a message-dialog button and of a standalone button of that kind.
const char* TextoInglesBotaoMensagem(ui::Botao b);
const char* TextoInglesBotaoAvulso(ui::Botao b);

// Captions of the standard message dialog: "Aviso", "Erro", "Informação", "Confirme"; the application's
// title for the custom kind.
std::string LegendaTipoDialogo(ui::TipoDialogo tipo);
std::string LegendaBotaoMensagem(ui::Botao b);  // "&Sim", "&Não", "Ok", "Cancelar", ...
std::string LegendaBotaoAvulso(ui::Botao b);    // "OK", "Cancelar", "&Sim", ..., "Abortar"

}  // namespace qvor::shell
