#pragma once
// The common ground of the kill tests: the test executable runs one of its own tests as a helper process
// (which kills itself with SIGKILL at a moment of its run), then the parent checks that the helper did die
// that way and that every database it touched validates clean.
//
//   const int estado = test::ExecutaAuxiliar("Suite.Auxiliar", {{"QVOR_MORTE_APOS", "12"}}, pasta / "filho.log");
//   test::EsperaMortoAForca(estado);
//   test::VerificaBancos(pasta);   // gfix -v -full on each QVOR*.FDB below `pasta`
//
// The helper test reads its moment with MomentoDaMorte() and skips when it is not run as a helper.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/wait.h>

#include "shell/DiarioPublicacao.h"
#include <unistd.h>

namespace qvor::test {

// The running test executable.
inline std::string ExecutavelAtual() {
    std::string exe(4096, '\0');
    exe.resize(static_cast<size_t>(std::max<ssize_t>(0, ::readlink("/proc/self/exe", exe.data(), exe.size()))));
    return exe;
}

// Runs the test `teste` of this executable as a helper process with the environment `ambiente` added, its
// output in `log`; answers its wait status.
inline int ExecutaAuxiliar(const std::string& teste, const std::vector<std::pair<std::string, std::string>>& ambiente,
                           const std::filesystem::path& log) {
    std::string comando;
    for (const auto& [nome, valor] : ambiente) comando += nome + "='" + valor + "' ";
    comando += "exec '" + ExecutavelAtual() + "' --gtest_filter=" + teste + " > '" + log.string() + "' 2>&1";
    return std::system(comando.c_str());
}

inline void EsperaMortoAForca(int estado) {
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "the helper was not killed: " << estado;
}

// In a helper process: the moment the parent chose (QVOR_MORTE_APOS), none when the test runs on its own.
inline std::optional<int> MomentoDaMorte() {
    const char* apos = std::getenv("QVOR_MORTE_APOS");
    if (!apos) return std::nullopt;
    return std::atoi(apos);
}
inline void MorreAgora() { ::kill(::getpid(), SIGKILL); }

// In a helper process: killed at the moment of the next publication named by `momento`, "<moment>:<k>" with
// the moment one of diario, afastado, renomeado, publicado, confirmado (see shell::MomentoPublicacao).
inline void MorreNaPublicacao(const std::string& momento) {
    const auto dois = momento.find(':');
    const std::string nome = momento.substr(0, dois);
    const int k = dois == std::string::npos ? 0 : std::atoi(momento.c_str() + dois + 1);
    using M = shell::MomentoPublicacao;
    const M alvo = nome == "diario" ? M::DiarioGravado
                   : nome == "afastado" ? M::Afastado
                   : nome == "renomeado" ? M::Renomeado
                   : nome == "publicado" ? M::Publicado
                                         : M::Confirmado;
    shell::DefineGanchoPublicacao([alvo, k](M m, int n) {
        if (m == alvo && n == k) MorreAgora();
    });
}

// `n` moments spread evenly over 1..total (the first and the last included), without repeats.
inline std::vector<int> MomentosEspalhados(int total, int n) {
    std::vector<int> r;
    if (total < 1 || n < 1) return r;
    for (int i = 0; i < n; ++i) {
        const int m = n == 1 ? total : 1 + static_cast<int>(static_cast<long long>(total - 1) * i / (n - 1));
        if (r.empty() || r.back() != m) r.push_back(m);
    }
    return r;
}

// Whether a validation summary ("Summary of validation errors" and its counts) reports page warnings only:
// pages a stopped process had taken and never linked, which the engine reclaims; an error of any kind counts.
inline bool ValidacaoSoComAvisos(const std::string& resumo) {
    std::istringstream linhas(resumo);
    for (std::string linha; std::getline(linhas, linha);) {
        while (!linha.empty() && (linha.back() == '\r' || linha.back() == ' ')) linha.pop_back();
        if (linha.empty() || linha == "-" || linha == "Summary of validation errors") continue;
        if (linha.find("warnings") == std::string::npos) return false;
    }
    return true;
}

// gfix -v -full on every QVOR*.FDB below `pasta`, after a sweep: the sweep backs out the record versions of the
// transactions the killed process left dead (a version can reach the disk before its index entries do, which
// validation would count as a broken index); what is left must validate with page warnings at most.
inline void VerificaBancos(const std::filesystem::path& pasta) {
    namespace fs = std::filesystem;
    const fs::path log = pasta / "gfix.log";
    for (const auto& e : fs::recursive_directory_iterator(pasta)) {
        if (e.path().extension() != ".FDB" || e.path().filename().string().rfind("QVOR", 0) != 0) continue;
        const std::string alvo = " -user SYSDBA '" + e.path().string() + "' > '" + log.string() + "' 2>&1";
        EXPECT_EQ(std::system(("gfix -sweep" + alvo).c_str()), 0) << e.path();
        EXPECT_EQ(std::system(("gfix -v -full" + alvo).c_str()), 0) << e.path();
        std::ifstream lido(log);
        const std::string resumo((std::istreambuf_iterator<char>(lido)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(ValidacaoSoComAvisos(resumo)) << e.path() << ": " << resumo;
    }
}

}  // namespace qvor::test
