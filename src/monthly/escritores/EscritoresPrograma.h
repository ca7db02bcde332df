#pragma once
// The document writers of the program's monthly run behind the package driver's interfaces: the registers
// and the general-ledger balance (contabeis), the current-account detail (contacorrente), the bank
// reconciliation (conciliacao) and the six pension-fund documents (previdencia: the investment-fund
// register and movements, the DRPR and DREI statements, the instalment-agreement register and movements).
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
};

// The documents no writer of this version produces: an "ERRO: " line naming the document.
class TConciliacaoNaoProduzida final : public IEscritorConciliacao {
public:
    void Conciliacao(TdmMensais& dm, const std::string& dataFinal) override;
};
// The pension step with none of its six boxes checked: a line saying that no document of the pension fund
// was written, so that such a package never ends as a clean one.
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
    // The pension step: the six writers in their order (fund register, fund movements, DRPR, DREI,
    // instalment register, instalment movements), each when its box is checked and the run was not
    // cancelled; the step's line when no box is checked.
    void FundosInvestimento(TdmMensais& dm, const std::string& dataFinal) override;

private:
    bool TemBase(TdmMensais& dm, const std::string& documento);
    datamodules::TDM& dm_;
    OpcoesEscritoresPrograma op_;
    std::unique_ptr<xml::ISalvadorXML> salvador_;
    std::unique_ptr<xml::IRegistroPcaspLog> registro_;
    std::unique_ptr<shell::INotificador> notificador_;
    std::unique_ptr<TEscritorConciliacao> conciliacao_;
    TFundosNaoProduzidos fundos_;
};

}  // namespace qvor::monthly
