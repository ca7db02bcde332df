#pragma once
// Services of the neighbouring subsystems, as start-up, the main data module and the main window use them.
//
// - The long-lived data modules of the trial balance and of the Fase 4 and Fase 5 submissions: start-up
//   creates them in a fixed order and relies on nothing of them but their creation.
// - The integrations of the program live in the registry of integration/Integracoes.h.
// - TMURAVEServicoFase4/5: the submission services. Start creates the service once, on a connection of its
//   own cloned from the main one; Para frees it when the program ends.
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/servicos/Envio.h"
#include "integration/Integracoes.h"
#include "MURAVE/servicos/MotorEnvio.h"

namespace qvor::integracao {
class TIntegracaoMURAVE;
class TIntegracaoQEL;
class IAguardeIntegracao;
}  // namespace qvor::integracao

namespace qvor::http {
class IClienteHttp;
}  // namespace qvor::http

namespace qvor::db {
class Connection;
class Transaction;
class Query;
}  // namespace qvor::db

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

// The base of the submission services: a background thread with a database connection of its own.
//
// Creation connects the given connection when it is closed, opens a second attachment with the same
// parameters, or takes one attached ahead (AntecipaLigacoes), (a failure raises, and nothing is left
// behind) and then starts the thread. The thread only
// waits, in rounds of 61 one-second steps, until it is asked to stop; it never touches the connection.
// Destruction stops the thread and waits for it, rolls back what is still open on the service's
// connection and disconnects (errors of these two ignored): nothing of the service's work is committed
// on the way out.
//
// The connection belongs to the service and is used only by whoever runs the service's work (one
// thread at a time). Every unit of work runs in the service's own transaction (Transacao()), never in
// the connection's default one.
class TMURAVEServicoBase {
public:
    explicit TMURAVEServicoBase(db::Connection& principal);
    virtual ~TMURAVEServicoBase();
    TMURAVEServicoBase(const TMURAVEServicoBase&) = delete;
    TMURAVEServicoBase& operator=(const TMURAVEServicoBase&) = delete;

    // A new query on the service's connection and transaction, with cached updates; the caller owns
    // it and frees it before the service.
    std::unique_ptr<db::Query> NovaQuery();
    void IniciaTransacao();    // starts the service's transaction unless it is active
    void ConfirmaTransacao();  // commits it when active
    void DesfazTransacao();    // rolls it back when active

    db::Connection& Conexao() { return *conexao_; }
    db::Transaction& Transacao() { return *transacao_; }

    // Start-up: `quantas` copies of the main connection are attached ahead, on a thread of their own,
    // while the main thread goes on; a service created later with a main connection of exactly those
    // parameters takes one of them instead of attaching its own (a copy that could not attach is not
    // there, and the service attaches and reports as without them). What was made before is let go
    // first.
    static void AntecipaLigacoes(const db::Connection& principal, int quantas);
    // Waits for that thread and closes the copies no service took.
    static void LargaLigacoesAntecipadas();
    // True from the moment the thread begins waiting until it ends.
    bool EmExecucao() const;

private:
    struct Linha;
    void Executa();

    std::unique_ptr<db::Connection> conexao_;
    std::unique_ptr<db::Transaction> transacao_;  // declared after the connection: freed before it
    std::unique_ptr<Linha> linha_;
};

// The engine both submission services share: the send and the consult runs over the phase's tables.
//
// A send run takes every "Gerado" document of the partition, then the requested keys in the order
// given (a key whose document is not "Gerado", or given again, is skipped). A document the court
// accepts is recorded at once ("Recebido", its protocol, the answer's message; in Fase 5 with its
// agreement's status) in a short transaction of its own, before the next one is sent; refused ones
// ("Invalido" with the error) are written together at the end in the run's transaction. Login failures,
// refusals of access, a missing bid-notice PDF (Fase 4) and database errors stop the run and drop what
// was not yet written; an accepted send whose record cannot be written stops it too, and its protocol
// is named in the notice and kept in EnviosNaoGravados().
//
// A consult run asks the court for each given protocol of a "Recebido" document and writes the states
// in one transaction; any error stops it and writes nothing. Both runs keep the wait window open while
// they work, end with one notice and, when something was written, the "batch tables changed" notice.
// Nothing raises.
class TMURAVEServicoEnvio : public TMURAVEServicoBase {
public:
    TMURAVEServicoEnvio(db::Connection& principal, const TDescricaoFase& fase)
        : TMURAVEServicoBase(principal), fase_(fase) {}

