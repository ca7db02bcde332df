// The statement trace of a timed run and its replay bare on the Firebird object API: every traced
// statement, in order, on one connection per database and character set; prepared once per text, its input
// metadata built once per layout, bound with the traced message, every row fetched.
//
//   test::RastroInstrucoes r;  ... the run ...  r.Desliga();
//   const ResultadoBare b = RodaBare(inst, r.Lista());   // b.segundos, b.linhas, b.falhas, b.lentas
//
// ReproducaoBare is the replay itself, statement by statement, for a caller that splits the time (by
// document) or replays against a copy of a database taken before the run (Substitui), so that the bare side
// does the same work as the run did and not the cheaper work of a database the run has already changed.
// Where the run ended a transaction of a connection, the replay ends its transaction of that database too.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <time.h>
#include <utility>
#include <vector>

#include <firebird/Interface.h>

#include "platform/db/Connection.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "support/RastroInstrucoes.h"
#include "support/TestInstallation.h"

namespace qvor::bench {

// The process's CPU seconds so far (the embedded engine works in this process): on a loaded machine a steadier
// measure than the wall clock.
inline double CpuProcesso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What one replayed statement did.
struct InstrucaoBare {
    double segundos = 0;
    long long linhas = 0;
    bool falhou = false;
    bool pulada = false;  // a blob parameter whose bytes the trace did not keep: not replayed
    std::string erro;     // the server's message of a failure
};

class ReproducaoBare {
public:
    explicit ReproducaoBare(const test::TestInstallation& inst) : inst_(inst) {}
    ~ReproducaoBare() {
        Conclui(false);
        for (auto& [k, s] : preparados_)
            if (s) s->release();
        for (auto& [k, m] : entradas_)
            if (m) m->release();
        if (st_) st_->dispose();
    }
    ReproducaoBare(const ReproducaoBare&) = delete;
    ReproducaoBare& operator=(const ReproducaoBare&) = delete;

    // Statements traced on `base` run on `copia` (a copy of that database file taken before the run).
    void Substitui(const std::filesystem::path& base, const std::filesystem::path& copia) { substitutas_[base] = copia; }

    // Each fetched row's blob columns read to their end as well (for a run whose rows need their texts, e.g.
    // a grid that shows them and a search that looks in them: the program's reads load every blob they fetch).
    void LeBlobs(bool sim) { leBlobs_ = sim; }

    // The connection and transaction of a statement, opened and started before any clock (a caller that
    // times whole groups opens them all first).
    void Prepara(const db::InstrucaoRastreada& i) { Para(i); }

