// The kill test of batch saving (Fase 4 and Fase 5 share it): a helper process saves a batch of twenty
// documents on a copy of a test installation and kills itself after a given number of document rows (0:
// once the batch is saved). Every kill leaves the batch tables as before (the earlier batch only) or as
// after (the whole new batch), never a header without its documents nor documents without their header;
// the database validates clean.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MURAVE/servicos/GeracaoFase4.h"
#include "install/Installation.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/MorteAForca.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;
namespace fs = std::filesystem;

namespace {

constexpr size_t kDocumentos = 20;

// The batch of `documentos` rows of the phase's tables (4 or 5); `aCada` is told each row as it is filled.
TGravacaoLote Lote(int fase, size_t documentos, std::function<void(size_t)> aCada = {}) {
    const std::string f = std::to_string(fase);
    TGravacaoLote g;
    g.tabelaEnvio = "ZMV_FASE" + f + "_LOTE_ENVIO";
    g.tabelaDocumento = "ZMV_FASE" + f + "_LOTE_DOC";
    g.sqlCabecalho = "INSERT INTO " + g.tabelaEnvio + " (PK_" + g.tabelaEnvio +
                     ", DB, CODIGO, LOGIN, NOME, CPF, AMBIENTE, DTLAN) VALUES (-1, :DB, :CODIGO, :LOGIN, :NOME, :CPF, 2, "
                     "CURRENT_TIMESTAMP) RETURNING PK_" + g.tabelaEnvio;
    g.cabecalho = [](db::Query&) {};
    g.sqlDocumento = "INSERT INTO " + g.tabelaDocumento + " (PK_" + g.tabelaDocumento + ", DB, FK_" + g.tabelaEnvio +
                     ", TIPO, CODIGO, JSON, STATUS, DTSTATUS) VALUES (-1, :DB, :LOTE, 'Edital', :CODIGO, :JSON, 'Gerado', "
                     "CURRENT_TIMESTAMP) RETURNING PK_" + g.tabelaDocumento;
    g.documentos = documentos;
    g.documento = [aCada](db::Query& q, size_t i) {
        q.ParamByName("CODIGO").SetInteger(static_cast<int>(i + 1));
        q.ParamByName("JSON").SetString("{\"documento\":" + std::to_string(i + 1) + ",\"texto\":\"" + std::string(4000, 'x') +
                                        "\"}");
        if (aCada) aCada(i + 1);
    };
    return g;
}

void Salva(db::Connection& c, int fase, size_t documentos, std::function<void(size_t)> aCada = {}) {
    TLoteFase4Salvo lote;
    ASSERT_TRUE(GravaLoteEnvio(c, Lote(fase, documentos, std::move(aCada)), "maria", 0, lote));
}

// The batch tables of the phase: each header with its documents, and any document whose header is missing.
std::string Linhas(db::Connection& c, int fase) {
    const std::string e = "ZMV_FASE" + std::to_string(fase) + "_LOTE_ENVIO", d = "ZMV_FASE" + std::to_string(fase) + "_LOTE_DOC";
    db::Query q(c);
    q.SetSQL("SELECT E.CODIGO, E.LOGIN, (SELECT COUNT(*) FROM " + d + " D WHERE D.FK_" + e + " = E.PK_" + e + ") FROM " + e +
             " E ORDER BY E.CODIGO");
    q.Open();
    std::string r;
    for (; !q.Eof(); q.Next()) r += q.FieldAt(0).AsString() + "|" + q.FieldAt(1).AsString() + "|" + q.FieldAt(2).AsString() + "\n";
    q.Close();
    q.SetSQL("SELECT COUNT(*) FROM " + d + " D WHERE NOT EXISTS (SELECT 1 FROM " + e + " E WHERE E.PK_" + e + " = D.FK_" + e +
             ")");
    q.Open();
    return r + "orphans: " + q.FieldAt(0).AsString();
}

class LoteMortoAForca : public ::testing::Test {};

TEST_F(LoteMortoAForca, Auxiliar) {
    const auto morte = test::MomentoDaMorte();
    const char* banco = std::getenv("QVOR_MORTE_BANCO");
    const char* fase = std::getenv("QVOR_MORTE_FASE");
    if (!morte || !banco || !fase) GTEST_SKIP() << "only as the kill test's helper process";
    db::Connection c(install::EmbeddedParams(banco));
    c.EnsureOpen();
    const size_t n = static_cast<size_t>(*morte);
    Salva(c, std::atoi(fase), kDocumentos, [n](size_t i) {
        if (i == n) test::MorreAgora();
    });
    test::MorreAgora();
}

TEST_F(LoteMortoAForca, MortoAForcaFicaComoAntesOuComoDepois) {
    auto o = test::DefaultInstallationOptions();
    o.previousYear = false;
    o.fiscalSql = {"INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'MARIA', 'Maria Souza', "
                   "'12345678901');"};
    test::TestInstallation inst(o);
    // the earlier batch of each phase
    for (int fase : {4, 5}) Salva(inst.Fiscal(), fase, 3);
    const std::string antes4 = Linhas(inst.Fiscal(), 4), antes5 = Linhas(inst.Fiscal(), 5);
    inst.CloseAll();
    std::vector<int> momentos = test::MomentosEspalhados(static_cast<int>(kDocumentos), 19);
    momentos.push_back(0);
    for (int fase : {4, 5}) {
        const std::string antes = fase == 4 ? antes4 : antes5;
        // the reference: the same batch saved whole
        const fs::path referencia = inst.Root() / ("referencia-" + std::to_string(fase));
        fs::create_directories(referencia);
        fs::copy_file(inst.FiscalPath(), referencia / "QVOR.FDB");
        std::string depois;
        {
            db::Connection c(install::EmbeddedParams(referencia / "QVOR.FDB"));
            c.EnsureOpen();
            Salva(c, fase, kDocumentos);
            depois = Linhas(c, fase);
            c.Close();
        }
        ASSERT_NE(depois, antes);
        for (const int m : momentos) {
            SCOPED_TRACE("Fase " + std::to_string(fase) + ", killed after " + std::to_string(m) + " of " +
                         std::to_string(kDocumentos) + " documents");
            const fs::path caso = inst.Root() / ("fase" + std::to_string(fase) + "-" + std::to_string(m));
            fs::create_directories(caso);
            fs::copy_file(inst.FiscalPath(), caso / "QVOR.FDB");
            test::EsperaMortoAForca(test::ExecutaAuxiliar("LoteMortoAForca.Auxiliar",
                                                          {{"QVOR_MORTE_BANCO", (caso / "QVOR.FDB").string()},
                                                           {"QVOR_MORTE_FASE", std::to_string(fase)},
                                                           {"QVOR_MORTE_APOS", std::to_string(m)}},
                                                          caso / "filho.log"));
            test::VerificaBancos(caso);
            db::Connection c(install::EmbeddedParams(caso / "QVOR.FDB"));
            c.EnsureOpen();
            const std::string agora = Linhas(c, fase);
            c.Close();
            EXPECT_TRUE(agora == antes || agora == depois) << agora;
            if (m == 0) {
                EXPECT_EQ(agora, depois) << "killed after the commit";
            }
        }
    }
}

}  // namespace
