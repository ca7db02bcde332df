/*
 * Builds the current-account section of the monthly court document: it sums the accounting diary
 * per account and key, stages the results in one table per type and writes the stored rows to the
 * XML as items. contasCorrentes is the driver: it turns the month and client settings into date,
 * entry-kind and entity filters held in a ContasCorrentesContexto, opens the document, then runs
 * Gera for each type of the chosen parts. Gera is one engine steered by a DescritorTipo, whose
 * columns, joins, flags and callbacks supply what differs between types. Each Gera call has its
 * own transaction, reachable by the helpers through tr_, so a type that stops halfway leaves its
 * table as it was. Findings go to the memo log and set ErroTipo, which decides the final status
 * but does not stop the run.
 */
#include "monthly/contacorrente/ContasCorrentes.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPerdida.h"
#include "monthly/SalvarRegistros.h"
#include "monthly/contabeis/ComumContabeis.h"
#include "monthly/xml/TiposContaCorrente.h"
#include "platform/db/DateTime.h"
#include "platform/db/MemTable.h"
#include "platform/db/PorNome.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

const std::string kIgual97(97, '=');
const std::string kTraco97(97, '-');
const std::string kTraco71(71, '-');
const std::string kAsterisco101(101, '*');
// The most accounts bound into one IN list (the server refuses lists of more than 1,500 values).
constexpr size_t kMaximoLista = 1000;
// Staged rows written in parts of this many, so that the memory table never holds a whole month.
constexpr int kLinhasPorGravacao = 4096;

std::string Trim(const Texto& t) { return t ? shell::Trim(*t) : std::string(); }

// NULL stays apart from an empty text. The difference matters later: a key part that is NULL
// leaves the staged field unset and does not equal a blank part in the lookup maps.
Texto Le(const db::Field& f) {
    if (f.IsNull()) return std::nullopt;
    return f.AsString();
}

Texto Le(db::Dataset& q, const char* nome) { return Le(q.FieldByName(nome)); }

// A SUM over nothing but NULLs is itself NULL, so it has to become zero before it enters the
// balance arithmetic.
db::Decimal DecimalOuZero(const db::Field& f) { return f.IsNull() ? db::Decimal() : f.AsDecimal(); }

db::Value Data(db::TDateTime d) { return db::DateValue{d, false}; }

// A key as the database compares its texts: trailing blanks do not count ('7' and '7 ' are one agreement),
// so the parts lose them before a key is looked up in memory.
Chave Comparavel(Chave k) {
    // On a text made of blanks alone find_last_not_of returns npos, and npos + 1 wraps to 0, so
    // the whole text is erased. NULL parts are left as they are and remain different from blank
    // ones.
    for (auto& t : k)
        if (t) t->erase(t->find_last_not_of(' ') + 1);
    return k;
}

std::string DataBR(db::TDateTime d) { return db::FormatDateBR(d); }

// Runs f when the scope ends, by return or by exception. f must not throw, because a destructor is
// noexcept by default and an exception leaving it ends the program.
struct Guarda {
    std::function<void()> f;
    ~Guarda() {
        if (f) f();
    }
};

}  // namespace

// The blanks around both texts belong to the contract: callers append "AS UG" directly to the
// result, and without the trailing blank the two words would run together.
const char* TextoExpressaoEntidade(ExpressaoEntidade e) {
    return e == ExpressaoEntidade::CodigoTribunal ? " TABEMPRESA.CODMURAVE " : " CONDIA_TCE.UG ";
}

std::string Valor(const db::Decimal& v) { return v.Round(2).ToString(2); }

// A non-zero balance takes its letter from the sign: positive is debit, negative is credit. For
// zero the account's first digit decides, odd 1 to 7 giving D and even 2 to 8 giving C, so a zero
// on account 2.1 is "C". An empty account or another first character gives an empty letter.
std::string NaturezaSaldo(const std::string& Conta, const db::Decimal& Valor) {
    if (Valor.Sign() > 0) return "D";
    if (Valor.Sign() < 0) return "C";
    if (Conta.empty()) return "";
    switch (Conta[0]) {
        case '1': case '3': case '5': case '7': return "D";
        case '2': case '4': case '6': case '8': return "C";
        default: return "";
    }
}

// Staged amounts carry no sign: the side goes into the letter from NaturezaSaldo. A balance of
// -250.00 is stored as 250.00 with "C".
db::Decimal ValorAbsoluto(const db::Decimal& Valor) { return Valor.Sign() < 0 ? -Valor : Valor; }

TGeradorContasCorrentes::TGeradorContasCorrentes(TdmMensais& m, datamodules::TDM& dm, OpcoesContasCorrentes opcoes)
    : m_(m), dm_(dm), op_(std::move(opcoes)) {}

// Empty means the run is not limited to one entity: the filters then leave their entity condition
// out, and the staging key in Gera falls back to 0.
std::string TGeradorContasCorrentes::Entidade() const { return shell::Trim(m_.ENTIDADE); }

// ---- shared routines ----------------------------------------------------------------------------------------

bool TGeradorContasCorrentes::SaldoInvertido(const std::string& Conta, const std::string& Natureza,
                                             const db::Decimal& Valor) {
    // True when the final balance of an account listed in CONPLA_TCE with INVERTE_SALDO = 'N' lies
    // on the other side than its D_C. Years before 2014, amounts that round to 0.00 and accounts
    // not in that list are never reported.
    if (m_.Exercicio() < 2014) return false;
    if (Valor.Round(2).IsZero()) return false;
    // The list is read at the first call that needs it and kept for the life of the generator,
    // since this method runs once per staged row. The query joins the builder's open transaction
    // when there is one.
    if (!balco_) {
        balco_.emplace();
        db::Query q(&m_.Conexao());
        if (tr_) q.SetTransaction(tr_);
        q.SetSQL("SELECT BALCO, D_C FROM CONPLA_TCE WHERE INVERTE_SALDO = 'N'" + m_.FiltraDB("", " AND "));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            (*balco_)[shell::Trim(q.FieldByName("BALCO").AsString())] = shell::Trim(q.FieldByName("D_C").AsString());
    }
    auto it = balco_->find(shell::Trim(Conta));
    if (it == balco_->end()) return false;
    return it->second != Natureza;
}

// Decides whether the month query's sums already are the movement. In months 2 to 13 they cover
// just the period, so the previous sums are cleared and nothing is subtracted from them. In months
// 1 and 14 the query is cumulative and the previous sums must stay: a January debit of 150 with
// 100 before 2 January leaves a movement of 50.
void TGeradorContasCorrentes::ZeraMovimentoAnterior(ContasCorrentesContexto& ctx) {
    const int mes = m_.Mes();
    if (mes == 1 || mes == 14) return;
    ctx.CreditoAnterior = db::Decimal();
    ctx.DebitoAnterior = db::Decimal();
}

// Refuses to go on while the entity's TRAVA date lies before the last day of the month. For March,
// a TRAVA of 31 March passes and 30 March does not. A missing entity record or a NULL date counts
// as out of date, and months 13 and 14 are not tested.
bool TGeradorContasCorrentes::DiarioAtualizado(ContasCorrentesContexto& ctx) {
    const int mes = m_.Mes();
    if (mes > 12) return true;
    db::Query q(&m_.Conexao());
    q.SetSQL("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA" + m_.FiltraDB("", " AND "));
    q.ParamByName("EMPRESA").SetInteger(shell::StrToInt(Entidade()));
    q.Open();
    const int ano = shell::StrToInt(ctx.Exercicio);
    const db::TDateTime ultimo = db::EncodeDate(ano, mes, shell::UltimoDiaMes(mes, ano));
    if (!q.IsEmpty() && !q.FieldByName("TRAVA").IsNull() && ultimo <= q.FieldByName("TRAVA").AsDate()) return true;
    const std::string data = DataBR(ultimo);
    for (const std::string& l :
         {std::string("--------LANÇAMENTOS DO DIÁRIO-MURAVE ESTÃO DESATUALIZADOS-------------"),
          std::string("  QUANDO É MOSTRADO ALGUM ERRO NO LOG E FOR FEITA ALGUMA CORREÇÃO OU "),
          std::string("LANÇAMENTO NO CONTAS QUE POSSA INTERFERIR NOS LANÇAMENTOS DO DIÁRIO É "),
          std::string("NECESSÁRIO EFETUAR O LANÇAMENTO DE ROTINA NOVAMENTE!!!"),
          std::string("  ENTRE NO MÓDULO DIÁRIO-MURAVE E EFETUE OS LANÇAMENTOS DE ROTINA NOVAMENTE"),
          "PELO MENOS ATÉ O DIA " + data, kTraco71})
        m_.adicionaLinhaMemo(l);
    m_.MsgDialog("XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia " + data + "!",
                 "Atenção", ui::TipoDialogo::Aviso);
    return false;
}

