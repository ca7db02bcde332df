#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MURAVE/servicos/tela/RichTextMurave.h"
#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "MURAVE/telas/erros/UFrmMuraveFase4ErroDetalhes.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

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

const char* const kTextoFaixa = "Gerar Arquivos JSON - Nova Fase IV";

}  // namespace

int LerAmbienteFase4(const std::string& arquivoIni) {
    const auto ini = os::ArquivoIni::Ler(arquivoIni);
    return ini && ini->LerTexto("NOVA_FASE_IV", "AMBIENTE", "") == "1" ? 1 : 2;
}

void GravarAmbienteFase4(const std::string& arquivoIni, int ambiente) {
    os::ArquivoIni ini = os::ArquivoIni::Ler(arquivoIni).value_or(os::ArquivoIni{});
    ini.EscreverTexto("NOVA_FASE_IV", "AMBIENTE", std::to_string(ambiente));
    (void)ini.Salvar(arquivoIni);  // a failure to remember the environment is silent
}

std::string TextoFaixaFase4(bool producao) {
    return std::string(kTextoFaixa) + (producao ? "   |   PRODUÇÃO: os documentos vão ao TCE" : "   |   Homologação");
}

void CorFaixaFase4(bool producao, int& r, int& g, int& b) {
    if (producao) {
        r = 160, g = 0, b = 0;
    } else {
        r = 0, g = 95, b = 95;
    }
}

// ---- the generation screen ----

