// The printed annex 13A renders to PDF over computed rows and over none (a blank page); nothing in the
// program prints it yet.
#include <gtest/gtest.h>

#include <string>

#include "monthly/anual/UBALANCOFINANCEIRO13A.h"
#include "platform/report/SaidaRelatorio.h"
#include "support/mensais/ExecucaoMensalTeste.h"

using namespace qvor;
namespace A = qvor::monthly::anual;

TEST(Anexo13ARelatorio, GeraPdfComESemLinhas) {
    test::ExecucaoMensalTeste t;
    t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    t.Abre(1);
    A::TFRMBALANCOFINANCEIRO13A anexo(t.dm->Conexao, 0);
    const A::TFRMBALANCOFINANCEIRO13A::Cabecalho c{"PREFEITURA MUNICIPAL", "RUA A, 1", "12.345.678/0001-99",
                                                   {{"JOSE", "PREFEITO", "111.111.111-11"}}};
    // No account or entry exists yet, so this covers the report without rows, which must still be
    // a well-formed start of a PDF.
    anexo.Calcula({"1", "12"}, 2026, false);
    EXPECT_EQ(report::GeraPdfMemoria(anexo.Relatorio(c)).substr(0, 5), "%PDF-");

    t.fx->ContaAnalitica("211100000").ContaAnalitica("411110100", "", "C");
    t.fx->Lancamento(1, "211100000", "", "8", "3", "2026-06-01", 5).Lancamento(1, "411110100", "", "0", "20", "2026-06-01", 5);
    // The same object is calculated again after the entries are added. Exactly two rows are
    // expected, one for each account posted above.
    anexo.Calcula({"1", "12"}, 2026, false);
    ASSERT_EQ(anexo.CDSATIVO.size(), 2u);
    const std::string pdf = report::GeraPdfMemoria(anexo.Relatorio(c));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The "%PDF-" prefix alone would also be met by a truncated output, so a minimum size is
    // required as well.
    EXPECT_GT(pdf.size(), 1000u);
}
