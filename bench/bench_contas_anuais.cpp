// The balance lines of a joint annual package over a synthetic year: 1,000,000 journal lines (override with
// the environment variable QVOR_BENCH_LINHAS) of three entities sharing one court code, over a generated
// chart of 1,000 analytic accounts, built once and untimed. In each iteration the thirteen statements run
// bare on the Firebird object API (each prepared, executed and every row fetched, its values written in),
// then through the annual data module's builders (bound values, QrGeral, every row read); the best time of
// each is kept and "ratio" is the module's time over the bare loop's. A second line times the whole
// balance-sheets step of the joint package (its blocks with annex 13A, the save) with the statement trace on,
// against every traced statement run bare ("cpu_ratio": the same of the process's CPU time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <firebird/Interface.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "ReexecucaoBare.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/anual/ExecucaoAnual.h"
#include "monthly/anual/GerarBalancos.h"
#include "monthly/anual/udmAuxiliar.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Estatisticas.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/SalvaArquivoXML.h"
#include "support/CaminhosTeste.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
namespace A = qvor::monthly::anual;

namespace {

// The same count goes to the chart generator and the diary generator, so the two must change
// together.
constexpr int kContas = 1000;
// Entities 1 to 3 are all registered under code "12", the code the first benchmark filters by, so
// one filter takes in the three of them.
constexpr int kEntidades = 3;

// An unset or empty variable gives the default of 1,000,000. Otherwise atoll reads the leading
// digits, so "50000" gives 50,000 and text without a leading number gives 0.
long long Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoll(v) : 1000000;
}

// The fixture shared by both benchmarks. The chart must exist before the diary and the closing
// entry are written on its accounts, and the index statistics come last, when the rows are in.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    long long linhas = 0;
    Ambiente() {
        auto t0 = std::chrono::steady_clock::now();
        linhas = Linhas();
        inst = std::make_unique<test::TestInstallation>();
        test::FixtureBalancete f(inst->Fiscal());
        f.Cliente("MG", "G");
        for (int e = 1; e <= kEntidades; ++e) f.Entidade(e, "ENTIDADE " + std::to_string(e), "12");
        f.PlanoGerado(kContas).DiarioGerado(linhas, kContas, kEntidades);
        // the year's closing entry, which the balance-sheets step checks first
        f.ContaAnalitica("999999999").Lancamento(1, "999999999", "", "0", "0", "2026-12-31", 33);
        // Firebird's optimizer chooses plans from stored index selectivity, which a bulk load does
        // not refresh. Without this step both sides could be timed on plans chosen for a table of
        // a different size.
        for (const char* i : {"IDX_CONDIA_TCE_UG_DATAE", "IDX_CONDIA_TCE_DATAE", "IDX_CONDIA_TCE_IE", "IDX_CONDIA_TCE_BALCO"})
            inst->Fiscal().ExecuteImmediate(std::string("SET STATISTICS INDEX ") + i);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::fprintf(stderr, "fixture: %lld journal lines built in %.1f s\n", linhas, s);
    }
};

// The local static is built on the first call and lives until the process ends. The benchmarks
// call this before their timed sections, which keeps the build out of the measurements.
Ambiente& Amb() {
    static Ambiente a;
    return a;
}

using Construtor = std::function<A::ComandoAnual(A::TdmAuxiliar&, const A::FiltroEntidade&)>;

