/*
 * Decides which state court's rules apply by comparing the client's state, and for some systems
 * the fiscal year, with fixed values. LeRegistroCliente makes the copy that the state predicates
 * test without a database; EhESFINGE_MS instead reads the live client record and may query CADCLI.
 * The predicates are independent, so two can hold at once, as EhSICOM_MS and EhESFINGE_MS can for
 * "MS".
 */
#include "monthly/balancete/uIPCASP.h"

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "pcasp/IPCASP.h"
#include "platform/db/Query.h"

namespace qvor::monthly::balancete {

namespace {

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Ignores case but not spaces: "sp" matches "SP", "SP " does not. Only the record's side is
// raised, so uf must be given in capitals.
bool Estado(const TRegistroCliente& cli, const char* uf) { return Maiusculas(cli.EST) == uf; }

}  // namespace

TRegistroCliente LeRegistroCliente(datamodules::TDM& dm) {
    dm.AbreCliente();
    TRegistroCliente r;
    if (dm.QrCliente.Eof()) return r;
    r.EST = dm.QrCliente.FieldByName("EST").AsString();
    r.MEXER = dm.QrCliente.FieldByName("MEXER").AsString();
    return r;
}

bool EhMURAVE_SP(const TRegistroCliente& cli) {
    const std::optional<long long> ano = InteiroDe(cli.MEXER);
    // The optional is tested before it is read; a year that is no number gives false. "2005"
    // fails, "2006" passes.
    return ano && *ano >= 2006 && Estado(cli, "SP");
}
bool EhECONTAS_PA(const TRegistroCliente& cli) { return Estado(cli, "PA"); }
bool EhSICAP_TO(const TRegistroCliente& cli) { return Estado(cli, "TO"); }
bool EhSAGRES_PE(const TRegistroCliente& cli) { return Estado(cli, "PE"); }
bool EhSAGRES_PI(const TRegistroCliente& cli) { return Estado(cli, "PI"); }
bool EhSAGRES_RR(const TRegistroCliente& cli) { return Estado(cli, "RR"); }
bool EhSAGRES_PB(const TRegistroCliente& cli) { return Estado(cli, "PB"); }
bool EhSAGRES_SE(const TRegistroCliente& cli) { return Estado(cli, "SE"); }
bool EhSICOM_MS(const TRegistroCliente& cli) { return Estado(cli, "MS"); }
bool EhSAEPC_GO(const TRegistroCliente& cli) { return Estado(cli, "GO"); }
bool EhSICOM_MG(const TRegistroCliente& cli) { return cli.EST == "MG"; }
bool EhAPLIC_MT(const TRegistroCliente& cli) { return Estado(cli, "MT"); }
bool EhSIGFIS_RJ(const TRegistroCliente& cli) { return Estado(cli, "RJ"); }
bool EhSIAPC_RS(const TRegistroCliente& cli) { return Estado(cli, "RS"); }
bool EhSIGAP_RO(const TRegistroCliente& cli) { return Estado(cli, "RO"); }
bool EhSIGA_BA(const TRegistroCliente& cli) { return cli.EST == "BA"; }
bool EhECONTAS_AM(const TRegistroCliente& cli) { return Estado(cli, "AM"); }

bool EhMCASP(const pcasp::IPCASP& pcasp) { return pcasp.GetUtilizaPlanoPadrao(); }

bool EhESFINGE_MS(db::Connection& conexao, datamodules::TCadCli& cadcli) {
    if (cadcli.Estado() != "MS") return false;
    const std::optional<long long> ano = InteiroDe(cadcli.Exercicio());
    if (ano && *ano >= 2025) return true;
    db::Query q(conexao);
    // Firebird's catalogue is asked first, because selecting a column that the table lacks would
    // raise an error.
    q.SetSQL("select * from rdb$relation_fields where RDB$RELATION_FIELDS.rdb$relation_name = 'CADCLI' AND "
             "RDB$RELATION_FIELDS.RDB$FIELD_NAME = 'ESFINGE_MS' ");
    q.Open();
    if (q.Eof()) return false;
    q.Close();
    q.SetSQL("SELECT ESFINGE_MS FROM CADCLI " + cadcli.FiltraDB("", "WHERE"));
    q.Open();
    return !q.Eof() && q.FieldAt(0).AsString() == "S";
}

bool EhESFINGE_MS(datamodules::TDM& dm) {
    try {
        dm.AbreCliente();
    } catch (const std::exception&) {
        // Only a failure to open the record becomes false; errors of the queries below reach the
        // caller.
        return false;
    }
    if (!dm.CADCLI) return false;
    return EhESFINGE_MS(dm.Conexao, *dm.CADCLI);
}

// CADCLI must already be set, as the pointer is dereferenced untested.
datamodules::TCadCli& ClienteIPCASP(datamodules::TDM& dm) { return *dm.CADCLI; }

}  // namespace qvor::monthly::balancete
