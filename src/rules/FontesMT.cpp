#include "rules/ConjuntosEstado.h"
namespace qvor::rules {
void CargaMT(TCargaTabelas&) {}
}
