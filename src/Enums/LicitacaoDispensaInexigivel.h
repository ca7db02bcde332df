// The legal bases of direct contracting (waiver "Dispensa", impossibility of competition "Inexigibilidade")
// and a few related references. A member's name is data: its law, article, paragraph, inciso and alinea
// are read from it. Each state court with rules (GO, MS, RJ, RS, SP) has its own codes and labels; every
// other state uses the default ones (MT with three additions of its own).
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Enums/EnumUtils.h"

namespace qvor::enums {

enum class TLicitacaoDispensaInexigivelEnum : std::uint8_t {
#include "Enums/LicitacaoDispensaInexigivelMembros.inc"
};

inline constexpr int kQuantidadeBasesLegais = 197;

// A set of legal bases, indexed by ordinal (200 places, of which 0 to 196 are used).
using TBasesLegais = std::bitset<200>;

template <>
struct NomesEnum<TLicitacaoDispensaInexigivelEnum> {
    static std::span<const std::string_view> Nomes();
};

class TLicitacaoDispensaInexigivelEnumHelper {
public:
    TLicitacaoDispensaInexigivelEnumHelper() = delete;

    // The law label ("Lei 8.666/93"); empty when the name holds none of the known laws.
    static std::string ObterLei(TLicitacaoDispensaInexigivelEnum membro);
    // "Dispensa", "Inexigibilidade" or empty.
    static std::string ObterTipo(TLicitacaoDispensaInexigivelEnum membro);
    // The parts read from the name: article ("24"), paragraph ("2"), inciso ("Caput", "IV", "III_IV_V"),
    // alinea ("A", "P1"); empty when the name has none, and for member 0.
    static std::string ObterArtigo(TLicitacaoDispensaInexigivelEnum membro);
    static std::string ObterParagrafo(TLicitacaoDispensaInexigivelEnum membro);
    static std::string ObterInciso(TLicitacaoDispensaInexigivelEnum membro);
    static std::string ObterAlinea(TLicitacaoDispensaInexigivelEnum membro);
    // The wording of the cited provision (lines separated by CR LF); empty where none is kept.
    static std::string ObterTextoLegal(TLicitacaoDispensaInexigivelEnum membro);
    // Where the provision's current wording comes from; empty for most members.
    static std::string ObterRedacao(TLicitacaoDispensaInexigivelEnum membro);
    // The state court's code. The state text is upper-cased but not trimmed ("go" is GO, " GO" is not);
    // MS has one table up to the fiscal year 2022 and another from 2023.
    static std::string ObterCodigoTCE(TLicitacaoDispensaInexigivelEnum membro, std::string_view estado, int ano);
    // The state court's label; an empty label is replaced by the citation. Empty for member 0.
    static std::string ObterDescricaoTCE(TLicitacaoDispensaInexigivelEnum membro, std::string_view estado);
    // The citation: "Art. 24, inciso I, Lei 8.666/93".
    static std::string Formatar(TLicitacaoDispensaInexigivelEnum membro);
};

}  // namespace qvor::enums
