/*
 * Builds the window that generates the bid XML files and drives a run from the button press to the
 * closing message. The constructor lays out the widgets, wraps them in a Tela report and then
 * enables the rows that have a generator. btngerarClick locks the screen, and Executa works
 * through its checks, any of which may end the run with a warning, before it calls the generators
 * of the ticked rows one after another. The generators receive the report and the shared file list
 * through AmbienteGeracao. The chosen entity lives in one process-wide string, which the entity
 * edit keeps up to date and which is handed to the generators and to the selection screen.
 */
#include "bids/telas/ULicitacao.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "DataModules/tdm/BaseDados.h"
#include "MURAVE/servicos/GeracaoFase4.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/uAppException.h"
#include "shell/relatorios/UImprimeRelatorio.h"
#include "shell/widgets/PassoFoco.h"
#include "telas/config/MuraveIni.h"
#include "telas/execucao/RelatorioTela.h"
#include "telas/lookups/Localiza.h"
#include "telas/relatorios/RelatorioErros.h"

namespace qvor::bids {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

constexpr const char* kSemCodigoMurave =
    "Existem Entidades sem especificação do código murave fornecido pelo TCE. Entre na opção \"Configurações Iniciais\" "
    "e informe o codigo Murave de cada uma das entidades existentes!";
constexpr const char* kSemSiafi =
    "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!";
constexpr const char* kSemPasta =
    "O diretório onde serão salvos os arquivos XML não foi especificado! Entre na opção \"Configurações Iniciais\" e  "
    "especifique!";
constexpr const char* kPastaCancelada =
    "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!";

// The row's check box is in its flags; a heading has none.
bool Cabecalho(int linha) { return kLinhaLicitacao[linha].prefixo == nullptr; }

}  // namespace

// The position in this table is the row number used in the check list, in Marcado and Marca, and
// as the key of ctx_.geradores. Moving or inserting an entry shifts the keys the caller has to
// supply. Rows 5 and 6 share the prefix MURAVE4_AJUSTE_ and differ in the instrument handed to the
// generator.
const LinhaLicitacao kLinhaLicitacao[kLinhasLicitacao] = {
    {"// Licitação", nullptr, "", true},
    {"REGISTRO DE PREÇO (APENAS CARONA / ADESÃO)", "MURAVE4_LIC_REG_SIM_", "", true},
    {"LICITAÇÕES - TODAS AS MODALIDADES (MAIS REGISTRO DE PREÇO E NÃO CARONA / ADESÃO)", "MURAVE4_LIC_REG_NAO1_", "", true},
    {"DISPENSA/INEXIGIBILIDADE", "MURAVE4_LIC_REG_NAO3_", "", true},
    {"// Ajustes", nullptr, "", true},
    {"AJUSTE - CONTRATO", "MURAVE4_AJUSTE_", "CONTRATO", false},
    {"AJUSTE - EMPENHO SEM CONTRATO", "MURAVE4_AJUSTE_", "EMPENHO", false},
    {"EMPENHOS COM CONTRATO", "MURAVE4_EMPENHO_", "", false},
    {"TERMOS ADITIVO DO CONTRATO", "MURAVE4_TERMOADITIVO_", "", false},
    {"// Execução", nullptr, "", true},
    {"OBRAS", "MURAVE4_EXIGENCIASOBRAS_", "", false},
    {"EXECUÇÃO DA LICITAÇÃO", "MURAVE4_EXECUCAO_", "", false},
    {"DOCUMENTO FISCAL", "MURAVE4_DOCUMENTOFISCAL_", "", false},
    {"PAGAMENTOS", "MURAVE4_PAGAMENTO_", "", false},
};

// Callers assign through the returned reference to the static string, so the code chosen in one
// instance of the window is what the next instance starts with.
std::string& EmpresaSelecionada() {
    static std::string empresa;
    return empresa;
}

// The run report on this screen's widgets.
class TFrmLicitacao::Tela final : public shell::TRelatorioTela {
public:
    explicit Tela(TFrmLicitacao& t) : TRelatorioTela(false), t_(t) {}

protected:
    // The members are listed by position. progresso_ and ProgTotal_ are both QProgressBar
    // pointers, so swapping them would compile and fill the wrong bars. The pointers are already
    // set, because MontaTela runs before the Tela is created.
    shell::WidgetsExecucao Widgets() const override {
        return {&t_, t_.lblarqatu_, t_.lstArqs_, t_.progresso_, t_.ProgTotal_, t_.Memo1_, t_.RzPageControl1_};
    }

private:
    // Borrowed: the window owns this object through tela_, so the reference does not outlive the
    // window.
    TFrmLicitacao& t_;
};

