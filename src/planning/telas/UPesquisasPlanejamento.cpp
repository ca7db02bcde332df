/*
 * Builds a search window over one query and lets the caller read back a field of the chosen row.
 * The base constructor lays out the widgets and binds the grid to consulta_ before the query is
 * opened; each derived constructor then has TdmCadPlanej open it and calls Carrega to fill the
 * grid. btnlocClick sets or clears a filter on the open dataset and reloads the grid. Escolhido
 * moves the dataset to the grid's current row before it reads the field.
 */
#include "planning/telas/UPesquisasPlanejamento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "planning/UCadPlanejDados.h"
#include "planning/telas/BotoesConfirma.h"
#include "platform/ui/ModeloDataset.h"

namespace qvor::planning {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

}  // namespace

TFrmPesquisaPlanejamento::TFrmPesquisaPlanejamento(datamodules::TDM& dm, const QString& titulo, const QString& cabecalho,
                                                   std::vector<Busca> buscas, std::vector<Coluna> colunas,
                                                   bool enterLocaliza, const std::string& nomeConsulta, QWidget* parent)
    : QDialog(parent), consulta_(dm.Conexao, nomeConsulta), buscas_(std::move(buscas)), enterLocaliza_(enterLocaliza) {
    setWindowTitle(titulo);
    auto* v = new QVBoxLayout(this);
    pnTitulo = new QLabel(cabecalho, this);
    QFont f = pnTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    pnTitulo->setFont(f);
    v->addWidget(pnTitulo);
    auto* barra = new QHBoxLayout;
    // Reads buscas_, since the parameter buscas was emptied by the move above. opcoes receives its
    // buttons in the same order, which is how btnlocClick turns a checked button into a column.
    for (size_t i = 0; i < buscas_.size(); ++i) {
        auto* r = new QRadioButton(buscas_[i].legenda, this);
        r->setChecked(i == 0);
        opcoes.push_back(r);
        barra->addWidget(r);
    }
    EdtLoc = new QLineEdit(this);
    EdtLoc->setObjectName("EdtLoc");
    // the search field writes in capitals
    connect(EdtLoc, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText puts the cursor at the end, so the position is saved and restored to allow
        // typing in the middle of a word. textEdited fires for the user's edits but not for
        // setText, so this handler does not call itself.
        const int pos = EdtLoc->cursorPosition();
        EdtLoc->setText(t.toUpper());
        EdtLoc->setCursorPosition(pos);
    });
    EdtLoc->installEventFilter(this);
    barra->addWidget(EdtLoc, 1);
    btnloc = new QPushButton("&Localizar", this);
    btnloc->setAutoDefault(false);
    connect(btnloc, &QPushButton::clicked, this, [this] { btnlocClick(); });
    barra->addWidget(btnloc);
    v->addLayout(barra);
    Grade = new QTableView(this);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->installEventFilter(this);
    v->addWidget(Grade, 1);
    std::vector<ui::ColunaGrade> cols;
    for (const auto& c : colunas) cols.push_back({c.campo, c.titulo, c.largura, false});
    modelo_ = std::make_unique<ui::ModeloDataset>(consulta_, std::move(cols), ui::CoresConfiguracao(), this);
    ui::LigaGrade(*Grade, *modelo_);
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex&) { BtnOk->click(); });
    v->addLayout(BotoesConfirma(this, BtnOk, BtnCancel));
    resize(620, 420);
}

TFrmPesquisaPlanejamento::~TFrmPesquisaPlanejamento() {
    // The child grid is deleted by the base class destructor, after modelo_ and consulta_ are
    // gone, so it lets go of the model first.
    if (Grade) Grade->setModel(nullptr);
}

void TFrmPesquisaPlanejamento::Carrega() {
    modelo_->Recarrega();
    if (modelo_->rowCount() > 0) Grade->setCurrentIndex(modelo_->index(0, 0));
}

