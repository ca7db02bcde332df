// The installation of the current-account benchmarks: a client in SP for 2026, entity 1 (court code 101),
// the budget unit 20 and the executing unit 30 of the location "010203", the benchmark's own rows for the
// fiscal year and the chart, and the monthly data module on a recorded screen for an isolated package of
// March. Also the status wrapper of the Firebird object API that the bare runs use.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/uDm_Mensais.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::bench {

struct AmbienteContasCorrentes {
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    monthly::RelatorioExecucaoMemoria tela;
    AmbienteContasCorrentes(const char* dados, std::vector<std::string> plano, const std::string& descricao) {
        auto t0 = std::chrono::steady_clock::now();
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'N', '101', '2026-12-31');",
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '01', '02', '20');",
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODMURAVE) VALUES (1, 0, '01', '02', '03', '30');",
            dados};
        o.chartSql = std::move(plano);
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dialogos.respostaPadrao = ui::ResultadoModal::Nao;
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<monthly::TdmMensais>(*dm);
        m->DefineTela(&tela);
        m->ENTIDADE = "1";
        m->ComboMesIndex = 2;
        m->ComboTipoIndex = 0;
        m->gravatabela = m->GERA_ISOLADO = true;
        m->verificasaldo = true;
        std::fprintf(stderr, "fixture: %s built in %.1f s\n", descricao.c_str(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
};

struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

inline void Checa(St& st, const char* onde) {
    if (st.w.getState() & Firebird::IStatus::STATE_ERRORS) throw std::runtime_error(std::string("Firebird: ") + onde);
}

}  // namespace qvor::bench