TFrmMuraveFase4Geracao::TFrmMuraveFase4Geracao(TContextoTelaFase4 contexto, QWidget* parent)
    : QWidget(parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("TFrmMuraveFase4Geracao"));
    setWindowTitle(QStringLiteral("MURAVE Nova Fase IV - Geração"));
    resize(1051, 697);
    auto* v = new QVBoxLayout(this);
    faixa_ = new QLabel(Q(kTextoFaixa), this);
    faixa_->setObjectName(QStringLiteral("lblTitulo"));
    faixa_->setMinimumHeight(34);
    v->addWidget(faixa_);

    auto* linha = new QGridLayout();
    linha->addWidget(new QLabel(QStringLiteral("Entidade QVOR*"), this), 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Razão Social"), this), 0, 2);
    linha->addWidget(new QLabel(QStringLiteral("C.N.P.J."), this), 0, 3);
    linha->addWidget(new QLabel(QStringLiteral("Ambiente"), this), 0, 4);
    edtEntidade_ = new QLineEdit(this);
    edtEntidade_->setObjectName(QStringLiteral("edtEntidade"));
    edtEntidade_->setMaximumWidth(80);
    edtEntidade_->installEventFilter(this);
    btnBuscaEntidade_ = new QToolButton(this);
    btnBuscaEntidade_->setObjectName(QStringLiteral("btnBuscaEntidade"));
    btnBuscaEntidade_->setText(QStringLiteral("..."));
    edtRazao_ = new QLineEdit(this);
    edtRazao_->setObjectName(QStringLiteral("edtRazaoSocial"));
    edtRazao_->setEnabled(false);
    edtCnpj_ = new QLineEdit(this);
    edtCnpj_->setObjectName(QStringLiteral("edtCnpj"));
    edtCnpj_->setEnabled(false);
    edtCnpj_->setMaximumWidth(150);
    cbbAmbiente_ = new QComboBox(this);
    cbbAmbiente_->setObjectName(QStringLiteral("cbbAmbiente"));
    btnSelecao_ = new QPushButton(QStringLiteral("&Seleção para geração"), this);
    btnSelecao_->setObjectName(QStringLiteral("btnSelecao"));
    btnLotes_ = new QPushButton(QStringLiteral("&Lotes Gerados"), this);
    btnLotes_->setObjectName(QStringLiteral("btnLotesGerados"));
    linha->addWidget(edtEntidade_, 1, 0);
    linha->addWidget(btnBuscaEntidade_, 1, 1);
    linha->addWidget(edtRazao_, 1, 2);
    linha->addWidget(edtCnpj_, 1, 3);
    linha->addWidget(cbbAmbiente_, 1, 4);
    linha->addWidget(btnSelecao_, 1, 5);
    linha->setColumnStretch(6, 1);
    linha->addWidget(btnLotes_, 1, 7);
    linha->setColumnStretch(2, 3);
    v->addLayout(linha);

    auto* bandaTipos = new QLabel(QStringLiteral("Tipos de JSON"), this);
    bandaTipos->setStyleSheet(QStringLiteral("QLabel{background:#dfe6ee;font-weight:600;padding:3px;}"));
    v->addWidget(bandaTipos);
    tipos_ = new QListWidget(this);
    tipos_->setObjectName(QStringLiteral("chkTipos"));
    tipos_->setMaximumHeight(100);
    for (const auto& t : servicos::TiposGeracaoFase4()) {
        auto* item = new QListWidgetItem(Q(t.rotulo), tipos_);
        item->setFlags(Qt::ItemIsUserCheckable);  // unchecked and disabled at first
        item->setCheckState(Qt::Unchecked);
    }
    tipos_->setEnabled(false);
    v->addWidget(tipos_);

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
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleClickTreeView(); });
    paginas_->addTab(objetos_, QStringLiteral("Objetos"));
    paginas_->addTab(arvore_, QStringLiteral("Erros"));
    v->addWidget(paginas_, 1);

    auto* rodape = new QHBoxLayout();
    btnGerar_ = new QPushButton(QStringLiteral("&Gerar"), this);
    btnGerar_->setObjectName(QStringLiteral("btnGerar"));
    btnGerar_->setMinimumWidth(110);
    rodape->addWidget(btnGerar_);
    auto* barras = new QVBoxLayout();
    barraDocumento_ = new QProgressBar(this);
    barraDocumento_->setObjectName(QStringLiteral("pbDocumento"));
    barraDocumento_->setRange(0, 0);
    barraDocumento_->setTextVisible(false);
    barraDocumento_->setMaximum(100);
    barraGeral_ = new QProgressBar(this);
    barraGeral_->setObjectName(QStringLiteral("pbGeral"));
    barraGeral_->setRange(0, 6);
    barraGeral_->setValue(0);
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
        legenda->addWidget(l, n % 4, (n / 4) * 2);
        legenda->addWidget(new QLabel(Q(texto), this), n % 4, (n / 4) * 2 + 1);
        ++n;
    }
    rodape->addLayout(legenda);
    v->addLayout(rodape);

    connect(btnBuscaEntidade_, &QToolButton::clicked, this, [this] { BuscaEntidadeQVOR(); });
    connect(btnSelecao_, &QPushButton::clicked, this, [this] { Select(); });
    connect(btnLotes_, &QPushButton::clicked, this, [this] { LotesGerados(); });
    connect(btnGerar_, &QPushButton::clicked, this, [this] {
        if (ctx_.dm) ctx_.dm->Gerar();
    });

    // the module's panel while this screen is open
    if (ctx_.dm) {
        anterior_ = ctx_.dm->Painel();
        contextoAnterior_ = ctx_.dm->ContextoGeracao();
        servicos::TContextoGeracaoFase4 g = ctx_.geracao;
        g.executor = [this](const std::function<void()>& f) { Executa(f); };
        if (!g.pedeLogin) g.pedeLogin = [this] { return PedeLogin(); };
        g.resetarSelecao = [this] { ResetarSelecao(); };
        ctx_.dm->DefineGeracao(std::move(g), this);
    }
    MostraPagina(0);
    AtualizarAmbientes();
    AtualizaFaixa();
    ResetarSelecao();
    connect(cbbAmbiente_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        AtualizarHabilitacaoTipos();
        GravarAmbiente();
        AtualizaFaixa();
    });
}

TFrmMuraveFase4Geracao::~TFrmMuraveFase4Geracao() {
    if (ctx_.dm && ctx_.dm->Painel() == this) {
        ctx_.dm->LiberaPainel(this);
        // the screen this one was opened over gets the module back
        if (anterior_) ctx_.dm->DefineGeracao(contextoAnterior_, anterior_);
    }
}

