/*
 * Screen of the instalment agreements, built over the CdsCADDParc dataset of the data module. The
 * constructor binds the edits and the grid to that one dataset, so moving in the grid reloads the
 * edits. Each button action goes to a module method through Executa or Confirma, with a lambda
 * that brings the screen up to date afterwards. AbreLista must have opened the dataset before
 * there is anything to show.
 */
#include "pension/previdencia/telas/UFrmCadDParc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/edits/EvEdits.h"

namespace qvor::pension {

TFrmCadDParc::TFrmCadDParc(datamodules::TDM& dm, QWidget* parent)
    : TTelaPrevidencia("TFrmCadDParc", dm, QStringLiteral("Cadastro de Parcelamentos com o RPPS"), parent) {
    db::Dataset& ds = dm_->CdsCADDParc;
    auto rotina = [this](const std::string& k) { return dm_->CADDPARC_HELP(k); };
    // the copy from the previous year, beside the record buttons (browse state only)
    btnImportar_ = new QPushButton(QStringLiteral("Importar do &Exercício Anterior"), PnInc);
    btnImportar_->setObjectName(QStringLiteral("btnImportaAnoAnt"));
    btnImportar_->setFixedHeight(32);
    // The cast assumes that the button panel is laid out by a QHBoxLayout; another kind of layout
    // there would make this call invalid.
    static_cast<QHBoxLayout*>(PnInc->layout())->insertWidget(5, btnImportar_);
    QObject::connect(btnImportar_, &QPushButton::clicked, this, [this] { Protegido([this] { ImportaAnoAnterior(); }); });

    auto* v = new QVBoxLayout(AreaTrabalho);
    auto* g = new QGridLayout;
    int linha = 0;
    // linha is never advanced in this constructor, so the helpers that receive it have to move it
    // on to the next row.
    auto campo = [&](const QString& rotulo, QWidget* w, const char* chave) { LinhaCampo(g, linha, rotulo, w, chave, rotina); };
    std::vector<std::pair<QString, QString>> periodos;
    // Newest year first, three periods a year, 21 items in all. The stored value is the last month
    // of the period with the year: q = 2 in 2026 shows "2º QUADRIM. 2026" and stores "08/2026". A
    // year outside 2020 to 2026 has no item.
    for (int ano = 2026; ano >= 2020; --ano)
        for (int q = 1; q <= 3; ++q)
            periodos.push_back({QStringLiteral("%1º QUADRIM. %2").arg(q).arg(ano),
                                QStringLiteral("%1/%2").arg(q * 4, 2, 10, QChar('0')).arg(ano)});
    cbPeriodo_ = ListaFixa(AreaTrabalho, ds, "MESENVIO", periodos);
    campo(QStringLiteral("Período de Envio"), cbPeriodo_, "CADDPARC_MES");
    campo(QStringLiteral("Nº do Parcelamento"), EditInteiro(AreaTrabalho, ds, "CODMURAVE"), "CADDPARC_NUMPARC");
    campo(QStringLiteral("Dt.Parcelamento"), EditData(AreaTrabalho, ds, "DTPARC"), "CADDPARC_DATAPARC");
    campo(QStringLiteral("Qtd. Parcelas"), EditInteiro(AreaTrabalho, ds, "QTDPARC"), "CADDPARC_QTD");
    campo(QStringLiteral("Dt.Venc.  1ª Parcela"), EditData(AreaTrabalho, ds, "DTPARCVENC"), "CADDPARC_DATAVENC");
    campo(QStringLiteral("Vlr.Total do Novo Parcelamento"), EditValor(AreaTrabalho, ds, "VLRPARC"), "CADDPARC_VLRNOVOPARC");
    LinhaObservacoes(g, linha, ds, 70, "CADDPARC_OBS", rotina);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    // Grade also receives modelo_, which nothing else in this class sets; Atualiza uses it without
    // a test, so the grid has to be built before any refresh.
    grade_ = Grade(AreaTrabalho, ds,
                   {{"CODMURAVE", QStringLiteral("N.º Parcelamento"), 110},
                    {"EMPRESA", QStringLiteral("UG"), 50},
                    {"DTPARC", QStringLiteral("Data Parcelamento"), 120},
                    {"DTPARCVENC", QStringLiteral("Data Venc. 1ª Parc."), 120},
                    {"QTDPARC", QStringLiteral("Quant. Parc."), 90},
                    {"REFERENCIA", QStringLiteral("Mês de Envio"), 200}},
                   modelo_);
    grade_->setObjectName(QStringLiteral("GridCadDParc"));
    v->addWidget(grade_, 1);
    // The selection model belongs to the model the view has now. Giving the grid another model
    // later would replace it and lose this connection.
    QObject::connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Carrega(); });
    resize(820, 600);
}

void TFrmCadDParc::AbreLista() {
    dm_->AbreCADDParc();
    Atualiza();
}

// The grid's model is reloaded first, then the controls, so that both show the dataset as it is
// after the operation.
void TFrmCadDParc::Atualiza() {
    modelo_->Recarrega();
    Carrega();
}

// Focus is requested last, after the change to the edit state, because Qt ignores setFocus on a
// disabled control.
void TFrmCadDParc::Incluir() {
    Executa(&TDMPrevidencia::CADDPARC_Inserir, [this] {
        EstadoEdicao();
        Carrega();
        cbPeriodo_->setFocus();
    });
}

void TFrmCadDParc::Alterar() {
    Executa(&TDMPrevidencia::CADDPARC_Alterar, [this] {
        EstadoEdicao();
        Carrega();
        cbPeriodo_->setFocus();
    });
}

// Refreshes even when the deletion fails, so the screen follows whatever the module left in the
// dataset.
void TFrmCadDParc::Excluir() { Executa(&TDMPrevidencia::CADDPARC_Excluir, [this] { Atualiza(); }, Apos::Sempre); }

void TFrmCadDParc::Confirmar() {
    // Confirma gets the module's screen check and its save as separate methods, plus the refresh
    // to run afterwards.
    Confirma(&TDMPrevidencia::CADDPARC_ChecaTela, &TDMPrevidencia::CADDPARC_Salvar, [this] { Atualiza(); });
}

// a cancelled edit goes back to browsing whatever the module answers, and says nothing
void TFrmCadDParc::Cancelar() {
    Executa(
        &TDMPrevidencia::CADDPARC_Cancelar,
        [this] {
            EstadoNavegacao();
            Atualiza();
        },
        Apos::Sempre, Aviso::Nunca);
}

void TFrmCadDParc::ImportaAnoAnterior() {
    // As with deletion, the list is reloaded whether or not the copy succeeded.
    Executa(&TDMPrevidencia::CADDPARC_ImportaAnoAnt, [this] { Atualiza(); }, Apos::Sempre);
}

}  // namespace qvor::pension
