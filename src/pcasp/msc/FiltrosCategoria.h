#pragma once
// Application-category filters: a choice of categories of earmarked resources (education, health,
// Fundeb, COVID-19, parliamentary amendments, untied resources) becomes an SQL condition over the
// columns of a table that the caller names by its alias; the same operations fill a check list
// with the captions and read back which of them the user ticked.
//
//   TListaMarcavel lista;
//   FiltroFonteAplicacao(ctx, "A", kFonteAplicacaoPreenche, &lista);   // 8 captions, ""
//   lista.Itens[1].Marcado = true;
//   std::string w = FiltroFonteAplicacao(ctx, "A", kFonteAplicacaoMarcados, &lista);  // "(...)"
//
// Each filter returns the empty text or "(" + condition + ")". Aliases must be blank or an SQL
// identifier (else EPCASPErro); a blank alias is written into the texts as it is, except where a
// rule says otherwise. A category whose condition is blank adds nothing to a joined condition.

#include <cstdint>
#include <string>
#include <string_view>

#include "pcasp/msc/Alvos.h"
#include "pcasp/msc/Contexto.h"

namespace qvor::pcasp::msc {

// Categories (one byte each); the last two values of each are the modes.
using TCategoriaCovidEmenda = std::uint8_t;      // 0..2 categories
using TCategoriaFonteAplicacao = std::uint8_t;   // 0..7 categories
using TCategoriaEnsinoSaude = std::uint8_t;      // 0..15 categories
inline constexpr int kCovidEmendaMarcados = 3, kCovidEmendaPreenche = 4;
inline constexpr int kFonteAplicacaoMarcados = 8, kFonteAplicacaoPreenche = 9;
inline constexpr int kEnsinoSaudeMarcados = 16, kEnsinoSaudePreenche = 17;

std::string FiltroCovidEmendas(const TContextoMSC& ctx, std::string_view alias, int categoria,
                               TObjetoControle* controle);
std::string FiltroFonteAplicacao(const TContextoMSC& ctx, std::string_view alias, int categoria,
                                 TObjetoControle* controle);
// Mode 16 also takes a TListaInteiros of category numbers.
std::string FiltroEnsinoSaude(const TContextoMSC& ctx, std::string_view alias, std::string_view alias2,
                              int categoria, TObjetoControle* controle);

// Captions of the categories ("" for a mode or any larger value).
std::string DescricaoCategoriaCovidEmenda(int categoria);
std::string DescricaoCategoriaFonteAplicacao(int categoria);
std::string DescricaoCategoriaEnsinoSaude(int categoria);

// The bare condition of one category (no parentheses added; "" when it has none).
std::string CondicaoCovidEmenda(const TContextoMSC& ctx, std::string_view alias, int categoria);
std::string CondicaoFonteAplicacao(const TContextoMSC& ctx, std::string_view alias, int categoria);
// Education and health: the current classification over the first alias and, for the entries on
// accounts 3211 of those rows, the carried-over classification over the second; either alias may be
// blank, which leaves its part out.
std::string CondicaoEnsinoSaude(int categoria, std::string_view alias, std::string_view alias2,
                                const TContextoMSC& ctx);

}  // namespace qvor::pcasp::msc
