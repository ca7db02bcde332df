// Layout templates of reports as our own versioned JSON text:
//   {"formato": "QVOR-RELATORIO", "versao": 1, "nome": ..., "unidade": "mm", "orientacao": "retrato",
//    "papel": {...}, "bandas": [{"tipo": "detalhe", "altura": 5, "itens": [...]}, ...],
//    "grupos": [{"nome": ..., "campo": ..., "cabecalho": {band}, "rodape": {band}}, ...]}
// A template holds the page setup, the bands with their items and the groups with their bands; the
// data source and the output settings stay with the report. Members added after the first templates
// ("grupos", an item's "alterna" and "preenchimento") are optional and written only when used, so
// earlier templates load and save as they were. Bytes of any other format are recognised as foreign and not loaded.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/report/Relatorio.h"

namespace qvor::report {

inline constexpr const char* kFormatoLayout = "QVOR-RELATORIO";
inline constexpr int kVersaoLayout = 1;

class ErroLayout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string SalvaLayout(const Relatorio& r);
// Replaces the report's page setup and bands; ErroLayout for foreign or damaged bytes (the report is
// left unchanged then).
void CarregaLayout(Relatorio& r, std::string_view bytes);
// True when the bytes are a template of this format and a version this program reads.
bool EhLayoutProprio(std::string_view bytes);
// How a stored layout is listed: "" for our own format, otherwise a short description of the other one.
std::string DescricaoFormatoLayout(std::string_view bytes);

// Template files.
void SalvaLayoutArquivo(const Relatorio& r, const std::string& arquivo);
void CarregaLayoutArquivo(Relatorio& r, const std::string& arquivo);
std::string LeArquivo(const std::string& arquivo);   // ErroLayout when it cannot be read

}  // namespace qvor::report
