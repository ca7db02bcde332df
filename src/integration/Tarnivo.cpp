/*
 * Reads the workstation's identity from the operating system and judges a REST service by its
 * status answer. The default constructor gathers the three readings and hands them to the second
 * one, which applies the limits, so readings passed in from outside are bound alike. The service
 * check runs from Test through Ping to RespostaOnline, where only the JSON body decides, and
 * TestePorPing turns the outcome into the may-save flag.
 */
#include "integration/Tarnivo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "integration/Rest.h"

namespace qvor::integracao {
namespace {

constexpr size_t kMaxNomeMaquina = 15;
constexpr size_t kMaxLogin = 19;
constexpr const char* kSemUsuario = "Usuário não identificado";

std::string NomeMaquina() {
    char nome[256] = {0};
    // One byte of the zeroed buffer is held back, so a name that gethostname truncates still ends
    // in a terminator.
    if (gethostname(nome, sizeof nome - 1) != 0) return {};
    return nome;
}

std::string PrimeiroIPv4() {
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0) return {};
    std::string r;
    for (ifaddrs* i = lista; i && r.empty(); i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come before the
        // family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if ((ntohl(a->sin_addr.s_addr) >> 24) == 127) continue;
        char texto[INET_ADDRSTRLEN] = {0};
        if (inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto)) r = texto;
    }
    freeifaddrs(lista);
    return r;
}

std::optional<std::string> Login() {
    long tamanho = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(tamanho > 0 ? static_cast<size_t>(tamanho) : 16384);
    passwd pw{};
    passwd* achado = nullptr;
    // A missing user entry returns 0 with achado null, hence both tests. pw_name points into
    // buffer, so the name is copied out before returning.
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &achado) != 0 || !achado || !pw.pw_name) return std::nullopt;
    return std::string(pw.pw_name);
}

}  // namespace

TIntegracaoTarnivoWindows::TIntegracaoTarnivoWindows() : TIntegracaoTarnivoWindows(NomeMaquina(), PrimeiroIPv4(), Login()) {}

// Sizes count bytes: a login of 19 bytes is kept, one of 20 is replaced whole, not cut.
TIntegracaoTarnivoWindows::TIntegracaoTarnivoWindows(std::string nomeMaquina, std::string ip,
                                                     std::optional<std::string> login)
    : FMachineName(nomeMaquina.substr(0, kMaxNomeMaquina)),
      FHostIP(std::move(ip)),
      FHostUsername(login && !login->empty() && login->size() <= kMaxLogin ? *login : kSemUsuario) {}

bool RespostaOnline(const http::Resposta& resposta) {
    const json::JsonPtr v = ValorJsonRest(resposta);
    if (NuloRest(v)) throw std::runtime_error("Erro ao retornar os dados da rota");
    if (!v->IsObject()) return false;
    std::string s = TextoRest(MembroRest(*v, "serverStatus"));
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s == "online";
}

TIntegracaoTarnivo::TIntegracaoTarnivo(ContextoIntegracao contexto, bool AEncrypt, http::IClienteHttp& cliente)
    : TIntegracaoAPI<TIntegracaoTarnivo>(std::move(contexto), "TARNIVO", AEncrypt, -1, -1), cliente_(cliente) {}

bool TIntegracaoTarnivo::Ping() { return RespostaOnline(cliente_.Get(PedidoRest(FullURL(), "/api/auth/ping", tempoLimite_))); }

bool TIntegracaoTarnivo::Test(bool ARaise) {
    return TestePorPing(ARaise, [this] { return Ping(); }, [this](bool v) { SetCanSave(v); });
}

}  // namespace qvor::integracao
