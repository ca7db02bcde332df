// The receiving bodies (30) and the counterparts of equity variations (36): detailed by the counterpart
// account of each diary line, the nature of that counterpart and the entry date (30 also by the receiving
// body). Both have the database recompute the counterpart natures first.
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"
#include "platform/db/Query.h"

namespace qvor::monthly::contacorrente {

using namespace orgaos;

namespace {

// Runs one statement without parameters inside the caller's transaction. It neither commits nor
// catches, so the caller keeps control of both the outcome and the errors.
void Executa(db::Connection& c, db::Transaction& tr, const std::string& sql) {
    db::Query q(&c);
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    q.ExecSQL();
}

// The session log switched on again, in a short transaction of its own (the session state is not undone by
// a rollback, so this runs on every path).
void LigaLogSessao(db::Connection& c) {
    db::Transaction tr(c);
    tr.Start();
    // The 'S' here undoes the 'N' that AtualizaNaturezaContrapartida sets for each entity. Callers
    // reach this point only after their own transaction has been committed or rolled back.
    Executa(c, tr, "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S')");
    tr.Commit();
}

}  // namespace

// Gathers the entities first and then gives each a transaction of its own. If the third of three
// entities fails, the first two stay committed, the third is rolled back, and the rethrown error
// ends the loop.
void AtualizaNaturezaContrapartida(TGeradorContasCorrentes& g) {
    auto& m = g.M();
    auto& c = m.Conexao();
    std::vector<std::string> entidades;
    {
        // The inner block destroys the reading query before the first entity's transaction starts;
        // only the strings in entidades outlive it.
        db::Query q(&c);
        if (m.GERA_CODIGO_MURAVE) {
            // the code as stored, compared by the database (a leading blank counts, trailing ones do not)
            if (!shell::Trim(m.CODMURAVE).empty()) {
                // One code may belong to several entities, and each row found becomes one pass of
                // the loop below, in EMPRESA order. FiltraDB receives " AND " because a WHERE
                // condition already stands before it.
                q.SetSQL("SELECT A.EMPRESA FROM TABEMPRESA A WHERE A.CODMURAVE = :CODMURAVE" + m.FiltraDB("A", " AND ") +
                         " ORDER BY A.EMPRESA");
                q.ParamByName("CODMURAVE").SetString(m.CODMURAVE);
            }
        } else {
            // Trimmed before use, so an entity made only of blanks counts as not given and never
            // reaches StrToInt.
            const std::string entidade = shell::Trim(m.ENTIDADE);
            if (!entidade.empty()) {
                q.SetSQL("SELECT A.EMPRESA FROM TABEMPRESA A WHERE A.EMPRESA = :EMPRESA" + m.FiltraDB("A", " AND "));
                q.ParamByName("EMPRESA").SetInteger(shell::StrToInt(entidade));
            }
        }
        // With a blank selection no SQL was set. Nothing is opened, entidades stays empty, and the
        // function ends without touching the lock or the session log.
        if (!q.SQL().empty()) {
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) entidades.push_back(q.FieldByName("EMPRESA").AsString());
        }
    }
    for (const std::string& e : entidades) {
        // Called once per entity, at a moment when this loop has no transaction open.
        m.ProcessaMensagens();
        db::Transaction tr(c);
        try {
            tr.Start();
            // The order within the transaction matters: log off, lock released, natures
            // recomputed, lock restored, commit. The log setting is the one step that a rollback
            // does not take back.
            Executa(c, tr, "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N')");
            // The value returned is the lock's earlier state, which RestauraTrava needs further
            // down. Both calls receive tr, so releasing and restoring the lock stand or fall with
            // the recomputation.
            const std::string salva = g.Dm().LiberaTrava("TDO", e, m.CONJUNTO, &tr);
            db::Query p(&c);
            p.SetTransaction(&tr);
            p.SetSQL("EXECUTE PROCEDURE MURAVE_NATCONTRAPARTIDA(:EMPRESA, :MES, 'DIARIO', :DB)");
            p.ParamByName("EMPRESA").SetInteger(shell::StrToInt(e));
            p.ParamByName("MES").SetString(m.MesTexto());
            p.ParamByName("DB").SetInteger(m.GetDB());
            p.ExecSQL();
            g.Dm().RestauraTrava("TDO", e, salva, m.CONJUNTO, &tr);
            tr.Commit();
        } catch (...) {
            tr.Rollback();  // the lock as it was, the natures unchanged
            // Switching the log on may fail as well. That second error is swallowed here so that
            // it cannot replace the one already being handled.
            try {
                LigaLogSessao(c);
            } catch (...) {
                // the first error is the one reported
            }
            // The inner handler has ended by now, so a bare throw passes on the exception that
            // entered the outer catch, with its original type.
            throw;
        }
        // On the normal path an error here does reach the caller, at a time when this entity's
        // work is already committed.
        LigaLogSessao(c);
    }
}