    // One statement run bare in its database's open transaction (started when there is none).
    InstrucaoBare Roda(const db::InstrucaoRastreada& i) {
        using namespace Firebird;
        InstrucaoBare r;
        if (i.fim != db::InstrucaoRastreada::FimTransacao::Nenhum) {
            // the run ended a transaction of this connection: the replay ends its own there, timed
            auto c = conexoes_.find(ChaveBase(i));
            if (c == conexoes_.end() || !c->second.second) return r;
            const auto inicio = std::chrono::steady_clock::now();
            if (i.fim == db::InstrucaoRastreada::FimTransacao::Commit)
                c->second.second->Commit();
            else
                c->second.second->Rollback();
            c->second.second.reset();
            r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            return r;
        }
        // a blob id is valid only in the run's transaction: the replay writes its own blobs with the traced
        // bytes (timed with the statement) or, without them, leaves the statement out
        const bool blobsProprios = i.blob && i.blobs.size() == i.campos.size();
        if (i.blob && !blobsProprios) {
            r.pulada = true;
            return r;
        }
        // a transaction started after the run ended one is the replay's work too: timed with the statement
        const auto inicio = std::chrono::steady_clock::now();
        struct Mede {
            std::chrono::steady_clock::time_point t0;
            double& soma;
            ~Mede() { soma = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); }
        } mede{inicio, r.segundos};
        auto& [con, tr] = Para(i);
        IMaster* master = con->Library().Master();
        if (!st_) {
            st_ = master->getStatus();
            w_ = std::make_unique<CheckStatusWrapper>(st_);
        }
        CheckStatusWrapper& w = *w_;
        auto falhou = [&w, &r, master] {
            if ((w.getState() & IStatus::STATE_ERRORS) == 0) return false;
            if (r.erro.empty()) {
                char texto[512];
                master->getUtilInterface()->formatStatus(texto, sizeof texto, &w);
                r.erro = texto;
            }
            return true;
        };
        w.init();
        IAttachment* att = con->RawAttachment();
        ITransaction* tra = tr->Raw();
        IStatement*& s = preparados_[ChaveBase(i) + "|" + i.sql];
        if (!s) {
            s = att->prepare(&w, tra, static_cast<unsigned>(i.sql.size()), i.sql.c_str(), 3,
                             IStatement::PREPARE_PREFETCH_METADATA);
            if (falhou()) {
                s = nullptr;
                r.falhou = true;
                return r;
            }
        }
        IMessageMetadata* in = nullptr;
        if (!i.campos.empty()) {
            std::string chave = i.sql;
            for (const auto& c : i.campos)
                chave += "|" + std::to_string(c.tipo) + "," + std::to_string(c.tamanho) + "," + std::to_string(c.escala) +
                         "," + std::to_string(c.charset) + "," + std::to_string(c.subtipo);
            IMessageMetadata*& m = entradas_[chave];
            if (!m) {
                IMetadataBuilder* bld = master->getMetadataBuilder(&w, static_cast<unsigned>(i.campos.size()));
                for (unsigned k = 0; k < i.campos.size(); ++k) {
                    const auto& c = i.campos[k];
                    bld->setType(&w, k, c.tipo);
                    bld->setSubType(&w, k, static_cast<int>(c.subtipo));
                    bld->setLength(&w, k, c.tamanho);
                    bld->setCharSet(&w, k, c.charset);
                    bld->setScale(&w, k, c.escala);
                }
                m = bld->getMetadata(&w);
                bld->release();
            }
            in = m;
        }
        IMessageMetadata* out = s->getOutputMetadata(&w);
        const unsigned nOut = out ? out->getCount(&w) : 0;
        if (nOut) saida_.resize(out->getMessageLength(&w));
        void* buf = i.mensagem.empty() ? nullptr : const_cast<unsigned char*>(i.mensagem.data());
        if (blobsProprios) {
            mensagem_ = i.mensagem;
            for (std::size_t k = 0; k < i.campos.size(); ++k) {
                const db::CampoRastreado& c = i.campos[k];
                if ((c.tipo & ~1u) != SQL_BLOB) continue;
                std::int16_t nulo = 0;
                std::memcpy(&nulo, mensagem_.data() + c.deslocamentoNulo, sizeof nulo);
                if (nulo) continue;
                ISC_QUAD id{};
                IBlob* b = att->createBlob(&w, tra, &id, 0, nullptr);
                if (falhou()) {
                    r.falhou = true;
                    return r;
                }
                const std::string& bytes = i.blobs[k];
                for (std::size_t pos = 0; pos < bytes.size() && !falhou();) {
                    const unsigned n = static_cast<unsigned>(std::min<std::size_t>(32768, bytes.size() - pos));
                    b->putSegment(&w, n, bytes.data() + pos);
                    pos += n;
                }
                if (falhou()) {
                    b->release();
                    r.falhou = true;
                    return r;
                }
                b->close(&w);
                if (falhou()) {
                    b->release();
                    r.falhou = true;
                    return r;
                }
                std::memcpy(mensagem_.data() + c.deslocamento, &id, sizeof id);
            }
            buf = mensagem_.data();
        }
        if (i.cursor) {
            IResultSet* rs = s->openCursor(&w, tra, in, buf, out, 0);
            if (!falhou()) {
                // the blob columns' places in the row (when their contents are read)
                std::vector<std::pair<unsigned, unsigned>> blobs;
                for (unsigned k = 0; leBlobs_ && k < nOut; ++k)
                    if ((out->getType(&w, k) & ~1u) == SQL_BLOB) blobs.emplace_back(out->getOffset(&w, k), out->getNullOffset(&w, k));
                while (rs->fetchNext(&w, saida_.data()) == IStatus::RESULT_OK) {
                    ++r.linhas;
                    for (const auto& [dado, nulo] : blobs)
                        if (!*reinterpret_cast<const std::int16_t*>(saida_.data() + nulo) &&
                            !LeBlob(w, att, tra, *reinterpret_cast<const ISC_QUAD*>(saida_.data() + dado)))
                            break;
                    if (falhou()) break;
                }
                if (!falhou()) rs->close(&w);
                else rs->release();
            }
        } else {
            s->execute(&w, tra, in, buf, nOut ? out : nullptr, nOut ? saida_.data() : nullptr);
        }
        if (out) out->release();
        // a statement the run saw refused must be refused here too
        r.falhou = falhou() != i.falhou;
        if (i.falhou && !r.falhou) r.erro.clear();
        if (i.falhou && r.falhou) r.erro = "refused in the run, done bare";
        return r;
    }

