/*
 * Cleans, cuts and checks short texts for the rule tables, one byte at a time and without any
 * locale. The functions keep no state and return new strings or plain values, so they can be
 * called in any order. Malformed input is either reported as false by the checks or raised as an
 * exception by the number reader and the alias check.
 */
#include "pcasp/Texto.h"

#include <charconv>

#include "pcasp/PCASPUF.h"
#include "platform/os/ErroConversao.h"

namespace qvor::pcasp {

namespace {
bool EhBranco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string MaiusculasAscii(std::string_view s) {
    std::string r(s);
    // Only a to z change; bytes of accented UTF-8 letters fall outside the range and stay as they
    // are.
    for (char& c : r) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return r;
}

std::string Apara(std::string_view s) {
    // Control characters count as blanks too. The unsigned cast in the loops keeps bytes from 0x80
    // up, which a signed char would make negative and trim.
    size_t i = 0, f = s.size();
    while (i < f && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(s[f - 1]) <= ' ') --f;
    return std::string(s.substr(i, f - i));
}

std::string SemPontos(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        if (c != '.') r.push_back(c);
    }
    return r;
}

std::string SubstituiTodos(std::string s, std::string_view de, std::string_view para) {
    // An empty search text matches at every position, so the loop below would not end.
    if (de.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(de, pos)) != std::string::npos) {
        s.replace(pos, de.size(), para);
        // Resumes after the inserted text, so replacing "a" with "aa" terminates.
        pos += para.size();
    }
    return s;
}

std::string Trecho(std::string_view s, size_t inicio, size_t n) {
    // substr throws when the start lies past the end, hence this test.
    if (inicio >= s.size()) return {};
    return std::string(s.substr(inicio, n));
}

int InteiroDoTexto(std::string_view s) {
    size_t i = 0, f = s.size();
    while (i < f && EhBranco(s[i])) ++i;
    while (f > i && EhBranco(s[f - 1])) --f;
    std::string_view t = s.substr(i, f - i);
    // from_chars accepts a minus sign but no plus sign.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int valor = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), valor);
    // The end pointer must reach the end of the text: "2024x" stops at the x and is refused, as is
    // a number too large for int.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        throw os::ErroConversao(s, "'" + std::string(s) + "' não é um valor inteiro válido");
    }
    return valor;
}

bool SoDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool EhIdentificadorSQL(std::string_view s) {
    if (s.empty()) return false;
    auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letra(s[0])) return false;
    for (char c : s.substr(1)) {
        if (!letra(c) && !(c >= '0' && c <= '9') && c != '$') return false;
    }
    return true;
}

void ValidaAlias(std::string_view alias) {
    if (!alias.empty() && !EhIdentificadorSQL(alias)) {
        throw EPCASPErro("Apelido de tabela inválido: \"" + std::string(alias) + "\".");
    }
}

}  // namespace qvor::pcasp