// One list feeds both sides: the bare loop gets the texts these builders produce, and the module
// calls the same builders again. A statement added here therefore enters both measurements.
std::vector<Construtor> Construtores() {
    // The lambdas capture the year by value because they outlive this local string. The first
    // builder takes the filter before the year, the others the year before the filter.
    const std::string ano = "2026";
    return {
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_receita_despesa(f, ano); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_SALDO_ANTERIOR_CONTAS(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_RECEITA_ORCAMENTARIA(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_RESTOS_PAGAR_RECEITA(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_DESPESA_ORCAMENTARIA(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_RESTOS_PAGAR_DESPESA(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_SALDO_EXERCICIO_SEGUINTE(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_ATIVO_FINANCEIRO(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_ATIVO_PERMANENTE(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_PASSIVO_FINANCEIRO(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_PASSIVO_PERMANENTE(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_VARIACOES_AUMENTATIVAS_ATIVAS(ano, f); },
        [ano](A::TdmAuxiliar& a, const A::FiltroEntidade& f) { return a.Sql_VARIACOES_AUMENTATIVAS_PASSIVA(ano, f); },
    };
}

// The statement with its values written in (dates as ISO literals, texts quoted), as the trace shows it.
std::string ComValores(const A::ComandoAnual& c) {
    // Works on a copy of the command's text, one parameter at a time, so the command itself keeps
    // its markers.
    std::string s = c.texto;
    for (const auto& [nome, valor] : c.parametros) {
        std::string lit;
        if (const auto* d = std::get_if<db::DateValue>(&valor)) {
            int a = 0, m = 0, dia = 0;
            // The serial is split into year, month and day and padded to ISO form: 1 January 2026
            // becomes '2026-01-01', which is 12 characters with its quotes and fits the 16-byte
            // buffer.
            db::DecodeDate(d->serial, a, m, dia);
            char b[16];
            std::snprintf(b, sizeof b, "'%04d-%02d-%02d'", a, m, dia);
            lit = b;
        } else if (const auto* t = std::get_if<std::string>(&valor)) {
            lit = "'" + *t + "'";
        } else if (const auto* i = std::get_if<int64_t>(&valor)) {
            lit = std::to_string(*i);
        }
        const std::string marca = ":" + nome;
        // After a replacement the search resumes behind the literal just written, so an inserted
        // value is not searched again for the same name.
        for (size_t p = s.find(marca); p != std::string::npos; p = s.find(marca, p + lit.size())) {
            const size_t fim = p + marca.size();
            // A marker counts only when the name ends there. With a parameter named ano, the text
            // ":ano_ant" matches its first four characters, but the underscore after them shows a
            // longer name, and it is left alone. The cast is needed because isalnum is undefined
            // for negative char values.
            if (fim < s.size() && (std::isalnum(static_cast<unsigned char>(s[fim])) || s[fim] == '_')) {
                p = fim;
                continue;
            }
            s.replace(p, marca.size(), lit);
        }
    }
    return s;
}

// Owns a Firebird status object for the length of a scope. The field raw must stay declared before
// w, since members are initialised in declaration order and w is built from raw.
struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

// CheckStatusWrapper records errors without throwing, so a failure goes unnoticed until this is
// called. Only the error bit is tested; warnings pass.
void Checa(St& st) {
    if (st.w.getState() & Firebird::IStatus::STATE_ERRORS) throw std::runtime_error("Firebird error in the bare loop");
}

// Runs the finished texts in a single read transaction and answers the total of rows fetched,
// which the benchmark compares with the module's total.
int64_t Bare(const std::vector<std::string>& sqls) {
    db::Connection& c = Amb().inst->Fiscal();
    St st(c.Library().Master());
    db::Transaction tr(c);
    tr.Start();
    int64_t linhas = 0;
    for (const auto& sql : sqls) {
        // The length 0 tells Firebird that the text ends at its null character, and 3 is the SQL
        // dialect. Prefetching brings the output metadata along with the prepare, saving a
        // separate request for it.
        Firebird::IStatement* stmt =
            c.RawAttachment()->prepare(&st.w, tr.Raw(), 0, sql.c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        Checa(st);
        Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st.w);
        // One message buffer serves all rows of the statement; a fetch overwrites the row before
        // it.
        std::vector<unsigned char> buf(meta->getMessageLength(&st.w));
        // No input message is passed, because the values already stand in the text.
        Firebird::IResultSet* rs = stmt->openCursor(&st.w, tr.Raw(), nullptr, nullptr, meta, 0);
        Checa(st);
        while (rs->fetchNext(&st.w, buf.data()) == Firebird::IStatus::RESULT_OK) {
            benchmark::DoNotOptimize(buf[0]);
            ++linhas;
        }
        // The fetch loop ends on an error as well as at the end of the data, so the status has to
        // be checked here to keep a broken read from passing as a short result.
        Checa(st);
        rs->close(&st.w);
        meta->release();
        stmt->free(&st.w);
    }
    tr.Commit();
    return linhas;
}

// The module's side of the comparison. Building the command, binding and opening it all fall
// inside the measured time, whereas the bare texts are prepared beforehand.
int64_t Modulo(A::TdmAuxiliar& a, const std::vector<Construtor>& cs, const A::FiltroEntidade& f) {
    int64_t linhas = 0;
    for (const auto& c : cs) {
        a.Abre(c(a, f));
        for (a.QrGeral.First(); !a.QrGeral.Eof(); a.QrGeral.Next()) {
            // Reading the last column makes the query object deliver a field for the row, and
            // DoNotOptimize keeps the compiler from dropping the read.
            benchmark::DoNotOptimize(a.QrGeral.FieldAt(a.QrGeral.FieldCount() - 1).IsNull());
            ++linhas;
        }
        a.QrGeral.Close();
    }
    return linhas;
}

void BM_LinhasBalancoConjunto(benchmark::State& state) {
    Amb();
    A::TdmAuxiliar aux(Amb().inst->Fiscal(), 0);
    const auto cs = Construtores();
    const auto filtro = A::FiltroEntidade::DoCodigo("12");
    std::vector<std::string> sqls;
    // The literals are written in before the loop, so this work does not count towards the bare
    // time.
    for (const auto& c : cs) sqls.push_back(ComValores(c(aux, filtro)));
    // The huge starting values guarantee that the first iteration replaces them.
    double bare = 1e30, modulo = 1e30;
    int64_t linhasBare = 0, linhasModulo = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        linhasBare = Bare(sqls);
        auto t1 = std::chrono::steady_clock::now();
        linhasModulo = Modulo(aux, cs, filtro);
        auto t2 = std::chrono::steady_clock::now();
        bare = std::min(bare, std::chrono::duration<double>(t1 - t0).count());
        modulo = std::min(modulo, std::chrono::duration<double>(t2 - t1).count());
    }
    // A ratio means something only if both sides read the same amount. The totals of the last
    // iteration are compared, not the contents of the rows.
    if (linhasBare != linhasModulo) throw std::runtime_error("the module and the bare loop read different rows");
    state.counters["journal_lines"] = static_cast<double>(Amb().linhas);
    state.counters["statements"] = static_cast<double>(sqls.size());
    state.counters["rows"] = static_cast<double>(linhasModulo);
    state.counters["bare_s"] = bare;
    state.counters["module_s"] = modulo;
    // With best times of 2.0 s bare and 2.2 s through the module, the ratio is 1.1.
    state.counters["ratio"] = modulo / bare;
}

// ---- the whole balance-sheets step of the joint package ----

// The annual run of the joint package with only the balance sheets ticked (its blocks, annex 13A of each and
// the save), timed with the statement trace on; then every traced statement runs bare.
void BM_BalancosConjunto(benchmark::State& state) {
    // This number heads the section of MURAVE.INI and is also given to CNPJ_CLI below, so both
    // uses share the constant.
    constexpr const char* kCnpj = "12345678000199";
    test::TestInstallation& inst = *Amb().inst;
    inst.CloseAll();
    test::DefineCaminhosTeste(inst);
    ui::ApresentadorRoteirizado dialogos;
    // Dialogs are answered with OK by default, so the run does not wait for a user.
    dialogos.respostaPadrao = ui::ResultadoModal::OK;
    ui::ApresentadorTemporario apresentador(dialogos);
    const auto pasta = inst.Root() / "anual";
    std::filesystem::create_directories(pasta);
    {
        // Binary mode keeps the written line ends as they are, and the enclosing block closes the
        // stream, so the file is complete before the step starts.
        std::ofstream o(datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI", std::ios::binary | std::ios::trunc);
        // The code is 29 filler characters followed by 6291, 33 in all; its last four match the
        // SIAFI value set below.
        o << "[" << kCnpj << "]\r\nDIR2026=" << pasta.string() << "\r\nSIAFI_CODIGO=" << std::string(29, 'X') << "6291\r\n";
    }
    monthly::xml::TSalvadorXMLShell salvador{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    for (auto _ : state) {
        // Held by pointer so that it can be destroyed before the bare replay, ahead of the end of
        // the iteration.
        auto dm = std::make_unique<datamodules::TDM>();
        monthly::RelatorioExecucaoMemoria tela;
        auto mensais = std::make_unique<monthly::TdmMensais>(*dm);
        mensais->DefineTela(&tela);
        // The month index counts from zero, so 11 is December.
        mensais->ComboMesIndex = 11;
        mensais->ComboTipoIndex = 0;
        mensais->ENTIDADE = "1";
        mensais->TCE = "12";
        mensais->SIAFI = "6291";
        mensais->Ano = "2026";
        mensais->AnoLayout = "2026";
        mensais->CAM = pasta.string() + "/";
        mensais->AtualizaCliente();
        mensais->ArquivoMuraveIni.clear();
        // Assigned after AtualizaCliente, so this value stands whatever that call loads.
        mensais->CNPJ_CLI = kCnpj;
        A::TdmAuxiliar aux(dm->Conexao, 0);
        A::OpcoesAnual o;
        o.baseNamespace = "http://tribunal.test";
        o.salvador = &salvador;
        o.gerarBalancos = A::GerarBalancos;
        A::TExecucaoAnual run(*mensais, aux, o);
        A::PedidoAnual p;
        p.tipo = 1;
        p.itens[A::kItemBalancos] = true;
        // Created after the setup, so the statements of the setup stay out of the trace and out of
        // the replay.
        test::RastroInstrucoes rastro;  // on from here
        const double cpu0 = bench::CpuProcesso();
        const auto t0 = std::chrono::steady_clock::now();
        A::ResultadoAnual r;
        r = run.Executa(p);
        const double execucao = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double cpuExecucao = bench::CpuProcesso() - cpu0;
        rastro.Desliga();
        // The monthly module was built over *dm, so it has to go first.
        mensais.reset();
        dm.reset();
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        const bench::ResultadoBare b = bench::RodaBare(inst, rastreadas);
        // Both the result and the file are checked. SkipWithError marks the run as failed but does
        // not leave the loop, so the counters below are still filled in.
        if (r != A::ResultadoAnual::Gerado || !std::filesystem::exists(pasta / "MURAVE_BALANCO_CONJUNTO_2026.XML"))
            state.SkipWithError("the balance-sheets step wrote no document");
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        state.counters["journal_lines"] = static_cast<double>(Amb().linhas);
        state.counters["statements"] = static_cast<double>(rastreadas.size());
        state.counters["run_s"] = execucao;
        state.counters["bare_s"] = b.segundos;
        state.counters["bare_rows"] = static_cast<double>(b.linhas);
        // A bare time of zero reports 0 instead of dividing by it. A run of 3 s against 2 s bare
        // gives 1.5.
        state.counters["ratio"] = b.segundos > 0 ? execucao / b.segundos : 0;
        state.counters["cpu_ratio"] = b.cpu > 0 ? cpuExecucao / b.cpu : 0;
    }
    datamodules::DefinirCaminhosPrograma(nullptr);
}

}  // namespace

// The reported time per iteration covers the bare loop and the module together; the separate times
// are in the counters.
BENCHMARK(BM_LinhasBalancoConjunto)->Unit(benchmark::kMillisecond)->Iterations(3);
// The counters are assigned inside the loop, so with more iterations they would show the last one,
// not the best.
BENCHMARK(BM_BalancosConjunto)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
