#pragma once
// Readers shared by the narrative sections (activity report, publications, evaluation reports,
// declarations, transparency).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

// A text folded by Unicode case rules, so that two texts differing only in letter case ("EDUCAÇÃO" and
// "Educação") give the same key.
std::string ChaveSemCaixa(const std::string& texto);

// A flag: true or false only when the member is present as that boolean; nothing otherwise.
std::optional<bool> LerLogicoFase5(const JsonValue* objeto, std::string_view nome);
inline bool VerdadeiroFase5(const JsonValue* objeto, std::string_view nome) {
    return LerLogicoFase5(objeto, nome) == std::optional<bool>(true);
}
inline bool FalsoFase5(const JsonValue* objeto, std::string_view nome) {
    return LerLogicoFase5(objeto, nome) == std::optional<bool>(false);
}
// The member is written in the object, whatever its value (null included).
bool PresenteFase5(const JsonValue* objeto, std::string_view nome);

// The vehicle rule of every list of publications: walks the list (the position from -1, one step per
// element); each object element becomes the current node, takes the rule's number, and, when its
// "tipo_veiculo_publicacao" is the integer 10, must have a "nome_veiculo" that is not blank.
void ValidarVeiculosPublicacao(IFase5ValidacoesConformidade& pai, const JsonValue* lista, int& posicao,
                               const char* numeroRegra, const std::function<std::string(int)>& caminho,
                               const std::string& dica);

}  // namespace qvor::murave::fase5::validacoes
