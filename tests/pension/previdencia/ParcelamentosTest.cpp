// The instalment agreements and their four-monthly movements on fixture databases: the agreement checks,
// the copy from the previous year, the opening balance carried forward, the paid instalments saved with
// their movement and deleted with it.
#include "FixturePrevidencia.h"

#include "platform/db/Decimal.h"

namespace {

using namespace qvor;
using pension::TipoMsg;
using Previdencia = testes::FixturePrevidencia;

db::TDateTime Data(int a, int m, int d) { return db::EncodeDate(a, m, d); }

class PrevRegAcordos : public Previdencia {
protected:
    // Starts an insertion and fills in an agreement that passes the checks, but leaves it unsaved,
    // so that a test can spoil one field before saving. A refused insertion is reported as a
    // failure here, yet ASSERT_TRUE ends this helper alone and the calling test goes on. The
    // agreements list must have been opened before.
    void NovoAcordo(int numero, db::TDateTime data, const char* valor, const char* mesEnvio = "04/2026") {
        ASSERT_TRUE(prev->CADDPARC_Inserir(msg, tipo));
        auto& d = prev->CdsCADDParc;
        EXPECT_EQ(d.FieldByName("ID").AsInteger(), 0);
        EXPECT_EQ(d.FieldByName("VLRPARC").AsDecimal().ToString(2), "0.00");
        d.FieldByName("MESENVIO").SetString(mesEnvio);
        d.FieldByName("CODMURAVE").SetInteger(numero);
        d.FieldByName("DTPARC").SetDate(data);
        // A day is one unit of the date value, so an agreement of 5 January 2026 has its first
        // instalment due on 4 February.
        d.FieldByName("DTPARCVENC").SetDate(data + 30);
        d.FieldByName("QTDPARC").SetInteger(60);
        d.FieldByName("VLRPARC").SetDecimal(db::Decimal::Parse(valor));
    }
};

TEST_F(PrevRegAcordos, ValueRuleByTheAgreementsYear) {
    const std::string q = "\r\n";
    struct Caso {
        db::TDateTime data;
        const char* valor;
        std::string mensagem;
    };
    // The fiscal year is 2026, yet an agreement of March 2021 already falls under the rule that
    // wants a value above zero, while one of December 2020 must have zero. The value is judged to
    // two decimals: 0.004 counts as zero, so it is refused for 2021 and accepted for 2020. A
    // negative value gets a message of its own, ahead of the 2021 rule that it breaks as well.
    const Caso casos[] = {
        {Data(2021, 3, 10), "0", "\"Vlr.Total do Novo Parcelamento\" informado é inválido!!!" + q +
                                     "O Valor deve ser maior que zero para parcelamentos do exercício!!!"},
        {Data(2021, 3, 10), "0.004", "\"Vlr.Total do Novo Parcelamento\" informado é inválido!!!" + q +
                                         "O Valor deve ser maior que zero para parcelamentos do exercício!!!"},
        {Data(2020, 12, 15), "100", "\"Vlr.Total do Novo Parcelamento\" informado é inválido!!!" + q +
                                        "O Valor deve ser zero para parcelamentos de exercício anterior!!!"},
        {Data(2021, 3, 10), "-1", "\"Vlr.Total do Novo Parcelamento\" informado é inválido!!!" + q +
                                      "O Valor deve ser maior ou igual a zero!!!"},
        {Data(2020, 12, 15), "0.004", ""},
        {Data(2026, 2, 1), "1500.00", ""},
    };
    prev->AbreCADDParc();
    // The number moves on after a successful save alone. The first four cases are refused and all
    // use number 1, so the two accepted ones are stored as 1 and 2, the numbers the last query
    // looks for.
    int numero = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        NovoAcordo(numero, c.data, c.valor);
        EXPECT_EQ(prev->CADDPARC_ChecaTela().mensagem, c.mensagem);
        const bool gravou = prev->CADDPARC_Salvar(msg, tipo);
        EXPECT_EQ(gravou, c.mensagem.empty()) << msg;
        if (gravou) {
            EXPECT_EQ(msg, "Registro Saldo com Sucesso!!!");
            ++numero;
        } else {
            EXPECT_EQ(msg, c.mensagem);
            // The refused record is still being edited; it is dropped so that the next case begins
            // with an insertion of its own.
            prev->CADDPARC_Cancelar(msg, tipo);
        }
    }
    // An insertion starts with ID 0, so positive and differing identities in the stored rows show
    // that they are given out on the way to the database and not by the screen.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC WHERE ID > 0 AND PK_ZMV_CADDPARC > 0 AND DB = 0"), 2);
    EXPECT_NE(Valor("SELECT ID FROM ZMV_CADDPARC WHERE CODMURAVE = 1"), Valor("SELECT ID FROM ZMV_CADDPARC WHERE CODMURAVE = 2"));
}

