// Importing another body's current-account document of 50,000 records (override with the environment
// variable QVOR_BENCH_REGISTROS) through the import screen's data module: the confirm with its parse check,
// the walk, the month's removal and the rows written in one transaction. Five record types of 10,000 records
// each, in runs as a document lists them. Then the same rows, read back with every column the import wrote,
// are deleted and written again by one prepared INSERT per table run once per row in one transaction, on the
// same installation and in the same run. "ratio" is the import's time over the bare inserts' time.
//
// BM_ImportacaoTamanhos does the same for documents of 20 MB and 200 MB (QVOR_BENCH_MB, a comma list) and
// prints, per size, the preparation's time and peak memory (the file choice: read, parse, root and cleaning),
// the confirm's time and peak memory (the process's peak resident set, reset before each step), the bare
// inserts' time and the ratio, then the growth exponents of time and memory between the sizes (1 is linear).
// QVOR_BENCH_ARVORE=1 holds every size as one parsed tree (as files up to the tree limit are), for comparison;
// QVOR_BENCH_SEGUNDO_PLANO=1 stores on a worker thread with connections of its own, as the import screen does.
// BM_VisualizadorTamanhos prints, for registers documents of the same sizes (the court's fixture's records
// repeated, valid against its schema), the XML viewer's schema validation and data report (each step's time
// and the process's peak resident set over the file's size), read as a stream; QVOR_BENCH_ARVORE=1 validates
// as one parsed tree, for comparison.
// BM_PreparoFormas prints the preparation's time for 100 KB files of the shapes that were quadratic (a root
// tag spread over 100,000 lines, 100,000 empty namespace declarations on one line, one line of 100 KB).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <functional>
#include <thread>
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "import/PreparaArquivo.h"
#include "import/RegrasImportacao.h"
#include "import/UCarregaXMLEntidadeDados.h"
#include "import/XmlEditDados.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/xml/Esquema.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::importacao;
namespace fs = std::filesystem;

