// The conformity pre-check of the Fase 4 selection over 200 marked Editais (override with
// QVOR_BENCH_CONFORMIDADE), headless: the marked rows taken, the documents built on the pre-check's own
// thread and connection, the rows and the findings table written, against a bare loop of the same
// generator, JSON writer, schema validation, conformity rules, PDF look-up and works rule on one
// connection. The processes are built once and untimed in a fresh test installation; "ratio" is the
// pre-check over bare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Geradores/Fase4/Edital.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "jsonschema/JsonSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;

namespace {

// Unset or empty gives 200. Any other text goes through atoi, so "50" gives 50, while text that
// does not start with a number gives 0 and the fixture then holds no processes.
int Editais() {
    const char* v = std::getenv("QVOR_BENCH_CONFORMIDADE");
    return v && *v ? std::atoi(v) : 200;
}

// The selection's key format of a process number.
std::string Proclic(int i) {
    // Six zero-padded digits, a slash and the year: 7 becomes "000007/26", nine characters plus
    // the terminator. Sixteen bytes hold the result for any int, since a number over six digits
    // widens the field instead of being cut.
    char b[16];
    std::snprintf(b, sizeof b, "%06d/26", i);
    return b;
}

// Members are destroyed in reverse order, so the selection goes before the presenter, the dialogs
// and the installation whose connection it points to. Keep inst declared ahead of selecao.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> temporario;
    std::unique_ptr<TDmMuraveFase4Selecao> selecao;
    // A fixed day keeps date-dependent findings the same whenever the benchmark runs. It falls
    // after the publication of 2 March and before proposals open on 10 March, and both the bare
    // loop's rules and the pre-check receive this same clock.
    os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};
    int editais = 0;

    Ambiente() {
        editais = Editais();
        inst = std::make_unique<test::TestInstallation>();
        temporario = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        db::Connection& c = inst->Fiscal();
        for (const char* s : {
                 "UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (901, 0, 1, "
                 "'Prefeitura', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)",
                 "INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI, DISPUTA, PORTALCOMPRAS) VALUES (1, 6, "
                 "'Pregão Eletrônico', 'Pregão', 'S', 'S')",
                 "INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)",
                 "INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (1, 'M', 'UN', 'Papel A4, resma')"})
            c.ExecuteImmediate(s);
        // One number drives a whole process: i = 7 gives key 7 in each table, PROCLIC "000007/26"
        // and NUMLIC 100007. The bare loop rebuilds the same process numbers from 1 to editais, so
        // numbering here and there must stay in step.
        for (int i = 1; i <= editais; ++i) {
            const std::string k = std::to_string(i), n = std::to_string(i + 100000);
            // The order matters to the links: the CADLIC row comes before the rows that carry its
            // key, and the publication and the document come before the row that joins them.
            for (const std::string& s : {
                     "INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, MASCMOD, LICIT, FK_MODLICANO, "
                     "DTPROPOSTAINI, HRPROPOSTAINI, DTPROPOSTAFIM, HRPROPOSTAFIM, ARTIGO_INCISO, ORCAMENTO_SIGILOSO, CARONA, "
                     "DATAE, CHAMADAPUB, DISCR7, MODO_DISPUTA_PE, PROCESSO, DISCR, REGISTROPRECO, COMP, VALOR, CODTCE) "
                     "VALUES (" + k + ", '" + Proclic(i) + "', 1, '" + n + "', 0, 2026, '12', '12/2026', 'Pregão Eletrônico', "
                         "1, '2026-03-10', '08:30', '2026-03-20', '17:00:00', 'Lei 14.133/2021, Art. 28, I', 'N', 'N', "
                         "'2026-03-01', 'N', 'Menor Preco por Item', '1', 'PROC-77/2026', 'Aquisição de material de "
                         "expediente', 'N', '3', 200000, 'T" + k + "')",
                     "INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, ANOMOD, CODTCE) VALUES (" + k +
                         ", 0, " + k + ", '" + Proclic(i) + "', 2026, 'R" + k + "')",
                     "INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, ANO_LIC, CNPJ_ORGAO) VALUES (" +
                         k + ", " + k + ", '1', " + k + ", 2026, '12345678000195')",
                     "INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, NOMPUBL, TIPOPUBL) VALUES (" + k + ", " +
                         k + ", 'S', '2026-03-02 09:00:00', 'DOM', 'Diário Oficial do Município')",
                     "INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL) VALUES (" + k +
                         ", '" + n + "', 1, 'PDF', x'255044462D')",
                     "INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (" + k + ", " + k + ")",
                     "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, FK_CADEST, QUAN1, VAMED1, VATOMED1) "
                     "VALUES (" + k + ", " + k + ", " + n + ", 1, 1, 10, 25.5, 255.00)"})
                c.ExecuteImmediate(s);
        }
        const std::string ini = (inst->Root() / "MURAVE.INI").string();
        // The section name is the same digits-only CNPJ given to the selection below, and the
        // value ends in the 7107 that the bare loop passes to the generator directly. The
        // temporary stream closes at the end of this statement, so the file is complete before its
        // path is handed over.
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
        TContextoSelecaoFase4 cs;
        cs.conexao = &c;
        cs.exercicio = "2026";
        // Partition 0 and year 2026 match the DB and ANO values of the rows inserted above.
        cs.particao = 0;
        selecao = std::make_unique<TDmMuraveFase4Selecao>(std::move(cs));
        selecao->SetAmbiente(2);
        selecao->Programa.arquivoMuraveIni = ini;
        selecao->Programa.cnpjCliente = "12345678000195";
        selecao->Programa.relogio = &hoje;
        selecao->BuscaEditais("1");
        // Marking works on the rows the search has just loaded, so it has to come after
        // BuscaEditais. The marks are set once here, and the benchmark's iterations do not set
        // them again.
        selecao->SelecionarTodos(&selecao->mmtblEditais, true);
    }
};

