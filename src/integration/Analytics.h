#pragma once
// Usage analytics over the GA4 measurement protocol: every hit is one GET to "/g/collect" of the collect
// host with all its data in the query. One client per process (TGoogleAnalytics::New), small builders
// per kind of hit that hold the client weakly, and an invoker that runs each hit on a short-lived thread
// of its own that nobody waits for. Nothing that happens while sending reaches the caller.
//
// Hits are never sent for the administrator login "MASTER", for an empty user, or while the machine is
// not connected. What the client knows of the machine (connectivity, system name, build, architecture,
// screen) is handed in: the client itself has no user-interface library. Time stamps are whole seconds
// of local wall-clock time since 1970, taken from the program's clock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/Http.h"
#include "shell/forms/Analytics.h"

namespace qvor::integracao {

using ParametrosAnalytics = std::vector<std::pair<std::string, std::string>>;

// What the client is handed at its creation.
struct AmbienteAnalytics {
    std::string caminhoIni;      // QVOR.INI, whose section "analytics" keeps city, state, country, first open
    std::string cidade, estado;  // the client record's, defaults of the section's keys
    std::string hostColeta;      // base address of the collect host ("https://host"), an installation setting
    std::string sistema;
    std::string build;  // the operating system's build number, decimal (empty when it has none)
    std::string arquitetura;
    std::string resolucao;        // "<width>x<height>"
    std::string profundidadeCor;  // "<bits per pixel>-bits"
    std::function<bool()> conectado;  // empty, or raising: not connected
    // The HTTP client of one hit (empty: the platform's).
    std::function<std::unique_ptr<http::IClienteHttp>()> novoClienteHttp;
};

// The operating system's build number, decimal, from the kernel's version text ("#1 SMP PREEMPT_DYNAMIC …"
// gives "1"): empty when the text carries none. Without an argument, this machine's (uname).
std::string BuildDoSistema(std::string_view versaoKernel);
std::string BuildDoSistema();

// A new client identifier: ten digits from the process's pseudo-random generator (the first from 1 to 7, each
// of the others from 0 to 8), ".", the time stamp in decimal.
std::string NovoClienteID(int64_t carimbo);

class IGoogleAppInfo {
public:
    virtual ~IGoogleAppInfo() = default;
    virtual std::string AppName() const = 0;
    virtual IGoogleAppInfo& AppName(std::string v) = 0;
    virtual std::string AppVersion() const = 0;
    virtual IGoogleAppInfo& AppVersion(std::string v) = 0;
    virtual std::string AppID() const = 0;
    virtual IGoogleAppInfo& AppID(std::string v) = 0;
    virtual std::string AppInstalerID() const = 0;
    virtual IGoogleAppInfo& AppInstalerID(std::string v) = 0;
    virtual std::string AppLicense() const = 0;
    virtual IGoogleAppInfo& AppLicense(std::string v) = 0;
    virtual std::string AppEdition() const = 0;
    virtual IGoogleAppInfo& AppEdition(std::string v) = 0;
    // Adds "an": the name, one blank and the version.
    virtual void PrepareParams(ParametrosAnalytics& params) const = 0;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

class IInvoker {
public:
    virtual ~IInvoker() = default;
    virtual IInvoker& Add(std::shared_ptr<ICommand> command) = 0;
    // Starts one thread per command and returns at once.
    virtual void Execute() = 0;
};

class IGoogleEvent {
public:
    virtual ~IGoogleEvent() = default;
    virtual std::string Action() const = 0;
    virtual IGoogleEvent& Action(std::string v) = 0;
    virtual const ParametrosAnalytics& EventParams() const = 0;
    virtual IGoogleEvent& EventParams(ParametrosAnalytics v) = 0;
    virtual IGoogleEvent& EventParam(std::string nome, std::string valor) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleException {
public:
    virtual ~IGoogleException() = default;
    virtual std::string Description() const = 0;
    virtual IGoogleException& Description(std::string v) = 0;
    virtual bool isFatal() const = 0;
    virtual IGoogleException& isFatal(bool v) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGooglePageView {
public:
    virtual ~IGooglePageView() = default;
    virtual std::string DocumentHostName() const = 0;
    virtual IGooglePageView& DocumentHostName(std::string v) = 0;
    virtual std::string Page() const = 0;
    virtual IGooglePageView& Page(std::string v) = 0;
    virtual std::string Title() const = 0;
    virtual IGooglePageView& Title(std::string v) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleScreenView {
public:
    virtual ~IGoogleScreenView() = default;
    virtual std::string ScreenName() const = 0;
    virtual IGoogleScreenView& ScreenName(std::string v) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleFirstVisit {
public:
    virtual ~IGoogleFirstVisit() = default;
    virtual std::string DocumentHostName() const = 0;
    virtual IGoogleFirstVisit& DocumentHostName(std::string v) = 0;
    virtual std::string Page() const = 0;
    virtual IGoogleFirstVisit& Page(std::string v) = 0;
    virtual std::string Title() const = 0;
    virtual IGoogleFirstVisit& Title(std::string v) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class TGoogleAnalytics;

class IGoogleAnalytics {
public:
    virtual ~IGoogleAnalytics() = default;
    virtual std::string GooglePropertyID() const = 0;
    virtual IGoogleAnalytics& GooglePropertyID(std::string v) = 0;
    virtual std::string ClienteID() const = 0;
    virtual IGoogleAnalytics& ClienteID(std::string v) = 0;
    virtual std::string UserID() const = 0;
    virtual IGoogleAnalytics& UserID(std::string v) = 0;
    virtual std::string SystemPlatform() const = 0;
    virtual std::string ScreenResolution() const = 0;
    virtual std::string URL() const = 0;
    virtual IGoogleAnalytics& URL(std::string v) = 0;
    virtual IGoogleAppInfo& AppInfo() = 0;
    // The hits: each raises "Google Property ID "TID" não informado!" when the property is blank.
    virtual IGoogleAnalytics& Event(std::string AAction, const ParametrosAnalytics& AParams = {}) = 0;
    virtual IGoogleAnalytics& Exception(std::string ADescription, bool AIsFatal) = 0;
    virtual IGoogleAnalytics& ScreenView(std::string AScreenName) = 0;
    virtual IGoogleAnalytics& PageView(std::string APage, std::string ATitle) = 0;
    virtual IGoogleAnalytics& FirstVisit(std::string APage, std::string ATitle) = 0;
    virtual IGoogleAnalytics& FormOpen(std::string pFormName) = 0;
    virtual IGoogleAnalytics& StartSession(std::string APage, std::string ATitle) = 0;
    virtual IGoogleAnalytics& EndSession() = 0;
    // The common parameters of a hit prepared now (the hit counter is raised by one).
    virtual void PrepareParams(ParametrosAnalytics& params) = 0;
    // Sends one hit with the parameters and the body pairs (as "ep." + name); silent on any failure.
    virtual void SendRequest(ParametrosAnalytics pParams, const ParametrosAnalytics& pBody) = 0;
};

// What a hit takes from the client when it is issued, so that "seg" and "_ss" follow the order in which
// hits were issued whatever order their threads run in.
struct EmissaoHit {
    int64_t contador = 0;
    bool novoSegundo = true;
};

class IGoogleAnalyticsFactory {
public:
    virtual ~IGoogleAnalyticsFactory() = default;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() = 0;
    virtual std::shared_ptr<IGoogleScreenView> ScreeView(const std::shared_ptr<TGoogleAnalytics>& cliente) = 0;
    virtual std::shared_ptr<IGooglePageView> PageView(const std::shared_ptr<TGoogleAnalytics>& cliente) = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> FirstVisit(const std::shared_ptr<TGoogleAnalytics>& cliente) = 0;
    virtual std::shared_ptr<IGoogleEvent> Event(const std::shared_ptr<TGoogleAnalytics>& cliente) = 0;
    virtual std::shared_ptr<IGoogleException> Exception(const std::shared_ptr<TGoogleAnalytics>& cliente) = 0;
};

class TGoogleAnalyticsFactory final : public IGoogleAnalyticsFactory {
public:
    static std::shared_ptr<IGoogleAnalyticsFactory> New();
    std::shared_ptr<IGoogleAppInfo> AppInfo() override;
    std::shared_ptr<IGoogleScreenView> ScreeView(const std::shared_ptr<TGoogleAnalytics>& cliente) override;
    std::shared_ptr<IGooglePageView> PageView(const std::shared_ptr<TGoogleAnalytics>& cliente) override;
    std::shared_ptr<IGoogleFirstVisit> FirstVisit(const std::shared_ptr<TGoogleAnalytics>& cliente) override;
    std::shared_ptr<IGoogleEvent> Event(const std::shared_ptr<TGoogleAnalytics>& cliente) override;
    std::shared_ptr<IGoogleException> Exception(const std::shared_ptr<TGoogleAnalytics>& cliente) override;
};

class TGoogleAnalyticsInvoker final : public IInvoker {
public:
    static std::shared_ptr<IInvoker> New();
    IInvoker& Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

private:
    std::vector<std::shared_ptr<ICommand>> comandos_;
};

class TGoogleAnalytics final : public IGoogleAnalytics, public std::enable_shared_from_this<TGoogleAnalytics> {
public:
    // What the next client will be created with (the program sets it once, before the first New).
    static void DefineAmbiente(AmbienteAnalytics ambiente);
    // The first call (or the first after the last reference went) creates the client; later calls set
    // the property and the user on it. Releasing the last reference waits 500 ms before the client goes.
    static std::shared_ptr<IGoogleAnalytics> New(std::string AGooglePropertyID, std::string AUserID);

    ~TGoogleAnalytics() override;

    std::string GooglePropertyID() const override;
    IGoogleAnalytics& GooglePropertyID(std::string v) override;
    std::string ClienteID() const override;
    IGoogleAnalytics& ClienteID(std::string v) override;
    std::string UserID() const override;
    IGoogleAnalytics& UserID(std::string v) override;
    std::string SystemPlatform() const override { return ambiente_.sistema; }
    std::string ScreenResolution() const override { return ambiente_.resolucao; }
    std::string URL() const override;
    IGoogleAnalytics& URL(std::string v) override;
    IGoogleAppInfo& AppInfo() override { return *appInfo_; }
    IGoogleAnalytics& Event(std::string AAction, const ParametrosAnalytics& AParams = {}) override;
    IGoogleAnalytics& Exception(std::string ADescription, bool AIsFatal) override;
    IGoogleAnalytics& ScreenView(std::string AScreenName) override;
    IGoogleAnalytics& PageView(std::string APage, std::string ATitle) override;
    IGoogleAnalytics& FirstVisit(std::string APage, std::string ATitle) override;
    IGoogleAnalytics& FormOpen(std::string pFormName) override;
    IGoogleAnalytics& StartSession(std::string APage, std::string ATitle) override;
    IGoogleAnalytics& EndSession() override;
    void PrepareParams(ParametrosAnalytics& params) override;
    void SendRequest(ParametrosAnalytics pParams, const ParametrosAnalytics& pBody) override;

    // For the builders: the state a hit takes when it is issued (the counter raised; its time recorded as the
    // previous hit's unless `registra` is false), and its common parameters.
    EmissaoHit Emite(bool registra = true);
    void PrepareParams(ParametrosAnalytics& params, const EmissaoHit& emissao);
    // The values read from the section "analytics" at creation.
    std::string Cidade() const { return cidade_; }
    std::string Estado() const { return estado_; }
    std::string Pais() const { return pais_; }
    bool PrimeiraAbertura() const { return primeiraAbertura_; }

private:
    TGoogleAnalytics(std::string propriedade, std::string usuario, AmbienteAnalytics ambiente);
    // Raises when the property is blank.
    void ExigePropriedade() const;
    // Issues a built hit: its thread starts and the previous-hit time is recorded.
    void Dispara(std::shared_ptr<ICommand> comando);

    mutable std::mutex trava_;
    std::string propriedade_, clienteID_, usuario_, url_;
    AmbienteAnalytics ambiente_;
    std::string cidade_, estado_, pais_;
    bool primeiraAbertura_ = false;
    int64_t sessao_ = 0;
    std::atomic<int64_t> contador_{0};
    int64_t horaHitAnterior_ = 0;
    std::shared_ptr<IGoogleAnalyticsFactory> fabrica_;
    std::shared_ptr<IGoogleAppInfo> appInfo_;
};

// The page views of the forms, as the form interceptor reports them. The collect host and the property
// are installation settings shipped empty: while either is unset nothing is sent. The client is
// obtained on the first page view; every page view carries the program's name and version and the
// login of that moment (none when the login cannot be read).
class TAnalyticsFormularios final : public shell::IAnalytics {
public:
    struct Configuracao {
        std::string propriedade;  // never logged or shown
        std::string hostColeta;
        std::string appNome, appVersao;
        std::function<std::string()> login;
        // The machine and the client record as they stand at the first page view.
        std::function<AmbienteAnalytics()> ambiente;
    };
    explicit TAnalyticsFormularios(Configuracao configuracao);
    void PaginaVista(const std::string& pagina, const std::string& titulo) override;
    bool Ativo() const;

private:
    Configuracao configuracao_;
    std::shared_ptr<IGoogleAnalytics> cliente_;
};

}  // namespace qvor::integracao
