/*
 * Supplies the generator tests with their database rows and with one check that a document must
 * pass in full. `SetUp` writes the entity and then a complete bid, from its modality to a contract
 * and a commitment, which the tests change and generate from. The result goes to
 * `ConfereDocumento`, which compares its text with a stored file and then validates it against
 * schemas and conformity rules. Findings are reported as test failures, not returned.
 */
#include "Fase4Teste.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "jsonschema/JsonSchema.h"

namespace qvor::test::fase4 {

// Binary mode keeps line endings as stored, so comparisons are byte for byte. A file that can't be
// opened gives an empty string, which then shows up as a difference in the caller.
std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string CaminhoGolden(const std::string& nome) { return std::string(QVOR_TESTS_DIR) + "/fixtures/MURAVE/" + nome; }

// The options must be set before `Marshal`. They decide the member names, dates and byte fields in
// the text, so changing one can make golden files differ although the model is the same.
json::JsonPtr Escreve(const murave::types::TObjetoModelo& modelo) {
    murave::types::TJSONMarshal m;
    m.DateTimeIsUTC = true;
    m.DateFormat = murave::types::TJsonDateFormat::ISO8601;
    m.BytesFormat = murave::types::TJsonBytesFormat::Array;
    m.Converter().IdentCase = murave::types::TConverter::TIdentCase::Camel;
    return m.Marshal(&modelo);
}

void ConfereDocumento(const json::JsonValue& doc, const std::string& golden, const char* esquema, int tipo,
                      const os::IRelogio& relogio, const char* esquemaTeste) {
    const std::string texto = json::WriteIndented(doc);
    const std::string caminho = CaminhoGolden(golden);
    // It is enough that the variable exists, even with the value 0. The temporary stream is closed
    // at the end of this statement, before the file is read back, so in this mode the comparison
    // below compares the text with itself.
    if (std::getenv("QVOR_GRAVA_GOLDEN")) std::ofstream(caminho, std::ios::binary) << texto;
    EXPECT_EQ(texto, Le(caminho)) << golden;

    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*murave::models::fase4::EsquemaFase4(esquema), doc, 0, r);
    // Every schema error becomes a failure of its own with its place in the document, and the
    // checks go on, so one run shows them all.
    for (const auto& a : r->Errors()) ADD_FAILURE() << esquema << " " << a->InstancePath() << ": " << a->ErrorMessage();
    EXPECT_TRUE(r->IsValid()) << esquema;

    if (esquemaTeste) {
        const auto lido = json::TryParse(Le(std::string(QVOR_TESTS_DIR) + "/MURAVE/Geradores/Fase4/esquemas/" +
                                            esquemaTeste + ".schema.json"));
        // A schema that can't be read or parsed leaves this function at once, skipping the
        // conformity rules; the calling test continues.
        ASSERT_TRUE(lido.Ok()) << esquemaTeste << ": " << lido.error;
        jsonschema::IValidationResultPtr rt;
        jsonschema::JsonSchema::Validate(*lido.value, doc, 0, rt);
        for (const auto& a : rt->Errors()) ADD_FAILURE() << esquemaTeste << " " << a->InstancePath() << ": " << a->ErrorMessage();
        EXPECT_TRUE(rt->IsValid()) << esquemaTeste;
    }

    murave::fase4::TApontamentos achados;
    // `tipo` has to fit the document, such as 4 for a commitment, since it selects the rules. The
    // clock should be the one used for generating, so that both judge dates from the same day.
    murave::fase4::ValidarConformidade(&doc, tipo, achados, murave::fase4::FormatoConformidade(), relogio);
    for (const auto& a : achados) ADD_FAILURE() << esquema << " " << a->ErrorMessage();
}

void GeradorFase4Teste::Entidade(const std::string& cgc) {
    // Matching on the key 901 makes a second call replace the tax number instead of adding another
    // entity.
    Sql("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (901, 0, 1, 'Prefeitura', '" +
        cgc + "') MATCHING (PK_TABEMPRESA)");
}

