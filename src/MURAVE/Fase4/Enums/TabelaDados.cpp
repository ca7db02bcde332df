/*
 * Cuts the lists' data text into lines and fields and checks whole-number fields, while two ICU
 * helpers change letter case by the default locale. The parser does not check how many fields a
 * line has, so a caller meets a short line only when it asks for a missing field.
 */
#include "MURAVE/Fase4/Enums/TabelaDados.h"

#include <charconv>
#include <stdexcept>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace qvor::murave::fase4::enums {

std::vector<LinhaDados> LerTabelaDados(std::string_view texto) {
    std::vector<LinhaDados> linhas;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        std::size_t fim = texto.find('\n', pos);
        if (fim == std::string_view::npos) fim = texto.size();
        std::string_view linha = texto.substr(pos, fim - pos);
        pos = fim + 1;
        // Dropped before the empty test, so that a line holding only a carriage return counts as
        // blank.
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        if (linha.empty() || linha.front() == '#') continue;
        LinhaDados campos;
        std::size_t ini = 0;
        while (true) {
            std::size_t tab = linha.find('\t', ini);
            // Empty fields are kept in place: "3", tab, tab, "x" gives three fields, the middle
            // one empty.
            campos.emplace_back(linha.substr(ini, tab == std::string_view::npos ? std::string_view::npos : tab - ini));
            if (tab == std::string_view::npos) break;
            ini = tab + 1;
        }
        linhas.push_back(std::move(campos));
    }
    return linhas;
}

int CampoInteiro(std::string_view campo, std::string_view lista) {
    int valor = 0;
    const char* fim = campo.data() + campo.size();
    auto [p, erro] = std::from_chars(campo.data(), fim, valor);
    // from_chars stops at the first character it cannot use, so the end pointer must be compared
    // too: "12a" would otherwise read as 12.
    if (campo.empty() || erro != std::errc() || p != fim)
        throw std::logic_error("lista " + std::string(lista) + ": número inválido '" + std::string(campo) + "'");
    return valor;
}

std::string MaiusculasLocalidade(std::string_view texto) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(texto.data(), static_cast<int32_t>(texto.size())));
    u.toUpper(icu::Locale::getDefault());
    std::string r;
    u.toUTF8String(r);
    return r;
}

std::string MinusculasLocalidade(std::string_view texto) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(texto.data(), static_cast<int32_t>(texto.size())));
    u.toLower(icu::Locale::getDefault());
    std::string r;
    u.toUTF8String(r);
    return r;
}

}  // namespace qvor::murave::fase4::enums