// dm_ is built from ctx_.dm, not from the parameter, which has been moved from by then. This works
// because ctx_ is declared before dm_ in the class. The pointer is dereferenced here, so it must
// not be null.
TFrmLicitacao::TFrmLicitacao(ContextoLicitacao contexto, QWidget* parent)
    : QWidget(parent), ctx_(std::move(contexto)), dm_(*ctx_.dm) {
    setObjectName(QStringLiteral("TFrmLicitacao"));
    setWindowTitle(QStringLiteral("Gerar Arquivos XML - Licitação"));
    // MontaTela has to come first: the Tela and FormCreate both use the widgets it creates.
    // FormCreate may already open the entity search, through editempresaExit, before the window is
    // shown.
    MontaTela();
    tela_ = std::make_unique<Tela>(*this);
    FormCreate();
}

// Defined here, where Tela is a complete type; the unique_ptr member could not delete it from the
// header, which has just the forward declaration.
TFrmLicitacao::~TFrmLicitacao() = default;

void TFrmLicitacao::MontaTela() {
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Gerar Arquivos XML - Licitação"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("background:#1f4e79; color:white; padding:6px;"));
    v->addWidget(titulo);

    // The entity line and the check list share this parent, so Bloqueia can switch them off and on
    // with one call.
    escolhas_ = new QWidget(this);
    auto* ve = new QVBoxLayout(escolhas_);
    ve->setContentsMargins(0, 0, 0, 0);
    auto* entidade = new QHBoxLayout;
    entidade->addWidget(new QLabel(QStringLiteral("Entidade"), escolhas_));
    editempresa_ = new QLineEdit(escolhas_);
    editempresa_->setObjectName(QStringLiteral("editempresa"));
    editempresa_->setMaximumWidth(80);
    // Routes the edit's key presses and its loss of focus through eventFilter, which restricts
    // typing and looks the entity up on leaving.
    editempresa_->installEventFilter(this);
    entidade->addWidget(editempresa_);
    BtnConsultaPre_ = new QToolButton(escolhas_);
    BtnConsultaPre_->setObjectName(QStringLiteral("BtnConsultaPre"));
    BtnConsultaPre_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(BtnConsultaPre_, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
    entidade->addWidget(BtnConsultaPre_);
    labelempresa_ = new QLabel(escolhas_);
    labelempresa_->setObjectName(QStringLiteral("labelempresa"));
    entidade->addWidget(labelempresa_, 1);
    BtnSelecao_ = new QPushButton(QStringLiteral("Seleção de Cadastros para envio"), escolhas_);
    BtnSelecao_->setObjectName(QStringLiteral("BtnSelecao"));
    connect(BtnSelecao_, &QPushButton::clicked, this, [this] { BtnSelecaoClick(); });
    entidade->addWidget(BtnSelecao_);
    ve->addLayout(entidade);

    auto* tipos = new QLabel(QStringLiteral("Tipos de Arquivos"), escolhas_);
    tipos->setStyleSheet(QStringLiteral("background:#dde6ef; padding:3px; font-weight:bold;"));
    ve->addWidget(tipos);
    RzCheckList1_ = new QListWidget(escolhas_);
    RzCheckList1_->setObjectName(QStringLiteral("RzCheckList1"));
    for (int k = 0; k < kLinhasLicitacao; ++k) {
        auto* it = new QListWidgetItem(Q(kLinhaLicitacao[k].texto), RzCheckList1_);
        if (Cabecalho(k)) {
            // a group heading: bold text, no box
            QFont fc = it->font();
            fc.setBold(true);
            it->setFont(fc);
            it->setFlags(Qt::ItemIsEnabled);
        } else {
            // Without ItemIsSelectable a click ticks the box but does not highlight the row. The
            // check state below must be set explicitly, because Qt draws no box for an item that
            // has none.
            it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            it->setCheckState(Qt::Unchecked);
        }
    }
    // Room for the whole list without scrolling: with a row height of 17 pixels this gives 17 * 14
    // + 8 = 246.
    RzCheckList1_->setMinimumHeight(RzCheckList1_->sizeHintForRow(0) * kLinhasLicitacao + 8);
    ve->addWidget(RzCheckList1_);
    v->addWidget(escolhas_);

    RzPageControl1_ = new QTabWidget(this);
    RzPageControl1_->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1_->setTabPosition(QTabWidget::South);
    lstArqs_ = shell::CriaListaArquivos(RzPageControl1_);
    auto* erros = new QWidget(RzPageControl1_);
    auto* vl = new QVBoxLayout(erros);
    vl->addWidget(new QLabel(QStringLiteral("Erros encontrados"), erros));
    Memo1_ = new QPlainTextEdit(erros);
    Memo1_->setObjectName(QStringLiteral("Memo1"));
    Memo1_->setReadOnly(true);
    Memo1_->setStyleSheet(QStringLiteral("color:#c00000;"));
    vl->addWidget(Memo1_);
    BtnImprimir_ = new QPushButton(QStringLiteral("&Imprimir Erros"), erros);
    BtnImprimir_->setObjectName(QStringLiteral("BtnImprimir"));
    connect(BtnImprimir_, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    vl->addWidget(BtnImprimir_, 0, Qt::AlignRight);
    // Executa brings tabs forward by number and expects this page at index 1, so the order in
    // which the pages are added matters.
    RzPageControl1_->addTab(erros, QStringLiteral("Log Erros"));
    v->addWidget(RzPageControl1_, 1);

    auto* rodape = new QHBoxLayout;
    BtnGerar_ = new QPushButton(QStringLiteral("&Gerar XML"), this);
    BtnGerar_->setObjectName(QStringLiteral("BtnGerar"));
    BtnGerar_->setMinimumWidth(140);
    connect(BtnGerar_, &QPushButton::clicked, this, [this] { btngerarClick(); });
    rodape->addWidget(BtnGerar_);
    auto* barras = new QVBoxLayout;
    lblarqatu_ = new QLabel(QStringLiteral("Status"), this);
    lblarqatu_->setObjectName(QStringLiteral("lblarqatu"));
    barras->addWidget(lblarqatu_);
    ProgTotal_ = new QProgressBar(this);
    ProgTotal_->setObjectName(QStringLiteral("ProgTotal"));
    // A range of 0 to 1 at value 0 shows an empty bar; a range of 0 to 0 would make Qt show a busy
    // indicator.
    ProgTotal_->setRange(0, 1);
    ProgTotal_->setValue(0);
    barras->addWidget(ProgTotal_);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("progresso"));
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    barras->addWidget(progresso_);
    rodape->addLayout(barras, 1);
    v->addLayout(rodape);

    // the legend of the row pictures
    v->addLayout(shell::CriaLegendaEstados(this,
                                           {{0, "Dados incorretos no arquivo XML"},
                                            {1, "Arquivo Gerado com Sucesso"},
                                            {2, "Arquivo sendo Preenchido"},
                                            {3, "Problemas ao Recuperar os Dados"}},
                                           12));
    RzPageControl1_->setCurrentIndex(1);
}

void TFrmLicitacao::FormCreate() {
    // purchasing mode ("COMPRAS", exactly) leaves the three bid documents; a row without a generator stays off
    const bool compras = ctx_.terceiroArgumento == "COMPRAS";
    for (int k = 0; k < kLinhasLicitacao; ++k) {
        if (Cabecalho(k)) continue;
        auto* it = RzCheckList1_->item(k);
        // Both conditions must hold. In purchasing mode row 5 stays off even when key 5 has a
        // generator, because its compras flag is false, while row 1 is on as soon as key 1 exists.
        const bool habilita = ctx_.geradores.count(k) && (!compras || kLinhaLicitacao[k].compras);
        it->setFlags(habilita ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
    }
    editempresa_->setText(Q(EmpresaSelecionada()));
    // A code kept from an earlier window is looked up again, which fills the label. If it is no
    // longer found, the selection is cleared and the search opens.
    if (!EmpresaSelecionada().empty()) editempresaExit();
}

bool TFrmLicitacao::Marcado(int linha) const {
    auto* it = RzCheckList1_->item(linha);
    // item() returns null for a row outside the list, and testing it first keeps Cabecalho from
    // indexing the table out of range.
    return it && !Cabecalho(linha) && it->checkState() == Qt::Checked;
}

void TFrmLicitacao::Marca(int linha, bool marcado) {
    auto* it = RzCheckList1_->item(linha);
    // Code gets the same limits as the user: a heading, a disabled row or a missing row is
    // silently left as it is.
    if (!it || Cabecalho(linha) || !(it->flags() & Qt::ItemIsEnabled)) return;
    it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

bool TFrmLicitacao::Habilitada(int linha) const {
    auto* it = RzCheckList1_->item(linha);
    return it && !Cabecalho(linha) && (it->flags() & Qt::ItemIsEnabled);
}

int TFrmLicitacao::EstadoLinha(int linha) const {
    auto* it = lstArqs_->topLevelItem(linha);
    // The state is the number stored under Qt::UserRole in column 0. A row where nothing was
    // stored yields 0, since an empty QVariant converts to 0.
    return it ? it->data(0, Qt::UserRole).toInt() : -1;
}

std::string TFrmLicitacao::CAMINHO(const std::string& A, const std::string& B) const {
    return shell::CAMINHO(A, B, ctx_.arquivoMuraveIni);
}

bool TFrmLicitacao::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == editempresa_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Zero means the key does not move the focus; otherwise the sign gives the direction,
            // and the key is consumed here.
            if (const int passo = shell::widgets::PassoFoco(k->key())) {
                focusNextPrevChild(passo > 0);
                return true;
            }
            // only digits and Backspace reach the edit (moving keys pass)
            const QString t = k->text();
            const bool digito = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
            // Arrow keys carry no text and pass. Backspace does carry a text, so it needs its own
            // test. The key "a" yields one character that is no digit, and returning true drops it
            // before the edit sees it.
            if (k->key() != Qt::Key_Backspace && !t.isEmpty() && !digito) return true;
        } else if (e->type() == QEvent::FocusOut) {
            // The event is not consumed, so the edit still does its own focus handling afterwards.
            editempresaExit();
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void TFrmLicitacao::editempresaExit() {
    const std::string codigo = shell::Trim(S(editempresa_->text()));
    if (codigo.empty()) {
        labelempresa_->clear();
        EmpresaSelecionada().clear();
        return;
    }
    // The stored selection is the code of the record found, not the text as it was typed.
    if (auto e = dm_.Entidade(codigo)) {
        labelempresa_->setText(Q(e->empresa + " " + e->nome));
        EmpresaSelecionada() = e->empresa;
        return;
    }
    labelempresa_->clear();
    EmpresaSelecionada().clear();
    // The selection was cleared first, so cancelling the search leaves no entity chosen even
    // though the typed text stays in the edit.
    btnconsultaPreClick();
    editempresa_->setFocus();
}

void TFrmLicitacao::btnconsultaPreClick() {
    EntidadeLicitacao escolhida;
    bool ok = false;
    // Either the supplied callback or the shared dialog does the search, both with the same SQL.
    // The screen and the stored selection change only when ok is true.
    if (ctx_.pesquisaEmpresa) {
        ok = ctx_.pesquisaEmpresa(this, dm_.TextoLocEmpresa(), escolhida);
    } else {
        shell::TFrmPesquisaEmpresa p(ctx_.dm->Conexao, this);
        p.cdsLocEmpresa().Close();
        p.cdsLocEmpresa().SetSQL(dm_.TextoLocEmpresa());
        p.cdsLocEmpresa().Open();
        // Accepting an empty result counts as a cancelled search, because there would be no record
        // to read the code and name from.
        if (p.exec() == QDialog::Accepted && !p.cdsLocEmpresa().IsEmpty()) {
            escolhida.empresa = p.cdsLocEmpresa().FieldByName("EMPRESA").AsString();
            escolhida.nome = p.cdsLocEmpresa().FieldByName("NOME").AsString();
            ok = true;
        }
    }
    if (ok) {
        editempresa_->setText(Q(escolhida.empresa));
        labelempresa_->setText(Q(escolhida.empresa + " " + escolhida.nome));
        EmpresaSelecionada() = escolhida.empresa;
    }
    if (editempresa_->isEnabled()) editempresa_->setFocus();
}

void TFrmLicitacao::BtnSelecaoClick() {
    if (shell::Trim(S(editempresa_->text())).empty()) {
        shell::MostraDialogoPadrao("Entidade não Informada!!!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK},
                                   ui::Botao::OK);
        editempresa_->setFocus();
        return;
    }
    if (ctx_.abreTela) ctx_.abreTela("TFrmSelecaoLicit", EmpresaSelecionada());
}

void TFrmLicitacao::BtnImprimirClick() {
    report::Relatorio r;
    // The source is passed by address and lives on this stack frame, so the report has to be
    // printed before the function returns.
    shell::TFonteRelatorioErros fonte(S(Memo1_->toPlainText()));
    shell::MontaRelatorioErros(r, shell::ClienteDoRelatorioErros(*ctx_.dm), &fonte);
    shell::relatorios::ImprimeRelatorio(r, "");
}

void TFrmLicitacao::Aviso(const std::string& texto) {
    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "Atenção");
}

// Generators run inside btngerarClick and report to this window's widgets, so the window must stay
// until the run ends.
void TFrmLicitacao::closeEvent(QCloseEvent* e) {
    if (executando_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// The locked check list also protects the loop in Executa, which reads the ticks again row by row
// after it has counted them for the total bar.
void TFrmLicitacao::Bloqueia(bool emExecucao) {
    executando_ = emExecucao;
    escolhas_->setEnabled(!emExecucao);
    BtnGerar_->setEnabled(!emExecucao);
    BtnImprimir_->setEnabled(!emExecucao);
    if (ctx_.habilitaBotoesPrincipal) ctx_.habilitaBotoesPrincipal(!emExecucao);
}

// The screen is unlocked on both ways out. Without the catch, an exception such as the failed
// conversion of the entity code would leave the window locked and impossible to close.
void TFrmLicitacao::btngerarClick() {
    if (executando_) return;
    Bloqueia(true);
    try {
        Executa();
    } catch (...) {
        Bloqueia(false);
        throw;
    }
    Bloqueia(false);
}

void TFrmLicitacao::Executa() {
    auto& dm = *ctx_.dm;
    // 1. both bars empty
    ProgTotal_->setRange(0, 1);
    ProgTotal_->setValue(0);
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    // 2. the entity
    const std::string empresa = shell::Trim(S(editempresa_->text()));
    if (empresa.empty()) {
        Aviso("Informe a Entidade!");
        editempresa_->setFocus();
        return;
    }
    // 3. every entity with movement has its court code
    dm.AbreCliente();
    const int particao = dm_.Particao();
    if (murave::servicos::EntidadesSemCodigoMurave(dm.Conexao, particao)) {
        Aviso(kSemCodigoMurave);
        return;
    }
    // 4.-6. the run values of MURAVE.INI
    const std::string cnpj = ctx_.cnpjCliente ? ctx_.cnpjCliente() : dm.Cliente().CGC;
    // The open client query is preferred when it stands on a record; otherwise the year comes from
    // the client data.
    const std::string exercicio = dm.QrCliente.IsOpen() && !dm.QrCliente.Eof() ? dm.QrCliente.FieldByName("MEXER").AsString()
                                                                              : dm.Cliente().MEXER;
    const std::string arquivoIni = ctx_.arquivoMuraveIni.empty() ? shell::CaminhoMuraveIni() : ctx_.arquivoMuraveIni;
    // The section is the tax number and the key is built from the year: with exercicio "2024" the
    // folder is read from DIR2024.
    const std::string pasta = CAMINHO(cnpj, "DIR" + shell::Trim(exercicio));
    const std::string municipio = murave::servicos::TextoSiafiCliente(arquivoIni, cnpj);
    if (shell::Trim(municipio).empty()) {
        Aviso(kSemSiafi);
        return;
    }
    if (pasta.empty()) {
        Aviso(kSemPasta);
        return;
    }
    // 7. the folder exists, or the user has it created; a folder that cannot be made ends the run
    if (!datamodules::TDM::Diretorio(pasta, false)) {
        const auto r = shell::MostraDialogoPadrao("O diretório " + pasta + " onde serão salvos os arquivos XML não existe! Deseja criar?",
                                                  ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                                  ui::Botao::Nao, "Atenção");
        // With an error_code, a failed creation comes back as a result instead of an exception and
        // ends in the cancellation message.
        std::error_code ec;
        if (r != ui::ResultadoModal::Sim || !std::filesystem::create_directories(pasta, ec) ||
            !std::filesystem::is_directory(pasta)) {
            Aviso(kPastaCancelada);
            return;
        }
    }
    // 8. something ticked
    int marcados = 0;
    for (int k = 0; k < kLinhasLicitacao; ++k) marcados += Marcado(k) ? 1 : 0;
    if (marcados == 0) {
        Aviso("Selecione um dos arquivos que deseja gerar!");
        return;
    }
    // 9. the entity's court code, looked up by the typed code: a code that is not a whole number is refused (the
    // conversion error ends the run before anything is cleared), never read in part
    const int codigoEntidade = murave::servicos::CodigoMuraveEntidade(dm.Conexao, particao, shell::StrToInt(empresa));
    // 10. the file log, the error log and the total bar
    RzPageControl1_->setCurrentIndex(0);
    ProgTotal_->setRange(0, marcados);
    ProgTotal_->setValue(0);
    tela_->LimpaTela();
    // The row count restarts together with the cleared file log, so document rows are numbered
    // from the top again.
    lista_.linhas = 0;
    // 12. every ticked row in the list's order
    ArgumentosGeracao a;
    a.municipio = municipio;
    a.codigoEntidade = codigoEntidade;
    a.pasta = pasta;
    // the entity the edit accepted: a typed code that names no entity that generates hands none
    a.empresa = EmpresaSelecionada();
    // The environment holds plain pointers to this window's objects. They stay valid because the
    // generators are called synchronously below.
    AmbienteGeracao amb;
    amb.dm = &dm;
    amb.tela = tela_.get();
    amb.lista = &lista_;
    amb.notificador = ctx_.notificador;
    amb.relogio = ctx_.relogio;
    amb.salvamento = ctx_.salvamento;
    int feitos = 0;
    for (int k = 0; k < kLinhasLicitacao; ++k) {
        if (!Marcado(k)) continue;
        auto g = ctx_.geradores.find(k);
        // Rows without a generator were disabled in FormCreate; this test protects the call
        // through g below.
        if (g == ctx_.geradores.end()) continue;
        // One argument object serves the whole run, and just these two fields change from row to
        // row. Rows 5 and 6 give the same layout, first with CONTRATO and then with EMPENHO.
        a.layout = NomeLayout(kLinhaLicitacao[k].prefixo);
        a.instrumento = kLinhaLicitacao[k].instrumento;
        try {
            g->second(a, amb);
        } catch (const std::exception& e) {
            // the run ends here: the failing document's row is marked, nothing later runs
            if (lista_.LinhaArquivoAtual >= 0 && lista_.LinhaArquivoAtual < lista_.linhas)
                tela_->AlteraEstadoLinha(lista_.LinhaArquivoAtual, shell::kEstadoErros);
            // Leaving here skips the closing message. An exception not derived from std::exception
            // is not caught in this loop and goes to btngerarClick, which unlocks the screen and
            // passes it on.
            shell::MostraDialogoPadrao(std::string("Erro ao Gerar o xml!") + "\r" + shell::ErroDadosEmPortugues(e.what()),
                                       ui::TipoDialogo::Erro,
                                       ui::Botoes{ui::Botao::OK}, ui::Botao::OK);
            return;
        }
        // Counts finished generators: with three ticked rows and a failure in the second, the bar
        // stays at 1 of 3.
        ProgTotal_->setValue(++feitos);
    }
    // 14. the outcome, judged by the error log
    if (!shell::Trim(S(Memo1_->toPlainText())).empty()) {
        shell::MostraDialogoPadrao("Existem Arquivo(s) Gerado(s) com Erro!", ui::TipoDialogo::Informacao,
                                   ui::Botoes{ui::Botao::OK}, ui::Botao::OK);
        RzPageControl1_->setCurrentIndex(1);
    } else {
        shell::MostraDialogoPadrao("Arquivo(s) Gerado(s) com Sucesso!", ui::TipoDialogo::Informacao,
                                   ui::Botoes{ui::Botao::OK}, ui::Botao::OK);
    }
}

}  // namespace qvor::bids
