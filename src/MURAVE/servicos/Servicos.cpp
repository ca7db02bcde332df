#include "MURAVE/servicos/Servicos.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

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

std::atomic<int> refreshes{0};
std::atomic<int> entidadeAtual{-1};
// A round of the service's thread: 61 steps of one second, the stop request checked before each.
constexpr int kPassosPorRodada = 61;
constexpr std::chrono::seconds kPasso{1};

// The single instance of a submission service, guarded for use from several threads.
template <class T>
struct Registro {
    std::mutex trava;
    std::unique_ptr<T> instancia;
};

template <class T>
Registro<T>& RegistroDe() {
    static Registro<T> r;
    return r;
}

template <class T>
void StartUnico(db::Connection& principal) {
    auto& r = RegistroDe<T>();
    std::lock_guard<std::mutex> l(r.trava);  // held while creating, so two callers never make two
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
    std::unique_ptr<T> fim;
    {
        auto& r = RegistroDe<T>();
        std::lock_guard<std::mutex> l(r.trava);
        fim = std::move(r.instancia);
    }
    fim.reset();  // stops and closes outside the lock
}

}  // namespace

TModuloInicial::TModuloInicial(const char* nomeClasse) : nomeClasse_(nomeClasse) {
    std::lock_guard<std::mutex> l(Trava());
    Criados().push_back(nomeClasse_);
}

const std::vector<std::string>& ModulosCriados() { return Criados(); }

void LimpaModulosCriados() {
    std::lock_guard<std::mutex> l(Trava());
    Criados().clear();
}

void TIntegracoes::Refresh(int entidade, int /*usuario*/, int /*terceiraChave*/) {
    ++refreshes;
    entidadeAtual = entidade;
}

int TIntegracoes::QuantidadeRefresh() { return refreshes; }
int TIntegracoes::EntidadeAtual() { return entidadeAtual; }

struct TMURAVEServicoBase::Linha {
    std::mutex trava;
    std::condition_variable sinal;
    bool parar = false;
    std::atomic<bool> emExecucao{false};
    std::thread thread;
};

TMURAVEServicoBase::TMURAVEServicoBase(db::Connection& principal) {
    if (!principal.Connected()) principal.Open();
    conexao_ = std::make_unique<db::Connection>(principal.Params());
    conexao_->SetName(principal.Name());
    conexao_->Open();
    transacao_ = std::make_unique<db::Transaction>(*conexao_);
    linha_ = std::make_unique<Linha>();
    linha_->thread = std::thread(&TMURAVEServicoBase::Executa, this);
}

TMURAVEServicoBase::~TMURAVEServicoBase() {
    {
        std::lock_guard<std::mutex> l(linha_->trava);
        linha_->parar = true;
    }
    linha_->sinal.notify_all();
    if (linha_->thread.joinable()) linha_->thread.join();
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

std::unique_ptr<db::Query> TMURAVEServicoBase::NovaQuery() {
    auto q = std::make_unique<db::Query>(*conexao_);
    q->SetTransaction(transacao_.get());
    q->SetCachedUpdates(true);
    return q;
}

void TMURAVEServicoBase::IniciaTransacao() {
    if (!transacao_->IsActive()) transacao_->Start();
}

void TMURAVEServicoBase::ConfirmaTransacao() {
    if (transacao_->IsActive()) transacao_->Commit();
}

void TMURAVEServicoBase::DesfazTransacao() {
    if (transacao_->IsActive()) transacao_->Rollback();
}

void TMURAVEServicoFase4::Start(db::Connection& principal) { StartUnico<TMURAVEServicoFase4>(principal); }
bool TMURAVEServicoFase4::Iniciado() { return IniciadoUnico<TMURAVEServicoFase4>(); }
TMURAVEServicoFase4* TMURAVEServicoFase4::Instancia() { return InstanciaUnica<TMURAVEServicoFase4>(); }
void TMURAVEServicoFase4::Para() { ParaUnico<TMURAVEServicoFase4>(); }

void TMURAVEServicoFase5::Start(db::Connection& principal) { StartUnico<TMURAVEServicoFase5>(principal); }
bool TMURAVEServicoFase5::Iniciado() { return IniciadoUnico<TMURAVEServicoFase5>(); }
TMURAVEServicoFase5* TMURAVEServicoFase5::Instancia() { return InstanciaUnica<TMURAVEServicoFase5>(); }
void TMURAVEServicoFase5::Para() { ParaUnico<TMURAVEServicoFase5>(); }

TVerificacoesCadastro::TVerificacoesCadastro(std::string empresa, std::string bancoDados, std::string bancoPCASP,
                                             bool utilizaPlanoPadrao, int particao)
    : empresa_(std::move(empresa)),
      bancoDados_(std::move(bancoDados)),
      bancoPCASP_(std::move(bancoPCASP)),
      utilizaPlanoPadrao_(utilizaPlanoPadrao),
      particao_(particao) {}

void TVerificacoesCadastro::MontaFiltroVinculoReceitaFonte(const std::string& /*campo*/, const std::string& /*codre*/,
                                                           std::string& condicao, std::vector<std::string>& /*filtros*/,
                                                           const std::string& /*campoRetorno*/) {
    condicao.clear();
}

bool TVerificacoesCadastro::VERIFICA_GRUPO_VINCULO(const std::string& /*grupo*/, bool /*restos*/) { return true; }

bool TVerificacoesCadastro::Verifica_CamaraTirvelMG() { return false; }

}  // namespace qvor::murave::servicos
