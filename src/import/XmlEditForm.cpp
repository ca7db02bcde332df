/*
 * Shows one XML file read-only, checks that it is well formed, and hands it to TdmXmlEdit for
 * schema validation and the data report. CarregaArquivo reads the file named in EditXmlFile
 * through TextoParaMostrar and puts it in MemoXml; that change fires MemoXmlChange, which parses
 * and fills the status bar. Files over 4 MiB and very long lines are shown cut, so arquivoGrande_,
 * textoCompleto_ and memoCortado_ record what the memo stands for and must be set before its text
 * is. Validation and the report get the file's path, not the memo's text, and the position that
 * validation answers is selected with Find.
 */
#include "import/XmlEditForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "DataModules/tdm/Layouts.h"
#include "import/PreparaArquivo.h"
#include "platform/os/Ambiente.h"
#include "platform/os/LeituraArquivo.h"
#include "platform/xml/LeituraSegura.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"
#include "shell/widgets/RotinasWidgets.h"

namespace qvor::importacao {
namespace fs = std::filesystem;

namespace {

// The screen's own warnings and those that TdmXmlEdit sends through the notifier both end here.
void Aviso(const std::string& texto) { shell::MensagemOK(texto, ui::TipoDialogo::Aviso); }

// The wait texts of the viewer in the one wait window.
class TNotificadorXmlEdit final : public shell::INotificador {
public:
    void MostraAviso(const std::string& texto) override { Aviso(texto); }
    // The notifier keeps no window of its own: opening and closing go through static calls.
    void MostraAguarde(const std::string& texto) override { shell::TfrmAguardeVista::Abre(QString::fromStdString(texto)); }
    void FechaAguarde() override { shell::TfrmAguardeVista::Fecha(); }
};

// The text of a file's bytes for the memo: the bytes of a document declared ISO-8859-1 read as such.
QString TextoDosBytes(const std::string& bytes) {
    // a UTF-16 file (with its byte-order mark) is shown as the text it is
    return QString::fromUtf8(xml::NormalizaCodificacao(DecodificaUtf16(bytes)));
}

// The beginning of a file over the memo's limit, cut after the end of an element and said so; none for a
// smaller file (it is shown whole).
constexpr std::uintmax_t kMaximoMemoArquivo = 4 * 1024 * 1024;

// A size that cannot be read also answers nullopt, so the caller goes on to its bounded read,
// which reports the failure.
std::optional<QString> InicioDeArquivoGrande(const std::string& arquivo) {
    std::error_code ec;
    const auto tamanho = fs::file_size(arquivo, ec);
    // Exactly 4194304 bytes still counts as small, in step with the limit that TextoParaMostrar
    // passes to LeArquivoComum.
    if (ec || tamanho <= kMaximoMemoArquivo) return std::nullopt;
    std::ifstream in(arquivo, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(kMaximoMemoArquivo), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The buffer was filled with NULs up front; a file that shrank since its size was taken gives
    // fewer bytes, and the rest must not be shown.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // Either byte-order mark means two-byte units, so an odd count would leave half a unit at the
    // end: 4194303 bytes become 4194302.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        bytes.resize(bytes.size() & ~static_cast<std::size_t>(1));  // whole UTF-16 units
    std::string texto = DecodificaUtf16(bytes);
    // up to a tag's end, which no multi-byte character holds, before the encoding is made UTF-8
    const auto ultimo = texto.rfind('>');
    // Without any '>' the text stays whole here and the fallbacks below choose the cut.
    if (ultimo != std::string::npos) texto.resize(ultimo + 1);
    texto = xml::NormalizaCodificacao(texto);
    // The search runs on the normalized text, because corte.fim is used as an offset into that
    // same string.
    TCorteMemo corte = CorteEmFimDeElemento(texto, texto.size());
    std::size_t fim = corte.fim;
    // With no element end found, the cut falls back to the last line break, and with no line break
    // to the whole text read.
    if (fim == std::string::npos) {
        fim = texto.rfind('\n');
        if (fim == std::string::npos) fim = texto.size();
    }
    texto.resize(fim);
    // The note is given the size of the file on disk, not that of the piece shown.
    texto += NotaDoCorte(tamanho, corte, "a validação e o relatório leem o arquivo inteiro");
    return QString::fromUtf8(texto);
}

// What the memo and the "Ver XML" tab show of a file, read by the one reader that refuses what is no regular
// file (a device, a FIFO, a pseudo-file of the system that reports no size and still has bytes) before
// showing any of it: none, after the reader's warning, for a file it refuses.
struct TTextoMostrado {
    // For a large file this already ends with the note of the cut.
    QString texto;
    bool grande = false;  // the beginning of a large file only
};

// Works in three steps: check what kind of file it is, try the beginning of a large file, then
// read a small one whole. The kind is checked first because InicioDeArquivoGrande opens the path
// with a plain stream and checks nothing but the size.
std::optional<TTextoMostrado> TextoParaMostrar(const std::string& arquivo) {
    // The largest possible limit is given so that size alone does not get a file refused here; a
    // large one is handled next.
    const os::LeituraArquivo conferido = os::ConfereArquivoComum(arquivo, std::numeric_limits<std::uintmax_t>::max());
    if (!conferido.Lido()) {
        Aviso(os::MensagemLeituraArquivo(conferido, arquivo, kMaximoMemoArquivo));
        return std::nullopt;
    }
    if (auto inicio = InicioDeArquivoGrande(arquivo)) return TTextoMostrado{*inicio, true};
    const os::LeituraArquivo l = os::LeArquivoComum(arquivo, kMaximoMemoArquivo);
    if (l.situacao == os::SituacaoLeitura::GrandeDemais) {
        // it grew past the memo's limit since its size was read: its beginning, as for any large file
        if (auto inicio = InicioDeArquivoGrande(arquivo)) return TTextoMostrado{*inicio, true};
    }
    // Also reached when the file grew and then shrank again between the two attempts: the refused
    // read is then warned of and nothing is shown.
    if (!l.Lido()) {
        Aviso(os::MensagemLeituraArquivo(l, arquivo, kMaximoMemoArquivo));
        return std::nullopt;
    }
    return TTextoMostrado{TextoDosBytes(l.bytes), false};
}

}  // namespace

// Lengths are in UTF-16 units and only '\n' ends a line, so a '\r' before it counts as part of the
// line. maximoLinha must be at least 1, since the unit before the cut is looked at.
QString TextoParaMemo(const QString& texto, std::size_t maximoLinha) {
    // a very long line (one attribute of megabytes) is shown cut: the memo lays every line out whole
    QString r;
    qsizetype inicio = 0, copiado = 0;  // the text before `copiado` is in r already
    bool cortou = false;
    // With maximoLinha 5, "ab\nabcdefgh\nc" keeps "ab"; the second line has 8 units, so it becomes
    // "abcde" plus the note with 8, and copiado moves to its line break at 11. The tail "\nc" is
    // added after the loop.
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf(QLatin1Char('\n'), inicio);
        if (fim < 0) fim = texto.size();
        const qsizetype n = fim - inicio;
        if (static_cast<std::size_t>(n) > maximoLinha) {
            cortou = true;
            // Lines that fit are not copied one by one: the whole run since the last cut is added
            // here, just before the next cut line.
            r += QStringView(texto).mid(copiado, inicio - copiado);
            qsizetype corte = static_cast<qsizetype>(maximoLinha);
            // A cut between the two halves of a surrogate pair would leave a broken character, so
            // it moves back by one unit.
            if (texto.at(inicio + corte - 1).isHighSurrogate()) --corte;
            r += QStringView(texto).mid(inicio, corte);
            r += QStringLiteral(" ... [linha de %1 caracteres: só o início é mostrado]").arg(n);
            copiado = fim;
        }
        inicio = fim + 1;
    }
    // When nothing was cut r is still empty, and the text given is answered as it came.
    if (!cortou) return texto;
    r += QStringView(texto).mid(copiado);
    return r;
}

namespace {

// The button belongs to dono through Qt's parent link, so nobody deletes the pointer answered.
QPushButton* Botao(const QString& nome, const QString& texto, QWidget* dono) {
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(nome);
    b->setMinimumSize(96, 44);
    return b;
}

}  // namespace

// dm is held by reference in TdmXmlEdit and must outlive this window.
TFormXmlEdit::TFormXmlEdit(datamodules::TDM& dm, QWidget* parent, std::string arquivoMuraveIni, std::string pastaDados)
    : QWidget(parent), notificador_(std::make_unique<TNotificadorXmlEdit>()) {
    setObjectName(QStringLiteral("TFormXmlEdit"));
    setWindowTitle(QStringLiteral("Editor de Xml"));
    resize(762, 492);
    setMinimumSize(600, 400);

    TdmXmlEdit::TDialogos d;
    d.escolheArquivo = [this](const std::string& filtro) {
        // The member is looked up at each call, not copied, so it may be set after dados_ is
        // built, as happens below, or replaced later. An unset one answers "", the same as a
        // cancelled dialog.
        const std::string r = escolheArquivo ? escolheArquivo(QString::fromStdString(filtro)).toStdString() : std::string();
        // the dialog's filter is left empty: later file choices list every file
        filtro_.clear();
        return r;
    };
    d.escolhePasta = [this] { return escolhePasta ? escolhePasta().toStdString() : std::string(); };
    // dados_ receives a bare pointer to notificador_, which the initializer list has already built
    // and which has to live as long as dados_ uses it.
    dados_ = std::make_unique<TdmXmlEdit>(dm, std::move(d), notificador_.get(), std::move(arquivoMuraveIni), std::move(pastaDados));

    escolheArquivo = [this](const QString& filtro) {
        QFileDialog dialogo(this);
        dialogo.setObjectName(QStringLiteral("rzopen"));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        // Both spellings are listed so that lower-case schema files also appear where name
        // matching heeds case.
        if (!filtro.isEmpty()) dialogo.setNameFilter(filtro == QStringLiteral("*.XSD") ? QStringLiteral("*.XSD *.xsd") : filtro);
        std::string inicial;
        // Asked at each opening, so a change of client or fiscal year is followed.
        if (cnpjCliente) inicial = dados_->PastaInicial(cnpjCliente(), datamodules::GlobaisBaseDados().AnoExercicio);
        if (!inicial.empty()) dialogo.setDirectory(QString::fromStdString(inicial));
        return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().first() : QString();
    };
    escolhePasta = [this] {
        return QFileDialog::getExistingDirectory(this, QString::fromUtf8(kTituloPastaEsquemas));
    };
    pastaFerramentas = [] { return QString::fromStdString(os::PastaExecutavel()); };

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* cabecalho = new QLabel(QStringLiteral("Editor XML"), this);
    cabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    cabecalho->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; font-size: 14pt; padding: 6px 10px; }"));
    raiz->addWidget(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // "Editar XML"
    auto* aba1 = new QWidget(PageControl1);
    aba1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(aba1, QStringLiteral("Editar XML"));
    auto* g = new QGridLayout(aba1);
    auto* lblArq = new QLabel(QStringLiteral("Arquivo Xml"), aba1);
    EditXmlFile = new QComboBox(aba1);
    EditXmlFile->setObjectName(QStringLiteral("EditXmlFile"));
    // The name typed stays in the edit field, where Arquivo() reads it, without joining the recent
    // files.
    EditXmlFile->setEditable(true);
    EditXmlFile->setInsertPolicy(QComboBox::NoInsert);
    lblArq->setBuddy(EditXmlFile);
    btnLocXML = new QToolButton(aba1);
    btnLocXML->setObjectName(QStringLiteral("btnLocXML"));
    btnLocXML->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    btnLocXML->setToolTip(QStringLiteral("Abrir arquivo"));
    auto* lblBusca = new QLabel(QStringLiteral("Localizar Palavra "), aba1);
    Edit1 = new QLineEdit(aba1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    lblBusca->setBuddy(Edit1);
    btnConsulta = new QToolButton(aba1);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));
    btnConsulta->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnConsulta->setToolTip(QStringLiteral("Localizar (F3)"));
    BtnValidarXML = Botao(QStringLiteral("BtnValidarXML"), QStringLiteral("&Validar XML"), aba1);
    btnVisualizarDados = Botao(QStringLiteral("btnVisualizarDados"), QStringLiteral("Visualizar\n&Dados"), aba1);
    BtnAnalisador = Botao(QStringLiteral("BtnAnalisador"), QStringLiteral("Analisador\nde &Saldos"), aba1);
    btnCompara = Botao(QStringLiteral("btnCompara"), QStringLiteral("Compara\n2 &XMLs"), aba1);
    MemoXml = new QPlainTextEdit(aba1);
    MemoXml->setObjectName(QStringLiteral("MemoXml"));
    MemoXml->setReadOnly(true);
    // Must follow setReadOnly, which resets these flags. Selection by keyboard lets the cursor be
    // moved with the keys in a read-only memo, and the position display and the search both depend
    // on that cursor.
    MemoXml->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    MemoXml->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoXml->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoXml->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoXml->setFont(QFont(QStringLiteral("Monospace")));

