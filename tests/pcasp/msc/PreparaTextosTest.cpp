// Every MSC fragment and every category condition, placed in a statement over the test schema, is
// prepared by the embedded engine: a slip in a long text (a missing parenthesis, a misspelt column)
// fails here without the texts being repeated in the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "pcasp/msc/ComplementoMSC.h"
#include "pcasp/msc/FiltrosCategoria.h"
#include "support/TestInstallation.h"

namespace qvor::pcasp::msc {
namespace {

namespace fs = std::filesystem;

// Puts the generated SQL fragments into complete statements and has the database engine prepare
// them, so syntax and column names are checked against a real schema. The suite creates one
// temporary database from a script and shares its connection through static members. Most tests
// loop over years, states and types and pass each statement to a helper that records a failure and
// lets the loop go on. The last test also inserts rows, compares the ones selected, and empties
// the table again.
class PreparaTextos : public ::testing::Test {
protected:
    // The order matters: the database must be created before the script can run on it, and the
    // script makes the tables that the statements name.
    static void SetUpTestSuite() {
        pasta_ = qvor::test::MakeTempFolder("qvor-msc-");
        qvor::db::ConnectionParams p;
        p.database = (pasta_ / "MSC.FDB").string();
        conexao_ = std::make_unique<qvor::db::Connection>(p);
        conexao_->CreateDatabase();
        qvor::db::RunScriptFile(*conexao_, fs::path(QVOR_MSC_FIXTURES_DIR) / "esquema_msc.sql");
    }
    static void TearDownTestSuite() {
        // The connection is still null if setup failed before creating it. Dropping the database
        // needs the connection, so it comes before reset(), and the folder is removed last.
        if (conexao_) conexao_->DropDatabase();
        conexao_.reset();
        std::error_code ec;
        fs::remove_all(pasta_, ec);
    }

    // Prepares the statement; a failure names the case and the engine's message.
    static void Prepara(const std::string& sql, const std::string& caso) {
        qvor::db::Query q(*conexao_);
        q.SetParamCheck(false);
        q.SetSQL(sql);
        try {
            // Preparing makes the engine parse the statement and resolve its columns without
            // running it, so empty tables are enough.
            q.Prepare();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << caso << ": " << ex.what() << "\n" << sql;
        }
    }

    // The caller's own query around the fragments: its select item, journal, chart joins and grouping.
    static std::string SelectComplemento(const std::string& s, const std::string& l, const std::string& g,
                                         const std::string& juncoesPlano) {
        // The first fragment follows SELECT with no space or comma added, so unless it is empty it
        // must bring both, and the grouping fragment must bring its leading comma. The chart joins
        // come before l, whose ON clauses can then name their aliases.
        return "SELECT" + s + " A.BALCO, SUM(A.VALOR) FROM CONDIA_TCE A" + juncoesPlano + l +
               " GROUP BY A.BALCO" + g;
    }

    static std::string SelectCondicao(const std::string& condicao) {
        // The self-join makes both aliases available, even to a condition that names A alone. An
        // empty condition would leave a bare WHERE and fail to prepare.
        return "SELECT COUNT(*) FROM CONDIA_TCE A LEFT JOIN CONDIA_TCE B ON B.UG = A.UG WHERE " + condicao;
    }

