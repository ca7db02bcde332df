/*
 * Builds a message step by step, renders it as HTML for the dialog and as plain text for copying,
 * and shows it. The chained calls only fill in one shared TQVORMsg; nothing is rendered until
 * Exibir, which works out the effective buttons and default, calls both renderers and turns a
 * closed dialog into an answer the caller can handle. A message destroyed without being shown is
 * reported on the debug output. The application title and that output are process-wide and guarded
 * by one mutex.
 */
#include "shell/messages/QVORMsg.h"

#include "platform/os/Caminho.h"
#include "platform/os/Marcacao.h"
#include "shell/messages/ExpressaoRegular.h"
#include "shell/messages/MessageDlgHTMLUtil.h"

#include <iostream>
#include <mutex>

namespace qvor::shell {

// ---------------------------------------------------------------------------------------------------------
// Vocabulary

const char* ModificadorTipo(TQVORMsgTipo t) {
    // These words become the suffix of the "qvor-msg--" class, so they must match the selectors in
    // EstiloMensagem. Only erro, aviso and sucesso have band colours of their own there; info and
    // pergunta keep the base blue.
    switch (t) {
        case tmInfo: return "info";
        case tmSucesso: return "sucesso";
        case tmAviso: return "aviso";
        case tmErro: return "erro";
        case tmPergunta: return "pergunta";
    }
    return "info";
}

TipoDialogo TipoDialogoDe(TQVORMsgTipo t) {
    switch (t) {
        case tmInfo:
        // Success shares the information kind; its green look comes from the HTML class and the
        // icon instead.
        case tmSucesso: return TipoDialogo::Informacao;
        case tmAviso: return TipoDialogo::Aviso;
        case tmErro: return TipoDialogo::Erro;
        case tmPergunta: return TipoDialogo::Confirmacao;
    }
    return TipoDialogo::Informacao;
}

const char* RotuloOperacao(TQVORMsgOperacao o) {
    switch (o) {
        // The empty label makes TextoOperacao return nothing, which hides the operation in both
        // renderings.
        case opNenhuma: return "";
        case opValidacaoCampo: return "Validação do campo";
        case opValidacaoGravar: return "Validação ao gravar";
        case opGravacao: return "Gravação";
        case opInclusao: return "Inclusão";
        case opAlteracao: return "Alteração";
        case opExclusao: return "Exclusão";
        case opProcessamento: return "Processamento";
        case opConsulta: return "Consulta";
        case opEnvio: return "Envio";
        case opAnexo: return "Anexo de arquivo";
        case opImportacao: return "Importação";
        case opRelatorio: return "Relatório";
        case opAbertura: return "Abertura da tela";
        case opErroNaoTratado: return "Erro não tratado";
        case opFiltro: return "Filtro";
    }
    return "";
}

const char* RotuloRegra(TQVORMsgRegra r) {
    switch (r) {
        case rgFixa: return "Regra do sistema";
        case rgLegal: return "Norma";
        case rgBanco: return "Banco de dados";
    }
    return "";
}

// ---------------------------------------------------------------------------------------------------------
// Application title and debugger channel

namespace {

// Guards g_titulo and g_saida. It is not recursive, so no code that takes it again may run while
// it is held.
std::mutex g_mx;
std::string g_titulo;
std::function<void(const std::string&)> g_saida;

// The drawings are inline SVG, so the page needs no image file. The empty string after the switch
// only serves a value outside the enumerators.
const char* IconeTipo(TQVORMsgTipo t) {
    switch (t) {
        case tmInfo:
            return R"(<svg width="22" height="22" viewBox="0 0 32 32" aria-hidden="true">)"
                   R"(<circle cx="16" cy="16" r="15" fill="#1c6fd1"/>)"
                   R"(<rect x="14.5" y="13" width="3" height="11" rx="1.5" fill="#fff"/>)"
                   R"(<circle cx="16" cy="8.5" r="2" fill="#fff"/></svg>)";
        case tmSucesso:
            return R"(<svg width="22" height="22" viewBox="0 0 32 32" aria-hidden="true">)"
                   R"(<circle cx="16" cy="16" r="15" fill="#2e8b3d"/>)"
                   R"(<path d="M9 16.5l4.5 4.5L23 11.5" fill="none" stroke="#fff" stroke-width="3" )"
                   R"(stroke-linecap="round" stroke-linejoin="round"/></svg>)";
        case tmAviso:
            return R"(<svg width="22" height="22" viewBox="0 0 32 32" aria-hidden="true">)"
                   R"(<path d="M16 3L30 28H2Z" fill="#f2b600" stroke="#c99700" stroke-width="1.5" )"
                   R"(stroke-linejoin="round"/>)"
                   R"(<rect x="14.5" y="11" width="3" height="10" rx="1.5" fill="#000"/>)"
                   R"(<circle cx="16" cy="24.5" r="1.8" fill="#000"/></svg>)";
        case tmErro:
            return R"(<svg width="22" height="22" viewBox="0 0 32 32" aria-hidden="true">)"
                   R"(<circle cx="16" cy="16" r="15" fill="#d13438"/>)"
                   R"(<path d="M11 11L21 21M21 11L11 21" stroke="#fff" stroke-width="3" )"
                   R"(stroke-linecap="round"/></svg>)";
        case tmPergunta:
            return R"(<svg width="22" height="22" viewBox="0 0 32 32" aria-hidden="true">)"
                   R"(<circle cx="16" cy="16" r="15" fill="#1c6fd1"/>)"
                   R"(<path d="M12 12.5a4 4 0 1 1 6 3.5c-1.3.8-2 1.6-2 3v1" fill="none" stroke="#fff" )"
                   R"(stroke-width="3" stroke-linecap="round"/>)"
                   R"(<circle cx="16" cy="24.5" r="1.8" fill="#fff"/></svg>)";
    }
    return "";
}

const char* IconeFala() {
    return R"(<svg width="22" height="22" viewBox="0 0 22 22" aria-hidden="true">)"
           R"(<circle cx="11" cy="11" r="11" fill="#5f6b78"/>)"
           R"(<path d="M6 6.5h10a1 1 0 0 1 1 1v5a1 1 0 0 1-1 1h-5l-3 3v-3H6a1 1 0 0 1-1-1v-5a1 1 0 0 1 1-1z" )"
           R"(fill="#fff"/></svg>)";
}

void SubstituiTodos(std::string& s, const std::string& de, const std::string& para) {
    if (de.empty()) return;
    std::size_t pos = 0;
    while ((pos = s.find(de, pos)) != std::string::npos) {
        s.replace(pos, de.size(), para);
        // Continues after the inserted text. Without this, replacing "\n" with "\r\n" would find
        // its own "\n" again and never end.
        pos += para.size();
    }
}

// Line breaks normalised to CR LF.
std::string NormalizaQuebras(std::string s) {
    // The order matters. "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc", then "a\r\nb\r\nc";
    // turning lone "\r" first would make two breaks out of each CR LF pair.
    SubstituiTodos(s, "\r\n", "\n");
    SubstituiTodos(s, "\r", "\n");
    SubstituiTodos(s, "\n", "\r\n");
    return s;
}

// Gives, for example, Gravação “Data” for opGravacao with the field "Data". A field without an
// operation is ignored, because the label is empty.
std::string TextoOperacao(const TQVORMsg& m) {
    std::string r = RotuloOperacao(m.FOperacao);
    if (!r.empty() && !m.FCampo.empty()) r += " \u201C" + m.FCampo + "\u201D";
    return r;
}

}  // namespace

std::string TituloAplicacao() {
    std::lock_guard lk(g_mx);
    return g_titulo;
}

void DefineTituloAplicacao(const std::string& titulo) {
    std::lock_guard lk(g_mx);
    g_titulo = titulo;
}

// An empty function sends the output back to the standard error stream.
void DefineSaidaDepuracao(std::function<void(const std::string&)> saida) {
    std::lock_guard lk(g_mx);
    g_saida = std::move(saida);
}

void EscreveDepuracao(const std::string& linha) {
    std::function<void(const std::string&)> f;
    {
        // The function is copied under the lock and called after it is released, so an output
        // routine may itself call TituloAplicacao or DefineSaidaDepuracao without a deadlock.
        std::lock_guard lk(g_mx);
        f = g_saida;
    }
    if (f) f(linha);
    else std::cerr << linha << '\n';
}

// ---------------------------------------------------------------------------------------------------------
// Text helpers

std::string EscapaHTML(const std::string& s) { return os::EscapaMarcacao(s); }

// Keeps a few formatting tags and shows other tags as text. "<STRONG>5 < 6</strong>" becomes "<b>5
// &lt; 6</b>". A tag with attributes does not match the patterns, so it appears literally. The
// work goes in three stages whose order must hold: tags to markers, remaining angle brackets to
// entities, markers back to tags.
std::string FiltraMarcacao(const std::string& s) {
    struct Par {
        const char* tag;
        const char* canonica;
    };
    // strong and em are folded into b and i, so only four canonical names have to be restored at
    // the end. A tag added here with a new canonical name also needs its own pair of restoring
    // lines below.
    static const Par pares[] = {{"b", "b"}, {"strong", "b"}, {"i", "i"}, {"em", "i"}, {"u", "u"}, {"br", "br"}};
    // Private-use characters stand for the kept tags while the rest is escaped.
    auto marcador = [](const char* canonica, bool fecha) {
        // The marker holds no angle bracket, which is what lets it pass through the escaping
        // untouched. The sign after the first character tells an opening tag from a closing one.
        std::string m = "\uE000";
        m += fecha ? '/' : '+';
        m += canonica;
        m += "\uE001";
        return m;
    };
    struct Filtro {
        ExpressaoRegular fecha, abre;
        std::string mFecha, mAbre;
    };
    // The patterns are compiled once, on the first call, and are then only read.
    static const std::vector<Filtro> filtros = [&] {
        std::vector<Filtro> v;
        for (const Par& p : pares)
            v.push_back({ExpressaoRegular(std::string("</") + p.tag + "\\s*/?>", true),
                         ExpressaoRegular(std::string("<") + p.tag + "\\s*/?>", true), marcador(p.canonica, true),
                         marcador(p.canonica, false)});
        return v;
    }();
    std::string r = s;
    for (const Filtro& f : filtros) {
        r = f.fecha.Substitui(r, f.mFecha);
        r = f.abre.Substitui(r, f.mAbre);
    }
    // Must come after the tags became markers and before they are restored; otherwise the kept
    // tags would be escaped too.
    SubstituiTodos(r, "<", "&lt;");
    SubstituiTodos(r, ">", "&gt;");
    SubstituiTodos(r, marcador("b", false), "<b>");
    SubstituiTodos(r, marcador("b", true), "</b>");
    SubstituiTodos(r, marcador("i", false), "<i>");
    SubstituiTodos(r, marcador("i", true), "</i>");
    SubstituiTodos(r, marcador("u", false), "<u>");
    SubstituiTodos(r, marcador("u", true), "</u>");
    SubstituiTodos(r, marcador("br", false), "<br>");
    // A closing br also counts as a line break.
    SubstituiTodos(r, marcador("br", true), "<br>");
    // The pair goes first so that CR LF gives one break, not two. Line breaks are handled after
    // the escaping because they insert real tags.
    SubstituiTodos(r, "\r\n", "<br>");
    SubstituiTodos(r, "\r", "<br>");
    SubstituiTodos(r, "\n", "<br>");
    return r;
}

// The plain counterpart of FiltraMarcacao: br becomes a line break, the other formatting tags
// vanish and their content stays. "<b>Total</b><br>10" becomes "Total", CR LF, "10". Tags outside
// the list remain as typed, just as the HTML form shows them as text.
std::string FormaSimples(const std::string& s) {
    static const ExpressaoRegular br("<br\\s*/?>", true);
    static const ExpressaoRegular tags("</?(b|strong|i|em|u)\\s*/?>", true);
    std::string r = br.Substitui(s, "\r\n");
    r = tags.Substitui(r, "");
    return NormalizaQuebras(r);
}

// "Cadastros > Clientes | Fiscal" gives three steps. Empty pieces are dropped, so an empty path,
// or one made only of separators, gives no steps and ParaHTML leaves out the footer.
std::vector<std::string> PassosCaminho(const std::string& caminho) {
    static const ExpressaoRegular sep("\\s*(?:->|\u2192|\u203A|\u00BB|>|\\|)\\s*");
    std::vector<std::string> r;
    for (const std::string& p : sep.Divide(caminho)) {
        std::string t = os::Aparar(p);
        if (!t.empty()) r.push_back(t);
    }
    return r;
}

// Accepts CR, LF and CR LF, also mixed. The result has one element more than there are breaks: an
// empty text gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> DivideLinhas(const std::string& s) {
    std::vector<std::string> r;
    std::string atual;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r' || c == '\n') {
            r.push_back(atual);
            atual.clear();
            // Skips the LF of a pair, which would otherwise count as a second break.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            atual += c;
        }
    }
    r.push_back(atual);
    return r;
}

