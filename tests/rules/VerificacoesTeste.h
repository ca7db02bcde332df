// The registration-rules checker's tests: a test installation whose client row each test sets, and the
// checker created on it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/os/ErroConversao.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/Notificador.h"
#include "support/TestInstallation.h"

namespace qvor::rules {

constexpr const char* kCnpjCamara = "18.715.391/0001-96";

class Verificacoes : public ::testing::Test {
protected:
    void SetUp() override { Cliente("sp", "2026"); }

    // The one client row (or, with `segundo`, a second one of partition 1).
    void Cliente(const std::string& est, const std::string& mexer, const std::string& cgc = "11.222.333/0001-44",
                 bool segundo = false) {
        auto& f = inst_.Fiscal();
        f.ExecuteImmediate("DELETE FROM CADCLI");
        f.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC, PCASP, CORR_EXTRA) VALUES (1, 0, 1, '" +
                           mexer + "', '" + est + "', '" + cgc + "', 'S', 'N')");
        if (segundo)
            f.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (2, 1, 1, '" + mexer +
                               "', 'MG', '99.999.999/0001-99')");
    }

    std::unique_ptr<TVerificacoesCadastro> Cria(int particao = -1, bool planoPadrao = false,
                                                const std::string& banco = {}, const std::string& grafico = {}) {
        TConfiguracaoVerificacoes c;
        c.credenciais.usuario = "SYSDBA";
        c.cnpjCamaraIsentaMG = kCnpjCamara;
        c.notificador = notificador_;
        return std::make_unique<TVerificacoesCadastro>("1", banco.empty() ? inst_.FiscalPath().string() : banco,
                                                       grafico.empty() ? inst_.ChartPath().string() : grafico,
                                                       planoPadrao, particao, c);
    }

    static std::string Contexto(TVerificacoesCadastro& v, const std::string& nome) {
        db::Query q(v.GetConexao());
        q.SetSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', '" + nome + "') AS V FROM RDB$DATABASE");
        q.Open();
        return q.FieldByName("V").AsString();
    }

    // The message of the conversion error `f` raises ("" when it raises none).
    static std::string ErroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const os::ErroConversao& e) {
            return e.what();
        }
        return {};
    }

    test::TestInstallation inst_;
    shell::INotificador* notificador_ = nullptr;  // handed to the checkers Cria makes
};

// A notifier that keeps what it was told.
struct NotificadorColetor : shell::INotificador {
    std::vector<std::string> avisos, erros;
    void MostraAviso(const std::string& t) override { avisos.push_back(t); }
    void MostraErro(const std::string& t) override { erros.push_back(t); }
};

}  // namespace qvor::rules
