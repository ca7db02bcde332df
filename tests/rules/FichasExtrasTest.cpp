// The sheet and extra-sheet checks on a small fixture: the completion of extra sheets, the emptiness
// checks, the divergence of a sheet from its extra sheet with its guidance, and the bank details.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VerificacoesTeste.h"

namespace qvor::rules {
namespace {

using Lista = std::vector<std::string>;

// Fixture of the sheet checks. It starts from sheets, extra sheets and code tables that agree with
// one another, so that a test spoils one thing, calls Roda and attributes what it gets to that
// change. Some runs also write to EXTRA or DESDIS; Valor reads that back.
class FichasExtras : public Verificacoes {
protected:
    void SetUp() override {
        Verificacoes::SetUp();
        auto& f = inst_.Fiscal();
        // Sheets, code tables, bank accounts and the court's chart are all emptied, as a leftover
        // row could bring a finding or supply a code that a test expects to be missing.
        for (const char* t : {"DESDIS", "RECDIS", "EXTRA", "VINGRUPO", "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO",
                              "FONTE_STN", "FONRO", "DESCON", "DESCON_DETALHE", "CONPLA_TCE"})
            f.ExecuteImmediate(std::string("DELETE FROM ") + t);
        // Every code of the fixture's sheets in its table.
        f.ExecuteImmediate("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (1, 0, '100')");
        // A code belongs to a group, so the row names both: 000 is valid within group 100.
        f.ExecuteImmediate("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (1, 0, '100', '000')");
        f.ExecuteImmediate("INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO) VALUES (1, 0, '1')");
        // Groups 1 and 2 both exist, so a test can make a sheet and its extra sheet differ in the
        // group without also raising the message on a code missing from its table.
        for (int i : {1, 2}) {
            const std::string n = std::to_string(i);
            f.ExecuteImmediate("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (" + n + ", 0, '" + n + "')");
        }
        f.ExecuteImmediate("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (1, 0, '01')");
        f.ExecuteImmediate("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (1, 0, '1500')");
        f.ExecuteImmediate("INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (1, 0, '1001')");
    }

