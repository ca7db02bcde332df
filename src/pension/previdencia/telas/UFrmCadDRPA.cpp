/*
 * Screen of the monthly DRPA statement of expected and collected revenue. One table of revenue
 * lines drives the layout: each entry yields a group with two amounts and two grid columns, all
 * bound to the module's CdsDrpa dataset. Inserting, altering, deleting, saving and cancelling go
 * through Executa or Confirma and refresh the screen. Importar follows its own path: it writes the
 * controls into the record, lets the module fill in the month's figures and loads the controls
 * again.
 */
#include "pension/previdencia/telas/UFrmCadDRPA.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/messages/Mensagens.h"

namespace qvor::pension {

namespace {

// One revenue line: the field prefix, the group's title, the two grid headings and the key of its
// help text.
struct LinhaTela {
    const char* linha;
    const char* painel;
    const char* tituloPrevisto;
    const char* tituloArrecadado;
    const char* ajuda;
};
// The prefix is joined with "_PREVISTO" and "_RECEBIDO", so "CPA" stands for CPA_PREVISTO and
// CPA_RECEBIDO. A new entry needs both fields in CdsDrpa; the order here is the order on screen
// and in the grid.
const LinhaTela kLinhas[] = {
    {"CPA", "Contribuição Patronal (incluir contrib. suplem., quando houver)", "Cont.Patronal Previsto",
     "Cont.Patronal Arrecad.", "DRPA_CPA"},
    {"CSE", "Contribuições de Servidores (Ativos, Inativos e Pensionistas)", "Cont.Servid.Previsto",
     "Cont.Servid.Arrecad.", "DRPA_CSE"},
    {"PAR", "Parcelamentos", "Parcelam.Previsto", "Parcelam.Arrecad.", "DRPA_PAR"},
    {"AEQ", "Aporte para Equacionamento do Déficit Atuarial", "Aporte Eq.  Déficit Atuarial Previsto",
     "Aporte Eq.  Déficit Atuarial Arrecad.", "DRPA_AEQ"},
    {"ACO", "Aporte para Cobertura de Insuficiência Financeira", "Aporte Insuficiência Financeira Previsto",
     "Aporte Insuficiência Financeira Arrecad.", "DRPA_ACO"},
    {"ACODF", "Aporte para Cobertura de Défict Financeiro (Plano Previd.)", "Aporte Déficit Financeiro Previsto",
     "Aporte Déficit Financeiro Arrecadado", "DRPA_ACODF"},
    {"CPR", "  Compensação Previdenciária", "Comp.Previdenciária Previsto", "Comp.Previdenciária Arrecad.",
     "DRPA_CPR"},
    {"RCMT", "Repasse para Cobertura de Mantidos pelo Tesouro", "Repasse Mantidos Tesouro Previsto",
     "Repasse Mantidos Tesouro Arrecadado", "DRPA_RCMT"},
};

const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

}  // namespace

TFrmCadDRPA::TFrmCadDRPA(datamodules::TDM& dm, QWidget* parent)
    : TTelaPrevidencia("TFrmCadDRPA", dm,
                       QStringLiteral("DRPA – Demonstrativo de Receitas Previstas e Arrecadas – RPPS (municipais)"), parent) {
    db::Dataset& ds = dm_->CdsDrpa;
    auto drpa = [this](const std::string& k) { return dm_->DRPA_HELP(k); };
    auto* v = new QVBoxLayout(AreaTrabalho);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Mês de Referência"), AreaTrabalho));
    std::vector<std::pair<QString, QString>> meses;
    // The stored month is the index plus one, padded to two digits: m = 0 gives JANEIRO with "01".
    // Importar later sends this value to the module.
    for (int m = 0; m < 12; ++m) meses.push_back({QString::fromUtf8(kMeses[m]), QStringLiteral("%1").arg(m + 1, 2, 10, QChar('0'))});
    cbMes_ = ListaFixa(AreaTrabalho, ds, "MESREF", meses);
    topo->addWidget(cbMes_);
    btnImportar_ = new QPushButton(QStringLiteral("Importar do &Dados do Mês"), AreaTrabalho);
    btnImportar_->setObjectName(QStringLiteral("btnImportar"));
    btnImportar_->setProperty("Tag", 2);  // edit state only
    QObject::connect(btnImportar_, &QPushButton::clicked, this, [this] { Protegido([this] { Importar(); }); });
    topo->addSpacing(20);
    topo->addWidget(btnImportar_);
    topo->addWidget(Ajuda(AreaTrabalho, "IMPORTA", drpa));
    topo->addStretch(1);
    v->addLayout(topo);

    auto* linhas = new QGridLayout;
    // Starts with the month; the loop then adds a pair for each revenue line, which makes 17
    // columns for the eight entries.
    std::vector<ui::ColunaGrade> colunas{{"MESREF", QStringLiteral("Mês"), 40}};
    int n = 0;
    for (const auto& l : kLinhas) {
        auto* g = new QGroupBox(QString::fromUtf8(l.painel), AreaTrabalho);
        auto* h = new QHBoxLayout(g);
        h->addWidget(new QLabel(QStringLiteral("Receita Prevista"), g));
        // The joined name is a temporary string, so the pointer from c_str() is valid only while
        // EditValor runs.
        h->addWidget(EditValor(g, ds, (std::string(l.linha) + "_PREVISTO").c_str()));
        h->addWidget(new QLabel(QStringLiteral("Receita Arrecadada"), g));
        h->addWidget(EditValor(g, ds, (std::string(l.linha) + "_RECEBIDO").c_str()));
        h->addWidget(Ajuda(g, l.ajuda, drpa));
        // Fills two columns from left to right: the fourth entry has n = 3 and lands in row 1,
        // column 1.
        linhas->addWidget(g, n / 2, n % 2);
        ++n;
        colunas.push_back({std::string(l.linha) + "_PREVISTO", QString::fromUtf8(l.tituloPrevisto), 110});
        colunas.push_back({std::string(l.linha) + "_RECEBIDO", QString::fromUtf8(l.tituloArrecadado), 110});
    }
    v->addLayout(linhas);
    auto* obs = new QHBoxLayout;
    auto* lo = new QVBoxLayout;
    lo->addWidget(new QLabel(QStringLiteral("Observações para o Murave (500 Caracteres)"), AreaTrabalho));
    // The limit of 500 agrees with the number in the label above; change both together.
    auto* memo = Memo(AreaTrabalho, ds, "OBS", 500);
    memo->setMaximumHeight(60);
    lo->addWidget(memo);
    obs->addLayout(lo);
    obs->addWidget(Ajuda(AreaTrabalho, "MOVDPARC_OBS", [this](const std::string& k) { return dm_->MOVDPARC_HELP(k); }),
                   0, Qt::AlignBottom);
    v->addLayout(obs);
    // colunas is moved into the grid and mustn't be read after this line.
    grade_ = Grade(AreaTrabalho, ds, std::move(colunas), modelo_);
    grade_->setObjectName(QStringLiteral("GridDRPA"));
    v->addWidget(grade_, 1);
    QObject::connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Carrega(); });
    resize(1100, 720);
}

