/*
 * Builds a batch list window from a definition and drives it through a module interface, and
 * supplies the Fase 4 definition, cell colours and module. The constructor creates the filters and
 * buttons the definition lists, wraps the filters in adapters, hands them to the module and starts
 * it. User actions run through Executa, which turns an exception into a message; most then call
 * AtualizaGrades, which redraws the three grids and puts each selection back on its dataset's
 * current record. The page shown decides whether an action concerns the batch or the document
 * selected under a process. The destructor detaches the window from the module, since the module
 * is given pointers into it.
 */
#include "MURAVE/telas/lotes/UFrmMuraveFase4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

// The same red, amber and green that CorStatusDocumento uses; change them together to keep the
// screens alike.
const QColor kVermelho(0xDC, 0x35, 0x45), kAmbar(0xFF, 0xC1, 0x07), kVerde(0x19, 0x87, 0x54);

// The Fase 4 module behind the frame.
class TModuloFase4 final : public TModuloListaLotesDe<servicos::TDmMuraveFase4> {
public:
    // The window callbacks are stored in the data module itself and replace the ones it held
    // before.
    TModuloFase4(servicos::TDmMuraveFase4& dm, servicos::TJanelasLotesFase4 janelas) : TModuloListaLotesDe(dm) {
        dm_.Janelas = std::move(janelas);
    }
    void AbreDoDetalhe() override {
        db::MemTable& d = dm_.mmtblLicitacaoDocs;
        // Without a record there is no batch key to read, so the call ends silently.
        if (!d.IsOpen() || d.IsEmpty()) return;
        // The batch key comes from the current document record and is not one of the grid's
        // columns, so the dataset must keep this field even though it is never displayed.
        dm_.EditLote(d.FieldByName("FK_ZMV_FASE4_LOTE_ENVIO").AsInt64());
    }
    void MestreMudou() override { dm_.DetalheLicitacao(); }
    servicos::TEstadoAcoes EstadoAcoes(bool porDetalhe) override { return dm_.EstadoAcoes(porDetalhe); }
    void EnviarSelecionado(bool porDetalhe) override { dm_.EnviarSelecionado(porDetalhe); }
    void AtualizarSelecionado(bool porDetalhe) override { dm_.AtualizarSelecionado(porDetalhe); }
    db::Dataset& Lotes() override { return dm_.qryConsLotesEnvio; }
    db::Dataset& Mestre() override { return dm_.mmtblLicitacoes; }
    db::Dataset& Detalhe() override { return dm_.mmtblLicitacaoDocs; }
};

QLabel* Rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

}  // namespace

// Copies pointers only. The frame owns the adapters behind them, so the result must not be used
// after the frame is gone.
servicos::TControlsLotes ControlsDosFiltros(const TControlesTelaLotes& c) {
    servicos::TControlsLotes k;
    k.edtCodigo = c.codigo;
    k.dtedtGeracao = c.data;
    k.cbbEntidade = c.entidade;
    k.cbbUsuario = c.usuario;
    k.edtProcesso = c.processo;
    k.edtModalidade = c.modalidade;
    k.cbbAmbiente = c.ambiente;
    k.chkOcultarSubstituidos = c.ocultarSubstituidos;
    return k;
}

// The column alone decides and the text is ignored: an INVALIDO cell is red even when it shows 0.
// Columns not named here, such as VALIDADO, are black.
std::optional<QColor> CorGradeLotesFase4(const std::string& campo, const std::string&) {
    if (campo == "INVALIDO" || campo == "REJEITADO") return kVermelho;
    if (campo == "RECEBIDO") return kAmbar;
    if (campo == "ARMAZENADO") return kVerde;
    return QColor(Qt::black);
}

// Serves both the process grid (EDITAL, LICITACAO) and the document grid (STATUS). Elsewhere the
// text does not matter: "Manual" is green under STATUS but black under TIPO. Case is ignored
// because the text is put in capitals first.
std::optional<QColor> CorGradeLicitacaoFase4(const std::string& campo, const std::string& texto) {
    if (campo != "EDITAL" && campo != "LICITACAO" && campo != "STATUS") return QColor(Qt::black);
    const std::string v = os::Maiusculas(texto);
    if (v == "INVALIDO" || v == "REJEITADO") return kVermelho;
    if (v == "RECEBIDO") return kAmbar;
    if (v == "ARMAZENADO" || v == "MANUAL" || v == "VALIDADO") return kVerde;
    return QColor(Qt::black);
}

