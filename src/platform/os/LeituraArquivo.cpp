#include "platform/os/LeituraArquivo.h"

#include <fstream>

namespace qvor::os {

namespace fs = std::filesystem;

LeituraArquivo ConfereArquivoComum(const fs::path& arquivo, std::uintmax_t maximo) {
    LeituraArquivo r;
    std::error_code ec;
    const fs::file_status st = fs::status(arquivo, ec);  // a link is followed
    if (ec || !fs::exists(st)) {
        r.situacao = SituacaoLeitura::NaoEncontrado;
        return r;
    }
    if (!fs::is_regular_file(st)) {
        r.situacao = SituacaoLeitura::NaoComum;
        return r;
    }
    r.tamanho = fs::file_size(arquivo, ec);
    if (ec) return r;
    r.situacao = r.tamanho > maximo ? SituacaoLeitura::GrandeDemais : SituacaoLeitura::Lido;
    return r;
}

LeituraArquivo LeArquivoComum(const fs::path& arquivo, std::uintmax_t maximo) {
    LeituraArquivo r = ConfereArquivoComum(arquivo, maximo);
    if (!r.Lido()) return r;
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) {
        r.situacao = SituacaoLeitura::Falhou;
        return r;
    }
    // straight into one string of the reported size, then one byte more to see whether the file ends there
    r.bytes.resize(static_cast<std::size_t>(r.tamanho));
    in.read(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
    r.bytes.resize(static_cast<std::size_t>(in.gcount()));
    char extra;
    if (in.get(extra)) {
        r.bytes.clear();
        r.bytes.shrink_to_fit();
        // a file of reported size 0 that has bytes is a pseudo-file; one that grew while read is read again
        // by the user's next choice, not here
        r.situacao = r.tamanho == 0 ? SituacaoLeitura::NaoComum : SituacaoLeitura::Falhou;
    }
    return r;
}

std::string MensagemLeituraArquivo(const LeituraArquivo& l, const std::string& caminho, std::uintmax_t maximo) {
    auto mb = [](std::uintmax_t b) { return std::to_string((b + 1024 * 1024 - 1) / (1024 * 1024)); };
    switch (l.situacao) {
        case SituacaoLeitura::Lido: return {};
        case SituacaoLeitura::NaoEncontrado: return "O arquivo " + caminho + " não foi encontrado!";
        case SituacaoLeitura::NaoComum:
            return "O arquivo " + caminho + " não é um arquivo comum (é um dispositivo, uma fila, uma pasta ou um arquivo do sistema): ele não "
                   "foi lido!";
        case SituacaoLeitura::GrandeDemais:
            return "O arquivo " + caminho + " tem " + mb(l.tamanho) + " MB, mais que o limite de " + mb(maximo) + " MB: ele não foi lido!";
        case SituacaoLeitura::Falhou: break;
    }
    return "Não foi possível ler o arquivo " + caminho + " (ele mudou durante a leitura ou não pôde ser aberto).";
}

}  // namespace qvor::os
