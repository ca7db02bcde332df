#include <gtest/gtest.h>

#include "Fase4Teste.h"
#include "MURAVE/Geradores/Fase4/Ajuste.h"
#include "platform/db/DateTime.h"

using namespace qvor;
using namespace qvor::test::fase4;
using namespace qvor::murave::geradores::fase4;
using qvor::murave::models::fase4::ajuste::TAjuste;

namespace {

class GeradorAjuste : public ProcessoFase4Teste {
protected:
    TGeradorFase4Ajuste Gerador() { return TGeradorFase4Ajuste(con, Coleta(), nullptr, 0); }
    std::unique_ptr<TAjuste> Gera(const std::string& chave = "15/2026") {
        return Gerador().Gerar("7107", "1", chave, 12, 2, false);
    }
    std::string Mensagem(const std::string& chave = "15/2026") {
        return MensagemDe([&] { Gera(chave); });
    }
    static std::vector<std::string> Membros(const json::JsonValue& o) {
        std::vector<std::string> r;
        for (const auto& m : o.Members()) r.push_back(m.name);
        return r;
    }
};

}  // namespace

TEST_F(GeradorAjuste, AjusteCompletoConfereComOArquivoEOEsquema) {
    auto doc = Gerador().GerarJSON("7107", "1", "15/2026", 12, 2, false);
    ConfereDocumento(*doc, "ajuste_gerado.json", "SCHEMA_AJUSTE", 3, Relogio(), "ajuste");
    EXPECT_EQ(doc->Find("dataVigenciaInicio")->Text(), "2026-04-15");
    EXPECT_EQ(doc->Find("dataVigenciaFim")->Text(), "2027-04-14");
    // without validity dates: no validity members, no instalments; the values equal VALCON
    Sql("UPDATE CONTRATOS SET VIGENI = NULL, VIGENF = NULL");
    Sql("UPDATE CADLIC SET REGISTROPRECO = 'N'");
    doc = Gerador().GerarJSON("7107", "1", "15/2026", 12, 2, false);
    EXPECT_EQ(Membros(*doc), (std::vector<std::string>{"descritor", "fonteRecursosContratacao", "itens",
                                                       "tipoContratoId", "numeroContratoEmpenho", "anoContrato",
                                                       "processo", "categoriaProcessoId", "receita", "despesas",
                                                       "codigoUnidade", "niFornecedor", "tipoPessoaFornecedor",
                                                       "nomeRazaoSocialFornecedor", "objetoContrato",
                                                       "informacaoComplementar", "valorInicial", "valorGlobal",
                                                       "valorAcumulado", "dataAssinatura", "tipoObjetoContrato"}));
    EXPECT_EQ(Membros(*doc->Find("descritor")),
              (std::vector<std::string>{"municipio", "entidade", "adesaoParticipacao", "codigoEdital", "codigoContrato",
                                        "retificacao"}));
    EXPECT_EQ(doc->Find("descritor")->Find("codigoEdital")->Text(), "1234567800019010000122026");
    EXPECT_EQ(doc->Find("valorGlobal")->Text(), "1000.0");
    EXPECT_EQ(doc->Find("valorAcumulado")->Text(), "1000.0");
    EXPECT_TRUE(doc->Find("receita")->IsFalse());

    auto a = Gera();
    EXPECT_EQ(a->descritor->codigoContrato, "15/2026");
    EXPECT_EQ(a->fonteRecursosContratacao, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(a->despesas, (std::vector<std::string>{"33903900", "33903000"}));
    EXPECT_EQ(a->itens, (std::vector<double>{1}));
    EXPECT_EQ(a->tipoObjetoContrato, 3);
    EXPECT_EQ(a->categoriaProcessoId, 2);
    EXPECT_EQ(a->niFornecedor, "11222333000181");
    // the same row by the other keys
    for (const char* chave : {"10", "CT-15/2026", "1", "123/2026"}) EXPECT_EQ(Gera(chave)->numeroContratoEmpenho, "15") << chave;
}

TEST_F(GeradorAjuste, NaoLocalizadoEAtaDeRegistro) {
    EXPECT_EQ(Mensagem("999"), "Ajuste / Contrato 999 não localizado para a entidade 1 no QVOR.");
    Sql("UPDATE CONTRATOS SET ATAREGPRECO = 'S'");
    Sql("UPDATE CADLIC SET CONTROLE_ATA_RP = NULL");
    Sql("UPDATE CADLIC_PNCP SET SITUACAO = '0'");
    Sql("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (900, 0, 'MURAVE', "
        "'FASE4_SEM_PNCP', 'S')");
    EXPECT_EQ(Mensagem(), "[RN-AJ02] Ajuste 15/2026: o contrato vem de registro de preços, mas a ata não tem código. "
                          "Informe o \"Nº Controle Ata Reg. Preços\" em Compras > Cadastro de Licitação > aba 4. "
                          "Enquadramento, ou envie a ata ao PNCP.");
    // under adhesion the minute is the managing entity's
    Sql("UPDATE CADLIC SET CARONA = 'S', OUTRORGAO_CARONA_RP = 'S', CODIF_ORGAO_CARONA = 102, "
        "PROCLIC_ORGAO_CARONA = '55/2026'");
    Sql("UPDATE DESFOR SET INSMF = '98.765.432/0001-10' WHERE CODIF = 102");
    auto a = Gera();
    EXPECT_TRUE(a->descritor->adesaoParticipacao);
    EXPECT_FALSE(a->descritor->gerenciadoraJurisdicionada);
    EXPECT_EQ(a->descritor->cnpjGerenciadora, "98765432000110");
    EXPECT_EQ(a->descritor->codigoEdital, "55/2026");
    // a managing entity under the court's jurisdiction without its codes: the entity's own process
    Sql("UPDATE CADLIC SET OUTRORGAO_CARONA_RP = 'N', CONTROLE_ATA_RP = '7/2026'");
    a = Gera();
    EXPECT_FALSE(a->descritor->adesaoParticipacao);
    EXPECT_EQ(a->descritor->codigoEdital, "123/2026");
    EXPECT_EQ(a->descritor->codigoAta, "7/2026");
}

// An adjustment of another partition is not seen, though its contract and bid stand in this one.
TEST_F(GeradorAjuste, AjusteDeOutraParticaoNaoEVisto) {
    Sql("UPDATE AJUSTE_MURAVE SET DB = 1");
    EXPECT_EQ(Mensagem(), "Ajuste / Contrato 15/2026 não localizado para a entidade 1 no QVOR.");
}

TEST_F(GeradorAjuste, ItensDoContrato) {
    Sql("INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, FK_CONTRATOS, ITEM) VALUES (2, 1, 5)");
    Sql("INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, FK_CONTRATOS, ITEM) VALUES (3, 1, 3)");
    EXPECT_EQ(Mensagem(), "Os itens 3, 5 do contrato não existem entre os 2 itens da licitação 123/2026 (NUMLIC 5). "
                          "Confira os itens do contrato no Compras (Contratos > Itens) e o processo licitatório ligado "
                          "ao ajuste.");
    // no items of its own: the supplier's winning items
    Sql("DELETE FROM CONTRATOSITEMLICIT");
    EXPECT_EQ(Gera()->itens, (std::vector<double>{1}));
    Sql("UPDATE CONTRATOS SET CODIF = 103");
    Sql("UPDATE DESPES SET CODIF = 103");
    Sql("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (13, 0, 103, 'Beta', '11.444.777/0001-61')");
    EXPECT_EQ(Mensagem(), "O contrato não tem itens: vincule a ele os itens da licitação que contrata (Compras > "
                          "Contratos > Itens).");
    // a global bid with one whole-process item takes it
    Sql("DELETE FROM CADPRO_STATUS");
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    EXPECT_EQ(Gera()->itens, (std::vector<double>{1}));
    Sql("UPDATE AJUSTE_MURAVE SET FK_CADLICITACAO = NULL, NLICITACAO = NULL");
    EXPECT_EQ(Mensagem(), "O ajuste não está ligado a uma licitação: sem ela não há número de item. Vincule o "
                          "contrato ao processo licitatório no Compras.");
}

TEST_F(GeradorAjuste, FontesClassificacoesEObjeto) {
    Sql("UPDATE DESPES SET FRG = '9'");
    Sql("UPDATE DESDIS SET FONGRUPO = '99'");
    auto doc = Gerador().GerarJSON("7107", "1", "15/2026", 12, 2, false);
    EXPECT_EQ(doc->Find("fonteRecursosContratacao"), nullptr);  // 9 and 99 dropped
    // short classifications are dropped, so none is left
    Sql("UPDATE DESDIS SET ELEMENTO = NULL");
    Sql("UPDATE DESPES SET ELEMENTO = NULL");
    Sql("UPDATE DESDIS SET MODALIDADE = NULL");
    EXPECT_EQ(Mensagem(), "Ao menos uma dotação orçamentária (despesa) é obrigatória para contratos que não geram receita.");
    Sql("UPDATE DESDIS SET MODALIDADE = '90', ELEMENTO = '30'");
    Sql("UPDATE CADLIC SET ID_TIPO_OBJETO = NULL, OBJETOLICTCE = '15'");
    EXPECT_EQ(Mensagem().rfind("Tipo de objeto do contrato não informado", 0), 0u);
    Sql("UPDATE CONTRATOS SET COD_OBJETO_TCE = 18, CATEGPROCPNCP = 9");
    auto a = Gera();
    EXPECT_EQ(a->tipoObjetoContrato, 18);
    EXPECT_EQ(a->categoriaProcessoId, 9);
    Sql("UPDATE CONTRATOS SET CATEGPROCPNCP = 12");
    EXPECT_EQ(Mensagem(), "Categoria do processo (categoriaProcessoId) inválida: 12. Deve estar entre 1 e 11.");
}

TEST_F(GeradorAjuste, Subcontratado) {
    Sql("INSERT INTO CONTRATOS_SUBCONTRATO (PK_CONTRATOS_SUBCONTRATO, FK_CONTRATOS, CODIF) VALUES (1, 1, 102)");
    auto doc = Gerador().GerarJSON("7107", "1", "15/2026", 12, 2, false);
    ASSERT_NE(doc->Find("niFornecedorSubContratado"), nullptr);
    EXPECT_EQ(doc->Find("niFornecedorSubContratado")->Text(), "52998224725");
    EXPECT_EQ(doc->Find("tipoPessoaFornecedorSubContratado")->Text(), "PF");
    EXPECT_EQ(doc->Find("nomeRazaoSocialFornecedorSubContratado")->Text(), "Maria Souza");
    Sql("UPDATE DESFOR SET NOME = ' ' WHERE CODIF = 102");
    EXPECT_EQ(Gera()->niFornecedorSubContratado, "");
}

TEST(GeradorAjusteRotinas, TipoObjeto) {
    using ajuste_detalhe::TipoObjetoContrato;
    struct Caso {
        int cod;
        bool temId;
        int id;
        const char* obj;
        int tipo;
    };
    for (const auto& c : std::vector<Caso>{{7, true, 1, "", 7},     {0, true, 1, "", 3},    {30, true, 15, "", 29},
                                           {0, true, 21, "16", 11}, {0, true, 32, "", 14}, {0, false, 0, " 9 ", 19},
                                           {0, false, 0, "15", 0},  {0, false, 0, "028", 0}, {0, false, 0, "2a", 0},
                                           {0, true, 30, "", 0}})
        EXPECT_EQ(TipoObjetoContrato(c.cod, c.temId, c.id, c.obj), c.tipo) << c.cod << " " << c.id << " " << c.obj;
}
