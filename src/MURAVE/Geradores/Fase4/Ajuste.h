#pragma once
// The Ajuste generator: one contract of the entity (or a commitment standing in for one), read from the
// court-module contract register and checked and written by its mapper.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/Geradores/Fase4/Base.h"
#include "MURAVE/Mappers/Fase4/Ajuste.h"
#include "MURAVE/Models/Fase4/Ajuste.h"
#include "platform/json/Json.h"

namespace qvor::murave::geradores::fase4 {

class TGeradorFase4Ajuste : public TGeradorFase4Base<models::fase4::ajuste::TAjuste> {
public:
    using TGeradorFase4Base::TGeradorFase4Base;

    // `pCodigo` is the key of the selected contract. The caller owns the result. Raises EGeradorFase4
    // when the contract cannot give a document, EMapeamentoFase4 when a check fails.
    std::unique_ptr<models::fase4::ajuste::TAjuste> Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                          const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                                          bool pRetificacao);
    json::JsonPtr GerarJSON(const std::string& pSIAFI, const std::string& pEntidadeQVOR, const std::string& pCodigo,
                            int pCodMURAVE, int pAmbiente, bool pRetificacao);

    static constexpr const char* kRotulo = "Ajuste";

    // The keys the side look-ups go by (0: none).
    struct TChaves {
        int entidade = -1;
        std::int64_t licitacao = 0;  // PK_CADLIC
        std::int64_t empenho = 0;    // PKEMP
        std::int64_t contrato = 0;   // PK_CONTRATOS
        std::int64_t registro = 0;   // PK_AJUSTE_MURAVE
    };
    // Sources of funds of the commitments and the bid's items: 1 to 8 and 91 to 98, without repeats.
    std::vector<std::int32_t> FontesRecursos(const TChaves& k);
    // Expense classifications of 8 digits, without repeats, in the order found.
    std::vector<std::string> ClassificacoesDespesa(const TChaves& k);
    // The contract's items as purchase item numbers, ascending.
    std::vector<double> ItensContrato(std::int64_t numlic, const std::string& criterio, std::int64_t codif,
                                      std::int64_t pkContrato);
    struct TSubcontratado {
        bool encontrado = false;
        std::string tipo, documento, nome;
    };
    TSubcontratado Subcontratado(const std::string& codigoContrato, std::int64_t pkContrato);
    struct TAtaRegistro {
        bool registroPreco = false;
        std::string codigoAta;
    };
    TAtaRegistro AtaRegistroPreco(const std::string& ataRegPreco, std::int64_t pkCadlic);
};

namespace ajuste_detalhe {
// The contract object type: the contract's own court code, else the QVOR object code of the bid by the
// court's table; 0 when there is none.
int TipoObjetoContrato(int codObjetoTce, bool temIdTipoObjeto, int idTipoObjeto, const std::string& objetoLicTce);
}  // namespace ajuste_detalhe

}  // namespace qvor::murave::geradores::fase4
