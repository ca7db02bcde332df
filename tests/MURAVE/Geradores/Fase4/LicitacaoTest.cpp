#include <gtest/gtest.h>

#include <set>

#include "Fase4Teste.h"
#include "MURAVE/Geradores/Fase4/Licitacao.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"

using namespace qvor;
using namespace qvor::test::fase4;
using namespace qvor::murave::geradores::fase4;
using qvor::murave::models::fase4::licitacao::TLicitacao;

namespace {

class GeradorLicitacao : public ProcessoFase4Teste {
protected:
    std::unique_ptr<TLicitacao> Gera(const std::string& codigo = "123/2026", bool comCallback = true) {
        TGeradorFase4Licitacao g(con, comCallback ? Coleta() : TIncErrorFase4(), nullptr, 0);
        return g.Gerar("7107", "1", codigo, 12, 2, false);
    }
    std::string Mensagem(const std::string& codigo = "123/2026") {
        return MensagemDe([&] { Gera(codigo); });
    }
};

}  // namespace

TEST_F(GeradorLicitacao, LicitacaoCompletaConfereComOArquivoEOEsquema) {
    auto l = Gera();
    for (const auto& e : erros) ADD_FAILURE() << e.mensagem;
    ConfereDocumento(*Escreve(*l), "licitacao_gerada.json", "SCHEMA_LICITACAO", 1, Relogio(), "licitacao");

    EXPECT_EQ(l->descritor->codigoEdital, "1234567800019010000122026");
    EXPECT_EQ(l->recursoBID, 3);
    EXPECT_EQ(l->exigenciaAmostra, 3);  // "N" gives 3
    EXPECT_DOUBLE_EQ(l->percentualValor, 5);
    EXPECT_TRUE(l->exigenciaCurriculo);
    ASSERT_EQ(l->fonteRecursosContratacao, (std::vector<std::int32_t>{1, 8}));
    ASSERT_EQ(l->cpfsCondutores.size(), 1u);
    EXPECT_EQ(l->cpfsCondutores[0]->cpfCondutor, "52998224725");
    ASSERT_EQ(l->indicesEconomicos.size(), 2u);
    EXPECT_EQ(l->indicesEconomicos[0]->tipoIndice, 4);
    EXPECT_EQ(l->indicesEconomicos[1]->tipoIndice, 8);
    EXPECT_EQ(l->indicesEconomicos[1]->nomeIndice, "Margem operacional");

    ASSERT_EQ(l->itens.size(), 2u);
    const auto& um = *l->itens[0];
    EXPECT_EQ(um.tipoOrcamento, 2);  // unit budget of a single item
    EXPECT_DOUBLE_EQ(um.valor, 255);
    EXPECT_EQ(um.dataOrcamento.valor, db::EncodeDate(2026, 2, 10));
    EXPECT_EQ(um.situacaoCompraItemId, 2);
    EXPECT_EQ(um.tipoValor, "M");
    EXPECT_EQ(um.tipoProposta, 2);
    // session proposals, ordered by unit value; the winner has the final value
    ASSERT_EQ(um.licitantes.size(), 2u);
    EXPECT_EQ(um.licitantes[0]->niPessoa, "11222333000181");
    EXPECT_EQ(um.licitantes[0]->tipoPessoaId, "PJ");
    EXPECT_EQ(um.licitantes[0]->declaracaoMEouEPP, 1);
    EXPECT_DOUBLE_EQ(um.licitantes[0]->valor, 95);
    EXPECT_EQ(um.licitantes[0]->resultadoHabilitacao, 1);
    EXPECT_EQ(um.licitantes[1]->tipoPessoaId, "PF");
    EXPECT_EQ(um.licitantes[1]->declaracaoMEouEPP, 2);
    EXPECT_DOUBLE_EQ(um.licitantes[1]->valor, 120);
    EXPECT_EQ(um.licitantes[1]->resultadoHabilitacao, 2);
    // item 2 has no session proposals: the register rows give its bidder
    const auto& dois = *l->itens[1];
    ASSERT_EQ(dois.licitantes.size(), 1u);
    EXPECT_EQ(dois.licitantes[0]->nomeRazaoSocial, "Maria Souza");
    EXPECT_DOUBLE_EQ(dois.licitantes[0]->valor, 280);
    EXPECT_EQ(dois.licitantes[0]->resultadoHabilitacao, 1);
}

