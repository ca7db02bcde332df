// TdmCadFundoInv: the investment-fund register's data: the list of the partition's funds, the current
// fund with its six provider tables (custodian, broker, consultancy, administrator, manager,
// distributor), the new-row values, the save checks in their order, the save of the seven queries in one
// transaction, cancel, deletion, the list report and the previous-year import. No widgets: the screen
// writes its controls into the queries and calls these operations; messages go through the presenter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

// The provider tabs, in page order.
enum class TAbaPrestador { Custodiante = 0, Corretora = 1, Consultoria = 2, Administradora = 3, Gestor = 4, Distribuidor = 5 };

// A refused save: the message, the provider tab to show (-1: none) and the field whose edit gets the focus.
struct TFalhaFundo {
    std::string mensagem;
    int aba = -1;
    std::string campo;
};

class TdmCadFundoInv {
public:
    // Creating runs the classification carry-over of fiscal years after 2025.
    explicit TdmCadFundoInv(datamodules::TDM& dm);
    ~TdmCadFundoInv();
    TdmCadFundoInv(const TdmCadFundoInv&) = delete;
    TdmCadFundoInv& operator=(const TdmCadFundoInv&) = delete;

    datamodules::TDM& DM() { return dm_; }

    datamodules::TQueryPrograma CdsLista, CdsFundo, CdsCust, CdsCorretora, CdsConsult, CdsAdm, CdsGestor, CdsDistr;
    datamodules::TQueryPrograma CDSRelatorio, QrAux;
    // On the previous year's database (the import).
    datamodules::TQueryPrograma cdsListaAnt, cdsAnt;
    report::Relatorio RELATORIO;

    int64_t pkFundo_ant = 0;   // CODFI of the fund being inserted or edited
    int64_t pkFundo_atu = 0;   // its PK_TABFUNDOINVEST
    std::string OP;            // "I" inserting, "A" editing
    int FRendaFixa = 0;        // the classification held when editing began

    // The six provider queries in page order.
    std::vector<datamodules::TQueryPrograma*> Prestadores();

    // The classification carry-over (run by the constructor): in fiscal years after 2025 every fund of
    // the partition still classified at 400 or below keeps that code in RENDAFIXA_ANT.
    void DataModuleCreate();
    // The list of the partition's funds, by name; then the details of its first row.
    void AbreCdsLista();
    // The fund and provider queries for the list's current row (empty when the list is empty).
    void CdsListaAfterScroll();
    // The fund and its providers for one fund number (-1: empty).
    void AbreDetalhes(int64_t codfi);
    // Positions the list on a fund number (reloading the details); false when it is not listed.
    bool Posiciona(int64_t codfi);

    // "Incluir": one new row in each of the seven queries, the insertion defaults.
    void Incluir();
    // "Alterar": false (after its message) when the list is empty; else the rows in edit mode.
    bool Alterar();
    // The save checks in their order; the first failure, or nothing when all pass.
    std::optional<TFalhaFundo> Verificar();
    // Checks (showing the failure as a warning) and saves; true when saved. `falha` gets the refusal.
    bool Salvar(TFalhaFundo* falha = nullptr);
    // Drops the pending changes and reloads the current fund.
    void Cancelar();
    // Asks, checks the movements and deletes the current fund with its provider rows.
    void Excluir();

    // Another fund of the partition with that CNPJ and another number: its name; nullopt when none.
    std::optional<std::string> FundoComCnpj(const std::string& cnpj, int64_t codfi);
    // The fund CNPJ check of leaving its edit: the message to show, or nothing.
    std::optional<std::string> VerificaCnpjFundo();
    // Whether TABEMPRESA holds the entity.
    bool EntidadeExiste(const std::string& empresa);

    // Leaving the fund type: a property gets "1", zero percentages, one unit and term kind "IND".
    void AplicaTipoFundo();
    // Leaving the term kind: "DATA" clears the term, "IND" clears the date and sets 0, others clear the date.
    void AplicaTipoPrazo();

    // "Imprimir": the stored layout (or the built-in one) over the partition's funds; false and the
    // message when there is none.
    bool Imprimir();
    // "&Leiaute": the layout manager on the report.
    void Leiaute();
    // The built-in layout (A4 portrait, 6.35 mm margins), the client's data in its header.
    void MontaLayoutPadrao(report::Relatorio& r);
    // Opens CDSRelatorio (the partition's funds with their descriptions).
    void AbreRelatorio();

    // "Importar do Exercício Anterior": the funds of the previous year that the register lacks.
    void Importar();

    // The report context of this module (connection, partition).
    const shell::relatorios::ContextoRelatorios& ContextoRelatorio() const { return ctxRel_; }

private:
    std::string Filtro(const std::string& alias, const std::string& conj) const;
    int Particao() const;
    int Exercicio() const;
    void PreparaConsultas();
    std::optional<TFalhaFundo> VerificaPrestadores();
    void AlinhaSequencias();

    datamodules::TDM& dm_;
    shell::relatorios::ContextoRelatorios ctxRel_;
    report::FonteDataset fonteRelatorio_{CDSRelatorio};
};

// The report's SQL (the partition condition appended by the caller's filter).
std::string SQLRelatorioFundos(const std::string& filtroWhere);

}  // namespace qvor::pension
