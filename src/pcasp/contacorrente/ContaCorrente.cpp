// The current-account dispatch by chart state, and the generic answer.

#include "pcasp/contacorrente/ContaCorrente.h"

#include <array>
#include <utility>

#include "pcasp/PCASPUF.h"
#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

namespace {

// Holds a function, not a table, so a lookup builds only the table of the state that matches.
struct TConstrutor {
    std::string_view uf;
    const TTabelaContaCorrente& (*tabela)();
};

// The states with rules of their own, in the order the dispatch compares them.
const std::array<TConstrutor, 16>& Construtores() {
    // SP and GO share one table. Codes are compared exactly, so "sp" matches nothing and gets the
    // generic answer.
    static const std::array<TConstrutor, 16> lista = {{
        {"AC", &TabelaAC}, {"AM", &TabelaAM}, {"BA", &TabelaBA}, {"MT", &TabelaMT},
        {"MG", &TabelaMG}, {"MS", &TabelaMS}, {"PA", &TabelaPA}, {"PB", &TabelaPB},
        {"PR", &TabelaPR}, {"PE", &TabelaPE}, {"PI", &TabelaPI}, {"RO", &TabelaRO},
        {"RR", &TabelaRR}, {"SE", &TabelaSE}, {"SP", &TabelaSPGO}, {"GO", &TabelaSPGO},
    }};
    return lista;
}

// The pointer refers to the table that the builder function returns by reference; null means that
// the state has no rules of its own.
const TTabelaContaCorrente* TabelaDaUF(std::string_view uf) {
    for (const auto& c : Construtores()) {
        if (c.uf == uf) return &c.tabela();
    }
    return nullptr;
}

}  // namespace

// Each recognised letter replaces the result; any other letter leaves it alone.
void ContaCorrenteGenerica(std::string_view parte, TResultadoContaCorrente& result) {
    if (parte == "A") result = TCamposChave{"UG", "BALCO", "ISF"};
    if (parte == "S") {
        // ISF falls back to the chart account's identifier when the journal has none, so the query
        // using this text must also bring in CONPLA_TCE.
        result = std::string(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
    }
    if (parte == "G") {
        // A single concatenated key expression, not a comma-separated list like the select form.
        result = std::string(
            "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
    }
}

std::string_view ConstrutorDaUF(std::string_view ufPlano) {
    if (const auto* t = TabelaDaUF(ufPlano)) return t->construtor;
    return {};
}

void GetCamposContaCorrente(const TContextoContaCorrente& contexto, int tipo, std::string_view parte,
                            TResultadoContaCorrente& result) {
    if (const auto* t = TabelaDaUF(contexto.UFPlano)) {
        // A state with a table stays with it: if the table has no answer for the kind or letter,
        // the generic answer is not tried.
        ExecutaTabela(*t, contexto, tipo, parte, result);
        return;
    }
    ContaCorrenteGenerica(parte, result);
}

// Selects by builder name and not by state, but the context's state still counts, because
// ExecutaTabela returns early when a table demands another one.
void ContaCorrenteDoConstrutor(std::string_view construtor, const TContextoContaCorrente& contexto, int tipo,
                               std::string_view parte, TResultadoContaCorrente& result) {
    for (const auto* t : TodasAsTabelas()) {
        if (t->construtor == construtor) {
            ExecutaTabela(*t, contexto, tipo, parte, result);
            return;
        }
    }
    throw EPCASPErro("Construtor de conta corrente desconhecido: " + std::string(construtor));
}

std::vector<const TTabelaContaCorrente*> TodasAsTabelas() {
    // Fifteen tables for sixteen state codes, as TabelaSPGO appears once for both of its states.
    return {&TabelaAC(), &TabelaAM(), &TabelaBA(), &TabelaMT(), &TabelaMG(), &TabelaMS(), &TabelaPA(),
            &TabelaPB(), &TabelaPR(), &TabelaPE(), &TabelaPI(), &TabelaRO(), &TabelaRR(), &TabelaSE(),
            &TabelaSPGO()};
}

}  // namespace qvor::pcasp::contacorrente
