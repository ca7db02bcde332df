#pragma once
// The coverage tests' verdict on one document kind: every declaration or value no file used, as the walker's
// topmost list gives them (what an unused member holds is implied by that member's entry), is in the
// reviewed list (but those starting with `ignorado`, which the caller checks otherwise), and every entry of
// the list is declared by the schemas and in that list (an entry the files reach, or one an unused parent
// implies, is no exception of its own). Each miss is a test failure naming the kind and the entry.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::test {

void ConfereExcecoes(const std::string& tipo, const std::vector<std::string>& naoUsados, const std::vector<std::string>& todos,
                     const std::map<std::string, std::map<std::string, std::string>>& excecoes,
                     std::string_view ignorado = {});

}  // namespace qvor::test