TEST_F(GeradorLicitacao, DocumentoImpossivelLevantaAMensagem) {
    EXPECT_EQ(Mensagem("999/2026"), "Licitação não encontrada. Entidade: 1, Código TCE: 999/2026");
    Sql("UPDATE CADLIC SET CARONA = 'S'");
    EXPECT_EQ(Mensagem(), "Licitação 123/2026 é de adesão (carona): a licitação é da entidade gerenciadora.");
    Sql("UPDATE CADLIC SET CARONA = 'N'");
    Sql("DELETE FROM CADLIC_PNCP");
    EXPECT_EQ(Mensagem().rfind("Processo 123/2026 sem publicação no PNCP.", 0), 0u);
    // an Edital accepted under the process code for a process now published under its portal code
    Sql("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL) VALUES (1, 1, '1', 12)");
    Sql("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (1, 0, 2, 1)");
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC) VALUES (1, 0, 1, 'Edital', '123/2026', 'Armazenado', '2026-03-01', '123/2026')");
    EXPECT_NE(Mensagem(), "(sem exceção)");
    Sql("UPDATE ZMV_FASE4_LOTE_DOC SET COD_DOC = '1234567800019010000122026'");
    EXPECT_EQ(Mensagem(), "(sem exceção)");
}

TEST_F(GeradorLicitacao, Exigencias) {
    Sql("UPDATE CADLIC SET GARANTIA_TCE = 'N', VISITATEC_TCE = 'N', TEM_INDICEECONOMICO = NULL, AMOSTRAS_TCE = 'S', "
        "NATUREZATCE = NULL");
    Sql("DELETE FROM RECURSOLIC");
    Sql("DELETE FROM LICITCOMISS");
    auto l = Gera();
    EXPECT_EQ(l->exigenciaGarantiaLicitantes, 2);
    EXPECT_DOUBLE_EQ(l->percentualValor, 0);  // left out although one is stored
    EXPECT_EQ(Escreve(*l)->Find("percentualValor"), nullptr);
    EXPECT_EQ(l->exigenciaAmostra, 1);
    EXPECT_EQ(l->exigenciaVisitaTecnica, 2);
    EXPECT_FALSE(l->exigenciaCurriculo);
    EXPECT_EQ(l->exigenciaIndicesEconomicos, 3);
    EXPECT_TRUE(l->indicesEconomicos.empty());
    EXPECT_FALSE(l->declaracaoRecursosContratacao);
    EXPECT_TRUE(l->fonteRecursosContratacao.empty());
    EXPECT_FALSE(l->contratacaoConduzida);
    EXPECT_EQ(l->tipoNatureza, 8);  // price registration without a nature code
    Sql("UPDATE CADLIC SET REGISTROPRECO = 'N'");
    EXPECT_EQ(Gera()->tipoNatureza, 1);
    // an index of another kind without a description of its own is named by its kind text
    Sql("UPDATE CADLIC SET TEM_INDICEECONOMICO = 'S'");
    Sql("UPDATE INDICESLIC SET DESCROUTROS = '  ' WHERE PK_INDICESLIC = 2");
    l = Gera();
    ASSERT_EQ(l->indicesEconomicos.size(), 2u);
    EXPECT_EQ(l->indicesEconomicos[1]->tipoIndice, 8);
    EXPECT_EQ(l->indicesEconomicos[1]->nomeIndice, "Margem");
}

