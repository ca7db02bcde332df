#pragma once
// The base of the Fase 4 document generators (Edital, Licitacao, Ata, Ajuste, Empenho).
//
// A generator works on its own connection: a copy of the caller's (same parameters, same published
// partition), opened on first use and freed with the generator, so that it can run on the generation
// thread without touching the caller's connection. It reports data errors of a document through the
// caller's error callback (kind "E"; generation goes on) or, without a callback, as an exception with
// the message; progress goes to the log callback. Either callback may be empty.
//
// Every statement on a table with the partition column (CADLIC, the batch tables) carries the partition
// condition when a partition is given (-1: the database has no partition structure).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "MURAVE/Fase4/NumeracaoItens.h"

namespace qvor::db {
class Connection;
class Query;
}  // namespace qvor::db

namespace qvor::integracao {
class TIntegracaoQEL;
}

namespace qvor::murave::geradores::fase4 {

// A document that cannot be built (record not found, adhesion record, no PNCP publication, conflicting
// edital code), or a data error raised for want of an error callback. The text is the user's message.
class EGeradorFase4 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Progress callback: (name, kind letter "I", "C", "W" or "E", count).
using TLogFase4 = std::function<void(const std::string&, const std::string&, std::int64_t)>;
// Data-error callback: (kind, message, information).
using TIncErrorFase4 = std::function<void(const std::string&, const std::string&, const std::string&)>;

// The part of the base that does not depend on the model class.
class TGeradorFase4Nucleo {
public:
    // `pConn` is only read (its parameters); the generator never uses that object.
    TGeradorFase4Nucleo(db::Connection& pConn, TIncErrorFase4 pIncError, TLogFase4 pLog, int pParticao = -1);
    virtual ~TGeradorFase4Nucleo();
    TGeradorFase4Nucleo(const TGeradorFase4Nucleo&) = delete;
    TGeradorFase4Nucleo& operator=(const TGeradorFase4Nucleo&) = delete;

    // A new query on the generator's connection (opened here on first use); the caller owns it.
    std::unique_ptr<db::Query> NovaQuery();
    // With an error callback: calls it with ("E", message, "") and returns; otherwise raises EGeradorFase4.
    void IncluirErro(const std::string& mensagem);
    // Adds one to the caller's counter, then calls the log callback (when set) with the new count.
    void RegistrarLog(const std::string& rotulo, const std::string& letra, std::int64_t& contador);

    // The purchase items of the process: as numbered in its first bid session when it has one
    // (numeradosNaSessao true), else its registered items numbered by the judging criterion.
    std::vector<murave::fase4::TMuraveFase4ItemCompra> CarregarItensCompra(std::int64_t numlic, std::string_view criterio,
                                                                  bool& numeradosNaSessao);
    // The codigoEdital of a document that follows an Edital; raises EGeradorFase4 on conflict.
    std::string ResolverCodigoEdital(std::string_view calculado, std::string_view chave, int ambiente,
                                     std::string_view entidadeQVOR);
    // The code the court accepted for the key's Ata (Ajuste), or the candidate when there is none.
    std::string CodigoAtaDocumento(std::string_view candidato, std::string_view chave, int ambiente,
                                   std::string_view entidadeQVOR);
    std::string CodigoContratoDocumento(std::string_view candidato, std::string_view chave, int ambiente,
                                        std::string_view entidadeQVOR);
    // The retificacao flag: false when not asked; true when no earlier accepted document of the kind
    // has a code, or its code equals `codigo` (trimmed, ignoring case).
    bool CalcularRetificacao(bool pRetificacao, std::string_view tipo, std::string_view codigo, int ambiente,
                             std::string_view entidadeQVOR, std::string_view chave);

    // The QVOR entity trimmed as an integer; -1 when it is not a number.
    static int EntidadeNumero(std::string_view entidadeQVOR);

    db::Connection& Conexao();
    int Particao() const { return FParticao; }
    // The partition condition of an alias joined by `conj` ("" without partition).
    std::string FiltraDB(std::string_view alias, std::string_view conj) const;

protected:
    integracao::TIntegracaoQEL* FQEL = nullptr;  // the program's QEL integration; kept, never used here
    TLogFase4 FLog;
    TIncErrorFase4 FIncError;
    std::unique_ptr<db::Connection> FConnection;
    int FParticao = -1;
};

// The generic base: `T` is the document model the generator fills.
template <class T>
class TGeradorFase4Base : public TGeradorFase4Nucleo {
public:
    using TModelo = T;
    using TGeradorFase4Nucleo::TGeradorFase4Nucleo;
};

}  // namespace qvor::murave::geradores::fase4
