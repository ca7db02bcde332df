/*
 * Splits budget codes into parts and joins them again, with dots or as undotted keys. The TCatec
 * constructor fills its fields through DivideDelimitado and both ToString overloads read them
 * back, while TCodre keeps its text whole and cuts it only when the key is asked for. The state
 * decides the default suffix of the expense key and, together with the year, the length of the
 * revenue key.
 */
#include "pcasp/Codigos.h"

#include "pcasp/Texto.h"

namespace qvor::pcasp {

namespace {
// Control characters count as blanks, but '\0' does not: ch returns it past the end of the text,
// and the skipping loops stop on it.
bool Branco(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::vector<std::string> DivideDelimitado(std::string_view valor, char delimitador) {
    std::vector<std::string> partes;
    const char aspas = '"';
    size_t p = 0;
    const size_t n = valor.size();
    auto ch = [&](size_t i) { return i < n ? valor[i] : '\0'; };
    while (Branco(ch(p))) ++p;
    while (p < n) {
        std::string s;
        if (ch(p) == aspas) {
            ++p;
            while (p < n) {
                if (valor[p] == aspas) {
                    if (ch(p + 1) == aspas) {
                        s.push_back(aspas);
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s.push_back(valor[p++]);
            }
        } else {
            // A blank ends an unquoted part just as the delimiter does, so "3 3.90" gives 3, 3 and
            // 90.
            const size_t inicio = p;
            while (p < n && static_cast<unsigned char>(valor[p]) > ' ' && valor[p] != delimitador) ++p;
            s.assign(valor.substr(inicio, p - inicio));
        }
        partes.push_back(std::move(s));
        while (Branco(ch(p))) ++p;
        if (p < n && valor[p] == delimitador) {
            // A delimiter as the very last character adds one empty part: "3." gives "3" and "".
            if (p + 1 >= n) partes.emplace_back();
            do {
                ++p;
            } while (Branco(ch(p)));
        }
    }
    return partes;
}

TCatec::TCatec(std::string_view valor) {
    if (valor.empty()) return;
    const auto partes = DivideDelimitado(valor, '.');
    if (partes.empty()) return;
    Categoria = partes[0];
    if (partes.size() > 1) Grupo = partes[1];
    if (partes.size() > 2) Modalidade = partes[2];
    if (partes.size() > 3) Elemento = partes[3];
    if (partes.size() > 4) Desdobro = partes[4];
    // Parts from the sixth on are joined without dots: 3.3.90.30.01.02.03 gives the Subdesdobro
    // 0203.
    for (size_t i = 5; i < partes.size(); ++i) Subdesdobro += partes[i];
}

std::string TCatec::ToString() const {
    std::string r = Categoria + "." + Grupo + "." + Modalidade + "." + Elemento;
    if (!Desdobro.empty()) r += "." + Desdobro;
    if (!Subdesdobro.empty()) r += "." + Subdesdobro;
    return r;
}

std::string TCatec::ToString(TPCASPUF uf, std::string_view) const {
    std::string r = Categoria + Grupo + Modalidade + Elemento + Desdobro;
    // For SP, 3.3.90.30.01 has no Subdesdobro and takes the suffix 00, which gives 3390300100.
    if (!Subdesdobro.empty()) r += Subdesdobro;
    else r += SubdesdobroPadrao(uf);
    return r;
}

std::string TCodre::ToString(TPCASPUF uf, std::string_view exercicio) const {
    const std::string semPontos = SemPontos(Codre);
    const int tamanho = TamanhoCodreUF(uf, InteiroDoTexto(exercicio));
    // A code shorter than the length comes back whole, without padding. For SP the cut is at 8
    // digits in 2018 and at 10 in 2019.
    return semPontos.substr(0, static_cast<size_t>(tamanho));
}

}  // namespace qvor::pcasp
