// Piauí: the auxiliary table of SAGRES, the court's audit system: which sources a source complement
// admits, and which application-code groups a source admits.
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

namespace {

// Raises std::logic_error, since these tables are the program's own data and not user input. A
// static table whose building throws stays unbuilt, so the next call builds it again and raises
// again.
[[noreturn]] void Falha(std::string_view tabela, const std::string& texto) {
    throw std::logic_error("tabela " + std::string(tabela) + ": " + texto);
}

// A cell holding the word "empty" becomes an empty text, so a refusal message prints nothing where
// the list would go.
std::string ListaDaCelula(const std::string& celula) { return celula == "empty" ? std::string() : celula; }

// A band of a fiscal year before the first table's: no rows at all.
constexpr int kPrimeiroAnoComplemento = 2020;

// The row a table search finds for a fiscal year and a code read as a number, found the first time that
// code is asked in that year and kept (the tables do not change; a sheet's codes come one after another).
template <class T>
class TBuscaPorAno {
public:
    // The key is the year and the code alone, so `busca` may depend on nothing else. A null result
    // is kept too, which spares a second search for a code the tables lack. The pointers are not
    // owned: they must point into data that outlives this object.
    template <class F>
    const T* Busca(int ano, int codigo, F busca) {
        // Only one year is held at a time; asking for another year empties the map, so results of
        // two years never mix.
        if (!valido_ || ano_ != ano) {
            achados_.clear();
            valido_ = true;
            ano_ = ano;
        }
        if (const auto i = achados_.find(codigo); i != achados_.end()) return i->second;
        const T* r = busca();
        achados_.emplace(codigo, r);
        return r;
    }

private:
    bool valido_ = false;
    int ano_ = 0;
    std::unordered_map<int, const T*> achados_;
};

}  // namespace

// Collects each unbroken run of digits as one number and treats any other character as a
// separator. "500, 0501 e 500" gives {500, 501}: leading zeros and duplicates vanish. Ranges are
// not expanded, so "500 a 502" gives only 500 and 502. Runs of up to 18 digits always fit the
// type.
std::set<int64_t> NumerosDoTexto(std::string_view texto) {
    std::set<int64_t> r;
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] < '0' || texto[i] > '9') {
            ++i;
            continue;
        }
        int64_t v = 0;
        for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) v = v * 10 + (texto[i] - '0');
        r.insert(v);
    }
    return r;
}

// --- the complement table ---------------------------------------------------------------------------

