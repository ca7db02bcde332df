// The agreement concession current accounts (type 22) of one month: 100,000 diary lines (half before the month,
// half in it) in 10,000 agreements over ten accounts, with the 10,000 rows of the month before already
// stored, built once and untimed. In each iteration the builder's statements run bare on the Firebird object
// API in one transaction (the month's delete, the month query, the sums before the month, the stored rows,
// one prepared insert per row and the emission query, every row fetched), then the builder itself (the same
// work plus the row build, the application-code checks, the comparisons and the document items); the best
// time of each is kept and "ratio" is the builder's time over the bare statements' time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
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

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

constexpr int kLinhas = 100000;
constexpr int kConvenios = 10000;

const char* const kDados = R"(SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE E INTEGER; BEGIN
  WHILE (I < 10) DO BEGIN
    INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('81220000' || :I, 0, 'C', 'N', 22);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 100000) DO BEGIN
    E = MOD(I, 10000);
    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_TIPO, FORN_IDENT, NUMCONV,
      ANO_CONV, FONGRUPO, VINGRUPO, VINCODIGO_DET, DATA_XML)
      VALUES (:I + 1, 0, 1, '81220000' || MOD(:E, 10),
              CASE WHEN MOD(:I / 10000, 2) = 0 THEN DATEADD(MOD(:I, 27) DAY TO DATE '2026-02-01')
                   ELSE DATEADD(MOD(:I, 30) DAY TO DATE '2026-03-01') END,
              4, 10.25, 0, '1', '12345678000199', :E, '2025', '1', '110', '0000', DATE '2026-02-10');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 10000) DO BEGIN
    INSERT INTO ZMV_CCR_CONCESSAOCONVENIO (PK_ZMV_CCR_CONCESSAOCONVENIO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC,
      CODIGO, TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, FONTERECURSOS, CODIGOAPLICACAO, DATACONCESSAO,
      CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL)
      VALUES (-1, 0, 1, 101, '02', '2026', 0, '01', '12345678000199', :I, '2025', '01', '1100000', '2026-02-10',
              '81220000' || MOD(:I, 10), 0, 'C', 51.25, 0, 51.25, 'C');
    I = I + 1;
  END
END^
SET TERM ; ^)";

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    monthly::RelatorioExecucaoMemoria tela;
    Ambiente() {
        auto t0 = std::chrono::steady_clock::now();
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'N', '101', '2026-12-31');",
            kDados};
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
        std::fprintf(stderr, "fixture: %d diary lines in %d agreements built in %.1f s\n", kLinhas, kConvenios,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

void Checa(St& st, const char* onde) {
    if (st.w.getState() & Firebird::IStatus::STATE_ERRORS) throw std::runtime_error(std::string("Firebird: ") + onde);
}

// The diary key of the type (ten columns) and its joins.
const std::string kGrupo =
    "CONDIA_TCE.BALCO, CONDIA_TCE.UG, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.NUMCONV, "
    "CONDIA_TCE.ANO_CONV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO_DET, CONDIA_TCE.DATA_XML";
const std::string kSelecao =
    "SELECT " + kGrupo + ", SUM(CONDIA_TCE.CREDI), SUM(CONDIA_TCE.DEBIT) FROM CONDIA_TCE JOIN CONPLA_TCE ON "
    "CONPLA_TCE.DB = CONDIA_TCE.DB AND CONPLA_TCE.BALCO = CONDIA_TCE.BALCO JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "
    "CONDIA_TCE.UG AND TABEMPRESA.DB = CONDIA_TCE.DB WHERE CONPLA_TCE.TAG = 22 AND CONDIA_TCE.DB = 0 AND "
    "CONDIA_TCE.UG = 1 AND CONDIA_TCE.IE < 32";
constexpr unsigned kChaves = 10;

// One fetched row of a keyed diary query: the texts of the keys and the two sums.
struct Grupo {
    std::string chaves[kChaves];
    int64_t credito = 0, debito = 0;
};

// Runs a statement without parameters and fetches every row; the rows are kept when `linhas` is given.
int64_t Busca(Firebird::IAttachment* att, Firebird::ITransaction* tr, Firebird::IMaster* master, const std::string& sql,
              std::vector<Grupo>* linhas) {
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
        for (unsigned i = 0; i < n && i < kChaves + 2; ++i) {
            int16_t nulo;
            std::memcpy(&nulo, buf.data() + noff[i], 2);
            if (nulo) continue;
            if (tipo[i] == SQL_VARYING && i < kChaves) {
                uint16_t len;
                std::memcpy(&len, buf.data() + off[i], 2);
                g.chaves[i].assign(reinterpret_cast<const char*>(buf.data() + off[i] + 2), len);
            } else if (tipo[i] == SQL_LONG && i < kChaves) {
                int32_t v;
                std::memcpy(&v, buf.data() + off[i], 4);
                g.chaves[i] = std::to_string(v);
            } else if (tipo[i] == SQL_TYPE_DATE && i < kChaves) {
                int32_t v;
                std::memcpy(&v, buf.data() + off[i], 4);
                g.chaves[i] = db::FormatDateISO(db::FromIscDate(v));
            } else if (tipo[i] == SQL_INT64) {
                int64_t v;
                std::memcpy(&v, buf.data() + off[i], 8);
                (i == kChaves ? g.credito : g.debito) = v;
            }
        }
        linhas->push_back(std::move(g));
    }
    Checa(st, "fetch");
    rs->close(&st.w);
    meta->release();
    return rows;
}

