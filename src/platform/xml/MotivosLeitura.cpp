#include "platform/xml/MotivosLeitura.h"

#include <libxml/xmlerror.h>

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
    {"Namespace prefix ", "prefixo de namespace "},
    {"Blank needed here", "falta um espaço aqui"},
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
            if (linhaDoErro > 0 && abertura.size() > 6 &&
                abertura.compare(abertura.size() - std::to_string(linhaDoErro).size() - 6, std::string::npos,
                                 " line " + std::to_string(linhaDoErro)) == 0)
                abertura.resize(abertura.size() - std::to_string(linhaDoErro).size() - 6);
            return "a tag de abertura " + Linhas(abertura) + " não combina com a de fechamento " + resto.substr(e + 5);
        }
    }
    // "... mandates value for attribute a" (the parser's text for an attribute without "=")
    const std::string_view semValor = " mandates value for attribute ";
    if (const std::size_t p = t.find(semValor); p != std::string_view::npos)
        return "falta o valor do atributo " + Linhas(std::string(t.substr(p + semValor.size())));
    // "Entity 'nbsp' not defined"
    if (Comeca(t, "Entity '")) {
        const std::size_t f = t.find("' not defined");
        if (f != std::string_view::npos)
            return "o documento usa a entidade \"&" + std::string(t.substr(8, f - 8)) +
                   ";\", que não é declarada; só são aceitas &amp; &lt; &gt; &quot; &apos; e referências numéricas";
    }
    // "xmlParseCharRef: invalid xmlChar value 1"
    const std::string_view charRef = "xmlParseCharRef: invalid xmlChar value ";
    if (Comeca(t, charRef))
        return "a referência numérica &#" + Numero(t.substr(charRef.size())) + "; indica um caractere que o XML não permite";
    if (Comeca(t, "Excessive depth in document: "))
        return "o documento tem elementos aninhados em mais de " + Numero(t.substr(29)) + " níveis, o máximo que o leitor de XML aceita";
    if (t.find("huge text node") != std::string_view::npos)
        return std::string("o texto de um elemento passa de 10.000.000 bytes, o maior que o leitor de XML aceita");
    for (const auto& p : kXml)
        if (Comeca(t, p.ingles)) {
            std::string resto(t.substr(std::string_view(p.ingles).size()));
            if (std::string_view(p.ingles) == "Attribute ") {
                const std::size_t r = resto.find(" redefined");
                if (r == std::string::npos) break;
                resto = resto.substr(0, r) + " aparece duas vezes" + resto.substr(r + 10);
            }
            if (std::string_view(p.ingles) == "Namespace prefix ") {
                const std::size_t r = resto.find(" is not defined"), em = resto.find(" on ");
                if (r == std::string::npos || em == std::string::npos || em > r) break;
                resto = resto.substr(0, em) + " não declarado (elemento " + resto.substr(em + 4, r - em - 4) + ")" + resto.substr(r + 15);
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
    Falha f{erro->line, erro->int2, erro->code, erro->domain, Limpa(erro->message ? erro->message : "")};
    if (erro->domain == XML_FROM_NAMESPACE) {
        // a prefix used and not declared; the parser's other namespace remarks (a colon in a processing
        // instruction's name, an unusual namespace name) leave the document as it reads
        if (erro->code == XML_NS_ERR_UNDEFINED_NAMESPACE && !temNamespace_) {
            namespace_ = std::move(f);
            temNamespace_ = true;
        }
        return;
    }
    if (!temLimite_ && (erro->code == XML_ERR_NO_MEMORY || Contem(f.mensagem, "Excessive depth"))) {
        limite_ = f;
        temLimite_ = true;
    }
    if (temUltima_) {
        anterior_ = std::move(ultima_);
        temAnterior_ = true;
    }
    ultima_ = std::move(f);
    temUltima_ = true;
}

const EscolhaFalha::Falha& EscolhaFalha::Escolhida() const {
    if (temLimite_) return limite_;
    if (temAnterior_ && ultima_.codigo == XML_ERR_INTERNAL_ERROR && Contem(ultima_.mensagem, "element content")) return anterior_;
    return ultima_;
}

int EscolhaFalha::Linha() const { return Escolhida().linha; }
int EscolhaFalha::Coluna() const { return Escolhida().coluna; }
int EscolhaFalha::Codigo() const { return Escolhida().codigo; }

std::string EscolhaFalha::Motivo() const {
    const Falha& f = Escolhida();
    return MotivoLeitura(f.codigo, f.dominio, f.mensagem, f.linha);
}

std::string EscolhaFalha::MotivoNamespace() const {
    return MotivoLeitura(namespace_.codigo, namespace_.dominio, namespace_.mensagem, namespace_.linha);
}

}  // namespace qvor::xml
