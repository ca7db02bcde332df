/*
 * Checks the agreement report twice against one small seeded database: first the rows of its data
 * query and its header record, then the text of the PDF it prints. The fixture fills partition 0
 * with two partners, two agreements, amendments and documents, and adds rows in partition 3 that
 * reuse the code C1 and must stay out of the result. The row test compares exact strings, so it
 * fixes order as well as content. The PDF test converts the file with the pdftotext command and
 * searches the output, so that tool must be on the path.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "MURAVE/relatorios/RelatorioFase5.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::relatorios;

namespace {

// The initialiser runs during static initialisation, so the registration is done before the tests
// start. Nothing reads the pointer afterwards, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_relatorios");

// Returns what the command writes to standard output. The exit status is ignored and a failed
// popen gives an empty string, so a missing tool shows up in the caller as text that was not
// found.
std::string Executa(const std::string& comando) {
    std::string r;
    if (FILE* f = popen(comando.c_str(), "r")) {
        std::array<char, 4096> b{};
        // fread returns 0 at the end of the stream. The byte count is passed to append because the
        // buffer has no terminating null.
        size_t n;
        while ((n = fread(b.data(), 1, b.size(), f)) > 0) r.append(b.data(), n);
        pclose(f);
    }
    return r;
}

// Entity 1 (Alfa) with agreement C1 (two amendments, two documents) and C2 (no amendment, no document);
// entity 2 (Beta) without agreements; the same code C1 and a document of it in partition 3.
class RelatorioFase5 : public ::testing::Test {
protected:
    // The connection below is a reference obtained from the installation, so the installation must
    // be declared first and outlive it.
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();

    void SetUp() override {
        // The insertion order is deliberately unhelpful to the query. Document 51 goes in before
        // document 50, yet PRT-1 must come first in the report; the amendment with the later
        // closing date goes in before the earlier one, so taking the last inserted row would give
        // 2026-06-30 instead of 2026-12-31. Document 90 shares the lot and the code C1 with the
        // others and differs by partition.
        for (const char* s : {
                 "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC) VALUES "
                 "(1, 0, 1, 'PREFEITURA MUNICIPAL DE SANTA ROSA', 'Rua Central, 100', '12.345.678/0001-90')",
                 "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 10, 'Associação Alfa', "
                 "'11.111.111/0001-11')",
                 "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 0, 20, 'Instituto Beta', "
                 "'22.222.222/0001-22')",
                 "INSERT INTO TS_ENTIDADES (PK_TS_ENTIDADES, CODIF) VALUES (1, 10)",
                 "INSERT INTO TS_ENTIDADES (PK_TS_ENTIDADES, CODIF) VALUES (2, 20)",
                 "INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF, FK_TS_ENTIDADES) VALUES ('C1', 10, 1)",
                 "INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF, FK_TS_ENTIDADES) VALUES ('C2', 10, 1)",
                 "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, NUMCONV, EH_AJUSTE_MURAVE_F5, CODAJUSTE_MURAVE_F5, "
                 "TIPO_AJUSTE_MURAVE_F5, DATA, DTVENC) VALUES (1, 0, 'C1', '1/2026', 'S', 'AJ-77', 'Convênio', "
                 "'2026-01-10', '2026-03-31')",
                 "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, NUMCONV, EH_AJUSTE_MURAVE_F5, TIPO_AJUSTE_MURAVE_F5, "
                 "DATA, DTVENC) VALUES (2, 0, 'C2', '2/2026', 'N', 'Termo de Fomento', '2026-02-01', '2026-11-30')",
                 "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, NUMCONV) VALUES (3, 3, 'C1', 'outra')",
                 "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, FK_CADCONV, DATAENCERRAMENTO) VALUES "
                 "(1, 0, 1, '2026-12-31')",
                 "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, FK_CADCONV, DATAENCERRAMENTO) VALUES "
                 "(2, 0, 1, '2026-06-30')",
                 "INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, DTLAN) VALUES "
                 "(5, 0, 1, '2026-04-01 09:00:00')",
                 "INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, "
                 "COD_CADCONV, PROTOCOLO, DTENVIO, STATUS, DTSTATUS, COD_AJUSTE) VALUES (51, 0, 5, 'Convenio', 'C1', "
                 "'PRT-2', '2026-04-03 10:00:00', 'Armazenado', '2026-04-04 08:00:00', 'AJ-77')",
                 "INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, "
                 "COD_CADCONV, PROTOCOLO, DTENVIO, STATUS, DTSTATUS, COD_AJUSTE) VALUES (50, 0, 5, 'Convenio', 'C1', "
                 "'PRT-1', '2026-04-02 10:00:00', 'Rejeitado', '2026-04-02 12:00:00', 'AJ-77')",
                 "INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, "
                 "COD_CADCONV, PROTOCOLO, STATUS) VALUES (90, 3, 5, 'Convenio', 'C1', 'PRT-OUTRA', 'Gerado')",
             })
            con.ExecuteImmediate(s);
    }
};

}  // namespace

TEST_F(RelatorioFase5, LinhasPorEntidadeAjusteEDocumento) {
    auto q = AbreDadosRelatorioFase5(con, 0);
    std::vector<std::string> linhas;
    for (q->First(); !q->Eof(); q->Next()) {
        // A null date becomes "-", which keeps it apart from an empty text field: Beta, without an
        // agreement, gives "Instituto Beta||-|-||".
        auto data = [&](const char* c) {
            return q->FieldByName(c).IsNull() ? std::string("-") : db::FormatDateISO(q->FieldByName(c).AsDate());
        };
        linhas.push_back(q->FieldByName("NOME").AsString() + "|" + q->FieldByName("CONVENIO").AsString() + "|" +
                         data("DATA_INICIO") + "|" + data("DATA_FIM") + "|" + q->FieldByName("PROTOCOLO").AsString() +
                         "|" + q->FieldByName("STATUS").AsString());
    }
    // the latest amendment closes C1; C2 ends on its due date; Beta has a row without agreement
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "Associação Alfa|C1|2026-01-10|2026-12-31|PRT-1|Rejeitado",
                          "Associação Alfa|C1|2026-01-10|2026-12-31|PRT-2|Armazenado",
                          "Associação Alfa|C2|2026-02-01|2026-11-30||",
                          "Instituto Beta||-|-||",
                      }));
    // The header comes from the TABEMPRESA row, which was inserted without a logo, so the logo
    // must come back empty rather than fail.
    const auto c = LeCabecalhoRelatorioFase5(con, 0);
    EXPECT_EQ(c.nome, "PREFEITURA MUNICIPAL DE SANTA ROSA");
    EXPECT_EQ(c.cnpj, "12.345.678/0001-90");
    EXPECT_TRUE(c.logo.empty());
    // another partition sees neither the partners nor the documents of partition 0
    EXPECT_TRUE(AbreDadosRelatorioFase5(con, 3)->IsEmpty());
}

TEST_F(RelatorioFase5, PdfComCabecalhoGruposEDocumentos) {
    const auto pasta = std::filesystem::path(QVOR_TEST_BINARY_DIR);
    const std::string pdf = (pasta / "relatorio_fase5.pdf").string();
    // A PDF left by an earlier run would satisfy the existence check below even if nothing were
    // printed.
    std::filesystem::remove(pdf);
    ImprimirRelatorioFase5(con, 0, pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string texto = Executa("pdftotext -layout '" + pdf + "' -");
    for (const char* t : {"PREFEITURA MUNICIPAL DE SANTA ROSA", "CNPJ: 12.345.678/0001-90",
                          "PRESTAÇÕES DE CONTAS DA MURAVE FASE 5", "Entidade", "Associação Alfa", "11.111.111/0001-11",
                          "Instituto Beta", "Nº Convênio", "Tipo de Ajuste Murave", "Data Início", "Data Fim",
                          "É um Ajuste Murave Fase 5", "Data Envio", "Protocolo", "Código do Ajuste",
                          "Data Status", "Status", "PRT-1", "PRT-2", "Armazenado", "AJ-77"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    // This document carries the same agreement code as the printed ones, so joining documents by
    // code alone would bring it in.
    EXPECT_EQ(texto.find("PRT-OUTRA"), std::string::npos);
    auto vezes = [&](const std::string& t) {
        size_t n = 0;
        // The search resumes one byte after the last hit, so overlapping matches would count too;
        // the texts counted here cannot overlap themselves.
        for (size_t p = texto.find(t); p != std::string::npos; p = texto.find(t, p + 1)) ++n;
        return n;
    };
    // the box checked for C1 alone; the column titles once per agreement with documents: C2 has none
    EXPECT_EQ(vezes("É um Ajuste Murave Fase 5"), 2u);
    // C1 is stored with 'S' and C2 with 'N': the label is printed for both, the mark for one.
    EXPECT_EQ(vezes("[X]"), 1u);
    EXPECT_EQ(vezes("Data Envio"), 1u);
    // Renders the first page as a PNG beside the PDF. No assertion depends on it.
    Executa("pdftoppm -f 1 -l 1 -r 70 -png '" + pdf + "' '" + (pasta / "relatorio_fase5").string() + "'");
}
