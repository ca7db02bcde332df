// The Fase 5 batch list of TDmMuraveFase5: the batches (the shared batch list over the Fase 5 tables),
// the Fase 5 agreements with their latest document and the sending history of the current agreement.
//
// A delivered document is one in "Armazenado", "Manual" or "Validado"; earlier and later compare the
// DTLAN of the batches. A document is a rectification when an earlier batch holds a delivered document
// of the same agreement and kind, and substituted when a later batch does.
#include "MURAVE/servicos/uDmMuraveFase5.h"

#include <stdexcept>

#include "MURAVE/relatorios/RelatorioFase5.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::servicos {
namespace {

// NULL reads as an empty string, so the list filters and the history parameter can compare plain
// text. A NULL column never equals a typed code, because those conditions are added only for
// non-empty text.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

// EXISTS: a delivered document of the agreement and kind of document `doc` (of batch `lote`) in a batch
// earlier ("<") or later (">") than that one.
std::string EntregueEmOutroLote(int part, const std::string& doc, const std::string& lote, const char* comparacao) {
    // Both D2 and L2 carry the partition filter, so a document of another partition never counts.
    // The caller's aliases go into the text as they stand, so `doc` and `lote` must differ from D2
    // and L2, which would hide them inside the subquery. Only the other document must be
    // delivered; the status of `doc` itself is not tested. The comparison is strict, so two
    // batches with the same DTLAN are neither earlier nor later than each other.
    const auto P = [part](const char* a) { return pcasp::FiltraDBParticao(part, a, "AND"); };
    return "EXISTS (SELECT 1 FROM ZMV_FASE5_LOTE_DOC D2 INNER JOIN ZMV_FASE5_LOTE_ENVIO L2"
           " ON L2.PK_ZMV_FASE5_LOTE_ENVIO = D2.FK_ZMV_FASE5_LOTE_ENVIO WHERE D2.COD_CADCONV = " + doc + ".COD_CADCONV"
           " AND D2.TIPO = " + doc + ".TIPO AND D2.STATUS IN ('Armazenado', 'Manual', 'Validado') AND L2.DTLAN " +
           comparacao + " " + lote + ".DTLAN" + P("D2") + P("L2") + ")";
}

// The situation of document `doc` of batch `lote`: substituted, rectification or original.
std::string SituacaoDocumento(int part, const std::string& doc, const std::string& lote) {
    // Later batches are tested first, so a document with delivered ones on both sides is
    // "Substituido", not "Retificacao". With delivered documents in batches of days 1, 2 and 3,
    // the first two are "Substituido" and the third is "Retificacao". TRIM removes the blanks that
    // a CASE over literals of different lengths can carry, which would break exact comparisons
    // such as the one in TextoSituacaoEnvio.
    return "CAST(TRIM(CASE WHEN " + EntregueEmOutroLote(part, doc, lote, ">") + " THEN 'Substituido' WHEN " +
           EntregueEmOutroLote(part, doc, lote, "<") + " THEN 'Retificacao' ELSE 'Original' END) AS VARCHAR(20))";
}

// Whether some document of batch LE satisfies the condition over its alias D3.
std::string AlgumDocumento(int part, const std::string& condicao) {
    // The condition is pasted after AND, so it must stand as one term, as the EXISTS of
    // EntregueEmOutroLote does. The alias LE comes from the enclosing query over the batches.
    return "EXISTS (SELECT 1 FROM ZMV_FASE5_LOTE_DOC D3 WHERE D3.FK_ZMV_FASE5_LOTE_ENVIO = LE.PK_ZMV_FASE5_LOTE_ENVIO" +
           pcasp::FiltraDBParticao(part, "D3", "AND") + " AND " + condicao + ")";
}

// These columns apply the document rules to a whole batch: one matching document is enough. A
// batch can therefore show RETIFICADO 'S' and the situation "Substituido" at once, when earlier
// and later batches both hold delivered counterparts. The list of agreement codes is cut to 255
// characters before the CAST, which would otherwise fail on a longer list, so the last code shown
// may be incomplete.
std::string ColunasDerivadasFase5(int part) {
    const std::string retificado = AlgumDocumento(part, EntregueEmOutroLote(part, "D3", "LE", "<"));
    return "(SELECT CAST(SUBSTRING(COALESCE(LIST(DISTINCT D4.COD_CADCONV, ', '), '') FROM 1 FOR 255) AS VARCHAR(255))"
           " FROM ZMV_FASE5_LOTE_DOC D4 WHERE D4.FK_ZMV_FASE5_LOTE_ENVIO = LE.PK_ZMV_FASE5_LOTE_ENVIO" +
           pcasp::FiltraDBParticao(part, "D4", "AND") + ") AS CONVENIOS_NUM,\n"
           "  CAST(IIF(" + retificado + ", 'S', 'N') AS VARCHAR(1)) AS RETIFICADO,\n"
           "  CAST(TRIM(CASE WHEN " + AlgumDocumento(part, EntregueEmOutroLote(part, "D3", "LE", ">")) +
           " THEN 'Substituido' WHEN " + retificado + " THEN 'Retificacao' ELSE 'Original' END) AS VARCHAR(20))"
           " AS SITUACAO_ENVIO";
}

// One row comes back per Fase 5 agreement, even with no document, thanks to the LEFT JOINs. UD is
// its latest document by DTSTATUS, with undated ones last and the highest key deciding ties; UL is
// that document's batch. Envios are counted as distinct batches, so two documents of one batch
// count once. Delivered documents in two batches give 'S' and "Retificacao"; in one batch, 'N' and
// "Original"; a document that was never delivered also gives "Original", and no document gives
// "Pendente".
std::string SqlConvenios(int part) {
    const auto P = [part](const char* a) { return pcasp::FiltraDBParticao(part, a, "AND"); };
    const std::string documentos = "FROM ZMV_FASE5_LOTE_DOC X WHERE X.COD_CADCONV = C.CONVENIO" + P("X");
    const std::string entregues = "(SELECT COUNT(DISTINCT X.FK_ZMV_FASE5_LOTE_ENVIO) " + documentos +
                                  " AND X.STATUS IN ('Armazenado', 'Manual', 'Validado'))";
    return "SELECT C.PK_CADCONV, C.CONVENIO, C.NUMCONV, C.ESPECIF AS OBJETO, C.DATA, C.VALOR,\n"
           "  C.TIPO_AJUSTE_MURAVE_F5 AS TIPO_AJUSTE, C.EH_AJUSTE_MURAVE_F5, C.EMPRESA,\n"
           "  COALESCE(F.NOME, '') AS FORNECEDOR_NOME, COALESCE(F.INSMF, '') AS FORNECEDOR_CNPJ,\n"
           "  COALESCE(C.FASE5_STATUS_ENVIO, 'N') AS FASE5_STATUS_ENVIO,\n"
           "  COALESCE(CAST(C.EMPRESA AS VARCHAR(11)), '') || ' - ' || COALESCE(UL.EMPRESA_NOME, F.NOME, '') AS NOME_EMPRESA,\n"
           "  CAST(COALESCE(UD.STATUS, 'Não Gerado') AS VARCHAR(25)) AS STATUS_MURAVE,\n"
           "  COALESCE(UD.COD_AJUSTE, '') AS COD_AJUSTE, COALESCE(UD.PROTOCOLO, '') AS ULTIMO_PROTOCOLO,\n"
           "  UL.DTLAN AS ULTIMO_ENVIO,\n"
           "  (SELECT COUNT(DISTINCT X.FK_ZMV_FASE5_LOTE_ENVIO) " + documentos + ") AS TOTAL_ENVIOS,\n"
           "  CAST(IIF(" + entregues + " > 1, 'S', 'N') AS VARCHAR(1)) AS RETIFICADO,\n"
           "  CAST(TRIM(CASE WHEN " + entregues + " > 1 THEN 'Retificacao' WHEN EXISTS (SELECT 1 " + documentos +
           ") THEN 'Original' ELSE 'Pendente' END) AS VARCHAR(20)) AS SITUACAO_ENVIO\n"
           "FROM CADCONV C\n"
           "LEFT JOIN DESFOR F ON F.PK_DESFOR = C.FK_CODIF" + P("F") + "\n"
           "LEFT JOIN ZMV_FASE5_LOTE_DOC UD ON UD.PK_ZMV_FASE5_LOTE_DOC = (SELECT FIRST 1 X.PK_ZMV_FASE5_LOTE_DOC " +
           documentos + " ORDER BY X.DTSTATUS DESC NULLS LAST, X.PK_ZMV_FASE5_LOTE_DOC DESC)\n"
           "LEFT JOIN ZMV_FASE5_LOTE_ENVIO UL ON UL.PK_ZMV_FASE5_LOTE_ENVIO = UD.FK_ZMV_FASE5_LOTE_ENVIO" + P("UL") + "\n"
           "WHERE C.EH_AJUSTE_MURAVE_F5 = 'S'" + P("C") + "\n"
           "ORDER BY C.DATA DESC, C.CONVENIO DESC";
}

// The caller must bind :CONVENIO before opening, as HistoricoConvenio does. Rows run from the
// newest batch to the oldest, with the document key settling equal dates. Retification and
// situation are worked out for each document, so they may differ from the batch-wide values of the
// batch list.
std::string SqlHistorico(int part) {
    const auto P = [part](const char* a) { return pcasp::FiltraDBParticao(part, a, "AND"); };
    return "SELECT D.PK_ZMV_FASE5_LOTE_DOC, D.FK_ZMV_FASE5_LOTE_ENVIO, LE.CODIGO AS LOTE_CODIGO, LE.DTLAN AS DTGERACAO,\n"
           "  D.TIPO, D.PROTOCOLO, D.DTENVIO, D.STATUS, D.DTSTATUS, D.MENSAGEM, D.COD_AJUSTE, LE.AMBIENTE,\n"
           "  LE.NOME AS USUARIO,\n"
           "  CAST(IIF(" + EntregueEmOutroLote(part, "D", "LE", "<") + ", 'S', 'N') AS VARCHAR(1)) AS RETIFICADO,\n"
           "  " + SituacaoDocumento(part, "D", "LE") + " AS SITUACAO_ENVIO\n"
           "FROM ZMV_FASE5_LOTE_DOC D\n"
           "INNER JOIN ZMV_FASE5_LOTE_ENVIO LE ON LE.PK_ZMV_FASE5_LOTE_ENVIO = D.FK_ZMV_FASE5_LOTE_ENVIO" + P("LE") + "\n"
           "WHERE D.COD_CADCONV = :CONVENIO" + P("D") + "\n"
           "ORDER BY LE.DTLAN DESC, D.PK_ZMV_FASE5_LOTE_DOC DESC";
}

// A closed query counts as empty and is never asked for its rows.
bool Vazia(db::Query& q) { return !q.IsOpen() || q.IsEmpty(); }

}  // namespace

