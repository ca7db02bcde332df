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

// The fault a reader reports out of all those the parser raised while reading one document: the first one
// that ended the parse (what the parser says after it is about what it then could not read), unless a limit
// of the parser was reached (a text, an attribute or another piece over its size, nesting too deep), which is
// then the cause. The namespace faults are kept apart (TemNamespace): with them the document is well formed
// but breaks the namespace rules.
class EscolhaFalha {
public:
    // Takes note of one fault (warnings are ignored).
    void Anota(const _xmlError* erro);
    // The text the parser read, for what only its bytes tell: which attribute, tag or comment passed a limit,
    // what stands before the root of a document the parser calls empty (a second byte-order mark, NUL bytes),
    // a file that ends inside a character or before its elements are closed. Called once the parse is over,
    // before the fault is asked for.
    void Conclui(std::string_view texto);
    bool Tem() const { return temPrimeira_; }
    int Linha() const;
    int Coluna() const;
    int Codigo() const;
    // The chosen fault's reason in Portuguese (MotivoLeitura).
    std::string Motivo() const;
    // The first namespace fault (a prefix not declared, a declaration or a name the rules forbid, one
    // attribute twice through two prefixes).
    bool TemNamespace() const { return temNamespace_; }
    int LinhaNamespace() const { return namespace_.linha; }
    int ColunaNamespace() const { return namespace_.coluna; }
    std::string MotivoNamespace() const;

private:
    struct Falha {
        int linha = 0, coluna = 0, codigo = 0, dominio = 0;
        std::string mensagem;
        long long posicao = -1;  // the byte of the text the parser was at (-1: unknown)
        std::string motivo;      // the reason the text told (Conclui); empty: from the parser's
    };
    const Falha& Escolhida() const;
    Falha primeira_, primeiraFatal_, limite_, namespace_, concluida_;
    bool temPrimeira_ = false, temFatal_ = false, temLimite_ = false, temNamespace_ = false, concluiu_ = false;
};

}  // namespace qvor::xml
