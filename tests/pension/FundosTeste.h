// The investment-fund registers' fixture: a test installation with a client (partition 0), two entities
// and funds written straight into the fiscal year's (or the previous year's) database, the main data
// module over it and the scripted presenter recording every message.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::testes {

class FundosTeste : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        Executa("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, ENDERE) VALUES (1000, 0, 1, "
                "'INSTITUTO DE PREVIDENCIA', '2026', 'SP', '11.222.333/0001-81', 'RUA A, 10')");
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (NULL, 0, 1, 'PREFEITURA')");
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (NULL, 0, 2, 'INSTITUTO')");
    }
    void TearDown() override {
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }
    void ExecutaAnterior(const std::string& sql) { inst->Previous().ExecuteImmediate(sql); }
    // A fund row: number, partition, court code, classification, CNPJ and name.
    static std::string Fundo(int codfi, int db, int codTce, const std::string& renda, const std::string& cnpj,
                             const std::string& nome, int empresa = 1) {
        return "INSERT INTO TABFUNDOINVEST (PK_TABFUNDOINVEST, DB, CODFI, EMPRESA, COD_TCE, RENDAFIXA, CNPJ, NOMEFUNDO, "
               "FUNDOTIPO, PRAZORESGATETIPO, PRAZORESGATE, VLRAPLICINICIAL, TIPOENVIO, MESANOENVIO) VALUES (-1, " +
               std::to_string(db) + ", " + std::to_string(codfi) + ", " + std::to_string(empresa) + ", " +
               std::to_string(codTce) + ", " + renda + ", '" + cnpj + "', '" + nome + "', 'C', 'DIA', 30, 1500.50, 'I', "
               "'01/2026')";
    }
    void Abre() {
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador.reset();
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        dm->CADCLI->refreshConnection(0);  // the partition start-up identifies from the user
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& p : dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    std::string Ultimo() const { return dialogos.Ultimo().texto; }
    std::string Valor(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string("<null>") : q.FieldAt(0).AsString();
    }

    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
};

}  // namespace qvor::testes
