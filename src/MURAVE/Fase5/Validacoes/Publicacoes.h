#pragma once
// What the partner organisation published, and where: the purchasing regulation, the statement of
// physical and financial execution, the financial statements, the councils' opinions and minutes, and
// the activity report. Every list of publications goes through the one vehicle rule (Narrativas.h).
#include <set>
#include <string>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoPublicacaoRegulamentoCompras final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "PUBREGCOMPRAS"; }
    const JsonValue* MembroSecao() const override { return FParent.PublicacaoRegulamentoCompras(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidarLista(const char* lista, const std::string& mensagemAusente);
};

class TFase5ValidacaoPublicacaoExtratoExecucaoFisicaFinanceira final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "PUBEXTRATOEXEC"; }
    const JsonValue* MembroSecao() const override { return FParent.PublicacaoExtratoExecucaoFisicaFinanceira(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;
};

class TFase5ValidacaoDemonstracoesContabeis final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "DEMONSTRACOESCONTABEIS"; }
    const JsonValue* MembroSecao() const override { return FParent.DemonstracoesContabeis(); }
    void ValidarRegras() override;
};

class TFase5ValidacaoPublicacoesParecerAta final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "PUBPARECERATA"; }
    const JsonValue* MembroSecao() const override { return FParent.PublicacoesParecerAta(); }
    void ValidarRegras() override;

private:
    bool ValidateRN001(const JsonValue* parecer);
    void ValidateRN007(const JsonValue* parecer);
    void ValidateRN008(const JsonValue* parecer);
    void ValidateRN005(const JsonValue* parecer);
    // Some object element of the list has "tipo_parecer_ata" equal to the integer t.
    bool TemTipo(int t) const;

    int FItem = -1;
    std::set<int> FUniqueTipos;
};

class TFase5ValidacaoPublicacaoRelatorioAtividades final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "PUBRELATORIOATIVIDADES"; }
    const JsonValue* MembroSecao() const override { return FParent.PublicacaoRelatorioAtividades(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;
};

}  // namespace qvor::murave::fase5::validacoes
