#pragma once
// TFDScripts: maintenance of one Firebird database and its server. It runs SQL scripts, backs up and
// restores, validates and sweeps (through the server's services manager), reports the server's and
// the database's versions and lists the other programs connected to the database (monitoring
// tables).
//
//   TFDScripts s;
//   s._paramsConfig.Server_Port_Database = "srv/3050:C:\\dados\\base.fdb";   // or a file path
//   s._paramsConfig.User_Name = "SYSDBA"; s._paramsConfig.Password = senha;
//   s.setParamsConfig();
//   std::string versao = s.getVrsFD();       // "LI-V3.0.11.33637 Firebird 3.0"; s._getParams.GetSiglaFD == "FB30"
//
// A target without a server (a file path) uses the embedded engine for the connection and the
// services. Passwords are never written into progress lines, error texts or logs.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::datamodules {

struct TParamsConfig {
    std::string Server_Port_Database;
    std::string User_Name;
    std::string Password;
    std::string ClientLib;            // resolved by setParamsConfig (see ClientLibResolvida)
    std::string PageSize = "8192";
    std::string DefaultCharacter = "WIN1252";
    std::string Default_User_Name = "SYSDBA";
    std::string Default_Password;     // the administrator's password: a setting of the installation
};

struct TGetParams {
    std::string GetFD, GetDescFD, GetSiglaFD, GetVrsFBClientRequired;
    std::string GetODS, GetDescODS, GetSiglaODS, GetPageSize, GetDescPageSize;
};

struct TDataInfo {
    std::string vDateTime;  // "DD/MM/YYYY HH:MM:SS"
    std::string vODS_MAJOR = "0", vODS_MINOR = "0", vPAGE_SIZE = "0";
};

// The description, code and required client version of a server version text (the table of known
// Firebird versions; a text naming none takes the on-disk-structure version `ods` for both).
struct TVersaoFD {
    std::string descricao, sigla, clienteRequerido;
};
TVersaoFD MapeiaVersaoFD(const std::string& versaoServidor, const std::string& ods);
// The description and code of an on-disk-structure version ("12.0" -> "FireBird 3.0", "FB30").
TVersaoFD MapeiaVersaoODS(const std::string& ods);
// A bare engine version ("3.0.11", the engine's context variable) as a server version text that
// names its Firebird version ("3.0.11 Firebird 3.0"); a text that already names one is unchanged.
std::string TextoVersaoServidor(const std::string& versao);

// Hook through which the script runner sets the server-side log context of its connection (user name
// and log on/off); installed by the audit-log library. Failures are ignored by the runner.
using TPreparaLogScript = std::function<void(db::Connection&, const std::string& usuario, bool logLigado)>;
void DefinirPreparaLogScript(TPreparaLogScript preparador);

class TFDScripts {
public:
    // clientLibrary: the Firebird client library that the connection and the services load.
    explicit TFDScripts(std::string clientLibrary = db::kDefaultClientLibrary);
    ~TFDScripts();
    TFDScripts(const TFDScripts&) = delete;
    TFDScripts& operator=(const TFDScripts&) = delete;

    TParamsConfig _paramsConfig;
    TGetParams _getParams;
    TDataInfo _DataInfo;

    void setParamsConfig();
    bool testCnx(bool vMsgError);
    void closeCnx();
    std::string getVrsFD();
    std::string getVrsDB();
    std::string getCaminhoFD();
    std::string getListaProcessosConectados();
    bool execScripts(const std::string& sqls, int nroScript, bool usaTransaction, bool logLigado,
                     const std::string& logUsuarioSistema);
    bool execBackup(const std::string& pathBackupFile, bool showUserNameMsgProgress, std::vector<std::string>* vMemoLines);
    bool execRestore(const std::string& pathBackupFile, bool showUserNameMsgProgress, std::vector<std::string>* vMemoLines);
    bool execSweep(bool showUserNameMsgProgress, std::vector<std::string>* vMemoLines);
    bool execAnalyze(bool showUserNameMsgProgress, std::vector<std::string>* vMemoLines);
    bool verifFD_addUsrDB();
    // Waits, for at most `limite`, until the database takes an attachment: the end of a restore brings it
    // online, and on a busy machine that can come a moment after the service has answered that it ended.
    // Throws when it is still shut down at the limit; any other refusal ends the wait at once (the caller's
    // own attach reports it).
    void AguardaBaseDisponivel(std::chrono::milliseconds limite);
    void clearDataInfo();

    const std::string& vServer() const { return vServer_; }
    const std::string& vPort() const { return vPort_; }
    const std::string& pDatabase() const { return vDatabase_; }
    const std::string& ClientLibResolvida() const { return clientLibResolvida_; }

    const std::string& pErrorScriptExec() const { return errorScript_; }
    void setPErrorScriptExec(const std::string& texto);
    bool pErrorScriptSoObjNaoExiste() const;
    int ErrosScript() const { return nErros_; }
    const std::string& pErrorValidateExec() const { return errorValidate_; }
    const std::string& pErrorBackupExec() const { return errorBackup_; }
    const std::string& pErrorRestoreExec() const { return errorRestore_; }
    int FNroScriptExec() const { return nroScript_; }
    const std::string& FScriptExec() const { return script_; }
    // Whether the last script ran with automatic commit (off for a script holding "COMMIT;").
    bool AutoCommit() const { return autoCommit_; }

    // The connection (opened by the operations that need it).
    db::Connection& Conexao() { return *conexao_; }

private:
    void ConfiguraCnx(bool alvoInterpretado);
    std::string AlvoServicos() const;
    void CarregaDataInfo(int tentativas);
    void ColetaErroScript(const std::string& mensagem, long codigo);
    void Progresso(const std::string& linha, bool mostraUsuario, std::vector<std::string>* linhas);
    void RodaServico(const std::vector<unsigned char>& spb, bool mostraUsuario, std::vector<std::string>* linhas,
                     std::string& erros);
    std::vector<unsigned char> SpbAcao(unsigned char acao) const;

    std::string clientLibrary_;
    std::unique_ptr<db::Connection> conexao_;
    std::string vServer_ = "localhost", vPort_ = "3050", vDatabase_;
    bool alvoComServidor_ = false;  // the last target parsed named a server
    std::string clientLibResolvida_;
    int nroScript_ = -1;
    std::string script_, errorScript_;
    int nErros_ = 0, nErrosObjNaoExiste_ = 0, nErrosUnknownIsc_ = 0;
    std::string errorValidate_, errorBackup_, errorRestore_;
    bool autoCommit_ = true;
};

}  // namespace qvor::datamodules
