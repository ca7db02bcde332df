#pragma once
// The values of the Fase 4 selection filters: the check and normal form of a typed number, the display
// copy of a typed text, and the fiscal-year condition of each document kind.
//
// The searches bind every filter value as a parameter; the escaped text and the number text are what
// the display copy of a search ("Copiar consulta do grid") shows in place of the parameter.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DateTime.h"
#include "platform/db/Value.h"

namespace qvor::db {
class Query;
}

namespace qvor::murave::fase4 {

// A filter value or a fiscal year that cannot be used; the message says which.
class EMuraveFiltroInvalido : public std::runtime_error {
public:
    explicit EMuraveFiltroInvalido(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

// The first and last fiscal years the selection accepts.
inline constexpr int kPrimeiroExercicioSelecao = 2000;
inline constexpr int kUltimoExercicioSelecao = 2999;

// The text trimmed of blanks and control characters at both ends, every single quote doubled.
std::string EscaparTextoFiltro(std::string_view texto);

// The normal form of a typed number: blanks removed; with a comma, the points (thousands) dropped and
// the comma made a point; then only digits, one point and a leading minus are accepted, and the text
// must read as a number with the point as decimal separator ("1.234,56" -> "1234.56", "1,5" -> "1.5").
// Anything else raises EMuraveFiltroInvalido("O valor \"<typed, trimmed>\" não é um número válido.").
std::string ValidarNumeroFiltro(std::string_view texto);

// Upper case of a filter text (ASCII and the Latin-1 letters), for the "contains" conditions.
std::string MaiusculasFiltro(std::string_view texto);

// The fiscal-year condition of a kind ("Edital", "Licitacao", "Ata", "Ajuste", "Empenho") over the
// aliases of its search: the year is the parameter :EXERCICIO (an integer) for Edital, Licitacao and
// Ata, and :EXERCICIO_TEXTO (its four-digit text) for Ajuste and Empenho. A year below 2000 or from
// 3000 on raises EMuraveFiltroInvalido("Exercício <year> inválido para a seleção."), another kind
// "Tipo de documento \"<kind>\" sem filtro de exercício.".
std::string CondicaoExercicio(std::string_view ATipo, int AAno);

// The values of a search's parameters, each with its display form. Filter values get the names F1,
// F2, ... in the order they are added; fixed values (entity, year, cut, window) their own names.
class TParametrosSql {
public:
    // Bound trimmed of blanks and control characters at both ends, as the escaped text; shown as a
    // quoted, escaped text.
    std::string Texto(std::string_view valor);
    std::string Numero(const std::string& normalizado);  // a ValidarNumeroFiltro text, shown as it is
    std::string Inteiro(std::int64_t valor);
    std::string Data(db::TDateTime valor);              // the day; shown 'YYYY-MM-DD'
    // A value under a fixed name (without the colon); the name is returned with it.
    std::string Define(const std::string& nome, const db::Value& valor, std::string exibicao);

    // Sets every parameter of the query that has a value here.
    void Aplica(db::Query& q) const;
    // The statement with every parameter of this set written in its display form (for display only).
    std::string Exibicao(std::string_view sql) const;

private:
    struct Item {
        std::string nome;
        db::Value valor;
        std::string exibicao;
    };
    std::string Novo(db::Value valor, std::string exibicao);
    std::vector<Item> itens_;
    int proximo_ = 1;
};

// The day of a date as 'YYYY-MM-DD' between quotes.
std::string DataSqlExibicao(db::TDateTime valor);

}  // namespace qvor::murave::fase4