TEST_F(PrevRegAcordos, NumberOncePerEntityAndTheNoteRule) {
    prev->AbreCADDParc();
    NovoAcordo(7, Data(2026, 1, 5), "10");
    ASSERT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    // The date differs from the stored agreement's and the number is still refused: entity and
    // number alone make a duplicate.
    NovoAcordo(7, Data(2026, 1, 6), "10");
    EXPECT_EQ(prev->CADDPARC_ChecaTela().mensagem, "");  // the screen leaves it to the save
    EXPECT_FALSE(prev->CADDPARC_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Número de Parcelamento já informado para a Entidade \"7\" !!!");
    prev->CADDPARC_Cancelar(msg, tipo);
    // agreement 7 itself saved again
    ASSERT_TRUE(prev->CADDPARC_Alterar(msg, tipo));
    prev->CdsCADDParc.FieldByName("QTDPARC").SetInteger(12);
    // The search for a duplicate has to leave out the record being saved, or no stored agreement
    // could be changed without giving it a new number.
    EXPECT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(Valor("SELECT QTDPARC FROM ZMV_CADDPARC WHERE CODMURAVE = 7"), "12");

    struct Caso {
        const char* obs;
        bool aceita;
    };
    // The length is taken without trimming, so "ab " and three spaces pass with three characters.
    // It is counted in characters and not in bytes: "çã" takes four bytes in UTF-8 and is still
    // refused as two.
    for (const Caso& c : {Caso{"ab", false}, Caso{"ab ", true}, Caso{"   ", true}, Caso{"çã", false}}) {
        ASSERT_TRUE(prev->CADDPARC_Alterar(msg, tipo));
        prev->CdsCADDParc.FieldByName("OBS").SetString(c.obs);
        EXPECT_EQ(prev->CADDPARC_ChecaTela().mensagem.empty(), c.aceita) << c.obs;
        EXPECT_EQ(prev->CADDPARC_Salvar(msg, tipo), c.aceita) << c.obs;
        if (!c.aceita) {
            EXPECT_EQ(msg, "O campo Observação quando informado deve obter pelo menos 3 caracteres!!!");
            prev->CADDPARC_Cancelar(msg, tipo);
        }
    }
}

TEST_F(PrevRegAcordos, ChecksInOrder) {
    const std::string q = "\r\n";
    struct Caso {
        const char* campo;
        const char* valor;  // nullptr: empty
        std::string mensagem;
    };
    // One field at a time is spoiled in an otherwise valid agreement, so each case isolates a
    // single check. The check must also return the name of the field concerned, and the save must
    // refuse with the same text as the screen.
    const Caso casos[] = {
        {"MESENVIO", nullptr, "Período de envio deve ser informado!!!"},
        {"CODMURAVE", nullptr, "\"Número do Parcelamento\" deve ser informado!!!"},
        {"CODMURAVE", "0", "\"Número do Parcelamento\" informado é inválido!!!" + q + "Número deve ser maior que zero!!!"},
        {"DTPARC", nullptr, "\"Data do Parcelamento\" deve ser informada!!!"},
        {"VLRPARC", nullptr, "\"Vlr.Total do Novo Parcelamento\" deve ser informado!!!"},
        {"DTPARCVENC", nullptr, "\"Data de Vencimento da 1ª Parcela\" deve ser informada!!!"},
        {"QTDPARC", nullptr, "\"Quantidade de Parcelas\" deve ser informada!!!"},
        {"QTDPARC", "0", "\"Quantidade de Parcelas\" informada é inválida!!!" + q + "Quantidade deve ser maior que zero!!!"},
    };
    prev->AbreCADDParc();
    for (const auto& c : casos) {
        NovoAcordo(3, Data(2026, 1, 5), "10");
        db::Field& f = prev->CdsCADDParc.FieldByName(c.campo);
        // SetString serves the numeric columns too. Clear leaves the field null, which is a
        // different case from zero: a null QTDPARC "deve ser informada", while a 0 "é inválida".
        if (c.valor) f.SetString(c.valor);
        else f.Clear();
        EXPECT_EQ(prev->CADDPARC_ChecaTela().mensagem, c.mensagem);
        EXPECT_EQ(prev->CADDPARC_ChecaTela().campo, c.campo);
        EXPECT_FALSE(prev->CADDPARC_Salvar(msg, tipo));
        EXPECT_EQ(msg, c.mensagem);
        prev->CADDPARC_Cancelar(msg, tipo);
    }
}

// MESENVIO is sorted as text, month first, so the year counts only between equal months. That puts
// "12/2025" ahead of "08/2026" and "04/2026", although it is the oldest period.
TEST_F(PrevRegAcordos, ListedByPeriodTextDescending) {
    prev->AbreCADDParc();
    NovoAcordo(1, Data(2026, 1, 5), "10", "04/2026");
    ASSERT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    NovoAcordo(2, Data(2026, 1, 5), "10", "12/2025");
    ASSERT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    NovoAcordo(3, Data(2026, 1, 5), "10", "08/2026");
    ASSERT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    NovoAcordo(4, Data(2026, 1, 5), "10", "04/2026");  // same period: after agreement 1, by identity
    ASSERT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    std::vector<std::string> envio, referencia;
    std::vector<int> numeros;
    auto& d = prev->CdsCADDParc;
    for (d.First(); !d.Eof(); d.Next()) {
        envio.push_back(d.FieldByName("MESENVIO").AsString());
        referencia.push_back(d.FieldByName("REFERENCIA").AsString());
        numeros.push_back(d.FieldByName("CODMURAVE").AsInteger());
    }
    EXPECT_EQ(envio, (std::vector<std::string>{"12/2025", "08/2026", "04/2026", "04/2026"}));
    // REFERENCIA is derived from the month that closes the four-month period: 04 gives the 1st, 08
    // the 2nd and 12 the 3rd, followed by the year of the same text.
    EXPECT_EQ(referencia, (std::vector<std::string>{"3º QUADRIMESTRE DE 2025", "2º QUADRIMESTRE DE 2026",
                                                    "1º QUADRIMESTRE DE 2026", "1º QUADRIMESTRE DE 2026"}));
    EXPECT_EQ(numeros, (std::vector<int>{2, 3, 1, 4}));
}

