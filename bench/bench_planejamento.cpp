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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "DataModules/UCaminhos.h"
#include "ReexecucaoBare.h"
#include "DataModules/tdm/BaseDados.h"
#include "planning/FabricaGeradores.h"
#include "planning/GeradorLOA.h"
#include "planning/GeradorLOAAtualizada.h"
#include "planning/telas/Uinicial.h"
#include "planning/udmInicial.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using Clock = std::chrono::steady_clock;

namespace {

int Escala(int n) { return std::getenv("QVOR_BENCH_PEQUENO") ? std::max(1, n / 50) : n; }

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

// An installation with the plan and budget seeded, then the rows `extra` adds; `legenda` names it in the log.
std::unique_ptr<test::TestInstallation> Instala(const char* legenda, void (*extra)(test::TestInstallation&)) {
    const auto t0 = Clock::now();
    auto o = test::DefaultInstallationOptions();
    o.previousYear = false;
    auto i = std::make_unique<test::TestInstallation>(o);
    Semeia(*i);
    if (extra) extra(*i);
    i->CloseAll();
    std::fprintf(stderr, "%s built in %.1f s\n", legenda, std::chrono::duration<double>(Clock::now() - t0).count());
    return i;
}

// Two iterations, the best time of each side kept (as the document forms below do), so that the first run's
// loading of the database's metadata, which the bare replay coming second would find ready, counts for
// neither.
void BM_Planejamento(benchmark::State& state) {
    static std::unique_ptr<test::TestInstallation> inst = Instala("plan and budget", nullptr);
    double melhorExecucao = 1e30, melhorBare = 1e30;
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
        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = Clock::now();
        tela->btngerarClick();
        const double execucao = std::chrono::duration<double>(Clock::now() - t0).count();
        rastro.Desliga();
        tela.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        const bench::ResultadoBare b = bench::RodaBare(*inst, rastreadas);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        melhorExecucao = std::min(melhorExecucao, execucao);
        melhorBare = std::min(melhorBare, b.segundos);
        state.counters["statements"] = static_cast<double>(rastreadas.size());
        state.counters["run_s"] = melhorExecucao;
        state.counters["bare_s"] = melhorBare;
        state.counters["bare_rows"] = static_cast<double>(b.linhas);
        state.counters["ratio"] = melhorBare > 0 ? melhorExecucao / melhorBare : 0;
    }
}
BENCHMARK(BM_Planejamento)->Unit(benchmark::kSecond)->Iterations(2);

// ---- each planning document form on its own: its generator's run against its statements run bare ----

