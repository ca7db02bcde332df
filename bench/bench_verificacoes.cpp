// The application-code lookup's road through the registration-rules checker over 200,000 VINCODIGO rows
// of an MG body (the revenue code's links asked once, the lookup's query read, every group checked while
// the tree is built) against the same SELECT run bare on the Firebird object API, in the same run.
// "ratio" is the bare loop's time over the road's. Run: build/bench/bench_verificacoes
// A second bench reads 200,000 expense-sheet rows (DESDIS) through the data layer and judges each by the
// four source checks of an MG body in 2025, against the same SELECT run bare.
// Another reads 200,000 expense-sheet rows and judges each by the application-code check of an SP body
// in 2025 and the two Piauí SAGRES checks, against the same SELECT run bare.
// The consistency batteries run on 100,000 expense sheets against their statements replayed bare.
// A third loads the reference tables on an empty fixture (the 2026 national-treasury set, the goals and
// targets, SP's 2025 set) against the statements the loaders sent, replayed bare on a copy of the
// database taken before the run; the state blocks are measured the same way. For the loaders and the
// batteries the replay ends its transaction where the run ended one (each loader's set is a transaction
// of its own, and a commit writes its pages through to the disk: one transaction for the whole replay
// would be cheaper work than the run's); "ratio" is their time over the replay's (bench/run.sh holds each
// row to its aim), and "bare_over_run" its inverse. Each copy of a database is on the disk before the clocks
// start (else the run's first synchronous page writes wait for the system to write the fresh copies out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "ReexecucaoBare.h"
#include "platform/db/Query.h"
#include "rules/CargaTabelas.h"
#include "rules/Verificacoes_Cadastro.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "telas/lookups/ConsultasLocaliza.h"
#include "telas/lookups/VerificacoesVinculo.h"

namespace {

// `de` copied over `para`, its bytes on the disk before the call returns: a copy left to the system's
// write-back would be written out by the timed work's first synchronous page writes (the journal flushes the
// file's data with them), on whichever side comes first.
void CopiaNoDisco(const std::filesystem::path& de, const std::filesystem::path& para) {
    std::filesystem::copy_file(de, para, std::filesystem::copy_options::overwrite_existing);
    qvor::bench::Sincroniza(para);
}

constexpr int kLinhas = 200000;
constexpr const char* kReceita = "1112.50.01";

struct Fixture {
    qvor::test::TestInstallation inst;
    std::unique_ptr<qvor::rules::TVerificacoesCadastro> v;
    std::string sql;  // the lookup's SELECT with the links' condition