class PrevRegAcordosAnoAnterior : public PrevRegAcordos {
protected:
    // Agreements 5 and 6 are the ones entity 7 can copy. Number 9 belongs to entity 8 and number
    // 10 lies in partition 1, so both must stay behind.
    std::vector<std::string> LinhasAnterior() const override {
        return {
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, OBS, PK_ZMV_CADDPARC, DB)"
            " VALUES (0, 5, 7, '2019-05-10', '2019-06-10', 120, 0, '12/2025', 'Acordo antigo', -1, 0)",
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
            " VALUES (0, 6, 7, '2025-02-01', '2025-03-01', 24, 900, '04/2025', -1, 0)",
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, PK_ZMV_CADDPARC, DB)"
            " VALUES (0, 9, 8, '2025-02-01', '2025-03-01', 24, -1, 0)",
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, PK_ZMV_CADDPARC, DB)"
            " VALUES (0, 10, 7, '2025-02-01', '2025-03-01', 24, -1, 1)",
        };
    }
};

TEST_F(PrevRegAcordosAnoAnterior, CopiesTheEntitysAgreementsOnce) {
    prev->AbreCADDParc();
    NovoAcordo(6, Data(2025, 2, 1), "900", "04/2026");  // already in the fiscal year
    ASSERT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    EXPECT_TRUE(prev->CADDPARC_ImportaAnoAnt(msg, tipo)) << msg;
    EXPECT_EQ(msg, "Importação efetuada com sucesso!!!");
    EXPECT_EQ(tipo, TipoMsg::Informacao);
    EXPECT_FALSE(dm->ConexaoAnt.IsOpen());
    // Agreement 6 was already typed in for the fiscal year, so the import adds number 5 alone: 1 +
    // 1 = 2 rows.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC"), 2);
    // The source row has 0 in VLRPARC and the query still shows -1.00, which COALESCE gives for a
    // null: the copy leaves the value empty, to be filled in by the user. The period stays that of
    // the previous year, "12/2025", and is not moved to the fiscal year.
    EXPECT_EQ(Valor("SELECT MESENVIO || '|' || OBS || '|' || COALESCE(VLRPARC, -1) || '|' || QTDPARC || '|' || DB"
                    " FROM ZMV_CADDPARC WHERE CODMURAVE = 5"),
              "12/2025|Acordo antigo|-1.00|120|0");
    EXPECT_GT(Contagem("SELECT ID FROM ZMV_CADDPARC WHERE CODMURAVE = 5"), 0);
    // The open list already shows the copied agreement, without the caller opening it again.
    EXPECT_EQ(prev->CdsCADDParc.RecordCount(), 2);
    // A second import finds both numbers present and adds nothing, but still reports success.
    // Having nothing to copy is not an error.
    EXPECT_TRUE(prev->CADDPARC_ImportaAnoAnt(msg, tipo)) << msg;
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC"), 2);
}

TEST_F(PrevRegAcordosAnoAnterior, AnotherEntitysAgreementOfTheSameNumberDoesNotStopTheCopy) {
    // Number 5 is taken in the fiscal year by entity 8. What is already present must be looked up
    // by entity and number together, or entity 7 would lose its own agreement 5.
    Executa("INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
            " VALUES (0, 5, 8, '2026-02-01', '2026-03-01', 24, 900, '04/2026', -1, 0)");
    prev->AbreCADDParc();
    EXPECT_TRUE(prev->CADDPARC_ImportaAnoAnt(msg, tipo)) << msg;
    // The inner query sorts the rows before LIST joins them, which gives the expected text a fixed
    // order.
    EXPECT_EQ(Valor("SELECT LIST(CODMURAVE) FROM (SELECT CODMURAVE FROM ZMV_CADDPARC WHERE EMPRESA = 7 ORDER BY CODMURAVE)"),
              "5,6");
}

TEST_F(PrevRegAcordosAnoAnterior, FiscalYearThatIsNoNumberCopiesNothing) {
    // The year is spoiled before the list is opened, so the client read from then on has "20X6",
    // from which no previous year can be worked out.
    Exercicio("20X6");
    prev->AbreCADDParc();
    EXPECT_FALSE(prev->CADDPARC_ImportaAnoAnt(msg, tipo));
    // rfind with position 0 matches at the start of the text only, so this asks whether the
    // message begins with "Erro: ". The import catches the failed conversion and hands it back as
    // a message of type Erro, unlike MOVDPARC_BuscaValorSaldoInicial, which lets the exception
    // out.
    EXPECT_EQ(msg.rfind("Erro: ", 0), 0u) << msg;
    EXPECT_NE(msg.find("'20X6'"), std::string::npos) << msg;
    EXPECT_EQ(tipo, TipoMsg::Erro);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC"), 0);
    EXPECT_FALSE(dm->ConexaoAnt.IsOpen());
}

