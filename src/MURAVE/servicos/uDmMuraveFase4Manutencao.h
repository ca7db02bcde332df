#pragma once
// The batch maintenance of the court submissions and the marking routines of the Fase 4 selection lists.
//
// - TManutencaoLotes loads one send batch with its documents grouped by kind, and marks one document of
//   it as sent by hand (after the permission and the user's confirmation). The tables, kinds, permission
//   key and question are a definition of closed texts, so the Fase 4 and Fase 5 batch screens share it;
//   TDmMuraveFase4Manutencao is the Fase 4 module.
// - The unit routines keep the marked-for-generation state of the selection lists' memory tables
//   (fields ENVIOU_TCE, FASE4_STATUS_ENVIO, the optional AGUARDANDO and the kind's key field) in line with
//   the lists of marked keys. Each walk of a table returns to the row it started on and switches the
//   table's display back on, on every path.
//
// Everything runs on the main thread on the main connection; every statement on the batch tables carries
// the partition condition when a partition is given (-1: none).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MURAVE/servicos/Servicos.h"
#include "platform/db/DateTime.h"

namespace qvor::db {
class Connection;
class Dataset;
class Field;
class Query;
}  // namespace qvor::db

namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::servicos {

// The permission check with its message (key, action) -> allowed; the program passes
// PodeOuAvisaPermissao.
using TPodeOuAvisa = std::function<bool(const std::string& chave, const std::string& acao)>;

// What a batch screen is made of: tables, columns and kinds are program texts, never input.
struct TDefinicaoLotes {
    const char* tabelaLote;       // ZMV_FASE4_LOTE_ENVIO
    const char* chaveLote;        // PK_ZMV_FASE4_LOTE_ENVIO
    const char* colunasLote;      // the header's select list over the alias LE
    const char* tabelaDoc;        // ZMV_FASE4_LOTE_DOC
    const char* chaveDoc;         // PK_ZMV_FASE4_LOTE_DOC
    const char* fkLote;           // FK_ZMV_FASE4_LOTE_ENVIO
    const char* colunasDoc;       // the documents' select list over the aliases DOC and LE
    std::vector<const char*> tipos;  // one document query per kind, in this order
    const char* chavePermissao;   // "MURAVE_F4_MANUAL"
    const char* acaoPermissao;    // "marcar documentos como enviados manualmente"
    std::string pergunta;         // the confirmation
    // The document queries' names, one per kind; empty: "qryEditLote" followed by the kind.
    std::vector<const char*> nomesConsultas = {};
};

// The Fase 4 batch tables and texts.
const TDefinicaoLotes& DefinicaoLotesFase4();

// An accented letter read as its plain letter when the court's answer is compared ("á" as "a").
struct TTrocaAcento {
    const char* de;
    const char* para;
};
// Every letter of a UTF-8 text in lower case, accented ones too (the root locale's rules).
std::string MinusculasUnicode(std::string_view texto);
// Whether a document's answer offers the manual mark: the status is exactly `statusExato` and the
// message, lower-cased (every letter, accented ones too) and with the letters of `trocas` read without
// accent, holds `texto` (lower case, without those accents). An empty `texto` offers nothing.
bool MensagemOfereceMarcacao(const std::string& mensagem, const std::string& status, const std::string& texto,
                             const std::string& statusExato, const std::vector<TTrocaAcento>& trocas);
// The five paragraphs of the manual-marking confirmation (CR LF, an empty line between paragraphs).
std::string PerguntaEnvioManual();

class TManutencaoLotes {
public:
    TManutencaoLotes(db::Connection& conexao, TDefinicaoLotes definicao, TPodeOuAvisa podeOuAvisa, int particao = -1);
    ~TManutencaoLotes();
    TManutencaoLotes(const TManutencaoLotes&) = delete;
    TManutencaoLotes& operator=(const TManutencaoLotes&) = delete;

    // Opens the header and the document queries of the batch. A batch without a row raises
    // "Não foi encontrado o lote de envio." and leaves the document queries as they were.
    void LoadLote(std::int64_t AValue);
    // Marks the document as sent by hand: permission, confirmation, then in a transaction of its own
    // STATUS "Manual" and DTSTATUS only while the document still has the status shown in its query.
    // Refused permission and "No" change nothing. A document whose status changed meanwhile raises
    // "O documento mudou de situação desde a consulta. Pesquise de novo e repita."; a failure is rolled
    // back and raised. The open queries are refreshed in every case after the attempt. A screen that
    // shows the document in a list of its own (not these queries) hands the status it shows.
    void MarcarEnvioManual(std::int64_t pPrimary, std::optional<db::Value> statusMostrado = std::nullopt);

    db::Query& Lote() { return *lote_; }
    db::Query& Documentos(size_t tipo) { return *docs_.at(tipo); }
    size_t QuantidadeTipos() const { return docs_.size(); }
    db::Query& UpdateManual() { return *update_; }

private:
    void Reabre(db::Query& q, std::int64_t chave);
    void AtualizaAbertas();

    db::Connection& conexao_;
    TDefinicaoLotes def_;
    TPodeOuAvisa podeOuAvisa_;
    int particao_;
    std::unique_ptr<db::Query> lote_;
    std::vector<std::unique_ptr<db::Query>> docs_;
    std::unique_ptr<db::Query> update_;
};

class TDmMuraveFase4Manutencao : public TModuloInicial {
    TManutencaoLotes lotes_;  // first: the query references below point into it

public:
    TDmMuraveFase4Manutencao(db::Connection& conexao, TPodeOuAvisa podeOuAvisa, int particao = -1);

    void LoadLote(std::int64_t AValue) { lotes_.LoadLote(AValue); }
    void MarcarEnvioManual(std::int64_t pPrimary) { lotes_.MarcarEnvioManual(pPrimary); }
    // The AMBIENTE text: "1 - Homologação", "2 - Produção", otherwise empty.
    static std::string qryEditLoteAMBIENTEGetText(const db::Field& campo);

    db::Query& qryEditLotesEnvio;
    db::Query& qryEditLoteEdital;
    db::Query& qryEditLoteLicitacao;
    db::Query& qryEditLoteAta;
    db::Query& qryEditLoteAjuste;
    db::Query& qryEditLoteEmpenho;
    db::Query& qryUpdateManual;

    TManutencaoLotes& Lotes() { return lotes_; }
};

// ---- routines of the selection lists ----

using TListaChaves = std::vector<std::string>;

// The display of a table while a routine walks it (the screen's grid); empty functions: nothing to do.
struct TControlesDataset {
    std::function<void()> desliga;
    std::function<void()> liga;
};

std::string StatusEnvioRegistro(db::Dataset& ds);
void RestaurarPosicao(db::Dataset& ds, int bookmark, const TControlesDataset& controles = {});
bool RegistroAguardando(db::Dataset& ds);
void AplicarMarcaRegistro(db::Dataset& ds, TListaChaves& lista, const std::string& campoChave, bool marcar);
int MarcarTodosRegistros(db::Dataset& ds, TListaChaves& lista, const std::string& campoChave, bool marcar,
                         const TControlesDataset& controles = {});
void ReaplicarMarcas(db::Dataset& ds, TListaChaves& lista, const std::string& campoChave,
                     const TControlesDataset& controles = {});
bool ExisteEnviadoNaoMarcado(db::Dataset& ds, const TListaChaves& lista, const std::string& campoChave,
                             const TControlesDataset& controles = {});
int ContarAguardando(db::Dataset& ds, const TControlesDataset& controles = {});
std::string CampoChaveDocumento(const std::string& tipo);
std::string FormatarJson(const std::string& texto);
bool StatusEhEnviado(const std::string& letra);
// 2 forecast before today; 1 at most `diasUteis` Monday-to-Friday days after today up to the forecast; 0 more.
int SituacaoPrazo(int diasUteis, db::TDateTime hoje, db::TDateTime previsao);
int SituacaoPrazo(int diasUteis, const os::IRelogio& relogio, db::TDateTime previsao);
std::string TextoTotais(int registros, int aguardando, int marcados);
bool PodeMarcarComoEnviado(const std::string& status, std::string& motivo);

}  // namespace qvor::murave::servicos
