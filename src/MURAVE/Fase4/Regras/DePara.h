#pragma once
// Maps from the bid registration's names and flags to the court's Fase 4 codes. Pure functions.
// Names are compared after NormalizarTexto (trimmed, upper-cased by Unicode rules, Portuguese accents
// folded); every test is a case-sensitive substring or equality test on normalised texts, in a fixed
// order, the first match winning.
#include <string>
#include <string_view>

namespace qvor::murave::fase4 {

// A bid process as the generators hand it to the maps.
struct TMuraveFase4DadosLicitacao {
    std::string Licit;            // name of the modality
    std::string DescMod;          // description of the modality
    bool ChamadaPublica = false;  // a public call
    bool Disputa = false;         // has a dispute phase
    bool PortalCompras = false;   // runs electronically on the purchasing portal
    std::string ModoDisputaPE;    // dispute mode of the electronic pregão: "0", "1", "2" or other
    std::string CriterioLic;      // name of the judging criterion
    int AmparoPNCP = 0;           // legal basis known from the national portal, 0 when none
};

// Trims characters up to and including the space, upper-cases (small accented letters become accented
// capitals) and folds ÁÀÂÃÄ ÉÈÊË ÍÌÎÏ ÓÒÔÕÖ ÚÙÛÜ Ç to their plain capitals; other characters stay.
// The text is UTF-8.
std::string NormalizarTexto(std::string_view texto);

int DeParaModalidade(const TMuraveFase4DadosLicitacao& dados);               // 0 when nothing matches
int DeParaInstrumentoConvocatorio(const TMuraveFase4DadosLicitacao& dados);  // 1, 2 or 3
int DeParaModoDisputa(const TMuraveFase4DadosLicitacao& dados);              // 1 to 6
int DeParaCriterioJulgamento(std::string_view nome, int modalidade);
int AmparoLegalPadrao(int modalidade);      // legal basis 1 to 5, or 0
int DeParaTipoNatureza(int tipoInterno);     // court nature type 1 to 8, or 0
// The legal bases the court removed from its domain.
bool AmparoLegalExcluido(int id);

}  // namespace qvor::murave::fase4
