#include "TelasPrograma.h"

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "MURAVE/telas/TelasMurave.h"
#include "UPrincipalMurave.h"
#include "platform/os/Ini.h"
#include "shell/config/UPath.h"

namespace qvor::app {
namespace {

std::string ArquivoMuraveIni() { return datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI"; }

// The initial configuration screen: MURAVE.INI of this installation, the client's section and fiscal
// year, and the main data module's court-code queries, which save an edited code themselves.
QWidget* CriaTfrmpath(datamodules::TDM& dm, QWidget* parent) {
    shell::ContextoPath c;
    c.caminhoMuraveIni = ArquivoMuraveIni();
    c.cnpj = CNPJCliente();
    if (c.cnpj.empty()) c.cnpj = dm.Cliente().CGC;
    c.ano = datamodules::GlobaisBaseDados().AnoExercicio;
    c.pastaPadrao = [] { return datamodules::CaminhoBaseDados("D"); };
    c.empresaCliente = dm.CADCLI ? dm.CADCLI->Empresa() : std::to_string(dm.Cliente().EMPRESA);
    c.reabreCliente = [&dm] {
        dm.QrCliente.Close();
        dm.AbreCliente();
    };
    // the court's download address of the entity workbook is a setting of the installation
    if (auto ini = os::ArquivoIni::Ler(c.caminhoMuraveIni)) c.enderecoPlanilha = ini->LerTexto("URL", "PLANILHA_ENTIDADES", "");
    // the entity query gets its text (with the client's partition) when it is opened
    dm.AbreCdsEntidade();
    return new shell::Tfrmpath(dm.Conexao, {&dm.CdsEntidade, &dm.CDS_UO, &dm.CDS_UE}, std::move(c), parent);
}

}  // namespace

const std::vector<std::string>& TelasConstruidas() {
    static const std::vector<std::string> t = {"Tfrmpath"};
    return t;
}

void RegistraTelasPrograma(datamodules::TDM& dm) {
    murave::telas::RegistraTela("Tfrmpath", [&dm](QWidget* parent) { return CriaTfrmpath(dm, parent); });
}

void RemoveTelasPrograma() {
    for (const auto& classe : TelasConstruidas()) murave::telas::RegistraTela(classe, nullptr);
}

}  // namespace qvor::app
