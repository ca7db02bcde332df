/*
 * Converts BBCode text into an RTF document and a plain text without tags. Converte escapes the
 * whole input first, then ConverteNivel rewrites one level of tags at a time and calls itself on
 * each rewritten content, handing the formatting state down by value so that a tag can restore
 * what surrounded it. Fonts and colours receive their numbers during that walk, so Documento,
 * which writes both tables, has to run last. Conversion and tag removal spend one work budget
 * through Gasta; when it runs out, Converte delivers the text with its tags as written.
 */
#include "Libraries/BBCode4D.h"

// Must come before pcre2.h: it maps the unsuffixed pcre2 names to the 8-bit library, which takes
// UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace qvor::libraries {

namespace {

// Bounded matching: a hostile message can not make a pattern run away.
constexpr std::uint32_t kLimiteCasamento = 1'000'000;
constexpr std::uint32_t kLimiteProfundidade = 10'000;

// Limits of a conversion. A text beyond them is shown as plain text (its tags as written): longer than
// kTamanhoMaximo, tags nested deeper than kNiveisMaximos, more work than kTrabalhoPorByte times its
// length (a link's address and text both hold its content, so nested links double it per level), or a
// pattern reaching its own limit.
constexpr std::size_t kTamanhoMaximo = std::size_t(1) << 20;
constexpr int kNiveisMaximos = 32;
constexpr std::size_t kTrabalhoPorByte = 64;
// The floor of 4 MiB governs texts up to 65,536 bytes (4 MiB / 64); above that the budget grows
// with the length, up to 64 MiB for a text of kTamanhoMaximo.
constexpr std::size_t kTrabalhoMinimo = std::size_t(4) << 20;
constexpr std::size_t kEnderecoMaximo = 2048;  // longer "url" and "email" addresses are no addresses

// Internal signal that a limit was reached. Converte catches it and falls back to plain text, so
// it does not reach the caller as an error, unlike EBBCodeException.
struct LimiteExcedido {};

// Owns a compiled pattern together with its match limits and its result buffer. Each search
// overwrites that buffer, so one object must not be used by two threads at once; copying is
// disabled because the destructor frees the three handles.
class Padrao {
public:
    Padrao(std::string_view padrao, bool ignoraCaixa) {
        int erro = 0;
        PCRE2_SIZE deslocamento = 0;
        // With PCRE2_MATCH_INVALID_UTF a subject holding broken UTF-8 is still searched: the bad
        // bytes match nothing instead of making the call fail.
        std::uint32_t opcoes = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
        if (ignoraCaixa) opcoes |= PCRE2_CASELESS;
        codigo_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(padrao.data()), padrao.size(), opcoes,
                                &erro, &deslocamento, nullptr);
        // Throwing here leaks nothing, because the context and the match data are created only
        // after the pattern has compiled.
        if (!codigo_) {
            PCRE2_UCHAR msg[256];
            pcre2_get_error_message(erro, msg, sizeof msg);
            throw EBBCodeException(std::string("Expressão inválida: ") + reinterpret_cast<char*>(msg));
        }
        contexto_ = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(contexto_, kLimiteCasamento);
        pcre2_set_depth_limit(contexto_, kLimiteProfundidade);
        // Sized from the pattern, so there is room for every group it defines.
        dados_ = pcre2_match_data_create_from_pattern(codigo_, nullptr);
    }
    ~Padrao() {
        pcre2_match_data_free(dados_);
        pcre2_match_context_free(contexto_);
        pcre2_code_free(codigo_);
    }
    Padrao(const Padrao&) = delete;
    Padrao& operator=(const Padrao&) = delete;

