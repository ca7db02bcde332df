#pragma once
// The demo installation's contents: a fictional municipality, fiscal year 2026, with its client record,
// entities, the demo user (code "DEMO", an administrator) and, from the synthetic municipality, the chart,
// budget, registers, the journal of the whole year with both closing months and the same year's planning (laws,
// programs, budget and its alterations), as the demo builder writes them, the city hall's
// bid processes, adjustments and a commitment of 2026 at the steps of the court's Fase 4 sending order, and beside
// them the municipality's procurement year (every modality, adhesions, contracts and commitments), none of it sent.
// The main-window tests start the program on the same contents.
#include <filesystem>
#include <string>

#include "install/Installation.h"

namespace qvor::demo {

// The user code the launching program hands over for the demo user.
inline constexpr const char* kUsuarioDemo = "DEMO";

// The client's CNPJ (its MURAVE.INI section), the municipality's SIAFI code and the court's namespace base of
// the demo's settings, and the journal lines of its January.
inline constexpr const char* kCnpjDemo = "11.222.333/0001-81";
inline constexpr const char* kSiafiDemo = "9999";
inline constexpr const char* kNamespaceDemo = "http://tribunal.test";
inline constexpr long long kLinhasDiarioDemo = 3000;
// The entity of the demo's pension fund (the third one, after the city hall and the chamber).
inline constexpr int kEntidadePrevidenciaDemo = 3;
// The entity whose registers the city hall sends again in the joint package (it sends its own documents;
// its January registers are imported and marked for January).
inline constexpr int kEntidadeReenvioDemo = 4;

// The demo's MURAVE.INI: the client's section (output folder of 2026, SIAFI code), the namespace base and
// the Fase 4 environment (homologation: the demo's earlier sends were made there).
std::string MuraveIniDemo(const std::filesystem::path& pastaXml);

// The options of the demo installation (scriptsDir is the caller's).
install::InstallationOptions OpcoesDemo();

}  // namespace qvor::demo
