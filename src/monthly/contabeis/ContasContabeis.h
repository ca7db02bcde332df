#pragma once
// The general-ledger balance document of one month (BalanceteContabilGeral): one MovimentoMensal per
// account of the month's trial balance (CONPLA_TCE_MES) and, in a joint package, per court code plus the
// consolidated row with court code 0.
//
//   monthly::OpcoesContasContabeis o;  o.baseNamespace = base;  o.salvador = &salvador;  o.registroLog = &log;
//   monthly::ResultadoContasContabeis r = monthly::ContasContabeis(mensais, o);
//
// It reads the run's settings from the monthly module (month, package type, entity, court codes, output
// folder, layout year), reports through its run support and writes the file through the monthly frame.
// Failures from the descriptor on are reported (state "errors", an "ERRO: " line, a box) and end the call
// normally; the checks before it (no month, no finalisation entries) end with an "ERRO: " line too.
#include <filesystem>
#include <set>
#include <string>

#include "monthly/xml/DocumentoMensal.h"
#include "platform/db/Decimal.h"

namespace qvor::monthly {

class TdmMensais;

struct OpcoesContasContabeis {
    std::string baseNamespace;                     // the court's namespace base (setting)
    xml::ISalvadorXML* salvador = nullptr;         // the shared XML file saver (required)
    xml::IRegistroPcaspLog* registroLog = nullptr; // the generation log; none: no PCASP_LOG row
};

struct ResultadoContasContabeis {
    bool gravado = false;           // the file was written
    std::filesystem::path arquivo;  // its path
    std::string SCHEMA_CONTACONT;   // the schema name of a month 1 to 12 document
    int itens = 0;                  // MovimentoMensal items written
    bool erros = false;             // the document's row ended with state "errors"
};

ResultadoContasContabeis ContasContabeis(TdmMensais& mensais, const OpcoesContasContabeis& opcoes);

// The side of a signed amount: "D" positive, "C" negative; zero: the chart's nature when given, else by the
// account's first digit (1, 3, 5, 7 "D"; 2, 4, 6, 8 "C"; any other "D").
std::string NaturezaBalancete(const std::string& Natureza, const std::string& Conta, const db::Decimal& Valor);
// The leading characters of an account that name its ancestor at a level (1..7 keep 1, 2, 3, 4, 5, 7, 9).
std::string NivelConta(const std::string& Conta, int Nivel);
// An amount as "0.00" (two decimals, point, no grouping, minus sign when negative).
std::string ValorDocumento(const db::Decimal& valor);

// The staging tables of the final closing whose accounts keep their ancestors in the month-14 document.
const std::vector<std::string>& TabelasContaCorrenteEncerramento();

}  // namespace qvor::monthly
