#pragma once
// The rule-check run of a computed month of the trial balance: one run at a time, on a thread of its own
// with its own attachment to the fiscal year's database (partition published on it), its own statements
// and a copy of the view's totals row. The run writes its findings as memo lines and as rows of CDSERROS
// and ends in LInconsistencias "E" (findings, or an error) or "OK".
//
//   TInconsistenciasBalancete regras(TInconsistenciasBalancete::AmbienteDe(dm));
//   regras.ganchos = ... ;                            // memo, status, picture, page, _BloquearFunc
//   visao.INCONSISTENCIAS = [&](const TPedidoInconsistencias& p) {
//       regras.INCONSISTENCIAS(p, TTotaisBalancete::De(visao.cds_saldos));
//   };
//
// Every screen change goes through ganchos.naThreadPrincipal (the Qt adapter runs it on the main thread
// and waits; unset: called directly). An unset hook skips its output. Nothing here writes to the database.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "monthly/balancete/udmBalanceteVisao.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/Dialogos.h"

namespace qvor::datamodules {
class TDM;
class TCadCli;
}

namespace qvor::monthly::balancete::regras {

// The totals row of the month shown (SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL).
struct TTotaisBalancete {
    db::Decimal SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL;
    // The current row of a dataset with those columns (nulls count as zero).
    static TTotaisBalancete De(db::Dataset& cds_saldos);
};

// A colour of the status label.
struct TCorRGB {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const TCorRGB&, const TCorRGB&) = default;
};

// One row of the status table: what the screen shows for a state of LInconsistencias.
struct TEstadoTela {
    std::string texto;
    TCorRGB cor;
    int figura = 0;               // index into the image list
    bool mensagem = false;        // "Foram encontradas inconsistencias, favor verificar."
    bool paginaAchados = false;   // page 1 of the page control becomes active
    bool desbloqueia = false;     // _BloquearFunc's argument
};
// The row for "C", "E" or "OK"; nullptr for any other state (the screen stays as it is).
const TEstadoTela* EstadoTela(const std::string& LInconsistencias);

inline constexpr const char* kMensagemAchados = "Foram encontradas inconsistencias, favor verificar.";
inline constexpr const char* kInformeEntidade = "Informe a Entidade!";

// The screen side of a run. Each hook stands for a control of the hosting screen.
struct TGanchosInconsistencias {
    std::function<void(const std::string&)> acrescentaMemo;  // _InconsMemo: one line
    std::function<void()> limpaMemo;                         // _InconsMemo: cleared
    std::function<void(const std::string&, TCorRGB)> rotulo; // _InconsLabel: shown with text and colour
    std::function<void(int)> figura;                         // _InconsImage from _InconsImageList[i]
    std::function<void(int)> pagina;                         // _InconsPage: the active page
    std::function<void(bool)> _BloquearFunc;
    // Runs a screen change on the main thread and waits for it; unset: runs it in place.
    std::function<void(const std::function<void()>&)> naThreadPrincipal;
};

// What the run needs of the program, copied on the main thread before it starts.
struct TAmbienteRegras {
    db::ConnectionParams conexao;  // the fiscal year's database
    int particao = -1;             // the client's partition (-1: none)
    bool planoPadrao = false;      // the client's state uses the standard chart
    // The court's web host of the guidance addresses ([MURAVE] "Host_Tribunal" of QVOR.INI, read by
    // AmbienteDe; empty: the installation default; the addresses are always https).
    std::string hostTribunal;
};

// An error that a step has already shown to the user: it ends the run like any other, without a second
// message.
class EErroMostrado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TContextoRegras;

// The findings side of a run: memo lines, finding rows and messages.
class ISaidaRegras {
public:
    virtual ~ISaidaRegras() = default;
    virtual void WriteMemo(const std::string& pText) = 0;
    virtual void INSERE_ERRO(const std::string& NERRO, const std::string& LERRO, const std::string& ERRO,
                             const std::string& TIPO) = 0;
    virtual void Mensagem(const std::string& texto, ui::TipoDialogo tipo) = 0;
};

class TInconsistenciasBalancete : public ISaidaRegras {
public:
    explicit TInconsistenciasBalancete(TAmbienteRegras ambiente);
    ~TInconsistenciasBalancete() override;  // waits for a run under way
    TInconsistenciasBalancete(const TInconsistenciasBalancete&) = delete;
    TInconsistenciasBalancete& operator=(const TInconsistenciasBalancete&) = delete;

    // The connection parameters, partition and standard-chart answer of the main data module.
    static TAmbienteRegras AmbienteDe(datamodules::TDM& dm);

    TGanchosInconsistencias ganchos;
    // The rule body; unset: the catalogue (preparation, the thirty steps in order).
    std::function<void(TContextoRegras&)> corpo;

    // Starts a run on a thread of its own and returns at once. Refused (false, with the reason in
    // Recusa()) while a run is under way or when the entity code is not a whole number.
    bool INCONSISTENCIAS(const TPedidoInconsistencias& pedido, const TTotaisBalancete& totais);
    // The same run on the calling thread (tests and tools); refused as above.
    bool ExecutaNestaThread(const TPedidoInconsistencias& pedido, const TTotaisBalancete& totais);
    // Waits until the run under way (if any) has ended.
    void Aguarda();
    bool EmExecucao() const { return ativa_; }
    const std::string& Recusa() const { return recusa_; }

    // "C" while checking, "E" findings or an error, "OK" none; empty before the first run.
    std::string LInconsistencias() const;
    // The error that ended the last run (empty when it ended normally).
    std::string UltimoErro() const;
    // The finding rows of every run since creation (ORDEM, NERRO, LERRO, ERRO, TIPO); read between runs.
    db::MemTable& CDSERROS() { return CDSERROS_; }
    int ORDEMERRO() const { return ORDEMERRO_; }

    // Kept on the module from run to run.
    bool vInscricaoRestosMes12 = false;
    bool ERRO_SALDO_RESTOS = false;

    // ISaidaRegras (called by the rule body, on the run's thread)
    void WriteMemo(const std::string& pText) override;
    void INSERE_ERRO(const std::string& NERRO, const std::string& LERRO, const std::string& ERRO,
                     const std::string& TIPO) override;
    void Mensagem(const std::string& texto, ui::TipoDialogo tipo) override;
    void ClearMemo();
    void AtualizaInconsistencias();

private:
    bool Aceita(const TPedidoInconsistencias& pedido);
    void Executa(TPedidoInconsistencias pedido, TTotaisBalancete totais);
    void NaTela(const std::function<void()>& f);
    void DefineEstado(const std::string& e);

    TAmbienteRegras ambiente_;
    std::atomic<bool> ativa_{false};
    std::string recusa_;
    mutable std::mutex mx_;
    std::string LInconsistencias_, ultimoErro_;
    db::MemTable CDSERROS_;
    int ORDEMERRO_ = 0;
    std::thread thread_;
};

}  // namespace qvor::monthly::balancete::regras