namespace {

// Diary keys: 30 [0] ORGAORECEBEDOR, [1] BALCOC, [2] BALCOC_NAT, [3] DATA_XML; 36 the last three.
// Staged keys: 30 [0] ORGAO, [1] CONTRAPARTIDA, [2] NATCONTRAPARTIDA, [3] DATALANCAMENTO; 36 the last three.
DescritorTipo Contrapartida(bool orgao) {
    // the counterpart's listing heading is written without the blank of its caption
    DescritorTipo d = orgao ? pecas::Descritor28a38(30, "ZMV_CCR_ORGAORECEBEDOR", "(30)OrgaoRecebedor",
                                                    "(30)ORGAORECEBEDOR")
                            : pecas::Descritor28a38(36, "ZMV_CCR_CONTRAPARTIDA", "(36)ContrapartidaVP",
                                                    "(36)CONTRAPARTIDA VP", "ERRO TAG: (36)CONTRAPARTIDAVP");
    // The recomputation must come before the diary is read, because NATCONTRAPARTIDA is itself one
    // of the key columns added below.
    d.antes = AtualizaNaturezaContrapartida;
    d.juncoesListagem = SoPlano;
    // The body goes first in both lists, so that the diary column and the staged column share
    // index 0. The three common columns then move up by one.
    if (orgao) {
        d.colunas.push_back({"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR", nullptr});
        d.colunasStaging.push_back("ORGAO");
    }
    // The order of these pushes fixes the indexes used by derivaChaves, the messages and escreve.
    // BALCOC is index 1 in type 30 and index 0 in type 36, and the staged names below must keep
    // the same order.
    d.colunas.push_back({"CONDIA_TCE.BALCOC", "BALCOC", nullptr});
    d.colunas.push_back({"CONDIA_TCE.NATCONTRAPARTIDA", "BALCOC_NAT", nullptr});
    d.colunas.push_back({kDataXml, "DATA_XML", nullptr});
    for (const char* c : {"CONTRAPARTIDA", "NATCONTRAPARTIDA", "DATALANCAMENTO"}) d.colunasStaging.push_back(c);
    // Index of the first text key. In type 30 it is 1, so keys 1 to 3 are texts after the body; in
    // type 36 it is 0, so keys 0 to 2 are.
    const size_t base = orgao ? 1 : 0;
    // Both flags are captured by value, since the descriptor is returned and its lambdas run after
    // this function has ended. One failing key does not stop the others from being derived; the
    // row only reports false at the end.
    d.derivaChaves = [orgao, base](TGeradorContasCorrentes&, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        // Sizes the row to four keys in type 30 or three in type 36 and clears whatever it held,
        // so each key starts as an empty string.
        r.chaves.assign(base + 3, std::string());
        // The body is the one key that must be a whole number; the remaining keys go through
        // ChaveTexto.
        if (orgao && !ChaveInteira(l.chaves[0], r.chaves[0])) ok = false;
        for (size_t j = base; j < base + 3; ++j)
            if (!ChaveTexto(l.chaves[j], r.chaves[j])) ok = false;
        return ok;
    };
    return d;
}

}  // namespace

// ---- (30) OrgaoRecebedor ----
DescritorTipo Tipo30() {
    DescritorTipo d = Contrapartida(true);
    d.expressaoTabela = "ORGAO_RECEBEDOR";
    // each line lists the entry in its own order and words: not the shared finding lines
    auto entidade = [](const LinhaStaging& r) { return ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor); };
    // The helper is copied into the lambda because the descriptor outlives Tipo30. This message
    // shows the final balance, while the next two show the initial one.
    d.linhaInvertido = [entidade](const LinhaDiario&, const LinhaStaging& r) {
        return "ORGAORECEBEDOR(30): ORGÃO RECEBEDOR >= ORGÃO MURAVE: " + r.Texto(0) + ", CONTA CONTRAPARTIDA: " +
               r.Texto(1) + ", NATUREZA CONTRAPARTIDA: " + r.Texto(2) + ", DATA LANÇAMENTO: " + r.Texto(3) +
               ", CONTA CONTABIL: " + r.contaContabil + entidade(r) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    // The parameter a is the previous XML's balance, already written as text; the diary's side of
    // the comparison is r.saldoInicial.
    d.linhaDiferenca = [entidade](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return "ORGAORECEBEDOR(30): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") PARA O ORGÃO RECEBEDOR >= ORGÃO MURAVE: " + r.Texto(0) +
               ", CONTA CONTRAPARTIDA: " + r.Texto(1) + ", NAT CONTRAPARTIDA: " + r.Texto(2) + ", DATA LANÇAMENTO: " +
               r.Texto(3) + ", CONTA CONTABIL: " + r.contaContabil + entidade(r) + "!";
    };
    d.linhaNaoEncontrado = [entidade](const LinhaDiario&, const LinhaStaging& r) {
        return "ORGAORECEBEDOR(30): ORGÃO RECEBEDOR >= ORGÃO MURAVE: " + r.Texto(0) + ", CONTA CONTABIL: " +
               r.contaContabil + ", CONTRAPARTIDA: " + r.Texto(1) + ", NAT CONTRAPARTIDA: " + r.Texto(2) +
               ", DATA LANÇAMENTO: " + r.Texto(3) + entidade(r) + " COM SALDO DE " + Valor(r.saldoInicial) +
               " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    // the closing months' detail check groups by body, counterpart and entry date alone (not the nature)
    d.colunasDetalhe = {{"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR", nullptr},
                        {"CONDIA_TCE.BALCOC", "BALCOC", nullptr},
                        {kDataXml, "DATA_XML", nullptr}};
    // Here k follows colunasDetalhe and not the staged keys: k[2] is the entry date, whereas
    // r.Texto(2) in the messages above is the nature. A NULL part prints as nothing.
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; ORGÃO RECEBEDOR: " + k[0].value_or("") +
               "; CONTRAPARTIDA: " + k[1].value_or("") + "; DATA LANÇAMENTO: " + k[2].value_or("") +
               " == SALDO: " + saldo;
    };
    // Pairs each column with the line shown when it is blank. BALCO and UG are covered too,
    // although neither is part of the derived key.
    d.listagem = {{"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR", "**Campo Orgão Recebedor (ORGAORECEBEDOR) não pode ser vazio"},
                  {"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"},
                  {"CONDIA_TCE.BALCOC", "BALCOC", "**Campo Contrapartida (BALCOC) não pode ser vazio"},
                  {"CONDIA_TCE.NATCONTRAPARTIDA", "NATCONTRAPARTIDA",
                   "**Campo Natureza Contrapartida (NATCONTRAPARTIDA) não pode ser vazio"},
                  {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data de Referência (DATA_XML) não pode ser vazio"},
                  {"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"}};
    // The item carries entidadeMurave, while the messages above name entidadeQvor; the two must
    // not be exchanged.
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemOrgaoRecebedor v;
        v.entidade = r.entidadeMurave;
        // The body was staged as text by derivaChaves, so it is turned back into a number for the
        // item.
        v.orgao = Inteiro(r.Texto(0));
        v.contrapartidaVP = r.Texto(1);
        v.codigoTipoLancamento = r.Texto(2);
        v.dataLancamento = r.Texto(3);
        pecas::EscreveDaLinha(g, r, v);
    };
    return d;
}

