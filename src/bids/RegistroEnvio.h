#pragma once
// The send status of the records the older-layout bid, contract and execution documents write, and the send
// register that marks them as sent.
//
// Every record remembers on its own row whether it was sent ("S"; "X" marked for the next generation; empty or
// "N" not sent), when ("DD.MM.YYYY") and in which batch. Which table, key columns and target columns a kind has
// is fixed here, in one closed descriptor: a register row names its kind (DestinoEnvio) and the column by its
// role (CampoEnvio), never a table or column by text, and the values travel bound as text.
//
//   TRegistroEnvio registro;
//   registro.MarcaEnviado(DestinoEnvio::Licitacao, {"12"}, "04.09.2026");      // status, date and the batch
//   ... the batch number known, in the completion's transaction:
//   registro.Aplica(tr, cadCli, lote);        // one UPDATE per row; answers the audit texts
//
// Batch numbers (and the court codes numbered the same way) are taken by TContadoresEnvio inside the
// transaction that uses them, after ReservaNumeracao of their tables (see DataModules/UNumeracao.h).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::datamodules {
class TCadCli;
}

namespace qvor::bids {

// The kinds of record (and companion rows) whose send status a document sets.
enum class DestinoEnvio {
    Licitacao,           // CADLICITACAO by NUMLIC (each update also sets CADLIC = 'S')
    LicitacaoCadastro,   // CADLIC by NUMLIC: the bid register's copy (ENVIOTCE)
    Ajuste,              // AJUSTE_MURAVE by CODAJUSTE (ENVIOU, DTENVIO, LOTEENVIO_TCE)
    RegistroObra,        // AJUSTE_MURAVE by CODAJUSTE, the works-register columns (..._CADOBRA)
    Empenho,             // DESPES by PKEMP (also ENVIO_TIPO_TCE)
    Aditamento,          // CONTRATOSADITAMENTO by CODIGO (also its court code CODTCE)
    Execucao,            // AJUSTE_MURAVE_EXECUCAO by ID
    LiquidacaoExecucao,  // VIEWLIQ by PKEMP and NUMSUB, sent with an execution (ENVIOU_TCE)
    DocumentoFiscal,     // VIEWLIQ by PKEMP and NUMSUB, the fiscal-document columns (ENVIOU_DOC_TCE)
    Nota,                // NOTA by PKEMP and NUMSUB
    DocumentoFiscalLiq,  // VIEWLIQ_DOCFISCAL by PKEMP and NUMSUB
    Pagamento,           // DESSUB by PKEMP and NUMSUB
};

// The role of the column a register row sets.
enum class CampoEnvio {
    Status,     // "S"
    Data,       // the run's date, "DD.MM.YYYY"
    Lote,       // the batch number
    TipoEnvio,  // DESPES.ENVIO_TIPO_TCE: "C", "E" or "A"
    CodigoTCE,  // CONTRATOSADITAMENTO.CODTCE
};

// One entry of the closed descriptor.
struct DescritorEnvio {
    const char* tabela;
    std::vector<const char*> chaves;  // one to three key columns
    const char* status;
    const char* data;
    const char* lote;
    const char* tipoEnvio = nullptr;
    const char* codigoTCE = nullptr;
};

const DescritorEnvio& Descritor(DestinoEnvio destino);
// The column of `campo` in `destino`; std::invalid_argument when the kind has no such column.
const char* ColunaEnvio(DestinoEnvio destino, CampoEnvio campo);

// The counters of the family: (table, column) with its scope and storage, fixed here.
enum class ContadorEnvio {
    LoteLicitacao,        // CADLICITACAO.LOTEENVIO_TCE, table-wide, text
    LoteAjuste,           // AJUSTE_MURAVE.LOTEENVIO_TCE, partition, text
    LoteRegistroObra,     // AJUSTE_MURAVE.LOTEENVIO_TCE_CADOBRA, partition
    LoteEmpenho,          // DESPES.LOTEENVIO_TCE, partition
    LoteAditamento,       // CONTRATOSADITAMENTO.LOTEENVIO_TCE, partition
    LoteExecucao,         // AJUSTE_MURAVE_EXECUCAO.LOTEENVIO_TCE, partition
    LoteDocumentoFiscal,  // VIEWLIQ.LOTEENVIO_TCE, partition
    LotePagamento,        // DESSUB.LOTEENVIO_TCE, table-wide (the payment document's scope)
    CodigoTCEAditamento,  // CONTRATOSADITAMENTO.CODTCE, partition, text: the amendments' court codes
    LotePagamentoManual,  // DESSUB.LOTEENVIO_TCE, partition: a payment marked as sent by hand
};

struct DescritorContador {
    const char* tabela;
    const char* coluna;
    bool todaTabela;  // every partition (else the current one)
    bool texto;       // a text column, read by its digits
};

const DescritorContador& Descritor(ContadorEnvio contador);

// Scoped MAX+1 numbers inside one transaction. Reserva names the counters' tables on the transaction before it
// starts (protected write: a second workstation waits); Proximo answers MAX+1 of the counter's scope the first
// time and one more at every further call, so numbers taken in one transaction never repeat.
class TContadoresEnvio {
public:
    TContadoresEnvio(db::Transaction& tr, int particao) : tr_(tr), particao_(particao) {}
    static void Reserva(db::Transaction& tr, const std::vector<ContadorEnvio>& contadores);
    std::int64_t Proximo(ContadorEnvio contador);

private:
    db::Transaction& tr_;
    int particao_;
    std::map<ContadorEnvio, std::int64_t> ultimos_;
};

// One pending update: the column of `campo` of the record of `destino` whose keys are `chaves` (in the
// descriptor's order) gets `valor`; a Lote row without a value takes the run's batch number.
struct LinhaRegistro {
    DestinoEnvio destino;
    std::vector<std::string> chaves;
    CampoEnvio campo;
    std::string valor;
    bool valorDoLote = false;
};

// The statement of a row and its audit text (the values written in, for display only).
struct ComandoRegistro {
    std::string sql;
    std::vector<std::pair<std::string, std::string>> parametros;
    std::string auditoria;
};

class TRegistroEnvio {
public:
    // Appends a row (std::invalid_argument when the kind has no such column or the keys do not fit it).
    void Adiciona(LinhaRegistro linha);
    // The three rows that mark a record as sent: status "S", the date "DD.MM.YYYY" and the batch.
    void MarcaEnviado(DestinoEnvio destino, std::vector<std::string> chaves, const std::string& data);
    void Limpa() { linhas_.clear(); }
    // The value of row `indice` (a number handed out in the completion, such as a court code).
    void DefineValor(std::size_t indice, std::string valor) { linhas_.at(indice).valor = std::move(valor); }
    bool Vazio() const { return linhas_.empty(); }
    const std::vector<LinhaRegistro>& Linhas() const { return linhas_; }

    // The statement of each row for the partition of `cadCli` (no condition below 0), with `lote` in the
    // batch rows.
    std::vector<ComandoRegistro> Comandos(datamodules::TCadCli& cadCli, std::int64_t lote) const;
    // Runs every statement in `tr` (active, the caller's), in the order of the rows; answers the audit texts.
    // Raises on the first failure; the caller rolls back.
    std::vector<std::string> Aplica(db::Transaction& tr, datamodules::TCadCli& cadCli, std::int64_t lote) const;
    // The same, the audit texts added to `auditoria` when given.
    void Executa(db::Transaction& tr, datamodules::TCadCli& cadCli, std::int64_t lote,
                 std::vector<std::string>* auditoria = nullptr) const;
    // The audit text of each row's statement, in the order of the rows, made one at a time (for a long register
    // whose texts are written after its commit).
    void ParaCadaAuditoria(datamodules::TCadCli& cadCli, std::int64_t lote,
                           const std::function<void(const std::string&)>& f) const;

private:
    std::vector<LinhaRegistro> linhas_;
};

// The statement text of a command with its values written in (for the audit log only).
std::string TextoComValores(const std::string& sql, const std::vector<std::pair<std::string, std::string>>& valores);

}  // namespace qvor::bids
