// The chart-rules service on real databases of a test installation.

#include <gtest/gtest.h>

#include <memory>

#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataQVOR.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

namespace qvor::pcasp {
namespace {

// Counts the queries that reach the databases.
class AcessoContado : public IPCASPDataAccess {
public:
    // Wraps another access and shares its ownership, so a test can hand the same base to several
    // services.
    explicit AcessoContado(IPCASPDataAccessPtr base) : base_(std::move(base)) {}
    TDadosPCASP GetDadosPCASP(const std::string& sql, const TParametrosPCASP& p) override {
        ++consultas;
        return base_->GetDadosPCASP(sql, p);
    }
    TDadosPCASP GetDados(const std::string& sql, const TParametrosPCASP& p) override {
        ++consultas;
        return base_->GetDados(sql, p);
    }
    // Passed on without counting, so closing the connections does not disturb a comparison of
    // query counts.
    void Desconectar() override { base_->Desconectar(); }
    int consultas = 0;

private:
    IPCASPDataAccessPtr base_;
};

// Gives each test a test installation with a fiscal year's and a chart database, one client and
// two states with opposite layout settings.
class BancoPCASP : public ::testing::Test {
protected:
    void SetUp() override {
        acesso_ = std::make_shared<TPCASPDataQVOR>(inst_.Fiscal(), inst_.Chart());
        // Clears the clients so that exactly one row remains after the insert. With clients in two
        // partitions, a service created without a partition number is refused.
        inst_.Fiscal().ExecuteImmediate("DELETE FROM CADCLI");
        inst_.Fiscal().ExecuteImmediate(
            "INSERT INTO CADCLI (DB, EMPRESA, CGC, EST, MEXER, PCASP) VALUES (0, 1, '11222333000144', 'RJ', '2026', 'S')");
        inst_.Chart().ExecuteImmediate(
            "INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
            "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('RJ', 'S', 'S', 'S', '2014')");
        inst_.Chart().ExecuteImmediate(
            "INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
            "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('RS', 'N', 'N', 'N', '2015')");
    }

    // The default of -1 names no partition, which works as long as a single one has a client.
    std::shared_ptr<TPCASP> Servico(const std::string& uf, const std::string& ano, int db = -1) {
        return TPCASP::Create(uf, ano, acesso_, db);
    }

