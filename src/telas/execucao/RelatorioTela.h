#pragma once
// A generation run's report on a screen (monthly, annual, bid documents): the status label, the file log, the
// two bars, the error memo and the page control. The run may call it from its own thread; every change reaches
// the widgets on the screen's thread.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/RelatorioExecucao.h"

class QHBoxLayout;
class QLabel;
class QObject;
class QPixmap;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace qvor::shell {

// The image of a file-log state (0 errors, 1 generated, 2 being filled, 3 retrieval problem, 4 alert, 5 note,
// 6 advice under an alert); an index outside the list draws image 3.
QPixmap ImagemEstado(int estado);

// The file log of a run ("lstArqs": name, records, description), added as the "Log Arquivos" page of `paginas`.
QTreeWidget* CriaListaArquivos(QTabWidget* paginas);

// The error log of a run, added as the page `titulo` of `paginas`: the text `rotulo` above it (none when
// null), the memo "Memo1" (read-only, its scroll bar always shown) and, at its bottom right, the button
// "&Imprimir Erros" ("BtnImprimir") the screen connects.
struct PaginaErros {
    QPlainTextEdit* memo = nullptr;
    QPushButton* imprimir = nullptr;
};
PaginaErros CriaPaginaErros(QTabWidget* paginas, const char* titulo, const char* rotulo);

// The legend of the file log's pictures: each state's image and its text, `espaco` pixels between items, then
// a stretch; the widgets belong to `pai`.
QHBoxLayout* CriaLegendaEstados(QWidget* pai, const std::vector<std::pair<int, std::string>>& itens, int espaco);

// Runs `f` on the thread of `dono`: at once when called there, queued otherwise.
void NaThreadDe(QObject* dono, std::function<void()> f);

// The widgets of a screen that shows a run, as they are when the run reports.
struct WidgetsExecucao {
    QObject* dono = nullptr;
    QLabel* arquivoAtual = nullptr;
    QTreeWidget* arquivos = nullptr;
    QProgressBar* progresso = nullptr;
    QProgressBar* total = nullptr;
    QPlainTextEdit* memo = nullptr;
    QTabWidget* paginas = nullptr;
};

class TRelatorioTela : public IRelatorioExecucao {
public:
    // `totalConcluidas`: the total bar is given no parts and counts the completed ones.
    explicit TRelatorioTela(bool totalConcluidas) : totalConcluidas_(totalConcluidas) {}

    void DefineLabel(const std::string& texto) override;
    void AdicionaLinhaArquivo(int indice, const LinhaArquivo& linha) override;
    void AlteraEstadoLinha(int indice, int estado) override;
    void AlteraNomeLinha(int indice, const std::string& nome) override;
    void DefineBarra(Barra barra, EstadoBarra e) override;
    void AdicionaLinhaMemo(const std::string& texto) override;
    void LimpaTela() override;
    void MostraAba(int indice) override;
    void ProcessaMensagens() override;

protected:
    virtual WidgetsExecucao Widgets() const = 0;
    void NaTela(std::function<void()> f) const;

private:
    bool totalConcluidas_;
};

}  // namespace qvor::shell
