// A test installation with a client, the court chart and rows of the month's trial balance, and a rule-check
// run whose hooks record what the screen would show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monthly/balancete/regras/ContextoRegras.h"
#include "monthly/balancete/regras/ExecucaoRegras.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

namespace qvor::monthly::balancete::regras::teste {

// What the hooks received, in order.
struct TTela {
    std::vector<std::string> memo;
    int limpezas = 0;
    std::vector<std::string> rotulos;
    std::vector<TCorRGB> cores;
    std::vector<int> figuras, paginas;
    std::vector<bool> bloqueios;
};

class RegrasTeste : public ::testing::Test {
protected:
    void Prepara(const std::string& estado = "SP", int ano = 2026, bool planoPadrao = true) {
        regras.reset();
        apresentador.reset();
        inst.reset();
        dialogos.Limpa();
        inst = std::make_unique<test::TestInstallation>(test::DefaultInstallationOptions());
        test::FixtureBalancete fx(inst->Fiscal());
        fx.Cliente(estado, "", 1, ano).Entidade(1, "PREFEITURA", "10").Entidade(2, "CAMARA", "20");
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        TAmbienteRegras amb;
        amb.conexao = inst->Params(inst->FiscalPath());
        amb.particao = 0;
        amb.planoPadrao = planoPadrao;
        regras = std::make_unique<TInconsistenciasBalancete>(amb);
        LigaGanchos();
    }
    void TearDown() override {
        regras.reset();
        apresentador.reset();
    }
    void LigaGanchos() {
        auto& g = regras->ganchos;
        g.acrescentaMemo = [this](const std::string& s) { tela.memo.push_back(s); };
        g.limpaMemo = [this] {
            tela.memo.clear();
            ++tela.limpezas;
        };
        g.rotulo = [this](const std::string& s, TCorRGB c) {
            tela.rotulos.push_back(s);
            tela.cores.push_back(c);
        };
        g.figura = [this](int i) { tela.figuras.push_back(i); };
        g.pagina = [this](int i) { tela.paginas.push_back(i); };
        g._BloquearFunc = [this](bool b) { tela.bloqueios.push_back(b); };
    }
    void Exec(const std::string& sql) {
        db::Query q(inst->Fiscal());
        q.SetSQL(sql);
        q.ExecSQL();
    }
    void Conta(const std::string& balco, const std::string& titulo = "CONTA", const std::string& dc = "D") {
        test::FixtureBalancete fx(inst->Fiscal());
        fx.ContaAnalitica(balco, "", dc);
        Exec("UPDATE CONPLA_TCE SET TITCO = '" + titulo + "' WHERE BALCO = '" + balco + "'");
    }
    // One row of the month's trial balance (amounts as decimal texts).
    void Linha(int mes, int ug, const std::string& balco, const std::string& inicial, const std::string& credi,
               const std::string& debit, const std::string& final, const std::string& isf = "F") {
        db::Query q(inst->Fiscal());
        q.SetSQL("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                 "SALDO_FINAL, ISF) VALUES (NULL, 0, :MES, :UG, :BALCO, :I, :C, :D, :F, :ISF)");
        q.ParamByName("MES").SetInteger(mes);
        q.ParamByName("UG").SetInteger(ug);
        q.ParamByName("BALCO").SetString(balco);
        q.ParamByName("I").SetDecimal(db::Decimal::Parse(inicial));
        q.ParamByName("C").SetDecimal(db::Decimal::Parse(credi));
        q.ParamByName("D").SetDecimal(db::Decimal::Parse(debit));
        q.ParamByName("F").SetDecimal(db::Decimal::Parse(final));
        q.ParamByName("ISF").SetString(isf);
        q.ExecSQL();
    }
    static TPedidoInconsistencias Pedido(int mes, int tipo = 0, const std::string& entidade = "1") {
        TPedidoInconsistencias p;
        p.ENTIDADE = entidade;
        p.RzMesITEMINDEX = mes;
        p.COMBOTIPOITEMINDEX = tipo;
        return p;
    }
    static TTotaisBalancete Totais(const char* i = "0", const char* c = "0", const char* d = "0", const char* f = "0") {
        return {db::Decimal::Parse(i), db::Decimal::Parse(c), db::Decimal::Parse(d), db::Decimal::Parse(f)};
    }
    // A run on this thread whose body is `corpo`, with the preparation of the catalogue first when asked.
    void Executa(const TPedidoInconsistencias& p, std::function<void(TContextoRegras&)> corpo,
                 const TTotaisBalancete& t = Totais()) {
        regras->corpo = std::move(corpo);
        ASSERT_TRUE(regras->ExecutaNestaThread(p, t)) << regras->Recusa();
        if (!esperaErro) EXPECT_EQ(regras->UltimoErro(), "");
    }
    bool esperaErro = false;
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }

    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<TInconsistenciasBalancete> regras;
    TTela tela;
};

}  // namespace qvor::monthly::balancete::regras::teste
