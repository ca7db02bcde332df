// A whole monthly package of a synthetic municipality, headless, against the statements it issued run bare.
//
// The municipality (tools/municipio): five entities, the last the pension fund, the court chart with tags 1
// to 38 (four analytic accounts per tag and their ancestors), budget (units, allocations), suppliers,
// agreements, contracts and commitments, the pension fund's funds, statements and instalment agreements,
// and 1,000,000 journal lines of January (override with QVOR_BENCH_LINHAS) spread over every account,
// entity and current-account key. It is built once and kept as a database file (QVOR_BENCH_CACHE: its
// folder, "0" to build afresh without keeping it; by default the build tree's bench-cache folder), so that
// later runs start at once.
//
// The run (bench_pacote_mensal [folder for the files]): the January package of entity 1 with the
// registers, the ledger balance and the current accounts (every part), the package of its bank
// reconciliation, the pension fund's package of the pension step's six documents, the joint package
// of the municipality (after the other entities' isolated packages, untimed) and April's registers of
// entity 1 (the parliamentary amendments, whose codes the journal first uses in April), with the client's
// generic inscriptions on and the current-account keys in one form for entity 1 and in the other for the
// joint package, through the package driver
// and the program's writers, with the statement trace of the
// database layer on. Then every traced statement is run bare on the Firebird object API in the same
// process, in the order the package ran them, against a copy of the fiscal database taken right before
// that package, so that it does the package's own work (prepared once per text, bound with the traced
// message, every row fetched, the transactions committed whenever the document changes). The table printed gives, per document, the
// package's time, the summed bare time, their ratio (the aim is at most 1.2) and the document's peak resident
// memory; per package, its outcome, its peak resident memory and the engine's own peak for the fiscal
// database; and the process's peak over the packages (the bare side after them is not counted). Any
// finding, failed bare statement or missing file fails the run.
//
// QVOR_BENCH_RASTRO=<file>: the trace written out (document, package time since the previous statement,
// the statement's bare time, rows, by how many MiB the package's peak resident memory rose while the
// statement ran, sampled every millisecond, then text and bound values) with, at the end, the texts that
// cost the package most and those that raised its peak most.
// QVOR_BENCH_MEMO=<prefix>: each package's error memo written to <prefix>_<package>.
//
// QVOR_BENCH_SERVIDOR=1, with the tests' Firebird server running (scripts/servidor-teste.sh, its
// configuration named by QVOR_TEST_SERVER_CONF): the databases on that server, as an installation has
// them. The municipality is built (or copied from the cache) with the embedded engine first, while the
// server holds nothing; then the installation's QVOR.INI names the server and every attach of this
// process, the program's and the bench's own, goes through it (a Firebird 3 SuperServer file cannot be
// open by the server and embedded at once), so the engine's memory (its page and sort caches) is the
// server's and not this process's. The packages run and are measured as above; the bare replay is
// skipped (the ratios are the embedded run's), and the engine's figures printed are the server's: its
// peak for the fiscal database (MON$ over the server) and the server process's own peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <atomic>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <firebird/Interface.h>
#include <unistd.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "municipio/MunicipioSintetico.h"
#include "monthly/GeracaoMensal.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/TestServer.h"

#include "ReexecucaoBare.h"

using namespace qvor;
using Clock = std::chrono::steady_clock;

namespace {

// The synthetic municipality's entities (the pension fund last).
const int kEntidades = static_cast<int>(municipio::EntidadesPadrao().size());

bool falhou = false;

long long Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoll(v) : 1000000;
}


// ---- the statement trace, by document --------------------------------------------------------------------

struct Instrucao {
    db::InstrucaoRastreada i;
    int documento = 0;
    double segundos = 0;  // package time from the previous statement to the end of this one
};

