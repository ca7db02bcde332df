#include "integration/QXA8Records.h"

#include <stdexcept>

namespace qvor::integracao {
namespace {

void Le(const json::JsonValue& v, const std::string& nome, bool& destino) {
    if (!v.IsBool()) throw std::runtime_error("Valor inválido para " + nome);
    destino = v.IsTrue();
}
void Le(const json::JsonValue& v, const std::string& nome, std::string& destino) {
    if (!v.IsString()) throw std::runtime_error("Valor inválido para " + nome);
    destino = v.Text();
}
void Le(const json::JsonValue& v, const std::string& nome, int& destino) {
    if (!v.IsNumber()) throw std::runtime_error("Valor inválido para " + nome);
    try {
        size_t usados = 0;
        destino = std::stoi(v.Text(), &usados);
        if (usados != v.Text().size()) throw std::invalid_argument(nome);
    } catch (const std::exception&) {
        throw std::runtime_error("Valor inválido para " + nome);
    }
}
void Le(const json::JsonValue& v, const std::string& nome, double& destino) {
    if (!v.IsNumber()) throw std::runtime_error("Valor inválido para " + nome);
    try {
        destino = std::stod(v.Text());
    } catch (const std::exception&) {
        throw std::runtime_error("Valor inválido para " + nome);
    }
}

}  // namespace

const std::vector<std::string>& CamposDivida() {
    static const std::vector<std::string> nomes = {
#define QVOR_NOME_CAMPO(tipo, nome) #nome,
        QVOR_CAMPOS_DIVIDA(QVOR_NOME_CAMPO)
#undef QVOR_NOME_CAMPO
    };
    return nomes;
}

TDivida DividaDeJson(const json::JsonValue& objeto) {
    TDivida d;
    if (!objeto.IsObject()) throw std::runtime_error("The input value is not a valid Object");
#define QVOR_LE_CAMPO(tipo, nome)                                                   \
    if (const json::JsonValue* v = objeto.FindIgnoreCase(#nome); v && !v->IsNull()) \
        Le(*v, #nome, d.nome);
    QVOR_CAMPOS_DIVIDA(QVOR_LE_CAMPO)
#undef QVOR_LE_CAMPO
    return d;
}

}  // namespace qvor::integracao