    // Searches from byte offset `de`; true with the groups ready for Grupo/Inicio/Fim.
    bool Busca(std::string_view texto, std::size_t de) {
        // Only a view is kept, so the searched text must outlive the later calls to Grupo.
        texto_ = texto;
        if (de > texto.size()) return false;
        const int rc = pcre2_match(codigo_, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), de, 0,
                                   dados_, contexto_);
        if (rc == PCRE2_ERROR_NOMATCH) return false;
        if (rc < 0) {
            // Running into a limit is a property of the text and leads to the plain text fallback;
            // any other failure is reported as an error.
            if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT) throw LimiteExcedido{};
            throw EBBCodeException("Falha ao analisar o texto BBCode.");
        }
        return true;
    }
    bool Casa(std::string_view texto) { return Busca(texto, 0); }

    // Tells whether a group took part in the last match. The offsets lie in pairs, start at 2 *
    // grupo and end right after it; the number must be a group of the pattern.
    bool Tem(int grupo) const {
        const PCRE2_SIZE* v = pcre2_get_ovector_pointer(dados_);
        return v[2 * grupo] != PCRE2_UNSET;
    }
    std::size_t Inicio(int grupo = 0) const { return pcre2_get_ovector_pointer(dados_)[2 * grupo]; }
    std::size_t Fim(int grupo = 0) const { return pcre2_get_ovector_pointer(dados_)[2 * grupo + 1]; }
    // An unset group gives an empty text. The check comes first because its offsets are
    // PCRE2_UNSET, not positions in the text.
    std::string Grupo(int grupo) const {
        if (!Tem(grupo)) return {};
        return std::string(texto_.substr(Inicio(grupo), Fim(grupo) - Inicio(grupo)));
    }

private:
    pcre2_code* codigo_ = nullptr;
    pcre2_match_context* contexto_ = nullptr;
    pcre2_match_data* dados_ = nullptr;
    std::string_view texto_;
};

std::string Minusculas(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char is required: std::tolower is undefined for the negative values
    // that UTF-8 bytes can have as plain char.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Continues after each match and does not look at the inserted text again, so replacing a
// backslash by two comes to an end. `de` must not be empty, or the position would never advance.
std::string SubstituiTodos(std::string texto, std::string_view de, std::string_view por) {
    std::string r;
    std::size_t i = 0;
    for (std::size_t p; (p = texto.find(de, i)) != std::string::npos; i = p + de.size()) {
        r.append(texto, i, p - i);
        r.append(por);
    }
    r.append(texto, i, std::string::npos);
    return r;
}

// Goes through ICU because accented letters take several bytes in UTF-8, which a byte-wise
// conversion would miss. The result may have a different length.
std::string CaixaUnicode(const std::string& s, bool maiusculas) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    if (maiusculas) u.toUpper(); else u.toLower();
    std::string r;
    u.toUTF8String(r);
    return r;
}

std::string Letras(int n) {
    static constexpr std::string_view kAlfabeto = "abcdefghijklmnopqrstuvwxyz";
    std::string r;
    while (n > 0) {
        int k = n < 27 ? n : n / 26;
        // Keeps the index inside the alphabet once n / 26 exceeds 26, from n = 702 on.
        k = std::clamp(k, 1, 26);
        r += kAlfabeto[static_cast<std::size_t>(k - 1)];
        n -= 26 * k;
    }
    return r;
}

