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
    : TFrmMuraveGeracao(RotulosDosTipos(servicos::TiposGeracaoFase4()), Qt::ItemIsUserCheckable, parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("TFrmMuraveFase4Geracao"));
    setWindowTitle(QStringLiteral("MURAVE Nova Fase IV - Geração"));
    habilitaPrincipal_ = ctx_.habilitaBotoesPrincipal;
    buscaEntidade_ = ctx_.buscaEntidade;
    auto* v = new QVBoxLayout(this);
    faixa_ = NovaFaixa(v, kTextoFaixa);

    auto* linha = new QGridLayout();
    linha->addWidget(new QLabel(QStringLiteral("Entidade QVOR*"), this), 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Razão Social"), this), 0, 2);
    linha->addWidget(new QLabel(QStringLiteral("C.N.P.J."), this), 0, 3);
    linha->addWidget(new QLabel(QStringLiteral("Ambiente"), this), 0, 4);
    edtEntidade_->installEventFilter(this);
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
    tipos_->setEnabled(false);  // unchecked and disabled at first
    barraDocumento_->setTextVisible(false);
    barraDocumento_->setRange(0, 100);
    barraGeral_->setRange(0, 6);
    MontaCorpo(v, false);

    vinculo_.Liga(ctx_.dm, ctx_.geracao, this,
                  [this] { return TFrmMuraveFase4Login::Pede(ctx_.arquivoMuraveIni, this); },
                  [this] { ResetarSelecao(); });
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

void TFrmMuraveFase4Geracao::Gerar() {
    if (ctx_.dm) ctx_.dm->Gerar();
}

bool TFrmMuraveFase4Geracao::Trabalhando() const { return ctx_.dm && ctx_.dm->Trabalhando(); }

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

void TFrmMuraveFase4Geracao::AtualizarHabilitacaoTipos() {
    // the list itself stays as it is: disabled at first, enabled with the entry controls after a run
    for (int i = 1; i < tipos_->count(); ++i) tipos_->item(i)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
}

void TFrmMuraveFase4Geracao::ResetarSelecao() {
    if (ctx_.dm) ctx_.dm->Selecao().LimpaTudo();
    DesmarcarTipos();
    AtualizarHabilitacaoTipos();
}

void TFrmMuraveFase4Geracao::EntidadeQVORExit() { LeEntidadeQVOR(ctx_.geracao.principal, ctx_.geracao.particao); }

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
    const jsonschema::IErrorPtr achado = AchadoAtual();
    if (!achado || !ctx_.erroDetalhes) return;
    ctx_.erroDetalhes->AtualizaErro(*achado);
    TFrmMuraveFase4ErroDetalhes d(ctx_.erroDetalhes->mtErroDetalhe(), this);
    d.exec();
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
    senha_->setStyleSheet(QStringLiteral("QLineEdit{lineedit-password-character:42;}"));  // "*" for each character
    g->addWidget(new QLabel(QStringLiteral("Email"), this), 0, 0);
    g->addWidget(email_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    g->addWidget(senha_, 1, 1);
    v->addLayout(g);
    guardar_ = new QCheckBox(QStringLiteral("Guardar e-mail para uso posterior"), this);
    guardar_->setObjectName(QStringLiteral("chkGuardarEmail"));
    v->addWidget(guardar_);
    const TBotoesDialogo botoes = BotoesConfirmarCancelar(this, v);
    connect(botoes.confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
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
