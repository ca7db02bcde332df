#include "bids/telas/USelecaoLicit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "bids/telas/uMuraveXML.h"
#include "platform/db/Value.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/edits/EvEdits.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "shell/relatorios/TDBGrid.h"
#include "shell/relatorios/UImprimeListaDBGrid.h"
#include "shell/relatorios/UdmRelatorios.h"
#include "shell/relatorios/udmFuncDBGrid.h"

namespace qvor::bids {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string TextoDoValor(const db::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return {};
}

constexpr const char* kStatusLic = "ENVIOU_TCE";

// The status pictures: 0 unmarked (an empty box), 1 marked for the next generation (a box with a tick), 2 already
// in a generated file (a filled box with a tick); -1 none.
int ImagemStatus(const std::string& status) {
    const std::string s = shell::Trim(status);
    if (s.empty() || s == "N") return 0;
    if (s == "X") return 1;
    if (s == "S") return 2;
    return -1;
}

void DesenhaStatus(QPainter& p, const QRect& r, int imagem) {
    if (imagem < 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect caixa(r.left(), r.top(), 13, 13);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(imagem == 2 ? QColor(0x2E, 0x8B, 0x57) : Qt::white);
    p.drawRect(caixa);
    if (imagem >= 1) {
        p.setPen(QPen(imagem == 2 ? Qt::white : QColor(0x00, 0x00, 0xC0), 2));
        p.drawLine(caixa.left() + 3, caixa.top() + 7, caixa.left() + 5, caixa.top() + 10);
        p.drawLine(caixa.left() + 5, caixa.top() + 10, caixa.left() + 10, caixa.top() + 3);
    }
    p.restore();
}

QPixmap PixmapStatus(int imagem) {
    QPixmap px(15, 15);
    px.fill(Qt::transparent);
    QPainter p(&px);
    DesenhaStatus(p, QRect(0, 0, 15, 15), imagem);
    return px;
}

// Stripes, the text colour by the bid's situation and the status pictures of the bids grid.
class PintorLicitacoes : public QStyledItemDelegate {
public:
    PintorLicitacoes(shell::relatorios::TDBGrid& grade) : QStyledItemDelegate(&grade), grade_(grade) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        db::Dataset* ds = grade_.Dataset();
        if (!ds || !ds->IsOpen()) return QStyledItemDelegate::paint(p, opcao, i);
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, i);
        const bool impar = (i.row() % 2) == 0;  // the first row is row 1
        QColor fundo = impar ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
        if (o.state & (QStyle::State_Selected | QStyle::State_HasFocus)) fundo = QColor(0xA9, 0xD3, 0xD3);
        const db::Value comp = ds->ValueAt(i.row() + 1, "COMP");
        const std::string c = shell::Trim(TextoDoValor(comp));
        QColor texto = Qt::red;
        if (c == "0" || c == "1" || c == "2") texto = Qt::black;
        else if (c == "3") texto = QColor(0x00, 0x00, 0x80);
        p->fillRect(o.rect, fundo);
        const std::string campo = CampoDaColuna(i.column());
        if (campo == kStatusLic) {
            const db::Value v = ds->ValueAt(i.row() + 1, kStatusLic);
            DesenhaStatus(*p, o.rect.adjusted(5, 1, 0, 0), ImagemStatus(TextoDoValor(v)));
            return;
        }
        o.palette.setColor(QPalette::Text, texto);
        o.palette.setColor(QPalette::HighlightedText, texto);
        o.backgroundBrush = fundo;
        o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, i);
    }

    std::string CampoDaColuna(int visivel) const {
        int n = -1;
        for (const auto& c : grade_.Colunas())
            if (c.visivel && ++n == visivel) return c.campo;
        return {};
    }

private:
    shell::relatorios::TDBGrid& grade_;
};

