/*
 * Turns account codes into pieces of SQL text and account rows into report lines for the numbered
 * rules. Codes pass a digits-only check before they are completed, quoted or used as a LIKE
 * prefix, and a bad code stops the run with an exception instead of reaching a query.
 */
#include "monthly/balancete/regras/TabelasRegras.h"

#include <stdexcept>

#include "monthly/balancete/udmBalanceteMURAVE.h"

namespace qvor::monthly::balancete::regras {

namespace {

// Returns a reference to its argument. When called with a literal, the temporary string ends with
// the full expression, so the result must be used at once, as the callers here do.
const std::string& SoDigitos(const std::string& codigo) {
    if (codigo.empty() || codigo.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("Código de conta inválido: \"" + codigo + "\"");
    return codigo;
}

}  // namespace

std::string ListaContas(const std::vector<std::string>& contas) {
    std::string r;
    // The check comes before the completion, so an empty code is rejected and not padded into an
    // account. An empty vector gives an empty string.
    for (const std::string& c : contas) r += (r.empty() ? "'" : ",'") + CompletaConta(SoDigitos(c)) + "'";
    return r;
}

std::string ListaContas(std::initializer_list<const char*> contas) {
    std::vector<std::string> v;
    for (const char* c : contas) v.emplace_back(c);
    return ListaContas(v);
}

std::string LinhaConta(db::Dataset& ds, bool semSaldo) {
    std::string s = "->CONTA \"" + ds.FieldByName("BALCO").AsString() + "-" + ds.FieldByName("TITCO").AsString() +
                    "\" NATUREZA ->" + ds.FieldByName("D_C").AsString();
    if (!semSaldo) s += " SALDO FINAL:" + FormataValor(Valor(ds, "SALDO_FINAL"));
    return s;
}

std::string PrefixosContas(const std::string& coluna, std::initializer_list<const char*> prefixos) {
    std::string r;
    // At least one prefix is required, since the opening parenthesis is written with the first
    // one.
    for (const char* p : prefixos) r += (r.empty() ? "(" : " OR ") + coluna + " LIKE '" + SoDigitos(p) + "%'";
    return r + ")";
}

}  // namespace qvor::monthly::balancete::regras
