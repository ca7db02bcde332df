#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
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
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "integration/QEL.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

void Aviso(const std::string& texto) {
    shell::MostraMensagem(texto, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
}

// The tree's pictures: 0 correct, 1 incorrect, 2 a finding, 8 being generated.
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

// A whole number of at most nine digits (leading zeros allowed), else nothing.
std::optional<long long> Inteiro(const std::string& texto) {
    const std::string t = os::Aparar(texto);
    if (t.empty() || t.size() > 18) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(t);
}

TAberturasFase5& Aberturas() {
    static TAberturasFase5 a;
    return a;
}

}  // namespace

void DefineAberturasFase5(TAberturasFase5 aberturas) { Aberturas() = std::move(aberturas); }
const TAberturasFase5& AberturasFase5() { return Aberturas(); }

const TTextosDialogoMurave& TextosLoginFase5() {
    static const TTextosDialogoMurave t{"TFrmMuraveFase5Login", "MURAVE Fase V - Login", "Login - MURAVE Fase V", "FASE5"};
    return t;
}

const TTextosDialogoMurave& TextosInformacoesFase5() {
    static const TTextosDialogoMurave t{"TFrmMuraveFase5Informacoes", "MURAVE Fase V - Informações",
                                        "Informações da prestação de contas FASE V - MURAVE", ""};
    return t;
}

TFrmMuraveFase5Informacoes::TFrmMuraveFase5Informacoes(const std::string& mensagem, QWidget* parent)
    : TFrmMuraveFase4Informacoes(
          mensagem,
          [](std::int64_t chave) {
              if (AberturasFase5().marcarEnvioManual) AberturasFase5().marcarEnvioManual(chave);
          },
          TextosInformacoesFase5(), parent) {}

// ---- the generation screen ----

