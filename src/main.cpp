// The program: the switches of the command line, the application object with its exception hook and
// dialog presenter, the Portuguese texts, then the data modules, the version gate and the main window.
// SIGTERM, SIGINT and SIGHUP end it through the same closing path as closing the main window; its exit
// status is then 128 + the signal's number.
#include <QTimer>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/tdm/BaseDados.h"
#include "Inicio.h"
#include "platform/db/PreparaCliente.h"
#include "platform/os/AvisoServico.h"
#include "platform/os/Sinais.h"
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/Dialogos.h"
#include "shell/forms/PosicaoDialogos.h"
#include "shell/forms/uAppExceptionForm.h"
#include "shell/messages/Mensagens.h"

int main(int argc, char* argv[]) {
    // before anything else: the database client's own handlers first, ours over them (put back again
    // after start-up's first attachment, for a client library named otherwise in QVOR.INI)
    qvor::db::PreparaBibliotecaCliente();
    qvor::os::InstalaSinaisEncerramento();
    const std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
    qvor::datamodules::IniciaAmbientePrograma(argumentos);
    // the fiscal year's and the chart's databases attached while the application starts
    qvor::datamodules::AntecipaTesteConexaoPrincipal();

    qvor::shell::TAplicacaoQVOR aplicacao(argc, argv);
    qvor::ui::ApresentadorQt apresentador;
    qvor::ui::DefineApresentador(&apresentador);
    qvor::shell::InstalaTextosPortugues();
    // development mode: required fields left empty are reported before each post, as a plain message
    qvor::datamodules::DefinirAvisoCamposRequeridos(
        [](const std::string& texto) { qvor::shell::MensagemOK(texto, qvor::ui::TipoDialogo::Personalizado); });
    qvor::shell::InstalaPosicaoDialogos();

    int codigo = 1;
    int sinal = 0;
    {
        qvor::app::TOpcoesInicio opcoes;
        opcoes.argumentos = argumentos;
        qvor::app::TPrograma programa(std::move(opcoes));
        // a signal during start-up ends the program before its event loop
        if (programa.Inicia() && !qvor::os::EncerramentoPedido()) {
            programa.Principal()->showMaximized();
            QTimer::singleShot(0, programa.Principal(), [&programa] {
                qvor::os::AvisaGerenciadorServico("READY=1");
                programa.FimArranque();
            });
            if (!qvor::os::EncerramentoPedido()) codigo = qvor::shell::TAplicacaoQVOR::exec();
        }
        sinal = qvor::os::SinalEncerramento();
    }
    qvor::ui::DefineApresentador(nullptr);
    return sinal ? qvor::os::CodigoSaidaSinal(sinal) : codigo;
}