    // Declared before the access built on its connections. Members are destroyed in reverse order,
    // so the fixture lets go of the access first.
    qvor::test::TestInstallation inst_;
    std::shared_ptr<TPCASPDataQVOR> acesso_;
};

// RJ has one row with all three standard flags set, yet 2024 answers SP and 2025 answers RJ, so
// the year overrides the flags. AM has no row and falls back to its own layouts with the chart in
// use.
TEST_F(BancoPCASP, LayoutsDoRioDeJaneiroEEstadoSemLinha) {
    auto rj2024 = Servico("RJ", "2024");
    EXPECT_EQ(rj2024->GetUFReceita(), "SP");
    EXPECT_EQ(rj2024->GetUFDespesa(), "SP");
    EXPECT_EQ(rj2024->GetUFPlano(), "SP");
    EXPECT_TRUE(rj2024->GetUtilizaPlanoPadrao());
    auto rj2025 = Servico("RJ", "2025");
    EXPECT_EQ(rj2025->GetUFReceita(), "RJ");
    EXPECT_EQ(rj2025->GetUFDespesa(), "RJ");
    EXPECT_EQ(rj2025->GetUFPlano(), "RJ");
    EXPECT_FALSE(rj2025->GetUtilizaPlanoPadrao());
    auto am = Servico("AM", "2026");
    EXPECT_EQ(am->GetUFReceita(), "AM");
    EXPECT_EQ(am->GetUFDespesa(), "AM");
    EXPECT_EQ(am->GetUFPlano(), "AM");
    EXPECT_FALSE(am->GetUtilizaPlanoPadrao());
    EXPECT_TRUE(am->GetUtilizaPcasp());
    // The starting year stored for RS is 2015: the year before is refused and the year itself is
    // included.
    EXPECT_FALSE(Servico("RS", "2014")->GetUtilizaPcasp());
    EXPECT_TRUE(Servico("RS", "2015")->GetUtilizaPcasp());
}

// The service closes both connections after a query and must reopen them unaided on the next one.
// A query opened earlier on the fiscal connection has to keep its rows meanwhile.
TEST_F(BancoPCASP, DesconectarFechaAsConexoesEAProximaConsultaReconecta) {
    qvor::db::Connection& fiscal = inst_.Fiscal();
    qvor::db::Connection& grafico = inst_.Chart();
    grafico.ExecuteImmediate("DELETE FROM VERSAO");
    // Two different numbers show which column counts: GetVersao answers 2470, the event version,
    // and not 2469.
    grafico.ExecuteImmediate("INSERT INTO VERSAO (NROVERSAO, NROVERSAOEVENTO) VALUES (2469, 2470)");
    // What the main data module opened before keeps its rows.
    qvor::db::Query cliente(fiscal, "QrCliente");
    cliente.SetSQL("SELECT * FROM CADCLI");
    cliente.Open();
    auto s = Servico("RJ", "2026");
    EXPECT_TRUE(s->PCASPAtivo());
    // PCASPAtivo has already run its query and disconnected, so both connections must be closed at
    // this point, before any later call reopens them.
    EXPECT_FALSE(fiscal.IsOpen());
    EXPECT_FALSE(grafico.IsOpen());
    ASSERT_TRUE(cliente.IsOpen());
    EXPECT_EQ(cliente.RecordCount(), 1);
    EXPECT_EQ(cliente.FieldByName("EST").AsString(), "RJ");
    EXPECT_EQ(s->GetVersao(), 2470);
    // A minimum of 2469 is met and 2471 is not, against the stored 2470.
    EXPECT_TRUE(s->VersaoMinima(2469));
    EXPECT_FALSE(s->VersaoMinima(2471));
}

// The main data module's access keeps the fiscal year's connection, which serves the whole session, and
// closes the chart's alone.
TEST_F(BancoPCASP, AcessoQueMantemAConexaoDoAnoFechaSoADoPlano) {
    // Called before the service runs its first query, so that the disconnect following that query
    // leaves the fiscal connection open.
    acesso_->MantemConexaoAno();
    qvor::db::Connection& fiscal = inst_.Fiscal();
    qvor::db::Connection& grafico = inst_.Chart();
    auto s = Servico("RJ", "2026");
    EXPECT_TRUE(s->PCASPAtivo());
    EXPECT_TRUE(fiscal.IsOpen());
    EXPECT_FALSE(grafico.IsOpen());
    EXPECT_EQ(s->GetUFPlano(), "RJ");
}

// A result keeps its columns without rows, and each value its type.
TEST_F(BancoPCASP, ResultadoTrazAsColunasMesmoSemLinhasEOsValoresComSeusTipos) {
    // No row has the state XX, but the column names must still arrive, so a caller can look up
    // fields without first checking for rows.
    const TDadosPCASP vazio =
        acesso_->GetDadosPCASP("select UF, EXERC_INICIAL from ESTADOS_PCASP where uf = :UF", {{"UF", std::string("XX")}});
    EXPECT_EQ(vazio.Campos, (std::vector<std::string>{"UF", "EXERC_INICIAL"}));
    EXPECT_TRUE(vazio.Linhas.empty());

    // rdb$database is Firebird's system table with a single row, so this select yields exactly one
    // row of constants, one for each type under test.
    const TDadosPCASP d = acesso_->GetDados(
        "select cast(7 as integer) I, cast(null as varchar(5)) N, cast('2026-01-02' as date) D, "
        "cast(12.5 as numeric(15,2)) V, cast('ab' as varchar(4)) T from rdb$database");
    ASSERT_EQ(d.Linhas.size(), 1u);
    EXPECT_EQ(d.Campos, (std::vector<std::string>{"I", "N", "D", "V", "T"}));
    EXPECT_EQ(std::get<std::int64_t>(d.Valor(0, "I")), 7);
    EXPECT_TRUE(d.Nulo(0, "N"));
    EXPECT_EQ(std::get<TDataSQL>(d.Valor(0, "D")), (TDataSQL{2026, 1, 2}));
    // The text form keeps the scale of the column: 12.5 cast to two decimals reads "12.50".
    EXPECT_EQ(d.Texto(0, "V"), "12.50");
    EXPECT_EQ(std::get<std::string>(d.Valor(0, "T")), "ab");
}

TEST_F(BancoPCASP, VariosClientesExigemAParticao) {
    // Adds a client in partition 1 with the chart switched off, opposite to partition 0, so the
    // two answers at the end tell which row was read.
    inst_.Fiscal().ExecuteImmediate(
        "INSERT INTO CADCLI (DB, EMPRESA, CGC, EST, MEXER, PCASP) VALUES (1, 1, '99888777000166', 'RJ', '2026', 'N')");
    try {
        Servico("RJ", "2026");
        // Reached only if the constructor does not throw; without it a missing exception would
        // pass unnoticed.
        FAIL() << "a construção deveria falhar";
    } catch (const EPCASPErro& e) {
        EXPECT_STREQ(e.what(), "Necessário informar o DB no construtor da classe “TPCASP” do Projeto!");
    }
    // Naming the partition removes the ambiguity, and each service reads the flag of its own
    // client: S gives true and N gives false.
    EXPECT_TRUE(Servico("RJ", "2026", 0)->PCASPAtivo());
    EXPECT_FALSE(Servico("RJ", "2026", 1)->PCASPAtivo());
}

// The insert leaves NROVERSAOEVENTO null, which reads as 0. A minimum of 2469 is then not met even
// though NROVERSAO holds that very number.
TEST_F(BancoPCASP, NuloEmVersaoDeEventoEhZero) {
    inst_.Chart().ExecuteImmediate("DELETE FROM VERSAO");
    inst_.Chart().ExecuteImmediate("INSERT INTO VERSAO (NROVERSAO) VALUES (2469)");
    auto s = Servico("RJ", "2026");
    EXPECT_EQ(s->GetVersao(), 0);
    EXPECT_FALSE(s->VersaoMinima(2469));
}

// The two version calls treat an unreachable chart differently: VersaoMinima logs one message and
// answers false, while GetVersao lets the exception out.
TEST_F(BancoPCASP, VersaoComBancoInalcancavelRespondeFalso) {
    // The folder in this path does not exist, so attaching fails. Building the connection object
    // is harmless, as it does not attach yet.
    qvor::db::Connection fora(inst_.Params(inst_.Root() / "nao-existe" / "TCE_PCASP.FDB"));
    qvor::db::Connection* grafico = &inst_.Chart();
    // The connections are looked up at each call, as the main data module's are.
    auto acesso = std::make_shared<TPCASPDataQVOR>([this]() -> qvor::db::Connection& { return inst_.Fiscal(); },
                                                   [&grafico]() -> qvor::db::Connection& { return *grafico; });
    std::vector<std::string> registro;
    TPCASPConfiguracao cfg;
    cfg.RegistraErro = [&](const std::string& m) { registro.push_back(m); };
    // Created while the chart is still reachable, so the failure tested is that of the later
    // version calls and not of the construction.
    auto s = TPCASP::Create("RJ", "2026", acesso, -1, cfg);
    grafico = &fora;  // replaced by a chart connection that cannot attach
    EXPECT_FALSE(s->VersaoMinima(2469));
    EXPECT_EQ(registro.size(), 1u);
    EXPECT_ANY_THROW(s->GetVersao());
    grafico = &inst_.Chart();
    // With the real chart back, the same service answers again, so the earlier failure was not
    // remembered. A minimum of 0 makes the check independent of the version stored.
    EXPECT_TRUE(s->VersaoMinima(0));
}

TEST_F(BancoPCASP, ConsultaDespesaDoRSCaiNaTabelaDeSubelementos) {
    inst_.Chart().ExecuteImmediate(
        "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, "
        "CONTA_COMPETEN) VALUES ('33903001000000', 'RS', '2026', 'A', '/*CONTA*/ = ''1''', "
        "'/*CONTA*/ = ''2''', '331110100', '622130100')");
    inst_.Fiscal().ExecuteImmediate(
        "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, EMPENHO_CREDITO, "
        "CONTA_VARIACAO, CONTA_COMPETEN) VALUES ('3.3.90.30.01.07', 'S', 'N', "
        "'/*CONTA*/ LIKE ''3%'' OR /*CONTA*/ LIKE ''4%''', '/*CONTA*/ = ''5''', '332000000', '622130200')");
    inst_.Fiscal().ExecuteImmediate(
        "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, CONTA_VARIACAO) "
        "VALUES ('3.3.90.30.01.08', 'S', 'S', '339999999')");
    auto rs = Servico("RS", "2026");

    auto doPlano = rs->ConsultaDespesa("3.3.90.30.01");  // key 33903001 + 000000
    EXPECT_EQ(doPlano->GetFiltroDebito(), "BALCO = '1'");
    EXPECT_EQ(doPlano->GetContaCredito(), "622130100");

    // No chart row matches this longer code, so the service turns to the sub-elements, which are
    // stored with their dots. The marker occurs twice in the debit filter and both must be
    // replaced.
    auto doSub = rs->ConsultaDespesa("3.3.90.30.01.07");
    EXPECT_EQ(doSub->GetFiltroDebito(), "BALCO LIKE '3%' OR BALCO LIKE '4%'");
    EXPECT_EQ(doSub->GetFiltroCredito(), "BALCO = '5'");
    EXPECT_EQ(doSub->GetContaDebito(), "332000000");
    EXPECT_EQ(doSub->GetContaCredito(), "622130200");

    auto importado = rs->ConsultaDespesa("3.3.90.30.01.08");  // imported rows do not count
    EXPECT_EQ(importado->GetContaDebito(), "");

    // Another state never reads the sub-elements.
    auto sc = Servico("SC", "2026");
    // Same year and code as above, but the state is SC: the result is still an object, with empty
    // accounts, and not an error.
    EXPECT_EQ(sc->ConsultaDespesa("3.3.90.30.01.07")->GetContaDebito(), "");
}

// The RS key is the code without dots, cut to 14 digits: 1.1.1.2.50.0.1.01.02.03.99 becomes
// 11125001010203 and the final 99 is dropped.
TEST_F(BancoPCASP, ConsultaReceitaPelaChaveDoEstado) {
    inst_.Chart().ExecuteImmediate(
        "INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, "
        "CONTA_COMPETEN) VALUES ('11125001010203', 'RS', '2026', '/*CONTA*/ = ''4''', NULL, '411100000', "
        "'621200000')");
    auto r = Servico("RS", "2026")->ConsultaReceita("1.1.1.2.50.0.1.01.02.03.99");
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), "BALCO = '4'");
    // The null filter comes back as empty text, so callers need no separate null check.
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_C(), "");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), "411100000");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), "621200000");
}