// ---- (36) ContrapartidaVariacoesPatrimoniais ----
DescritorTipo Tipo36() {
    // Without the body each staged index is one lower than in type 30: 0 counterpart, 1 nature, 2
    // entry date.
    DescritorTipo d = Contrapartida(false);
    d.expressaoTabela = "CONTRAPARTIDAVP";
    d.linhaInvertido = [](const LinhaDiario&, const LinhaStaging& r) {
        return "CONTRAPARTIDAVP(36): CONTA CONTRAPARTIDA: " + r.Texto(0) + ", NATUREZA CONTRAPARTIDA: " + r.Texto(1) +
               ", DATA LANÇAMENTO: " + r.Texto(2) + ", CONTA CONTABIL: " + r.contaContabil +
               ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return "(36)CONTRAPARTIDAVP: SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") PARA A CONTA CONTRAPARTIDA: " + r.Texto(0) + ", NAT CONTRAPARTIDA: " +
               r.Texto(1) + ", DATA LANÇAMENTO: " + r.Texto(2) + ", CONTA CONTABIL: " + r.contaContabil +
               ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor) + "!";
    };
    d.linhaNaoEncontrado = [](const LinhaDiario&, const LinhaStaging& r) {
        return "(36)CONTRAPARTIDAVP: CONTRAPARTIDA VP >= CONTA CONTABIL: " + r.contaContabil + ", CONTRAPARTIDA: " +
               r.Texto(0) + ", NAT CONTRAPARTIDA: " + r.Texto(1) + ", DATA LANÇAMENTO: " + r.Texto(2) +
               ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor) + " COM SALDO DE " + Valor(r.saldoInicial) +
               " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    // the closing months' detail check groups by the counterpart and the entry date alone (not the nature)
    d.colunasDetalhe = {{"CONDIA_TCE.BALCOC", "BALCOC", nullptr}, {kDataXml, "DATA_XML", nullptr}};
    // With two detail columns k[1] is the date, although index 1 of a staged row is the nature.
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; CONTRAPARTIDA: " + k[0].value_or("") +
               "; DATA LANÇAMENTO: " + k[1].value_or("") + " == SALDO: " + saldo;
    };
    d.listagem = {{"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"},
                  {"CONDIA_TCE.BALCOC", "BALCOC", "**Campo Contrapartida (BALCOC) não pode ser vazio"},
                  {"CONDIA_TCE.NATCONTRAPARTIDA", "NATCONTRAPARTIDA",
                   "**Campo Natureza de Contrapartida (NATCONTRAPARTIDA) não pode ser vazio"},
                  {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data de Referência (DATA_XML) não pode ser vazio"},
                  {"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"}};
    // Same mapping as type 30 without the body, with the indexes moved down by one.
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemContrapartidaVariacoesPatrimoniais v;
        v.entidade = r.entidadeMurave;
        v.contrapartidaVP = r.Texto(0);
        v.codigoTipoLancamento = r.Texto(1);
        v.dataLancamento = r.Texto(2);
        pecas::EscreveDaLinha(g, r, v);
    };
    return d;
}

}  // namespace qvor::monthly::contacorrente
