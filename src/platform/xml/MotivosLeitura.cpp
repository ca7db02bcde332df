#include "platform/xml/MotivosLeitura.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace qvor::xml {

namespace {

std::string Limpa(std::string_view t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.remove_suffix(1);
    return std::string(t);
}

bool Contem(std::string_view t, std::string_view parte) { return t.find(parte) != std::string_view::npos; }

bool Comeca(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }

bool Termina(std::string_view t, std::string_view p) { return t.size() >= p.size() && t.substr(t.size() - p.size()) == p; }

// The parser's limits (without its "huge" option): a text, an attribute value or any one piece of markup
// of at most 10,000,000 bytes.
constexpr const char* kTextoGrande = "o texto de um elemento passa de 10.000.000 bytes, o maior que o leitor de XML aceita";
constexpr const char* kAtributoGrande = "o valor de um atributo passa de 10.000.000 bytes, o maior que o leitor de XML aceita";
constexpr const char* kComentarioGrande = "um comentário passa de 10.000.000 bytes, o maior que o leitor de XML aceita";
constexpr const char* kParteGrande =
    "uma parte do documento (uma tag com seus atributos, um comentário ou uma seção CDATA) passa de 10.000.000 bytes, o maior "
    "que o leitor de XML aceita";

// The number at the start of a text ("256 use ..." gives "256").
std::string Numero(std::string_view t) {
    std::size_t f = 0;
    while (f < t.size() && t[f] >= '0' && t[f] <= '9') ++f;
    return std::string(t.substr(0, f));
}

// "... line N" of the XML parser's texts as "(linha N)".
std::string Linhas(std::string t) {
    for (std::size_t p = t.find(" line "); p != std::string::npos; p = t.find(" line ", p + 1)) {
        std::size_t f = p + 6;
        while (f < t.size() && t[f] >= '0' && t[f] <= '9') ++f;
        if (f == p + 6) continue;
        t = t.substr(0, p) + " (linha " + t.substr(p + 6, f - p - 6) + ")" + t.substr(f);
    }
    return t;
}

struct Prefixo {
    const char* ingles;
    const char* portugues;
};

// The XML parser's messages: the text that follows the English head is kept (names, lines, characters).
const Prefixo kXml[] = {
    {"Premature end of data in tag ", "fim inesperado do arquivo dentro da tag "},
    {"Extra content at the end of the document", "há conteúdo depois do fim do documento"},
    {"Start tag expected, '<' not found", "esperava-se o início de uma tag ('<' não encontrado)"},
    {"Document is empty", "o documento está vazio"},
    {"StartTag: invalid element name", "nome de elemento inválido"},
    {"EndTag: '</' not found", "a tag de fechamento ('</') não foi encontrada"},
    {"Couldn't find end of Start Tag ", "não foi encontrado o fim da tag de abertura "},
    {"attributes construct error", "erro na escrita dos atributos"},
    {"Attribute ", "o atributo "},
    {"Unescaped '<' not allowed in attributes values", "'<' não é permitido no valor de um atributo"},
    {"AttValue: \" or ' expected", "esperavam-se aspas no valor do atributo"},
    {"expected '>'", "esperava-se '>'"},
    {"EntityRef: expecting ';'", "referência de entidade sem ';'"},
    {"xmlParseEntityRef: no name", "referência de entidade sem nome"},
    {"Input is not proper UTF-8, indicate encoding !", "o texto não está em UTF-8 válido; indique a codificação do arquivo"},
    {"Comment not terminated", "comentário não terminado"},
    {"CData section not finished", "seção CDATA não terminada"},
    {"XML declaration allowed only at the start of the document", "a declaração XML só é permitida no início do documento"},
    {"String not closed expecting \" or '", "texto entre aspas não terminado"},
    {"parsing XML declaration: '?>' expected", "esperava-se '?>' na declaração XML"},
    {"Unsupported encoding ", "codificação não suportada: "},
    {"Document labelled UTF-16 but has UTF-8 content", "o documento se diz UTF-16 mas está em UTF-8"},
    {"Char 0x", "caractere fora do permitido: 0x"},
    {"PCDATA invalid Char value ", "caractere inválido no texto: "},
    {"invalid character in attribute value", "caractere inválido no valor de um atributo"},
    {"Blank needed here", "falta um espaço aqui"},
};

// The parser's texts of the namespace rules that name nothing.
const Prefixo kRegrasNamespace[] = {
    {"xml namespace prefix mapped to wrong URI",
     "o prefixo xml é ligado a outro namespace que o seu (http://www.w3.org/XML/1998/namespace)"},
    {"xml namespace URI mapped to wrong prefix", "o namespace http://www.w3.org/XML/1998/namespace é ligado a outro prefixo que xml"},
    {"xml namespace URI cannot be the default namespace",
     "o namespace http://www.w3.org/XML/1998/namespace não pode ser o namespace padrão (xmlns)"},
    {"redefinition of the xmlns prefix is forbidden", "o prefixo xmlns não pode ser declarado"},
    {"reuse of the xmlns namespace name is forbidden", "o namespace http://www.w3.org/2000/xmlns/ não pode ser declarado"},
};


// The Portuguese head of each code of the parser (libxml2's xmlParserErrors).
const char* Cabeca(int codigo, std::string_view original) {
    switch (codigo) {
        case XML_ERR_INTERNAL_ERROR:
            if (Contem(original, "Excessive depth")) return "o documento tem elementos aninhados em níveis demais (no máximo 256)";
            if (Contem(original, "element content")) return "o conteúdo de um elemento não pôde ser lido";
            return "erro interno do leitor de XML";
        case XML_ERR_NO_MEMORY:
            if (Contem(original, "huge text node"))
                return "o texto de um elemento passa de 10.000.000 bytes, o maior que o leitor de XML aceita";
            if (Contem(original, "huge")) return "uma parte do documento passa do tamanho que o leitor de XML aceita";
            return "memória insuficiente para ler o documento";
        case XML_ERR_DOCUMENT_START: return "o documento não começa como um documento XML";
        case XML_ERR_DOCUMENT_EMPTY: return "o documento está vazio";
        case XML_ERR_DOCUMENT_END: return "há conteúdo depois do fim do documento";
        case XML_ERR_INVALID_HEX_CHARREF:
        case XML_ERR_INVALID_DEC_CHARREF:
        case XML_ERR_INVALID_CHARREF: return "referência de caractere inválida";
        case XML_ERR_INVALID_CHAR:
            if (Contem(original, "CharRef")) return "a referência numérica indica um caractere que o XML não permite";
            return "o documento tem um caractere que o XML não permite";
        case XML_ERR_CHARREF_AT_EOF:
        case XML_ERR_ENTITYREF_AT_EOF:
        case XML_ERR_PEREF_AT_EOF: return "o documento termina no meio de uma referência";
        case XML_ERR_CHARREF_IN_PROLOG:
        case XML_ERR_CHARREF_IN_EPILOG:
        case XML_ERR_ENTITYREF_IN_PROLOG:
        case XML_ERR_ENTITYREF_IN_EPILOG:
        case XML_ERR_PEREF_IN_PROLOG:
        case XML_ERR_PEREF_IN_EPILOG: return "há uma referência fora do elemento raiz";
        case XML_ERR_CHARREF_IN_DTD:
        case XML_ERR_ENTITYREF_IN_DTD:
        case XML_ERR_PEREF_IN_INT_SUBSET: return "referência não permitida na declaração do tipo de documento";
        case XML_ERR_ENTITYREF_NO_NAME:
        case XML_ERR_PEREF_NO_NAME: return "referência de entidade sem nome (um \"&\" solto)";
        case XML_ERR_ENTITYREF_SEMICOL_MISSING:
        case XML_ERR_PEREF_SEMICOL_MISSING: return "referência de entidade sem ';'";
        case XML_ERR_UNDECLARED_ENTITY:
        case XML_WAR_UNDECLARED_ENTITY:
            return "o documento usa uma entidade que não é declarada; só são aceitas &amp; &lt; &gt; &quot; &apos; e referências "
                   "numéricas";
        case XML_ERR_UNPARSED_ENTITY:
        case XML_ERR_ENTITY_IS_EXTERNAL:
        case XML_ERR_ENTITY_IS_PARAMETER:
        case XML_ERR_ENTITY_LOOP:
        case XML_ERR_ENTITY_BOUNDARY:
        case XML_ERR_ENTITY_PE_INTERNAL: return "o documento usa uma entidade que não é aceita";
        case XML_ERR_UNKNOWN_ENCODING:
        case XML_ERR_UNSUPPORTED_ENCODING: return "codificação não suportada";
        case XML_ERR_STRING_NOT_STARTED: return "esperavam-se aspas";
        case XML_ERR_STRING_NOT_CLOSED: return "texto entre aspas não terminado";
        case XML_ERR_NS_DECL_ERROR: return "declaração de namespace inválida";
        case XML_ERR_ENTITY_NOT_STARTED:
        case XML_ERR_ENTITY_NOT_FINISHED: return "declaração de entidade incompleta";
        case XML_ERR_LT_IN_ATTRIBUTE: return "'<' não é permitido no valor de um atributo";
        case XML_ERR_ATTRIBUTE_NOT_STARTED: return "esperavam-se aspas no valor do atributo";
        case XML_ERR_ATTRIBUTE_NOT_FINISHED:
        case XML_ERR_ATTRIBUTE_WITHOUT_VALUE: return "falta o valor de um atributo";
        case XML_ERR_ATTRIBUTE_REDEFINED: return "um atributo aparece duas vezes no mesmo elemento";
        case XML_ERR_LITERAL_NOT_STARTED:
        case XML_ERR_LITERAL_NOT_FINISHED: return "texto entre aspas não terminado";
        case XML_ERR_COMMENT_NOT_FINISHED: return "comentário não terminado";
        case XML_ERR_PI_NOT_STARTED:
        case XML_ERR_PI_NOT_FINISHED:
        case XML_ERR_RESERVED_XML_NAME: return "instrução de processamento inválida";
        case XML_ERR_NOTATION_NOT_STARTED:
        case XML_ERR_NOTATION_NOT_FINISHED:
        case XML_ERR_ATTLIST_NOT_STARTED:
        case XML_ERR_ATTLIST_NOT_FINISHED:
        case XML_ERR_MIXED_NOT_STARTED:
        case XML_ERR_MIXED_NOT_FINISHED:
        case XML_ERR_ELEMCONTENT_NOT_STARTED:
        case XML_ERR_ELEMCONTENT_NOT_FINISHED:
        case XML_ERR_XMLDECL_NOT_STARTED:
        case XML_ERR_DOCTYPE_NOT_FINISHED:
        case XML_ERR_EXT_SUBSET_NOT_FINISHED:
        case XML_ERR_CONDSEC_NOT_STARTED:
        case XML_ERR_CONDSEC_NOT_FINISHED:
        case XML_ERR_CONDSEC_INVALID:
        case XML_ERR_CONDSEC_INVALID_KEYWORD: return "declaração do tipo de documento (DOCTYPE) inválida";
        case XML_ERR_XMLDECL_NOT_FINISHED: return "esperava-se '?>' na declaração XML";
        case XML_ERR_CDATA_NOT_FINISHED: return "seção CDATA não terminada";
        case XML_ERR_MISPLACED_CDATA_END: return "']]>' não é permitido no texto";
        case XML_ERR_SPACE_REQUIRED: return "falta um espaço";
        case XML_ERR_NAME_REQUIRED: return "falta um nome (de elemento ou atributo)";
        case XML_ERR_NMTOKEN_REQUIRED:
        case XML_ERR_URI_REQUIRED:
        case XML_ERR_PUBID_REQUIRED:
        case XML_ERR_PCDATA_REQUIRED:
        case XML_ERR_VALUE_REQUIRED: return "falta um valor exigido pela declaração";
        case XML_ERR_LT_REQUIRED: return "esperava-se o início de uma tag ('<')";
        case XML_ERR_GT_REQUIRED: return "esperava-se '>' no fim da tag";
        case XML_ERR_LTSLASH_REQUIRED: return "esperava-se a tag de fechamento ('</')";
        case XML_ERR_EQUAL_REQUIRED: return "esperava-se '=' depois do nome do atributo";
        case XML_ERR_TAG_NAME_MISMATCH: return "a tag de fechamento não combina com a de abertura";
        case XML_ERR_TAG_NOT_FINISHED: return "fim inesperado do arquivo dentro de uma tag";
        case XML_ERR_STANDALONE_VALUE: return "valor inválido de standalone na declaração XML";
        case XML_ERR_ENCODING_NAME: return "nome de codificação inválido na declaração XML";
        case XML_ERR_HYPHEN_IN_COMMENT: return "'--' não é permitido dentro de um comentário";
        case XML_ERR_INVALID_ENCODING: return "o texto não está na codificação que o arquivo declara (ou não é UTF-8 válido)";
        case XML_ERR_EXT_ENTITY_STANDALONE:
        case XML_ERR_EXTRA_CONTENT: return "há conteúdo que não pertence a nenhum elemento";
        case XML_ERR_NOT_WELL_BALANCED: return "as tags de abertura e fechamento não se equilibram";
        case XML_ERR_VERSION_MISSING: return "a declaração XML não informa a versão";
        case XML_ERR_UNKNOWN_VERSION: return "versão de XML desconhecida";
        case XML_ERR_URI_FRAGMENT:
        case XML_ERR_INVALID_URI: return "endereço (URI) inválido";
        case XML_ERR_NAME_TOO_LONG: return "um nome passa do tamanho que o leitor de XML aceita";
        case XML_ERR_USER_STOP: return "a leitura foi interrompida";
        case XML_ERR_VERSION_MISMATCH: return "versão de XML diferente da declarada";
        case XML_ERR_NO_DTD: return "o documento não tem declaração do tipo de documento";
        case XML_NS_ERR_XML_NAMESPACE:
        case XML_NS_ERR_QNAME:
        case XML_NS_ERR_ATTRIBUTE_REDEFINED:
        case XML_NS_ERR_EMPTY:
        case XML_NS_ERR_COLON: return "nome ou declaração de namespace inválida";
        case XML_NS_ERR_UNDEFINED_NAMESPACE: return "o documento usa um prefixo de namespace que não declarou";
        case XML_WAR_NS_URI:
        case XML_WAR_NS_URI_RELATIVE: return "endereço de namespace inválido";
        case XML_IO_UNKNOWN:
        case XML_IO_ENOENT:
        case XML_IO_EACCES:
        case XML_IO_LOAD_ERROR:
        case XML_IO_NETWORK_ATTEMPT: return "o documento pede um arquivo ou endereço de fora, que não é lido";
        default: break;
    }
    return nullptr;
}

// The limits of the parser a fault tells.
enum class TipoLimite { Nenhum, Texto, Atributo, Comentario, Cdata, Instrucao, Parte, Profundidade, Memoria };

TipoLimite Limite(int codigo, std::string_view m) {
    if (Contem(m, "Excessive depth")) return TipoLimite::Profundidade;
    if (Contem(m, "huge text node")) return TipoLimite::Texto;
    if (Comeca(m, "AttValue length too long")) return TipoLimite::Atributo;
    if (Comeca(m, "Comment too big found")) return TipoLimite::Comentario;
    if (Comeca(m, "CData section too big found")) return TipoLimite::Cdata;
    if (Comeca(m, "PI ") && Contem(m, " too big found")) return TipoLimite::Instrucao;
    if (Contem(m, "Huge input lookup")) return TipoLimite::Parte;
    if (codigo == XML_ERR_NO_MEMORY) return TipoLimite::Memoria;
    return TipoLimite::Nenhum;
}

constexpr std::size_t kLimitePeca = 10000000;  // the parser's XML_MAX_TEXT_LENGTH and XML_MAX_LOOKUP_LIMIT
constexpr const char* kPassaDoLimite = " passa de 10.000.000 bytes, o maior que o leitor de XML aceita";

struct Explicacao {
    std::string motivo;
    int linha = 0;
    int coluna = 0;  // 0: the parser's
};

int LinhaDe(std::string_view t, std::size_t p) {
    p = std::min(p, t.size());
    return 1 + static_cast<int>(std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(p), '\n'));
}

