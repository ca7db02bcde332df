/*
 * Decides which application-code groups and splits a fiscal year accepts, from a tab-separated
 * text built into the program. On the first query the text is parsed into rows, and each row is
 * resolved into a 1000-bit set, one bit per group, starting from the set of the row it names as
 * base. Later queries pick a list by kind and year and test a bit; the tables are not changed
 * after construction. A malformed table raises an exception out of whichever query came first.
 */
#include "monthly/RegrasCodigoAplicacao.h"

#include <bitset>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "shell/RotinasGerais.h"

namespace qvor::monthly {
extern const char* const DadosCodigosAplicacao;
}

namespace qvor::monthly::codigo_aplicacao {

namespace {

using Conjunto = std::bitset<1000>;

// One table row: `lista` takes effect in year `desde`, starting from the set of row `base` ("-"
// for an empty one), with ranges removed and added.
struct Linha {
    std::string lista;
    int desde = 0;
    std::string base, acrescenta, retira;
};

// A trailing empty item is dropped by getline: "a\tb\t" gives two items, so an empty last column
// must be written as "-" to keep the five fields.
std::vector<std::string> Separa(const std::string& texto, char separador) {
    std::vector<std::string> r;
    std::string item;
    std::istringstream in(texto);
    while (std::getline(in, item, separador)) r.push_back(item);
    return r;
}

// Sets or clears groups from text such as "100-103,110", which touches 100, 101, 102, 103 and 110.
void AplicaFaixas(Conjunto& c, const std::string& faixas, bool valor) {
    // The lone "-" must be caught before the split, or it would be taken for a range with no ends.
    if (faixas == "-" || shell::Trim(faixas).empty()) return;
    for (const std::string& parte : Separa(faixas, ',')) {
        std::string f = shell::Trim(parte);
        if (f.empty()) continue;
        auto traco = f.find('-');
        int de = shell::StrToInt(f.substr(0, traco));
        int ate = traco == std::string::npos ? de : shell::StrToInt(f.substr(traco + 1));
        if (de < 0 || ate > 999 || de > ate) throw std::logic_error("faixa inválida na lista de códigos de aplicação: " + f);
        for (int g = de; g <= ate; ++g) c.set(static_cast<size_t>(g), valor);
    }
}

// These names must match the first column of the table, since they are the keys `Do` looks up.
const char* NomeLista(Lista l) {
    switch (l) {
        case Lista::Grupos: return "G";
        case Lista::GruposDesdobro: return "GD";
        case Lista::Desdobros: return "D";
    }
    return "";
}

class Tabelas {
public:
    Tabelas() {
        for (const std::string& l : Separa(DadosCodigosAplicacao, '\n')) {
            std::string s = l;
            if (!s.empty() && s.back() == '\r') s.pop_back();
            if (s.empty() || s[0] == '#') continue;
            auto c = Separa(s, '\t');
            if (c.size() != 5) throw std::logic_error("linha inválida na lista de códigos de aplicação: " + s);
            Linha linha{c[0], shell::StrToInt(c[1]), c[2], c[3], c[4]};
            // The key is list name plus year, such as "GD2021", the form `base` must use; a
            // repeated key keeps the later row.
            linhas_[linha.lista + std::to_string(linha.desde)] = linha;
        }
        // Resolved only after all rows are read, so a base may stand below the row that uses it.
        for (const auto& [chave, linha] : linhas_) listas_[linha.lista][linha.desde] = Resolve(chave, 0);
    }

