#include <gtest/gtest.h>

#include "Fase4Teste.h"
#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/Geradores/Fase4/Edital.h"
#include "platform/db/Query.h"

using namespace qvor;
using namespace qvor::murave::geradores::fase4;
using qvor::murave::models::fase4::edital::TEdital;

namespace {

class GeradorEdital : public test::fase4::GeradorFase4Teste {
protected:
    void SetUp() override {
        Entidade("12.345.678/0001-95");
        Sql("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI, DISPUTA, PORTALCOMPRAS) "
            "VALUES (1, 6, 'Pregão Eletrônico', 'Pregão', 'S', 'S')");
        Sql("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)");
        Sql("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, MASCMOD, LICIT, FK_MODLICANO, "
            "DTPROPOSTAINI, HRPROPOSTAINI, DTENV, DTPROPOSTAFIM, HRPROPOSTAFIM, ARTIGO_INCISO, ORCAMENTO_SIGILOSO, CARONA, "
            "DATAE, CHAMADAPUB, DISCR7, MODO_DISPUTA_PE, PROCESSO, DISCR, DETALHE, REGISTROPRECO, \"LOCAL\") VALUES "
            "(1, '123/2026', 1, '5', 0, 2026, '12', '12/2026', 'Pregão Eletrônico', 1, '2026-03-10', '08:30', NULL, "
            "'2026-03-20', '17:00:00', 'Lei 14.133/2021, Art. 28, I', 'N', 'N', '2026-03-01', 'N', 'Menor Preco por Item', "
            "'1', 'PROC-77/2026', 'Aquisição de material de expediente', 'Entrega em duas parcelas', 'S', "
            "' https://compras.example/123 ')");
        Sql("INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC) VALUES (1, 1)");
        Sql("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, ANO_LIC) VALUES (1, 1, '1', 42, 2026)");
        Sql("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, NOMPUBL, TIPOPUBL) VALUES "
            "(1, 1, 'S', '2026-03-02 09:00:00', 'DOM', 'Diário Oficial do Município')");
        Sql("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, NOMPUBL, TIPOPUBL) VALUES "
            "(2, 1, 'S', '2026-03-03', 'Boletim da Câmara', 'Outros')");
        Sql("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, NOMPUBL, TIPOPUBL) VALUES "
            "(3, 1, 'N', '2026-03-04', 'x', 'Diário Oficial do Estado')");
        Sql("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (1, 'M', ' UN ', 'Papel A4, resma com 500 folhas')");
        Sql("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (2, 's', 'SERV', '')");
        Item(1, 2, "", 1, "10", "25.5", "255.00", "");
        Item(2, 1, "", 2, "1", "300", "300.00", "Manutenção da copiadora");
        Sql("UPDATE CADPROLIC SET MICROEMPRESA = 'S' WHERE PK_CADPROLIC = 2");
    }

