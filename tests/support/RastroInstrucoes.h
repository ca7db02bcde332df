#pragma once
// Keeps what the statement trace hands over while it is on: on when made, off when it goes (also when a
// test throws) or when told. The trace calls it on the thread that ran each statement: it is safe across
// threads, and each entry keeps that thread.
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/db/Estatisticas.h"

namespace qvor::test {

class RastroInstrucoes final : public db::IRastreioInstrucoes {
public:
    struct Entrada {
        std::thread::id thread;
        db::InstrucaoRastreada instrucao;
    };

    RastroInstrucoes() { Liga(); }
    ~RastroInstrucoes() override { Desliga(); }
    RastroInstrucoes(const RastroInstrucoes&) = delete;
    RastroInstrucoes& operator=(const RastroInstrucoes&) = delete;

    void Liga() { db::DefineRastreio(this); }
    void Desliga() {
        if (db::Rastreio() == this) db::DefineRastreio(nullptr);
    }

    void Instrucao(db::InstrucaoRastreada&& i) override;
    // With true, each statement keeps its blob parameters' bytes (for a replay that writes them again).
    void ComBlobs(bool guarda) { guardaBlobs_ = guarda; }
    bool GuardaBlobs() const override { return guardaBlobs_; }

    // Every entry, the transactions' ends among them, in the order they came.
    std::vector<Entrada> Entradas() const;
    // The statements, in order; with `comFins`, the transactions' ends among them too (a replay then ends
    // its own where the run ended one).
    std::vector<db::InstrucaoRastreada> Lista(bool comFins = false) const;
    // The statements' texts only, in order.
    std::vector<std::string> Textos() const;
    // How many statements hold every one of the pieces in their text.
    int Com(std::initializer_list<std::string_view> trechos) const;

private:
    mutable std::mutex m_;
    std::vector<Entrada> entradas_;
    bool guardaBlobs_ = false;
};

}  // namespace qvor::test