// The statement trace, spilled to a temporary file as it arrives (texts, databases and message layouts kept
// once each in memory), so that a package's peak memory is the package's own and not the trace's.
class Rastro final : public db::IRastreioInstrucoes {
public:
    Rastro() : arquivo_(std::tmpfile()) {
        if (!arquivo_) throw std::runtime_error("no temporary file for the statement trace");
        documentos_.push_back("GerarXML (checks, records, lock)");
        porDocumento_.push_back(0);
    }
    ~Rastro() override { std::fclose(arquivo_); }
    Rastro(const Rastro&) = delete;
    Rastro& operator=(const Rastro&) = delete;
    void Instrucao(db::InstrucaoRastreada&& i) override {
        std::lock_guard<std::mutex> l(mx_);
        const auto agora = Clock::now();
        Registro r;
        r.documento = atual_;
        r.sql = Interna(i.sql);
        r.base = Interna(i.base);
        r.charset = Interna(i.charset);
        std::string layout(reinterpret_cast<const char*>(i.campos.data()), i.campos.size() * sizeof(db::CampoRastreado));
        const auto [it, novo] = indiceLayout_.emplace(std::move(layout), static_cast<int>(layouts_.size()));
        if (novo) layouts_.push_back(i.campos);
        r.campos = it->second;
        r.cursor = i.cursor;
        r.blob = i.blob;
        r.falhou = i.falhou;
        r.fim = i.fim;
        r.linhas = i.linhas;
        r.segundos = std::chrono::duration<double>(agora - anterior_).count();
        r.mensagem = static_cast<std::uint32_t>(i.mensagem.size());
        if (std::fwrite(&r, sizeof r, 1, arquivo_) != 1 ||
            std::fwrite(i.mensagem.data(), 1, i.mensagem.size(), arquivo_) != i.mensagem.size())
            throw std::runtime_error("the statement trace could not be written");
        ++tamanho_;
        emCurso_.store(tamanho_, std::memory_order_relaxed);
        if (i.fim == db::InstrucaoRastreada::FimTransacao::Nenhum) ++porDocumento_[atual_];
        anterior_ = agora;
    }
    // Statements from now on belong to the document (0: the driver's own).
    int Documento(const std::string& nome) {
        std::lock_guard<std::mutex> l(mx_);
        documentos_.push_back(nome);
        porDocumento_.push_back(0);
        atual_ = static_cast<int>(documentos_.size()) - 1;
        anterior_ = Clock::now();
        return atual_;
    }
    void Driver() {
        std::lock_guard<std::mutex> l(mx_);
        atual_ = 0;
        anterior_ = Clock::now();
    }
    void Inicio() { anterior_ = Clock::now(); }
    size_t Tamanho() const { return tamanho_; }
    // The statement now running (the one the trace will record next).
    size_t EmCurso() const { return emCurso_.load(std::memory_order_relaxed); }
    size_t Quantas(int documento) const { return porDocumento_[documento]; }
    const std::vector<std::string>& Documentos() const { return documentos_; }
    // Every traced statement in order, read back from the file: f(its position, the statement).
    template <class F>
    void Percorre(F f) {
        std::lock_guard<std::mutex> l(mx_);
        std::fflush(arquivo_);
        std::rewind(arquivo_);
        ::Instrucao x;
        for (size_t k = 0; k < tamanho_; ++k) {
            Registro r;
            if (std::fread(&r, sizeof r, 1, arquivo_) != 1) throw std::runtime_error("the statement trace is short");
            x.documento = r.documento;
            x.segundos = r.segundos;
            x.i.sql = textos_[r.sql];
            x.i.base = textos_[r.base];
            x.i.charset = textos_[r.charset];
            x.i.campos = layouts_[r.campos];
            x.i.cursor = r.cursor;
            x.i.blob = r.blob;
            x.i.falhou = r.falhou;
            x.i.fim = r.fim;
            x.i.linhas = r.linhas;
            x.i.mensagem.resize(r.mensagem);
            if (r.mensagem && std::fread(x.i.mensagem.data(), 1, r.mensagem, arquivo_) != r.mensagem)
                throw std::runtime_error("the statement trace is short");
            f(k, static_cast<const ::Instrucao&>(x));
        }
        std::fseek(arquivo_, 0, SEEK_END);
    }

private:
    struct Registro {
        int documento = 0, sql = 0, base = 0, charset = 0, campos = 0;
        bool cursor = false, blob = false, falhou = false;
        db::InstrucaoRastreada::FimTransacao fim = db::InstrucaoRastreada::FimTransacao::Nenhum;
        std::uint64_t linhas = 0;
        double segundos = 0;
        std::uint32_t mensagem = 0;
    };
    int Interna(const std::string& t) {
        const auto [it, novo] = indiceTexto_.emplace(t, static_cast<int>(textos_.size()));
        if (novo) textos_.push_back(t);
        return it->second;
    }
    std::mutex mx_;
    std::FILE* arquivo_;
    size_t tamanho_ = 0;
    std::atomic<size_t> emCurso_{0};
    std::vector<std::string> textos_;
    std::unordered_map<std::string, int> indiceTexto_;
    std::vector<std::vector<db::CampoRastreado>> layouts_;
    std::unordered_map<std::string, int> indiceLayout_;
    std::vector<std::string> documentos_;
    std::vector<size_t> porDocumento_;
    int atual_ = 0;
    Clock::time_point anterior_ = Clock::now();
};

// ---- the writers, timed ---------------------------------------------------------------------------------

// The processor time of the process, in seconds: the package's writers, the thread a forward-only read
// fetches ahead on and, the engine being embedded, the engine's work on their statements and its own
// threads, so it shows the work of each side with less of the machine's load in it than the clock.
double CpuDoProcesso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// ---- peak resident memory ---------------------------------------------------------------------------------

