/*
 * Shows funds in a grid, lets F2 put a new classification code on the current one, and passes the
 * edits to dados_ to be confirmed or dropped. Showing the window opens dados_ and reloads modelo_,
 * the grid's view of dados_.CdsTp. Handlers that change dados_ and leave the window open call
 * Recarrega afterwards, so that the grid shows the new values. Confirming closes the window only
 * when Confirmar returns true.
 */
#include "pension/UFundoInvestTipoNovo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "pension/UPesqTipoTodos.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/RotinasGerais.h"
#include "telas/lookups/Localiza.h"

namespace qvor::pension {

TFrmFundoInvestTipoNovo::TFrmFundoInvestTipoNovo(datamodules::TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), dados_(dm) {
    setObjectName(QStringLiteral("FrmFundoInvestTipoNovo"));
    auto* v = new QVBoxLayout(this);
    auto* t = new QLabel(QStringLiteral("   Informe o novo Enquadramento dos Cadastros de Fundo de Investimento conforme "
                                        "Resolução 4.604/2017"),
                         this);
    t->setObjectName(QStringLiteral("pnTitulo"));
    v->addWidget(t);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    v->addWidget(Grade, 1);
    // The order of the columns matters: FormShow addresses RENDAFIXA by its index, 3. The model
    // works on dados_.CdsTp, so dados_ has to stay declared before modelo_ in the class and thus
    // outlive it.
    modelo_ = std::make_unique<ui::ModeloDataset>(dados_.CdsTp,
                                                  std::vector<ui::ColunaGrade>{{"COD_TCE", QStringLiteral("Código"), 60},
                                                                               {"NOMEFUNDO", QStringLiteral("Fundo"), 260},
                                                                               {"RENDAFIXA_ANT", QStringLiteral("Enquadramento Anterior"), 380},
                                                                               {"RENDAFIXA", QStringLiteral("Novo Enquadramento (F2)"), 140, true}},
                                                  ui::CoresConfiguracao());
    ui::LigaGrade(*Grade, *modelo_, false);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    h->addWidget(BtnOk);
    h->addWidget(BtnCancel);
    v->addLayout(h);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    Grade->installEventFilter(this);
    resize(900, 420);
}

// The grid is a child widget, freed by the QWidget base after modelo_ is already gone, so it lets
// go of the model here.
TFrmFundoInvestTipoNovo::~TFrmFundoInvestTipoNovo() {
    if (Grade) Grade->setModel(nullptr);
}

void TFrmFundoInvestTipoNovo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TFrmFundoInvestTipoNovo::FormShow() {
    shell::CaptionForm(*this);
    dados_.Abre();
    modelo_->Recarrega();
    if (modelo_->rowCount() > 0) Grade->setCurrentIndex(modelo_->index(0, 3));
}

// An empty result, from escolheCodigo or from a picker that was cancelled, returns before
// DefineCodigo and leaves the row as it was.
void TFrmFundoInvestTipoNovo::F2() {
    std::optional<int> codigo;
    if (escolheCodigo) {
        codigo = escolheCodigo();
    } else {
        TFrmPesqTipoTodos picker(ContextoPesqTipo(dm_), this);
        picker.OcultarDetalhe(true);
        picker.Dados().FormVindo = "FrmFundoInvestTipoNovo";
        // An accepted picker keeps CdsTipo open, so the code can still be read after exec returns;
        // a rejected one closes it.
        if (picker.exec() == QDialog::Accepted && picker.Dados().CdsTipo.IsOpen() && !picker.Dados().CdsTipo.IsEmpty())
            codigo = shell::StrToInt(picker.Dados().CdsTipo.FieldByName("Codigo").AsString());
    }
    if (!codigo) return;
    dados_.DefineCodigo(*codigo);
    modelo_->Recarrega();
}

void TFrmFundoInvestTipoNovo::BtnOkClick() {
    if (dados_.Confirmar()) {
        accept();
        return;
    }
    modelo_->Recarrega();
}

// The rollback runs only on an open connection with an active transaction; otherwise the window
// just drops the edits and closes as rejected.
void TFrmFundoInvestTipoNovo::BtnCancelClick() {
    dados_.Cancelar();
    if (dm_.Conexao.IsOpen() && dm_.Conexao.InTransaction()) dm_.Conexao.DefaultTransaction().Rollback();
    modelo_->Recarrega();
    reject();
}

void TFrmFundoInvestTipoNovo::closeEvent(QCloseEvent* e) {
    dados_.Cancelar();
    QDialog::closeEvent(e);
}

bool TFrmFundoInvestTipoNovo::eventFilter(QObject* o, QEvent* e) {
    if (o == Grade && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F2) {
            F2();
            return true;
        }
        // Delete is swallowed only together with Ctrl; a plain Delete goes on to the grid.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
            return true;  // rows are neither added nor deleted
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace qvor::pension
