#pragma once
// The wait window and the notices of the submission runs and of the QEL calls, on screen. The wait
// window is the shared TfrmAguardeVista (a new one each time; from a worker thread the work is handed
// to the main thread and waited for). An error notice is an error dialog of the dialog presenter; any
// other notice is a balloon of a tray icon titled "MURAVE", or an information dialog when the
// desktop has no tray or the balloon cannot be shown.
#include <memory>
#include <string>

#include "MURAVE/servicos/Envio.h"
#include "integration/Integracoes.h"
#include "integration/QEL.h"

class QSystemTrayIcon;

namespace qvor::murave::servicos {

class TAvisosServicoTela final : public IAvisosServico,
                                 public integracao::IAguardeIntegracao,
                                 public integracao::IAvisoIntegracoes {
public:
    TAvisosServicoTela();
    ~TAvisosServicoTela() override;

    void AbreAguarde() override;
    void FechaAguarde() override;
    void Notification(TipoNotificacao tipo, const std::string& texto) override;
    // The registry's messages: an information dialog; its screen work posted to the main thread.
    void Informacao(const std::string& texto) override;
    void NoPrincipal(std::function<void()> trabalho) override;

    // Whether a balloon can be shown on this desktop (a tray with balloon messages).
    static bool BalaoDisponivel();

private:
    std::unique_ptr<QSystemTrayIcon> FTrayMsg;  // created on the first balloon
};

}  // namespace qvor::murave::servicos