TEST_F(BancoPCASP, ListaNacionalEventoEArquivoAuxiliar) {
    auto& chart = inst_.Chart();
    chart.ExecuteImmediate(
        "INSERT INTO TABCATEC (CATEC, UF, ANO, DESCRICAO, TIPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO) VALUES ('33903900', 'ZZ', '2026', 'OUTROS SERVIÇOS', 'S', '3', '3', '90', '39', '00')");
    chart.ExecuteImmediate(
        "INSERT INTO TABCATEC (CATEC, UF, ANO, DESCRICAO, TIPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO) VALUES ('33903901', 'ZZ', '2026', 'ASSINATURAS', 'A', '3', '3', '90', '39', '01')");
    chart.ExecuteImmediate(
        "INSERT INTO GRUPO (GRUPO, EVENTO, CONTA, D_C, ANO, UF) VALUES ('1', '8.13-22', '211110101', 'D', "
        "'2025', 'RJ')");
    chart.ExecuteImmediate(
        "INSERT INTO GRUPO (GRUPO, EVENTO, CONTA, D_C, ANO, UF) VALUES ('2', '8.13-22', '218810101', 'C', "
        "'2025', 'RJ')");
    chart.ExecuteImmediate("INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (1, 'MODELO.XLS', x'00FF41')");

    auto s = Servico("RJ", "2026");  // chart layout RJ
    // Both rows are stored under ZZ and not RJ, and the service for RJ still lists them.
    EXPECT_EQ(s->GetTabelaCatec().Quantidade(), 2u);
    // With true as the second argument the row of type A is accepted and the one of type S
    // refused; with false the type S row is found as well.
    EXPECT_TRUE(s->CatecExiste("3.3.90.39.01", true));
    EXPECT_FALSE(s->CatecExiste("3.3.90.39.00", true));
    EXPECT_TRUE(s->CatecExiste("3.3.90.39.00", false));
    // The code ending in 99 is not in the table. The filter keeps its first six digits, 339039,
    // and so covers everything below that element.
    EXPECT_EQ(s->GetFiltroCatec("3.3.90.39.99", ""), " TABCATEC.CATEC LIKE '339039%' ");
    // Given the debit account of group 1, the answer is the credit account of group 2. The rows
    // carry the year 2025 and are found by a service for 2026.
    EXPECT_EQ(s->GetContrapartidaEvento81322("211110101"), "218810101");
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string. The literal is split so that the A is not read as another hex digit. The lower-case
    // name finds MODELO.XLS.
    EXPECT_EQ(s->GetArquivoAuxiliar("modelo.xls"), std::string("\x00\xFF" "A", 3));
    EXPECT_FALSE(s->GetArquivoAuxiliar("outro").has_value());
}

