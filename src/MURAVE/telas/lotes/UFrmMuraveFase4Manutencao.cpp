/*
 * Builds the windows that list a batch's documents: one with the batch header and a tab per
 * document kind, one with a single grid of search results. A definition gives captions, columns
 * and rules, and a set of callbacks does the sending, the status query, the login and the message
 * window. The shared base creates the grids and handles their menu and clicks, always acting on
 * the dataset row behind the focused or clicked grid. It also subscribes to batch changes, and
 * each notification runs Recarrega, which the two windows implement in their own way. CriaGrade
 * must have run for a grid before the base can find or refresh it.
 */
#include "MURAVE/telas/lotes/UFrmMuraveFase4Manutencao.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/telas/erros/VisualizadorJson.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

// A missing field and a null field both read as an empty string, so callers need only test for
// empty.
std::string Texto(db::Dataset& ds, const char* campo) {
    db::Field* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

void MostraErro(const std::exception& e) {
    shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, ui::Botoes{ui::Botao::OK});
}

// Built once on first use. The field names matter beyond display: the code below looks for
// COD_DOC, AMBIENTE, STATUS and MENSAGEM by these exact strings.
const std::vector<TColunaLotes>& ColunasManutencao() {
    static const std::vector<TColunaLotes> c = {
        {"CODIGO", "Código", 60},           {"COD_DOC", "Código Documento", 160}, {"PROCLIC", "Licitação", 90},
        {"AMBIENTE", "Ambiente", 110},      {"DTENVIO", "Data Envio", 140},       {"PROTOCOLO", "Protocolo", 160},
        {"DTSTATUS", "Data Status", 140},   {"STATUS", "Status", 90},             {"MENSAGEM", "Info.", 40}};
    return c;
}

// The "Sair" button, alone at the right of a row at the bottom of the layout.
QPushButton* BotaoSair(QWidget* dono, QVBoxLayout* v) {
    // The caller connects the click. The row is appended to the layout, so call this after the
    // rest of the window has been added.
    auto* sair = new QPushButton(QStringLiteral("&Sair"), dono);
    sair->setObjectName(QStringLiteral("BtnSair"));
    auto* hb = new QHBoxLayout();
    hb->addStretch(1);
    hb->addWidget(sair);
    v->addLayout(hb);
    return sair;
}

}  // namespace

// The definition is a function-local static, so references to it stay valid for the life of the
// program. The 3 is the kind whose COD_DOC column is retitled: counting the tab names from 0, it
// is "Ajustes".
const TDefinicaoJanelaDocumentos& DefinicaoManutencaoFase4() {
    static const TDefinicaoJanelaDocumentos d = [] {
        TDefinicaoJanelaDocumentos d{
            "TFrmMuraveFase4Manutencao",
            "MURAVE Nova Fase IV - Manutenção",
            "Manutenção de prestação de contas Nova Fase IV - MURAVE",
            servicos::FaseEnvio::Fase4,
            "PK_ZMV_FASE4_LOTE_DOC",
            {"Editais", "Licitações", "Atas", "Ajustes", "Empenhos"},
            ColunasManutencao(),
            3,
            [](const std::string& mensagem, const std::string& status) {
                // A manual mark is considered from both the message text and the status. The text
                // is spelled without accents, and OfereceMarcaManual passes the á to a pair along
                // with it.
                return OfereceMarcaManual(mensagem, status, "ja foi informado anteriormente", "Rejeitado");
            },
            CorStatusDocumento,
            {{"Geração", {{"Código *", "CODIGO"}, {"Usuário", "NOME"}, {"CPF", "CPF"}, {"Data de Geração", "DTLAN"}}},
             {"Entidade QVOR",
              {{"Entidade QVOR *", "EMPRESA"}, {"Razão Social", "EMPRESA_NOME"}, {"CNPJ", "EMPRESA_CNPJ"}},
              "[F2] Consultar"}},
        };
        d.mensagemEmBrancoSemImagem = true;
        return d;
    }();
    return d;
}

