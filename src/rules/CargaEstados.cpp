// The states' built-in sets: each state's data file holds one line per writer call, in call order.
// Columns: the set, the fiscal years the call is made in, the writer's table, then the writer's
// arguments (text cells as in every data file of this folder), "-" past its last argument.
#include <algorithm>
#include <map>
#include <mutex>

#include "rules/CargaTabelas.h"

namespace qvor::rules {

namespace {

// Turns the text of a state's data file into row-writer calls and makes them for one fiscal year.
// LeArquivoEstado checks and parses the whole file, ChamadasConjunto keeps the parsed lines for
// the life of the process and picks those of a set and year, and Grava hands each call to its
// writer. The guarded steps (ConjuntoGuardado, PassoTabela) decide by presence queries whether to
// write at all. The writers work on the work query, so a table has to be opened before its calls
// are made.
constexpr std::size_t kColunas = 8;  // set, years, table, up to five arguments

// Answers 0 for a table it doesn't know, which LeArquivoEstado turns into an error. A new table
// needs an entry here and a branch in Grava.
std::size_t Argumentos(const std::string& tabela) {
    static const std::map<std::string, std::size_t> n = {{"FONINDUSO", 2}, {"FONGRUPO", 3}, {"FONCODIGO", 4},
                                                         {"FONRO", 2},     {"VINCODIGO", 3}, {"VINGRUPO", 5}};
    const auto it = n.find(tabela);
    return it == n.end() ? 0 : it->second;
}

struct TLinhaEstado {
    std::string conjunto;
    TFaixaAnos anos;
    TChamadaEscritor chamada;
};

std::vector<TLinhaEstado> LeArquivoEstado(const char* dados, const char* arquivo) {
    std::vector<TLinhaEstado> r;
    const auto linhas = LeArquivoDados(dados, arquivo, kColunas);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        const std::size_t n = Argumentos(l[2]);
        auto falha = [&](const std::string& t) {
            throw std::logic_error("arquivo de dados " + std::string(arquivo) + ": linha " + std::to_string(i + 1) +
                                   ": " + t);
        };
        if (!n) falha("tabela '" + l[2] + "'");
        TLinhaEstado e{l[0], LeFaixaAnos(l[1], arquivo), {l[2], {}}};
        // Each argument cell must be filled up to the table's count and "-" after it: a FONRO line
        // has texts in the first two cells and "-" in the other three. The test is on the raw
        // cell, before TextoDados, so an argument that is really empty is not taken for a missing
        // one.
        for (std::size_t a = 0; a < kColunas - 3; ++a) {
            const std::string& c = l[3 + a];
            if ((a < n) == (c == "-")) falha("argumentos de " + l[2]);
            if (a < n) e.chamada.argumentos.push_back(TextoDados(c));
        }
        r.push_back(std::move(e));
    }
    return r;
}

}  // namespace

std::vector<TChamadaEscritor> ChamadasConjunto(const char* dados, const char* arquivo, const std::string& conjunto,
                                               int ano) {
    return ChamadasConjunto(dados, arquivo, std::vector<std::string>{conjunto}, ano);
}

std::vector<TChamadaEscritor> ChamadasConjunto(const char* dados, const char* arquivo,
                                               const std::vector<std::string>& conjuntos, int ano) {
    // Each file is read once; the blocks may run on several threads' checkers.
    static std::mutex guarda;
    // Keyed by the address of the data, not its content. Entries are never erased or changed and a
    // map's nodes don't move, so `linhas` stays valid after the lock is released. If the parsing
    // throws, nothing is stored and the next call parses again.
    static std::map<const char*, std::vector<TLinhaEstado>> lidos;
    const std::vector<TLinhaEstado>* linhas;
    {
        std::lock_guard<std::mutex> g(guarda);
        auto it = lidos.find(dados);
        if (it == lidos.end()) it = lidos.emplace(dados, LeArquivoEstado(dados, arquivo)).first;
        linhas = &it->second;
    }
    std::vector<TChamadaEscritor> r;
    for (const TLinhaEstado& l : *linhas)
        if (l.anos.Contem(ano) && std::find(conjuntos.begin(), conjuntos.end(), l.conjunto) != conjuntos.end())
            r.push_back(l.chamada);
    return r;
}

