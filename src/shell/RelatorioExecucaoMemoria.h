#pragma once
// A run report kept in memory: records everything a generation run shows, in order, so that tests and
// headless callers can read it afterwards. Safe to call from several threads.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "shell/RelatorioExecucao.h"

namespace qvor::shell {

class RelatorioExecucaoMemoria final : public IRelatorioExecucao {
public:
    void DefineLabel(const std::string& texto) override;
    void AdicionaLinhaArquivo(int indice, const LinhaArquivo& linha) override;
    void AlteraEstadoLinha(int indice, int estado) override;
    void AlteraNomeLinha(int indice, const std::string& nome) override;
    void DefineBarra(Barra barra, EstadoBarra estado) override;
    void AdicionaLinhaMemo(const std::string& texto) override;
    void LimpaTela() override;
    void MostraAba(int indice) override;
    void TimerAtivo(bool ativa, const std::string& horaInicio) override;
    void MostraBotaoGerar(bool mostrar) override;
    bool ParteMarcada(int parte) const override;
    void ProcessaMensagens() override;

    // The parts reported as checked.
    void MarcaParte(int parte, bool marcada = true);

    std::string Label() const;
    std::vector<LinhaArquivo> Linhas() const;
    std::vector<std::string> Memo() const;
    EstadoBarra EstadoDaBarra(Barra barra) const;
    int Aba() const;
    bool Timer() const;
    std::string HoraInicio() const;
    bool BotaoGerarVisivel() const;
    int MensagensProcessadas() const;

private:
    mutable std::mutex mx_;
    std::string label_;
    std::vector<LinhaArquivo> linhas_;
    std::vector<std::string> memo_;
    EstadoBarra barras_[2];
    int aba_ = 0;
    bool timer_ = false;
    std::string horaInicio_;
    bool botaoGerar_ = true;
    int mensagens_ = 0;
    std::set<int> partes_;
};

}  // namespace qvor::shell