    auto* linhaArq = new QHBoxLayout;
    linhaArq->addWidget(EditXmlFile, 1);
    linhaArq->addWidget(btnLocXML);
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(Edit1, 1);
    linhaBusca->addWidget(btnConsulta);
    g->addWidget(lblArq, 0, 0);
    g->addWidget(lblBusca, 0, 1);
    g->addLayout(linhaArq, 1, 0);
    g->addLayout(linhaBusca, 1, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnValidarXML, btnVisualizarDados, BtnAnalisador, btnCompara}) botoes->addWidget(b);
    g->addLayout(botoes, 0, 2, 2, 1);
    g->addWidget(MemoXml, 2, 0, 1, 3);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);

    // "Ver XML"
    auto* aba2 = new QWidget(PageControl1);
    aba2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(aba2, QStringLiteral("Ver XML"));
    auto* v2 = new QVBoxLayout(aba2);
    auto* topo2 = new QHBoxLayout;
    lblArquivo = new QLabel(QStringLiteral("..."), aba2);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    BtnAtualizar = new QPushButton(QStringLiteral("&Atualizar"), aba2);
    BtnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    topo2->addWidget(lblArquivo, 1);
    topo2->addWidget(BtnAtualizar);
    v2->addLayout(topo2);
    // the file's text as text: nothing of it is run or fetched
    XmlBrowser = new QPlainTextEdit(aba2);
    XmlBrowser->setObjectName(QStringLiteral("XmlBrowser"));
    XmlBrowser->setReadOnly(true);
    XmlBrowser->setLineWrapMode(QPlainTextEdit::NoWrap);
    XmlBrowser->setFont(QFont(QStringLiteral("Monospace")));
    v2->addWidget(XmlBrowser, 1);

    xmlBar = new QStatusBar(this);
    xmlBar->setObjectName(QStringLiteral("xmlBar"));
    xmlBar->setSizeGripEnabled(false);
    BarPn0 = new QLabel(xmlBar);
    BarPn0->setObjectName(QStringLiteral("BarPn0"));
    BarPn0->setFixedWidth(105);
    BarPn1 = new QLabel(xmlBar);
    BarPn1->setObjectName(QStringLiteral("BarPn1"));
    BarPn2 = new QLabel(xmlBar);
    BarPn2->setObjectName(QStringLiteral("BarPn2"));
    BarPn2->setFixedWidth(270);
    xmlBar->addWidget(BarPn0);
    xmlBar->addWidget(BarPn1, 1);
    xmlBar->addPermanentWidget(BarPn2);
    raiz->addWidget(xmlBar);

    // activated comes only from the user's choice, so filling the list in FormShow loads no file.
    connect(EditXmlFile, qOverload<int>(&QComboBox::activated), this, [this] { EditXmlFileClick(); });
    connect(btnLocXML, &QToolButton::clicked, this, [this] { BtnlocXMLClick(); });
    connect(btnConsulta, &QToolButton::clicked, this, [this] { BTNCONSULTAClick(); });
    connect(Edit1, &QLineEdit::returnPressed, btnConsulta, &QToolButton::click);
    // Runs inside setPlainText itself, before that call returns; CarregaArquivo relies on this
    // order.
    connect(MemoXml, &QPlainTextEdit::textChanged, this, [this] { MemoXmlChange(); });
    connect(BtnValidarXML, &QPushButton::clicked, this, [this] { BtnValidarXMLClick(); });
    connect(btnVisualizarDados, &QPushButton::clicked, this, [this] { BtnVisualizarDadosClick(); });
    connect(BtnAnalisador, &QPushButton::clicked, this, [this] { BtnAnalisadorClick(); });
    connect(btnCompara, &QPushButton::clicked, this, [this] { btnComparaClick(); });
    connect(BtnAtualizar, &QPushButton::clicked, this, [this] { BtnAtualizarClick(); });
    // Qt signals the tab after it has changed, so a refusal has to go back: from tab 0 to 1
    // without a file, PageControl1Changing(1) answers false and index 0 is set again with the
    // signal blocked. Connected after both tabs exist, so adding them does not run it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == abaAtual_) return;
        if (!PageControl1Changing(i)) {
            const QSignalBlocker b(PageControl1);
            PageControl1->setCurrentIndex(abaAtual_);
            return;
        }
        abaAtual_ = i;
    });
    // Two filters are needed because keys arrive at the memo and mouse events at its viewport.
    MemoXml->installEventFilter(this);
    MemoXml->viewport()->installEventFilter(this);
}

