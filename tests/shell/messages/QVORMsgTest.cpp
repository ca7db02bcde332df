/*
 * Checks the fluent message builder from its first call to the dialog request, the HTML page, the
 * plain copy text and the result. MsgInfo, MsgAviso and MsgErro return a handle, chained calls
 * fill in the message, and Exibir passes it to the scripted presenter and gives back the answer. A
 * message that is dropped without Exibir writes a debugger line, which the fixture collects. For
 * that reason several tests that only compare rendered text still call Exibir at the end. The last
 * tests need no fixture and cover the line estimate, dialog size and page wrappers.
 */
#include "shell/messages/MessageDlgHTMLUtil.h"
#include "shell/messages/QVORMsg.h"

#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

#include <gtest/gtest.h>

#include <regex>

using namespace qvor::shell;
using qvor::ui::ApresentadorRoteirizado;
using qvor::ui::ApresentadorTemporario;
using qvor::ui::FormaDialogo;

namespace {

// Sets the application title and the debugger output before each test and resets both afterwards,
// since they are kept outside the fixture and would reach later tests.
class QVORMsgTest : public ::testing::Test {
protected:
    void SetUp() override {
        DefineTituloAplicacao("Murave (Layout 2026)");
        // The callback holds this, so it must be removed in TearDown, before the fixture and its
        // depuracao vector are destroyed.
        DefineSaidaDepuracao([this](const std::string& l) { depuracao.push_back(l); });
    }
    void TearDown() override {
        DefineSaidaDepuracao(nullptr);
        DefineTituloAplicacao("");
    }
    // The lazy match replaces each icon separately. A greedy one would run from the first opening
    // svg tag to the last closing one and swallow the markup between two icons.
    static std::string SemIcones(const std::string& h) {
        return std::regex_replace(h, std::regex("<svg[^>]*>.*?</svg>"), "[svg]");
    }
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    static int Conta(const std::string& s, const std::string& sub) {
        int n = 0;
        for (auto p = s.find(sub); p != std::string::npos; p = s.find(sub, p + 1)) ++n;
        return n;
    }
    ApresentadorRoteirizado dialogos;
    ApresentadorTemporario instala{dialogos};
    std::vector<std::string> depuracao;
};

TEST_F(QVORMsgTest, AcknowledgementAddsCancelMakesItDefaultAndClosingCancels) {
    // Nenhum is the presenter's answer for a closed window; Exibir has to turn it into the result
    // of a real button.
    dialogos.Responde(ResultadoModal::Nenhum);  // the user closes the window
    ResultadoModal r = MsgAviso("S", "t").Ciencia("x").Exibir();
    EXPECT_EQ(r, ResultadoModal::Cancelar);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    auto p = dialogos.Ultimo();
    EXPECT_EQ(p.forma, FormaDialogo::HtmlFormatado);
    // The extra parentheses are needed because the preprocessor would split the macro arguments at
    // the comma inside the braces.
    EXPECT_EQ(p.botoes, (Botoes{Botao::OK, Botao::Cancelar}));
    EXPECT_EQ(p.padrao, Botao::Cancelar);
    EXPECT_TRUE(p.ciencia);
    EXPECT_EQ(p.tipo, TipoDialogo::Aviso);
    EXPECT_EQ(p.titulo, "Murave (Layout 2026)");
    EXPECT_EQ(p.legendas[static_cast<int>(Botao::OK)], "Ok");
    EXPECT_EQ(p.legendas[static_cast<int>(Botao::Cancelar)], "Cancelar");
    // The message sits inside the qvormsgraiz element, the same id that the style sheet of the
    // formatted page addresses.
    EXPECT_NE(p.texto.find("<div id=\"qvormsgraiz\"><div class=\"qvor-msg qvor-msg--aviso qvor-msg--faixa\">"),
              std::string::npos);
    // The copy text joins title and subject with a dash, puts the parts on CRLF lines and shows
    // the acknowledgement as an empty check box.
    EXPECT_EQ(p.textoCopia, "Murave (Layout 2026) \u2014 S\r\nt\r\n[ ] x");
    // The temporary message was already destroyed after its Exibir call, so an empty list shows
    // that a displayed message leaves no debugger line.
    EXPECT_TRUE(depuracao.empty());
}

// Perguntar brings Sim and Nao only when no buttons were set before it. A default outside the set
// falls back, here to OK. Closing the window does not follow the default: the first row has Sim as
// default but closes as Nao.
TEST_F(QVORMsgTest, ButtonsAndDefaultRules) {
    struct Caso {
        const char* nome;
        IQVORMsg msg;
        Botoes botoes;
        Botao padrao;
        ResultadoModal aoFechar;
    };
    std::vector<Caso> casos = {
        {"pergunta sozinha", MsgInfo("a", "b").Perguntar("Continua?"), Botoes{Botao::Sim, Botao::Nao}, Botao::Sim,
         ResultadoModal::Nao},
        {"pergunta depois de Botoes", MsgInfo("a", "b").Botoes({Botao::OK}).Perguntar("Continua?"),
         Botoes{Botao::OK}, Botao::OK, ResultadoModal::OK},
        {"padrao fora do conjunto", MsgErro("a", "b").Padrao(Botao::Sim), Botoes{Botao::OK}, Botao::OK,
         ResultadoModal::OK},
        {"padrao no conjunto", MsgInfo("a", "b").Botoes({Botao::Sim, Botao::Nao}).Padrao(Botao::Nao),
         Botoes{Botao::Sim, Botao::Nao}, Botao::Nao, ResultadoModal::Nao},
        {"ciencia com Nao", MsgInfo("a", "b").Perguntar("?").Ciencia("li"), Botoes{Botao::Sim, Botao::Nao},
         Botao::Nao, ResultadoModal::Nao},
        {"conjunto vazio", MsgInfo("a", "b").Botoes(Botoes{}), Botoes{}, Botao::OK, ResultadoModal::OK},
        // with the acknowledgement No goes before Cancel as the default; closing answers Cancel before No
        {"ciencia com Nao e Cancelar", MsgAviso("a", "b").Botoes({Botao::Sim, Botao::Nao, Botao::Cancelar}).Ciencia("li"),
         Botoes{Botao::Sim, Botao::Nao, Botao::Cancelar}, Botao::Nao, ResultadoModal::Cancelar},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.msg.BotoesEfetivos(), c.botoes);
        EXPECT_EQ(c.msg.BotaoPadraoEfetivo(), c.padrao);
        // Each pass scripts its own closing answer, because the next line shows one dialog.
        dialogos.Responde(ResultadoModal::Nenhum);
        EXPECT_EQ(c.msg.Exibir(), c.aoFechar);
        // The default computed beforehand must also be the one that reaches the presenter.
        EXPECT_EQ(dialogos.Ultimo().padrao, c.padrao);
    }
    // any other answer is returned unchanged
    dialogos.Responde(ResultadoModal::Sim);
    EXPECT_EQ(MsgInfo("a", "b").Perguntar("?").Exibir(), ResultadoModal::Sim);
}

