#pragma once
// TdmAuxiliar: the data module of the annual accounts screen. It builds the statements of the lines of the
// balance-sheets document (one builder per line, over the fiscal year and an entity filter), opens them on
// QrGeral, where the caller reads the result before the next builder runs; it looks an entity's court code
// up, names the months, tests bank codes, and keeps the run summary (CdsImp) with its report.
//
// The entity filter is a value, never SQL text: each builder writes its own condition on TABEMPRESA with the
// value bound. Every table of every statement is restricted to the current partition (when the database
// has one). The builders never write.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataModules/UdmBase.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

namespace qvor::monthly::anual {

// Which entities a statement covers.
struct FiltroEntidade {
    enum class Tipo {
        Nenhum,          // every entity of the database
        Entidade,        // one ledger entity (TABEMPRESA.EMPRESA)
        CodigoTribunal,  // every entity sharing a court code (TABEMPRESA.CODMURAVE)
    };
    Tipo tipo = Tipo::Nenhum;
    std::string valor;  // the entity code (digits) or the court code

    static FiltroEntidade Todas() { return {}; }
    static FiltroEntidade DaEntidade(std::string codigo) { return {Tipo::Entidade, std::move(codigo)}; }
    static FiltroEntidade DoCodigo(std::string codigo) { return {Tipo::CodigoTribunal, std::move(codigo)}; }
};

// A statement with the values it binds.
struct ComandoAnual {
    std::string texto;
    ParametrosSQL parametros;
};

class TdmAuxiliar : public datamodules::TdmBase {
public:
    // `conexao`: the fiscal year's database; `particao`: the current partition (-1: none).
    TdmAuxiliar(db::Connection& conexao, int particao);
    ~TdmAuxiliar() override;

    int Particao() const { return particao_; }

    // ---- the balance-line statements (ANO: the fiscal year, four digits) ----
    ComandoAnual Sql_receita_despesa(const FiltroEntidade& filtro, const std::string& ANO) const;
    ComandoAnual Sql_SALDO_ANTERIOR_CONTAS(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_RECEITA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_RESTOS_PAGAR_RECEITA(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_DESPESA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_RESTOS_PAGAR_DESPESA(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_SALDO_EXERCICIO_SEGUINTE(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_ATIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_ATIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_PASSIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_PASSIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_VARIACOES_AUMENTATIVAS_ATIVAS(const std::string& ANO, const FiltroEntidade& filtro) const;
    ComandoAnual Sql_VARIACOES_AUMENTATIVAS_PASSIVA(const std::string& ANO, const FiltroEntidade& filtro) const;

    // ---- the builders: each closes QrGeral, gives it its statement and opens it ----
    void receita_despesa(const FiltroEntidade& filtro, const std::string& ANO);  // 4 rows COD, SALDO_FINAL
    void SALDO_ANTERIOR_CONTAS(const std::string& ANO, const FiltroEntidade& filtro);
    void RECEITA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& filtro);
    void RESTOS_PAGAR_RECEITA(const std::string& ANO, const FiltroEntidade& filtro);   // 3 rows
    void DESPESA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& filtro);   // 0 or 1 row
    void RESTOS_PAGAR_DESPESA(const std::string& ANO, const FiltroEntidade& filtro);   // 3 rows
    void SALDO_EXERCICIO_SEGUINTE(const std::string& ANO, const FiltroEntidade& filtro);
    void ATIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& filtro);       // 0 or 1 row
    void ATIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& filtro);       // 0 or 1 row
    void PASSIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& filtro);
    void PASSIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& filtro);     // 0 or 1 row
    void VARIACOES_AUMENTATIVAS_ATIVAS(const std::string& ANO, const FiltroEntidade& filtro);
    void VARIACOES_AUMENTATIVAS_PASSIVA(const std::string& ANO, const FiltroEntidade& filtro);

    // Opens the statement on QrGeral.
    void Abre(const ComandoAnual& comando);

    // ---- look-ups ----
    // The court code of an entity listed by cdsEntidade (entities with a budget, an expense sheet, a bank
    // account or a plan action); 0 for "", "0" or an entity not listed.
    int RETORNA_ENTIDADE(const std::string& E);
    // "JANEIRO" ... "DEZEMBRO" for 1 to 12, "ENCERRAMENTO" for 13, "" otherwise.
    static std::string RETORNA_NOME_MES(int MES);
    // Whether a bank code is accepted in the annual documents (exact, digits left-padded to three; "" is "001").
    static bool VALIDA_BANCO(std::string E);

    // ---- the run summary and its report ----
    // Empties the summary (fields Entidade, 155 characters, and Descr, 255) and its group.
    void LimpaResumo();
    // One row of the summary for a file-list row's description: a description holding "Entidade:" (or the
    // grouped balance sheets' "Entidade(s):") opens a
    // new group when its first 30 characters differ from the current one's, and adds a row with an empty
    // Descr; any other description is a row of the current group.
    void AdicionaResumo(const std::string& Descricao);
    // The summary's rows as "Entidade|Descr", in order (tests, copies).
    std::vector<std::pair<std::string, std::string>> LinhasResumo();
    // Replaces this module's summary by another's rows (the run's, at its end).
    void CopiaResumo(TdmAuxiliar& outro);
    // The report of the summary: A4, 6.35 mm margins, a group per Entidade (Arial 14 bold header, dotted
    // footer), Arial 12 detail, preview maximized, PDF output.
    report::Relatorio& Relatorio();
    // The summary printed to a PDF file.
    void ImprimeResumoPdf(const std::string& arquivo);

    datamodules::TQueryPrograma QrGeral, cdsEntidade;
    db::MemTable CdsImp{"CdsImp"};

    // The reconcile message of QrGeral (shown in a plain box; the change is skipped).
    static std::string MensagemReconcilia(const std::string& erro);

private:
    // The financial cash and the 114 accounts' balance up to the date parameter `data` (":DATAINI" or ":DATAFIM").
    ComandoAnual SaldoFinanceiroAte(const std::string& ANO, const FiltroEntidade& filtro, const char* data) const;
    // Three sums over the journal joined to its entity and the court's chart, one row each (UNION ALL).
    struct Parte {
        const char* valor;     // what is summed
        const char* condicao;  // the rows summed
    };
    ComandoAnual SaldosEmPartes(const std::string& ANO, const FiltroEntidade& filtro, const Parte (&partes)[3]) const;
    // One sum `valor` over the journal joined to its entity, on the rows `condicao` keeps.
    ComandoAnual SaldoDoDiario(const std::string& ANO, const FiltroEntidade& filtro, const char* valor,
                               const char* condicao) const;
    // One sum `valor` over the assets or liabilities `contas`, up to the year's end, when not zero.
    ComandoAnual SaldoPatrimonial(const std::string& ANO, const FiltroEntidade& filtro, const char* valor,
                                  const char* contas) const;
    std::string D(const char* alias) const;  // the partition condition of one table, with " AND "
    // The entity condition on TABEMPRESA (" AND ... " or ""), its value bound into `c`.
    static std::string Filtro(ComandoAnual& c, const FiltroEntidade& f);
    // The dates of the fiscal year bound into `c` (:DATAINI 1 January, :DATAFIM 31 December).
    static void Datas(ComandoAnual& c, const std::string& ANO);
    void PreparaResumo();

    int particao_ = -1;
    std::string entxml_;
    report::Relatorio relatorio_;
    std::unique_ptr<report::FonteDataset> fonte_;
};

}  // namespace qvor::monthly::anual
