/*
 * Edits the three signatures of the chosen entity or unit. Mostra copies dm_.Posicoes into the
 * widgets and LeTela copies them back, so the two must be called around any dm_ method that reads
 * or changes the positions. Choosing an entity or unit makes dm_ load its record, which then
 * replaces what is on screen. While code fills the widgets, atualizando_ silences the combo
 * handlers, and edits are stored when the confirm button is pressed.
 */
#include "monthly/balancete/telas/UDefineAssina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qvor::monthly::balancete {

TFDefineAssina::TFDefineAssina(datamodules::TDM& dm, QWidget* parent)
    : shell::TForm("TFDefineAssina", parent), dm_(dm) {
    setWindowTitle("Definições de Assinaturas para os Relatórios");
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel("Entidade:"));
    cboEmp = new QComboBox;
    cboEmp->setMinimumWidth(360);
    topo->addWidget(cboEmp, 1);
    checkUnidade = new QCheckBox("Informar Unidade");
    // Starts hidden; MostraUnidade shows it when dm_ reports that the chosen entity takes units.
    checkUnidade->setVisible(false);
    topo->addWidget(checkUnidade);
    raiz->addLayout(topo);
    panelUnidade = new QWidget;
    auto* lu = new QHBoxLayout(panelUnidade);
    lu->setContentsMargins(0, 0, 0, 0);
    lu->addWidget(new QLabel("Unidade:"));
    cboUnidade = new QComboBox;
    lu->addWidget(cboUnidade, 1);
    panelUnidade->setVisible(false);
    raiz->addWidget(panelUnidade);

    const char* titulos[] = {"Assinatura da Esquerda", "Assinatura do Centro", "Assinatura da Direita"};
    auto* linha = new QHBoxLayout;
    // p serves as index into titulos, Paineis and dm_.Posicoes and is cast to TPosicaoAssina, so
    // all of them must keep the order left, centre, right.
    for (int p = 0; p < 3; ++p) {
        TPainel& t = Paineis[static_cast<size_t>(p)];
        t.painel = new QGroupBox(titulos[p]);
        auto* f = new QFormLayout(t.painel);
        t.check = new QCheckBox("Mostrar Assinatura no Relatorio");
        t.check->setChecked(true);
        f->addRow(t.check);
        t.tipo = new QComboBox;
        // The row number is the type itself: it goes to ComboTipoChange and into a.tipo, so the
        // items must stay in the order of TiposAssinatura.
        for (const std::string& tipo : TiposAssinatura()) t.tipo->addItem(QString::fromStdString(tipo));
        f->addRow("Redefinir para:", t.tipo);
        t.nome = new QLineEdit;
        // QLineEdit applies this limit to setText too, so a longer text coming from the data shows
        // cut at 46 characters.
        t.nome->setMaxLength(46);
        t.cargo = new QLineEdit;
        t.cargo->setMaxLength(46);
        t.cpf = new QLineEdit;
        f->addRow("Nome:", t.nome);
        f->addRow("Cargo:", t.cargo);
        f->addRow("CPF:", t.cpf);
        linha->addWidget(t.painel);
        // Connected after the items are added, so filling the combo does not fire it. LeTela must
        // come first because Mostra rewrites all three panels: a name just typed on the left would
        // otherwise be lost when the type of the centre changes.
        connect(t.tipo, &QComboBox::currentIndexChanged, this, [this, p](int indice) {
            if (atualizando_) return;
            LeTela();
            dm_.ComboTipoChange(static_cast<TPosicaoAssina>(p), indice);
            Mostra();
        });
    }
    raiz->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnConfirmar = new QPushButton("Confirmar");
    btnFechar = new QPushButton("Fechar");
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    // There is no LeTela here: the positions now belong to another entity, and unconfirmed edits
    // give way to its record.
    connect(cboEmp, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (atualizando_) return;
        dm_.cboEmpChange(indice);
        MostraUnidade();
        Mostra();
    });
    connect(cboUnidade, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (atualizando_) return;
        dm_.cboUnidadeChange(indice);
        Mostra();
    });
    // Needs no atualizando_ test, since it loads no signatures. dm_ remembers the mark and applies
    // it to the next entity that takes units.
    connect(checkUnidade, &QCheckBox::toggled, this, [this](bool marcado) {
        dm_.checkUnidadeClick(marcado);
        panelUnidade->setVisible(dm_.PainelUnidadeVisivel);
    });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        LeTela();
        dm_.Confirmar();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFDefineAssina::FormShow() {
    mostrado_ = true;
    // Filling the combo and selecting row 0 would otherwise run cboEmpChange, although
    // dm_.FormShow has already loaded that row's signatures.
    atualizando_ = true;
    const bool ok = dm_.FormShow();
    cboEmp->clear();
    for (const std::string& e : dm_.Entidades) cboEmp->addItem(QString::fromStdString(e));
    cboEmp->setCurrentIndex(cboEmp->count() > 0 ? 0 : -1);
    atualizando_ = false;
    MostraUnidade();
    if (ok) Mostra();
    return ok;
}

void TFDefineAssina::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    // The zero timer defers reject to the event loop, so the dialog closes after the show has
    // finished and not in the middle of it.
    if (!mostrado_ && !FormShow()) QTimer::singleShot(0, this, &QDialog::reject);
}

// Refilling makes the first row current, and that row stands for the entity's own signature, which
// matches the empty unit code cboEmpChange leaves. The flag ends false whatever it was before, so
// a caller cannot count on it staying true across this call.
void TFDefineAssina::MostraUnidade() {
    atualizando_ = true;
    checkUnidade->setVisible(dm_.InformarUnidadeVisivel);
    panelUnidade->setVisible(dm_.PainelUnidadeVisivel);
    cboUnidade->clear();
    for (const std::string& u : dm_.Unidades) cboUnidade->addItem(QString::fromStdString(u));
    atualizando_ = false;
}

void TFDefineAssina::Mostra() {
    // Without the flag, setCurrentIndex would reach ComboTipoChange and replace the saved name,
    // role and CPF with those of the entity's register.
    atualizando_ = true;
    for (size_t p = 0; p < 3; ++p) {
        const TAssinaturaPosicao& a = dm_.Posicoes[p];
        TPainel& t = Paineis[p];
        t.check->setChecked(a.mostrar);
        t.tipo->setCurrentIndex(a.tipo);
        t.nome->setText(QString::fromStdString(a.nome));
        t.cargo->setText(QString::fromStdString(a.cargo));
        t.cpf->setText(QString::fromStdString(a.cpf));
    }
    atualizando_ = false;
}

// Updates memory only; the document changes in Confirmar.
void TFDefineAssina::LeTela() {
    for (size_t p = 0; p < 3; ++p) {
        TAssinaturaPosicao& a = dm_.Posicoes[p];
        const TPainel& t = Paineis[p];
        a.mostrar = t.check->isChecked();
        a.tipo = t.tipo->currentIndex();
        a.nome = t.nome->text().toStdString();
        a.cargo = t.cargo->text().toStdString();
        a.cpf = t.cpf->text().toStdString();
    }
}

}  // namespace qvor::monthly::balancete
