#include <gtest/gtest.h>

#include "Fase4Teste.h"
#include "MURAVE/Geradores/Fase4/Ata.h"
#include "platform/db/DateTime.h"

using namespace qvor;
using namespace qvor::test::fase4;
using namespace qvor::murave::geradores::fase4;
using qvor::murave::models::fase4::ata::TAta;

namespace {

class GeradorAta : public ProcessoFase4Teste {
protected:
    std::vector<std::string> log;
    std::unique_ptr<TAta> Gera(const std::string& siafi = "7107", const std::string& codigo = "123/2026") {
        TGeradorFase4Ata g(con, Coleta(), [this](const std::string& n, const std::string& k, std::int64_t c) {
            log.push_back(n + " " + k + " " + std::to_string(c));
        }, 0);
        return g.Gerar(siafi, "1", codigo, 12, 2, false);
    }
};

}  // namespace

TEST_F(GeradorAta, AtaCompletaConfereComOArquivoEOEsquema) {
    auto a = Gera();
    for (const auto& e : erros) ADD_FAILURE() << e.mensagem;
    ConfereDocumento(*Escreve(*a), "ata_gerada.json", "SCHEMA_ATA", 2, Relogio(), "ata");
    EXPECT_EQ(a->descritor->codigoEdital, "1234567800019010000122026");
    EXPECT_EQ(a->descritor->codigoAta, "1234567800019010000122026000003");
    EXPECT_EQ(a->descritor->anoCompra, 2026);
    EXPECT_EQ(a->numeroItem, (std::vector<double>{1, 2}));
    EXPECT_EQ(a->numeroAtaRegistroPreco, "7/2026");
    EXPECT_EQ(a->dataAssinatura.valor, db::EncodeDate(2026, 4, 10));
    EXPECT_EQ(a->dataVigenciaInicio.valor, db::EncodeDate(2026, 4, 12));
    EXPECT_EQ(a->dataVigenciaFim.valor, db::EncodeDate(2027, 4, 11));
    EXPECT_EQ(log, (std::vector<std::string>{"Ata C 1"}));
}

// The portal's sequences are padded to six digits and never cut: a longer one keeps every digit.
TEST_F(GeradorAta, SequenciasDoPortalComMaisDeSeisDigitos) {
    Sql("UPDATE CADLIC_PNCP SET SEQUENCIAL = 1234567, SEQUENCIAL_ATA = 7654321");
    auto a = Gera();
    for (const auto& e : erros) ADD_FAILURE() << e.mensagem;
    ASSERT_TRUE(a);
    EXPECT_EQ(a->descritor->codigoEdital, "12345678000190112345672026");
    EXPECT_EQ(a->descritor->codigoAta, "123456780001901123456720267654321");
}

TEST_F(GeradorAta, ItensDesconsideradosECodigoSemPortal) {
    Sql("UPDATE CADPRO_STATUS SET ACEITO = 'F' WHERE ITEMP = 1");
    Sql("UPDATE CADLIC_PNCP SET SITUACAO = '0'");
    Sql("UPDATE CADLIC SET DTORD = NULL");
    Sql("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (900, 0, 'MURAVE', "
        "'FASE4_SEM_PNCP', 'S')");
    auto a = Gera();
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(a->numeroItem, (std::vector<double>{2}));
    EXPECT_EQ(a->descritor->codigoEdital, "123/2026");
    EXPECT_EQ(a->descritor->codigoAta, "7/2026");
    EXPECT_EQ(a->dataVigenciaInicio.valor, db::EncodeDate(2026, 4, 10));
}

TEST_F(GeradorAta, AdesaoESemDocumentoDeRegistro) {
    Sql("UPDATE CADLIC SET CARONA = 'S'");
    auto a = Gera("7107", "000123/26");
    EXPECT_TRUE(erros.empty());  // another process code: no row, nothing reported
    EXPECT_EQ(log.back(), "Ata C 1");
    Sql("UPDATE CADLIC SET PROCLIC = '000123/26'");
    a = Gera("7107", "000123/26");
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].tipo, "E");
    EXPECT_EQ(erros[0].mensagem, "Ata 000123/26 - Ata de adesão (carona): só a entidade gerenciadora informa a ata.");
    EXPECT_EQ(erros[0].info, "");
    EXPECT_EQ(log.back(), "Ata E 1");
    EXPECT_TRUE(a->numeroItem.empty());
    EXPECT_EQ(a->descritor->codigoEdital, "");

    erros.clear();
    Sql("UPDATE CADLIC SET CARONA = 'N'");
    Sql("UPDATE REGPRECODOC SET ULTIMA = 'N'");
    a = Gera("7107", "000123/26");
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(log.back(), "Ata C 1");
    EXPECT_EQ(a->descritor->entidade, 0);
}

TEST_F(GeradorAta, MunicipioInvalidoAindaPreencheItensEDatas) {
    auto a = Gera("71x7");
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].mensagem.rfind("Ata[1].Descritor: ", 0), 0u) << erros[0].mensagem;
    EXPECT_EQ(a->descritor->entidade, 12);
    EXPECT_EQ(a->descritor->codigoEdital, "");  // the step ends at the failing assignment
    EXPECT_EQ(a->numeroItem.size(), 2u);
    EXPECT_GT(a->dataAssinatura.valor, 0);
    EXPECT_EQ(log.back(), "Ata E 1");
}

TEST_F(GeradorAta, ConsultaQueNaoAbreViraErroDoDocumento) {
    Sql("ALTER TABLE REGPRECODOC DROP DTPRAZO");
    auto a = Gera();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].mensagem.rfind("Ata - LQry: ", 0), 0u) << erros[0].mensagem;
    EXPECT_TRUE(a->numeroItem.empty());
    EXPECT_EQ(log.back(), "Ata E 1");
    // without a callback the report raises
    TGeradorFase4Ata g(con, nullptr, nullptr, 0);
    EXPECT_THROW(g.Gerar("7107", "1", "123/2026", 12, 2, false), EGeradorFase4);
}