    void Item(int pk, int item, const char* lote, int cadest, const char* quan, const char* vamed, const char* vatomed,
              const char* discr7) {
        db::Query q(con);
        q.SetSQL("INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1, VAMED1, "
                 "VATOMED1, DISCR7) VALUES (:PK, 1, 5, :ITEM, :LOTE, :CADEST, :QUAN, :VAMED, :VATOMED, :DISCR7)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("ITEM").SetInteger(item);
        q.ParamByName("LOTE").SetString(lote);
        q.ParamByName("CADEST").SetInteger(cadest);
        if (*quan) q.ParamByName("QUAN").SetDecimal(db::Decimal::Parse(quan));
        q.ParamByName("VAMED").SetDecimal(db::Decimal::Parse(vamed));
        q.ParamByName("VATOMED").SetDecimal(db::Decimal::Parse(vatomed));
        q.ParamByName("DISCR7").SetString(discr7);
        q.ExecSQL();
    }

    TGeradorFase4Edital Gerador(bool comCallback = true) {
        return TGeradorFase4Edital(con, comCallback ? Coleta() : TIncErrorFase4(), nullptr, 0);
    }

    std::unique_ptr<TEdital> Gera(const std::string& codigo = "123/2026", bool comCallback = true,
                                  bool retificacao = false) {
        auto g = Gerador(comCallback);
        return g.Gerar("7107", "1", codigo, 12, 2, retificacao);
    }

    std::string Mensagem(const std::string& codigo = "123/2026", bool comCallback = true) {
        return MensagemDe([&] { Gera(codigo, comCallback); });
    }
};

}  // namespace

TEST_F(GeradorEdital, EditalCompletoConfereComOArquivoEOEsquema) {
    auto e = Gera();
    EXPECT_TRUE(erros.empty()) << erros[0].mensagem;
    const os::RelogioFixo relogio{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};
    test::fase4::ConfereDocumento(*test::fase4::Escreve(*e), "edital_gerado.json", "SCHEMA_EDITAL", 0, relogio);
}

TEST_F(GeradorEdital, CodigoPncpEPublicacaoDoPortal) {
    auto e = Gera();
    EXPECT_EQ(e->descritor->codigoEdital, "1234567800019510000422026");
    EXPECT_EQ(e->descritor->entidade, 12);
    EXPECT_EQ(e->descritor->municipio, 7107);
    ASSERT_EQ(e->publicidade->publicacoes.size(), 3u);
    const auto& p = *e->publicidade->publicacoes.back();
    EXPECT_EQ(p.veiculoPublicacao, 5);
    EXPECT_EQ(p.veiculoPublicacaoNome, "Portal Nacional de Compras Públicas (PNCP)");
    EXPECT_EQ(p.idContratacaoPNCP, "1234567800019510000422026");
    EXPECT_EQ(p.dataPublicacao.valor, db::EncodeDate(2026, 3, 1));
    EXPECT_EQ(e->publicidade->publicacoes[1]->veiculoPublicacaoNome, "Boletim da Câmara");
}

TEST_F(GeradorEdital, DocumentoImpossivelLevantaAMensagem) {
    EXPECT_EQ(Mensagem("999/2026"), "Edital não encontrado. Entidade: 1, Código: 999/2026");
    Sql("UPDATE CADLIC SET CARONA = 'S'");
    EXPECT_EQ(Mensagem(), "Edital 123/2026 é de adesão (carona): o edital é da entidade gerenciadora.");
    // a process of another partition is not found
    Sql("UPDATE CADLIC SET CARONA = 'N', DB = 4");
    EXPECT_EQ(Mensagem(), "Edital não encontrado. Entidade: 1, Código: 123/2026");
}

TEST_F(GeradorEdital, PncpManualESemPncp) {
    Sql("UPDATE CADLIC_PNCP SET SITUACAO = '0', CNPJ_ORGAO = '1234567800019', SEQUENCIAL = 9");
    EXPECT_EQ(Mensagem().rfind("Processo 123/2026 sem publicação no PNCP.", 0), 0u);
    Sql("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (900, 0, 'MURAVE', "
        "'FASE4_SEM_PNCP', 'S')");
    auto e = Gera();
    EXPECT_EQ(e->descritor->codigoEdital, "123/2026");
    EXPECT_EQ(e->publicidade->publicacoes.size(), 2u);
    // a manual row with the organ's 14 digits gives the code and one more portal publication
    Sql("UPDATE CADLIC_PNCP SET CNPJ_ORGAO = '98.765.432/0001-10', ANO_LIC = 0");
    e = Gera();
    EXPECT_EQ(e->descritor->codigoEdital, "9876543200011010000092026");
    ASSERT_EQ(e->publicidade->publicacoes.size(), 3u);
    EXPECT_EQ(e->publicidade->publicacoes[2]->idContratacaoPNCP, "9876543200011010000092026");
    // no edital publication: the manual code alone makes a publication; without it there is none
    Sql("DELETE FROM PUBLICLIC");
    e = Gera();
    EXPECT_TRUE(e->publicidade->houvePublicacao);
    ASSERT_EQ(e->publicidade->publicacoes.size(), 1u);
    EXPECT_EQ(e->publicidade->publicacoes[0]->veiculoPublicacao, 5);
    Sql("UPDATE CADLIC_PNCP SET CNPJ_ORGAO = '1234567800019'");
    e = Gera();
    EXPECT_FALSE(e->publicidade->houvePublicacao);
    EXPECT_TRUE(e->publicidade->publicacoes.empty());
}

TEST_F(GeradorEdital, LotesDeCriterioGlobal) {
    Sql("DELETE FROM CADPROLIC");
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    Sql("INSERT INTO CADLOTELIC (PK_CADLOTELIC, NUMLIC, LOTELIC, DESCR, MICROEMPRESA) VALUES (1, 5, '10', ' Lote dez ', '3')");
    Item(1, 1, "2", 1, "2", "10", "20.00", "");
    Item(2, 2, "10", 1, "3", "5", "15.50", "");
    Item(3, 3, "2", 2, "1", "4.5", "4.50", "");
    auto e = Gera();
    ASSERT_EQ(e->itensCompra.size(), 2u);
    const auto& dez = *e->itensCompra[0];
    const auto& dois = *e->itensCompra[1];
    EXPECT_EQ(dez.numeroItem, 1);
    EXPECT_EQ(dez.descricao, "Lote dez");
    EXPECT_EQ(dez.tipoBeneficioId, 3);
    EXPECT_DOUBLE_EQ(dez.valorTotal, 15.5);
    EXPECT_EQ(dois.numeroItem, 2);
    EXPECT_EQ(dois.descricao, "Proposta para todos os itens");
    EXPECT_EQ(dois.tipoBeneficioId, 5);
    for (const auto* i : {&dez, &dois}) {
        EXPECT_DOUBLE_EQ(i->quantidade, 1);
        EXPECT_EQ(i->unidadeMedida, "Unidade");
        EXPECT_DOUBLE_EQ(i->valorUnitarioEstimado, i->valorTotal);
    }
    EXPECT_DOUBLE_EQ(dois.valorTotal, 24.5);
    // one item without lote: a single whole-process item; the quota makes it 4
    Sql("UPDATE CADPROLIC SET LOTELIC = NULL WHERE PK_CADPROLIC = 3");
    Sql("UPDATE CADPROLIC SET ITEM_LC147 = 'S' WHERE PK_CADPROLIC = 1");
    // the whole-process item does not take the description of its first item's lote
    Sql("INSERT INTO CADLOTELIC (PK_CADLOTELIC, NUMLIC, LOTELIC, DESCR, MICROEMPRESA) VALUES (2, 5, '2', 'Lote dois', '1')");
    e = Gera();
    ASSERT_EQ(e->itensCompra.size(), 1u);
    EXPECT_EQ(e->itensCompra[0]->descricao, "Proposta para todos os itens");
    EXPECT_EQ(e->itensCompra[0]->tipoBeneficioId, 4);
    EXPECT_DOUBLE_EQ(e->itensCompra[0]->valorTotal, 40);
}

TEST_F(GeradorEdital, DatasDaProposta) {
    Sql("UPDATE CADLIC SET DTPROPOSTAINI = NULL, DTPROPOSTAFIM = NULL, DTENV = '2026-04-02'");
    auto e = Gera();
    EXPECT_EQ(e->tipoInstrumentoConvocatorioId, 1);
    EXPECT_EQ(e->dataAberturaProposta, "2026-04-02T00:01:00");
    EXPECT_EQ(e->dataEncerramentoProposta, "2026-04-02T23:59:00");
    Sql("UPDATE CADLIC SET DTPROPOSTAINI = '2026-04-03', HRPROPOSTAINI = 'xx'");
    Sql("UPDATE CADLIC_PNCP SET HRPROPOSTAFIM = '18:15'");
    Sql("UPDATE CADLIC SET DTPROPOSTAFIM = '2026-04-09'");
    e = Gera();
    EXPECT_EQ(e->dataAberturaProposta, "2026-04-03T00:00:00");
    EXPECT_EQ(e->dataEncerramentoProposta, "2026-04-09T18:15:00");
    Sql("UPDATE CADLIC SET DTENV = NULL, DTPROPOSTAINI = NULL, \"LOCAL\" = 'ftp://x'");
    e = Gera();
    EXPECT_EQ(e->dataAberturaProposta, "");
    EXPECT_EQ(e->linkSistemaOrigem, "");
}

// The proposal dates are written for the instruments 1 (edital) and 2 (notice of electronic dispensation) only;
// the dispute flag ignores case and the pregão's dispute mode is read trimmed; the purchase number falls back to
// the number without the modality mask; a secret budget marks every item.
TEST_F(GeradorEdital, InstrumentoModoNumeroEOrcamentoSigiloso) {
    Sql("UPDATE CADLIC SET MASCMOD = NULL, ORCAMENTO_SIGILOSO = 'S', MODO_DISPUTA_PE = ' 0 '");
    struct Caso {
        const char* licit;
        const char* disputa;  // MODLIC.DISPUTA
        int instrumento, modo;
        const char* abertura;
    } casos[] = {
        {"Pregão Eletrônico", "S", 1, 1, "2026-03-10T08:30:00"},
        {"Dispensa de Licitação", "s", 2, 4, "2026-03-10T08:30:00"},
        {"Dispensa de Licitação", "N", 3, 5, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.licit + std::string(" ") + c.disputa);
        Sql(std::string("UPDATE CADLIC SET LICIT = '") + c.licit + "'");
        Sql(std::string("UPDATE MODLIC SET DISPUTA = '") + c.disputa + "'");
        auto e = Gera();
        EXPECT_EQ(e->tipoInstrumentoConvocatorioId, c.instrumento);
        EXPECT_EQ(e->modoDisputaId, c.modo);
        EXPECT_EQ(e->dataAberturaProposta, c.abertura);
        EXPECT_EQ(e->dataEncerramentoProposta, *c.abertura ? "2026-03-20T17:00:00" : "");
        EXPECT_EQ(e->numeroCompra, "12");
        ASSERT_FALSE(e->itensCompra.empty());
        for (const auto& i : e->itensCompra) EXPECT_TRUE(i->orcamentoSigiloso);
    }
}

TEST_F(GeradorEdital, ErrosDeItemPeloCallbackOuExcecao) {
    Sql("UPDATE CADPROLIC SET QUAN1 = NULL WHERE ITEM = 1");
    const std::string msg =
        "Edital 123/2026 - Item 1 sem quantidade: informe a quantidade do item no processo (Compras > Licitação > Itens).";
    auto e = Gera();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].tipo, "E");
    EXPECT_EQ(erros[0].mensagem, msg);
    EXPECT_EQ(erros[0].info, "");
    EXPECT_EQ(e->itensCompra.size(), 2u);
    EXPECT_EQ(Mensagem("123/2026", false), msg);

    // session numbering that names a registered item no longer in the process
    erros.clear();
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO, ACEITO) VALUES (1, 5, 1, 7, 1, 'A')");
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO, ACEITO) VALUES (2, 5, 2, 2, 1, 'A')");
    e = Gera();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].mensagem,
              "Edital 123/2026 - Item 1: o item 7 do cadastro, numerado na sessão da licitação, não existe mais nos itens "
              "do processo. Confira os itens no Compras (Licitação > Itens).");
    ASSERT_EQ(e->itensCompra.size(), 2u);
    EXPECT_EQ(e->itensCompra[1]->numeroItem, 2);
    EXPECT_EQ(e->itensCompra[1]->descricao, "Papel A4, resma com 500 folhas");
}

