/*
 * Builds the dialog's widgets and turns their events into calls on the data module, which does the
 * database work. Adding, removing or changing the month or type copies combo indexes into the
 * module, runs its operation and lets Atualiza hand the fresh list to the grid and the status
 * label. Exceptions from the module end in MostraErro, where an error code set by the module picks
 * the combo to open. Sorting by a header bypasses Atualiza and only rebinds the grid.
 */
#include "monthly/reenvio/tela/Ureenvio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "telas/lookups/Localiza.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/TDBGrid.h"

namespace qvor::monthly::reenvio {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The list's banded colours: odd records, even records and the selected cell.
void PintaGrade(QWidget& grade) {
    QPalette p = grade.palette();
    p.setColor(QPalette::Base, QColor(239, 239, 230));
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 239));
    p.setColor(QPalette::Highlight, QColor(169, 211, 211));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::HighlightedText, Qt::black);
    grade.setPalette(p);
}

}  // namespace

// Both references are kept, `localiza` here and `dm` inside the module, so the two objects must
// outlive the dialog.
TfrmReenvio::TfrmReenvio(datamodules::TDM& dm, ILocalizaRegistro& localiza, QWidget* parent)
    : QDialog(parent), dm_(std::make_unique<TdmReenvio>(dm)), localiza_(localiza) {
    setObjectName("frmReenvio");
    shell::CaptionForm(*this);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Relacionar Cadastros para Reenvio"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto* escolhas = new QHBoxLayout;
    auto combo = [&](const QString& legenda, QComboBox*& c, const QStringList& itens) {
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(legenda, this));
        c = new QComboBox(this);
        c->addItems(itens);
        // Filling an empty combo selects its first item; -1 undoes that, so an untouched combo
        // reaches the module as nothing chosen.
        c->setCurrentIndex(-1);
        coluna->addWidget(c);
        escolhas->addLayout(coluna);
    };
    // Item positions are the indexes the module works with, so the order of these lists matters:
    // Março is item 2 and becomes month 3.
    QStringList meses, tipos, status;
    for (const char* m : MesesReenvio()) meses << QString::fromUtf8(m);
    for (const auto& t : TiposCadastro()) tipos << QString::fromUtf8(t.texto);
    for (const char* s : StatusReenvio()) status << QString::fromUtf8(s);
    combo(QStringLiteral("Mês de Referência"), rzMes_, meses);
    combo(QStringLiteral("Selecione o Tipo de Cadastro"), comboTipo_, tipos);
    combo(QStringLiteral("Status do Envio"), cbTipo_, status);
    rzMes_->setObjectName("RzMes");
    comboTipo_->setObjectName("COMBOTIPO");
    cbTipo_->setObjectName("cbTipo");
    comboTipo_->setMinimumContentsLength(28);
    raiz->addLayout(escolhas);

    raiz->addWidget(new QLabel(QStringLiteral("Inserir abaixo os Registros que deseja Reenviar"), this));
    grade_ = new shell::relatorios::TDBGrid("wwDBGrid1", this);
    grade_->setAlternatingRowColors(true);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    PintaGrade(*grade_);
    raiz->addWidget(grade_, 1);

    auto* botoes = new QHBoxLayout;
    auto* adicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    auto* remover = new QPushButton(QStringLiteral("R&emover"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    adicionar->setObjectName("BtnAdicionar");
    remover->setObjectName("BtnRemover");
    fechar->setObjectName("btnfechar");
    botoes->addWidget(adicionar);
    botoes->addWidget(remover);
    botoes->addStretch();
    botoes->addWidget(fechar);
    raiz->addLayout(botoes);
    status_ = new QLabel(this);
    status_->setObjectName("StatusBar1");
    status_->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(status_);
    resize(820, 520);

    // Connected after the combos are filled, because the index changes made while building would
    // otherwise run COMBOTIPOChange before there is a choice. The status combo has no handler,
    // since the list does not depend on it.
    connect(rzMes_, &QComboBox::currentIndexChanged, this, [this] { RzMesChange(); });
    connect(comboTipo_, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(adicionar, &QPushButton::clicked, this, [this] { BtnAdicionarClick(); });
    connect(remover, &QPushButton::clicked, this, [this] { BtnRemoverClick(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { wwDBGrid1TitleClick(c); });
}

// The grid reads the module's query while it is hidden and closed, which the dialog does to its controls as
// it goes: the controls go while the module is still there.
TfrmReenvio::~TfrmReenvio() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

void TfrmReenvio::Atualiza() {
    dm_->MesIndex = rzMes_->currentIndex();
    dm_->TipoIndex = comboTipo_->currentIndex();
    dm_->StatusIndex = cbTipo_->currentIndex();
    // Raises without a month before it touches the query; the rest is then skipped and the grid
    // keeps the list it had.
    dm_->COMBOTIPO_Change();
    auto& q = dm_->cdsQuery();
    std::vector<shell::relatorios::ColunaGrid> colunas;
    // The statement's column names become each column's campo, which a header click later passes
    // to Ordena.
    if (q.IsOpen())
        for (int i = 0; i < q.FieldCount(); ++i) colunas.push_back({q.FieldAt(i).Name(), q.FieldAt(i).Name(), 120, true});
    grade_->DefineDataset(q.IsOpen() ? &q : nullptr);
    grade_->DefineColunas(std::move(colunas));
    grade_->Atualiza();
    status_->setText(Q(dm_->StatusBar()));
}

void TfrmReenvio::RzMesChange() { COMBOTIPOChange(); }

void TfrmReenvio::COMBOTIPOChange() {
    try {
        Atualiza();
    } catch (const std::exception& e) {
        MostraErro(e, 0, true);
    }
}

// The code's meaning depends on the operation: with `adicionando`, 1 is the month, 2 the type and
// 3 the status; on removal 1 is the type. Code 0, as after a failed statement, shows the message
// and moves no focus.
void TfrmReenvio::MostraErro(const std::exception& e, int erro, bool adicionando) {
    shell::MostraMensagem(e.what(), ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
    QComboBox* alvo = nullptr;
    if (adicionando) {
        alvo = erro == 1 ? rzMes_ : erro == 2 ? comboTipo_ : erro == 3 ? cbTipo_ : nullptr;
    } else if (erro == 1) {
        alvo = comboTipo_;
    }
    if (alvo) {
        alvo->setFocus();
        alvo->showPopup();
    }
}

void TfrmReenvio::BtnAdicionarClick() {
    int erro = 0;
    try {
        dm_->MesIndex = rzMes_->currentIndex();
        dm_->TipoIndex = comboTipo_->currentIndex();
        dm_->StatusIndex = cbTipo_->currentIndex();
        // `erro` is set before the module throws, so the catch knows which combo to open. A
        // cancelled lookup returns normally, and the list is just read again.
        dm_->Adicionar(erro, localiza_);
        Atualiza();
    } catch (const std::exception& e) {
        MostraErro(e, erro, true);
    }
}

namespace {
// The wait window while a mark is removed and the list read again, freed on every path.
struct EsperaRemocao {
    EsperaRemocao() { shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde...")); }
    ~EsperaRemocao() { shell::TfrmAguardeVista::Fecha(); }
    EsperaRemocao(const EsperaRemocao&) = delete;
    EsperaRemocao& operator=(const EsperaRemocao&) = delete;
};
}  // namespace

void TfrmReenvio::BtnRemoverClick() {
    int erro = 0;
    try {
        // Declared inside the try so that unwinding closes the wait window before the catch shows
        // its message.
        EsperaRemocao espera;
        dm_->TipoIndex = comboTipo_->currentIndex();
        auto& q = dm_->cdsQuery();
        const QModelIndex atual = grade_->currentIndex();
        // Remover takes the query's current record, so the query is first walked to the grid's
        // row: row 2 means First and two calls of Next.
        if (q.IsOpen() && atual.isValid()) {
            q.First();
            for (int i = 0; i < atual.row() && !q.Eof(); ++i) q.Next();
        }
        dm_->Remover(erro);
        Atualiza();
    } catch (const std::exception& e) {
        MostraErro(e, erro, false);
    }
}

void TfrmReenvio::wwDBGrid1TitleClick(int coluna) {
    auto& q = dm_->cdsQuery();
    if (!q.IsOpen()) return;
    const int indice = grade_->Colunas().empty() ? -1 : coluna;
    if (indice < 0 || indice >= static_cast<int>(grade_->Colunas().size())) return;
    const std::string campo = grade_->Colunas()[static_cast<std::size_t>(indice)].campo;
    try {
        dm_->Ordena(campo);
    } catch (const std::exception& e) {
        MostraErro(e, 0, false);
    }
    // Ordena reopens the query, so the grid is bound again, or left without a dataset if the query
    // ended up closed. The dialog's own Atualiza would not do here: its COMBOTIPO_Change resets
    // the order just chosen.
    grade_->DefineDataset(q.IsOpen() ? &q : nullptr);
    grade_->Atualiza();
    status_->setText(Q(dm_->StatusBar()));
}

}  // namespace qvor::monthly::reenvio
