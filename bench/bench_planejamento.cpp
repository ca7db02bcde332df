// The planning run of a synthetic plan and budget, headless, against the statements it issued run bare.
//
// The plan and budget: 500 programs with two indicators each, 5,000 plan actions, 20,000 budget lines and
// 50,000 altered plan-action lines for the listing procedures, plus their goals (QVOR_BENCH_PEQUENO=1: a
// fiftieth of it, as CI runs it). The run: the planning screen offscreen with the program's generators, the
// initial package with every document ticked, through its driver, with the statement trace of the database
// layer on. Then every traced statement is run bare on the Firebird object API in the same process, in one
// transaction undone at the end (prepared once per text, bound with the traced message, every row fetched).
// The counters give the run's time, the bare time and their ratio (the aim is at most 1.2); each planning
// document adds its generator to the program's factory, and so its statements to this run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "planning/FabricaGeradores.h"
#include "planning/GeradorLOA.h"
#include "planning/GeradorLOAAtualizada.h"
#include "planning/telas/Uinicial.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using Clock = std::chrono::steady_clock;

namespace {

int Escala(int n) { return std::getenv("QVOR_BENCH_PEQUENO") ? std::max(1, n / 50) : n; }

class Rastro final : public db::IRastreioInstrucoes {
public:
    void Instrucao(db::InstrucaoRastreada&& i) override {
        std::lock_guard<std::mutex> l(mx_);
        lista.push_back(std::move(i));
    }
    std::vector<db::InstrucaoRastreada> lista;

private:
    std::mutex mx_;
};

void Semeia(test::TestInstallation& inst) {
    auto& c = inst.Fiscal();
    const int programas = Escala(500), acoes = Escala(5000), linhas = Escala(20000), alteracoes = Escala(50000);
    c.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', "
                       "'2026', 'SP', '1')");
    c.ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (1, 0, 1, "
                       "'PREFEITURA', 1, '101')");
    c.ExecuteImmediate("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (1, 0, '02', '01', "
                       "'GABINETE', '21')");
    c.ExecuteImmediate("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, "
                       "FK_TABORGAO) VALUES (1, 0, '02', '01', '01', '020101', 'GABINETE', '211', 1)");
    c.ExecuteImmediate("INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB) VALUES (1, 0)");
    c.ExecuteImmediate("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (1, 0, 10, "
                       "2026, 'PPA', 'NV')");
    c.ExecuteImmediate("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (2, 0, 11, "
                       "2026, 'LDO', 'NV')");
    auto bloco = [&](const std::string& corpo) {
        c.ExecuteImmediate("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN " + corpo + " END");
    };
    bloco("WHILE (K <= " + std::to_string(acoes) +
          ") DO BEGIN INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE) VALUES (:K, 0, 1, 1); "
          "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, "
          "PROGRAMA, EMPRESA, FK_TABUNIDADE, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, ANO1_FINAL, ANO2_FINAL, ANO3_FINAL, "
          "ANO4_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) VALUES (:K, 'I', '', 0, 'S', 'S', "
          "LPAD(MOD(:K, " + std::to_string(programas) + ") + 1, 4, '0'), 1, 1, LPAD(:K, 4, '0'), '2', 'ACAO ' || :K, "
          ":K * 10.5, :K * 11.5, :K * 12.5, :K * 13.5, 1.5, 2.5, 3.5, 4.5); K = K + 1; END");
    bloco("WHILE (K <= " + std::to_string(alteracoes) +
          ") DO BEGIN INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
          "LDO, PROGRAMA, EMPRESA, FK_TABUNIDADE, PROJATIV, ANO1_FINAL, META1_FINAL) VALUES (1000000 + :K, 'A', "
          "IIF(MOD(:K, 3) = 0, '30.04.2026', IIF(MOD(:K, 3) = 1, '31.08.2026', '31.12.2026')), 0, 'S', 'S', "
          "LPAD(MOD(:K, " + std::to_string(programas) + ") + 1, 4, '0'), 1, 1, LPAD(MOD(:K, " + std::to_string(acoes) +
          ") + 1, 4, '0'), :K * 1.25, 0.5); K = K + 1; END");
    bloco("WHILE (K <= " + std::to_string(linhas) +
          ") DO BEGIN INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FICHA, FK_TABUNIDADE) VALUES (:K, 0, "
          "1, '02', '01', '01', :K, 1); K = K + 1; END");
    bloco("WHILE (K <= " + std::to_string(programas * 2) +
          ") DO BEGIN INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
          "PROGRAMA, NUMINDMOV, INDICADOR_NOME, INDICE1_FINAL) VALUES (:K, 'I', '', 0, LPAD(MOD(:K, " +
          std::to_string(programas) + ") + 1, 4, '0'), :K, 'INDICADOR ' || :K, 0.75); "
          "INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODTCE) VALUES (:K, 0, 'M' || :K, 'M' || :K); K = K + 1; END");
    // the LDO: its law (also the fiscal-goals law), the plan actions' programs (their register is seeded with
    // the budget's below), the six goals of 2026 and the two debts
    c.ExecuteImmediate("INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI, DTVIG, LEIMETALDO, LEIVIGMETALDO) "
                       "VALUES (11, 0, '11', 'LDO', 'APROVADA', '2025-06-30', '2026-01-01', 'S', 'S')");
    c.ExecuteImmediate("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET FK_TABPROGRAMA = CAST(PROGRAMA AS INTEGER)");
    bloco("WHILE (K <= 25) DO BEGIN INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (:K, 0, 11, "
          ":K, 2026, :K * 1000.25); K = K + 1; END");
    c.ExecuteImmediate("INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (1, 0, 1, 2026, 5000)");
    c.ExecuteImmediate("INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (2, 0, 2, 2026, 700)");
    // the budget of the annual budget documents: the law, the programs (every fifth one annual) and each budget
    // line's program, action and appropriation
    c.ExecuteImmediate("INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI, PERCE) VALUES (1, 0, '1234', '2025-12-10', 20)");
    bloco("WHILE (K <= " + std::to_string(programas) +
          ") DO BEGIN INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (:K, 0, LPAD(:K, 4, '0'), "
          "IIF(MOD(:K, 5) = 0, 'A', 'P')); K = K + 1; END");
    c.ExecuteImmediate("UPDATE DESORC SET PROGRAMA = LPAD(MOD(FICHA, " + std::to_string(programas) +
                       ") + 1, 4, '0'), FK_TABPROGRAMA = MOD(FICHA, " + std::to_string(programas) +
                       ") + 1, PROJATIV = LPAD(MOD(FICHA, " + std::to_string(acoes) +
                       ") + 1, 4, '0'), FUNCAO = '04', SUBFUNCAO = '122', CODLO = '020101', DOTAC = FICHA * 1.5");
}

struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    bool Falhou() const { return (w.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

struct Bare {
    double segundos = 0;
    long long linhas = 0, falhas = 0;
};

// Every traced statement run bare on one connection per database, in one transaction undone at the end.
Bare RodaBare(const test::TestInstallation& inst, const std::vector<db::InstrucaoRastreada>& lista) {
    using namespace Firebird;
    std::map<std::string, std::pair<std::unique_ptr<db::Connection>, std::unique_ptr<db::Transaction>>> conexoes;
    for (const auto& i : lista) {
        auto& c = conexoes[i.base + "|" + i.charset];
        if (c.first) continue;
        auto p = inst.Params(i.base);
        p.charset = i.charset;
        c.first = std::make_unique<db::Connection>(p);
        c.first->Open();
        c.second = std::make_unique<db::Transaction>(*c.first);
        c.second->Start();
    }
    Bare b;
    if (conexoes.empty()) return b;
    IMaster* master = conexoes.begin()->second.first->Library().Master();
    St st(master);
    std::map<std::string, IStatement*> preparados;
    std::vector<unsigned char> saida;
    const auto t0 = Clock::now();
    for (const auto& i : lista) {
        if (i.blob) continue;
        st.w.init();
        auto& [con, tr] = conexoes[i.base + "|" + i.charset];
        IStatement*& s = preparados[i.base + "|" + i.sql];
        if (!s) {
            s = con->RawAttachment()->prepare(&st.w, tr->Raw(), static_cast<unsigned>(i.sql.size()), i.sql.c_str(), 3,
                                              IStatement::PREPARE_PREFETCH_METADATA);
            if (st.Falhou()) {
                s = nullptr;
                ++b.falhas;
                continue;
            }
        }
        IMessageMetadata* in = nullptr;
        if (!i.campos.empty()) {
            IMetadataBuilder* bld = master->getMetadataBuilder(&st.w, static_cast<unsigned>(i.campos.size()));
            for (unsigned k = 0; k < i.campos.size(); ++k) {
                const auto& c = i.campos[k];
                bld->setType(&st.w, k, c.tipo);
                bld->setSubType(&st.w, k, static_cast<int>(c.subtipo));
                bld->setLength(&st.w, k, c.tamanho);
                bld->setCharSet(&st.w, k, c.charset);
                bld->setScale(&st.w, k, c.escala);
            }
            in = bld->getMetadata(&st.w);
            bld->release();
        }
        IMessageMetadata* out = s->getOutputMetadata(&st.w);
        const unsigned nOut = out ? out->getCount(&st.w) : 0;
        if (nOut) saida.resize(out->getMessageLength(&st.w));
        void* buf = i.mensagem.empty() ? nullptr : const_cast<unsigned char*>(i.mensagem.data());
        if (i.cursor) {
            IResultSet* rs = s->openCursor(&st.w, tr->Raw(), in, buf, out, 0);
            if (!st.Falhou()) {
                while (rs->fetchNext(&st.w, saida.data()) == IStatus::RESULT_OK) ++b.linhas;
                rs->close(&st.w);
            }
        } else {
            s->execute(&st.w, tr->Raw(), in, buf, nOut ? out : nullptr, nOut ? saida.data() : nullptr);
        }
        if (out) out->release();
        if (in) in->release();
        if (st.Falhou()) ++b.falhas;
    }
    b.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& [k, s] : preparados)
        if (s) s->release();
    for (auto& [k, c] : conexoes) c.second->Rollback();
    return b;
}

void BM_Planejamento(benchmark::State& state) {
    static std::unique_ptr<test::TestInstallation> inst = [] {
        const auto t0 = Clock::now();
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        auto i = std::make_unique<test::TestInstallation>(o);
        Semeia(*i);
        i->CloseAll();
        std::fprintf(stderr, "plan and budget built in %.1f s\n", std::chrono::duration<double>(Clock::now() - t0).count());
        return i;
    }();
    for (auto _ : state) {
        test::DefineCaminhosTeste(*inst);
        ui::ApresentadorRoteirizado dialogos;
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        ui::ApresentadorTemporario apresentador(dialogos);
        auto dm = std::make_unique<datamodules::TDM>();
        const auto pasta = inst->Root() / "planejamento";
        std::filesystem::create_directories(pasta);
        const auto ini = inst->Root() / "MURAVE.INI";
        std::ofstream(ini) << "[1]\nDIR2026=" << pasta.string() << "/\nSIAFI_CODIGO=" << std::string(29, 'x') << "3550\n";
        planning::ContextoInicial c;
        c.dm = dm.get();
        c.arquivoMuraveIni = ini.string();
        c.cnpjCliente = [] { return std::string("1"); };
        c.opcoesGerador.baseNamespace = "http://tribunal.test";
        auto tela = std::make_unique<planning::Tfrminicial>(std::move(c));
        tela->COMBOTIPO()->setCurrentIndex(0);
        for (int k = 0; k < 4; ++k) tela->Marca(k, true);
        Rastro rastro;
        db::DefineRastreio(&rastro);
        const auto t0 = Clock::now();
        tela->btngerarClick();
        const double execucao = std::chrono::duration<double>(Clock::now() - t0).count();
        db::DefineRastreio(nullptr);
        tela.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        const Bare b = RodaBare(*inst, rastro.lista);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        state.counters["statements"] = static_cast<double>(rastro.lista.size());
        state.counters["run_s"] = execucao;
        state.counters["bare_s"] = b.segundos;
        state.counters["bare_rows"] = static_cast<double>(b.linhas);
        state.counters["ratio"] = b.segundos > 0 ? execucao / b.segundos : 0;
    }
}
BENCHMARK(BM_Planejamento)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// ---- the annual budget documents, each generator's run against its own statements run bare ----------------
//
// The same plan and budget, plus what the updated document reads: the budget lines as appropriations (every
// tenth a special credit of value 0), one alteration for every two appropriations under 100 decrees of 2026
// (the four sources of the alteration table and entries without decree), the budget and decree laws, the
// revenue forecast with its alterations, and the plan's indicators as altered up to 31.08.2026. Each document
// is generated headless on the fiscal database with the statement trace on; the counters give the
// generator's time, the bare time of its statements and their ratio.
namespace {

void SemeiaLOAAtualizada(test::TestInstallation& inst) {
    auto& c = inst.Fiscal();
    const int programas = Escala(500), linhas = Escala(20000), decretos = Escala(100);
    auto bloco = [&](const std::string& corpo) {
        c.ExecuteImmediate("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN " + corpo + " END");
    };
    c.ExecuteImmediate("INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (20, 0, '1234', "
                       "'2025-12-10', 'S')");
    c.ExecuteImmediate("INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (21, 0, '300', "
                       "'2026-01-20', 'N')");
    bloco("WHILE (K <= " + std::to_string(decretos) +
          ") DO BEGIN INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETONUM, DTLAN, HISTORICO, FK_AUTORCAM) VALUES (:K, 0, "
          ":K, DATEADD(MOD(:K, 300) DAY TO DATE '2026-01-02'), 'DECRETO ' || :K, 21); K = K + 1; END");
    c.ExecuteImmediate("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, EMPRESA, FK_TABUNIDADE, PROGRAMA, FK_TABPROGRAMA, "
                       "FUNCAO, SUBFUNCAO, PROJATIV, DOTAC, CREDITO) SELECT D.PK_DESORC, 0, D.FICHA, 'N', D.EMPRESA, "
                       "D.FK_TABUNIDADE, D.PROGRAMA, D.FK_TABPROGRAMA, D.FUNCAO, D.SUBFUNCAO, D.PROJATIV, "
                       "IIF(MOD(D.FICHA, 10) = 0, 0, D.DOTAC), IIF(MOD(D.FICHA, 10) = 0, 'ES', 'OR') FROM DESORC D "
                       "WHERE D.DB = 0");
    bloco("WHILE (K <= " + std::to_string(linhas / 2) +
          ") DO BEGIN INSERT INTO DESALD (PK_DESALD, DB, FK_DESDIS, FK_DECRETO, DECRETO, IE, VALOR, DTLAN) VALUES (:K, 0, "
          ":K * 2, IIF(MOD(:K, 7) = 0, NULL, MOD(:K, " + std::to_string(decretos) + ") + 1), IIF(MOD(:K, 7) = 0, NULL, "
          "MOD(:K, " + std::to_string(decretos) + ") + 1), MOD(:K, 3) + 1, IIF(MOD(:K, 5) = 0, -1, 1) * :K * 0.75, "
          "DATEADD(MOD(:K, 360) DAY TO DATE '2026-01-02')); K = K + 1; END");
    bloco("WHILE (K <= " + std::to_string(linhas / 10) +
          ") DO BEGIN INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EXTRA, TOTOR) VALUES (:K, 0, :K, 'N', :K * 10); "
          "INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (:K, 0, :K, DATEADD(MOD(:K, 360) DAY TO DATE "
          "'2026-01-02'), :K); K = K + 1; END");
    bloco("WHILE (K <= " + std::to_string(programas * 2) +
          ") DO BEGIN INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
          "PROGRAMA, NUMINDMOV, INDICADOR_NOME, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL) VALUES (1000000 + :K, 'A', "
          "'31.08.2026', 0, LPAD(MOD(:K, " + std::to_string(programas) + ") + 1, 4, '0'), :K, 'INDICADOR ' || :K, 1.5, "
          "2.5, 0.75); K = K + 1; END");
}

test::TestInstallation& InstalacaoLOA() {
    static std::unique_ptr<test::TestInstallation> inst = [] {
        const auto t0 = Clock::now();
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        auto i = std::make_unique<test::TestInstallation>(o);
        Semeia(*i);
        SemeiaLOAAtualizada(*i);
        i->CloseAll();
        std::fprintf(stderr, "annual budget's plan and budget built in %.1f s\n",
                     std::chrono::duration<double>(Clock::now() - t0).count());
        return i;
    }();
    return *inst;
}

// One generator run with the trace on, then its statements bare; `gera` answers whether a document came back.
void MedeGeradorLOA(benchmark::State& state, const std::function<bool(db::Connection&)>& gera) {
    auto& inst = InstalacaoLOA();
    for (auto _ : state) {
        Rastro rastro;
        db::DefineRastreio(&rastro);
        const auto t0 = Clock::now();
        const bool documento = gera(inst.Fiscal());
        const double execucao = std::chrono::duration<double>(Clock::now() - t0).count();
        db::DefineRastreio(nullptr);
        inst.CloseAll();
        if (!documento) state.SkipWithError("the generator returned no document");
        const Bare b = RodaBare(inst, rastro.lista);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        state.counters["statements"] = static_cast<double>(rastro.lista.size());
        state.counters["run_s"] = execucao;
        state.counters["bare_s"] = b.segundos;
        state.counters["bare_rows"] = static_cast<double>(b.linhas);
        state.counters["ratio"] = b.segundos > 0 ? execucao / b.segundos : 0;
    }
}

void BM_LOAInicial(benchmark::State& state) {
    MedeGeradorLOA(state, [](db::Connection& c) {
        planning::TGeradorLOA g(c, 0, {}, planning::TOpcoesGerador{"http://tribunal.test", nullptr});
        const auto* linhas = g.GerarArquivo(2026, 101, "3550");
        return linhas != nullptr && !linhas->empty();
    });
}
BENCHMARK(BM_LOAInicial)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LOAAtualizada(benchmark::State& state) {
    MedeGeradorLOA(state, [](db::Connection& c) {
        planning::TGeradorLOAAtualizada g(c, 0, {}, planning::TOpcoesGerador{"http://tribunal.test", nullptr});
        const auto* linhas = g.GerarArquivo(2026, "08", 101, "3550");
        return linhas != nullptr && !linhas->empty();
    });
}
BENCHMARK(BM_LOAAtualizada)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
