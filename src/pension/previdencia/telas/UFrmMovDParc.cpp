/*
 * Drives a form over two datasets: the movements, with bound controls and a grid, and the paid
 * instalments of the selected one. Moving to another grid row reopens the instalments and refills
 * the controls. Button actions go through the base class, which calls the module and then runs the
 * refresh given here. During editing, leaving the period or picking an agreement stores the
 * controls, looks up the opening balance and resets which amounts can be typed. The agreement list
 * must be filled before the controls are loaded, since keys are matched against its items.
 */
#include "pension/previdencia/telas/UFrmMovDParc.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace qvor::pension {

TFrmMovDParc::TFrmMovDParc(datamodules::TDM& dm, QWidget* parent)
    : TTelaPrevidencia("TFrmMovDParc", dm, QStringLiteral("Movimento de Parcelamentos com o RPPS"), parent) {
    db::Dataset& ds = dm_->CdsMovDParc;
    auto rotina = [this](const std::string& k) { return dm_->MOVDPARC_HELP(k); };
    auto* v = new QVBoxLayout(AreaTrabalho);
    auto* h = new QHBoxLayout;
    auto* g = new QGridLayout;
    int linha = 0;
    auto campo = [&](const QString& rotulo, QWidget* w, const char* chave) { LinhaCampo(g, linha, rotulo, w, chave, rotina); };
    // The second text is the one stored and matched: 2º QUADRIMESTRE writes "08" to MESREF, and a
    // stored "08" selects that item again. The match is on the whole text, leading zero included.
    cbPeriodo_ = ListaFixa(AreaTrabalho, ds, "MESREF",
                           {{QStringLiteral("1º QUADRIMESTRE"), QStringLiteral("04")},
                            {QStringLiteral("2º QUADRIMESTRE"), QStringLiteral("08")},
                            {QStringLiteral("3º QUADRIMESTRE"), QStringLiteral("12")}});
    cbPeriodo_->installEventFilter(this);
    campo(QStringLiteral("Período de Referência"), cbPeriodo_, "MOVDPARC_MES");
    cbParc_ = ListaPesquisa(AreaTrabalho, ds, "IDCADPARC");
    cbParc_->setMinimumWidth(320);
    // activated fires for the user's choice, not when Carrega sets the index, so loading a record
    // starts no lookup.
    QObject::connect(cbParc_, QOverload<int>::of(&QComboBox::activated), this,
                     [this] { Protegido([this] { HabilitaCamposMovimento(true); }); });
    campo(QStringLiteral("Nº do Parcelamento"), cbParc_, "MOVDPARC_NUMPARC");
    // HabilitaCamposMovimento goes by position in this table: rows 0 and 1 follow the lookup's
    // answer, the others do not. A row inserted above them would shift the wrong edits into that
    // rule.
    const struct {
        const char* rotulo;
        const char* campo;
        const char* ajuda;
    } valores[] = {
        {"Saldo Anterior (Principal)", "SLDINICIAL", "MOVDPARC_SLDINI"},
        {"Juros/At.Monetária (Saldo Anterior) ", "JUR_ATU_MON_ANT", "MOVDPARC_JUROATMON_ANT"},
        {"Vlr. Previsto Quadrim.(Principal)", "TOTAPREV", "MOVDPARC_VLRPREV"},
        {"Juros/At.Monet. Previsto Quadr.", "JUR_ATU_MON_PREV", "MOVDPARC_JUROSATMONETARIAPREV"},
        {"Vlr.Recebido Quadrim.(Principal)", "TOTRECEB", "MOVDPARC_VLRRECEB"},
        {"Juros/At.Monetária Receb. Quadr.", "JUR_ATU_MON_REC", "MOVDPARC_JUROSATMONETARIARECEBIDOS"},
        {"Juros/Multas Mora Receb. Quadr.", "JUROS_MULTA_REC", "MOVDPARC_JUROSMULTAMORARECEBIDOS"},
        {"Sld. Final no Quadrimestre", "SLDFINAL", "MOVDPARC_SLDFINAL"},
        {"Juros/At.Monet. do Sld.Parcelam.", "JUR_ATU_MON_SLD", "MOVDPARC_MULTAATMONETARIASALDOFINAL"},
    };
    for (const auto& c : valores) {
        QLineEdit* e = EditValor(AreaTrabalho, ds, c.campo);
        valores_.push_back(e);
        campo(QString::fromUtf8(c.rotulo), e, c.ajuda);
    }
    LinhaObservacoes(g, linha, ds, 60, "MOVDPARC_OBS", rotina);
    h->addLayout(g);

    auto* pagas = new QGroupBox(QStringLiteral("Parcelas Pagas"), AreaTrabalho);
    pagas->setObjectName(QStringLiteral("pnParcelas"));
    auto* vp = new QVBoxLayout(pagas);
    auto* hp = new QHBoxLayout;
    hp->addWidget(new QLabel(QStringLiteral("Nº Parcela"), pagas));
    // Not bound to a field, so Carrega and Grava pass it by; its text reaches the module as
    // InserirParcela's argument.
    edParcela_ = new QLineEdit(pagas);
    edParcela_->setObjectName(QStringLiteral("edParcela"));
    edParcela_->setMaximumWidth(70);
    hp->addWidget(edParcela_);
    btnAdd_ = new QPushButton(pagas);
    btnAdd_->setObjectName(QStringLiteral("btnAddParcela"));
    btnAdd_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnAdd_->setProperty("Tag", 2);
    btnAdd_->setToolTip(QStringLiteral("Incluir parcela"));
    btnDel_ = new QPushButton(pagas);
    btnDel_->setObjectName(QStringLiteral("btnDelParcela"));
    btnDel_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnDel_->setProperty("Tag", 2);
    btnDel_->setToolTip(QStringLiteral("Excluir parcela"));
    hp->addWidget(btnAdd_);
    hp->addWidget(btnDel_);
    hp->addWidget(Ajuda(pagas, "MOVDPARC_NUMEROPARCELAS", rotina));
    vp->addLayout(hp);
    gradeParcelas_ = Grade(pagas, dm_->CdsMovDParc_Det, {{"NPARC", QStringLiteral("Parcela Paga"), 100}}, modeloParcelas_);
    gradeParcelas_->setObjectName(QStringLiteral("GridParcelas"));
    gradeParcelas_->setProperty("Tag", 2);
    vp->addWidget(gradeParcelas_);
    QObject::connect(btnAdd_, &QPushButton::clicked, this, [this] { Protegido([this] { InserirParcela(); }); });
    QObject::connect(btnDel_, &QPushButton::clicked, this, [this] { Protegido([this] { ExcluirParcela(); }); });
    QObject::connect(edParcela_, &QLineEdit::returnPressed, this, [this] { Protegido([this] { InserirParcela(); }); });
    h->addWidget(pagas);
    v->addLayout(h);

    grade_ = Grade(AreaTrabalho, ds,
                   {{"REFERENCIA", QStringLiteral("Período de Refêrencia"), 130},
                    {"CODMURAVE", QStringLiteral("Número Parcelamento"), 130},
                    {"SLDINICIAL", QStringLiteral("Saldo Inicial"), 110},
                    {"TOTAPREV", QStringLiteral("Total Previsto"), 110},
                    {"TOTRECEB", QStringLiteral("Total Recebido"), 110},
                    {"SLDFINAL", QStringLiteral("Saldo Final"), 110}},
                   modelo_);
    grade_->setObjectName(QStringLiteral("GridMovDParc"));
    v->addWidget(grade_, 1);
    // A view has no selection model until it has a model, so this connection must follow Grade.
    // The instalments are reopened before their grid reloads, so that it shows the new row's.
    QObject::connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        Protegido([this] {
            dm_->AbreParcelas();
            modeloParcelas_->Recarrega();
            Carrega();
        });
    });
    resize(900, 720);
}