// The values are positional and must follow the field order of TDefinicaoListaLotes. The column
// list and ColunasDerivadasFase5 both rely on the batch table having the alias LE.
const TDefinicaoListaLotes& DefinicaoListaLotesFase5() {
    static const TDefinicaoListaLotes d{
        FaseEnvio::Fase5,
        "ZMV_FASE5_LOTE_ENVIO",
        "PK_ZMV_FASE5_LOTE_ENVIO",
        "ZMV_FASE5_LOTE_DOC",
        "PK_ZMV_FASE5_LOTE_DOC",
        "FK_ZMV_FASE5_LOTE_ENVIO",
        "LE.PK_ZMV_FASE5_LOTE_ENVIO, LE.DB, LE.CODIGO, LE.ENTIDADE, LE.ENTIDADE_NOME, LE.ENTIDADE_CNPJ, LE.EMPRESA,\n"
        "  LE.EMPRESA_NOME, LE.EMPRESA_CNPJ, LE.DTLAN, LE.LOGIN, LE.NOME, LE.CPF, LE.AMBIENTE",
        ColunasDerivadasFase5,
        "PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, COD_CADCONV, JSON, PROTOCOLO, DTENVIO, STATUS, "
        "DTSTATUS, MENSAGEM, COD_AJUSTE",
        "MURAVE_F5_EXCLUIR",
        "excluir lotes da Fase V",
        true,
        [] { return TMURAVEServicoFase5::PodeEnviar(); },
        [](const std::vector<std::int64_t>& k, const std::string& e, const std::string& s) {
            TMURAVEServicoFase5::EnviaDocumentos(k, e, s);
        },
        [](const std::vector<std::string>& p, const std::string& e, const std::string& s) {
            TMURAVEServicoFase5::ConsultaProtocolos(p, e, s);
        },
    };
    return d;
}