// The legal basis: the one chosen for the PNCP, else the article's, else the modality's default (a pregão
// eletrônico: 1).
TEST_F(GeradorEdital, AmparoLegalEPadraoDaModalidade) {
    struct Caso {
        const char* amparoPncp;  // CADLIC_PNCP.AMPARO_LEGAL
        const char* artigo;      // CADLIC.ARTIGO_INCISO
        int esperado;
    } casos[] = {
        {"NULL", "''", 1},
        {"NULL", "'sem fundamento conhecido'", 1},
        {"NULL", "NULL", 1},
        {"'5'", "''", 5},
        {"'0'", "'sem fundamento conhecido'", 1},
        // a row's own article text, blanks around it and in small letters: that row (art. 74, II: 7), not the
        // first row the word search would take for it (art. 74, caput: 50)
        {"NULL", "'  lei 14.133/2021, art. 74, ii  '", 7},
        // a free text goes through the search: the article code of art. 75, IV, m (34)
        {"NULL", "'a75 iv m'", 34},
        // a basis found whose court id is not above 0 (art. 86: -1) gives the modality's default
        {"NULL", "'A86'", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.amparoPncp) + " " + c.artigo);
        Sql(std::string("UPDATE CADLIC_PNCP SET AMPARO_LEGAL = ") + c.amparoPncp);
        Sql(std::string("UPDATE CADLIC SET ARTIGO_INCISO = ") + c.artigo);
        auto e = Gera();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->modalidadeId, 6);
        EXPECT_EQ(e->amparoLegalId, c.esperado);
    }
}

