/*
 * Reads saved batches back for maintenance and keeps the marks of the selection lists.
 * TManutencaoLotes builds its queries from a table definition, loads a batch with one query per
 * document kind, and marks a document as sent by hand only if its status is still the one the user
 * saw. The data module exposes those queries under fixed names. The free routines work on any
 * dataset with the expected columns and on a list of trimmed keys owned by the caller: marking
 * writes both, and after a new search ReaplicarMarcas brings them back into agreement. The rest
 * computes deadlines, totals and the reasons a record cannot be marked.
 */
#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::servicos {
namespace {

const char* const kMudouSituacao = "O documento mudou de situação desde a consulta. Pesquise de novo e repita.";

// Runs `f`; any exception reaches the caller as a plain one with the same message.
template <class F>
void ComMensagemSimples(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // Only the text survives, so a handler for a specific exception type further up no longer
        // matches. Something not derived from std::exception passes through unchanged.
        throw std::runtime_error(e.what());
    }
}

bool NaLista(const TListaChaves& lista, const std::string& chave) {
    return std::find(lista.begin(), lista.end(), chave) != lista.end();
}

// Walks every row of an open, non-empty table from the first to the last and returns to where it was,
// with the display switched off meanwhile; `visita` returns false to stop.
template <class F>
void Percorre(db::Dataset& ds, const TControlesDataset& controles, F&& visita) {
    // The position is taken before the display goes off and the walk begins, since the walk moves
    // the cursor of the same dataset the screen shows.
    const int marca = ds.Bookmark();
    if (controles.desliga) controles.desliga();
    try {
        for (ds.First(); !ds.Eof(); ds.Next())
            if (!visita()) break;
    } catch (...) {
        // A failing visit must not leave the screen switched off or on another row, so the
        // position is restored before the exception goes on.
        RestaurarPosicao(ds, marca, controles);
        throw;
    }
    RestaurarPosicao(ds, marca, controles);
}

bool ComLinhas(db::Dataset& ds) { return ds.IsOpen() && !ds.IsEmpty(); }

std::string SubstituiTodos(std::string s, const std::string& de, const std::string& para) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // does not loop: "a" to "aa" turns "aba" into "aabaa". The searched text must not be empty, as
    // it would match forever.
    for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
    return s;
}

}  // namespace

// Lowercases by Unicode rules, so "Ç" becomes "ç", which a byte-wise conversion of UTF-8 would not
// do. The root locale keeps the result the same whatever the language of the machine.
std::string MinusculasUnicode(std::string_view texto) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(texto.data(), static_cast<int32_t>(texto.size())));
    u.toLower(icu::Locale::getRoot());
    std::string t;
    u.toUTF8String(t);
    return t;
}

// Tells whether a message allows the manual mark to be offered. Only the message is lowercased and
// has its accents replaced, so the searched text must be given in that form already: with the
// exchange "ã" to "a", "NÃO" becomes "nao" and matches "nao". The status is compared exactly, and
// an empty text never matches.
bool MensagemOfereceMarcacao(const std::string& mensagem, const std::string& status, const std::string& texto,
                             const std::string& statusExato, const std::vector<TTrocaAcento>& trocas) {
    if (texto.empty() || status != statusExato) return false;
    std::string t = MinusculasUnicode(mensagem);
    for (const auto& troca : trocas) t = SubstituiTodos(std::move(t), troca.de, troca.para);
    return t.find(texto) != std::string::npos;
}

