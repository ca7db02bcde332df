// The run report of a monthly writer's test, kept in memory, with a cancel asked once the run has processed
// its messages `cancelaApos` times (-1: never).
#pragma once

#include <string>

#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/uDm_Mensais.h"

namespace qvor::test {

// Wraps `memoria` instead of deriving from it: calls go straight through, and ProcessaMensagens
// alone adds behaviour. A test reads what the run reported from `memoria`.
class RelatorioCancelavel final : public monthly::IRelatorioExecucao {
public:
    monthly::RelatorioExecucaoMemoria memoria;
    // Borrowed, not owned; it must outlive the run that uses this report. While it is null no
    // cancel is asked, whatever `cancelaApos` says.
    monthly::TdmMensais* mensais = nullptr;
    int cancelaApos = -1;
    void DefineLabel(const std::string& t) override { memoria.DefineLabel(t); }
    void AdicionaLinhaArquivo(int i, const monthly::LinhaArquivo& l) override { memoria.AdicionaLinhaArquivo(i, l); }
    void AlteraEstadoLinha(int i, int e) override { memoria.AlteraEstadoLinha(i, e); }
    void DefineBarra(monthly::Barra b, monthly::EstadoBarra e) override { memoria.DefineBarra(b, e); }
    void AdicionaLinhaMemo(const std::string& t) override { memoria.AdicionaLinhaMemo(t); }
    void LimpaTela() override { memoria.LimpaTela(); }
    void MostraAba(int i) override { memoria.MostraAba(i); }
    void TimerAtivo(bool a, const std::string& h) override { memoria.TimerAtivo(a, h); }
    void MostraBotaoGerar(bool m) override { memoria.MostraBotaoGerar(m); }
    bool ParteMarcada(int p) const override { return memoria.ParteMarcada(p); }
    void ProcessaMensagens() override {
        memoria.ProcessaMensagens();
        // The count is read after forwarding, so the call just made is already in memoria's state.
        // With >= the request repeats on later calls once the threshold is reached.
        if (cancelaApos >= 0 && memoria.MensagensProcessadas() >= cancelaApos && mensais) mensais->PedeCancelamento();
    }
};

}  // namespace qvor::test
