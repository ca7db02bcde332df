/*
 * Provides the common part of the generation screens: the entity fields, the list of JSON types,
 * the objects and errors pages, the progress bars and the start button. The constructor creates
 * the widgets without placing them; a derived screen lays out its head and calls MontaCorpo for
 * the rest. The panel methods change what is shown, and Executa brings calls from a worker to the
 * main thread. Tree nodes are addressed by their position in nos_, and an item's user data leads
 * to its finding in achados_. Changing the entity or closing the screen empties the selection
 * through ResetarSelecao.
 */
#include "MURAVE/telas/geracao/TelaGeracao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <charconv>
#include <climits>

#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

// Passing the bare pointer means the text is read as UTF-8 up to its first NUL.
QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// The pictures of the tree (0 correct, 1 incorrect, 2 a finding, 8 being generated) and of the pages and
// the objects list (0 information, 1 confirmation, 2 warning, 3 error).
QIcon IconeArvore(int i) {
    QStyle* s = QApplication::style();
    switch (i) {
        case servicos::kImagemCorreto: return s->standardIcon(QStyle::SP_DialogApplyButton);
        case servicos::kImagemIncorreto: return s->standardIcon(QStyle::SP_DialogCancelButton);
        case servicos::kImagemAchado: return s->standardIcon(QStyle::SP_MessageBoxCritical);
        case servicos::kImagemGerando: return s->standardIcon(QStyle::SP_BrowserReload);
        default: return {};
    }
}
// A number outside 0 to 3 gives an empty icon, which removes the picture from a page tab.
QIcon IconeSeveridade(int i) {
    QStyle* s = QApplication::style();
    switch (i) {
        case 0: return s->standardIcon(QStyle::SP_MessageBoxInformation);
        case 1: return s->standardIcon(QStyle::SP_MessageBoxQuestion);
        case 2: return s->standardIcon(QStyle::SP_MessageBoxWarning);
        case 3: return s->standardIcon(QStyle::SP_MessageBoxCritical);
        default: return {};
    }
}

}  // namespace

