#pragma once
// The working screens this program has, registered with the screen registry in one place at start-up,
// so that the main window's buttons and the working screens open the real screens.
#include <string>
#include <vector>

class QWidget;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::app {

// The classes of the screens that are built (those RegistraTelasPrograma registers), in button order.
const std::vector<std::string>& TelasConstruidas();

// Registers every built screen over the main data module (its connections, queries and client record).
void RegistraTelasPrograma(datamodules::TDM& dm);
// Takes them out again (the program's end, before the main data module is freed).
void RemoveTelasPrograma();

// A screen of another area opened modally from a working screen by its class; a class this program has no
// screen of is said in a box.
void AbreTelaModal(QWidget* dono, const std::string& classe);

}  // namespace qvor::app
