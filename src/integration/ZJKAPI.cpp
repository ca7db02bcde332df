/*
 * Sends GET requests to the ZJK web services and turns the answers into a compatibility verdict or
 * a JSON list. Both paths go through ExecutaGET, which raises when no answer came and otherwise
 * returns the status unjudged. TestaCompatibilidade then puts failures into messages, while
 * ConsultaLista raises them. The class supplies the stored URL, the account and the time limits;
 * it passes the full URL as the server with an empty port, so MontaURL appends none.
 */
#include "integration/ZJKAPI.h"

#include <cctype>
#include <cstdio>

namespace qvor::integracao {

namespace zjk {

namespace {

// Blanks and control characters (every byte below 33) off both ends.
std::string_view Apara(std::string_view s) {
    // The kept range is i up to but not including f: " 12\r\n" ends with i = 1 and f = 3, giving
    // "12", and an all-blank text gives an empty view. The view points into the caller's text,
    // which must outlive it.
    std::size_t i = 0, f = s.size();
    while (i < f && static_cast<unsigned char>(s[i]) < 33) ++i;
    while (f > i && static_cast<unsigned char>(s[f - 1]) < 33) --f;
    return s.substr(i, f - i);
}

bool Preservado(unsigned char c) {
    // isalnum follows the locale and may accept bytes above 127; the second test keeps ASCII only,
    // so the bytes of accented letters are escaped.
    if (std::isalnum(c) && c < 0x80) return true;
    switch (c) {
        case '!': case '$': case '\'': case '(': case ')': case '*': case '-': case '.': case '@': case '_':
            return true;
        default:
            return false;
    }
}

// The first `n` characters of a UTF-8 text: a byte that is not a continuation byte starts one, and so
// does a continuation byte beyond the three a character can have (text that is not UTF-8 stays bounded).
std::string_view PrimeirosCaracteres(std::string_view s, std::size_t n, bool& cortado) {
    std::size_t caracteres = 0;
    int continuacoes = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool continua = (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && continuacoes < 3 && i > 0;
        if (continua) {
            ++continuacoes;
            continue;
        }
        // The cut is made only when a further character starts, so a text of exactly n characters
        // is not marked as cut. With n = 1, "éa" (bytes C3 A9 61) is cut at index 2 and gives the
        // whole "é".
        if (caracteres == n) {
            cortado = true;
            return s.substr(0, i);
        }
        ++caracteres;
        continuacoes = 0;
    }
    cortado = false;
    return s;
}

// The model must contain both "%d" and "%s", since replace raises when find fails. The text goes
// in last, so percent signs in an escaped route are never searched.
std::string Formata(const char* modelo, long n, std::string_view s) {
    char numero[32];
    std::snprintf(numero, sizeof numero, "%ld", n);
    std::string r(modelo);
    r.replace(r.find("%d"), 2, numero);
    r.replace(r.find("%s"), 2, std::string(s));
    return r;
}

// Rounds up, so a limit under one second does not become 0: 1 ms gives 1, 1500 ms gives 2, 2000 ms
// gives 2.
long Segundos(long ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }

constexpr const char* kVersaoExigida =
    "Esta versão do QVOR exige o ZJK Web Services 3.7.223.4 e Zjkdef 20319 ou superiores: peça à equipe do ZJK "
    "para conferir a versão instalada no servidor.";

}  // namespace

// Makes a value fit for one path segment: " a/b " becomes "a%2Fb". Since dots are not escaped, "."
// and ".." are refused, as they would be taken as path steps and lead to another route.
std::string CodificaParametro(std::string_view parametro) {
    const std::string_view p = Apara(parametro);
    if (p.empty() || p == "." || p == "..")
        throw ErroZJK("Parametro obrigatorio da integracao ZJK nao informado.");
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127, as kHex needs.
    for (unsigned char c : p) {
        if (Preservado(c)) {
            r += static_cast<char>(c);
        } else if (c == ' ') {
            r += "%20";
        } else {
            r += '%';
            r += kHex[c >> 4];
            r += kHex[c & 0xF];
        }
    }
    return r;
}

std::string RotaRegistroTrabalhador(std::string_view registro) {
    return std::string(kRotaRegistroTrabalhador) + CodificaParametro(registro);
}

std::string MontaURL(std::string_view servidor, std::string_view porta, std::string_view rota) {
    std::string base(Apara(servidor));
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) throw ErroZJK("Servidor da integracao ZJK nao informado.");
    std::string minusculas = base;
    for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (minusculas.rfind("http://", 0) != 0 && minusculas.rfind("https://", 0) != 0) base = "http://" + base;
    const std::string_view p = Apara(porta);
    if (!p.empty()) base += ":" + std::string(p);
    base += rota;
    return base;
}

RespostaZJK ExecutaGET(http::IClienteHttp& cliente, std::string_view servidor, std::string_view porta,
                       std::string_view rota, std::string_view aceito, long tempoMs, std::string_view usuario,
                       std::string_view senha) {
    // Checked before anything is sent, so a route outside the expected prefix never receives the
    // account.
    if (rota.rfind(kPrefixoRota, 0) != 0) throw ErroZJK("Rota contabil do ZJK invalida.");
    const std::string url = MontaURL(servidor, porta, rota);
    http::Pedido p;
    p.url = url;
    p.cabecalhos = {{"Accept", std::string(aceito)}};
    p.usuarioBasic = std::string(usuario);
    p.senhaBasic = std::string(senha);
    p.tempoConexaoSegundos = Segundos(tempoMs);
    p.tempoLeituraSegundos = Segundos(tempoMs);
    p.tempoLimiteSegundos = 0;          // only the connect and read limits
    p.seguirRedirecionamentos = false;  // a redirect is an answer to word, and the account goes nowhere else
    http::Resposta r;
    // A client that raises and one that reports a failed answer end alike, as ErroZJK with the
    // address tried.
    try {
        r = cliente.Get(p);
    } catch (const std::exception& e) {
        throw ErroZJK("Sem resposta da API do ZJK em " + url + ": " + e.what());
    }
    if (!r.ok) {
        if (r.erro.empty()) throw ErroZJK("Sem resposta da API do ZJK em " + url + ".");
        throw ErroZJK("Sem resposta da API do ZJK em " + url + ": " + r.erro);
    }
    std::string incompleta;
    // A partial body does not raise here; the note travels with the answer, because the
    // compatibility test needs only the status. It must be made before the body is moved out of r.
    if (r.bytesDescartados > 0 || r.leituraInterrompida) incompleta = http::RespostaIncompleta(r);
    return {r.status, std::move(r.corpo), std::move(incompleta)};
}

std::string MensagemStatus(long status) {
    if (status == 401) return std::string("O ZJK recusou a credencial do QVOR. ") + kVersaoExigida;
    if (status == 404 || status == 500)
        return std::string("O ZJK não atendeu a consulta. ") + kVersaoExigida +
               " Se a versão estiver correta, envie o detalhe abaixo à equipe do ZJK.";
    return "O ZJK respondeu de forma inesperada. Envie o detalhe abaixo à equipe do ZJK.";
}

std::string DetalheResposta(long status, std::string_view rota, std::string_view corpo) {
    std::string d = Formata("HTTP %d em GET %s", status, rota);
    const std::string_view c = Apara(corpo);
    if (c.empty()) return d;
    bool cortado = false;
    // Trimming came first, so surrounding blanks do not use up the limit; the dots appear only
    // when characters were dropped.
    std::string texto(PrimeirosCaracteres(c, kMaximoRespostaDetalhe, cortado));
    if (cortado) texto += "...";
    return d + "\r\nResposta: " + texto;
}

std::string MensagemErro(long status, std::string_view rota, std::string_view corpo) {
    return MensagemStatus(status) + "\r\n" + DetalheResposta(status, rota, corpo);
}

// A failed exchange comes back as a verdict with compativel left unset by this function, with the
// technical text in detalhe. The status alone decides.
Compatibilidade TestaCompatibilidade(http::IClienteHttp& cliente, std::string_view servidor, std::string_view porta,
                                     std::string_view usuario, std::string_view senha, long tempoMs) {
    Compatibilidade c;
    const std::string rota = RotaRegistroTrabalhador(kRegistroTeste);
    RespostaZJK r;
    try {
        r = ExecutaGET(cliente, servidor, porta, rota, kTipoAceito, tempoMs, usuario, senha);
    } catch (const std::exception& e) {
        c.mensagem = "O servidor do ZJK não respondeu. Confira o endereço, a porta e se o serviço está no ar.";
        c.detalhe = e.what();
        return c;
    }
    // 204 carries no content but shows that the route was served, so it counts as much as a record
    // found.
    if (r.status == 200 || r.status == 204) {
        c.compativel = true;
        c.mensagem =
            "ZJK compatível com esta versão do QVOR (ZJK Web Services 3.7.223.4 e Zjkdef 20319 ou superiores).";
        return c;
    }
    c.mensagem = MensagemStatus(r.status);
    c.detalhe = DetalheResposta(r.status, rota, r.corpo);
    return c;
}

// Never returns null: text that does not parse and any value other than an array raise, so callers
// may dereference the result at once.
json::JsonPtr LeListaZJK(std::string_view texto) {
    auto r = json::TryParse(texto);
    if (!r.Ok() || !r.value->IsArray()) throw ErroZJK("Resposta da API do ZJK deve ser uma lista JSON.");
    return std::move(r.value);
}

std::string ConsultaLista(http::IClienteHttp& cliente, std::string_view servidor, std::string_view porta,
                          std::string_view rota, std::string_view usuario, std::string_view senha, long tempoMs) {
    const RespostaZJK r = ExecutaGET(cliente, servidor, porta, rota, kTipoAceito, tempoMs, usuario, senha);
    // 204 has no body, which LeListaZJK would refuse, so it is turned into an empty list first.
    if (r.status == 204) return "[]";
    if (r.status != 200) throw ErroZJK(MensagemErro(r.status, rota, r.corpo));
    // a list longer than the body kept says so, not what its kept part looks like
    if (!r.incompleta.empty()) throw ErroZJK("Resposta inválida da API do ZJK: " + r.incompleta + ".");
    // Parsing checks that the body is a list, and rewriting it gives compact text whatever the
    // spacing received.
    return json::WriteCompact(*LeListaZJK(r.corpo));
}

}  // namespace zjk

