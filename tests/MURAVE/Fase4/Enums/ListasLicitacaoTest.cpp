// Lookups of the bid-result lists, the person and bidder-value routines.
#include <gtest/gtest.h>

#include "MURAVE/Fase4/Enums/DeclaracaoMeEpp.h"
#include "MURAVE/Fase4/Enums/FonteRecursos.h"
#include "MURAVE/Fase4/Enums/IndiceEconomico.h"
#include "MURAVE/Fase4/Enums/OrcamentoProposta.h"
#include "MURAVE/Fase4/Enums/Pessoa.h"
#include "MURAVE/Fase4/Enums/ResultadoHabilitacao.h"
#include "MURAVE/Fase4/Enums/SituacaoItem.h"
#include "MURAVE/Fase4/Enums/ValorLicitante.h"

namespace {

using namespace qvor::murave::fase4;
using namespace qvor::murave::fase4::enums;

TEST(ListasLicitacao, FontesDeRecursosPorCodigo) {
    // The source's code and its enum value are different numbers: code 19 is value 9. Code 9
    // belongs to no source, so the loop below expects Nenhuma for it even though the value 9 has a
    // row.
    EXPECT_EQ(FonteRecursosPorCodigo(19), TFonteRecursos{9});
    EXPECT_EQ(FonteRecursosInfo(TFonteRecursos{9}).id, 19);
    for (int fora : {0, 9, 18, 90, 99, -1}) EXPECT_EQ(FonteRecursosPorCodigo(fora), TFonteRecursos::Nenhuma) << fora;
    // Going from code to value and back to code must return the same number. The four codes are
    // the ends of the two unbroken runs, 1 to 8 and 91 to 98.
    for (int codigo : {1, 8, 91, 98}) EXPECT_EQ(FonteRecursosInfo(FonteRecursosPorCodigo(codigo)).id, codigo);
    EXPECT_EQ(FonteRecursosInfo(TFonteRecursos{10}).descricao, "TESOURO - Exercícios Anteriores");
    // Value 17 is the last row, so 18 is the first value past the end.
    for (int fora : {0, 18}) {
        const auto f = FonteRecursosInfo(TFonteRecursos{fora});
        EXPECT_EQ(f.id, 0);
        EXPECT_EQ(f.descricao, "");
        EXPECT_EQ(f.detalhamento, "");
    }
}

TEST(ListasLicitacao, OrcamentoEOutrasListas) {
    // A missing row is marked with -1 here, not 0, because 0 is the real code of Nao. Code that
    // tests for 0 as "not found" would take the answer "Não" for an absent one.
    EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta{0}).id, -1);
    EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta{5}).id, -1);
    EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta{0}).descricao, "");
    EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta::Nao).id, 0);
    EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta::Nao).descricao, "Não");
    EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta::SimDescontoTabelaReferencia).id, 3);
    // The type number is one less than the enum value, so 0 must give Nao, whose value is 1.
    // Numbers on either side of the range 0 to 3 give Nenhum.
    const std::pair<int, TOrcamentoProposta> tipos[] = {{0, TOrcamentoProposta::Nao},
                                                         {1, TOrcamentoProposta::SimGlobal},
                                                         {2, TOrcamentoProposta::SimUnitario},
                                                         {3, TOrcamentoProposta::SimDescontoTabelaReferencia},
                                                         {4, TOrcamentoProposta::Nenhum},
                                                         {-1, TOrcamentoProposta::Nenhum}};
    for (auto [tipo, valor] : tipos) EXPECT_EQ(OrcamentoPropostaPorTipo(tipo), valor) << tipo;
    EXPECT_EQ(IndiceEconomicoInfo(TIndiceEconomico::Outro).descricao, "Outro");
    EXPECT_EQ(DeclaracaoMeEppInfo(TDeclaracaoMeEpp::SimEPP).descricao, "Sim, EPP.");
    EXPECT_EQ(ResultadoHabilitacaoInfo(TResultadoHabilitacao::DesistiuNaoCompareceu).descricao, "Desistiu/Não compareceu");
    // The situations end at 5, so 6 has no row and its explanation is empty.
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem{6}).detalhamento, "");
}