bool TFrmPesquisaPlanejamento::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (enter && o == Grade) {
            BtnOk->click();
            return true;
        }
        // Enter is swallowed here even when enterLocaliza_ is false; passed on, QDialog could
        // press the default button and confirm a pick the user did not mean.
        if (enter && o == EdtLoc) {
            if (enterLocaliza_) {
                btnlocClick();
                Grade->setFocus();
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmPesquisaPlanejamento::btnlocClick() {
    const QString texto = EdtLoc->text().toUpper();
    // Text set by code raises no textEdited, so the capitals are enforced again here.
    if (EdtLoc->text() != texto) EdtLoc->setText(texto);
    size_t escolha = 0;
    for (size_t i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked()) escolha = i;
    if (texto.trimmed().isEmpty()) {
        consulta_.ClearFilter();
    } else {
        const Busca b = buscas_.at(escolha);
        const QString procura = texto;
        // The dataset keeps this filter after the method returns, so b and procura are captured by
        // copy. With maiusculas set, a NOME of "Saúde da Família" is compared as "SAÚDE DA
        // FAMÍLIA" and matches "SAÚDE"; a null field is left out.
        consulta_.SetFilter([b, procura](db::Dataset& d) {
            auto* f = d.FindField(b.campo);
            if (!f || f->IsNull()) return false;
            QString valor = Q(f->AsString());
            if (b.maiusculas) valor = valor.toUpper();
            return valor.contains(procura);
        });
    }
    consulta_.First();
    Carrega();
}

std::string TFrmPesquisaPlanejamento::Escolhido(const std::string& campo) {
    if (!consulta_.IsOpen() || consulta_.IsEmpty() || consulta_.Eof()) return {};
    const QModelIndex atual = Grade->currentIndex();
    // Grid rows count from 0 and records from 1: row 4 is record 5.
    if (atual.isValid()) consulta_.SetRecNo(atual.row() + 1);
    auto& f = consulta_.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

TFrmPesqPrograma::TFrmPesqPrograma(datamodules::TDM& dm, const TdmCadPlanej& dados, QWidget* parent)
    : TFrmPesquisaPlanejamento(dm, "Programas", "Pesquisa de Programas",
                               {{"Programa", "PROGRAMA", false}, {"Descrição", "NOME", true}},
                               {{"PROGRAMA", "Programa", 80}, {"NOME", "Descrição", 460}}, true, "CdsProg", parent) {
    // The query has to be open before Carrega, which reads its rows and selects the first one.
    dados.AbrePesquisaProgramas(Consulta());
    Carrega();
}

TFrmPesqProjativ::TFrmPesqProjativ(datamodules::TDM& dm, const TdmCadPlanej& dados, QWidget* parent)
    : TFrmPesquisaPlanejamento(dm, "Ações", "Ações", {{"Projativ", "PROJATIV", false}, {"Descrição", "NOME", true}},
                               {{"PROJATIV", "Projativ", 80}, {"NOME", "Descrição", 460}}, true, "CdsAcao", parent) {
    dados.AbrePesquisaAcoes(Consulta());
    Carrega();
}

TFrmPesMetas::TFrmPesMetas(datamodules::TDM& dm, const TdmCadPlanej& dados, QWidget* parent)
    : TFrmPesquisaPlanejamento(dm, "Indicadores", "Pesquisa Indicadores",
                               {{"Programa", "PROGRAMA", false}, {"Descrição", "NOMEINDICADOR", true}},
                               {{"PROGRAMA", "Programa", 70},
                                {"CODIGOINDICADOR", "N.Indicador", 80},
                                {"NOMEINDICADOR", "Descrição", 260},
                                {"UNIDADEMEDIDA", "Unid.Medida", 150}},
                               false, "cdsmeta", parent) {
    dados.AbrePesquisaIndicadores(Consulta());
    Carrega();
}

}  // namespace qvor::planning
