/*
 * Builds and runs the program's main window: a side bar of grouped buttons, a header, an MDI area
 * for the working screens and a status bar. The constructor creates the widgets first, then fills
 * them from the database queries in dm_ and hands the integrations and services callbacks that
 * read dm_ when called. The first show applies the signed-in user, the button rights and the PPA
 * cycle. A click on a guarded button goes through Pode and then, for most of them, through
 * AbreFilho, which closes the current screen before it opens the next. A run switches the buttons
 * off and on through HabilitaBotoesExecucao, and closing under a run is retried until the screen
 * lets go.
 */
#include "UPrincipalMurave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/servicos/tela/AvisosServicoTela.h"
#include "MURAVE/telas/TelasMurave.h"
#include "platform/db/Connection.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "platform/os/Sinais.h"
#include "shell/RotinasGerais.h"
#include "shell/forms/PosicaoDialogos.h"
#include "shell/messages/Mensagens.h"
#include "shell/permissoes/uDmMuravePermissao.h"
#include "shell/permissoes/uMuravePermissoes.h"
#include "telas/programa/ContextoPrograma.h"

namespace qvor::app {
namespace {

// Empty until FormShow reads CGC from the client query, and empty again when that query has no
// row. CNPJCliente hands out a reference to this string, so a caller that keeps the reference sees
// the later value.
std::string g_cnpjCliente;

constexpr int kCorBarra = 6250240;  // the bar's colour as the design stores it (blue, green, red bytes)

// Unpacks kCorBarra from its lowest byte upwards, red first. 6250240 is 95 * 65536 + 95 * 256 + 0,
// so the result is "rgb(0,95,95)".
QString CorBarraCss() {
    const int r = kCorBarra & 0xFF, g = (kCorBarra >> 8) & 0xFF, b = (kCorBarra >> 16) & 0xFF;
    return QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The product's mark on the header: a white tile with the bar's colour and the initial of the family.
QPixmap Logotipo(int lado) {
    // A new pixmap holds undefined pixels, so the transparent fill must come first; it also lets
    // the header's colour show around the rounded corners. With a side of 40 the corner radius is
    // about 6.7 and the letter is 26 pixels high, as 40 * 2 / 3 is integer division.
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter g(&px);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
    const int r = kCorBarra & 0xFF, gr = (kCorBarra >> 8) & 0xFF, b = (kCorBarra >> 16) & 0xFF;
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(lado * 2 / 3);
    g.setFont(f);
    g.setPen(QColor(r, gr, b));
    g.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("Q"));
    return px;
}

void Caixa(const std::string& texto, ui::TipoDialogo tipo, const std::string& titulo) {
    shell::MostraDialogoPadrao(texto, tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, titulo);
}

// One guarded button: its key and the words of the refusal.
struct Guarda {
    const char* botao;
    const char* chave;
    const char* acao;
};

// The first column must match the object names given in MontaTela, because both Pode and
// HabilitaBotoes work from it. A button left out of this table is neither greyed by a right nor
// refused by Pode; BtnPermissoes and BtnInstrucoes are such buttons.
constexpr Guarda kGuardas[] = {
    {"BTNCONFIG", "MURAVE_CONFIG", "abrir as Configurações Iniciais"},
    {"BtnPlanejamento", "MURAVE_PLANEJAMENTO", "abrir o Planejamento"},
    {"btnMovimentos", "MURAVE_MOVIMENTOS", "abrir os Movimentos Mensais"},
    {"BtnLicit", "MURAVE_LICITACOES", "abrir as Licitações"},
    {"BtnContasAnuais", "MURAVE_CONTASANUAIS", "abrir as Contas Anuais"},
    {"BtnAbrirArq", "MURAVE_ABRIRXML", "abrir arquivos XML"},
    {"btnFaseIV", "MURAVE_F4", "abrir a Nova Fase IV"},
    {"BtnFaseV", "MURAVE_F5", "abrir a Fase V"},
    {"BtnColetor", "MURAVE_COLETOR", "abrir o Coletor MURAVE"},
    {"BtnSiteMurave", "MURAVE_SITE", "consultar a situação do envio no site do MURAVE"},
};

// Watches a working window and the work area: whenever the window's content can no longer shrink to the
// work area (its content grew, the area shrank), the content moves into a scroll area and the window is
// maximized again, so that its last line stays within reach.
class TVigiaRolagem : public QObject {
public:
    // The window is the parent, so the watcher is destroyed with it and needs no other owner. Qt
    // drops the event filters of a destroyed object by itself, which matters for the work area
    // because it outlives the window.
    TVigiaRolagem(QMdiSubWindow* janela, QWidget* tela, QWidget* area) : QObject(janela), janela_(janela), tela_(tela), area_(area) {
        tela->installEventFilter(this);
        area->installEventFilter(this);
    }
    // A LayoutRequest on the screen means its content's size needs may have changed; a Resize on
    // the area means the room has. The answer is false in both cases, so the events still reach
    // their widgets.
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((o == tela_ && e->type() == QEvent::LayoutRequest) || (o == area_ && e->type() == QEvent::Resize))
            if (!pendente_) {
                // Joins a burst of events into one check: until Confere clears the flag, further
                // events add nothing. The zero timer lets the layout settle first, since sizes
                // read inside the event could still be the old ones.
                pendente_ = true;
                QTimer::singleShot(0, this, [this] { Confere(); });
            }
        return false;
    }

private:
    void Confere() {
        pendente_ = false;
        // The pointers turn null when their widgets are destroyed, which can happen between the
        // event and this delayed call. A window that is not maximized is left at the size it has.
        if (!tela_ || !area_ || !janela_ || !janela_->isMaximized()) return;
        // What the window's frame and title take from the content. If the window is 1000x700 and
        // the screen in it 992x670, the frame is 8x30, and an area of 1000x700 leaves 992x670 for
        // the content. A negative difference counts as zero, so the content is not offered more
        // than the area.
        const QSize moldura = janela_->size() - tela_->size();
        if (shell::ConteudoEmRolagem(*tela_, area_->size() - moldura.expandedTo(QSize(0, 0)))) janela_->showMaximized();
    }
    QPointer<QMdiSubWindow> janela_;
    QPointer<QWidget> tela_, area_;
    bool pendente_ = false;
};

// Asks for the right at the moment of the click, even though HabilitaBotoes may already have
// greyed the button. The name is compared as a std::string because comparing two char pointers
// would compare addresses. A name that is not in kGuardas is allowed.
bool Pode(const char* botao) {
    for (const auto& g : kGuardas)
        if (std::string(botao) == g.botao) return shell::permissoes::PodeOuAvisaPermissao(g.chave, g.acao);
    return true;
}

}  // namespace