TEST_F(GeradorLicitacao, LotePercentualEOrcamentoZerado) {
    Sql("DELETE FROM CADPRO_STATUS");
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    Sql("UPDATE CADPROLIC SET LOTELIC = ' a ' WHERE ITEM = 1");
    Sql("UPDATE CADPROLIC SET LOTELIC = 'B', VATOMED1 = 0 WHERE ITEM = 2");
    Sql("INSERT INTO CADLOTELIC (PK_CADLOTELIC, NUMLIC, LOTELIC, TLANCE) VALUES (1, 5, ' a ', '%')");
    auto l = Gera();
    // lotes in byte order: "B" is item 1, "a" item 2
    ASSERT_EQ(l->itens.size(), 2u);
    const auto& b = *l->itens[0];
    const auto& a = *l->itens[1];
    EXPECT_EQ(a.tipoValor, "P");
    EXPECT_EQ(a.tipoOrcamento, 1);
    EXPECT_EQ(a.tipoProposta, 1);
    EXPECT_DOUBLE_EQ(a.valor, 255);
    EXPECT_EQ(b.tipoValor, "M");
    EXPECT_EQ(b.tipoOrcamento, 0);
    EXPECT_DOUBLE_EQ(b.valor, 0);
    EXPECT_EQ(b.dataOrcamento.valor, 0);
    const auto doc = Escreve(*l);
    EXPECT_EQ(doc->Find("itens")->Item(0)->Find("valor"), nullptr);
    // a lote numbered in the session as "A" has the budget of the registered lote " a "
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO) VALUES (9, 5, 1, 0, 'A', 1)");
    l = Gera();
    ASSERT_EQ(l->itens.size(), 1u);
    EXPECT_EQ(l->itens[0]->tipoValor, "P");
    EXPECT_DOUBLE_EQ(l->itens[0]->valor, 255);
}

TEST_F(GeradorLicitacao, LicitantesDoCadastroSemSessao) {
    // numbered from the register: the session tables are not read, CADPRO gives the bidders
    Sql("DELETE FROM CADPRO_STATUS");
    Sql("UPDATE CADPRO SET ITEMP = NULL");
    auto l = Gera();
    ASSERT_EQ(l->itens.size(), 2u);
    ASSERT_EQ(l->itens[0]->licitantes.size(), 1u);
    EXPECT_EQ(l->itens[0]->licitantes[0]->nomeRazaoSocial, "Papelaria Alfa Ltda");
    EXPECT_DOUBLE_EQ(l->itens[0]->licitantes[0]->valor, 95);
}

TEST_F(GeradorLicitacao, ProcessoDeOutraParticaoUsaAsPropostasDaParticao) {
    Sql("UPDATE CADLIC SET DB = 3");
    Sql("UPDATE TABEMPRESA SET DB = 3");
    for (const char* t : {"CADPRO_PROPOSTA", "CADPRO_FINAL", "PROLICS", "CADPRO", "DESFOR"})
        Sql(std::string("UPDATE ") + t + " SET DB = 3");
    // a proposal of another partition for the same item stays out
    Sql("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, MURAVE_TIPO) VALUES (13, 0, 103, 'Outra', "
        "'11.444.777/0001-61', 'J')");
    Sql("INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO) VALUES (3, 0, 5, 103, 1)");
    Sql("INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, FK_PROLICS, QUAN1, VAUN1, "
        "VATO1, STATUS) VALUES (3, 0, 5, 1, 103, 1, 3, 10, 1, 10, 'C')");
    TGeradorFase4Licitacao g(con, Coleta(), nullptr, 3);
    auto l = g.Gerar("7107", "1", "123/2026", 12, 2, false);
    ASSERT_EQ(l->itens.size(), 2u);
    ASSERT_EQ(l->itens[0]->licitantes.size(), 2u);
    EXPECT_EQ(l->itens[0]->licitantes[0]->nomeRazaoSocial, "Papelaria Alfa Ltda");
    // a database read without partition condition still takes the process's partition for its proposals
    TGeradorFase4Licitacao semCondicao(con, Coleta(), nullptr, -1);
    l = semCondicao.Gerar("7107", "1", "123/2026", 12, 2, false);
    ASSERT_EQ(l->itens.size(), 2u);
    EXPECT_EQ(l->itens[0]->licitantes.size(), 2u);
}