TEST_F(PrevRegAcordosAnoAnterior, WithoutThePreviousYearsDatabaseNothingChanges) {
    // The file is removed after the modules were created, so the failure appears when the import
    // tries to connect. This is reported as Aviso, whereas a year that is no number is reported as
    // Erro.
    std::filesystem::remove(inst->PreviousPath());
    prev->AbreCADDParc();
    EXPECT_FALSE(prev->CADDPARC_ImportaAnoAnt(msg, tipo));
    EXPECT_EQ(msg, "Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");
    EXPECT_EQ(tipo, TipoMsg::Aviso);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC"), 0);
    EXPECT_FALSE(dm->ConexaoAnt.IsOpen());
}

// Agreements 1 (ID 101) and 2 (ID 102) of entity 7 and agreement 1 (ID 103) of entity 8; a movement of
// agreement 2 whose own identity is also 101, with two paid instalments.
class PrevRegAcordosGravados : public PrevRegAcordos {
protected:
    std::vector<std::string> LinhasExercicio() const override {
        return {
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
            " VALUES (101, 1, 7, '2026-02-01', '2026-03-01', 48, 4800, '04/2026', -1, 0)",
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
            " VALUES (102, 2, 7, '2026-02-01', '2026-03-01', 48, 4800, '04/2026', -1, 0)",
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
            " VALUES (103, 1, 8, '2026-02-01', '2026-03-01', 48, 4800, '04/2026', -1, 0)",
            "INSERT INTO ZMV_MOVDPARC (ID, IDCADPARC, MESREF, PK_ZMV_MOVDPARC) VALUES (101, 102, '04', -1)",
            "INSERT INTO ZMV_MOVDPARC_DET (ID, NPARC, ID_MOVDPARC, PK_ZMV_MOVDPARC_DET) VALUES (0, 1, 101, -1)",
            "INSERT INTO ZMV_MOVDPARC_DET (ID, NPARC, ID_MOVDPARC, PK_ZMV_MOVDPARC_DET) VALUES (0, 2, 101, -1)",
        };
    }
};

TEST_F(PrevRegAcordosGravados, DeletionTakesTheAgreementAlone) {
    prev->AbreCADDParc();
    ASSERT_TRUE(prev->CdsCADDParc.Locate("ID", db::Value(int64_t{101})));
    // The answer has to be scripted before the call that asks the question. With No, the deletion
    // returns false and the three agreements stay.
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_FALSE(prev->CADDPARC_Excluir(msg, tipo));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC"), 3);
    // The agreement is located again, so the second attempt does not depend on where the refused
    // one left the list.
    ASSERT_TRUE(prev->CdsCADDParc.Locate("ID", db::Value(int64_t{101})));
    dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(prev->CADDPARC_Excluir(msg, tipo)) << msg;
    EXPECT_EQ(msg, "Registro Excluido com Sucesso!!!");
    EXPECT_EQ(tipo, TipoMsg::Informacao);
    EXPECT_EQ(Valor("SELECT LIST(ID) FROM (SELECT ID FROM ZMV_CADDPARC ORDER BY ID)"), "102,103");
    // The movement with ID 101 belongs to agreement 102. Its two instalments would vanish if the
    // deletion of agreement 101 used the agreement's ID as if it were a movement's.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET WHERE ID_MOVDPARC = 101"), 2);
    // Two agreements remain stored, but the list is that of entity 7, so it shows 102 and leaves
    // out 103 of entity 8.
    EXPECT_EQ(prev->CdsCADDParc.RecordCount(), 1);
}

