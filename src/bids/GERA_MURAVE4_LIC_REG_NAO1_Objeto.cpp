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

namespace {

constexpr const char* kParaProcesso = " para o Processo Licitatório: ";

}  // namespace

int TExecucaoRegNao1::ObjetoLicitacao() {
    const std::string d = Digitos(Texto(QrGeral, "ObjetoLicitacao"));
    if (d.empty()) Vazio("O", "Objeto da licitação");
    return Inteiro32(d);
}

void TExecucaoRegNao1::LeTipoLic() {
    tipoLic.clear();
    if (Abre(QrAux, TMURAVE_LicSQL::sql_tipoLic(numlic))) tipoLic = Aparado(QrAux, "TIPOLIC");
    QrAux.Close();
}

void TExecucaoRegNao1::GravaClassificacao(x::TXMLClassificacaoEconomica_t_tag c, db::Query& q) {
    GravaClassificacaoEconomica(*this, c, q);
}

template <typename Bloco>
void TExecucaoRegNao1::GravaEdital(Bloco bloco) {
    x::TXMLEdital_t_tag e = bloco.Edital();
    const std::string numero = Texto(QrGeral, "EditalNumero");
    if (shell::Trim(numero).empty()) {
        e.SetEditalNumero("0");
        Vazio("O", "Número do Processo Licitatório");
    } else {
        e.SetEditalNumero(numero);
    }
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
    const std::string item = Texto(QrGeral, "GarantiaEditalItem");
    if (shell::Trim(item).empty()) {
        e.SetGarantiaEditalItem("0");
        Vazio("O", "Tópico do Item no Edital (Garantia para participação)");
    } else {
        e.SetGarantiaEditalItem(item);
    }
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

template <typename Bloco>
void TExecucaoRegNao1::GravaAmostras(Bloco bloco) {
    GravaAmostrasLicitacao(*this, bloco, QrGeral);
}

template <typename Bloco>
void TExecucaoRegNao1::GravaLotesNaoObra(Bloco bloco) {
    LeTipoLic();
    if (!Abre(QrAux, TMURAVE_LicSQL::sql_loteItemFicha(tipoLic, numlic))) {
        QrAux.Close();
        Erro("Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: ");
        return;
    }
    for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
        x::TXMLLoteNaoObra_t_tag lote = bloco.Lote().Add();
        lote.SetNumeroLote(Inteiro32(Texto(QrAux, "NumeroLote")));
        lote.SetDescricaoLote(CortaAparado(Texto(QrAux, "DescricaoLote"), 1000));
        lote.SetQuantidade(ValorCincoDecimais(Numero(QrAux, "Quantidade")));
        lote.SetUnidadeMedida(Aparado(QrAux, "UnidadeMedida"));
        const std::string execucao = Digitos(Texto(QrAux, "TipoExecucao"));
        if (execucao.empty())
            Erro("Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o Processo Licitatório: ");
        lote.SetTipoExecucao(execucao.empty() ? "0" : execucao);
        GravaClassificacao(lote.ClassificacaoEconomica(), QrAux);
        lote.SetOrcamentoLoteNao("N");
        GravaLotesItens(lote);
    }
    QrAux.Close();
}

void TExecucaoRegNao1::GravaComprasServicos() {
    x::TXMLComprasServicos_t b = registro->ComprasServicos();
    b.SetObjetoLicitacao(ObjetoLicitacao());
    GravaLotesNaoObra(b);
    GravaEdital(b);
    GravaAmostras(b);
}

void TExecucaoRegNao1::GravaComprasServicosTI() {
    x::TXMLComprasServicosTI_t b = registro->ComprasServicosTI();
    b.SetObjetoLicitacaoTI(ObjetoLicitacao());
    GravaDeclaracoesTI(*this, b, QrGeral);
    GravaLotesNaoObra(b);
    GravaEdital(b);
    GravaAmostras(b);
}

void TExecucaoRegNao1::GravaLotesItens(x::TXMLLoteNaoObra_t_tag lote) {
    const bool comCotacao = Numero(QrAux, "TEM_COTACAO").Sign() > 0;
    GravaItensDoLote(*this, lote, comCotacao, cotacoes.Consulta(),
                     cotacoes.Linhas(Abre, comCotacao ? "S" : "N", tipoLic, numlic, QrAux.FieldByName("ITEMP").AsValue()),
                     [&](x::TXMLClassificacaoEconomica_t_tag c, db::Query& q) { GravaClassificacao(c, q); });
}

template <typename Orcamento>
void TExecucaoRegNao1::GravaOrcamento(Orcamento o, const std::string& documento, const std::string& codtip,
                                      const db::Decimal& valorUnitario, const db::Decimal& quantidade,
                                      const std::string& unidade, std::optional<db::TDateTime> data) {
    // the document kind as read: " 1" or "1 " is no "01"
    GravaOrcamentoCotacao(*this, o, documento, codtip, valorUnitario, quantidade, unidade, data, true);
}

void TExecucaoRegNao1::GravaOrcamentoItem(x::TXMLLoteCompostoItensSim_t_tag item, const std::string& documento,
                                          const std::string& codtip, std::optional<db::TDateTime> data,
                                          const std::string& unidade, const db::Decimal& quantidade,
                                          const db::Decimal& valorUnitario) {
    GravaOrcamento(item.OrcamentoItemSim().Add(), documento, codtip, valorUnitario, quantidade, unidade, data);
}