// Takes the largest value that still fits, over and over. The subtractive pairs have entries of
// their own, so 14 becomes X (4 left) and then IV. Zero and negative numbers give an empty text.
std::string Romano(int n) {
    static constexpr std::array<std::pair<int, std::string_view>, 13> kValores{{{1000, "M"}, {900, "CM"},
        {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"},
        {5, "V"}, {4, "IV"}, {1, "I"}}};
    std::string r;
    for (const auto& [v, s] : kValores)
        while (n >= v) { r += s; n -= v; }
    return r;
}

// Accepts a number only when it fills the whole text: "12px", an empty text and a value too large
// for int all give nullopt.
std::optional<int> Inteiro(std::string_view s) {
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // std::from_chars does not take a leading plus sign, so it is stepped over here.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

// Arguments are copied without being scanned, so a "%s" typed by the user inside a content stays
// as text. Conversions without an argument left produce nothing.
std::string Fmt(std::string_view modelo, std::initializer_list<std::string> args) {
    // Minimal "%s"/"%d" filler: every conversion takes the next argument as text.
    std::string r;
    auto it = args.begin();
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        if (modelo[i] == '%' && i + 1 < modelo.size() && (modelo[i + 1] == 's' || modelo[i + 1] == 'd')) {
            if (it != args.end()) r += *it++;
            ++i;
        } else {
            r += modelo[i];
        }
    }
    return r;
}

std::string N(int v) { return std::to_string(v); }

// Each template switches a format on, holds the content and switches the format off. The blank
// after a control word is its delimiter and is not shown; without it the first letters of the
// content would join the word. Keys are in lower case because ConverteNivel lowers the tag name
// before the look-up.
const std::map<std::string, std::string_view>& Estilos() {
    static const std::map<std::string, std::string_view> k{
        {"b", "\\b1 %s\\b0 "},          {"i", "\\i1 %s\\i0 "},
        {"u", "\\ul1 %s\\ul0 "},        {"s", "\\strike1 %s\\strike0 "},
        {"o", "\\out1 %s\\out0 "},      {"sub", "\\sub %s\\nosupersub "},
        {"sup", "\\super %s\\nosupersub "}, {"shadow", "\\shad1 %s\\shad0 "},
        {"small", "\\scaps1 %s\\scaps0 "},
    };
    return k;
}

// Keys are in lower case, as BBCodeCor lowers the name before looking it up; the values then pass
// through the same hexadecimal reading as a colour typed by the user.
const std::map<std::string, std::string_view>& NomesDeCores() {
    static const std::map<std::string, std::string_view> k{
        {"aqua", "#00FFFF"},   {"black", "#000000"}, {"blue", "#0000FF"},   {"fuschia", "#FF00FF"},
        {"gray", "#808080"},   {"green", "#008000"}, {"lime", "#00FF00"},   {"maroon", "#800000"},
        {"navy", "#000080"},   {"olive", "#808000"}, {"purple", "#800080"}, {"red", "#FF0000"},
        {"silver", "#C0C0C0"}, {"teal", "#008080"},  {"white", "#FFFFFF"},  {"yellow", "#FFFF00"},
        {"orange", "#FFA500"}, {"pink", "#FFC0CB"},  {"cyan", "#00FFFF"},   {"magenta", "#FF00FF"},
        {"brown", "#A52A2A"},  {"beige", "#F5F5DC"}, {"gold", "#FFD700"},   {"indigo", "#4B0082"},
        {"lavender", "#E6E6FA"}, {"violet", "#EE82EE"},
    };
    return k;
}

// The two slashes are mandatory and the scheme before them is optional, so "//host.com" passes and
// "host.com" does not. The lookaheads refuse IPv4 hosts in 10, 127, 169.254, 192.168 and 172.16 to
// 172.31. A named host needs at least one dot. The \x{...} ranges depend on the UTF option set in
// Padrao.
constexpr std::string_view kPadraoUrl =
    R"(^(?:(?:(?:https?|ftp):)?\/\/)(?:\S+(?::\S*)?@)?(?:(?!(?:10|127)(?:\.\d{1,3}){3})(?!(?:169\.254|192\.168)(?:\.\d{1,3}){2})(?!172\.(?:1[6-9]|2\d|3[0-1])(?:\.\d{1,3}){2})(?:[1-9]\d?|1\d\d|2[01]\d|22[0-3])(?:\.(?:1?\d{1,2}|2[0-4]\d|25[0-5])){2}(?:\.(?:[1-9]\d?|1\d\d|2[0-4]\d|25[0-4]))|(?:(?:[a-z0-9\x{00a1}-\x{ffff}][a-z0-9\x{00a1}-\x{ffff}_-]{0,62})?[a-z0-9\x{00a1}-\x{ffff}]\.)+(?:[a-z\x{00a1}-\x{ffff}]{2,}\.?))(?::\d{2,5})?(?:[/?#]\S*)?$)";
constexpr std::string_view kPadraoEmail = R"(^[\w\-\.]+@([\w-]+\.)+[\w-]{2,4}$)";

// RTF's hexadecimal notation for byte B7, which the Symbol font draws as a bullet; the label
// therefore has to be set in that font.
constexpr std::string_view kMarcador = "\\'B7";
// Entry 0 is the empty one Documento writes at the head of the colour table, so a link needs no
// call to NumeroCor.
constexpr int kCorHyperlink = 0;

}  // namespace

