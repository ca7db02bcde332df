/*
 * Turns one English data-layer or XML-parser message into Portuguese by matching fixed phrases and
 * cutting out the variable parts. TraduzErroDados trims the text, drops a dataset prefix, then
 * tries the field rules, the number rules and the XML table in that order. The first match
 * returns; otherwise the trimmed original comes back, prefix included.
 */
#include "shell/messages/TraducaoErrosDados.h"

#include <cstddef>
#include <string>

#include "platform/xml/MotivosLeitura.h"

namespace qvor::shell {

namespace {

// substr clamps the length, so a text shorter than the prefix compares unequal and does not throw.
bool Comeca(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }
bool Termina(std::string_view t, std::string_view p) { return t.size() >= p.size() && t.substr(t.size() - p.size()) == p; }

std::string Apara(std::string_view t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.remove_suffix(1);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return std::string(t);
}

// The dataset's name that the layer puts before a field's message ("QRB: Field ..."), dropped.
std::string_view SemPrefixo(std::string_view t) {
    // In "QRB: Field 'TIPO'" the match is at 5 and ": " is at 3, so the view restarts at 5.
    const std::size_t p = t.find("Field '");
    if (p != std::string_view::npos && p > 0 && p >= 2 && t.substr(p - 2, 2) == ": ") return t.substr(p);
    return t;
}

}  // namespace

std::string TraduzErroDados(std::string_view mensagem) {
    // The views below point into this string, so it must outlive them.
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
                // The phrase has 20 characters, hence p + 20 for the limit.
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
        // The quotes stay in v: a quoted value is reported as not an integer, a bare one as out of
        // range.
        const std::string v(t.substr(0, t.size() - 29));
        return v.size() >= 2 && v.front() == '\'' ? v + " não é um número inteiro válido" : v + " está fora da faixa dos números inteiros";
    }
    // the XML parser's texts: the one table of its reasons
    if (auto xmlTexto = xml::TraduzTextoLeitura(t)) return *xmlTexto;
    return limpo;
}

}  // namespace qvor::shell
