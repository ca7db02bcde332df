/*
 * Keeps an INI file as a list of UTF-8 lines and edits it in place, so that text it does not
 * understand survives a rewrite. DeBytes settles encoding and line ends and splits the lines;
 * Procurar finds a section and key by scanning them anew on each call, and the reading and editing
 * methods work from the positions it returns. Bytes reverses DeBytes, and Salvar puts the result
 * on disk through a temporary file. FonteIniArquivos adds a cache of parsed files shared under a
 * mutex, checked against the file's state on each read.
 */
#include "platform/os/Ini.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <unistd.h>

#include "platform/os/Caminho.h"

namespace qvor::os {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character (the byte maps to itself).
constexpr char32_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes one code point in one to four bytes by its range: U+20AC falls in the three-byte branch
// and gives E2 82 AC. It does not check the code point; callers pass values from a byte or from
// the table.
void PutUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at i; returns false when it is not valid.
bool ProximoUtf8(std::string_view s, size_t& i, char32_t& c) {
    // Needs i below s.size(). On success i moves past the sequence; on failure it stays put, so a
    // caller that goes on must advance it, and c may hold a partial value.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int n = 0;
    if (b0 < 0x80) { c = b0; ++i; return true; }
    if ((b0 & 0xE0) == 0xC0) { n = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { n = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { n = 3; c = b0 & 0x07; }
    else return false;
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size()) return false;
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    // an overlong form, a surrogate's code (U+D800-U+DFFF) or a code past U+10FFFF is no UTF-8
    if ((n == 1 && c < 0x80) || (n == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
        (n == 3 && (c < 0x10000 || c > 0x10FFFF)))
        return false;
    i += n + 1;
    return true;
}

// Returns a view into the argument, as do NomeSecao and NomeChave, so the line must outlive the
// result and stay unchanged meanwhile. The "\r" is cut only at the end.
std::string_view SemBrancos(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

// The name of a section header line ("[name]"), or nothing.
std::optional<std::string_view> NomeSecao(std::string_view linha) {
    linha = SemBrancos(linha);
    if (linha.size() < 2 || linha.front() != '[') return std::nullopt;
    const auto fim = linha.find(']');
    if (fim == std::string_view::npos) return std::nullopt;
    // Text after the first "]" is ignored, and "[]" is a section with an empty name.
    return SemBrancos(linha.substr(1, fim - 1));
}

// The key of an entry line ("key=value"), or nothing for comments and other lines.
std::optional<std::string_view> NomeChave(std::string_view linha) {
    const auto t = SemBrancos(linha);
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    // The first "=" ends the key, so later ones belong to the value: "a=b=c" is key "a" with value
    // "b=c".
    const auto eq = linha.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return SemBrancos(linha.substr(0, eq));
}

// Expects a line for which NomeChave gave a key, which guarantees the "=". A ";" after the value
// is not treated as a comment and stays part of it.
std::string ValorDe(std::string_view linha) {
    auto v = SemBrancos(linha.substr(linha.find('=') + 1));
    // The length check keeps a value that is one lone quote from being taken as an enclosing pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
}

}  // namespace

bool Utf8Valido(std::string_view bytes) {
    char32_t c;
    for (size_t i = 0; i < bytes.size();)
        if (!ProximoUtf8(bytes, i, c)) return false;
    return true;
}

std::string Win1252ParaUtf8(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size());
    for (unsigned char b : bytes) {
        char32_t c = b;
        // Bytes from 0xA0 up and those with a 0 in the table keep their own number as code point.
        if (b >= 0x80 && b <= 0x9F && kCp1252[b - 0x80] != 0) c = kCp1252[b - 0x80];
        PutUtf8(r, c);
    }
    return r;
}

std::string Utf8ParaWin1252(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        char32_t c;
        // Each undecodable byte becomes one "?", and decoding resumes at the next byte.
        if (!ProximoUtf8(texto, i, c)) { r.push_back('?'); ++i; continue; }
        // These code points equal their Windows-1252 byte; the range 0x80 to 0x9F is left to the
        // table search below.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) { r.push_back(static_cast<char>(c)); continue; }
        char byte = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252[k] == c || (kCp1252[k] == 0 && c == static_cast<char32_t>(0x80 + k))) {
                byte = static_cast<char>(0x80 + k);  // the five bytes without a character map to themselves
                break;
            }
        r.push_back(byte);
    }
    return r;
}

