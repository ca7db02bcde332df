// The members of a stored item: each goes out under its own name and comes back into its own place, and
// one left out of a layout takes a new item's value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "platform/report/LayoutJson.h"

using namespace qvor::report;
using nlohmann::json;

namespace {

Relatorio ComItem(const Item& item) {
    Relatorio r;
    r.AdicionaBanda(TipoBanda::Detalhe, 5).itens.push_back(item);
    return r;
}

// The item as its layout stores it.
json ItemSalvo(const Item& item) { return json::parse(SalvaLayout(ComItem(item)))["bandas"][0]["itens"][0]; }

// The item read from a layout whose only item is stored as `item`.
Item ItemCarregado(const json& item) {
    json j = json::parse(SalvaLayout(ComItem(Item{})));
    j["bandas"][0]["itens"][0] = item;
    Relatorio r;
    CarregaLayout(r, j.dump());
    return r.bandas.at(0).itens.at(0);
}

}  // namespace

TEST(LayoutJsonMembros, CadaMembroSaiComSeuNomeEVoltaAoSeuLugar) {
    struct Caso {
        const char* nome;
        json valor;
        std::function<void(Item&)> muda;
    };
    const Caso casos[] = {
        {"nome", "N", [](Item& i) { i.nome = "N"; }},
        {"topo", 1.5, [](Item& i) { i.topo = 1.5; }},
        {"esquerda", 2.5, [](Item& i) { i.esquerda = 2.5; }},
        {"largura", 3.5, [](Item& i) { i.largura = 3.5; }},
        {"altura", 4.5, [](Item& i) { i.altura = 4.5; }},
        {"texto", "T", [](Item& i) { i.texto = "T"; }},
        {"campo", "C", [](Item& i) { i.campo = "C"; }},
        {"formato", "#0", [](Item& i) { i.formato = "#0"; }},
        {"autoTamanho", true, [](Item& i) { i.autoTamanho = true; }},
        {"estica", true, [](Item& i) { i.estica = true; }},
        {"quebraLinha", true, [](Item& i) { i.quebraLinha = true; }},
        {"borda", true, [](Item& i) { i.borda = true; }},
        {"espessuraBorda", 2.0, [](Item& i) { i.espessuraBorda = 2; }},
        {"visivel", false, [](Item& i) { i.visivel = false; }},
        {"manterJunto", true, [](Item& i) { i.manterJunto = true; }},
    };
    const json novo = ItemSalvo(Item{});
    for (const Caso& c : casos) {
        ASSERT_TRUE(novo.contains(c.nome)) << c.nome;
        ASSERT_NE(novo[c.nome], c.valor) << c.nome;
        json esperado = novo;
        esperado[c.nome] = c.valor;
        Item mudado;
        c.muda(mudado);
        EXPECT_EQ(ItemSalvo(mudado), esperado) << c.nome;
        EXPECT_EQ(ItemSalvo(ItemCarregado(esperado)), esperado) << c.nome;
    }
}

TEST(LayoutJsonMembros, MembroAusenteTomaOValorDeUmItemNovo) {
    EXPECT_EQ(ItemSalvo(ItemCarregado({{"tipo", "rotulo"}})), ItemSalvo(Item{}));
}
