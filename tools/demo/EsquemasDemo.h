#pragma once
// The schema folder of the demo installation: the schemas under tests/ that the program's documents are
// checked against, laid out as the XML viewer looks for them (one folder per document family under one root,
// each family's schema under its court name). The sets whose common schemas differ from the monthly ones
// (planning, bids) keep a folder of their own, and the family's schema is a small one that includes theirs.
#include <filesystem>
#include <string>

namespace qvor::demo {

// The folder under the demo installation that holds the schemas.
inline constexpr const char* kPastaEsquemasDemo = "xsd";

// Writes the schema folder `destino` from the tests' folder `testes` (replacing what an earlier run left
// there), the namespaces under the court's host `base` (the installation's namespace base, e.g.
// "http://tribunal.test"). Throws std::runtime_error naming the file on failure.
void InstalaEsquemas(const std::filesystem::path& testes, const std::filesystem::path& destino, const std::string& base);

}  // namespace qvor::demo
