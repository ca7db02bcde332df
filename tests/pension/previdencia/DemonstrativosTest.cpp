// The DRPA and DREI statements on a fixture database: the checks in their order and with their messages,
// the writes (partition, keys), the deletion question and the DRPA import from the month's budget data.
#include "FixturePrevidencia.h"

#include "platform/db/Decimal.h"

namespace {

using namespace qvor;
using pension::TipoMsg;
using Previdencia = testes::FixturePrevidencia;

// Eight lines, each with a forecast and a collected amount: sixteen fields. A row with all of them
// filled lets a test spoil one field and know which one caused the refusal.
const char* const kValores[] = {"CPA_PREVISTO", "CPA_RECEBIDO", "CSE_PREVISTO",  "CSE_RECEBIDO",  "PAR_PREVISTO",
                                "PAR_RECEBIDO", "AEQ_PREVISTO", "AEQ_RECEBIDO",  "ACO_PREVISTO",  "ACO_RECEBIDO",
                                "ACODF_PREVISTO", "ACODF_RECEBIDO", "CPR_PREVISTO", "CPR_RECEBIDO", "RCMT_PREVISTO",
                                "RCMT_RECEBIDO"};

// Holds the helpers for one row in editing: NovaLinha opens it valid and Define then changes a
// single field. The row stays open until it is saved or cancelled.
class PrevRegDrpa : public Previdencia {
protected:
    // A new row of the month with every value 10.00.
    void NovaLinha(const std::string& mes) {
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(prev->DRPA_Inserir(msg, tipo));
        prev->CdsDrpa.FieldByName("MESREF").SetString(mes);
        for (const char* c : kValores) prev->CdsDrpa.FieldByName(c).SetDecimal(db::Decimal::Parse("10.00"));
    }
    // A null text clears the field to NULL, which the checks treat differently from a zero: empty
    // gives "deve ser informado", a bad amount gives "inválido".
    void Define(const char* campo, const char* valor) {
        db::Field& f = prev->CdsDrpa.FieldByName(campo);
        if (valor) f.SetDecimal(db::Decimal::Parse(valor));
        else f.Clear();
    }
};

// One month goes through its whole life: inserted, refused when repeated, changed, and listed
// apart from another partition.
TEST_F(PrevRegDrpa, SavesTheMonthOnceWithItsPartitionAndKey) {
    prev->AbreDrpa();
    NovaLinha("03");
    // NovaLinha does not set the entity; DRPA_Inserir has already put the current one, 7, in the
    // new row.
    EXPECT_EQ(prev->CdsDrpa.FieldByName("EMPRESA").AsInteger(), 7);
    ASSERT_TRUE(prev->DRPA_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(msg, "Registro Saldo com Sucesso!!!");
    EXPECT_EQ(tipo, TipoMsg::Informacao);
    // The partition and the primary key are not set by the test either, so the save or the
    // insertion must have filled them.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DRPA WHERE EMPRESA = 7 AND MESREF = '03' AND DB = 0 AND PK_ZMV_DRPA > 0"), 1);
    EXPECT_EQ(prev->CdsDrpa.RecordCount(), 1);  // the list was reopened

    NovaLinha("03");
    EXPECT_FALSE(prev->DRPA_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Mês de referência já informado para a Entidade \"7\" !!!");
    EXPECT_EQ(tipo, TipoMsg::Aviso);
    // A refused save leaves the row open. It has to be dropped here so that the change below works
    // on the stored month and not on the repeated one.
    prev->DRPA_Cancelar(msg, tipo);

    // a change of the month's row never meets the repetition check
    ASSERT_TRUE(prev->DRPA_Alterar(msg, tipo));
    prev->CdsDrpa.FieldByName("OBS").SetString("Observação do mês");
    ASSERT_TRUE(prev->DRPA_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(Valor("SELECT OBS FROM ZMV_DRPA WHERE MESREF = '03'"), "Observação do mês");
    // another partition's rows are not listed
    Executa("INSERT INTO ZMV_DRPA (PK_ZMV_DRPA, DB, EMPRESA, MESREF) VALUES (-1, 1, 7, '04')");
    prev->AbreDrpa();
    EXPECT_EQ(prev->CdsDrpa.RecordCount(), 1);
}

// The screen's check and the save's check are separate and do not agree on every field, so each
// case lists both messages.
TEST_F(PrevRegDrpa, ValueChecksOfTheSaveAndOfTheScreen) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* salva;  // the save's message ("" accepted)
        const char* tela;   // the screen's message ("" accepted)
    };
    // The limit of the sign rule lies between -0.004, which is accepted, and -0.01, a whole cent,
    // which is refused. An empty ACODF_PREVISTO or RCMT_RECEBIDO stops only the screen, while a
    // negative CPA_RECEBIDO or CPR_RECEBIDO stops only the save.
    const Caso casos[] = {
        {"CPA_RECEBIDO", "-0.004", "", ""},
        {"CPA_RECEBIDO", "-0.01", "Valor de \"Contribuição Patronal Arrecadada\" informado é inválido!!!", ""},
        {"PAR_RECEBIDO", nullptr, "\"Parcelamento Arrecadado\" deve ser informado!!!!!!",
         "\"Parcelamento Arrecadado\" deve ser informado!!!!!!"},
        {"CPR_RECEBIDO", "-1", "Valor de \"Compensação Previdênciaria Arrecadado\" informado é inválido!!!", ""},
        {"AEQ_PREVISTO", nullptr, "\"Aporte para Equacionamento do Déficit Atuarial Previsto\" deve ser informado!!!",
         "\"Aporte para Equacionamento do Déficit Atuarial Previsto\" deve ser informado!!!"},
        {"ACODF_RECEBIDO", "-5", "", ""},
        {"RCMT_PREVISTO", "-3", "", ""},
        {"ACODF_PREVISTO", nullptr, "", "\"Aporte para Cobertura de Déficit Financeiro Previsto\" deve ser informado!!!"},
        {"RCMT_RECEBIDO", nullptr, "", "Repasse para Cobertura de Mantidos Pelo Tesouro Arrecadado\" deve ser informado!!!"},
        {"CPA_PREVISTO", "-1", "", ""},  // after 2020 the save has no sign rule for it
    };
    prev->AbreDrpa();
    // Moves on only after a successful save, since a saved month cannot be repeated. The first
    // case takes "01"; the four refused after it all try "02", which the case of -5 finally takes;
    // the last case ends in "06".
    int mes = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + (c.valor ? c.valor : "(vazio)"));
        char m[12];
        // The month is text with two digits, 1 becoming "01"; twelve bytes hold any int with its
        // sign and terminator.
        std::snprintf(m, sizeof m, "%02d", mes);
        NovaLinha(m);
        Define(c.campo, c.valor);
        // Asked before the save, while the row is still in editing; a successful save reopens the
        // list.
        EXPECT_EQ(prev->DRPA_ChecaTela().mensagem, c.tela);
        const bool gravou = prev->DRPA_Salvar(msg, tipo);
        EXPECT_EQ(gravou, std::string(c.salva).empty());
        // A successful save leaves its own text in msg, so success is compared as the empty text
        // that stands for "accepted" in the table.
        EXPECT_EQ(gravou ? std::string() : msg, c.salva);
        if (gravou) ++mes;
        else prev->DRPA_Cancelar(msg, tipo);
    }
    // Of the saved rows only the one with -5 is below zero in this column, since the others carry
    // the 10.00 of NovaLinha; the query therefore finds a single value.
    EXPECT_EQ(Valor("SELECT ACODF_RECEBIDO FROM ZMV_DRPA WHERE ACODF_RECEBIDO < 0"), "-5");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DRPA WHERE RCMT_PREVISTO = -3"), 1);
}

