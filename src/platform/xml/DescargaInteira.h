// Long lists written ahead as a part of the whole document's text.
#pragma once

#include "platform/xml/Documento.h"

namespace qvor::xml {

// IniciaDescarga, with the items written ahead exactly as Texto() and Linhas() write them inside the whole
// document (attribute text beyond ASCII as it is, not as character references): the text handed to the output,
// ended by EscreveTexto, is then the text of Texto() of the whole document.
void IniciaDescargaDoTextoInteiro(TXMLDocument& documento, ISaidaTexto& saida);

}  // namespace qvor::xml
