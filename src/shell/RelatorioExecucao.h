#pragma once
// What a generation run (monthly, planning, bid documents) shows on its screen: the status label, the
// file-log rows with their state, the step and total progress bars, the error memo, the page shown, and for
// the monthly run the elapsed-time timer and the Gerar button.
//
// The run keeps its report state itself (label text, bars, memo lines, the row index) and pushes every
// change to the view through this interface, so the view only mirrors it and the calls go one way: the run
// may call them from its own thread and the screen's implementation hands them to its main thread. The only
// question a monthly run asks the view is which parts of the current-account document are checked, which the
// screen answers from a snapshot taken before the run.
// No widgets here: the screen implements it (telas/execucao/RelatorioTela.h); RelatorioExecucaoMemoria.h
// records it for tests and for headless runs.
#include <string>

namespace qvor::shell {

// File-log row states (the row's image).
inline constexpr int kEstadoErros = 0;       // data errors found
inline constexpr int kEstadoGerado = 1;      // generated
inline constexpr int kEstadoPreenchendo = 2; // being filled

// The two bars of the run.
enum class Barra { Progresso, Progtotal };

// A bar's parts: completed and total.
struct EstadoBarra {
    int posicao = 0;
    int total = 0;
    bool operator==(const EstadoBarra&) const = default;
};

// One row of the file log (columns "Nome", "Regs." and "Descrição").
struct LinhaArquivo {
    std::string nome;
    std::string registros;
    std::string descricao;
    int estado = kEstadoPreenchendo;
};

class IRelatorioExecucao {
public:
    virtual ~IRelatorioExecucao() = default;

    // The status label shows the text.
    virtual void DefineLabel(const std::string& texto) = 0;
    // A row is added at the end of the file log and made visible; `indice` is its position (from 0).
    virtual void AdicionaLinhaArquivo(int indice, const LinhaArquivo& linha) = 0;
    // Row `indice` gets the state image.
    virtual void AlteraEstadoLinha(int indice, int estado) = 0;
    // Row `indice` is renamed (a document whose final file name is known only once it is saved).
    virtual void AlteraNomeLinha(int /*indice*/, const std::string& /*nome*/) {}
    // A bar shows the parts.
    virtual void DefineBarra(Barra barra, EstadoBarra estado) = 0;
    // A line appended to the error memo (an empty text appends an empty line).
    virtual void AdicionaLinhaMemo(const std::string& texto) = 0;
    // The error memo and the file log are emptied.
    virtual void LimpaTela() = 0;
    // The page control shows page `indice` (0 the file log, 1 "Log Erros").
    virtual void MostraAba(int indice) = 0;
    // The elapsed-time timer starts (the start-time edit shows `horaInicio`, "hh:mm:ss") or stops (monthly run).
    virtual void TimerAtivo(bool /*ativa*/, const std::string& /*horaInicio*/) {}
    // The Gerar button is shown or hidden (monthly run).
    virtual void MostraBotaoGerar(bool /*mostrar*/) {}
    // Whether the check box "Parte n" (1 to 7) of the current-account document is checked (monthly run).
    virtual bool ParteMarcada(int /*parte*/) const { return false; }
    // Lets the screen handle its pending events (called between rows and steps).
    virtual void ProcessaMensagens() {}
};

}  // namespace qvor::shell
