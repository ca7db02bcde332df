#pragma once
// Writers the older bid documents share (the adhesion document and the all-modalities one write these parts the
// same way, each through its own binding): the budget classification of a lot or item, one price quotation, the
// locations of a works lot, a bidder's lots with result and proposal, and the authorisations. Private to the
// bids library.
//
// `Execucao` is a generator's run object: `QrAux` on the bidder row, `QrAux2` for its classifications, `numlic`,
// `Erro(texto)`, `Vazio(artigo, oQue)`, `Moeda(valor)` and the column readers `Texto`, `Aparado`, `Numero`, `Abre`.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bids/ValoresLicitacao.h"
#include "bids/uMURAVE_LicSQL.h"
#include "platform/db/Query.h"
#include "shell/RelatorioExecucao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

// `linha()` on each row of `q` opened on `consulta` (none when the statement gave no row), then `q` closed.
template <typename Execucao, typename Linha>
void CadaLinha(db::Query& q, const TConsultaLic& consulta, Linha linha) {
    if (Execucao::Abre(q, consulta))
        for (q.First(); !q.Eof(); q.Next()) linha();
    q.Close();
}

// The document a supplier rule gave, its finding (if any) raised in the run.
template <typename Execucao>
std::string DocumentoComAchado(Execucao& s, const DocumentoFornecedor& d) {
    if (!d.erro.empty()) s.Erro(d.erro);
    return d.documento;
}

// The date of a column as "YYYY-MM-DD", or "0001-01-01" and the finding `texto`.
template <typename Execucao>
std::string DataOuAchado(Execucao& s, db::Query& q, const char* coluna, const std::string& texto) {
    if (auto d = Execucao::Data(q, coluna)) return DataDocumento(*d);
    s.Erro(texto);
    return "0001-01-01";
}

// Kind 2; the extra-budget form with code "88888888" when EXTRA is "S"; else the economic element, "0" and its
// finding when empty. With `nomeOutros` the extra-budget block is added as a new child of that name (a bare name
// stays bare under a bare classification) instead of through its accessor.
template <typename Execucao, typename Classificacao>
void GravaClassificacaoEconomica(Execucao& s, Classificacao c, db::Query& q, const char* nomeOutros = nullptr) {
    c.SetTipoClassificacaoEconomica(2);
    if (Execucao::Aparado(q, "EXTRA") == "S") {
        using Outros = decltype(c.ClassificacaoEconomicaOutros());
        auto outros = nomeOutros ? Outros(c.AddChild(nomeOutros)) : c.ClassificacaoEconomicaOutros();
        outros.SetCodigoClassificacaoEconomicaOutros("88888888");
        outros.SetDescricaoClassificacaoEconomicaOutros(
            CortaAparado(Execucao::Aparado(q, "FICHA_EXTRA") + "- " + Execucao::Aparado(q, "DESCRICAO_EXTRA"), 250));
        return;
    }
    const std::string elemento = Execucao::Aparado(q, "ElementoEconomico");
    if (elemento.empty()) {
        c.SetCodigoClassificacaoEconomica("0");
        s.Erro("Licitação: A \"Classificação das Fichas da Despesa\" do Lote / Item não pode ser vazio para o Processo "
               "Licitatório: ");
    } else {
        c.SetCodigoClassificacaoEconomica(elemento);
    }
}

// One price quotation: the document by its kind ("02" CPF, "01" CNPJ, any other OutroDoc; the kind trimmed, or
// compared as read with `tipoComoLido`), unit value and quantity at five decimals, the unit, the date or
// "0001-01-01" and its finding.
template <typename Execucao, typename Orcamento>
void GravaOrcamentoCotacao(Execucao& s, Orcamento o, const std::string& documento, const std::string& codtip,
                           const db::Decimal& valorUnitario, const db::Decimal& quantidade, const std::string& unidade,
                           std::optional<db::TDateTime> data, bool tipoComoLido = false) {
    const std::string tipo = tipoComoLido ? codtip : shell::Trim(codtip);
    if (tipo == "02")
        o.SetCPF(documento);
    else if (tipo == "01")
        o.SetCNPJ(documento);
    else
        o.SetOutroDoc(documento);
    o.SetValorUnitario(ValorCincoDecimais(valorUnitario));
    o.SetQuantidade(ValorCincoDecimais(quantidade));
    o.SetUnidadeMedida(unidade);
    if (data) {
        o.SetDtOrcamento(DataDocumento(*data));
    } else {
        o.SetDtOrcamento("0001-01-01");
        s.Vazio("A", "Data da Cotação");
    }
}

// One quotation added to `lista` (a composite item's or a works lot's), the document kind compared as the run's
// document does (`Execucao::kTipoCotacaoComoLido`).
template <typename Execucao, typename Lista>
void GravaOrcamentoEm(Execucao& s, Lista lista, const std::string& documento, const std::string& codtip,
                      std::optional<db::TDateTime> data, const std::string& unidade, const db::Decimal& quantidade,
                      const db::Decimal& valorUnitario) {
    GravaOrcamentoCotacao(s, lista.Add(), documento, codtip, valorUnitario, quantidade, unidade, data,
                          Execucao::kTipoCotacaoComoLido);
}

