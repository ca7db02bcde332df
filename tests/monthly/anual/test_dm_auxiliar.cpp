// The annual data module on a temporary installation: the balance-line statements (every builder opens, the
// budget balance's four rows, the entity filter as a bound value, another partition's rows left out), the
// look-ups, the bank codes, and the run summary with its PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monthly/anual/udmAuxiliar.h"
#include "shell/RotinasGerais.h"
#include "support/mensais/ExecucaoMensalTeste.h"

using namespace qvor;
namespace A = qvor::monthly::anual;

namespace {

std::optional<double> Valor(db::Field& f) {
    if (f.IsNull()) return std::nullopt;
    return f.AsFloat();
}

class DmAuxiliar : public ::testing::Test {
protected:
    void SetUp() override {
        t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "12").Entidade(3, "FUNDO", "14");
        t.Abre(1);
        aux = std::make_unique<A::TdmAuxiliar>(t.dm->Conexao, 0);
    }
    void Executa(const std::string& s) { t.Executa(s); }
    // The rows of QrGeral as (first column, SALDO or SALDO_FINAL).
    std::vector<std::pair<std::string, std::optional<double>>> Linhas(const char* coluna) {
        std::vector<std::pair<std::string, std::optional<double>>> r;
        auto& q = aux->QrGeral;
        for (q.First(); !q.Eof(); q.Next())
            r.emplace_back(q.FieldAt(0).AsString(), Valor(q.FieldByName(coluna)));
        return r;
    }

    test::ExecucaoMensalTeste t;
    std::unique_ptr<A::TdmAuxiliar> aux;
};

}  // namespace

// The budget balance: four rows "1" to "4" in order; an entity without sheets reads null, null, 0, 0.
TEST_F(DmAuxiliar, ReceitaDespesaQuatroLinhasEmOrdem) {
    Executa("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, TOTOR) VALUES (-1, 0, 1, 1, 'N', 1000)");
    Executa("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, TOTOR) VALUES (-1, 0, 2, 1, 'S', 777)");
    Executa("INSERT INTO RECALP (PK_RECALP, DB, FICHA, VALOR) VALUES (-1, 0, 1, 50)");
    Executa("INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, EMPRESA, VAREC) VALUES (-1, 0, 1, 1, 800)");
    Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, DOTAC) VALUES (-1, 0, 5, 1, 'N', 500)");
    Executa("INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-1, 0, 5, '2026-12-31', 20)");
    Executa("INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-1, 0, 5, '2027-01-01', 99)");
    Executa("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-1, 0, 1, 5, '2026-06-01', 300)");
    // another partition's sheet changes nothing
    Executa("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, TOTOR) VALUES (-1, 1, 9, 1, 'N', 5000)");

    using L = std::vector<std::pair<std::string, std::optional<double>>>;
    aux->receita_despesa(A::FiltroEntidade::DaEntidade("1"), "2026");
    EXPECT_EQ(Linhas("SALDO_FINAL"), (L{{"1", 1050.0}, {"2", 800.0}, {"3", 520.0}, {"4", 300.0}}));
    aux->receita_despesa(A::FiltroEntidade::DaEntidade("3"), "2026");
    EXPECT_EQ(Linhas("SALDO_FINAL"), (L{{"1", std::nullopt}, {"2", std::nullopt}, {"3", 0.0}, {"4", 0.0}}));
    aux->receita_despesa(A::FiltroEntidade::DoCodigo("12"), "2026");
    EXPECT_EQ(Linhas("SALDO_FINAL").front(), (std::pair<std::string, std::optional<double>>{"1", 1050.0}));
}

