// A document's text taken as lines while it is written, and long lists written ahead as a part of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/Documento.h"

namespace qvor::xml {

// The text handed over taken as lines, split at '\n' (a piece may end inside a line; the next goes on with
// it), appended to the lines given.
class SaidaLinhas : public ISaidaTexto {
public:
    explicit SaidaLinhas(std::vector<std::string>& linhas) : linhas_(linhas) {}
    void Escreve(std::string_view trecho) override;
    // Ends the document's text into the lines (EscreveTexto: what was not written ahead), then drops the empty
    // lines at the end: the lines are then those of Linhas() of the whole document. Once only.
    void Conclui(const TXMLDocument& documento);

private:
    std::vector<std::string>& linhas_;
    bool aberta_ = false;
    bool concluida_ = false;
};

// IniciaDescarga, with the items written ahead exactly as Texto() and Linhas() write them inside the whole
// document (attribute text beyond ASCII as it is, not as character references): the text handed to the output,
// ended by EscreveTexto, is then the text of Texto() of the whole document.
void IniciaDescargaDoTextoInteiro(TXMLDocument& documento, ISaidaTexto& saida);

}  // namespace qvor::xml