// Indexes the arguments without checking their number; LeArquivoEstado guarantees it for calls
// read from a file, a call built by hand must bring the right count. Any other table name ends in
// the VINGRUPO branch.
void Grava(TCargaTabelas& c, const TChamadaEscritor& ch) {
    const auto& a = ch.argumentos;
    if (ch.tabela == "FONINDUSO") c.GRAVA_FONINDUSO(a[0], a[1]);
    else if (ch.tabela == "FONGRUPO") c.GRAVA_FONGRUPO(a[0], a[1], a[2]);
    else if (ch.tabela == "FONCODIGO") c.GRAVA_FONCODIGO(a[0], a[1], a[2], a[3]);
    else if (ch.tabela == "FONRO") c.GRAVA_FONRO(a[0], a[1]);
    else if (ch.tabela == "VINCODIGO") c.GRAVA_VINCODIGO(a[0], a[1], a[2]);
    else c.GRAVA_VINGRUPO(a[0], a[1], a[2], a[3], a[4]);
}

void GravaConjunto(TCargaTabelas& c, const char* dados, const char* arquivo, const std::string& conjunto, int ano) {
    for (const TChamadaEscritor& ch : ChamadasConjunto(dados, arquivo, conjunto, ano)) Grava(c, ch);
}

void GravaTabela(TCargaTabelas& c, const char* dados, const char* arquivo, const std::string& sql,
                 const std::string& ordem, const std::string& conjunto) {
    AbreTabelaParticao(c, sql, ordem);
    GravaConjunto(c, dados, arquivo, conjunto, c.Ano());
    c.FechaTabela();
}

void GravaGruposFonte(TCargaTabelas& c, const std::vector<TChamadaEscritor>& correntes,
                      const std::vector<TGrupoFonte>& grupos, const std::vector<std::string>& semPrefixo,
                      const std::vector<std::pair<std::string, std::string>>& trocas) {
    for (const TGrupoFonte& g : grupos)
        for (const TChamadaEscritor& l : correntes) {
            // With digit '2', a current code ending in "7070000" becomes "27070000", and `trocas`
            // may then make it "27077071". The prefix is still decided by "7070000", the digits
            // before the exchange. An empty code makes substr throw.
            const std::string resto = l.argumentos[0].substr(1);
            std::string codigo = g.digito + resto;
            for (const auto& [de, para] : trocas)
                if (codigo == de) codigo = para;
            const std::string& texto = l.argumentos[1];
            const bool prefixo = !texto.empty() && std::find(semPrefixo.begin(), semPrefixo.end(), resto) == semPrefixo.end();
            c.GRAVA_FONRO(codigo, prefixo ? g.prefixo + texto : texto);
        }
}

bool ConjuntoGuardado(TCargaTabelas& c, const std::vector<TPresenca>& presencas, const std::string& nome,
                      const std::function<void()>& escreve, const std::string& conector) {
    // Declared before the set, so destroyed after it: the transaction is committed or rolled back
    // first, then the work query is closed.
    TSecaoTabela secao(c);
    // Only when every query finds a row is nothing written. The first one without a row ends the
    // search, and an empty list goes straight to the writing.
    for (const TPresenca& presenca : presencas)
        if (c.Presente(presenca.sql + c.Filtro(conector), presenca.valores)) {
            if (&presenca == &presencas.back()) return false;
        } else {
            break;
        }
    TConjuntoCarga conjunto(c, nome);
    escreve();
    conjunto.Confirma();
    return true;
}

bool PassoTabela(TCargaTabelas& c, const TPassoTabela& p, const std::function<void()>& escreve) {
    return ConjuntoGuardado(
        c, p.presencas, p.nome,
        [&] {
            // Opened inside the callback, so that it happens within the set's transaction.
            if (!p.tabela.empty()) AbreTabelaParticao(c, p.tabela, p.ordem);
            escreve();
        },
        p.conector);
}

void AbreTabelaParticao(TCargaTabelas& c, const std::string& sql, const std::string& ordem) {
    c.AbreTabela(sql + c.Filtro("where"), ordem);
}

TSecaoTabela::~TSecaoTabela() {
    // The destructor may run while another exception is unwinding; one leaving it would end the
    // program.
    try {
        carga_.FechaTabela();
    } catch (...) {
    }
}

}  // namespace qvor::rules
