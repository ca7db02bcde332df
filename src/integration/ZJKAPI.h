#pragma once
// The ZJK personnel product's web services: every route lies under the accounting prefix, every request
// is one GET with HTTP Basic authentication that accepts JSON, and every status comes back to be worded
// here. The compatibility test asks for a registration that cannot exist; a service of the version this
// program works with answers it with 200 or 204.
#include <stdexcept>
#include <string>
#include <string_view>

#include "integration/Credenciais.h"
#include "integration/Transportes.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"

namespace qvor::integracao {

class ErroZJK : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace zjk {

inline constexpr const char* kPrefixoRota = "/zjkwebservices/api/integracao/contabil/";
inline constexpr const char* kRotaRegistroTrabalhador =
    "/zjkwebservices/api/integracao/contabil/usuarios/trabalhador/registro/";
inline constexpr const char* kRegistroTeste = "__qvor_teste_inexistente__";
inline constexpr const char* kTipoAceito = "application/json";
inline constexpr long kTempoCompatibilidadeMs = 30000;
inline constexpr long kTempoConsultaMs = 900000;
inline constexpr std::size_t kMaximoRespostaDetalhe = 300;

// The parameter trimmed and percent-encoded for a path segment (a blank as "%20"); ErroZJK when it is
// empty, "." or "..".
std::string CodificaParametro(std::string_view parametro);
std::string RotaRegistroTrabalhador(std::string_view registro);
// "http://" before an address without a scheme, then ":" and the port when given, then the route.
std::string MontaURL(std::string_view servidor, std::string_view porta, std::string_view rota);

struct RespostaZJK {
    long status = 0;
    std::string corpo;
    std::string incompleta;  // why the body kept is not the whole answer (empty: it is)
};
// One GET; the route must begin with the accounting prefix (checked before anything is sent). Every
// status is returned; only a request that cannot be sent or answered raises.
RespostaZJK ExecutaGET(http::IClienteHttp& cliente, std::string_view servidor, std::string_view porta,
                       std::string_view rota, std::string_view aceito, long tempoMs, std::string_view usuario,
                       std::string_view senha);

std::string MensagemStatus(long status);
std::string DetalheResposta(long status, std::string_view rota, std::string_view corpo);
std::string MensagemErro(long status, std::string_view rota, std::string_view corpo);

struct Compatibilidade {
    bool compativel = false;
    std::string mensagem, detalhe;
};
// Never raises: every failure is worded in the message and the detail.
Compatibilidade TestaCompatibilidade(http::IClienteHttp& cliente, std::string_view servidor, std::string_view porta,
                                     std::string_view usuario, std::string_view senha,
                                     long tempoMs = kTempoCompatibilidadeMs);
// The answer as JSON array text ("[]" for 204); a 200 whose body the client could not keep whole is
// refused with the reason, not read as what its kept part looks like.
std::string ConsultaLista(http::IClienteHttp& cliente, std::string_view servidor, std::string_view porta,
                          std::string_view rota, std::string_view usuario, std::string_view senha,
                          long tempoMs = kTempoConsultaMs);
// A list answer's text as an array; ErroZJK when it is not a JSON array.
json::JsonPtr LeListaZJK(std::string_view texto);

}  // namespace zjk

class TIntegracaoZJKAPI : public TIntegracaoAPI<TIntegracaoZJKAPI> {
public:
    // System key "ZJK_API", the company given, all users (the stored settings are loaded). An empty
    // USERNAME or PASSWORD is replaced, when a request is sent, by the installation's account.
    TIntegracaoZJKAPI(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, http::IClienteHttp& cliente,
                      CredenciaisInstalacao instalacao);

    // The compatibility test on FULL_URL; passing sets the may-save flag. Not compatible: false, or
    // ErroZJK with the message, CR LF and the detail when ARaise.
    bool Test(bool ARaise) override;
    // The rows ZJK returns on the route (an empty array for 204).
    json::JsonPtr Consultar(std::string_view ARota);

    std::string UsuarioEfetivo() const;
    std::string SenhaEfetiva() const;

    // Connect and read time-outs in ms of the compatibility test and of a query.
    TIntegracaoZJKAPI& TemposLimite(long compatibilidadeMs, long consultaMs) {
        tempoCompatibilidadeMs_ = compatibilidadeMs;
        tempoConsultaMs_ = consultaMs;
        return *this;
    }

private:
    http::IClienteHttp& cliente_;
    CredenciaisInstalacao instalacao_;
    long tempoCompatibilidadeMs_ = zjk::kTempoCompatibilidadeMs;
    long tempoConsultaMs_ = zjk::kTempoConsultaMs;
};

}  // namespace qvor::integracao
