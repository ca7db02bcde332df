/*
 * Drives the Fase V generation screen, from choosing the two entities to handing the run to the
 * data module. An entity arrives by typing its code and leaving the edit, or through a search; a
 * change of QEL entity empties the selection, because the marked records belong to the pair of
 * entities. Select then opens the selection and ticks the document types that received records,
 * and Gerar starts the module. Other windows are reached through a program-wide set of callbacks,
 * tested before each call because any may be unset. The entity search dialog at the end works on
 * the same table the screen reads its result from.
 */
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "integration/Integracoes.h"
#include "integration/QEL.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

void Aviso(const std::string& texto) {
    shell::MostraMensagem(texto, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
}

// Created on first use and shared by the whole program.
TAberturasFase5& Aberturas() {
    static TAberturasFase5 a;
    return a;
}

}  // namespace

// Replaces the whole set, so callbacks left empty in the new one are lost.
void DefineAberturasFase5(TAberturasFase5 aberturas) { Aberturas() = std::move(aberturas); }
const TAberturasFase5& AberturasFase5() { return Aberturas(); }

const TTextosDialogoMurave& TextosLoginFase5() {
    static const TTextosDialogoMurave t{"TFrmMuraveFase5Login", "MURAVE Fase V - Login", "Login - MURAVE Fase V", "FASE5"};
    return t;
}

const TTextosDialogoMurave& TextosInformacoesFase5() {
    static const TTextosDialogoMurave t{"TFrmMuraveFase5Informacoes", "MURAVE Fase V - Informações",
                                        "Informações da prestação de contas FASE V - MURAVE", ""};
    return t;
}

TFrmMuraveFase5Informacoes::TFrmMuraveFase5Informacoes(const std::string& mensagem, QWidget* parent,
                                                       std::function<void(std::int64_t)> marcar)
    : TFrmMuraveFase4Informacoes(
          mensagem,
          marcar ? std::move(marcar)
                 : [](std::int64_t chave) {
                       if (AberturasFase5().marcarEnvioManual) AberturasFase5().marcarEnvioManual(chave);
                   },
          TextosInformacoesFase5(), parent) {}

// ---- the generation screen ----

TFrmMuraveFase5Geracao::TFrmMuraveFase5Geracao(TContextoTelaFase5 contexto, QWidget* parent)
    : TFrmMuraveGeracao(RotulosDosTipos(servicos::TiposGeracaoFase5()), Qt::ItemIsEnabled, parent),  // checked by the selection only
      ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("TFrmMuraveFase5Geracao"));
    setWindowTitle(QStringLiteral("MURAVE Fase V - Geração"));
    habilitaPrincipal_ = ctx_.habilitaBotoesPrincipal;
    buscaEntidade_ = ctx_.buscaEntidade;
    auto* v = new QVBoxLayout(this);
    NovaFaixa(v, "Gerar Arquivos JSON - Fase V")
        ->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;font-size:14px;padding:6px;}"));

    auto* topo = new QHBoxLayout();
    auto* linhas = new QGridLayout();
    edtQel_ = NovoEdit("edtEntidadeQEL", false, 80);
    btnBuscaQel_ = NovaBusca("btnBuscaEntidadeQEL");
    edtRazaoQel_ = NovoEdit("edtRazaoSocialQEL", true, 0);
    edtCnpjQel_ = NovoEdit("edtCnpjQEL", true, 150);
    entradas_.insert(entradas_.end(), {edtQel_, btnBuscaQel_});
    linhas->addWidget(new QLabel(QStringLiteral("Entidade QEL*"), this), 0, 0);
    linhas->addWidget(new QLabel(QStringLiteral("Razão Social"), this), 0, 2);
    linhas->addWidget(new QLabel(QStringLiteral("C.N.P.J."), this), 0, 3);
    linhas->addWidget(edtQel_, 1, 0);
    linhas->addWidget(btnBuscaQel_, 1, 1);
    linhas->addWidget(edtRazaoQel_, 1, 2);
    linhas->addWidget(edtCnpjQel_, 1, 3);
    // This button, like the QVOR edits, the environment box and the batches button, comes from the
    // base class; here it is just given its place.
    linhas->addWidget(btnSelecao_, 1, 4);
    linhas->addWidget(new QLabel(QStringLiteral("Entidade QVOR*"), this), 2, 0);
    linhas->addWidget(new QLabel(QStringLiteral("Razão Social"), this), 2, 2);
    linhas->addWidget(new QLabel(QStringLiteral("C.N.P.J."), this), 2, 3);
    linhas->addWidget(new QLabel(QStringLiteral("Ambiente"), this), 2, 4);
    linhas->addWidget(edtEntidade_, 3, 0);
    linhas->addWidget(btnBuscaEntidade_, 3, 1);
    linhas->addWidget(edtRazao_, 3, 2);
    linhas->addWidget(edtCnpj_, 3, 3);
    linhas->addWidget(cbbAmbiente_, 3, 4);
    linhas->setColumnStretch(2, 3);
    topo->addLayout(linhas, 1);
    auto* direita = new QVBoxLayout();
    btnAnalise_ = new QPushButton(QStringLiteral("&Análise de Erros"), this);
    btnAnalise_->setObjectName(QStringLiteral("btnAnaliseErros"));
    direita->addWidget(btnAnalise_);
    direita->addWidget(btnLotes_);
    direita->addStretch(1);
    topo->addLayout(direita);
    v->addLayout(topo);
    MontaCorpo(v, true);

    // Both edits report to eventFilter, which handles the search keys and the loss of focus.
    for (QLineEdit* e : {edtQel_, edtEntidade_}) e->installEventFilter(this);
    connect(btnBuscaQel_, &QToolButton::clicked, this, [this] { BuscaEntidadeQEL(); });
    connect(btnAnalise_, &QPushButton::clicked, this, [this] { AnaliseGeral(); });

    // Connects this panel with the data module and supplies two callbacks: one asks for the login,
    // the other empties the selection. Both capture this window.
    vinculo_.Liga(ctx_.dm, ctx_.geracao, static_cast<servicos::IPainelGeracaoFase5*>(this),
                  [this] { return TFrmMuraveFase5Login::Pede(ctx_.arquivoMuraveIni, this); },
                  [this] { ResetarSelecao(); });
    MostraPagina(0);
    if (ctx_.fase5) ctx_.fase5->AtualizaAPI();
    AtualizarAmbientes();
    // Starts with no marked records and no ticked types, even if the module still holds a
    // selection from before.
    ResetarSelecao();
}

