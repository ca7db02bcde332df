#pragma once
// The court's acceptance rules of an application code ("código de aplicação") of the monthly package:
// the group (VINGRUPO, three digits) and the split (VINCODIGO, "000" or "0000" when there is none). The
// accepted groups, and the groups that may carry a split, change with the fiscal year; the lists are
// kept in dados/codigos_aplicacao.tsv, built into the program.
//
// The planning and bid documents have checks of the same names with other rules; these belong to the
// monthly package only.
#include <string>
#include <string_view>
#include <vector>

namespace qvor::monthly::codigo_aplicacao {

// Which list of a fiscal year.
enum class Lista {
    Grupos,           // groups accepted (GrupoAplicacaoValido)
    GruposDesdobro,   // groups accepted by the split check (DesdobroAplicacaoValido, step 2)
    Desdobros,        // groups that accept any split
};

// Whether the group is in the list of the fiscal year (values outside 0..999 never are).
bool NaLista(Lista lista, int ano, int grupo);
// The groups of a list, ascending (for tests and listings).
std::vector<int> GruposDaLista(Lista lista, int ano);

// An empty group is refused; otherwise the group, read as a whole number, must be in the year's list.
// A group that is not a whole number raises the conversion error ("'X' não é um valor inteiro válido").
bool GrupoAplicacaoValido(int ano, std::string_view grupo);

// The pair group and split: refused when either is blank; the trimmed group (a whole number, else the
// conversion error) must be in the split check's group list; a split "000" or "0000" is accepted; the
// groups "261" to "263" and "271" to "274" (compared as passed) accept small split numbers from 2021 on
// (their split read as a whole number, else the conversion error); any other split only for a group
// of the year's split list.
bool DesdobroAplicacaoValido(int ano, std::string_view grupo, std::string_view desdobro);

// The fixed text of the split refusal line (it lists the codes as always, whatever the year).
const std::string& TextoDesdobroInvalido();

// Whether the application code carries a group that needs a parliamentary-amendment record
// (800 to 804, 900 to 902 and 904).
bool GrupoObrigaEmenda(std::string_view grupo);

}  // namespace qvor::monthly::codigo_aplicacao