const std::vector<TLinhaComplementoSagres>& ComplementoSagresPI() {
    // Built once, at the first call, and constant afterwards. The checks keep pointers to these
    // rows, which stay valid because the vector is never changed again.
    static const std::vector<TLinhaComplementoSagres> t = [] {
        const char* nome = "ComplementoSagresPI";
        std::vector<TLinhaComplementoSagres> r;
        for (const auto& c : LeArquivoDados(DadosComplementoSagresPI, nome, 4)) {
            TLinhaComplementoSagres l;
            l.complementos = LeListaValores(c[0], nome);
            l.textoAnos = c[1];
            l.anos = LeFaixaAnos(c[1], nome);
            l.textoLista = ListaDaCelula(c[3]);
            // "the same as <complement> in <years>": that row's list text.
            const std::string mesmo = "the same as ";
            if (l.textoLista.rfind(mesmo, 0) == 0) {
                // With "the same as 3110 in 2022", `resto` is "3110 in 2022", the complement is
                // 3110 and the years are "2022". Years are compared as text, so they must be
                // spelled exactly as in the row referred to.
                const std::string resto = l.textoLista.substr(mesmo.size());
                const std::size_t em = resto.find(" in ");
                if (em == std::string::npos) Falha(nome, "referência inválida '" + l.textoLista + "'");
                const int64_t comp = LeListaValores(resto.substr(0, em), nome).Valores().front();
                const std::string anos = resto.substr(em + 4);
                // Only rows already in `r` can be found, so a reference must point upwards; if
                // several match, the last one wins. The pointer is used before the push_back
                // below, which may move the rows.
                const TLinhaComplementoSagres* base = nullptr;
                for (const auto& b : r)
                    if (b.complementos.Contem(comp) && b.textoAnos == anos) base = &b;
                if (!base) Falha(nome, "referência desconhecida '" + l.textoLista + "'");
                l.textoLista = base->textoLista;
            }
            const std::string& regra = c[2];
            if (regra == "any source") {
                l.regra = RegraSagres::Qualquer;
            } else if (regra == "list") {
                l.regra = RegraSagres::Lista;
                l.fontes = NumerosDoTexto(l.textoLista);
            } else if (regra.rfind("list and ", 0) == 0) {
                l.regra = RegraSagres::Lista;
                l.fontes = NumerosDoTexto(l.textoLista);
                // Numbers written after "list and " are accepted as sources but are not added to
                // the list text, so a refusal message does not show them.
                for (int64_t v : NumerosDoTexto(regra.substr(9))) l.fontes.insert(v);
            } else if (regra.rfind("every source except ", 0) == 0) {
                l.regra = RegraSagres::Exceto;
                // The set that decides comes from the text shown to the user; comparing it with
                // the rule keeps the refused sources and the printed ones from drifting apart.
                l.fontes = NumerosDoTexto(l.textoLista);
                // The rule names the sources its list text names.
                if (NumerosDoTexto(regra) != l.fontes) Falha(nome, "exclusão diferente da lista em '" + regra + "'");
            } else if (regra == "entity type") {
                // No set is stored here: the excluded sources depend on the entity type, which is
                // known only when a check runs.
                l.regra = RegraSagres::TipoEntidade;
            } else {
                Falha(nome, "regra desconhecida '" + regra + "'");
            }
            // An empty list would refuse all sources and an empty exclusion would accept them all,
            // so either one stops the loading.
            if ((l.regra == RegraSagres::Lista || l.regra == RegraSagres::Exceto) && l.fontes.empty())
                Falha(nome, "lista vazia na linha " + c[0] + " " + c[1]);
            r.push_back(std::move(l));
        }
        return r;
    }();
    return t;
}

// Holds two texts: first for entity type 8, second for the others. The reference returned is to
// static data, so the caller may keep a view of it.
const std::string& ExclusaoTipoEntidadeSagresPI(bool tipo8) {
    static const std::pair<std::string, std::string> t = [] {
        std::pair<std::string, std::string> r;
        bool oito = false, outro = false;
        for (const auto& c : LeArquivoDados(DadosComplementoSagresPITipoEntidade, "ComplementoSagresPITipoEntidade", 2)) {
            if (c[0] == "8") r.first = c[1], oito = true;
            else if (c[0] == "other") r.second = c[1], outro = true;
            else Falha("ComplementoSagresPITipoEntidade", "tipo desconhecido '" + c[0] + "'");
        }
        // The flags record that a row was read, so a row with an empty text passes while a missing
        // row raises.
        if (!oito || !outro) Falha("ComplementoSagresPITipoEntidade", "faltam listas");
        return r;
    }();
    return tipo8 ? t.first : t.second;
}