    Fixture() {
        auto& f = inst.Fiscal();
        f.ExecuteImmediate("DELETE FROM CADCLI");
        f.ExecuteImmediate(
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '2022', 'MG', '11.222.333/0001-44')");
        f.ExecuteImmediate("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (1, 0, '16', 'Grupo 16')");
        f.ExecuteImmediate("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (2, 0, '17', 'Grupo 17')");
        f.ExecuteImmediate("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (3, 0, '25', 'Grupo 25')");
        f.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(kLinhas) +
            ") DO BEGIN INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, ATIVO) VALUES "
            "(:I + 1, 0, IIF(MOD(:I, 2) = 0, '16', '17'), LPAD(MOD(:I, 1000), 3, '0'), 'Código ' || :I, 'S'); "
            "I = I + 1; END END");
        f.ExecuteImmediate(
            "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, ATIVO) VALUES "
            "(0, 0, '25', '001', 'Fora', 'S')");
        auto& c = inst.Chart();
        for (const char* g : {"16", "17"})
            c.ExecuteImmediate(std::string("INSERT INTO TABRECEITA_FONTE (CODRE, EXERCICIO, UF, FONTE_ORIGEM, FRG, FRC, "
                                           "VINGRUPO) VALUES ('") +
                               kReceita + "', '2022', 'MG', 'N', '1', '1', '" + g + "')");
        inst.CloseAll();
        qvor::rules::TConfiguracaoVerificacoes cfg;
        cfg.credenciais.usuario = "SYSDBA";
        v = std::make_unique<qvor::rules::TVerificacoesCadastro>("1", inst.FiscalPath().string(),
                                                                  inst.ChartPath().string(), false, -1, cfg);
        sql = qvor::shell::MontaConsultaVinculo("", qvor::shell::BuscaVinculo::Nenhuma, false,
                                                v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", kReceita,
                                                                                  "VINGRUPO"))
                  .sql;
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

// The lookup's road: the condition asked of the checker, the query read, the tree built with the checks.
int64_t Caminho(Fixture& f) {
    qvor::shell::TVerificacoesVinculoCadastro verificacoes(*f.v);
    const std::string condicao =
        verificacoes.MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", kReceita, {}, "VINGRUPO");
    auto c = qvor::shell::MontaConsultaVinculo("", qvor::shell::BuscaVinculo::Nenhuma, false, condicao);
    qvor::db::Query q(f.v->GetConexao(), "cdsLocVinculo");
    q.SetSQL(c.sql);
    q.Open();
    std::vector<qvor::shell::LinhaVinculo> linhas;
    linhas.reserve(static_cast<std::size_t>(q.RecordCount()));
    auto& grupo = q.FieldByName("VINGRUPO");
    auto& nomeGrupo = q.FieldByName("VINGRUPONOME");
    auto& codigo = q.FieldByName("VINCODIGO");
    auto& nome = q.FieldByName("VINCODIGONOME");
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back({grupo.AsString(), nomeGrupo.AsString(), codigo.AsString(), nome.AsString()});
    q.Close();
    auto arvore = qvor::shell::MontaArvoreVinculos(linhas, "MG", &verificacoes);
    int64_t n = 0;
    for (const auto& g : arvore) n += static_cast<int64_t>(g.filhos.size());
    benchmark::DoNotOptimize(n);
    return static_cast<int64_t>(linhas.size());
}

// The same SELECT, bare: one prepared statement, one message buffer, every row fetched.
int64_t NuSql(qvor::db::Connection& c, const char* sql) {
    c.Open();
    Firebird::IMaster* master = c.Library().Master();
    St st(master);
    qvor::db::Transaction tr(c);
    tr.Start();
    Firebird::IStatement* stmt = c.RawAttachment()->prepare(&st.w, tr.Raw(), 0, sql, 3,
                                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st.w);
    std::vector<unsigned char> buf(meta->getMessageLength(&st.w));
    const unsigned off = meta->getOffset(&st.w, 0);
    Firebird::IResultSet* rs = stmt->openCursor(&st.w, tr.Raw(), nullptr, nullptr, meta, 0);
    int64_t linhas = 0, soma = 0;
    while (rs->fetchNext(&st.w, buf.data()) == Firebird::IStatus::RESULT_OK) {
        int64_t pk;
        std::memcpy(&pk, buf.data() + off, 8);
        soma += pk;
        ++linhas;
    }
    benchmark::DoNotOptimize(soma);
    rs->close(&st.w);
    meta->release();
    stmt->free(&st.w);
    tr.Commit();
    return linhas;
}

int64_t Nu(Fixture& f) { return NuSql(f.v->GetConexao(), f.sql.c_str()); }

// Both alternately in each iteration; the best time of each is kept (the machine may be shared).
void BM_CaminhoConsultaVinculos(benchmark::State& state) {
    Fixture& f = F();
    double nu = 1e30, caminho = 1e30;
    int64_t linhas = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        linhas = Nu(f);
        auto t1 = std::chrono::steady_clock::now();
        const int64_t lidas = Caminho(f);
        auto t2 = std::chrono::steady_clock::now();
        if (lidas != linhas) state.SkipWithError("the road and the bare loop read different rows");
        nu = std::min(nu, std::chrono::duration<double>(t1 - t0).count());
        caminho = std::min(caminho, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["rows"] = static_cast<double>(linhas);
    state.counters["bare_rows_per_s"] = static_cast<double>(linhas) / nu;
    state.counters["road_rows_per_s"] = static_cast<double>(linhas) / caminho;
    state.counters["ratio"] = nu / caminho;
}

constexpr const char* kSqlFontes = "SELECT PK_DESDIS, FONINDUSO, FONGRUPO, FONCODIGO, FONRO FROM DESDIS";

struct FixtureFontes {
    qvor::test::TestInstallation inst;
    std::unique_ptr<qvor::rules::TVerificacoesCadastro> v;

    FixtureFontes() {
        auto& f = inst.Fiscal();
        f.ExecuteImmediate("DELETE FROM CADCLI");
        f.ExecuteImmediate(
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '2025', 'MG', '11.222.333/0001-44')");
        f.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(kLinhas) +
            ") DO BEGIN INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) VALUES "
            "(:I + 1, 0, :I + 1, IIF(MOD(:I, 3) = 0, '3', '1'), IIF(MOD(:I, 5) = 0, '713', '500'), "
            "TRIM(IIF(MOD(:I, 7) = 0, '0075', '075')), IIF(MOD(:I, 11) = 0, '9999', '1001')); I = I + 1; END END");
        inst.CloseAll();
        qvor::rules::TConfiguracaoVerificacoes cfg;
        cfg.credenciais.usuario = "SYSDBA";
        v = std::make_unique<qvor::rules::TVerificacoesCadastro>("1", inst.FiscalPath().string(),
                                                                  inst.ChartPath().string(), false, -1, cfg);
    }
};

FixtureFontes& FF() {
    static FixtureFontes f;
    return f;
}

// Every row read through the data layer and judged by the four checks; the rows accepted by all four.
int64_t CaminhoFontes(FixtureFontes& f, int64_t& aceitas) {
    qvor::db::Query q(f.v->GetConexao(), "QrDesdis");
    q.SetSQL(kSqlFontes);
    q.Open();
    auto& induso = q.FieldByName("FONINDUSO");
    auto& grupo = q.FieldByName("FONGRUPO");
    auto& codigo = q.FieldByName("FONCODIGO");
    auto& fonro = q.FieldByName("FONRO");
    int64_t linhas = 0;
    aceitas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const bool ok = f.v->VALIDA_IDUSO_FR(induso.AsString()) && f.v->VALIDA_GRUPO_FR(grupo.AsString()) &&
                        f.v->VALIDA_CODIGO_FR(codigo.AsString()) && f.v->VALIDA_FONRO_FR(fonro.AsString());
        aceitas += ok ? 1 : 0;
        ++linhas;
    }
    q.Close();
    return linhas;
}