// False means the value has no colour form, and `cor` is left alone. Six characters, or seven
// starting with "#", count as a colour even when the digits are bad; then `cor` is reset to its
// default and the result is still true. "orange" becomes "#FFA500" and then 255, 165, 0.
bool BBCodeCor(std::string_view valor, TBBCodeCor& cor) {
    std::string v(valor);
    if (auto it = NomesDeCores().find(Minusculas(v)); it != NomesDeCores().end()) v = it->second;
    if (!(v.size() == 6 || (v.size() == 7 && v[0] == '#'))) return false;
    if (v[0] == '#') v.erase(0, 1);
    std::array<std::uint8_t, 3> c{};
    for (std::size_t i = 0; i < 3; ++i) {
        unsigned x = 0;
        auto [p, ec] = std::from_chars(v.data() + 2 * i, v.data() + 2 * i + 2, x, 16);
        // The second test catches a pair such as "1G", where from_chars succeeds but stops after
        // one digit.
        if (ec != std::errc() || p != v.data() + 2 * i + 2) { cor = {}; return true; }
        c[i] = static_cast<std::uint8_t>(x);
    }
    cor = {c[0], c[1], c[2]};
    return true;
}

// Conteudo is a view into the scanned text, so that text must stay alive while the tag is in use.
// The two positions are byte offsets into the same text.
struct TBBCode4D::Tag {
    std::string Nome;
    std::map<std::string, std::string> Atributos;
    std::string_view Conteudo;
    std::size_t Posicao = 0;  // of the opening tag
    std::size_t Fim = 0;      // just after the closing tag
};

namespace {

bool Palavra(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_';
}

// The next tag of `texto` from `de`, with its own closing tag, in one forward scan.
// A tag is "[", a name of word characters, any further characters up to "]" (its attributes) and "]".
// Its closing tag is found, allowing nesting, among the pieces written with the name as it stands (case
// counts): "[" and the name followed by anything up to "]" opens one level more, "[/" the name "]"
// closes one. No closing tag: the tag is unbalanced, and its level has no further tag.
constexpr std::string_view kAspasFechamento = "\xE2\x80\x9D";  // U+201D

// The closing quote mark takes three bytes against one for the straight quote, so callers work out
// how far to step. The bound is tested first because substr throws past the end.
bool Aspas(std::string_view t, std::size_t i) {
    return i < t.size() && (t[i] == '"' || t.substr(i, kAspasFechamento.size()) == kAspasFechamento);
}

// The pairs of an attribute text, in one scan: each "=" with the word characters just before it (the name,
// "default" when there are none), an optional opening quote (straight or U+201D), the value up to a quote
// of either kind or a line feed, an optional closing quote and one optional blank. A name given twice
// is an error.
std::map<std::string, std::string> Atributos(std::string_view texto) {
    std::map<std::string, std::string> r;
    std::size_t de = 0;
    for (std::size_t igual; (igual = texto.find('=', de)) != std::string_view::npos;) {
        // Stopping at `de` keeps a name from reaching back into the value before it.
        std::size_t inicio = igual;
        while (inicio > de && Palavra(texto[inicio - 1])) --inicio;
        std::string nome(texto.substr(inicio, igual - inicio));
        if (nome.empty()) nome = "default";
        std::size_t i = igual + 1;
        if (Aspas(texto, i)) i += texto[i] == '"' ? 1 : kAspasFechamento.size();
        const std::size_t inicioValor = i;
        while (i < texto.size() && texto[i] != '\n' && !Aspas(texto, i)) ++i;
        std::string valor(texto.substr(inicioValor, i - inicioValor));
        if (Aspas(texto, i)) i += texto[i] == '"' ? 1 : kAspasFechamento.size();
        if (i < texto.size() && texto[i] == ' ') ++i;
        if (!r.emplace(nome, std::move(valor)).second)
            throw EBBCodeException("Atributo \"" + nome + "\" repetido na tag BBCode.");
        // Always past the equals sign just read, which guarantees that the loop advances.
        de = i;
    }
    return r;
}

template <class TagT>
bool ProximaTag(std::string_view texto, std::size_t de, TagT& tag) {
    // The character after "[" must be a word character, so a stray closing tag such as "[/b]" or a
    // lone bracket is passed over as ordinary text.
    std::size_t p = texto.find('[', de);
    while (p != std::string_view::npos && !(p + 1 < texto.size() && Palavra(texto[p + 1]))) p = texto.find('[', p + 1);
    if (p == std::string_view::npos) return false;
    std::size_t q = p + 1;
    while (q < texto.size() && Palavra(texto[q])) ++q;
    const std::size_t fechaAbertura = texto.find(']', q);
    if (fechaAbertura == std::string_view::npos) return false;  // no "]" further on: no tag at all
    const std::string_view nome = texto.substr(p + 1, q - p - 1);
    const std::size_t fimAbertura = fechaAbertura + 1;

    int profundidade = 1;
    std::size_t pos = fimAbertura;
    std::size_t ini = 0;
    while (profundidade > 0) {
        ini = texto.find('[', pos);
        if (ini == std::string_view::npos) return false;
        const std::string_view resto = texto.substr(ini + 1);
        if (resto.substr(0, nome.size()) == nome) {
            const std::size_t f = texto.find(']', ini + 1 + nome.size());
            if (f == std::string_view::npos) return false;
            ++profundidade;
            pos = f + 1;
        } else if (resto.size() > nome.size() + 1 && resto[0] == '/' && resto.substr(1, nome.size()) == nome &&
                   resto[nome.size() + 1] == ']') {
            --profundidade;
            // The three extra bytes are "[", "/" and "]". In "[b]hi[/b]" the closing tag starts at
            // 5, so pos becomes 5 + 1 + 3 = 9, the end of the text.
            pos = ini + nome.size() + 3;
        } else {
            pos = ini + 1;
        }
    }
    tag.Posicao = p;
    tag.Nome = std::string(nome);
    // When the loop ends, ini still points at the "[" of the matching closing tag, which is where
    // the content stops: bytes 3 and 4 in "[b]hi[/b]".
    tag.Conteudo = texto.substr(fimAbertura, ini - fimAbertura);
    tag.Fim = pos;
    tag.Atributos = Atributos(texto.substr(q, fechaAbertura - q));
    return true;
}

// The text with each tag, from its opening to its closing, replaced by what `porTag` makes of it.
template <class TagT, class PorTag>
std::string TrocaTags(std::string_view texto, PorTag&& porTag) {
    std::string saida;
    std::size_t pos = 0;
    TagT tag;
    // Resumes after the closing tag, so tags inside the content are not visited here; porTag has
    // to recurse for them. What it returns is not scanned again at this level.
    while (ProximaTag(texto, pos, tag)) {
        saida.append(texto.substr(pos, tag.Posicao - pos));
        saida += porTag(tag);
        pos = tag.Fim;
    }
    // Also carries everything from an unbalanced tag onwards, unchanged, since ProximaTag gives up
    // there.
    saida.append(texto.substr(pos));
    return saida;
}

}  // namespace