    // Every open transaction committed (`confirma`) or undone; the next statement starts a new one.
    void Conclui(bool confirma) {
        for (auto& [k, c] : conexoes_)
            if (c.second) {
                if (confirma)
                    c.second->Commit();
                else
                    c.second->Rollback();
                c.second.reset();
            }
    }

private:
    // A fetched blob read segment by segment to its end; false (the status holding why) when it could not be.
    bool LeBlob(Firebird::CheckStatusWrapper& w, Firebird::IAttachment* att, Firebird::ITransaction* tra, ISC_QUAD id) {
        using namespace Firebird;
        IBlob* b = att->openBlob(&w, tra, &id, 0, nullptr);
        if (w.getState() & IStatus::STATE_ERRORS) return false;
        segmento_.resize(32768);
        for (;;) {
            unsigned lidos = 0;
            const int rc = b->getSegment(&w, static_cast<unsigned>(segmento_.size()), segmento_.data(), &lidos);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) continue;
            if (rc == IStatus::RESULT_NO_DATA) break;
            b->release();
            return false;
        }
        b->close(&w);
        if (w.getState() & IStatus::STATE_ERRORS) {
            b->release();
            return false;
        }
        return true;
    }

    std::string ChaveBase(const db::InstrucaoRastreada& i) const { return Base(i).string() + "|" + i.charset; }

    std::filesystem::path Base(const db::InstrucaoRastreada& i) const {
        for (const auto& [base, copia] : substitutas_) {
            std::error_code ec;
            if (i.base == base.string() || std::filesystem::equivalent(i.base, base, ec)) return copia;
        }
        return i.base;
    }

    std::pair<std::unique_ptr<db::Connection>, std::unique_ptr<db::Transaction>>& Para(const db::InstrucaoRastreada& i) {
        auto& c = conexoes_[ChaveBase(i)];
        if (!c.first) {
            auto p = inst_.Params(Base(i));
            p.charset = i.charset;
            c.first = std::make_unique<db::Connection>(p);
            c.first->Open();
        }
        if (!c.second) {
            c.second = std::make_unique<db::Transaction>(*c.first);
            c.second->Start();
        }
        return c;
    }

    const test::TestInstallation& inst_;
    std::map<std::filesystem::path, std::filesystem::path> substitutas_;
    std::map<std::string, std::pair<std::unique_ptr<db::Connection>, std::unique_ptr<db::Transaction>>> conexoes_;
    std::map<std::string, Firebird::IStatement*> preparados_;
    std::map<std::string, Firebird::IMessageMetadata*> entradas_;
    std::vector<unsigned char> saida_;
    std::vector<unsigned char> mensagem_;  // a traced message with the replay's own blob ids
    std::vector<char> segmento_;           // a blob's segment as read (LeBlobs)
    bool leBlobs_ = false;
    Firebird::IStatus* st_ = nullptr;
    std::unique_ptr<Firebird::CheckStatusWrapper> w_;
};

struct ResultadoBare {
    double segundos = 0;
    double cpu = 0;  // the process's CPU seconds of the replay (its statements; the attaches before them not)
    long long linhas = 0, falhas = 0;
    // the slowest statements (seconds, text), slowest first, at most three
    std::vector<std::pair<double, std::string>> lentas;
};

// The whole trace replayed in one transaction per database, ended where the run ended one when the trace
// kept the ends, and undone at the end (the run's own database is the one replayed on); with `leBlobs`, each
// fetched row's blob texts read too (ReproducaoBare::LeBlobs).
inline ResultadoBare RodaBare(const test::TestInstallation& inst, const std::vector<db::InstrucaoRastreada>& lista,
                              bool leBlobs = false) {
    ReproducaoBare bare(inst);
    bare.LeBlobs(leBlobs);
    for (const auto& i : lista) bare.Prepara(i);
    ResultadoBare b;
    const double cpu0 = CpuProcesso();
    std::vector<std::pair<double, std::size_t>> tempos;  // per replayed statement: its seconds, its place
    tempos.reserve(lista.size());
    for (std::size_t k = 0; k < lista.size(); ++k) {
        const InstrucaoBare r = bare.Roda(lista[k]);
        if (r.pulada) continue;
        b.segundos += r.segundos;
        b.linhas += r.linhas;
        b.falhas += r.falhou;
        tempos.emplace_back(r.segundos, k);
    }
    b.cpu = CpuProcesso() - cpu0;
    const std::size_t lentas = std::min<std::size_t>(3, tempos.size());
    std::partial_sort(tempos.begin(), tempos.begin() + static_cast<std::ptrdiff_t>(lentas), tempos.end(),
                      [](const auto& x, const auto& y) { return x.first > y.first; });
    for (std::size_t k = 0; k < lentas; ++k) {
        const auto& i = lista[tempos[k].second];
        b.lentas.emplace_back(tempos[k].first, i.fim == db::InstrucaoRastreada::FimTransacao::Nenhum ? i.sql : "(end of transaction)");
    }
    return b;
}

}  // namespace qvor::bench
