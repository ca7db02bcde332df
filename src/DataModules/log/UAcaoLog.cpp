/*
 * Translates audit actions to their texts and finds the server action with the same name. Each
 * text table is indexed by the numeric value of its enumeration, so its order must follow the
 * declaration in the header.
 */
#include "DataModules/log/UAcaoLog.h"

#include <array>

namespace qvor::datamodules {

namespace {
constexpr std::array<const char*, 14> kTextosAcao = {
    "INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU",     "SQL",
    "ERRO",    "MSG",     "LAYOUT",  "IMPLANTA", "TERMO",  "AUTORIZA", "BACKUP",
};
constexpr std::array<const char*, 20> kNomesAcaoLogDB = {
    "INCLUIU",  "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU",   "SAIU",   "SQL",
    "ERRO",     "MSG",     "BACKUP",  "IMPLANTA", "REIMPL",   "ACESSO", "TERMO",
    "AUTORIZA", "LAYOUT",  "INCORPDE", "DESINCDE", "DESINCLE", "TABDEF",
};
}  // namespace

std::string TextoAcao(TAcao acao) {
    const auto i = static_cast<std::size_t>(acao);
    return i < kTextosAcao.size() ? kTextosAcao[i] : std::string();
}

std::string NomeAcaoLogDB(TAcaoLogDB acao) {
    // A negative code becomes a huge size_t, so this single comparison covers both ends of the
    // range.
    const auto i = static_cast<std::size_t>(acao);
    return i < kNomesAcaoLogDB.size() ? kNomesAcaoLogDB[i] : std::string();
}

std::optional<TAcaoLogDB> AcaoLogDBDe(TAcao acao) {
    const std::string texto = TextoAcao(acao);
    if (texto.empty()) return std::nullopt;
    // Matching by text is needed because the positions differ: acLayout is 9, but 9 is BACKUP on
    // the server side, and LAYOUT is found at 15.
    for (std::size_t i = 0; i < kNomesAcaoLogDB.size(); ++i)
        if (texto == kNomesAcaoLogDB[i]) return static_cast<TAcaoLogDB>(i);
    return std::nullopt;
}

}  // namespace qvor::datamodules
