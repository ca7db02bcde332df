// General routines shared by every screen and generator: text and number formatting, date tests,
// the SQL conditions of search boxes, folders and the executable's version.
//
// Texts are UTF-8; "character" means a Unicode character (not a byte). Routines that depend on the
// fiscal year or on the client take it as an argument.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/ErroConversao.h"

namespace qvor::db {
class Decimal;
class MemTable;
}
namespace qvor::os {
class FormatoNumero;
}

namespace qvor::shell {

// A text that is not a whole number where one is required (the error every whole-number reader raises).
using ErroConversao = os::ErroConversao;
// The error of this layer's readers: "'<texto>' não é um valor inteiro válido".
ErroConversao ErroInteiroInvalido(std::string_view texto);

// Blanks and control characters (code 32 or less) removed at both ends.
std::string Trim(std::string_view texto);

// Reads a whole number (optional sign and digits, 32-bit range); raises ErroConversao otherwise.
int StrToInt(std::string_view texto);

// --- version of the executable -------------------------------------------------------------------

// The version stamped into the program by the build (a.b.c.d).
std::string VersaoCompletaPrograma();

// Part "1" to "4": that component as a number; another non-blank part: empty; blank part: the full
// version a.b.c.d, or prefixo + " (" + version + ")" when the prefix is not blank.
std::string VersaoExecutavel(std::string_view prefixo, std::string_view parte);
// The same from a given version text (missing components count as 0).
std::string VersaoExecutavel(std::string_view prefixo, std::string_view parte, std::string_view versaoCompleta);

// --- texts and numbers ---------------------------------------------------------------------------

// Empty (after trimming) gives empty; otherwise the whole number with at least 3 digits (fiscal year
// below 2027) or 4 digits (2027 or later), zeros on the left. Raises ErroConversao for a non-number.
std::string FormataCodigoNumerico(std::string_view texto, int anoExercicio);

// Digits only before 2026; digits and the capitals A to Z from 2026.
std::string SoNumerosLetras(std::string_view texto, int anoExercicio);
std::string SoNumeros(std::string_view texto);
// The text without its blanks and its unit separators (character 31).
std::string RemoveEspacos(std::string_view texto);

// True when the operating system's description does not contain "XP".
bool SistemaNaoEhXP();

template <typename T>
T IIF(bool condicao, T verdadeiro, T falso) {
    return condicao ? std::move(verdadeiro) : std::move(falso);
}

// The court's agreement-type code: for a client of the state SP from 2020 on, codes 0 to 14 are mapped
// to the court's table (others give empty, blank gives empty, a non-number raises ErroConversao);
// every other client gets the code unchanged.
std::string TipoConvenioMurave(std::string_view codigo, std::string_view estadoCliente, int exercicioCliente);

// True for an empty text and for the known forms of an empty date ("30/12/1899", "00/00/0000", ...).
bool DataVazia(std::string_view texto);

// True when the (non-empty) text occurs inside "0123456789"; on one character, a digit test.
bool EhNumero(std::string_view texto);
// True when the text is empty or made only of blanks.
bool TextoEmBranco(std::string_view texto);
// The last `quantidade` characters when the text is longer, else the whole text.
std::string CopiaDireita(std::string_view texto, int quantidade);
// The character (one UTF-8 character) repeated `quantidade` times.
std::string ReplicaCaractere(int quantidade, std::string_view caractere);
// The digits of the text, zeros prepended up to `largura`, then the last `largura` characters.
std::string NumeroComZeros(std::string_view texto, int largura);
std::string FormataCodigoAplicacao(std::string_view texto);
std::string TrocaEspacoPorSublinhado(std::string_view texto);
// The last character, upper-cased when it is a to z; empty for an empty text.
std::string UltimoCaractereMaiusculo(std::string_view texto);
// "0" prepended until the text has at least `largura` characters.
std::string CompletaZerosEsquerda(int largura, std::string_view texto);

// A money value with the pattern "#,0.00;-#,0.00" in the given format, then every "." and ","
// exchanged (in the run format, point decimal and comma grouping, this gives "1.234,56").
std::string FormataMoeda(const qvor::db::Decimal& valor, const qvor::os::FormatoNumero& formato);

// The value written with 18 significant digits, rounded to `decimais` decimals (halves away from zero
// on that decimal form) and read back.
double ArredondaValor(double valor, int decimais);
// The fixed-point form, for values read from NUMERIC columns (bid values): exactly `decimais`
// decimals, halves away from zero, with no detour through binary floating point.
qvor::db::Decimal ArredondaValor(const qvor::db::Decimal& valor, int decimais);

// The number of the last day of the month (28 to 31). Raises std::invalid_argument for a month
// outside 1 to 12.
int UltimoDiaMes(int mes, int ano);

// Accented letters to plain ones, "&" to "E", symbols and quotes to blanks (see the table in the
// source); every other character stays.
std::string RemoveAcentos(std::string_view texto);
// Keeps blanks, digits, letters, the usual accented letters and punctuation; drops the rest.
std::string FiltraCaracteresValidos(std::string_view texto);

// Without the flag: whether the folder exists (a link to a folder counts). With the flag: the folder
// is created with every missing parent; the answer is whether it exists afterwards.
bool VerificaDiretorio(const std::filesystem::path& pasta, bool criar);

// Toggles the order of a memory table on the fields `campos` (names separated by ";"): when the
// current index is campos + "_index_asc" it becomes the descending index campos + "_index_desc",
// otherwise the ascending one; the previous sort index is removed.
void OrdenaDataSet(qvor::db::MemTable& tabela, const std::string& campos);

// --- SQL conditions of search boxes --------------------------------------------------------------
//
// The field expression comes from the program; the user's terms enter the condition only as SQL
// string literals with every single quote doubled (or, in the *Param forms, as bound parameters), so
// an apostrophe never changes the statement. Terms are split at ";", trimmed and upper-cased (a to z);
// an empty term adds no condition, and a list without terms gives an empty text.

// "(Upper(campo) LIKE 'A%' OR Upper(campo) LIKE 'B%')": a prefix match per term.
std::string FiltroLikeLista(std::string_view campo, std::string_view lista);
// "&" becomes "_" (one-character wildcard); "Upper(campo) LIKE 'A%' AND Upper(campo) LIKE '%B%'":
// the first term as a prefix match, the others as contains matches; no outer parentheses.
std::string FiltroLikeListaE(std::string_view campo, std::string_view lista);

struct ItemMarcado {
    std::string legenda;
    bool marcado = false;
};
// "(campo = 'A' OR campo IS NULL ...)" for every checked item in order (an empty caption tests NULL);
// nothing checked gives an empty text. Every checked item counts.
std::string FiltroItensMarcados(const std::vector<ItemMarcado>& itens, std::string_view campo);

// The same conditions with the terms as bound parameters :<prefixo>1, :<prefixo>2, ...
struct CondicaoSQL {
    std::string sql;
    std::vector<std::pair<std::string, std::string>> parametros;  // name (without ':'), value
};
CondicaoSQL FiltroLikeListaParam(std::string_view campo, std::string_view lista, std::string_view prefixo = "FILTRO");
CondicaoSQL FiltroLikeListaEParam(std::string_view campo, std::string_view lista, std::string_view prefixo = "FILTRO");
CondicaoSQL FiltroItensMarcadosParam(const std::vector<ItemMarcado>& itens, std::string_view campo,
                                     std::string_view prefixo = "ITEM");

// The text as an SQL string literal: enclosed in single quotes, every single quote doubled.
std::string LiteralSQL(std::string_view texto);

}  // namespace qvor::shell