// Only the displayed text gets accents. SQL and filters keep working with the unaccented values,
// and "Original" and "Pendente" pass through unchanged.
std::string TextoSituacaoEnvio(const std::string& situacao) {
    if (situacao == "Retificacao") return "Retificação";
    if (situacao == "Substituido") return "Substituído";
    return situacao;
}

// The list and both queries are dropped first and then built together, so a non-null lista_ means
// that the other two exist as well. Without a connection all three stay null and Lista() raises.
// The queries are only prepared with their SQL here; Pesquisar opens them.
void TDmMuraveFase5::CriaLista() {
    historico_.reset();
    convenios_.reset();
    lista_.reset();
    if (!contexto_.conexao) return;
    TContextoListaLotes c;
    // Copies just the services part of the context; connection and partition are filled in
    // separately below.
    static_cast<TServicosListaLotes&>(c) = contexto_.lotes;
    c.conexao = contexto_.conexao;
    c.particao = contexto_.particao;
    lista_ = std::make_unique<TListaLotes>(DefinicaoListaLotesFase5(), std::move(c));
    convenios_ = std::make_unique<db::Query>(*contexto_.conexao, "qryConvenios");
    convenios_->SetSQL(SqlConvenios(contexto_.particao));
    historico_ = std::make_unique<db::Query>(*contexto_.conexao, "qryHistorico");
    historico_->SetSQL(SqlHistorico(contexto_.particao));
}

