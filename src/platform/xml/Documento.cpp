#include "platform/xml/Documento.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <cstring>
#include <limits>

#include "platform/xml/TextoEmLinhas.h"
#include "platform/xml/LeituraSegura.h"
#include "platform/xml/NosLibxml.h"

namespace qvor::xml {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

struct NomeDividido {
    std::string prefixo;
    std::string local;
};

NomeDividido Divide(std::string_view nome) {
    auto pos = nome.find(':');
    if (pos == std::string_view::npos) return {{}, std::string(nome)};
    return {std::string(nome.substr(0, pos)), std::string(nome.substr(pos + 1))};
}

// The same parts as views of the name (for look-ups, which keep no part).
struct NomeVisto {
    std::string_view prefixo;
    std::string_view local;
};

NomeVisto Ve(std::string_view nome) {
    auto pos = nome.find(':');
    if (pos == std::string_view::npos) return {{}, nome};
    return {nome.substr(0, pos), nome.substr(pos + 1)};
}

bool EhElemento(const xmlNode* n) { return n && n->type == XML_ELEMENT_NODE; }

std::string NomeQualificado(const xmlNode* n) {
    std::string nome = n->name ? C(n->name) : "";
    if (n->ns && n->ns->prefix) return std::string(C(n->ns->prefix)) + ":" + nome;
    return nome;
}

// The parts of an element's qualified name as views of the element's own strings; nothing where the prefix
// itself holds a colon (the parts are then those of the qualified name built whole).
std::optional<NomeVisto> PartesDoNo(const xmlNode* n) {
    const std::string_view nome = n->name ? C(n->name) : "";
    if (!n->ns || !n->ns->prefix) return Ve(nome);
    const std::string_view prefixo = C(n->ns->prefix);
    if (prefixo.find(':') != std::string_view::npos) return std::nullopt;
    return NomeVisto{prefixo, nome};
}

// The child's namespace is the one the prefix names where the child stands, the URIs compared without regard
// to letter case (the court's older layouts write one namespace in more than one case).
bool MesmoNamespaceDoPrefixo(const xmlNode* n, const std::string& prefixo) {
    if (!n->ns || !n->ns->href || !n->parent) return false;
    const xmlNs* declarado = xmlSearchNs(n->doc, n->parent, X(prefixo.c_str()));
    return declarado && declarado->href && xmlStrcasecmp(declarado->href, n->ns->href) == 0;
}

// A name equal to a C string, compared up to the first difference (no length of the C string first).
bool Igual(std::string_view v, const char* c) {
    for (char x : v) {
        if (*c == 0 || *c != x) return false;
        ++c;
    }
    return *c == 0;
}

bool Corresponde(const xmlNode* n, const NomeVisto& alvo, std::string_view completo) {
    if (!EhElemento(n) || !n->name) return false;
    const char* nome = C(n->name);
    if (alvo.prefixo.empty()) return (!n->ns || !n->ns->prefix) && Igual(alvo.local, nome);
    if (n->ns && n->ns->prefix)
        return Igual(alvo.local, nome) &&
               (alvo.prefixo == C(n->ns->prefix) || MesmoNamespaceDoPrefixo(n, std::string(alvo.prefixo)));
    // An element created under a prefix that no ancestor declared keeps the qualified name as its name.
    return Igual(completo, nome);
}

// The loose match: equal qualified names, or equal local names where one of the two names is bare.
bool CorrespondeQualificadoOuLocal(const xmlNode* n, const NomeVisto& alvo) {
    if (!EhElemento(n) || !n->name) return false;
    const auto filho = Divide(NomeQualificado(n));
    if (filho.local != alvo.local) return false;
    return filho.prefixo == alvo.prefixo || filho.prefixo.empty() || alvo.prefixo.empty() ||
           MesmoNamespaceDoPrefixo(n, std::string(alvo.prefixo));
}

xmlNode* NovoElemento(xmlNode* pai, std::string_view nomeQualificado) {
    const auto partes = Ve(nomeQualificado);
    xmlNs* ns = nullptr;
    if (partes.prefixo.empty()) {
        ns = xmlSearchNs(pai->doc, pai, nullptr);
        if (ns && ns->href && *ns->href == 0) ns = nullptr;
    } else {
        ns = xmlSearchNs(pai->doc, pai, X(std::string(partes.prefixo).c_str()));
    }
    const std::string_view nome = ns || partes.prefixo.empty() ? partes.local : nomeQualificado;
    xmlNode* novo = nullptr;
    if (pai->doc && pai->doc->dict) {
        // the name kept once in the document's dictionary (no copy of it per element)
        const xmlChar* doDicionario =
            xmlDictLookup(pai->doc->dict, reinterpret_cast<const xmlChar*>(nome.data()), static_cast<int>(nome.size()));
        if (!doDicionario) throw std::bad_alloc();
        novo = xmlNewDocNodeEatName(pai->doc, ns, const_cast<xmlChar*>(doDicionario), nullptr);
    } else {
        novo = xmlNewDocNode(pai->doc, ns, X(std::string(nome).c_str()), nullptr);
    }
    if (!novo) throw std::bad_alloc();
    return novo;
}

xmlNode* Anexa(xmlNode* pai, xmlNode* novo) {
    if (!xmlAddChild(pai, novo)) {
        xmlFreeNode(novo);
        throw std::runtime_error("Falha ao incluir o elemento no documento XML.");
    }
    return novo;
}

void ExigeValido(const xmlNode* n) {
    if (!n) throw std::logic_error("Nó XML inválido.");
}

}  // namespace

// ---- errors and conversions ----