// Defined here, where the types held by the unique_ptr members are complete.
TFormXmlEdit::~TFormXmlEdit() = default;

void TFormXmlEdit::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window is shown again after being hidden; the guard keeps the file name and list the user
    // left there.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// F3 is consumed as the search key. The position is read on release, when the key or click has
// already moved the cursor; releasing F3 therefore also shows where the search stopped.
bool TFormXmlEdit::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == MemoXml && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        btnConsulta->click();
        return true;
    }
    if ((objeto == MemoXml && evento->type() == QEvent::KeyRelease) ||
        (objeto == MemoXml->viewport() && evento->type() == QEvent::MouseButtonRelease))
        MostraPosicao();
    return QWidget::eventFilter(objeto, evento);
}

std::string TFormXmlEdit::Arquivo() const { return EditXmlFile->currentText().toStdString(); }

// The error_code form does not throw: a path that cannot be examined counts as no file.
bool TFormXmlEdit::ArquivoExiste() const {
    std::error_code ec;
    const std::string a = Arquivo();
    return !a.empty() && fs::is_regular_file(a, ec);
}

void TFormXmlEdit::FormShow() {
    const auto recentes = dados_->ArquivosRecentes(6);
    if (recentes.empty()) return;
    EditXmlFile->clear();
    EditXmlFile->setEditText(QString());
    for (const auto& a : recentes) EditXmlFile->addItem(QString::fromStdString(a));
    // Adding the first item to an empty combo box makes it current, so the selection and the edit
    // text are emptied again after the loop.
    EditXmlFile->setCurrentIndex(-1);
    EditXmlFile->setEditText(QString());
}

