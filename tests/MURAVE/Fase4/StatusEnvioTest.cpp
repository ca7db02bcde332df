/*
 * Checks how the state of a sent document is judged: the SQL fragments, the rules for the Edital
 * code and the look-ups of accepted documents. The StatusEnvioTextos tests work on strings and
 * in-memory documents and need no database, while the StatusEnvioBase tests run the same rules as
 * real queries. The latter share a fixture whose SetUp inserts one process and two batches before
 * the test body, so a test adds only the documents or parameters it needs. A document hangs on a
 * batch, and the batch supplies the company and environment that the look-ups filter by.
 */
#include <gtest/gtest.h>

#include "MURAVE/Fase4/StatusEnvio.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::fase4;

// The SQL is compared as whole text, so a changed alias, space or order of statuses fails here
// even when the query would still return the same rows.
TEST(StatusEnvioTextos, ConjuntosEFragmentos) {
    EXPECT_EQ(StatusConcluidosSql(), "('Armazenado', 'Manual')");
    EXPECT_EQ(StatusAceitosSql(), "('Recebido', 'Validado', 'Armazenado', 'Manual')");
    // Case and outer blanks do not matter when a status is judged. Rejeitado and Gerado are in
    // neither of the two sets above.
    EXPECT_TRUE(StatusAceito(" armazenado "));
    EXPECT_FALSE(StatusAceito("Rejeitado"));
    EXPECT_FALSE(StatusAceito("Gerado"));
    // The inner quote is doubled, which is how SQL keeps it inside the literal.
    EXPECT_EQ(LiteralSql("d'Ávila"), "'d''Ávila'");
    // The aliases are built from the caller's prefix: PE gives PED for the documents and PEE for
    // the batches. Fragments with different prefixes can therefore stand in one query, as
    // TextoStatus does with PE and PA.
    EXPECT_EQ(SqlExisteDocConcluido("Edital", "CL.PROCLIC", "CL.EMPRESA", 2, "PE"),
              "EXISTS(SELECT 1 FROM ZMV_FASE4_LOTE_DOC PED INNER JOIN ZMV_FASE4_LOTE_ENVIO PEE ON "
              "PEE.PK_ZMV_FASE4_LOTE_ENVIO = PED.FK_ZMV_FASE4_LOTE_ENVIO WHERE PED.TIPO = 'Edital' AND PED.PROCLIC = "
              "CL.PROCLIC AND PED.STATUS IN ('Armazenado', 'Manual') AND PEE.EMPRESA = CL.EMPRESA AND PEE.AMBIENTE = 2)");
    // A missing parameter row becomes an empty string through COALESCE and then falls to N, like
    // every value other than P and S.
    EXPECT_EQ(SqlModoSemPncp(),
              "(CASE COALESCE((SELECT FIRST 1 UPPER(TRIM(CFG.VALOR)) FROM CONFIG_QVOR CFG WHERE CFG.MODULO = 'MURAVE' "
              "AND CFG.PARAMETRO = 'FASE4_SEM_PNCP'), '') WHEN 'P' THEN 'P' WHEN 'S' THEN 'S' ELSE 'N' END)");
    // The result is 'N' for a process with a PNCP row in situation '1', or in situation '0' or
    // null with both an agency CNPJ and a sequence above zero. Without such a row it is 'S'.
    EXPECT_EQ(SqlSemPncp("CL"),
              "CAST(IIF(EXISTS(SELECT 1 FROM CADLIC_PNCP PNCP51 WHERE PNCP51.FK_CADLIC = CL.PK_CADLIC AND "
              "(PNCP51.SITUACAO = '1' OR (COALESCE(PNCP51.SITUACAO, '0') = '0' AND COALESCE(TRIM(PNCP51.CNPJ_ORGAO), '') "
              "<> '' AND COALESCE(PNCP51.SEQUENCIAL, 0) > 0))), 'N', 'S') AS VARCHAR(1))");
    // with a partition every sub-select on the batch tables and the parameters is bound to it
    const std::string p = SqlAguardandoDocumento("Edital", "Edital", "CL.PROCLIC", "CL.EMPRESA", 1, "PX", 3);
    // Each alias needs its own filter; a sub-select without one would count rows of another
    // partition.
    for (const char* c : {"PXD.DB = 3", "PXE.DB = 3", "PXS.DB = 3", "PXT.DB = 3"})
        EXPECT_NE(p.find(c), std::string::npos) << c;
    EXPECT_NE(SqlModoSemPncp(3).find("CFG.DB = 3"), std::string::npos);
}

