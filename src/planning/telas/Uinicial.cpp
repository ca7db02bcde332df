#include "planning/telas/Uinicial.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPerdida.h"
#include "monthly/telas/Umensais.h"
#include "planning/telas/UCadPlanej.h"
#include "planning/telas/UVisualizaPlanejamento.h"
#include "planning/udmInicial.h"
#include "platform/db/PerdasDeLigacao.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"
#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/UImprimeRelatorio.h"
#include "telas/config/MuraveIni.h"
#include "telas/execucao/RelatorioTela.h"

namespace qvor::planning {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

std::string Apara(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t a = 0;
    while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
    return s.substr(a);
}

// The rows of the document list, in display order.
enum Linha { kCadastros = 0, kPPA = 1, kLDO = 2, kLOA = 3, kReenvio = 4 };
const char* const kLinhas[] = {"CADASTROS PLANEJAMENTO", "PPA", "LDO", "LOA", "CADASTROS (REENVIO)"};
// The period texts of periods 0, 1, 2 and their file-name endings.
const char* const kPeriodos[] = {"04", "08", "12"};
const char* const kFinsQuad[] = {"01QUAD_A.XML", "02QUAD_A.XML", "03QUAD_A.XML"};

constexpr int kPapelIcone = Qt::UserRole;

const char* const kSemMarcados = "Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!";
const char* const kEmpresasSemCodigo =
    "Existem empresas sem especificação do codigo Murave fornecido pelo TCE. Entre na opção \"Configurações "
    "Iniciais\" e informe o codigo Murave de cada uma das entidades existentes!";
const char* const kUOSemCodigo =
    "Existem Unidades Orçamentárias sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
    "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Orçamentárias existentes!";
const char* const kUESemCodigo =
    "Existem Unidades Executoras sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
    "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Executoras existentes!";
const char* const kSemEntidade =
    "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
    "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!";
const char* const kSemSiafi =
    "O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e informe!";
const char* const kSemDiretorio =
    "O diretório onde serão salvos os arquivos XML não foi especificado! Entre em \"configurações Iniciais\" e "
    "especifique!";
const char* const kSemReceita =
    "Evolução da Receita não Encontrada!!!\r\rEntre  no Módulo PPA/LDO, clique  no  menu PPA > 03 - Receita Direta "
    "ou menu 04  - Receita Indireta!!!";
const char* const kSemQuadrimestre = "Informe o Quadrimestre de referência!";
const char* const kAvisoLDO =
    "Efetue a confêrencia das Metas Fiscais no Módulo PPA/LDO > Menu LDO > 04 - Anexos > Metas Fiscais e Anexos "
    "LDO Murave, pois, após o armazenamento da LDO Inicial o mesmo não poderá ser alterado!";
const char* const kLOASemEntidade =
    "Entre no Módulo Orçamento, Menu Parâmetros > Informações da Entidade e informe a Entidade!!!";
const char* const kCancelada = "Operação Cancelada pelo Usuário!";
const char* const kComAchados =
    "Arquivos gerados, verifique os erros e/ou alertas encontrados na aba \"Log Erros/Alertas\"!";
const char* const kSucesso = "Arquivos gerados com sucesso!";
const char* const kEntidadeNaoEncontrada =
    "A entidade contábil não foi encontrada nas Configurações Iniciais! Nenhum arquivo foi gerado: entre em "
    "\"Configurações Iniciais\" e informe o código Murave da entidade.";

// While a run goes, the reads it makes outside a transaction of their own share one read-only read-committed
// transaction of the connection (not one started and committed per read); at the end of the run the
// connection's own choice comes back and that transaction ends.
class LeiturasDaExecucao {
public:
    explicit LeiturasDaExecucao(db::Connection& c) : c_(c), antes_(c.LeiturasCompartilhadas()) {
        c_.LeiturasNumaTransacao(true);
    }
    ~LeiturasDaExecucao() {
        if (encerrada_) return;
        try {
            c_.LeiturasNumaTransacao(antes_);
        } catch (...) {  // leaving on an error of the run, which is the one reported
        }
    }
    LeiturasDaExecucao(const LeiturasDaExecucao&) = delete;
    LeiturasDaExecucao& operator=(const LeiturasDaExecucao&) = delete;
    void Encerra() {
        encerrada_ = true;
        c_.LeiturasNumaTransacao(antes_);
    }

private:
    db::Connection& c_;
    bool antes_;
    bool encerrada_ = false;
};

// A plain message box (no kind), as the document steps and the LDO notice show.
void Caixa(const std::string& texto) {
    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Personalizado, ui::Botoes{ui::Botao::OK}, ui::Botao::OK);
}

}  // namespace