std::string PerguntaEnvioManual() {
    const char* const paragrafos[] = {
        "ATENÇÃO: Marcar este documento como \"enviado manualmente ou por ferramenta externa\" indica que o arquivo "
        "já foi entregue ao Tribunal de Contas por meios externos ao nosso sistema proprietário.",
        "Ao confirmar esta operação, o sistema apenas atualizará o status do documento para \"já armazenado no "
        "MURAVE\". Nenhum dado será transmitido ou rastreado por meio do nosso sistema.",
        "É importante saber que o Tribunal de Contas não disponibiliza consulta pública para recuperar ou verificar "
        "documentos já prestados de contas, tampouco fornece meios para rastrear o conteúdo enviado por canais "
        "externos.",
        "Portanto, não nos responsabilizamos pela completude, consistência ou rastreabilidade de dados oriundos de "
        "envios realizados fora do nosso sistema proprietário. A responsabilidade sobre o conteúdo e sua "
        "conformidade perante o Tribunal é exclusiva do usuário declarante.",
        "Deseja prosseguir mesmo assim?",
    };
    std::string r;
    for (const char* p : paragrafos) {
        // The blank line goes before each paragraph but the first, so the question neither starts
        // nor ends with one.
        if (!r.empty()) r += "\r\n\r\n";
        r += p;
    }
    return r;
}

const TDefinicaoLotes& DefinicaoLotesFase4() {
    // The values are positional and must follow the order of the structure's fields. The column
    // lists use the aliases LE and DOC that the constructor of TManutencaoLotes writes into its
    // queries, and the order of the kinds fixes the index passed to Documentos.
    static const TDefinicaoLotes d{
        "ZMV_FASE4_LOTE_ENVIO",
        "PK_ZMV_FASE4_LOTE_ENVIO",
        "LE.PK_ZMV_FASE4_LOTE_ENVIO, LE.DB, LE.CODIGO, LE.EMPRESA, LE.EMPRESA_NOME, LE.EMPRESA_CNPJ, LE.DTLAN, "
        "LE.LOGIN, LE.NOME, LE.CPF, CAST(LE.DTLAN AS DATE) AS DTGERACAO",
        "ZMV_FASE4_LOTE_DOC",
        "PK_ZMV_FASE4_LOTE_DOC",
        "FK_ZMV_FASE4_LOTE_ENVIO",
        "DOC.PK_ZMV_FASE4_LOTE_DOC, DOC.DB, DOC.FK_ZMV_FASE4_LOTE_ENVIO, DOC.TIPO, DOC.CODIGO, DOC.COD_DOC, "
        "DOC.PROCLIC, DOC.JSON, DOC.PROTOCOLO, DOC.DTENVIO, DOC.STATUS, DOC.DTSTATUS, DOC.MENSAGEM, DOC.COD_AJUSTE, "
        "LE.AMBIENTE",
        {"Edital", "Licitacao", "Ata", "Ajuste", "Empenho"},
        "MURAVE_F4_MANUAL",
        "marcar documentos como enviados manualmente",
        PerguntaEnvioManual(),
    };
    return d;
}

TManutencaoLotes::TManutencaoLotes(db::Connection& conexao, TDefinicaoLotes definicao, TPodeOuAvisa podeOuAvisa,
                                   int particao)
    : conexao_(conexao), def_(std::move(definicao)), podeOuAvisa_(std::move(podeOuAvisa)), particao_(particao) {
    // Copied into strings so that the SQL texts below can be joined with +. The constructor only
    // prepares texts; the queries are opened by LoadLote.
    const std::string tl = def_.tabelaLote, kl = def_.chaveLote, td = def_.tabelaDoc, kd = def_.chaveDoc;
    lote_ = std::make_unique<db::Query>(conexao_, "qryEditLotesEnvio");
    lote_->SetSQL("SELECT " + std::string(def_.colunasLote) + " FROM " + tl + " LE WHERE LE." + kl + " = :PRIMARY" +
                  pcasp::FiltraDBParticao(particao_, "LE", "AND") + " ORDER BY LE.DTLAN");
    for (size_t n = 0; n < def_.tipos.size(); ++n) {
        const char* tipo = def_.tipos[n];
        // A definition may name its queries; past the end of those names the name comes from the
        // kind, as "qryEditLoteEdital".
        auto q = std::make_unique<db::Query>(conexao_, n < def_.nomesConsultas.size()
                                                           ? std::string(def_.nomesConsultas[n])
                                                           : std::string("qryEditLote") + tipo);
        // the kind is one of the definition's program texts
        q->SetSQL("SELECT " + std::string(def_.colunasDoc) + " FROM " + td + " DOC INNER JOIN " + tl + " LE ON LE." + kl +
                  " = DOC." + def_.fkLote + " WHERE DOC.TIPO = '" + tipo + "' AND DOC." + def_.fkLote +
                  " = :PRIMARY" + pcasp::FiltraDBParticao(particao_, "DOC", "AND") +
                  pcasp::FiltraDBParticao(particao_, "LE", "AND"));
        docs_.push_back(std::move(q));
    }
    update_ = std::make_unique<db::Query>(conexao_, "qryUpdateManual");
    // The status shown to the user is part of the condition, so a document changed by someone else
    // matches no row. IS NOT DISTINCT FROM also matches a null status with a null parameter, which
    // = would not.
    update_->SetSQL("UPDATE " + td + " SET STATUS = 'Manual', DTSTATUS = CURRENT_TIMESTAMP WHERE " + kd +
                    " = :PK AND STATUS IS NOT DISTINCT FROM :STATUS" + pcasp::FiltraDBParticao(particao_, "", "AND"));
}

