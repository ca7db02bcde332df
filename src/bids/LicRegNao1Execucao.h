#pragma once
// The run of the all-modalities bid document (GERA_MURAVE4_LIC_REG_NAO1.h), shared by its writers: the frame's
// run with its queries, the current bid with its lot kind, the findings through the frame. The column readers are
// the adhesion document's (one set for both documents). Private to the bids library.
#include <cstdint>
#include <optional>
#include <string>

#include "bids/GeradorLicitacao.h"
#include "bids/LicRegSimExecucao.h"
#include "bids/ValoresLicitacao.h"
#include "bids/bindings/MURAVE4_LIC_REG_NAO1_2017_A.h"

namespace qvor::bids::regnao1 {

namespace x = qvor::bids::xml::MURAVE4_LIC_REG_NAO1_2017_A;

class TExecucaoRegNao1 : public regsim::LeitoresRegSim {
public:
    explicit TExecucaoRegNao1(TExecucaoLicitacao& run)
        : run(run), QrGeral(run.QrGeral), QrAux(run.QrAux), QrAux2(run.QrAux2), cotacoes(run) {}

    TExecucaoLicitacao& run;
    db::Query& QrGeral;  // the bids
    db::Query& QrAux;    // lots, bidders, agreements, publications, commission, certificates, indices, appeals
    db::Query& QrAux2;   // partners, classifications, works types and locations
    TCotacoesLicitacao cotacoes;  // the quotation rows of the current bid's lots

    // ---- the current bid ----
    std::optional<x::TXMLRegistroPrecosNao1_t> registro;
    db::Value numlic;     // NUMLIC as the column holds it
    std::string proclic;  // PROCLIC, the end of every finding
    std::string tipoLic;  // "LOTE", "GLOBAL" or "ITEM"
    // A quotation's document kind is compared as read: " 1" or "1 " is no "01".
    static constexpr bool kTipoCotacaoComoLido = true;

    // A finding of the current bid: the text followed by its process number (form P).
    void Erro(const std::string& texto) { run.AdicionaErro(texto + proclic); }
    // "Licitação: <artigo> \"<o quê>\" não pode ser vazio para o Processo Licitatório: " and the process number.
    void Vazio(const std::string& artigo, const std::string& oQue) {
        Erro("Licitação: " + artigo + " \"" + oQue + "\" não pode ser vazio para o Processo Licitatório: ");
    }
    // A finding naming a record of the bid (a commission, lot, appellant, publication): the text, the record's code
    // in double quotes, " do Processo Licitatório: " and the process number.
    void ErroDe(const std::string& texto, const std::string& codigo) {
        run.AdicionaErro(texto + "\"" + codigo + "\" do Processo Licitatório: " + proclic);
    }

    // ---- column readers: the adhesion document's (`regsim::LeitoresRegSim`) ----
    // A whole number of a code column: its value, or of its trimmed text; a text that is no whole number raises.
    static int Inteiro(db::Query& q, const char* coluna);
    // The whole value of "0" followed by the text (trimmed); nothing when that is no whole number of 32 bits.
    static std::optional<int> InteiroDoTexto(const std::string& texto);
    // Years and counts: the digits as a 32-bit number (0 without digits); more than 32 bits raise.
    static int Inteiro32(const std::string& digitos) { return Inteiro32DeDigitos(digitos); }

    static std::optional<int> AnoDoAto(db::Query& q, const char* coluna);
    // Money as this document writes it: rounded to four decimals, then "0.00".
    static std::string Moeda(const db::Decimal& valor) { return ValorMoedaQuatroDecimais(valor); }
    // The date of a column, or "0001-01-01" and the finding `texto` (form P).
    std::string DataOu(db::Query& q, const char* coluna, const std::string& texto);
    // The quoting party's document, with its finding (an empty number is none).
    std::string Documento(const DadosFornecedor& f);
    // The quantity of a quotation row passed on as it stands (an item's quotation, a works lot's judged by item):
    // a missing one is no number and ends the run (os::ErroConversao naming the supplier and the bid).
    db::Decimal QuantidadeCotacao(db::Query& q) const;
    // The document of a bidder, partner or appellant row (messages A and B name `colunaCodigo`).
    std::string DocumentoLicitante(db::Query& q, const char* colunaCodigo);

    // ---- the bid (GERA_MURAVE4_LIC_REG_NAO1.cpp) ----
    void GravaLicitacao();
    void GravaCabecalho();
    void GravaLRF();
    void GravaParecerAudienciaDatas();
    void GravaComissao();
    void GravaAtestados();
    void GravaIndices();
    void GravaJulgamento();
    void GravaRecursos();
    void GravaSessaoPublicacoes();
    void GravaAutorizacao();
    void GravaSituacao();

    // ---- the object blocks (GERA_MURAVE4_LIC_REG_NAO1_Objeto.cpp) ----
    void GravaComprasServicos();
    void GravaComprasServicosTI();
    void GravaObrasServicosEngenharia();
    void GravaLotesObra(x::TXMLLoteObra_t_tag lote);

    // ---- the modalities and bidders (GERA_MURAVE4_LIC_REG_NAO1_Modalidade.cpp) ----
    void GravaConcorrencia();
    void GravaTomadaPrecos();
    void GravaConvite();
    void GravaPregaoEletronico();
    void GravaPregaoPresencial();
    void GravaContratacaoRDC();
    template <typename Licitante>
    void GravaLotesLicitante(Licitante licitante);

private:
    void LeTipoLic();
    template <typename Bloco>
    void GravaEdital(Bloco bloco);
    void NaturezaLicitacao(auto bloco);
    template <typename Lista>
    void GravaLicitantes(Lista lista, bool convite);
    template <typename Licitante>
    void GravaSocios(Licitante licitante, bool convite, int identificacao);
};

}  // namespace qvor::bids::regnao1