// The builder's statements, bare, in one transaction (rolled back so that the stored month stays the same).
int64_t Bare() {
    db::Connection& c = A().dm->Conexao;
    Firebird::IMaster* master = c.Library().Master();
    Firebird::IAttachment* att = c.RawAttachment();
    St st(master);
    db::Transaction tr(c);
    tr.Start();
    att->execute(&st.w, tr.Raw(), 0,
                 "DELETE FROM ZMV_CCR_CONCESSAOCONVENIO WHERE ENTIDADE_QVOR = 1 AND EXERC = '2026' AND MES = '03' AND "
                 "DB = 0",
                 3, nullptr, nullptr, nullptr, nullptr);
    Checa(st, "delete");
    std::vector<Grupo> mes, antes;
    Busca(att, tr.Raw(), master,
          kSelecao + " AND CONDIA_TCE.DATAE BETWEEN '2026-03-01' AND '2026-03-31' GROUP BY " + kGrupo + " ORDER BY " +
              kGrupo,
          &mes);
    Busca(att, tr.Raw(), master, kSelecao + " AND CONDIA_TCE.DATAE < '2026-03-01' GROUP BY " + kGrupo, &antes);
    Busca(att, tr.Raw(), master,
          "SELECT * FROM ZMV_CCR_CONCESSAOCONVENIO WHERE ENTIDADE_QVOR = 1 AND MES >= '01' AND EXERC >= '2025' AND "
          "DB = 0 ORDER BY PK_ZMV_CCR_CONCESSAOCONVENIO",
          nullptr);
    const char* insere =
        "INSERT INTO ZMV_CCR_CONCESSAOCONVENIO (PK_ZMV_CCR_CONCESSAOCONVENIO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
        "EXERC, CODIGO, TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, FONTERECURSOS, CODIGOAPLICACAO, "
        "DATACONCESSAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
        "VALUES (-1, 0, 1, 101, '03', '2026', 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'C', ?, ?, ?, 'C')";
    Firebird::IStatement* stmt = att->prepare(&st.w, tr.Raw(), 0, insere, 3, 0);
    Checa(st, "prepare");
    Firebird::IMessageMetadata* meta = stmt->getInputMetadata(&st.w);
    std::vector<unsigned char> buf(meta->getMessageLength(&st.w), 0);
    const unsigned n = meta->getCount(&st.w);
    std::vector<unsigned> off(n);
    for (unsigned i = 0; i < n; ++i) off[i] = meta->getOffset(&st.w, i);
    auto texto = [&](unsigned i, const std::string& s) {
        const uint16_t len = static_cast<uint16_t>(s.size());
        std::memcpy(buf.data() + off[i], &len, 2);
        std::memcpy(buf.data() + off[i] + 2, s.data(), s.size());
    };
    auto valor = [&](unsigned i, int64_t v) { std::memcpy(buf.data() + off[i], &v, 8); };
    for (const auto& g : mes) {
        texto(0, "0" + g.chaves[2]);
        texto(1, g.chaves[3]);
        texto(2, g.chaves[4]);
        texto(3, g.chaves[5]);
        texto(4, "0" + g.chaves[6]);
        texto(5, "1100000");
        texto(6, g.chaves[9]);
        texto(7, g.chaves[0]);
        valor(8, 0);
        valor(9, g.credito);
        valor(10, g.debito);
        valor(11, g.credito - g.debito);
        stmt->execute(&st.w, tr.Raw(), meta, buf.data(), nullptr, nullptr);
        Checa(st, "insert");
    }
    meta->release();
    stmt->free(&st.w);
    const int64_t emitidas =
        Busca(att, tr.Raw(), master,
              "SELECT * FROM ZMV_CCR_CONCESSAOCONVENIO WHERE MES = '03' AND EXERC = '2026' AND ENTIDADE_QVOR = 1 AND "
              "DB = 0 ORDER BY ENTIDADE_QVOR, CODIGO, PK_ZMV_CCR_CONCESSAOCONVENIO",
              nullptr);
    tr.Rollback();
    return emitidas;
}

