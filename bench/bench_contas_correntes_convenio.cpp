// The agreement concession current accounts (type 22) of one month: 100,000 diary lines (half before the month,
// half in it) in 10,000 agreements over ten accounts, with the 10,000 rows of the month before already
// stored, built once and untimed. In each iteration the builder's statements run bare on the Firebird object
// API in one transaction (the month's delete, the month query, the sums before the month, the stored rows,
// one prepared insert per row and the emission query, every row fetched), then the builder itself (the same
// work plus the row build, the application-code checks, the comparisons and the document items); the best
// time of each is kept and "ratio" is the builder's time over the bare statements' time.
#include "BancadaContasCorrentes.h"

using namespace qvor;
using namespace qvor::bancada;

namespace {

constexpr int kLinhas = 100000;
constexpr int kConvenios = 10000;

const char* const kDados = R"(SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE E INTEGER; BEGIN
  WHILE (I < 10) DO BEGIN
    INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('81220000' || :I, 0, 'C', 'N', 22);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 100000) DO BEGIN
    E = MOD(I, 10000);
    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_TIPO, FORN_IDENT, NUMCONV,
      ANO_CONV, FONGRUPO, VINGRUPO, VINCODIGO_DET, DATA_XML)
      VALUES (:I + 1, 0, 1, '81220000' || MOD(:E, 10),
              CASE WHEN MOD(:I / 10000, 2) = 0 THEN DATEADD(MOD(:I, 27) DAY TO DATE '2026-02-01')
                   ELSE DATEADD(MOD(:I, 30) DAY TO DATE '2026-03-01') END,
              4, 10.25, 0, '1', '12345678000199', :E, '2025', '1', '110', '0000', DATE '2026-02-10');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 10000) DO BEGIN
    INSERT INTO ZMV_CCR_CONCESSAOCONVENIO (PK_ZMV_CCR_CONCESSAOCONVENIO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC,
      CODIGO, TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, FONTERECURSOS, CODIGOAPLICACAO, DATACONCESSAO,
      CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL)
      VALUES (-1, 0, 1, 101, '02', '2026', 0, '01', '12345678000199', :I, '2025', '01', '1100000', '2026-02-10',
              '81220000' || MOD(:I, 10), 0, 'C', 51.25, 0, 51.25, 'C');
    I = I + 1;
  END
END^
SET TERM ; ^)";

Ambiente& A() {
    static Ambiente a(kDados, std::to_string(kLinhas) + " diary lines in " + std::to_string(kConvenios) + " agreements");
    return a;
}

// The diary key of the type (ten columns) and its joins.
const std::string kGrupo =
    "CONDIA_TCE.BALCO, CONDIA_TCE.UG, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.NUMCONV, "
    "CONDIA_TCE.ANO_CONV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO_DET, CONDIA_TCE.DATA_XML";
const std::string kSelecao =
    "SELECT " + kGrupo + ", SUM(CONDIA_TCE.CREDI), SUM(CONDIA_TCE.DEBIT) FROM CONDIA_TCE JOIN CONPLA_TCE ON "
    "CONPLA_TCE.DB = CONDIA_TCE.DB AND CONPLA_TCE.BALCO = CONDIA_TCE.BALCO JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "
    "CONDIA_TCE.UG AND TABEMPRESA.DB = CONDIA_TCE.DB WHERE CONPLA_TCE.TAG = 22 AND CONDIA_TCE.DB = 0 AND "
    "CONDIA_TCE.UG = 1 AND CONDIA_TCE.IE < 32";
constexpr unsigned kChaves = 10;

// The builder's statements, bare, in one transaction (rolled back so that the stored month stays the same).
int64_t Bare() {
    db::Connection& c = A().dm->Conexao;
    Firebird::IMaster* master = c.Library().Master();
    Firebird::IAttachment* att = c.RawAttachment();
    St st(master);
    db::Transaction tr(c);
    tr.Start();
    att->execute(&st.w, tr.Raw(), 0,
                 "DELETE FROM ZMV_CCR_CONCESSAOCONVENIO WHERE ENTIDADE_QVOR = 1 AND EXERC = '2026' AND MES = '03' AND "
                 "DB = 0",
                 3, nullptr, nullptr, nullptr, nullptr);
    Checa(st, "delete");
    std::vector<Grupo> mes, antes;
    Busca(att, tr.Raw(), master,
          kSelecao + " AND CONDIA_TCE.DATAE BETWEEN '2026-03-01' AND '2026-03-31' GROUP BY " + kGrupo + " ORDER BY " +
              kGrupo,
          &mes, kChaves);
    Busca(att, tr.Raw(), master, kSelecao + " AND CONDIA_TCE.DATAE < '2026-03-01' GROUP BY " + kGrupo, &antes, kChaves);
    Busca(att, tr.Raw(), master,
          "SELECT * FROM ZMV_CCR_CONCESSAOCONVENIO WHERE ENTIDADE_QVOR = 1 AND MES >= '01' AND EXERC >= '2025' AND "
          "DB = 0 ORDER BY PK_ZMV_CCR_CONCESSAOCONVENIO",
          nullptr);
    const char* insere =
        "INSERT INTO ZMV_CCR_CONCESSAOCONVENIO (PK_ZMV_CCR_CONCESSAOCONVENIO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
        "EXERC, CODIGO, TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, FONTERECURSOS, CODIGOAPLICACAO, "
        "DATACONCESSAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
        "VALUES (-1, 0, 1, 101, '03', '2026', 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'C', ?, ?, ?, 'C')";
    Firebird::IStatement* stmt = att->prepare(&st.w, tr.Raw(), 0, insere, 3, 0);
    Checa(st, "prepare");
    {
        Entrada msg(stmt, st);
        for (const auto& g : mes) {
            msg.Texto(0, "0" + g.chaves[2]);
            msg.Texto(1, g.chaves[3]);
            msg.Texto(2, g.chaves[4]);
            msg.Texto(3, g.chaves[5]);
            msg.Texto(4, "0" + g.chaves[6]);
            msg.Texto(5, "1100000");
            msg.Texto(6, g.chaves[9]);
            msg.Texto(7, g.chaves[0]);
            msg.Numero(8, 0);
            msg.Numero(9, g.credito);
            msg.Numero(10, g.debito);
            msg.Numero(11, g.credito - g.debito);
            stmt->execute(&st.w, tr.Raw(), msg.Meta(), msg.Dados(), nullptr, nullptr);
            Checa(st, "insert");
        }
    }
    stmt->free(&st.w);
    const int64_t emitidas =
        Busca(att, tr.Raw(), master,
              "SELECT * FROM ZMV_CCR_CONCESSAOCONVENIO WHERE MES = '03' AND EXERC = '2026' AND ENTIDADE_QVOR = 1 AND "
              "DB = 0 ORDER BY ENTIDADE_QVOR, CODIGO, PK_ZMV_CCR_CONCESSAOCONVENIO",
              nullptr);
    tr.Rollback();
    return emitidas;
}

void BM_ConcessaoConvenios(benchmark::State& state) {
    A();
    Mede(state, kLinhas, Bare, [] {
        return Construtor(A(), 22, [](const auto& contas) { return contas.ConcessaoConvenios().Count(); });
    });
}

}  // namespace

BENCHMARK(BM_ConcessaoConvenios)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
