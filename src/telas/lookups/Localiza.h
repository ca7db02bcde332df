#pragma once
// The three modal lookup dialogs. Each is created by its caller, shown modally and read when the
// result is OK: the caller reads the current row of the dialog's own dataset.
//   TFrmPesquisaEmpresa  entity search          cdsLocEmpresa (EMPRESA, NOME, CGC)
//   TFrmPesquisaVinculo  resource-link tree     cdsLocVinculo (VINGRUPO, VINCODIGO, ...NOME)
//   TFrmpesqconta        bank-account search    cdsLocDescon  (CONTA and the other DESCON columns)
#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "telas/lookups/ConsultasLocaliza.h"
#include "platform/ui/ModeloDataset.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvor::shell {

// The product name and version as the window caption ("Murave (a.b.c.d)").
void CaptionForm(QWidget& form);

class TFrmPesquisaEmpresa : public QDialog {
public:
    TFrmPesquisaEmpresa(db::Connection& conexao, QWidget* parent = nullptr);
    ~TFrmPesquisaEmpresa() override;

    // Callers may close it, give it other SQL returning at least EMPRESA, and open it before showing.
    datamodules::TQueryPrograma& cdsLocEmpresa() { return cds_; }
    // The show handling (caption, open when not open); showEvent runs it.
    void FormShow();
    QTableView* Grade() const { return grade_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    datamodules::TQueryPrograma cds_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    QTableView* grade_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
};

// Shows the entity search over the entities `sql` selects (EMPRESA and NOME among its columns); when one is
// chosen, `le` reads its row and the answer is true.
bool EscolheEntidade(db::Connection& conexao, QWidget* dono, const std::string& sql,
                     const std::function<void(db::Dataset&)>& le);

class TFrmPesquisaVinculo : public QDialog {
public:
    // estado: the client's state (CADCLI.EST); verificacoes: the registration-rules checker (may be null).
    TFrmPesquisaVinculo(db::Connection& conexao, std::string estado, IVerificacoesVinculo* verificacoes,
                        QWidget* parent = nullptr);
    ~TFrmPesquisaVinculo() override;

    datamodules::TMemTablePrograma& cdsLocVinculo() { return cds_; }
    std::string FILTRO_RECEITA;
    std::vector<std::string> filtrosVinculoReceitaFonte;

    void CARREGA();
    void PEGA();
    void FormActivate();
    QTreeWidget* Arvore() const { return arvore_; }
    QLineEdit* Edit1() const { return edit1_; }
    QCheckBox* CHECK() const { return check_; }
    QRadioButton* RbVingrupo() const { return rbGrupo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Clique(QTreeWidgetItem* item);
    std::string estado_;
    IVerificacoesVinculo* verificacoes_;
    datamodules::TQueryPrograma qry_;
    datamodules::TMemTablePrograma cds_{"cdsLocVinculo"};
    QLineEdit* edit1_ = nullptr;
    QRadioButton* rbNome_ = nullptr;
    QRadioButton* rbGrupo_ = nullptr;
    QCheckBox* check_ = nullptr;
    QCheckBox* checkRegra_ = nullptr;
    QTreeWidget* arvore_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    bool ativado_ = false;
};

class TFrmpesqconta : public QDialog {
public:
    TFrmpesqconta(db::Connection& conexao, std::string estado, IVerificacoesVinculo* verificacoes,
                  QWidget* parent = nullptr);
    ~TFrmpesqconta() override;

    datamodules::TMemTablePrograma& cdsLocDescon() { return dados_.cdsLocDescon(); }
    TPesquisaContaDados& Dados() { return dados_; }

    void FormShow();
    void btnprocurarClick();
    // Exit checks of the entity and link edits (they open the lookups when nothing matches).
    void edEmpresaExit();
    void edVingrupoExit();
    void edVinCodigoExit();
    void GridPesquisaTitleClick(int coluna);

    QLineEdit* EDITCONTA = nullptr;
    QLineEdit* editRECUR = nullptr;
    QLineEdit* edempresa = nullptr;
    QLineEdit* editbanco = nullptr;
    QLineEdit* editcontac = nullptr;
    QLineEdit* edVingrupo = nullptr;
    QLineEdit* edVinCodigo = nullptr;
    QRadioButton* rbTodas = nullptr;
    QRadioButton* rbAbertas = nullptr;
    QRadioButton* rbEncerradas = nullptr;
    QTableView* GridPesquisa = nullptr;

    // Opening the other lookups; replaceable in tests (default: the modal dialogs).
    std::function<void()> btnconsultaEmpresaClick;
    std::function<void()> btnconsultaPreClick;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    db::Connection& conexao_;
    std::string estado_;
    IVerificacoesVinculo* verificacoes_;
    TPesquisaContaDados dados_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    QLabel* lGrupo_ = nullptr;
    QLabel* lCodigo_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
};

}  // namespace qvor::shell
