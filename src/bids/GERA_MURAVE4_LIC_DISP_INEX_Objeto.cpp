// The object blocks of the direct-contracting document: purchases and services (also of information technology)
// and works, each with its object number and bid data with the accreditation publications, the lots with their
// classification, items and quotes, works kinds and locations, and the samples or the technical visit.
#include <algorithm>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bids/DispensaExecucao.h"
#include "bids/EscritoresLicitacao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids::dispensa {

namespace {

constexpr const char* kParaProcesso = " para o Processo Licitatório: ";

}  // namespace

int ContextoDispensa::ObjetoLicitacao() {
    const std::string d = Digitos(Texto(QrGeral, "ObjetoLicitacao"));
    if (d.empty()) Vazio("O", "Objeto da licitação");
    return Inteiro32(d);
}

std::string ContextoDispensa::LeTipoLic(db::Query& q) {
    tipoLic.clear();
    if (Abre(q, TMURAVE_LicSQL::sql_tipoLic(numlic))) tipoLic = Texto(q, "TIPOLIC");
    q.Close();
    return tipoLic;
}

template <typename Classificacao>
void ContextoDispensa::GravaClassificacao(Classificacao c, db::Query& q, bool noItem) {
    GravaClassificacaoEconomica(*this, c, q, noItem ? "ClassificacaoEconomicaOutros" : "ns1:ClassificacaoEconomicaOutros");
}

template <typename Bloco>
void ContextoDispensa::GravaDadosLicitacao(Bloco bloco, int objeto) {
    bloco.SetObjetoLicitacao(objeto);
    x::TXMLDadosLicitacao_t d = bloco.DadosLicitacao();
    db::Query& q = QrGeral;

    // a court code beyond 64 bits counts as none
    const std::string codigo = Digitos(Texto(q, "CodigoLicitacao"));
    const std::int64_t valorCodigo = InteiroDeDigitos(codigo);
    if (codigo.empty() || (valorCodigo == 0 && codigo.find_first_not_of('0') != std::string::npos))
        Vazio("O", "Código da Licitação do Tribunal");
    d.SetCodigoLicitacao(valorCodigo);
    // the row shows the process read; a finding already shown keeps its mark
    if (!run.Erros()) run.EstadoLinha(shell::kEstadoGerado);

    GravaNumeroProcessoAdm(*this, q, [&](std::string_view v) { d.SetNumeroProcessoAdm(v); });
    const std::string ano = Digitos(Texto(q, "AnoProcessoAdm"));
    if (ano.empty()) Vazio("O", "Ano do Processo Administrativo");
    d.SetAnoProcessoAdm(Inteiro32(ano));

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

// The fields of one lot row of QrAux common to both lot kinds, up to its classification.
template <typename Lote>
void ContextoDispensa::GravaLote(Lote lote) {
    lote.SetNumeroLote(Inteiro32(Texto(QrAux, "NumeroLote")));
    lote.SetDescricaoLote(CortaAparado(Texto(QrAux, "DescricaoLote"), 1000));
    const std::string execucao = Digitos(Texto(QrAux, "TipoExecucao"));
    if constexpr (requires { lote.SetQuantidade(std::string_view{}); }) {
        lote.SetQuantidade(ValorCincoDecimais(Numero(QrAux, "Quantidade")));
        lote.SetUnidadeMedida(Aparado(QrAux, "UnidadeMedida"));
    }
    if (execucao.empty())
        Erro("Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o Processo Licitatório: ");
    if constexpr (std::is_same_v<Lote, x::TXMLLoteObra_t_tag>)
        lote.SetTipoExecucao(Inteiro32(execucao));
    else
        lote.SetTipoExecucao(execucao.empty() ? "0" : execucao);
    GravaClassificacao(lote.ClassificacaoEconomica(), QrAux, false);
}

template <typename Bloco>
void ContextoDispensa::GravaLotesNaoObra(Bloco bloco) {
    const std::string tipo = LeTipoLic(QrTipoLic);
    if (!Abre(QrAux, TMURAVE_LicSQL::sql_loteItemFicha(tipo, numlic))) {
        Erro("Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: ");
    } else {
        for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
            x::TXMLLoteNaoObra_t_tag lote = bloco.Lote().Add();
            GravaLote(lote);
            lote.SetOrcamentoLoteNao("N");
            GravaLotesItens(lote);
        }
    }
    QrAux.Close();
}

