/*
 * Runs SQL texts, or the cached changes of several queries, inside one local transaction that is
 * committed at the end or rolled back on the first error. SalvarQuery lends its transaction to
 * each query through AplicaNaTransacao and settles the cached changes through EncerraAtualizacoes
 * once the outcome is known. Both operations report a failure as false or raise it again, as
 * pSilent says.
 */
#include "DataModules/UQVORCommit.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "DataModules/UInterceptadores.h"
#include "platform/os/Caminho.h"

namespace qvor::datamodules {

std::shared_ptr<IQVORCommit> TQVORCommit::New() {
    static std::once_flag uma;
    static std::shared_ptr<IQVORCommit> instancia;
    // If creation throws, call_once leaves the flag unset and the next call tries again.
    std::call_once(uma, [] { instancia = std::make_shared<TQVORCommit>(Chave{}); });
    return instancia;
}

std::shared_ptr<IQVORCommit> TQVORCommit::Create() {
    char texto[200];
    std::snprintf(texto, sizeof texto, "Não use o constructor da classe diretamente, recupere a instância ativa com %s.New",
                  "TQVORCommit");
    throw std::logic_error(texto);
}

bool TQVORCommit::ExecutarSql(db::Connection& pConexao, const std::vector<std::string>& pSQL, bool pSilent) {
    TQueryPrograma query(pConexao, "TQVORCommit.ExecutarSql");
    db::Transaction transacao(pConexao);
    query.SetTransaction(&transacao);
    try {
        transacao.Start();
        for (const auto& texto : pSQL) {
            if (os::Aparar(texto).empty()) continue;
            query.SetSQL(texto);
            query.ExecSQL();
        }
        transacao.Commit();
        return true;
    } catch (...) {
        // A failing rollback is swallowed so that the throw below still raises the error that
        // caused it.
        try { transacao.Rollback(); } catch (...) {}
        if (pSilent) return false;
        throw;
    }
}

namespace {

// The error of a failed application of changes keeps the engine's code of the failed row.
[[noreturn]] void ErroAplicacao(const db::Query& q, int posicao) {
    const db::UpdateError erro = q.UpdateErrors().empty() ? db::UpdateError{} : q.UpdateErrors().front();
    const std::string texto = q.Name() + "(" + std::to_string(posicao) + ") - ApplyUpdates: Erro: " + erro.message;
    if (erro.code != 0) throw db::FbError(texto, {erro.code});
    throw std::runtime_error(texto);
}

}  // namespace

bool TQVORCommit::SalvarQuery(const std::vector<db::Query*>& pQuerys, bool pSilent) {
    try {
        // An empty list or a missing connection fails before the inner try, so the queries keep
        // their pending changes in that case.
        if (pQuerys.empty() || !pQuerys.front()) throw std::invalid_argument("SalvarQuery: nenhuma consulta informada");
        db::Connection* conexao = pQuerys.front()->GetConnection();
        if (!conexao) throw std::runtime_error(pQuerys.front()->Name() + ": Conexão não foi definida");
        db::Transaction transacao(*conexao);
        try {
            transacao.Start();
            for (size_t i = 0; i < pQuerys.size(); ++i) {
                db::Query* q = pQuerys[i];
                if (!q || !q->IsOpen() || !q->UpdatesPending()) continue;
                const int erros = AplicaNaTransacao(*q, transacao, -1);
                if (erros > 0) ErroAplicacao(*q, static_cast<int>(i));
            }
            transacao.Commit();
        } catch (...) {
            try { transacao.Rollback(); } catch (...) {}
            EncerraAtualizacoes(pQuerys, false);
            throw;
        }
        // The cached changes are marked as saved only after the database commit; doing it earlier
        // would lose them if the commit failed.
        EncerraAtualizacoes(pQuerys, true);
        return true;
    } catch (...) {
        if (pSilent) return false;
        throw;
    }
}

// The transaction usually belongs to the caller's stack, so the query must get its previous one
// back on both exits or it would keep a pointer to a destroyed object.
int AplicaNaTransacao(db::Query& query, db::Transaction& tr, int maxErros) {
    db::Transaction* anterior = query.GetTransaction();
    query.SetTransaction(&tr);
    int erros = 0;
    try {
        erros = query.ApplyUpdates(maxErros);
    } catch (...) {
        query.SetTransaction(anterior);
        throw;
    }
    query.SetTransaction(anterior);
    return erros;
}

void EncerraAtualizacoes(const std::vector<db::Query*>& querys, bool confirma) {
    for (db::Query* q : querys)
        if (q && q->IsOpen()) confirma ? q->CommitUpdates() : q->CancelUpdates();
}

void AtribuiSQL(db::Dataset& dataset, const std::string& sql) {
    if (auto* q = dynamic_cast<db::Query*>(&dataset)) q->SetSQL(sql);
}

}  // namespace qvor::datamodules
