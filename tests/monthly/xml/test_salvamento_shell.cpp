#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/xml/PastaTemporaria.h"

// The frame's save through the shell's shared XML file saver.

using namespace qvor::monthly::xml;
using qvor::test::PastaTemporaria;

namespace {

struct NotificadorGravado : INotificadorMensal {
    std::vector<std::string> avisos;
    void MostraAviso(const std::string& texto) override { avisos.push_back(texto); }
};

struct LogGravado : IRegistroPcaspLog {
    int linhas = 0;
    void GravaLogPCASP(const std::string&, const std::string&, const std::string&) override { ++linhas; }
};

PedidoDocumentoMensal Pedido(TDocumentoMensal documento, int mes) {
    PedidoDocumentoMensal p;
    p.documento = documento;
    p.mes = mes;
    p.tipoPacote = kTipoBalanceteIsolado;
    p.anoExercicio = 2026;
    p.anoLayout = 2026;
    p.entidadeTribunal = 12;
    p.entidade = "1";
    p.municipio = "6291";
    p.dataCriacao = "2026-04-05";
    p.baseNamespace = "http://tribunal.test";
    return p;
}

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SalvamentoMensalShell, AlvoAbaixoDeArquivoComumFalhaComMensagemDoColetorESemLog) {
    PastaTemporaria pasta;
    auto arquivoComum = pasta.Grava("arquivo-comum", "nao e pasta");
    auto pedido = Pedido(TDocumentoMensal::ContasCorrentes, 3);
    auto d = NovoContasCorrentes(pedido);
    TSalvadorXMLShell salvador;
    NotificadorGravado notificador;
    LogGravado log;
    EXPECT_ANY_THROW(SalvaDocumentoMensal(d.documento, pedido, arquivoComum / "saida", salvador, notificador, &log));
    EXPECT_EQ(notificador.avisos,
              std::vector<std::string>{"Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!"});
    EXPECT_EQ(log.linhas, 0);
}

TEST(SalvamentoMensalShell, ArquivoDoSalvadorCompartilhadoSaiEmIso88591ComRaizDoMes14) {
    PastaTemporaria pasta;
    auto pedido = Pedido(TDocumentoMensal::ContasCorrentes, 14);
    pedido.municipio = "São";
    auto d = NovoContasCorrentes(pedido);
    d.raiz.ContasCorrentes().Add();
    TSalvadorXMLShell salvador(qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}});
    NotificadorGravado notificador;
    LogGravado log;
    auto r = SalvaDocumentoMensal(d.documento, pedido, pasta.Caminho(), salvador, notificador, &log);
    auto bytes = Le(r.arquivo);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("<DetalheMovimentoMensal_14 xmlns="), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<ContasCorrentes_14/>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<gen:Municipio>S\xE3o</gen:Municipio>"), std::string::npos) << bytes;
    EXPECT_EQ(log.linhas, 1);
}
