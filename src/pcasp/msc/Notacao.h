#pragma once
// Condition texts kept in the notation the rules are written in: quoted literal pieces and the
// names A (first alias), B (second alias) and T (an inner text) joined by +, e.g.
//
//   " (" + A + ".compfr_stn = '3110') "
//
// Expande writes the pieces out with the given values. A template that breaks the notation is a
// fault of the tables themselves and raises std::logic_error.

#include <string>
#include <string_view>

namespace qvor::pcasp::msc {

std::string Expande(std::string_view modelo, std::string_view a, std::string_view b = {},
                    std::string_view t = {});

}  // namespace qvor::pcasp::msc
