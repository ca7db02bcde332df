/*
 * Sends one state text to the socket named by NOTIFY_SOCKET, opening and closing a socket per call
 * and keeping nothing between calls.
 */
#include "platform/os/AvisoServico.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace qvor::os {

bool AvisaGerenciadorServico(const std::string& estado) {
    const char* destino = getenv("NOTIFY_SOCKET");
    if (!destino || !*destino) return false;
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const size_t tamanho = strlen(destino);
    // A name filling sun_path is refused, which leaves a zero byte after a file path.
    if (tamanho >= sizeof endereco.sun_path || (destino[0] != '/' && destino[0] != '@')) return false;
    memcpy(endereco.sun_path, destino, tamanho);
    if (destino[0] == '@') endereco.sun_path[0] = '\0';  // an abstract name
    // The length covers just the name, since trailing zeros would count as part of an abstract
    // name.
    const socklen_t compr = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + tamanho);
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const ssize_t enviado = sendto(fd, estado.data(), estado.size(), MSG_NOSIGNAL,
                                   reinterpret_cast<const sockaddr*>(&endereco), compr);
    close(fd);
    return enviado == static_cast<ssize_t>(estado.size());
}

}  // namespace qvor::os
