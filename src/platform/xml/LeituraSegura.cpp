/*
 * Turns outside XML text into libxml2 trees while refusing external resources, entity declarations
 * and attribute defaults declared by the document. Bytes first pass through NormalizaCodificacao,
 * then AnalisaTextoSeguro counts attributes, installs its own SAX callbacks on a fresh context and
 * parses. The callbacks reach a GuardaEntidades on the stack through the context's _private
 * pointer, where refusals, faults and hook exceptions wait until the parser returns. The
 * process-wide entity loader consults a per-thread folder that LiberacaoPastaEsquemas sets and
 * restores. The Ler functions at the end turn a failed result into ErroLeituraXML.
 */
#include "platform/xml/LeituraSegura.h"

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include "platform/xml/MotivosLeitura.h"

#include <algorithm>
#include <exception>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>

namespace qvor::xml {

namespace {

// Empty means that CarregadorRecusante refuses everything. Being thread_local, a folder released
// on one thread opens nothing for parses on the others.
thread_local std::optional<std::filesystem::path> tPastaLiberada;

std::string Decodifica(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text and be hexadecimal, so std::stoi cannot fail here.
        // "a%20b" gives "a b" (0x20 is 32, a blank), while a cut or malformed escape such as "a%2"
        // or "%zz" is kept as written.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            r += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

std::optional<std::filesystem::path> CaminhoLocal(std::string_view url) {
    if (url.empty()) return std::nullopt;
    std::string_view resto = url;
    if (resto.size() >= 5 && std::equal(resto.begin(), resto.begin() + 5, "file:", [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
        resto.remove_prefix(5);
        if (resto.substr(0, 2) == "//") {
            resto.remove_prefix(2);
            // Only the local host: "file:///path" or "file://localhost/path".
            if (resto.substr(0, 9) == "localhost") resto.remove_prefix(9);
            // What follows the optional localhost must start the path, so any other host name ends
            // here, as does a longer name that merely begins with "localhost".
            if (resto.empty() || resto[0] != '/') return std::nullopt;
        }
        return std::filesystem::path(Decodifica(resto));
    }
    if (resto.find("://") != std::string_view::npos) return std::nullopt;  // any other scheme
    return std::filesystem::path(Decodifica(resto));
}

// libxml2 calls this for each external resource it wants, and null tells it that the resource
// could not be loaded. The file opened is the resolved path that CaminhoDentroDaPasta checked, not
// the URL as received, so the check and the opening speak of the same name.
xmlParserInputPtr CarregadorRecusante(const char* url, const char* /*id*/, xmlParserCtxtPtr ctxt) {
    if (url && tPastaLiberada) {
        std::filesystem::path resolvido;
        if (CaminhoDentroDaPasta(url, *tPastaLiberada, &resolvido)) {
            std::error_code ec;
            // The overload with an error code does not throw, which matters inside a callback from
            // C code. An error reads as "not a regular file" and falls through to the refusal, as
            // a directory does.
            if (std::filesystem::is_regular_file(resolvido, ec))
                return xmlNewInputFromFile(ctxt, resolvido.string().c_str());
        }
    }
    // Refused: no network, no file outside the schema folder, no DTD or external entity.
    return nullptr;
}

// Indexed by the byte minus 0x80, so 0x80 gives U+20AC. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value as control characters, so each of
// the 32 bytes has an answer.
constexpr char32_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form written, which covers code points up to 0xFFFF; the largest in
// the table above is 0x2122. For example, 0xE7 becomes C3 A7 and 0x20AC becomes E2 82 AC.
void AnexaUtf8(std::string& r, char32_t c) {
    if (c < 0x80) {
        r += static_cast<char>(c);
    } else if (c < 0x800) {
        r += static_cast<char>(0xC0 | (c >> 6));
        r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        r += static_cast<char>(0xE0 | (c >> 12));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The encoding named by the XML declaration, lower case; empty when none.
std::string CodificacaoDeclarada(std::string_view bytes) {
    // The declaration counts only at the very first byte. After a byte order mark or a blank the
    // answer is empty, and NormalizaCodificacao then leaves the bytes as they are.
    if (bytes.substr(0, 5) != "<?xml") return {};
    auto fim = bytes.find("?>");
    if (fim == std::string_view::npos) return {};
    std::string_view decl = bytes.substr(0, fim);
    auto pos = decl.find("encoding");
    if (pos == std::string_view::npos) return {};
    // The value may stand in either kind of quote; the closing one searched for below must be the
    // same character as the one found here.
    pos = decl.find_first_of("\"'", pos);
    if (pos == std::string_view::npos) return {};
    auto fecha = decl.find(decl[pos], pos + 1);
    if (fecha == std::string_view::npos) return {};
    std::string r(decl.substr(pos + 1, fecha - pos - 1));
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

// Entities: a document from outside may neither declare an entity (internal entities are expanded
// whenever a value is read, so a few kilobytes of declarations can grow into gigabytes) nor refer to
// one other than the five predefined ones (its text would silently be lost). The first declaration or
// reference stops the parser, so nothing is ever expanded.
struct GuardaEntidades {
    // Empty means nothing was refused. AnotaEntidade fills it once, so the first refusal keeps its
    // text and position.
    std::string mensagem;
    int linha = 0;
    int coluna = 0;
    // Null in a parse without hooks. InicioElemento and FimElemento read it unchecked, which holds
    // because they are installed only when it is set.
    GanchosAnalise* ganchos = nullptr;
    // An exception must not unwind through libxml2's C frames, so one thrown by a hook is parked
    // here and thrown again by AnalisaTextoSeguro after the parser is freed.
    std::exception_ptr excecao;
    EscolhaFalha falhas;  // every fault the parser raised
};

void AnotaFalha(void* ctx, xmlErrorPtr erro) {
    auto ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (auto* g = ctxt ? static_cast<GuardaEntidades*>(ctxt->_private) : nullptr) g->falhas.Anota(erro);
}

// The tree builder's element events, then the caller's hook.
void ChamaGancho(xmlParserCtxtPtr ctxt, const std::function<bool(_xmlParserCtxt*, _xmlNode*)>& gancho, xmlNodePtr no) {
    auto* g = static_cast<GuardaEntidades*>(ctxt->_private);
    // Once a hook has thrown or asked to stop, no hook runs again, even if the parser still
    // delivers an event before it halts. A null node means there is no element to show.
    if (!gancho || !no || g->excecao || g->ganchos->parado) return;
    try {
        if (!gancho(ctxt, no)) {
            g->ganchos->parado = true;
            ctxt->recovery = 1;  // the tree built so far is kept: the hooks may hold its elements
            xmlStopParser(ctxt);
        } else if (g->ganchos->soConferir) {
            // the parser alone checks the rest: no node, text or hook from here on (the entity guards stay)
            xmlSAXHandler& sax = *ctxt->sax;
            // The handler table belongs to this context, so clearing its entries affects this
            // parse alone. entityDecl, reference and attributeDecl are left in place, so those
            // refusals still apply to the rest of the text.
            sax.startElementNs = nullptr;
            sax.endElementNs = nullptr;
            sax.characters = nullptr;
            sax.ignorableWhitespace = nullptr;
            sax.cdataBlock = nullptr;
            sax.comment = nullptr;
            sax.processingInstruction = nullptr;
        }
    } catch (...) {
        g->excecao = std::current_exception();
        // With recovery on, libxml2 does not discard the partial tree itself; AnalisaTextoSeguro
        // frees it before throwing the parked exception again.
        ctxt->recovery = 1;
        xmlStopParser(ctxt);
    }
}

void InicioElemento(void* ctx, const xmlChar* local, const xmlChar* prefixo, const xmlChar* uri, int nNs, const xmlChar** ns,
                    int nAtributos, int nPadrao, const xmlChar** atributos) {
    auto ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    // The tree builder must run first: it creates the element and makes it ctxt->node, which is
    // what the hook is given on the next line.
    xmlSAX2StartElementNs(ctx, local, prefixo, uri, nNs, ns, nAtributos, nPadrao, atributos);
    ChamaGancho(ctxt, static_cast<GuardaEntidades*>(ctxt->_private)->ganchos->inicio, ctxt->node);
}

void FimElemento(void* ctx, const xmlChar* local, const xmlChar* prefixo, const xmlChar* uri) {
    auto ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    // Taken before the tree builder closes the element, since that call moves ctxt->node back to
    // the parent and the hook would receive the wrong node.
    xmlNodePtr no = ctxt->node;
    xmlSAX2EndElementNs(ctx, local, prefixo, uri);
    ChamaGancho(ctxt, static_cast<GuardaEntidades*>(ctxt->_private)->ganchos->fim, no);
}

// Records a refusal with the parser's current position and halts the parse. AnalisaTextoSeguro
// recognises the refusal by the non-empty message.
void AnotaEntidade(xmlParserCtxtPtr ctxt, std::string mensagem) {
    auto* g = static_cast<GuardaEntidades*>(ctxt->_private);
    if (g && g->mensagem.empty()) {
        g->mensagem = std::move(mensagem);
        g->linha = ctxt->input ? ctxt->input->line : 0;
        g->coluna = ctxt->input ? ctxt->input->col : 0;
    }
    xmlStopParser(ctxt);
}

// Takes the place of the tree builder's handler and does not call it, so the entity never enters
// the document's tables.
void EntidadeDeclarada(void* ctx, const xmlChar* nome, int, const xmlChar*, const xmlChar*, xmlChar*) {
    AnotaEntidade(static_cast<xmlParserCtxtPtr>(ctx),
                  "o documento declara a entidade \"" + std::string(nome ? reinterpret_cast<const char*>(nome) : "") +
                      "\" (<!ENTITY>); documentos com entidades declaradas não são aceitos");
}

// The five predefined entities and numeric references reach the tree as plain characters, not
// through this event, so whatever arrives here is refused.
void EntidadeReferida(void* ctx, const xmlChar* nome) {
    AnotaEntidade(static_cast<xmlParserCtxtPtr>(ctx),
                  "o documento usa a entidade \"&" + std::string(nome ? reinterpret_cast<const char*>(nome) : "") +
                      ";\", que não é declarada; só são aceitas &amp; &lt; &gt; &quot; &apos; e referências numéricas");
}

// A default value declared for an attribute (<!ATTLIST e a CDATA "v">) is the document's own text that
// reading an absent attribute would answer, with its references as written: refused as a declared
// entity is. Declarations without a default (#REQUIRED, #IMPLIED) go on as the parser has them.
void AtributoDeclarado(void* ctx, const xmlChar* elemento, const xmlChar* nome, int tipo, int padrao,
                       const xmlChar* valorPadrao, xmlEnumerationPtr lista) {
    if (!valorPadrao) {
        xmlSAX2AttributeDecl(ctx, elemento, nome, tipo, padrao, valorPadrao, lista);
        return;
    }
    // The handler owns the enumeration list it receives. The path above passes it on to the tree
    // builder's handler; here nobody else would release it.
    if (lista) xmlFreeEnumeration(lista);
    auto texto = [](const xmlChar* t) { return std::string(t ? reinterpret_cast<const char*>(t) : ""); };
    AnotaEntidade(static_cast<xmlParserCtxtPtr>(ctx),
                  "o documento declara um valor padrão para o atributo \"" + texto(nome) + "\" do elemento \"" +
                      texto(elemento) + "\" (<!ATTLIST>); documentos com valores padrão declarados não são aceitos");
}

// Attributes of one element: the parser checks each new one against all before it, so an element
// with tens of thousands of them takes seconds. Counted in one pass before parsing (quoted values,
// comments, CDATA sections, processing instructions and declarations skipped); the first element
// beyond the limit is reported with its line.
constexpr int kMaximoAtributos = 1000;

// Gives the 1-based line where the offending tag opens. An element with exactly 1000 attributes
// passes and the 1001st "=" ends the scan. It checks no syntax: broken markup is left for the
// parser to report.
std::optional<int> LinhaComAtributosDemais(std::string_view t) {
    int linha = 1;
    // Counts the line breaks in the half-open range [de, ate). Each stretch of text must be
    // counted exactly once, here or in the tag loop, for linha to stay true.
    auto avanca = [&](std::size_t de, std::size_t ate) {
        for (std::size_t k = de; k < ate && k < t.size(); ++k)
            if (t[k] == '\n') ++linha;
    };
    // The end of a piece that starts at i and ends with `fim` (all of the text when it never ends).
    auto pula = [&](std::size_t i, std::string_view fim) {
        const std::size_t f = t.find(fim, i);
        const std::size_t ate = f == std::string_view::npos ? t.size() : f + fim.size();
        avanca(i, ate);
        return ate;
    };
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t p = t.find('<', i);
        if (p == std::string_view::npos) break;
        avanca(i, p);
        const std::string_view resto = t.substr(p);
        // The order of these tests matters: comments and CDATA sections also begin with "<!", and
        // the general case would end "<!-- a > b -->" at its first ">", taking the rest for
        // markup.
        if (resto.substr(0, 4) == "<!--") { i = pula(p, "-->"); continue; }
        if (resto.substr(0, 9) == "<![CDATA[") { i = pula(p, "]]>"); continue; }
        if (resto.substr(0, 2) == "<?") { i = pula(p, "?>"); continue; }
        if (resto.substr(0, 2) == "<!" || resto.substr(0, 2) == "</") { i = pula(p, ">"); continue; }
        // A start tag: its "=" outside quoted values.
        const int linhaTag = linha;
        int atributos = 0;
        // Holds the quote character that opened the current value, or 0 outside values. In
        // a="x=1>2" only the first "=" is counted and the ">" does not end the tag.
        char aspas = 0;
        std::size_t k = p + 1;
        for (; k < t.size(); ++k) {
            const char c = t[k];
            if (c == '\n') ++linha;
            if (aspas) {
                if (c == aspas) aspas = 0;
            } else if (c == '"' || c == '\'') {
                aspas = c;
            } else if (c == '=') {
                if (++atributos > kMaximoAtributos) return linhaTag;
            } else if (c == '>' || c == '<') {
                break;
            }
        }
        // A tag cut short by another "<" leaves i on that character, so the next round reads it as
        // the start of a new piece; a complete tag is stepped over.
        i = k < t.size() && t[k] == '>' ? k + 1 : k;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> LinhaComAtributosEmExcesso(std::string_view texto) { return LinhaComAtributosDemais(texto); }

ResultadoAnalise AnalisaTextoSeguro(const std::string& texto, int opcoes, const char* nome, const char* codificacao) {
    return AnalisaTextoSeguro(texto, opcoes, nome, codificacao, nullptr);
}

int OpcoesLeituraExterna(bool convertido) {
    // Lines above 65535 do not fit the node's own line field; the big-lines option keeps them
    // elsewhere, so positions in long documents remain usable.
    int opcoes = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
    if (convertido) opcoes |= XML_PARSE_IGNORE_ENC;  // the bytes are UTF-8 now, whatever the declaration says
    return opcoes;
}

// Outcomes are tested in a fixed order: a hook's exception, a hook's stop, a refusal by the
// guards, a fault of form, content after the end, and success. Only a stop or success can hand out
// a tree, which then belongs to the caller; the other paths free it. The context is freed on each
// path after it is created.
ResultadoAnalise AnalisaTextoSeguro(const std::string& texto, int opcoes, const char* nome, const char* codificacao,
                                    GanchosAnalise* ganchos) {
    GarantaCarregadorSeguro();
    ResultadoAnalise r;
    if (const auto linha = ganchos && ganchos->atributosConferidos ? std::nullopt : LinhaComAtributosDemais(texto)) {
        r.linha = *linha;
        r.mensagem = "um elemento tem mais de " + std::to_string(kMaximoAtributos) +
                     " atributos; documentos assim não são aceitos";
        return r;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw std::bad_alloc();
    GuardaEntidades guarda;
    // The callbacks find the guard through this pointer, so guarda has to live until the parser is
    // done; it stays on this stack frame for the whole parse.
    ctxt->_private = &guarda;
    ctxt->sax->entityDecl = EntidadeDeclarada;
    ctxt->sax->reference = EntidadeReferida;
    ctxt->sax->attributeDecl = AtributoDeclarado;
    ctxt->sax->serror = AnotaFalha;  // handed the parser context (its user data)
    ctxt->userData = ctxt;
    if (ganchos) {
        guarda.ganchos = ganchos;
        // Both flags are cleared at the start, so one GanchosAnalise can serve several parses
        // without an old stop silencing its hooks.
        ganchos->parado = false;
        ganchos->soConferir = false;
        ctxt->sax->startElementNs = InicioElemento;
        ctxt->sax->endElementNs = FimElemento;
    }
    // Never substitute entities, never load a DTD, never validate against one, never include.
    opcoes &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE |
                XML_PARSE_HUGE);
    struct Fonte {
        const std::string& texto;
        std::size_t lido = 0;
    } fonte{texto};
    auto le = [](void* contexto, char* buffer, int tamanho) -> int {
        auto* f = static_cast<Fonte*>(contexto);
        // Copies no more than what remains, and a negative size counts as zero. At the end of the
        // text n is 0, which libxml2 takes as end of input.
        const std::size_t n = std::min(static_cast<std::size_t>(std::max(tamanho, 0)), f->texto.size() - f->lido);
        std::copy_n(f->texto.data() + f->lido, n, buffer);
        f->lido += n;
        return static_cast<int>(n);
    };
    xmlDocPtr doc = ganchos && ganchos->emPedacos
                        ? xmlCtxtReadIO(ctxt, le, nullptr, &fonte, nome, codificacao, opcoes | XML_PARSE_NONET)
                        : xmlCtxtReadMemory(ctxt, texto.data(), static_cast<int>(texto.size()), nome, codificacao,
                                            opcoes | XML_PARSE_NONET);
    // Tested first because the halted parse also looks like a failure. The tree may be in doc or
    // still in the context; xmlFreeParserCtxt does not free it, so it is released here before the
    // rethrow.
    if (guarda.excecao) {
        if (doc) xmlFreeDoc(doc);
        else if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
        xmlFreeParserCtxt(ctxt);
        std::rethrow_exception(guarda.excecao);
    }
    // A stop asked for by a hook is no fault: the message stays empty and the caller gets the
    // partial tree to free.
    if (ganchos && ganchos->parado) {
        // stopped on purpose: what was built so far
        r.doc = doc ? doc : ctxt->myDoc;
        ctxt->myDoc = nullptr;
        xmlFreeParserCtxt(ctxt);
        return r;
    }
    // A refusal goes before the general faults, because halting the parser can leave an incomplete
    // result whose generic error would hide the real reason.
    if (!guarda.mensagem.empty()) {
        if (doc) xmlFreeDoc(doc);
        r.linha = guarda.linha;
        r.coluna = guarda.coluna;
        r.mensagem = guarda.mensagem;
    } else if (!doc || !ctxt->wellFormed) {
        guarda.falhas.Conclui(texto);
        if (guarda.falhas.Tem()) {
            r.linha = guarda.falhas.Linha();
            r.coluna = guarda.falhas.Coluna();
            r.codigo = guarda.falhas.Codigo();
            r.mensagem = guarda.falhas.Motivo();
        } else {
            // Fallback for when the collector holds no fault: libxml2's last error, whose int2
            // carries the column for parser errors. Without even that, position and code are 0.
            const xmlError* e = xmlCtxtGetLastError(ctxt);
            r.linha = e ? e->line : 0;
            r.coluna = e ? e->int2 : 0;
            r.codigo = e ? e->code : 0;
            r.mensagem = MotivoLeitura(r.codigo, e ? e->domain : 0, e && e->message ? e->message : "", r.linha);
        }
        // A tree can exist despite the fault when the caller's options ask libxml2 to recover; it
        // is dropped, so a malformed text never yields a document.
        if (doc) xmlFreeDoc(doc);
    } else if (const xmlParserInput* in = ctxt->input;
               in && ((in->cur && in->end && in->cur < in->end) ||
                      (ganchos && ganchos->emPedacos &&
                       texto.find_first_not_of(" \t\r\n", std::min(fonte.lido, texto.size())) != std::string::npos))) {
        // the parser takes a NUL byte for the end of its input: what follows the document is refused as
        // any other trailing content
        r.linha = in->line;
        r.coluna = in->col;
        r.codigo = XML_ERR_DOCUMENT_END;
        // Tells a NUL byte from other leftover input, only to add the note to the message; both
        // are refused alike.
        const bool nulo = in->cur && in->end && in->cur < in->end && *in->cur == 0;
        r.mensagem = MotivoLeitura(XML_ERR_DOCUMENT_END, XML_FROM_PARSER, "") + (nulo ? " (bytes nulos)" : "");
        xmlFreeDoc(doc);
    } else {
        r.doc = doc;
        // Namespace faults do not withhold the tree. They are only reported, and LeDocumento
        // refuses the document when its caller asked for namespace rules.
        if (guarda.falhas.TemNamespace()) {
            r.namespacesValidos = false;
            r.linhaNamespace = guarda.falhas.LinhaNamespace();
            r.colunaNamespace = guarda.falhas.ColunaNamespace();
            r.mensagemNamespace = guarda.falhas.MotivoNamespace();
        }
    }
    xmlFreeParserCtxt(ctxt);
    return r;
}

void GarantaCarregadorSeguro() {
    static std::once_flag flag;
    std::call_once(flag, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(CarregadorRecusante);
    });
}

// Both paths are made absolute and resolved, then compared by components. With the folder
// /esquemas, /esquemas/v4/t.xsd gives "v4/t.xsd" and passes; /esquemas2/t.xsd gives
// "../esquemas2/t.xsd" and fails, though a comparison of text prefixes would accept it. The folder
// itself (".") is not inside. A relative path is taken from the current directory, not from the
// folder.
bool CaminhoDentroDaPasta(std::string_view caminhoOuUrl, const std::filesystem::path& pasta,
                          std::filesystem::path* resolvido) {
    auto local = CaminhoLocal(caminhoOuUrl);
    if (!local) return false;
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(std::filesystem::absolute(pasta, ec), ec);
    if (ec) return false;
    auto alvo = std::filesystem::weakly_canonical(std::filesystem::absolute(*local, ec), ec);
    if (ec) return false;
    auto rel = alvo.lexically_relative(base);
    if (rel.empty() || *rel.begin() == ".." || rel == ".") return false;
    // Written only on success; after a false answer the caller's path is unchanged.
    if (resolvido) *resolvido = alvo;
    return true;
}

LiberacaoPastaEsquemas::LiberacaoPastaEsquemas(const std::filesystem::path& pasta)
    : tinhaAnterior_(tPastaLiberada.has_value()) {
    GarantaCarregadorSeguro();
    // The earlier folder is saved so that releases can nest. They must end in reverse order and on
    // the thread that created them, since the destructor writes that thread's variable.
    if (tinhaAnterior_) anterior_ = *tPastaLiberada;
    tPastaLiberada = pasta;
}

LiberacaoPastaEsquemas::~LiberacaoPastaEsquemas() {
    if (tinhaAnterior_)
        tPastaLiberada = anterior_;
    else
        tPastaLiberada.reset();
}

// Converts only when the declaration names one of four Latin-1 spellings. The declaration's text
// is not rewritten and still names the old encoding, so the parse must use the options
// OpcoesLeituraExterna gives for convertido, which ignore it.
std::string NormalizaCodificacao(std::string_view bytes, bool* convertido) {
    if (convertido) *convertido = false;
    auto cod = CodificacaoDeclarada(bytes);
    if (cod != "iso-8859-1" && cod != "latin1" && cod != "iso_8859-1" && cod != "latin-1") return std::string(bytes);
    std::string r;
    r.reserve(bytes.size() + bytes.size() / 8);
    // runs of ASCII are copied whole (eight bytes are tested at a time); each other byte becomes its character
    const char* p = bytes.data();
    const char* const fim = p + bytes.size();
    while (p < fim) {
        const char* q = p;
        for (std::uint64_t oito; fim - q >= 8; q += 8) {
            std::memcpy(&oito, q, 8);
            // A set high bit in any of the eight bytes marks a non-ASCII one; the mask is the same
            // for each byte, so byte order does not matter. The loop below then finds the exact
            // place, and also handles a tail shorter than eight bytes.
            if (oito & 0x8080808080808080ull) break;
        }
        while (q < fim && static_cast<unsigned char>(*q) < 0x80) ++q;
        r.append(p, static_cast<std::size_t>(q - p));
        if (q == fim) break;
        const unsigned char b = static_cast<unsigned char>(*q);
        // Byte 0x93 takes entry 0x13, U+201C, and is written as E2 80 9C. From 0xA0 up, Latin-1
        // bytes equal their code points, so 0xE7 goes straight to U+00E7.
        AnexaUtf8(r, b < 0xA0 ? kWindows1252[b - 0x80] : static_cast<char32_t>(b));
        p = q + 1;
    }
    if (convertido) *convertido = true;
    return r;
}

namespace {

[[noreturn]] void Invalido(int linha, int coluna, const std::string& mensagem) {
    throw ErroLeituraXML("Documento XML inválido (linha " + std::to_string(linha) + ", coluna " + std::to_string(coluna) +
                             "): " + mensagem,
                         linha, coluna);
}

// Shared body of the two public readers, which differ only in comNamespaces. Faults of form throw
// in either case, and they come first, since namespace results exist only for a parsed tree.
TXMLDocument LeDocumento(std::string_view bytes, std::string_view nomeDocumento, bool comNamespaces) {
    bool convertido = false;
    std::string texto = NormalizaCodificacao(bytes, &convertido);
    const int opcoes = OpcoesLeituraExterna(convertido);
    std::string nome(nomeDocumento);
    ResultadoAnalise r = AnalisaTextoSeguro(texto, opcoes, nome.empty() ? nullptr : nome.c_str(),
                                            convertido ? "UTF-8" : nullptr);
    if (!r.doc) Invalido(r.linha, r.coluna, r.mensagem);
    TXMLDocument documento(r.doc);
    if (comNamespaces && !r.namespacesValidos) Invalido(r.linhaNamespace, r.colunaNamespace, r.mensagemNamespace);
    return documento;
}

}  // namespace

TXMLDocument LerDocumentoExterno(std::string_view bytes, std::string_view nomeDocumento) {
    return LeDocumento(bytes, nomeDocumento, false);
}

TXMLDocument LerDocumentoExternoComNamespaces(std::string_view bytes, std::string_view nomeDocumento) {
    return LeDocumento(bytes, nomeDocumento, true);
}

TXMLDocument LerArquivoExterno(const std::filesystem::path& arquivo) {
    // Binary mode keeps the bytes exactly as stored, as the encoding step expects. A file that
    // cannot be opened throws a plain std::runtime_error; ErroLeituraXML, which derives from it,
    // is kept for the content.
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo.string() + ".");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LerDocumentoExterno(bytes, arquivo.string());
}

}  // namespace qvor::xml