namespace {

// A() divides this count among the five record types. Text that is not a number gives 0, and so a
// document without records.
long Registros() {
    const char* v = std::getenv("QVOR_BENCH_REGISTROS");
    return v && *v ? std::atol(v) : 50000;
}

// The tables the import fills, one for each record type. RegravaBare reads, empties and rewrites
// them in this order, and BM_ImportacaoTamanhos empties them before each size; a table missing
// here would drop out of the bare side and keep rows between sizes.
const char* const kTabelas[] = {"ZMV_CCR_DISPONIBILIDADE", "ZMV_CCR_BANCARIO", "ZMV_CCR_FORNECEDOR", "ZMV_CCR_DOTACAOORC",
                                "ZMV_CCR_EMISSAOEMPENHO"};

// The balances add up: opening plus debit minus credit gives closing. Record 7 opens at 7.25, adds
// 20.50, takes off 10.00 and closes at 17.75. The account cycles through 50 values, 111110100 to
// 111110149, so record 57 shares record 7's account.
std::string Movimento(long i) {
    return "<ContaContabil>" + std::to_string(111110100 + i % 50) + "</ContaContabil><MovimentoContabil><SaldoInicial>" +
           std::to_string(i) + ".25</SaldoInicial><NatInicial>D</NatInicial><MovimentoCredito>10.00</MovimentoCredito>"
           "<MovimentoDebito>20.50</MovimentoDebito><SaldoFinal>" + std::to_string(i + 10) +
           ".75</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil>";
}

// One record of the given type, 0 to 3, with any other number giving the commitment record. The
// gen: prefix is not declared here, so the text is valid only inside a root that declares it, as
// both document writers do.
std::string Registro(int tipo, long i) {
    const std::string orgao = "<EntidadeOrcamentaria><gen:Orgao>12</gen:Orgao><gen:UO>1</gen:UO><gen:UE>" + std::to_string(i % 9) +
                              "</gen:UE></EntidadeOrcamentaria>";
    switch (tipo) {
        case 0:
            return "<DisponibilidadeFinanceira><Entidade>12</Entidade><FonteRecursos>01</FonteRecursos><CodigoAplicacao>1100000"
                   "</CodigoAplicacao>" + Movimento(i) + "</DisponibilidadeFinanceira>";
        case 1:
            // The branch has four digits, from 1000 to 1899, and repeats after 900 records, while
            // the account number 100000 + i differs for each record.
            return "<DomicilioBancario><Entidade>12</Entidade><Banco>001</Banco><Agencia>" + std::to_string(1000 + i % 900) +
                   "</Agencia><DVAgencia>X</DVAgencia><ContaCorrente>" + std::to_string(100000 + i) +
                   "</ContaCorrente><DVContaCorrente>1</DVContaCorrente><FonteRecursos>01</FonteRecursos><CodigoAplicacao>1100000"
                   "</CodigoAplicacao>" + Movimento(i) + "</DomicilioBancario>";
        case 2:
            return "<CredorFornecedor><Entidade>12</Entidade><Credor><gen:CNPJ Tipo=\"01\"><gen:Numero>" +
                   std::to_string(10000000000000 + i) + "</gen:Numero></gen:CNPJ></Credor>" + Movimento(i) + "</CredorFornecedor>";
        case 3:
            return "<DotacaoOrcamentaria>" + orgao + "<Funcao>12</Funcao><SubFuncao>361</SubFuncao><Programa>12</Programa><Acao>2034"
                   "</Acao><ClassificacaoEconomicaDespesa>33903000</ClassificacaoEconomicaDespesa><FonteRecursos>01</FonteRecursos>"
                   "<CodigoAplicacao>2100000</CodigoAplicacao>" + Movimento(i) + "</DotacaoOrcamentaria>";
        default:
            // The commitment number i sets these records apart, since they all share one creditor
            // and one date.
            return "<EmissaoEmpenho>" + orgao + "<Funcao>12</Funcao><SubFuncao>361</SubFuncao><Programa>0012</Programa><Acao>2034</Acao>"
                   "<ClassificacaoDespesa>33903000</ClassificacaoDespesa><FonteRecursos>01</FonteRecursos><CodigoAplicacao>2100000"
                   "</CodigoAplicacao><NumeroEmpenho><gen:Numero>" + std::to_string(i) + "</gen:Numero><gen:Ano>2026</gen:Ano>"
                   "</NumeroEmpenho><Credor><gen:CPF Tipo=\"02\"><gen:Numero>12345678909</gen:Numero></gen:CPF></Credor>"
                   "<TipoEmpenho>1</TipoEmpenho><TipoConvenio>3</TipoConvenio><TipoContratacao>7</TipoContratacao><DataEmissao>"
                   "2026-03-10</DataEmissao>" + Movimento(i) + "</EmissaoEmpenho>";
    }
}

// The peak resident set of the process since the last reset, in bytes (Linux: VmHWM; reset by clear_refs).
void ZeraPico() { std::ofstream("/proc/self/clear_refs") << "5"; }
// The kernel reports the figure in kB after the six characters of "VmHWM:", and atof skips the
// blanks before the number: a line with 2048 kB gives 2,097,152 bytes.
double PicoBytes() {
    std::ifstream in("/proc/self/status");
    for (std::string l; std::getline(in, l);)
        if (l.rfind("VmHWM:", 0) == 0) return std::atof(l.c_str() + 6) * 1024.0;
    // Without that file or line the peak reads as zero, and so do the differences taken from it.
    return 0;
}

// A current-account document of March for entity 12, of at least `bytes` bytes.
std::uintmax_t EscreveDocumento(const fs::path& arquivo, std::uintmax_t bytes, long& registros) {
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    f << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal xmlns:gen=\"g\">\n<Descritor>\n"
         "<gen:AnoExercicio>2026</gen:AnoExercicio>\n<gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CORRENTE</gen:TipoDocumento>\n"
         "<gen:Entidade>12</gen:Entidade>\n<gen:MesExercicio>3</gen:MesExercicio>\n</Descritor>\n<ContasCorrentes>\n";
    // Counts record bytes alone, without header and closing tags, and is compared with the target
    // after each batch of 1,000. The file therefore ends up somewhat larger than asked, and
    // callers use the size returned.
    std::uintmax_t escritos = 0;
    registros = 0;
    // the five types in runs of 1,000 records, as a document lists them
    while (escritos < bytes) {
        for (long i = 0; i < 1000; ++i) {
            // Integer division holds the type for 1,000 records and then moves on: record 4,999 is
            // type 4, record 5,000 is type 0 again and record 12,345 is type 2.
            const std::string r = Registro(static_cast<int>((registros / 1000) % 5), registros) + "\n";
            f << r;
            escritos += r.size();
            ++registros;
        }
    }
    f << "</ContasCorrentes>\n</DetalheMovimentoMensal>\n";
    // Closed before the size is taken, so that buffered text is on disk and counted.
    f.close();
    return fs::file_size(arquivo);
}

// Member order matters, as destruction runs backwards: apresentador goes before the dialogos it
// was given, and the data module before the installation whose database it uses.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<datamodules::TDM> dm;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    fs::path arquivo, ini;
    long registros = 0;
    Ambiente() {
        registros = Registros();
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // Company 5 carries the code 12, which is the entity written in the documents. The runs
        // choose it by its company number, "5".
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (5, 0, 5, 'CAMARA', 2, 'S', '12')",
        };
        // The expense class 33903000 is the one used by the budget and commitment records of
        // Registro.
        o.chartSql = {"INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EXCLUIDO, PERMITE_RESTOS) VALUES ('33903000', 'SP', '2026', 'A', 'N', 'N')"};
        inst = std::make_unique<test::TestInstallation>(o);
        // The installation's own connections are closed first; from here on the runs go through
        // the data module's Conexao.
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dm = std::make_unique<datamodules::TDM>();
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        // Questions asked during an import get a yes, so a run never waits for a person.
        dialogos.respostaPadrao = ui::ResultadoModal::Sim;
        arquivo = inst->Root() / "CORRENTES_MARCO.XML";
        ini = inst->Root() / "MURAVE.INI";
        // The unnamed stream is destroyed at the end of the statement, which writes the file out
        // before anything reads it.
        std::ofstream(ini, std::ios::binary) << "[PATH]\r\nXSDOFICIAL=" << inst->Root().string() << "\r\n";
        std::ofstream f(arquivo, std::ios::binary);
        f << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal xmlns:gen=\"g\">\n<Descritor>\n"
             "<gen:AnoExercicio>2026</gen:AnoExercicio>\n<gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CORRENTE</gen:TipoDocumento>\n"
             "<gen:Entidade>12</gen:Entidade>\n<gen:MesExercicio>3</gen:MesExercicio>\n</Descritor>\n<ContasCorrentes>\n";
        // Rounds down: 50,000 gives 10,000 of each type, and 50,003 gives the same. Numbering runs
        // on across the types, so type 2 starts at record 20,000. Unlike EscreveDocumento, each
        // type comes as one unbroken run.
        const long porTipo = registros / 5;
        for (int t = 0; t < 5; ++t)
            for (long i = 0; i < porTipo; ++i) f << Registro(t, t * porTipo + i) << "\n";
        f << "</ContasCorrentes>\n</DetalheMovimentoMensal>\n";
    }
};

