#pragma once
// TFrmSelecaoLicit: "Selecione os Cadastros que deseja enviar:", opened modally by the bid-documents screen for
// the chosen entity, one tab per kind of record (bids, adjustments, amendments, commitments with contract, works,
// executions, fiscal documents, payments). On each tab the user filters the candidates, marks and unmarks them
// for the next generation by clicking their status cell (50 at most per tab; executions and fiscal documents
// after the screen's own checks), marks one as sent by hand, unlocks a sent one, looks at the files stored for
// it and prints the list. The screen owns its data module TdmSelecaoLicit while it is shown.
//
// Numbers are shown in the display format of the fields (decimal comma); nothing process-wide is switched.
#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bids/uDm_SelecaoLicit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace qvor::datamodules {
class TDM;
}
namespace qvor::shell {
class TEvDateEdit;
}
namespace qvor::shell::relatorios {
class TDBGrid;
}

namespace qvor::bids {

struct ContextoSelecaoLicit {
    datamodules::TDM* dm = nullptr;      // the main data module (required)
    std::string empresa;                 // the entity chosen on the bid-documents screen
    std::string terceiroArgumento;       // the third command-line argument ("COMPRAS": the bids tab only)
    const os::IRelogio* relogio = nullptr;
    // The court's help pages on the deadlines, in order (a setting); only http and https addresses open.
    std::vector<std::string> paginasAjuda;
    std::function<void(const std::string& url)> abreEndereco;  // none: the default browser
    // The stored-files viewer of a kind and its keys (none: TFrmMuraveXML modally).
    std::function<void(const std::string& tipo, const std::string& chave1, const std::string& chave2,
                       const std::string& chave3)>
        visualizaXml;
};

// The two panes of a tab's status bar.
std::string TextoPosicao(int registro, int total);
std::string TextoSelecionados(int contador);
// "Proc. Licitatório" as the user left it: the number with six digits, "/" and the year with two digits (the
// fiscal year's last two when blank); a field holding only the empty mask is left as it is.
std::string FormataProcessoLicitatorio(const std::string& texto, const std::string& exercicio);

// One of the seven tabs after the bids: its grid, menu, status bar, filter fields (by the search's argument
// names) and side panel.
struct AbaSelecao {
    TipoSelecao tipo = TipoSelecao::Ajuste;
    shell::relatorios::TDBGrid* grade = nullptr;
    QMenu* menu = nullptr;
    QAction* visualizarXml = nullptr;
    QAction* copiaAjuste = nullptr;  // "Copiar [Núm. Ajuste]" (fiscal documents)
    QLabel* posicao = nullptr;
    QLabel* selecao = nullptr;
    QComboBox* status = nullptr;
    std::map<std::string, QWidget*> campos;
    QWidget* lateral = nullptr;
    QLabel* tituloLateral = nullptr;
    shell::relatorios::TDBGrid* gradeLateral = nullptr;
    bool carregada = false;
};

class TFrmSelecaoLicit : public QDialog {
public:
    explicit TFrmSelecaoLicit(ContextoSelecaoLicit contexto, QWidget* parent = nullptr);
    ~TFrmSelecaoLicit() override;

    TdmSelecaoLicit& Dm() { return *dm_; }

