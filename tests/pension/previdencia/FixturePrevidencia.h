/*
 * Gives a test its own pair of databases, fiscal year and previous year, holding the same client
 * and the entities 7 and 8, and opens the data modules on them. SetUp gathers the common rows,
 * adds those a derived class supplies through the two virtual functions, and then creates the
 * installation. Tests drive prev, script the answers to its questions through dialogos, and read
 * the stored rows back over the main connection with Valor and Contagem. TearDown releases the
 * modules in the reverse order of their creation.
 */
#pragma once
// A fiscal-year installation (2026, with 2025 beside it) whose client works in partition 0, the entity 7
// of the pension fund, the main data module and one pension data module over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "pension/previdencia/uDMPrevidencia.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::testes {

class FixturePrevidencia : public ::testing::Test {
protected:
    // Rows of the fiscal year and of the previous year beyond the client and the entity.
    virtual std::vector<std::string> LinhasExercicio() const { return {}; }
    virtual std::vector<std::string> LinhasAnterior() const { return {}; }

    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        const char* base[] = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (1, 0, 7, 2, 'S', '7');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 8, 2, 'S', '8');",
        };
        for (const char* s : base) {
            o.fiscalSql.push_back(s);
            o.previousSql.push_back(s);
        }
        // A derived class's rows follow the base rows, so they may count on the client and both
        // entities being there.
        for (const auto& s : LinhasExercicio()) o.fiscalSql.push_back(s);
        for (const auto& s : LinhasAnterior()) o.previousSql.push_back(s);
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        pastaAjuda = test::MakeTempFolder("qvor-ajuda-");
        setenv("XDG_CACHE_HOME", pastaAjuda.string().c_str(), 1);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        dm->CADCLI->refreshConnection(0);  // the partition start-up identifies from the user
        prev = std::make_unique<pension::TDMPrevidencia>(*dm, pastaAjuda / "paginas");
        prev->AEmpresa = 7;
    }
    void TearDown() override {
        // prev was built over *dm, so it has to go first.
        prev.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        // With an error_code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(pastaAjuda, ec);
    }

    void Executa(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    std::string Valor(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        // No row and a null first column both come back as an empty string, which Contagem then
        // turns into 0.
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string() : q.FieldAt(0).AsString();
    }
    int Contagem(const std::string& sql) { return std::atoi(Valor(sql).c_str()); }
    void Exercicio(const std::string& ano) {
        Executa("UPDATE CADCLI SET MEXER = '" + ano + "'");
        // The client query is closed so that the next opening reads the new year.
        dm->QrCliente.Close();
    }

    std::unique_ptr<test::TestInstallation> inst;
    std::filesystem::path pastaAjuda;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<pension::TDMPrevidencia> prev;
    std::string msg;
    pension::TipoMsg tipo = pension::TipoMsg::Informacao;
};

}  // namespace qvor::testes
