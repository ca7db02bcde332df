// The legal bases of a contracting. The values 1 to 205 of the enumeration index the table; the court's
// own id is the row's IdMurave. The values 109 and 113, and every value outside 1 to 205, have no row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MURAVE/Fase4/Enums/ModalidadeContratacao.h"

namespace qvor::murave::fase4::enums {

enum class TAmparoLegal : int { Nenhum = 0 };

// The first and last values of the table.
inline constexpr int kPrimeiroAmparoLegal = 1;
inline constexpr int kUltimoAmparoLegal = 205;

struct TAmparoLegalInfo {
    int IdMurave = 0;          // the court's legal-basis id ("amparoLegalId"); 0 for a value without a row
    std::string ArtigoInciso;  // law, article and item, as "Lei 14.133/2021, Art. 75, II"
    std::string Descricao;     // the legal text of the article or a note; empty for some rows
    std::vector<TModalidadeContratacao> ModalidadesPermitidas;  // empty when the table names none
};

// The row of the value; a value without a row gives IdMurave 0, empty texts and no modalities.
TAmparoLegalInfo AmparoLegalInfo(TAmparoLegal valor);

// The first value from 1 to 205 whose ArtigoInciso equals the text ignoring the case of ASCII letters
// (accented letters compare as they are); 0 when none. Values without a row never match.
TAmparoLegal AmparoLegalPorArtigoInciso(std::string_view texto);

// The legal basis that a free text names, or 0: the article codes "A75…", "A86…", "A24…"/"A25…",
// a public call, then the word search over the table's article texts.
TAmparoLegal IdentificarAmparoLegal(std::string_view texto);

// The meaningful words of a legal-basis text: in capitals (locale rules), the law numbers 14.133,
// 8.666, 13.303, 10.520 and 14.284 kept as one word, the characters . , / - § º ° ( ) read as blanks,
// split at blanks; empty and ignored words dropped; order and repetitions kept. Accents stay.
std::vector<std::string> PalavrasAmparoLegal(std::string_view texto);

// True for an empty word and for a word equal (case-sensitive) to one of the ignored words.
bool PalavraIgnorada(std::string_view palavra);

// False when procuradas is empty; otherwise true when every word of procuradas equals (case-sensitive)
// some word of palavras.
bool ContemTodasPalavras(const std::vector<std::string>& palavras, const std::vector<std::string>& procuradas);

// The ignored words of legal-basis texts, in their order.
const std::vector<std::string>& PalavrasIgnoradas();

}  // namespace qvor::murave::fase4::enums