TIntegracaoZJKAPI::TIntegracaoZJKAPI(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt,
                                     http::IClienteHttp& cliente, CredenciaisInstalacao instalacao)
    : TIntegracaoAPI<TIntegracaoZJKAPI>(std::move(contexto), "ZJK_API", AEncrypt, AEmpresa, -1),
      cliente_(cliente),
      instalacao_(std::move(instalacao)) {}

// The installation's user stands in at each request and is not written to the settings, so
// Username still shows what was configured. SenhaEfetiva decides separately for the password.
std::string TIntegracaoZJKAPI::UsuarioEfetivo() const {
    const std::string v = Username();
    return v.empty() ? instalacao_.usuario : v;
}

std::string TIntegracaoZJKAPI::SenhaEfetiva() const {
    const std::string v = Password();
    return v.empty() ? instalacao_.senha : v;
}

bool TIntegracaoZJKAPI::Test(bool ARaise) {
    SetCanSave(false);
    const auto c =
        zjk::TestaCompatibilidade(cliente_, FullURL(), "", UsuarioEfetivo(), SenhaEfetiva(), tempoCompatibilidadeMs_);
    if (c.compativel) {
        SetCanSave(true);
        return true;
    }
    // The flag is already cleared here, so a raised failure leaves saving off just as a returned
    // false does.
    if (ARaise) throw ErroZJK(c.mensagem + "\r\n" + c.detalhe);
    return false;
}

// ConsultaLista returns text, so the list is parsed again here to hand out a value; a 204 answer
// arrives as an empty array.
json::JsonPtr TIntegracaoZJKAPI::Consultar(std::string_view ARota) {
    return zjk::LeListaZJK(
        zjk::ConsultaLista(cliente_, FullURL(), "", ARota, UsuarioEfetivo(), SenhaEfetiva(), tempoConsultaMs_));
}

}  // namespace qvor::integracao
