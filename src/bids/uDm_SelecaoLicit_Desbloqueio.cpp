/*
 * Takes records already sent to the TCE back to not sent, one record or a whole batch at a time.
 * Each public unlock reads the keys of its current row, fills a Desbloqueio with SQL text and
 * callbacks, and passes it to Desbloqueia, which runs the shared sequence: status check, dependant
 * check, batch count, questions, batch check, reset, reload. The keys are read up front, so the
 * callbacks work on the row that was current when the unlock began. Refusals and failures come
 * back as false with their text in MsgErro.
 */
#include "bids/uDm_SelecaoLicit.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "bids/uDm_SelecaoLicit_Comum.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

// The record selection's unlocks: a sent record, or its whole batch, taken back to not sent.

namespace qvor::bids {

using namespace selecao;

// ---- unlocking ----

namespace {
// The current row's value of a column; null on an empty view.
db::Value Atual(db::MemTable& c, const char* campo) {
    // The unlocks call this before the status check, so it has to cope with a closed or empty
    // table. A null key never reaches a statement from there, because Desbloqueia refuses an empty
    // view before it runs a callback.
    return !c.IsOpen() || c.IsEmpty() ? db::Value() : c.FieldByName(campo).AsValue();
}
// The current row's text of a column; empty on an empty view.
std::string TextoAtual(db::MemTable& c, const char* campo) {
    return !c.IsOpen() || c.IsEmpty() ? std::string() : Texto(c, campo);
}
// For a bid with PROCLIC 12/2019 the result reads: Deseja desbloquear apenas o processo
// licitatório "12/2019" selecionado?
std::string PerguntaUnica(const char* registro, const std::string& identificacao) {
    return std::string("Deseja desbloquear apenas ") + registro + " \"" + identificacao + "\" selecionado?";
}
// Takes a record's send back: its status to `status` ("NULL" or "'N'"), its date and batch to null; `resto` is
// the WHERE (and any column written after the batch).
std::string SqlDesfaz(DestinoEnvio d, const char* status, const std::string& resto) {
    // Both status and resto are spliced in as SQL, not bound, so callers pass literals. resto
    // follows the last NULL directly and must start with a space or a comma, as in ", CADLIC = 'S'
    // WHERE ...".
    return std::string("UPDATE ") + Descritor(d).tabela + " SET " + ColunaEnvio(d, CampoEnvio::Status) + " = " +
           status + ", " + ColunaEnvio(d, CampoEnvio::Data) + " = NULL, " + ColunaEnvio(d, CampoEnvio::Lote) +
           " = NULL" + resto;
}
// Runs a statement of the batch in `tr` (":LOTE" the batch).
void ExecutaLote(db::Connection& c, db::Transaction& tr, const std::string& sql, const std::string& lote) {
    // Some statements name :LOTE twice, once for their own rows and once in a subquery; the single
    // value bound by name serves both.
    Executa(c, tr, sql, {{"LOTE", V(lote)}});
}
// Takes the batch's records of a destination back (SqlDesfaz by their LOTEENVIO_TCE; `p` the partition condition).
void DesfazLote(db::Connection& c, db::Transaction& tr, DestinoEnvio d, const char* status, const std::string& p,
                const std::string& lote) {
    // The WHERE names LOTEENVIO_TCE literally while the SET part takes its columns from the
    // descriptor, so this suits destinations whose batch column has that name. p comes with its
    // own leading AND.
    ExecutaLote(c, tr, SqlDesfaz(d, status, " WHERE LOTEENVIO_TCE = :LOTE" + p), lote);
}
}  // namespace

// The unlock of one kind: the texts from the kinds' table, the checks and resets its own.
struct TdmSelecaoLicit::Desbloqueio {
    // Reads the current row to word the single question, so it must be built while the record to
    // unlock is still current. Where the kinds' table has no campoUnico, as for payments,
    // perguntaUnica stays empty and the caller has to fill it.
    Desbloqueio(TdmSelecaoLicit& s, TipoSelecao t)
        : tipo(t), naoEnviado(De(t).naoEnviado), colunaLote(ColunaEnvio(De(t).destino, CampoEnvio::Lote)),
          abertura(De(t).abertura), frase(De(t).frase) {
        if (De(t).campoUnico) perguntaUnica = PerguntaUnica(De(t).unico, TextoAtual(s.Cds(t), De(t).campoUnico));
    }
    TipoSelecao tipo;
    const char* naoEnviado;                      // the row is not sent
    // Optional. It looks at the current row alone and runs before any question, so a refusal here
    // stops the batch unlock as well.
    std::function<std::string()> dependente;     // the refusal of a sent dependant, or empty
    // Desbloqueia reads it from the candidate row, and SoProprio also uses it as the column name
    // in its SQL.
    const char* colunaLote;                      // the row's batch column
    // Placed right after "SELECT COUNT(*) AS QTD FROM ", so it starts with a table or a derived
    // table and must contain :LOTE, which is bound every time the count runs.
    std::string tabelaConta;                     // FROM and WHERE of the batch count (":LOTE" the batch)
    std::string abertura;                        // "Deseja desbloquear os "
    const char* frase;                           // "processos licitatórios"
    // Optional. Runs once the user has chosen the batch, to look for sent dependants of its other
    // records, which dependente does not cover.
    std::function<std::string(const std::string&)> checaLote;  // the batch's refusal, or empty
    // Both resets run inside the transaction that Desbloqueia opens and commits. They only execute
    // their statements, and report a failure by letting the exception through.
    std::function<void(db::Transaction&, const std::string&)> resetLote;
    std::string perguntaUnica;                   // the single question (opening, quotes, identification)
    std::function<void(db::Transaction&)> resetUnico;
    // For a kind whose unlock writes only its own record: the batch's rows, or the current one by its key, with the
    // status back to `statusLote` or `statusUnico`.
    void SoProprio(TdmSelecaoLicit& s, const char* statusLote, const char* statusUnico);
};

// Fills the count and both resets from the kind's table entry. It leaves dependente and checaLote
// unset, so a kind that uses only this is refused for its status alone.
void TdmSelecaoLicit::Desbloqueio::SoProprio(TdmSelecaoLicit& s, const char* statusLote, const char* statusUnico) {
    const std::string p = s.dm_.FiltraDB("", "AND");
    const DestinoEnvio destino = De(tipo).destino;
    const char* chave = De(tipo).chave;
    const std::string doLote = std::string(" WHERE ") + colunaLote + " = :LOTE" + p;
    tabelaConta = Descritor(destino).tabela + doLote;
    // The lambdas run after this method has returned, so its locals are copied into them; captured
    // by reference they would dangle. s is the data module, which outlives the unlock, and chave
    // points at text in the static table.
    resetLote = [&s, destino, statusLote, doLote](db::Transaction& tr, const std::string& lote) {
        ExecutaLote(s.dm_.Conexao, tr, SqlDesfaz(destino, statusLote, doLote), lote);
    };
    // Read now, not inside the lambda, so the reset writes the row the question named.
    const db::Value pk = Atual(s.Cds(tipo), chave);
    resetUnico = [&s, destino, statusUnico, chave, p, pk](db::Transaction& tr) {
        Executa(s.dm_.Conexao, tr, SqlDesfaz(destino, statusUnico, std::string(" WHERE ") + chave + " = :PK" + p),
                {{"PK", pk}});
    };
}

// Returns true after a successful reset and also when the user declines both questions, which
// leaves everything as it was. It returns false when a check refuses or the reset throws, with the
// reason in MsgErro. Callers must set tabelaConta, resetLote and resetUnico, since these are used
// without a test.
bool TdmSelecaoLicit::Desbloqueia(const Desbloqueio& d) {
    LimparMsgs();
    db::MemTable& cds = Cds(d.tipo);
    // The open and empty tests come first, so the status is read only when there is a current row.
    // A row marked "X" for the next generation is refused just like one with "N" or null, because
    // only "S" counts as sent.
    if (!cds.IsOpen() || cds.IsEmpty() || Trim(Texto(cds, ColunaStatus(d.tipo))) != "S") {
        MsgErro = d.naoEnviado;
        return false;
    }
    if (d.dependente) {
        const std::string m = d.dependente();
        if (!m.empty()) {
            MsgErro = m;
            return false;
        }
    }
    // A question is asked only when the batch holds two or more records. With no batch number, or
    // a count of 0 or 1, emLote stays false and the current record is reset without a dialog.
    const std::string lote = Trim(Texto(cds, d.colunaLote));
    bool emLote = false;
    if (!lote.empty()) {
        db::Query q(dm_.Conexao, "cdsBusca_1");
        q.SetSQL("SELECT COUNT(*) AS QTD FROM " + d.tabelaConta);
        q.ParamByName("LOTE").SetString(lote);
        q.Open();
        const std::int64_t qtd = q.FieldByName("QTD").AsInt64();
        if (qtd >= 2) {
            // With qtd 12 and batch 7 a bid's question reads: Deseja desbloquear os "12" processos
            // licitatórios do Lote de Geração Número "7"?
            const std::string pergunta = d.abertura + "\"" + std::to_string(qtd) + "\" " + d.frase +
                                         " do Lote de Geração Número \"" + lote + "\"?";
            // Any answer but Sim moves on to the single question, and any answer but Sim there
            // leaves at once, before the transaction and the reload.
            if (shell::PerguntaMensagem(pergunta, ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                        ui::Botao::Nao) == ui::ResultadoModal::Sim)
                emLote = true;
            else if (shell::PerguntaMensagem(d.perguntaUnica, ui::TipoDialogo::Confirmacao,
                                             {ui::Botao::Sim, ui::Botao::Nao},
                                             ui::Botao::Nao) != ui::ResultadoModal::Sim)
                return true;
        }
    }
    // The check on the current row has already passed, but another record of the batch may still
    // have a sent dependant. One such record refuses the whole batch, so a batch is never taken
    // back in part.
    if (emLote && d.checaLote) {
        const std::string m = d.checaLote(lote);
        if (!m.empty()) {
            MsgErro = m;
            return false;
        }
    }
    bool ok = true;
    // A reset may update several tables, and one transaction keeps them in step. An exception from
    // any statement skips Commit and becomes the text of MsgErro.
    try {
        db::Transaction tr(dm_.Conexao);
        db::TransactionGuard g(tr);
        if (emLote)
            d.resetLote(tr, lote);
        else
            d.resetUnico(tr);
        g.Commit();
    } catch (const std::exception& e) {
        MsgErro = MensagemFalha(e);
        ok = false;
    }
    // Done after a failure too, so the loaded rows show what the database holds. The early returns
    // above have written nothing and need no reload.
    Recarrega(d.tipo);
    return ok;
}

namespace {
std::string NaoPermitido(const std::string& segunda) { return "Desbloqueio não permitido!!!" + Cr() + segunda; }
}  // namespace

// The first row of a check (its fields by name), or none.
namespace {
// Binds the values by name and tells whether the query gives a row. When linhas is passed, each
// row adds a text such as "Empenho: 123/1" with a line break, so that query must select both NEMPG
// and NUMSUB.
bool Existe(db::Connection& c, const std::string& sql, const std::vector<std::pair<const char*, db::Value>>& valores,
            std::vector<std::string>* linhas = nullptr) {
    db::Query q(c, "FDAux");
    q.SetSQL(sql);
    for (const auto& [nome, v] : valores) q.ParamByName(nome).SetValue(v);
    q.Open();
    if (linhas)
        for (q.First(); !q.Eof(); q.Next())
            linhas->push_back("Empenho: " + Texto(q, "NEMPG") + "/" + Texto(q, "NUMSUB") + Cr());
    return !q.IsEmpty();
}
// Turns the entity code into a number, so "01" and "1" compare equal. An empty text would make
// stoll throw, and so could 19 digits, which may exceed 64 bits; both cases give -1 instead. Up to
// 18 digits always fit.
db::Value Entidade(const std::string& empresa) {
    const std::string e = shell::SoNumeros(empresa);
    return db::Value(static_cast<std::int64_t>(e.empty() || e.size() > 18 ? -1 : std::stoll(e)));
}
}  // namespace

// A bid cannot go back while an adjustment made from it is still sent. The reset covers two
// records, the bid and its register row, and the batch check repeats the adjustment test for every
// bid of the batch.
bool TdmSelecaoLicit::DesbloqueiaLicitacao() {
    const db::Value pk = Atual(CdsLic, "PK_CADLICITACAO");
    // Empty when the bid has no register row; the single reset then leaves CADLIC and the register
    // alone.
    const std::string pkCadlic = Trim(TextoAtual(CdsLic, "PK_CADLIC"));
    const std::string p = dm_.FiltraDB("", "AND");
    const std::string ajustes = "Existem Ajustes - Contrato/Empenho enviados ao TCE!!!";
    Desbloqueio d(*this, TipoSelecao::Licitacao);
    d.dependente = [this, pk, ajustes]() -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 A.PK_AJUSTE_MURAVE FROM AJUSTE_MURAVE A WHERE A.FK_CADLICITACAO = :PK "
                   "AND A.ENVIOU = 'S'" + dm_.FiltraDB("A", "AND"),
                   {{"PK", pk}}))
            return NaoPermitido(ajustes);
        return {};
    };
    d.tabelaConta = "CADLICITACAO WHERE LOTEENVIO_TCE = :LOTE" + p;
    // Names the process of the first bid that blocks the batch, ahead of the refusal. The LEFT
    // JOIN keeps a bid without a register row in the check; its process number then shows as empty
    // text.
    d.checaLote = [this, ajustes](const std::string& lote) -> std::string {
        db::Query q(dm_.Conexao, "QrAtualiza");
        q.SetSQL("SELECT FIRST 1 C.PROCLIC FROM AJUSTE_MURAVE A "
                 "JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO "
                 "LEFT JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC "
                 "WHERE CL.LOTEENVIO_TCE = :LOTE AND A.ENVIOU = 'S'" + dm_.FiltraDB("CL", "AND") +
                 dm_.FiltraDB("A", "AND"));
        q.ParamByName("LOTE").SetString(lote);
        q.Open();
        if (q.Eof()) return {};
        return "Processo Licitatório: " + Texto(q, "PROCLIC") + Cr() + NaoPermitido(ajustes);
    };
    // the bid's reset writes CADLIC = 'S' before its send columns, the single one after them
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        ExecutaLote(dm_.Conexao, tr,
                    "UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                    "WHERE LOTEENVIO_TCE = :LOTE" + p, lote);
        // The register rows are found by their own batch number, not through the bids, so this
        // still works after the bids' batch has been cleared.
        DesfazLote(dm_.Conexao, tr, DestinoEnvio::LicitacaoCadastro, "NULL", p, lote);
    };
    d.resetUnico = [this, p, pk, pkCadlic](db::Transaction& tr) {
        // With a register row the statement ends "= NULL, CADLIC = 'S' WHERE PK_CADLICITACAO =
        // :PK"; without one it goes straight from the batch column to the WHERE.
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Licitacao, "NULL",
                          std::string(pkCadlic.empty() ? "" : ", CADLIC = 'S'") + " WHERE PK_CADLICITACAO = :PK" + p),
                {{"PK", pk}});
        if (!pkCadlic.empty())
            Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::LicitacaoCadastro, "NULL", " WHERE PK_CADLIC = :PK" + p),
                    {{"PK", V(pkCadlic)}});
    };
    return Desbloqueia(d);
}