// The employer's forecast changes its rule between 2020 and 2021: the screen refuses a zero in
// 2021 and lets it pass in 2020, while the save refuses a negative in 2020.
TEST_F(PrevRegDrpa, EmployerContributionRuleByFiscalYear) {
    prev->AbreDrpa();
    Exercicio("2021");
    NovaLinha("01");
    Define("CPA_PREVISTO", "0");
    EXPECT_EQ(prev->DRPA_ChecaTela().mensagem, "\"Contribuição Patronal Prevista\" informado é inválido!!!");
    // The result names the field as well as the message, so a caller can tell which one was
    // refused.
    EXPECT_EQ(prev->DRPA_ChecaTela().campo, "CPA_PREVISTO");
    prev->DRPA_Cancelar(msg, tipo);

    Exercicio("2020");
    NovaLinha("01");
    Define("CPA_PREVISTO", "0");
    // Mind the sense of this result: it is false when the screen has nothing to object to, the
    // reverse of DRPA_Salvar, which is true on success.
    EXPECT_FALSE(prev->DRPA_ChecaTela());
    Define("CPA_PREVISTO", "-1");
    EXPECT_FALSE(prev->DRPA_ChecaTela());
    EXPECT_FALSE(prev->DRPA_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Valor de \"Contribuição Patronal Prevista\" informado é inválido!!!");
    // The row refused just above is still open: correcting the field and saving again is enough,
    // with no new insertion.
    Define("CPA_PREVISTO", "0");
    EXPECT_TRUE(prev->DRPA_Salvar(msg, tipo)) << msg;
}