    // A sheet (RECDIS or DESDIS) or an extra sheet with a complete classification unless changed after.
    void Ficha(const std::string& tabela, int pk, int ficha, int extra, const std::string& ehExtra = "N", int db = 0) {
        inst_.Fiscal().ExecuteImmediate(
            "INSERT INTO " + tabela +
            " (PK_" + tabela + ", DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, "
            "VINCODIGO, FONTE_STN) VALUES (" + std::to_string(pk) + ", " + std::to_string(db) + ", " + std::to_string(ficha) +
            ", 1, '" + ehExtra + "', " + std::to_string(extra) + ", '1', '1', '01', '1001', '100', '000', '1500')");
    }
    // The ledger account 218810101 is outside 3211, so these extra sheets are among those that
    // need a national-treasury source.
    void Extra(int pk, int extra, int db = 0) {
        inst_.Fiscal().ExecuteImmediate(
            "INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, "
            "FONTE_STN) VALUES (" + std::to_string(pk) + ", " + std::to_string(db) + ", " + std::to_string(extra) +
            ", 1, '218810101', '1', '1', '01', '1001', '100', '000', '1500')");
    }
    // NULL is not told apart from an empty string here; a test that expects NULL has the statement
    // turn it into a word with COALESCE. The connections are closed first, so that the value read
    // is the committed one.
    std::string Valor(const std::string& sql) {
        inst_.CloseAll();
        db::Query q(inst_.Fiscal());
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? "<none>" : q.FieldAt(0).AsString();
    }
    // The checks for a client of the state and year (with `particao`, the first of two bodies).
    Lista Roda(const std::string& uf, const std::string& ano, int particao = -1) {
        Cliente(uf, ano, "11.222.333/0001-44", particao >= 0);
        auto v = Cria(particao);
        Lista l = v->VERIFICACOES_DESCON_DETALHE();
        // The checker has to close its own connection before it returns.
        EXPECT_FALSE(v->GetConexao().IsOpen());
        return l;
    }
};

TEST_F(FichasExtras, ACleanFixtureGivesNothing) {
    Extra(1, 12);
    Ficha("DESDIS", 1, 9001, 12);
    Ficha("RECDIS", 1, 9001, 12);
    // Extra sheet 0 does not exist, and the sheet must not be reported as divergent for that.
    Ficha("DESDIS", 2, 5, 0);
    EXPECT_EQ(Roda("SP", "2026"), Lista{});
}

TEST_F(FichasExtras, TheDivergenceOfASheetFromItsExtraSheetWithItsGuidance) {
    Extra(1, 12);
    Ficha("DESDIS", 1, 9001, 12);
    // The update has no condition but runs before the rows of partition 1 are inserted, so it
    // reaches the extra sheet of partition 0 alone.
    inst_.Fiscal().ExecuteImmediate("UPDATE EXTRA SET FONGRUPO = '2'");
    // A sheet of another partition with the same numbers is not compared.
    Extra(2, 12, 1);
    // In partition 1 sheet 9001 and extra sheet 12 agree on group 1. If the comparison mixed the
    // partitions, this sheet would meet the extra sheet with group 2 and add an entry.
    Ficha("DESDIS", 2, 9001, 12, "N", 1);
    inst_.Fiscal().ExecuteImmediate("UPDATE EXTRA SET FONGRUPO = '1' WHERE DB = 1");
    // Heading and guidance make two entries: the second holds both the line of the sheet and its
    // solution, separated by line breaks inside the string. It names the field and both values, 1
    // on the sheet and 2 on the extra sheet.
    const Lista esperada{
        "Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de despesa !!!",
        "Ficha Desp. n.º 9001 --- Ficha Extra: 12 --- Entidade: 1  \r\nSolução Ficha Desp. n° 9001 - Verrifique, os dados do "
        "FONGRUPO da Ficha e da Ficha Extra, os mesmo estão em desacordo. FONGRUPO Ficha: 1, Ficha Extra: 2\r\n"};
    EXPECT_EQ(Roda("MG", "2026", 0), esperada);
    // A code missing from its table, and an empty field, name where it is corrected.
    inst_.Fiscal().ExecuteImmediate("UPDATE DESDIS SET FONCODIGO = '02' WHERE DB = 0");
    const Lista l = Roda("MG", "2026", 0);
    // A second fault of the same sheet lengthens its guidance and adds no entry, so the size stays
    // at 2 and the new sentence is searched for inside l[1].
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[1].find("O FONCODIGO informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de "
                        "Aplicação)\r\n"),
              std::string::npos);
}

TEST_F(FichasExtras, EmptyFieldsAndTheApplicationCode001) {
    Ficha("DESDIS", 1, 7, 0);
    Ficha("RECDIS", 1, 8, 0);
    Ficha("DESDIS", 2, 20, 0, "S");  // an extra-budgetary sheet below 9000 is out of scope
    // The update also empties sheet 20, which must stay out of the list. The blank in VINGRUPO
    // shows that a field of spaces counts as empty, like NULL.
    inst_.Fiscal().ExecuteImmediate("UPDATE DESDIS SET FONINDUSO = NULL, VINGRUPO = ' '");
    inst_.Fiscal().ExecuteImmediate("UPDATE RECDIS SET FONRO = NULL, VINGRUPO = '001', VINCODIGO = '001'");
    // For RO the pair 001 001 on sheet 8 is no finding. The revenue sheets come before the expense
    // sheets, and each empty field has a heading of its own, so sheet 7 appears twice.
    EXPECT_EQ(Roda("RO", "2018"),
              (Lista{"As seguintes fichas de receita estão com a fonte detalhada vazia !!!", "Ficha n.º 8 --- Entidade: 1",
                     "As seguintes fichas de despesa estão com a fonte iduso vazio !!!", "Ficha n.º 7 --- Entidade: 1",
                     "As seguintes fichas de despesa estão com a vínculo grupo vazio !!!", "Ficha n.º 7 --- Entidade: 1"}));
    const Lista sp = Roda("SP", "2018");
    // The same rows for SP start with the heading on 001 001, which is checked for this state
    // ahead of the empty fields.
    EXPECT_EQ(sp.front(), "As seguintes fichas de receita estão com a vínculo 001 001. Este vínculo é inválido para o MURAVE !!!");
    EXPECT_EQ(sp[1], "Ficha n.º 8 --- Entidade: 1");
    // From 2027 the code 001 is written 0001.
    const Lista sp2027 = Roda("SP", "2027");
    EXPECT_EQ(std::count(sp2027.begin(), sp2027.end(),
                         "As seguintes fichas de receita estão com a vínculo 001 001. Este vínculo é inválido para o MURAVE !!!"),
              0);
    // With 0001 the finding is back. The heading keeps its wording "001 001" although the code is
    // now four digits long.
    inst_.Fiscal().ExecuteImmediate("UPDATE RECDIS SET VINCODIGO = '0001'");
    const Lista de2027 = Roda("SP", "2027");
    EXPECT_NE(std::find(de2027.begin(), de2027.end(),
                        "As seguintes fichas de receita estão com a vínculo 001 001. Este vínculo é inválido para o MURAVE !!!"),
              de2027.end());
}

TEST_F(FichasExtras, ExtraSheetsAreCompletedFromTheirSheetsAndCommitted) {
    Extra(1, 12);
    Extra(2, 13);
    // Extra sheet 12 loses two fields and 13 loses one. The first can be filled from revenue sheet
    // 9001, the second from expense sheet 9002.
    inst_.Fiscal().ExecuteImmediate("UPDATE EXTRA SET FONINDUSO = NULL, FONRO = NULL WHERE EXTRA = 12");
    inst_.Fiscal().ExecuteImmediate("UPDATE EXTRA SET FONGRUPO = NULL WHERE EXTRA = 13");
    Ficha("RECDIS", 1, 9001, 12);
    Ficha("DESDIS", 1, 9002, 13);
    // Completing an extra sheet is not reported; the database alone shows it. The completion comes
    // before the emptiness checks and comparisons, which then find nothing.
    EXPECT_EQ(Roda("MG", "2018"), Lista{});
    EXPECT_EQ(Valor("SELECT FONINDUSO || '/' || FONRO FROM EXTRA WHERE EXTRA = 12"), "1/1001");
    // Only when some extra sheet was completed from a revenue sheet is one completed from an expense sheet.
    EXPECT_EQ(Valor("SELECT COALESCE(FONGRUPO, 'vazio') FROM EXTRA WHERE EXTRA = 13"), "1");
    // Extra sheet 12 is complete by now, so this run completes nothing from a revenue sheet, and
    // 13 stays empty although sheet 9002 still has its group.
    inst_.Fiscal().ExecuteImmediate("UPDATE EXTRA SET FONGRUPO = NULL WHERE EXTRA = 13");
    EXPECT_EQ(Roda("MG", "2018"), Lista{});  // a NULL on one side is no divergence
    EXPECT_EQ(Valor("SELECT COALESCE(FONGRUPO, 'vazio') FROM EXTRA WHERE EXTRA = 13"), "vazio");
}

TEST_F(FichasExtras, AFailedCorrectionUndoesTheOthersAndPassesOn) {
    Extra(1, 12);
    // Two empty fields, so that there are two corrections: one the database accepts and one it
    // refuses.
    inst_.Fiscal().ExecuteImmediate("UPDATE EXTRA SET FONINDUSO = NULL, FONGRUPO = NULL");
    Ficha("RECDIS", 1, 9001, 12);
    auto& f = inst_.Fiscal();
    f.ExecuteImmediate("CREATE EXCEPTION E_FIXTURE_GRUPO 'grupo recusado'");
    // The trigger lets an update through as long as the group stays NULL. Filling FONINDUSO can
    // succeed, and filling FONGRUPO raises the exception.
    f.ExecuteImmediate("CREATE TRIGGER T_FIXTURE_GRUPO FOR EXTRA BEFORE UPDATE AS BEGIN IF (NEW.FONGRUPO IS NOT NULL) THEN "
                       "EXCEPTION E_FIXTURE_GRUPO; END");
    inst_.CloseAll();
    // Roda is bypassed because the exception would leave it before the test could look at the
    // checker's connection.
    Cliente("MG", "2018");
    auto v = Cria();
    // Here the failure reaches the caller as an exception, unlike the conference of extra
    // commitments, which turns it into an entry of its list.
    EXPECT_ANY_THROW(v->VERIFICACOES_DESCON_DETALHE());
    // The connection must be closed on the way out of a failure too.
    EXPECT_FALSE(v->GetConexao().IsOpen());
    // FONINDUSO is empty again: the corrections stand or fall together in one transaction.
    EXPECT_EQ(Valor("SELECT COALESCE(FONINDUSO, 'vazio') FROM EXTRA"), "vazio");
}

TEST_F(FichasExtras, TheDetailedSourceIsAlignedWhereTheSettingAsks) {
    Extra(1, 12);
    Ficha("DESDIS", 1, 9001, 12);
    Ficha("DESDIS", 2, 9002, 12);
    inst_.Fiscal().ExecuteImmediate("UPDATE DESDIS SET FONRO = NULL");
    EXPECT_EQ(Roda("MG", "2018").size(), 3u);  // two divergent sheets under one heading, nothing aligned
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESDIS WHERE FONRO IS NULL"), "2");
    // The setting is looked up by module and parameter, and its value is accepted with blanks
    // around the "S".
    inst_.Fiscal().ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 0, "
                                    "'CONTAS', 'HABIL_FONRO', ' S ')");
    // The alignment comes before the checks of the same run, so the two sheets that were just
    // reported no longer appear.
    EXPECT_EQ(Roda("MG", "2018"), Lista{});
    // Both sheets now have 1001, the detailed source of their extra sheet 12.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESDIS WHERE FONRO = '1001'"), "2");
}