const std::string& CNPJCliente() { return g_cnpjCliente; }

int CicloPPA(const std::string& mexer) {
    // a fiscal year that is not a number has no cycle: the conversion error stops the update
    const int ano = shell::StrToInt(shell::Trim(mexer));
    // Cycles last four years and start in 2006: 2006 to 2009 give 1, 2010 gives 2, and 2026 gives
    // 20 / 4 + 1 = 6, the highest. Years outside 2006 to 2029 give 0, so the upper limit must move
    // before a seventh cycle can come out.
    if (ano < 2006 || ano > 2029) return 0;
    return (ano - 2006) / 4 + 1;
}

// With captions, 170 is the floor: a needed width of 150 gives 170 and one of 230 gives 230.
// Without captions only the window's height counts: 855 still gives 69, and 856 gives 52.
int LarguraBarra(bool rotulosVisiveis, int alturaJanela, int larguraRotulos) {
    if (rotulosVisiveis) return std::max(170, larguraRotulos);
    return alturaJanela > 855 ? 52 : 69;
}

// MontaTela has to run first, because the rest of the constructor writes to the status labels and
// disables buttons that it creates.
TFrmPrincipalMurave::TFrmPrincipalMurave(datamodules::TDM& dm, QWidget* parent) : QMainWindow(parent), dm_(dm) {
    setObjectName(QStringLiteral("FrmPrincipalMurave"));
    setWindowTitle(QString::fromUtf8(kCaptionDesign));
    MontaTela();

    // FormCreate
    const std::string exe = datamodules::CaminhosPrograma().PastaExecutavel() + "MURAVE8_" +
                            datamodules::kAnoLayoutPrograma + ".exe";
    {
        // This connection is opened for the one version query and closed right after it. A VERSAO
        // table without rows is recorded as version 0.
        dm_.ConexaoPCASP.Open();
        dm_.CdsPCasp.Close();
        dm_.CdsPCasp.SetSQL("SELECT FIRST 1 NROVERSAO FROM VERSAO ");
        dm_.CdsPCasp.Open();
        datamodules::GlobaisBaseDados().VersaoPCASP = dm_.CdsPCasp.Eof() ? 0 : dm_.CdsPCasp.FieldByName("NROVERSAO").AsInteger();
        dm_.CdsPCasp.Close();
        dm_.ConexaoPCASP.Close();
    }
    const std::string versao = shell::VersaoExecutavel("", "");
    // The long title carries the executable's modification date, so it is set only when a file
    // with the expected name exists in the program's folder. Otherwise the design caption set
    // above stays.
    const QFileInfo arquivo(Q(exe));
    if (arquivo.exists())
        setWindowTitle(QStringLiteral("QVOR 8.0 - MÓDULO MURAVE(") + datamodules::kAnoLayoutPrograma +
                       QStringLiteral(") - Atualizado dia ") +
                       arquivo.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                       QStringLiteral(" - Versão : ") + Q(versao));

    // Only the status bar is filled from the client here. FormShow opens the query again, because
    // the signed-in user may bring a different database partition.
    dm_.QrCliente.Close();
    dm_.AbreCliente();
    if (!dm_.QrCliente.Eof()) {
        statusCliente_->setText(Q(dm_.QrCliente.FieldByName("CLNT1").AsString()));
        statusAno_->setText(QStringLiteral("Exercício: ") + Q(dm_.QrCliente.FieldByName("MEXER").AsString()));
    } else {
        statusAno_->setText(QStringLiteral("Exercício: "));
    }
    statusVersao_->setText(QStringLiteral("Versão: ") + Q(versao));
    dm_.QrCliente.Close();

    dm_.QrAtualiza.Close();
    // COUNT(BALCO) skips nulls, so a table whose rows all have a null BALCO counts as empty too.
    // In that case CdsConpla_Tce is opened and closed without a row being read here; only the
    // effect of opening it is wanted.
    dm_.QrAtualiza.SetSQL("SELECT COUNT(BALCO) QUANTOS FROM CONPLA_TCE");
    dm_.QrAtualiza.Open();
    const int quantos = dm_.QrAtualiza.Eof() ? 0 : dm_.QrAtualiza.FieldByName("QUANTOS").AsInteger();
    dm_.QrAtualiza.Close();
    if (quantos == 0) {
        dm_.CdsConpla_Tce.Open();
        dm_.CdsConpla_Tce.Close();
    }

    DesabilitaCompras();

    // The submission services and the integrations work with the program's connection, settings,
    // permissions and notices.
    avisosServicos_ = std::make_unique<murave::servicos::TAvisosServicoTela>();
    // The integrations receive raw pointers to the connection and to the notices object this
    // window owns, and lambdas that capture this. The destructor therefore has to replace the
    // installation with an empty one before the members go.
    integracao::TInstalacaoIntegracoes instalacao;
    instalacao.conexaoPrincipal = &dm_.Conexao;
    instalacao.caminhoQvorIni = datamodules::CaminhoArquivoIni("QVOR.INI") + "QVOR.INI";
    instalacao.aguarde = avisosServicos_.get();
    instalacao.aviso = avisosServicos_.get();
    instalacao.empresaLancamento = [this] { return dm_.GetQVOR_Empresa(); };
    // These lambdas look at dm_.CADCLI on each call instead of keeping a value, so they follow a
    // later change of year or company. While there is no CADCLI they give an empty string.
    instalacao.exercicio = [this] { return dm_.CADCLI ? dm_.CADCLI->Exercicio() : std::string(); };
    instalacao.filtraDB = [this](std::string_view alias, std::string_view conj) {
        return dm_.CADCLI ? dm_.CADCLI->FiltraDB(alias, conj) : std::string();
    };
    integracao::TIntegracoes::DefineInstalacao(std::move(instalacao));
    murave::servicos::TAmbienteServicos ambiente;
    ambiente.podeOuAvisaPermissao = [](const std::string& chave, const std::string& acao) {
        return shell::permissoes::PodeOuAvisaPermissao(chave, acao);
    };
    ambiente.avisos = avisosServicos_.get();
    // Without a CADCLI the services work on the data module's initial partition.
    ambiente.particao = [this] { return dm_.CADCLI ? dm_.CADCLI->DB() : dm_.ParticaoInicial(); };
    ambiente.principal = &dm_.Conexao;
    murave::servicos::DefineAmbienteServicos(std::move(ambiente));

    // With no CADCLI the company number is 0, and atoi also gives 0 for text that does not start
    // with a number. FormShow repeats this call after the user's partition has been applied.
    integracao::TIntegracoes::Refresh(dm_.CADCLI ? std::atoi(dm_.CADCLI->Empresa().c_str()) : 0, -1);
}