// Accepts the text only if all of it is one number: "12" gives 12, while "12a" stops before the
// end and gives nothing. Empty text, a leading plus sign and a value too large for long long also
// give nothing.
std::optional<long long> InteiroDigitado(const std::string& texto) {
    const std::string t = os::Aparar(texto);
    long long v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

// The widgets get this screen as parent, so Qt deletes them with it. flagsTipos holds
// Qt::ItemFlags as an int, and with it the caller decides whether the types can be checked by the
// user.
TFrmMuraveGeracao::TFrmMuraveGeracao(const std::vector<std::string>& tipos, int flagsTipos, QWidget* parent)
    : QWidget(parent) {
    resize(1051, 697);
    edtEntidade_ = NovoEdit("edtEntidade", false, 80);
    btnBuscaEntidade_ = NovaBusca("btnBuscaEntidade");
    edtRazao_ = NovoEdit("edtRazaoSocial", true, 0);
    edtCnpj_ = NovoEdit("edtCnpj", true, 150);
    cbbAmbiente_ = new QComboBox(this);
    cbbAmbiente_->setObjectName(QStringLiteral("cbbAmbiente"));
    btnSelecao_ = new QPushButton(QStringLiteral("&Seleção para geração"), this);
    btnSelecao_->setObjectName(QStringLiteral("btnSelecao"));
    btnLotes_ = new QPushButton(QStringLiteral("&Lotes Gerados"), this);
    btnLotes_->setObjectName(QStringLiteral("btnLotesGerados"));
    // These are the inputs that Executando locks during a run. The environment list and the
    // batches button are not put in here.
    entradas_ = {edtEntidade_, btnBuscaEntidade_, btnSelecao_};

    tipos_ = new QListWidget(this);
    tipos_->setObjectName(QStringLiteral("chkTipos"));
    tipos_->setMaximumHeight(100);
    for (const std::string& t : tipos) {
        auto* item = new QListWidgetItem(Q(t), tipos_);
        item->setFlags(static_cast<Qt::ItemFlags>(flagsTipos));
        item->setCheckState(Qt::Unchecked);
    }

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("pgcStatus"));
    paginas_->setTabPosition(QTabWidget::South);
    objetos_ = new QTableWidget(0, 2, paginas_);
    objetos_->setObjectName(QStringLiteral("lvObjetos"));
    objetos_->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Reg.")});
    objetos_->setColumnWidth(0, 300);
    objetos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    objetos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    objetos_->verticalHeader()->hide();
    arvore_ = new QTreeWidget(paginas_);
    arvore_->setObjectName(QStringLiteral("tvErros"));
    arvore_->setHeaderHidden(true);
    // A finding is read whole: the column takes the width of its longest line and the tree scrolls sideways
    // instead of cutting the text at its right edge.
    arvore_->header()->setStretchLastSection(false);
    arvore_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    arvore_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    arvore_->setTextElideMode(Qt::ElideNone);
    paginas_->addTab(objetos_, QStringLiteral("Objetos"));
    paginas_->addTab(arvore_, QStringLiteral("Erros"));

    btnGerar_ = new QPushButton(QStringLiteral("&Gerar"), this);
    btnGerar_->setObjectName(QStringLiteral("btnGerar"));
    btnGerar_->setMinimumWidth(110);
    btnGerar_->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaPlay));
    barraDocumento_ = new QProgressBar(this);
    barraDocumento_->setObjectName(QStringLiteral("pbDocumento"));
    // The range is 0 to 1 because Qt shows a bar with the range 0 to 0 as a moving busy indicator.
    barraDocumento_->setRange(0, 1);
    barraDocumento_->setValue(0);
    barraGeral_ = new QProgressBar(this);
    barraGeral_->setObjectName(QStringLiteral("pbGeral"));
    barraGeral_->setRange(0, 1);
    barraGeral_->setValue(0);

    // The lambdas call the methods by name at the time of the click, so the overrides of a derived
    // screen run although they are connected in this base constructor.
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleClickTreeView(); });
    connect(btnBuscaEntidade_, &QToolButton::clicked, this, [this] { BuscaEntidadeQVOR(); });
    connect(btnSelecao_, &QPushButton::clicked, this, [this] { Select(); });
    connect(btnLotes_, &QPushButton::clicked, this, [this] { LotesGerados(); });
    connect(btnGerar_, &QPushButton::clicked, this, [this] { Gerar(); });
}

QLabel* TFrmMuraveGeracao::NovaFaixa(QVBoxLayout* v, const char* texto) {
    auto* faixa = new QLabel(QString::fromUtf8(texto), this);
    faixa->setObjectName(QStringLiteral("lblTitulo"));
    faixa->setMinimumHeight(34);
    v->addWidget(faixa);
    return faixa;
}

// A width of 0 sets no limit. Read-only fields are disabled too, which keeps them out of the tab
// order.
QLineEdit* TFrmMuraveGeracao::NovoEdit(const char* nome, bool leitura, int largura) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(nome));
    if (leitura) e->setReadOnly(true), e->setEnabled(false);
    if (largura > 0) e->setMaximumWidth(largura);
    return e;
}

QToolButton* TFrmMuraveGeracao::NovaBusca(const char* nome) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(nome));
    b->setText(QStringLiteral("..."));
    return b;
}

