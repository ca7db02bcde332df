/*
 * Carries a call to the court's service from its credentials to a parsed record or an exception.
 * The public sends and consults first store e-mail, password and environment in members, then
 * build a request on that environment's base address, add an Authorization header and read the
 * answer. The header comes from a token cache keyed by e-mail, and a login fills the cache when no
 * usable entry exists. Addressing, authentication and error texts read the stored members, so
 * storing them has to come first and calls on one object must not overlap. Helpers ahead of the
 * class turn unusable answers into readable messages.
 */
#include "integration/MURAVE.h"

#include <ctime>
#include <limits>

#include "Libraries/BCrypt4D.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"

namespace qvor::integracao {

using libraries::TBCrypt4D;
using namespace murave;

namespace {

// Rota finds a row by its operation, so a new OperacaoMurave value needs a row here or Rota
// raises. The ":protocolo" of the consult routes is the name Consulta fills through the request's
// segments.
constexpr RotaMurave kRotas[] = {
    {OperacaoMurave::Edital, "POST", "/recepcao-fase-4/f4/enviar-edital", "documentoJSON"},
    {OperacaoMurave::Licitacao, "POST", "/recepcao-fase-4/f4/enviar-licitacao", "documentoJSON"},
    {OperacaoMurave::Ata, "POST", "/recepcao-fase-4/f4/enviar-ata", "documentoJSON"},
    {OperacaoMurave::Ajuste, "POST", "/recepcao-fase-4/f4/enviar-ajuste", "documentoJSON"},
    {OperacaoMurave::Empenho, "POST", "/recepcao-fase-4/f4/enviar-empenho", "documentoJSON"},
    {OperacaoMurave::ContratoGestao, "POST", "/f5/enviar-prestacao-contas-contrato-gestao", "documentoJSON"},
    {OperacaoMurave::Convenio, "POST", "/f5/enviar-prestacao-contas-convenio", "documentoJSON"},
    {OperacaoMurave::TermoColaboracao, "POST", "/f5/enviar-prestacao-contas-termo-colaboracao", "documentoJSON"},
    {OperacaoMurave::TermoFomento, "POST", "/f5/enviar-prestacao-contas-termo-fomento", "documentoJSON"},
    {OperacaoMurave::TermoParceria, "POST", "/f5/enviar-prestacao-contas-termo-parceria", "documentoJSON"},
    {OperacaoMurave::ConsultaF4, "GET", "/f4/consulta/:protocolo", nullptr},
    {OperacaoMurave::ConsultaF5, "GET", "/f5/consulta/:protocolo", nullptr},
};

// ErroEnvio looks for this text in the failed route to pick the Empenho message, so it has to stay
// the same as the Empenho row above; if they differ, a 404 there gets the general text.
constexpr const char* kRotaEmpenho = "/recepcao-fase-4/f4/enviar-empenho";

// The answer body as JSON (trailing white space removed); nothing when it is not JSON.
json::JsonPtr RespostaJSON(const std::string& corpo) {
    std::string t = corpo;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    auto r = json::TryParse(t);
    return std::move(r.value);
}

std::string StatusCode(long status, const std::string& texto) {
    return "Status Code " + std::to_string(status) + "\r\n" + texto;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of accented letters can be when char is signed.
std::string Minusculas(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string CorpoDaMensagemMurave(const http::Resposta& r) {
    // Requests do not follow redirects, so a 3xx reaches this point as an ordinary answer and is
    // described instead of having its body shown.
    if (r.status >= 300 && r.status < 400)
        return "Resposta inválida do MURAVE: " + http::RespostaIncompleta(r) + ".";
    const std::string corpo = http::CorpoComoTexto(r.corpo);
    // The discarded count matters: when the kept part is blank but more bytes followed, the answer
    // was not empty.
    if (corpo.find_first_not_of(" \t\r\n") == std::string::npos && r.bytesDescartados == 0)
        return "Resposta inválida do MURAVE: a resposta veio vazia.";
    // A blank text gets this far only when bytes were discarded. If cleaning also shortened it,
    // the kept bytes held characters that are not text, and their count is shown in place of an
    // invisible message.
    const std::string texto = corpo.size() == r.corpo.size() || corpo.find_first_not_of(" \t\r\n") != std::string::npos
                                  ? corpo
                                  : "(a resposta não é texto: " + std::to_string(r.corpo.size()) + " bytes de caracteres de controle)";
    // Reading stopped early, so the discarded count is only a lower bound and the text says "mais
    // de"; in the last return the body was read to its end and the count is exact.
    if (r.leituraInterrompida)
        return texto + "\r\n\r\n(resposta do MURAVE cortada: mais de " + std::to_string(r.bytesDescartados) +
               " bytes além dos primeiros " + std::to_string(r.corpo.size()) + " foram descartados e o restante não foi lido)";
    if (r.bytesDescartados == 0) return texto;
    return texto + "\r\n\r\n(resposta do MURAVE cortada: " + std::to_string(r.bytesDescartados) +
           " bytes além dos primeiros " + std::to_string(r.corpo.size()) + " foram descartados)";
}

std::string RespostaNaoJsonMurave(const http::Resposta& r) {
    const std::string inicio = "Resposta inválida do MURAVE: ";
    // Tested before any parsing, because a body cut by the size limit fails as JSON merely for
    // being cut and would be blamed on the service's format.
    if (r.bytesDescartados > 0 || r.leituraInterrompida)
        return inicio + http::RespostaIncompleta(r) + ", e o que foi guardado não é um JSON inteiro.\r\n\r\n" + CorpoDaMensagemMurave(r);
    const std::string corpo = http::CorpoComoTexto(r.corpo);
    // For a blank body CorpoDaMensagemMurave already returns a full sentence with the same
    // beginning, so nothing is put before it.
    if (corpo.find_first_not_of(" \t\r\n") == std::string::npos) return CorpoDaMensagemMurave(r);
    std::string t = r.corpo;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    const std::size_t a = t.find_first_not_of(" \t\r\n");
    // A parser position beyond the trimmed text is read as input that ran out. For the six
    // characters {"a":1 a position of 7 counts as cut, while a position of 3 is a syntax error and
    // falls to the "não é JSON" message. The first character must open an object or array, so a
    // page of HTML is not reported as cut JSON.
    if (a != std::string::npos && (t[a] == '{' || t[a] == '[') && json::TryParse(t).position > t.size())
        return inicio + "a resposta veio cortada: o JSON termina antes de se fechar (" + std::to_string(r.corpo.size()) +
               " bytes recebidos).\r\n\r\n" + CorpoDaMensagemMurave(r);
    const std::string tipo = http::CorpoComoTexto(r.tipoConteudo);
    return inicio + "a resposta não é JSON" + (tipo.empty() ? std::string() : " (" + tipo + ")") + ".\r\n\r\n" + CorpoDaMensagemMurave(r);
}

EnderecosMurave EnderecosMuraveDaInstalacao(const std::string& caminhoQvorIni) {
    EnderecosMurave e;
    // An INI that cannot be read raises nothing here: both addresses stay empty, and
    // ConfereEndereco reports the missing setting at the first request.
    if (auto ini = os::ArquivoIni::Ler(caminhoQvorIni)) {
        e.piloto = ini->LerTexto("MURAVE", "URL_Piloto");
        e.producao = ini->LerTexto("MURAVE", "URL_Producao");
        std::string host = ini->LerTexto("MURAVE", "Host_Tribunal");
        while (!host.empty() && std::isspace(static_cast<unsigned char>(host.back()))) host.pop_back();
        while (!host.empty() && std::isspace(static_cast<unsigned char>(host.front()))) host.erase(host.begin());
        // A host that is blank after trimming leaves the default of the structure in place.
        if (!host.empty()) e.hostTribunal = host;
    }
    return e;
}

// The reference points into the static table, so it stays valid for the whole run.
const RotaMurave& Rota(OperacaoMurave operacao) {
    for (const auto& r : kRotas)
        if (r.operacao == operacao) return r;
    throw std::logic_error("Operação do MURAVE desconhecida.");
}

int64_t AgoraToken(const os::IRelogio& relogio) {
    const std::time_t t = std::chrono::system_clock::to_time_t(relogio.Agora());
    std::tm local{};
    localtime_r(&t, &local);
    // timegm reads the local fields as if they were UTC, which keeps the local offset in the
    // number; mktime would undo it. At 12:00 UTC on 2024-01-01 in a UTC-3 zone the clock shows
    // 09:00, giving 1704099600 * 10000 = 17040996000000. The result therefore depends on the time
    // zone of the process.
    return static_cast<int64_t>(timegm(&local)) * 10000;
}

bool TokenVigente(int64_t expire_in, int64_t agora) {
    // A value so small that taking 30 from it overflows is long past.
    if (expire_in < std::numeric_limits<int64_t>::min() + 30) return false;
    // The limit itself still counts: with agora 1000, an expire_in of 1030 is current and 1029 is
    // not.
    return expire_in - 30 >= agora;
}

namespace {
// A text that can stand in a header line or a record: not blank, no control character.
bool TextoImprimivel(std::string_view s) {
    if (s.find_first_not_of(" \t") == std::string_view::npos) return false;
    // Read as unsigned char so that UTF-8 bytes from 0x80 up pass; as signed values they would
    // fall below 0x20. A tab inside the text is refused as a control character.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}
}  // namespace

// The HTTP client and the clock are kept as references, so both must outlive this object.
TIntegracaoMURAVE::TIntegracaoMURAVE(ContextoIntegracao contexto, EnderecosMurave enderecos, bool AEncrypt,
                                     http::IClienteHttp& cliente, const os::IRelogio& relogio)
    : TIntegracaoAPI(std::move(contexto), "MURAVE", AEncrypt, -1, -1),
      enderecos_(std::move(enderecos)),
      cliente_(cliente),
      relogio_(relogio) {}

// The pointer leads into the map: a later login of the same e-mail overwrites the entry, and a 401
// answer erases it, after which the pointer dangles.
const TAuth* TIntegracaoMURAVE::Cache(const std::string& email) const {
    const auto it = FAuth.find(email);
    return it == FAuth.end() ? nullptr : &it->second;
}

// An environment other than 1 or 2 yields an empty address; NovoPedido refuses such a value
// through ConfereEndereco before using the address.
std::string TIntegracaoMURAVE::BaseURL() const {
    if (FAmbiente == 1) return enderecos_.piloto;
    if (FAmbiente == 2) return enderecos_.producao;
    return {};
}

namespace {
// Every value but 1 reads as production in these two helpers, so they are meaningful only once
// ConfereEndereco has accepted the environment.
const char* NomeAmbiente(int ambiente) { return ambiente == 1 ? "Homologação" : "Produção"; }
const char* ChaveAmbiente(int ambiente) { return ambiente == 1 ? "URL_Piloto" : "URL_Producao"; }
}  // namespace

void TIntegracaoMURAVE::ConfereEndereco(int AAmbiente) const {
    if (AAmbiente != 1 && AAmbiente != 2)
        throw ErroConexaoMurave("O ambiente de envio " + std::to_string(AAmbiente) +
                                " não é conhecido (1 - Homologação ou 2 - Produção).");
    const std::string& base = AAmbiente == 1 ? enderecos_.piloto : enderecos_.producao;
    const std::string onde = std::string("QVOR.INI, seção [MURAVE], chave ") + ChaveAmbiente(AAmbiente);
    // A blank setting is told apart from a malformed one, so the message says whether to fill in
    // the key or correct it.
    if (os::Aparar(base).empty())
        throw ErroConexaoMurave(std::string("O endereço do serviço MURAVE do ambiente de ") + NomeAmbiente(AAmbiente) +
                                " não está configurado: informe-o no " + onde + ".");
    if (!http::EnderecoWeb(base))
        throw ErroConexaoMurave(std::string("O endereço do serviço MURAVE do ambiente de ") + NomeAmbiente(AAmbiente) +
                                " (" + onde + ") não é um endereço http ou https: " + base);
}

// Meant for use after NovoPedido has accepted FAmbiente; it names the address and its INI key so
// that a wrong setting can be recognised from the message.
std::string TIntegracaoMURAVE::SemConexao(const std::string& erro) const {
    return std::string("Não foi possível conectar ao serviço MURAVE do ambiente de ") + NomeAmbiente(FAmbiente) + " (" +
           BaseURL() + "; QVOR.INI, seção [MURAVE], chave " + ChaveAmbiente(FAmbiente) + "): " + erro;
}

std::string TIntegracaoMURAVE::Vermelho(const std::string& texto) const {
    return "[b][color=" + FColorRed + "]" + texto + "[/color][/b]";
}

// Overwrites whatever the Email, Senha and Ambiente setters left, so each send or consult runs
// with its own arguments, and the next one starts from these values only until it stores its own.
void TIntegracaoMURAVE::Guarda(std::string_view email, std::string_view senha, int ambiente) {
    FEmail = email;
    FSenha = senha;
    FAmbiente = ambiente;
}

http::Pedido TIntegracaoMURAVE::NovoPedido(std::string_view rota) const {
    // Checked before anything goes out, so a missing or malformed address costs no login and no
    // connection attempt.
    ConfereEndereco(FAmbiente);
    http::Pedido p;
    std::string base = BaseURL();
    if (!base.empty() && base.back() == '/' && !rota.empty() && rota.front() == '/') base.pop_back();
    p.url = base + std::string(rota);
    p.seguirRedirecionamentos = false;
    p.tempoConexaoSegundos = tempoConexao_;
    p.tempoLeituraSegundos = tempoLeitura_;
    p.tempoLimiteSegundos = tempoTotal_;
    return p;
}

void TIntegracaoMURAVE::Login(const std::string& email, const std::string& senha) {
    http::Pedido p = NovoPedido(BaseURL().ends_with("/") ? "login" : "/login");
    p.cabecalhos = {{"Accept", "application/json"},
                    {"Content-Type", "application/json"},
                    {"Accept-Charset", "utf-8"},
                    {"x-authorization", email + ":" + senha}};
    const http::Resposta r = cliente_.Post(p);
    // The login carries no document: whatever kept it from an answer keeps the run from the court.
    if (!r.ok) throw ErroConexaoMurave(SemConexao(r.erro));
    switch (r.status) {
        case 401:
        case 403: throw ErroMurave("Login - Email e/ou senha errado(s)!");
        case 404: throw ErroMurave("Login - Página não encontrada!");
        case 500: throw ErroMurave("Login - Erro no servidor!");
        default: break;
    }
    TAuth auth;
    // Only a 200 body is parsed. Any other status leaves j null and ends in one of the raises
    // below, even if its body carried a token.
    const auto j = r.status == 200 ? RespostaJSON(r.corpo) : nullptr;
    try {
        if (!j || !Ler(*j, auth) || auth.access_token.empty()) {
            // an answer of the login's status that is no login answer says what it lacks
            if (r.status >= 300 && r.status < 400)
                throw ErroMurave("Login - Status Code " + std::to_string(r.status) + "\r\n" + CorpoDaMensagemMurave(r));
            if (r.status != 200) throw ErroMurave("Login - Status Code " + std::to_string(r.status));
            throw ErroMurave("Login - Status Code 200\r\nResposta inválida do MURAVE: " +
                             std::string(r.corpo.find_first_not_of(" \t\r\n") == std::string::npos ? "a resposta do login veio vazia."
                                         : !j ? "a resposta do login não é JSON."
                                              : "a resposta do login não traz o token de acesso (access_token)."));
        }
    } catch (const ErroRespostaMurave& e) {
        throw ErroMurave("Login - Status Code " + std::to_string(r.status) + "\r\n" + e.what());
    }
    // The token goes into a header line as it is: a line break or another control character in it
    // would add header lines of the service's choosing.
    if (!TextoImprimivel(auth.access_token) || (!auth.token_type.empty() && !TextoImprimivel(auth.token_type)))
        throw ErroMurave("Login - Status Code " + std::to_string(r.status) +
                         "\r\nResposta inválida do MURAVE: o token de acesso tem caracteres de controle.");
    // Only the hash stays in the cache; Autenticar compares later passwords with it before reusing
    // the token.
    auth.password = TBCrypt4D::HashPassword(senha, 10);
    // The token belongs to the environment that issued it; Autenticar logs in again when the
    // environment differs.
    auth.ambiente = FAmbiente;
    // Stored last, after every check, so a failed login leaves the earlier entry as it was.
    FAuth[email] = std::move(auth);
}

void TIntegracaoMURAVE::Autenticar(http::Pedido& pedido) {
    // Refused before the cache is consulted, so a blank password neither reaches the service nor
    // is compared with a hash.
    if (os::Aparar(FSenha).empty()) throw ErroMurave("Login - Senha está vazia");
    const int64_t agora = AgoraToken(relogio_);
    const auto it = FAuth.find(FEmail);
    const bool vigente = it != FAuth.end() && TokenVigente(it->second.expire_in, agora);
    // The cache holds one entry per e-mail, not one per environment: alternating between pilot and
    // production logs in at each change and replaces the token.
    if (vigente && it->second.ambiente == FAmbiente) {
        // Without this check, knowing the e-mail would be enough to reuse a cached token. A
        // mismatch raises and keeps the entry, so the right password still works afterwards.
        if (!TBCrypt4D::CheckPassword(FSenha, it->second.password)) throw ErroMurave("Login - Senha inválida.");
    } else {
        Login(FEmail, FSenha);
    }
    // The entry is sure to exist: it was found current above, or Login stored it, since Login
    // raises whenever it does not store.
    const TAuth& a = FAuth.at(FEmail);
    // The scheme is compared without regard to case and written in one form: type "BEARER" with
    // token abc sends "Bearer abc". Any other type, or none, sends the bare token.
    pedido.cabecalhos.emplace_back("Authorization",
                                   Minusculas(a.token_type) == "bearer" ? "Bearer " + a.access_token : a.access_token);
}

void TIntegracaoMURAVE::ErroEnvio(long status, const std::string& corpo, std::string_view rota, bool tem404) {
    std::string texto;
    if (status == 401) {
        // The token was refused: it is dropped, and the run stops as a login failure.
        FAuth.erase(FEmail);
        throw ErroMurave("Login - Acesso recusado pelo MURAVE (Status Code 401). Entre novamente.");
    }
    if (status == 400) {
        TErro400 e;
        const auto j = RespostaJSON(corpo);
        try {
            if (!j || !Ler(*j, e)) throw ErroMurave(StatusCode(status, "Resposta inválida do MURAVE: " + corpo));
        } catch (const ErroRespostaMurave& erro) {
            throw ErroMurave(StatusCode(status, Vermelho(erro.what())));
        }
        texto = Vermelho(e.Message.Mensagem);
        for (const auto& erro : e.Message.Erros) texto += "\r\n\r\n" + erro;
    } else if (status == 404 && tem404) {
        if (rota.find(kRotaEmpenho) != std::string_view::npos)
            texto = Vermelho(std::string("Endpoint de Empenho não encontrado no MURAVE (HTTP 404).") + "\r\n" +
                             "A rota \"" + kRotaEmpenho +
                             "\" consta na Planilha v03 do TCE, mas aguarda disponibilização oficial na API do MURAVE "
                             "(OpenAPI 1.18.0).");
        else
            texto = Vermelho("Endpoint não encontrado no servidor MURAVE (HTTP 404): " + std::string(rota));
    } else {
        TErro e;
        const auto j = RespostaJSON(corpo);
        bool lido = false;
        try {
            lido = j && Ler(*j, e) && j->Find("message") && !j->Find("message")->IsNull();
        } catch (const ErroRespostaMurave&) {
        }
        if (!lido) {
            e = TErro{};
            e.Message = corpo;
        }
        texto = status == 403 ? "Envio - " + e.Message : Vermelho(e.Message);
    }
    throw ErroMurave(StatusCode(status, texto));
}

std::unique_ptr<TEnvio> TIntegracaoMURAVE::EnviaPartes(std::string_view rota, std::vector<http::ParteFormulario> partes,
                                                      bool tem404) {
    http::Pedido p = NovoPedido(rota);
    Autenticar(p);
    p.partes = std::move(partes);
    const http::Resposta r = cliente_.Post(p);
    if (!r.ok && r.semConexao) throw ErroConexaoMurave(SemConexao(r.erro));
    if (!r.ok) throw ErroMurave(r.erro);
    if (r.status != 200) ErroEnvio(r.status, CorpoDaMensagemMurave(r), rota, tem404);
    auto envio = std::make_unique<TEnvio>();
    const auto j = RespostaJSON(r.corpo);
    // Only an answer with a protocol (a text of printable characters) is an accepted send.
    try {
        if (!j) throw ErroMurave(StatusCode(r.status, Vermelho(RespostaNaoJsonMurave(r))));
        if (!Ler(*j, *envio)) throw ErroMurave(StatusCode(r.status, Vermelho(CorpoDaMensagemMurave(r))));
    } catch (const ErroRespostaMurave& e) {
        throw ErroMurave(StatusCode(r.status, Vermelho(e.what())));
    }
    if (envio->Protocolo.find_first_not_of(" \t\r\n") == std::string::npos) throw ErroMurave(StatusCode(r.status, Vermelho(CorpoDaMensagemMurave(r))));
    if (!TextoImprimivel(envio->Protocolo))
        throw ErroMurave(StatusCode(r.status, Vermelho("Resposta inválida do MURAVE: o protocolo tem caracteres de controle.")));
    return envio;
}

std::unique_ptr<TEnvio> TIntegracaoMURAVE::EnviarDocumento(std::string_view AEmail, std::string_view ASenha,
                                                          std::string_view AEndpoint, std::string_view ADocumento,
                                                          int AAmbiente) {
    Guarda(AEmail, ASenha, AAmbiente);
    return EnviaPartes(AEndpoint, {{"documentoJSON", std::string(ADocumento), "application/json", ""}}, true);
}

std::unique_ptr<TEnvio> TIntegracaoMURAVE::Envia(OperacaoMurave operacao, std::string_view AEmail,
                                                std::string_view ASenha, std::string_view ADocumento, int AAmbiente) {
    return EnviarDocumento(AEmail, ASenha, Rota(operacao).rota, ADocumento, AAmbiente);
}

std::unique_ptr<TEnvio> TIntegracaoMURAVE::Edital(std::string_view AEmail, std::string_view ASenha,
                                                 std::string_view AEdital, const std::string* APDF, int AAmbiente) {
    Guarda(AEmail, ASenha, AAmbiente);
    std::vector<http::ParteFormulario> partes{{"documentoJSON", std::string(AEdital), "application/json", ""}};
    if (APDF && !APDF->empty()) partes.push_back({"arquivoPDF", *APDF, "application/pdf", "edital.pdf"});
    return EnviaPartes(Rota(OperacaoMurave::Edital).rota, std::move(partes), false);
}

std::unique_ptr<TDocumento> TIntegracaoMURAVE::Consulta(OperacaoMurave op, std::string_view protocolo) {
    http::Pedido p = NovoPedido(Rota(op).rota);
    p.segmentos = {{"protocolo", std::string(protocolo)}};
    Autenticar(p);
    const http::Resposta r = cliente_.Get(p);
    if (!r.ok && r.semConexao) throw ErroConexaoMurave(SemConexao(r.erro));
    if (!r.ok) throw ErroMurave(r.erro);
    if (r.status == 401) ErroEnvio(401, r.corpo, Rota(op).rota, true);
    if (r.status != 200) throw ErroMurave("Status Code " + std::to_string(r.status));
    auto doc = std::make_unique<TDocumento>();
    const auto j = RespostaJSON(r.corpo);
    try {
        if (!j) throw ErroMurave(StatusCode(r.status, Vermelho(RespostaNaoJsonMurave(r))));
        if (!Ler(*j, *doc)) throw ErroMurave(StatusCode(r.status, Vermelho(CorpoDaMensagemMurave(r))));
    } catch (const ErroRespostaMurave& e) {
        throw ErroMurave(StatusCode(r.status, Vermelho(e.what())));
    }
    return doc;
}

std::unique_ptr<TDocumento> TIntegracaoMURAVE::ConsultaF4(std::string_view AEmail, std::string_view ASenha,
                                                         std::string_view AProtocolo, int AAmbiente) {
    Guarda(AEmail, ASenha, AAmbiente);
    return Consulta(OperacaoMurave::ConsultaF4, AProtocolo);
}

std::unique_ptr<TDocumento> TIntegracaoMURAVE::ConsultaF5(std::string_view AEmail, std::string_view ASenha,
                                                         std::string_view AProtocolo, int AAmbiente) {
    Guarda(AEmail, ASenha, AAmbiente);
    return Consulta(OperacaoMurave::ConsultaF5, AProtocolo);
}

}  // namespace qvor::integracao