TFrmPrincipalMurave::~TFrmPrincipalMurave() {
    // the working windows go while this window is whole: a screen that waits for its run lets queued
    // calls through, and those may reach this window
    for (QMdiSubWindow* s : area_->subWindowList()) {
        // The attribute is cleared because the window is deleted directly on the next line.
        // subWindowList returns a copy, so deleting windows inside the loop does not disturb it.
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        delete s;
    }
    // From here on, the delayed calls that AbreFilho queued on a screen's destruction return at
    // once and do not touch buttons that are being taken down.
    destruindo_ = true;
    // The services and integrations still hold lambdas with this pointer and the address of
    // avisosServicos_. They are emptied here, in the destructor's body, because the members are
    // destroyed only after it ends.
    murave::servicos::DefineAmbienteServicos({});
    integracao::TIntegracoes::Termina();
    integracao::TIntegracoes::DestroyAll();
    integracao::TIntegracoes::DefineInstalacao({});
    // Only the plain GrupoBarra records are freed here. Their panels, labels and buttons belong to
    // Qt's parent tree and go with the window.
    for (auto* g : grupos_) delete g;
}

// The object names set here are part of the program's logic: Botao and Grupo search by them,
// kGuardas lists them, and the "#name" style rules select by them. Renaming a widget means
// changing those places too.
void TFrmPrincipalMurave::MontaTela() {
    auto* central = new QWidget(this);
    auto* colunas = new QHBoxLayout(central);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(0);

    // Left panel: menu button, "Menu" label and the group bar.
    barra_ = new QWidget(central);
    barra_->setObjectName(QStringLiteral("barra"));
    barra_->setFixedWidth(170);
    barra_->setStyleSheet(QStringLiteral("#barra { background: %1; }").arg(CorBarraCss()));
    auto* colBarra = new QVBoxLayout(barra_);
    colBarra->setContentsMargins(2, 2, 2, 2);
    colBarra->setSpacing(4);
    auto* topoMenu = new QHBoxLayout();
    menuAmburguer_ = new QToolButton(barra_);
    menuAmburguer_->setObjectName(QStringLiteral("RzMenuAmburguer"));
    menuAmburguer_->setText(QStringLiteral("≡"));
    menuAmburguer_->setToolTip(QStringLiteral("Encolher menu"));
    menuAmburguer_->setAutoRaise(true);
    menuAmburguer_->setStyleSheet(
        QStringLiteral("QToolButton { color: white; background: transparent; border: none; font-size: 16pt; }"));
    connect(menuAmburguer_, &QToolButton::clicked, this, [this] { RzMenuAmburguerClick(); });
    auto* lbl = new QLabel(QStringLiteral("Menu"), barra_);
    lbl->setObjectName(QStringLiteral("panellblmenu"));
    lbl->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // Whether this label is shown is the only record of the bar being expanded or collapsed.
    // FormResize and RzMenuAmburguerClick both read it.
    panellblmenu_ = lbl;
    topoMenu->addWidget(menuAmburguer_);
    topoMenu->addWidget(lbl, 1);
    colBarra->addLayout(topoMenu);

    auto* groupBar = new QWidget(barra_);
    groupBar->setObjectName(QStringLiteral("RzGroupBar"));
    auto* colGrupos = new QVBoxLayout(groupBar);
    colGrupos->setContentsMargins(0, 0, 0, 0);
    colGrupos->setSpacing(6);
    colBarra->addWidget(groupBar);
    colBarra->addStretch(1);

    // NovoGrupo creates the panel as a child of barra_; adding it to this layout moves it under
    // the group bar. The order of the add calls is the order on screen.
    auto add = [&](GrupoBarra& g) { colGrupos->addWidget(g.painel); };
    auto& cad = NovoGrupo(QStringLiteral("RzGroupCadastro"), QStringLiteral("Configurações"));
    NovoBotao(cad, QStringLiteral("BTNCONFIG"), QStringLiteral("Config. &Iniciais  "), &TFrmPrincipalMurave::BTNCONFIGClick);
    // Stays hidden until HabilitaBotoes finds that the user is an administrator.
    NovoBotao(cad, QStringLiteral("BtnPermissoes"), QStringLiteral("Permissões  "), &TFrmPrincipalMurave::BtnPermissoesClick)->setVisible(false);
    add(cad);
    auto& xml = NovoGrupo(QStringLiteral("RzGroupGerarXML"), QStringLiteral("Gerar arquivos XML"));
    NovoBotao(xml, QStringLiteral("BtnPlanejamento"), QStringLiteral("&Planejamento"), &TFrmPrincipalMurave::BtnPlanejamentoClick);
    NovoBotao(xml, QStringLiteral("btnMovimentos"), QStringLiteral("Movimentos &Mensais"), &TFrmPrincipalMurave::btnMovimentosClick);
    NovoBotao(xml, QStringLiteral("BtnLicit"), QStringLiteral("&Licitações-Fase IV (XML antigo)"), &TFrmPrincipalMurave::BtnLicitClick);
    NovoBotao(xml, QStringLiteral("BtnContasAnuais"), QStringLiteral("Contas &Anuais"), &TFrmPrincipalMurave::BtnContasAnuaisClick);
    add(xml);
    auto& abre = NovoGrupo(QStringLiteral("RzGroupABREXML"), QStringLiteral("Visualizar XML"));
    NovoBotao(abre, QStringLiteral("BtnAbrirArq"), QStringLiteral("Abrir Arq. &XML"), &TFrmPrincipalMurave::BtnAbrirArqClick);
    add(abre);
    auto& json = NovoGrupo(QStringLiteral("rzgrpJSON"), QStringLiteral("Arquivos JSON"));
    NovoBotao(json, QStringLiteral("btnFaseIV"), QStringLiteral("&Fase IV"), &TFrmPrincipalMurave::btnFaseIVClick);
    NovoBotao(json, QStringLiteral("BtnFaseV"), QStringLiteral("Fase &V"), &TFrmPrincipalMurave::BtnFaseVClick);
    add(json);
    auto& col = NovoGrupo(QStringLiteral("RzGroupCOLETOR"), QStringLiteral("Coletor MURAVE"));
    NovoBotao(col, QStringLiteral("BtnColetor"), QStringLiteral("Cole&tor Murave"), &TFrmPrincipalMurave::BtnColetorClick);
    add(col);
    auto& site = NovoGrupo(QStringLiteral("RzGroupSITE"), QStringLiteral("Informações MURAVE"));
    NovoBotao(site, QStringLiteral("BtnSiteMurave"), QStringLiteral("&Portal de Sistemas"), &TFrmPrincipalMurave::BtnSiteMuraveClick);
    NovoBotao(site, QStringLiteral("BtnInstrucoes"), QStringLiteral("Instruções &2026"), &TFrmPrincipalMurave::BtnInstrucoesClick);
    add(site);

    pop_site_ = new QMenu(this);
    pop_site_->setObjectName(QStringLiteral("pop_site"));
    QAction* teste = pop_site_->addAction(QStringLiteral("Ambiente de Teste"), this, [this] { AmbienteTesteClick(); });
    teste->setVisible(false);
    pop_site_->addAction(QStringLiteral("Ambiente de Produção"), this, [this] { AmbienteProducaoClick(); });

    // Right side: header and the MDI area.
    auto* direita = new QWidget(central);
    auto* colDireita = new QVBoxLayout(direita);
    colDireita->setContentsMargins(0, 0, 0, 0);
    colDireita->setSpacing(0);
    auto* cabecalho = new QFrame(direita);
    cabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    cabecalho->setStyleSheet(QStringLiteral("#PanelCabecalho { background: %1; } QLabel { color: white; }").arg(CorBarraCss()));
    auto* linhaCab = new QHBoxLayout(cabecalho);
    auto* logo = new QLabel(cabecalho);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(Logotipo(40));
    auto* qvor = new QLabel(QStringLiteral("QVOR 8.0"), cabecalho);
    qvor->setObjectName(QStringLiteral("lblQvor"));
    qvor->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    auto* gerador = new QLabel(QStringLiteral("Gerador Murave 2026"), cabecalho);
    gerador->setObjectName(QStringLiteral("lblGerador"));
    gerador->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    btnsair_ = new QToolButton(cabecalho);
    btnsair_->setObjectName(QStringLiteral("btnsair"));
    btnsair_->setText(QStringLiteral("Sair"));
    btnsair_->setToolTip(QStringLiteral("Sair"));
    btnsair_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Only the icon is drawn, but the text still counts: Qt takes a button's shortcut from its
    // "&", so "Fecha&r", set while a screen is open, answers to Alt+R.
    btnsair_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(btnsair_, &QToolButton::clicked, this, [this] { btnsairClick(); });
    linhaCab->addWidget(logo);
    linhaCab->addSpacing(8);
    linhaCab->addWidget(qvor);
    linhaCab->addSpacing(12);
    linhaCab->addWidget(gerador);
    linhaCab->addStretch(1);
    linhaCab->addWidget(btnsair_);
    area_ = new QMdiArea(direita);
    area_->setObjectName(QStringLiteral("AreaMDI"));
    colDireita->addWidget(cabecalho);
    colDireita->addWidget(area_, 1);

    colunas->addWidget(barra_);
    colunas->addWidget(direita, 1);
    setCentralWidget(central);

    statusAno_ = new QLabel(this);
    statusAno_->setObjectName(QStringLiteral("StatusAno"));
    statusCliente_ = new QLabel(this);
    statusCliente_->setObjectName(QStringLiteral("StatusCliente"));
    statusVersao_ = new QLabel(this);
    statusVersao_->setObjectName(QStringLiteral("StatusVersao"));
    relogio_ = new QLabel(this);
    relogio_->setObjectName(QStringLiteral("StatusRelogio"));
    // The year and client labels can be covered by a temporary status message, while the permanent
    // version and clock labels stay visible. The client label takes the spare width.
    statusBar()->addWidget(statusAno_);
    statusBar()->addWidget(statusCliente_, 1);
    statusBar()->addPermanentWidget(statusVersao_);
    statusBar()->addPermanentWidget(relogio_);
    timerRelogio_ = new QTimer(this);
    connect(timerRelogio_, &QTimer::timeout, this,
            [this] { relogio_->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))); });
    // The first tick comes after one second, so the clock label is blank until then.
    timerRelogio_->start(1000);
    // the default size, within the screen's free area where that is smaller
    QSize tamanho(1280, 800);
    // Each dimension is limited on its own: free space of 1366x728 gives a window of 1280x728.
    if (const QScreen* tela = screen()) tamanho = tamanho.boundedTo(tela->availableGeometry().size());
    resize(tamanho);
    // Called directly because Qt holds back the resize event of a window that is not yet shown,
    // and the bar would keep its provisional width of 170 until then.
    FormResize();
}

