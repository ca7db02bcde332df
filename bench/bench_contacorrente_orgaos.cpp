// The receiving-bodies type (30) of the current-account document over 100,000 journal lines in 10,000
// details (override with the environment variable QVOR_BENCH_LINHAS; ten lines a detail, one of them before
// the month), built once and untimed. In each iteration the type's statements run bare on the Firebird
// object API (the counterpart-nature refresh's calls, the month's delete, the month and previous-periods
// queries and the stored rows fetched, one prepared insert run per detail, the emission's read), then the
// builder itself; the best time of each is kept and "ratio" is the builder's time over the bare statements'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <firebird/Interface.h>

#include "BancadaContasCorrentes.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;
using bancada::Busca;
using bancada::Checa;
using bancada::Executa;
using bancada::St;

namespace {

long long Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoll(v) : 100000;
}

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<datamodules::TDM> dm;
    long long linhas = 0, detalhes = 0;
    Ambiente() {
        auto t0 = std::chrono::steady_clock::now();
        linhas = Linhas();
        detalhes = linhas / 10;
        auto o = test::DefaultInstallationOptions();
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'S', '10', "
            "'2026-12-31')",
            "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '1', 1)",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('211110100', 0, 'C', 'S', 0)",
        };
        for (int i = 0; i < 10; ++i)
            o.fiscalSql.push_back("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('35110000" +
                                  std::to_string(i) + "', 0, 'D', 'S', 30)");
        inst = std::make_unique<test::TestInstallation>(o);
        // detail d: account d mod 10, body (d / 10) mod 100, entry date 1 March + d / 1000 days; line k of the
        // detail (k = I / details): the first in February, the others in March
        const std::string d = std::to_string(detalhes);
        inst->Fiscal().ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE D INTEGER; DECLARE K INTEGER; BEGIN WHILE (I < " +
            std::to_string(linhas) + ") DO BEGIN D = MOD(I, " + d + "); K = I / " + d +
            "; INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, ORGAORECEBEDOR, BALCOC, "
            "DATA_XML) VALUES (:I + 1, 0, 1, '35110000' || MOD(:D, 10), IIF(:K = 0, DATE '2026-02-15', "
            "DATEADD(:K DAY TO DATE '2026-03-01')), 4, MOD(:I, 3), 1 + MOD(:I, 7), MOD(:D / 10, 100), '211110100', "
            "DATEADD(:D / 1000 DAY TO DATE '2026-03-01')); I = I + 1; END END");
        inst->Fiscal().ExecuteImmediate("SET STATISTICS INDEX IDX_CONDIA_TCE_UG_DATAE");
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dm = std::make_unique<datamodules::TDM>();
        std::fprintf(stderr, "fixture: %lld journal lines in %lld details built in %.1f s\n", linhas, detalhes,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

const char* kUnion =
    " FROM CONDIA_TCE JOIN CONPLA_TCE ON CONPLA_TCE.DB = CONDIA_TCE.DB AND CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
    " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG AND TABEMPRESA.DB = CONDIA_TCE.DB WHERE CONPLA_TCE.TAG = 30";
const char* kColunas =
    "SELECT CONDIA_TCE.BALCO AS BALCO, CONDIA_TCE.UG AS UG, CONDIA_TCE.ORGAORECEBEDOR AS ORGAORECEBEDOR, CONDIA_TCE.BALCOC "
    "AS BALCOC, CONDIA_TCE.NATCONTRAPARTIDA AS BALCOC_NAT, CAST(CONDIA_TCE.DATA_XML AS VARCHAR(10)) AS DATA_XML, "
    "CONPLA_TCE.D_C AS D_C, SUM(CONDIA_TCE.CREDI) AS CREDI, SUM(CONDIA_TCE.DEBIT) AS DEBIT";
const char* kGrupo =
    " GROUP BY CONDIA_TCE.BALCO, CONDIA_TCE.UG, CONDIA_TCE.ORGAORECEBEDOR, CONDIA_TCE.BALCOC, CONDIA_TCE.NATCONTRAPARTIDA, "
    "CAST(CONDIA_TCE.DATA_XML AS VARCHAR(10)), CONPLA_TCE.D_C) SELECT BALCO, UG, ORGAORECEBEDOR, BALCOC, BALCOC_NAT, "
    "DATA_XML, CREDI, DEBIT FROM ORGAO_RECEBEDOR";

// The type's statements run bare; answers the rows inserted.
int64_t Bare() {
    db::Connection& c = A().dm->Conexao;
    c.EnsureOpen();
    Firebird::IAttachment* att = c.RawAttachment();
    St st(c.Library().Master());
    {  // the refresh of entity 1 (no lock to lift)
        db::Transaction tr(c);
        tr.Start();
        Executa(att, tr.Raw(), st, "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N')");
        Busca(att, tr.Raw(), st, "SELECT EMPRESA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1 AND TABEMPRESA.DB = 0");
        Executa(att, tr.Raw(), st, "EXECUTE PROCEDURE MURAVE_NATCONTRAPARTIDA(1, '03', 'DIARIO', 0)");
        Busca(att, tr.Raw(), st, "SELECT EMPRESA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1 AND TABEMPRESA.DB = 0");
        tr.Commit();
        tr.Start();
        Executa(att, tr.Raw(), st, "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S')");
        tr.Commit();
    }
    db::Transaction tr(c);
    tr.Start();
    const std::string mes = " WHERE ENTIDADE_QVOR = 1 AND EXERC = '2026' AND MES = '03' AND ZMV_CCR_ORGAORECEBEDOR.DB = 0";
    Executa(att, tr.Raw(), st, "DELETE FROM ZMV_CCR_ORGAORECEBEDOR" + mes);
    const int64_t linhas = Busca(att, tr.Raw(), st,
                                 std::string("WITH RECURSIVE ORGAO_RECEBEDOR AS (") + kColunas + kUnion +
                                     " AND CONDIA_TCE.DATAE BETWEEN '2026-03-01' AND '2026-03-31' AND CONDIA_TCE.IE < 32 AND "
                                     "CONDIA_TCE.UG = 1 AND CONDIA_TCE.DB = 0" + kGrupo +
                                     " ORDER BY BALCO, UG, ORGAORECEBEDOR, BALCOC, BALCOC_NAT, DATA_XML");
    Busca(att, tr.Raw(), st,
          std::string("WITH RECURSIVE ORGAO_RECEBEDOR AS (") + kColunas + kUnion +
              " AND CONDIA_TCE.DATAE < '2026-03-01' AND CONDIA_TCE.IE < 32 AND CONDIA_TCE.UG = 1 AND CONDIA_TCE.DB = 0" + kGrupo);
    Busca(att, tr.Raw(), st,
          "SELECT * FROM ZMV_CCR_ORGAORECEBEDOR WHERE ENTIDADE_QVOR = 1 AND MES >= '01' AND EXERC >= '2025' AND "
          "ZMV_CCR_ORGAORECEBEDOR.DB = 0 ORDER BY PK_ZMV_CCR_ORGAORECEBEDOR");
    // one prepared insert run per detail: body, entry date, account and the four amounts
    Firebird::IStatement* ins = att->prepare(
        &st.w, tr.Raw(), 0,
        "INSERT INTO ZMV_CCR_ORGAORECEBEDOR (PK_ZMV_CCR_ORGAORECEBEDOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
        "CODIGO, ORGAO, CONTRAPARTIDA, NATCONTRAPARTIDA, DATALANCAMENTO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
        "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (-1, 0, 1, 10, '03', '2026', 0, ?, '211110100', "
        "'C', ?, ?, ?, 'D', ?, ?, ?, 'D')",
        3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Checa(st, "insert");
    bancada::Entrada e(ins, st);
    for (int64_t r = 0; r < linhas; ++r) {
        e.Numero(0, r % 100);
        e.Texto(1, "2026-03-0" + std::to_string(1 + r % 9));
        e.Texto(2, "35110000" + std::to_string(r % 10));
        e.Numero(3, 0);
        e.Numero(4, 100 * (r % 3));
        e.Numero(5, 100 * (1 + r % 7));
        e.Numero(6, 100 * (1 + r % 5));
        ins->execute(&st.w, tr.Raw(), e.Meta(), e.Dados(), nullptr, nullptr);
        Checa(st, "insert");
    }
    ins->free(&st.w);
    Busca(att, tr.Raw(), st, "SELECT * FROM ZMV_CCR_ORGAORECEBEDOR" + mes + " ORDER BY ENTIDADE_QVOR, CODIGO, PK_ZMV_CCR_ORGAORECEBEDOR");
    tr.Commit();
    return linhas;
}

// The builder of type 30 with the run context the driver sets for March of entity 1; answers the rows
// staged.
int Construtor() {
    monthly::TdmMensais m(*A().dm);
    m.ENTIDADE = "1";
    m.CODMURAVE = "10";
    m.TCE = "10";
    m.ComboMesIndex = 2;
    m.ComboTipoIndex = 0;
    m.gravatabela = m.GERA_ISOLADO = true;
    m.verificasaldo = true;
    cco::OpcoesContasCorrentes op;
    cco::TGeradorContasCorrentes g(m, *A().dm, op);
    cco::ContasCorrentesContexto ctx = bancada::ContextoMarco();
    const monthly::xml::PedidoDocumentoMensal pedido = bancada::PedidoMarco();
    auto documento = cco::cc::NovoDetalheMovimentoMensal(pedido);
    ctx.ItemContasCorrentes = &documento.contasCorrentes;
    g.Gera(*cco::DescritorDoTipo(30), ctx);
    return static_cast<int>(documento.contasCorrentes.OrgaoRecebedor().Count());
}

void BM_OrgaoRecebedor(benchmark::State& state) {
    A();
    bancada::Mede(state, A().linhas, Bare, Construtor, true);
}

}  // namespace

BENCHMARK(BM_OrgaoRecebedor)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
