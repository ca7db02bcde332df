/*
 * Drives the monthly movements screen: the user picks a month, a package type, an entity and
 * documents, and a worker thread generates the XML files. Rules tied to the two combos and the
 * list decide what may be chosen, with a shared flag that keeps their own changes from triggering
 * them again. Starting a run copies the choices into a request, locks the screen and starts the
 * thread, which works on its own data module and reports back through the main thread. A mutex
 * guards the pointer through which cancel and stop requests reach the run. The end is handled on
 * the main thread, which joins the thread and unlocks the screen.
 */
#include "monthly/telas/Umensais.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <iterator>
#include <optional>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPerdida.h"
#include "platform/db/PerdasDeLigacao.h"
#include "DataModules/tdm/Layouts.h"
#include "monthly/telas/RelatorioTela.h"
#include "monthly/telas/UArmazenado.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/report/Relatorio.h"
#include "shell/RotinasGerais.h"
#include "shell/edits/EvEdits.h"
#include "telas/lookups/Localiza.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/UImprimeRelatorio.h"
#include "shell/widgets/PassoFoco.h"
#include "telas/relatorios/RelatorioErros.h"

namespace qvor::monthly {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Position plus one is the month number used by the rules: index 0 is month 1, and the two closing
// entries at indexes 12 and 13 are months 13 and 14.
const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",    "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro",
                              "13º Encerramento Parcial", "14º Encerramento Final"};
// The order matters: the rules and the run request address these documents by position, 0 to 5,
// through Item(n).
const char* const kItens[] = {"CADASTROS-CONTABEIS", "CADASTROS-CONTABEIS(REENVIO)", "CONTA-CONTABIL",
                              "CONTA-CORRENTE",      "CONCILIAÇÃO BANCÁRIA",         "INSTIT. PREVIDÊNCIA"};
// Each pair is a widget's object name and its caption. The position is also the index in pensao_,
// where 3, 4 and 5 have a check on the month, so reordering the rows would attach those checks to
// other boxes.
const char* const kPensao[][2] = {{"Ckcadfundo", "Cadastro dos Fundos de Invest."},
                                  {"Ckmovfundo", "Movimento dos Fundos de Invest."},
                                  {"ckRecFundo", "Receita Previdênciaria (DRPA)"},
                                  {"CKRENT", "Rentabilidade Investimentos (DREI)"},
                                  {"CkCadParc", "Cadastro Parcelamento com RPPS"},
                                  {"CkMovParc", "Movimento Parcelamento com RPPS"}};
// The prefixes of the nine layout names of the fiscal year the run takes.
const char* const kPrefixosLayout[] = {"MURAVE_CONTASCORRENTES_",
                                       "MURAVE_CONTASCONTABEIS_",
                                       "MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_",
                                       "MURAVE_FUNDOS_INVESTIMENTO_",
                                       "MURAVE_DRPR_",
                                       "MURAVE_DREI_",
                                       "MURAVE_CADASTRO_PARCELAMENTOS_RPPS_",
                                       "MURAVE_PARCELAMENTOS_RPPS_",
                                       "MURAVE_CONCILIACOESBANCARIASMENSAIS_"};

// A null clock in the context falls back to the program's clock.
const os::IRelogio& Relogio(const os::IRelogio* r) { return r ? *r : os::RelogioPrograma(); }

// A null field reads as an empty string, and other values are trimmed, so callers test for
// emptiness alone.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : shell::Trim(f.AsString()); }

// Text that cannot be converted counts as 0 instead of raising an error; AnoCliente relies on this
// for a year field that is empty or not numeric.
int Inteiro(const std::string& t) {
    try {
        return shell::StrToInt(t);
    } catch (const std::exception&) {
        return 0;
    }
}

QFrame* Cabecalho(const QString& texto, QWidget* pai) {
    auto* f = new QFrame(pai);
    f->setStyleSheet(QStringLiteral("QFrame { background: #1f4e79; } QLabel { color: white; font-weight: bold; }"));
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(new QLabel(texto, f));
    return f;
}

// The report's one record: the error log's lines.
}  // namespace

// What the run shows: every call reaches the widgets on the main thread.
class Tfrmmensais::Tela final : public TRelatorioTela {
public:
    explicit Tela(Tfrmmensais& t) : TRelatorioTela(false), t_(t) {}
    // A copy of the seven part boxes, filled by BtngerarClick before the thread starts.
    // ParteMarcada can then answer on the run's thread without touching a widget.
    std::array<bool, 7> partes{};

    void TimerAtivo(bool ativa, const std::string& horaInicio) override {
        // The clock is read before the work is handed to the main thread, so the elapsed time
        // counts from the call even if the widgets are updated a little later.
        const auto agora = Relogio(t_.ctx_.relogio).Agora();
        NaTela([this, ativa, horaInicio, agora] {
            if (ativa) {
                t_.inicio_ = agora;
                t_.evinicio_->SetTimeText(Q(horaInicio));
                t_.evfim_->SetTimeText(QStringLiteral("00:00:00"));
                t_.Timer1_->start();
            } else {
                t_.Timer1_->stop();
            }
        });
    }
    void MostraBotaoGerar(bool mostrar) override {
        NaTela([this, mostrar] {
            // The generate and cancel buttons share one place in a stacked widget, so one of them
            // shows at a time. Bringing the generate button back also resets its Tag, which a
            // cancel sets to 1.
            t_.botoes_->setCurrentWidget(mostrar ? static_cast<QWidget*>(t_.BtnGerar_) : t_.BtnCancelar_);
            if (mostrar) t_.BtnGerar_->setProperty("Tag", 0);
        });
    }
    // Parts are numbered from 1 to 7 while the array starts at 0, so part 3 reads partes[2]. A
    // number outside the range counts as not marked.
    bool ParteMarcada(int parte) const override { return parte >= 1 && parte <= 7 && partes[parte - 1]; }

protected:
    WidgetsExecucao Widgets() const override {
        return {&t_, t_.lblarqatu_, t_.lstArqs_, t_.progresso_, t_.ProgTotal_, t_.Memo1_, t_.paginas_};
    }

private:
    Tfrmmensais& t_;
};

// The import of other bodies' documents in its previous-year mode, opened on the main thread.
class Tfrmmensais::Importacao final : public IImportacaoAnoAnterior {
public:
    explicit Importacao(Tfrmmensais& t) : t_(t) {}
    void MostraAnoAnterior(TdmMensais&) override {
        // The call blocks the run's thread until the opened screen returns, so the run does not go
        // on before the import screen has been dealt with. The two values passed select the
        // previous-year mode.
        NaThreadPrincipal([this] { t_.AbreTela("TFrmCarregaXML", {{"Tag", "2"}, {"XMLANTERIOR", "S"}}); });
    }

private:
    Tfrmmensais& t_;
};

Tfrmmensais::Tfrmmensais(ContextoMensais contexto, QWidget* parent) : QWidget(parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("Tfrmmensais"));
    setWindowTitle(QStringLiteral("Movimentos Contábeis"));
    // These three helpers keep a reference or pointer to this form, and the run receives raw
    // pointers to them. They must therefore outlive the thread, which the destructor ensures by
    // joining it before any member is destroyed.
    tela_ = std::make_unique<Tela>(*this);
    importacao_ = std::make_unique<Importacao>(*this);
    armazenado_ = std::make_unique<TDialogoArmazenadoQt>(this);
    MontaTela();
}

