#pragma once
// The five Fase 4 schemas kept in the program: "SCHEMA_EDITAL", "SCHEMA_LICITACAO", "SCHEMA_ATA",
// "SCHEMA_AJUSTE" and "SCHEMA_EMPENHO" (draft-07, UTF-8), looked up by name without regard to case.
#include <cstddef>
#include <string_view>

#include "platform/json/Json.h"

namespace qvor::murave::models::fase4 {

// The schema's text; empty for an unknown name.
std::string_view TextoEsquemaFase4(std::string_view nome);
// The schema parsed once per process and never changed; nullptr for an unknown name.
const json::JsonValue* EsquemaFase4(std::string_view nome);

namespace detail {
struct TArquivoEmbutido {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const TArquivoEmbutido kEsquemas[];
extern const std::size_t kQuantidadeEsquemas;
}  // namespace detail

}  // namespace qvor::murave::models::fase4
