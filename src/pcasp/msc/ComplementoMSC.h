#pragma once
// MSC information complements: the select items ("S"), the joins ("L") and the group-by items
// ("G") with which a query over the journal CONDIA_TCE (alias A) adds the complements of the
// accounting balance matrix to its rows, by complement kind and fiscal year.
//
//   auto s = ComplementoMSC(ctx, 6, "S");   // " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ..."
//   auto l = ComplementoMSC(ctx, 6, "L");   // " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ..."
//   SELECT <s> A.BALCO, SUM(...) FROM CONDIA_TCE A <l> ... GROUP BY A.BALCO <g>
//
// No value (std::nullopt / std::monostate) answers a letter or kind that has no fragment; kind 0
// answers the empty text.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pcasp/msc/Contexto.h"

namespace qvor::pcasp::msc {

// Fragment of a kind for the fiscal year (compared as text with "2018" to "2021"; any other year
// takes the table of the other years). Kind 6 with "L" takes its revenue join by the revenue-code
// length, which must be 8 to 11 (any other length raises std::invalid_argument).
std::optional<std::string> ComplementoMSC(const TContextoMSC& ctx, int tipo, std::string_view parte);

// The key fields ("A") or a fragment by entity type, for fiscal years from 2022.
using TCamposChaveMSC = std::vector<std::string>;
using TValorMSC = std::variant<std::monostate, std::string, TCamposChaveMSC>;
TValorMSC ComplementoMSCTipoEntidade(const TContextoMSC& ctx, int tipo, std::string_view parte);

// A fragment of the catalogues by its name (S1, L7b, J17, TS2c ...); empty view when unknown.
std::string_view FragmentoMSC(std::string_view nome);

}  // namespace qvor::pcasp::msc