// Finds the row for the year and complement, then lets its rule judge the source. Without a row
// the pair is refused with an empty list. FONGRUPO is read as a number only under the rules that
// compare it, so a source that is not a number raises nothing under "any source".
bool TVerificacoesCadastro::VALIDA_COMPL_FONTE_SAGRES_PI(const std::string& FONGRUPO, const std::string& FONRO,
                                                         std::string& MSG, const std::string& TIPO_ENTIDADE) {
    MSG.clear();
    const int ano = Ano();
    // This return comes before the codes are read, so in earlier years even a complement that is
    // not a number is accepted.
    if (ano < kPrimeiroAnoComplemento) return true;
    const std::string_view fonroAparado = TrimVista(FONRO);
    // The untrimmed FONRO is kept for the message and trimmed only for reading. A blank one
    // becomes "0000", which is looked up as complement 0.
    const std::string_view complemento = fonroAparado.empty() ? std::string_view("0000") : std::string_view(FONRO);
    const int c = LeInteiro(TrimVista(complemento));
    // One cache per thread, shared by the checkers used on it; it needs no lock, and the year in
    // the key keeps checkers of different years apart.
    thread_local TBuscaPorAno<TLinhaComplementoSagres> linhas;
    const TLinhaComplementoSagres* linha = linhas.Busca(ano, c, [&]() -> const TLinhaComplementoSagres* {
        // The first row that matches wins, so row order matters wherever years and complements
        // overlap.
        for (const auto& l : ComplementoSagresPI())
            if (l.anos.Contem(ano) && l.complementos.Contem(c)) return &l;
        return nullptr;
    });
    std::string_view lista;  // the tables' texts live as long as the program
    bool aceito = false;
    if (linha) {
        lista = linha->textoLista;
        switch (linha->regra) {
            case RegraSagres::Qualquer: aceito = true; break;
            case RegraSagres::Lista: aceito = linha->fontes.count(LeInteiro(TrimVista(FONGRUPO))) > 0; break;
            case RegraSagres::Exceto: aceito = linha->fontes.count(LeInteiro(TrimVista(FONGRUPO))) == 0; break;
            case RegraSagres::TipoEntidade: {
                lista = ExclusaoTipoEntidadeSagresPI(LeInteiro(TrimVista(TIPO_ENTIDADE)) == 8);
                aceito = NumerosDoTexto(lista).count(LeInteiro(TrimVista(FONGRUPO))) == 0;
                break;
            }
            case RegraSagres::Nenhuma: break;
        }
    }
    if (!aceito) {
        static constexpr std::string_view kInicio =
            "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o complemento de fonte \"";
        static constexpr std::string_view kMeio = "\" seriam apenas as Fontes ";
        MSG.reserve(kInicio.size() + complemento.size() + kMeio.size() + lista.size());
        MSG.append(kInicio).append(complemento).append(kMeio).append(lista);
    }
    return aceito;
}

// --- the group tables -------------------------------------------------------------------------------

namespace {

// A table of sources by band: the first line names the bands; `colunas` counts the sources' column too.
TTabelaGrupoSagres LeGrupoSagres(const char* dados, const char* nome, std::size_t colunas) {
    TTabelaGrupoSagres t;
    t.nome = nome;
    const auto linhas = LeArquivoDados(dados, nome, colunas);
    if (linhas.empty() || linhas.front().front() != "sources") Falha(nome, "sem a linha das faixas");
    // Column 0 holds the sources, so band b is column b + 1: with `colunas` 6 there are five
    // bands, numbered 0 to 4.
    for (std::size_t b = 1; b < colunas; ++b) {
        t.textoBandas.push_back(linhas.front()[b]);
        t.bandas.push_back(LeFaixaAnos(linhas.front()[b], nome));
    }
    // One pass is enough because cells refer only to earlier bands of their own row or to rows
    // already stored; what they copy is already resolved, so references can be chained.
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        const auto& c = linhas[i];
        std::vector<TCelulaSagres> celulas(colunas - 1);
        for (std::size_t b = 0; b + 1 < colunas; ++b) {
            const std::string& texto = c[b + 1];
            TCelulaSagres& cel = celulas[b];
            if (texto == "\xE2\x80\x94") {  // an em dash: no row
                cel.regra = RegraSagres::Nenhuma;
            } else if (texto == "any") {
                cel.regra = RegraSagres::Qualquer;
            } else if (texto.rfind("as ", 0) == 0) {
                // The same source's cell of an earlier band.
                const std::string banda = texto.substr(3);
                // The search stops before the current band. In the third band (b = 2) only bands 0
                // and 1 are compared, by their heading text, and k reaching 2 means the reference
                // is unknown.
                std::size_t k = 0;
                while (k < b && t.textoBandas[k] != banda) ++k;
                if (k == b) Falha(nome, "referência desconhecida '" + texto + "'");
                cel = celulas[k];
            } else if (texto.rfind("the same as source ", 0) == 0) {
                // Another source's cell of the same band.
                const int64_t fonte = LeListaValores(texto.substr(19), nome).Valores().front();
                // The cell is taken from the same band b of a stored row. If the source appears in
                // several rows, the last one is used.
                const TCelulaSagres* base = nullptr;
                for (const auto& [fontes, cels] : t.linhas)
                    if (fontes.Contem(fonte)) base = &cels[b];
                if (!base) Falha(nome, "referência desconhecida '" + texto + "'");
                cel = *base;
            } else if (texto.size() >= 2 && texto.front() == '"' && texto.back() == '"') {
                cel.regra = RegraSagres::Lista;
                // The quotation marks stay in the text and so appear in the message.
                cel.textoLista = texto;
                cel.grupos = NumerosDoTexto(texto);
                if (cel.grupos.empty()) Falha(nome, "lista vazia '" + texto + "'");
            } else {
                Falha(nome, "célula desconhecida '" + texto + "'");
            }
        }
        t.linhas.emplace_back(LeListaValores(c[0], nome), std::move(celulas));
    }
    return t;
}

}  // namespace