TEST_F(FichasExtras, NationalTreasurySourcesAndTheFinancialSurplusIdentifier) {
    Extra(1, 12);
    inst_.Fiscal().ExecuteImmediate("UPDATE EXTRA SET FONTE_STN = NULL");
    Ficha("DESDIS", 1, 9001, 12);
    inst_.Fiscal().ExecuteImmediate("UPDATE DESDIS SET FONTE_STN = NULL");  // the same on both: no divergence
    auto& f = inst_.Fiscal();
    f.ExecuteImmediate("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '77', 1)");
    // The detail has no FONTE_STN and has ISF "P". These are two separate findings, and the second
    // one also needs the court account 111111111 to be in the chart.
    f.ExecuteImmediate("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, CONTADNUM, FK_DESCON, BALCO_TCE, "
                       "BALCO_QVOR, ISF) VALUES (1, 0, '77', '1', 5, 1, '111111111', '311410000', 'P')");
    // In 2018 neither the missing sources nor the "P" is a finding.
    EXPECT_EQ(Roda("MG", "2018"), Lista{});
    const Lista esperada{"As seguintes Fichas Extras estão com a Fonte STN vazia!!! ", "Extra n.º 12 --- Entidade: 1",
                         "Detalhamentos de Contas Bancárias estão com a Fonte STN vazia!!! ",
                         "Solução: Informe a Fonte STN para o Detalhamento da Conta através do cadastro de Conta Bancária.",
                         "Conta n.º 77 --- Entidade: 1"};
    // The same five entries are expected for three pairs of state and year, as the sources are
    // asked for in each of them.
    EXPECT_EQ(Roda("MG", "2023"), esperada);
    EXPECT_EQ(Roda("MT", "2024"), esperada);
    EXPECT_EQ(Roda("SP", "2022"), esperada);
    Lista comSuperavit = esperada;
    comSuperavit.push_back("ERRO: Existe Detalhamento de Aplicação Financeira (Conta Bancária) ou sua Conta Contábil com "
                           "\"Identificador Superávit Financeiro\" igual a \"P\" ");
    comSuperavit.push_back("A partir de 2023 não é mais permitido!");
    EXPECT_EQ(Roda("SP", "2023"), esperada);  // the detail's court account is not in the chart
    // The chart row has no identifier of its own, so the "P" that is now reported can come from
    // the detail alone. The new heading, its explanation and the detail follow the entries on the
    // sources.
    f.ExecuteImmediate("INSERT INTO CONPLA_TCE (BALCO, TIPO, DB) VALUES ('111111111', 'A', 0)");
    comSuperavit.push_back("Conta Bancária n.º 77 --- Detalhamento Número: 5");
    EXPECT_EQ(Roda("SP", "2023"), comSuperavit);
}

