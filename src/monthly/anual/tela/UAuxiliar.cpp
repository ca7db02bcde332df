/*
 * Drives the annual XML run from a Qt screen: the widgets gather the package type, the entity and
 * the marked documents, and a worker thread does the work. btngerarClick copies the choices and
 * the connection parameters on the main thread, then starts Executa, which builds its own
 * connection, kernel and TdmAuxiliar. Progress comes back through Tela, the result through a
 * queued call that copies the summary into _dmAuxiliar and ends in FimExecucao, which joins the
 * thread. Cancelling crosses the threads by two members, the atomic cancelaPedido_ and
 * kernelExecucao_, the latter read and written under mx_.
 */
#include "monthly/anual/tela/UAuxiliar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "DataModules/UCadCli.h"
#include "pcasp/TPCASP.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucao.h"
#include "monthly/telas/RelatorioTela.h"
#include "monthly/telas/Umensais.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/widgets/PassoFoco.h"
#include "telas/lookups/Localiza.h"

namespace qvor::monthly::anual {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }
std::string Texto(db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

// The position is the row number in CkAnual_ and the index used by Item, MarcaItem and
// PedidoAnual::itens, so a new order or a fifth text has to be matched in the loop of
// btngerarClick and in the kItem constants.
const char* const kItens[4] = {"BALANÇOS", "CONTRATOS DE CONCESSÃO (INTERAÇÃO DIRETA NO SITE DO MURAVE)",
                               "MAPA DE PRECATORIOS", "RELATÓRIO DE ATIVIDADES (INTERAÇÃO DIRETA NO SITE DO MURAVE)"};

// The entities offered: those marked to generate and the client's own.
std::string Candidatas(int particao) {
    // The outer parentheses keep the OR together, so the condition can follow another AND and the
    // partition applies to both sides. FIRST 1 holds the sub-select to one row, as the comparison
    // with = needs; with no CADCLI row it gives NULL, and then just the entities marked 'S'
    // remain.
    const std::string dc = pcasp::FiltraDBParticao(particao, "CADCLI", "WHERE");
    return "(GERA_MURAVE = 'S' OR EMPRESA = (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI" + dc + "))" +
           pcasp::FiltraDBParticao(particao, "TABEMPRESA", "AND");
}

}  // namespace

// The run's report on this screen (the run's thread hands every change to the main thread).
class TFrmAnual::Tela final : public TRelatorioTela {
public:
    explicit Tela(TFrmAnual& t) : TRelatorioTela(true), t_(t) {}
    void TimerAtivo(bool, const std::string&) override {}
    // The two buttons share one place in botoes_, so showing one hides the other. The flag is
    // captured by value because the lambda may run after this call has returned.
    void MostraBotaoGerar(bool mostrar) override {
        NaTela([this, mostrar] { t_.botoes_->setCurrentWidget(mostrar ? t_.btngerar_ : t_.RzBitBtn1_); });
    }
    bool ParteMarcada(int) const override { return false; }

protected:
    // Read when asked for, not in the constructor: Tela is created before MontaTela, when these
    // pointers are still null.
    WidgetsExecucao Widgets() const override {
        return {&t_, t_.lblarqatu_, t_.lstArqs_, t_.Progresso_, t_.Progtotal_, t_.Memo1_, t_.paginas_};
    }

private:
    TFrmAnual& t_;
};

TFrmAnual::TFrmAnual(ContextoAnual contexto, QWidget* parent) : QWidget(parent), ctx_(std::move(contexto)) {
    if (!ctx_.dm) throw std::invalid_argument("TFrmAnual: o módulo de dados principal é obrigatório.");
    setObjectName("TFrmAnual");
    setWindowTitle(QStringLiteral("Contas Anuais"));
    tela_ = std::make_unique<Tela>(*this);
    // FormCreate: the screen's data module
    _dmAuxiliar = std::make_unique<TdmAuxiliar>(ctx_.dm->Conexao, Particao());
    MontaTela();
}

