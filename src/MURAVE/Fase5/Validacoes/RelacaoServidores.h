#pragma once
// The public servants seconded to the partner organisation ("servidores_cedidos", an array section).
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoRelacaoServidores final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "RELSERVIDORES"; }
    const JsonValue* MembroSecao() const override { return FParent.RelacaoServidores(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    friend class TFase5ValidacaoBase;
    template <int N>
    void ValidateRN();
    std::string Caminho(const char* campo) const;

    std::set<std::pair<std::string, std::string>> FUniqueList;  // (CPF, initial date text) met so far
    Dia FInicioPeriodo{};
    Dia FFimPeriodo{};
    int FAnoPeriodo = 0;
    const JsonValue* FElemento = nullptr;
    std::optional<std::string> FCPF;
    std::optional<std::string> FDataInicial;
    std::optional<std::string> FDataFinal;
};

}  // namespace qvor::murave::fase5::validacoes