ArquivoIni ArquivoIni::DeBytes(std::string_view bytes) {
    ArquivoIni ini;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        // The mark alone decides for UTF-8: the bytes after it are kept unconverted even when they
        // are not valid.
        ini.utf8_ = true;
        ini.bom_ = true;
    }
    bool temAlto = false;
    for (unsigned char b : bytes) if (b >= 0x80) { temAlto = true; break; }
    // A pure ASCII file leaves utf8_ false, as both encodings agree on it. Accented text added
    // later is therefore written as Windows-1252.
    if (temAlto && Utf8Valido(bytes)) ini.utf8_ = true;
    const std::string texto = ini.utf8_ || !temAlto ? std::string(bytes) : Win1252ParaUtf8(bytes);
    // A text without any line break counts as CR LF, like a new file.
    ini.crlf_ = texto.find("\r\n") != std::string::npos || texto.find('\n') == std::string::npos;
    // Remembered separately because the split gives the same lines for "a" and "a\n"; Bytes needs
    // it to tell them apart.
    ini.quebraFinal_ = texto.empty() || texto.back() == '\n';
    size_t ini0 = 0;
    while (ini0 < texto.size()) {
        auto fim = texto.find('\n', ini0);
        if (fim == std::string::npos) fim = texto.size();
        std::string linha = texto.substr(ini0, fim - ini0);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        ini.linhas_.push_back(std::move(linha));
        ini0 = fim + 1;
    }
    return ini;
}

std::optional<ArquivoIni> ArquivoIni::Ler(const std::string& caminho) {
    SistemaArquivosReal real;
    return Ler(real, caminho);
}

std::optional<ArquivoIni> ArquivoIni::Ler(const ISistemaArquivos& arquivos, const std::string& caminho) {
    auto bytes = arquivos.LerArquivo(caminho);
    if (!bytes) return std::nullopt;
    return DeBytes(*bytes);
}

// Returns line indexes, npos where nothing was found; they hold only until linhas_ changes. Only
// the first section of a given name is searched, so keys in a later section with the same name are
// not seen. An empty key means that just the section is wanted.
ArquivoIni::Local ArquivoIni::Procurar(std::string_view secao, std::string_view chave) const {
    Local l;
    for (size_t i = 0; i < linhas_.size(); ++i) {
        auto nome = NomeSecao(linhas_[i]);
        if (!nome) continue;
        // Any header after the match closes the section, whatever its name.
        if (l.secao != npos) { l.fim = i; break; }
        if (IguaisSemCaixa(*nome, SemBrancos(secao))) l.secao = i;
    }
    if (l.secao == npos) return l;
    // The last section has no header after it and runs to the end of the file.
    if (l.fim == npos) l.fim = linhas_.size();
    if (!chave.empty())
        for (size_t i = l.secao + 1; i < l.fim; ++i) {
            auto k = NomeChave(linhas_[i]);
            if (k && IguaisSemCaixa(*k, SemBrancos(chave))) { l.chave = i; break; }
        }
    return l;
}

std::string ArquivoIni::LerTexto(std::string_view secao, std::string_view chave, std::string_view padrao) const {
    const auto l = Procurar(secao, chave);
    if (l.chave == npos) return std::string(padrao);
    return ValorDe(linhas_[l.chave]);
}

bool ArquivoIni::ExisteChave(std::string_view secao, std::string_view chave) const { return Procurar(secao, chave).chave != npos; }

bool ArquivoIni::ExisteSecao(std::string_view secao) const { return Procurar(secao, {}).secao != npos; }

std::vector<std::string> ArquivoIni::Secoes() const {
    std::vector<std::string> r;
    // Names come in file order, and a repeated section is listed each time.
    for (const auto& linha : linhas_)
        if (auto n = NomeSecao(linha)) r.emplace_back(*n);
    return r;
}

std::vector<std::string> ArquivoIni::Chaves(std::string_view secao) const {
    std::vector<std::string> r;
    const auto l = Procurar(secao, {});
    if (l.secao == npos) return r;
    for (size_t i = l.secao + 1; i < l.fim; ++i)
        if (auto k = NomeChave(linhas_[i])) r.emplace_back(*k);
    return r;
}

void ArquivoIni::EscreverTexto(std::string_view secao, std::string_view chave, std::string_view valor) {
    const auto l = Procurar(secao, chave);
    if (l.chave != npos) {
        // Keeps the key's spelling from the file, not the caller's. NomeChave has a value here
        // because Procurar only reports lines where it found a key. Blanks around the key and the
        // "=" are not kept.
        const std::string nome(*NomeChave(linhas_[l.chave]));
        linhas_[l.chave] = nome + "=" + std::string(valor);
        return;
    }
    const std::string entrada = std::string(SemBrancos(chave)) + "=" + std::string(valor);
    if (l.secao != npos) {
        // Steps back over trailing blank lines so the gap before the next section stays: with
        // "[A]", "x=1", "", "[B]" the entry goes in at index 2, before the blank line. It stops
        // right after the header if the section is empty.
        size_t pos = l.fim;
        while (pos > l.secao + 1 && SemBrancos(linhas_[pos - 1]).empty()) --pos;
        linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(pos), entrada);
        return;
    }
    // Sets the new section off with a blank line, unless the file is empty or already ends in one.
    if (!linhas_.empty() && !SemBrancos(linhas_.back()).empty()) linhas_.emplace_back();
    linhas_.push_back("[" + std::string(SemBrancos(secao)) + "]");
    linhas_.push_back(entrada);
    quebraFinal_ = true;
}