TManutencaoLotes::~TManutencaoLotes() = default;

// Closes first, so that the query runs again with the new key instead of keeping the rows of the
// earlier batch.
void TManutencaoLotes::Reabre(db::Query& q, std::int64_t chave) {
    if (q.IsOpen()) q.Close();
    q.ParamByName("PRIMARY").SetInteger(chave);
    q.Open();
}

void TManutencaoLotes::LoadLote(std::int64_t AValue) {
    ComMensagemSimples([&] {
        Reabre(*lote_, AValue);
        // Checked before the document queries are touched: when the batch is not found they still
        // hold what they held before the call.
        if (lote_->IsEmpty()) throw std::runtime_error("Não foi encontrado o lote de envio.");
        for (auto& q : docs_) Reabre(*q, AValue);
    });
}

// Reads the open queries again with the key they already have; one that was never opened stays
// closed.
void TManutencaoLotes::AtualizaAbertas() {
    auto atualiza = [](db::Query& q) {
        if (!q.IsOpen()) return;
        q.Close();
        q.Open();
    };
    atualiza(*lote_);
    for (auto& q : docs_) atualiza(*q);
}

// Marks one document as sent by hand after the permission check and the user's confirmation. The
// update is tied to the status the user had on screen: if that was 'Gerado' and the document has
// since become 'Recebido', no row changes, the queries are refreshed and the user is asked to
// search again.
void TManutencaoLotes::MarcarEnvioManual(std::int64_t pPrimary, std::optional<db::Value> statusDaTela) {
    ComMensagemSimples([&] {
        // Without a permission callback the operation is refused, not allowed.
        if (!podeOuAvisa_ || !podeOuAvisa_(def_.chavePermissao, def_.acaoPermissao)) return;
        if (shell::PerguntaMensagem(def_.pergunta, ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                    ui::Botao::Sim) == ui::ResultadoModal::Nao)
            return;
        // the status the user sees: the one the screen hands, else the document's row in the open queries
        bool achou = statusDaTela.has_value();
        // A status handed in by the screen wins, even one that holds a null value, and the open
        // queries are then not searched.
        db::Value statusMostrado = statusDaTela.value_or(db::Value{});
        for (auto& q : docs_) {
            if (achou) break;
            if (!q->IsOpen()) continue;
            // Rows are numbered from 1 here, and the loop ends at the row with the wanted key.
            for (int n = 1; n <= q->RecordCount() && !achou; ++n)
                if (q->ValueAt(n, def_.chaveDoc) == db::Value(static_cast<int64_t>(pPrimary))) {
                    achou = true;
                    statusMostrado = q->ValueAt(n, "STATUS");
                }
        }
        // A document found nowhere counts as changed: no update is tried, and the user gets the
        // same message.
        bool mudou = !achou;
        if (achou) {
            try {
                db::Transaction tr(conexao_);
                db::TransactionGuard guarda(tr);
                // The query outlives this local transaction, so both the normal and the failing
                // path detach it again; otherwise it would keep pointing to an object that no
                // longer exists.
                update_->SetTransaction(&tr);
                update_->ParamByName("PK").SetInteger(pPrimary);
                update_->ParamByName("STATUS").SetValue(statusMostrado);
                update_->ExecSQL();
                // No row means that the status is no longer the one shown, or that the row is gone
                // or outside the partition.
                mudou = update_->RowsAffected() == 0;
                if (mudou)
                    guarda.Rollback();
                else
                    guarda.Commit();
                update_->SetTransaction(nullptr);
            } catch (...) {
                update_->SetTransaction(nullptr);
                AtualizaAbertas();
                throw;
            }
        }
        // Refreshed before the error is raised, so the screen already shows the current status
        // when the message appears.
        AtualizaAbertas();
        if (mudou) throw std::runtime_error(kMudouSituacao);
    });
}