// The small-company benefit, the auction categories and the unit of registered items, item by item.
TEST_F(GeradorEdital, BeneficioCategoriaEUnidadeDosItens) {
    // item 2: a blank small-company flag of its own takes its lote's; item 1: a blank unit is a finding
    Sql("INSERT INTO CADLOTELIC (PK_CADLOTELIC, NUMLIC, LOTELIC, DESCR, MICROEMPRESA) VALUES (1, 5, '3', 'Lote', '2')");
    Sql("UPDATE CADPROLIC SET LOTELIC = '3', MICROEMPRESA = ' ' WHERE PK_CADPROLIC = 1");
    Sql("UPDATE CADEST SET UNID1 = ' ' WHERE PK_CADEST = 2");
    // item 1 carries the category 1 (its description alone would give 2); item 2 none, a vehicle: 2
    Sql("UPDATE CADPROLIC SET PNCP_ITEMCATEGORIAID = ' 1' WHERE PK_CADPROLIC = 2");
    Sql("UPDATE CADEST SET DISC1 = 'Veículo usado' WHERE PK_CADEST = 1");
    struct Caso {
        const char* portalCompras;  // MODLIC.PORTALCOMPRAS: a leilão is electronic (1) or on site (13)
        const char* licit;
        int modalidade, categoria1, categoria2;
    } casos[] = {
        {"S", "Leilão", 1, 1, 2},
        {"N", "Leilão", 13, 1, 2},
        {"S", "Pregão Eletrônico", 6, 3, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.licit + std::string(" ") + c.portalCompras);
        Sql(std::string("UPDATE MODLIC SET PORTALCOMPRAS = '") + c.portalCompras + "'");
        Sql(std::string("UPDATE CADLIC SET LICIT = '") + c.licit + "'");
        erros.clear();
        auto e = Gera();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->modalidadeId, c.modalidade);
        ASSERT_EQ(e->itensCompra.size(), 2u);
        const auto& i1 = *e->itensCompra[0];
        const auto& i2 = *e->itensCompra[1];
        EXPECT_EQ(i1.itemCategoriaId, c.categoria1);
        EXPECT_EQ(i2.itemCategoriaId, c.categoria2);
        EXPECT_EQ(i1.tipoBeneficioId, 1);
        EXPECT_EQ(i2.tipoBeneficioId, 2);
        EXPECT_EQ(i1.unidadeMedida, "");
        ASSERT_EQ(erros.size(), 1u);
        EXPECT_EQ(erros[0].mensagem, "Edital 123/2026 - Item 1 sem unidade de medida: preencha a unidade do produto no "
                                     "cadastro de materiais.");
    }
    // the reserved quota: an item with ITEM_LC147 is 3, the others 4, whatever their flags
    Sql("UPDATE CADPROLIC SET ITEM_LC147 = 'S' WHERE PK_CADPROLIC = 1");
    auto e = Gera();
    EXPECT_EQ(e->itensCompra[0]->tipoBeneficioId, 4);
    EXPECT_EQ(e->itensCompra[1]->tipoBeneficioId, 3);
}