int64_t NuFontes(FixtureFontes& f) { return NuSql(f.v->GetConexao(), kSqlFontes); }

void BM_FontesFolhaDespesa(benchmark::State& state) {
    FixtureFontes& f = FF();
    double nu = 1e30, caminho = 1e30;
    int64_t linhas = 0, aceitas = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        linhas = NuFontes(f);
        auto t1 = std::chrono::steady_clock::now();
        const int64_t lidas = CaminhoFontes(f, aceitas);
        auto t2 = std::chrono::steady_clock::now();
        if (lidas != linhas) state.SkipWithError("the road and the bare loop read different rows");
        nu = std::min(nu, std::chrono::duration<double>(t1 - t0).count());
        caminho = std::min(caminho, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["rows"] = static_cast<double>(linhas);
    state.counters["accepted"] = static_cast<double>(aceitas);
    state.counters["bare_rows_per_s"] = static_cast<double>(linhas) / nu;
    state.counters["road_rows_per_s"] = static_cast<double>(linhas) / caminho;
    state.counters["ratio"] = nu / caminho;
}

constexpr const char* kSqlAplicacao = "SELECT PK_DESDIS, VINGRUPO, VINCODIGO, FONGRUPO, FONRO FROM DESDIS";

// 200,000 expense sheets of an SP body in 2025 with application codes and Piauí-style sources and
// complements (the two SAGRES checks do not look at the state).
struct FixtureAplicacao {
    qvor::test::TestInstallation inst;
    std::unique_ptr<qvor::rules::TVerificacoesCadastro> v;

    FixtureAplicacao() {
        auto& f = inst.Fiscal();
        f.ExecuteImmediate("DELETE FROM CADCLI");
        f.ExecuteImmediate(
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '2025', 'SP', '11.222.333/0001-44')");
        f.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(kLinhas) +
            ") DO BEGIN INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, VINGRUPO, VINCODIGO, FONGRUPO, FONRO) VALUES "
            "(:I + 1, 0, :I + 1, IIF(MOD(:I, 3) = 0, '264', IIF(MOD(:I, 3) = 1, '100', '805')), "
            "IIF(MOD(:I, 4) = 0, '000', LPAD(MOD(:I, 100), 3, '0')), IIF(MOD(:I, 5) = 0, '604', IIF(MOD(:I, 5) = 1, '500', '860')), "
            "IIF(MOD(:I, 7) = 0, '3111', IIF(MOD(:I, 7) < 4, '', '1111'))); I = I + 1; END END");
        inst.CloseAll();
        qvor::rules::TConfiguracaoVerificacoes cfg;
        cfg.credenciais.usuario = "SYSDBA";
        v = std::make_unique<qvor::rules::TVerificacoesCadastro>("1", inst.FiscalPath().string(),
                                                                  inst.ChartPath().string(), false, -1, cfg);
    }
};

