#pragma once
// Records of the revenue API (version 8): plain data with public fields.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace qvor::integracao {

// A date of the revenue API; nullopt is the zero date (sent as an empty text).
using DataQXA = std::optional<std::chrono::year_month_day>;

struct TGuiaReceita {
    int Ficha = 0;
    double Valor = 0;
};

struct TGuiaDados {
    std::string Nome, Fantasia, Documento, IE, Cidade, UF, Logradouro, Bairro, Numero, Complemento, CEP, Telefone,
        Email;
    DataQXA DataMovimento, DataPagamento;
    int Empenho = 0;
    std::vector<TGuiaReceita>* Receitas = nullptr;  // the caller's; not sent
};

struct TEscrituracaoDados {
    std::string Nome, Fantasia, Documento, IE, Cidade, UF, Logradouro, Bairro, Numero, Complemento, CEP, Telefone,
        Email;
    double Valor = 0;
    std::string Servico;
    int64_t Atividade = 0;
    int64_t Empenho = 0;
};

struct TPagamentoDados {};
struct TAtividade {};

// A taxpayer as the service describes it: the record declares no fields of its own, so it carries the
// answer's value as it came.
struct TContribuinte {
    json::JsonPtr Dados;
};

// One debt instalment: the 66 fields of the service, in order (type, name).
#define QVOR_CAMPOS_DIVIDA(X)                                                                                   \
    X(bool, PermiteSelecionar) X(std::string, ExecutadaPar) X(std::string, AtivaPar) X(int, ParcelaPar)         \
    X(std::string, MatriculaDiv) X(std::string, CodCntDiv) X(std::string, DescricaoSit)                         \
    X(double, HonorarioquitadoPar) X(double, CotacaoPar) X(std::string, NotificadoPar)                          \
    X(std::string, ProtestadoPar) X(double, Multa) X(double, Lacres) X(double, Pvalor) X(double, Juros)          \
    X(double, Desconto) X(double, Correcao) X(int, CodSitPar) X(double, Pjuros) X(std::string, DescricaoRep)     \
    X(double, Valor) X(std::string, GerouguiaacumuladaPar) X(std::string, ParcePar) X(std::string, OrilancaPar)  \
    X(std::string, OrigemexPar) X(int, CodDivPar) X(std::string, DataprescricaoPar) X(int, CodLan)              \
    X(double, HonoracobradoPar) X(std::string, GerarguiaacumuladaPar) X(double, Saldo) X(int, CodRepDiv)         \
    X(int, CodPar) X(double, Ldescovenci) X(double, Descovenci) X(std::string, Dtproximodiautil)                 \
    X(int, CodModDiv) X(std::string, DatavenciPar) X(std::string, DtcorrecaoPar) X(int, AnoDiv)                 \
    X(double, Pagamento) X(int, CodIndPar) X(double, Vrhonorarios) X(double, Pcorrecao) X(double, Pmulta)        \
    X(double, Vrdescontorefis) X(double, Vrdescontoprincipal) X(double, Vrdescontomulta)                        \
    X(double, Vrdescontojuros) X(double, Descor) X(double, Descoc) X(double, Descom) X(double, Descoj)           \
    X(std::string, Prescrita) X(std::string, Statusdiv) X(std::string, CodCadDiv) X(std::string, Cadastro)       \
    X(std::string, CodPrc) X(std::string, PodeParcelar) X(int, BloqueioServicoswebRep)                          \
    X(double, Vrdescontocorrecao) X(double, PercvalorPar) X(std::string, UnicaPar) X(double, DiversoPar)         \
    X(double, ItbiPar) X(double, IssqnPar)

struct TDivida {
#define QVOR_DECLARA_CAMPO(tipo, nome) tipo nome{};
    QVOR_CAMPOS_DIVIDA(QVOR_DECLARA_CAMPO)
#undef QVOR_DECLARA_CAMPO
};

// The names of the 66 fields, in order.
const std::vector<std::string>& CamposDivida();
// Each field from the member of the same name (letter case ignored); absent members leave the default.
// A member of the wrong kind raises.
TDivida DividaDeJson(const json::JsonValue& objeto);

}  // namespace qvor::integracao