TEST(StatusEnvioTextos, RegrasPncp) {
    struct Caso {
        const char* cnpj;
        long long seq;
        int ano, padrao;
        const char* esperado;
    };
    // The number is the 14 CNPJ digits, a 1, the sequence padded to six digits and the year:
    // 12345678000195, 1, 000007 and 2026 make 25 characters. Year 0 takes the default year. A
    // sequence of seven digits is not cut and gives 26 characters, while a CNPJ of 11 digits or a
    // sequence of 0 gives an empty string.
    const Caso casos[] = {
        {"12.345.678/0001-95", 7, 0, 2026, "1234567800019510000072026"},
        {"12345678000195", 42, 2025, 2026, "1234567800019510000422025"},
        {"12.345.678/0001-95", 1234567, 2026, 2026, "12345678000195112345672026"},
        {"123.456.789-01", 7, 2026, 2026, ""},
        {"12345678000195", 0, 2026, 2026, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroControlePncp(c.cnpj, c.seq, c.ano, c.padrao), c.esperado) << c.cnpj;
    // Outer blanks are dropped and then exactly 25 digits are required, so the 26-digit number
    // built above, a letter or a blank in the middle are all refused.
    EXPECT_TRUE(EhIdPncp(" 1234567800019510000072026 "));
    EXPECT_FALSE(EhIdPncp("12345678000195112345672026"));
    EXPECT_FALSE(EhIdPncp("123456780001951 000072026a"));
    EXPECT_FALSE(EhIdPncp("123456780001 9510000072026"));
    // Just the single letter counts; the word "sim" is not S and falls back to N.
    EXPECT_EQ(ModoSemPncp(" s "), 'S');
    EXPECT_EQ(ModoSemPncp("p"), 'P');
    EXPECT_EQ(ModoSemPncp("sim"), 'N');

    const std::string pncp = "1234567800019510000072026";
    auto r = ConciliarCodigoEdital("123/2026", "123/2026", "123/2026");
    EXPECT_EQ(r.codigo, "123/2026");
    EXPECT_EQ(r.mensagem, "");
    // The arguments are the computed code, the code already accepted and the process. A computed
    // PNCP id that differs from the accepted code yields no code but a message, in which the
    // process and the accepted code appear trimmed.
    r = ConciliarCodigoEdital(pncp, " 123/2026 ", "123/2026 ");
    EXPECT_EQ(r.codigo, "");
    EXPECT_EQ(r.mensagem,
              "O Edital do processo 123/2026 foi aceito pelo TCE com o código 123/2026, mas o processo já está no PNCP (" +
                  pncp +
                  "). Reenvie antes o Edital, que agora sai com o id PNCP (orientação da MURAVE de 24/11/2026); depois "
                  "este documento herda o mesmo código.");
    // With nothing accepted yet there is nothing to reconcile, and the computed code comes back as
    // given, blanks included.
    EXPECT_EQ(ConciliarCodigoEdital(" calc ", "", "1").codigo, " calc ");
    EXPECT_EQ(ConciliarCodigoEdital(pncp, pncp, "1").codigo, pncp);
    // a computed code that is no PNCP id never conflicts: the accepted code is repeated
    r = ConciliarCodigoEdital("124/2026", " 123/2026 ", "124/2026");
    EXPECT_EQ(r.codigo, "123/2026");
    EXPECT_EQ(r.mensagem, "");

    // without a PNCP code only the refusing mode refuses; allowing and asking take the process code
    for (const auto& [modo, codigo, recusa] : {std::tuple{'N', "", true}, {'P', "123/2026", false}, {'S', "123/2026", false}}) {
        r = CodigoEditalSemPncp(" ", " 123/2026 ", modo);
        EXPECT_EQ(r.codigo, codigo) << modo;
        EXPECT_EQ(r.mensagem.empty(), !recusa) << modo;
    }

    // The process code is trimmed first and then cut to 25 characters, which ends it at the L of
    // LONGO.
    r = CodigoEditalSemPncp("", "  123/2026-PROCESSO-MUITO-LONGO  ", 'S');
    EXPECT_EQ(r.codigo, "123/2026-PROCESSO-MUITO-L");
    r = CodigoEditalSemPncp("", "123/2026", 'N');
    EXPECT_EQ(r.codigo, "");
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check.
    EXPECT_EQ(r.mensagem.rfind("Processo 123/2026 sem publicação no PNCP.", 0), 0u);
    EXPECT_NE(r.mensagem.find("altere o parâmetro MURAVE / FASE4_SEM_PNCP (S = permitir, P = perguntar)."),
              std::string::npos);
    // An existing PNCP id wins even in the refusing mode, and it is returned without its leading
    // blank.
    EXPECT_EQ(CodigoEditalSemPncp(" " + pncp, "1", 'N').codigo, pncp);

    // The first argument must be true. After that a blank second argument counts as a match, and
    // otherwise it must equal the third apart from case and blanks.
    EXPECT_FALSE(EhRetificacao(false, "", "A"));
    EXPECT_TRUE(EhRetificacao(true, "  ", "A"));
    EXPECT_TRUE(EhRetificacao(true, " a ", "A"));
    EXPECT_FALSE(EhRetificacao(true, "B", "A"));
}

TEST(StatusEnvioTextos, ValorJsonDoc) {
    TMuraveFase4EnvioDoc d;
    d.Json = R"({"descritor": {"codigoEdital": "  ED-1  ", "n": 12, "nulo": null, "o": {}}})";
    // CodDoc is not set yet, so the code is read from the JSON descriptor and trimmed. Once CodDoc
    // has a value, further down, it takes precedence over ED-1.
    EXPECT_EQ(CodigoEditalDoc(d), "ED-1");
    EXPECT_EQ(ValorJsonDoc(d, "descritor.n"), "12");
    // A null, an object and a path that runs on through a text value all read as an empty string,
    // not as an error.
    EXPECT_EQ(ValorJsonDoc(d, "descritor.nulo"), "");
    EXPECT_EQ(ValorJsonDoc(d, "descritor.o"), "");
    EXPECT_EQ(ValorJsonDoc(d, "descritor.codigoEdital.x"), "");
    d.CodDoc = " C-9 ";
    EXPECT_EQ(CodigoEditalDoc(d), "C-9");
    // Blank, malformed and non-object JSON must likewise end as an empty string, since one bad
    // document may not stop a look-up.
    for (const char* j : {"", "  ", "{not json", "[1, 2]", "\"texto\""}) {
        d.Json = j;
        EXPECT_EQ(ValorJsonDoc(d, "descritor.codigoEdital"), "") << j;
    }
}

TEST(StatusEnvioTextos, UltimoLoteDocDaLista) {
    auto doc = [](int64_t id, const char* tipo, const char* chave, const char* status, double dt) {
        TMuraveFase4EnvioDoc d;
        d.Id = id, d.Tipo = tipo, d.Chave = chave, d.Empresa = 1, d.Ambiente = 2, d.Status = status, d.DtStatus = dt;
        return d;
    };
    // Id 5 must win. Ids 9 and 8 are newer but not in an accepted status, 7 is of another type,
    // and 5 and 3 tie on date 20, where the higher id is taken. Type, key and status match in
    // spite of case and blanks.
    const std::vector<TMuraveFase4EnvioDoc> docs{
        doc(1, "Edital", "123/2026", "Armazenado", 10), doc(5, "EDITAL", " 123/2026 ", "recebido", 20),
        doc(3, "Edital", "123/2026", "Validado", 20), doc(9, "Edital", "123/2026", "Rejeitado", 30),
        doc(8, "Edital", "123/2026", "Gerado", 40), doc(7, "Licitacao", "123/2026", "Manual", 50)};
    TMuraveFase4EnvioDoc r;
    ASSERT_TRUE(UltimoLoteDoc(docs, "Edital", "123/2026", 1, 2, r));
    EXPECT_EQ(r.Id, 5);
    EXPECT_FALSE(UltimoLoteDoc(docs, "Edital", "123/2026", 1, 1, r));
    EXPECT_FALSE(UltimoLoteDoc(docs, "Ata", "123/2026", 1, 2, r));
}

class StatusEnvioBase : public ::testing::Test {
protected:
    test::TestInstallation inst;
    // This refers into inst, and members are initialised in order of declaration, so inst has to
    // stay above it.
    db::Connection& con = inst.Fiscal();

    void SetUp() override {
        con.ExecuteImmediate("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB) VALUES (1, '123/2026', 1, '5', 0)");
        // Batch 1 is in environment 2 and batch 2 in environment 1; the tests ask for environment
        // 2, which makes batch 2 the one that must be ignored.
        Lote(1, 0, 2, 1);
        Lote(2, 0, 1, 1);
    }
    void Lote(int pk, int db, int ambiente, int empresa) {
        con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (" +
                             std::to_string(pk) + ", " + std::to_string(db) + ", " + std::to_string(ambiente) + ", " +
                             std::to_string(empresa) + ")");
    }
    void Doc(int pk, int lote, const char* tipo, const char* status, const char* dt, const char* cod = "",
             const char* json = "") {
        // Values go in as parameters, so the quotes inside the JSON need no escaping. Process and
        // partition are fixed to 123/2026 and 0.
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                 "STATUS, DTSTATUS, COD_DOC, JSON) VALUES (:PK, 0, :LOTE, :TIPO, '123/2026', :STATUS, "
                 "CAST(:DT AS TIMESTAMP), :COD, :JSON)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("STATUS").SetString(status);
        q.ParamByName("DT").SetString(dt);
        q.ParamByName("COD").SetString(cod);
        q.ParamByName("JSON").SetBytes(json);
        q.ExecSQL();
    }
    // Both fragments run in one query and their texts are joined with a bar, so a single
    // comparison covers the status and the waiting text.
    std::string TextoStatus(int particao = -1) {
        db::Query q(con);
        q.SetSQL("SELECT " + SqlTextoStatus("Edital", "Edital", "CL.PROCLIC", "CL.EMPRESA", 2, "PE", particao) +
                 " AS T, " + SqlAguardandoDocumento("Edital", "Edital", "CL.PROCLIC", "CL.EMPRESA", 2, "PA", particao) +
                 " AS A FROM CADLIC CL WHERE CL.PK_CADLIC = 1");
        q.Open();
        return q.FieldByName("T").AsString() + "|" + q.FieldByName("A").AsString();
    }
};

TEST_F(StatusEnvioBase, TextoDoStatusNaConsulta) {
    EXPECT_EQ(TextoStatus(), "Edital 123/2026: não enviado|Edital 123/2026: não enviado");
    Doc(10, 1, "Edital", "Armazenado", "2026-03-01 10:00:00");
    Doc(11, 1, "Edital", "Gerado", "2026-03-02 10:00:00");
    Doc(12, 2, "Edital", "Recebido", "2026-03-05 10:00:00");  // other environment
    // The status follows the latest document, 11 (Gerado), but the waiting text is empty because
    // the older document 10 is already Armazenado. Document 12 is the newest of all and does not
    // count.
    EXPECT_EQ(TextoStatus(), "Edital 123/2026: Gerado|");
    // partition 3 sees none of partition 0's documents
    EXPECT_EQ(TextoStatus(3), "Edital 123/2026: não enviado|Edital 123/2026: não enviado");
}

TEST_F(StatusEnvioBase, CodigosAceitos) {
    EXPECT_EQ(CodigoEditalAceito(con, "123/2026", 1, 2), "");
    Doc(10, 1, "Edital", "Validado", "2026-03-01 10:00:00", "", R"({"descritor": {"codigoEdital": "  ED-10  "}})");
    Doc(11, 1, "Edital", "Manual", "2026-03-01 10:00:00", "", R"({"descritor": {"codigoEdital": "ED-11"}})");
    Doc(12, 1, "Edital", "Rejeitado", "2026-03-09 10:00:00", "ED-12");
    Doc(13, 1, "Edital", "Gerado", "2026-03-09 10:00:00", "ED-13");
    // Documents 10 and 11 have the same date and the higher key wins; 12 and 13 are newer but not
    // accepted.
    EXPECT_EQ(CodigoEditalAceito(con, " 123/2026 ", 1, 2), "ED-11");
    TMuraveFase4EnvioDoc d;
    ASSERT_TRUE(BuscarUltimoLoteDoc(con, "Edital", "123/2026", 1, 2, d));
    EXPECT_EQ(d.Id, 11);
    EXPECT_EQ(d.Status, "Manual");
    // a look-up that finds nothing leaves no document of an earlier one behind
    EXPECT_FALSE(BuscarUltimoLoteDoc(con, "Edital", "  ", 1, 2, d));
    EXPECT_EQ(d.Id, 0);
    EXPECT_EQ(d.Status, "");
    ASSERT_TRUE(BuscarUltimoLoteDoc(con, "Edital", "123/2026", 1, 2, d));
    EXPECT_FALSE(BuscarUltimoLoteDoc(con, "Edital", "123/2026", 1, 2, d, 3));
    EXPECT_EQ(d.Id, 0);
    EXPECT_EQ(CodigoEditalAceito(con, "123/2026", -1, 2), "");

    // COD_DOC and the descriptor differ on purpose: CodigoAtaAceita is expected to give ATA-1 from
    // the JSON, CodigoAceitoPorTipo the X of the column.
    Doc(20, 1, "Ata", "Armazenado", "2026-03-01 10:00:00", "X", R"({"descritor": {"codigoAta": " ATA-1 "}})");
    Doc(21, 1, "Ajuste", "Recebido", "2026-03-01 10:00:00", "", "{corrompido");
    EXPECT_EQ(CodigoAtaAceita(con, "123/2026", 1, 2), "ATA-1");
    EXPECT_EQ(CodigoContratoAceito(con, "123/2026", 1, 2), "");
    EXPECT_EQ(CodigoAceitoPorTipo(con, "Ata", "123/2026", 1, 2), "X");
}

TEST_F(StatusEnvioBase, ModoDoParametro) {
    EXPECT_EQ(LerModoSemPncp(con), 'N');
    con.ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) "
                         "VALUES (900, 0, 'MURAVE', 'FASE4_SEM_PNCP', ' s ')");
    EXPECT_EQ(LerModoSemPncp(con), 'S');
    EXPECT_EQ(LerModoSemPncp(con, 0), 'S');
    // The row belongs to partition 0, so a read bound to partition 3 falls back to N.
    EXPECT_EQ(LerModoSemPncp(con, 3), 'N');
}