TDmMuraveFase4Manutencao::TDmMuraveFase4Manutencao(db::Connection& conexao, TPodeOuAvisa podeOuAvisa, int particao)
    : TModuloInicial("TDmMuraveFase4Manutencao"),
      lotes_(conexao, DefinicaoLotesFase4(), std::move(podeOuAvisa), particao),
      qryEditLotesEnvio(lotes_.Lote()),
      qryEditLoteEdital(lotes_.Documentos(0)),
      qryEditLoteLicitacao(lotes_.Documentos(1)),
      qryEditLoteAta(lotes_.Documentos(2)),
      qryEditLoteAjuste(lotes_.Documentos(3)),
      qryEditLoteEmpenho(lotes_.Documentos(4)),
      qryUpdateManual(lotes_.UpdateManual()) {}

std::string TDmMuraveFase4Manutencao::qryEditLoteAMBIENTEGetText(const db::Field& campo) {
    // A null, like any value other than 1 and 2, is shown as blank.
    if (campo.IsNull()) return {};
    switch (campo.AsInteger()) {
        case 1: return "1 - Homologação";
        case 2: return "2 - Produção";
        default: return {};
    }
}

// ---- routines of the selection lists ----

std::string StatusEnvioRegistro(db::Dataset& ds) {
    // A blank or null-like empty status reads as "N", so callers get a letter to write or compare.
    const std::string s = os::Aparar(ds.FieldByName("FASE4_STATUS_ENVIO").AsString());
    return s.empty() ? "N" : s;
}

void RestaurarPosicao(db::Dataset& ds, int bookmark, const TControlesDataset& controles) {
    try {
        // A negative bookmark means there is no position to return to, and the cursor stays where
        // it is. The display is switched on again on both paths, even if the move fails.
        if (bookmark >= 0) ds.GotoBookmark(bookmark);
    } catch (...) {
        if (controles.liga) controles.liga();
        throw;
    }
    if (controles.liga) controles.liga();
}

bool RegistroAguardando(db::Dataset& ds) {
    // The column is optional: a dataset without it simply has no waiting rows.
    db::Field* f = ds.FindField("AGUARDANDO");
    return f && !os::Aparar(f->AsString()).empty();
}

namespace {

// Sets the row's ENVIOU_TCE to the mark ("S") or back to its send status; answers the trimmed key, empty
// (and nothing changed) for a row without one.
std::string AplicarMarcaCampo(db::Dataset& ds, const std::string& campoChave, bool marcar) {
    std::string chave = os::Aparar(ds.FieldByName(campoChave).AsString());
    if (chave.empty()) return chave;
    const std::string desejado = marcar ? std::string("S") : StatusEnvioRegistro(ds);
    db::Field& enviou = ds.FieldByName("ENVIOU_TCE");
    // The row is edited only when the value really changes, which spares an Edit and a Post for
    // each row already in the wanted state.
    if (enviou.AsString() != desejado) {
        ds.Edit();
        try {
            ds.FieldByName("ENVIOU_TCE").SetString(desejado);
            ds.Post();
        } catch (...) {
            // Takes the row out of edit mode before the error goes on, so that the dataset can be
            // moved again.
            ds.Cancel();
            throw;
        }
    }
    return chave;
}

}  // namespace

