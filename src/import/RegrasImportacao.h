#pragma once
// The closed tables of the entity import: which record element of a document goes to which staging table,
// with the wait text of its type, and the rules that copy the record's elements and attributes into the
// row's columns. No table or column name of an import ever comes from anywhere else. No database.
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qvor::importacao {

// How an element's value becomes the column's.
enum class TConversao {
    Texto,         // the text unchanged
    DoisDigitos,   // read as a number, taken to the nearest integer, at least two digits ("4" -> "04")
    QuatroDigitos, // the same with four digits ("12" -> "0012")
    Inteiro,       // the text as an integer
    Primeiros255,  // the first 255 characters
    Aplicacao,     // the application code normalised by fiscal year
    Valor,         // an amount (decimal point, a comma also accepted)
    Credito,       // the credit movement (the debit one when the account's origin is inverted)
    Debito,        // the debit movement (the credit one when inverted)
    NatInicial,    // the opening nature (flipped when inverted, its text trimmed first)
    NatFinal,      // the closing nature (flipped when inverted)
    Conta,         // the account: the first 18 characters; in the previous-year mode the correlated account
    Receita,       // a revenue code: the text; in the previous-year mode the revenue code of the year
    Categoria,     // an economic category: the text; in the previous-year mode the category's correlation
};

// Which parent an element must have.
enum class TCondicaoPai { Qualquer, Igual, Diferente, Identificacao };

// One rule of a record type. A rule without element name acts on every element of the record (attribute
// rules); an exact rule compares the element's (or parent's) name case included, the others its qualified
// name in upper case.
struct TRegra {
    const char* elemento = nullptr;
    const char* coluna = nullptr;
    TConversao conversao = TConversao::Texto;
    TCondicaoPai pai = TCondicaoPai::Qualquer;
    const char* nomePai = nullptr;
    bool atributos = false;  // the element's attributes, the last one winning, go to the column
    bool soTexto = true;     // acts only on text elements (whose only child is a text node)
    bool exato = false;
    int anoDe = 0, anoAte = 0;  // fiscal years in which the rule acts (0: open)
    bool domicilio = false;     // the bank domicile's source and application (fixed in one previous year)
    const char* constante = nullptr;  // the column gets this text in place of the element's
};

// A record type of the registers document (parent ListaCadastros) or of the current-account detail
// (parent ContasCorrentes, the element also under its name followed by "_14").
struct TTipoRegistro {
    const char* elemento;        // upper case
    const char* tabela;          // the staging table
    const char* aguarde;         // the wait text (nullptr: the text shown stays)
    const char* gatilho;         // registers: an exact element name that also applies this type's rules
    bool entidadeOrgao;          // current accounts: the entity comes from gen:Orgao (else from Entidade)
    std::vector<TRegra> regras;  // in the order they are tried
};

// The nine register types, in the order of the registers document.
const std::vector<TTipoRegistro>& TiposCadastro();
// The 35 current-account types imported (management contracts and their accountability are not).
const std::vector<TTipoRegistro>& TiposCorrente();
// The ledger balance's table.
inline constexpr const char* kTabelaRazao = "CONPLA_TCE_MES";

// Every (table, column) a rule or the walker writes, for the check of the schema.
std::vector<std::pair<std::string, std::string>> ColunasImportadas();

}  // namespace qvor::importacao
