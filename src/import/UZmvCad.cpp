/*
 * Builds the picker dialog and keeps its grid in step with the data module's query. A search runs
 * in TdmZmvCad, and Mostra then rebuilds the grid columns from the reopened query. The caller
 * loads the data module before calling CarregaCampos and Mostra, since the constructor fills
 * neither the combo nor the grid. Closing only sets the modal result; the chosen row is read
 * afterwards through Dados().
 */
#include "import/UZmvCad.h"

#include <algorithm>

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qvor::importacao {

ui::CoresGrade CoresMarcacaoReenvio() { return {QColor(239, 239, 230), QColor(247, 247, 239), QColor(247, 222, 156)}; }

// Columns are taken from the query's own fields because each register table has different ones. A
// closed query gives the model a null dataset and no columns.
void MostraLinhas(QTableView& grade, ui::ModeloDataset& modelo, db::Query& q) {
    std::vector<ui::ColunaGrade> colunas;
    if (q.IsOpen())
        for (int i = 0; i < q.FieldCount(); ++i) {
            const std::string& nome = q.FieldAt(i).Name();
            const QString titulo = QString::fromStdString(nome);
            // The width is the title's plus 24 pixels, but at least 110: a 60-pixel title gives
            // 110, a 100-pixel one 124.
            colunas.push_back({nome, titulo, std::max(110, grade.fontMetrics().horizontalAdvance(titulo) + 24), false});
        }
    modelo.Define(q.IsOpen() ? &q : nullptr, std::move(colunas));
    // Runs after Define, because the widths are read back from the model's new columns.
    for (int i = 0; i < modelo.columnCount(); ++i) grade.setColumnWidth(i, modelo.Coluna(i).largura);
}

// The model is built on the query inside dados_, so dados_ must stay declared before modelo_ in
// the class.
TFrmZmvCad::TFrmZmvCad(datamodules::TDM& dm, QWidget* parent)
    : QDialog(parent), dados_(dm),
      modelo_(std::make_unique<ui::ModeloDataset>(dados_.cdsPesquisa(), std::vector<ui::ColunaGrade>{},
                                                  CoresMarcacaoReenvio(), this)) {
    setObjectName(QStringLiteral("FrmZmvCad"));
    setWindowTitle(QStringLiteral("FrmZmvCad"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tag"), this), 0, 0);
    RzCampo = new QComboBox(this);
    RzCampo->setObjectName(QStringLiteral("RzCampo"));
    RzCampo->setMinimumContentsLength(22);
    g->addWidget(RzCampo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    g->addWidget(Edit1, 1, 1);
    RzBitBtn3 = new QPushButton(QStringLiteral("Localizar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    g->addWidget(RzBitBtn3, 1, 2);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::LigaGrade(*DBGrid1, *modelo_);
    v->addWidget(DBGrid1, 1);

    auto* hb = new QHBoxLayout;
    hb->addStretch();
    RzBitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Qt makes dialog buttons auto-default, so Enter in the search field could press one of them;
    // this turns that off.
    for (auto* b : {RzBitBtn3, RzBitBtn1, BitBtn2}) b->setAutoDefault(false);
    hb->addWidget(RzBitBtn1);
    hb->addWidget(BitBtn2);
    v->addLayout(hb);
    resize(780, 480);

    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TFrmZmvCad::~TFrmZmvCad() = default;

void TFrmZmvCad::CarregaCampos() {
    // Cleared first so that a second load doesn't repeat the columns. The names come from the data
    // module's list, which must already be loaded.
    RzCampo->clear();
    for (const auto& c : dados_.Campos()) RzCampo->addItem(QString::fromStdString(c));
}

void TFrmZmvCad::Mostra() { MostraLinhas(*DBGrid1, *modelo_, dados_.cdsPesquisa()); }

void TFrmZmvCad::RzBitBtn3Click() {
    // The combo's text goes back as the column name, and its empty item brings all rows back.
    dados_.Localizar(RzCampo->currentText().toStdString(), Edit1->text().toUtf8().toStdString());
    Mostra();
}

// Accepts even when the grid has no current row, so the caller must check that ChaveAtual returned
// a key.
void TFrmZmvCad::RzBitBtn1Click() { done(QDialog::Accepted); }

void TFrmZmvCad::BitBtn2Click() { done(QDialog::Rejected); }

}  // namespace qvor::importacao
