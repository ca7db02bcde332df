// The rule tables of the service: current-account keys, balance-matrix complements, category filters
// and follow-up code lists, each answered with the service's state and fiscal year.
#include "pcasp/TPCASP.h"
#include "pcasp/msc/ComplementoFonte.h"
#include "pcasp/msc/FiltrosCategoria.h"

namespace qvor::pcasp {

// The result is in and out: when the rules give no answer, the caller keeps what the variant
// already held.
void TPCASP::GetCamposContaCorrente(int tipo, const std::string& parte,
                                    contacorrente::TResultadoContaCorrente& result) const
{
    // The context is filled by position with three texts (state, fiscal year, source expression),
    // so swapping two of them would still compile and pick the wrong rules.
    contacorrente::GetCamposContaCorrente({F_UF_PLANO, FExercicio, FFiltroFonte}, tipo, parte, result);
}

std::optional<std::string> TPCASP::ComplementoMSC(int tipo, const std::string& parte) const
{
    // The context is taken from the service on each call, so a changed state or year takes effect
    // at the next request. The msc:: prefix is required: inside the class the bare name finds this
    // member first.
    return msc::ComplementoMSC(msc::ContextoDe(*this), tipo, parte);
}

msc::TValorMSC TPCASP::ComplementoMSCTipoEntidade(int tipo, const std::string& parte) const
{
    return msc::ComplementoMSCTipoEntidade(msc::ContextoDe(*this), tipo, parte);
}

// The method is const, but that covers the service only: controle is a pointer to a mutable object
// that the rules receive as it is.
std::string TPCASP::FiltroCovidEmendas(const std::string& alias, int categoria, msc::TObjetoControle* controle) const
{
    return msc::FiltroCovidEmendas(msc::ContextoDe(*this), alias, categoria, controle);
}

std::string TPCASP::FiltroFonteAplicacao(const std::string& alias, int categoria,
                                         msc::TObjetoControle* controle) const
{
    return msc::FiltroFonteAplicacao(msc::ContextoDe(*this), alias, categoria, controle);
}

std::string TPCASP::FiltroEnsinoSaude(const std::string& alias, const std::string& alias2, int categoria,
                                      msc::TObjetoControle* controle) const
{
    return msc::FiltroEnsinoSaude(msc::ContextoDe(*this), alias, alias2, categoria, controle);
}

bool TPCASP::PreencheComplementoFonte(msc::TObjetoControle* controle, const std::string& fonte,
                                      const std::string& lado, const std::string& funcao,
                                      const std::string& natureza, int tipoEntidade) const
{
    // Four neighbouring arguments (fonte, lado, funcao, natureza) are plain texts of one type, so
    // the compiler cannot notice a wrong order here.
    return msc::PreencheComplementoFonte(msc::ContextoDe(*this), controle, fonte, lado, funcao, natureza,
                                         tipoEntidade);
}

bool TPCASP::PreencheComplementoFonteGeral(msc::TObjetoControle* controle, const std::string& fonte,
                                           int tipoEntidade) const
{
    return msc::PreencheComplementoFonteGeral(msc::ContextoDe(*this), controle, fonte, tipoEntidade);
}

}  // namespace qvor::pcasp
