/*
 * Fills a fixed-size, read-only window from the current row of a dataset it borrows. The
 * constructor builds the widgets and ends with Carrega, which copies the row's fields into them
 * once, so a later move of the dataset's cursor does not change the texts. Scrolling to the faulty
 * lines waits for showEvent. A derived window reuses all of this through the protected
 * constructor, passing other captions and another place for the message.
 */
#include "MURAVE/telas/erros/UFrmMuraveFase4ErroDetalhes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "MURAVE/telas/erros/VisualizadorJson.h"
#include "platform/db/Dataset.h"

namespace qvor::murave::telas {
namespace {

// A column the table lacks and a null value both give an empty text, so the window opens with that
// box blank.
QString Campo(db::Dataset& ds, const char* nome) {
    db::Field* f = ds.FindField(nome);
    return f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString();
}

// A missing or null number becomes -1, the value DestacaLinhas takes as "no range" and showEvent's
// test for a positive line rejects.
int Inteiro(db::Dataset& ds, const char* nome) {
    db::Field* f = ds.FindField(nome);
    return f && !f->IsNull() ? f->AsInteger() : -1;
}

}  // namespace

TFrmMuraveFase4ErroDetalhes::TFrmMuraveFase4ErroDetalhes(db::Dataset& detalhe, QWidget* parent)
    : TFrmMuraveFase4ErroDetalhes(detalhe,
                                  {"FrmMuraveFase4ErroDetalhes", "MURAVE Nova Fase IV - Erro Detalhes",
                                   "Detalhes do erro - NOVA FASE IV - MURAVE", false},
                                  parent) {}

// The texts are read during construction and not kept, while the dataset is held by reference and
// must outlive the window.
TFrmMuraveFase4ErroDetalhes::TFrmMuraveFase4ErroDetalhes(db::Dataset& detalhe, const TTextosErroDetalhes& textos,
                                                         QWidget* parent)
    : QDialog(parent), detalhe_(detalhe) {
    setObjectName(QString::fromUtf8(textos.nomeObjeto));
    setWindowTitle(QString::fromUtf8(textos.titulo));
    setFixedSize(897, 568);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QString::fromUtf8(textos.faixa), this);
    faixa->setObjectName(QStringLiteral("lblTitulo"));
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#123a66;color:white;font-weight:600;padding:6px;}"));
    v->addWidget(faixa);
    auto* form = new QFormLayout();
    const auto somenteLeitura = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    caminhoJson_ = somenteLeitura("edtCaminhoJson");
    caminhoSchema_ = somenteLeitura("edtCaminhoSchema");
    descricao_ = somenteLeitura("edtDescricao");
    comoCorrigir_ = new QPlainTextEdit(this);
    comoCorrigir_->setObjectName(QStringLiteral("mmoComoCorrigir"));
    comoCorrigir_->setReadOnly(true);
    comoCorrigir_->setMaximumHeight(70);
    // The message box enters the form once, before or after the two paths, depending on the flag.
    if (textos.descricaoPrimeiro) form->addRow(QStringLiteral("Descrição"), descricao_);
    form->addRow(QStringLiteral("Caminho JSON"), caminhoJson_);
    form->addRow(QStringLiteral("Caminho Schema"), caminhoSchema_);
    if (!textos.descricaoPrimeiro) form->addRow(QStringLiteral("Descrição"), descricao_);
    form->addRow(QStringLiteral("Como corrigir"), comoCorrigir_);
    v->addLayout(form);
    json_ = new TVisualizadorJson(this);
    v->addWidget(json_, 1);
    auto* rodape = new QHBoxLayout();
    auto* procura = new QLineEdit(this);
    procura->setObjectName(QStringLiteral("edtProcurar"));
    procura->setPlaceholderText(QStringLiteral("Procurar no JSON"));
    connect(procura, &QLineEdit::returnPressed, this, [this, procura] { json_->Procura(procura->text()); });
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    rodape->addWidget(procura, 1);
    rodape->addStretch(2);
    rodape->addWidget(sair);
    v->addLayout(rodape);
    auto* atalho = new QShortcut(QKeySequence::Find, this);
    connect(atalho, &QShortcut::activated, procura, [procura] { procura->setFocus(); });
    // Runs last because it writes into the edits and the viewer created above.
    Carrega();
}

void TFrmMuraveFase4ErroDetalhes::Carrega() {
    if (!detalhe_.IsOpen() || detalhe_.IsEmpty()) return;
    caminhoJson_->setText(Campo(detalhe_, "INSTANCE_LOCATION"));
    caminhoSchema_->setText(Campo(detalhe_, "KEYWORD_LOCATION"));
    descricao_->setText(Campo(detalhe_, "ERROR_MESSAGE"));
    comoCorrigir_->setPlainText(Campo(detalhe_, "EFFECTIVE_HINT"));
    json_->DefineTexto(Campo(detalhe_, "PARENT_NODE"));
    // Line numbers count from 1 within the PARENT_NODE text shown in the viewer.
    json_->DestacaLinhas(Inteiro(detalhe_, "ERROR_START_LINE"), Inteiro(detalhe_, "ERROR_END_LINE"),
                         QColor(kCorErroVermelho, kCorErroVerde, kCorErroAzul));
}

// Scrolling depends on the viewport's height, which the layout has settled by the time the window
// is shown.
void TFrmMuraveFase4ErroDetalhes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!detalhe_.IsOpen()) return;
    const int inicio = Inteiro(detalhe_, "ERROR_START_LINE");
    if (inicio > 0) json_->VaiParaLinha(inicio, inicio < 4 ? 1 : inicio - 3);
}

}  // namespace qvor::murave::telas