    static inline fs::path pasta_;
    static inline std::unique_ptr<qvor::db::Connection> conexao_;
};

// The control for the suite: if the engine accepted an unknown column or an unclosed parenthesis
// here, a successful prepare in the other tests would prove nothing.
TEST_F(PreparaTextos, TextoComErroEhRecusado) {
    qvor::db::Query q(*conexao_);
    q.SetSQL("SELECT A.COLUNA_QUE_NAO_EXISTE FROM CONDIA_TCE A");
    EXPECT_ANY_THROW(q.Prepare());
    q.SetSQL("SELECT COUNT(*) FROM CONDIA_TCE A WHERE (A.BALCO LIKE '1%'");
    EXPECT_ANY_THROW(q.Prepare());
}

TEST_F(PreparaTextos, ComplementoPorExercicio) {
    struct Estado {
        const char* estado;
        const char* ufReceita;
    };
    const Estado estados[] = {{"SP", "SP"}, {"PB", "PB"}, {"PA", "SP"}, {"MS", "SP"}};
    std::set<std::string> juncoesUsadas;
    int preparados = 0;
    for (const char* ano : {"2017", "2018", "2019", "2020", "2021", "2024"}) {
        for (int tipo = 1; tipo <= 9; ++tipo) {
            // Type 6 runs with four lengths and the other eight types with one, so a year and
            // state take 12 runs, and the whole test at most 6 x 4 x 12 = 288.
            const std::vector<int> tamanhos = tipo == 6 ? std::vector<int>{8, 9, 10, 11} : std::vector<int>{8};
            for (const auto& e : estados) {
                for (int tamanho : tamanhos) {
                    const TContextoMSC ctx{ano, e.estado, e.ufReceita, [tamanho] { return tamanho; }, {}};
                    const auto s = ComplementoMSC(ctx, tipo, "S");
                    const auto l = ComplementoMSC(ctx, tipo, "L");
                    const auto g = ComplementoMSC(ctx, tipo, "G");
                    // The three fragments must be present or absent together. ASSERT ends the test
                    // on a mismatch, because l and g are dereferenced below after testing s alone.
                    ASSERT_EQ(s.has_value(), l.has_value());
                    ASSERT_EQ(s.has_value(), g.has_value());
                    if (!s) continue;
                    // X: the account's chart row; B: the row with the matrix account (kind 8).
                    const std::string sql = SelectComplemento(
                        *s, *l, *g,
                        " LEFT JOIN CONPLA_TCE X ON X.BALCO = A.BALCO LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO");
                    Prepara(sql, std::string("ComplementoMSC ") + ano + " tipo " + std::to_string(tipo) + " " +
                                     e.estado + " tamanho " + std::to_string(tamanho));
                    ++preparados;
                    if (tipo == 6) {
                        // Searches the join fragment for the texts J1 to J19; the set drops
                        // repeats, so its size counts the distinct joins reached.
                        for (int j = 1; j <= 19; ++j) {
                            const std::string nome = "J" + std::to_string(j);
                            if (l->find(FragmentoMSC(nome)) != std::string::npos) juncoesUsadas.insert(nome);
                        }
                    }
                }
            }
        }
    }
    // Combinations without a value are skipped, so this floor keeps the test from passing with
    // hardly anything prepared.
    EXPECT_GT(preparados, 100);
    EXPECT_EQ(juncoesUsadas.size(), 19u) << "every revenue join is prepared";
}

TEST_F(PreparaTextos, ComplementoPorTipoEntidade) {
    for (const char* ano : {"2022", "2024", "2025", "2026", "2031"}) {
        const TContextoMSC ctx{ano, "SP", "SP", {}, {}};
        for (int tipo = 1; tipo <= 9; ++tipo) {
            const auto s = std::get<std::string>(ComplementoMSCTipoEntidade(ctx, tipo, "S"));
            const auto l = std::get<std::string>(ComplementoMSCTipoEntidade(ctx, tipo, "L"));
            const auto g = std::get<std::string>(ComplementoMSCTipoEntidade(ctx, tipo, "G"));
            Prepara(SelectComplemento(s, l, g, " LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"),
                    std::string("ComplementoMSCTipoEntidade ") + ano + " tipo " + std::to_string(tipo));
            // The key fields are columns of the journal.
            std::string campos;
            // Held in a named variable because std::get returns a reference into it; before C++23,
            // looping straight over the call's result would leave that reference to a destroyed
            // temporary.
            const TValorMSC chaves = ComplementoMSCTipoEntidade(ctx, tipo, "A");
            for (const auto& c : std::get<TCamposChaveMSC>(chaves)) {
                campos += (campos.empty() ? "A." : ", A.") + c;
            }
            Prepara("SELECT " + campos + " FROM CONDIA_TCE A", std::string("campos ") + ano);
        }
    }
}

TEST_F(PreparaTextos, CondicoesDasCategorias) {
    int preparados = 0;
    for (const char* estado : {"SP", "RN", "MT", "RS", "PB"}) {
        for (const char* ano : {"2019", "2020", "2021", "2022", "2025", "2026"}) {
            const TContextoMSC ctx{ano, estado, estado, {}, {}};
            const std::string caso = std::string(estado) + " " + ano;
            for (int c = 0; c <= 2; ++c) {
                Prepara(SelectCondicao(FiltroCovidEmendas(ctx, "A", c, nullptr)),
                        caso + " FiltroCovidEmendas " + std::to_string(c));
                ++preparados;
            }
            for (int c = 0; c <= 7; ++c) {
                const std::string f = FiltroFonteAplicacao(ctx, "A", c, nullptr);
                if (f.empty()) continue;  // no condition of its own
                Prepara(SelectCondicao(f), caso + " FiltroFonteAplicacao " + std::to_string(c));
                ++preparados;
            }
            for (int c = 0; c <= 15; ++c) {
                // An empty text is not skipped here, so a category without a condition would be
                // reported as a failure.
                Prepara(SelectCondicao(FiltroEnsinoSaude(ctx, "A", "B", c, nullptr)),
                        caso + " FiltroEnsinoSaude A,B " + std::to_string(c));
                Prepara(SelectCondicao(FiltroEnsinoSaude(ctx, "A", "", c, nullptr)),
                        caso + " FiltroEnsinoSaude A " + std::to_string(c));
                preparados += 2;
            }
            // Every category ticked at once joins into one condition.
            TListaInteiros todas;
            for (int c = 0; c <= 15; ++c) todas.Itens.push_back(c);
            Prepara(SelectCondicao(FiltroEnsinoSaude(ctx, "A", "B", kEnsinoSaudeMarcados, &todas)),
                    caso + " FiltroEnsinoSaude todas");
        }
    }
    // The 5 states and 6 years make 30 rounds of 3 + 32 = 35 counted statements, plus up to 8 from
    // FiltroFonteAplicacao: between 1050 and 1290.
    EXPECT_GT(preparados, 1000);
}

// A few journal rows run through the education and health conditions: the rows that the rules'
// lists describe are the ones selected.
TEST_F(PreparaTextos, EnsinoSaudeSelecionaAsLinhasDasListas) {
    // RDB$DATABASE is Firebird's one-row system table, so each SELECT yields one row. UG must stay
    // unique, because the query joins B to A on it and a row then meets itself alone. Row 06 has
    // no CFPRO and an account under 3211, so the second part of the condition, through CFPRO_ANT,
    // is what reaches it.
    conexao_->ExecuteImmediate(
        "INSERT INTO CONDIA_TCE (UG, BALCO, CFPRO, CFPRO_ANT, TIPO_QVOR, FONTE_STN, COMPFR_STN, FUNCAO) "
        "SELECT '01', '33903000', '12.365.0001', NULL, 'CR', '1.540.0000', '1071', '12' FROM RDB$DATABASE UNION ALL "
        "SELECT '02', '33903000', '12.365.0001', NULL, 'CR', '1.540.0000', '1070', '12' FROM RDB$DATABASE UNION ALL "
        "SELECT '03', '33903000', '12.361.0001', NULL, 'EF', '1.540.0000', '1234', '12' FROM RDB$DATABASE UNION ALL "
        "SELECT '04', '33903000', '12.365.0001', NULL, 'CR', '1.540.0000', NULL, '12' FROM RDB$DATABASE UNION ALL "
        "SELECT '05', '33903000', '10.301.0001', NULL, NULL, '1.500.0000', '1002', '10' FROM RDB$DATABASE UNION ALL "
        "SELECT '06', '32110101', NULL, '12.365.0001', 'CR', '1.500.0000', '1001', NULL FROM RDB$DATABASE");
    struct Caso {
        int categoria;
        const char* ano;
        std::set<std::string> esperado;
    };
    // Row 01 has complement 1071 and row 02 has 1070, so category 4 gives 02 in 2025 and both in
    // 2026. The null complement of row 04 counts as 0 for category 7, while 1234 in row 03 passes
    // category 9.
    const Caso casos[] = {
        {4, "2025", {"02"}},          // Fundeb teachers: 54 with 1070 only
        {4, "2026", {"01", "02"}},    // and 540/546 with 1071, 1072
        {7, "2022", {"04"}},          // Fundeb others, day care: complement 0 only
        {9, "2022", {"03"}},          // Fundeb others, primary: any complement but 1070
        {11, "2022", {"05"}},         // health, own resources
        {0, "2024", {"06"}},          // day care own resources, carried over on 3211
        {0, "2019", {}},
    };
    for (const auto& c : casos) {
        const TContextoMSC ctx{c.ano, "SP", "SP", {}, {}};
        qvor::db::Query q(*conexao_);
        q.SetParamCheck(false);
        q.SetSQL("SELECT A.UG FROM CONDIA_TCE A LEFT JOIN CONDIA_TCE B ON B.UG = A.UG WHERE " +
                 FiltroEnsinoSaude(ctx, "A", "B", c.categoria, nullptr));
        q.Open();
        std::set<std::string> ugs;
        for (q.First(); !q.Eof(); q.Next()) ugs.insert(q.FieldByName("UG").AsString());
        EXPECT_EQ(ugs, c.esperado) << "categoria " << c.categoria << " em " << c.ano;
    }
    // The database is shared by the suite, so the rows are removed; EXPECT above lets the loop
    // reach this line after a mismatch.
    conexao_->ExecuteImmediate("DELETE FROM CONDIA_TCE");
}

}  // namespace
}  // namespace qvor::pcasp::msc