// Shared by the benchmarks of this program, so rows written by one are still in the database when
// the next starts.
Ambiente& A() {
    static Ambiente a;
    return a;
}

// The rows of a table as the import left them: the non-key columns it wrote.
struct Linhas {
    std::string tabela;
    // Parallel to the inner vectors of valores: entry k of a row belongs to colunas[k].
    std::vector<std::string> colunas;
    std::vector<std::vector<db::Value>> valores;
};

// Gives the bare insert the columns the import really filled. An empty table yields neither
// columns nor rows.
Linhas LeLinhas(db::Connection& c, const std::string& tabela) {
    Linhas l{tabela, {}, {}};
    db::Query q(c);
    q.SetSQL("SELECT * FROM " + tabela);
    q.Open();
    for (int k = 0; k < q.FieldCount(); ++k) {
        const std::string n = q.FieldAt(k).Name();
        // The key is left out, so the rewritten rows do not carry their old one.
        if (n == "PK_" + tabela) continue;
        bool usada = false;
        // Walks the rows until the first value that is not null. A column that is null throughout
        // costs a full pass and is then dropped; this happens outside the measured time.
        for (q.First(); !q.Eof() && !usada; q.Next()) usada = !q.FieldAt(k).IsNull();
        if (usada) l.colunas.push_back(n);
    }
    // A second pass from the first row, needed because the search above has moved the cursor.
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<db::Value> v;
        for (const auto& n : l.colunas) v.push_back(q.FieldByName(n).AsValue());
        l.valores.push_back(std::move(v));
    }
    return l;
}