    const Conjunto& Do(Lista lista, int ano) const {
        const auto& anos = listas_.at(NomeLista(lista));
        // With rows for 2020 and 2023, 2022 finds 2023 and steps back to 2020; 2024 finds the end
        // and steps back to 2023.
        auto it = anos.upper_bound(ano);
        if (it == anos.begin()) return it->second;  // the first row holds for every earlier year
        return std::prev(it)->second;
    }

private:
    Conjunto Resolve(const std::string& chave, int profundidade) {
        // The depth limit turns a circle of bases into an error instead of endless recursion.
        if (profundidade > 20) throw std::logic_error("lista de códigos de aplicação circular: " + chave);
        auto it = linhas_.find(chave);
        if (it == linhas_.end()) throw std::logic_error("lista de códigos de aplicação inexistente: " + chave);
        const Linha& l = it->second;
        Conjunto c;
        if (l.base != "-") c = Resolve(l.base, profundidade + 1);
        // Removal comes first, so a group in both columns ends up in the list.
        AplicaFaixas(c, l.retira, false);
        AplicaFaixas(c, l.acrescenta, true);
        return c;
    }

    std::map<std::string, Linha> linhas_;
    std::map<std::string, std::map<int, Conjunto>> listas_;
};

const Tabelas& T() {
    // Built once, even with concurrent first calls; if construction throws, the next call tries
    // again.
    static const Tabelas t;
    return t;
}

bool EhTextoCodigoDesdobroEspecial(std::string_view g, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (g == x) return true;
    return false;
}

}  // namespace

bool NaLista(Lista lista, int ano, int grupo) {
    // Must precede the cast: a negative group would become a huge index, and `test` throws beyond
    // 999.
    if (grupo < 0 || grupo > 999) return false;
    return T().Do(lista, ano).test(static_cast<size_t>(grupo));
}

std::vector<int> GruposDaLista(Lista lista, int ano) {
    std::vector<int> r;
    const Conjunto& c = T().Do(lista, ano);
    for (int g = 0; g < 1000; ++g)
        if (c.test(static_cast<size_t>(g))) r.push_back(g);
    return r;
}

bool GrupoAplicacaoValido(int ano, std::string_view grupo) {
    if (grupo.empty()) return false;
    return NaLista(Lista::Grupos, ano, shell::StrToInt(grupo));
}

bool DesdobroAplicacaoValido(int ano, std::string_view grupo, std::string_view desdobro) {
    const std::string g = shell::Trim(grupo);
    const std::string d = shell::Trim(desdobro);
    if (g.empty() || d.empty()) return false;
    if (!NaLista(Lista::GruposDesdobro, ano, shell::StrToInt(g))) return false;
    // Compared as text before any conversion of the split, so "00" does not pass here.
    if (d == "000" || d == "0000") return true;
    if (ano >= 2021) {
        const bool grupo26 = EhTextoCodigoDesdobroEspecial(grupo, {"261", "262", "263"});
        const bool grupo27 = EhTextoCodigoDesdobroEspecial(grupo, {"271", "272", "273", "274"});
        if (grupo26 || grupo27) {
            const int n = shell::StrToInt(d);
            int maximo = 2;
            if (ano >= 2025)
                maximo = grupo26 ? 4 : 3;
            else if (ano >= 2023)
                maximo = 3;
            // In 2024, group "261" takes splits 1 to 3; split 4 is not refused yet but falls to
            // the list below, and from 2025 it passes here.
            if (n >= 1 && n <= maximo) return true;
        }
    }
    return NaLista(Lista::Desdobros, ano, shell::StrToInt(g));
}

const std::string& TextoDesdobroInvalido() {
    // Not derived from the tables: changing a list leaves this message as it is.
    static const std::string texto =
        std::string(" NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os códigos(100, 112, 130, 200, "
                    "201, 202, 203, 204, 205, 206, 207, 210, 212, 213, 220, 230, 232, 233,") +
        "240, 242, 243, 260, 264, 265, 266, 267, 268, 269, 280, 281, 282, 283, 284, 285, 287," +
        "288, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 307," + "308, 309, 400, 500, 600.";
    return texto;
}

bool GrupoObrigaEmenda(std::string_view grupo) {
    // Matched as exact text, so " 800" is not found; `std::less<>` lets the string_view be looked
    // up without a copy.
    static const std::set<std::string, std::less<>> grupos{"800", "801", "802", "803", "804", "900", "901", "902", "904"};
    return grupos.count(grupo) != 0;
}

}  // namespace qvor::monthly::codigo_aplicacao