// Movement fixtures: entity 001 with allocations 10 (budgetary) and 20 (extra-budgetary).
class MovimentoPCASP : public BancoPCASP {
protected:
    void SetUp() override {
        // The base setup has to run first: it creates the access that Servico uses below.
        BancoPCASP::SetUp();
        Executa("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')");
        Executa("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 1, 'S')");
        Executa("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (30, 2, 'N')");
        // Ties account 111, detail 1, to entity 1. Cash rows name an account and no allocation, so
        // this is how they reach their entity.
        Executa("INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('111', 1)");
        Executa("INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('111', '1')");
        servico_ = Servico("SC", "2026");
    }
    void Executa(const std::string& sql) { inst_.Fiscal().ExecuteImmediate(sql); }
    std::shared_ptr<TPCASP> servico_;
};

// Builds up January row by row. Cash on the first day does not count, nor does a commitment on an
// extra-budgetary allocation; the commitment on allocation 10 does.
TEST_F(MovimentoPCASP, JaneiroComCaixaSoNoDiaPrimeiroEEmpenho) {
    Executa("INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (1, '111', '1', '2026-01-01', 10, 0)");
    EXPECT_FALSE(servico_->PossuiMovimentoMes(1, "001"));
    Executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 20, '2026-01-15', 50)");
    EXPECT_FALSE(servico_->PossuiMovimentoMes(1, "001"));  // extra-budgetary allocation
    Executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 10, '2026-01-15', 50)");
    EXPECT_TRUE(servico_->PossuiMovimentoMes(1, "001"));
    // An empty entity means any entity, while 002 has no movement of its own and February has none
    // at all.
    EXPECT_TRUE(servico_->PossuiMovimentoMes(1, ""));
    EXPECT_FALSE(servico_->PossuiMovimentoMes(1, "002"));
    EXPECT_FALSE(servico_->PossuiMovimentoMes(2, "001"));
}

