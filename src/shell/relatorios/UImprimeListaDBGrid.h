// Any data grid printed as a list: ImprimeListaDBGrid builds, at run time, a report named "Relatorio"
// whose columns are the grid's visible columns (header with the client's name and the title, the
// column captions, one region per record, totals of the floating-point columns and the record count,
// footer), owned by `dono`; then previews it, loads the grid's stored default first, or opens the
// layout editor on it. Positions and sizes are millimetres; the usable width is the paper width
// minus 15.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/report/Relatorio.h"
#include "platform/ui/dialogos/Dialogos.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "shell/relatorios/TDBGrid.h"
#include "shell/relatorios/UdmRelatorios.h"

namespace qvor::db {
class Dataset;
}

namespace qvor::shell::relatorios {

inline constexpr int kLimiteColunasLista = 250;

// False when nothing was built (more than 250 visible columns, after the message).
bool ImprimeListaDBGrid(db::Dataset& dados, const std::vector<ColunaGrid>& colunas, DonoRelatorios& dono,
                        const std::string& titulo, int tamFonte, const std::string& nomeLayout, bool semPadrao,
                        bool imprimir, const ContextoRelatorios& ctx = ContextoAtual());
bool ImprimeListaDBGrid(TDBGrid& grade, DonoRelatorios& dono, const std::string& titulo, int tamFonte,
                        const std::string& nomeLayout, bool semPadrao, bool imprimir,
                        const ContextoRelatorios& ctx = ContextoAtual());

// Keeps each record of every detail band together (a region around its items).
void AgrupaDetalheRelatorio(report::Relatorio& r);
// Previews a report with the list settings (outline on), the data's current record kept.
void ImprimeRelatorioDBGrid(report::Relatorio& r);
// The client record's fields of the reports' headers: CLNT1, ENDERE, CGC and MEXER (all empty without a
// connection or a record).
struct ClienteRelatorio {
    std::string nome, endereco, cnpj, exercicio;
};
ClienteRelatorio LeClienteRelatorio(const ContextoRelatorios& ctx);
// CLNT1 of the client record; empty when there is none.
std::string NomeClienteRelatorio(const ContextoRelatorios& ctx = ContextoAtual());

// The column chooser's "&Confirmar": Cancelar with no items, OK with one ticked, Nenhum (stay open,
// after the message) with none ticked.
ui::ResultadoModal ConfirmaColunas(const std::vector<std::pair<std::string, bool>>& itens);
// "Adicionar / Remover Colunas": every column's title, ticked when visible; on OK the visibility of each.
bool EscolheColunasGrid(TDBGrid& grade);

}  // namespace qvor::shell::relatorios
