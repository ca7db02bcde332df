/*
 * Builds the import screen in code and drives it through two states: idle, where inclusion or
 * deletion can be picked, and an open operation, where the choices are made and confirmed. The
 * widgets hold the choices until the confirm copies them into one structure for the data module,
 * whose answer decides whether the screen is emptied or kept. Reading a file and storing an import
 * run on worker threads while this thread keeps pumping paint events, so handlers can be entered
 * in the middle of another one; the running flags and disabled buttons guard against that. The
 * month markers are refreshed whenever type, month or entity is chosen.
 */
#include "import/UCarregaXMLEntidade.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <future>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "import/NotificadorTela.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"
#include "telas/lookups/Localiza.h"

namespace qvor::importacao {

namespace {

// The marker images: neutral, not loaded, loaded.
const char* const kImagens[] = {"QLabel { background: #e9ecef; color: #495057; border: 1px solid #adb5bd; }",
                                "QLabel { background: #f8d7da; color: #842029; border: 1px solid #dc3545; }",
                                "QLabel { background: #d1e7dd; color: #0f5132; border: 1px solid #198754; }"};

// The length is passed explicitly, so the text is taken whole even if it holds a zero byte.
QString Q(const std::string& t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// The memo shows a large copy's beginning only (whole lines, whole characters), saying so.
constexpr std::size_t kMaximoMemo = 4 * 1024 * 1024;

}  // namespace

// Three cases. A complete copy of at most 4 MB is returned unchanged, without a note. A small copy
// that is not complete is returned whole plus the note. A larger one is cut at the best boundary
// found and gets the note too. `fim` is the exclusive end of the part kept.
std::string TextoDoMemo(const std::string& copia, bool completa, std::uintmax_t tamanhoArquivo) {
    if (copia.size() <= kMaximoMemo && completa) return copia;
    std::size_t fim = copia.size();
    TCorteMemo corte;
    if (fim > kMaximoMemo) {
        // after a whole record, else a whole line, else a whole character
        corte = CorteEmFimDeElemento(copia, kMaximoMemo);
        fim = corte.fim;
        // A boundary in the first half (below 2 MB) is refused, because it would throw away too
        // much of what may be shown. A 6 MB text whose last usable record ends at 1 MB is
        // therefore tried again by line, and a text of one single line ends up at the character
        // cut.
        if (fim == std::string::npos || fim < kMaximoMemo / 2) {
            // The refused cut is reset, since NotaDoCorte receives `corte` and must not describe a
            // boundary that was not used.
            corte = {};
            fim = copia.rfind('\n', kMaximoMemo);
            if (fim == std::string::npos || fim < kMaximoMemo / 2) {
                // UTF-8 continuation bytes have the form 10xxxxxx. If the byte at the cut is one,
                // the cut moves back to the first byte of that character, which is then left out
                // whole: for a two-byte "ç" split by the limit, `fim` goes from 4194304 to
                // 4194303. Reading copia[fim] is within bounds because the copy is longer than the
                // limit here.
                fim = kMaximoMemo;
                while (fim > 0 && (static_cast<unsigned char>(copia[fim]) & 0xC0) == 0x80) --fim;
            }
        }
    }
    // The copy may be only the beginning of the file, so the larger of the two sizes is given;
    // with the default of 0 for the file the copy's own size is used.
    const std::uintmax_t tamanho = std::max<std::uintmax_t>(tamanhoArquivo, copia.size());
    return copia.substr(0, fim) + NotaDoCorte(tamanho, corte, "a importação lê o arquivo inteiro");
}

TFrmCarregaXML::TFrmCarregaXML(datamodules::TDM& dm, TModoCarregaXML modo, QWidget* parent, std::string arquivoMuraveIni,
                               std::string baseNamespace, std::unique_ptr<IPercursoImportacao> percurso)
    : shell::TForm("TFrmCarregaXML", parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      notificador_(std::make_unique<TNotificadorTela>()) {
    setObjectName(QStringLiteral("TFrmCarregaXML"));
    setWindowTitle(QStringLiteral("Carregar XML das Entidades"));
    resize(748, 509);
    if (!percurso) percurso = CriaPercursoPrograma();
    // `modo` is moved away here; from now on the mode is read through dados_->Modo(). The folder
    // lambda looks at escolhePasta only when it is called, so the callback may be assigned after
    // construction, as AbreCarregaXML does; with none assigned the answer is an empty path.
    dados_ = std::make_unique<TdmCarregaXML>(dm, std::move(modo), std::move(percurso), notificador_.get(),
                                             std::move(arquivoMuraveIni), std::move(baseNamespace),
                                             [this] { return escolhePasta ? escolhePasta().toStdString() : std::string(); });
    // the confirm's storing runs on a worker thread with connections of its own, as the file's preparation
    // does: the wait window and the main window keep painting, and the boxes come after it, here
    dados_->emSegundoPlano = [](const std::function<void()>& trabalho) {
        // Capturing `trabalho` by reference works because this function does not return before the
        // task is finished.
        auto tarefa = std::async(std::launch::async, [&trabalho] { trabalho(); });
        // Wakes about every 15 ms to let the windows paint. User input is kept out, so no click or
        // key starts another action in the middle of the storing.
        while (tarefa.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // get() rethrows on this thread whatever the work threw.
        tarefa.get();
    };
    // A name other than the three compared falls to the entity field. A disabled widget is left
    // alone, such as a combo locked by the mode.
    dados_->foco = [this](const std::string& c) {
        QWidget* w = c == "ArqRef" ? static_cast<QWidget*>(ArqRef) : c == "MesRef" ? static_cast<QWidget*>(MesRef)
                   : c == "EdtLocal"                                ? static_cast<QWidget*>(EdtLocal)
                                                                    : static_cast<QWidget*>(EdtEntidade);
        if (w->isEnabled()) w->setFocus();
    };

    auto* v = new QVBoxLayout(this);
    PnTitulo = new QLabel(QStringLiteral("   Carregar XML das Entidades (exceto Prefeitura)"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 6px; }"));
    v->addWidget(PnTitulo);

    auto* barra = new QHBoxLayout;
    BtnIncluir = new QToolButton(this);
    BtnIncluir->setObjectName(QStringLiteral("BtnIncluir"));
    BtnIncluir->setText(QStringLiteral("&Inserir"));
    BtnExcluir = new QToolButton(this);
    BtnExcluir->setObjectName(QStringLiteral("BtnExcluir"));
    BtnExcluir->setText(QStringLiteral("&Excluir"));
    for (auto* b : {BtnIncluir, BtnExcluir}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        barra->addWidget(b);
    }
    barra->addStretch();
    v->addLayout(barra);
    connect(BtnIncluir, &QToolButton::clicked, this, [this] { btnincluirClick(); });
    connect(BtnExcluir, &QToolButton::clicked, this, [this] { BtnExcluirClick(); });

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tipo de Arquivo"), this), 0, 0);
    ArqRef = new QComboBox(this);
    ArqRef->setObjectName(QStringLiteral("ArqRef"));
    for (const auto& t : TextosTipoArquivo()) ArqRef->addItem(Q(t));
    // Adding the first item to an empty combo selects it, so the selection is removed again. Index
    // -1 means "nothing chosen" to StatusXML and in the confirm.
    ArqRef->setCurrentIndex(-1);
    g->addWidget(ArqRef, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 1);
    MesRef = new QComboBox(this);
    MesRef->setObjectName(QStringLiteral("MesRef"));
    for (const auto& t : TextosMes()) MesRef->addItem(Q(t));
    MesRef->setMaxVisibleItems(14);
    MesRef->setCurrentIndex(-1);
    g->addWidget(MesRef, 1, 1);
    // `activated` fires only on a choice by the user, not on setCurrentIndex. The presets made by
    // btnincluirClick and the resets in Ocioso therefore do not run these handlers or open their
    // messages.
    connect(ArqRef, &QComboBox::activated, this, [this](int) { ArqRefChange(); });
    connect(MesRef, &QComboBox::activated, this, [this](int) { MesRefChange(); });

    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 2, 0);
    auto* he = new QHBoxLayout;
    EdtEntidade = new QLineEdit(this);
    EdtEntidade->setObjectName(QStringLiteral("EdtEntidade"));
    EdtEntidade->setMaximumWidth(80);
    // Needed for eventFilter to see the field lose focus, which is what starts EdtEntidadeExit.
    EdtEntidade->installEventFilter(this);
    LocEmpresa = new QToolButton(this);
    LocEmpresa->setObjectName(QStringLiteral("LocEmpresa"));
    LocEmpresa->setText(QStringLiteral("..."));
    LblEntidade = new QLabel(this);
    LblEntidade->setObjectName(QStringLiteral("LblEntidade"));
    he->addWidget(EdtEntidade);
    he->addWidget(LocEmpresa);
    he->addWidget(LblEntidade, 1);
    g->addLayout(he, 3, 0, 1, 2);
    connect(LocEmpresa, &QToolButton::clicked, this, [this] { LocEmpresaClick(); });

    g->addWidget(new QLabel(QStringLiteral("Arquivo XML"), this), 4, 0);
    auto* ha = new QHBoxLayout;
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(QStringLiteral("EdtLocal"));
    // The path can come only from btnlocalClick, so the name shown belongs to a file that went
    // through the preparation there.
    EdtLocal->setReadOnly(true);
    btnlocal = new QToolButton(this);
    btnlocal->setObjectName(QStringLiteral("btnlocal"));
    btnlocal->setText(QStringLiteral("..."));
    ha->addWidget(EdtLocal, 1);
    ha->addWidget(btnlocal);
    g->addLayout(ha, 5, 0, 1, 2);
    LblTamanho = new QLabel(this);
    LblTamanho->setObjectName(QStringLiteral("LblTamanho"));
    // Whole megabytes by integer division: a limit of 1.5 MB would read 1 MB.
    LblTamanho->setText(QStringLiteral("Tamanho máximo do arquivo: %1 MB").arg(static_cast<qulonglong>(dados_->TamanhoMaximo() / (1024 * 1024))));
    g->addWidget(LblTamanho, 6, 0, 1, 2);
    connect(btnlocal, &QToolButton::clicked, this, [this] { btnlocalClick(); });
    v->addLayout(g);

    MemoXml = new QPlainTextEdit(this);
    MemoXml->setObjectName(QStringLiteral("MemoXml"));
    MemoXml->setReadOnly(true);
    MemoXml->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(MemoXml, 1);

    PMeses = new QFrame(this);
    PMeses->setObjectName(QStringLiteral("PMeses"));
    auto* hm = new QHBoxLayout(PMeses);
    hm->setContentsMargins(4, 2, 4, 2);
    LBL = new QLabel(PMeses);
    LBL->setObjectName(QStringLiteral("LBL"));
    hm->addWidget(LBL);
    for (int m = 1; m <= 14; ++m) {
        auto* l = new QLabel(Q(MesDoisDigitos(m)), PMeses);
        l->setObjectName(Q("Mes" + MesDoisDigitos(m)));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(26);
        // The label must be stored before MostraImagem is called, which reaches it through this
        // array. Month m lives at index m - 1, so "01" is Mes[0] and "14" is Mes[13].
        Mes[static_cast<std::size_t>(m - 1)] = l;
        hm->addWidget(l);
        MostraImagem(m, 0);
    }
    hm->addStretch();
    PMeses->hide();
    v->addWidget(PMeses);

    auto* hb = new QHBoxLayout;
    hb->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the entity field could
    // confirm or cancel.
    BtnOk->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    hb->addWidget(BtnOk);
    hb->addWidget(BtnCancel);
    v->addLayout(hb);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    // the choices wait for an operation; the four buttons are on
    Habilita(false, false);
}

// Members are destroyed in reverse order of declaration, so dados_ goes before notificador_, whose
// raw pointer it was given. Changing the order of the two fields would break that.
TFrmCarregaXML::~TFrmCarregaXML() = default;

// Expects `mes` from 1 to 14 and `imagem` from 0 to 2, without checking. The number is kept beside
// the style so that ImagemMes can tell the state without reading the style sheet back.
void TFrmCarregaXML::MostraImagem(int mes, int imagem) {
    imagens_[static_cast<std::size_t>(mes - 1)] = imagem;
    Mes[static_cast<std::size_t>(mes - 1)]->setStyleSheet(QString::fromLatin1(kImagens[imagem]));
}

// The two groups are apart because a deletion needs type, month and entity but no file. Enabling
// the choices also lifts the locks that a mode placed on the combos, so those locks must be set
// after this call.
void TFrmCarregaXML::Habilita(bool escolhas, bool arquivo) {
    for (QWidget* w : {static_cast<QWidget*>(MesRef), static_cast<QWidget*>(ArqRef), static_cast<QWidget*>(EdtEntidade),
                       static_cast<QWidget*>(LocEmpresa)})
        w->setEnabled(escolhas);
    EdtLocal->setEnabled(arquivo);
    btnlocal->setEnabled(arquivo);
}

// Runs at every show event, so FormShow may be called more than once in the life of the screen.
void TFrmCarregaXML::showEvent(QShowEvent* e) {
    shell::TForm::showEvent(e);
    FormShow();
}

// In the previous-year mode only inclusion is offered. The delete button is hidden rather than
// disabled, because Ocioso enables it again.
void TFrmCarregaXML::FormShow() {
    dados_->FormShow();
    if (!dados_->Modo().AnoAnterior()) return;
    PnTitulo->setText(QStringLiteral("   Carregar XML do exercício anterior"));
    BtnExcluir->hide();
}

void TFrmCarregaXML::btnincluirClick() {
    dados_->ARQUIVO.clear();
    auto& d = *dados_;
    // Must come before the mode presets below, which switch some of these widgets off again.
    Habilita(true, true);
    BtnOk->setEnabled(true);
    BtnIncluir->setEnabled(false);
    BtnExcluir->setEnabled(false);
    BtnCancel->setText(QStringLiteral("Cancela&r"));
    OPERACAO = "I";
    if (d.Modo().XMLANTERIOR) {
        ArqRef->setCurrentIndex(static_cast<int>(TTipoArquivo::ContasCorrentes));
        ArqRef->setEnabled(false);
    }
    // Tested after XMLANTERIOR, so the registers win if both are set.
    if (d.Modo().CADASTRO == "S") {
        ArqRef->setCurrentIndex(static_cast<int>(TTipoArquivo::Cadastros));
        ArqRef->setEnabled(false);
    }
    if (d.Modo().AnoAnterior() && d.AnoFiscal() >= 2010) {
        // Index 13 is month 14. For years before 2010 the month is fixed by ArqRefChange instead,
        // at 13 and only for ContasContabeis.
        MesRef->setCurrentIndex(13);
        MesRef->setEnabled(false);
    }
}

// Same opening as the inclusion, but with the file fields left off and no presets from the mode.
void TFrmCarregaXML::BtnExcluirClick() {
    OPERACAO = "E";
    Habilita(true, false);
    BtnOk->setEnabled(true);
    BtnIncluir->setEnabled(false);
    BtnExcluir->setEnabled(false);
    BtnCancel->setText(QStringLiteral("Cancela&r"));
}

// Brings the screen back to idle after a cancelled operation or a stored confirm. An enabled
// BtnIncluir is what marks this state for BtnCancelClick, and the cancel button's text changes to
// closing accordingly. ultimoArquivo_ is not emptied, so the last file name survives into the next
// operation.
void TFrmCarregaXML::Ocioso() {
    Habilita(false, false);
    BtnOk->setEnabled(false);
    BtnIncluir->setEnabled(true);
    BtnExcluir->setEnabled(true);
    ArqRef->setCurrentIndex(-1);
    MesRef->setCurrentIndex(-1);
    EdtEntidade->clear();
    LblEntidade->clear();
    EdtLocal->clear();
    MemoXml->clear();
    dados_->LimpaArquivo();
    dados_->QRB.Close();
    BtnCancel->setText(QStringLiteral("Fecha&r"));
}

void TFrmCarregaXML::BtnCancelClick() {
    if (dados_->Executando()) return;
    // The button has two meanings. When idle it closes the screen; with an operation open it only
    // drops that operation, and a second click is needed to close.
    if (BtnIncluir->isEnabled()) {
        PMeses->hide();
        done(QDialog::Rejected);
        return;
    }
    // the import's transaction is its own and ends within each confirm: nothing of the connection's is touched
    Ocioso();
    PMeses->hide();
}

void TFrmCarregaXML::btnlocalClick() {
    const QString escolhido = escolheArquivo ? escolheArquivo(QStringLiteral("*.xml"))
                                             : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.xml (*.xml)"));
    // a cancelled dialog keeps its previous name
    if (!escolhido.isEmpty()) ultimoArquivo_ = escolhido;
    // After a cancelled dialog the flow goes on with the earlier name, if there is one, and that
    // file is prepared again. This also brings the path back when Ocioso had emptied the field.
    EdtLocal->setText(ultimoArquivo_);
    if (ultimoArquivo_.trimmed().isEmpty()) return;
    // the file is read, parsed and prepared on a worker thread; the wait window and the screen keep painting
    const std::string caminho = ultimoArquivo_.toStdString();
    // Everything the worker needs is copied into locals first, so the lambda captures neither the
    // screen nor the data module.
    const int ano = dados_->AnoFiscal();
    const std::string base = dados_->BaseNamespace();
    const std::uintmax_t limite = dados_->TamanhoMaximo(), arvore = dados_->LimiteArvore();
    MemoXml->clear();
    // The loop below handles events while this method is still on the stack. The flag makes
    // closeEvent and reject refuse to end the screen until the result is in.
    preparando_ = true;
    btnlocal->setEnabled(false);
    BtnOk->setEnabled(false);
    BtnCancel->setEnabled(false);
    shell::TfrmAguardeVista::Abre(QStringLiteral("Preparando o arquivo XML..."));
    // the memo's text is laid into a document of its own there too (megabytes of lines would stop the screen
    // here); the document comes to the screen's thread whole, and only a file the screen adopts is shown
    struct TPreparo {
        TArquivoPreparado arquivo;
        std::unique_ptr<QTextDocument> memo;
    };
    // Kept for the hand-over: a QObject can be moved only by the thread it currently belongs to,
    // so the worker has to push the document to this one.
    QThread* const tela = QThread::currentThread();
    const QFont fonte = MemoXml->document()->defaultFont();
    auto tarefa = std::async(std::launch::async, [caminho, ano, base, limite, arvore, tela, fonte] {
        TPreparo r{TdmCarregaXML::LePrepara(caminho, ano, base, limite, arvore), nullptr};
        // `memo` stays null for a file that could not be read, is too large or is not a common
        // file; the null is tested again after the adoption.
        if (r.arquivo.lido && !r.arquivo.grandeDemais && !r.arquivo.naoComum) {
            r.memo = std::make_unique<QTextDocument>();
            r.memo->setDefaultFont(fonte);
            // QPlainTextEdit accepts only documents with this layout class, so it has to be set
            // before the document reaches the memo.
            r.memo->setDocumentLayout(new QPlainTextDocumentLayout(r.memo.get()));
            r.memo->setPlainText(Q(TextoDoMemo(r.arquivo.copia.texto, r.arquivo.copia.textoCompleto, r.arquivo.tamanho)));
            // each line's layout object made here: the memo, taking the document, only clears them
            for (QTextBlock b = r.memo->begin(); b.isValid(); b = b.next()) (void)b.layout();
            r.memo->setModified(false);
            // Last step on purpose: from here on the document belongs to the screen's thread and
            // the worker must not touch it. The move needs an object without parent, which is why
            // the parent is set only later.
            r.memo->moveToThread(tela);
        }
        return r;
    });
    while (tarefa.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TPreparo preparado = tarefa.get();
    shell::TfrmAguardeVista::Fecha();
    btnlocal->setEnabled(true);
    BtnOk->setEnabled(true);
    BtnCancel->setEnabled(true);
    preparando_ = false;
    // Only `arquivo` is moved from; `memo` is still whole afterwards. An empty result means the
    // data module did not take the file, and the memo is then left empty even if its text was
    // ready.
    const bool adotado = dados_->AdotaArquivo(caminho, std::move(preparado.arquivo)).has_value();
    if (!adotado || !preparado.memo) {
        MemoXml->clear();
        return;
    }
    // the memo takes the new document; the one it showed before goes
    QTextDocument* anterior = documentoMemo_;
    documentoMemo_ = preparado.memo.release();
    // Ownership passes from the unique_ptr to the memo as Qt parent, so the document goes with the
    // screen without a delete in the destructor.
    documentoMemo_->setParent(MemoXml);
    MemoXml->setDocument(documentoMemo_);
    // Only after the memo has switched, as it would otherwise still use the deleted document. For
    // the first file `anterior` is null and nothing happens.
    delete anterior;
}

// pesquisaEmpresa, when assigned, replaces the search window completely. Without a choice the
// typed code, the name and the markers stay as they are.
void TFrmCarregaXML::LocEmpresaClick() {
    std::string empresa, nome;
    bool escolheu = false;
    if (pesquisaEmpresa) {
        escolheu = pesquisaEmpresa(empresa, nome);
    } else {
        shell::TFrmPesquisaEmpresa p(dados_->DM().Conexao, this);
        dados_->PreparaPesquisaEmpresa(p.cdsLocEmpresa());
        if (p.exec() == QDialog::Accepted && p.cdsLocEmpresa().IsOpen() && !p.cdsLocEmpresa().IsEmpty()) {
            empresa = p.cdsLocEmpresa().FieldByName("EMPRESA").AsString();
            nome = p.cdsLocEmpresa().FieldByName("NOME").AsString();
            escolheu = true;
        }
    }
    if (!escolheu) return;
    EdtEntidade->setText(Q(empresa));
    LblEntidade->setText(Q(nome));
    // Focus goes back to the field, so leaving it again runs EdtEntidadeExit on the chosen code
    // too.
    if (EdtEntidade->isEnabled()) EdtEntidade->setFocus();
    StatusXML(empresa);
}

// Checks the code when the field loses focus. A blank one is ignored. An entity that is not the
// client's gives a warning only: its name is shown and the code stays. An unknown code clears the
// name and opens the search.
void TFrmCarregaXML::EdtEntidadeExit() {
    const std::string codigo = os::Aparar(EdtEntidade->text().toStdString());
    if (codigo.empty()) return;
    if (const auto e = dados_->LocalizaEntidade(codigo)) {
        if (!e->daCliente)
            shell::MostraDialogoPadrao("É necessário carregar somente as entidades que prestam contas por esta instituição!",
                                       ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "Atenção");
        LblEntidade->setText(Q(e->nome));
    } else {
        LblEntidade->clear();
        LocEmpresaClick();
    }
    // Read again because the search may have replaced the code. If it was cancelled, the markers
    // are shown for the code as typed.
    const std::string agora = os::Aparar(EdtEntidade->text().toStdString());
    if (!agora.empty()) StatusXML(agora);
}

void TFrmCarregaXML::MesRefChange() {
    const std::string e = os::Aparar(EdtEntidade->text().toStdString());
    if (!e.empty()) StatusXML(e);
}

// Besides refreshing the markers, corrects the choice in the previous-year mode. The two tests are
// chained: in 2009, choosing Cadastros gives the first message, switches to ContasContabeis and so
// also meets the second test, which fixes the month.
void TFrmCarregaXML::ArqRefChange() {
    MesRefChange();
    if (!dados_->Modo().AnoAnterior()) return;
    if (ArqRef->currentIndex() == static_cast<int>(TTipoArquivo::Cadastros)) {
        shell::MostraDialogoPadrao("O cadastros não precisa ser carregado!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK},
                                   ui::Botao::OK, "Atenção");
        ArqRef->setCurrentIndex(static_cast<int>(TTipoArquivo::ContasContabeis));
    }
    if (dados_->AnoFiscal() < 2010 && ArqRef->currentIndex() == static_cast<int>(TTipoArquivo::ContasContabeis)) {
        shell::MostraDialogoPadrao("Só é necessário carregar o mês 13!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK},
                                   ui::Botao::OK, "Atenção");
        // Index 12 is month 13. It stays locked until Habilita next enables the choices.
        MesRef->setCurrentIndex(12);
        MesRef->setEnabled(false);
        auto& c = dados_->DM().QrCliente;
        if (c.IsOpen()) EdtEntidade->setText(Q(c.FieldByName("EMPRESA").AsString()));
    }
}

// Shows which of the 14 months are loaded for this entity and the chosen type. The panel is hidden
// while type, month or entity is missing, although the month itself does not change what is shown.
void TFrmCarregaXML::StatusXML(const std::string& Entidade) {
    const int tipo = ArqRef->currentIndex();
    if (tipo < 0 || MesRef->currentIndex() < 0 || os::Aparar(Entidade).empty()) {
        PMeses->hide();
        return;
    }
    PMeses->show();
    static const char* const kLegendas[] = {"Meses Carregados (Cadastros)", "Meses Carregados (Conta-Contábil)",
                                            "Meses Carregados (Conta-Corrente)"};
    // The combo index selects the caption and is cast to TTipoArquivo below, so the combo's items,
    // this table and the enum must keep the same order.
    LBL->setText(QString::fromUtf8(kLegendas[tipo]));
    const auto carregados = dados_->StatusXML(Entidade, static_cast<TTipoArquivo>(tipo));
    // Position 0 of the answer is month 1. Image 0 is not used here; it is only the state before
    // the first query.
    for (int m = 1; m <= 14; ++m) MostraImagem(m, carregados[static_cast<std::size_t>(m - 1)] ? 2 : 1);
}

void TFrmCarregaXML::BtnOkClick() {
    // The storing pumps events, so this handler could otherwise be entered again while a confirm
    // runs.
    if (dados_->Executando()) return;
    TEscolhasCarregaXML e;
    e.OPERACAO = OPERACAO;
    // Passed on unchecked: with nothing chosen the type is -1 and the month, counted from 1, is 0.
    // Judging them is left to the data module, which can answer Recusado.
    e.tipo = ArqRef->currentIndex();
    e.mes = MesRef->currentIndex() + 1;
    e.entidade = EdtEntidade->text().toStdString();
    e.nomeEntidade = LblEntidade->text().toStdString();
    e.caminho = EdtLocal->text().toStdString();
    // while the confirm runs nothing else may start, cancel or close
    const bool inc = BtnIncluir->isEnabled(), exc = BtnExcluir->isEnabled(), ok = BtnOk->isEnabled(), can = BtnCancel->isEnabled();
    for (QWidget* b : {static_cast<QWidget*>(BtnIncluir), static_cast<QWidget*>(BtnExcluir), static_cast<QWidget*>(BtnOk),
                       static_cast<QWidget*>(BtnCancel)})
        b->setEnabled(false);
    TResultadoConfirmacao r = TResultadoConfirmacao::Recusado;
    try {
        r = dados_->BtnOkClick(e);
    } catch (const std::exception& ex) {
        shell::MensagemOK(ex.what(), ui::TipoDialogo::Erro);
        r = TResultadoConfirmacao::Falhou;
    }
    // Restored before the result is looked at, because Ocioso sets its own button states and these
    // lines would undo them.
    BtnIncluir->setEnabled(inc);
    BtnExcluir->setEnabled(exc);
    BtnOk->setEnabled(ok);
    BtnCancel->setEnabled(can);
    // Refused keeps the screen as it is, so the user can correct a choice and confirm again.
    // Stored empties it. Failed keeps the choices and hides only the markers.
    if (r == TResultadoConfirmacao::Recusado) return;
    if (r == TResultadoConfirmacao::Gravado) Ocioso();
    PMeses->hide();
}

void TFrmCarregaXML::closeEvent(QCloseEvent* e) {
    // Covers both kinds of background work: the confirm and the file's preparation, each of which
    // still has a method of this screen on the stack.
    if (dados_->Executando() || preparando_) {
        e->ignore();
        return;
    }
    shell::TForm::closeEvent(e);
}

// Escape reaches a dialog here without a close event, so the test in closeEvent alone would not
// stop it.
void TFrmCarregaXML::reject() {
    if (dados_->Executando() || preparando_) return;
    shell::TForm::reject();
}

bool TFrmCarregaXML::eventFilter(QObject* o, QEvent* e) {
    // The event is observed, not consumed: the base class decides the return value, so the field
    // still handles its own loss of focus.
    if (o == EdtEntidade && e->type() == QEvent::FocusOut) EdtEntidadeExit();
    return shell::TForm::eventFilter(o, e);
}

void AbreCarregaXML(datamodules::TDM& dm, QWidget* dono, const TModoCarregaXML& modo) {
    const std::string ini = datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI";
    std::string base;
    // If the ini cannot be read, or has no such key, the base stays empty and the screen opens all
    // the same.
    if (auto arquivo = os::ArquivoIni::Ler(ini)) base = arquivo->LerTexto("XML", "NAMESPACE_BASE", "");
    TFrmCarregaXML f(dm, modo, dono, ini, base);
    // Capturing the local `f` by reference holds because exec() returns only when the screen has
    // ended.
    f.escolhePasta = [&f] { return QFileDialog::getExistingDirectory(&f, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos")); };
    f.exec();
}

}  // namespace qvor::importacao