// The quantity of a quotation row: through the run's own reader where it has one (a run that refuses a
// quotation without quantity says so there), else as read.
template <typename Execucao>
db::Decimal QuantidadeDaCotacao(Execucao& s, db::Query& q) {
    if constexpr (requires { s.QuantidadeCotacao(q); })
        return s.QuantidadeCotacao(q);
    else
        return Execucao::Numero(q, "Quantidade");
}

// The quotations of a works lot judged item by item: one per row `linhas` of `q` (TCotacoesLicitacao).
template <typename Execucao, typename Lote>
void GravaOrcamentosPorItem(Execucao& s, Lote lote, db::Query& q, const std::vector<int>& linhas) {
    for (const int n : linhas) {
        q.SetRecNo(n);
        GravaOrcamentoEm(s, lote.OrcamentoLoteSim(), s.Documento(Execucao::Fornecedor(q, "CODIF")), Execucao::Texto(q, "CODTIP"),
                         Execucao::Data(q, "DTORC"), Execucao::Texto(q, "UnidadeMedida"), QuantidadeDaCotacao(s, q),
                         Execucao::Numero(q, "VLRUNI"));
    }
}

// A works lot's quotation row judged by lot: its supplier, date and value (the quantity times the unit value,
// each and the product at five decimals).
struct CotacaoDoLote {
    DadosFornecedor fornecedor;
    std::optional<db::TDateTime> data;
    db::Decimal valor;
};

// The order of a works lot's quotation rows: session, lot, item and supplier code (each its digits).
struct OrdemCotacao {
    std::int64_t sessao, lote, itemp, codif;
    auto operator<=>(const OrdemCotacao&) const = default;
};

template <typename Execucao>
OrdemCotacao OrdemDaCotacao(db::Query& q) {
    return OrdemCotacao{InteiroDeDigitos(Execucao::Texto(q, "SESSAO")), InteiroDeDigitos(Execucao::Texto(q, "NumeroLote")),
                        InteiroDeDigitos(Execucao::Texto(q, "ITEMP")), InteiroDeDigitos(Execucao::Texto(q, "CODIF"))};
}

// The supplier's values trimmed.
inline void AparaFornecedor(DadosFornecedor& f) {
    for (std::string* v : {&f.codigo, &f.codtip, &f.numero, &f.estrangeiro, &f.documentoEstrangeiro}) *v = shell::Trim(*v);
}

// The rows `doLote` of `q` as `Linha`s (a CotacaoDoLote with the document's own keys, which `chaves(linha, q)`
// reads after the rest), stably sorted by `antes`.
template <typename Execucao, typename Linha, typename Chaves, typename Antes>
std::vector<Linha> CotacoesDoLote(db::Query& q, const std::vector<int>& doLote, Chaves chaves, Antes antes) {
    std::vector<Linha> linhas;
    for (const int n : doLote) {
        q.SetRecNo(n);
        Linha l;
        l.fornecedor = Execucao::Fornecedor(q, "CODIF");
        l.data = Execucao::Data(q, "DTORC");
        l.valor = shell::ArredondaValor(shell::ArredondaValor(Execucao::Numero(q, "Quantidade"), 5) *
                                            shell::ArredondaValor(Execucao::Numero(q, "VLRUNI"), 5),
                                        5);
        chaves(l, q);
        linhas.push_back(std::move(l));
    }
    std::stable_sort(linhas.begin(), linhas.end(), antes);
    return linhas;
}

// The quotations of a works lot judged by lot, from `linhas` in their order (each with its `fornecedor`, `data`
// and `valor`): the values summed while the next row is of the same party (`mesmaParte(next, row)`), then one
// quotation with the document, kind and date of the party's last row, unit "LOTE", quantity 1 and the total.
template <typename Execucao, typename Lote, typename Linha, typename MesmaParte>
void GravaOrcamentosPorParte(Execucao& s, Lote lote, const std::vector<Linha>& linhas, MesmaParte mesmaParte) {
    db::Decimal total(0, 5);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        total += linhas[i].valor;
        if (i + 1 < linhas.size() && mesmaParte(linhas[i + 1], linhas[i])) continue;
        GravaOrcamentoEm(s, lote.OrcamentoLoteSim(), s.Documento(linhas[i].fornecedor), linhas[i].fornecedor.codtip,
                         linhas[i].data, "LOTE", db::Decimal::FromInt(1), total);
        total = db::Decimal(0, 5);
    }
}

