#pragma once
// The execution document (MURAVE4_EXECUCAO_LT<batch>.XML): for every execution record of the entity marked for
// sending ("X"), one ns3:ArrayExecucao with the adjustment number and the element of the record's kind (purchases
// and services, IT purchases and services, works and engineering services), chosen by the bid's object type. Each
// kind holds the common block (situation, delivery, schedule, stoppage, receipt, terms, non-performance, the
// liquidations totalled per commitment and liquidation date) and then its own elements (persons who received,
// services, technical staff, measurement). The liquidations and the record are marked "S" with the run's date
// and the batch; one stored copy per record.
#include <cstdint>
#include <string>
#include <string_view>

#include "bids/DocumentosExecucao.h"

namespace qvor::bids {

// The kinds of execution, by the bid's object type.
enum class TipoExecucao { Nenhum, Compra, CompraTI, Obras };

// The kind of a stored object type: compared exactly after trimming; Nenhum when it names none.
TipoExecucao TipoDaExecucao(std::string_view tipoObjeto);

class TGeradorExecucao final : public TGeradorExecucaoContrato {
public:
    explicit TGeradorExecucao(std::string baseNamespace);
    bool Escreve(TExecucaoLicitacao& run) override;
};

// The selection: the execution records marked for sending of sent adjustments of sent bids of the entity, in the
// partition (no partition: partition < 0); no order.
TConsultaLic ConsultaExecucoes(std::int64_t entidade, int particao);
// The liquidations of every record of the selection, read once for the run: by the record's ID (AJUSTEEXEC),
// each liquidation of a sent commitment, not fully cancelled, in the partition, once (PKEMP, NUMSUB, NEMPG,
// DTEMP, DATAE, VADEM), ordered by the ID and then those columns.
TConsultaLic ConsultaLiquidacoesExecucoes(std::int64_t entidade, int particao);
// The persons of every record of the selection, read once for the run: "R" who received the object, "C" who
// verified the measurement (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI), in the partition, ordered by the ID,
// the kind and the order they are stored in.
TConsultaLic ConsultaResponsaveisExecucoes(std::int64_t entidade, int particao);

// One run of the document (the screen's row "EXECUÇÃO DA LICITAÇÃO").
void GERA_XML_EXECUCAO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                       const std::string& baseNamespace);

}  // namespace qvor::bids