void TFrmMuraveFase4Geracao::Executa(const std::function<void()>& f) {
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

std::optional<servicos::TLoginEnvio> TFrmMuraveFase4Geracao::PedeLogin() {
    return TFrmMuraveFase4Login::Pede(ctx_.arquivoMuraveIni, this);
}

std::string TFrmMuraveFase4Geracao::EntidadeTexto() const { return S(edtEntidade_->text()); }
std::string TFrmMuraveFase4Geracao::RazaoSocial() const { return S(edtRazao_->text()); }
std::string TFrmMuraveFase4Geracao::Cnpj() const { return S(edtCnpj_->text()); }

int TFrmMuraveFase4Geracao::Ambiente() const {
    std::string digitos;
    for (char c : S(cbbAmbiente_->currentText().left(1)))
        if (c >= '0' && c <= '9') digitos += c;
    return digitos.empty() || cbbAmbiente_->currentIndex() < 0 ? 1 : std::stoi(digitos);
}

bool TFrmMuraveFase4Geracao::TipoMarcado(int i) const {
    QListWidgetItem* item = tipos_->item(i);
    return item && item->checkState() == Qt::Checked;
}

void TFrmMuraveFase4Geracao::FocaEntidade() { edtEntidade_->setFocus(); }

void TFrmMuraveFase4Geracao::Executando(bool ativo) {
    for (QWidget* w : {static_cast<QWidget*>(edtEntidade_), static_cast<QWidget*>(btnBuscaEntidade_),
                       static_cast<QWidget*>(btnSelecao_), static_cast<QWidget*>(tipos_)})
        w->setEnabled(!ativo);
    btnGerar_->setText(ativo ? QStringLiteral("&Cancelar") : QStringLiteral("&Gerar"));
    btnGerar_->setIcon(QApplication::style()->standardIcon(ativo ? QStyle::SP_BrowserStop : QStyle::SP_MediaPlay));
    if (ctx_.habilitaBotoesPrincipal) ctx_.habilitaBotoesPrincipal(!ativo);
}

void TFrmMuraveFase4Geracao::MostraPagina(int p) { paginas_->setCurrentIndex(p); }

void TFrmMuraveFase4Geracao::ImagemPagina(int p, int imagem) {
    paginas_->setTabIcon(p, p == 0 && imagem == 2 ? QApplication::style()->standardIcon(QStyle::SP_BrowserReload)
                                                  : IconeSeveridade(imagem));
}

void TFrmMuraveFase4Geracao::BarraDocumento(int posicao) {
    if (posicao > barraDocumento_->maximum()) barraDocumento_->setMaximum(posicao * 2);
    barraDocumento_->setValue(posicao);
}

void TFrmMuraveFase4Geracao::BarraGeral(int posicao, int total) {
    barraGeral_->setMaximum(total);
    barraGeral_->setValue(posicao);
}

void TFrmMuraveFase4Geracao::LimpaArvore() {
    arvore_->clear();
    nos_.clear();
    achados_.clear();  // the findings the nodes held are released with them
}

int TFrmMuraveFase4Geracao::AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) {
    QTreeWidgetItem* item = pai >= 0 && pai < static_cast<int>(nos_.size())
                                ? new QTreeWidgetItem(nos_[static_cast<size_t>(pai)])
                                : new QTreeWidgetItem(arvore_);
    item->setText(0, Q(texto));
    item->setIcon(0, IconeArvore(imagem));
    item->setData(0, Qt::UserRole, achado ? static_cast<int>(achados_.size()) : -1);
    if (achado) achados_.push_back(std::move(achado));
    if (item->parent()) item->parent()->setExpanded(true);
    nos_.push_back(item);
    return static_cast<int>(nos_.size()) - 1;
}

void TFrmMuraveFase4Geracao::ImagemNo(int no, int imagem) {
    if (no >= 0 && no < static_cast<int>(nos_.size())) nos_[static_cast<size_t>(no)]->setIcon(0, IconeArvore(imagem));
}

void TFrmMuraveFase4Geracao::LimpaObjetos() { objetos_->setRowCount(0); }

void TFrmMuraveFase4Geracao::Objeto(const std::string& nome, std::int64_t quantidade, int imagem) {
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
    objetos_->item(linha, 0)->setIcon(IconeSeveridade(imagem));
    objetos_->item(linha, 1)->setText(QString::number(quantidade));
}

