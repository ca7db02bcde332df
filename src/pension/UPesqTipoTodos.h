// TFrmPesqTipoTodos: the generic type picker. The caller creates it, names itself in FormVindo (and sets the
// parameters its list needs) through Dados(), shows it modally and, on OK, reads the current row of
// Dados().DataSetGrade() (CdsTipo, or the supplier-number query); then frees it. The window never writes to
// the database.
#pragma once

#include "shell/forms/InterceptTForm.h"

#include <memory>

#include "pension/UPesqTipoTodosDados.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QWidget;

namespace qvor::ui {
class ModeloDataset;
}
namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

// The picker's context from the main data module: the client's state and fiscal year (CADCLI), the main
// connection and its partition condition.
TContextoPesqTipo ContextoPesqTipo(datamodules::TDM& dm);

class TFrmPesqTipoTodos : public shell::TForm {
public:
    explicit TFrmPesqTipoTodos(TContextoPesqTipo contexto, QWidget* parent = nullptr);
    ~TFrmPesqTipoTodos() override;

    TDadosPesqTipoTodos& Dados() { return dados_; }
    // Hides the detail memo (the fund register's caller does).
    void OcultarDetalhe(bool ocultar);

    // The showing (showEvent runs it): the list filled, titled and adjusted, the grid positioned.
    void FormShow();
    void EditFiltroChange();
    void BtnOkClick();
    void BtnCancelClick();
    void GridTitleClick(int coluna);

    QLabel* PnTitulo = nullptr;
    QLineEdit* EditFiltro = nullptr;
    QTableView* gridpesquisa = nullptr;
    QWidget* PanelDetalhe = nullptr;
    QSplitter* Splitter1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MostrarDetalhe();
    void AbrirDetalhe(bool abrir);

    TDadosPesqTipoTodos dados_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    int larguraBase_ = 602;
    bool detalheOculto_ = false;
};

}  // namespace qvor::pension