// The locations of a works lot, from the rows of `q` (sql_localizacaoObrasLic); its finding when there is none.
template <typename Execucao, typename Lote>
void GravaLocalizacoesObra(Execucao& s, Lote lote, db::Query& q, const TConsultaLic& consulta) {
    if (!Execucao::Abre(q, consulta)) {
        q.Close();
        s.Erro("Licitação: Informe a Localizações de Obras ou Serviços de Engenharia (Lote / Item) para o Processo "
               "Licitatório: ");
        return;
    }
    const std::string local = "Licitação: A \"Descrição do Local da Obra ou da Prestação do Serviço\" do Lote / Item não pode ";
    for (q.First(); !q.Eof(); q.Next()) {
        auto l = lote.LocalizacaoObra().Add();
        const std::string descricao = Execucao::Aparado(q, "LocalObraServico");
        if (descricao.empty()) {
            l.SetLocalObraServico("0");
            s.Erro(local + "ser vazio para o Processo Licitatório: ");
        } else if (Caracteres(descricao) > 100) {
            l.SetLocalObraServico("0");
            s.Erro(local + "conter mais que 100 caracteres para o Processo Licitatório: ");
        } else {
            l.SetLocalObraServico(descricao);
        }
        const std::string latitude = Execucao::Aparado(q, "Latitude"), longitude = Execucao::Aparado(q, "Longitude");
        if (!latitude.empty() && !longitude.empty()) {
            l.SetLatitude(Coordenada(latitude));
            l.SetLongitude(Coordenada(longitude));
        } else {
            l.SetLatitude("0");
            l.SetLongitude("0");
            s.Erro("Licitação: A \"Latitude e Longitude do Local da Obra ou da Prestação do Serviço\" do Lote / Item não pode "
                   "ser vazio para o Processo Licitatório: ");
        }
    }
    q.Close();
}

// The lots a bidder (the current row of QrAux) disputed: its final classification, else its proposals; the
// finding naming the supplier when it has neither.
template <typename Execucao, typename Licitante>
void GravaLotesDoLicitante(Execucao& s, Licitante licitante) {
    db::Query& aux = s.QrAux;
    db::Query& final = s.run.QrClassificacaoFinal;
    db::Query& proposta = s.run.QrClassificacaoProposta;
    const db::Value codif = aux.FieldByName("CODIF").AsValue();
    const bool temFinal = Execucao::Abre(final, TMURAVE_LicSQL::sql_classFinalFor(s.numlic, codif));
    if (!temFinal && !Execucao::Abre(proposta, TMURAVE_LicSQL::sql_classPropostaFor(s.numlic, codif))) {
        final.Close();
        proposta.Close();
        s.Erro("Licitação: Lotes / itens não encontrados do fornecedor com código \"" + Execucao::Aparado(aux, "CODIF") +
               "\" para o Processo Licitatório: ");
        return;
    }
    db::Query& aux2 = temFinal ? final : proposta;
    for (aux2.First(); !aux2.Eof(); aux2.Next()) {
        auto l = licitante.LicitanteLoteItens().Add();
        l.SetLicitanteNumLote(static_cast<int>(InteiroDeDigitos(Execucao::Texto(aux2, "LicitanteNumLote"))));
        // the catalogue's closed codes
        const int resultado = static_cast<int>(InteiroDeDigitos(Execucao::Texto(aux2, "ResultadoHabilitacao")));
        l.SetResultadoHabilitacao(resultado);
        if (resultado == 1 || resultado == 3) {
            std::string motivo = TextoLimpo(Execucao::Texto(aux2, "MotivoDesab_Desclass"), 200);
            if (motivo.empty()) motivo = resultado == 1 ? "Proposta." : "Documentação.";
            l.SetMotivoDesab_Desclass(motivo);
        }
        l.SetValorProposta(s.Moeda(Execucao::Numero(aux2, "ValorProposta")));
        if (resultado == 2 || resultado == 6) {
            l.SetCompativelMercadoValor(Execucao::Texto(aux2, "CompativelMercadoValor"));
            l.SetCompativelMercadoFonte(Execucao::Texto(aux2, "CompativelMercadoFonte"));
        }
    }
    final.Close();
    proposta.Close();
}

// The partners of a bidder from the rows of `q` (sql_forSociosAdministradoresLic): each one's document
// (`documento(q)`) in the list of its kind (CODTIP "01" CNPJ, "02" CPF, any other OutroDoc).
template <typename Execucao, typename Socios, typename Documento>
void GravaSociosLicitante(Socios socios, db::Query& q, Documento documento) {
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string d = documento(q);
        const std::string tipo = Execucao::Aparado(q, "CODTIP");
        if (tipo == "01")
            socios.CNPJ().Add(d);
        else if (tipo == "02")
            socios.CPF().Add(d);
        else
            socios.OutroDoc().Add(d);
    }
}

// The court's lists of works kinds, and the list of a works-kind row (its lowered, trimmed topic and its code);
// Nenhuma for a row that matches none.
enum class ListaObra {
    Nenhuma, Assessorias, Auditoria, Conserto, Conservacao, Construcao, Elaboracao, Ensaios, EstudosImpacto,
    EstudosViabilidade, Aerofotogrametrico, Topograficos, Outros, Pericias, Sondagens
};
ListaObra ListaDaObra(const std::string& topicoMinusculo, std::int64_t codigo);
// How a document lowers a works topic before comparing it: only the letters A to Z, or also the accented
// Latin-1 capitals.
using MinusculasTopico = std::string (*)(const std::string&);
std::string MinusculasAscii(const std::string& texto);
std::string MinusculasLatinas(const std::string& texto);

