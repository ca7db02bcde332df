#include "telas/programa/ContextoPrograma.h"

#include <cstdlib>
#include <filesystem>

#include "DataModules/UCaminhos.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/log/ULogDB.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/Layouts.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "shell/EvCriptografa.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "telas/config/MuraveIni.h"

namespace qvor::app {

std::string ConfiguracaoQvor(const char* chave) {
    const std::string ini = datamodules::CaminhoArquivoIni("QVOR.INI") + "QVOR.INI";
    return datamodules::CaminhosPrograma().Contexto().ini->LerTexto(ini, "QVOR", chave, "");
}

bool ModoDesenvolvimento(const datamodules::TDM& dm) {
    const std::string valor = datamodules::ValorModoDesenvolvimento(os::AmbienteProcesso());
    return !valor.empty() && os::IguaisSemCaixa(os::Aparar(dm.Argumento(2)), valor);
}

namespace {
// The user's configuration folder of the program (with its final separator); empty when there is none.
std::string PastaConfiguracaoUsuario() {
#ifdef _WIN32
    return {};  // there the QVOR.INI folder is already the user's own in terminal-services mode
#else
    auto var = [](const char* nome) {
        const char* v = std::getenv(nome);
        return v ? os::Aparar(v) : std::string();
    };
    std::string base = var("XDG_CONFIG_HOME");
    if (!base.empty() && base.front() == '/') return (std::filesystem::path(base) / "murave").string() + "/";
    base = var("HOME");
    if (!base.empty() && base.front() == '/') return (std::filesystem::path(base) / ".config" / "murave").string() + "/";
    return {};
#endif
}
}  // namespace

void PreencheContextoRelatorios(datamodules::TDM& dm) {
    auto& ctx = shell::relatorios::ContextoAtual();
    ctx = {};
    ctx.conexao = &dm.Conexao;
    ctx.filtraDB = [&dm](std::string_view alias, std::string_view conj) {
        return dm.FiltraDB(std::string(alias), std::string(conj));
    };
    ctx.particao = dm.CADCLI ? dm.CADCLI->DB() : -1;
    ctx.login = dm.GetQVOR_Login();
    ctx.usuario = dm.GetQVOR_Usuario();
    ctx.modoDesenvolvimento = ModoDesenvolvimento(dm);
    ctx.pastaLayouts = datamodules::CaminhoBaseDados("RTM");
    ctx.abreCliente = [&dm] { dm.AbreCliente(); };
    // the grid layouts are the user's own: they go to the user's configuration folder, never into the
    // installation's folder; the ones kept beside QVOR.INI before are still read
    ctx.pastaIniAnterior = datamodules::CaminhoArquivoIni("QVOR.INI");
    ctx.pastaIni = PastaConfiguracaoUsuario();
    if (ctx.pastaIni.empty()) ctx.pastaIni = ctx.pastaIniAnterior;
    // the preview's PDF save starts in the fiscal year's document folder of MURAVE.INI
    ctx.pastaSaida = [&dm] {
        return shell::CAMINHO(dm.Cliente().CGC, "DIR" + datamodules::GlobaisBaseDados().AnoExercicio);
    };
    const auto exe = datamodules::InfoExecutavelPrograma();
    ctx.executavel = exe.nome;
    ctx.versaoExecutavel = exe.versao;
    // the PDF author names are settings of the installation
    ctx.autorEmpresa = ConfiguracaoQvor("Autor_Empresa_PDF");
    ctx.autorFabricante = ConfiguracaoQvor("Autor_Fabricante_PDF");
    ctx.argumentoUsuario = dm.Argumento(2);
    ctx.chaveCifra = shell::Texto16DeUtf8(dm.ChaveCriptografia());
}

}  // namespace qvor::app