std::unique_ptr<TBBCode4D> TBBCode4D::ParseBBCode(std::string_view AText) {
    std::unique_ptr<TBBCode4D> r(new TBBCode4D());
    r->FBBCode = std::string(AText);
    // An EBBCodeException, for instance from a repeated attribute, leaves through here and no
    // object is returned.
    r->Converte();
    return r;
}

// Only stores the RTF; nothing is converted back, so the BBCode and clear texts keep the state of
// a new object.
std::unique_ptr<TBBCode4D> TBBCode4D::ParseRTF(std::string_view AText) {
    std::unique_ptr<TBBCode4D> r(new TBBCode4D());
    r->FRichText = std::string(AText);
    return r;
}

// The number of a font of the table (names compared without regard to ASCII case), by one look-up.
int TBBCode4D::NumeroFonte(const std::string& nome) {
    std::string chave = nome;
    for (char& c : chave) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The size of FFonts is offered as the number and taken only if the name is new, and the push
    // right after keeps number and position equal. Calibri gets 0, Symbol may get 1, and "calibri"
    // finds 0 again. The table keeps the spelling that came first.
    const auto [it, nova] = FIndiceFontes.emplace(std::move(chave), static_cast<int>(FFonts.size()));
    if (nova) FFonts.push_back(nome);
    return it->second;
}

// The number of a colour of the table (1-based, the table's first entry being RTF's automatic one), by one
// look-up as the fonts.
int TBBCode4D::NumeroCor(const TBBCodeCor& cor) {
    // Packs the three components into one key, so pure red is 0xFF0000 and equal colours share an
    // entry whether they came by name or by digits.
    const std::uint32_t chave = (std::uint32_t(cor.Red) << 16) | (std::uint32_t(cor.Green) << 8) | std::uint32_t(cor.Blue);
    const auto [it, nova] = FIndiceCores.emplace(chave, static_cast<int>(FColors.size()) + 1);
    if (nova) FColors.push_back(cor);
    return it->second;
}