// No tabs, no header groups and no manual-mark rule. The -1 turns off the COD_DOC retitling, since
// CriaGrade requires a kind of zero or more; the column list already carries its own "Código de
// Ajuste".
const TDefinicaoJanelaDocumentos& DefinicaoBuscaLoteFase4() {
    static const TDefinicaoJanelaDocumentos d = [] {
        TDefinicaoJanelaDocumentos d{
            "TFrmMuraveFase4BuscaLote",
            "MURAVE Nova Fase IV - Busca de Lotes",
            "Busca de lotes da Nova Fase IV - MURAVE",
            servicos::FaseEnvio::Fase4,
            "PK_ZMV_FASE4_LOTE_DOC",
            {},
            {{"CODIGO_LOTE", "Lote de Envio", 90}, {"CODIGO", "Código", 60}, {"COD_AJUSTE", "Código de Ajuste", 160},
             {"AMBIENTE", "Ambiente", 110}, {"DTENVIO", "Data Envio", 140}, {"PROTOCOLO", "Protocolo", 160},
             {"DTSTATUS", "Data Status", 140}, {"STATUS", "Status", 90}, {"MENSAGEM", "Info.", 40}},
            -1,
            nullptr,
            CorStatusDocumento,
        };
        d.mensagemEmBrancoSemImagem = true;
        return d;
    }();
    return d;
}

// Ties the windows' callbacks to the Fase 4 service. The windows test these callbacks before
// calling them, so another submission can leave one empty.
TServicosDocumentoLote ServicosDocumentoFase4(std::string arquivoMuraveIni) {
    TServicosDocumentoLote s;
    s.podeEnviar = [] { return servicos::TMURAVEServicoFase4::PodeEnviar(); };
    s.enviaDocumento = [](std::int64_t doc, const std::string& e, const std::string& p) {
        servicos::TMURAVEServicoFase4::EnviaDocumentos(doc, e, p);
    };
    s.consultaProtocolo = [](const std::string& protocolo, const std::string& e, const std::string& p) {
        servicos::TMURAVEServicoFase4::ConsultaProtocolos(protocolo, e, p);
    };
    // The path is moved into the lambda, which keeps its own copy for as long as the callback
    // lives.
    s.pedeLogin = [ini = std::move(arquivoMuraveIni)] { return TFrmMuraveFase4Login::Pede(ini, QApplication::activeWindow()); };
    s.abreInformacoes = [](QWidget* dono, const std::string& mensagem, std::int64_t doc, bool manual,
                           std::function<void(std::int64_t)> marcar) {
        // The dialog lives on the stack and exec() blocks until it closes, so the document key and
        // the manual-mark state have to be set first.
        TFrmMuraveFase4Informacoes d(mensagem, std::move(marcar), dono);
        d.FPKLoteDoc = doc;
        d.MostraMarcarManual(manual);
        d.exec();
    };
    return s;
}

// Text that does not parse, or any exception on the way, gives an empty string, so a caller cannot
// tell bad JSON from no JSON.
std::string TextoJsonVisor(const std::string& json) {
    try {
        const auto lido = json::TryParse(json);
        return lido.Ok() ? json::WriteIndented(*lido.value) : std::string();
    } catch (...) {
        return {};
    }
}

bool OfereceMarcaManual(const std::string& mensagem, const std::string& status, const std::string& texto,
                        const std::string& statusExato) {
    return servicos::MensagemOfereceMarcacao(mensagem, status, texto, statusExato, {{"á", "a"}});
}

// Only an integer value matches: 1 gives "1 - Homologação" and 2 gives "2 - Produção". Null,
// another number or the text "1" gives an empty string.
std::string TextoAmbienteDocumento(const db::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        if (*i == 1) return "1 - Homologação";
        if (*i == 2) return "2 - Produção";
    }
    return {};
}

// ---- the shared window ----

TJanelaDocumentosLote::TJanelaDocumentosLote(const TDefinicaoJanelaDocumentos& def, TServicosDocumentoLote servicos,
                                             QWidget* parent)
    : QDialog(parent), def_(def), servicos_(std::move(servicos)) {
    setObjectName(QString::fromUtf8(def_.classe));
    setWindowTitle(QString::fromUtf8(def_.legenda));
    pm_ = new QMenu(this);
    pm_->setObjectName(QStringLiteral("pmDocumentos"));
    atualizar_ = pm_->addAction(QStringLiteral("&Atualizar Status"));
    enviar_ = pm_->addAction(QStringLiteral("&Enviar Documento"));
    // The menu items are enabled just before each opening, so they follow the row that is current
    // then.
    connect(pm_, &QMenu::aboutToShow, this, [this] { pmDocumentosPopup(); });
    connect(atualizar_, &QAction::triggered, this, [this] { ConsultarProtocolo1Click(); });
    connect(enviar_, &QAction::triggered, this, [this] { EnviarDocumento1Click(); });
    // The callback captures this, so the subscription must not outlive the window; the destructor
    // cancels it with the id kept here. Recarrega can therefore run while the window is open
    // without any action in it.
    inscricao_ = servicos::InscreveLotesAlterados(def_.fase, [this] { Recarrega(); });
}

