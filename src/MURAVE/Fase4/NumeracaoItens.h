#pragma once
// The court's numbering of the items of a purchase: a bid judged globally has one purchase item per
// lote (or one for the whole process), a bid judged item by item one per registered item.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::murave::fase4 {

// What a purchase item stands for.
enum TMuraveFase4TipoItemCompra : std::int32_t {
    tiItem = 0,      // one registered item
    tiLote = 1,      // all registered items of one lote
    tiProcesso = 2,  // all registered items of the process
};

// A registered item of the process (CADPROLIC.ITEM and its lote, trimmed).
struct TMuraveFase4ItemCadastrado {
    std::int32_t Item = 0;
    std::string Lote;
};

// One purchase item as the court numbers it.
struct TMuraveFase4ItemCompra {
    std::int32_t Numero = 0;          // the number sent to the court
    std::int32_t Tipo = tiProcesso;   // a TMuraveFase4TipoItemCompra
    std::int32_t ItemCadastrado = 0;  // > 0 exactly for tiItem
    std::string Lote;                 // trimmed
    std::string Aceito;               // acceptance letter of the session, trimmed, upper case; "" unknown
};

TMuraveFase4ItemCompra NovoItemCompra(std::int32_t numero, std::int32_t itemCadastrado, std::string_view lote,
                                      std::string_view aceito);
TMuraveFase4ItemCadastrado NovoItemCadastrado(std::int32_t item, std::string_view lote);

// One of the seven global judging criteria (trimmed, ignoring case).
bool CriterioGlobal(std::string_view criterio);
std::vector<TMuraveFase4ItemCompra> NumerarItensCompra(std::string_view criterio,
                                                      const std::vector<TMuraveFase4ItemCadastrado>& itens);
// The purchase item number that covers a registered item or a lote; 0 when none does.
std::int32_t LocalizarItemCompra(const std::vector<TMuraveFase4ItemCompra>& itens, std::int32_t itemCadastrado,
                                 std::string_view lote);
// The item was deserted ("D") or failed ("F") in the session.
bool ItemSemResultado(const TMuraveFase4ItemCompra& item);

}  // namespace qvor::murave::fase4
