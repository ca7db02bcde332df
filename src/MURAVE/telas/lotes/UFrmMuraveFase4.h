#pragma once
// The batch list screen: filters, the batch grid ("Por Lotes") and the documents grouped by a master row
// with their detail ("Por Licitação"), the action menu (send and status query, for the selected batch or
// all), delete and view. The screen is a frame over a definition (captions, columns, colours, which
// filters) and a module behind IModuloListaLotes, so that each submission gives its own; the Fase 4
// module is TDmMuraveFase4, and TFrmMuraveFase5 (UFrmMuraveFase5.h) is the Fase 5 screen on this frame.
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "MURAVE/telas/lotes/TelasLotes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace qvor::murave::telas {

// The filter controls the frame hands to its module (a filter the definition leaves out is null).
struct TControlesTelaLotes {
    TEditFiltroLotes* codigo = nullptr;
    TDataFiltroLotes* data = nullptr;
    TListaFiltroLotes* entidade = nullptr;
    TListaFiltroLotes* usuario = nullptr;
    TEditFiltroLotes* processo = nullptr;
    TEditFiltroLotes* modalidade = nullptr;
    TListaFiltroLotes* ambiente = nullptr;
    TMarcaFiltroLotes* ocultarSubstituidos = nullptr;
};
// The same as the data modules read them.
servicos::TControlsLotes ControlsDosFiltros(const TControlesTelaLotes& c);

// What the frame asks of a submission's batch list module.
class IModuloListaLotes {
public:
    virtual ~IModuloListaLotes() = default;
    virtual void DefineControles(const TControlesTelaLotes& c) = 0;
    // Called with no argument after the module searched or refreshed its lists; empty: none.
    virtual void AoAtualizar(std::function<void()> f) = 0;
    virtual void Start() = 0;
    virtual void Pesquisar() = 0;
    virtual void LimparFiltros() = 0;
    virtual void Delete() = 0;
    virtual void Edit() = 0;
    virtual void AbreDoDetalhe() = 0;      // the current detail row's batch
    virtual void MestreMudou() = 0;        // the master row moved
    virtual servicos::TEstadoAcoes EstadoAcoes(bool porDetalhe) = 0;
    virtual void EnviarSelecionado(bool porDetalhe) = 0;
    virtual void EnviarTodos() = 0;
    virtual void AtualizarSelecionado(bool porDetalhe) = 0;
    virtual void AtualizarTodos() = 0;
    virtual db::Dataset& Lotes() = 0;
    virtual db::Dataset& Mestre() = 0;
    virtual db::Dataset& Detalhe() = 0;
    // "&Relatório" (a definition without the button never calls it).
    virtual void ImprimirRelatorio() {}
    // A click on the message image of the current detail row.
    virtual void InformacaoDetalhe(QWidget* /*dono*/) {}
};

// What every submission's module hands to its data module Dm in the same way; the data module's hooks are
// let go with the module.
template <class Dm>
class TModuloListaLotesDe : public IModuloListaLotes {
public:
    explicit TModuloListaLotesDe(Dm& dm) : dm_(dm) {}
    ~TModuloListaLotesDe() override {
        dm_.OnListasAtualizadas = nullptr;
        dm_.Controls = {};
        dm_.Janelas = {};
    }
    void DefineControles(const TControlesTelaLotes& c) override { dm_.Controls = ControlsDosFiltros(c); }
    void AoAtualizar(std::function<void()> f) override { dm_.OnListasAtualizadas = std::move(f); }
    void Start() override { dm_.Start(); }
    void Pesquisar() override { dm_.Pesquisar(); }
    void LimparFiltros() override { dm_.LimparFiltros(); }
    void Delete() override { dm_.Delete(); }
    void Edit() override { dm_.Edit(); }
    void EnviarTodos() override { dm_.EnviarTodos(); }
    void AtualizarTodos() override { dm_.AtualizarTodos(); }

protected:
    Dm& dm_;
};

// The filters and toolbar buttons a screen shows, in their order.
enum class TFiltroTelaLotes { Codigo, Data, Entidade, Usuario, Processo, Modalidade, Ambiente, OcultarSubstituidos };
enum class TBotaoTelaLotes { Acoes, Excluir, Visualizar, Relatorio };

struct TDefinicaoTelaLotes {
    const char* classe;
    const char* legenda;
    const char* titulo;
    const char* abaLotes;
    const char* abaDetalhe;
    const char* tituloMestre;
    const char* tituloDetalhe;
    std::vector<TColunaLotes> colunasLotes, colunasMestre, colunasDetalhe;
    TCorCelula corLotes, corMestre;  // the detail grid takes the master's
    std::vector<TFiltroTelaLotes> filtros;
    std::vector<TBotaoTelaLotes> botoes;
    // Every grid: the message column drawn as an image (empty: none), the yes/no columns, the shown text.
    std::string campoImagem;
    std::vector<std::string> camposSimNao;
    TTextoCelula textoCelula;
    // "&Visualizar" on the detail page without a detail row: true opens the current batch, false nothing.
    bool visualizarSemDetalheEdita = false;
    // The caption of the filter panel (null: a panel without caption).
    const char* tituloFiltros = nullptr;
};