TFrmMuraveFase5Geracao::TFrmMuraveFase5Geracao(TContextoTelaFase5 contexto, QWidget* parent)
    : QWidget(parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("TFrmMuraveFase5Geracao"));
    setWindowTitle(QStringLiteral("MURAVE Fase V - Geração"));
    resize(1051, 697);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Gerar Arquivos JSON - Fase V"), this);
    faixa->setObjectName(QStringLiteral("lblTitulo"));
    faixa->setMinimumHeight(34);
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;font-size:14px;padding:6px;}"));
    v->addWidget(faixa);

    auto* topo = new QHBoxLayout();
    auto* linhas = new QGridLayout();
    auto novoEdit = [this](const char* nome, bool leitura, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        if (leitura) e->setReadOnly(true), e->setEnabled(false);
        if (largura > 0) e->setMaximumWidth(largura);
        return e;
    };
    auto novaBusca = [this](const char* nome) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setText(QStringLiteral("..."));
        return b;
    };
    edtQel_ = novoEdit("edtEntidadeQEL", false, 80);
    btnBuscaQel_ = novaBusca("btnBuscaEntidadeQEL");
    edtRazaoQel_ = novoEdit("edtRazaoSocialQEL", true, 0);
    edtCnpjQel_ = novoEdit("edtCnpjQEL", true, 150);
    btnSelecao_ = new QPushButton(QStringLiteral("&Seleção para geração"), this);
    btnSelecao_->setObjectName(QStringLiteral("btnSelecao"));
    edtEntidade_ = novoEdit("edtEntidade", false, 80);
    btnBuscaEntidade_ = novaBusca("btnBuscaEntidade");
    edtRazao_ = novoEdit("edtRazaoSocial", true, 0);
    edtCnpj_ = novoEdit("edtCnpj", true, 150);
    cbbAmbiente_ = new QComboBox(this);
    cbbAmbiente_->setObjectName(QStringLiteral("cbbAmbiente"));
    linhas->addWidget(new QLabel(QStringLiteral("Entidade QEL*"), this), 0, 0);
    linhas->addWidget(new QLabel(QStringLiteral("Razão Social"), this), 0, 2);
    linhas->addWidget(new QLabel(QStringLiteral("C.N.P.J."), this), 0, 3);
    linhas->addWidget(edtQel_, 1, 0);
    linhas->addWidget(btnBuscaQel_, 1, 1);
    linhas->addWidget(edtRazaoQel_, 1, 2);
    linhas->addWidget(edtCnpjQel_, 1, 3);
    linhas->addWidget(btnSelecao_, 1, 4);
    linhas->addWidget(new QLabel(QStringLiteral("Entidade QVOR*"), this), 2, 0);
    linhas->addWidget(new QLabel(QStringLiteral("Razão Social"), this), 2, 2);
    linhas->addWidget(new QLabel(QStringLiteral("C.N.P.J."), this), 2, 3);
    linhas->addWidget(new QLabel(QStringLiteral("Ambiente"), this), 2, 4);
    linhas->addWidget(edtEntidade_, 3, 0);
    linhas->addWidget(btnBuscaEntidade_, 3, 1);
    linhas->addWidget(edtRazao_, 3, 2);
    linhas->addWidget(edtCnpj_, 3, 3);
    linhas->addWidget(cbbAmbiente_, 3, 4);
    linhas->setColumnStretch(2, 3);
    topo->addLayout(linhas, 1);
    auto* direita = new QVBoxLayout();
    btnAnalise_ = new QPushButton(QStringLiteral("&Análise de Erros"), this);
    btnAnalise_->setObjectName(QStringLiteral("btnAnaliseErros"));
    btnLotes_ = new QPushButton(QStringLiteral("&Lotes Gerados"), this);
    btnLotes_->setObjectName(QStringLiteral("btnLotesGerados"));
    direita->addWidget(btnAnalise_);
    direita->addWidget(btnLotes_);
    direita->addStretch(1);
    topo->addLayout(direita);
    v->addLayout(topo);

    auto* bandaTipos = new QLabel(QStringLiteral("Tipos de JSON"), this);
    bandaTipos->setStyleSheet(QStringLiteral("QLabel{background:#dfe6ee;font-weight:600;padding:3px;}"));
    v->addWidget(bandaTipos);
    tipos_ = new QListWidget(this);
    tipos_->setObjectName(QStringLiteral("chkTipos"));
    tipos_->setMaximumHeight(100);
    for (const auto& t : servicos::TiposGeracaoFase5()) {
        auto* item = new QListWidgetItem(Q(t.rotulo), tipos_);
        item->setFlags(Qt::ItemIsEnabled);  // checked by the selection only
        item->setCheckState(Qt::Unchecked);
    }
    v->addWidget(tipos_);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("pgcStatus"));
    paginas_->setTabPosition(QTabWidget::South);
    objetos_ = new QTableWidget(0, 2, paginas_);
    objetos_->setObjectName(QStringLiteral("lvObjetos"));
    objetos_->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Reg.")});
    objetos_->setColumnWidth(0, 300);
    objetos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    btnGerar_->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaPlay));
    rodape->addWidget(btnGerar_);
    auto* tempo = new QVBoxLayout();
    tempo->addWidget(new QLabel(QStringLiteral("Tempo Estimado"), this));
    tempo->addWidget(new QLabel(QStringLiteral("00:00:00"), this));
    rodape->addLayout(tempo);
    auto* barras = new QVBoxLayout();
    barraDocumento_ = new QProgressBar(this);
    barraDocumento_->setObjectName(QStringLiteral("pbDocumento"));
    barraDocumento_->setRange(0, 1);
    barraDocumento_->setValue(0);
    barraGeral_ = new QProgressBar(this);
    barraGeral_->setObjectName(QStringLiteral("pbGeral"));
    barraGeral_->setRange(0, 1);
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

    for (QLineEdit* e : {edtQel_, edtEntidade_}) e->installEventFilter(this);
    connect(btnBuscaEntidade_, &QToolButton::clicked, this, [this] { BuscaEntidadeQVOR(); });
    connect(btnBuscaQel_, &QToolButton::clicked, this, [this] { BuscaEntidadeQEL(); });
    connect(btnSelecao_, &QPushButton::clicked, this, [this] { Select(); });
    connect(btnAnalise_, &QPushButton::clicked, this, [this] { AnaliseGeral(); });
    connect(btnLotes_, &QPushButton::clicked, this, [this] { LotesGerados(); });
    connect(btnGerar_, &QPushButton::clicked, this, [this] {
        if (ctx_.dm) ctx_.dm->Gerar();
    });

    // the module's panel while this screen is open
    if (ctx_.dm) {
        anterior_ = ctx_.dm->Painel();
        contextoAnterior_ = ctx_.dm->ContextoGeracao();
        servicos::TContextoGeracaoFase5 g = ctx_.geracao;
        g.executor = [this](const std::function<void()>& f) { Executa(f); };
        if (!g.pedeLogin) g.pedeLogin = [this] { return TFrmMuraveFase5Login::Pede(ctx_.arquivoMuraveIni, this); };
        g.resetarSelecao = [this] { ResetarSelecao(); };
        ctx_.dm->DefineGeracao(std::move(g), this);
    }
    MostraPagina(0);
    if (ctx_.fase5) ctx_.fase5->AtualizaAPI();
    AtualizarAmbientes();
    ResetarSelecao();
}

