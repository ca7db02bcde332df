/*
 * Writes ContasCorrentes documents to disk through TSalvadorXMLShell and judges the result by the
 * notifier, the log count and the raw bytes of the file. One test makes the target unreachable;
 * the other saves month 14 and looks for its renamed elements and encoding.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "apoio_mensal.h"
#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/xml/PastaTemporaria.h"

// The frame's save through the shell's shared XML file saver.

using namespace qvor::monthly::xml;
using namespace qvor::monthly::xml::teste;
using qvor::test::PastaTemporaria;

namespace {

struct LogGravado : IRegistroPcaspLog {
    int linhas = 0;
    void GravaLogPCASP(const std::string&, const std::string&, const std::string&) override { ++linhas; }
};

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
    // Adds the list without items, which is why the file is expected to hold it as a self-closed
    // element.
    d.raiz.ContasCorrentes().Add();
    TSalvadorXMLShell salvador(qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}});
    NotificadorGravado notificador;
    LogGravado log;
    auto r = SalvaDocumentoMensal(d.documento, pedido, pasta.Caminho(), salvador, notificador, &log);
    auto bytes = Le(r.arquivo);
    // Searching backwards from position 0 can match only at the very start, so the result 0 proves
    // that nothing, not even a byte order mark, precedes the declaration.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("<DetalheMovimentoMensal_14 xmlns="), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<ContasCorrentes_14/>"), std::string::npos) << bytes;
    // In ISO-8859-1 the letter ã is the single byte E3, where UTF-8 uses two bytes, so this fails
    // if the text is written unconverted.
    EXPECT_NE(bytes.find("<gen:Municipio>S\xE3o</gen:Municipio>"), std::string::npos) << bytes;
    EXPECT_EQ(log.linhas, 1);
}