// Appends the shared lower part to the layout of the derived screen, so it is called after the
// head has been added. The pages take the spare height.
void TFrmMuraveGeracao::MontaCorpo(QVBoxLayout* v, bool tempoEstimado) {
    auto* bandaTipos = new QLabel(QStringLiteral("Tipos de JSON"), this);
    bandaTipos->setStyleSheet(QStringLiteral("QLabel{background:#dfe6ee;font-weight:600;padding:3px;}"));
    v->addWidget(bandaTipos);
    v->addWidget(tipos_);
    v->addWidget(paginas_, 1);

    auto* rodape = new QHBoxLayout();
    rodape->addWidget(btnGerar_);
    if (tempoEstimado) {
        auto* tempo = new QVBoxLayout();
        tempo->addWidget(new QLabel(QStringLiteral("Tempo Estimado"), this));
        tempo->addWidget(new QLabel(QStringLiteral("00:00:00"), this));
        rodape->addLayout(tempo);
    }
    auto* barras = new QVBoxLayout();
    barras->addWidget(barraDocumento_);
    barras->addWidget(barraGeral_);
    rodape->addLayout(barras, 1);
    auto* legenda = new QGridLayout();
    const std::pair<int, const char*> itens[] = {{servicos::kImagemIncorreto, "Dados incorretos no arquivo JSON"},
                                                 {servicos::kImagemCorreto, "JSON gerado com sucesso"},
                                                 {servicos::kImagemGerando, "Arquivo JSON sendo gerado"},
                                                 {servicos::kImagemAchado, "Erro ao gerar o arquivo JSON"},
                                                 {servicos::kImagemCorreto, "Todos os dados estão corretos"},
                                                 {servicos::kImagemIncorreto, "Existem dados incorretos"},
                                                 {servicos::kImagemAchado, "Existem detalhes do erro (duplo clique para exibir)"}};
    int n = 0;
    for (const auto& [imagem, texto] : itens) {
        auto* l = new QLabel(this);
        l->setPixmap(IconeArvore(imagem).pixmap(14, 14));
        // Fills four rows downwards and then starts a new pair of columns, one for the picture and
        // one for the text. The entry with n = 5 lands in row 1, columns 2 and 3.
        legenda->addWidget(l, n % 4, (n / 4) * 2);
        legenda->addWidget(new QLabel(Q(texto), this), n % 4, (n / 4) * 2 + 1);
        ++n;
    }
    rodape->addLayout(legenda);
    v->addLayout(rodape);
}

