/*
 * Runs the Ajuste generator against database rows that each test alters with SQL, then checks the
 * document, the object or the error text that comes out. In the tests built on GeradorAjuste the
 * changes add up: each statement stays in force for the steps after it, so reordering them changes
 * what is tested. The ColunasAjuste suite holds one scenario per table entry instead: statements
 * to run, a key to look up, a function that turns the result into text, and the text expected.
 * Failures are compared as text too, through Mensagem in the first group and an "erro: " prefix in
 * the second. The object type rule is called directly, with no database.
 */
#include <gtest/gtest.h>

#include <functional>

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
    // A new generator for each call, so what one step hands to the next is in the database or the
    // fixture, not in a generator.
    TGeradorFase4Ajuste Gerador() { return TGeradorFase4Ajuste(con, Coleta(), nullptr, 0); }
    // Only the key varies; the other arguments match the GerarJSON calls below, so the object and
    // the document describe the same request.
    std::unique_ptr<TAjuste> Gera(const std::string& chave = "15/2026") {
        return Gerador().Gerar("7107", "1", chave, 12, 2, false);
    }
    // The generated object is dropped: this is for steps where generation has to fail, and the
    // text of the failure is the result.
    std::string Mensagem(const std::string& chave = "15/2026") {
        return MensagemDe([&] { Gera(chave); });
    }
    // Names in the order Members() gives them, so one comparison with a list checks which members
    // are present, which are absent and how they are ordered.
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
    // With the bid no longer marked this way, the descriptor expected below has no codigoAta
    // member.
    Sql("UPDATE CADLIC SET REGISTROPRECO = 'N'");
    doc = Gerador().GerarJSON("7107", "1", "15/2026", 12, 2, false);
    // The whole list is compared, so a validity member written as null or as an empty text would
    // fail here as well.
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
    // The code joins 12345678000190, the digit 1, the sequence 12 padded to 000012 and the year
    // 2026.
    EXPECT_EQ(doc->Find("descritor")->Find("codigoEdital")->Text(), "1234567800019010000122026");
    EXPECT_EQ(doc->Find("valorGlobal")->Text(), "1000.0");
    EXPECT_EQ(doc->Find("valorAcumulado")->Text(), "1000.0");
    EXPECT_TRUE(doc->Find("receita")->IsFalse());

    // The same rows read as an object; the validity dates are still null at this point.
    auto a = Gera();
    EXPECT_EQ(a->descritor->codigoContrato, "15/2026");
    EXPECT_EQ(a->fonteRecursosContratacao, (std::vector<std::int32_t>{2, 1}));
    // Not in ascending order: the commitment's classification 33903900 comes before 33903000,
    // which is its allocation's.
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
    // Two sources of a minute code go away together: the control number here and the portal
    // registration in the next statement, set to situation '0'. With either one left, the message
    // below would not be the one expected.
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
    // Entity 102 is the one named in CODIF_ORGAO_CARONA. Its number is stored with punctuation and
    // comes out as digits only, 98765432000110.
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
    // The same text as for a key that does not exist: generation does not fall back to the
    // contract, which still carries its own number and code.
    EXPECT_EQ(Mensagem(), "Ajuste / Contrato 15/2026 não localizado para a entidade 1 no QVOR.");
}