TEST_F(PrevRegAcordosGravados, ANewNumberIsWrittenOnTheStoredRow) {
    prev->AbreCADDParc();
    ASSERT_TRUE(prev->CdsCADDParc.Locate("ID", db::Value(int64_t{101})));
    ASSERT_TRUE(prev->CADDPARC_Alterar(msg, tipo));
    // The number is itself editable, so the update must find the row by something else: no stored
    // row has number 9 yet. Agreement 103 also has number 1, and must keep it.
    prev->CdsCADDParc.FieldByName("CODMURAVE").SetInteger(9);
    ASSERT_TRUE(prev->CADDPARC_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(Valor("SELECT LIST(ID || ':' || CODMURAVE, ' ') FROM (SELECT ID, CODMURAVE FROM ZMV_CADDPARC ORDER BY ID)"),
              "101:9 102:2 103:1");
}

TEST_F(PrevRegAcordos, EntityCheckedByTheSaveOnly) {
    prev->AbreCADDParc();
    NovoAcordo(3, Data(2026, 1, 5), "10");
    // NovoAcordo does not set EMPRESA; it is already filled in when the insertion starts. Clearing
    // it shows that the screen check lets a missing entity through and that the save has to catch
    // it.
    prev->CdsCADDParc.FieldByName("EMPRESA").Clear();
    EXPECT_EQ(prev->CADDPARC_ChecaTela().mensagem, "");
    EXPECT_FALSE(prev->CADDPARC_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Entidade deve ser informada!!!");
    EXPECT_EQ(tipo, TipoMsg::Aviso);
}

// ---- movements --------------------------------------------------------------------------------------

class PrevRegMovimentos : public Previdencia {
protected:
    // Agreement 1 of the fiscal year (ID 101), agreement 2 of 2019 (ID 102), with agreement 2 and its
    // December movement in the previous year.
    std::vector<std::string> LinhasExercicio() const override {
        return {
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
            " VALUES (101, 1, 7, '2026-02-01', '2026-03-01', 48, 4800, '04/2026', -1, 0)",
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, OBS, PK_ZMV_CADDPARC, DB)"
            " VALUES (102, 2, 7, '2019-05-10', '2019-06-10', 120, 0, '04/2026', 'Acordo de 2019', -1, 0)",
        };
    }
    // The movement looks up its agreement's ID through the key 900 given in the first row, so the
    // statement need not know which ID that row received. Both balances have three decimals, to
    // show how they are rounded when carried forward.
    std::vector<std::string> LinhasAnterior() const override {
        return {
            "INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
            " VALUES (0, 2, 7, '2019-05-10', '2019-06-10', 120, 0, '12/2025', 900, 0)",
            "INSERT INTO ZMV_MOVDPARC (ID, IDCADPARC, MESREF, SLDFINAL, JUR_ATU_MON_SLD, PK_ZMV_MOVDPARC)"
            " VALUES (0, (SELECT ID FROM ZMV_CADDPARC WHERE PK_ZMV_CADDPARC = 900), '12', 7654.321, 123.456, -1)",
        };
    }
    // Starts a movement with its nine value fields at zero, since the checks refuse a null
    // balance. A test then sets the fields it is about. The movements list must be open, and as in
    // NovoAcordo a failed ASSERT_TRUE ends the helper alone.
    void NovoMovimento(int idParc, const char* mes) {
        ASSERT_TRUE(prev->MOVDPARC_Inserir(msg, tipo)) << msg;
        auto& m = prev->CdsMovDParc;
        m.FieldByName("IDCADPARC").SetInteger(idParc);
        m.FieldByName("MESREF").SetString(mes);
        for (const char* c : {"SLDINICIAL", "JUR_ATU_MON_ANT", "TOTAPREV", "JUR_ATU_MON_PREV", "TOTRECEB", "JUR_ATU_MON_REC",
                              "JUROS_MULTA_REC", "SLDFINAL", "JUR_ATU_MON_SLD"})
            m.FieldByName(c).SetDecimal(db::Decimal::Parse("0"));
    }
    std::string Dec(const char* campo) { return prev->CdsMovDParc.FieldByName(campo).AsDecimal().ToString(2); }
};

TEST_F(PrevRegMovimentos, OpeningBalanceCarriedForward) {
    prev->AbreMovDParc();
    EXPECT_EQ(prev->CdsLNumParc.RecordCount(), 2);
    // The lookup list shows an agreement as one composed text with its number, date and note,
    // while the movement stores the ID.
    prev->CdsLNumParc.Locate("ID", db::Value(int64_t{102}));
    EXPECT_EQ(prev->CdsLNumParc.FieldByName("PARC").AsString(), "Nº Parcelamento: 2 - Dt.Parc.: 10/05/2019 - Obs: Acordo de 2019");

    // an agreement of the fiscal year starts at zero, the fields locked
    NovoMovimento(101, "04");
    prev->CdsMovDParc.FieldByName("SLDINICIAL").SetDecimal(db::Decimal::Parse("50"));
    // The result tells whether the opening fields may be edited. For the first period of an
    // agreement made in the fiscal year it is false, and the typed 50 is replaced by zero even
    // though the argument is false.
    EXPECT_FALSE(prev->MOVDPARC_BuscaValorSaldoInicial(false));
    EXPECT_EQ(Dec("SLDINICIAL"), "0.00");
    EXPECT_EQ(Dec("JUR_ATU_MON_ANT"), "0.00");
    // These closing values are the source for the next period: 4000 and 40 must come back as the
    // opening balance of "08".
    prev->CdsMovDParc.FieldByName("SLDFINAL").SetDecimal(db::Decimal::Parse("4000"));
    prev->CdsMovDParc.FieldByName("JUR_ATU_MON_SLD").SetDecimal(db::Decimal::Parse("40"));
    ASSERT_TRUE(prev->MOVDPARC_Salvar(msg, tipo)) << msg;
    // its "08" starts from the "04" final values, a typed value stays
    NovoMovimento(101, "08");
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(false));
    EXPECT_EQ(Dec("SLDINICIAL"), "0.00");  // not looked up when an insertion starts
    // The argument decides whether the balance is looked up. With false the "08" stays at zero and
    // only the answer, editable, comes back; with true the closing values of "04" are brought in.
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
    EXPECT_EQ(Dec("SLDINICIAL"), "4000.00");
    EXPECT_EQ(Dec("JUR_ATU_MON_ANT"), "40.00");
    // each typed value stays on its own; a zero one takes the "04" final value
    struct Digitado {
        const char* saldo;
        const char* juros;
        const char* saldoFica;
        const char* jurosFica;
    };
    // Principal and interest are decided separately. The typed 0.004 is zero to two decimals, so
    // it is replaced by 4000.00, while the 39 typed beside it stays.
    for (const Digitado& c : {Digitado{"3999", "0", "3999.00", "40.00"}, Digitado{"0.004", "39", "4000.00", "39.00"},
                              Digitado{"3999", "39", "3999.00", "39.00"}}) {
        SCOPED_TRACE(std::string(c.saldo) + "/" + c.juros);
        prev->CdsMovDParc.FieldByName("SLDINICIAL").SetDecimal(db::Decimal::Parse(c.saldo));
        prev->CdsMovDParc.FieldByName("JUR_ATU_MON_ANT").SetDecimal(db::Decimal::Parse(c.juros));
        EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
        EXPECT_EQ(Dec("SLDINICIAL"), c.saldoFica);
        EXPECT_EQ(Dec("JUR_ATU_MON_ANT"), c.jurosFica);
    }
    prev->MOVDPARC_Cancelar(msg, tipo);

    // an earlier agreement's "04" takes the previous year's December closing values
    NovoMovimento(102, "04");
    // Agreement 102 has no movement yet in the fiscal year, so the lookup goes to the previous
    // year's database: 7654.321 arrives as 7654.32 and 123.456 as 123.46. That connection has to
    // be closed again afterwards.
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
    EXPECT_EQ(Dec("SLDINICIAL"), "7654.32");
    EXPECT_EQ(Dec("JUR_ATU_MON_ANT"), "123.46");
    EXPECT_FALSE(dm->ConexaoAnt.IsOpen());
    prev->CdsMovDParc.FieldByName("MESREF").Clear();
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));  // no period: editable
    prev->MOVDPARC_Cancelar(msg, tipo);
    // Here false does not mean a fiscal-year agreement: with no movement being edited there is
    // nothing to unlock.
    EXPECT_FALSE(prev->MOVDPARC_BuscaValorSaldoInicial(true));  // not editing
}

