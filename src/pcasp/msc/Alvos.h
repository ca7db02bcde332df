#pragma once
// The controls that the category filters and the follow-up code lists fill, as small interfaces
// without widgets (the Qt adapters live in pcasp/forms). An operation receives "any object":
// it tests which of these kinds the object is and leaves every other object untouched.

#include <string>
#include <vector>

namespace qvor::pcasp::msc {

// Any object handed to an operation as its control.
class TObjetoControle {
public:
    virtual ~TObjetoControle() = default;
};

// A check list: its item index is the category number.
class IListaMarcavel : public virtual TObjetoControle {
public:
    virtual void Limpa() = 0;
    virtual void Adiciona(const std::string& legenda) = 0;
    virtual int Quantidade() const = 0;
    virtual bool Marcado(int indice) const = 0;
};

// A list of category numbers (the list form of the education and health filter).
class TListaInteiros : public virtual TObjetoControle {
public:
    TListaInteiros() = default;
    explicit TListaInteiros(std::vector<int> itens) : Itens(std::move(itens)) {}
    std::vector<int> Itens;
};

// A combo box with an item list and a value list (the value of the n-th item is the n-th value).
class IComboItensValores : public virtual TObjetoControle {
public:
    // Both lists are cleared; the items become `textos` and the values `codigos`.
    virtual void Preenche(const std::vector<std::string>& textos, const std::vector<std::string>& codigos) = 0;
};

// A plain combo box: an item list only.
class IComboItens : public virtual TObjetoControle {
public:
    virtual void PreencheItens(const std::vector<std::string>& textos) = 0;
};

// A data grid whose columns are bound to fields and may carry a pick list.
class IGradeListaEscolha : public virtual TObjetoControle {
public:
    virtual int QuantidadeColunas() const = 0;
    virtual std::string NomeCampo(int coluna) const = 0;
    // The column's pick list is cleared and receives `textos` in order.
    virtual void DefineListaEscolha(int coluna, const std::vector<std::string>& textos) = 0;
};

// A list of texts (no widget).
class IListaTextos : public virtual TObjetoControle {
public:
    virtual void PreencheTextos(const std::vector<std::string>& textos) = 0;
};

// Plain in-memory forms of the targets, for headless callers and tests.
class TListaMarcavel : public IListaMarcavel {
public:
    struct Item {
        std::string Legenda;
        bool Marcado = false;
    };
    void Limpa() override { Itens.clear(); }
    void Adiciona(const std::string& legenda) override { Itens.push_back({legenda, false}); }
    int Quantidade() const override { return static_cast<int>(Itens.size()); }
    bool Marcado(int indice) const override { return Itens.at(static_cast<size_t>(indice)).Marcado; }
    std::vector<Item> Itens;
};

class TListaTextos : public IListaTextos {
public:
    void PreencheTextos(const std::vector<std::string>& textos) override { Textos = textos; }
    std::vector<std::string> Textos;
};

}  // namespace qvor::pcasp::msc