// An extra-budgetary sheet is checked from number 9000 on, by the emptiness checks and by the alignment of the
// detailed source alike: 8999 is neither listed nor aligned.
TEST_F(FichasExtras, ExtraBudgetarySheetsAreCheckedFrom9000) {
    Extra(1, 12);
    // The two sheets stand on either side of the limit and share the same faults, so a difference
    // in the result comes from the number.
    Ficha("DESDIS", 1, 9000, 12, "S");
    Ficha("DESDIS", 2, 8999, 12, "S");
    auto& f = inst_.Fiscal();
    // With no group on the extra sheet the blank group of the sheets is no divergence, and it is
    // not filled in either, since the fixture has no revenue sheet to start the completion.
    f.ExecuteImmediate("UPDATE EXTRA SET FONGRUPO = NULL");
    f.ExecuteImmediate("UPDATE DESDIS SET FONGRUPO = ' '");
    // Sheet 8999 alone lacks its detailed source. With the setting switched on below, it would get
    // 1001 from extra sheet 12 if it were in scope.
    f.ExecuteImmediate("UPDATE DESDIS SET FONRO = NULL WHERE FICHA = 8999");
    f.ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 0, 'CONTAS', "
                       "'HABIL_FONRO', 'S')");
    EXPECT_EQ(Roda("MG", "2018"),
              (Lista{"As seguintes fichas de despesa estão com a fonte grupo vazio !!!", "Ficha n.º 9000 --- Entidade: 1"}));
    EXPECT_EQ(Valor("SELECT COALESCE(FONRO, 'vazio') FROM DESDIS WHERE FICHA = 8999"), "vazio");
}