TEST_F(GeradorAjuste, ItensDoContrato) {
    Sql("INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, FK_CONTRATOS, ITEM) VALUES (2, 1, 5)");
    Sql("INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, FK_CONTRATOS, ITEM) VALUES (3, 1, 3)");
    // The rows went in as 5 and then 3, but the message lists them in ascending order. Item 1 of
    // the contract is valid and is not named.
    EXPECT_EQ(Mensagem(), "Os itens 3, 5 do contrato não existem entre os 2 itens da licitação 123/2026 (NUMLIC 5). "
                          "Confira os itens do contrato no Compras (Contratos > Itens) e o processo licitatório ligado "
                          "ao ajuste.");
    // no items of its own: the supplier's winning items
    Sql("DELETE FROM CONTRATOSITEMLICIT");
    EXPECT_EQ(Gera()->itens, (std::vector<double>{1}));
    // Contract and commitment both move to supplier 103, who gets a register row below. That
    // supplier has won nothing, so the fallback to winning items finds none and generation fails.
    Sql("UPDATE CONTRATOS SET CODIF = 103");
    Sql("UPDATE DESPES SET CODIF = 103");
    Sql("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (13, 0, 103, 'Beta', '11.444.777/0001-61')");
    EXPECT_EQ(Mensagem(), "O contrato não tem itens: vincule a ele os itens da licitação que contrata (Compras > "
                          "Contratos > Itens).");
    // a global bid with one whole-process item takes it
    Sql("DELETE FROM CADPRO_STATUS");
    // The supplier is still 103, so the item 1 expected next cannot come from winning items; it
    // comes from the bid being judged by global price.
    Sql("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global'");
    EXPECT_EQ(Gera()->itens, (std::vector<double>{1}));
    // Both columns that tie the adjustment to a bid are cleared. The global price rule of the step
    // before cannot help, since it needs the bid too.
    Sql("UPDATE AJUSTE_MURAVE SET FK_CADLICITACAO = NULL, NLICITACAO = NULL");
    EXPECT_EQ(Mensagem(), "O ajuste não está ligado a uma licitação: sem ela não há número de item. Vincule o "
                          "contrato ao processo licitatório no Compras.");
}

TEST_F(GeradorAjuste, FontesClassificacoesEObjeto) {
    Sql("UPDATE DESPES SET FRG = '9'");
    Sql("UPDATE DESDIS SET FONGRUPO = '99'");
    auto doc = Gerador().GerarJSON("7107", "1", "15/2026", 12, 2, false);
    // A list left with no values is omitted from the document, not written as an empty array.
    EXPECT_EQ(doc->Find("fonteRecursosContratacao"), nullptr);  // 9 and 99 dropped
    // short classifications are dropped, so none is left
    Sql("UPDATE DESDIS SET ELEMENTO = NULL");
    Sql("UPDATE DESPES SET ELEMENTO = NULL");
    Sql("UPDATE DESDIS SET MODALIDADE = NULL");
    EXPECT_EQ(Mensagem(), "Ao menos uma dotação orçamentária (despesa) é obrigatória para contratos que não geram receita.");
    // Gives one full classification back through the allocation, so that generation gets past the
    // expense check and reaches the object type.
    Sql("UPDATE DESDIS SET MODALIDADE = '90', ELEMENTO = '30'");
    // With no type id, the text code is the next source, and "15" has no object type, as the
    // TipoObjeto test below also shows.
    Sql("UPDATE CADLIC SET ID_TIPO_OBJETO = NULL, OBJETOLICTCE = '15'");
    // rfind with position 0 tests a prefix: only the start of the message is fixed here, not its
    // ending.
    EXPECT_EQ(Mensagem().rfind("Tipo de objeto do contrato não informado", 0), 0u);
    // Values given on the contract itself are used as they are: 18 settles the object type
    // although the bid still offers none.
    Sql("UPDATE CONTRATOS SET COD_OBJETO_TCE = 18, CATEGPROCPNCP = 9");
    auto a = Gera();
    EXPECT_EQ(a->tipoObjetoContrato, 18);
    EXPECT_EQ(a->categoriaProcessoId, 9);
    // One above the upper limit of 11, so it is refused and not replaced by a derived category.
    Sql("UPDATE CONTRATOS SET CATEGPROCPNCP = 12");
    EXPECT_EQ(Mensagem(), "Categoria do processo (categoriaProcessoId) inválida: 12. Deve estar entre 1 e 11.");
}