// The class names here and those written by ParaHTML must change together. The string is static,
// so the returned reference stays valid and the text is built once.
const std::string& EstiloMensagem() {
    static const std::string css =
        ".qvor-msg{font-family:'Segoe UI',Tahoma,sans-serif;color:#1f1f1f;font-size:12px;line-height:1.45}"
        ".qvor-msg__texto{margin:0}"
        ".qvor-msg__itens{margin:8px 0 0;padding:6px 10px 6px 26px;background:#f7f7f7;border:1px solid #e4e4e4;"
        "max-height:150px;overflow:auto}"
        ".qvor-msg__itens li{margin:1px 0}"
        ".qvor-msg__mais{color:#666;font-style:italic;list-style:none;margin-left:-14px}"
        ".qvor-msg__ajuda{margin:10px 0 0;font-size:11.5px;color:#444}"
        ".qvor-msg__rotulo{color:#666;margin-right:4px}"
        ".qvor-msg__caminho{background:#eef3f8;border:1px solid #c9d6e3;border-radius:3px;padding:1px 8px;"
        "color:#123;line-height:1.5}"
        ".qvor-msg__sep{color:#7a8794;margin:0 6px}"
        ".qvor-msg__detalhe{margin-top:10px;font-size:11px}"
        ".qvor-msg__detalhe pre{white-space:pre-wrap;word-wrap:break-word;word-break:break-word;"
        "background:#f6f6f6;border:1px solid #e3e3e3;border-left:3px solid #b9b9b9;padding:6px 8px;"
        "margin:3px 0 0;font:11px/1.4 Consolas,monospace;color:#2b2b2b}"
        ".qvor-msg--erro .qvor-msg__detalhe pre{border-left-color:#d13438}"
        ".qvor-msg--faixa .qvor-msg__faixa{display:flex;align-items:center;margin:-2px 0 10px;padding:8px 10px;"
        "font-size:14px;font-weight:600;border-radius:2px;background:#eaf2fb;color:#123a66}"
        ".qvor-msg--faixa.qvor-msg--erro .qvor-msg__faixa{background:#fde7e9;color:#7d1a1f}"
        ".qvor-msg--faixa.qvor-msg--aviso .qvor-msg__faixa{background:#fff4ce;color:#5c4100}"
        ".qvor-msg--faixa.qvor-msg--sucesso .qvor-msg__faixa{background:#dff6dd;color:#0f4a14}"
        ".qvor-msg--faixa .qvor-msg__faixa svg{flex:none;margin-right:8px}"
        ".qvor-msg__faixa-op{margin-left:auto;padding-left:12px;font-weight:400;font-size:11px;opacity:.85;"
        "white-space:nowrap}"
        ".qvor-msg__corpo{padding:0 2px}"
        ".qvor-msg__rodape{margin-top:10px;padding-top:8px;border-top:1px solid #e6e6e6}"
        ".qvor-msg__rodape .qvor-msg__ajuda{margin:0}"
        ".qvor-msg__regra{margin:8px 0 0;padding:4px 8px;background:#f7f8fa;border:1px solid #e3e6ea;"
        "border-left:3px solid #9aa5b1;font-size:11px;line-height:1.45;color:#2b2b2b}"
        ".qvor-msg__regra-item{margin:2px 0}"
        ".qvor-msg__regra-origem{color:#6b7480;font-weight:600;margin-right:5px}"
        ".qvor-msg__chat{margin:12px 0 0}"
        ".qvor-msg__fala{display:table;border-collapse:separate}"
        ".qvor-msg__avatar{display:table-cell;vertical-align:top;width:22px;padding:1px 8px 0 0}"
        ".qvor-msg__avatar svg{display:block}"
        ".qvor-msg__copiar a{color:#0067c0;text-decoration:none;font-size:12px;margin-left:4px}"
        ".qvor-msg__copiar a:hover{text-decoration:underline}"
        ".qvor-msg__balao{display:table-cell;vertical-align:top;margin:0;padding:5px 11px;background:#eef1f4;"
        "border:1px solid #dde2e8;border-radius:2px 12px 12px 12px;color:#1f1f1f;font-size:12px}"
        ".qvor-msg__ciencia{display:table;margin:10px 0 0 auto;max-width:85%;padding:6px 11px;"
        "background:#d13438;border:1px solid #a4262c;border-radius:12px 2px 12px 12px;color:#fff;"
        "font-weight:600;cursor:pointer}"
        ".qvor-msg__ciencia input{vertical-align:middle;margin:0 6px 2px 0;cursor:pointer}";
    return css;
}

