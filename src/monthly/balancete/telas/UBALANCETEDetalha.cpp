/*
 * Builds a dialog with two grids side by side, one dataset of dm_ behind each, and buttons that
 * move accounts across. A single lambda builds both sides and wires the filter widgets so that an
 * edit filters the dataset and then reloads that side's model. The move buttons hand a member
 * pointer to Move or MoveTodas, which run it, pass errors to the translation and reload both
 * models. FormShow has to run before the combos react, and showEvent sees to that through
 * mostrado_.
 */
#include "monthly/balancete/telas/UBALANCETEDetalha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/messages/uAppException.h"

namespace qvor::monthly::balancete {

namespace {

ui::CoresGrade Cores() { return {QColor(247, 247, 239), QColor(Qt::white), QColor(247, 222, 156)}; }

// The first entry of each column is a field that both queries of TDmBalanceteDetalha return, so
// one column set serves the two models.
std::vector<ui::ColunaGrade> Colunas() {
    return {{"BALCO", "Conta", 90, false}, {"TITCO", "Título", 260, false}, {"ESPECIFIC", "Especificação", 90, false}};
}

}  // namespace

// The models are constructed from datasets inside dm_, so dm_ must stay declared before them in
// the class: members are built in declaration order.
TFrmBalanceteDetalha::TFrmBalanceteDetalha(datamodules::TDM& dm, QWidget* parent)
    : shell::TForm("TFrmBalanceteDetalha", parent), dm_(dm), modelo1_(dm_.CDSNAODETALHA, Colunas(), Cores(), this),
      modelo2_(dm_.cdsdetalha, Colunas(), Cores(), this) {
    setWindowTitle("Detalhar Conta no balancete");
    resize(1000, 560);
    auto* raiz = new QVBoxLayout(this);
    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio, 1);

    // The widget pointers are reference parameters, so the lambda fills the form's own members.
    // The slots keep references to lista and modelo after the lambda returns, which works because
    // both refer to members of the form and not to locals.
    auto lado = [this](const QString& titulo, QLineEdit*& conta, QLineEdit*& nome, QComboBox*& combo, QTableView*& grade,
                       ui::ModeloDataset& modelo, db::Dataset& lista) {
        auto* caixa = new QVBoxLayout;
        auto* t = new QLabel(titulo);
        t->setStyleSheet("font-weight: bold");
        caixa->addWidget(t);
        auto* filtros = new QGridLayout;
        filtros->addWidget(new QLabel("Conta"), 0, 0);
        filtros->addWidget(new QLabel("Título"), 0, 1);
        filtros->addWidget(new QLabel("Filtrar TAGs (Disponíveis)"), 0, 2);
        conta = new QLineEdit;
        nome = new QLineEdit;
        combo = new QComboBox;
        filtros->addWidget(conta, 1, 0);
        filtros->addWidget(nome, 1, 1);
        filtros->addWidget(combo, 1, 2);
        caixa->addLayout(filtros);
        grade = new QTableView;
        modelo.ordenaPor = [this, &lista](const std::string& campo) {
            dm_.Ordena(lista, campo);
            return true;
        };
        ui::LigaGrade(*grade, modelo);
        caixa->addWidget(grade, 1);
        // textEdited fires for typing and not for setText. A dataset holds one filter at a time,
        // so typing here replaces a title or combo filter on the same list.
        connect(conta, &QLineEdit::textEdited, this, [this, &lista, &modelo](const QString& s) {
            dm_.FiltraConta(lista, s.toStdString());
            modelo.Recarrega();
        });
        connect(nome, &QLineEdit::textEdited, this, [this, &lista, &modelo](const QString& s) {
            dm_.FiltraNome(lista, s.toStdString());
            modelo.Recarrega();
        });
        connect(combo, &QComboBox::currentTextChanged, this, [this, &lista, &modelo](const QString& s) {
            // Clearing and filling the combos in FormShow also emits this signal; the flag keeps
            // those changes from filtering the list.
            if (!mostrado_) return;
            dm_.FiltraEspecificacao(lista, s.toStdString());
            modelo.Recarrega();
        });
        return caixa;
    };
    meio->addLayout(lado("CONTAS DISPONÍVEIS", EdConta1, EdNome1, ComboBox1, DBGrid1, modelo1_, dm_.CDSNAODETALHA), 1);
    auto* botoes = new QVBoxLayout;
    botoes->addStretch();
    // The numbers do not follow the screen order: 1 and 2 move whole lists, 4 and 3 a single row.
    SpeedButton1 = new QPushButton(">>");
    SpeedButton4 = new QPushButton(">");
    SpeedButton3 = new QPushButton("<");
    SpeedButton2 = new QPushButton("<<");
    for (QPushButton* b : {SpeedButton1, SpeedButton4, SpeedButton3, SpeedButton2}) {
        b->setFixedWidth(40);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    meio->addLayout(botoes);
    meio->addLayout(lado("CONTAS QUE MOSTRARÃO DETALHAMENTO  NO BALANCETE", EdConta2, EdNome2, ComboBox2, DBGrid2,
                         modelo2_, dm_.cdsdetalha),
                    1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel("Contas localizadas do lado direito serão detalhadas na impressão do balancete!"), 1);
    btncancel = new QPushButton("Fecha&r");
    rodape->addWidget(btncancel);
    raiz->addLayout(rodape);

    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Move(&TDmBalanceteDetalha::Adiciona); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Move(&TDmBalanceteDetalha::Remove); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { MoveTodas(&TDmBalanceteDetalha::AdicionaTodas); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { MoveTodas(&TDmBalanceteDetalha::RemoveTodas); });
    // Moves are committed as they are made, so closing has nothing to save or undo.
    connect(btncancel, &QPushButton::clicked, this, &QDialog::accept);
}

// dm_.FormShow comes first because it fills the codes the combos are built from. If it throws,
// mostrado_ stays false and the next show event tries again.
void TFrmBalanceteDetalha::FormShow() {
    mostrado_ = false;
    dm_.FormShow();
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        c->clear();
        // The blank first item is the way back to an unfiltered list: FiltraEspecificacao clears
        // the filter on an empty text.
        c->addItem(QString());
        for (const std::string& e : dm_.Especificacoes()) c->addItem(QString::fromStdString(e));
    }
    mostrado_ = true;
    Recarrega();
}

void TFrmBalanceteDetalha::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    // Qt can send further show events during the dialog's life; the flag keeps them from
    // rebuilding the combos and queries.
    if (!mostrado_) FormShow();
}

void TFrmBalanceteDetalha::Recarrega() {
    modelo1_.Recarrega();
    modelo2_.Recarrega();
}

// A failing statement reaches the database-error translation; the statements already run stay.
void TFrmBalanceteDetalha::Move(void (TDmBalanceteDetalha::*acao)()) {
    try {
        (dm_.*acao)();
    } catch (const std::exception& e) {
        shell::TrataErroRestricao(e.what());
    }
    Recarrega();
}

// Separate from Move because these actions return bool. The result is dropped: after a declined
// question the reload just shows the same rows again.
void TFrmBalanceteDetalha::MoveTodas(bool (TDmBalanceteDetalha::*acao)()) {
    try {
        (dm_.*acao)();
    } catch (const std::exception& e) {
        shell::TrataErroRestricao(e.what());
    }
    Recarrega();
}

}  // namespace qvor::monthly::balancete
