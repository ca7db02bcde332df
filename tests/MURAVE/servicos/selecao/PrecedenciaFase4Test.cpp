/*
 * Checks the rules that hold a document back until the stage before it is stored: a Licitação
 * waits for its Edital, an Ata for the Licitação, a contract for the Licitação or the Ata, a
 * commitment for its contract. It also covers the PNCP rule RN023 and the ban on works already
 * reported. The tests write rows through the fixture's helpers, call a rule with the shared
 * context and read an optional error, where empty means the document may go. The rules see the
 * database as it is at the call, so a test changes rows and asks again with the same objects.
 */
#include "FixtureSelecao.h"

#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"

using namespace qvor;
using namespace qvor::test::selecao;

namespace {

// GoogleTest builds a new fixture object per test, so the module and the context start fresh and a
// test may change ctx without affecting the next one.
class PrecedenciaFase4 : public BaseSelecao {
protected:
    std::unique_ptr<TDmMuraveFase4Geracao> geracao;
    TContextoRegrasFase4 ctx;

    void SetUp() override {
        // The base SetUp has to come first, because the next line dereferences dm.
        BaseSelecao::SetUp();
        geracao = std::make_unique<TDmMuraveFase4Geracao>(*dm);
        ctx.conexao = &con;
        // The entity code has blanks around it, so the tests here also require that the rules trim
        // it before they look for entity 1.
        ctx.empresa = " 1 ";
        // Environment 2 is that of the batches made with Lote(2); a document stored under Lote(1)
        // does not satisfy a rule while this value stands.
        ctx.ambiente = 2;
        ctx.particao = 0;
    }
    static std::string Msg(const std::optional<murave::TError>& e) { return e ? e->ErrorMessage() : "<none>"; }
};

TEST_F(PrecedenciaFase4, LicitacaoDependeDoEditalArmazenado) {
    // Two reasons to refuse: the first process is of 2026 and has no Edital document, while the
    // second has its call in 2025, so its text speaks of the year and not of a status.
    Processo(1, "000123/26", "2026-03-10");
    Processo(2, "000124/25", "2025-11-10");
    EXPECT_EQ(Msg(geracao->PrecedenciaLicitacao(ctx, "000123/26")),
              "[RN-PRECEDENCIA-LICITACAO] A Licitação 000123/26 depende do Edital, que ainda não foi armazenado no TCE "
              "(Edital 000123/26: não enviado).");
    EXPECT_EQ(Msg(geracao->PrecedenciaLicitacao(ctx, "000124/25")),
              "[RN-PRECEDENCIA-LICITACAO] A Licitação 000124/25 depende do Edital, que ainda não foi armazenado no TCE "
              "(Edital anterior a 2026 - fora da Nova Fase IV).");
    const int l2 = Lote(2), l1 = Lote(1);
    // A document that exists but is just Recebido still blocks; the text in brackets changes from
    // "não enviado" to that status.
    Doc(l2, "Edital", "000123/26", "Recebido");
    Doc(l1, "Edital", "000123/26", "Armazenado", "2026-03-05 10:00:00");  // other environment: does not count
    const auto e = geracao->PrecedenciaLicitacao(ctx, "000123/26");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ErrorMessage(),
              "[RN-PRECEDENCIA-LICITACAO] A Licitação 000123/26 depende do Edital, que ainda não foi armazenado no TCE "
              "(Edital 000123/26: Recebido).");
    EXPECT_EQ(e->InstancePath(), "#.precedencia");
    EXPECT_EQ(e->CustomHint(),
              "O TCE valida que o código do Edital já existe antes de aceitar a Licitação.\r\nEnvie o Edital deste "
              "processo e aguarde o status Armazenado antes de gerar a Licitação.");
    // Both statuses count as done. The earlier document is deleted on each pass, so the status
    // under test stands alone in environment 2 and the previous pass cannot satisfy the rule.
    for (const char* concluido : {"Armazenado", "Manual"}) {
        Exec("DELETE FROM ZMV_FASE4_LOTE_DOC WHERE FK_ZMV_FASE4_LOTE_ENVIO = " + std::to_string(l2));
        Doc(l2, "Edital", "000123/26", concluido);
        EXPECT_FALSE(geracao->PrecedenciaLicitacao(ctx, "000123/26")) << concluido;
    }
    // another environment of the run: the Edital stored in 2 does not count there
    ctx.ambiente = 1;
    // Without this delete the Armazenado document of batch l1 would satisfy the rule for
    // environment 1, and the check below would prove nothing about the one in environment 2.
    Exec("DELETE FROM ZMV_FASE4_LOTE_DOC WHERE FK_ZMV_FASE4_LOTE_ENVIO = " + std::to_string(l1));
    EXPECT_TRUE(geracao->PrecedenciaLicitacao(ctx, "000123/26"));
}

