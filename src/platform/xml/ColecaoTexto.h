// A list of plain text children: a view of those children of an owner element that bear the item name, in
// document order, each item an element holding only its text (no binding class of its own).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/xml/Documento.h"

namespace qvor::xml {

class TXMLTextCollection {
public:
    TXMLTextCollection(TXMLNode dono, std::string nomeItem) : dono_(dono), nomeItem_(std::move(nomeItem)) {}

    // Appends a new item holding the text after the owner's existing children and returns it.
    TXMLNode Add(std::string_view texto) {
        auto item = dono_.AddChild(nomeItem_);
        item.SetText(texto);
        return item;
    }
    // Inserts a new item holding the text at the zero-based index among all the owner's child nodes.
    TXMLNode Insert(std::size_t indice, std::string_view texto) {
        auto item = dono_.InsertChild(indice, nomeItem_);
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
    const std::string& NomeItem() const { return nomeItem_; }
    TXMLNode Dono() const { return dono_; }

private:
    TXMLNode dono_;
    std::string nomeItem_;
};

}  // namespace qvor::xml
