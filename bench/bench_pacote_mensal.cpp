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
// reconciliation, the pension fund's package of the pension step's six documents, and the joint package
// of the municipality (after the other entities' isolated packages, untimed), through the package driver and the program's writers, with the statement trace of the
// database layer on. Then every traced statement is run bare on the Firebird object API in the same
// process, document by document, in one transaction per database undone at the end (prepared once per
// text, bound with the traced message, every row fetched). The table printed gives, per document, the
// package's time, the summed bare time and their ratio (the aim is at most 1.2), and, per package, its
// outcome and its peak resident memory. Any finding, failed bare statement or missing file fails the run.
//
// QVOR_BENCH_RASTRO=<file>: the trace written out (document, package time since the previous statement,
// rows, text and bound values) with, at the end, the texts that cost the package most.
// QVOR_BENCH_MEMO=<prefix>: each package's error memo written to <prefix>_<package>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <firebird/Interface.h>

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

class Rastro final : public db::IRastreioInstrucoes {
public:
    Rastro() { documentos_.push_back("GerarXML (checks, records, lock)"); }
    void Instrucao(db::InstrucaoRastreada&& i) override {
        std::lock_guard<std::mutex> l(mx_);
        const auto agora = Clock::now();
        lista_.push_back({std::move(i), atual_, std::chrono::duration<double>(agora - anterior_).count()});
        anterior_ = agora;
    }
    // Statements from now on belong to the document (0: the driver's own).
    int Documento(const std::string& nome) {
        std::lock_guard<std::mutex> l(mx_);
        documentos_.push_back(nome);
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
    const std::vector<::Instrucao>& Lista() const { return lista_; }
    const std::vector<std::string>& Documentos() const { return documentos_; }

private:
    std::mutex mx_;
    std::vector<::Instrucao> lista_;
    std::vector<std::string> documentos_;
    int atual_ = 0;
    Clock::time_point anterior_ = Clock::now();
};

// ---- the writers, timed ---------------------------------------------------------------------------------

struct Documento {
    std::string nome;
    double segundos = 0;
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
        const auto t0 = Clock::now();
        auto fim = [&] {
            d.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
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

struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    bool Falhou() const { return (w.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    void Limpa() { w.init(); }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

// The bare time of each text, by document (for the trace's list of costs).
std::map<std::pair<int, std::string>, double> bareDoTexto;

struct Bare {
    double segundos = 0;
    long long linhas = 0, falhas = 0, puladas = 0;
    std::string primeiraFalha;
};

// The bare side's connections, one per database and character set of the trace, each with the
// transaction of the document being run.
class Conexoes {
public:
    explicit Conexoes(const test::TestInstallation& inst) : inst_(inst) {}
    ~Conexoes() { Desfaz(); }
    std::pair<db::Connection*, db::Transaction*> Para(const db::InstrucaoRastreada& i) {
        auto& c = conexoes_[i.base + "|" + i.charset];
        if (!c.first) {
            auto p = inst_.Params(i.base);
            p.charset = i.charset;
            c.first = std::make_unique<db::Connection>(p);
            c.first->Open();
        }
        if (!c.second) {
            c.second = std::make_unique<db::Transaction>(*c.first);
            c.second->Start();
        }
        return {c.first.get(), c.second.get()};
    }
    // Every transaction of the document undone.
    void Desfaz() {
        for (auto& [k, c] : conexoes_)
            if (c.second) {
                c.second->Rollback();
                c.second.reset();
            }
    }

private:
    const test::TestInstallation& inst_;
    std::map<std::string, std::pair<std::unique_ptr<db::Connection>, std::unique_ptr<db::Transaction>>> conexoes_;
};

// Every statement of document `doc` run bare, in one transaction per database: prepared once per text,
// its input metadata built once per layout, bound with the traced bytes, every row fetched.
Bare RodaBare(Conexoes& conexoes, const std::vector<Instrucao>& lista, int doc) {
    using namespace Firebird;
    IMaster* master = nullptr;
    for (const Instrucao& x : lista)  // connections opened and transactions started before the clock
        if (x.documento == doc) master = conexoes.Para(x.i).first->Library().Master();
    Bare b;
    if (!master) return b;
    St st(master);
    std::map<std::string, IStatement*> preparados;
    std::map<std::string, IMessageMetadata*> entradas;
    std::vector<unsigned char> saida;
    const auto t0 = Clock::now();
    for (const Instrucao& x : lista) {
        if (x.documento != doc) continue;
        const db::InstrucaoRastreada& i = x.i;
        if (i.blob) {
            ++b.puladas;
            continue;
        }
        st.Limpa();
        const auto inicio = Clock::now();
        struct Mede {
            Clock::time_point t0;
            double& soma;
            ~Mede() { soma += std::chrono::duration<double>(Clock::now() - t0).count(); }
        } mede{inicio, bareDoTexto[{doc, i.sql}]};
        const auto [con, tr] = conexoes.Para(i);
        IAttachment* att = con->RawAttachment();
        ITransaction* tra = tr->Raw();
        IStatement*& s = preparados[i.base + "|" + i.sql];
        if (!s) {
            s = att->prepare(&st.w, tra, static_cast<unsigned>(i.sql.size()), i.sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
            if (st.Falhou()) {
                s = nullptr;
                ++b.falhas;
                if (b.primeiraFalha.empty()) b.primeiraFalha = i.sql;
                continue;
            }
        }
        IMessageMetadata* in = nullptr;
        if (!i.campos.empty()) {
            std::string chave = i.sql;
            for (const auto& c : i.campos)
                chave += "|" + std::to_string(c.tipo) + "," + std::to_string(c.tamanho) + "," + std::to_string(c.escala) + "," +
                         std::to_string(c.charset) + "," + std::to_string(c.subtipo);
            IMessageMetadata*& m = entradas[chave];
            if (!m) {
                IMetadataBuilder* bld = master->getMetadataBuilder(&st.w, static_cast<unsigned>(i.campos.size()));
                for (unsigned k = 0; k < i.campos.size(); ++k) {
                    const auto& c = i.campos[k];
                    bld->setType(&st.w, k, c.tipo);
                    bld->setSubType(&st.w, k, static_cast<int>(c.subtipo));
                    bld->setLength(&st.w, k, c.tamanho);
                    bld->setCharSet(&st.w, k, c.charset);
                    bld->setScale(&st.w, k, c.escala);
                }
                m = bld->getMetadata(&st.w);
                bld->release();
            }
            in = m;
        }
        IMessageMetadata* out = s->getOutputMetadata(&st.w);
        const unsigned nOut = out ? out->getCount(&st.w) : 0;
        if (nOut) saida.resize(out->getMessageLength(&st.w));
        const void* buf = i.mensagem.empty() ? nullptr : i.mensagem.data();
        if (i.cursor) {
            IResultSet* rs = s->openCursor(&st.w, tra, in, const_cast<void*>(buf), out, 0);
            if (!st.Falhou()) {
                while (rs->fetchNext(&st.w, saida.data()) == IStatus::RESULT_OK) ++b.linhas;
                rs->close(&st.w);
            }
        } else {
            s->execute(&st.w, tra, in, const_cast<void*>(buf), nOut ? out : nullptr, nOut ? saida.data() : nullptr);
        }
        if (out) out->release();
        if (st.Falhou()) {
            ++b.falhas;
            if (b.primeiraFalha.empty()) b.primeiraFalha = i.sql;
        }
    }
    b.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& [k, s] : preparados)
        if (s) s->release();
    for (auto& [k, m] : entradas)
        if (m) m->release();
    return b;
}

// ---- the benchmark ---------------------------------------------------------------------------------------

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    long long linhas = 0;
    Ambiente() {
        const auto t0 = Clock::now();
        linhas = Linhas();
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
    }
};

void Escreve(const Rastro& r, const char* arquivo) {
    std::ofstream o(arquivo);
    std::map<std::pair<int, std::string>, std::pair<double, long long>> porTexto;
    for (const auto& x : r.Lista()) {
        std::string texto = x.i.sql;
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        o << r.Documentos()[x.documento] << "\t" << x.segundos << "\t" << x.i.linhas << "\t" << texto;
        for (const auto& v : db::ValoresRastreados(x.i)) o << "\t[" << v << "]";
        o << "\n";
        auto& p = porTexto[{x.documento, x.i.sql}];
        p.first += x.segundos;
        ++p.second;
    }
    std::vector<std::pair<double, std::string>> topo;
    for (const auto& [k, v] : porTexto) {
        std::string texto = k.second.substr(0, 300);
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
}

// The folder the package's files are written into (the command line's first argument; by default a
// folder of the installation).
std::filesystem::path pastaSaida;

// The peak resident memory since the last reset, in MiB (the reset makes the peak of each package its own).
void ZeraPicoMemoria() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PicoMemoriaMiB() {
    std::ifstream f("/proc/self/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("VmHWM:", 0) == 0) return std::atof(linha.c_str() + 6) / 1024.0;
    return 0;
}

// The packages of a run: the isolated one of entity 1 (registers, ledger balance, current accounts), its
// bank reconciliation on its own (a package with findings ends before its later steps) and the joint one
// of the municipality (ledger balance and current accounts).
struct Pacote {
    const char* nome;
    bool conjunto, cadastros, contabil, corrente, conciliacao;
    bool previdencia = false;  // the pension step's six documents
    int entidade = 1;
};
constexpr Pacote kPacotes[] = {{"isolated", false, true, true, true, false},
                               {"reconciliation", false, false, false, false, true},
                               {"pension", false, false, false, false, false, true, 5},
                               {"joint", true, false, true, true, false}};

// One run of the package driver on the program's writers, traced and timed; its documents appended.
struct Execucao {
    const Pacote* pacote = nullptr;
    monthly::ResultadoGeracao resultado{};
    double segundos = 0, picoMiB = 0;
    std::vector<std::string> memo, caixas;
};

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
    p.ComboMesIndex = 0;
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
    Cronometrados cron(programa, rastro, pasta, std::string(pacote.conjunto ? "joint " : ""));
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
    ZeraPicoMemoria();
    const auto t0 = Clock::now();
    x.resultado = monthly::TGeracaoMensal(*m, e).GerarXML();
    x.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
    x.picoMiB = PicoMemoriaMiB();
    db::DefineRastreio(nullptr);
    x.memo = tela.Memo();
    for (const auto& d : dialogos.Pedidos()) x.caixas.push_back(d.texto);
    documentos.insert(documentos.end(), cron.documentos.begin(), cron.documentos.end());
    m.reset();
    dm.reset();
    datamodules::DefinirCaminhosPrograma(nullptr);
    return x;
}

// Before the joint package, the isolated packages of the other entities (ledger balance and current
// accounts), as the city hall generates them for every body of the installation: untimed, written into a
// folder of the installation. Each must end clean.
void PreparaConjunto(Ambiente& a) {
    static const Pacote isolado{"isolated", false, false, true, true, false};
    for (int e = 2; e <= kEntidades; ++e) {
        Rastro r;
        std::vector<Documento> d;
        const Execucao x = Gera(a, r, d, isolado, e, a.inst->Root() / "entidades");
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
        std::vector<Documento> documentos;
        std::vector<Execucao> execucoes;
        for (const Pacote& p : kPacotes) {
            if (p.conjunto) PreparaConjunto(a);
            execucoes.push_back(Gera(a, rastro, documentos, p, p.entidade));
        }
        double pacote = 0, pico = 0;
        for (const auto& x : execucoes) {
            pacote += x.segundos;
            pico = std::max(pico, x.picoMiB);
        }
        // the bare run on a connection of its own, one transaction per document, undone
        Conexoes bare(*a.inst);
        std::printf("\n%-40s %10s %10s %7s %9s %11s %7s  %s\n", "document", "package_s", "bare_s", "ratio", "statements",
                    "bare_rows", "failed", "files");
        double somaDocs = 0, somaBare = 0;
        for (const auto& d : documentos) somaDocs += d.segundos;
        const double driver = pacote - somaDocs;
        std::map<int, const Documento*> porIndice;
        for (const auto& d : documentos) porIndice[d.indice] = &d;
        for (size_t k = 0; k < rastro.Documentos().size(); ++k) {
            const Bare b = RodaBare(bare, rastro.Lista(), static_cast<int>(k));
            bare.Desfaz();
            somaBare += b.segundos;
            const auto it = porIndice.find(static_cast<int>(k));
            const double seg = k == 0 ? driver : it != porIndice.end() ? it->second->segundos : 0.0;
            size_t n = 0;
            for (const auto& x : rastro.Lista()) n += x.documento == static_cast<int>(k);
            std::string arquivos;
            if (it != porIndice.end())
                for (const auto& f : it->second->arquivos) arquivos += (arquivos.empty() ? "" : " ") + f;
            if (k != 0 && arquivos.empty()) arquivos = "(not landed)";
            std::printf("%-40s %10.3f %10.3f %7.2f %9zu %11lld %7lld  %s\n", rastro.Documentos()[k].c_str(), seg,
                        b.segundos, b.segundos > 0 ? seg / b.segundos : 0.0, n, b.linhas, b.falhas, arquivos.c_str());
            if (b.falhas) std::printf("    first failed bare statement: %.200s\n", b.primeiraFalha.c_str());
            if (b.falhas || (k != 0 && (it == porIndice.end() || it->second->arquivos.empty()))) falhou = true;
            if (k != 0) state.counters[rastro.Documentos()[k] + "_ratio"] = b.segundos > 0 ? seg / b.segundos : 0.0;
        }
        std::printf("%-40s %10.3f %10.3f %7.2f %9zu\n", "whole run", pacote, somaBare, somaBare > 0 ? pacote / somaBare : 0.0,
                    rastro.Lista().size());
        for (const auto& x : execucoes) {
            std::printf("package %s: outcome %d, %.2f s, peak resident memory %.1f MiB, %zu memo lines\n", x.pacote->nome,
                        static_cast<int>(x.resultado), x.segundos, x.picoMiB, x.memo.size());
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
        std::printf("files written into %s\n", pastaSaida.string().c_str());
        for (const char* nome : {"CADASTROS-CONTABEIS", "CONTA-CONTABIL", "CONTA-CORRENTE", "CONCILIACOES-BANCARIAS",
                                 "PREVIDENCIA", "joint CONTA-CONTABIL", "joint CONTA-CORRENTE"}) {
            bool chamado = false;
            for (const auto& d : documentos) chamado = chamado || d.nome == nome;
            if (!chamado) {
                std::printf("%s: not reached\n", nome);
                falhou = true;
            }
        }
        if (const char* arq = std::getenv("QVOR_BENCH_RASTRO")) Escreve(rastro, arq);
        state.counters["journal_lines"] = static_cast<double>(a.linhas);
        state.counters["package_s"] = pacote;
        state.counters["bare_s"] = somaBare;
        state.counters["ratio"] = somaBare > 0 ? pacote / somaBare : 0;
        state.counters["peak_MiB"] = pico;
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