// ---------------------------------------------------------------------------------------------------------
// TQVORMsg

TQVORMsg::TQVORMsg(TQVORMsgTipo tipo, std::string assunto, std::string texto)
    : FTipo(tipo), FAssunto(std::move(assunto)), FTexto(std::move(texto)) {
    // Only a starting set: Perguntar and Botoes may replace it later.
    FBotoes = tipo == tmPergunta ? ui::Botoes{Botao::Sim, Botao::Nao} : ui::Botoes{Botao::OK};
}

TQVORMsg::~TQVORMsg() {
    // Runs when the last handle to the message is gone, which is how a chain without its final
    // call shows up. The output function must not throw here, since an exception leaving a
    // destructor ends the program.
    if (!FExibida) EscreveDepuracao("QVORMsg montada e não exibida (falta o .Exibir): " + FAssunto);
}

// The message is held by a shared pointer so that the handles returned by the chained calls all
// work on the same object.
IQVORMsg NovaMsg(TQVORMsgTipo tipo, const std::string& assunto, const std::string& texto) {
    return IQVORMsg(std::make_shared<TQVORMsg>(tipo, assunto, texto));
}
IQVORMsg MsgInfo(const std::string& a, const std::string& t) { return NovaMsg(tmInfo, a, t); }
IQVORMsg MsgSucesso(const std::string& a, const std::string& t) { return NovaMsg(tmSucesso, a, t); }
IQVORMsg MsgAviso(const std::string& a, const std::string& t) { return NovaMsg(tmAviso, a, t); }
IQVORMsg MsgErro(const std::string& a, const std::string& t) { return NovaMsg(tmErro, a, t); }