TEST_F(GeradorAjuste, Subcontratado) {
    Sql("INSERT INTO CONTRATOS_SUBCONTRATO (PK_CONTRATOS_SUBCONTRATO, FK_CONTRATOS, CODIF) VALUES (1, 1, 102)");
    auto doc = Gerador().GerarJSON("7107", "1", "15/2026", 12, 2, false);
    // ASSERT, not EXPECT: the lines below dereference the pointer, so the test must stop here if
    // the member is absent.
    ASSERT_NE(doc->Find("niFornecedorSubContratado"), nullptr);
    EXPECT_EQ(doc->Find("niFornecedorSubContratado")->Text(), "52998224725");
    EXPECT_EQ(doc->Find("tipoPessoaFornecedorSubContratado")->Text(), "PF");
    EXPECT_EQ(doc->Find("nomeRazaoSocialFornecedorSubContratado")->Text(), "Maria Souza");
    // A name of blanks counts as no name, and the subcontractor's number is then left out as well,
    // although it is still registered.
    Sql("UPDATE DESFOR SET NOME = ' ' WHERE CODIF = 102");
    EXPECT_EQ(Gera()->niFornecedorSubContratado, "");
}

TEST(GeradorAjusteRotinas, TipoObjeto) {
    using ajuste_detalhe::TipoObjetoContrato;
    struct Caso {
        int cod;
        // Tells a missing id from an id of 0; when false, id is just a filler.
        bool temId;
        int id;
        const char* obj;
        int tipo;
    };
    // The contract's code comes first: 7 wins over id 1. When it is 0 or out of range, as 30 is,
    // the id is translated: 1 gives 3 and 15 gives 29. Without an id the text is trimmed and
    // translated, so " 9 " gives 19. An id or text with no translation, such as 30, "028" or "2a",
    // gives 0, which means no type was found.
    for (const auto& c : std::vector<Caso>{{7, true, 1, "", 7},     {0, true, 1, "", 3},    {30, true, 15, "", 29},
                                           {0, true, 21, "16", 11}, {0, true, 32, "", 14}, {0, false, 0, " 9 ", 19},
                                           {0, false, 0, "15", 0},  {0, false, 0, "028", 0}, {0, false, 0, "2a", 0},
                                           {0, true, 30, "", 0}})
        EXPECT_EQ(TipoObjetoContrato(c.cod, c.temId, c.id, c.obj), c.tipo) << c.cod << " " << c.id << " " << c.obj;
}

namespace {

// One contract register row changed from the fixture: what it is read by and what comes out of it.
struct CasoColuna {
    const char* nome;
    // Run in order before generating; an empty list uses the fixture's rows unchanged.
    std::vector<std::string> sql;
    const char* chave;
    // Turns the part under test into text, so that columns of different types share one table. It
    // is called inside the test's try block, so an exception of its own, such as itens.at(0) on an
    // empty list, also ends up as "erro: " text.
    std::function<std::string(const TAjuste&)> le;
    const char* esperado;
};

// Drops the fraction, so 350.0 reads "350" and not "350.000000". It cannot show a difference in
// cents: 350.75 would read "350" too.
std::string Numero(double v) { return std::to_string(static_cast<long long>(v)); }
// The comma goes in only once there is text before it; an empty list gives an empty string.
std::string Juntos(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& x : v) r += (r.empty() ? "" : ",") + x;
    return r;
}

// Ends at VALUES: each case appends its own tuple, in this column order. It has to stay above
// kCasosColunas, which reads it while being built, since globals of one source file are
// initialised in the order they are defined.
const std::string kSegundoContrato =
    "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, TIPOCO, OBJETO, DTASSI, VALCON, EMPRESA, CODIF, "
    "FK_AJUSTE_MURAVE, AJUSTE_MURAVE, ATAREGPRECO, CONTRATONUM) VALUES ";

