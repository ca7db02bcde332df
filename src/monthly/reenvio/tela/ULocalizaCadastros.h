#pragma once
// The record lookups of the re-send marking on screen: one modal dialog per register type, listing the records
// of its table in a grid ("&Confirmar" answers the current row, "Cancela&r" nothing). Application codes and
// bank accounts use the shell's own lookups.
#include "shell/forms/InterceptTForm.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monthly/reenvio/PesquisaEmpenho.h"
#include "monthly/reenvio/uDm_Reenvio.h"
#include "platform/db/Query.h"

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableView;
class QWidget;

namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::shell::relatorios {
class TDBGrid;
}

namespace qvor::monthly::reenvio {

class TFrmLocalizaCadastro : public shell::TForm {
public:
    // `nomeClasse`: the class name of its page views; none for the searches that are plain forms.
    TFrmLocalizaCadastro(db::Connection& conexao, const std::string& titulo, bool comBusca, QWidget* parent = nullptr,
                         const char* nomeClasse = "");
    ~TFrmLocalizaCadastro() override;

    // The search run by "&Localizar" (and at show when `listaAoMostrar`); the text typed is its argument.
    std::function<ConsultaPesquisa(const std::string&)> consulta;
    // The grid's columns (field and title); none: every field of the result under its own name. A column may be
    // computed from the row (`calculadas`, by field name).
    std::vector<std::pair<std::string, std::string>> colunas;
    std::function<std::string(db::Dataset& linha, int registro, const std::string& campo)> calculada;
    bool listaAoMostrar = true;      // false: nothing is listed until the first search
    bool ordenaPeloTitulo = false;   // a click on a column's title orders the rows by it
    bool duploCliqueConfirma = true; // a double click on the grid presses "&Confirmar"
    bool listras = true;             // the rows banded in the lookups' colours (false: the default drawing)
    bool enterConfirma = false;      // Enter in the search text presses "&Confirmar"
    std::function<void()> aoMostrar; // run at show in place of the first search
    void Procura();
    // The rows shown again after the result was filtered or re-sorted, at the first one.
    void Atualiza();
    // The current row's values of the key columns (empty when nothing is listed).
    ChaveRegistro Chave(const std::vector<const char*>& colunas);

    db::Query& Resultado() { return *resultado_; }
    QTableView* Grade() const { return grade_; }
    QLineEdit* Busca() const { return busca_; }
    // Where a lookup puts its own filters, above the grid.
    QHBoxLayout* PainelFiltros() const { return painel_; }
    QPushButton* Confirmar() const { return confirmar_; }
    QPushButton* Localizar() const { return localizar_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void TitleClick(int coluna);

    std::unique_ptr<db::Query> resultado_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    QTableView* grade_ = nullptr;
    QLineEdit* busca_ = nullptr;
    QHBoxLayout* painel_ = nullptr;
    QPushButton* confirmar_ = nullptr;
    QPushButton* localizar_ = nullptr;
};

// The commitment lookup "Pesquisa Histórico Empenho": the filters of the search, the commitment kinds, the
// payment and budget boxes, the list with its totals and the history of the current commitment. The
// application-code and entity searches are the caller's (the screen opens the shared lookups).
class TfrmlocalizaEmpenho : public QDialog {
public:
    // `particao`: the partition condition (" AND <alias>.DB = n", or nothing) of a table alias.
    TfrmlocalizaEmpenho(db::Connection& conexao, std::string exercicio,
                        std::function<std::string(const std::string& alias)> particao, QWidget* parent = nullptr);
    ~TfrmlocalizaEmpenho() override;

    // The application-code lookup (group and code on OK) and the entity search (its code on OK).
    std::function<bool(std::string& grupo, std::string& codigo)> pesquisaVinculo;
    std::function<bool(std::string& empresa)> pesquisaEmpresa;

    void BtnProcurarClick();
    void btnconsultaPreClick();
    void btnconsultaEmpresaClick();
    void editvincpreExit();
    void editvinccodExit();
    void edempresaExit();
    void gridpesquisaTitleClick(int coluna);
    // The current row's values of the key columns (empty when nothing is listed).
    ChaveRegistro Chave(const std::vector<const char*>& colunas);

    db::Query& QUERY1() { return *resultado_; }
    QTableView* gridpesquisa = nullptr;
    QLineEdit *EdNome = nullptr, *edFicha = nullptr, *EdFuncional = nullptr, *EdCategoria = nullptr, *edemp = nullptr,
              *edData = nullptr, *edlocal = nullptr, *editprocesso = nullptr, *edTPEM = nullptr, *edcodif = nullptr,
              *EDPEDIDO = nullptr, *editvincpre = nullptr, *editvinccod = nullptr, *edempresa = nullptr,
              *edbalco = nullptr, *edreserva = nullptr, *edprodu = nullptr;
    QListWidget* LISTAEMP = nullptr;
    QCheckBox *chpago = nullptr, *chApagar = nullptr, *CheckORC = nullptr, *ChecKEXTRA = nullptr, *CHECKRESTOS = nullptr;
    QLabel *lblEncontrados = nullptr, *lblEmpenhado = nullptr, *lblPago = nullptr;
    QPlainTextEdit* memoHistorico = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool Existe(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& parametros);
    void MostraHistorico();

    db::Connection& conexao_;
    std::string exercicio_;
    std::function<std::string(const std::string& alias)> particao_;
    std::unique_ptr<db::Query> resultado_, totais_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
};

// The lookup of a register type other than commitments, application codes and bank accounts, as the re-send
// marking shows it; `chaves` receives the columns of the key the marking reads. None for the other types.
// `ambiente`: what the parliamentary amendment's filters need (the partition number, -1 for none; the
// client's state; the application-code lookup, group and code on OK).
struct AmbienteLocaliza {
    int particao = -1;
    std::string estado;
    std::function<bool(std::string& grupo, std::string& codigo)> pesquisaVinculo;
};
std::unique_ptr<TFrmLocalizaCadastro> CriaLocalizaCadastro(db::Connection& conexao, TipoCadastro tipo,
                                                           std::function<std::string(const std::string&)> particao,
                                                           QWidget* dono, std::vector<const char*>& chaves,
                                                           const AmbienteLocaliza& ambiente = {});

// The lookups as the re-send marking asks for them.
class TLocalizaRegistroTela final : public ILocalizaRegistro {
public:
    TLocalizaRegistroTela(datamodules::TDM& dm, QWidget* dono) : dm_(dm), dono_(dono) {}
    std::optional<ChaveRegistro> Localiza(TipoCadastro tipo) override;

private:
    datamodules::TDM& dm_;
    QWidget* dono_;
};

}  // namespace qvor::monthly::reenvio