IQVORMsg IQVORMsg::Itens(const std::vector<std::string>& itens) {
    // Replaces the earlier list; a second call does not add to it.
    m_->FItens = itens;
    return *this;
}

IQVORMsg IQVORMsg::ItensLinhas(const std::string& linhas) {
    // "a\nb\n" gives two items. Only one empty line is removed, so "a\n\n" keeps an empty item
    // after "a", and an empty text gives no items and no list.
    std::vector<std::string> v = DivideLinhas(linhas);
    // a string list ends its last line with a line break: no empty line after it
    if (!v.empty() && v.back().empty()) v.pop_back();
    m_->FItens = v;
    return *this;
}

IQVORMsg IQVORMsg::Operacao(TQVORMsgOperacao operacao, const std::string& campo) {
    m_->FOperacao = operacao;
    m_->FCampo = campo;
    return *this;
}

IQVORMsg IQVORMsg::Regra(TQVORMsgRegra origem, const std::string& texto) {
    // Rules accumulate, unlike the other parts, and are shown in the order they were added.
    m_->FRegras.emplace_back(origem, texto);
    return *this;
}

IQVORMsg IQVORMsg::Perguntar(const std::string& pergunta) {
    m_->FPerguntar = pergunta;
    // Buttons set through Botoes win whichever call comes first: an earlier call is seen in the
    // flag, a later one overwrites this set.
    if (!m_->FBotoesDefinidos) m_->FBotoes = ui::Botoes{Botao::Sim, Botao::Nao};
    return *this;
}