murave::geradores::fase4::TIncErrorFase4 GeradorFase4Teste::Coleta() {
    // The callback holds the fixture's `this` and must not outlive it. Findings add up over
    // several generations, so a test that counts them again has to clear `erros` first.
    return [this](const std::string& t, const std::string& m, const std::string& i) { erros.push_back({t, m, i}); };
}

// Tests rely on these exact values, so a change here can alter golden files and expectations in
// several tests.
void ProcessoFase4Teste::SetUp() {
    // Stored with punctuation, while the portal codes the tests expect contain only the digits
    // 12345678000190.
    Entidade("12.345.678/0001-90");
    // The statements run in the order written, with rows placed before those that refer to them.
    // Values that could be confused differ on purpose of the checks: item 1 is budgeted at 10 x
    // 25.5 = 255 and item 2 at 300, 555 together, with budget dates of 10 and 3 February. Bidder
    // 101 proposes 100 but ends at 10 x 9.5 = 95, against 120 from bidder 102. Item 2 has no
    // session proposal, only a register row with unit value 280 and total 0. Adjustment 15/2026
    // and contract CT-15/2026 also stay distinguishable.
    for (const char* s : {
             "INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI, DISPUTA, PORTALCOMPRAS) "
             "VALUES (1, 6, 'Pregão Eletrônico', 'Pregão', 'S', 'S')",
             "INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)",
             "INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, LICIT, FK_MODLICANO, COMP, "
             "DISCR7, DATAE, DTHOM, DTORD, CARONA, CHAMADAPUB, REGISTROPRECO, NATUREZATCE, PARECER, AUDIENCIAPUBLIC_TCE, "
             "GARANTIA_TCE, GARANTIA_PERC_VALOR_TCE, AMOSTRAS_TCE, TRIBUTOS_FEDERAL_TCE, TRIBUTOS_MUNICIPAL_TCE, "
             "VISITATEC_TCE, VISITATEC_CURRICULO_TCE, TEM_INDICEECONOMICO, DISCR, CONTROLE_ATA_RP, ID_TIPO_OBJETO) VALUES "
             "(1, '123/2026', 1, '5', 0, 2026, '12', 'Pregão Eletrônico', 1, '3', 'Menor Preco por Item', '2026-03-01', "
             "'2026-04-10', '2026-04-12', 'N', 'N', 'S', '1', 'S', 'N', 'S', 5, 'N', 'S', 'N', 'S', 'S', 'S', "
             "'Aquisição de material de expediente', '7/2026', 1)",
             "INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC, PROCLIC, OBS) VALUES (1, 1, '123/2026', 'Entrega parcelada')",
             "INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, SEQUENCIAL_ATA, ANO_LIC) "
             "VALUES (1, 1, '1', 12, 3, 2026)",
             "INSERT INTO RECURSOLIC (PK_RECURSOLIC, FK_CADLIC, TESOURO, TRANSFCONV_EST, EMENDAPARLAMENT_IND) "
             "VALUES (1, 1, 'S', 'N', 'S')",
             "INSERT INTO LICITCOMISS (PK_LICITCOMISS, FK_CADLIC, CPF) VALUES (1, 1, '529.982.247-25')",
             "INSERT INTO INDICESLIC (PK_INDICESLIC, FK_CADLIC, TPINDICE, DESCROUTROS, VALOR) VALUES "
             "(1, 1, 'ÍNDICE DE LIQUIDEZ CORRENTE', NULL, 1.5)",
             "INSERT INTO INDICESLIC (PK_INDICESLIC, FK_CADLIC, TPINDICE, DESCROUTROS, VALOR) VALUES "
             "(2, 1, 'Margem', ' Margem operacional ', 0.25)",
             "INSERT INTO CADORC (PK_CADORC, DTORC) VALUES (1, '2026-02-10')",
             "INSERT INTO CADORC (PK_CADORC, DTORC) VALUES (2, '2026-02-03')",
             "INSERT INTO ICADORC (PK_ICADORC, FK_CADORC) VALUES (1, 1)",
             "INSERT INTO ICADORC (PK_ICADORC, FK_CADORC) VALUES (2, 2)",
             "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, QUAN1, VAMED1, VATOMED1, FK_ICADORC, FICHA) "
             "VALUES (1, 1, 5, 1, 10, 25.5, 255, 1, 7)",
             "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, QUAN1, VAMED1, VATOMED1, FK_ICADORC, FICHA) "
             "VALUES (2, 1, 5, 2, 1, 300, 300, 2, 7)",
             "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (1, 5, 1, 1, 1)",
             "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (2, 5, 2, 2, 1)",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, MURAVE_TIPO) VALUES "
             "(11, 0, 101, 'Papelaria Alfa Ltda', '11.222.333/0001-81', 'J')",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, MURAVE_TIPO) VALUES "
             "(12, 0, 102, 'Maria Souza', '529.982.247-25', 'F')",
             "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, TIPO_EMPRESA, STATUS, INABILITADO) VALUES "
             "(1, 0, 5, 101, 1, 'ME', 'A', 'N')",
             "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, TIPO_EMPRESA, STATUS, INABILITADO) VALUES "
             "(2, 0, 5, 102, 1, 'EPP', 'A', 'N')",
             "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, FK_PROLICS, QUAN1, "
             "VAUN1, VATO1, STATUS) VALUES (1, 0, 5, 1, 101, 1, 1, 10, 10, 100, 'C')",
             "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, FK_PROLICS, QUAN1, "
             "VAUN1, VATO1, STATUS) VALUES (2, 0, 5, 1, 102, 1, 2, 10, 12, 120, 'C')",
             "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, VAUNF, VATOF, SUBEM, "
             "STATUS) VALUES (1, 0, 5, 1, 101, 1, 9.5, 95, 1, 'C')",
             "INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEMP, ITEM, QUAN1, VAUN1, VATO1, STATUS, SUBEM) VALUES "
             "(1, 0, 5, 101, 1, 1, 10, 9.5, 95, 'C', 1)",
             "INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEMP, ITEM, QUAN1, VAUN1, VATO1, STATUS, SUBEM) VALUES "
             "(2, 0, 5, 102, 2, 2, 1, 280, 0, 'C', 1)",
             "INSERT INTO REGPRECODOC (PK_REGPRECODOC, FK_CADLIC, ULTIMA, DTPRAZO) VALUES (1, 1, 'N', '2026-12-31')",
             "INSERT INTO REGPRECODOC (PK_REGPRECODOC, FK_CADLIC, ULTIMA, DTPRAZO) VALUES (2, 1, 'S', '2027-04-11')",
             "INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO) "
             "VALUES (1, 1, 1, 10, '15/2026', 'C')",
             "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, TIPOCO, OBJETO, DTASSI, VALCON, EMPRESA, CODIF, "
             "FK_AJUSTE_MURAVE, AJUSTE_MURAVE, ATAREGPRECO, CONTRATONUM, UNIDADECO, VIGENI, VIGENF) VALUES (1, 0, "
             "'CT-15/2026', '2026', '01', 'Fornecimento de papel', '2026-04-15', 1000, 1, 101, 1, 10, 'N', '15', "
             "'02.01', '2026-04-15', '2027-04-14')",
             "INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, FK_CONTRATOS, ITEM) VALUES (1, 1, 1)",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) "
             "VALUES (1, 0, 7, 1, '1', '3', '3', '90', '30')",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, FK_CONTRATOS, CODIF, "
             "EMPRESA_UG, FRG, ELEMENTO) VALUES (1, 0, 500, 7, '2026-04-16', 400, 0, 123, 1, 101, 1, '2', '39')",
         })
        Sql(s);
}

}  // namespace qvor::test::fase4