TFrmAnual::~TFrmAnual() {
    // Destroying a std::thread that is still joinable terminates the program, so a run in progress
    // is asked to stop and then waited for; the wait lasts until the run notices the request.
    if (execucao_.joinable()) {
        RzBitBtn1Click();
        execucao_.join();
    }
}

int TFrmAnual::Particao() const { return ctx_.dm->CADCLI ? ctx_.dm->CADCLI->DB() : -1; }

void TFrmAnual::MontaTela() {
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Gerar Arquivos XML - Contas Anuais"), this);
    titulo->setObjectName("lblTitulo");
    QFont f = titulo->font();
    f.setPointSize(14);
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);

    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(new QLabel(QStringLiteral("Tipo de Pacote a ser gerado"), this));
    ComboTipo_ = new QComboBox(this);
    ComboTipo_->setObjectName("ComboTipo");
    ComboTipo_->addItems({QStringLiteral("ISOLADO"), QStringLiteral("CONJUNTO")});
    ComboTipo_->setCurrentIndex(-1);
    linhaTipo->addWidget(ComboTipo_);
    linhaTipo->addStretch();
    v->addLayout(linhaTipo);

    auto* linhaEnt = new QHBoxLayout;
    PnEntidade_ = new QWidget(this);
    PnEntidade_->setObjectName("PnEntidade");
    auto* he = new QHBoxLayout(PnEntidade_);
    he->setContentsMargins(0, 0, 0, 0);
    he->addWidget(new QLabel(QStringLiteral("Entidade"), PnEntidade_));
    editempresa_ = new QLineEdit(PnEntidade_);
    editempresa_->setObjectName("editempresa");
    editempresa_->setMaximumWidth(80);
    // digits only, typed or pasted
    editempresa_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editempresa_));
    editempresa_->installEventFilter(this);
    he->addWidget(editempresa_);
    btnconsultaPre_ = new QToolButton(PnEntidade_);
    btnconsultaPre_->setObjectName("btnconsultaPre");
    btnconsultaPre_->setText(QStringLiteral("..."));
    btnconsultaPre_->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    he->addWidget(btnconsultaPre_);
    labelempresa_ = new QLabel(PnEntidade_);
    labelempresa_->setObjectName("labelempresa");
    he->addWidget(labelempresa_);
    linhaEnt->addWidget(PnEntidade_);
    PnNENTIDADE_ = new QWidget(this);
    PnNENTIDADE_->setObjectName("PnNENTIDADE");
    auto* hn = new QHBoxLayout(PnNENTIDADE_);
    hn->setContentsMargins(0, 0, 0, 0);
    NENTIDADE_ = new QLabel(PnNENTIDADE_);
    NENTIDADE_->setObjectName("NENTIDADE");
    hn->addWidget(NENTIDADE_);
    linhaEnt->addWidget(PnNENTIDADE_);
    linhaEnt->addStretch();
    v->addLayout(linhaEnt);
    PnEntidade_->hide();
    PnNENTIDADE_->hide();

    v->addWidget(new QLabel(QStringLiteral("Arquivos Anuais"), this));
    CkAnual_ = new QListWidget(this);
    CkAnual_->setObjectName("CkAnual");
    for (const char* t : kItens) {
        auto* it = new QListWidgetItem(Q(t), CkAnual_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    CkAnual_->setMaximumHeight(90);
    v->addWidget(CkAnual_);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName("RzPageControl1");
    paginas_->setTabPosition(QTabWidget::South);
    lstArqs_ = shell::CriaListaArquivos(paginas_);
    auto* erros = new QWidget(paginas_);
    auto* ve = new QVBoxLayout(erros);
    ve->addWidget(new QLabel(QStringLiteral("Erros encontrados"), erros));
    Memo1_ = new QPlainTextEdit(erros);
    Memo1_->setObjectName("Memo1");
    Memo1_->setReadOnly(true);
    Memo1_->setStyleSheet(QStringLiteral("color: red; font-family: monospace;"));
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ve->addWidget(Memo1_);
    auto* imprimeErros = new QPushButton(QStringLiteral("Imprimir Erros"), erros);
    imprimeErros->setObjectName("BtnImprimirErros");
    ve->addWidget(imprimeErros, 0, Qt::AlignLeft);
    paginas_->addTab(erros, QStringLiteral("Log Erros"));
    v->addWidget(paginas_, 1);

    auto* baixo = new QGridLayout;
    botoes_ = new QStackedWidget(this);
    btngerar_ = new QPushButton(QStringLiteral("&Gerar Arquivos"), botoes_);
    btngerar_->setObjectName("btngerar");
    RzBitBtn1_ = new QPushButton(QStringLiteral("Cancela&r"), botoes_);
    RzBitBtn1_->setObjectName("RzBitBtn1");
    botoes_->addWidget(btngerar_);
    botoes_->addWidget(RzBitBtn1_);
    botoes_->setCurrentWidget(btngerar_);
    baixo->addWidget(botoes_, 0, 0);
    BtnImp_ = new QPushButton(QStringLiteral("&Imprimir Balanços"), this);
    BtnImp_->setObjectName("BtnImp");
    BtnImp_->hide();
    baixo->addWidget(BtnImp_, 1, 0);
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status"), this));
    lblarqatu_ = new QLabel(this);
    lblarqatu_->setObjectName("lblarqatu");
    status->addWidget(lblarqatu_, 1);
    baixo->addLayout(status, 0, 1);
    Progresso_ = new QProgressBar(this);
    Progresso_->setObjectName("Progresso");
    Progtotal_ = new QProgressBar(this);
    Progtotal_->setObjectName("Progtotal");
    baixo->addWidget(Progresso_, 1, 1);
    baixo->addWidget(Progtotal_, 2, 1);
    baixo->addLayout(shell::CriaLegendaEstados(this,
                                               {{kEstadoPreenchendo, "Arquivo sendo Preenchido"},
                                                {kEstadoGerado, "Arquivo Gerado com Sucesso"},
                                                {kEstadoErros, "Dados incorretos no arquivo XML"},
                                                {3, "Problemas ao Recuperar os Dados"}},
                                               0),
                     3, 0, 1, 2);
    v->addLayout(baixo);
    auto* barra = new QStatusBar(this);
    v->addWidget(barra);

    // Signals are connected after the widgets are filled, so setting up the combo and the list
    // calls none of the handlers.
    connect(ComboTipo_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!regras_) ComboTipoChange();
    });
    connect(btnconsultaPre_, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
    // regras_ is true while CkAnualChange itself unmarks items; without the test each of those
    // changes would enter the handler again.
    connect(CkAnual_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!regras_) CkAnualChange(CkAnual_->row(it));
    });
    connect(btngerar_, &QPushButton::clicked, this, [this] { btngerarClick(); });
    connect(RzBitBtn1_, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BtnImp_, &QPushButton::clicked, this, [this] { BtnImpClick(); });
}

