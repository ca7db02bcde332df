#pragma once
// The kit the registration rules are built from:
//
// - the reading of a code or a fiscal year as a whole number (LeInteiro / LeInteiro64): leading blanks,
//   then an optional sign and decimal digits; a trailing blank, any other character or a value out of
//   range raises os::ErroConversao with "'<text>' is not a valid integer value" (or "... for Integer
//   type" where a rule names the type);
// - Trim: the characters of code 32 and below removed at both ends (shell::Trim);
// - sets of whole numbers written as lists ("0, 2–17, 501", "every value from 500 up");
// - the rule tables by state and fiscal-year range read from the data files of this folder. A range
//   is written "up to 2013", "2014–2015", "2026 on", "every year", "2020 and 2021", "2017 and earlier",
//   "2026 and later" or "before 2019"; the first row of a state that applies decides. Each row gives
//   the answer for an empty code and the rule for any other code: accept, refuse, a value list, a text
//   list or lists by the code's length. A cell "as <range> without <list>, and <list>" (or "the <range>
//   entries without ... plus ...") is kept as written and expanded from the row it names when read;
//   a count written after a list ("(65 entries)") is checked then.
//
// A data file that does not follow these forms is a fault of the program: std::logic_error naming it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/ErroConversao.h"

namespace qvor::rules {

// --- whole numbers --------------------------------------------------------------------------------

// "'<texto>' is not a valid integer value" or, with a type name, "... for <tipo> type".
os::ErroConversao ErroInteiro(std::string_view texto, std::string_view tipo = {});

// Signed 32-bit reading; `tipo` names the type in the error ("Integer"), empty for the plain message.
int LeInteiro(std::string_view texto, std::string_view tipo = {});
// Signed 64-bit reading, for the rules that read codes too long for 32 bits.
int64_t LeInteiro64(std::string_view texto, std::string_view tipo = {});

// Characters of code 32 and below removed at both ends.
std::string Trim(std::string_view texto);
// The same, as a view into `texto` (no copy).
inline std::string_view TrimVista(std::string_view texto) {
    while (!texto.empty() && static_cast<unsigned char>(texto.front()) <= 32) texto.remove_prefix(1);
    while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= 32) texto.remove_suffix(1);
    return texto;
}

// --- sets of whole numbers ------------------------------------------------------------------------

class TConjuntoValores {
public:
    static TConjuntoValores Tudo();  // every value, negative ones included
    void Inclui(int64_t de, int64_t ate);
    void Inclui(const TConjuntoValores& outro);
    void Retira(const TConjuntoValores& outro);
    // Values v with filtro(v) true are removed; returns how many were (the set must be finite).
    std::size_t RetiraSe(const std::function<bool(int64_t)>& filtro);
    bool Contem(int64_t valor) const;
    bool Vazio() const { return faixas_.empty(); }
    std::size_t Tamanho() const;             // number of values (finite sets only)
    std::vector<int64_t> Valores() const;    // in ascending order (finite sets only)
    const std::vector<std::pair<int64_t, int64_t>>& Faixas() const { return faixas_; }
    bool operator==(const TConjuntoValores& o) const { return faixas_ == o.faixas_; }

private:
    std::vector<std::pair<int64_t, int64_t>> faixas_;  // disjoint, ascending, not adjacent
};

// A value list: items separated by commas, each a number, "a–b", "a-b", "a to b" or "every value from
// a up"; the points of a number are ignored ("410.0211" is 4100211). Raises std::logic_error.
TConjuntoValores LeListaValores(std::string_view texto, std::string_view nomeTabela);

// --- fiscal-year ranges ---------------------------------------------------------------------------

struct TFaixaAnos {
    int de = INT32_MIN;
    int ate = INT32_MAX;
    bool Contem(int ano) const { return ano >= de && ano <= ate; }
    bool TodoAno() const { return de == INT32_MIN && ate == INT32_MAX; }
};
TFaixaAnos LeFaixaAnos(std::string_view texto, std::string_view nomeTabela);

// --- rule tables ----------------------------------------------------------------------------------

enum class RespostaVazio { Aceito, Recusado, ErroConversao };
enum class TipoRegra { Aceita, Recusa, Valores, Textos, PorTamanho };

