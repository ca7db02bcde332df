#pragma once
// Services of the neighbouring subsystems, as start-up, the main data module and the main window use them.
//
// - The long-lived data modules of the trial balance and of the Fase 4 and Fase 5 submissions: start-up
//   creates them in a fixed order and relies on nothing of them but their creation.
// - TIntegracoes::Refresh: reloads the integrations' settings for an entity.
// - TMURAVEServicoFase4/5::Start: starts the submission service once; a second call does nothing.
// - TVerificacoesCadastro: the registration-data checker that the main data module hands out.
#include <string>
#include <vector>

namespace qvor::murave::servicos {

// A data module created at start-up; it records its class name in the creation log.
class TModuloInicial {
public:
    explicit TModuloInicial(const char* nomeClasse);
    virtual ~TModuloInicial() = default;
    const std::string& NomeClasse() const { return nomeClasse_; }

private:
    std::string nomeClasse_;
};

// The class names of the modules created so far in this process, in creation order.
const std::vector<std::string>& ModulosCriados();
void LimpaModulosCriados();

class TDmBalanceteMURAVE : public TModuloInicial { public: TDmBalanceteMURAVE() : TModuloInicial("TDmBalanceteMURAVE") {} };
class TDmMuraveFase5 : public TModuloInicial { public: TDmMuraveFase5() : TModuloInicial("TDmMuraveFase5") {} };
class TDmMuraveFase5Selecao : public TModuloInicial { public: TDmMuraveFase5Selecao() : TModuloInicial("TDmMuraveFase5Selecao") {} };
class TDmMuraveFase5Geracao : public TModuloInicial { public: TDmMuraveFase5Geracao() : TModuloInicial("TDmMuraveFase5Geracao") {} };
class TDmMuraveFase5Manutencao : public TModuloInicial { public: TDmMuraveFase5Manutencao() : TModuloInicial("TDmMuraveFase5Manutencao") {} };
class TDmMuraveFase5ErroDetalhes : public TModuloInicial { public: TDmMuraveFase5ErroDetalhes() : TModuloInicial("TDmMuraveFase5ErroDetalhes") {} };
class TDmMuraveFase5AnaliseGeral : public TModuloInicial { public: TDmMuraveFase5AnaliseGeral() : TModuloInicial("TDmMuraveFase5AnaliseGeral") {} };
class TDmMuraveFase4 : public TModuloInicial { public: TDmMuraveFase4() : TModuloInicial("TDmMuraveFase4") {} };
class TDmMuraveFase4Selecao : public TModuloInicial { public: TDmMuraveFase4Selecao() : TModuloInicial("TDmMuraveFase4Selecao") {} };
class TDmMuraveFase4Geracao : public TModuloInicial { public: TDmMuraveFase4Geracao() : TModuloInicial("TDmMuraveFase4Geracao") {} };
class TDmMuraveFase4Manutencao : public TModuloInicial { public: TDmMuraveFase4Manutencao() : TModuloInicial("TDmMuraveFase4Manutencao") {} };
class TDmMuraveFase4ErroDetalhes : public TModuloInicial { public: TDmMuraveFase4ErroDetalhes() : TModuloInicial("TDmMuraveFase4ErroDetalhes") {} };

class TIntegracoes {
public:
    // Recreates the integrations for the entity; -1 keeps the current user or third key.
    static void Refresh(int entidade, int usuario, int terceiraChave);
    static int QuantidadeRefresh();      // calls so far in this process
    static int EntidadeAtual();          // entity of the last call (-1 before any)
};

class TMURAVEServicoFase4 {
public:
    static void Start();
    static bool Iniciado();
};

class TMURAVEServicoFase5 {
public:
    static void Start();
    static bool Iniciado();
};

class TVerificacoesCadastro {
public:
    TVerificacoesCadastro(std::string empresa, std::string bancoDados, std::string bancoPCASP,
                          bool utilizaPlanoPadrao, int particao);

    // The condition appended to a query of resource links; empty while the checker has no rules loaded.
    void MontaFiltroVinculoReceitaFonte(const std::string& campo, const std::string& codre, std::string& condicao,
                                        std::vector<std::string>& filtros, const std::string& campoRetorno);
    // Whether the resource-link group is valid; every group is valid while no state rules are loaded.
    bool VERIFICA_GRUPO_VINCULO(const std::string& grupo, bool restos);
    // The configured body's special case; false while no body is configured.
    bool Verifica_CamaraTirvelMG();

    const std::string& Empresa() const { return empresa_; }
    const std::string& BancoDados() const { return bancoDados_; }
    const std::string& BancoPCASP() const { return bancoPCASP_; }
    bool UtilizaPlanoPadrao() const { return utilizaPlanoPadrao_; }
    int Particao() const { return particao_; }

private:
    std::string empresa_, bancoDados_, bancoPCASP_;
    bool utilizaPlanoPadrao_ = false;
    int particao_ = -1;
};

}  // namespace qvor::murave::servicos