void TFrmAnual::NaTela(std::function<void()> f) { NaThreadDe(this, std::move(f)); }

void TFrmAnual::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!mostrado_) FormShow();
}

void TFrmAnual::closeEvent(QCloseEvent* e) {
    // The running thread uses this object, its widgets and the main data module, so the window
    // refuses to close until FimExecucao clears the mark.
    if (executando_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

bool TFrmAnual::eventFilter(QObject* o, QEvent* e) {
    // The helper decides which events count as leaving the field. focusNextPrevChild is a
    // protected member of QWidget, hence the lambda.
    if (o == editempresa_ && shell::widgets::FiltraEdicaoEntidade(
                                 e, [this] { editempresaExit(); }, [this](bool proximo) { focusNextPrevChild(proximo); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TFrmAnual::FormShow() {
    mostrado_ = true;
    auto& dm = *ctx_.dm;
    if (!dm.QrCliente.IsOpen()) dm.AbreCliente();
}

bool TFrmAnual::Item(int n) const { return CkAnual_->item(n)->checkState() == Qt::Checked; }

void TFrmAnual::MarcaItem(int n, bool marcado) { CkAnual_->item(n)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked); }

// The text typed in editempresa_ is left alone, so after a code that is not found the user can
// still see and correct it.
void TFrmAnual::LimpaEntidade() {
    PnNENTIDADE_->hide();
    labelempresa_->clear();
    NENTIDADE_->clear();
    ENTIDADE_.clear();
}

void TFrmAnual::MostraEntidade(const std::string& codigo, const std::string& nome) {
    PnNENTIDADE_->show();
    labelempresa_->setText(Q(codigo + " " + nome));
    NENTIDADE_->setText(Q(codigo + " " + nome));
    ENTIDADE_ = codigo;
}

void TFrmAnual::ComboTipoChange() {
    if (executando_) return;
    // Index 1 is CONJUNTO, a package with no single entity, so any earlier choice is dropped and
    // the run gets an empty code. Index 0 is ISOLADO; -1, nothing chosen, changes nothing.
    if (ComboTipo_->currentIndex() == 1) {
        PnNENTIDADE_->hide();
        NENTIDADE_->clear();
        ENTIDADE_.clear();
        return;
    }
    if (ComboTipo_->currentIndex() != 0) return;
    auto& dm = *ctx_.dm;
    const int p = Particao();
    db::Query conta(dm.Conexao, "qAnualCandidatas");
    conta.SetSQL("SELECT COUNT(*) FROM TABEMPRESA WHERE " + Candidatas(p));
    conta.Open();
    const int n = conta.FieldAt(0).AsInteger();
    db::Query cli(dm.Conexao, "qAnualEntidadeCliente");
    cli.SetSQL("SELECT TABEMPRESA.EMPRESA, TABEMPRESA.NOME FROM TABEMPRESA INNER JOIN CADCLI ON CADCLI.EMPRESA=TABEMPRESA.EMPRESA" +
               std::string(p >= 0 ? " AND CADCLI.DB = TABEMPRESA.DB" : "") + pcasp::FiltraDBParticao(p, "TABEMPRESA", "WHERE"));
    cli.Open();
    if (cli.Eof()) {
        if (n >= 2) PnEntidade_->show();
        LimpaEntidade();
        return;
    }
    const std::string codigo = Texto(cli.FieldAt(0)), nome = Texto(cli.FieldAt(1));
    // With three candidates and client entity 1 PREFEITURA, the field gets "1", the label beside
    // it "PREFEITURA" and ENTIDADE_ "1", which the user may change; with a single candidate
    // PnNENTIDADE_ shows "1 PREFEITURA" instead.
    if (n >= 2) {
        PnNENTIDADE_->hide();
        PnEntidade_->show();
        NENTIDADE_->setText(Q(codigo + " " + nome));
        ENTIDADE_ = codigo;
        editempresa_->setText(Q(codigo));
        labelempresa_->setText(Q(nome));
    } else {
        PnNENTIDADE_->show();
        NENTIDADE_->setText(Q(codigo + " " + nome));
        ENTIDADE_ = codigo;
    }
}

void TFrmAnual::editempresaExit() {
    if (executando_) return;
    const std::string codigo = shell::Trim(S(editempresa_->text()));
    if (codigo.empty()) {
        LimpaEntidade();
        return;
    }
    auto& dm = *ctx_.dm;
    db::Query q(dm.Conexao, "qAnualEntidade");
    q.SetSQL("select empresa,nome from TABEMPRESA where empresa = :EMPRESA and " + Candidatas(Particao()));
    bool achou = false;
    std::string empresa, nome;
    // the code compared as a number, as the database compares it: leading zeros do not count
    const std::size_t zeros = std::min(codigo.find_first_not_of('0'), codigo.size() - 1);
    // At most nine significant digits are looked up, so the number fits a 32-bit integer; a longer
    // code counts as not found. "007" has two leading zeros and is searched as 7, "000" keeps its
    // last zero and is searched as 0, and "0000000012" passes despite its ten characters.
    if (codigo.size() - zeros <= 9) {
        q.ParamByName("EMPRESA").SetInteger(std::stoll(codigo.substr(zeros)));
        q.Open();
        achou = !q.Eof();
        if (achou) {
            empresa = Texto(q.FieldAt(0));
            nome = Texto(q.FieldAt(1));
        }
        q.Close();
    }
    if (achou) {
        MostraEntidade(empresa, nome);
        return;
    }
    // The old entity is cleared before the search opens, so if the user gives up there, ENTIDADE_
    // stays empty rather than keeping a code that no longer matches the field.
    LimpaEntidade();
    btnconsultaPreClick();
    editempresa_->setFocus();
}

void TFrmAnual::btnconsultaPreClick() {
    std::string codigo, nome;
    bool ok = false;
    if (pesquisaEmpresa) {
        ok = pesquisaEmpresa(codigo, nome);
    } else {
        ok = shell::EscolheEntidade(ctx_.dm->Conexao, this, "SELECT * FROM TABEMPRESA WHERE " + Candidatas(Particao()),
                                    [&](db::Dataset& c) {
                                        codigo = Texto(c.FieldByName("EMPRESA"));
                                        nome = Texto(c.FieldByName("NOME"));
                                    });
    }
    if (ok) {
        editempresa_->setText(Q(codigo));
        MostraEntidade(codigo, nome);
    }
    if (editempresa_->isEnabled()) editempresa_->setFocus();
}

void TFrmAnual::CkAnualChange(int) {
    if (Item(kItemContratosConcessao) || Item(kItemRelatorioAtividades)) {
        // setCheckState emits itemChanged at once, from inside these calls, so the guard has to be
        // up around both of them.
        regras_ = true;
        MarcaItem(kItemContratosConcessao, false);
        MarcaItem(kItemRelatorioAtividades, false);
        regras_ = false;
        shell::MostraDialogoPadrao(kInteracaoDireta, ui::TipoDialogo::Personalizado, {ui::Botao::OK}, ui::Botao::OK);
    }
}

void TFrmAnual::btngerarClick() {
    if (executando_) return;
    BtnImp_->hide();
    // The choices are copied here, on the main thread, so Executa need not read the widgets and
    // later clicks do not alter a running request.
    PedidoAnual p;
    p.tipo = ComboTipo_->currentIndex();
    p.entidade = ENTIDADE_;
    for (int n = 0; n < 4; ++n) p.itens[n] = Item(n);
    paramsConexao_ = ctx_.dm->Conexao.Params();
    // Cleared before the thread starts: a cancel left from the previous run would stop the new one
    // at once, and clearing it later could lose a click made meanwhile.
    cancelaPedido_ = false;
    executando_ = true;
    btngerar_->setEnabled(false);
    // Assigning to a std::thread that is still joinable terminates the program; FimExecucao has
    // joined the previous one before executando_ lets this line be reached again. The lambda is
    // mutable so that the request can be moved on into Executa.
    execucao_ = std::thread([this, p = std::move(p)]() mutable { Executa(std::move(p)); });
}

void TFrmAnual::Executa(PedidoAnual pedido) {
    ResultadoAnual r = ResultadoAnual::PreCondicao;
    std::string erro;
    std::unique_ptr<TdmAuxiliar> aux;
    try {
        db::Connection conexao(paramsConexao_);
        conexao.SetName("ConexaoAnual");
        conexao.Open();
        TdmMensais kernel(*ctx_.dm, conexao);
        kernel.ArquivoMuraveIni = ctx_.arquivoMuraveIni;
        kernel.CNPJ_CLI = ctx_.cnpjCliente ? ctx_.cnpjCliente() : std::string();
        kernel.DefineRelogio(ctx_.relogio);
        kernel.DefineTela(tela_.get());
        aux = std::make_unique<TdmAuxiliar>(conexao, Particao());
        xml::TSalvadorXMLShell salvadorShell;
        OpcoesAnual o;
        o.baseNamespace = ctx_.baseNamespace;
        o.salvador = ctx_.salvador ? ctx_.salvador : &salvadorShell;
        o.relogio = ctx_.relogio;
        o.gerarBalancos = ctx_.gerarBalancos;
        o.mostraBtnImp = [this](bool mostra) {
            QMetaObject::invokeMethod(this, [this, mostra] { BtnImp_->setVisible(mostra); }, Qt::QueuedConnection);
        };
        {
            // Cancelar may be pressed before the kernel exists. RzBitBtn1Click sets the flag first
            // and then takes the lock, so either it finds the pointer or this test finds the flag;
            // in both cases the request arrives.
            std::lock_guard<std::mutex> l(mx_);
            kernelExecucao_ = &kernel;
            if (cancelaPedido_) kernel.PedeCancelamento();
        }
        // Declared after the kernel and so destroyed before it, on return and on exception alike:
        // the pointer is null by the time the kernel goes, and the lock makes a cancel already
        // under way finish first.
        struct Solta {
            TFrmAnual& t;
            ~Solta() {
                std::lock_guard<std::mutex> l(t.mx_);
                t.kernelExecucao_ = nullptr;
            }
        } solta{*this};
        TExecucaoAnual execucao(kernel, *aux, std::move(o));
        r = execucao.Executa(pedido);
        // the summary stays with the screen; the run's connection closes here
        aux->QrGeral.Close();
        aux->cdsEntidade.Close();
    } catch (const std::exception& e) {
        erro = e.what();
    } catch (...) {
        // An exception leaving a thread's function terminates the program, so those of other types
        // are caught as well.
        erro = "Erro desconhecido na geração dos arquivos.";
    }
    // The raw pointer keeps the lambda copyable; the unique_ptr inside it takes the object back on
    // the main thread.
    auto* bruto = aux.release();
    QMetaObject::invokeMethod(this, [this, r, erro, bruto] {
        std::unique_ptr<TdmAuxiliar> a(bruto);
        // The summary is copied before FimExecucao, so aoTerminar already finds the new one. aux
        // is null when the run failed before creating it, and then the previous summary stays.
        if (a) _dmAuxiliar->CopiaResumo(*a);
        FimExecucao(r, erro);
    }, Qt::QueuedConnection);
}

void TFrmAnual::FimExecucao(ResultadoAnual r, const std::string& erro) {
    // The thread has already posted its last call, so the wait is short; joining it is what allows
    // execucao_ to be assigned again.
    if (execucao_.joinable()) execucao_.join();
    executando_ = false;
    ultimo_ = r;
    btngerar_->setEnabled(true);
    botoes_->setCurrentWidget(btngerar_);
    if (!erro.empty()) shell::MostraMensagem(erro, ui::TipoDialogo::Erro, {ui::Botao::OK});
    if (aoTerminar) aoTerminar(r);
}

void TFrmAnual::RzBitBtn1Click() {
    // Only a request: the run stops when the kernel acts on it, and the screen is freed by
    // FimExecucao, not here. The flag goes up before the lock is taken, for a run whose kernel is
    // not ready yet.
    cancelaPedido_ = true;
    std::lock_guard<std::mutex> l(mx_);
    if (kernelExecucao_) kernelExecucao_->PedeCancelamento();
}

void TFrmAnual::BtnImpClick() {
    auto& r = _dmAuxiliar->Relatorio();
    // ImprimeResumoPdf leaves its report set to "PDF", so the device is chosen again for each
    // preview.
    r.dispositivo = "Screen";
    report::Imprime(r);
}

}  // namespace qvor::monthly::anual
