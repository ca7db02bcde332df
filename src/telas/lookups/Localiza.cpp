/*
 * Builds three modal search dialogs, lays out their controls in code and keeps a dataset's current
 * row in step with what the user picks, since that row is the answer read after exec(). Showing a
 * dialog loads its data; a search closes or refills the dataset and then redraws the grid or tree
 * from it. The entity and account grids sit on a ModeloDataset over their dataset, whereas the
 * link tree is copied row by row and its selection is mapped back by parsing node texts. The
 * account dialog opens the other two, from its "..." buttons or when focus leaves an edit whose
 * text matches nothing. Results have to be read while the dialog object still exists, because each
 * dialog owns its dataset and closes it on destruction.
 */
#include "telas/lookups/Localiza.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "DataModules/UCadCli.h"
#include "platform/ui/dialogos/Dialogos.h"
#include "shell/RotinasGerais.h"

namespace qvor::shell {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The warning goes through the current presenter instead of a message box built here, so whichever
// presenter is installed decides how it appears.
void Atencao(const std::string& texto) {
    ui::PedidoDialogo p;
    p.tipo = ui::TipoDialogo::Aviso;
    p.titulo = "Atenção";
    p.texto = texto;
    ui::ApresentadorAtual().Mostrar(p);
}

// "&Confirmar" and "Cancela&r" at the bottom right.
QPushButton* Botoes(QDialog& d, QBoxLayout& lay) {
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Confirmar"), &d);
    auto* cancela = new QPushButton(QStringLiteral("Cancela&r"), &d);
    ok->setObjectName(QStringLiteral("BtnConfirmar"));
    cancela->setObjectName(QStringLiteral("BtnCancelar"));
    // A QDialog makes its push buttons auto-default, and Enter would then press one of them.
    // Turning this off leaves Enter to the key handling of each dialog.
    ok->setAutoDefault(false);
    cancela->setAutoDefault(false);
    barra->addWidget(ok);
    barra->addWidget(cancela);
    lay.addLayout(barra);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancela, &QPushButton::clicked, &d, &QDialog::reject);
    // The caller keeps the cancel button because its enabled state decides whether Escape may
    // close the dialog.
    return cancela;
}

QLabel* Titulo(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

void CaptionForm(QWidget& form) { form.setWindowTitle(Q(VersaoExecutavel("Murave", ""))); }

// --- Entity search ---------------------------------------------------------------------------------

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(db::Connection& conexao, QWidget* parent)
    : QDialog(parent), cds_(conexao, "cdsLocEmpresa") {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    resize(544, 390);
    // This is the default query, used when the caller sets no other before showing. The filter
    // text is placed directly between the FROM line and ORDER BY, so whatever it returns has to
    // end where a new clause can begin.
    cds_.SetSQL("SELECT TE.EMPRESA,\r\n       TE.NOME,\r\n       TE.CGC\r\nFROM TABEMPRESA TE\r\n" +
                datamodules::FiltraDBPadrao("TE", "WHERE") + "ORDER BY TE.NOME");
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(this, QStringLiteral("Pesquisa Entidades")));
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid2"));
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(grade_, 1);
    btnCancelar_ = Botoes(*this, *lay);
    modelo_ = std::make_unique<ui::ModeloDataset>(
        cds_, std::vector<ui::ColunaGrade>{{"EMPRESA", "Entidade"}, {"NOME", "Nome", 284}, {"CGC", "CNPJ", 140}},
        ui::CoresLocaliza());
    ui::LigaGrade(*grade_, *modelo_);
    connect(grade_, &QTableView::doubleClicked, this, &QDialog::accept);
}

// The dataset is closed while modelo_, which reads it, still exists. The members then go in
// reverse order of declaration: the model first, cds_ after it.
TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() { cds_.Close(); }

// Replaces the dialog's default SQL before it is shown. Because the dataset is already open when
// exec() triggers FormShow, that method keeps these rows instead of running a query of its own.
// The dataset belongs to the local dialog, so `le` has to copy the values it wants and must not
// keep the reference.
bool EscolheEntidade(db::Connection& conexao, QWidget* dono, const std::string& sql,
                     const std::function<void(db::Dataset&)>& le) {
    TFrmPesquisaEmpresa d(conexao, dono);
    auto& c = d.cdsLocEmpresa();
    c.Close();
    c.SetSQL(sql);
    c.Open();
    // Eof covers a confirmed dialog whose list was empty: there is no row to read, so the answer
    // is the same as for a cancel and `le` is not called.
    if (d.exec() != QDialog::Accepted || c.Eof()) return false;
    le(c);
    return true;
}

