// Reading the states' data files and writing their calls (see ConjuntosEstado.h).
#include "rules/ConjuntosEstado.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace qvor::rules {

namespace {

constexpr std::size_t kColunas = 8;  // step, years, table, up to five arguments

std::size_t Argumentos(const std::string& tabela) {
    static const std::map<std::string, std::size_t> n = {{"FONINDUSO", 2}, {"FONGRUPO", 3}, {"FONCODIGO", 4},
                                                         {"FONRO", 2},     {"VINCODIGO", 3}, {"VINGRUPO", 5}};
    const auto it = n.find(tabela);
    return it == n.end() ? 0 : it->second;
}

struct TLinha {
    std::string passo;
    TFaixaAnos anos;
    TChamadaEstado chamada;
};

std::vector<TLinha> LeArquivo(const char* dados, const char* arquivo) {
    std::vector<TLinha> r;
    const auto linhas = LeArquivoDados(dados, arquivo, kColunas);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        auto falha = [&](const std::string& t) {
            throw std::logic_error("arquivo de dados " + std::string(arquivo) + ": linha " + std::to_string(i + 1) +
                                   ": " + t);
        };
        const std::size_t n = Argumentos(l[2]);
        if (!n) falha("tabela '" + l[2] + "'");
        TLinha e{l[0], LeFaixaAnos(l[1], arquivo), {l[2], {}}};
        for (std::size_t a = 0; a < kColunas - 3; ++a) {
            const std::string& celula = l[3 + a];
            if ((a < n) == (celula == "-")) falha("argumentos de " + l[2]);
            if (a < n) e.chamada.argumentos.push_back(TextoDados(celula));
        }
        r.push_back(std::move(e));
    }
    return r;
}

}  // namespace

std::vector<TChamadaEstado> ChamadasEstado(const char* dados, const char* arquivo, const std::string& passo,
                                           const std::string& tabela, int ano) {
    // Each file is read once; checkers on several threads may ask at the same time.
    static std::mutex guarda;
    static std::map<const char*, std::vector<TLinha>> lidos;
    const std::vector<TLinha>* linhas;
    {
        std::lock_guard<std::mutex> g(guarda);
        auto it = lidos.find(dados);
        if (it == lidos.end()) it = lidos.emplace(dados, LeArquivo(dados, arquivo)).first;
        linhas = &it->second;
    }
    std::vector<TChamadaEstado> r;
    for (const TLinha& l : *linhas)
        if (l.passo == passo && (tabela.empty() || l.chamada.tabela == tabela) && l.anos.Contem(ano))
            r.push_back(l.chamada);
    return r;
}

void EscreveChamada(TCargaTabelas& c, const TChamadaEstado& ch) {
    const auto& a = ch.argumentos;
    if (ch.tabela == "FONINDUSO") c.GRAVA_FONINDUSO(a[0], a[1]);
    else if (ch.tabela == "FONGRUPO") c.GRAVA_FONGRUPO(a[0], a[1], a[2]);
    else if (ch.tabela == "FONCODIGO") c.GRAVA_FONCODIGO(a[0], a[1], a[2], a[3]);
    else if (ch.tabela == "FONRO") c.GRAVA_FONRO(a[0], a[1]);
    else if (ch.tabela == "VINCODIGO") c.GRAVA_VINCODIGO(a[0], a[1], a[2]);
    else c.GRAVA_VINGRUPO(a[0], a[1], a[2], a[3], a[4]);
}

void PassoTabela(TCargaTabelas& c, const char* dados, const char* arquivo, const std::string& passo,
                 const std::string& tabela, const std::string& ordem) {
    const std::vector<TChamadaEstado> chamadas = ChamadasEstado(dados, arquivo, passo, tabela, c.Ano());
    try {
        c.AbreTabela("SELECT * FROM " + tabela + " " + c.Filtro("where"), ordem);
        for (const TChamadaEstado& ch : chamadas) EscreveChamada(c, ch);
    } catch (...) {
        c.FechaTabela();
        throw;
    }
    c.FechaTabela();
}

std::string NaoUsadoEm(TCargaTabelas& c, const std::string& coluna, std::initializer_list<const char*> tabelas) {
    std::string r;
    for (const char* t : tabelas)
        r += " AND " + coluna + " NOT IN (SELECT " + coluna + " FROM " + t + c.Filtro("where") + ") ";
    return r;
}

int ContaQ(TCargaTabelas& c, const std::string& sql) {
    db::Query& q = c.Qrx();
    q.Close();
    q.SetSQL(sql);
    q.Open();
    const int n = static_cast<int>(q.FieldByName("Q").AsInteger());
    q.Close();
    return n;
}

}  // namespace qvor::rules
