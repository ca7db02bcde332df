#pragma once
// How the partner organisation spent the money: its contracts ("contratos"), the fiscal documents it
// received ("documentos_fiscais") and its payments ("pagamentos"). The three run their pre-check per
// element: an element that fails it is reported and skipped.
#include <optional>
#include <set>
#include <string>

#include "MURAVE/Fase5/Validacoes/Financeiro.h"

namespace qvor::murave::fase5::validacoes {

// The walk the three share: each object of the section's list is the current element; its pre-check runs
// under rule "XXX", and its rules only when the pre-check passes.
class TFase5ValidacaoElementos : public TFase5ValidacaoBase {
protected:
    // "membro" is the section's list as paths name it.
    TFase5ValidacaoElementos(IFase5ValidacoesConformidade& AParent, const char* membro)
        : TFase5ValidacaoBase(AParent), FMembro(membro) {}
    void ValidarRegras() final;
    // False (after its own finding) when the element cannot be checked.
    virtual bool ValidateRNXXXElemento() = 0;
    virtual void ValidarElemento() = 0;
    // The element's object member "nome" must be there; otherwise the finding "mensagem".
    bool ExigeObjeto(const char* nome, const char* mensagem);
    // "#.<list>[<index>]" followed by resto.
    std::string Caminho(const std::string& resto = "") const;
    // The element's date member "campo", as written and as a day. Nothing when it is absent; nothing either
    // when it is no ISO date, after the finding antes + "<the text>" + depois at the member, with hint dica.
    struct TDataLida {
        std::string texto;
        Dia dia;
    };
    std::optional<TDataLida> LerData(const char* campo, const std::string& antes, const std::string& depois,
                                     const std::string& dica);

    std::set<TChave> FUniqueList;
    const JsonValue* FElemento = nullptr;

private:
    const char* FMembro;
};

class TFase5ValidacaoContratos final : public TFase5ValidacaoElementos {
public:
    explicit TFase5ValidacaoContratos(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoElementos(AParent, "contratos") {}

protected:
    std::string CodigoSecao() const override { return "CONTRATOS"; }
    const JsonValue* MembroSecao() const override { return FParent.Contratos(); }
    bool ValidateRNXXXElemento() override;
    void ValidarElemento() override;

private:
    friend class TFase5ValidacaoBase;
    template <int N>
    void ValidateRN();

    std::string FNumero;
};

class TFase5ValidacaoDocumentosFiscais final : public TFase5ValidacaoElementos {
public:
    explicit TFase5ValidacaoDocumentosFiscais(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoElementos(AParent, "documentos_fiscais") {}

protected:
    std::string CodigoSecao() const override { return "DOCFISCAIS"; }
    const JsonValue* MembroSecao() const override { return FParent.DocumentosFiscais(); }
    bool ValidateRNXXXElemento() override;
    void ValidarElemento() override;

private:
    friend class TFase5ValidacaoBase;
    template <int N>
    void ValidateRN();

    std::optional<Dia> FFimPeriodo;
    const JsonValue* FCredor = nullptr;
    std::string FNumero;
};

class TFase5ValidacaoPagamentos final : public TFase5ValidacaoElementos {
public:
    explicit TFase5ValidacaoPagamentos(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoElementos(AParent, "pagamentos") {}

protected:
    std::string CodigoSecao() const override { return "PAGAMENTOS"; }
    const JsonValue* MembroSecao() const override { return FParent.Pagamentos(); }
    bool ValidateRNXXXElemento() override;
    void ValidarElemento() override;

private:
    friend class TFase5ValidacaoBase;
    template <int N>
    void ValidateRN();

    std::optional<Dia> FInicioPeriodo;
    std::optional<Dia> FFimPeriodo;
    const JsonValue* FDocumento = nullptr;
};

}  // namespace qvor::murave::fase5::validacoes
