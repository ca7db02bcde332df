// The object blocks of the price-registration-by-adhesion document: purchases and services (also of
// information technology) and works, with their lots, items, budget classification, quotations, works types
// and locations, technical visit and samples.
#include <algorithm>
#include <vector>

#include "bids/EscritoresLicitacao.h"
#include "bids/LicRegSimExecucao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids::regsim {

int TExecucaoRegSim::ObjetoLicitacao() {
    const std::string d = Digitos(Texto(QrGeral, "ObjetoLicitacao"));
    if (d.empty()) Vazio("O", "Objeto da licitação");
    return Inteiro32(d);
}

void TExecucaoRegSim::GravaClassificacao(x::TXMLClassificacaoEconomica_t_tag c, db::Query& q) {
    GravaClassificacaoEconomica(*this, c, q);
}

// The samples: checked trimmed (1 to 20 characters), the topic written as stored.
template <typename Bloco>
void TExecucaoRegSim::GravaAmostras(Bloco bloco) {
    GravaAmostrasLicitacao(*this, bloco, QrGeral);
}

template <typename Bloco>
void TExecucaoRegSim::GravaLotesNaoObra(Bloco bloco) {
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

void TExecucaoRegSim::GravaComprasServicos() {
    x::TXMLComprasServicos_t b = registro->ComprasServicos();
    b.SetObjetoLicitacao(ObjetoLicitacao());
    GravaLotesNaoObra(b);
    GravaAmostras(b);
}

void TExecucaoRegSim::GravaComprasServicosTI() {
    x::TXMLComprasServicosTI_t b = registro->ComprasServicosTI();
    b.SetObjetoLicitacaoTI(ObjetoLicitacao());
    GravaDeclaracoesTI(*this, b, QrGeral);
    GravaLotesNaoObra(b);
    GravaAmostras(b);
}

void TExecucaoRegSim::GravaLotesItens(x::TXMLLoteNaoObra_t_tag lote) {
    const bool comCotacao = Numero(QrAux, "TEM_COTACAO").Sign() > 0;
    GravaItensDoLote(*this, lote, comCotacao, cotacoes.Consulta(),
                     cotacoes.Linhas(Abre, comCotacao ? "S" : "N", tipoLic, numlic, QrAux.FieldByName("ITEMP").AsValue()),
                     [&](x::TXMLClassificacaoEconomica_t_tag c, db::Query& q) { GravaClassificacao(c, q); });
}

template <typename Orcamento>
void TExecucaoRegSim::GravaOrcamento(Orcamento o, const std::string& documento, const std::string& codtip,
                                     std::optional<db::TDateTime> data, const std::string& unidade,
                                     const db::Decimal& quantidade, const db::Decimal& valorUnitario) {
    GravaOrcamentoCotacao(*this, o, documento, codtip, valorUnitario, quantidade, unidade, data);
}

void TExecucaoRegSim::GravaOrcamentoItem(x::TXMLLoteCompostoItensSim_t_tag item, const std::string& documento,
                                         const std::string& codtip, std::optional<db::TDateTime> data,
                                         const std::string& unidade, const db::Decimal& quantidade,
                                         const db::Decimal& valorUnitario) {
    GravaOrcamento(item.OrcamentoItemSim().Add(), documento, codtip, data, unidade, quantidade, valorUnitario);
}

void TExecucaoRegSim::GravaOrcamentoLoteObra(x::TXMLLoteObra_t_tag lote, const std::string& documento,
                                             const std::string& codtip, std::optional<db::TDateTime> data,
                                             const std::string& unidade, const db::Decimal& quantidade,
                                             const db::Decimal& valorUnitario) {
    GravaOrcamento(lote.OrcamentoLoteSim().Add(), documento, codtip, data, unidade, quantidade, valorUnitario);
}

void TExecucaoRegSim::GravaObrasServicosEngenharia() {
    x::TXMLObrasServicosEngenharia_t b = registro->ObrasServicosEngenharia();
    b.SetObjetoLicitacaoEN(ObjetoLicitacao());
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

            // the kinds of work of the lot
            GravaTiposObra(*this, lote, QrAux2, TMURAVE_LicSQL::sql_infoObrasLic(numlic, itemp), MinusculasLatinas);

            // the locations of the lot
            GravaLocalizacoesObra(*this, lote, QrAux2, TMURAVE_LicSQL::sql_localizacaoObrasLic(numlic, itemp));

            // the quotations of the lot
            if (Numero(QrAux, "TEM_COTACAO") < db::Decimal::FromInt(1)) {
                lote.SetOrcamentoLoteNao("N");
                Erro("Licitação: O item \"" + Aparado(QrAux, "ITEMP") + "\" não possuí cotação informada para o Processo "
                     "Licitatório: ");
            } else {
                GravaLotesObra(lote);
            }
        }
    }
    QrAux.Close();

    // the technical visit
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
    const std::string prazo = Digitos(Texto(QrGeral, "VTecPrazoEmDias"));
    if (prazo.empty()) Vazio("O", "Prazo (em dias) para a realização da visita técnica");
    v.SetVTecPrazoEmDias(Inteiro32(prazo));
    auto comoEsta = [&](const char* coluna, const char* mensagem, auto set) {
        const std::string t = Texto(QrGeral, coluna);
        if (shell::Trim(t).empty()) {
            set("N");
            Erro(mensagem);
        } else {
            set(t);
        }
    };
    comoEsta("VTecExigeCurriculoProfissional",
             "Licitação: \"Há exigência de apresentação de currículo dos profissionais indicados para a visita técnica\" não "
             "pode ser vazio para o Processo Licitatório: ",
             [&](std::string_view t) { v.SetVTecExigeCurriculoProfissional(t); });
    comoEsta("VTecExigeCREA_SP",
             "Licitação: \"Há exigência de visto do CREA/SP para empresas sediadas em outros estados\" não pode ser vazio "
             "para o Processo Licitatório: ",
             [&](std::string_view t) { v.SetVTecExigeCREA_SP(t); });
}