void TFrmPesquisaEmpresa::FormShow() {
    CaptionForm(*this);
    // An open dataset is left as it is, which is what lets a caller supply its own SQL and rows
    // beforehand.
    if (!cds_.IsOpen()) cds_.Open();
    modelo_->Recarrega();
    // RecNo counts from 1 and grid rows from 0, so record 3 selects row 2. A RecNo of 0 or less
    // falls back to the first row, and an empty dataset selects nothing.
    if (cds_.RecordCount() > 0) grade_->selectRow(cds_.RecNo() > 0 ? cds_.RecNo() - 1 : 0);
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TFrmPesquisaEmpresa::keyPressEvent(QKeyEvent* e) {
    // QDialog turns Escape into a reject, so the key is swallowed here while the cancel button is
    // disabled; otherwise it would get round the disabled button.
    if (e->key() == Qt::Key_Escape && !btnCancelar_->isEnabled()) return;
    QDialog::keyPressEvent(e);
}

// --- Resource-link lookup --------------------------------------------------------------------------

TFrmPesquisaVinculo::TFrmPesquisaVinculo(db::Connection& conexao, std::string estado,
                                         IVerificacoesVinculo* verificacoes, QWidget* parent)
    : QDialog(parent), estado_(std::move(estado)), verificacoes_(verificacoes), qry_(conexao, "qryLocVinculo") {
    resize(544, 309);
    // cds_ takes its rows from qry_: CARREGA puts the SQL on qry_ and then opens cds_. qry_ is
    // declared before cds_ and is therefore destroyed after it, so the provider outlives the table
    // that uses it.
    cds_.SetProvedor(&qry_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(this, QStringLiteral("Pesquisa Código de Aplicação")));
    auto* busca = new QHBoxLayout;
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    rbNome_ = new QRadioButton(QStringLiteral("Descrição"), this);
    rbGrupo_ = new QRadioButton(QStringLiteral("Vínc. Grupo"), this);
    // Radio buttons with the same parent exclude each other, so checking "Vínc. Grupo" unchecks
    // this one. With this default the first load searches by description.
    rbNome_->setChecked(true);
    auto* procurar = new QPushButton(QStringLiteral("&Localizar"), this);
    procurar->setAutoDefault(false);
    busca->addWidget(edit1_, 1);
    busca->addWidget(rbNome_);
    busca->addWidget(rbGrupo_);
    busca->addWidget(procurar);
    lay->addLayout(busca);
    arvore_ = new QTreeWidget(this);
    arvore_->setObjectName(QStringLiteral("TreeView1"));
    arvore_->setHeaderHidden(true);
    lay->addWidget(arvore_, 1);
    check_ = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
    checkRegra_ = new QCheckBox(QStringLiteral("Somente Vínculos com a Categoria: XXXX.XX.XX "), this);
    lay->addWidget(check_);
    lay->addWidget(checkRegra_);
    btnCancelar_ = Botoes(*this, *lay);

    // Shared by both check boxes. While the first one is checked, any typed search text is dropped
    // before loading, so the list of used links is not narrowed by an earlier search. It hangs on
    // clicked, which setChecked does not emit, so FormActivate can set a box without causing a
    // second load.
    auto recarrega = [this] {
        if (check_->isChecked()) edit1_->clear();
        CARREGA();
        arvore_->setFocus();
    };
    connect(check_, &QCheckBox::clicked, this, recarrega);
    connect(checkRegra_, &QCheckBox::clicked, this, recarrega);
    connect(procurar, &QPushButton::clicked, this, [this] {
        CARREGA();
        arvore_->setFocus();
    });
    connect(edit1_, &QLineEdit::returnPressed, this, [this] {
        CARREGA();
        arvore_->setFocus();
    });
    // Each change of the current node, by mouse or keyboard, moves the dataset to the matching
    // row. Confirming then needs no lookup of its own.
    connect(arvore_, &QTreeWidget::currentItemChanged, this, [this] { PEGA(); });
    connect(arvore_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { Clique(it); });
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo() { cds_.Close(); }

// Reloads the links and rebuilds the tree from them. It reads FILTRO_RECEITA and
// filtrosVinculoReceitaFonte at each call, so a caller has to set them before the dialog is first
// shown for them to affect the initial list.
void TFrmPesquisaVinculo::CARREGA() {
    // The revenue restriction needs both a checker and a revenue code. With either one absent the
    // extra condition stays empty and the links are not limited by revenue.
    const std::string extra =
        verificacoes_ && !FILTRO_RECEITA.empty()
            ? verificacoes_->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", FILTRO_RECEITA,
                                                            filtrosVinculoReceitaFonte, "VINGRUPO")
            : std::string();
    setUpdatesEnabled(false);
    // The destructor turns painting back on however the function is left. Without it, an exception
    // from the query would leave the dialog frozen on screen.
    struct Libera {
        QWidget* w;
        ~Libera() { w->setUpdatesEnabled(true); }
    } libera{this};
    cds_.Close();
    BuscaVinculo busca = rbNome_->isChecked() ? BuscaVinculo::Descricao
                         : rbGrupo_->isChecked() ? BuscaVinculo::Grupo
                                                 : BuscaVinculo::Nenhuma;
    ConsultaSQL c = MontaConsultaVinculo(edit1_->text().toStdString(), busca, check_->isChecked(), extra);
    // An empty SQL means that the query keeps its previous text and parameters, so the Open below
    // runs the last search again.
    if (!c.sql.empty()) c.Aplica(qry_);
    cds_.Open();
    db::IndexDef indice;
    indice.name = "INDICE";
    indice.fields = {"VINGRUPO", "VINCODIGO"};
    // The index is dropped and created again at each load so that its name is not added twice. It
    // puts the rows in group and code order, which MontaArvoreVinculos expects of its input.
    cds_.DeleteIndex("INDICE");
    cds_.AddIndex(indice);
    cds_.SetIndexName("INDICE");
    std::vector<LinhaVinculo> linhas;
    for (cds_.First(); !cds_.Eof(); cds_.Next()) {
        linhas.push_back({cds_.FieldByName("VINGRUPO").AsString(), cds_.FieldByName("VINGRUPONOME").AsString(),
                          cds_.FieldByName("VINCODIGO").AsString(), cds_.FieldByName("VINCODIGONOME").AsString()});
    }
    // Clearing the tree changes its current item to none, which would run PEGA and show its
    // "Clique duas vezes" warning in the middle of a reload. The signals stay blocked until the
    // tree is filled again.
    arvore_->blockSignals(true);
    arvore_->clear();
    for (const NoVinculo& g : MontaArvoreVinculos(linhas, estado_, verificacoes_)) {
        // Passing the parent to the constructor inserts the item and gives the tree ownership of
        // it; the links below are owned by their group item in the same way.
        auto* item = new QTreeWidgetItem(arvore_, QStringList{Q(g.texto)});
        for (const NoVinculo& f : g.filhos) {
            auto* filho = new QTreeWidgetItem(item, QStringList{Q(f.texto)});
            if (VinculoEmVermelho(estado_, f.texto)) filho->setForeground(0, Qt::red);
        }
    }
    arvore_->blockSignals(false);
    // The copy loop leaves the cursor past the last row. Going back to the first one gives callers
    // a readable row even if no node is picked before confirming.
    cds_.First();
}

// Moves cds_ to the row of the current link by taking its key out of the node texts, so these
// fixed positions have to agree with the texts MontaArvoreVinculos builds. Group nodes with
// children return early and leave the row alone.
void TFrmPesquisaVinculo::PEGA() {
    QTreeWidgetItem* item = arvore_->currentItem();
    if (!item) {
        Atencao("Clique duas vezes sobre o grupo e escolha o vínculo!");
        arvore_->setFocus();
        return;
    }
    if (item->childCount() > 0) return;
    // The item above is the group node for a first link and the preceding link for later ones, so
    // both texts have to begin with the group. If the text above begins with "110" and this one
    // reads "110.001", left(3) gives group 110 and mid(4, 3) skips the separator and gives code
    // 001. With nothing above, the group is empty and the row stays where it was.
    QTreeWidgetItem* acima = arvore_->itemAbove(item);
    const std::string grupo = acima ? acima->text(0).left(3).trimmed().toStdString() : std::string();
    const std::string codigo = item->text(0).mid(4, 3).trimmed().toStdString();
    if (grupo.empty() || codigo.empty()) return;
    if (!cds_.IsOpen()) cds_.Open();
    cds_.Locate({"VINGRUPO", "VINCODIGO"}, {db::Value(grupo), db::Value(codigo)});
}

void TFrmPesquisaVinculo::Clique(QTreeWidgetItem* item) {
    // A group is not an answer in itself, so a click on it makes its first link current. That
    // change of current item runs PEGA, which positions the dataset.
    if (item && item->childCount() > 0) arvore_->setCurrentItem(item->child(0));
}

// Runs once, on the first show. The category box appears, already checked, for state MS and is
// hidden for others; either way the links are loaded one time.
void TFrmPesquisaVinculo::FormActivate() {
    if (estado_ == "MS") {
        checkRegra_->show();
        checkRegra_->setChecked(true);
        CARREGA();
    } else {
        checkRegra_->hide();
        CARREGA();
    }
    arvore_->setFocus();
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CaptionForm(*this);
    // Later shows of the same object skip the load, so the tree, the typed text and the chosen row
    // are kept; the caption alone is set again.
    if (!ativado_) {
        ativado_ = true;
        FormActivate();
    }
}

void TFrmPesquisaVinculo::keyPressEvent(QKeyEvent* e) {
    // Enter on the tree confirms with the row that cds_ is on. With the focus elsewhere the key
    // goes on to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && arvore_->hasFocus()) {
        accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && !btnCancelar_->isEnabled()) return;
    QDialog::keyPressEvent(e);
}

