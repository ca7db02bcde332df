/*
 * Runs one search window for two lists, funds or fund movements, with movimento_ deciding the
 * search box, the columns, the query and the key field. Showing it loads the list with an empty
 * filter; BtnLocalizarClick gathers the boxes into a TFiltroLocFundo and runs the same query
 * again. Both paths refill CdsLista, reload modelo_ and select the first row. Closing leaves
 * CdsLista as it is, so the caller can read the choice through Escolhido. An event filter on the
 * boxes and the grid adds keyboard navigation and checks the typed entity.
 */
#include "pension/ULocFundoInvest.h"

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
#include "pension/UdmCadUrirpp.h"
#include "pension/UdmLocFundoInvest.h"
#include "platform/ui/ModeloDataset.h"
#include "telas/lookups/Localiza.h"

namespace qvor::pension {

// Only one of EdMes and EdCnpj is created; the other stays null, and the rest of the class tests
// the pointer before using it. CdsLista is declared before dm_ in the class and so is initialised
// first, which is why it takes its connection from the parameter dm and not from the member.
TFrmLocFundoBase::TFrmLocFundoBase(datamodules::TDM& dm, bool movimento, QWidget* parent)
    : QDialog(parent), CdsLista(dm.Conexao, "CdsLista"), dm_(dm), movimento_(movimento) {
    setObjectName(movimento ? QStringLiteral("FrmLocFundoInvestMov") : QStringLiteral("FrmLocFundoInvest"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(movimento ? QStringLiteral("PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO")
                                        : QStringLiteral("PESQUISA DE FUNDOS DE INVESTIMENTOS"), this);
    titulo->setObjectName(QStringLiteral("pnTitulo"));
    v->addWidget(titulo);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 0);
    EdEntidade = new QLineEdit(this);
    EdEntidade->setObjectName(QStringLiteral("EdEntidade"));
    BtnEntidade = new QPushButton(QStringLiteral("..."), this);
    BtnEntidade->setObjectName(QStringLiteral("BtnEntidade"));
    auto* he = new QHBoxLayout;
    he->addWidget(EdEntidade);
    he->addWidget(BtnEntidade);
    g->addLayout(he, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Nome do Fundo"), this), 0, 1);
    EdNome = new QLineEdit(this);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    g->addWidget(EdNome, 1, 1);
    if (movimento) {
        g->addWidget(new QLabel(QStringLiteral("Mês de Envio"), this), 0, 2);
        EdMes = new QComboBox(this);
        EdMes->setObjectName(QStringLiteral("EdMes"));
        // The blank first item makes the index equal the month number: index 0 means no month
        // filter, index 3 is month 3.
        EdMes->addItem(QString());
        for (int m = 1; m <= 12; ++m) EdMes->addItem(QString::fromStdString(NomeMes(m)));
        EdMes->setCurrentIndex(0);
        g->addWidget(EdMes, 1, 2);
    } else {
        g->addWidget(new QLabel(QStringLiteral("CNPJ/SELIC/IMÓVEL"), this), 0, 2);
        EdCnpj = new QLineEdit(this);
        EdCnpj->setObjectName(QStringLiteral("EdCnpj"));
        g->addWidget(EdCnpj, 1, 2);
    }
    BtnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
    BtnLocalizar->setObjectName(QStringLiteral("BtnLocalizar"));
    g->addWidget(BtnLocalizar, 1, 3);
    v->addLayout(g);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    v->addWidget(Grade, 1);
    std::vector<ui::ColunaGrade> colunas;
    if (movimento)
        colunas = {{"CODMOV", QStringLiteral("Cód.Mov."), 70}, {"MES", QStringLiteral("Mês Ref."), 60},
                   {"EMPRESA", QStringLiteral("Entidade"), 60}, {"NOMEFUNDO", QStringLiteral("Fundo"), 380}};
    else
        colunas = {{"CODFI", QStringLiteral("ID"), 50}, {"COD_TCE", QStringLiteral("Cód.Murave"), 75},
                   {"EMPRESA", QStringLiteral("Ent."), 45}, {"CNPJ", QStringLiteral("CNPJ/SELIC/IMÓVEL"), 130},
                   {"NOMEFUNDO", QStringLiteral("Nome Fundo"), 320}};
    // The field names must exist in the query that movimento_ selects, since the model reads
    // CdsLista through them.
    modelo_ = std::make_unique<ui::ModeloDataset>(CdsLista, std::move(colunas), ui::CoresConfiguracao());
    ui::LigaGrade(*Grade, *modelo_);
    auto* hb = new QHBoxLayout;
    hb->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    hb->addWidget(BtnOk);
    hb->addWidget(BtnCancel);
    v->addLayout(hb);
    connect(BtnLocalizar, &QPushButton::clicked, this, [this] { BtnLocalizarClick(); });
    connect(BtnEntidade, &QPushButton::clicked, this, [this] { BtnEntidadeClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(Grade, &QTableView::doubleClicked, this, [this] { done(QDialog::Accepted); });
    // The list holds one null pointer, EdCnpj or EdMes depending on the kind, hence the test
    // before installing the filter.
    for (QWidget* w : std::initializer_list<QWidget*>{EdEntidade, EdNome, EdCnpj, EdMes, Grade})
        if (w) w->installEventFilter(this);
    resize(700, 420);
}

// Defined here because unique_ptr needs the complete ModeloDataset to destroy it, and the header
// only declares that class.
TFrmLocFundoBase::~TFrmLocFundoBase() = default;

// Runs at each show event and ignores any text still in the search boxes; that text counts again
// only when BtnLocalizarClick runs.
void TFrmLocFundoBase::FormShow() {
    shell::CaptionForm(*this);
    TFiltroLocFundo vazio;
    if (movimento_) AbreLocFundoInvestMov(dm_, CdsLista, vazio);
    else AbreLocFundoInvest(dm_, CdsLista, vazio);
    modelo_->Recarrega();
    if (modelo_->rowCount() > 0) Grade->setCurrentIndex(modelo_->index(0, 0));
}

void TFrmLocFundoBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TFrmLocFundoBase::BtnLocalizarClick() {
    TFiltroLocFundo f;
    f.entidade = EdEntidade->text().toStdString();
    f.nome = EdNome->text().toStdString();
    if (EdCnpj) f.cnpj = EdCnpj->text().toStdString();
    if (EdMes && EdMes->currentIndex() > 0) {
        char m[4];
        // Two digits with a leading zero: index 3 gives "03" and index 12 gives "12". With the
        // terminator that takes three of the four bytes.
        std::snprintf(m, sizeof m, "%02d", EdMes->currentIndex());
        f.mes = m;
    }
    if (movimento_) AbreLocFundoInvestMov(dm_, CdsLista, f);
    else AbreLocFundoInvest(dm_, CdsLista, f);
    modelo_->Recarrega();
    if (modelo_->rowCount() > 0) Grade->setCurrentIndex(modelo_->index(0, 0));
}

// Replaces the typed entity only when the search was accepted on an open list with rows; otherwise
// the old text stays. Focus goes back to the box in either case.
void TFrmLocFundoBase::BtnEntidadeClick() {
    shell::TFrmPesquisaEmpresa p(dm_.Conexao, this);
    if (p.exec() == QDialog::Accepted && p.cdsLocEmpresa().IsOpen() && !p.cdsLocEmpresa().IsEmpty())
        EdEntidade->setText(QString::fromStdString(p.cdsLocEmpresa().FieldByName("EMPRESA").AsString()));
    if (EdEntidade->isEnabled()) EdEntidade->setFocus();
}

// The window can be accepted with no rows, by the button or by Enter in the grid, so an accepted
// result does not prove a choice: callers should test for the empty string. The number comes from
// the current record of CdsLista.
std::string TFrmLocFundoBase::Escolhido() {
    if (!CdsLista.IsOpen() || CdsLista.IsEmpty()) return {};
    return CdsLista.FieldByName(movimento_ ? "CODMOV" : "CODFI").AsString();
}

bool TFrmLocFundoBase::eventFilter(QObject* o, QEvent* e) {
    // Leaving the entity box with text looks the code up in TABEMPRESA, narrowed by FiltraDB, and
    // opens the entity search if it is not found. A blank box means no entity filter and is let
    // through.
    if (e->type() == QEvent::FocusOut && o == EdEntidade && !EdEntidade->text().trimmed().isEmpty()) {
        datamodules::TQueryPrograma q(dm_.Conexao, "qEntidade");
        q.SetSQL("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA " + dm_.FiltraDB("", "AND"));
        q.ParamByName("EMPRESA").SetString(EdEntidade->text().trimmed().toStdString());
        bool existe = false;
        try {
            q.Open();
            // A DbError leaves existe false, so a failed query leads to the entity search just as
            // an unknown code does.
            existe = !q.IsEmpty();
        } catch (const db::DbError&) {
        }
        if (!existe) BtnEntidadeClick();
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == Grade && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            done(QDialog::Accepted);
            return true;
        }
        // Enter and Down move on as Tab would; returning true keeps Enter from reaching the
        // dialog, where it could press a default button. EdMes is left out because a combo box
        // uses the arrows to change its item, and the grid needs them to change rows.
        if (o != Grade && o != EdMes && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down)) {
            focusNextChild();
            return true;
        }
        if (o != Grade && o != EdMes && k->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Escape is handled here in place of QDialog's own rejection, so that it has no effect while
// BtnCancel is disabled.
void TFrmLocFundoBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (BtnCancel->isEnabled()) done(QDialog::Rejected);
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace qvor::pension
