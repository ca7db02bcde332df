#pragma once
// Client of the court's MURAVE web service: login with e-mail and password (token cache per e-mail,
// the password kept only as a bcrypt hash), the Fase 4 and Fase 5 sends as multipart requests and the
// protocol consults. Errors reach the caller as ErroMurave with BBCode-marked texts: "Login - " for
// authentication, "Envio - " for a refused send. Nothing is taken for a success: a send answered
// without a protocol, cut, or timed out raises.
//
// The two base addresses (pilot and production) are installation settings without default; each is
// used with the scheme it is written with. No redirect is followed, so the credentials header never
// reaches another host; request headers are never logged.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "integration/MURAVERecords.h"
#include "integration/Transportes.h"
#include "platform/http/Http.h"
#include "platform/os/Ambiente.h"

namespace qvor::integracao {

class ErroMurave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The court's service was not reached: no address for the environment, an address that is not http(s),
// no connection, or a login that got no usable answer. It is no verdict on any document, so a send run
// stops on it and leaves its documents as they were.
class ErroConexaoMurave : public ErroMurave {
public:
    using ErroMurave::ErroMurave;
};

// Installation settings: [MURAVE] "URL_Piloto" and "URL_Producao" of QVOR.INI, and "Host_Tribunal", the
// court's web host of the guidance addresses the rule run shows (default www.tce.sp.gov.br when absent or
// blank; those addresses are always https).
inline constexpr const char* kHostTribunalPadrao = "www.tce.sp.gov.br";
struct EnderecosMurave {
    std::string piloto, producao;
    std::string hostTribunal = kHostTribunalPadrao;
};
EnderecosMurave EnderecosMuraveDaInstalacao(const std::string& caminhoQvorIni);

// An answer's body as the text of a send error: its text only (no NUL or other control character ends it
// early), a body cut by the HTTP client noted at its end, an empty one or a redirect said as such.
std::string CorpoDaMensagemMurave(const http::Resposta& r);
// An answer of status 200 that is no JSON, as a message that begins "Resposta inválida do MURAVE: " and says
// what it was (over the size kept, a JSON text that ends before it closes, a page or text of another kind),
// then the body as above.
std::string RespostaNaoJsonMurave(const http::Resposta& r);

// The service operations and their routes, one table.
enum class OperacaoMurave {
    Edital, Licitacao, Ata, Ajuste, Empenho,
    ContratoGestao, Convenio, TermoColaboracao, TermoFomento, TermoParceria,
    ConsultaF4, ConsultaF5,
};
struct RotaMurave {
    OperacaoMurave operacao;
    const char* metodo;
    const char* rota;
    const char* campoDocumento;  // nullptr: none
};
const RotaMurave& Rota(OperacaoMurave operacao);

// "Now" of the token cache: seconds from 1970-01-01 00:00 to the local clock reading taken as UTC,
// times 10000; an entry is current while its expire_in minus 30 is at least that number.
int64_t AgoraToken(const os::IRelogio& relogio);
bool TokenVigente(int64_t expire_in, int64_t agora);

class TIntegracaoMURAVE : public TIntegracaoAPI<TIntegracaoMURAVE> {
public:
    TIntegracaoMURAVE(ContextoIntegracao contexto, EnderecosMurave enderecos, bool AEncrypt,
                      http::IClienteHttp& cliente, const os::IRelogio& relogio);

    const std::string& Email() const { return FEmail; }
    const std::string& Senha() const { return FSenha; }
    int Ambiente() const { return FAmbiente; }
    TIntegracaoMURAVE& Email(std::string_view v) { FEmail = v; return *this; }
    TIntegracaoMURAVE& Senha(std::string_view v) { FSenha = v; return *this; }
    TIntegracaoMURAVE& Ambiente(int v) { FAmbiente = v; return *this; }
    const std::string& ColorBlue() const { return FColorBlue; }
    const std::string& ColorYellow() const { return FColorYellow; }
    const std::string& ColorRed() const { return FColorRed; }
    const std::string& ColorGreen() const { return FColorGreen; }
    TIntegracaoMURAVE& ColorBlue(std::string_view AHexColor) { FColorBlue = AHexColor; return *this; }
    TIntegracaoMURAVE& ColorYellow(std::string_view AHexColor) { FColorYellow = AHexColor; return *this; }
    TIntegracaoMURAVE& ColorRed(std::string_view AHexColor) { FColorRed = AHexColor; return *this; }
    TIntegracaoMURAVE& ColorGreen(std::string_view AHexColor) { FColorGreen = AHexColor; return *this; }
    // Connect and read time-outs of every request, in seconds (0: the HTTP layer's own).
    TIntegracaoMURAVE& TemposLimite(long conexao, long leitura, long total = 120) {
        tempoConexao_ = conexao;
        tempoLeitura_ = leitura;
        tempoTotal_ = total;
        return *this;
    }