// An adjustment is either a contract or a commitment, and this decides how its DESPES rows are
// reached and which send type they carry. Sent amendments, liquidations and separately sent
// commitments each refuse the unlock, in that order. The commitments sent together with the
// adjustment go back with it.
bool TdmSelecaoLicit::DesbloqueiaAjuste() {
    db::MemTable& c = CdsAjuste;
    const bool vazio = !c.IsOpen() || c.IsEmpty();
    const db::Value pk = Atual(c, "PK_AJUSTE_MURAVE");
    // Only the first letter counts, whatever its case: "Contrato" gives true, and "Empenho", an
    // empty text or an empty view gives false.
    const bool contrato = !vazio && os::Maiusculas(Trim(Texto(c, "NOMEINSTR"))).rfind("C", 0) == 0;
    const std::string p = dm_.FiltraDB("", "AND");
    // the key of the adjustment's first contract, read before the questions
    db::Value primeiroContrato;
    // If the adjustment has no contract, the key stays null. The single reset then compares
    // FK_CONTRATOS with null, which is never true in SQL, so no commitment is changed.
    if (!vazio && contrato) {
        db::Query q(dm_.Conexao, "sqlBusca");
        q.SetSQL("SELECT FIRST 1 PK_CONTRATOS FROM CONTRATOS WHERE FK_AJUSTE_MURAVE = :PK" + p);
        q.ParamByName("PK").SetValue(pk);
        q.Open();
        if (!q.Eof()) primeiroContrato = q.FieldByName("PK_CONTRATOS").AsValue();
    }
    Desbloqueio d(*this, TipoSelecao::Ajuste);
    d.dependente = [this, pk]() -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 T.PK_CONTRATOSADITAMENTO FROM CONTRATOSADITAMENTO T JOIN CONTRATOS CT ON "
                   "CT.PK_CONTRATOS = T.FK_CONTRATOS" + MesmaParticao("CT", "T") +
                       " WHERE CT.FK_AJUSTE_MURAVE = :PK AND CT.EMPRESA = :EMPRESA AND T.ENVIOU_TCE = 'S'" +
                       dm_.FiltraDB("T", "AND"),
                   {{"PK", pk}, {"EMPRESA", Entidade(_empresa)}}))
            return NaoPermitido("Existem Aditamentos enviados ao TCE!!!");
        // A commitment points to its adjustment through a contract or directly, so the same query
        // runs once with each join, whatever the instrument. Its joins are inner and it tests five
        // statuses: a liquidation blocks only when the bid, adjustment, commitment, execution and
        // the liquidation itself are all "S".
        for (const char* ligacao : {"JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS AND CT.FK_AJUSTE_MURAVE = :PK "
                                    "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE",
                                    "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE "
                                    "AND D.FK_AJUSTE_MURAVE = :PK"}) {
            std::vector<std::string> linhas;
            Existe(dm_.Conexao,
                   std::string("SELECT D.NEMPG, L.NUMSUB FROM VIEWLIQ L JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES") +
                       MesmaParticao("D", "L") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS " + ligacao +
                       " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO "
                       "JOIN AJUSTE_MURAVE_EXECUCAO E ON E.PK_AJUSTE_MURAVE_EXECUCAO = L.FK_AJUSTE_MURAVE_EXECUCAO "
                       "WHERE CL.ENVIOU_TCE = 'S' AND A.ENVIOU = 'S' AND D.ENVIOU_TCE = 'S' AND L.ENVIOU_TCE = 'S' "
                       "AND E.ENVIOU_TCE = 'S'" + dm_.FiltraDB("L", "AND"),
                   {{"PK", pk}}, &linhas);
            // The vector is tested instead of the result of Existe, because the message lists
            // every blocking liquidation under the refusal.
            if (!linhas.empty()) {
                std::string m = NaoPermitido("Existem Liquidações enviadas ao TCE!!!") + Cr();
                for (const auto& l : linhas) m += l;
                return m;
            }
        }
        // Commitments of type 'C' went out with the contract and the reset takes them back, so
        // they do not block. A null or blank type is read as 'A' and does block; without the
        // COALESCE, a null compared with 'C' would be unknown and the row would slip through.
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 D.PK_DESPES FROM DESPES D JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" +
                       MesmaParticao("DD", "D") + " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" +
                       MesmaParticao("CT", "D") +
                       " WHERE CT.FK_AJUSTE_MURAVE = :PK AND DD.EMPRESA = :EMPRESA AND D.ENVIOU_TCE = 'S' "
                       "AND COALESCE(NULLIF(TRIM(D.ENVIO_TIPO_TCE), ''), 'A') <> 'C'" + dm_.FiltraDB("D", "AND"),
                   {{"PK", pk}, {"EMPRESA", Entidade(_empresa)}}))
            return NaoPermitido("Existem Empenhos enviados ao TCE!!!");
        return {};
    };
    d.tabelaConta = "AJUSTE_MURAVE WHERE LOTEENVIO_TCE = :LOTE" + p;
    // The value of ENVIO_TIPO_TCE that marks a commitment as sent along with its adjustment. Both
    // resets filter on it.
    const std::string tipoEnvio = contrato ? "C" : "E";
    // A commitment must match the batch number, the send type and an adjustment of the batch. One
    // sent on its own under the same number therefore stays sent.
    d.resetLote = [this, p, contrato, tipoEnvio](db::Transaction& tr, const std::string& lote) {
        // the commitments sent with the batch's adjustments first, while the adjustments still carry the batch
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES D SET D.ENVIOU_TCE = 'N', D.DTENVIO_TCE = NULL, D.ENVIO_TIPO_TCE = NULL "
                "WHERE D.ENVIOU_TCE = 'S' AND D.LOTEENVIO_TCE = :LOTE AND D.ENVIO_TIPO_TCE = :TIPO AND " +
                    std::string(contrato ? "D.FK_CONTRATOS IN (SELECT CT.PK_CONTRATOS FROM CONTRATOS CT JOIN "
                                           "AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE WHERE "
                                           "A.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("A", "AND") + ")"
                                         : "D.FK_AJUSTE_MURAVE IN (SELECT A.PK_AJUSTE_MURAVE FROM AJUSTE_MURAVE A "
                                           "WHERE A.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("A", "AND") + ")") +
                    dm_.FiltraDB("D", "AND"),
                {{"LOTE", V(lote)}, {"TIPO", V(tipoEnvio)}});
        DesfazLote(dm_.Conexao, tr, DestinoEnvio::Ajuste, "'N'", p, lote);
    };
    d.resetUnico = [this, p, pk, contrato, primeiroContrato, tipoEnvio](db::Transaction& tr) {
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::Ajuste, "'N'", " WHERE PK_AJUSTE_MURAVE = :PK" + p),
                {{"PK", pk}});
        // No batch condition here: the commitments are found by the contract or adjustment key,
        // and the status and type keep those sent in another way out of it.
        Executa(dm_.Conexao, tr,
                std::string("UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL WHERE ") +
                    (contrato ? "FK_CONTRATOS" : "FK_AJUSTE_MURAVE") +
                    " = :PK AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = :TIPO" + p,
                {{"PK", contrato ? primeiroContrato : pk}, {"TIPO", V(tipoEnvio)}});
    };
    return Desbloqueia(d);
}

