/*
 * Exercises the message routines and the Portuguese text lookups behind their captions. The dialog
 * tests call a routine while a scripted presenter takes the place of the screen, then read back
 * the recorded request: form, text, buttons, title and captions. A scripted answer has to be set
 * before the call it is meant for; without one, the default button answers. The table tests need
 * no presenter and compare lookups by English text and context.
 */
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"
#include "shell/messages/TextosPortugues.h"

#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

#include <gtest/gtest.h>

using namespace qvor::shell;
using qvor::ui::ApresentadorRoteirizado;
using qvor::ui::ApresentadorTemporario;
using qvor::ui::FormaDialogo;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// presenter.
class MensagensTest : public ::testing::Test {
protected:
    ApresentadorRoteirizado dialogos;
    // Has to stay declared after dialogos: it is built from a reference to it, and members are
    // destroyed in reverse order, so it ends while the presenter still exists.
    ApresentadorTemporario instala{dialogos};
    // Captions are indexed by the numeric value of the button, so the enum and the array have to
    // agree in order.
    static std::string Legenda(const qvor::ui::PedidoDialogo& p, Botao b) { return p.legendas[static_cast<int>(b)]; }
};

// In these rows the HTML form needs OK as the only button and a text holding "</" or "/>". A lone
// "</" is enough, while "valor < 10 e > 2" and a slash between spaces stay in the standard dialog,
// and so does the bold text once a second button is present.
TEST_F(MensagensTest, MostraMensagemChoosesTheDialogByTheMarkupRule) {
    struct Caso {
        const char* texto;
        Botoes botoes;
        FormaDialogo forma;
    } casos[] = {
        {"<b>Atenção</b> gravado", Botoes{Botao::OK}, FormaDialogo::HtmlSimples},
        {"<b>Atenção</b> gravado", Botoes{Botao::Sim, Botao::Nao}, FormaDialogo::Padrao},
        {"<b>Atenção</b> gravado", Botoes{Botao::OK, Botao::Cancelar}, FormaDialogo::Padrao},
        {"linha<br/>seguinte", Botoes{Botao::OK}, FormaDialogo::HtmlSimples},
        {"valor < 10 e > 2", Botoes{Botao::OK}, FormaDialogo::Padrao},
        {"sem marcação / nada", Botoes{Botao::OK}, FormaDialogo::Padrao},
        {"fecha </ sem abrir", Botoes{Botao::OK}, FormaDialogo::HtmlSimples},
        {"", Botoes{Botao::OK}, FormaDialogo::Padrao},
    };
    for (const auto& c : casos) {
        // Empties the record, so the count of 1 below belongs to this row alone.
        dialogos.Limpa();
        MostraMensagem(c.texto, TipoDialogo::Informacao, c.botoes);
        // ASSERT leaves the test at once, since the checks below need a recorded request to read.
        ASSERT_EQ(dialogos.Quantidade(), 1u) << c.texto;
        auto p = dialogos.Ultimo();
        EXPECT_EQ(p.forma, c.forma) << c.texto;
        if (c.forma == FormaDialogo::Padrao) {
            EXPECT_EQ(p.texto, c.texto);  // tags shown literally
            EXPECT_EQ(p.botoes, c.botoes);
        } else {
            EXPECT_EQ(p.botoes, Botoes{Botao::OK});
            // The text enters the page body unescaped, directly after the opening body line.
            EXPECT_NE(p.texto.find(std::string("<body>\r\n") + c.texto + "</body>"), std::string::npos);
        }
        // The title follows the dialog type in both forms.
        EXPECT_EQ(p.titulo, "Informação");
    }
}

TEST_F(MensagensTest, SimpleHtmlDialogCarriesItsLineEstimate) {
    // Two breaks and one closing paragraph add up to the estimate of 4; the letters add nothing.
    MostraMensagem("a<br>b<br/>c</p>", TipoDialogo::Aviso, Botoes{Botao::OK});
    auto p = dialogos.Ultimo();
    EXPECT_EQ(p.linhas, 4);
    EXPECT_EQ(p.titulo, "Aviso");
    EXPECT_EQ(Legenda(p, Botao::OK), "Ok");
}

TEST_F(MensagensTest, MensagemOKAndPerguntaMensagem) {
    MensagemOK("Gravado", TipoDialogo::Aviso);
    auto p = dialogos.Ultimo();
    EXPECT_EQ(p.titulo, "Aviso");
    EXPECT_EQ(p.botoes, Botoes{Botao::OK});
    EXPECT_EQ(p.botoes.Quantidade(), 1);
    EXPECT_EQ(Legenda(p, Botao::OK), "Ok");

    // Enter at once chooses the default button
    ResultadoModal r = PerguntaMensagem("Exclui?", TipoDialogo::Confirmacao, {Botao::Sim, Botao::Nao}, Botao::Nao);
    EXPECT_EQ(r, ResultadoModal::Nao);
    // Pins the number as well as the name, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(r), 7);
    p = dialogos.Ultimo();
    EXPECT_EQ(p.titulo, "Confirme");
    EXPECT_EQ(Legenda(p, Botao::Sim), "&Sim");
    EXPECT_EQ(Legenda(p, Botao::Nao), "&Não");

    dialogos.Responde(ResultadoModal::Sim);
    EXPECT_EQ(PerguntaMensagem("Exclui?", TipoDialogo::Confirmacao, {Botao::Sim, Botao::Nao}, Botao::Sim),
              ResultadoModal::Sim);
}