// A non-empty text does more than add a checkbox: it may add a Cancelar button, moves the default
// away from confirming and tells the dialog to guard the confirming button.
IQVORMsg IQVORMsg::Ciencia(const std::string& texto) {
    m_->FCiencia = texto;
    return *this;
}

IQVORMsg IQVORMsg::Ajuda(const std::string& caminho) {
    m_->FAjuda = caminho;
    return *this;
}

IQVORMsg IQVORMsg::Detalhe(const std::string& texto) {
    m_->FDetalhe = texto;
    return *this;
}

IQVORMsg IQVORMsg::Botoes(ui::Botoes botoes) {
    m_->FBotoes = botoes;
    m_->FBotoesDefinidos = true;
    return *this;
}

IQVORMsg IQVORMsg::Padrao(Botao botao) {
    // Stored without a check, because the buttons may still change; BotaoPadraoEfetivo ignores it
    // when the final set does not hold it.
    m_->FPadrao = botao;
    m_->FPadraoDefinido = true;
    return *this;
}

// Puts together the fragment that ShowFormatado wraps in a page: a coloured band, the body and an
// optional footer. Free texts go through FiltraMarcacao and may carry simple formatting; subject,
// operation, detail and help path go through EscapaHTML, so tags in them are shown literally.
// Empty optional parts leave no element behind.
std::string IQVORMsg::ParaHTML() const {
    const TQVORMsg& m = *m_;
    std::string h;
    h += "<div class=\"qvor-msg qvor-msg--";
    h += ModificadorTipo(m.FTipo);
    h += " qvor-msg--faixa\">";

    h += "<div class=\"qvor-msg__faixa\">";
    h += IconeTipo(m.FTipo);
    h += "<span>" + EscapaHTML(m.FAssunto) + "</span>";
    std::string op = TextoOperacao(m);
    if (!op.empty()) h += "<span class=\"qvor-msg__faixa-op\">" + EscapaHTML(op) + "</span>";
    h += "</div>";

    h += "<div class=\"qvor-msg__corpo\">";
    h += "<p class=\"qvor-msg__texto\">" + FiltraMarcacao(m.FTexto) + "</p>";
    if (!m.FItens.empty()) {
        h += "<ul class=\"qvor-msg__itens\">";
        // With 15 items the list shows 12 and then "e mais 3". The limit applies to the screen
        // only; ParaTexto writes every item.
        const std::size_t limite = 12;
        for (std::size_t i = 0; i < m.FItens.size() && i < limite; ++i)
            h += "<li>" + FiltraMarcacao(m.FItens[i]) + "</li>";
        if (m.FItens.size() > limite)
            h += "<li class=\"qvor-msg__mais\">e mais " + std::to_string(m.FItens.size() - limite) + "</li>";
        h += "</ul>";
    }
    if (!m.FRegras.empty()) {
        h += "<div class=\"qvor-msg__regra\">";
        for (const auto& [origem, texto] : m.FRegras) {
            h += "<p class=\"qvor-msg__regra-item\"><span class=\"qvor-msg__regra-origem\">";
            h += EscapaHTML(RotuloRegra(origem));
            h += ":</span>" + FiltraMarcacao(texto) + "</p>";
        }
        h += "</div>";
    }
    if (!m.FDetalhe.empty()) {
        std::vector<std::string> linhas = DivideLinhas(m.FDetalhe);
        std::string visiveis;
        // Shows at most eight lines. They are cut before escaping, so an entity cannot be split.
        for (std::size_t i = 0; i < linhas.size() && i < 8; ++i) {
            if (i) visiveis += '\n';
            visiveis += linhas[i];
        }
        std::string pre = EscapaHTML(visiveis);
        if (linhas.size() > 8) {
            // A detail of 10 lines ends with "(+2 linhas ...". The hint holds because Exibir
            // passes ParaTexto, with the whole detail, as the text to copy.
            std::string extra = "(+" + std::to_string(linhas.size() - 8) +
                                " linhas \u2014 \"Copiar mensagem\" leva o texto inteiro)";
            pre += "\n" + EscapaHTML(extra);
        }
        h += "<div class=\"qvor-msg__detalhe\"><span class=\"qvor-msg__rotulo\">Detalhe técnico</span><pre>" + pre +
             "</pre></div>";
    }
    if (!m.FPerguntar.empty()) {
        h += "<div class=\"qvor-msg__chat\"><div class=\"qvor-msg__fala\"><span class=\"qvor-msg__avatar\">";
        h += IconeFala();
        h += "</span><p class=\"qvor-msg__balao\">" + FiltraMarcacao(m.FPerguntar) + "</p></div></div>";
    }
    if (!m.FCiencia.empty())
        h += "<label class=\"qvor-msg__ciencia\"><input type=\"checkbox\">" + FiltraMarcacao(m.FCiencia) + "</label>";
    // Closes the body, so the help footer below is its sibling inside the outer block.
    h += "</div>";

    std::vector<std::string> passos = PassosCaminho(m.FAjuda);
    if (!passos.empty()) {
        h += "<div class=\"qvor-msg__rodape\"><p class=\"qvor-msg__ajuda\"><span class=\"qvor-msg__rotulo\">Onde "
             "resolver:</span><span class=\"qvor-msg__caminho\">";
        for (std::size_t i = 0; i < passos.size(); ++i) {
            if (i) h += "<span class=\"qvor-msg__sep\">\u203A</span>";
            h += EscapaHTML(passos[i]);
        }
        h += "</span></p></div>";
    }
    h += "</div>";
    return h;
}