// Sets neither dependente nor checaLote, so an amendment is refused only when it is not sent. Its
// commitments of type 'A' go back with it.
bool TdmSelecaoLicit::DesbloqueiaAditivo() {
    const std::string p = dm_.FiltraDB("", "AND");
    Desbloqueio d(*this, TipoSelecao::Aditivo);
    // The inner joins count only amendments whose contract has both a bid and an adjustment of
    // that same bid, all in one partition.
    d.tabelaConta = "CONTRATOSADITAMENTO T JOIN CONTRATOS CT ON CT.PK_CONTRATOS = T.FK_CONTRATOS" +
                    MesmaParticao("CT", "T") +
                    " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = CT.FK_CADLICITACAO" + MesmaParticao("CL", "T") +
                    " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE AND A.FK_CADLICITACAO = "
                    "CT.FK_CADLICITACAO" + MesmaParticao("A", "T") + " WHERE T.LOTEENVIO_TCE = :LOTE" +
                    dm_.FiltraDB("T", "AND");
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        // like the executions' liquidations below, but amendment-sent commitments only, their status back to null
        ExecutaLote(dm_.Conexao, tr,
                    "UPDATE DESPES D SET D.ENVIOU_TCE = NULL, D.DTENVIO_TCE = NULL, D.LOTEENVIO_TCE = NULL "
                    "WHERE D.LOTEENVIO_TCE = :LOTE AND D.ENVIO_TIPO_TCE = 'A' AND D.FK_CONTRATOSADITAMENTO IN (SELECT "
                    "T.PK_CONTRATOSADITAMENTO FROM CONTRATOSADITAMENTO T WHERE T.LOTEENVIO_TCE = :LOTE" +
                        dm_.FiltraDB("T", "AND") + ")" + dm_.FiltraDB("D", "AND"), lote);
        // Must come last: the subquery above finds the amendments by LOTEENVIO_TCE, which this
        // clears. In the other order it would find none and their commitments would stay sent.
        DesfazLote(dm_.Conexao, tr, DestinoEnvio::Aditamento, "NULL", p, lote);
    };
    const db::Value pk = Atual(CdsAditivo, "PK_CONTRATOSADITAMENTO");
    const db::Value pkContrato = Atual(CdsAditivo, "PK_CONTRATOS");
    // The single row goes to 'N' where the batch goes to null. Both count as not sent, because the
    // status check accepts nothing but "S".
    d.resetUnico = [this, p, pk, pkContrato](db::Transaction& tr) {
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Aditamento, "'N'", " WHERE PK_CONTRATOSADITAMENTO = :PK" + p), {{"PK", pk}});
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL, LOTEENVIO_TCE = NULL "
                "WHERE FK_CONTRATOS = :CT AND FK_CONTRATOSADITAMENTO = :PK AND ENVIOU_TCE = 'S' "
                "AND ENVIO_TIPO_TCE = 'A'" + p,
                {{"CT", pkContrato}, {"PK", pk}});
    };
    return Desbloqueia(d);
}