// Lotes numbered from the register take the register bidders of their own lote (the item's mask, or the item).
TEST_F(GeradorLicitacao, LotesDoCadastroComOsLicitantesDoLote) {
    Sql("DELETE FROM CADPRO_STATUS");
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    Sql("UPDATE CADPROLIC SET LOTELIC = CAST(ITEM AS VARCHAR(20))");
    Sql("UPDATE CADPRO SET ITEM = 7, ITEM_MASK = ' 1 ' WHERE PK_CADPRO = 1");
    auto l = Gera();
    EXPECT_TRUE(erros.empty());
    ASSERT_EQ(l->itens.size(), 2u);
    ASSERT_EQ(l->itens[0]->licitantes.size(), 1u);
    EXPECT_EQ(l->itens[0]->licitantes[0]->nomeRazaoSocial, "Papelaria Alfa Ltda");
    ASSERT_EQ(l->itens[1]->licitantes.size(), 1u);
    EXPECT_EQ(l->itens[1]->licitantes[0]->nomeRazaoSocial, "Maria Souza");
}

TEST_F(GeradorLicitacao, HomologadoSemLicitantes) {
    Sql("DELETE FROM CADPRO");
    Sql("DELETE FROM CADPRO_PROPOSTA");
    auto l = Gera();
    ASSERT_EQ(erros.size(), 2u);
    EXPECT_EQ(erros[0].tipo, "E");
    EXPECT_EQ(erros[0].mensagem,
              "Licitação 123/2026 - Item 1 homologado sem licitantes: registre as propostas do item no Compras "
              "(Licitação > Sessão > Propostas) ou a situação do item (deserto ou fracassado).");
    EXPECT_EQ(erros[0].info, "");
    // a deserted item is no finding; a dispensation needs no bidders
    erros.clear();
    Sql("UPDATE CADPRO_STATUS SET ACEITO = 'D' WHERE ITEMP = 2");
    l = Gera();
    EXPECT_EQ(erros.size(), 1u);
    EXPECT_EQ(l->itens[1]->situacaoCompraItemId, 4);
    erros.clear();
    for (const char* licit : {"Dispensa de Licitação", "Inexigibilidade"}) {
        SCOPED_TRACE(licit);
        Sql(std::string("UPDATE CADLIC SET LICIT = '") + licit + "'");
        Gera();
        EXPECT_TRUE(erros.empty());
    }
    // without a callback the finding raises
    Sql("UPDATE CADLIC SET LICIT = 'Pregão Eletrônico'");
    EXPECT_EQ(MensagemDe([&] { Gera("123/2026", false); }).rfind("Licitação 123/2026 - Item 1 homologado", 0), 0u);
}

TEST(GeradorLicitacaoRotinas, RotinasPrivadas) {
    using namespace licitacao_detalhe;
    struct Caso {
        const char* comp;
        const char* aceito;
        int situacao;
    };
    for (const auto& c : std::vector<Caso>{{"4", "D", 3}, {"7", "", 3}, {"5", "F", 4}, {"6", "D", 5}, {"3", "d", 4},
                                           {"3", "F", 5}, {"3", "R", 3}, {"1", "A", 3}, {"3", "", 2}, {"3", "X", 2},
                                           {"1", "", 1}, {"", "", 1}})
        EXPECT_EQ(SituacaoItemInterna(c.comp, c.aceito), c.situacao) << c.comp << "/" << c.aceito;
    for (auto [t, k] : std::vector<std::pair<const char*, int>>{{"capital social mínimo", 1},
                                                                {"Endividamento de Curto Prazo", 2},
                                                                {"ENDIVIDAMENTO TOTAL", 3},
                                                                {"LIQUIDEZ CORRENTE", 4},
                                                                {"Liquidez Geral", 5},
                                                                {"liquidez imediata", 6},
                                                                {"Liquidez Seca", 7},
                                                                {"Liquidez", 8},
                                                                {"", 8}})
        EXPECT_EQ(TipoIndiceEconomico(t), k) << t;
    EXPECT_EQ(ApenasDigitos("529.982.247-25"), "52998224725");
}

