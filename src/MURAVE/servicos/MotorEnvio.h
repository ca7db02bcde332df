#pragma once
// The one send and consult engine of the Fase 4 and Fase 5 services. What differs between the two
// phases is data: their tables, the batch's entity column, the document types and their routes, the
// consult route, the bid-notice PDF of Fase 4, the agreement status of Fase 5 and the permission.
#include <cstdint>
#include <string>
#include <vector>

#include "MURAVE/servicos/Envio.h"
#include "integration/MURAVE.h"

namespace qvor::murave::servicos {

struct TTipoDocumentoEnvio {
    const char* tipo;                  // the batch document's TIPO, compared exactly
    integracao::OperacaoMurave operacao;
};

struct TDescricaoFase {
    FaseEnvio fase;
    const char* tabelaDocumentos;  // ZMV_FASE4_LOTE_DOC
    const char* chaveDocumento;    // PK_ZMV_FASE4_LOTE_DOC
    const char* ligacaoLote;       // FK_ZMV_FASE4_LOTE_ENVIO
    const char* tabelaLotes;       // ZMV_FASE4_LOTE_ENVIO
    const char* chaveLote;         // PK_ZMV_FASE4_LOTE_ENVIO
    const char* colunaEntidade;    // the batch's EMPRESA or ENTIDADE
    const char* colunaCodigo;      // COD_DOC or COD_CADCONV
    bool pdfEdital;                // a bid notice goes with its PDF (and its lack may stop the run)
    bool statusConvenio;           // each outcome sets the agreement's FASE5_STATUS_ENVIO
    std::vector<TTipoDocumentoEnvio> tipos;
    integracao::OperacaoMurave consulta;
    const char* chavePermissao;    // "MURAVE_F4_ENVIAR"
    const char* acaoPermissao;     // "enviar documentos da Nova Fase IV ao Tribunal de Contas"
};

const TDescricaoFase& DescricaoFase4();
const TDescricaoFase& DescricaoFase5();

// Message colours of the runs.
inline constexpr const char* kCorAzul = "0D6EFD";
inline constexpr const char* kCorAmbar = "FFC107";
inline constexpr const char* kCorVermelha = "DC3545";

// The stored message of a consulted protocol: its four fields in blue and, when the answer has
// errors, an empty line, the errors' heading and each error's five fields in red, each error followed
// by an empty line; lines joined by CR LF, trailing white space removed.
std::string FormataDocumento(const integracao::murave::TDocumento& documento);

// The closing notice of a send in which the court refused some of the documents: how many it took, how
// many it refused, and where the reasons are. A send with no refusal ends "Todos os documentos foram enviados!".
std::string MensagemEnvioComRecusas(int recebidos, int recusados);

// A document the court accepted whose record could not be written: kept for the screens and named
// in the run's error notice, so that its protocol is never lost.
struct TEnvioNaoGravado {
    int64_t chave = 0;
    std::string protocolo, mensagem, erro;
};

}  // namespace qvor::murave::servicos