Ambiente& A() {
    // Built on the first call, which the benchmark makes before its loop, so the fixture's cost
    // stays out of the measured times.
    static Ambiente a;
    return a;
}

void BM_ConformidadeEditais(benchmark::State& state) {
    Ambiente& a = A();
    // Start values far above any real time, so the first iteration replaces them.
    double melhorBare = 1e300, melhorRun = 1e300;
    int falhas = -1;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            db::Connection& c = a.inst->Fiscal();
            // One generator serves all the processes of an iteration. It is created and destroyed
            // inside this block, so both costs count in the bare time.
            murave::geradores::fase4::TGeradorFase4Edital g(c, nullptr, nullptr, 0);
            int achados = 0;
            std::string m1, d1;
            for (int i = 1; i <= a.editais; ++i) {
                auto m = g.Gerar("7107", "1", Proclic(i), 12, 2, false);
                auto doc = JsonDoModeloFase4(m.get());
                murave::fase4::TApontamentos conf;
                murave::fase4::ValidarConformidade(doc.get(), 0, conf, murave::fase4::FormatoConformidade(), a.hoje);
                jsonschema::IValidationResultPtr r;
                jsonschema::JsonSchema::Validate(TDmMuraveFase4Geracao::SchemaDoTipo(0), *doc, 0, r, nullptr);
                // This total only gives the optimizer a result it must keep. It adds error counts
                // to whatever numbers the PDF look-up and the works rule return, so it is not
                // comparable with falhas.
                achados += static_cast<int>(r->Errors().size() + conf.size()) +
                           TDmMuraveFase4Geracao::CategoriaPDFEdital(c, Proclic(i), "1", 0) +
                           TDmMuraveFase4Geracao::ApontamentoObrasLegado(c, "1", Proclic(i), m1, d1, 0);
            }
            benchmark::DoNotOptimize(achados);
        }
        // One reading ends the bare time and starts the pre-check's, with no pause between them.
        // The library's own time per iteration therefore covers both halves, and the comparison is
        // read from the counters.
        auto t1 = std::chrono::steady_clock::now();
        falhas = a.selecao->VerificarConformidadeSelecionados("1");
        auto t2 = std::chrono::steady_clock::now();
        melhorBare = std::min(melhorBare, std::chrono::duration<double>(t1 - t0).count());
        melhorRun = std::min(melhorRun, std::chrono::duration<double>(t2 - t1).count());
    }
    // The bare loop runs over editais whatever is marked, so the ratio compares equal work only
    // when this counter equals the number of processes built.
    state.counters["marcados"] = static_cast<double>(a.selecao->_Editais.Chaves.size());
    state.counters["falhas"] = falhas;
    state.counters["bare_s"] = melhorBare;
    state.counters["run_s"] = melhorRun;
    // Each minimum is taken separately and may come from a different iteration: bests of 3.0 s for
    // the run and 2.0 s bare give 1.5.
    state.counters["ratio"] = melhorRun / melhorBare;
}
BENCHMARK(BM_ConformidadeEditais)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
