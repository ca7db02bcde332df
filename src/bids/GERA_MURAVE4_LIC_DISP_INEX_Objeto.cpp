// The object blocks of the direct-contracting document: purchases and services (also of information technology)
// and works, each with its object number and bid data with the accreditation publications, the lots with their
// classification, items and quotes, works kinds and locations, and the samples or the technical visit.
#include <algorithm>
#include <tuple>
#include <vector>

#include "bids/DispensaExecucao.h"
#include "bids/EscritoresLicitacao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids::dispensa {

std::string ContextoDispensa::LeTipoLic(db::Query& q) {
    tipoLic.clear();
    if (Abre(q, TMURAVE_LicSQL::sql_tipoLic(numlic))) tipoLic = Texto(q, "TIPOLIC");
    q.Close();
    return tipoLic;
}

template <typename Bloco>
void ContextoDispensa::GravaDadosLicitacao(Bloco bloco, int objeto) {
    bloco.SetObjetoLicitacao(objeto);
    x::TXMLDadosLicitacao_t d = bloco.DadosLicitacao();
    db::Query& q = QrGeral;

    GravaProcessoLicitacao(*this, d, q);

    const std::string lotes = Aparado(q, "QuantidadeLotes");
    const int quantidade = lotes.empty() ? 0 : Inteiro32(lotes);
    if (quantidade < 1) Erro("Licitação: Os Itens ou Lotes devem ser informados para o Processo Licitatório: ");
    d.SetQuantidadeLotes(quantidade < 1 ? 0 : quantidade);

    auto texto = [&](const char* coluna, const std::string& artigo, const std::string& oQue, auto set) {
        GravaTextoOuZero(*this, q, coluna, artigo, oQue, set);
    };
    texto("DescricaoObjeto", "O", "Objeto", [&](std::string_view v) { d.SetDescricaoObj(v); });
    texto("JustificativaContratacao", "A", "Justificativa para Contratação", [&](std::string_view v) { d.SetJustificativaObj(v); });
    if (!Nulo(q, "TotalPrevistoLicValor") && Numero(q, "TotalPrevistoLicValor").Sign() > 0) {
        d.SetVlTotalLicitacao(Moeda(Numero(q, "TotalPrevistoLicValor")));
    } else {
        d.SetVlTotalLicitacao("0");
        Erro("Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: ");
    }

    // the accreditation publications
    if (Abre(QrPublicacoes, TMURAVE_LicSQL::sql_publicacaoLic(numlic))) {
        x::TXMLCredenciamento_t credenciamento = d.Credenciamento();
        auto achado = [&](const std::string& inicio, const std::string& codigo) {
            run.AdicionaErro(inicio + codigo + "\" do Processo Licitatório: " + proclic);
        };
        for (QrPublicacoes.First(); !QrPublicacoes.Eof(); QrPublicacoes.Next()) {
            const std::string cod = Texto(QrPublicacoes, "CODPUBL");
            x::TXMLPublicacao_t_tag p = credenciamento.Add();
            p.SetVeiculoPublicacao(Inteiro32(Texto(QrPublicacoes, "VeiculoPublicacao")));
            const auto data = Data(QrPublicacoes, "PublicacaoData");
            if (data && !Aparado(QrPublicacoes, "PublicacaoData").empty()) {
                p.SetPublicacaoData(DataDocumento(*data));
            } else {
                p.SetPublicacaoData("0001-01-01");
                achado("Licitação: A \"Data da Publicação\" não pode ser vazio para a publicação com código \"", cod);
            }
            const std::string descricao = Texto(QrPublicacoes, "PublicacaoDescr");
            const std::string inicio = "Licitação: O \"Detalhamento da Publicação\" não pode ";
            if (Caracteres(shell::Trim(descricao)) > 100) {
                p.SetPublicacaoDescr("0");
                achado(inicio + "conter mais que 100 caracteres para a publicação com código \"", cod);
            } else if (shell::Trim(descricao).empty()) {
                p.SetPublicacaoDescr("0");
                achado(inicio + "ser vazio para a publicação com código \"", cod);
            } else {
                p.SetPublicacaoDescr(descricao);
            }
            p.SetPublicacaoOficial(Texto(QrPublicacoes, "PublicacaoOficial"));
        }
    }
    QrPublicacoes.Close();
    d.SetSubcontratacao(Texto(q, "Subcontratacao"));
}

void ContextoDispensa::GravaComprasServicos() {
    x::TXMLComprasServicos_t b = registro->ComprasServicos();
    GravaDadosLicitacao(b, ObjetoDaLicitacao(*this, QrGeral));
    LeTipoLic(QrTipoLic);
    GravaLotesCompra(*this, b, "ns1:ClassificacaoEconomicaOutros");
    GravaAmostrasLicitacao(*this, b, QrGeral);
}

