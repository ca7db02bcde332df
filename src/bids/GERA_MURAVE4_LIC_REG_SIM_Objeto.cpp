// The object blocks of the price-registration-by-adhesion document: purchases and services (also of
// information technology) and works, with their lots, items, budget classification, quotations, works types
// and locations, technical visit and samples.
#include <algorithm>
#include <vector>

#include "bids/EscritoresLicitacao.h"
#include "bids/LicRegSimExecucao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids::regsim {

// the lot kind is read with the bid row, and the document has no edital
void TExecucaoRegSim::GravaComprasServicos() {
    GravaBlocoCompra(*this, registro->ComprasServicos(), [] {}, [](auto) {});
}

void TExecucaoRegSim::GravaComprasServicosTI() {
    GravaBlocoCompra(*this, registro->ComprasServicosTI(), [] {}, [](auto) {});
}

void TExecucaoRegSim::GravaObrasServicosEngenharia() {
    x::TXMLObrasServicosEngenharia_t b = registro->ObrasServicosEngenharia();
    b.SetObjetoLicitacaoEN(ObjetoDaLicitacao(*this, QrGeral));
    GravaLotesObraBloco(*this, b,
                        FormaLotesObra{QrAux2, QrAux2, MinusculasLatinas,
                                       [](db::Query& q) { return !(Numero(q, "TEM_COTACAO") < db::Decimal::FromInt(1)); },
                                       true});

    // the technical visit: the companies are checked only for a closed bid and the edital topic by its digits,
    // where the other bid documents check both whatever the bid
    if (Aparado(QrGeral, "VISTATECNICA") != "S") return;
    x::TXMLVistaTecnica_t_tag v = b.VistaTecnica();
    int empresas = 0;
    if (Aparado(QrGeral, "COMP") == "3") {
        const std::string d = Digitos(Texto(QrGeral, "VTecQtidadeEmpresas"));
        if (d.empty()) Vazio("A", "Quantidade de empresa que realizaram visita técnica");
        empresas = Inteiro32(d);
    }
    v.SetVTecQtidadeEmpresas(empresas);
    const std::string itemEdital = Digitos(Texto(QrGeral, "VTecItemEdital"));
    if (itemEdital.empty()) {
        v.SetVTecItemEdital("0");
        Vazio("O", "Tópico do item no edital da visita técnica");
    } else {
        v.SetVTecItemEdital(std::to_string(Inteiro32(itemEdital)));
    }
    GravaPrazoExigenciasVisita(*this, v, QrGeral);
}

void TExecucaoRegSim::GravaLotesObra(x::TXMLLoteObra_t_tag lote) {
    const std::vector<int> doLote = cotacoes.Linhas(Abre, "", tipoLic, numlic, QrAux.FieldByName("ITEMP").AsValue());
    if (doLote.empty()) return;
    db::Query& q = cotacoes.Consulta();
    if (tipoLic == "ITEM") {
        GravaOrcamentosPorItem(*this, lote, q, doLote);
        return;
    }
    if (tipoLic != "GLOBAL" && tipoLic != "LOTE") return;
    // a global or lot bid: one quotation per quoting party, its rows taken in supplier-code order
    struct Linha : CotacaoDoLote {
        std::int64_t codigo;
        std::string numero;
    };
    const std::vector<Linha> linhas = CotacoesDoLote<TExecucaoRegSim, Linha>(
        q, doLote,
        [](Linha& l, db::Query& r) {
            l.codigo = InteiroDeDigitos(Texto(r, "CODIF"));
            l.numero = Aparado(r, "MURAVE_NUMERO");
        },
        [](const Linha& a, const Linha& b) { return a.codigo < b.codigo; });
    // the group ends at its last row
    GravaOrcamentosPorParte(*this, lote, linhas, [](const Linha& a, const Linha& b) { return a.numero == b.numero; });
}

}  // namespace qvor::bids::regsim