void TFormXmlEdit::CarregaArquivo() {
    const std::string arquivo = Arquivo();
    if (arquivo.empty()) {
        Aviso("Especifique o arquivo a ser aberto!");
        return;
    }
    std::error_code ec;
    if (!fs::is_regular_file(arquivo, ec)) {
        Aviso("O Arquivo \"" + arquivo + "\" não existe ou não foi encontrado no caminho especificado!");
        return;
    }
    // Lives to the end of the method, so it spans the parse check that setPlainText sets off as
    // well as the reading.
    shell::TAguardeNotificador aguarde(notificador_.get(), "Carregando Arquivo...");
    const auto lido = TextoParaMostrar(arquivo);
    // A refused file leaves before any member changes, so the memo and the members describing it
    // still belong together.
    if (!lido) return;
    // Otherwise the check could stream the earlier large file while this one is shown.
    arquivoGrande_.clear();
    if (lido->grande) {
        // a large file: its beginning up to an element's end, never one line of the whole file
        arquivoGrande_ = arquivo;
        textoCompleto_.clear();
        // as the memo holds it (its line breaks), known before the memo's change checks it
        memoCortado_ = TextoParaMemo(lido->texto);
        // "\r\n" goes first: replacing lone '\r' first would turn "a\r\nb" into "a\n\nb", which no
        // longer equals the memo's text in MemoXmlChange.
        memoCortado_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        memoCortado_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        MemoXml->setPlainText(memoCortado_);
        return;
    }
    const QString& texto = lido->texto;
    const QString memo = TextoParaMemo(texto);
    // the parse check reads the file's own text when the memo shows it cut
    textoCompleto_ = memo.size() == texto.size() ? QString() : texto;
    // Empty for a text shown whole, which makes doArquivo false and has the memo's own text
    // parsed.
    memoCortado_ = textoCompleto_.isEmpty() ? QString() : memo;
    MemoXml->setPlainText(memo);
}