void TFrmCadDRPA::AbreLista() {
    dm_->AbreDrpa();
    Atualiza();
}

// Needs modelo_, which is set while the constructor builds the grid.
void TFrmCadDRPA::Atualiza() {
    modelo_->Recarrega();
    Carrega();
}

void TFrmCadDRPA::Incluir() {
    Executa(&TDMPrevidencia::DRPA_Inserir, [this] {
        EstadoEdicao();
        Carrega();
        cbMes_->setFocus();
    });
}

void TFrmCadDRPA::Alterar() {
    Executa(&TDMPrevidencia::DRPA_Alterar, [this] {
        EstadoEdicao();
        Carrega();
        // The month is fixed for an existing record. The combo is disabled after the edit state
        // and the values are in place, and the focus goes to the notes instead. Incluir, which
        // starts at this combo, relies on the state change to enable it again.
        cbMes_->setEnabled(false);
        Controle("OBS")->setFocus();
    });
}

// Apos::Sempre makes the refresh follow a failed deletion as well.
void TFrmCadDRPA::Excluir() { Executa(&TDMPrevidencia::DRPA_Excluir, [this] { Atualiza(); }, Apos::Sempre); }

void TFrmCadDRPA::Confirmar() {
    Confirma(&TDMPrevidencia::DRPA_ChecaTela, &TDMPrevidencia::DRPA_Salvar, [this] { Atualiza(); });
}

// Only a successful cancel goes back to browsing; otherwise the user stays in the edit and sees
// the module's message.
void TFrmCadDRPA::Cancelar() {
    Executa(
        &TDMPrevidencia::DRPA_Cancelar,
        [this] {
            EstadoNavegacao();
            Atualiza();
        },
        Apos::Sucesso, Aviso::Falha);
}

// Nothing is changed until a month is chosen and the question is answered with Sim; any other
// result, including closing the dialog, leaves the record as it was.
void TFrmCadDRPA::Importar() {
    if (cbMes_->currentIndex() < 0) {
        Mostra("Informe o Mês de Referência!!!", TipoMsg::Aviso);
        cbMes_->setFocus();
        return;
    }
    if (shell::PerguntaMensagem("Os dados digitados manualmente serão modificados!!!\r\nDeseja Continuar?",
                                ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                ui::Botao::Sim) != ui::ResultadoModal::Sim)
        return;
    // The controls are written into the record before the import, so that the module works on what
    // the user typed, and a failure here stops the import. The order matters for Carrega below
    // too: it overwrites the controls with the record, and typed values not yet written would be
    // lost.
    if (!Grava()) return;
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    // The module fills msg and may change tipo, but they are shown only when it returns false. The
    // controls are loaded again in both cases, since even a failed import may have touched the
    // record.
    if (!dm_->DRPA_Importar(cbMes_->currentData().toString().toStdString(), msg, tipo)) Mostra(msg, tipo);
    Carrega();
}

}  // namespace qvor::pension
