#pragma once
// Helpers shared by the rule sets (not part of the public interface).
#include <set>
#include <string>
#include <string_view>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "platform/json/Json.h"

namespace qvor::murave::fase4::detail {

// A value (not a member) read as LerInteiro reads a member: absent or null gives the default, a number
// its value truncated toward zero, any other value its text as a whole decimal number.
int InteiroDoValor(const json::JsonValue* valor, int padrao);

// True, after the kind's finding that there is no document (its rule "...00" at "#", no node), when the rule
// set was given none.
bool SemDocumento(const JsonValue* doc, TFase4DocumentoTipo tipo, TApontamentos& r);
// The document's "descritor" object; nothing, after the kind's finding (its rule "...01" at "#.descritor"),
// when there is none. For the ata, the ajuste and the empenho.
const JsonValue* Descritor(const JsonValue* doc, TFase4DocumentoTipo tipo, TApontamentos& r);

// The list "nome" of "dono"; when it is absent or empty, nothing, after the finding (regra at caminho on
// node "no").
const JsonValue* ListaComItens(const JsonValue* dono, std::string_view nome, TApontamentos& r, const char* regra,
                               const std::string& caminho, const JsonValue* no, const char* dica,
                               const std::string& texto);

// The item numbers ("numeroItem") of one list, each to be met once.
class TNumerosItens {
public:
    // A repeated number's finding: regra, dica and the text antes + number + depois.
    TNumerosItens(TApontamentos& r, const char* regra, const char* dica, const char* antes, const char* depois)
        : r_(r), regra_(regra), dica_(dica), antes_(antes), depois_(depois) {}
    // The item's number (0 when it has none); the finding at "<base>numeroItem" when it was met before.
    int Ler(const JsonValue* item, const std::string& base);

private:
    TApontamentos& r_;
    const char* regra_;
    const char* dica_;
    const char* antes_;
    const char* depois_;
    std::set<int> vistos_;
};

// Each object of "lista" (other values are passed over) as f(object, its index, "<caminho>[<index>].").
template <class F>
void ParaCadaObjeto(const JsonValue* lista, const std::string& caminho, F&& f) {
    for (size_t i = 0; i < lista->Count(); ++i) {
        const JsonValue* item = lista->Item(i);
        if (!item->IsObject()) continue;
        f(item, i, caminho + "[" + std::to_string(i) + "].");
    }
}

}  // namespace qvor::murave::fase4::detail
