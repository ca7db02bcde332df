/*
 * Picks a works row's list from its lowered topic, or from its code when the topic is empty;
 * GravaTiposObra lowers the topic first with one of the two functions here.
 */
#include "bids/EscritoresLicitacao.h"

namespace qvor::bids {

ListaObra ListaDaObra(const std::string& topicoMinusculo, std::int64_t codigo) {
    // Topics match byte for byte, colon included, so a stored "INSTALAÇÃO" matches after
    // MinusculasLatinas but not after MinusculasAscii, which leaves Ç and Ã as capitals.
    if (topicoMinusculo == "conserto, instalação ou manutenção em:") return ListaObra::Conserto;
    if (topicoMinusculo == "conservação, reparação ou manutenção de:") return ListaObra::Conservacao;
    if (topicoMinusculo == "construção, reforma ou ampliação de:") return ListaObra::Construcao;
    // The code counts only without a topic: code 4 under an unknown topic gives Nenhuma, not
    // EstudosViabilidade.
    if (!topicoMinusculo.empty()) return ListaObra::Nenhuma;
    switch (codigo) {
        case 4: return ListaObra::EstudosViabilidade;
        case 5: return ListaObra::Elaboracao;
        case 6: return ListaObra::Pericias;
        case 7: return ListaObra::Assessorias;
        case 8: return ListaObra::Auditoria;
        case 9: return ListaObra::EstudosImpacto;
        case 10: return ListaObra::Ensaios;
        case 11: return ListaObra::Topograficos;
        case 12: return ListaObra::Aerofotogrametrico;
        case 13: return ListaObra::Sondagens;
        case 14: return ListaObra::Outros;
        default: return ListaObra::Nenhuma;
    }
}

std::string MinusculasAscii(const std::string& texto) {
    std::string r = texto;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

// ASCII letters and the accented Latin-1 capitals of a UTF-8 text.
std::string MinusculasLatinas(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            r += static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            auto d = static_cast<unsigned char>(s[i + 1]);
            // Ç (C3 87) becomes ç (C3 A7); the sign × (C3 97) and ß (C3 9F) are not capitals and
            // stay.
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 0x20);
            r += static_cast<char>(c);
            r += static_cast<char>(d);
            // Skips the second byte, already written above.
            ++i;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

}  // namespace qvor::bids