// A registered item without description is a finding naming the purchase item and the registered item; its
// asset and registry codes are written trimmed.
TEST_F(GeradorEdital, ItemSemDescricaoECodigosDoItem) {
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO, ACEITO) VALUES (1, 5, 1, 2, 1, 'A')");
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO, ACEITO) VALUES (2, 5, 2, 1, 1, 'A')");
    Sql("UPDATE CADEST SET DISC1 = ' ' WHERE PK_CADEST = 1");
    Sql("UPDATE CADPROLIC SET DISCR7 = '  ', PNCP_PATRIMONIO = ' PAT-9 ', PNCP_CODIGOREGISTROIMOBILIARIO = ' R-1 ' "
        "WHERE PK_CADPROLIC = 1");
    auto e = Gera();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].mensagem, "Edital 123/2026 - Item 1 sem descrição: preencha a descrição do produto do item 2 no "
                                 "cadastro de materiais.");
    ASSERT_EQ(e->itensCompra.size(), 2u);
    const auto& i = *e->itensCompra[0];
    EXPECT_EQ(i.descricao, "");
    EXPECT_EQ(i.patrimonio, "PAT-9");
    EXPECT_EQ(i.codigoRegistroImobiliario, "R-1");
}

// Lotes of a global criterion under the reserved quota: a lote with an item of the quota is 3, the others 4;
// the asset and registry codes of the lote's items are joined, blanks left out.
TEST_F(GeradorEdital, LotesComCotaECodigosDosItens) {
    Sql("DELETE FROM CADPROLIC");
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    Item(1, 1, "2", 1, "2", "10", "20.00", "");
    Item(2, 2, "10", 1, "3", "5", "15.50", "");
    Item(3, 3, "2", 2, "1", "4.5", "4.50", "");
    Sql("UPDATE CADPROLIC SET ITEM_LC147 = 'S', PNCP_PATRIMONIO = ' P1 ', PNCP_CODIGOREGISTROIMOBILIARIO = 'R1' "
        "WHERE PK_CADPROLIC = 1");
    Sql("UPDATE CADPROLIC SET PNCP_PATRIMONIO = 'P2' WHERE PK_CADPROLIC = 2");
    Sql("UPDATE CADPROLIC SET PNCP_PATRIMONIO = 'P3', PNCP_CODIGOREGISTROIMOBILIARIO = ' ' WHERE PK_CADPROLIC = 3");
    auto e = Gera();
    ASSERT_EQ(e->itensCompra.size(), 2u);
    const auto& dez = *e->itensCompra[0];
    const auto& dois = *e->itensCompra[1];
    EXPECT_EQ(dez.tipoBeneficioId, 4);
    EXPECT_EQ(dez.patrimonio, "P2");
    EXPECT_EQ(dez.codigoRegistroImobiliario, "");
    EXPECT_EQ(dois.tipoBeneficioId, 3);
    EXPECT_EQ(dois.patrimonio, "P1,P3");
    EXPECT_EQ(dois.codigoRegistroImobiliario, "R1");
}