// What the register and PPA forms read beyond the package's seed: the plan law and the laws that altered
// the plan in 2026 with their decrees and first budget movements, the plan cycle, the programs' plan
// register with their sustainable-development goals, the actions' register with their indicators, the
// budget distribution, the revenue estimate, the four-monthly goal listings and the re-send marks.
void SemeiaDocumentos(test::TestInstallation& inst) {
    auto& c = inst.Fiscal();
    const int programas = Escala(500), acoes = Escala(5000), leis = Escala(100), decretos = Escala(500),
              fichas = Escala(2000), receitas = Escala(1000);
    const auto n = [](int v) { return std::to_string(v); };
    auto bloco = [&](const std::string& corpo) {
        c.ExecuteImmediate("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN " + corpo + " END");
    };
    c.ExecuteImmediate("INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, ANO1) VALUES (1, 2026)");
    c.ExecuteImmediate("INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI, DTPUB, DTVIG, NOME) VALUES "
                       "(10, 0, '10', 'PPA', 'APROVADA', '2025-06-30', '2025-07-01', '2026-01-01', 'PLANO PLURIANUAL')");
    c.ExecuteImmediate("UPDATE AUTORCAM SET DTPUB = '2025-07-01', NOME = 'DIRETRIZES ORCAMENTARIAS' WHERE PK_AUTORCAM = 11");
    c.ExecuteImmediate("UPDATE PARAMORC SET DTPUBLICACAO = '2025-12-11', DTVIGENCIA = '2026-01-01'");
    // the altering laws, in force through the year, and the decrees that opened credits under them
    bloco("WHILE (K <= " + n(leis) + ") DO BEGIN INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI, DTPUB, "
          "DTVIG, NOME) VALUES (100 + :K, 0, 100 + :K, 'ALT', 'APROVADA', DATEADD(MOD(:K * 97, 360) DAY TO DATE "
          "'2026-01-01'), DATEADD(MOD(:K * 97, 360) + 1 DAY TO DATE '2026-01-01'), DATEADD(MOD(:K * 97, 360) + 2 DAY TO "
          "DATE '2026-01-01'), 'LEI ALTERADORA ' || :K); INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, "
          "DATAVIGINI) VALUES (:K, 0, 100 + :K, DATEADD(MOD(:K * 97, 360) + 2 DAY TO DATE '2026-01-01')); K = K + 1; END");
    bloco("WHILE (K <= " + n(decretos) + ") DO BEGIN INSERT INTO CADDECRETO (PK_CADDECRETO, DB, FK_AUTORCAM, LEI, DTLEI, "
          "DECRETONUM, DTLAN, DATAPUB, HISTORICO) VALUES (:K, 0, 100 + MOD(:K, " + n(leis) + ") + 1, 100 + MOD(:K, " +
          n(leis) + ") + 1, DATE '2026-01-01', :K, DATEADD(MOD(:K * 37, 360) DAY TO DATE '2026-01-01'), "
          "DATEADD(MOD(:K * 37, 360) DAY TO DATE '2026-01-01'), 'DECRETO DE CREDITO ' || :K); K = K + 1; END");
    // the programs' texts and re-send marks, their plan register and goals
    c.ExecuteImmediate("UPDATE TABPROGRAMA SET CLASSIF = '1', NOME = 'PROGRAMA ' || PROGRAMA, OBJETIVO = 'OBJETIVO DO "
                       "PROGRAMA ' || PROGRAMA, JUSTIF = 'JUSTIFICATIVA DO PROGRAMA ' || PROGRAMA, REENVIO = "
                       "IIF(MOD(PK_TABPROGRAMA, 10) = 0, 'S', 'N')");
    bloco("WHILE (K <= 17) DO BEGIN INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, OBJETIVOODS) VALUES (:K, :K); "
          "INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (2 * :K - 1, :K, :K || '.1'); "
          "INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (2 * :K, :K, :K || '.2'); K = K + 1; END");
    bloco("WHILE (K <= " + n(programas) + ") DO BEGIN INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES "
          "(:K, 0, :K); IF (MOD(:K, 7) > 0) THEN BEGIN INSERT INTO PLA_PPAPROGODS (PK_PLA_PPAPROGODS, DB, FK_PLA_PPAPROG, "
          "FK_META_ODS) VALUES (2 * :K - 1, 0, :K, MOD(:K, 34) + 1); INSERT INTO PLA_PPAPROGODS (PK_PLA_PPAPROGODS, DB, "
          "FK_PLA_PPAPROG, FK_META_ODS) VALUES (2 * :K, 0, :K, MOD(:K + 5, 34) + 1); END K = K + 1; END");
    // the actions' register: the action, its budget action and its plan action's indicator and unit
    bloco("WHILE (K <= 10) DO BEGIN INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DESCRICAO) VALUES (:K, 'UNIDADE ' "
          "|| :K); INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (:K, "
          "'INDICADOR DA ACAO ' || :K, :K); K = K + 1; END");
    bloco("WHILE (K <= " + n(acoes) + ") DO BEGIN INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, "
          "REENVIO) VALUES (:K, 0, LPAD(:K, 4, '0'), '2', 'ACAO ' || :K, IIF(MOD(:K, 20) = 0, 'S', 'N')); "
          "INSERT INTO TABACAO (PK_TABACAO, DB, FK_TABPROJATIV) VALUES (:K, 0, :K); K = K + 1; END");
    c.ExecuteImmediate("UPDATE PLA_PPAACOES SET FK_TABPROJATIV = PK_PLA_PPAACOES, FK_PLA_PPAPROG = MOD(PK_PLA_PPAACOES, " +
                       n(programas) + ") + 1, FK_PLA_PPACADINDICADOR = MOD(PK_PLA_PPAACOES, 10) + 1");
    c.ExecuteImmediate("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET FK_TABPROJATIV = CAST(PROJATIV AS INTEGER), FK_TABFUNCAO = 1, "
                       "FK_TABSUBFUNCAO = 1, PRODUTO_NOME = 'PRODUTO DA ACAO', UNIMEDIDA_NOME = 'UNIDADE', "
                       "TIPO_PROJATIV = '2', NOMEPROJATIV = COALESCE(NOMEPROJATIV, 'ACAO ' || PROJATIV)");
    c.ExecuteImmediate("INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB) VALUES (1, 0)");
    c.ExecuteImmediate("INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB) VALUES (1, 0)");
    c.ExecuteImmediate("UPDATE DESORC SET FK_TABACAO = MOD(FICHA, " + n(acoes) + ") + 1");
    // the budget distribution: every tenth sheet without appropriation, first moved in the year by a decree
    bloco("WHILE (K <= " + n(fichas) + ") DO BEGIN INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, PROGRAMA, "
          "FK_TABPROGRAMA, PROJATIV, FK_TABACAO, DOTAC) VALUES (:K, 0, :K, 1, 'N', LPAD(MOD(:K, " + n(programas) +
          ") + 1, 4, '0'), MOD(:K, " + n(programas) + ") + 1, LPAD(MOD(:K, " + n(acoes) + ") + 1, 4, '0'), MOD(:K, " +
          n(acoes) + ") + 1, IIF(MOD(:K, 10) = 0, 0, :K * 2.5)); INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR, "
          "FK_DECRETO) VALUES (:K, 0, :K, DATEADD(MOD(:K, 360) DAY TO DATE '2026-01-01'), 10, MOD(:K, " + n(decretos) +
          ") + 1); K = K + 1; END");
    // the programs and actions the budget took up in the year: sheets without appropriation, first moved by a
    // decree through the year, on programs and actions of neither the plan nor the budget
    const int novos = Escala(100);
    bloco("WHILE (K <= " + n(novos) + ") DO BEGIN INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO, CLASSIF, "
          "NOME, OBJETIVO, JUSTIF, REENVIO) VALUES (" + n(programas) + " + :K, 0, '9' || LPAD(:K, 3, '0'), 'A', '1', "
          "'PROGRAMA NOVO ' || :K, 'OBJETIVO NOVO', 'JUSTIFICATIVA NOVA', 'N'); INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, "
          "PROJATIV, TIPO, NOME, REENVIO) VALUES (" + n(acoes) + " + :K, 0, '9' || LPAD(:K, 3, '0'), '1', 'ACAO NOVA ' || "
          ":K, 'N'); INSERT INTO TABACAO (PK_TABACAO, DB, FK_TABPROJATIV) VALUES (" + n(acoes) + " + :K, 0, " + n(acoes) +
          " + :K); INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, PROGRAMA, FK_TABPROGRAMA, PROJATIV, FK_TABACAO, "
          "DOTAC) VALUES (1000000 + :K, 0, 1000000 + :K, 1, 'N', '9' || LPAD(:K, 3, '0'), " + n(programas) + " + :K, '9' || "
          "LPAD(:K, 3, '0'), " + n(acoes) + " + :K, 0); INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR, FK_DECRETO) "
          "VALUES (1000000 + :K, 0, 1000000 + :K, DATEADD(MOD(:K * 37, 360) DAY TO DATE '2026-01-01'), 10, 1); "
          "K = K + 1; END");
    // the revenue estimate of the four plan years
    bloco("WHILE (K <= " + n(receitas) + ") DO BEGIN INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (:K, 0, "
          "IIF(MOD(:K, 25) = 0, '95', '1') || LPAD(:K, 6, '0')); INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, "
          "FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) VALUES (100 + :K, 0, :K, IIF(MOD(:K, 3) = 0, "
          "'I', 'D'), :K * 100.5, :K * 101.5, :K * 102.5, :K * 103.5); K = K + 1; END");
    // the goal listings of the four-monthly dates, their indicators and the re-send marks
    bloco("WHILE (K <= " + n(programas * 2) + ") DO BEGIN INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, REENVIO) "
          "VALUES (:K, IIF(MOD(:K, 10) = 0, 'S', 'N')); "
          "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
          "NUMINDMOV, INDICADOR_NOME, UNIMEDIDA_NOME, PK_PLA_PPAINDICADOR, INDICE1_FINAL) SELECT 100000 * D.N + :K, 'A', "
          "D.DATA, 0, LPAD(MOD(:K, " + n(programas) + ") + 1, 4, '0'), :K + IIF(D.N > 1 AND MOD(:K, 9) = 0, 100000 * D.N, 0), "
          "'INDICADOR ' || :K, 'UNIDADE', :K, 0.75 FROM (SELECT 1 AS N, '30.04.2026' AS DATA FROM RDB$DATABASE UNION ALL "
          "SELECT 2, '31.08.2026' FROM RDB$DATABASE UNION ALL SELECT 3, '31.12.2026' FROM RDB$DATABASE) D; K = K + 1; END");
    bloco("WHILE (K <= " + n(leis) + ") DO BEGIN INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, "
          "DTVIGE, DESCRICAO, REENVIO) VALUES (:K, 0, 100 + :K, 2026, '03', DATE '2026-02-01', DATE '2026-02-02', "
          "'LEI REENVIADA ' || :K, IIF(MOD(:K, 2) = 0, 'S', 'N')); K = K + 1; END");
}