// Three outcomes: an empty list is refused with a message, "Não" keeps the row, and "Sim" removes
// it.
TEST_F(PrevRegDrpa, DeletionAsksFirst) {
    prev->AbreDrpa();
    EXPECT_FALSE(prev->DRPA_Excluir(msg, tipo));
    EXPECT_EQ(msg, "Não há registros para Excluir!!!");
    NovaLinha("05");
    ASSERT_TRUE(prev->DRPA_Salvar(msg, tipo));
    // Forgets the dialogs recorded so far, so that the count below covers this deletion only.
    dialogos.Limpa();
    // The answer has to be set before the call, because the question is asked and answered inside
    // DRPA_Excluir.
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_FALSE(prev->DRPA_Excluir(msg, tipo));
    // Declining is not an error: the result is false but the message is empty, so there is nothing
    // to show.
    EXPECT_EQ(msg, "");
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Deseja realmente Excluir o registro selecionado!!!");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DRPA"), 1);
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_TRUE(prev->DRPA_Excluir(msg, tipo));
    EXPECT_EQ(msg, "Registro Excluido com Sucesso!!!");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DRPA"), 0);
}

// Adds budget data to the fixture for the import. Forecasts reach their account through
// PREREC.FK_FICHARECORC, with one column per month; collections reach theirs through FICHA, with a
// date.
class PrevRegDrpaImportacao : public PrevRegDrpa {
protected:
    // The rows of 999 and 1000 must never enter a sum. They belong to entity 8, to partition 1, to
    // March 2025 or to April 2026, and each is large enough to show at once in the result. The 5
    // in VABRIL does the same for the month's column.
    std::vector<std::string> LinhasExercicio() const override {
        return {
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (11, 0, 7, '1215.02.01')",
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (12, 0, 7, '7215.02.10')",
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (13, 0, 7, '1215.01.00')",
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (14, 0, 8, '1215.02.01')",
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (15, 0, 7, '1999.03.00')",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO, VABRIL) VALUES (21, 0, 11, 100.10, 5)",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO) VALUES (22, 0, 12, 50)",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO) VALUES (23, 0, 13, 7.25)",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO) VALUES (24, 0, 14, 999)",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO) VALUES (25, 1, 15, 999)",
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE) VALUES (31, 0, 301, 7, '1215.02.01')",
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE) VALUES (32, 0, 302, 7, '1215.51.00')",
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE) VALUES (33, 0, 303, 8, '1215.02.01')",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (41, 0, 301, '2026-03-15', 30)",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (42, 0, 301, '2025-03-15', 1000)",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (43, 0, 301, '2026-04-01', 1000)",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (44, 0, 302, '2026-03-31', 12.5)",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (45, 0, 303, '2026-03-10', 1000)",
        };
    }
};

