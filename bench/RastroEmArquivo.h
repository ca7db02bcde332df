// The statement trace of a timed run kept out of the run's memory: while it is on, every statement the run sends
// is written, as it comes, to a file of its own (text, bound message, flags); once it is off the statements are
// read back in order for the bare replay. The process's memory during the run is then the run's own (what
// test::RastroInstrucoes holds grows with every statement, and would count in the run's peak). Blob parameters'
// bytes are not kept (a statement with one is marked so): the caller gives them back before the replay. The file
// goes with the object.
//
//   bench::RastroEmArquivo rastro(pasta / "rastro.bin");   // on from here
//   ... the run ...
//   rastro.Desliga();
//   for (const auto& i : rastro.Le()) ...
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "ReexecucaoBare.h"
#include "platform/db/Estatisticas.h"

namespace qvor::bench {

class RastroEmArquivo final : public db::IRastreioInstrucoes {
public:
    explicit RastroEmArquivo(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {
        f_ = std::fopen(arquivo_.string().c_str(), "wb");
        if (!f_) throw std::runtime_error("the trace file cannot be made: " + arquivo_.string());
        std::setvbuf(f_, nullptr, _IOFBF, 1 << 20);
        db::DefineRastreio(this);
    }
    ~RastroEmArquivo() override {
        Desliga();
        std::error_code ec;
        std::filesystem::remove(arquivo_, ec);
    }
    RastroEmArquivo(const RastroEmArquivo&) = delete;
    RastroEmArquivo& operator=(const RastroEmArquivo&) = delete;

    // Off: nothing more is written, and the file is complete.
    void Desliga() {
        if (db::Rastreio() == this) db::DefineRastreio(nullptr);
        std::lock_guard trava(m_);
        if (f_) {
            std::fclose(f_);
            f_ = nullptr;
        }
    }

    void Instrucao(db::InstrucaoRastreada&& i) override {
        if (i.fim != db::InstrucaoRastreada::FimTransacao::Nenhum) return;
        std::lock_guard trava(m_);
        if (!f_) return;
        // the record made in memory and written at once (one call into the stream, not one per field)
        registro_.clear();
        Texto(i.base);
        Texto(i.charset);
        Texto(i.sql);
        static_assert(std::is_trivially_copyable_v<db::CampoRastreado>);
        Numero(i.campos.size());
        Bytes(i.campos.data(), sizeof(db::CampoRastreado) * i.campos.size());
        Numero(i.mensagem.size());
        Bytes(i.mensagem.data(), i.mensagem.size());
        Numero(i.linhas);
        const unsigned char marcas = (i.cursor ? 1 : 0) | (i.blob ? 2 : 0) | (i.falhou ? 4 : 0);
        Bytes(&marcas, 1);
        std::fwrite(registro_.data(), 1, registro_.size(), f_);
        ++quantas_;
    }

    // How many statements were written.
    std::uint64_t Quantas() const { return quantas_; }

    // The statements written, in order (the trace off).
    std::vector<db::InstrucaoRastreada> Le() {
        Desliga();
        std::vector<db::InstrucaoRastreada> lista;
        std::FILE* f = std::fopen(arquivo_.string().c_str(), "rb");
        if (!f) return lista;
        lista.reserve(quantas_);
        for (std::uint64_t k = 0; k < quantas_; ++k) {
            db::InstrucaoRastreada i;
            bool ok = Texto(f, i.base) && Texto(f, i.charset) && Texto(f, i.sql);
            std::uint64_t n = 0;
            ok = ok && Numero(f, n);
            i.campos.resize(ok ? n : 0);
            ok = ok && std::fread(i.campos.data(), sizeof(db::CampoRastreado), n, f) == n && Numero(f, n);
            i.mensagem.resize(ok ? n : 0);
            ok = ok && std::fread(i.mensagem.data(), 1, n, f) == n && Numero(f, i.linhas);
            unsigned char marcas = 0;
            ok = ok && std::fread(&marcas, 1, 1, f) == 1;
            if (!ok) break;
            i.cursor = marcas & 1;
            i.blob = marcas & 2;
            i.falhou = marcas & 4;
            lista.push_back(std::move(i));
        }
        std::fclose(f);
        return lista;
    }

private:
    void Bytes(const void* p, std::size_t n) { registro_.append(static_cast<const char*>(p), n); }
    void Numero(std::uint64_t n) { Bytes(&n, sizeof n); }
    void Texto(const std::string& s) {
        Numero(s.size());
        Bytes(s.data(), s.size());
    }
    static bool Numero(std::FILE* f, std::uint64_t& n) { return std::fread(&n, sizeof n, 1, f) == 1; }
    static bool Texto(std::FILE* f, std::string& s) {
        std::uint64_t n = 0;
        if (!Numero(f, n)) return false;
        s.resize(n);
        return std::fread(s.data(), 1, n, f) == n;
    }

    std::filesystem::path arquivo_;
    std::mutex m_;
    std::FILE* f_ = nullptr;
    std::string registro_;  // the statement being written
    std::uint64_t quantas_ = 0;
};

}  // namespace qvor::bench
