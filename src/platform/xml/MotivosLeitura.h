// The reasons of the XML parser in Portuguese, by its error code: one table for every reader of outside
// documents (the import, the viewer, the planning reader, the answers of the court's and the integrations'
// services). The parser's own text follows in parentheses, since it names the element, attribute or
// character at fault. The findings of a schema validation are not the parser's: they keep their text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct _xmlError;

namespace qvor::xml {

// The Portuguese text of one of the parser's messages that names what is at fault (an element, a line, an
// attribute, a character), those named kept; none for a text it does not know. Also for the readers that
// get the parser's message without its code.
// linhaDoErro: the line the fault is told at, left out where the text would name it again.
std::optional<std::string> TraduzTextoLeitura(std::string_view original, int linhaDoErro = 0);

// The Portuguese reason of a parse fault given by its code and domain (libxml2's xmlParserErrors and
// xmlErrorDomain) and its original text; an unknown code still gets a Portuguese head.
std::string MotivoLeitura(int codigo, int dominio, std::string_view original, int linhaDoErro = 0);

// The fault a reader reports out of all those the parser raised while reading one document: the last one
// (the one that ended the parse, as libxml2 tells it), unless an earlier one is its cause: a limit of the
// parser reached (a text node over its size, nesting too deep), after which the parser stops and only
// complains about what it did not read, or a fault that the parser's "error in element content" follows.
class EscolhaFalha {
public:
    // Takes note of one fault (warnings are ignored); an undeclared prefix is kept apart (TemNamespace), the
    // parser's other namespace remarks are not faults of the document's form.
    void Anota(const _xmlError* erro);
    bool Tem() const { return temUltima_; }
    int Linha() const;
    int Coluna() const;
    int Codigo() const;
    // The chosen fault's reason in Portuguese (MotivoLeitura).
    std::string Motivo() const;
    // The first namespace fault (an undeclared prefix): the document is then well formed but breaks the
    // namespace rules.
    bool TemNamespace() const { return temNamespace_; }
    int LinhaNamespace() const { return namespace_.linha; }
    int ColunaNamespace() const { return namespace_.coluna; }
    std::string MotivoNamespace() const;

private:
    struct Falha {
        int linha = 0, coluna = 0, codigo = 0, dominio = 0;
        std::string mensagem;
    };
    const Falha& Escolhida() const;
    Falha ultima_, anterior_, limite_, namespace_;
    bool temUltima_ = false, temAnterior_ = false, temLimite_ = false, temNamespace_ = false;
};

}  // namespace qvor::xml