// A lote numbered in the session (no registered item of its own) that no item of the process carries is named
// with its lote.
TEST_F(GeradorEdital, LoteDaSessaoSemItens) {
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    Sql("UPDATE CADPROLIC SET LOTELIC = '1'");
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO, ACEITO) VALUES (1, 5, 1, 0, '1', 1, 'A')");
    // a lote is the same ignoring case: lote "b" of the session has the registered items of lote "B"
    Sql("UPDATE CADPROLIC SET LOTELIC = 'B' WHERE PK_CADPROLIC = 2");
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO, ACEITO) VALUES (3, 5, 3, 0, 'b', 1, 'A')");
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO, ACEITO) VALUES (2, 5, 2, 0, '77', 1, 'A')");
    auto e = Gera();
    ASSERT_TRUE(e);
    std::string todos;
    for (const auto& x : erros) todos += x.mensagem + "\n";
    EXPECT_NE(todos.find("Edital 123/2026 - Item 2 (lote 77) sem itens no cadastro do processo. Confira os lotes no Compras."),
              std::string::npos)
        << todos;
    EXPECT_EQ(todos.find("(lote 1)"), std::string::npos) << todos;
    EXPECT_EQ(todos.find("(lote b)"), std::string::npos) << todos;
    ASSERT_EQ(e->itensCompra.size(), 3u);
    EXPECT_DOUBLE_EQ(e->itensCompra[2]->valorTotal, 300);
}

