/*
 * Decides from text files whether a machine has a way out to the internet. Each case describes a
 * pretend machine: the IPv4 and IPv6 route tables in the layout of Linux's /proc/net, and a folder
 * for each interface holding its flags and link state. The fixture writes these to a temporary
 * folder and passes the paths in, so the real network of the test machine plays no part. The
 * answer is true only when a usable default route leads through an interface that is up.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/os/Rede.h"

namespace fs = std::filesystem;
using namespace qvor;

namespace {

// The IPv4 table starts with this heading, and the reader skips its first line without looking at
// it. The IPv6 table has none.
const char* const kCabecalhoIPv4 = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A local network route and the kernel's own routes of the loopback: present on every machine, none a way out.
const char* const kRedeLocal = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Prefix lengths are in hex, so 80 means 128 bits, a single address. The second line has prefix 00
// like a default route, but its flags hold 200, which marks a refusing route, and lack 1, which
// marks one that is up.
const char* const kLoopbackIPv6 =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000000 0000000f 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";  // the "unreachable" default route

// Destination and mask are both zero, which makes this a default route. Flags 0003 combine up (1)
// and gateway (2).
std::string PadraoIPv4(const std::string& interface, const std::string& flags = "0003") {
    return interface + "\t00000000\t010200C0\t" + flags + "\t0\t0\t0\t00000000\t0\t0\t0\n";
}

std::string PadraoIPv6(const std::string& interface) {
    return "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
           "00000400 00000006 00000000 00000003     " + interface + "\n";
}

struct Interface {
    std::string flags;
    std::optional<std::string> estado = "up";  // nothing: no "operstate" file
};

struct Caso {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* nome;
    std::optional<std::string> ipv4;  // nothing: no file; "<pasta>": a folder where the file should be
    std::optional<std::string> ipv6;
    std::map<std::string, Interface> interfaces;
    bool ligado;
};

// The lowest bit of the flags means up: 0x1003 has it and 0x1002 does not. eth2 and wlan0 are up
// but have no working link. wg0 states "unknown", as tunnels do, and still counts; lo states the
// same but has the loopback bit 8.
const std::map<std::string, Interface> kMaquina = {
    {"lo", {"0x9", "unknown"}}, {"eth0", {"0x1003"}}, {"wg0", {"0x91", "unknown"}}, {"eth1", {"0x1002", "down"}},
    {"eth2", {"0x1003", "down"}}, {"wlan0", {"0x1003", "dormant"}}};

class LigadoAInternet : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        // Process number and object address keep tests that run at the same time in separate
        // folders.
        pasta_ = fs::temp_directory_path() / ("qvor-rede-" + std::to_string(getpid()) + "-" +
                                              std::to_string(reinterpret_cast<uintptr_t>(this)));
        // Clears what an interrupted earlier run may have left under the same name.
        fs::remove_all(pasta_);
        fs::create_directories(pasta_ / "net");
    }
    void TearDown() override { fs::remove_all(pasta_); }

    static void Escreve(const fs::path& caminho, const std::string& texto) {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before anything reads it.
        std::ofstream(caminho, std::ios::binary) << texto;
    }
    std::string Tabela(const char* nome, const std::optional<std::string>& conteudo) {
        const fs::path p = pasta_ / nome;
        // An absent value equals no text and fails the second test too, so nothing is created; the
        // path is returned all the same and then names a missing file.
        if (conteudo == "<pasta>") fs::create_directories(p);
        else if (conteudo) Escreve(p, *conteudo);
        return p.string();
    }

    fs::path pasta_;
};

TEST_P(LigadoAInternet, OnlyADefaultRouteThroughAnInterfaceThatIsUpCounts) {
    const Caso& c = GetParam();
    os::FontesRede f;
    f.rotasIPv4 = Tabela("route", c.ipv4);
    f.rotasIPv6 = Tabela("ipv6_route", c.ipv6);
    f.interfaces = (pasta_ / "net").string();
    for (const auto& [nome, i] : c.interfaces) {
        fs::create_directories(pasta_ / "net" / nome);
        Escreve(pasta_ / "net" / nome / "flags", i.flags + "\n");
        // Without a state the file is left out, which must count as not connected.
        if (i.estado) Escreve(pasta_ / "net" / nome / "operstate", *i.estado + "\n");
    }
    EXPECT_EQ(os::LigadoAInternet(f), c.ligado);
}

const std::string kSoLocal = std::string(kCabecalhoIPv4) + kRedeLocal;

// Most refused cases take a working setup and spoil one thing. Flags 0002 lack the up bit, and
// 0201 adds the refusing bit 200. A zero destination with mask 000000FF is a network and no
// default route. In HeadingOnlyIsNotARoute the only route stands where the heading belongs and is
// skipped. The cut IPv4 line ends before its mask, and the IPv6 line, cut at 120 characters, ends
// before its flags and interface name. An unreadable table counts as empty, so the other one can
// still answer.
INSTANTIATE_TEST_SUITE_P(
    TabelasDeRotas, LigadoAInternet,
    ::testing::Values(
        Caso{"DefaultRouteIPv4", kSoLocal + PadraoIPv4("eth0"), kLoopbackIPv6, kMaquina, true},
        Caso{"DefaultRouteIPv6Only", kSoLocal, kLoopbackIPv6 + PadraoIPv6("eth0"), kMaquina, true},
        Caso{"TunnelWithoutALinkState", kSoLocal + PadraoIPv4("wg0"), std::nullopt, kMaquina, true},
        Caso{"OnlyTheLoopback", kSoLocal + PadraoIPv4("lo"), kLoopbackIPv6 + PadraoIPv6("lo"), kMaquina, false},
        Caso{"NoDefaultRoute", kSoLocal, kLoopbackIPv6, kMaquina, false},
        Caso{"InterfaceDown", kSoLocal + PadraoIPv4("eth1"), kLoopbackIPv6 + PadraoIPv6("eth1"), kMaquina, false},
        Caso{"InterfaceUpWithoutItsLink", kSoLocal + PadraoIPv4("eth2"), std::nullopt, kMaquina, false},
        Caso{"InterfaceNotYetAuthenticated", kSoLocal + PadraoIPv4("wlan0"), std::nullopt, kMaquina, false},
        Caso{"InterfaceUnknown", kSoLocal + PadraoIPv4("eth9"), PadraoIPv6("eth9"), kMaquina, false},
        Caso{"InterfaceStateUnreadable", kSoLocal + PadraoIPv4("eth0"), std::nullopt,
             {{"eth0", {"0x1003", std::nullopt}}}, false},
        Caso{"InterfaceFlagsNotANumber", kSoLocal + PadraoIPv4("eth0"), std::nullopt, {{"eth0", {"up"}}}, false},
        Caso{"RouteNotUp", kSoLocal + PadraoIPv4("eth0", "0002"), std::nullopt, kMaquina, false},
        Caso{"RouteRefusing", kSoLocal + PadraoIPv4("eth0", "0201"), std::nullopt, kMaquina, false},
        Caso{"RouteToANetworkOnly",
             kSoLocal + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n", std::nullopt, kMaquina, false},
        Caso{"HeadingOnlyIsNotARoute", PadraoIPv4("eth0"), std::nullopt, kMaquina, false},
        Caso{"CutLines", kSoLocal + "eth0\t00000000\t010200C0\t0003\n", PadraoIPv6("eth0").substr(0, 120),
             kMaquina, false},
        Caso{"TablesMissing", std::nullopt, std::nullopt, kMaquina, false},
        Caso{"TablesUnreadable", std::string("<pasta>"), std::string("<pasta>"), kMaquina, false},
        Caso{"OneTableUnreadableTheOtherAnswers", std::string("<pasta>"), PadraoIPv6("eth0"), kMaquina, true}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace
