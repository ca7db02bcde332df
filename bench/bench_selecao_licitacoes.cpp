// The record selection of the older bid documents on a large year: 20,000 candidate bids of one entity (a
// quarter marked, a quarter sent, with price-registration and publication rows) and 100,000 liquidations, each
// with its invoice and a payment (under 1,000 commitments of one sent contract adjustment, each with a sent
// execution), built once, untimed (override the counts with QVOR_BENCH_LICITACOES and QVOR_BENCH_PAGAMENTOS).
// Each iteration creates the data module, initialises a tab (bids: candidates, UFESP values, holidays, the
// deadline of every row; fiscal documents and payments: the four-part candidate queries with their deadlines
// from the database) with the statement trace on, then runs a search over the loaded rows; the traced
// statements are then run bare on the Firebird object API (for the bids, with the text blobs of the rows read, as
// the tab reads them), and "ratio" is the initialisation's time over the bare statements' time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "DataModules/tdm/BaseDados.h"
#include "ReexecucaoBare.h"
#include "bids/uDm_SelecaoLicit.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;

namespace {

// An unset or empty variable gives padrao. Text without leading digits gives 0 through atoi, and
// the loop it counts then inserts nothing. CriaPagamentos names bid 4 by key, so
// QVOR_BENCH_LICITACOES has to be at least 4 for that bid to exist.
int Numero(const char* variavel, int padrao) {
    const char* v = std::getenv(variavel);
    return v && *v ? std::atoi(v) : padrao;
}

// The test data that both benchmarks share through Amb(). The constructor builds it in dependency
// order: single lookup rows, then the bids in one transaction, then the payments that hang from
// one of those bids.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    int licitacoes = 0, pagamentos = 0;
    Ambiente() {
        licitacoes = Numero("QVOR_BENCH_LICITACOES", 20000);
        pagamentos = Numero("QVOR_BENCH_PAGAMENTOS", 100000);
        inst = std::make_unique<test::TestInstallation>();
        inst->Chart().ExecuteImmediate("INSERT INTO INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2025, 35.36)");
        inst->Chart().ExecuteImmediate("INSERT INTO INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2026, 37.02)");
        db::Connection& c = inst->Fiscal();
        // MODLICANO row 1 is the one every CADLICITACAO row below points to. Of the two holidays,
        // one carries 'NACI' where the other carries a year, so the deadline code meets both
        // forms.
        for (const char* s : {
                 "UPDATE OR INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES "
                 "(1, 0, 1, 'PREFEITURA', '2026', 'SP', '1') MATCHING (PK_CADCLI)",
                 "INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI) VALUES (1, 1, 'PREGAO', 'PREGÃO')",
                 "INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)",
                 "INSERT INTO FERIADO (PK_FERIADO, DB, DIA, MES, ANO) VALUES (1, 0, '25', '12', 'NACI')",
                 "INSERT INTO FERIADO (PK_FERIADO, DB, DIA, MES, ANO) VALUES (2, 0, '21', '04', '2026')",
             })
            c.ExecuteImmediate(s);
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        // Each statement is set once and run many times with new parameters, all inside tr. The
        // queries are declared after tr and g, so they are destroyed before them.
        auto prepara = [&](const char* sql) {
            auto q = std::make_unique<db::Query>(c);
            q->SetTransaction(&tr);
            q->SetSQL(sql);
            return q;
        };
        // One named parameter fills several columns: :PK is also NUMLIC, :PROCLIC also CODTCE,
        // :DTHOM also DTENC and :VALOR also VALOR1. DISCR is the same text in every bid, so a
        // search on it alone takes either all the bids or none.
        auto cadlic = prepara(
            "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, COMP, CODTCE, DTADJ, DTHOM, DTENC, VALOR, "
            "VALOR1, REGISTROPRECO, DISCR7, DISCR) VALUES (:PK, 0, 1, :PK, :PROCLIC, :COMP, :PROCLIC, :DTADJ, :DTHOM, "
            ":DTHOM, :VALOR, :VALOR, :RP, 'Menor Preco Unitario', 'Aquisição de materiais diversos')");
        // FK_CADLIC equals the row's own key, so bid i is row i in both tables. CriaPagamentos
        // relies on this when it names bid 4 by number.
        auto cadlicitacao = prepara(
            "INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC, DB, NUMLIC, EMPRESA, CODTCE, FK_MODLICANO, "
            "ENVIOU_TCE, LOTEENVIO_TCE) VALUES (:PK, :PK, 0, :PK, 1, :CODTCE, 1, :ENVIOU, :LOTE)");
        auto regpreco = prepara("INSERT INTO REGPRECODOC (PK_REGPRECODOC, DB, FK_CADLIC, ULTIMA, DTPRAZO) VALUES "
                                "(:PK, 0, :PK, 'S', '2027-01-31')");
        auto publicacao = prepara("INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, FK_CADLIC, DTPUB) VALUES (:PK, 0, :PK, :DTPUB)");
        for (int i = 1; i <= licitacoes; ++i) {
            char proclic[16];
            // For i = 4 this gives "000004/23" (19 + 4 % 8 = 23), the text CriaPagamentos writes
            // as a literal in DESPES.PROCLIC. Change the two together.
            std::snprintf(proclic, sizeof proclic, "%06d/%02d", i % 999999, 19 + i % 8);
            // dia stops at 27 because data2 uses dia + 1: the latest day written is 28, which
            // exists in every month of every year.
            const int mes = 1 + i % 12, dia = 1 + i % 27;
            char data[16], data2[16];
            std::snprintf(data, sizeof data, "%04d-%02d-%02d", 2017 + i % 10, mes, dia);
            std::snprintf(data2, sizeof data2, "%04d-%02d-%02d", 2017 + i % 10, mes, dia + 1);
            cadlic->ParamByName("PK").SetInteger(i);
            cadlic->ParamByName("PROCLIC").SetString(proclic);
            cadlic->ParamByName("COMP").SetString(i % 9 == 0 ? "7" : "3");
            cadlic->ParamByName("DTADJ").SetString(data);
            cadlic->ParamByName("DTHOM").SetString(data2);
            // Values run from 1000 to 50000 in steps of 1000. Bid 4 gets 5000, exactly the figure
            // the search below puts in ValorCotDe, so the data has rows below, on and above it.
            cadlic->ParamByName("VALOR").SetInteger(1000 + (i % 50) * 1000);
            cadlic->ParamByName("RP").SetString(i % 3 == 0 ? "S" : "N");
            cadlic->ExecSQL();
            cadlicitacao->ParamByName("PK").SetInteger(i);
            cadlicitacao->ParamByName("CODTCE").SetString(proclic);
            // Of each four bids, one is sent ('S'), one marked ('X') and two are neither. Bid 4
            // falls on 'S', which the payments' adjustment needs.
            cadlicitacao->ParamByName("ENVIOU").SetString(i % 4 == 0 ? "S" : i % 4 == 1 ? "X" : "N");
            // Integer division puts ten sent bids in a lot: 4 to 36 get "0", 40 to 76 get "1".
            cadlicitacao->ParamByName("LOTE").SetString(i % 4 == 0 ? std::to_string(i / 40) : std::string());
            cadlicitacao->ExecSQL();
            // The same condition as REGISTROPRECO = 'S' above, so the bids flagged for price
            // registration are exactly those with a REGPRECODOC row.
            if (i % 3 == 0) {
                regpreco->ParamByName("PK").SetInteger(i);
                regpreco->ExecSQL();
            }
            // These are the bids given COMP "7". Every multiple of 9 is also a multiple of 3, so
            // bid 9 has both a price-registration row and a publication.
            if (i % 9 == 0) {
                publicacao->ParamByName("PK").SetInteger(i);
                publicacao->ParamByName("DTPUB").SetString(data2);
                publicacao->ExecSQL();
            }
        }
        // The bids must be committed before CriaPagamentos, which works in a transaction of its
        // own: Firebird does not show one transaction the uncommitted rows of another.
        g.Commit();
        CriaPagamentos(c);
        // Stays after CriaPagamentos, which still works through the connection c.
        inst->CloseAll();
    }

    // One sent contract adjustment of the sent bid 4, its contract, 1,000 sent commitments with a sent execution
    // each, and the liquidations spread over them, each with an invoice and a payment (half of them sent).
    void CriaPagamentos(db::Connection& c) {
        // Rows are listed so that those pointed to come first: the adjustment before the contract
        // that names it. The loops below refer to all of them by the literal key 1.
        for (const char* s : {
                 "INSERT INTO DESFOR (PK_DESFOR, DB, NOME) VALUES (1, 0, 'FORNECEDOR')",
                 "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 0, 1, 1, 'N', '010101')",
                 "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES "
                 "(1, 0, '01', '01', '01', '010101', 'GABINETE')",
                 "INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, DB, CODAJUSTE, NUMAJUSTE, EMPRESA, FK_CADLICITACAO, "
                 "INSTRUMENTO, ENVIOU, LOTEENVIO_TCE) VALUES (1, 0, 1, '2026000001', 1, 4, 'C', 'S', '1')",
                 "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, EMPRESA, VALCON, DTASSI, FK_CODIF, "
                 "FK_CADLICITACAO, FK_AJUSTE_MURAVE, AJUSTE_MURAVE) VALUES (1, 0, '0001/26', 2026, 1, 1000000, "
                 "'2026-01-10', 1, 4, 1, 1)",
                 "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ) VALUES (1, 0, 1, '1')",
             })
            c.ExecuteImmediate(s);
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        auto prepara = [&](const char* sql) {
            auto q = std::make_unique<db::Query>(c);
            q->SetTransaction(&tr);
            q->SetSQL(sql);
            return q;
        };
        // A commitment's key, PKEMP and NEMPG are one number, and its execution below has that key
        // too. This lets the single parameter :EMP of a liquidation serve as PKEMP, FK_DESPES and
        // the execution's key.
        auto despes = prepara(
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, VADEM, ANULA, FK_DESDIS, FK_DESFOR, "
            "FK_CADLICITACAO, FK_CONTRATOS, CONTRATO, PROCLIC, ENVIOU_TCE, ENVIO_TIPO_TCE, LOTEENVIO_TCE) VALUES "
            "(:PK, 0, :PK, :PK, '2026-02-01', 100000, 0, 1, 1, 4, 1, '0001/26', '000004/23', 'S', 'C', 1)");
        auto execucao = prepara(
            "INSERT INTO AJUSTE_MURAVE_EXECUCAO (PK_AJUSTE_MURAVE_EXECUCAO, DB, ID, FK_AJUSTE_MURAVE, CODAJUSTE, "
            "SITUACAO, NUMEROMEDICAO, HOUVEMEDICAO, ENVIOU_TCE, LOTEENVIO_TCE) VALUES (:PK, 0, :PK, 1, 1, '1', :PK, "
            "'S', 'S', 1)");
        auto liquidacao = prepara(
            "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, "
            "FK_AJUSTE_MURAVE_EXECUCAO, AJUSTEEXEC, ENVIOU_TCE, ENVIOU_DOC_TCE, LOTEENVIO_TCE) VALUES (:PK, 0, :EMP, "
            ":SUB, :DATA, 100, 0, :EMP, :EMP, :EMP, 'S', :DOC, :LOTE)");
        auto nota = prepara(
            "INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM, ENVIOU_TCE) VALUES (:PK, 0, "
            ":EMP, :SUB, :PK, :DATA, 100, 'SP', :DOC)");
        // DESSUB takes the liquidation's own number as its key and as FK_VIEWLIQ. DESPAG and
        // SUBORD reach it by the same number, so one i identifies the whole chain.
        auto dessub = prepara(
            "INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, FK_VIEWLIQ) VALUES (:PK, 0, :EMP, :SUB, :PK)");
        auto despag = prepara(
            "INSERT INTO DESPAG (PK_DESPAG, DB, FK_DESPES, DTPAG, VAPAG, FK_DESSUB, FK_DESFOR, PKEMP, NUMSUB) VALUES "
            "(:PK, 0, :EMP, :DATA, 100, :PK, 1, :EMP, :SUB)");
        auto subord = prepara("INSERT INTO SUBORD (PK_SUBORD, DB, FK_DESSUB, FK_ORDPAG) VALUES (:PK, 0, :PK, 1)");
        const int empenhos = 1000;
        for (int e = 1; e <= empenhos; ++e) {
            despes->ParamByName("PK").SetInteger(e);
            despes->ExecSQL();
            execucao->ParamByName("PK").SetInteger(e);
            execucao->ExecSQL();
        }
        for (int i = 1; i <= pagamentos; ++i) {
            // The pair (emp, sub) is different for every i: 999 gives commitment 1000, sub 1; 1000
            // gives commitment 1, sub 2; 1001 gives commitment 2, sub 2.
            const int emp = 1 + i % empenhos, sub = 1 + i / empenhos;
            char data[16];
            std::snprintf(data, sizeof data, "2026-%02d-%02d", 1 + i % 12, 1 + i % 27);
            // With an even number of commitments, the parity of i settles that of emp, so all
            // liquidations of one commitment share the same state: 2 and 1002 both fall on
            // commitment 3 and both are sent.
            const bool enviado = i % 2 == 0;
            for (db::Query* q : {liquidacao.get(), nota.get(), dessub.get(), despag.get()}) {
                q->ParamByName("PK").SetInteger(i);
                q->ParamByName("EMP").SetInteger(emp);
                q->ParamByName("SUB").SetInteger(sub);
            }
            // dessub is left out because its statement has no :DATA; subord is in neither loop
            // because it takes only :PK.
            for (db::Query* q : {liquidacao.get(), nota.get(), despag.get()}) q->ParamByName("DATA").SetString(data);
            liquidacao->ParamByName("DOC").SetString(enviado ? "S" : "N");
            liquidacao->ParamByName("LOTE").SetString(enviado ? "2" : "1");
            nota->ParamByName("DOC").SetString(enviado ? "S" : "N");
            subord->ParamByName("PK").SetInteger(i);
            // The liquidation goes in before the rows that depend on it, and dessub before despag
            // and subord, which carry its key in FK_DESSUB.
            liquidacao->ExecSQL();
            nota->ExecSQL();
            dessub->ExecSQL();
            despag->ExecSQL();
            subord->ExecSQL();
        }
        g.Commit();
    }
};