// A commitment with a sent liquidation cannot go back. The count, the batch check and the batch
// reset all use the condition in proprios, so the number in the question, the refusal and the rows
// written refer to the same set.
bool TdmSelecaoLicit::DesbloqueiaEmpenho() {
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(CdsEmpenho, "PK_DESPES");
    // The batch of the commitments tab: its own commitments, never those sent with a contract or an amendment,
    // nor those a commitment adjustment sent ("E" too) in its batch of the same number.
    const std::string proprios =
        " AND COALESCE(D.ENVIO_TIPO_TCE, '') NOT IN ('C', 'A') AND NOT (COALESCE(D.ENVIO_TIPO_TCE, '') = 'E' AND "
        "EXISTS (SELECT 1 FROM AJUSTE_MURAVE AJ WHERE AJ.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE AND AJ.INSTRUMENTO = "
        "'E' AND TRIM(AJ.LOTEENVIO_TCE) = :LOTE" + dm_.FiltraDB("AJ", "AND") + "))";
    // the commitment's liquidations sent: of the row, or of the batch
    const std::string liquidacoes =
        "SELECT FIRST 1 L.PK_VIEWLIQ FROM VIEWLIQ L JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES" +
        MesmaParticao("D", "L") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" + MesmaParticao("DD", "L");
    Desbloqueio d(*this, TipoSelecao::Empenho);
    d.dependente = [this, pk, liquidacoes]() -> std::string {
        if (Existe(dm_.Conexao, liquidacoes + " WHERE L.FK_DESPES = :PK AND L.ENVIOU_TCE = 'S'" + dm_.FiltraDB("L", "AND"),
                   {{"PK", pk}}))
            return NaoPermitido("Existem Liquidações enviadas ao TCE!!!");
        return {};
    };
    // proprios needs the alias D and brings another :LOTE. For batch 7 it keeps a commitment with
    // a null type, drops types 'C' and 'A', and drops an 'E' only when its adjustment is of
    // instrument 'E' and also carries batch 7.
    d.tabelaConta = "DESPES D WHERE D.LOTEENVIO_TCE = :LOTE" + proprios + dm_.FiltraDB("D", "AND");
    d.checaLote = [this, proprios, liquidacoes](const std::string& lote) -> std::string {
        // proprios is applied here too; otherwise a liquidation of a commitment outside this
        // batch's own set, but with the same number, would refuse it.
        if (Existe(dm_.Conexao,
                   liquidacoes + " WHERE D.LOTEENVIO_TCE = :LOTE AND L.ENVIOU_TCE = 'S'" + proprios +
                       dm_.FiltraDB("L", "AND"),
                   {{"LOTE", V(lote)}}))
            return NaoPermitido("Existem Liquidações enviadas ao TCE!!!");
        return {};
    };
    d.resetLote = [this, proprios](db::Transaction& tr, const std::string& lote) {
        ExecutaLote(dm_.Conexao, tr,
                    "UPDATE DESPES D SET D.ENVIOU_TCE = NULL, D.DTENVIO_TCE = NULL, D.LOTEENVIO_TCE = NULL "
                    "WHERE D.LOTEENVIO_TCE = :LOTE" + proprios + dm_.FiltraDB("D", "AND"), lote);
    };
    // Found by key alone, so it applies whatever the send type was, and clears that type along
    // with the date and batch.
    d.resetUnico = [this, p, pk](db::Transaction& tr) {
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL, LOTEENVIO_TCE = NULL "
                "WHERE PK_DESPES = :PK" + p,
                {{"PK", pk}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaRegObra() {
    Desbloqueio d(*this, TipoSelecao::RegObra);
    d.SoProprio(*this, "NULL", "NULL");  // the works register takes its status back to null for the single row too
    return Desbloqueia(d);
}

// An execution goes back together with its liquidations, unless one of them has a sent invoice.
// Liquidations are reached by ID for the current row and by the execution's foreign key for a
// batch.
bool TdmSelecaoLicit::DesbloqueiaExec() {
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(CdsExec, "PK_AJUSTE_MURAVE_EXECUCAO");
    // The liquidations' AJUSTEEXEC is compared with this ID, not with the primary key, so the
    // unlock needs both values.
    const db::Value id = Atual(CdsExec, "ID");
    // Ends without a WHERE on purpose: the row check adds only a condition, while the batch check
    // first adds one more join. Invoices match liquidations on PKEMP, NUMSUB and DB together.
    const std::string notas = "SELECT FIRST 1 N.PK_NOTA FROM NOTA N JOIN VIEWLIQ L ON L.PKEMP = N.PKEMP AND "
                              "L.NUMSUB = N.NUMSUB AND L.DB = N.DB JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES" +
                              MesmaParticao("D", "N") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" +
                              MesmaParticao("DD", "N");
    Desbloqueio d(*this, TipoSelecao::Exec);
    d.dependente = [this, notas, id]() -> std::string {
        if (Existe(dm_.Conexao, notas + " WHERE L.AJUSTEEXEC = :ID AND N.ENVIOU_TCE = 'S'" + dm_.FiltraDB("N", "AND"),
                   {{"ID", id}}))
            return NaoPermitido("Existem Notas Fiscais enviadas ao TCE!!!");
        return {};
    };
    d.tabelaConta = "AJUSTE_MURAVE_EXECUCAO WHERE LOTEENVIO_TCE = :LOTE" + p;
    d.checaLote = [this, notas](const std::string& lote) -> std::string {
        if (Existe(dm_.Conexao,
                   notas + " JOIN AJUSTE_MURAVE_EXECUCAO E ON E.PK_AJUSTE_MURAVE_EXECUCAO = "
                           "L.FK_AJUSTE_MURAVE_EXECUCAO" + MesmaParticao("E", "N") +
                       " WHERE E.LOTEENVIO_TCE = :LOTE AND N.ENVIOU_TCE = 'S'" + dm_.FiltraDB("N", "AND"),
                   {{"LOTE", V(lote)}}))
            return NaoPermitido("Existem Notas Fiscais enviadas ao TCE!!!");
        return {};
    };
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        // the liquidations sent with the batch's executions, not those of a fiscal-document batch of that number
        ExecutaLote(dm_.Conexao, tr,
                    "UPDATE VIEWLIQ L SET L.ENVIOU_TCE = 'N', L.DTENVIO_TCE = NULL, L.LOTEENVIO_TCE = NULL "
                    "WHERE L.LOTEENVIO_TCE = :LOTE AND L.FK_AJUSTE_MURAVE_EXECUCAO IN (SELECT "
                    "E.PK_AJUSTE_MURAVE_EXECUCAO FROM AJUSTE_MURAVE_EXECUCAO E WHERE E.LOTEENVIO_TCE = :LOTE" +
                        dm_.FiltraDB("E", "AND") + ")" + dm_.FiltraDB("L", "AND"), lote);
        // Last for the same reason as with the amendments: the liquidations' subquery still needs
        // the batch number on the executions.
        DesfazLote(dm_.Conexao, tr, DestinoEnvio::Execucao, "NULL", p, lote);
    };
    d.resetUnico = [this, p, pk, id](db::Transaction& tr) {
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Execucao, "'N'", " WHERE PK_AJUSTE_MURAVE_EXECUCAO = :PK" + p), {{"PK", pk}});
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::LiquidacaoExecucao, "'N'", " WHERE AJUSTEEXEC = :ID" + p),
                {{"ID", id}});
    };
    return Desbloqueia(d);
}

