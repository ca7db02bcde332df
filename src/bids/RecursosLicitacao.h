#pragma once
// The declaration that funds exist for a bid, as the older bid documents write it (the adhesion document and the
// all-modalities one share it): "ExistenciaRecursosNao" "N" when none of the eight funding answers is "S";
// otherwise the block "ExistenciaRecursosSim" with value, date, the kinds of funds, the state and federal
// agreements and the financing contracts of the bid's first funding declaration. Private to the bids library.
//
// `Execucao` is a generator's run object: the bid query `QrGeral` on the bid, the scratch query `QrAux` (closed
// again after each list), `numlic`, `Erro(texto)` and `Vazio(artigo, oQue)` for the findings, `Moeda(valor)` for
// its money form and the column readers `Texto`, `Aparado`, `Nulo`, `Numero`, `Data`, `Abre`. The other-sources
// description is checked trimmed and written as stored, in every document. A year beyond 32 bits is no year: it
// raises and ends the run without a file.
#include <string>

#include "bids/ValoresLicitacao.h"
#include "bids/uMURAVE_LicSQL.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

// `aux` reads the agreements and financing contracts.
template <typename Execucao, typename Registro>
void GravaExistenciaRecursos(Execucao& s, Registro r, db::Query& aux) {
    db::Query& q = s.QrGeral;
    auto sim = [&](const char* coluna) { return Execucao::Aparado(q, coluna) == "S"; };
    const bool tesouro = sim("recurso_tesouro"), fundo = sim("recurso_fundo_especial"), indireta = sim("recurso_adm_indireta"),
               estadual = sim("recurso_estadual"), federal = sim("recurso_federal"), credito = sim("recurso_operacao_credito"),
               outras = sim("outras_fontes"), emendas = sim("EMENDAPARLAMENT_IND");
    if (!(tesouro || fundo || indireta || estadual || federal || credito || outras || emendas)) {
        r.SetExistenciaRecursosNao("N");
        return;
    }
    auto e = r.ExistenciaRecursosSim();
    const std::string oQueDeclaracao = " da Declaração de Existência de Recursos";
    // money of a column, or "0" and its finding
    auto moeda = [&](db::Query& d, const char* coluna, const std::string& oQue) -> std::string {
        if (Execucao::Nulo(d, coluna) || Execucao::Aparado(d, coluna).empty()) {
            s.Vazio("O", oQue);
            return "0";
        }
        return s.Moeda(Execucao::Numero(d, coluna));
    };
    e.SetExistenciaRecursosValor(moeda(q, "ExistenciaRecursosValor", "Valor" + oQueDeclaracao));
    if (auto d = Execucao::Data(q, "ExistenciaRecursosDt"); d && !Digitos(Execucao::Texto(q, "ExistenciaRecursosDt")).empty()) {
        e.SetExistenciaRecursosDt(DataDocumento(*d));
    } else {
        e.SetExistenciaRecursosDt("0001-01-01");
        s.Vazio("A", "Data" + oQueDeclaracao);
    }
    if (tesouro) e.SetTesouro("S");

    // the state and federal agreements of the bid's first funding source
    auto convenios = [&](EsferaConvenio esfera) {
        const bool ehFederal = esfera == EsferaConvenio::Federal;
        const std::string nome = ehFederal ? "Federal" : "Estadual";
        const TConsultaLic c = ehFederal ? TMURAVE_LicSQL::sql_convenioFederalLic(s.numlic)
                                         : TMURAVE_LicSQL::sql_convenioEstadualLic(s.numlic);
        if (!Execucao::Abre(aux, c)) {
            aux.Close();
            s.Erro("Licitação: Pelo menos um Recurso de Convênio " + nome + " deve ser informado para o Processo Licitatório: ");
            return;
        }
        const std::string colNum = "Convenio" + nome + "Num", colAno = "Convenio" + nome + "Ano",
                          colRepasse = "RepasseConvenio" + nome + "Valor",
                          colContrapartida = ehFederal ? "ContrapartidaConvenioFedValor" : "ContrapartidaConvenioEstValor";
        const std::string oQue = " do Convênio " + nome + oQueDeclaracao;
        for (aux.First(); !aux.Eof(); aux.Next()) {
            std::string numero = NumeroConvenio(Execucao::Texto(aux, colNum.c_str()), esfera);
            if (numero.empty()) {
                numero = "0";
                s.Vazio("O", "Número" + oQue);
            }
            const std::string anoDigitos = Digitos(Execucao::Texto(aux, colAno.c_str()));
            if (anoDigitos.empty()) s.Vazio("O", "Ano" + oQue);
            const int ano = Inteiro32DeDigitos(anoDigitos);
            const std::string repasse = moeda(aux, colRepasse.c_str(), "Valor do Repasse" + oQue);
            const std::string contrapartida = moeda(aux, colContrapartida.c_str(), "Valor da Contapartida" + oQue);
            if (ehFederal) {
                auto f = e.ConvenioFederal().Add();
                f.ConvenioFederalNum().SetNumero(numero);
                f.ConvenioFederalNum().SetAno(ano);
                f.SetRepasseConvenioFederalValor(repasse);
                f.SetContrapartidaConvenioFederalValor(contrapartida);
            } else {
                auto f = e.TransferenciasConveniosEstaduais().Add();
                f.ConvenioEstadualNum().SetNumero(numero);
                f.ConvenioEstadualNum().SetAno(ano);
                f.SetRepasseConvenioEstadualValor(repasse);
                f.SetContrapartidaConvenioEstadualValor(contrapartida);
            }
        }
        aux.Close();
    };
    if (estadual) convenios(EsferaConvenio::Estadual);
    if (fundo) e.SetRecursosPropriosFundosEspeciais("S");
    if (indireta) e.SetRecursosPropriosAdministracaoIndireta("S");
    if (federal) convenios(EsferaConvenio::Federal);

    if (outras) {
        const std::string descricao = Execucao::Aparado(q, "OutrasFontesDescricao");
        const std::string oQue = "Licitação: A \"Especificação das Outras Fontes de Recursos" + oQueDeclaracao + "\" ";
        if (descricao.empty()) {
            e.SetOutrasFontesDescricao("0");
            s.Erro(oQue + "não pode ser vazio para o Processo Licitatório: ");
        } else if (Caracteres(descricao) > 100) {
            e.SetOutrasFontesDescricao("0");
            s.Erro(oQue + "não pode conter mais que 100 caracteres para o Processo Licitatório: ");
        } else {
            // checked trimmed, written as stored
            e.SetOutrasFontesDescricao(Execucao::Texto(q, "OutrasFontesDescricao"));
        }
    }

    if (credito) {
        if (!Execucao::Abre(aux, TMURAVE_LicSQL::sql_financiamentoLic(s.numlic))) {
            s.Erro("Licitação: Pelo menos um Recurso de Financiamento deve ser informado para o Processo Licitatório: ");
        } else {
            for (aux.First(); !aux.Eof(); aux.Next()) {
                auto f = e.OperacoesCredito().Add();
                const std::string agente = Execucao::Texto(aux, "AgenteFinanceiro");
                if (shell::Trim(agente).empty()) {
                    f.SetAgenteFinanceiro("0");
                    s.Vazio("O", "Nome do Agente Financeiro" + oQueDeclaracao);
                } else {
                    f.SetAgenteFinanceiro(agente);
                }
                const std::string contrato = Execucao::Aparado(aux, "ContratoFinanciamentoNum");
                if (contrato.empty()) s.Vazio("O", "Número do Contrato de Financiamento" + oQueDeclaracao);
                f.SetContratoFinanciamentoNum(contrato.empty() ? "0" : contrato);
                const std::string ano = Digitos(Execucao::Texto(aux, "ContratoFinanciamentoAno"));
                if (ano.empty()) s.Vazio("O", "Ano do Contrato de Financiamento" + oQueDeclaracao);
                f.SetContratoFinanciamentoAno(Inteiro32DeDigitos(ano));
                f.SetRepasseContratoFinanciamentoValor(
                    moeda(aux, "RepasseContratoFinancValor", "Valor do Repasse de Financiamento" + oQueDeclaracao));
            }
        }
        aux.Close();
    }
    if (emendas) e.SetEmendasParlamentaresIndividuais("S");
}

template <typename Execucao, typename Registro>
void GravaExistenciaRecursos(Execucao& s, Registro r) {
    GravaExistenciaRecursos(s, r, s.QrAux);
}

}  // namespace qvor::bids