TListaLotes& TDmMuraveFase5::Lista() {
    if (!lista_) throw std::runtime_error("A lista de lotes da Fase V não tem conexão com a base de dados.");
    return *lista_;
}

db::Query& TDmMuraveFase5::qryConsLotesEnvio() { return Lista().Lotes(); }
db::Query& TDmMuraveFase5::qryConvenios() {
    // Called for its exception alone: it stops a null convenios_ from being dereferenced.
    Lista();
    return *convenios_;
}
db::Query& TDmMuraveFase5::qryHistorico() {
    Lista();
    return *historico_;
}

void TDmMuraveFase5::Avisa() {
    if (OnListasAtualizadas) OnListasAtualizadas();
}

// The search runs last because it reads the controls that the two steps before it fill and clear.
void TDmMuraveFase5::Start() {
    AtualizaAPI();
    UpdateCombo();
    LimparFiltros();
    Pesquisar();
}

void TDmMuraveFase5::UpdateCombo() { Lista().UpdateCombo(Controls, ItensEntidadesLotes(*entidades_)); }

void TDmMuraveFase5::LimparFiltros() { TListaLotes::LimparFiltros(Controls); }

// Drops the filter of the previous search and reopens, so the agreements are read again from the
// database.
void TDmMuraveFase5::AbreConvenios() {
    db::Query& q = qryConvenios();
    q.ClearFilter();
    if (q.IsOpen()) q.Close();
    q.Open();
}

// The controls narrow the batches through the shared list, while the agreements are loaded whole
// and filtered in memory, where every condition must hold. The history depends on the current
// agreement, so it is loaded only after the filter is set and the cursor is on the first row.
void TDmMuraveFase5::Pesquisar() {
    Lista().Pesquisar(Controls);
    AbreConvenios();
    // the agreements: the code as text, the date, the entity text or its code, the hidden substituted ones
    std::vector<std::function<bool(db::Dataset&)>> condicoes;
    const auto& c = Controls;
    if (c.edtCodigo) {
        const std::string t = os::Aparar(c.edtCodigo->Texto());
        if (!t.empty()) condicoes.push_back([t](db::Dataset& d) { return Texto(d.FieldByName("CONVENIO")) == t; });
    }
    if (c.dtedtGeracao && c.dtedtGeracao->Data() > 0) {
        // The time of day is dropped: a picker at 10 May 14:30 becomes 10 May 00:00, so an
        // agreement dated 10 May still passes. Agreements without a date are left out.
        const db::TDateTime data = db::DateOf(c.dtedtGeracao->Data());
        condicoes.push_back([data](db::Dataset& d) {
            const db::Field& f = d.FieldByName("DATA");
            return !f.IsNull() && f.AsDateTime() >= data;
        });
    }
    if (c.cbbEntidade && c.cbbEntidade->Indice() >= 0) {
        const std::string t = os::Aparar(c.cbbEntidade->Texto());
        // The code is what stands before the first hyphen: "12 - Prefeitura" gives "12", and a
        // text without a hyphen is taken whole. Matching either the full text or the code keeps an
        // agreement whose name is written differently from the combo's.
        const size_t traco = t.find('-');
        const std::string codigo = os::Aparar(traco == std::string::npos ? t : t.substr(0, traco));
        if (!t.empty())
            condicoes.push_back([t, codigo](db::Dataset& d) {
                return Texto(d.FieldByName("NOME_EMPRESA")) == t || Texto(d.FieldByName("EMPRESA")) == codigo;
            });
    }
    if (c.chkOcultarSubstituidos && c.chkOcultarSubstituidos->Marcado())
        condicoes.push_back([](db::Dataset& d) { return Texto(d.FieldByName("SITUACAO_ENVIO")) != "Substituido"; });
    // The conditions are captured by value because the filter outlives this call. With none there
    // is nothing to set, as AbreConvenios has already cleared the old filter.
    if (!condicoes.empty())
        qryConvenios().SetFilter([condicoes](db::Dataset& d) {
            for (const auto& f : condicoes)
                if (!f(d)) return false;
            return true;
        });
    qryConvenios().First();
    HistoricoConvenio();
    Avisa();
}

