#pragma once
// What the accounting writers share: their messages through the monthly module (warnings in a plain box,
// waits on the status label), the report of a failed run, the check of the reference month and the package
// type's text.
#include <exception>
#include <string>

#include "monthly/RelatorioExecucao.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/DocumentoMensal.h"
#include "shell/Notificador.h"

namespace qvor::monthly {

class NotificadorContabeis final : public shell::INotificador {
public:
    explicit NotificadorContabeis(TdmMensais& m) : m_(m) {}
    void MostraAviso(const std::string& texto) override { m_.MsgDialog(texto, "", ui::TipoDialogo::Personalizado); }
    void MostraAguarde(const std::string& texto) override { m_.alteraLabel(texto); }

private:
    TdmMensais& m_;
};

// A run that failed: its file-log line in error, the failure in the log and in a warning box.
inline void MostraFalha(TdmMensais& m, const std::exception& ex) {
    m.alteraStatusXML(kEstadoErros);
    m.adicionaLinhaMemo(std::string("ERRO: ") + ex.what());
    m.MsgDialog(ex.what(), "Atenção", ui::TipoDialogo::Aviso);
}

// Whether a reference month is chosen (box and log line otherwise).
inline bool MesReferenciaInformado(TdmMensais& m) {
    if (m.ComboMesIndex >= 0 && m.ComboMesIndex <= 13) return true;
    m.MsgDialog("Informe o mês de referência!", "Atenção", ui::TipoDialogo::Aviso);
    m.adicionaLinhaMemo("ERRO: Informe o mês de referência!");
    return false;
}

// The package type of the chosen kind: isolated, joint, or none.
inline std::string TipoPacoteEscolhido(const TdmMensais& m) {
    return m.ComboTipoIndex == 0 ? xml::kTipoBalanceteIsolado
           : m.ComboTipoIndex >= 1 ? xml::kTipoBalanceteConjunto
                                   : std::string();
}

}  // namespace qvor::monthly
