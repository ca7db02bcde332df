/*
 * Generates budget commitments from the fixture's database rows and checks the resulting fields,
 * or the exact text of the exception that refuses them. A test changes rows through `Sql`, then
 * calls `Gera` for the document or `Mensagem` for the refusal. Each of those calls builds a new
 * generator, so the rows are what carries a change from one check to the next. Changes pile up
 * inside a test, which makes the order of its statements part of the test unless a case undoes its
 * own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Fase4Teste.h"
#include "MURAVE/Geradores/Fase4/Empenho.h"
#include "platform/db/DateTime.h"

using namespace qvor;
using namespace qvor::test::fase4;
using namespace qvor::murave::geradores::fase4;
using qvor::murave::models::fase4::empenho::TEmpenho;

namespace {

class GeradorEmpenho : public ProcessoFase4Teste {
protected:
    // The generator keeps a pointer to the clock, which `Relogio()` holds in a static, so it stays
    // valid. Fixing today at 5 May 2026 keeps the check for future dates independent of the day
    // the tests run.
    std::unique_ptr<TGeradorFase4Empenho> Gerador() {
        auto g = std::make_unique<TGeradorFase4Empenho>(con, Coleta(), nullptr, 0);
        g->DefinirRelogio(&Relogio());
        return g;
    }
    // The generator is a temporary that ends with this statement, while the returned commitment
    // belongs to the caller.
    std::unique_ptr<TEmpenho> Gera(const std::string& chave = "123/2026") {
        return Gerador()->Gerar("7107", "1", chave, 12, 2, false);
    }
    // A generation that succeeds gives "(sem exceção)", so comparing with a refusal text also
    // fails when nothing was raised.
    std::string Mensagem(const std::string& chave = "123/2026") {
        return MensagemDe([&] { Gera(chave); });
    }
};

}  // namespace

TEST_F(GeradorEmpenho, EmpenhoCompletoConfereComOArquivoEOEsquema) {
    auto doc = Gerador()->GerarJSON("7107", "1", "123/2026", 12, 2, true);
    ConfereDocumento(*doc, "empenho_gerado.json", "SCHEMA_EMPENHO", 4, Relogio(), "empenho");
    auto e = Gera();
    EXPECT_EQ(e->descritor->numeroEmpenho, "123");
    EXPECT_EQ(e->descritor->anoEmpenho, 2026);
    EXPECT_EQ(e->codigoContrato, "15/2026");
    EXPECT_EQ(e->tipoPessoa, "PJ");
    // The creditor is stored as 11.222.333/0001-81; only the digits reach the document.
    EXPECT_EQ(e->niCredorFornecedor, "11222333000181");
    // Category 3, group 3 and modality 90 come from the budget line (DESDIS), and element 39 from
    // the commitment, ahead of the line's own 30. With 00 at the end this gives 33903900.
    EXPECT_EQ(e->codigoNaturezaDespesa, "33903900");
    EXPECT_EQ(e->fonteRecurso, 2);
    EXPECT_DOUBLE_EQ(e->valorTotal, 400);
}

TEST_F(GeradorEmpenho, ChaveAnoEContratoAceito) {
    // the same number in 2025 and 2026: the year picks, the number alone the latest date
    Sql("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, NEMPG, FK_CONTRATOS, CODIF, EMPRESA_UG, FRG) "
        "VALUES (2, 0, 501, 7, '2025-11-03', 50, 123, 1, 101, 1, '3')");
    EXPECT_EQ(Gera("123/2025")->fonteRecurso, 3);
    EXPECT_EQ(Gera(" 123 ")->fonteRecurso, 2);
    // A filled ANO_RESTO replaces the year of DATAE, both for finding the commitment and for
    // `anoEmpenho`: row 2 is dated 2025 but now answers to 123/2024.
    Sql("UPDATE DESPES SET ANO_RESTO = 2024 WHERE PK_DESPES = 2");
    EXPECT_EQ(Gera("123/2024")->descritor->anoEmpenho, 2024);
    EXPECT_EQ(Mensagem("123/2023"), "Empenho 123/2023 não localizado ou não vinculado a um contrato formal no QVOR.");
    // A key that is no number ends in the same not-found message, not in a conversion error.
    EXPECT_EQ(Mensagem("abc"), "Empenho abc não localizado ou não vinculado a um contrato formal no QVOR.");
    // linked by the contract code and entity instead of the key
    Sql("UPDATE DESPES SET FK_CONTRATOS = NULL, CONTRATO = 'CT-15/2026' WHERE PK_DESPES = 1");
    EXPECT_EQ(Gera()->codigoContrato, "15/2026");
    // FK_AJUSTE_MURAVE still points to the adjustment record, but code 99 no longer equals its
    // CODAJUSTE 10. That mismatch alone leaves the commitment without a formal contract.
    Sql("UPDATE CONTRATOS SET AJUSTE_MURAVE = 99");
    EXPECT_EQ(Mensagem(), "Empenho 123/2026 não localizado ou não vinculado a um contrato formal no QVOR.");
    Sql("UPDATE CONTRATOS SET AJUSTE_MURAVE = 10");
    // a contract already delivered lends its accepted code
    Sql("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (1, 0, 2, 1)");
    Sql("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, STATUS, "
        "DTSTATUS, JSON) VALUES (1, 0, 1, 'Ajuste', '15/2026', 'Armazenado', '2026-04-20', "
        "'{\"descritor\": {\"codigoContrato\": \"CONTRATO-ANTIGO\"}}')");
    // The code inside the stored JSON wins over the 15/2026 of the adjustment record.
    EXPECT_EQ(Gera()->codigoContrato, "CONTRATO-ANTIGO");
    // the contract's published portal number
    Sql("DELETE FROM ZMV_FASE4_LOTE_DOC");
    Sql("INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL) VALUES (1, 1, '1', 4)");
    // The number is the entity's 14 digits, a 2, the sequence in six digits and the year:
    // 12345678000190, 2, 000004, 2026. The row has no DATA, so 2026 has to come from elsewhere.
    EXPECT_EQ(Gera()->codigoContrato, "1234567800019020000042026");
}

TEST_F(GeradorEmpenho, VerificacoesNoGerador) {
    Sql("UPDATE CONTRATOS SET TIPOCO = NULL");
    Sql("UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E'");
    // `rfind` from position 0 is a prefix test; the rest of the message is left open.
    EXPECT_EQ(Mensagem().rfind("O documento \"Empenho de Contrato\" só pode ser emitido", 0), 0u);
    Sql("UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'C'");
    // The instrument is back to 'C', so generation gets as far as the creditor. Without
    // MURAVE_TIPO the kind of person follows from the number of digits: 13 are judged as a CNPJ,
    // 10 as a CPF.
    Sql("UPDATE DESFOR SET MURAVE_TIPO = NULL, INSMF = '1234567890123' WHERE CODIF = 101");
    EXPECT_EQ(Mensagem(), "CNPJ do credor deve conter exatamente 14 dígitos (informados: 13).");
    Sql("UPDATE DESFOR SET INSMF = '1234567890' WHERE CODIF = 101");
    EXPECT_EQ(Mensagem(), "CPF do credor deve conter exatamente 11 dígitos (informados: 10).");
    Sql("UPDATE DESFOR SET INSMF = '11222333000181' WHERE CODIF = 101");
    // One day after the fixed clock is refused; the same day, set below, is accepted.
    Sql("UPDATE DESPES SET DATAE = '2026-05-06'");
    EXPECT_EQ(Mensagem(), "Data de emissão do empenho (06/05/2026) não pode ser posterior à data atual.");
    Sql("UPDATE DESPES SET DATAE = '2026-05-05', VADEM = 10, ANULA = 10");
    EXPECT_DOUBLE_EQ(Gera()->valorTotal, 0);  // a commitment of 0 passes
}

// Each column of the commitment's query by the smallest change of the records: the change, what the
// commitment then carries, and the change undone.
TEST_F(GeradorEmpenho, ColunasDaConsultaUmaAUma) {
    struct Caso {
        const char* nome;
        // `desfaz` has to restore the fixture's values exactly, because the next case runs on the
        // same rows.
        std::vector<std::string> muda, desfaz;
        // Empty when it is enough that the generation raises nothing.
        std::function<void(const TEmpenho&)> confere;
        const char* mensagem;  // instead of a commitment
    };
    // Most cases show which of two sources wins. An annulment lowers the total: 400 - 150.25 =
    // 249.75. A blank source of funds falls back to the budget line's 1, and a blank category to
    // its 3, so group 4, modality 91 and element 39 give 34913900. Without a number in the
    // adjustment record, the contract's own code CT-15/2026 is used. Of several published portal
    // rows the highest sequence counts, 17, with the year of its DATA, 2025.
    const std::vector<Caso> casos = {
        {"contrato 04 com instrumento equivalente", {"UPDATE CONTRATOS SET TIPOCO = '04'", "UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E'"},
         {"UPDATE CONTRATOS SET TIPOCO = '01'", "UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'C'"}, nullptr, nullptr},
        {"contrato 11 com instrumento equivalente", {"UPDATE CONTRATOS SET TIPOCO = '11'", "UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E'"},
         {"UPDATE CONTRATOS SET TIPOCO = '01'", "UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'C'"}, nullptr, nullptr},
        {"contrato 99 com instrumento equivalente", {"UPDATE CONTRATOS SET TIPOCO = '99'", "UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E'"},
         {"UPDATE CONTRATOS SET TIPOCO = '01'", "UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'C'"}, nullptr, nullptr},
        {"outro tipo com instrumento equivalente", {"UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E'"},
         {"UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'C'"}, nullptr, "O documento \"Empenho de Contrato\" só pode ser emitido"},
        {"anulação", {"UPDATE DESPES SET ANULA = 150.25 WHERE PK_DESPES = 1"}, {"UPDATE DESPES SET ANULA = 0 WHERE PK_DESPES = 1"},
         [](const TEmpenho& e) { EXPECT_DOUBLE_EQ(e.valorTotal, 249.75); }, nullptr},
        {"anulação nula", {"UPDATE DESPES SET ANULA = NULL WHERE PK_DESPES = 1"}, {"UPDATE DESPES SET ANULA = 0 WHERE PK_DESPES = 1"},
         [](const TEmpenho& e) { EXPECT_DOUBLE_EQ(e.valorTotal, 400); }, nullptr},
        {"fonte do empenho em branco", {"UPDATE DESPES SET FRG = '  ' WHERE PK_DESPES = 1"},
         {"UPDATE DESPES SET FRG = '2' WHERE PK_DESPES = 1"}, [](const TEmpenho& e) { EXPECT_EQ(e.fonteRecurso, 1); }, nullptr},
        {"categoria do empenho em branco", {"UPDATE DESPES SET CATEGORIA = ' ', GRUPO = '4', MODALIDADE = '91' WHERE PK_DESPES = 1"},
         {"UPDATE DESPES SET CATEGORIA = NULL, GRUPO = NULL, MODALIDADE = NULL WHERE PK_DESPES = 1"},
         [](const TEmpenho& e) { EXPECT_EQ(e.codigoNaturezaDespesa, "34913900"); }, nullptr},
        {"credor pela chave antes do código", {"UPDATE DESPES SET FK_DESFOR = 12 WHERE PK_DESPES = 1"},
         {"UPDATE DESPES SET FK_DESFOR = NULL WHERE PK_DESPES = 1"},
         [](const TEmpenho& e) {
             // CODIF still names creditor 101, so these values prove that the key 12 is preferred.
             EXPECT_EQ(e.tipoPessoa, "PF");
             EXPECT_EQ(e.niCredorFornecedor, "52998224725");
             EXPECT_EQ(e.nomeCredorFornecedor, "Maria Souza");
         }, nullptr},
        {"registro do ajuste sem número", {"UPDATE AJUSTE_MURAVE SET NUMAJUSTE = NULL"},
         {"UPDATE AJUSTE_MURAVE SET NUMAJUSTE = '15/2026'"},
         [](const TEmpenho& e) { EXPECT_EQ(e.codigoContrato, "CT-15/2026"); }, nullptr},
        {"registro no portal não publicado",
         {"INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL) VALUES (1, 1, '0', 4)"},
         {"DELETE FROM CONTRATOS_PNCP"}, [](const TEmpenho& e) { EXPECT_EQ(e.codigoContrato, "15/2026"); }, nullptr},
        {"registro no portal: a maior sequência e o ano da publicação",
         {"INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL, DATA) VALUES (1, 1, '1', 4, '2025-12-30')",
          "INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL, DATA) VALUES (2, 1, '1', 17, '2025-12-31')",
          "INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SITUACAO, SEQUENCIAL) VALUES (3, 1, '1', 9)"},
         {"DELETE FROM CONTRATOS_PNCP"},
         [](const TEmpenho& e) { EXPECT_EQ(e.codigoContrato, "1234567800019020000172025"); }, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const auto& s : c.muda) Sql(s);
        if (c.mensagem) {
            EXPECT_EQ(Mensagem().rfind(c.mensagem, 0), 0u) << Mensagem();
        } else {
            // Declared outside the macro so that it can be read after it; it stays null when the
            // generation raises, hence the test before `confere`.
            std::unique_ptr<TEmpenho> e;
            EXPECT_NO_THROW(e = Gera());
            if (e && c.confere) c.confere(*e);
        }
        // The checks above don't end the test when they fail, so the rows are restored and the
        // following cases still start from the fixture.
        for (const auto& s : c.desfaz) Sql(s);
    }
    // the key as given names the commitment not found; a municipality that is no number is 0
    EXPECT_EQ(Mensagem(" 123/2023 "), "Empenho  123/2023  não localizado ou não vinculado a um contrato formal no QVOR.");
    // The third character is the letter O, not a zero.
    EXPECT_EQ(MensagemDe([&] { Gerador()->Gerar("71O7", "1", "123/2026", 12, 2, false); }),
              "Código do município MURAVE inválido.");
}