// The works kinds of a lot from the rows of `q` (sql_infoObrasLic), each code appended to its list in row order;
// the finding when there is none. With `comOPrimeiro` the kinds block is created with its first code, so a lot
// whose rows all match no list has none; otherwise it stands, empty then, once the lot has rows.
template <typename Execucao, typename Lote>
void GravaTiposObra(Execucao& s, Lote lote, db::Query& q, const TConsultaLic& consulta, MinusculasTopico minusculas,
                    bool comOPrimeiro = false) {
    if (!Execucao::Abre(q, consulta)) {
        q.Close();
        s.Erro("Licitação: Identifique o tipo de obra ou serviço de engenharia do Lote / Item para o Processo Licitatório: ");
        return;
    }
    std::optional<decltype(lote.TipoObraServicoEng())> bloco;
    if (!comOPrimeiro) bloco.emplace(lote.TipoObraServicoEng());
    for (q.First(); !q.Eof(); q.Next()) {
        // every row's code is read: beyond 32 bits it is no code, which raises and ends the run
        const int valor = Inteiro32DeDigitos(Execucao::Texto(q, "COD_INFOBRAS_TP_TCE"));
        const ListaObra lista = ListaDaObra(shell::Trim(minusculas(Execucao::Texto(q, "DESCTOPICO_INFOBRAS_TP"))), valor);
        if (lista == ListaObra::Nenhuma) continue;
        if (!bloco) bloco.emplace(lote.TipoObraServicoEng());
        auto& tipos = *bloco;
        switch (lista) {
            case ListaObra::Assessorias: tipos.AssessoriasConsultoriasTecnicas().Add(valor); break;
            case ListaObra::Auditoria: tipos.AuditoriaObrasServicosEngenharia().Add(valor); break;
            case ListaObra::Conserto: tipos.ConsertoInstalacaoManutencaoEm().Add(valor); break;
            case ListaObra::Conservacao: tipos.ConservacaoReparacaoManutencaoDe().Add(valor); break;
            case ListaObra::Construcao: tipos.ConstrucaoReformaAmpliacaoDe().Add(valor); break;
            case ListaObra::Elaboracao: tipos.ElaboracaoProjetoBasicoProjetoExecutivo().Add(valor); break;
            case ListaObra::Ensaios: tipos.EnsaiosTecnologicos().Add(valor); break;
            case ListaObra::EstudosImpacto: tipos.EstudosImpactoAmbiental().Add(valor); break;
            case ListaObra::EstudosViabilidade: tipos.EstudosViabilidadeTecnicaEconomica().Add(valor); break;
            case ListaObra::Aerofotogrametrico: tipos.LevantamentoAerofotogrametrico().Add(valor); break;
            case ListaObra::Topograficos: tipos.LevantamentosTopograficosBatimetricosGeodesicos().Add(valor); break;
            case ListaObra::Outros: tipos.Outros().Add(valor); break;
            case ListaObra::Pericias: tipos.PericiasAvaliacoes().Add(valor); break;
            case ListaObra::Sondagens: tipos.SondagensOutrosProcedimentosInvestigacaoGeotecnica().Add(valor); break;
            case ListaObra::Nenhuma: break;
        }
    }
    q.Close();
}

// The eight statements of an IT purchase from the bid row `q`: "S" for "S", "N" for any other answer, "N" and the
// statement's finding when empty.
template <typename Execucao, typename Bloco>
void GravaDeclaracoesTI(Execucao& s, Bloco b, db::Query& q) {
    auto resposta = [&](const char* coluna, const char* oQue) {
        const std::string v = RespostaSimNao(Execucao::Texto(q, coluna));
        if (!v.empty()) return v;
        s.Erro(std::string("Licitação: \"Compras e Serviços de TI - ") + oQue + "\" não pode ser vazio para o Processo Licitatório: ");
        return std::string("N");
    };
    b.SetFinalidadeEquipamento(
        resposta("FinalidadeEquipamento", "No pedido de compra, consta a finalidade da aquisição dos equipamentos"));
    b.SetCompatibilidadeCompuitadoresSistemas(
        resposta("CompatCompuSistemas",
                 "Consta no pedido a necessidade de compatibilidade com os demais computadores e sistemas (parque de TI) do órgão"));
    b.SetPedidoSubstituicaoEquipamentoAntigos(
        resposta("PedSubEquipAntigos",
                 "Consta no pedido substituição do equipamentos antigos por novos e há justificativa adequada para tal substituição"));
    b.SetPedidoNomesMarcas(resposta("PedidoNomesMarcas", "Consta no pedido nomes e marcas de equipamentos"));
    b.SetDescricaoTecnica(
        resposta("DescricaoTecnica", "Consta no pedido informações sobre descrição técnica dos equipamentos para sua finalidade de uso"));
    b.SetSoftwareProprietario(
        resposta("SoftwareProprietario", "Consta no pedido a necessidade de software proprietário do mesmo fabricante do equipamento"));
    b.SetManuaisEmPortugues(
        resposta("ManuaisEmPortugues", "Consta no pedido a necessidade de manuais (impressos ou em mídia digital) em língua portuguesa"));
    b.SetCertificadoANATEL(resposta("CertificadoANATEL", "Consta no pedido a exigência de certificação ou homologação da ANATEL"));
}

