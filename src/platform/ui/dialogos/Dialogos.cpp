/*
 * Keeps the process-wide pointer to the presenter in force and implements the two presenters that
 * need no Qt. Callers get a presenter from ApresentadorAtual and pass it a request; while the
 * pointer is null, the console one answers at once. The scripted one records the request, then
 * takes its answer from its queue. The pointer does not own its target, so an installed presenter
 * must live until it is replaced.
 */
#include "platform/ui/dialogos/Dialogos.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

#include <atomic>
#include <iostream>

namespace qvor::ui {

// Mapped by name because the numbers differ: Botao::Sim is 0 but ResultadoModal::Sim is 6, so a
// cast would give the wrong answer.
ResultadoModal ResultadoDoBotao(Botao b) {
    switch (b) {
        case Botao::Sim: return ResultadoModal::Sim;
        case Botao::Nao: return ResultadoModal::Nao;
        case Botao::OK: return ResultadoModal::OK;
        case Botao::Cancelar: return ResultadoModal::Cancelar;
        case Botao::Abortar: return ResultadoModal::Abortar;
        case Botao::Repetir: return ResultadoModal::Repetir;
        case Botao::Ignorar: return ResultadoModal::Ignorar;
        case Botao::Todos: return ResultadoModal::Todos;
        case Botao::NaoParaTodos: return ResultadoModal::NaoParaTodos;
        case Botao::SimParaTodos: return ResultadoModal::SimParaTodos;
        case Botao::Ajuda: return ResultadoModal::Ajuda;
        case Botao::Fechar: return ResultadoModal::Fechar;
    }
    return ResultadoModal::Nenhum;
}

namespace {

class ApresentadorConsole : public IDialogos {
public:
    ResultadoModal Mostrar(const PedidoDialogo& p) override {
        std::cerr << "[" << p.titulo << "] " << p.texto << '\n';
        return ResultadoDoBotao(p.padrao);
    }
};

ApresentadorConsole& Console() {
    static ApresentadorConsole c;
    return c;
}

std::atomic<IDialogos*> g_atual{nullptr};

}  // namespace

IDialogos& ApresentadorAtual() {
    IDialogos* p = g_atual.load();
    return p ? *p : Console();
}

// Swapping in one atomic step returns exactly the presenter replaced, which ApresentadorTemporario
// puts back when it ends.
IDialogos* DefineApresentador(IDialogos* p) { return g_atual.exchange(p); }

// Five lines give 5 * 25 + 50 = 175 high and 520 wide. In a work area 200 high only 150 is
// available, so the result becomes 900 by 150.
TamanhoCliente TamanhoDialogoSimples(int linhas, int alturaAreaTrabalho) {
    TamanhoCliente t;
    t.altura = linhas * 25 + 50;
    if (t.altura < 90) t.altura = 90;
    if (linhas >= 10) t.largura = 700;
    else if (linhas >= 6) t.largura = 570;
    else if (linhas >= 4) t.largura = 520;
    else t.largura = 470;
    if (alturaAreaTrabalho - 50 < t.altura) {
        t.largura = 900;
        t.altura = alturaAreaTrabalho - 50;
    }
    return t;
}

// ---------------------------------------------------------------------------------------------------------

ResultadoModal ApresentadorRoteirizado::Mostrar(const PedidoDialogo& pedido) {
    std::lock_guard lk(mx_);
    pedidos_.push_back(pedido);
    if (!fila_.empty()) {
        ResultadoModal r = fila_.front();
        fila_.pop_front();
        return r;
    }
    if (respostaPadrao) return *respostaPadrao;
    return ResultadoDoBotao(pedido.padrao);
}

// Returning the object allows chaining: Responde(a).Responde(b) answers a, then b.
ApresentadorRoteirizado& ApresentadorRoteirizado::Responde(ResultadoModal r) {
    std::lock_guard lk(mx_);
    fila_.push_back(r);
    return *this;
}

// Returns a copy, so the caller can read it after the lock is released.
std::vector<PedidoDialogo> ApresentadorRoteirizado::Pedidos() const {
    std::lock_guard lk(mx_);
    return pedidos_;
}

std::size_t ApresentadorRoteirizado::Quantidade() const {
    std::lock_guard lk(mx_);
    return pedidos_.size();
}

PedidoDialogo ApresentadorRoteirizado::Ultimo() const {
    std::lock_guard lk(mx_);
    return pedidos_.empty() ? PedidoDialogo{} : pedidos_.back();
}

// `respostaPadrao` is kept, so it still answers after a clear.
void ApresentadorRoteirizado::Limpa() {
    std::lock_guard lk(mx_);
    pedidos_.clear();
    fila_.clear();
}

}  // namespace qvor::ui