TEST_F(PrevRegDrpaImportacao, FillsFiveLinesFromTheMonthOfTheFiscalYear) {
    prev->AbreDrpa();
    NovaLinha("03");
    // These fields lie outside the five imported lines. They get values other than the 10.00 of
    // NovaLinha, and one NULL, so that an import touching them would be noticed.
    Define("ACO_PREVISTO", "1.11");
    Define("ACODF_RECEBIDO", "2.22");
    Define("RCMT_PREVISTO", nullptr);
    prev->CdsDrpa.FieldByName("OBS").SetString("nota");
    ASSERT_TRUE(prev->DRPA_Importar("03", msg, tipo)) << msg;
    auto v = [&](const char* c) { return prev->CdsDrpa.FieldByName(c).AsDecimal().ToString(2); };
    // Two accounts feed this line: 100.10 from 1215.02.01 and 50 from 7215.02.10. The 999 under
    // the same code belongs to entity 8.
    EXPECT_EQ(v("CPA_PREVISTO"), "150.10");
    EXPECT_EQ(v("CPA_RECEBIDO"), "30.00");  // the collection of March 2025 does not count
    EXPECT_EQ(v("CSE_PREVISTO"), "7.25");
    // The row held 10.00 here: a line without data is overwritten with zero, not left as it was.
    EXPECT_EQ(v("CSE_RECEBIDO"), "0.00");
    EXPECT_EQ(v("PAR_PREVISTO"), "0.00");
    // Comes from the collection dated 31 March, so the last day of the month is included.
    EXPECT_EQ(v("PAR_RECEBIDO"), "12.50");
    EXPECT_EQ(v("AEQ_PREVISTO"), "0.00");
    EXPECT_EQ(v("CPR_PREVISTO"), "0.00");  // the forecast of another partition
    EXPECT_EQ(v("ACO_PREVISTO"), "1.11");
    EXPECT_EQ(v("ACODF_RECEBIDO"), "2.22");
    EXPECT_TRUE(prev->CdsDrpa.FieldByName("RCMT_PREVISTO").IsNull());
    EXPECT_EQ(prev->CdsDrpa.FieldByName("OBS").AsString(), "nota");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DRPA"), 0);  // nothing written until confirmed
}

// A fiscal year that is no number fails the import: no line is filled with zeros.
TEST_F(PrevRegDrpaImportacao, AnoQueNaoENumeroNaoImporta) {
    prev->AbreDrpa();
    NovaLinha("03");
    // Differs both from the 10.00 of a new row and from the 30.00 the import would bring, so an
    // unchanged 4.40 shows that the field was not written.
    Define("CPA_RECEBIDO", "4.40");
    // The year is spoiled only after the row is open, so that the import is the step that meets
    // it.
    Exercicio("20X6");
    EXPECT_FALSE(prev->DRPA_Importar("03", msg, tipo));
    // The failure comes back as a message starting with "Erro: " and quoting the bad year, not as
    // an exception reaching the caller.
    EXPECT_EQ(msg.rfind("Erro: ", 0), 0u) << msg;
    EXPECT_NE(msg.find("20X6"), std::string::npos) << msg;
    EXPECT_EQ(prev->CdsDrpa.FieldByName("CPA_RECEBIDO").AsDecimal().ToString(2), "4.40");
}

// Sums read and stored as decimals: amounts beyond what binary floating point holds to the cent, and
// cents whose binary forms round the wrong way, come out exact.
class PrevRegDrpaValoresExatos : public PrevRegDrpa {
protected:
    // A double near 1234567890123456 moves in steps of 0.25, so adding 0.01 to the first forecast
    // would be lost; in decimals the sum ends in .79. The collections of 0.005 and 2.675 test the
    // rounding of half cents.
    std::vector<std::string> LinhasExercicio() const override {
        return {
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (11, 0, 7, '1215.02.01')",
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (12, 0, 7, '7215.02.10')",
            "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE) VALUES (13, 0, 7, '1215.01.00')",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO) VALUES (21, 0, 11, 1234567890123456.78)",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO) VALUES (22, 0, 12, 0.01)",
            "INSERT INTO PREREC (PK_PREREC, DB, FK_FICHARECORC, VMARCO) VALUES (23, 0, 13, 0.29)",
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE) VALUES (31, 0, 301, 7, '1215.02.01')",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (41, 0, 301, '2026-03-15', 1.00)",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (42, 0, 301, '2026-03-16', 0.005)",
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (43, 0, 301, '2026-03-17', 2.675)",
        };
    }
};