// The authorisations of the bid row `q`: the state secretariat's ("NA" and its finding when empty) and the
// declaration that documents are available ("N" and its finding when empty).
template <typename Execucao, typename Autorizacao>
void GravaAutorizacaoLicitacao(Execucao& s, Autorizacao a, db::Query& q) {
    const std::string secretaria = Execucao::Aparado(q, "AutoSecretEstDL4116596");
    if (secretaria.empty()) {
        a.SetExisteAutorizacao_SecretEstadual_DL41165_96("NA");
        s.Vazio("A", "Autorização da Secretaria da Fazenda e Planejamento");
    } else {
        a.SetExisteAutorizacao_SecretEstadual_DL41165_96(secretaria);
    }
    const std::string declaracao = RespostaSimNao(Execucao::Texto(q, "AutorizacaoResolucao7_2014"));
    if (declaracao.empty()) {
        a.SetExisteAutorizacao_Resolucao7_2014("N");
        s.Vazio("A", "Declaração de disponibilidade de documentos");
    } else {
        a.SetExisteAutorizacao_Resolucao7_2014(declaracao);
    }
}

// The samples of a purchase block from the bid row `q`: "AmostraNao" "N" unless POSSUI_AMOSTRA is "S"; otherwise
// the edital topic as stored, "0" and its finding when empty or longer than 20 characters.
template <typename Execucao, typename Bloco>
void GravaAmostrasLicitacao(Execucao& s, Bloco bloco, db::Query& q) {
    if (Execucao::Aparado(q, "POSSUI_AMOSTRA") != "S") {
        bloco.SetAmostraNao("N");
        return;
    }
    auto amostra = bloco.Amostra();
    const std::string lido = Execucao::Texto(q, "AmostrasItem");
    const std::string item = shell::Trim(lido);
    const std::string inicio = "Licitação: O \"Tópico do Item no Edital (Amostras)\" não pode ";
    if (Caracteres(item) > 20) {
        amostra.SetAmostrasItem("0");
        s.Erro(inicio + "conter mais que 20 caracteres para o Processo Licitatório: ");
    } else if (item.empty()) {
        amostra.SetAmostrasItem("0");
        s.Erro(inicio + "ser vazio para o Processo Licitatório: ");
    } else {
        amostra.SetAmostrasItem(lido);
    }
}