void TExecucaoRegNao1::GravaOrcamentoLoteObra(x::TXMLLoteObra_t_tag lote, const std::string& documento,
                                              const std::string& codtip, std::optional<db::TDateTime> data,
                                              const std::string& unidade, const db::Decimal& quantidade,
                                              const db::Decimal& valorUnitario) {
    GravaOrcamento(lote.OrcamentoLoteSim().Add(), documento, codtip, valorUnitario, quantidade, unidade, data);
}

void TExecucaoRegNao1::GravaObrasServicosEngenharia() {
    x::TXMLObrasServicosEngenharia_t b = registro->ObrasServicosEngenharia();
    b.SetObjetoLicitacaoEN(ObjetoLicitacao());
    LeTipoLic();
    if (!Abre(QrAux, TMURAVE_LicSQL::sql_loteItemFicha(tipoLic, numlic))) {
        Erro("Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: ");
    } else {
        for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
            const db::Value itemp = QrAux.FieldByName("ITEMP").AsValue();
            x::TXMLLoteObra_t_tag lote = b.Lote().Add();
            lote.SetNumeroLote(Inteiro32(Texto(QrAux, "NumeroLote")));
            lote.SetDescricaoLote(CortaAparado(Texto(QrAux, "DescricaoLote"), 1000));
            const std::string execucao = Digitos(Texto(QrAux, "TipoExecucao"));
            if (execucao.empty())
                Erro("Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o Processo Licitatório: ");
            lote.SetTipoExecucao(Inteiro32(execucao));
            GravaClassificacao(lote.ClassificacaoEconomica(), QrAux);

            // the kinds of work of the lot (only the letters A to Z are lowered: a topic written in capitals
            // with "Ç" or "Ã" matches no list)
            GravaTiposObra(*this, lote, QrAux2, TMURAVE_LicSQL::sql_infoObrasLic(numlic, itemp), MinusculasAscii);

            // the locations of the lot
            GravaLocalizacoesObra(*this, lote, QrAux2, TMURAVE_LicSQL::sql_localizacaoObrasLic(numlic, itemp));

            // the quotations of the lot
            if (Numero(QrAux, "TEM_COTACAO") < db::Decimal::FromInt(1)) {
                lote.SetOrcamentoLoteNao("N");
                run.AdicionaErro("Licitação: O item \"" + Texto(QrAux, "ITEMP") + "\" não possuí cotação informada" +
                                 kParaProcesso + proclic);
            } else {
                GravaLotesObra(lote);
            }
        }
    }
    QrAux.Close();
    GravaEdital(b);

    // the technical visit
    GravaVisitaTecnica(*this, b, QrGeral);
}

void TExecucaoRegNao1::GravaLotesObra(x::TXMLLoteObra_t_tag lote) {
    const std::vector<int> doLote = cotacoes.Linhas(Abre, "", tipoLic, numlic, QrAux.FieldByName("ITEMP").AsValue());
    if (doLote.empty()) return;
    db::Query& q = cotacoes.Consulta();
    q.SetRecNo(doLote.front());
    const std::string tipo = Aparado(q, "TIPO");
    if (tipo == "ITEM") {
        // judged item by item: one quotation per row
        for (const int n : doLote) {
            q.SetRecNo(n);
            GravaOrcamentoLoteObra(lote, Documento(Fornecedor(q, "CODIF")), Texto(q, "CODTIP"), Data(q, "DTORC"),
                                   Texto(q, "UnidadeMedida"), QuantidadeCotacao(q), Numero(q, "VLRUNI"));
        }
        return;
    }
    if (tipo != "GLOBAL" && tipo != "LOTE") return;
    // judged by lot: one quotation per quoting party, the rows in lot, item and supplier order; a party is its
    // document number, or its supplier code while it has none
    struct Linha {
        std::int64_t sessao, lote, itemp, codigo;
        std::string parte;
        DadosFornecedor fornecedor;
        std::optional<db::TDateTime> data;
        db::Decimal valor;
    };
    std::vector<Linha> linhas;
    for (const int n : doLote) {
        q.SetRecNo(n);
        const db::Decimal quantidade = shell::ArredondaValor(Numero(q, "Quantidade"), 5);
        const db::Decimal unitario = shell::ArredondaValor(Numero(q, "VLRUNI"), 5);
        // a party's group keeps its supplier's values trimmed
        DadosFornecedor f = Fornecedor(q, "CODIF");
        for (std::string* v : {&f.codigo, &f.codtip, &f.numero, &f.estrangeiro, &f.documentoEstrangeiro}) *v = shell::Trim(*v);
        const std::string numero = f.numero;
        linhas.push_back(Linha{InteiroDeDigitos(Texto(q, "SESSAO")), InteiroDeDigitos(Texto(q, "NumeroLote")),
                               InteiroDeDigitos(Texto(q, "ITEMP")), InteiroDeDigitos(Texto(q, "CODIF")),
                               numero.empty() ? "\x01" + shell::Trim(f.codigo) : numero, std::move(f), Data(q, "DTORC"),
                               shell::ArredondaValor(quantidade * unitario, 5)});
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        return std::tie(a.sessao, a.lote, a.itemp, a.codigo) < std::tie(b.sessao, b.lote, b.itemp, b.codigo);
    });
    db::Decimal total(0, 5);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        total += linhas[i].valor;
        if (i + 1 < linhas.size() && linhas[i + 1].parte == linhas[i].parte) continue;
        // the party ends: its document, kind and the date of its last row
        GravaOrcamentoLoteObra(lote, Documento(linhas[i].fornecedor), linhas[i].fornecedor.codtip, linhas[i].data, "LOTE",
                               db::Decimal::FromInt(1), total);
        total = db::Decimal(0, 5);
    }
}

}  // namespace qvor::bids::regnao1
