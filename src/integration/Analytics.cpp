/*
 * Reports program usage to a Google Analytics collection address, one HTTP GET per hit, with all
 * of the data in the query string. A call such as PageView checks the property id, has the factory
 * build a hit and calls its Send, which stamps the hit on the calling thread; the invoker then
 * runs it on a detached thread, where the hit asks the client for the common parameters and hands
 * everything to SendRequest. The client's trava_ guards the ids, the address, the first-visit flag
 * and the last hit's time, while a separate lock guards the one shared client and the environment
 * for the next one. A missing property id throws to the caller, but failures on the hit's thread
 * are swallowed. TAnalyticsFormularios sits on top and creates the client at its first page view.
 */
#include "integration/Analytics.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <random>
#include <stdexcept>
#include <thread>

#include <sys/utsname.h>

#include "platform/os/Ambiente.h"
#include "platform/os/Ini.h"

namespace qvor::integracao {

namespace {

constexpr const char* kSecao = "analytics";

// Trims spaces, tabs and line ends on both sides; a text made only of these comes back empty,
// which is how the callers detect a blank property, host or user.
std::string Apara(std::string_view s) {
    std::size_t i = 0, f = s.size();
    while (i < f && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    while (f > i && (s[f - 1] == ' ' || s[f - 1] == '\t' || s[f - 1] == '\r' || s[f - 1] == '\n')) --f;
    return std::string(s.substr(i, f - i));
}

// Whole seconds since 1970 counted on the local wall-clock time (no conversion to UTC).
int64_t CarimboLocal() {
    const auto agora = os::RelogioPrograma().Agora();
    const std::time_t t = std::chrono::system_clock::to_time_t(agora);
    std::tm local{};
    // The reentrant form is used because the plain localtime shares one static buffer between
    // threads.
    localtime_r(&t, &local);
    // The zone offset is added to the UTC count: at UTC-3 the offset is -10800, so 1700000000
    // becomes 1699989200.
    return static_cast<int64_t>(t) + static_cast<int64_t>(local.tm_gmtoff);
}

// Drops a parameter whose value is empty, so no bare "name=" reaches the address. Names are not
// checked for duplicates; order of insertion is the order sent.
void Adiciona(ParametrosAnalytics& params, std::string nome, std::string valor) {
    if (!valor.empty()) params.emplace_back(std::move(nome), std::move(valor));
}

// The whole address URL-encoded (UTF-8): the characters that join an address stay as they are.
std::string CodificaEndereco(std::string_view s) {
    // Takes text that is not yet encoded: '%' is not among the kept characters, so "%20" would
    // come out as "%2520".
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kMantidos = "-_.~:/?#[]@!$&'()*+,;=";
    std::string r;
    for (unsigned char c : s) {
        // The range test comes first so that bytes of a multi-byte character are not judged by the
        // locale's isalnum; each is escaped on its own, so "ã" (C3 A3) gives "%C3%A3".
        if ((c < 0x80 && std::isalnum(c)) || kMantidos.find(static_cast<char>(c)) != std::string_view::npos) {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += kHex[c >> 4];
            r += kHex[c & 0xF];
        }
    }
    return r;
}

// The host (and port) of a base address: what lies between "://" and the next "/".
std::string NomeHost(std::string_view base) {
    const auto esquema = base.find("://");
    if (esquema != std::string_view::npos) base.remove_prefix(esquema + 3);
    return std::string(base.substr(0, base.find('/')));
}

std::string SemBarraFinal(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

// Builds ten random digits, a dot and the stamp, for example "4071835260.1700000000". The first
// digit is drawn from 1 to 7, so the number never starts with zero; the other nine are drawn from
// 0 to 8.
std::string NovoClienteID(int64_t carimbo) {
    static std::mutex trava;
    static std::mt19937 gerador{std::random_device{}()};
    // The generator is shared by all callers and changes state on each draw, so the whole id is
    // drawn under the lock.
    std::lock_guard<std::mutex> g(trava);
    std::string id;
    id += static_cast<char>('0' + std::uniform_int_distribution<int>(1, 7)(gerador));
    for (int i = 0; i < 9; ++i) id += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 8)(gerador));
    return id + "." + std::to_string(carimbo);
}

namespace {

// Guards both Unico and AmbienteProximo. New may take a client's trava_ while holding this lock,
// so code that already holds trava_ must not ask for this one.
std::mutex& TravaUnico() {
    static std::mutex m;
    return m;
}
// Held weakly: the client lives only as long as somebody owns it. Once the last owner lets go, the
// next New builds another client with a new id and session.
std::weak_ptr<TGoogleAnalytics>& Unico() {
    static std::weak_ptr<TGoogleAnalytics> w;
    return w;
}
// The environment that the next client built by New will copy.
AmbienteAnalytics& AmbienteProximo() {
    static AmbienteAnalytics a;
    return a;
}

// ---- Application information.
class TGoogleAppInfo final : public IGoogleAppInfo {
public:
    std::string AppName() const override { return nome_; }
    IGoogleAppInfo& AppName(std::string v) override { nome_ = std::move(v); return *this; }
    std::string AppVersion() const override { return versao_; }
    IGoogleAppInfo& AppVersion(std::string v) override { versao_ = std::move(v); return *this; }
    std::string AppID() const override { return id_; }
    IGoogleAppInfo& AppID(std::string v) override { id_ = std::move(v); return *this; }
    std::string AppInstalerID() const override { return instalador_; }
    IGoogleAppInfo& AppInstalerID(std::string v) override { instalador_ = std::move(v); return *this; }
    std::string AppLicense() const override { return licenca_; }
    IGoogleAppInfo& AppLicense(std::string v) override { licenca_ = std::move(v); return *this; }
    std::string AppEdition() const override { return edicao_; }
    IGoogleAppInfo& AppEdition(std::string v) override { edicao_ = std::move(v); return *this; }
    // Name and version travel as one value, "Editor 1.2" for instance. The joining space keeps the
    // value from being empty, so "an" is added even when neither was set.
    void PrepareParams(ParametrosAnalytics& params) const override { Adiciona(params, "an", nome_ + " " + versao_); }

private:
    std::string nome_, versao_, id_, instalador_, licenca_, edicao_;
};

// ---- Hit builders: the client held weakly; the hit's own parameters and body pairs copied at issue.
class Hit : public ICommand, public std::enable_shared_from_this<Hit> {
public:
    // The weak reference means that a hit still waiting to run does not keep the client alive.
    explicit Hit(const std::shared_ptr<TGoogleAnalytics>& cliente) : cliente_(cliente) {}
    // Runs on the invoker's thread. The locked pointer keeps the client alive through the whole
    // request, and the catch-all is needed because an exception leaving a detached thread would
    // terminate the program.
    void Execute() override {
        const auto cliente = cliente_.lock();
        if (!cliente) return;  // the client is gone: nothing is sent
        try {
            // Common parameters go first, then the hit's own; the body pairs are added last, in
            // SendRequest.
            ParametrosAnalytics params;
            cliente->PrepareParams(params, emissao_);
            Proprios(params);
            cliente->SendRequest(std::move(params), Corpo(*cliente));
        } catch (...) {
        }
    }
    // Takes the hit's number and time on the calling thread, so hits are numbered in the order
    // they were issued even if their threads run in another order. The builder's other fields are
    // read only in Execute, so they must not be changed after Send. The object must already be
    // owned by a shared_ptr, as the factory's make_shared ensures.
    std::shared_ptr<ICommand> Envia() {
        if (const auto cliente = cliente_.lock()) emissao_ = cliente->Emite();
        return std::static_pointer_cast<ICommand>(shared_from_this());
    }

protected:
    // The parameters of this kind of hit, with the event name under "en".
    virtual void Proprios(ParametrosAnalytics& params) const = 0;
    // Pairs that SendRequest adds with the "ep." prefix; a hit without extra data keeps this empty
    // default.
    virtual ParametrosAnalytics Corpo(TGoogleAnalytics&) const { return {}; }

private:
    std::weak_ptr<TGoogleAnalytics> cliente_;
    EmissaoHit emissao_;
};

// A freely named event: the action becomes the event name and the pairs become its body.
class TGoogleAnalyticsEvent final : public Hit, public IGoogleEvent {
public:
    using Hit::Hit;
    std::string Action() const override { return acao_; }
    IGoogleEvent& Action(std::string v) override { acao_ = std::move(v); return *this; }
    const ParametrosAnalytics& EventParams() const override { return pares_; }
    IGoogleEvent& EventParams(ParametrosAnalytics v) override { pares_ = std::move(v); return *this; }
    // Appends to the pairs, keeping earlier ones of the same name, whereas EventParams replaces
    // the whole list.
    IGoogleEvent& EventParam(std::string n, std::string v) override {
        pares_.emplace_back(std::move(n), std::move(v));
        return *this;
    }
    std::shared_ptr<ICommand> Send() override { return Envia(); }

protected:
    void Proprios(ParametrosAnalytics& p) const override { Adiciona(p, "en", acao_); }
    ParametrosAnalytics Corpo(TGoogleAnalytics&) const override { return pares_; }

private:
    std::string acao_;
    ParametrosAnalytics pares_;
};

// Reported as an event with the fixed name "error"; the description and the fatal flag travel in
// the body.
class TGoogleAnalyticsException final : public Hit, public IGoogleException {
public:
    using Hit::Hit;
    std::string Description() const override { return descricao_; }
    IGoogleException& Description(std::string v) override { descricao_ = std::move(v); return *this; }
    bool isFatal() const override { return fatal_; }
    IGoogleException& isFatal(bool v) override { fatal_ = v; return *this; }
    std::shared_ptr<ICommand> Send() override { return Envia(); }

protected:
    void Proprios(ParametrosAnalytics& p) const override { Adiciona(p, "en", "error"); }
    ParametrosAnalytics Corpo(TGoogleAnalytics&) const override {
        // The flag is sent as "-1" for true and "0" for false. An empty description is dropped
        // later by Adiciona.
        return {{"description", descricao_}, {"fatal", fatal_ ? "-1" : "0"}};
    }

private:
    std::string descricao_;
    bool fatal_ = false;
};

// Shared by the two page hits, which differ only in the event name they pass to Pagina. The
// setters return the concrete interface so that calls can be chained.
template <class Interface>
class PaginaBase : public Hit, public Interface {
public:
    using Hit::Hit;
    std::string DocumentHostName() const override { return host_; }
    Interface& DocumentHostName(std::string v) override { host_ = std::move(v); return *this; }
    std::string Page() const override { return pagina_; }
    Interface& Page(std::string v) override { pagina_ = std::move(v); return *this; }
    std::string Title() const override { return titulo_; }
    Interface& Title(std::string v) override { titulo_ = std::move(v); return *this; }
    std::shared_ptr<ICommand> Send() override { return Envia(); }

protected:
    // An empty title or page is left out, so a hit from FormOpen carries no "dt".
    void Pagina(ParametrosAnalytics& p, const char* evento) const {
        Adiciona(p, "en", evento);
        Adiciona(p, "dl", pagina_);
        Adiciona(p, "dt", titulo_);
    }

private:
    std::string host_, pagina_, titulo_;
};

class TGoogleAnalyticsPageView final : public PaginaBase<IGooglePageView> {
public:
    using PaginaBase::PaginaBase;

protected:
    void Proprios(ParametrosAnalytics& p) const override { Pagina(p, "page_view"); }
};

class TGoogleAnalyticsFirstVisit final : public PaginaBase<IGoogleFirstVisit> {
public:
    using PaginaBase::PaginaBase;

protected:
    void Proprios(ParametrosAnalytics& p) const override { Pagina(p, "first_visit"); }
};

class TGoogleAnalyticsScreenView final : public Hit, public IGoogleScreenView {
public:
    using Hit::Hit;
    std::string ScreenName() const override { return nome_; }
    IGoogleScreenView& ScreenName(std::string v) override { nome_ = std::move(v); return *this; }
    std::shared_ptr<ICommand> Send() override { return Envia(); }

protected:
    void Proprios(ParametrosAnalytics& p) const override { Adiciona(p, "en", "screen_view"); }
    // The program's name is read from the client when the hit runs, not when it is issued.
    ParametrosAnalytics Corpo(TGoogleAnalytics& c) const override {
        return {{"app_name", c.AppInfo().AppName()}, {"screen_name", nome_}};
    }

private:
    std::string nome_;
};

}  // namespace

// ---- Factory and invoker.
std::shared_ptr<IGoogleAnalyticsFactory> TGoogleAnalyticsFactory::New() {
    return std::make_shared<TGoogleAnalyticsFactory>();
}
std::shared_ptr<IGoogleAppInfo> TGoogleAnalyticsFactory::AppInfo() { return std::make_shared<TGoogleAppInfo>(); }
std::shared_ptr<IGoogleScreenView> TGoogleAnalyticsFactory::ScreeView(const std::shared_ptr<TGoogleAnalytics>& c) {
    return std::make_shared<TGoogleAnalyticsScreenView>(c);
}
std::shared_ptr<IGooglePageView> TGoogleAnalyticsFactory::PageView(const std::shared_ptr<TGoogleAnalytics>& c) {
    return std::make_shared<TGoogleAnalyticsPageView>(c);
}
std::shared_ptr<IGoogleFirstVisit> TGoogleAnalyticsFactory::FirstVisit(const std::shared_ptr<TGoogleAnalytics>& c) {
    return std::make_shared<TGoogleAnalyticsFirstVisit>(c);
}
std::shared_ptr<IGoogleEvent> TGoogleAnalyticsFactory::Event(const std::shared_ptr<TGoogleAnalytics>& c) {
    return std::make_shared<TGoogleAnalyticsEvent>(c);
}
std::shared_ptr<IGoogleException> TGoogleAnalyticsFactory::Exception(const std::shared_ptr<TGoogleAnalytics>& c) {
    return std::make_shared<TGoogleAnalyticsException>(c);
}

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::New() { return std::make_shared<TGoogleAnalyticsInvoker>(); }

// Commands stay in the list after Execute, so running the same invoker twice would issue them
// twice. Dispara uses a new invoker for each hit.
IInvoker& TGoogleAnalyticsInvoker::Add(std::shared_ptr<ICommand> command) {
    comandos_.push_back(std::move(command));
    return *this;
}

void TGoogleAnalyticsInvoker::Execute() {
    for (const auto& c : comandos_) {
        try {
            // The lambda copies the shared pointer, which keeps the command alive after the
            // invoker and the builder are gone. One thread per command means that no order of
            // arrival is guaranteed.
            std::thread([c] { c->Execute(); }).detach();
        } catch (...) {
            // no thread could be started: the hit is dropped, as any failure of a hit
        }
    }
}

// ---- The client.
void TGoogleAnalytics::DefineAmbiente(AmbienteAnalytics ambiente) {
    // Affects only a client built later; a live one keeps the copy it received at construction.
    std::lock_guard<std::mutex> g(TravaUnico());
    AmbienteProximo() = std::move(ambiente);
}

// Returns the live client if there is one, with its property and user replaced by the arguments;
// its environment, client id and session stay as they were. The lock covers check and creation, so
// two threads cannot build two clients.
std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::New(std::string AGooglePropertyID, std::string AUserID) {
    std::lock_guard<std::mutex> g(TravaUnico());
    if (auto existente = Unico().lock()) {
        existente->GooglePropertyID(std::move(AGooglePropertyID)).UserID(std::move(AUserID));
        return existente;
    }
    // The custom deleter makes whoever releases the last reference wait half a second before the
    // client is destroyed.
    std::shared_ptr<TGoogleAnalytics> novo(
        new TGoogleAnalytics(std::move(AGooglePropertyID), std::move(AUserID), AmbienteProximo()),
        [](TGoogleAnalytics* p) {
            // hit threads started just before may still be finishing
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            delete p;
        });
    Unico() = novo;
    return novo;
}

// Reads the location and the first-open mark from the ini file, writing defaults for missing keys,
// and draws a client id and session number that are new for each client object.
TGoogleAnalytics::TGoogleAnalytics(std::string propriedade, std::string usuario, AmbienteAnalytics ambiente)
    : propriedade_(std::move(propriedade)), usuario_(std::move(usuario)), ambiente_(std::move(ambiente)) {
    // With no path, or when the file cannot be read, the ini starts empty: every key counts as
    // missing and the defaults apply.
    os::ArquivoIni ini;
    if (!ambiente_.caminhoIni.empty())
        if (auto lido = os::ArquivoIni::Ler(ambiente_.caminhoIni)) ini = std::move(*lido);
    const int64_t carimbo = CarimboLocal();
    clienteID_ = NovoClienteID(carimbo);
    sessao_ = carimbo;
    bool mudou = false;
    // Returns the stored value, or stores and returns the default when the key is absent. A
    // failure yields an empty text and does not stop the construction.
    auto le = [&](const char* chave, const std::string& padrao) -> std::string {
        try {
            if (!ini.ExisteChave(kSecao, chave)) {
                ini.EscreverTexto(kSecao, chave, padrao);
                mudou = true;
            }
            return ini.LerTexto(kSecao, chave, padrao);
        } catch (...) {
            return {};
        }
    };
    cidade_ = le("cidade", ambiente_.cidade);
    estado_ = le("estado", ambiente_.estado);
    pais_ = le("pais", "Brasil");
    try {
        // A missing mark means first opening: "N" is stored, so the next start reads it and gets
        // false. An "S" in the file makes that start count as a first opening again, and an error
        // counts as one too.
        if (!ini.ExisteChave(kSecao, "first_open")) {
            ini.EscreverTexto(kSecao, "first_open", "N");
            mudou = true;
            primeiraAbertura_ = true;
        } else {
            primeiraAbertura_ = ini.LerTexto(kSecao, "first_open") == "S";
        }
    } catch (...) {
        primeiraAbertura_ = true;
    }
    // One write covers all the keys, and only when at least one was missing.
    if (mudou && !ambiente_.caminhoIni.empty()) ini.Salvar(ambiente_.caminhoIni);
    url_ = SemBarraFinal(ambiente_.hostColeta) + "/g/collect";
    fabrica_ = TGoogleAnalyticsFactory::New();
    appInfo_ = fabrica_->AppInfo();
}

TGoogleAnalytics::~TGoogleAnalytics() = default;

// The accessors copy under the lock because hit threads read these texts while the program may be
// replacing them.
std::string TGoogleAnalytics::GooglePropertyID() const {
    std::lock_guard<std::mutex> g(trava_);
    return propriedade_;
}
IGoogleAnalytics& TGoogleAnalytics::GooglePropertyID(std::string v) {
    std::lock_guard<std::mutex> g(trava_);
    propriedade_ = std::move(v);
    return *this;
}
std::string TGoogleAnalytics::ClienteID() const {
    std::lock_guard<std::mutex> g(trava_);
    return clienteID_;
}
IGoogleAnalytics& TGoogleAnalytics::ClienteID(std::string v) {
    std::lock_guard<std::mutex> g(trava_);
    clienteID_ = std::move(v);
    return *this;
}
std::string TGoogleAnalytics::UserID() const {
    std::lock_guard<std::mutex> g(trava_);
    return usuario_;
}
IGoogleAnalytics& TGoogleAnalytics::UserID(std::string v) {
    std::lock_guard<std::mutex> g(trava_);
    usuario_ = std::move(v);
    return *this;
}
std::string TGoogleAnalytics::URL() const {
    std::lock_guard<std::mutex> g(trava_);
    return url_;
}
IGoogleAnalytics& TGoogleAnalytics::URL(std::string v) {
    std::lock_guard<std::mutex> g(trava_);
    url_ = std::move(v);
    return *this;
}

// Runs on the caller's thread before any hit is built, so the caller gets this error directly. A
// property made only of blanks counts as missing.
void TGoogleAnalytics::ExigePropriedade() const {
    if (Apara(GooglePropertyID()).empty()) throw std::runtime_error("Google Property ID \"TID\" não informado!");
}

// Numbers a hit and tells whether it falls in a later second than the last one recorded. With 100
// recorded, two hits at 105 get true and then false.
EmissaoHit TGoogleAnalytics::Emite(bool registra) {
    EmissaoHit e;
    e.contador = ++contador_;
    const int64_t agora = CarimboLocal();
    // Comparison and update share one lock, so of two threads issuing in the same second only one
    // can see it as new.
    std::lock_guard<std::mutex> g(trava_);
    e.novoSegundo = agora > horaHitAnterior_;
    if (registra) horaHitAnterior_ = agora;
    return e;
}

// Returns as soon as the thread is started; the caller never learns whether the hit arrived.
void TGoogleAnalytics::Dispara(std::shared_ptr<ICommand> comando) {
    auto invocador = TGoogleAnalyticsInvoker::New();
    invocador->Add(std::move(comando));
    invocador->Execute();
}

// Asked for directly, the parameters compare with the last hit issued; only issuing records a hit's time.
void TGoogleAnalytics::PrepareParams(ParametrosAnalytics& params) { PrepareParams(params, Emite(false)); }

void TGoogleAnalytics::PrepareParams(ParametrosAnalytics& params, const EmissaoHit& emissao) {
    // The changeable ids are copied under the lock and the list is built outside it. Location,
    // session and environment are read without it, since the constructor sets them and no method
    // below changes them.
    std::string propriedade, cliente, usuario;
    {
        std::lock_guard<std::mutex> g(trava_);
        propriedade = propriedade_;
        cliente = clienteID_;
        usuario = usuario_;
    }
    Adiciona(params, "v", "2");
    Adiciona(params, "tid", propriedade);
    Adiciona(params, "cid", cliente);
    Adiciona(params, "uid", usuario);
    Adiciona(params, "ul", "pt-br");
    Adiciona(params, "sr", ambiente_.resolucao);
    Adiciona(params, "uap", ambiente_.sistema);
    Adiciona(params, "uapv", ambiente_.build);
    Adiciona(params, "uapa", ambiente_.arquitetura);
    appInfo_->PrepareParams(params);
    Adiciona(params, "ds", "app");
    // The commas are always present, so this value is sent even when the three parts are empty.
    Adiciona(params, "geoid", cidade_ + "," + estado_ + "," + pais_);
    Adiciona(params, "de", "UTF-8");
    Adiciona(params, "sd", ambiente_.profundidadeCor);
    Adiciona(params, "gtm", "2oeb90");
    Adiciona(params, "uaw", "0");
    Adiciona(params, "_s", "1");
    Adiciona(params, "sid", std::to_string(sessao_));
    Adiciona(params, "sct", "1");
    Adiciona(params, "seg", std::to_string(emissao.contador));
    Adiciona(params, "_ee", "1");
    // The flag comes from the moment of issue, not from when the thread got to run.
    Adiciona(params, "_ss", emissao.novoSegundo ? "1" : "0");
}

// Delivers one hit or drops it silently: nothing is sent without a connection or for the users
// excluded below, and no exception leaves it.
void TGoogleAnalytics::SendRequest(ParametrosAnalytics pParams, const ParametrosAnalytics& pBody) {
    try {
        bool conectado = false;
        try {
            // Without a connection check in the environment the program counts as offline, and a
            // check that throws counts the same.
            conectado = ambiente_.conectado && ambiente_.conectado();
        } catch (...) {
            conectado = false;
        }
        if (!conectado) return;
        const std::string usuario = Apara(UserID());
        // Nothing is sent for "MASTER", nor for a blank user, which is what PaginaVista sets when
        // the login cannot be read. The user is read again here, at sending time.
        if (usuario == "MASTER" || usuario.empty()) return;
        try {
            // A pair "fatal"="0" becomes "ep.fatal=0". If adding fails midway, the hit goes out
            // with the pairs added so far.
            for (const auto& [n, v] : pBody) Adiciona(pParams, "ep." + n, v);
        } catch (...) {
        }
        std::string endereco = URL();
        // Joins the pairs in list order, the first after "?" and the rest after "&":
        // "…/g/collect?v=2&tid=…". Encoding comes afterwards, over the whole address.
        for (std::size_t i = 0; i < pParams.size(); ++i)
            endereco += (i == 0 ? "?" : "&") + pParams[i].first + "=" + pParams[i].second;
        http::Pedido p;
        p.url = CodificaEndereco(endereco);
        const std::string nome = appInfo_->AppName(), versao = appInfo_->AppVersion();
        // The host is taken from the environment, so changing URL does not change this header.
        p.cabecalhos = {{"authority", NomeHost(ambiente_.hostColeta)},
                        {"accept", "*/*"},
                        {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
                        {"content-length", "0"},
                        {"sec-ch-ua", "\"" + nome + "\";v=\"" + versao + "\""},
                        {"sec-ch-ua-mobile", "?0"},
                        {"sec-ch-ua-platform", "\"Windows\""},
                        {"sec-fetch-mode", "no-cors"},
                        {"sec-fetch-site", "cross-site"}};
        p.limiteCorpoBytes = 0;
        // Each request has its own HTTP client, so hit threads share none. The environment may
        // supply one; if it supplies null, no request is made.
        std::unique_ptr<http::IClienteHttp> cliente =
            ambiente_.novoClienteHttp ? ambiente_.novoClienteHttp() : std::make_unique<http::ClienteHttp>();
        if (cliente) cliente->Get(p);  // the answer is not read
    } catch (...) {
    }
}

// The pattern of all hit methods: check the property, build, fill, then Send and Dispara.
// shared_from_this requires a client owned by a shared pointer, as New returns it.
IGoogleAnalytics& TGoogleAnalytics::Event(std::string AAction, const ParametrosAnalytics& AParams) {
    ExigePropriedade();
    auto b = fabrica_->Event(shared_from_this());
    b->Action(std::move(AAction)).EventParams(AParams);
    Dispara(b->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::Exception(std::string ADescription, bool AIsFatal) {
    ExigePropriedade();
    auto b = fabrica_->Exception(shared_from_this());
    b->Description(std::move(ADescription)).isFatal(AIsFatal);
    Dispara(b->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::ScreenView(std::string AScreenName) {
    ExigePropriedade();
    auto b = fabrica_->ScreeView(shared_from_this());
    b->ScreenName(std::move(AScreenName));
    Dispara(b->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::PageView(std::string APage, std::string ATitle) {
    ExigePropriedade();
    auto b = fabrica_->PageView(shared_from_this());
    b->Page(std::move(APage)).Title(std::move(ATitle));
    Dispara(b->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::FirstVisit(std::string APage, std::string ATitle) {
    ExigePropriedade();
    auto b = fabrica_->FirstVisit(shared_from_this());
    b->Page(std::move(APage)).Title(std::move(ATitle));
    Dispara(b->Send());
    return *this;
}

// A page view with the form's name as page and no title.
IGoogleAnalytics& TGoogleAnalytics::FormOpen(std::string pFormName) {
    ExigePropriedade();
    auto b = fabrica_->PageView(shared_from_this());
    b->Page(std::move(pFormName));
    Dispara(b->Send());
    return *this;
}

// Sends "session_start" with location, version and user and, on a first opening, a first-visit hit
// as well.
IGoogleAnalytics& TGoogleAnalytics::StartSession(std::string APage, std::string ATitle) {
    Event("session_start", {{"user_city", cidade_},
                            {"user_region", estado_},
                            {"user_country", pais_},
                            {"app_version", appInfo_->AppVersion()},
                            {"user_login", UserID()}});
    bool primeira = false;
    {
        // The lock is released before FirstVisit, which takes the same non-recursive mutex and
        // would otherwise deadlock.
        std::lock_guard<std::mutex> g(trava_);
        primeira = primeiraAbertura_;
    }
    if (primeira) {
        FirstVisit(std::move(APage), std::move(ATitle));
        std::lock_guard<std::mutex> g(trava_);
        // Cleared only after FirstVisit returned, so an exception from it leaves the visit
        // pending. Later sessions of this client skip it.
        primeiraAbertura_ = false;
    }
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::EndSession() {
    Event("session_end");
    std::lock_guard<std::mutex> g(trava_);
    // The closing event was already stamped, so this affects only the next hit: any time is later
    // than zero, and that hit is flagged as a new second.
    horaHitAnterior_ = 0;
    return *this;
}

// ---- The forms' page views.
TAnalyticsFormularios::TAnalyticsFormularios(Configuracao configuracao) : configuracao_(std::move(configuracao)) {}

// Without both a property and a collection host, page views do nothing and no client is created.
bool TAnalyticsFormularios::Ativo() const {
    return !Apara(configuracao_.propriedade).empty() && !Apara(configuracao_.hostColeta).empty();
}

void TAnalyticsFormularios::PaginaVista(const std::string& pagina, const std::string& titulo) {
    if (!Ativo()) return;
    try {
        // The client is created at the first view and then kept, so later views share its id and
        // session. If creation throws, cliente_ stays empty and the next view tries again.
        if (!cliente_) {
            AmbienteAnalytics ambiente = configuracao_.ambiente ? configuracao_.ambiente() : AmbienteAnalytics{};
            // The configured host replaces whatever the environment function filled in.
            ambiente.hostColeta = configuracao_.hostColeta;
            // Must come before New, which copies the environment while building the client.
            TGoogleAnalytics::DefineAmbiente(std::move(ambiente));
            cliente_ = TGoogleAnalytics::New(configuracao_.propriedade, std::string());
        }
        // every page view carries the program and the user of that moment; a login that cannot be read
        // sends the view without a user
        cliente_->AppInfo().AppName(configuracao_.appNome).AppVersion(configuracao_.appVersao);
        std::string usuario;
        try {
            if (configuracao_.login) usuario = configuracao_.login();
        } catch (...) {
            usuario.clear();
        }
        cliente_->UserID(std::move(usuario));
        cliente_->PageView(pagina, titulo);
    } catch (...) {
        // usage reports never reach the user
    }
}

// Extracts the number after a leading "#": "#45-Ubuntu SMP" gives "45". Text without the "#", or
// without digits right after it, gives an empty result, and Adiciona then leaves the parameter
// out.
std::string BuildDoSistema(std::string_view versaoKernel) {
    size_t i = 0;
    while (i < versaoKernel.size() && versaoKernel[i] == ' ') ++i;
    if (i >= versaoKernel.size() || versaoKernel[i] != '#') return {};
    // Steps past the "#" and marks the first digit.
    const size_t inicio = ++i;
    while (i < versaoKernel.size() && std::isdigit(static_cast<unsigned char>(versaoKernel[i]))) ++i;
    return std::string(versaoKernel.substr(inicio, i - inicio));
}

std::string BuildDoSistema() {
    utsname u{};
    // A failed call gives an empty build instead of an error.
    if (uname(&u) != 0) return {};
    return BuildDoSistema(u.version);
}

}  // namespace qvor::integracao