// ---- the engine ---------------------------------------------------------------------------------------------

std::string JuncaoEntidade(bool particionado) {
    std::string s = " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG";
    // With partitions the entity must match on DB as well. An entity of the same code in another
    // partition would otherwise join the same diary row again and multiply its amounts in the
    // sums.
    if (particionado) s += " AND TABEMPRESA.DB = CONDIA_TCE.DB";
    return s;
}

namespace {

// FROM and joins of the diary queries: the chart, then the type's joins (by default the entity table).
std::string DeDiario(TdmMensais& m, std::string (*juncoes)(bool) = nullptr) {
    const std::string s =
        " FROM CONDIA_TCE JOIN CONPLA_TCE ON CONPLA_TCE.DB = CONDIA_TCE.DB AND CONPLA_TCE.BALCO = CONDIA_TCE.BALCO";
    // The partition test here and the DB conditions of the chart join work together: rows of
    // different partitions must not meet in one statement.
    return s + (juncoes ? juncoes : JuncaoEntidade)(m.GetDB() >= 0);
}

// Names the statement does not contain are skipped, so callers can pass more parameters than one
// variant of the SQL uses. When two calls bind the same name, the later one wins.
void Vincula(db::Query& q, const ParametrosSQL& p) {
    for (const auto& [nome, valor] : p)
        if (auto* par = q.FindParam(nome)) par->SetValue(valor);
}

}  // namespace