void TFrmMuraveFase5Geracao::Gerar() {
    if (ctx_.dm) ctx_.dm->Gerar();
}

bool TFrmMuraveFase5Geracao::Trabalhando() const { return ctx_.dm && ctx_.dm->Trabalhando(); }

std::string TFrmMuraveFase5Geracao::EntidadeQelTexto() const { return S(edtQel_->text()); }
std::string TFrmMuraveFase5Geracao::RazaoSocialQel() const { return S(edtRazaoQel_->text()); }
std::string TFrmMuraveFase5Geracao::CnpjQel() const { return S(edtCnpjQel_->text()); }
void TFrmMuraveFase5Geracao::FocaEntidadeQel() { edtQel_->setFocus(); }

void TFrmMuraveFase5Geracao::TotalDocumentos(int total) {
    // A maximum of 0 would turn the bar into Qt's endless busy indicator, so a total of 0 gives
    // the range 0 to 1, standing at 0.
    barraDocumento_->setMaximum(std::max(total, 1));
    barraDocumento_->setValue(0);
}

void TFrmMuraveFase5Geracao::AtualizarAmbientes() {
    // Clearing and refilling the box would otherwise emit index changes as if the user had picked
    // an environment.
    const QSignalBlocker b(cbbAmbiente_);
    cbbAmbiente_->clear();
    cbbAmbiente_->addItem(QStringLiteral("1 - Homologação"));
    cbbAmbiente_->setCurrentIndex(0);
}

// The module's lists and the ticks are cleared together, since a tick stands for a list with
// records in it.
void TFrmMuraveFase5Geracao::ResetarSelecao() {
    if (ctx_.dm) ctx_.dm->Selecao().LimpaTudo();
    DesmarcarTipos();
}

void TFrmMuraveFase5Geracao::LimpaEntidade(QLineEdit* codigo, QLineEdit* razao, QLineEdit* cnpj) {
    ResetarSelecao();
    codigo->clear();
    razao->clear();
    cnpj->clear();
}

void TFrmMuraveFase5Geracao::EntidadeQVORExit() { LeEntidadeQVOR(ctx_.geracao.principal, ctx_.geracao.particao); }