const std::vector<shell::relatorios::ColunaGrid>& ColunasLicitacao() {
    static const std::vector<shell::relatorios::ColunaGrid> c = {
        {"ENVIOU_TCE", "Status", 45},
        {"DTENVIO_TCE", "Dt.Geração", 75},
        {"LOTEENVIO_TCE", "Nº Lote Geração", 95},
        {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150},
        {"CODTCE", "Cód. Licitação (TC)", 115},
        {"PROCLIC", "Proc. Licitatório", 100},
        {"EMPRESA", "Ent.", 35},
        {"ANOMOD", "Ano Mod.", 60},
        {"CODMOD", "Cód. Mod.", 60},
        {"DESCMOD", "Desc. Modalidade", 140},
        {"NUMPRO", "Nº Mod.", 55},
        {"MASCMOD", "Mod. Formatada", 100},
        {"SITUACAO", "Situação", 90},
        {"VALORCOT", "Total Cotado (Valor Previsto)", 160},
        {"VALORLIC", "Total da Licitação", 110},
        {"PROCESSO", "Proc. Administrativo", 120},
        {"PROCESSO_ANO", "Ano Proc. Adm.", 90},
        {"DISCR", "Objeto", 250},
        {"DATAE", "Dt. Edital / Ratificação", 140},
        {"HORABE", "Hr. Edital / Ratificação", 140},
        {"DTREAL", "Dt.Realização", 90},
        {"HORREAL", "Hr.Realiz.", 70},
        {"TIPOLIC", "Tipo", 60},
        {"DTENC", "Dt. Encerramento", 105},
        {"HORENC", "Hr. Encerramento", 105},
        {"REGPRECO", "Reg. Preço", 70},
        {"DTPRAZO", "Prazo de Validade", 105},
        {"CONTROLE_ATA_RP", "Nº Controle Ata Reg. Preço", 150},
        {"DESC_CHAMADAPUB", "Chamamento Público", 120},
        {"DESC_CARONA", "Carona", 60},
        {"NOME_ORGAO_CARONA_RP", "Nome do Órgão Detentor (Carona)", 190},
        {"DTAUTORIZA_CARONA_RP", "Data da Autorização (Carona)", 170},
    };
    return c;
}

double LeValor(const QLineEdit* e) {
    std::string t = shell::Trim(e->text().toStdString());
    std::string r;
    for (char ch : t)
        if (ch != '.') r += ch == ',' ? '.' : ch;
    if (r.empty()) return 0;
    try {
        return std::stod(r);
    } catch (const std::exception&) {
        return 0;
    }
}

bool EnderecoWeb(const std::string& url) {
    const std::string u = shell::Trim(url);
    return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
}

}  // namespace

std::string TextoPosicao(int registro, int total) {
    if (total <= 0) return " Registro 0 de 0";
    return " Registro " + std::to_string(registro) + " de " + std::to_string(total);
}

std::string TextoSelecionados(int contador) {
    return " Registros selecionados: " + std::to_string(contador) +
           ". Número máximo de registros que podem ser selecionados: " + std::to_string(kLimiteSelecao) + "      ";
}

std::string FormataProcessoLicitatorio(const std::string& texto, const std::string& exercicio) {
    if (shell::Trim(texto) == "/" || shell::Trim(texto).empty()) return texto;
    const std::string numero = shell::SoNumeros(texto.substr(0, std::min<std::size_t>(6, texto.size())));
    std::string ano = texto.size() > 7 ? shell::Trim(texto.substr(7, 2)) : std::string();
    ano = shell::SoNumeros(ano);
    if (ano.empty()) ano = exercicio.size() >= 4 ? exercicio.substr(2, 2) : std::string();
    const std::string n = numero.empty() ? std::string("0") : numero;
    return shell::CompletaZerosEsquerda(6, std::to_string(std::stoll(n))) + "/" +
           shell::CompletaZerosEsquerda(2, ano.empty() ? std::string("0") : std::to_string(std::stoi(ano)));
}

