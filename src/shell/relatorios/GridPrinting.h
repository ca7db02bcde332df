// The grid printing framework: prints any data grid as a report built at run time from the grid
// itself, in one of two schemes: FORM (each record a block of labelled values, every printable visible
// column) or GRID (a table of the visible columns that fit across a landscape page). Grids are
// registered with a title and a parameters line (or functions that give them); an unregistered grid
// is registered on its first print with placeholder texts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "shell/relatorios/TDBGrid.h"
#include "shell/relatorios/udmFuncDBGrid.h"

class QAbstractButton;
class QMenu;
class QPoint;
class QWidget;

namespace qvor::shell::relatorios {

enum class TGridPrintingEsquemaEnum { INDEFINIDO = 0, FORM = 1, GRID = 2 };
std::string Descricao(TGridPrintingEsquemaEnum e);

using TTextoFunc = std::function<std::string()>;

class TGridPrintingModel {
public:
    std::string FTitulo, FParametros;
    TGridPrintingEsquemaEnum FEsquemaImpressao = TGridPrintingEsquemaEnum::FORM;
    std::unique_ptr<TdmFuncDBGrid> FDmFuncDBGrid;   // owned; none at creation
    TDBGrid* FGrid = nullptr;
    bool FRecuperarTituloPorEvento = false, FRecuperarParametrosPorEvento = false;
    TTextoFunc FTituloFunc, FParametrosFunc;

    std::string GetTitulo() const { return FRecuperarTituloPorEvento && FTituloFunc ? FTituloFunc() : FTitulo; }
    std::string GetParametros() const {
        return FRecuperarParametrosPorEvento && FParametrosFunc ? FParametrosFunc() : FParametros;
    }
    void SetTituloFunc(TTextoFunc f) {
        FTituloFunc = std::move(f);
        FRecuperarTituloPorEvento = true;
    }
    void SetParametrosFunc(TTextoFunc f) {
        FParametrosFunc = std::move(f);
        FRecuperarParametrosPorEvento = true;
    }
};

// The bindings of pop-up menus and print images (buttons) to registered grids. Keys of the controls as
// TGridPrintingController::ChaveGrid gives them (a pop-up menu's owner is the window it belongs to).
class TDMGridPrintingControls {
public:
    // Binds a pop-up menu / a print image to a grid key (the key of a grid registered beforehand) and
    // connects the menu's opening / the image's click to the handlers below.
    void VinculaPopup(QMenu* popup, const std::string& chaveGrid);
    void VinculaImagem(QAbstractButton* imagem, const std::string& chaveGrid);
    // A pop-up menu bound to a registered grid opens over `gridSob` (none: the registered grid): that
    // grid becomes the grid of the registration's grid-function module. False when nothing is bound.
    bool DoGenericPopupMenuPopup(QMenu* popup, TDBGrid* gridSob = nullptr);
    // A click on a print image bound to a registered grid pops up that grid's pop-up menu at the point
    // PontoMenuImagem gives. False when the image is not bound or the grid has no pop-up menu.
    bool DoGenericImageMenuGridClick(QAbstractButton* imagem);
    // Left: the image's + the grid's + the grid's parent's left positions; top likewise.
    static QPoint PontoMenuImagem(const QWidget& imagem, const TDBGrid& grid);
    static std::string ChaveControle(const QWidget* controle);

private:
    TGridPrintingModel* ModeloDe(const std::map<std::string, std::string>& mapa, const QWidget* controle) const;
};

class TGridPrintingConfigSingleton {
public:
    static TGridPrintingConfigSingleton& GetInstance();
    // Direct construction is refused: "Não use o constructor da classe diretamente, recupere a instância
    // ativa com TGridPrintingConfigSingleton.GetInstance".
    TGridPrintingConfigSingleton();

    void SetupGrid(const std::string& id, const std::string& titulo, const std::string& parametros);
    void SetupGrid(const std::string& id, TTextoFunc titulo, TTextoFunc parametros);
    void SetupGrid(const std::string& id, TTextoFunc titulo, const std::string& parametros);
    // Releases every registration of a form; with `salvar`, each grid-function module saves its grid first.
    void DesalocarGridsForm(QWidget* form, bool salvar);
    TGridPrintingModel* Modelo(const std::string& id);

    TGridPrintingEsquemaEnum FEsquemaImpressaoPadrao = TGridPrintingEsquemaEnum::FORM;
    // Control key -> grid key, for print images and for pop-up menus bound to a grid.
    std::map<std::string, std::string> FDicGridMenuImagesConfiguradas;
    std::map<std::string, std::string> FDicGridPopupsConfiguradas;
    TDMGridPrintingControls FDMGridPrintingControls;

private:
    struct Chave {};
    explicit TGridPrintingConfigSingleton(Chave) {}
    TGridPrintingModel& Registro(const std::string& id);
    std::map<std::string, std::unique_ptr<TGridPrintingModel>> FDicGridsConfiguradas;
};

class TDMGridPrintingRB {
public:
    explicit TDMGridPrintingRB(const ContextoRelatorios& ctx = ContextoAtual()) : ctx_(ctx) {}
    // Builds the report (kept in Relatorio()) and shows it with ImprimeRelatorio. Raises ErroGridPrinting
    // for a grid without data source, dataset or records.
    void GerarImpressaoGrid(TDBGrid& grid, const std::string& titulo, const std::string& parametros);
    report::Relatorio& Relatorio() { return rel_; }
    TGridPrintingEsquemaEnum FEsquemaImpressao = TGridPrintingEsquemaEnum::FORM;

private:
    const ContextoRelatorios& ctx_;
    report::Relatorio rel_;
    std::unique_ptr<report::IFonteDados> fonte_;
};

class ErroGridPrinting : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TGridPrintingController {
public:
    static std::string ChaveGrid(const QWidget* controle);
    static void RegistrarGrid(TDBGrid& grid, TTextoFunc titulo, TTextoFunc parametros);
    static void Imprimir(TDBGrid& grid, TGridPrintingEsquemaEnum esquema,
                         const ContextoRelatorios& ctx = ContextoAtual());
};

}  // namespace qvor::shell::relatorios