// The dialog returns no value: the chosen entity is the current row of the shared table once it is
// accepted. Cancelling, or accepting with an empty table, leaves the edits as they were.
void TFrmMuraveFase5Geracao::BuscaEntidadeQEL() {
    if (!ctx_.fase5) return;
    TFrmMuraveFase5Entidades d(*ctx_.fase5, this);
    if (d.exec() != QDialog::Accepted) return;
    db::MemTable& t = ctx_.fase5->mmtblEntidades();
    if (!t.Active() || t.RecordCount() == 0) return;
    const QString codigo = QString::number(t.FieldByName("CODIGO").AsInt64());
    const QString nome = Q(t.FieldByName("NOME").AsString()), cnpj = Q(t.FieldByName("CNPJ").AsString());
    // another entity than the one shown empties the selection, also when its code was typed before the search
    if (codigo != edtQel_->text() || nome != edtRazaoQel_->text() || cnpj != edtCnpjQel_->text()) ResetarSelecao();
    edtQel_->setText(codigo);
    edtRazaoQel_->setText(nome);
    edtCnpjQel_->setText(cnpj);
}

// Runs when the edit loses the focus. A code that is found fills in name and CNPJ; a number that
// is not found warns and clears the three edits; a blank or non-numeric text clears them without a
// warning. Clearing also empties the selection.
void TFrmMuraveFase5Geracao::EntidadeQELExit() {
    // The entities have to be loaded before the code is looked up.
    if (ctx_.fase5) ctx_.fase5->GaranteEntidades();
    const auto codigo = InteiroDigitado(S(edtQel_->text()));
    if (codigo && ctx_.fase5) {
        if (ctx_.fase5->LocalizaEntidade(*codigo)) {
            db::MemTable& t = ctx_.fase5->mmtblEntidades();
            const QString texto = QString::number(t.FieldByName("CODIGO").AsInt64());
            const QString nome = Q(t.FieldByName("NOME").AsString()), cnpj = Q(t.FieldByName("CNPJ").AsString());
            // Passing through the edit without changing anything gives three equal texts and keeps
            // the marked records; any difference drops them.
            if (texto != edtQel_->text() || nome != edtRazaoQel_->text() || cnpj != edtCnpjQel_->text()) ResetarSelecao();
            edtQel_->setText(texto);
            edtRazaoQel_->setText(nome);
            edtCnpjQel_->setText(cnpj);
            return;
        }
        Aviso("Não foi encontrado a entidade!");
    }
    LimpaEntidade(edtQel_, edtRazaoQel_, edtCnpjQel_);
}

// Each missing entity gets one search before the warning, so the user can fill it in without
// leaving the flow. If it is still blank afterwards, the focus goes to its edit and nothing is
// opened.
void TFrmMuraveFase5Geracao::Select() {
    if (os::Aparar(S(edtEntidade_->text())).empty()) {
        BuscaEntidadeQVOR();
        if (os::Aparar(S(edtEntidade_->text())).empty()) {
            Aviso("Entidade do QVOR não Informada!!!");
            edtEntidade_->setFocus();
            return;
        }
    }
    if (os::Aparar(S(edtQel_->text())).empty()) {
        BuscaEntidadeQEL();
        if (os::Aparar(S(edtQel_->text())).empty()) {
            Aviso("Entidade do QEL não Informada!!!");
            edtQel_->setFocus();
            return;
        }
    }
    if (!ctx_.dm) return;
    servicos::TDmMuraveFase5Selecao& s = ctx_.dm->Selecao();
    const bool aceito = servicos::AbreSelecaoFase5(s, os::Aparar(S(edtQel_->text())), os::Aparar(S(edtEntidade_->text())));
    // Old ticks go in both cases, accepted or not, and are then set again from the lists.
    DesmarcarTipos();
    if (!aceito) {
        // Refusing the selection discards the records marked earlier too, so the lists agree with
        // the cleared ticks.
        s.LimpaTudo();
        return;
    }
    // Row i of the list is type i, because the constructor built the labels from the same
    // TiposGeracaoFase5 table. With records in types 0 and 3, rows 0 and 3 are ticked. The 5 must
    // match that table and the rows.
    for (int i = 0; i < 5; ++i)
        if (!s.Lista(servicos::TiposGeracaoFase5()[static_cast<size_t>(i)].tipo).Chaves.empty())
            tipos_->item(i)->setCheckState(Qt::Checked);
}

void TFrmMuraveFase5Geracao::AnaliseGeral() {
    // Held until the method ends, so the raw pointer taken from it below stays valid. A provider
    // in the context takes precedence over it.
    const auto qelVivo = integracao::TIntegracoes::IntegracaoQEL();
    integracao::TIntegracaoQEL* qel = ctx_.geracao.qel ? ctx_.geracao.qel() : qelVivo.get();
    bool ok = false;
    try {
        // Tests in order of need: an integration object, then its configured state, then the
        // actual connection test for the year.
        ok = qel && qel->Integrado() && qel->Test(ctx_.geracao.exercicio, false);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        Aviso("Para acessar esta tela o sistema deve estar integrado com o QEL e funcionando!");
        return;
    }
    if (AberturasFase5().analiseGeral) AberturasFase5().analiseGeral(this);
}

