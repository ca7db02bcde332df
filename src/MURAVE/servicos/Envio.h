#pragma once
// What a submission run needs around it: the wait window and the notices (on screen, the wait window
// and the tray balloon or a dialog; in tests, a recorder), the run's fixed inputs, the description of
// each phase's tables and document types, and the "batch tables changed" notice.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DateTime.h"

namespace qvor::os {
class IRelogio;
}  // namespace qvor::os

namespace qvor::db {
class Connection;
}  // namespace qvor::db

namespace qvor::murave::servicos {

enum class TipoNotificacao { Informacao, Aviso, Erro };

class IAvisosServico {
public:
    virtual ~IAvisosServico() = default;
    virtual void AbreAguarde() = 0;
    virtual void FechaAguarde() = 0;
    virtual void Notification(TipoNotificacao tipo, const std::string& texto) = 0;
};

// The run's inputs: the court's credentials, the current partition (-1: none) and the clock reading
// taken once at the start of the run, written to DTENVIO and DTSTATUS.
struct TParametrosEnvio {
    std::string email;
    std::string senha;
    int particao = -1;
    db::TDateTime agora{};
};

// The local clock reading of `relogio` as a date-time of the database.
db::TDateTime AgoraLocal(const os::IRelogio& relogio);

enum class FaseEnvio { Fase4, Fase5 };

// ---- "Batch tables changed": the data modules of each phase subscribe to refresh their open batch
// queries after a send or a consult. Subscribers run on the thread of the run (the main thread); an
// error of one is ignored and the others still run.
using TInscricaoLotes = int;
TInscricaoLotes InscreveLotesAlterados(FaseEnvio fase, std::function<void()> aoAlterar);
void CancelaLotesAlterados(TInscricaoLotes inscricao);
void NotificaLotesAlterados(FaseEnvio fase);

// ---- What the screens' calls need of the program: set once by the main window.
struct TAmbienteServicos {
    // The permission check that shows its own refusal; empty: every send is refused.
    std::function<bool(const std::string& chave, const std::string& acao)> podeOuAvisaPermissao;
    IAvisosServico* avisos = nullptr;           // the wait window and the notices on screen
    const os::IRelogio* relogio = nullptr;      // 'now' of the runs
    std::function<int()> particao;              // the current partition (-1: none); empty: -1
    db::Connection* principal = nullptr;        // the main connection the services copy
};
void DefineAmbienteServicos(TAmbienteServicos ambiente);
const TAmbienteServicos& AmbienteServicos();

}  // namespace qvor::murave::servicos