TEST_F(GeradorEdital, RetificacaoPeloCodigoAceito) {
    Sql("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (1, 0, 2, 1)");
    EXPECT_TRUE(Gera("123/2026", true, true)->descritor->retificacao);
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC) VALUES (1, 0, 1, 'Edital', '123/2026', 'Armazenado', '2026-03-01', '123/2026')");
    EXPECT_FALSE(Gera("123/2026", true, true)->descritor->retificacao);
    Sql("UPDATE ZMV_FASE4_LOTE_DOC SET COD_DOC = '1234567800019510000422026'");
    EXPECT_TRUE(Gera("123/2026", true, true)->descritor->retificacao);
    EXPECT_FALSE(Gera("123/2026", true, false)->descritor->retificacao);
}

// The base's shared operations, on the same fixture.
TEST_F(GeradorEdital, BaseCodigosItensELog) {
    auto g = Gerador(false);
    bool sessao = true;
    auto itens = g.CarregarItensCompra(5, "Menor Preco por Item", sessao);
    EXPECT_FALSE(sessao);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_TRUE(g.CarregarItensCompra(77, "Menor Preco por Item", sessao).empty());
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO, ACEITO) VALUES (1, 5, 4, 2, '', 1, 'a')");
    Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO, ACEITO) VALUES (2, 5, 4, 2, '', 2, 'd')");
    itens = g.CarregarItensCompra(5, "Menor Preco Global", sessao);
    EXPECT_TRUE(sessao);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].Numero, 4);
    EXPECT_EQ(itens[0].ItemCadastrado, 2);
    EXPECT_EQ(itens[0].Aceito, "D");

    // codes: no accepted Edital gives the computed code; a manual PNCP registration replaces a non-PNCP one
    EXPECT_EQ(g.ResolverCodigoEdital("123/2026", "123/2026", 2, "1"), "123/2026");
    Sql("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, CNPJ_ORGAO) VALUES (2, 1, NULL, 3, "
        "'98765432000110')");
    EXPECT_EQ(g.ResolverCodigoEdital("123/2026", " 123/2026 ", 2, "1"), "9876543200011010000032026");
    EXPECT_EQ(g.ResolverCodigoEdital("1111111111111111111111111", "123/2026", 2, "1"), "1111111111111111111111111");
    Sql("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (1, 0, 2, 1)");
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC, JSON) VALUES (1, 0, 1, 'Edital', '123/2026', 'Recebido', '2026-03-01', '123/2026', NULL)");
    EXPECT_THROW(g.ResolverCodigoEdital("123/2026", "123/2026", 2, "1"), EGeradorFase4);
    EXPECT_EQ(g.ResolverCodigoEdital("123/2026", "123/2026", 2, "x"), "123/2026");  // entity -1
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, JSON) VALUES (2, 0, 1, 'Ata', '123/2026', 'Validado', '2026-03-01', "
        "'{\"descritor\": {\"codigoAta\": \"ATA-7\"}}')");
    EXPECT_EQ(g.CodigoAtaDocumento("cand", "123/2026", 2, "1"), "ATA-7");
    EXPECT_EQ(g.CodigoAtaDocumento("cand", "123/2026", 1, "1"), "cand");
    EXPECT_EQ(g.CodigoContratoDocumento("cand", "123/2026", 2, "1"), "cand");

    // rectification: no earlier accepted document of the kind gives true, one under another code false
    EXPECT_TRUE(g.CalcularRetificacao(true, "Licitacao", "X", 2, "1", "123/2026"));
    EXPECT_FALSE(g.CalcularRetificacao(true, "Edital", "outro", 2, "1", "123/2026"));
    EXPECT_TRUE(g.CalcularRetificacao(true, "Edital", " 123/2026 ", 2, "1", "123/2026"));
    EXPECT_FALSE(g.CalcularRetificacao(false, "Licitacao", "X", 2, "1", "123/2026"));
    EXPECT_TRUE(g.CalcularRetificacao(true, "Edital", "outro", 2, "abc", "123/2026"));  // entity -1: nothing found

    EXPECT_THROW(g.IncluirErro("falta"), EGeradorFase4);
    std::vector<std::string> log;
    TGeradorFase4Edital comLog(con, nullptr, [&](const std::string& n, const std::string& k, std::int64_t c) {
        log.push_back(n + k + std::to_string(c));
    });
    std::int64_t contador = 4;
    comLog.RegistrarLog("Edital", "I", contador);
    EXPECT_EQ(contador, 5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "EditalI5");
    g.RegistrarLog("Edital", "I", contador);  // no callback: the counter still moves
    EXPECT_EQ(contador, 6);
}