void ContextoDispensa::GravaComprasServicosTI() {
    x::TXMLComprasServicosTI_t b = registro->ComprasServicosTI();
    struct Objeto {
        x::TXMLComprasServicosTI_t b;
        void SetObjetoLicitacao(int v) const { b.SetObjetoLicitacaoTI(v); }
        x::TXMLDadosLicitacao_t DadosLicitacao() const { return b.DadosLicitacao(); }
    };
    GravaDadosLicitacao(Objeto{b}, ObjetoDaLicitacao(*this, QrGeral));
    GravaDeclaracoesTI(*this, b, QrGeral);
    LeTipoLic(QrTipoLic);
    GravaLotesCompra(*this, b, "ns1:ClassificacaoEconomicaOutros");
    GravaAmostrasLicitacao(*this, b, QrGeral);
}

void ContextoDispensa::GravaObrasServicosEngenharia() {
    x::TXMLObrasServicosEngenharia_t b = registro->ObrasServicosEngenharia();
    struct Objeto {
        x::TXMLObrasServicosEngenharia_t b;
        void SetObjetoLicitacao(int v) const { b.SetObjetoLicitacaoEN(v); }
        x::TXMLDadosLicitacao_t DadosLicitacao() const { return b.DadosLicitacao(); }
    };
    GravaDadosLicitacao(Objeto{b}, ObjetoDaLicitacao(*this, QrGeral));
    LeTipoLic(QrTipoLic);
    // the kinds of work of a lot: only the letters A to Z are lowered; the kinds block comes with its first code
    GravaLotesObraBloco(*this, b,
                        FormaLotesObra{QrTiposObra, QrLocais, MinusculasAscii,
                                       [](db::Query& q) { return Inteiro32(Texto(q, "TEM_COTACAO")) > 0; }, false,
                                       "ns1:ClassificacaoEconomicaOutros", true});
    GravaVisitaTecnica(*this, b, QrGeral);
}

// an item's other classification is a bare child, a lot's one in the tag-common namespace
void ContextoDispensa::GravaLotesItens(x::TXMLLoteNaoObra_t_tag lote) {
    GravaItensLoteCompra(*this, lote, Inteiro32(Texto(QrAux, "TEM_COTACAO")) > 0, QrAux.FieldByName("NUMLIC").AsValue(),
                         "ClassificacaoEconomicaOutros");
}

void ContextoDispensa::GravaLotesObra(x::TXMLLoteObra_t_tag lote) {
    const std::vector<int> doLote =
        cotacoes.Linhas(Abre, "", tipoLic, QrAux.FieldByName("NUMLIC").AsValue(), QrAux.FieldByName("ITEMP").AsValue());
    db::Query& q = cotacoes.Consulta();
    if (!OrcamentosDoLotePorParte(*this, lote, q, doLote)) return;
    // one quote per supplier: the rows in memory ordered by bid, session, lot, item and supplier; a group is the
    // run of rows of one supplier document (a row without one is not a party of its own, as the other bid
    // documents take it)
    struct Linha : CotacaoDoLote {
        std::int64_t numlic;
        OrdemCotacao ordem;
    };
    const std::vector<Linha> linhas = CotacoesDoLote<ContextoDispensa, Linha>(
        q, doLote,
        [](Linha& l, db::Query& r) {
            AparaFornecedor(l.fornecedor);
            l.numlic = InteiroDeDigitos(Texto(r, "NUMLIC"));
            l.ordem = OrdemDaCotacao<ContextoDispensa>(r);
        },
        [](const Linha& a, const Linha& b) { return std::tie(a.numlic, a.ordem) < std::tie(b.numlic, b.ordem); });
    std::optional<DadosFornecedor> grupo;
    db::Decimal total(0, 5);
    auto fecha = [&](std::optional<db::TDateTime> data) {
        GravaOrcamentoEm(*this, lote.OrcamentoLoteSim(), Documento(*grupo), grupo->codtip, data, "LOTE", db::Decimal::FromInt(1), total);
    };
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        if (grupo && !grupo->numero.empty() && grupo->numero != l.fornecedor.numero) {
            fecha(linhas[i - 1].data);
            grupo = l.fornecedor;
            total = db::Decimal(0, 5);
        } else if (!grupo || grupo->numero.empty()) {
            // a group without document is dropped when another row follows
            grupo = l.fornecedor;
            total = db::Decimal(0, 5);
        }
        total += l.valor;
        if (i + 1 == linhas.size()) fecha(l.data);
    }
}

}  // namespace qvor::bids::dispensa
