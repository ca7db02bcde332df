#pragma once
// The filter controls of the batch list modules without a screen: an edit, a date, a drop-down list and
// a check box that hold what the test puts in them.
#include <string>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase4.h"

namespace qvor::test::lotes {

struct EditFalso : murave::servicos::IControleTextoFiltro {
    std::string t;
    std::string Texto() const override { return t; }
    void Limpa() override { t.clear(); }
};
struct DataFalsa : murave::servicos::IControleDataFiltro {
    db::TDateTime d = 0;
    db::TDateTime Data() const override { return d; }
    void Limpa() override { d = 0; }
};
struct ListaFalsa : murave::servicos::IControleListaLotes {
    std::vector<std::string> itens;
    int i = -1;
    int Indice() const override { return i; }
    std::string Texto() const override { return i < 0 ? std::string() : itens[static_cast<size_t>(i)]; }
    void SelecionaTexto(const std::string& t) override {
        for (size_t n = 0; n < itens.size(); ++n)
            if (itens[n] == t) i = static_cast<int>(n);
    }
    void Preenche(const std::vector<std::string>& v) override {
        itens = v;
        i = -1;
    }
    void SelecionaNenhum() override { i = -1; }
};
struct MarcaFalsa : murave::servicos::IControleMarcaLotes {
    bool m = false;
    bool Marcado() const override { return m; }
    void Limpa() override { m = false; }
    void Marca(bool marcado) override { m = marcado; }
};

}  // namespace qvor::test::lotes
