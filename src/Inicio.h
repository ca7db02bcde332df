#pragma once
// Start-up: the long-lived data modules in their order, the version gate and the main window.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "MURAVE/servicos/Servicos.h"
#include "UPrincipalMurave.h"

class QSocketNotifier;

namespace qvor::shell {
class TDMImg;
class IConexaoRecuperavel;
}
namespace qvor::integracao {
class TAnalyticsFormularios;
}
namespace qvor::datamodules {
class TdmLog;
class TdmSLogFD;
}

namespace qvor::app {

inline constexpr const char* kTituloAplicacao = "Murave (Layout 2026)";

struct TOpcoesInicio {
    // The command line without the program's own name.
    std::vector<std::string> argumentos;
    // Chooses the client when the user code matches several partitions; empty: a list dialog.
    std::function<size_t(const std::vector<datamodules::TClienteParticao>&)> escolheCliente;
};

// What start-up creates; everything is freed with it, the main window first.
class TPrograma {
public:
    explicit TPrograma(TOpcoesInicio opcoes);
    ~TPrograma();
    TPrograma(const TPrograma&) = delete;
    TPrograma& operator=(const TPrograma&) = delete;

    // Creates the data modules, runs the gate and, when it passes, creates the main window. False when
    // the program must end without a window (the message has been shown).
    bool Inicia();

    // Once the main window is shown: what start-up alone needed goes (the chart database held open
    // while start-up connects and disconnects it again and again, the attachment the integrations'
    // settings are read through, the copies of the main connection attached ahead for the submission
    // services that none took, the one transaction the main connection's reads shared).
    void FimArranque();

    datamodules::TDM* DM() const { return dm_.get(); }
    TFrmPrincipalMurave* Principal() const { return principal_.get(); }

    // The closing path when the system asks the program to end (a signal, delivered on the main thread):
    // the open dialogs and boxes go without their questions, the main window closes as when the user
    // closes it (its working window first) and the event loop ends; when the program is freed the
    // submission services stop and the main data module's connections roll back what is still open and
    // close. 0 while no signal came.
    void EncerraPorSinal(int sinal);
    int SinalRecebido() const { return sinal_; }

private:
    bool Arranca();  // the steps of Inicia
    void CriaModulosLog();
    void VigiaSinais();
    void InstalaAnalytics();
    void AntecipaFontes();
    void EsperaFontes();

    TOpcoesInicio opcoes_;
    std::unique_ptr<shell::TDMImg> img_;
    std::unique_ptr<datamodules::TDM> dm_;
    std::unique_ptr<shell::IConexaoRecuperavel> recuperacao_;  // the main connection, for the error handler
    std::unique_ptr<datamodules::TdmLog> log_;
    std::unique_ptr<datamodules::TdmSLogFD> slog_;
    std::unique_ptr<integracao::TAnalyticsFormularios> analytics_;  // the forms' page views
    std::vector<std::unique_ptr<murave::servicos::TModuloInicial>> modulos_;
    std::unique_ptr<TFrmPrincipalMurave> principal_;
    std::unique_ptr<QSocketNotifier> vigiaSinais_;
    int sinal_ = 0;
    std::thread fontes_;  // start-up: the system's font list read while the databases attach
};

// Wires the permission module to the main data module's current user and settings.
void LigaPermissoes(datamodules::TDM& dm);

// Gives the main data module the transparency-portal routines of the report screens.
void LigaPublicacaoWeb(datamodules::TDM& dm);

}  // namespace qvor::app
