/*
 * Toggles the selection mark of the current row of each record kind and marks records as sent by
 * hand. A status of 'X' is a mark, 'N' or blank is no mark, and 'S' means sent and can't be marked
 * again here. The marking methods commit to the database first, then repeat the value in the
 * memory table and adjust the kind's counter; the Exec and DocFiscal kinds stop after the limit
 * check. The Bloqueia methods share one frame that draws a batch number, runs the writes in one
 * transaction and reloads the rows. That frame turns a failure into false plus MsgErro, while
 * marking lets database exceptions through.
 */
#include "bids/uDm_SelecaoLicit.h"

#include <exception>
#include <functional>
#include <string>

#include "DataModules/tdm/BaseDados.h"
#include "bids/uDm_SelecaoLicit_Comum.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

// The record selection's marks for the next generation and its manual sends.

namespace qvor::bids {

using namespace selecao;

// ---- marks ----

// The bid keeps its own mark: it writes the bid register's copy with it, in one transaction.
bool TdmSelecaoLicit::AtualizaStatusLicitacao(const std::string& Campo) {
    // False is returned in one case, a new mark that would pass the limit. A closed or empty
    // table, another column or a bid already at 'S' gives true with nothing changed, so true is no
    // proof that the mark moved.
    const char* status = ColunaEnvio(DestinoEnvio::Licitacao, CampoEnvio::Status);
    if (!CdsLic.IsOpen() || CdsLic.IsEmpty() || Campo != status) return true;
    const std::string atual = Trim(Texto(CdsLic, status));
    if (atual == "S") return true;
    // The call toggles: 'X' turns into 'N', while 'N' or blank turns into 'X'.
    const bool marca = atual != "X";
    // Unmarking skips this test, so a full selection can still be reduced. The mark that brings
    // vContLic up to kLimiteSelecao passes, and the next one is refused before anything is
    // written.
    if (marca && vContLic + 1 > kLimiteSelecao) return false;
    const std::string novo = marca ? "X" : "N";
    const db::Value pk = CdsLic.FieldByName("PK_CADLICITACAO").AsValue();
    const std::string pkCadlic = Trim(Texto(CdsLic, "PK_CADLIC"));

    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard g(tr);
    db::Query q(dm_.Conexao, "sqlAtualiza");
    q.SetTransaction(&tr);
    q.SetSQL(std::string("UPDATE ") + Descritor(DestinoEnvio::Licitacao).tabela + " SET " + status +
             " = :STATUS, CADLIC = 'S' WHERE PK_CADLICITACAO = :PK" + dm_.FiltraDB("", "AND"));
    q.ParamByName("STATUS").SetString(novo);
    q.ParamByName("PK").SetValue(pk);
    q.ExecSQL();
    // Without PK_CADLIC there is no register row to address, so the second update is skipped. With
    // it, both updates run in the same transaction and take the same mark.
    if (!pkCadlic.empty()) {
        q.SetSQL(std::string("UPDATE ") + Descritor(DestinoEnvio::LicitacaoCadastro).tabela + " SET " +
                 ColunaEnvio(DestinoEnvio::LicitacaoCadastro, CampoEnvio::Status) +
                 " = :STATUS WHERE PK_CADLIC = :PK" + dm_.FiltraDB("", "AND"));
        q.ParamByName("STATUS").SetString(novo);
        q.ParamByName("PK").SetString(pkCadlic);
        q.ExecSQL();
    }
    g.Commit();

    // The memory row and the counter follow the commit, so an exception from either update leaves
    // both as they were and in step with the database.
    CdsLic.Edit();
    CdsLic.FieldByName(status).SetString(novo);
    if (!pkCadlic.empty()) CdsLic.FieldByName("CADLIC").SetString("S");
    CdsLic.Post();
    CdsLic.CommitUpdates();
    vContLic += marca ? 1 : -1;
    return true;
}

// Tells whether the current row may change its mark: the table has a row, Campo is the kind's
// status column and the row is not sent yet. The open and empty tests come first because the
// status is read from the current row.
bool TdmSelecaoLicit::Marcavel(TipoSelecao t, const std::string& Campo) const {
    auto& self = const_cast<TdmSelecaoLicit&>(*this);
    db::MemTable& cds = self.Cds(t);
    const char* status = ColunaStatus(t);
    return cds.IsOpen() && !cds.IsEmpty() && Campo == status && Trim(Texto(cds, status)) != "S";
}

// With `grava` false nothing is stored and the counter stays put; the result then says just
// whether one more mark would fit under the limit. As with the bid, true also covers a row that
// can't be marked.
bool TdmSelecaoLicit::AtualizaStatus(TipoSelecao t, const std::string& Campo, bool grava) {
    if (!Marcavel(t, Campo)) return true;
    const bool marca = Trim(Texto(Cds(t), ColunaStatus(t))) != "X";
    if (marca && Contador(t) + 1 > kLimiteSelecao) return false;
    if (grava) GravaMarca(t, marca ? "X" : "N");
    return true;
}

void TdmSelecaoLicit::GravaMarca(TipoSelecao t, const std::string& novo) {
    db::MemTable& cds = Cds(t);
    const char* status = ColunaStatus(t);
    // The old mark is read before the update because the counter moves on a real change alone: 'N'
    // to 'X' adds one, 'X' to 'N' takes one off, and 'X' written over 'X' leaves it alone.
    const bool eraMarcado = Trim(Texto(cds, status)) == "X";
    const db::Value pk = cds.FieldByName(Chave(t)).AsValue();
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard g(tr);
    db::Query q(dm_.Conexao, "sqlAtualiza");
    q.SetTransaction(&tr);
    q.SetSQL(std::string("UPDATE ") + Descritor(DestinoDe(t)).tabela + " SET " + status + " = :STATUS WHERE " +
             Chave(t) + " = :PK" + dm_.FiltraDB("", "AND"));
    q.ParamByName("STATUS").SetString(novo);
    q.ParamByName("PK").SetValue(pk);
    q.ExecSQL();
    g.Commit();
    // The memory row is brought up to date after the commit. Done earlier, a failed update would
    // leave a mark on it that the database does not have.
    cds.Edit();
    cds.FieldByName(status).SetString(novo);
    cds.Post();
    cds.CommitUpdates();
    const bool marcado = novo == "X";
    if (marcado && !eraMarcado) ++Contador(t);
    if (!marcado && eraMarcado) --Contador(t);
}

bool TdmSelecaoLicit::AtualizaStatusAjuste(const std::string& Campo) {
    // The checks below apply when the adjustment is about to be marked. One already at 'X' goes
    // straight to the toggle, so it can be unmarked whatever its state.
    if (Marcavel(TipoSelecao::Ajuste, Campo) && Trim(Texto(CdsAjuste, "ENVIOU")) != "X") {
        // Runs before CdsAjusteEmp and APTO_A_ENVIAR are read, so both tests see the state the
        // scroll handler leaves for this row.
        CdsAjusteAfterScroll();
        const std::string apto = Trim(Texto(CdsAjuste, "APTO_A_ENVIAR"));
        std::string msg;
        // The first match wins: a CONTRATO with no commitment rows gets its own message whatever
        // letter APTO_A_ENVIAR holds. A value other than E, D, V, C or L leaves msg empty and the
        // mark goes ahead.
        if (os::Maiusculas(Trim(Texto(CdsAjuste, "NOMEINSTR"))) == "CONTRATO" &&
            (!CdsAjusteEmp.IsOpen() || CdsAjusteEmp.IsEmpty()))
            msg = "A prestação de contas do ajuste de instrumento CONTRATO deve ser feito apenas quando existir "
                  "EMPENHO já realizado";
        else if (apto == "E")
            msg = "O ajuste não pode ser selecionado pois a licitação precisa ser enviada ao tribunal de contas antes "
                  "do ajuste";
        else if (apto == "D")
            msg = "O ajuste do tipo Empenho não pode ser selecionado pois não tem nenhum empenho vinculado";
        else if (apto == "V")
            msg = "O ajuste do tipo Empenho não pode ser selecionado pois o valor do empenho deve ser maior que zero";
        else if (apto == "C")
            msg = "O ajuste do tipo contrato não pode ser selecionado pois não tem nenhum contrato vinculado";
        else if (apto == "L")
            msg = "O ajuste do tipo contrato não pode ser selecionado pois não tem nenhuma licitação gerada pelo "
                  "contrato";
        // Returns true although nothing was marked: false is kept for the limit, and the reason
        // has already been shown to the user here.
        if (!msg.empty()) {
            shell::MostraMensagem(msg, ui::TipoDialogo::Informacao, {ui::Botao::OK});
            return true;
        }
    }
    return AtualizaStatus(TipoSelecao::Ajuste, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusEmpenho(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::Empenho, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusAditivo(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::Aditivo, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusRegObra(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::RegObra, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusPag(const std::string& Campo) { return AtualizaStatus(TipoSelecao::Pag, Campo, true); }
// Passes `grava` as false, so this checks the limit without storing a mark or counting it;
// AtualizaStatusDoc does the same.
bool TdmSelecaoLicit::AtualizaStatusExec(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::Exec, Campo, false);
}
bool TdmSelecaoLicit::AtualizaStatusDoc(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::DocFiscal, Campo, false);
}

// Adds the row counts of the two document tables for one commitment and sub-number. Two rows in
// NOTA and one in VIEWLIQ_DOCFISCAL give 3; a document held in both tables counts twice.
std::int64_t TdmSelecaoLicit::DocumentosDaLiquidacao(const std::string& pkemp, const std::string& numsub) {
    std::int64_t total = 0;
    for (const char* tabela : {"NOTA", "VIEWLIQ_DOCFISCAL"}) {
        db::Query q(dm_.Conexao, "QrAtualiza");
        q.SetSQL(std::string("SELECT COUNT(*) AS QTD FROM ") + tabela + " WHERE PKEMP = :PKEMP AND NUMSUB = :NUMSUB" +
                 dm_.FiltraDB("", "AND"));
        q.ParamByName("PKEMP").SetString(pkemp);
        q.ParamByName("NUMSUB").SetString(numsub);
        q.Open();
        total += q.FieldByName("QTD").AsInt64();
    }
    return total;
}

// ---- manual sending ----

namespace {
// The status, date and batch of the current row's own record.
std::string SqlEnviado(DestinoEnvio d, const char* chave, const std::string& particao, const char* outras = "") {
    // `outras` and `particao` are pasted in as they are: the first must start with a comma, as in
    // ", CADLIC = 'S'", and the second with AND. The caller binds DATA, LOTE and PK.
    return std::string("UPDATE ") + Descritor(d).tabela + " SET " + ColunaEnvio(d, CampoEnvio::Status) + " = 'S', " +
           ColunaEnvio(d, CampoEnvio::Data) + " = :DATA, " + ColunaEnvio(d, CampoEnvio::Lote) + " = :LOTE" + outras + " WHERE " +
           chave + " = :PK" + particao;
}
// Marks the current row of kind `t` as sent, with the date and batch.
void EnviaProprio(db::Connection& c, db::Transaction& tr, db::Dataset& cds, TipoSelecao t, const std::string& particao,
                  const std::string& lote, const std::string& hoje, const char* outras = "") {
    // The key comes from the current row of `cds`, so that cursor must still be on the record
    // being sent.
    Executa(c, tr, SqlEnviado(De(t).destino, De(t).chave, particao, outras),
            {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PK", cds.FieldByName(De(t).chave).AsValue()}});
}
}  // namespace

bool TdmSelecaoLicit::Bloqueia(
    TipoSelecao t, const std::function<void(db::Transaction&, const std::string&, const std::string&)>& escreve) {
    // Frame for sending one record by hand. `escreve` replaces the default single update when a
    // kind has related records; it gets the open transaction, the batch number and today's date,
    // and must write the kind's own record too. An empty table counts as success with nothing to
    // do.
    LimparMsgs();
    db::MemTable& cds = Cds(t);
    if (!cds.IsOpen() || cds.IsEmpty()) return true;
    const char* status = t == TipoSelecao::DocFiscal ? "ENVIOU_TCE" : ColunaStatus(t);  // the document's own status
    if (Trim(Texto(cds, status)) == "S") {
        MsgErro = De(t).jaEnviado;
        return false;
    }
    bool ok = true;
    try {
        db::Transaction tr(dm_.Conexao);
        // The counter is reserved before the transaction starts and its next number is drawn
        // inside it, so the number and the records that carry it are committed together.
        TContadoresEnvio::Reserva(tr, {De(t).lote});
        tr.Start();
        TContadoresEnvio contadores(tr, Particao());
        const std::string lote = std::to_string(contadores.Proximo(De(t).lote));
        if (escreve)
            escreve(tr, lote, Hoje());
        else
            EnviaProprio(dm_.Conexao, tr, cds, t, dm_.FiltraDB("", "AND"), lote, Hoje());
        tr.Commit();
    } catch (const std::exception& e) {
        MsgErro = MensagemFalha(e);
        ok = false;
    }
    // Reloads after success and failure alike, so the rows shown reflect what the database holds
    // and not what was attempted.
    Recarrega(t);
    return ok;
}

bool TdmSelecaoLicit::BloqueiaLicitacao() {
    return Bloqueia(TipoSelecao::Licitacao,
                    [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
                        // the bid register's copy first, then the bid, which records that its copy was written
                        const std::string pkCadlic = Trim(Texto(CdsLic, "PK_CADLIC"));
                        const std::string p = dm_.FiltraDB("", "AND");
                        if (!pkCadlic.empty())
                            Executa(dm_.Conexao, tr, SqlEnviado(DestinoEnvio::LicitacaoCadastro, "PK_CADLIC", p),
                                    {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PK", V(pkCadlic)}});
                        EnviaProprio(dm_.Conexao, tr, CdsLic, TipoSelecao::Licitacao, p, lote, hoje,
                                     pkCadlic.empty() ? "" : ", CADLIC = 'S'");
                    });
}

// The kinds that write only their own record.
bool TdmSelecaoLicit::BloqueiaAjuste() { return Bloqueia(TipoSelecao::Ajuste); }
bool TdmSelecaoLicit::BloqueiaEmp() { return Bloqueia(TipoSelecao::Empenho); }
bool TdmSelecaoLicit::BloqueiaObra() { return Bloqueia(TipoSelecao::RegObra); }
bool TdmSelecaoLicit::BloqueiaPag() { return Bloqueia(TipoSelecao::Pag); }
// Sends an amendment together with the commitments of its contract and term, all under one batch
// number.
bool TdmSelecaoLicit::BloqueiaAdt() {
    return Bloqueia(
        TipoSelecao::Aditivo,
        [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
            // the commitments' numbers as stored, against the amendment's trimmed ones
            const std::string contrato = Trim(Texto(CdsAditivo, "CONTRATO")), termo = Trim(Texto(CdsAditivo, "TERMO"));
            // Blank numbers would not identify a contract term, so the commitments are then left
            // alone. Otherwise an update reaches those at 'N' or blank whose bid is sent, whose
            // budget line exists, whose contract has an adjustment of instrument 'C' and whose net
            // value is positive: 100.00 with 100.00 annulled gives 0 and stays out.
            if (!contrato.empty() && !termo.empty())
                Executa(dm_.Conexao, tr,
                        "UPDATE DESPES D SET D.ENVIOU_TCE = 'S', D.DTENVIO_TCE = :DATA, D.LOTEENVIO_TCE = :LOTE "
                        "WHERE D.CONTRATO = :CONTRATO AND D.TERMO = :TERMO "
                        "AND COALESCE(TRIM(D.ENVIOU_TCE), 'N') IN ('N', '') "
                        "AND EXISTS (SELECT 1 FROM CADLICITACAO CL WHERE CL.PK_CADLICITACAO = D.FK_CADLICITACAO "
                        "AND CL.ENVIOU_TCE = 'S'" + dm_.FiltraDB("CL", "AND") + ") "
                        "AND NOT EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO T WHERE T.PK_CONTRATOSADITAMENTO = "
                        "D.FK_CONTRATOSADITAMENTO AND T.ENVIOU_TCE = 'S'" + dm_.FiltraDB("T", "AND") + ") "
                        "AND EXISTS (SELECT 1 FROM DESDIS DD WHERE DD.PK_DESDIS = D.FK_DESDIS" +
                            dm_.FiltraDB("DD", "AND") + ") "
                        "AND EXISTS (SELECT 1 FROM CONTRATOS CT JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = "
                        "CT.FK_AJUSTE_MURAVE WHERE CT.PK_CONTRATOS = D.FK_CONTRATOS AND A.INSTRUMENTO = 'C'" +
                            dm_.FiltraDB("CT", "AND") + ") "
                        "AND ROUND(D.VADEM - COALESCE(D.ANULA, 0), 2) > 0" + dm_.FiltraDB("D", "AND"),
                        {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"CONTRATO", V(contrato)}, {"TERMO", V(termo)}});
            // Must come after the commitments: the NOT EXISTS above drops those tied to an
            // amendment already at 'S'.
            EnviaProprio(dm_.Conexao, tr, CdsAditivo, TipoSelecao::Aditivo, dm_.FiltraDB("", "AND"), lote, hoje);
        });
}

bool TdmSelecaoLicit::BloqueiaExec() {
    return Bloqueia(TipoSelecao::Exec,
                    [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
                        // Each listed settlement gets the same date and batch as the execution.
                        // The loop moves the cursor of CdsExecLiq, not that of CdsExec, whose
                        // current row is still needed below.
                        if (CdsExecLiq.IsOpen())
                            for (CdsExecLiq.First(); !CdsExecLiq.Eof(); CdsExecLiq.Next())
                                Executa(dm_.Conexao, tr,
                                        SqlEnviado(DestinoEnvio::LiquidacaoExecucao, "PK_VIEWLIQ", dm_.FiltraDB("", "AND")),
                                        {{"DATA", V(hoje)}, {"LOTE", V(lote)},
                                         {"PK", CdsExecLiq.FieldByName("PK_VIEWLIQ").AsValue()}});
                        EnviaProprio(dm_.Conexao, tr, CdsExec, TipoSelecao::Exec, dm_.FiltraDB("", "AND"), lote, hoje);
                    });
}

bool TdmSelecaoLicit::BloqueiaDoc() {
    // Both parts of the key are required, since the update of NOTA finds its rows by them. If
    // either is blank the call clears the messages and returns true without writing or drawing a
    // batch number.
    if (CdsDocFiscal.IsOpen() && !CdsDocFiscal.IsEmpty() &&
        (Trim(Texto(CdsDocFiscal, "PKEMP")).empty() || Trim(Texto(CdsDocFiscal, "NUMSUB")).empty())) {
        LimparMsgs();
        return true;
    }
    return Bloqueia(TipoSelecao::DocFiscal,
                    [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
                        // The values are taken once from the current row and shared by the
                        // updates: NOTA is matched by PKEMP and NUMSUB, VIEWLIQ_DOCFISCAL by the
                        // settlement's key.
                        const db::Value pkemp = V(Trim(Texto(CdsDocFiscal, "PKEMP"))),
                                        numsub = V(Trim(Texto(CdsDocFiscal, "NUMSUB"))),
                                        pk = CdsDocFiscal.FieldByName("PK_VIEWLIQ").AsValue();
                        const std::string p = dm_.FiltraDB("", "AND");
                        Executa(dm_.Conexao, tr,
                                "UPDATE NOTA SET ENVIOU_TCE = 'S', DTENVIO_TCE = :DATA, LOTEENVIO_TCE = :LOTE "
                                "WHERE PKEMP = :PKEMP AND NUMSUB = :NUMSUB" + p,
                                {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PKEMP", pkemp}, {"NUMSUB", numsub}});
                        Executa(dm_.Conexao, tr,
                                "UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = 'S', DTENVIO_TCE = :DATA, "
                                "LOTEENVIO_TCE = :LOTE WHERE FK_VIEWLIQ = :PK" + p,
                                {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PK", pk}});
                        EnviaProprio(dm_.Conexao, tr, CdsDocFiscal, TipoSelecao::DocFiscal, p, lote, hoje);
                    });
}

}  // namespace qvor::bids
