#pragma once
#include <optional>
// The initial configuration screen "Configurações Iniciais" (Tfrmpath): output folder, municipality,
// collector program and schema folder kept in MURAVE.INI (loaded on show, saved on close), the court
// codes of entities, budget units and executing units in three grids, and the parameter screen.
#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "telas/config/MuraveIni.h"
#include "platform/ui/ModeloDataset.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace qvor::shell {

// The main data module's court-code queries (entities, budget units, executing units); their own
// after-post handling saves an edited CODMURAVE.
struct ConsultasCodigos {
    db::Query* entidades = nullptr;
    db::Query* uo = nullptr;
    db::Query* ue = nullptr;
};

struct ContextoPath {
    std::string caminhoMuraveIni;    // full path of MURAVE.INI (the resolver's folder + "MURAVE.INI")
    std::string cnpj;                // CADCLI.CGC
    std::string ano;                 // [QVOR] ano of QVOR.INI
    std::function<std::string()> pastaPadrao;  // the database folder of kind "D"
    std::string empresaCliente;      // CADCLI.EMPRESA: the own entity (its row has no pop-up menu)
    std::function<void()> reabreCliente;        // reopens the main data module's client query
    std::string enderecoPlanilha;    // the court's download address of the entity workbook (a setting)
};

class Tfrmpath : public QWidget {
public:
    Tfrmpath(db::Connection& conexao, ConsultasCodigos consultas, ContextoPath contexto, QWidget* parent = nullptr);
    ~Tfrmpath() override;

    // Load on show, save on close (also callable directly).
    void Carrega();
    bool Salva();

    QLineEdit* EdDiretorio() const { return edDir_; }
    QLineEdit* EdColetor() const { return edColetor_; }
    QLineEdit* EdXsd() const { return edXsd_; }
    QRadioButton* RbColetorNovo() const { return rbNovo_; }
    QRadioButton* RbColetorAntigo() const { return rbAntigo_; }
    QComboBox* CbSiafi() const { return cbSiafi_; }
    QTabWidget* Paginas() const { return paginas_; }
    QPushButton* BtnExportar() const { return btnExportar_; }

    // The pop-up item of an entity row ("" when the menu does not open on it), and its action.
    QString TextoMenuEntidade(int linha);
    void AlternaGeraMurave(int linha);

    // Copies the court codes of the previous year's database (null: it could not be opened) into every
    // entity, budget unit and executing unit without one, unless the first entity already has a code.
    void codigos_murave(db::Connection* anterior);

    // The parameter screen (modal); replaceable in tests.
    std::function<void()> abreParametros;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ReabrePagina(int pagina);
    db::Connection& conexao_;
    ConsultasCodigos consultas_;
    ContextoPath ctx_;
    TMuraveIni ini_;
    ConfiguracaoPath cfg_;
    QLineEdit* edDir_ = nullptr;
    QLineEdit* edColetor_ = nullptr;
    QLineEdit* edXsd_ = nullptr;
    QRadioButton* rbNovo_ = nullptr;
    QRadioButton* rbAntigo_ = nullptr;
    QComboBox* cbSiafi_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QPushButton* btnExportar_ = nullptr;
    QTableView* grades_[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<ui::ModeloDataset> modelos_[3];
    void SelecionaSiafi();
    bool carregado_ = false;
    // A stored SIAFI_CODIGO that the municipality list lacks: shown as an extra last entry of the combo
    // and written back as it was read when that entry is the chosen one.
    std::optional<std::string> siafiForaDaLista_;
    bool salvo_ = false;
};

class TFrmParametrosMurave : public QDialog {
public:
    TFrmParametrosMurave(db::Connection& conexao, std::function<void()> reabreCliente, QWidget* parent = nullptr);

    void FormShow();
    void Alterar();
    void Confirmar();
    void Fechar();   // the close button: leaves edit mode, or closes
    TParametrosMuraveDados& Dados() { return dados_; }
    QLineEdit* EdPrefeitura() const { return edPref_; }
    QPushButton* BtnFechar() const { return btnFechar_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void SomenteLeitura(bool leitura);
    void Mostra();
    // Writes the controls into the record; confirmando: a code that is not a whole number raises
    // ErroConversao (otherwise it is left as it was).
    void Grava(bool confirmando);
    TParametrosMuraveDados dados_;
    std::function<void()> reabreCliente_;
    QLineEdit* edPref_ = nullptr;
    QRadioButton* vinc_[2] = {};
    QRadioButton* balanc_[2] = {};
    QRadioButton* crodes_[2] = {};
    QRadioButton* prevrec_[2] = {};
    QPushButton* btnAlterar_ = nullptr;
    QPushButton* btnConfirmar_ = nullptr;
    QPushButton* btnFechar_ = nullptr;
};

class TFrmAjudaPath : public QDialog {
public:
    explicit TFrmAjudaPath(QWidget* parent = nullptr);
};

class TFrmAjudaParametros : public QDialog {
public:
    explicit TFrmAjudaParametros(QWidget* parent = nullptr);
};

}  // namespace qvor::shell
