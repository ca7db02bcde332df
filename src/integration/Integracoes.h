#pragma once
// The registry of the program's integrations: the nine globals, re-created for a company by Refresh
// (the main window calls it when it is created and when it is shown), the status checks of the
// integration images on a screen, and the one-time import of the settings kept by older versions.
//
// Every integration is created with enciphering off. The globals are shared: a holder of one keeps a
// live object across a Refresh (it is then the integration of before the Refresh). Without an
// installation (DefineInstalacao) no integration exists. Library code: nothing here opens a dialog; the
// import's message goes to the installation's notifier, image changes to the main thread through it.
#include <cstdint>
#include <functional>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "integration/Base.h"
#include "platform/http/Http.h"
#include "platform/os/Ambiente.h"

namespace qvor::db {
class Connection;
}

namespace qvor::integracao {

class IAguardeIntegracao;
class TIntegracaoQXA;
class TIntegracaoZJK;
class TIntegracaoQEL;
class TIntegracaoDiOE;
class TIntegracaoQVORWS;
class TIntegracaoMURAVE;
class TIntegracaoAnexos;
class TIntegracaoTarnivo;
class TIntegracaoPortalCompras;

enum class TIntegracaoType { itQXA, itZJK, itQEL, itDiOE, itQVORWS, itMURAVE, itAnexos, itTarnivo, itPortalCompras };
enum class TIntegracaoIcon { iiLoading, iiConnected, iiError, iiDisconfigured };
// The hint of a state, its lines joined by CR LF.
std::string HintIntegracao(TIntegracaoIcon icone);

// An image of a screen that shows an integration's state. Its calls come on the main thread.
class IImagemIntegracao {
public:
    virtual ~IImagemIntegracao() = default;
    // The state's hint and a picture of the image's size carrying the state's icon.
    virtual void MostraEstado(TIntegracaoIcon icone, const std::string& hint) = 0;
    // A double click on the image calls this.
    virtual void AoDuploClique(std::function<void()> acao) = 0;
};

// The messages of the registry and the hand-over of screen work to the main thread.
class IAvisoIntegracoes {
public:
    virtual ~IAvisoIntegracoes() = default;
    virtual void Informacao(const std::string& texto) = 0;
    // Runs the work on the main thread (a caller there runs it at once).
    virtual void NoPrincipal(std::function<void()> trabalho) = 0;
};

// What the integrations need of the installation: the main connection (its definition is copied),
// QVOR.INI (the cipher, the outside systems' addresses and accounts), the HTTP client and the clock
// (empty: the program's own), the QEL wait window, the notifier, the company the launching product
// handed over (TDM's QVOR_Empresa, text) and the client record's fiscal year.
struct TInstalacaoIntegracoes {
    const db::Connection* conexaoPrincipal = nullptr;
    std::string caminhoQvorIni;
    http::IClienteHttp* cliente = nullptr;
    const os::IRelogio* relogio = nullptr;
    IAguardeIntegracao* aguarde = nullptr;
    IAvisoIntegracoes* aviso = nullptr;
    std::function<std::string()> empresaLancamento;
    std::function<std::string()> exercicio;
    // The current partition's condition on a table with the DB column (TCadCli::FiltraDB: alias,
    // conjunction, e.g. " AND TE.DB = 2 "); empty function or answer: no partition.
    std::function<std::string(std::string_view alias, std::string_view conj)> filtraDB;
};

class TIntegracoes {
public:
    static void DefineInstalacao(TInstalacaoIntegracoes instalacao);
    // DestroyAll; a company or user of at least 0 becomes the registry's; then the nine are created for
    // it. A constructor that fails raises; integrations already created stay.
    static void Refresh(int AEmpresa, int64_t AUsuario);
    // While held, the copy of the main connection through which a Refresh read the settings stays
    // attached, and the next Refresh reads through it again (in a new transaction: what was committed
    // meanwhile is seen); letting go ends that attachment once no integration's load still uses it.
    // Off at first.
    static void RetemLigacaoCarga(bool retem);
    // Attaches, on a thread of its own, the copy of `principal` that the next Refresh reads the settings
    // through; a Refresh whose main connection has other parameters by then, or finds the copy not
    // attached, attaches its own as before. Letting go of the held attachment (RetemLigacaoCarga(false))
    // also ends a copy no Refresh took.
    static void AntecipaLigacaoCarga(const db::Connection& principal);
    static void DestroyAll();
    static int Empresa();
    static int64_t Usuario();

    static std::shared_ptr<TIntegracaoQXA> IntegracaoQXA();
    static std::shared_ptr<TIntegracaoZJK> IntegracaoZJK();
    static std::shared_ptr<TIntegracaoQEL> IntegracaoQEL();
    static std::shared_ptr<TIntegracaoDiOE> IntegracaoDiOE();
    static std::shared_ptr<TIntegracaoQVORWS> IntegracaoQVORWS();
    static std::shared_ptr<TIntegracaoMURAVE> IntegracaoMURAVE();
    static std::shared_ptr<TIntegracaoAnexos> IntegracaoAnexos();
    static std::shared_ptr<TIntegracaoTarnivo> IntegracaoTarnivo();
    static std::shared_ptr<TIntegracaoPortalCompras> IntegracaoPortalCompras();
    // The system keys of the integrations made by the last creation, in the order made (a facade made
    // again for the launch company appears twice).
    static std::vector<std::string> UltimaCriacao();

    // Remembers the image for the type, makes its double click update it and starts a status thread:
    // it checks at once and then every AUpdateSeconds seconds (0: only once) until Termina.
    static void AddIntegracao(TIntegracaoType AType, IImagemIntegracao* AImage, int AUpdateSeconds);
    // One check on a thread of its own: loading, then disconfigured, connected or error. The court's
    // integration has no check and keeps loading.
    static void UpdateIntegracao(TIntegracaoType AType);
    static void UpdateAll();
    // Shows the state on the image, on the main thread.
    static void LoadIcon(TIntegracaoIcon AType, IImagemIntegracao* AImage);
    // Stops the status threads and waits for them; forgets the images.
    static void Termina();

    // The one-time move of the older settings into INTEGRACAO, when CONFIG_QVOR "QVOR"/"IMPORTA_INTEGRA"
    // is "S"; raises on error (the switch then stays "S").
    static void Importar();
};

}  // namespace qvor::integracao
