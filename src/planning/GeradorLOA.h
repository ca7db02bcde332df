// The initial annual budget document (LOAInicial): the budget law, the summary, every budget program with
// its budget entity, annual cost, indicators and actions, and the consistency check of the budget against
// the LDO, whose alerts never change the document.
#pragma once

#include <string>

#include "planning/GeradorPlanejamento.h"

namespace qvor::planning {

class TGeradorLOA final : public TGeradorPlanejamentoBase, public IGeradorLOAInicial {
public:
    TGeradorLOA(db::Connection& AConexao, int ADB, TEventosLOA AEventos, TOpcoesGerador opcoes = {});
    // AnoBase is the fiscal year (the descriptor's year and the plan year of goals and indices).
    const TLinhasXML* GerarArquivo(int AnoBase, int CodEntidade, const std::string& CodMunicipio) override;

protected:
    xml::TXMLNode CriaRaiz(xml::TXMLDocument& documento) override;

private:
    void Legislacao();
    void Sumario();
    void Programas();
    void ConsistenciaLDO();

    int FAnoBase = 0;
};

}  // namespace qvor::planning
