// The root functions of the annual budget documents' bindings.
#pragma once

#include <string_view>

#include "planning/xml/MURAVE_LOA_ATUALIZADA_2026_A.h"
#include "planning/xml/MURAVE_LOA_INICIAL_2011_A.h"

namespace qvor::planning::bindings::MURAVE_LOA_INICIAL_2011_A {

// The document element "LOAInicial" of a new document, in the namespace `ns` (none: the caller declares it).
inline TXMLLOAInicial_t GetLOAInicial(qvor::xml::TXMLDocument& documento, std::string_view ns = {}) {
    return qvor::xml::GetDocBinding<TXMLLOAInicial_t>(documento, "LOAInicial", ns);
}

}  // namespace qvor::planning::bindings::MURAVE_LOA_INICIAL_2011_A

namespace qvor::planning::bindings::MURAVE_LOA_ATUALIZADA_2026_A {

// The document element "LOAAtualizada" of a new document, in the namespace `ns` (none: the caller declares it).
inline TXMLLOAAtualizada_t GetLOAAtualizada(qvor::xml::TXMLDocument& documento, std::string_view ns = {}) {
    return qvor::xml::GetDocBinding<TXMLLOAAtualizada_t>(documento, "LOAAtualizada", ns);
}

// A fresh document of version "1.0" in `documento` (whatever it held) and its document element
// "LOAAtualizada", in the namespace `ns` (none: the caller declares it).
inline TXMLLOAAtualizada_t NewLOAAtualizada(qvor::xml::TXMLDocument& documento, std::string_view ns = {}) {
    documento = qvor::xml::TXMLDocument();
    documento.SetVersion("1.0");
    return GetLOAAtualizada(documento, ns);
}

}  // namespace qvor::planning::bindings::MURAVE_LOA_ATUALIZADA_2026_A