TEST_F(PrevRegDrpaValoresExatos, SumsKeepEveryCent) {
    prev->AbreDrpa();
    NovaLinha("03");
    ASSERT_TRUE(prev->DRPA_Importar("03", msg, tipo)) << msg;
    auto v = [&](const char* c) { return prev->CdsDrpa.FieldByName(c).AsDecimal().ToString(2); };
    // the collections as the two-decimal column stores them (1.01 and 2.68), summed
    const std::string recebido = Valor("SELECT SUM(VAREC) FROM RECEIT");
    struct Caso {
        const char* campo;
        std::string valor;
    };
    // The collected amount is compared with the database's own sum, so the import must agree with
    // what the column really holds.
    const Caso casos[] = {{"CPA_PREVISTO", "1234567890123456.79"}, {"CSE_PREVISTO", "0.29"}, {"CPA_RECEBIDO", recebido}};
    for (const Caso& c : casos) EXPECT_EQ(v(c.campo), c.valor) << c.campo;
    // Fixes that sum as well: 1.00 + 0.01 + 2.68. As a double 2.675 lies just below the half cent
    // and would round to 2.67.
    EXPECT_EQ(recebido, "3.69");
    // and stored as they are
    ASSERT_TRUE(prev->DRPA_Salvar(msg, tipo)) << msg;
    // Read back as text from the table, so a loss on the way into the database would show even if
    // the fields in memory were exact.
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(std::string("SELECT ") + c.campo + " FROM ZMV_DRPA WHERE MESREF = '03'"), c.valor) << c.campo;
}

// No data for the month is not a failure: the import succeeds and puts 0.00 over the 10.00 of all
// five lines, both sides.
TEST_F(PrevRegDrpa, ImportOfAMonthWithoutDataGivesZeros) {
    prev->AbreDrpa();
    NovaLinha("03");
    // This line is not imported, so its 4.00 must remain.
    Define("ACO_RECEBIDO", "4.00");
    ASSERT_TRUE(prev->DRPA_Importar("03", msg, tipo)) << msg;
    for (const char* linha : {"CPA", "CSE", "PAR", "AEQ", "CPR"})
        for (const char* lado : {"_PREVISTO", "_RECEBIDO"})
            EXPECT_EQ(prev->CdsDrpa.FieldByName(std::string(linha) + lado).AsDecimal().ToString(2), "0.00") << linha << lado;
    EXPECT_EQ(prev->CdsDrpa.FieldByName("ACO_RECEBIDO").AsDecimal().ToString(2), "4.00");
}

// ---- DREI -------------------------------------------------------------------------------------------

class PrevRegDrei : public Previdencia {
protected:
    // Opens a row that passes all the checks, so a test that clears one field gets the message of
    // that field. The accumulated return is negative on purpose, since a loss is a valid value.
    void NovaLinha(const std::string& mes) {
        ASSERT_TRUE(prev->DREI_Inserir(msg, tipo));
        auto& d = prev->CdsDREI;
        d.FieldByName("MESREF").SetString(mes);
        d.FieldByName("RENTACUM").SetDecimal(db::Decimal::Parse("-1.25"));
        d.FieldByName("DTAVALIACAO").SetDate(db::EncodeDate(2025, 12, 31));
        d.FieldByName("RENTMETA").SetDecimal(db::Decimal::Parse("5.00"));
        d.FieldByName("INFLACUM").SetDecimal(db::Decimal::Parse("0.53"));
    }
};

