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
    // no minute sequence: the portal's first minute
    Sql("UPDATE CADLIC_PNCP SET SEQUENCIAL = 12, SEQUENCIAL_ATA = NULL");
    a = Gera();
    EXPECT_EQ(a->descritor->codigoAta, "1234567800019010000122026000001");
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

// The codes the court already accepted for the process: the minute's accepted code wins over the portal's;
// an Edital accepted under the portal's number is kept; one accepted under the process number while the
// process is now on the portal is the descriptor's finding, which ends that step (no minute code, no
// rectification) while the items and dates are still filled. The rectification asked for holds while the
// minute delivered before carries the same bid code.
TEST_F(GeradorAta, CodigosAceitosERetificacao) {
    Sql("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (1, 0, 2, 1)");
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC, JSON) VALUES (1, 0, 1, 'Ata', '123/2026', 'Armazenado', '2026-05-01', "
        "'1234567800019010000122026', '{\"descritor\": {\"codigoAta\": \"ATA-ACEITA\"}}')");
    const auto gera = [&](bool retificacao) {
        TGeradorFase4Ata g(con, Coleta(), nullptr, 0);
        return g.Gerar("7107", "1", "123/2026", 12, 2, retificacao);
    };
    auto a = gera(true);
    for (const auto& e : erros) ADD_FAILURE() << e.mensagem;
    EXPECT_EQ(a->descritor->codigoEdital, "1234567800019010000122026");
    EXPECT_EQ(a->descritor->codigoAta, "ATA-ACEITA");
    EXPECT_TRUE(a->descritor->retificacao);
    EXPECT_FALSE(gera(false)->descritor->retificacao);

    // the minute delivered before under another bid code: a new minute, no rectification
    Sql("UPDATE ZMV_FASE4_LOTE_DOC SET COD_DOC = '123/2026'");
    EXPECT_FALSE(gera(true)->descritor->retificacao);
    EXPECT_TRUE(erros.empty());

    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, COD_DOC) VALUES (2, 0, 1, 'Edital', '123/2026', 'Manual', '2026-03-01', '1234567800019010000122026')");
    EXPECT_EQ(gera(false)->descritor->codigoEdital, "1234567800019010000122026");
    EXPECT_TRUE(erros.empty());

    Sql("UPDATE ZMV_FASE4_LOTE_DOC SET COD_DOC = '123/2026' WHERE TIPO = 'Edital'");
    a = gera(true);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].mensagem,
              "Ata[1].Descritor: O Edital do processo 123/2026 foi aceito pelo TCE com o código 123/2026, mas o "
              "processo já está no PNCP (1234567800019010000122026). Reenvie antes o Edital, que agora sai com o id "
              "PNCP (orientação da MURAVE de 24/11/2026); depois este documento herda o mesmo código.");
    EXPECT_EQ(a->descritor->municipio, 7107);
    EXPECT_EQ(a->descritor->codigoEdital, "");
    EXPECT_EQ(a->descritor->codigoAta, "");
    EXPECT_FALSE(a->descritor->retificacao);
    EXPECT_EQ(a->descritor->anoCompra, 0);
    EXPECT_EQ(a->numeroItem, (std::vector<double>{1, 2}));
    EXPECT_EQ(a->numeroAtaRegistroPreco, "7/2026");
}

// The item numbers: each purchase item's number once, ascending, leaving out the items whose latest
// session marks them "D" or "F" in either case; without session rows every registered item counts.
TEST_F(GeradorAta, NumerosDosItensDaAta) {
    struct Caso {
        std::vector<std::string> sessoes;  // extra CADPRO_STATUS rows: "ITEMP,ITEM,SESSAO,ACEITO"
        bool semSessao;
        std::vector<double> numeros;
    } casos[] = {
        {{}, false, {1, 2}},
        {{"2,2,2,d"}, false, {1}},
        {{"1,1,3,f", "2,2,2,A"}, false, {2}},
        {{"1,1,2,F", "1,1,3,S"}, false, {1, 2}},  // the latest session counts
        {{"9,3,1,", "4,3,1,"}, false, {1, 2, 4, 9}},
        {{"2,3,1,"}, false, {1, 2}},  // a purchase item number given twice is written once
        {{}, true, {1, 2}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.sessoes) + (c.semSessao ? " sem sessão" : ""));
        Sql("DELETE FROM CADPRO_STATUS WHERE PK_CADPRO_STATUS > 2");
        int pk = 10;
        for (const auto& s : c.sessoes) {
            std::vector<std::string> v;
            size_t i = 0;
            for (size_t p; (p = s.find(',', i)) != std::string::npos; i = p + 1) v.push_back(s.substr(i, p - i));
            v.push_back(s.substr(i));
            Sql("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO, ACEITO) VALUES (" +
                std::to_string(++pk) + ", 5, " + v[0] + ", " + v[1] + ", " + v[2] + ", '" + v[3] + "')");
        }
        if (c.semSessao) Sql("DELETE FROM CADPRO_STATUS");
        erros.clear();
        auto a = Gera();
        for (const auto& e : erros) ADD_FAILURE() << e.mensagem;
        EXPECT_EQ(a->numeroItem, c.numeros);
    }
}

// A failure while reading the items is the items step's finding: the descriptor stays filled, the dates
// and the minute's number keep their defaults.
TEST_F(GeradorAta, FalhaNosItensEDoPassoDosItens) {
    Sql("ALTER TABLE CADPRO_STATUS DROP ACEITO");
    auto a = Gera();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].mensagem.rfind("Ata[1]: ", 0), 0u) << erros[0].mensagem;
    EXPECT_EQ(a->descritor->codigoAta, "1234567800019010000122026000003");
    EXPECT_EQ(a->descritor->anoCompra, 2026);
    EXPECT_TRUE(a->numeroItem.empty());
    EXPECT_EQ(a->numeroAtaRegistroPreco, "");
    EXPECT_EQ(a->dataAssinatura.valor, 0);
    EXPECT_EQ(log.back(), "Ata E 1");
}
