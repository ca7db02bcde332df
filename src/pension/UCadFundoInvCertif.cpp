/*
 * Edits an entity's Pró-Gestão level in two phases, with editando_ telling them apart. First just
 * the entity can be typed or searched; leaving it or pressing Enter loads its row through
 * FDmCertif, locks the entity and opens the other fields. Saving or cancelling returns the screen
 * to the first phase through EstadoInicial. The validity dates and the level can be edited just
 * while the answer is SIM.
 */
#include "pension/UCadFundoInvCertif.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "DataModules/tdm/BaseDados.h"
#include "shell/messages/Mensagens.h"
#include "telas/lookups/Localiza.h"

namespace qvor::pension {

// The data module is created before the bindings, which refer to its CdsCad.
TFrmCadFundoInvCertif::TFrmCadFundoInvCertif(datamodules::TDM& dm, QWidget* parent)
    // The base form's bars, but a plain form: it reports no page view.
    : shell::TFormBase("", parent), tdm_(dm) {
    setObjectName(QStringLiteral("FrmCadFundoInvCertif"));
    FDmCertif = std::make_unique<TDMCadFundoInvCert>(dm);
    pnTitulo->setText(QStringLiteral("Nível Pró-Gestão"));
    PnInc->hide();
    pnlBtnSair->show();
    auto* g = new QGridLayout(AreaTrabalho);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), AreaTrabalho), 0, 0);
    EdtEntidade = new QLineEdit(AreaTrabalho);
    EdtEntidade->setObjectName(QStringLiteral("EdtEntidade"));
    // The pattern accepts digits alone, and also an empty text, so an empty entity still reaches
    // CarregaDados.
    EdtEntidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtEntidade));
    g->addWidget(EdtEntidade, 1, 0);
    BtnEntidade = new QPushButton(QStringLiteral("..."), AreaTrabalho);
    BtnEntidade->setObjectName(QStringLiteral("BtnEntidade"));
    BtnEntidade->setFixedWidth(28);
    g->addWidget(BtnEntidade, 1, 1);
    lblNomeEntidade = new QLabel(AreaTrabalho);
    lblNomeEntidade->setObjectName(QStringLiteral("lblNomeEntidade"));
    g->addWidget(lblNomeEntidade, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Possui nível Pró-Gestão?"), AreaTrabalho), 2, 0);
    EdtPossuiCert = new QComboBox(AreaTrabalho);
    EdtPossuiCert->setObjectName(QStringLiteral("EdtPossuiCert"));
    EdtPossuiCert->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    g->addWidget(EdtPossuiCert, 3, 0);
    g->addWidget(new QLabel(QStringLiteral("Inicio Vigência"), AreaTrabalho), 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Fim Vigência"), AreaTrabalho), 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nível"), AreaTrabalho), 4, 3);
    EdtVigenI = new QLineEdit(AreaTrabalho);
    EdtVigenI->setObjectName(QStringLiteral("EdtVigenI"));
    EdtVigenF = new QLineEdit(AreaTrabalho);
    EdtVigenF->setObjectName(QStringLiteral("EdtVigenF"));
    EdtNivel = new QComboBox(AreaTrabalho);
    EdtNivel->setObjectName(QStringLiteral("EdtNivel"));
    EdtNivel->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    g->addWidget(EdtVigenI, 5, 0);
    g->addWidget(EdtVigenF, 5, 1, 1, 2);
    g->addWidget(EdtNivel, 5, 3);
    g->setRowStretch(6, 1);
    // The entity edit is not bound: it is the key handed to CarregaDados, not a field edited in
    // the row. For the combos, items and codes match by position, so SIM (item 0) is stored as
    // "S".
    db::Dataset& c = FDmCertif->CdsCad;
    vinc_.Liga(EdtPossuiCert, c, "POSSUICERT", {"S", "N"});
    vinc_.Liga(EdtVigenI, c, "VIGENI");
    vinc_.Liga(EdtVigenF, c, "VIGENF");
    vinc_.Liga(EdtNivel, c, "NIVELCERT", {"1", "2", "3", "4"});
    EdtEntidade->installEventFilter(this);
    EdtPossuiCert->installEventFilter(this);
    connect(BtnEntidade, &QPushButton::clicked, this, [this] { BtnEntidadeClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(EdtPossuiCert, &QComboBox::activated, this, [this](int) { EdtPossuiCertExit(); });
    resize(520, 300);
}

TFrmCadFundoInvCertif::~TFrmCadFundoInvCertif() = default;

void TFrmCadFundoInvCertif::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    FormShow();
}

// The entity and the validity fields are opened in turn, never together: true opens the entity and
// its search button and locks the dates and the level, false does the reverse.
void TFrmCadFundoInvCertif::HabilitaEntidade(bool habilita) {
    EdtEntidade->setEnabled(habilita);
    BtnEntidade->setEnabled(habilita);
    EdtVigenI->setEnabled(!habilita);
    EdtVigenF->setEnabled(!habilita);
    EdtNivel->setEnabled(!habilita);
}