// The worker is blocked until f has finished, so results that f writes into the worker's variables
// can be read right after the call. On the main thread f is called directly, as waiting for its
// own event queue would never end.
void TFrmMuraveGeracao::Executa(const std::function<void()>& f) {
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

std::string TFrmMuraveGeracao::EntidadeTexto() const { return S(edtEntidade_->text()); }
std::string TFrmMuraveGeracao::RazaoSocial() const { return S(edtRazao_->text()); }
std::string TFrmMuraveGeracao::Cnpj() const { return S(edtCnpj_->text()); }

// The number is taken from the first character of the chosen text, so it has a single digit and
// stoi cannot fail: a text starting with "2" gives 2. No choice, or a first character that is not
// a digit, gives 1.
int TFrmMuraveGeracao::Ambiente() const {
    std::string digitos;
    for (char c : S(cbbAmbiente_->currentText().left(1)))
        if (c >= '0' && c <= '9') digitos += c;
    return digitos.empty() || cbbAmbiente_->currentIndex() < 0 ? 1 : std::stoi(digitos);
}

// An index outside the list yields a null item and counts as not marked.
bool TFrmMuraveGeracao::TipoMarcado(int i) const {
    QListWidgetItem* item = tipos_->item(i);
    return item && item->checkState() == Qt::Checked;
}

void TFrmMuraveGeracao::FocaEntidade() { edtEntidade_->setFocus(); }

// The start button stays enabled during a run and becomes the cancel button. Its click still calls
// Gerar(), in both states.
void TFrmMuraveGeracao::Executando(bool ativo) {
    for (QWidget* w : entradas_) w->setEnabled(!ativo);
    tipos_->setEnabled(!ativo);
    btnGerar_->setText(ativo ? QStringLiteral("&Cancelar") : QStringLiteral("&Gerar"));
    btnGerar_->setIcon(QApplication::style()->standardIcon(ativo ? QStyle::SP_BrowserStop : QStyle::SP_MediaPlay));
    if (habilitaPrincipal_) habilitaPrincipal_(!ativo);
}

void TFrmMuraveGeracao::MostraPagina(int p) { paginas_->setCurrentIndex(p); }

// On page 0 the image 2 is shown as the reload picture instead of a warning; on the other pages 2
// remains the warning.
void TFrmMuraveGeracao::ImagemPagina(int p, int imagem) {
    paginas_->setTabIcon(p, p == 0 && imagem == 2 ? QApplication::style()->standardIcon(QStyle::SP_BrowserReload)
                                                  : IconeSeveridade(imagem));
}

// Lets the bar grow when the position passes the maximum, since Qt ignores a value outside the
// range. With a factor of 2 and a maximum of 4, position 5 raises the maximum to 10 and the bar
// stands at half.
void TFrmMuraveGeracao::BarraDocumento(int posicao) {
    if (posicao > barraDocumento_->maximum()) barraDocumento_->setMaximum(posicao * fatorBarraDocumento_);
    barraDocumento_->setValue(posicao);
}

// A total of 0 is raised to 1, which avoids the busy indicator of an empty range.
void TFrmMuraveGeracao::TotalDocumentos(int total) {
    barraDocumento_->setMaximum(std::max(total, 1));
    barraDocumento_->setValue(0);
}

void TFrmMuraveGeracao::BarraGeral(int posicao, int total) {
    barraGeral_->setMaximum(std::max(total, 1));
    barraGeral_->setValue(posicao);
}

void TFrmMuraveGeracao::LimpaArvore() {
    arvore_->clear();
    nos_.clear();
    achados_.clear();  // the findings the nodes held are released with them
}

// Returns the number by which later calls name this node. A pai that is not a known number, such
// as -1, makes a top-level node.
int TFrmMuraveGeracao::AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) {
    QTreeWidgetItem* item = pai >= 0 && pai < static_cast<int>(nos_.size())
                                ? new QTreeWidgetItem(nos_[static_cast<size_t>(pai)])
                                : new QTreeWidgetItem(arvore_);
    item->setText(0, Q(texto));
    item->setIcon(0, IconeArvore(imagem));
    // The index is taken before the finding is pushed below, so it matches its coming place: with
    // two findings stored, the next one gets 2. Nodes without one get -1, as an unset value would
    // read as 0.
    item->setData(0, Qt::UserRole, achado ? static_cast<int>(achados_.size()) : -1);
    // the tool tip holds the whole text too, and a finding's message when its line shows only the path
    QString dica = Q(texto);
    if (achado && achado->ErrorMessage() != texto) dica += QStringLiteral("\n") + Q(achado->ErrorMessage());
    item->setToolTip(0, dica);
    // achado is moved away here, so its message has to be read before this point.
    if (achado) {
        achados_.push_back(std::move(achado));
    }
    // Opens the parent so that the new node is visible at once.
    if (item->parent()) item->parent()->setExpanded(true);
    nos_.push_back(item);
    return static_cast<int>(nos_.size()) - 1;
}

void TFrmMuraveGeracao::ImagemNo(int no, int imagem) {
    if (no >= 0 && no < static_cast<int>(nos_.size())) nos_[static_cast<size_t>(no)]->setIcon(0, IconeArvore(imagem));
}

void TFrmMuraveGeracao::LimpaObjetos() { objetos_->setRowCount(0); }

// Keeps one row per name, with names compared by IguaisSemCaixa. The quantity replaces the old one
// and is not added to it: 3 and then 5 for the same name leaves one row showing 5.
void TFrmMuraveGeracao::Objeto(const std::string& nome, std::int64_t quantidade, int imagem) {
    int linha = -1;
    for (int i = 0; i < objetos_->rowCount() && linha < 0; ++i)
        if (objetos_->item(i, 0) && os::IguaisSemCaixa(S(objetos_->item(i, 0)->text()), nome)) linha = i;
    if (linha < 0) {
        linha = objetos_->rowCount();
        objetos_->insertRow(linha);
        objetos_->setItem(linha, 0, new QTableWidgetItem());
        objetos_->setItem(linha, 1, new QTableWidgetItem());
    }
    objetos_->item(linha, 0)->setText(Q(nome));
    objetos_->item(linha, 0)->setIcon(IconeArvore(imagem));
    objetos_->item(linha, 1)->setText(QString::number(quantidade));
}