TEST(GeradorLicitacaoRotinas, CabecalhoEmLinhasComComentarios) {
    test::TestInstallation inst;
    TGeradorFase4Licitacao g(inst.Fiscal(), nullptr, nullptr, 0);
    const std::string sql = licitacao_detalhe::SqlCabecalho(g);
    EXPECT_EQ(sql.substr(sql.size() - 2), "\r\n");
    EXPECT_NE(sql.find("\r\n  -- "), std::string::npos);
    EXPECT_EQ(sql.find('\n', 0), sql.find("\r\n") + 1);
    // the three bidder forms are accepted by the server
    for (const std::string& s : {licitacao_detalhe::SqlLicitantesComParticao(g), licitacao_detalhe::SqlLicitantesSemParticao(g),
                                 licitacao_detalhe::SqlLicitantesCadastro(g, "1 = 1")}) {
        auto q = g.NovaQuery();
        q->SetSQL(s);
        EXPECT_NO_THROW(q->Prepare()) << s;
    }
}

// The register fallback's lot condition on the server: a mask made of digits (blanks around, leading zeros)
// or, without a mask, the item give the lot; any other mask matches none and the statement never fails.
TEST_F(GeradorLicitacao, CondicaoDoLoteDoCadastroNuncaFalha) {
    Sql("DELETE FROM CADPRO");
    struct Caso {
        int item;
        const char* mascara;  // nullptr: none
        int lote;             // the lot it belongs to (0: none)
    };
    const Caso casos[] = {{101, "3", 3}, {102, " 03 ", 3}, {103, nullptr, 103}, {3, nullptr, 3},
                          {104, "1.2", 0}, {105, "A", 0}, {106, "", 0}, {107, "99999999999999999999", 0}};
    int pk = 900;
    for (const Caso& c : casos)
        Sql("INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEM, ITEM_MASK) VALUES (" + std::to_string(++pk) +
            ", 0, 77, 1, " + std::to_string(c.item) + ", " +
            (c.mascara ? "'" + std::string(c.mascara) + "'" : std::string("NULL")) + ")");
    db::Query q(con);
    q.SetSQL(std::string("SELECT LIST(CP.ITEM, ',') FROM CADPRO CP WHERE CP.NUMLIC = 77 AND ") +
             licitacao_detalhe::CondicaoLoteCadastro());
    for (int lote : {3, 103, 1, 0}) {
        SCOPED_TRACE(lote);
        std::set<int> esperados;
        for (const Caso& c : casos)
            if (c.lote == lote && lote != 0) esperados.insert(c.item);
        q.Close();
        q.ParamByName("LOTE_CAD").SetInteger(lote);
        ASSERT_NO_THROW(q.Open());
        std::set<int> achados;
        const std::string lista = q.FieldAt(0).IsNull() ? std::string() : q.FieldAt(0).AsString();
        for (size_t p = 0; p < lista.size();) {
            const size_t v = lista.find(',', p);
            achados.insert(std::stoi(lista.substr(p, v - p)));
            p = v == std::string::npos ? lista.size() : v + 1;
        }
        EXPECT_EQ(achados, esperados);
    }
}

// A session-numbered single item without proposals takes its bidders from the register rows of the item
// that carry no session number.
TEST_F(GeradorLicitacao, LicitanteDoCadastroPeloItemSemNumeroDaSessao) {
    Sql("UPDATE CADPRO SET ITEMP = NULL WHERE PK_CADPRO = 2");
    auto l = Gera();
    EXPECT_TRUE(erros.empty());
    ASSERT_EQ(l->itens.size(), 2u);
    ASSERT_EQ(l->itens[1]->licitantes.size(), 1u);
    EXPECT_EQ(l->itens[1]->licitantes[0]->nomeRazaoSocial, "Maria Souza");
}

