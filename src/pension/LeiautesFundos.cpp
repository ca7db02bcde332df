/*
 * Helpers that register report layouts are built from: they empty a report, add captions, data
 * fields and the page number to a band, and read the client's columns as text.
 */
#include "pension/LeiautesFundos.h"

#include "DataModules/tdm/BaseDados.h"
#include "shell/relatorios/ItensRelatorio.h"

namespace qvor::pension {

// The name is copied out first because the assignment resets the whole object, name and margin
// included.
void ReiniciaRelatorio(report::Relatorio& r) {
    const std::string nome = r.nome;
    r = report::Relatorio{};
    r.nome = nome;
    r.margemMm = 6.35;
}

report::Item* RotuloBanda(report::Banda& b, const std::string& texto, double topo, double esq, double larg, bool negrito) {
    return &shell::relatorios::RotuloLinha(b, texto, topo, esq, larg, negrito);
}

// The top is not set here; the returned item lets the caller do it.
report::Item* CampoBanda(report::Banda& b, const char* campo, double esq, double larg, const char* formato) {
    report::Item& i = b.Adiciona(report::TipoItem::CampoDados);
    i.campo = campo;
    i.esquerda = esq;
    i.largura = larg;
    i.altura = 4;
    i.formato = formato;
    return &i;
}

void NumeroPagina(report::Banda& cab) {
    report::Item& pag = cab.Adiciona(report::TipoItem::Variavel);
    pag.variavel = report::Variavel::NumeroPagina;
    pag.topo = 7;
    pag.esquerda = 165;
    pag.largura = 30;
    pag.altura = 4;
    pag.formato = "pag 00";
}

// FindField's null result for an absent column becomes an empty string.
std::string CampoCliente(datamodules::TDM& dm, const char* coluna) {
    db::Field* f = dm.QrCliente.IsOpen() ? dm.QrCliente.FindField(coluna) : nullptr;
    return f ? f->AsString() : std::string();
}

}  // namespace qvor::pension