FixtureAplicacao& FA() {
    static FixtureAplicacao f;
    return f;
}

// Every row read through the data layer and judged by the application-code check and the two SAGRES
// checks; the rows accepted by all three.
int64_t CaminhoAplicacao(FixtureAplicacao& f, int64_t& aceitas) {
    qvor::db::Query q(f.v->GetConexao(), "QrDesdis");
    q.SetSQL(kSqlAplicacao);
    q.Open();
    auto& vingrupo = q.FieldByName("VINGRUPO");
    auto& vincodigo = q.FieldByName("VINCODIGO");
    auto& fongrupo = q.FieldByName("FONGRUPO");
    auto& fonro = q.FieldByName("FONRO");
    int64_t linhas = 0;
    aceitas = 0;
    std::string msg;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string grupo = vingrupo.AsString(), fonte = fongrupo.AsString();
        const bool ok = f.v->VALIDA_APLICACAO(grupo, vincodigo.AsString(), true, false) &&
                        f.v->VALIDA_COMPL_FONTE_SAGRES_PI(fonte, fonro.AsString(), msg, "1") &&
                        f.v->VALIDA_VINGRUPO_SAGRES_PI(fonte, grupo, msg);
        aceitas += ok ? 1 : 0;
        ++linhas;
    }
    q.Close();
    return linhas;
}

void BM_AplicacaoFolhaDespesa(benchmark::State& state) {
    FixtureAplicacao& f = FA();
    double nu = 1e30, caminho = 1e30;
    int64_t linhas = 0, aceitas = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        linhas = NuSql(f.v->GetConexao(), kSqlAplicacao);
        auto t1 = std::chrono::steady_clock::now();
        const int64_t lidas = CaminhoAplicacao(f, aceitas);
        auto t2 = std::chrono::steady_clock::now();
        if (lidas != linhas) state.SkipWithError("the road and the bare loop read different rows");
        nu = std::min(nu, std::chrono::duration<double>(t1 - t0).count());
        caminho = std::min(caminho, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["rows"] = static_cast<double>(linhas);
    state.counters["accepted"] = static_cast<double>(aceitas);
    state.counters["bare_rows_per_s"] = static_cast<double>(linhas) / nu;
    state.counters["road_rows_per_s"] = static_cast<double>(linhas) / caminho;
    state.counters["ratio"] = nu / caminho;
}

}  // namespace

