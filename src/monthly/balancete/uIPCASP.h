#pragma once
// Which state audit court the client answers to, from the client record (CADCLI): one predicate per audit
// system and state, the standard national chart (MCASP) and the MS court's switch ESFINGE_MS.
//
// The predicates work on a copy of the client record's state and fiscal year, so that a run on a thread
// of its own can ask them without touching the main data module:
//
//   const TRegistroCliente cli = LeRegistroCliente(dm);   // on the main thread
//   if (EhMURAVE_SP(cli)) ...
//   if (EhESFINGE_MS(conexaoDaRotina, cadcliDaRotina)) ...  // on the connection the caller gives
#include <string>

namespace qvor::db {
class Connection;
}
namespace qvor::datamodules {
class TDM;
class TCadCli;
}
namespace qvor::pcasp {
class IPCASP;
}

namespace qvor::monthly::balancete {

// The columns of CADCLI the predicates read: EST (the state) and MEXER (the fiscal year), as stored.
struct TRegistroCliente {
    std::string EST;
    std::string MEXER;
};
// Opens TDM.QrCliente when it is closed and copies EST and MEXER (empty texts when there is no row).
TRegistroCliente LeRegistroCliente(datamodules::TDM& dm);

bool EhMURAVE_SP(const TRegistroCliente& cli);  // from fiscal year 2006
bool EhECONTAS_PA(const TRegistroCliente& cli);
bool EhSICAP_TO(const TRegistroCliente& cli);
bool EhSAGRES_PE(const TRegistroCliente& cli);
bool EhSAGRES_PI(const TRegistroCliente& cli);
bool EhSAGRES_RR(const TRegistroCliente& cli);
bool EhSAGRES_PB(const TRegistroCliente& cli);
bool EhSAGRES_SE(const TRegistroCliente& cli);
bool EhSICOM_MS(const TRegistroCliente& cli);
bool EhSAEPC_GO(const TRegistroCliente& cli);
bool EhSICOM_MG(const TRegistroCliente& cli);  // EST exactly "MG"
bool EhAPLIC_MT(const TRegistroCliente& cli);
bool EhSIGFIS_RJ(const TRegistroCliente& cli);
bool EhSIAPC_RS(const TRegistroCliente& cli);
bool EhSIGAP_RO(const TRegistroCliente& cli);
bool EhSIGA_BA(const TRegistroCliente& cli);  // EST exactly "BA"
bool EhECONTAS_AM(const TRegistroCliente& cli);

// The chart-rules service says that the client's state uses the standard national chart.
bool EhMCASP(const pcasp::IPCASP& pcasp);

// MS from fiscal year 2025; before that, CADCLI's optional column ESFINGE_MS holding "S" in the client's
// partition. Runs its queries on `conexao`; state, fiscal year and partition come from `cadcli`.
bool EhESFINGE_MS(db::Connection& conexao, datamodules::TCadCli& cadcli);
// The same on the main data module's connection and client record; false when the client record cannot
// be read.
bool EhESFINGE_MS(datamodules::TDM& dm);

// The main data module's client record.
datamodules::TCadCli& ClienteIPCASP(datamodules::TDM& dm);

}  // namespace qvor::monthly::balancete
