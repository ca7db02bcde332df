// XML documents over libxml2: a document that owns its tree and cheap node views into it.
//
// The node rules are the ones every court binding relies on:
//  - a child is addressed by its qualified name ("gen:Numero", "SaldoInicial"); the first child element of
//    that name is used, and when there is none a new one is appended as the last child, also when the access
//    only reads;
//  - AddChild always appends a new element, even when one of that name exists;
//  - text is set as a text node (never parsed as markup or entity references);
//  - a new prefixed element takes the namespace that an ancestor (in practice the root) declares for the
//    prefix, an unprefixed one the default namespace; no element below the root gets a declaration of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/ErroConversao.h"

struct _xmlDoc;
struct _xmlNode;

namespace qvor::xml {

// The integer conversion error; a document's reader raises it with the run-time library's message
// ("'%s' is not a valid integer value", MensagemErroConversao).
using ErroConversao = os::ErroConversao;

// A typed child asked of an owner that did not register it with that class: a fault of the binding.
class ErroInterface : public std::logic_error {
public:
    ErroInterface();
};

// How an integer child or attribute is read.
enum class LeituraInteiro {
    Tolerante,  // empty or non-numeric text reads 0
    Estrita,    // empty or non-numeric text raises ErroConversao
};

// How a child is found by name.
enum class Correspondencia {
    Qualificado,         // the child's qualified name equals the name asked for
    QualificadoOuLocal,  // also: a bare name finds a prefixed child of that local name, and a prefixed name a
                         // bare child of its local name ("ns3:Lote" and "Lote"); two different prefixes never match
};

// The message text of the integer conversion error for a given text.
std::string MensagemErroConversao(std::string_view textoLido);

// Parses a decimal integer (optional leading blanks, optional sign, digits; 32-bit range).
std::optional<int> ConverteInteiro(std::string_view texto);
// The same in the 64-bit signed range.
std::optional<std::int64_t> ConverteInteiro64(std::string_view texto);
// The integer of a text by the policy: Tolerante reads 0 where there is no value, Estrita raises ErroConversao.
int LeInteiro(std::string_view texto, LeituraInteiro politica);
std::int64_t LeInteiro64(std::string_view texto, LeituraInteiro politica);
// The unsigned 32-bit value of a text: read as a 64-bit whole number (optional leading blanks, optional
// sign, digits) of which the low 32 bits are kept; nothing for an empty text or one that is no number.
std::optional<std::uint32_t> ConverteSemSinal(std::string_view texto);
// The same, raising ErroConversao where there is no value.
std::uint32_t LeSemSinal(std::string_view texto);

class TXMLDocument;

// Receives a document's text as it is serialized: UTF-8 pieces, lines separated by '\n'. A failure is raised
// as an exception and ends the serialization.
class ISaidaTexto {
public:
    virtual ~ISaidaTexto() = default;
    virtual void Escreve(std::string_view trecho) = 0;
};

// A cheap view of one element of a document. Copying it copies the pointer only; the document owns the
// element, and elements are removed only on request (RemoveChild, the lists' removals), so a view stays valid
// while its document lives and its element was not removed.
class TXMLNode {
public:
    TXMLNode() = default;
    explicit TXMLNode(_xmlNode* no) : no_(no) {}

    bool Valido() const { return no_ != nullptr; }
    _xmlNode* Raw() const { return no_; }

    std::string NodeName() const;   // qualified name (prefix:local)
    std::string LocalName() const;  // without the prefix
    std::string Prefixo() const;    // empty when unprefixed
    std::string NamespaceURI() const;

    // Text of the element: the concatenation of its direct text and CDATA children.
    std::string Text() const;
    // Replaces the element's content by one text node holding the string as it is.
    void SetText(std::string_view texto);

    // Child access by qualified name: the first child element of that name, appended when absent (a new
    // child bears the name exactly as asked, whatever the way of matching).
    TXMLNode ChildNode(std::string_view nomeQualificado, Correspondencia modo = Correspondencia::Qualificado);
    // The first child element of that name, without creating it.
    std::optional<TXMLNode> FindChild(std::string_view nomeQualificado,
                                      Correspondencia modo = Correspondencia::Qualificado) const;
    // Appends a new child element of that name after the existing child nodes.
    TXMLNode AddChild(std::string_view nomeQualificado);
    // Creates a new child element and inserts it at the zero-based index among all child nodes.
    TXMLNode InsertChild(std::size_t indice, std::string_view nomeQualificado);
    // Creates a new child element right before / right after a child of this element.
    TXMLNode InsertChildBefore(TXMLNode filho, std::string_view nomeQualificado);
    TXMLNode InsertChildAfter(TXMLNode filho, std::string_view nomeQualificado);
    // The child elements of that name, in document order.
    std::vector<TXMLNode> ChildElements(std::string_view nomeQualificado) const;
    // Every child element, in document order.
    std::vector<TXMLNode> ChildElements() const;
    // Number of child nodes of any kind.
    std::size_t ChildNodeCount() const;
    // Takes a child node of this element out of the document and frees it (std::logic_error when it is not a
    // child of this element); wrappers of it or of its descendants are no longer valid.
    void RemoveChild(TXMLNode filho);

