#include "Libraries/BBCode4D.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

using qvor::libraries::EBBCodeException;
using qvor::libraries::TBBCode4D;

namespace {

constexpr std::string_view kParagrafoPadrao = R"(\pard\ql\cf1\f0\fs20)";

// The converted text: what follows the default paragraph, without the closing brace.
std::string Corpo(const std::string& rtf) {
    const auto p = rtf.find(kParagrafoPadrao);
    if (p == std::string::npos || rtf.empty() || rtf.back() != '}') return "<sem corpo>" + rtf;
    const auto ini = p + kParagrafoPadrao.size();
    return rtf.substr(ini, rtf.size() - 1 - ini);
}

struct Caso {
    const char* bbcode;
    const char* corpo;
};

TEST(TBBCode4D, ConverteAsTagsEmRtf) {
    const Caso casos[] = {
        {"[b]Erro[/b]", R"(\b1 Erro\b0 )"},
        // the blank after a closing tag stays a blank: the closing code has a delimiter of its own
        {"[b]Erro:[/b] já", R"(\b1 Erro:\b0  já)"},
        {"[B]x[/B]", R"(\b1 x\b0 )"},
        {"[B]x[/b] [b]y[/b]", "[B]x[/b] [b]y[/b]"},
        {"campo [0] de [b]x[/b]", "campo [0] de [b]x[/b]"},
        {"[b]a[/b] [0] [i]c[/i]", R"(\b1 a\b0  [0] [i]c[/i])"},
        {"[b]a[b]c[/b]d[/b]", R"(\b1 a\b1 c\b0 d\b0 )"},
        {"[u]a[/u][s]b[/s][sub]c[/sub][sup]d[/sup][small]e[/small]",
         R"(\ul1 a\ul0 \strike1 b\strike0 \sub c\nosupersub \super d\nosupersub \scaps1 e\scaps0 )"},
        {"[upper]ação[/upper] [lower]ÉX[/lower]", "AÇÃO éx"},
        {"[x]y[/x]", "y"},
        {"[color=FF0000]x[/color]", R"(\cf2 x\cf1 )"},
        {"[color=#F00]x[/color]", "x"},
        {"[color=FF00001]x[/color]", "x"},  // seven characters only with "#" first
        {"[color=\"navy\"]x[/color]", R"(\cf2 x\cf1 )"},
        // the closing typographic quote stands for a quote on either side; the opening one does not
        {"[color=\u201Dnavy\u201D]x[/color]", R"(\cf2 x\cf1 )"},
        {"[color=\u201Cnavy\u201C]x[/color]", "x"},
        {"[size=30]a[/size]", R"(\fs30 a\fs20 )"},
        {"[size=grande]a[/size]", R"(\fs20 a\fs20 )"},
        {"[size]a[/size]", "a"},
        {"[size=30][size=grande]a[/size][/size]", R"(\fs30 \fs30 a\fs30 \fs20 )"},  // not a number: the size it stands in
        {"[align=Center]a[/align]", R"(\pard\qc a)"},
        {"[align=meio]a[/align]", "a"},
        {"a{b}\\c\nd", R"(a\{b\}\\c\par d)"},
        {"[list][li]a[/li]\n[li]b[/li][/list]",
         R"(\pard {\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}} a\par {\pntext\f1\'B7\tab} b\par \pard )"},
        {"[list=A][li]a[/li][li]b[/li][/list]",
         R"(\pard {\pntext\f0 A.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pnlcltr{\pntxta.}} a\par {\pntext\f0 B.\tab} b\par \pard )"},
        {"[list=I][li]a[/li][li]b[/li][/list]",
         R"(\pard {\pntext\f0 I.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pnucrm{\pntxta.}} a\par {\pntext\f0 II.\tab} b\par \pard )"},
        {"[ol][li]a[/li][/ol]",
         R"(\pard {\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta.}} a\par \pard )"},
        {"[list=x]a\nb[/list]", R"(a\par b)"},
        {"[url]not a link[/url]", "not a link"},
        {"[url]http://192.168.0.1/x[/url]", "http://192.168.0.1/x"},
        {"[url]https://example.com/a?b=1[/url]",
         R"({\cf0{\field{\*\fldinst{HYPERLINK https://example.com/a?b=1 }}{\fldrslt{https://example.com/a?b=1\ul0\cf0}}}}\f0\fs20 )"},
        {"[url=https://tce.example.gov.br]portal[/url]",
         R"({\cf0{\field{\*\fldinst{HYPERLINK https://tce.example.gov.br }}{\fldrslt{portal\ul0\cf0}}}}\f0\fs20 )"},
        {"[email]a.b@example.com[/email]",
         R"({\cf0{\field{\*\fldinst{HYPERLINK mailto:a.b@example.com }}{\fldrslt{a.b@example.com\ul0\cf0}}}}\f0\fs20 )"},
        {"[email]sem arroba[/email]", "sem arroba"},
        // each tag is converted where it stands: the same tag met again, in another case or as a second
        // item, is converted on its own
        {"[b]x[/b] [B]X[/B]", R"(\b1 x\b0  \b1 X\b0 )"},
        {"[ol][li]x[/li][li]x[/li][/ol]",
         R"(\pard {\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta.}} x\par {\pntext\f0 2.\tab} x\par \pard )"},
    };
    for (const auto& c : casos) {
        auto b = TBBCode4D::ParseBBCode(c.bbcode);
        EXPECT_EQ(Corpo(b->RichText()), c.corpo) << c.bbcode;
        EXPECT_EQ(b->BBCode(), c.bbcode);
    }
}

// The labels of the items, by list type and item number; "ul" makes bullets whatever its attribute; a link takes
// the font and the size it stands in.
TEST(TBBCode4D, RotulosDosItensELinkNoTamanhoEFonteAtuais) {
    auto lista = [](const std::string& abertura, int itens) {
        std::string r = abertura;
        for (int i = 1; i <= itens; ++i) r += "[li]" + std::to_string(i) + "[/li]";
        return r + "[/list]";
    };
    struct Rotulo {
        const char* tipo;
        int n;
        const char* rotulo;
    } rotulos[] = {{"a", 2, " b."},    {"a", 26, " z."},    {"a", 27, " aa."},   {"a", 52, " b."},  {"a", 53, " ba."},
                   {"A", 27, " AA."},  {"i", 4, " IV."},    {"i", 9, " IX."},    {"i", 14, " XIV."}, {"i", 40, " XL."},
                   {"I", 90, " XC."},  {"i", 400, " CD."},  {"i", 1994, " MCMXCIV."}, {"1", 10, " 10."}};
    for (const auto& r : rotulos) {
        const std::string rtf = TBBCode4D::ParseBBCode(lista(std::string("[list=") + r.tipo + "]", r.n))->RichText();
        const std::string item = std::string("{\\pntext\\f0") + r.rotulo + "\\tab} " + std::to_string(r.n) + "\\par ";
        EXPECT_NE(rtf.find(item), std::string::npos) << r.tipo << " " << r.n << ": " << item;
    }
    EXPECT_EQ(Corpo(TBBCode4D::ParseBBCode("[ul=1][li]a[/li][/ul]")->RichText()),
              R"(\pard {\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}} a\par \pard )");
    EXPECT_EQ(Corpo(TBBCode4D::ParseBBCode("[size=30][font=Arial][url]https://example.com[/url][/font][/size]")->RichText()),
              R"(\fs30 \f1 {\cf0{\field{\*\fldinst{HYPERLINK https://example.com }}{\fldrslt{https://example.com\ul0\cf0}}}}\f1\fs30 \f0 \fs20 )");
}

TEST(TBBCode4D, DocumentoCompletoComAsTabelas) {
    auto b = TBBCode4D::ParseBBCode("[b]Erro[/b]");
    EXPECT_EQ(b->RichText(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046\r\n"
              "{\\fonttbl {\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
              "{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
              "\\viewkind4\\uc1\r\n"
              "\\pard\\ql\\cf1\\f0\\fs20\\b1 Erro\\b0 }");

    // One colour number for a colour used twice; the colour goes back to black after each piece.
    auto c = TBBCode4D::ParseBBCode("[color=red]a[/color] [color=red]b[/color] [font=arial]c[/font][font=Arial]d[/font]");
    EXPECT_EQ(Corpo(c->RichText()), R"(\cf2 a\cf1  \cf2 b\cf1  \f1 c\f0 \f1 d\f0 )");
    ASSERT_EQ(c->Colors().size(), 2u);
    EXPECT_EQ(c->Colors()[1].Red, 255);
    EXPECT_EQ(c->Colors()[1].Green, 0);
    ASSERT_EQ(c->Fonts().size(), 2u);
    EXPECT_NE(c->RichText().find("{\\f1\\fnil\\fcharset0 arial;}"), std::string::npos);
}

// A text that begins with a digit keeps it: the default paragraph's size is followed by a delimiter, or the digits
// would join "\\fs20" and make the size of the whole message (converted, or shown as it is beyond the limits).
TEST(TBBCode4D, TextoQueComecaPorAlgarismo) {
    const Caso casos[] = {
        {"2 erros encontrados", "\\pard\\ql\\cf1\\f0\\fs20 2 erros encontrados}"},
        {"10", "\\pard\\ql\\cf1\\f0\\fs20 10}"},
        {"[b]1[/b]", "\\pard\\ql\\cf1\\f0\\fs20\\b1 1\\b0 }"},
    };
    for (const auto& c : casos) {
        const std::string rtf = TBBCode4D::ParseBBCode(c.bbcode)->RichText();
        EXPECT_EQ(rtf.substr(rtf.find("\\pard")), c.corpo) << c.bbcode;
    }
    const std::string longo = "7 " + std::string(1 << 20, 'z');
    const std::string rtf = TBBCode4D::ParseBBCode(longo)->RichText();
    EXPECT_EQ(rtf.substr(rtf.find("\\pard"), 24), "\\pard\\ql\\cf1\\f0\\fs20 7 z");
}

TEST(TBBCode4D, TextoVazioETextoLimpo) {
    auto v = TBBCode4D::ParseBBCode("");
    EXPECT_EQ(v->RichText(), "");
    EXPECT_EQ(v->ClearText(), "");

    auto b = TBBCode4D::ParseBBCode("[b]Erro[/b] em [color=red]{x}[/color]\n[0] [i]y[/i]");
    EXPECT_EQ(b->ClearText(), "Erro em {x}\n[0] [i]y[/i]");
    // every tag within a tag loses its tags too, of any name
    EXPECT_EQ(TBBCode4D::ParseBBCode("[b][i]a[/i] [x=1]b[/x][/b]")->ClearText(), "a b");

    auto r = TBBCode4D::ParseRTF("{\\rtf1 x}");
    EXPECT_EQ(r->RichText(), "{\\rtf1 x}");
    EXPECT_EQ(r->BBCode(), "");
    EXPECT_EQ(r->ClearText(), "");
}

TEST(TBBCode4D, AtributoRepetidoFalha) {
    EXPECT_THROW(TBBCode4D::ParseBBCode("[color=\"red\" =\"blue\"]x[/color]"), EBBCodeException);
    // An unquoted value runs to the end of the attribute text, so this is one attribute.
    EXPECT_EQ(Corpo(TBBCode4D::ParseBBCode("[color=red =blue]x[/color]")->RichText()), "x");
}

TEST(TBBCode4D, MensagemDeConsultaIgualAoArquivoDeReferencia) {
    std::ifstream f(std::string(QVOR_TESTS_DIR) + "/Libraries/dados/mensagem_consulta.rtf", std::ios::binary);
    ASSERT_TRUE(f.good());
    const std::string esperado((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto b = TBBCode4D::ParseBBCode(
        "[b][color=0D6EFD]Protocolo:[/color][/b] ABC-1\n\n[b][color=DC3545]Erros:[/color][/b]\n- Código {x} inválido");
    EXPECT_EQ(b->RichText(), esperado);
}

}  // namespace

namespace {

// Beyond the limits (nesting, length, work) the text is shown as it is: escaped, tags as written.
TEST(TBBCode4D, AlemDosLimitesMostraOTextoComoEsta) {
    auto repete = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    struct CasoLimite {
        std::string bbcode;
        bool convertido;
    };
    std::string links = "x";
    for (int i = 0; i < 30; ++i) links = "[url]//a.example.com/" + links + "[/url]";
    const CasoLimite casos[] = {
        {repete("[b]", 31) + "{x}" + repete("[/b]", 31), true},
        {repete("[b]", 32) + "{x}" + repete("[/b]", 32), false},
        {"[i]a[/i]" + repete("[b]", 1000) + "{x}" + repete("[/b]", 1000), false},
        {"[i]a[/i] " + std::string((1 << 20) - 9, 'z'), true},
        {"[i]a[/i] " + std::string(1 << 20, 'z'), false},
        {"[i]a[/i]" + links, false},
    };
    for (const auto& c : casos) {
        auto b = TBBCode4D::ParseBBCode(c.bbcode);
        const std::string corpo = Corpo(b->RichText());
        if (c.convertido) {
            EXPECT_EQ(corpo.rfind("\\i1 ", 0) == 0 || corpo.rfind("\\b1 ", 0) == 0, true) << c.bbcode.substr(0, 60);
        } else {
            std::string escapado;
            for (char ch : c.bbcode) escapado += ch == '{' ? "\\{" : ch == '}' ? "\\}" : std::string(1, ch);
            EXPECT_EQ(corpo, escapado) << c.bbcode.substr(0, 60);
            EXPECT_EQ(b->ClearText(), c.bbcode);
            EXPECT_EQ(b->Fonts(), std::vector<std::string>{"Calibri"});
            EXPECT_EQ(b->Colors().size(), 1u);
        }
    }
}

// The CPU time of this thread: what other processes do on the machine does not count in it.
double TempoDaThread() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The font table grows by one look-up per tag: four times the distinct fonts take about four times as long
// (a scan of the table per tag made it sixteen). The best of three runs of each size is compared.
TEST(TBBCode4D, FontesDistintasEmTempoLinear) {
    auto texto = [](int fontes) {
        std::string r;
        for (int i = 0; i < fontes; ++i) r += "[font=F" + std::to_string(i) + "]a[/font]";
        return r;
    };
    auto melhor = [](const std::string& bbcode, std::size_t fontesEsperadas) {
        double menor = 1e30;
        for (int vez = 0; vez < 3; ++vez) {
            const double ini = TempoDaThread();
            auto b = TBBCode4D::ParseBBCode(bbcode);
            const double s = TempoDaThread() - ini;
            EXPECT_EQ(b->Fonts().size(), fontesEsperadas);
            menor = std::min(menor, s);
        }
        return menor;
    };
    const std::string pequeno = texto(10000), grande = texto(40000);
    ASSERT_LT(grande.size(), std::size_t(1) << 20);  // under the converter's limit: converted, not shown as it is
    const double tPequeno = melhor(pequeno, 10001), tGrande = melhor(grande, 40001);
    EXPECT_LT(tGrande / tPequeno, 8.0) << tPequeno << " s, " << tGrande << " s";
    // the same name in another case is the same font
    auto b = TBBCode4D::ParseBBCode("[font=Arial]a[/font][font=ARIAL]b[/font][font=calibri]c[/font]");
    EXPECT_EQ(b->Fonts(), (std::vector<std::string>{"Calibri", "Arial"}));
}

// The colour table likewise: one look-up per tag, and a colour met again (by name or by value) keeps its number.
TEST(TBBCode4D, CoresDistintasEmTempoLinear) {
    auto texto = [](int cores) {
        std::string r;
        char hexa[8];
        for (int i = 1; i <= cores; ++i) {
            std::snprintf(hexa, sizeof hexa, "#%06X", i);
            r += std::string("[color=") + hexa + "]a[/color]";
        }
        return r;
    };
    auto melhor = [](const std::string& bbcode, std::size_t coresEsperadas) {
        double menor = 1e30;
        for (int vez = 0; vez < 3; ++vez) {
            const double ini = TempoDaThread();
            auto b = TBBCode4D::ParseBBCode(bbcode);
            const double s = TempoDaThread() - ini;
            EXPECT_EQ(b->Colors().size(), coresEsperadas);
            menor = std::min(menor, s);
        }
        return menor;
    };
    const std::string pequeno = texto(10000), grande = texto(40000);
    ASSERT_LT(grande.size(), std::size_t(1) << 20);
    const double tPequeno = melhor(pequeno, 10001), tGrande = melhor(grande, 40001);
    EXPECT_LT(tGrande / tPequeno, 8.0) << tPequeno << " s, " << tGrande << " s";
    auto b = TBBCode4D::ParseBBCode("[color=#FF0000]a[/color][color=red]b[/color][color=#000000]c[/color][color=#00FF00]d[/color]");
    ASSERT_EQ(b->Colors().size(), 3u);  // black first, then red and green once each
    EXPECT_NE(b->RichText().find("\\cf2 a\\cf1 "), std::string::npos) << b->RichText();
    EXPECT_NE(b->RichText().find("\\cf2 b\\cf1 "), std::string::npos) << b->RichText();
    EXPECT_NE(b->RichText().find("\\cf3 d\\cf1 "), std::string::npos) << b->RichText();
}

}  // namespace