// Every builder opens for each kind of filter and yields the rows it promises; the journal's amounts follow
// the entity and the partition.
TEST_F(DmAuxiliar, TodosOsConstrutoresAbremComSuasLinhas) {
    t.fx->ContaAnalitica("111110100", "F").ContaAnalitica("123110100", "P");
    t.fx->Lancamento(1, "111110100", "", "100", "0", "2026-03-01").Lancamento(2, "111110100", "", "40", "0", "2026-03-01");
    t.fx->Lancamento(3, "111110100", "", "7", "0", "2026-03-01");
    t.fx->Particao(1).Lancamento(1, "111110100", "", "999", "0", "2026-03-01");
    t.fx->Particao(0);
    struct Caso {
        const char* nome;
        std::function<void(const A::FiltroEntidade&)> abre;
        int linhas;  // -1: 0 or 1
    };
    auto& a = *aux;
    const std::vector<Caso> casos = {
        {"receita_despesa", [&a](const A::FiltroEntidade& f) { a.receita_despesa(f, "2026"); }, 4},
        {"SALDO_ANTERIOR_CONTAS", [&a](const A::FiltroEntidade& f) { a.SALDO_ANTERIOR_CONTAS("2026", f); }, 1},
        {"RECEITA_ORCAMENTARIA", [&a](const A::FiltroEntidade& f) { a.RECEITA_ORCAMENTARIA("2026", f); }, 1},
        {"RESTOS_PAGAR_RECEITA", [&a](const A::FiltroEntidade& f) { a.RESTOS_PAGAR_RECEITA("2026", f); }, 3},
        {"DESPESA_ORCAMENTARIA", [&a](const A::FiltroEntidade& f) { a.DESPESA_ORCAMENTARIA("2026", f); }, -1},
        {"RESTOS_PAGAR_DESPESA", [&a](const A::FiltroEntidade& f) { a.RESTOS_PAGAR_DESPESA("2026", f); }, 3},
        {"SALDO_EXERCICIO_SEGUINTE", [&a](const A::FiltroEntidade& f) { a.SALDO_EXERCICIO_SEGUINTE("2026", f); }, 1},
        {"ATIVO_FINANCEIRO", [&a](const A::FiltroEntidade& f) { a.ATIVO_FINANCEIRO("2026", f); }, -1},
        {"ATIVO_PERMANENTE", [&a](const A::FiltroEntidade& f) { a.ATIVO_PERMANENTE("2026", f); }, -1},
        {"PASSIVO_FINANCEIRO", [&a](const A::FiltroEntidade& f) { a.PASSIVO_FINANCEIRO("2026", f); }, 1},
        {"PASSIVO_PERMANENTE", [&a](const A::FiltroEntidade& f) { a.PASSIVO_PERMANENTE("2026", f); }, -1},
        {"VARIACOES_AUMENTATIVAS_ATIVAS", [&a](const A::FiltroEntidade& f) { a.VARIACOES_AUMENTATIVAS_ATIVAS("2026", f); }, 1},
        {"VARIACOES_AUMENTATIVAS_PASSIVA", [&a](const A::FiltroEntidade& f) { a.VARIACOES_AUMENTATIVAS_PASSIVA("2026", f); }, 1},
    };
    for (const auto& c : casos) {
        for (const auto& f : {A::FiltroEntidade::Todas(), A::FiltroEntidade::DaEntidade("1"), A::FiltroEntidade::DoCodigo("12")}) {
            SCOPED_TRACE(std::string(c.nome) + " / " + f.valor);
            ASSERT_NO_THROW(c.abre(f));
            const int n = aux->QrGeral.RecordCount();
            if (c.linhas >= 0)
                EXPECT_EQ(n, c.linhas);
            else
                EXPECT_LE(n, 1);
        }
    }
    // financial assets: entity 1 alone, the court code 12 (entities 1 and 2), everything; partition 1 apart
    struct Saldo {
        A::FiltroEntidade filtro;
        double saldo;
    };
    for (const auto& s : {Saldo{A::FiltroEntidade::DaEntidade("1"), 100}, Saldo{A::FiltroEntidade::DoCodigo("12"), 140},
                          Saldo{A::FiltroEntidade::Todas(), 147}}) {
        aux->ATIVO_FINANCEIRO("2026", s.filtro);
        ASSERT_EQ(aux->QrGeral.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(aux->QrGeral.FieldByName("SALDO").AsFloat(), s.saldo) << s.filtro.valor;
    }
    // no movement: the HAVING builders yield no row
    aux->ATIVO_PERMANENTE("2026", A::FiltroEntidade::DaEntidade("1"));
    EXPECT_EQ(aux->QrGeral.RecordCount(), 0);
    // a filter value never reaches the statement's text
    const auto c = aux->Sql_ATIVO_FINANCEIRO("2026", A::FiltroEntidade::DoCodigo("12' OR '1'='1"));
    EXPECT_EQ(c.texto.find("1'='1"), std::string::npos);
    EXPECT_THROW(aux->Sql_ATIVO_FINANCEIRO("2026", A::FiltroEntidade::DaEntidade("1 OR 1=1")), std::invalid_argument);
    EXPECT_THROW(aux->Sql_ATIVO_FINANCEIRO("26", A::FiltroEntidade::Todas()), std::invalid_argument);
}

// The journal builders' accounts, entry kinds and dates: entries on 1 January count only where the lower
// bound is inclusive, entry kinds at each builder's boundary, the financial mark where a builder tests it.
TEST_F(DmAuxiliar, ContasEspeciesEDatasDosLancamentos) {
    for (const char* conta : {"531710100", "451120100", "218810100", "351120100", "896210200", "621210100",
                              "411110100", "311110100", "631110100", "211110100", "111110100", "622130100"})
        t.fx->ContaAnalitica(conta, "F");
    struct L {
        const char* conta;
        const char* isf;
        const char* debito;
        const char* credito;
        const char* data;
        int ie;
    };
    for (const L& l : std::vector<L>{
             {"531710100", "", "10", "0", "2026-01-01", 33},   // unpaid revenue commitments: from 1 January on
             {"531710100", "", "1000", "0", "2026-01-02", 34},
             {"451120100", "", "0", "20", "2026-01-01", 33},   // only after 1 January
             {"451120100", "", "0", "5", "2026-01-02", 33},
             {"451120100", "", "0", "2000", "2026-01-02", 34},
             {"218810100", "", "17", "7", "2026-01-02", 33},   // the chart's mark F
             {"218810100", "P", "3000", "3000", "2026-01-02", 33},
             {"218810100", "", "4000", "4000", "2026-01-01", 33},
             {"351120100", "", "11", "0", "2026-01-02", 33},
             {"351120100", "", "100", "0", "2026-01-01", 33},
             {"351120100", "", "5000", "0", "2026-01-02", 34},
             {"896210200", "", "0", "13", "2026-01-01", 32},   // from 1 January on, kinds up to 32
             {"896210200", "", "0", "6000", "2026-01-02", 33},
             {"621210100", "", "0", "19", "2026-12-31", 33},   // budget revenue: kinds below 34, up to 31 December
             {"621210100", "", "0", "7000", "2026-12-31", 34},
             {"621210100", "", "0", "8000", "2027-01-01", 1},
             {"411110100", "", "2", "23", "2026-06-01", 33},    // increasing variations: kinds up to 33
             {"411110100", "", "0", "9000", "2026-06-01", 34},
             {"311110100", "", "29", "1", "2026-06-01", 33},    // decreasing variations
             {"311110100", "", "9500", "0", "2026-06-01", 34},
             {"631110100", "", "0", "31", "2026-06-01", 34},    // unprocessed payables: kinds up to 34
             {"631110100", "", "0", "9700", "2026-06-01", 35},
             {"211110100", "", "0", "37", "2026-06-01", 34},    // financial liabilities
             {"211110100", "", "0", "9900", "2026-06-01", 35},
             {"111110100", "", "41", "0", "2026-01-01", 1},     // cash: up to 1 January, up to 31 December
             {"111110100", "", "43", "0", "2026-01-02", 4},
             {"111110100", "P", "47", "0", "2026-01-02", 4},
             {"622130100", "", "0", "53", "2026-06-01", 33},    // budget expense: kinds below 34
             {"622130100", "", "0", "9800", "2026-06-01", 34},
         })
        t.fx->Lancamento(1, l.conta, l.isf, l.debito, l.credito, l.data, l.ie);
    using Saldos = std::vector<std::optional<double>>;
    struct Caso {
        const char* nome;
        std::function<void()> abre;
        Saldos saldos;
    };
    auto& a = *aux;
    const auto e = A::FiltroEntidade::DaEntidade("1");
    const std::vector<Caso> casos = {
        {"RESTOS_PAGAR_RECEITA", [&] { a.RESTOS_PAGAR_RECEITA("2026", e); }, {10.0, 5.0, 7.0}},
        {"RESTOS_PAGAR_DESPESA", [&] { a.RESTOS_PAGAR_DESPESA("2026", e); }, {11.0, 13.0, 17.0}},
        {"RECEITA_ORCAMENTARIA", [&] { a.RECEITA_ORCAMENTARIA("2026", e); }, {19.0}},
        {"VARIACOES_AUMENTATIVAS_ATIVAS", [&] { a.VARIACOES_AUMENTATIVAS_ATIVAS("2026", e); }, {46.0}},
        {"VARIACOES_AUMENTATIVAS_PASSIVA", [&] { a.VARIACOES_AUMENTATIVAS_PASSIVA("2026", e); }, {139.0}},
        {"PASSIVO_FINANCEIRO", [&] { a.PASSIVO_FINANCEIRO("2026", e); }, {58.0}},
        {"DESPESA_ORCAMENTARIA", [&] { a.DESPESA_ORCAMENTARIA("2026", e); }, {53.0}},
        {"SALDO_ANTERIOR_CONTAS", [&] { a.SALDO_ANTERIOR_CONTAS("2026", e); }, {41.0}},
        {"SALDO_EXERCICIO_SEGUINTE", [&] { a.SALDO_EXERCICIO_SEGUINTE("2026", e); }, {84.0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.abre();
        Saldos s;
        for (const auto& [_, v] : Linhas("SALDO")) s.push_back(v);
        EXPECT_EQ(s, c.saldos);
    }
}

TEST_F(DmAuxiliar, RetornaEntidadeNomeDoMesEBancos) {
    Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (-1, 0, 1)");
    Executa("INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, EMPRESA) VALUES (-1, 0, 3)");
    EXPECT_EQ(aux->RETORNA_ENTIDADE("1"), 12);
    EXPECT_EQ(aux->RETORNA_ENTIDADE("3"), 14);  // through its plan action
    EXPECT_EQ(aux->RETORNA_ENTIDADE("01"), 12);  // the code as a number
    for (const char* e : {"0", "", "2", "99"}) EXPECT_EQ(aux->RETORNA_ENTIDADE(e), 0) << e;
    // a court code that is not a whole number is the conversion error, never the code 0 or its leading digits
    for (const char* codigo : {"12A", "X7", "99999999999"}) {
        Executa(std::string("UPDATE TABEMPRESA SET CODMURAVE = '") + codigo + "' WHERE EMPRESA = 1");
        aux->cdsEntidade.Close();
        EXPECT_THROW(aux->RETORNA_ENTIDADE("1"), shell::ErroConversao) << codigo;
    }
    Executa("UPDATE TABEMPRESA SET CODMURAVE = NULL WHERE EMPRESA = 1");
    aux->cdsEntidade.Close();
    EXPECT_EQ(aux->RETORNA_ENTIDADE("1"), 0);

    const std::vector<std::pair<int, std::string>> meses = {{1, "JANEIRO"}, {3, "MARCO"}, {12, "DEZEMBRO"},
                                                            {13, "ENCERRAMENTO"}, {0, ""}, {14, ""}};
    for (const auto& [m, nome] : meses) EXPECT_EQ(A::TdmAuxiliar::RETORNA_NOME_MES(m), nome) << m;

    const std::vector<std::pair<std::string, bool>> bancos = {{"", true},   {"75", true},  {"075", true}, {"00", false},
                                                              {"757", true}, {"002", false}, {"7", false}, {"1", true}};
    for (const auto& [b, ok] : bancos) EXPECT_EQ(A::TdmAuxiliar::VALIDA_BANCO(b), ok) << b;
}

