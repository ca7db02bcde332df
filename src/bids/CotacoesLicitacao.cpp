/*
 * Indexes the quotation rows of one bid by lot, so that each lot gets its row numbers without a
 * query of its own. Linhas opens the statement when the bid or kind changes and has Agrupa build
 * the index; Seleciona then answers from it. The row numbers hold only while that dataset stays
 * open, which is why Fecha drops both together.
 */
#include "bids/CotacoesLicitacao.h"

#include <type_traits>

#include "DataModules/tdm/BaseDados.h"
#include "bids/GeradorLicitacao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

TCotacoesLicitacao::TCotacoesLicitacao(TExecucaoLicitacao& run) : q_(run.DM().Conexao, "QrCotacoes") {}

void TCotacoesLicitacao::Fecha() {
    q_.Close();
    porLote_.clear();
    lida_ = false;
}

// A lot number as a key: null has none (the per-lot statement finds no row for it).
std::string TCotacoesLicitacao::Chave(const db::Value& v) {
    // The leading letter keeps types apart: integer 1 gives "i1" and text "1" gives "s1", so a lot
    // is found only when its value has the type read from ITEMP.
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, bool>) return x ? "i1" : "i0";
            else if constexpr (std::is_same_v<T, int64_t>) return "i" + std::to_string(x);
            else if constexpr (std::is_same_v<T, double>) return "f" + std::to_string(x);
            else if constexpr (std::is_same_v<T, db::Decimal>) return "d" + x.ToString();
            else if constexpr (std::is_same_v<T, std::string>) return "s" + x;
            else return "t" + std::to_string(x.serial);
        },
        v);
}

void TCotacoesLicitacao::Agrupa() {
    db::Field& itemp = q_.FieldByName("ITEMP");
    int n = 0;
    for (q_.First(); !q_.Eof(); q_.Next()) {
        // Rows without a lot are counted too, so n stays equal to the dataset's row number: lots
        // 5, null, 5 give rows 1 and 3.
        ++n;
        if (itemp.IsNull()) continue;
        porLote_[Chave(itemp.AsValue())].push_back(n);
    }
}

std::vector<int> TCotacoesLicitacao::Seleciona(const std::string& temOrcamento, const std::string& tipoLic,
                                               const db::Value& itemp) {
    if (db::IsNull(itemp) || !q_.IsOpen()) return {};
    const auto l = porLote_.find(Chave(itemp));
    if (l == porLote_.end()) return {};
    // by item with a budget: the quotations of value 0 are left out
    if (shell::Trim(tipoLic) != "ITEM" || shell::Trim(temOrcamento) != "S") return l->second;
    std::vector<int> r;
    db::Field& valor = q_.FieldByName("VLRUNI");
    for (int n : l->second) {
        // This moves the dataset's current row, so the caller has to position it again before
        // reading.
        q_.SetRecNo(n);
        if (valor.AsDecimal().Sign() > 0) r.push_back(n);
    }
    return r;
}

}  // namespace qvor::bids
