#include "shell/messages/TraducaoErrosDados.h"

#include <cstddef>
#include <string>

namespace qvor::shell {

namespace {

bool Comeca(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }
bool Termina(std::string_view t, std::string_view p) { return t.size() >= p.size() && t.substr(t.size() - p.size()) == p; }

std::string Apara(std::string_view t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.remove_suffix(1);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return std::string(t);
}

// The dataset's name that the layer puts before a field's message ("QRB: Field ..."), dropped.
std::string_view SemPrefixo(std::string_view t) {
    const std::size_t p = t.find("Field '");
    if (p != std::string_view::npos && p > 0 && p >= 2 && t.substr(p - 2, 2) == ": ") return t.substr(p);
    return t;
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
    {"Excessive depth in document: ", "o documento tem níveis demais: "},
};

}  // namespace

std::string TraduzErroDados(std::string_view mensagem) {
    const std::string limpo = Apara(mensagem);
    std::string_view t = SemPrefixo(limpo);
    // a text longer than its column
    if (Comeca(t, "Field '")) {
        const std::size_t fimNome = t.find('\'', 7);
        if (fimNome != std::string_view::npos) {
            const std::string campo(t.substr(7, fimNome - 7));
            std::string_view resto = t.substr(fimNome + 1);
            const std::string_view de = ": text of ";
            if (Comeca(resto, de)) {
                resto.remove_prefix(de.size());
                const std::size_t p = resto.find(" characters exceeds ");
                if (p != std::string_view::npos)
                    return "o campo " + campo + " aceita no máximo " + std::string(resto.substr(p + 20)) + " caracteres e o valor tem " +
                           std::string(resto.substr(0, p));
            }
            if (resto == " not found") return "o campo " + campo + " não existe";
            if (resto == " must have a value") return "o campo " + campo + " precisa ser informado";
        }
    }
    // values that are no number
    if (Termina(t, " is not a valid floating point value"))
        return std::string(t.substr(0, t.size() - 36)) + " não é um número válido";
    if (Termina(t, " is not a valid integer value")) {
        const std::string v(t.substr(0, t.size() - 29));
        return v.size() >= 2 && v.front() == '\'' ? v + " não é um número inteiro válido" : v + " está fora da faixa dos números inteiros";
    }
    // "Opening and ending tag mismatch: a line 7 and b"
    const std::string_view troca = "Opening and ending tag mismatch: ";
    if (Comeca(t, troca)) {
        const std::string resto(t.substr(troca.size()));
        const std::size_t e = resto.rfind(" and ");
        if (e != std::string::npos)
            return "a tag de abertura " + Linhas(resto.substr(0, e)) + " não combina com a de fechamento " + resto.substr(e + 5);
    }
    // "... mandates value for attribute a" (the parser's text for an attribute without "=")
    const std::string_view semValor = " mandates value for attribute ";
    if (const std::size_t p = t.find(semValor); p != std::string_view::npos)
        return "falta o valor do atributo " + Linhas(std::string(t.substr(p + semValor.size())));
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
    return limpo;
}

}  // namespace qvor::shell