// Extra sheets of ledger 3211 need no national-treasury source; a bank detail is refused when its court
// account carries the identifier "P", though the detail itself has none.
TEST_F(FichasExtras, ExtraSheetsOfLedger3211AndTheChartsSurplusIdentifier) {
    Extra(1, 12);
    Extra(2, 13);
    auto& f = inst_.Fiscal();
    f.ExecuteImmediate("UPDATE EXTRA SET FONTE_STN = NULL");
    // Extra sheet 12 moves to ledger 3211 and is exempt, while 13 keeps 218810101 and must be
    // listed, though both lack the source.
    f.ExecuteImmediate("UPDATE EXTRA SET BALCO = '321110000' WHERE EXTRA = 12");
    f.ExecuteImmediate("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '77', 1)");
    // The detail has its source, which keeps that heading out of the list, and no ISF, so that the
    // "P" has to come from the chart row inserted next.
    f.ExecuteImmediate("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, CONTADNUM, FK_DESCON, BALCO_TCE, "
                       "BALCO_QVOR, FONTE_STN) VALUES (1, 0, '77', '1', 5, 1, '111111111', '311410000', '1500')");
    f.ExecuteImmediate("INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, DB) VALUES ('111111111', 'A', 'P', 0)");
    EXPECT_EQ(Roda("SP", "2023"),
              (Lista{"As seguintes Fichas Extras estão com a Fonte STN vazia!!! ", "Extra n.º 13 --- Entidade: 1",
                     "ERRO: Existe Detalhamento de Aplicação Financeira (Conta Bancária) ou sua Conta Contábil com "
                     "\"Identificador Superávit Financeiro\" igual a \"P\" ",
                     "A partir de 2023 não é mais permitido!", "Conta Bancária n.º 77 --- Detalhamento Número: 5"}));
}