// Built once on first use and shared by reference. The values are matched to the structure's
// members by position, so a member added or moved there must be added or moved here too. The first
// name in each column entry is the dataset field the painter and colour functions work with. This
// screen lists neither the hide-replaced filter nor the report button, so the constructor creates
// neither.
const TDefinicaoTelaLotes& DefinicaoTelaLotesFase4() {
    static const TDefinicaoTelaLotes d{
        "TFrmMuraveFase4",
        "MURAVE Nova Fase IV - Prestação de contas",
        "Prestação de contas Nova Fase IV - MURAVE",
        "Por Lotes",
        "Por Licitação",
        "Processos licitatórios com documentos da Nova Fase IV",
        "Documentos do processo selecionado, em todos os lotes (duplo clique abre o lote)",
        {{"CODIGO", "Código", 60}, {"DTGERACAO", "Data Geração", 105}, {"NOME_EMPRESA", "Entidade", 280},
         {"GERADO", "Gerados", 70}, {"INVALIDO", "Inválidos", 70}, {"RECEBIDO", "Recebidos", 80},
         {"REJEITADO", "Rejeitados", 80}, {"VALIDADO", "Validado", 70}, {"ARMAZENADO", "Armazenados", 100}},
        {{"PROCESSO", "Processo", 90}, {"AMBIENTE_DESC", "Ambiente", 110}, {"MODALIDADE", "Modalidade", 150},
         {"OBJETO", "Objeto", 250}, {"SITUACAO", "Situação", 90}, {"EDITAL", "Edital", 80},
         {"LICITACAO", "Licitação", 80}, {"ATAS", "Atas", 130}, {"AJUSTES", "Ajustes", 130},
         {"EMPENHOS", "Empenhos", 130}, {"DOCUMENTOS", "Documentos", 80}, {"ENVIOS", "Envios", 60},
         {"ULTIMO_ENVIO", "Último envio", 140}},
        {{"LOTE", "Lote", 50}, {"DTLOTE", "Data lote", 140}, {"TIPO", "Documento", 80},
         {"COD_DOC", "Código do documento", 150}, {"CHAVE", "Chave", 90}, {"STATUS", "Status", 90},
         {"RETIFICACAO", "Retificação", 75}, {"PROTOCOLO", "Protocolo", 150}, {"DTENVIO", "Data envio", 140},
         {"DTSTATUS", "Data status", 140}, {"AMBIENTE_DESC", "Ambiente", 110}},
        CorGradeLotesFase4,
        CorGradeLicitacaoFase4,
        {TFiltroTelaLotes::Codigo, TFiltroTelaLotes::Data, TFiltroTelaLotes::Entidade, TFiltroTelaLotes::Usuario,
         TFiltroTelaLotes::Processo, TFiltroTelaLotes::Modalidade, TFiltroTelaLotes::Ambiente},
        {TBotaoTelaLotes::Acoes, TBotaoTelaLotes::Excluir, TBotaoTelaLotes::Visualizar},
        "",
        {},
        nullptr,
        false,
        nullptr,
    };
    return d;
}

// The caller keeps ownership of the data module; the returned pointer owns only the adapter around
// it.
std::unique_ptr<IModuloListaLotes> ModuloListaLotesFase4(servicos::TDmMuraveFase4& dm,
                                                         servicos::TJanelasLotesFase4 janelas) {
    return std::make_unique<TModuloFase4>(dm, std::move(janelas));
}