TJanelaDocumentosLote::~TJanelaDocumentosLote() { servicos::CancelaLotesAlterados(inscricao_); }

// Creates a grid bound to ds and registers it in grades_ and pintores_. Pass the kind's index as
// tipo, or -1 for a grid that belongs to no kind. The dataset is kept by address and must outlive
// the grid.
shell::relatorios::TDBGrid* TJanelaDocumentosLote::CriaGrade(const QString& nome, db::Dataset& ds, QWidget* pai,
                                                             int tipo) {
    auto* g = new shell::relatorios::TDBGrid(nome, pai);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    auto colunas = ColunasGrade(def_.colunas);
    // Works on this grid's own column list, so the new title shows on one tab only. With
    // tipoCodigoAjuste at 3, kind 3 gets it and kinds 0 to 2 keep "Código Documento".
    if (tipo >= 0 && tipo == def_.tipoCodigoAjuste)
        for (auto& c : colunas)
            if (c.campo == "COD_DOC") c.titulo = "Código de Ajuste";
    g->DefineColunas(std::move(colunas));
    g->DefineDataset(&ds);
    // Only the STATUS column takes a colour; other columns, or a definition without a colour rule,
    // return nullopt. The lambda holds its own copy of the rule.
    auto* p = new TPintorGradeLotes(
        *g, [cor = def_.corStatus](const std::string& campo, const std::string& texto) -> std::optional<QColor> {
            if (campo != "STATUS" || !cor) return std::nullopt;
            return cor(texto);
        },
        "MENSAGEM");
    if (def_.campoSimNao) p->camposSimNao = {def_.campoSimNao};
    p->imagemSemBranco = def_.mensagemEmBrancoSemImagem;
    // AMBIENTE is shown as a caption instead of its number. For other fields nullopt means that no
    // replacement text is given.
    p->textoCelula = [](const std::string& campo, const db::Value& v) -> std::optional<std::string> {
        if (campo == "AMBIENTE") return TextoAmbienteDocumento(v);
        return std::nullopt;
    };
    g->setItemDelegate(p);
    g->popupMenu = pm_;
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // The focus has to move to this grid before the menu opens, because the menu's handlers find
    // their grid through GradeAtual. The position comes in viewport coordinates, as Qt does for
    // scroll areas, hence the mapping through the viewport.
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
        g->setFocus();
        pm_->popup(g->viewport()->mapToGlobal(pos));
    });
    connect(g, &QAbstractItemView::clicked, this, [this, g](const QModelIndex& i) { dbgrdCellClick(g, i); });
    grades_.push_back(g);
    pintores_.push_back(p);
    return g;
}

void TJanelaDocumentosLote::AtualizaGrades() {
    for (auto* g : grades_) g->Atualiza();
}

// Uses the window's own focusWidget(), which remembers the last focused child even while the popup
// menu has the keyboard. The focus may be on a child of the grid, so ancestors count too. Returns
// null when the focus is elsewhere, for example on a button.
shell::relatorios::TDBGrid* TJanelaDocumentosLote::GradeAtual() const {
    QWidget* foco = focusWidget();
    for (auto* g : grades_)
        if (foco == g || (foco && g->isAncestorOf(foco))) return g;
    return nullptr;
}

void TJanelaDocumentosLote::pmDocumentosPopup() {
    // Both actions start disabled, so without a current row neither can be chosen.
    atualizar_->setEnabled(false);
    enviar_->setEnabled(false);
    auto* g = GradeAtual();
    if (!LinhaAtual(g)) return;
    db::Dataset& ds = *g->Dataset();
    // Sending is offered for status GERADO and the status query for a row with a protocol. The
    // click handlers check the row again with stricter conditions.
    enviar_->setEnabled(os::Maiusculas(os::Aparar(Texto(ds, "STATUS"))) == "GERADO");
    atualizar_->setEnabled(!os::Aparar(Texto(ds, "PROTOCOLO")).empty());
}

