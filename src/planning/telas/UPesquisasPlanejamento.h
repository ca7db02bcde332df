// The pick lists of the re-send register: programs (TFrmPesqPrograma), actions (TFrmPesqProjativ) and
// indicators (TFrmPesMetas). Each loads its rows when created, searches them in memory by the chosen column
// (contains, upper-cased; an empty search shows every row) and closes with "&Confirmar" (OK, the grid's
// current row is the pick) or "Cancela&r". A double click or Enter in the grid confirms.
#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qvor::ui {
class ModeloDataset;
}
namespace qvor::datamodules {
class TDM;
}

namespace qvor::planning {

class TdmCadPlanej;

class TFrmPesquisaPlanejamento : public QDialog {
public:
    struct Busca {
        QString legenda;
        std::string campo;
        bool maiusculas;  // compare the field upper-cased
    };
    struct Coluna {
        std::string campo;
        QString titulo;
        int largura;
    };
    ~TFrmPesquisaPlanejamento() override;

    // "&Localizar": the search text of the chosen column over the loaded rows.
    void btnlocClick();
    // The pick: the named field of the current row ("" when the list is empty).
    std::string Escolhido(const std::string& campo);

    QLabel* pnTitulo = nullptr;
    std::vector<QRadioButton*> opcoes;
    QLineEdit* EdtLoc = nullptr;
    QPushButton* btnloc = nullptr;
    QTableView* Grade = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    datamodules::TQueryPrograma& Consulta() { return consulta_; }

protected:
    TFrmPesquisaPlanejamento(datamodules::TDM& dm, const QString& titulo, const QString& cabecalho, std::vector<Busca> buscas,
                             std::vector<Coluna> colunas, bool enterLocaliza, const std::string& nomeConsulta,
                             QWidget* parent);
    void Carrega();
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    datamodules::TQueryPrograma consulta_;
    std::vector<Busca> buscas_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    bool enterLocaliza_;
};

class TFrmPesqPrograma : public TFrmPesquisaPlanejamento {
public:
    TFrmPesqPrograma(datamodules::TDM& dm, const TdmCadPlanej& dados, QWidget* parent = nullptr);
    datamodules::TQueryPrograma& CdsProg() { return Consulta(); }
};

class TFrmPesqProjativ : public TFrmPesquisaPlanejamento {
public:
    TFrmPesqProjativ(datamodules::TDM& dm, const TdmCadPlanej& dados, QWidget* parent = nullptr);
    datamodules::TQueryPrograma& CdsAcao() { return Consulta(); }
};

class TFrmPesMetas : public TFrmPesquisaPlanejamento {
public:
    TFrmPesMetas(datamodules::TDM& dm, const TdmCadPlanej& dados, QWidget* parent = nullptr);
    datamodules::TQueryPrograma& cdsmeta() { return Consulta(); }
};

}  // namespace qvor::planning
