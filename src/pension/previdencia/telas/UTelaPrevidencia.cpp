/*
 * Keeps controls and dataset fields in step for the pension screens. Factory helpers create a
 * control and register its binding; Carrega and Grava walk those bindings in opposite directions.
 * A button click passes through Protegido to the screen's own action, for which Executa and
 * Confirma run module operations, refresh the screen and show messages. On the first showing the
 * entity is handed to the module, the list is opened and the browse state entered.
 * AbreTelaPrevidencia picks the screen by class name and sets the entity before showing it.
 */
#include "pension/previdencia/telas/UTelaPrevidencia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>

#include "DataModules/tdm/BaseDados.h"
#include "pension/previdencia/telas/UFrmCadDParc.h"
#include "pension/previdencia/telas/UFrmCadDREI.h"
#include "pension/previdencia/telas/UFrmCadDRPA.h"
#include "pension/previdencia/telas/UFrmMovDParc.h"
#include "platform/db/Decimal.h"
#include "shell/RotinasGerais.h"
#include "shell/ajuda/uAjudaPadrao.h"
#include "shell/edits/EvEdits.h"
#include "shell/forms/uAppExceptionForm.h"
#include "shell/messages/Mensagens.h"
#include "shell/widgets/EstadoFormulario.h"

namespace qvor::pension {

// Ties one control to one field. Neither pointer is owned. The tipo must agree with the control's
// real class, because Carrega and Grava cast on it without checking.
struct TTelaPrevidencia::Ligacao {
    QWidget* w;
    db::Dataset* ds;
    std::string campo;
    Tipo tipo;
};

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Amounts as the screens show them: decimal comma, point grouping.
QString TextoValor(const db::Field& f) {
    // A null amount shows as blank and zero as 0,00. Grava turns a blank back into null, so the
    // two stay distinct.
    if (f.IsNull()) return {};
    return Q(f.AsDecimal().Format(2, ',', '.'));
}

// Where there is a comma, it is the decimal sign and points are grouping: "1.234,56" becomes
// "1234.56". Without a comma the text is parsed as it stands, so a point is then the decimal sign.
// No value comes back when parsing fails.
std::optional<db::Decimal> LeValor(const QString& texto) {
    std::string t = texto.trimmed().toStdString();
    if (t.find(',') != std::string::npos) {
        std::string r;
        for (char c : t)
            if (c != '.') r += (c == ',' ? '.' : c);
        t = r;
    }
    return db::Decimal::TryParse(t);
}

}  // namespace

TTelaPrevidencia::TTelaPrevidencia(const char* classe, datamodules::TDM& dm, const QString& titulo, QWidget* parent)
    : TFormBase(classe, parent), tdm_(dm), dm_(std::make_unique<TDMPrevidencia>(dm)) {
    setObjectName(QLatin1String(classe));
    pnTitulo->setText(titulo);
    BtnImprimir->parentWidget()->hide();
    BtnLocalizar->parentWidget()->hide();
    pnlBtnSair->show();
    abreAjuda = [this](const std::string& endereco) {
        shell::TFrmAjudaPadrao d(nullptr, this);
        d.SetUrl(endereco);
        d.exec();
    };
    // The actions are virtual and are looked up at the click, when the derived screen is complete;
    // connecting them in this constructor is therefore enough for the derived screens.
    QObject::connect(BtnIncluir, &QPushButton::clicked, this, [this] { Protegido([this] { Incluir(); }); });
    QObject::connect(BtnAlterar, &QPushButton::clicked, this, [this] { Protegido([this] { Alterar(); }); });
    QObject::connect(BtnExcluir, &QPushButton::clicked, this, [this] { Protegido([this] { Excluir(); }); });
    QObject::connect(BtnOk, &QPushButton::clicked, this, [this] { Protegido([this] { Confirmar(); }); });
    QObject::connect(btnCancel, &QPushButton::clicked, this, [this] { Protegido([this] { Cancelar(); }); });
}

