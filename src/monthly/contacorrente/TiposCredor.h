#pragma once
// The current accounts keyed by creditor: advances granted (19), used (20) and returned (21), agreements
// granted (22), received (23) and settled (24), and contracts (25). The creditor is the diary's FORN_TIPO
// (a number written with two digits) and FORN_IDENT (as stored).
#include <string>

#include "monthly/contacorrente/ContasCorrentes.h"

namespace qvor::monthly::contacorrente {

// The descriptor of type 19, 20 or 21 (std::invalid_argument for any other).
DescritorTipo DescritorAdiantamento(int numero);
// The descriptor of type 22, 23 or 24 (std::invalid_argument for any other).
DescritorTipo DescritorConvenio(int numero);
DescritorTipo DescritorContratos();

// A whole number written with at least two digits ("1" -> "01", "123", "-1" -> "-01"); a text that is no
// whole number raises the conversion error.
std::string DoisDigitos(const std::string& numero);

}  // namespace qvor::monthly::contacorrente
