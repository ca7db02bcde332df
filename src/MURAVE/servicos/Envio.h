#pragma once
// What a submission run needs around it: the wait window and the notices (on screen, the wait window
// and the tray balloon or a dialog; in tests, a recorder), and the run's fixed inputs.
#include <cstdint>
#include <string>

#include "platform/db/DateTime.h"

namespace qvor::murave::servicos {

enum class TipoNotificacao { Informacao, Aviso, Erro };

class IAvisosServico {
public:
    virtual ~IAvisosServico() = default;
    virtual void AbreAguarde() = 0;
    virtual void FechaAguarde() = 0;
    virtual void Notification(TipoNotificacao tipo, const std::string& texto) = 0;
    // "Batch tables changed": the screens refresh their open queries; a subscriber's error is ignored.
    virtual void AtualizaDataSets() {}
};

// The run's inputs: the court's credentials, the current partition (-1: none) and the clock reading
// taken once at the start of the run, written to DTENVIO and DTSTATUS.
struct TParametrosEnvio {
    std::string email;
    std::string senha;
    int particao = -1;
    db::TDateTime agora{};
};

}  // namespace qvor::murave::servicos