TEST_F(MensagensTest, DefaultButtonOfTheRoutinesAndLineBreak) {
    // OK is preferred to Sim. With neither present the result is Repetir, although {Abortar,
    // Ignorar} does not hold it, so a caller must not assume that the default belongs to its set.
    EXPECT_EQ(PadraoDasRotinas({Botao::Sim, Botao::OK}), Botao::OK);
    EXPECT_EQ(PadraoDasRotinas({Botao::Sim, Botao::Nao}), Botao::Sim);
    EXPECT_EQ(PadraoDasRotinas({Botao::Abortar, Botao::Ignorar}), Botao::Repetir);
    EXPECT_EQ(QuebraLinha(), "\r");
    MostraMensagem("um" + QuebraLinha() + "dois", TipoDialogo::Erro, {Botao::OK});
    EXPECT_EQ(dialogos.Ultimo().texto, "um\rdois");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Erro");
}

TEST(TextosPortugues, TableAndContexts) {
    const auto& t = TabelaTraducoes();
    // The totals are pinned, so adding or removing an entry means updating them. The 18 dialog and
    // 10 button texts leave 294 of the 322 for other contexts.
    EXPECT_EQ(t.size(), 322u);
    int dialogo = 0, botao = 0;
    for (const auto& e : t) {
        EXPECT_FALSE(e.ingles.empty());
        dialogo += e.contexto == ContextoTexto::Dialogo;
        botao += e.contexto == ContextoTexto::Botao;
    }
    EXPECT_EQ(dialogo, 18);
    EXPECT_EQ(botao, 10);

    // One English text can have a translation per context: "OK" gives "Ok" in a message dialog and
    // "OK" on a button. A text that the table lacks comes back unchanged.
    struct Caso {
        const char* ingles;
        ContextoTexto ctx;
        const char* portugues;
    } casos[] = {
        {"OK", ContextoTexto::Dialogo, "Ok"},
        {"OK", ContextoTexto::Botao, "OK"},
        {"&Abort", ContextoTexto::Dialogo, "&Abortar"},
        {"Abort", ContextoTexto::Botao, "Abortar"},
        // a message-dialog text asked for anywhere else still reads in Portuguese
        {"&Abort", ContextoTexto::Botao, "&Abortar"},
        {"Help", ContextoTexto::Botao, "Ajuda"},
        {"No help available", ContextoTexto::Geral, "Não há arquivo de ajuda"},
        {"N&o to All", ContextoTexto::Dialogo, "N&ão para Todos"},
        {"Space", ContextoTexto::Geral, "Espaço"},
        {"Ctrl+", ContextoTexto::Geral, "Ctrl+"},
        {"Enter", ContextoTexto::Geral, "Enter"},
        {"Value must be between %d and %d", ContextoTexto::Geral, "O valor deve estar entre %d e %d"},
        {"The specified directory does not exist. Create it?", ContextoTexto::Geral,
         "O diretório informado não existe. Deseja criá-lo?"},
        {"Invalid ImageList", ContextoTexto::Geral, "ImageList inváliad"},
        {"An error returned from DDE  ($0%x)", ContextoTexto::Geral, "Um erro foi retornado do DDE  ($0%x)"},
        {"Reset all usage data?", ContextoTexto::Geral, "Resetar todos os dados de uso?"},
        {"Error loading previously saved settings file: %s\r\nWould you like to delete it?", ContextoTexto::Geral,
         "Erro ao carregar o arquivo de configurações salvo anteriormente: %s\r\nDeseja excluí-lo?"},
        {"Some text the library never had", ContextoTexto::Geral, "Some text the library never had"},
    };
    for (const auto& c : casos) EXPECT_EQ(TraduzTextoBiblioteca(c.ingles, c.ctx), c.portugues) << c.ingles;

    // The two caption functions differ by context: the message caption carries the "&" access key,
    // as in "&Abortar", and the standalone one does not.
    EXPECT_EQ(LegendaBotaoMensagem(Botao::OK), "Ok");
    EXPECT_EQ(LegendaBotaoAvulso(Botao::OK), "OK");
    EXPECT_EQ(LegendaBotaoAvulso(Botao::Abortar), "Abortar");
    EXPECT_EQ(LegendaBotaoMensagem(Botao::Abortar), "&Abortar");
    EXPECT_EQ(LegendaBotaoMensagem(Botao::SimParaTodos), "Sim para &Todos");
    EXPECT_EQ(LegendaBotaoMensagem(Botao::Fechar), "&Fechar");
    DefineTituloAplicacao("Murave (Layout 2026)");
    EXPECT_EQ(LegendaTipoDialogo(TipoDialogo::Personalizado), "Murave (Layout 2026)");
    // The title outlives this test, and no fixture restores it here, so it is cleared by hand.
    // Failed EXPECT checks do not leave the function, so this line is still reached.
    DefineTituloAplicacao("");
}

}  // namespace
