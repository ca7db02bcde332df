// The object blocks of the all-modalities bid document: purchases and services (also of information
// technology) and works, with their lots, items, budget classification and quotations, the edital with its
// publications and guarantee, samples, works kinds and locations and the technical visit.
#include <algorithm>
#include <tuple>
#include <vector>

#include "bids/EscritoresLicitacao.h"
#include "bids/LicRegNao1Execucao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids::regnao1 {

void TExecucaoRegNao1::LeTipoLic() {
    tipoLic.clear();
    if (Abre(QrAux, TMURAVE_LicSQL::sql_tipoLic(numlic))) tipoLic = Aparado(QrAux, "TIPOLIC");
    QrAux.Close();
}

template <typename Bloco>
void TExecucaoRegNao1::GravaEdital(Bloco bloco) {
    x::TXMLEdital_t_tag e = bloco.Edital();
    GravaTextoOuZero(*this, QrGeral, "EditalNumero", "O", "Número do Processo Licitatório",
                     [&](std::string_view v) { e.SetEditalNumero(v); });
    e.SetEditalDt(DataOu(QrGeral, "EditalDt",
                         "Licitação: A \"Data do Edital / Ratificação\" não pode ser vazio para o Processo Licitatório: "));

    if (Abre(QrAux, TMURAVE_LicSQL::sql_publicacaoLic(numlic))) {
        const std::string paraPublicacao = " para a publicação com código ";
        for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
            const std::string codigo = Texto(QrAux, "CODPUBL");
            x::TXMLPublicacao_t_tag p = e.EditalPublicacao().Add();
            p.SetVeiculoPublicacao(Inteiro(QrAux, "VeiculoPublicacao"));
            if (auto d = Data(QrAux, "PublicacaoData")) {
                p.SetPublicacaoData(DataDocumento(*d));
            } else {
                p.SetPublicacaoData("0001-01-01");
                ErroDe("Licitação: A \"Data da Publicação\" não pode ser vazio" + paraPublicacao, codigo);
            }
            const std::string descricao = Texto(QrAux, "PublicacaoDescr");
            const std::string inicio = "Licitação: O \"Detalhamento da Publicação\" não pode ";
            if (shell::Trim(descricao).empty()) {
                p.SetPublicacaoDescr("0");
                ErroDe(inicio + "ser vazio" + paraPublicacao, codigo);
            } else if (Caracteres(shell::Trim(descricao)) > 100) {
                p.SetPublicacaoDescr("0");
                ErroDe(inicio + "conter mais que 100 caracteres" + paraPublicacao, codigo);
            } else {
                p.SetPublicacaoDescr(descricao);
            }
            p.SetPublicacaoOficial(Texto(QrAux, "PublicacaoOficial"));
        }
    }
    QrAux.Close();

    if (Aparado(QrGeral, "GarantiaEdital") != "S") return;
    GravaTextoOuZero(*this, QrGeral, "GarantiaEditalItem", "O", "Tópico do Item no Edital (Garantia para participação)",
                     [&](std::string_view v) { e.SetGarantiaEditalItem(v); });
    auto moeda = [&](const char* coluna, const char* oQue, auto set) {
        if (Aparado(QrGeral, coluna).empty()) {
            set("0");
            Vazio("O", oQue);
        } else {
            set(Moeda(Numero(QrGeral, coluna)));
        }
    };
    moeda("GarantiaEditalValor", "Valor do Edital (Garantia para participação)",
          [&](const std::string& v) { e.SetGarantiaEditalValor(v); });
    moeda("GarantiaEditalPercente", "Percentual do Valor (Garantia para participação)",
          [&](const std::string& v) { e.SetGarantiaEditalPercente(v); });
}

void TExecucaoRegNao1::GravaComprasServicos() {
    GravaBlocoCompra(*this, registro->ComprasServicos(), [&] { LeTipoLic(); }, [&](auto b) { GravaEdital(b); });
}

void TExecucaoRegNao1::GravaComprasServicosTI() {
    GravaBlocoCompra(*this, registro->ComprasServicosTI(), [&] { LeTipoLic(); }, [&](auto b) { GravaEdital(b); });
}

void TExecucaoRegNao1::GravaObrasServicosEngenharia() {
    x::TXMLObrasServicosEngenharia_t b = registro->ObrasServicosEngenharia();
    b.SetObjetoLicitacaoEN(ObjetoDaLicitacao(*this, QrGeral));
    LeTipoLic();
    // the kinds of work of a lot: only the letters A to Z are lowered (a topic written in capitals with "Ç" or "Ã"
    // matches no list)
    GravaLotesObraBloco(*this, b,
                        FormaLotesObra{QrAux2, QrAux2, MinusculasAscii,
                                       [](db::Query& q) { return !(Numero(q, "TEM_COTACAO") < db::Decimal::FromInt(1)); }});
    GravaEdital(b);

    // the technical visit
    GravaVisitaTecnica(*this, b, QrGeral);
}

void TExecucaoRegNao1::GravaLotesObra(x::TXMLLoteObra_t_tag lote) {
    const std::vector<int> doLote = cotacoes.Linhas(Abre, "", tipoLic, numlic, QrAux.FieldByName("ITEMP").AsValue());
    db::Query& q = cotacoes.Consulta();
    if (!OrcamentosDoLotePorParte(*this, lote, q, doLote)) return;
    // judged by lot: one quotation per quoting party, the rows in lot, item and supplier order; a party is its
    // document number, or its supplier code while it has none
    struct Linha : CotacaoDoLote {
        OrdemCotacao ordem;
        std::string parte;
    };
    const std::vector<Linha> linhas = CotacoesDoLote<TExecucaoRegNao1, Linha>(
        q, doLote,
        [](Linha& l, db::Query& r) {
            // a party's group keeps its supplier's values trimmed
            AparaFornecedor(l.fornecedor);
            l.ordem = OrdemDaCotacao<TExecucaoRegNao1>(r);
            l.parte = l.fornecedor.numero.empty() ? "\x01" + l.fornecedor.codigo : l.fornecedor.numero;
        },
        [](const Linha& a, const Linha& b) { return a.ordem < b.ordem; });
    // the party ends at its last row
    GravaOrcamentosPorParte(*this, lote, linhas, [](const Linha& a, const Linha& b) { return a.parte == b.parte; });
}

}  // namespace qvor::bids::regnao1
