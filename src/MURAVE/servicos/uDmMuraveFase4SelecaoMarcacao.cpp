// The marks of the Fase 4 selection: toggling one row and marking or unmarking a whole tab (with the
// refusals and questions on the way), the tab's counters, the record's last JSON and batches, and the
// declaration of a generated document as sent outside the program.
#include <algorithm>
#include <stdexcept>

#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"

namespace qvor::murave::servicos {

namespace {

const std::string kCRLF = "\r\n";
const char* const kTituloSelecao = "Seleção da Nova Fase IV";
const char* const kRegraPrecedencia =
    "O TCE só aceita cada documento depois que o anterior foi armazenado: Edital, Licitação, Ata, Ajuste e Empenho.";
// Indexed by the number IndiceDaTabela returns, so the order must follow tabelas_. The text is
// bound to :TIPO and compared with D.TIPO, so the spelling matters: index 1 searches for
// "Licitacao", without accents.
const char* const kTiposLote[5] = {"Edital", "Licitacao", "Ata", "Ajuste", "Empenho"};

// Opens a query on one record's batch documents: its kind, its key, the entity and the environment.
void AbreDocsDoRegistro(db::Query& q, const char* tipo, const std::string& chave, int empresa, int ambiente) {
    // The caller sets the SQL first, and its text must contain these four parameters.
    q.ParamByName("TIPO").SetString(tipo);
    q.ParamByName("CHAVE").SetString(chave);
    q.ParamByName("EMPRESA").SetInteger(empresa);
    q.ParamByName("AMBIENTE").SetInteger(ambiente);
    q.Open();
}

// Tested before a field is read, so a closed, empty or exhausted dataset is turned away first.
bool ComLinha(db::Dataset& ds) { return ds.IsOpen() && !ds.IsEmpty() && !ds.Eof(); }

// Only Sim counts as consent; any other result of the dialog is a refusal.
bool SimNaoPergunta(const std::string& texto) {
    return shell::PerguntaMensagem(texto, ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                   ui::Botao::Nao) == ui::ResultadoModal::Sim;
}

// FindField lets a table without this column answer false instead of failing. Case and surrounding
// spaces do not matter, so " s " counts as S.
bool SemPncp(db::Dataset& ds) {
    const db::Field* f = ds.FindField("SEM_PNCP");
    return f && os::Maiusculas(os::Aparar(f->AsString())) == "S";
}

// The question of processes not published in the portal: the count and the keys given.
std::string PerguntaSemPncp(size_t quantidade, const std::string& chaves) {
    // The count comes separately because the caller may shorten the key list: for 25 rows
    // SelecionarTodos passes 25 and a text that names only 20 of them.
    return std::to_string(quantidade) + " processo(s) sem publicação no PNCP: " + chaves + "." + kCRLF + kCRLF +
           "A MURAVE orienta publicar no PNCP antes de enviar à Fase IV. Sem o PNCP, o codigoEdital vai com o número "
           "do processo, e o TCE pode recusar." + kCRLF + kCRLF + "Deseja enviar sem o PNCP?";
}

}  // namespace

// Matches by address, so only the module's own tables have an index. A null pointer or another
// dataset gives -1, which callers must check before using the number as an index.
int TDmMuraveFase4Selecao::IndiceDaTabela(const db::Dataset* ADataSet) const {
    for (int i = 0; i < 5; ++i)
        if (ADataSet && ADataSet == tabelas_[static_cast<size_t>(i)].get()) return i;
    return -1;
}

void TDmMuraveFase4Selecao::SelecionaEdital() { AlternarMarcacao(mmtblEditais, _Editais, CampoChaveDoIndice(itEditais)); }
void TDmMuraveFase4Selecao::SelecionaLicitacao() {
    AlternarMarcacao(mmtblLicitacoes, _Licitacoes, CampoChaveDoIndice(itLicitacoes));
}
void TDmMuraveFase4Selecao::SelecionaAta() { AlternarMarcacao(mmtblAtas, _Atas, CampoChaveDoIndice(itAtas)); }
void TDmMuraveFase4Selecao::SelecionaAjuste() { AlternarMarcacao(mmtblAjustes, _Ajustes, CampoChaveDoIndice(itAjustes)); }
void TDmMuraveFase4Selecao::SelecionaEmpenho() {
    AlternarMarcacao(mmtblEmpenhos, _Empenhos, CampoChaveDoIndice(itEmpenhos));
}

// The key list, not the row, decides the direction: a key already in L is unmarked, a missing one
// is marked. The refusal and the questions apply only to marking, and each early return comes
// before the mark, the list adjustment and SelecaoAlterada.
void TDmMuraveFase4Selecao::AlternarMarcacao(db::Dataset& T, TListaSelecao& L, const std::string& K) {
    if (!ComLinha(T)) return;
    const std::string chave = os::Aparar(T.FieldByName(K).AsString());
    const bool marcar = !L.Contem(chave);
    if (marcar) {
        if (RegistroAguardando(T)) {
            // The message is HTML, so the AGUARDANDO text is escaped before it goes between the
            // tags.
            shell::MsgAviso(kTituloSelecao,
                            "Este registro ainda não pode ser selecionado: a etapa anterior não foi concluída.<br>"
                            "Aguardando: <b>" + shell::EscapaHTML(os::Aparar(T.FieldByName("AGUARDANDO").AsString())) +
                                "</b>")
                .Operacao(shell::opProcessamento, "Seleção")
                .Regra(shell::rgFixa, kRegraPrecedencia)
                .Exibir();
            return;
        }
        // Evaluated left to right: the mode is read only for a row without PNCP, and the question
        // appears only in mode P. In another mode the row goes straight on to the next check.
        if (SemPncp(T) && fase4::LerModoSemPncp(Conexao(), Particao()) == 'P' &&
            !SimNaoPergunta(PerguntaSemPncp(1, chave)))
            return;
        // Separate from the PNCP question, so in mode P a row that is both unpublished and already
        // sent needs two confirmations.
        if (StatusEhEnviado(StatusEnvioRegistro(T)) &&
            !SimNaoPergunta("Você tem certeza que irá retificar a prestação de contas já enviada?"))
            return;
    }
    AplicarMarcaRegistro(T, L.Chaves, K, marcar);
    L.AjustaDocumentos();
    SelecaoAlterada();
}

// Marks or unmarks the whole tab first. When marking in mode P, a second pass collects the marked
// rows without PNCP for one joint question, and a third unmarks them if the user declines. The
// number of waiting rows left out is reported at the very end.
void TDmMuraveFase4Selecao::SelecionarTodos(db::Dataset* pDataSet, bool pMarcar) {
    const int i = IndiceDaTabela(pDataSet);
    if (i < 0) return;
    db::Dataset& ds = *pDataSet;
    TListaSelecao& L = ListaDoIndice(i);
    const std::string K = CampoChaveDoIndice(i);
    const TControlesDataset& controles = ControlesTabela[static_cast<size_t>(i)];
    // Asked before any row changes, so a no leaves the tab untouched. Unmarking skips both the
    // search and the question.
    if (pMarcar && ExisteEnviadoNaoMarcado(ds, L.Chaves, K, controles) &&
        !SimNaoPergunta("A pesquisa contém prestações de contas já enviadas. Deseja marcar todos os registros desta "
                        "aba, incluindo os que exigem retificação?"))
        return;
    const int aguardando = MarcarTodosRegistros(ds, L.Chaves, K, pMarcar, controles);
    if (pMarcar && ds.IsOpen() && !ds.IsEmpty() && ds.FindField("SEM_PNCP") &&
        fase4::LerModoSemPncp(Conexao(), Particao()) == 'P') {
        // the marked rows without publication, asked about once
        std::vector<int> linhas;
        std::vector<std::string> chaves;
        // The scan moves the current row, so its place is kept here and handed to RestaurarPosicao
        // on the normal and the failing path alike.
        const int marca = ds.Bookmark();
        if (controles.desliga) controles.desliga();
        try {
            // Rows that were marked before this call also carry S, so they enter the question and
            // a no unmarks them too.
            for (ds.First(); !ds.Eof(); ds.Next())
                if (os::Aparar(ds.FieldByName("ENVIOU_TCE").AsString()) == "S" && SemPncp(ds)) {
                    linhas.push_back(ds.Bookmark());
                    chaves.push_back(os::Aparar(ds.FieldByName(K).AsString()));
                }
        } catch (...) {
            RestaurarPosicao(ds, marca, controles);
            throw;
        }
        RestaurarPosicao(ds, marca, controles);
        if (!chaves.empty()) {
            std::string lista;
            // Names at most 20 keys: 23 keys give the first 20 followed by " e mais 3", while
            // exactly 20 add nothing.
            for (size_t n = 0; n < chaves.size() && n < 20; ++n) lista += (n ? ", " : "") + chaves[n];
            if (chaves.size() > 20) lista += " e mais " + std::to_string(chaves.size() - 20);
            // The position is restored before the dialog opens, so the controls are switched off
            // anew for the unmarking pass. A no unmarks just the collected rows; the others stay
            // marked.
            if (!SimNaoPergunta(PerguntaSemPncp(chaves.size(), lista))) {
                if (controles.desliga) controles.desliga();
                try {
                    for (int linha : linhas) {
                        ds.GotoBookmark(linha);
                        AplicarMarcaRegistro(ds, L.Chaves, K, false);
                    }
                } catch (...) {
                    RestaurarPosicao(ds, marca, controles);
                    throw;
                }
                RestaurarPosicao(ds, marca, controles);
            }
        }
    }
    L.AjustaDocumentos();
    SelecaoAlterada();
    if (aguardando > 0)
        shell::MsgAviso(kTituloSelecao, "<b>" + std::to_string(aguardando) +
                                            "</b> registro(s) aguardam a etapa anterior e não foram marcados.")
            .Operacao(shell::opProcessamento, "Marcar Todos")
            .Regra(shell::rgFixa, kRegraPrecedencia)
            .Exibir();
}

// An index outside 0 to 4 gives an empty text, and a closed table counts zero records. The marked
// total is the size of the key list, not a scan of the rows.
std::string TDmMuraveFase4Selecao::TextoTotalizador(int AIndice) {
    if (AIndice < 0 || AIndice > 4) return {};
    db::MemTable& t = Tabela(AIndice);
    const int registros = t.IsOpen() ? t.RecordCount() : 0;
    const int aguardando = ContarAguardando(t, ControlesTabela[static_cast<size_t>(AIndice)]);
    return TextoTotais(registros, aguardando, static_cast<int>(ListaDoIndice(AIndice).Chaves.size()));
}

// The status is not filtered, so the newest document counts even when it is Invalido or Rejeitado.
// Equal DTSTATUS values are decided by the higher primary key. Without a current row or a document
// the result is an empty string.
std::string TDmMuraveFase4Selecao::UltimoJsonGerado(db::Dataset* ADataSet, const std::string& pEmpresa) {
    const int i = IndiceDaTabela(ADataSet);
    if (i < 0 || !ComLinha(*ADataSet)) return {};
    const std::string chave = os::Aparar(ADataSet->FieldByName(CampoChaveDoIndice(i)).AsString());
    db::Query q(Conexao());
    q.SetSQL("SELECT FIRST 1 D.JSON FROM ZMV_FASE4_LOTE_DOC D\n"
             "INNER JOIN ZMV_FASE4_LOTE_ENVIO E ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO\n"
             "WHERE D.TIPO = :TIPO AND D.PROCLIC = :CHAVE AND E.EMPRESA = :EMPRESA AND E.AMBIENTE = :AMBIENTE" +
             P("D") + P("E") + "\nORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE4_LOTE_DOC DESC");
    AbreDocsDoRegistro(q, kTiposLote[i], chave, EntidadeDasRegras(pEmpresa), Ambiente());
    return q.Eof() ? std::string() : q.FieldByName("JSON").AsString();
}

// Hands the trimmed key of the current row to BuscaLotes; without a current row no search is made.
void TDmMuraveFase4Selecao::AbrirLotesDoRegistro(db::Dataset* ADataSet, const std::string& pEmpresa) {
    const int i = IndiceDaTabela(ADataSet);
    if (i < 0 || !ComLinha(*ADataSet)) return;
    BuscaLotes(os::Aparar(ADataSet->FieldByName(CampoChaveDoIndice(i)).AsString()), pEmpresa);
}

// ---- the manual declaration ----

bool TDmMuraveFase4Selecao::PodeMarcarEnviadaOuAvisa() {
    return !Programa.podeOuAvisa ||
           Programa.podeOuAvisa("MURAVE_F4_MANUAL", "marcar documentos como enviados manualmente");
}

// Finds the document that GravarMarcadaComoEnviada will change, without changing anything itself.
// APk is set only when the result is true; otherwise it stays 0 and AMotivo is there for the
// reason.
bool TDmMuraveFase4Selecao::DocumentoParaMarcarEnviada(db::Dataset* ADataSet, const std::string& pEmpresa,
                                                       std::string& AMotivo, std::int64_t& APk) {
    APk = 0;
    AMotivo.clear();
    const int i = IndiceDaTabela(ADataSet);
    if (i < 0 || !ComLinha(*ADataSet)) {
        AMotivo = "Selecione um registro da lista para marcar como enviado.";
        return false;
    }
    const std::string chave = os::Aparar(ADataSet->FieldByName(CampoChaveDoIndice(i)).AsString());
    db::Query q(Conexao());
    // Invalid and rejected documents are passed over, so an older one can be picked: a Gerado from
    // yesterday is found even if a Rejeitado followed today.
    q.SetSQL("SELECT FIRST 1 D.PK_ZMV_FASE4_LOTE_DOC, D.STATUS FROM ZMV_FASE4_LOTE_DOC D\n"
             "INNER JOIN ZMV_FASE4_LOTE_ENVIO E ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO\n"
             "WHERE D.TIPO = :TIPO AND D.PROCLIC = :CHAVE AND D.STATUS NOT IN ('Invalido', 'Rejeitado')\n"
             "  AND E.EMPRESA = :EMPRESA AND E.AMBIENTE = :AMBIENTE" +
             P("D") + P("E") + "\nORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE4_LOTE_DOC DESC");
    AbreDocsDoRegistro(q, kTiposLote[i], chave, EntidadeDasRegras(pEmpresa), Ambiente());
    std::string status;
    std::int64_t pk = 0;
    if (!q.Eof()) {
        pk = q.FieldByName("PK_ZMV_FASE4_LOTE_DOC").AsInt64();
        status = q.FieldByName("STATUS").AsString();
    }
    // With no document found, status is still empty and goes through the same decision.
    if (!PodeMarcarComoEnviado(status, AMotivo)) return false;
    APk = pk;
    return true;
}

// Checks the permission itself and raises instead of warning, since this write is a separate call
// from PodeMarcarEnviadaOuAvisa.
void TDmMuraveFase4Selecao::GravarMarcadaComoEnviada(std::int64_t APk) {
    if (Programa.pode && !Programa.pode("MURAVE_F4_MANUAL"))
        throw std::runtime_error("Seu usuário não tem permissão para marcar documentos como enviados manualmente.");
    db::Transaction tr(Conexao());
    db::TransactionGuard guarda(tr);
    db::Query q(Conexao());
    q.SetTransaction(&tr);
    // The status test sits inside the UPDATE, so check and change are one statement. If the
    // document left Gerado after DocumentoParaMarcarEnviada read it, no row matches.
    q.SetSQL("UPDATE ZMV_FASE4_LOTE_DOC D SET D.STATUS = 'Manual', D.DTSTATUS = CURRENT_TIMESTAMP\n"
             "WHERE D.PK_ZMV_FASE4_LOTE_DOC = :PK AND D.STATUS = 'Gerado'" + P("D"));
    q.ParamByName("PK").SetInteger(APk);
    q.ExecSQL();
    // Zero rows means that no document with this key is still Gerado, so the transaction is undone
    // and the user is told to search again.
    if (q.RowsAffected() != 1) {
        guarda.Rollback();
        throw std::runtime_error("O documento mudou de situação desde a consulta. Pesquise de novo e repita.");
    }
    guarda.Commit();
}

}  // namespace qvor::murave::servicos