// Leaving an enabled period list runs the same lookup as picking an agreement. The event must
// still go on to the base filter, which turns the lists' arrow keys into focus moves.
bool TFrmMovDParc::eventFilter(QObject* o, QEvent* e) {
    if (o == cbPeriodo_ && e->type() == QEvent::FocusOut && cbPeriodo_->isEnabled())
        Protegido([this] { HabilitaCamposMovimento(true); });
    return TTelaPrevidencia::eventFilter(o, e);
}

// Keys are held as text, ID 12 as "12", because Carrega searches for the field's text. Adding to
// an empty combo box selects the first item, hence the reset to -1; callers load the controls
// afterwards to restore the record's agreement.
void TFrmMovDParc::CarregaParcelamentos() {
    cbParc_->clear();
    db::Dataset& l = dm_->CdsLNumParc;
    if (l.IsOpen())
        for (l.First(); !l.Eof(); l.Next())
            cbParc_->addItem(QString::fromStdString(l.FieldByName("PARC").AsString()),
                             QString::number(l.FieldByName("ID").AsInteger()));
    cbParc_->setCurrentIndex(-1);
}

void TFrmMovDParc::AbreLista() {
    dm_->AbreMovDParc();
    CarregaParcelamentos();
    Atualiza();
}

void TFrmMovDParc::Atualiza() {
    modelo_->Recarrega();
    modeloParcelas_->Recarrega();
    Carrega();
}