// The builder of type 22 for March through the engine, in a fresh document.
size_t Construtor() {
    auto& a = A();
    monthly::xml::PedidoDocumentoMensal pedido;
    pedido.documento = monthly::xml::TDocumentoMensal::ContasCorrentes;
    pedido.mes = 3;
    pedido.tipoPacote = monthly::xml::kTipoBalanceteIsolado;
    pedido.anoExercicio = 2026;
    pedido.anoLayout = monthly::xml::AnoLayout(2026);
    auto documento = cco::cc::NovoDetalheMovimentoMensal(pedido);
    cco::ContasCorrentesContexto ctx;
    ctx.Exercicio = "2026";
    ctx.dataInicial = db::EncodeDate(2026, 3, 1);
    ctx.dataFinal = db::EncodeDate(2026, 3, 31);
    ctx.FiltroPeriodo = {" AND CONDIA_TCE.DATAE BETWEEN :P1 AND :P2",
                         {{"P1", db::DateValue{ctx.dataInicial, false}}, {"P2", db::DateValue{ctx.dataFinal, false}}}};
    ctx.FiltroMovimento = {" AND CONDIA_TCE.IE < 32 AND CONDIA_TCE.UG = :P3", {{"P3", db::Value(int64_t(1))}}};
    ctx.FiltroAnterior = ctx.FiltroMovimento;
    ctx.ItemContasCorrentes = &documento.contasCorrentes;
    cco::OpcoesContasCorrentes op;
    cco::TGeradorContasCorrentes g(*a.m, *a.dm, op);
    g.Gera(*cco::DescritorDoTipo(22), ctx);
    return documento.contasCorrentes.ConcessaoConvenios().Count();
}

void BM_ConcessaoConvenios(benchmark::State& state) {
    A();
    double bare = 1e30, construtor = 1e30;
    int64_t linhasBare = 0;
    size_t itens = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        linhasBare = Bare();
        auto t1 = std::chrono::steady_clock::now();
        itens = Construtor();
        auto t2 = std::chrono::steady_clock::now();
        bare = std::min(bare, std::chrono::duration<double>(t1 - t0).count());
        construtor = std::min(construtor, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["diary_lines"] = kLinhas;
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["items"] = static_cast<double>(itens);
    state.counters["bare_s"] = bare;
    state.counters["builder_s"] = construtor;
    state.counters["ratio"] = construtor / bare;
}

}  // namespace

BENCHMARK(BM_ConcessaoConvenios)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