// The guidance's look-up of a sheet and the sheets of its extra sheet, restated as the union of its two
// halves: over sheets that share an extra sheet, differ from it, lack their code or their extra sheet, and
// over two partitions, it finds the rows the single condition "FICHA = F OR EXTRA = E" found (the first of
// them where that statement was distinct).
TEST_F(FichasExtras, TheGuidancesLookUpFindsTheRowsOfTheSingleCondition) {
    Extra(1, 12);
    Extra(2, 13);
    Extra(3, 12, 1);
    Ficha("DESDIS", 1, 9001, 12);
    Ficha("DESDIS", 2, 9002, 12);
    Ficha("DESDIS", 3, 9003, 13);
    Ficha("DESDIS", 4, 9004, 14);  // no extra sheet 14
    Ficha("DESDIS", 5, 9001, 12, "N", 1);
    auto& f = inst_.Fiscal();
    // Sheet 9002 shares extra sheet 12 with 9001 but differs from it. Its code 001 is not in
    // VINCODIGO, so the joined code column is NULL for that row.
    f.ExecuteImmediate("UPDATE DESDIS SET FONGRUPO = '2', VINCODIGO = '001', FONRO = NULL WHERE PK_DESDIS = 2");
    f.ExecuteImmediate("UPDATE DESDIS SET FONCODIGO = '02', FONTE_STN = '1501' WHERE PK_DESDIS = 3");
    // Key 2 is extra sheet 13, which now lacks one field and differs from sheet 9003 in another.
    f.ExecuteImmediate("UPDATE EXTRA SET FONINDUSO = NULL, FONGRUPO = '3' WHERE PK_EXTRA = 2");
    // Runs a statement and turns each row into one string. With soPrimeira it keeps just the first
    // row in the order the server gives; otherwise it sorts and removes duplicates, because UNION
    // drops equal rows and the single condition without DISTINCT does not.
    auto linhas = [&](const std::string& sql, int ficha, int extra, bool soPrimeira) {
        inst_.CloseAll();
        db::Query q(inst_.Fiscal());
        q.SetSQL(sql);
        q.ParamByName("FICHA").SetInteger(ficha);
        q.ParamByName("EXTRA").SetInteger(extra);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            // NULL gets a text of its own and each value ends with a bar, so that NULL differs
            // from an empty string and neighbouring values cannot run together.
            for (int i = 0; i < q.FieldCount(); ++i) l += (q.FieldAt(i).IsNull() ? "<NULL>" : q.FieldAt(i).AsString()) + "|";
            r.push_back(l);
            if (soPrimeira) break;
        }
        if (!soPrimeira) {
            std::sort(r.begin(), r.end());
            r.erase(std::unique(r.begin(), r.end()), r.end());
        }
        return r;
    };
    for (const char* campo : {"VINGRUPO", "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONTE_STN", "FONRO"}) {
        const std::string c = campo;
        // VINGRUPO is the odd one out: its statement uses inner joins and has no DISTINCT, whereas
        // the other six use left joins and are distinct.
        const bool interna = c == "VINGRUPO";
        const std::string juncao = interna ? " INNER JOIN " : " LEFT JOIN ";
        // Builds the part both forms share. Field and code table have the same name, so one string
        // serves for both. The join to the extra sheet is a parameter because the second half of
        // the union needs another one.
        auto corpo = [&](const std::string& juncaoExtra) {
            std::string sql = " A." + c + " AS VALOR_A, B." + c + " AS VALOR_B, V." + c + " AS VALOR_C FROM DESDIS A" +
                              juncaoExtra + "EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB = A.DB" +
                              juncao + c + " V ON V." + c + " = A." + c + " AND V.DB = A.DB";
            // A code is identified within its group, so this table is joined on the group as well.
            if (c == "VINCODIGO") sql += " AND V.VINGRUPO = A.VINGRUPO";
            return sql;
        };
        // Each statement is compared without a partition and restricted to partition 0. For 9001
        // and 12 in FONGRUPO, the first gives 1|1|1|, 2|1|2| and, from partition 1, which has no
        // code rows, 1|1|<NULL>|; the second gives the first two.
        for (const std::string& filtro : {std::string(), std::string("  AND A.DB = 0 ")}) {
            const std::string antiga = std::string("SELECT ") + (interna ? "" : "DISTINCT ") + corpo(juncao) +
                                       " WHERE (A.FICHA = :FICHA OR B.EXTRA = :EXTRA) " + filtro;
            // The half by sheet number keeps the join of the single condition, so a sheet without
            // an extra sheet is still found where that is a left join. The half by extra sheet can
            // use an inner join without losing rows, since a row that meets B.EXTRA = :EXTRA has
            // its extra sheet.
            const std::string nova = "SELECT" + corpo(juncao) + " WHERE A.FICHA = :FICHA " + filtro + " UNION SELECT" +
                                     corpo(" INNER JOIN ") + " WHERE B.EXTRA = :EXTRA " + filtro;
            for (const auto& [ficha, extra] : std::vector<std::pair<int, int>>{{9001, 12}, {9002, 12}, {9003, 13}, {9004, 14}}) {
                SCOPED_TRACE(c + " " + std::to_string(ficha) + "/" + std::to_string(extra) + filtro);
                // The rows of the single condition are the reference. They must not be empty, or
                // two statements that both find nothing would pass as equal.
                const auto todas = linhas(antiga, ficha, extra, false);
                // For VINGRUPO the inner join drops sheet 9004, and no row has extra sheet 14, so
                // an empty result is right in this one case.
                if (!(interna && ficha == 9004)) {  // 9004 has no extra sheet
                    EXPECT_FALSE(todas.empty());
                }
                EXPECT_EQ(linhas(nova, ficha, extra, false), todas);
                if (!interna) {
                    // The first row is compared for the distinct statements alone. For VINGRUPO
                    // the single condition gives no order to hold to, and the comparison of the
                    // sorted rows above is enough.
                    EXPECT_EQ(linhas(nova, ficha, extra, true), linhas(antiga, ficha, extra, true));
                }
            }
        }
    }
}

}  // namespace
}  // namespace qvor::rules