int ColunaDe(std::string_view t, std::size_t p) {
    p = std::min(p, t.size());
    const std::size_t quebra = p == 0 ? std::string_view::npos : t.rfind('\n', p - 1);
    return static_cast<int>(quebra == std::string_view::npos ? p + 1 : p - quebra);
}

// A name of the text that starts at p (an element's or an attribute's), at most 200 bytes of it.
std::string NomeEm(std::string_view t, std::size_t p) {
    std::size_t f = p;
    while (f < t.size() && f - p < 200 && t[f] != ' ' && t[f] != '\t' && t[f] != '\r' && t[f] != '\n' && t[f] != '/' &&
           t[f] != '>' && t[f] != '=' && t[f] != '<' && t[f] != '"' && t[f] != '\'')
        ++f;
    return std::string(t.substr(p, f - p));
}

// The first piece of the text over the parser's limit that is of the kind the fault tells (any piece of
// markup for a lookup past the limit): an attribute value, a start tag with its attributes, a comment, a
// CDATA section, a processing instruction or a declaration.
std::optional<Explicacao> PecaAlemDoLimite(std::string_view t, TipoLimite tipo) {
    const bool qualquer = tipo == TipoLimite::Parte;
    auto explica = [&](std::string motivo, std::size_t p) {
        return Explicacao{std::move(motivo) + kPassaDoLimite, LinhaDe(t, p), ColunaDe(t, p)};
    };
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t p = t.find('<', i);
        if (p == std::string_view::npos) break;
        const std::string_view resto = t.substr(p);
        struct Bloco {
            std::string_view inicio, fim;
            TipoLimite tipo;
            const char* nome;
        };
        static constexpr Bloco kBlocos[] = {
            {"<!--", "-->", TipoLimite::Comentario, "um comentário"},
            {"<![CDATA[", "]]>", TipoLimite::Cdata, "uma seção CDATA"},
            {"<?", "?>", TipoLimite::Instrucao, "uma instrução de processamento"},
            {"<!", ">", TipoLimite::Parte, "uma declaração"},
            {"</", ">", TipoLimite::Parte, "uma tag de fechamento"},
        };
        bool bloco = false;
        for (const auto& b : kBlocos) {
            if (!Comeca(resto, b.inicio)) continue;
            const std::size_t f = t.find(b.fim, p + b.inicio.size());
            const std::size_t ate = f == std::string_view::npos ? t.size() : f + b.fim.size();
            if ((qualquer || tipo == b.tipo) && ate - p > kLimitePeca) return explica(b.nome, p);
            i = ate;
            bloco = true;
            break;
        }
        if (bloco) continue;
        // a start tag: its quoted values
        const std::string elemento = NomeEm(t, p + 1);
        std::size_t k = p + 1;
        while (k < t.size() && t[k] != '>' && t[k] != '<') {
            if (t[k] != '"' && t[k] != '\'') {
                ++k;
                continue;
            }
            const std::size_t f = t.find(t[k], k + 1);
            const std::size_t ate = f == std::string_view::npos ? t.size() : f;
            if ((qualquer || tipo == TipoLimite::Atributo) && ate - k - 1 > kLimitePeca) {
                // the attribute's name: before its "=" and the blanks around it
                std::size_t n = k;
                while (n > p && (t[n - 1] == ' ' || t[n - 1] == '\t' || t[n - 1] == '\r' || t[n - 1] == '\n')) --n;
                if (n > p && t[n - 1] == '=') --n;
                while (n > p && (t[n - 1] == ' ' || t[n - 1] == '\t' || t[n - 1] == '\r' || t[n - 1] == '\n')) --n;
                std::size_t a = n;
                while (a > p + 1 && t[a - 1] != ' ' && t[a - 1] != '\t' && t[a - 1] != '\r' && t[a - 1] != '\n' &&
                       n - a < 200)
                    --a;
                return explica("o valor do atributo " + std::string(t.substr(a, n - a)) + " do elemento " + elemento, a);
            }
            k = ate == t.size() ? ate : ate + 1;
        }
        if (qualquer && k - p > kLimitePeca) return explica("a tag de abertura do elemento " + elemento + " com os seus atributos", p);
        i = k < t.size() && t[k] == '>' ? k + 1 : std::max(k, p + 1);
    }
    return std::nullopt;
}