void TExecucaoRegSim::GravaLotesObra(x::TXMLLoteObra_t_tag lote) {
    const std::vector<int> doLote = cotacoes.Linhas(Abre, "", tipoLic, numlic, QrAux.FieldByName("ITEMP").AsValue());
    if (doLote.empty()) return;
    db::Query& q = cotacoes.Consulta();
    if (tipoLic == "ITEM") {
        for (const int n : doLote) {
            q.SetRecNo(n);
            GravaOrcamentoLoteObra(lote, Documento(Fornecedor(q, "CODIF")), Texto(q, "CODTIP"), Data(q, "DTORC"),
                                   Texto(q, "UnidadeMedida"), Numero(q, "Quantidade"), Numero(q, "VLRUNI"));
        }
        return;
    }
    if (tipoLic != "GLOBAL" && tipoLic != "LOTE") return;
    // a global or lot bid: one quotation per quoting party, its rows taken in supplier-code order
    struct Linha {
        std::int64_t codigo;
        std::string numero;
        DadosFornecedor fornecedor;
        std::optional<db::TDateTime> data;
        db::Decimal valor;
    };
    std::vector<Linha> linhas;
    for (const int n : doLote) {
        q.SetRecNo(n);
        const db::Decimal quantidade = shell::ArredondaValor(Numero(q, "Quantidade"), 5);
        const db::Decimal unitario = shell::ArredondaValor(Numero(q, "VLRUNI"), 5);
        linhas.push_back(Linha{InteiroDeDigitos(Texto(q, "CODIF")), Aparado(q, "MURAVE_NUMERO"), Fornecedor(q, "CODIF"),
                               Data(q, "DTORC"), shell::ArredondaValor(quantidade * unitario, 5)});
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.codigo < b.codigo; });
    db::Decimal total(0, 5);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        total += linhas[i].valor;
        if (i + 1 < linhas.size() && linhas[i + 1].numero == linhas[i].numero) continue;
        // the group ends: its document, kind and the date of its last row
        GravaOrcamentoLoteObra(lote, Documento(linhas[i].fornecedor), linhas[i].fornecedor.codtip, linhas[i].data, "LOTE",
                               db::Decimal::FromInt(1), total);
        total = db::Decimal(0, 5);
    }
}

}  // namespace qvor::bids::regsim
