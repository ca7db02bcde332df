/*
 * Declares the employee checks, whose numbered rules are specialisations of one member template
 * and share the current record through the fields below.
 */
#pragma once
// The partner organisation's employees ("relacao_empregados", an array section).
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoRelacaoEmpregados final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "RELEMPREGADOS"; }
    const JsonValue* MembroSecao() const override { return FParent.RelacaoEmpregados(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    // Friendship lets the base class reach the private ValidateRN.
    friend class TFase5ValidacaoBase;
    template <int N>
    void ValidateRN();
    std::string Caminho(const char* campo) const;

    std::set<std::pair<std::string, std::string>> FUniqueList;  // (CPF, admission text) met so far
    Dia FFimPeriodo{};
    int FAno = 0;
    // Not owned: it points into the parsed document and is replaced for each record.
    const JsonValue* FElemento = nullptr;
    std::string FCPF;
    std::string FDataAdmissao;
    // Empty when the record has no such text, which the rules tell apart from a present value.
    std::optional<std::string> FDataDemissao;
    std::optional<std::string> FCBO;
};

}  // namespace qvor::murave::fase5::validacoes