// Covers the actuarial date, the single row per quarter and the separation of partitions. Unlike
// the DRPA cases above, here the screen and the save answer an empty field with the same message.
TEST_F(PrevRegDrei, ChecksAndWritesByEntityAndQuarter) {
    prev->AbreDREI();
    NovaLinha("03");
    prev->CdsDREI.FieldByName("DTAVALIACAO").Clear();
    EXPECT_EQ(prev->DREI_ChecaTela().mensagem, "\"Data de Avaliação Atuarial\" deve ser informada!!!");
    EXPECT_FALSE(prev->DREI_Salvar(msg, tipo));
    EXPECT_EQ(msg, "\"Data de Avaliação Atuarial\" deve ser informada!!!");
    // The refused save left the row open, so putting the date back is enough to save it.
    prev->CdsDREI.FieldByName("DTAVALIACAO").SetDate(db::EncodeDate(2025, 12, 31));
    ASSERT_TRUE(prev->DREI_Salvar(msg, tipo)) << msg;  // a negative return is saved
    EXPECT_EQ(msg, "Registro Saldo com Sucesso!!!");
    EXPECT_EQ(Valor("SELECT RENTACUM FROM ZMV_DREI WHERE EMPRESA = 7 AND MESREF = '03' AND DB = 0"), "-1.25");
    // The test never sets this text; it follows from MESREF, which holds the last month of the
    // quarter: "03" is shown as the first.
    EXPECT_EQ(prev->CdsDREI.FieldByName("REFERENCIA").AsString(), "1º TRIMESTRE");

    NovaLinha("03");
    EXPECT_FALSE(prev->DREI_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Período de referência já informado para a Entidade \"7\" !!!");
    // Drops the repeated quarter; the change below has to start from the stored row.
    prev->DREI_Cancelar(msg, tipo);

    // the same quarter of the entity in another partition is not touched by a change
    Executa("INSERT INTO ZMV_DREI (PK_ZMV_DREI, DB, EMPRESA, MESREF, RENTACUM) VALUES (-1, 1, 7, '03', 9)");
    ASSERT_TRUE(prev->DREI_Alterar(msg, tipo));
    prev->CdsDREI.FieldByName("RENTACUM").SetDecimal(db::Decimal::Parse("2.50"));
    ASSERT_TRUE(prev->DREI_Salvar(msg, tipo)) << msg;
    // The change must reach partition 0 only. Both rows share entity and quarter, so an update
    // that looked at these two alone would also turn the 9 into 2.5.
    EXPECT_EQ(Valor("SELECT RENTACUM FROM ZMV_DREI WHERE DB = 0"), "2.5");
    EXPECT_EQ(Valor("SELECT RENTACUM FROM ZMV_DREI WHERE DB = 1"), "9");
}

// Each case empties one field of a valid row, and the screen and the save must both name it. The
// actuarial date has its own check in the test above.
TEST_F(PrevRegDrei, ChecksInOrder) {
    struct Caso {
        const char* campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"MESREF", "Período de referência deve ser informado!!!"},
        {"RENTACUM", "\"Rentabilidade Acumulada\" deve ser informada!!!"},
        {"RENTMETA", "\"Meta de Rentabilidade\" deve ser informada!!!"},
        {"INFLACUM", "\"Inflação Acumulada\" deve ser informada!!!"},
    };
    prev->AbreDREI();
    for (const auto& c : casos) {
        // The same quarter serves every case because none of them is saved.
        NovaLinha("06");
        prev->CdsDREI.FieldByName(c.campo).Clear();
        EXPECT_EQ(prev->DREI_ChecaTela().mensagem, c.mensagem);
        EXPECT_EQ(prev->DREI_ChecaTela().campo, c.campo);
        EXPECT_FALSE(prev->DREI_Salvar(msg, tipo));
        EXPECT_EQ(msg, c.mensagem);
        // Without this the refused row would still be open when the next case inserts its own.
        prev->DREI_Cancelar(msg, tipo);
    }
}

}  // namespace

