// The budget's appropriation rows in force on a date and the six sums of their alterations by credit kind
// and source, shared by the updated budget document and the planning data module's statements.
#pragma once

#include <functional>
#include <string>

namespace qvor::planning {

// The partition condition of an alias (" AND X.DB = n", or nothing without partitions).
using TFiltraParticao = std::function<std::string(const char* alias)>;

// The credit kinds of an appropriation row Y. In the updated budget a row is supplementary when it has an
// appropriation or its credit is "OR", special when it has none and its credit is blank or "ES"; the plain
// split only looks at the appropriation.
struct TClassificacaoCredito {
    const char* suplementar;
    const char* especial;
};
extern const TClassificacaoCredito kCreditoPorTipo;
extern const TClassificacaoCredito kCreditoPorDotacao;

// The columns of the six sums, in order: SUPLANULACAO, SUPLEXCESSO, SUPLSUPERAVIT, ESPANULACAO, ESPEXCESSO,
// ESPSUPERAVIT.
extern const char* const kColunasAlteracao[6];

// The six sums over the alteration rows Z of the rows Y, as NUMERIC(14,2) columns named as above. An
// annulment is IE 1 with a positive value, plus the negative rows of IE 2 and 3 with their sign reversed;
// excess of revenue IE 2 positive, surplus IE 3 positive.
std::string SomasAlteracoes(const TClassificacaoCredito& c);

// The derived table R of the partition's budget rows (EXTRA "N") with an appropriation or an alteration up
// to the date bound as :DTFIM, each with VALOR = its appropriation plus its alterations up to that date.
std::string LinhasOrcamentoEmVigor(const TFiltraParticao& filtra);

// One row per decree (and year of its entries) with an entry up to :DTFIM of an annulment with a positive
// value or of excess or surplus on a row whose credit is not "EX": TIPO "06", FK_DECRETO, NUMERO, ANONUMERO,
// FINALIDADE and the six sums of all the decree's entries, ordered by year and number.
std::string DecretosAlteracao(const TFiltraParticao& filtra, const TClassificacaoCredito& c);

// One row, RECEITA: the budget's revenue (EXTRA "N") plus its alterations up to :DTFIM, NUMERIC(18,2).
std::string ReceitaPrevistaSql(const TFiltraParticao& filtra);

}  // namespace qvor::planning
