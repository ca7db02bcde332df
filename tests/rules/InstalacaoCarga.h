// The loaders' tests share one fixture: a test installation with one client row, the checker built
// on it, the statements sent and what the loaders showed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/log/ULogDB.h"
#include "platform/db/Query.h"
#include "rules/CargaTabelas.h"
#include "shell/Notificador.h"
#include "support/RastroInstrucoes.h"
#include "support/TestInstallation.h"

namespace qvor::rules::teste {

// The statements sent while it lives.
using Rastro = test::RastroInstrucoes;

// What the loaders showed, in order.
class Notificacoes final : public shell::INotificador {
public:
    void MostraAviso(const std::string& texto) override { avisos.push_back(texto); }
    void MostraErro(const std::string& texto) override { erros.push_back(texto); }
    std::vector<std::string> avisos, erros;
};

class Carga : public ::testing::Test {
protected:
    void SetUp() override {
        Cliente("SP", "2026");
        // The installation's log settings (the driver's log handle starts the log on a closed connection).
        datamodules::TAmbienteLogDB a;
        a.executavel = [] { return datamodules::TInfoExecutavel{"/opt/qvor/murave", "murave", "1.0.0.0"}; };
        a.nomeComputador = [] { return std::string("estacao"); };
        a.enderecoComputador = [] { return std::string("10.0.0.1"); };
        a.usuarioSO = [] { return std::string("contador"); };
        a.descricaoSO = [] { return std::string("Linux"); };
        a.tipoConexao = [] { return std::string("TERMINAL"); };
        a.versaoServidor = [](db::Connection&) { return std::string("Firebird 3.0"); };
        a.chaveContexto = [] { return std::string("0123456789abcdef0123456789ABCDEF"); };
        datamodules::DefinirAmbienteLogDB(a);
    }
    void TearDown() override {
        datamodules::DefinirCadCliPrincipal(nullptr);
        datamodules::DefinirAmbienteLogDB({});
    }

    // The client row of partition 0 (and, with `outro`, a second client of partition 1, of state `estOutro`).
    void Cliente(const std::string& est, const std::string& mexer, bool outro = false,
                 const std::string& estOutro = "MG") {
        auto& f = inst_.Fiscal();
        f.ExecuteImmediate("DELETE FROM CADCLI");
        f.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '" + mexer +
                           "', '" + est + "', '11.222.333/0001-44')");
        if (outro)
            f.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (2, 1, 1, '" + mexer +
                               "', '" + estOutro + "', '99.999.999/0001-99')");
    }

    std::unique_ptr<TVerificacoesCadastro> Cria(int particao = -1) {
        TConfiguracaoVerificacoes c;
        c.credenciais.usuario = "SYSDBA";
        c.notificador = &notas_;
        return std::make_unique<TVerificacoesCadastro>("1", inst_.FiscalPath().string(), inst_.ChartPath().string(),
                                                       false, particao, c);
    }

    std::string Valor(const std::string& sql) {
        db::Query q(inst_.Fiscal());
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? std::string("<nenhuma>") : q.FieldAt(0).IsNull() ? std::string("<nulo>") : q.FieldAt(0).AsString();
    }
    int Conta(const std::string& sql) { return std::stoi(Valor(sql)); }
    std::vector<std::string> Coluna(const std::string& sql) {
        db::Query q(inst_.Fiscal());
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) r.push_back(q.FieldAt(0).AsString());
        return r;
    }
    void Executa(const std::string& sql) { inst_.Fiscal().ExecuteImmediate(sql); }

    test::TestInstallation inst_;
    Notificacoes notas_;
};

}  // namespace qvor::rules::teste