// Every row of the bid-result lists: value, code and name (and the item situation's explanation).
TEST(ListasLicitacao, CadaLinhaDasListas) {
    // The enum value to look up is valor, and id is the code its row must report. They are
    // separate because the two lists that use this type number them differently.
    struct Linha { int valor, id; const char* descricao; };
    // Codes equal values only up to 8. Value 9 is code 19, and from 10 on the code is the value
    // plus 81, as in 10 to 91 and 17 to 98. Names of the second group cannot be built by adding a
    // suffix to the first: row 17 lacks the "LEGISLATIVO MUNICIPAL" of row 8.
    const std::vector<Linha> fontes = {
        {1, 1, "TESOURO"},
        {2, 2, "TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS - VINCULADOS"},
        {3, 3, "RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA - VINCULADOS"},
        {4, 4, "RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA"},
        {5, 5, "TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS - VINCULADOS"},
        {6, 6, "OUTRAS FONTES DE RECURSOS"},
        {7, 7, "OPERAÇÕES DE CRÉDITO"},
        {8, 8, "EMENDAS PARLAMENTARES INDIVIDUAIS - LEGISLATIVO MUNICIPAL"},
        {9, 19, "RECURSOS EXTRAORÇAMENTÁRIOS [DEPRECIADO/RISCADO]"},
        {10, 91, "TESOURO - Exercícios Anteriores"},
        {11, 92, "TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS - VINCULADOS - Exercícios Anteriores"},
        {12, 93, "RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA - VINCULADOS - Exercícios Anteriores"},
        {13, 94, "RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA - Exercícios Anteriores"},
        {14, 95, "TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS - VINCULADOS - Exercícios Anteriores"},
        {15, 96, "OUTRAS FONTES DE RECURSOS - Exercícios Anteriores"},
        {16, 97, "OPERAÇÕES DE CRÉDITO - Exercícios Anteriores"},
        {17, 98, "EMENDAS PARLAMENTARES INDIVIDUAIS - Exercícios Anteriores"},
    };
    for (const auto& l : fontes) {
        // Braces refuse a narrowing conversion, so building the enum from a variable int compiles
        // only while its underlying type can hold any int.
        EXPECT_EQ(FonteRecursosInfo(TFonteRecursos{l.valor}).id, l.id) << l.valor;
        EXPECT_EQ(FonteRecursosInfo(TFonteRecursos{l.valor}).descricao, l.descricao) << l.valor;
    }
    // The code is the value minus one throughout this list, which leaves 0 as a valid code.
    const std::vector<Linha> orcamentos = {
        {1, 0, "Não"},
        {2, 1, "Sim - Global (Total do Lote)"},
        {3, 2, "Sim - Unitário"},
        {4, 3, "Sim - Desconto sobre tabela de Referência"},
    };
    for (const auto& l : orcamentos) {
        EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta{l.valor}).id, l.id) << l.valor;
        EXPECT_EQ(OrcamentoPropostaInfo(TOrcamentoProposta{l.valor}).descricao, l.descricao) << l.valor;
    }
    // The lists whose code equals the value.
    const std::vector<std::pair<int, const char*>> indices = {
        {1, "Capital Social Mínimo"},
        {2, "Endividamento a Curto Prazo"},
        {3, "Endividamento Total"},
        {4, "Liquidez Corrente"},
        {5, "Liquidez Geral"},
        {6, "Liquidez Imediata"},
        {7, "Liquidez Seca"},
        {8, "Outro"},
    };
    // One number serves as both the value that goes in and the code expected back, so a list may
    // use this form only while the two are equal.
    for (const auto& [v, d] : indices) {
        EXPECT_EQ(IndiceEconomicoInfo(TIndiceEconomico{v}).id, v);
        EXPECT_EQ(IndiceEconomicoInfo(TIndiceEconomico{v}).descricao, d) << v;
    }
    const std::vector<std::pair<int, const char*>> declaracoes = {
        {1, "Sim, ME."},
        {2, "Sim, EPP."},
        {3, "Não"},
    };
    for (const auto& [v, d] : declaracoes) {
        EXPECT_EQ(DeclaracaoMeEppInfo(TDeclaracaoMeEpp{v}).id, v);
        EXPECT_EQ(DeclaracaoMeEppInfo(TDeclaracaoMeEpp{v}).descricao, d) << v;
    }
    const std::vector<std::pair<int, const char*>> resultados = {
        {1, "Classificado Vencedor"},
        {2, "Classificado"},
        {3, "Habilitado"},
        {4, "Desclassificado"},
        {5, "Desistiu/Não compareceu"},
        {6, "Proposta não Analisada"},
        {7, "Inabilitado"},
    };
    for (const auto& [v, d] : resultados) {
        EXPECT_EQ(ResultadoHabilitacaoInfo(TResultadoHabilitacao{v}).id, v);
        EXPECT_EQ(ResultadoHabilitacaoInfo(TResultadoHabilitacao{v}).descricao, d) << v;
    }
    // The id is both the enum value and the expected code; detalhamento is the longer explanation
    // that goes with the name.
    struct Situacao { int id; const char *descricao, *detalhamento; };
    const std::vector<Situacao> situacoes = {
        {1, "Em Andamento", "Item com disputa/seleção do fornecedor/arrematante não finalizada."},
        {2, "Homologado", "Item com resultado (fornecedor/arrematante informado)."},
        {3, "Anulado/Revogado/Cancelado", "Item cancelado conforme justificativa."},
        {4, "Deserto", "Item sem resultado (sem fornecedores/arrematantes interessados)."},
        {5, "Fracassado", "Item sem resultado (fornecedores/arrematantes desclassificados ou inabilitados)."},
    };
    for (const auto& s : situacoes) {
        const auto i = SituacaoItemInfo(TSituacaoItem{s.id});
        EXPECT_EQ(i.id, s.id);
        EXPECT_EQ(i.descricao, s.descricao) << s.id;
        EXPECT_EQ(i.detalhamento, s.detalhamento) << s.id;
    }
}

