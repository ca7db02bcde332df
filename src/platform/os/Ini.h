#pragma once
// Configuration files in the Windows INI form ("[Section]", "Key=Value", ";" comment lines).
// Sections and keys match without regard to case, the first of duplicates wins when reading, and
// writing a key changes only its own line: every other line of the file (comments, blank lines,
// unknown sections, the order) stays as it was. A file is read as UTF-8 when it is valid UTF-8 with
// some non-ASCII byte (or starts with a UTF-8 byte-order mark), otherwise as Windows-1252, and is
// written back byte for byte in the encoding it was read in, the byte-order mark included.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/Ambiente.h"

namespace qvor::os {

class ArquivoIni {
public:
    ArquivoIni() = default;
    // Parses the bytes of a file.
    static ArquivoIni DeBytes(std::string_view bytes);
    // Reads a file; its name is matched without regard to case. Nothing when it does not exist or
    // cannot be read.
    static std::optional<ArquivoIni> Ler(const std::string& caminho);
    static std::optional<ArquivoIni> Ler(const ISistemaArquivos& arquivos, const std::string& caminho);

    // The value (blanks around it removed, one pair of enclosing quotes removed); padrao when the
    // section or the key is missing. A key present with an empty value answers the empty text.
    std::string LerTexto(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const;
    bool ExisteChave(std::string_view secao, std::string_view chave) const;
    bool ExisteSecao(std::string_view secao) const;
    std::vector<std::string> Secoes() const;
    std::vector<std::string> Chaves(std::string_view secao) const;

    // Sets a key: replaces its line when it exists, otherwise adds it after the last entry of the
    // section, otherwise adds the section at the end of the file.
    void EscreverTexto(std::string_view secao, std::string_view chave, std::string_view valor);
    void ApagarChave(std::string_view secao, std::string_view chave);
    // Removes a section: its header and every line up to the next section (the first of duplicates).
    void ApagarSecao(std::string_view secao);

    // The file's bytes, in the encoding and with the line ends it was read with (CR LF for a new file).
    std::string Bytes() const;
    // Writes the file atomically (temporary file, then rename); false on failure.
    bool Salvar(const std::string& caminho) const;

private:
    struct Local {
        size_t secao = npos;   // line of the section header
        size_t fim = npos;     // first line after the section
        size_t chave = npos;   // line of the key
    };
    static constexpr size_t npos = static_cast<size_t>(-1);
    Local Procurar(std::string_view secao, std::string_view chave) const;

    std::vector<std::string> linhas_;  // UTF-8, without line ends
    bool utf8_ = false;
    bool bom_ = false;  // read with a UTF-8 byte-order mark, written back with it
    bool crlf_ = true;
    bool quebraFinal_ = true;
};

// Reads configuration values from files through a file system; a change of the file takes effect at
// once (FonteIniArquivos reads a file again whenever it is not in the state it was last read in).
class IFonteIni {
public:
    virtual ~IFonteIni() = default;
    virtual std::string LerTexto(const std::string& caminhoArquivo, std::string_view secao, std::string_view chave,
                                 std::string_view padrao = {}) const = 0;
};

// Keeps the last reading of each file whose state the file system tells (ISistemaArquivos::Identidade)
// and that had settled by then; a read finds the file's state first and reads the file again only when
// the state differs. Safe to share between threads.
class FonteIniArquivos final : public IFonteIni {
public:
    explicit FonteIniArquivos(const ISistemaArquivos& arquivos);
    ~FonteIniArquivos() override;
    std::string LerTexto(const std::string& caminhoArquivo, std::string_view secao, std::string_view chave,
                         std::string_view padrao = {}) const override;

private:
    struct Lidos;
    const ISistemaArquivos& arquivos_;
    std::unique_ptr<Lidos> lidos_;
};

// Windows-1252 <-> UTF-8 for configuration texts. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 ... U+009D and back, so that every byte round-trips; a
// character without a Windows-1252 byte becomes "?".
std::string Win1252ParaUtf8(std::string_view bytes);
std::string Utf8ParaWin1252(std::string_view texto);
bool Utf8Valido(std::string_view bytes);

}  // namespace qvor::os
