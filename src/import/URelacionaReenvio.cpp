/*
 * Lets the user pick a month and a kind of register, lists the matching rows from the data
 * module's dataset, and adds or removes re-send marks. The handlers pass the two list positions to
 * dados_, let it do the work and then redraw the grid from cdsAux. Adding goes through a modal
 * picker whose chosen key is handed back to dados_ for marking.
 */
#include "import/URelacionaReenvio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "import/UZmvCad.h"

namespace qvor::importacao {

// The model is built on the dataset inside dados_, so dados_ has to stay declared before modelo_
// in the class.
TFrmRelacionaReenvio::TFrmRelacionaReenvio(datamodules::TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), dados_(dm),
      modelo_(std::make_unique<ui::ModeloDataset>(dados_.cdsAux(), std::vector<ui::ColunaGrade>{},
                                                  CoresMarcacaoReenvio(), this)) {
    setObjectName(QStringLiteral("TFrmRelacionaReenvio"));
    setWindowTitle(QStringLiteral("Relaciona Registros para Reenvio"));
    // Set before the lists exist, which works because the members are read only when the function
    // is called. A name other than RzMes goes to COMBOTIPO.
    dados_.foco = [this](const std::string& c) {
        QComboBox* alvo = c == "RzMes" ? RzMes : COMBOTIPO;
        alvo->setFocus();
    };
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 0);
    RzMes = new QComboBox(this);
    RzMes->setObjectName(QStringLiteral("RzMes"));
    for (const char* m : MesesRelacionaReenvio()) RzMes->addItem(QString::fromUtf8(m));
    RzMes->setMaxVisibleItems(13);
    // Adding the first item makes Qt select it, so the choice is cleared again to start with no
    // month.
    RzMes->setCurrentIndex(-1);
    g->addWidget(RzMes, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Selecione o Tipo de Cadastro de Deseja Reenviar"), this), 0, 1);
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName(QStringLiteral("COMBOTIPO"));
    for (const auto& t : TiposRelacionaReenvio()) COMBOTIPO->addItem(QString::fromUtf8(t.texto));
    COMBOTIPO->setCurrentIndex(-1);
    COMBOTIPO->setMinimumContentsLength(30);
    g->addWidget(COMBOTIPO, 1, 1);
    g->setColumnStretch(2, 1);
    v->addLayout(g);

    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::LigaGrade(*wwDBGrid1, *modelo_);
    v->addWidget(wwDBGrid1, 1);

    auto* hb = new QHBoxLayout;
    RzBitBtn3 = new QPushButton(QStringLiteral("Adicionar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    RzBitBtn1 = new QPushButton(QStringLiteral("Remover"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Otherwise Enter in the dialog could press one of these buttons.
    for (auto* b : {RzBitBtn3, RzBitBtn1, BitBtn2}) b->setAutoDefault(false);
    hb->addWidget(RzBitBtn3);
    hb->addWidget(RzBitBtn1);
    hb->addStretch();
    hb->addWidget(BitBtn2);
    v->addLayout(hb);
    // held in the window of its opener, it keeps room for the grid
    setMinimumSize(780, 460);
    resize(820, 500);

    // Connected after the lists are filled, so the filling itself triggers no query.
    connect(RzMes, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TFrmRelacionaReenvio::~TFrmRelacionaReenvio() = default;

// Works from the positions already stored in dados_; the dataset is reloaded before the grid is
// redrawn.
void TFrmRelacionaReenvio::Atualiza() {
    dados_.COMBOTIPOChange();
    MostraLinhas(*wwDBGrid1, *modelo_, dados_.cdsAux());
}

void TFrmRelacionaReenvio::COMBOTIPOChange() {
    dados_.MesIndex = RzMes->currentIndex();
    dados_.TipoIndex = COMBOTIPO->currentIndex();
    // while either list is empty the grid stays as it was
    if (dados_.MesIndex < 0 || dados_.TipoIndex < 0) return;
    Atualiza();
}

// The positions are not copied here, since each change of a list has already stored them.
void TFrmRelacionaReenvio::RzBitBtn1Click() {
    dados_.Remover();
    MostraLinhas(*wwDBGrid1, *modelo_, dados_.cdsAux());
}

void TFrmRelacionaReenvio::RzBitBtn3Click() {
    dados_.MesIndex = RzMes->currentIndex();
    dados_.TipoIndex = COMBOTIPO->currentIndex();
    if (!dados_.PodeAdicionar()) return;
    TFrmZmvCad picker(dados_.DM(), this);
    // The picker is prepared before its fields are loaded and its rows shown.
    dados_.PreparaPicker(picker.Dados());
    picker.CarregaCampos();
    picker.Mostra();
    // When mostraPicker is set it replaces the modal loop and supplies the result.
    const int resultado = mostraPicker ? mostraPicker(picker) : picker.exec();
    if (resultado == QDialog::Accepted)
        if (const auto chave = picker.Dados().ChaveAtual()) dados_.Marca(*chave);
    // the list is refreshed whatever the picker's result
    Atualiza();
}

// The result is Rejected even after marks were changed, so an opener cannot learn from it whether
// anything was done.
void TFrmRelacionaReenvio::BitBtn2Click() { done(QDialog::Rejected); }

}  // namespace qvor::importacao
