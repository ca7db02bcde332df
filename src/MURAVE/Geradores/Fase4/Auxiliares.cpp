/*
 * Converts text to numbers and builds national-portal numbers, either in C++ from loaded values or
 * as SQL text that the caller splices into its own query. The SQL builders nest: the number is
 * made of pieces padded by SqlZerosAEsquerda.
 */
#include "MURAVE/Geradores/Fase4/Auxiliares.h"

#include <charconv>
#include <cstdio>

#include "MURAVE/Geradores/Fase4/Base.h"
#include "MURAVE/Mappers/Fase4/Comum.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::geradores::fase4 {

int InteiroOuZero(std::string_view texto) {
    const std::string t = os::Aparar(texto);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Blank, partly numeric and overflowing texts all end as 0, so a caller cannot tell them from
    // a real 0.
    return (t.empty() || erro != std::errc() || fim != t.data() + t.size()) ? 0 : v;
}

std::string Corta(const std::string& texto, size_t n) { return mappers::fase4::CortaTexto(texto, n); }

std::string CodigoPncp(const std::string& cnpj, std::int64_t sequencial, int ano) {
    char seq[32];
    // The width is a minimum: 42 becomes "000042", while 1234567 keeps its seven digits.
    std::snprintf(seq, sizeof seq, "%06lld", static_cast<long long>(sequencial));
    return cnpj + "1" + seq + std::to_string(ano);
}

std::string SqlCnpjEntidade(const TGeradorFase4Nucleo& g, const std::string& empresa) {
    return "(SELECT FIRST 1 REPLACE(REPLACE(REPLACE(TE.CGC, '/', ''), '.', ''), '-', '') FROM TABEMPRESA TE "
           "WHERE TE.EMPRESA = " + empresa + g.FiltraDB("TE", "AND") + ")";
}

std::string SqlZerosAEsquerda(const std::string& expressao, int largura) {
    // The expression is repeated three times in the result. VARCHAR(20) holds any 64-bit integer,
    // sign included.
    const std::string texto = "CAST(" + expressao + " AS VARCHAR(20))", n = std::to_string(largura);
    return "IIF(CHAR_LENGTH(" + texto + ") < " + n + ", LPAD(" + texto + ", " + n + ", '0'), " + texto + ")";
}

std::string SqlNumeroPncp(const std::string& cnpj, const char* tipo, const std::string& sequencial,
                          const std::string& ano) {
    return cnpj + " || '" + tipo + "' || " + SqlZerosAEsquerda(sequencial, 6) + " || " + SqlZerosAEsquerda(ano, 4);
}

}  // namespace qvor::murave::geradores::fase4
