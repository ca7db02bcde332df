#pragma once
// How far a source record's Fase 4 documents have got at the court, the code under which the court
// accepted its Edital, and whether its bid process is published on the national procurement portal
// (PNCP), with the rule of the parameter FASE4_SEM_PNCP for processes that are not.
//
// - The Sql... builders return SQL fragments that the selection lists embed. The key and entity
//   expressions and the alias prefix are expressions of the caller's own query: they are compile-time
//   texts (TExpressaoSql), never text from outside. Kinds and labels are written as SQL string literals
//   (single quotes doubled), the environment in decimal.
// - Partition: every builder and look-up takes the current partition (-1: the database has no
//   partition structure). With a partition, every sub-select on the batch tables and on CONFIG_QVOR
//   carries the partition condition; without one the texts are the classic ones.
// - The look-ups bind their values and answer empty or false when nothing is found; database errors
//   pass on. Stored JSON is read without raising.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DateTime.h"

namespace qvor::db {
class Connection;
}

namespace qvor::murave::fase4 {

// An SQL expression or alias written in the program's source: only a string literal (or another
// compile-time text) converts to it.
class TExpressaoSql {
public:
    consteval TExpressaoSql(const char* texto) : texto_(texto) {}
    std::string_view Texto() const { return texto_; }

private:
    const char* texto_;
};

// The status sets.
std::string StatusConcluidosSql();   // "('Armazenado', 'Manual')"
std::string StatusAceitosSql();      // "('Recebido', 'Validado', 'Armazenado', 'Manual')"
// The trimmed status equals an accepted one, ignoring case.
bool StatusAceito(std::string_view status);

// A text as an SQL string literal, single quotes doubled.
std::string LiteralSql(std::string_view texto);

std::string SqlExisteDocConcluido(std::string_view tipo, TExpressaoSql chave, TExpressaoSql entidade, int ambiente,
                                  TExpressaoSql prefixo, int particao = -1);
std::string SqlTextoStatus(std::string_view rotulo, std::string_view tipo, TExpressaoSql chave,
                           TExpressaoSql entidade, int ambiente, TExpressaoSql prefixo, int particao = -1);
std::string SqlAguardandoDocumento(std::string_view rotulo, std::string_view tipo, TExpressaoSql chave,
                                   TExpressaoSql entidade, int ambiente, TExpressaoSql prefixo,
                                   int particao = -1);
std::string SqlModoSemPncp(int particao = -1);
std::string SqlPublicadoPncp(TExpressaoSql alias);
std::string SqlSemPncp(TExpressaoSql alias);
std::string SqlPendenciaPncp(TExpressaoSql alias, int particao = -1);
std::string SqlUltimoLoteDoc(int particao = -1);

// One batch document.
struct TMuraveFase4EnvioDoc {
    std::int64_t Id = 0;
    std::string Tipo;
    std::string Chave;
    std::int32_t Empresa = 0;
    std::int32_t Ambiente = 0;
    std::string Status;
    db::TDateTime DtStatus = 0.0;
    std::string CodDoc;
    std::string Json;
};

// The latest accepted document of the kind and key in the list (newest DtStatus, then highest Id).
bool UltimoLoteDoc(const std::vector<TMuraveFase4EnvioDoc>& docs, std::string_view tipo, std::string_view chave,
                   int empresa, int ambiente, TMuraveFase4EnvioDoc& doc);
// The same, read from the batch tables on the connection (default transaction).
bool BuscarUltimoLoteDoc(db::Connection& conexao, std::string_view tipo, std::string_view chave, int empresa,
                         int ambiente, TMuraveFase4EnvioDoc& doc, int particao = -1);

// The trimmed text at the dotted path of the document's JSON; empty when the JSON is blank,
// unreadable, not an object, or has no such value (null included).
std::string ValorJsonDoc(const TMuraveFase4EnvioDoc& doc, std::string_view caminho);
// COD_DOC trimmed; when empty, "descritor.codigoEdital" of the JSON.
std::string CodigoEditalDoc(const TMuraveFase4EnvioDoc& doc);

std::string CodigoEditalAceito(db::Connection& conexao, std::string_view chave, int empresa, int ambiente,
                               int particao = -1);
std::string CodigoAtaAceita(db::Connection& conexao, std::string_view chave, int empresa, int ambiente,
                            int particao = -1);
std::string CodigoContratoAceito(db::Connection& conexao, std::string_view chave, int empresa, int ambiente,
                                 int particao = -1);
std::string CodigoAceitoPorTipo(db::Connection& conexao, std::string_view tipo, std::string_view chave, int empresa,
                                int ambiente, int particao = -1);

// The FASE4_SEM_PNCP mode: 'S' allow, 'P' ask, 'N' refuse.
char ModoSemPncp(std::string_view texto);
char LerModoSemPncp(db::Connection& conexao, int particao = -1);

// Exactly 25 characters 0-9 after trimming.
bool EhIdPncp(std::string_view texto);
std::string MensagemSemPncp(std::string_view processo);

// A code and the message that comes with it (empty when none).
struct TCodigoMensagem {
    std::string codigo;
    std::string mensagem;
};

// The Edital's own code: the trimmed PNCP code; without one, mode N gives the refusal message, the
// other modes the process code trimmed and cut to 25 characters.
TCodigoMensagem CodigoEditalSemPncp(std::string_view codigoPncp, std::string_view processo, char modo);
// The code a later document must carry: the accepted code when there is one (the computed code
// otherwise); a 25-digit computed code different from the accepted one gives no code and the message.
TCodigoMensagem ConciliarCodigoEdital(std::string_view calculado, std::string_view aceito, std::string_view processo);
bool EhRetificacao(bool pedido, std::string_view codigoAnterior, std::string_view codigoNovo);

// The PNCP control number: the tax number's 14 digits, "1", the sequence as "000000" and the year (the
// bid year when above 0, else the default year); empty when the digits are not 14 or the sequence ≤ 0.
std::string NumeroControlePncp(std::string_view cnpj, std::int64_t sequencial, int anoLicitacao, int anoPadrao);

}  // namespace qvor::murave::fase4