// RTF's reserved characters escaped and the line feeds made paragraph marks.
std::string TBBCode4D::Escapa(const std::string& texto) {
    // The backslash goes first: done after the braces, it would double the backslashes added to
    // escape them.
    std::string rtf = SubstituiTodos(texto, "\\", "\\\\");
    rtf = SubstituiTodos(rtf, "{", "\\{");
    rtf = SubstituiTodos(rtf, "}", "\\}");
    return SubstituiTodos(rtf, "\n", "\\par ");
}

void TBBCode4D::Converte() {
    FRichText = FBBCode;
    FClearText = FBBCode;
    // An empty text stays empty in all three forms, without even an RTF header.
    if (FBBCode.empty()) return;
    // Escaping before the conversion makes the user's braces and backslashes literal, while the
    // control words ConverteNivel adds afterwards keep their meaning. Square brackets are not
    // touched, so the tags are still found.
    const std::string rtf = Escapa(FRichText);
    // Clears the tables and registers the defaults, so black is always colour 1 and Calibri font
    // 0, the numbers Documento writes as fixed text. The size is in half points: 20 is 10 pt.
    auto inicia = [this](Estado& estado) {
        FFonts.clear();
        FIndiceFontes.clear();
        FColors.clear();
        FIndiceCores.clear();
        TBBCodeCor preto;
        BBCodeCor("#000000", preto);
        estado.Cor = NumeroCor(preto);
        estado.Tamanho = 20;
        estado.Fonte = NumeroFonte("Calibri");
        estado.Alinhamento = "left";
    };
    Estado estado;
    inicia(estado);
    // Set once for both passes: RemoveTags has only what ConverteNivel left.
    FTrabalho = std::max(kTrabalhoMinimo, FBBCode.size() * kTrabalhoPorByte);
    try {
        if (FBBCode.size() > kTamanhoMaximo) throw LimiteExcedido{};
        const std::string convertido = ConverteNivel(rtf, estado, 1);
        // Works on the unescaped text, so no RTF escapes show up in the clear text.
        FClearText = RemoveTags(FClearText, 1);
        FRichText = Documento(convertido);
    } catch (const LimiteExcedido&) {
        // Too long, too deep or too much work: the text as it is, its tags included.
        inicia(estado);
        FClearText = FBBCode;
        FRichText = Documento(rtf);
    }
}

void TBBCode4D::Gasta(std::size_t bytes, int nivel) {
    // Tested before subtracting, because FTrabalho is unsigned and would wrap around to a huge
    // budget. The whole text is level 1 and the content of an outermost tag level 2.
    if (nivel > kNiveisMaximos || bytes > FTrabalho) throw LimiteExcedido{};
    FTrabalho -= bytes;
}

