#pragma once
// The chart-rules service: everything that depends on the client body's state and fiscal year.
// Reached through IPCASP (shared ownership stands for the interface's reference count).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pcasp/DadosPCASP.h"
#include "pcasp/Resultados.h"
#include "pcasp/contacorrente/ContaCorrente.h"
#include "pcasp/msc/Alvos.h"
#include "pcasp/msc/ComplementoMSC.h"

namespace qvor::pcasp {

class IPCASP;
using IPCASPPtr = std::shared_ptr<IPCASP>;

class IPCASP {
public:
    virtual ~IPCASP() = default;

    // Version of the chart-of-accounts database and the minimum-version test (false on any failure).
    virtual int GetVersao() = 0;
    virtual bool VersaoMinima(int versao) = 0;

    // Code lookups in the chart database's expense and revenue tables.
    virtual IPCASPDespesaResultPtr ConsultaDespesa(const std::string& catec) = 0;
    virtual IPCASPReceitaResultPtr ConsultaReceita(const std::string& codre) = 0;

    virtual bool GetUtilizaPcasp() = 0;
    virtual bool GetUtilizaPcaspEstadual() = 0;
    virtual bool GetUtilizaPlanoPadrao() const = 0;
    virtual std::string GetUFReceita() const = 0;
    virtual std::string GetUFDespesa() const = 0;
    virtual std::string GetUFPlano() const = 0;

    // Code masks and code rules.
    virtual bool GetNovoLayoutReceita() const = 0;
    virtual int GetTamanhoCodre() const = 0;
    virtual std::string GetMascaraCodre() const = 0;
    virtual std::string GetMascaraFonteSTN() const = 0;
    virtual int GetTamanhoSubelemento(const std::string& uf) const = 0;

    // Expense-category and source filters, auxiliary files and event counterparts.
    virtual std::string GetContrapartidaEvento81322(const std::string& conta) = 0;
    virtual std::optional<std::string> GetArquivoAuxiliar(const std::string& nomeArq) = 0;
    virtual std::string GetFiltroFonteLivre(const std::string& alias) const = 0;
    virtual bool CatecExiste(const std::string& catec, bool somenteAnalitica) = 0;
    virtual std::string GetFiltroCatec(const std::string& catec, const std::string& desdobramento) = 0;

    // Current-account key fields of a kind and letter (the result stays unchanged when no rule answers).
    virtual void GetCamposContaCorrente(int tipo, const std::string& parte,
                                        contacorrente::TResultadoContaCorrente& result) const = 0;

    // Information-complement columns of the balance matrix, by kind and by entity type.
    virtual std::optional<std::string> ComplementoMSC(int tipo, const std::string& parte) const = 0;
    virtual msc::TValorMSC ComplementoMSCTipoEntidade(int tipo, const std::string& parte) const = 0;

    // Application-category filters and the education and health conditions (the control is filled
    // where the operation asks for it).
    virtual std::string FiltroCovidEmendas(const std::string& alias, int categoria,
                                           msc::TObjetoControle* controle) const = 0;
    virtual std::string FiltroFonteAplicacao(const std::string& alias, int categoria,
                                             msc::TObjetoControle* controle) const = 0;
    virtual std::string FiltroEnsinoSaude(const std::string& alias, const std::string& alias2, int categoria,
                                          msc::TObjetoControle* controle) const = 0;

    // Follow-up code lists of a source.
    virtual bool PreencheComplementoFonte(msc::TObjetoControle* controle, const std::string& fonte,
                                          const std::string& lado, const std::string& funcao,
                                          const std::string& natureza, int tipoEntidade) const = 0;
    virtual bool PreencheComplementoFonteGeral(msc::TObjetoControle* controle, const std::string& fonte,
                                               int tipoEntidade) const = 0;

    // Whether an entity had movement in a month (0: open at the start of the fiscal year).
    virtual bool PossuiMovimentoMes(std::uint8_t mes, const std::string& empresa) = 0;

    virtual TDadosPCASP GetTabelaCatec() = 0;
    virtual bool EhMaterialConsumo(const std::string& catec) const = 0;
    virtual bool GetPlanoUF2022() const = 0;

    // Copies the settings into pObj (a new service when pObj is empty); the copy gets an empty cache.
    virtual void Assign(IPCASPPtr& pObj) const = 0;
};

}  // namespace qvor::pcasp
