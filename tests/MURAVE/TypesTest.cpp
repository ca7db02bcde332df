// The plain finding record.
#include <gtest/gtest.h>

#include "MURAVE/Types.h"
#include "platform/json/Json.h"

namespace qvor::murave {
namespace {

TEST(TErrorSimples, NovoVazio) {
    const TError e;
    EXPECT_EQ(e.ErrorMessage(), "");
    EXPECT_EQ(e.CustomHint(), "");
    EXPECT_EQ(e.InstancePath(), "");
    EXPECT_EQ(e.InstanceNode(), nullptr);
}

TEST(TErrorSimples, CadeiaDevolveOMesmoRegistroEGuardaOUltimoValor) {
    const auto doc = json::Parse(R"({"precedencia": 1})");
    TError e;
    TError& r = e.InstancePath("#.precedencia").ErrorMessage("[RN023] primeiro").InstanceNode(doc.get()).CustomHint(" dica ");
    EXPECT_EQ(&r, &e);
    EXPECT_EQ(&e.ErrorMessage("[RN023] Texto."), &e);
    EXPECT_EQ(e.ErrorMessage(), "[RN023] Texto.");
    EXPECT_EQ(e.CustomHint(), " dica ");  // kept as stored
    EXPECT_EQ(e.InstancePath(), "#.precedencia");
    EXPECT_EQ(e.InstanceNode(), doc.get());
    e.InstanceNode(nullptr);
    EXPECT_EQ(e.InstanceNode(), nullptr);
    EXPECT_EQ(doc->Find("precedencia")->Text(), "1");  // the node is not owned: the document is untouched

    const TError copia = e;  // a value: copies are independent
    e.ErrorMessage("outro");
    EXPECT_EQ(copia.ErrorMessage(), "[RN023] Texto.");
}

}  // namespace
}  // namespace qvor::murave
