#pragma once
// The document writers of the program's monthly run behind the package driver's interfaces: the registers
// and the general-ledger balance (contabeis), the current-account detail (contacorrente), the bank
// reconciliation (conciliacao) and the investment-fund register and movement documents (previdencia). The
// other pension-fund documents (DRPR, DREI, the instalment documents) are not produced by this version:
// their slot says so in the run's error log, so that a package that asked for them never ends as a clean one.
//
//   monthly::TEscritoresPrograma escritores(mensais, tdm, opcoes);
//   monthly::EscritoresMensais e;  escritores.Preenche(e);
//   monthly::TGeracaoMensal(mensais, e).GerarXML();
#include <functional>
#include <memory>
#include <string>

#include "monthly/GeracaoMensal.h"
#include "monthly/xml/DocumentoMensal.h"

namespace qvor::os {
class IRelogio;
}

namespace qvor::monthly {

struct OpcoesEscritoresPrograma {
    std::string baseNamespace;  // the court's namespace base (setting); empty: the documents are not written
    std::string versao;         // the banner's version; empty: the executable's
    std::function<void(const std::string& arquivo)> xmlRecentes;  // the recent-documents list
    const os::IRelogio* relogio = nullptr;  // today of the run (null: the program's clock)
};

// The documents no writer of this version produces: an "ERRO: " line naming the document.
class TConciliacaoNaoProduzida final : public IEscritorConciliacao {
public:
    void Conciliacao(TdmMensais& dm, const std::string& dataFinal) override;
};
// The pension documents of the pension step that this version does not write (DRPR, DREI, instalment
// register and movements), each when its box is checked; and a line for the step itself when none of its
// six boxes is checked.
class TFundosNaoProduzidos final : public IEscritorFundosInvestimento {
public:
    void FundosInvestimento(TdmMensais& dm, const std::string& dataFinal) override;
};

// The line a step adds for a document this version does not produce.
std::string LinhaNaoProduzido(const std::string& documento);

class TEscritorConciliacao;

class TEscritoresPrograma final : public IEscritorCadastros, public IEscritorContasContabeis, public IEscritorContasCorrentes,
                                  public IEscritorConciliacao, public IEscritorFundosInvestimento {
public:
    TEscritoresPrograma(TdmMensais& mensais, datamodules::TDM& dm, OpcoesEscritoresPrograma opcoes);
    ~TEscritoresPrograma() override;

    // The writer slots of a run (the dialogs and the main-window buttons are the screen's).
    void Preenche(EscritoresMensais& e);

    void cadastros(TdmMensais& dm, const std::string& REENVIO) override;
    void Conciliacao(TdmMensais& dm, const std::string& dataFinal) override;
    void ContasContabeis(TdmMensais& dm, const std::string& dataFinal) override;
    void contasCorrentes(TdmMensais& dm, const std::string& dataFinal) override;
    // The pension step: the fund register and movement writers, each when its box is checked and the run
    // was not cancelled, then the report of the documents this version does not write.
    void FundosInvestimento(TdmMensais& dm, const std::string& dataFinal) override;

private:
    bool TemBase(TdmMensais& dm, const std::string& documento);
    datamodules::TDM& dm_;
    OpcoesEscritoresPrograma op_;
    std::unique_ptr<xml::ISalvadorXML> salvador_;
    std::unique_ptr<xml::IRegistroPcaspLog> registro_;
    std::unique_ptr<xml::INotificadorMensal> notificador_;
    std::unique_ptr<TEscritorConciliacao> conciliacao_;
    TFundosNaoProduzidos fundos_;
};

}  // namespace qvor::monthly
