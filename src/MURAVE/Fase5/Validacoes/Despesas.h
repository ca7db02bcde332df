#pragma once
// How the partner organisation spent the money: its contracts ("contratos"), the fiscal documents it
// received ("documentos_fiscais") and its payments ("pagamentos"). The three run their pre-check per
// element: an element that fails it is reported and skipped.
#include <optional>
#include <set>
#include <string>

#include "MURAVE/Fase5/Validacoes/Financeiro.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoContratos final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "CONTRATOS"; }
    const JsonValue* MembroSecao() const override { return FParent.Contratos(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    bool ValidateRNXXXElemento();
    void ValidateRN001();
    void ValidateRN002();
    void ValidateRN003();
    void ValidateRN004();
    void ValidateRN005();
    void ValidateRN006();
    void ValidateRN007();
    void ValidateRN008();
    void ValidateRN009();
    std::string Caminho(const char* resto = "") const;

    std::set<TChave> FUniqueList;
    const JsonValue* FElemento = nullptr;
    std::string FNumero;
};

class TFase5ValidacaoDocumentosFiscais final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "DOCFISCAIS"; }
    const JsonValue* MembroSecao() const override { return FParent.DocumentosFiscais(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    bool ValidateRNXXXElemento();
    void ValidateRN001();
    void ValidateRN002();
    void ValidateRN003();
    void ValidateRN004();
    void ValidateRN005();
    void ValidateRN006();
    void ValidateRN007();
    std::string Caminho(const char* resto = "") const;

    std::set<TChave> FUniqueList;
    std::optional<Dia> FFimPeriodo;
    const JsonValue* FElemento = nullptr;
    const JsonValue* FCredor = nullptr;
    std::string FNumero;
};

class TFase5ValidacaoPagamentos final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "PAGAMENTOS"; }
    const JsonValue* MembroSecao() const override { return FParent.Pagamentos(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    bool ValidateRNXXXElemento();
    void ValidateRN001();
    void ValidateRN002();
    void ValidateRN003();
    void ValidateRN004();
    std::string Caminho(const char* resto = "") const;

    std::set<TChave> FUniqueList;
    std::optional<Dia> FInicioPeriodo;
    std::optional<Dia> FFimPeriodo;
    const JsonValue* FElemento = nullptr;
    const JsonValue* FDocumento = nullptr;
};

}  // namespace qvor::murave::fase5::validacoes