TFrmPrincipalMurave::GrupoBarra& TFrmPrincipalMurave::NovoGrupo(const QString& nome, const QString& caption) {
    // Allocated on the heap so that the returned reference stays valid while grupos_ grows with
    // later groups. The destructor frees it.
    auto* g = new GrupoBarra{};
    g->painel = new QFrame(barra_);
    g->painel->setObjectName(nome);
    g->painel->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 3px; }").arg(nome));
    auto* col = new QVBoxLayout(g->painel);
    col->setContentsMargins(4, 2, 4, 4);
    col->setSpacing(1);
    col->setAlignment(Qt::AlignTop);
    g->titulo = new QLabel(caption, g->painel);
    g->titulo->setObjectName(nome + QStringLiteral("_Caption"));
    g->titulo->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(CorBarraCss()));
    col->addWidget(g->titulo);
    grupos_.push_back(g);
    return *g;
}

// Takes the handler as a member function pointer, so a button needs only its name, caption and
// method. The group must come from NovoGrupo, which gives the panel the layout used here. The
// entry in botoes is what lets RzMenuAmburguerClick shorten the caption.
QToolButton* TFrmPrincipalMurave::NovoBotao(GrupoBarra& g, const QString& nome, const QString& caption,
                                            void (TFrmPrincipalMurave::*clique)()) {
    auto* b = new QToolButton(g.painel);
    b->setObjectName(nome);
    b->setText(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setStyleSheet(QStringLiteral("font-size: 8pt;"));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QToolButton::clicked, this, [this, clique] { (this->*clique)(); });
    g.painel->layout()->addWidget(b);
    g.botoes.push_back(b);
    return b;
}

