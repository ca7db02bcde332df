// The program: the switches of the command line, the application object with its exception hook and
// dialog presenter, the Portuguese texts, then the data modules, the version gate and the main window.
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "Inicio.h"
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/Dialogos.h"
#include "shell/forms/uAppExceptionForm.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
    qvor::datamodules::IniciaAmbientePrograma(argumentos);

    qvor::shell::TAplicacaoQVOR aplicacao(argc, argv);
    qvor::ui::ApresentadorQt apresentador;
    qvor::ui::DefineApresentador(&apresentador);
    qvor::shell::InstalaTextosPortugues();

    int codigo = 1;
    {
        qvor::app::TOpcoesInicio opcoes;
        opcoes.argumentos = argumentos;
        qvor::app::TPrograma programa(std::move(opcoes));
        if (programa.Inicia()) {
            programa.Principal()->showMaximized();
            codigo = qvor::shell::TAplicacaoQVOR::exec();
        }
    }
    qvor::ui::DefineApresentador(nullptr);
    return codigo;
}
