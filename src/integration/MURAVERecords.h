#pragma once
// Records of the MURAVE web service's answers, read by member name: a field's member is its name with
// the first letter in lower case (Protocolo from "protocolo", access_token from "access_token").
// Dates stay as text. Members missing from an answer leave the field at its default.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace qvor::integracao::murave {

struct TAuth {
    std::string access_token;
    int64_t expire_in = 0;
    std::string token_type;
    std::string password;  // filled here: bcrypt hash of the password used at login
    int ambiente = 0;      // filled here: environment of the login
};

struct TEnvio {
    std::string Protocolo, Mensagem;
};

struct TDocumentoErro {
    std::string Mensagem, Classificacao, CodigoErro, Campo, Origem;
};

struct TDocumento {
    std::string Protocolo, TipoDocumento, Status, DataHora;
    std::vector<TDocumentoErro> Erros;
};

struct TErro {
    std::string Timestamp;
    int Status = 0;
    std::string Error, Message, Path;
};

struct TErro400Message {
    std::string Mensagem;
    std::vector<std::string> Erros;
};

struct TErro400 {
    std::string Timestamp;
    int Status = 0;
    std::string Error;
    TErro400Message Message;
    std::string Path;
};

// An answer whose member has another type than its field (a protocol sent as true or as a number, a
// status code sent as text): the service's answer is not taken.
class ErroRespostaMurave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of a parsed answer; an answer that is not an object gives false. A member that is null counts
// as absent; one of another type raises ErroRespostaMurave.
bool Ler(const json::JsonValue& v, TAuth& r);
bool Ler(const json::JsonValue& v, TEnvio& r);
bool Ler(const json::JsonValue& v, TDocumento& r);
bool Ler(const json::JsonValue& v, TErro& r);
bool Ler(const json::JsonValue& v, TErro400& r);

}  // namespace qvor::integracao::murave
