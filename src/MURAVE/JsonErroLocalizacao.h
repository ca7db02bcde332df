#pragma once
// Where a finding lies in a JSON document: the part of the document around the faulty value, written as
// indented text (two blanks per level, CR LF line ends) with the lines of the faulty value known, so a
// detail window can show and highlight them. The part shown is the highest value on the way from the root
// to the faulty one whose text fits in a line limit, so a large document is never laid out whole.
// Values are compared by identity (the finding's node belongs to the same document). No Qt here.
#include <string>
#include <string_view>
#include <vector>

namespace qvor::json {
class JsonValue;
}

namespace qvor::murave {

struct TMuraveJsonErroLocal {
    std::string Texto;      // the indented text of the value shown; empty when nothing was located
    int LinhaInicial = -1;  // first line of the target in Texto (from 1); -1 when it is not in the text
    int LinhaFinal = -1;    // last line of the target; -1 when it is not in the text
    bool Encontrado = false;  // the target was found exactly (by identity or by the whole path)
};

// The indented text of a value, noting the first and last line of one target value.
class TFormatador {
public:
    explicit TFormatador(const json::JsonValue* alvo);
    std::string Formatar(const json::JsonValue* valor);
    int LinhaInicial() const { return linhaInicial_; }
    int LinhaFinal() const { return linhaFinal_; }

private:
    void Escreve(const json::JsonValue* valor, const std::string& recuo);
    void FimDeLinha();

    const json::JsonValue* alvo_;
    std::string texto_;
    int linha_ = 1;
    int linhaInicial_ = -1;
    int linhaFinal_ = -1;
};

// The segments of an instance path ("#/itens/0", "#.descritor.codigo", "a[2]"), "~1" read as "/" and
// "~0" as "~"; no empty segment.
std::vector<std::string> DividirCaminho(std::string_view caminho);
// Lines of a value's indented text, counted without writing it.
int ContarLinhas(const json::JsonValue* valor);
// Appends the values from `valor` down to `alvo`; true when `alvo` lies under `valor` (the list is left
// as it was otherwise).
bool BuscarCadeia(const json::JsonValue* valor, const json::JsonValue* alvo, std::vector<const json::JsonValue*>& cadeia);

// Locates the finding of `caminho` (or of `no`, when it lies in the document) under `raiz`; a limit of 0
// or less shows any value.
void LocalizarErroJson(const json::JsonValue* raiz, std::string_view caminho, const json::JsonValue* no,
                       TMuraveJsonErroLocal& resultado, int limiteLinhas);

}  // namespace qvor::murave