// The days and the two requirements of a technical visit `v` from the bid row `q`: the days with their finding
// when empty, each requirement as stored, or "N" and its finding when blank.
template <typename Execucao, typename Visita>
void GravaPrazoExigenciasVisita(Execucao& s, Visita v, db::Query& q) {
    const std::string prazo = Digitos(Execucao::Texto(q, "VTecPrazoEmDias"));
    if (prazo.empty()) s.Vazio("O", "Prazo (em dias) para a realização da visita técnica");
    v.SetVTecPrazoEmDias(Execucao::Inteiro32(prazo));
    auto comoEsta = [&](const char* coluna, const char* mensagem, auto set) {
        const std::string t = Execucao::Texto(q, coluna);
        if (shell::Trim(t).empty()) {
            set("N");
            s.Erro(mensagem);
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

// The technical visit of a works block from the bid row `q`, when VISTATECNICA is "S": the companies counted only
// for a closed bid (COMP "3"), the edital topic's number, the days, and the two requirements as stored; each with
// its placeholder and finding when empty.
template <typename Execucao, typename Bloco>
void GravaVisitaTecnica(Execucao& s, Bloco b, db::Query& q) {
    if (Execucao::Aparado(q, "VISTATECNICA") != "S") return;
    auto v = b.VistaTecnica();
    const std::string empresas = Digitos(Execucao::Texto(q, "VTecQtidadeEmpresas"));
    if (empresas.empty()) {
        v.SetVTecQtidadeEmpresas(0);
        s.Vazio("A", "Quantidade de empresa que realizaram visita técnica");
    } else {
        v.SetVTecQtidadeEmpresas(Execucao::Aparado(q, "COMP") == "3" ? Execucao::Inteiro32(empresas) : 0);
    }
    if (Execucao::Aparado(q, "VTecItemEdital").empty()) {
        v.SetVTecItemEdital("0");
        s.Vazio("O", "Tópico do item no edital da visita técnica");
    } else {
        v.SetVTecItemEdital(std::to_string(Execucao::Inteiro32(Execucao::Texto(q, "VTecItemEdital"))));
    }
    GravaPrazoExigenciasVisita(s, v, q);
}

// The kind of expense under the fiscal-responsibility law from the bid row `q` (LRF "16", "17" or "NE"): the
// article's block with its answers ("N" and its finding when empty), or the "neither" marker; empty LRF is a
// finding. `artigo16` and `artigo17` give the record's blocks, `naoSeEnquadra` writes the marker.
template <typename Execucao, typename Artigo16, typename Artigo17, typename NaoSeEnquadra>
void GravaLRFLicitacao(Execucao& s, db::Query& q, Artigo16 artigo16, Artigo17 artigo17, NaoSeEnquadra naoSeEnquadra) {
    auto resposta = [&](const char* coluna, const std::string& oQue) {
        const std::string v = RespostaSimNao(Execucao::Texto(q, coluna));
        if (!v.empty()) return v;
        s.Erro("Licitação: As \"LRF - " + oQue + "\" não pode ser vazio para o Processo Licitatório: ");
        return std::string("N");
    };
    const std::string lrf = Execucao::Aparado(q, "LRF");
    if (lrf.empty()) {
        s.Vazio("A", "Espécie de despesa da LRF");
    } else if (lrf == "NE") {
        naoSeEnquadra();
    } else if (lrf == "16") {
        auto a = artigo16();
        a.SetArtigo16("S");
        a.SetEstimativaTrienal(resposta("EstimativaTrienal", "Estimativa trienal"));
        a.SetAdequacaoPlano(resposta("AdequacaoPlano", "Adequação ao planejamento"));
    } else if (lrf == "17") {
        auto a = artigo17();
        a.SetArtigo17("S");
        a.SetMetasResultado(resposta("MetasResultado", "Metas de resultado"));
        a.SetMedidasCompensacao(resposta("MedidasCompensacao", "Medidas de compensação"));
        a.SetPrevisaoPpaLdo(resposta("PrevisaoPpaLdo", "Previsão no PPA e na LDO"));
    }
}

// The items of a purchase lot from its quotation rows (sql_loteItemFichaCotacao), the rows `linhas` of `q`
// (TCotacoesLicitacao): one composite item per trimmed ITEM with its cleaned product (100 characters), quantity,
// unit and the classification that `classifica(item's classification, q)` writes; without quotes the item's "N"
// marker, with quotes one quote per row (GravaOrcamentoEm) with the document of `s.Documento`.
template <typename Execucao, typename Lote, typename Classifica>
void GravaItensDoLote(Execucao& s, Lote lote, bool comCotacao, db::Query& q, const std::vector<int>& linhas,
                      Classifica classifica) {
    // the current item starts afresh in every lot
    std::optional<decltype(lote.LoteCompostoItensSim().Add())> item;
    std::string itemAtual;
    for (const int linha : linhas) {
        q.SetRecNo(linha);
        const std::string codigoItem = Execucao::Aparado(q, "ITEM");
        if (!item || codigoItem != itemAtual) {
            itemAtual = codigoItem;
            item = lote.LoteCompostoItensSim().Add();
            item->SetProduto(TextoLimpo(Execucao::Texto(q, "Produto"), 100));
            item->SetQuantidade(ValorCincoDecimais(Execucao::Numero(q, "Quantidade")));
            item->SetUnidadeMedida(Execucao::Aparado(q, "UnidadeMedida"));
            classifica(item->ClassificacaoEconomica(), q);
            if (!comCotacao) item->SetOrcamentoItemNao("N");
        }
        if (comCotacao) {
            const db::Decimal quantidade = QuantidadeDaCotacao(s, q);
            GravaOrcamentoEm(s, item->OrcamentoItemSim(), s.Documento(Execucao::Fornecedor(q, "CODIF")),
                             Execucao::Texto(q, "CODTIP"), Execucao::Data(q, "DTORC"), Execucao::Texto(q, "UnidadeMedida"),
                             quantidade, Execucao::Numero(q, "VLRUNI"));
        }
    }
}

// The object number of the bid row `q` (ObjetoLicitacao's digits as 32 bits), with its finding when it has none.
template <typename Execucao>
int ObjetoDaLicitacao(Execucao& s, db::Query& q) {
    const std::string d = Digitos(Execucao::Texto(q, "ObjetoLicitacao"));
    if (d.empty()) s.Vazio("O", "Objeto da licitação");
    return Execucao::Inteiro32(d);
}

// The object block the bid row `q` names in COMPRA (purchases and services, of information technology, or
// works; none for another value), with its finding when empty.
template <typename Execucao>
void GravaBlocoObjeto(Execucao& s, db::Query& q) {
    const std::string objeto = Execucao::Aparado(q, "COMPRA");
    if (objeto.empty()) s.Vazio("O", "Tipo de Objeto");
    if (objeto == "COMPRASERVICOS")
        s.GravaComprasServicos();
    else if (objeto == "COMPRASERVICOSTI")
        s.GravaComprasServicosTI();
    else if (objeto == "OBRA")
        s.GravaObrasServicosEngenharia();
}

// The quotations of a works lot from its rows `doLote` of `q`, as the kind of the first row (TIPO) judges them:
// item by item ("ITEM") written here; true when they are judged by lot ("GLOBAL", "LOTE") for the caller to group.
template <typename Execucao, typename Lote>
bool OrcamentosDoLotePorParte(Execucao& s, Lote lote, db::Query& q, const std::vector<int>& doLote) {
    if (doLote.empty()) return false;
    q.SetRecNo(doLote.front());
    const std::string tipo = Execucao::Aparado(q, "TIPO");
    if (tipo == "ITEM") {
        GravaOrcamentosPorItem(s, lote, q, doLote);
        return false;
    }
    return tipo == "GLOBAL" || tipo == "LOTE";
}

// The fields of the lot row `q` before its quotations: number, description (1,000 characters), a purchase lot's
// quantity and unit, the kind of execution (a works lot's as a number, a purchase lot's "0" when empty) with its
// finding when empty, and the classification (`nomeOutros` as GravaClassificacaoEconomica takes it).
template <typename Execucao, typename Lote>
void GravaCabecalhoLote(Execucao& s, Lote lote, db::Query& q, const char* nomeOutros) {
    constexpr bool compra = requires { lote.SetQuantidade(std::string_view{}); };
    lote.SetNumeroLote(Execucao::Inteiro32(Execucao::Texto(q, "NumeroLote")));
    lote.SetDescricaoLote(CortaAparado(Execucao::Texto(q, "DescricaoLote"), 1000));
    if constexpr (compra) {
        lote.SetQuantidade(ValorCincoDecimais(Execucao::Numero(q, "Quantidade")));
        lote.SetUnidadeMedida(Execucao::Aparado(q, "UnidadeMedida"));
    }
    const std::string execucao = Digitos(Execucao::Texto(q, "TipoExecucao"));
    if (execucao.empty())
        s.Erro("Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o Processo Licitatório: ");
    if constexpr (compra)
        lote.SetTipoExecucao(execucao.empty() ? "0" : execucao);
    else
        lote.SetTipoExecucao(Execucao::Inteiro32(execucao));
    GravaClassificacaoEconomica(s, lote.ClassificacaoEconomica(), q, nomeOutros);
}

// The items of the purchase lot row of `s.QrAux` from its quotation rows of the bid `numlic` (those with quotes
// when `comCotacao`), each item classified with `nomeOutros` as GravaClassificacaoEconomica takes it.
template <typename Execucao, typename Lote>
void GravaItensLoteCompra(Execucao& s, Lote lote, bool comCotacao, const db::Value& numlic, const char* nomeOutros) {
    GravaItensDoLote(s, lote, comCotacao, s.cotacoes.Consulta(),
                     s.cotacoes.Linhas(Execucao::Abre, comCotacao ? "S" : "N", s.tipoLic, numlic,
                                       s.QrAux.FieldByName("ITEMP").AsValue()),
                     [&](auto c, db::Query& q) { GravaClassificacaoEconomica(s, c, q, nomeOutros); });
}

// The lots of a purchase block, one per lot row of `s.QrAux` (sql_loteItemFicha of `s.tipoLic`): its fields, the
// "N" lot-quotation marker and its items through the run's own `s.GravaLotesItens` where it has one, else with
// quotations when TEM_COTACAO is above zero and no other classification name; the finding when there is none.
template <typename Execucao, typename Bloco>
void GravaLotesCompra(Execucao& s, Bloco bloco, const char* nomeOutros = nullptr) {
    db::Query& q = s.QrAux;
    if (!Execucao::Abre(q, TMURAVE_LicSQL::sql_loteItemFicha(s.tipoLic, s.numlic))) {
        s.Erro("Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: ");
    } else {
        for (q.First(); !q.Eof(); q.Next()) {
            auto lote = bloco.Lote().Add();
            GravaCabecalhoLote(s, lote, q, nomeOutros);
            lote.SetOrcamentoLoteNao("N");
            if constexpr (requires { s.GravaLotesItens(lote); })
                s.GravaLotesItens(lote);
            else
                GravaItensLoteCompra(s, lote, Execucao::Numero(q, "TEM_COTACAO").Sign() > 0, s.numlic, nullptr);
        }
    }
    q.Close();
}

// A purchase block `b` of the bid row `s.QrGeral`: its object number (an IT block's own, then its statements),
// `antesDosLotes()`, the lots, `depoisDosLotes(b)` and the samples.
template <typename Execucao, typename Bloco, typename AntesDosLotes, typename DepoisDosLotes>
void GravaBlocoCompra(Execucao& s, Bloco b, AntesDosLotes antesDosLotes, DepoisDosLotes depoisDosLotes) {
    const int objeto = ObjetoDaLicitacao(s, s.QrGeral);
    if constexpr (requires { b.SetObjetoLicitacaoTI(objeto); }) {
        b.SetObjetoLicitacaoTI(objeto);
        GravaDeclaracoesTI(s, b, s.QrGeral);
    } else {
        b.SetObjetoLicitacao(objeto);
    }
    antesDosLotes();
    GravaLotesCompra(s, b);
    depoisDosLotes(b);
    GravaAmostrasLicitacao(s, b, s.QrGeral);
}

// How a document reads its works lots: the queries of a lot's works kinds and locations, how it lowers a works
// topic, whether a lot row has quotations, whether the finding of one without names its item trimmed, the
// classification's `nomeOutros`, and whether the kinds block is created with its first code (GravaTiposObra).
struct FormaLotesObra {
    db::Query& tipos;
    db::Query& locais;
    MinusculasTopico minusculas;
    bool (*comCotacao)(db::Query& lote);
    bool itemAparado = false;
    const char* nomeOutros = nullptr;
    bool tiposComOPrimeiro = false;
};

// The lots of a works block, one per lot row of `s.QrAux` (sql_loteItemFicha of `s.tipoLic`): its fields, works
// kinds and locations, and its quotations through `s.GravaLotesObra`, or the "N" marker and the finding naming
// the item; the finding when there is no lot.
template <typename Execucao, typename Bloco>
void GravaLotesObraBloco(Execucao& s, Bloco b, const FormaLotesObra& forma) {
    db::Query& q = s.QrAux;
    if (!Execucao::Abre(q, TMURAVE_LicSQL::sql_loteItemFicha(s.tipoLic, s.numlic))) {
        s.Erro("Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: ");
    } else {
        for (q.First(); !q.Eof(); q.Next()) {
            const db::Value itemp = q.FieldByName("ITEMP").AsValue();
            auto lote = b.Lote().Add();
            GravaCabecalhoLote(s, lote, q, forma.nomeOutros);
            GravaTiposObra(s, lote, forma.tipos, TMURAVE_LicSQL::sql_infoObrasLic(s.numlic, itemp), forma.minusculas,
                           forma.tiposComOPrimeiro);
            GravaLocalizacoesObra(s, lote, forma.locais, TMURAVE_LicSQL::sql_localizacaoObrasLic(s.numlic, itemp));
            if (forma.comCotacao(q)) {
                s.GravaLotesObra(lote);
            } else {
                lote.SetOrcamentoLoteNao("N");
                s.Erro("Licitação: O item \"" + (forma.itemAparado ? Execucao::Aparado(q, "ITEMP") : Execucao::Texto(q, "ITEMP")) +
                       "\" não possuí cotação informada para o Processo Licitatório: ");
            }
        }
    }
    q.Close();
}

// A number column of the row `q` through `set`: its digits as 32 bits (0 without digits), with the finding
// ("O oQue") when it has none.
template <typename Execucao, typename Set>
void GravaNumeroOuVazio(Execucao& s, db::Query& q, const char* coluna, const std::string& oQue, Set set) {
    const std::string d = Digitos(Execucao::Texto(q, coluna));
    if (d.empty()) s.Vazio("O", oQue);
    set(Execucao::Inteiro32(d));
}

// The administrative process number of the bid row `q` as stored, through `set`; "0" and its finding when it is
// empty, or holds anything but digits, or more than 8 of them.
template <typename Execucao, typename Set>
void GravaNumeroProcessoAdm(Execucao& s, db::Query& q, Set set) {
    const std::string lido = Execucao::Texto(q, "NumeroProcessoAdm");
    const std::string processo = shell::Trim(lido);
    if (processo.empty()) {
        set("0");
        s.Vazio("O", "Número do Processo Administrativo");
    } else if (processo.size() > 8 || processo.find_first_not_of("0123456789") != std::string::npos) {
        set("0");
        s.Erro("Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter mais que 8 "
               "dígitos para o Processo Licitatório: ");
    } else {
        set(lido);
    }
}

// A text column of the row `q` as stored, through `set`; `marca` and its finding ("artigo oQue") when it is blank.
template <typename Execucao, typename Set>
void GravaTextoOu(Execucao& s, db::Query& q, const char* coluna, const char* marca, const std::string& artigo,
                  const std::string& oQue, Set set) {
    const std::string t = Execucao::Texto(q, coluna);
    if (shell::Trim(t).empty()) {
        set(marca);
        s.Vazio(artigo, oQue);
    } else {
        set(t);
    }
}

// The same with "0".
template <typename Execucao, typename Set>
void GravaTextoOuZero(Execucao& s, db::Query& q, const char* coluna, const std::string& artigo, const std::string& oQue,
                      Set set) {
    GravaTextoOu(s, q, coluna, "0", artigo, oQue, set);
}

// The legal opinion of the bid row `q` as stored ("N" and its finding when blank), then the public hearing: when
// AudienciaPublica is "S" its date ("0001-01-01" and its finding when empty) through `data`, else `semAudiencia()`.
template <typename Execucao, typename Parecer, typename Data, typename SemAudiencia>
void GravaParecerAudiencia(Execucao& s, db::Query& q, Parecer parecer, Data data, SemAudiencia semAudiencia) {
    GravaTextoOu(s, q, "ParecerTecnicoJuridico", "N", "O", "Parecer técnico-jurídico", parecer);
    if (Execucao::Aparado(q, "AudienciaPublica") == "S")
        data(DataOuAchado(s, q, "AudienciaPublicaDt",
                          "Licitação: A \"Data da audiência pública\" não pode ser vazio para o Processo Licitatório: "));
    else
        semAudiencia();
}

// The court's code of the bid row `q` through `set`: 0 and its finding when it is empty, or zero written with
// other digits (beyond 64 bits); otherwise its value, and the run's row shows the bid read (a finding already
// shown keeps its mark).
template <typename Execucao, typename Set>
void GravaCodigoLicitacao(Execucao& s, db::Query& q, Set set) {
    const std::string codigo = Digitos(Execucao::Texto(q, "CodigoLicitacao"));
    const std::int64_t valor = InteiroDeDigitos(codigo);
    if (codigo.empty() || (valor == 0 && codigo.find_first_not_of('0') != std::string::npos)) {
        set(0);
        s.Vazio("O", "Código da Licitação do Tribunal");
    } else {
        set(valor);
        if (!s.run.Erros()) s.run.EstadoLinha(shell::kEstadoGerado);
    }
}

// The court's code, the administrative process number and its year of the bid row `q`, into the record `r`.
template <typename Execucao, typename Registro>
void GravaProcessoLicitacao(Execucao& s, Registro r, db::Query& q) {
    GravaCodigoLicitacao(s, q, [&](std::int64_t v) { r.SetCodigoLicitacao(v); });
    // checked trimmed, written as stored
    GravaNumeroProcessoAdm(s, q, [&](std::string_view v) { r.SetNumeroProcessoAdm(v); });
    GravaNumeroOuVazio(s, q, "AnoProcessoAdm", "Ano do Processo Administrativo", [&](int v) { r.SetAnoProcessoAdm(v); });
}

}  // namespace qvor::bids
