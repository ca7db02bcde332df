// TEnumConverter: the declared name and the ordinal of a member of any code-list enumeration of this folder.
// Each enumeration is one byte wide and has a name table generated from its data file (NomesEnum below),
// so the names are data: the legal bases read their law, article and items from them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qvor::enums {

// Specialised by every enumeration: Nomes() gives the members' declared names in ordinal order.
template <class T>
struct NomesEnum;

// Trims the characters up to the blank (control characters included) at both ends.
std::string_view Aparar(std::string_view texto);

class TEnumConverter {
public:
    TEnumConverter() = delete;

    // The member's declared name ("LicitacaoSP", "Lei8666_93_Art24_IncisoI"); empty for a value that is
    // no member.
    template <class T>
    static std::string ObterNome(T membro) {
        const std::span<const std::string_view> nomes = NomesEnum<T>::Nomes();
        const auto i = static_cast<std::size_t>(static_cast<std::uint8_t>(membro));
        return i < nomes.size() ? std::string(nomes[i]) : std::string();
    }

    // The member's ordinal (its single byte widened).
    template <class T>
    static int ObterOrdinal(T membro) {
        return static_cast<int>(static_cast<std::uint8_t>(membro));
    }
};

}  // namespace qvor::enums
