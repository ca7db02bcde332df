#pragma once
// The commitments the public body made to the partner organisation ("empenhos", an array section).
#include <optional>
#include <set>
#include <string>

#include "MURAVE/Fase5/Validacoes/Financeiro.h"

namespace qvor::murave::fase5::validacoes {

// The commitment key: "numero" and "data_emissao" read as text (empty when absent).
TChave ChaveEmpenho(const JsonValue* objeto);

class TFase5ValidacaoEmpenhos final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "EMPENHOS"; }
    const JsonValue* MembroSecao() const override { return FParent.Empenhos(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidateRN001(const JsonValue* e);
    void ValidateRN002();
    void ValidateRN003(const JsonValue* e);
    void ValidateRN004(const JsonValue* e);

    // The keys met so far, their parts folded by the Unicode case rules (numbers differing only in the
    // case of their letters are duplicates).
    std::set<TChave> FUniqueList;
    std::optional<Dia> FFimPeriodo;
};

}  // namespace qvor::murave::fase5::validacoes
