#pragma once
// The Fase 4 selection screen: five tabs (Editais, Licitações, Atas, Ajustes, Empenhos), each with its
// filter bar, further filters, marking bar and grid over the selection module's tables. The screen holds
// no rules of its own: its controls are handed to the module's filter sets and every event goes to the
// module. The generation screen shows it modally for an entity and environment; "&Confirmar" accepts.
//
// The conformity pre-check runs off the main thread: while it runs the screen shows its progress, keeps
// its tabs and buttons off and refuses to close.
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace qvor::db {
class Dataset;
}
namespace qvor::os {
class IRelogio;
}
namespace qvor::murave::servicos {
class TDmMuraveFase4Selecao;
}
namespace qvor::shell::relatorios {
class TDBGrid;
}

namespace qvor::murave::telas {

struct TContextoTelaSelecaoFase4 {
    servicos::TDmMuraveFase4Selecao* dm = nullptr;
    std::string exercicio;                      // the client's fiscal year ("2026"): the process numbers' year
    std::vector<std::string> enderecosInformacao;  // the pages of the information links (settings)
    std::function<void(const std::string&)> abreEndereco;  // empty: the desktop's browser
    const os::IRelogio* relogio = nullptr;      // nullptr: the program's clock (deadline colours)
};

// The information pages read from MURAVE.INI, section NOVA_FASE_IV, keys LINK_INFO1 to LINK_INFO4; only
// http and https addresses are kept.
std::vector<std::string> EnderecosInformacaoFase4(const std::string& arquivoIni);
bool EnderecoPermitido(const std::string& endereco);

// How a process edit is completed on leaving it: "123   /  " -> "000123/" + the fiscal year's last two
// digits, "12    /25" -> "000012/25"; the bare mask (or anything without a number) unchanged.
std::string CompletaNumeroProcesso(const std::string& texto, const std::string& exercicio);

// The colours of a grid cell (drawn by the screen's delegate); without a colour the grid's own.
struct TCoresCelula {
    unsigned fundo = 0, texto = 0;  // 0xRRGGBB
    bool temFundo = false, temTexto = false, negrito = false, italico = false, cinza = false;
    int imagem = -1;  // the state image of ENVIOU_TCE
};
TCoresCelula CoresCelulaFase4(db::Dataset& ds, int linha, const std::string& campo, bool selecionada,
                              const os::IRelogio& relogio);

class TFrmMuraveFase4Selecao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMuraveFase4Selecao(TContextoTelaSelecaoFase4 contexto, QWidget* parent = nullptr);
    ~TFrmMuraveFase4Selecao() override;

    std::string _entidade;
    int _ambiente = 1;

    // ---- the events ----
    void FormShow();
    void AtualizarContadores();
    void Pesquisar(int aba);
    void LimparFiltros(int aba);
    void AlternaFiltros(int aba);
    void MarcarTodos(bool marcar);
    void CliqueCelula(int aba, int linha, int coluna);
    void DuploCliqueEmpenhos();
    void CliqueTitulo(int aba, int coluna);
    void VerificarConformidade();
    void SairProcesso(QLineEdit* edit);
    void AbreInformacoes();
    void VisualizarJson(int aba);
    void MarcarComoEnviada(int aba);
    void CopiarConsulta(int aba);

    // For tests and the screenshot.
    QTabWidget* Paginas() const { return paginas_; }
    shell::relatorios::TDBGrid* Grade(int aba) const { return grades_.at(static_cast<size_t>(aba)); }
    QLineEdit* EditProcesso(int aba) const { return processos_.at(static_cast<size_t>(aba)); }
    QFrame* PainelFiltros(int aba) const { return paineis_.at(static_cast<size_t>(aba)); }
    QMenu* MenuGrade(int aba) const;
    QLabel* Totalizador() const { return lblTotalizador_; }
    QCheckBox* MostrarAguardando() const { return chkMostrarAguardando_; }
    QCheckBox* CorteUFESP() const { return chkFiltrarCorteUFESP_; }
    QCheckBox* EstoqueTransicao() const { return chkEstoqueTransicao_; }
    QPushButton* BotaoVerificar() const { return btnVerificar_; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar_; }
    QProgressBar* Progresso() const { return progresso_; }
    bool MenusMontados() const { return FMenusMontados; }
    // The index of the column of a field in a tab's grid (-1 when not shown).
    int ColunaDoCampo(int aba, const std::string& campo) const;

    // The filter controls handed to the module (public for the screen's own builder).
    struct Filtros;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MontaAba(int aba);
    void MontaMenus();
    void Verificando(bool ativo);
    db::Dataset& Tabela(int aba) const;
    int AbaAtiva() const;

    TContextoTelaSelecaoFase4 ctx_;
    std::unique_ptr<Filtros> filtros_;
    bool FMenusMontados = false;
    std::vector<std::string> FTitulosAbas;
    QTabWidget* paginas_;
    QCheckBox* chkMostrarAguardando_;
    QCheckBox* chkFiltrarCorteUFESP_;
    QCheckBox* chkEstoqueTransicao_;
    QLabel* lblTotalizador_;
    QPushButton* btnVerificar_;
    QPushButton* btnConfirmar_;
    QPushButton* btnCancelar_;
    QProgressBar* progresso_;
    std::array<shell::relatorios::TDBGrid*, 5> grades_{};
    std::array<QLineEdit*, 5> processos_{};
    std::array<QFrame*, 5> paineis_{};
    std::array<QPushButton*, 5> botoesFiltros_{};
    std::array<std::vector<QWidget*>, 5> ordemAbas_;  // each tab's filter controls: Enter, Down and Up move between them
};

}  // namespace qvor::murave::telas
