#include "MURAVE/servicos/Servicos.h"

#include <atomic>
#include <mutex>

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
std::atomic<bool> fase4{false};
std::atomic<bool> fase5{false};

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

void TMURAVEServicoFase4::Start() { fase4 = true; }
bool TMURAVEServicoFase4::Iniciado() { return fase4; }
void TMURAVEServicoFase5::Start() { fase5 = true; }
bool TMURAVEServicoFase5::Iniciado() { return fase5; }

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