// Built on the first call, which both benchmarks make before their timing loop, and then reused by
// every later run.
Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// The times that count are the counters, taken with clocks around the load and the search. The
// time the benchmark library prints covers the whole iteration, bare run included. Counters are
// overwritten each time round, so those reported come from the last iteration, not the best.
void BM_InicializaLicitacoes(benchmark::State& state) {
    test::TestInstallation& inst = *Amb().inst;
    test::DefineCaminhosTeste(inst);
    ui::ApresentadorRoteirizado dialogos;
    // The default answer OK lets a dialog raised during the load be answered without a person.
    // dialogos is declared before apresentador so that it outlives it.
    dialogos.respostaPadrao = ui::ResultadoModal::OK;
    ui::ApresentadorTemporario apresentador(dialogos);
    for (auto _ : state) {
        // A new module and selection each time, so that no iteration finds the tables already
        // loaded by the one before.
        auto dm = std::make_unique<datamodules::TDM>();
        bids::TdmSelecaoLicit sel(*dm);
        sel._empresa = "1";
        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = std::chrono::steady_clock::now();
        sel.InicializaCds(true, false, false, false, false, false, false, false);
        const double carga = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Tracing stops before the search, so the list replayed bare holds only what InicializaCds
        // ran, matching the span measured in carga.
        rastro.Desliga();
        const auto t1 = std::chrono::steady_clock::now();
        bids::FiltroLicitacao f;
        f.licitacaonaoenviada = bids::kTodos;
        f.Desc = "MATERIAIS";
        f.ValorCotDe = 5000;
        f.DtPrevisaoEnvioDe = "01/01/2020";
        sel.Pesquisa_licitacao(f);
        // The count has to be read while the search's filter is still on; linhas below clears the
        // filter and counts all loaded rows.
        const int achadas = sel.CdsLic.RecordCount();
        const double pesquisa = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        const int linhas = [&] {
            sel.CdsLic.ClearFilter();
            return sel.CdsLic.RecordCount();
        }();
        // sel was built on this module. After this point only its plain counter vContLic is read.
        dm.reset();
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        // the bids' objects (CADLIC.DISCR, text blobs) are read bare too, as the tab reads them with its rows: its
        // grid shows them and its search looks in them
        const bench::ResultadoBare b = bench::RodaBare(inst, rastreadas, true);
        // A failed statement would make the bare time too short and the ratio meaningless, so the
        // run is reported as an error.
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        state.counters["bids"] = linhas;
        state.counters["marked"] = sel.vContLic;
        state.counters["found"] = achadas;
        state.counters["statements"] = static_cast<double>(rastreadas.size());
        state.counters["load_s"] = carga;
        state.counters["search_s"] = pesquisa;
        state.counters["bare_s"] = b.segundos;
        // A load of 3 s over 2 s bare gives 1.5. A bare time of zero gives 0 instead of a division
        // by zero.
        state.counters["ratio"] = b.segundos > 0 ? carga / b.segundos : 0;
    }
}

