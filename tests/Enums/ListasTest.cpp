// The states, the EFD-Reinf lists and the name and ordinal conversion.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Enums/EnumUtils.h"
#include "Enums/IndicativoAquisicaoRural.h"
#include "Enums/IndicativoObra.h"
#include "Enums/LicitacaoUF.h"
#include "Enums/ServicoCessaoMO.h"

namespace {

using namespace qvor::enums;
using UF = TLicitacaoUFEnum;

// Pins the position of each state: 27 states from 0 to 26, then LicitacaoPadrao at 27 with an
// empty sigla. The order is not alphabetical by sigla, as AP (2) comes before AM (3), so sorting
// the list would give states the wrong member.
TEST(LicitacaoUF, OrdemDosEstadosESiglas) {
    const std::vector<std::string> esperadas = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                                "MS", "MT", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                                "RS", "RO", "RR", "SC", "SP", "SE", "TO", ""};
    // Stops the test on a mismatch, because the loop uses the count of the enum as an index into
    // this list.
    ASSERT_EQ(esperadas.size(), static_cast<std::size_t>(kQuantidadeLicitacaoUF));
    for (int i = 0; i < kQuantidadeLicitacaoUF; ++i) {
        const auto uf = static_cast<UF>(i);
        EXPECT_EQ(TLicitacaoUFEnumHelper::ObterSigla(uf), esperadas[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(TEnumConverter::ObterOrdinal(uf), i);
        // LicitacaoPadrao is left out because its name cannot be built from its empty sigla; it is
        // checked after the loop.
        if (i < 27) {
            EXPECT_EQ(TEnumConverter::ObterNome(uf), "Licitacao" + esperadas[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(TEnumConverter::ObterNome(UF::LicitacaoPadrao), "LicitacaoPadrao");
    EXPECT_EQ(TEnumConverter::ObterOrdinal(UF::LicitacaoAM), 3);
    EXPECT_EQ(TLicitacaoUFEnumHelper::ObterSigla(UF::LicitacaoAM), "AM");
    EXPECT_EQ(TEnumConverter::ObterOrdinal(UF::LicitacaoPadrao), 27);
}

// Conversion ignores case and trims blanks, tabs and line ends at both ends, but not inside: "S P"
// is not SP. The whole sigla must match, so "S" and "SPX" fail too. Text that is no state gives
// LicitacaoPadrao and raises no error.
TEST(LicitacaoUF, ConversaoDeTexto) {
    const std::vector<std::pair<std::string, UF>> casos = {
        {"sp", UF::LicitacaoSP}, {" SP ", UF::LicitacaoSP}, {"Sp", UF::LicitacaoSP},
        {"\tmt\r\n", UF::LicitacaoMT}, {"to", UF::LicitacaoTO}, {"ac", UF::LicitacaoAC},
        {"S", UF::LicitacaoPadrao}, {"SPX", UF::LicitacaoPadrao}, {"", UF::LicitacaoPadrao},
        {"XX", UF::LicitacaoPadrao}, {"S P", UF::LicitacaoPadrao}, {"é", UF::LicitacaoPadrao}};
    for (const auto& [texto, uf] : casos) EXPECT_EQ(TLicitacaoUFUtil::ConverterLicitacaoUFEnum(texto), uf) << texto;
    // The way back: the sigla of each state converts to that same state. The loop ends at 26, and
    // the empty sigla of LicitacaoPadrao is among the cases above.
    for (int i = 0; i < 27; ++i) {
        const auto uf = static_cast<UF>(i);
        EXPECT_EQ(TLicitacaoUFUtil::ConverterLicitacaoUFEnum(TLicitacaoUFEnumHelper::ObterSigla(uf)), uf);
    }
}

// Takes the table as a parameter to show what happens when its order and the enum's disagree. The
// last argument turns on the check made after the conversion.
TEST(LicitacaoUF, TabelasDivergentesFalhamNaPosValidacao) {
    std::vector<std::string> tabela;
    for (int i = 0; i < 27; ++i) tabela.push_back(TLicitacaoUFEnumHelper::ObterSigla(static_cast<UF>(i)));
    // With the table in its right order the check passes, and the blank before the sigla does no
    // harm.
    EXPECT_EQ(detalhe::ConverterComTabela(" rs", tabela, true), UF::LicitacaoRS);
    std::swap(tabela[2], tabela[3]);  // AM where AP belongs
    try {
        // "am" is now found at position 2, which is member LicitacaoAP. The check compares that
        // member with the text given, sees that they differ and throws.
        detalhe::ConverterComTabela(" am", tabela, true);
        // Reached only if nothing was thrown; without it a missing exception would pass as
        // success.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        // The message quotes the text as it was passed, with its leading blank, and the name of
        // the member that was wrongly reached.
        EXPECT_STREQ(e.what(),
                     "Pós validação detectou um problema na conversão parâmetro ASigla (\" am\") para "
                     "TLicitacaoUFEnum (\"LicitacaoAP\"): não batem.");
    }
    // Without the check the same table silently gives the wrong state: the position found is taken
    // as the member.
    EXPECT_EQ(detalhe::ConverterComTabela(" am", tabela, false), UF::LicitacaoAP);
    // A text that is not in the table gives LicitacaoPadrao even with the check on, so the check
    // does not treat it as a mismatch.
    EXPECT_EQ(detalhe::ConverterComTabela("XX", tabela, true), UF::LicitacaoPadrao);
}

// Covers both overloads, the one for text and the one for a member. The text one accepts lower
// case and surrounding blanks, like the conversion.
TEST(LicitacaoUF, EstadosComRegras) {
    for (const char* s : {"GO", "ms", "RJ", "RS", "SP", " sp "})
        EXPECT_TRUE(TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(std::string(s))) << s;
    // MT and PR are real states without rules; the others are no state at all. "G" and "GOX" make
    // sure that GO is not matched by a part of it or by its beginning.
    for (const char* s : {"MT", "PR", "", "G", "GOX", "XX"})
        EXPECT_FALSE(TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(std::string(s))) << s;
    EXPECT_FALSE(TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(UF::LicitacaoPadrao));
    // Counting over all members shows that the five states accepted above are the only ones with
    // rules.
    int comRegras = 0;
    for (int i = 0; i < kQuantidadeLicitacaoUF; ++i)
        comRegras += TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(static_cast<UF>(i)) ? 1 : 0;
    EXPECT_EQ(comRegras, 5);
    EXPECT_TRUE(TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(UF::LicitacaoGO));
    EXPECT_TRUE(TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(UF::LicitacaoMS));
}

// For a value beyond the last member the lists return fixed answers instead of failing: -1 as
// code, an empty description or name, and false for the yes or no question.
TEST(ListasReinf, CodigosDescricoesEForaDaLista) {
    using S = TServicoCessaoMOEnum;
    // The code is 100000001 plus the ordinal, so the last of the 31 members, ordinal 30, has
    // 100000031, and 31 is the first value outside the list.
    EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterCodigo(static_cast<S>(0)), 100000001);
    EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterCodigo(static_cast<S>(30)), 100000031);
    EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterCodigo(static_cast<S>(31)), -1);
    EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterDescricao(static_cast<S>(0)), "Limpeza, conservação ou zeladoria");
    EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterDescricao(static_cast<S>(2)), "Construção civil");
    EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterDescricao(static_cast<S>(30)),
              "Trabalho temporário na forma da Lei nº 6.019, de janeiro de 1974");
    EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterDescricao(static_cast<S>(31)), "");
    for (int i = 0; i < kQuantidadeServicoCessaoMO; ++i)
        EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterCodigo(static_cast<S>(i)), 100000001 + i);

    using R = TIndicativoAquisicaoRuralEnum;
    for (int i = 0; i < kQuantidadeIndicativoAquisicaoRural; ++i) {
        EXPECT_EQ(TIndicativoAquisicaoRuralEnumHelper::ObterCodigo(static_cast<R>(i)), i + 1);
        // Only ordinals 2 and 5, codes 3 and 6, concern a pessoa jurídica, as their descriptions
        // say: one is the exempt variant of the other.
        EXPECT_EQ(TIndicativoAquisicaoRuralEnumHelper::EhPessoaJuridica(static_cast<R>(i)), i == 2 || i == 5) << i;
    }
    EXPECT_EQ(TIndicativoAquisicaoRuralEnumHelper::ObterCodigo(static_cast<R>(7)), -1);
    EXPECT_FALSE(TIndicativoAquisicaoRuralEnumHelper::EhPessoaJuridica(static_cast<R>(7)));
    EXPECT_EQ(TIndicativoAquisicaoRuralEnumHelper::ObterDescricao(static_cast<R>(2)),
              "Aquisição de produção de produtor rural pessoa jurídica por entidade executora do PAA");

    using O = TIndicativoObraEnum;
    // Here the code equals the ordinal and begins at 0. Zero is thus a valid code, and only -1
    // tells that a value is outside the list.
    EXPECT_EQ(TIndicativoObraEnumHelper::ObterCodigo(static_cast<O>(0)), 0);
    EXPECT_EQ(TIndicativoObraEnumHelper::ObterCodigo(static_cast<O>(2)), 2);
    EXPECT_EQ(TIndicativoObraEnumHelper::ObterCodigo(static_cast<O>(3)), -1);
    EXPECT_EQ(TIndicativoObraEnumHelper::ObterDescricao(static_cast<O>(1)),
              "É obra de construção civil, modalidade empreitada total");
    EXPECT_EQ(TEnumConverter::ObterNome(static_cast<O>(3)), "");
}