// The ordering cases add a rival row and expect one winner. Commitment 400 wins over the existing
// one, and a twin case renumbers the existing one to 300 so that it wins instead, which shows that
// the number decides and not the order of insertion. For a contract on the portal, the code joins
// 12345678000190, the digit 2, sequence 4 as 000004 and the year of DATA: 2025-12-01 gives 2025
// even though the contract is of 2026.
const std::vector<CasoColuna> kCasosColunas = {
    {"chave com brancos", {}, " 15/2026 ", [](const TAjuste& a) { return a.numeroContratoEmpenho; }, "15"},
    {"tipo 04", {"UPDATE CONTRATOS SET TIPOCO = '04'"}, "15/2026",
     [](const TAjuste& a) { return std::to_string(a.tipoContratoId); }, "3"},
    {"tipo 11", {"UPDATE CONTRATOS SET TIPOCO = '11'"}, "15/2026",
     [](const TAjuste& a) { return std::to_string(a.tipoContratoId); }, "4"},
    {"tipo 99", {"UPDATE CONTRATOS SET TIPOCO = '99'"}, "15/2026",
     [](const TAjuste& a) { return std::to_string(a.tipoContratoId); }, "8"},
    // a commitment standing in for the contract: the classifications of its commitments only
    {"instrumento empenho", {"UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E'"}, "15/2026",
     [](const TAjuste& a) { return std::to_string(a.tipoContratoId) + " " + Juntos(a.despesas); }, "7 33903900"},
    {"sem número do contrato", {"UPDATE CONTRATOS SET CONTRATONUM = NULL, CODIGO = 'CT-15/2026-A'"}, "15/2026",
     [](const TAjuste& a) { return a.numeroContratoEmpenho; }, "CT-15/2026"},
    {"sem ano do contrato", {"UPDATE CONTRATOS SET ANO = NULL, DTASSI = '2025-12-30'"}, "15/2026",
     [](const TAjuste& a) { return Numero(a.anoContrato); }, "2025"},
    {"ano do contrato em branco", {"UPDATE CONTRATOS SET ANO = '', DTASSI = '2025-12-30'"}, "15/2026",
     [](const TAjuste& a) { return Numero(a.anoContrato); }, "2025"},
    {"processo do contrato", {"UPDATE CONTRATOS SET PROCLIC = ' 77/2026 '"}, "15/2026",
     [](const TAjuste& a) { return a.processo; }, "77/2026"},
    // a blank part of the commitment's classification is taken from its allocation (here the commitment
    // is the only source: no classification would be left otherwise)
    {"elemento do empenho em branco",
     {"UPDATE DESPES SET ELEMENTO = ' '", "UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E'"}, "15/2026",
     [](const TAjuste& a) { return Juntos(a.despesas); }, "33903000"},
    {"ajuste por empenho",
     {"DELETE FROM CONTRATOSITEMLICIT", "DELETE FROM CONTRATOS",
      "UPDATE DESPES SET FK_CONTRATOS = NULL, FK_AJUSTE_MURAVE = 1, ANULA = 50, PRODU = 'Papel A4'"},
     "15/2026",
     [](const TAjuste& a) {
         // Nine values in one text, so a single failure shows them all. With the contracts deleted
         // the commitment stands in: its number is 123 and its PRODU becomes the object, while the
         // descriptor's contract code is the adjustment's 15/2026.
         return std::to_string(a.tipoContratoId) + " " + a.numeroContratoEmpenho + " " + Numero(a.valorInicial) + " " +
                db::FormatDateISO(a.dataAssinatura.valor) + " " + Numero(a.anoContrato) + " " +
                a.objetoContrato + " " + Juntos(a.despesas) + " " + a.niFornecedor + " " + a.descritor->codigoContrato;
     },
     "7 123 350 2026-04-16 2026 Papel A4 33903900 11222333000181 15/2026"},
    {"contrato publicado no PNCP",
     {"INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL, DATA) "
      "VALUES (1, 1, '1', 4, '2025-12-01')"},
     "15/2026", [](const TAjuste& a) { return a.descritor->codigoContrato; }, "1234567800019020000042025"},
    // a later contract of the register with a published registration goes before an earlier one without
    {"registro publicado antes do não publicado",
     {kSegundoContrato + "(3, 0, 'CT-3', '2026', '01', 'Outro', '2026-04-15', 500, 1, 101, 1, NULL, 'N', '33')",
      "INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL, DATA) "
      "VALUES (1, 1, '0', 9, '2026-05-01')",
      "INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL, DATA) "
      "VALUES (2, 3, '1', 4, '2026-05-01')"},
     "15/2026",
     [](const TAjuste& a) { return a.numeroContratoEmpenho + " " + a.descritor->codigoContrato; },
     "33 1234567800019020000042026"},
    {"registro cujo número é a chave primeiro",
     {"INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO) "
      "VALUES (2, 1, 1, 20, '10', 'C')",
      kSegundoContrato + "(2, 0, 'CT-2', '2026', '01', 'Outro', '2026-04-15', 500, 1, 101, 2, 20, 'N', '99')"},
     "10", [](const TAjuste& a) { return a.numeroContratoEmpenho; }, "99"},
    {"registro com contrato antes do sem contrato",
     {"INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO) "
      "VALUES (3, 1, 1, 30, '30/2026', 'C')",
      "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, CODIF, EMPRESA_UG, FRG, "
      "ELEMENTO, FK_AJUSTE_MURAVE) VALUES (3, 0, 1, 7, '2026-03-01', 200, 0, 55, 101, 1, '2', '39', 3)"},
     "123/2026", [](const TAjuste& a) { return a.numeroContratoEmpenho; }, "15"},
    {"menor contrato primeiro",
     {"UPDATE CONTRATOS SET PK_CONTRATOS = 9", "UPDATE CONTRATOSITEMLICIT SET FK_CONTRATOS = 9",
      "UPDATE DESPES SET FK_CONTRATOS = 9",
      kSegundoContrato + "(3, 0, 'CT-3', '2026', '01', 'Outro', '2026-04-15', 500, 1, 101, 1, NULL, 'N', '33')",
      "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, CODIF, EMPRESA_UG, FRG, "
      "ELEMENTO, FK_CONTRATOS) VALUES (2, 0, 600, 7, '2026-03-01', 200, 0, 77, 101, 1, '2', '39', 3)"},
     "15/2026", [](const TAjuste& a) { return a.numeroContratoEmpenho; }, "33"},
    {"menor empenho primeiro",
     {"DELETE FROM CONTRATOSITEMLICIT", "DELETE FROM CONTRATOS",
      "UPDATE DESPES SET FK_CONTRATOS = NULL, FK_AJUSTE_MURAVE = 1",
      "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, CODIF, EMPRESA_UG, FRG, "
      "ELEMENTO, FK_AJUSTE_MURAVE) VALUES (2, 0, 400, 7, '2026-03-01', 200, 0, 77, 101, 1, '2', '39', 1)"},
     "15/2026", [](const TAjuste& a) { return a.numeroContratoEmpenho; }, "77"},
    {"menor empenho primeiro, gravado antes",
     {"DELETE FROM CONTRATOSITEMLICIT", "DELETE FROM CONTRATOS",
      "UPDATE DESPES SET FK_CONTRATOS = NULL, FK_AJUSTE_MURAVE = 1, PKEMP = 300",
      "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, CODIF, EMPRESA_UG, FRG, "
      "ELEMENTO, FK_AJUSTE_MURAVE) VALUES (2, 0, 400, 7, '2026-03-01', 200, 0, 77, 101, 1, '2', '39', 1)"},
     "15/2026", [](const TAjuste& a) { return a.numeroContratoEmpenho; }, "123"},
    // a contract without items of its own: the supplier's winning items, by the session's number when
    // the bid's items are numbered in the session, else by the registered item
    {"itens vencedores numerados na sessão",
     {"DELETE FROM CONTRATOSITEMLICIT", "UPDATE CADPRO SET ITEMP = 2 WHERE PK_CADPRO = 1"}, "15/2026",
     [](const TAjuste& a) { return Numero(a.itens.at(0)) + "/" + std::to_string(a.itens.size()); }, "2/1"},
    {"itens vencedores sem numeração da sessão",
     {"DELETE FROM CONTRATOSITEMLICIT", "DELETE FROM CADPRO_STATUS", "UPDATE CADPRO SET ITEMP = 2 WHERE PK_CADPRO = 1"},
     "15/2026", [](const TAjuste& a) { return Numero(a.itens.at(0)) + "/" + std::to_string(a.itens.size()); }, "1/1"},
    // a category given is kept, even when the catalogue refuses it with the object type
    {"categoria informada", {"UPDATE CONTRATOS SET CATEGPROCPNCP = 1"}, "15/2026",
     [](const TAjuste& a) { return std::to_string(a.categoriaProcessoId); },
     "erro: Incompatibilidade entre a Categoria do Processo (1) e o Objeto do Contrato (3) conforme catálogo MURAVE "
     "Fase IV."},
    {"subcontratado pelo código do contrato",
     {"INSERT INTO CONTRATOS_SUBCONTRATO (PK_CONTRATOS_SUBCONTRATO, FK_CONTRATOS, CONTRATO, CODIF) "
      "VALUES (1, NULL, 'CT-15/2026', 102)"},
     "15/2026",
     [](const TAjuste& a) { return a.niFornecedorSubContratado + " " + a.nomeRazaoSocialFornecedorSubContratado; },
     "52998224725 Maria Souza"},
    // OUTRORGAO_CARONA_RP null: the managing entity is under the court's jurisdiction
    {"adesão a gerenciadora jurisdicionada",
     {"UPDATE CADLIC SET CARONA = 'S', CODSIAFI_CARONA_RP = '71-07', CODUG_CARONA_RP = 3, "
      "PROCLIC_ORGAO_CARONA = '55/2026'",
      "UPDATE CADLIC_PNCP SET SITUACAO = '0'"},
     "15/2026",
     [](const TAjuste& a) {
         const auto& d = *a.descritor;
         // to_string writes a bool as 1 or 0, so the leading "11" means that both flags are true.
         // The municipality is stored as '71-07' and comes out as the number 7107.
         return std::to_string(d.adesaoParticipacao) + std::to_string(d.gerenciadoraJurisdicionada) + " " +
                std::to_string(d.municipioGerenciador) + " " + std::to_string(d.entidadeGerenciadora) + " " +
                d.codigoEdital + " " + d.codigoAta;
     },
     "11 7107 3 55/2026 7/2026"},
    {"ata publicada sem sequencial", {"UPDATE CADLIC_PNCP SET SEQUENCIAL_ATA = NULL"}, "15/2026",
     [](const TAjuste& a) { return a.descritor->codigoAta; }, "1234567800019010000122026000001"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CasoColuna.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const CasoColuna& c, std::ostream* os) { *os << c.nome; }

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ColunasAjuste : public ProcessoFase4Teste, public ::testing::WithParamInterface<CasoColuna> {};

}  // namespace

