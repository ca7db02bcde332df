// The preparation of an imported document on its parsed tree: nothing of the text but the root element and
// the empty default-namespace declarations changes, whatever the document's line layout.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <cstring>
#include <utility>
#include <vector>

#include "import/PreparaArquivo.h"
#include "import/RaizesImportacao.h"
#include "platform/xml/Documento.h"
#include "platform/xml/LeituraSegura.h"
#include "shell/NamespaceTribunal.h"
#include "shell/messages/TraducaoErrosDados.h"

namespace qvor::importacao {

namespace {

const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool Vazio(const xmlChar* t) { return !t || !*t; }

void AnexaUtf8(std::string& r, unsigned c) {
    if (c < 0x80) {
        r += static_cast<char>(c);
    } else if (c < 0x800) {
        r += static_cast<char>(0xC0 | (c >> 6));
        r += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        r += static_cast<char>(0xE0 | (c >> 12));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        r += static_cast<char>(0xF0 | (c >> 18));
        r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The element's nearest default-namespace declaration in force (none: no namespace).
xmlNs* PadraoEmVigor(xmlNode* no) {
    for (xmlNode* n = no; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        for (xmlNs* ns = n->nsDef; ns; ns = ns->next)
            if (!ns->prefix) return Vazio(ns->href) ? nullptr : ns;
    return nullptr;
}

struct Coleta {
    std::string texto;
    std::size_t limite;
    bool cortado = false;
};

int EscreveColeta(void* contexto, const char* dados, int n) {
    auto* c = static_cast<Coleta*>(contexto);
    // past the limit the rest is taken and dropped: a write refused would make the writer complain aloud
    if (!c->cortado && c->texto.size() + static_cast<std::size_t>(n) > c->limite) {
        c->texto.append(dados, c->limite - c->texto.size());
        c->cortado = true;
    } else if (!c->cortado) {
        c->texto.append(dados, static_cast<std::size_t>(n));
    }
    return n;
}

// Whole characters only: a last sequence that a cut split is dropped.
void CaracteresInteiros(std::string& t) {
    std::size_t inicio = t.size();
    while (inicio > 0 && t.size() - inicio < 4 && (static_cast<unsigned char>(t[inicio - 1]) & 0xC0) == 0x80) --inicio;
    if (inicio > 0) {
        const unsigned char lider = static_cast<unsigned char>(t[inicio - 1]);
        const std::size_t tamanho = lider < 0x80 ? 1 : lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : 2;
        if (t.size() - (inicio - 1) < tamanho) t.resize(inicio - 1);
    }
}

std::string NomeQualificado(const xmlNode* no) {
    std::string nome = no->name ? reinterpret_cast<const char*>(no->name) : "";
    if (no->ns && no->ns->prefix) nome = std::string(reinterpret_cast<const char*>(no->ns->prefix)) + ":" + nome;
    return nome;
}

}  // namespace

void RemoveNamespacesVaziosDoc(xmlDoc* doc);
bool NormalizaRaizDoc(xmlDoc* doc, int anoFiscal, std::string_view baseNamespace);
std::string TextoDoDoc(xmlDoc* doc, std::size_t limite, bool* completo);

std::string TextoDoDocumento(const xml::TXMLDocument& documento, std::size_t limite, bool* completo) {
    return TextoDoDoc(documento.Raw(), limite, completo);
}

std::string TextoDoDoc(xmlDoc* doc, std::size_t limite, bool* completo) {
    Coleta c{{}, limite};
    xmlCharEncodingHandlerPtr utf8 = xmlFindCharEncodingHandler("UTF-8");
    xmlOutputBufferPtr saida = xmlOutputBufferCreateIO(EscreveColeta, nullptr, &c, utf8);
    if (saida) {
        // an element per line, indented where the document has no text between its tags
        xmlSaveFormatFileTo(saida, doc, "UTF-8", 1);  // closes the buffer
    }
    if (c.cortado) CaracteresInteiros(c.texto);
    if (completo) *completo = !c.cortado;
    return c.texto;
}

bool TemMarcaBresanto(std::string_view texto) {
    std::size_t inicio = 0;
    for (int linha = 1; linha <= 4; ++linha) {
        if (inicio >= texto.size()) return false;
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        if (linha == 4) return texto.substr(inicio, fim - inicio).find("BRESANTO") != std::string_view::npos;
        inicio = fim + 1;
    }
    return false;
}

std::string DecodificaUtf16(std::string_view b) {
    if (b.size() < 2) return std::string(b);
    const unsigned char b0 = static_cast<unsigned char>(b[0]), b1 = static_cast<unsigned char>(b[1]);
    const bool le = b0 == 0xFF && b1 == 0xFE, be = b0 == 0xFE && b1 == 0xFF;
    if (!le && !be) return std::string(b);
    std::string r;
    r.reserve(b.size() / 2 + 16);
    auto unidade = [&](std::size_t i) {
        const unsigned a = static_cast<unsigned char>(b[i]), c = static_cast<unsigned char>(b[i + 1]);
        return le ? (c << 8) | a : (a << 8) | c;
    };
    for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
        unsigned u = unidade(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
            const unsigned v = unidade(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                i += 2;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;  // a lone half of a pair
        AnexaUtf8(r, u);
    }
    // the declaration names the encoding the text now has
    if (r.compare(0, 5, "<?xml") == 0) {
        const std::size_t fim = r.find("?>");
        const std::size_t enc = r.find("encoding", 0);
        if (fim != std::string::npos && enc != std::string::npos && enc < fim) {
            const std::size_t a = r.find_first_of("\"'", enc);
            const std::size_t f = a == std::string::npos ? a : r.find(r[a], a + 1);
            if (a != std::string::npos && f != std::string::npos && f < fim) r.replace(a + 1, f - a - 1, "UTF-8");
        }
    }
    return r;
}

std::string TrocaEComercial(std::string_view t) {
    std::string r;
    r.reserve(t.size());
    std::size_t i = 0;
    for (std::size_t p = t.find('&'); p != std::string_view::npos; p = t.find('&', i)) {
        r.append(t.substr(i, p - i));
        const std::size_t n = Referencia(t, p);
        if (n == 0) {
            r += 'E';
            i = p + 1;
        } else {
            r.append(t.substr(p, n));
            i = p + n;
        }
    }
    r.append(t.substr(i));
    return r;
}

void TrocaEComercialNoTexto(std::string& t) {
    // the same length: "&" and "E" are one byte each
    for (std::size_t p = t.find('&'); p != std::string::npos; p = t.find('&', p + 1)) {
        const std::size_t n = Referencia(t, p);
        if (n == 0) t[p] = 'E';
        else p += n - 1;
    }
}

void RemoveNamespacesVaziosDoc(xmlDoc* doc) {
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz) return;
    // pre-order: an element's ancestors are already clean when its own namespace is settled
    std::vector<xmlNode*> pilha{raiz};
    while (!pilha.empty()) {
        xmlNode* no = pilha.back();
        pilha.pop_back();
        xmlNs** elo = &no->nsDef;
        while (*elo) {
            xmlNs* ns = *elo;
            if (!ns->prefix && Vazio(ns->href)) {
                *elo = ns->next;
                ns->next = nullptr;
                xmlFreeNs(ns);
            } else {
                elo = &ns->next;
            }
        }
        if (!no->ns || (!no->ns->prefix && Vazio(no->ns->href))) no->ns = PadraoEmVigor(no);
        for (xmlNode* c = no->last; c; c = c->prev)
            if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
    }
}

std::string NomeRaizCanonico(const std::string& nome) {
    for (const RaizImportacao& c : RaizesImportacao())
        if (nome.compare(0, std::string_view(c.elemento).size(), c.elemento) == 0) return c.elemento;
    return nome;
}

bool NormalizaRaiz(xml::TXMLDocument& documento, int anoFiscal, std::string_view baseNamespace) {
    return NormalizaRaizDoc(documento.Raw(), anoFiscal, baseNamespace);
}

void RemoveNamespacesVazios(xml::TXMLDocument& documento) { RemoveNamespacesVaziosDoc(documento.Raw()); }

bool NormalizaRaizDoc(xmlDoc* doc, int anoFiscal, std::string_view baseNamespace) {
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz) return false;
    const std::string nome = NomeQualificado(raiz);
    const RaizImportacao* r = nullptr;
    for (const RaizImportacao& c : RaizesImportacao())
        if (nome.compare(0, std::string_view(c.elemento).size(), c.elemento) == 0) {
            r = &c;
            break;
        }
    if (!r) return false;
    // a character that cannot stand in a namespace name (the document writes those names unescaped) is
    // written percent-encoded, so a setting holding quotes, "<" or "&" still gives a well-formed root
    std::string base;
    for (const char c : baseNamespace) {
        static const char kHex[] = "0123456789ABCDEF";
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '&' || u <= 0x20) {
            base += '%';
            base += kHex[u >> 4];
            base += kHex[u & 0xF];
        } else {
            base += c;
        }
    }
    auto ns = [&](const char* palavra) { return shell::NamespaceTribunal(base, palavra); };
    const std::string padrao = ns(r->padrao);
    const std::string esquema = std::string(r->esquema) + std::to_string(r->anoAnterior ? anoFiscal - 1 : anoFiscal) + "_A.XSD";
    struct Declaracao {
        const char* prefixo;
        std::string href;
    };
    std::vector<Declaracao> canonicas = {{nullptr, padrao}, {"aux", ns("auxiliar")}};
    if (r->cadc) canonicas.push_back({"cadc", ns(r->cadc)});
    canonicas.push_back({"gen", ns("generico")});
    canonicas.push_back({"xsi", "http://www.w3.org/2001/XMLSchema-instance"});

    // the old root's attributes go; its declarations of the canonical prefixes take the canonical
    // namespaces (the elements that use them follow), others stay after them
    while (raiz->properties) xmlRemoveProp(raiz->properties);
    std::vector<xmlNs*> novas;
    for (const auto& d : canonicas) {
        xmlNs* achada = nullptr;
        for (xmlNs** elo = &raiz->nsDef; *elo; elo = &(*elo)->next) {
            xmlNs* n = *elo;
            const bool mesmo = d.prefixo ? n->prefix && xmlStrEqual(n->prefix, X(d.prefixo)) : !n->prefix;
            if (mesmo) {
                *elo = n->next;
                n->next = nullptr;
                achada = n;
                break;
            }
        }
        if (achada) {
            xmlFree(const_cast<xmlChar*>(achada->href));
            achada->href = xmlStrdup(X(d.href));
        } else {
            achada = xmlNewNs(nullptr, X(d.href), d.prefixo ? X(d.prefixo) : nullptr);
        }
        novas.push_back(achada);
    }
    for (std::size_t i = 0; i + 1 < novas.size(); ++i) novas[i]->next = novas[i + 1];
    novas.back()->next = raiz->nsDef;
    raiz->nsDef = novas.front();
    xmlNodeSetName(raiz, X(r->elemento));
    raiz->ns = novas.front();
    xmlNewNsProp(raiz, novas.back(), X("schemaLocation"), X(padrao + " " + esquema));
    // the elements that were in no namespace are now in the root's; a name written with a canonical prefix
    // that the file did not declare ("gen:Nome") takes that prefix's namespace
    auto prefixado = [&](const xmlChar* nome) -> std::pair<xmlNs*, std::string> {
        const char* n = reinterpret_cast<const char*>(nome);
        const char* dois = n ? std::strchr(n, ':') : nullptr;
        if (!dois) return {nullptr, {}};
        const std::string prefixo(n, static_cast<std::size_t>(dois - n));
        for (xmlNs* c : novas)
            if (c->prefix && prefixo == reinterpret_cast<const char*>(c->prefix)) return {c, std::string(dois + 1)};
        return {nullptr, {}};
    };
    std::vector<xmlNode*> pilha;
    for (xmlNode* c = raiz->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
    while (!pilha.empty()) {
        xmlNode* no = pilha.back();
        pilha.pop_back();
        if (!no->ns) {
            const auto [dono, local] = prefixado(no->name);
            if (dono && xmlSearchNs(no->doc, no, dono->prefix) == dono) {
                xmlNodeSetName(no, X(local));
                no->ns = dono;
            } else {
                no->ns = PadraoEmVigor(no);
            }
        }
        for (xmlAttr* a = no->properties; a; a = a->next)
            if (!a->ns) {
                const auto [dono, local] = prefixado(a->name);
                if (dono && xmlSearchNs(no->doc, no, dono->prefix) == dono) {
                    xmlNodeSetName(reinterpret_cast<xmlNode*>(a), X(local));
                    a->ns = dono;
                }
            }
        for (xmlNode* c = no->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
    }
    return true;
}

namespace {

// One text at a time: the file's bytes decoded (only a UTF-16 file is copied), the bare "&" written in place;
// `marcado` says whether the file carries the mark.
std::string TextoDoArquivo(std::string&& bytes, bool& marcado) {
    std::string texto = bytes.size() >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)
                            ? DecodificaUtf16(bytes)
                            : std::move(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    TrocaEComercialNoTexto(texto);
    marcado = TemMarcaBresanto(texto);
    return texto;
}

}  // namespace

TCopiaPreparada PreparaCopia(std::string_view bytes, int anoFiscal, std::string_view baseNamespace, const std::string& nomeDocumento) {
    return PreparaCopiaTomando(std::string(bytes), anoFiscal, baseNamespace, nomeDocumento);
}

TCopiaPreparada PreparaCopiaTomando(std::string&& bytes, int anoFiscal, std::string_view baseNamespace, const std::string& nomeDocumento) {
    TCopiaPreparada r;
    std::string texto = TextoDoArquivo(std::move(bytes), r.marcado);
    try {
        auto doc = std::make_shared<xml::TXMLDocument>(xml::LerDocumentoExterno(texto, nomeDocumento));
        std::string().swap(texto);  // the tree holds the document now
        RemoveNamespacesVazios(*doc);
        if (!r.marcado) NormalizaRaiz(*doc, anoFiscal, baseNamespace);
        r.texto = TextoDoDocumento(*doc, kMaximoTextoCopia, &r.textoCompleto);
        r.documento = std::move(doc);
    } catch (const xml::ErroLeituraXML& e) {
        r.linha = e.Linha();
        r.coluna = e.Coluna();
        std::string motivo = e.what();
        const std::string posicao = "(linha " + std::to_string(e.Linha()) + ", coluna " + std::to_string(e.Coluna()) + "): ";
        if (const auto p = motivo.find(posicao); p != std::string::npos) motivo = motivo.substr(p + posicao.size());
        r.motivo = shell::TraduzErroDados(motivo);
        // a file with NUL bytes is no text: nothing of it is shown
        if (texto.find('\0') == std::string::npos) r.texto = xml::NormalizaCodificacao(texto);
    }
    return r;
}

TCopiaPreparada PreparaCopiaEmPartes(std::string&& bytes, int anoFiscal, std::string_view baseNamespace, const std::string& nomeDocumento) {
    TCopiaPreparada r;
    std::string texto = TextoDoArquivo(std::move(bytes), r.marcado);
    auto preparado = std::make_shared<TTextoPreparado>();
    preparado->texto = xml::NormalizaCodificacao(texto, &preparado->convertido);
    std::string().swap(texto);  // one text from here on
    preparado->marcado = r.marcado;
    preparado->nome = nomeDocumento;

    // the tree of the document's beginning is kept for the memo; past it the text is only checked, no tree built
    bool memoFeito = false;
    xml::GanchosAnalise ganchos;
    ganchos.fim = [&](_xmlParserCtxt* ctxt, _xmlNode* no) {
        xmlNode* pai = no->parent;
        if (!pai || pai->type != XML_ELEMENT_NODE) return true;
        // the position in the text read (the text given to the parser, after any conversion)
        const xmlParserInput* in = ctxt->input;
        if (!in || in->consumed + static_cast<std::size_t>(in->cur - in->base) < kMaximoTextoCopia) return true;
        // the elements still open close later in the document: their end tags are not shown
        std::vector<xmlNode*> abertos;
        for (xmlNode* a = pai; a && a->type == XML_ELEMENT_NODE; a = a->parent) abertos.push_back(a);
        RemoveNamespacesVaziosDoc(no->doc);
        if (!r.marcado) NormalizaRaizDoc(no->doc, anoFiscal, baseNamespace);
        std::string memo = TextoDoDoc(no->doc, std::string::npos, nullptr);
        std::size_t corte = std::string::npos;
        for (auto it = abertos.rbegin(); it != abertos.rend(); ++it) {
            const std::size_t p = memo.rfind("</" + NomeQualificado(*it) + ">", corte == std::string::npos ? corte : corte - 1);
            if (p == std::string::npos) break;
            corte = p;
        }
        if (corte != std::string::npos) {
            memo.resize(corte);
            while (!memo.empty() && memo.back() == ' ') memo.pop_back();
        }
        if (memo.size() > kMaximoTextoCopia) {
            memo.resize(kMaximoTextoCopia);
            CaracteresInteiros(memo);
        }
        r.texto = std::move(memo);
        r.textoCompleto = false;
        memoFeito = true;
        for (std::size_t i = 0; i < abertos.size(); ++i) LiberaFilhos(abertos[i], i == 0 ? nullptr : abertos[i - 1]);
        ganchos.soConferir = true;  // the rest is only checked: the walk builds its records itself
        return true;
    };
    xml::ResultadoAnalise a = xml::AnalisaTextoSeguro(preparado->texto, xml::OpcoesLeituraExterna(preparado->convertido),
                                                      nomeDocumento.empty() ? nullptr : nomeDocumento.c_str(),
                                                      nullptr, &ganchos);  // a converted text is UTF-8 already
    if (!a.doc) {
        r.linha = a.linha;
        r.coluna = a.coluna;
        r.motivo = shell::TraduzErroDados(a.mensagem);
        if (preparado->texto.find('\0') == std::string::npos) r.texto = std::move(preparado->texto);  // else no text
        r.textoCompleto = true;
        return r;
    }
    xml::TXMLDocument doc(a.doc);
    if (!memoFeito) {
        RemoveNamespacesVazios(doc);
        if (!r.marcado) NormalizaRaiz(doc, anoFiscal, baseNamespace);
        r.texto = TextoDoDocumento(doc, kMaximoTextoCopia, &r.textoCompleto);
    }
    preparado->atributosConferidos = true;  // the parse above passed the limit
    r.emPartes = std::move(preparado);
    return r;
}

void LiberaFilhos(xmlNode* pai, const xmlNode* exceto) {
    for (xmlNode* c = pai->children; c;) {
        xmlNode* proximo = c->next;
        if (c != exceto) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = proximo;
    }
}

}  // namespace qvor::importacao
