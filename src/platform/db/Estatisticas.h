#pragma once
// A process-wide count of the statements sent to the server: each prepare of a query, each execution of a
// prepared statement (an open, an ExecSQL, a row written by ApplyUpdates) and each immediate execution counts
// once. Tests use it to show what a unit of work costs as its row count grows.
//
// The statement trace: while an observer is installed (DefineRastreio), every execution of a statement
// (each Open/ExecSQL of a query, each row written by ApplyUpdates, each immediate execution) is handed to
// it once it has run (a refused one too, marked so; each commit and rollback as an entry of its own), with its text as sent to the server ("?" for the parameters, in the connection's
// characters), the input message as bound (its field descriptions and bytes) and the rows it returned.
// A benchmark replays the trace bare on the Firebird object API; ValoresRastreados gives readable values.
// The observer is called on the thread that ran the statement; with none installed nothing is copied.
#include <cstdint>
#include <string>
#include <vector>

namespace qvor::db {

std::uint64_t InstrucoesEnviadas();

// One field of a traced input message (the Firebird message metadata of a parameter).
struct CampoRastreado {
    unsigned tipo = 0;  // SQL type with its nullable bit
    unsigned subtipo = 0;
    unsigned tamanho = 0;
    unsigned charset = 0;
    int escala = 0;
    unsigned deslocamento = 0, deslocamentoNulo = 0;  // offsets in `mensagem`
};

struct InstrucaoRastreada {
    std::string base;                     // the connection's database and characters
    std::string charset;
    std::string sql;                      // as sent (wire characters, "?" for the parameters)
    std::vector<CampoRastreado> campos;   // the input message's fields, in "?" order
    std::vector<unsigned char> mensagem;  // the input message's bytes
    bool cursor = false;                  // run as a cursor (a SELECT): its rows fetched
    std::uint64_t linhas = 0;             // rows fetched (cursor) or affected
    bool blob = false;                    // a parameter is a blob (its id is valid only in its transaction)
    // The bytes of each blob parameter as written, by field (empty for the others), when the observer keeps
    // them (IRastreioInstrucoes::GuardaBlobs): a replay then writes its own blobs with them.
    std::vector<std::string> blobs;
    bool falhou = false;                  // the server refused it (a caller that goes on after the error)
    // Not a statement but the end of a transaction of the connection (no text): a replay ends its own there.
    enum class FimTransacao : unsigned char { Nenhum, Commit, Rollback } fim = FimTransacao::Nenhum;
};

class IRastreioInstrucoes {
public:
    virtual ~IRastreioInstrucoes() = default;
    virtual void Instrucao(InstrucaoRastreada&& instrucao) = 0;
    // True: the statements come with their blob parameters' bytes (a copy of each, made as it is written).
    virtual bool GuardaBlobs() const { return false; }
};

// Installs the observer (null: off). Not owned; it must outlive every statement run while installed.
void DefineRastreio(IRastreioInstrucoes* observador);
IRastreioInstrucoes* Rastreio();

// The bound values of a traced statement as texts ("NULL", numbers with their scale, dates as
// YYYY-MM-DD, texts in their wire characters, "<blob>").
std::vector<std::string> ValoresRastreados(const InstrucaoRastreada& instrucao);

class Connection;

namespace detalhe {
void ContaInstrucaoEnviada();
// Hands a statement without parameters, or a transaction's end (`sql` empty), to the trace when one is installed.
void RastreiaSemMensagem(const Connection& c, const std::string& sql,
                         InstrucaoRastreada::FimTransacao fim = InstrucaoRastreada::FimTransacao::Nenhum);
}

}  // namespace qvor::db