void TFrmMuraveFase4Geracao::AtualizarAmbientes() {
    const QSignalBlocker b(cbbAmbiente_);
    cbbAmbiente_->clear();
    cbbAmbiente_->addItems({QStringLiteral("1 - Homologação"), QStringLiteral("2 - Produção")});
    cbbAmbiente_->setCurrentIndex(LerAmbienteFase4(ctx_.arquivoMuraveIni) == 1 ? 0 : 1);
}

void TFrmMuraveFase4Geracao::GravarAmbiente() {
    if (cbbAmbiente_->currentIndex() >= 0) GravarAmbienteFase4(ctx_.arquivoMuraveIni, cbbAmbiente_->currentIndex() + 1);
}

bool TFrmMuraveFase4Geracao::AmbienteEhProducao() const { return cbbAmbiente_->currentIndex() == 1; }

void TFrmMuraveFase4Geracao::AtualizaFaixa() {
    const bool producao = AmbienteEhProducao();
    int r = 0, g = 0, b = 0;
    CorFaixaFase4(producao, r, g, b);
    const QString cor = QColor(r, g, b).name();
    faixa_->setText(Q(TextoFaixaFase4(producao)));
    faixa_->setStyleSheet(QStringLiteral("QLabel{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1,stop:1 %1);"
                                         "color:white;font-weight:bold;font-size:14px;padding:6px;}")
                              .arg(cor));
    faixa_->setProperty("corFaixa", QColor(r, g, b));
}

void TFrmMuraveFase4Geracao::DesmarcarTipos() {
    for (int i = 0; i < tipos_->count(); ++i) tipos_->item(i)->setCheckState(Qt::Unchecked);
}

void TFrmMuraveFase4Geracao::AtualizarHabilitacaoTipos() {
    for (int i = 1; i < tipos_->count(); ++i) tipos_->item(i)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    tipos_->setEnabled(true);
}

void TFrmMuraveFase4Geracao::ResetarSelecao() {
    if (ctx_.dm) ctx_.dm->Selecao().LimpaTudo();
    DesmarcarTipos();
    AtualizarHabilitacaoTipos();
}

void TFrmMuraveFase4Geracao::BuscaEntidadeQVOR() {
    if (!ctx_.buscaEntidade) return;
    std::string empresa, nome, cgc;
    if (!ctx_.buscaEntidade(this, empresa, nome, cgc)) return;
    if (Q(empresa) != edtEntidade_->text()) ResetarSelecao();
    edtEntidade_->setText(Q(empresa));
    edtRazao_->setText(Q(nome));
    edtCnpj_->setText(Q(cgc));
}