TFrmMuraveFase5Geracao::~TFrmMuraveFase5Geracao() {
    if (ctx_.dm && ctx_.dm->Painel() == this) {
        ctx_.dm->LiberaPainel(this);
        if (anterior_) ctx_.dm->DefineGeracao(contextoAnterior_, anterior_);
    }
}

void TFrmMuraveFase5Geracao::Executa(const std::function<void()>& f) {
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

std::string TFrmMuraveFase5Geracao::EntidadeTexto() const { return S(edtEntidade_->text()); }
std::string TFrmMuraveFase5Geracao::RazaoSocial() const { return S(edtRazao_->text()); }
std::string TFrmMuraveFase5Geracao::Cnpj() const { return S(edtCnpj_->text()); }
std::string TFrmMuraveFase5Geracao::EntidadeQelTexto() const { return S(edtQel_->text()); }
std::string TFrmMuraveFase5Geracao::RazaoSocialQel() const { return S(edtRazaoQel_->text()); }
std::string TFrmMuraveFase5Geracao::CnpjQel() const { return S(edtCnpjQel_->text()); }

int TFrmMuraveFase5Geracao::Ambiente() const {
    std::string digitos;
    for (char c : S(cbbAmbiente_->currentText().left(1)))
        if (c >= '0' && c <= '9') digitos += c;
    return digitos.empty() ? 1 : std::stoi(digitos);
}

bool TFrmMuraveFase5Geracao::TipoMarcado(int i) const {
    QListWidgetItem* item = tipos_->item(i);
    return item && item->checkState() == Qt::Checked;
}

void TFrmMuraveFase5Geracao::FocaEntidade() { edtEntidade_->setFocus(); }
void TFrmMuraveFase5Geracao::FocaEntidadeQel() { edtQel_->setFocus(); }

void TFrmMuraveFase5Geracao::Executando(bool ativo) {
    for (QWidget* w : {static_cast<QWidget*>(edtEntidade_), static_cast<QWidget*>(btnBuscaEntidade_),
                       static_cast<QWidget*>(edtQel_), static_cast<QWidget*>(btnBuscaQel_),
                       static_cast<QWidget*>(btnSelecao_), static_cast<QWidget*>(tipos_)})
        w->setEnabled(!ativo);
    btnGerar_->setText(ativo ? QStringLiteral("&Cancelar") : QStringLiteral("&Gerar"));
    btnGerar_->setIcon(QApplication::style()->standardIcon(ativo ? QStyle::SP_BrowserStop : QStyle::SP_MediaPlay));
    if (ctx_.habilitaBotoesPrincipal) ctx_.habilitaBotoesPrincipal(!ativo);
}

void TFrmMuraveFase5Geracao::MostraPagina(int p) { paginas_->setCurrentIndex(p); }

void TFrmMuraveFase5Geracao::ImagemPagina(int p, int imagem) {
    QStyle* s = QApplication::style();
    QIcon icone;
    if (p == 0 && imagem == 2) icone = s->standardIcon(QStyle::SP_BrowserReload);
    else if (imagem == 3) icone = s->standardIcon(QStyle::SP_MessageBoxCritical);
    else if (imagem == 2) icone = s->standardIcon(QStyle::SP_MessageBoxWarning);
    paginas_->setTabIcon(p, icone);
}

void TFrmMuraveFase5Geracao::BarraDocumento(int posicao) {
    if (posicao > barraDocumento_->maximum()) barraDocumento_->setMaximum(posicao);
    barraDocumento_->setValue(posicao);
}

void TFrmMuraveFase5Geracao::TotalDocumentos(int total) {
    barraDocumento_->setMaximum(std::max(total, 1));
    barraDocumento_->setValue(0);
}

void TFrmMuraveFase5Geracao::BarraGeral(int posicao, int total) {
    barraGeral_->setMaximum(std::max(total, 1));
    barraGeral_->setValue(posicao);
}

void TFrmMuraveFase5Geracao::LimpaArvore() {
    arvore_->clear();
    nos_.clear();
    achados_.clear();  // the findings the nodes held are released with them
}

int TFrmMuraveFase5Geracao::AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) {
    QTreeWidgetItem* item = pai >= 0 && pai < static_cast<int>(nos_.size())
                                ? new QTreeWidgetItem(nos_[static_cast<size_t>(pai)])
                                : new QTreeWidgetItem(arvore_);
    item->setText(0, Q(texto));
    item->setIcon(0, IconeArvore(imagem));
    item->setData(0, Qt::UserRole, achado ? static_cast<int>(achados_.size()) : -1);
    if (achado) {
        item->setToolTip(0, Q(achado->ErrorMessage()));
        achados_.push_back(std::move(achado));
    }
    if (item->parent()) item->parent()->setExpanded(true);
    nos_.push_back(item);
    return static_cast<int>(nos_.size()) - 1;
}

