#pragma once
// The printings of the trial balance over what the view (TVisaoBalanceteMURAVE) has opened: the analytic
// trial balance RELATORIO (with the current-account detail of TCredorBalanceteMURAVE under the accounts
// chosen for it), the PE court's annex 7 RELPEANX7 and the annex 35 relANX35 with its rows cdsBG, kept
// through the main data module's XML storage as "BG_XML_35.XML".
//
//   TImpressaoBalanceteMURAVE imp(dm, bal, visao, credor);
//   imp.MostraDetalha = [&] { TFrmBalanceteDetalha f(dm); f.exec(); };   // the screens the printing opens
//   imp.MostraDefineAssina = [&] { TFDefineAssina f(dm); f.exec(); };
//   imp.IMPRIMIR_BALANCETE("1", 3, "Março", 0, "BALANCETE-ISOLADO", true, "", "PREFEITURA", false, "");
//
// The report goes to the report output in force (the preview on screen). Messages and questions go through
// the dialog presenter. Errors of the report engine, of the portal publishing and of the storage reach the
// caller.
#include <functional>
#include <string>

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::balancete {

class TDmBalanceteMURAVE;
class TVisaoBalanceteMURAVE;
class TCredorBalanceteMURAVE;

// The annex texts by fiscal year: kind 0 the annex name, 1 the resolution, 2 the annex number.
std::string TextoAnexoBalancete(int ano, int tipo);
// The resolution caption of the PI court's trial balance by fiscal year.
std::string ResolucaoBalancetePI(int ano);
// The account as displayed with the account mask ("1.1.1.1.1.01.01").
std::string ContaComMascara(const std::string& balco);

enum class TSituacaoImpressao {
    Impresso,      // printed (and published when the user agreed)
    Interrompido,  // a message stopped the printing (no view, another entity, no closing entry)
    Configurado,   // "&Configurar": the detail choice was shown, nothing printed
    Recusado,      // the typed entity is not a number
};

struct TFlagsAssinatura {
    bool esquerda = false, centro = false, direita = false;
};

class TImpressaoBalanceteMURAVE {
public:
    TImpressaoBalanceteMURAVE(datamodules::TDM& dm, TDmBalanceteMURAVE& balancete, TVisaoBalanceteMURAVE& visao,
                              TCredorBalanceteMURAVE& credor);
    ~TImpressaoBalanceteMURAVE();
    TImpressaoBalanceteMURAVE(const TImpressaoBalanceteMURAVE&) = delete;
    TImpressaoBalanceteMURAVE& operator=(const TImpressaoBalanceteMURAVE&) = delete;

    // The account-detail choice and the signature editor, shown modally (nothing happens while unset).
    std::function<void()> MostraDetalha;
    std::function<void()> MostraDefineAssina;

    report::Relatorio RELATORIO, RELPEANX7, relANX35;
    db::Query cdscliente;
    db::MemTable cdsBG{"cdsBG"};
    std::string _Empresa;   // the entity of the annex 35

    TSituacaoImpressao IMPRIMIR_BALANCETE(const std::string& EDITEMPRESA, int RzMesITEMINDEX, const std::string& RZMESTEXT,
                                          int COMBOTIPOITEMINDEX, const std::string& COMBOTIPOTEXT,
                                          bool PAINELEMPRESAVISIBLE, const std::string& EDFILTRACONTATEXT,
                                          const std::string& LABELEMPRESACaption, bool PAINELGRUPOVISIBLE,
                                          const std::string& EDGRUPOTEXT);
    TSituacaoImpressao IMPRIMIR_BALANCETE_PE_ANX7(const std::string& EDITEMPRESA, int RzMesITEMINDEX,
                                                  const std::string& RZMESTEXT, int COMBOTIPOITEMINDEX,
                                                  const std::string& COMBOTIPOTEXT, bool PAINELEMPRESAVISIBLE,
                                                  const std::string& EDFILTRACONTATEXT,
                                                  const std::string& LABELEMPRESACaption, bool PAINELGRUPOVISIBLE,
                                                  const std::string& EDGRUPOTEXT);
    TSituacaoImpressao ImpANX35();
    // The annex 35 rows of one entity (its earlier rows replaced, the other entities' kept), stored.
    void GERA_ANEXO35(const std::string& entidade);
    bool EXISTE_CONTA_CORRENTE();

    // The signature flags of the last printing, and the PDF of the PI portal (empty when none).
    const TFlagsAssinatura& Flags() const { return flags_; }
    const std::string& ArquivoPI() const { return arquivoPI_; }
    // The document name of the annex 35 rows.
    static std::string DocumentoAnexo35();

private:
    TFlagsAssinatura Assinaturas(const std::string& EDITEMPRESA, bool PAINELEMPRESAVISIBLE);
    void MostraAssinaturas(report::Relatorio& r, const std::string& prefixoRegiao, const std::string& sufixo);
    void MontaRelatorio();
    void LigaEventos();
    void MontaAnexo7();
    void MontaAnexo35();
    void CriaCdsBG();
    void PreencheCabecalhoCliente(report::Relatorio& r);

    datamodules::TDM& dm_;
    TDmBalanceteMURAVE& bal_;
    TVisaoBalanceteMURAVE& visao_;
    TCredorBalanceteMURAVE& credor_;
    TFlagsAssinatura flags_;
    std::string arquivoPI_;
    std::string empresaAssinatura_;
    struct Fontes;
    Fontes* fontes_;
};

}  // namespace qvor::monthly::balancete