test::TestInstallation& InstalacaoDocumentos() {
    static std::unique_ptr<test::TestInstallation> inst = Instala("plan and budget of the document forms", SemeiaDocumentos);
    return *inst;
}

// One document form: `roda` creates the generator from the program's factory on the connection and runs
// it, answering the number of lines it returned (0: no document). Timed with the trace on; then every traced
// statement runs bare. Each iteration does both; the best time of each is kept, so that the first
// iteration's loading of the database's metadata (which the bare replay, coming second, would find ready)
// counts for neither.
using RodaDocumento = std::function<std::size_t(const planning::TFabricaGeradores&, db::Connection&)>;

void MedeDocumento(benchmark::State& state, test::TestInstallation& inst, const RodaDocumento& roda) {
    const auto fabrica = planning::FabricaGeradoresPrograma(planning::TOpcoesGerador{"http://tribunal.test", nullptr});
    double execucao = 1e30, bare = 1e30;
    std::size_t linhas = 0, instrucoes = 0;
    long long linhasBare = 0;
    for (auto _ : state) {
        db::Connection& c = inst.Fiscal();
        c.EnsureOpen();
        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = Clock::now();
        linhas = roda(fabrica, c);
        execucao = std::min(execucao, std::chrono::duration<double>(Clock::now() - t0).count());
        rastro.Desliga();
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        const bench::ResultadoBare b = bench::RodaBare(inst, rastreadas);
        if (std::getenv("QVOR_BENCH_LENTAS"))
            for (const auto& [seg, sql] : b.lentas) std::fprintf(stderr, "  %.3f s bare: %.300s\n", seg, sql.c_str());
        if (!linhas) state.SkipWithError("the generator returned no document");
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        bare = std::min(bare, b.segundos);
        instrucoes = rastreadas.size();
        linhasBare = b.linhas;
    }
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["lines"] = static_cast<double>(linhas);
    state.counters["run_s"] = execucao;
    state.counters["bare_s"] = bare;
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["ratio"] = bare > 0 ? execucao / bare : 0;
}

