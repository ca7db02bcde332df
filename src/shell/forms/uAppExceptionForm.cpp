#include "shell/forms/uAppExceptionForm.h"

#include "shell/messages/TextosPortugues.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <clocale>
#include <iostream>
#include <mutex>

namespace qvor::shell {

namespace {

std::mutex g_mx;
ManipuladorExcecao g_manipulador;

ManipuladorExcecao Atual() {
    std::lock_guard lk(g_mx);
    return g_manipulador;
}

// Qt's own texts looked up in the Portuguese table; the button texts of the standard button kinds read as
// on a standalone button.
class TTraducaoPortugues : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* /*desambiguacao*/,
                      int /*n*/) const override {
        if (!texto || !*texto) return {};
        const std::string_view ctx = contexto ? contexto : "";
        ContextoTexto c = ctx == "QPlatformTheme" || ctx == "QDialogButtonBox" ? ContextoTexto::Botao
                          : ctx == "QMessageBox"                               ? ContextoTexto::Dialogo
                                                                               : ContextoTexto::Geral;
        std::string r = TraduzTextoBiblioteca(texto, c);
        if (r == texto) return {};
        return QString::fromStdString(r);
    }
};

// The file dialogs' list in Portuguese: a folder's type is "Pasta", a file's "Arquivo <suffix>", and the
// modification date reads "28/12/2026 14:35" (Qt's catalogues leave these to the system's locale).
class TArquivosEmPortugues : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (papel == Qt::DisplayRole && (indice.column() == 2 || indice.column() == 3))
            if (auto* arquivos = qobject_cast<QFileSystemModel*>(sourceModel())) {
                const QModelIndex origem = mapToSource(indice);
                const QFileInfo info = arquivos->fileInfo(origem);
                if (indice.column() == 3)
                    return QLocale(QLocale::Portuguese, QLocale::Brazil)
                        .toString(arquivos->lastModified(origem), QStringLiteral("dd/MM/yyyy HH:mm"));
                if (arquivos->isDir(origem) && !info.isRoot()) return QStringLiteral("Pasta");
                if (info.isFile())
                    return info.suffix().isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + info.suffix();
            }
        return QIdentityProxyModel::data(indice, papel);
    }
};

// Every file dialog the program opens (its own widgets, never the platform's) gets the Portuguese list as it
// is shown for the first time.
class TDialogosArquivoPortugues : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(objeto); d && !d->proxyModel() && d->findChild<QFileSystemModel*>())
                d->setProxyModel(new TArquivosEmPortugues(d));
        return false;
    }
};

}  // namespace

TfrmAppException& TfrmAppException::Instancia() {
    static TfrmAppException f;
    return f;
}

void TfrmAppException::AppException(const ErroAplicacao& erro) const {
    ExecutaTratamento(TrataExcecaoAplicacao(erro, contexto), conexao);
}

QString NomeExecutavel() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower();
}

void InstalaTelaExcecao() {
    if (QCoreApplication::instance() && NomeExecutavel() == QLatin1String("ordvik_servidor")) return;
    DefineManipuladorExcecao([](const ErroAplicacao& e) { TfrmAppException::Instancia().AppException(e); });
    // the database-error boxes come after the application's pending events (on the main thread only)
    DefineProcessaPendentes([] {
        QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread()) QCoreApplication::processEvents();
    });
}

ManipuladorExcecao ManipuladorDM(ContextoExcecao contexto, IConexaoRecuperavel* conexao) {
    return [contexto, conexao](const ErroAplicacao& e) { ExecutaTratamento(TrataExcecaoDM(e, contexto), conexao); };
}

ManipuladorExcecao DefineManipuladorExcecao(ManipuladorExcecao m) {
    std::lock_guard lk(g_mx);
    std::swap(g_manipulador, m);
    return m;
}

void TrataExcecaoCorrente() {
    try {
        if (ExcecaoAtualSilenciosa()) return;
        ErroAplicacao erro = ErroDaExcecaoAtual();
        ManipuladorExcecao m = Atual();
        if (m) m(erro);
        else TfrmAppException::Instancia().AppException(erro);  // nothing installed yet: the form's handler
    } catch (const std::exception& e) {
        std::cerr << "Falha ao tratar exceção: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Falha ao tratar exceção\n";
    }
}

TAplicacaoQVOR::TAplicacaoQVOR(int& argc, char** argv) : QApplication(argc, argv) {
    // The application object takes the desktop's language for the C library too; under a Brazilian one a
    // number would then be written "12,50" into documents and SQL and "1234.56" read as 1234. Numbers keep
    // the point everywhere; what the user sees is formatted by the program itself.
    std::setlocale(LC_NUMERIC, "C");
}

bool TAplicacaoQVOR::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        TrataExcecaoCorrente();
        return false;
    }
}

void InstalaTextosPortugues() {
    static std::mutex mx;
    static bool instalado = false;
    std::lock_guard lk(mx);
    QCoreApplication* app = QCoreApplication::instance();
    if (instalado || !app) return;  // needs the application object; installed once
    // Qt's own Portuguese catalogues (the system's translations folder) first: the table below, installed
    // after them, is asked before them
    for (const char* catalogo : {"qtbase", "qt"}) {
        auto* qt = new QTranslator(app);
        if (qt->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QString::fromLatin1(catalogo), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(qt))
            break;
        delete qt;
    }
    auto* t = new TTraducaoPortugues;
    t->setParent(app);
    instalado = QCoreApplication::installTranslator(t);
    // the file dialogs are Qt's own, so that they speak Portuguese whatever the desktop
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    app->installEventFilter(new TDialogosArquivoPortugues(app));
}

}  // namespace qvor::shell
