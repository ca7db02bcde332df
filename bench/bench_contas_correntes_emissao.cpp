// The commitments issued (current-account type 9) of one month: 100,000 diary lines (half before the month,
// half in it) in 10,000 commitments over ten accounts, with the 10,000 rows of the month before already
// stored. In each iteration the builder runs through the engine in a fresh document (delete, month query,
// sums before the month, stored rows, row build with its checks, staging, emission, the committed-expense
// check); then the statements it sent are run bare on the Firebird object API in one transaction, their
// bound values written into the text: the delete, every query with every row fetched, and one prepared
// insert per staged row. The best time of each is kept; "ratio" is the builder's time over the bare time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include <firebird/Interface.h>

#include "BancadaContasCorrentes.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

constexpr int kLinhas = 100000;
constexpr int kEmpenhos = 10000;

const char* const kDados = R"(SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE E INTEGER; BEGIN
  WHILE (I < 10) DO BEGIN
    INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('62213010' || :I, 0, 'C', 'N', 9);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 100000) DO BEGIN
    E = MOD(I, 10000);
    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, CODLO, NDOC, ANO_DOC, DATA_XML,
      CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO_DET, TPEM_NDOC, LICIT,
      NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT)
      VALUES (:I + 1, 0, 1, '62213010' || MOD(:E, 10),
              CASE WHEN MOD(:I / 10000, 2) = 0 THEN DATEADD(MOD(:I, 27) DAY TO DATE '2026-02-01')
                   ELSE DATEADD(MOD(:I, 30) DAY TO DATE '2026-03-01') END,
              4, 10.25, 0, '010203', :E, '2026', DATE '2026-02-10', '04', '122', '0001', '2001', '3.3.90.30.00', '1',
              '100', '0001', '1', CASE WHEN MOD(:E, 2) = 0 THEN '6' ELSE '1' END,
              CASE WHEN MOD(:E, 2) = 0 THEN NULL ELSE :E || '/2026' END, '1', '2', '12345678901');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 10000) DO BEGIN
    INSERT INTO ZMV_CCR_EMISSAOEMPENHO (PK_ZMV_CCR_EMISSAOEMPENHO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC,
      CODIGO, ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO,
      NUMEROEMPENHO, ANOEMPENHO, TIPOEMPENHO, TIPOCONVENIO, TIPOCONTRATO, TIPOCREDOR, NUMEROCREDOR, REGIMEDESPESA,
      DESPESACOMLICITACAO, NUMEROLICITACAO, DESPESASEMLICITACAO, DATAEMISSAO, CONTACONTABIL, SALDOINICIAL,
      NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL)
      VALUES (-1, 0, 1, 101, '02', '2026', 0, 101, 20, 30, '04', '122', '0001', '2001', '33903000', '01', '1000001',
              :I, '2026', '01', '00', '99', '02', '12345678901', '1',
              CASE WHEN MOD(:I, 2) = 0 THEN NULL ELSE '1' END, CASE WHEN MOD(:I, 2) = 0 THEN NULL ELSE :I || '/2026' END,
              CASE WHEN MOD(:I, 2) = 0 THEN '6' ELSE NULL END, '2026-02-10', '62213010' || MOD(:I, 10), 0, 'C',
              51.25, 0, 51.25, 'C');
    I = I + 1;
  END
END^
SET TERM ; ^)";

bancada::Ambiente& A() {
    static bancada::Ambiente a(kDados, std::to_string(kLinhas) + " diary lines in " + std::to_string(kEmpenhos) + " commitments",
                               {"INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, PERMITE_RESTOS) VALUES ('3.3.90.30.00', 'SP', '2026', 'A', 'N')"});
    return a;
}

using bancada::Checa;
using bancada::St;

// A statement with its bound values written into the text.
std::string ComValores(const std::string& sql, const monthly::ParametrosSQL& p) {
    auto literal = [](const db::Value& v) -> std::string {
        if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
        if (auto* t = std::get_if<std::string>(&v)) {
            std::string s = "'";
            for (char c : *t) s += c == '\'' ? std::string("''") : std::string(1, c);
            return s + "'";
        }
        if (auto* d = std::get_if<db::DateValue>(&v)) return "DATE '" + db::FormatDateISO(d->serial) + "'";
        if (auto* x = std::get_if<db::Decimal>(&v)) return x->ToString();
        return "NULL";
    };
    std::string s;
    for (size_t i = 0; i < sql.size();) {
        if (sql[i] == ':' && i + 1 < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t f = i + 1;
            while (f < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[f])) || sql[f] == '_')) ++f;
            const std::string nome = sql.substr(i + 1, f - i - 1);
            auto it = std::find_if(p.begin(), p.end(), [&](const auto& x) { return x.first == nome; });
            if (it != p.end()) {
                s += literal(it->second);
                i = f;
                continue;
            }
        }
        s += sql[i++];
    }
    return s;
}

// The statements the builder sent (its own and the committed-expense check's are the same shape each run).
std::vector<std::string> gEnviadas;

// The builder of type 9 for March through the engine, in a fresh document.
size_t Construtor() {
    cco::OpcoesContasCorrentes op;
    gEnviadas.clear();
    op.observaConsulta = [](const std::string& sql, const monthly::ParametrosSQL& p) {
        gEnviadas.push_back(ComValores(sql, p));
    };
    return bancada::Construtor(A(), 9, [](const auto& lista) { return lista.EmissaoEmpenho().Count(); }, op);
}

// The staged rows of March as texts (nulls as null), the insert's columns in the table's order.
struct Staged {
    std::vector<std::string> colunas;
    std::vector<std::vector<std::optional<std::string>>> linhas;
};

