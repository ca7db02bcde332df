#pragma once
// The Fase 5 batch list screen, "MURAVE Fase V - Prestação de contas": the batch list frame over the
// batch list of TDmMuraveFase5, with the agreements and their sending history on "Por Convênio", the
// accountability report and the court's message of a sending.
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4.h"

namespace qvor::murave::telas {

// What the screen needs of the program.
struct TContextoTelaLotesFase5 {
    servicos::TPedeLogin pedeLogin;  // the Fase 5 court login
    // The maintenance window of a batch, modal over the screen.
    std::function<void(QWidget* dono, std::int64_t lote)> abreManutencao;
    // The information dialog of a sending's message (empty: TFrmMuraveFase5Informacoes): the message, the
    // document and whether the manual mark is offered.
    std::function<void(QWidget* dono, const std::string& mensagem, std::int64_t doc, bool manual)> abreInformacoes;
};

const TDefinicaoTelaLotes& DefinicaoTelaLotesFase5();
// The colour of a cell of the Fase 5 grids by its column (the situation by its value, case ignored).
std::optional<QColor> CorGradeLotesFase5(const std::string& campo, const std::string& texto);

class TFrmMuraveFase5 : public TFrmMuraveFase4 {
    Q_OBJECT
public:
    TFrmMuraveFase5(servicos::TDmMuraveFase5& dm, TContextoTelaLotesFase5 contexto, QWidget* parent = nullptr);

private:
    TFrmMuraveFase5(servicos::TDmMuraveFase5& dm, TContextoTelaLotesFase5 contexto,
                    std::shared_ptr<QPointer<QWidget>> tela, QWidget* parent);
};

}  // namespace qvor::murave::telas