// The fiscal documents' or the payments' tab (state.range(0): 0 documents, 1 payments).
void BM_InicializaDocumentosEPagamentos(benchmark::State& state) {
    const bool pagamentos = state.range(0) == 1;
    test::TestInstallation& inst = *Amb().inst;
    test::DefineCaminhosTeste(inst);
    ui::ApresentadorRoteirizado dialogos;
    dialogos.respostaPadrao = ui::ResultadoModal::OK;
    ui::ApresentadorTemporario apresentador(dialogos);
    for (auto _ : state) {
        auto dm = std::make_unique<datamodules::TDM>();
        bids::TdmSelecaoLicit sel(*dm);
        sel._empresa = "1";
        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = std::chrono::steady_clock::now();
        // The last two flags choose the documents and the payments; being opposites, exactly one
        // tab is loaded.
        sel.InicializaCds(false, false, false, false, false, false, !pagamentos, pagamentos);
        const double carga = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rastro.Desliga();
        // Bound to the table of the tab just loaded, so the counting below is the same for both
        // cases.
        db::MemTable& cds = pagamentos ? sel.CdsPag : sel.CdsDocFiscal;
        const auto t1 = std::chrono::steady_clock::now();
        if (pagamentos) {
            bids::FiltroPag f;
            f.pagnaoenviado = bids::kTodos;
            // Payment dates are spread over all months of 2026, so this window of March to June
            // leaves loaded rows on both sides of it.
            f.depag = "01/03/2026";
            f.atepag = "30/06/2026";
            f.EmpPag = "15";
            sel.Pesquisa_pag(f);
        } else {
            bids::FiltroDoc f;
            f.docnaoenviado = bids::kTodos;
            f.codlo = "01";
            f.nroDoc = "12";
            f.DtPrevisaoEnvioDe = "01/03/2026";
            sel.Pesquisa_doc(f);
        }
        const int achadas = cds.RecordCount();
        const double pesquisa = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        cds.ClearFilter();
        const int linhas = cds.RecordCount();
        dm.reset();
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        // Unlike the bids' run, this one does not ask for the text blobs to be read.
        const bench::ResultadoBare b = bench::RodaBare(inst, rastreadas);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        state.counters["rows"] = linhas;
        state.counters["found"] = achadas;
        state.counters["statements"] = static_cast<double>(rastreadas.size());
        state.counters["load_s"] = carga;
        state.counters["search_s"] = pesquisa;
        state.counters["bare_s"] = b.segundos;
        state.counters["ratio"] = b.segundos > 0 ? carga / b.segundos : 0;
    }
}

}  // namespace

// The iteration count is fixed because each one repeats a full load and its bare replay; left
// free, the library would choose the number itself.
BENCHMARK(BM_InicializaLicitacoes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InicializaDocumentosEPagamentos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
