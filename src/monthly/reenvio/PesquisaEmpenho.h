#pragma once
// The commitment search of the lookup "Pesquisa Histórico Empenho": the screen's filters become one condition
// each, every value bound; the result query lists the commitments ordered by number and the totals query
// counts them and sums the committed and paid amounts with the same conditions (the commitment kinds aside).
//
//   FiltrosEmpenho f;  f.nome = "JOSE;SILVA";  f.pedido = FormataPedido("12", "2026");   // "00012/26"
//   auto c = MontaPesquisaEmpenho(f, particao);   // c.sql, c.sqlTotais, c.parametros
#include <string>
#include <utility>
#include <vector>

#include "platform/db/DateTime.h"
#include "platform/db/Value.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::reenvio {

struct FiltrosEmpenho {
    std::vector<shell::ItemMarcado> tipos;  // LISTAEMP: the commitment kinds checked
    std::string empenho, pedido, reserva, historico, conta, processo, vinculoCodigo, vinculoGrupo;
    bool temData = false;
    db::TDateTime data = 0;
    std::string empresa, ficha;
    std::string local, funcional, categoria;  // masked edits: a blank stands for any one character
    std::string nome, codif, tpem;
    bool pagos = false, aPagar = false;
    bool orcamentaria = false, restos = false, extras = false;
};

using ParametrosPesquisa = std::vector<std::pair<std::string, db::Value>>;

struct ConsultaPesquisa {
    std::string sql;        // the result query, ordered by DESPES.NEMPG
    std::string sqlTotais;  // QUANT, VADEM, VAPAG
    ParametrosPesquisa parametros;        // of sql
    ParametrosPesquisa parametrosTotais;  // of sqlTotais
};

// The order number as typed: up to 7 characters whose first five hold a number become that number in five
// digits, "/" and characters 3 and 4 of the fiscal year; any other text shorter than 8 characters is emptied.
std::string FormataPedido(const std::string& texto, const std::string& exercicio);

// The search; `particaoDESPES` is the partition condition of DESPES (" AND DESPES.DB = n " or empty); the
// joined tables match the commitment's partition.
ConsultaPesquisa MontaPesquisaEmpenho(const FiltrosEmpenho& filtros, const std::string& particaoDESPES);

// The filters a search empties (number, process, date, budget line, classification, category, name and local
// code); the others keep their values.
void LimpaAposPesquisa(FiltrosEmpenho& filtros);

}  // namespace qvor::monthly::reenvio
