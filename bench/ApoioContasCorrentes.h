#pragma once
// What the current-account benchmarks share: the type's statements run bare on the Firebird object API (a
// status holder, the error check, a statement executed, a query with every row fetched) and the run context
// and document request the driver sets for March 2026 of entity 1 (court code 10).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "monthly/contacorrente/ContasCorrentes.h"
#include "platform/db/DateTime.h"

namespace qvor::bench {

struct St {
    explicit St(Firebird::IMaster* m) : master(m), raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    Firebird::IMaster* master;
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

inline void Checa(St& st, const char* onde) {
    if (st.w.getState() & Firebird::IStatus::STATE_ERRORS) {
        char buf[512];
        st.master->getUtilInterface()->formatStatus(buf, sizeof buf, st.raw);
        throw std::runtime_error(std::string(onde) + ": " + buf);
    }
}

inline void Executa(Firebird::IAttachment* att, Firebird::ITransaction* tr, St& st, const std::string& sql) {
    att->execute(&st.w, tr, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
    Checa(st, sql.c_str());
}

// Every row fetched, each column's first byte touched; answers the rows.
inline int64_t Busca(Firebird::IAttachment* att, Firebird::ITransaction* tr, St& st, const std::string& sql) {
    Firebird::IStatement* stmt = att->prepare(&st.w, tr, 0, sql.c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Checa(st, sql.c_str());
    Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st.w);
    std::vector<unsigned char> buf(meta->getMessageLength(&st.w));
    const unsigned n = meta->getCount(&st.w);
    std::vector<unsigned> offs(n);
    for (unsigned i = 0; i < n; ++i) offs[i] = meta->getOffset(&st.w, i);
    Firebird::IResultSet* rs = stmt->openCursor(&st.w, tr, nullptr, nullptr, meta, 0);
    Checa(st, sql.c_str());
    int64_t rows = 0, sum = 0;
    while (rs->fetchNext(&st.w, buf.data()) == Firebird::IStatus::RESULT_OK) {
        for (unsigned i = 0; i < n; ++i) sum += buf[offs[i]];
        ++rows;
    }
    Checa(st, sql.c_str());
    benchmark::DoNotOptimize(sum);
    rs->close(&st.w);
    meta->release();
    stmt->free(&st.w);
    return rows;
}

// The input message of a prepared statement, filled by position (texts and whole numbers, none null).
class Entrada {
public:
    Entrada(Firebird::IStatement* stmt, St& st) : st_(st), in_(stmt->getInputMetadata(&st.w)) {
        buf_.assign(in_->getMessageLength(&st.w), 0);
        const unsigned n = in_->getCount(&st.w);
        for (unsigned i = 0; i < n; ++i) std::memset(buf_.data() + in_->getNullOffset(&st.w, i), 0, 2);
    }
    ~Entrada() { in_->release(); }
    Entrada(const Entrada&) = delete;
    Entrada& operator=(const Entrada&) = delete;
    void Texto(unsigned i, const std::string& v) {
        const unsigned o = in_->getOffset(&st_.w, i);
        const uint16_t len = static_cast<uint16_t>(v.size());
        std::memcpy(buf_.data() + o, &len, 2);
        std::memcpy(buf_.data() + o + 2, v.data(), v.size());
    }
    void Numero(unsigned i, int64_t v) {
        const unsigned o = in_->getOffset(&st_.w, i);
        if (in_->getLength(&st_.w, i) == 4) {
            const int32_t x = static_cast<int32_t>(v);
            std::memcpy(buf_.data() + o, &x, 4);
        } else {
            std::memcpy(buf_.data() + o, &v, 8);
        }
    }
    Firebird::IMessageMetadata* Meta() const { return in_; }
    unsigned char* Dados() { return buf_.data(); }

private:
    St& st_;
    Firebird::IMessageMetadata* in_;
    std::vector<unsigned char> buf_;
};

// The run context of March 2026 for entity 1 (months 2 to 12: entry kinds below 32, the entity's lines).
inline monthly::contacorrente::ContasCorrentesContexto ContextoMarco() {
    namespace cco = monthly::contacorrente;
    auto data = [](int mes, int dia) { return db::Value(db::DateValue{db::EncodeDate(2026, mes, dia), false}); };
    cco::ContasCorrentesContexto ctx;
    ctx.Exercicio = "2026";
    ctx.dataInicial = db::EncodeDate(2026, 3, 1);
    ctx.dataFinal = db::EncodeDate(2026, 3, 31);
    ctx.DataInicial = "01/03/2026";
    ctx.DataFinal = "31/03/2026";
    const cco::Condicao entidade{" AND CONDIA_TCE.UG = :CC_UG", {{"CC_UG", db::Value(int64_t(1))}}};
    ctx.FiltroPeriodo = {" AND CONDIA_TCE.DATAE BETWEEN :CC_DIP AND :CC_DF", {{"CC_DIP", data(3, 1)}, {"CC_DF", data(3, 31)}}};
    ctx.FiltroMovimento.texto = ctx.FiltroAnterior.texto = " AND CONDIA_TCE.IE < 32";
    ctx.FiltroVerific.texto = " AND CONDIA_TCE.IE NOT IN (32, 33, 34)";
    for (auto* f : {&ctx.FiltroMovimento, &ctx.FiltroAnterior, &ctx.FiltroVerific}) f->Junta(entidade);
    ctx.FiltroEntidade = entidade;
    return ctx;
}

// The document request of that month (isolated package, fixed creation date).
inline monthly::xml::PedidoDocumentoMensal PedidoMarco() {
    monthly::xml::PedidoDocumentoMensal pedido;
    pedido.documento = monthly::xml::TDocumentoMensal::ContasCorrentes;
    pedido.mes = 3;
    pedido.tipoPacote = monthly::xml::kTipoBalanceteIsolado;
    pedido.anoExercicio = 2026;
    pedido.anoLayout = monthly::xml::AnoLayout(2026);
    pedido.entidadeTribunal = 10;
    pedido.entidade = "1";
    pedido.municipio = "6291";
    pedido.dataCriacao = "2026-04-05";
    pedido.baseNamespace = "http://tribunal.test";
    return pedido;
}

}  // namespace qvor::bench
