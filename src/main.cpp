// Start-up of the program. The main window grows here as the shell is built; for now the program opens an
// empty MDI frame with its title and version, so the installation can be started and looked at.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Murave (Layout 2026)"));
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Murave (Layout 2026)"));
    auto* area = new QMdiArea(&janela);
    janela.setCentralWidget(area);
    janela.statusBar()->addPermanentWidget(
        new QLabel(QStringLiteral("Versão: ") + QStringLiteral(QVOR_VERSAO_EXECUTAVEL)));
    janela.resize(1024, 700);
    janela.show();
    return QApplication::exec();
}
