#pragma once
// The Fase 5 selection screen: one tab per kind of agreement with the agreements of the chosen
// third-sector entity and their send status; a click on the status marks or unmarks an agreement (on the
// promotion terms' tab a click on any cell). The marks live in the selection module's lists, so they
// survive the screen; the screen only shows the module's tables and forwards its events.
#include <QDialog>
#include <QList>
#include <QPixmap>

#include <array>
#include <memory>
#include <string>

#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::murave::telas {

// The images of the "Status" column by index (4 "Selecionado", 6 "Gerado", 8 "Recebido", 10
// "Armazenado", 12 "Armazenado Manualmente"; the others empty).
const QList<QPixmap>& ImagensStatusFase5();

class TFrmMuraveFase5Selecao : public QDialog {
    Q_OBJECT
public:
    TFrmMuraveFase5Selecao(servicos::TDmMuraveFase5Selecao& dm, std::string empresaQel, std::string empresaQvor,
                           QWidget* parent = nullptr);
    ~TFrmMuraveFase5Selecao() override;

    // The events, also for tests.
    void Pesquisar(int aba);                    // "&Pesquisar" of a tab
    void CliqueGrade(int aba, int linha, int coluna);
    void BuscarLotes();                         // "&Buscar por lotes gerados" on the focused grid
    void AtualizaPopup();                       // enables the pop-up item for the focused grid

    QTabWidget* Abas() const { return abas_; }
    QTableView* Grade(int aba) const { return abasControles_.at(static_cast<size_t>(aba)).grade; }
    QPlainTextEdit* Memo(int aba) const { return abasControles_.at(static_cast<size_t>(aba)).memo; }
    QPushButton* BotaoPesquisar(int aba) const { return abasControles_.at(static_cast<size_t>(aba)).pesquisar; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar_; }
    QPushButton* BotaoCancelar() const { return btnCancelar_; }
    QAction* AcaoBuscarLotes() const { return acaoBuscarLotes_; }
    QMenu* Popup() const { return popup_; }
    QLabel* Titulo() const { return titulo_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct ControlesAba {
        servicos::TDmMuraveFase5Selecao* dm = nullptr;
        fase5::TFase5DocumentoTipo tipo{};
        QTableView* grade = nullptr;
        QPlainTextEdit* memo = nullptr;
        QPushButton* pesquisar = nullptr;
        std::unique_ptr<ui::ModeloDataset> modelo;
    };
    QWidget* CriaAba(int aba);
    void Recarrega(int aba);
    void AtualizaMemo(int aba);
    int AbaComFoco() const;

    servicos::TDmMuraveFase5Selecao& dm_;
    std::string empresaQel_, empresaQvor_;
    bool buscou_ = false;
    QLabel* titulo_ = nullptr;
    QTabWidget* abas_ = nullptr;
    std::array<ControlesAba, 5> abasControles_;
    QMenu* popup_ = nullptr;
    QAction* acaoBuscarLotes_ = nullptr;
    QPushButton* btnConfirmar_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
};

}  // namespace qvor::murave::telas