void MedeDocumento(benchmark::State& state, const RodaDocumento& roda) {
    MedeDocumento(state, InstalacaoDocumentos(), roda);
}

std::size_t Linhas(const planning::TLinhasXML* l) { return l ? l->size() : 0; }

void Cadastro(benchmark::State& state, planning::TTipoGeracaoCadastro tipo, int quadrimestre) {
    MedeDocumento(state, [=](const planning::TFabricaGeradores& f, db::Connection& c) {
        auto g = f.Cadastro(c, 0, {});
        return Linhas(g->GerarArquivo(2026, 101, "3550", tipo, quadrimestre));
    });
}
void BM_CadastroInicial(benchmark::State& state) { Cadastro(state, planning::TTipoGeracaoCadastro::tgInicial, 0); }
void BM_CadastroQuadrimestral(benchmark::State& state) {
    Cadastro(state, planning::TTipoGeracaoCadastro::tgQuadrimestral, 2);
}
void BM_CadastroReenvio(benchmark::State& state) { Cadastro(state, planning::TTipoGeracaoCadastro::tgReenvio, 3); }
void BM_PPAInicial(benchmark::State& state) {
    MedeDocumento(state, [](const planning::TFabricaGeradores& f, db::Connection& c) {
        auto g = f.PPAInicial(c, 0, {});
        return Linhas(g->GerarArquivo(2026, 101, "3550"));
    });
}
void BM_PPAAtualizado(benchmark::State& state) {
    MedeDocumento(state, [](const planning::TFabricaGeradores& f, db::Connection& c) {
        auto g = f.PPAAtualizado(c, 0, {});
        return Linhas(g->GerarArquivo(2026, "08", 101, "3550"));
    });
}
void BM_LDOInicial(benchmark::State& state) {
    MedeDocumento(state, [](const planning::TFabricaGeradores& f, db::Connection& c) {
        auto g = f.LDOInicial(c, 0, {});
        return Linhas(g->GerarArquivo(2026, 101, "3550"));
    });
}
void BM_LDOAtualizada(benchmark::State& state) {
    MedeDocumento(state, [](const planning::TFabricaGeradores& f, db::Connection& c) {
        auto g = f.LDOAtualizada(c, 0, {});
        return Linhas(g->GerarArquivo(2026, "12", 101, "3550"));
    });
}
BENCHMARK(BM_CadastroInicial)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CadastroQuadrimestral)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CadastroReenvio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PPAInicial)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PPAAtualizado)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LDOInicial)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LDOAtualizada)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    static std::unique_ptr<test::TestInstallation> inst = Instala("annual budget's plan and budget", SemeiaLOAAtualizada);
    return *inst;
}

