#pragma once
// BBCode to rich text: the messages kept for each sent document ("[b]", "[color=...]", lists,
// links, ...) become an RTF document with its own font and colour tables, and a plain text
// without the tags. Pure logic over PCRE2 (UTF mode, bounded matching); the texts are UTF-8.
// One forward scan per level: time and memory grow with the text times its depth of tags, and a text
// too long (over 1 MB), too deep (over 32 nested tags) or too costly is shown as plain text.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qvor::libraries {

class EBBCodeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TBBCodeCor {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const TBBCodeCor&) const = default;
};

class TBBCode4D {
public:
    // Converts `AText` at once; an attribute given twice in one tag raises EBBCodeException.
    static std::unique_ptr<TBBCode4D> ParseBBCode(std::string_view AText);
    // Keeps `AText` as the rich text, for display only.
    static std::unique_ptr<TBBCode4D> ParseRTF(std::string_view AText);

    const std::string& BBCode() const { return FBBCode; }
    const std::string& RichText() const { return FRichText; }
    const std::string& ClearText() const { return FClearText; }
    const std::vector<std::string>& Fonts() const { return FFonts; }
    const std::vector<TBBCodeCor>& Colors() const { return FColors; }

private:
    struct Estado {
        int Cor = 0;
        int Tamanho = 20;
        int Fonte = 0;
        std::string Alinhamento = "left";
        std::string TipoLista;
        int Contador = 1;
    };
    struct Tag;

    TBBCode4D() = default;
    void Converte();
    static std::string Escapa(const std::string& texto);
    std::string ConverteNivel(std::string_view texto, Estado estado, int profundidade);
    std::string RemoveTags(std::string_view texto, int profundidade);
    // Takes `bytes` from the conversion's work allowance; past it, or deeper than the nesting limit,
    // the conversion gives up and the text is shown as it is.
    void Gasta(std::size_t bytes, int nivel);
    int NumeroFonte(const std::string& nome);
    int NumeroCor(const TBBCodeCor& cor);
    std::string Documento(const std::string& convertido) const;

    std::string FBBCode;
    std::string FRichText;
    std::string FClearText;
    std::vector<std::string> FFonts;
    std::unordered_map<std::string, int> FIndiceFontes;  // a font's name in lower case: its number in FFonts
    std::vector<TBBCodeCor> FColors;
    std::unordered_map<std::uint32_t, int> FIndiceCores;  // a colour's red, green and blue: its number in the table
    std::size_t FTrabalho = 0;
};

// A colour value as the "color" tag takes it: one of the known names, or six hexadecimal
// digits with an optional "#". False when the value is not accepted.
bool BBCodeCor(std::string_view valor, TBBCodeCor& cor);

}  // namespace qvor::libraries