// The statements of a trace, the transactions' ends left out.
static std::size_t Instrucoes(const std::vector<qvor::db::InstrucaoRastreada>& lista) {
    return static_cast<std::size_t>(std::count_if(lista.begin(), lista.end(), [](const qvor::db::InstrucaoRastreada& i) {
        return i.fim == qvor::db::InstrucaoRastreada::FimTransacao::Nenhum;
    }));
}

// The loaders on a fresh copy of the empty fixture each iteration; the best time of each side is kept.
// The run's statements replayed bare on the copy of the fiscal database taken before the run.
static qvor::bench::ResultadoBare RodaNaCopia(const qvor::test::TestInstallation& inst, const std::filesystem::path& antes,
                                              const std::vector<qvor::db::InstrucaoRastreada>& lista) {
    qvor::bench::ReproducaoBare bare(inst);
    bare.Substitui(inst.FiscalPath(), antes);
    for (const auto& i : lista) bare.Prepara(i);
    qvor::bench::ResultadoBare b;
    for (const auto& i : lista) {
        const auto r = bare.Roda(i);
        b.segundos += r.segundos;
        b.linhas += r.linhas;
        b.falhas += r.falhou;
    }
    bare.Conclui(true);
    return b;
}

void BM_CargaTabelasReferencia(benchmark::State& state) {
    namespace fs = std::filesystem;
    qvor::test::TestInstallation inst;
    inst.Fiscal().ExecuteImmediate("DELETE FROM CADCLI");
    inst.Fiscal().ExecuteImmediate(
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '2026', 'SP', '11.222.333/0001-44')");
    inst.CloseAll();
    const fs::path vazio = inst.FiscalPath().string() + ".vazio", antes = inst.FiscalPath().string() + ".antes";
    CopiaNoDisco(inst.FiscalPath(), vazio);
    qvor::rules::TConfiguracaoVerificacoes cfg;
    cfg.credenciais.usuario = "SYSDBA";
    double carga = 1e30, nu = 1e30;
    std::size_t instrucoes = 0;
    long long linhas = 0;
    for (auto _ : state) {
        inst.CloseAll();
        CopiaNoDisco(vazio, inst.FiscalPath());
        CopiaNoDisco(vazio, antes);
        inst.Fiscal().ExecuteImmediate("UPDATE CADCLI SET MEXER = '2026'");
        inst.CloseAll();
        qvor::test::RastroInstrucoes rastro;
        rastro.Desliga();  // on only while the loaders are timed
        std::chrono::steady_clock::time_point t0, t1;
        {
            // The program's own connection to the fiscal year stays open while the loaders run (the
            // national treasury's loader closes the checker's, the goals' loader opens it again), as the
            // replay's stays open on its copy; the checker is made before the clock, as for SP's set.
            inst.Fiscal().Open();
            qvor::rules::TVerificacoesCadastro v("1", inst.FiscalPath().string(), inst.ChartPath().string(), false, -1, cfg);
            rastro.Liga();
            t0 = std::chrono::steady_clock::now();
            v.ATUALIZA_FONTE_STN();
            v.ATUALIZA_OBJETIVO_META_ODS();
            t1 = std::chrono::steady_clock::now();
            rastro.Desliga();
            if (!v.Erros().empty()) state.SkipWithError(v.Erros().c_str());
        }
        // SP's 2025 set: its year on the client record, outside the clock.
        inst.Fiscal().ExecuteImmediate("UPDATE CADCLI SET MEXER = '2025'");
        inst.CloseAll();
        double sp = 0;
        {
            qvor::rules::TVerificacoesCadastro v("1", inst.FiscalPath().string(), inst.ChartPath().string(), false, -1, cfg);
            qvor::rules::TCargaTabelas c(v);
            rastro.Liga();
            const auto t2 = std::chrono::steady_clock::now();
            qvor::rules::CargaSP_AnoCorrente(c);
            sp = std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
            rastro.Desliga();
            if (!v.Erros().empty()) state.SkipWithError(v.Erros().c_str());
        }
        inst.CloseAll();
        // The replay: the same statements, bare, on the copy taken before the run (SP's year included).
        {
            qvor::db::Connection c(inst.Params(antes));
            c.Open();
            c.ExecuteImmediate("UPDATE CADCLI SET MEXER = '2026'");
            c.Close();
        }
        const std::vector<qvor::db::InstrucaoRastreada> rastreadas = rastro.Lista(true);
        const qvor::bench::ResultadoBare b = RodaNaCopia(inst, antes, rastreadas);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        carga = std::min(carga, std::chrono::duration<double>(t1 - t0).count() + sp);
        nu = std::min(nu, b.segundos);
        instrucoes = Instrucoes(rastreadas);
        linhas = b.linhas;
    }
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["bare_rows"] = static_cast<double>(linhas);
    state.counters["run_s"] = carga;
    state.counters["bare_s"] = nu;
    state.counters["ratio"] = nu > 0 ? carga / nu : 0;
    state.counters["bare_over_run"] = carga > 0 ? nu / carga : 0;
}

