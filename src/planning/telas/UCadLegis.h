// TFrmCadLegis: the window "Acerto de Legislação", the grid editor of the partition's laws and decrees, and
// the legislation pick list of the re-send register. A navigator (first, prior, next, last, insert, delete,
// post) drives the rows; the row being typed is posted when the user leaves it, posts it, or closes the
// window. "&Confirmar" and "Cancela&r" close with OK and Cancel; the caller reads the current row's law.
#pragma once

#include <QDialog>

#include <memory>

#include "planning/UCadLegisDados.h"

class QPushButton;
class QTableView;
class QToolButton;

namespace qvor::planning {

class ModeloLegis;

class TFrmCadLegis : public QDialog {
public:
    explicit TFrmCadLegis(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmCadLegis() override;

    void FormShow();
    // The navigator's buttons.
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    void Inserir();
    void Excluir();
    bool Gravar();
    // Types a value into a column of the current row (the grid's editor does the same).
    bool Digita(int coluna, const QString& texto);

    TdmCadLegis& Dados() { return dados_; }
    QTableView* Grade = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    std::vector<QToolButton*> navegador;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Atualiza();
    bool ProntoParaMover();  // posts a pending row; false when a check kept it in edit

    TdmCadLegis dados_;
    std::unique_ptr<ModeloLegis> modelo_;
    bool mostrado_ = false;
};

}  // namespace qvor::planning