    // Simple child values (the child is found and created on first access as with ChildNode).
    std::string ReadText(std::string_view nomeQualificado, Correspondencia modo = Correspondencia::Qualificado);
    void WriteText(std::string_view nomeQualificado, std::string_view valor,
                   Correspondencia modo = Correspondencia::Qualificado);
    int ReadInteger(std::string_view nomeQualificado, LeituraInteiro politica,
                    Correspondencia modo = Correspondencia::Qualificado);
    void WriteInteger(std::string_view nomeQualificado, int valor, Correspondencia modo = Correspondencia::Qualificado);
    // 64-bit signed children: decimal digits, a leading "-" for negatives; read by the policy as ReadInteger.
    std::int64_t ReadInteger64(std::string_view nomeQualificado, LeituraInteiro politica,
                               Correspondencia modo = Correspondencia::Qualificado);
    void WriteInteger64(std::string_view nomeQualificado, std::int64_t valor,
                        Correspondencia modo = Correspondencia::Qualificado);
    // Unsigned 32-bit children: written in decimal digits; read strictly (empty or non-numeric text raises
    // ErroConversao, whatever the module's integer policy).
    std::uint32_t ReadUnsigned(std::string_view nomeQualificado, Correspondencia modo = Correspondencia::Qualificado);
    void WriteUnsigned(std::string_view nomeQualificado, std::uint32_t valor,
                       Correspondencia modo = Correspondencia::Qualificado);

    // Attributes without a namespace.
    bool HasAttribute(std::string_view nome) const;
    std::string Attribute(std::string_view nome) const;  // empty when absent
    void SetAttribute(std::string_view nome, std::string_view valor);
    int ReadAttributeInteger(std::string_view nome, LeituraInteiro politica) const;
    void WriteAttributeInteger(std::string_view nome, int valor);

    // Declares a namespace on this element (empty prefix: the default namespace). Declaring the default
    // namespace also puts this element, when unprefixed, into it.
    void DeclareNamespace(std::string_view prefixo, std::string_view uri);
    // Sets an attribute of a namespace declared on this element or an ancestor ("xsi:schemaLocation").
    void SetAttributeNS(std::string_view nomeQualificado, std::string_view uri, std::string_view valor);

    bool operator==(const TXMLNode& outro) const { return no_ == outro.no_; }

protected:
    _xmlNode* no_ = nullptr;
};

// The name a binding module whose unprefixed children take their parent's prefix asks for: a name without a
// prefix gets the prefix of `pai` ("Descritor" under "prec:MapaPrecatorios" is "prec:Descritor"); a prefixed
// name, or one under an unprefixed parent, stays as it is.
std::string NomeComPrefixoDoPai(const TXMLNode& pai, std::string_view nome);

// Child registration of a generated binding class: the child's element name (compared by local name) and
// the class that wraps it.
struct RegistroFilho {
    const char* elemento;
    const char* classe;
};

// True when the registrations select the class for the element (compared by local name, so that "CNPJ" and
// "gen:CNPJ" select the same class).
bool RegistroSeleciona(std::span<const RegistroFilho> registros, std::string_view nomeElemento,
                       std::string_view classe);
// The same for an element, by its local name (false for an invalid node).
bool RegistroSeleciona(std::span<const RegistroFilho> registros, const TXMLNode& elemento, std::string_view classe);

// The child as the binding class T, checked against the owner's registrations; ErroInterface otherwise.
template <class T, class Dono>
T ComoFilho(const Dono&, TXMLNode filho) {
    if (!RegistroSeleciona(Dono::RegistrosFilhos(), filho, T::NomeClasse))
        throw ErroInterface();
    return T(filho.Raw());
}

// What the index of a collection's Insert counts.
enum class IndiceInsercao {
    Nos,    // every child node of the owner
    Itens,  // the collection's items: before the item at the index; at Count, after the last item (at the end
            // of the owner when there is none)
};

// The new element of an Insert under the owner, by the index's kind.
TXMLNode InsereItem(TXMLNode dono, const std::string& nomeItem, std::size_t indice, IndiceInsercao modo);

// The operations every list of an owner's children of one item name shares: the item element at a zero-based
// position among the items (std::out_of_range outside them); the removal of every item, of the item at a
// position (std::out_of_range outside them), or of a given element, answering the position it had among the
// items (none, and nothing removed, when it is not one of them).
TXMLNode NoDoItem(TXMLNode dono, const std::string& nomeItem, std::size_t indice);
void RemoveItens(TXMLNode dono, const std::string& nomeItem);
void RemoveItem(TXMLNode dono, const std::string& nomeItem, std::size_t indice);
std::optional<std::size_t> RemoveItemDado(TXMLNode dono, const std::string& nomeItem, TXMLNode item);

// A view of the children of an owner element that bear the item name, in document order.
template <class Item>
class TXMLNodeCollection {
public:
    TXMLNodeCollection(TXMLNode dono, std::string nomeItem, IndiceInsercao modo = IndiceInsercao::Nos)
        : dono_(dono), nomeItem_(std::move(nomeItem)), modo_(modo) {}