// The grids read the module's datasets while they are hidden and closed, which the dialog does to its
// controls as it goes: the controls go while the module is still there.
TTelaPrevidencia::~TTelaPrevidencia() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

// Qt does not support exceptions leaving a slot or event handler, so the work started from there
// is wrapped here and an error ends in the shell's handler.
void TTelaPrevidencia::Protegido(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        shell::TrataExcecaoCorrente();
    }
}

// The refresh runs before the message, so the user reads it over an up-to-date screen. An
// exception from acao skips both. With Apos::Sempre and a false answer, feito still runs and the
// message is still subject to aviso.
void TTelaPrevidencia::Executa(const std::function<bool(std::string&, TipoMsg&)>& acao,
                               const std::function<void()>& feito, Apos apos, Aviso aviso) {
    std::string msg;
    TipoMsg tipo = TipoMsg::Informacao;
    const bool ok = acao(msg, tipo);
    if (ok || apos == Apos::Sempre) feito();
    if (aviso == Aviso::Sempre || (aviso == Aviso::Falha && !ok)) Mostra(msg, tipo);
}

void TTelaPrevidencia::Executa(AcaoModulo acao, const std::function<void()>& feito, Apos apos, Aviso aviso) {
    Executa([&](std::string& msg, TipoMsg& tipo) { return ((*dm_).*acao)(msg, tipo); }, feito, apos, aviso);
}

void TTelaPrevidencia::Confirma(FalhaCampo (TDMPrevidencia::*checa)(), AcaoModulo salva,
                                const std::function<void()>& atualiza) {
    // The check and the save work on the fields, so the controls must be stored first. Failing at
    // any of the three stages leaves the screen in its edit state with the typed values in place.
    if (!Grava()) return;
    if (FalhaCampo f = ((*dm_).*checa)()) {
        MostraFalha(f);
        return;
    }
    Executa(salva, [&] {
        EstadoNavegacao();
        atualiza();
        BtnIncluir->setFocus();
    });
}

void TTelaPrevidencia::Liga(QWidget* w, db::Dataset& ds, const char* campo, Tipo tipo) {
    w->setObjectName(QStringLiteral("ed") + QLatin1String(campo));
    // the screen sees a list's arrow keys before the list: they move the focus, not the item chosen
    if (tipo == Tipo::Lista || tipo == Tipo::Pesquisa) w->installEventFilter(this);
    // Bindings are walked in creation order, so of several invalid texts Grava reports the one
    // whose control was created first.
    ligacoes_.push_back(std::make_unique<Ligacao>(Ligacao{w, &ds, campo, tipo}));
}

QLineEdit* TTelaPrevidencia::EditValor(QWidget* pai, db::Dataset& ds, const char* campo) {
    auto* e = new QLineEdit(pai);
    e->setProperty("classeControle", QStringLiteral("TDBEdit"));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(140);
    Liga(e, ds, campo, Tipo::Valor);
    return e;
}

QLineEdit* TTelaPrevidencia::EditInteiro(QWidget* pai, db::Dataset& ds, const char* campo) {
    auto* e = new QLineEdit(pai);
    e->setProperty("classeControle", QStringLiteral("TDBEdit"));
    e->setMaximumWidth(100);
    Liga(e, ds, campo, Tipo::Inteiro);
    return e;
}

shell::TEvDBDateEdit* TTelaPrevidencia::EditData(QWidget* pai, db::Dataset& ds, const char* campo) {
    auto* e = new shell::TEvDBDateEdit(pai);
    e->setProperty("classeControle", QStringLiteral("TEvDBDateEdit"));
    e->SetShowButton(true);
    // The date edit gets the dataset itself, because Carrega merely tells it to refresh and passes
    // no value.
    e->SetDataSet(&ds, campo);
    e->setMaximumWidth(120);
    Liga(e, ds, campo, Tipo::Data);
    return e;
}