// Searches the whole window, working screens included, so a tool button on a screen should not
// reuse a name from the bar. Gives null when nothing matches, which is why the callers test the
// result.
QToolButton* TFrmPrincipalMurave::Botao(const QString& nome) const { return findChild<QToolButton*>(nome); }

QWidget* TFrmPrincipalMurave::Grupo(const QString& nome) const {
    for (auto* g : grupos_)
        if (g->painel->objectName() == nome) return g->painel;
    return nullptr;
}

// The area may have no active window although one is open, so the last one in its list then stands
// in. A hidden window counts as none, and the result is null.
QWidget* TFrmPrincipalMurave::FilhoAtivo() const {
    QMdiSubWindow* s = area_->activeSubWindow();
    if (!s && !area_->subWindowList().isEmpty()) s = area_->subWindowList().last();
    return (s && s->isVisible()) ? s->widget() : nullptr;
}

// True means the way is free, either because nothing was open or because the screen has closed.
// False means the screen refused, and callers must then leave everything as it is.
bool TFrmPrincipalMurave::FechaFilhoAtivo() {
    QMdiSubWindow* s = area_->activeSubWindow();
    if (!s && !area_->subWindowList().isEmpty()) s = area_->subWindowList().last();
    if (s && s->isVisible()) {
        // With the attribute on, close() would schedule a deletion of its own. It is turned off so
        // that the window can be taken out of the area and deleted here at once, and turned on
        // again when the screen refuses to close.
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        // a screen under a run refuses to close (and may say so): it stays, and nothing replaces it
        if (!s->close()) {
            s->setAttribute(Qt::WA_DeleteOnClose, true);
            return false;
        }
        area_->removeSubWindow(s);
        delete s;
    }
    return true;
}

void TFrmPrincipalMurave::closeEvent(QCloseEvent* e) {
    if (!FechaFilhoAtivo()) {
        // closing under a run: the run stops at its next step asking nothing, and the window closes once
        // its screen lets itself go
        e->ignore();
        os::PedeEncerramento();
        // Each failed retry comes back through this method, so the timer is created only once and
        // keeps firing every 50 ms.
        if (!esperaFechar_) {
            esperaFechar_ = new QTimer(this);
            esperaFechar_->setInterval(50);
            connect(esperaFechar_, &QTimer::timeout, this, [this] {
                // close() runs closeEvent again and gives true only when the event is accepted,
                // that is, once the screen has closed. The program is then ended explicitly.
                if (close()) QCoreApplication::quit();
            });
            esperaFechar_->start();
        }
        return;
    }
    // Stops the retries once a close is accepted, whichever call brought it about.
    if (esperaFechar_) esperaFechar_->stop();
    QMainWindow::closeEvent(e);
}

void TFrmPrincipalMurave::AbreFilho(const std::string& classe) {
    // A screen that refuses to close cancels the opening, and the click changes nothing.
    if (!FechaFilhoAtivo()) return;
    // Painting is held back so that the swap shows as one step. It must be turned on again below,
    // also when CriaTela gives no screen, or the window would stay frozen.
    setUpdatesEnabled(false);
    QWidget* tela = murave::telas::CriaTela(classe, nullptr);
    if (tela) {
        if (tela->objectName().isEmpty()) tela->setObjectName(QString::fromStdString(classe));
        // the child window bears the title of the screen it holds (and follows it when it changes)
        if (tela->windowTitle().isEmpty()) tela->setWindowTitle(QString::fromUtf8(murave::telas::TituloTela(classe).c_str()));
        QMdiSubWindow* s = area_->addSubWindow(tela);
        s->setWindowTitle(tela->windowTitle());
        // closed by its own close box: the exit button says "Sair" again once no working window is left
        // and whatever closed it, the buttons a run turned off come back
        connect(s, &QObject::destroyed, this, [this] {
            // Put off until the window being destroyed is completely gone. When AbreFilho replaces
            // one screen by another, this runs after the new one is open, so FilhoAtivo finds it
            // and the button keeps "Fecha&r".
            QTimer::singleShot(0, this, [this] {
                if (destruindo_) return;
                HabilitaBotoesExecucao(true);
                if (!FilhoAtivo()) btnsair_->setText(QStringLiteral("Sair"));
            });
        });
        s->showMaximized();
        // a screen whose content cannot shrink to the work area scrolls there, every control within reach
        const QSize moldura = s->size() - tela->size();
        if (shell::ConteudoEmRolagem(*tela, area_->viewport()->size() - moldura.expandedTo(QSize(0, 0)))) s->showMaximized();
        // and so later too, when its content grows or the work area shrinks
        new TVigiaRolagem(s, tela, area_->viewport());
        area_->setActiveSubWindow(s);
    }
    setUpdatesEnabled(true);
    btnsair_->setText(QStringLiteral("Fecha&r"));
}