namespace {

// Refused requests come back as warnings, successes as information and failures as errors; a deletion asks
// first and removes only the entity's quarter of the current partition; a row the database refuses, saved or
// deleted, is reported and nothing is written.
TEST_F(PrevRegDrei, RecordOperationsReportTheirOutcome) {
    prev->AbreDREI();
    // Both operations share one signature, so a pointer to member lets a single loop run them
    // against the empty list.
    const struct {
        const char* caso;
        bool (pension::TDMPrevidencia::*operacao)(std::string&, TipoMsg&);
        const char* mensagem;
    } vazios[] = {{"alterar", &pension::TDMPrevidencia::DREI_Alterar, "Não há registros para alterar!!!"},
                  {"excluir", &pension::TDMPrevidencia::DREI_Excluir, "Não há registros para Excluir!!!"}};
    for (const auto& c : vazios) {
        // Set to something other than the expected kind, so that a warning left by the previous
        // round cannot pass for this one.
        tipo = TipoMsg::Informacao;
        // The inner parentheses are required: a call binds tighter than the .* operator.
        EXPECT_FALSE(((*prev).*c.operacao)(msg, tipo)) << c.caso;
        EXPECT_EQ(msg, c.mensagem);
        EXPECT_EQ(tipo, TipoMsg::Aviso) << c.caso;
    }
    NovaLinha("09");
    // Cancelling a row that was never saved succeeds and leaves the list empty, so the same
    // quarter can be inserted again.
    ASSERT_TRUE(prev->DREI_Cancelar(msg, tipo));
    EXPECT_TRUE(prev->CdsDREI.IsEmpty());
    NovaLinha("09");
    ASSERT_TRUE(prev->DREI_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(tipo, TipoMsg::Informacao);
    // The same entity and quarter in partition 1; it must still be there after the deletion at the
    // end.
    Executa("INSERT INTO ZMV_DREI (PK_ZMV_DREI, DB, EMPRESA, MESREF, RENTACUM) VALUES (-1, 1, 7, '09', 9)");

    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_FALSE(prev->DREI_Excluir(msg, tipo));
    EXPECT_EQ(msg, "");
    EXPECT_EQ(dialogos.Ultimo().texto, "Deseja realmente Excluir o registro selecionado!!!");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DREI WHERE DB = 0"), 1);

    // the database refuses every change of the table from now on
    inst->Fiscal().ExecuteImmediate("CREATE EXCEPTION E_DREI_RECUSADO 'recusado'");
    // The trigger raises its exception before each write, so neither deletion nor change can
    // succeed, while the counts and queries of the test still read the table.
    inst->Fiscal().ExecuteImmediate("CREATE TRIGGER T_DREI_RECUSA FOR ZMV_DREI BEFORE INSERT OR UPDATE OR DELETE AS "
                                    "BEGIN EXCEPTION E_DREI_RECUSADO; END");
    // This time the answer is yes, so the deletion gets past the question and fails in the
    // database.
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_FALSE(prev->DREI_Excluir(msg, tipo));
    EXPECT_EQ(msg, "Erro ao Excluir!");
    EXPECT_EQ(tipo, TipoMsg::Erro);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DREI WHERE DB = 0"), 1);
    // The failed deletion must also leave the row in the open list, since the change that follows
    // works on it.
    ASSERT_FALSE(prev->CdsDREI.IsEmpty());
    ASSERT_TRUE(prev->DREI_Alterar(msg, tipo));
    prev->CdsDREI.FieldByName("RENTACUM").SetDecimal(db::Decimal::Parse("3.00"));
    EXPECT_FALSE(prev->DREI_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Erro ao gravar!");
    EXPECT_EQ(tipo, TipoMsg::Erro);
    // Still the -1.25 of NovaLinha: the refused 3.00 did not reach the table.
    EXPECT_EQ(Valor("SELECT RENTACUM FROM ZMV_DREI WHERE DB = 0"), "-1.25");
    // Closes the row the failed save left in editing, before the list is reopened below.
    prev->DREI_Cancelar(msg, tipo);

    // Has to go before the next insertion, which it would refuse too.
    inst->Fiscal().ExecuteImmediate("DROP TRIGGER T_DREI_RECUSA");
    Executa("INSERT INTO ZMV_DREI (PK_ZMV_DREI, DB, EMPRESA, MESREF, RENTACUM) VALUES (-1, 0, 7, '03', 4)");
    prev->AbreDREI();   // newest first: the third quarter is the current row
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_TRUE(prev->DREI_Excluir(msg, tipo)) << msg;
    EXPECT_EQ(msg, "Registro Excluido com Sucesso!!!");
    EXPECT_EQ(tipo, TipoMsg::Informacao);
    // LIST joins the remaining quarters with commas; "03" alone shows that "09" was deleted and
    // the other quarter was kept.
    EXPECT_EQ(Valor("SELECT LIST(MESREF) FROM ZMV_DREI WHERE DB = 0"), "03");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_DREI WHERE DB = 1"), 1);
}

}  // namespace
