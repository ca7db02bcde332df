/*
 * Screen of the quarterly DREI statement, with edits and grid bound to the module's CdsDREI
 * dataset. The grid's current row decides what the edits show, and the button actions pass through
 * Executa or Confirma to the module's DREI methods, followed by a refresh. The quarter can be
 * chosen for a new record but is locked while an existing one is altered.
 */
#include "pension/previdencia/telas/UFrmCadDREI.h"

#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/edits/EvEdits.h"

namespace qvor::pension {

TFrmCadDREI::TFrmCadDREI(datamodules::TDM& dm, QWidget* parent)
    : TTelaPrevidencia("TFrmCadDREI", dm,
                       QStringLiteral("DREI – Demonstrativo da Rentabilidade e Evolução da Carteira de Investimentos – "
                                      "RPPS (municipais)"),
                       parent) {
    db::Dataset& ds = dm_->CdsDREI;
    auto drei = [this](const std::string& k) { return dm_->DREI_HELP(k); };
    auto* v = new QVBoxLayout(AreaTrabalho);
    auto* g = new QGridLayout;
    int linha = 0;
    // The last parameter has the type of the drei lambda itself, so no other help routine fits
    // here; the notes line, whose help comes from MOVDPARC_HELP, therefore calls its helper
    // directly.
    auto campo = [&](const QString& rotulo, QWidget* w, const char* chave, decltype(drei) rotina) {
        LinhaCampo(g, linha, rotulo, w, chave, rotina);
    };
    // Each quarter is stored as its last month, so the second one is "06". No year is part of the
    // value.
    cbPeriodo_ = ListaFixa(AreaTrabalho, ds, "MESREF",
                           {{QStringLiteral("1º TRIMESTRE"), QStringLiteral("03")},
                            {QStringLiteral("2º TRIMESTRE"), QStringLiteral("06")},
                            {QStringLiteral("3º TRIMESTRE"), QStringLiteral("09")},
                            {QStringLiteral("4º TRIMESTRE"), QStringLiteral("12")}});
    campo(QStringLiteral("Período de Referência"), cbPeriodo_, "DREI_REF", drei);
    campo(QStringLiteral("Rentabilidade Acumulada"), EditValor(AreaTrabalho, ds, "RENTACUM"), "DREI_RENT", drei);
    campo(QStringLiteral("Dt.Aval. Atuarial"), EditData(AreaTrabalho, ds, "DTAVALIACAO"), "DREI_DATA", drei);
    campo(QStringLiteral("Meta de Rentabilidade"), EditValor(AreaTrabalho, ds, "RENTMETA"), "DREI_RENTMETA", drei);
    campo(QStringLiteral("Inflação Acumulada"), EditValor(AreaTrabalho, ds, "INFLACUM"), "DREI_INFLA", drei);
    LinhaObservacoes(g, linha, ds, 70, "MOVDPARC_OBS", [this](const std::string& k) { return dm_->MOVDPARC_HELP(k); });
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    grade_ = Grade(AreaTrabalho, ds,
                   {{"REFERENCIA", QStringLiteral("Período"), 110},
                    {"RENTACUM", QStringLiteral("Rentabilidade Acumulada"), 150},
                    {"DTAVALIACAO", QStringLiteral("Dt.Avaliação Atuarial"), 140},
                    {"RENTMETA", QStringLiteral("Meta Rentabilidade"), 130},
                    {"INFLACUM", QStringLiteral("Inflação Acumulada"), 130}},
                   modelo_);
    grade_->setObjectName(QStringLiteral("GridDREI"));
    v->addWidget(grade_, 1);
    // Connected after Grade, since the selection model exists only once the view has its model.
    QObject::connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Carrega(); });
    resize(800, 560);
}

// The query is opened before the refresh, because both the grid's model and the controls read from
// it.
void TFrmCadDREI::AbreLista() {
    dm_->AbreDREI();
    Atualiza();
}

// Shared by opening, deleting, saving and cancelling, so that each of them ends with grid and
// controls on the same data.
void TFrmCadDREI::Atualiza() {
    modelo_->Recarrega();
    Carrega();
}

void TFrmCadDREI::Incluir() {
    Executa(&TDMPrevidencia::DREI_Inserir, [this] {
        EstadoEdicao();
        Carrega();
        cbPeriodo_->setFocus();
    });
}

void TFrmCadDREI::Alterar() {
    Executa(&TDMPrevidencia::DREI_Alterar, [this] {
        EstadoEdicao();
        Carrega();
        // The lock comes after EstadoEdicao and Carrega and so has the last word on the combo.
        // Nothing in this class enables it again: a later Incluir depends on the base class's
        // state change for that. Focus goes to RENTACUM because a disabled combo couldn't take it.
        cbPeriodo_->setEnabled(false);
        Controle("RENTACUM")->setFocus();
    });
}

// The refresh runs after a refused deletion too, so the grid doesn't keep showing an outdated
// state.
void TFrmCadDREI::Excluir() { Executa(&TDMPrevidencia::DREI_Excluir, [this] { Atualiza(); }, Apos::Sempre); }

void TFrmCadDREI::Confirmar() {
    Confirma(&TDMPrevidencia::DREI_ChecaTela, &TDMPrevidencia::DREI_Salvar, [this] { Atualiza(); });
}

// Unlike the instalment screen, this one returns to browsing only when the module accepts the
// cancel; after a failure the message appears and the edit state remains.
void TFrmCadDREI::Cancelar() {
    Executa(
        &TDMPrevidencia::DREI_Cancelar,
        [this] {
            EstadoNavegacao();
            Atualiza();
        },
        Apos::Sucesso, Aviso::Falha);
}

}  // namespace qvor::pension
