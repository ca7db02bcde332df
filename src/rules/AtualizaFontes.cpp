// The source-of-funds driver: FONTE_STN first, then the change log off on the checker's connection,
// then the state blocks in their fixed order (each tests the client's state and year itself, so only
// the client's own state writes anything), and the connections closed on every path.
#include "DataModules/log/ULogDB.h"
#include "rules/CargaTabelas.h"
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

// The driver's order. A state whose tables are not built in yet keeps its place with no block.
const TPosicaoBloco kPosicoesBlocos[kBlocosEstado] = {
    {"CE", &CargaCE},
    {"RN", &CargaRN},
    {"RR", &CargaRR},
    {"PB", &CargaPB},
    {"PI", &CargaPI},
    {"TO", &CargaTO},
    {"SE", &CargaSE},
    {"BA", &CargaBA},
    {"AL", &CargaAL},
    {"SP", &CargaSP_AnoCorrente},
    {"SP", &CargaSP_2021_2022},
    {"PA", &CargaPA},
    {"PE", &CargaPE},
    {"MG", &CargaMG},
    {"RO", &CargaRO},
    {"RS", &CargaRS},
    {"GO", &CargaGO},
    {"MA", &CargaMA},
    {"MT", &CargaMT},
    {"MS", &CargaMS},
    {"AM", &CargaAM},
};

void TVerificacoesCadastro::ATUALIZA_FONTES() {
    TCargaTabelas carga(*this);
    try {
        ATUALIZA_FONTE_STN();
        std::shared_ptr<datamodules::ILogDB> log = datamodules::CriaLogDB(Conexao.get());
        log->logDesligado();
        std::size_t i = 0;
        try {
            for (; i < kBlocosEstado; ++i) {
                if (kPosicoesBlocos[i].bloco) kPosicoesBlocos[i].bloco(carga);
                if (i + 1 == kBlocosAntesDeFechar) carga.FechaTabela();
            }
        } catch (...) {
            if (i < kBlocosAntesDeFechar) {
                try {
                    carga.FechaTabela();
                } catch (...) {
                }
            }
            throw;
        }
    } catch (const std::exception& e) {
        try {
            carga.FechaTabela();
        } catch (...) {
        }
        const std::string texto = "Atualizando Fontes \rErro: " + std::string(e.what());
        AnotaErro(texto);
        carga.MostraErro(texto);
    }
    try {
        FechaConexoes();
    } catch (...) {
    }
}

}  // namespace qvor::rules