// Each column of the contract's row from its own source, and the row chosen among several by the stated order.
TEST_P(ColunasAjuste, ValorDaColuna) {
    const auto& c = GetParam();
    // Outside the try block, so a statement that fails is not turned into "erro: " text and
    // mistaken for a result of the generator.
    for (const auto& s : c.sql) Sql(s);
    std::string obtido;
    try {
        // The generated object lives only until the end of this statement, which is enough because
        // le returns its text by value.
        obtido = c.le(*TGeradorFase4Ajuste(con, Coleta(), nullptr, 0).Gerar("7107", "1", c.chave, 12, 2, false));
    } catch (const std::exception& e) {
        // Lets a case expect a refusal, as "categoria informada" does, and shows the message of an
        // unexpected one in the comparison.
        obtido = std::string("erro: ") + e.what();
    }
    EXPECT_EQ(obtido, c.esperado) << c.nome;
}

// Test names may hold only letters, digits and underscores, which the descriptive names do not
// respect, so the index is used. An entry put in the middle of the table renumbers those after it;
// nome in the failure text identifies the case.
INSTANTIATE_TEST_SUITE_P(Casos, ColunasAjuste, ::testing::ValuesIn(kCasosColunas),
                         [](const auto& i) { return "caso" + std::to_string(i.index); });
