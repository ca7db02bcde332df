// The statement trace of a timed run and its replay bare on the Firebird object API: every traced
// statement, in order, on one connection per database and character set, in one transaction undone at the
// end; prepared once per text, bound with the traced message, every row fetched.
//
//   RastroInstrucoes r;
//   db::DefineRastreio(&r);  ... the run ...  db::DefineRastreio(nullptr);
//   const ResultadoBare b = RodaBare(inst, r.lista);   // b.segundos, b.linhas, b.falhas, b.lentas
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <firebird/Interface.h>

#include "platform/db/Connection.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

namespace qvor::bench {

class RastroInstrucoes final : public db::IRastreioInstrucoes {
public:
    void Instrucao(db::InstrucaoRastreada&& i) override {
        std::lock_guard<std::mutex> l(mx_);
        lista.push_back(std::move(i));
    }
    std::vector<db::InstrucaoRastreada> lista;

private:
    std::mutex mx_;
};

struct ResultadoBare {
    double segundos = 0;
    long long linhas = 0, falhas = 0;
    // the slowest statements (seconds, text), slowest first, at most three
    std::vector<std::pair<double, std::string>> lentas;
};

inline ResultadoBare RodaBare(const test::TestInstallation& inst, const std::vector<db::InstrucaoRastreada>& lista) {
    using namespace Firebird;
    struct St {
        explicit St(IMaster* m) : raw(m->getStatus()), w(raw) {}
        ~St() { raw->dispose(); }
        bool Falhou() const { return (w.getState() & IStatus::STATE_ERRORS) != 0; }
        IStatus* raw;
        CheckStatusWrapper w;
    };
    std::map<std::string, std::pair<std::unique_ptr<db::Connection>, std::unique_ptr<db::Transaction>>> conexoes;
    for (const auto& i : lista) {
        auto& c = conexoes[i.base + "|" + i.charset];
        if (c.first) continue;
        auto p = inst.Params(i.base);
        p.charset = i.charset;
        c.first = std::make_unique<db::Connection>(p);
        c.first->Open();
        c.second = std::make_unique<db::Transaction>(*c.first);
        c.second->Start();
    }
    ResultadoBare b;
    if (conexoes.empty()) return b;
    IMaster* master = conexoes.begin()->second.first->Library().Master();
    St st(master);
    std::map<std::string, IStatement*> preparados;
    std::vector<unsigned char> saida;
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& i : lista) {
        if (i.blob) continue;
        const auto inicio = std::chrono::steady_clock::now();
        st.w.init();
        auto& [con, tr] = conexoes[i.base + "|" + i.charset];
        IStatement*& s = preparados[i.base + "|" + i.sql];
        if (!s) {
            s = con->RawAttachment()->prepare(&st.w, tr->Raw(), static_cast<unsigned>(i.sql.size()), i.sql.c_str(), 3,
                                              IStatement::PREPARE_PREFETCH_METADATA);
            if (st.Falhou()) {
                s = nullptr;
                ++b.falhas;
                continue;
            }
        }
        IMessageMetadata* in = nullptr;
        if (!i.campos.empty()) {
            IMetadataBuilder* bld = master->getMetadataBuilder(&st.w, static_cast<unsigned>(i.campos.size()));
            for (unsigned k = 0; k < i.campos.size(); ++k) {
                const auto& c = i.campos[k];
                bld->setType(&st.w, k, c.tipo);
                bld->setSubType(&st.w, k, static_cast<int>(c.subtipo));
                bld->setLength(&st.w, k, c.tamanho);
                bld->setCharSet(&st.w, k, c.charset);
                bld->setScale(&st.w, k, c.escala);
            }
            in = bld->getMetadata(&st.w);
            bld->release();
        }
        IMessageMetadata* out = s->getOutputMetadata(&st.w);
        const unsigned nOut = out ? out->getCount(&st.w) : 0;
        if (nOut) saida.resize(out->getMessageLength(&st.w));
        void* buf = i.mensagem.empty() ? nullptr : const_cast<unsigned char*>(i.mensagem.data());
        if (i.cursor) {
            IResultSet* rs = s->openCursor(&st.w, tr->Raw(), in, buf, out, 0);
            if (!st.Falhou()) {
                while (rs->fetchNext(&st.w, saida.data()) == IStatus::RESULT_OK) ++b.linhas;
                rs->close(&st.w);
            }
        } else {
            s->execute(&st.w, tr->Raw(), in, buf, nOut ? out : nullptr, nOut ? saida.data() : nullptr);
        }
        if (out) out->release();
        if (in) in->release();
        if (st.Falhou()) ++b.falhas;
        b.lentas.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), i.sql);
        std::sort(b.lentas.begin(), b.lentas.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        if (b.lentas.size() > 3) b.lentas.pop_back();
    }
    b.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (auto& [k, s] : preparados)
        if (s) s->release();
    for (auto& [k, c] : conexoes) c.second->Rollback();
    return b;
}

}  // namespace qvor::bench
