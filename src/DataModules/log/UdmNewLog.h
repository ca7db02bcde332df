#pragma once
// The secondary log modules. Both carry the design of the audit log (UdmLog.h) but write no row in
// this program: their creation prepares the LOG_DB insert and they keep the connection they are handed.
//
// - TdmNewLog: the log module every base data module owns (plugged in through TFonteModuloPrincipal::
//   criaLog, see NovoLogModuloBase); its queries follow the module's connection (ConexaoProjeto).
// - TdmSLogFD: created at start-up right after the audit log; its connection ConLOG takes the main
//   connection's parameters when it connects and publishes the partition on it.
#include <functional>
#include <memory>
#include <string>

#include "DataModules/UCadCli.h"
#include "DataModules/UdmBase.h"
#include "DataModules/log/UAcaoLog.h"
#include "DataModules/log/ULogDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace qvor::datamodules {

class TdmNewLog final : public IModuloLog {
public:
    // cadCli: the client record of the main data module (nullptr when there is none).
    explicit TdmNewLog(TCadCli* cadCli, TInfoExecutavel executavel = InfoExecutavelPrograma());

    db::Query qrPK, sqlLog, sqlAux, qrUnqIXU;

    TCadCli* _CadCli = nullptr;
    bool IgnoraLog() const { return FIgnoraLog; }
    void SetIgnoraLog(bool v) { FIgnoraLog = v; }
    db::Connection* ConexaoProjeto() const { return FCnxProjeto; }
    void SetConexaoProjeto(db::Connection* conexao);
    void SetConexao(db::Connection* conexao) override { SetConexaoProjeto(conexao); }

    // Prepares the insert; the executable's path is cut to 200 characters, its name and version to 50.
    void logEstruturaDB();

    std::string vUsuarioAtivo, vUsuarioCPF, vCamCnxDataBase;
    bool vLogPorTriggers = false;
    TAcao _Acao = TAcao::acIncluiu;

private:
    db::Connection* FCnxProjeto = nullptr;
    bool FIgnoraLog = false;
    TInfoExecutavel exe_;
};

// The log module of a base data module, on the main client record (CadCliPrincipal()).
std::unique_ptr<IModuloLog> NovoLogModuloBase();

// Its own action codes: the first nine of TAcao.
enum class TAcaoSLog { acIncluiu = 0, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg };

class TdmSLogFD {
public:
    // parametrosPrincipal: the main connection's parameters (TDM.Conexao), taken when ConLOG connects.
    TdmSLogFD(TCadCli* cadCli, std::function<db::ConnectionParams()> parametrosPrincipal,
              TInfoExecutavel executavel = InfoExecutavelPrograma());
    ~TdmSLogFD();
    TdmSLogFD(const TdmSLogFD&) = delete;
    TdmSLogFD& operator=(const TdmSLogFD&) = delete;

    db::Connection ConLOG;
    db::Query sqlLog, qrPK, cdsLog, sqlAux, qrUnqIXU;

    TCadCli* _CadCli = nullptr;
    bool IgnoraLog() const { return FIgnoraLog; }
    void SetIgnoraLog(bool v) { FIgnoraLog = v; }
    void logEstruturaDB();

    // Whether the database has the table LOG (true when the main connection is not open).
    static bool VerGravaLOG(db::Connection* principal);

    std::string vUsuarioAtivo, vUsuarioCPF, vCamCnxDataBase;
    bool vLogPorTriggers = false;
    db::Connection* dmConexaoLogPorTriggers = nullptr;

private:
    bool FIgnoraLog = false;
    std::function<db::ConnectionParams()> parametrosPrincipal_;
    TInfoExecutavel exe_;
};

}  // namespace qvor::datamodules
