// The updated annual budget document (LOAAtualizada) of a four-month period: with no decree up to the end of
// the period, the negative declaration alone; otherwise the laws and decrees of the period, the summary of the
// budget in force (appropriations plus their alterations up to the end date), every program with its
// indicators and actions, and the budget-alteration table by decree with the revenue forecast, the authorised
// supplementation percentage and the totals of the six alteration categories. A failure ends the run with
// "Erro LOA: " and the error's message, and no document.
#pragma once

#include <string>

#include "planning/GeradorPlanejamento.h"
#include "platform/db/DateTime.h"

namespace qvor::planning {

class TGeradorLOAAtualizada final : public TGeradorPlanejamentoBase, public IGeradorLOAAtualizada {
public:
    TGeradorLOAAtualizada(db::Connection& AConexao, int ADB, TEventosLOAAtu AEventos, TOpcoesGerador opcoes = {});
    // MesReferencia is the last month of the four-month period ("04", "08" or "12").
    const TLinhasXML* GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                   const std::string& CodMunicipio) override;

    // The end date of the period: the last day of the month `MesReferencia` (read as a number) of the year;
    // a text that is not a month number from 1 to 12 is refused.
    static db::TDateTime DataFim(int Exercicio, const std::string& MesReferencia);

protected:
    xml::TXMLNode CriaRaiz(xml::TXMLDocument& documento) override;

private:
    bool TemDecreto();
    void Legislacao();
    void Sumario();
    void Programas();
    void QuadroAnexo18();
    // The caption line of a value: its own step, begun and ended at once.
    void Legenda(const std::string& texto);

    int FExercicio = 0;
    std::string FMesReferencia;
    db::TDateTime FDataFim{};
    std::string FDataFimTexto;  // "dd.mm.yyyy", as the plan's listings take it
};

}  // namespace qvor::planning