// A manual PNCP registration that makes no control number (the organ's CNPJ without 14 digits) leaves the
// computed code; the QVOR entity is read trimmed, so " 1 " finds entity 1's accepted documents and "1a" none.
TEST_F(GeradorEdital, CodigoManualSemNumeroDeControleEEntidadeComBrancos) {
    auto g = Gerador(false);
    Sql("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, CNPJ_ORGAO) VALUES (2, 1, NULL, 3, "
        "'98.765.432')");
    EXPECT_EQ(g.ResolverCodigoEdital("123/2026", "123/2026", 2, "1"), "123/2026");
    Sql("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (1, 0, 2, 1)");
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC, JSON) VALUES (1, 0, 1, 'Edital', '123/2026', 'Recebido', '2026-03-01', '123/2026', NULL)");
    struct Caso {
        const char* entidade;
        bool achaOsDocumentos;
    } casos[] = {{"1", true}, {" 1 ", true}, {"x", false}, {"1a", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("entidade '") + c.entidade + "'");
        // an earlier accepted Edital under another code: no rectification; none found: a rectification
        EXPECT_EQ(g.CalcularRetificacao(true, "Edital", "outro", 2, c.entidade, "123/2026"), !c.achaOsDocumentos);
    }
}

// Only a portal registration not yet marked published (situation empty or '0') gives the control number
// of a code that is none; a published or any other situation leaves the computed code.
TEST_F(GeradorEdital, RegistroManualDoPortalPelaSituacao) {
    auto g = Gerador(false);
    struct Caso {
        const char* situacao;  // SQL literal
        const char* codigo;
    } casos[] = {{"NULL", "9876543200011010000032026"},
                 {"'0'", "9876543200011010000032026"},
                 {"'1'", "123/2026"},
                 {"'2'", "123/2026"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        Sql("DELETE FROM CADLIC_PNCP");
        Sql(std::string("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, CNPJ_ORGAO) VALUES "
                        "(2, 1, ") + c.situacao + ", 3, '98765432000110')");
        EXPECT_EQ(g.ResolverCodigoEdital("123/2026", "123/2026", 2, "1"), c.codigo);
    }
}

TEST(GeradorEditalRotinas, RotinasPrivadas) {
    using namespace edital_detalhe;
    EXPECT_EQ(MontarDataHora("08:30", db::EncodeDate(2026, 3, 10) + 0.7), "2026-03-10T08:30:00");
    EXPECT_EQ(MontarDataHora("25:00", db::EncodeDate(2026, 3, 10)), "2026-03-10T00:00:00");
    EXPECT_EQ(MontarDataHora("", 0), "");
    EXPECT_EQ(TipoMaterialServico("s"), "S");
    EXPECT_EQ(TipoMaterialServico("X"), "M");
    for (auto [m, v] : std::vector<std::pair<const char*, int>>{{"S", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"", 5}, {"N", 5}})
        EXPECT_EQ(TipoBeneficioMicroempresa(m), v) << m;
    EXPECT_EQ(CategoriaItemLeilao(6, "Terreno"), 3);
    EXPECT_EQ(CategoriaItemLeilao(1, "Lote de terreno urbano"), 1);
    EXPECT_EQ(CategoriaItemLeilao(13, "Veículo"), 2);
    EXPECT_EQ(ApenasDigitos("12.345-6/x"), "123456");
}