// Whether the parser reads the text's bytes as UTF-8: no mark or declaration of another encoding (a text
// declared ISO-8859-1 is converted to UTF-8 before it is read).
bool LidoComoUtf8(std::string_view t) {
    if (Comeca(t, "\xFE\xFF") || Comeca(t, "\xFF\xFE") || (t.size() >= 2 && t[0] == '\0' && t[1] != '\0') ||
        (t.size() >= 2 && t[0] != '\0' && t[1] == '\0'))
        return false;
    if (Comeca(t, "\xEF\xBB\xBF")) t.remove_prefix(3);
    if (!Comeca(t, "<?xml")) return true;
    const std::string_view declaracao = t.substr(0, std::min(t.find("?>"), std::size_t(300)));
    const std::size_t e = declaracao.find("encoding");
    if (e == std::string_view::npos) return true;
    const std::size_t q = declaracao.find_first_of("\"'", e);
    if (q == std::string_view::npos) return true;
    const std::size_t f = declaracao.find(declaracao[q], q + 1);
    std::string nome(declaracao.substr(q + 1, f == std::string_view::npos ? std::string_view::npos : f - q - 1));
    for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return nome == "utf-8" || nome == "utf8" || nome == "iso-8859-1" || nome == "latin1" || nome == "iso_8859-1" ||
           nome == "latin-1";
}

