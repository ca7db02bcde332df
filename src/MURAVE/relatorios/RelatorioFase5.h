#pragma once
// The accountability report of the Fase 5 agreements ("Relatório Prestações de Contas da Fase 5"): one
// group per third-sector entity of QVOR (its partner's name and CNPJ), one per agreement of the entity
// (number, court code, kind, start and end dates, whether it takes part in Fase 5), and one line per
// document delivered for it. The agreement ends on the latest closing date of its amendments, else on
// its own due date. Every row belongs to the partition given (-1: none).
#include <memory>
#include <string>

namespace qvor::db {
class Connection;
class Query;
}  // namespace qvor::db

namespace qvor::report {
class Relatorio;
}

namespace qvor::murave::relatorios {

inline constexpr const char* kTituloRelatorioFase5 = "Relatório Prestações de Contas da Fase 5";
inline constexpr const char* kLayoutRelatorioFase5 = "FrmMuraveFase5";

// The client's data printed in the heading.
struct TCabecalhoRelatorioFase5 {
    std::string nome;
    std::string endereco;
    std::string cnpj;
    std::string logo;  // image bytes; empty: none
};

// The rows, ordered by entity, agreement and sending: an entity without agreements and an agreement
// without documents give one row each with the missing columns null.
std::unique_ptr<db::Query> AbreDadosRelatorioFase5(db::Connection& conexao, int particao);
// The client entity (TABEMPRESA of the partition, the lowest EMPRESA) and its logo.
TCabecalhoRelatorioFase5 LeCabecalhoRelatorioFase5(db::Connection& conexao, int particao);
// The layout over fields of AbreDadosRelatorioFase5's rows.
void MontaRelatorioFase5(report::Relatorio& r, const TCabecalhoRelatorioFase5& cabecalho);
// Reads, lays out and prints the report: on screen, or into the PDF file `arquivo` when one is given.
void ImprimirRelatorioFase5(db::Connection& conexao, int particao, const std::string& arquivo = {});

}  // namespace qvor::murave::relatorios
