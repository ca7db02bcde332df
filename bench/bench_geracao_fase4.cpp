// The Fase 4 generation run over 300 Editais (override with QVOR_BENCH_EDITAIS), headless: the run's
// thread and connection, the findings panel, the checks and the batch saving, with the statement trace of
// the database layer on, against every traced statement run bare on the Firebird object API
// (bench/ReexecucaoBare.h: prepared once per text, bound with the traced message, every row fetched, in one
// transaction undone at the end). The processes are built once and untimed in a fresh test installation;
// "ratio" is run over bare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

#include "ReexecucaoBare.h"

using namespace qvor;
using namespace qvor::murave::servicos;

namespace {

// An unset or empty variable gives 300. Other text goes through atoi, so "50" gives 50 and a word
// gives 0, which seeds no Edital.
int Editais() {
    const char* v = std::getenv("QVOR_BENCH_EDITAIS");
    return v && *v ? std::atoi(v) : 300;
}

// Builds the key that ties the seeded rows to the selection: the constructor stores it in PROCLIC
// and Marca lists it, so both must get the same text, such as "7/2026" for 7.
std::string Proclic(int i) { return std::to_string(i) + "/2026"; }

// A panel that only counts.
struct PainelContador : IPainelGeracao {
    int nos = 0, achados = 0;
    std::string EntidadeTexto() const override { return "1"; }
    std::string RazaoSocial() const override { return "Prefeitura"; }
    std::string Cnpj() const override { return "12.345.678/0001-95"; }
    int Ambiente() const override { return 2; }
    // Only the first document type is ticked.
    bool TipoMarcado(int i) const override { return i == 0; }
    void FocaEntidade() override {}
    void Executando(bool) override {}
    void MostraPagina(int) override {}
    void ImagemPagina(int, int) override {}
    void BarraDocumento(int) override {}
    void BarraGeral(int, int) override {}
    // Both counters restart here, so they cover just what was added since the tree was last
    // cleared.
    void LimpaArvore() override { nos = achados = 0; }
    // The returned value identifies the new node: the first after a clear is 0, the next 1. The
    // comparison adds 1 to the findings only for nodes that carry the finding image.
    int AdicionaNo(int, const std::string&, int imagem, jsonschema::IErrorPtr) override {
        achados += imagem == kImagemAchado;
        return nos++;
    }
    void ImagemNo(int, int) override {}
    void LimpaObjetos() override {}
    void Objeto(const std::string&, std::int64_t, int) override {}
};

// Member order matters, because destruction runs backwards: geracao goes before the selecao it was
// built on, temporario before dialogos, and inst, which owns the database, last.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> temporario;
    std::unique_ptr<TDmMuraveFase4Selecao> selecao;
    std::unique_ptr<TDmMuraveFase4Geracao> geracao;
    PainelContador painel;
    // A fixed date keeps each run independent of the real calendar. 5 March 2026 falls after the
    // seeded publication (2 March) and before proposals open (10 March).
    os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};
    int editais = 0;

    Ambiente() {
        editais = Editais();
        inst = std::make_unique<test::TestInstallation>();
        temporario = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        db::Connection& c = inst->Fiscal();
        // Rows shared by all the Editais, inserted before the rows that refer to them by key. The
        // company's CNPJ is the one the panel returns.
        for (const char* s : {
                 "INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'MARIA', 'Maria', '12345678901')",
                 "UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (901, 0, 1, "
                 "'Prefeitura', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)",
                 "INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI, DISPUTA, PORTALCOMPRAS) VALUES (1, 6, "
                 "'Pregão Eletrônico', 'Pregão', 'S', 'S')",
                 "INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)",
                 "INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (1, 'M', 'UN', 'Papel A4, resma')"})
            c.ExecuteImmediate(s);
        for (int i = 1; i <= editais; ++i) {
            // k is the primary key in each per-Edital table and the foreign key between them. n is
            // the NUMLIC, 100001 for the first, and must be the same in CADLIC, DOCUMENTOS_RTF and
            // CADPROLIC.
            const std::string k = std::to_string(i), n = std::to_string(i + 100000);
            for (const std::string& s : {
                     "INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, MASCMOD, LICIT, FK_MODLICANO, "
                     "DTPROPOSTAINI, HRPROPOSTAINI, DTPROPOSTAFIM, HRPROPOSTAFIM, ARTIGO_INCISO, ORCAMENTO_SIGILOSO, CARONA, "
                     "DATAE, CHAMADAPUB, DISCR7, MODO_DISPUTA_PE, PROCESSO, DISCR, REGISTROPRECO) VALUES (" + k + ", '" +
                         Proclic(i) + "', 1, '" + n + "', 0, 2026, '12', '12/2026', 'Pregão Eletrônico', 1, '2026-03-10', "
                         "'08:30', '2026-03-20', '17:00:00', 'Lei 14.133/2021, Art. 28, I', 'N', 'N', '2026-03-01', 'N', "
                         "'Menor Preco por Item', '1', 'PROC-77/2026', 'Aquisição de material de expediente', 'N')",
                     "INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC) VALUES (" + k + ", " + k + ")",
                     "INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, ANO_LIC) VALUES (" + k + ", " +
                         k + ", '1', " + k + ", 2026)",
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
        // The section name is the client's CNPJ in digits only, equal to cnpjCliente below. The
        // stream is a temporary, so the file is flushed and closed by the end of this statement,
        // before geracao is given its path.
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
        TContextoSelecaoFase4 cs;
        cs.conexao = &c;
        cs.exercicio = "2026";
        cs.particao = 0;
        selecao = std::make_unique<TDmMuraveFase4Selecao>(std::move(cs));
        geracao = std::make_unique<TDmMuraveFase4Geracao>(*selecao);
        TContextoGeracaoFase4 g;
        g.principal = &c;
        g.particao = 0;
        g.login = "MARIA";
        g.cnpjCliente = "12345678000195";
        g.arquivoMuraveIni = ini;
        g.relogio = &hoje;
        g.pode = [](const std::string&) { return false; };  // saved, not sent
        geracao->DefineGeracao(std::move(g), &painel);
    }
    // Rebuilds the selection from scratch, so each run starts with the same keys in the same
    // order; without the clear, a list still holding 300 would grow to 600.
    void Marca() {
        selecao->_Editais.Chaves.clear();
        for (int i = 1; i <= editais; ++i) selecao->_Editais.Chaves.push_back(Proclic(i));
    }
};

Ambiente& A() {
    // Built on the first call and then reused: the seeding uses fixed primary keys and so must
    // happen only once per database.
    static Ambiente a;
    return a;
}

void BM_GeracaoEditais(benchmark::State& state) {
    Ambiente& a = A();
    // Start values above any real time, so the first pass always replaces them.
    double melhorBare = 1e300, melhorRun = 1e300;
    std::size_t instrucoes = 0;
    for (auto _ : state) {
        a.Marca();
        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = std::chrono::steady_clock::now();
        a.geracao->Gerar();
        // The run works on its own thread, so the clock and the trace may stop only after this
        // wait; otherwise just the start of the run would be measured.
        a.geracao->AguardaTermino();
        const auto t1 = std::chrono::steady_clock::now();
        // Switched off after the second clock reading and before the list is taken, so the list
        // holds the run's statements and nothing later.
        rastro.Desliga();
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        const bench::ResultadoBare b = bench::RodaBare(*a.inst, rastreadas);
        // This marks the benchmark as failed but does not leave the loop; the remaining passes
        // still run.
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        // The two minimums are kept separately and may come from different passes: runs of 2.0 and
        // 1.8 s with bare times of 1.0 and 1.2 s give a ratio of 1.8 / 1.0 = 1.8.
        melhorRun = std::min(melhorRun, std::chrono::duration<double>(t1 - t0).count());
        melhorBare = std::min(melhorBare, b.segundos);
        instrucoes = rastreadas.size();
    }
    state.counters["editais"] = a.editais;
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["achados"] = a.painel.achados;
    // These two times are the ones to compare. The time the library reports itself covers the
    // whole loop body, including the bare statements.
    state.counters["bare_s"] = melhorBare;
    state.counters["run_s"] = melhorRun;
    state.counters["ratio"] = melhorRun / melhorBare;
}
// The count is fixed because the library would otherwise choose the number of passes from the
// elapsed time.
BENCHMARK(BM_GeracaoEditais)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
