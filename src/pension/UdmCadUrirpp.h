// TdmCadUrirpp: the monthly movements of the investment funds (TABFUNDOINVESTMOV): the list of the
// partition's movements, the current movement, the leave-control rules, the save checks raising their
// message with the number of the failed check (ErroID), deletion and cancel. No widgets: the screen
// hands over its month box index and shows the fund label this module composes.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "DataModules/UInterceptadores.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

// The month names of the month boxes, "01" to "12" ("JUNHO " with its blank).
const std::string& NomeMes(int mes);

// A refused save: the message and the failed check's number.
class ErroSalvarMovimento : public std::runtime_error {
public:
    ErroSalvarMovimento(const std::string& m, int id) : std::runtime_error(m), ErroID(id) {}
    int ErroID;
};

// The fund of a movement, read for the fund edit.
struct TFundoMovimento {
    int64_t codfi = 0;
    std::string cod_tce, nomefundo;
    std::optional<int> rendafixa;
};

// What leaving the fund edit found.
enum class TResultadoFundo { Vazio, NaoEncontrado, ForaResolucao, SemRisco, ComRisco };

class TdmCadUrirpp {
public:
    explicit TdmCadUrirpp(datamodules::TDM& dm);
    TdmCadUrirpp(const TdmCadUrirpp&) = delete;
    TdmCadUrirpp& operator=(const TdmCadUrirpp&) = delete;

    datamodules::TQueryPrograma CdsLista, CdsMov, QrAux;
    // The fund label's text ("Cód.Murave :" + court code + "-" + name, or empty).
    std::string lblnomefundo;
    // The month box's item index (-1: none chosen), handed over by the screen.
    int EdMesIndice = -1;

    void AbreCDS();
    void CdsListaAfterScroll();
    bool Incluir();
    // Checks and saves; raises ErroSalvarMovimento with the failed check's message and number.
    bool Salvar(int& ErroID);
    // Asks and deletes the current movement.
    void Excluir();
    void Cancelar();
    std::string getMesRef() const;
    bool Posiciona(int64_t codmov);

    // The partition's fund with that number.
    std::optional<TFundoMovimento> LeFundo(const std::string& codfi);
    // Leaving the fund edit: the label, the classification message and the risk fields.
    TResultadoFundo SaiFundo();
    // Leaving the value-at-risk edit: false (after the warning) when outside 0 to 100.
    bool SaiValorRisco();
    // Leaving the month box in fiscal year 2015: false (after the warning) before October.
    bool SaiMes();
    // Leaving "Outros Valores Recebidos?": true when the description and value may be typed.
    bool SaiOutrosValores();
    // Whether opening the screen shows the reclassification first (fiscal year 2018 with old funds).
    bool PrecisaReclassificar();
    int Exercicio() const;

private:
    std::string Filtro(const std::string& alias, const std::string& conj) const;
    void AbreMov(int64_t codmov);
    datamodules::TDM& dm_;
};

}  // namespace qvor::pension