    void ProcessaEnvio(integracao::TIntegracaoMURAVE& murave, const std::vector<int64_t>& chaves,
                       const TParametrosEnvio& parametros, IAvisosServico& avisos);
    void ProcessaConsulta(integracao::TIntegracaoMURAVE& murave, const std::vector<std::string>& protocolos,
                          const TParametrosEnvio& parametros, IAvisosServico& avisos);
    // Sets the agreement's FASE5_STATUS_ENVIO (null for an empty status) in the given transaction.
    void AtualizaStatusConvenio(db::Transaction& transacao, const std::string& convenio, int entidade,
                                const std::string& status, int particao);
    // The phase's screens refresh their open batch queries; errors of a screen are ignored.
    void AtualizaDataSets();

    const TDescricaoFase& Fase() const { return fase_; }
    const std::vector<TEnvioNaoGravado>& EnviosNaoGravados() const { return naoGravados_; }

private:
    const TDescricaoFase& fase_;
    std::vector<TEnvioNaoGravado> naoGravados_;
};

// The Fase 4 and Fase 5 submission services: one instance each per process, created by Start and
// freed by Para. Start, Iniciado, Instancia and Para may be called from any thread; the pointer that
// Instancia returns is valid until Para. The screens call PodeEnviar, EnviaDocumentos and
// ConsultaProtocolos on the main thread; they use the program's environment (DefineAmbienteServicos)
// and the court client of the integration registry. T is the phase's own class; it names its description.
template <class T>
class TMURAVEServicoDaFase : public TMURAVEServicoEnvio {
public:
    // Creates the instance on a connection cloned from `principal` (connected first when closed);
    // does nothing when it exists. A failure to connect raises and leaves no instance.
    static void Start(db::Connection& principal);
    static bool Iniciado();
    static T* Instancia();  // nullptr before Start and after Para
    // Frees the instance (stops the thread, rolls back, disconnects); nothing when not started.
    static void Para();

    // Whether the user may send; a refusal is shown by the permission check.
    static bool PodeEnviar();
    static void EnviaDocumentos(const std::vector<int64_t>& APrimaryKeys, const std::string& AEmail,
                                const std::string& ASenha);
    static void EnviaDocumentos(int64_t APrimaryKey, const std::string& AEmail, const std::string& ASenha);
    static void ConsultaProtocolos(const std::vector<std::string>& AProtocolos, const std::string& AEmail,
                                   const std::string& ASenha);
    static void ConsultaProtocolos(const std::string& AProtocolo, const std::string& AEmail, const std::string& ASenha);

protected:
    explicit TMURAVEServicoDaFase(db::Connection& principal) : TMURAVEServicoEnvio(principal, T::Descricao()) {}
};

class TMURAVEServicoFase4 : public TMURAVEServicoDaFase<TMURAVEServicoFase4> {
public:
    explicit TMURAVEServicoFase4(db::Connection& principal) : TMURAVEServicoDaFase(principal) {}
    static const TDescricaoFase& Descricao() { return DescricaoFase4(); }

    // The top-level "modalidadeId" of a bid notice; 0 when absent, null or not an object.
    static int ModalidadeDoEdital(const std::string& json);
    // The bid notice's PDF kind of a bid process: 0 none, 1 the notice or a preferred document, 2 a
    // fallback document; `pdf`, when given, receives its bytes. The bid is looked up in `particao`
    // (-1: none).
    static int CarregaPdfEdital(db::Connection& conexao, db::Transaction& transacao, const std::string& proclic,
                                int empresa, std::string* pdf, int particao = -1);
};

class TMURAVEServicoFase5 : public TMURAVEServicoDaFase<TMURAVEServicoFase5> {
public:
    explicit TMURAVEServicoFase5(db::Connection& principal) : TMURAVEServicoDaFase(principal) {}
    static const TDescricaoFase& Descricao() { return DescricaoFase5(); }
};

extern template class TMURAVEServicoDaFase<TMURAVEServicoFase4>;
extern template class TMURAVEServicoDaFase<TMURAVEServicoFase5>;

}  // namespace qvor::murave::servicos
