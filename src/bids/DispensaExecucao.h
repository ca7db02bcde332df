#pragma once
// The run context of the direct-contracting document (GERA_MURAVE4_LIC_DISP_INEX.h), owned by the run and handed by
// reference to its writers: the frame's run with its queries, the current process and item node, the findings
// through the frame. The column readers are the adhesion document's (one set for the older bid documents).
// Private to the bids library.
#include <optional>
#include <string>

#include "bids/GeradorLicitacao.h"
#include "bids/LicRegSimExecucao.h"
#include "bids/ValoresLicitacao.h"
#include "bids/bindings/MURAVE4_LIC_REG_NAO3_2018_A.h"

namespace qvor::bids::dispensa {

namespace x = qvor::bids::xml::MURAVE4_LIC_REG_NAO3_2018_A;

class ContextoDispensa : public regsim::LeitoresRegSim {
public:
    explicit ContextoDispensa(TExecucaoLicitacao& run);

    TExecucaoLicitacao& run;
    db::Query& QrGeral;  // the processes
    db::Query& QrAux;    // the lots of a process
    db::Query& QrAux2;   // the items and quotes of a lot
    TCotacoesLicitacao cotacoes;  // the quotation rows of the current process's lots
    // Each further nested read has a query of its own, so that its statement is prepared once for the run; each
    // is closed after use.
    db::Query QrRecursos;     // agreements and financing
    db::Query QrPublicacoes;  // the accreditation publications
    db::Query QrTipoLic;      // the lot kind
    db::Query QrTiposObra;    // the works kinds of a lot
    db::Query QrLocais;       // the works locations of a lot

    // ---- the current process ----
    std::optional<x::TXMLRegistroPrecosNao3_t> registro;
    db::Value numlic;     // NUMLIC as the column holds it
    std::string proclic;  // PROCLIC, the end of every finding
    // The lot kind ("LOTE", "GLOBAL" or "ITEM"), read once per process by the object block for its lots; the lot
    // writers use it for every lot of the process.
    std::string tipoLic;
    // A quotation's document kind is compared trimmed.
    static constexpr bool kTipoCotacaoComoLido = false;

    // A finding of the current process: the text followed by its process number.
    void Erro(const std::string& texto) { run.AdicionaErro(texto + proclic); }
    void Vazio(const std::string& artigo, const std::string& oQue) {
        Erro("Licitação: " + artigo + " \"" + oQue + "\" não pode ser vazio para o Processo Licitatório: ");
    }

    // ---- column readers: the adhesion document's (`regsim::LeitoresRegSim`) ----
    // The number of a column: "0" and its digits as 32 bits (0 without digits); more than 32 bits raise.
    static int Inteiro32(const std::string& texto) { return Inteiro32DeDigitos(texto); }
    // Money as this document writes it: rounded to four decimals, then "0.00".
    static std::string Moeda(const db::Decimal& valor) { return ValorMoedaQuatroDecimais(valor); }
    // The date of a column, or "0001-01-01" and the finding (the text, then the process number).
    std::string DataOu(db::Query& q, const char* coluna, const std::string& texto);
    // The supplier document rule with its finding, on the values as given.
    std::string Documento(const DadosFornecedor& f);

    // ---- the process (GERA_MURAVE4_LIC_DISP_INEX.cpp) ----
    void GravaRegistro();

    // ---- the object blocks, lots and quotes (GERA_MURAVE4_LIC_DISP_INEX_Objeto.cpp) ----
    void GravaComprasServicos();
    void GravaComprasServicosTI();
    void GravaObrasServicosEngenharia();
    void GravaLotesItens(x::TXMLLoteNaoObra_t_tag lote);
    void GravaLotesObra(x::TXMLLoteObra_t_tag lote);

private:
    template <typename Bloco>
    void GravaDadosLicitacao(Bloco bloco, int objeto);
    // Reads the process's lot kind into tipoLic.
    std::string LeTipoLic(db::Query& q);
};

}  // namespace qvor::bids::dispensa