// Acts on the current row and keeps the list in step with it. A key enters the list once, however
// often its row is marked, and a row without a key changes neither.
void AplicarMarcaRegistro(db::Dataset& ds, TListaChaves& lista, const std::string& campoChave, bool marcar) {
    if (!ComLinhas(ds)) return;
    const std::string chave = AplicarMarcaCampo(ds, campoChave, marcar);
    if (chave.empty()) return;
    const auto it = std::find(lista.begin(), lista.end(), chave);
    if (marcar && it == lista.end()) lista.push_back(chave);
    if (!marcar && it != lista.end()) lista.erase(it);
}

// Marks or unmarks all rows and returns how many were skipped because they are waiting. With 10
// rows of which 3 wait, marking handles 7 and returns 3; unmarking handles all 10 and returns 0.
int MarcarTodosRegistros(db::Dataset& ds, TListaChaves& lista, const std::string& campoChave, bool marcar,
                         const TControlesDataset& controles) {
    if (!ComLinhas(ds)) return 0;
    int aguardando = 0;
    Percorre(ds, controles, [&] {
        if (marcar && RegistroAguardando(ds))
            ++aguardando;
        else
            AplicarMarcaRegistro(ds, lista, campoChave, marcar);
        return true;
    });
    return aguardando;
}

// After a new search, puts the marks of the list back on the rows. With A, B and C in the list and
// only A and B found, B waiting, A is marked, B goes back to its send status and leaves the list,
// and C stays because its row was not seen.
void ReaplicarMarcas(db::Dataset& ds, TListaChaves& lista, const std::string& campoChave,
                     const TControlesDataset& controles) {
    if (!ComLinhas(ds)) return;
    // The marks are looked up in a set and the list is changed once after the walk, so a search of many
    // rows with many marks stays linear.
    std::unordered_set<std::string> marcadas(lista.begin(), lista.end());
    std::unordered_set<std::string> desmarcadas;
    Percorre(ds, controles, [&] {
        // the list holds the keys trimmed, as marking wrote them
        const bool marcar =
            marcadas.count(os::Aparar(ds.FieldByName(campoChave).AsString())) > 0 && !RegistroAguardando(ds);
        const std::string chave = AplicarMarcaCampo(ds, campoChave, marcar);
        if (chave.empty()) return true;
        if (!marcar) {
            desmarcadas.insert(chave);
        } else if (marcadas.insert(chave).second) {
            lista.push_back(chave);
        }
        return true;
    });
    // The set also holds keys of rows that were never marked; they are not in the list, so
    // removing them has no effect.
    if (!desmarcadas.empty())
        lista.erase(std::remove_if(lista.begin(), lista.end(),
                                   [&](const std::string& k) { return desmarcadas.count(k) > 0; }),
                    lista.end());
}

bool ExisteEnviadoNaoMarcado(db::Dataset& ds, const TListaChaves& lista, const std::string& campoChave,
                             const TControlesDataset& controles) {
    if (!ComLinhas(ds)) return false;
    bool existe = false;
    Percorre(ds, controles, [&] {
        existe = StatusEhEnviado(StatusEnvioRegistro(ds)) && !NaLista(lista, ds.FieldByName(campoChave).AsString()) &&
                 !RegistroAguardando(ds);
        // Returning false ends the walk at the first row that qualifies.
        return !existe;
    });
    return existe;
}

int ContarAguardando(db::Dataset& ds, const TControlesDataset& controles) {
    // Without the column no row can be waiting, so the walk and the switching of the display are
    // spared.
    if (!ComLinhas(ds) || !ds.FindField("AGUARDANDO")) return 0;
    int n = 0;
    Percorre(ds, controles, [&] {
        if (RegistroAguardando(ds)) ++n;
        return true;
    });
    return n;
}

// Names the key column of each kind's selection dataset; any kind other than these two uses
// PROCLIC.
std::string CampoChaveDocumento(const std::string& tipo) {
    if (os::IguaisSemCaixa(tipo, "Ajuste")) return "NUMAJUSTE";
    if (os::IguaisSemCaixa(tipo, "Empenho")) return "CHAVE";
    return "PROCLIC";
}