// Takes ownership of the module. Widgets are created first and the module is connected last,
// because it receives adapters, grids and a callback that must already exist.
TFrmMuraveFase4::TFrmMuraveFase4(const TDefinicaoTelaLotes& definicao, std::unique_ptr<IModuloListaLotes> modulo,
                                 QWidget* parent)
    : QWidget(parent), def_(definicao), modulo_(std::move(modulo)) {
    setObjectName(QString::fromUtf8(def_.classe));
    setWindowTitle(QString::fromUtf8(def_.legenda));
    resize(1100, 650);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QString::fromUtf8(def_.titulo), this);
    faixa->setObjectName(QStringLiteral("pnlTitulo"));
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:6px;}"));
    v->addWidget(faixa);

    // the filters
    QWidget* filtros = def_.tituloFiltros ? new QGroupBox(QString::fromUtf8(def_.tituloFiltros), this) : new QWidget(this);
    filtros->setObjectName(QStringLiteral("pnlFiltros"));
    auto* g = new QGridLayout(filtros);
    // Without a group box there is no border, so the margins are dropped to line the filters up
    // with the other rows.
    if (!def_.tituloFiltros) g->setContentsMargins(0, 0, 0, 0);
    int col = 0;
    // Puts the label in row 0 and the control under it in row 1; col advances only after the
    // second, so both share a column.
    const auto adiciona = [&](const char* rotulo, QWidget* w) {
        g->addWidget(Rotulo(rotulo, filtros), 0, col);
        g->addWidget(w, 1, col++);
    };
    // Collects the adapters while the filters are built; the module gets the whole set near the
    // end of the constructor.
    TControlesTelaLotes c;
    // Stores the widget in the given member and returns its adapter. The adapter lives on the heap
    // under a unique_ptr, so the returned pointer stays valid when edits_ grows.
    const auto edit = [&](QLineEdit*& e, const char* nome, const char* rotulo, const char* dica) {
        e = new QLineEdit(filtros);
        e->setObjectName(QString::fromUtf8(nome));
        e->setToolTip(QString::fromUtf8(dica));
        e->setPlaceholderText(QString::fromUtf8(dica));
        adiciona(rotulo, e);
        edits_.push_back(std::make_unique<TEditFiltroLotes>(e));
        return edits_.back().get();
    };
    const auto lista = [&](QComboBox*& l, const char* nome, const char* rotulo, int largura) {
        l = new QComboBox(filtros);
        l->setObjectName(QString::fromUtf8(nome));
        l->setMinimumWidth(largura);
        adiciona(rotulo, l);
        listas_.push_back(std::make_unique<TListaFiltroLotes>(l));
        return listas_.back().get();
    };
    // The definition's order is the order from left to right. A filter should be listed at most
    // once, since a second one would overwrite the member pointer and, for the date, destroy the
    // adapter already handed out.
    for (const TFiltroTelaLotes f : def_.filtros) {
        switch (f) {
            case TFiltroTelaLotes::Codigo:
                c.codigo = edit(edtCodigo_, "edtCodigo", "Código", "digitar número e [Enter]");
                break;
            case TFiltroTelaLotes::Data:
                dtedtGeracao_ = new QDateEdit(filtros);
                dtedtGeracao_->setObjectName(QStringLiteral("dtedtGeracao"));
                adiciona("Data de Geração", dtedtGeracao_);
                data_ = std::make_unique<TDataFiltroLotes>(dtedtGeracao_);
                c.data = data_.get();
                break;
            case TFiltroTelaLotes::Entidade: c.entidade = lista(cbbEntidade_, "cbbEntidade", "Entidade", 220); break;
            case TFiltroTelaLotes::Usuario: c.usuario = lista(cbbUsuario_, "cbbUsuario", "Usuário", 150); break;
            case TFiltroTelaLotes::Processo:
                c.processo = edit(edtProcesso_, "edtProcesso", "Processo", "000000/00");
                break;
            case TFiltroTelaLotes::Modalidade:
                c.modalidade = edit(edtModalidade_, "edtModalidade", "Modalidade", "parte do nome");
                break;
            case TFiltroTelaLotes::Ambiente:
                c.ambiente = lista(cbbAmbiente_, "cbbAmbiente", "Ambiente", 0);
                cbbAmbiente_->addItems(
                    {QStringLiteral("Todos"), QStringLiteral("1 - Homologação"), QStringLiteral("2 - Produção")});
                break;
            case TFiltroTelaLotes::OcultarSubstituidos:
                chkOcultar_ = new QCheckBox(QStringLiteral("Ocultar substituídos"), filtros);
                chkOcultar_->setObjectName(QStringLiteral("chkOcultarSubstituidos"));
                chkOcultar_->setChecked(true);
                // Carries its own caption, so it takes no label and sits in the row of the
                // controls.
                g->addWidget(chkOcultar_, 1, col++);
                marca_ = std::make_unique<TMarcaFiltroLotes>(chkOcultar_);
                c.ocultarSubstituidos = marca_.get();
                break;
        }
    }
    auto* limpar = new QPushButton(QStringLiteral("&Limpar Filtros"), filtros);
    limpar->setObjectName(QStringLiteral("btnLimparFiltros"));
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), filtros);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(limpar, 1, col++);
    g->addWidget(pesquisar, 1, col++);
    // col is now one past the last button, and that empty column takes the spare width. With the
    // seven Fase 4 filters in columns 0 to 6, the buttons are in 7 and 8 and column 9 stretches.
    g->setColumnStretch(col, 1);
    v->addWidget(filtros);

    // the toolbar
    auto* barra = new QHBoxLayout();
    const auto botao = [&](const char* texto, const char* nome, auto acao) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nome));
        barra->addWidget(b);
        connect(b, &QPushButton::clicked, this, acao);
    };
    // As with the filters, the definition sets which buttons exist and their order.
    for (const TBotaoTelaLotes b : def_.botoes) {
        switch (b) {
            case TBotaoTelaLotes::Acoes:
                botao("&Ações", "btnAtualizar", [this] {
                    pmAtualizarPopup();
                    pm_->popup(QCursor::pos());
                });
                break;
            case TBotaoTelaLotes::Excluir: botao("&Excluir", "RzBitBtnExcluir", [this] { RzBitBtnExcluirClick(); }); break;
            case TBotaoTelaLotes::Visualizar:
                botao("&Visualizar", "RzBitBtnAlterar", [this] { RzBitBtnAlterarClick(); });
                break;
            case TBotaoTelaLotes::Relatorio: botao("&Relatório", "btnRelatorio", [this] { btnRelatorioClick(); }); break;
        }
    }
    barra->addStretch(1);
    v->addLayout(barra);

    // the pages
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("pgcLotes"));
    grdLotes_ = new shell::relatorios::TDBGrid(QStringLiteral("DBGrid1"), paginas_);
    paginas_->addTab(grdLotes_, QString::fromUtf8(def_.abaLotes));
    auto* porDetalhe = new QWidget(paginas_);
    auto* vd = new QVBoxLayout(porDetalhe);
    auto* divisor = new QSplitter(Qt::Vertical, porDetalhe);
    auto* cimaW = new QWidget(divisor);
    auto* cima = new QVBoxLayout(cimaW);
    cima->setContentsMargins(0, 0, 0, 0);
    cima->addWidget(Rotulo(def_.tituloMestre, cimaW));
    grdMestre_ = new shell::relatorios::TDBGrid(QStringLiteral("dbgrdLicMestre"), cimaW);
    cima->addWidget(grdMestre_);
    auto* baixoW = new QWidget(divisor);
    auto* baixo = new QVBoxLayout(baixoW);
    baixo->setContentsMargins(0, 0, 0, 0);
    baixo->addWidget(Rotulo(def_.tituloDetalhe, baixoW));
    grdDetalhe_ = new shell::relatorios::TDBGrid(QStringLiteral("dbgrdLicDetalhe"), baixoW);
    baixo->addWidget(grdDetalhe_);
    vd->addWidget(divisor);
    // Must stay the second page: PorDetalhe recognises it by index 1.
    paginas_->addTab(porDetalhe, QString::fromUtf8(def_.abaDetalhe));
    v->addWidget(paginas_, 1);

    // Read-only grids with one whole row selected, so a selection always stands for a single
    // record.
    for (auto* grade : {grdLotes_, grdMestre_, grdDetalhe_}) {
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    grdLotes_->DefineColunas(ColunasGrade(def_.colunasLotes));
    grdMestre_->DefineColunas(ColunasGrade(def_.colunasMestre));
    grdDetalhe_->DefineColunas(ColunasGrade(def_.colunasDetalhe));
    // Each painter is a child of its grid and is deleted with it; setItemDelegate takes no
    // ownership.
    pintorLotes_ = new TPintorGradeLotes(*grdLotes_, def_.corLotes, def_.campoImagem);
    pintorMestre_ = new TPintorGradeLotes(*grdMestre_, def_.corMestre, def_.campoImagem);
    // The document grid uses the process grid's colour function, so corMestre has to know the
    // fields of both.
    pintorDetalhe_ = new TPintorGradeLotes(*grdDetalhe_, def_.corMestre, def_.campoImagem);
    for (auto* pintor : {pintorLotes_, pintorMestre_, pintorDetalhe_}) {
        pintor->camposSimNao = def_.camposSimNao;
        pintor->textoCelula = def_.textoCelula;
        // A message of blanks gets no image, and the click handler then ignores it too because it
        // asks the same MostraImagem.
        pintor->imagemSemBranco = true;
    }
    grdLotes_->setItemDelegate(pintorLotes_);
    grdMestre_->setItemDelegate(pintorMestre_);
    grdDetalhe_->setItemDelegate(pintorDetalhe_);

    // the action menu
    pm_ = new QMenu(this);
    pm_->setObjectName(QStringLiteral("pmAtualizar"));
    atualizarSel_ = pm_->addAction(QStringLiteral("&Atualizar status do selecionado"));
    atualizarTodos_ = pm_->addAction(QStringLiteral("A&tualizar status de todos"));
    pm_->addSeparator();
    enviarSel_ = pm_->addAction(QStringLiteral("&Enviar selecionado"));
    enviarTodos_ = pm_->addAction(QStringLiteral("E&nviar todos"));
    grdLotes_->popupMenu = pm_;
    grdLotes_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, as with any Qt scroll area, so it is mapped
    // from the viewport; mapping from the grid would shift the menu by the header.
    connect(grdLotes_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        pmAtualizarPopup();
        pm_->popup(grdLotes_->viewport()->mapToGlobal(p));
    });
    // Fires just before the menu is displayed, however it was opened, so the items match the
    // current page and record.
    connect(pm_, &QMenu::aboutToShow, this, [this] { pmAtualizarPopup(); });
    connect(atualizarSel_, &QAction::triggered, this, [this] { Selecionado1Click(); });
    connect(atualizarTodos_, &QAction::triggered, this, [this] { odos1Click(); });
    connect(enviarSel_, &QAction::triggered, this, [this] { EnviarSelecionado1Click(); });
    connect(enviarTodos_, &QAction::triggered, this, [this] { EnviarTodos1Click(); });

    connect(pesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(limpar, &QPushButton::clicked, this, [this] { btnLimparFiltrosClick(); });
    // The code edit exists only when the definition lists that filter.
    if (edtCodigo_) connect(edtCodigo_, &QLineEdit::returnPressed, this, [this] { btnPesquisarClick(); });
    // a move in the process list rebuilds its documents
    connect(grdMestre_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        // The index is invalid when the grid has lost its current row, for instance after being
        // emptied; there is no process to expand then.
        if (!atual.isValid()) return;
        Executa([this] { modulo_->MestreMudou(); }, false);
        grdDetalhe_->Atualiza();
    });
    connect(grdDetalhe_, &QAbstractItemView::doubleClicked, this, [this] { dbgrdLicDetalheDblClick(); });
    connect(grdDetalhe_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { dbgrdDetalheCellClick(i); });

    // opening: the controls to the module, the grids on its lists, the first page, the first search
    modulo_->DefineControles(c);
    // The callback captures this window, which is why the destructor has to clear it.
    modulo_->AoAtualizar([this] { AtualizaGrades(); });
    grdLotes_->DefineDataset(&modulo_->Lotes());
    grdMestre_->DefineDataset(&modulo_->Mestre());
    grdDetalhe_->DefineDataset(&modulo_->Detalhe());
    paginas_->setCurrentIndex(0);
    // Comes after the controls, callback and datasets are in place, so a search can read the
    // filters and reach the grids. Through Executa a failure shows a message and the window still
    // opens, instead of the exception leaving the constructor.
    Executa([this] { modulo_->Start(); }, false);
    AtualizaGrades();
}

