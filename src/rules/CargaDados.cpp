// The loaders' built-in sets, read from the data files of this folder. A text cell is "empty", a text
// between double quotes (kept character for character, trailing blanks included) or FALTA: a text not
// known yet, written as empty and listed in TextosEmFalta.md.
#include <algorithm>
#include <map>

#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaFonteSTN;
extern const char* const DadosCargaFonteSTNPrefixos;
extern const char* const DadosObjetivosODS;
extern const char* const DadosMetasODS;
extern const char* const DadosFonteGrupoSP;
extern const char* const DadosVinculoSP;

std::string TextoDados(const std::string& celula) {
    if (EmFalta(celula)) return {};
    return TextoCelula(celula);
}

bool EmFalta(const std::string& celula) { return celula == "FALTA"; }

namespace {

[[noreturn]] void FalhaDados(const std::string& nome, const std::string& texto) {
    throw std::logic_error("arquivo de dados " + nome + ": " + texto);
}

}  // namespace

// Columns: the set's fiscal years, the code without its prefix, the years the row is written in, the
// name before the suffix, the purpose, "suffix" or "no suffix". The prefixes file gives each set's
// prefixes in order with their suffixes, and the code a set writes before all others ("first").
std::vector<TLinhaFonteSTN> ConjuntoFonteSTN(int ano) {
    static const auto linhas = LeArquivoDados(DadosCargaFonteSTN, "CargaFonteSTN", 6);
    static const auto prefixos = LeArquivoDados(DadosCargaFonteSTNPrefixos, "CargaFonteSTNPrefixos", 3);
    std::vector<std::pair<std::string, std::string>> doAno;
    std::string primeiro;
    for (const auto& p : prefixos) {
        if (!LeFaixaAnos(p[0], "CargaFonteSTNPrefixos").Contem(ano)) continue;
        if (p[1] == "first") primeiro = TextoDados(p[2]);
        else doAno.emplace_back(p[1], TextoDados(p[2]));
    }
    std::vector<TLinhaFonteSTN> r;
    for (const auto& [prefixo, sufixo] : doAno)
        for (const auto& l : linhas) {
            if (!LeFaixaAnos(l[0], "CargaFonteSTN").Contem(ano) || !LeFaixaAnos(l[2], "CargaFonteSTN").Contem(ano))
                continue;
            if (l[5] != "suffix" && l[5] != "no suffix") FalhaDados("CargaFonteSTN", "sufixo '" + l[5] + "'");
            TLinhaFonteSTN linha{prefixo + "." + l[1], TextoDados(l[3]), TextoDados(l[4])};
            if (!linha.nome.empty() && l[5] == "suffix") linha.nome += sufixo;
            r.push_back(std::move(linha));
        }
    if (!primeiro.empty()) {
        auto it = std::find_if(r.begin(), r.end(), [&](const TLinhaFonteSTN& l) { return l.codigo == primeiro; });
        if (it == r.end()) FalhaDados("CargaFonteSTN", "primeiro código " + primeiro + " fora do conjunto");
        std::rotate(r.begin(), it, it + 1);
    }
    return r;
}

const std::vector<TObjetivoODS>& ObjetivosODS() {
    static const std::vector<TObjetivoODS> objetivos = [] {
        std::vector<TObjetivoODS> r;
        for (const auto& l : LeArquivoDados(DadosObjetivosODS, "ObjetivosODS", 2))
            r.push_back({l[0], TextoDados(l[1]), {}});
        for (const auto& l : LeArquivoDados(DadosMetasODS, "MetasODS", 3)) {
            auto it = std::find_if(r.begin(), r.end(), [&](const TObjetivoODS& o) { return o.codigo == l[0]; });
            if (it == r.end()) FalhaDados("MetasODS", "objetivo " + l[0] + " desconhecido");
            it->metas.emplace_back(l[1], TextoDados(l[2]));
        }
        return r;
    }();
    return objetivos;
}

// Columns: the parts that write the row ("A", "B", "A and B"), the group, its type, its description.
std::vector<TFonteGrupoSP> FonteGruposSP(char parte) {
    static const auto linhas = LeArquivoDados(DadosFonteGrupoSP, "FonteGrupoSP", 4);
    std::vector<TFonteGrupoSP> r;
    for (const auto& l : linhas)
        if (l[0].find(parte) != std::string::npos) r.push_back({l[1], TextoDados(l[2]), TextoDados(l[3])});
    return r;
}

// Columns: the set's fiscal years, the years of the set the call is made in, then the writer's five
// arguments (group, group name, code name, code, detail). A code "701 or 7001" is written with four
// digits when the partition already holds one of the four-digit complement codes.
std::vector<TChamadaVinculo> VinculosSP(int ano) {
    static const auto linhas = LeArquivoDados(DadosVinculoSP, "VinculoSP", 7);
    std::vector<TChamadaVinculo> r;
    for (const auto& l : linhas) {
        if (!LeFaixaAnos(l[0], "VinculoSP").Contem(ano) || !LeFaixaAnos(l[1], "VinculoSP").Contem(ano)) continue;
        TChamadaVinculo c{TextoDados(l[2]), TextoDados(l[3]), TextoDados(l[4]), TextoDados(l[5]), {}, TextoDados(l[6])};
        if (const auto p = c.codigo.find(" or "); p != std::string::npos) {
            c.codigoAlternativo = c.codigo.substr(p + 4);
            c.codigo.resize(p);
        }
        r.push_back(std::move(c));
    }
    return r;
}

}  // namespace qvor::rules