TEST_F(MovimentoPCASP, CadaTabelaDaCadeia) {
    struct Caso {
        const char* insercao;
        int mes;
        const char* empresa;
    } casos[] = {
        {"INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (2, '111', '1', '2026-03-02', 0, 1)", 3, "001"},
        {"INSERT INTO DESLIQ (PKEMP, DATAE, VADEM) VALUES (5, '2026-04-10', 1)", 4, "001"},
        {"INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 10, '2026-05-10', 1)", 5, "001"},
        {"INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 30, '2026-06-10', 1)", 6, "002"},
    };
    // Parent for the DESLIQ row, which reaches its allocation through PKEMP 5. Its December date
    // and zero amount keep it from counting as movement in the months tested.
    Executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (5, 10, '2026-12-01', 0)");
    for (const auto& c : casos) {
        // Checked before the insert as well, so the true answer afterwards can come only from the
        // new row. Each case has a month of its own, so earlier rows do not interfere.
        EXPECT_FALSE(servico_->PossuiMovimentoMes(static_cast<std::uint8_t>(c.mes), c.empresa)) << c.insercao;
        Executa(c.insercao);
        EXPECT_TRUE(servico_->PossuiMovimentoMes(static_cast<std::uint8_t>(c.mes), c.empresa)) << c.insercao;
    }
}

// Rows without an amount above zero, and rows of an extra-budgetary allocation, are no movement.
TEST_F(MovimentoPCASP, SemValorOuDotacaoExtraNaoEhMovimento) {
    Executa("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (40, 2, 'S')");
    Executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (5, 10, '2026-12-01', 0)");
    // Commitment 6 sits on allocation 20, so a DESLIQ row with an amount that points to it is
    // excluded through its parent.
    Executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (6, 20, '2026-12-01', 0)");
    struct Caso {
        const char* linhas[2];  // a row without value, a row of an extra-budgetary allocation
        int mes;
        const char* empresa;
    } casos[] = {
        {{"INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (2, '111', '1', '2026-03-02', 0, 0)",
          nullptr},
         3, "001"},
        {{"INSERT INTO DESLIQ (PKEMP, DATAE, VADEM) VALUES (5, '2026-04-10', 0)",
          "INSERT INTO DESLIQ (PKEMP, DATAE, VADEM) VALUES (6, '2026-04-10', 1)"},
         4, "001"},
        {{"INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 10, '2026-05-10', 0)",
          "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (2, 20, '2026-05-10', 1)"},
         5, "001"},
        {{"INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 30, '2026-06-10', 0)",
          "INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (2, 40, '2026-06-10', 1)"},
         6, "002"},
    };
    for (const auto& c : casos) {
        for (const char* linha : c.linhas) {
            // The cash case has no second row, because cash is not tied to an allocation.
            if (!linha) continue;
            Executa(linha);
            EXPECT_FALSE(servico_->PossuiMovimentoMes(static_cast<std::uint8_t>(c.mes), c.empresa)) << linha;
            // Asked again without an entity, so that a false answer cannot be due merely to the
            // entity filter.
            EXPECT_FALSE(servico_->PossuiMovimentoMes(static_cast<std::uint8_t>(c.mes), "")) << linha;
        }
    }
}