void TFrmMuraveFase4Geracao::EntidadeQVORExit() {
    const std::string texto = os::Aparar(S(edtEntidade_->text()));
    bool inteiro = !texto.empty() && texto.size() < 10;
    for (char c : texto) inteiro = inteiro && c >= '0' && c <= '9';
    if (inteiro && ctx_.geracao.principal) {
        db::Query q(*ctx_.geracao.principal);
        q.SetSQL("SELECT FIRST 1 T.EMPRESA, T.NOME, T.CGC FROM TABEMPRESA T WHERE T.EMPRESA = :EMPRESA" +
                 pcasp::FiltraDBParticao(ctx_.geracao.particao, "T", "AND"));
        q.ParamByName("EMPRESA").SetInteger(std::stoi(texto));
        q.Open();
        if (!q.Eof()) {
            const QString codigo = Q(q.FieldByName("EMPRESA").AsString());
            if (codigo != edtEntidade_->text()) ResetarSelecao();
            edtEntidade_->setText(codigo);
            edtRazao_->setText(Q(q.FieldByName("NOME").AsString()));
            edtCnpj_->setText(Q(q.FieldByName("CGC").AsString()));
            return;
        }
        shell::MostraMensagem("Não foi encontrado a entidade do QVOR!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
    }
    ResetarSelecao();
    edtEntidade_->clear();
    edtRazao_->clear();
    edtCnpj_->clear();
}

void TFrmMuraveFase4Geracao::Select() {
    if (os::Aparar(S(edtEntidade_->text())).empty()) {
        BuscaEntidadeQVOR();
        if (os::Aparar(S(edtEntidade_->text())).empty()) {
            shell::MostraMensagem("Entidade do QVOR não Informada!!!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
            edtEntidade_->setFocus();
            return;
        }
    }
    const bool aceito = ctx_.abreSelecao && ctx_.abreSelecao(this, S(edtEntidade_->text()), Ambiente());
    DesmarcarTipos();
    if (!ctx_.dm) return;
    servicos::TDmMuraveFase4Selecao& s = ctx_.dm->Selecao();
    if (!aceito) {
        s.LimpaTudo();
        return;
    }
    const servicos::TListaSelecao* listas[5] = {&s._Editais, &s._Licitacoes, &s._Atas, &s._Ajustes, &s._Empenhos};
    for (int i = 0; i < 5; ++i)
        if (!listas[i]->Chaves.empty()) tipos_->item(i)->setCheckState(Qt::Checked);
}

void TFrmMuraveFase4Geracao::LotesGerados() {
    if (ctx_.abreLotes) ctx_.abreLotes(this);
}

void TFrmMuraveFase4Geracao::DoubleClickTreeView() {
    QTreeWidgetItem* item = arvore_->currentItem();
    if (!item || !ctx_.erroDetalhes) return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(achados_.size())) return;
    ctx_.erroDetalhes->AtualizaErro(*achados_[static_cast<size_t>(i)]);
    TFrmMuraveFase4ErroDetalhes d(ctx_.erroDetalhes->mtErroDetalhe(), this);
    d.exec();
}

void TFrmMuraveFase4Geracao::closeEvent(QCloseEvent* e) {
    if (ctx_.dm && ctx_.dm->Trabalhando()) {
        shell::MostraMensagem("Aguarde a geração finalizar!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
        e->ignore();
        return;
    }
    ResetarSelecao();
    QWidget::closeEvent(e);
}

void TFrmMuraveFase4Geracao::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    AtualizarHabilitacaoTipos();
}

bool TFrmMuraveFase4Geracao::eventFilter(QObject* o, QEvent* e) {
    if (o == edtEntidade_) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            btnBuscaEntidade_->click();
            return true;
        }
        if (e->type() == QEvent::FocusOut) EntidadeQVORExit();
    }
    return QWidget::eventFilter(o, e);
}

// ---- the login dialog ----

const TTextosDialogoMurave& TextosLoginFase4() {
    static const TTextosDialogoMurave t{"TFrmMuraveFase4Login", "MURAVE Nova Fase IV - Login",
                                        "Login - MURAVE Nova Fase IV", "FASE4"};
    return t;
}

const TTextosDialogoMurave& TextosInformacoesFase4() {
    static const TTextosDialogoMurave t{"TFrmMuraveFase4Informacoes", "MURAVE Nova Fase IV - Informações",
                                        "Informações da prestação de contas Nova Fase IV - MURAVE", ""};
    return t;
}

TFrmMuraveFase4Login::TFrmMuraveFase4Login(std::string arquivoIni, QWidget* parent)
    : TFrmMuraveFase4Login(std::move(arquivoIni), TextosLoginFase4(), parent) {}

TFrmMuraveFase4Login::TFrmMuraveFase4Login(std::string arquivoIni, const TTextosDialogoMurave& textos, QWidget* parent)
    : QDialog(parent), ini_(std::move(arquivoIni)), secao_(textos.secao) {
    setObjectName(QString::fromUtf8(textos.objeto));
    setWindowTitle(QString::fromUtf8(textos.titulo));
    setFixedSize(312, 170);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QString::fromUtf8(textos.faixa), this);
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:4px;}"));
    v->addWidget(faixa);
    auto* g = new QGridLayout();
    email_ = new QLineEdit(this);
    email_->setObjectName(QStringLiteral("edtEmail"));
    senha_ = new QLineEdit(this);
    senha_->setObjectName(QStringLiteral("edtSenha"));
    senha_->setEchoMode(QLineEdit::Password);
    g->addWidget(new QLabel(QStringLiteral("Email"), this), 0, 0);
    g->addWidget(email_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    g->addWidget(senha_, 1, 1);
    v->addLayout(g);
    guardar_ = new QCheckBox(QStringLiteral("Guardar e-mail para uso posterior"), this);
    guardar_->setObjectName(QStringLiteral("chkGuardarEmail"));
    v->addWidget(guardar_);
    auto* b = new QHBoxLayout();
    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    confirmar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    b->addStretch(1);
    b->addWidget(confirmar);
    b->addWidget(cancelar);
    v->addLayout(b);
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(email_, &QLineEdit::returnPressed, this, [this] { Confirmar(); });
    connect(senha_, &QLineEdit::returnPressed, this, [this] { Confirmar(); });
    senha_->clear();
    if (const auto ini = os::ArquivoIni::Ler(ini_)) {
        email_->setText(Q(ini->LerTexto(secao_, "API_EMAIL", "")));
        const std::string guardar = os::Maiusculas(ini->LerTexto(secao_, "API_SAVE_EMAIL", ""));
        guardar_->setChecked(guardar == "1" || guardar == "TRUE");
    }
}