// Handles the tags of one level. Each content is wrapped in its control words first and then
// converted again one level deeper, where its inner tags are found. `nivel` is this call's own
// copy and describes the surroundings of the tags; `dentro` starts from it and describes their
// inside. A name that no branch knows loses its tags but keeps its content, which is converted all
// the same.
std::string TBBCode4D::ConverteNivel(std::string_view texto, Estado nivel, int profundidade) {
    Gasta(texto.size(), profundidade);
    return TrocaTags<Tag>(texto, [&](const Tag& tag) {
        const std::string nome = Minusculas(tag.Nome);
        std::string conteudo(tag.Conteudo);
        Estado dentro = nivel;
        // The value written straight after the name, as in "[color=red]", which Atributos stores
        // as "default".
        auto valor = [&]() -> std::optional<std::string> {
            auto it = tag.Atributos.find("default");
            if (it == tag.Atributos.end()) return std::nullopt;
            return it->second;
        };

        if (auto it = Estilos().find(nome); it != Estilos().end()) {
            conteudo = Fmt(it->second, {conteudo});
        } else if (nome == "lower" || nome == "upper") {
            conteudo = CaixaUnicode(conteudo, nome == "upper");
        }

        if (nome == "color") {
            TBBCodeCor cor;
            if (auto v = valor(); v && BBCodeCor(*v, cor)) {
                dentro.Cor = NumeroCor(cor);
                // The closing code returns to the outer colour. With black as 1 and red as 2,
                // "[color=red]a[/color]" gives "\cf2 a\cf1 ". Size and font follow the same scheme
                // with \fs and \f.
                conteudo = Fmt("\\cf%d %s\\cf%d ", {N(dentro.Cor), conteudo, N(nivel.Cor)});
            }
        } else if (nome == "size") {
            if (auto v = valor(); v && !v->empty()) {
                // The number goes to \fs as it is, so 24 means 12 pt. A value that is not a number
                // keeps the outer size.
                dentro.Tamanho = Inteiro(*v).value_or(nivel.Tamanho);
                conteudo = Fmt("\\fs%d %s\\fs%d ", {N(dentro.Tamanho), conteudo, N(nivel.Tamanho)});
            }
        } else if (nome == "font") {
            if (auto v = valor(); v && !v->empty()) {
                dentro.Fonte = NumeroFonte(*v);
                conteudo = Fmt("\\f%d %s\\f%d ", {N(dentro.Fonte), conteudo, N(nivel.Fonte)});
            }
        } else if (nome == "align") {
            if (auto v = valor()) {
                const std::string a = Minusculas(*v);
                if (a == "left" || a == "center" || a == "right" || a == "justify") {
                    dentro.Alinhamento = a;
                    // The first letters l, c, r and j are exactly the endings of RTF's \ql, \qc,
                    // \qr and \qj.
                    conteudo = Fmt("\\pard\\q%s %s", {std::string(1, a[0]), conteudo});
                }
            }
        } else if (nome == "list" || nome == "ul" || nome == "ol") {
            // An empty type stands for bullets. A type outside the accepted ones leaves the
            // content without list formatting.
            std::string tipo = nome == "ol" ? "1" : nome == "ul" ? "" : valor().value_or("");
            if (tipo.empty() || tipo == "1" || tipo == "a" || tipo == "A" || tipo == "i" || tipo == "I") {
                nivel.TipoLista = tipo;
                dentro.TipoLista = tipo;
                // Line breaks inside the list are removed because each item ends with its own \par
                // and would otherwise be followed by empty paragraphs. It has to happen now,
                // before the items are converted and add theirs.
                conteudo = Fmt("\\pard %s\\pard ", {SubstituiTodos(conteudo, "\\par ", "")});
            }
        } else if (nome == "li") {
            // The lambda captures `nivel` by reference, so the increment lasts and the next "li"
            // of this level gets the following number.
            const int n = nivel.Contador++;
            const std::string& tipo = nivel.TipoLista;
            std::string rotulo, definicao;
            int fonteRotulo = nivel.Fonte;
            if (tipo.empty()) {
                fonteRotulo = NumeroFonte("Symbol");
                rotulo = std::string(kMarcador);
                definicao = Fmt("{\\*\\pn\\pnlvlblt\\pnf%d\\pnindent0{\\pntxtb%s}}", {N(fonteRotulo), rotulo});
            } else if (tipo == "a" || tipo == "A") {
                rotulo = " " + Letras(n) + ".";
                definicao = Fmt("{\\*\\pn\\pnlvlbody\\pnf%d\\pnindent0\\pnstart1\\pnlcltr{\\pntxta.}}", {N(nivel.Fonte)});
            } else if (tipo == "i" || tipo == "I") {
                rotulo = " " + Romano(n) + ".";
                definicao = Fmt("{\\*\\pn\\pnlvlbody\\pnf%d\\pnindent0\\pnstart1\\pnucrm{\\pntxta.}}", {N(nivel.Fonte)});
            } else {
                rotulo = " " + std::to_string(n) + ".";
                definicao = Fmt("{\\*\\pn\\pnlvlbody\\pnf%d\\pnindent0\\pnstart1\\pndec{\\pntxta.}}", {N(nivel.Fonte)});
            }
            if (tipo == "A" || tipo == "I")
                std::transform(rotulo.begin(), rotulo.end(), rotulo.begin(),
                               [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
            // The paragraph numbering group accompanies number 1 only; other items carry just
            // their label text.
            if (n != 1) definicao.clear();
            rotulo = Fmt("%s\\tab", {rotulo});
            // The blank that starts a numbered label separates its digits from the font number: "
            // 1." gives "\f0 1.", where "1." alone would read as font 01. The bullet starts with a
            // backslash and needs none.
            conteudo = Fmt("{\\pntext\\f%d%s}%s %s\\par ", {N(fonteRotulo), rotulo, definicao, conteudo});
        } else if (nome == "url" || nome == "email") {
            const std::string endereco = valor().value_or(std::string(tag.Conteudo));
            // Compiled once per thread on first use; a plain static would share the match buffer
            // between threads.
            static thread_local Padrao url(kPadraoUrl, true);
            static thread_local Padrao email(kPadraoEmail, true);
            bool enderecoValido = false;
            if (endereco.size() <= kEnderecoMaximo) {
                // Matching is charged in advance at 64 units a byte. An address of 2,048 bytes
                // costs 131,072, so the 4 MiB floor covers 32 of them at most.
                Gasta(endereco.size() * kTrabalhoPorByte, profundidade);
                enderecoValido = nome == "url" ? url.Casa(endereco) : email.Casa(endereco);
            }
            if (enderecoValido) {
                // Both templates take the same six arguments in the same order. The trailing \f
                // and \fs put back the font and size that surround the link. An address that fails
                // the pattern leaves just the content, without a link.
                conteudo = Fmt(nome == "url"
                                   ? "{\\cf%d{\\field{\\*\\fldinst{HYPERLINK %s }}{\\fldrslt{%s\\ul0\\cf%d}}}}\\f%d\\fs%d "
                                   : "{\\cf%d{\\field{\\*\\fldinst{HYPERLINK mailto:%s }}{\\fldrslt{%s\\ul0\\cf%d}}}}\\f%d\\fs%d ",
                               {N(kCorHyperlink), endereco, conteudo, N(kCorHyperlink), N(nivel.Fonte),
                                N(nivel.Tamanho)});
            }
        } else if (nome == "img") {
            conteudo = "{\\field{\\*\\fldinst{INCLUDEPICTURE \"c:\\\\\\\\filename.bmp\" MERGEFORMAT \\\\d \\\\w3000 "
                       "\\\\h4500 \\\\pm1 \\\\px0 \\\\py0 \\\\pw0}}}";
        }

        dentro.Contador = nivel.Contador;
        // The counter has already moved on to the next item; inside this one the item's own number
        // is passed down.
        if (nome == "li") dentro.Contador = nivel.Contador - 1;
        return ConverteNivel(conteudo, dentro, profundidade + 1);
    });
}

// Keeps the contents and drops the tags at every depth, known names or not: "[b]a[i]b[/i][/b]"
// becomes "ab". List labels are not written out.
std::string TBBCode4D::RemoveTags(std::string_view texto, int profundidade) {
    Gasta(texto.size(), profundidade);
    return TrocaTags<Tag>(texto, [&](const Tag& tag) { return RemoveTags(tag.Conteudo, profundidade + 1); });
}


std::string TBBCode4D::Documento(const std::string& convertido) const {
    std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046\r\n";
    r += "{\\fonttbl ";
    // The position in FFonts is the number NumeroFonte handed out, so the order of the vector must
    // not change.
    for (std::size_t i = 0; i < FFonts.size(); ++i)
        r += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + FFonts[i] + ";}";
    // The semicolon right after \colortbl is the empty entry 0, which is why the first of FColors
    // answers to \cf1.
    r += "}\r\n{\\colortbl ;";
    for (const auto& c : FColors)
        r += "\\red" + std::to_string(c.Red) + "\\green" + std::to_string(c.Green) + "\\blue" + std::to_string(c.Blue) + ";";
    r += "}\r\n\\viewkind4\\uc1\r\n";
    // The default paragraph: left, black (the first colour) and Calibri (the first font), 10 pt. A text that
    // begins with a digit gets a delimiter first, or its digits would become part of the size.
    r += "\\pard\\ql\\cf1\\f0\\fs20";
    if (!convertido.empty() && std::isdigit(static_cast<unsigned char>(convertido.front()))) r += ' ';
    r += convertido;
    r += "}";
    return r;
}

}  // namespace qvor::libraries
