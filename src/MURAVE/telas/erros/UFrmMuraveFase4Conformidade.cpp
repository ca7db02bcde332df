/*
 * Shows the findings about the marked documents in a modal dialog, with a grid of problems above
 * and the full text of the selected one below. Grid and detail both read the caller's dataset, so
 * moving in the grid refreshes the text through AtualizaDetalhe. Mostrar runs the dialog, and the
 * unmarking itself is left to the function the caller passes in.
 */
#include "MURAVE/telas/erros/UFrmMuraveFase4Conformidade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/Dataset.h"
#include "platform/ui/ModeloDataset.h"

namespace qvor::murave::telas {

TFrmMuraveFase4Conformidade::TFrmMuraveFase4Conformidade(db::Dataset& achados, const std::string& resumo,
                                                         std::function<void()> desmarcar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      achados_(achados),
      desmarcar_(std::move(desmarcar)) {
    setObjectName(QStringLiteral("TFrmMuraveFase4Conformidade"));
    setWindowTitle(QStringLiteral("MURAVE Nova Fase IV - Conformidade"));
    resize(980, 560);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Conformidade dos documentos marcados - NOVA FASE IV - MURAVE"), this);
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:6px;}"));
    v->addWidget(faixa);
    resumo_ = new QLabel(QString::fromUtf8(resumo.c_str()), this);
    resumo_->setObjectName(QStringLiteral("lblResumo"));
    resumo_->setWordWrap(true);
    v->addWidget(resumo_);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdConformidade"));
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // DETALHE is not a column here; AtualizaDetalhe shows it in the lower box.
    modelo_ = std::make_unique<ui::ModeloDataset>(
        achados_,
        std::vector<ui::ColunaGrade>{{"TIPO", QStringLiteral("Documento"), 80, false},
                                     {"DOCUMENTO", QStringLiteral("Código"), 100, false},
                                     {"ORIGEM", QStringLiteral("Origem"), 110, false},
                                     {"MENSAGEM", QStringLiteral("Problema"), 640, false}},
        ui::CoresLocaliza());
    // Must come before the connection to selectionModel() further down, since a Qt view has a
    // selection model only once it has a model, and gets a new one when a model is set.
    ui::LigaGrade(*grade_, *modelo_, true);
    v->addWidget(grade_, 1);
    v->addWidget(new QLabel(QStringLiteral("Problema e como corrigir (documento selecionado acima)"), this));
    detalhe_ = new QPlainTextEdit(this);
    detalhe_->setObjectName(QStringLiteral("mmoDetalhe"));
    detalhe_->setReadOnly(true);
    detalhe_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    detalhe_->setMaximumHeight(130);
    v->addWidget(detalhe_);
    auto* b = new QHBoxLayout();
    auto* btnDesmarcar = new QPushButton(QStringLiteral("&Desmarcar inconsistentes"), this);
    btnDesmarcar->setObjectName(QStringLiteral("btnDesmarcar"));
    auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    b->addWidget(btnDesmarcar);
    b->addStretch(1);
    b->addWidget(btnFechar);
    v->addLayout(b);
    // The callback runs while the dialog is still open, and then the dialog closes as accepted. An
    // empty callback just closes it.
    connect(btnDesmarcar, &QPushButton::clicked, this, [this] {
        if (desmarcar_) desmarcar_();
        accept();
    });
    // Closes without calling desmarcar_, so the marks stay as they are.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AtualizaDetalhe(); });
    if (achados_.IsOpen() && !achados_.IsEmpty()) achados_.First();
    // Fills the box for the first record explicitly, because currentRowChanged fires only when the
    // current row changes.
    AtualizaDetalhe();
}

// Defined here, where ui::ModeloDataset is a complete type, as the unique_ptr needs in order to
// delete the model.
TFrmMuraveFase4Conformidade::~TFrmMuraveFase4Conformidade() = default;

// Reads the current record of the dataset and not the row the signal carries, so the text matches
// the selection only when the dataset's cursor follows the grid. A closed or empty dataset, an
// absent DETALHE field or a null value clears the box.
void TFrmMuraveFase4Conformidade::AtualizaDetalhe() {
    db::Field* f = achados_.IsOpen() && !achados_.IsEmpty() ? achados_.FindField("DETALHE") : nullptr;
    detalhe_->setPlainText(f && !f->IsNull() ? QString::fromUtf8(f->AsString().c_str()) : QString());
}

// Blocks until the dialog closes. The dataset and whatever desmarcar captures must stay valid
// until then; the dialog's result is not passed on, so the caller learns of an unmarking only
// through its own callback.
void TFrmMuraveFase4Conformidade::Mostrar(db::Dataset& achados, const std::string& resumo,
                                          std::function<void()> desmarcar, QWidget* parent) {
    TFrmMuraveFase4Conformidade d(achados, resumo, std::move(desmarcar), parent);
    d.exec();
}

}  // namespace qvor::murave::telas