TFrmSelecaoLicit::TFrmSelecaoLicit(ContextoSelecaoLicit contexto, QWidget* parent)
    : QDialog(parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("FrmSelecaoLicit"));
    setWindowTitle(Q(datamodules::TDM::CaptionForm()));
    resize(1240, 720);
    auto* v = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Selecione os Cadastros que deseja enviar:"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cabecalho->setFont(f);
    v->addWidget(cabecalho);

    PgSeleciona_ = new QTabWidget(this);
    PgSeleciona_->setObjectName(QStringLiteral("PgSeleciona"));
    PgSeleciona_->addTab(MontaAbaLicitacao(), QStringLiteral("Licitação"));
    v->addWidget(PgSeleciona_, 1);

    auto* baixo = new QHBoxLayout;
    const std::pair<int, const char*> legendas[] = {
        {0, "Desmarcado"}, {1, "Selecionado para Geração do XML"}, {2, "Já Gerado em Arquivo XML"}};
    for (const auto& [img, texto] : legendas) {
        auto* figura = new QLabel(this);
        figura->setPixmap(PixmapStatus(img));
        baixo->addWidget(figura);
        baixo->addWidget(new QLabel(QString::fromUtf8(texto), this));
        baixo->addSpacing(18);
    }
    baixo->addStretch(1);
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    connect(imprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(fechar, &QPushButton::clicked, this, [this] { close(); });
    baixo->addWidget(imprimir);
    baixo->addWidget(fechar);
    v->addLayout(baixo);

    // FormCreate: the grid functions (and the saved layout)
    shell::relatorios::dmFuncDBGrid().addFuncDBGrid(this, DBGrid3_);
    DBGrid3_->Atualiza();

    // FormShow
    const auto& rel = shell::relatorios::ContextoAtual();
    visualizarXml_->setVisible(shell::relatorios::AcessoDesenvolvedor(rel));
    dm_ = std::make_unique<TdmSelecaoLicit>(*ctx_.dm, ctx_.relogio);
    dm_->_empresa = ctx_.empresa;
    PgSeleciona_->setCurrentIndex(0);
    PgSelecionaPageChange(0);
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() {
    if (DBGrid3_) shell::relatorios::dmFuncDBGrid().salvaFuncDBGrid(this, DBGrid3_);
    if (DBGrid3_) DBGrid3_->DefineDataset(nullptr);
}

QWidget* TFrmSelecaoLicit::MontaAbaLicitacao() {
    auto* aba = new QWidget(this);
    auto* v = new QVBoxLayout(aba);
    auto* painel = new QGroupBox(aba);
    auto* g = new QGridLayout(painel);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    auto edit = [&](QLineEdit*& e, const char* nome, const char* mascara, int largura) {
        e = new QLineEdit(painel);
        e->setObjectName(QString::fromUtf8(nome));
        if (mascara) e->setInputMask(QString::fromUtf8(mascara));
        if (largura) e->setMaximumWidth(largura);
        e->installEventFilter(this);
        return e;
    };
    auto data = [&](shell::TEvDateEdit*& d, const char* nome) {
        d = new shell::TEvDateEdit(painel);
        d->setObjectName(QString::fromUtf8(nome));
        d->setMaximumWidth(95);
        d->installEventFilter(this);
        return d;
    };
    auto rotulo = [&](const char* t) { return new QLabel(QString::fromUtf8(t), painel); };

    cboStatusLic_ = new QComboBox(painel);
    cboStatusLic_->setObjectName(QStringLiteral("cboStatusLic"));
    cboStatusLic_->addItems({Q(kNaoEnviados), Q(kEnviados), Q(kTodos)});
    ckRegPreco_ = new QCheckBox(QStringLiteral(" Registro de Preços"), painel);
    ckChamamento_ = new QCheckBox(QStringLiteral(" Chamamento Público "), painel);
    ckCarona_ = new QCheckBox(QStringLiteral(" Carona"), painel);
    ckRegPreco_->setObjectName(QStringLiteral("ckRegPreco"));
    ckChamamento_->setObjectName(QStringLiteral("ckChamamento"));
    ckCarona_->setObjectName(QStringLiteral("ckCarona"));
    cboSituacao_ = new QComboBox(painel);
    cboSituacao_->setObjectName(QStringLiteral("cboSituacao"));
    cboSituacao_->addItems({QStringLiteral("ENCERRADA"), QStringLiteral("ANULADA"), QStringLiteral("DESERTA"),
                            QStringLiteral("FRACASSADA"), QStringLiteral("REVOGADA"), QString()});
    cboSituacao_->setCurrentIndex(5);

    int l = 0;
    g->addWidget(cboStatusLic_, l, 0, 1, 2);
    g->addWidget(ckRegPreco_, l, 2, 1, 2);
    g->addWidget(ckChamamento_, l, 4, 1, 2);
    g->addWidget(ckCarona_, l, 6, 1, 2);
    g->addWidget(rotulo("Cód. Licitação (TC)"), l, 8);
    g->addWidget(edit(edCodTCE_, "edCodTCE", nullptr, 110), l, 9);
    g->addWidget(rotulo("Período por Data de Envio"), l, 10);
    auto* envio = new QHBoxLayout;
    envio->addWidget(rotulo("de"));
    envio->addWidget(data(dtEnvioDe_, "dtEnvioDe"));
    envio->addWidget(rotulo("até"));
    envio->addWidget(data(dtEnvioAte_, "dtEnvioAte"));
    g->addLayout(envio, l, 11, 1, 3);
    ++l;
    g->addWidget(rotulo("Proc. Licitatório"), l, 0);
    g->addWidget(edit(edtlicitacao_, "edtlicitacao", "999999/99", 80), l, 1);
    g->addWidget(rotulo("Ano L."), l, 2);
    g->addWidget(edit(edAno_, "edAno", nullptr, 45), l, 3);
    g->addWidget(rotulo("Ano M."), l, 4);
    g->addWidget(edit(edAnoMod_, "edAnoMod", nullptr, 45), l, 5);
    g->addWidget(rotulo("Cód. M."), l, 6);
    g->addWidget(edit(edCodMod_, "edCodMod", nullptr, 45), l, 7);
    g->addWidget(rotulo("Desc. Modalidade"), l, 8);
    g->addWidget(edit(edDescMod_, "edDescMod", nullptr, 0), l, 9);
    g->addWidget(rotulo("Nº Mod."), l, 10);
    auto* mod = new QHBoxLayout;
    mod->addWidget(edit(edModalidade_, "edModalidade", nullptr, 60));
    mod->addWidget(rotulo("Mod. Formatada"));
    mod->addWidget(edit(edMascMod_, "edMascMod", nullptr, 90));
    g->addLayout(mod, l, 11, 1, 3);
    ++l;
    g->addWidget(rotulo("Nº Con. Ata Reg. P."), l, 0);
    g->addWidget(edit(edNumRP_, "edNumRP", nullptr, 80), l, 1);
    g->addWidget(rotulo("Proc. Admin."), l, 2);
    g->addWidget(edit(edProcAdm_, "edProcAdm", nullptr, 60), l, 3);
    g->addWidget(rotulo("Ano A."), l, 4);
    g->addWidget(edit(edProcAno_, "edProcAno", nullptr, 45), l, 5);
    g->addWidget(rotulo("Situação"), l, 6);
    g->addWidget(cboSituacao_, l, 7);
    g->addWidget(rotulo("Objeto"), l, 8);
    g->addWidget(edit(edDesc_, "edDesc", nullptr, 0), l, 9);
    g->addWidget(rotulo("Nº Lote Geração"), l, 10);
    g->addWidget(edit(edLoteEnvioTCE_, "edLoteEnvioTCE", nullptr, 70), l, 11);
    ++l;
    g->addWidget(rotulo("Total Cotado (Valor Previsto)"), l, 0, 1, 2);
    auto* cot = new QHBoxLayout;
    cot->addWidget(rotulo("de"));
    cot->addWidget(edit(edValorCotDe_, "edValorCotDe", nullptr, 75));
    cot->addWidget(rotulo("até"));
    cot->addWidget(edit(edValorCotAte_, "edValorCotAte", nullptr, 75));
    g->addLayout(cot, l, 2, 1, 4);
    g->addWidget(rotulo("Total da Licitação"), l, 6, 1, 2);
    auto* lic = new QHBoxLayout;
    lic->addWidget(rotulo("de"));
    lic->addWidget(edit(edValorLicDe_, "edValorLicDe", nullptr, 75));
    lic->addWidget(rotulo("até"));
    lic->addWidget(edit(edValorLicAte_, "edValorLicAte", nullptr, 75));
    g->addLayout(lic, l, 8, 1, 2);
    g->addWidget(rotulo("Período por Dt. Previsão de Envio Até"), l, 10);
    auto* prev = new QHBoxLayout;
    prev->addWidget(rotulo("de"));
    prev->addWidget(data(dtPrevisaoDe_, "DtPrevisaoEnvioDe"));
    prev->addWidget(rotulo("até"));
    prev->addWidget(data(dtPrevisaoAte_, "DtPrevisaoEnvioAte"));
    g->addLayout(prev, l, 11, 1, 3);
    ++l;
    auto* ajuda = new QLabel(QString::fromUtf8("<a href=\"#\">Informações sobre cálculo “Dt. Previsão de Envio Até”</a>"), painel);
    ajuda->setObjectName(QStringLiteral("lblAjudaLic"));
    connect(ajuda, &QLabel::linkActivated, this, [this] { AjudaClick(); });
    g->addWidget(ajuda, l, 0, 1, 6);
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), painel);
    pesquisar->setObjectName(QStringLiteral("BtnPesquisarLic"));
    connect(pesquisar, &QPushButton::clicked, this, [this] { BtnPesquisarClick(); });
    g->addWidget(pesquisar, l, 12, 1, 2);
    g->setColumnStretch(9, 2);
    g->setColumnStretch(11, 1);
    v->addWidget(painel);

    connect(cboStatusLic_, &QComboBox::currentIndexChanged, this, [this] {
        Pesquisa(false);
        AtualizaBarraStatus();
    });
    for (QCheckBox* c : {ckRegPreco_, ckChamamento_, ckCarona_})
        connect(c, &QCheckBox::clicked, this, [this] {
            Pesquisa(false);
            AtualizaBarraStatus();
        });

    DBGrid3_ = new shell::relatorios::TDBGrid(QStringLiteral("DBGrid3"), aba);
    DBGrid3_->DefineColunas(ColunasLicitacao());
    DBGrid3_->setItemDelegate(new PintorLicitacoes(*DBGrid3_));
    DBGrid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3_->verticalHeader()->setDefaultSectionSize(20);
    DBGrid3_->viewport()->installEventFilter(this);
    connect(DBGrid3_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { DBGrid3CellClick(i.row(), i.column()); });
    DBGrid3_->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid3_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid3TitleClick(c); });
    connect(DBGrid3_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AtualizaBarraStatus(); });
    v->addWidget(DBGrid3_, 1);

    PLicitacao_ = new QMenu(this);
    PLicitacao_->setObjectName(QStringLiteral("PLicitacao"));
    connect(PLicitacao_->addAction(QStringLiteral("Desbloquear Envio")), &QAction::triggered, this,
            [this] { DesbloquearClick(); });
    connect(PLicitacao_->addAction(QStringLiteral("Marcar com Enviada")), &QAction::triggered, this,
            [this] { MarcarEnviadaClick(); });
    PLicitacao_->addSeparator();
    visualizarXml_ = PLicitacao_->addAction(QStringLiteral("Visualizar XMLs Gerados"));
    connect(visualizarXml_, &QAction::triggered, this, [this] { VisualizarXmlClick(); });
    DBGrid3_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PLicitacao_->popup(DBGrid3_->viewport()->mapToGlobal(p)); });

    auto* barra = new QHBoxLayout;
    painelPosicao_ = new QLabel(Q(TextoPosicao(0, 0)), aba);
    painelPosicao_->setObjectName(QStringLiteral("StatusBarLicPosicao"));
    painelPosicao_->setFrameShape(QFrame::Panel);
    painelPosicao_->setFrameShadow(QFrame::Sunken);
    painelPosicao_->setMinimumWidth(180);
    painelSelecao_ = new QLabel(Q(TextoSelecionados(0)), aba);
    painelSelecao_->setObjectName(QStringLiteral("StatusBarLicSelecao"));
    painelSelecao_->setFrameShape(QFrame::Panel);
    painelSelecao_->setFrameShadow(QFrame::Sunken);
    barra->addWidget(painelPosicao_);
    barra->addWidget(painelSelecao_, 1);
    v->addLayout(barra);
    return aba;
}

