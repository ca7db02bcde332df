/*
 * Opens a modal lookup for a chosen kind of record and hands back the key values of the row the
 * user confirms. TLocalizaRegistroTela::Localiza picks the dialog: two kinds use shell dialogs,
 * the commitment history has its own form, and the rest get a generic form that
 * CriaLocalizaCadastro equips with filters, columns and a query function. A search opens its SQL
 * in resultado_ and reloads the grid model over it; Chave then reads the key from that still open
 * result. Dialogs end with 1 when confirmed, and any other code counts as cancelled.
 */
#include "monthly/reenvio/tela/ULocalizaCadastros.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/reenvio/LocalizaCadastros.h"
#include "telas/lookups/Localiza.h"
#include "telas/lookups/VerificacoesVinculo.h"
#include "platform/db/DateTime.h"
#include "platform/os/Caminho.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/RotinasGerais.h"
#include "shell/relatorios/TDBGrid.h"

namespace qvor::monthly::reenvio {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Only text and integers are converted. A null, a date or a floating amount gives an empty string,
// so callers should use this for codes and descriptions, not for amounts.
std::string TextoDe(const db::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return {};
}

// The commitments' grid: the lookups' stripes, and the row's text colour and weight by its commitment.
class ModeloEmpenhos final : public ui::ModeloDataset {
public:
    ModeloEmpenhos(db::Dataset& ds, std::vector<ui::ColunaGrade> colunas)
        : ui::ModeloDataset(ds, std::move(colunas), ui::CoresLocaliza()) {}
    // Answers only the text colour and the font; the base model supplies the other roles, the
    // stripes among them. Both answers come from fields of the same record, whether or not the
    // grid shows them: REFORCO, EXTRA and PRESTOU_CONTA have no column.
    QVariant data(const QModelIndex& index, int role) const override {
        if ((role != Qt::ForegroundRole && role != Qt::FontRole) || !index.isValid()) return ModeloDataset::data(index, role);
        // Qt declares data() const, so the dataset is reached through a cast; the code below only
        // reads from it.
        auto& ds = const_cast<ModeloEmpenhos*>(this)->Dataset();
        if (!ds.IsOpen()) return {};
        // Model rows count from 0 and dataset records from 1, so the first grid row reads record
        // 1. The same shift appears wherever a grid row is turned into a record here.
        const int r = index.row() + 1;
        auto valor = [&](const char* c) { return shell::Trim(TextoDe(ds.ValueAt(r, c))); };
        if (role == Qt::FontRole) {
            QFont f;
            // A filled REFORCO makes the whole row bold; blanks alone do not count, because valor
            // trims.
            f.setBold(!valor("REFORCO").empty());
            return f;
        }
        // The tests run from weakest to strongest and a later one overrides an earlier one. A row
        // with EXTRA "S" and BALCO "32110100" starts navy, but turns green if its TPEM is "AD" and
        // PRESTOU_CONTA is filled. With another BALCO prefix it starts red.
        QColor cor(Qt::black);
        if (valor("EXTRA") == "S") cor = valor("BALCO").rfind("3211", 0) == 0 ? QColor(0, 0, 128) : QColor(Qt::red);
        if (valor("TPEM") == "AD" && !db::IsNull(ds.ValueAt(r, "PRESTOU_CONTA"))) cor = QColor(0, 128, 0);
        if (valor("TPEM") == "RD") cor = QColor(128, 0, 128);
        return cor;
    }
};

// The grid's columns of the commitment lookup, in order, with their titles.
std::vector<ui::ColunaGrade> ColunasEmpenho() {
    // The first name is the field in the result query and must match a column or alias of
    // MontaPesquisaEmpenho; the second is only the heading. A click on a heading sorts by the
    // first, so ENTIDADE sorts by EMPRESA.
    const std::pair<const char*, const char*> c[] = {
        {"NEMPG", "NEMPG"},       {"TPEM", "TPEM"},          {"EMPRESA", "ENTIDADE"},   {"PROC", "PROC"},
        {"NUMPED", "PEDIDO"},     {"FICHA", "FICHA"},        {"DATAE", "DATAE"},        {"NOME", "NOME"},
        {"VADEM", "VALOR EMP"},   {"VAPAG", "VALOR PAG"},    {"ANULA", "ANULADO"},      {"DTPAG", "DTPAG"},
        {"DESCO", "DESCO"},       {"CODLO", "CODLO"},        {"CFPRO", "CFPRO"},        {"CATEC", "CATEC"},
        {"ORDCRE", "ORDCRE"},     {"PKEMP", "PKEMP"},        {"CODIF", "CODIF"},        {"BALCO", "BALCO"},
        {"HISTORICO", "HISTORICO"}, {"VINGRUPO", "VINGRUPO"}, {"VINCODIGO", "VINCODIGO"}};
    std::vector<ui::ColunaGrade> r;
    for (const auto& [campo, titulo] : c) r.push_back({campo, QString::fromUtf8(titulo), 0, false});
    return r;
}

// An amount as the totals show it ("#,0.00; -#,0.00").
QString Montante(const db::Value& v) {
    // SUM over no rows yields null in SQL, so a search that finds nothing shows 0,00 instead of an
    // empty label.
    if (db::IsNull(v)) return QStringLiteral("0,00");
    return ui::TextoValor(v, db::FieldType::Float);
}

}  // namespace