// --- Bank-account search ---------------------------------------------------------------------------

TFrmpesqconta::TFrmpesqconta(db::Connection& conexao, std::string estado, IVerificacoesVinculo* verificacoes,
                             QWidget* parent)
    : QDialog(parent), conexao_(conexao), estado_(std::move(estado)), verificacoes_(verificacoes), dados_(conexao) {
    // conexao_, estado_ and verificacoes_ are kept for opening the two other lookups; the account
    // data itself goes through dados_. The checker is a plain pointer that this dialog does not
    // own, so it has to outlive the dialog, and it may be null.
    resize(739, 333);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(this, QStringLiteral("Pesquisa Conta Bancária")));
    lay->addWidget(new QLabel(
        QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"), this));
    auto* linha = new QHBoxLayout;
    // Creates one captioned edit in the row and installs this dialog as its event filter. An edit
    // made without that filter would get neither the search on Enter nor an exit check.
    auto campo = [&](const char* nome, const QString& rotulo, int tamanho) {
        auto* caixa = new QVBoxLayout;
        caixa->addWidget(new QLabel(rotulo, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->installEventFilter(this);
        caixa->addWidget(e);
        linha->addLayout(caixa);
        return e;
    };
    EDITCONTA = campo("EDITCONTA", QStringLiteral("N Conta"), 16);
    editRECUR = campo("editRECUR", QStringLiteral("Recurso"), 20);
    edempresa = campo("edempresa", QStringLiteral("Entidade"), 32767);
    auto* btnEmpresa = new QPushButton(QStringLiteral("..."), this);
    btnEmpresa->setAutoDefault(false);
    linha->addWidget(btnEmpresa);
    editbanco = campo("editbanco", QStringLiteral("N Banco"), 3);
    editcontac = campo("editcontac", QStringLiteral("Conta Compl."), 16);
    lay->addLayout(linha);

    auto* vinc = new QGroupBox(QStringLiteral("Vinc Receita/Despesa"), this);
    auto* lv = new QHBoxLayout(vinc);
    lv->addWidget(new QLabel(QStringLiteral("Grupo"), vinc));
    edVingrupo = new QLineEdit(vinc);
    edVingrupo->setObjectName(QStringLiteral("edVingrupo"));
    edVingrupo->installEventFilter(this);
    lv->addWidget(edVingrupo);
    lv->addWidget(new QLabel(QStringLiteral("Codigo"), vinc));
    edVinCodigo = new QLineEdit(vinc);
    edVinCodigo->setObjectName(QStringLiteral("edVinCodigo"));
    edVinCodigo->installEventFilter(this);
    lv->addWidget(edVinCodigo);
    auto* btnPre = new QPushButton(QStringLiteral("..."), vinc);
    btnPre->setAutoDefault(false);
    lv->addWidget(btnPre);
    lGrupo_ = new QLabel(vinc);
    lCodigo_ = new QLabel(vinc);
    lv->addWidget(lGrupo_);
    lv->addWidget(lCodigo_);
    auto* situacao = new QGroupBox(QStringLiteral("Situação"), this);
    auto* ls = new QHBoxLayout(situacao);
    // The three buttons share the group box as parent, which makes them exclude each other.
    // "Todas" is the starting choice and adds no restriction on the situation.
    rbTodas = new QRadioButton(QStringLiteral("Todas"), situacao);
    rbAbertas = new QRadioButton(QStringLiteral("Abertas"), situacao);
    rbEncerradas = new QRadioButton(QStringLiteral("Encerradas"), situacao);
    rbTodas->setChecked(true);
    ls->addWidget(rbTodas);
    ls->addWidget(rbAbertas);
    ls->addWidget(rbEncerradas);
    auto* procurar = new QPushButton(QStringLiteral("&Localizar"), this);
    procurar->setAutoDefault(false);
    auto* meio = new QHBoxLayout;
    meio->addWidget(vinc, 1);
    meio->addWidget(situacao);
    meio->addWidget(procurar);
    lay->addLayout(meio);

    GridPesquisa = new QTableView(this);
    GridPesquisa->setObjectName(QStringLiteral("GridPesquisa"));
    GridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(GridPesquisa, 1);
    auto* legenda = new QHBoxLayout;
    legenda->addWidget(new QLabel(QStringLiteral("Legenda:"), this));
    auto* quadrado = new QLabel(this);
    quadrado->setFixedSize(10, 10);
    // The legend's colour is fixed here, while the row colours come from CoresLocaliza() below, so
    // a change to one has to be carried over to the other.
    quadrado->setStyleSheet(QStringLiteral("background: red"));
    legenda->addWidget(quadrado);
    legenda->addWidget(new QLabel(QStringLiteral("Contas Encerradas"), this));
    legenda->addWidget(new QLabel(QStringLiteral("Contas em Aberto"), this));
    legenda->addStretch();
    lay->addLayout(legenda);
    btnCancelar_ = Botoes(*this, *lay);

    modelo_ = std::make_unique<ui::ModeloDataset>(
        dados_.cdsLocDescon(),
        std::vector<ui::ColunaGrade>{{"EMPRESA", "ENTIDADE"},
                                 {"BANCO", "BANCO"},
                                 {"CONTA", "CONTA"},
                                 {"CONTAC", "CONTA COMPLETA"},
                                 {"RECUR", "RECUR"},
                                 {"DEBIT", "DEBIT"},
                                 {"CREDI", "CREDI"},
                                 {"SALDO", "SALDO"},
                                 {"BALCO", "BALCO"},
                                 {"TIPO", "TIPO"},
                                 {"VINGRUPO", "VINGRUPO"},
                                 {"VINCODIGO", "VINCODIGO"},
                                 {"FONGRUPO", "FONGRUPO"},
                                 {"FONCODIGO", "FONCODIGO"}},
        ui::CoresLocaliza());
    // A chosen column is sorted by dados_ on cdsLocDescon itself, not just in the view, so the
    // grid and the row callers read stay on the same order.
    modelo_->ordenaPor = [this](const std::string& campo) {
        dados_.OrdenaPor(campo);
        return true;
    };
    ui::LigaGrade(*GridPesquisa, *modelo_);
    connect(GridPesquisa, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(procurar, &QPushButton::clicked, this, [this] { btnprocurarClick(); });

    // On OK the chosen code replaces the typed text; on cancel or with an empty list the text
    // stays. The row is read before `f` goes out of scope, since its dataset ends with it, and the
    // focus returns to the edit in either case.
    btnconsultaEmpresaClick = [this] {
        TFrmPesquisaEmpresa f(conexao_, this);
        if (f.exec() == QDialog::Accepted && f.cdsLocEmpresa().IsOpen() && !f.cdsLocEmpresa().IsEmpty())
            edempresa->setText(Q(f.cdsLocEmpresa().FieldByName("EMPRESA").AsString()));
        edempresa->setFocus();
    };
    // Fills both halves of the link key from a single row, so group and code belong together, and
    // shows their names beside the edits. A cancel leaves all four as they were.
    btnconsultaPreClick = [this] {
        TFrmPesquisaVinculo f(conexao_, estado_, verificacoes_, this);
        if (f.exec() == QDialog::Accepted && f.cdsLocVinculo().IsOpen() && !f.cdsLocVinculo().IsEmpty()) {
            auto& c = f.cdsLocVinculo();
            edVingrupo->setText(Q(c.FieldByName("vingrupo").AsString()));
            edVinCodigo->setText(Q(c.FieldByName("vincodigo").AsString()));
            lGrupo_->setText(Q(c.FieldByName("vinGRUPONOME").AsString()));
            lCodigo_->setText(Q(c.FieldByName("vinCODIGONOME").AsString()));
        }
        edVingrupo->setFocus();
    };
    // The lambdas look up the std::function at the moment of the click. A replacement assigned
    // after construction is therefore used by the buttons as well as by the exit checks.
    connect(btnEmpresa, &QPushButton::clicked, this, [this] { btnconsultaEmpresaClick(); });
    connect(btnPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
}

TFrmpesqconta::~TFrmpesqconta() { dados_.cdsLocDescon().Close(); }

void TFrmpesqconta::FormShow() {
    CaptionForm(*this);
    // Abre runs at each show without testing whether the data is open, and the model is reloaded
    // after it so that the grid reflects the new rows.
    dados_.Abre();
    modelo_->Recarrega();
}

void TFrmpesqconta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

// Gathers every edit and the situation into one filter, so filled fields narrow the search
// together. With bank "001" typed and "Abertas" checked, the filter holds banco = "001" and
// situacao = Abertas, and the empty fields add no condition.
void TFrmpesqconta::btnprocurarClick() {
    FiltrosConta f;
    f.empresa = edempresa->text().toStdString();
    f.conta = EDITCONTA->text().toStdString();
    f.contac = editcontac->text().toStdString();
    f.recur = editRECUR->text().toStdString();
    f.banco = editbanco->text().toStdString();
    f.vingrupo = edVingrupo->text().toStdString();
    f.vincodigo = edVinCodigo->text().toStdString();
    f.situacao = rbAbertas->isChecked()      ? SituacaoConta::Abertas
                 : rbEncerradas->isChecked() ? SituacaoConta::Encerradas
                                             : SituacaoConta::Todas;
    dados_.Localiza(f);
    modelo_->Recarrega();
    // Moving the focus to the grid makes the edit that had it lose it, so its exit check runs
    // after the search. Typing an unknown entity and pressing Enter thus searches first and then
    // opens the entity lookup.
    GridPesquisa->setFocus();
}

void TFrmpesqconta::edEmpresaExit() {
    // A blank edit means no filter, so it passes without a query. Any other text that matches no
    // entity opens the lookup straight away, without the warning that the two link checks show.
    const std::string t = Trim(edempresa->text().toStdString());
    if (!t.empty() && !dados_.ExisteEmpresa(t)) btnconsultaEmpresaClick();
}

// The text is trimmed just for the blank test; ExisteGrupo and the message receive it as typed.
void TFrmpesqconta::edVingrupoExit() {
    const std::string t = edVingrupo->text().toStdString();
    if (Trim(t).empty() || dados_.ExisteGrupo(t)) return;
    Atencao("Não existem vinculos iniciando com " + t);
    btnconsultaPreClick();
}

// The code is checked together with the group currently typed, even if that group is empty. A code
// that exists under another group can therefore still lead to the warning and the lookup.
void TFrmpesqconta::edVinCodigoExit() {
    const std::string g = edVingrupo->text().toStdString(), c = edVinCodigo->text().toStdString();
    if (Trim(c).empty() || dados_.ExisteVinculo(g, c)) return;
    Atencao("Não existem vinculos iniciando com grupo \"" + g + "\" and subgrupo iniciando com \"" + c + "\"");
    btnconsultaPreClick();
}

void TFrmpesqconta::GridPesquisaTitleClick(int coluna) { modelo_->OrdenaPelaColuna(coluna); }

void TFrmpesqconta::keyPressEvent(QKeyEvent* e) {
    // As in the other dialogs, Escape has no effect while the cancel button is disabled.
    if (e->key() == Qt::Key_Escape && !btnCancelar_->isEnabled()) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;  // handled on release in the edits
    QDialog::keyPressEvent(e);
}

// Sees the events of the seven search edits before they do. Enter acts on release because
// keyPressEvent drops the press, and the search runs from whichever edit has the focus. Exit
// checks exist for the entity, link group and link code; leaving the other edits checks nothing.
bool TFrmpesqconta::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) btnprocurarClick();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == edempresa) edEmpresaExit();
        else if (o == edVingrupo) edVingrupoExit();
        else if (o == edVinCodigo) edVinCodigoExit();
    }
    // The event is passed on instead of being consumed, so the edits still do their own focus and
    // key handling.
    return QDialog::eventFilter(o, e);
}

}  // namespace qvor::shell
