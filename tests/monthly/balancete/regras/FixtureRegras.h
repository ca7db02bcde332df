// A test installation with a client, the court chart and rows of the month's trial balance, and a rule-check
// run whose hooks record what the screen would show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monthly/balancete/regras/CatalogoRegras.h"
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

// The preparation of the catalogue (isolated balance of the request's entity), then `f`.
inline std::function<void(TContextoRegras&)> Apos(std::function<void(TContextoRegras&)> f) {
    return [f](TContextoRegras& ctx) {
        ASSERT_TRUE(PreparaRegras(ctx));
        f(ctx);
    };
}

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
    // A chart row with the columns the rules read (inserted or replaced; N5 is the fifth-level code).
    struct TContaRegra {
        std::string titulo = "CONTA", dc = "D", tipo = "A", grupo, encerra, inverte, especific, isf;
    };
    void ContaRegra(const std::string& balco, const TContaRegra& c) {
        db::Query q(inst->Fiscal());
        q.SetSQL("UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, DB, GRUPO, ENCERRA, INVERTE_SALDO, "
                 "ESPECIFIC, IDENTIFICADOR_SUP_FINAN, N5) VALUES (:B, :T, :DC, :TIPO, 0, :G, :E, :I, :ES, :ISF, :N5) "
                 "MATCHING (BALCO)");
        auto texto = [&](const char* p, const std::string& v) {
            if (v.empty())
                q.ParamByName(p).SetNull();
            else
                q.ParamByName(p).SetString(v);
        };
        q.ParamByName("B").SetString(balco);
        texto("T", c.titulo);
        texto("DC", c.dc);
        texto("TIPO", c.tipo);
        texto("G", c.grupo);
        texto("E", c.encerra);
        texto("I", c.inverte);
        texto("ES", c.especific);
        texto("ISF", c.isf);
        q.ParamByName("N5").SetString(test::FixtureBalancete::Niveis(balco)[4]);
        q.ExecSQL();
    }
    // Each code an analytic account with a row of the month whose amounts differ from every other code's
    // (the i-th code: opening, credit, debit and final balance of 10*(i+1)).
    void SaldosDistintos(int mes, const std::vector<std::string>& codigos, int ug = 1) {
        for (size_t i = 0; i < codigos.size(); ++i) {
            ContaRegra(codigos[i], {});
            const std::string v = std::to_string(10 * (i + 1)) + ".00";
            Linha(mes, ug, codigos[i], v, v, v, v);
        }
    }
    // The catalogue with only the steps `numeros` (their conditions kept).
    static std::vector<TPassoRegra> SoPassos(std::initializer_list<int> numeros) {
        std::vector<TPassoRegra> r;
        for (const TPassoRegra& p : CatalogoPassos())
            for (int n : numeros)
                if (p.passo == n) r.push_back(p);
        return r;
    }
    // A run of the catalogue restricted to `numeros`.
    void ExecutaPassos(const TPedidoInconsistencias& p, std::initializer_list<int> numeros) {
        tela = {};
        const auto passos = SoPassos(numeros);
        Executa(p, [passos](TContextoRegras& ctx) { ExecutaCorpoRegras(ctx, passos); });
    }
    // The memo lines that hold `trecho`.
    std::vector<std::string> LinhasComTrecho(const std::string& trecho) const {
        std::vector<std::string> r;
        for (const auto& l : tela.memo)
            if (l.find(trecho) != std::string::npos) r.push_back(l);
        return r;
    }
    // One journal line (CONDIA_TCE) with a document; amounts as decimal texts, `data` as "YYYY-MM-DD".
    void Lanca(const std::string& balco, const std::string& ndoc, const std::string& anoDoc, const std::string& data,
               const std::string& debit, const std::string& credi, int ie = 1, int ug = 1) {
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, NDOC, ANO_DOC, DATAE, DEBIT, CREDI, IE) VALUES "
             "(NULL, 0, " + std::to_string(ug) + ", '" + balco + "', " + (ndoc.empty() ? "NULL" : "'" + ndoc + "'") +
             ", " + (anoDoc.empty() ? "NULL" : "'" + anoDoc + "'") + ", '" + data + "', " + debit + ", " + credi +
             ", " + std::to_string(ie) + ")");
    }
    // How a date column of the database reads as text ("YYYY-MM-DD" given).
    std::string DataTexto(const std::string& iso) {
        db::Query q(inst->Fiscal());
        q.SetSQL("SELECT CAST(:D AS DATE) D FROM RDB$DATABASE");
        q.ParamByName("D").SetString(iso);
        q.Open();
        return q.FieldByName("D").AsString();
    }
    // A parameter of a module (CONFIG_QVOR).
    void Parametro(const std::string& modulo, const std::string& parametro, const std::string& valor) {
        db::Query q(inst->Fiscal());
        q.SetSQL("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) "
                 "VALUES (GEN_ID(GEN_PK_GERAL, 1), 0, :M, :P, :V)");
        q.ParamByName("M").SetString(modulo);
        q.ParamByName("P").SetString(parametro);
        q.ParamByName("V").SetString(valor);
        q.ExecSQL();
    }
    // The memo lines that begin with `prefixo`.
    std::vector<std::string> LinhasCom(const std::string& prefixo) const {
        std::vector<std::string> r;
        for (const auto& l : tela.memo)
            if (l.rfind(prefixo, 0) == 0) r.push_back(l);
        return r;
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
        if (!esperaErro) {
            EXPECT_EQ(regras->UltimoErro(), "");
        }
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
