/*
 * Parses the data tables and compact texts behind the enum lists, and rejects malformed input with
 * a std::logic_error that names the list. LerLista settles the shape of the rows, so its callers
 * can index fields and rows without checks of their own.
 */
#include "Enums/Listas.h"

#include <stdexcept>

namespace qvor::enums {

using murave::fase4::enums::CampoInteiro;
using murave::fase4::enums::LerTabelaDados;

std::vector<LinhaDados> LerLista(const char* dados, std::string_view nome, std::size_t campos, bool ordinais) {
    auto linhas = LerTabelaDados(dados);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (linhas[i].size() != campos)
            throw std::logic_error("lista " + std::string(nome) + ": linha " + std::to_string(i + 1) +
                                   " com número de campos errado");
        // Row i must carry ordinal i, which lets a reader of the table use an enum value directly
        // as the row index.
        if (ordinais && CampoInteiro(linhas[i][0], nome) != static_cast<int>(i))
            throw std::logic_error("lista " + std::string(nome) + ": ordinal fora de ordem na linha " +
                                   std::to_string(i + 1));
    }
    return linhas;
}

std::string Desescapar(std::string_view texto) {
    std::string r;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A final backslash, or one before another character, is copied as it stands.
        if (texto[i] == '\\' && i + 1 < texto.size() && (texto[i + 1] == 'n' || texto[i + 1] == 't')) {
            r += texto[i + 1] == 'n' ? "\r\n" : "\t";
            ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

std::vector<int> LerMembros(std::string_view texto, std::string_view nome) {
    std::vector<int> r;
    std::size_t ini = 0;
    // The comparison includes size(), so an empty text still makes one pass and CampoInteiro
    // receives the empty part. With "10-14,16" ini goes 0, 6, 9 and stops past length 8.
    while (ini <= texto.size()) {
        std::size_t virgula = texto.find(',', ini);
        if (virgula == std::string_view::npos) virgula = texto.size();
        const std::string_view parte = texto.substr(ini, virgula - ini);
        const std::size_t hifen = parte.find('-');
        const int de = CampoInteiro(parte.substr(0, hifen), nome);
        const int ate = hifen == std::string_view::npos ? de : CampoInteiro(parte.substr(hifen + 1), nome);
        if (ate < de) throw std::logic_error("lista " + std::string(nome) + ": faixa invertida " + std::string(parte));
        for (int m = de; m <= ate; ++m) r.push_back(m);
        ini = virgula + 1;
    }
    return r;
}

}  // namespace qvor::enums