TEST_F(PrecedenciaFase4, AtaAjusteEEmpenho) {
    Processo(1, "000123/26", "2026-03-10");
    Processo(2, "000124/25", "2025-05-10");
    // The third argument is the key of a result row: 10 belongs to process 1 and 20 to process 2,
    // so contract 2026000077 hangs from 000123/26.
    Ajuste(77, "2026000077", 10);
    Ajuste(78, "2026000078", 20, "S");  // process of 2025 sent in the older layouts
    Empenho(501, 12, 150000, 0, 77);
    // A refusal names the nearest missing stage and not the start of the chain: no Edital is
    // stored here either, yet the Ata's text speaks of the Licitação.
    EXPECT_EQ(Msg(geracao->PrecedenciaAta(ctx, "000123/26")),
              "[RN-PRECEDENCIA-ATA] A Ata do processo 000123/26 depende da Licitação, que ainda não foi armazenada no "
              "TCE (Licitação 000123/26: não enviado).");
    EXPECT_EQ(Msg(geracao->PrecedenciaAjuste(ctx, "2026000077")),
              "[RN-PRECEDENCIA-AJUSTE] O Contrato/Ajuste 2026000077 depende de etapa anterior ainda não armazenada no "
              "TCE (Licitação 000123/26: não enviado).");
    EXPECT_EQ(Msg(geracao->PrecedenciaEmpenho(ctx, "12/2026")),
              "[RN-PRECEDENCIA-EMPENHO] O Empenho 12/2026 depende do Contrato/Ajuste, que ainda não foi armazenado no "
              "TCE (Ajuste 2026000077: não enviado).");
    const std::string antigo =
        "[RN-PRECEDENCIA-AJUSTE] O Contrato/Ajuste 2026000078 depende de etapa anterior ainda não armazenada no TCE "
        "(Enviado pelo XML antigo - não reenviar na Nova Fase IV).";
    EXPECT_EQ(Msg(geracao->PrecedenciaAjuste(ctx, "2026000078")), antigo);
    const int l2 = Lote(2);
    Doc(l2, "Licitacao", "000123/26", "Armazenado");
    Doc(l2, "Ajuste", "2026000077", "Manual");
    // The contract sent in the older layouts was refused above; a stored document of its own is
    // what lets it pass below, since nothing else written here concerns it.
    Doc(l2, "Ajuste", "2026000078", "Armazenado");
    EXPECT_FALSE(geracao->PrecedenciaAta(ctx, "000123/26"));
    EXPECT_FALSE(geracao->PrecedenciaAjuste(ctx, "2026000077"));
    EXPECT_FALSE(geracao->PrecedenciaAjuste(ctx, "2026000078"));
    EXPECT_FALSE(geracao->PrecedenciaEmpenho(ctx, "12/2026"));
    // a price-registration contract waits for the Ata
    Exec("UPDATE CONTRATOS SET ATAREGPRECO = 'S' WHERE PK_CONTRATOS = 77");
    // The Licitação is stored by now and this contract passed a moment ago. The changed flag alone
    // brings the refusal back, and the text now names the Ata of its process.
    EXPECT_EQ(Msg(geracao->PrecedenciaAjuste(ctx, "2026000077")),
              "[RN-PRECEDENCIA-AJUSTE] O Contrato/Ajuste 2026000077 depende de etapa anterior ainda não armazenada no "
              "TCE (Ata 000123/26: não enviado).");
}