// The current row is a liquidation, but its batch also sits on its invoices (NOTA) and other
// documents (VIEWLIQ_DOCFISCAL), so each reset writes three tables. A sent payment of the
// liquidation refuses the unlock.
bool TdmSelecaoLicit::DesbloqueiaDocFiscal() {
    db::MemTable& c = CdsDocFiscal;
    const bool vazio = !c.IsOpen() || c.IsEmpty();
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(c, "PK_VIEWLIQ");
    // Invoices have no liquidation key in these queries; this pair of texts finds them, while the
    // other documents use PK_VIEWLIQ.
    const db::Value pkemp = vazio ? db::Value() : V(Trim(Texto(c, "PKEMP")));
    const db::Value numsub = vazio ? db::Value() : V(Trim(Texto(c, "NUMSUB")));
    // the liquidations whose invoice or other document carries the batch
    const std::string doLote =
        "(EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB AND N.DB = L.DB AND "
        "N.LOTEENVIO_TCE = :LOTE) OR EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL V WHERE V.FK_VIEWLIQ = L.PK_VIEWLIQ AND "
        "V.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("V", "AND") + "))";
    Desbloqueio d(*this, TipoSelecao::DocFiscal);
    const std::string pagamentos = NaoPermitido("Existem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
    d.dependente = [this, pk, pagamentos]() -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 S.PK_DESSUB FROM DESSUB S WHERE S.FK_VIEWLIQ = :PK AND S.ENVIOU_TCE = 'S'" +
                       dm_.FiltraDB("S", "AND"),
                   {{"PK", pk}}))
            return pagamentos;
        return {};
    };
    {
        // Builds four branches: i = 0 invoices through a contract, 1 other documents through a
        // contract, 2 invoices tied directly to an adjustment, 3 other documents tied directly.
        // Either table takes the alias N, so the partition conditions are the same text in each.
        // UNION ALL is needed because an invoice and another document may share a key number, and
        // a plain UNION would merge them.
        std::string u;
        for (int i = 0; i < 4; ++i) {
            const bool nota = i % 2 == 0, contrato = i < 2;
            u += std::string(i ? " UNION ALL " : "") + "SELECT N.PK_" + (nota ? "NOTA" : "VIEWLIQ_DOCFISCAL") +
                 " AS K FROM " + (nota ? "NOTA N JOIN VIEWLIQ L ON L.PKEMP = N.PKEMP AND L.NUMSUB = N.NUMSUB AND "
                                          "L.DB = N.DB"
                                       : "VIEWLIQ_DOCFISCAL N JOIN VIEWLIQ L ON L.PK_VIEWLIQ = N.FK_VIEWLIQ") +
                 " JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES" + MesmaParticao("D", "N") +
                 " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO" + MesmaParticao("CL", "N") +
                 " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" + MesmaParticao("DD", "N") +
                 (contrato ? " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" + MesmaParticao("CT", "N") +
                                 " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE"
                           : std::string(" JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE")) +
                 MesmaParticao("A", "N") +
                 " LEFT JOIN AJUSTE_MURAVE_EXECUCAO E ON E.PK_AJUSTE_MURAVE_EXECUCAO = L.FK_AJUSTE_MURAVE_EXECUCAO" +
                 " WHERE N.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("N", "AND");
        }
        // The count is of documents, not liquidations: one liquidation with two invoices in the
        // batch gives 2 and already brings up the batch question.
        d.tabelaConta = "(" + u + ") X";
    }
    // One sent payment on any liquidation with a document in the batch refuses all of it.
    d.checaLote = [this, doLote, pagamentos](const std::string& lote) -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 S.PK_DESSUB FROM DESSUB S JOIN VIEWLIQ L ON L.PK_VIEWLIQ = S.FK_VIEWLIQ" +
                       MesmaParticao("L", "S") + " WHERE S.ENVIOU_TCE = 'S' AND " + doLote + dm_.FiltraDB("S", "AND"),
                   {{"LOTE", V(lote)}}))
            return pagamentos;
        return {};
    };
    d.resetLote = [this, p, doLote](db::Transaction& tr, const std::string& lote) {
        // The liquidations go first, because doLote recognises them by the batch number still on
        // their documents; once the loop below clears it, none would match. ENVIOU_TCE is left as
        // it is, since it belongs to the send made with the execution.
        ExecutaLote(dm_.Conexao, tr,
                    "UPDATE VIEWLIQ L SET L.ENVIOU_DOC_TCE = NULL, L.DTENVIO_DOC_TCE = NULL, L.LOTEENVIO_TCE = NULL "
                    "WHERE L.LOTEENVIO_TCE = :LOTE AND " + doLote + dm_.FiltraDB("L", "AND"), lote);
        for (DestinoEnvio documento : {DestinoEnvio::Nota, DestinoEnvio::DocumentoFiscalLiq})
            DesfazLote(dm_.Conexao, tr, documento, "NULL", p, lote);
    };
    // Uses three different keys for one row: the liquidation by its own key, the invoices by PKEMP
    // and NUMSUB, the other documents by FK_VIEWLIQ. Each status goes to 'N'.
    d.resetUnico = [this, p, pk, pkemp, numsub](db::Transaction& tr) {
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::DocumentoFiscal, "'N'", " WHERE PK_VIEWLIQ = :PK" + p),
                {{"PK", pk}});
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Nota, "'N'", " WHERE PKEMP = :PKEMP AND NUMSUB = :NUMSUB" + p),
                {{"PKEMP", pkemp}, {"NUMSUB", numsub}});
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::DocumentoFiscalLiq, "'N'", " WHERE FK_VIEWLIQ = :PK" + p), {{"PK", pk}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaPagamento() {
    Desbloqueio d(*this, TipoSelecao::Pag);
    d.SoProprio(*this, "NULL", "'N'");
    // The kinds' table has no identifying column for payments, since it takes two. For commitment
    // 123 and instalment 1 the question reads: Deseja desbloquear apenas o pagamento do empenho:
    // "123, parcela: 1" selecionado?
    d.perguntaUnica = PerguntaUnica(De(TipoSelecao::Pag).unico,
                                    TextoAtual(CdsPag, "NEMPG") + ", parcela: " + TextoAtual(CdsPag, "NUMSUB"));
    return Desbloqueia(d);
}

}  // namespace qvor::bids