void TJanelaDocumentosLote::EnviarDocumento1Click() {
    auto* g = GradeAtual();
    if (!g) return;
    try {
        // The permission check comes before the login, so nobody is asked for credentials when
        // sending is refused.
        if (servicos_.podeEnviar && !servicos_.podeEnviar()) return;
        if (!servicos_.pedeLogin) return;
        const auto login = servicos_.pedeLogin();
        // The row is examined after the login step, not before, so the status, protocol and key
        // all belong to the row that is current when the send starts.
        if (!login || !LinhaAtual(g)) return;
        db::Dataset& ds = *g->Dataset();
        // A document goes out only while it is GERADO and has no protocol; one that already has a
        // protocol is left alone even if its status still says GERADO.
        if (os::Maiusculas(os::Aparar(Texto(ds, "STATUS"))) != "GERADO" || !os::Aparar(Texto(ds, "PROTOCOLO")).empty())
            return;
        const std::int64_t doc = ds.FieldByName(def_.chaveDoc).AsInt64();
        if (servicos_.enviaDocumento) servicos_.enviaDocumento(doc, login->email, login->senha);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    // Runs after a failure as well, so the grids show whatever the attempt changed in the
    // datasets.
    AtualizaGrades();
}

// The counterpart of sending: it needs a protocol and a status other than GERADO. The query goes
// by protocol, not by document key.
void TJanelaDocumentosLote::ConsultarProtocolo1Click() {
    auto* g = GradeAtual();
    if (!g) return;
    try {
        if (!servicos_.pedeLogin) return;
        const auto login = servicos_.pedeLogin();
        if (!login || !LinhaAtual(g)) return;
        db::Dataset& ds = *g->Dataset();
        const std::string protocolo = os::Aparar(Texto(ds, "PROTOCOLO"));
        if (os::Maiusculas(os::Aparar(Texto(ds, "STATUS"))) == "GERADO" || protocolo.empty()) return;
        if (servicos_.consultaProtocolo) servicos_.consultaProtocolo(protocolo, login->email, login->senha);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    AtualizaGrades();
}

void TJanelaDocumentosLote::BtnSairClick() { accept(); }

void TJanelaDocumentosLote::dbgrdCellClick(shell::relatorios::TDBGrid* grade, const QModelIndex& indice) {
    if (!grade || !indice.isValid()) return;
    auto* pintor = dynamic_cast<TPintorGradeLotes*>(grade->itemDelegate());
    // Only a click on a message image that is actually drawn opens the window; a click on another
    // column or on a cell without the image does nothing.
    if (!pintor || pintor->Campo(indice) != "MENSAGEM" || !pintor->MostraImagem(indice)) return;
    db::Dataset& ds = *grade->Dataset();
    // Grid rows count from 0 and record numbers from 1, so a click on row 4 moves to record 5.
    // Without this the fields below could be read from another row.
    if (ds.RecNo() != indice.row() + 1) ds.SetRecNo(indice.row() + 1);
    // Message and key are copied out before the window opens, so they stay the same if the dataset
    // is reloaded or moved meanwhile.
    const std::string mensagem = Texto(ds, "MENSAGEM");
    const std::int64_t doc = ds.FieldByName(def_.chaveDoc).AsInt64();
    const bool manual = OfereceManual() && def_.ofereceManual && def_.ofereceManual(mensagem, Texto(ds, "STATUS"));
    if (!servicos_.abreInformacoes) return;
    // A window that does not offer manual marking passes 0 as the document key. The last argument
    // lets the message window call back into MarcaManual while it is still open.
    servicos_.abreInformacoes(this, mensagem, OfereceManual() ? doc : 0, manual,
                              [this](std::int64_t d) { MarcaManual(d); });
    AtualizaGrades();
}

// ---- the maintenance window ----

TFrmMuraveFase4Manutencao::TFrmMuraveFase4Manutencao(const TDefinicaoJanelaDocumentos& def,
                                                     servicos::TManutencaoLotes& dm, TServicosDocumentoLote servicos,
                                                     QWidget* parent)
    : TJanelaDocumentosLote(def, std::move(servicos), parent), dm_(dm) {
    resize(1000, 620);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QString::fromUtf8(def_.titulo), this);
    faixa->setObjectName(QStringLiteral("pnlTitulo"));
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:6px;}"));
    v->addWidget(faixa);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("pgcManutencao"));
    v->addWidget(paginas_, 1);

    // "Dados": the batch header, read only
    auto* dados = new QWidget(paginas_);
    auto* vd = new QVBoxLayout(dados);
    // Each group is a grid with captions on row 0 and edits on row 1, one column per field. The
    // edits are named after their database field and stored in campos_, from which Mostra fills
    // them.
    for (const TGrupoDadosLote& grupo : def_.grupos) {
        auto* gb = new QGroupBox(QString::fromUtf8(grupo.titulo), dados);
        auto* g = new QGridLayout(gb);
        int col = 0;
        for (const auto& [rotulo, campo] : grupo.campos) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), gb), 0, col);
            auto* e = new QLineEdit(gb);
            e->setObjectName(QString::fromUtf8(campo));
            e->setReadOnly(true);
            g->addWidget(e, 1, col++);
            campos_.emplace_back(campo, e);
        }
        if (grupo.consulta) {
            // the search of the entity stays off: a saved batch keeps its entity
            auto* consultar = new QLabel(QString::fromUtf8(grupo.consulta), gb);
            consultar->setEnabled(false);
            auto* busca = new QToolButton(gb);
            // Named after the group's first field, for example btnBuscaEMPRESA, so a group with a
            // search caption must have at least one field.
            busca->setObjectName(QStringLiteral("btnBusca") + QString::fromUtf8(grupo.campos.front().second));
            busca->setText(QStringLiteral("..."));
            busca->setEnabled(false);
            g->addWidget(consultar, 0, col);
            g->addWidget(busca, 1, col);
        }
        vd->addWidget(gb);
    }
    vd->addStretch(1);
    paginas_->addTab(dados, QStringLiteral("Dados"));

    // one tab per kind
    for (size_t t = 0; t < dm_.QuantidadeTipos(); ++t) {
        auto* aba = new QWidget(paginas_);
        auto* va = new QVBoxLayout(aba);
        auto* grade = CriaGrade(QStringLiteral("dbgrd%1").arg(t), dm_.Documentos(t), aba, static_cast<int>(t));
        va->addWidget(grade, 1);
        auto* visor = new TVisualizadorJson(aba);
        visor->setObjectName(QStringLiteral("dbsyndt%1").arg(t));
        visor->setVisible(false);
        va->addWidget(visor, 1);
        auto* botao = new QPushButton(QStringLiteral("&JSON"), aba);
        botao->setObjectName(QStringLiteral("btnJSON%1").arg(t));
        botao->setIcon(IconeJson(false));
        // the search of the viewer's text, shown with the viewer
        auto* procura = new QLineEdit(aba);
        procura->setObjectName(QStringLiteral("edtProcurar%1").arg(t));
        procura->setPlaceholderText(QStringLiteral("Procurar no JSON"));
        procura->setVisible(false);
        connect(procura, &QLineEdit::returnPressed, this, [visor, procura] { visor->Procura(procura->text()); });
        auto* hb = new QHBoxLayout();
        hb->addWidget(botao);
        hb->addWidget(procura, 1);
        hb->addStretch(2);
        va->addLayout(hb);
        connect(botao, &QPushButton::clicked, this, [this, t] { AlternaJson(t); });
        // Moving to another row reloads the JSON viewer. The connection is to the grid's present
        // selection model; Qt creates a new one when a view gets another model, which is why this
        // comes after CriaGrade has set the dataset.
        connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, t] { dbsyndtLoadData(t); });
        const char* legenda = t < def_.abas.size() ? def_.abas[t] : dm_.Documentos(t).Name().c_str();
        paginas_->addTab(aba, QString::fromUtf8(legenda));
        // The vectors hold plain pointers, since the Qt parents own the widgets. They must be
        // filled together and in the same order, as the other methods index them by kind.
        abas_.push_back(aba);
        visores_.push_back(visor);
        botoesJson_.push_back(botao);
        procuras_.push_back(procura);
    }
    connect(BotaoSair(this, v), &QPushButton::clicked, this, [this] { BtnSairClick(); });
}

