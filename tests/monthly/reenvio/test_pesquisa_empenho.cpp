// The commitment search of the lookup dialog on a temporary installation: the filters as bound conditions,
// the totals, the order-number rule and the filters a search empties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monthly/reenvio/PesquisaEmpenho.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
using monthly::reenvio::FiltrosEmpenho;

namespace {

// Seeds three commitments that differ in supplier, budget line, amounts and order number, so that
// each filter picks its own subset. Lista builds the search from a filter, runs both the list and
// the totals statement, and returns the commitment numbers that the tests compare.
class PesquisaEmpenho : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = inst.Fiscal();
        c.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (1, 0, 10, 'JOSE DA SILVA')");
        c.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (2, 0, 11, 'JOSE PEREIRA')");
        c.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (3, 0, 12, 'MARIA SILVA')");
        c.ExecuteImmediate("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (1, 0, 1, 1, 'N', '622110000', '010203')");
        c.ExecuteImmediate("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (2, 0, 2, 1, 'S', '321110000', '010204')");
        c.ExecuteImmediate("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (3, 0, 3, 1, 'S', '218810000', '020304')");
        // pkemp, nempg, codif, ficha, committed, paid, cancelled, order number
        Empenho(1, 1, 10, 1, "100", "100", "0", "00012/26");  // paid
        Empenho(2, 2, 11, 2, "200", "0", "0", "");            // unpaid, unpaid commitments of earlier years
        Empenho(3, 3, 12, 3, "300", "50", "250", "");         // extra, nothing left to pay
    }
    // The key serves as both PK_DESPES and PKEMP. Amounts are pasted unquoted into the statement,
    // so they must be valid SQL numbers, while the order number is quoted and may be empty.
    void Empenho(int pk, int nempg, int codif, int ficha, const char* vadem, const char* vapag, const char* anula,
                 const char* pedido) {
        inst.Fiscal().ExecuteImmediate(
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, VAPAG, ANULA, NUMPED, PRODU, TIPO) "
            "VALUES (" + std::to_string(pk) + ", 0, " + std::to_string(pk) + ", " + std::to_string(nempg) + ", " +
            std::to_string(codif) + ", " + std::to_string(ficha) + ", '2026-03-10', " + vadem + ", " + vapag + ", " + anula +
            ", '" + pedido + "', 'Material de consumo', 'PE')");
    }
    // The commitment numbers the search lists, and the totals' count.
    std::vector<int> Lista(const FiltrosEmpenho& f, int* quantos = nullptr) {
        // The partition condition is qualified because suppliers, budget lines and commitments
        // each have a DB column.
        const auto c = monthly::reenvio::MontaPesquisaEmpenho(f, " AND DESPES.DB = 0 ");
        db::Query q(inst.Fiscal());
        q.SetSQL(c.sql);
        for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        std::vector<int> r;
        for (; !q.Eof(); q.Next()) r.push_back(static_cast<int>(q.FieldByName("NEMPG").AsInteger()));
        db::Query t(inst.Fiscal());
        t.SetSQL(c.sqlTotais);
        // The totals have their own parameter list, since they leave out conditions that the list
        // applies. They run even when the caller wants no count, so each filter case also
        // exercises that statement.
        for (const auto& [nome, valor] : c.parametrosTotais) t.ParamByName(nome).SetValue(valor);
        t.Open();
        if (quantos) *quantos = static_cast<int>(t.FieldByName("QUANT").AsInteger());
        return r;
    }

    test::TestInstallation inst;
};

TEST(FormataPedido, NumeroDoPedidoComOAnoDoExercicio) {
    // The number is padded to five digits and followed by the last two digits of the year: 12 and
    // 2026 give 00012/26.
    EXPECT_EQ(monthly::reenvio::FormataPedido("12", "2026"), "00012/26");
    // Blanks and the slash left by an unfilled input mask are ignored.
    EXPECT_EQ(monthly::reenvio::FormataPedido("12   /  ", "2026"), "00012/26");
    // A number already in final form comes back unchanged, so formatting twice does no harm.
    EXPECT_EQ(monthly::reenvio::FormataPedido("00012/26", "2026"), "00012/26");
    // Text without a number gives an empty result, and an empty order number in the filter means
    // no restriction.
    EXPECT_EQ(monthly::reenvio::FormataPedido("AB", "2026"), "");
    EXPECT_EQ(monthly::reenvio::FormataPedido("", "2026"), "");
}