// The text for copying, without the screen's limits on items and detail lines. The help path is
// not part of it.
std::string IQVORMsg::ParaTexto() const {
    const TQVORMsg& m = *m_;
    std::vector<std::string> linhas;
    std::string titulo = TituloAplicacao();
    std::string cab = titulo;
    // The dash is written only when there is a title. A full first line reads: title — subject ·
    // Gravação “Data”.
    if (!titulo.empty()) cab += " \u2014 ";
    cab += m.FAssunto;
    std::string op = TextoOperacao(m);
    if (!op.empty()) cab += " \u00B7 " + op;
    linhas.push_back(cab);
    // Added even when empty, which leaves a blank line under the heading if other parts follow.
    linhas.push_back(FormaSimples(m.FTexto));
    for (const std::string& item : m.FItens) linhas.push_back("- " + FormaSimples(item));
    for (const auto& [origem, texto] : m.FRegras)
        linhas.push_back(std::string(RotuloRegra(origem)) + ": " + FormaSimples(texto));
    if (!m.FPerguntar.empty()) linhas.push_back(FormaSimples(m.FPerguntar));
    if (!m.FCiencia.empty()) linhas.push_back("[ ] " + FormaSimples(m.FCiencia));
    if (!m.FDetalhe.empty()) {
        linhas.push_back("Detalhe técnico:");
        // The detail keeps its tags as typed; only the line breaks are made uniform.
        linhas.push_back(NormalizaQuebras(m.FDetalhe));
    }
    std::string r;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i) r += "\r\n";
        r += linhas[i];
    }
    while (!r.empty() && (r.back() == ' ' || r.back() == '\r' || r.back() == '\n' || r.back() == '\t')) r.pop_back();
    return r;
}