// Whether the text ends with the first bytes of a UTF-8 character and not all of them.
bool TerminaNoMeioDeUmCaractere(std::string_view t) {
    std::size_t j = t.size();
    int continuacoes = 0;
    while (j > 0 && continuacoes < 4 && (static_cast<unsigned char>(t[j - 1]) & 0xC0) == 0x80) {
        --j;
        ++continuacoes;
    }
    if (j == 0) return false;
    const unsigned char c = static_cast<unsigned char>(t[j - 1]);
    const int tamanho = c >= 0xF0 && c <= 0xF7 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return c >= 0xC0 && c <= 0xF7 && continuacoes + 1 < tamanho;
}

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What the text tells of a fault the parser names only by its effect.
std::optional<Explicacao> ExplicaPeloTexto(int codigo, std::string_view mensagem, int linha, long long posicao, std::string_view t) {
    const TipoLimite limite = Limite(codigo, mensagem);
    if (limite == TipoLimite::Atributo || limite == TipoLimite::Comentario || limite == TipoLimite::Cdata ||
        limite == TipoLimite::Instrucao || limite == TipoLimite::Parte)
        return PecaAlemDoLimite(t, limite);
    if (limite != TipoLimite::Nenhum || !LidoComoUtf8(t)) return std::nullopt;
    if (codigo == XML_ERR_DOCUMENT_EMPTY) {
        // "empty": nothing the parser took for a document's start before its root
        std::size_t i = Comeca(t, "\xEF\xBB\xBF") ? 3 : 0;
        while (i < t.size() && Branco(t[i])) ++i;
        if (i >= t.size()) return std::nullopt;
        if (Comeca(t.substr(i), "\xEF\xBB\xBF"))
            return Explicacao{"o documento tem uma segunda marca de ordem de bytes (BOM, os bytes EF BB BF) antes do elemento "
                              "raiz; só uma é permitida, no início do arquivo",
                              LinhaDe(t, i), ColunaDe(t, i)};
        if (t[i] == '\0') {
            if (t.find_first_not_of('\0', i) == std::string_view::npos && i == 0)
                return Explicacao{"o arquivo só tem bytes nulos (0x00): não é um documento XML", 1, 1};
            return Explicacao{"o documento tem bytes nulos (0x00) antes do elemento raiz", LinhaDe(t, i), ColunaDe(t, i)};
        }
        if (t[i] != '<') return Explicacao{"esperava-se o início de uma tag ('<' não encontrado)", LinhaDe(t, i), ColunaDe(t, i)};
        return std::nullopt;
    }
    if (TerminaNoMeioDeUmCaractere(t) && linha >= LinhaDe(t, t.size()))
        return Explicacao{"o arquivo termina no meio de um caractere (os seus últimos bytes são só o começo de um caractere "
                          "UTF-8): ele parece cortado",
                          LinhaDe(t, t.size()), 0};
    if (codigo == XML_ERR_DOCUMENT_END && posicao >= 0 && static_cast<unsigned long long>(posicao) <= t.size()) {
        std::size_t p = static_cast<std::size_t>(posicao);
        while (p < t.size() && Branco(t[p])) ++p;
        if (p == t.size())
            return Explicacao{"fim inesperado do arquivo: o documento termina antes de fechar os seus elementos (o arquivo "
                              "parece cortado)",
                              linha, 0};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TraduzTextoLeitura(std::string_view original, int linhaDoErro) {
    const std::string limpo = Limpa(original);
    const std::string_view t = limpo;
    // "Opening and ending tag mismatch: a line 7 and b"
    const std::string_view troca = "Opening and ending tag mismatch: ";
    if (Comeca(t, troca)) {
        const std::string resto(t.substr(troca.size()));
        const std::size_t e = resto.rfind(" and ");
        if (e != std::string::npos) {
            std::string abertura = resto.substr(0, e);
            // the opening tag's line, unless it is the line the fault is told at
            const std::string mesmaLinha = " line " + std::to_string(linhaDoErro);
            if (linhaDoErro > 0 && Termina(abertura, mesmaLinha)) abertura.resize(abertura.size() - mesmaLinha.size());
            return "a tag de abertura " + Linhas(abertura) + " não combina com a de fechamento " + resto.substr(e + 5);
        }
    }
    // "... mandates value for attribute a" (the parser's text for an attribute without "=")
    const std::string_view semValor = " mandates value for attribute ";
    if (const std::size_t p = t.find(semValor); p != std::string_view::npos)
        return "falta o valor do atributo " + Linhas(std::string(t.substr(p + semValor.size())));
    // "Entity 'nbsp' not defined"
    const std::string_view entidade = "Entity '";
    if (Comeca(t, entidade)) {
        const std::size_t f = t.find("' not defined", entidade.size());
        if (f != std::string_view::npos)
            return "o documento usa a entidade \"&" + std::string(t.substr(entidade.size(), f - entidade.size())) +
                   ";\", que não é declarada; só são aceitas &amp; &lt; &gt; &quot; &apos; e referências numéricas";
    }
    // "xmlParseCharRef: invalid xmlChar value 1"
    const std::string_view charRef = "xmlParseCharRef: invalid xmlChar value ";
    if (Comeca(t, charRef))
        return "a referência numérica &#" + Numero(t.substr(charRef.size())) + "; indica um caractere que o XML não permite";
    const std::string_view fundo = "Excessive depth in document: ";
    if (Comeca(t, fundo))
        return "o documento tem elementos aninhados em mais de " + Numero(t.substr(fundo.size())) +
               " níveis, o máximo que o leitor de XML aceita";
    if (Contem(t, "huge text node")) return std::string(kTextoGrande);
    if (Comeca(t, "AttValue length too long")) return std::string(kAtributoGrande);
    if (Comeca(t, "Comment too big found")) return std::string(kComentarioGrande);
    if (Contem(t, "Huge input lookup")) return std::string(kParteGrande);
    // "Char 0x0 out of allowed range"
    const std::string_view foraDoPermitido = "Char 0x";
    if (Comeca(t, foraDoPermitido) && Contem(t, " out of allowed range")) {
        std::size_t f = foraDoPermitido.size();
        while (f < t.size() && std::isxdigit(static_cast<unsigned char>(t[f]))) ++f;
        const std::string codigo(t.substr(foraDoPermitido.size(), f - foraDoPermitido.size()));
        if (codigo.find_first_not_of('0') == std::string::npos)
            return std::string("o documento tem um byte nulo (0x00), que o XML não permite");
        return "o documento tem o caractere 0x" + codigo + ", que o XML não permite";
    }
    // the namespace rules
    const std::string_view prefixo = "Namespace prefix ";
    if (Comeca(t, prefixo)) {
        // "Namespace prefix p for a on e is not defined" (an attribute) or "Namespace prefix p on e is not defined"
        const std::string resto(t.substr(prefixo.size()));
        const std::size_t r = resto.rfind(" is not defined"), em = resto.rfind(" on ", r);
        if (r != std::string::npos && em != std::string::npos) {
            const std::string elemento = resto.substr(em + 4, r - em - 4);
            const std::size_t para = resto.find(" for ");
            if (para != std::string::npos && para < em)
                return "prefixo de namespace " + resto.substr(0, para) + " não declarado (atributo " +
                       resto.substr(para + 5, em - para - 5) + " do elemento " + elemento + ")";
            return "prefixo de namespace " + resto.substr(0, em) + " não declarado (elemento " + elemento + ")";
        }
    }
    const std::string_view qname = "Failed to parse QName '";
    if (Comeca(t, qname))
        return "o nome " + std::string(t.substr(qname.size() - 1)) +
               " não segue as regras de namespace: um nome tem no máximo um ':', entre um prefixo e um nome local, ambos não "
               "vazios";
    const std::string_view atributoNs = "Namespaced Attribute ";
    if (Comeca(t, atributoNs)) {
        const std::string resto(t.substr(atributoNs.size()));
        const std::size_t em = resto.find(" in '"), f = resto.rfind("' redefined");
        if (em != std::string::npos && f != std::string::npos && f >= em + 5)
            return "o atributo " + resto.substr(0, em) + " do namespace " + resto.substr(em + 5, f - em - 5) +
                   " aparece duas vezes no mesmo elemento (com dois prefixos desse namespace)";
    }
    if (Comeca(t, "xmlns")) {
        // "xmlns:p: Empty XML namespace is not allowed", "xmlns:p: 'x y' is not a valid URI", "xmlns: 'x y' is not a valid URI"
        const std::size_t doisPontos = t.find(": ");
        if (doisPontos != std::string_view::npos) {
            const std::string declaracao(t.substr(0, doisPontos));
            const std::string_view resto = t.substr(doisPontos + 2);
            if (resto == "Empty XML namespace is not allowed")
                return "a declaração " + declaracao + "=\"\" liga o prefixo a um namespace vazio, o que as regras de namespace "
                       "não permitem";
            if (Termina(resto, "' is not a valid URI") && Comeca(resto, "'"))
                return "a declaração " + declaracao + " dá um endereço de namespace que não é um URI válido: " +
                       std::string(resto.substr(0, resto.size() - std::string_view("' is not a valid URI").size() + 1));
        }
    }
    for (const auto& p : kRegrasNamespace)
        if (t == p.ingles) return std::string(p.portugues);
    if (Comeca(t, "colons are forbidden from ")) {
        const std::size_t aspas = t.find('\'');
        const std::string nome = aspas == std::string_view::npos ? std::string() : " " + std::string(t.substr(aspas));
        return "o nome" + nome + " tem ':', que as regras de namespace não permitem em nomes de instruções de processamento, "
               "notações e entidades";
    }
    for (const auto& p : kXml)
        if (Comeca(t, p.ingles)) {
            std::string resto(t.substr(std::string_view(p.ingles).size()));
            if (std::string_view(p.ingles) == "Attribute ") {
                const std::size_t r = resto.find(" redefined");
                if (r == std::string::npos) break;
                resto = resto.substr(0, r) + " aparece duas vezes" + resto.substr(r + 10);
            }
            return std::string(p.portugues) + Linhas(resto);
        }
    return std::nullopt;
}

std::string MotivoLeitura(int codigo, int dominio, std::string_view original, int linhaDoErro) {
    const std::string texto = Limpa(original);
    if (auto r = TraduzTextoLeitura(texto, linhaDoErro)) return *r;
    const char* cabeca = Cabeca(codigo, texto);
    std::string r = cabeca ? cabeca
                    : dominio == XML_FROM_NAMESPACE ? "o documento não segue as regras de namespace do XML"
                                                    : "o documento XML não está bem formado";
    if (!texto.empty()) r += " (" + texto + ")";
    return r;
}

void EscolhaFalha::Anota(const _xmlError* erro) {
    if (!erro || erro->level < XML_ERR_ERROR) return;
    // a namespace name that is no valid or absolute URI is the parser's warning, told at the level of an error:
    // the court's own namespaces end in a blank, so it refuses nothing
    if (erro->domain == XML_FROM_NAMESPACE && (erro->code == XML_WAR_NS_URI || erro->code == XML_WAR_NS_URI_RELATIVE))
        return;
    Falha f{erro->line, erro->int2, erro->code, erro->domain, Limpa(erro->message ? erro->message : ""), -1, {}};
    // the parser's own faults carry its context (other domains give other contexts, or none)
    if (const auto* ctxt = erro->domain == XML_FROM_PARSER || erro->domain == XML_FROM_NAMESPACE
                               ? static_cast<const xmlParserCtxt*>(erro->ctxt)
                               : nullptr;
        ctxt && ctxt->input && ctxt->input->base && ctxt->input->cur && ctxt->input->cur >= ctxt->input->base)
        f.posicao = static_cast<long long>(ctxt->input->consumed) + (ctxt->input->cur - ctxt->input->base);
    if (erro->domain == XML_FROM_NAMESPACE) {
        if (!temNamespace_) {
            namespace_ = std::move(f);
            temNamespace_ = true;
        }
        return;
    }
    if (!temLimite_ && (Limite(f.codigo, f.mensagem) != TipoLimite::Nenhum)) {
        limite_ = f;
        temLimite_ = true;
    }
    if (!temFatal_ && erro->level == XML_ERR_FATAL) {
        primeiraFatal_ = f;
        temFatal_ = true;
    }
    if (!temPrimeira_) {
        primeira_ = std::move(f);
        temPrimeira_ = true;
    }
    concluiu_ = false;
}

const EscolhaFalha::Falha& EscolhaFalha::Escolhida() const {
    if (concluiu_) return concluida_;
    if (temLimite_) return limite_;
    if (temFatal_) return primeiraFatal_;
    return primeira_;
}

void EscolhaFalha::Conclui(std::string_view texto) {
    if (!temPrimeira_) return;
    concluiu_ = false;
    Falha f = Escolhida();
    if (auto explicada = ExplicaPeloTexto(f.codigo, f.mensagem, f.linha, f.posicao, texto)) {
        f.linha = explicada->linha;
        if (explicada->coluna > 0) f.coluna = explicada->coluna;
        f.motivo = std::move(explicada->motivo);
    }
    concluida_ = std::move(f);
    concluiu_ = true;
}

int EscolhaFalha::Linha() const { return Escolhida().linha; }
int EscolhaFalha::Coluna() const { return Escolhida().coluna; }
int EscolhaFalha::Codigo() const { return Escolhida().codigo; }

std::string EscolhaFalha::Motivo() const {
    const Falha& f = Escolhida();
    if (!f.motivo.empty()) return f.motivo;
    return MotivoLeitura(f.codigo, f.dominio, f.mensagem, f.linha);
}

std::string EscolhaFalha::MotivoNamespace() const {
    return MotivoLeitura(namespace_.codigo, namespace_.dominio, namespace_.mensagem, namespace_.linha);
}

}  // namespace qvor::xml
