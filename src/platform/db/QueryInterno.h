// Internal: what the parts of Query share (the statement in Query.cpp, its parameters and input message in
// QueryParametros.cpp, the forward-only cursor in QueryCursor.cpp, the cached updates' apply in
// QueryAplicacao.cpp). Included only by those files; not part of the public interface.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <firebird/Interface.h>

#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/db/RowStore.h"

namespace qvor::db {

// the same directives as the parts' own
using namespace Firebird;
using namespace detail;

namespace detail {

struct Message {
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    // the blob parameters' bytes by field, kept only for a trace that asks for them (moved into it)
    mutable std::vector<std::string> blobs;
    ~Message() {
        if (meta) meta->release();
    }
};

struct TableInfo {
    std::vector<std::string> key;
    std::vector<std::string> writable;  // non-computed columns
};

// At most this many write statements are kept by one query between its applies.
constexpr std::size_t kInstrucoesAplicacao = 32;

// A new blob holding the bytes, written in the transaction.
ISC_QUAD WriteBlob(Connection& con, Transaction& tr, std::string_view bytes);
// The blob columns of every row of the store read into it.
void LoadBlobs(Connection& con, Transaction& tr, RowStore& store);
// The input message for the statement's "?" from the parameter values (see QueryParametros.cpp).
void BuildInput(Connection& con, Transaction& tr, IStatement* stmt, const std::vector<int>& order,
                const std::vector<std::unique_ptr<Param>>& params, Message& msg,
                std::unique_ptr<Query::LayoutEntrada>& layout);
// Hands one execution to the statement trace (see QueryParametros.cpp).
void Rastreia(IRastreioInstrucoes& r, Connection& con, const std::string& textoNoFio, const Message& in, bool cursor,
              std::uint64_t linhas, bool falhou = false, Query::LayoutEntrada* layout = nullptr,
              std::vector<CampoRastreado>* descricao = nullptr);

}  // namespace detail

// What ApplyUpdates keeps between its calls on one attachment: each base table's key and writable columns
// (read from the catalogue once), and its INSERT/UPDATE/DELETE statements, each prepared once per text
// and kept with the input layouts it has been run with, so that an apply of many rows of one shape, or
// many applies of one row each, prepares and describes nothing again.
struct Query::CacheAplicacao {
    struct Entrada {                     // one input layout of a statement
        std::vector<unsigned> assinatura;  // per column: type, subtype, length, scale, charset
        IMessageMetadata* meta = nullptr;
        std::vector<unsigned> off, noff;
        unsigned tamanho = 0;
        std::vector<CampoRastreado> rastreados;  // its fields as the statement trace describes them
    };
    struct Instrucao {
        IStatement* stmt = nullptr;
        std::string wire;                  // the text as sent
        IMessageMetadata* saida = nullptr; // RETURNING's
        std::vector<unsigned> saidaTipo, saidaTam, saidaOff, saidaNoff;
        unsigned saidaTamanho = 0;
        std::deque<Entrada> entradas;      // added to while formas point into it
        unsigned long uso = 0;
    };
    unsigned long epoch = 0;
    unsigned long relogio = 0;
    std::map<std::string, TableInfo> tabelas;
    std::unordered_map<std::string, Instrucao> instrucoes;
    // the apply's savepoint statements (set, released, rolled back to), prepared once
    IStatement* pontos[3] = {nullptr, nullptr, nullptr};

    ~CacheAplicacao() { Libera(); }
    static void Solta(Instrucao& i) {
        for (Entrada& e : i.entradas)
            if (e.meta) e.meta->release();
        i.entradas.clear();
        if (i.saida) i.saida->release();
        i.saida = nullptr;
        if (i.stmt) i.stmt->release();
        i.stmt = nullptr;
    }
    void Libera() {
        for (auto& kv : instrucoes) Solta(kv.second);
        instrucoes.clear();
        tabelas.clear();
        for (IStatement*& p : pontos) {
            if (p) p->release();
            p = nullptr;
        }
    }
    // Keeps the statements used last when there are too many.
    void Apara() {
        if (instrucoes.size() <= kInstrucoesAplicacao) return;
        std::vector<unsigned long> usos;
        for (auto& kv : instrucoes) usos.push_back(kv.second.uso);
        std::nth_element(usos.begin(), usos.begin() + kInstrucoesAplicacao / 2, usos.end(), std::greater<>());
        const unsigned long corte = usos[kInstrucoesAplicacao / 2];
        for (auto it = instrucoes.begin(); it != instrucoes.end();) {
            if (it->second.uso <= corte) {
                Solta(it->second);
                it = instrucoes.erase(it);
            } else {
                ++it;
            }
        }
    }
};

struct Query::LayoutEntrada {
    // One parameter's place in the message: how it is described to the server.
    struct Campo {
        enum Tipo : unsigned char { Nulo, Blob, Texto, Valor } tipo = Nulo;
        unsigned sqlType = 0, length = 0, charset = 0;
        int scale = 0;
        bool operator==(const Campo&) const = default;
    };
    IStatement* statement = nullptr;
    IMessageMetadata* descrita = nullptr;  // the server's description of the "?"
    unsigned n = 0;
    std::vector<unsigned> tipo, charset, length;
    std::vector<int> subtipo, escala;
    std::vector<unsigned char> nulavel;  // the server takes a null there in its own description
    std::vector<Campo> campos;  // the layout of `meta`
    // One parameter's value as it goes into the message (kept between executions, so that a statement run
    // again and again reuses its room).
    struct Preparado {
        unsigned type = 0;
        std::string bytes;  // text or raw value bytes
        int64_t i = 0;
        double d = 0;
        int scale = 0;
        ISC_QUAD blob{};
        bool null = true;
    };
    std::vector<Preparado> preparados;
    std::vector<Campo> camposExecucao;  // the layout the current values ask for
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned> offset, nullOffset;
    unsigned messageLength = 0;
    std::vector<CampoRastreado> camposRastreados;  // the statement trace's description of `meta`, once traced
    ~LayoutEntrada() {
        if (meta) meta->release();
        if (descrita) descrita->release();
    }
};

// ---- reading ahead ----
//
// The thread fetches into blocks of rows and hands each one over when it is full or when the reader waits
// for rows; a few blocks at most wait to be read, so the memory is that of those blocks whatever the rows.
struct Query::Antecipada {
    static constexpr unsigned kLinhasPorBloco = 256;
    static constexpr std::size_t kBlocosProntos = 4;
    struct Bloco {
        std::vector<uint8_t> dados;
        unsigned linhas = 0;
    };
    enum class Resultado { Linha, Fim, Erro };