// One contract goes through the parameter's values, then through the sources of the Edital code,
// then through the PNCP rows of the contract and of the bid. A step changes one thing, so its
// result can be traced to that row.
TEST_F(PrecedenciaFase4, RN023PeloParametro) {
    Processo(1, "000123/26", "2026-03-10");
    Exec("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (901, 0, 1, 'Prefeitura', "
         "'12.345.678/0001-95') MATCHING (DB, EMPRESA)");
    Ajuste(77, "2026000077", 10);
    struct Caso {
        const char* valor;  // nullptr: no row
        bool achado;
    };
    // "N" turns the rule on, with or without blanks around it; "S", "P", an empty value and a
    // missing row leave it off.
    const Caso casos[] = {{"N", true}, {" N ", true}, {"S", false}, {"P", false}, {"", false}, {nullptr, false}};
    for (const auto& c : casos) {
        // Removes the row of the previous pass, so the parameter has a single value and the
        // nullptr case really has none.
        Exec("DELETE FROM CONFIG_QVOR WHERE PARAMETRO = 'FASE4_SEM_PNCP'");
        if (c.valor)
            Exec(std::string("INSERT INTO CONFIG_QVOR (DB, MODULO, PARAMETRO, VALOR) VALUES (0, 'MURAVE', "
                             "'FASE4_SEM_PNCP', '") + c.valor + "')");
        const auto e = geracao->RN023Ajuste(ctx, "2026000077");
        ASSERT_EQ(e.has_value(), c.achado) << (c.valor ? c.valor : "<no row>");
        if (!e) continue;
        EXPECT_EQ(e->InstancePath(), "#.descritor.codigoContrato");
        // The reference joins the CNPJ's digits, a 1, the sequence padded to six digits and the
        // year: 12345678000195, 1, 000007 and 2026 give 1234567800019510000072026.
        EXPECT_EQ(e->ErrorMessage(),
                  "[RN023_AJUSTE] O contrato ou empenho 2026000077, de licitação publicada no PNCP (edital "
                  "1234567800019510000072026), ainda não foi enviado ao PNCP. O MURAVE exige que o contrato conste antes "
                  "no PNCP, com a chave oficial de 25 dígitos.");
    }
    // the accepted Edital's code wins over the reference; the contract in the PNCP gives nothing
    Exec("DELETE FROM CONFIG_QVOR WHERE PARAMETRO = 'FASE4_SEM_PNCP'");
    Exec("INSERT INTO CONFIG_QVOR (DB, MODULO, PARAMETRO, VALOR) VALUES (0, 'MURAVE', 'FASE4_SEM_PNCP', 'N')");
    // a sequence of more than six digits is written whole in the reference, never cut to six
    Exec("UPDATE CADLIC_PNCP SET SEQUENCIAL = 1234567");
    // With sequence 1234567 the reference grows from 25 to 26 digits: 12345678000195, 1, 1234567,
    // 2026.
    EXPECT_NE(Msg(geracao->RN023Ajuste(ctx, "2026000077")).find("(edital 12345678000195112345672026)"), std::string::npos)
        << Msg(geracao->RN023Ajuste(ctx, "2026000077"));
    Exec("UPDATE CADLIC_PNCP SET SEQUENCIAL = 7");
    // Validado is already enough for the document's code, ED-ACEITO, to take the place of the
    // computed reference.
    Doc(Lote(2), "Edital", "000123/26", "Validado", "2026-03-01 10:00:00", "ED-ACEITO");
    EXPECT_NE(Msg(geracao->RN023Ajuste(ctx, "2026000077")).find("(edital ED-ACEITO)"), std::string::npos);
    // A row with SITUACAO '2' does not count as presence in the PNCP. The later row with '1' lifts
    // the rule even though the '2' row is still there.
    Exec("INSERT INTO CONTRATOS_PNCP (FK_CONTRATOS, SITUACAO) VALUES (77, '2')");
    EXPECT_TRUE(geracao->RN023Ajuste(ctx, "2026000077"));
    Exec("INSERT INTO CONTRATOS_PNCP (FK_CONTRATOS, SITUACAO) VALUES (77, '1')");
    EXPECT_FALSE(geracao->RN023Ajuste(ctx, "2026000077"));
    // a bid not published in the PNCP: the rule does not apply
    Exec("DELETE FROM CONTRATOS_PNCP");
    // The contract's own rows are gone, so the rule would refuse again; the bid's changed SITUACAO
    // is what makes it pass.
    Exec("UPDATE CADLIC_PNCP SET SITUACAO = '2'");
    EXPECT_FALSE(geracao->RN023Ajuste(ctx, "2026000077"));
}

TEST_F(PrecedenciaFase4, ObrasJaInformadas) {
    // The works flag is a lower-case 's' and must still count, as the refusal further down shows.
    Processo(1, "000123/26", "2026-03-10", ", OBRA", ", 's'");
    EXPECT_FALSE(geracao->ObrasLegado(ctx, "000123/26"));
    Exec("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, CODTCE, ANOMOD) VALUES (11, 0, 1, "
         "'000123/26', 'OLD', 2025)");
    const auto e = geracao->ObrasLegado(ctx, "000123/26");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->InstancePath(), "#.bloqueioObrasLegado");
    EXPECT_EQ(e->ErrorMessage(),
              "[RN-VEDACAO-OBRAS-LEGADO] O procedimento 000123/26 é de obra ou serviço de engenharia já informado na "
              "Fase IV anterior (item 4.1 do Comunicado SDG nº 050/2026). É vedado o duplo registro ou a migração para "
              "a Nova Fase IV.");
    // The old result row stays, so the changed flag alone lifts the ban.
    Exec("UPDATE CADLIC SET OBRA = 'N'");
    EXPECT_FALSE(geracao->ObrasLegado(ctx, "000123/26"));
    // A code that is not a number becomes -1 and raises no exception.
    EXPECT_EQ(EntidadeDasRegras("x1"), -1);
}

