/*
 * Builds and opens the queries behind the fund screens and saves the batch reclassification of
 * funds. Both look-ups turn the filled boxes into conditions with bound parameters and pass them
 * to one helper, which assembles the SQL and opens the caller's list. The reclassification object
 * keeps its edits pending in CdsTp: Abre loads the rows, DefineCodigo changes the current one, and
 * Confirmar or Cancelar ends the round. Confirmar writes nothing until each loaded row has a code,
 * then applies all of them in one transaction.
 */
#include "pension/UdmLocFundoInvest.h"

#include "DataModules/tdm/BaseDados.h"
#include "pension/ClassificacaoFundos.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

#include <vector>

namespace qvor::pension {

namespace {

using ui::Botao;
using ui::TipoDialogo;

// One optional condition: the SQL fragment, the name of the parameter inside it and the value
// bound to that name. The name must match the one after the colon in the fragment, or the binding
// finds no parameter.
struct Condicao {
    std::string sql, parametro, valor;
};

// The partition filter goes first and the conditions follow; juncao starts as " where " and turns
// to " and " once anything was added. With no filter and two conditions the text ends as "where c1
// and c2 order by ...".
void Abre(datamodules::TQueryPrograma& lista, const std::string& base, const std::vector<Condicao>& conds,
          const std::string& filtro, const std::string& ordem) {
    std::string sql = base;
    std::string juncao = " where ";
    if (!filtro.empty()) {
        // No space is added after "where" here, so a filter that isn't empty has to begin with its
        // own.
        sql += " where" + filtro;
        juncao = " and ";
    }
    for (const auto& c : conds) {
        sql += juncao + c.sql;
        juncao = " and ";
    }
    lista.Close();
    lista.SetSQL(sql + " order by " + ordem);
    // Parameters are bound only after SetSQL, because their names come from the new text, and
    // before Open, which runs it.
    for (const auto& c : conds) lista.ParamByName(c.parametro).SetString(c.valor);
    lista.Open();
}

}  // namespace

void AbreLocFundoInvest(datamodules::TDM& dm, datamodules::TQueryPrograma& lista, const TFiltroLocFundo& f) {
    std::vector<Condicao> conds;
    const std::string cnpj = shell::Trim(f.cnpj);
    // A masked box left blank still returns its punctuation, and after Trim that is exactly this
    // literal; without the comparison an untouched box would search for a CNPJ made of dots.
    if (!cnpj.empty() && cnpj != ".   .   /    -") conds.push_back({"CNPJ = :CNPJ", "CNPJ", f.cnpj});
    if (!shell::Trim(f.nome).empty()) conds.push_back({"NOMEFUNDO LIKE '%' || :NOME || '%'", "NOME", f.nome});
    if (!shell::Trim(f.entidade).empty()) conds.push_back({"EMPRESA = :EMPRESA", "EMPRESA", shell::Trim(f.entidade)});
    Abre(lista, "select * from TABFUNDOINVEST ", conds, dm.FiltraDB("", ""), "nomefundo");
}

void AbreLocFundoInvestMov(datamodules::TDM& dm, datamodules::TQueryPrograma& lista, const TFiltroLocFundo& f) {
    std::vector<Condicao> conds;
    if (!shell::Trim(f.nome).empty()) conds.push_back({"b.NOMEFUNDO LIKE '%' || :NOME || '%'", "NOME", f.nome});
    if (!shell::Trim(f.entidade).empty()) conds.push_back({"b.EMPRESA = :EMPRESA", "EMPRESA", shell::Trim(f.entidade)});
    if (!shell::Trim(f.mes).empty()) conds.push_back({"a.MES = :MES", "MES", shell::Trim(f.mes)});
    const std::string filtro = dm.FiltraDB("a", "");
    // Funds are matched by partition as well as by codfi only when a partition filter exists. The
    // months are two-digit texts, so "12" sorts before "09" in the descending order.
    Abre(lista,
         "select a.codmov, a.mes, b.empresa, a.codfi, b.nomefundo from tabfundoinvestmov a inner join tabfundoinvest b on "
         "b.codfi = a.codfi " + std::string(filtro.empty() ? "" : "and b.db = a.db "),
         conds, filtro, "b.nomefundo asc, a.mes desc");
}

TDadosFundoInvestTipoNovo::TDadosFundoInvestTipoNovo(datamodules::TDM& dm) : CdsTp(dm.Conexao, "CdsTp"), dm_(dm) {
    CdsTp.SetUpdateTable("TABFUNDOINVEST");
    CdsTp.SetKeyFields({"PK_TABFUNDOINVEST"});
    // Runs before a row is posted: null passes, since Confirmar looks for missing codes itself,
    // and 101 to 125 inclusive are accepted. Any other code shows the message and aborts the post,
    // so the AbortError needs no second message.
    CdsTp.SetBeforePost([](db::Dataset& d) {
        db::Field& f = d.FieldByName("RENDAFIXA");
        if (f.IsNull()) return;
        const int c = f.AsInteger();
        if (c < 101 || c > 125) {
            shell::MostraMensagem("Enquadramento inválido para o Murave!!!", TipoDialogo::Informacao, {Botao::OK});
            throw db::AbortError();
        }
    });
}

// Translates the old code to its text inside the query, with one "when" per old classification.
// Quotes in the texts are doubled because they are written into the SQL as literals: d'agua
// becomes d''agua.
void TDadosFundoInvestTipoNovo::Abre() {
    std::string texto = "case a.rendafixa_ant";
    for (const auto& c : ClassificacoesAntigas()) {
        std::string t;
        for (char ch : c.texto) {
            t += ch;
            if (ch == '\'') t += '\'';
        }
        texto += " when " + std::to_string(c.codigo) + " then '" + t + "'";
    }
    texto += " else '' end";
    CdsTp.Close();
    CdsTp.SetSQL("select A.CODFI, A.COD_TCE, A.NOMEFUNDO, A.RENDAFIXA, CAST(" + texto +
                 " AS CHAR(121)) RENDAFIXA_ANT, A.PK_TABFUNDOINVEST from TABFUNDOINVEST A where a.rendafixa is null and "
                 "a.rendafixa_ant is not null " + dm_.FiltraDB("A", "AND") + "order by a.cod_tce");
    CdsTp.Open();
}

// Reuses an edit already open on the row, so a second choice just replaces the first. The range
// isn't checked here but when the row is posted.
void TDadosFundoInvestTipoNovo::DefineCodigo(int codigo) {
    if (!CdsTp.IsOpen() || CdsTp.IsEmpty()) return;
    if (CdsTp.State() == db::DatasetState::Browse) CdsTp.Edit();
    CdsTp.FieldByName("RENDAFIXA").SetInteger(codigo);
}

bool TDadosFundoInvestTipoNovo::Confirmar() {
    if (!CdsTp.IsOpen()) return false;
    if (CdsTp.State() == db::DatasetState::Edit) {
        try {
            CdsTp.Post();
        } catch (const db::AbortError&) {
            return false;
        }
    }
    const int volta = CdsTp.Bookmark();
    // Stops at the first row without a code and leaves the cursor there, so the user sees which
    // fund is missing; the old position is restored only when the scan finds none.
    for (CdsTp.First(); !CdsTp.Eof(); CdsTp.Next()) {
        if (CdsTp.FieldByName("RENDAFIXA").IsNull()) {
            shell::MostraMensagem("Existem registros sem a informação do novo Enquadramento!!!", TipoDialogo::Aviso,
                                  {Botao::OK});
            return false;
        }
    }
    if (volta >= 0) CdsTp.GotoBookmark(volta);
    db::Transaction tr(dm_.Conexao);
    try {
        tr.Start();
        int falhas = 0;
        if (CdsTp.UpdatesPending()) {
            CdsTp.SetTransaction(&tr);
            try {
                falhas = CdsTp.ApplyUpdates(-1);
            } catch (...) {
                // The transaction is a local object, so the dataset must let go of its pointer on
                // the failure path as well as on the normal one.
                CdsTp.SetTransaction(nullptr);
                throw;
            }
            CdsTp.SetTransaction(nullptr);
        }
        // One failed row undoes the whole batch. CommitUpdates isn't reached, so the changes are
        // not marked as saved.
        if (falhas > 0) {
            tr.Rollback();
            return false;
        }
        tr.Commit();
        CdsTp.CommitUpdates();
    } catch (const std::exception& e) {
        // The exception may come from Start itself, so the rollback depends on a transaction being
        // active.
        if (tr.IsActive()) tr.Rollback();
        shell::MostraMensagem("Erro ao Gravar!!!" + shell::QuebraLinha() + e.what(), TipoDialogo::Erro, {Botao::OK});
        return false;
    }
    shell::MostraMensagem("Alteração efetuada com sucesso!!!", TipoDialogo::Informacao, {Botao::OK});
    CdsTp.Close();
    return true;
}

void TDadosFundoInvestTipoNovo::Cancelar() {
    if (CdsTp.IsOpen()) {
        // The row still being edited is dropped first, then the posted changes that wait in the
        // cache.
        if (CdsTp.State() != db::DatasetState::Browse) CdsTp.Cancel();
        CdsTp.CancelUpdates();
    }
    CdsTp.Close();
}

}  // namespace qvor::pension
