#pragma once
// What the partner organisation did and who answers for the partnership: the activity report
// ("relatorio_atividades"), the general data of the beneficiary organisation
// ("dados_gerais_entidade_beneficiaria") and the officials of the granting body
// ("responsaveis_membros_orgao_concessor").
#include <set>
#include <string>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoRelatorioAtividades final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "RELATATividades"; }
    const JsonValue* MembroSecao() const override { return FParent.RelatorioAtividades(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    bool ValidateRN001(const JsonValue* programa);
    bool ValidateRN002(const JsonValue* meta);
    void ValidateRN010(const JsonValue* meta);

    int FMeta = -1;
    int FPeriodicicade = -1;
    std::set<std::string> FUniqueProgramas;  // folded names met in the whole report
    std::set<std::string> FUniqueMetas;      // folded goal codes met in the current programme
};

class TFase5ValidacaoDadosGeraisEntidade final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "DADOSGERAISENTIDADE"; }
    const JsonValue* MembroSecao() const override { return FParent.DadosGeraisEntidade(); }
    bool ValidateRNXXX() override { return true; }
    void ValidarRegras() override;
};

class TFase5ValidacaoResponsaveisOrgaoConcessor final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "RESPONSAVEISORGAOCONCESSOR"; }
    const JsonValue* MembroSecao() const override { return FParent.ResponsaveisOrgaoConcessor(); }
    bool ValidateRNXXX() override { return true; }
    void ValidarRegras() override;
};

}  // namespace qvor::murave::fase5::validacoes