// AAltera is false when Incluir or Alterar starts the editing, and true once the user leaves the
// period or picks an agreement.
void TFrmMovDParc::HabilitaCamposMovimento(bool AAltera) {
    gradeParcelas_->setEnabled(true);
    // The lookup works on the dataset and Carrega then overwrites the controls, so what was typed
    // has to be stored first. An invalid text stops here, leaving the amounts' states as they
    // were.
    if (!Grava()) return;
    if (cbPeriodo_->currentIndex() >= 0 && cbParc_->currentIndex() >= 0) {
        const bool saldo = dm_->MOVDPARC_BuscaValorSaldoInicial(AAltera);
        Carrega();
        // With saldo false, edits 0 and 1 are locked and 2 to 8 open; with true, all nine are
        // open.
        for (size_t i = 0; i < valores_.size(); ++i) valores_[i]->setEnabled(i >= 2 || saldo);
    } else {
        for (QWidget* w : valores_) w->setEnabled(false);
    }
}

void TFrmMovDParc::Incluir() {
    // The general edit state comes first and the amounts' own states after it, so that the rule on
    // period and agreement has the last word.
    Executa(&TDMPrevidencia::MOVDPARC_Inserir, [this] {
        EstadoEdicao();
        modeloParcelas_->Recarrega();
        Carrega();
        HabilitaCamposMovimento(false);
        cbPeriodo_->setFocus();
    });
}

void TFrmMovDParc::Alterar() {
    Executa(&TDMPrevidencia::MOVDPARC_Alterar, [this] {
        EstadoEdicao();
        Carrega();
        HabilitaCamposMovimento(false);
        gradeParcelas_->setEnabled(true);
        cbPeriodo_->setFocus();
    });
}

void TFrmMovDParc::Excluir() {
    // The list and grids are refreshed even when the module refuses, and before its message is
    // shown.
    Executa(
        &TDMPrevidencia::MOVDPARC_Excluir,
        [this] {
            CarregaParcelamentos();
            Atualiza();
        },
        Apos::Sempre);
}

void TFrmMovDParc::InserirParcela() {
    const std::string parcela = edParcela_->text().toStdString();
    // Success is silent and readies the edit for the next number; on failure the typed text stays
    // and the message appears.
    Executa([&](std::string& msg, TipoMsg& tipo) { return dm_->MOVDPARC_InserirParcela(parcela, msg, tipo); },
            [this] {
                modeloParcelas_->Recarrega();
                edParcela_->clear();
                edParcela_->setFocus();
            },
            Apos::Sucesso, Aviso::Falha);
}

void TFrmMovDParc::ExcluirParcela() {
    Executa(&TDMPrevidencia::MOVDPARC_ExcluirParcela, [this] { modeloParcelas_->Recarrega(); }, Apos::Sucesso,
            Aviso::Falha);
}

void TFrmMovDParc::Confirmar() {
    Confirma(&TDMPrevidencia::MOVDPARC_ChecaTela, &TDMPrevidencia::MOVDPARC_Salvar, [this] {
        CarregaParcelamentos();
        Atualiza();
    });
}

void TFrmMovDParc::Cancelar() {
    // If the module fails to cancel, the screen stays in its edit state and only the message is
    // shown.
    Executa(
        &TDMPrevidencia::MOVDPARC_Cancelar,
        [this] {
            EstadoNavegacao();
            CarregaParcelamentos();
            Atualiza();
        },
        Apos::Sucesso, Aviso::Falha);
}

}  // namespace qvor::pension
