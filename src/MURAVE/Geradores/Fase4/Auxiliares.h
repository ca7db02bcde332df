#pragma once
// Small helpers the Fase 4 generators share.
#include <cstdint>
#include <string>
#include <string_view>

namespace qvor::murave::geradores::fase4 {

// The trimmed text as an integer; 0 when it is not one.
int InteiroOuZero(std::string_view texto);
// The text cut to `n` characters (UTF-8).
std::string Corta(const std::string& texto, size_t n);
// A bid's national-portal control number: tax number, "1", sequence "000000", year.
std::string CodigoPncp(const std::string& cnpj, std::int64_t sequencial, int ano);

class TGeradorFase4Nucleo;

// SQL of the tax number of the entity `empresa` (an SQL expression) without "/", "." and "-".
std::string SqlCnpjEntidade(const TGeradorFase4Nucleo& g, const std::string& empresa);
// SQL of an integer expression as text with zeros on the left up to `largura` characters; a longer value
// keeps every digit (LPAD alone would cut it).
std::string SqlZerosAEsquerda(const std::string& expressao, int largura);
// SQL of a national-portal control number: the tax number, the kind digit ("1" a bid, "2" a contract),
// the sequence padded to 6 and the year padded to 4, neither ever cut (SQL expressions).
std::string SqlNumeroPncp(const std::string& cnpj, const char* tipo, const std::string& sequencial,
                          const std::string& ano);

}  // namespace qvor::murave::geradores::fase4
