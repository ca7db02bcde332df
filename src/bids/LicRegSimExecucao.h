#pragma once
// The run of the price-registration-by-adhesion document (GERA_MURAVE4_LIC_REG_SIM.h), shared by the bid
// writers and the object-block writers: the frame's run with its three queries, the current bid, its lot kind,
// the current item, the findings. Private to the bids library.
#include <cstdint>
#include <optional>
#include <string>

#include "bids/CotacoesLicitacao.h"
#include "bids/GeradorLicitacao.h"
#include "bids/ValoresLicitacao.h"
#include "bids/bindings/MURAVE4_LIC_REG_SIM_2017_A.h"

namespace qvor::bids::regsim {

namespace x = qvor::bids::xml::MURAVE4_LIC_REG_SIM_2017_A;

// The end of every finding's text before the bid's process number.
inline constexpr const char* kParaProcesso = " para o Processo Licitatório: ";

class TExecucaoRegSim {
public:
    explicit TExecucaoRegSim(TExecucaoLicitacao& run)
        : run(run), QrGeral(run.QrGeral), QrAux(run.QrAux), QrAux2(run.QrAux2), QrAux3(run.QrAux3),
          cotacoes(run) {}

    TExecucaoLicitacao& run;
    db::Query& QrGeral;  // the bids
    db::Query& QrAux;    // lots, bidders, agreements
    db::Query& QrAux2;   // items and quotations, partners, classifications, works types and locations
    db::Query& QrAux3;   // the lot kind
    TCotacoesLicitacao cotacoes;  // the quotation rows of the current bid's lots

    // ---- the current bid ----
    std::optional<x::TXMLRegistroPrecosSim_t> registro;
    db::Value numlic;     // NUMLIC as the column holds it (text or integer)
    std::string proclic;  // PROCLIC, the end of every finding
    std::string tipoLic;  // "LOTE", "GLOBAL" or "ITEM"
    // A quotation's document kind is compared trimmed.
    static constexpr bool kTipoCotacaoComoLido = false;

    // A finding of the current bid: the text followed by its process number.
    void Erro(const std::string& texto) { run.AdicionaErro(texto + proclic); }
    // "Licitação: O \"<o quê>\" não pode ser vazio para o Processo Licitatório: " and the process number.
    void Vazio(const std::string& artigo, const std::string& oQue) {
        Erro("Licitação: " + artigo + " \"" + oQue + "\" não pode ser vazio para o Processo Licitatório: ");
    }

    // Opens a detail query of the catalogue (an empty one stays closed); false when it has no row. A failure
    // is raised: it ends the run without a file.
    static bool Abre(db::Query& q, const TConsultaLic& c);

    // Column readers.
    static std::string Texto(db::Query& q, const char* coluna);
    static std::string Aparado(db::Query& q, const char* coluna);
    static bool Nulo(db::Query& q, const char* coluna);
    static db::Decimal Numero(db::Query& q, const char* coluna);
    static std::optional<db::TDateTime> Data(db::Query& q, const char* coluna);
    static DadosFornecedor Fornecedor(db::Query& q, const char* colunaCodigo);

    // The number of a column: "0" and its digits as 32 bits (0 without digits); more than 32 bits raise,
    // which ends the run without a file.
    static int Inteiro32(const std::string& texto) { return Inteiro32DeDigitos(texto); }
    // Money as this document writes it: "0.00".
    static std::string Moeda(const db::Decimal& valor) { return ValorMoeda(valor); }
    // The date of a column, or "0001-01-01" and the "A \"<o quê>\" não pode ser vazio" finding.
    std::string DataOuErro(db::Query& q, const char* coluna, const std::string& oQue);
    // The supplier rule with its finding.
    std::string Documento(const DadosFornecedor& f);

    // ---- the bid's writers ----
    void GravaLicitacao();
    void GravaRecursos();
    void GravaLRF();
    void GravaLicitantes();
    template <typename Licitante>
    void GravaSocios(Licitante licitante);
    template <typename Licitante>
    void GravaLotesLicitante(Licitante licitante);
    void GravaAutorizacao();

    // ---- the object blocks ----
    void GravaComprasServicos();
    void GravaComprasServicosTI();
    void GravaObrasServicosEngenharia();
    void GravaLotesObra(x::TXMLLoteObra_t_tag lote);
};

// The adhesion document's column readers, for the generators that read their rows as it does (they take them
// as their own statics, as the shared writers ask of a run object).
struct LeitoresRegSim {
    static bool Abre(db::Query& q, const TConsultaLic& c) { return TExecucaoRegSim::Abre(q, c); }
    static std::string Texto(db::Query& q, const char* c) { return TExecucaoRegSim::Texto(q, c); }
    static std::string Aparado(db::Query& q, const char* c) { return TExecucaoRegSim::Aparado(q, c); }
    static bool Nulo(db::Query& q, const char* c) { return TExecucaoRegSim::Nulo(q, c); }
    static db::Decimal Numero(db::Query& q, const char* c) { return TExecucaoRegSim::Numero(q, c); }
    static std::optional<db::TDateTime> Data(db::Query& q, const char* c) { return TExecucaoRegSim::Data(q, c); }
    static DadosFornecedor Fornecedor(db::Query& q, const char* colunaCodigo) {
        return TExecucaoRegSim::Fornecedor(q, colunaCodigo);
    }
};

}  // namespace qvor::bids::regsim
