#pragma once
// The transaction executor: runs a list of SQL statements, or applies the pending cached changes of
// several queries, in one transaction of its own, all or nothing. AtribuiSQL puts an SQL text into a
// data-access component.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

namespace qvor::datamodules {

class IQVORCommit {
public:
    virtual ~IQVORCommit() = default;
    // Runs every non-blank text in order in one transaction; true when all ran and were committed.
    // On an error everything is rolled back; pSilent answers false, otherwise the error is raised again.
    virtual bool ExecutarSql(db::Connection& pConexao, const std::vector<std::string>& pSQL, bool pSilent) = 0;
    // Applies the pending changes of every open query with changes, in one transaction on the first
    // query's connection. On failure nothing is written and every open query of the list loses its
    // pending changes; the error of a failed application reads "<query>(<i>) - ApplyUpdates: Erro: <row error>".
    virtual bool SalvarQuery(const std::vector<db::Query*>& pQuerys, bool pSilent) = 0;
};

class TQVORCommit final : public IQVORCommit {
    struct Chave {};

public:
    // The single instance, created on first use.
    static std::shared_ptr<IQVORCommit> New();
    // Direct construction is refused: raises "Não use o constructor da classe diretamente, recupere a
    // instância ativa com TQVORCommit.New".
    static std::shared_ptr<IQVORCommit> Create();

    explicit TQVORCommit(Chave) {}
    bool ExecutarSql(db::Connection& pConexao, const std::vector<std::string>& pSQL, bool pSilent) override;
    bool SalvarQuery(const std::vector<db::Query*>& pQuerys, bool pSilent) override;
};

// Applies the query's pending changes in `tr`, its own transaction put back afterwards (on an error too);
// answers the number of rows refused.
int AplicaNaTransacao(db::Query& query, db::Transaction& tr, int maxErros);
// The end of a save of several queries: every open one keeps (`confirma`) or drops its pending changes.
void EncerraAtualizacoes(const std::vector<db::Query*>& querys, bool confirma);

// Sets the command text of a query (the whole text is replaced); a dataset without a command (an
// in-memory table) is left unchanged.
void AtribuiSQL(db::Dataset& dataset, const std::string& sql);

}  // namespace qvor::datamodules
