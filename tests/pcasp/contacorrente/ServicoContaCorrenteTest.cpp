// The current-account keys asked through the chart-rules service, which answers with what it holds
// (chart state, fiscal year, the MG source expression).

#include <gtest/gtest.h>

#include "Comum.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataQVOR.h"
#include "support/TestInstallation.h"

using namespace qvor::pcasp;
using namespace qvor::pcasp::contacorrente;
using namespace qvor::pcasp::contacorrente::teste;

namespace {

TResultadoContaCorrente PedeAoServico(const IPCASP& p, int tipo, const std::string& parte) {
    TResultadoContaCorrente r = std::string(kAnterior);
    p.GetCamposContaCorrente(tipo, parte, r);
    return r;
}

}  // namespace

TEST(ServicoContaCorrente, UsaOEstadoDoPlanoEAFonteDoServico) {
    qvor::test::TestInstallation inst;
    auto acesso = std::make_shared<TPCASPDataQVOR>(inst.Fiscal(), inst.Chart());
    inst.Fiscal().ExecuteImmediate("DELETE FROM CADCLI");
    inst.Fiscal().ExecuteImmediate(
        "INSERT INTO CADCLI (DB, EMPRESA, CGC, EST, MEXER, PCASP) VALUES (0, 1, '11222333000144', 'MG', '2023', 'S')");
    // Goiás follows the standard chart, so its chart state is "SP"
    inst.Chart().ExecuteImmediate(
        "INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
        "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('GO', 'S', 'S', 'S', '2014')");

    auto mg = TPCASP::Create("MG", "2023", acesso, -1);
    ASSERT_EQ(mg->GetUFPlano(), "MG");
    const auto tces = std::get<std::string>(PedeAoServico(*mg, 18, "TCES"));
    EXPECT_NE(tces.find(mg->FiltroFonte() + " AS FONTERECURSO"), std::string::npos) << tces;
    EXPECT_EQ(PedeAoServico(*mg, 17, "AP"), TResultadoContaCorrente(TCamposChave{"UG", "BALCO", "ISF", "CONTA"}));

    auto go = TPCASP::Create("GO", "2017", acesso, -1);
    ASSERT_EQ(go->GetUFPlano(), "SP");
    EXPECT_EQ(std::get<TCamposChave>(PedeAoServico(*go, 2, "A")).size(), 7u);
}