// Runs one type from start to end: detail check, replacement of the month's staged rows, checks on
// each row, listing of entries without a key, then emission from the table. Everything is
// committed at one point near the end, so each earlier return, and any exception, undoes the
// type's database work. Progress, log lines and the type's status are not part of the transaction
// and remain.
void TGeradorContasCorrentes::Gera(const DescritorTipo& tipo, ContasCorrentesContexto& ctx) {
    // A type may choose another descriptor for this context. The call repeats with that one, so
    // its own forma is asked too, and the chain ends when the answer is null or the descriptor
    // itself.
    if (tipo.forma)
        if (const DescritorTipo* f = tipo.forma(ctx); f && f != &tipo) return Gera(*f, ctx);
    // Callbacks such as antes, derivaChaves and escreve receive the generator and not the context,
    // so it is set before the first of them runs.
    ctx_ = &ctx;
    // One context serves all the types of a run, so the error mark of the type before has to be
    // cleared here.
    ctx.ErroTipo = false;
    if (tipo.continuaInicio && !m_.CONTINUA()) return;
    bool chaveVazia = false, linhaZero = false, invertido = false, comLinhas = false;
    const int mes = m_.Mes();
    const std::string mesTexto = m_.MesTexto();
    const std::string ent = Entidade();
    const std::string tabela = tipo.tabela;
    // A table name cannot be bound as a parameter and is joined into the SQL text below, so a name
    // outside the known tables stops the run before any statement is built.
    if (!EhTabelaContaCorrente(tabela)) throw std::logic_error("tabela de conta corrente desconhecida: " + tabela);
    const std::string particao = m_.FiltraDB(tabela, " AND ");
    const std::string expr = TextoExpressaoEntidade(ctx.entidade);
    const std::string de = DeDiario(m_, tipo.juncoes);

    // Runs before the transaction starts, while tr_ is still empty. What it does in the database
    // is therefore not undone with the type.
    if (tipo.antes) tipo.antes(*this);

    db::Transaction tr(m_.Conexao());
    tr.Start();
    tr_ = &tr;
    // Declared after tr and so destroyed before it: tr_ is already null when the transaction
    // object goes, on each way out of the method.
    Guarda limpa{[this] { tr_ = nullptr; }};
    // Each statement of the type is made here, so that all of them see the rows this transaction
    // has deleted and inserted. Binding order matters: the statement's own values first, then the
    // type's, then the fiscal year, a later one replacing an earlier one of the same name. The
    // observer is handed the first group alone.
    auto consulta = [&](const std::string& sqlTexto, const ParametrosSQL& p) {
        auto q = std::make_unique<db::Query>(&m_.Conexao());
        q->SetTransaction(&tr);
        q->SetSQL(sqlTexto);
        Vincula(*q, p);
        Vincula(*q, tipo.parametros);
        Vincula(*q, {{"CC_EXERCICIO", db::Value(ctx.Exercicio)}});  // the run's fiscal year, where a type names it
        if (op_.observaConsulta) op_.observaConsulta(sqlTexto, p);
        return q;
    };
    // The entity must stay the first element, because the query for the stored months takes it by
    // position. The same set serves statements that do not name the entity, as Vincula skips what
    // is absent.
    const ParametrosSQL chaveMes{{"CC_ENTIDADE", db::Value(int64_t(shell::StrToInt(ent.empty() ? "0" : ent)))},
                                 {"CC_EXERC", db::Value(ctx.Exercicio)},
                                 {"CC_MES", db::Value(mesTexto)}};

    // Select list of the diary keys: account, entity expression, the type's columns.
    std::string colunas = "CONDIA_TCE.BALCO AS BALCO," + expr + "AS UG";
    std::string grupo = "CONDIA_TCE.BALCO," + expr;
    // The select list and the grouping grow together. A column added to one alone would make the
    // statement invalid, since a selected expression that is no aggregate must be grouped.
    for (const auto& c : tipo.colunas) {
        colunas += std::string(", ") + c.expressao + " AS " + c.nome;
        grupo += std::string(", ") + c.expressao;
    }
    // The two extra positions are BALCO and UG, which lead the select list. A type with three
    // columns groups by "1, 2, 3, 4, 5".
    if (tipo.agrupaPorPosicao) {
        grupo.clear();
        for (size_t j = 1; j <= tipo.colunas.size() + 2; ++j) grupo += (j > 1 ? ", " : "") + std::to_string(j);
    }
    // These terms are grouped but not selected, so one key can come back in several rows. The
    // previous-period map adds such rows up, and pulaAnteriorMesmaChave keeps the earlier balance
    // from being used for each of them.
    for (const char* a : tipo.agrupaAlem) grupo += std::string(", ") + a;
    // The type's leading sort terms come first and the grouping follows as tie-breaker, which
    // brings rows of equal keys together unless a leading term separates them.
    std::string ordem;
    for (const char* o : tipo.ordem) ordem += std::string(o) + ", ";
    ordem += grupo;
    const std::string somas = ", SUM(CONDIA_TCE.CREDI) AS CREDI, SUM(CONDIA_TCE.DEBIT) AS DEBIT";
    const ParametrosSQL tag{{"CC_TAG", db::Value(int64_t(tipo.numero))}};
    // Copies the result into memory so that the query can be read forward once. A NULL account
    // becomes an empty text, while the entity and the type's keys keep NULL so that the empty-key
    // checks can still see it.
    auto lerDiario = [&](db::Query& q) {
        std::vector<LinhaDiario> linhas;
        // the columns found by name once for all the rows
        const db::Field& balco = q.FieldByName("BALCO");
        const db::Field& ug = q.FieldByName("UG");
        const db::Field& credi = q.FieldByName("CREDI");
        const db::Field& debit = q.FieldByName("DEBIT");
        std::vector<const db::Field*> chaves;
        for (const auto& c : tipo.colunas) chaves.push_back(&q.FieldByName(c.nome));
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaDiario l;
            l.conta = Le(balco).value_or("");
            l.ug = Le(ug);
            l.chaves.reserve(chaves.size());
            for (const db::Field* f : chaves) l.chaves.push_back(Le(*f));
            l.credito = DecimalOuZero(credi);
            l.debito = DecimalOuZero(debit);
            linhas.push_back(std::move(l));
        }
        return linhas;
    };
    // The month and previous-periods statements (a type may wrap them in a common table expression).
    auto agrupado = [&](const std::string& onde, bool ordena) {
        if (!tipo.expressaoTabela)
            return "SELECT " + colunas + somas + de + onde + " GROUP BY " + grupo + (ordena ? " ORDER BY " + ordem : "");
        // expressaoTabela must be a bare name, because it is used both to define the expression
        // and in the FROM that reads it. The outer select sees aliases alone, so the sort goes by
        // aliases and the type's own sort terms do not apply here. D_C is grouped inside and not
        // passed on.
        std::string externas = "BALCO, UG";
        for (const auto& c : tipo.colunas) externas += std::string(", ") + c.nome;
        return std::string("WITH RECURSIVE ") + tipo.expressaoTabela + " AS (SELECT " + colunas +
               ", CONPLA_TCE.D_C AS D_C" + somas + de + onde + " GROUP BY " + grupo + ", CONPLA_TCE.D_C) SELECT " +
               externas + ", CREDI, DEBIT FROM " + tipo.expressaoTabela + (ordena ? " ORDER BY " + externas : "");
    };
    // Month rows and previous rows must get their key from this one function, or the earlier
    // balance would not be found. A type's chaveLinha can make the key coarser, and previous rows
    // that then fall together are summed.
    auto chaveDiario = [&tipo](const LinhaDiario& l) {
        if (tipo.chaveLinha) return Comparavel(tipo.chaveLinha(l));
        Chave k{Texto(l.conta), l.ug};
        k.insert(k.end(), l.chaves.begin(), l.chaves.end());
        return Comparavel(std::move(k));
    };

    // 1. detail check (closing months): accounts whose balance is zero must carry no detail with a balance
    if (m_.VERIFICA_DETALHAMENTO && tipo.linhaDetalhe) {
        // The parentheses keep type numbers apart: type 7 looks for "(7)", which the text "(17)"
        // does not contain.
        const std::string selecao = tipo.detalhePorEspecific ? " WHERE CONPLA_TCE.ESPECIFIC CONTAINING :CC_ESPEC"
                                                             : " WHERE CONPLA_TCE.TAG = :CC_TAG";
        // Both parameters are supplied although the statement names one of them: Vincula binds
        // whichever the selection uses.
        ParametrosSQL p = tag;
        p.emplace_back("CC_ESPEC", db::Value("(" + std::to_string(tipo.numero) + ")"));
        // There is no date limit here. The balance runs over all entries the detail filter admits,
        // that is entry kinds up to 33 for the entity and accounts of the run.
        Condicao w{ctx.FiltroDetalhamento.texto + m_.FiltraDB("CONDIA_TCE", " AND "), p};
        w.parametros.insert(w.parametros.end(), ctx.FiltroDetalhamento.parametros.begin(),
                            ctx.FiltroDetalhamento.parametros.end());
        // Each sum is brought to two decimals before the subtraction, so the comparisons with zero
        // are exact to the cent.
        const std::string saldo =
            "CAST(SUM(CONDIA_TCE.DEBIT) AS DECIMAL(14,2)) - CAST(SUM(CONDIA_TCE.CREDI) AS DECIMAL(14,2))";
        std::vector<std::string> zeradas;
        {
            auto q = consulta("SELECT CONDIA_TCE.BALCO AS BALCO" + de + selecao + w.texto +
                                  " GROUP BY CONDIA_TCE.BALCO HAVING " + saldo + " = 0",
                              w.parametros);
            q->Open();
            for (q->First(); !q->Eof(); q->Next()) zeradas.push_back(Le(*q, "BALCO").value_or(""));
        }
        if (!zeradas.empty()) {
            // the accounts as one bound parameter each; a list longer than the server takes is applied to
            // the rows read instead
            const bool emLista = zeradas.size() <= kMaximoLista;
            // Serves the case where the list is too long to bind; the rows read are then matched
            // against this set.
            const std::set<std::string> conjunto(zeradas.begin(), zeradas.end());
            std::string lista;
            ParametrosSQL pl = w.parametros;
            // With 1,000 accounts the list runs from :CC_Z0 to :CC_Z999. With 1,001 the loop does
            // not run at all, the IN condition is left out, and rows of other accounts are dropped
            // while reading.
            for (size_t j = 0; emLista && j < zeradas.size(); ++j) {
                const std::string nome = "CC_Z" + std::to_string(j);
                lista += (j ? ", :" : ":") + nome;
                pl.emplace_back(nome, db::Value(zeradas[j]));
            }
            // the check's columns: the type's own, or the diary keys
            const auto& colunasDetalhe = tipo.colunasDetalhe.empty() ? tipo.colunas : tipo.colunasDetalhe;
            std::string selecaoDetalhe = colunas, grupoDetalhe = grupo;
            // With columns of its own the check rebuilds both lists from scratch, and the
            // additional grouping terms of the month query are then not included.
            if (!tipo.colunasDetalhe.empty()) {
                selecaoDetalhe = "CONDIA_TCE.BALCO AS BALCO," + expr + "AS UG";
                grupoDetalhe = "CONDIA_TCE.BALCO," + expr;
                for (const auto& c : colunasDetalhe) {
                    selecaoDetalhe += std::string(", ") + c.expressao + " AS " + c.nome;
                    grupoDetalhe += std::string(", ") + c.expressao;
                }
                if (tipo.agrupaPorPosicao) {
                    grupoDetalhe.clear();
                    for (size_t j = 1; j <= colunasDetalhe.size() + 2; ++j)
                        grupoDetalhe += (j > 1 ? ", " : "") + std::to_string(j);
                }
            }
            // sorted by the check's own leading keys (else the month query's), then by its groups
            std::string ordemDetalhe;
            for (const char* o : tipo.ordemDetalhe.empty() ? tipo.ordem : tipo.ordemDetalhe)
                ordemDetalhe += std::string(o) + ", ";
            ordemDetalhe += grupoDetalhe;
            // Finds details that cancel out inside an account whose total is zero. An account with
            // one detail at 50.00 and another at -50.00 sums to 0.00, and both details are listed.
            auto q = consulta("SELECT " + selecaoDetalhe + ", " + saldo + " AS SALDO" + de + selecao + w.texto +
                                  (emLista ? " AND CONDIA_TCE.BALCO IN (" + lista + ")" : std::string()) + " GROUP BY " +
                                  grupoDetalhe + " HAVING " + saldo + " <> 0 ORDER BY " + ordemDetalhe,
                              pl);
            q->Open();
            std::vector<std::string> detalhes;
            for (q->First(); !q->Eof(); q->Next()) {
                const std::string conta = Le(*q, "BALCO").value_or("");
                if (!emLista && !conjunto.count(conta)) continue;
                Chave chaves;
                for (const auto& c : colunasDetalhe) chaves.push_back(Le(*q, c.nome));
                // SALDO needs no NULL test: the HAVING condition with <> 0 is not true for NULL,
                // so such groups do not come back.
                detalhes.push_back(tipo.linhaDetalhe(Le(*q, "UG").value_or(""), conta, chaves,
                                                     Valor(q->FieldByName("SALDO").AsDecimal())));
            }
            // A finding marks the type and explains the remedy, but the rows are still staged and
            // emitted. The mark shows in the status set at the end.
            if (!detalhes.empty()) {
                ctx.ErroTipo = true;
                m_.adicionaLinhaMemo("");
                m_.adicionaLinhaMemo(kIgual97);
                m_.adicionaLinhaMemo(std::string("ERRO TAG: ") + tipo.rotuloErro + " ");
                m_.adicionaLinhaMemo("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ");
                m_.adicionaLinhaMemo("");
                for (const auto& d : detalhes) m_.adicionaLinhaMemo(d);
                m_.adicionaLinhaMemo("");
                const std::string solucao =
                    mes > 12 ? "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE, CLIQUE NO MENU \"LANÇAMENTO FINAL\", "
                               "\rEM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" \rE EFETUE "
                               "OS ACERTOS"
                             : "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE, CLIQUE NO MENU \"LANÇAMENTO "
                               "ROTINA\", \rEM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO <TODOS>\" \rE "
                               "EFETUE OS ACERTOS";
                m_.adicionaLinhaMemo(tipo.solucaoDetalhe ? tipo.solucaoDetalhe(mes, solucao) : solucao);
                m_.adicionaLinhaMemo(kIgual97);
                m_.adicionaLinhaMemo("");
            }
        }
    }

    if (tipo.continuaAposDetalhe && !m_.CONTINUA()) return;

    // Without staging, comLinhas stays false. An isolated run then emits nothing, and only a joint
    // run reads rows stored before.
    const bool grava = m_.gravatabela && m_.GERA_ISOLADO;
    if (grava) {
        // 2. the month's rows go, in this builder's unit of work
        {
            // Deleting first makes a repeated run replace the month instead of doubling it. The
            // new rows go in through the same transaction, so other connections do not see the
            // month empty in between.
            auto q = consulta("DELETE FROM " + tabela +
                                  " WHERE ENTIDADE_QVOR = :CC_ENTIDADE AND EXERC = :CC_EXERC AND MES = :CC_MES" + particao,
                              chaveMes);
            q->ExecSQL();
        }
        if (!tipo.continuaAposMes && !m_.CONTINUA()) return;  // rolled back: the month keeps its rows

        // 4. month query
        Condicao c;
        c.parametros = tag;
        // Each condition text starts with " AND ", which is why the statement opens with the TAG
        // test. Text and parameters are joined together because a placeholder without its value
        // could not be executed.
        c.Junta(ctx.FiltroPeriodo);
        c.Junta(ctx.FiltroMovimento);
        c.texto += m_.FiltraDB("CONDIA_TCE", " AND ");
        c.Junta(ctx.FiltroConta);
        std::vector<LinhaDiario> linhas;
        {
            auto q = consulta(agrupado(" WHERE CONPLA_TCE.TAG = :CC_TAG" + c.texto, true), c.parametros);
            q->SetUniDirectional(true);  // read once into the lines: the query holds one row at a time
            q->Open();
            linhas = lerDiario(*q);
        }
        m_.atualizaProgressBar(Barra::Progresso, -1, static_cast<int>(linhas.size()), false, false);
        m_.Insere(tipo.rotuloArquivo, kEstadoPreenchendo);
        m_.alteraStatusXML(kEstadoPreenchendo);
        // With no rows in the month, the previous-period and stored-month queries are skipped, and
        // an isolated run has nothing to emit.
        comLinhas = !linhas.empty();
        if (tipo.continuaAposConsulta && !m_.CONTINUA()) return;  // rolled back: the month keeps its rows

        std::map<Chave, std::pair<db::Decimal, db::Decimal>> anterior;  // key -> credit, debit
        std::vector<std::tuple<int, std::string, std::string>> combinacoes;  // entity, month, year
        std::map<Chave, db::Decimal> armazenado;  // (EXERC, MES, CONTA, ENTIDADE, keys) -> SALDOFINAL
        // The columns left out of the comparison are the last ones: with five staged columns and
        // two left out, the first three are compared. The min keeps the unsigned subtraction from
        // wrapping when the descriptor names more columns than the type has.
        const size_t comparadas = tipo.colunasStaging.size() - std::min(tipo.colunasForaDaComparacao,
                                                                        tipo.colunasStaging.size());
        if (comLinhas) {
            if (tipo.continuaAposMes && !tipo.continuaAposConsulta && !m_.CONTINUA()) return;
            // 5. previous movement
            Condicao a;
            a.parametros = tag;
            // The start date is exclusive. In January it is 2 January, so entries of 1 January
            // count as earlier balance; in months 13 and 14 it is the day after the closing date,
            // and the entry kind alone separates earlier from current. Accounts outside
            // FiltroConta may come back, but no month row looks them up.
            a.texto = " AND CONDIA_TCE.DATAE < :CC_DI";
            a.parametros.emplace_back("CC_DI", Data(ctx.dataInicial));
            a.Junta(ctx.FiltroAnterior);
            a.texto += m_.FiltraDB("CONDIA_TCE", " AND ");
            // Sorting is asked for only when the first row of a key wins, because then the order
            // decides the result. When rows are summed it makes no difference.
            auto q = consulta(agrupado(" WHERE CONPLA_TCE.TAG = :CC_TAG" + a.texto, tipo.anteriorPrimeiraLinha),
                              a.parametros);
            q->SetUniDirectional(true);
            q->Open();
            for (auto& l : lerDiario(*q)) {
                // emplace does not replace an existing key, so later rows of the same key are
                // ignored for these types.
                if (tipo.anteriorPrimeiraLinha) {
                    anterior.emplace(chaveDiario(l), std::make_pair(l.credito, l.debito));
                    continue;
                }
                auto& soma = anterior[chaveDiario(l)];
                soma.first += l.credito;
                soma.second += l.debito;
            }

            // 6. stored months before this one
            if (m_.verificasaldo) {
                const int ano = shell::StrToInt(ctx.Exercicio);
                // Stored months count as earlier when their date lies before this one, with 13 and
                // 14 both dated 31 December. Month 13 therefore sees months 1 to 12, and month 14
                // also sees 13; its own rows were already deleted above. January sees the whole
                // previous year with its closing months.
                const db::TDateTime referencia = mes <= 12   ? db::EncodeDate(ano, mes, 1)
                                                 : mes == 13 ? db::EncodeDate(ano, 12, 31)
                                                             : db::EncodeDate(ano + 1, 1, 1);
                // Reads from January of the previous year on, so a 2024 run starts at 2023. Months
                // after the current one are read too, but they do not enter the list of months to
                // search. Sorting by primary key is what makes the first stored row of a key win
                // below.
                auto s = consulta("SELECT * FROM " + tabela +
                                      " WHERE ENTIDADE_QVOR = :CC_ENTIDADE AND MES >= '01' AND EXERC >= :CC_EXANT" +
                                      particao + " ORDER BY PK_" + tabela,
                                  {{"CC_ENTIDADE", chaveMes[0].second},
                                   {"CC_EXANT", db::Value(std::to_string(ano - 1))}});
                s->SetUniDirectional(true);
                s->Open();
                std::set<std::tuple<int, int, int>> vistas;  // -year, -month, entity
                for (s->First(); !s->Eof(); s->Next()) {
                    const std::string ex = shell::Trim(s->FieldByName("EXERC").AsString());
                    const std::string me = shell::Trim(s->FieldByName("MES").AsString());
                    const int e = s->FieldByName("ENTIDADE_QVOR").AsInteger();
                    const int a4 = shell::StrToInt(ex), m2 = shell::StrToInt(me);
                    const db::TDateTime d = m2 >= 13 ? db::EncodeDate(a4, 12, 31) : db::EncodeDate(a4, m2, 1);
                    if (d < referencia) vistas.insert({-a4, -m2, e});
                    Chave k{Texto(ex), Texto(me), Texto(s->FieldByName("CONTACONTABIL").AsString()),
                            tipo.armazenadoSemEntidade ? Texto() : Texto(std::to_string(e))};
                    Chave valores;
                    for (size_t j = 0; j < comparadas; ++j) valores.push_back(Le(*s, tipo.colunasStaging[j]));
                    // The same adjustment is applied to the new row's values before the lookup.
                    // Changing one side without the other would make stored balances appear to be
                    // missing.
                    if (tipo.comparacaoDaConta) tipo.comparacaoDaConta(k[2].value_or(""), valores);
                    k.insert(k.end(), valores.begin(), valores.end());
                    // of several stored rows of one key, the one stored first is the one found
                    armazenado.emplace(Comparavel(std::move(k)), s->FieldByName("SALDOFINAL").IsNull()
                                                                     ? db::Decimal()
                                                                     : s->FieldByName("SALDOFINAL").AsDecimal());
                }
                // The year and month were negated so that the ordered set lists the newest first.
                // Here they turn back into text, with the month padded to two digits so that it
                // can equal the stored MES: -7 becomes "07".
                for (const auto& [a4, m2, e] : vistas) {
                    std::string mm = std::to_string(-m2);
                    if (mm.size() < 2) mm = "0" + mm;
                    combinacoes.emplace_back(e, mm, std::to_string(-a4));
                }
                // The sort has to be stable: it groups by entity and keeps newest-first inside
                // each one, and the comparison below relies on meeting the latest month first.
                std::stable_sort(combinacoes.begin(), combinacoes.end(),
                                 [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
            }
        }

        // 3. + 7. the staged rows
        db::MemTable t("FdAdpTemp");
        // The memory table repeats the columns of the target table, since SalvarRegistros receives
        // it together with the table's name. A column added to the table for these rows must be
        // added here and filled in the loop below.
        t.AddField("PK_" + tabela, db::FieldType::BigInt);
        t.AddField("DB", db::FieldType::Integer);
        t.AddField("ENTIDADE_QVOR", db::FieldType::Integer);
        t.AddField("ENTIDADE_MURAVE", db::FieldType::Integer);
        t.AddField("MES", db::FieldType::String, 2);
        t.AddField("EXERC", db::FieldType::String, 4);
        t.AddField("CODIGO", db::FieldType::Integer);
        for (const char* col : tipo.colunasStaging) t.AddField(col, db::FieldType::String, 40);
        t.AddField("CONTACONTABIL", db::FieldType::String, 21);
        for (const char* col : {"SALDOINICIAL", "NATINICIAL", "MOVIMENTOCREDITO", "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"})
            t.AddField(col, db::FieldType::String, 20);
        t.CreateDataSet();
        // the staged columns found by name once for all the rows
        auto [tDb, tEntidadeQvor, tEntidadeMurave, tMes, tExerc, tCodigo] =
            db::CamposPorNome(t, "DB", "ENTIDADE_QVOR", "ENTIDADE_MURAVE", "MES", "EXERC", "CODIGO");
        std::vector<db::Field*> tChaves;
        for (const char* col : tipo.colunasStaging) tChaves.push_back(&t.FieldByName(col));
        auto [tConta, tSaldoInicial, tNatInicial, tMovimentoCredito, tMovimentoDebito, tSaldoFinal, tNatFinal] =
            db::CamposPorNome(t, "CONTACONTABIL", "SALDOINICIAL", "NATINICIAL", "MOVIMENTOCREDITO",
                                 "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL");

        // Holds the key of the row processed last. Repeats are recognised only when they are
        // neighbours, which the sort of the month query has to provide.
        std::optional<Chave> chaveAnterior;  // reset for every builder
        std::map<std::string, std::pair<int, int>> entidades;  // UG -> ledger and court entity codes
        int n = 0;
        for (const auto& l : linhas) {
            if (tipo.continuaPorLinha ? !m_.CONTINUA() : m_.CANCELA()) return;  // rolled back: the month keeps its rows
            // A key without earlier movement does not touch these fields further down, so without
            // the reset it would inherit the figures of the row before.
            ctx.SaldoAnterior = ctx.CreditoAnterior = ctx.DebitoAnterior = db::Decimal();
            m_.ProcessaMensagens();
            // A skipped row still advances the bar, whose limit was set to the number of rows
            // read. It does not become the previous key either.
            if (tipo.ignoraLinha && tipo.ignoraLinha(*this, l)) {
                m_.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
                continue;
            }
            LinhaStaging r;
            const std::string ug = Trim(l.ug);
            // the entity codes of a UG, looked up once per builder
            auto ent = entidades.find(ug);
            if (ent == entidades.end()) {
                // The entity expression of the query follows the same switch: UG holds the court's
                // code when it is on and the ledger's code when it is off. The code at hand is
                // converted, the other one is looked up, and an empty UG converts to 0.
                std::pair<int, int> e;
                if (m_.GERA_CODIGO_MURAVE) {
                    e = {m_.RETORNA_ENTIDADE_QVOR(ug), ug.empty() ? 0 : shell::StrToInt(ug)};
                } else {
                    e = {ug.empty() ? 0 : shell::StrToInt(ug), m_.RETORNA_ENTIDADE(ug)};
                }
                ent = entidades.emplace(ug, e).first;
            }
            r.entidadeQvor = ent->second.first;
            r.entidadeMurave = ent->second.second;
            r.mes = mesTexto;
            r.exerc = ctx.Exercicio;
            // derivaChaves must leave one entry in r.chaves for each staged column, in the same
            // order, because the code below indexes them by column position. A false result does
            // not drop the row; it asks for the listing of entries without a key after the loop.
            if (!tipo.derivaChaves(*this, l, r)) chaveVazia = true;
            r.contaContabil = l.conta;  // as the journal holds it; only the empty-key test looks past blanks
            if (tipo.contaVaziaSemTrim ? l.conta.empty() : shell::Trim(l.conta).empty()) chaveVazia = true;

            const Chave k = chaveDiario(l);
            // When several rows share a key, the earlier balance goes to the first alone. With 100
            // brought forward and debits of 30 and 20 in March, the rows close at 130 and 20,
            // which add up to 150; without this the 100 would count twice.
            const bool pula = tipo.pulaAnteriorMesmaChave && chaveAnterior && *chaveAnterior == k;
            chaveAnterior = k;
            if (!pula) {
                auto it = anterior.find(k);
                if (it != anterior.end()) {
                    // Debit minus credit, so a positive balance is a debit balance. It must be
                    // taken before ZeraMovimentoAnterior, which may clear the two sums it comes
                    // from.
                    ctx.SaldoAnterior = it->second.second - it->second.first;
                    ctx.CreditoAnterior = it->second.first;
                    ctx.DebitoAnterior = it->second.second;
                    ZeraMovimentoAnterior(ctx);
                }
            }
            // From here on the two fields hold the movement of the period and no longer the
            // earlier sums. In March, with 500 debit and 200 credit before and 80 and 30 in the
            // month, the opening balance is 300, the movement stays 80 and 30, and the row closes
            // at 350 "D".
            ctx.CreditoAnterior = l.credito - ctx.CreditoAnterior;
            ctx.DebitoAnterior = l.debito - ctx.DebitoAnterior;
            const db::Decimal final = ctx.SaldoAnterior + ctx.DebitoAnterior - ctx.CreditoAnterior;
            r.saldoInicial = ValorAbsoluto(ctx.SaldoAnterior).Round(2);
            r.natInicial = NaturezaSaldo(r.contaContabil, ctx.SaldoAnterior);
            r.movimentoCredito = ctx.CreditoAnterior.Round(2);
            r.movimentoDebito = ctx.DebitoAnterior.Round(2);
            r.saldoFinal = ValorAbsoluto(final).Round(2);
            r.natFinal = NaturezaSaldo(r.contaContabil, final);
            // The row is staged and checked like the others. The flag makes a single DELETE after
            // the loop remove such rows before emission.
            if (r.saldoInicial.IsZero() && r.movimentoCredito.IsZero() && r.movimentoDebito.IsZero() &&
                r.saldoFinal.IsZero())
                linhaZero = true;

            t.Append();  // the key: a temporary negative key of its own (the program's rule for new rows)
            tDb.SetInteger(m_.GetDB());  // -1 on a database without partitions
            tEntidadeQvor.SetInteger(r.entidadeQvor);
            tEntidadeMurave.SetInteger(r.entidadeMurave);
            tMes.SetString(r.mes);
            tExerc.SetString(r.exerc);
            tCodigo.SetInteger(0);
            // A key without a value leaves the field of the new record unset, so it is not stored
            // as a blank text.
            for (size_t j = 0; j < tChaves.size(); ++j)
                if (r.chaves[j]) tChaves[j]->SetString(*r.chaves[j]);
            tConta.SetString(r.contaContabil);
            tSaldoInicial.SetString(Valor(r.saldoInicial));
            tNatInicial.SetString(r.natInicial);
            tMovimentoCredito.SetString(Valor(r.movimentoCredito));
            tMovimentoDebito.SetString(Valor(r.movimentoDebito));
            tSaldoFinal.SetString(Valor(r.saldoFinal));
            tNatFinal.SetString(r.natFinal);
            t.Post();
            if (t.RecordCount() >= kLinhasPorGravacao) {  // a full part goes in the unit of work, in order
                if (!m_.SalvarRegistros(t, t.RecordCount(), tabela, &tr)) {
                    m_.alteraStatusXML(kEstadoErros);
                    return;  // rolled back
                }
                // Without emptying the table, the rows just saved would be sent again with the
                // next part.
                t.EmptyDataSet();
            }

            // 8. inverted balance
            if (SaldoInvertido(r.contaContabil, r.natFinal, r.saldoFinal)) {
                m_.adicionaLinhaMemo(tipo.linhaInvertido(l, r));
                ctx.ErroTipo = true;
                invertido = true;
            }
            // 9. against the stored months
            if (m_.verificasaldo && !(tipo.comparaSoSaldoInicial && r.saldoInicial.IsZero())) {
                bool achou = false;
                // Searches the earlier months from newest to oldest and stops at the first that
                // holds the key. If March has no row for it but February has, an April opening
                // balance is compared with February's final balance.
                for (const auto& [e, mm, ex] : combinacoes) {
                    Chave ka{Texto(ex), Texto(mm), Texto(r.contaContabil),
                             tipo.armazenadoSemEntidade ? Texto() : Texto(std::to_string(r.entidadeQvor))};
                    Chave valores(r.chaves.begin(), r.chaves.begin() + comparadas);
                    if (tipo.comparacaoDaConta) tipo.comparacaoDaConta(r.contaContabil, valores);
                    ka.insert(ka.end(), valores.begin(), valores.end());
                    auto it = armazenado.find(Comparavel(std::move(ka)));
                    if (it == armazenado.end()) continue;
                    achou = true;
                    // Both amounts are unsigned and rounded to cents, so this compares size; the
                    // debit or credit letter takes no part in it.
                    if (it->second.Round(2) != r.saldoInicial) {
                        m_.adicionaLinhaMemo(tipo.linhaDiferenca(l, r, Valor(it->second)));
                        ctx.ErroTipo = true;
                    }
                    break;
                }
                // A key not found in any earlier month is reported only when it opens with a
                // balance. A key that starts at zero is simply new.
                if (!achou && !r.saldoInicial.IsZero()) {
                    m_.adicionaLinhaMemo(tipo.linhaNaoEncontrado(l, r));
                    ctx.ErroTipo = true;
                }
            }
            // 10. application code
            if (tipo.verificaAplicacao) {
                // The group comes from the diary key column named VINGRUPO. It stays empty when
                // the type has no such column or its value is NULL.
                std::string grupoAplicacao;
                for (size_t j = 0; j < tipo.colunas.size(); ++j)
                    if (std::string(tipo.colunas[j].nome) == "VINGRUPO") grupoAplicacao = l.chaves[j].value_or("");
                if (!m_.VERIFICA_CODIGO_APLICACAO(grupoAplicacao, "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO"))
                    ctx.ErroTipo = true;
            }
            m_.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
        }

        // 8. save in the unit of work (the last part)
        if (t.RecordCount() > 0 && !m_.SalvarRegistros(t, t.RecordCount(), tabela, &tr)) {
            m_.alteraStatusXML(kEstadoErros);
            return;  // rolled back
        }

        // 9. empty-key listing
        bool listou = false;
        if (chaveVazia && m_.GERA_ISOLADO) {
            // Reads single diary entries instead of sums, so the user gets the event, group and
            // control number to correct.
            std::string sel = "CONDIA_TCE.SEQUENCIA AS SEQUENCIA, CONDIA_TCE.EVENTO AS EVENTO, CONDIA_TCE.GRUPO AS GRUPO,"
                              " CONDIA_TCE.IE AS IE, CONDIA_TCE.DISCRI AS DISCRI";
            // Message-only columns are selected but do not decide which entries appear. At least
            // one other column is needed, as its IS NULL test fills the parentheses of the WHERE.
            std::string nulo;
            for (const auto& c : tipo.listagem) {
                sel += std::string(", ") + c.expressao + " AS L_" + c.nome;
                if (!c.soMensagem) nulo += std::string(nulo.empty() ? "" : " OR ") + c.expressao + " IS NULL";
            }
            Condicao w;
            w.parametros = tag;
            w.Junta(ctx.FiltroConta);
            w.texto += m_.FiltraDB("CONDIA_TCE", " AND ");
            w.Junta(ctx.FiltroVerific);
            // In months 13 and 14 the entry kinds in FiltroVerific already limit the listing to
            // the closing entries, so a last date is enough. The other months need both ends.
            if (mes > 12) {
                w.texto += " AND CONDIA_TCE.DATAE <= :CC_LF";
            } else {
                w.texto += " AND CONDIA_TCE.DATAE BETWEEN :CC_LI AND :CC_LF";
                // The normal January start is 2 January, which leaves the entries of 1 January
                // out. Types with this flag list those as well.
                const bool primeiro = tipo.listagemDesdePrimeiroDia && mes == 1;
                w.parametros.emplace_back("CC_LI", Data(primeiro ? db::EncodeDate(shell::StrToInt(ctx.Exercicio), 1, 1)
                                                                 : ctx.dataInicial));
            }
            w.parametros.emplace_back("CC_LF", Data(ctx.dataFinal));
            if (tipo.listagemPorEspecific)
                w.parametros.emplace_back("CC_ESPECL", db::Value("%(" + std::to_string(tipo.numero) + ")%"));
            const std::string contas = tipo.listagemPorEspecific ? " WHERE CONPLA_TCE.ESPECIFIC LIKE :CC_ESPECL"
                                                                 : " WHERE CONPLA_TCE.TAG = :CC_TAG";
            const std::string deListagem = tipo.juncoesListagem ? DeDiario(m_, tipo.juncoesListagem) : de;
            auto q = consulta("SELECT " + sel + deListagem + contas + w.texto + " AND (" + nulo + ") ORDER BY " +
                                  (tipo.ordemListagem.empty() ? std::string("CONDIA_TCE.SEQUENCIA") : tipo.ordemListagem),
                              w.parametros);
            q->SetUniDirectional(true);
            q->Open();
            if (!q->IsEmpty()) {
                listou = true;
                m_.adicionaLinhaMemo(kIgual97);
                m_.adicionaLinhaMemo(tipo.cabecalhoListagem.empty() ? std::string("ERRO TAG: ") + tipo.rotuloErro + " "
                                                                     : tipo.cabecalhoListagem);
                for (q->First(); !q->Eof(); q->Next()) {
                    const int ie = q->FieldByName("IE").IsNull() ? 0 : q->FieldByName("IE").AsInteger();
                    m_.adicionaLinhaMemo("");
                    m_.adicionaLinhaMemo("");
                    m_.adicionaLinhaMemo("TIPO DE LANÇAMENTO: " + shell::Trim(tipo.legenda ? tipo.legenda(ie) : "") +
                                         " -- EVENTO: " + Le(*q, "EVENTO").value_or("") +
                                         " -- GRUPO: " + Le(*q, "GRUPO").value_or("") +
                                         " -- CONTROLE: " + Le(*q, "SEQUENCIA").value_or(""));
                    m_.adicionaLinhaMemo("HISTÓRICO: " + Le(*q, "DISCRI").value_or(""));
                    m_.adicionaLinhaMemo(kTraco97);
                    // An entry is selected for one NULL column but gets a message for each column
                    // that is NULL or blank, so one entry can print several lines.
                    for (const auto& c : tipo.listagem)
                        if (c.mensagemVazio && Trim(Le(*q, (std::string("L_") + c.nome).c_str())).empty())
                            m_.adicionaLinhaMemo(c.mensagemVazio);
                }
                m_.adicionaLinhaMemo(kIgual97);
            }
        }
        // Lines found by the empty-key listing set the type's error. None found drops the empty-key finding; for
        // the types of parts 6 and 7 it clears every earlier finding of the type too (their lines stay in the log).
        if (chaveVazia && listou) ctx.ErroTipo = true;
        if (chaveVazia && m_.GERA_ISOLADO && !listou && tipo.listagemVaziaLimpaAchados) ctx.ErroTipo = false;

        // 10. zero rows go
        if (linhaZero) {
            // The parts saved above are visible to this DELETE because it runs in the same
            // transaction. It must come before the emission query, or the zero rows would enter
            // the document.
            auto q = consulta("DELETE FROM " + tabela +
                                  " WHERE ENTIDADE_QVOR = :CC_ENTIDADE AND EXERC = :CC_EXERC AND MES = :CC_MES" + particao +
                                  " AND SALDOINICIAL = 0 AND MOVIMENTOCREDITO = 0 AND MOVIMENTODEBITO = 0 AND SALDOFINAL = 0",
                              chaveMes);
            q->ExecSQL();
        }
    }

    // Called whether or not rows were staged, and before the commit, so it can still see the
    // type's uncommitted rows through tr_.
    if (tipo.confereTotal && !tipo.confereTotal(*this)) ctx.ErroTipo = true;

    // 11. emission
    bool inserido = false;
    if (m_.CONJUNTO || (m_.GERA_ISOLADO && comLinhas)) {
        // A joint package takes the rows of all entities for the month, an isolated one just its
        // own. The unused entity value in chaveMes does no harm when the condition is absent.
        std::string w = " WHERE MES = :CC_MES AND EXERC = :CC_EXERC";
        if (!m_.CONJUNTO) w += " AND ENTIDADE_QVOR = :CC_ENTIDADE";
        auto q = consulta("SELECT * FROM " + tabela + w + particao + " ORDER BY ENTIDADE_QVOR, CODIGO, PK_" + tabela,
                          chaveMes);
        // written row by row as read, so only the row being written is held (the progress bar of a type that
        // stages nothing needs the count first)
        const bool contaAntes = !m_.gravatabela && tipo.insereSemGravacao;
        q->SetUniDirectional(!contaAntes);
        q->SetLeituraAntecipada(!contaAntes);  // the engine reads on while the items are written
        q->Open();
        if (contaAntes) {  // nothing was staged: the row is added here
            m_.Insere(tipo.rotuloArquivo, kEstadoPreenchendo);
            m_.alteraStatusXML(kEstadoPreenchendo);
            m_.atualizaProgressBar(Barra::Progresso, 0, q->RecordCount(), false, false);
            inserido = true;
        }
        // the staged columns found by name once for all the rows
        const db::Field& qEntidadeQvor = q->FieldByName("ENTIDADE_QVOR");
        const db::Field& qEntidadeMurave = q->FieldByName("ENTIDADE_MURAVE");
        std::vector<const db::Field*> qChaves;
        for (const char* col : tipo.colunasStaging) qChaves.push_back(&q->FieldByName(col));
        const db::Field& qConta = q->FieldByName("CONTACONTABIL");
        const db::Field& qSaldoInicial = q->FieldByName("SALDOINICIAL");
        const db::Field& qMovimentoCredito = q->FieldByName("MOVIMENTOCREDITO");
        const db::Field& qMovimentoDebito = q->FieldByName("MOVIMENTODEBITO");
        const db::Field& qSaldoFinal = q->FieldByName("SALDOFINAL");
        const db::Field& qNatInicial = q->FieldByName("NATINICIAL");
        const db::Field& qNatFinal = q->FieldByName("NATFINAL");
        // one row's values, every one of them set again for each row (their room kept from row to row)
        LinhaStaging r;
        // Month and year are fixed by the WHERE, so they are set once and not read from each row.
        r.mes = mesTexto;
        r.exerc = ctx.Exercicio;
        r.chaves.resize(qChaves.size());
        for (q->First(); !q->Eof(); q->Next()) {
            r.entidadeQvor = qEntidadeQvor.AsInteger();
            r.entidadeMurave = qEntidadeMurave.IsNull() ? 0 : qEntidadeMurave.AsInteger();
            for (size_t j = 0; j < qChaves.size(); ++j) r.chaves[j] = Le(*qChaves[j]);
            r.contaContabil = Le(qConta).value_or("");
            r.saldoInicial = DecimalOuZero(qSaldoInicial);
            r.movimentoCredito = DecimalOuZero(qMovimentoCredito);
            r.movimentoDebito = DecimalOuZero(qMovimentoDebito);
            r.saldoFinal = DecimalOuZero(qSaldoFinal);
            r.natInicial = Le(qNatInicial).value_or("");
            r.natFinal = Le(qNatFinal).value_or("");
            // r is reused for the next row, so a writer that needs a value after it returns has to
            // copy it.
            tipo.escreve(*this, r);
            m_.incrementaProgressBar(Barra::Progresso, 1);
        }
    }
    // The commit follows the emission, so an exception while items are being written also undoes
    // the rows staged for this type.
    tr.Commit();

    // 12. status and hint
    if (grava || comLinhas || inserido) m_.alteraStatusXML(ctx.ErroTipo ? kEstadoErros : kEstadoGerado);
    // The hint is given once per type after all the rows, however many inverted accounts were
    // logged. The closing months have a remedy text of their own.
    if (invertido) {
        const char* s = mes > 12 ? tipo.solucaoFinal : tipo.solucaoRotina;
        if (s && *s) m_.adicionaLinhaMemo(s);
        m_.adicionaLinhaMemo(kAsterisco101);
        m_.adicionaLinhaMemo("");
        m_.adicionaLinhaMemo("");
    }
}

// ---- the driver ---------------------------------------------------------------------------------------------

void TGeradorContasCorrentes::AlertaEmenda() {
    // Warns about application codes that require an amendment but have none registered. It works
    // on rows gathered in FdObrigaEmenda during the run, so it comes after all the types, and does
    // nothing if the table was not opened.
    if (!m_.FdObrigaEmenda.IsOpen()) return;
    Guarda fecha{[this] { m_.FdObrigaEmenda.Close(); }};
    // A registered code is the trimmed group followed directly by the trimmed detail, so group
    // "110" and detail "0001" give "1100001". Codes in FdObrigaEmenda are compared as they stand
    // and must have that form.
    std::set<std::string> cadastrados;
    {
        db::Query q(&m_.Conexao());
        std::string s =
            "SELECT V.VINGRUPO AS VINGRUPO, (SELECT FIRST 1 P.DETALHA_MURAVE FROM MURAVE_VINCULO_DETALHE(V.VINGRUPO, "
            "V.VINCODIGO) P) AS VINCODIGO_DET FROM EP_DOTACAO D JOIN EP_EMENDA E ON E.PK_EP_EMENDA = D.FK_EP_EMENDA"
            " JOIN VINCODIGO V ON V.PK_VINCODIGO = D.FK_VINCODIGO WHERE 1 = 1";
        if (!Entidade().empty()) s += " AND E.EMPRESA = :EMPRESA";
        s += m_.FiltraDB("E", " AND ");
        q.SetSQL(s);
        // The parameter exists only when the entity condition was added above, so a run without an
        // entity finds no parameter to set.
        if (auto* p = q.FindParam("EMPRESA")) p->SetInteger(shell::StrToInt(Entidade()));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            cadastrados.insert(shell::Trim(Le(q, "VINGRUPO").value_or("")) + shell::Trim(Le(q, "VINCODIGO_DET").value_or("")));
    }
    std::vector<std::string> faltam;
    auto& t = m_.FdObrigaEmenda;
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string codigo = t.FieldByName("codigoaplicacao").AsString();
        if (t.FieldByName("obriga").AsString() == "S" && !cadastrados.count(codigo)) faltam.push_back(codigo);
    }
    if (faltam.empty()) return;
    m_.adicionaLinhaMemo("Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de aplicação abaixo: ");
    for (const auto& c : faltam) m_.adicionaLinhaMemo(c);
}