// Returns null for a field that is in no group of the definition.
QLineEdit* TFrmMuraveFase4Manutencao::Campo(const std::string& nome) const {
    for (const auto& [c, e] : campos_)
        if (c == nome) return e;
    return nullptr;
}

// An image index outside the ImagensLotes list, negative included, falls back to the style's
// standard arrows: up while the viewer is shown, down while it is hidden.
QIcon TFrmMuraveFase4Manutencao::IconeJson(bool visivel) const {
    const int imagem = visivel ? def_.imagemJsonVisivel : def_.imagemJsonOculto;
    const auto& imagens = ImagensLotes();
    if (imagem >= 0 && imagem < imagens.size()) return QIcon(imagens.at(imagem));
    return style()->standardIcon(visivel ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown);
}

int TFrmMuraveFase4Manutencao::ImagemJson(size_t tipo) const {
    // Visibility is asked relative to the tab, so an open viewer still counts as visible when
    // another tab is in front. Plain isVisible() would answer false there.
    return visores_.at(tipo)->isVisibleTo(abas_.at(tipo)) ? def_.imagemJsonVisivel : def_.imagemJsonOculto;
}

bool TFrmMuraveFase4Manutencao::AbaVisivel(size_t tipo) const {
    return paginas_->isTabVisible(static_cast<int>(tipo) + 1);
}