void TFrmPrincipalMurave::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Qt can send a show event more than once in a window's life, for instance when it is restored
    // after being minimized. The start-up work in FormShow must run only the first time.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrmPrincipalMurave::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TFrmPrincipalMurave::FormResize() {
    // Font, style and resize events can arrive before MontaTela has made the bar.
    if (!barra_) return;
    // with the captions shown the bar is as wide as its widest caption needs in the font in use
    const bool rotulos = panellblmenu_->isVisibleTo(barra_);
    barra_->setFixedWidth(LarguraBarra(rotulos, height(), rotulos ? barra_->layout()->sizeHint().width() : 0));
}

// Qt sends WindowBlocked when a modal dialog takes over this window and WindowUnblocked when it
// ends, so bloqueada_ tells whether a question is open. A new font or style changes the space the
// captions need, so the bar is measured again.
bool TFrmPrincipalMurave::event(QEvent* e) {
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) FormResize();
    if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked) {
        bloqueada_ = e->type() == QEvent::WindowBlocked;
        AtualizaPermissoes();
    }
    return r;
}

// Both flags must be set to disable the button: during a run with no dialog open it stays usable,
// and so it does when a dialog is open outside a run. HabilitaBotoesExecucao and event call this
// after changing their flag.
void TFrmPrincipalMurave::AtualizaPermissoes() {
    // while a run waits on a question, the rights its answer leads to are not changed under it
    if (auto* b = Botao(QStringLiteral("BtnPermissoes"))) b->setEnabled(!(execucaoAtiva_ && bloqueada_));
}

void TFrmPrincipalMurave::FormShow() {
    // The user comes first because the steps below depend on it: the partition switch decides
    // which client is read, and the rights decide which buttons light up. A user without a DB
    // keeps the current partition.
    if (const auto& u = dm_.UsuarioIdentificado()) {
        dm_.SetUsuarioAtual(*u);
        if (u->DB && dm_.CADCLI) dm_.CADCLI->refreshConnection(*u->DB);
    }
    // the reports work for the user now signed in
    PreencheContextoRelatorios(dm_);
    HabilitaBotoes();
    dm_.QrCliente.Close();
    dm_.AbreCliente();
    g_cnpjCliente = dm_.QrCliente.Eof() ? std::string() : dm_.QrCliente.FieldByName("CGC").AsString();
    murave::servicos::TMURAVEServicoFase4::Start(dm_.Conexao);
    murave::servicos::TMURAVEServicoFase5::Start(dm_.Conexao);
    // This may throw, for a fiscal year that is not a number or after a database error. The
    // Refresh below is then not reached.
    AtualizaCicloPPA();
    integracao::TIntegracoes::Refresh(dm_.CADCLI ? std::atoi(dm_.CADCLI->Empresa().c_str()) : 0, -1);
}

void TFrmPrincipalMurave::HabilitaBotoes() {
    // The permissions button and the taller group are only ever switched on here; a later call for
    // a user who is not an administrator does not hide them again.
    if (shell::permissoes::PermissaoMurave().EhAdministrador()) {
        if (auto* g = Grupo(QStringLiteral("RzGroupCadastro"))) g->setMinimumHeight(108);
        if (auto* b = Botao(QStringLiteral("BtnPermissoes"))) b->setVisible(true);
    }
    // each guarded button follows its right as it stands now: a right taken away greys it, one given back
    // lights it again (while a run holds the buttons off they stay off; the run's end applies the rights)
    for (const auto& g : kGuardas)
        if (auto* b = Botao(QString::fromLatin1(g.botao)))
            b->setEnabled(!execucaoAtiva_ && shell::permissoes::PodePermissao(g.chave));
    // Has to come after the loop, which would otherwise light the purchasing program's blocked
    // buttons again according to their rights.
    DesabilitaCompras();
}

// Applies when the program's third argument is exactly "COMPRAS". It only turns buttons off, so it
// must follow any code that turns them on.
void TFrmPrincipalMurave::DesabilitaCompras() {
    if (dm_.Argumento(3) == "COMPRAS")
        for (const char* nome : {"BtnPlanejamento", "btnMovimentos", "BtnContasAnuais", "BtnFaseV", "BtnSiteMurave"})
            if (auto* b = Botao(QString::fromLatin1(nome))) b->setEnabled(false);
}

void TFrmPrincipalMurave::HabilitaBotoesExecucao(bool habilita) {
    // Set before anything else because HabilitaBotoes, called at the end, reads it; with the old
    // value the guarded buttons would stay off after a run.
    execucaoAtiva_ = !habilita;
    static const char* const kBotoesExecucao[] = {"BTNCONFIG", "BtnPlanejamento", "btnMovimentos", "BtnLicit",
                                                  "BtnContasAnuais", "btnFaseIV", "BtnFaseV", "BtnAbrirArq",
                                                  "BtnSiteMurave", "BtnInstrucoes", "BtnColetor", "btnsair"};
    // BtnInstrucoes and btnsair have no entry in kGuardas, so this loop alone brings them back.
    // BtnPermissoes is left out because it follows its own rule in AtualizaPermissoes.
    for (const char* nome : kBotoesExecucao)
        if (auto* b = Botao(QString::fromLatin1(nome))) b->setEnabled(habilita);
    AtualizaPermissoes();
    // back on with the refusals kept: the permissions' and the purchasing program's
    if (habilita) HabilitaBotoes();
}

