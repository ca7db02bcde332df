#pragma once
// The query runner of the chart-rules library: an SQL text with bound parameters in, the whole
// result out as a row set ("data packet"), on the fiscal year's or the chart-of-accounts database.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qvor::pcasp {

struct TDataSQL {
    int Ano = 0;
    int Mes = 0;
    int Dia = 0;
    bool operator==(const TDataSQL&) const = default;
};

// A column value or a bound parameter: null, whole number, text (blobs as bytes) or date.
// Decimal columns arrive as their plain text with a decimal point.
using TValorPCASP = std::variant<std::monostate, std::int64_t, std::string, TDataSQL>;

struct TParametroPCASP {
    std::string Nome;  // without the colon
    TValorPCASP Valor;
};
using TParametrosPCASP = std::vector<TParametroPCASP>;

// The complete result of one query: column names and every row.
class TDadosPCASP {
public:
    std::vector<std::string> Campos;
    std::vector<std::vector<TValorPCASP>> Linhas;

    bool Vazio() const { return Linhas.empty(); }
    size_t Quantidade() const { return Linhas.size(); }
    // Position of a column, case-blind; -1 when absent.
    int IndiceCampo(std::string_view nome) const;
    // Value of a column of a row; a missing column raises EPCASPErro.
    const TValorPCASP& Valor(size_t linha, std::string_view campo) const;
    const TValorPCASP& Valor(size_t linha, size_t coluna) const;
    // Text of a value: null gives "", numbers their decimal digits, dates DD.MM.YYYY.
    std::string Texto(size_t linha, std::string_view campo) const;
    std::string Texto(size_t linha, size_t coluna) const;
    // Whole number of a value: null gives 0; a text must hold a whole number.
    std::int64_t Inteiro(size_t linha, std::string_view campo) const;
    std::int64_t Inteiro(size_t linha, size_t coluna) const;
    bool Nulo(size_t linha, std::string_view campo) const;
};

std::string TextoDoValor(const TValorPCASP& v);

// What the library needs of the program's databases. Implementations run each query to the end
// and hand back every row; they throw on failure.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // On the court's chart-of-accounts database.
    virtual TDadosPCASP GetDadosPCASP(const std::string& sql, const TParametrosPCASP& parametros = {}) = 0;
    // On the fiscal year's database.
    virtual TDadosPCASP GetDados(const std::string& sql, const TParametrosPCASP& parametros = {}) = 0;
    // Sets both connections to not connected; the next query connects again.
    virtual void Desconectar() = 0;
};
using IPCASPDataAccessPtr = std::shared_ptr<IPCASPDataAccess>;

}  // namespace qvor::pcasp