void TFrmMuraveFase4Manutencao::CarregarLote(std::int64_t pPrimary) {
    // The key is stored only after the load succeeds. If LoadLote throws, the exception goes to
    // the caller and lote_ still names the previous batch for Recarrega.
    dm_.LoadLote(pPrimary);
    lote_ = pPrimary;
    Mostra();
}

void TFrmMuraveFase4Manutencao::Recarrega() {
    // the batch as it is now (after a send, a status query or the manual mark)
    if (lote_ < 0) return;
    try {
        dm_.LoadLote(lote_);
    } catch (const std::exception& e) {
        // Unlike CarregarLote, this reports the error itself, as it is run by a notification.
        // Returning here leaves the displayed fields untouched.
        MostraErro(e);
        return;
    }
    Mostra();
}

// Redraws the whole window from the module's queries without loading anything, so the queries must
// already be up to date.
void TFrmMuraveFase4Manutencao::Mostra() {
    db::Query& l = dm_.Lote();
    for (const auto& [campo, e] : campos_) {
        // A closed query, an unknown field or a null all end as an empty edit, which also clears
        // the value left by an earlier batch.
        db::Field* f = l.IsOpen() ? l.FindField(campo) : nullptr;
        std::string t;
        if (f && !f->IsNull()) t = f->Type() == db::FieldType::DateTime ? db::FormatDateTimeBR(f->AsDateTime()) : f->AsString();
        e->setText(Q(t));
    }
    for (size_t t = 0; t < dm_.QuantidadeTipos(); ++t) {
        db::Query& q = dm_.Documentos(t);
        // A kind without documents loses its tab instead of showing an empty grid. With documents
        // only in kind 1, just "Dados" and tab 2 are visible.
        paginas_->setTabVisible(static_cast<int>(t) + 1, q.IsOpen() && !q.IsEmpty());
    }
    AtualizaGrades();
    // Viewers are refilled here too, because a reload may change the JSON of the current row
    // without a row change to trigger it.
    for (size_t t = 0; t < visores_.size(); ++t) dbsyndtLoadData(t);
}

void TFrmMuraveFase4Manutencao::FormShow() {
    paginas_->setCurrentIndex(0);
    for (auto* v : visores_) v->setVisible(false);
    for (auto* p : procuras_) p->setVisible(false);
    for (auto* b : botoesJson_) b->setIcon(IconeJson(false));
}

void TFrmMuraveFase4Manutencao::showEvent(QShowEvent* e) {
    // Each show starts again on "Dados" with the viewers and search boxes hidden and the icons
    // reset; the loaded batch is kept.
    FormShow();
    QDialog::showEvent(e);
}