// Beside those: agreement 3 of 2019 (ID 103), whose namesake in the previous year has another date, and
// movements of agreements 1 and 2 in two periods.
class PrevRegMovimentosGravados : public PrevRegMovimentos {
protected:
    std::vector<std::string> LinhasExercicio() const override {
        auto r = PrevRegMovimentos::LinhasExercicio();
        r.push_back("INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
                    " VALUES (103, 3, 7, '2019-07-01', '2019-08-01', 120, 0, '04/2026', -1, 0)");
        // The movements are inserted in an order that differs from the expected list, so the order
        // seen there has to come from the sort. They follow the base rows because they refer to
        // agreements 101 and 102 by ID.
        for (const char* m : {"102, '04'", "101, '08'", "101, '04'"})
            r.push_back(std::string("INSERT INTO ZMV_MOVDPARC (ID, IDCADPARC, MESREF, PK_ZMV_MOVDPARC) VALUES (0, ") + m + ", -1)");
        return r;
    }
    std::vector<std::string> LinhasAnterior() const override {
        auto r = PrevRegMovimentos::LinhasAnterior();
        // Same entity, number and first due date as agreement 103, but dated 2 July 2019 and not 1
        // July. An agreement is recognised across the years by its date as well, so the balance of
        // 55 and 5 below belongs to another one.
        r.push_back("INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
                    " VALUES (0, 3, 7, '2019-07-02', '2019-08-01', 120, 0, '12/2025', 901, 0)");
        r.push_back("INSERT INTO ZMV_MOVDPARC (ID, IDCADPARC, MESREF, SLDFINAL, JUR_ATU_MON_SLD, PK_ZMV_MOVDPARC)"
                    " VALUES (0, (SELECT ID FROM ZMV_CADDPARC WHERE PK_ZMV_CADDPARC = 901), '12', 55, 5, -1)");
        return r;
    }
};

TEST_F(PrevRegMovimentosGravados, ListedByPeriodDescendingThenAgreement) {
    prev->AbreMovDParc();
    std::vector<std::string> linhas;
    auto& m = prev->CdsMovDParc;
    for (m.First(); !m.Eof(); m.Next())
        linhas.push_back(m.FieldByName("REFERENCIA").AsString() + "|" + m.FieldByName("CODMURAVE").AsString());
    // The later period comes first; within the 1st, the agreements follow in ascending number, 1
    // before 2.
    EXPECT_EQ(linhas, (std::vector<std::string>{"2º QUADRIMESTRE|1", "1º QUADRIMESTRE|1", "1º QUADRIMESTRE|2"}));
}

TEST_F(PrevRegMovimentosGravados, PreviousYearsAgreementOfAnotherDateGivesNoOpeningBalance) {
    prev->AbreMovDParc();
    NovoMovimento(103, "04");
    prev->CdsMovDParc.FieldByName("SLDINICIAL").SetDecimal(db::Decimal::Parse("11"));
    prev->CdsMovDParc.FieldByName("JUR_ATU_MON_ANT").SetDecimal(db::Decimal::Parse("1"));
    // Finding no matching agreement is not an error: the fields stay editable and keep the 11 and
    // 1 already typed.
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
    EXPECT_EQ(Dec("SLDINICIAL"), "11.00");
    EXPECT_EQ(Dec("JUR_ATU_MON_ANT"), "1.00");
    prev->MOVDPARC_Cancelar(msg, tipo);
}

