#pragma once
// The third-sector service of the Fase 5 tests: the real QEL client over libcurl to the stand-in's healthy
// QEL below "/qel" (test account, two-second time-outs, the wait window when given), and the shared Fase 5 entity module over it on a
// test connection, partition 0, fiscal year 2026.
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5AnaliseGeral.h"
#include "integration/QEL.h"
#include "platform/db/Connection.h"
#include "platform/http/Http.h"
#include "support/http/RotasQEL.h"

namespace qvor::test {

inline std::unique_ptr<integracao::TIntegracaoQEL> ClienteQELTeste(ServidorHttpSimulado& servidor, http::ClienteHttp& http,
                                                                   db::Connection& conexao,
                                                                   integracao::IAguardeIntegracao* aguarde = nullptr) {
    RoteiroQELSaudavel(servidor, "/qel", 2026);
    integracao::ContextoIntegracao ci;
    ci.conexaoPrincipal = &conexao;
    auto qel = std::make_unique<integracao::TIntegracaoQEL>(ci, false, http,
                                                            integracao::CredenciaisQEL{"conta-qel", "senha-qel"}, aguarde);
    qel->FullURL(servidor.Base() + "/qel");
    qel->TempoLimite(2);
    return qel;
}

inline std::unique_ptr<murave::servicos::TDmMuraveFase5> ModuloFase5Teste(db::Connection& conexao,
                                                                         std::function<integracao::TIntegracaoQEL*()> qel) {
    murave::servicos::TContextoFase5 c;
    c.conexao = &conexao;
    c.particao = 0;
    c.exercicio = 2026;
    c.qel = std::move(qel);
    return std::make_unique<murave::servicos::TDmMuraveFase5>(std::move(c));
}

// MURAVE.INI of the test client (section 12345678000195) with the SIAFI code at position 30.
inline void EscreveSiafiTeste(const std::string& ini, const std::string& codigo) {
    std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << codigo << "\r\n";
}

// The general analysis over a test connection, partition 0, fiscal year 2026, the test client's MURAVE.INI.
inline murave::servicos::TContextoAnaliseFase5 ContextoAnaliseTeste(db::Connection& conexao, const std::string& ini,
                                                                     std::function<integracao::TIntegracaoQEL*()> qel,
                                                                     murave::servicos::TDmMuraveFase5* fase5) {
    murave::servicos::TContextoAnaliseFase5 c;
    c.principal = &conexao;
    c.particao = 0;
    c.exercicio = 2026;
    c.cnpjCliente = "12345678000195";
    c.arquivoMuraveIni = ini;
    c.qel = std::move(qel);
    c.fase5 = fase5;
    return c;
}

}  // namespace qvor::test