TEST_F(MovimentoPCASP, PeriodosDeEncerramentoSemConsulta) {
    Executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 10, '2026-12-15', 50)");
    auto contado = std::make_shared<AcessoContado>(acesso_);
    auto s = TPCASP::Create("SC", "2026", contado, -1);
    // The December commitment counts for month 12, so treating 13 or 14 as December would give
    // true and be caught below. This call also gets any first-use queries out of the way before
    // the count is taken.
    EXPECT_TRUE(s->PossuiMovimentoMes(12, "001"));
    const int antes = contado->consultas;
    EXPECT_FALSE(s->PossuiMovimentoMes(13, "001"));
    EXPECT_FALSE(s->PossuiMovimentoMes(14, "001"));
    // The closing periods are refused without a single query reaching either database.
    EXPECT_EQ(contado->consultas, antes);
}

// Month 0 asks whether the entity is open on 1 January of the service's year. Both limits include
// that day: a start and an end on 2026-01-01 are open, while an end on 2025-12-31 or a start on
// 2026-01-02 is not. Nulls set no limit, and a null flag counts as open.
TEST_F(MovimentoPCASP, MesZeroAberturaDaEntidade) {
    struct Caso {
        const char* abertura;
        const char* inicio;
        const char* extincao;
        bool aberta;
    } casos[] = {
        {"NULL", "NULL", "NULL", true},
        {"'N'", "NULL", "NULL", false},
        {"'S'", "'2026-01-01'", "'2026-01-01'", true},
        {"'S'", "NULL", "'2025-12-31'", false},
        {"'S'", "'2026-01-02'", "NULL", false},
    };
    for (const auto& c : casos) {
        // Leaves one row per case; without it the rows of earlier cases would still be there to
        // answer.
        Executa("DELETE FROM TABEMPRESA");
        Executa(std::string("INSERT INTO TABEMPRESA (EMPRESA, ABERTURA_DIARIO, DATA_INICIO, DATA_EXT) VALUES (1, ") +
                c.abertura + ", " + c.inicio + ", " + c.extincao + ")");
        EXPECT_EQ(servico_->PossuiMovimentoMes(0, "001"), c.aberta) << c.abertura << c.inicio << c.extincao;
        // An entity without a row is not open, unlike one whose fields are all null.
        EXPECT_FALSE(servico_->PossuiMovimentoMes(0, "009"));
    }
}

TEST_F(MovimentoPCASP, SoAParticaoDoServico) {
    Executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 10, '2026-03-15', 50)");
    // The commitment is inserted without naming a partition, and the service for partition 0 sees
    // it while the one for partition 1 does not.
    EXPECT_TRUE(Servico("SC", "2026", 0)->PossuiMovimentoMes(3, "001"));
    EXPECT_FALSE(Servico("SC", "2026", 1)->PossuiMovimentoMes(3, "001"));
    Executa("INSERT INTO TABEMPRESA (EMPRESA, DB) VALUES (1, 0)");
    // The entity is given as "1" here and as "001" above; both forms are accepted.
    EXPECT_TRUE(Servico("SC", "2026", 0)->PossuiMovimentoMes(0, "1"));
    EXPECT_FALSE(Servico("SC", "2026", 1)->PossuiMovimentoMes(0, "1"));
    Executa("INSERT INTO TABCATEC_SUB (DB, CATECSUB, VALIDO, IMPORTADO, CONTA_VARIACAO) "
            "VALUES (0, '3.3.90.30.01.07', 'S', 'N', '332000000')");
    // The sub-element fallback for RS keeps to the partition as well: the account is found in 0,
    // and in 1 the answer is empty text.
    EXPECT_EQ(Servico("RS", "2026", 0)->ConsultaDespesa("3.3.90.30.01.07")->GetContaDebito(), "332000000");
    EXPECT_EQ(Servico("RS", "2026", 1)->ConsultaDespesa("3.3.90.30.01.07")->GetContaDebito(), "");
}

}  // namespace
}  // namespace qvor::pcasp
