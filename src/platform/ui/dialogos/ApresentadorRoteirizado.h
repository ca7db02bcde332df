#pragma once
// A scripted presenter for tests: records every request and answers from a queue of results.
// With the queue empty it answers `respostaPadrao` when set, otherwise the default button's result.

#include "platform/ui/dialogos/Dialogos.h"

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace qvor::ui {

class ApresentadorRoteirizado : public IDialogos {
public:
    ResultadoModal Mostrar(const PedidoDialogo& pedido) override;

    // Queues the next answers, in order.
    ApresentadorRoteirizado& Responde(ResultadoModal r);
    // The answer once the queue is empty.
    std::optional<ResultadoModal> respostaPadrao;

    std::vector<PedidoDialogo> Pedidos() const;
    std::size_t Quantidade() const;
    PedidoDialogo Ultimo() const;  // the last request (an empty one when none)
    void Limpa();

private:
    mutable std::mutex mx_;
    std::deque<ResultadoModal> fila_;
    std::vector<PedidoDialogo> pedidos_;
};

}  // namespace qvor::ui