// The bidder's value: the final or proposal values (percentages when the lote bids by percentage); a winner
// (final row won with status "C") without any value takes its consolidated register value, a loser does not.
TEST_F(GeradorLicitacao, ValorDoLicitante) {
    Sql("UPDATE CADPROLIC SET LOTELIC = 'L1' WHERE ITEM = 1");
    Sql("INSERT INTO CADLOTELIC (PK_CADLOTELIC, NUMLIC, LOTELIC, TLANCE) VALUES (1, 5, 'L1', 'V')");
    Sql("INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEMP, ITEM, QUAN1, VAUN1, VATO1, STATUS, SUBEM) VALUES "
        "(3, 0, 5, 102, 1, 1, 10, 5, 50, 'C', 1)");
    struct Caso {
        bool percentual, semValores;
        const char* statusFinal;
        double alfa, maria;  // bidders 101 (final row) and 102
    } casos[] = {
        {false, false, "C", 95, 120},
        {false, true, "C", 95, 0},
        {false, true, "D", 0, 0},
        {true, false, "C", 12, 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.percentual) + std::to_string(c.semValores) + c.statusFinal);
        Sql(std::string("UPDATE CADLOTELIC SET TLANCE = '") + (c.percentual ? "%" : "V") + "'");
        Sql(std::string("UPDATE CADPRO_FINAL SET PERCF = 12, STATUS = '") + c.statusFinal + "', VATOF = " +
            (c.semValores ? "0, VAUNF = 0" : "95, VAUNF = 9.5"));
        Sql(std::string("UPDATE CADPRO_PROPOSTA SET PERC = IIF(CODIF = 101, 10, 8), ") +
            (c.semValores ? "VATO1 = 0, VAUN1 = 0" : "VATO1 = IIF(CODIF = 101, 100, 120), VAUN1 = IIF(CODIF = 101, 10, 12)"));
        auto l = Gera();
        ASSERT_EQ(l->itens.size(), 2u);
        const auto& um = *l->itens[0];
        EXPECT_EQ(um.tipoValor, c.percentual ? "P" : "M");
        ASSERT_EQ(um.licitantes.size(), 2u);
        for (const auto& b : um.licitantes)
            EXPECT_DOUBLE_EQ(b->valor, b->nomeRazaoSocial == "Maria Souza" ? c.maria : c.alfa) << b->nomeRazaoSocial;
    }
}

// A global criterion without lotes is one whole-process item: the budgets of every registered item summed,
// dated by the earliest budget.
TEST_F(GeradorLicitacao, ProcessoInteiroComOOrcamentoMaisAntigo) {
    Sql("DELETE FROM CADPRO_STATUS");
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    auto l = Gera();
    ASSERT_EQ(l->itens.size(), 1u);
    EXPECT_DOUBLE_EQ(l->itens[0]->valor, 555);
    EXPECT_EQ(l->itens[0]->dataOrcamento.valor, db::EncodeDate(2026, 2, 3));
    EXPECT_EQ(l->itens[0]->tipoOrcamento, 1);
    EXPECT_EQ(l->itens[0]->tipoProposta, 1);
}

// The bidder's size as the bid screens store it, in either case and with blanks around: micro (1), small (2)
// or neither (3).
TEST_F(GeradorLicitacao, PorteDoLicitante) {
    const std::pair<const char*, int> casos[] = {{"ME", 1}, {" me ", 1}, {"Epp", 2}, {"MEI", 3}, {"", 3}};
    for (const auto& [porte, declaracao] : casos) {
        SCOPED_TRACE(porte);
        Sql(std::string("UPDATE PROLICS SET TIPO_EMPRESA = '") + porte + "' WHERE CODIF = 101");
        auto l = Gera();
        ASSERT_FALSE(l->itens[0]->licitantes.empty());
        EXPECT_EQ(l->itens[0]->licitantes[0]->nomeRazaoSocial, "Papelaria Alfa Ltda");
        EXPECT_EQ(l->itens[0]->licitantes[0]->declaracaoMEouEPP, declaracao);
    }
}

