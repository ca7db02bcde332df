#pragma once
// Client of the QEL service of the third sector: it knows the partner entities and their agreements and
// prepares the Fase 5 accountability documents with the JSON Schemas that check them.
//
// Every request carries "Content-Type: application/json", a header "Charset: utf-8" and HTTP Basic
// authentication with the stored USERNAME and PASSWORD, or the installation's QEL account when a stored
// value is empty (no account is built in). The data operations open the wait window for the call and
// wrap every failure as "Erro ao acessar a API: \"...\""; the pings and Versao raise their own texts.
// Each call has its own request; the object keeps no state of a call.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "integration/Transportes.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"

namespace qvor::integracao {

class ErroQEL : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The installation's QEL account: [QEL] "Usuario" and "Senha" of QVOR.INI (empty when unset).
struct CredenciaisQEL {
    std::string usuario, senha;
};
CredenciaisQEL CredenciaisQELDaInstalacao(const std::string& caminhoQvorIni);

// The wait window of a call: on screen it runs on the main thread (a worker waits for it).
class IAguardeIntegracao {
public:
    virtual ~IAguardeIntegracao() = default;
    virtual void AbreAguarde() = 0;
    virtual void FechaAguarde() = 0;
};

enum class OperacaoQEL {
    Online, BaseQELOnline, BaseQVOROnline, Versao, ListarEntidades, ListarContasCorrentes, ListarFontesRecurso,
    CustomHints, SchemaContratoGestao, SchemaConvenio, SchemaDeclaracaoNegativa, SchemaTermoColaboracao,
    SchemaTermoFomento, SchemaTermoParceria, PrestacaoContas,
};
struct RotaQEL {
    OperacaoQEL operacao;
    const char* metodo;
    const char* rota;
    const char* erro;  // text of a status other than 200 (nullptr: the answer's body)
};
const RotaQEL& Rota(OperacaoQEL operacao);

class TIntegracaoQEL : public TIntegracaoAPI<TIntegracaoQEL> {
public:
    // System key "QEL", company -1, user -1 (the stored settings are loaded).
    TIntegracaoQEL(ContextoIntegracao contexto, bool AEncrypt, http::IClienteHttp& cliente,
                   CredenciaisQEL instalacao, IAguardeIntegracao* aguarde = nullptr);

    // Reachable and both databases online: "/ping", "/pingqel", "/pingqvor/<year>", stopping at the
    // first failure, which is raised when ARaise (else false). Passing sets the may-save flag.
    bool Test(int AExercicio, bool ARaise);
    // Without an exercise there is nothing to test: false, or a clear error when asked to raise.
    bool Test(bool ARaise) override;
    // FULL_URL set and an account known (stored or of the installation).
    bool Integrado() override;

    bool Online();
    bool BaseQELOnline();
    bool BaseQVOROnline(int AExercicio);
    std::string Versao();

    // Data operations: a new JSON value (null when the 200 answer is not JSON; an answer longer than the
    // client keeps fails with "Resposta inválida do serviço: …", wrapped as every failure of these calls).
    json::JsonPtr ListarEntidades();
    // The entities whose "cnpjEmp" equals `ACNPJ`, both without ".", "-" and "/"; an empty array when
    // the list is not an array.
    json::JsonPtr ListarEntidades(const std::string& ACNPJ);
    json::JsonPtr ListarContasCorrentes(const std::string& ACNPJ, int AExercicio);
    json::JsonPtr ListarFontesRecurso(const std::string& ACNPJ, int AExercicio, int AID);
    json::JsonPtr CustomHints();
    json::JsonPtr SchemaDeclaracaoNegativa();
    json::JsonPtr SchemaContratoGestao();
    json::JsonPtr SchemaConvenio();
    json::JsonPtr SchemaTermoColaboracao();
    json::JsonPtr SchemaTermoFomento();
    json::JsonPtr SchemaTermoParceria();
    json::JsonPtr PrestacaoContas(int AExercicio, int AQuadrimestre, int ACodigo, int AMurave, int ASiafi);

    void AbreAguarde();
    void FechaAguarde();

    // Connect and read time-outs of every request, in seconds (900 unless changed).
    TIntegracaoQEL& TempoLimite(long segundos) {
        tempoLimite_ = segundos;
        return *this;
    }

    // The account a request uses: the stored value, else the installation's.
    std::string UsuarioEfetivo() const;
    std::string SenhaEfetiva() const;

private:
    http::Pedido NovoPedido(const RotaQEL& rota, std::string corpo) const;
    http::Resposta Executa(const RotaQEL& rota, std::string corpo = {}) const;
    bool Ping(const RotaQEL& rota, std::string segmento);
    json::JsonPtr Dados(OperacaoQEL operacao, std::string corpo = {});

    http::IClienteHttp& cliente_;
    CredenciaisQEL instalacao_;
    IAguardeIntegracao* aguarde_;
    long tempoLimite_ = 900;
};

// ---- Readers of the QEL answers that the client itself examines.
// The "/ping" answer: true when the body in lower case is exactly "pong".
bool RespostaPong(std::string_view corpo);
// A database ping: {"connected": true} gives true; {"connected": false, "error": ...} gives false and
// the error text; any other body raises ErroQEL.
bool RespostaConectado(std::string_view corpo, std::string& erro);

}  // namespace qvor::integracao