TEST(Pessoa, NormalizarTipoPessoa) {
    // Outer blanks and case are ignored, and the word is accepted with or without its accent, as a
    // single letter or as the two-letter form. The whole text has to match, so "PESSOA JURIDICA"
    // gives an empty type, just as an unknown letter does.
    const std::pair<const char*, const char*> casos[] = {
        {" jurídica ", "PJ"}, {"JURIDICA", "PJ"}, {"j", "PJ"},          {"pj", "PJ"},     {"Física", "PF"},
        {"fisica", "PF"},     {"F", "PF"},        {"Estrangeiro", "PE"}, {"estrangeira", "PE"}, {"e", "PE"},
        {"X", ""},            {"", ""},           {"PESSOA JURIDICA", ""},
    };
    for (auto [texto, tipo] : casos) EXPECT_EQ(NormalizarTipoPessoa(texto), tipo) << texto;
}

TEST(Pessoa, MontarPessoa) {
    // The first four texts are the arguments of MontarPessoa in call order, and the last two are
    // the type and document it must produce.
    struct Caso {
        const char *estrangeiro, *docEstrangeiro, *documento, *tipo, *tipoEsperado, *docEsperado;
    };
    // The flag S, trimmed and in either case, makes the person PE even when the type says PJ;
    // "sim" is not S and has no effect. A given type beats the digit count, so 11 digits with
    // "jurídica" stay PJ. Without a type, 14 digits give PJ and 11 give PF. A PE takes the foreign
    // document if there is one, else the ordinary one, trimmed but with inner blanks kept; the
    // others keep digits only.
    const Caso casos[] = {
        {"s", "", "123", "", "PE", "123"},
        {" S ", " P-998877 ", "123", "PJ", "PE", "P-998877"},
        {"N", "", "12.345.678/0001-95", "", "PJ", "12345678000195"},
        {"N", "", "123.456.789-01", "", "PF", "12345678901"},
        {"", "", "123.456.789-01", "jurídica", "PJ", "12345678901"},
        {"N", "X1", " AB 12 ", "estrangeiro", "PE", "X1"},
        {"N", "", " AB 12 ", "E", "PE", "AB 12"},
        {"sim", "", "12.345.678/0001-95", "", "PJ", "12345678000195"},
    };
    for (const auto& c : casos) {
        const auto p = MontarPessoa(c.estrangeiro, c.docEstrangeiro, c.documento, c.tipo);
        EXPECT_EQ(p.TipoPessoa, c.tipoEsperado) << c.documento << " " << c.tipo;
        EXPECT_EQ(p.Documento, c.docEsperado) << c.documento << " " << c.tipo;
    }
}

