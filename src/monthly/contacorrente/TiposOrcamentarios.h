#pragma once
// The budget current-account types: revenue to collect (5), revenue forecast (6), appropriation (7) and
// appropriation changes (8), as descriptors of the one builder engine.
#include "monthly/contacorrente/ContasCorrentes.h"

namespace qvor::monthly::contacorrente {

DescritorTipo TipoReceitaArrecadar();
DescritorTipo TipoPrevisaoReceitaOrcamentaria();
DescritorTipo TipoDotacaoOrcamentaria();
DescritorTipo TipoAlteracaoDotacaoOrcamentaria();

// The application code of a row of the other types from its group and split as read: both checks with the
// prefix (the split passed untrimmed; each refusal sets ErroTipo), then "1100000" for group "001", otherwise
// the group followed by the trimmed split; false, with an empty code, when both are blank (an empty key).
bool CodigoAplicacao(TGeradorContasCorrentes& g, const Texto& grupo, const Texto& detalhe, const std::string& prefixo,
                     Texto& codigo);

// The application code of a budget row: "999999" and "000000" are no code (no check, an empty code that does
// not make the key empty); any other is checked with the prefix and staged, "1100000" for group "001".
std::string CodigoAplicacaoOrcamentario(TGeradorContasCorrentes& g, const Texto& grupo, const Texto& detalhe,
                                        const std::string& prefixo);

// The budget classification's first diary columns: the court codes of the organ, the budget unit and the
// executing unit (the type's own expressions of the two units) and the functional classification.
std::vector<ColunaDiario> ColunasClassificacao(const char* uo, const char* ue);

// The listing lines of the same columns and of the economic category, in that order.
std::vector<ColunaDiario> ListagemClassificacao(const char* uo, const char* ue);

}  // namespace qvor::monthly::contacorrente
