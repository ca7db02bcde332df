// Whether the court of the client's state accepts a source-of-resources code (FONRO) in the fiscal year.
#include <regex>
#include <stdexcept>
#include <string_view>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

using namespace std::string_view_literals;  // compared by length first, inline (no strlen per row)

namespace {

const char* const kListasLongas = "FonroListasLongas";

// The long list of a state's range: the values known (all of them when the list is complete) and the
// number of codes the court's list holds.
std::optional<TConjuntoValores> ListaLonga(const TFaixaRegra& l, const std::string& parte) {
    static const std::regex forma("list of (\\d+) (eight|ten)-digit codes");
    std::smatch m;
    if (!std::regex_match(parte, m, forma)) return std::nullopt;
    for (const auto& c : LeArquivoDados(DadosFonroListasLongas, kListasLongas, 5)) {
        if (c[0] != l.estado || c[1] != l.textoAnos) continue;
        if (c[2] != m[1].str())
            throw std::logic_error(std::string("tabela ") + kListasLongas + ": " + c[0] + " " + c[1] + " com " + c[2] +
                                   " códigos, escrito " + m[1].str());
        if (c[3] != "complete" && c[3] != "FALTA")
            throw std::logic_error(std::string("tabela ") + kListasLongas + ": estado da lista '" + c[3] + "'");
        TConjuntoValores v = LeListaValores(c[4], kListasLongas);
        const std::size_t digitos = m[2].str() == "ten" ? 10 : 8;
        for (const int64_t x : v.Valores())
            if (std::to_string(x).size() != digitos)
                throw std::logic_error(std::string("tabela ") + kListasLongas + ": " + std::to_string(x) + " em " + c[0] +
                                       " " + c[1]);
        if (c[3] == "complete" && v.Tamanho() != std::stoul(c[2]))
            throw std::logic_error(std::string("tabela ") + kListasLongas + ": " + c[0] + " " + c[1] + " incompleta");
        return v;
    }
    throw std::logic_error(std::string("tabela ") + kListasLongas + ": sem lista de " + l.estado + " " + l.textoAnos);
}

// "<list>, and <k> times each of <list>": the first values and k times each of the others.
std::optional<TConjuntoValores> Multiplos(const std::string& parte, std::string_view nome) {
    static const std::regex forma("(.*), and (\\d+) times each of (.*)");
    std::smatch m;
    if (!std::regex_match(parte, m, forma)) return std::nullopt;
    TConjuntoValores r = LeListaValores(m[1].str(), nome);
    const int64_t k = std::stoll(m[2].str());
    for (const int64_t v : LeListaValores(m[3].str(), nome).Valores()) r.Inclui(k * v, k * v);
    return r;
}

// The text of characters `de` (from 0) to de + n - 1, as many as the code has.
std::string Parte(const std::string& x, std::size_t de, std::size_t n) { return de < x.size() ? x.substr(de, n) : std::string(); }

}  // namespace

const TTabelaFaixas& TabelaFonroFR() {
    static const TTabelaFaixas t = [] {
        TLayoutTabela layout;
        layout.listas = &ListasBase();
        layout.celula = [](const TFaixaRegra& l, const std::string& parte) -> std::optional<TConjuntoValores> {
            if (parte == "positional" || parte == "code with year of origin") return TConjuntoValores();
            if (auto v = ListaLonga(l, parte)) return v;
            return Multiplos(parte, "FonroFR");
        };
        return TTabelaFaixas::Le(DadosFonroFR, "FonroFR", layout);
    }();
    return t;
}

bool TVerificacoesCadastro::VALIDA_FONRO_FR(const std::string& X) {
    const auto& listas = ListasBase();
    auto propria = [&](const TFaixaRegra& l, const std::string& codigo) -> std::optional<bool> {
        if (l.textoRegra == "positional"sv) {
            // First digit, source number, complement; the complement that is no number refuses the code.
            if (!listas.at("AL first digit").Contem(LeInteiro(Parte(codigo, 0, 1)))) return false;
            if (!listas.at("AL source").Contem(LeInteiro(Parte(codigo, 1, 3)))) return false;
            try {
                return listas.at("list R").Contem(LeInteiro(Parte(codigo, 4, 4)));
            } catch (const os::ErroConversao&) {
                return false;
            }
        }
        if (l.textoRegra == "code with year of origin"sv) {
            const int grupo = LeInteiro(Parte(codigo, 0, 4));
            if (!listas.at("PA first group").Contem(grupo) && !listas.at("PA second group").Contem(grupo)) return false;
            if (codigo[0] != '2') return true;
            // A code of the second group carries the year its resources come from, earlier than this one.
            const std::string origem = Parte(codigo, 4, 4);
            return LeInteiro(Trim(origem).empty() ? Mexer : origem) < Ano();
        }
        // RS from 2023: a code shorter than four characters only as 0.
        if (UF == "RS"sv && l.anos.de >= 2023 && codigo.size() < 4) return LeInteiro(codigo) == 0;
        return std::nullopt;
    };
    return JulgaCodigoFR("FONRO", TabelaFonroFR(), X, false, propria);
}

}  // namespace qvor::rules
