#include <gtest/gtest.h>

#include "apoio_cadastros.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"

// The registers documents of both layouts as written through the shell's shared XML file saver: the files
// validate against their layout's schema and equal their golden files byte for byte.

using namespace qvor::monthly::xml;
using namespace qvor::monthly::xml::teste;
using qvor::test::PastaTemporaria;

namespace {

const std::filesystem::path kFixtures = QVOR_MONTHLY_XML_FIXTURES;

void ConfereArquivo(const std::filesystem::path& arquivo, const std::filesystem::path& pastaEsquemas,
                    const std::string& golden) {
    auto esquema = qvor::xml::EsquemaXML::Carregar(pastaEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(arquivo);
    for (const auto& a : achados) ADD_FAILURE() << a.linha << ": " << a.mensagem;
    auto esperado = kFixtures / "golden" / golden;
    EXPECT_EQ(Le(arquivo), Le(esperado)) << golden;
}

}  // namespace

TEST(CadastrosShell, LayoutAtualComTodosOsTiposIgualAoGolden) {
    PastaTemporaria pasta;
    auto d = CadastrosAtuaisCompletos();
    TSalvadorXMLShell salvador(qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}});
    NotificadorGravado notificador;
    auto r = SalvaDocumentoMensal(d.documento, Pedido(TDocumentoMensal::Cadastros, 3), pasta.Caminho(), salvador,
                                  notificador, nullptr);
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-ISOLADO_2026_03_Março_Cadastros-Contabeis_A.XML");
    ConfereArquivo(r.arquivo, kFixtures / "esquemas", "BALANCETE-ISOLADO_2026_03_Cadastros-Contabeis_A.XML");
}

TEST(CadastrosShell, LayoutAnteriorDoReenvioIgualAoGolden) {
    PastaTemporaria pasta;
    auto pedido = PedidoReenvio();
    auto r = MontaReenvioEntidade(pedido, CadastrosReenvioCompletos());
    TSalvadorXMLShell salvador(qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}});
    NotificadorGravado notificador;
    auto arquivo = SalvaReenvioEntidade(r.documento, pedido, pasta.Caminho(), salvador, notificador);
    EXPECT_EQ(arquivo, pasta.Caminho() / "CadastrosContabeis_A_Reenvio_entidade_qvor_3_2026_Março.XML");
    ConfereArquivo(arquivo, kFixtures / "esquemas" / "anterior", "CadastrosContabeis_A_Reenvio_entidade_qvor_3_2026.XML");
}
