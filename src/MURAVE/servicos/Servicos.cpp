/*
 * Creates, keeps and frees the submission services, and brings the screens' send and consult calls
 * to them. A call on TMURAVEServicoDaFase passes to a template helper, which starts the service if
 * needed, gathers parameters and notices from the environment set by DefineAmbienteServicos, and
 * runs the engine on the instance. Each service has a connection, a transaction and a waiting
 * thread, set up in the constructor and taken down in reverse by the destructor. Shared state sits
 * in function-local statics, built at first use. DefineAmbienteServicos must have supplied the
 * main connection before a screen's call can start a service.
 */
#include "MURAVE/servicos/Servicos.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/LigacaoAntecipada.h"
#include "platform/db/Query.h"
#include "integration/MURAVE.h"
#include "integration/QEL.h"
#include "platform/http/Http.h"
#include "platform/os/Ambiente.h"

namespace qvor::murave::servicos {
namespace {

std::mutex& Trava() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& Criados() {
    static std::vector<std::string> v;
    return v;
}

// A round of the service's thread: 61 steps of one second, the stop request checked before each.
constexpr int kPassosPorRodada = 61;
constexpr std::chrono::seconds kPasso{1};

// The single instance of a submission service, guarded for use from several threads.
template <class T>
struct Registro {
    std::mutex trava;
    std::unique_ptr<T> instancia;
};

// One registry exists per service class, so Fase 4 and Fase 5 have separate locks and starting one
// never waits for the other.
template <class T>
Registro<T>& RegistroDe() {
    static Registro<T> r;
    return r;
}

template <class T>
void StartUnico(db::Connection& principal) {
    auto& r = RegistroDe<T>();
    std::lock_guard<std::mutex> l(r.trava);  // held while creating, so two callers never make two
    // When the constructor throws, instancia stays null, so IniciadoUnico still answers false and
    // a later Start tries again.
    if (!r.instancia) r.instancia = std::make_unique<T>(principal);
}

template <class T>
bool IniciadoUnico() {
    auto& r = RegistroDe<T>();
    std::lock_guard<std::mutex> l(r.trava);
    return r.instancia != nullptr;
}

template <class T>
T* InstanciaUnica() {
    auto& r = RegistroDe<T>();
    std::lock_guard<std::mutex> l(r.trava);
    return r.instancia.get();
}

template <class T>
void ParaUnico() {
    // Emptying the registry comes first: from then on IniciadoUnico answers false, and callers of
    // the registry do not wait for the thread's join. A second call finds null and does nothing.
    std::unique_ptr<T> fim;
    {
        auto& r = RegistroDe<T>();
        std::lock_guard<std::mutex> l(r.trava);
        fim = std::move(r.instancia);
    }
    fim.reset();  // stops and closes outside the lock
}

// Copies of the main connection attached ahead, for the services' Start.
struct Antecipacao {
    std::mutex trava;
    std::unique_ptr<db::LigacaoAntecipada> ligacoes;
};

Antecipacao& LigacoesAntecipadas() {
    static Antecipacao a;
    return a;
}

// An attached copy made ahead with exactly these parameters (once the attaching has ended), else none.
std::unique_ptr<db::Connection> TomaLigacaoAntecipada(const db::ConnectionParams& p) {
    auto& a = LigacoesAntecipadas();
    std::lock_guard<std::mutex> l(a.trava);
    if (!a.ligacoes) return nullptr;
    // The wait comes before Toma, so the service gets a copy whose attaching has ended. The lock
    // is held meanwhile, so a second service starting now waits here too.
    a.ligacoes->Espera();
    // With other parameters nothing is taken: the copies stay for a later service, and this caller
    // opens its own connection.
    return a.ligacoes->Params() == p ? a.ligacoes->Toma() : nullptr;
}

}  // namespace

void TMURAVEServicoBase::AntecipaLigacoes(const db::Connection& principal, int quantas) {
    // Must come before the lock below: it takes the same mutex, which is not recursive.
    LargaLigacoesAntecipadas();
    auto& a = LigacoesAntecipadas();
    std::lock_guard<std::mutex> l(a.trava);
    a.ligacoes = std::make_unique<db::LigacaoAntecipada>(principal.Params(), quantas);
}

void TMURAVEServicoBase::LargaLigacoesAntecipadas() {
    // Declared outside the inner block so that its destructor, which may wait long, runs after the
    // lock is released.
    std::unique_ptr<db::LigacaoAntecipada> largadas;
    {
        auto& a = LigacoesAntecipadas();
        std::lock_guard<std::mutex> l(a.trava);
        largadas = std::move(a.ligacoes);
    }
    // waits for the attaching and closes the copies none took, outside the lock
}

TModuloInicial::TModuloInicial(const char* nomeClasse) : nomeClasse_(nomeClasse) {
    std::lock_guard<std::mutex> l(Trava());
    Criados().push_back(nomeClasse_);
}

const std::vector<std::string>& ModulosCriados() { return Criados(); }

void LimpaModulosCriados() {
    std::lock_guard<std::mutex> l(Trava());
    Criados().clear();
}

// What the service shares with its thread. parar is read and written under trava; emExecucao is
// atomic because EmExecucao reads it without the lock.
struct TMURAVEServicoBase::Linha {
    std::mutex trava;
    std::condition_variable sinal;
    bool parar = false;
    std::atomic<bool> emExecucao{false};
    std::thread thread;
};

TMURAVEServicoBase::TMURAVEServicoBase(db::Connection& principal) {
    if (!principal.Connected()) principal.Open();
    conexao_ = TomaLigacaoAntecipada(principal.Params());
    if (conexao_) {
        conexao_->SetName(principal.Name());
    } else {
        conexao_ = std::make_unique<db::Connection>(principal.Params());
        conexao_->SetName(principal.Name());
        conexao_->Open();
    }
    transacao_ = std::make_unique<db::Transaction>(*conexao_);
    linha_ = std::make_unique<Linha>();
    // Last step on purpose: Executa uses linha_ at once, and a throw from any earlier step then
    // leaves no running thread behind. Executa touches only linha_, so it may run while the
    // derived class is still being built.
    linha_->thread = std::thread(&TMURAVEServicoBase::Executa, this);
}

TMURAVEServicoBase::~TMURAVEServicoBase() {
    {
        // Setting parar under the lock keeps the thread from testing it, missing the notification
        // and sleeping out its step.
        std::lock_guard<std::mutex> l(linha_->trava);
        linha_->parar = true;
    }
    linha_->sinal.notify_all();
    if (linha_->thread.joinable()) linha_->thread.join();
    // An exception leaving a destructor ends the program, so each step swallows its own; a failed
    // rollback still lets the connection close.
    try {
        DesfazTransacao();
    } catch (...) {
    }
    try {
        if (conexao_->InTransaction()) conexao_->DefaultTransaction().Rollback();
    } catch (...) {
    }
    // Whatever else is still open on this connection is rolled back too, never committed.
    conexao_->Params().commitOnClose = false;
    try {
        conexao_->Close();
    } catch (...) {
    }
}

// wait_for frees the lock while it sleeps, which lets the destructor set parar. The predicate
// absorbs spurious wake-ups and ends a step early on a stop, so a join does not last the whole
// 61-second round.
void TMURAVEServicoBase::Executa() {
    Linha& l = *linha_;
    l.emExecucao = true;
    {
        std::unique_lock<std::mutex> espera(l.trava);
        while (!l.parar) {
            for (int passo = 0; passo < kPassosPorRodada && !l.parar; ++passo)
                l.sinal.wait_for(espera, kPasso, [&l] { return l.parar; });
        }
    }
    l.emExecucao = false;
}

bool TMURAVEServicoBase::EmExecucao() const { return linha_->emExecucao; }

// Only binds the query to the service's transaction; starting it is left to IniciaTransacao.
std::unique_ptr<db::Query> TMURAVEServicoBase::NovaQuery() {
    auto q = std::make_unique<db::Query>(*conexao_);
    q->SetTransaction(transacao_.get());
    q->SetCachedUpdates(true);
    return q;
}

// Starts are not counted: a second call joins the active transaction, and the first
// ConfirmaTransacao or DesfazTransacao ends it for both.
void TMURAVEServicoBase::IniciaTransacao() {
    if (!transacao_->IsActive()) transacao_->Start();
}

void TMURAVEServicoBase::ConfirmaTransacao() {
    if (transacao_->IsActive()) transacao_->Commit();
}

void TMURAVEServicoBase::DesfazTransacao() {
    if (transacao_->IsActive()) transacao_->Rollback();
}

namespace {

// The avisos of a headless program: nothing shown.
struct AvisosMudos final : IAvisosServico {
    void AbreAguarde() override {}
    void FechaAguarde() override {}
    void Notification(TipoNotificacao, const std::string&) override {}
};

TParametrosEnvio Parametros(const std::string& email, const std::string& senha) {
    const TAmbienteServicos& a = AmbienteServicos();
    TParametrosEnvio p;
    p.email = email;
    p.senha = senha;
    // Without a partition callback the value is -1, which CarregaPdfEdital, for one, reads as no
    // partition filter.
    p.particao = a.particao ? a.particao() : -1;
    static const os::RelogioSistema sistema;
    p.agora = AgoraLocal(a.relogio ? *a.relogio : static_cast<const os::IRelogio&>(sistema));
    return p;
}

IAvisosServico& Avisos() {
    static AvisosMudos mudos;
    IAvisosServico* a = AmbienteServicos().avisos;
    return a ? *a : mudos;
}

// With no permission callback set the answer is false, and no notice is shown.
bool PodeEnviarDe(const TDescricaoFase& f) {
    const TAmbienteServicos& a = AmbienteServicos();
    return a.podeOuAvisaPermissao && a.podeOuAvisaPermissao(f.chavePermissao, f.acaoPermissao);
}

// Starts the service and hands back it and the court's client; a missing piece is reported.
template <class T>
T* Prepara(const char* prefixo, std::shared_ptr<integracao::TIntegracaoMURAVE>& murave) {
    const TAmbienteServicos& a = AmbienteServicos();
    murave = integracao::TIntegracoes::IntegracaoMURAVE();
    try {
        if (!a.principal) throw std::runtime_error("O serviço de envio não foi iniciado.");
        // Does nothing when the service exists. A connection failure raised here becomes the
        // notice below, and since the client is tested afterwards, a missing client still leaves
        // the service started.
        T::Start(*a.principal);
        if (!murave) throw std::runtime_error("A integração com o MURAVE não está configurada.");
    } catch (const std::exception& e) {
        Avisos().Notification(TipoNotificacao::Erro, std::string(prefixo) + e.what());
        return nullptr;
    }
    return T::Instancia();
}

template <class T>
void EnviaDe(const std::vector<int64_t>& chaves, const std::string& email, const std::string& senha) {
    // Permission is asked first, so a refused user causes neither a connection nor a thread.
    if (!T::PodeEnviar()) return;
    std::shared_ptr<integracao::TIntegracaoMURAVE> murave;
    if (T* s = Prepara<T>("Erro ao enviar o documento: ", murave))
        s->ProcessaEnvio(*murave, chaves, Parametros(email, senha), Avisos());
}

template <class T>
void ConsultaDe(const std::vector<std::string>& protocolos, const std::string& email, const std::string& senha) {
    // Holding the shared pointer here keeps the court's client alive for the whole run, even if
    // the registry drops it.
    std::shared_ptr<integracao::TIntegracaoMURAVE> murave;
    if (T* s = Prepara<T>("Erro ao consultar o protocolo: ", murave))
        s->ProcessaConsulta(*murave, protocolos, Parametros(email, senha), Avisos());
}

std::mutex& TravaInscricoes() {
    static std::mutex m;
    return m;
}

struct Inscricao {
    TInscricaoLotes id;
    FaseEnvio fase;
    std::function<void()> aoAlterar;
};

std::vector<Inscricao>& Inscricoes() {
    static std::vector<Inscricao> v;
    return v;
}

TAmbienteServicos& Ambiente() {
    static TAmbienteServicos a;
    return a;
}

}  // namespace

template <class T>
void TMURAVEServicoDaFase<T>::Start(db::Connection& principal) {
    StartUnico<T>(principal);
}
template <class T>
bool TMURAVEServicoDaFase<T>::Iniciado() {
    return IniciadoUnico<T>();
}
template <class T>
T* TMURAVEServicoDaFase<T>::Instancia() {
    return InstanciaUnica<T>();
}
template <class T>
void TMURAVEServicoDaFase<T>::Para() {
    ParaUnico<T>();
}
template <class T>
bool TMURAVEServicoDaFase<T>::PodeEnviar() {
    return PodeEnviarDe(T::Descricao());
}
template <class T>
void TMURAVEServicoDaFase<T>::EnviaDocumentos(const std::vector<int64_t>& k, const std::string& e,
                                              const std::string& s) {
    EnviaDe<T>(k, e, s);
}
template <class T>
void TMURAVEServicoDaFase<T>::EnviaDocumentos(int64_t k, const std::string& e, const std::string& s) {
    // The braces make a list of one key: k = 5 gives the vector {5}, not five zeros.
    EnviaDe<T>({k}, e, s);
}
template <class T>
void TMURAVEServicoDaFase<T>::ConsultaProtocolos(const std::vector<std::string>& p, const std::string& e,
                                                 const std::string& s) {
    ConsultaDe<T>(p, e, s);
}
template <class T>
void TMURAVEServicoDaFase<T>::ConsultaProtocolos(const std::string& p, const std::string& e, const std::string& s) {
    ConsultaDe<T>({p}, e, s);
}

// These member bodies exist only in this source, and the header declares both instantiations
// extern; another phase needs its line in both places.
template class TMURAVEServicoDaFase<TMURAVEServicoFase4>;
template class TMURAVEServicoDaFase<TMURAVEServicoFase5>;

void DefineAmbienteServicos(TAmbienteServicos ambiente) { Ambiente() = std::move(ambiente); }
const TAmbienteServicos& AmbienteServicos() { return Ambiente(); }

TInscricaoLotes InscreveLotesAlterados(FaseEnvio fase, std::function<void()> aoAlterar) {
    static TInscricaoLotes proxima = 0;
    std::lock_guard<std::mutex> l(TravaInscricoes());
    // Numbers are raised under the lock and start at 1, so 0 never names a subscription and a
    // cancelled number is not reused.
    Inscricoes().push_back({++proxima, fase, std::move(aoAlterar)});
    return proxima;
}

void CancelaLotesAlterados(TInscricaoLotes inscricao) {
    std::lock_guard<std::mutex> l(TravaInscricoes());
    auto& v = Inscricoes();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Inscricao& i) { return i.id == inscricao; }), v.end());
}

// Callbacks are copied under the lock and called after it, so one may itself subscribe or cancel
// without deadlock; such changes count from the next notification.
void NotificaLotesAlterados(FaseEnvio fase) {
    std::vector<std::function<void()>> chamadas;
    {
        std::lock_guard<std::mutex> l(TravaInscricoes());
        for (const auto& i : Inscricoes())
            if (i.fase == fase) chamadas.push_back(i.aoAlterar);
    }
    for (auto& c : chamadas) {
        // One screen's exception must not keep the remaining ones from refreshing.
        try {
            if (c) c();
        } catch (...) {
        }
    }
}

}  // namespace qvor::murave::servicos