void ArquivoIni::ApagarChave(std::string_view secao, std::string_view chave) {
    const auto l = Procurar(secao, chave);
    // Only the first matching line goes; a duplicate further down the section then becomes the one
    // that is read.
    if (l.chave != npos) linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(l.chave));
}

void ArquivoIni::ApagarSecao(std::string_view secao) {
    const auto l = Procurar(secao, {});
    if (l.secao != npos)
        linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(l.secao), linhas_.begin() + static_cast<std::ptrdiff_t>(l.fim));
}

std::string ArquivoIni::Bytes() const {
    std::string texto;
    const char* fim = crlf_ ? "\r\n" : "\n";
    for (size_t i = 0; i < linhas_.size(); ++i) {
        texto += linhas_[i];
        // Line ends go between lines, and after the last one only if quebraFinal_ says so.
        if (i + 1 < linhas_.size() || quebraFinal_) texto += fim;
    }
    if (bom_) return "\xEF\xBB\xBF" + texto;
    return utf8_ ? texto : Utf8ParaWin1252(texto);
}

bool ArquivoIni::Salvar(const std::string& caminho) const {
    // An existing file found under another letter case is replaced under its own name, so no
    // second file appears beside it.
    const std::string destino = EncontrarSemCaixa(caminho).value_or(caminho);
    // The temporary file sits in the destination's folder because rename does not work across file
    // systems; the process number keeps two processes from sharing one name.
    const std::string temp = destino + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const std::string b = Bytes();
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
        // Closed and checked before the rename, since buffered data may fail to reach the disk
        // only at this point; the old file is still untouched then.
        out.close();
        if (!out) { std::remove(temp.c_str()); return false; }
    }
    std::error_code ec;
    std::filesystem::rename(temp, destino, ec);
    if (ec) { std::remove(temp.c_str()); return false; }
    return true;
}

// The cache behind FonteIniArquivos; mutex guards porCaminho. Entries are keyed by the path
// exactly as the caller wrote it, so two spellings of one file are kept twice, and entries are
// replaced but never removed.
struct FonteIniArquivos::Lidos {
    struct Lido {
        IdentidadeArquivo estado;
        // Shared and const, so a thread can go on reading its copy after unlocking while another
        // replaces the entry.
        std::shared_ptr<const ArquivoIni> ini;
    };
    std::mutex mutex;
    std::map<std::string, Lido> porCaminho;
};

// Only a reference to arquivos is kept, so it must outlive this object.
FonteIniArquivos::FonteIniArquivos(const ISistemaArquivos& arquivos)
    : arquivos_(arquivos), lidos_(std::make_unique<Lidos>()) {}

// Defined here, where Lidos is a complete type; unique_ptr cannot delete it from the header, which
// only declares it.
FonteIniArquivos::~FonteIniArquivos() = default;

std::string FonteIniArquivos::LerTexto(const std::string& caminhoArquivo, std::string_view secao, std::string_view chave,
                                       std::string_view padrao) const {
    const auto estado = arquivos_.Identidade(caminhoArquivo);
    // With no state to compare, the cache is skipped and the file is read on every call.
    if (estado) {
        std::shared_ptr<const ArquivoIni> guardado;
        {
            std::lock_guard<std::mutex> l(lidos_->mutex);
            auto it = lidos_->porCaminho.find(caminhoArquivo);
            if (it != lidos_->porCaminho.end() && it->second.estado.MesmoEstado(*estado)) guardado = it->second.ini;
        }
        if (guardado) return guardado->LerTexto(secao, chave, padrao);
    }
    // Read and parsed outside the lock, so a slow file does not hold up readers of others. Two
    // threads may parse the same file at once; the last to finish leaves its result in the cache.
    auto ini = ArquivoIni::Ler(arquivos_, caminhoArquivo);
    if (!ini) return std::string(padrao);
    // Taken before the parsed file is moved into the cache below, which leaves *ini unusable.
    std::string valor = ini->LerTexto(secao, chave, padrao);
    // the state found before the read: a change during the read leaves the file in another one
    if (estado && estado->assentado) {
        std::lock_guard<std::mutex> l(lidos_->mutex);
        lidos_->porCaminho[caminhoArquivo] = {*estado, std::make_shared<const ArquivoIni>(std::move(*ini))};
    }
    return valor;
}

}  // namespace qvor::os