Tfrmmensais::~Tfrmmensais() {
    // The thread stays joinable until FimExecucao or this destructor joins it; destroying a
    // joinable std::thread would terminate the program.
    if (execucao_.joinable()) {
        // destroyed under a run: it stops at its next step asking nothing; wait for it, letting through what
        // the run is waiting for on this thread (a box, a dialog)
        BtnGerar_->setProperty("Tag", 1);
        {
            // The lock keeps the run from withdrawing its data module between the test and the
            // call. The flag is set under the same lock, so a run that has not yet published its
            // module finds the request when it does.
            std::lock_guard<std::mutex> l(mx_);
            paradaSemPergunta_ = true;
            if (mensaisExecucao_) mensaisExecucao_->PedeParadaSemPergunta();
        }
        // A plain join() here could deadlock: the run may be blocked in a call that this thread
        // has to execute. Processing events lets such calls finish until the run sets terminou_.
        while (!terminou_) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::yield();
        }
        // the end may have been handled (and the thread joined) while waiting
        if (execucao_.joinable()) execucao_.join();
    }
}

// Builds the widgets once, from top to bottom: the choices, the parts panel, the status area, the
// result tabs, and the footer with the buttons and the target folder. The choices sit in one
// container so that Bloqueia can disable them together.
void Tfrmmensais::MontaTela() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    v->addWidget(Cabecalho(QStringLiteral("  Gerar Arquivos XML - Movimentos Contábeis"), this));

    escolhas_ = new QWidget(this);
    auto* g = new QGridLayout(escolhas_);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), escolhas_), 0, 0);
    RzMes_ = new QComboBox(escolhas_);
    RzMes_->setObjectName(QStringLiteral("RzMes"));
    for (const char* m : kMeses) RzMes_->addItem(QString::fromUtf8(m));
    RzMes_->setMaxVisibleItems(14);
    // Nothing is preselected. Index -1 makes MesEscolhido return 0, which the rules treat as no
    // month chosen.
    RzMes_->setCurrentIndex(-1);
    g->addWidget(RzMes_, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Pacote a ser gerado"), escolhas_), 0, 1);
    COMBOTIPO_ = new QComboBox(escolhas_);
    COMBOTIPO_->setObjectName(QStringLiteral("COMBOTIPO"));
    COMBOTIPO_->addItems({QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("BALANCETE-CONJUNTO")});
    COMBOTIPO_->setCurrentIndex(-1);
    g->addWidget(COMBOTIPO_, 1, 1);
    // The signal `activated` comes from a choice by the user, even of the entry already selected,
    // and not from setCurrentIndex. Choosing the same package type again therefore resets the
    // documents and the entity.
    connect(RzMes_, &QComboBox::activated, this, [this](int) { RzMesChange(); });
    connect(COMBOTIPO_, &QComboBox::activated, this, [this](int) { COMBOTIPOChange(); });

    PnEntidade_ = new QWidget(escolhas_);
    PnEntidade_->setObjectName(QStringLiteral("PnEntidade"));
    auto* he = new QHBoxLayout(PnEntidade_);
    he->setContentsMargins(0, 0, 0, 0);
    he->addWidget(new QLabel(QStringLiteral("Entidade"), PnEntidade_));
    Editempresa_ = new QLineEdit(PnEntidade_);
    Editempresa_->setObjectName(QStringLiteral("Editempresa"));
    Editempresa_->setMaximumWidth(80);
    // digits only, typed or pasted
    Editempresa_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Editempresa_));
    Editempresa_->installEventFilter(this);
    he->addWidget(Editempresa_);
    BtnconsultaPre_ = new QToolButton(PnEntidade_);
    BtnconsultaPre_->setObjectName(QStringLiteral("BtnconsultaPre"));
    BtnconsultaPre_->setText(QStringLiteral("..."));
    connect(BtnconsultaPre_, &QToolButton::clicked, this, [this] { BtnconsultaPreClick(); });
    he->addWidget(BtnconsultaPre_);
    Labelempresa_ = new QLabel(PnEntidade_);
    Labelempresa_->setObjectName(QStringLiteral("Labelempresa"));
    he->addWidget(Labelempresa_, 1);
    PnEntidade_->hide();
    g->addWidget(PnEntidade_, 2, 0, 1, 2);
    PnlNENTIDADE_ = new QWidget(escolhas_);
    PnlNENTIDADE_->setObjectName(QStringLiteral("PnlNENTIDADE"));
    auto* hn = new QHBoxLayout(PnlNENTIDADE_);
    hn->setContentsMargins(0, 0, 0, 0);
    NENTIDADE_ = new QLabel(PnlNENTIDADE_);
    NENTIDADE_->setObjectName(QStringLiteral("NENTIDADE"));
    NENTIDADE_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f4e79; }"));
    hn->addWidget(NENTIDADE_);
    PnlNENTIDADE_->hide();
    g->addWidget(PnlNENTIDADE_, 3, 0, 1, 2);

    g->addWidget(Cabecalho(QStringLiteral("  Balancetes Mensais"), escolhas_), 4, 0, 1, 2);
    lista_ = new QListWidget(escolhas_);
    lista_->setObjectName(QStringLiteral("RzCheckList1"));
    for (const char* t : kItens) {
        auto* it = new QListWidgetItem(QString::fromUtf8(t), lista_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    // all six documents in sight, whatever else the screen shows (the pension options below the list)
    lista_->setFixedHeight(lista_->sizeHintForRow(0) * lista_->count() + 2 * lista_->frameWidth() + 4);
    // itemChanged also fires when code changes an item's check state or flags, not just on a
    // click. That is why the helpers that alter items raise regras_ first.
    connect(lista_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { RzCheckList1Change(lista_->row(it)); });
    g->addWidget(lista_, 5, 0, 1, 2);

    auto* pensoes = new QWidget(escolhas_);
    auto* gp = new QGridLayout(pensoes);
    gp->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 6; ++k) {
        pensao_[k] = new QCheckBox(QString::fromUtf8(kPensao[k][1]), pensoes);
        pensao_[k]->setObjectName(QString::fromLatin1(kPensao[k][0]));
        pensao_[k]->hide();
        // Two boxes to a row: box 3 goes to row 1, column 1, and box 4 to row 2, column 0.
        gp->addWidget(pensao_[k], k / 2, k % 2);
    }
    // The signal `clicked` is not emitted by setChecked, so the handlers can uncheck their own
    // box, and the rules can clear all six, without the month check running again.
    connect(pensao_[3], &QCheckBox::clicked, this, [this] { CKRENTClick(); });
    connect(pensao_[4], &QCheckBox::clicked, this, [this] { CkCadParcClick(); });
    connect(pensao_[5], &QCheckBox::clicked, this, [this] { CkMovParcClick(); });
    g->addWidget(pensoes, 6, 0, 1, 2);

    auto* paineis = new QHBoxLayout;
    PbtnConcilia_ = new QWidget(escolhas_);
    PbtnConcilia_->setObjectName(QStringLiteral("PbtnConcilia"));
    (new QHBoxLayout(PbtnConcilia_))->setContentsMargins(0, 0, 0, 0);
    BtnConcilicao_ = new QPushButton(QStringLiteral("&Conciliação Bancária"), PbtnConcilia_);
    BtnConcilicao_->setObjectName(QStringLiteral("BtnConcilicao"));
    PbtnConcilia_->layout()->addWidget(BtnConcilicao_);
    connect(BtnConcilicao_, &QPushButton::clicked, this, [this] { BtnConcilicaoClick(); });
    PbtnConcilia_->hide();
    Pbtnreenvio_ = new QWidget(escolhas_);
    Pbtnreenvio_->setObjectName(QStringLiteral("Pbtnreenvio"));
    (new QHBoxLayout(Pbtnreenvio_))->setContentsMargins(0, 0, 0, 0);
    BtnReenvio_ = new QPushButton(QStringLiteral("&Reenvio de Cadastros"), Pbtnreenvio_);
    BtnReenvio_->setObjectName(QStringLiteral("BtnReenvio"));
    Pbtnreenvio_->layout()->addWidget(BtnReenvio_);
    connect(BtnReenvio_, &QPushButton::clicked, this, [this] { BtnReenvioClick(); });
    Pbtnreenvio_->hide();
    Pbtnreenvio_->setEnabled(false);
    PbtnFund_ = new QWidget(escolhas_);
    PbtnFund_->setObjectName(QStringLiteral("PbtnFund"));
    (new QHBoxLayout(PbtnFund_))->setContentsMargins(0, 0, 0, 0);
    BtnPrev_ = new QPushButton(QStringLiteral("&Previdência"), PbtnFund_);
    BtnPrev_->setObjectName(QStringLiteral("BtnPrev"));
    PbtnFund_->layout()->addWidget(BtnPrev_);
    connect(BtnPrev_, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
    PbtnFund_->hide();
    PbtnFund_->setEnabled(false);
    paineis->addWidget(PbtnConcilia_);
    paineis->addWidget(Pbtnreenvio_);
    paineis->addWidget(PbtnFund_);
    paineis->addStretch();
    g->addLayout(paineis, 7, 0, 1, 2);

    PopPrev_ = new QMenu(this);
    PopPrev_->setObjectName(QStringLiteral("PopPrev"));
    // Makes the handler of a menu entry. The returned lambda keeps the bare `classe` pointer, so
    // callers must pass a string literal or something else that lives as long as the menu. With
    // comEntidade the entity is read when the entry is chosen, not when the menu is built.
    auto abre = [this](const char* classe, bool comEntidade) {
        return [this, classe, comEntidade] {
            if (!comEntidade) {
                AbreTela(classe, {});
                return;
            }
            try {
                // The code goes through a number before it is passed on, so text that StrToInt
                // refuses ends in an error box and the screen is not opened.
                const int e = shell::StrToInt(ENTIDADE());
                AbreTela(classe, {{"LEmpresa", std::to_string(e)}});
            } catch (const std::exception& ex) {
                shell::MostraMensagem(ex.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
            }
        };
    };
    QMenu* fundo = PopPrev_->addMenu(QStringLiteral("Fundo de Investimento"));
    connect(fundo->addAction(QStringLiteral("Nível Pró-Gestão")), &QAction::triggered, this, abre("TFrmCadFundoInvCertif", false));
    connect(fundo->addAction(QStringLiteral("Cadastro dos Fundos")), &QAction::triggered, this, abre("TFrmCadFundoInv", false));
    connect(fundo->addAction(QStringLiteral("Movimento dos Fundos")), &QAction::triggered, this, abre("TFrmRIRPP", false));
    connect(PopPrev_->addAction(QStringLiteral("Receitas Previdênciarias (DRPA)")), &QAction::triggered, this,
            abre("TFrmCadDRPA", true));
    connect(PopPrev_->addAction(QStringLiteral("Rentabilidade de Investimentos (DREI)")), &QAction::triggered, this,
            abre("TFrmCadDREI", true));
    QMenu* parc = PopPrev_->addMenu(QStringLiteral("Parcelamento com RPPS"));
    connect(parc->addAction(QStringLiteral("Cadastro")), &QAction::triggered, this, abre("TFrmCadDParc", true));
    connect(parc->addAction(QStringLiteral("Movimento")), &QAction::triggered, this, abre("TFrmMovDParc", true));
    v->addWidget(escolhas_);

    // the parts of a partial current-account document
    panelParte_ = new QWidget(this);
    panelParte_->setObjectName(QStringLiteral("panelParte"));
    auto* hp = new QHBoxLayout(panelParte_);
    hp->setContentsMargins(0, 0, 0, 0);
    for (int n = 0; n < 7; ++n) {
        partes_[n] = new QCheckBox(QStringLiteral("Parte %1").arg(n + 1), panelParte_);
        partes_[n]->setObjectName(QStringLiteral("check%1").arg(n + 1));
        // All parts start checked and the panel starts hidden, so unless the user opens it and
        // unchecks some, a run sees all seven as marked.
        partes_[n]->setChecked(true);
        hp->addWidget(partes_[n]);
    }
    panelParte_->hide();
    v->addWidget(panelParte_);

    // status area
    lblarqatu_ = new QLabel(this);
    lblarqatu_->setObjectName(QStringLiteral("lblarqatu"));
    v->addWidget(lblarqatu_);
    ProgTotal_ = new QProgressBar(this);
    ProgTotal_->setObjectName(QStringLiteral("ProgTotal"));
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("progresso"));
    for (QProgressBar* b : {ProgTotal_, progresso_}) {
        // A range of 0 to 0 would show Qt's moving busy indicator; raising the maximum to 1 with
        // the value at 0 gives a still, empty bar.
        b->setRange(0, 0);
        b->setMaximum(1);
        b->setValue(0);
        v->addWidget(b);
    }
    v->addLayout(shell::CriaLegendaEstados(this,
                                           {{0, "Dados incorretos no arquivo XML"},
                                            {1, "Arquivo Gerado com Sucesso"},
                                            {2, "Arquivo sendo Preenchido"},
                                            {3, "Problemas ao Recuperar os Dados"},
                                            {4, "Alertas (Indicativo)"}},
                                           8));

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("RzPageControl1"));
    paginas_->setTabPosition(QTabWidget::South);
    lstArqs_ = shell::CriaListaArquivos(paginas_);
    const shell::PaginaErros erros = shell::CriaPaginaErros(paginas_, "Log Erros", "Erros encontrados");
    Memo1_ = erros.memo;
    BtnImprimir_ = erros.imprimir;
    connect(BtnImprimir_, &QPushButton::clicked, this, [this] { btnimprimirClick(); });
    v->addWidget(paginas_, 1);

    auto* rodape = new QHBoxLayout;
    evinicio_ = new shell::TEvTimeEdit(this);
    evinicio_->setObjectName(QStringLiteral("evinicio"));
    evtime_ = new shell::TEvTimeEdit(this);
    evtime_->setObjectName(QStringLiteral("evtime"));
    evfim_ = new shell::TEvTimeEdit(this);
    evfim_->setObjectName(QStringLiteral("evfim"));
    for (auto* t : {evinicio_, evtime_, evfim_}) {
        t->SetTimeText(QStringLiteral("00:00:00"));
        t->setReadOnly(true);
        t->setMaximumWidth(90);
    }
    // The start time and the current time are still updated by the run and the timer although
    // hidden; evfim_ is the one on view and shows the elapsed time.
    evinicio_->hide();
    evtime_->hide();
    PopupMenu1_ = new QMenu(this);
    // The partial-document option has no button: it is reached by right-clicking the elapsed-time
    // field, whose own context menu is replaced below.
    connect(PopupMenu1_->addAction(QStringLiteral("Criar xml parcialmente")), &QAction::triggered, this,
            [this] { Criarxmlparcialmente1Click(); });
    evfim_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(evfim_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1_->popup(evfim_->mapToGlobal(p)); });
    rodape->addStretch();
    auto* vb = new QVBoxLayout;
    botoes_ = new QStackedWidget(this);
    botoes_->setFixedWidth(160);
    BtnCancelar_ = new QPushButton(QStringLiteral("Cancela&r"), botoes_);
    BtnCancelar_->setObjectName(QStringLiteral("BtnCancelar"));
    BtnGerar_ = new QPushButton(QStringLiteral("&Gerar XML"), botoes_);
    BtnGerar_->setObjectName(QStringLiteral("BtnGerar"));
    // The dynamic property Tag holds the cancel state: 0 when idle or running, 1 after a cancel or
    // when the form is destroyed under a run.
    BtnGerar_->setProperty("Tag", 0);
    botoes_->addWidget(BtnGerar_);
    botoes_->addWidget(BtnCancelar_);
    botoes_->setCurrentWidget(BtnGerar_);
    connect(BtnGerar_, &QPushButton::clicked, this, [this] { BtngerarClick(); });
    connect(BtnCancelar_, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    // the import of the other bodies' documents, in its normal mode
    BtnCarrega_ = new QPushButton(QStringLiteral("Carrega &XML"), this);
    BtnCarrega_->setObjectName(QStringLiteral("BtnCarrega"));
    BtnCarrega_->setFixedWidth(160);
    connect(BtnCarrega_, &QPushButton::clicked, this, [this] { BtnCarregaClick(); });
    vb->addWidget(BtnCarrega_);
    vb->addWidget(botoes_);
    vb->addWidget(evfim_, 0, Qt::AlignHCenter);
    rodape->addLayout(vb);
    v->addLayout(rodape);

    DIR_ = new QLabel(this);
    DIR_->setObjectName(QStringLiteral("DIR"));
    DIR_->setFrameShape(QFrame::Panel);
    DIR_->setFrameShadow(QFrame::Sunken);
    v->addWidget(DIR_);

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// Hands `f` to the thread this form belongs to, so that the run's thread can ask for widget
// changes.
void Tfrmmensais::NaTela(std::function<void()> f) { NaThreadDe(this, std::move(f)); }

// ---- show, activate, close ------------------------------------------------------------------------

void Tfrmmensais::showEvent(QShowEvent* e) {
    // The data module is created on the first show and again after a close, since closeEvent drops
    // it. The activation step follows on every show and needs the module to exist.
    QWidget::showEvent(e);
    if (!dmMensais_) FormShow();
    FormActivate();
}

// A close is refused while a run is active. Otherwise the form's data module is released here, and
// the handlers that test dmMensais_ do nothing until the next show.
void Tfrmmensais::closeEvent(QCloseEvent* e) {
    if (executando_) {
        e->ignore();
        return;
    }
    dmMensais_.reset();
    QWidget::closeEvent(e);
}

void Tfrmmensais::FormShow() {
    // This module serves the screen: it holds the chosen entity and the package flags. The run
    // builds another one of its own in Executa and receives these values by copy.
    dmMensais_ = std::make_unique<TdmMensais>(*ctx_.dm);
    dmMensais_->ArquivoMuraveIni = ctx_.arquivoMuraveIni;
    dmMensais_->GERA_CODIGO_MURAVE = false;
}

void Tfrmmensais::FormActivate() {
    // Skipped during a run so that the client query is not closed and reopened, nor the global
    // fiscal year changed, while the run is using the shared data.
    if (executando_ || !dmMensais_) return;
    auto& dm = *ctx_.dm;
    // Closing first makes the client record be read again, so a year changed elsewhere shows up on
    // the next activation. An empty year leaves the global fiscal year as it was, yet the folder
    // label is still rebuilt.
    dm.QrCliente.Close();
    dm.AbreCliente();
    const std::string mexer = dm.QrCliente.Eof() ? std::string() : Texto(dm.QrCliente.FieldByName("MEXER"));
    if (!mexer.empty()) datamodules::GlobaisBaseDados().AnoExercicio = mexer;
    const std::string cnpj = ctx_.cnpjCliente ? ctx_.cnpjCliente() : std::string();
    DIR_->setText(Q(" Salvar XML em \"" + dmMensais_->CAMINHO(cnpj, "DIR" + mexer) + "\""));
}

bool Tfrmmensais::eventFilter(QObject* o, QEvent* e) {
    // Lets the shared filter handle the entity field's events, giving it this screen's exit check
    // and its focus step. An event the filter reports as handled goes no further.
    if (o == Editempresa_ && shell::widgets::FiltraEdicaoEntidade(
                                 e, [this] { EditempresaExit(); }, [this](bool proximo) { focusNextPrevChild(proximo); }))
        return true;
    return QWidget::eventFilter(o, e);
}

// ---- items and helpers --------------------------------------------------------------------------------

QListWidgetItem* Tfrmmensais::ItemLista(int n) const { return lista_->item(n); }
bool Tfrmmensais::Item(int n) const { return ItemLista(n)->checkState() == Qt::Checked; }
bool Tfrmmensais::ItemHabilitado(int n) const { return (ItemLista(n)->flags() & Qt::ItemIsEnabled) != 0; }

// Changes a check mark without running the list's rules. The previous value of regras_ is put back
// instead of false, because the callers often hold the flag themselves; clearing it here would let
// the rest of their changes trigger RzCheckList1Change.
void Tfrmmensais::MarcaItem(int n, bool marcado) {
    const bool antes = regras_;
    regras_ = true;
    ItemLista(n)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    regras_ = antes;
}

// Setting flags also emits itemChanged, hence the same guard as in MarcaItem. Disabling leaves the
// check mark as it is, so a rule that forbids a document must uncheck it separately.
void Tfrmmensais::HabilitaItem(int n, bool habilitado) {
    const bool antes = regras_;
    regras_ = true;
    auto* it = ItemLista(n);
    it->setFlags(habilitado ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
    regras_ = antes;
}

const std::string& Tfrmmensais::ENTIDADE() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string vazio;
    return dmMensais_ ? dmMensais_->ENTIDADE : vazio;
}

// Returns 1 to 14, or 0 with no month chosen: index 2 (Março) gives 3, index -1 gives 0.
int Tfrmmensais::MesEscolhido() const { return RzMes_->currentIndex() < 0 ? 0 : RzMes_->currentIndex() + 1; }
// Returns 0 for the isolated package, 1 for the joint one and -1 when none is chosen.
int Tfrmmensais::TipoEscolhido() const { return COMBOTIPO_->currentIndex(); }

// The client's fiscal year as a number; 0 when there is no client record or its year cannot be
// read, which keeps the rules for 2027 onwards from applying.
int Tfrmmensais::AnoCliente() {
    auto& dm = *ctx_.dm;
    dm.AbreCliente();
    return dm.QrCliente.Eof() ? 0 : Inteiro(Texto(dm.QrCliente.FieldByName("MEXER")));
}

// Clears the labels and the entity held by the data module but leaves the text of the edit field
// alone, so a code that was not found stays there to be corrected.
void Tfrmmensais::LimpaEntidade() {
    PnlNENTIDADE_->hide();
    Labelempresa_->clear();
    NENTIDADE_->clear();
    if (dmMensais_) dmMensais_->ENTIDADE.clear();
}

// Shows the entity and also makes it the current one in the data module, so this is more than a
// display call. With noEdit the code is written into the edit field as well.
void Tfrmmensais::MostraEntidade(const std::string& codigo, const std::string& nome, bool noEdit) {
    if (noEdit) Editempresa_->setText(Q(codigo));
    Labelempresa_->setText(Q(codigo + " " + nome));
    NENTIDADE_->setText(Q(codigo + " " + nome));
    if (dmMensais_) dmMensais_->ENTIDADE = codigo;
}

// Finds the client's own entity by joining its record to the entity table, with the database
// condition added when GetDB() is zero or more. Returns false with both outputs untouched when
// there is no row, and uses the first row otherwise.
bool Tfrmmensais::EntidadeCliente(std::string& codigo, std::string& nome) {
    auto& dm = *ctx_.dm;
    db::Query q(dm.Conexao);
    q.SetSQL("SELECT T.EMPRESA, T.NOME FROM TABEMPRESA T JOIN CADCLI C ON C.EMPRESA = T.EMPRESA" +
             std::string(dmMensais_->GetDB() >= 0 ? " AND C.DB = T.DB" : "") + dmMensais_->FiltraDB("T", " WHERE "));
    q.Open();
    if (q.Eof()) return false;
    codigo = Texto(q.FieldAt(0));
    nome = Texto(q.FieldAt(1));
    return true;
}

// Counts the entities that may be chosen: those flagged to generate plus the client's own, flagged
// or not. COMBOTIPOChange uses it to decide whether a choice has to be offered.
int Tfrmmensais::QuantidadeCandidatas() {
    auto& dm = *ctx_.dm;
    db::Query q(dm.Conexao);
    q.SetSQL("SELECT COUNT(*) FROM TABEMPRESA WHERE (GERA_MURAVE = 'S' OR EMPRESA = (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI" +
             dmMensais_->FiltraDB("CADCLI", " WHERE ") + "))" + dmMensais_->FiltraDB("TABEMPRESA", " AND "));
    q.Open();
    return q.FieldAt(0).AsInteger();
}

void Tfrmmensais::LimpaPensao() {
    for (auto* b : pensao_) b->setChecked(false);
}

void Tfrmmensais::MostraPensao(bool mostra) {
    for (auto* b : pensao_) b->setVisible(mostra);
}

// Visibility and enabling are set together because the panel is built both hidden and disabled.
void Tfrmmensais::MostraReenvio(bool mostra) {
    Pbtnreenvio_->setVisible(mostra);
    Pbtnreenvio_->setEnabled(mostra);
}

// ---- choice rules -------------------------------------------------------------------------------------

void Tfrmmensais::COMBOTIPOChange() {
    // Applies the rules of the package type. It starts from a clean state, with no document
    // checked and no entity, then sets up the isolated or the joint package, and last applies the
    // limits by month and fiscal year. The limits come last because the type's own branch may have
    // just enabled the same items.
    if (!dmMensais_) return;
    const bool antes = regras_;
    regras_ = true;
    auto& m = *dmMensais_;
    const int tipo = TipoEscolhido();
    const int mes = MesEscolhido();
    // 1
    m.CONJUNTO = false;
    m.GERA_ISOLADO = false;
    m.gravatabela = true;
    for (int n = 0; n < 6; ++n) MarcaItem(n, false);
    LimpaEntidade();
    Pbtnreenvio_->hide();
    std::string codigo, nome;
    // With no type chosen (-1) neither branch runs, and the flags and marks stay as reset above.
    if (tipo == 0) {
        // 2
        m.GERA_ISOLADO = true;
        m.gravatabela = true;
        HabilitaItem(0, true);
        HabilitaItem(1, true);
        MostraReenvio(false);
        // Bank reconciliation (4) and the pension documents (5) need an ordinary month: with no
        // month, 13 or 14 they are disabled and unchecked, and for 1 to 12 they are enabled.
        if (mes == 0 || mes >= 13) {
            HabilitaItem(4, false);
            HabilitaItem(5, false);
            MarcaItem(4, false);
            MarcaItem(5, false);
            PbtnConcilia_->hide();
        } else {
            HabilitaItem(4, true);
            HabilitaItem(5, true);
        }
        lista_->update();
        MostraReenvio(Item(1));
        const bool achou = EntidadeCliente(codigo, nome);
        // With two or more candidates the user gets the edit field, filled with the client's own
        // entity when there is one. With fewer there is nothing to choose, so the entity is shown
        // as a fixed label.
        if (QuantidadeCandidatas() >= 2) {
            PnlNENTIDADE_->hide();
            PnEntidade_->show();
            if (achou) {
                Editempresa_->setText(Q(codigo));
                MostraEntidade(codigo, nome, true);
                // MostraEntidade has just put code and name in this label; since the code already
                // stands in the edit field beside it, the label is cut down to the name.
                Labelempresa_->setText(Q(nome));
            } else {
                LimpaEntidade();
            }
        } else {
            PnEntidade_->hide();
            if (achou) {
                MostraEntidade(codigo, nome, false);
                PnlNENTIDADE_->show();
            } else {
                LimpaEntidade();
            }
        }
    } else if (tipo == 1) {
        // 3
        PbtnConcilia_->hide();
        Editempresa_->clear();
        Labelempresa_->clear();
        PnEntidade_->hide();
        // In the joint package the registers, their re-send, the reconciliation and the pension
        // documents are switched off, which leaves items 2 and 3, the account balances, to choose
        // from.
        for (int n : {0, 1, 4, 5}) {
            HabilitaItem(n, false);
            MarcaItem(n, false);
        }
        lista_->update();
        // the joint package re-sends the other entities' registers from their own screen
        MostraReenvio(true);
        if (EntidadeCliente(codigo, nome)) {
            MostraEntidade(codigo, nome, false);
            PnlNENTIDADE_->show();
        } else {
            LimpaEntidade();
        }
        // Set after the entity has been dealt with; BtngerarClick later copies CONJUNTO into the
        // request and hands the other two flags to the thread.
        m.CONJUNTO = true;
        m.GERA_ISOLADO = true;
        m.gravatabela = true;
    }
    // 4
    if (mes == 13 || mes == 14) {
        // The two closing months take no register documents, whichever package was set up above.
        HabilitaItem(0, false);
        HabilitaItem(1, false);
        BtnReenvio_->hide();
    }
    // From fiscal year 2027 the first five documents are not offered: 2026 leaves the items as set
    // above, while 2027 disables and unchecks items 0 to 4 and leaves item 5 to the earlier rules.
    if (AnoCliente() >= 2027)
        for (int n = 0; n <= 4; ++n) {
            HabilitaItem(n, false);
            MarcaItem(n, false);
        }
    if (!Item(2) && !Item(3)) Marcado_ = false;
    regras_ = antes;
}

// Applies the rules of the month. Unlike a change of package type it keeps the entity and the
// remaining marks, and removes just what the new month does not allow.
void Tfrmmensais::RzMesChange() {
    const bool antes = regras_;
    regras_ = true;
    const int mes = MesEscolhido();
    // 1
    if (mes != 3 && mes != 6 && mes != 9 && mes != 12) pensao_[3]->setChecked(false);
    // 2
    if (mes == 0 || mes >= 13 || TipoEscolhido() != 0) {
        // Without an ordinary month, or outside the isolated package, the reconciliation and
        // pension documents are turned off together with their buttons and the six pension boxes,
        // so no hidden box stays checked and enters the request.
        for (int n : {4, 5}) {
            HabilitaItem(n, false);
            MarcaItem(n, false);
        }
        PbtnConcilia_->hide();
        PbtnFund_->hide();
        MostraPensao(false);
        LimpaPensao();
    } else {
        HabilitaItem(4, true);
        HabilitaItem(5, true);
    }
    // 3
    if (mes == 14) {
        // For the final closing the marks of items 2 and 3 are dropped too and Marcado_ is reset,
        // because in month 14 these two are chosen as a pair and the pair must start from nothing.
        for (int n : {0, 1}) {
            HabilitaItem(n, false);
            MarcaItem(n, false);
        }
        MarcaItem(2, false);
        MarcaItem(3, false);
        Marcado_ = false;
    } else {
        HabilitaItem(0, true);
        HabilitaItem(1, true);
    }
    // 4
    if (mes == 13 || mes == 14) {
        // This has to follow the step above: month 13 takes that step's else branch, which has
        // just enabled items 0 and 1, and here they are disabled again.
        HabilitaItem(0, false);
        HabilitaItem(1, false);
        BtnReenvio_->hide();
    }
    // 5
    if (AnoCliente() >= 2027) {
        for (int n = 0; n <= 4; ++n) {
            HabilitaItem(n, false);
            MarcaItem(n, false);
        }
        HabilitaItem(5, true);
        MarcaItem(5, false);
    }
    regras_ = antes;
}

void Tfrmmensais::RzCheckList1Change(int item) {
    // Runs after a change made by the user; a change made by the rules themselves finds regras_
    // raised and returns at once.
    if (regras_) return;
    regras_ = true;
    // Lowers the flag on every way out, including the early return below. It can set plain false
    // because the guard above has shown that the flag was down on entry.
    struct Volta {
        bool& r;
        ~Volta() { r = false; }
    } volta{regras_};
    // 1
    if (TipoEscolhido() == -1) {
        // Without a package type the click is undone by clearing the whole list, and the user is
        // told to choose the type first.
        for (int n = 0; n < 6; ++n) MarcaItem(n, false);
        shell::MostraMensagem("Informe primeiramente o Tipo de Pacote a ser gerado!!!", ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return;
    }
    // 2
    PbtnConcilia_->setVisible(Item(4));
    // 3
    if (TipoEscolhido() == 0) MostraReenvio(Item(1));
    // 4
    if (MesEscolhido() == 14 && (item == 2 || item == 3)) {
        // In month 14 the two account documents go together. Checking item 2 with Marcado_ false
        // checks item 3 as well and sets Marcado_; unchecking either one afterwards finds Marcado_
        // true with one missing and clears both.
        if (!Marcado_ && (Item(2) || Item(3))) {
            MarcaItem(2, true);
            MarcaItem(3, true);
            Marcado_ = true;
        } else if (Marcado_ && (!Item(2) || !Item(3))) {
            MarcaItem(2, false);
            MarcaItem(3, false);
        }
    }
    // 5
    const bool pensao = Item(5);
    PbtnFund_->setVisible(pensao);
    PbtnFund_->setEnabled(pensao);
    MostraPensao(pensao);
    // Every change made in the list clears the six pension boxes, even when item 5 itself stays
    // checked, so those options have to be picked after the documents.
    LimpaPensao();
    RzCheckList1Click();
}

// Brings Marcado_ in line with the list: false when neither account document is checked, true when
// both are. With just one checked it keeps its value, and that is how the pair rule tells a first
// check from an uncheck.
void Tfrmmensais::RzCheckList1Click() {
    if (!Item(2) && !Item(3)) Marcado_ = false;
    if (Item(2) && Item(3)) Marcado_ = true;
}

// Lets a pension box stay checked only in the listed months. With {3, 6, 9, 12}, month 6 returns
// quietly, while month 5, or 0 for no month, shows the message and unchecks the box. Unchecking a
// box is always accepted.
void Tfrmmensais::PeriodoPensao(QCheckBox* box, const std::vector<int>& meses, const std::string& mensagem) {
    if (!box->isChecked()) return;
    const int mes = MesEscolhido();
    for (int m : meses)
        if (m == mes) return;
    shell::MostraMensagem(mensagem, ui::TipoDialogo::Informacao, {ui::Botao::OK});
    box->setChecked(false);
}

void Tfrmmensais::CkCadParcClick() {
    const std::string q = shell::QuebraLinha();
    PeriodoPensao(pensao_[4], {4, 8, 12},
                  "Arquivo deve ser gerado quadrimestralmente!!!" + q + "Mês de Abril = 1º Quadrimestre " + q +
                      "Mês de Agosto = 2º Quadrimestre " + q + "Mês de Dezembro = 3º Quadrimestre ");
}

void Tfrmmensais::CkMovParcClick() {
    const std::string q = shell::QuebraLinha();
    PeriodoPensao(pensao_[5], {4, 8, 12},
                  "Arquivo deve ser gerado quadrimestralmente!!!" + q + "Mês de Abril = 1º Quadrimestre " + q +
                      "Mês de Agosto = 2º Quadrimestre " + q + "Mês de Dezembro = 3º Quadrimestre ");
}

// Quarterly document. RzMesChange also clears this box when the month changes to one outside the
// same four, so the two lists of months must stay equal.
void Tfrmmensais::CKRENTClick() {
    const std::string q = shell::QuebraLinha();
    PeriodoPensao(pensao_[3], {3, 6, 9, 12},
                  "Arquivo deve ser gerado trimestralmente!!!" + q + "Mês de Março = 1º Trimestre " + q +
                      "Mês de Junho = 2º Trimestre " + q + "Mês de Setembro = 3º Trimestre " + q +
                      "Mês de Dezembro = 4º Trimestre ");
}

// ---- entity -------------------------------------------------------------------------------------------

void Tfrmmensais::EditempresaExit() {
    // Checks the typed entity when the field is left. An empty field clears the entity without a
    // message; a code that is found becomes the current entity; one that is not clears it, opens
    // the search and returns the focus to the field.
    if (!dmMensais_ || executando_) return;
    const std::string codigo = shell::Trim(S(Editempresa_->text()));
    if (codigo.empty()) {
        LimpaEntidade();
        return;
    }
    auto& dm = *ctx_.dm;
    db::Query q(dm.Conexao);
    // Accepts the same entities that QuantidadeCandidatas counts: one flagged to generate, or the
    // client's own.
    q.SetSQL("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA AND (GERA_MURAVE = 'S' OR EMPRESA = (SELECT FIRST 1 "
             "CADCLI.EMPRESA FROM CADCLI" + dmMensais_->FiltraDB("CADCLI", " WHERE ") + "))" +
             dmMensais_->FiltraDB("TABEMPRESA", " AND "));
    bool achou = false;
    std::string nome;
    // the whole code as typed: one that is no entity number (too long for one) finds no entity
    std::optional<int> numero;
    try {
        numero = shell::StrToInt(codigo);
    } catch (const shell::ErroConversao&) {
    }
    // With no valid number the query is not opened at all, and the code is treated like one
    // without a row.
    if (numero) {
        q.ParamByName("EMPRESA").SetInteger(*numero);
        q.Open();
        achou = !q.Eof();
        if (achou) nome = Texto(q.FieldAt(1));
    }
    if (achou) {
        PnlNENTIDADE_->show();
        // The entity takes the trimmed text as typed; the row supplies just the name.
        MostraEntidade(codigo, nome, false);
        return;
    }
    LimpaEntidade();
    BtnconsultaPreClick();
    Editempresa_->setFocus();
}

void Tfrmmensais::BtnconsultaPreClick() {
    if (!dmMensais_) return;
    std::string codigo, nome;
    bool ok = false;
    // When this hook is set it replaces the search dialog; it must fill both strings and return
    // true when an entity was picked.
    if (pesquisaEmpresa) {
        ok = pesquisaEmpresa(codigo, nome);
    } else {
        ok = shell::EscolheEntidade(
            ctx_.dm->Conexao, this,
            "SELECT * FROM TABEMPRESA WHERE (GERA_MURAVE = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))" +
                dmMensais_->FiltraDB("TABEMPRESA", " AND "),
            [&](db::Dataset& c) {
                codigo = Texto(c.FieldByName("EMPRESA"));
                nome = Texto(c.FieldByName("NOME"));
            });
    }
    // A search that is given up changes nothing: the entity current before it, if any, remains.
    if (ok) {
        Editempresa_->setText(Q(codigo));
        MostraEntidade(codigo, nome, true);
    }
    // The field is hidden when there is a single candidate or in the joint package, hence the test
    // before giving it the focus.
    if (Editempresa_->isEnabled() && Editempresa_->isVisible()) Editempresa_->setFocus();
}

// ---- other screens ------------------------------------------------------------------------------------

void Tfrmmensais::AbreTela(const std::string& classe, const DadosTela& dados) {
    // Without a handler in the context, requests to open another screen are ignored.
    if (ctx_.abreTela) ctx_.abreTela(classe, dados);
}

void Tfrmmensais::BtnConcilicaoClick() {
    const int mes = MesEscolhido();
    char m[12];  // room for any int the month could hold
    // Always at least two digits: March is sent as "03", and no month chosen as "00".
    std::snprintf(m, sizeof m, "%02d", mes);
    AbreTela("TFrmContaConciliacao", {{"ENTIDADE", ENTIDADE()}, {"MES", m}});
}

// The joint package's re-send is the other entities' registers document; every other package marks the
// body's own registers.
void Tfrmmensais::BtnReenvioClick() { AbreTela(TipoEscolhido() == 1 ? "TFrmReenvioEntidade" : "TfrmReenvio", {}); }

void Tfrmmensais::BtnCarregaClick() { AbreTela("TFrmCarregaXML", {}); }

void Tfrmmensais::BtnPrevClick() { PopPrev_->popup(BtnPrev_->mapToGlobal(QPoint(0, BtnPrev_->height()))); }

// Shows or hides the parts panel; the boxes keep their marks while hidden, and the run still reads
// them.
void Tfrmmensais::Criarxmlparcialmente1Click() { panelParte_->setVisible(!panelParte_->isVisible()); }

// Updates two hidden or visible fields each second: the time elapsed since inicio_ and the wall
// clock. An elapsed time of 3725 seconds shows as 01:02:05, and the hours start again at 00 after
// 24.
void Tfrmmensais::Timer1Timer() {
    const auto agora = Relogio(ctx_.relogio).Agora();
    long long s = std::chrono::duration_cast<std::chrono::seconds>(agora - inicio_).count();
    // If the system clock is set back during a run the difference turns negative; its absolute
    // value is shown instead of a time with minus signs.
    if (s < 0) s = -s;
    char t[32];
    std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    evfim_->SetTimeText(QString::fromLatin1(t));
    const std::time_t tt = std::chrono::system_clock::to_time_t(agora);
    std::tm local{};
    localtime_r(&tt, &local);
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    evtime_->SetTimeText(QString::fromLatin1(t));
}

void Tfrmmensais::btnimprimirClick() {
    report::Relatorio r;
    // The report is given the address of this local source, so the source has to stay alive until
    // the printing call below has returned.
    shell::TFonteRelatorioErros fonte(S(Memo1_->toPlainText()));
    // LBLREF_ was set when the last run started, so the report names that run's month and year
    // even if another month has been chosen since.
    shell::MontaRelatorioErros(r, shell::ClienteDoRelatorioErros(*ctx_.dm), &fonte, LBLREF_);
    shell::relatorios::ImprimeRelatorio(r, "");
}

// ---- the run ------------------------------------------------------------------------------------------

void Tfrmmensais::Bloqueia(bool emExecucao) {
    // The cancel button is left out, as it must stay usable during a run. The generate button is
    // disabled although it is usually hidden behind the cancel button, because it stays in view
    // until the run asks for the swap.
    escolhas_->setEnabled(!emExecucao);
    panelParte_->setEnabled(!emExecucao);
    BtnImprimir_->setEnabled(!emExecucao);
    BtnGerar_->setEnabled(!emExecucao);
}

// Gathers all that the run needs while still on the main thread and then starts it. No choice is
// checked here: a missing month or type goes into the request as -1. Returning early leaves the
// screen unlocked, since Bloqueia comes just before the start.
void Tfrmmensais::BtngerarClick() {
    if (executando_ || !dmMensais_) return;
    auto& dm = *ctx_.dm;
    auto& m = *dmMensais_;
    // an idle attachment the server lost meanwhile (it stopped and came back) is attached again before the
    // first read; a server that cannot be reached runs nothing, and says so
    try {
        db::Revalida(dm.Conexao);
    } catch (const std::exception& e) {
        shell::MostraMensagem(datamodules::TextoServidorInalcancado(e), ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return;
    }
    // 1
    dm.QrCliente.Close();
    dm.AbreCliente();
    const std::string mexer = dm.QrCliente.Eof() ? std::string() : Texto(dm.QrCliente.FieldByName("MEXER"));
    PedidoGeracao p;
    p.CNPJ_CLI = dm.QrCliente.Eof() ? std::string() : Texto(dm.QrCliente.FieldByName("CGC"));
    // Kept for the error report; with Março chosen and the year 2025 it reads "Março/2025".
    LBLREF_ = S(RzMes_->currentText()) + "/" + mexer;
    // 2
    // the layout year and names are the main module's, made from the fiscal year it connected to (a client
    // record's year is not read again here)
    p.AnoLayout = datamodules::GlobaisBaseDados().AnoLayout;
    // The year worked out from the client record is a fallback for when the main module has not
    // set one.
    if (p.AnoLayout.empty()) p.AnoLayout = datamodules::CalculaAnoLayout(mexer);
    // Nine names in the order of the prefix table; for a layout year of 2025 the fifth would be
    // "MURAVE_DRPR_2025_A".
    for (const char* prefixo : kPrefixosLayout) p.NomesLayout.push_back(prefixo + p.AnoLayout + "_A");
    // 3, 4
    p.ENTIDADE = m.ENTIDADE;
    // The combo positions go in unchanged, counted from 0: March is 2 here, not the 3 that
    // MesEscolhido returns.
    p.ComboMesIndex = RzMes_->currentIndex();
    p.ComboTipoIndex = COMBOTIPO_->currentIndex();
    p.CONJUNTO = m.CONJUNTO;
    p.ckCadContabeisChecked = Item(0);
    p.ckCadContabeisReenvioChecked = Item(1);
    p.ckContaContabilChecked = Item(2);
    p.ckContaCorrenteChecked = Item(3);
    p.ckConciBancariaChecked = Item(4);
    p.ckFundoInvestChecked = Item(5);
    p.ckcadfundoChecked = pensao_[0]->isChecked();
    p.ckmovfundoChecked = pensao_[1]->isChecked();
    p.ckrecfundoChecked = pensao_[2]->isChecked();
    p.ckrentChecked = pensao_[3]->isChecked();
    p.ckCadParcChecked = pensao_[4]->isChecked();
    p.ckMovParcChecked = pensao_[5]->isChecked();
    // 5: the parts as they are now
    for (int n = 0; n < 7; ++n) tela_->partes[n] = partes_[n]->isChecked();
    // the run's own connections take the main ones' settings
    if (ctx_.conexaoPropria) {
        // Copied before the thread starts, so that the thread builds its connection from a member
        // nobody changes during the run.
        paramsConexao_ = dm.Conexao.Params();
        temPlano_ = false;
        try {
            // A closed chart connection is opened just long enough to take its settings and is
            // then closed again, so it is left as it was found; an open one is simply read.
            if (!dm.ConexaoPCASP.IsOpen()) {
                dm.ConexaoPCASP.Open();
                paramsPlano_ = dm.ConexaoPCASP.Params();
                dm.ConexaoPCASP.Close();
            } else {
                paramsPlano_ = dm.ConexaoPCASP.Params();
            }
            temPlano_ = !paramsPlano_.database.empty();
        } catch (const std::exception&) {
            temPlano_ = false;  // the run reports the chart's connection when it needs it
        }
    }
    // Both flags must be reset before the thread exists. Done later, the reset could wipe out a
    // cancel already asked for, or the thread's own sign that it has ended.
    cancelaPedido_ = false;
    terminou_ = false;
    BtnGerar_->setProperty("Tag", 0);
    executando_ = true;
    Bloqueia(true);
    const bool isolado = m.GERA_ISOLADO, grava = m.gravatabela;
    // The lambda is mutable so that the request it owns can be moved on into Executa. The two
    // flags travel by value because the run has a data module of its own.
    execucao_ = std::thread([this, p = std::move(p), isolado, grava]() mutable { Executa(std::move(p), isolado, grava); });
}

// The body of the run's thread. It builds its own connections and data module, runs the generation
// and posts the result to the main thread. Every exception is turned into text here, since one
// that left the thread function would terminate the program.
void Tfrmmensais::Executa(PedidoGeracao pedido, bool isolado, bool grava) {
    // This value is what the end handler receives when an exception cuts the run short, together
    // with the error text.
    ResultadoGeracao r = ResultadoGeracao::PreCondicao;
    std::string erro;
    try {
        // Declared before the data module that uses them, so they are destroyed after it.
        std::unique_ptr<db::Connection> conexao, plano;
        if (ctx_.conexaoPropria) {
            conexao = std::make_unique<db::Connection>(paramsConexao_);
            conexao->SetName("ConexaoMensais");
            conexao->Open();
            if (temPlano_) {
                plano = std::make_unique<db::Connection>(paramsPlano_);
                // Created but not opened here, unlike the main connection above; with no chart
                // settings the pointer stays null and is passed on as such.
                plano->SetName("ConexaoPCASPMensais");
            }
        }
        // Without its own connection the run works on the main one, which is a further reason why
        // the screen stays locked meanwhile.
        TdmMensais m(*ctx_.dm, conexao ? *conexao : ctx_.dm->Conexao, plano.get());
        m.ArquivoMuraveIni = ctx_.arquivoMuraveIni;
        m.DefineRelogio(ctx_.relogio);
        m.DefineTela(tela_.get());
        AplicaPedido(m, pedido);
        m.GERA_ISOLADO = isolado;
        m.gravatabela = grava;
        EscritoresMensais esc;
        // Holds whatever the context's factory returns until the generation has ended. Being
        // declared after the data module and the writers, it is released before them.
        std::shared_ptr<void> dono;
        if (ctx_.escritores) dono = ctx_.escritores(m, esc);
        esc.armazenado = armazenado_.get();
        esc.importacao = importacao_.get();
        // The main window's buttons are changed through NaTela because this function is called
        // from the run.
        esc.habilitaBotoesPrincipal = [this](bool on) {
            NaTela([this, on] {
                if (ctx_.habilitaBotoesPrincipal) ctx_.habilitaBotoesPrincipal(on);
            });
        };
        {
            // Makes the run reachable for cancel and stop requests. One that came earlier found no
            // module and left just its flag, so the flags are replayed here; without that, a
            // cancel clicked while the connection was opening would be lost.
            std::lock_guard<std::mutex> l(mx_);
            mensaisExecucao_ = &m;
            if (cancelaPedido_) m.PedeCancelamento();
            if (paradaSemPergunta_) m.PedeParadaSemPergunta();
        }
        // Withdraws the pointer before the data module goes away, also when the generation throws:
        // it is declared after the module and so destroyed first. Taking the lock waits for a
        // request that is using the pointer at that moment.
        struct Solta {
            Tfrmmensais& t;
            ~Solta() {
                std::lock_guard<std::mutex> l(t.mx_);
                t.mensaisExecucao_ = nullptr;
            }
        } solta{*this};
        r = TGeracaoMensal(m, esc).GerarXML();
        // stopped by the program's closing: nothing still open on the run's connections is committed
        if (m.Encerrando())
            for (db::Connection* c : {conexao.get(), plano.get()})
                if (c) c->Params().commitOnClose = false;
    } catch (const std::exception& e) {
        erro = e.what();
    } catch (...) {
        erro = "Erro desconhecido na geração dos arquivos.";
    }
    // Posted without waiting: FimExecucao joins this thread, so waiting for it would deadlock. The
    // result and the text are copied because the locals are gone when it runs.
    QMetaObject::invokeMethod(this, [this, r, erro] { FimExecucao(r, erro); }, Qt::QueuedConnection);
    // Must remain the last use of the form here, because the destructor stops waiting as soon as
    // it sees this flag.
    terminou_ = true;
}

// Runs on the main thread. The join is short, as the thread has nothing left but to set its flag
// and return; it also lets the next run assign a new thread to execucao_.
void Tfrmmensais::FimExecucao(ResultadoGeracao r, const std::string& erro) {
    if (execucao_.joinable()) execucao_.join();
    executando_ = false;
    ultimo_ = r;
    // a cancelled run leaves nothing written: the row it interrupted is no longer being filled
    if (r == ResultadoGeracao::Cancelado)
        for (int n = 0; n < lstArqs_->topLevelItemCount(); ++n)
            if (lstArqs_->topLevelItem(n)->data(0, Qt::UserRole).toInt() == kEstadoPreenchendo)
                tela_->AlteraEstadoLinha(n, kEstadoErros);
    Bloqueia(false);
    // The button and the timer are reset here as well, so a run that ended by an exception before
    // doing so itself leaves the screen ready for another.
    botoes_->setCurrentWidget(BtnGerar_);
    Timer1_->stop();
    // The message comes after the screen is unlocked and before aoTerminar, so whoever listens for
    // the end is called once the user has closed the box.
    if (!erro.empty()) shell::MostraMensagem(erro, ui::TipoDialogo::Erro, {ui::Botao::OK});
    if (aoTerminar) aoTerminar(r);
}

// Asks the run to stop and returns at once; the screen unlocks later, through FimExecucao.
void Tfrmmensais::BtnCancelarClick() {
    BtnGerar_->setProperty("Tag", 1);
    // Set before the lock is taken, so no request is lost: either the run has published its module
    // and is called below, or it will find this flag when it does.
    cancelaPedido_ = true;
    if (dmMensais_) dmMensais_->PedeCancelamento();
    std::lock_guard<std::mutex> l(mx_);
    if (mensaisExecucao_) mensaisExecucao_->PedeCancelamento();
}

}  // namespace qvor::monthly