void TFormXmlEdit::EditXmlFileClick() { CarregaArquivo(); }

void TFormXmlEdit::BtnlocXMLClick() {
    const QString escolhido = escolheArquivo ? escolheArquivo(filtro_) : QString();
    if (escolhido.isEmpty()) return;
    // Setting the edit text does not fire activated, hence the explicit load.
    EditXmlFile->setEditText(escolhido);
    CarregaArquivo();
}

void TFormXmlEdit::MemoXmlChange() {
    BarPn1->setText(QStringLiteral("OK"));
    BarPn2->clear();
    const QString mostrado = MemoXml->toPlainText();
    // True only while the memo holds the cut text that CarregaArquivo prepared; the file or its
    // full text is then parsed in its place, as a cut text would give false faults.
    const bool doArquivo = !memoCortado_.isEmpty() && mostrado == memoCortado_;
    const TAnaliseXML a = doArquivo && !arquivoGrande_.empty()
                              ? dados_->AnalisaArquivo(arquivoGrande_)
                              : AnalisaTextoXML((doArquivo && !textoCompleto_.isEmpty() ? textoCompleto_ : mostrado).toStdString());
    if (a.ok) return;
    BarPn1->setText(QStringLiteral("Error in: %1.%2").arg(a.linha).arg(a.coluna));
    const QTextBlock b = MemoXml->document()->findBlockByNumber(a.linha - 1);
    BarPn2->setText((b.isValid() ? b.text() : QString()) + QStringLiteral(": ") + QString::fromStdString(a.motivo));
    BarPn2->setToolTip(BarPn2->text());
}

