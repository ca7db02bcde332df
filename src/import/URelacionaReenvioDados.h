#pragma once
// The data modules of the re-send marking screens (no widgets). TdmRelacionaReenvio: for a month and a
// register type, the rows of that ZMV_CAD_ table marked with the month's code in REENVIO, and the mark
// written or cleared on one row. TdmZmvCad: the picker's rows of the table, searched by one of its columns.
// The tables come from a closed list; every value is bound; lists and marks stay within the current
// partition and a row is found by its key (every imported row has CODIGO 0).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::importacao {

// The register types of the marking screen, in list order, with their tables.
struct TTipoRelaciona {
    const char* texto;
    const char* tabela;
};
const std::array<TTipoRelaciona, 9>& TiposRelacionaReenvio();
// "Janeiro" to "Dezembro" and "Encerramento".
const std::array<const char*, 13>& MesesRelacionaReenvio();

class TdmZmvCad {
public:
    explicit TdmZmvCad(datamodules::TDM& dm);

    // The table shown (one of TiposRelacionaReenvio; set by the caller).
    std::string tabela;
    // The search columns: an empty item, then the table's columns from the catalogue (the marks, month, year,
    // court code and operation left out), in name order.
    std::vector<std::string> Campos() const { return campos_; }
    void CarregaCampos();
    // All rows of the table.
    void Abre();
    // "Localizar": the rows whose chosen column contains the text as typed; all rows when no column is chosen
    // or the text is blank.
    void Localizar(const std::string& campo, const std::string& filtro);

    db::Query& cdsPesquisa() { return cdsPesquisa_; }
    // The key of the current row (none when the query is closed or empty).
    std::optional<std::int64_t> ChaveAtual();

private:
    datamodules::TDM& dm_;
    db::Query cdsPesquisa_;
    std::vector<std::string> campos_;
};

class TdmRelacionaReenvio {
public:
    explicit TdmRelacionaReenvio(datamodules::TDM& dm);

    datamodules::TDM& DM() { return dm_; }
    int MesIndex = -1;   // 0 to 12 (-1: none)
    int TipoIndex = -1;  // 0 to 8 (-1: none)
    // The table of the chosen type; empty until a month and a type are chosen.
    std::string TABELA;
    // "01" to "13".
    std::string MesCodigo() const;

    // The list of the marked rows (both lists chosen); nothing while either is empty.
    void COMBOTIPOChange();
    // The mark of the list's current row cleared; nothing on an empty list.
    void Remover();
    // The two checks of "Adicionar" (their message shown, the focus moved): true when both lists are chosen.
    bool PodeAdicionar();
    // The picker made ready for the table: its columns and all its rows.
    void PreparaPicker(TdmZmvCad& picker);
    // The row of the table with this key marked with the month's code (replacing an earlier mark).
    void Marca(std::int64_t chave);

    db::Query& cdsAux() { return cdsAux_; }
    std::optional<std::int64_t> ChaveAtual();

    // The focus after a refusal ("RzMes" or "COMBOTIPO").
    std::function<void(const std::string& controle)> foco;

private:
    void Atualiza(const std::string& tabela, std::int64_t chave, const db::Value& marca);

    datamodules::TDM& dm_;
    db::Query cdsAux_;
};

}  // namespace qvor::importacao