void TFrmMuraveFase4Manutencao::AlternaJson(size_t tipo) {
    TVisualizadorJson* v = visores_.at(tipo);
    v->setVisible(!v->isVisible());
    // The search box and the icon follow the state the viewer really has after the switch, so the
    // three cannot drift apart.
    procuras_.at(tipo)->setVisible(v->isVisible());
    botoesJson_.at(tipo)->setIcon(IconeJson(v->isVisible()));
    dbsyndtLoadData(tipo);
}

// Fills the viewer from the current row of the kind's query, even while the viewer is hidden. A
// closed or empty query gives an empty text, so JSON from an earlier row does not linger.
void TFrmMuraveFase4Manutencao::dbsyndtLoadData(size_t tipo) {
    db::Query& q = dm_.Documentos(tipo);
    std::string texto;
    try {
        if (q.IsOpen() && !q.IsEmpty()) texto = TextoJsonVisor(Texto(q, "JSON"));
    } catch (...) {
        texto.clear();  // errors leave the viewer empty
    }
    visores_.at(tipo)->DefineTexto(Q(texto));
}

// Called from the message window. If the marking fails, the error is shown and the window is still
// redrawn from the queries as they stand.
void TFrmMuraveFase4Manutencao::MarcaManual(std::int64_t doc) {
    try {
        dm_.MarcarEnvioManual(doc);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    Mostra();  // the module refreshed its queries
}

// ---- the batch search window ----

TFrmMuraveFase4BuscaLote::TFrmMuraveFase4BuscaLote(const TDefinicaoJanelaDocumentos& def, db::Dataset& lotes,
                                                   db::Connection& conexao, const servicos::TDefinicaoLotes& tabelas,
                                                   int particao, TServicosDocumentoLote servicos, QWidget* parent)
    : TJanelaDocumentosLote(def, std::move(servicos), parent),
      lotes_(lotes),
      conexao_(conexao),
      tabelas_(tabelas),
      particao_(particao) {
    resize(900, 420);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QString::fromUtf8(def_.titulo), this);
    faixa->setObjectName(QStringLiteral("pnlTitulo"));
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;padding:6px;}"));
    v->addWidget(faixa);
    // The -1 keeps the column titles as defined. The grid reads the caller's dataset directly, so
    // that dataset must stay alive as long as this window.
    v->addWidget(CriaGrade(QStringLiteral("dbgrdContratosGestao"), lotes_, this, -1), 1);
    connect(BotaoSair(this, v), &QPushButton::clicked, this, [this] { BtnSairClick(); });
}

// Updates the rows in place instead of repeating the search, so the same documents stay listed in
// the same order even if their new status would no longer match the filters.
void TFrmMuraveFase4BuscaLote::Recarrega() {
    // the documents as they are now: status, protocol, dates and message read again by their keys
    if (!lotes_.IsOpen() || lotes_.IsEmpty()) return;
    try {
        db::Query q(conexao_);
        // One query is prepared for all rows and only :PK changes. The partition filter is
        // appended with AND, so it must follow the WHERE condition.
        q.SetSQL(std::string("SELECT STATUS, PROTOCOLO, DTENVIO, DTSTATUS, MENSAGEM FROM ") + tabelas_.tabelaDoc +
                 " WHERE " + tabelas_.chaveDoc + " = :PK" + pcasp::FiltraDBParticao(particao_, "", "AND"));
        // The loop moves the dataset's cursor, so the position is saved here and restored
        // afterwards to keep the user's current row.
        const int marca = lotes_.Bookmark();
        for (lotes_.First(); !lotes_.Eof(); lotes_.Next()) {
            // The query is closed before the next key is set, so that Open runs it again for this
            // row.
            if (q.IsOpen()) q.Close();
            q.ParamByName("PK").SetInteger(lotes_.FieldByName(tabelas_.chaveDoc).AsInt64());
            q.Open();
            // A document that is no longer found keeps the values it had in the list.
            if (q.IsEmpty()) continue;
            lotes_.Edit();
            // The five names must match the SELECT above. The list may lack some of these columns,
            // and those are skipped; nulls from the database are copied as they are.
            for (const char* c : {"STATUS", "PROTOCOLO", "DTENVIO", "DTSTATUS", "MENSAGEM"})
                if (db::Field* f = lotes_.FindField(c)) f->SetValue(q.FieldByName(c).AsValue());
            lotes_.Post();
        }
        lotes_.GotoBookmark(marca);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    AtualizaGrades();
}

}  // namespace qvor::murave::telas
