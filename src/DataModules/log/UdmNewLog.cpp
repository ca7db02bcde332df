#include "DataModules/log/UdmNewLog.h"

#include "DataModules/log/TextoLog.h"
#include "DataModules/log/UdmLog.h"
#include "platform/db/Errors.h"

namespace qvor::datamodules {

namespace {
using detail::Primeiros;
}  // namespace

TdmNewLog::TdmNewLog(TCadCli* cadCli, TInfoExecutavel executavel)
    : qrPK(nullptr, "qrPK"),
      sqlLog(nullptr, "sqlLog"),
      sqlAux(nullptr, "sqlAux"),
      qrUnqIXU(nullptr, "qrUnqIXU"),
      _CadCli(cadCli),
      exe_(std::move(executavel)) {
    FIgnoraLog = false;
    logEstruturaDB();
}

void TdmNewLog::SetConexaoProjeto(db::Connection* conexao) {
    FCnxProjeto = conexao;
    for (db::Query* q : {&qrPK, &qrUnqIXU, &sqlLog, &sqlAux}) {
        q->Close();
        q->SetConnection(conexao);
    }
}

void TdmNewLog::logEstruturaDB() {
    TInfoExecutavel cortado{Primeiros(exe_.caminho, 200), Primeiros(exe_.nome, 50), Primeiros(exe_.versao, 50)};
    MontaInsercaoLogDB(sqlLog, _CadCli, cortado);
}

std::unique_ptr<IModuloLog> NovoLogModuloBase() { return std::make_unique<TdmNewLog>(CadCliPrincipal()); }

TdmSLogFD::TdmSLogFD(TCadCli* cadCli, std::function<db::ConnectionParams()> parametrosPrincipal, TInfoExecutavel executavel)
    : sqlLog(ConLOG, "sqlLog"),
      qrPK(ConLOG, "qrPK"),
      cdsLog(ConLOG, "cdsLog"),
      sqlAux(ConLOG, "sqlAux"),
      qrUnqIXU(ConLOG, "qrUnqIXU"),
      _CadCli(cadCli),
      parametrosPrincipal_(std::move(parametrosPrincipal)),
      exe_(std::move(executavel)) {
    ConLOG.SetName("ConLOG");
    ConLOG.SetBeforeConnect([this](db::Connection& c) {
        if (!parametrosPrincipal_)
            throw db::DbError(db::DbErrorKind::NotConnected, "A conexão principal não foi definida");
        c.Params() = parametrosPrincipal_();
    });
    ConLOG.SetAfterConnect([this](db::Connection& c) {
        if (_CadCli) _CadCli->setContextoDB(c);
    });
    cdsLog.SetSQL("SELECT * FROM LOG_DB WHERE ID = :id");
    FIgnoraLog = false;
    logEstruturaDB();
}

TdmSLogFD::~TdmSLogFD() {
    try {
        ConLOG.Close();
    } catch (...) {
    }
}

void TdmSLogFD::logEstruturaDB() { MontaInsercaoLogDB(sqlLog, _CadCli, exe_); }

bool TdmSLogFD::VerGravaLOG(db::Connection* principal) {
    if (!principal || !principal->IsOpen()) return true;
    db::Transaction tr(*principal, db::TransactionOptions{db::Isolation::ReadCommitted, true});
    db::TransactionGuard guarda(tr);
    db::Query q(*principal, "qrVerGravaLOG");
    q.SetTransaction(&tr);
    q.SetSQL("SELECT COUNT(*) EXISTE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LOG'");
    q.Open();
    const bool existe = q.FieldByName("EXISTE").AsInteger() > 0;
    q.Close();
    guarda.Commit();
    return existe;
}

}  // namespace qvor::datamodules