void TFrmMuraveFase5Geracao::ImagemNo(int no, int imagem) {
    if (no >= 0 && no < static_cast<int>(nos_.size())) nos_[static_cast<size_t>(no)]->setIcon(0, IconeArvore(imagem));
}

void TFrmMuraveFase5Geracao::LimpaObjetos() { objetos_->setRowCount(0); }

void TFrmMuraveFase5Geracao::Objeto(const std::string& nome, std::int64_t quantidade, int) {
    const int linha = objetos_->rowCount();
    objetos_->insertRow(linha);
    objetos_->setItem(linha, 0, new QTableWidgetItem(Q(nome)));
    objetos_->setItem(linha, 1, new QTableWidgetItem(QString::number(quantidade)));
}

void TFrmMuraveFase5Geracao::AtualizarAmbientes() {
    const QSignalBlocker b(cbbAmbiente_);
    cbbAmbiente_->clear();
    cbbAmbiente_->addItem(QStringLiteral("1 - Homologação"));
    cbbAmbiente_->setCurrentIndex(0);
}

void TFrmMuraveFase5Geracao::DesmarcarTipos() {
    for (int i = 0; i < tipos_->count(); ++i) tipos_->item(i)->setCheckState(Qt::Unchecked);
}

void TFrmMuraveFase5Geracao::ResetarSelecao() {
    if (ctx_.dm) ctx_.dm->Selecao().LimpaTudo();
    DesmarcarTipos();
}

void TFrmMuraveFase5Geracao::LimpaEntidade(QLineEdit* codigo, QLineEdit* razao, QLineEdit* cnpj) {
    ResetarSelecao();
    codigo->clear();
    razao->clear();
    cnpj->clear();
}

void TFrmMuraveFase5Geracao::BuscaEntidadeQVOR() {
    if (!ctx_.buscaEntidade) return;
    std::string empresa, nome, cgc;
    if (!ctx_.buscaEntidade(this, empresa, nome, cgc)) return;
    if (Q(empresa) != edtEntidade_->text()) ResetarSelecao();
    edtEntidade_->setText(Q(empresa));
    edtRazao_->setText(Q(nome));
    edtCnpj_->setText(Q(cgc));
}

