#pragma once
// A file chosen from outside read whole, after its kind and size are checked and before any byte is read:
// only a regular file (a link is followed; a device, a FIFO or a folder is refused, so /dev/zero is never
// read and a FIFO never blocks the reader), of at most `maximo` bytes. A file that gives more bytes than the
// size it reports (the kernel's pseudo-files under /proc report 0) is no regular file either: refused, and
// what was read of it is dropped. No widgets.
#include <cstdint>
#include <filesystem>
#include <string>

namespace qvor::os {

enum class SituacaoLeitura { Lido, NaoEncontrado, NaoComum, GrandeDemais, Falhou };

struct LeituraArquivo {
    SituacaoLeitura situacao = SituacaoLeitura::Falhou;
    std::uintmax_t tamanho = 0;  // the size the file reports (GrandeDemais: its size)
    std::string bytes;           // the whole file (Lido only)
    bool Lido() const { return situacao == SituacaoLeitura::Lido; }
};

LeituraArquivo LeArquivoComum(const std::filesystem::path& arquivo, std::uintmax_t maximo);

// The kind and size checks alone, before a reader that reads by itself: Lido when the file may be read.
LeituraArquivo ConfereArquivoComum(const std::filesystem::path& arquivo, std::uintmax_t maximo);

// The Portuguese message of a refusal ("" for Lido): the file named as `caminho`, the limit in MB.
std::string MensagemLeituraArquivo(const LeituraArquivo& leitura, const std::string& caminho, std::uintmax_t maximo);

}  // namespace qvor::os
