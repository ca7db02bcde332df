// MA: the accepted compositions of a source of funds; the function/sub-function pair and the
// application-code group checks of the same family.
#include <algorithm>
#include <stdexcept>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

namespace {

// Checks and lists MA's compositions, texts of the form use.group.code.detail. The data table is
// expanded once into a sorted list for each of its three year ranges; Composicoes picks the list
// of the current year, Composicao_valida looks a padded composition up in it and
// Composicao_valida_string lays it out as text. For another state the check accepts and the text
// is empty.
constexpr const char* kTabela = "ComposicoesMA";
// From this year the detail carries the group and code digits before its own six.
constexpr int kDetalheLongo = 2020;

// Parses the table on each call; ComposicoesMA keeps the result. The first row holds the year
// ranges and must be there, which the callers rely on when they take front() or subtract it from
// the count.
std::vector<std::vector<std::string>> LinhasMA() {
    auto linhas = LeArquivoDados(DadosComposicoesMA, kTabela, 4);
    if (linhas.empty() || linhas.front().front() != "I.G.CC")
        throw std::logic_error(std::string("tabela ") + kTabela + ": sem a linha das faixas");
    return linhas;
}

// "000015-000016" or "000000, 000001, 000099": the six-digit details of a cell ("none": none).
std::vector<std::string> Detalhes(const std::string& celula) {
    std::vector<std::string> r;
    if (celula == "none") return r;
    for (int64_t v : LeListaValores(celula, kTabela).Valores()) {
        std::string d = std::to_string(v);
        // Also keeps 6 - d.size() below from wrapping round, as it is unsigned. The number 15
        // becomes "000015".
        if (d.size() > 6) throw std::logic_error(std::string("tabela ") + kTabela + ": detalhe '" + d + "'");
        r.push_back(std::string(6 - d.size(), '0') + d);
    }
    return r;
}

// Puts "0" in front while the text is shorter than `tamanho`; never shortens.
std::string& PreencheZerosEsquerda(std::string& texto, std::size_t tamanho) {
    if (texto.size() < tamanho) texto.insert(0, tamanho - texto.size(), '0');
    return texto;
}

}  // namespace

const std::vector<std::pair<TFaixaAnos, std::vector<std::string>>>& ComposicoesMA() {
    static const std::vector<std::pair<TFaixaAnos, std::vector<std::string>>> t = [] {
        const auto linhas = LinhasMA();
        std::vector<std::pair<TFaixaAnos, std::vector<std::string>>> r;
        for (std::size_t b = 1; b < 4; ++b) {
            const TFaixaAnos anos = LeFaixaAnos(linhas.front()[b], kTabela);
            std::vector<std::string> lista;
            for (std::size_t i = 1; i < linhas.size(); ++i) {
                const std::string& igcc = linhas[i][0];  // "0.1.05"
                // The fixed layout is what makes the substr positions below right.
                if (igcc.size() != 6 || igcc[1] != '.' || igcc[3] != '.')
                    throw std::logic_error(std::string("tabela ") + kTabela + ": composição '" + igcc + "'");
                // For "0.1.05" and detail "000015", a range starting in 2020 or later gives
                // "0.1.05.105000015", an earlier one "0.1.05.000015". The start of the range
                // decides for all its years.
                const std::string grupoCodigo = anos.de >= kDetalheLongo ? igcc.substr(2, 1) + igcc.substr(4, 2) : "";
                for (const std::string& d : Detalhes(linhas[i][b])) lista.push_back(igcc + "." + grupoCodigo + d);
            }
            std::sort(lista.begin(), lista.end());
            r.emplace_back(anos, std::move(lista));
        }
        return r;
    }();
    return t;
}

std::size_t LinhasComposicoesMA() { return LinhasMA().size() - 1; }

// Empty for any state but MA and for a year outside the three ranges; otherwise a copy of the
// list.
std::optional<std::vector<std::string>> TVerificacoesCadastro::Composicoes(const std::string& uf) {
    if (uf != "MA") return std::nullopt;
    const int ano = Ano();
    for (const auto& [anos, lista] : ComposicoesMA())
        if (anos.Contem(ano)) return lista;
    return std::nullopt;
}

// Pads the caller's own strings, but only for MA in 2018 to 2020; otherwise they stay untouched
// and the answer is true. In 2019 "0", "1", "5", "15" become "0.1.05.000015". In 2020 FONRO must
// already bring group and code: "105000015" matches, while "15" is padded to "000000015" and is
// refused.
bool TVerificacoesCadastro::Composicao_valida(std::string& Foniduso, std::string& FONGRUPO, std::string& Foncodigo,
                                              std::string& FONRO) {
    if (UF != "MA") return true;
    const int ano = Ano();
    std::size_t detalhe = 0;
    if (ano == 2018 || ano == 2019) detalhe = 6;
    else if (ano == kDetalheLongo) detalhe = 9;
    else return true;
    const std::string composicao = PreencheZerosEsquerda(Foniduso, 1) + "." + PreencheZerosEsquerda(FONGRUPO, 1) + "." +
                                   PreencheZerosEsquerda(Foncodigo, 2) + "." + PreencheZerosEsquerda(FONRO, detalhe);
    const auto lista = Composicoes(UF);
    return lista && std::find(lista->begin(), lista->end(), composicao) != lista->end();
}

std::string TVerificacoesCadastro::Composicao_valida_string(const std::string& Desdobro) {
    const auto lista = Composicoes(UF);
    if (!lista) return {};
    std::string r;
    int contador = 0;
    for (const std::string& c : *lista) {
        if (Desdobro.empty() || c.find(Desdobro) != std::string::npos) {
            // With an empty Desdobro this gives five compositions to a line: the sixth finds the
            // counter at 5 and starts a new one with '\r'.
            if (contador > 4) {
                r += '\r';
                contador = 0;
            }
            r += c + "  ";
        }
        ++contador;
    }
    return r;
}

// Accepts every pair; the arguments are not read.
bool TVerificacoesCadastro::VALIDA_FUNCAOSUBFUNCAO(const std::string&, const std::string&) { return true; }

bool TVerificacoesCadastro::VALIDA_VINGRUPO(const std::string& VINGRUPO) {
    // A blank group is refused before the lookup, which gets the text untrimmed.
    if (Trim(VINGRUPO).empty()) return false;
    return VERIFICA_GRUPO_VINCULO(VINGRUPO, false);
}

}  // namespace qvor::rules
