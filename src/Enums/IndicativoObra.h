// The construction-work indicator of the EFD-Reinf layout.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Enums/EnumUtils.h"

namespace qvor::enums {

enum class TIndicativoObraEnum : std::uint8_t {
#include "Enums/IndicativoObraMembros.inc"
};

inline constexpr int kQuantidadeIndicativoObra = 3;

template <>
struct NomesEnum<TIndicativoObraEnum> {
    static std::span<const std::string_view> Nomes();
};

class TIndicativoObraEnumHelper {
public:
    TIndicativoObraEnumHelper() = delete;
    // 0 to 2; -1 for a value outside the list.
    static int ObterCodigo(TIndicativoObraEnum membro);
    // The description; empty outside the list.
    static std::string ObterDescricao(TIndicativoObraEnum membro);
};

}  // namespace qvor::enums
