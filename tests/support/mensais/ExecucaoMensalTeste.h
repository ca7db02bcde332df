// A monthly writer's test bench: a temporary installation with its trial-balance fixture, the program's
// paths and clock (5 April 2026), scripted dialogs, the main data module and a monthly module set for one
// entity and month, with its output folder and a cancellable report.
//
//   test::ExecucaoMensalTeste t;
//   t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
//   t.Abre(3);                     // March, entity 1, court code 12
//   ... run a writer on *t.mensais, read t.Memo(), t.Textos(), t.Arquivo("...") ...
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/uDm_Mensais.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/PastaTemporaria.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"
#include "support/TelaCancelavel.h"

namespace qvor::test {

class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override {
        return std::chrono::sys_days{std::chrono::year{2026} / 4 / 5};
    }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 4 / 5; }
};

class ExecucaoMensalTeste {
public:
    ExecucaoMensalTeste()
        : inst(std::make_unique<TestInstallation>()), fx(std::make_unique<FixtureBalancete>(inst->Fiscal())) {
        os::DefinirRelogioPrograma(&relogio);
    }
    ~ExecucaoMensalTeste() {
        Fecha();
        os::DefinirRelogioPrograma(nullptr);
    }
    ExecucaoMensalTeste(const ExecucaoMensalTeste&) = delete;
    ExecucaoMensalTeste& operator=(const ExecucaoMensalTeste&) = delete;

    // The main and monthly modules afresh, the main one with the partition current (-1: none).
    void Abre(int mes, const std::string& entidade = "1", const std::string& tce = "12", int particao = 0) {
        mensais.reset();
        tela.reset();
        dm.reset();
        apresentador.reset();  // the earlier presenter is given back before the next one takes over
        inst->CloseAll();
        DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        if (particao >= 0) dm->CADCLI->refreshConnection(particao);
        Reabre(mes, entidade, tce);
    }
    // A new monthly module and report on the same main module (a new run).
    void Reabre(int mes, const std::string& entidade = "1", const std::string& tce = "12") {
        mensais.reset();
        tela.reset();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        tela = std::make_unique<TelaCancelavel>();
        tela->mensais = mensais.get();
        mensais->DefineTela(tela.get());
        mensais->ComboMesIndex = mes - 1;
        mensais->ComboTipoIndex = 0;
        mensais->ENTIDADE = entidade;
        mensais->TCE = tce;
        mensais->SIAFI = "6291";
        mensais->Ano = "2026";
        mensais->AnoLayout = "2026";
        mensais->CAM = pasta.Caminho().string() + "/";
        mensais->AtualizaCliente();
        dialogos.Limpa();
    }
    // A new installation, without any row written so far.
    void NovaInstalacao() {
        Fecha();
        fx.reset();
        inst = std::make_unique<TestInstallation>();
        fx = std::make_unique<FixtureBalancete>(inst->Fiscal());
    }
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }
    std::vector<std::string> Memo() const { return tela->memoria.Memo(); }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& p : dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    std::filesystem::path Arquivo(const std::string& nome) const { return pasta.Caminho() / nome; }

    RelogioFixo relogio;
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<FixtureBalancete> fx;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TelaCancelavel> tela;
    std::unique_ptr<monthly::TdmMensais> mensais;
    PastaTemporaria pasta;

private:
    void Fecha() {
        mensais.reset();
        tela.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
};

}  // namespace qvor::test