std::string MensagemErroConversao(std::string_view textoLido) {
    return "'" + std::string(textoLido) + "' is not a valid integer value";
}

ErroInterface::ErroInterface() : std::logic_error("Interface not supported") {}

namespace {

struct Magnitude {
    bool negativo;
    std::uint64_t valor;
};

// The sign and magnitude of a whole number written with blanks or tabs before it, an optional sign and digits
// only, the magnitude accumulated without overflow up to its limit (`limiteNegativo` for a negative number);
// nothing for another text.
std::optional<Magnitude> LeMagnitude(std::string_view texto, std::uint64_t limitePositivo, std::uint64_t limiteNegativo) {
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        negativo = texto[i] == '-';
        ++i;
    }
    if (i >= texto.size()) return std::nullopt;
    const std::uint64_t limite = negativo ? limiteNegativo : limitePositivo;
    std::uint64_t valor = 0;
    for (; i < texto.size(); ++i) {
        char c = texto[i];
        if (c < '0' || c > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (valor > (limite - d) / 10) return std::nullopt;
        valor = valor * 10 + d;
    }
    return Magnitude{negativo, valor};
}

}  // namespace

std::optional<std::int64_t> ConverteInteiro64(std::string_view texto) {
    // The magnitude, up to 2^63 for the most negative value.
    constexpr std::uint64_t kMaximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const auto m = LeMagnitude(texto, kMaximo, kMaximo + 1);
    if (!m) return std::nullopt;
    if (!m->negativo) return static_cast<std::int64_t>(m->valor);
    if (m->valor == kMaximo + 1) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(m->valor);
}

