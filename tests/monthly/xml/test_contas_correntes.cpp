#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "apoio_contas_correntes.h"
#include "apoio_mensal.h"
#include "monthly/xml/ItensContaCorrente.h"
#include "monthly/xml/TiposContaCorrente.h"
#include "platform/xml/Esquema.h"

// The current-account detail document: type table, skeleton and the item writers' rules.

using namespace qvor::monthly::xml;
using namespace qvor::monthly::xml::teste;
using namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A;
using qvor::xml::EsquemaXML;
using qvor::xml::TXMLNode;

namespace {

const std::filesystem::path kEsquemas = std::filesystem::path(QVOR_MONTHLY_XML_FIXTURES) / "esquemas";

std::vector<std::string> Nomes(const TXMLNode& no) {
    std::vector<std::string> r;
    for (auto f : no.ChildElements()) r.push_back(f.NodeName());
    return r;
}

std::vector<int> Numeros(std::span<const TipoContaCorrente> tipos) {
    std::vector<int> r;
    for (const auto& t : tipos) r.push_back(t.numero);
    return r;
}

DocumentoContasCorrentes NovoMarco() { return NovoDetalheMovimentoMensal(Pedido(TDocumentoMensal::ContasCorrentes, 3)); }

}  // namespace

TEST(TiposContaCorrente, TrintaESeteTiposSemOTrezeComPartesEModoConsolidado) {
    auto tipos = TiposContaCorrente();
    ASSERT_EQ(tipos.size(), 37u);
    EXPECT_EQ(std::count_if(tipos.begin(), tipos.end(), [](auto& t) { return t.numero == 13; }), 0);
    EXPECT_EQ(tipos.front().numero, 1);
    EXPECT_EQ(tipos.back().numero, 38);
    EXPECT_EQ(Numeros(TiposDaParte(1)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Numeros(TiposDaParte(2)), (std::vector<int>{9}));
    EXPECT_EQ(Numeros(TiposDaParte(3)), (std::vector<int>{10, 11, 12, 14, 15}));
    EXPECT_EQ(Numeros(TiposDaParte(4)), (std::vector<int>{16, 17, 18}));
    EXPECT_EQ(Numeros(TiposDaParte(5)), (std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(Numeros(TiposDaParte(6)), (std::vector<int>{28}));
    EXPECT_EQ(Numeros(TiposDaParte(7)), (std::vector<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38}));
    std::vector<int> consolidados;
    for (const auto& t : tipos)
        if (t.consolidado) consolidados.push_back(t.numero);
    EXPECT_EQ(consolidados, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 12, 27, 30, 31, 32, 33, 34, 35, 36, 37, 38}));

    const auto& df = TipoContaCorrentePorNumero(1);
    EXPECT_EQ(NumeroEntreParenteses(df) + "DISPONIBILIDADEFINANCEIRA", "(1)DISPONIBILIDADEFINANCEIRA");
    EXPECT_STREQ(TipoContaCorrentePorNumero(14).elemento, "VencimentoEmpenho");
    EXPECT_EQ(TipoContaCorrentePorNumero(14).posicao, 13);
    EXPECT_STREQ(TipoContaCorrentePorNumero(38).classeItem, "TXMLCC_PrestacaoContasContratosGestao_t");
    for (const auto& t : tipos)
        EXPECT_EQ(t.classeItem, "TXMLCC_" + std::string(t.elemento) + "_t") << t.numero;
    EXPECT_EQ(TextoParte(5), "Parte 5");
    for (int errado : {0, 13, 39, -1}) EXPECT_THROW(TipoContaCorrentePorNumero(errado), std::logic_error) << errado;
    EXPECT_THROW(TiposDaParte(8), std::logic_error);
}

