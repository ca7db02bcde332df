// The fund classification lists: the current one (401 to 431, stored in TABFUNDOINVEST.RENDAFIXA), the
// earlier ones offered by the previous-classification box (201 to 230 and 301 to 326, RENDAFIXA_ANT) and
// the first list (1 to 22) that the reclassification screen shows. Read once from the built-in data file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvor::pension {

struct TClassificacaoFundo {
    int codigo = 0;
    std::string texto;   // empty when the text of the code is not known
};

// 401 to 431, in code order.
const std::vector<TClassificacaoFundo>& ClassificacoesAtuais();
// The previous-classification box in its order: 201 to 219, 222, 224, 220, 221, 223, 225 to 230, then
// 301 to 326. Of 201 to 230 only the texts of 201 and 230 are known; the others have an empty text.
const std::vector<TClassificacaoFundo>& ClassificacoesAnteriores();
// The first list (1 to 22) of the reclassification screen.
const std::vector<TClassificacaoFundo>& ClassificacoesAntigas();

// The text of a code of one of the lists above; empty for an unknown code or text.
std::string TextoClassificacao(int codigo);
// The report's description of a 201 to 230 code: its text without "(Res.4695/2018)"; nullopt for other
// codes (and for the codes whose text is not known).
std::optional<std::string> DescricaoRes4695(int codigo);
// The "Exterior" group (416 to 419): the funds that name a currency.
inline bool ClassificacaoExterior(int codigo) { return codigo >= 416 && codigo <= 419; }
// 402, 403 and 415: no value at risk and no volatility.
inline bool ClassificacaoSemRisco(int codigo) { return codigo == 402 || codigo == 403 || codigo == 415; }
// The classifications that require a benchmark.
bool ClassificacaoExigeBenchmark(int codigo);

}  // namespace qvor::pension