// Prepares the filters, opens the document, runs the types and saves the file, giving back its
// path. Every refusal, cancellation or handled error gives nullopt instead. Each type commits on
// its own, so a run cancelled in the middle keeps the staged rows of the types already finished.
std::optional<std::filesystem::path> TGeradorContasCorrentes::contasCorrentes() {
    if (!MesReferenciaInformado(m_)) return std::nullopt;
    ContasCorrentesContexto ctx;
    const int mes = m_.Mes();
    const int ano = m_.Exercicio();
    ctx.Exercicio = std::to_string(ano);
    // client switches
    {
        db::Query q(&m_.Conexao());
        q.SetSQL("SELECT * FROM CADCLI" + m_.FiltraDB("", " WHERE "));
        q.Open();
        // A missing column, a NULL and any text other than "S" all count as no, so client
        // databases without these columns still work.
        auto sim = [&](const char* c) {
            auto* f = q.FindField(c);
            return f && !f->IsNull() && shell::Trim(f->AsString()) == "S";
        };
        // The client's own choices apply from 2010 on. For 2008 and 2009 all three are on whatever
        // the record says, and earlier years keep the context's defaults.
        if (ano >= 2010) {
            ctx.VINC_MURAVE = sim("VINC_MURAVE");
            ctx.VINC_CRODES_MURAVE = sim("VINC_CRODES_MURAVE");
            ctx.VINC_PREVRECORC_MURAVE = sim("VINC_PREVRECORC_MURAVE");
        } else if (ano >= 2008) {
            ctx.VINC_MURAVE = ctx.VINC_CRODES_MURAVE = ctx.VINC_PREVRECORC_MURAVE = true;
        }
        // a client record without the column stops the document
        try {
            ctx.CONVERSAO_DIARIO = !q.IsEmpty() && !q.FieldByName("CONVERSAO_DIARIO").IsNull() &&
                                   shell::Trim(q.FieldByName("CONVERSAO_DIARIO").AsString()) == "S";
        } catch (const std::exception& e) {
            m_.MsgDialog(e.what(), "Atenção", ui::TipoDialogo::Aviso);
            m_.adicionaLinhaMemo(std::string("ERRO: ") + e.what());
            return std::nullopt;
        }
        // Set afresh on each run because January may switch it off. January compares with the
        // previous year, which a client can exclude by a filled SEMXML or by CONSIDERA_ANOANT =
        // 'N'.
        m_.verificasaldo = true;
        if (mes == 1 && !q.IsEmpty()) {
            auto* semxml = q.FindField("SEMXML");
            auto* anoant = q.FindField("CONSIDERA_ANOANT");
            if ((semxml && !shell::Trim(semxml->IsNull() ? "" : semxml->AsString()).empty()) ||
                (anoant && !anoant->IsNull() && shell::Trim(anoant->AsString()) == "N"))
                m_.verificasaldo = false;
        }
    }
    ctx.entidade = m_.GERA_CODIGO_MURAVE ? ExpressaoEntidade::CodigoTribunal : ExpressaoEntidade::UG;

    // entity condition
    Condicao entidade;
    if (!Entidade().empty()) {
        if (m_.GERA_CODIGO_MURAVE) {
            // The condition stands on its own instead of relying on a join, because the
            // closing-date query below reads CONDIA_TCE alone. EXISTS also admits several entities
            // with the same court code without repeating diary rows.
            entidade.texto = " AND EXISTS (SELECT 1 FROM TABEMPRESA TE WHERE TE.EMPRESA = CONDIA_TCE.UG AND TE.CODMURAVE = "
                             ":CC_CODMURAVE" + m_.FiltraDB("TE", " AND ") + ")";
            entidade.parametros.emplace_back("CC_CODMURAVE", db::Value(m_.CODMURAVE));
        } else {
            entidade.texto = " AND CONDIA_TCE.UG = :CC_UG";
            entidade.parametros.emplace_back("CC_UG", db::Value(int64_t(shell::StrToInt(Entidade()))));
        }
    }

    // period
    if (mes <= 12) {
        // January starts on day 2 so that entries dated 1 January fall into the earlier balance.
        // Its period filter has no lower bound: the query sums all entries up to the month's end,
        // and the earlier part is subtracted later.
        ctx.dataInicial = db::EncodeDate(ano, mes, mes == 1 ? 2 : 1);
        ctx.dataFinal = db::EncodeDate(ano, mes, shell::UltimoDiaMes(mes, ano));
        if (mes == 1)
            ctx.FiltroPeriodo = {" AND CONDIA_TCE.DATAE <= :CC_DF", {{"CC_DF", Data(ctx.dataFinal)}}};
        else
            ctx.FiltroPeriodo = {" AND CONDIA_TCE.DATAE BETWEEN :CC_DIP AND :CC_DF",
                                 {{"CC_DIP", Data(ctx.dataInicial)}, {"CC_DF", Data(ctx.dataFinal)}}};
        // Entry kinds from 32 on belong to the closing months and are kept out of both the earlier
        // balance and the movement of an ordinary month.
        ctx.FiltroAnterior.texto = " AND CONDIA_TCE.IE < 32";
        ctx.FiltroMovimento.texto = " AND CONDIA_TCE.IE < 32";
        ctx.FiltroVerific.texto = " AND CONDIA_TCE.IE NOT IN (32, 33, 34)";
    } else {
        ctx.FiltroVerific.texto = mes == 13 ? " AND CONDIA_TCE.IE IN (32, 33)" : " AND CONDIA_TCE.IE = 34";
        // the closing date: the latest final-closing entry of the run's entities
        db::Query q(&m_.Conexao());
        q.SetSQL("SELECT MAX(CONDIA_TCE.DATAE) AS DATAE FROM CONDIA_TCE WHERE CONDIA_TCE.IE = 34" + entidade.texto +
                 m_.FiltraDB("CONDIA_TCE", " AND "));
        Vincula(q, entidade.parametros);
        q.Open();
        if (q.IsEmpty() || q.FieldByName("DATAE").IsNull()) {
            m_.MsgDialog("Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!",
                         "Atenção", ui::TipoDialogo::Aviso);
            m_.adicionaLinhaMemo("ERRO: Não foi encontrado nenhum lançamento de finalização!");
            return std::nullopt;
        }
        // The day after the closing date becomes the start, because the previous-period query
        // takes dates strictly below it and must include the closing date itself.
        ctx.dataFinal = q.FieldByName("DATAE").AsDate();
        ctx.dataInicial = ctx.dataFinal + 1;
        ctx.FiltroPeriodo = {" AND CONDIA_TCE.DATAE <= :CC_DF", {{"CC_DF", Data(ctx.dataFinal)}}};
        if (mes == 13) {
            // Month 13 separates the two sides by entry kind: up to 31 is earlier balance, 32 and
            // 33 are the movement. The sets do not overlap, so nothing has to be subtracted.
            ctx.FiltroAnterior.texto = " AND CONDIA_TCE.IE < 32";
            ctx.FiltroMovimento.texto = " AND CONDIA_TCE.IE BETWEEN 32 AND 33";
        } else {
            // In month 14 the movement filter includes the earlier kinds as well. The earlier sums
            // up to 33 are subtracted in Gera, which leaves the entries of kind 34 as movement.
            ctx.FiltroAnterior.texto = " AND CONDIA_TCE.IE <= 33";
            ctx.FiltroMovimento.texto = " AND CONDIA_TCE.IE <= 34";
            ctx.FiltroConta.texto = " AND (CONPLA_TCE.DETALHA_14 = 'S' OR CONPLA_TCE.DETALHA_14 IS NULL)";
        }
    }
    ctx.DataInicial = DataBR(ctx.dataInicial);
    ctx.DataFinal = DataBR(ctx.dataFinal);
    ctx.FiltroEntidade = entidade;
    // Built after the month branches because it takes over FiltroConta, which month 14 fills.
    ctx.FiltroDetalhamento = entidade;
    ctx.FiltroDetalhamento.texto += " AND CONDIA_TCE.IE <= 33";
    ctx.FiltroDetalhamento.Junta(ctx.FiltroConta);
    // The entity condition is joined to these filters but not to FiltroPeriodo or FiltroConta.
    // Statements combine those with one of these, so the condition appears once in each.
    ctx.FiltroVerific.Junta(entidade);
    ctx.FiltroAnterior.Junta(entidade);
    ctx.FiltroMovimento.Junta(entidade);

    xml::PedidoDocumentoMensal pedido;
    pedido.documento = xml::TDocumentoMensal::ContasCorrentes;
    pedido.mes = mes;
    pedido.tipoPacote = m_.CONJUNTO ? xml::kTipoBalanceteConjunto : xml::kTipoBalanceteIsolado;
    pedido.anoExercicio = ano;
    pedido.anoLayout = xml::AnoLayout(ano);
    pedido.entidadeTribunal = shell::StrToInt(shell::Trim(m_.TCE).empty() ? "0" : shell::Trim(m_.TCE));
    pedido.entidade = Entidade();
    pedido.municipio = m_.SIAFI;
    pedido.dataCriacao = op_.dataCriacao;
    pedido.baseNamespace = op_.baseNamespace;

    try {
        m_.alteraLabel(xml::NomeArquivo(pedido));
        m_.atualizaProgressBar(Barra::Progresso, -1, 1, false, false);
        if (!DiarioAtualizado(ctx)) return std::nullopt;

        // the part choice
        std::vector<int> partes;
        // Check boxes are numbered from 1, like the parts. Either all of them or exactly one is
        // accepted: all gives no suffix, part 3 alone gives "_Parte3", and none or two ends the
        // run with a message.
        for (int p = 1; p <= cc::kQuantidadePartesContaCorrente; ++p)
            if (m_.verificaCheckBox(p)) partes.push_back(p);
        const bool todas = static_cast<int>(partes.size()) == cc::kQuantidadePartesContaCorrente;
        if (!todas && partes.size() != 1) {
            m_.MsgDialog("Marcar apenas 1 parte por vez!", "Atenção", ui::TipoDialogo::Aviso);
            m_.adicionaLinhaMemo("ERRO: Marcar apenas 1 parte por vez!");
            return std::nullopt;
        }
        pedido.sufixoParte = todas ? "" : "_Parte" + std::to_string(partes[0]);

        m_.Insere("Descritor", kEstadoGerado);
        m_.alteraStatusXML(kEstadoGerado);
        // Drops what an earlier run may have left, so that AlertaEmenda at the end speaks of this
        // run.
        m_.FdObrigaEmenda.Close();

        auto documento = cc::NovoDetalheMovimentoMensal(pedido);
        // The items go to the file as they are written: the document is never held whole.
        auto emCurso = xml::AbreDocumentoMensal(documento.documento, pedido, m_.CAM, *op_.salvador);
        // Points into the local documento, so the context's pointer is valid only while this block
        // runs.
        ctx.ItemContasCorrentes = &documento.contasCorrentes;
        m_.atualizaProgressBar(Barra::Progresso, 1, -1, false, true);

        for (int p : partes) {
            for (const auto& t : cc::TiposDaParte(p)) {
                if (!m_.gravatabela && (t.numero == 28 || t.numero == 29)) continue;  // not in a consolidated package
                // A type without a descriptor is logged and passed over, and the remaining types
                // are still produced.
                if (const DescritorTipo* d = DescritorDoTipo(t.numero)) {
                    Gera(*d, ctx);
                } else {
                    m_.adicionaLinhaMemo("ERRO: Conta corrente " + cc::NumeroEntreParenteses(t) + t.elemento +
                                         " não é gerada por esta versão do programa!");
                }
                // Leaves before SalvaDocumentoMensal, so a cancelled run gives back no file.
                if (m_.CANCELA()) return std::nullopt;
                m_.ProcessaMensagens();
            }
        }
        AlertaEmenda();

        // Receives the writer opened above, since the items have already gone through it and are
        // not held in the document. Both op_.salvador and op_.notificador are dereferenced and
        // must be set by the caller.
        auto r = xml::SalvaDocumentoMensal(documento.documento, pedido, m_.CAM, *op_.salvador, *op_.notificador,
                                           op_.registroLog, emCurso.get());
        return r.arquivo;
    } catch (const std::exception& e) {
        // Must be the first test: the handlers below would turn a lost connection into an ordinary
        // message and a nullopt, and the caller would not learn of it.
        if (datamodules::EhConexaoPerdida(e)) throw;  // the run is undone whole, with its own message
        // A true result means the error has been dealt with there, so it is not logged or shown a
        // second time.
        if (m_.TrataErroEstrutura(e)) return std::nullopt;
        m_.adicionaLinhaMemo(std::string("ERRO: ") + e.what());
        m_.MsgDialog(e.what(), "Atenção", ui::TipoDialogo::Aviso);
        return std::nullopt;
    }
}

}  // namespace qvor::monthly::contacorrente