std::optional<int> ConverteInteiro(std::string_view texto) {
    auto v = ConverteInteiro64(texto);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<std::uint32_t> ConverteSemSinal(std::string_view texto) {
    // Magnitudes up to 2^63 (the 64-bit range).
    constexpr std::uint64_t kLimite = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    auto m = LeMagnitude(texto, kLimite, kLimite);
    if (!m) return std::nullopt;
    if (!m->negativo && m->valor == kLimite) return std::nullopt;
    if (m->negativo) m->valor = ~m->valor + 1;  // two's complement: the low bits of the negative value
    return static_cast<std::uint32_t>(m->valor & 0xFFFFFFFFu);
}

std::uint32_t LeSemSinal(std::string_view texto) {
    if (auto v = ConverteSemSinal(texto)) return *v;
    // An empty element has no value at all.
    if (texto.empty()) throw ErroConversao(texto, "Could not convert variant of type (Null) into type (Int64)");
    throw ErroConversao(std::string(texto), MensagemErroConversao(texto));
}

int LeInteiro(std::string_view texto, LeituraInteiro politica) {
    if (auto v = ConverteInteiro(texto)) return *v;
    if (politica == LeituraInteiro::Tolerante) return 0;
    throw ErroConversao(texto, MensagemErroConversao(texto));
}

std::int64_t LeInteiro64(std::string_view texto, LeituraInteiro politica) {
    if (auto v = ConverteInteiro64(texto)) return *v;
    if (politica == LeituraInteiro::Tolerante) return 0;
    throw ErroConversao(texto, MensagemErroConversao(texto));
}

bool RegistroSeleciona(std::span<const RegistroFilho> registros, std::string_view nomeElemento,
                       std::string_view classe) {
    const std::string_view local = Ve(nomeElemento).local;
    for (const auto& r : registros)
        if (classe == r.classe && Ve(r.elemento).local == local) return true;
    return false;
}

bool RegistroSeleciona(std::span<const RegistroFilho> registros, const TXMLNode& elemento, std::string_view classe) {
    const xmlNode* n = elemento.Raw();
    if (!n) return false;
    // the local name as LocalName() gives it, without building the qualified name
    std::string_view local = n->name ? C(n->name) : "";
    if (!n->ns || !n->ns->prefix) local = Ve(local).local;
    return RegistroSeleciona(registros, local, classe);
}

// ---- TXMLNode ----

std::string TXMLNode::NodeName() const {
    ExigeValido(no_);
    return NomeQualificado(no_);
}

std::string TXMLNode::LocalName() const {
    ExigeValido(no_);
    if (const auto partes = PartesDoNo(no_)) return std::string(partes->local);
    return Divide(NomeQualificado(no_)).local;
}

std::string TXMLNode::Prefixo() const {
    ExigeValido(no_);
    if (const auto partes = PartesDoNo(no_)) return std::string(partes->prefixo);
    return Divide(NomeQualificado(no_)).prefixo;
}

std::string NomeComPrefixoDoPai(const TXMLNode& pai, std::string_view nome) {
    if (nome.find(':') != std::string_view::npos || !pai.Valido()) return std::string(nome);
    const std::string prefixo = pai.Prefixo();
    if (prefixo.empty()) return std::string(nome);
    return prefixo + ":" + std::string(nome);
}

std::string TXMLNode::NamespaceURI() const {
    ExigeValido(no_);
    return no_->ns && no_->ns->href ? C(no_->ns->href) : "";
}

std::string TXMLNode::Text() const {
    ExigeValido(no_);
    std::string texto;
    for (xmlNode* f = no_->children; f; f = f->next)
        if ((f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE) && f->content) texto += C(f->content);
    return texto;
}

void TXMLNode::SetText(std::string_view texto) {
    ExigeValido(no_);
    LiberaFilhos(no_);
    if (texto.empty()) return;
    xmlNode* t = nullptr;
    if (texto.size() < 2 * sizeof(void*)) {
        // a short text kept inside its node, over the two pointers a text node does not use, as the library's
        // own parser keeps it in its compact form (the library frees, copies and extends such a node as any other)
        t = xmlNewDocTextLen(no_->doc, nullptr, 0);
        if (!t) throw std::bad_alloc();
        auto* dentro = reinterpret_cast<xmlChar*>(&t->properties);
        std::memcpy(dentro, texto.data(), texto.size());
        dentro[texto.size()] = 0;
        t->content = dentro;
    } else {
        t = xmlNewDocTextLen(no_->doc, X(texto.data()), static_cast<int>(texto.size()));  // copies the length given
        if (!t) throw std::bad_alloc();
    }
    Anexa(no_, t);
}

std::optional<TXMLNode> TXMLNode::FindChild(std::string_view nomeQualificado, Correspondencia modo) const {
    ExigeValido(no_);
    const auto alvo = Ve(nomeQualificado);
    if (modo == Correspondencia::Qualificado && alvo.prefixo.empty()) {
        // the common case, an unprefixed name: an unprefixed element of that name
        for (xmlNode* f = no_->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && f->name && (!f->ns || !f->ns->prefix) && Igual(alvo.local, C(f->name)))
                return TXMLNode(f);
        return std::nullopt;
    }
    for (xmlNode* f = no_->children; f; f = f->next)
        if (modo == Correspondencia::QualificadoOuLocal ? CorrespondeQualificadoOuLocal(f, alvo)
                                                        : Corresponde(f, alvo, nomeQualificado))
            return TXMLNode(f);
    return std::nullopt;
}

TXMLNode TXMLNode::ChildNode(std::string_view nomeQualificado, Correspondencia modo) {
    if (auto existente = FindChild(nomeQualificado, modo)) return *existente;
    return AddChild(nomeQualificado);
}

TXMLNode TXMLNode::AddChild(std::string_view nomeQualificado) {
    ExigeValido(no_);
    return TXMLNode(Anexa(no_, NovoElemento(no_, nomeQualificado)));
}

TXMLNode TXMLNode::InsertChild(std::size_t indice, std::string_view nomeQualificado) {
    ExigeValido(no_);
    std::size_t n = ChildNodeCount();
    if (indice > n) throw std::out_of_range("List index out of bounds (" + std::to_string(indice) + ")");
    if (indice == n) return AddChild(nomeQualificado);
    xmlNode* alvo = no_->children;
    for (std::size_t i = 0; i < indice; ++i) alvo = alvo->next;
    xmlNode* novo = NovoElemento(no_, nomeQualificado);
    if (!xmlAddPrevSibling(alvo, novo)) {
        xmlFreeNode(novo);
        throw std::runtime_error("Falha ao incluir o elemento no documento XML.");
    }
    return TXMLNode(novo);
}

namespace {
// A new element as the sibling right before or right after a child of `pai`.
xmlNode* InsereJuntoDe(xmlNode* pai, TXMLNode filho, std::string_view nomeQualificado, bool depois) {
    ExigeValido(pai);
    if (!filho.Raw() || filho.Raw()->parent != pai) throw std::logic_error("O nó de referência não é filho deste elemento.");
    xmlNode* novo = NovoElemento(pai, nomeQualificado);
    if (!(depois ? xmlAddNextSibling(filho.Raw(), novo) : xmlAddPrevSibling(filho.Raw(), novo))) {
        xmlFreeNode(novo);
        throw std::runtime_error("Falha ao incluir o elemento no documento XML.");
    }
    return novo;
}
}  // namespace

TXMLNode TXMLNode::InsertChildBefore(TXMLNode filho, std::string_view nomeQualificado) {
    return TXMLNode(InsereJuntoDe(no_, filho, nomeQualificado, false));
}

TXMLNode TXMLNode::InsertChildAfter(TXMLNode filho, std::string_view nomeQualificado) {
    return TXMLNode(InsereJuntoDe(no_, filho, nomeQualificado, true));
}

TXMLNode InsereItem(TXMLNode dono, const std::string& nomeItem, std::size_t indice, IndiceInsercao modo) {
    if (modo == IndiceInsercao::Nos) return dono.InsertChild(indice, nomeItem);
    const auto itens = dono.ChildElements(nomeItem);
    if (indice > itens.size()) throw std::out_of_range("List index out of bounds (" + std::to_string(indice) + ")");
    if (indice < itens.size()) return dono.InsertChildBefore(itens[indice], nomeItem);
    if (itens.empty()) return dono.AddChild(nomeItem);
    return dono.InsertChildAfter(itens.back(), nomeItem);
}

TXMLNode NoDoItem(TXMLNode dono, const std::string& nomeItem, std::size_t indice) {
    const auto itens = dono.ChildElements(nomeItem);
    if (indice >= itens.size()) throw std::out_of_range("List index out of bounds (" + std::to_string(indice) + ")");
    return itens[indice];
}

void RemoveItens(TXMLNode dono, const std::string& nomeItem) {
    for (const TXMLNode& item : dono.ChildElements(nomeItem)) dono.RemoveChild(item);
}

void RemoveItem(TXMLNode dono, const std::string& nomeItem, std::size_t indice) {
    dono.RemoveChild(NoDoItem(dono, nomeItem, indice));
}

std::optional<std::size_t> RemoveItemDado(TXMLNode dono, const std::string& nomeItem, TXMLNode item) {
    const auto itens = dono.ChildElements(nomeItem);
    for (std::size_t i = 0; i < itens.size(); ++i)
        if (itens[i] == item) {
            dono.RemoveChild(item);
            return i;
        }
    return std::nullopt;
}

void TXMLNode::RemoveChild(TXMLNode filho) {
    ExigeValido(no_);
    if (!filho.Raw() || filho.Raw()->parent != no_) throw std::logic_error("O nó de referência não é filho deste elemento.");
    xmlUnlinkNode(filho.Raw());
    xmlFreeNode(filho.Raw());
}

std::vector<TXMLNode> TXMLNode::ChildElements(std::string_view nomeQualificado) const {
    ExigeValido(no_);
    const auto alvo = Ve(nomeQualificado);
    std::vector<TXMLNode> r;
    for (xmlNode* f = no_->children; f; f = f->next)
        if (Corresponde(f, alvo, nomeQualificado)) r.emplace_back(f);
    return r;
}

std::vector<TXMLNode> TXMLNode::ChildElements() const {
    ExigeValido(no_);
    std::vector<TXMLNode> r;
    for (xmlNode* f = no_->children; f; f = f->next)
        if (EhElemento(f)) r.emplace_back(f);
    return r;
}

std::size_t TXMLNode::ChildNodeCount() const {
    ExigeValido(no_);
    std::size_t n = 0;
    for (xmlNode* f = no_->children; f; f = f->next) ++n;
    return n;
}

std::string TXMLNode::ReadText(std::string_view nomeQualificado, Correspondencia modo) {
    return ChildNode(nomeQualificado, modo).Text();
}

void TXMLNode::WriteText(std::string_view nomeQualificado, std::string_view valor, Correspondencia modo) {
    ChildNode(nomeQualificado, modo).SetText(valor);
}

int TXMLNode::ReadInteger(std::string_view nomeQualificado, LeituraInteiro politica, Correspondencia modo) {
    return LeInteiro(ChildNode(nomeQualificado, modo).Text(), politica);
}

void TXMLNode::WriteInteger(std::string_view nomeQualificado, int valor, Correspondencia modo) {
    ChildNode(nomeQualificado, modo).SetText(std::to_string(valor));
}

std::int64_t TXMLNode::ReadInteger64(std::string_view nomeQualificado, LeituraInteiro politica, Correspondencia modo) {
    return LeInteiro64(ChildNode(nomeQualificado, modo).Text(), politica);
}

void TXMLNode::WriteInteger64(std::string_view nomeQualificado, std::int64_t valor, Correspondencia modo) {
    ChildNode(nomeQualificado, modo).SetText(std::to_string(valor));
}

std::uint32_t TXMLNode::ReadUnsigned(std::string_view nomeQualificado, Correspondencia modo) {
    return LeSemSinal(ChildNode(nomeQualificado, modo).Text());
}

void TXMLNode::WriteUnsigned(std::string_view nomeQualificado, std::uint32_t valor, Correspondencia modo) {
    ChildNode(nomeQualificado, modo).SetText(std::to_string(valor));
}

bool TXMLNode::HasAttribute(std::string_view nome) const {
    ExigeValido(no_);
    return xmlHasNsProp(no_, X(std::string(nome).c_str()), nullptr) != nullptr;
}

std::string TXMLNode::Attribute(std::string_view nome) const {
    ExigeValido(no_);
    xmlChar* v = xmlGetNoNsProp(no_, X(std::string(nome).c_str()));
    if (!v) return {};
    std::string r = C(v);
    xmlFree(v);
    return r;
}

void TXMLNode::SetAttribute(std::string_view nome, std::string_view valor) {
    ExigeValido(no_);
    // xmlSetNsProp stores the value as text: markup characters are escaped on output, never parsed.
    if (!xmlSetNsProp(no_, nullptr, X(std::string(nome).c_str()), X(std::string(valor).c_str())))
        throw std::runtime_error("Falha ao gravar o atributo " + std::string(nome) + ".");
}

int TXMLNode::ReadAttributeInteger(std::string_view nome, LeituraInteiro politica) const {
    return LeInteiro(Attribute(nome), politica);
}

void TXMLNode::WriteAttributeInteger(std::string_view nome, int valor) { SetAttribute(nome, std::to_string(valor)); }

void TXMLNode::DeclareNamespace(std::string_view prefixo, std::string_view uri) {
    ExigeValido(no_);
    std::string p(prefixo), u(uri);
    xmlNs* ns = xmlNewNs(no_, X(u.c_str()), p.empty() ? nullptr : X(p.c_str()));
    if (!ns) throw std::runtime_error("Namespace já declarado: " + (p.empty() ? std::string("(padrão)") : p) + ".");
    if (p.empty() && !no_->ns && !u.empty() && no_->name && !std::strchr(C(no_->name), ':')) xmlSetNs(no_, ns);
}

void TXMLNode::SetAttributeNS(std::string_view nomeQualificado, std::string_view uri, std::string_view valor) {
    ExigeValido(no_);
    auto partes = Divide(nomeQualificado);
    std::string u(uri);
    xmlNs* ns = xmlSearchNsByHref(no_->doc, no_, X(u.c_str()));
    if (!ns || (!partes.prefixo.empty() && (!ns->prefix || partes.prefixo != C(ns->prefix)))) {
        if (partes.prefixo.empty()) throw std::runtime_error("Atributo com namespace sem prefixo.");
        ns = xmlNewNs(no_, X(u.c_str()), X(partes.prefixo.c_str()));
        if (!ns) throw std::runtime_error("Falha ao declarar o namespace " + partes.prefixo + ".");
    }
    if (!xmlSetNsProp(no_, ns, X(partes.local.c_str()), X(std::string(valor).c_str())))
        throw std::runtime_error("Falha ao gravar o atributo " + std::string(nomeQualificado) + ".");
}

// ---- TXMLDocument ----

TXMLDocument::TXMLDocument() : doc_(xmlNewDoc(X("1.0"))) {
    GarantaCarregadorSeguro();
    if (!doc_) throw std::bad_alloc();
    // element names are kept once in the document's dictionary, as a parsed document keeps them
    doc_->dict = xmlDictCreate();
    if (!doc_->dict) {
        xmlFreeDoc(doc_);
        doc_ = nullptr;
        throw std::bad_alloc();
    }
}

TXMLDocument::TXMLDocument(_xmlDoc* adotado) : doc_(adotado) {
    if (!doc_) throw std::invalid_argument("Documento XML nulo.");
}

TXMLDocument::~TXMLDocument() {
    if (doc_) xmlFreeDoc(doc_);
}

TXMLDocument::TXMLDocument(TXMLDocument&& outro) noexcept
    : doc_(outro.doc_),
      codificacao_(std::move(outro.codificacao_)),
      vaziosAbertos_(outro.vaziosAbertos_),
      descarga_(std::move(outro.descarga_)) {
    outro.doc_ = nullptr;
}

TXMLDocument& TXMLDocument::operator=(TXMLDocument&& outro) noexcept {
    if (this != &outro) {
        if (doc_) xmlFreeDoc(doc_);
        doc_ = outro.doc_;
        codificacao_ = std::move(outro.codificacao_);
        vaziosAbertos_ = outro.vaziosAbertos_;
        descarga_ = std::move(outro.descarga_);
        outro.doc_ = nullptr;
    }
    return *this;
}

void TXMLDocument::SetVersion(std::string_view versao) {
    if (doc_->version) xmlFree(const_cast<xmlChar*>(doc_->version));
    doc_->version = xmlStrdup(X(std::string(versao).c_str()));
}

std::string TXMLDocument::Version() const { return doc_->version ? C(doc_->version) : "1.0"; }

TXMLNode TXMLDocument::DocumentElement() const { return TXMLNode(xmlDocGetRootElement(doc_)); }

TXMLNode TXMLDocument::CreateDocumentElement(std::string_view nome, std::string_view namespaceUri) {
    if (xmlDocGetRootElement(doc_)) throw std::logic_error("O documento XML já tem o elemento raiz.");
    xmlNode* raiz = xmlNewDocNode(doc_, nullptr, X(std::string(nome).c_str()), nullptr);
    if (!raiz) throw std::bad_alloc();
    xmlDocSetRootElement(doc_, raiz);
    TXMLNode r(raiz);
    if (!namespaceUri.empty()) r.DeclareNamespace("", namespaceUri);
    return r;
}

// ---- the document's text ----

struct TXMLDocument::EstadoDescarga {
    ISaidaTexto* saida = nullptr;
    xmlNode* lista = nullptr;  // the element whose children are written ahead
    int nivel = 0;             // the depth of those children (the root's children are at 1)
    std::string cabeca;        // the text in front of the list's first child, once written
    bool cabecaEscrita = false;
    bool vaziosAbertos = false;  // the document's way of writing empty elements
    bool textoInteiro = false;   // the items written as inside the whole document's text
    std::string texto;           // the finished items' text being gathered (its room kept from item to item)
};

namespace {

// libxml2 writes through this; an exception of the output is kept and raised once libxml2 returns.
struct EscritaIO {
    ISaidaTexto* saida = nullptr;
    std::string* destino = nullptr;
    std::exception_ptr erro;

    static int Escreve(void* contexto, const char* dados, int tamanho) {
        auto* e = static_cast<EscritaIO*>(contexto);
        if (e->erro) return -1;
        try {
            if (e->destino)
                e->destino->append(dados, static_cast<std::size_t>(tamanho));
            else
                e->saida->Escreve(std::string_view(dados, static_cast<std::size_t>(tamanho)));
        } catch (...) {
            e->erro = std::current_exception();
            return -1;
        }
        return tamanho;
    }
    static int Fecha(void*) { return 0; }

    void Conclui(bool falhou) {
        if (erro) std::rethrow_exception(erro);
        if (falhou) throw std::runtime_error("Falha ao serializar o documento XML.");
    }
};

// The bare declaration line of Linhas(), with its line end.
std::string Declaracao(const xmlDoc* doc) {
    return std::string("<?xml version=\"") + (doc->version ? C(doc->version) : "1.0") + "\"?>\n";
}

// The body of the document (no declaration) as the library writes it, as the lines of Linhas() show it.
void SerializaCorpo(xmlDoc* doc, EscritaIO& io, bool vaziosAbertos) {
    xmlSaveCtxt* ctx = xmlSaveToIO(&EscritaIO::Escreve, &EscritaIO::Fecha, &io, "UTF-8",
                                   XML_SAVE_FORMAT | XML_SAVE_NO_DECL | (vaziosAbertos ? XML_SAVE_NO_EMPTY : 0));
    if (!ctx) throw std::runtime_error("Falha ao serializar o documento XML.");
    const long r = xmlSaveDoc(ctx, doc);
    const int fechou = xmlSaveClose(ctx);
    io.Conclui(r < 0 || fechou < 0);
}

// While the library's node writer writes part of a whole document's text, the document is taken as encoded in
// UTF-8, as the library's whole-document save takes it: attribute text beyond ASCII is then written as it is,
// not as character references.
class CodificacaoDoTextoInteiro {
public:
    CodificacaoDoTextoInteiro(xmlDoc* doc, bool textoInteiro) : doc_(textoInteiro ? doc : nullptr) {
        if (!doc_) return;
        anterior_ = doc_->encoding;
        doc_->encoding = X("UTF-8");
    }
    ~CodificacaoDoTextoInteiro() {
        if (doc_) doc_->encoding = anterior_;
    }
    CodificacaoDoTextoInteiro(const CodificacaoDoTextoInteiro&) = delete;
    CodificacaoDoTextoInteiro& operator=(const CodificacaoDoTextoInteiro&) = delete;

private:
    xmlDoc* doc_;
    const xmlChar* anterior_ = nullptr;
};

// One element at its depth, as it stands inside the document's text (the whole document's, or that of the
// items written ahead).
void SerializaElemento(xmlDoc* doc, xmlNode* no, int nivel, EscritaIO& io, bool vaziosAbertos, bool textoInteiro) {
    xmlOutputBuffer* buf = xmlOutputBufferCreateIO(&EscritaIO::Escreve, &EscritaIO::Fecha, &io, nullptr);
    if (!buf) throw std::bad_alloc();
    {
        const CodificacaoDoTextoInteiro codificacao(doc, textoInteiro);
        // the node dump takes the way of writing empty elements from the (per-thread) library setting
        const int anterior = xmlSaveNoEmptyTags;
        xmlSaveNoEmptyTags = vaziosAbertos ? 1 : 0;
        xmlNodeDumpOutput(buf, doc, no, nivel, 1, "UTF-8");
        xmlSaveNoEmptyTags = anterior;
    }
    const int fechou = xmlOutputBufferClose(buf);
    io.Conclui(fechou < 0);
}

// ---- elements written directly ----
//
// An element of the plain shape the writers build (no namespace declaration, attributes of one text each, and
// either no children, text children only or element children only) is written here as the library's
// formatted writer writes it: two blanks of indentation per level (at most 30 levels deep), markup characters
// escaped as the library escapes them, empty elements as "<a/>" or, when asked, "<a></a>". Any other element,
// with all below it, is left to the library's node writer; so is one with an attribute beyond ASCII outside
// the whole document's text (the library writes character references there).

constexpr int kNiveisRecuo = 30;
// The text gathered before it is handed on, when it is handed on in pieces.
constexpr std::size_t kTrecho = 64 * 1024;

void Recuo(std::string& s, int nivel) { s.append(static_cast<std::size_t>(std::min(nivel, kNiveisRecuo)) * 2, ' '); }

void NomeQualificado(std::string& s, const xmlNs* ns, const xmlChar* nome) {
    if (ns && ns->prefix) {
        s += C(ns->prefix);
        s += ':';
    }
    s += C(nome);
}

// Element text: < > & and the carriage return escaped.
void EscapaConteudo(std::string& s, const xmlChar* texto) {
    const char* p = C(texto);
    for (;;) {
        const std::size_t n = std::strcspn(p, "<>&\r");
        s.append(p, n);
        p += n;
        switch (*p) {
            case '\0': return;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '&': s += "&amp;"; break;
            default: s += "&#13;"; break;
        }
        ++p;
    }
}

// Attribute text: the markup characters, the quote and the three white-space controls escaped.
void EscapaAtributo(std::string& s, const xmlChar* texto) {
    const char* p = C(texto);
    for (;;) {
        const std::size_t n = std::strcspn(p, "<>&\"\n\r\t");
        s.append(p, n);
        p += n;
        switch (*p) {
            case '\0': return;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '&': s += "&amp;"; break;
            case '"': s += "&quot;"; break;
            case '\n': s += "&#10;"; break;
            case '\r': s += "&#13;"; break;
            default: s += "&#9;"; break;
        }
        ++p;
    }
}

bool SoAscii(const xmlChar* texto) {
    for (const xmlChar* p = texto; *p; ++p)
        if (*p >= 0x80) return false;
    return true;
}

// Appends elements to `s`, handing the text gathered to `descarga` (when given) in pieces of about kTrecho.
class EscritaDireta {
public:
    using Descarga = std::function<void(std::string_view)>;

    // `textoInteiro`: the whole document's text (attributes beyond ASCII as they are), else the items written
    // ahead.
    EscritaDireta(xmlDoc* doc, bool vaziosAbertos, bool textoInteiro, std::string& s, Descarga descarga = {})
        : doc_(doc), vaziosAbertos_(vaziosAbertos), textoInteiro_(textoInteiro), s_(s), descarga_(std::move(descarga)) {}

    // The element at `nivel` (its own indentation left to the caller).
    void Elemento(xmlNode* no, int nivel) {
        if (!Simples(no)) {
            EscritaIO io;
            io.destino = &s_;
            SerializaElemento(doc_, no, nivel, io, vaziosAbertos_, textoInteiro_);
            return;
        }
        s_ += '<';
        NomeQualificado(s_, no->ns, no->name);
        for (const xmlAttr* a = no->properties; a; a = a->next) {
            s_ += ' ';
            NomeQualificado(s_, a->ns, a->name);
            s_ += "=\"";
            EscapaAtributo(s_, a->children->content);
            s_ += '"';
        }
        xmlNode* filho = no->children;
        if (!filho) {
            if (!vaziosAbertos_) {
                s_ += "/>";
                return;
            }
            s_ += "></";
        } else if (filho->type == XML_TEXT_NODE) {
            s_ += '>';
            for (; filho; filho = filho->next)
                if (filho->content) EscapaConteudo(s_, filho->content);
            s_ += "</";
        } else {
            s_ += ">\n";
            for (; filho; filho = filho->next) Linha(filho, nivel + 1);
            Recuo(s_, nivel);
            s_ += "</";
        }
        NomeQualificado(s_, no->ns, no->name);
        s_ += '>';
    }

    // The element on a line of its own: its indentation, the element, the line end.
    void Linha(xmlNode* no, int nivel) {
        Recuo(s_, nivel);
        Elemento(no, nivel);
        s_ += '\n';
        if (descarga_ && s_.size() >= kTrecho) Descarrega();
    }

    // What is gathered, handed on now.
    void Descarrega() {
        if (!descarga_ || s_.empty()) return;
        descarga_(s_);
        s_.clear();
    }

private:
    bool Simples(const xmlNode* no) const {
        if (no->type != XML_ELEMENT_NODE || no->nsDef || !no->name) return false;
        for (const xmlAttr* a = no->properties; a; a = a->next) {
            const xmlNode* t = a->children;
            if (a->type != XML_ATTRIBUTE_NODE || !a->name || !t || t->next || t->type != XML_TEXT_NODE || !t->content)
                return false;
            if (!textoInteiro_ && !SoAscii(t->content)) return false;
        }
        const xmlNode* filho = no->children;
        if (!filho) return true;
        if (filho->type == XML_TEXT_NODE) {
            for (; filho; filho = filho->next)
                if (filho->type != XML_TEXT_NODE || filho->name != xmlStringText) return false;
            return true;
        }
        for (; filho; filho = filho->next)
            if (filho->type != XML_ELEMENT_NODE) return false;
        return true;
    }

    xmlDoc* doc_;
    bool vaziosAbertos_;
    bool textoInteiro_;
    std::string& s_;
    Descarga descarga_;
};

constexpr const char* kMarcaDescarga = "qvor:descarga";

// A text of the library split at the line of the mark (a comment) in it: what comes before that line and
// what comes after it.
struct TextoPartido {
    std::string antes;
    std::string depois;
};
TextoPartido PartePelaLinhaDaMarca(const std::string& texto) {
    const std::string alvo = std::string("<!--") + kMarcaDescarga + "-->";
    const std::size_t pos = texto.find(alvo);
    if (pos == std::string::npos) throw std::logic_error("Marca da gravação antecipada ausente no documento XML.");
    const std::size_t inicioLinha = texto.rfind('\n', pos) + 1;
    const std::size_t fimLinha = texto.find('\n', pos);
    TextoPartido r;
    r.antes = texto.substr(0, inicioLinha);
    if (fimLinha != std::string::npos) r.depois = texto.substr(fimLinha + 1);
    return r;
}

xmlNode* NovaMarca(xmlDoc* doc) {
    xmlNode* marca = xmlNewDocComment(doc, X(kMarcaDescarga));
    if (!marca) throw std::bad_alloc();
    return marca;
}

// The whole text with a comment mark as the first child of the list, split at the mark's line.
TextoPartido PartePelaMarca(xmlNode* lista) {
    xmlNode* marca = NovaMarca(lista->doc);
    if (lista->children)
        xmlAddPrevSibling(lista->children, marca);
    else
        xmlAddChild(lista, marca);
    std::string texto = Declaracao(lista->doc);
    EscritaIO io;
    io.destino = &texto;
    try {
        const auto* e = static_cast<const TXMLDocument::EstadoDescarga*>(lista->doc->_private);
        SerializaCorpo(lista->doc, io, e && e->vaziosAbertos);
    } catch (...) {
        xmlUnlinkNode(marca);
        xmlFreeNode(marca);
        throw;
    }
    xmlUnlinkNode(marca);
    xmlFreeNode(marca);
    return PartePelaLinhaDaMarca(texto);
}

// The library's body text around the root's children: the children set aside for the moment and a mark put
// in their place, the text split at the mark's line.
TextoPartido EmVoltaDosFilhos(xmlNode* raiz, bool vaziosAbertos) {
    struct Afastados {  // the children back in place and the mark freed, on every way out
        xmlNode* raiz;
        xmlNode* primeiro;
        xmlNode* ultimo;
        xmlNode* marca;
        ~Afastados() {
            raiz->children = primeiro;
            raiz->last = ultimo;
            marca->parent = nullptr;
            xmlFreeNode(marca);
        }
    } afastados{raiz, raiz->children, raiz->last, NovaMarca(raiz->doc)};
    raiz->children = raiz->last = afastados.marca;
    afastados.marca->parent = raiz;
    std::string texto;
    EscritaIO io;
    io.destino = &texto;
    SerializaCorpo(raiz->doc, io, vaziosAbertos);
    return PartePelaLinhaDaMarca(texto);
}

// The body of the document (the text SerializaCorpo gives) handed to `escreve` in pieces, the root's children
// written by the direct writer. False, with nothing handed over, for a document with more than its root or a
// root without element children only (the library writes those).
bool CorpoDireto(xmlDoc* doc, bool vaziosAbertos, const EscritaDireta::Descarga& escreve) {
    xmlNode* raiz = doc->children;
    if (!raiz || raiz != doc->last || raiz->type != XML_ELEMENT_NODE || !raiz->children) return false;
    for (const xmlNode* f = raiz->children; f; f = f->next)
        if (f->type != XML_ELEMENT_NODE) return false;
    const TextoPartido volta = EmVoltaDosFilhos(raiz, vaziosAbertos);
    escreve(volta.antes);
    std::string s;
    s.reserve(kTrecho + kTrecho / 4);
    EscritaDireta escrita(doc, vaziosAbertos, true, s, escreve);
    for (xmlNode* f = raiz->children; f; f = f->next) escrita.Linha(f, 1);
    escrita.Descarrega();
    escreve(volta.depois);
    return true;
}

int Profundidade(const xmlNode* no) {
    int n = 0;
    for (const xmlNode* p = no->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent) ++n;
    return n;
}

}  // namespace

std::vector<std::string> TXMLDocument::Linhas() const {
    std::vector<std::string> linhas;
    linhas.push_back("<?xml version=\"" + Version() + "\"?>");
    SaidaLinhas partidor(linhas);
    if (!CorpoDireto(doc_, vaziosAbertos_, [&partidor](std::string_view t) { partidor.Escreve(t); })) {
        std::string texto;
        EscritaIO io;
        io.destino = &texto;
        SerializaCorpo(doc_, io, vaziosAbertos_);
        partidor.Escreve(texto);
    }
    while (linhas.size() > 1 && linhas.back().empty()) linhas.pop_back();
    return linhas;
}

std::string TXMLDocument::Texto() const {
    std::string r;
    for (const auto& l : Linhas()) {
        r += l;
        r += '\n';
    }
    return r;
}

void TXMLDocument::IniciaDescarga(ISaidaTexto& saida) {
    if (descarga_) throw std::logic_error("O documento XML já é gravado antecipadamente.");
    descarga_ = std::make_unique<EstadoDescarga>();
    descarga_->saida = &saida;
    descarga_->vaziosAbertos = vaziosAbertos_;
    doc_->_private = descarga_.get();
}

bool TXMLDocument::EmDescarga() const { return descarga_ != nullptr; }

void SaidaLinhas::Escreve(std::string_view t) {
    while (!t.empty()) {
        const std::size_t fim = t.find('\n');
        const std::string_view linha = t.substr(0, fim);
        if (aberta_)
            linhas_.back().append(linha);
        else
            linhas_.emplace_back(linha);
        aberta_ = fim == std::string_view::npos;
        if (aberta_) return;
        t.remove_prefix(fim + 1);
    }
}

void SaidaLinhas::Conclui(const TXMLDocument& documento) {
    if (concluida_) throw std::logic_error("O texto do documento XML já foi concluído.");
    concluida_ = true;
    documento.EscreveTexto(*this);
    while (linhas_.size() > 1 && linhas_.back().empty()) linhas_.pop_back();
}

void IniciaDescargaDoTextoInteiro(TXMLDocument& documento, ISaidaTexto& saida) {
    documento.IniciaDescarga(saida);
    static_cast<TXMLDocument::EstadoDescarga*>(documento.Raw()->_private)->textoInteiro = true;
}

void TXMLDocument::SetEmptyElementsOpen(bool abertos) {
    if (descarga_) {
        if (descarga_->cabecaEscrita && descarga_->vaziosAbertos != abertos)
            throw std::logic_error("O modo dos elementos vazios mudou depois de gravado antecipadamente o documento XML.");
        descarga_->vaziosAbertos = abertos;
    }
    vaziosAbertos_ = abertos;
}

void TXMLDocument::EscreveTexto(ISaidaTexto& saida) const {
    if (!descarga_ || !descarga_->cabecaEscrita) {
        saida.Escreve(Declaracao(doc_));
        if (CorpoDireto(doc_, vaziosAbertos_, [&saida](std::string_view t) { saida.Escreve(t); })) return;
        EscritaIO io;
        io.saida = &saida;
        SerializaCorpo(doc_, io, vaziosAbertos_);
        return;
    }
    if (&saida != descarga_->saida) throw std::logic_error("Saída diferente da gravação antecipada do documento XML.");
    TextoPartido partes = PartePelaMarca(descarga_->lista);
    if (partes.antes != descarga_->cabeca)
        throw std::logic_error("O início do documento XML mudou depois de gravado antecipadamente.");
    saida.Escreve(partes.depois);
}

void DescarregaAnteriores(TXMLNode item) {
    xmlNode* no = item.Raw();
    if (!no || !no->doc || !no->doc->_private || !no->parent) return;
    auto* e = static_cast<TXMLDocument::EstadoDescarga*>(no->doc->_private);
    xmlNode* lista = no->parent;
    if (e->lista && e->lista != lista)
        throw std::logic_error("Só uma lista do documento XML é gravada antecipadamente.");
    if (lista->children == no) return;
    for (xmlNode* f = lista->children; f != no; f = f->next)
        if (f->type != XML_ELEMENT_NODE) throw std::logic_error("Lista gravada antecipadamente com texto próprio.");
    if (!e->cabecaEscrita) {
        std::string cabeca = PartePelaMarca(lista).antes;
        e->lista = lista;
        e->nivel = Profundidade(no);
        e->cabeca = std::move(cabeca);
        e->saida->Escreve(e->cabeca);
        e->cabecaEscrita = true;
    }
    // the finished siblings' text gathered and handed to the output in one piece
    std::string& texto = e->texto;
    texto.clear();
    EscritaDireta escrita(no->doc, e->vaziosAbertos, e->textoInteiro, texto);
    while (lista->children != no) {
        xmlNode* f = lista->children;
        escrita.Linha(f, e->nivel);
        xmlUnlinkNode(f);
        xmlFreeNode(f);
    }
    e->saida->Escreve(texto);
}

std::string TextoCorrido(const TXMLDocument& documento) {
    std::string texto = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EscritaIO io;
    io.destino = &texto;
    xmlSaveCtxt* ctx = xmlSaveToIO(&EscritaIO::Escreve, &EscritaIO::Fecha, &io, "UTF-8", XML_SAVE_NO_DECL);
    if (!ctx) throw std::runtime_error("Falha ao serializar o documento XML.");
    const long r = xmlSaveDoc(ctx, documento.Raw());
    const int fechou = xmlSaveClose(ctx);
    io.Conclui(r < 0 || fechou < 0);
    while (!texto.empty() && texto.back() == '\n') texto.pop_back();
    return texto;
}

}  // namespace qvor::xml