Staged LeStaged() {
    Staged s;
    db::Query q(&A().m->Conexao());
    q.SetSQL("SELECT * FROM ZMV_CCR_EMISSAOEMPENHO WHERE MES = '03' ORDER BY PK_ZMV_CCR_EMISSAOEMPENHO");
    q.Open();
    for (int i = 0; i < q.FieldCount(); ++i)
        if (q.FieldAt(i).Name() != "PK_ZMV_CCR_EMISSAOEMPENHO") s.colunas.push_back(q.FieldAt(i).Name());
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<std::optional<std::string>> l;
        for (const auto& c : s.colunas) {
            auto& f = q.FieldByName(c);
            l.push_back(f.IsNull() ? std::nullopt : std::optional<std::string>(f.AsString()));
        }
        s.linhas.push_back(std::move(l));
    }
    return s;
}

// The builder's statements, bare, in one transaction (rolled back so that the month stays as staged).
int64_t Bare(const Staged& staged) {
    db::Connection& c = A().dm->Conexao;
    Firebird::IMaster* master = c.Library().Master();
    Firebird::IAttachment* att = c.RawAttachment();
    St st(master);
    db::Transaction tr(c);
    tr.Start();
    int64_t linhas = 0;
    for (const auto& sql : gEnviadas) {
        if (sql.rfind("DELETE", 0) == 0) {
            att->execute(&st.w, tr.Raw(), 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
            Checa(st, "delete");
            continue;
        }
        Firebird::IResultSet* rs = att->openCursor(&st.w, tr.Raw(), 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr, 0);
        Checa(st, "cursor");
        Firebird::IMessageMetadata* meta = rs->getMetadata(&st.w);
        std::vector<unsigned char> buf(meta->getMessageLength(&st.w));
        int64_t soma = 0;
        while (rs->fetchNext(&st.w, buf.data()) == Firebird::IStatus::RESULT_OK) {
            soma += buf[0];
            ++linhas;
        }
        Checa(st, "fetch");
        benchmark::DoNotOptimize(soma);
        rs->close(&st.w);
        meta->release();
    }
    // one prepared insert, run once per staged row with its values
    std::string colunas, marcas;
    for (const auto& col : staged.colunas) {
        colunas += (colunas.empty() ? "" : ", ") + col;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    const std::string insere =
        "INSERT INTO ZMV_CCR_EMISSAOEMPENHO (PK_ZMV_CCR_EMISSAOEMPENHO, " + colunas + ") VALUES (-1, " + marcas + ")";
    Firebird::IStatement* stmt = att->prepare(&st.w, tr.Raw(), 0, insere.c_str(), 3, 0);
    Checa(st, "prepare");
    Firebird::IMessageMetadata* meta = stmt->getInputMetadata(&st.w);
    std::vector<unsigned char> buf(meta->getMessageLength(&st.w), 0);
    const unsigned n = meta->getCount(&st.w);
    std::vector<unsigned> off(n), noff(n), tipo(n);
    std::vector<int> escala(n);
    for (unsigned i = 0; i < n; ++i) {
        off[i] = meta->getOffset(&st.w, i);
        noff[i] = meta->getNullOffset(&st.w, i);
        tipo[i] = meta->getType(&st.w, i) & ~1u;
        escala[i] = meta->getScale(&st.w, i);
    }
    for (const auto& l : staged.linhas) {
        for (unsigned i = 0; i < n; ++i) {
            const int16_t nulo = l[i] ? 0 : -1;
            std::memcpy(buf.data() + noff[i], &nulo, 2);
            if (!l[i]) continue;
            const std::string& v = *l[i];
            if (tipo[i] == SQL_VARYING) {
                const uint16_t len = static_cast<uint16_t>(v.size());
                std::memcpy(buf.data() + off[i], &len, 2);
                std::memcpy(buf.data() + off[i] + 2, v.data(), v.size());
            } else if (tipo[i] == SQL_LONG) {
                const int32_t x = std::stoi(v);
                std::memcpy(buf.data() + off[i], &x, 4);
            } else if (tipo[i] == SQL_INT64) {
                const int64_t x = db::Decimal::Parse(v).Round(-escala[i]).Mantissa();
                std::memcpy(buf.data() + off[i], &x, 8);
            }
        }
        stmt->execute(&st.w, tr.Raw(), meta, buf.data(), nullptr, nullptr);
        Checa(st, "insert");
    }
    meta->release();
    stmt->free(&st.w);
    tr.Rollback();
    return linhas;
}

void BM_EmissaoEmpenho(benchmark::State& state) {
    A();
    double bare = 1e30, construtor = 1e30;
    int64_t linhasBare = 0;
    size_t itens = 0, instrucoes = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        itens = Construtor();
        auto t1 = std::chrono::steady_clock::now();
        const Staged staged = LeStaged();
        auto t2 = std::chrono::steady_clock::now();
        linhasBare = Bare(staged);
        auto t3 = std::chrono::steady_clock::now();
        instrucoes = gEnviadas.size() + 1;
        construtor = std::min(construtor, std::chrono::duration<double>(t1 - t0).count());
        bare = std::min(bare, std::chrono::duration<double>(t3 - t2).count());
    }
    state.counters["diary_lines"] = kLinhas;
    state.counters["items"] = static_cast<double>(itens);
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["builder_s"] = construtor;
    state.counters["bare_s"] = bare;
    state.counters["ratio"] = construtor / bare;
}

}  // namespace

BENCHMARK(BM_EmissaoEmpenho)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