// The bare side: the import's rows read back, deleted and written again with plain inserts in one transaction;
// the seconds the writing took, and `linhas` counts the rows written.
double RegravaBare(db::Connection& c, long& linhas) {
    // All five tables are read into memory before the first delete, since the deletes remove the
    // only other copy of the rows.
    std::vector<Linhas> todas;
    for (const char* t : kTabelas) todas.push_back(LeLinhas(c, t));
    for (const char* t : kTabelas) c.ExecuteImmediate(std::string("DELETE FROM ") + t);
    // The clock starts after the reading and the deletes. It covers opening the transaction,
    // preparing the inserts, running them and the commit.
    const auto t1 = std::chrono::steady_clock::now();
    db::Transaction tr(c);
    tr.Start();
    for (const Linhas& l : todas) {
        // Builds names and parameters side by side. With columns A and B the text becomes INSERT
        // INTO T (A, B) VALUES (:P0, :P1), and the parameter number is the position in the row's
        // vector.
        std::string sql = "INSERT INTO " + l.tabela + " (", valores;
        for (std::size_t k = 0; k < l.colunas.size(); ++k) {
            sql += (k ? ", " : "") + l.colunas[k];
            valores += (k ? ", :P" : ":P") + std::to_string(k);
        }
        // One query per table with its text set once, so that the rows pay for binding and
        // execution alone.
        db::Query q(c);
        q.SetTransaction(&tr);
        q.SetSQL(sql + ") VALUES (" + valores + ")");
        for (const auto& v : l.valores) {
            for (std::size_t k = 0; k < v.size(); ++k) q.ParamByName("P" + std::to_string(k)).SetValue(v[k]);
            q.ExecSQL();
            // Adds to the caller's count without resetting it; callers must pass a variable that
            // starts at zero.
            ++linhas;
        }
    }
    // Inside the measured time, because the import's own time includes its commit as well.
    tr.Commit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
}

