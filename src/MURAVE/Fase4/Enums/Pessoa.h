// A supplier as the Fase 4 documents name it: the person type and the document that identifies it,
// built from the supplier's registration data.
#pragma once

#include <string>
#include <string_view>

namespace qvor::murave::fase4 {

struct TMuraveFase4Pessoa {
    std::string TipoPessoa;  // "PJ", "PF" or "PE"
    std::string Documento;
};

// The person type of a registration text, trimmed and in capitals (locale rules): "PJ", "J", "JURIDICA",
// "JURÍDICA" give "PJ"; "PF", "F", "FISICA", "FÍSICA" give "PF"; "PE", "E", "ESTRANGEIRO", "ESTRANGEIRA"
// give "PE"; anything else an empty text.
std::string NormalizarTipoPessoa(std::string_view texto);

// The person of a supplier's registration: foreign ("PE") when the trimmed flag is "S" ignoring ASCII
// case, otherwise the type of the type text, or by the document's digits ("PJ" above 11 digits, else
// "PF"). A foreign person keeps its trimmed foreign document (the trimmed document when that is empty);
// the others keep the digits of the document.
TMuraveFase4Pessoa MontarPessoa(std::string_view estrangeiro, std::string_view documentoEstrangeiro,
                                std::string_view documento, std::string_view tipoTexto);

}  // namespace qvor::murave::fase4