// Builds the whole form in code, then fills the list of kinds from the database, so the connection
// must already be usable. An empty partition function is replaced by one that returns an empty
// text, which lets the rest of the class call particao_ without testing it.
TfrmlocalizaEmpenho::TfrmlocalizaEmpenho(db::Connection& conexao, std::string exercicio,
                                         std::function<std::string(const std::string& alias)> particao, QWidget* parent)
    : QDialog(parent),
      conexao_(conexao),
      exercicio_(std::move(exercicio)),
      particao_(particao ? std::move(particao)
                         : std::function<std::string(const std::string&)>([](const std::string&) { return std::string(); })),
      resultado_(std::make_unique<db::Query>(conexao, "QUERY1")),
      totais_(std::make_unique<db::Query>(conexao, "Query2")) {
    setObjectName(QStringLiteral("frmlocalizaEmpenho"));
    shell::CaptionForm(*this);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Pesquisa Histórico Empenho"), this);
    QFont fc = cabecalho->font();
    fc.setBold(true);
    cabecalho->setFont(fc);
    raiz->addWidget(cabecalho);
    raiz->addWidget(new QLabel(
        QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"), this));

    auto* filtros = new QGridLayout;
    int n = 0;
    // Creates one filter with its label above it, four pairs to a row. The sixth filter has n = 5,
    // so its label goes to row 2, column 1 and its edit to row 3, column 1. The order of the calls
    // below is therefore the order on screen.
    auto edita = [&](QLineEdit*& e, const char* nome, const char* legenda, const QString& mascara = {}) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        if (!mascara.isEmpty()) e->setInputMask(mascara);
        // Passes the field's key presses through eventFilter, which makes the up and down arrows
        // move between filters.
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this] { BtnProcurarClick(); });
        filtros->addWidget(new QLabel(QString::fromUtf8(legenda), this), (n / 4) * 2, n % 4);
        filtros->addWidget(e, (n / 4) * 2 + 1, n % 4);
        ++n;
        return e;
    };
    auto maiusculas = [](QLineEdit* e) {
        // textEdited fires for the user's typing but not for setText, so rewriting the text here
        // does not call the handler again. The cursor is put back because setText moves it to the
        // end, which would disturb typing in the middle of a word.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
    };
    maiusculas(edita(EdNome, "EdNome", "Fornecedor"));
    // The character after the semicolon is the mask's blank. A position left open therefore shows
    // as a space in displayText(), while text() drops it; the search relies on those spaces to
    // keep each typed digit in its place.
    edita(edFicha, "edFicha", "Ficha", QStringLiteral("9999; "));
    edita(EdFuncional, "EdFuncional", "Funcional", QStringLiteral("99.999.9999.9999.9999; "));
    edita(EdCategoria, "EdCategoria", "Categoria", QStringLiteral("9.9.99.99.99; "));
    edita(edemp, "edemp", "Empenho");
    // Accepts digits and hyphens only. The field has no mask, so BtnProcurarClick can read it with
    // text().
    edemp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), edemp));
    edita(edData, "edData", "Data", QStringLiteral("99/99/9999; "));
    edita(edlocal, "edlocal", "Local", QStringLiteral("999999; "));
    edita(editprocesso, "editprocesso", "Processo");
    maiusculas(edita(edTPEM, "edTPEM", "Tipo"));
    edita(edcodif, "edcodif", "Cód. Fornecedor");
    edita(EDPEDIDO, "EDPEDIDO", "Pedido", QStringLiteral("99999/99; "));
    edita(edbalco, "edbalco", "Conta");
    edbalco->setMaxLength(6);
    edita(edreserva, "edreserva", "Reserva");
    edreserva->setMaxLength(6);
    maiusculas(edita(edprodu, "edprodu", "Histórico do Emp. Contendo"));
    // Rows 8 and 9 are fixed by hand. The fourteen filters above end at n = 13, which fills rows 6
    // and 7; a seventeenth call to edita would land on row 8 and overlap these two groups.
    filtros->addWidget(new QLabel(QStringLiteral("Vínculo"), this), 8, 0);
    auto* vinculo = new QHBoxLayout;
    editvincpre = new QLineEdit(this);
    editvincpre->setObjectName(QStringLiteral("editvincpre"));
    editvinccod = new QLineEdit(this);
    editvinccod->setObjectName(QStringLiteral("editvinccod"));
    auto* btnPre = new QPushButton(QStringLiteral("..."), this);
    btnPre->setObjectName(QStringLiteral("btnconsultaPre"));
    vinculo->addWidget(editvincpre);
    vinculo->addWidget(editvinccod);
    vinculo->addWidget(btnPre);
    filtros->addLayout(vinculo, 9, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Entidade"), this), 8, 1);
    auto* entidade = new QHBoxLayout;
    edempresa = new QLineEdit(this);
    edempresa->setObjectName(QStringLiteral("edempresa"));
    auto* btnEmpresa = new QPushButton(QStringLiteral("..."), this);
    btnEmpresa->setObjectName(QStringLiteral("btnconsultaEmpresa"));
    entidade->addWidget(edempresa);
    entidade->addWidget(btnEmpresa);
    filtros->addLayout(entidade, 9, 1);
    // These three fields share a row with their lookup buttons and so bypass edita; the arrow keys
    // and the search on Enter have to be wired here.
    for (QLineEdit* e : {editvincpre, editvinccod, edempresa}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this] { BtnProcurarClick(); });
    }
    connect(btnPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(btnEmpresa, &QPushButton::clicked, this, [this] { btnconsultaEmpresaClick(); });
    // editingFinished comes both when the field loses focus and when Enter is pressed, so the
    // checks of group, code and entity run in either case.
    connect(editvincpre, &QLineEdit::editingFinished, this, [this] { editvincpreExit(); });
    connect(editvinccod, &QLineEdit::editingFinished, this, [this] { editvinccodExit(); });
    connect(edempresa, &QLineEdit::editingFinished, this, [this] { edempresaExit(); });

    auto* meio = new QHBoxLayout;
    meio->addLayout(filtros, 1);
    LISTAEMP = new QListWidget(this);
    LISTAEMP->setObjectName(QStringLiteral("LISTAEMP"));
    LISTAEMP->setMaximumWidth(90);
    meio->addWidget(LISTAEMP);
    auto* caixas = new QVBoxLayout;
    // The boxes search as soon as the user clicks them. clicked, unlike toggled, stays silent when
    // code changes the state, so setting a box from the program starts no search.
    auto caixa = [&](QCheckBox*& c, const char* nome, const char* legenda) {
        c = new QCheckBox(QString::fromUtf8(legenda), this);
        c->setObjectName(QString::fromUtf8(nome));
        connect(c, &QCheckBox::clicked, this, [this] { BtnProcurarClick(); });
        caixas->addWidget(c);
    };
    caixa(chpago, "chpago", "Pagos");
    caixa(chApagar, "chApagar", "A Pagar");
    caixa(CheckORC, "CheckORC", "Orçamentária");
    caixa(ChecKEXTRA, "ChecKEXTRA", "Extras");
    caixa(CHECKRESTOS, "CHECKRESTOS", "Restos a Pagar");
    for (int i = 0; i < 2; ++i) {
        auto* localizar = new QPushButton(QStringLiteral("&Localizar"), this);
        localizar->setObjectName(i == 0 ? QStringLiteral("BtnProcurar") : QStringLiteral("BtnProcurar2"));
        connect(localizar, &QPushButton::clicked, this, [this] { BtnProcurarClick(); });
        caixas->addWidget(localizar);
    }
    caixas->addStretch();
    meio->addLayout(caixas);
    raiz->addLayout(meio);

    gridpesquisa = new QTableView(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    // The model keeps working on the same query object for the life of the form. A search changes
    // that query's SQL and calls Recarrega; the columns stay as given here.
    modelo_ = std::make_unique<ModeloEmpenhos>(*resultado_, ColunasEmpenho());
    ui::LigaGrade(*gridpesquisa, *modelo_);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = gridpesquisa->palette();
    p.setColor(QPalette::Highlight, QColor(169, 211, 211));
    p.setColor(QPalette::HighlightedText, Qt::black);
    gridpesquisa->setPalette(p);
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { gridpesquisaTitleClick(c); });
    // Ends with the same code as the confirm button, so the caller reads the key of the current
    // row either way.
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, this, [this] { done(1); });
    // A view gets its selection model together with its data model, so this connection has to come
    // after LigaGrade.
    connect(gridpesquisa->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { MostraHistorico(); });
    raiz->addWidget(gridpesquisa, 1);

    auto* rodape = new QHBoxLayout;
    memoHistorico = new QPlainTextEdit(this);
    memoHistorico->setObjectName(QStringLiteral("DBMemo1"));
    memoHistorico->setReadOnly(true);
    memoHistorico->setMaximumHeight(60);
    rodape->addWidget(memoHistorico, 1);
    auto* totais = new QGridLayout;
    lblEncontrados = new QLabel(this);
    lblEmpenhado = new QLabel(this);
    lblPago = new QLabel(this);
    for (QLabel* l : {lblEncontrados, lblEmpenhado, lblPago}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    totais->addWidget(new QLabel(QStringLiteral("Encontrados"), this), 0, 0);
    totais->addWidget(lblEncontrados, 0, 1);
    totais->addWidget(new QLabel(QStringLiteral("Valor Empenhado:"), this), 1, 0);
    totais->addWidget(lblEmpenhado, 1, 1);
    totais->addWidget(new QLabel(QStringLiteral("Valor Pago:"), this), 2, 0);
    totais->addWidget(lblPago, 2, 1);
    rodape->addLayout(totais);
    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    rodape->addWidget(confirmar);
    rodape->addWidget(cancelar);
    raiz->addLayout(rodape);
    // Localiza accepts only 1. Cancelling with 2, or closing the window, makes it return no key at
    // all.
    connect(confirmar, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(2); });
    resize(1100, 640);

    // The commitment kinds in use among the court's list, in the order the query returns them.
    db::Query tipos(conexao_, "qTipos");
    // The partition text is appended after an existing WHERE, so it has to begin with AND or be
    // empty.
    tipos.SetSQL("SELECT DISTINCT DESPES.TIPO FROM DESPES WHERE DESPES.TIPO IN ('PE', 'DJ', 'CE', 'ID', 'DV', 'MO', "
                 "'AA', 'IC', 'IF', 'IN')" + particao_("DESPES"));
    tipos.Open();
    for (; !tipos.Eof(); tipos.Next()) {
        // The item's text is the kind itself; BtnProcurarClick reads it back as the filter value,
        // so it must not be decorated or translated.
        auto* item = new QListWidgetItem(QString::fromStdString(tipos.FieldAt(0).AsString()), LISTAEMP);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Besides leaving the kind unselected, setting a state is what makes the list draw a check
        // box for the item.
        item->setCheckState(Qt::Unchecked);
    }
}

