#pragma once
// The synthetic municipality's procurement of 2026 for the court's new phase IV documents (Edital,
// Licitação, Ata, Ajuste and Empenho): whole processes of the city hall, each with its modality, national
// portal record, publications with the edital's PDF, registered items and session numbering, bidders of
// every result, requirements, sources of funds, conductors and economic indices; price-registration minutes;
// contracts (adjustments of the court) with items, subcontractors and the adhesions of other bodies; and
// commitments on those contracts. Every process is a candidate of the selection for each document it
// can have; the variety follows the court's lists: each modality the program tells apart, each way of
// dispute, instrument, judging criterion, publication vehicle, item benefit and category, item situation,
// bidder result and kind of person, contract kind, process category, object kind and source of funds.
//
//   municipio::SemeiaMunicipio(fiscal, o);
//   municipio::SemeiaFase4(fiscal, o);   // rows on top, keys from 5001; amounts follow the seed
#include <string>
#include <vector>

#include "municipio/MunicipioSintetico.h"

namespace qvor::municipio {

// How many processes, contracts and commitments SemeiaFase4 writes (the tests count on them).
struct ResumoFase4 {
    int processos = 0;       // CADLIC rows of the city hall (of them the adhesions are no Edital candidates)
    int adesoes = 0;         // processes of another body the city hall adheres to
    int registrosPreco = 0;  // processes with a price-registration minute
    int ajustes = 0;         // AJUSTE_MURAVE rows
    int empenhos = 0;        // commitments on those adjustments' contracts
};

ResumoFase4 SemeiaFase4(db::Connection& fiscal, const OpcoesMunicipio& opcoes);

// The city hall's partnerships with a third-sector organisation (the tax number the third-sector service gives
// for it) whose accountability goes to the court's phase V: two of each kind of adjustment (management
// contract, agreement, promotion, collaboration and partnership terms), with the organisation as partner.
// Keys from 5101; answers each agreement's kind of adjustment (as the agreement register names it) and code.
struct ParceriaFase5 {
    std::string tipo, convenio;
};
std::vector<ParceriaFase5> SemeiaFase5(db::Connection& fiscal, const std::string& cnpjOrganizacao);

}  // namespace qvor::municipio
