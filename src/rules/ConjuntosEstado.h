// Private to the folder: the states' built-in sets of the source-of-funds driver (PA, PE, MG, RO, RS,
// GO, MA, MT, MS, AM). Each state has a data file in the layout of every state's data file (CargaTabelas.h:
// one line per writer call, the step in the set's column).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "rules/CargaTabelas.h"

namespace qvor::rules {

// The calls of a state file's step for the fiscal year, in file order ("" table: every table); the file is
// read as every state's data file (ChamadasConjunto, the step in the set's column).
std::vector<TChamadaEscritor> ChamadasEstado(const char* dados, const char* arquivo, const std::string& passo,
                                             const std::string& tabela, int ano);
// The work query opened on the whole table of the partition (with `ordem` as key order, "" none),
// `chamadas` written, the work query closed.
void EscreveTabela(TCargaTabelas& c, const std::string& tabela, const std::vector<TChamadaEscritor>& chamadas,
                   const std::string& ordem = {});
// A table step: EscreveTabela with the step's calls of that table.
void PassoTabela(TCargaTabelas& c, const char* dados, const char* arquivo, const std::string& passo,
                 const std::string& tabela, const std::string& ordem = {});
// "SELECT CAST(COUNT(...) ...) Q ..." on Qrx: the column `campo` of its first row.
int ContaQ(TCargaTabelas& c, const std::string& sql, const char* campo = "Q", const std::vector<std::string>& valores = {});

// " AND <coluna> NOT IN (SELECT <coluna> FROM <tabela> <the partition>)" for each table, in order: the
// condition of a purge that keeps what the partition's records use. A NULL in a table's column makes
// its NOT IN false for every row, so the purge then deletes nothing.
std::string NaoUsadoEm(TCargaTabelas& c, const std::string& coluna, std::initializer_list<const char*> tabelas);

// "DELETE FROM <coluna> where 1 = 1" + NaoUsadoEm + the partition: the codes no record of `usam` uses.
std::string ExclusaoSemUso(TCargaTabelas& c, const std::string& coluna, std::initializer_list<const char*> usam);

// The application codes no record uses, an application code compared by its pair (group, code) and a
// record with either part missing keeping every code (as the comparison of the joined texts did):
// the default codes EXTRA does not name ...
std::string ExclusaoVinculosPadrao(const TCargaTabelas& c);
// ... and, when `grupo` has a code in the partition, every code that none of EXTRA, DESCON, RECORC and
// DESORC names, otherwise the default codes as above. A failure of this delete has always been passed
// over: it is undone alone (under a savepoint) and the set goes on.
void ExcluiVinculosSemUso(TCargaTabelas& c, const std::string& grupo);
// The application-code groups left without a code.
std::string ExclusaoGruposVazios(const TCargaTabelas& c);

// A code read as a number written back with at least N digits ("1" gives "001" for 3, "1000" stays
// "1000", -5 gives "-005").
template <int N>
std::string ComZeros(int valor) {
    std::string d = std::to_string(valor < 0 ? -static_cast<long long>(valor) : static_cast<long long>(valor));
    if (d.size() < static_cast<std::size_t>(N)) d.insert(0, N - d.size(), '0');
    return valor < 0 ? "-" + d : d;
}

// The stored source groups rewritten in the court's form (`forma` of the code read as a number). A code
// that a record of one of `usam` names in the partition is left as it is and listed in the error text
// (the court's set, written next, then stands beside it or edits it in place). With `tipoVazio`, every group with an empty FONTIPO gets "1". The work query
// is left open on the table.
void ReescreveGrupos(TCargaTabelas& c, std::initializer_list<const char*> usam, std::string (*forma)(int),
                     bool tipoVazio);

// PA's rows of the fiscal year in the order they are written: code, text.
std::vector<std::pair<std::string, std::string>> LinhasPA(int ano);

// The state blocks.
void CargaPA(TCargaTabelas& c);
void CargaPE(TCargaTabelas& c);
void CargaMG(TCargaTabelas& c);
void CargaRO(TCargaTabelas& c);
void CargaRS(TCargaTabelas& c);
void CargaGO(TCargaTabelas& c);
void CargaMA(TCargaTabelas& c);
void CargaMT(TCargaTabelas& c);
void CargaMS(TCargaTabelas& c);
void CargaAM(TCargaTabelas& c);

}  // namespace qvor::rules