QComboBox* TTelaPrevidencia::ListaFixa(QWidget* pai, db::Dataset& ds, const char* campo,
                                       const std::vector<std::pair<QString, QString>>& itens) {
    auto* c = new QComboBox(pai);
    c->setProperty("classeControle", QStringLiteral("TRzDBComboBox"));
    for (const auto& [texto, valor] : itens) c->addItem(texto, valor);
    c->setCurrentIndex(-1);
    Liga(c, ds, campo, Tipo::Lista);
    return c;
}

QComboBox* TTelaPrevidencia::ListaPesquisa(QWidget* pai, db::Dataset& ds, const char* campo) {
    auto* c = new QComboBox(pai);
    c->setProperty("classeControle", QStringLiteral("TDBLookupComboBox"));
    Liga(c, ds, campo, Tipo::Pesquisa);
    return c;
}

QPlainTextEdit* TTelaPrevidencia::Memo(QWidget* pai, db::Dataset& ds, const char* campo, int maximo) {
    auto* m = new QPlainTextEdit(pai);
    m->setProperty("classeControle", QStringLiteral("TDBMemo"));
    m->setTabChangesFocus(true);
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, maximo] {
        const QString t = m->toPlainText();
        // setPlainText emits textChanged again, but the second pass finds the text within the
        // limit and stops. With a maximum of 500, pasting up to 503 characters drops the last
        // three of the whole text, wherever the cursor was; it then moves to the end.
        if (t.size() > maximo) {
            m->setPlainText(t.left(maximo));
            m->moveCursor(QTextCursor::End);
        }
    });
    Liga(m, ds, campo, Tipo::Memo);
    return m;
}

QPushButton* TTelaPrevidencia::Ajuda(QWidget* pai, const std::string& chave,
                                     std::function<std::string(const std::string&)> rotina) {
    auto* b = new QPushButton(QStringLiteral("?"), pai);
    b->setObjectName(QStringLiteral("btnAjuda_") + Q(chave));
    b->setProperty("Tag", 3);
    b->setFixedSize(24, 22);
    b->setToolTip(QStringLiteral("Ajuda"));
    // Without focus the button stays out of the Enter and arrow-key walk, and clicking it does not
    // take the focus from the control being filled in.
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, this, [this, chave, rotina] {
        Protegido([&] {
            const std::string endereco = rotina(chave);  // a page that cannot be written opens no window
            if (abreAjuda) abreAjuda(endereco);
        });
    });
    ajuda_.push_back(b);
    return b;
}

void TTelaPrevidencia::LinhaCampo(QGridLayout* g, int& linha, const QString& rotulo, QWidget* w, const char* chave,
                                  const RotinaAjuda& rotina) {
    g->addWidget(new QLabel(rotulo, AreaTrabalho), linha, 0);
    g->addWidget(w, linha, 1);
    g->addWidget(Ajuda(AreaTrabalho, chave, rotina), linha, 2, Qt::AlignLeft);
    ++linha;
}

// Takes two grid rows. Called with linha at 11, it puts the caption in row 11, the memo and help
// button in row 12, and leaves linha at 13.
void TTelaPrevidencia::LinhaObservacoes(QGridLayout* g, int& linha, db::Dataset& ds, int altura, const char* chave,
                                        const RotinaAjuda& rotina) {
    g->addWidget(new QLabel(QStringLiteral("Observações para o Murave (500 Caracteres)"), AreaTrabalho), linha++, 0, 1, 2);
    auto* memo = Memo(AreaTrabalho, ds, "OBS", 500);
    memo->setMaximumHeight(altura);
    g->addWidget(memo, linha, 0, 1, 2);
    g->addWidget(Ajuda(AreaTrabalho, chave, rotina), linha, 2, Qt::AlignLeft | Qt::AlignBottom);
    ++linha;
}

QPushButton* TTelaPrevidencia::BotaoAjuda(const std::string& chave) const {
    for (QPushButton* b : ajuda_)
        if (b->objectName() == QStringLiteral("btnAjuda_") + Q(chave)) return b;
    return nullptr;
}