// The waiting queries look the record up by its key trimmed, and a commitment without a remainder year by
// the year of its date.
TEST_F(PrecedenciaFase4, ChavesDasConsultasDeEspera) {
    Processo(1, "000123/26", "2026-03-10");
    Ajuste(77, "2026000077", 10);
    Empenho(501, 12, 150000, 0, 77);
    EXPECT_NE(Msg(geracao->PrecedenciaLicitacao(ctx, " 000123/26 ")).find("(Edital 000123/26: não enviado)"),
              std::string::npos);
    Exec("UPDATE DESPES SET ANO_RESTO = NULL WHERE PK_DESPES = 501");
    EXPECT_NE(Msg(geracao->PrecedenciaEmpenho(ctx, "12/2026")).find("(Ajuste 2026000077: não enviado)"),
              std::string::npos);
    // No commitment has the key 12/2025, since the missing remainder year is replaced by 2026 from
    // the date. A key that matches no record gives no refusal.
    EXPECT_FALSE(geracao->PrecedenciaEmpenho(ctx, "12/2025"));
}

// Rule RN023 finds the contract by any of its keys: the bid's process, the contract number and code, a
// contract's code and key, a commitment's number and key.
TEST_F(PrecedenciaFase4, RN023PorCadaChaveDoContrato) {
    Processo(1, "000123/26", "2026-03-10");
    Exec("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (901, 0, 1, 'Prefeitura', "
         "'12.345.678/0001-95') MATCHING (DB, EMPRESA)");
    Exec("INSERT INTO CONFIG_QVOR (DB, MODULO, PARAMETRO, VALOR) VALUES (0, 'MURAVE', 'FASE4_SEM_PNCP', 'N')");
    Ajuste(77, "2026000077", 10);
    // Moves the contract's key away from 77, so that "77" has to match through another column and
    // "177" proves the lookup by key.
    Exec("UPDATE CONTRATOS SET PK_CONTRATOS = 177 WHERE PK_CONTRATOS = 77");
    Empenho(501, 12, 150000, 0, 177);
    struct Caso {
        const char* chave;
        bool achado;
    };
    // "12" and "501" reach the contract through its commitment's number and key. "13" and "C78"
    // match nothing, and an unknown key gives no error.
    const Caso casos[] = {{"000123/26", true}, {"2026000077", true}, {"77", true}, {"C77", true}, {"177", true},
                          {"12", true},        {"501", true},        {" 12 ", true}, {"13", false}, {"C78", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const auto e = geracao->RN023Ajuste(ctx, c.chave);
        EXPECT_EQ(e.has_value(), c.achado);
        if (e) {
            EXPECT_NE(e->ErrorMessage().find("(edital 1234567800019510000072026)"), std::string::npos) << e->ErrorMessage();
        }
    }
}

// Works already reported: only a result of a year before 2026 that has a court code counts.
TEST_F(PrecedenciaFase4, ObrasSoComResultadoAnteriorComCodigo) {
    Processo(1, "000123/26", "2026-03-10", ", OBRA", ", 'S'");
    struct Caso {
        int anomod;
        const char* codtce;  // nullptr: none
        bool achado;
    };
    // An empty CODTCE counts as a code and NULL does not: 2019 with "" is refused while 2025 with
    // NULL passes. "NOVO" passes because its year is 2026.
    const Caso casos[] = {{2025, "OLD", true}, {2025, nullptr, false}, {2026, "NOVO", false}, {2019, "", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.anomod) + (c.codtce ? std::string(" '") + c.codtce + "'" : " sem código"));
        Exec("DELETE FROM CADLICITACAO WHERE PK_CADLICITACAO = 11");
        Exec("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, CODTCE, ANOMOD) VALUES (11, 0, 1, "
             "'000123/26', " + (c.codtce ? "'" + std::string(c.codtce) + "'" : std::string("NULL")) + ", " +
             std::to_string(c.anomod) + ")");
        EXPECT_EQ(geracao->ObrasLegado(ctx, "000123/26").has_value(), c.achado);
    }
    Exec("UPDATE CADLIC SET OBRA = NULL");
    EXPECT_FALSE(geracao->ObrasLegado(ctx, "000123/26"));  // no works flag reads as "N"
}

}  // namespace
