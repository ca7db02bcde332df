#pragma once
// The pieces the record selection's reading, marking and unlocking share: the table of the eight kinds of record
// and the small helpers of their statements. Included only by the data module's own sources.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "bids/RegistroEnvio.h"
#include "bids/uDm_SelecaoLicit.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::bids::selecao {

using shell::Trim;

inline std::string Cr() { return shell::QuebraLinha(); }

inline std::string Texto(db::Dataset& ds, const char* campo) {
    db::Field& f = ds.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

inline std::string MensagemFalha(const std::exception& e) {
    return "Erro:" + std::string(e.what()) + Cr() + Cr() + "Operação Cancelada!";
}

// One kind of record of the selection: where its candidates and counter live, its key, the register columns it
// writes (from the frame's descriptor) and the texts of its manual send and its unlock.
struct Especie {
    db::MemTable TdmSelecaoLicit::*cds;
    std::int32_t TdmSelecaoLicit::*contador;
    const char* chave;
    DestinoEnvio destino;
    void (TdmSelecaoLicit::*detalhe)();  // reloads the detail rows that follow the current row, or none
    const char* jaEnviado;               // the manual send's refusal
    ContadorEnvio lote;                  // the manual send's batch
    const char* naoEnviado;              // the unlock's refusal
    const char* abertura;                // the batch question: its opening ...
    const char* frase;                   // ... and the records it names
    const char* unico;                   // the single question: the record ...
    const char* campoUnico;              // ... and the column that identifies it (none: the kind words it itself)
};

// In the order of TipoSelecao.
inline const Especie kEspecies[] = {
    {&TdmSelecaoLicit::CdsLic, &TdmSelecaoLicit::vContLic, "PK_CADLICITACAO", DestinoEnvio::Licitacao, nullptr,
     "Licitação já Enviada ao TCE!!!", ContadorEnvio::LoteLicitacao, "Licitação não Enviada ao TCE!!!",
     "Deseja desbloquear os ", "processos licitatórios", "o processo licitatório", "PROCLIC"},
    {&TdmSelecaoLicit::CdsAjuste, &TdmSelecaoLicit::vContAjuste, "PK_AJUSTE_MURAVE", DestinoEnvio::Ajuste,
     &TdmSelecaoLicit::CdsAjusteAfterScroll, "Ajuste de Contrato/Empenho já Enviado ao TCE!!!",
     ContadorEnvio::LoteAjuste, "Ajuste não Enviado ao TCE!!!", "Deseja desbloquear os ", "ajuste - contrato/empenho",
     "o ajuste - contrato/empenho", "NUMAJUSTE"},
    {&TdmSelecaoLicit::CdsAditivo, &TdmSelecaoLicit::vContAdt, "PK_CONTRATOSADITAMENTO", DestinoEnvio::Aditamento,
     &TdmSelecaoLicit::CdsAditivoAfterScroll, "Aditamento já Enviado ao TCE!!!", ContadorEnvio::LoteAditamento,
     "Termo Aditivo não Enviado ao TCE!!!", "Deseja desbloquear os ", "aditamentos", "o aditamento", "TERMO"},
    {&TdmSelecaoLicit::CdsEmpenho, &TdmSelecaoLicit::vContEmp, "PK_DESPES", DestinoEnvio::Empenho, nullptr,
     "Empenho já Enviado ao TCE!!!", ContadorEnvio::LoteEmpenho, "Empenho não Enviado ao TCE!!!",
     "Deseja desbloquear os ", "empenhos", "o empenho", "NEMPG"},
    // the works register's question has always had two spaces after its opening
    {&TdmSelecaoLicit::CdsRegObra, &TdmSelecaoLicit::vContObra, "PK_AJUSTE_MURAVE", DestinoEnvio::RegistroObra,
     nullptr, "Obra já Enviada ao TCE!!!", ContadorEnvio::LoteRegistroObra,
     "Registro de Obra não Enviado ao TCE!!!", "Deseja desbloquear os  ", "registros de obras", "a obra",
     "SEQUENCIAL"},
    {&TdmSelecaoLicit::CdsExec, &TdmSelecaoLicit::vContExec, "PK_AJUSTE_MURAVE_EXECUCAO", DestinoEnvio::Execucao,
     &TdmSelecaoLicit::CdsExecAfterScroll, "Execução já Enviada ao TCE!!!", ContadorEnvio::LoteExecucao,
     "Execução do Ajuste não Enviado ao TCE!!!", "Deseja desbloquear os ", "execuções do ajuste",
     "a execução do ajuste", "ID"},
    {&TdmSelecaoLicit::CdsDocFiscal, &TdmSelecaoLicit::vContDoc, "PK_VIEWLIQ", DestinoEnvio::DocumentoFiscal, nullptr,
     "Documento Fiscal já Enviado ao TCE!!!", ContadorEnvio::LoteDocumentoFiscal,
     "Documento Fiscal não Enviado ao TCE!!!", "Deseja desbloquear os ", "documentos fiscais", "o documento",
     "DOCUMENTO"},
    {&TdmSelecaoLicit::CdsPag, &TdmSelecaoLicit::vContPag, "PK_DESSUB", DestinoEnvio::Pagamento, nullptr,
     "Pagamento já Enviado ao TCE!!!", ContadorEnvio::LotePagamentoManual, "Pagamento não Enviado ao TCE!!!",
     "Deseja desbloquear os ", "pagamentos", "o pagamento do empenho:", nullptr},
};

inline const Especie& De(TipoSelecao t) { return kEspecies[static_cast<int>(t)]; }
inline DestinoEnvio DestinoDe(TipoSelecao t) { return De(t).destino; }

// Runs one statement in `tr` with its values bound.
inline void Executa(db::Connection& c, db::Transaction& tr, const std::string& sql,
                    const std::vector<std::pair<const char*, db::Value>>& valores) {
    db::Query q(c, "sqlAtualiza");
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    for (const auto& [nome, v] : valores) q.ParamByName(nome).SetValue(v);
    q.ExecSQL();
}
inline db::Value V(const std::string& s) { return db::Value(s); }

}  // namespace qvor::bids::selecao