TEST_F(PrevRegMovimentos, FiscalYearThatIsNoNumberStopsTheOpeningBalance) {
    prev->AbreMovDParc();
    // The list is opened while the year is still valid. The agreement of 2019 with period "04"
    // then forces the step to the previous year, which is where the bad year matters.
    Exercicio("20X6");
    NovoMovimento(102, "04");
    prev->CdsMovDParc.FieldByName("SLDINICIAL").SetDecimal(db::Decimal::Parse("11"));
    // The method has no message parameter, so the error reaches the caller as an exception. It is
    // caught by hand because its text is checked too: it must begin with "Erro: " and quote the
    // year.
    try {
        prev->MOVDPARC_BuscaValorSaldoInicial(true);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("'20X6'"), std::string::npos) << e.what();
    }
    // The exception leaves the movement open with its typed value, and it can still be cancelled
    // normally.
    EXPECT_EQ(Dec("SLDINICIAL"), "11.00");
    prev->MOVDPARC_Cancelar(msg, tipo);
}

TEST_F(PrevRegMovimentos, InstalmentsAgreeWithTheReceivedPrincipal) {
    prev->AbreMovDParc();
    NovoMovimento(101, "04");
    prev->CdsMovDParc.FieldByName("TOTRECEB").SetDecimal(db::Decimal::Parse("100.00"));
    // The screen check looks at the fields of the movement alone. That the received principal and
    // the instalments go together is tested by the save.
    EXPECT_EQ(prev->MOVDPARC_ChecaTela().mensagem, "");
    EXPECT_FALSE(prev->MOVDPARC_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Não foram informadas parcelas referente ao Recebimento do Parcelamento!!!");
    // The explicit std::string selects the overload for typed text. It accepts whole numbers above
    // zero, so an empty text, letters and "3.5" are refused just like 0 and -1.
    for (const char* t : {"0", "-1", "abc", "", "3.5"}) {
        EXPECT_FALSE(prev->MOVDPARC_InserirParcela(std::string(t), msg, tipo)) << t;
        EXPECT_EQ(msg, "Número da Parcela informada é inválido!!!");
        EXPECT_EQ(tipo, TipoMsg::Aviso);
    }
    EXPECT_TRUE(prev->MOVDPARC_InserirParcela(std::string("34"), msg, tipo));
    EXPECT_TRUE(prev->MOVDPARC_InserirParcela(35, msg, tipo));
    // Entering 35 again succeeds without adding a row, so 34, 35 and 35 leave two instalments.
    EXPECT_TRUE(prev->MOVDPARC_InserirParcela(35, msg, tipo));
    EXPECT_EQ(prev->CdsMovDParc_Det.RecordCount(), 2);
    // The opposite mismatch: instalments are listed but the received principal is zero. Both
    // directions block the save, each with its own message.
    prev->CdsMovDParc.FieldByName("TOTRECEB").SetDecimal(db::Decimal::Parse("0"));
    EXPECT_FALSE(prev->MOVDPARC_Salvar(msg, tipo));
    EXPECT_EQ(msg, "Foram informados parcelas de Recebimento, mais não foi informado o valor do Recebimento!!!");
    // a refused save keeps the movement and its instalments; cancelling leaves none in the database
    EXPECT_EQ(prev->CdsMovDParc.State(), db::DatasetState::Insert);
    EXPECT_EQ(prev->CdsMovDParc_Det.RecordCount(), 2);
    ASSERT_TRUE(prev->MOVDPARC_Cancelar(msg, tipo));
    // Cancelling empties the instalments in memory along with the movement; they had not been
    // written to the database before the save.
    EXPECT_EQ(prev->CdsMovDParc_Det.RecordCount(), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET"), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC"), 0);
}

TEST_F(PrevRegMovimentos, ScreenAndSaveMessagesOfTheValues) {
    struct Caso {
        const char* campo;
        const char* valor;
        // Screen and save word some messages differently, so the expected texts are kept apart. A
        // change to one of them must not be carried over to the other blindly.
        const char* tela;
        const char* salva;
    };
    // The sign is judged to two decimals, as in the agreements: -0.01 is refused, while -0.004
    // counts as zero and is saved.
    const Caso casos[] = {
        {"SLDINICIAL", nullptr, "\"Saldo Anterior (Principal)\" deve ser informado!!!",
         "\"Saldo Anterior (Principal)\" deve ser informado!!!"},
        {"JUR_ATU_MON_PREV", "-1", "\"Juros e Atualização Monetária Previsto no Quadrimestre\" informado é inválido!!!",
         "\"Juros e Atualização Monetária Previstos para Recebimento no Quadrimestre\" informado é inválido!!!"},
        {"JUROS_MULTA_REC", "-0.01", "\"Juros e Multa em caso de Mora Recebidos no Quadrimestre!!!",
         "\"Juros e Multa em caso de Mora Recebidos no Quadrimestre\" informado é inválido!!!"},
        {"JUROS_MULTA_REC", "-0.004", "", ""},
        {"JUR_ATU_MON_SLD", nullptr, "\"Juros e Atualização Monetária relativos ao Saldo do Parcelamento\" deve ser informado!!!",
         "\"Juros e Atualização Monetária relativos ao Saldo do Parcelamento\" deve ser informado!!!"},
    };
    prev->AbreMovDParc();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        NovoMovimento(101, "08");
        db::Field& f = prev->CdsMovDParc.FieldByName(c.campo);
        if (c.valor) f.SetDecimal(db::Decimal::Parse(c.valor));
        else f.Clear();
        EXPECT_EQ(prev->MOVDPARC_ChecaTela().mensagem, c.tela);
        const bool gravou = prev->MOVDPARC_Salvar(msg, tipo);
        // After a successful save msg holds the success text, so an empty string stands in for it
        // and matches the accepted case.
        EXPECT_EQ(gravou ? std::string() : msg, c.salva);
        if (!gravou) prev->MOVDPARC_Cancelar(msg, tipo);
    }
    NovoMovimento(101, "12");
    prev->CdsMovDParc.FieldByName("IDCADPARC").Clear();
    EXPECT_EQ(prev->MOVDPARC_ChecaTela().mensagem, "\"Número do Parcelamento\" deve ser informado!!!");
    // IDCADPARC is still empty at this point, so the change of message shows that the period is
    // checked before the agreement.
    prev->CdsMovDParc.FieldByName("MESREF").Clear();
    EXPECT_EQ(prev->MOVDPARC_ChecaTela().mensagem, "Período de envio deve ser informado!!!");
}