struct ExecucaoEstado {
    const char* uf;
    int de, ate;
};

// The driver's blocks [primeiro, fim) run for each state and fiscal year of `execucoes` on an empty
// fixture (only the state's own block writes), against the same statements run bare on a copy taken
// before each run.
void MedeBlocosEstados(benchmark::State& state, const std::vector<ExecucaoEstado>& execucoes, std::size_t primeiro,
                       std::size_t fim) {
    namespace fs = std::filesystem;
    qvor::test::TestInstallation inst;
    inst.Fiscal().ExecuteImmediate("DELETE FROM CADCLI");
    inst.Fiscal().ExecuteImmediate(
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '2026', 'SP', '11.222.333/0001-44')");
    inst.CloseAll();
    const fs::path vazio = inst.FiscalPath().string() + ".vazio", antes = inst.FiscalPath().string() + ".antes";
    CopiaNoDisco(inst.FiscalPath(), vazio);
    qvor::rules::TConfiguracaoVerificacoes cfg;
    cfg.credenciais.usuario = "SYSDBA";
    // the best of the iterations for each side (the machine may be shared), each the sum over the years
    double carga = 1e30, nu = 1e30;
    std::size_t instrucoes = 0;
    for (auto _ : state) {
        double cargaVez = 0, nuVez = 0;
        instrucoes = 0;
        for (const ExecucaoEstado& e : execucoes)
            for (int ano = e.de; ano <= e.ate; ++ano) {
                inst.CloseAll();
                CopiaNoDisco(vazio, inst.FiscalPath());
                {
                    qvor::db::Query q(inst.Fiscal());
                    q.SetSQL("UPDATE CADCLI SET EST = :EST, MEXER = :MEXER");
                    q.ParamByName("EST").SetString(e.uf);
                    q.ParamByName("MEXER").SetString(std::to_string(ano));
                    q.ExecSQL();
                }
                inst.CloseAll();
                CopiaNoDisco(inst.FiscalPath(), antes);
                qvor::test::RastroInstrucoes rastro;
                rastro.Desliga();  // on only while the run is timed
                double segundos;
                {
                    qvor::rules::TVerificacoesCadastro v("1", inst.FiscalPath().string(), inst.ChartPath().string(),
                                                         false, -1, cfg);
                    qvor::rules::TCargaTabelas c(v);
                    rastro.Liga();
                    const auto t0 = std::chrono::steady_clock::now();
                    for (std::size_t i = primeiro; i < fim; ++i)
                        if (qvor::rules::kPosicoesBlocos[i].bloco) qvor::rules::kPosicoesBlocos[i].bloco(c);
                    c.FechaTabela();
                    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                    rastro.Desliga();
                    if (!v.Erros().empty()) state.SkipWithError(v.Erros().c_str());
                }
                inst.CloseAll();
                const std::vector<qvor::db::InstrucaoRastreada> rastreadas = rastro.Lista(true);
                const qvor::bench::ResultadoBare b = RodaNaCopia(inst, antes, rastreadas);
                if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
                cargaVez += segundos;
                nuVez += b.segundos;
                instrucoes += Instrucoes(rastreadas);
            }
        carga = std::min(carga, cargaVez);
        nu = std::min(nu, nuVez);
    }
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["run_s"] = carga;
    state.counters["bare_s"] = nu;
    state.counters["ratio"] = nu > 0 ? carga / nu : 0;
    state.counters["bare_over_run"] = carga > 0 ? nu / carga : 0;
}

