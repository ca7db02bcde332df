// The context read from a service object.
#include <gtest/gtest.h>

#include <memory>

#include "pcasp/AcessoFalso.h"
#include "pcasp/TPCASP.h"
#include "pcasp/msc/ComplementoMSC.h"

namespace qvor::pcasp::msc {
namespace {

TEST(ContextoMSC, LidoDoServico) {
    auto acesso = std::make_shared<teste::AcessoFalso>();
    auto servico = TPCASP::Create("PB", "2019", acesso, 0);
    const TContextoMSC ctx = ContextoDe(*servico);
    EXPECT_EQ(ctx.Exercicio, "2019");
    EXPECT_EQ(ctx.Estado, "PB");
    EXPECT_EQ(ctx.UFReceita, servico->GetUFReceita());
    // The callable must be set before the next line invokes it.
    ASSERT_TRUE(ctx.TamanhoCodre);
    EXPECT_EQ(ctx.TamanhoCodre(), servico->GetTamanhoCodre());
    const int tamanho = servico->GetTamanhoCodre();
    // This context is built by hand from the service's own values, so equal results show that
    // ContextoDe passes on what the rules need.
    const TContextoMSC manual{"2019", "PB", servico->GetUFReceita(), [tamanho] { return tamanho; }, {}};
    // Only lengths 8 to 11 have a revenue join. With any other length, both the free function and
    // the service method must throw.
    if (tamanho >= 8 && tamanho <= 11) {
        EXPECT_EQ(ComplementoMSC(ctx, 6, "L"), ComplementoMSC(manual, 6, "L"));
        EXPECT_EQ(servico->ComplementoMSC(6, "L"), ComplementoMSC(manual, 6, "L"));
    } else {
        EXPECT_THROW(ComplementoMSC(ctx, 6, "L"), std::invalid_argument);
        EXPECT_THROW(servico->ComplementoMSC(6, "L"), std::invalid_argument);
    }
    // The service answers its other rule tables with the same context.
    const IPCASP& comoInterface = *servico;
    EXPECT_EQ(comoInterface.ComplementoMSCTipoEntidade(2, "S"), ComplementoMSCTipoEntidade(manual, 2, "S"));
}

TEST(ContextoMSC, ApelidoVerificado) {
    // Empty or blank-only text is accepted and becomes an empty alias.
    EXPECT_EQ(AliasVerificado(""), "");
    EXPECT_EQ(AliasVerificado(" \t"), "");
    EXPECT_EQ(AliasVerificado("_a$1"), "_a$1");
    // Blanks are not trimmed from a real name, so " A" is refused, as are a leading digit and
    // punctuation such as a dot, dash or quote.
    for (const char* ruim : {"1A", "A B", " A", "A.B", "A--", "A'"}) {
        EXPECT_THROW(AliasVerificado(ruim), EPCASPErro) << ruim;
    }
}

}  // namespace
}  // namespace qvor::pcasp::msc