// The name alone is compared: if two datasets had a bound field of the same name, the first one
// bound would be returned. Null when nothing matches.
QWidget* TTelaPrevidencia::Controle(const std::string& campo) const {
    for (const auto& l : ligacoes_)
        if (l->campo == campo) return l->w;
    return nullptr;
}

QTableView* TTelaPrevidencia::Grade(QWidget* pai, db::Dataset& ds, std::vector<ui::ColunaGrade> colunas,
                                    ui::ModeloDataset*& modelo) {
    auto* g = new QTableView(pai);
    // The grid is the model's parent and deletes it; modelo gives the screen a pointer for
    // reloading, not ownership.
    modelo = new ui::ModeloDataset(ds, std::move(colunas), ui::CoresConfiguracao(), g);
    modelo->UsaFormatosDosCampos("#,0.00");
    ui::LigaGrade(*g, *modelo);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

void TTelaPrevidencia::Carrega() {
    for (const auto& l : ligacoes_) {
        db::Dataset& ds = *l->ds;
        // An empty dataset has no record to show unless one is being inserted, whose fields may
        // already hold values. A null f blanks the control, so closed datasets leave no stale
        // text.
        db::Field* f = ds.IsOpen() && (!ds.IsEmpty() || ds.State() == db::DatasetState::Insert) ? ds.FindField(l->campo)
                                                                                                : nullptr;
        switch (l->tipo) {
            case Tipo::Valor:
                static_cast<QLineEdit*>(l->w)->setText(f ? TextoValor(*f) : QString());
                break;
            case Tipo::Inteiro:
                static_cast<QLineEdit*>(l->w)->setText(f && !f->IsNull() ? Q(std::to_string(f->AsInt64())) : QString());
                break;
            case Tipo::Memo:
                static_cast<QPlainTextEdit*>(l->w)->setPlainText(f && !f->IsNull() ? Q(f->AsString()) : QString());
                break;
            case Tipo::Data:
                static_cast<shell::TEvDBDateEdit*>(l->w)->DataChange();
                break;
            case Tipo::Lista:
            case Tipo::Pesquisa: {
                auto* c = static_cast<QComboBox*>(l->w);
                // A key absent from the items gives -1 from findData, the same as a null field:
                // nothing appears chosen. Lists must therefore be filled before this runs.
                c->setCurrentIndex(f && !f->IsNull() ? c->findData(Q(f->AsString())) : -1);
                break;
            }
        }
    }
}

// Stops at the first invalid text. Fields written before it keep their new values in the dataset,
// which is still being edited; datasets in browse state are skipped.
bool TTelaPrevidencia::Grava() {
    for (const auto& l : ligacoes_) {
        db::Dataset& ds = *l->ds;
        if (ds.State() != db::DatasetState::Edit && ds.State() != db::DatasetState::Insert) continue;
        db::Field& f = ds.FieldByName(l->campo);
        switch (l->tipo) {
            case Tipo::Valor:
            case Tipo::Inteiro: {
                const QString t = static_cast<QLineEdit*>(l->w)->text().trimmed();
                if (t.isEmpty()) {
                    f.Clear();
                    break;
                }
                bool ok = false;
                if (l->tipo == Tipo::Inteiro) {
                    // Text that is no whole number or does not fit an int, such as "12,5", leaves
                    // ok false and is reported below.
                    const int n = t.toInt(&ok);
                    if (ok) f.SetInteger(n);
                } else if (auto v = LeValor(t)) {
                    ok = true;
                    f.SetDecimal(*v);
                }
                if (!ok) {
                    Mostra("'" + t.toStdString() + "' não é um valor válido!!!", TipoMsg::Aviso);
                    l->w->setFocus();
                    return false;
                }
                break;
            }
            case Tipo::Memo: {
                const QString t = static_cast<QPlainTextEdit*>(l->w)->toPlainText();
                if (t.isEmpty()) f.Clear();
                else f.SetString(t.toStdString());
                break;
            }
            case Tipo::Data: {
                auto* e = static_cast<shell::TEvDBDateEdit*>(l->w);
                if (e->text().trimmed().isEmpty() || e->DateEmpty()) f.Clear();
                else f.SetDate(e->DateValue());
                break;
            }
            case Tipo::Lista:
            case Tipo::Pesquisa: {
                auto* c = static_cast<QComboBox*>(l->w);
                // Look-up keys go back as integers, fixed lists as text: a month code "08" would
                // lose its zero as a number.
                if (c->currentIndex() < 0) f.Clear();
                else if (l->tipo == Tipo::Pesquisa) f.SetInteger(c->currentData().toInt());
                else f.SetString(c->currentData().toString().toStdString());
                break;
            }
        }
    }
    return true;
}

void TTelaPrevidencia::Mostra(const std::string& msg, TipoMsg tipo) {
    // An action that leaves its message empty shows no box, even under Aviso::Sempre.
    if (!msg.empty()) shell::MostraMensagem(msg, tipo, {ui::Botao::OK});
}

void TTelaPrevidencia::MostraFalha(const FalhaCampo& f) {
    Mostra(f.mensagem, TipoMsg::Aviso);
    // A disabled control cannot take the focus, and a check may name a field with no control here;
    // then only the message is shown.
    if (QWidget* w = Controle(f.campo); w && w->isEnabled()) w->setFocus();
}

void TTelaPrevidencia::EstadoNavegacao() {
    shell::widgets::DesabilitaEdicao(this);
    // Help stays usable while browsing, so its buttons are enabled again after the general
    // disabling.
    for (QPushButton* b : ajuda_) b->setEnabled(true);
}

void TTelaPrevidencia::EstadoEdicao() { shell::widgets::HabilitaEdicao(this); }

void TTelaPrevidencia::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    // A form can be shown more than once; the list is opened only the first time. The entity must
    // reach the module before AbreLista. If that fails, the error is handled inside Protegido and
    // the form still enters the browse state.
    if (mostrada_) return;
    mostrada_ = true;
    setWindowTitle(Q(datamodules::TDM::CaptionForm()));
    dm_->AEmpresa = LEmpresa;
    Protegido([this] { AbreLista(); });
    EstadoNavegacao();
    Carrega();
}

