/*
 * Checks number entry, the pop-up calculator and the gauge as plain models, without widgets.
 * Number tests pass an EdicaoNumero, holding text, caret and selection, to TeclaNumero, which
 * changes it in place and answers whether the key was typed, cancelled or refused with a beep.
 * Later steps of a test often start from the state the earlier ones left, so their order matters.
 * The calculator is driven key by key and read through its display text, and the gauge through its
 * setters and the sizes it computes.
 */
#include <gtest/gtest.h>

#include "shell/edits/regras/RegrasGauge.h"
#include "shell/edits/regras/RegrasNumero.h"

using namespace qvor::shell::regras;

namespace {

// Decimal separator first, then the thousands separator.
const SeparadoresNumero kPtBr{',', '.'};

// Types the keys at the caret, one by one, and answers the last reaction.
ReacaoTecla Digita(EdicaoNumero& e, const std::string& teclas, const OpcoesNumero& o) {
    // Reactions before the last are lost, so a refused key in the middle shows only in the text;
    // with no keys the answer is Digitada.
    ReacaoTecla r = ReacaoTecla::Digitada;
    for (char k : teclas) r = TeclaNumero(e, k, o);
    return r;
}

TEST(RegrasNumero, FormatosELeitura) {
    EXPECT_EQ(FormatoFixo(7654321.5, 2, kPtBr), "7654321,50");
    EXPECT_EQ(FormatoNumeroAgrupado(7654321.5, 2, kPtBr), "7.654.321,50");
    EXPECT_EQ(FormatoFixo(3, 0, kPtBr), "3");
    EXPECT_DOUBLE_EQ(LeNumeroEdicao("7.654.321,50", ','), 7654321.5);
    // Separators after the first are skipped while their digits still count as decimals, so
    // "-12,3,4" reads as -12.34. A lone minus reads as 0.
    EXPECT_DOUBLE_EQ(LeNumeroEdicao("-12,3,4", ','), -12.34);
    EXPECT_DOUBLE_EQ(LeNumeroEdicao("-", ','), 0);
    EXPECT_DOUBLE_EQ(LeNumeroEdicao("", ','), 0);
}

TEST(RegrasNumero, Faixa) {
    EXPECT_FALSE(DentroDaFaixa(0, 1, 12));
    EXPECT_TRUE(DentroDaFaixa(12, 1, 12));
    // Both limits at zero mean no limits at all. Otherwise the limits themselves are inside the
    // range, and a reversed pair such as 10 to 1 does not admit 5.
    EXPECT_TRUE(DentroDaFaixa(-5e9, 0, 0));
    EXPECT_FALSE(DentroDaFaixa(5, 10, 1));
}

TEST(RegrasNumero, CasasDecimaisEPontoDoTeclado) {
    OpcoesNumero o;
    EdicaoNumero e;
    // The default options allow two decimals, and the keypad's point is entered as the comma.
    EXPECT_EQ(Digita(e, "1234.56", o), ReacaoTecla::Digitada);
    EXPECT_EQ(e.texto, "1234,56");
    // The third decimal at the end of the text beeps.
    EXPECT_EQ(TeclaNumero(e, '7', o), ReacaoTecla::Bip);
    EXPECT_EQ(e.texto, "1234,56");
    // Before the end, the last decimal gives way.
    e.cursor = 5;
    // The caret stands behind the comma: 9 goes in before 56, giving 1234,956, and the 6 is
    // dropped to keep two decimals.
    EXPECT_EQ(TeclaNumero(e, '9', o), ReacaoTecla::Digitada);
    EXPECT_EQ(e.texto, "1234,95");
    // A second separator moves the caret behind the first one.
    e.cursor = 1;
    EXPECT_EQ(TeclaNumero(e, ',', o), ReacaoTecla::Cancelada);
    EXPECT_EQ(e.cursor, 5);
    // Backspace is never refused.
    e.cursor = 7;
    EXPECT_EQ(TeclaNumero(e, kBackspace, o), ReacaoTecla::Digitada);
    EXPECT_EQ(e.texto, "1234,9");
    // A separator typed with more digits behind the caret than there are decimals cuts the text after them.
    const struct {
        const char* texto;
        int cursor;
        const char* resultado;
    } separadores[] = {{"12345", 1, "1,23"}, {"123", 1, "1,23"}, {"12345", 3, "123,45"}, {"12345", 0, ",12"}};
    for (const auto& c : separadores) {
        // The last two values are the start and length of the selection; length 0 means nothing is
        // selected.
        EdicaoNumero s{c.texto, c.cursor, c.cursor, 0};
        EXPECT_EQ(TeclaNumero(s, ',', o), ReacaoTecla::Digitada) << c.texto << " " << c.cursor;
        // From "12345" with the caret at 1, the comma leaves 2345 behind it and only 23 is kept.
        // At caret 0 no leading zero is added, hence ",12".
        EXPECT_EQ(s.texto, c.resultado) << c.texto << " " << c.cursor;
        EXPECT_EQ(s.cursor, c.cursor + 1) << c.texto << " " << c.cursor;
    }
}

TEST(RegrasNumero, SemDecimaisOSeparadorBipa) {
    OpcoesNumero o;
    o.decimais = 0;
    EdicaoNumero e{"12", 2, 2, 0};
    EXPECT_EQ(TeclaNumero(e, ',', o), ReacaoTecla::Bip);
    EXPECT_EQ(TeclaNumero(e, '.', o), ReacaoTecla::Bip);
    EXPECT_EQ(TeclaNumero(e, 'a', o), ReacaoTecla::Bip);
    EXPECT_EQ(e.texto, "12");
}

TEST(RegrasNumero, SinalAlternaSemMoverOsDigitos) {
    OpcoesNumero o;
    EdicaoNumero e{"12,50", 2, 2, 0};
    EXPECT_EQ(TeclaNumero(e, '-', o), ReacaoTecla::Cancelada);
    EXPECT_EQ(e.texto, "-12,50");
    // The caret moves with the sign, from 2 to 3, so it stays between the same two digits;
    // removing the minus takes it back to 2.
    EXPECT_EQ(e.cursor, 3);
    // Nothing may be typed in front of the minus.
    e.cursor = 0;
    EXPECT_EQ(TeclaNumero(e, '5', o), ReacaoTecla::Bip);
    e.cursor = 3;
    EXPECT_EQ(TeclaNumero(e, '-', o), ReacaoTecla::Cancelada);
    EXPECT_EQ(e.texto, "12,50");
    EXPECT_EQ(e.cursor, 2);
    // Zero is left alone; an empty or wholly selected text takes the minus as typed.
    EdicaoNumero zero{"0,00", 1, 1, 0};
    TeclaNumero(zero, '-', o);
    EXPECT_EQ(zero.texto, "0,00");
    EdicaoNumero tudo{"5,00", 4, 0, 4};
    EXPECT_EQ(TeclaNumero(tudo, '-', o), ReacaoTecla::Digitada);
    // The whole text was selected, so the minus replaces it, where an unselected 5,00 would have
    // kept its digits.
    EXPECT_EQ(tudo.texto, "-");
}

TEST(RegrasNumero, SemEspacoCancelaEmSilencio) {
    OpcoesNumero o;
    // The callback answers true when the text has no room left; the key is then cancelled without
    // a beep.
    o.semEspaco = [](const EdicaoNumero& e, char) { return e.texto.size() >= 3; };
    EdicaoNumero e{"123", 3, 3, 0};
    EXPECT_EQ(TeclaNumero(e, '4', o), ReacaoTecla::Cancelada);
    EXPECT_EQ(e.texto, "123");
}

TEST(RegrasNumero, ColarDescartaOSeparadorDeMilhar) {
    OpcoesNumero o;
    EXPECT_EQ(ColaNumero("1.234,56", o).texto, "1234,56");
    // Extra decimals are cut and not rounded: ,567 becomes ,56.
    EXPECT_EQ(ColaNumero("-1.234,567", o).texto, "-1234,56");
    EXPECT_EQ(ColaNumero("R$ -1.234,56", o).texto, "1234,56");  // the sign counts only in front
    o.decimais = 0;
    // Without decimals the comma is dropped like any other character and its digits join the rest,
    // so 1.234,56 becomes 123456. A text without digits gives 0.
    EXPECT_EQ(ColaNumero("1.234,56", o).texto, "123456");
    EXPECT_EQ(ColaNumero("abc", o).texto, "0");
}

TEST(Calculadora, CasosDoVisor) {
    Calculadora c(kPtBr);
    c.Abre(0);
    c.Tecla('1');
    c.Tecla('0');
    c.Opera(Calculadora::Operador::Divide);
    c.Tecla('0');
    c.Igual();
    EXPECT_EQ(c.Visor(), "E");
    EXPECT_TRUE(c.Erro());

    c.Abre(0);
    c.Tecla('2');
    c.Opera(Calculadora::Operador::Soma);
    c.Tecla('3');
    c.Igual();
    EXPECT_EQ(c.Visor(), "5");

    c.Abre(200);
    EXPECT_EQ(c.Visor(), "200");
    c.Tecla('5');
    // Percent needs no operator: it takes the entry as a percentage of the opened value, 200 * 5 /
    // 100 = 10.
    c.Percentual();
    EXPECT_EQ(c.Visor(), "10");

    c.Abre(0);
    c.Tecla('1');
    c.Tecla(',');
    // The point counts as a second decimal separator here and is ignored.
    c.Tecla('.');
    c.Tecla('5');
    EXPECT_EQ(c.Visor(), "1,5");
    c.Opera(Calculadora::Operador::Multiplica);
    c.Tecla('2');
    c.Opera(Calculadora::Operador::Subtrai);  // applies the pending product
    EXPECT_EQ(c.Visor(), "3");
    c.Tecla('4');
    c.Igual();
    EXPECT_EQ(c.Visor(), "-1");

    c.Abre(0);
    for (char d : std::string("9999999999999999")) c.Tecla(d);  // at most 14 characters
    EXPECT_EQ(c.Visor().size(), 14u);
    c.Opera(Calculadora::Operador::Multiplica);
    c.Tecla('9');
    c.Tecla('9');
    // Fourteen nines times 99 is about 9.9e15, sixteen digits, which the 14-character display
    // cannot hold, so it shows the error.
    c.Igual();
    EXPECT_EQ(c.Visor(), "E");

    c.Abre(0);
    c.Tecla('5');
    c.Tecla(kBackspace);  // the entry emptied shows 0
    EXPECT_EQ(c.Visor(), "0");

    c.Abre(1.0 / 3);
    c.Tecla('1');
    c.Percentual();  // 0,00333... cut to 14 characters
    EXPECT_EQ(c.Visor(), "0,003333333333");

    c.Abre(7);
    c.Sinal();
    EXPECT_EQ(c.Visor(), "-7");
    c.Limpa();
    EXPECT_EQ(c.Visor(), "0");
}

TEST(Gauge, PropriedadesRecusadasEIntervalo) {
    GaugeModelo g;
    EXPECT_FALSE(g.SetBoxNumber(1));
    EXPECT_FALSE(g.SetBoxNumber(101));
    EXPECT_FALSE(g.SetMargin(10));
    EXPECT_FALSE(g.SetBoxSpace(0));
    EXPECT_EQ(g.BoxNumber(), 20);
    // The maximum must stay above the minimum: 0 would meet the current minimum and 100 the
    // current maximum. A refused setter answers false and keeps the old value, while progress is
    // pulled to the nearest limit.
    EXPECT_FALSE(g.SetMaxValue(0));
    EXPECT_FALSE(g.SetMinValue(100));
    g.SetProgress(-5);
    EXPECT_EQ(g.Progress(), 0);
    g.SetProgress(500);
    EXPECT_EQ(g.Progress(), 100);
    g.Initialize(200, 300);
    EXPECT_EQ(g.MinValue(), 0);
    EXPECT_EQ(g.MaxValue(), 300);
    EXPECT_EQ(g.Progress(), 0);
}

TEST(Gauge, CaixasPreenchidasEPercentual) {
    struct Caso {
        int caixas, min, max, progresso, preenchidas;
        const char* percentual;
    };
    // Boxes filled are the share of the range times the box count: 1 of 11 over 20 boxes is 1.82,
    // so 2 are filled, and the text shows 9%. Progress counts from the minimum, so 10 in 10 to 20
    // is 0%.
    const Caso casos[] = {
        {20, 0, 100, 50, 10, "50%"},
        {10, 0, 100, 25, 2, "25%"},  // 2.5 rounds to even
        {10, 0, 100, 75, 8, "75%"},  // 7.5 rounds to even
        {20, 0, 11, 1, 2, "9%"},
        {20, 10, 20, 10, 0, "0%"},
        {20, 0, 100, 100, 20, "100%"},
    };
    for (const Caso& c : casos) {
        GaugeModelo g;
        g.SetBoxNumber(c.caixas);
        g.SetMaxValue(c.max);
        g.SetMinValue(c.min);
        g.SetProgress(c.progresso);
        EXPECT_EQ(g.CaixasPreenchidas(), c.preenchidas) << c.caixas << " " << c.progresso;
        EXPECT_EQ(g.TextoPercentual(), c.percentual);
    }
}

TEST(Gauge, LarguraAjustadaEstavel) {
    GaugeModelo g;  // 20 boxes, space 1, margin 1, lowered bevel: inset 2
    int w = g.LarguraAjustada(200);
    // (200 - 4 - 19) / 20 = 8.85 -> 9; 9 * 20 + 4 + 19 = 203.
    EXPECT_EQ(w, 203);
    // Fitting the result again must change nothing: (203 - 4 - 19) / 20 is exactly 9. Otherwise
    // the gauge would change size with each new layout.
    EXPECT_EQ(g.LarguraAjustada(w), w);
    GaugeModelo barra;
    barra.estilo = TEvGaugeStyle::gsBar;
    barra.SetProgress(50);
    EXPECT_EQ(barra.LarguraBarra(196), 98);
    EXPECT_EQ(barra.LarguraBarra(5), 2);  // 2.5 rounds to even
    barra.SetMaxValue(3);
    barra.SetProgress(2);
    EXPECT_EQ(barra.LarguraBarra(196), 131);  // 130.67 rounds up
    GaugeModelo encaixado;  // docked to the top or bottom: the width follows the parent
    encaixado.alinhamentoLivre = false;
    EXPECT_EQ(encaixado.LarguraAjustada(200), 200);
    GaugeModelo livre;
    livre.autoSize = false;
    livre.SetBoxNumber(10);
    // With autoSize off the box count stays as set, whatever width is offered.
    livre.AjustaQuantidadeCaixas(200);
    EXPECT_EQ(livre.BoxNumber(), 10);
}

}  // namespace