void TFrmMuraveFase4Login::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (os::Aparar(S(email_->text())).empty())
        email_->setFocus();
    else
        senha_->setFocus();
}

void TFrmMuraveFase4Login::Confirmar() {
    os::ArquivoIni ini = os::ArquivoIni::Ler(ini_).value_or(os::ArquivoIni{});
    ini.EscreverTexto(secao_, "API_EMAIL", guardar_->isChecked() ? S(email_->text()) : std::string());
    ini.EscreverTexto(secao_, "API_SAVE_EMAIL", guardar_->isChecked() ? "1" : "0");
    (void)ini.Salvar(ini_);
    accept();
}

std::optional<servicos::TLoginEnvio> TFrmMuraveFase4Login::Pede(const std::string& arquivoIni, QWidget* parent) {
    return Pede(arquivoIni, TextosLoginFase4(), parent);
}

std::optional<servicos::TLoginEnvio> TFrmMuraveFase4Login::Pede(const std::string& arquivoIni,
                                                                const TTextosDialogoMurave& textos, QWidget* parent) {
    TFrmMuraveFase4Login d(arquivoIni, textos, parent);
    if (d.exec() != QDialog::Accepted) {
        d.senha_->clear();
        return std::nullopt;
    }
    servicos::TLoginEnvio r{S(d.email_->text()), S(d.senha_->text())};
    d.senha_->clear();  // the password lives only for the send
    return r;
}

// ---- the information dialog ----

TFrmMuraveFase4Informacoes::TFrmMuraveFase4Informacoes(const std::string& mensagem,
                                                       std::function<void(std::int64_t)> marcarManual, QWidget* parent)
    : TFrmMuraveFase4Informacoes(mensagem, std::move(marcarManual), TextosInformacoesFase4(), parent) {}

TFrmMuraveFase4Informacoes::TFrmMuraveFase4Informacoes(const std::string& mensagem,
                                                       std::function<void(std::int64_t)> marcarManual,
                                                       const TTextosDialogoMurave& textos, QWidget* parent)
    : QDialog(parent), marcarManual_(std::move(marcarManual)) {
    setObjectName(QString::fromUtf8(textos.objeto));
    setWindowTitle(QString::fromUtf8(textos.titulo));
    resize(621, 508);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QString::fromUtf8(textos.faixa), this);
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:4px;}"));
    v->addWidget(faixa);
    texto_ = new QTextBrowser(this);
    texto_->setObjectName(QStringLiteral("reMensagem"));
    texto_->setReadOnly(true);
    texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto_->setLineWrapMode(QTextEdit::NoWrap);
    servicos::ConfiguraLinks(*texto_);
    servicos::MostraMensagemMurave(mensagem, *texto_);  // BBCode as escaped rich text
    v->addWidget(texto_, 1);
    auto* b = new QHBoxLayout();
    btnManual_ = new QPushButton(QStringLiteral("&Marcar como envio feito manualmente"), this);
    btnManual_->setObjectName(QStringLiteral("btnMarcarManual"));
    btnManual_->setVisible(false);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    b->addWidget(btnManual_);
    b->addStretch(1);
    b->addWidget(sair);
    v->addLayout(b);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnManual_, &QPushButton::clicked, this, [this] {
        if (marcarManual_) marcarManual_(FPKLoteDoc);  // the dialog stays open
    });
}

void TFrmMuraveFase4Informacoes::MostraMarcarManual(bool mostra) { btnManual_->setVisible(mostra); }

}  // namespace qvor::murave::telas