// Indents a JSON text for reading. A blank text or one that does not parse comes back unchanged,
// so the user still sees what is stored.
std::string FormatarJson(const std::string& texto) {
    if (os::Aparar(texto).empty()) return texto;
    const auto lido = json::TryParse(texto);
    return lido.Ok() ? json::WriteIndented(*lido.value) : texto;
}

bool StatusEhEnviado(const std::string& letra) {
    const std::string s = os::Maiusculas(os::Aparar(letra));
    // Exactly one letter is accepted after trimming, which also protects s[0] from an empty text:
    // " a " counts as sent, "N" and "AE" do not.
    return s.size() == 1 && std::string("AEMRV").find(s[0]) != std::string::npos;
}

// Answers 2 for a date already past, 1 for one within the given number of weekdays and 0 for one
// further away. Today is not counted, and holidays are counted as ordinary days. From Friday, day
// 6, to Tuesday, day 10, only Monday and Tuesday count, so 2 days give 1 and 1 day gives 0.
int SituacaoPrazo(int diasUteis, db::TDateTime hoje, db::TDateTime previsao) {
    // The time of day is cut off on both sides, so a date due earlier today is not yet past.
    const long long h = static_cast<long long>(std::floor(hoje));
    const long long p = static_cast<long long>(std::floor(previsao));
    if (p < h) return 2;
    long long uteis = 0;
    for (long long d = h + 1; d <= p; ++d) {
        // day 0 of the serial is a Saturday: (d + 6) mod 7 is 0 on Sundays
        const long long semana = ((d + 6) % 7 + 7) % 7;
        // The counter rises only on weekdays, because the tests before it stop the expression on
        // weekends. Leaving as soon as the limit is passed keeps the loop short for a distant
        // date.
        if (semana != 0 && semana != 6 && ++uteis > diasUteis) return 0;
    }
    return 1;
}

int SituacaoPrazo(int diasUteis, const os::IRelogio& relogio, db::TDateTime previsao) {
    const auto dia = relogio.Hoje();
    // The clock's day is turned into the serial number the other overload works with, at midnight.
    const db::TDateTime hoje = db::EncodeDate(static_cast<int>(dia.year()), static_cast<int>(static_cast<unsigned>(dia.month())),
                                              static_cast<int>(static_cast<unsigned>(dia.day())));
    return SituacaoPrazo(diasUteis, hoje, previsao);
}

std::string TextoTotais(int registros, int aguardando, int marcados) {
    std::string r = "Registros: " + std::to_string(registros);
    // The waiting count appears only when there is one: 12 records, none waiting and 3 marked give
    // "Registros: 12  |  Marcados: 3".
    if (aguardando > 0) r += "  |  Aguardando: " + std::to_string(aguardando);
    return r + "  |  Marcados: " + std::to_string(marcados);
}

bool PodeMarcarComoEnviado(const std::string& status, std::string& motivo) {
    const std::string s = os::Aparar(status);
    // Cleared first, so a reason left by an earlier call does not remain when the answer is yes.
    // Only "Gerado", in any case and with blanks around it, allows the mark; each other status
    // fills the reason to show.
    motivo.clear();
    if (os::IguaisSemCaixa(s, "Gerado")) return true;
    if (s.empty())
        motivo =
            "Não há documento gerado aguardando envio para este registro neste ambiente. Gere o JSON sem enviar o "
            "lote e, depois, marque como enviada.";
    else if (os::IguaisSemCaixa(s, "Recebido") || os::IguaisSemCaixa(s, "Validado"))
        motivo = "O documento deste registro está em processamento no Tribunal. Aguarde o resultado antes de marcar.";
    else if (os::IguaisSemCaixa(s, "Armazenado") || os::IguaisSemCaixa(s, "Manual"))
        motivo = "Este registro já consta como enviado.";
    else
        motivo = "A situação atual do documento deste registro não permite marcá-lo como enviado.";
    return false;
}

}  // namespace qvor::murave::servicos
