// Kinds of acquisition of rural production (the rural-acquisition indicator of the EFD-Reinf layout).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Enums/EnumUtils.h"

namespace qvor::enums {

enum class TIndicativoAquisicaoRuralEnum : std::uint8_t {
#include "Enums/IndicativoAquisicaoRuralMembros.inc"
};

inline constexpr int kQuantidadeIndicativoAquisicaoRural = 7;

template <>
struct NomesEnum<TIndicativoAquisicaoRuralEnum> {
    static std::span<const std::string_view> Nomes();
};

class TIndicativoAquisicaoRuralEnumHelper {
public:
    TIndicativoAquisicaoRuralEnumHelper() = delete;
    // True for the legal-person kinds (codes 3 and 6).
    static bool EhPessoaJuridica(TIndicativoAquisicaoRuralEnum membro);
    // 1 to 7; -1 for a value outside the list.
    static int ObterCodigo(TIndicativoAquisicaoRuralEnum membro);
    // The description; empty outside the list.
    static std::string ObterDescricao(TIndicativoAquisicaoRuralEnum membro);
};

}  // namespace qvor::enums