// Thirteen items give twelve list entries and a line reading "e mais 1"; exactly twelve give no
// such line.
TEST_F(QVORMsgTest, ItemsAreCutAtTwelve) {
    std::vector<std::string> treze;
    for (int i = 1; i <= 13; ++i) treze.push_back("item " + std::to_string(i));
    auto m = MsgInfo("S", "t").Itens(treze);
    std::string h = m.ParaHTML();
    // The "e mais" entry is not counted here, because its li tag carries a class and does not
    // match the bare tag.
    EXPECT_EQ(Conta(h, "<li>"), 12);
    EXPECT_NE(h.find("<li>item 12</li><li class=\"qvor-msg__mais\">e mais 1</li></ul>"), std::string::npos);
    EXPECT_EQ(h.find("item 13"), std::string::npos);
    EXPECT_NE(m.ParaTexto().find("- item 13"), std::string::npos);  // the plain text keeps them all

    treze.pop_back();
    std::string h12 = MsgInfo("S", "t").Itens(treze).ParaHTML();
    EXPECT_EQ(Conta(h12, "<li>"), 12);
    EXPECT_EQ(h12.find("qvor-msg__mais"), std::string::npos);
    m.Exibir();
}

// CRLF, a lone LF and a lone CR each end a line. A final break adds no empty item, but an empty
// line in the middle is kept: "a\r\rc\r\n" gives "a", "" and "c".
TEST_F(QVORMsgTest, ItemsFromTheLinesOfAList) {
    struct Caso {
        const char* linhas;
        std::vector<std::string> itens;
    } casos[] = {
        {"a\r\nb\r\n", {"a", "b"}},  // the list's last line ends with its line break
        {"a\nb", {"a", "b"}},
        {"a\r\rc\r\n", {"a", "", "c"}},
        {"", {}},
    };
    for (const auto& c : casos) {
        // The earlier item "velho" must be gone in each row, even for empty input, so ItensLinhas
        // replaces the list instead of adding to it.
        auto m = MsgInfo("S", "t").Itens({"velho"}).ItensLinhas(c.linhas);
        EXPECT_EQ(m.Objeto().FItens, c.itens) << c.linhas;
        m.Exibir();
    }
}