TEST_F(PrevRegMovimentos, NewMovementSavedWithItsInstalmentsAndDeletedWithThem) {
    prev->AbreMovDParc();
    NovoMovimento(102, "08");
    prev->CdsMovDParc.FieldByName("TOTRECEB").SetDecimal(db::Decimal::Parse("400"));
    // The numbers are entered out of order; the query further down asks only that four rows fall
    // between 34 and 37.
    for (int n : {37, 34, 36, 35}) ASSERT_TRUE(prev->MOVDPARC_InserirParcela(n, msg, tipo)) << msg;
    ASSERT_TRUE(prev->MOVDPARC_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(msg, "Registro Saldo com Sucesso!!!");
    const std::string id = Valor("SELECT ID FROM ZMV_MOVDPARC");
    ASSERT_NE(id, "");
    EXPECT_GT(prev->FID_ZMV_MOVDPARC, 0);
    // After the save, FID_ZMV_MOVDPARC holds the identity of the stored movement, the one the
    // reopened list is placed on.
    EXPECT_EQ(std::to_string(prev->FID_ZMV_MOVDPARC), id);
    // A movement is tied to its agreement twice, by IDCADPARC to the ID and by FK_ZMV_CADDPARC to
    // the row key. NovoMovimento sets the first, so the save has to fill in the second.
    EXPECT_EQ(Valor("SELECT FK_ZMV_CADDPARC || '|' || DB FROM ZMV_MOVDPARC"),
              Valor("SELECT PK_ZMV_CADDPARC FROM ZMV_CADDPARC WHERE ID = 102") + "|0");
    // The instalments carry the same double link to their movement. The join asks for both, so a
    // row with only one of them right would not be counted.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET D JOIN ZMV_MOVDPARC M ON M.ID = D.ID_MOVDPARC"
                       " AND M.PK_ZMV_MOVDPARC = D.FK_ZMV_MOVDPARC WHERE D.DB = 0 AND D.ID > 0 AND D.NPARC BETWEEN 34 AND 37"),
              4);
    EXPECT_EQ(prev->CdsMovDParc_Det.RecordCount(), 4);  // the lists reopened on the saved movement
    EXPECT_EQ(prev->CdsMovDParc.FieldByName("REFERENCIA").AsString(), "2º QUADRIMESTRE");
    EXPECT_EQ(prev->CdsMovDParc.FieldByName("CODMURAVE").AsInteger(), 2);

    // a second movement of another agreement: its instalments are its own
    NovoMovimento(101, "04");
    // A new movement must start with an empty list, not with the four instalments of the one just
    // shown; otherwise they would be saved again under it.
    EXPECT_EQ(prev->CdsMovDParc_Det.RecordCount(), 0);
    prev->CdsMovDParc.FieldByName("TOTRECEB").SetDecimal(db::Decimal::Parse("10"));
    ASSERT_TRUE(prev->MOVDPARC_InserirParcela(1, msg, tipo));
    ASSERT_TRUE(prev->MOVDPARC_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET"), 5);

    // a change removes one instalment
    ASSERT_TRUE(prev->CdsMovDParc.Locate("ID", db::Value(int64_t{std::atoi(id.c_str())})));
    // The instalments are loaded for the current movement, so this follows Locate and comes before
    // the change begins. Without it the list could still hold those of the other movement.
    prev->AbreParcelas();
    ASSERT_TRUE(prev->MOVDPARC_Alterar(msg, tipo));
    ASSERT_TRUE(prev->CdsMovDParc_Det.Locate("NPARC", db::Value(int64_t{36})));
    // The removal acts on the current row of the instalments list, which is why 36 is located
    // first. Three remain beside a received 400, so the save still finds the two in agreement.
    ASSERT_TRUE(prev->MOVDPARC_ExcluirParcela(msg, tipo));
    ASSERT_TRUE(prev->MOVDPARC_Salvar(msg, tipo)) << msg;
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET WHERE ID_MOVDPARC = " + id), 3);

    // deleting the movement deletes its instalments in the same transaction
    ASSERT_TRUE(prev->CdsMovDParc.Locate("ID", db::Value(int64_t{std::atoi(id.c_str())})));
    dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(prev->MOVDPARC_Excluir(msg, tipo)) << msg;
    EXPECT_EQ(msg, "Registro Excluido com Sucesso!!!");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET WHERE ID_MOVDPARC = " + id), 0);
    // The movement of agreement 101 and its single instalment are untouched: of 4 + 1 instalments,
    // one was removed by the change and three by the deletion.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET"), 1);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC"), 1);
}

}  // namespace