// The peak resident memory since the last reset, in MiB, of this process or of the one whose /proc folder is
// given (0 when it cannot be read).
double PicoMemoriaMiB(const std::string& processo = "/proc/self") {
    std::ifstream f(processo + "/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("VmHWM:", 0) == 0) return std::atof(linha.c_str() + 6) / 1024.0;
    return 0;
}
// With the trace written out: a thread that reads the resident memory every millisecond and, whenever it
// passes the package's peak so far, charges the rise to the statement running then.
class AltaPorInstrucao {
public:
    void Liga(const Rastro* r) {
        principal_ = rastro_ = r;
        fim_ = false;
        t_ = std::thread([this] {
            std::ifstream f("/proc/self/statm");
            const double pagina = static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
            while (!fim_.load()) {
                f.clear();
                f.seekg(0);
                long total = 0, residente = 0;
                f >> total >> residente;
                const double mib = static_cast<double>(residente) * pagina;
                {
                    std::lock_guard<std::mutex> l(mx_);
                    if (mib > pico_) {
                        if (pico_ > 0 && rastro_ == principal_) alta_[rastro_->EmCurso()] += mib - pico_;
                        pico_ = mib;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    void Desliga() {
        fim_ = true;
        if (t_.joinable()) t_.join();
    }
    ~AltaPorInstrucao() { Desliga(); }
    // A new package, traced into `r` (only the run's own trace is charged): its peak starts from what is
    // resident now.
    void NovoPacote(const Rastro* r) {
        std::lock_guard<std::mutex> l(mx_);
        rastro_ = r;
        pico_ = 0;
    }
    double Alta(size_t k) {
        std::lock_guard<std::mutex> l(mx_);
        const auto it = alta_.find(k);
        return it == alta_.end() ? 0.0 : it->second;
    }

private:
    const Rastro* principal_ = nullptr;
    const Rastro* rastro_ = nullptr;
    std::thread t_;
    std::atomic<bool> fim_{false};
    std::mutex mx_;
    double pico_ = 0;
    std::unordered_map<size_t, double> alta_;
};
AltaPorInstrucao altas;

// The peak is measured in stretches (a document, the driver's work between documents): ending one gives its
// peak, which also counts for the package's and the process's (the packages and what ran between them, up to
// the bare side), and resets the peak for the next.
double picoPacoteMiB = 0, picoProcessoMiB = 0;
double FechaTrecho() {
    const double p = PicoMemoriaMiB();
    picoPacoteMiB = std::max(picoPacoteMiB, p);
    picoProcessoMiB = std::max(picoProcessoMiB, p);
    std::ofstream("/proc/self/clear_refs") << "5";
    return p;
}

struct Documento {
    std::string nome;
    double segundos = 0;
    double cpu = 0;  // the process's processor seconds
    double picoMiB = 0;
    std::vector<std::string> arquivos;  // files it wrote
    int indice = 0;
};

// The files of the folder with their times of last writing (a file written again counts as written).
std::map<std::string, std::filesystem::file_time_type> Arquivos(const std::filesystem::path& pasta) {
    std::map<std::string, std::filesystem::file_time_type> r;
    if (!std::filesystem::exists(pasta)) return r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta))
        if (e.is_regular_file()) r.emplace(e.path().filename().string(), e.last_write_time());
    return r;
}

class Cronometrados final : public monthly::IEscritorCadastros, public monthly::IEscritorContasContabeis,
                            public monthly::IEscritorContasCorrentes, public monthly::IEscritorConciliacao,
                            public monthly::IEscritorFundosInvestimento {
public:
    Cronometrados(monthly::TEscritoresPrograma& p, Rastro& r, std::filesystem::path pasta, std::string prefixo)
        : p_(p), r_(r), pasta_(std::move(pasta)), prefixo_(std::move(prefixo)) {}
    void cadastros(monthly::TdmMensais& dm, const std::string& REENVIO) override {
        Mede("CADASTROS-CONTABEIS", [&] { p_.cadastros(dm, REENVIO); });
    }
    void ContasContabeis(monthly::TdmMensais& dm, const std::string& d) override {
        Mede("CONTA-CONTABIL", [&] { p_.ContasContabeis(dm, d); });
    }
    void contasCorrentes(monthly::TdmMensais& dm, const std::string& d) override {
        Mede("CONTA-CORRENTE", [&] { p_.contasCorrentes(dm, d); });
    }
    void Conciliacao(monthly::TdmMensais& dm, const std::string& d) override {
        Mede("CONCILIACOES-BANCARIAS", [&] { p_.Conciliacao(dm, d); });
    }
    void FundosInvestimento(monthly::TdmMensais& dm, const std::string& d) override {
        Mede("PREVIDENCIA", [&] { p_.FundosInvestimento(dm, d); });
    }
    std::vector<Documento> documentos;

private:
    template <class F>
    void Mede(const std::string& nome, F f) {
        Documento d;
        d.nome = prefixo_ + nome;
        const auto antes = Arquivos(pasta_);
        d.indice = r_.Documento(d.nome);
        FechaTrecho();
        const auto t0 = Clock::now();
        const double c0 = CpuDoProcesso();
        auto fim = [&] {
            d.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
            d.cpu = CpuDoProcesso() - c0;
            d.picoMiB = FechaTrecho();
            r_.Driver();
            for (const auto& [a, t] : Arquivos(pasta_)) {
                const auto it = antes.find(a);
                if (it == antes.end() || it->second != t) d.arquivos.push_back(a);
            }
            documentos.push_back(d);
        };
        try {
            f();
        } catch (const std::exception& e) {
            std::printf("%s: %s\n", nome.c_str(), e.what());
            fim();
            throw;
        }
        fim();
    }
    monthly::TEscritoresPrograma& p_;
    Rastro& r_;
    std::filesystem::path pasta_;
    std::string prefixo_;
};

// ---- the municipality ------------------------------------------------------------------------------------

void Semeia(test::TestInstallation& inst, long long linhas) {
    municipio::OpcoesMunicipio o;
    o.linhas = linhas;
    o.emendas = true;  // for April's registers
    municipio::SemeiaMunicipio(inst.Fiscal(), o);
}

// The court's lists of the chart-of-accounts database are not kept in the cached file.
void SemeiaPlano(test::TestInstallation& inst) { municipio::SemeiaListasPlano(inst.Chart(), "SP"); }

std::filesystem::path PastaCache() {
    const char* v = std::getenv("QVOR_BENCH_CACHE");
    if (v && std::string(v) == "0") return {};
    if (v && *v) return v;
    return QVOR_BENCH_CACHE_DIR;
}

// The cache key: the seed, its size and the database scripts it was built with.
std::string ChaveCache(long long linhas) {
    std::size_t h = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QVOR_BENCH_DB_SCRIPTS))
        if (e.is_regular_file()) {
            h = h * 31 + std::hash<std::string>{}(e.path().string());
            h = h * 31 + static_cast<std::size_t>(e.file_size());
            h = h * 31 + static_cast<std::size_t>(e.last_write_time().time_since_epoch().count());
        }
    char b[64];
    std::snprintf(b, sizeof b, "%zx", h);
    return "pacote-mensal-v" + std::to_string(municipio::kVersaoMunicipio) + "-" + std::to_string(linhas) + "-" + b + ".fdb";
}

// ---- the bare run ----------------------------------------------------------------------------------------

// The bare time of each text, by document (for the trace's list of costs), and of each statement in trace order.
std::map<std::pair<int, std::string>, double> bareDoTexto;
std::vector<double> bareDaInstrucao;

struct Bare {
    double segundos = 0;
    double cpu = 0;  // the process's processor seconds
    long long linhas = 0, falhas = 0, puladas = 0;
    std::string primeiraFalha;
};

// ---- the benchmark ---------------------------------------------------------------------------------------

// The tests' server, when the run asks for it (QVOR_BENCH_SERVIDOR=1); a run that asks for it without a
// server configured stops.
std::optional<test::TestServer> ServidorPedido() {
    const char* v = std::getenv("QVOR_BENCH_SERVIDOR");
    if (!v || std::string(v) != "1") return std::nullopt;
    auto cfg = test::ServidorTesteConfigurado();
    if (!cfg) {
        std::fprintf(stderr, "QVOR_BENCH_SERVIDOR=1 needs the tests' Firebird server (QVOR_TEST_SERVER_CONF)\n");
        std::exit(2);
    }
    return test::TestServer(*cfg);
}

// The server process's /proc folder ("" when its process id cannot be read).
std::string ProcessoServidor(const test::TestServer& s) {
    std::ifstream pid(s.Config().pasta / "servidor.pid");
    std::string n;
    return pid >> n ? "/proc/" + n : std::string();
}

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    long long linhas = 0;
    std::optional<test::TestServer> servidor;
    Ambiente() {
        const auto t0 = Clock::now();
        linhas = Linhas();
        servidor = ServidorPedido();
        inst = std::make_unique<test::TestInstallation>();
        const auto pasta = PastaCache();
        const auto cache = pasta.empty() ? std::filesystem::path() : pasta / ChaveCache(linhas);
        inst->CloseAll();
        if (!cache.empty() && std::filesystem::exists(cache)) {
            std::filesystem::copy_file(cache, inst->FiscalPath(), std::filesystem::copy_options::overwrite_existing);
            std::fprintf(stderr, "municipality: %lld journal lines from %s\n", linhas, cache.string().c_str());
        } else {
            Semeia(*inst, linhas);
            inst->CloseAll();
            if (!cache.empty()) {
                std::filesystem::create_directories(pasta);
                std::filesystem::copy_file(inst->FiscalPath(), cache.string() + ".tmp",
                                           std::filesystem::copy_options::overwrite_existing);
                std::filesystem::rename(cache.string() + ".tmp", cache);
            }
            std::fprintf(stderr, "municipality: %lld journal lines built in %.1f s\n", linhas,
                         std::chrono::duration<double>(Clock::now() - t0).count());
        }
        SemeiaPlano(*inst);
        inst->CloseAll();
        if (servidor) {
            // A server installation: the server reaches the databases by the paths of the installation's
            // folder, which is also the workstation's shared folder.
            std::ofstream(inst->IniPath(), std::ios::trunc)
                << "[QVOR]\nAno=" << inst->Year() << "\nServidor=" << servidor->HostPorta() << "\nSO_Servidor=LINUX\n"
                << "Caminho_Base_Dados=" << inst->RootText() << "\nDiretorio_Servidor=" << inst->RootText() << "\n"
                << "Usuario_Base=" << servidor->Config().usuario << "\nSenha_Base=" << servidor->Config().senha << "\n";
            std::fprintf(stderr, "databases on the server at %s\n", servidor->HostPorta().c_str());
        }
    }
    // The bench's own connection to the fiscal database: embedded, or the administrator's through the server.
    db::Connection& Fiscal() {
        if (!servidor) return inst->Fiscal();
        if (!admin_) admin_ = std::make_unique<db::Connection>(servidor->ParamsAdministrador(inst->FiscalPath()));
        admin_->EnsureOpen();
        return *admin_;
    }
    void Fecha() {
        inst->CloseAll();
        if (admin_) admin_->Close();
    }

private:
    std::unique_ptr<db::Connection> admin_;
};

void Escreve(Rastro& r, const char* arquivo) {
    std::ofstream o(arquivo);
    std::map<std::pair<int, std::string>, std::pair<double, long long>> porTexto;
    std::map<std::pair<int, std::string>, double> altaPorTexto;
    r.Percorre([&](size_t k, const Instrucao& x) {
        std::string texto = x.i.fim == db::InstrucaoRastreada::FimTransacao::Commit     ? std::string("(commit)")
                            : x.i.fim == db::InstrucaoRastreada::FimTransacao::Rollback ? std::string("(rollback)")
                                                                                       : x.i.sql;
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        const double alta = altas.Alta(k);
        if (alta > 0) altaPorTexto[{x.documento, texto}] += alta;
        const double bare = k < bareDaInstrucao.size() ? bareDaInstrucao[k] : 0.0;
        o << r.Documentos()[x.documento] << "\t" << x.segundos << "\t" << bare << "\t" << x.i.linhas << "\t" << alta << "\t"
          << texto;
        for (const auto& v : db::ValoresRastreados(x.i)) o << "\t[" << v << "]";
        o << "\n";
        auto& p = porTexto[{x.documento, x.i.sql}];
        p.first += x.segundos;
        ++p.second;
    });
    std::vector<std::pair<double, std::string>> topo;
    for (const auto& [k, v] : porTexto) {
        std::string texto = k.second.empty() ? std::string("(ends of transactions)") : k.second.substr(0, 300);
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        char bare[32];
        std::snprintf(bare, sizeof bare, "%.4f", bareDoTexto[k]);
        topo.emplace_back(v.first, std::string(bare) + "\t" + r.Documentos()[k.first] + "\t" + std::to_string(v.second) +
                                       "x\t" + texto);
    }
    std::sort(topo.rbegin(), topo.rend());
    o << "\n# the texts that cost the package most (package seconds up to the statement's end, bare seconds, "
         "document, executions, text)\n";
    for (size_t k = 0; k < topo.size() && k < 40; ++k) o << topo[k].first << "\t" << topo[k].second << "\n";
    std::vector<std::pair<double, std::string>> altas;
    for (const auto& [k, v] : altaPorTexto) altas.emplace_back(v, r.Documentos()[k.first] + "\t" + k.second.substr(0, 300));
    std::sort(altas.rbegin(), altas.rend());
    o << "\n# the texts that raised their package's peak resident memory most (MiB, document, text)\n";
    for (size_t k = 0; k < altas.size() && k < 40; ++k) o << altas[k].first << "\t" << altas[k].second << "\n";
}

// The folder the package's files are written into (the command line's first argument; by default a
// folder of the installation).
std::filesystem::path pastaSaida;


// The packages of a run: the isolated one of entity 1 (registers, ledger balance, current accounts), its
// bank reconciliation on its own (a package with findings ends before its later steps), the joint one of
// the municipality (ledger balance and current accounts) and April's registers of entity 1 (the first month
// of 2026 whose registers carry the parliamentary amendments).
struct Pacote {
    const char* nome;
    bool conjunto, cadastros, contabil, corrente, conciliacao;
    bool previdencia = false;  // the pension step's six documents
    int entidade = 1;
    int mes = 1;
};
constexpr Pacote kPacotes[] = {{"isolated", false, true, true, true, false},
                               {"reconciliation", false, false, false, false, true},
                               {"pension", false, false, false, false, false, true, 5},
                               {"joint", true, false, true, true, false},
                               {"April registers", false, true, false, false, false, false, 1, 4}};

// The client's switches: the generic inscriptions on (CARREGA_XML), and the current-account keys that can be
// written with or without the application code (revenue, transfers, allocations, disbursement schedule,
// revenue forecast) and with or without the journal's converted classification, all with them (`com`) or
// all without. The isolated package runs with them, the joint one without, so that each type's key forms
// are both written.
void Chaves(Ambiente& a, bool com) {
    const std::string s = com ? "'S'" : "'N'";
    a.Fiscal().ExecuteImmediate("UPDATE CADCLI SET CARREGA_XML = 'S', VINC_MURAVE = " + s + ", VINC_CRODES_MURAVE = " + s +
                                      ", VINC_PREVRECORC_MURAVE = " + s + ", CONVERSAO_DIARIO = " + s);
    a.Fecha();
}

// One run of the package driver on the program's writers, traced and timed; its documents appended.
struct Execucao {
    const Pacote* pacote = nullptr;
    monthly::ResultadoGeracao resultado{};
    double segundos = 0, picoMiB = 0;
    double motorMiB = 0;  // the engine's peak memory for the fiscal database during the package (in the process)
    double servidorMiB = 0;  // on a server: the server process's peak resident memory during the package
    std::vector<std::string> memo, caixas;
    // The fiscal database as it was before the package (the bare side replays against it) and the
    // package's statements in the trace, [inicio, fim).
    std::filesystem::path antes;
    size_t inicio = 0, fim = 0;
};

// Everything written so far on its way to the disk before a timed part begins. The copies of the fiscal
// database the bench takes (several hundred MiB each) would otherwise be written back by the kernel while the
// next package runs, and the engine's forced writes would wait behind them; the bare replay after the
// packages would wait behind the packages' files in the same way.
void EscreveEmDisco() { ::sync(); }

// A copy of the fiscal database as it is now, for the bare replay of the next package.
std::filesystem::path Instantaneo(Ambiente& a, const char* nome) {
    a.inst->CloseAll();
    const auto copia = a.inst->Root() / (std::string("antes-") + nome + ".fdb");
    std::filesystem::copy_file(a.inst->FiscalPath(), copia, std::filesystem::copy_options::overwrite_existing);
    EscreveEmDisco();
    return copia;
}

// The statements of every package replayed bare in order against the fiscal database as it was before the
// package, so the bare side does the package's work on the same data (a procedure that the package ran
// first is not found done). Each statement's time goes to its document; a transaction ends where the
// package ended one of the same database (its commit timed as the package's is), and what is still open
// when the package's statements end is committed untimed.
std::vector<Bare> RodaBare(Ambiente& a, Rastro& rastro, const std::vector<Execucao>& execucoes) {
    std::vector<Bare> r(rastro.Documentos().size());
    std::unique_ptr<bench::ReproducaoBare> bare;
    const Execucao* execucao = nullptr;
    rastro.Percorre([&](size_t k, const Instrucao& s) {
        if (!execucao || k >= execucao->fim) {
            if (bare) bare->Conclui(true);
            bare.reset();
            execucao = nullptr;
            for (const Execucao& x : execucoes)
                if (k >= x.inicio && k < x.fim) execucao = &x;
            if (!execucao) return;  // between packages: nothing of them
            bare = std::make_unique<bench::ReproducaoBare>(*a.inst);
            bare->Substitui(a.inst->FiscalPath(), execucao->antes);
        }
        // its database attached and its prepared statement's place found before the clocks, as every replay
        // does (the trace is read into one record, so its place is found again for each statement)
        bare->Prepara(s.i, false);
        const double c0 = CpuDoProcesso();
        const bench::InstrucaoBare i = bare->Roda(s.i);
        Bare& b = r[s.documento];
        b.cpu += CpuDoProcesso() - c0;
        bareDoTexto[{s.documento, s.i.sql}] += i.segundos;
        if (bareDaInstrucao.size() <= k) bareDaInstrucao.resize(k + 1, 0.0);
        bareDaInstrucao[k] = i.segundos;
        b.segundos += i.segundos;
        b.linhas += i.linhas;
        b.puladas += i.pulada;
        if (i.falhou) {
            ++b.falhas;
            if (b.primeiraFalha.empty()) b.primeiraFalha = i.erro + ": " + s.i.sql;
        }
    });
    if (bare) bare->Conclui(true);
    return r;
}

Execucao Gera(Ambiente& a, Rastro& rastro, std::vector<Documento>& documentos, const Pacote& pacote, int entidade = 1,
              const std::filesystem::path& pasta = pastaSaida) {
    test::DefineCaminhosTeste(*a.inst);
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario apresentador(dialogos);
    auto dm = std::make_unique<datamodules::TDM>();
    auto m = std::make_unique<monthly::TdmMensais>(*dm);
    monthly::RelatorioExecucaoMemoria tela;
    for (int p = 1; p <= 7; ++p) tela.MarcaParte(p);
    m->DefineTela(&tela);
    std::filesystem::create_directories(pasta);
    const auto ini = a.inst->Root() / "MURAVE.INI";
    {
        std::ofstream f(ini);
        f << "[1]\nDIR2026=" << pasta.string() << "\nSIAFI_CODIGO=" << std::string(29, 'x') << "3550\n";
    }
    m->ArquivoMuraveIni = ini.string();
    monthly::PedidoGeracao p;
    p.ENTIDADE = std::to_string(entidade);
    p.CNPJ_CLI = "1";
    p.ComboMesIndex = pacote.mes - 1;
    p.ComboTipoIndex = pacote.conjunto ? 1 : 0;
    p.CONJUNTO = pacote.conjunto;
    p.ckCadContabeisChecked = pacote.cadastros;
    p.ckContaContabilChecked = pacote.contabil;
    p.ckContaCorrenteChecked = pacote.corrente;
    p.ckConciBancariaChecked = pacote.conciliacao;
    p.ckFundoInvestChecked = p.ckcadfundoChecked = p.ckmovfundoChecked = p.ckrecfundoChecked = p.ckrentChecked =
        p.ckCadParcChecked = p.ckMovParcChecked = pacote.previdencia;
    p.AnoLayout = "2026";
    monthly::AplicaPedido(*m, p);
    m->GERA_ISOLADO = m->gravatabela = true;  // as the screen sets them for either type of package
    monthly::OpcoesEscritoresPrograma o;
    o.baseNamespace = "http://tribunal.test";
    o.versao = "1.0.0.0";
    monthly::TEscritoresPrograma programa(*m, *dm, o);
    Cronometrados cron(programa, rastro, pasta, pacote.conjunto ? "joint " : pacote.mes != 1 ? "April " : "");
    monthly::EscritoresMensais e;
    programa.Preenche(e);
    e.cadastros = &cron;
    e.contasContabeis = &cron;
    e.contasCorrentes = &cron;
    e.conciliacao = &cron;
    e.fundos = &cron;

    Execucao x;
    x.pacote = &pacote;
    rastro.Driver();
    db::DefineRastreio(&rastro);
    FechaTrecho();
    picoPacoteMiB = 0;
    altas.NovoPacote(&rastro);
    const std::string servidor = a.servidor ? ProcessoServidor(*a.servidor) : std::string();
    if (!servidor.empty()) std::ofstream(servidor + "/clear_refs") << "5";
    const auto t0 = Clock::now();
    x.resultado = monthly::TGeracaoMensal(*m, e).GerarXML();
    x.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
    FechaTrecho();
    x.picoMiB = picoPacoteMiB;
    db::DefineRastreio(nullptr);
    if (!servidor.empty()) x.servidorMiB = PicoMemoriaMiB(servidor);
    {
        // the engine's own high-water mark of the database, open since the package began (the package's
        // connections are still attached)
        db::Query q(&a.Fiscal());
        q.SetSQL("SELECT M.MON$MAX_MEMORY_ALLOCATED FROM MON$DATABASE D JOIN MON$MEMORY_USAGE M ON M.MON$STAT_ID = "
                 "D.MON$STAT_ID");
        q.Open();
        if (!q.IsEmpty()) x.motorMiB = static_cast<double>(q.FieldAt(0).AsInt64()) / (1024.0 * 1024.0);
    }
    if (a.servidor) a.Fecha();  // the server's figure of the next package starts when its database opens again
    x.memo = tela.Memo();
    for (const auto& d : dialogos.Pedidos()) x.caixas.push_back(d.texto);
    documentos.insert(documentos.end(), cron.documentos.begin(), cron.documentos.end());
    m.reset();
    dm.reset();
    datamodules::DefinirCaminhosPrograma(nullptr);
    return x;
}

// Before the joint package, the isolated packages of the other entities (ledger balance and current
// accounts), as the city hall generates them for every body of the installation: untimed, each written into a
// folder of its own in the installation (the package of one body never meets another's files of the same
// names). Each must end clean.
void PreparaConjunto(Ambiente& a) {
    static const Pacote isolado{"isolated", false, false, true, true, false};
    for (int e = 2; e <= kEntidades; ++e) {
        Rastro r;
        std::vector<Documento> d;
        const Execucao x = Gera(a, r, d, isolado, e, a.inst->Root() / ("entidade_" + std::to_string(e)));
        if (x.resultado != monthly::ResultadoGeracao::Sucesso) {
            std::printf("isolated package of entity %d: outcome %d\n", e, static_cast<int>(x.resultado));
            for (size_t k = 0; k < x.memo.size() && k < 8; ++k) std::printf("    %s\n", x.memo[k].c_str());
            falhou = true;
        }
    }
}

void BM_PacoteMensal(benchmark::State& state) {
    static Ambiente a;
    if (pastaSaida.empty()) pastaSaida = a.inst->Root() / "saida";
    for (auto _ : state) {
        Rastro rastro;
        if (std::getenv("QVOR_BENCH_RASTRO")) altas.Liga(&rastro);
        std::vector<Documento> documentos;
        std::vector<Execucao> execucoes;
        Chaves(a, true);
        for (const Pacote& p : kPacotes) {
            if (p.conjunto) {
                Chaves(a, false);
                PreparaConjunto(a);
            }
            const auto antes = a.servidor ? std::filesystem::path() : Instantaneo(a, p.nome);
            const size_t inicio = rastro.Tamanho();
            execucoes.push_back(Gera(a, rastro, documentos, p, p.entidade));
            execucoes.back().antes = antes;
            execucoes.back().inicio = inicio;
            execucoes.back().fim = rastro.Tamanho();
        }
        double pacote = 0, pico = 0;
        for (const auto& x : execucoes) {
            pacote += x.segundos;
            pico = std::max(pico, x.picoMiB);
        }
        altas.NovoPacote(nullptr);  // the bare side is not charged
        if (!a.servidor) EscreveEmDisco();
        // on a server, no bare side (the ratios are the embedded run's)
        const std::vector<Bare> bares =
            a.servidor ? std::vector<Bare>(rastro.Documentos().size()) : RodaBare(a, rastro, execucoes);
        std::printf("\n%-40s %10s %10s %7s %9s %11s %7s %8s  %s\n", "document", "package_s", "bare_s", "ratio",
                    "statements", "bare_rows", "failed", "peak_MiB", "files");
        double somaDocs = 0, somaBare = 0;
        for (const auto& d : documentos) somaDocs += d.segundos;
        const double driver = pacote - somaDocs;
        std::map<int, const Documento*> porIndice;
        for (const auto& d : documentos) porIndice[d.indice] = &d;
        for (size_t k = 0; k < rastro.Documentos().size(); ++k) {
            const Bare& b = bares[k];
            somaBare += b.segundos;
            const auto it = porIndice.find(static_cast<int>(k));
            const double seg = k == 0 ? driver : it != porIndice.end() ? it->second->segundos : 0.0;
            const size_t n = rastro.Quantas(static_cast<int>(k));
            std::string arquivos;
            if (it != porIndice.end())
                for (const auto& f : it->second->arquivos) arquivos += (arquivos.empty() ? "" : " ") + f;
            if (k != 0 && arquivos.empty()) arquivos = "(not landed)";
            std::printf("%-40s %10.3f %10.3f %7.2f %9zu %11lld %7lld %8.1f  %s\n", rastro.Documentos()[k].c_str(), seg,
                        b.segundos, b.segundos > 0 ? seg / b.segundos : 0.0, n, b.linhas, b.falhas,
                        it != porIndice.end() ? it->second->picoMiB : 0.0, arquivos.c_str());
            if (b.falhas) std::printf("    first failed bare statement: %.200s\n", b.primeiraFalha.c_str());
            if (b.falhas || (k != 0 && (it == porIndice.end() || it->second->arquivos.empty()))) falhou = true;
            if (k != 0) state.counters[rastro.Documentos()[k] + "_ratio"] = b.segundos > 0 ? seg / b.segundos : 0.0;
        }
        std::printf("%-40s %10.3f %10.3f %7.2f %9zu\n", "whole run", pacote, somaBare, somaBare > 0 ? pacote / somaBare : 0.0,
                    rastro.Tamanho());
        // the same by processor time of the process (the driver's own share left out)
        std::printf("\n%-40s %10s %10s %7s\n", "document", "cpu_s", "bare_cpu_s", "ratio");
        for (const auto& d : documentos) {
            const Bare& b = bares[static_cast<size_t>(d.indice)];
            const double razao = b.cpu > 0 ? d.cpu / b.cpu : 0.0;
            std::printf("%-40s %10.3f %10.3f %7.2f\n", d.nome.c_str(), d.cpu, b.cpu, razao);
            state.counters[d.nome + "_cpu_ratio"] = razao;
        }
        for (const auto& x : execucoes) {
            if (a.servidor)
                std::printf("package %s: outcome %d, %.2f s, peak resident memory %.1f MiB (on the server: the engine's "
                            "for the database %.1f MiB, the server process's peak %.1f MiB), %zu memo lines\n",
                            x.pacote->nome, static_cast<int>(x.resultado), x.segundos, x.picoMiB, x.motorMiB,
                            x.servidorMiB, x.memo.size());
            else
                std::printf("package %s: outcome %d, %.2f s, peak resident memory %.1f MiB (the engine's for the "
                            "database %.1f MiB), %zu memo lines\n", x.pacote->nome, static_cast<int>(x.resultado),
                            x.segundos, x.picoMiB, x.motorMiB, x.memo.size());
            for (size_t k = 0; k < x.memo.size() && k < 8; ++k) std::printf("    %s\n", x.memo[k].c_str());
            for (const auto& c : x.caixas) std::printf("    box: %s\n", c.c_str());
            if (const char* arq = std::getenv("QVOR_BENCH_MEMO")) {
                std::ofstream mo(std::string(arq) + "_" + x.pacote->nome, std::ios::binary);
                for (const auto& l : x.memo) mo << l << "\n";
            }
            // The municipality is built to give a clean package: any finding is a fault of the seed or of a
            // writer, reported by the exit status.
            if (x.resultado != monthly::ResultadoGeracao::Sucesso) falhou = true;
        }
        if (a.servidor)
            std::printf("process peak resident memory over the packages (databases on the server %s): %.1f MiB\n",
                        a.servidor->HostPorta().c_str(), picoProcessoMiB);
        else
            std::printf("process peak resident memory over the packages (before the bare side): %.1f MiB\n", picoProcessoMiB);
        std::printf("files written into %s\n", pastaSaida.string().c_str());
        for (const char* nome : {"CADASTROS-CONTABEIS", "CONTA-CONTABIL", "CONTA-CORRENTE", "CONCILIACOES-BANCARIAS",
                                 "PREVIDENCIA", "joint CONTA-CONTABIL", "joint CONTA-CORRENTE", "April CADASTROS-CONTABEIS"}) {
            bool chamado = false;
            for (const auto& d : documentos) chamado = chamado || d.nome == nome;
            if (!chamado) {
                std::printf("%s: not reached\n", nome);
                falhou = true;
            }
        }
        if (const char* arq = std::getenv("QVOR_BENCH_RASTRO")) Escreve(rastro, arq);
        altas.Desliga();
        state.counters["journal_lines"] = static_cast<double>(a.linhas);
        state.counters["package_s"] = pacote;
        state.counters["bare_s"] = somaBare;
        state.counters["ratio"] = somaBare > 0 ? pacote / somaBare : 0;
        state.counters["peak_MiB"] = pico;
        state.counters["process_peak_MiB"] = picoProcessoMiB;
        if (a.servidor) {
            double servidor = 0;
            for (const auto& x : execucoes) servidor = std::max(servidor, x.servidorMiB);
            state.counters["server_peak_MiB"] = servidor;
        }
    }
}

}  // namespace

BENCHMARK(BM_PacoteMensal)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) pastaSaida = std::filesystem::absolute(argv[1]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return falhou ? 1 : 0;
}