void TFormXmlEdit::MostraPosicao() {
    const QTextCursor c = MemoXml->textCursor();
    // Both numbers count from 1: the start of the text is "Pos: 1.1".
    BarPn0->setText(QStringLiteral("Pos: %1.%2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

void TFormXmlEdit::BTNCONSULTAClick() {
    const QString procurado = Edit1->text().toUpper();
    QTextDocument* doc = MemoXml->document();
    // The search begins on the line below the selection, so pressing F3 again moves on to the next
    // matching line instead of finding the same one; at most one match per line is visited.
    const int inicio = doc->findBlock(MemoXml->textCursor().selectionStart()).blockNumber() + 1;
    if (!procurado.isEmpty())
        for (QTextBlock b = doc->findBlockByNumber(inicio); b.isValid(); b = b.next()) {
            // Both sides are in upper case, so the search ignores case.
            const int p = b.text().toUpper().indexOf(procurado);
            if (p >= 0) {
                Find(MemoXml, b.blockNumber(), p + 1);
                return;
            }
        }
    Aviso("Fim da busca!");
    // the next search starts from the third line
    QTextCursor c(doc);
    const QTextBlock segunda = doc->findBlockByNumber(1);
    c.setPosition(segunda.isValid() ? segunda.position() : 0);
    MemoXml->setTextCursor(c);
}

// LINHA counts from 0 and COLUNA from 1. One character is selected; a line outside the text is
// ignored.
void TFormXmlEdit::Find(QPlainTextEdit* MEMO1, int LINHA, int COLUNA) {
    if (!MEMO1 || LINHA < 0 || LINHA >= MEMO1->document()->blockCount()) return;
    // a text block ends in one line break; the column is kept inside its line
    const QTextBlock b = MEMO1->document()->findBlockByNumber(LINHA);
    // length() counts the line break, so for "abc" it is 4 and the offset stays within 0 to 3:
    // column 10 gives 3, column -2 gives 0.
    const int coluna = std::clamp(COLUNA - 1, 0, std::max(0, b.length() - 1));
    MEMO1->setFocus();
    QTextCursor c(MEMO1->document());
    c.setPosition(b.position() + coluna);
    // The last valid position is characterCount() - 1. At the end of the last line both ends meet
    // there and nothing is selected.
    c.setPosition(std::min(b.position() + coluna + 1, MEMO1->document()->characterCount() - 1), QTextCursor::KeepAnchor);
    MEMO1->setTextCursor(c);
}

void TFormXmlEdit::BtnValidarXMLClick() {
    if (!ArquivoExiste()) {
        Aviso("Informe qual xml você deseja validar!");
        // Only lets the user choose and load a file; validation waits for another click.
        BtnlocXMLClick();
        return;
    }
    try {
        const auto posicao = dados_->ValidaArquivo(Arquivo());
        // No position leaves the status bar as the parse check set it.
        if (posicao) {
            // the status line tells the validation's finding, never "OK" under a file that failed it
            BarPn1->setText((posicao->naoConferido ? QStringLiteral("Não conferido: %1.%2") : QStringLiteral("Error in: %1.%2"))
                                .arg(posicao->linha)
                                .arg(posicao->coluna));
            const QTextBlock b = MemoXml->document()->findBlockByNumber(posicao->linha - 1);
            BarPn2->setText((b.isValid() ? b.text() : QString()) + QStringLiteral(": ") + QString::fromStdString(posicao->motivo));
            BarPn2->setToolTip(BarPn2->text());
            // Column 10 reaches Find as 7 and selects the seventh character; column 2 gives -1,
            // which Find moves to the first.
            Find(MemoXml, posicao->linha - 1, posicao->coluna - 3);
        }
    } catch (const std::exception& e) {
        // An exception must not leave a slot into Qt's event loop, so it ends as an error box.
        shell::MensagemOK(e.what(), ui::TipoDialogo::Erro);
    }
}

void TFormXmlEdit::BtnVisualizarDadosClick() {
    if (!ArquivoExiste()) {
        Aviso("Informe qual xml você deseja visualizar!");
        BtnlocXMLClick();
        return;
    }
    try {
        dados_->VisualizaDados(Arquivo());
    } catch (const std::exception& e) {
        shell::MensagemOK(e.what(), ui::TipoDialogo::Erro);
    }
}

// Only index 1, "Ver XML", has a condition. Accepting it names the file in the label; the text
// itself is loaded by BtnAtualizarClick.
bool TFormXmlEdit::PageControl1Changing(int NewIndex) {
    if (NewIndex != 1) return true;
    if (!ArquivoExiste()) {
        Aviso("Nenhum arquivo para exibir!");
        return false;
    }
    lblArquivo->setText(EditXmlFile->currentText());
    return true;
}

void TFormXmlEdit::BtnAtualizarClick() {
    if (!ArquivoExiste()) return;
    lblArquivo->setText(EditXmlFile->currentText());
    // read as the memo reads it: nothing of a file the reader refuses is shown, nor what an earlier one showed
    const auto lido = TextoParaMostrar(Arquivo());
    // Three outcomes: empty for a refused file, the beginning with its long lines cut for a large
    // one, and the whole text with its lines uncut otherwise.
    XmlBrowser->setPlainText(!lido ? QString() : lido->grande ? TextoParaMemo(lido->texto) : lido->texto);
}

void TFormXmlEdit::AbreFerramenta(const QString& arquivo) {
    // both tools share one window class: while the one started here runs, neither starts again
    shell::widgets::AbreExecutavelUnicoNaPasta(pastaFerramentas ? pastaFerramentas() : QString(), arquivo,
                                               QStringLiteral("TfrmCompara"));
}

void TFormXmlEdit::BtnAnalisadorClick() { AbreFerramenta(QStringLiteral("trosvik.exe")); }

void TFormXmlEdit::btnComparaClick() { AbreFerramenta(QStringLiteral("Halvendor.exe")); }

}  // namespace qvor::importacao
