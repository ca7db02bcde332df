// The Brazilian states of the bid lists (not in alphabetical order: AP before AM, MS and MT before MG, PR
// before PE, RS before RO, SP before SE), the conversion from a two-letter code, the states whose court has
// rules of its own, and the legal bases that a state's court accepts.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Enums/EnumUtils.h"
#include "Enums/LicitacaoDispensaInexigivel.h"
#include "shell/QVORUtils.h"

namespace qvor::enums {

enum class TLicitacaoUFEnum : std::uint8_t {
#include "Enums/LicitacaoUFMembros.inc"
};

inline constexpr int kQuantidadeLicitacaoUF = 28;

template <>
struct NomesEnum<TLicitacaoUFEnum> {
    static std::span<const std::string_view> Nomes();
};

// One item of a text list: its text and, optionally, an object carrying a code (the list's owner owns it).
struct TItemLista {
    std::string Texto;
    std::unique_ptr<shell::TStringObject> Objeto;
};
using TListaTextos = std::vector<TItemLista>;

class TLicitacaoUFEnumHelper {
public:
    TLicitacaoUFEnumHelper() = delete;

    // The two-letter code; empty for LicitacaoPadrao.
    static std::string ObterSigla(TLicitacaoUFEnum uf);
    // The legal bases the state's court accepts for the kind named by the text (it asks for waivers when it
    // contains "dispensa", for impossibility of competition when it contains "inexig", ignoring case) and
    // the fiscal year. A state without rules, or a text naming neither kind, gets the default sets.
    static TBasesLegais ObterBasesLegaisPermitidas(TLicitacaoUFEnum uf, std::string_view tipo, int ano);
    // Appends the allowed legal bases in ascending order: the court label as the text and, for a basis with
    // a court code, an object carrying the code. Nothing when the list is absent.
    static void ListarBasesLegais(TLicitacaoUFEnum uf, TListaTextos* lista, std::string_view tipo, int ano);
};

class TLicitacaoUFUtil {
public:
    TLicitacaoUFUtil() = delete;

    // The state of a two-letter code (trimmed, upper-cased); LicitacaoPadrao for any other text.
    // Raises std::logic_error when the two code tables disagree.
    static TLicitacaoUFEnum ConverterLicitacaoUFEnum(std::string_view sigla);
    // True for the states whose court has rules of its own (GO, MS, RJ, RS, SP).
    static bool VerificarLicitacaoUFEnumComRegras(TLicitacaoUFEnum uf);
    static bool VerificarLicitacaoUFEnumComRegras(std::string_view sigla);
};

namespace detalhe {
// The conversion against a given conversion table (27 codes in the enumeration's order), with the check
// against the codes of the members; ConverterLicitacaoUFEnum uses the table of the data file.
TLicitacaoUFEnum ConverterComTabela(std::string_view sigla, std::span<const std::string> tabelaConversao,
                                    bool posValidacao);
}  // namespace detalhe

}  // namespace qvor::enums