Tfrminicial::Tfrminicial(ContextoInicial contexto, QWidget* parent) : QWidget(parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("Tfrminicial"));
    setWindowTitle(QStringLiteral("Peças do Planejamento"));
    // FormCreate
    dmInicial_ = std::make_unique<TdmInicial>(*ctx_.dm);
    // the re-send marking and the viewer: created, shown modally and freed by the button
    if (!ctx_.abreTela)
        ctx_.abreTela = [this](const std::string& classe) {
            if (classe == "TFrmCadPlanej") {
                TFrmCadPlanej f(*ctx_.dm, this);
                f.exec();
            } else if (classe == "TFrmVisualizaPlanejamento") {
                TFrmVisualizaPlanejamento f(this);
                f.exec();
            }
        };
    // every slot the caller left empty takes the program's generator
    TFabricaGeradores programa = FabricaGeradoresPrograma(ctx_.opcoesGerador);
    auto completa = [](auto& slot, auto& padrao) {
        if (!slot) slot = padrao;
    };
    completa(ctx_.fabrica.Cadastro, programa.Cadastro);
    completa(ctx_.fabrica.PPAInicial, programa.PPAInicial);
    completa(ctx_.fabrica.PPAAtualizado, programa.PPAAtualizado);
    completa(ctx_.fabrica.LDOInicial, programa.LDOInicial);
    completa(ctx_.fabrica.LDOAtualizada, programa.LDOAtualizada);
    completa(ctx_.fabrica.LOAInicial, programa.LOAInicial);
    completa(ctx_.fabrica.LOAAtualizada, programa.LOAAtualizada);
    MontaTela();
}

Tfrminicial::~Tfrminicial() = default;