// One generator run with the trace on, then its statements bare; `gera` answers whether a document came back.
// Two iterations, as the forms above: with one, the generator, run first, would pay the loading of the
// database's metadata that its bare replay then finds ready.
void MedeGeradorLOA(benchmark::State& state, const std::function<bool(db::Connection&)>& gera) {
    MedeDocumento(state, InstalacaoLOA(),
                  [&gera](const planning::TFabricaGeradores&, db::Connection& c) -> std::size_t { return gera(c) ? 1 : 0; });
}

void BM_LOAInicial(benchmark::State& state) {
    MedeGeradorLOA(state, [](db::Connection& c) {
        planning::TGeradorLOA g(c, 0, {}, planning::TOpcoesGerador{"http://tribunal.test", nullptr});
        const auto* linhas = g.GerarArquivo(2026, 101, "3550");
        return linhas != nullptr && !linhas->empty();
    });
}
BENCHMARK(BM_LOAInicial)->Unit(benchmark::kSecond)->Iterations(2);

void BM_LOAAtualizada(benchmark::State& state) {
    MedeGeradorLOA(state, [](db::Connection& c) {
        planning::TGeradorLOAAtualizada g(c, 0, {}, planning::TOpcoesGerador{"http://tribunal.test", nullptr});
        const auto* linhas = g.GerarArquivo(2026, "08", 101, "3550");
        return linhas != nullptr && !linhas->empty();
    });
}
BENCHMARK(BM_LOAAtualizada)->Unit(benchmark::kSecond)->Iterations(2);

// ---- the planning data module's builders in the four-monthly mode, against their statements run bare ----
//
// The plan as the data module reads it: the package's programs and budget registers, each program in the
// plan (every tenth included by one of 100 laws applying through 2026), 5,000 plan actions (every seventh
// included) and 50,000 alteration rows of them (every fiftieth an exclusion).