TEST(EsqueletoContasCorrentes, DescritorDeMarcoEUmContasCorrentesVazio) {
    auto d = NovoMarco();
    EXPECT_EQ(Nomes(d.raiz), (std::vector<std::string>{"Descritor", "ContasCorrentes"}));
    auto descritor = d.raiz.Descritor();
    EXPECT_EQ(Nomes(descritor), (std::vector<std::string>{"gen:AnoExercicio", "gen:TipoDocumento", "gen:Entidade",
                                                           "gen:Municipio", "gen:DataCriacaoXML", "gen:MesExercicio"}));
    EXPECT_EQ(descritor.TipoDocumento(), "BALANCETE-ISOLADO-CONTA-CORRENTE");
    EXPECT_EQ(descritor.MesExercicio(), 3);
    EXPECT_EQ(d.raiz.ContasCorrentes().Count(), 1u);
    EXPECT_EQ(d.raiz.ContasCorrentes().Items(0), d.contasCorrentes);
    EXPECT_TRUE(d.contasCorrentes.ChildElements().empty());
    auto texto = d.documento.Texto();
    EXPECT_NE(texto.find("  <ContasCorrentes/>\n</DetalheMovimentoMensal>"), std::string::npos) << texto;
    auto achados = EsquemaXML::Carregar(kEsquemas, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD").Validar(d.documento);
    EXPECT_TRUE(achados.empty()) << achados.front().mensagem << "\n" << texto;
}

// An integer element that is missing, empty or holds no number reads 0 (a document of another body read
// back), in the items, their budget entity and the descriptor alike.
TEST(ItensContaCorrente, InteiroAusenteOuNaoNumericoLeZero) {
    auto d = NovoMarco();
    d.raiz.Descritor().ChildNode("gen:MesExercicio").SetText("abc");
    EXPECT_EQ(d.raiz.Descritor().MesExercicio(), 0);
    auto cronograma = d.contasCorrentes.CronogramaDesembolsoMensal().Add();
    cronograma.ChildNode("Entidade").SetText("X");
    cronograma.ChildNode("GrupoDespesa").SetText("");
    EXPECT_EQ(cronograma.Entidade(), 0);
    EXPECT_EQ(cronograma.GrupoDespesa(), 0);
    EXPECT_EQ(cronograma.Mes(), 0);  // absent
    auto dotacao = d.contasCorrentes.DotacaoOrcamentaria().Add();
    dotacao.EntidadeOrcamentaria().ChildNode("gen:UO").SetText("1A");
    EXPECT_EQ(dotacao.EntidadeOrcamentaria().Orgao(), 0);
    EXPECT_EQ(dotacao.EntidadeOrcamentaria().UO(), 0);
    cronograma.ChildNode("Entidade").SetText("101");
    EXPECT_EQ(cronograma.Entidade(), 101);
}

TEST(ItensContaCorrente, CredorPeloCodigoDoTipoComUmaSoAlternativa) {
    struct Caso {
        const char* tipo;
        const char* alternativa;
    };
    for (const Caso& c : {Caso{"01", "gen:CNPJ"}, Caso{"02", "gen:CPF"}, Caso{"03", "gen:IdentificacaoEspecial"},
                          Caso{"10", "gen:IdentificacaoEspecial"}, Caso{"05", "gen:InscricaoGenerica"},
                          Caso{"1", "gen:InscricaoGenerica"}, Caso{"", "gen:InscricaoGenerica"}}) {
        auto d = NovoMarco();
        ItemCredorFornecedor v;
        v.entidade = 12;
        v.credor = {c.tipo, "123"};
        auto item = EscreveItem(d.contasCorrentes, v);
        auto filhos = item.ChildElements("Credor").front().ChildElements();
        ASSERT_EQ(filhos.size(), 1u) << c.tipo;
        EXPECT_EQ(filhos[0].NodeName(), c.alternativa) << c.tipo;
        EXPECT_EQ(filhos[0].Attribute("Tipo"), c.tipo);
        EXPECT_EQ(Nomes(filhos[0]), std::vector<std::string>{"gen:Numero"});
        EXPECT_EQ(filhos[0].ChildElements().front().Text(), "123");
    }

    // The management contracts carry the tax-number type itself, whatever the code.
    auto d = NovoMarco();
    ItemContratosGestao g;
    g.credor = {"02", "12345678909"};
    auto item = EscreveItem(d.contasCorrentes, g);
    auto credor = item.ChildElements("Credor").front();
    EXPECT_EQ(credor.Attribute("Tipo"), "02");
    EXPECT_EQ(Nomes(credor), std::vector<std::string>{"gen:Numero"});
    ItemAntecipacaoReceitaOrcamentaria a;
    a.credor = {"03", "X1"};
    EXPECT_EQ(Nomes(EscreveItem(d.contasCorrentes, a).ChildElements("Credor").front()),
              std::vector<std::string>{"gen:IdentificacaoEspecial"});
}

TEST(ItensContaCorrente, ValoresDosCamposCondicionais) {
    auto d = NovoMarco();
    auto& contas = d.contasCorrentes;

    ItemEmissaoEmpenho e;
    e.despesaSemLicitacao = "6";
    e.numeroLicitacao = "3/2026";
    auto semLicitacao = EscreveItem(contas, e);
    EXPECT_EQ(semLicitacao.FindChild("DespesaSemLicitacao")->Text(), "6");
    EXPECT_FALSE(semLicitacao.FindChild("DespesaComLicitacao"));
    for (const char* codigo : {"5", "9", ""}) {
        e.despesaSemLicitacao = codigo;
        auto item = EscreveItem(contas, e);
        EXPECT_FALSE(item.FindChild("DespesaComLicitacao")) << codigo;
        EXPECT_EQ(item.FindChild("DespesaSemLicitacao")->Text(), codigo);
    }
    e.despesaSemLicitacao.reset();
    EXPECT_FALSE(EscreveItem(contas, e).FindChild("DespesaSemLicitacao"));  // neither code: no bid element
    e.codigoComLicitacao = "1";
    e.numeroLicitacao = " ";
    e.tipoConvenio = 3;
    auto comLicitacao = EscreveItem(contas, e);
    EXPECT_FALSE(comLicitacao.FindChild("DespesaSemLicitacao"));
    auto licitacao = comLicitacao.FindChild("DespesaComLicitacao");
    ASSERT_TRUE(licitacao);
    EXPECT_EQ(Nomes(*licitacao), (std::vector<std::string>{"aux:CodigoComLicitacao", "aux:NumeroLicitacao"}));
    EXPECT_EQ(licitacao->FindChild("aux:CodigoComLicitacao")->Text(), "1");
    EXPECT_EQ(licitacao->FindChild("aux:NumeroLicitacao")->Text(), " ");  // as given
    EXPECT_EQ(comLicitacao.FindChild("TipoConvenio")->Text(), "3");
    e.tipoConvenio = 0;
    EXPECT_EQ(EscreveItem(contas, e).FindChild("TipoConvenio")->Text(), "00");
    // The contracting type is its plain numeral, 0 included; only the agreement type writes 0 as "00".
    struct Tipos {
        int contratacao;
        int convenio;
        const char* textoContratacao;
        const char* textoConvenio;
    };
    for (const Tipos& t : {Tipos{0, 0, "0", "00"}, Tipos{4, 0, "4", "00"}, Tipos{0, 12, "0", "12"}}) {
        e.tipoContratacao = t.contratacao;
        e.tipoConvenio = t.convenio;
        auto item = EscreveItem(contas, e);
        EXPECT_EQ(item.FindChild("TipoContratacao")->Text(), t.textoContratacao) << t.contratacao;
        EXPECT_EQ(item.FindChild("TipoConvenio")->Text(), t.textoConvenio) << t.convenio;
    }

    ItemDotacaoUtilizada u;
    u.tipoConvenio = 7;
    EXPECT_EQ(EscreveItem(contas, u).FindChild("TipoConvenio")->Text(), "7");
    u.tipoConvenio = 0;
    EXPECT_EQ(EscreveItem(contas, u).FindChild("TipoConvenio")->Text(), "00");

    ItemCronogramaTransferenciasFinanceiras c;
    c.mes = "  ";
    EXPECT_EQ(EscreveItem(contas, c).FindChild("Mes")->Text(), "0");
    c.mes = " 11 ";
    EXPECT_EQ(EscreveItem(contas, c).Mes(), 11);
    // A month that is no number is refused before the item exists.
    const auto antes = contas.CronogramaTransferenciasFinanceiras().Count();
    c.mes = "1a";
    EXPECT_THROW(EscreveItem(contas, c), std::invalid_argument);
    EXPECT_EQ(contas.CronogramaTransferenciasFinanceiras().Count(), antes);

    // Integers are written as numerals and read leniently.
    ItemOrgaoRecebedor o;
    o.orgao = 7;
    auto orgao = EscreveItem(contas, o);
    EXPECT_EQ(orgao.FindChild("Orgao")->Text(), "7");
    orgao.ChildNode("Orgao").SetText("0012");
    EXPECT_EQ(orgao.Orgao(), 12);
    orgao.ChildNode("Orgao").SetText("12a");
    EXPECT_EQ(orgao.Orgao(), 0);
    orgao.ChildNode("Entidade").SetText("");
    EXPECT_EQ(orgao.Entidade(), 0);
}

TEST(ItensContaCorrente, OrdemDosElementosComOsOpcionais) {
    struct Caso {
        const char* nome;
        std::function<TXMLNode(const TXMLCCListaContasCorrentes_t&)> escreve;
        std::vector<std::string> filhos;  // without the tail ContaContabil, MovimentoContabil
    };
    const std::vector<std::string> orcamento{"EntidadeOrcamentaria", "Funcao", "SubFuncao", "Programa", "Acao",
                                             "ClassificacaoEconomicaDespesa", "FonteRecursos"};
    auto mais = [](std::vector<std::string> a, std::initializer_list<const char*> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    auto alteracao = [](const char* codigo, const char* decreto) {
        return [=](const TXMLCCListaContasCorrentes_t& c) -> TXMLNode {
            ItemAlteracaoDotacaoOrcamentaria v;
            v.codigoAplicacao = codigo;
            v.numeroDecreto = decreto;
            v.anoDecreto = "2026";
            return EscreveItem(c, v);
        };
    };
    const std::vector<Caso> casos{
        {"(8) sem decreto", alteracao("2100000", " "),
         mais(orcamento, {"CodigoAplicacao", "NumeroLei", "AnoLei", "NaoHouveDecreto", "DataAlteracaoOrcamentaria"})},
        {"(8) com decreto", alteracao("2100000", "55"),
         mais(orcamento, {"CodigoAplicacao", "NumeroLei", "AnoLei", "NumeroDecreto", "AnoDecreto",
                          "DataAlteracaoOrcamentaria"})},
        {"(8) codigo 000000", alteracao("000000", "55"),
         mais(orcamento, {"NumeroLei", "AnoLei", "NumeroDecreto", "AnoDecreto", "DataAlteracaoOrcamentaria"})},
        {"(7) codigo 000000",
         [](auto& c) -> TXMLNode {
             ItemDotacaoOrcamentaria v;
             v.codigoAplicacao = "000000";
             return EscreveItem(c, v);
         },
         orcamento},
        {"(7) codigo", 
         [](auto& c) -> TXMLNode {
             ItemDotacaoOrcamentaria v;
             v.codigoAplicacao = "0000001";
             return EscreveItem(c, v);
         },
         mais(orcamento, {"CodigoAplicacao"})},
        {"(2) digitos e codigo em branco",
         [](auto& c) -> TXMLNode {
             ItemDomicilioBancario v;
             v.dvAgencia = " ";
             v.dvContaCorrente = " \t";
             v.codigoAplicacao = "  ";
             return EscreveItem(c, v);
         },
         {"Entidade", "Banco", "Agencia", "ContaCorrente", "FonteRecursos", "CodigoAplicacao"}},
        {"(1) codigo com brancos e tabulacao",
         [](auto& c) -> TXMLNode {
             ItemDisponibilidadeFinanceira v;
             v.codigoAplicacao = " \t\r\n";
             return EscreveItem(c, v);
         },
         {"Entidade", "FonteRecursos"}},
        {"(12) codigo em branco",
         [](auto& c) -> TXMLNode {
             ItemCronogramaDesembolsoMensal v;
             return EscreveItem(c, v);
         },
         {"Entidade", "GrupoDespesa", "FonteRecursos", "Mes"}},
        {"(26) codigo em branco",
         [](auto& c) -> TXMLNode {
             ItemPreEmpenho v;
             v.codigoAplicacao = "   ";
             return EscreveItem(c, v);
         },
         mais(orcamento, {"NumeroProcessoNoOrgao", "DataEmissao"})},
        // only spaces are trimmed for this test: a code of a tab is written
        {"(26) codigo de tabulacao",
         [](auto& c) -> TXMLNode {
             ItemPreEmpenho v;
             v.codigoAplicacao = " \t ";
             return EscreveItem(c, v);
         },
         mais(orcamento, {"CodigoAplicacao", "NumeroProcessoNoOrgao", "DataEmissao"})},
        {"(27) codigo em branco",
         [](auto& c) -> TXMLNode {
             ItemDotacaoUtilizada v;
             v.codigoAplicacao = "  ";
             return EscreveItem(c, v);
         },
         {"EntidadeOrcamentaria", "Funcao", "SubFuncao", "Programa", "Acao", "ClassificacaoDespesa", "FonteRecursos",
          "TipoConvenio"}},
        {"(31) codigo so com espacos",
         [](auto& c) -> TXMLNode {
             ItemTransferenciaPrevidenciaria v;
             v.codigoAplicacao = "    ";
             return EscreveItem(c, v);
         },
         {"Entidade", "Funcao", "SubFuncao", "Programa", "Acao", "FonteRecursos"}},
        {"(22) codigo em branco",
         [](auto& c) -> TXMLNode {
             ItemConcessaoConvenios v;
             return EscreveItem(c, v);
         },
         {"Entidade", "Credor", "NumeroConvenio", "FonteRecursos", "CodigoAplicacao", "DataConcessao"}},
        {"(38)",
         [](auto& c) -> TXMLNode {
             ItemPrestacaoContasContratosGestao v;
             return EscreveItem(c, v);
         },
         {"Entidade", "Credor", "NumeroContratoGestao", "NumeroEmpenho", "DataPrestacaoContas"}},
    };
    for (const auto& caso : casos) {
        auto d = NovoMarco();
        auto item = caso.escreve(d.contasCorrentes);
        auto esperado = caso.filhos;
        esperado.push_back("ContaContabil");
        esperado.push_back("MovimentoContabil");
        EXPECT_EQ(Nomes(item), esperado) << caso.nome;
        EXPECT_EQ(Nomes(item.ChildElements("MovimentoContabil").front()),
                  (std::vector<std::string>{"SaldoInicial", "NatInicial", "MovimentoCredito", "MovimentoDebito",
                                            "SaldoFinal", "NatFinal"}))
            << caso.nome;
        if (auto codigo = item.FindChild("CodigoAplicacao"); codigo && std::string(caso.nome).rfind("(2)", 0) == 0) {
            EXPECT_EQ(codigo->ChildNodeCount(), 0u);
        }
        if (auto decreto = item.FindChild("NaoHouveDecreto")) {
            EXPECT_EQ(decreto->ChildNodeCount(), 0u);
        }
    }

    // A code that is not blank is written as stored.
    auto d = NovoMarco();
    ItemArrecadacaoDiaria a;
    a.codigoAplicacao = " 1100000 ";
    a.mesDia = "2026-03-05";
    auto arrecadacao = EscreveItem(d.contasCorrentes, a);
    EXPECT_EQ(arrecadacao.CodigoAplicacao(), " 1100000 ");
    EXPECT_EQ(arrecadacao.MesDia(), "2026-03-05");
}

TEST(ItensContaCorrente, UmItemDeCadaTipoValidaNoEsquemaNaOrdemDaTabela) {
    auto d = NovoMarco();
    PreencheUmItemDeCadaTipo(d.contasCorrentes);
    std::vector<std::string> elementos;
    for (const auto& t : TiposContaCorrente()) elementos.push_back(t.elemento);
    EXPECT_EQ(Nomes(d.contasCorrentes), elementos);
    auto esquema = EsquemaXML::Carregar(kEsquemas, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.Validar(d.documento);
    EXPECT_TRUE(achados.empty()) << achados.front().linha << ": " << achados.front().mensagem << "\n"
                                 << d.documento.Texto();

    // The schema written for the tests sees a child out of its place.
    auto alteracao = d.contasCorrentes.AlteracaoDotacaoOrcamentaria().Items(0);
    alteracao.NaoHouveDecreto();
    EXPECT_FALSE(esquema.Validar(d.documento).empty());
}