void ContextoDispensa::GravaComprasServicos() {
    x::TXMLComprasServicos_t b = registro->ComprasServicos();
    GravaDadosLicitacao(b, ObjetoLicitacao());
    GravaLotesNaoObra(b);
    GravaAmostrasLicitacao(*this, b, QrGeral);
}

void ContextoDispensa::GravaComprasServicosTI() {
    x::TXMLComprasServicosTI_t b = registro->ComprasServicosTI();
    struct Objeto {
        x::TXMLComprasServicosTI_t b;
        void SetObjetoLicitacao(int v) const { b.SetObjetoLicitacaoTI(v); }
        x::TXMLDadosLicitacao_t DadosLicitacao() const { return b.DadosLicitacao(); }
    };
    GravaDadosLicitacao(Objeto{b}, ObjetoLicitacao());
    GravaDeclaracoesTI(*this, b, QrGeral);
    GravaLotesNaoObra(b);
    GravaAmostrasLicitacao(*this, b, QrGeral);
}

void ContextoDispensa::GravaObrasServicosEngenharia() {
    x::TXMLObrasServicosEngenharia_t b = registro->ObrasServicosEngenharia();
    struct Objeto {
        x::TXMLObrasServicosEngenharia_t b;
        void SetObjetoLicitacao(int v) const { b.SetObjetoLicitacaoEN(v); }
        x::TXMLDadosLicitacao_t DadosLicitacao() const { return b.DadosLicitacao(); }
    };
    GravaDadosLicitacao(Objeto{b}, ObjetoLicitacao());
    const std::string tipo = LeTipoLic(QrTipoLic);
    if (!Abre(QrAux, TMURAVE_LicSQL::sql_loteItemFicha(tipo, numlic))) {
        Erro("Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: ");
    } else {
        for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
            const db::Value itemp = QrAux.FieldByName("ITEMP").AsValue();
            x::TXMLLoteObra_t_tag lote = b.Lote().Add();
            GravaLote(lote);
            // the kinds of work of the lot (only the letters A to Z are lowered)
            GravaTiposObra(*this, lote, QrTiposObra, TMURAVE_LicSQL::sql_infoObrasLic(numlic, itemp), MinusculasAscii);
            GravaLocalizacoesObra(*this, lote, QrLocais, TMURAVE_LicSQL::sql_localizacaoObrasLic(numlic, itemp));
            if (Inteiro32(Texto(QrAux, "TEM_COTACAO")) > 0) {
                GravaLotesObra(lote);
            } else {
                lote.SetOrcamentoLoteNao("N");
                run.AdicionaErro("Licitação: O item \"" + Texto(QrAux, "ITEMP") + "\" não possuí cotação informada" +
                                 kParaProcesso + proclic);
            }
        }
    }
    QrAux.Close();
    GravaVisitaTecnica(*this, b, QrGeral);
}

void ContextoDispensa::GravaLotesItens(x::TXMLLoteNaoObra_t_tag lote) {
    const bool comCotacao = Inteiro32(Texto(QrAux, "TEM_COTACAO")) > 0;
    GravaItensDoLote(*this, lote, comCotacao, cotacoes.Consulta(),
                     cotacoes.Linhas(Abre, comCotacao ? "S" : "N", tipoLic, QrAux.FieldByName("NUMLIC").AsValue(),
                                     QrAux.FieldByName("ITEMP").AsValue()),
                     [&](x::TXMLClassificacaoEconomica_t_tag c, db::Query& q) { GravaClassificacao(c, q, true); });
}