void SemeiaServicos(test::TestInstallation& inst) {
    auto& c = inst.Fiscal();
    const int programas = Escala(500), acoes = Escala(5000), alteracoes = Escala(50000);
    const auto n = [](int v) { return std::to_string(v); };
    auto bloco = [&](const std::string& corpo) {
        c.ExecuteImmediate("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN " + corpo + " END");
    };
    bloco("WHILE (K <= 100) DO BEGIN INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, MODULO, TIPO_LANC, LEI, "
          "DTLEI, DTINIALT) VALUES (100 + :K, 0, 100 + :K, 'ALT', 'AL', 100 + :K, DATE '2026-01-01', "
          "DATEADD(MOD(:K * 97, 360) DAY TO DATE '2026-01-01')); K = K + 1; END");
    bloco("WHILE (K <= " + n(programas) + ") DO BEGIN INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, "
          "FK_TABPROGRAMA, TIPO_LANC, FK_PPA_CADASTRO, PPA, LDO) VALUES (:K, 0, :K, LPAD(:K, 4, '0'), :K, "
          "IIF(MOD(:K, 10) = 0, 'IN', 'NV'), IIF(MOD(:K, 10) = 0, 101 + MOD(:K, 100), NULL), 'S', 'S'); K = K + 1; END");
    bloco("WHILE (K <= " + n(acoes) + ") DO BEGIN INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODACAO, FK_PPA_PROGRAMA, "
          "PROJATIV, EMPRESA, FK_TABUNIDADE, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, META1, META2, META3, META4, ANO1, "
          "ANO2, ANO3, ANO4, TIPO_LANC, FK_PPA_CADASTRO) VALUES (:K, 0, :K, MOD(:K, " + n(programas) + ") + 1, "
          "LPAD(:K, 4, '0'), 1, 1, '02', '01', '01', '04', '122', IIF(MOD(:K, 3) = 0, 0, 1.5), 2.5, 3.5, 4.5, :K * 10.5, "
          ":K * 11.5, :K * 12.5, :K * 13.5, IIF(MOD(:K, 7) = 0, 'IN', 'NV'), IIF(MOD(:K, 7) = 0, 101 + MOD(:K, 100), "
          "NULL)); K = K + 1; END");
    bloco("WHILE (K <= " + n(alteracoes) + ") DO BEGIN INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, DB, FK_PPA_ACOES, SITUACAO, "
          "FK_PPA_CADASTRO, META1, META2, ANO1, ANO2) VALUES (:K, 0, MOD(:K, " + n(acoes) + ") + 1, IIF(MOD(:K, 50) = 0, "
          "'EX', 'AL'), 101 + MOD(:K, 100), 0.5, 0.25, :K * 1.25, 1); K = K + 1; END");
}

test::TestInstallation& InstalacaoServicos() {
    static std::unique_ptr<test::TestInstallation> inst = Instala("plan of the data module's builders", SemeiaServicos);
    return *inst;
}

// One builder run on the data module of the installation with the trace on, then its statements bare; `roda`
// answers the rows it filled.
void MedeServico(benchmark::State& state, const std::function<int(planning::TdmInicial&)>& roda) {
    auto& inst = InstalacaoServicos();
    test::DefineCaminhosTeste(inst);
    auto dm = std::make_unique<datamodules::TDM>();
    auto modulo = std::make_unique<planning::TdmInicial>(*dm);
    MedeDocumento(state, inst, [&](const planning::TFabricaGeradores&, db::Connection&) -> std::size_t {
        return static_cast<std::size_t>(roda(*modulo));
    });
    modulo.reset();
    dm.reset();
    datamodules::DefinirCaminhosPrograma(nullptr);
}

void BM_ServicoProgramasQuadrimestre(benchmark::State& state) {
    MedeServico(state, [](planning::TdmInicial& m) {
        m.RETORNA_PROGRAMA("PPA", "A", "2026", "08");
        return m.CdsPrograma.RecordCount();
    });
}
BENCHMARK(BM_ServicoProgramasQuadrimestre)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ServicoDadosAcaoQuadrimestre(benchmark::State& state) {
    MedeServico(state, [](planning::TdmInicial& m) {
        m.RETORNA_DADOSACAO("PPA", "A", "2026", "08");
        return m.CdsDadosAcao.RecordCount();
    });
}
BENCHMARK(BM_ServicoDadosAcaoQuadrimestre)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
