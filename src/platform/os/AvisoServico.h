#pragma once
// Telling the service or session manager that started this program how it is doing, by the
// notification-socket protocol of the system's service manager: when the environment names a socket
// (NOTIFY_SOCKET, a path or "@" and an abstract name), one datagram with the state ("READY=1" once the
// program is up, "STOPPING=1" when it begins to close) is sent to it. Without the variable nothing
// happens. Answers whether the state was sent.
#include <string>

namespace qvor::os {

bool AvisaGerenciadorServico(const std::string& estado);

}  // namespace qvor::os