// For an amount the candidates are the final total, final unit times quantity, initial total and
// initial unit times quantity, in that order. For a percentage they are the final and then the
// initial percentage. EXPECT_EQ compares doubles exactly, so each result must be the very double
// its literal stands for.
TEST(ValorLicitante, PrimeiroCandidatoAcimaDeZeroArredondadoA4Casas) {
    // percentual, quantidade, totalFinal, unitarioFinal, percFinal, totalInicial, unitarioInicial, percInicial
    EXPECT_EQ(ValorLicitante(false, 4, 0, 0, 0, 0, 2.5, 0), 10);
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 0, 0, 0, 12.34567), 12.3457);
    // With no candidate above zero the result is 0 and not an error.
    EXPECT_EQ(ValorLicitante(false, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(ValorLicitante(false, 3, 100, 2, 7, 50, 1, 9), 100);
    // A negative final total is passed over like a zero one. The final unit value comes next, 2 x
    // 3 = 6, and wins over the initial total of 50.
    EXPECT_EQ(ValorLicitante(false, 3, -1, 2, 7, 50, 1, 9), 6);
    EXPECT_EQ(ValorLicitante(false, 3, 0, 0, 7, 50, 1, 9), 50);
    EXPECT_EQ(ValorLicitante(true, 3, 100, 2, 7, 50, 1, 9), 7);
    // The amounts play no part in a percentage: 100 is positive, yet after the refused -7 the
    // choice falls on the initial percentage, 9.
    EXPECT_EQ(ValorLicitante(true, 3, 100, 2, -7, 50, 1, 9), 9);
    // The unit value times the quantity is taken on the decimal values: 0.1 x 3 is 0.3.
    EXPECT_EQ(ValorLicitante(false, 3, 0, 0.1, 0, 0, 0, 0), 0.3);
    // Ties go to the even neighbour, decided on the decimal value of the number.
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 1.00005, 0, 0, 0), 1.0);
    // 1.00015 lies halfway between 1.0001 and 1.0002, and the even last digit is the 2.
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 1.00015, 0, 0, 0), 1.0002);
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 2.00025, 0, 0, 0), 2.0002);
    // This is just above the halfway point, so it goes up to 2.0003 although 2.0002 is even.
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 2.000251, 0, 0, 0), 2.0003);
    // Rounding comes after the multiplication. Rounding the unit value first would turn 1.00005
    // into 1.0 and the product into 3.0.
    EXPECT_EQ(ValorLicitante(false, 3, 0, 1.00005, 0, 0, 0, 0), 3.0002);  // 3.00015
    // A positive candidate can still round to zero, so a result of 0 does not prove that there was
    // no candidate.
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 0.00005, 0, 0, 0), 0);
    // The tie is between 0.9999 and 1.0000, so the carry runs through all the decimals.
    EXPECT_EQ(ValorLicitante(true, 0, 0, 0, 0.99995, 0, 0, 0), 1.0);
}

TEST(ValorLicitante, ArredondarMeioPar) {
    // Each entry holds the value, the number of decimal places and the expected result. Negative
    // ties also go to the even neighbour, so -2.5 becomes -2. For 1e20, shifting by two places
    // gives 1e22, more than a 64-bit integer holds, yet the value must come back unchanged.
    // 9.99995 carries up to 10.
    const std::tuple<double, int, double> casos[] = {
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.675, 2, 2.68},  // 2.675 reads as 2.675, not 2.67499...
        {-0.125, 2, -0.12}, {-2.5, 0, -2}, {3.5, 0, 4}, {1e20, 2, 1e20}, {1.5e-7, 4, 0},
        {123456789.123456, 4, 123456789.1235}, {0, 4, 0}, {9.99995, 4, 10},
    };
    for (auto [valor, casas, esperado] : casos) EXPECT_EQ(ArredondarMeioPar(valor, casas), esperado) << valor;
}

TEST(ResultadoHabilitacao, LinhaQueDecide) {
    // The letters in item, fornecedor, licitante and inabilitado are raw field texts, which may
    // carry blanks or lower case.
    struct Caso {
        const char *item, *fornecedor, *licitante;
        double valor;
        bool vencedor;
        const char* inabilitado;
        TResultadoHabilitacao esperado;
    };
    using R = TResultadoHabilitacao;
    // The first rule that applies decides. A winner stays a winner even with inabilitado S; then S
    // beats a D; a D on either the item or the supplier beats the bidder's N; and N beats a
    // missing value. Only then does a value of zero or less mean a proposal not analysed, and what
    // remains is Classificado. Changing the order of these rules changes the results of the rows
    // that meet two of them.
    const Caso casos[] = {
        {"", "", "", 0, true, "S", R::ClassificadoVencedor},
        {"", "", "", 10, false, "S", R::Inabilitado},
        {"D", "D", "N", 0, false, " s ", R::Inabilitado},
        {" d ", "", "N", 0, false, "N", R::Desclassificado},
        {"", "d", "N", 0, false, "", R::Desclassificado},
        {"", "", " n", 0, false, "", R::DesistiuNaoCompareceu},
        {"", "", "", 0, false, "", R::PropostaNaoAnalisada},
        {"", "", "", -3, false, "", R::PropostaNaoAnalisada},
        {"A", "A", "S", 5, false, "N", R::Classificado},
    };
    // The bars in the message keep the position of empty texts visible, so a failing row can still
    // be recognised.
    for (const auto& c : casos)
        EXPECT_EQ(ResultadoHabilitacaoLicitante(c.item, c.fornecedor, c.licitante, c.valor, c.vencedor, c.inabilitado),
                  c.esperado)
            << c.item << "|" << c.fornecedor << "|" << c.licitante << "|" << c.valor << "|" << c.inabilitado;
}

}  // namespace
