#pragma once
// The partner organisation's declarations, the term of cession of public goods, the dates of its
// rendering of accounts and its transparency on the internet (object sections: rules run once, in
// ascending order, after the pre-check).
#include <initializer_list>
#include <optional>
#include <string>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoDeclaracoes final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "DECLARACOES"; }
    const JsonValue* MembroSecao() const override { return FParent.Declaracoes(); }
    void ValidarRegras() override;

private:
    void ValidateRN001();
    void ValidateRN002();
    void ValidateRN003();
    void ValidateRN004(const JsonValue* elemento, std::initializer_list<const char*> campos);
};

// Runs for every document, its member present or not.
class TFase5ValidacaoTermoRelacaoBensCedidos final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "TERMORELACAOBENSCEDIDOS"; }
    const JsonValue* MembroSecao() const override { return FParent.TermoRelacaoBensCedidos(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;
};

class TFase5ValidacaoPrestacaoContasEntidadeBeneficiaria final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "PRESTACAOCONTASENTIDADE"; }
    const JsonValue* MembroSecao() const override { return FParent.PrestacaoContasEntidadeBeneficiaria(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidateRN001();
    void ValidateRN002();

    std::optional<TPeriodoPrestacao> FPeriodo;  // the accountability period, once computed
};

class TFase5ValidacaoTransparencia final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "TRANSPARENCIA"; }
    const JsonValue* MembroSecao() const override { return FParent.Transparencia(); }
    void ValidarRegras() override;
};

}  // namespace qvor::murave::fase5::validacoes