// The lookup goes through the tables in this order and takes the first usable cell, so the order
// decides when bands of two tables hold the same year. Each count includes the sources' column.
const std::vector<TTabelaGrupoSagres>& GrupoSagresPI() {
    static const std::vector<TTabelaGrupoSagres> t{LeGrupoSagres(DadosGrupoSagresPI2022, "GrupoSagresPI2022", 6),
                                                   LeGrupoSagres(DadosGrupoSagresPI2019, "GrupoSagresPI2019", 4),
                                                   LeGrupoSagres(DadosGrupoSagresPI2018, "GrupoSagresPI2018", 3)};
    return t;
}

// A blank group is refused at once, with its own message and before the year is read. A year
// outside all bands finds no cell and is refused, unlike the complement check, which accepts the
// years before its table.
bool TVerificacoesCadastro::VALIDA_VINGRUPO_SAGRES_PI(const std::string& FONGRUPO, const std::string& VINGRUPO,
                                                      std::string& MSG) {
    MSG.clear();
    const std::string_view grupoAparado = TrimVista(VINGRUPO);
    if (grupoAparado.empty()) {
        MSG = "Fonte de recurso \"" + FONGRUPO + "\" inválido para o SAGRES!";
        return false;
    }
    const int ano = Ano();
    const int fonte = LeInteiro(TrimVista(FONGRUPO));
    thread_local TBuscaPorAno<TCelulaSagres> celulas;
    const TCelulaSagres* celula = celulas.Busca(ano, fonte, [&] {
        const TCelulaSagres* r = nullptr;
        // Once `r` is set, the `!r` condition stops the bands of this table and of those after it.
        // A cell without a rule does not end the search: a later row, band or table may still
        // answer.
        for (const TTabelaGrupoSagres& tabela : GrupoSagresPI())
            for (std::size_t b = 0; b < tabela.bandas.size() && !r; ++b) {
                if (!tabela.bandas[b].Contem(ano)) continue;
                for (const auto& [fontes, cels] : tabela.linhas)
                    if (fontes.Contem(fonte) && cels[b].regra != RegraSagres::Nenhuma) {
                        r = &cels[b];
                        break;
                    }
            }
        return r;
    });
    bool aceito = false;
    // Under "any" the group is not read as a number, so a group that is not numeric passes there;
    // against a list it raises.
    if (celula)
        aceito = celula->regra == RegraSagres::Qualquer || celula->grupos.count(LeInteiro(grupoAparado)) > 0;
    if (!aceito) {
        static constexpr std::string_view kInicio =
            "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte \"";
        static constexpr std::string_view kMeio = "\" seriam apenas os grupos de código de aplicação ";
        const std::string_view lista = celula ? std::string_view(celula->textoLista) : std::string_view();
        MSG.reserve(kInicio.size() + FONGRUPO.size() + kMeio.size() + lista.size());
        MSG.append(kInicio).append(FONGRUPO).append(kMeio).append(lista);
    }
    return aceito;
}

}  // namespace qvor::rules