    Antecipada(IMaster* master, IResultSet* cursor, unsigned tamanhoLinha)
        : rs(cursor), tamanho(std::max(tamanhoLinha, 1u)), status(master->getStatus()) {
        thread = std::thread([this] { Busca(); });
    }
    ~Antecipada() {
        Para();
        status->dispose();
    }
    Antecipada(const Antecipada&) = delete;
    Antecipada& operator=(const Antecipada&) = delete;

    // Stops the thread (after the fetch it is in) and waits for it.
    void Para() {
        {
            std::lock_guard<std::mutex> l(mx);
            parar = true;
        }
        pararJa.store(true, std::memory_order_relaxed);
        temEspaco.notify_all();
        if (thread.joinable()) thread.join();
    }

    // The next row copied into `destino`.
    Resultado Proxima(uint8_t* destino) {
        if (proxima == atual.linhas) {
            std::unique_lock<std::mutex> l(mx);
            if (!atual.dados.empty()) livres.push_back(std::move(atual));
            atual = Bloco{};
            proxima = 0;
            if (prontos.empty() && !fim) {
                esperando.store(true, std::memory_order_release);
                temLinhas.wait(l, [this] { return !prontos.empty() || fim; });
                esperando.store(false, std::memory_order_relaxed);
            }
            if (prontos.empty()) return falhou || erroInterno ? Resultado::Erro : Resultado::Fim;
            atual = std::move(prontos.front());
            prontos.pop_front();
            temEspaco.notify_one();
        }
        std::memcpy(destino, atual.dados.data() + std::size_t(proxima++) * tamanho, tamanho);
        return Resultado::Linha;
    }

    IResultSet* rs;
    const unsigned tamanho;
    IStatus* status;  // the thread's fetches; holds the engine's error once it failed
    std::exception_ptr erroInterno;

private:
    Bloco Livre() {
        {
            std::lock_guard<std::mutex> l(mx);
            if (!livres.empty()) {
                Bloco b = std::move(livres.back());
                livres.pop_back();
                b.linhas = 0;
                return b;
            }
        }
        Bloco b;
        b.dados.resize(std::size_t(tamanho) * kLinhasPorBloco);
        return b;
    }
    bool Entrega(Bloco&& b) {
        std::unique_lock<std::mutex> l(mx);
        temEspaco.wait(l, [this] { return parar || prontos.size() < kBlocosProntos; });
        if (parar) return false;
        prontos.push_back(std::move(b));
        temLinhas.notify_one();
        return true;
    }
    void Termina(Bloco&& b, bool comErro, std::exception_ptr interno = nullptr) {
        std::lock_guard<std::mutex> l(mx);
        if (b.linhas) prontos.push_back(std::move(b));
        falhou = comErro;
        erroInterno = std::move(interno);
        fim = true;
        temLinhas.notify_one();
    }
    void Busca() {
        Bloco b;
        try {
            b = Livre();
            CheckStatusWrapper st(status);
            while (!pararJa.load(std::memory_order_relaxed)) {
                status->init();
                const int rc = rs->fetchNext(&st, b.dados.data() + std::size_t(b.linhas) * tamanho);
                if (rc != IStatus::RESULT_OK) return Termina(std::move(b), rc != IStatus::RESULT_NO_DATA);
                if (++b.linhas == kLinhasPorBloco || esperando.load(std::memory_order_acquire)) {
                    if (!Entrega(std::move(b))) return;
                    b = Livre();
                }
            }
        } catch (...) {
            Termina(std::move(b), true, std::current_exception());
        }
    }

    std::mutex mx;
    std::condition_variable temLinhas, temEspaco;
    std::deque<Bloco> prontos;   // fetched, not yet read, in order
    std::vector<Bloco> livres;   // read, their room used again
    bool fim = false;            // no more blocks will come
    bool falhou = false;         // ... because the fetch failed
    bool parar = false;
    std::atomic<bool> pararJa{false};
    std::atomic<bool> esperando{false};  // the reader waits: hand over what there is
    Bloco atual;                 // the reader's block and its next row
    unsigned proxima = 0;
    std::thread thread;
};

}  // namespace qvor::db