TEST_F(PesquisaEmpenho, FiltrosComoCondicoesLigadas) {
    FiltrosEmpenho f;
    int quantos = 0;
    // A default filter restricts nothing; this is the baseline for the cases below, which reuse
    // the same object and therefore reset their fields before the next group.
    EXPECT_EQ(Lista(f, &quantos), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(quantos, 3);

    // Both parts must occur in the name: JOSE alone would also fit JOSE PEREIRA, and SILVA alone
    // would also fit MARIA SILVA.
    f.nome = "JOSE;SILVA";
    EXPECT_EQ(Lista(f), std::vector<int>{1});
    f.nome = "o'brien%;50%";  // values only: the statement stays as it is
    // Built only to inspect its text, so no partition condition is needed.
    const auto c = monthly::reenvio::MontaPesquisaEmpenho(f, "");
    EXPECT_EQ(c.sql.find("brien"), std::string::npos);
    EXPECT_TRUE(Lista(f).empty());
    f.nome.clear();

    f.pedido = monthly::reenvio::FormataPedido("12", "2026");
    EXPECT_EQ(Lista(f), std::vector<int>{1});
    f.pedido.clear();

    f.pagos = f.aPagar = true;  // both: no payment condition
    EXPECT_EQ(Lista(f), (std::vector<int>{1, 2, 3}));
    f.aPagar = false;
    // Paid means nothing is outstanding, not that the full amount was paid: commitment 3 has 300 -
    // 50 - 250 = 0 and counts, while commitment 2 still has 200 open.
    EXPECT_EQ(Lista(f), (std::vector<int>{1, 3}));
    f.pagos = false;
    f.aPagar = true;
    EXPECT_EQ(Lista(f), std::vector<int>{2});
    f.aPagar = false;

    f.restos = f.extras = true;
    // The ticked budget boxes add up as alternatives; joined with AND, no commitment could be in
    // both groups.
    EXPECT_EQ(Lista(f), (std::vector<int>{2, 3}));
    f.orcamentaria = true;
    EXPECT_EQ(Lista(f), (std::vector<int>{1, 2, 3}));
    f.restos = f.extras = f.orcamentaria = false;

    f.local = "01020 ";  // a blank of the mask matches any one character
    // 010203 and 010204 differ only under the blank and both match; 020304 fails at the first
    // character.
    EXPECT_EQ(Lista(f), (std::vector<int>{1, 2}));
    f.local.clear();

    // The kinds restrict the list, not the totals.
    f.tipos = {{"PE", false}, {"DJ", true}};
    // All seeded commitments are of kind PE, which is unticked, and none is DJ, so the list is
    // empty while the count stays at 3.
    EXPECT_TRUE(Lista(f, &quantos).empty());
    EXPECT_EQ(quantos, 3);
}

// Each budget box alone: "Restos a Pagar" the extra-budget lines of a 3211 account, "Extras" the other
// extra-budget lines, "Orçamentária" the budget lines, a budget line of a 3211 account among them.
TEST_F(PesquisaEmpenho, CadaCaixaDeOrcamentoSozinha) {
    // Added here and not in SetUp, where a fourth commitment would change the lists the other test
    // expects. It is a budget line on a 3211 account, which shows that the account alone does not
    // make a commitment fall under restos.
    inst.Fiscal().ExecuteImmediate(
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (4, 0, 4, 1, 'N', '321120000', '010205')");
    Empenho(4, 4, 10, 4, "40", "0", "0", "");
    const struct {
        bool orcamentaria, restos, extras;
        std::vector<int> empenhos;
    } casos[] = {{false, true, false, {2}}, {false, false, true, {3}}, {true, false, false, {1, 4}}};
    for (const auto& c : casos) {
        // A new filter for each case keeps the boxes of the previous one from carrying over.
        FiltrosEmpenho f;
        f.orcamentaria = c.orcamentaria;
        f.restos = c.restos;
        f.extras = c.extras;
        // The streamed flags tell which case failed, since all three share this line.
        EXPECT_EQ(Lista(f), c.empenhos) << c.orcamentaria << c.restos << c.extras;
    }
}

// Fills the filter fields with non-empty values first, so that both the emptied and the kept ones
// can be proved after the call, which changes the filter in place.
TEST(LimpaAposPesquisa, EsvaziaSoOsFiltrosDaBusca) {
    FiltrosEmpenho f;
    f.empenho = "1";
    f.processo = "2";
    f.temData = true;
    f.ficha = "3";
    f.funcional = "01";
    f.categoria = "3";
    f.nome = "JOSE";
    f.local = "01";
    f.pedido = "00012/26";
    f.reserva = "9";
    f.historico = "MATERIAL";
    f.conta = "62";
    f.vinculoCodigo = "001";
    f.empresa = "1";
    f.codif = "10";
    f.tpem = "OR";
    monthly::reenvio::LimpaAposPesquisa(f);
    EXPECT_TRUE(f.empenho.empty() && f.processo.empty() && !f.temData && f.ficha.empty() && f.funcional.empty() &&
                f.categoria.empty() && f.nome.empty() && f.local.empty());
    // Joins the eight surviving fields so that one comparison covers them: 00012/26, 9, MATERIAL,
    // 62, 001, 1, 10 and OR in that order. Losing any of them would shorten the text.
    EXPECT_EQ(f.pedido + f.reserva + f.historico + f.conta + f.vinculoCodigo + f.empresa + f.codif + f.tpem,
              "00012/269MATERIAL620011" "10OR");
}

}  // namespace
