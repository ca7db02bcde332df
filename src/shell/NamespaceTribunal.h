// The court's XML namespaces: every document family names its namespaces from the court's host origin (a
// setting of the installation) followed by "/murave/xml/" and the family's word.
#pragma once

#include <string>
#include <string_view>

namespace qvor::shell {

// The namespace base (scheme and host; trailing "/" dropped) followed by "/murave/xml/" and the word.
std::string NamespaceTribunal(std::string_view base, std::string_view palavra);

}  // namespace qvor::shell
