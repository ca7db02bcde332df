// The three code lists of the EFD-Reinf layout.
#include <array>
#include <stdexcept>
#include <vector>

#include "Enums/IndicativoAquisicaoRural.h"
#include "Enums/IndicativoObra.h"
#include "Enums/Listas.h"
#include "Enums/ServicoCessaoMO.h"

namespace qvor::enums {

using murave::fase4::enums::CampoInteiro;

namespace {

constexpr std::string_view kNomesServico[] = {
#include "Enums/ServicoCessaoMONomes.inc"
};
constexpr std::string_view kNomesRural[] = {
#include "Enums/IndicativoAquisicaoRuralNomes.inc"
};
constexpr std::string_view kNomesObra[] = {
#include "Enums/IndicativoObraNomes.inc"
};
// The name arrays are indexed by ordinal like the tables, so a member added without its name, or
// the reverse, stops the build here.
static_assert(std::size(kNomesServico) == kQuantidadeServicoCessaoMO);
static_assert(std::size(kNomesRural) == kQuantidadeIndicativoAquisicaoRural);
static_assert(std::size(kNomesObra) == kQuantidadeIndicativoObra);

// One row reduced to what the helpers return. The ordinal is not kept, since the row's position in
// the vector already equals it.
struct Linha {
    int codigo = -1;
    bool pessoaJuridica = false;
    std::string descricao;
};

// Columns: ordinal, name, code, [legal person,] description.
std::vector<Linha> Ler(const char* dados, std::string_view nome, std::size_t campos, std::size_t quantidade) {
    std::vector<Linha> r;
    for (const auto& l : LerLista(dados, nome, campos, true)) {
        Linha linha;
        linha.codigo = CampoInteiro(l[2], nome);
        // Only the five-column table has the legal person column; in the four-column ones l[3] is
        // already the description, and the flag stays false.
        if (campos == 5) linha.pessoaJuridica = l[3] == "S";
        linha.descricao = l.back();
        r.push_back(std::move(linha));
    }
    // LerLista has proved that the ordinals run from 0 without gaps, so comparing the count is
    // enough to know that each member has its row.
    if (r.size() != quantidade) throw std::logic_error("lista " + std::string(nome) + ": número de membros errado");
    return r;
}

// The table is parsed on the first call and then kept for the life of the program, so pointers
// into it stay valid. If Ler throws, the static stays uninitialised and the next call parses
// again.
const std::vector<Linha>& Servicos() {
    static const auto t = Ler(DadosServicoCessaoMO, "ServicoCessaoMO", 4, kQuantidadeServicoCessaoMO);
    return t;
}
const std::vector<Linha>& Rurais() {
    static const auto t = Ler(DadosIndicativoAquisicaoRural, "IndicativoAquisicaoRural", 5,
                              kQuantidadeIndicativoAquisicaoRural);
    return t;
}
const std::vector<Linha>& Obras() {
    static const auto t = Ler(DadosIndicativoObra, "IndicativoObra", 4, kQuantidadeIndicativoObra);
    return t;
}

// Uses the member's numeric value as the row index and returns null past the end, as for a value
// cast from an unknown number. The callers turn that null into -1, an empty text or false.
template <class T>
const Linha* Achar(const std::vector<Linha>& t, T membro) {
    const auto i = static_cast<std::size_t>(membro);
    return i < t.size() ? &t[i] : nullptr;
}

}  // namespace

std::span<const std::string_view> NomesEnum<TServicoCessaoMOEnum>::Nomes() { return kNomesServico; }
std::span<const std::string_view> NomesEnum<TIndicativoAquisicaoRuralEnum>::Nomes() { return kNomesRural; }
std::span<const std::string_view> NomesEnum<TIndicativoObraEnum>::Nomes() { return kNomesObra; }

int TServicoCessaoMOEnumHelper::ObterCodigo(TServicoCessaoMOEnum m) {
    const Linha* l = Achar(Servicos(), m);
    return l ? l->codigo : -1;
}
std::string TServicoCessaoMOEnumHelper::ObterDescricao(TServicoCessaoMOEnum m) {
    const Linha* l = Achar(Servicos(), m);
    return l ? l->descricao : std::string();
}

// False has two meanings here: the row is not marked "S", or the value is outside the list.
// ObterCodigo tells them apart, as it gives -1 for the second.
bool TIndicativoAquisicaoRuralEnumHelper::EhPessoaJuridica(TIndicativoAquisicaoRuralEnum m) {
    const Linha* l = Achar(Rurais(), m);
    return l && l->pessoaJuridica;
}
int TIndicativoAquisicaoRuralEnumHelper::ObterCodigo(TIndicativoAquisicaoRuralEnum m) {
    const Linha* l = Achar(Rurais(), m);
    return l ? l->codigo : -1;
}
std::string TIndicativoAquisicaoRuralEnumHelper::ObterDescricao(TIndicativoAquisicaoRuralEnum m) {
    const Linha* l = Achar(Rurais(), m);
    return l ? l->descricao : std::string();
}

int TIndicativoObraEnumHelper::ObterCodigo(TIndicativoObraEnum m) {
    const Linha* l = Achar(Obras(), m);
    return l ? l->codigo : -1;
}
std::string TIndicativoObraEnumHelper::ObterDescricao(TIndicativoObraEnum m) {
    const Linha* l = Achar(Obras(), m);
    return l ? l->descricao : std::string();
}

}  // namespace qvor::enums