void TFrmMuraveGeracao::DesmarcarTipos() {
    for (int i = 0; i < tipos_->count(); ++i) tipos_->item(i)->setCheckState(Qt::Unchecked);
}

// When the search returns false, fields and selection stay as they were. The comparison has to
// come before the fields are overwritten, as they are the record of the entity shown so far.
void TFrmMuraveGeracao::BuscaEntidadeQVOR() {
    if (!buscaEntidade_) return;
    std::string empresa, nome, cgc;
    if (!buscaEntidade_(this, empresa, nome, cgc)) return;
    // another entity than the one shown empties the selection, also when its code was typed before the search
    if (Q(empresa) != edtEntidade_->text() || Q(nome) != edtRazao_->text() || Q(cgc) != edtCnpj_->text())
        ResetarSelecao();
    edtEntidade_->setText(Q(empresa));
    edtRazao_->setText(Q(nome));
    edtCnpj_->setText(Q(cgc));
}

// Looks up the typed code and fills in the name and CGC. An unknown code shows a message and then
// clears the fields and the selection; text that is not a number, or a missing connection, clears
// them without a message.
void TFrmMuraveGeracao::LeEntidadeQVOR(db::Connection* conexao, int particao) {
    const auto codigo = InteiroDigitado(S(edtEntidade_->text()));
    if (codigo && conexao) {
        // The parameter is a 32-bit integer, so a code such as 3000000000 is treated as not found
        // instead of being cut to another number.
        if (*codigo >= INT_MIN && *codigo <= INT_MAX) {
            db::Query q(*conexao);
            q.SetSQL("SELECT FIRST 1 T.EMPRESA, T.NOME, T.CGC FROM TABEMPRESA T WHERE T.EMPRESA = :EMPRESA" +
                     pcasp::FiltraDBParticao(particao, "T", "AND"));
            q.ParamByName("EMPRESA").SetInteger(static_cast<int>(*codigo));
            q.Open();
            if (!q.Eof()) {
                const QString texto = QString::number(q.FieldByName("EMPRESA").AsInt64());
                const QString nome = Q(q.FieldByName("NOME").AsString()), cgc = Q(q.FieldByName("CGC").AsString());
                // another entity typed over the one shown also empties the selection
                if (texto != edtEntidade_->text() || nome != edtRazao_->text() || cgc != edtCnpj_->text())
                    ResetarSelecao();
                edtEntidade_->setText(texto);
                edtRazao_->setText(nome);
                edtCnpj_->setText(cgc);
                return;
            }
        }
        shell::MostraMensagem("Não foi encontrado a entidade do QVOR!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
    }
    ResetarSelecao();
    edtEntidade_->clear();
    edtRazao_->clear();
    edtCnpj_->clear();
}

// Gives null when no node is current or when the node has no finding, so callers have to test the
// result.
jsonschema::IErrorPtr TFrmMuraveGeracao::AchadoAtual() const {
    QTreeWidgetItem* item = arvore_->currentItem();
    if (!item) return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(achados_.size())) return nullptr;
    return achados_[static_cast<size_t>(i)];
}

// A running generation keeps the screen open. Otherwise the selection is emptied before the window
// closes.
void TFrmMuraveGeracao::closeEvent(QCloseEvent* e) {
    if (Trabalhando()) {
        shell::MostraMensagem("Aguarde a geração finalizar!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
        e->ignore();
        return;
    }
    ResetarSelecao();
    QWidget::closeEvent(e);
}

// Connects just the cancel button. The caller has to connect the returned confirm button, which
// leaves it free to check the input before accepting. As the default button, confirm also answers
// the Enter key.
TBotoesDialogo BotoesConfirmarCancelar(QDialog* dono, QVBoxLayout* v) {
    auto* b = new QHBoxLayout();
    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), dono);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    confirmar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("C&ancelar"), dono);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    b->addStretch(1);
    b->addWidget(confirmar);
    b->addWidget(cancelar);
    v->addLayout(b);
    QObject::connect(cancelar, &QPushButton::clicked, dono, &QDialog::reject);
    return {confirmar, cancelar};
}

}  // namespace qvor::murave::telas