void BM_ImportacaoContasCorrentes(benchmark::State& state) {
    Ambiente& a = A();
    double importacao = 0, bare = 0;
    long linhas = 0;
    for (auto _ : state) {
        // A fresh import object for the run, built and shown before the clock starts, so the
        // measured part is BtnOkClick alone.
        auto d = std::make_unique<TdmCarregaXML>(*a.dm, TModoCarregaXML{}, CriaPercursoPrograma(), nullptr, a.ini.string(),
                                                 "http://tribunal.test");
        d->FormShow();
        TEscolhasCarregaXML e;
        e.OPERACAO = "I";
        e.tipo = static_cast<int>(TTipoArquivo::ContasCorrentes);
        // Month and company must agree with the document, which states month 3 and entity 12, the
        // code of company 5.
        e.mes = 3;
        e.entidade = "5";
        e.nomeEntidade = "CAMARA";
        e.caminho = a.arquivo.string();
        // Empties the dialog record, so that the message quoted on failure comes from this run.
        a.dialogos.Limpa();
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = d->BtnOkClick(e);
        importacao = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Any other outcome means the rows were not stored, and a comparison with bare inserts
        // would say nothing; the run ends before the counters are set.
        if (r != TResultadoConfirmacao::Gravado) {
            state.SkipWithError(("importação falhou: " + a.dialogos.Ultimo().texto).c_str());
            return;
        }
        // The import object is gone before its tables are read and emptied.
        d.reset();

        // the same rows, deleted and written again bare
        linhas = 0;
        bare = RegravaBare(a.dm->Conexao, linhas);
        // Reports the import alone; the bare side shows up in the counters.
        state.SetIterationTime(importacao);
    }
    state.counters["registros"] = static_cast<double>(a.registros);
    state.counters["linhas"] = static_cast<double>(linhas);
    state.counters["importacao_s"] = importacao;
    state.counters["bare_s"] = bare;
    state.counters["ratio"] = bare > 0 ? importacao / bare : 0;
    std::fprintf(stderr, "import %.2f s, bare inserts %.2f s, ratio %.2f (%ld rows)\n", importacao, bare,
                 bare > 0 ? importacao / bare : 0.0, linhas);
}
BENCHMARK(BM_ImportacaoContasCorrentes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Sizes in the order given. Parts that are not positive numbers are skipped, so "20,x,200" gives
// 20 and 200, and a list without a valid part gives no sizes at all.
std::vector<long> TamanhosMB() {
    const char* v = std::getenv("QVOR_BENCH_MB");
    std::vector<long> r;
    std::istringstream in(v && *v ? v : "20,200");
    for (std::string t; std::getline(in, t, ',');)
        if (std::atol(t.c_str()) > 0) r.push_back(std::atol(t.c_str()));
    return r;
}

void BM_ImportacaoTamanhos(benchmark::State& state) {
    Ambiente& a = A();
    struct Medida {
        // Times are in seconds, mb is the file's real size, and the two peaks are bytes above the
        // resident set measured before the preparation.
        double mb = 0, preparo = 0, picoPreparo = 0, confirma = 0, picoConfirma = 0, bare = 0;
        long registros = 0, linhas = 0;
    };
    std::vector<Medida> medidas;
    for (auto _ : state) {
        medidas.clear();
        for (long mb : TamanhosMB()) {
            Medida m;
            const fs::path arquivo = a.inst->Root() / "CORRENTES_GRANDE_MARCO.XML";
            m.mb = static_cast<double>(EscreveDocumento(arquivo, static_cast<std::uintmax_t>(mb) * 1024 * 1024, m.registros)) / (1024.0 * 1024.0);
            // Each size starts from empty tables, otherwise the rows left by an earlier run would
            // be counted and rewritten by the bare side too.
            for (const char* t : kTabelas) a.dm->Conexao.ExecuteImmediate(std::string("DELETE FROM ") + t);
            auto d = std::make_unique<TdmCarregaXML>(*a.dm, TModoCarregaXML{}, CriaPercursoPrograma(), nullptr, a.ini.string(),
                                                     "http://tribunal.test");
            // Raises the size limit to 1 TiB so that large documents are accepted. The shift is
            // done on uintmax_t because 2 to the 40th does not fit an int.
            d->DefineTamanhoMaximo(std::uintmax_t{1} << 40);
            if (const char* v = std::getenv("QVOR_BENCH_ARVORE"); v && *v == '1') d->DefineLimiteArvore(std::uintmax_t{1} << 40);
            // QVOR_BENCH_SEGUNDO_PLANO=1: the confirm stores on a worker with connections of its own, as the screen does
            if (const char* v = std::getenv("QVOR_BENCH_SEGUNDO_PLANO"); v && *v == '1')
                d->emSegundoPlano = [](const std::function<void()>& trabalho) {
                    std::thread t(trabalho);
                    // Joined at once, so the call returns when the work is done and the confirm's
                    // time covers the storing on the worker.
                    t.join();
                };
            d->FormShow();
            ZeraPico();
            // Read right after the reset, the peak equals the current resident set. Both steps
            // subtract this one baseline, so the confirm's figure also contains what the
            // preparation still holds in memory.
            const double residente = PicoBytes();
            auto t0 = std::chrono::steady_clock::now();
            if (!d->CarregaArquivo(arquivo.string())) {
                state.SkipWithError("o arquivo não foi lido");
                return;
            }
            m.preparo = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            m.picoPreparo = PicoBytes() - residente;
            TEscolhasCarregaXML e;
            e.OPERACAO = "I";
            e.tipo = static_cast<int>(TTipoArquivo::ContasCorrentes);
            e.mes = 3;
            e.entidade = "5";
            e.nomeEntidade = "CAMARA";
            e.caminho = arquivo.string();
            a.dialogos.Limpa();
            // Without this second reset a higher peak from the preparation would be reported as
            // the confirm's.
            ZeraPico();
            t0 = std::chrono::steady_clock::now();
            const auto r = d->BtnOkClick(e);
            m.confirma = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            m.picoConfirma = PicoBytes() - residente;
            if (r != TResultadoConfirmacao::Gravado) {
                state.SkipWithError(("importação falhou: " + a.dialogos.Ultimo().texto).c_str());
                return;
            }
            d.reset();
            m.bare = RegravaBare(a.dm->Conexao, m.linhas);
            fs::remove(arquivo);
            medidas.push_back(m);
            const double mbPrep = m.picoPreparo / (1024.0 * 1024.0), mbConf = m.picoConfirma / (1024.0 * 1024.0);
            // The ratio here sets preparation plus confirm against the bare inserts, because the
            // file was loaded in a step of its own.
            std::fprintf(stderr,
                         "%.0f MB (%ld records, %ld rows): preparation %.2f s, peak +%.0f MB (%.2f x file); confirm %.2f s, peak +%.0f MB "
                         "(%.2f x file; bound 3 x file + 100 MB = %.0f MB); bare inserts %.2f s; ratio %.2f\n",
                         m.mb, m.registros, m.linhas, m.preparo, mbPrep, mbPrep / m.mb, m.confirma, mbConf, mbConf / m.mb,
                         3 * m.mb + 100, m.bare, m.bare > 0 ? (m.preparo + m.confirma) / m.bare : 0.0);
        }
        // The reported time is that of the last size in the list, or zero when there is none.
        state.SetIterationTime(medidas.empty() ? 0 : medidas.back().preparo + medidas.back().confirma);
    }
    if (medidas.size() >= 2) {
        const Medida& p = medidas.front();
        const Medida& u = medidas.back();
        // For a time that grows as size to the power e, e is log(time ratio) / log(size ratio).
        // From 20 to 200 MB, 2 s growing to 20 s gives 1, and growing to 40 s gives about 1.30.
        const double escala = std::log(u.mb / p.mb);
        const double expTempo = std::log((u.preparo + u.confirma) / (p.preparo + p.confirma)) / escala;
        const double expPreparo = std::log(u.preparo / p.preparo) / escala;
        // A peak difference can be zero, which has no logarithm, so one byte is the least value
        // used.
        const double expMemoria = std::log(std::max(u.picoConfirma, 1.0) / std::max(p.picoConfirma, 1.0)) / escala;
        std::fprintf(stderr, "growth exponent %.0f MB -> %.0f MB: time %.2f (preparation %.2f), peak memory %.2f (1 = linear)\n", p.mb, u.mb,
                     expTempo, expPreparo, expMemoria);
        state.counters["expoente_tempo"] = expTempo;
        state.counters["expoente_memoria"] = expMemoria;
    }
    for (std::size_t i = 0; i < medidas.size(); ++i) {
        // Adding 0.5 before the cut rounds to the nearest megabyte: 20.3 gives the prefix "20MB_".
        const std::string n = std::to_string(static_cast<long>(medidas[i].mb + 0.5)) + "MB_";
        state.counters[n + "s"] = medidas[i].preparo + medidas[i].confirma;
        state.counters[n + "pico_MB"] = medidas[i].picoConfirma / (1024.0 * 1024.0);
        state.counters[n + "ratio"] = medidas[i].bare > 0 ? (medidas[i].preparo + medidas[i].confirma) / medidas[i].bare : 0;
    }
}
BENCHMARK(BM_ImportacaoTamanhos)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_VisualizadorTamanhos(benchmark::State& state) {
    Ambiente& a = A();
    const fs::path fixtures = fs::path(QVOR_TESTS_DIR) / "monthly" / "xml" / "fixtures";
    const fs::path esquemas = fixtures / "esquemas";
    std::string modelo;
    {
        // Read in binary, so the positions found below are byte offsets and the text is written
        // back unchanged.
        std::ifstream in(fixtures / "golden" / "BALANCETE-ISOLADO_2026_03_Cadastros-Contabeis_A.XML", std::ios::binary);
        std::ostringstream o;
        o << in.rdbuf();
        modelo = o.str();
    }
    // 16 is the length of "<ListaCadastros>", so de points just past the opening tag. ate stops
    // before the indent of the closing tag, and the text between the two is the block that can be
    // repeated. The fixture must contain both strings exactly as written.
    const std::size_t de = modelo.find("<ListaCadastros>") + 16, ate = modelo.find("  </ListaCadastros>");
    const std::string registros = modelo.substr(de, ate - de);
    const bool arvore = [] {
        const char* v = std::getenv("QVOR_BENCH_ARVORE");
        return v && *v == '1';
    }();
    const fs::path ini = a.inst->Root() / "MURAVE_VISOR.INI";
    // The viewer gets a settings file of its own, because here the schema path must lead to the
    // fixture's schemas and not to the installation's root.
    std::ofstream(ini, std::ios::binary) << "[PATH]\r\nXSDOFICIAL=" << esquemas.string() << "\r\n";
    // Reports go to a function that does nothing, so no display is opened or timed. The earlier
    // one is put back after the loop.
    const auto anterior = report::DefineVisualizador([](report::Relatorio&) {});
    for (auto _ : state) {
        for (long mb : TamanhosMB()) {
            const fs::path arquivo = a.inst->Root() / "CADASTROS_GRANDE.XML";
            {
                std::ofstream o(arquivo, std::ios::binary);
                o << modelo.substr(0, de);
                // Starts from the header's length and adds whole blocks until the target is
                // reached, so the list is never cut inside a record; the closing part then follows
                // once.
                for (std::uintmax_t escrito = de; escrito < static_cast<std::uintmax_t>(mb) * 1024 * 1024; escrito += registros.size())
                    o << registros;
                o << modelo.substr(ate);
            }
            const double tamanho = static_cast<double>(fs::file_size(arquivo)) / (1024.0 * 1024.0);
            // Loaded before the baseline and the clock, so neither figure includes reading the
            // schema.
            const auto esquema = xml::EsquemaXML::Carregar(esquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
            ZeraPico();
            double residente = PicoBytes();
            auto t0 = std::chrono::steady_clock::now();
            // The limit decides the method: 1 TiB keeps these sizes in one tree, while the default
            // limit lets larger files be read as a stream.
            const auto achados = esquema.ValidarArquivo(arquivo, arvore ? std::uintmax_t{1} << 40 : xml::EsquemaXML::kLimiteArvore);
            const double valida = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const double picoValida = (PicoBytes() - residente) / (1024.0 * 1024.0);
            a.dialogos.Limpa();
            double relatorio = 0, picoRelatorio = 0;
            // The tree mode compares validation alone; the report's figures then stay zero in the
            // printed line.
            if (!arvore) {
                importacao::TdmXmlEdit visor(*a.dm, {}, nullptr, ini.string(), (a.inst->Root() / "dados").string() + "/");
                // A new baseline once the viewer exists, so that the validation's peak and the
                // viewer's construction stay out of the report's figure.
                ZeraPico();
                residente = PicoBytes();
                t0 = std::chrono::steady_clock::now();
                visor.VisualizaDados(arquivo.string());
                relatorio = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                picoRelatorio = (PicoBytes() - residente) / (1024.0 * 1024.0);
            }
            // The report's rows are counted through the shared data module's query, which is then
            // closed so that the next size does not find it open.
            const long linhas = a.dm->Qrb.IsOpen() ? static_cast<long>(a.dm->Qrb.RecordCount()) : 0;
            a.dm->Qrb.Close();
            std::fprintf(stderr,
                         "viewer, %.0f MB: validation%s %.2f s, peak +%.0f MB (%.2f x file, %zu findings); data report %.2f s, peak "
                         "+%.0f MB (%.2f x file, %ld rows); bound 3 x file + 100 MB = %.0f MB\n",
                         tamanho, arvore ? " as a tree" : " as a stream", valida, picoValida, picoValida / tamanho, achados.size(),
                         relatorio, picoRelatorio, picoRelatorio / tamanho, linhas, 3 * tamanho + 100);
            fs::remove(arquivo);
        }
        // Manual timing needs a value, and this is a fixed one; the measurements are in the lines
        // printed to stderr.
        state.SetIterationTime(1);
    }
    report::DefineVisualizador(anterior);
}
BENCHMARK(BM_VisualizadorTamanhos)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PreparoFormas(benchmark::State& state) {
    // The line breaks lie inside the start tag, where XML allows blanks, so the document is still
    // well formed.
    const std::string espalhada = "<CadastrosContabeis\n" + std::string(100000, '\n') + "><a>1</a></CadastrosContabeis>";
    std::string vazias = "<CadastrosContabeis><a>";
    for (int i = 0; i < 100000; ++i) vazias += " xmlns=\"\"";  // inside a text: the old cleaning's worst case
    vazias += "</a>";
    // These are real declarations on 10,000 elements, next to the look-alikes in the text above.
    // At 13 bytes each they add 130,000 bytes to the 900,000 of that text.
    for (int i = 0; i < 10000; ++i) vazias += "<b xmlns=\"\"/>";
    vazias += "</CadastrosContabeis>";
    const std::string linha = "<CadastrosContabeis><a v=\"" + std::string(100000, 'x') + "\"/></CadastrosContabeis>";
    double pior = 0;
    for (auto _ : state) {
        // Pointers avoid copying the large strings, which outlive this list.
        const std::vector<std::pair<const char*, const std::string*>> formas = {
            {"raiz em 100.000 linhas", &espalhada}, {"declarações vazias", &vazias}, {"uma linha de 100 KB", &linha}};
        for (const auto& [nome, texto] : formas) {
            const auto t0 = std::chrono::steady_clock::now();
            const auto c = PreparaCopia(*texto, 2026, "http://tribunal.test");
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            pior = std::max(pior, s);
            // A form without a resulting document is marked as refused, yet its time still counts
            // towards the worst one.
            std::fprintf(stderr, "preparation of %s (%zu bytes): %.4f s%s\n", nome, texto->size(), s, c.documento ? "" : " (refused)");
        }
        state.SetIterationTime(pior);
    }
    // The slowest of the three forms, so a single bad shape is enough to show.
    state.counters["pior_s"] = pior;
}
BENCHMARK(BM_PreparoFormas)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
