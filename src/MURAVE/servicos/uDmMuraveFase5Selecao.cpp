#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"

namespace qvor::murave::servicos {

namespace {
TAbreSelecaoFase5& AbreSelecaoRegistrada() {
    static TAbreSelecaoFase5 abre;
    return abre;
}
}  // namespace

void DefineAbreSelecaoFase5(TAbreSelecaoFase5 abre) { AbreSelecaoRegistrada() = std::move(abre); }

bool AbreSelecaoFase5(TDmMuraveFase5Selecao& dm, const std::string& empresaQel, const std::string& empresaQvor) {
    const auto& abre = AbreSelecaoRegistrada();
    return abre ? abre(dm, empresaQel, empresaQvor) : false;
}

TDmMuraveFase5Selecao::TDmMuraveFase5Selecao() : TModuloInicial("TDmMuraveFase5Selecao") {}

TListaSelecao& TDmMuraveFase5Selecao::Lista(fase5::TFase5DocumentoTipo tipo) {
    using fase5::TFase5DocumentoTipo;
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return ContratosGestao;
        case TFase5DocumentoTipo::dtConvenio: return Convenios;
        case TFase5DocumentoTipo::dtTermoFomento: return TermosFomento;
        case TFase5DocumentoTipo::dtTermoColaboracao: return TermosColaboracao;
        case TFase5DocumentoTipo::dtTermoParceria: break;
    }
    return TermosParceria;
}

void TDmMuraveFase5Selecao::LimpaTudo() {
    for (auto* l : {&ContratosGestao, &Convenios, &TermosFomento, &TermosColaboracao, &TermosParceria}) l->Limpa();
}

}  // namespace qvor::murave::servicos
