// The two total checks of the current-account document: the committed expense of the budget module
// against the diary's commitment account (commitments issued), and the revenue collected in the budget
// module against the diary's revenue accounts (daily collection). Each runs in the builder's unit of
// work, bound to the run's entity and period and to the current partition.
#include "monthly/contacorrente/ContasCorrentes.h"

#include "platform/db/Query.h"
#include "platform/os/FormatoNumero.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

const std::string kTraco71(71, '-');

db::Value Data(db::TDateTime d) { return db::DateValue{d, false}; }

// The one total of a statement; no row or a null sum is 0.
db::Decimal Total(TdmMensais& m, db::Transaction* tr, const std::string& sql, const ParametrosSQL& p) {
    db::Query q(&m.Conexao());
    // Inside the caller's transaction the sum also sees rows that transaction has written but not
    // yet committed.
    if (tr) q.SetTransaction(tr);
    q.SetSQL(sql);
    // A value whose name the statement lacks is skipped without an error, so the names in the SQL
    // and in the list must be kept the same by hand.
    for (const auto& [nome, valor] : p)
        if (auto* par = q.FindParam(nome)) par->SetValue(valor);
    q.Open();
    // SUM over no rows still returns one row, holding null, so the empty test alone would not
    // catch a period without entries.
    if (q.IsEmpty() || q.FieldByName("TOTAL").IsNull()) return db::Decimal();
    // Both sides of a check pass through this rounding, which lets the callers compare them with
    // plain equality.
    return q.FieldByName("TOTAL").AsDecimal().Round(2);
}

// The amount goes through a text with two decimals, so 1234.5 reaches the formatter as "1234.50"
// and gets its grouping there.
std::string Execucao(const db::Decimal& v) {
    return os::FormatoNumero::Execucao().FormatarDecimal(v.Round(2).ToString(2), "#,##0.00");
}

}  // namespace

// False means the totals differ and the memo holds both amounts; true also covers a run without
// entity or context, where nothing is compared.
bool TGeradorContasCorrentes::ConfereDespesaEmpenhada() {
    const std::string ent = Entidade();
    if (ent.empty() || !ctx_) return true;
    const ParametrosSQL p{{"CT_DI", Data(ctx_->dataInicial)},
                          {"CT_DF", Data(ctx_->dataFinal)},
                          {"CT_EMPRESA", db::Value(int64_t(shell::StrToInt(ent)))}};
    // With partitions the join has to match DB as well, otherwise a FICHA present in two
    // partitions would pair rows across them and inflate the sum.
    const bool particionado = m_.GetDB() >= 0;
    // The explicit null test on REFORCO is needed because NULL <> 'S' is not true in SQL, and
    // those rows would drop out of the total.
    const db::Decimal contas = Total(
        m_, tr_,
        "SELECT SUM(DESPES.VADEM) AS TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA" +
            std::string(particionado ? " AND DESDIS.DB = DESPES.DB" : "") +
            " WHERE DESPES.DATAE BETWEEN :CT_DI AND :CT_DF AND DESDIS.EXTRA = 'N' AND DESDIS.EMPRESA = :CT_EMPRESA"
            " AND DESPES.TPEM IN ('OR','GL','ES','AD') AND DESPES.VADEM > 0"
            " AND (DESPES.REFORCO <> 'S' OR DESPES.REFORCO IS NULL)" +
            m_.FiltraDB("DESPES", " AND "),
        p);
    // Debits less credits: 1000.00 debited and 200.00 credited count as 800.00.
    const db::Decimal diario = Total(
        m_, tr_,
        "SELECT COALESCE(SUM(CONDIA_TCE.DEBIT), 0) - COALESCE(SUM(CONDIA_TCE.CREDI), 0) AS TOTAL FROM CONDIA_TCE"
        " WHERE CONDIA_TCE.DATAE BETWEEN :CT_DI AND :CT_DF AND CONDIA_TCE.BALCO LIKE '522920101%'"
        " AND CONDIA_TCE.IE < 32 AND CONDIA_TCE.UG = :CT_EMPRESA" +
            m_.FiltraDB("CONDIA_TCE", " AND "),
        p);
    // There is no tolerance: a difference of 0.01 already fails the check.
    if (contas == diario) return true;
    m_.adicionaLinhaMemo("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário Razão. ");
    m_.adicionaLinhaMemo("Efetue novamente no diário razão os lançamentos de rotina do periodo ! ");
    m_.adicionaLinhaMemo("");
    m_.adicionaLinhaMemo("-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------");
    m_.adicionaLinhaMemo("MODULO CONTAS        =" + Execucao(contas));
    m_.adicionaLinhaMemo("MÓDULO DIÁRIO-MURAVE =" + Execucao(diario));
    m_.adicionaLinhaMemo(kTraco71);
    return false;
}

bool TGeradorContasCorrentes::ConfereReceitaOrcamentaria() {
    const std::string ent = Entidade();
    if (ent.empty() || !ctx_) return true;
    // Only an end date is bound: unlike the expense check, this one compares balances accumulated
    // up to the end of the period.
    const ParametrosSQL p{{"CT_DF", Data(ctx_->dataFinal)}, {"CT_EMPRESA", db::Value(int64_t(shell::StrToInt(ent)))}};
    const bool particionado = m_.GetDB() >= 0;
    const db::Decimal contas = Total(
        m_, tr_,
        "SELECT SUM(RECEIT.VAREC) AS TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA" +
            std::string(particionado ? " AND RECDIS.DB = RECEIT.DB" : "") +
            " WHERE RECEIT.DTLAN <= :CT_DF AND RECDIS.EXTRA = 'N' AND RECDIS.EMPRESA = :CT_EMPRESA" +
            m_.FiltraDB("RECEIT", " AND "),
        p);
    // Credits less debits here, the reverse of the expense side, so debits on either account
    // prefix reduce the revenue. The parentheses around the two LIKE tests matter: AND binds
    // tighter than OR, and without them the date limit would apply only to the first prefix and
    // the entity only to the second.
    const db::Decimal diario = Total(
        m_, tr_,
        "SELECT COALESCE(SUM(CONDIA_TCE.CREDI), 0) - COALESCE(SUM(CONDIA_TCE.DEBIT), 0) AS TOTAL FROM CONDIA_TCE"
        " WHERE CONDIA_TCE.DATAE <= :CT_DF AND (CONDIA_TCE.BALCO LIKE '6212%' OR CONDIA_TCE.BALCO LIKE '6213%')"
        " AND CONDIA_TCE.IE <= 32 AND CONDIA_TCE.UG = :CT_EMPRESA" +
            m_.FiltraDB("CONDIA_TCE", " AND "),
        p);
    // Two sides without entries are both 0 and pass.
    if (contas == diario) return true;
    m_.adicionaLinhaMemo("Receitas orçamentárias lançadas até o periodo não estão atualizadas no diário Razão. ");
    m_.adicionaLinhaMemo("Efetue novamente no diário razão os lançamentos de rotina do periodo ! ");
    m_.adicionaLinhaMemo("-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------");
    m_.adicionaLinhaMemo("MODULO CONTAS        =" + Execucao(contas));
    m_.adicionaLinhaMemo("MÓDULO DIÁRIO-MURAVE =" + Execucao(diario));
    m_.adicionaLinhaMemo(kTraco71);
    return false;
}

}  // namespace qvor::monthly::contacorrente
