/*
 * Builds the register screen for a fund's movements and the small dialog that prints them. vinc_
 * ties each input to a field of the module's CdsMov: Mostra loads the controls from it,
 * SaiControle writes one control back when it loses focus, and BtnOkClick writes them together
 * before the module saves. editando_ is up between a successful include or alter and the save or
 * cancel that ends it; while it is down, leaving a control does nothing. mostrando_ silences the
 * grid's row signal during a reload. Handlers let the module change its data first and then
 * repaint from it.
 */
#include "pension/URIRPP.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "pension/BotoesCadastro.h"
#include "pension/UCadFundoInv.h"
#include "pension/UFundoInvestTipoNovo.h"
#include "pension/ULocFundoInvest.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/widgets/EstadoFormulario.h"
#include "telas/lookups/Localiza.h"

namespace qvor::pension {

namespace {

QLineEdit* Edit(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

// The items go in from month 1 to 12, so the index of an item is its month less one; the code list
// bound to EdMes relies on that order.
QStringList Meses() {
    QStringList l;
    for (int m = 1; m <= 12; ++m) l << QString::fromStdString(NomeMes(m));
    return l;
}

}  // namespace

// The module is created before the widgets because the grid model and the bindings below take
// references to its datasets. Controls are then created, bound and listed in ordem_, and the
// signals are connected last.
TFrmRIRPP::TFrmRIRPP(datamodules::TDM& dm, QWidget* parent) : shell::TFormBase("TFrmRIRPP", parent), tdm_(dm) {
    setObjectName(QStringLiteral("FrmRIRPP"));
    dm_ = std::make_unique<TdmCadUrirpp>(dm);
    pnTitulo->setText(QStringLiteral("MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO"));
    pnlBtnSair->show();
    BtnImprimir->hide();
    BtnCadFundo = new QPushButton(QStringLiteral("Cadastro de Fundos de Investimento"), PnInc);
    BtnCadFundo->setObjectName(QStringLiteral("BtnCadFundo"));
    // The cast holds only while PnInc carries a horizontal layout, and the 5 places the button
    // among the ones the base form has already put there.
    static_cast<QHBoxLayout*>(PnInc->layout())->insertWidget(5, BtnCadFundo);

    auto* v = new QVBoxLayout(AreaTrabalho);
    GridLista = new QTableView(AreaTrabalho);
    GridLista->setObjectName(QStringLiteral("GridLista"));
    v->addWidget(GridLista, 1);
    modelo_ = std::make_unique<ui::ModeloDataset>(dm_->CdsLista,
                                                  std::vector<ui::ColunaGrade>{{"MES", QStringLiteral("Mês Ref."), 60},
                                                                               {"EMPRESA", QStringLiteral("Entidade"), 60},
                                                                               {"NOMEFUNDO", QStringLiteral("Nome do Fundo"), 420},
                                                                               {"CNPJ", QStringLiteral("CNPJ/SELIC/IMÓVEL"), 140}},
                                                  ui::CoresConfiguracao());
    ui::LigaGrade(*GridLista, *modelo_);
    // A reload of the grid and an edit in progress are both shut out: following the row during an
    // edit would have Mostra replace the typed values with those of another record.
    connect(GridLista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid() || mostrando_ || editando_) return;
        dm_->CdsListaAfterScroll();
        Mostra();
    });
    auto* campos = new QWidget(AreaTrabalho);
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    lblnomefundo = new QLabel(campos);
    lblnomefundo->setObjectName(QStringLiteral("lblnomefundo"));
    g->addWidget(new QLabel(QStringLiteral("ID Fundo de Investimento"), campos), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Mês de Envio"), campos), 0, 1);
    EdFundo = Edit(campos, "EdFundo");
    BtnFundo = new QPushButton(QStringLiteral("..."), campos);
    BtnFundo->setObjectName(QStringLiteral("BtnFundo"));
    BtnFundo->setProperty("classeControle", QStringLiteral("TSpeedButton"));
    BtnFundo->setFixedWidth(28);
    auto* hf = new QHBoxLayout;
    hf->addWidget(EdFundo);
    hf->addWidget(BtnFundo);
    g->addLayout(hf, 1, 0);
    EdMes = new QComboBox(campos);
    EdMes->setObjectName(QStringLiteral("EdMes"));
    EdMes->addItems(Meses());
    g->addWidget(EdMes, 1, 1);
    g->addWidget(lblnomefundo, 1, 2, 1, 2);
    // edit points to the form's member pointer, so the loop below can create the control and store
    // it in the member in one step.
    struct Def {
        QLineEdit** edit;
        const char* nome;
        const char* rotulo;
        const char* campo;
    };
    // The order of this table is the order on screen, four to a line, and also the order in which
    // the controls are created, which Qt takes as the initial tab order.
    const Def defs[] = {
        {&EdPercInvestido, "EdPercInvestido", "Perc. Investindo", "PERCINVESTIDO"},
        {&EdResgate, "EdResgate", "Resgate", "RESGATE"},
        {&EdReinvestimento, "EdReinvestimento", "Reinvestimento", "REINVESTIMENTO"},
        {&EdRendimento, "EdRendimento", "Rendimento no Periodo", "RENDIMENTOPERIODO"},
        {&EdSaldo, "EdSaldo", "Saldo", "SALDO"},
        {&EdNumeroApr, "EdNumeroApr", "Número APR", "NUMERODOCUMENTOAPR"},
        {&EdValorRisco, "EdValorRisco", "Valor de Risco (VAR)", "VALUEATRISK"},
        {&EdVolatilidade, "EdVolatilidade", "Volatilidade", "VOLATILIDADE"},
        {&EdProvisionamento, "EdProvisionamento", "Provisionamento", "PROVISIONAMENTO"},
        {&EdQtdCotas, "EdQtdCotas", "Qtd.Cotas", "QTDCOTAS"},
        {&EdValorCota, "EdValorCota", "Vlr. Unitário da Cota", "VALORUNITCOTA"},
        {&EdQtdCotistas, "EdQtdCotistas", "Qtd.Cotistas", "QTDCOTISTAS"},
        {&EdPatrimonio, "EdPatrimonio", "Vlr. Patrimônio Liquido", "PATRIMONIOLIQUIDO"},
        {&EdFatoRelevante, "EdFatoRelevante", "Fato Relevante", "FATORELEVANTE"},
        {&EdObservacao, "EdObservacao", "Observação", "OBSERVACAO"},
    };
    vinc_.Liga(EdFundo, dm_->CdsMov, "CODFI");
    // The codes run parallel to the items of Meses(): index 0 stands for "01" and index 11 for
    // "12". Reordering one list without the other would store the wrong month.
    vinc_.Liga(EdMes, dm_->CdsMov, "MES", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
    // A control in ordem_ gets the event filter further down. One left out would lose both the
    // check on leaving it and the movement by Enter and arrows.
    ordem_ = {EdFundo, EdMes};
    int i = 0;
    for (const Def& d : defs) {
        // Each group of four takes two grid rows, labels above edits. For i = 5, linha is 2 + 1 *
        // 2 = 4 and col is 1, so the label sits in row 4 and the edit in row 5.
        const int linha = 2 + (i / 4) * 2, col = i % 4;
        g->addWidget(new QLabel(QString::fromUtf8(d.rotulo), campos), linha, col);
        *d.edit = Edit(campos, d.nome);
        g->addWidget(*d.edit, linha + 1, col);
        // The names are compared as std::string because campo is a char pointer, and == on two
        // pointers would compare addresses.
        vinc_.Liga(*d.edit, dm_->CdsMov, d.campo, std::string(d.campo) == "OBSERVACAO" || std::string(d.campo) == "FATORELEVANTE");
        ordem_.push_back(*d.edit);
        ++i;
    }
    // Rounds up to the next free pair of rows. With the 15 entries above, i ends at 15, (15 + 3) /
    // 4 is 4, and the block starts at row 10, just below the edits of the last group in row 9.
    const int linha = 2 + ((i + 3) / 4) * 2;
    g->addWidget(new QLabel(QStringLiteral("Outros Valores Recebidos?"), campos), linha, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição (Bônus/Cupons/Dividendos e outros Valores receb. sem redução do total "
                                           "Investido)"),
                            campos),
                 linha, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Valor outros"), campos), linha, 3);
    EdOutrosValores = new QComboBox(campos);
    EdOutrosValores->setObjectName(QStringLiteral("EdOutrosValores"));
    EdOutrosValores->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    EdDescrOutros = Edit(campos, "EdDescrOutros");
    EdValorOutros = Edit(campos, "EdValorOutros");
    g->addWidget(EdOutrosValores, linha + 1, 0);
    g->addWidget(EdDescrOutros, linha + 1, 1, 1, 2);
    g->addWidget(EdValorOutros, linha + 1, 3);
    // "S" belongs to the first item, SIM, and "N" to the second, NÃO; the two lists must keep the
    // same order.
    vinc_.Liga(EdOutrosValores, dm_->CdsMov, "OUTROSVALORES", {"S", "N"});
    vinc_.Liga(EdDescrOutros, dm_->CdsMov, "DESCROUTROSVALORES", true);
    vinc_.Liga(EdValorOutros, dm_->CdsMov, "OUTROSVALORESRECEBIDOS");
    ordem_.insert(ordem_.end(), {EdOutrosValores, EdDescrOutros, EdValorOutros});
    v->addWidget(campos);
    for (QWidget* w : ordem_) w->installEventFilter(this);

    LigaBotoesCadastro(this);
    connect(BtnCadFundo, &QPushButton::clicked, this, [this] { BtnCadFundoClick(); });
    connect(BtnFundo, &QPushButton::clicked, this, [this] { BtnFundoClick(); });
    // activated fires when the user picks an item, not when the code sets one, so the two
    // dependent edits follow the choice at once instead of waiting for the focus to leave.
    connect(EdOutrosValores, &QComboBox::activated, this, [this](int) { SaiControle(EdOutrosValores); });
    // The class name chooses the dialog, and a name that matches neither is ignored. Each dialog
    // lives on the stack, so it is gone when exec() returns and the caller goes on.
    abreTela = [this](const char* classe) {
        if (std::string(classe) == "TFrmCadFundoInv") {
            TFrmCadFundoInv f(tdm_, this);
            f.exec();
        } else if (std::string(classe) == "TFrmFundoInvestTipoNovo") {
            TFrmFundoInvestTipoNovo f(tdm_, this);
            f.exec();
        }
    };
    resize(1000, 640);
}

TFrmRIRPP::~TFrmRIRPP() {
    // Members are destroyed before the child widgets, so modelo_ would go while the grid still
    // showed it. Detaching it here also keeps the row signal from reaching the module during the
    // teardown.
    if (GridLista) GridLista->setModel(nullptr);
}

void TFrmRIRPP::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    FormShow();
}

// The flag covers the whole reload because rebuilding the rows moves the current index, and each
// move would otherwise reopen the details. Callers run Mostra afterwards to repaint the fields
// once.
void TFrmRIRPP::AtualizaGrade() {
    mostrando_ = true;
    RecarregaGrade(*modelo_, *GridLista, dm_->CdsLista);
    mostrando_ = false;
}

void TFrmRIRPP::Mostra() {
    vinc_.Carrega();
    lblnomefundo->setText(QString::fromStdString(dm_->lblnomefundo));
}

// The reclassification screen, when needed, runs before AbreCDS, so the datasets are read after it
// has closed. The showing starts outside edit mode.
void TFrmRIRPP::FormShow() {
    shell::CaptionForm(*this);
    editando_ = false;
    shell::widgets::DesabilitaEdicao(this);
    BtnImprimir->show();
    if (dm_->PrecisaReclassificar() && abreTela) abreTela("TFrmFundoInvestTipoNovo");
    dm_->AbreCDS();
    AtualizaGrade();
    Mostra();
}

// When the module refuses the inclusion, the fund register opens instead and the screen stays out
// of edit mode, so the user has to press the button again afterwards. The label is cleared before
// Mostra, which copies it to the screen.
void TFrmRIRPP::BtnIncluirClick() {
    if (!dm_->Incluir()) {
        if (abreTela) abreTela("TFrmCadFundoInv");
        return;
    }
    editando_ = true;
    shell::widgets::HabilitaEdicao(this);
    dm_->lblnomefundo.clear();
    Mostra();
    // Description and value belong to the answer SIM; SaiControle enables them once it is chosen.
    EdDescrOutros->setEnabled(false);
    EdValorOutros->setEnabled(false);
    EdFundo->setFocus();
}

void TFrmRIRPP::BtnAlterarClick() {
    if (!dm_->CdsLista.IsOpen() || dm_->CdsLista.IsEmpty()) {
        shell::MostraMensagem("Não há registros para alterar!!!", ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return;
    }
    dm_->CdsMov.Edit();
    editando_ = true;
    shell::widgets::HabilitaEdicao(this);
    Mostra();
    // Set after HabilitaEdicao, so that the stored answer and not the general enabling decides
    // whether the two edits are open.
    const bool sim = shell::Trim(dm_->CdsMov.FieldByName("OUTROSVALORES").AsString()) == "S";
    EdDescrOutros->setEnabled(sim);
    EdValorOutros->setEnabled(sim);
    EdFundo->setFocus();
}

// Turns the number Salvar reports into the control to focus; the position in the table is the
// number, for example 1 is the fund, 15 the month and 18 the other value. 0 and numbers outside 1
// to 18 give null.
QWidget* TFrmRIRPP::ControleDoErro(int id) {
    QWidget* controles[] = {nullptr,          EdFundo,      EdPercInvestido, EdResgate,       EdReinvestimento,
                            EdRendimento,     EdSaldo,      EdNumeroApr,     EdValorRisco,    EdVolatilidade,
                            EdProvisionamento, EdQtdCotas,  EdValorCota,     EdQtdCotistas,   EdPatrimonio,
                            EdMes,            EdOutrosValores, EdDescrOutros, EdValorOutros};
    return id >= 1 && id <= 18 ? controles[id] : nullptr;
}

// Saves in two steps, each with its own failure: first the typed texts go to CdsMov, then the
// module saves. After either failure the screen stays in edit mode with the values in place.
void TFrmRIRPP::BtnOkClick() {
    try {
        vinc_.Grava();
    } catch (const std::exception& e) {
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return;
    }
    dm_->EdMesIndice = EdMes->currentIndex();
    int erro = 0;
    try {
        dm_->Salvar(erro);
    } catch (const std::exception& e) {
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Aviso, {ui::Botao::OK});
        // erro is still 0 when the failure concerns no field, and then the focus stays where it
        // is. The isEnabled test matters for numbers 17 and 18, which are disabled while the
        // answer is NÃO.
        if (QWidget* w = ControleDoErro(erro))
            if (w->isEnabled()) w->setFocus();
        return;
    }
    // The flag goes down before the controls are disabled: a focused control loses the focus when
    // disabled, and SaiControle would otherwise check and write it after the save.
    editando_ = false;
    shell::widgets::DesabilitaEdicao(this);
    AtualizaGrade();
    Mostra();
    shell::MostraMensagem("Registro Salvo com Sucesso!!!", ui::TipoDialogo::Informacao, {ui::Botao::OK});
}

// Alike the fund register's handlers but not the same: a cancel here undoes in the module first and leaves the
// grid as it is, and the save shows its own message.
void TFrmRIRPP::BtnCancelClick() {
    dm_->Cancelar();
    editando_ = false;
    shell::widgets::DesabilitaEdicao(this);
    Mostra();
}

void TFrmRIRPP::BtnExcluirClick() {
    dm_->Excluir();
    AtualizaGrade();
    Mostra();
}

void TFrmRIRPP::BtnLocalizarClick() {
    TFrmLocFundoInvestMov loc(tdm_, this);
    if (loc.exec() != QDialog::Accepted) return;
    const std::string c = loc.Escolhido();
    if (c.empty()) return;
    dm_->Posiciona(std::stoll(c));
    AtualizaGrade();
    Mostra();
}

void TFrmRIRPP::BtnImprimirClick() {
    TFrmImpRIRPP imp(tdm_, this);
    imp.exec();
}

void TFrmRIRPP::BtnCadFundoClick() {
    if (abreTela) abreTela("TFrmCadFundoInv");
}

// The search can be opened outside an edit, but the choice is then dropped. During an edit only
// the CODFI control is reloaded, and the focus returns to it, so leaving it runs SaiFundo on the
// chosen number.
void TFrmRIRPP::BtnFundoClick() {
    TFrmLocFundoInvest loc(tdm_, this);
    if (loc.exec() == QDialog::Accepted && editando_) {
        const std::string c = loc.Escolhido();
        if (!c.empty()) {
            dm_->CdsMov.FieldByName("CODFI").SetString(c);
            vinc_.CarregaCampo(dm_->CdsMov, "CODFI");
        }
    }
    EdFundo->setFocus();
}

// Writes the control being left to its field and runs the module's rule for it. False means the
// focus must come back to the control; outside an edit the answer is true and nothing is written.
bool TFrmRIRPP::SaiControle(QWidget* w) {
    if (!editando_) return true;
    try {
        vinc_.GravaControle(w);
    } catch (const std::exception& e) {
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return false;
    }
    if (w == EdFundo) {
        const TResultadoFundo r = dm_->SaiFundo();
        lblnomefundo->setText(QString::fromStdString(dm_->lblnomefundo));
        // The search has already put the focus back on EdFundo, so true is returned to keep
        // eventFilter from queuing a second focus change.
        if (r == TResultadoFundo::NaoEncontrado) {
            BtnFundoClick();
            return true;
        }
        if (r == TResultadoFundo::ForaResolucao) return false;
        // A fund without risk closes both risk edits, any other accepted result opens them; they
        // are then reloaded to show what SaiFundo left in the fields.
        EdValorRisco->setEnabled(r != TResultadoFundo::SemRisco);
        EdVolatilidade->setEnabled(r != TResultadoFundo::SemRisco);
        vinc_.CarregaCampo(dm_->CdsMov, "VALUEATRISK");
        vinc_.CarregaCampo(dm_->CdsMov, "VOLATILIDADE");
    } else if (w == EdValorRisco) {
        return dm_->SaiValorRisco();
    } else if (w == EdMes) {
        dm_->EdMesIndice = EdMes->currentIndex();
        return dm_->SaiMes();
    } else if (w == EdOutrosValores) {
        const bool sim = dm_->SaiOutrosValores();
        EdDescrOutros->setEnabled(sim);
        EdValorOutros->setEnabled(sim);
        vinc_.CarregaCampo(dm_->CdsMov, "DESCROUTROSVALORES");
        vinc_.CarregaCampo(dm_->CdsMov, "OUTROSVALORESRECEBIDOS");
    }
    return true;
}

bool TFrmRIRPP::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && e->type() == QEvent::FocusOut && editando_ && !SaiControle(w)) {
        // The focus is still moving while FocusOut is handled, so the return to the control is
        // queued until the change is complete. The event itself still goes on to the widget.
        QMetaObject::invokeMethod(w, [w] { w->setFocus(); }, Qt::QueuedConnection);
        return false;
    }
    if (w && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter and Down go forward, Up goes back. The keys are consumed, so on a closed combo box
        // the arrows change the field and not the selected item.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return TFormBase::eventFilter(o, e);
}