// Members are destroyed before the base class deletes the child widgets, so the view would outlive
// modelo_. Taking the model away first keeps the view from holding on to it.
TfrmlocalizaEmpenho::~TfrmlocalizaEmpenho() {
    gridpesquisa->setModel(nullptr);
}

// A caller may fill in the commitment number or the supplier code before exec(); the form then
// opens with the result already loaded. With both blank it opens empty and waits for the user.
void TfrmlocalizaEmpenho::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!edemp->text().trimmed().isEmpty() || !edcodif->text().trimmed().isEmpty()) BtnProcurarClick();
}

// Turns the arrows into Tab and Shift+Tab for the fields that installed this filter. Returning
// true consumes the key, so the edit does not see it; other keys go on as usual.
bool TfrmlocalizaEmpenho::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Down || k == Qt::Key_Up) {
            focusNextPrevChild(k == Qt::Key_Down);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Escape would otherwise go through QDialog's reject and end with 0; here it gives the same code
// as the cancel button.
void TfrmlocalizaEmpenho::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Runs a whole search: it gathers the filters, lets MontaPesquisaEmpenho build the two queries,
// loads the rows, then the totals, and finally clears part of the form. Nothing checks for an
// entirely blank form, in which case only the partition limits the rows.
void TfrmlocalizaEmpenho::BtnProcurarClick() {
    FiltrosEmpenho f;
    for (int i = 0; i < LISTAEMP->count(); ++i)
        f.tipos.push_back({LISTAEMP->item(i)->text().toStdString(), LISTAEMP->item(i)->checkState() == Qt::Checked});
    // Reads a masked field with its blanks and separators, which text() would leave out.
    auto t = [](QLineEdit* e) { return e->displayText().toStdString(); };
    f.empenho = edemp->text().toStdString();
    // With 12 typed the mask delivers "12   /  ", and for fiscal year 2026 both the field and the
    // filter become "00012/26". The result is written back so that the user sees the number
    // actually searched; an empty one clears the field.
    const std::string pedido = FormataPedido(EDPEDIDO->displayText().toStdString(), exercicio_);
    EDPEDIDO->setText(QString::fromStdString(pedido));
    f.pedido = pedido;
    f.reserva = edreserva->text().toStdString();
    f.historico = edprodu->text().toStdString();
    f.conta = edbalco->text().toStdString();
    f.processo = editprocesso->text().toStdString();
    f.vinculoCodigo = editvinccod->text().toStdString();
    f.vinculoGrupo = editvincpre->text().toStdString();
    // An incomplete date such as "12/  /2026", or an impossible one such as 31/02/2026, does not
    // parse and simply leaves the date out of the search.
    const QDate data = QDate::fromString(edData->displayText(), QStringLiteral("dd/MM/yyyy"));
    if (data.isValid()) {
        f.temData = true;
        f.data = db::EncodeDate(data.year(), data.month(), data.day());
    }
    f.empresa = edempresa->text().toStdString();
    f.ficha = shell::Trim(t(edFicha));
    // An untouched mask is nothing but spaces, so it is passed on as an empty text and adds no
    // condition.
    f.local = shell::Trim(t(edlocal)).empty() ? std::string() : t(edlocal);
    // Passed untrimmed: leading blanks carry the position of what was typed, and the separators
    // alone are recognised later as an empty mask.
    f.funcional = t(EdFuncional);
    f.categoria = t(EdCategoria);
    f.nome = EdNome->text().toStdString();
    f.codif = edcodif->text().toStdString();
    f.tpem = edTPEM->text().toStdString();
    f.pagos = chpago->isChecked();
    f.aPagar = chApagar->isChecked();
    f.orcamentaria = CheckORC->isChecked();
    f.restos = CHECKRESTOS->isChecked();
    f.extras = ChecKEXTRA->isChecked();
    // The alias must be DESPES, the name under which the queries of MontaPesquisaEmpenho read the
    // commitments.
    const ConsultaPesquisa c = MontaPesquisaEmpenho(f, particao_("DESPES"));

    // The order matters: the old result is closed, the new text set, its parameters filled by
    // name, and only after Open can the model reload the rows.
    resultado_->Close();
    resultado_->SetSQL(c.sql);
    for (const auto& [nome, valor] : c.parametros) resultado_->ParamByName(nome).SetValue(valor);
    resultado_->Open();
    modelo_->Recarrega();
    // The totals leave out the checked kinds. If ten commitments meet the other filters and four
    // of them are of the checked kind, the grid lists four while the label shows 10.
    totais_->Close();
    totais_->SetSQL(c.sqlTotais);
    for (const auto& [nome, valor] : c.parametrosTotais) totais_->ParamByName(nome).SetValue(valor);
    totais_->Open();
    lblEncontrados->setText(QString::number(totais_->FieldByName("QUANT").AsInt64()));
    // With no matching rows the count is 0 but the sums are null, which Montante turns into 0,00.
    lblEmpenhado->setText(Montante(totais_->FieldByName("VADEM").AsValue()));
    lblPago->setText(Montante(totais_->FieldByName("VAPAG").AsValue()));
    totais_->Close();

    // These filters apply to one search only. Order number, reservation, account, history text,
    // application code, entity, type, supplier code and the boxes stay and narrow the next search
    // as well.
    for (QLineEdit* e : {edemp, editprocesso, edData, edFicha, EdFuncional, EdCategoria, EdNome, edlocal}) e->clear();
    if (resultado_->RecordCount() > 0) gridpesquisa->setCurrentIndex(modelo_->index(0, 0));
    // Called directly because a search without rows sets no current cell; the memo would otherwise
    // keep the text of the previous result.
    MostraHistorico();
    gridpesquisa->setFocus();
}

// Shows the HISTORICO of the current row, which the query delivers in capitals and cut to 255
// characters. Without an open result or a current row the memo is emptied.
void TfrmlocalizaEmpenho::MostraHistorico() {
    const QModelIndex atual = gridpesquisa->currentIndex();
    if (!resultado_->IsOpen() || !atual.isValid()) {
        memoHistorico->clear();
        return;
    }
    memoHistorico->setPlainText(QString::fromStdString(TextoDe(resultado_->ValueAt(atual.row() + 1, "HISTORICO"))));
}

// Tells whether the query returns at least one row. The callers write SELECT FIRST 1 1, so no more
// than one row is fetched; parameter names are given without the colon.
bool TfrmlocalizaEmpenho::Existe(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& parametros) {
    db::Query q(conexao_, "qExiste");
    q.SetSQL(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();
    return !q.Eof();
}

// The hook is set by the caller and may be empty. Both fields change only when it returns true, so
// a cancelled lookup leaves them as they were. Focus returns to the group in all cases.
void TfrmlocalizaEmpenho::btnconsultaPreClick() {
    std::string grupo, codigo;
    if (pesquisaVinculo && pesquisaVinculo(grupo, codigo)) {
        editvincpre->setText(QString::fromStdString(grupo));
        editvinccod->setText(QString::fromStdString(codigo));
    }
    editvincpre->setFocus();
}

// The entity is replaced only when a hook is set and reports a choice; otherwise the typed text
// stays.
void TfrmlocalizaEmpenho::btnconsultaEmpresaClick() {
    std::string empresa;
    if (pesquisaEmpresa && pesquisaEmpresa(empresa)) edempresa->setText(QString::fromStdString(empresa));
}

// Checks the group when the field is left. The beginning of a group is enough, because the search
// itself also matches it with STARTING WITH; a blank field means no filter and passes.
void TfrmlocalizaEmpenho::editvincpreExit() {
    const std::string g = shell::Trim(editvincpre->text().toStdString());
    if (g.empty()) return;
    if (Existe("SELECT FIRST 1 1 FROM VINGRUPO WHERE VINGRUPO STARTING WITH :G" + particao_("VINGRUPO"),
               {{"G", db::Value{g}}}))
        return;
    // Cleared before the lookup opens, so that cancelling leaves an empty filter and not an
    // unknown group.
    editvincpre->clear();
    btnconsultaPreClick();
}

// Brings the code to three digits, 5 becoming "005", before looking it up under the typed group.
// The padded form is written back because the search compares VINCODIGO for equality. An unknown
// code is cleared and the lookup opens in its place.
void TfrmlocalizaEmpenho::editvinccodExit() {
    const std::string c = shell::Trim(editvinccod->text().toStdString());
    if (c.empty()) return;
    const std::string codigo = shell::CompletaZerosEsquerda(3, c);
    editvinccod->setText(QString::fromStdString(codigo));
    if (Existe("SELECT FIRST 1 1 FROM VINCODIGO WHERE VINGRUPO STARTING WITH :G AND VINCODIGO STARTING WITH :C" +
                   particao_("VINCODIGO"),
               {{"G", db::Value{shell::Trim(editvincpre->text().toStdString())}}, {"C", db::Value{codigo}}}))
        return;
    editvinccod->clear();
    btnconsultaPreClick();
}

void TfrmlocalizaEmpenho::edempresaExit() {
    const std::string e = shell::Trim(edempresa->text().toStdString());
    if (e.empty()) return;
    // The order of the tests protects std::stoll, which throws on text without a number or on a
    // value out of range: it runs only for one to nine digits. Other text goes straight to the
    // entity lookup.
    bool numero = std::all_of(e.begin(), e.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (numero && e.size() < 10 &&
        Existe("SELECT FIRST 1 1 FROM TABEMPRESA WHERE EMPRESA = :E" + particao_("TABEMPRESA"),
               {{"E", db::Value{int64_t{std::stoll(e)}}}}))
        return;
    btnconsultaEmpresaClick();
}

// Sorts the loaded rows by the clicked column without running the query again, then selects the
// first row.
void TfrmlocalizaEmpenho::gridpesquisaTitleClick(int coluna) {
    // Lets pending events finish before the state of the result is tested below.
    QApplication::processEvents();
    if (!resultado_->IsOpen() || coluna < 0 || coluna >= modelo_->columnCount()) return;
    const std::string campo = modelo_->Coluna(coluna).campo;
    if (!resultado_->FindField(campo)) return;
    resultado_->SetIndexFieldNames(campo);
    resultado_->First();
    // The model has to be told about the new order before a row is selected, or the grid would
    // still show the old sequence.
    modelo_->Recarrega();
    if (resultado_->RecordCount() > 0) gridpesquisa->setCurrentIndex(modelo_->index(0, 0));
}

// Reads the requested fields from the current row, in the order asked for. Without a result or
// rows the key is empty; with rows but no current cell record 1 is used. It may be called after
// the dialog has ended, as long as the form object exists.
ChaveRegistro TfrmlocalizaEmpenho::Chave(const std::vector<const char*>& colunas) {
    ChaveRegistro chave;
    if (!resultado_->IsOpen() || resultado_->IsEmpty()) return chave;
    const QModelIndex atual = gridpesquisa->currentIndex();
    const int linha = atual.isValid() ? atual.row() + 1 : 1;
    for (const char* c : colunas) chave.push_back(resultado_->ValueAt(linha, c));
    return chave;
}

namespace {
// The lookups' grid: the stripes, and the columns a lookup computes from the row.
class ModeloCadastro final : public ui::ModeloDataset {
public:
    // Starts without columns; Procura defines them once a query is open and its fields are known.
    ModeloCadastro(db::Dataset& ds, TFrmLocalizaCadastro& dono)
        : ui::ModeloDataset(ds, {}, ui::CoresLocaliza()), dono_(dono) {}
    QVariant data(const QModelIndex& index, int role) const override {
        // With the stripes switched off neither background nor text colour is answered, so the
        // view falls back to its palette.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && !dono_.listras) return {};
        if (role == Qt::DisplayRole && index.isValid() && dono_.calculada) {
            auto& ds = const_cast<ModeloCadastro*>(this)->Dataset();
            const std::string& campo = Coluna(index.column()).campo;
            // A column is computed only when the result has no field of that name. A field added
            // to the query under the same name would therefore take over from the computed text.
            if (ds.IsOpen() && !ds.FindField(campo)) return QString::fromStdString(dono_.calculada(ds, index.row() + 1, campo));
        }
        return ModeloDataset::data(index, role);
    }

private:
    // Held by reference and consulted at each paint, which is why listras and calculada can be set
    // after the form has been built.
    TFrmLocalizaCadastro& dono_;
};
}  // namespace

// Builds the frame common to the generic lookups: title, filter panel, optional search line, grid
// and buttons. The options are read when an event happens, not here, so CriaLocalizaCadastro can
// set them on the finished form.
TFrmLocalizaCadastro::TFrmLocalizaCadastro(db::Connection& conexao, const std::string& titulo, bool comBusca,
                                           QWidget* parent, const char* nomeClasse)
    : shell::TForm(nomeClasse, parent), resultado_(std::make_unique<db::Query>(conexao, "QUERY1")) {
    shell::CaptionForm(*this);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(Q(titulo), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);
    // Stays empty here; a lookup with its own filters adds them through PainelFiltros().
    painel_ = new QHBoxLayout;
    raiz->addLayout(painel_);
    if (comBusca) {
        auto* linha = new QHBoxLayout;
        busca_ = new QLineEdit(this);
        busca_->setObjectName(QStringLiteral("EdtPesquisa"));
        localizar_ = new QPushButton(QStringLiteral("&Localizar"), this);
        linha->addWidget(busca_, 1);
        linha->addWidget(localizar_);
        raiz->addLayout(linha);
        connect(localizar_, &QPushButton::clicked, this, [this] { Procura(); });
        // Enter either confirms the current row or searches, depending on enterConfirma at that
        // moment. When it confirms, a search has to be started with the button.
        connect(busca_, &QLineEdit::returnPressed, this, [this] {
            if (enterConfirma)
                done(1);
            else
                Procura();
        });
    }
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("gridpesquisa"));
    modelo_ = std::make_unique<ModeloCadastro>(*resultado_, *this);
    ui::LigaGrade(*grade_, *modelo_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = grade_->palette();
    p.setColor(QPalette::Highlight, QColor(169, 211, 211));
    p.setColor(QPalette::HighlightedText, Qt::black);
    grade_->setPalette(p);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    raiz->addWidget(grade_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    confirmar_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    botoes->addWidget(confirmar_);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);
    connect(confirmar_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(2); });
    // The check sits inside the handler so that a lookup can turn off confirming by double click
    // after construction.
    connect(grade_, &QAbstractItemView::doubleClicked, this, [this] {
        if (duploCliqueConfirma) done(1);
    });
    resize(760, 460);
}

// The view is a child widget and outlives the members, so it releases the model before modelo_
// goes away.
TFrmLocalizaCadastro::~TFrmLocalizaCadastro() { grade_->setModel(nullptr); }

// Loads data on first display only: once a result is open, showing the form again keeps the rows
// and the selection. A custom aoMostrar takes precedence, and listaAoMostrar is then not
// consulted.
void TFrmLocalizaCadastro::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    if (resultado_->IsOpen()) return;
    if (aoMostrar)
        aoMostrar();
    else if (listaAoMostrar)
        Procura();
}

// Refreshes the grid after the rows of the open result have changed, for instance through a
// filter, and moves to the first one left. It does not run the query again.
void TFrmLocalizaCadastro::Atualiza() {
    modelo_->Recarrega();
    if (!resultado_->IsEmpty()) grade_->setCurrentIndex(modelo_->index(0, 0));
}

// Runs the lookup's query function with the typed text, or with an empty one when the form has no
// search line, and rebuilds the grid from the result. Of the returned structure only sql and
// parametros are used. Without a query function it does nothing.
void TFrmLocalizaCadastro::Procura() {
    if (!consulta) return;
    const auto c = consulta(busca_ ? busca_->text().toStdString() : std::string());
    resultado_->Close();
    resultado_->SetSQL(c.sql);
    for (const auto& [nome, valor] : c.parametros) resultado_->ParamByName(nome).SetValue(valor);
    resultado_->Open();
    std::vector<ui::ColunaGrade> grade;
    // Without a column list the query decides: each field becomes a column headed by its own name.
    // Adding a field to such a query therefore also adds it to the screen.
    if (colunas.empty()) {
        for (int i = 0; i < resultado_->FieldCount(); ++i)
            grade.push_back({resultado_->FieldAt(i).Name(), Q(resultado_->FieldAt(i).Name()), 110, false});
    } else {
        for (const auto& [campo, titulo] : colunas) grade.push_back({campo, QString::fromUtf8(titulo.c_str()), 110, false});
    }
    // Comes after Open because the automatic columns need the field list of the open result.
    modelo_->Define(resultado_.get(), std::move(grade));
    if (!resultado_->IsEmpty()) grade_->setCurrentIndex(modelo_->index(0, 0));
    grade_->setFocus();
}

void TFrmLocalizaCadastro::TitleClick(int coluna) {
    if (!ordenaPeloTitulo || !resultado_->IsOpen() || coluna < 0 || coluna >= modelo_->columnCount()) return;
    const std::string campo = modelo_->Coluna(coluna).campo;
    const db::Field* f = resultado_->FindField(campo);
    // A computed column such as TIPO_R_C has no field behind it and so cannot be sorted; long text
    // and binary fields are left out too.
    if (!f || f->Type() == db::FieldType::Memo || f->Type() == db::FieldType::Blob) return;
    resultado_->SetIndexFieldNames(campo);
    resultado_->First();
    modelo_->Recarrega();
    if (!resultado_->IsEmpty()) grade_->setCurrentIndex(modelo_->index(0, 0));
}

// The keys come from the dataset, not from the grid, so a key field does not have to be a visible
// column. An empty key means that there was no row to choose.
ChaveRegistro TFrmLocalizaCadastro::Chave(const std::vector<const char*>& colunas) {
    ChaveRegistro chave;
    if (!resultado_->IsOpen() || resultado_->IsEmpty()) return chave;
    const QModelIndex atual = grade_->currentIndex();
    const int linha = atual.isValid() ? atual.row() + 1 : 1;
    for (const char* c : colunas) chave.push_back(resultado_->ValueAt(linha, c));
    return chave;
}

// Two outcomes must be kept apart: std::nullopt means the user cancelled or the kind has no
// lookup, while an empty key means the dialog was confirmed without a row. The dialogs are modal,
// so the call returns only when the user has finished.
std::optional<ChaveRegistro> TLocalizaRegistroTela::Localiza(TipoCadastro tipo) {
    // Gives the partition condition for an alias, beginning with AND so that it can be appended to
    // a WHERE. Without CADCLI it is empty, and so are the state and the fiscal year.
    auto particao = [&](const char* alias) { return dm_.CADCLI ? dm_.CADCLI->FiltraDB(alias, "AND") : std::string(); };
    const std::string estado = dm_.CADCLI ? dm_.CADCLI->Estado() : std::string();
    if (tipo == TipoCadastro::CodigosAplicacao) {
        // Declared before the dialog that receives its address, so it is destroyed after it. The
        // same order is kept for the other dialogs that take these checks.
        shell::TVerificacoesVinculoCadastro verificacoes(dm_.GetclVerificacoesCadastro());
        shell::TFrmPesquisaVinculo f(dm_.Conexao, estado, &verificacoes, dono_);
        if (f.exec() != 1) return std::nullopt;
        auto& c = f.cdsLocVinculo();
        if (!c.IsOpen() || c.IsEmpty()) return ChaveRegistro{};
        // Group first, then code: the caller receives the values by position, without names.
        return ChaveRegistro{c.FieldByName("VINGRUPO").AsValue(), c.FieldByName("VINCODIGO").AsValue()};
    }
    if (tipo == TipoCadastro::DomicilioBancario) {
        shell::TVerificacoesVinculoCadastro verificacoes(dm_.GetclVerificacoesCadastro());
        shell::TFrmpesqconta f(dm_.Conexao, estado, &verificacoes, dono_);
        if (f.exec() != 1) return std::nullopt;
        auto& c = f.cdsLocDescon();
        if (!c.IsOpen() || c.IsEmpty()) return ChaveRegistro{};
        return ChaveRegistro{c.FieldByName("CONTA").AsValue()};
    }
    if (tipo == TipoCadastro::HistoricoEmpenhos) {
        TfrmlocalizaEmpenho f(dm_.Conexao, dm_.CADCLI ? dm_.CADCLI->Exercicio() : std::string(),
                              [particao](const std::string& alias) { return particao(alias.c_str()); }, dono_);
        // The commitment form does not know the application code lookup; it gets it as a function.
        // The captures by reference hold because the function can only run while f.exec() is
        // active in this scope.
        f.pesquisaVinculo = [&](std::string& grupo, std::string& codigo) {
            shell::TVerificacoesVinculoCadastro verificacoes(dm_.GetclVerificacoesCadastro());
            // The parent is the commitment form, not dono_, so the second dialog opens over the
            // one the user is working in.
            shell::TFrmPesquisaVinculo v(dm_.Conexao, estado, &verificacoes, &f);
            if (v.exec() != 1) return false;
            auto& c = v.cdsLocVinculo();
            if (!c.IsOpen() || c.IsEmpty()) return false;
            grupo = c.FieldByName("VINGRUPO").AsString();
            codigo = c.FieldByName("VINCODIGO").AsString();
            return true;
        };
        // The chosen row is copied out by the callback, and the return value tells the form
        // whether to take the entity over.
        f.pesquisaEmpresa = [&](std::string& empresa) {
            return shell::EscolheEntidade(dm_.Conexao, &f,
                                          "SELECT TE.EMPRESA, TE.NOME, TE.CGC FROM TABEMPRESA TE WHERE 1 = 1" +
                                              particao("TE") + " ORDER BY TE.NOME",
                                          [&](db::Dataset& c) { empresa = c.FieldByName("EMPRESA").AsString(); });
        };
        if (f.exec() != 1) return std::nullopt;
        // The form has ended but still exists, and its result stays open, so the key can be read
        // now.
        return f.Chave({"PKEMP"});
    }
    std::vector<const char*> chaves;
    AmbienteLocaliza ambiente;
    ambiente.estado = estado;
    // The number is set only when a partition filter is in force; otherwise ambiente keeps its
    // default value.
    if (dm_.CADCLI && !dm_.CADCLI->FiltraDB().empty()) ambiente.particao = dm_.CADCLI->ParticaoPedida();
    // Uses dono_ as parent because the lookup form that will call this function has not been
    // created yet.
    ambiente.pesquisaVinculo = [&](std::string& grupo, std::string& codigo) {
        shell::TVerificacoesVinculoCadastro verificacoes(dm_.GetclVerificacoesCadastro());
        shell::TFrmPesquisaVinculo v(dm_.Conexao, estado, &verificacoes, dono_);
        if (v.exec() != 1) return false;
        auto& c = v.cdsLocVinculo();
        if (!c.IsOpen() || c.IsEmpty()) return false;
        grupo = c.FieldByName("VINGRUPO").AsString();
        codigo = c.FieldByName("VINCODIGO").AsString();
        return true;
    };
    // chaves is filled by this call and names the fields that Chave reads afterwards, so it must
    // be passed on unchanged.
    auto f = CriaLocalizaCadastro(dm_.Conexao, tipo,
                                  [particao](const std::string& alias) { return particao(alias.c_str()); }, dono_, chaves,
                                  ambiente);
    // A null form means that the factory does not handle this kind; it is reported like a
    // cancelled lookup.
    if (!f || f->exec() != 1) return std::nullopt;
    return f->Chave(chaves);
}

// Creates the generic form for one kind and attaches what differs: filters, columns, query
// function and key fields. The form is returned without being shown, and the caller owns it. For
// other kinds the result is null and chaves stays as it came.
std::unique_ptr<TFrmLocalizaCadastro> CriaLocalizaCadastro(db::Connection& conexao, TipoCadastro tipo,
                                                           std::function<std::string(const std::string&)> particao,
                                                           QWidget* dono, std::vector<const char*>& chaves,
                                                           const AmbienteLocaliza& ambiente) {
    std::unique_ptr<TFrmLocalizaCadastro> f;
    // f owns the form; the plain pointer is for wiring it up. The handlers below capture such
    // pointers, and those of the filter widgets, which belong to the form and live as long as it
    // does.
    auto novoDaClasse = [&](const char* titulo, bool busca, const char* nomeClasse) {
        f = std::make_unique<TFrmLocalizaCadastro>(conexao, titulo, busca, dono, nomeClasse);
        return f.get();
    };
    auto novo = [&](const char* titulo, bool busca) { return novoDaClasse(titulo, busca, ""); };
    switch (tipo) {
        case TipoCadastro::Fornecedores: {
            auto* d = novo("Pesquisa Fornecedores", true);
            chaves = {"CODIGO"};
            // The form opens empty, so the full supplier list is not read until the user searches.
            d->listaAoMostrar = false;
            d->enterConfirma = true;
            d->colunas = {{"CODIGO", "Código"}, {"NOME", "Nome"}, {"INSMF", "CPF/CNPJ"}, {"NOME_FANTASIA", "Nome Fantasia"},
                          {"CIDADE", "Cidade"}};
            auto* campos = new QVBoxLayout;
            auto* modos = new QVBoxLayout;
            auto opcao = [&](QVBoxLayout* l, const char* nome, const char* texto) {
                auto* r = new QRadioButton(QString::fromUtf8(texto), d);
                r->setObjectName(QString::fromUtf8(nome));
                l->addWidget(r);
                return r;
            };
            // All these radio buttons have the form as parent, and Qt would otherwise treat them
            // as one exclusive set. Two groups allow one choice of field and one of mode at the
            // same time.
            auto* grupoCampos = new QButtonGroup(d);
            auto* grupoModos = new QButtonGroup(d);
            QRadioButton* porCampo[] = {opcao(campos, "rbCodigo", "&1- Código"), opcao(campos, "rbRazao", "&2- Razão Social"),
                                        opcao(campos, "rbFantasia", "&3- Nome Fantasia"),
                                        opcao(campos, "rbDocumento", "&4- CNPJ/CPF")};
            auto* comeca = opcao(modos, "rbComeca", "&4- Começa");
            auto* contem = opcao(modos, "rbContem", "&5- Contém");
            for (auto* r : porCampo) grupoCampos->addButton(r);
            grupoModos->addButton(comeca);
            grupoModos->addButton(contem);
            porCampo[1]->setChecked(true);
            comeca->setChecked(true);
            // The mode has no meaning for a code, so both options are disabled while the code is
            // selected and enabled again afterwards.
            QObject::connect(porCampo[0], &QRadioButton::toggled, d, [comeca, contem](bool codigo) {
                comeca->setEnabled(!codigo);
                contem->setEnabled(!codigo);
            });
            d->PainelFiltros()->addLayout(campos);
            d->PainelFiltros()->addLayout(modos);
            d->PainelFiltros()->addStretch();
            d->consulta = [particao, porCampo0 = porCampo[0], porCampo2 = porCampo[2], porCampo3 = porCampo[3],
                           contem](const std::string& t) {
                // The company name is the fallback, so only the other three buttons are tested.
                const CampoFornecedor campo = porCampo0->isChecked()   ? CampoFornecedor::Codigo
                                              : porCampo2->isChecked() ? CampoFornecedor::NomeFantasia
                                              : porCampo3->isChecked() ? CampoFornecedor::Documento
                                                                       : CampoFornecedor::RazaoSocial;
                // Asks for the partition condition with an empty alias, unlike the commitment
                // search, which names its table.
                return PesquisaFornecedor(campo, contem->isChecked(), t, particao(""));
            };
            break;
        }
        case TipoCadastro::Contratos: {
            auto* d = novo("Pesquisa Contratos", false);
            chaves = {"CODIGO"};
            d->listaAoMostrar = false;
            d->colunas = {{"CODIGO", "Contrato"}, {"DTASSI", "Data Assinatura"}, {"OBJETO", "Objeto"}, {"VALCON", "Valor"}};
            auto campo = [&](const char* nome, const char* legenda, const QString& mascara) {
                auto* l = new QVBoxLayout;
                l->addWidget(new QLabel(QString::fromUtf8(legenda), d));
                auto* e = new QLineEdit(d);
                e->setObjectName(QString::fromUtf8(nome));
                if (!mascara.isEmpty()) e->setInputMask(mascara);
                l->addWidget(e);
                // The third letter of the object name sets the width: "EdObjeto" has an O there
                // and gets stretch 2, the other three get 1. Renaming a field can therefore change
                // the layout.
                d->PainelFiltros()->addLayout(l, nome[2] == 'O' ? 2 : 1);
                return e;
            };
            auto* numero = campo("EdContrato", "Contrato", QStringLiteral("9999/99; "));
            auto* assinatura = campo("EdAssinatura", "Data Assinatura", QStringLiteral("99/99/9999; "));
            auto* publicacao = campo("EdPublicacao", "Data Publicação", QStringLiteral("99/99/9999; "));
            auto* objeto = campo("EdObjeto", "Objeto", {});
            auto* localizar = new QPushButton(QStringLiteral("&Localizar"), d);
            localizar->setObjectName(QStringLiteral("BtnLocalizar"));
            localizar->setDefault(true);
            d->PainelFiltros()->addWidget(localizar, 0, Qt::AlignBottom);
            auto* dialogo = d;
            // After a search with results Enter should confirm, so the default button changes from
            // search to confirm. An empty result leaves it on search.
            QObject::connect(localizar, &QPushButton::clicked, d, [dialogo, localizar] {
                dialogo->Procura();
                if (!dialogo->Resultado().IsEmpty()) {
                    dialogo->Confirmar()->setDefault(true);
                    localizar->setDefault(false);
                }
            });
            // Moving the cursor or selecting in a filter makes search the default button again, so
            // Enter after a changed filter searches and does not confirm the old row.
            for (QLineEdit* e : {numero, assinatura, publicacao, objeto}) {
                QObject::connect(e, &QLineEdit::selectionChanged, d, [localizar] { localizar->setDefault(true); });
                QObject::connect(e, &QLineEdit::cursorPositionChanged, d, [localizar] { localizar->setDefault(true); });
            }
            d->consulta = [particao, numero, assinatura, publicacao, objeto](const std::string&) {
                FiltrosContrato filtros;
                filtros.numero = numero->displayText().toStdString();
                // A date counts only when complete and real. For "10/  /2026" tem becomes false
                // and the value stays at 0, which the query must not read.
                auto data = [](QLineEdit* e, bool& tem, db::TDateTime& valor) {
                    const QDate q = QDate::fromString(e->displayText(), QStringLiteral("dd/MM/yyyy"));
                    tem = q.isValid();
                    if (tem) valor = db::EncodeDate(q.year(), q.month(), q.day());
                };
                data(assinatura, filtros.temAssinatura, filtros.assinatura);
                data(publicacao, filtros.temPublicacao, filtros.publicacao);
                filtros.objeto = objeto->text().toStdString();
                return PesquisaContratos(filtros, particao(""));
            };
            break;
        }
        case TipoCadastro::Convenios: {
            auto* d = novo("Pesquisa Convênios", false);
            d->setWindowTitle(QStringLiteral("Pesquisa de Convênios (Auxilios, Subvenções e Contribuições)"));
            chaves = {"CONVENIO"};
            d->ordenaPeloTitulo = true;
            d->colunas = {{"EMPRESA", "EMPRESA"},     {"CONVENIO", "COD. CONVENIO"}, {"NUMCONV", "NUMERO CONV"},
                          {"TIPO_R_C", "TIPO CONVENIO"}, {"NOME", "NOME"},         {"VALOR", "VALOR"},
                          {"CODIF", "FORNECEDOR"},    {"NOMEFOR", "NOMEFOR"},        {"FONGRUPO", "FONGRUPO"},
                          {"FONCODIGO", "FONCODIGO"}, {"VINGRUPO", "VINGRUPO"},      {"VINCODIGO", "VINCODIGO"},
                          {"BALCO", "BALCO"},         {"TIPO", "TIPO"},              {"ESPECIF", "ESPECIF"},
                          {"DATA", "DATA"},           {"PRAZO", "PRAZO"},            {"TPEM", "TPEM"},
                          {"AGENTE", "AGENTE"},       {"DTVENC", "DTVENC"},          {"DTPUB", "DTPUB"},
                          {"TIPOPRES", "TIPOPRES"},   {"LEGISLACAOTIPO", "LEGISLACAOTIPO"},
                          {"LEGISLACAONUM", "LEGISLACAONUM"}, {"PROCESSO", "PROCESSO"}};
            // Fills the one column that has no field of its own. The direction comes from TIPO of
            // the same record: "5" is above 3 and gives "RECEBIDO". Other column names get an
            // empty text.
            d->calculada = [](db::Dataset& linha, int registro, const std::string& campo) {
                if (campo != "TIPO_R_C" || !linha.FindField("TIPO")) return std::string();
                const db::Value v = linha.ValueAt(registro, "TIPO");
                return TipoRecebidoConcedido(TextoDe(v));
            };
            // The search text is ignored because the list is read whole; the statement has no
            // bound values, so the remaining members stay empty.
            d->consulta = [particao](const std::string&) {
                return ConsultaPesquisa{SqlLocalizaConvenio(particao("CADCONV")), {}, {}, {}};
            };
            break;
        }
        case TipoCadastro::AditamentosContrato: {
            auto* d = novo("Pesquisa Aditamentos de Contratos", false);
            // An amendment is identified by its contract together with DTLAN, so the key has two
            // values in this order. No columns are set, so the grid shows the fields of the query.
            chaves = {"CONTRATO", "DTLAN"};
            d->ordenaPeloTitulo = true;
            d->consulta = [particao](const std::string&) {
                return ConsultaPesquisa{SqlLocalizaContratoAditamento(particao("")), {}, {}, {}};
            };
            break;
        }
        case TipoCadastro::AditamentosConvenio: {
            auto* d = novo("Pesquisa Aditamentos de Convênios", false);
            // Here the agreement takes the place of the contract; DTLAN again completes the key.
            chaves = {"CONVENIO", "DTLAN"};
            d->ordenaPeloTitulo = true;
            d->consulta = [particao](const std::string&) {
                return ConsultaPesquisa{SqlLocalizaConvenioAditamento(particao("")), {}, {}, {}};
            };
            break;
        }
        case TipoCadastro::EmendasParlamentares: {
            auto* d = novoDaClasse("   PESQUISA DE EMENDAS PARLAMENTARES", false, "TfrmLocalizaEmenda");
            chaves = {"PK_EP_EMENDA"};
            // Only the confirm button accepts a row in this lookup.
            d->duploCliqueConfirma = false;
            d->listras = false;
            d->colunas = {{"EMPRESA", "ENTIDADE"},
                          {"NUMERO_EMENDA", "Nº EMENDA"},
                          {"ANO", "ANO"},
                          {"TIPO_EMENDA", "TIPO_EMENDA"},
                          {"ESFERA_ORIGEM", "ESFERA_ORIGEM"},
                          {"TIPO_TRANSFERENCIA", "TIPO_TRANSFERENCIA"},
                          {"DATA", "DATA"},
                          {"VALOR_TOTAL", "VALOR_TOTAL"},
                          {"RECEITA", "TOTAL RECEITA"},
                          {"EMPENHADO", "TOTAL EMPENHADO"},
                          {"AUTOR", "AUTOR"},
                          {"BENEFICIARIO", "NOME FAVORECIDO"},
                          {"RESUMO", "RESUMO"}};
            // The filters: number, year, entity, the kinds, date, destination, beneficiary, author, title and the
            // application code (which restricts the rows read again).
            auto* grade = new QGridLayout;
            int n = 0;
            // Six filters to a row, label above field. The code field is the twelfth with n = 11,
            // so it goes to rows 2 and 3, column 5; the search button then uses n = 12 and goes to
            // row 5, column 0.
            auto rotulo = [&](const char* texto, QWidget* w) {
                grade->addWidget(new QLabel(QString::fromUtf8(texto), d), (n / 6) * 2, n % 6);
                grade->addWidget(w, (n / 6) * 2 + 1, n % 6);
                ++n;
                return w;
            };
            auto edita = [&](const char* nome, const char* texto, const QString& mascara = {}) {
                auto* e = new QLineEdit(d);
                e->setObjectName(QString::fromUtf8(nome));
                if (!mascara.isEmpty()) e->setInputMask(mascara);
                rotulo(texto, e);
                return e;
            };
            auto lista = [&](const char* nome, const char* texto, const std::vector<std::pair<QString, QString>>& itens) {
                auto* c = new QComboBox(d);
                c->setObjectName(QString::fromUtf8(nome));
                // The blank first entry means no restriction. Its empty data is what the search
                // later turns into -1 or an empty text.
                c->addItem(QString(), QString());
                for (const auto& [legenda, valor] : itens) c->addItem(legenda, valor);
                rotulo(texto, c);
                return c;
            };
            auto* numero = edita("edtNumero", "Nº Emenda");
            auto* ano = edita("edtAno", "Ano");
            auto* empresa = edita("edtEmpresa", "Entidade");
            // The data values are the numbers compared by the row filter, so the legends may
            // change but the numbers must keep matching FiltroEmenda.
            auto* tipoEmenda = lista("cbTipoEmenda", "Tipo",
                                     {{QStringLiteral("INDIVIDUAL"), QStringLiteral("0")},
                                      {QStringLiteral("BANCADA"), QStringLiteral("1")},
                                      {QStringLiteral("COMISSÃO"), QStringLiteral("2")},
                                      {QStringLiteral("RELATOR GERAL"), QStringLiteral("3")}});
            auto* esfera = lista("cbEsfera", "Âmbito",
                                 {{QStringLiteral("FEDERAL"), QStringLiteral("0")},
                                  {QStringLiteral("ESTADUAL"), QStringLiteral("1")},
                                  {QStringLiteral("MUNICIPAL"), QStringLiteral("2")}});
            auto* transferencia = lista("cbTransferencia", "Tipo de Transferência",
                                        {{QStringLiteral("Transferência Especial (Emenda PIX)"), QStringLiteral("0")},
                                         {QStringLiteral("Transferência com Finalidade Definida"), QStringLiteral("1")},
                                         {QStringLiteral("Dotação Orçamentária Direta"), QStringLiteral("2")}});
            auto* data = edita("edtData", "Data", QStringLiteral("99/99/9999; "));
            std::vector<std::pair<QString, QString>> destinos = {{QStringLiteral("Custeio"), QStringLiteral("1")},
                                                                 {QStringLiteral("Investimento"), QStringLiteral("2")}};
            // For the states SP and MG the combined destination is not offered, leaving "1" and
            // "2".
            if (ambiente.estado != "SP" && ambiente.estado != "MG")
                destinos.emplace_back(QStringLiteral("Custeio/Investimento"), QStringLiteral("3"));
            auto* destino = lista("cbDestinacao", "Destinação", destinos);
            // Reads the names at once, while the form is being built, so the lists do not follow
            // later changes in the database. The name serves both as legend and as value, because
            // the row filter works with names.
            auto nomes = [&](const std::string& sql) {
                std::vector<std::pair<QString, QString>> r;
                db::Query q(conexao, "qNomes");
                q.SetSQL(sql);
                q.Open();
                for (; !q.Eof(); q.Next()) {
                    const QString t = QString::fromStdString(q.FieldAt(0).AsString());
                    r.emplace_back(t, t);
                }
                return r;
            };
            auto* beneficiario =
                lista("cbBeneficiario", "Favorecido",
                      nomes("SELECT DISTINCT F.NOME FROM EP_EMENDA_BENEFICIARIO B INNER JOIN DESFOR F ON F.PK_DESFOR = "
                            "B.FK_DESFOR AND F.DB = B.DB WHERE 1 = 1" + particao("B") + " ORDER BY 1"));
            auto* autor = lista("cbAutor", "Autor",
                                nomes("SELECT DISTINCT A.NOME FROM EP_AUTOR A WHERE EXISTS (SELECT 1 FROM EP_EMENDA_AUTOR E "
                                      "WHERE E.FK_EP_AUTOR = A.PK_EP_AUTOR AND E.DB = A.DB)" + particao("A") + " ORDER BY 1"));
            auto* resumo = new QPlainTextEdit(d);
            resumo->setObjectName(QStringLiteral("mmTitulo"));
            resumo->setMaximumHeight(44);
            rotulo("Título", resumo);
            auto* vinculo = new QWidget(d);
            auto* lv = new QHBoxLayout(vinculo);
            lv->setContentsMargins(0, 0, 0, 0);
            auto* grupo = new QLineEdit(vinculo);
            grupo->setObjectName(QStringLiteral("edtVingrupo"));
            auto* codigo = new QLineEdit(vinculo);
            codigo->setObjectName(QStringLiteral("edtVincodigo"));
            auto* btnVinculo = new QPushButton(QStringLiteral("..."), vinculo);
            btnVinculo->setObjectName(QStringLiteral("btnVinculo"));
            lv->addWidget(grupo);
            lv->addWidget(codigo);
            lv->addWidget(btnVinculo);
            rotulo("Código de Aplicação", vinculo);
            auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), d);
            pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
            grade->addWidget(pesquisar, (n / 6) * 2 + 1, n % 6);
            d->PainelFiltros()->addLayout(grade, 1);
            // ambiente is only a reference, so the handler gets its own copy of the function.
            const auto pesquisaVinculo = ambiente.pesquisaVinculo;
            QObject::connect(btnVinculo, &QPushButton::clicked, d, [pesquisaVinculo, grupo, codigo] {
                std::string g, c;
                if (pesquisaVinculo && pesquisaVinculo(g, c)) {
                    grupo->setText(QString::fromStdString(g));
                    codigo->setText(QString::fromStdString(c));
                }
            });
            // Only the application code restricts the SQL itself. The other filters are applied to
            // the loaded rows.
            d->consulta = [particao, grupo, codigo](const std::string&) {
                return PesquisaEmendas(grupo->text().toStdString(), codigo->text().toStdString(), particao("EP"));
            };
            const int numeroParticao = ambiente.particao;
            auto* dialogo = d;
            // Captures by value, that is, copies of the widget pointers, because the function is
            // kept by the form after this block has ended. It serves the button, Enter in the
            // number field and the first display.
            auto pesquisa = [=] {
                // On the first display the result is not open yet, so this is also where the
                // initial load happens.
                if (!shell::Trim(grupo->text().toStdString()).empty() || !shell::Trim(codigo->text().toStdString()).empty() ||
                    !dialogo->Resultado().IsOpen())
                    dialogo->Procura();
                FiltroEmenda filtro;
                filtro.numero = numero->text().toStdString();
                filtro.ano = ano->text().toStdString();
                filtro.empresa = empresa->text().toStdString();
                // Gives -1 for the blank entry. The empty text has to be tested first, since toInt
                // would turn it into 0, which is the value of a real choice such as "INDIVIDUAL"
                // or "FEDERAL".
                auto indice = [](QComboBox* c) { return c->currentData().toString().isEmpty() ? -1 : c->currentData().toInt(); };
                filtro.tipo = indice(tipoEmenda);
                filtro.esfera = indice(esfera);
                filtro.transferencia = indice(transferencia);
                const QDate q = QDate::fromString(data->displayText(), QStringLiteral("dd/MM/yyyy"));
                filtro.temData = q.isValid();
                if (filtro.temData) filtro.data = db::EncodeDate(q.year(), q.month(), q.day());
                filtro.destinacao = destino->currentData().toString().toStdString();
                filtro.beneficiario = beneficiario->currentData().toString().toStdString();
                filtro.autor = autor->currentData().toString().toStdString();
                filtro.resumo = resumo->toPlainText().toStdString();
                auto& r = dialogo->Resultado();
                // The filter is copied into the predicate, because the dataset keeps testing rows
                // after this function has returned. Changing a field on screen has no effect until
                // the next search sets a new predicate.
                r.SetFilter([filtro, numeroParticao](db::Dataset& linha) {
                    return AtendeFiltroEmenda(filtro, linha, numeroParticao);
                });
                // Back to the first row that passes, before the grid is reloaded from the filtered
                // result.
                r.First();
                dialogo->Atualiza();
            };
            QObject::connect(pesquisar, &QPushButton::clicked, d, pesquisa);
            QObject::connect(numero, &QLineEdit::returnPressed, d, pesquisa);
            // Takes the place of the plain Procura on first display, so the partition check in the
            // row filter is already active on the first list.
            d->aoMostrar = pesquisa;
            break;
        }
        // Kinds without a generic lookup leave f null, which the caller has to test.
        default:
            break;
    }
    return f;
}

}  // namespace qvor::monthly::reenvio