void TFrmMuraveFase5Geracao::LotesGerados() {
    if (AberturasFase5().lotesGerados) AberturasFase5().lotesGerados(this);
}

void TFrmMuraveFase5Geracao::DoubleClickTreeView() {
    const jsonschema::IErrorPtr achado = AchadoAtual();  // kind and agreement nodes hold no finding
    if (achado && AberturasFase5().detalheErro) AberturasFase5().detalheErro(this, achado);
}

// True means the key was used here. During a run it returns false, so F2 and F3 cannot change the
// entities while the module works with them.
bool TFrmMuraveFase5Geracao::TeclaBusca(int tecla) {
    if (ctx_.dm && ctx_.dm->Trabalhando()) return false;
    if (tecla == Qt::Key_F2) {
        BuscaEntidadeQVOR();
        return true;
    }
    if (tecla == Qt::Key_F3) {
        BuscaEntidadeQEL();
        return true;
    }
    return false;
}

// Handles the keys when the focus is elsewhere on the screen; the two edits are served earlier by
// eventFilter.
void TFrmMuraveFase5Geracao::keyPressEvent(QKeyEvent* e) {
    if (TeclaBusca(e->key())) return;
    QWidget::keyPressEvent(e);
}

bool TFrmMuraveFase5Geracao::eventFilter(QObject* o, QEvent* e) {
    if (o == edtEntidade_ || o == edtQel_) {
        // Returning true stops the key here, so the search does not open a second time through
        // keyPressEvent.
        if (e->type() == QEvent::KeyPress && TeclaBusca(static_cast<QKeyEvent*>(e)->key())) return true;
        // The exit handlers can show a message or move the focus, which may bring another FocusOut
        // while the first is still being handled; saindo_ keeps that one from running a handler
        // again.
        if (e->type() == QEvent::FocusOut && !saindo_) {
            // a message or dialog taking the focus is no exit of the edit
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                saindo_ = true;
                if (o == edtEntidade_)
                    EntidadeQVORExit();
                else
                    EntidadeQELExit();
                saindo_ = false;
            }
        }
    }
    // The focus loss itself is passed on, so the edit still does its own handling of it.
    return QWidget::eventFilter(o, e);
}

// ---- the third-sector entity search ----

TFrmMuraveFase5Entidades::TFrmMuraveFase5Entidades(servicos::TDmMuraveFase5& fase5, QWidget* parent)
    : QDialog(parent), fase5_(fase5) {
    setObjectName(QStringLiteral("TFrmMuraveFase5Entidades"));
    setWindowTitle(QStringLiteral("Pesquisa de Entidades do Terceiro Setor"));
    resize(640, 420);
    fase5_.GaranteEntidades();
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("   PESQUISA ENTIDADES TERCEIRO SETOR"), this);
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:4px;}"));
    v->addWidget(faixa);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdEntidades"));
    db::MemTable& t = fase5_.mmtblEntidades();
    if (!t.Active()) t.Open();
    modelo_ = std::make_unique<ui::ModeloDataset>(
        t,
        std::vector<ui::ColunaGrade>{{"CODIGO", QStringLiteral("Código"), 80, false},
                                     {"NOME", QStringLiteral("Nome"), 340, false},
                                     {"CNPJ", QStringLiteral("CNPJ"), 150, false}},
        ui::CoresGrade{QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C)});
    // Sorts the module's table itself, not a copy. The lambda keeps a reference to that table,
    // which belongs to the module and not to this dialog.
    modelo_->ordenaPor = [&t](const std::string& campo) {
        shell::OrdenaDataSet(t, campo);
        return true;
    };
    grade_->setModel(modelo_.get());
    ui::LigaGrade(*grade_, *modelo_, true);
    v->addWidget(grade_, 1);
    connect(BotoesConfirmarCancelar(this, v).confirmar, &QPushButton::clicked, this, &QDialog::accept);
    // A double click on a row counts as confirming it.
    connect(grade_, &QTableView::doubleClicked, this, &QDialog::accept);
}

// The model is a member and is destroyed before QDialog's destructor frees the grid, a child
// widget; detaching it first means the grid never holds a model that is gone.
TFrmMuraveFase5Entidades::~TFrmMuraveFase5Entidades() { grade_->setModel(nullptr); }

}  // namespace qvor::murave::telas