// The state blocks of CE to AL, each for every fiscal year it has a set of.
void BM_CargaFontesEstados(benchmark::State& state) {
    MedeBlocosEstados(state,
                      {{"CE", 2018, 2023}, {"RN", 2019, 2027}, {"RR", 2018, 2026}, {"PB", 2018, 2026}, {"PI", 2014, 2014},
                       {"PI", 2018, 2026}, {"TO", 2022, 2025}, {"SE", 2020, 2026}, {"BA", 2020, 2026}, {"AL", 2022, 2022}},
                      0, qvor::rules::kBlocosAntesDeFechar);
}

// The blocks that follow (SP's two among them, which write nothing for these states): PA, PE, MG,
// RO, RS, GO, MA, MT, MS and AM, each for every fiscal year it has a set of.
void BM_CargaFontesEstadosSeguintes(benchmark::State& state) {
    MedeBlocosEstados(state,
                      {{"PA", 2018, 2018}, {"PA", 2020, 2025}, {"PE", 2021, 2021}, {"MG", 2019, 2026}, {"RO", 2022, 2026},
                       {"RS", 2023, 2027}, {"GO", 2021, 2025}, {"MA", 2018, 2026}, {"MT", 2015, 2020}, {"MT", 2023, 2026},
                       {"MS", 2019, 2026}, {"AM", 2025, 2026}},
                      qvor::rules::kBlocosAntesDeFechar, qvor::rules::kBlocosEstado);
}

