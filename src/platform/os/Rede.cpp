#include "platform/os/Rede.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace qvor::os {

namespace {

// Route flags (linux/route.h) and interface flags (linux/if.h).
constexpr unsigned long kRotaAtiva = 0x0001;    // RTF_UP
constexpr unsigned long kRotaRecusa = 0x0200;   // RTF_REJECT: an "unreachable" route
constexpr unsigned long kInterfaceAtiva = 0x1;  // IFF_UP
constexpr unsigned long kLoopback = 0x8;        // IFF_LOOPBACK

bool Hexadecimal(const std::string& texto, unsigned long& valor) {
    if (texto.empty()) return false;
    char* fim = nullptr;
    valor = std::strtoul(texto.c_str(), &fim, 16);
    return fim && *fim == '\0';
}

bool SoZeros(std::string_view texto) { return !texto.empty() && texto.find_first_not_of('0') == std::string_view::npos; }

std::string PrimeiraLinha(const std::string& caminho, bool& lida) {
    std::ifstream f(caminho);
    std::string linha;
    lida = f && std::getline(f, linha);
    return linha;
}

// Up, not the loopback, and not reported without its link: "up", or "unknown" for the interfaces that
// have no notion of a link (tunnels and other virtual ones).
bool InterfaceLigada(const FontesRede& fontes, const std::string& nome) {
    if (nome.empty()) return false;
    const std::string pasta = fontes.interfaces + "/" + nome + "/";
    bool lida = false;
    unsigned long flags = 0;
    const std::string texto = PrimeiraLinha(pasta + "flags", lida);  // "0x1003"
    if (!lida || !Hexadecimal(texto, flags)) return false;
    if (!(flags & kInterfaceAtiva) || (flags & kLoopback)) return false;
    const std::string estado = PrimeiraLinha(pasta + "operstate", lida);
    return lida && (estado == "up" || estado == "unknown");
}

// Whether `aceita` takes a line (split at blanks) of a routing table; a table that cannot be read has no
// line to take.
//   IPv4 ("/proc/net/route"): a heading, then interface, destination, gateway, flags, ..., mask (8th);
//   the default route has destination and mask 0.
//   IPv6 ("/proc/net/ipv6_route"): destination, prefix length, source, source prefix length, next hop,
//   metric, references, use, flags, interface; the default route has destination and prefix length 0.
template <typename Aceita>
bool AlgumaLinha(const std::string& caminho, bool comCabecalho, Aceita&& aceita) {
    std::ifstream f(caminho);
    if (!f) return false;
    std::string linha;
    if (comCabecalho && !std::getline(f, linha)) return false;
    while (std::getline(f, linha)) {
        std::istringstream campos(linha);
        std::vector<std::string> c;
        for (std::string s; campos >> s;) c.push_back(std::move(s));
        if (aceita(c)) return true;
    }
    return false;
}

bool RotaValida(const std::string& textoFlags) {
    unsigned long flags = 0;
    return Hexadecimal(textoFlags, flags) && (flags & kRotaAtiva) && !(flags & kRotaRecusa);
}

}  // namespace

bool LigadoAInternet(const FontesRede& fontes) {
    const bool ipv4 = AlgumaLinha(fontes.rotasIPv4, true, [&](const std::vector<std::string>& c) {
        return c.size() >= 8 && SoZeros(c[1]) && SoZeros(c[7]) && RotaValida(c[3]) && InterfaceLigada(fontes, c[0]);
    });
    if (ipv4) return true;
    return AlgumaLinha(fontes.rotasIPv6, false, [&](const std::vector<std::string>& c) {
        return c.size() >= 10 && c[0].size() == 32 && SoZeros(c[0]) && SoZeros(c[1]) && RotaValida(c[8]) &&
               InterfaceLigada(fontes, c[9]);
    });
}

}  // namespace qvor::os