// The history is closed before the test, so with no current agreement it stays closed instead of
// showing the rows of the previous one.
void TDmMuraveFase5::HistoricoConvenio() {
    db::Query& h = qryHistorico();
    if (h.IsOpen()) h.Close();
    db::Query& c = qryConvenios();
    if (Vazia(c)) return;
    h.ParamByName("CONVENIO").SetString(Texto(c.FieldByName("CONVENIO")));
    h.Open();
}

void TDmMuraveFase5::AtualizaListas() {
    // after a send or a consult: the open lists again, on the same rows; a failure leaves them as they were
    try {
        if (!lista_) return;
        lista_->Atualiza();
        db::Query& c = *convenios_;
        if (c.IsOpen()) {
            // The key is read before Close, while the row is still there; -1 marks an empty list,
            // with no row to return to.
            const std::int64_t marca = c.IsEmpty() ? -1 : c.FieldByName("PK_CADCONV").AsInt64();
            c.Close();
            c.Open();
            if (marca >= 0) c.Locate("PK_CADCONV", db::Value(marca));
            // Runs after Locate, so that the history follows the restored agreement. A history
            // that was closed stays closed.
            if (historico_->IsOpen()) HistoricoConvenio();
        }
        Avisa();
    } catch (...) {
    }
}

void TDmMuraveFase5::Edit() {
    db::Query& q = qryConsLotesEnvio();
    if (Vazia(q)) throw std::runtime_error("Não há dados para editar");
    VisualizarLote(q.FieldByName("PK_ZMV_FASE5_LOTE_ENVIO").AsInt64());
}

// The combo and both lists are loaded again once the window callback returns, even when no
// callback is set.
void TDmMuraveFase5::VisualizarLote(std::int64_t lote) {
    if (lote <= 0) throw std::runtime_error("Não há lote selecionado para visualizar");
    if (Janelas.abreManutencao) Janelas.abreManutencao(lote);
    UpdateCombo();
    Pesquisar();
}

void TDmMuraveFase5::Delete() {
    // the agreements count the deleted batch's documents no more
    if (Lista().Delete()) Pesquisar();
}

void TDmMuraveFase5::ImprimirRelatorio(const std::string& arquivo) {
    // Raises when there is no connection, before the pointer is dereferenced on the next line.
    Lista();
    relatorios::ImprimirRelatorioFase5(*contexto_.conexao, contexto_.particao, arquivo);
}

TEstadoAcoes TDmMuraveFase5::EstadoAcoes() { return Lista().EstadoAcoes(Lista().Atual()); }

// Does nothing when no batch is selected, that is, when the key is not positive.
void TDmMuraveFase5::EnviarSelecionado() {
    const TLoteSelecionado sel = Lista().Atual();
    if (sel.chave > 0) Lista().Enviar(sel.chave, Janelas.pedeLogin);
}

// Passes -1 where EnviarSelecionado passes a batch key, and does nothing while the batch list is
// closed or empty.
void TDmMuraveFase5::EnviarTodos() {
    if (!Vazia(qryConsLotesEnvio())) Lista().Enviar(-1, Janelas.pedeLogin);
}

void TDmMuraveFase5::AtualizarSelecionado() {
    const TLoteSelecionado sel = Lista().Atual();
    if (sel.chave > 0) Lista().AtualizarStatus(sel.chave, Janelas.pedeLogin);
}

void TDmMuraveFase5::AtualizarTodos() {
    if (!Vazia(qryConsLotesEnvio())) Lista().AtualizarStatus(-1, Janelas.pedeLogin);
}

}  // namespace qvor::murave::servicos