void Tfrminicial::MontaTela() {
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("   Gerar Arquivos XML - Planejamento"), this);
    titulo->setObjectName(QStringLiteral("pnTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("background:#2f4f6f;color:white;padding:6px;"));
    v->addWidget(titulo);

    escolhas_ = new QWidget(this);
    auto* g = new QGridLayout(escolhas_);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Pacote a ser gerado"), escolhas_), 0, 0);
    COMBOTIPO_ = new QComboBox(escolhas_);
    COMBOTIPO_->setObjectName(QStringLiteral("COMBOTIPO"));
    COMBOTIPO_->addItems({QStringLiteral("INICIAL"), QStringLiteral("ATUALIZADO")});
    COMBOTIPO_->setCurrentIndex(-1);
    g->addWidget(COMBOTIPO_, 1, 0);
    panel_mes_ = new QWidget(escolhas_);
    panel_mes_->setObjectName(QStringLiteral("panel_mes"));
    auto* pm = new QVBoxLayout(panel_mes_);
    pm->setContentsMargins(0, 0, 0, 0);
    pm->addWidget(new QLabel(QStringLiteral("Referência"), panel_mes_));
    RzMes_ = new QComboBox(panel_mes_);
    RzMes_->setObjectName(QStringLiteral("RzMes"));
    RzMes_->addItems({QStringLiteral("01 - QUADRIMESTRE"), QStringLiteral("02 - QUADRIMESTRE"),
                      QStringLiteral("03 - QUADRIMESTRE")});
    RzMes_->setCurrentIndex(-1);
    pm->addWidget(RzMes_);
    panel_mes_->hide();
    g->addWidget(panel_mes_, 0, 1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("  Peças de Planejamento"), escolhas_), 2, 0, 1, 2);
    RzCheckList1_ = new QListWidget(escolhas_);
    RzCheckList1_->setObjectName(QStringLiteral("RzCheckList1"));
    for (const char* t : kLinhas) {
        auto* it = new QListWidgetItem(QString::fromUtf8(t), RzCheckList1_);
        it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        it->setCheckState(Qt::Unchecked);
    }
    RzCheckList1_->setMaximumHeight(120);
    g->addWidget(RzCheckList1_, 3, 0, 1, 2);
    v->addWidget(escolhas_);
    connect(COMBOTIPO_, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(RzCheckList1_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* it) { RzCheckList1Change(RzCheckList1_->row(it)); });

    auto* barra = new QHBoxLayout;
    botoes_ = new QStackedWidget(this);
    botoes_->setFixedWidth(160);
    BtnGerar_ = new QPushButton(QStringLiteral("&Gerar XML"), botoes_);
    BtnGerar_->setObjectName(QStringLiteral("BtnGerar"));
    BtnGerar_->setProperty("Tag", 0);
    BtnCancelar_ = new QPushButton(QStringLiteral("Cancela&r"), botoes_);
    BtnCancelar_->setObjectName(QStringLiteral("BtnCancelar"));
    botoes_->addWidget(BtnGerar_);
    botoes_->addWidget(BtnCancelar_);
    BtnCancelar_->hide();
    connect(BtnGerar_, &QPushButton::clicked, this, [this] { btngerarClick(); });
    connect(BtnCancelar_, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    BtnEnvio_ = new QPushButton(QStringLiteral("&Seleção Manual para Envio de Cadastros"), this);
    BtnEnvio_->setObjectName(QStringLiteral("BtnEnvio"));
    BtnEnvio_->hide();
    connect(BtnEnvio_, &QPushButton::clicked, this, [this] { BtnEnvioClick(); });
    BtnVisualizar_ = new QPushButton(QStringLiteral("&Visualizar Arquivos de Planejamento"), this);
    BtnVisualizar_->setObjectName(QStringLiteral("BtnVisualizar"));
    connect(BtnVisualizar_, &QPushButton::clicked, this, [this] { BtnVisualizarClick(); });
    barra->addWidget(botoes_);
    barra->addWidget(BtnEnvio_);
    barra->addStretch();
    barra->addWidget(BtnVisualizar_);
    v->addLayout(barra);

    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status"), this));
    lblarqatu_ = new QLabel(QStringLiteral("Status"), this);
    lblarqatu_->setObjectName(QStringLiteral("lblarqatu"));
    status->addWidget(lblarqatu_, 1);
    v->addLayout(status);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("progresso"));
    progresso_->setRange(0, 0);
    progresso_->setMaximum(1);
    progresso_->setValue(0);
    v->addWidget(progresso_);

    RzPageControl1_ = new QTabWidget(this);
    RzPageControl1_->setObjectName(QStringLiteral("RzPageControl1"));
    lstArqs_ = shell::CriaListaArquivos(RzPageControl1_);
    // every line is one line of text beside its image: the list measures one line for all instead of each
    // line again at every scroll of a run
    lstArqs_->setUniformRowHeights(true);
    const shell::PaginaErros erros = shell::CriaPaginaErros(RzPageControl1_, "Log Erros/Alertas", nullptr);
    Memo1_ = erros.memo;
    BtnImprimir_ = erros.imprimir;
    connect(BtnImprimir_, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    v->addWidget(RzPageControl1_, 1);

    // the legend of the status icons
    v->addLayout(shell::CriaLegendaEstados(this,
                                           {{0, "Erro critico no arquivo XML"},
                                            {1, "Arquivo Gerado com Sucesso"},
                                            {2, "Arquivo sendo Preenchido"},
                                            {3, "Problemas ao Recuperar os Dados"},
                                            {4, "Alertas (Indicativo)"}},
                                           12));
}

// ---- choices ----------------------------------------------------------------------------------------

void Tfrminicial::COMBOTIPOChange() {
    ctx_.dm->AbreCliente();
    const QSignalBlocker bloqueio(RzCheckList1_);
    for (int k = 0; k < RzCheckList1_->count(); ++k) RzCheckList1_->item(k)->setCheckState(Qt::Unchecked);
    const bool atualizado = COMBOTIPO_->currentIndex() == 1;
    panel_mes_->setVisible(atualizado);
    for (int k = 0; k < RzCheckList1_->count(); ++k) {
        auto* it = RzCheckList1_->item(k);
        const bool habilita = atualizado || k != kReenvio;
        it->setFlags(habilita ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
    }
    BtnEnvio_->setVisible(false);
}

void Tfrminicial::RzCheckList1Change(int) {
    if (COMBOTIPO_->currentIndex() < 0) {
        Aviso("Especifique primeiramente o tipo de pacote!");
        COMBOTIPO_->setFocus();
        if (isVisible()) COMBOTIPO_->showPopup();
    }
    BtnEnvio_->setVisible(Marcado(kReenvio));
}

bool Tfrminicial::Marcado(int linha) const {
    auto* it = RzCheckList1_->item(linha);
    return it && it->checkState() == Qt::Checked;
}

void Tfrminicial::Marca(int linha, bool marcado) {
    if (auto* it = RzCheckList1_->item(linha)) {
        if (!(it->flags() & Qt::ItemIsEnabled)) return;  // a disabled row cannot be ticked
        it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

int Tfrminicial::IconeLinha(int linha) const {
    if (auto p = iconesPendentes_.find(linha); p != iconesPendentes_.end()) return p->second;
    auto* it = lstArqs_->topLevelItem(linha);
    return it ? it->data(0, kPapelIcone).toInt() : -1;
}

// ---- other buttons ------------------------------------------------------------------------------------

void Tfrminicial::BtnCancelarClick() { BtnGerar_->setProperty("Tag", 1); }

void Tfrminicial::BtnVisualizarClick() {
    if (ctx_.abreTela) ctx_.abreTela("TFrmVisualizaPlanejamento");
}

void Tfrminicial::BtnEnvioClick() {
    if (ctx_.abreTela) ctx_.abreTela("TFrmCadPlanej");
}

void Tfrminicial::btnImprimirClick() {
    DescarregaMemo();
    dmInicial_->PreparaRelatorioErros(S(Memo1_->toPlainText()));
    shell::relatorios::ImprimeRelatorio(dmInicial_->relatorio_erros, "");
}

void Tfrminicial::closeEvent(QCloseEvent* e) {
    if (executando_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// ---- helpers --------------------------------------------------------------------------------------------

void Tfrminicial::Processa() {
    const auto agora = std::chrono::steady_clock::now();
    if ((haPendente_ || !iconesPendentes_.empty() || rolaPara_ >= 0) && agora - memoDescarregado_ >= std::chrono::milliseconds(200))
        DescarregaMemo();
    // the window's events every 20 ms at most: the steps of a long list come much faster than that
    if (agora - eventosProcessados_ < std::chrono::milliseconds(20)) return;
    eventosProcessados_ = agora;
    QApplication::processEvents();
}

void Tfrminicial::AnotaMemo(const QString& linha) {
    if (haPendente_) memoPendente_ += QLatin1Char('\n');
    memoPendente_ += linha;
    haPendente_ = true;
}

void Tfrminicial::Rola() {
    rolado_ = std::chrono::steady_clock::now();
    if (rolaPara_ < 0) return;
    if (auto* it = lstArqs_->topLevelItem(rolaPara_)) lstArqs_->scrollToItem(it);
    rolaPara_ = -1;
}

void Tfrminicial::DescarregaMemo(bool rolaJa) {
    memoDescarregado_ = std::chrono::steady_clock::now();
    for (const auto& [linha, estado] : iconesPendentes_) {
        auto* it = lstArqs_->topLevelItem(linha);
        if (!it || (it->data(0, kPapelIcone).toInt() == estado && !it->icon(0).isNull())) continue;  // shown already
        it->setIcon(0, QIcon(monthly::ImagemEstado(estado)));
        it->setData(0, kPapelIcone, estado);
    }
    iconesPendentes_.clear();
    if (rolaJa || memoDescarregado_ - rolado_ >= std::chrono::milliseconds(200)) Rola();
    if (!haPendente_) return;
    Memo1_->appendPlainText(memoPendente_);
    memoPendente_.clear();
    haPendente_ = false;
}

void Tfrminicial::Aviso(const std::string& texto) {
    DescarregaMemo();
    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "Atenção");
}

std::string Tfrminicial::CAMINHO(const std::string& secao, const std::string& chave) const {
    return shell::CAMINHO(secao, chave, ctx_.arquivoMuraveIni);
}

int Tfrminicial::RETORNA_ENTIDADE(const std::string& empresa, const std::string& modulo, bool& encontrada) {
    int codigo = 0;
    encontrada = dmInicial_->CodigoEntidade(empresa, codigo);
    if (!encontrada)
        AnotaMemo(Q(modulo + "-> ENTIDADE: " + empresa + " NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS"));
    return encontrada ? codigo : 0;
}

void Tfrminicial::Insere(const std::string& descricao, int qtdReg) {
    auto* it = new QTreeWidgetItem(lstArqs_);
    it->setText(0, lblarqatu_->text());
    it->setText(1, QString::number(qtdReg > 0 ? qtdReg : progresso_->maximum()));
    it->setText(2, Q(descricao));
    it->setIcon(0, QIcon(monthly::ImagemEstado(kEstadoPreenchendo)));
    it->setData(0, kPapelIcone, kEstadoPreenchendo);
    iconesPendentes_.erase(lstArqs_->indexOfTopLevelItem(it));
    progresso_->setValue(0);
    i = lstArqs_->indexOfTopLevelItem(it);
    rolaPara_ = i;  // scrolled to with the next batch
    Processa();
}

void Tfrminicial::Bloqueia(bool emExecucao) {
    executando_ = emExecucao;
    escolhas_->setEnabled(!emExecucao);
    BtnEnvio_->setEnabled(!emExecucao);
    BtnVisualizar_->setEnabled(!emExecucao);
    BtnImprimir_->setEnabled(!emExecucao);
    if (ctx_.habilitaBotoesPrincipal) ctx_.habilitaBotoesPrincipal(!emExecucao);
}

TEventosPlanejamento Tfrminicial::Eventos(bool cadastro) {
    TEventosPlanejamento e;
    auto icone = [this](int linha, int estado) {
        if (lstArqs_->topLevelItem(linha)) iconesPendentes_[linha] = estado;  // shown at the next batch
    };
    e.OnInicioEtapa = [this](const std::string& etapa, int total) {
        progresso_->setMaximum(std::max(total, 0));
        progresso_->setValue(0);
        Insere(etapa, -1);
    };
    e.OnProgresso = [this, icone, cadastro](int posicao, const std::string& texto, int estado) {
        if (posicao > 0) progresso_->setValue(std::min(posicao, progresso_->maximum()));
        if (i >= 0 && i < lstArqs_->topLevelItemCount()) {
            if (!texto.empty()) lstArqs_->topLevelItem(i)->setText(2, Q(texto));
            if (estado >= 0) {
                const int atual = IconeLinha(i);
                if (!cadastro || (atual != kEstadoErroCritico && atual != kEstadoAlerta)) icone(i, estado);
            }
        }
        Processa();
    };
    e.OnFimEtapa = [this, icone] {
        if (i >= 0 && i < lstArqs_->topLevelItemCount() && IconeLinha(i) == kEstadoPreenchendo) icone(i, kEstadoGerado);
        DescarregaMemo(false);
        Processa();
    };
    e.OnErro = [this, icone](const std::string& mensagem, int estado) {
        AnotaMemo(Q(mensagem));
        if (i >= 0) icone(i, estado);
    };
    return e;
}

void Tfrminicial::Etapa(const std::string& arquivo,
                        const std::function<const TLinhasXML*(TEventosPlanejamento)>& gera, bool cadastro) {
    lblarqatu_->setText(Q(arquivo));
    i = -1;
    try {
        // the generator lives inside `gera` until its lines are saved
        const TLinhasXML* linhas = gera(Eventos(cadastro));
        (void)linhas;
    } catch (const std::exception& e) {
        sucesso_ = false;  // this document was not generated: the closing box does not speak of success
        if (i >= 0 && i < lstArqs_->topLevelItemCount()) {
            auto* it = lstArqs_->topLevelItem(i);
            iconesPendentes_.erase(i);  // this state is the line's last
            it->setIcon(0, QIcon(monthly::ImagemEstado(kEstadoProblemaDados)));
            it->setData(0, kPapelIcone, kEstadoProblemaDados);
        }
        Rola();
        Caixa(std::string("Erro crítico: ") + e.what());
    }
}

// ---- the document steps ----------------------------------------------------------------------------------

namespace {
// Saves the lines (when there are any) under the folder joined with the file name, through the shared saver.
void SalvaLinhas(const TLinhasXML* linhas, const std::string& pasta, const std::string& arquivo,
                 const std::function<void(const std::string&)>& recentes) {
    if (!linhas || linhas->empty()) return;
    shell::OpcoesSalvaArquivoXML o;
    o.xmlRecentes = recentes;
    shell::SalvaArquivoXML(*linhas, std::filesystem::path(pasta) / arquivo, "", o);
}
int Quadrimestre(const std::string& mes) { return mes == "04" ? 1 : mes == "08" ? 2 : mes == "12" ? 3 : 0; }
std::string FimQuad(const std::string& mes) {
    for (int k = 0; k < 3; ++k)
        if (mes == kPeriodos[k]) return kFinsQuad[k];
    return {};
}
}  // namespace

int Tfrminicial::Exercicio() const {
    // the client record's year; the run's own reading of MEXER when the record has none for this partition
    // read as a whole number: a year that is none stops the document step (its critical-error box, no file)
    const int exercicio = ctx_.dm->CADCLI ? shell::StrToInt(ctx_.dm->CADCLI->Exercicio()) : 0;
    return exercicio > 0 ? exercicio : shell::StrToInt(Ano);
}

int Tfrminicial::Particao() const { return ctx_.dm->CADCLI ? ctx_.dm->CADCLI->DB() : -1; }

void Tfrminicial::CADASTRO_PLANEJAMENTO(const std::string& TIPO, const std::string& MES) {
    std::string arquivo;
    TTipoGeracaoCadastro tipo = TTipoGeracaoCadastro::tgInicial;
    if (TIPO == "I") {
        arquivo = "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_" + Ano + ".XML";
    } else if (TIPO == "A") {
        tipo = TTipoGeracaoCadastro::tgQuadrimestral;
        arquivo = "MURAVE_CADASTRO_PLANEJAMENTO_0" + std::to_string(std::max(RzMes_->currentIndex(), 0) + 1) + "QUAD.XML";
    } else {
        tipo = TTipoGeracaoCadastro::tgReenvio;
        arquivo = "MURAVE_CADASTRO_PLANEJAMENTO_REENVIO.XML";
    }
    Etapa(arquivo, [&](TEventosPlanejamento e) {
        auto g = ctx_.fabrica.Cadastro(ctx_.dm->Conexao, Particao(), std::move(e));
        const TLinhasXML* l = g->GerarArquivo(Exercicio(), std::atoi(entidade_.c_str()), municipio_, tipo, Quadrimestre(MES));
        SalvaLinhas(l, pasta_, arquivo, ctx_.xmlRecentes);
        return l;
    }, true);
}

template <class I>
void Tfrminicial::EtapaInicial(const std::string& arquivo, const TFabricaGeradores::Cria<I>& cria) {
    Etapa(arquivo, [&](TEventosPlanejamento e) {
        auto g = cria(ctx_.dm->Conexao, Particao(), std::move(e));
        const TLinhasXML* l = g->GerarArquivo(Exercicio(), std::atoi(entidade_.c_str()), municipio_);
        SalvaLinhas(l, pasta_, arquivo, ctx_.xmlRecentes);
        return l;
    }, false);
}

template <class I>
void Tfrminicial::EtapaAtualizada(const std::string& prefixo, const std::string& MES, const TFabricaGeradores::Cria<I>& cria) {
    const std::string arquivo = prefixo + Ano + "_" + FimQuad(MES);
    Etapa(arquivo, [&](TEventosPlanejamento e) {
        auto g = cria(ctx_.dm->Conexao, Particao(), std::move(e));
        const TLinhasXML* l = g->GerarArquivo(Exercicio(), MES, std::atoi(entidade_.c_str()), municipio_);
        SalvaLinhas(l, pasta_, arquivo, ctx_.xmlRecentes);
        return l;
    }, false);
}

void Tfrminicial::PPA_INICIAL() { EtapaInicial("MURAVE_PPA_INICIAL_" + Ano + "_A.XML", ctx_.fabrica.PPAInicial); }
void Tfrminicial::LDO_INICIAL() { EtapaInicial("MURAVE_LDO_INICIAL_" + Ano + "_A.XML", ctx_.fabrica.LDOInicial); }
void Tfrminicial::LOA_INICIAL() { EtapaInicial("MURAVE_LOA_INICIAL_" + Ano + "_A.XML", ctx_.fabrica.LOAInicial); }
void Tfrminicial::PPA_ATUAL(const std::string& MES) {
    EtapaAtualizada("MURAVE_PPA_ATUALIZADO_", MES, ctx_.fabrica.PPAAtualizado);
}
void Tfrminicial::LDO_ATUAL(const std::string& MES) {
    EtapaAtualizada("MURAVE_LDO_ATUALIZADO_", MES, ctx_.fabrica.LDOAtualizada);
}
void Tfrminicial::LOA_ATUAL(const std::string& MES) {
    EtapaAtualizada("MURAVE_LOA_ATUALIZADO_", MES, ctx_.fabrica.LOAAtualizada);
}

// ---- the driver -------------------------------------------------------------------------------------------

void Tfrminicial::btngerarClick() {
    if (executando_) return;
    Bloqueia(true);
    sucesso_ = true;
    documentos_ = false;
    try {
        // an idle attachment the server lost meanwhile is attached again first; a server that cannot be
        // reached runs nothing, and says so
        try {
            db::Revalida(ctx_.dm->Conexao);
        } catch (const std::exception& e) {
            Bloqueia(false);
            Aviso(datamodules::TextoServidorInalcancado(e));
            return;
        }
        // 1
        ctx_.dm->AbreCliente();
        RzPageControl1_->setCurrentIndex(0);
        BtnGerar_->setProperty("Tag", 0);
        Processa();
        LeiturasDaExecucao leituras(ctx_.dm->Conexao);
        if (!Executa()) sucesso_ = false;
        leituras.Encerra();
    } catch (const std::exception& e) {
        sucesso_ = false;
        // a server lost: nothing of the run went out (its files wait under temporary names until the end)
        const bool perdida = datamodules::EhConexaoPerdida(e);
        if (perdida) documentos_ = false;
        const std::string texto = perdida ? std::string(datamodules::kTextoConexaoPerdidaNaExecucao) : e.what();
        AnotaMemo(Q("ERRO: " + texto));
        Aviso(texto);
    }
    // 8, always
    DescarregaMemo();
    botoes_->setCurrentWidget(BtnGerar_);
    BtnCancelar_->hide();
    BtnGerar_->show();
    Bloqueia(false);
    if (BtnGerar_->property("Tag").toInt() == 1) {
        shell::MostraMensagem(kCancelada, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
    } else if (!Memo1_->document()->isEmpty()) {  // without building the whole text
        // the notice speaks of generated files only when a document step ran; a run refused before its
        // documents has shown its own box
        if (documentos_) shell::MostraMensagem(kComAchados, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
        RzPageControl1_->setCurrentIndex(1);
    } else if (sucesso_) {
        shell::MostraMensagem(kSucesso, ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK});
    }
    BtnGerar_->setProperty("Tag", 0);
}

bool Tfrminicial::Executa() {
    auto& dm = *ctx_.dm;
    // 2
    bool algum = false;
    for (int k = 0; k < RzCheckList1_->count(); ++k) algum = algum || Marcado(k);
    if (!algum) {
        Aviso(kSemMarcados);
        RzCheckList1_->setFocus();
        return false;
    }
    // 3: court codes, every statement of the partition
    const bool particao = !dm.FiltraDB("", "AND").empty();
    auto mesmoDB = [particao](const char* a, const char* b) {
        return particao ? std::string(" AND ") + a + ".DB = " + b + ".DB" : std::string();
    };
    const std::string consultas[3] = {
        "SELECT * FROM tabempresa WHERE codmurave IS NULL AND (EXISTS (SELECT ficha FROM desorc WHERE desorc.empresa = "
        "tabempresa.empresa" + mesmoDB("desorc", "tabempresa") + ") OR EXISTS (SELECT ficha FROM desdis WHERE "
        "desdis.empresa = tabempresa.empresa" + mesmoDB("desdis", "tabempresa") + ") OR EXISTS (SELECT conta FROM descon "
        "WHERE descon.empresa = tabempresa.empresa" + mesmoDB("descon", "tabempresa") + "))" + dm.FiltraDB("", "AND"),
        "SELECT A.PODER||A.ORGAO UO, A.NOME, A.CODMURAVE, A.PODER, A.ORGAO FROM TABORGAO A WHERE A.CODMURAVE IS NULL AND "
        "(EXISTS (SELECT 1 FROM DESORC D INNER JOIN TABUNIDADE U ON U.PK_TABUNIDADE = D.FK_TABUNIDADE" + mesmoDB("U", "D") +
        " WHERE U.FK_TABORGAO = A.PK_TABORGAO" + mesmoDB("D", "A") + ") OR EXISTS (SELECT 1 FROM DESDIS D INNER JOIN "
        "TABUNIDADE U ON U.PK_TABUNIDADE = D.FK_TABUNIDADE" + mesmoDB("U", "D") + " WHERE D.EXTRA = 'N' AND "
        "U.FK_TABORGAO = A.PK_TABORGAO" + mesmoDB("D", "A") + "))" + dm.FiltraDB("A", "AND") + " ORDER BY A.PODER, A.ORGAO",
        "SELECT * FROM TABUNIDADE WHERE CODMURAVE IS NULL AND (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.FK_TABUNIDADE = "
        "TABUNIDADE.PK_TABUNIDADE" + mesmoDB("DESORC", "TABUNIDADE") + ") OR EXISTS (SELECT 1 FROM DESDIS WHERE "
        "DESDIS.FK_TABUNIDADE = TABUNIDADE.PK_TABUNIDADE AND DESDIS.EXTRA = 'N'" + mesmoDB("DESDIS", "TABUNIDADE") + "))" +
        dm.FiltraDB("", "AND") + " ORDER BY PODER, ORGAO, UNIDADE"};
    const char* const mensagens[3] = {kEmpresasSemCodigo, kUOSemCodigo, kUESemCodigo};
    for (int k = 0; k < 3; ++k) {
        auto q = dmInicial_->NovaConsulta("qrAtualiza");
        q->SetSQL(consultas[k]);
        q->Open();
        if (!q->Eof()) {
            Aviso(mensagens[k]);
            return false;
        }
    }
    // 4: the fiscal year
    try {
        auto q = dmInicial_->NovaConsulta("qrGeral");
        q->SetSQL("SELECT MEXER FROM CADCLI " + dm.FiltraDB("", "WHERE"));
        q->Open();
        Ano = q->Eof() || q->FieldByName("MEXER").IsNull() ? std::string() : q->FieldByName("MEXER").AsString().substr(0, 4);
    } catch (const std::exception& e) {
        AnotaMemo(Q(std::string("ERRO: ") + e.what()));
        Aviso(e.what());
        return false;
    }
    // the year goes into the file names and the folder key: four digits only
    if (Ano.size() != 4 || !std::all_of(Ano.begin(), Ano.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const std::string erro = "O exercício \"" + Ano + "\" do cadastro do cliente não é um ano válido!";
        AnotaMemo(Q("ERRO: " + erro));
        Aviso(erro);
        return false;
    }
    // 5: the entity
    const std::string empresa =
        dm.QrCliente.Eof() || dm.QrCliente.FieldByName("EMPRESA").IsNull() ? std::string()
                                                                          : Apara(dm.QrCliente.FieldByName("EMPRESA").AsString());
    if (empresa.empty()) {
        Aviso(kSemEntidade);
        return false;
    }
    // 6: the run values
    const std::string secao = ctx_.cnpjCliente ? ctx_.cnpjCliente() : dm.Cliente().CGC;
    pasta_ = CAMINHO(secao, "DIR" + Ano);
    const std::string siafi = CAMINHO(secao, "SIAFI_CODIGO");
    municipio_ = siafi.size() > 29 ? siafi.substr(29, 4) : std::string();
    bool encontrada = false;
    entidade_ = std::to_string(RETORNA_ENTIDADE(empresa, "MODULO CONTAS:", encontrada));
    if (Apara(municipio_).empty()) {
        Aviso(kSemSiafi);
        return false;
    }
    if (pasta_.empty()) {
        Aviso(kSemDiretorio);
        return false;
    }
    if (!datamodules::TDM::Diretorio(pasta_, false)) {
        Aviso("O diretório " + pasta_ + " onde serão salvos os arquivos XML não existe!");
        return false;
    }
    // an entity missing from the configuration ends the run before its documents (its log line stays)
    if (!encontrada) {
        Aviso(kEntidadeNaoEncontrada);
        return false;
    }

    // 7: the ticked documents, in the fixed order
    memoPendente_.clear();
    haPendente_ = false;
    iconesPendentes_.clear();
    rolaPara_ = -1;
    Memo1_->clear();
    lstArqs_->clear();
    const int tipo = COMBOTIPO_->currentIndex();
    const int periodo = RzMes_->currentIndex();
    const std::string mes = periodo >= 0 && periodo < 3 ? kPeriodos[periodo] : std::string();
    auto cancelado = [this] { return BtnGerar_->property("Tag").toInt() == 1; };
    auto antes = [this] {
        documentos_ = true;
        BtnGerar_->hide();
        botoes_->setCurrentWidget(BtnCancelar_);
        BtnCancelar_->show();
    };
    // The run's documents stand or fall together: each stays "<name>.tmp" until the last ticked one is done;
    // a cancel that leaves a ticked document out, a stop or a kill before that leaves the folder as it was
    // (a cancel in the last one lets it finish, and the files go out). A refusal at a row is a normal end of
    // the run: the documents of the rows that ran whole before it go out together.
    shell::TArquivosDaExecucao arquivos(true);
    shell::RemoveTemporariosAbandonados(pasta_, &dm.Conexao);
    // a server lost at any moment of the documents is the run's, even when the connection attached again
    // since: nothing of the run goes out, and the message says why (no "generated with findings" notice)
    const db::MemoriaDePerdas perdas;
    auto publica = [&](bool resultado) {
        if (perdas.Perdeu()) {
            arquivos.Desfaz();
            documentos_ = false;
            AnotaMemo(Q(std::string("ERRO: ") + datamodules::kTextoConexaoPerdidaNaExecucao));
            Aviso(datamodules::kTextoConexaoPerdidaNaExecucao);
            return false;
        }
        try {
            arquivos.Publica();
            arquivos.Confirma();
        } catch (const std::exception& e) {
            AnotaMemo(Q(std::string("ERRO: ") + e.what()));
            Aviso(e.what());
            return false;
        }
        return resultado;
    };
    bool deixouDeFora = false;
    for (int linha : {kCadastros, kReenvio, kPPA, kLDO, kLOA}) {
        if (!Marcado(linha)) continue;
        if (cancelado()) {
            deixouDeFora = true;
            break;
        }
        antes();
        switch (linha) {
            case kCadastros:
                if (tipo == 0)
                    CADASTRO_PLANEJAMENTO("I", "");
                else if (!mes.empty())
                    CADASTRO_PLANEJAMENTO("A", mes);
                break;
            case kReenvio:
                if (tipo <= 0)
                    CADASTRO_PLANEJAMENTO("R", "");
                else if (!mes.empty())
                    CADASTRO_PLANEJAMENTO("R", mes);
                break;
            case kPPA:
                if (tipo == 0) {
                    auto q = dmInicial_->NovaConsulta("CdsAux");
                    q->SetSQL("SELECT FIRST 1 A.PK_PLA_PPARECEITA FROM PLA_PPARECEITA A " + dm.FiltraDB("A", "WHERE"));
                    q->Open();
                    if (q->Eof()) {
                        Aviso(kSemReceita);
                        return publica(false);
                    }
                    PPA_INICIAL();
                } else {
                    if (mes.empty()) {
                        Aviso(kSemQuadrimestre);
                        RzMes_->setFocus();
                        return publica(false);
                    }
                    PPA_ATUAL(mes);
                }
                break;
            case kLDO:
                if (tipo == 0) {
                    Rola();
                    Caixa(kAvisoLDO);
                    LDO_INICIAL();
                } else if (!mes.empty()) {
                    LDO_ATUAL(mes);
                }
                break;
            case kLOA:
                if (tipo == 0) {
                    LOA_INICIAL();
                } else {
                    auto q = dmInicial_->NovaConsulta("CdsAux");
                    q->SetSQL("SELECT * FROM CADCLI WHERE EMPRESA IS NULL " + dm.FiltraDB("", "AND"));
                    q->Open();
                    if (!q->Eof()) {
                        Aviso(kLOASemEntidade);
                        return publica(false);
                    }
                    if (!mes.empty()) LOA_ATUAL(mes);
                }
                break;
        }
    }
    if (deixouDeFora) return true;
    return publica(true);
}

}  // namespace qvor::planning
