// One libFuzzer target: the entry point named by QVOR_FUZZ_ALVO.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Entradas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    // The lookup runs once, on the first input, and later calls reuse the stored function pointer;
    // an unknown name aborts before any bytes are tried.
    static const qvor::fuzz::Entrada entrada = [] {
        for (const auto& a : qvor::fuzz::Alvos())
            if (std::strcmp(a.nome, QVOR_FUZZ_ALVO) == 0) return a.entrada;
        std::fprintf(stderr, "alvo desconhecido: %s\n", QVOR_FUZZ_ALVO);
        std::abort();
    }();
    return entrada(dados, tamanho);
}
