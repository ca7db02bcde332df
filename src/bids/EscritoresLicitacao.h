#pragma once
// Writers the older bid documents share (the adhesion document and the all-modalities one write these parts the
// same way, each through its own binding): the budget classification of a lot or item, one price quotation, the
// locations of a works lot, a bidder's lots with result and proposal, and the authorisations. Private to the
// bids library.
//
// `Execucao` is a generator's run object: `QrAux` on the bidder row, `QrAux2` for its classifications, `numlic`,
// `Erro(texto)`, `Vazio(artigo, oQue)`, `Moeda(valor)` and the column readers `Texto`, `Aparado`, `Numero`, `Abre`.
#include <optional>
#include <string>

#include "bids/ValoresLicitacao.h"
#include "bids/uMURAVE_LicSQL.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

// Kind 2; the extra-budget form with code "88888888" when EXTRA is "S"; else the economic element, "0" and its
// finding when empty.
template <typename Execucao, typename Classificacao>
void GravaClassificacaoEconomica(Execucao& s, Classificacao c, db::Query& q) {
    c.SetTipoClassificacaoEconomica(2);
    if (Execucao::Aparado(q, "EXTRA") == "S") {
        auto outros = c.ClassificacaoEconomicaOutros();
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

// One price quotation: the document by its kind ("02" CPF, "01" CNPJ, any other OutroDoc), unit value and
// quantity at five decimals, the unit, the date or "0001-01-01" and its finding.
template <typename Execucao, typename Orcamento>
void GravaOrcamentoCotacao(Execucao& s, Orcamento o, const std::string& documento, const std::string& codtip,
                           const db::Decimal& valorUnitario, const db::Decimal& quantidade, const std::string& unidade,
                           std::optional<db::TDateTime> data) {
    const std::string tipo = shell::Trim(codtip);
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
    db::Query& aux2 = s.QrAux2;
    const db::Value codif = aux.FieldByName("CODIF").AsValue();
    if (!Execucao::Abre(aux2, TMURAVE_LicSQL::sql_classFinalFor(s.numlic, codif)) &&
        !Execucao::Abre(aux2, TMURAVE_LicSQL::sql_classPropostaFor(s.numlic, codif))) {
        aux2.Close();
        s.Erro("Licitação: Lotes / itens não encontrados do fornecedor com código \"" + Execucao::Aparado(aux, "CODIF") +
               "\" para o Processo Licitatório: ");
        return;
    }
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
    aux2.Close();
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

}  // namespace qvor::bids