void TFrmSelecaoLicit::PgSelecionaPageChange(int pagina) {
    if (pagina != 0 || carregadas_) return;
    shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
    QApplication::processEvents();
    try {
        dm_->InicializaCds(true, false, false, false, false, false, false, false);
    } catch (...) {
        shell::TfrmAguardeVista::Fecha();
        throw;
    }
    carregadas_ = true;
    DBGrid3_->DefineDataset(&dm_->CdsLic);
    AtualizaBarraStatus();
    shell::TfrmAguardeVista::Fecha();
    if (!dm_->MsgErro.empty())
        shell::MostraMensagem("Não foi possível ler o valor da UFESP; os prazos de envio a partir de 08/04/2019 "
                              "consideram o valor 0." + shell::QuebraLinha() + dm_->MsgErro,
                              ui::TipoDialogo::Aviso, {ui::Botao::OK});
}

void TFrmSelecaoLicit::AtualizaGrade() {
    const int rec = dm_->CdsLic.IsOpen() ? dm_->CdsLic.RecNo() : 0;
    DBGrid3_->Atualiza();
    if (rec > 0) DBGrid3_->setCurrentIndex(DBGrid3_->model()->index(rec - 1, std::max(0, DBGrid3_->currentIndex().column())));
}

void TFrmSelecaoLicit::AtualizaBarraStatus() {
    db::Dataset& ds = dm_->CdsLic;
    if (!ds.IsOpen() || ds.IsEmpty()) {
        painelPosicao_->setText(Q(TextoPosicao(0, 0)));
        return;
    }
    painelPosicao_->setText(Q(TextoPosicao(ds.RecNo(), ds.RecordCount())));
    painelSelecao_->setText(Q(TextoSelecionados(dm_->vContLic)));
}