// An acknowledgement needs a button to decline with: {OK} becomes {OK, Cancelar}, while {Sim, Nao}
// stays as it is. The change is made on a local set, so the message keeps the buttons the caller
// gave.
ui::Botoes IQVORMsg::BotoesEfetivos() const {
    ui::Botoes b = m_->FBotoes;
    if (!m_->FCiencia.empty() && !b.Contem(Botao::Nao) && !b.Contem(Botao::Cancelar)) b.Inclui(Botao::Cancelar);
    return b;
}

// Picks in order: the caller's choice if that button is really offered, then the declining button
// when there is an acknowledgement, then the button with the lowest enumerator value. With an
// acknowledgement, {Sim, Nao} gives Nao and {OK} gives Cancelar. An empty set falls back to OK.
Botao IQVORMsg::BotaoPadraoEfetivo() const {
    ui::Botoes b = BotoesEfetivos();
    if (m_->FPadraoDefinido && b.Contem(m_->FPadrao)) return m_->FPadrao;
    if (!m_->FCiencia.empty()) {
        if (b.Contem(Botao::Nao)) return Botao::Nao;
        if (b.Contem(Botao::Cancelar)) return Botao::Cancelar;
    }
    for (int i = 0; i < ui::QuantidadeBotoes; ++i)
        if (b.Contem(static_cast<Botao>(i))) return static_cast<Botao>(i);
    return Botao::OK;
}