struct TFaixaRegra {
    std::string estado;        // two capitals; empty for "any other" (and in tables without a state)
    std::string condicao;      // what else the row asks, as written ("standard chart", "ARestos true")
    std::string textoAnos;     // the range as written
    TFaixaAnos anos;
    RespostaVazio vazio = RespostaVazio::Aceito;
    TipoRegra regra = TipoRegra::Aceita;
    TConjuntoValores valores;                        // Valores
    std::set<std::string> textos;                    // Textos: exact texts
    std::map<std::size_t, TConjuntoValores> porTamanho;  // PorTamanho: values by the code's length
    // Who the row accepts whatever the code, as written after "accept for" ("the chamber"); empty: none.
    std::string aceitaPara;
    std::string textoRegra;    // the rule as written
    // A length condition ("three characters: ...", "more than three characters: ...", "length rule: at
    // most four characters"): a code whose length is outside tamanhoMin..tamanhoMax gets outrosTamanhos
    // without being read.
    std::size_t tamanhoMin = 0;
    std::size_t tamanhoMax = SIZE_MAX;
    bool outrosTamanhos = false;
    // Textos: the list is held against the trimmed code ("text list after trimming: ...").
    bool textosAparados = false;

    bool TemTamanho() const { return tamanhoMin != 0 || tamanhoMax != SIZE_MAX; }
    bool TamanhoAceito(std::size_t n) const { return n >= tamanhoMin && n <= tamanhoMax; }

    // The rule applied to a code already read as a number (Valores) or as written (Textos, PorTamanho).
    bool AceitaValor(int64_t valor) const;
};

// Which columns a data file has, in order: state (optional), range, empty-code answer (optional), rule.
// A rule cell may also start with the name of a list given here ("base list without 847, and 245–246").
struct TLayoutTabela {
    bool estado = true;
    bool vazio = true;
    const std::map<std::string, TConjuntoValores>* listas = nullptr;
    // The values of a rule cell (or of one part of it) that the table's own rule knows; nothing: a cell
    // of the forms above.
    std::function<std::optional<TConjuntoValores>(const TFaixaRegra&, const std::string&)> celula = nullptr;
};

class TTabelaFaixas {
public:
    TTabelaFaixas() = default;
    // a copy indexes its own rows; a move keeps the rows where they are
    TTabelaFaixas(const TTabelaFaixas& o) : nome_(o.nome_), linhas_(o.linhas_) { Indexa(); }
    TTabelaFaixas(TTabelaFaixas&&) noexcept = default;
    TTabelaFaixas& operator=(const TTabelaFaixas& o) {
        if (this != &o) {
            nome_ = o.nome_;
            linhas_ = o.linhas_;
            Indexa();
        }
        return *this;
    }
    TTabelaFaixas& operator=(TTabelaFaixas&&) noexcept = default;

    // Reads the lines of a data file (tab-separated; '#' lines are comments).
    static TTabelaFaixas Le(const char* dados, std::string_view nome, TLayoutTabela layout = {});

    const std::string& Nome() const { return nome_; }
    const std::vector<TFaixaRegra>& Linhas() const { return linhas_; }
    // Whether the table names the state (the "any other" row does not count).
    bool TemEstado(std::string_view uf) const;
    // The rows of the state, in table order; those of "any other" when the table does not name it.
    const std::vector<const TFaixaRegra*>& DoEstado(std::string_view uf) const;
    // The first row of the state whose range holds the year and for which `aplica` (when given) is
    // true; nullptr when none.
    const TFaixaRegra* Escolhe(std::string_view uf, int ano,
                               const std::function<bool(const TFaixaRegra&)>& aplica = {}) const;

private:
    void Indexa();

    std::string nome_;
    std::vector<TFaixaRegra> linhas_;
    // the rows of each state the table names, in table order ("any other" under the empty text): the
    // checks ask for them once per code they judge
    std::map<std::string, std::vector<const TFaixaRegra*>, std::less<>> porEstado_;
};

// --- data files -----------------------------------------------------------------------------------

// The lines of a data file split at tabs, each with exactly `campos` fields (std::logic_error otherwise).
std::vector<std::vector<std::string>> LeArquivoDados(const char* dados, std::string_view nome, std::size_t campos);
// A cell written between double quotes loses them; "empty" is the empty text.
std::string TextoCelula(std::string_view celula);

}  // namespace qvor::rules
