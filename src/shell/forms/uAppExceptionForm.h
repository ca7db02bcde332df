#pragma once
// The application-wide exception handling on screen: the application object routes every exception that
// escapes an event handler to the handler in force, which shows the Portuguese messages and lets the
// program go on. The handler in force is one application-wide setting: the last installation wins.

#include "shell/messages/uAppException.h"

#include <QApplication>

#include <functional>

namespace qvor::shell {

using ManipuladorExcecao = std::function<void(const ErroAplicacao&)>;

// The exception form's handler: translates the error and shows the messages through the presenter in
// force; a connection failure is recovered on `conexao`.
class TfrmAppException {
public:
    static TfrmAppException& Instancia();  // one per process, created on first use
    void AppException(const ErroAplicacao& erro) const;

    ContextoExcecao contexto;
    IConexaoRecuperavel* conexao = nullptr;
};

// Makes the exception form's handler the one in force (every reader of the configuration files calls it);
// it does nothing when the executable is the server tool.
void InstalaTelaExcecao();
// The main data module's own handler, to install with DefineManipuladorExcecao.
ManipuladorExcecao ManipuladorDM(ContextoExcecao contexto, IConexaoRecuperavel* conexao);
// Installs a handler; returns the previous one.
ManipuladorExcecao DefineManipuladorExcecao(ManipuladorExcecao m);
// Runs the handler in force for the exception being handled (inside a catch block). Never throws.
void TrataExcecaoCorrente();
// The executable's file name without extension, in lower case.
QString NomeExecutavel();

// The application object: no exception crosses the event loop, and numbers keep the C library's point
// whatever the desktop's language.
class TAplicacaoQVOR : public QApplication {
public:
    TAplicacaoQVOR(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Installs the Portuguese texts of the standard dialogs, buttons and shortcuts into Qt (once per process,
// after the application object exists and before the first window).
void InstalaTextosPortugues();

}  // namespace qvor::shell
