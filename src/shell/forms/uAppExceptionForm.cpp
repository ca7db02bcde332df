#include "shell/forms/uAppExceptionForm.h"

#include "shell/messages/TextosPortugues.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

TAplicacaoQVOR::TAplicacaoQVOR(int& argc, char** argv) : QApplication(argc, argv) {}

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
}

}  // namespace qvor::shell
