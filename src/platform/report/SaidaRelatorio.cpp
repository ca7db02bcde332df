/*
 * Sends a report to the output its device names: Imprime writes a PDF, calls an installed hook or
 * opens a Qt window. The hooks are process-wide statics that the Define functions swap and that
 * Imprime and VisualizaNaTela read when they run, so a hook must be installed before the call that
 * needs it. The PDF, the Qt preview and the Qt printer output all paint through
 * RenderizaRelatorio, while the spreadsheet depends wholly on its hook.
 */
#include "platform/report/SaidaRelatorio.h"

#include "platform/report/RenderizaRelatorio.h"

#include <QAction>
#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

namespace qvor::report {

namespace {
// The static is built on the first call, so a hook can be installed even during another unit's
// static initialization. The reference lets the Define function swap the stored value.
SaidaTela& Visualizador() {
    static SaidaTela v;
    return v;
}
SaidaTela& Impressora() {
    static SaidaTela v;
    return v;
}
SaidaPlanilha& Planilha() {
    static SaidaPlanilha v;
    return v;
}
SaidaTela& ExportacaoVisualizacao() {
    static SaidaTela v;
    return v;
}
SaidaTela& PdfVisualizacao() {
    static SaidaTela v;
    return v;
}
}  // namespace

std::string GeraPdfMemoria(Relatorio& r) {
    QByteArray bytes;
    {
        // The block destroys the writer and then the buffer before `bytes` is copied, so neither
        // still holds the array.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter w(&buffer);
        w.setResolution(300);
        if (r.pdf.pdfA) w.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        w.setCreator(QString::fromStdString(r.pdf.autor));
        w.setTitle(QString::fromStdString(r.pdf.titulo));
        RenderizaRelatorio(r, w);
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void GeraPdf(Relatorio& r, const std::string& arquivo) {
    if (arquivo.empty()) throw ErroRelatorio("Nome do arquivo PDF não informado.");
    // The whole PDF is made before the file is touched, so a report that fails to lay out leaves
    // an earlier file as it was.
    std::string bytes = GeraPdfMemoria(r);
    // Nothing replaces the target until commit; a failed or short write throws first, and the
    // destructor drops the temporary file.
    QSaveFile f(QString::fromStdString(arquivo));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !f.commit())
        throw ErroRelatorio("Não foi possível gravar o arquivo " + arquivo);
}

void Imprime(Relatorio& r) {
    const std::string& d = r.dispositivo;
    if (d == "PDF") {
        GeraPdf(r, r.arquivoSaida);
    } else if (d == kDispositivoPlanilha) {
        if (!Planilha()) throw ErroRelatorio("Exportação para planilha não disponível.");
        if (r.arquivoSaida.empty()) throw ErroRelatorio("Nome do arquivo da planilha não informado.");
        Planilha()(r, r.arquivoSaida);
    } else if (d == "Printer") {
        if (Impressora()) Impressora()(r);
        else ImprimeNaImpressora(r);
    } else if (d.empty() || d == "Screen") {
        if (Visualizador()) Visualizador()(r);
        else VisualizaNaTela(r);
    } else {
        throw ErroRelatorio("Dispositivo de impressão desconhecido: " + d);
    }
}

SaidaTela DefineVisualizador(SaidaTela v) {
    // After the swap `v` holds the former hook, so a caller can put it back later.
    std::swap(Visualizador(), v);
    return v;
}

SaidaTela DefineImpressora(SaidaTela v) {
    std::swap(Impressora(), v);
    return v;
}

SaidaPlanilha DefineExportadorPlanilha(SaidaPlanilha v) {
    std::swap(Planilha(), v);
    return v;
}

bool TemExportadorPlanilha() { return static_cast<bool>(Planilha()); }

SaidaTela DefineExportacaoNaVisualizacao(SaidaTela v) {
    std::swap(ExportacaoVisualizacao(), v);
    return v;
}

SaidaTela DefineSalvarPdfNaVisualizacao(SaidaTela v) {
    std::swap(PdfVisualizacao(), v);
    return v;
}

void VisualizaNaTela(Relatorio& r) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(&printer);
    // The signal comes each time the preview needs its pages, so the report is laid out again each
    // time. Capturing `r` by reference holds because exec below blocks until the window closes.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested,
                     [&r](QPrinter* p) { RenderizaRelatorio(r, *p); });
    // the screen's available area first, so that the preview is whole even where no window manager
    // maximizes it; a preview not maximized takes most of it
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        if (r.visualizacao.maximizada)
            dlg.setGeometry(area);
        else
            dlg.resize(area.width() * 4 / 5, area.height() * 4 / 5);
    }
    if (r.visualizacao.maximizada) dlg.setWindowState(Qt::WindowMaximized);
    // The action keeps its own copy of the hook, so replacing the hook while the window is open
    // does not affect it.
    if (SaidaTela pdf = PdfVisualizacao(); pdf && r.arquivoPermitido) {
        if (QToolBar* barra = dlg.findChild<QToolBar*>()) {
            barra->addSeparator();
            QAction* acao = barra->addAction(QString::fromUtf8("Salvar em PDF"));
            acao->setObjectName(QStringLiteral("acaoSalvarPdf"));
            QObject::connect(acao, &QAction::triggered, &dlg, [pdf, &r] { pdf(r); });
        }
    }
    if (SaidaTela exporta = ExportacaoVisualizacao(); exporta && r.arquivoPermitido) {
        if (QToolBar* barra = dlg.findChild<QToolBar*>()) {
            barra->addSeparator();
            QAction* acao = barra->addAction(QString::fromUtf8("Exportar para Planilha"));
            QObject::connect(acao, &QAction::triggered, &dlg, [exporta, &r] { exporta(r); });
        }
    }
    dlg.exec();
}

void ImprimeNaImpressora(Relatorio& r) {
    QPrinter printer(QPrinter::HighResolution);
    if (r.mostrarDialogoImpressao) {
        QPrintDialog dlg(&printer);
        // Cancelling is not an error: the caller gets a normal return and nothing is printed.
        if (dlg.exec() != QDialog::Accepted) return;
    }
    RenderizaRelatorio(r, printer);
}

}  // namespace qvor::report