// The Fase 4 screen: "MURAVE Nova Fase IV - Prestação de contas".
const TDefinicaoTelaLotes& DefinicaoTelaLotesFase4();
// The colours of the Fase 4 grids: the batch grid by field, the by-process grids by value.
std::optional<QColor> CorGradeLotesFase4(const std::string& campo, const std::string& texto);
std::optional<QColor> CorGradeLicitacaoFase4(const std::string& campo, const std::string& texto);

// The Fase 4 module behind the frame's interface; the windows it opens come with it.
std::unique_ptr<IModuloListaLotes> ModuloListaLotesFase4(servicos::TDmMuraveFase4& dm, servicos::TJanelasLotesFase4 janelas);

class TFrmMuraveFase4 : public QWidget {
    Q_OBJECT
public:
    TFrmMuraveFase4(const TDefinicaoTelaLotes& definicao, std::unique_ptr<IModuloListaLotes> modulo,
                    QWidget* parent = nullptr);
    ~TFrmMuraveFase4() override;

    void btnPesquisarClick();
    void btnLimparFiltrosClick();
    void RzBitBtnExcluirClick();
    void RzBitBtnAlterarClick();
    void dbgrdLicDetalheDblClick();
    void pmAtualizarPopup();
    void Selecionado1Click();
    void odos1Click();
    void EnviarSelecionado1Click();
    void EnviarTodos1Click();

    bool PorDetalhe() const;
    QTabWidget* Paginas() const { return paginas_; }
    shell::relatorios::TDBGrid* DBGrid1() const { return grdLotes_; }
    shell::relatorios::TDBGrid* dbgrdLicMestre() const { return grdMestre_; }
    shell::relatorios::TDBGrid* dbgrdLicDetalhe() const { return grdDetalhe_; }
    TPintorGradeLotes* PintorLotes() const { return pintorLotes_; }
    TPintorGradeLotes* PintorMestre() const { return pintorMestre_; }
    QMenu* pmAtualizar() const { return pm_; }
    QAction* AcaoAtualizarSelecionado() const { return atualizarSel_; }
    QAction* AcaoAtualizarTodos() const { return atualizarTodos_; }
    QAction* AcaoEnviarSelecionado() const { return enviarSel_; }
    QAction* AcaoEnviarTodos() const { return enviarTodos_; }
    QLineEdit* edtCodigo() const { return edtCodigo_; }
    QDateEdit* dtedtGeracao() const { return dtedtGeracao_; }
    QComboBox* cbbEntidade() const { return cbbEntidade_; }
    QComboBox* cbbUsuario() const { return cbbUsuario_; }
    QLineEdit* edtProcesso() const { return edtProcesso_; }
    QLineEdit* edtModalidade() const { return edtModalidade_; }
    QComboBox* cbbAmbiente() const { return cbbAmbiente_; }
    QCheckBox* chkOcultarSubstituidos() const { return chkOcultar_; }
    TPintorGradeLotes* PintorDetalhe() const { return pintorDetalhe_; }
    void AtualizaGrades();
    void btnRelatorioClick();
    // A click on a detail cell: the message image opens the module's information.
    void dbgrdDetalheCellClick(const QModelIndex& indice);

private:
    void Executa(const std::function<void()>& f, bool comoInformacao);

    const TDefinicaoTelaLotes& def_;
    std::unique_ptr<IModuloListaLotes> modulo_;
    QLineEdit* edtCodigo_ = nullptr;
    QDateEdit* dtedtGeracao_ = nullptr;
    QComboBox* cbbEntidade_ = nullptr;
    QComboBox* cbbUsuario_ = nullptr;
    QLineEdit* edtProcesso_ = nullptr;
    QLineEdit* edtModalidade_ = nullptr;
    QComboBox* cbbAmbiente_ = nullptr;
    QCheckBox* chkOcultar_ = nullptr;
    std::unique_ptr<TMarcaFiltroLotes> marca_;
    std::vector<std::unique_ptr<TEditFiltroLotes>> edits_;
    std::unique_ptr<TDataFiltroLotes> data_;
    std::vector<std::unique_ptr<TListaFiltroLotes>> listas_;
    QTabWidget* paginas_;
    shell::relatorios::TDBGrid* grdLotes_;
    shell::relatorios::TDBGrid* grdMestre_;
    shell::relatorios::TDBGrid* grdDetalhe_;
    TPintorGradeLotes* pintorLotes_;
    TPintorGradeLotes* pintorMestre_;
    TPintorGradeLotes* pintorDetalhe_;
    QMenu* pm_;
    QAction* atualizarSel_;
    QAction* atualizarTodos_;
    QAction* enviarSel_;
    QAction* enviarTodos_;
};

}  // namespace qvor::murave::telas