// The subject is plain text and is escaped whole, quotes included. The message text passes through
// the inline filter, which turns upper-case tags into lower case and escapes the script tag.
TEST_F(QVORMsgTest, SubjectIsEscapedAndTextKeepsOnlyInlineTags) {
    auto m = MsgInfo("a<b&c \"x\"", "<B>x</B><br/>y<script>");
    std::string h = m.ParaHTML();
    EXPECT_NE(h.find("<span>a&lt;b&amp;c &quot;x&quot;</span>"), std::string::npos);
    EXPECT_NE(h.find("<p class=\"qvor-msg__texto\"><b>x</b><br>y&lt;script&gt;</p>"), std::string::npos);
    m.Exibir();
}

// The filter handles tags one by one without pairing them, so an escaped opening tag can leave its
// closing tag in place. Names must match in full: "bold" is not taken for "b". A closing br is
// dropped, and CRLF becomes one break, not two.
TEST_F(QVORMsgTest, InlineMarkupFilter) {
    struct Caso {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"<B>x</B><br/>y<script>", "<b>x</b><br>y&lt;script&gt;"},
        {"<strong>a</strong> <em>b</em> <I>c</i> <u>d</U>", "<b>a</b> <i>b</i> <i>c</i> <u>d</u>"},
        {"<b class=\"x\">a</b>", "&lt;b class=\"x\"&gt;a</b>"},  // tags with attributes are not kept
        {"1 < 2 &amp; 3 &gt; 2 &nbsp;", "1 &lt; 2 &amp; 3 &gt; 2 &nbsp;"},  // "&" is left alone
        {"a\r\nb\rc\nd", "a<br>b<br>c<br>d"},
        {"<br >x</br><BR/>", "<br>x<br><br>"},
        {"<bold>", "&lt;bold&gt;"},
    };
    for (const auto& c : casos) EXPECT_EQ(FiltraMarcacao(c.entrada), c.saida) << c.entrada;
    // The plain form removes bold and italic tags and turns br, LF and CR into CRLF, while a tag
    // it does not know stays as literal text.
    EXPECT_EQ(FormaSimples("<b>a</b><br/>b\nc<i>d</i>\re<script>"), "a\r\nb\r\ncd\r\ne<script>");
}

// Fills in each optional part once, to pin the order of the parts in both renderings. The plain
// text differs from the page: the detail moves to the end, the help path is left out and the tags
// in the rule are removed.
TEST_F(QVORMsgTest, WholeMarkupOfAFullMessage) {
    auto m = MsgErro("Falha", "Texto")
                 .Operacao(opGravacao, "DATA")
                 .Itens({"um"})
                 .Regra(rgLegal, "Lei <i>8.666</i>")
                 .Detalhe("linha 1\nlinha 2")
                 .Perguntar("Continua?")
                 .Ciencia("Estou ciente")
                 .Ajuda("Cadastro -> Movimento | Gravar");
    // Icons are reduced to a marker, so redrawing one does not break this comparison.
    EXPECT_EQ(SemIcones(m.ParaHTML()),
              "<div class=\"qvor-msg qvor-msg--erro qvor-msg--faixa\"><div class=\"qvor-msg__faixa\">[svg]"
              "<span>Falha</span><span class=\"qvor-msg__faixa-op\">Gravação \u201CDATA\u201D</span></div>"
              "<div class=\"qvor-msg__corpo\"><p class=\"qvor-msg__texto\">Texto</p>"
              "<ul class=\"qvor-msg__itens\"><li>um</li></ul>"
              "<div class=\"qvor-msg__regra\"><p class=\"qvor-msg__regra-item\"><span class=\"qvor-msg__regra-origem\">"
              "Norma:</span>Lei <i>8.666</i></p></div>"
              "<div class=\"qvor-msg__detalhe\"><span class=\"qvor-msg__rotulo\">Detalhe técnico</span>"
              "<pre>linha 1\nlinha 2</pre></div>"
              "<div class=\"qvor-msg__chat\"><div class=\"qvor-msg__fala\"><span class=\"qvor-msg__avatar\">[svg]"
              "</span><p class=\"qvor-msg__balao\">Continua?</p></div></div>"
              "<label class=\"qvor-msg__ciencia\"><input type=\"checkbox\">Estou ciente</label></div>"
              "<div class=\"qvor-msg__rodape\"><p class=\"qvor-msg__ajuda\"><span class=\"qvor-msg__rotulo\">Onde "
              "resolver:</span><span class=\"qvor-msg__caminho\">Cadastro<span class=\"qvor-msg__sep\">\u203A</span>"
              "Movimento<span class=\"qvor-msg__sep\">\u203A</span>Gravar</span></p></div></div>");
    EXPECT_EQ(m.ParaTexto(),
              "Murave (Layout 2026) \u2014 Falha \u00B7 Gravação \u201CDATA\u201D\r\nTexto\r\n- um\r\n"
              "Norma: Lei 8.666\r\nContinua?\r\n[ ] Estou ciente\r\nDetalhe técnico:\r\nlinha 1\r\nlinha 2");
    // the icons are inline SVG of 22 by 22 on a 32 by 32 view box, hidden from screen readers
    EXPECT_NE(m.ParaHTML().find("<svg width=\"22\" height=\"22\" viewBox=\"0 0 32 32\" aria-hidden=\"true\">"),
              std::string::npos);
    m.Exibir();
}

