/*
 * Converts two-letter codes to states, tells which courts have rules of their own and lists the
 * legal bases a court accepts. Two tables are loaded on first use and kept: Tabela() holds the
 * states by ordinal, Permitidas() the allowed members by table, kind and span of years.
 * ListarBasesLegais joins the two halves of the folder: it takes the allowed set from here and
 * asks the legal-basis helper for the code and label of each member. That helper in turn calls
 * back here to learn whether a state has rules, so loading Tabela() must not depend on it.
 */
#include "Enums/LicitacaoUF.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include "Enums/Listas.h"

namespace qvor::enums {

using murave::fase4::enums::CampoInteiro;
using murave::fase4::enums::MaiusculasLocalidade;
using murave::fase4::enums::MinusculasLocalidade;

namespace {

// Must follow the ordinals of the enumeration, since the loader compares the list with it row by
// row.
constexpr std::string_view kNomes[] = {
#include "Enums/LicitacaoUFNomes.inc"
};
static_assert(std::size(kNomes) == kQuantidadeLicitacaoUF);
constexpr int kEstados = kQuantidadeLicitacaoUF - 1;  // LicitacaoPadrao has no code

// Two code lists are kept on purpose apart: one gives a member's code, the other finds the member,
// and the conversion can check one against the other.
struct Estados {
    std::vector<std::string> siglas;     // by ordinal; empty for LicitacaoPadrao
    std::vector<std::string> conversao;  // the conversion table, 27 codes
    std::vector<bool> regras;            // by ordinal
};

const Estados& Tabela() {
    static const Estados t = [] {
        Estados e;
        for (const auto& l : LerLista(DadosLicitacaoUF, "LicitacaoUF", 5, true)) {
            if (l[1] != kNomes[e.siglas.size()])
                throw std::logic_error("lista LicitacaoUF: nome fora de ordem " + l[1]);
            e.siglas.push_back(l[2]);
            // Blank cells are skipped, so a code's position equals its ordinal only while the
            // states come before the member without a code.
            if (!l[3].empty()) e.conversao.push_back(l[3]);
            e.regras.push_back(l[4] == "S");
        }
        // A blank conversion cell in a state's row would shift the later codes; the count exposes
        // it.
        if (e.siglas.size() != kQuantidadeLicitacaoUF || e.conversao.size() != kEstados)
            throw std::logic_error("lista LicitacaoUF: número de estados errado");
        return e;
    }();
    return t;
}

// (table, kind, first year, last year) -> members of the allowed sets.
struct LinhaPermitidas {
    std::string tabela, tipo;
    int de = 0, ate = 0;
    TBasesLegais membros;
};

const std::vector<LinhaPermitidas>& Permitidas() {
    static const std::vector<LinhaPermitidas> t = [] {
        std::vector<LinhaPermitidas> r;
        for (const auto& l : LerLista(DadosBasesPermitidas, "BasesPermitidas", 5, false)) {
            LinhaPermitidas p{l[0], l[1], CampoInteiro(l[2], "BasesPermitidas"), CampoInteiro(l[3], "BasesPermitidas"), {}};
            for (int m : LerMembros(l[4], "BasesPermitidas")) {
                // Keeps member 0 and ordinals beyond the list out of the sets.
                if (m < 1 || m >= kQuantidadeBasesLegais)
                    throw std::logic_error("lista BasesPermitidas: membro inválido " + std::to_string(m));
                p.membros.set(static_cast<std::size_t>(m));
            }
            r.push_back(std::move(p));
        }
        return r;
    }();
    return t;
}

// Unites the matching rows, both end years included: a row from 2021 to 2023 serves 2021, 2022 and
// 2023. No match gives an empty set.
TBasesLegais Conjunto(const std::string& tabela, const std::string& tipo, int ano) {
    TBasesLegais r;
    for (const auto& p : Permitidas())
        if (p.tabela == tabela && p.tipo == tipo && p.de <= ano && ano <= p.ate) r |= p.membros;
    return r;
}

// The member of a trimmed, upper-cased two-letter code in the conversion table; LicitacaoPadrao otherwise.
TLicitacaoUFEnum Procurar(const std::string& sigla, std::span<const std::string> conversao) {
    // The caller trims and upper-cases first. The limit on the loop keeps a longer table from
    // yielding a value beyond the states.
    if (sigla.size() != 2) return TLicitacaoUFEnum::LicitacaoPadrao;
    for (std::size_t i = 0; i < conversao.size() && i < static_cast<std::size_t>(kEstados); ++i)
        if (conversao[i] == sigla) return static_cast<TLicitacaoUFEnum>(i);
    return TLicitacaoUFEnum::LicitacaoPadrao;
}

}  // namespace

std::span<const std::string_view> NomesEnum<TLicitacaoUFEnum>::Nomes() { return kNomes; }

std::string TLicitacaoUFEnumHelper::ObterSigla(TLicitacaoUFEnum uf) {
    const auto i = static_cast<std::size_t>(uf);
    return i < Tabela().siglas.size() ? Tabela().siglas[i] : std::string();
}

TLicitacaoUFEnum detalhe::ConverterComTabela(std::string_view sigla, std::span<const std::string> tabela,
                                             bool posValidacao) {
    const std::string texto = MaiusculasLocalidade(Aparar(sigla));
    const TLicitacaoUFEnum r = Procurar(texto, tabela);
    // Reads the code back from the member found. If a table had AM and AP swapped, "AM" would land
    // on AP's ordinal, whose code differs, and the call raises. LicitacaoPadrao is exempt because
    // it has no code to compare.
    if (posValidacao && r != TLicitacaoUFEnum::LicitacaoPadrao &&
        MaiusculasLocalidade(TLicitacaoUFEnumHelper::ObterSigla(r)) != texto)
        throw std::logic_error("Pós validação detectou um problema na conversão parâmetro ASigla (\"" +
                               std::string(sigla) + "\") para TLicitacaoUFEnum (\"" + TEnumConverter::ObterNome(r) +
                               "\"): não batem.");
    return r;
}

TLicitacaoUFEnum TLicitacaoUFUtil::ConverterLicitacaoUFEnum(std::string_view sigla) {
    return detalhe::ConverterComTabela(sigla, Tabela().conversao, true);
}

bool TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(TLicitacaoUFEnum uf) {
    if (uf == TLicitacaoUFEnum::LicitacaoPadrao) return false;
    const std::string sigla = TLicitacaoUFEnumHelper::ObterSigla(uf);
    // An ordinal outside the list also has an empty code and so counts as having no rules.
    if (sigla.empty()) return false;
    const auto& t = Tabela();
    for (std::size_t i = 0; i < t.siglas.size(); ++i)
        if (t.regras[i] && t.siglas[i] == sigla) return true;
    return false;
}

// Searches the table directly, without the read-back check of ConverterLicitacaoUFEnum, so unknown
// text simply gives false.
bool TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(std::string_view sigla) {
    const std::string texto = MaiusculasLocalidade(Aparar(sigla));
    if (texto.size() != 2) return false;
    return VerificarLicitacaoUFEnumComRegras(Procurar(texto, Tabela().conversao));
}

TBasesLegais TLicitacaoUFEnumHelper::ObterBasesLegaisPermitidas(TLicitacaoUFEnum uf, std::string_view tipo, int ano) {
    // Lower-casing lets "Dispensa" and "DISPENSA" match alike; a text may name both kinds and then
    // gets both sets.
    const std::string texto = MinusculasLocalidade(Aparar(tipo));
    const bool dispensa = texto.find("dispensa") != std::string::npos;
    const bool inexig = texto.find("inexig") != std::string::npos;
    TBasesLegais r;
    if (TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(uf)) {
        const std::string tabela = ObterSigla(uf);
        if (dispensa) r |= Conjunto(tabela, "DISPENSA", ano);
        if (inexig) r |= Conjunto(tabela, "INEXIG", ano);
    }
    // Also applies to a state with rules whose rows don't cover the year. The default replaces
    // only a wholly empty result: if one of two requested kinds was found, the other is not filled
    // in.
    if (r.none()) {
        // With neither kind named, both conditions hold and both sets are added; with only
        // "dispensa" named, the second fails.
        if (dispensa || !inexig) r |= Conjunto("PADRAO", "DISPENSA", ano);
        if (inexig || !dispensa) r |= Conjunto("PADRAO", "INEXIG", ano);
    }
    return r;
}

// Adds to what the list already holds without clearing it.
void TLicitacaoUFEnumHelper::ListarBasesLegais(TLicitacaoUFEnum uf, TListaTextos* lista, std::string_view tipo,
                                               int ano) {
    if (!lista) return;
    const TBasesLegais bases = ObterBasesLegaisPermitidas(uf, tipo, ano);
    // Empty for LicitacaoPadrao, which makes the helper use the default codes and labels.
    const std::string sigla = ObterSigla(uf);
    for (int i = 0; i < kQuantidadeBasesLegais; ++i) {
        if (!bases.test(static_cast<std::size_t>(i))) continue;
        const auto m = static_cast<TLicitacaoDispensaInexigivelEnum>(i);
        const std::string codigo = TLicitacaoDispensaInexigivelEnumHelper::ObterCodigoTCE(m, sigla, ano);
        TItemLista item{TLicitacaoDispensaInexigivelEnumHelper::ObterDescricaoTCE(m, sigla), nullptr};
        // A basis without a court code keeps a null object, so readers of the list must test it
        // before use.
        if (!codigo.empty()) item.Objeto = std::make_unique<shell::TStringObject>(codigo);
        // The item owns its object through a unique_ptr and can't be copied, hence the move.
        lista->push_back(std::move(item));
    }
}

}  // namespace qvor::enums
