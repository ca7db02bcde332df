#pragma once
// The quotation rows of every lot of a bid read in one statement (sql_loteItemFichaCotacaoLicitacao) in place of one
// statement per lot (sql_loteItemFichaCotacao): the rows stay in the dataset and each lot walks its own, in the
// order the per-lot statement gave them. Private to the bids library.
#include <string>
#include <unordered_map>
#include <vector>

#include "bids/uMURAVE_LicSQL.h"
#include "platform/db/Query.h"

namespace qvor::bids {

class TExecucaoLicitacao;

class TCotacoesLicitacao {
public:
    // on the run's connection, or on the one given
    explicit TCotacoesLicitacao(TExecucaoLicitacao& run);
    explicit TCotacoesLicitacao(db::Connection& conexao) : q_(conexao, "QrCotacoes") {}

    // The dataset the rows are read from, positioned by the caller on each row number Linhas gives.
    db::Query& Consulta() { return q_; }

    // The rows (1-based row numbers of Consulta) that sql_loteItemFichaCotacao(temOrcamento, tipoLic, numlic,
    // itemp) selects: the bid's statement is opened by `abre(query, statement)` (the generator's own opener,
    // which raises on a failure) at the first lot of a bid and kind; a kind other than the three: none.
    template <typename Abre>
    std::vector<int> Linhas(Abre abre, const std::string& temOrcamento, const std::string& tipoLic, const db::Value& numlic,
                            const db::Value& itemp) {
        if (!lida_ || !(numlic_ == numlic) || tipo_ != tipoLic) {
            Fecha();
            const TConsultaLic c = TMURAVE_LicSQL::sql_loteItemFichaCotacaoLicitacao(tipoLic, numlic);
            if (!c.Vazia() && abre(q_, c)) Agrupa();
            numlic_ = numlic;
            tipo_ = tipoLic;
            lida_ = true;
        }
        return Seleciona(temOrcamento, tipoLic, itemp);
    }

    // The rows of the bid go (the next call reads them again).
    void Fecha();

private:
    void Agrupa();
    std::vector<int> Seleciona(const std::string& temOrcamento, const std::string& tipoLic, const db::Value& itemp);
    static std::string Chave(const db::Value& v);

    db::Query q_;
    bool lida_ = false;
    db::Value numlic_;
    std::string tipo_;
    std::unordered_map<std::string, std::vector<int>> porLote_;  // ITEMP -> row numbers
};

}  // namespace qvor::bids