    std::unique_ptr<murave::TEnvio> EnviarDocumento(std::string_view AEmail, std::string_view ASenha,
                                                    std::string_view AEndpoint, std::string_view ADocumento, int AAmbiente);
    std::unique_ptr<murave::TEnvio> Edital(std::string_view AEmail, std::string_view ASenha, std::string_view AEdital,
                                           const std::string* APDF, int AAmbiente);
    std::unique_ptr<murave::TEnvio> Envia(OperacaoMurave operacao, std::string_view AEmail, std::string_view ASenha,
                                          std::string_view ADocumento, int AAmbiente);
    // One named entry per document kind, for its callers; the sending is Envia's.
    std::unique_ptr<murave::TEnvio> Licitacao(std::string_view e, std::string_view s, std::string_view ALicitacao, int a) {
        return Envia(OperacaoMurave::Licitacao, e, s, ALicitacao, a);
    }
    std::unique_ptr<murave::TEnvio> Ata(std::string_view e, std::string_view s, std::string_view AAta, int a) {
        return Envia(OperacaoMurave::Ata, e, s, AAta, a);
    }
    std::unique_ptr<murave::TEnvio> Ajuste(std::string_view e, std::string_view s, std::string_view AAjuste, int a) {
        return Envia(OperacaoMurave::Ajuste, e, s, AAjuste, a);
    }
    std::unique_ptr<murave::TEnvio> Empenho(std::string_view e, std::string_view s, std::string_view AEmpenho, int a) {
        return Envia(OperacaoMurave::Empenho, e, s, AEmpenho, a);
    }
    std::unique_ptr<murave::TEnvio> ContratoGestao(std::string_view e, std::string_view s, std::string_view AContrato, int a) {
        return Envia(OperacaoMurave::ContratoGestao, e, s, AContrato, a);
    }
    std::unique_ptr<murave::TEnvio> Convenio(std::string_view e, std::string_view s, std::string_view AConvenio, int a) {
        return Envia(OperacaoMurave::Convenio, e, s, AConvenio, a);
    }
    std::unique_ptr<murave::TEnvio> TermoColaboracao(std::string_view e, std::string_view s, std::string_view ATermo, int a) {
        return Envia(OperacaoMurave::TermoColaboracao, e, s, ATermo, a);
    }
    std::unique_ptr<murave::TEnvio> TermoFomento(std::string_view e, std::string_view s, std::string_view ATermo, int a) {
        return Envia(OperacaoMurave::TermoFomento, e, s, ATermo, a);
    }
    std::unique_ptr<murave::TEnvio> TermoParceria(std::string_view e, std::string_view s, std::string_view ATermo, int a) {
        return Envia(OperacaoMurave::TermoParceria, e, s, ATermo, a);
    }
    std::unique_ptr<murave::TDocumento> ConsultaF4(std::string_view AEmail, std::string_view ASenha,
                                                   std::string_view AProtocolo, int AAmbiente);
    std::unique_ptr<murave::TDocumento> ConsultaF5(std::string_view AEmail, std::string_view ASenha,
                                                   std::string_view AProtocolo, int AAmbiente);

    // Raises ErroConexaoMurave, naming the setting, when the environment has no http(s) base address.
    void ConfereEndereco(int AAmbiente) const;

    // The cached entry of an e-mail (nullptr when none), for the screens and the tests.
    const murave::TAuth* Cache(const std::string& email) const;

private:
    void Autenticar(http::Pedido& pedido);
    void Login(const std::string& email, const std::string& senha);
    std::string BaseURL() const;
    http::Pedido NovoPedido(std::string_view rota) const;
    std::unique_ptr<murave::TEnvio> EnviaPartes(std::string_view rota, std::vector<http::ParteFormulario> partes,
                                                bool tem404);
    [[noreturn]] void ErroEnvio(long status, const std::string& corpo, std::string_view rota, bool tem404);
    std::unique_ptr<murave::TDocumento> Consulta(OperacaoMurave op, std::string_view protocolo);
    std::string Vermelho(const std::string& texto) const;
    std::string SemConexao(const std::string& erro) const;
    void Guarda(std::string_view email, std::string_view senha, int ambiente);

    EnderecosMurave enderecos_;
    http::IClienteHttp& cliente_;
    const os::IRelogio& relogio_;
    std::map<std::string, murave::TAuth> FAuth;
    std::string FEmail, FSenha;
    int FAmbiente = 2;
    std::string FColorBlue = "0000FF", FColorYellow = "FFFF00", FColorRed = "FF0000", FColorGreen = "00FF00";
    long tempoConexao_ = 30, tempoLeitura_ = 60, tempoTotal_ = 120;
};

}  // namespace qvor::integracao
