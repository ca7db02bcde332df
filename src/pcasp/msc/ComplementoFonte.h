#pragma once
// Follow-up code lists: which four-digit complements (COMPFR_STN) a source of funds admits, by
// fiscal year, state, side of the entry, revenue nature, function and entity type, put into a
// control so that the user can only pick admitted codes. The lists are fixed in the rules.
//
//   TListaTextos codigos;
//   bool restrito = PreencheComplementoFonte(ctx, &codigos, "1.540.0000", "R", "", "1321.01", 1);
//
// The result is the restricted flag: true when a rule other than the not-applicable entry offered
// codes. A failure while the rules run or the control is filled is caught: the answer is false
// and the failure goes to the context's error log.

#include <string>
#include <string_view>
#include <vector>

#include "pcasp/msc/Alvos.h"
#include "pcasp/msc/Contexto.h"

namespace qvor::pcasp::msc {

// One follow-up entry: the code ("0" for the not-applicable entry) and its text.
struct TEntradaComplemento {
    std::string Codigo;
    std::string Texto;
    bool operator==(const TEntradaComplemento&) const = default;
};

struct TListaComplementos {
    std::vector<TEntradaComplemento> Entradas;  // in the order the rules add them (duplicates kept)
    bool Restrito = false;
};

// The rules alone (no control). `lado`: "R" revenue, "D" expense. Raises when the fiscal year is
// not a whole number; an empty source answers an empty, unrestricted list.
TListaComplementos ComplementosFonte(const TContextoMSC& ctx, std::string_view fonte, std::string_view lado,
                                     std::string_view funcao, std::string_view natureza, int tipoEntidade);
TListaComplementos ComplementosFonteGeral(const TContextoMSC& ctx, std::string_view fonte, int tipoEntidade);

// The operations: rules, then the control (left untouched when the source is empty).
bool PreencheComplementoFonte(const TContextoMSC& ctx, TObjetoControle* controle, std::string_view fonte,
                              std::string_view lado, std::string_view funcao, std::string_view natureza,
                              int tipoEntidade);
bool PreencheComplementoFonteGeral(const TContextoMSC& ctx, TObjetoControle* controle, std::string_view fonte,
                                   int tipoEntidade);

// The characters 0 to 9 of a text, in their order.
std::string SomenteNumeros(std::string_view s);

// The source lists the rules consult (for checks of the tables): "UniaoCalamidadeReceita",
// "UniaoCalamidadeDespesa", "UniaoCalamidadeFonte", "EstadoCalamidade", "MunicipioCalamidade",
// "ExclusoesUniaoReceita", "ExclusoesUniaoDespesa", "ExclusoesUniaoFonte", "ExclusoesEstadoReceita",
// "ExclusoesEstadoDespesa", "ExclusoesEstadoFonte". An unknown name gives an empty list.
std::vector<std::string> ListaFontesComplemento(std::string_view nome);

}  // namespace qvor::pcasp::msc