void TFrmMuraveFase5Geracao::EntidadeQVORExit() {
    const auto codigo = Inteiro(S(edtEntidade_->text()));
    if (codigo && *codigo <= INT32_MAX && ctx_.geracao.principal) {
        db::Query q(*ctx_.geracao.principal);
        q.SetSQL("SELECT FIRST 1 T.EMPRESA, T.NOME, T.CGC FROM TABEMPRESA T WHERE T.EMPRESA = :EMPRESA" +
                 pcasp::FiltraDBParticao(ctx_.geracao.particao, "T", "AND"));
        q.ParamByName("EMPRESA").SetInteger(*codigo);
        q.Open();
        if (!q.Eof()) {
            const QString texto = QString::number(q.FieldByName("EMPRESA").AsInt64());
            if (texto != edtEntidade_->text()) ResetarSelecao();
            edtEntidade_->setText(texto);
            edtRazao_->setText(Q(q.FieldByName("NOME").AsString()));
            edtCnpj_->setText(Q(q.FieldByName("CGC").AsString()));
            return;
        }
        Aviso("Não foi encontrado a entidade do QVOR!");
    } else if (codigo) {
        Aviso("Não foi encontrado a entidade do QVOR!");
    }
    LimpaEntidade(edtEntidade_, edtRazao_, edtCnpj_);
}

void TFrmMuraveFase5Geracao::BuscaEntidadeQEL() {
    if (!ctx_.fase5) return;
    TFrmMuraveFase5Entidades d(*ctx_.fase5, this);
    if (d.exec() != QDialog::Accepted) return;
    db::MemTable& t = ctx_.fase5->mmtblEntidades();
    if (!t.Active() || t.RecordCount() == 0) return;
    const QString codigo = QString::number(t.FieldByName("CODIGO").AsInt64());
    if (codigo != edtQel_->text()) ResetarSelecao();
    edtQel_->setText(codigo);
    edtRazaoQel_->setText(Q(t.FieldByName("NOME").AsString()));
    edtCnpjQel_->setText(Q(t.FieldByName("CNPJ").AsString()));
}

void TFrmMuraveFase5Geracao::EntidadeQELExit() {
    if (ctx_.fase5) ctx_.fase5->GaranteEntidades();
    const auto codigo = Inteiro(S(edtQel_->text()));
    if (codigo && ctx_.fase5) {
        if (ctx_.fase5->LocalizaEntidade(*codigo)) {
            db::MemTable& t = ctx_.fase5->mmtblEntidades();
            const QString texto = QString::number(t.FieldByName("CODIGO").AsInt64());
            if (texto != edtQel_->text()) ResetarSelecao();
            edtQel_->setText(texto);
            edtRazaoQel_->setText(Q(t.FieldByName("NOME").AsString()));
            edtCnpjQel_->setText(Q(t.FieldByName("CNPJ").AsString()));
            return;
        }
        Aviso("Não foi encontrado a entidade!");
    }
    LimpaEntidade(edtQel_, edtRazaoQel_, edtCnpjQel_);
}

void TFrmMuraveFase5Geracao::Select() {
    if (os::Aparar(S(edtEntidade_->text())).empty()) {
        BuscaEntidadeQVOR();
        if (os::Aparar(S(edtEntidade_->text())).empty()) {
            Aviso("Entidade do QVOR não Informada!!!");
            edtEntidade_->setFocus();
            return;
        }
    }
    if (os::Aparar(S(edtQel_->text())).empty()) {
        BuscaEntidadeQEL();
        if (os::Aparar(S(edtQel_->text())).empty()) {
            Aviso("Entidade do QEL não Informada!!!");
            edtQel_->setFocus();
            return;
        }
    }
    if (!ctx_.dm) return;
    servicos::TDmMuraveFase5Selecao& s = ctx_.dm->Selecao();
    const bool aceito = servicos::AbreSelecaoFase5(s, os::Aparar(S(edtQel_->text())), os::Aparar(S(edtEntidade_->text())));
    DesmarcarTipos();
    if (!aceito) {
        s.LimpaTudo();
        return;
    }
    for (int i = 0; i < 5; ++i)
        if (!s.Lista(servicos::TiposGeracaoFase5()[static_cast<size_t>(i)].tipo).Chaves.empty())
            tipos_->item(i)->setCheckState(Qt::Checked);
}

