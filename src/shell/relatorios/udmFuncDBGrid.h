// The grid functions: the standard pop-up menu of every data grid (search, search again, sum, column
// choice, keeping or dropping the user's column layout, list printing and layout editing, and, for
// support users, copying the grid's query), and each grid's column layout in a file per form and
// grid ("<form><grid>.grd" in the user's layout folder, the context's pastaIni; key "<form><grid>UsaPadrao"
// of [QVOR_DBGRID] in its Qvor.ini). Layouts kept before beside QVOR.INI are still read until the user saves.
//
//   dmFuncDBGrid.addFuncDBGrid(this, grid);     // when the screen is created
//   dmFuncDBGrid.salvaFuncDBGrid(this, grid);   // when it closes
//
// Searches are C++ predicates over the loaded rows; the filter text of the last pattern search is
// kept only for display.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "shell/relatorios/ContextoRelatorios.h"
#include "shell/relatorios/TDBGrid.h"

class QAction;
class QMenu;

namespace qvor::shell::relatorios {

inline constexpr int kTagRestaurarPadrao = 1111;

class TdmFuncDBGrid {
public:
    explicit TdmFuncDBGrid(const ContextoRelatorios& ctx = ContextoAtual()) : ctx_(ctx) {}

    void addFuncDBGrid(QWidget* frm, TDBGrid* dbGrid);
    void salvaFuncDBGrid(QWidget* frm, TDBGrid* dbGrid);
    // The click handler of every item (the item's status tip holds "<form>.<grid>").
    void ExecutarFuncaoGrid(QAction* item);
    // The same for a caption on a known grid (screens and tests).
    void ExecutarFuncao(QWidget* frm, TDBGrid& grid, const std::string& legenda, QAction* item = nullptr);

    const std::string& UltimoFiltro() const { return ultimoFiltro_; }
    // The alternative menu of the grid printing framework; off in this system.
    bool FUsarEsquemaNovo = false;
    TDBGrid* DBGrid = nullptr;

    std::string ArquivoLayout(const std::string& form, const std::string& grid) const;
    std::string ArquivoIni() const;

private:
    std::string LerUsaPadrao(const std::string& chave) const;
    bool TemAnterior() const;
    void CriaPasta() const;
    void GravaUsaPadrao(const std::string& chave, const std::string& valor) const;
    void Localizar(TDBGrid& grid, bool proximo);
    void Somar(TDBGrid& grid);
    void Imprimir(QWidget* frm, TDBGrid& grid, const std::string& legenda);

    const ContextoRelatorios& ctx_;
    std::string ultimoFiltro_;
    std::string ultimoCampo_, ultimoPadrao_;
    std::vector<QPointer<QWidget>> formularios_;
};

// The module created at start-up.
TdmFuncDBGrid& dmFuncDBGrid();

// Whether the developers' functions are offered ("Copiar consulta do grid" and the like): the development-mode
// switch, or a login beginning with "@".
bool AcessoDesenvolvedor(const ContextoRelatorios& ctx);

// Column layouts: saved and loaded whole (field, title, width, visibility, order). Loading answers
// false and leaves the columns as they were for a missing or damaged file.
bool SalvaColunas(const std::vector<ColunaGrid>& colunas, const std::string& arquivo);
bool CarregaColunas(std::vector<ColunaGrid>& colunas, const std::string& arquivo);
// Firebird's LIKE: "%" any run, "_" one character; case-sensitive.
bool Like(const std::string& texto, const std::string& padrao);

}  // namespace qvor::shell::relatorios
