/*
 * Reads flags and texts from JSON members for the narrative sections and applies their common
 * vehicle rule, sending findings to the parent and the position to a counter owned by the caller.
 */
#include "MURAVE/Fase5/Validacoes/Narrativas.h"

#include <unicode/unistr.h>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"

namespace qvor::murave::fase5::validacoes {

std::string ChaveSemCaixa(const std::string& texto) {
    // Folding can change the length: "Straße" and "STRASSE" both become "strasse". Accents stay,
    // so "Educação" and "Educacao" give different keys.
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(texto.data(), static_cast<int32_t>(texto.size())));
    u.foldCase();
    std::string r;
    u.toUTF8String(r);
    return r;
}

std::optional<bool> LerLogicoFase5(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    if (v == nullptr || !v->IsBool()) return std::nullopt;
    return v->IsTrue();
}

bool PresenteFase5(const JsonValue* objeto, std::string_view nome) { return fase4::MembroJson(objeto, nome) != nullptr; }

void ValidarVeiculosPublicacao(IFase5ValidacoesConformidade& pai, const JsonValue* lista, int& posicao,
                               const char* numeroRegra, const std::function<std::string(int)>& caminho,
                               const std::string& dica) {
    // Reset before the null test, so a null list leaves the caller's counter at -1.
    posicao = -1;
    if (lista == nullptr) return;
    for (const auto& item : lista->Items()) {
        // Counting before the object test keeps positions equal to array indexes: in [object, 5,
        // object] the last element is 2.
        ++posicao;
        if (!item->IsObject()) continue;
        pai.UpdateCurrentNode(item.get());
        pai.UpdateNumeroRegra(numeroRegra);
        if (LerInteiroFase5(item.get(), "tipo_veiculo_publicacao") == std::optional<int>(10) &&
            EmBranco(LerTextoFase5(item.get(), "nome_veiculo")))
            pai.AddError("O nome do veículo de publicação é obrigatório quando o tipo do veículo é \"10 - Outros\".",
                         caminho(posicao), dica);
    }
}

}  // namespace qvor::murave::fase5::validacoes
