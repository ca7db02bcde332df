/*
 * Runs the screen that re-sends an entity's accounting registers: it gathers the month and entity
 * and leaves the look-up, the generation and the run state to dados_. An entity is typed or picked
 * in the search, and either path keeps dados_->Entidade in step with the code and label on screen.
 * A run reports back through TRelatorio, which draws on this screen's widgets, and through the
 * foco callback, which places the focus. While dados_->Executando() is true, the button handlers,
 * the field's exit and the ways of closing do nothing, so a run is neither started twice nor left
 * without its screen.
 */
#include "import/UReenvioEntidade.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "import/NotificadorTela.h"
#include "import/UCarregaXMLEntidade.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/edits/EvGauge.h"
#include "telas/execucao/RelatorioTela.h"
#include "telas/lookups/Localiza.h"

namespace qvor::importacao {

namespace {

QString Q(const std::string& t) { return QString::fromUtf8(t.c_str()); }
std::string S(const QString& t) { return t.toUtf8().toStdString(); }

}  // namespace

// The run's log and bars on this screen; the overall bar is the gauge.
class TFrmReenvioEntidade::TRelatorio final : public shell::TRelatorioTela {
public:
    explicit TRelatorio(TFrmReenvioEntidade& f) : shell::TRelatorioTela(false), f_(f) {}
    void DefineBarra(shell::Barra barra, shell::EstadoBarra e) override {
        // The file progress bar stays with the base class; another bar, such as the overall one,
        // drives the gauge.
        if (barra == shell::Barra::Progresso) return shell::TRelatorioTela::DefineBarra(barra, e);
        f_.progtotal->SetMaxValue(e.total);
        f_.progtotal->SetProgress(e.posicao);
    }
    // the screen has the file log only
    void LimpaTela() override { f_.lstArqs->clear(); }
    void AdicionaLinhaMemo(const std::string&) override {}

protected:
    // The pointers are read at each call and not when the report is built, because the constructor
    // creates the report before any of these widgets exist.
    shell::WidgetsExecucao Widgets() const override {
        shell::WidgetsExecucao w;
        w.dono = &f_;
        w.arquivoAtual = f_.lblarqatu;
        w.arquivos = f_.lstArqs;
        w.progresso = f_.progresso;
        w.paginas = f_.paginas;
        return w;
    }

private:
    TFrmReenvioEntidade& f_;
};

// The month and entity start empty, and the slots are connected only once the widgets exist. `dm`
// is kept by reference, also inside abreCarregaXML, so it must outlive the dialog.
TFrmReenvioEntidade::TFrmReenvioEntidade(datamodules::TDM& dm, TContextoReenvioEntidade contexto, QWidget* parent)
    : QDialog(parent), aguarde_(std::make_unique<TNotificadorTela>()), relatorio_(std::make_unique<TRelatorio>(*this)),
      dm_(dm) {
    setObjectName(QStringLiteral("TFrmReenvioEntidade"));
    setWindowTitle(QStringLiteral("Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)"));
    // dados_ takes plain pointers to the notifier and the report, which is why the initializer
    // list builds both first; they must stay alive for as long as dados_ uses them.
    dados_ = std::make_unique<TdmReenvioEntidade>(dm, std::move(contexto), aguarde_.get(), relatorio_.get());
    // "RzMes" also opens the month list; any other name falls to the entity field, which takes the
    // focus only when enabled.
    dados_->foco = [this](const std::string& c) {
        if (c == "RzMes") {
            RzMes->setFocus();
            RzMes->showPopup();
        } else if (editempresa->isEnabled()) {
            editempresa->setFocus();
        }
    };
    abreCarregaXML = [&dm](QWidget* dono, const TModoCarregaXML& modo) { AbreCarregaXML(dm, dono, modo); };

    auto* v = new QVBoxLayout(this);
    PnTitulo = new QLabel(QStringLiteral("   Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 6px; }"));
    v->addWidget(PnTitulo);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 0);
    RzMes = new QComboBox(this);
    RzMes->setObjectName(QStringLiteral("RzMes"));
    for (const auto& m : monthly::xml::MesesReenvioEntidade()) RzMes->addItem(Q(m));
    RzMes->setMaxVisibleItems(13);
    // Qt selects the first item when an empty combo box is filled, so this reset has to come after
    // the loop. Until the user picks, currentIndex() is -1, and the first month of the list gives
    // 0.
    RzMes->setCurrentIndex(-1);
    g->addWidget(RzMes, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 1);
    auto* he = new QHBoxLayout;
    editempresa = new QLineEdit(this);
    editempresa->setObjectName(QStringLiteral("editempresa"));
    editempresa->setMaximumWidth(80);
    editempresa->installEventFilter(this);
    btnconsultaPre = new QToolButton(this);
    btnconsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    btnconsultaPre->setText(QStringLiteral("..."));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    labelempresa = new QLabel(this);
    labelempresa->setObjectName(QStringLiteral("labelempresa"));
    labelempresa->setMinimumWidth(260);
    he->addWidget(editempresa);
    he->addWidget(btnconsultaPre);
    he->addWidget(labelempresa, 1);
    g->addLayout(he, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    auto* hb = new QHBoxLayout;
    RzBitBtn2 = new QPushButton(QStringLiteral("Carrega XML Entidades"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    RzBitBtn3 = new QPushButton(QStringLiteral("Relaciona Cadastros"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    btngerar = new QPushButton(QStringLiteral("Gerar arquivos"), this);
    btngerar->setObjectName(QStringLiteral("btngerar"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the entity field could
    // press one of them.
    for (auto* b : {RzBitBtn2, RzBitBtn3, btngerar}) {
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    hb->addStretch();
    v->addLayout(hb);

    lblarqatu = new QLabel(this);
    lblarqatu->setObjectName(QStringLiteral("lblarqatu"));
    v->addWidget(lblarqatu);
    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("progresso"));
    // The range 0 to 1 at value 0 draws an empty bar; a maximum of 0 would make Qt show the moving
    // busy indicator.
    progresso->setMaximum(1);
    progresso->setValue(0);
    v->addWidget(progresso);
    progtotal = new shell::TEvGauge(this);
    progtotal->setObjectName(QStringLiteral("progtotal"));
    progtotal->SetGaugeStyle(shell::TEvGaugeStyle::gsBar);
    progtotal->SetBoxColor(QColor(0, 128, 128));
    progtotal->SetShowPercent(true);
    progtotal->SetAlinhamentoLivre(false);
    // Only a starting scale: DefineBarra replaces it with the total that a run reports.
    progtotal->SetMaxValue(11);
    progtotal->SetProgress(0);
    progtotal->setMinimumHeight(20);
    v->addWidget(progtotal);

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    lstArqs = shell::CriaListaArquivos(paginas);
    lstArqs->header()->setStretchLastSection(false);
    lstArqs->setColumnWidth(2, 210);
    v->addWidget(paginas, 1);
    v->addLayout(shell::CriaLegendaEstados(this,
                                           {{shell::kEstadoGerado, "Arquivo Gerado com Sucesso"},
                                            {shell::kEstadoErros, "Dados incorretos no arquivo XML"},
                                            {3, "Problemas ao Recuperar os Dados"},
                                            {shell::kEstadoPreenchendo, "Arquivo sendo Preenchido"}},
                                           12));
    resize(760, 540);

    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(btngerar, &QPushButton::clicked, this, [this] { btngerarClick(); });
}

// Defined here because TRelatorio is complete only in this file, and destroying relatorio_ needs
// the complete type.
TFrmReenvioEntidade::~TFrmReenvioEntidade() = default;

void TFrmReenvioEntidade::showEvent(QShowEvent* e) {
    // When the screen sits inside another window, its own closeEvent does not see that window
    // being closed, so the filter goes on the host. Each show checks the host again: an unchanged
    // one keeps its filter, and a new one takes it over from the old.
    QDialog::showEvent(e);
    // held inside another window (opened by its class): that window's close waits for the run too
    if (window() != this && window() != janela_) {
        if (janela_) janela_->removeEventFilter(this);
        janela_ = window();
        janela_->installEventFilter(this);
    }
    FormShow();
}

void TFrmReenvioEntidade::FormShow() {
    const QString titulo = QStringLiteral("Gerador XML Murave (Vrs: ") + Q(shell::VersaoExecutavel("", "")) + QStringLiteral(")");
    setWindowTitle(titulo);
    // The host shows its own title bar when the screen is embedded, so it gets the same text.
    if (window() != this) window()->setWindowTitle(titulo);
}

// Settles the typed code when the field loses focus. With "12" found, the label reads "12 " plus
// the name and Entidade becomes "12"; an empty field clears both. An unknown code clears both and
// opens the search, and if that is cancelled the typed text stays in the field while Entidade
// remains empty.
void TFrmReenvioEntidade::editempresaExit() {
    if (saindo_ || dados_->Executando()) return;
    // The search dialog and the setFocus calls below move the focus and can bring FocusOut back
    // here; the flag stops that second entry, and Fim lowers it on every way out, exceptions
    // included.
    saindo_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{saindo_};
    const std::string codigo = os::Aparar(S(editempresa->text()));
    if (codigo.empty()) {
        labelempresa->clear();
        dados_->Entidade.clear();
        return;
    }
    if (const auto nome = dados_->LocalizaEntidade(codigo)) {
        labelempresa->setText(Q(codigo + " " + *nome));
        dados_->Entidade = codigo;
        return;
    }
    labelempresa->clear();
    dados_->Entidade.clear();
    btnconsultaPreClick();
    editempresa->setFocus();
}

void TFrmReenvioEntidade::btnconsultaPreClick() {
    if (dados_->Executando()) return;
    std::string empresa, nome;
    bool escolheu = false;
    // When set, pesquisaEmpresa stands in for the dialog: it fills both strings and returns
    // whether something was chosen.
    if (pesquisaEmpresa) {
        escolheu = pesquisaEmpresa(empresa, nome);
    } else {
        shell::TFrmPesquisaEmpresa p(dm_.Conexao, this);
        // The dialog's query is reopened with this screen's statement before exec(), so the user
        // picks from those rows.
        p.cdsLocEmpresa().Close();
        p.cdsLocEmpresa().SetSQL(dados_->SqlPesquisaEmpresa());
        p.cdsLocEmpresa().Open();
        // Accepting is not enough: the fields are read only from an open query that has rows.
        if (p.exec() == QDialog::Accepted && p.cdsLocEmpresa().IsOpen() && !p.cdsLocEmpresa().IsEmpty()) {
            empresa = p.cdsLocEmpresa().FieldByName("EMPRESA").AsString();
            nome = p.cdsLocEmpresa().FieldByName("NOME").IsNull() ? std::string()
                                                                  : p.cdsLocEmpresa().FieldByName("NOME").AsString();
            escolheu = true;
        }
    }
    // Cancelling changes nothing here, so an entity chosen earlier through the button stays in
    // force.
    if (escolheu) {
        editempresa->setText(Q(empresa));
        dados_->Entidade = empresa;
        labelempresa->setText(Q(empresa + " " + nome));
    }
    if (editempresa->isEnabled()) editempresa->setFocus();
}

void TFrmReenvioEntidade::btngerarClick() {
    if (dados_->Executando()) return;
    TEscolhasReenvioEntidade e;
    // Passed as the list index, not a month number: -1 means no choice and is handed on unchecked
    // to dados_.
    e.mes = RzMes->currentIndex();
    e.editempresa = S(editempresa->text());
    e.labelempresa = S(labelempresa->text());
    ultimo_ = dados_->btngerarClick(e);
}

void TFrmReenvioEntidade::Cadastros() {
    if (dados_->Executando()) return;
    TEscolhasReenvioEntidade e;
    e.mes = RzMes->currentIndex();
    e.editempresa = S(editempresa->text());
    e.labelempresa = S(labelempresa->text());
    // Shares ultimo_ with btngerarClick, so it holds the outcome of whichever ran last.
    ultimo_ = dados_->Cadastros(e);
}

void TFrmReenvioEntidade::RzBitBtn2Click() {
    if (dados_->Executando()) return;
    // the import of the entities' registers documents only
    if (abreCarregaXML) abreCarregaXML(this, ModoDosDados({{"CADASTRO", "S"}}));
}

void TFrmReenvioEntidade::RzBitBtn3Click() {
    if (dados_->Executando()) return;
    // Opens the screen by its class name through a callback; while that is empty, the click has no
    // effect.
    if (abreTela) abreTela(this, "TFrmRelacionaReenvio");
}

void TFrmReenvioEntidade::closeEvent(QCloseEvent* e) {
    if (dados_->Executando()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Escape in a QDialog calls reject() directly without passing through closeEvent, so the check is
// needed in both.
void TFrmReenvioEntidade::reject() {
    if (dados_->Executando()) return;
    QDialog::reject();
}

bool TFrmReenvioEntidade::eventFilter(QObject* o, QEvent* e) {
    // The event is not consumed: it goes on to the line edit, which still does its own focus
    // handling.
    if (o == editempresa && e->type() == QEvent::FocusOut) editempresaExit();
    if (o == janela_ && dados_->Executando()) {
        if (e->type() == QEvent::Close) {
            // Both steps count: ignore() tells Qt that the close was refused, and returning true
            // keeps the event from the host's own handler.
            e->ignore();
            return true;
        }
        // Swallowed so that a host that is itself a dialog does not reject on Escape during a run.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace qvor::importacao
