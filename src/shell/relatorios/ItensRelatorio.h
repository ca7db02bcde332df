#pragma once
// Small builders of report items shared by the reports laid out in code.
#include <string>

#include "platform/report/Relatorio.h"

namespace qvor::shell::relatorios {

// A fixed text of one line (4 mm high) at the given place of a band, bold or not.
inline report::Item& RotuloLinha(report::Banda& b, const std::string& texto, double topo, double esquerda,
                                 double largura, bool negrito) {
    report::Item& i = b.Adiciona(report::TipoItem::Rotulo, topo, esquerda, largura, 4);
    i.texto = texto;
    i.fonte.negrito = negrito;
    return i;
}

}  // namespace qvor::shell::relatorios