// The two consistency batteries on 100,000 expense sheets with their commitments and extra sheets (ten
// sheets differing from their extra sheet, a hundred extra sheets to complete, commitments
// carried over from the previous year), on a fresh copy of the fixture each iteration, against the
// statements they sent replayed bare on a copy taken before the run.
void BM_BateriasConsistencia(benchmark::State& state) {
    namespace fs = std::filesystem;
    constexpr int kFichas = 100000;
    qvor::test::TestInstallation inst;
    qvor::test::DefineCaminhosTeste(inst);
    {
        auto& f = inst.Fiscal();
        f.ExecuteImmediate("DELETE FROM CADCLI");
        f.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC, PCASP) VALUES (1, 0, 1, '2026', "
                           "'SP', '11.222.333/0001-44', 'S')");
        f.ExecuteImmediate("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (1, 0, '100')");
        f.ExecuteImmediate("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (1, 0, '100', '000')");
        f.ExecuteImmediate("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 0, '1')");
        f.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, "
            "EMPRESA, EXTRA_ANT, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FONTE_STN) VALUES (:I + 1, "
            "0, :I + 1, 1, :I + 1, '218810101', IIF(MOD(:I, 10) = 0, NULL, '1'), '1', '01', '1001', '100', '000', '1500'); "
            "I = I + 1; END END");
        f.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(kFichas) +
            ") DO BEGIN INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, SATUA, BALCO, FONINDUSO, "
            "FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FONTE_STN, CATEC_STN) VALUES (:I + 1, 0, :I + 1, 1, "
            "IIF(:I < 8999, 'N', 'S'), MOD(:I, 1000) + 1, 100, '218810101', '1', IIF(MOD(:I, 10000) = 500, '2', '1'), '01', "
            "'1001', '100', '000', '1500', '3.3.90.30.01'); "
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPE, FICHA, NEMPG, TPEM, DATAE, VADEM, FK_DESDIS) VALUES (:I + 1, 0, "
            ":I + 1, IIF(MOD(:I, 100) = 0, :I + 1, NULL), :I + 1, :I + 1, 'OR', '2026-03-01', 100, :I + 1); "
            "I = I + 1; END END");
        f.ExecuteImmediate("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, "
                           "FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FONTE_STN) VALUES (1, 0, 9001, 1, 'S', 1, '1', '1', '01', "
                           "'1001', '100', '000', '1500')");
        inst.Chart().ExecuteImmediate("INSERT INTO TABCATEC (CATEC, UF, ANO) VALUES ('3390300100', 'ZZ', '2026')");
        // Last year's open extra commitments of every hundredth sheet.
        auto& p = inst.Previous();
        p.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, "
            "EMPRESA) VALUES (:I + 1, 0, :I + 1, 1); INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, "
            "FICHA_EXTRA) VALUES (:I + 1, 0, :I * 100 + 1, 1, 'S', '218810101', MOD(:I + 1, 1000) + 1); INSERT INTO DESPES "
            "(PK_DESPES, DB, PKEMP, FICHA, NEMPG, TPEM, DATAE, VADEM, VAPAG, ANULA) VALUES (:I + 1, 0, :I * 100 + 1, :I * 100 "
            "+ 1, :I + 1, 'EX', '2025-03-01', 100, 0, 0); I = I + 1; END END");
    }
    inst.CloseAll();
    const fs::path base = inst.FiscalPath().string() + ".base", antes = inst.FiscalPath().string() + ".antes";
    CopiaNoDisco(inst.FiscalPath(), base);
    qvor::rules::TConfiguracaoVerificacoes cfg;
    cfg.credenciais.usuario = "SYSDBA";
    double run = 1e30, nu = 1e30;
    std::size_t instrucoes = 0, achados = 0;
    for (auto _ : state) {
        inst.CloseAll();
        CopiaNoDisco(base, inst.FiscalPath());
        CopiaNoDisco(base, antes);
        qvor::test::RastroInstrucoes rastro;
        rastro.Desliga();  // on only while the run is timed
        qvor::rules::TVerificacoesCadastro v("1", inst.FiscalPath().string(), inst.ChartPath().string(), false, -1, cfg);
        rastro.Liga();
        const auto t0 = std::chrono::steady_clock::now();
        const auto a = v.VERIFICACOES_DESCON_DETALHE();
        const auto b = v.VERIFICACOES_COM_ERRO();
        const auto t1 = std::chrono::steady_clock::now();
        rastro.Desliga();
        achados = a.size() + b.size();
        inst.CloseAll();
        const std::vector<qvor::db::InstrucaoRastreada> rastreadas = rastro.Lista(true);
        const qvor::bench::ResultadoBare nua = RodaNaCopia(inst, antes, rastreadas);
        if (nua.falhas) state.SkipWithError("a traced statement failed when run bare");
        run = std::min(run, std::chrono::duration<double>(t1 - t0).count());
        nu = std::min(nu, nua.segundos);
        instrucoes = Instrucoes(rastreadas);
    }
    qvor::datamodules::DefinirCaminhosPrograma(nullptr);
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["findings"] = static_cast<double>(achados);
    state.counters["run_s"] = run;
    state.counters["bare_s"] = nu;
    state.counters["ratio"] = nu > 0 ? run / nu : 0;
    state.counters["bare_over_run"] = run > 0 ? nu / run : 0;
}

BENCHMARK(BM_CaminhoConsultaVinculos)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_FontesFolhaDespesa)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_AplicacaoFolhaDespesa)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_CargaTabelasReferencia)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CargaFontesEstados)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CargaFontesEstadosSeguintes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BateriasConsistencia)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
