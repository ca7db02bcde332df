#pragma once
// "Exportar Entidades Contábeis para Planilha MURAVE": fills the court's entity register workbook
// (XLSX) with the names of the entities, budget units and executing units, as a copy beside it.
#include <QDialog>

#include <string>

#include "platform/db/Connection.h"

class QLabel;
class QLineEdit;

namespace qvor::shell {

class TFrmExportaEntidade : public QDialog {
public:
    // enderecoDownload: the court's download address of the workbook (a setting; http or https).
    TFrmExportaEntidade(db::Connection& conexao, std::string enderecoDownload = {}, QWidget* parent = nullptr);

    void Exportar();
    QLineEdit* EdArquivo() const { return edArquivo_; }
    // The copy written by the last export (empty when none).
    const std::string& CopiaGravada() const { return copia_; }

private:
    db::Connection& conexao_;
    std::string endereco_;
    std::string copia_;
    QLineEdit* edArquivo_ = nullptr;
    QLabel* lGravada_ = nullptr;
};

}  // namespace qvor::shell
