/*
 * Answers a generation's questions from plain fields that a test sets beforehand, and keeps what
 * it is told in other fields to be read afterwards. The tree is a flat vector in insertion order,
 * where a node's id is its index and children point to their parent by number. Clearing the tree
 * restarts the ids at 0, while `eventos` keeps growing.
 */
#pragma once
// A generation panel that records what a run shows: the findings tree, the page images, the bars and
// the button's state; `aoAdicionar` lets a test act when a node appears (a second press of the button).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "MURAVE/servicos/GeracaoFase4.h"

namespace qvor::test {

using murave::servicos::IPainelGeracao;

struct No {
    // Stored as given, so top-level nodes are found by passing `Filhos` the same value they were
    // added with.
    int pai;
    std::string texto;
    int imagem;
    jsonschema::IErrorPtr achado;
};

struct PainelGravador : IPainelGeracao {
    std::string entidade = "1", razao = "Prefeitura", cnpj = "12.345.678/0001-95";
    int ambiente = 2;
    std::array<bool, 5> tipos{};
    std::vector<No> nos;
    std::vector<std::string> eventos;
    // -1 means not reported yet, which keeps a bar reported at 0 distinguishable.
    int barraGeral = -1, totalGeral = -1, barraDoc = -1;
    std::array<int, 2> paginas{-1, -1};
    std::function<void(int)> aoAdicionar;

    std::string EntidadeTexto() const override { return entidade; }
    std::string RazaoSocial() const override { return razao; }
    std::string Cnpj() const override { return cnpj; }
    int Ambiente() const override { return ambiente; }
    bool TipoMarcado(int i) const override { return tipos[static_cast<size_t>(i)]; }
    void FocaEntidade() override { eventos.push_back("foco"); }
    void Executando(bool a) override { eventos.push_back(a ? "&Cancelar" : "&Gerar"); }
    void MostraPagina(int p) override { eventos.push_back("pagina " + std::to_string(p)); }
    void ImagemPagina(int p, int i) override { paginas[static_cast<size_t>(p)] = i; }
    void BarraDocumento(int p) override { barraDoc = p; }
    void BarraGeral(int p, int t) override { barraGeral = p, totalGeral = t; }
    void LimpaArvore() override { nos.clear(); }
    int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr a) override {
        nos.push_back({pai, texto, imagem, std::move(a)});
        // Taken before the hook runs, so nodes added by the hook don't change the id returned for
        // this one.
        const int id = static_cast<int>(nos.size()) - 1;
        if (aoAdicionar) aoAdicionar(id);
        return id;
    }
    // An id outside the current tree, such as one held from before `LimpaArvore`, throws
    // std::out_of_range.
    void ImagemNo(int no, int imagem) override { nos.at(static_cast<size_t>(no)).imagem = imagem; }
    void LimpaObjetos() override {}
    void Objeto(const std::string&, std::int64_t, int) override {}

    // "text[image]" of the children of a node, in order.
    std::string Filhos(int pai) const {
        // Direct children only: with B (image 1) and C (image 3) under node 0, `Filhos(0)` gives
        // "B[1];C[3];".
        std::string r;
        for (const No& n : nos)
            if (n.pai == pai) r += n.texto + "[" + std::to_string(n.imagem) + "];";
        return r;
    }
    // The first node whose whole text matches, or -1 when there is none.
    int Indice(const std::string& texto) const {
        for (size_t i = 0; i < nos.size(); ++i)
            if (nos[i].texto == texto) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace qvor::test
