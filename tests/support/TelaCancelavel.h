#pragma once
// A monthly run report kept in memory that presses Cancelar on the run's data module at a chosen moment:
// once the run has processed its pending messages a given number of times, or when a log line satisfies a
// condition (the line is recorded first).
#include <functional>
#include <string>

#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/uDm_Mensais.h"

namespace qvor::test {

class TelaCancelavel final : public monthly::IRelatorioExecucao {
public:
    monthly::RelatorioExecucaoMemoria memoria;
    monthly::TdmMensais* mensais = nullptr;
    int cancelaApos = -1;                                     // processed messages before the cancel (-1: never)
    std::function<bool(const std::string&)> cancelaNaLinha;  // a log line that presses Cancelar
    std::function<void(int)> aCadaMensagem;                  // told the count of processed messages
    std::function<void(bool)> aoRelogio;                     // told when the run's clock starts or stops

    void DefineLabel(const std::string& t) override { memoria.DefineLabel(t); }
    void AdicionaLinhaArquivo(int i, const monthly::LinhaArquivo& l) override { memoria.AdicionaLinhaArquivo(i, l); }
    void AlteraEstadoLinha(int i, int e) override { memoria.AlteraEstadoLinha(i, e); }
    void DefineBarra(monthly::Barra b, monthly::EstadoBarra e) override { memoria.DefineBarra(b, e); }
    void AdicionaLinhaMemo(const std::string& t) override {
        memoria.AdicionaLinhaMemo(t);
        if (cancelaNaLinha && mensais && cancelaNaLinha(t)) mensais->PedeCancelamento();
    }
    void LimpaTela() override { memoria.LimpaTela(); }
    void MostraAba(int i) override { memoria.MostraAba(i); }
    void TimerAtivo(bool a, const std::string& h) override {
        memoria.TimerAtivo(a, h);
        if (aoRelogio) aoRelogio(a);
    }
    void MostraBotaoGerar(bool m) override { memoria.MostraBotaoGerar(m); }
    bool ParteMarcada(int p) const override { return memoria.ParteMarcada(p); }
    void ProcessaMensagens() override {
        memoria.ProcessaMensagens();
        if (cancelaApos >= 0 && memoria.MensagensProcessadas() >= cancelaApos && mensais) mensais->PedeCancelamento();
        if (aCadaMensagem) aCadaMensagem(memoria.MensagensProcessadas());
    }
};

}  // namespace qvor::test