bool TTelaPrevidencia::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(o)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Returning true keeps the key from the list, which would otherwise change its item. With
        // a modifier held, the key goes through to the list.
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
            if (k->key() == Qt::Key_Down) focusNextChild();
            else focusPreviousChild();
            return true;
        }
    }
    return TFormBase::eventFilter(o, e);
}

// Receives the keys that the focused control did not use. A memo consumes Enter for a new line, so
// there the focus stays.
void TTelaPrevidencia::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Down) {
        focusNextChild();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Up) {
        focusPreviousChild();
        e->accept();
        return;
    }
    TFormBase::keyPressEvent(e);
}

bool AbreTelaPrevidencia(datamodules::TDM& dm, const std::string& classe,
                         const std::vector<std::pair<std::string, std::string>>& dados, QWidget* dono) {
    std::unique_ptr<TTelaPrevidencia> tela;
    if (classe == "TFrmCadDRPA") tela = std::make_unique<TFrmCadDRPA>(dm, dono);
    else if (classe == "TFrmCadDREI") tela = std::make_unique<TFrmCadDREI>(dm, dono);
    else if (classe == "TFrmCadDParc") tela = std::make_unique<TFrmCadDParc>(dm, dono);
    else if (classe == "TFrmMovDParc") tela = std::make_unique<TFrmMovDParc>(dm, dono);
    else return false;
    // Other keys are ignored. This must precede exec, since showEvent copies LEmpresa to the
    // module; if it is not given, it stays 0.
    for (const auto& [chave, valor] : dados)
        if (chave == "LEmpresa") tela->LEmpresa = shell::StrToInt(valor);
    // Blocks until the form closes, after which tela destroys it. True means that the class was
    // known, not that anything was saved.
    tela->exec();
    return true;
}

}  // namespace qvor::pension
