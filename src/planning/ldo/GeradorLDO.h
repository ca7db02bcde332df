// The two budget-guidelines law (LDO) documents: the initial LDO of a fiscal year (TGeradorLDO, document
// "LDOInicial") and the LDO as it stands at the end of a four-month period (TGeradorLDOAtualizada, document
// "LDOAtualizada"). Both write the LDO law, the number of prioritised programs, the six fiscal goals and the
// prioritised programs' codes; the updated one also lists the laws that altered the plan by the period's end
// and takes its goals from the fiscal-goals law in force then.
#pragma once

#include <string>

#include "planning/ldo/GeradorLDOBase.h"
#include "platform/db/DateTime.h"

namespace qvor::planning {

class TGeradorLDO final : public TGeradorLDOBase, public IGeradorLDOInicial {
public:
    TGeradorLDO(db::Connection& AConexao, int ADB, TEventosLDO AEventos, TOpcoesGerador opcoes = {})
        : TGeradorLDOBase(TTipoGerador::LDOInicial, AConexao, ADB, std::move(AEventos), std::move(opcoes)) {}
    // Throws std::runtime_error for a fiscal year outside 2026 to 2029, and passes on database errors.
    const TLinhasXML* GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) override;

protected:
    xml::TXMLNode CriaRaiz(xml::TXMLDocument& documento) override;

private:
    int FExercicio = 0;
};

class TGeradorLDOAtualizada final : public TGeradorLDOBase, public IGeradorLDOAtualizada {
public:
    TGeradorLDOAtualizada(db::Connection& AConexao, int ADB, TEventosLDOAtu AEventos, TOpcoesGerador opcoes = {})
        : TGeradorLDOBase(TTipoGerador::LDOAtualizada, AConexao, ADB, std::move(AEventos), std::move(opcoes)) {}
    // Null after a failure, which OnErro reports as "Erro LDO Atualizada: " and its description.
    const TLinhasXML* GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                   const std::string& CodMunicipio) override;

    // The last day of the reference month ("04", "08" or "12") of the fiscal year; throws
    // std::runtime_error for any other month text.
    static db::TDateTime DataReferencia(int exercicio, const std::string& mes);

protected:
    xml::TXMLNode CriaRaiz(xml::TXMLDocument& documento) override;

private:
    int FExercicio = 0;
    std::string FMesReferencia;
};

}  // namespace qvor::planning