void TFrmPrincipalMurave::AtualizaCicloPPA() {
    dm_.AbreCliente();
    if (dm_.QrCliente.Eof()) return;
    const int ciclo = CicloPPA(dm_.QrCliente.FieldByName("MEXER").AsString());
    const db::Field& atual = dm_.QrCliente.FieldByName("CICLO_PPA");
    // Writes only when something changes: MEXER 2026 with a stored 5 leads to an update to 6,
    // while a stored 6 ends here. A null is treated as different even when the computed cycle is
    // 0.
    if (!atual.IsNull() && atual.AsInteger() == ciclo) return;
    // one unit of work of its own: the entity queries' pending changes and the cycle
    db::Transaction tr(dm_.Conexao);
    try {
        dm_.AbreCdsEntidade();
        dm_.TagCdsEntidade = 1;
        tr.Start();
        int erros = 0;
        for (db::Query* q : {static_cast<db::Query*>(&dm_.CdsEntidade), static_cast<db::Query*>(&dm_.CDS_UO),
                             static_cast<db::Query*>(&dm_.CDS_UE)}) {
            if (!q->IsOpen() || !q->UpdatesPending()) continue;
            // The transaction is a local object, so each query is tied to it just for its own
            // updates and released afterwards; a query that kept it would point to a destroyed
            // object.
            q->SetTransaction(&tr);
            // Errors are added up and judged only at the end, so the cycle's UPDATE also runs when
            // some rows failed. A single error then rolls back all of it, the new cycle included.
            erros += q->ApplyUpdates(-1);
            q->SetTransaction(nullptr);
        }
        dm_.QrAtualiza.Close();
        dm_.QrAtualiza.SetTransaction(&tr);
        // FiltraDB supplies the condition, opened by the word passed to it, that restricts the
        // UPDATE to the current partition's client.
        dm_.QrAtualiza.SetSQL("UPDATE CADCLI SET CICLO_PPA = :CICLO" + dm_.FiltraDB("CADCLI", "WHERE"));
        dm_.QrAtualiza.ParamByName("CICLO").SetInteger(ciclo);
        dm_.QrAtualiza.ExecSQL();
        dm_.QrAtualiza.SetTransaction(nullptr);
        if (erros > 0) {
            tr.Rollback();
            Caixa("Erro ao analisar a Classificação Orçamentária", ui::TipoDialogo::Erro, "Atenção");
        } else {
            tr.Commit();
        }
        dm_.TagCdsEntidade = dm_.TagCDS_UO = dm_.TagCDS_UE = 0;
        for (auto* q : {&dm_.CdsEntidade, &dm_.CDS_UO, &dm_.CDS_UE}) q->Close();
        dm_.QrCliente.Close();
    } catch (const std::exception& e) {
        dm_.TagCdsEntidade = dm_.TagCDS_UO = dm_.TagCDS_UE = 0;
        // The exception may come from AbreCdsEntidade, before the transaction has started, so its
        // state is checked first. The rollback comes before the queries are released and closed.
        if (tr.IsActive()) tr.Rollback();
        dm_.QrAtualiza.SetTransaction(nullptr);
        for (auto* q : {&dm_.CdsEntidade, &dm_.CDS_UO, &dm_.CDS_UE}) {
            q->SetTransaction(nullptr);
            q->Close();
        }
        Caixa(std::string("Ocorreu o seguinte erro: ") + e.what(), ui::TipoDialogo::Erro, "Atenção");
        // Passed on after the message, so FormShow stops here as well and does not go on as if the
        // cycle had been stored.
        throw;
    }
}

// --- buttons -----------------------------------------------------------------------------------------

void TFrmPrincipalMurave::BTNCONFIGClick() {
    // The text is the class name by which CriaTela picks the screen and TituloTela its title. It
    // also becomes the screen's object name if the screen has none.
    if (Pode("BTNCONFIG")) AbreFilho("Tfrmpath");
}

void TFrmPrincipalMurave::BtnPermissoesClick() {
    // a modal editor over the working window, which stays (a run under way goes on)
    shell::permissoes::AbrirPermissoesMurave(this);
    // what was saved there holds at once for the buttons of this window too
    HabilitaBotoes();
}

void TFrmPrincipalMurave::BtnPlanejamentoClick() {
    if (Pode("BtnPlanejamento")) AbreFilho("Tfrminicial");
}

void TFrmPrincipalMurave::btnMovimentosClick() {
    if (Pode("btnMovimentos")) AbreFilho("Tfrmmensais");
}

void TFrmPrincipalMurave::BtnLicitClick() {
    if (Pode("BtnLicit")) AbreFilho("TFrmLicitacao");
}

// Opens no screen: a user with the right gets only a notice that names the layout year.
void TFrmPrincipalMurave::BtnContasAnuaisClick() {
    if (!Pode("BtnContasAnuais")) return;
    Caixa(std::string("Esta versão ainda não está revisada para os layouts Anuais de ") + datamodules::kAnoLayoutPrograma +
              "! Verifique se já existem novas atualizações!",
          ui::TipoDialogo::Aviso, "Atenção");
}

void TFrmPrincipalMurave::BtnAbrirArqClick() {
    if (!Pode("BtnAbrirArq")) return;
    // The XML viewer is a dialog of its own and does not live in the MDI area, so the open screen
    // is closed first. If that screen refuses, the viewer does not open.
    if (FilhoAtivo()) {
        if (!FechaFilhoAtivo()) return;
        btnsair_->setText(QStringLiteral("Sair"));
    }
    auto viewer = murave::telas::CriaFormXmlEdit(this);
    viewer->exec();
}

void TFrmPrincipalMurave::btnFaseIVClick() {
    if (Pode("btnFaseIV")) AbreFilho("TFrmMuraveFase4Geracao");
}

void TFrmPrincipalMurave::BtnFaseVClick() {
    if (Pode("BtnFaseV")) AbreFilho("TFrmMuraveFase5Geracao");
}

// The file name is appended directly, so the folder that CaminhoArquivoIni gives must already end
// with its separator.
std::string TFrmPrincipalMurave::ArquivoMuraveIni() const {
    return datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI";
}