// The body runs before the adapters and child widgets are destroyed. Clearing the callback first
// and then the controls keeps the module from reaching a window that is going away.
TFrmMuraveFase4::~TFrmMuraveFase4() {
    if (modulo_) {
        modulo_->AoAtualizar(nullptr);
        modulo_->DefineControles({});
    }
}

// Redraws the grids and then moves each selection to the record its dataset is on. RecNo counts
// from 1 and model rows from 0, so record 3 selects row 2. Closed or empty datasets are skipped,
// having no record to select.
void TFrmMuraveFase4::AtualizaGrades() {
    grdLotes_->Atualiza();
    grdMestre_->Atualiza();
    grdDetalhe_->Atualiza();
    for (auto* grade : {grdLotes_, grdMestre_, grdDetalhe_}) {
        db::Dataset* ds = grade->Dataset();
        if (ds && ds->IsOpen() && !ds->IsEmpty()) {
            // Without the block, selecting the process row would fire currentChanged and rebuild
            // the documents on every refresh.
            const QSignalBlocker bloqueio(grade->selectionModel());
            grade->selectionModel()->setCurrentIndex(grade->model()->index(ds->RecNo() - 1, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
}

// Runs an action and shows a std::exception as a message, with the information or the error icon
// as asked. It returns normally either way, so the caller's next step, usually a refresh, still
// runs after a failure. Exceptions of other types pass through.
void TFrmMuraveFase4::Executa(const std::function<void()>& f, bool comoInformacao) {
    try {
        f();
    } catch (const std::exception& e) {
        shell::MostraMensagem(e.what(), comoInformacao ? ui::TipoDialogo::Informacao : ui::TipoDialogo::Erro,
                              ui::Botoes{ui::Botao::OK});
    }
}

bool TFrmMuraveFase4::PorDetalhe() const { return paginas_->currentIndex() == 1; }

void TFrmMuraveFase4::btnPesquisarClick() {
    Executa([this] { modulo_->Pesquisar(); }, false);
    AtualizaGrades();
}

// Requests no search or redraw here; the grids follow only if the module uses the callback it was
// given.
void TFrmMuraveFase4::btnLimparFiltrosClick() { Executa([this] { modulo_->LimparFiltros(); }, false); }

// Passes no page flag, unlike the handlers for the selected item, so the target does not depend on
// which page is open.
void TFrmMuraveFase4::RzBitBtnExcluirClick() {
    Executa([this] { modulo_->Delete(); }, true);
    AtualizaGrades();
}

void TFrmMuraveFase4::RzBitBtnAlterarClick() {
    // On the document page a current document opens its batch. With none,
    // visualizarSemDetalheEdita decides: true falls through to Edit, false goes to the
    // double-click handler, which returns at once, so the button does nothing.
    if (PorDetalhe() && (LinhaAtual(grdDetalhe_) || !def_.visualizarSemDetalheEdita)) return dbgrdLicDetalheDblClick();
    Executa([this] { modulo_->Edit(); }, true);
    AtualizaGrades();
}

// Shared by the double click and the view button, so the check for a current row belongs here and
// not in the callers.
void TFrmMuraveFase4::dbgrdLicDetalheDblClick() {
    if (!LinhaAtual(grdDetalhe_)) return;
    Executa([this] { modulo_->AbreDoDetalhe(); }, true);
    AtualizaGrades();
}

void TFrmMuraveFase4::btnRelatorioClick() { Executa([this] { modulo_->ImprimirRelatorio(); }, true); }

// Reacts only to the image column, and only where an image is drawn; a definition without an image
// field turns the click off.
void TFrmMuraveFase4::dbgrdDetalheCellClick(const QModelIndex& indice) {
    if (def_.campoImagem.empty() || !indice.isValid() || !LinhaAtual(grdDetalhe_)) return;
    if (pintorDetalhe_->Campo(indice) != def_.campoImagem || !pintorDetalhe_->MostraImagem(indice)) return;
    db::Dataset& ds = *grdDetalhe_->Dataset();
    // The module call receives no row and so depends on the dataset's position. A click on model
    // row 4 must put the dataset on record 5 first.
    if (ds.RecNo() != indice.row() + 1) ds.SetRecNo(indice.row() + 1);
    Executa([this] { modulo_->InformacaoDetalhe(this); }, true);
    AtualizaGrades();
}

// Asked again at each opening, because the page and the current record may change while the menu
// is closed.
void TFrmMuraveFase4::pmAtualizarPopup() {
    const servicos::TEstadoAcoes e = modulo_->EstadoAcoes(PorDetalhe());
    atualizarSel_->setEnabled(e.atualizarSelecionado);
    atualizarTodos_->setEnabled(e.atualizarTodos);
    enviarSel_->setEnabled(e.enviarSelecionado);
    enviarTodos_->setEnabled(e.enviarTodos);
}

// The page is read when the item is clicked, so the same menu item acts on a batch or on a
// document.
void TFrmMuraveFase4::Selecionado1Click() {
    Executa([this] { modulo_->AtualizarSelecionado(PorDetalhe()); }, false);
    AtualizaGrades();
}
// Takes no page flag: updating all does not depend on the page or the selected row.
void TFrmMuraveFase4::odos1Click() {
    Executa([this] { modulo_->AtualizarTodos(); }, false);
    AtualizaGrades();
}
void TFrmMuraveFase4::EnviarSelecionado1Click() {
    Executa([this] { modulo_->EnviarSelecionado(PorDetalhe()); }, false);
    AtualizaGrades();
}
// The refresh also runs when sending stops on an error, so the grids show the state the datasets
// were left in.
void TFrmMuraveFase4::EnviarTodos1Click() {
    Executa([this] { modulo_->EnviarTodos(); }, false);
    AtualizaGrades();
}

}  // namespace qvor::murave::telas
