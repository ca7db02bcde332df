// Lists of plain value children (text, unsigned and signed whole numbers). A list of plain text children: a view of those children of an owner element that bear the item name, in
// document order, each item an element holding only its text (no binding class of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/xml/Documento.h"

namespace qvor::xml {

class TXMLTextCollection {
public:
    TXMLTextCollection(TXMLNode dono, std::string nomeItem, IndiceInsercao modo = IndiceInsercao::Nos)
        : dono_(dono), nomeItem_(std::move(nomeItem)), modo_(modo) {}

    // Appends a new item holding the text after the owner's existing children and returns it.
    TXMLNode Add(std::string_view texto) {
        auto item = dono_.AddChild(nomeItem_);
        item.SetText(texto);
        return item;
    }
    // Inserts a new item holding the text at the zero-based index (among the owner's child nodes or among
    // the items).
    TXMLNode Insert(std::size_t indice, std::string_view texto) {
        auto item = InsereItem(dono_, nomeItem_, indice, modo_);
        item.SetText(texto);
        return item;
    }
    // The text of the item at the zero-based index among the items.
    std::string Items(std::size_t indice) const {
        auto itens = dono_.ChildElements(nomeItem_);
        if (indice >= itens.size())
            throw std::out_of_range("List index out of bounds (" + std::to_string(indice) + ")");
        return itens[indice].Text();
    }
    std::size_t Count() const { return dono_.ChildElements(nomeItem_).size(); }
    // The item element at the zero-based index among the items.
    TXMLNode Nodes(std::size_t indice) const { return NoDoItem(dono_, nomeItem_, indice); }
    // Removes every item / the item at the zero-based index / the given item element (answering the index it
    // had; none when it is not an item of this list).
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

// A list of plain children holding unsigned 32-bit whole numbers, written in decimal digits and read strictly
// (an empty or non-numeric item raises ErroConversao).
class TXMLUnsignedCollection {
public:
    TXMLUnsignedCollection(TXMLNode dono, std::string nomeItem, IndiceInsercao modo = IndiceInsercao::Nos)
        : textos_(dono, std::move(nomeItem), modo) {}

    TXMLNode Add(std::uint32_t valor) { return textos_.Add(std::to_string(valor)); }
    TXMLNode Insert(std::size_t indice, std::uint32_t valor) { return textos_.Insert(indice, std::to_string(valor)); }
    std::uint32_t Items(std::size_t indice) const { return LeSemSinal(textos_.Items(indice)); }
    std::size_t Count() const { return textos_.Count(); }
    TXMLNode Nodes(std::size_t indice) const { return textos_.Nodes(indice); }
    void Clear() { textos_.Clear(); }
    void Delete(std::size_t indice) { textos_.Delete(indice); }
    std::optional<std::size_t> Remove(const TXMLNode& item) { return textos_.Remove(item); }
    const std::string& NomeItem() const { return textos_.NomeItem(); }
    TXMLNode Dono() const { return textos_.Dono(); }

private:
    TXMLTextCollection textos_;
};

// A list of plain children holding signed 32-bit whole numbers, written in decimal digits (a leading "-" for
// negatives) and read strictly (an empty or non-numeric item raises ErroConversao).
class TXMLIntegerCollection {
public:
    TXMLIntegerCollection(TXMLNode dono, std::string nomeItem, IndiceInsercao modo = IndiceInsercao::Nos)
        : textos_(dono, std::move(nomeItem), modo) {}

    TXMLNode Add(int valor) { return textos_.Add(std::to_string(valor)); }
    TXMLNode Insert(std::size_t indice, int valor) { return textos_.Insert(indice, std::to_string(valor)); }
    int Items(std::size_t indice) const { return LeInteiro(textos_.Items(indice), LeituraInteiro::Estrita); }
    std::size_t Count() const { return textos_.Count(); }
    TXMLNode Nodes(std::size_t indice) const { return textos_.Nodes(indice); }
    void Clear() { textos_.Clear(); }
    void Delete(std::size_t indice) { textos_.Delete(indice); }
    std::optional<std::size_t> Remove(const TXMLNode& item) { return textos_.Remove(item); }
    const std::string& NomeItem() const { return textos_.NomeItem(); }
    TXMLNode Dono() const { return textos_.Dono(); }

private:
    TXMLTextCollection textos_;
};

}  // namespace qvor::xml