void TFrmPrincipalMurave::BtnColetorClick() {
    if (!Pode("BtnColetor")) return;
    std::string tipo = "NOVO", caminho;
    // A missing ini file and a missing path entry both leave caminho empty and end in the same
    // notice below.
    if (auto ini = os::ArquivoIni::Ler(ArquivoMuraveIni())) {
        tipo = ini->LerTexto("PATH", "COLETORTIPO", "NOVO");
        caminho = ini->LerTexto("PATH", "COLETOROFICIAL", "");
    }
    if (caminho.empty()) {
        Caixa("Coletor não definido nas configurações iniciais!", ui::TipoDialogo::Informacao, "ATENÇÃO");
        return;
    }
    // Prepared once because two failures use it: the file is not there, or it is there but does
    // not start.
    const std::string naoEncontrado =
        "O arquivo " + caminho +
        " não foi encontrado! Verifique se o Coletor Murave foi instalado corretamente ou se o caminho do arquivo esta definido corretamente nas configurações iniciais!";
    // started directly from its path, never through a shell, once the file is known to exist
    const QFileInfo arquivo(Q(caminho));
    if (!arquivo.exists() || !arquivo.isFile()) {
        Caixa(naoEncontrado, ui::TipoDialogo::Informacao, "ATENÇÃO");
        return;
    }
    // the old collector starts from its own folder; that kind is "ANTIGO" exactly as written
    const QString pasta = tipo == "ANTIGO" ? arquivo.absolutePath() : QString();
    // An empty folder makes the new process start in this program's current directory. It runs
    // detached, so it goes on after this program ends.
    if (!QProcess::startDetached(arquivo.absoluteFilePath(), {}, pasta))
        Caixa(naoEncontrado, ui::TipoDialogo::Informacao, "ATENÇÃO");
}

// Opens an address made of the ini's [URL] entry for the key, a fixed path and query values. False
// means that the notice was shown or that the desktop did not take the request.
bool TFrmPrincipalMurave::AbreEndereco(const std::string& chave, const std::string& caminho,
                                       const std::vector<std::pair<std::string, std::string>>& consulta) {
    std::string base;
    if (auto ini = os::ArquivoIni::Ler(ArquivoMuraveIni())) base = ini->LerTexto("URL", chave, "");
    QUrl url(Q(base + caminho));
    const QString esquema = url.scheme().toLower();
    // Only http and https pass, compared in lower case, so "HTTPS" is accepted while "file" or an
    // entry without a scheme brings up the notice. This keeps a wrong ini entry from opening
    // something other than a web page.
    if (base.empty() || !url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        Caixa("Endereço " + chave + " não definido nas configurações iniciais!", ui::TipoDialogo::Informacao, "ATENÇÃO");
        return false;
    }
    QUrlQuery q;
    // Values are encoded beforehand so that their own separators do not cut the query: "a&b" goes
    // in as "a%26b" and stays one value.
    for (const auto& [k, v] : consulta) q.addQueryItem(Q(k), QString::fromUtf8(QUrl::toPercentEncoding(Q(v))));
    // setQuery replaces a query already present in the configured address, so it is skipped when
    // there are no values, and the address then keeps its own.
    if (!consulta.empty()) url.setQuery(q);
    return QDesktopServices::openUrl(url);
}

void TFrmPrincipalMurave::BtnSiteMuraveClick() {
    if (!Pode("BtnSiteMurave")) return;
    QToolButton* b = Botao(QStringLiteral("BtnSiteMurave"));
    // just below the button, from its right edge: the bar's next button ("Instruções 2026") stays in view
    pop_site_->popup(b ? b->mapToGlobal(QPoint(b->width(), b->height())) : QCursor::pos());
}

void TFrmPrincipalMurave::AmbienteProducaoClick() {
    std::string portal;
    if (auto ini = os::ArquivoIni::Ler(ArquivoMuraveIni())) portal = ini->LerTexto("URL", "PORTAL", "");
    // The sign-in page stands under SSO and the portal under PORTAL. The service parameter tells a
    // CAS server where to send the user after the login.
    AbreEndereco("SSO", "/cas-server/login", {{"service", portal + "/Portal/j_spring_cas_security_check"}});
}

void TFrmPrincipalMurave::AmbienteTesteClick() { AbreEndereco("TESTE", "", {}); }

void TFrmPrincipalMurave::BtnInstrucoesClick() {
    dm_.AbreCliente();
    // The search term follows the client's MEXER and not the year in the button's caption; with no
    // client it is empty.
    const std::string ano = dm_.QrCliente.Eof() ? std::string() : dm_.QrCliente.FieldByName("MEXER").AsString();
    AbreEndereco("DOCUMENTACAO", "/murave/documentacao", {{"tipo", "All"}, {"termo", ano}});
}

// One button with two roles: with a screen open it closes that screen, otherwise it ends the
// program. If the screen refuses, the text stays "Fecha&r".
void TFrmPrincipalMurave::btnsairClick() {
    if (!FilhoAtivo()) {
        close();
        QCoreApplication::quit();
        return;
    }
    if (FechaFilhoAtivo()) btnsair_->setText(QStringLiteral("Sair"));
}

void TFrmPrincipalMurave::RzMenuAmburguerClick() {
    // isVisibleTo answers as if the bar itself were shown, so the state is right even while the
    // window is hidden.
    const bool mostrar = !panellblmenu_->isVisibleTo(barra_);
    panellblmenu_->setVisible(mostrar);
    menuAmburguer_->setToolTip(mostrar ? QStringLiteral("Encolher menu") : QStringLiteral("Expandir menu"));
    for (auto* g : grupos_) {
        g->titulo->setVisible(mostrar);
        for (auto* b : g->botoes) {
            // The full caption is stored in a property the first time, because the button's text
            // is cut to one letter on collapsing and could not be restored from that.
            QString texto = b->property("legenda").toString();
            if (texto.isEmpty()) {
                texto = b->text();
                b->setProperty("legenda", texto);
            }
            // Without the "&" and the outer spaces, "Config. &Iniciais  " becomes the tooltip
            // "Config. Iniciais" and the letter "C". The mnemonic is therefore gone while the bar
            // is collapsed, and the tooltip is cleared when the captions return.
            QString dica = texto;
            dica.remove(QLatin1Char('&'));
            b->setToolTip(mostrar ? QString() : dica.trimmed());
            b->setText(mostrar ? texto : dica.trimmed().left(1));
        }
    }
    // the width once the captions are back: the widest one decides it (again once the layout has taken
    // the new captions)
    FormResize();
    QTimer::singleShot(0, this, [this] { FormResize(); });
}

}  // namespace qvor::app