    // Appends a new item after the owner's existing children.
    Item Add() { return Item(dono_.AddChild(nomeItem_).Raw()); }
    // Inserts a new item at the zero-based index (among the owner's child nodes or among the items).
    Item Insert(std::size_t indice) { return Item(InsereItem(dono_, nomeItem_, indice, modo_).Raw()); }
    // The item at the zero-based index among the items.
    Item Items(std::size_t indice) const {
        auto itens = dono_.ChildElements(nomeItem_);
        if (indice >= itens.size())
            throw std::out_of_range("List index out of bounds (" + std::to_string(indice) + ")");
        return Item(itens[indice].Raw());
    }
    std::size_t Count() const { return dono_.ChildElements(nomeItem_).size(); }
    // The untyped item element at the zero-based index among the items.
    TXMLNode Nodes(std::size_t indice) const { return NoDoItem(dono_, nomeItem_, indice); }
    // Removes every item / the item at the zero-based index / the given item (answering the index it had;
    // none when it is not an item of this list). Wrappers of a removed item are no longer valid.
    void Clear() { RemoveItens(dono_, nomeItem_); }
    void Delete(std::size_t indice) { RemoveItem(dono_, nomeItem_, indice); }
    std::optional<std::size_t> Remove(const TXMLNode& item) { return RemoveItemDado(dono_, nomeItem_, item); }
    const std::string& NomeItem() const { return nomeItem_; }
    TXMLNode Dono() const { return dono_; }

private:
    TXMLNode dono_;
    std::string nomeItem_;
    IndiceInsercao modo_;
};

// A document that owns its libxml2 tree.
class TXMLDocument {
public:
    TXMLDocument();  // an empty document, XML version "1.0"
    explicit TXMLDocument(_xmlDoc* adotado);  // takes ownership
    ~TXMLDocument();
    TXMLDocument(TXMLDocument&& outro) noexcept;
    TXMLDocument& operator=(TXMLDocument&& outro) noexcept;
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    _xmlDoc* Raw() const { return doc_; }

    // Document settings kept for the writers; the text lines always start with the bare declaration.
    void SetVersion(std::string_view versao);
    std::string Version() const;
    void SetEncoding(std::string_view codificacao) { codificacao_ = std::string(codificacao); }
    const std::string& Encoding() const { return codificacao_; }
    // Empty elements written as an opening and a closing tag ("<a></a>") rather than "<a/>", in every text of
    // the document (the bid documents' saver renames tags only in that form). Off by default; while the document
    // is written ahead, set it before the first item is handed over.
    void SetEmptyElementsOpen(bool abertos);
    bool EmptyElementsOpen() const { return vaziosAbertos_; }

    // The document element, or an invalid node when there is none.
    TXMLNode DocumentElement() const;
    // Creates the document element (replacing none: fails when one exists). A non-empty namespace becomes
    // the default namespace of the root.
    TXMLNode CreateDocumentElement(std::string_view nome, std::string_view namespaceUri = {});

    // The document's text as lines: the bare declaration "<?xml version="1.0"?>" first, then one element
    // per line, indented by depth. UTF-8; markup characters escaped.
    std::vector<std::string> Linhas() const;
    // The same lines joined with "\n" (the text that is validated).
    std::string Texto() const;

    // The text of Texto() handed to the output piece by piece, never held whole. When items were written
    // ahead (IniciaDescarga), only what follows them is handed over now; the part in front of them must not
    // have changed since (std::logic_error otherwise).
    void EscreveTexto(ISaidaTexto& saida) const;

    // Long lists written ahead: from now on DescarregaAnteriores(item) hands the document's text up to the
    // item to the output (the part in front of the list the first time) and frees the item's earlier
    // siblings. The output must outlive the document's writing; EscreveTexto ends the text.
    void IniciaDescarga(ISaidaTexto& saida);
    bool EmDescarga() const;

    struct EstadoDescarga;

private:
    _xmlDoc* doc_ = nullptr;
    std::string codificacao_;
    bool vaziosAbertos_ = false;
    std::unique_ptr<EstadoDescarga> descarga_;
};

// The document as one run of text for a peer's protocol: the declaration with version "1.0" and encoding
// "UTF-8", then the elements with nothing between them (no line breaks, no indentation). UTF-8; markup
// characters escaped; empty elements as "<a/>".
std::string TextoCorrido(const TXMLDocument& documento);

// For a document in IniciaDescarga: the element siblings in front of `item` are complete; they are written to
// the document's output and freed, and views of them must no longer be used. Nothing happens for a document
// that is not written ahead. The parent must hold elements only (no text of its own).
void DescarregaAnteriores(TXMLNode item);

// Creates the document element with the given name and returns it as the binding class (the writers pass an
// empty namespace and declare the namespaces afterwards).
template <class T>
T GetDocBinding(TXMLDocument& documento, std::string_view nomeRaiz, std::string_view namespaceUri = {}) {
    return T(documento.CreateDocumentElement(nomeRaiz, namespaceUri).Raw());
}

}  // namespace qvor::xml
