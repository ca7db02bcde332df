/*
 * Wraps message fragments in complete HTML pages and hands them to the dialog presenter in force.
 * ShowFormatado takes its caption, style, default button and copy text from the caller, while Show
 * derives caption, default button and a line estimate from the message itself. The estimate is a
 * weighted count of closing tags, breaks and padding rules in the text.
 */
#include "shell/messages/MessageDlgHTMLUtil.h"

#include "shell/messages/Mensagens.h"
#include "shell/messages/TextosPortugues.h"

#include <cmath>

namespace qvor::shell {

// Works on the distance to the floor, so negatives follow the same rule: 2.5 gives 2, 3.5 gives 4
// and -1.5 gives -2.
long ArredondaPar(double x) {
    double f = std::floor(x);
    double d = x - f;
    if (d > 0.5) return static_cast<long>(f) + 1;
    if (d < 0.5) return static_cast<long>(f);
    long n = static_cast<long>(f);
    return (n % 2 == 0) ? n : n + 1;
}

namespace {

// Counts literal, non-overlapping occurrences. `sub` must not be empty, since the search advances
// by its length.
int Conta(const std::string& s, const std::string& sub) {
    int n = 0;
    for (std::size_t p = s.find(sub); p != std::string::npos; p = s.find(sub, p + sub.size())) ++n;
    return n;
}

void PreencheLegendas(ui::PedidoDialogo& p) {
    for (int i = 0; i < ui::QuantidadeBotoes; ++i)
        if (p.botoes.Contem(static_cast<ui::Botao>(i)))
            p.legendas[i] = LegendaBotaoMensagem(static_cast<ui::Botao>(i));
}

}  // namespace

// `css` comes after the base rules, so at equal specificity the caller's rules win.
std::string TQVORMsgDlgHTMLUtil::PaginaFormatada(const std::string& corpoHtml, const std::string& css) {
    std::string p = "<!DOCTYPE html>\r\n";
    p += "<html lang=\"pt-br\"><head><meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">"
         "<meta charset=\"utf-8\"><style>"
         "html,body{margin:0;padding:0;background:#fff}html{overflow-x:hidden;overflow-y:auto}"
         "#qvormsgraiz{padding:12px 14px 4px}";
    p += css;
    p += "</style></head><body><div id=\"qvormsgraiz\">";
    p += corpoHtml;
    p += "</div></body></html>";
    return p;
}

std::string TQVORMsgDlgHTMLUtil::PaginaSimples(const std::string& corpoMsg) {
    // A text that already holds a body tag is taken as a full page and is not wrapped again.
    if (corpoMsg.find("<body>") != std::string::npos) return corpoMsg;
    std::string p;
    p += "<!DOCTYPE html>\r\n";
    p += "<html lang=\"pt-br\">\r\n";
    p += "<head>\r\n";
    p += "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\r\n";
    p += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\r\n";
    p += "    <title>Mensagem</title>\r\n";
    p += "<style>* { font-family: 'Segoe UI', Tahoma, Geneva, Verdana, sans-serif; font-size: small; }</style>\r\n";
    p += "</head>\r\n";
    p += "<body>\r\n";
    p += corpoMsg;
    p += "</body>\r\n</html>";
    return p;
}

// Each term is rounded separately before being added, so the sum differs from rounding once at the
// end. Three "</li>" give 1.5, rounded to 2; five give 2.5, also 2; one "</h2>" gives 3.2, so 3.
// The weights are in lines: a paragraph end counts 2, a table row 1.
int TQVORMsgDlgHTMLUtil::ContarLinhas(const std::string& s) {
    auto n = [&](const char* sub) { return Conta(s, sub); };
    long r = n("<br/>") + n("<br>") +
             2 * (n("<hr/>") + n("<hr>") + n("</ul>") + n("</ol>") + n("</p>")) + n("</tr>") + 2 * n("</table>");
    r += ArredondaPar(0.5 * n("</li>"));
    r += ArredondaPar(0.5 * n("padding: 5"));
    r += ArredondaPar(n("padding: 10"));
    r += ArredondaPar(0.5 * n("padding-top:"));
    r += ArredondaPar(0.5 * n("padding-bottom:"));
    r += ArredondaPar(2 * n("</h1>") * 2.5);
    r += ArredondaPar(2 * n("</h2>") * 1.6);
    r += ArredondaPar(2 * n("</h3>") * 1.5);
    r += ArredondaPar(2 * n("</h4>") * 1.1);
    r += ArredondaPar(2 * n("</h5>"));
    return static_cast<int>(r);
}

ui::ResultadoModal TQVORMsgDlgHTMLUtil::ShowFormatado(const std::string& corpoHtml, const std::string& css,
                                                      const std::string& titulo, ui::TipoDialogo tipo,
                                                      ui::Botoes botoes, ui::Botao botaoPadrao,
                                                      const std::string& textoCopia, bool ciencia) {
    ui::PedidoDialogo p;
    p.forma = ui::FormaDialogo::HtmlFormatado;
    p.tipo = tipo;
    p.titulo = titulo.empty() ? LegendaTipoDialogo(tipo) : titulo;
    p.texto = PaginaFormatada(corpoHtml, css);
    p.css = css;
    p.botoes = botoes;
    p.padrao = botaoPadrao;
    p.textoCopia = textoCopia;
    p.ciencia = ciencia;
    PreencheLegendas(p);
    return ui::ApresentadorAtual().Mostrar(p);
}

ui::ResultadoModal TQVORMsgDlgHTMLUtil::Show(const std::string& corpoMsg, ui::TipoDialogo tipo, ui::Botoes botoes) {
    ui::PedidoDialogo p;
    p.forma = ui::FormaDialogo::HtmlSimples;
    p.tipo = tipo;
    p.titulo = LegendaTipoDialogo(tipo);
    // Counted on the message as received, before the page is put around it.
    p.linhas = ContarLinhas(corpoMsg);
    p.texto = PaginaSimples(corpoMsg);
    p.botoes = botoes;
    p.padrao = PadraoDasRotinas(botoes);
    PreencheLegendas(p);
    return ui::ApresentadorAtual().Mostrar(p);
}

}  // namespace qvor::shell
