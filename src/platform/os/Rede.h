#pragma once
// Whether this machine is connected to the Internet, as the kernel's routing tables tell it.
#include <string>

namespace qvor::os {

// Where the kernel shows its routes and its network interfaces; tests point them at files of their own.
struct FontesRede {
    std::string rotasIPv4 = "/proc/net/route";
    std::string rotasIPv6 = "/proc/net/ipv6_route";
    std::string interfaces = "/sys/class/net";  // one folder per interface, with its "flags" and "operstate"
};

// True when there is a default route (IPv4 or IPv6, not a refusing one) through an interface that is up and
// is not the loopback. What cannot be read counts as not connected: a table that cannot be opened gives no
// route, an interface whose state cannot be read is not up.
bool LigadoAInternet(const FontesRede& fontes = {});

}  // namespace qvor::os
