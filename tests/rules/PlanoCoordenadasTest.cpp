// The plan update check over fixture CONPLA_TCE rows, and the municipalities' coordinate ranges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VerificacoesTeste.h"
#include "rules/DadosRegras.h"
#include "shell/messages/Mensagens.h"

namespace qvor::rules {
namespace {

class PlanoContas : public Verificacoes {
protected:
    void SetUp() override {
        Verificacoes::SetUp();
        inst_.Fiscal().ExecuteImmediate("DELETE FROM CONPLA_TCE");
    }
    void Conta(const std::string& balco, const std::string& tipo, const std::string& isf = {},
               const std::string& grupo = {}, int db = 0) {
        auto nulo = [](const std::string& t) { return t.empty() ? std::string("NULL") : "'" + t + "'"; };
        inst_.Fiscal().ExecuteImmediate("INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, GRUPO, DB) VALUES ('" +
                                        balco + "', '" + tipo + "', " + nulo(isf) + ", " + nulo(grupo) + ", " +
                                        std::to_string(db) + ")");
    }
    bool Verifica(const std::string& uf, const std::string& ano, bool planoPadrao = false) {
        Cliente(uf, ano);
        auto v = Cria(-1, planoPadrao);
        const bool r = v->VERIFICA_SE_ATUALIZA_PLANO();
        EXPECT_FALSE(v->GetConexao().IsOpen());
        return r;
    }
};

TEST(PlanoContasDados, SixtyProbesAsWritten) {
    const auto& p = ProbesPlano();
    ASSERT_EQ(p.size(), 60u);
    auto acha = [&](const std::string& trecho) {
        for (const TProbePlano& x : p)
            if (x.sql.find(trecho) != std::string::npos) return &x;
        return static_cast<const TProbePlano*>(nullptr);
    };
    // The two probes that keep no wildcard, and a blank kept where it is written.
    ASSERT_NE(acha("BALCO LIKE '237' ORDER BY"), nullptr);
    EXPECT_EQ(acha("BALCO LIKE '237' ORDER BY")->coluna, "IDENTIFICADOR_SUP_FINAN");
    ASSERT_NE(acha("especific like '(5)' "), nullptr);
    EXPECT_EQ(acha("especific like '(5)' ")->estados, std::vector<std::string>{"PB"});
    EXPECT_NE(acha("'%(9) Emissão de empenho e   (7)%'"), nullptr);
    EXPECT_NE(acha("FILTRO_TCE IS NOT NULL  AND BALCO LIKE '7211%'  "), nullptr);
    const TProbePlano* ba = acha("BALCO = '6221100000000' AND TIPO = 'S'");
    ASSERT_NE(ba, nullptr);
    ASSERT_EQ(ba->anos.size(), 3u);
    EXPECT_TRUE(ba->anos[2].Contem(2022));
    EXPECT_FALSE(ba->anos[0].Contem(2018) || ba->anos[1].Contem(2018) || ba->anos[2].Contem(2018));
}

TEST_F(PlanoContas, AnEmptyTableAsksForTheLoadAfterOneQuery) {
    EXPECT_TRUE(Verifica("SP", "2023"));
    EXPECT_TRUE(Verifica("MS", "2010"));
    EXPECT_TRUE(Verifica("RS", "abc"));  // the year is not read
    Conta("111111111", "A");
    Cliente("RS", "abc");
    EXPECT_EQ(ErroDe([&] { Cria()->VERIFICA_SE_ATUALIZA_PLANO(); }), "'abc' is not a valid integer value");
}

TEST_F(PlanoContas, StateProbes) {
    Conta("111111111", "A");
    // SP 2023: true exactly when the 113510801 account of kind A marked F is missing.
    EXPECT_TRUE(Verifica("SP", "2023"));
    EXPECT_TRUE(Verifica("RN", "2023"));
    EXPECT_FALSE(Verifica("MS", "2023"));
    Conta("113510801000000", "A", "P");
    EXPECT_TRUE(Verifica("SP", "2023"));
    inst_.Fiscal().ExecuteImmediate("UPDATE CONPLA_TCE SET IDENTIFICADOR_SUP_FINAN = 'F' WHERE BALCO = '113510801000000'");
    EXPECT_FALSE(Verifica("SP", "2023"));
    EXPECT_FALSE(Verifica("AP", "2023"));
    // Step 2 (2013 to 2023): an account 23 of kind A without user nor identifier.
    Conta("237110100", "A");
    EXPECT_TRUE(Verifica("SP", "2023"));
    EXPECT_TRUE(Verifica("MS", "2013"));
    EXPECT_FALSE(Verifica("MS", "2024"));
    EXPECT_FALSE(Verifica("MS", "2012"));
    // PE: the first account of kind A that is exactly 237 with an empty identifier.
    EXPECT_FALSE(Verifica("PE", "2024"));
    Conta("237", "A");
    EXPECT_TRUE(Verifica("PE", "2024"));
}

TEST_F(PlanoContas, VerdictsAndTheStandardChart) {
    Conta("111111111", "A", {}, "1");
    // PB: a first kind-A account with GRUPO filled gives false from 2016; empty gives true.
    EXPECT_FALSE(Verifica("PB", "2016"));
    EXPECT_TRUE(Verifica("PB", "2014"));  // up to 2015 the next probe decides: no 121210601 account
    inst_.Fiscal().ExecuteImmediate("UPDATE CONPLA_TCE SET GRUPO = ' '");
    EXPECT_TRUE(Verifica("PB", "2016"));
    // RS 2017 and 2018 have no verdict check; 2019 has one.
    EXPECT_FALSE(Verifica("RS", "2017"));
    EXPECT_TRUE(Verifica("RS", "2019"));
    // The standard chart's probes run in every state.
    EXPECT_TRUE(Verifica("RS", "2017", true));
    Conta("431919700000000", "A");
    Conta("211110500000000", "S");
    EXPECT_FALSE(Verifica("RS", "2017", true));
    // PR up to 2015: two kind-A accounts of the probe list give true. Their codes have
    // 19 digits, one more than the fixture's key column holds: the column is widened here.
    {
        auto& f = inst_.Fiscal();
        db::Query q(f);
        q.SetSQL("SELECT TRIM(RDB$CONSTRAINT_NAME) AS N FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'CONPLA_TCE' "
                 "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
        q.Open();
        const std::string pk = q.FieldByName("N").AsString();
        q.Close();
        f.ExecuteImmediate("ALTER TABLE CONPLA_TCE DROP CONSTRAINT " + pk);
        f.ExecuteImmediate("ALTER TABLE CONPLA_TCE ALTER BALCO TYPE VARCHAR(20)");
    }
    EXPECT_TRUE(Verifica("PR", "2014"));  // no 85315 account: V is true
    Conta("853150000000000", "A");
    EXPECT_FALSE(Verifica("PR", "2014"));
    Conta("2188101010101000000", "A");
    EXPECT_TRUE(Verifica("PR", "2014"));  // one account of the list is enough
    Conta("1111102000000000000", "A");
    EXPECT_TRUE(Verifica("PR", "2014"));
    EXPECT_FALSE(Verifica("PR", "2016"));
    Conta("332310000000000", "S");
    EXPECT_TRUE(Verifica("PR", "2016"));
}

// The verdict checks of PB, PA, RS and BA, each over the accounts of its case beside one kind-A account whose
// GRUPO the case gives: PB's empty group decides alone; PA 2022's only check is its state probe; PR's 2015 answer.
TEST_F(PlanoContas, VerdictChecksByStateAndYear) {
    struct ContaCaso {
        const char* balco;
        const char* tipo;
        const char* isf;
        const char* dc;
        const char* especific;
    };
    struct Caso {
        const char* uf;
        const char* ano;
        const char* grupo;
        std::vector<ContaCaso> contas;
        bool atualiza;
    };
    const Caso casos[] = {
        {"PB", "2014", " ", {{"121210601", "S", "", "", "(5)"}}, true},
        {"PB", "2014", "1", {{"121210601", "S", "", "", "(5)"}}, false},
        {"PB", "2014", "1", {}, true},
        {"PA", "2018", "1", {}, true},
        {"PA", "2018", "1", {{"821120100", "A", "P", "", ""}}, false},
        {"PA", "2019", "1", {{"218810101", "A", "P", "", ""}}, true},
        {"PA", "2019", "1", {}, false},
        {"PA", "2022", "1", {{"21881010200", "A", "P", "", ""}}, true},
        {"PA", "2022", "1", {}, false},
        {"PA", "2020", "1", {{"237110100", "A", "F", "", ""}}, true},
        {"PA", "2020", "1", {{"237110100", "A", "P", "", ""}}, false},
        {"RS", "2022", "1", {}, true},
        {"RS", "2022", "1", {{"621100000", "A", "P", "X", ""}}, false},
        {"RS", "2024", "1", {}, false},
        {"BA", "2023", "1", {{"6221100000000", "A", "", "", ""}}, false},
        {"BA", "2023", "1", {{"6221100000000", "S", "", "", ""}}, true},
        {"BA", "2019", "1", {{"6221100000000", "S", "", "", ""}}, false},
        {"PR", "2015", "1", {{"853150000000000", "A", "P", "", ""}}, true},
        {"PR", "2015", "1", {{"853150000000000", "A", "P", "", ""}, {"235810000", "A", "P", "", ""}}, false},
        {"PR", "2014", "1", {{"235810000", "A", "P", "", ""}}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano + " grupo '" + c.grupo + "' " + std::to_string(c.contas.size()));
        auto& f = inst_.Fiscal();
        f.ExecuteImmediate("DELETE FROM CONPLA_TCE");
        Conta("111111111", "A", "P", c.grupo);
        for (const ContaCaso& k : c.contas) {
            Conta(k.balco, k.tipo, k.isf);
            f.ExecuteImmediate(std::string("UPDATE CONPLA_TCE SET D_C = '") + k.dc + "', ESPECIFIC = '" + k.especific +
                               "' WHERE BALCO = '" + k.balco + "'");
        }
        EXPECT_EQ(Verifica(c.uf, c.ano), c.atualiza);
    }
}

TEST_F(PlanoContas, EveryProbeKeepsToThePartition) {
    Cliente("SP", "2023", "11.222.333/0001-44", true);  // a second body, partition 1 (MG)
    Conta("111111111", "A", {}, {}, 0);
    auto mg = Cria(1);
    EXPECT_TRUE(mg->VERIFICA_SE_ATUALIZA_PLANO());  // partition 1 has no account
    Conta("222222222", "A", {}, {}, 1);
    EXPECT_FALSE(mg->VERIFICA_SE_ATUALIZA_PLANO());
    Conta("237", "A", {}, {}, 0);  // PE's exact probe and step 2 see partition 0 only
    EXPECT_FALSE(mg->VERIFICA_SE_ATUALIZA_PLANO());
    EXPECT_TRUE(Cria(0)->VERIFICA_SE_ATUALIZA_PLANO());
}

TEST_F(PlanoContas, AMissingColumnPassesTheErrorOnWithTheConnectionsClosed) {
    Conta("111111111", "A");
    inst_.Fiscal().ExecuteImmediate("ALTER TABLE CONPLA_TCE DROP USUARIO");
    inst_.CloseAll();
    Cliente("SP", "2023");
    auto v = Cria();
    EXPECT_ANY_THROW(v->VERIFICA_SE_ATUALIZA_PLANO());
    EXPECT_FALSE(v->GetConexao().IsOpen());
}

class Coordenadas : public Verificacoes {
protected:
    void SetUp() override {
        Verificacoes::SetUp();
        notificador_ = &coletor_;
        inst_.Fiscal().ExecuteImmediate(
            "INSERT INTO TABMUNICIPIO (PK_TABMUNICIPIO, DB, CODIGO, LATITUDE_MINIMA, LATITUDE_MAXIMA, LONGITUDE_MINIMA, "
            "LONGITUDE_MAXIMA) VALUES (1, 0, '3550308', -20.5, -19.0, -47.25, -46.0)");
        inst_.Fiscal().ExecuteImmediate(
            "INSERT INTO TABMUNICIPIO (PK_TABMUNICIPIO, DB, CODIGO, LATITUDE_MINIMA, LATITUDE_MAXIMA, LONGITUDE_MINIMA, "
            "LONGITUDE_MAXIMA) VALUES (2, 0, '3106200', 19.0, 20.5, 43.5, 44.125)");
    }
    NotificadorColetor coletor_;
};

TEST_F(Coordenadas, RangesAndChecksOutsideAndInsideMG) {
    auto sp = Cria();
    EXPECT_EQ(sp->GetIntervaloLatitude(" 3550308 "), "Latitude entre: -20,5 e -19");
    EXPECT_EQ(sp->GetIntervaloLongitude("3550308"), "Longitude entre: -47,25 e -46");
    EXPECT_FALSE(sp->GetConexao().IsOpen());
    const std::pair<const char*, bool> latitudes[] = {{"-19,8", true}, {"-19.0", true}, {" -20.5 ", true},
                                                      {"-21", false},  {"-18,99", false}, {"  ", true}};
    for (const auto& [lat, ok] : latitudes) EXPECT_EQ(sp->LatitudePermitida("3550308", lat), ok) << lat;
    EXPECT_TRUE(sp->LongitudePermitida("3550308", "-46,5"));
    EXPECT_FALSE(sp->LongitudePermitida("3550308", "-45"));
    // An unknown code: no range, both checks false; a blank code: empty texts and true.
    EXPECT_EQ(sp->GetIntervaloLatitude("9999999"), "");
    EXPECT_FALSE(sp->LatitudePermitida("9999999", "-19,8"));
    EXPECT_FALSE(sp->LongitudePermitida("9999999", "-46,5"));
    EXPECT_EQ(sp->GetIntervaloLongitude(" "), "");
    EXPECT_TRUE(sp->LatitudePermitida("", "abc"));
    EXPECT_TRUE(sp->LongitudePermitida(" ", "abc"));
    // A code typed with a quote is a value like any other.
    EXPECT_FALSE(sp->LatitudePermitida("1'OR'1'", "-19,8"));
    EXPECT_TRUE(coletor_.erros.empty()) << (coletor_.erros.empty() ? "" : coletor_.erros.front());

    Cliente("mg", "2026");
    auto mg = Cria();
    EXPECT_TRUE(mg->LatitudePermitida("3106200", "-19,8"));
    EXPECT_FALSE(mg->LatitudePermitida("3106200", "19,8"));
    EXPECT_TRUE(mg->LongitudePermitida("3106200", "-44.125"));
    EXPECT_EQ(mg->GetIntervaloLatitude("3106200"), "Latitude entre: -20,5 e -19");
    EXPECT_EQ(mg->GetIntervaloLongitude("3106200"), "Longitude entre: -44,125 e -43,5");
}

// An empty stored limit is shown empty, never as 0; a code longer than the column is a code no municipality
// has: no range, both checks false, and no error shown.
TEST_F(Coordenadas, AnEmptyLimitAndACodeLongerThanTheColumn) {
    inst_.Fiscal().ExecuteImmediate(
        "INSERT INTO TABMUNICIPIO (PK_TABMUNICIPIO, DB, CODIGO, LATITUDE_MINIMA, LATITUDE_MAXIMA, LONGITUDE_MINIMA, "
        "LONGITUDE_MAXIMA) VALUES (3, 0, '1', NULL, -19.0, -47.25, NULL)");
    for (const char* uf : {"SP", "MG"}) {
        Cliente(uf, "2026");
        auto v = Cria();
        const bool mg = std::string(uf) == "MG";
        EXPECT_EQ(v->GetIntervaloLatitude("1"), mg ? "Latitude entre: 19 e " : "Latitude entre:  e -19") << uf;
        EXPECT_EQ(v->GetIntervaloLongitude("1"), mg ? "Longitude entre:  e 47,25" : "Longitude entre: -47,25 e ") << uf;
        EXPECT_FALSE(v->LatitudePermitida("1", "-19")) << uf;
        EXPECT_EQ(v->GetIntervaloLatitude("35503081"), "") << uf;
        EXPECT_EQ(v->GetIntervaloLongitude("35503081"), "") << uf;
        EXPECT_FALSE(v->LatitudePermitida("35503081", "-19,8")) << uf;
        EXPECT_FALSE(v->LongitudePermitida("35503081", "-46,5")) << uf;
    }
    EXPECT_TRUE(coletor_.erros.empty()) << (coletor_.erros.empty() ? "" : coletor_.erros.front());
}

TEST_F(Coordenadas, ErrorsGoToTheNotifierAndRefuse) {
    auto v = Cria();
    EXPECT_FALSE(v->LatitudePermitida("3550308", "abc"));
    EXPECT_FALSE(v->LongitudePermitida("3550308", "1,2,3"));
    ASSERT_EQ(coletor_.erros.size(), 2u);
    const std::string q = shell::QuebraLinha();
    EXPECT_EQ(coletor_.erros[0].rfind("Erro ao verificar se a latitude está dentro do intervalo permitido! " + q, 0), 0u);
    EXPECT_EQ(coletor_.erros[1].rfind("Erro ao verificar se a longitude esta dentro do intervalo permitido! " + q, 0), 0u);
    EXPECT_GT(coletor_.erros[0].size(), std::string("Erro ao verificar se a latitude está dentro do intervalo permitido! ").size() + q.size());
    // A database error: the range is empty and its message names the axis.
    inst_.Fiscal().ExecuteImmediate("ALTER TABLE TABMUNICIPIO DROP LONGITUDE_MAXIMA");
    inst_.CloseAll();
    auto v2 = Cria();
    EXPECT_EQ(v2->GetIntervaloLongitude("3550308"), "");
    EXPECT_FALSE(v2->LongitudePermitida("3550308", "-46"));
    ASSERT_EQ(coletor_.erros.size(), 4u);
    EXPECT_EQ(coletor_.erros[2].rfind("Erro ao buscar intervalo de longitude! " + q, 0), 0u);
    EXPECT_FALSE(v2->GetConexao().IsOpen());
    EXPECT_EQ(v2->GetIntervaloLatitude("3550308"), "Latitude entre: -20,5 e -19");
}

}  // namespace
}  // namespace qvor::rules
