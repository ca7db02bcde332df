#pragma once
// The actions of the audit log (TAcao, written into LOG_DB.ACAO) and the actions of the database's
// own log (TAcaoLogDB, sent by name to ADDLOG). The two enumerations order their members
// differently, so one maps to the other by name.
#include <optional>
#include <string>

namespace qvor::datamodules {

enum class TAcao {
    acIncluiu = 0,
    acAlterou,
    acExcluiu,
    acExecutou,
    acEntrou,
    acSaiu,
    acSQL,
    acErro,
    acMsg,
    acLayout,
    acImplanta,
    acTermo,
    acAutoriza,
    acBackup,
};

enum class TAcaoLogDB {
    INCLUIU = 0,
    ALTEROU,
    EXCLUIU,
    EXECUTOU,
    ENTROU,
    SAIU,
    SQL,
    ERRO,
    MSG,
    BACKUP,
    IMPLANTA,
    REIMPL,
    ACESSO,
    TERMO,
    AUTORIZA,
    LAYOUT,
    INCORPDE,
    DESINCDE,
    DESINCLE,
    TABDEF,
};

// "INCLUIU" ... "BACKUP"; empty for a code outside the enumeration.
std::string TextoAcao(TAcao acao);
// The member's name ("INCLUIU" ... "TABDEF"); empty for a value outside the enumeration.
std::string NomeAcaoLogDB(TAcaoLogDB acao);
// The server action of the same name; nothing for a code outside the enumeration.
std::optional<TAcaoLogDB> AcaoLogDBDe(TAcao acao);

}  // namespace qvor::datamodules
