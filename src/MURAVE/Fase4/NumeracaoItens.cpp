/*
 * Numbers the purchase items from 1 by the judging criterion and finds the number that covers a
 * registered item or lote. NumerarItensCompra builds the list through NovoItemCompra, which sets
 * each Tipo, and LocalizarItemCompra uses that Tipo to choose the field it compares.
 */
#include "MURAVE/Fase4/NumeracaoItens.h"

#include <algorithm>
#include <set>

#include "platform/os/Caminho.h"

namespace qvor::murave::fase4 {
namespace {

constexpr const char* kCriteriosGlobais[] = {
    "Menor Preco Global",    "Melhor Tecnica Global", "Tecnica e Preco Global", "Maior Desconto Global",
    "Menor Acrescimo Global", "Maior Preco Global",   "Maior Acrescimo Global",
};

}  // namespace

TMuraveFase4ItemCompra NovoItemCompra(std::int32_t numero, std::int32_t itemCadastrado, std::string_view lote,
                                      std::string_view aceito) {
    TMuraveFase4ItemCompra r;
    r.Numero = numero;
    r.ItemCadastrado = itemCadastrado;
    r.Lote = os::Aparar(lote);
    r.Aceito = os::Maiusculas(os::Aparar(aceito));
    // A registered item number wins over the lote, which is still stored; with neither, the item
    // stands for the process.
    r.Tipo = itemCadastrado > 0 ? tiItem : (!r.Lote.empty() ? tiLote : tiProcesso);
    return r;
}

TMuraveFase4ItemCadastrado NovoItemCadastrado(std::int32_t item, std::string_view lote) {
    return TMuraveFase4ItemCadastrado{item, os::Aparar(lote)};
}

bool CriterioGlobal(std::string_view criterio) {
    const std::string c = os::Aparar(criterio);
    for (const char* g : kCriteriosGlobais)
        if (os::IguaisSemCaixa(c, g)) return true;
    return false;
}

std::vector<TMuraveFase4ItemCompra> NumerarItensCompra(std::string_view criterio,
                                                      const std::vector<TMuraveFase4ItemCadastrado>& itens) {
    std::vector<TMuraveFase4ItemCompra> r;
    // No registered items gives no purchase items, even under a global criterion.
    if (itens.empty()) return r;
    auto ordenados = itens;
    // Numbers follow the registered item order, not the order given: items 5, 2 and 9 are numbered
    // 2, 1 and 3. The stable sort keeps equal items in their given order.
    std::stable_sort(ordenados.begin(), ordenados.end(),
                     [](const auto& a, const auto& b) { return a.Item < b.Item; });
    if (!CriterioGlobal(criterio)) {
        std::int32_t n = 0;
        for (const auto& i : ordenados) r.push_back(NovoItemCompra(++n, i.Item, i.Lote, ""));
        return r;
    }
    std::set<std::string> lotes;  // byte order: "10" before "2", "A" before "a"
    for (const auto& i : ordenados) {
        const std::string l = os::Aparar(i.Lote);
        // One item without a lote is enough to make the whole purchase a single process item; the
        // lotes gathered so far are dropped.
        if (l.empty()) return {NovoItemCompra(1, 0, "", "")};
        lotes.insert(l);
    }
    std::int32_t n = 0;
    // The set holds each lote once in byte order, so lotes "2" and "10" get the numbers 2 and 1.
    for (const auto& l : lotes) r.push_back(NovoItemCompra(++n, 0, l, ""));
    return r;
}

std::int32_t LocalizarItemCompra(const std::vector<TMuraveFase4ItemCompra>& itens, std::int32_t itemCadastrado,
                                 std::string_view lote) {
    // The search goes from narrow to wide: the registered item, then its lote, then an item for
    // the whole process.
    if (itemCadastrado > 0)
        for (const auto& i : itens)
            if (i.Tipo == tiItem && i.ItemCadastrado == itemCadastrado) return i.Numero;
    const std::string l = os::Aparar(lote);
    if (!l.empty())
        for (const auto& i : itens)
            if (i.Tipo == tiLote && os::IguaisSemCaixa(i.Lote, l)) return i.Numero;
    for (const auto& i : itens)
        if (i.Tipo == tiProcesso) return i.Numero;
    return 0;
}

// Compares capitals only, relying on NovoItemCompra to have trimmed and raised the letter.
bool ItemSemResultado(const TMuraveFase4ItemCompra& item) { return item.Aceito == "D" || item.Aceito == "F"; }

}  // namespace qvor::murave::fase4
