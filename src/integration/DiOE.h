#pragma once
// Client of the electronic official gazette's REST API: the publishing entities, the sections and
// subsections, a publication (date, place, PDF files), the state of a protocol and a cancellation.
//
// Every request carries the header "BRESANTOQVOR" with the Base64 of KEY_SYSTEM ":" KEY_USER, waits up to
// 15 minutes and gets HTTP error statuses back as answers; the known statuses fail with their texts and
// every failure of a route reaches the caller as "Ocorreu um erro: ...". Redirects are followed only on
// the service's own address, so the keys never reach another host; the keys are never logged.
//
// The service's address is a setting of the installation ([DiOE] "URL" of QVOR.INI), with no built-in
// value: creation and Clear put it in FULL_URL.
#include <chrono>
#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "integration/Transportes.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"

namespace qvor::integracao {

class ErroDiOE : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EnderecoDiOEDaInstalacao(const std::string& caminhoQvorIni);

// Records of the answers; the caller owns them (a null element of a list is an empty entry).
struct TEntidade {
    int ID = 0;
    std::string Nome;
};
struct TSecao {
    int ID = 0;
    std::string Descricao;
};
struct TSubSecao {
    int ID = 0;
    std::string SubDescricao;
};
struct TArquivo {
    int ID = 0;
    std::string FileName;
};

class TIntegracaoDiOE : public TIntegracaoAPI<TIntegracaoDiOE> {
public:
    // System key "DOSP", company -1, the given user; FULL_URL then holds the standard address.
    TIntegracaoDiOE(ContextoIntegracao contexto, int64_t AUsuario, bool AEncrypt, http::IClienteHttp& cliente,
                    std::string enderecoPadrao);

    TIntegracaoDiOE& Clear() override;
    bool Test(bool ARaise) override;
    bool Integrado() override { return !ChaveSistema().empty() && !ChaveUsuario().empty(); }

    std::string ChaveSistema() const { return GetParam("KEY_SYSTEM"); }
    std::string ChaveUsuario() const { return GetParam("KEY_USER"); }
    TIntegracaoDiOE& ChaveSistema(std::string_view v) { SetParam("KEY_SYSTEM", v); return *this; }
    TIntegracaoDiOE& ChaveUsuario(std::string_view v) { SetParam("KEY_USER", v); return *this; }

    std::vector<std::unique_ptr<TEntidade>> BuscarEntidades();
    std::vector<std::unique_ptr<TSecao>> BuscarSecoes();
    std::vector<std::unique_ptr<TSubSecao>> BuscarSubSecoes(int pSecao);
    json::JsonPtr ConsultarProtocolo(const std::string& pProtocolo);
    std::vector<std::unique_ptr<TArquivo>> Publicar(std::chrono::year_month_day pDataPublicacao, int pEntidade,
                                                    int pSecao, int pSubSecao,
                                                    const std::vector<std::istream*>& pArquivos);
    bool CancelarPublicacao(const std::string& pProtocolo);

    // Time-out of every request in milliseconds (900000 unless changed).
    TIntegracaoDiOE& TempoLimite(int ms) { tempoLimiteMs_ = ms; return *this; }
    int TempoLimite() const { return tempoLimiteMs_; }

private:
    http::IClienteHttp& cliente_;
    std::string enderecoPadrao_;
    int tempoLimiteMs_ = 900000;
};

// The failure text of a status of the gazette; nullptr for a status that passes.
const char* TextoStatusDiOE(int status);

}  // namespace qvor::integracao