ResultadoModal IQVORMsg::Exibir() {
    ui::Botoes botoes = BotoesEfetivos();
    Botao padrao = BotaoPadraoEfetivo();
    // Set before the dialog opens, so a message whose display fails with an exception is not also
    // reported as never shown.
    m_->FExibida = true;
    ResultadoModal r =
        TQVORMsgDlgHTMLUtil::ShowFormatado(ParaHTML(), EstiloMensagem(), TituloAplicacao(), TipoDialogoDe(m_->FTipo),
                                           botoes, padrao, ParaTexto(), !m_->FCiencia.empty());
    // A dialog closed without choosing a button must still give an answer from the offered set
    // where possible: {Sim, Nao} returns Nao and {OK} returns OK. With an acknowledgement the set
    // always holds Nao or Cancelar, so closing the dialog never counts as OK.
    if (r == ResultadoModal::Cancelar || r == ResultadoModal::Nenhum) {
        if (botoes.Contem(Botao::Cancelar)) return ResultadoModal::Cancelar;
        if (botoes.Contem(Botao::Nao)) return ResultadoModal::Nao;
        return ResultadoModal::OK;
    }
    return r;
}

// The callback runs after the modal dialog has returned, before this call ends, and gets the
// already adjusted answer. An empty function is accepted and the answer is dropped.
void IQVORMsg::Exibir(const std::function<void(ResultadoModal)>& resposta) {
    ResultadoModal r = Exibir();
    if (resposta) resposta(r);
}

}  // namespace qvor::shell
