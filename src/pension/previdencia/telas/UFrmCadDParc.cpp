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
    static_cast<QHBoxLayout*>(PnInc->layout())->insertWidget(5, btnImportar_);
    QObject::connect(btnImportar_, &QPushButton::clicked, this, [this] { Protegido([this] { ImportaAnoAnterior(); }); });

    auto* v = new QVBoxLayout(AreaTrabalho);
    auto* g = new QGridLayout;
    int linha = 0;
    auto campo = [&](const QString& rotulo, QWidget* w, const char* chave) {
        g->addWidget(new QLabel(rotulo, AreaTrabalho), linha, 0);
        g->addWidget(w, linha, 1);
        g->addWidget(Ajuda(AreaTrabalho, chave, rotina), linha, 2, Qt::AlignLeft);
        ++linha;
    };
    std::vector<std::pair<QString, QString>> periodos;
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
    g->addWidget(new QLabel(QStringLiteral("Observações para o Murave (500 Caracteres)"), AreaTrabalho), linha++, 0, 1, 2);
    auto* memo = Memo(AreaTrabalho, ds, "OBS", 500);
    memo->setMaximumHeight(70);
    g->addWidget(memo, linha, 0, 1, 2);
    g->addWidget(Ajuda(AreaTrabalho, "CADDPARC_OBS", rotina), linha, 2, Qt::AlignLeft | Qt::AlignBottom);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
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
    QObject::connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Carrega(); });
    resize(820, 600);
}

void TFrmCadDParc::AbreLista() {
    dm_->AbreCADDParc();
    Atualiza();
}

void TFrmCadDParc::Atualiza() {
    modelo_->Recarrega();
    Carrega();
}

void TFrmCadDParc::Incluir() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    if (dm_->CADDPARC_Inserir(msg, tipo)) {
        EstadoEdicao();
        Carrega();
        cbPeriodo_->setFocus();
    }
    Mostra(msg, tipo);
}

void TFrmCadDParc::Alterar() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    if (dm_->CADDPARC_Alterar(msg, tipo)) {
        EstadoEdicao();
        Carrega();
        cbPeriodo_->setFocus();
    }
    Mostra(msg, tipo);
}

void TFrmCadDParc::Excluir() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    dm_->CADDPARC_Excluir(msg, tipo);
    Atualiza();
    Mostra(msg, tipo);
}

void TFrmCadDParc::Confirmar() {
    if (!Grava()) return;
    if (FalhaCampo f = dm_->CADDPARC_ChecaTela()) {
        MostraFalha(f);
        return;
    }
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    if (dm_->CADDPARC_Salvar(msg, tipo)) {
        EstadoNavegacao();
        Atualiza();
        BtnIncluir->setFocus();
    }
    Mostra(msg, tipo);
}

void TFrmCadDParc::Cancelar() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    dm_->CADDPARC_Cancelar(msg, tipo);
    EstadoNavegacao();
    Atualiza();
}

void TFrmCadDParc::ImportaAnoAnterior() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    dm_->CADDPARC_ImportaAnoAnt(msg, tipo);
    Atualiza();
    Mostra(msg, tipo);
}

}  // namespace qvor::pension
