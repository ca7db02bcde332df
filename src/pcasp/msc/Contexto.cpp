/*
 * Builds the small context that the rules read from the service object, with the texts taken at
 * once and the revenue-code length fetched on demand, and checks aliases before they enter SQL
 * text.
 */
#include "pcasp/msc/Contexto.h"

#include <iostream>

#include "pcasp/PCASPUF.h"
#include "pcasp/TPCASP.h"
#include "pcasp/Texto.h"

namespace qvor::pcasp::msc {

int TContextoMSC::Ano() const { return InteiroDoTexto(Exercicio); }

void TContextoMSC::Registra(const std::string& mensagem) const {
    if (RegistraErro) RegistraErro(mensagem);
    else std::cerr << "PCASP: " << mensagem << '\n';
}

TContextoMSC ContextoDe(const TPCASP& pcasp) {
    TContextoMSC c;
    c.Exercicio = pcasp.Exercicio();
    c.Estado = pcasp.Estado();
    c.UFReceita = pcasp.GetUFReceita();
    // The lambda asks pcasp at each call, so a rule that doesn't need the length never triggers
    // the lookup.
    c.TamanhoCodre = [&pcasp] { return pcasp.GetTamanhoCodre(); };
    c.RegistraErro = pcasp.Configuracao().RegistraErro;
    return c;
}

std::string AliasVerificado(std::string_view alias) {
    if (Apara(alias).empty()) return {};
    if (!EhIdentificadorSQL(alias)) {
        throw EPCASPErro("Apelido de tabela inválido: \"" + std::string(alias) + "\".");
    }
    return std::string(alias);
}

}  // namespace qvor::pcasp::msc
