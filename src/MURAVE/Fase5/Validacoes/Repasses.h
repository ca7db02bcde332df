#pragma once
// The transfers the public body made ("repasses", an array section), each matched to a commitment of
// the same document, with the amounts transferred totalled per commitment after the walk.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MURAVE/Fase5/Validacoes/Financeiro.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoRepasses final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "REPASSES"; }
    const JsonValue* MembroSecao() const override { return FParent.Repasses(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    const JsonValue* ValidateRN001(const JsonValue* r);
    void ValidateRN002(const JsonValue* r, const JsonValue* empenho);
    void ValidateRN003(const JsonValue* r, const JsonValue* empenho);
    void ValidateRN004();
    void ValidateRN005(const JsonValue* r);
    void ValidateRN006(const JsonValue* r);

    std::optional<Dia> FFimPeriodo;
    // Keys compared exactly; the first commitment of a key wins.
    std::map<TChave, const JsonValue*> FEmpenhosMap;
    // The exact sums per commitment, in the order they were first created; empty once a sum leaves the
    // decimal's range (it can then no longer be compared).
    std::vector<std::pair<TChave, std::optional<db::Decimal>>> FRepasseSums;
    std::map<TChave, std::size_t> FIndiceSomas;
};

}  // namespace qvor::murave::fase5::validacoes