void ContextoDispensa::GravaOrcamentoItem(x::TXMLLoteCompostoItensSim_t_tag item, const std::string& documento,
                                          const std::string& codtip, std::optional<db::TDateTime> data,
                                          const std::string& unidade, const db::Decimal& quantidade,
                                          const db::Decimal& valorUnitario) {
    GravaOrcamentoCotacao(*this, item.OrcamentoItemSim().Add(), documento, codtip, valorUnitario, quantidade, unidade, data);
}

void ContextoDispensa::GravaOrcamentoLoteObra(x::TXMLLoteObra_t_tag lote, const std::string& documento,
                                              const std::string& codtip, std::optional<db::TDateTime> data,
                                              const std::string& unidade, const db::Decimal& quantidade,
                                              const db::Decimal& valorUnitario) {
    GravaOrcamentoCotacao(*this, lote.OrcamentoLoteSim().Add(), documento, codtip, valorUnitario, quantidade, unidade, data);
}

void ContextoDispensa::GravaLotesObra(x::TXMLLoteObra_t_tag lote) {
    const std::vector<int> doLote =
        cotacoes.Linhas(Abre, "", tipoLic, QrAux.FieldByName("NUMLIC").AsValue(), QrAux.FieldByName("ITEMP").AsValue());
    if (doLote.empty()) return;
    db::Query& q = cotacoes.Consulta();
    q.SetRecNo(doLote.front());
    const std::string tipo = Aparado(q, "TIPO");
    if (tipo == "ITEM") {
        for (const int n : doLote) {
            q.SetRecNo(n);
            GravaOrcamentoLoteObra(lote, Documento(Fornecedor(q, "CODIF")), Texto(q, "CODTIP"), Data(q, "DTORC"),
                                   Texto(q, "UnidadeMedida"), Numero(q, "Quantidade"), Numero(q, "VLRUNI"));
        }
        return;
    }
    if (tipo != "GLOBAL" && tipo != "LOTE") return;
    // one quote per supplier: the rows in memory ordered by bid, session, lot, item and supplier; a group is the
    // run of rows of one supplier document
    struct Linha {
        std::int64_t numlic, sessao, lote, itemp, codif;
        DadosFornecedor fornecedor;
        std::optional<db::TDateTime> data;
        db::Decimal valor;
    };
    std::vector<Linha> linhas;
    for (const int n : doLote) {
        q.SetRecNo(n);
        DadosFornecedor f = Fornecedor(q, "CODIF");
        for (std::string* campo : {&f.codigo, &f.numero, &f.codtip, &f.estrangeiro, &f.documentoEstrangeiro})
            *campo = shell::Trim(*campo);
        const db::Decimal valor = shell::ArredondaValor(
            shell::ArredondaValor(Numero(q, "VLRUNI"), 5) * shell::ArredondaValor(Numero(q, "Quantidade"), 5), 5);
        linhas.push_back(Linha{InteiroDeDigitos(Texto(q, "NUMLIC")), InteiroDeDigitos(Texto(q, "SESSAO")),
                               InteiroDeDigitos(Texto(q, "NumeroLote")), InteiroDeDigitos(Texto(q, "ITEMP")),
                               InteiroDeDigitos(Texto(q, "CODIF")), std::move(f), Data(q, "DTORC"), valor});
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        return std::tie(a.numlic, a.sessao, a.lote, a.itemp, a.codif) < std::tie(b.numlic, b.sessao, b.lote, b.itemp, b.codif);
    });
    std::optional<DadosFornecedor> grupo;
    db::Decimal total(0, 5);
    auto fecha = [&](std::optional<db::TDateTime> data) {
        GravaOrcamentoLoteObra(lote, Documento(*grupo), grupo->codtip, data, "LOTE", db::Decimal::FromInt(1), total);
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
