#pragma once
// The declarative form of a state's current-account rules, and the engine that expands it.
//
// A table is a list of rows. A row names its kinds ("0", "10, 11", "5 and 6", "every kind"), its
// fiscal years ("all", "before 2018", "up to 2020", "2018 on", "from 2023", "2014 to 2025",
// "2023", "all but 2015") and, per part letter, a description of its answer:
//
//   key-field letters (A, A2, AP):  "UG, BALCO, *bank*, ISF"    names and runs, "" an empty name
//                                   "as kind 8", "as kind 1 of 2016", "none"
//   text letters (S, G, TCES, TCEG):
//     "standard"                    the kind's key fields, each by the table's standard rules
//     "standard; with CONDIA_TCE.CODRE after CONDIA_TCE.BALCO; without FORN_TIPO; ..."
//     "UG, BALCO, *financial-surplus item*, IE"   items: a bare name is its standard item, a
//                                   dotted name stands for itself, *label* a labelled item or a
//                                   run, "..." a literal item
//     "text: ..."                   a text exactly as written ({label} puts in a label's text)
//     "without aliases"             the items of S (for TCEG: of TCES) without their aliases
//     "as the select list", "the select list"   the same text as S
//     "as kind N", "as kind N of Y" the other kind's answer to the same letter
//     "none"                        no answer (over a table default)
//   Clauses after a list: "with X after Y", "with X before Y", "with X at the end",
//   "without X", "X as Y" (replace), "X before Y", "X after Y" (move).
//
// A kind without a row for the year leaves the result unchanged; so does a letter without an
// answer. When the fiscal year is converted to a number is a property of the table.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pcasp/contacorrente/ContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// When the builder converts the fiscal-year text.
enum class TLeituraAno {
    Nunca,             // no rule depends on the year; the text is never read
    TextoIgual,        // the text is compared with TTabelaContaCorrente::textoAno (no conversion)
    Inicio,            // converted first, at every call
    PorTipo,           // converted before the letter tests, for a kind whose answers change by year
    PorLetra,          // converted once the letter matched, when that letter's answer changes by year
    PorLetraPrimeiraForma,  // as PorLetra, but the earliest form is written before the conversion
};

// A run: a name that stands for several key fields in order.
struct TSequencia {
    std::string_view nome;
    std::string_view campos;
};

// A labelled item (or text fragment). `anos` restricts it to some fiscal years (a label may
// have one variant per range). The grouping form is the text without its alias, unless
// `agrupamento` gives it or `mantemAlias` keeps the alias.
struct TRotulo {
    std::string_view nome;
    std::string_view texto;
    std::string_view agrupamento = {};
    bool mantemAlias = false;
    std::string_view anos = "all";
};

// A standard-list rule: the key field `campo` (followed by `seguinte`, when given, which it then
// takes along) gives the labelled item `rotulo`, or no item when `rotulo` is empty.
struct TRegraPadrao {
    std::string_view campo;
    std::string_view seguinte;
    std::string_view rotulo;
};

// A default answer of a letter for every kind that has a row, unless a row gives one.
struct TPadraoLetra {
    std::string_view letra;
    std::string_view especificacao;
    std::string_view anos = "all";
};

struct TLinha {
    std::string_view tipos;
    std::string_view anos = "all";
    std::string_view A = {};
    std::string_view S = {};
    std::string_view G = {};
    std::string_view TCES = {};
    std::string_view TCEG = {};
    std::string_view AP = {};
    std::string_view A2 = {};
};

// What the engine has found out about a table's kinds (whether their answers change by year).
struct TMemoriaTabela {
    std::mutex mutex;
    std::map<std::pair<int, std::string>, bool> mudaComOAno;
};

struct TTabelaContaCorrente {
    std::string_view construtor;             // the builder's name
    TLeituraAno leituraAno = TLeituraAno::Nunca;
    std::vector<std::string_view> letras;    // the letters the builder tests, in its order
    std::vector<TLinha> linhas;
    std::vector<TSequencia> sequencias = {};
    std::vector<TRotulo> rotulos = {};
    std::vector<TRegraPadrao> padrao = {};
    std::vector<TPadraoLetra> padroes = {};
    std::string_view ufExigida = {};         // the builder answers only for this chart state
    std::string_view textoAno = {};          // TextoIgual: the year text that selects its rows
    std::vector<int> anoAposLetraA = {};     // PorTipo: kinds whose year test follows the "A" test
    std::optional<int> vazioDesde = {};      // Inicio: from this year the result first becomes ""
    std::shared_ptr<TMemoriaTabela> memoria = std::make_shared<TMemoriaTabela>();
};

// Runs the builder of a table.
void ExecutaTabela(const TTabelaContaCorrente& tabela, const TContextoContaCorrente& contexto,
                   int tipo, std::string_view parte, TResultadoContaCorrente& result);

// The answer of a table for a kind, a letter and a fiscal year, without the year handling of
// the builder (an absent optional: no answer). For checks of the tables.
std::optional<TResultadoContaCorrente> RespostaDaTabela(const TTabelaContaCorrente& tabela,
                                                        std::string_view filtroFonte, int tipo,
                                                        std::string_view parte, int ano);

// Every kind a table lists (the wildcard rows aside), and the years at which its answers may
// change (each first year of a range, each last year and the years around them).
std::vector<int> TiposDaTabela(const TTabelaContaCorrente& tabela);
std::vector<int> AnosRepresentativos(const TTabelaContaCorrente& tabela);

// The items of a list text: split at the commas outside parentheses and quotes, each trimmed.
std::vector<std::string> ItensDaLista(std::string_view lista);
// An item without its alias: a final "AS NAME" (after a blank or a closing parenthesis) removed.
std::string SemAlias(std::string_view item);

// The tables, one per builder.
const TTabelaContaCorrente& TabelaAC();
const TTabelaContaCorrente& TabelaAM();
const TTabelaContaCorrente& TabelaBA();
const TTabelaContaCorrente& TabelaMG();
const TTabelaContaCorrente& TabelaMS();
const TTabelaContaCorrente& TabelaMT();
const TTabelaContaCorrente& TabelaPA();
const TTabelaContaCorrente& TabelaPB();
const TTabelaContaCorrente& TabelaPE();
const TTabelaContaCorrente& TabelaPI();
const TTabelaContaCorrente& TabelaPR();
const TTabelaContaCorrente& TabelaRO();
const TTabelaContaCorrente& TabelaRR();
const TTabelaContaCorrente& TabelaSE();
const TTabelaContaCorrente& TabelaSPGO();

// All tables, in the order of the dispatch.
std::vector<const TTabelaContaCorrente*> TodasAsTabelas();

// Labels that every table may use.
inline constexpr std::string_view kItemSuperavit =
    "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF";

}  // namespace qvor::pcasp::contacorrente