void TFrmSelecaoLicit::DBGrid3CellClick(int linha, int coluna) {
    db::Dataset& ds = dm_->CdsLic;
    if (ds.IsOpen() && linha >= 0 && linha < ds.RecordCount()) ds.SetRecNo(linha + 1);
    const std::string campo = static_cast<PintorLicitacoes*>(DBGrid3_->itemDelegate())->CampoDaColuna(coluna);
    if (!dm_->AtualizaStatusLicitacao(campo))
        shell::MostraMensagem(MensagemLimiteSelecao(), ui::TipoDialogo::Informacao, {ui::Botao::OK});
    DBGrid3_->viewport()->update();
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::DBGrid3TitleClick(int coluna) {
    QApplication::processEvents();
    const std::string campo = static_cast<PintorLicitacoes*>(DBGrid3_->itemDelegate())->CampoDaColuna(coluna);
    db::MemTable& t = dm_->CdsLic;
    db::Field* f = t.IsOpen() ? t.FindField(campo) : nullptr;
    if (!f || f->Type() == db::FieldType::Memo || f->Type() == db::FieldType::Blob) return;
    const std::string chave = os::Maiusculas(campo) == "DTPREVISAO_ENVIO" ? "DTPREVISAO_AUX" : campo;
    const bool desc = ordem_ == chave;
    ordem_ = desc ? chave + " DESC" : chave;
    t.DeleteIndex("idxOrdem");
    t.AddIndex(db::IndexDef{"idxOrdem", {chave}, {desc}});
    t.SetIndexName("idxOrdem");
    t.First();
    AtualizaGrade();
    AtualizaBarraStatus();
}

FiltroLicitacao TFrmSelecaoLicit::FiltroDaTela() const {
    FiltroLicitacao f;
    f.CkRegPrecoChecked = ckRegPreco_->isChecked();
    f.CkChamamentoChecked = ckChamamento_->isChecked();
    f.CkCaronaChecked = ckCarona_->isChecked();
    f.licitacaonaoenviada = cboStatusLic_->currentText().toStdString();
    f.CodTCE = edCodTCE_->text().toStdString();
    f.DtEnvioDe = dtEnvioDe_->DateText().toStdString();
    f.DtEnvioAte = dtEnvioAte_->DateText().toStdString();
    f.Licitacao = edtlicitacao_->displayText().toStdString();  // the masked text, blanks included
    f.Ano = edAno_->text().toStdString();
    f.AnoMod = edAnoMod_->text().toStdString();
    f.CodMod = edCodMod_->text().toStdString();
    f.DescModalidade = edDescMod_->text().toStdString();
    f.NroModalidade = edModalidade_->text().toStdString();
    f.MascMod = edMascMod_->text().toStdString();
    f.NumRP = edNumRP_->text().toStdString();
    f.ProcAdm = edProcAdm_->text().toStdString();
    f.ProcAno = edProcAno_->text().toStdString();
    f.Desc = edDesc_->text().toStdString();
    f.Situacao = cboSituacao_->currentText().toStdString();
    f.ValorCotDe = LeValor(edValorCotDe_);
    f.ValorCotAte = LeValor(edValorCotAte_);
    f.ValorLicDe = LeValor(edValorLicDe_);
    f.ValorLicAte = LeValor(edValorLicAte_);
    f.DtPrevisaoEnvioDe = dtPrevisaoDe_->DateText().toStdString();
    f.DtPrevisaoEnvioAte = dtPrevisaoAte_->DateText().toStdString();
    f.LoteEnvioTCE = edLoteEnvioTCE_->text().toStdString();
    return f;
}

void TFrmSelecaoLicit::Pesquisa(bool aguarde) {
    if (!dm_ || !DBGrid3_) return;
    if (aguarde) {
        shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
        QApplication::processEvents();
    }
    try {
        dm_->Pesquisa_licitacao(FiltroDaTela());
    } catch (const std::exception& e) {
        if (aguarde) shell::TfrmAguardeVista::Fecha();
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        return;
    }
    AtualizaGrade();
    if (aguarde) shell::TfrmAguardeVista::Fecha();
}

void TFrmSelecaoLicit::BtnPesquisarClick() {
    Pesquisa(true);
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::EdtlicitacaoExit() {
    std::string exercicio = ctx_.dm->CADCLI ? ctx_.dm->CADCLI->Exercicio() : std::string();
    edtlicitacao_->setText(Q(FormataProcessoLicitatorio(edtlicitacao_->displayText().toStdString(), exercicio)));
}

void TFrmSelecaoLicit::DesbloquearClick() {
    if (!dm_->DesbloqueiaLicitacao()) shell::MostraMensagem(dm_->MsgErro, ui::TipoDialogo::Aviso, {ui::Botao::OK});
    AtualizaGrade();
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::MarcarEnviadaClick() {
    if (!dm_->BloqueiaLicitacao()) shell::MostraMensagem(dm_->MsgErro, ui::TipoDialogo::Aviso, {ui::Botao::OK});
    AtualizaGrade();
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::VisualizarXmlClick() {
    db::Dataset& ds = dm_->CdsLic;
    const std::string numlic = ds.IsOpen() && !ds.IsEmpty() && !ds.FieldByName("NUMLIC").IsNull()
                                   ? ds.FieldByName("NUMLIC").AsString()
                                   : std::string();
    if (ctx_.visualizaXml) return ctx_.visualizaXml("LICITACAO", numlic, "", "");
    TFrmMuraveXML v(*ctx_.dm, this);
    v.TPARQ = "LICITACAO";
    v.CHAVE1 = numlic;
    v.Mostra();
    v.exec();
}

void TFrmSelecaoLicit::btnImprimirClick() {
    shell::relatorios::DonoRelatorios dono;
    shell::relatorios::ImprimeListaDBGrid(*DBGrid3_, dono, PgSeleciona_->tabText(PgSeleciona_->currentIndex()).toStdString(),
                                          8, "FrmSelecaoLicit" + DBGrid3_->objectName().toStdString(), false, true);
}

void TFrmSelecaoLicit::AjudaClick() {
    std::vector<std::string> paginas;
    for (const auto& p : ctx_.paginasAjuda)
        if (EnderecoWeb(p)) paginas.push_back(shell::Trim(p));
    for (const auto& p : paginas) {
        if (ctx_.abreEndereco)
            ctx_.abreEndereco(p);
        else
            QDesktopServices::openUrl(QUrl(Q(p)));
    }
}

void TFrmSelecaoLicit::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
}

bool TFrmSelecaoLicit::eventFilter(QObject* alvo, QEvent* e) {
    if (DBGrid3_ && alvo == DBGrid3_->viewport() && e->type() == QEvent::Wheel) {
        db::Dataset& ds = dm_->CdsLic;
        if (ds.IsOpen() && !ds.IsEmpty()) {
            int n = ds.RecNo();
            const auto* w = static_cast<QWheelEvent*>(e);
            if (w->angleDelta().y() < 0 && n < ds.RecordCount()) ++n;
            else if (w->angleDelta().y() > 0 && n > 1) --n;
            painelPosicao_->setText(Q(TextoPosicao(n, ds.RecordCount())));
        }
        return false;
    }
    if (e->type() == QEvent::FocusOut && alvo == edtlicitacao_) EdtlicitacaoExit();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (qobject_cast<QLineEdit*>(alvo)) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (k->key() == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(alvo, e);
}

}  // namespace qvor::bids