// Every description of the three EFD-Reinf lists, in member order, as the layout gives them.
TEST(ListasReinf, TodasAsDescricoes) {
    const std::vector<std::string> servicos = {
        "Limpeza, conservação ou zeladoria",
        "Vigilância ou segurança",
        "Construção civil",
        "Serviços de natureza rural",
        "Digitação",
        "Preparação de dados para processamento",
        "Acabamento",
        "Embalagem",
        "Acondicionamento",
        "Cobrança",
        "Coleta ou reciclagem de lixo ou de resíduos",
        "Copa",
        "Hotelaria",
        "Corte ou ligação de serviços públicos",
        "Distribuição",
        "Treinamento e ensino",
        "Entrega de contas e de documentos",
        "Ligação de medidores",
        "Leitura de medidores",
        "Manutenção de instalações, de máquinas ou de equipamentos",
        "Montagem",
        "Operação de máquinas, de equipamentos e de veículos",
        "Operação de pedágio ou de terminal de transporte",
        "Operação de transporte de passageiros",
        "Portaria, recepção ou ascensorista",
        "Recepção, triagem ou movimentação de materiais",
        "Promoção de vendas ou de eventos",
        "Secretaria e expediente",
        "Saúde",
        "Telefonia ou telemarketing",
        "Trabalho temporário na forma da Lei nº 6.019, de janeiro de 1974",
    };
    // The longer texts are split over two literals that the language joins. A comma forgotten
    // between two entries would join those as well, and the size check below would notice it.
    const std::vector<std::string> aquisicoes = {
        "Aquisição de produção de produtor rural pessoa física ou segurado especial em geral",
        "Aquisição de produção de produtor rural pessoa física ou segurado especial em geral por entidade "
        "executora do Programa de Aquisição de Alimentos - PAA",
        "Aquisição de produção de produtor rural pessoa jurídica por entidade executora do PAA",
        "Aquisição de produção de produtor rural pessoa física ou segurado especial em geral - Produção "
        "isenta (Lei 13.606/2018)",
        "Aquisição de produção de produtor rural pessoa física ou segurado especial em geral por entidade "
        "executora do PAA - Produção isenta (Lei 13.606/2018)",
        "Aquisição de produção de produtor rural pessoa jurídica por entidade executora do PAA - Produção "
        "isenta (Lei 13.606/2018)",
        "Aquisição de produção de produtor rural pessoa física ou segurado especial para fins de exportação",
    };
    const std::vector<std::string> obras = {
        "Não é obra de construção civil ou não está sujeita a matrícula de obra",
        "É obra de construção civil, modalidade empreitada total",
        "É obra de construção civil, modalidade empreitada parcial",
    };
    // The sizes come first, as ASSERTs: the loops run over the expected lists, so a description
    // missing here would otherwise just not be compared. The sizes are 31, 7 and 3.
    ASSERT_EQ(servicos.size(), static_cast<std::size_t>(kQuantidadeServicoCessaoMO));
    ASSERT_EQ(aquisicoes.size(), static_cast<std::size_t>(kQuantidadeIndicativoAquisicaoRural));
    ASSERT_EQ(obras.size(), 3u);
    // Position in the list is the ordinal of the member, so two swapped descriptions fail at both
    // positions, and the index in the message shows where.
    for (std::size_t i = 0; i < servicos.size(); ++i)
        EXPECT_EQ(TServicoCessaoMOEnumHelper::ObterDescricao(static_cast<TServicoCessaoMOEnum>(i)), servicos[i]) << i;
    for (std::size_t i = 0; i < aquisicoes.size(); ++i)
        EXPECT_EQ(TIndicativoAquisicaoRuralEnumHelper::ObterDescricao(static_cast<TIndicativoAquisicaoRuralEnum>(i)),
                  aquisicoes[i])
            << i;
    for (std::size_t i = 0; i < obras.size(); ++i)
        EXPECT_EQ(TIndicativoObraEnumHelper::ObterDescricao(static_cast<TIndicativoObraEnum>(i)), obras[i]) << i;
}

}  // namespace