void TFrmMuraveFase5Geracao::AnaliseGeral() {
    integracao::TIntegracaoQEL* qel = ctx_.geracao.qel ? ctx_.geracao.qel() : servicos::TIntegracoes::IntegracaoQEL();
    bool ok = false;
    try {
        ok = qel && qel->Integrado() && qel->Test(ctx_.geracao.exercicio, false);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        Aviso("Para acessar esta tela o sistema deve estar integrado com o QEL e funcionando!");
        return;
    }
    if (AberturasFase5().analiseGeral) AberturasFase5().analiseGeral(this);
}

void TFrmMuraveFase5Geracao::LotesGerados() {
    if (AberturasFase5().lotesGerados) AberturasFase5().lotesGerados(this);
}

void TFrmMuraveFase5Geracao::DoubleClickTreeView() {
    QTreeWidgetItem* item = arvore_->currentItem();
    if (!item) return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(achados_.size())) return;  // kind and agreement nodes hold no finding
    if (AberturasFase5().detalheErro) AberturasFase5().detalheErro(this, achados_[static_cast<size_t>(i)]);
}

void TFrmMuraveFase5Geracao::closeEvent(QCloseEvent* e) {
    if (ctx_.dm && ctx_.dm->Trabalhando()) {
        Aviso("Aguarde a geração finalizar!");
        e->ignore();
        return;
    }
    ResetarSelecao();
    QWidget::closeEvent(e);
}

bool TFrmMuraveFase5Geracao::TeclaBusca(int tecla) {
    if (ctx_.dm && ctx_.dm->Trabalhando()) return false;
    if (tecla == Qt::Key_F2) {
        BuscaEntidadeQVOR();
        return true;
    }
    if (tecla == Qt::Key_F3) {
        BuscaEntidadeQEL();
        return true;
    }
    return false;
}

void TFrmMuraveFase5Geracao::keyPressEvent(QKeyEvent* e) {
    if (TeclaBusca(e->key())) return;
    QWidget::keyPressEvent(e);
}

bool TFrmMuraveFase5Geracao::eventFilter(QObject* o, QEvent* e) {
    if (o == edtEntidade_ || o == edtQel_) {
        if (e->type() == QEvent::KeyPress && TeclaBusca(static_cast<QKeyEvent*>(e)->key())) return true;
        if (e->type() == QEvent::FocusOut && !saindo_) {
            // a message or dialog taking the focus is no exit of the edit
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                saindo_ = true;
                if (o == edtEntidade_)
                    EntidadeQVORExit();
                else
                    EntidadeQELExit();
                saindo_ = false;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---- the third-sector entity search ----

TFrmMuraveFase5Entidades::TFrmMuraveFase5Entidades(servicos::TDmMuraveFase5& fase5, QWidget* parent)
    : QDialog(parent), fase5_(fase5) {
    setObjectName(QStringLiteral("TFrmMuraveFase5Entidades"));
    setWindowTitle(QStringLiteral("Pesquisa de Entidades do Terceiro Setor"));
    resize(640, 420);
    fase5_.GaranteEntidades();
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("   PESQUISA ENTIDADES TERCEIRO SETOR"), this);
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:4px;}"));
    v->addWidget(faixa);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdEntidades"));
    db::MemTable& t = fase5_.mmtblEntidades();
    if (!t.Active()) t.Open();
    modelo_ = std::make_unique<ui::ModeloDataset>(
        t,
        std::vector<ui::ColunaGrade>{{"CODIGO", QStringLiteral("Código"), 80, false},
                                     {"NOME", QStringLiteral("Nome"), 340, false},
                                     {"CNPJ", QStringLiteral("CNPJ"), 150, false}},
        ui::CoresGrade{QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C)});
    modelo_->ordenaPor = [&t](const std::string& campo) {
        shell::OrdenaDataSet(t, campo);
        return true;
    };
    grade_->setModel(modelo_.get());
    ui::LigaGrade(*grade_, *modelo_, true);
    v->addWidget(grade_, 1);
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
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, &QDialog::accept);
}

TFrmMuraveFase5Entidades::~TFrmMuraveFase5Entidades() { grade_->setModel(nullptr); }

}  // namespace qvor::murave::telas