TFrmImpRIRPP::TFrmImpRIRPP(datamodules::TDM& dm, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImpRIRPP"));
    setWindowTitle(QStringLiteral(" IMPRESSÃO DE MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO"));
    dm_ = std::make_unique<TDM_ImpRIRPP>(dm);
    auto* v = new QVBoxLayout(this);
    auto* t = new QLabel(QStringLiteral(" IMPRESSÃO DE MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO"), this);
    t->setObjectName(QStringLiteral("pnTitulo"));
    v->addWidget(t);
    v->addWidget(new QLabel(QStringLiteral("Mês de Envio"), this));
    EdMes = new QComboBox(this);
    EdMes->setObjectName(QStringLiteral("EdMes"));
    for (int m = 1; m <= 12; ++m) EdMes->addItem(QString::asprintf("%02d - ", m) + QString::fromStdString(NomeMes(m)));
    EdMes->setCurrentIndex(0);
    v->addWidget(EdMes);
    auto* h = new QHBoxLayout;
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnLayout = new QPushButton(QStringLiteral("&Leiaute"), this);
    BtnLayout->setObjectName(QStringLiteral("BtnLayout"));
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    h->addWidget(BtnImprimir);
    h->addWidget(BtnLayout);
    h->addWidget(BtnSair);
    v->addLayout(h);
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        try {
            // The whole item text is passed, number included: month 3 arrives starting with "03 -
            // ". Exceptions are caught here because they must not leave a Qt slot.
            dm_->_Imprimir(EdMes->currentText().toStdString());
        } catch (const std::exception& e) {
            shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        }
    });
    connect(BtnLayout, &QPushButton::clicked, this, [this] {
        try {
            dm_->Leiaute();
        } catch (const std::exception& e) {
            shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        }
    });
    connect(BtnSair, &QPushButton::clicked, this, [this] { reject(); });
}

TFrmImpRIRPP::~TFrmImpRIRPP() = default;

}  // namespace qvor::pension