// Process columns one change at a time: the feasibility opinion, an appeal of the same bid and partition, the
// situation date (homologation, closing, realisation, then the process date).
TEST_F(GeradorLicitacao, ColunasDoProcessoUmaAUma) {
    struct Caso {
        const char* sql;
        int viabilidade, interposicao;
        int ano, mes, dia;  // dataSituacaoItem
    } casos[] = {
        {"UPDATE CADLIC SET PARECER = 'N', DTENC = '2026-04-11'", 2, 2, 2026, 4, 10},
        {"UPDATE CADLIC SET PARECER = NULL, DTHOM = NULL", 3, 2, 2026, 4, 11},
        {"INSERT INTO RECURSO_INTERPOSICAO_LIC (PK_RECURSO_INTERPOSICAO_LIC, DB, NUMLIC) VALUES (1, 4, 5)", 3, 2, 2026, 4, 11},
        {"INSERT INTO RECURSO_INTERPOSICAO_LIC (PK_RECURSO_INTERPOSICAO_LIC, DB, NUMLIC) VALUES (2, 0, 5)", 3, 1, 2026, 4, 11},
        {"UPDATE CADLIC SET DTENC = NULL, DTREAL = '2026-04-01'", 3, 1, 2026, 4, 1},
        {"UPDATE CADLIC SET DTREAL = NULL", 3, 1, 2026, 3, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Sql(c.sql);
        auto l = Gera();
        EXPECT_EQ(l->viabilidadeContratacao, c.viabilidade);
        EXPECT_EQ(l->interposicaoRecurso, c.interposicao);
        ASSERT_FALSE(l->itens.empty());
        EXPECT_EQ(l->itens[0]->dataSituacaoItem.valor, db::EncodeDate(c.ano, c.mes, c.dia));
    }
}

// Each source of funds marked alone gives its own code, in the order of the columns.
TEST_F(GeradorLicitacao, CadaFonteDeRecursos) {
    const char* const colunas[] = {"TESOURO",        "TRANSFCONV_EST",  "RECURSOPROP_FUN", "RECURSOPROP_ADM",
                                   "TRANSFCONV_FED", "OUTRASFONTE_REC", "OPERACAOCRED",    "EMENDAPARLAMENT_IND"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(colunas[i]);
        std::string sql = "UPDATE RECURSOLIC SET ";
        for (int k = 0; k < 8; ++k) sql += std::string(k ? ", " : "") + colunas[k] + (k == i ? " = 'S'" : " = 'N'");
        Sql(sql);
        EXPECT_EQ(Gera()->fonteRecursosContratacao, (std::vector<std::int32_t>{i + 1}));
    }
}

// A rectification asked for stays one while no Licitacao was accepted, or one was under the same Edital code;
// the accepted Edital does not decide it.
TEST_F(GeradorLicitacao, RetificacaoPelaLicitacaoAceita) {
    auto retificacao = [&](bool pedida) {
        TGeradorFase4Licitacao g(con, Coleta(), nullptr, 0);
        return g.Gerar("7107", "1", "123/2026", 12, 2, pedida)->descritor->retificacao;
    };
    Sql("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (1, 0, 2, 1)");
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC) VALUES (1, 0, 1, 'Edital', '123/2026', 'Armazenado', '2026-03-01', '1234567800019010000122026')");
    EXPECT_TRUE(retificacao(true));
    EXPECT_FALSE(retificacao(false));
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC) VALUES (2, 0, 1, 'Licitacao', '123/2026', 'Armazenado', '2026-03-02', '123/2026')");
    EXPECT_FALSE(retificacao(true));
}
