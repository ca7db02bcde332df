#pragma once
// The goods acquired, received on loan, and written off or returned ("relacao_bens", an object section
// holding six lists: movable goods first, then immovable ones).
#include <string>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoRelacaoBens final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "RELBENS"; }
    const JsonValue* MembroSecao() const override { return FParent.RelacaoBens(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    friend class TFase5ValidacaoBase;
    template <int N>
    void ValidateRN();

    Dia FInicioPeriodo{};
    Dia FFimPeriodo{};
};

}  // namespace qvor::murave::fase5::validacoes
