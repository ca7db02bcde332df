#pragma once
// The works-requirements document (MURAVE4_EXIGENCIAOBRA_LT<batch>.XML): for every works of the entity tied to an
// adjustment whose works register was marked for sending (through a contract, or through a commitment under the
// contract number "9999999"), one ns1:ArrayExigenciasObras with the adjustment number, the works' environmental
// and engineering answers and its environmental licences. A contract with more than one works stops the document
// before anything is built; every missing answer is reported and stops the file. The adjustments are marked "S",
// with the run's date and the batch, one stored copy per works.
#include <cstdint>
#include <string>

#include "bids/DocumentosExecucao.h"

namespace qvor::bids {

class TGeradorExigenciasObras final : public TGeradorExecucaoContrato {
public:
    explicit TGeradorExigenciasObras(std::string baseNamespace);
    bool Escreve(TExecucaoLicitacao& run) override;
};

// The selection: works of a contract and works of a commitment, the entity and the partition bound (no
// partition: partition < 0), "ORDER BY 1,2,3,4,5".
TConsultaLic ConsultaExigenciasObras(std::int64_t entidade, int particao);
// The works registered for one contract (CONTRATO bound), within the partition.
TConsultaLic ConsultaObrasDoContrato(const std::string& contrato, int particao);
// The licences of one works (SEQUENCIAL bound) by date, then ID, their kind mapped to the court's code.
TConsultaLic ConsultaLicencasObra(const std::string& sequencial, int particao);

// One run of the document (the screen's row "OBRAS").
void GERA_XML_EXIGENCIAOBRAS(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                             const std::string& baseNamespace);

}  // namespace qvor::bids
