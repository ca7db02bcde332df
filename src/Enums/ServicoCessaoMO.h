// Services provided by labour cession (the service classification of the EFD-Reinf layout).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Enums/EnumUtils.h"

namespace qvor::enums {

enum class TServicoCessaoMOEnum : std::uint8_t {
#include "Enums/ServicoCessaoMOMembros.inc"
};

inline constexpr int kQuantidadeServicoCessaoMO = 31;

template <>
struct NomesEnum<TServicoCessaoMOEnum> {
    static std::span<const std::string_view> Nomes();
};

class TServicoCessaoMOEnumHelper {
public:
    TServicoCessaoMOEnumHelper() = delete;
    // 100000001 + ordinal; -1 for a value outside the list.
    static int ObterCodigo(TServicoCessaoMOEnum membro);
    // The description; empty outside the list.
    static std::string ObterDescricao(TServicoCessaoMOEnum membro);
};

}  // namespace qvor::enums
