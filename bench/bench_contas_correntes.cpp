// Part 1 of the current-account detail document for one month of a seeded municipality: three entities,
// 200,000 diary lines from January to March (override with the environment variable QVOR_BENCH_LINHAS)
// on the accounts of the part's types, with varied source, application code, bank domicile, supplier
// and revenue code, and February already generated (its stored rows are the previous-balance reference).
// In each iteration the March part of entity 1 is generated (delete, staging, checks, emission and the
// saved file) with the statement trace of the database layer on, then every traced statement is run bare
// on the Firebird object API (bench/ReexecucaoBare.h: prepared once per text, bound with the traced
// message, every row fetched), the month's delete, staging inserts and reads included, each transaction
// committed where the part committed one: against the database the part left, the replay deletes and
// stages again the same month, so it does the part's own statements on the same data. The best time of
// each is kept; "ratio" is the part's time over the bare statements' time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

#include "ReexecucaoBare.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

constexpr int kEntidades = 3;
constexpr int kContasPorTipo = 5;

long long Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoll(v) : 200000;
}

struct Notificador : qvor::shell::INotificador {
    void MostraAviso(const std::string&) override {}
};

// The account of tag t (1 to 8) and number j.
std::string Conta(int t, int j) {
    static const char* raiz[] = {"", "8211101", "1111102", "2131101", "6211000", "1121101", "5211100", "5221100", "5221300"};
    return std::string(raiz[t]) + (j < 10 ? "0" : "") + std::to_string(j);
}
const char* Natureza(int t) { return (t == 2 || t == 5 || t == 6 || t == 7 || t == 8) ? "D" : "C"; }

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    monthly::RelatorioExecucaoMemoria tela;
    monthly::xml::TSalvadorXMLShell salvador{qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    Notificador notificador;
    std::unique_ptr<monthly::TRegistroPcaspLogTDM> log;
    long long linhas = 0;

    Ambiente() {
        auto t0 = std::chrono::steady_clock::now();
        linhas = Linhas();
        auto o = test::DefaultInstallationOptions();
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, VINC_MURAVE) VALUES (1, 0, 1, 'CLIENTE', "
            "'2026', 'SP', '1', 'S');"};
        for (int e = 1; e <= kEntidades; ++e)
            o.fiscalSql.push_back("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) "
                                  "VALUES (" + std::to_string(e) + ", 0, " + std::to_string(e) + ", 1, 'N', '" +
                                  std::to_string(10 + e) + "', '2026-03-31');");
        for (int e = 1; e <= kEntidades; ++e)  // entities with a budget
            o.fiscalSql.push_back("INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, EMPRESA) VALUES (" + std::to_string(e) + ", 0, " +
                                  std::to_string(e) + ");");
        for (int t = 1; t <= 8; ++t)
            for (int j = 0; j < kContasPorTipo; ++j)
                o.fiscalSql.push_back("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('" + Conta(t, j) +
                                      "', 0, '" + Natureza(t) + "', 'N', " + std::to_string(t) + ");");
        inst = std::make_unique<test::TestInstallation>(o);
        Semeia();
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<monthly::TdmMensais>(*dm);
        m->DefineTela(&tela);
        m->ENTIDADE = "1";
        m->ComboTipoIndex = 0;
        m->TCE = "11";
        m->SIAFI = "6291";
        const auto pasta = inst->Root() / "saida";
        std::filesystem::create_directories(pasta);
        m->CAM = pasta.string() + "/";
        m->gravatabela = m->GERA_ISOLADO = true;
        tela.MarcaParte(1);
        log = std::make_unique<monthly::TRegistroPcaspLogTDM>(*dm);
        m->ComboMesIndex = 1;  // February, untimed: the reference of March's previous-balance check
        Gera();
        m->ComboMesIndex = 2;
        std::fprintf(stderr, "fixture: %lld diary lines built in %.1f s\n", linhas,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }

    // The diary: line I has tag 1 + MOD(I, 8) (types 5 to 8 share the frame's columns), entity 1 + MOD(I / 13, 3),
    // a date of the first quarter and keys that repeat within a few hundred combinations per account.
    void Semeia() {
        std::string contas = "CASE MOD(:I, 8)";
        for (int t = 1; t <= 8; ++t)
            contas += " WHEN " + std::to_string(t - 1) + " THEN '" + Conta(t, 0).substr(0, 7) + "'";
        contas += " END";
        const std::string sql =
            "EXECUTE BLOCK AS\n"
            "DECLARE I BIGINT = 0;\n"
            "BEGIN\n"
            "  WHILE (I < " + std::to_string(linhas) + ") DO\n"
            "  BEGIN\n"
            "    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, VINGRUPO,\n"
            "      VINCODIGO_DET, BANCO, AGENCIA, CONTA_XML, FORN_TIPO, FORN_IDENT, CODRE, SEQUENCIA, EVENTO, GRUPO, DISCRI)\n"
            "    VALUES (NULL, 0, 1 + MOD(:I / 13, " + std::to_string(kEntidades) + "), 1 + MOD(:I / 13, " +
            std::to_string(kEntidades) + "),\n"
            "      " + contas + " || LPAD(MOD(:I / 8, " + std::to_string(kContasPorTipo) + "), 2, '0'),\n"
            "      DATEADD(CAST(MOD(:I / 3, 89) AS INTEGER) DAY TO DATE '2026-01-02'), 4,\n"
            "      IIF(MOD(:I, 2) = 0, CAST(MOD(:I, 100000) AS NUMERIC(18,2)) / 100, 0),\n"
            "      IIF(MOD(:I, 2) = 1, CAST(MOD(:I, 70000) AS NUMERIC(18,2)) / 100, 0),\n"
            "      1 + MOD(:I / 5, 12), '110', LPAD(MOD(:I / 7, 4), 4, '0'), '001', 1000 + MOD(:I / 3, 7), 500 + MOD(:I / 11, 40),\n"
            "      1 + MOD(:I / 9, 2), 10000000 + MOD(:I / 17, 300), '1112500' || MOD(:I / 19, 9), :I, '10', '1', 'HISTORICO');\n"
            "    I = I + 1;\n"
            "  END\n"
            "END";
        inst->Fiscal().ExecuteImmediate(sql);
        for (const char* i : {"IDX_CONDIA_TCE_UG_DATAE", "IDX_CONDIA_TCE_DATAE", "IDX_CONDIA_TCE_IE", "IDX_CONDIA_TCE_BALCO"}) {
            try {
                inst->Fiscal().ExecuteImmediate(std::string("SET STATISTICS INDEX ") + i);
            } catch (const std::exception&) {
            }
        }
    }

    // One run of the part.
    std::optional<std::filesystem::path> Gera() {
        cco::OpcoesContasCorrentes op{"http://tribunal.test", "2026-04-05", &salvador, &notificador, log.get(), {}};
        // QVOR_BENCH_DETALHE: the time from each statement to the next, to see where the part spends it.
        static const bool detalhe = std::getenv("QVOR_BENCH_DETALHE") != nullptr;
        if (detalhe) {
            auto anterior = std::make_shared<std::pair<std::chrono::steady_clock::time_point, std::string>>(
                std::chrono::steady_clock::now(), "(start)");
            op.observaConsulta = [anterior](const std::string& s, const monthly::ParametrosSQL&) {
                const auto agora = std::chrono::steady_clock::now();
                std::fprintf(stderr, "%8.3f s  %.90s\n", std::chrono::duration<double>(agora - anterior->first).count(),
                             anterior->second.c_str());
                *anterior = {agora, s};
            };
        }
        cco::TGeradorContasCorrentes g(*m, *dm, op);
        return g.contasCorrentes();
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

void BM_ContasCorrentesParte1(benchmark::State& state) {
    A();
    double parte = 1e30, bare = 1e30;
    int64_t linhas = 0;
    size_t instrucoes = 0;
    for (auto _ : state) {
        A().m->limpaTela();
        test::RastroInstrucoes rastro;  // on from here, with the ends of transactions
        auto t0 = std::chrono::steady_clock::now();
        std::optional<std::filesystem::path> arquivo;
        arquivo = A().Gera();
        auto t1 = std::chrono::steady_clock::now();
        rastro.Desliga();
        if (!arquivo) throw std::runtime_error("the part was not written");
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista(true);
        const bench::ResultadoBare b = bench::RodaBare(*A().inst, rastreadas);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        linhas = b.linhas;
        instrucoes = rastreadas.size();
        parte = std::min(parte, std::chrono::duration<double>(t1 - t0).count());
        bare = std::min(bare, b.segundos);
        for (const auto& [t, sql] : b.lentas) std::fprintf(stderr, "bare %.3f s  %.100s\n", t, sql.c_str());
    }
    state.counters["diary_lines"] = static_cast<double>(A().linhas);
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["statement_rows"] = static_cast<double>(linhas);
    state.counters["part_s"] = parte;
    state.counters["bare_s"] = bare;
    state.counters["ratio"] = parte / bare;
}

}  // namespace

BENCHMARK(BM_ContasCorrentesParte1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