// With nine lines the page shows L1 to L8 and a note for the one left over. Its breaks become LF
// inside the pre element, while the copy text keeps CRLF.
TEST_F(QVORMsgTest, DetailShowsEightLinesAndCopyHoldsAll) {
    std::string detalhe;
    // The break goes before each line except the first, so the text has exactly nine lines and no
    // trailing break to blur the count.
    for (int i = 1; i <= 9; ++i) detalhe += (i > 1 ? "\r\n" : "") + std::string("L") + std::to_string(i);
    auto m = MsgErro("S", "t").Detalhe(detalhe);
    EXPECT_NE(m.ParaHTML().find("<pre>L1\nL2\nL3\nL4\nL5\nL6\nL7\nL8\n(+1 linhas \u2014 &quot;Copiar mensagem&quot; "
                                "leva o texto inteiro)</pre>"),
              std::string::npos);
    m.Exibir();
    // The copy text is read from the recorded request, so Exibir must run first.
    EXPECT_NE(dialogos.Ultimo().textoCopia.find("L8\r\nL9"), std::string::npos);
}

TEST_F(QVORMsgTest, OperationAndPathEdgeCases) {
    auto soRotulo = MsgInfo("S", "t").Operacao(opExclusao);
    EXPECT_NE(soRotulo.ParaHTML().find("<span class=\"qvor-msg__faixa-op\">Exclusão</span>"), std::string::npos);
    // With opNenhuma the name "CAMPO" is dropped as well, from both the page and the plain text.
    auto nenhuma = MsgInfo("S", "t").Operacao(opNenhuma, "CAMPO");
    EXPECT_EQ(nenhuma.ParaHTML().find("qvor-msg__faixa-op"), std::string::npos);
    EXPECT_EQ(nenhuma.ParaTexto(), "Murave (Layout 2026) \u2014 S\r\nt");
    // Six separators are accepted, with or without spaces, and the steps are trimmed. "->" has to
    // be taken as a whole; splitting at ">" alone would leave "A -" as the first step.
    EXPECT_EQ(PassosCaminho("  A -> B |C » D  › E →F > G"),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
    // Steps that are empty after trimming are dropped, so a path made only of separators gives no
    // steps.
    EXPECT_EQ(PassosCaminho(" -> | "), std::vector<std::string>{});
    soRotulo.Exibir();
    nenhuma.Exibir();
}

TEST_F(QVORMsgTest, AMessageNeverShownWritesTheDebuggerLineOnly) {
    { auto m = MsgAviso("Sem exibir", "t").Detalhe("x"); }
    // ASSERT guards the index on the next line, which would be invalid on an empty vector.
    ASSERT_EQ(depuracao.size(), 1u);
    EXPECT_EQ(depuracao[0], "QVORMsg montada e não exibida (falta o .Exibir): Sem exibir");
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    // a copy of the handle shares the message: shown once, no line
    {
        auto m = MsgInfo("a", "b");
        auto copia = m;
        copia.Exibir();
    }
    // The count is still 1 from the first block, so neither handle of the displayed message added
    // a line.
    EXPECT_EQ(depuracao.size(), 1u);
}

TEST_F(QVORMsgTest, ResponseCallbackGetsTheResult) {
    dialogos.Responde(ResultadoModal::Sim);
    ResultadoModal visto = ResultadoModal::Nenhum;
    // The callback must run before Exibir returns, since visto is checked right after the call and
    // is captured by reference.
    MsgInfo("a", "b").Perguntar("?").Exibir([&](ResultadoModal r) { visto = r; });
    EXPECT_EQ(visto, ResultadoModal::Sim);
}

// Halves of the same tag are summed before rounding: three list items give 1.5 and then 2, whereas
// rounding each 0.5 first would give 0.
TEST(ContarLinhas, CountsMarkupAsThePageGrows) {
    struct Caso {
        const char* texto;
        int linhas;
    } casos[] = {
        {"<br>a<br/>b</p>", 4},
        {"", 0},
        {"<li>a</li>", 0},                          // half a line rounds to the even neighbour
        {"<li>a</li><li>b</li><li>c</li>", 2},       // 1.5 -> 2
        {"</ul></ol></table></tr><hr><hr/>", 2 * 4 + 2 + 1},
        {"<h1>x</h1><h2>y</h2>", 5 + 3},             // R(5) + R(3.2)
        {"<BR>", 0},                                 // case-sensitive
    };
    for (const auto& c : casos) EXPECT_EQ(TQVORMsgDlgHTMLUtil::ContarLinhas(c.texto), c.linhas) << c.texto;
}

// The expected height is 25 per line plus 50, but at least 90: one line would give 75 and becomes
// 90, three give 125. The width grows in steps, 470 up to three lines, 520 for four and five, 570
// for six and nine, 700 for ten. At area 349 only 299 is available for a height of 300, so the
// width becomes 900.
TEST(DialogoSimples, SizeFollowsTheLineEstimateAndTheWorkArea) {
    struct Caso {
        int linhas;
        int area;
        int largura;
        int altura;
    } casos[] = {
        {0, 1000, 470, 90},  {1, 1000, 470, 90},  {2, 1000, 470, 100}, {3, 1000, 470, 125},
        {4, 1000, 520, 150}, {5, 1000, 520, 175}, {6, 1000, 570, 200}, {9, 1000, 570, 275},
        {10, 1000, 700, 300}, {10, 350, 700, 300},  // the work area less 50 still holds it
        {10, 349, 900, 299},                        // it does not: widest, as tall as the work area less 50
    };
    for (const auto& c : casos) {
        const qvor::ui::TamanhoCliente t = qvor::ui::TamanhoDialogoSimples(c.linhas, c.area);
        EXPECT_EQ(t.largura, c.largura) << c.linhas << " linhas, area " << c.area;
        EXPECT_EQ(t.altura, c.altura) << c.linhas << " linhas, area " << c.area;
    }
}

TEST(PaginasHtml, SimplePageWrapsTextUnlessItHasABody) {
    std::string p = TQVORMsgDlgHTMLUtil::PaginaSimples("<b>x</b>");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(p.rfind("<!DOCTYPE html>\r\n<html lang=\"pt-br\">\r\n<head>\r\n", 0), 0u);
    EXPECT_NE(p.find("    <title>Mensagem</title>\r\n"), std::string::npos);
    EXPECT_NE(p.find("<body>\r\n<b>x</b></body>\r\n</html>"), std::string::npos);
    // Text that already has a body is returned unchanged, which avoids nesting one page inside
    // another.
    EXPECT_EQ(TQVORMsgDlgHTMLUtil::PaginaSimples("<html><body>a</body></html>"), "<html><body>a</body></html>");
    std::string f = TQVORMsgDlgHTMLUtil::PaginaFormatada("<p>a</p>", ".x{margin:0}");
    // The caller's styles come after the built-in ones, so with equal specificity they take
    // precedence.
    EXPECT_NE(f.find("#qvormsgraiz{padding:12px 14px 4px}.x{margin:0}</style></head><body><div id=\"qvormsgraiz\">"
                     "<p>a</p></div></body></html>"),
              std::string::npos);
}

}  // namespace
