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
    auto campo = [&](const QString& rotulo, QWidget* w, const char* chave, decltype(drei) rotina) {
        g->addWidget(new QLabel(rotulo, AreaTrabalho), linha, 0);
        g->addWidget(w, linha, 1);
        g->addWidget(Ajuda(AreaTrabalho, chave, rotina), linha, 2, Qt::AlignLeft);
        ++linha;
    };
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
    g->addWidget(new QLabel(QStringLiteral("Observações para o Murave (500 Caracteres)"), AreaTrabalho), linha++, 0, 1, 2);
    auto* memo = Memo(AreaTrabalho, ds, "OBS", 500);
    memo->setMaximumHeight(70);
    g->addWidget(memo, linha, 0, 1, 2);
    g->addWidget(Ajuda(AreaTrabalho, "MOVDPARC_OBS", [this](const std::string& k) { return dm_->MOVDPARC_HELP(k); }),
                 linha, 2, Qt::AlignLeft | Qt::AlignBottom);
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
    QObject::connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Carrega(); });
    resize(800, 560);
}

void TFrmCadDREI::AbreLista() {
    dm_->AbreDREI();
    Atualiza();
}

void TFrmCadDREI::Atualiza() {
    modelo_->Recarrega();
    Carrega();
}

void TFrmCadDREI::Incluir() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    if (dm_->DREI_Inserir(msg, tipo)) {
        EstadoEdicao();
        Carrega();
        cbPeriodo_->setFocus();
    }
    Mostra(msg, tipo);
}

void TFrmCadDREI::Alterar() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    if (dm_->DREI_Alterar(msg, tipo)) {
        EstadoEdicao();
        Carrega();
        cbPeriodo_->setEnabled(false);
        Controle("RENTACUM")->setFocus();
    }
    Mostra(msg, tipo);
}

void TFrmCadDREI::Excluir() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    dm_->DREI_Excluir(msg, tipo);
    Atualiza();
    Mostra(msg, tipo);
}

void TFrmCadDREI::Confirmar() {
    if (!Grava()) return;
    if (FalhaCampo f = dm_->DREI_ChecaTela()) {
        MostraFalha(f);
        return;
    }
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    if (dm_->DREI_Salvar(msg, tipo)) {
        EstadoNavegacao();
        Atualiza();
        BtnIncluir->setFocus();
    }
    Mostra(msg, tipo);
}

void TFrmCadDREI::Cancelar() {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    if (dm_->DREI_Cancelar(msg, tipo)) {
        EstadoNavegacao();
        Atualiza();
    } else {
        Mostra(msg, tipo);
    }
}

}  // namespace qvor::pension