// editando_ is cleared first, so that the focus leaving EdtPossuiCert when it is disabled does not
// write the answer to the dataset. The controls are emptied directly, without passing through the
// bindings.
void TFrmCadFundoInvCertif::EstadoInicial() {
    editando_ = false;
    EdtEntidade->clear();
    lblNomeEntidade->clear();
    HabilitaEntidade(true);
    EdtPossuiCert->setEnabled(false);
    EdtPossuiCert->setCurrentIndex(-1);
    EdtVigenI->clear();
    EdtVigenF->clear();
    EdtNivel->setCurrentIndex(-1);
    BtnOk->setEnabled(false);
    btnCancel->setEnabled(false);
    BtnSair->setEnabled(true);
}

void TFrmCadFundoInvCertif::FormShow() {
    shell::CaptionForm(*this);
    EstadoInicial();
}

// Goes from choosing the entity to editing its row, and returns false when the row could not be
// loaded. Once editing it does nothing, which matters because Enter and the loss of focus both
// call it for the same entry.
bool TFrmCadFundoInvCertif::EdtEntidadeExit() {
    if (editando_) return true;
    if (!FDmCertif->CarregaDados(EdtEntidade->text().toStdString())) return false;
    // Set before the entity is disabled, as that moves the focus and raises further events that
    // must already see the new phase.
    editando_ = true;
    lblNomeEntidade->setText(QString::fromStdString(FDmCertif->NomeEntidade(EdtEntidade->text().toStdString())));
    vinc_.Carrega();
    EdtEntidade->setEnabled(false);
    BtnEntidade->setEnabled(false);
    BtnOk->setEnabled(true);
    btnCancel->setEnabled(true);
    BtnSair->setEnabled(false);
    EdtPossuiCert->setEnabled(true);
    // A row without an answer leaves the combo at -1, which counts as NÃO and keeps the dates and
    // the level locked.
    const bool sim = EdtPossuiCert->currentIndex() == 0;
    EdtVigenI->setEnabled(sim);
    EdtVigenF->setEnabled(sim);
    EdtNivel->setEnabled(sim);
    EdtPossuiCert->setFocus();
    return true;
}

// Runs both when an item is picked and when the combo loses the focus. The answer is stored first;
// NÃO then clears the row's fields through LimparCampos and reloads the controls, so that dates
// typed earlier do not stay on the screen.
void TFrmCadFundoInvCertif::EdtPossuiCertExit() {
    if (!editando_) return;
    vinc_.GravaControle(EdtPossuiCert);
    const bool sim = EdtPossuiCert->currentIndex() == 0;
    EdtVigenI->setEnabled(sim);
    EdtVigenF->setEnabled(sim);
    EdtNivel->setEnabled(sim);
    if (sim) {
        EdtVigenI->setFocus();
    } else {
        FDmCertif->LimparCampos();
        vinc_.Carrega();
    }
}

// This fills in just the code. The row is loaded later, when the focus leaves the entity or Enter
// is pressed.
void TFrmCadFundoInvCertif::BtnEntidadeClick() {
    shell::TFrmPesquisaEmpresa p(tdm_.Conexao, this);
    if (p.exec() == QDialog::Accepted && p.cdsLocEmpresa().IsOpen() && !p.cdsLocEmpresa().IsEmpty())
        EdtEntidade->setText(QString::fromStdString(p.cdsLocEmpresa().FieldByName("EMPRESA").AsString()));
    if (EdtEntidade->isEnabled()) EdtEntidade->setFocus();
}

// A rejected value or a failed save returns with the screen still in the editing phase, keeping
// what was typed. The screen is reset before the success message appears.
void TFrmCadFundoInvCertif::BtnOkClick() {
    try {
        vinc_.Grava();
    } catch (const std::exception& e) {
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return;
    }
    if (!FDmCertif->Salvar()) return;
    EstadoInicial();
    shell::MostraMensagem("Registro Salvo com Sucesso!!!", ui::TipoDialogo::Informacao, {ui::Botao::OK});
}

void TFrmCadFundoInvCertif::btnCancelClick() {
    FDmCertif->Cancelar();
    EstadoInicial();
}

bool TFrmCadFundoInvCertif::eventFilter(QObject* o, QEvent* e) {
    // The isEnabled test leaves out the FocusOut caused by EdtEntidadeExit locking the edit. The
    // return of the focus is queued because the move is still under way, and the edit's state is
    // tested again when the call runs, since it may have been locked meanwhile.
    if (o == EdtEntidade && e->type() == QEvent::FocusOut && EdtEntidade->isEnabled()) {
        // the focus stays with the entity until its row is loaded
        if (!EdtEntidadeExit() && isVisible())
            QMetaObject::invokeMethod(EdtEntidade, [this] { if (EdtEntidade->isEnabled()) EdtEntidade->setFocus(); },
                                      Qt::QueuedConnection);
    }
    if (o == EdtPossuiCert && e->type() == QEvent::FocusOut) EdtPossuiCertExit();
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter loads the entity and is consumed, so it does not go on to a default button.
        if (o == EdtEntidade && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            EdtEntidadeExit();
            return true;
        }
    }
    return TFormBase::eventFilter(o, e);
}

}  // namespace qvor::pension