    // ---- events ----
    void PgSelecionaPageChange(int pagina);
    void DBGrid3CellClick(int linha, int coluna);
    void DBGrid3TitleClick(int coluna);
    void BtnPesquisarClick();
    void EdtlicitacaoExit();
    void DesbloquearClick();
    void MarcarEnviadaClick();
    void VisualizarXmlClick();
    void btnImprimirClick();
    void AjudaClick();
    void AtualizaBarraStatus();
    void AtualizaGrade();
    // The seven other tabs (page 1 to 7): cell and title clicks, the menu items and the searches.
    void CellClick(TipoSelecao tipo, int linha, int coluna);
    void TitleClick(TipoSelecao tipo, int coluna);
    void DesbloquearClick(TipoSelecao tipo);
    void MarcarEnviadaClick(TipoSelecao tipo);
    void VisualizarXmlClick(TipoSelecao tipo);
    void CopiarNumAjusteClick();
    void Pesquisa(TipoSelecao tipo, bool aguarde);
    void AtualizaBarraStatus(TipoSelecao tipo);
    void AtualizaLateral(TipoSelecao tipo);
    AbaSelecao& Aba(TipoSelecao tipo) { return abas_.at(static_cast<int>(tipo) - 1); }
    // The visible column of a field on a tab's grid (-1 none).
    int Coluna(TipoSelecao tipo, const std::string& campo) const;
    // The text of a filter field of a tab, as the search reads it.
    std::string Campo(TipoSelecao tipo, const std::string& chave) const;
    void DefineCampo(TipoSelecao tipo, const std::string& chave, const std::string& texto);

    // ---- what the screen shows ----
    QTabWidget* PgSeleciona() const { return PgSeleciona_; }
    shell::relatorios::TDBGrid* DBGrid3() const { return DBGrid3_; }
    QMenu* PLicitacao() const { return PLicitacao_; }
    QAction* VisualizarXml() const { return visualizarXml_; }
    QComboBox* cboStatusLic() const { return cboStatusLic_; }
    QComboBox* cboSituacao() const { return cboSituacao_; }
    QLineEdit* edtlicitacao() const { return edtlicitacao_; }
    QLineEdit* edAno() const { return edAno_; }
    QLineEdit* edValorCotDe() const { return edValorCotDe_; }
    QLineEdit* edValorCotAte() const { return edValorCotAte_; }
    QCheckBox* ckRegPreco() const { return ckRegPreco_; }
    QLabel* PainelPosicao() const { return painelPosicao_; }
    QLabel* PainelSelecao() const { return painelSelecao_; }
    // The search fields as the search reads them.
    FiltroLicitacao FiltroDaTela() const;
    // The current sort of the bids grid ("" none; a descending one ends in " DESC").
    const std::string& Ordem() const { return ordem_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QWidget* MontaAbaLicitacao();
    QWidget* MontaAba(TipoSelecao tipo);
    void Pesquisa(bool aguarde);
    shell::relatorios::TDBGrid* GradeAtiva() const;

    ContextoSelecaoLicit ctx_;
    std::unique_ptr<TdmSelecaoLicit> dm_;
    std::string ordem_;
    int paginaAjuda_ = 0;
    bool carregadas_ = false;
    std::vector<AbaSelecao> abas_;

    QTabWidget* PgSeleciona_ = nullptr;
    shell::relatorios::TDBGrid* DBGrid3_ = nullptr;
    QMenu* PLicitacao_ = nullptr;
    QAction* visualizarXml_ = nullptr;
    QLabel* painelPosicao_ = nullptr;
    QLabel* painelSelecao_ = nullptr;
    QCheckBox *ckRegPreco_ = nullptr, *ckChamamento_ = nullptr, *ckCarona_ = nullptr;
    QComboBox *cboStatusLic_ = nullptr, *cboSituacao_ = nullptr;
    QLineEdit *edCodTCE_ = nullptr, *edtlicitacao_ = nullptr, *edAno_ = nullptr, *edAnoMod_ = nullptr,
              *edCodMod_ = nullptr, *edDescMod_ = nullptr, *edModalidade_ = nullptr, *edMascMod_ = nullptr,
              *edNumRP_ = nullptr, *edProcAdm_ = nullptr, *edProcAno_ = nullptr, *edDesc_ = nullptr,
              *edValorCotDe_ = nullptr, *edValorCotAte_ = nullptr, *edValorLicDe_ = nullptr,
              *edValorLicAte_ = nullptr, *edLoteEnvioTCE_ = nullptr;
    shell::TEvDateEdit *dtEnvioDe_ = nullptr, *dtEnvioAte_ = nullptr, *dtPrevisaoDe_ = nullptr,
                       *dtPrevisaoAte_ = nullptr;
};

}  // namespace qvor::bids
