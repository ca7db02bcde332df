#pragma once
// What the current-account benchmarks share: the installation of a seeded month (built once, untimed), the
// Firebird object API helpers for the type's statements run bare (a status holder, the error check, a
// statement executed, queries with every row fetched, input messages), the run context and document request
// the driver sets for March 2026 of entity 1, the run of one type through the builder engine in a fresh
// document, and the timing loop that keeps the best time of each and reports "ratio", the builder's time over
// the bare statements' time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::bancada {

namespace cco = qvor::monthly::contacorrente;

// The installation: the client record, entity 1 (court code 101) with its budget organ and unit, the seed
// statements and the chart's rows; the monthly module set for an isolated March package of entity 1.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    monthly::RelatorioExecucaoMemoria tela;
    Ambiente(const char* dados, const std::string& descricao, std::vector<std::string> plano = {}) {
        auto t0 = std::chrono::steady_clock::now();
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'N', '101', '2026-12-31');",
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '01', '02', '20');",
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODMURAVE) VALUES (1, 0, '01', '02', '03', '30');",
            dados};
        o.chartSql = std::move(plano);
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dialogos.respostaPadrao = ui::ResultadoModal::Nao;
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<monthly::TdmMensais>(*dm);
        m->DefineTela(&tela);
        m->ENTIDADE = "1";
        m->ComboMesIndex = 2;
        m->ComboTipoIndex = 0;
        m->gravatabela = m->GERA_ISOLADO = true;
        m->verificasaldo = true;
        std::fprintf(stderr, "fixture: %s built in %.1f s\n", descricao.c_str(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
};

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

// One fetched row of a keyed diary query: the texts of its keys and the two sums that follow them.
struct Grupo {
    std::vector<std::string> chaves;
    int64_t credito = 0, debito = 0;
};

// Runs a statement without parameters and fetches every row; with `linhas`, the rows are kept, their first
// `quantidadeChaves` columns as texts and the next two as the sums.
inline int64_t Busca(Firebird::IAttachment* att, Firebird::ITransaction* tr, Firebird::IMaster* master,
                     const std::string& sql, std::vector<Grupo>* linhas, unsigned quantidadeChaves = 0) {
    St st(master);
    Firebird::IResultSet* rs = att->openCursor(&st.w, tr, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr, 0);
    Checa(st, "cursor");
    Firebird::IMessageMetadata* meta = rs->getMetadata(&st.w);
    std::vector<unsigned char> buf(meta->getMessageLength(&st.w));
    const unsigned n = meta->getCount(&st.w);
    std::vector<unsigned> off(n), noff(n), tipo(n);
    for (unsigned i = 0; i < n; ++i) {
        off[i] = meta->getOffset(&st.w, i);
        noff[i] = meta->getNullOffset(&st.w, i);
        tipo[i] = meta->getType(&st.w, i) & ~1u;
    }
    int64_t rows = 0;
    while (rs->fetchNext(&st.w, buf.data()) == Firebird::IStatus::RESULT_OK) {
        ++rows;
        if (!linhas) continue;
        Grupo g;
        g.chaves.resize(quantidadeChaves);
        for (unsigned i = 0; i < n && i < quantidadeChaves + 2; ++i) {
            int16_t nulo;
            std::memcpy(&nulo, buf.data() + noff[i], 2);
            if (nulo) continue;
            if (tipo[i] == SQL_VARYING && i < quantidadeChaves) {
                uint16_t len;
                std::memcpy(&len, buf.data() + off[i], 2);
                g.chaves[i].assign(reinterpret_cast<const char*>(buf.data() + off[i] + 2), len);
            } else if (tipo[i] == SQL_LONG && i < quantidadeChaves) {
                int32_t v;
                std::memcpy(&v, buf.data() + off[i], 4);
                g.chaves[i] = std::to_string(v);
            } else if (tipo[i] == SQL_TYPE_DATE && i < quantidadeChaves) {
                int32_t v;
                std::memcpy(&v, buf.data() + off[i], 4);
                g.chaves[i] = db::FormatDateISO(db::FromIscDate(v));
            } else if (tipo[i] == SQL_INT64) {
                int64_t v;
                std::memcpy(&v, buf.data() + off[i], 8);
                (i == quantidadeChaves ? g.credito : g.debito) = v;
            }
        }
        linhas->push_back(std::move(g));
    }
    Checa(st, "fetch");
    rs->close(&st.w);
    meta->release();
    return rows;
}

// The run context the driver sets for March 2026 of entity 1 (months 2 to 12: entry kinds below 32, the entity's lines).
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

// One type for March through the engine, in a fresh document, with these options; answers the items the
// type's list holds.
inline size_t Construtor(Ambiente& a, int tipo,
                         const std::function<size_t(const cco::cc::TXMLCCListaContasCorrentes_t&)>& itens,
                         const cco::OpcoesContasCorrentes& op = {}) {
    auto documento = cco::cc::NovoDetalheMovimentoMensal(PedidoMarco());
    cco::ContasCorrentesContexto ctx = ContextoMarco();
    ctx.ItemContasCorrentes = &documento.contasCorrentes;
    cco::TGeradorContasCorrentes g(*a.m, *a.dm, op);
    g.Gera(*cco::DescritorDoTipo(tipo), ctx);
    return itens(documento.contasCorrentes);
}

// The timing loop: the bare statements, then the builder, in each iteration. With `umItemPorLinha`, a builder
// that wrote another number of items than the rows the bare statements read fails the benchmark.
inline void Mede(benchmark::State& state, int64_t linhas, const std::function<int64_t()>& bare,
                 const std::function<size_t()>& construtor, bool umItemPorLinha = false) {
    double tBare = 1e30, tConstrutor = 1e30;
    int64_t linhasBare = 0;
    size_t itens = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        linhasBare = bare();
        auto t1 = std::chrono::steady_clock::now();
        itens = construtor();
        auto t2 = std::chrono::steady_clock::now();
        tBare = std::min(tBare, std::chrono::duration<double>(t1 - t0).count());
        tConstrutor = std::min(tConstrutor, std::chrono::duration<double>(t2 - t1).count());
    }
    if (umItemPorLinha && static_cast<int64_t>(itens) != linhasBare)
        state.SkipWithError("the builder wrote another number of items than the bare statements");
    state.counters["diary_lines"] = static_cast<double>(linhas);
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["items"] = static_cast<double>(itens);
    state.counters["bare_s"] = tBare;
    state.counters["builder_s"] = tConstrutor;
    state.counters["ratio"] = tConstrutor / tBare;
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

}  // namespace qvor::bancada
