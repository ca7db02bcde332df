#pragma once
// A synthetic municipality in a QVOR installation's databases, built so that a monthly package over it has
// no blocking finding: its entities, the court chart with tags 1 to 38 (four analytic accounts per tag and
// their ancestors), budget (organs, units, allocations), suppliers of every kind of identification (CNPJ,
// CPF, foreign, none, generic inscriptions), agreements of every kind, contracts of every bidding modality
// and without bidding with their terms, commitments with and without contract or agreement, application
// codes, bank accounts with each month's reconciliation (pending items, a month without selection), the
// pension fund's investment funds of every kind with their providers, statements and instalment agreements,
// and the journal spread over every account, entity and current-account key, over January or over the
// whole year with its closing months 13 and 14 (then also parliamentary amendments, a re-send of registers
// and court-ordered debts); the chamber has registers of its own of every kind in January (for the entity
// re-send, which writes the court's earlier layout). Each month of the journal has an entry reversed by its
// negative and an entry of zero, a fund's yield falls below zero in March and the partial closing reverses
// part of a contract's control (a negative movement in month 13's ledger balance). Every count follows the
// journal's size; the amounts follow the seed, so the same options always give the same rows. A few faults
// can be planted for the rule checks' tests.
//
//   municipio::OpcoesMunicipio o;  o.linhas = 4000;
//   municipio::SemeiaMunicipio(fiscal, o);          // the fiscal-year database
//   municipio::SemeiaListasPlano(plano, o.estado);  // the court lists of the chart database
//
// The benchmark of the monthly package and the demo installation build their municipality with it.
#include <array>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::municipio {

// Bumped whenever the rows written change (a kept copy of an earlier municipality is then not reused).
inline constexpr int kVersaoMunicipio = 10;

struct EntidadeMunicipio {
    std::string nome;
    std::string cnpj;       // empty: null
    std::string codMurave;  // the entity's court code
};

struct OpcoesMunicipio {
    long long linhas = 1000000;  // journal lines (the commitments' own pairs come on top)
    // The months the journal spreads over: 1 January only; up to 12 the routine entries of as many months;
    // 13 adds the partial closing entries of 31 December (IE 32, 33) and 14 the final one (IE 34). The
    // pension fund's statements, fund movements and the bank reconciliation's marks follow the months.
    int meses = 1;
    unsigned semente = 0;        // varies the amounts
    std::string estado = "SP";   // the state of the suppliers' addresses and of the court lists
    // Write the client record (CADCLI); off when the installation writes its own.
    bool cliente = true;
    // The entities 1..n in order; the city hall first. Empty: the five of the synthetic municipality, the
    // pension fund (INSTITUTO DE PREVIDENCIA) last.
    std::vector<EntidadeMunicipio> entidades;
    // The entity whose pension-fund documents have rows (0: none; by default the last entity).
    int entidadePrevidencia = -1;
    // The diary lock of every entity, "YYYY-MM-DD" (empty: never locked).
    std::string travaDiario = "2025-12-31";
    // The first key of the budget organs and units written (the installation's own come before it).
    int primeiraChaveOrcamento = 1;
    // Plant three faults that the registers' checks find in January (for the rule checks' tests): the second
    // supplier's CPF one digit too long, the first agreement without its description and a commitment on a
    // contract that is not registered.
    bool falhasPlantadas = false;
    // With a journal of fewer than seven months, the parliamentary amendments still written, their codes first
    // used in April (the month from which the registers of 2026 carry amendments) with April's log row, so that
    // April's registers document holds them; the other months' documents are unchanged.
    bool emendas = false;
};

// The five entities of the synthetic municipality.
std::vector<EntidadeMunicipio> EntidadesPadrao();

// Every row of the municipality in the fiscal-year database, each table in its own statement or block.
void SemeiaMunicipio(db::Connection& fiscal, const OpcoesMunicipio& opcoes);
// Every commitment of the budget module (DESPES) not yet in the journal put there: debited on the
// commitments-issued account and credited on the committed-credit account on its date, with its keys (the
// current-account document checks the two totals against each other). SemeiaMunicipio does it for its own;
// an installation that writes commitments of its own afterwards calls it again.
void EmpenhosNoDiario(db::Connection& fiscal);
// The municipality's planning of its fiscal year 2026, for the planning register and the plan, guidelines and
// budget documents, initial and updated by four-month period: the plan's cycle, the plan's and the guidelines'
// laws (approved, published, the guidelines' with their fiscal goals), a law altering the plan in May, the
// budget law and the laws behind its decrees; multi-year and annual programs with their actions (projects,
// activities, one without appropriation), indicators (one gained in May, one marked for re-sending) and goals
// of sustainable development; the initial budget's lines and the budget in force with alterations of every
// category (supplementary and special credits, by annulment, excess and surplus, with and without decree; the
// first four-month period without any decree); the plan's revenue estimate with its deductions and the
// budget's revenue forecast with its alterations. Rows on top of SemeiaMunicipio's (its entities, organs and
// units), with keys from 101; amounts follow the seed. A planning the documents report no error on.
void SemeiaPlanejamento(db::Connection& fiscal, const OpcoesMunicipio& opcoes);
// The court's lists in the chart-of-accounts database that the journal uses for the state and 2026: the
// revenue codes and the economic category.
void SemeiaListasPlano(db::Connection& plano, const std::string& estado);

// One chart row (CONPLA_TCE) under partition `db`: "A" analytic or "S" synthetic, its levels N1 to N7 from
// the code; `isf` is IDENTIFICADOR_SUP_FINAN (empty: null).
void EscreveConta(db::Connection& c, const std::string& balco, const std::string& tipo, const std::string& isf,
                  const std::string& dc, int particao = 0);
// An analytic account and every synthetic ancestor that the chart does not hold yet.
void EscreveContaAnalitica(db::Connection& c, const std::string& balco, const std::string& isf, const std::string& dc,
                           int particao = 0);
// The account's codes at levels 1 to 7 (1, 2, 3, 4, 5, 7 and 9 leading digits, padded with zeros).
std::array<std::string, 7> NiveisConta(const std::string& balco);

}  // namespace qvor::municipio
