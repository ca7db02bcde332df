/*
 * Parses the built-in tab-separated text once, on first use, into classification lists and a
 * code-to-text map that last for the rest of the program. The list accessors return references
 * into that shared data, while the text lookups return copies. The benchmark test uses its own
 * fixed table and does not touch the data.
 */
#include "pension/ClassificacaoFundos.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace qvor::pension {

extern const char* const DadosClassificacaoFundos;

namespace {

struct Listas {
    std::vector<TClassificacaoFundo> atuais, anteriores, antigas;
    std::map<int, std::string> textos;
};

const Listas& Dados() {
    static const Listas l = [] {
        Listas r;
        std::map<int, std::string> res4695;
        std::vector<TClassificacaoFundo> res4963;
        std::istringstream in(DadosClassificacaoFundos);
        std::string linha;
        while (std::getline(in, linha)) {
            if (linha.empty() || linha[0] == '#') continue;
            const auto t1 = linha.find('\t');
            const auto t2 = t1 == std::string::npos ? t1 : linha.find('\t', t1 + 1);
            // Lines lacking two tabs are skipped. In "RES4963\t301\tX" the tabs are at 7 and 11,
            // giving code 301 and text X.
            if (t2 == std::string::npos) continue;
            const std::string lista = linha.substr(0, t1);
            // A non-numeric code makes stoi throw; the static then stays uninitialized and the
            // next call parses again.
            TClassificacaoFundo c{std::stoi(linha.substr(t1 + 1, t2 - t1 - 1)), linha.substr(t2 + 1)};
            if (!c.texto.empty() && c.texto.back() == '\r') c.texto.pop_back();
            // Filled whatever the list name; a repeated code keeps its last text.
            r.textos[c.codigo] = c.texto;
            if (lista == "ATUAL") r.atuais.push_back(c);
            else if (lista == "RES4695") res4695[c.codigo] = c.texto;
            else if (lista == "RES4963") res4963.push_back(c);
            else if (lista == "ANTIGO") r.antigas.push_back(c);
        }
        std::vector<int> ordem;
        for (int c = 201; c <= 219; ++c) ordem.push_back(c);
        for (int c : {222, 224, 220, 221, 223}) ordem.push_back(c);
        for (int c = 225; c <= 230; ++c) ordem.push_back(c);
        for (int c : ordem) {
            auto it = res4695.find(c);
            // A code without a text still gets an entry, so the box keeps its 30 positions before
            // the RES4963 ones.
            r.anteriores.push_back({c, it == res4695.end() ? std::string() : it->second});
        }
        r.anteriores.insert(r.anteriores.end(), res4963.begin(), res4963.end());
        return r;
    }();
    return l;
}

}  // namespace

const std::vector<TClassificacaoFundo>& ClassificacoesAtuais() { return Dados().atuais; }
const std::vector<TClassificacaoFundo>& ClassificacoesAnteriores() { return Dados().anteriores; }
const std::vector<TClassificacaoFundo>& ClassificacoesAntigas() { return Dados().antigas; }

std::string TextoClassificacao(int codigo) {
    const auto& t = Dados().textos;
    auto it = t.find(codigo);
    return it == t.end() ? std::string() : it->second;
}

std::optional<std::string> DescricaoRes4695(int codigo) {
    if (codigo < 201 || codigo > 230) return std::nullopt;
    std::string t = TextoClassificacao(codigo);
    if (t.empty()) return std::nullopt;
    const std::string marca = "(Res.4695/2018)";
    // Only the first occurrence goes, and blanks around it stay.
    if (auto p = t.find(marca); p != std::string::npos) t.erase(p, marca.size());
    return t;
}

bool ClassificacaoExigeBenchmark(int codigo) {
    // The codes have gaps, so a range test would not do: 425 and 427 are in, 426 is not.
    static const int lista[] = {401, 405, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416,
                                417, 418, 419, 420, 421, 422, 423, 424, 425, 427, 430, 431};
    return std::find(std::begin(lista), std::end(lista), codigo) != std::end(lista);
}

}  // namespace qvor::pension
