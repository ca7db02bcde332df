// The closing signals: recorded and passed through the pipe; a second one ends the process at once;
// the service manager's notification socket.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/os/AvisoServico.h"
#include "platform/os/Sinais.h"

using namespace qvor;

namespace {

// Each case runs in a child process of its own (the handlers and the recorded signal are per process).
TEST(SinaisEncerramento, TheFirstSignalIsRecordedAndPassedOn) {
    EXPECT_EXIT(
        {
            os::InstalaSinaisEncerramento();
            if (os::EncerramentoPedido() || os::LeSinalEncerramento() != 0) _exit(1);
            raise(SIGTERM);  // handled: the process goes on
            if (!os::EncerramentoPedido() || os::SinalEncerramento() != SIGTERM) _exit(2);
            if (os::LeSinalEncerramento() != SIGTERM || os::LeSinalEncerramento() != 0) _exit(3);
            _exit(os::CodigoSaidaSinal(os::SinalEncerramento()));
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

TEST(SinaisEncerramento, ASecondSignalEndsAtOnce) {
    for (int segundo : {SIGINT, SIGHUP, SIGTERM}) {
        EXPECT_EXIT(
            {
                os::InstalaSinaisEncerramento();
                raise(SIGHUP);
                raise(segundo);  // ends here, with the second signal's status
                _exit(0);
            },
            ::testing::ExitedWithCode(128 + segundo), "")
            << segundo;
    }
}

TEST(SinaisEncerramento, InstalledAgainOverAnotherHandler) {
    EXPECT_EXIT(
        {
            os::InstalaSinaisEncerramento();
            signal(SIGINT, SIG_IGN);  // a library putting its own in place
            os::InstalaSinaisEncerramento();
            raise(SIGINT);
            _exit(os::SinalEncerramento() == SIGINT ? 42 : 1);
        },
        ::testing::ExitedWithCode(42), "");
}

TEST(SinaisEncerramento, ExitStatusAndNames) {
    EXPECT_EQ(os::CodigoSaidaSinal(0), 0);
    EXPECT_EQ(os::CodigoSaidaSinal(SIGTERM), 143);
    EXPECT_EQ(os::CodigoSaidaSinal(SIGINT), 130);
    EXPECT_STREQ(os::NomeSinal(SIGHUP), "SIGHUP");
}

TEST(AvisoServico, SendsTheStateToTheNamedSocket) {
    unsetenv("NOTIFY_SOCKET");
    EXPECT_FALSE(os::AvisaGerenciadorServico("READY=1"));

    const std::string caminho = (std::filesystem::temp_directory_path() /
                                 ("qvor-aviso-" + std::to_string(getpid()) + ".sock")).string();
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, caminho.c_str(), sizeof a.sun_path - 1);
    unlink(caminho.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    setenv("NOTIFY_SOCKET", caminho.c_str(), 1);
    EXPECT_TRUE(os::AvisaGerenciadorServico("READY=1"));
    char buf[64] = {};
    EXPECT_EQ(recv(fd, buf, sizeof buf - 1, MSG_DONTWAIT), 7);
    EXPECT_STREQ(buf, "READY=1");
    setenv("NOTIFY_SOCKET", "relativo.sock", 1);  // neither a path nor an abstract name
    EXPECT_FALSE(os::AvisaGerenciadorServico("READY=1"));
    unsetenv("NOTIFY_SOCKET");
    close(fd);
    unlink(caminho.c_str());
}

}  // namespace
