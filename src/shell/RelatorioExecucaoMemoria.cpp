/*
 * Stores the latest label, bars, page, timer and button state of a run, together with its file
 * rows and memo lines, for reading back later. The run writes through the interface methods while
 * other threads may read through the getters, and one mutex guards all the fields. Each method
 * takes that mutex itself and it is not recursive, so a method here must not call another one
 * while holding it.
 */
#include "shell/RelatorioExecucaoMemoria.h"

namespace qvor::shell {

using Trava = std::lock_guard<std::mutex>;

void RelatorioExecucaoMemoria::DefineLabel(const std::string& texto) {
    Trava t(mx_);
    label_ = texto;
}

void RelatorioExecucaoMemoria::AdicionaLinhaArquivo(int indice, const LinhaArquivo& linha) {
    Trava t(mx_);
    if (indice < 0) return;
    // The list grows to reach the index, so rows may arrive out of order: index 3 on a list of one
    // row makes four, with rows 1 and 2 left at their defaults. An index already present is
    // overwritten.
    if (static_cast<size_t>(indice) >= linhas_.size()) linhas_.resize(static_cast<size_t>(indice) + 1);
    linhas_[static_cast<size_t>(indice)] = linha;
}

void RelatorioExecucaoMemoria::AlteraEstadoLinha(int indice, int estado) {
    Trava t(mx_);
    // An index outside the list is ignored, so a late change to a row removed by LimpaTela has no
    // effect.
    if (indice >= 0 && static_cast<size_t>(indice) < linhas_.size()) linhas_[static_cast<size_t>(indice)].estado = estado;
}

void RelatorioExecucaoMemoria::AlteraNomeLinha(int indice, const std::string& nome) {
    Trava t(mx_);
    if (indice >= 0 && static_cast<size_t>(indice) < linhas_.size()) linhas_[static_cast<size_t>(indice)].nome = nome;
}

void RelatorioExecucaoMemoria::DefineBarra(Barra barra, EstadoBarra estado) {
    Trava t(mx_);
    // Progresso is slot 0 and Progtotal slot 1; EstadoDaBarra must use the same mapping.
    barras_[barra == Barra::Progresso ? 0 : 1] = estado;
}

void RelatorioExecucaoMemoria::AdicionaLinhaMemo(const std::string& texto) {
    Trava t(mx_);
    memo_.push_back(texto);
}

// Empties the memo and the rows; label, bars, page and timer keep their values.
void RelatorioExecucaoMemoria::LimpaTela() {
    Trava t(mx_);
    memo_.clear();
    linhas_.clear();
}

void RelatorioExecucaoMemoria::MostraAba(int indice) {
    Trava t(mx_);
    aba_ = indice;
}

void RelatorioExecucaoMemoria::TimerAtivo(bool ativa, const std::string& horaInicio) {
    Trava t(mx_);
    timer_ = ativa;
    // Stopping keeps the last start time, so it can still be read after the run ends.
    if (ativa) horaInicio_ = horaInicio;
}

void RelatorioExecucaoMemoria::MostraBotaoGerar(bool mostrar) {
    Trava t(mx_);
    botaoGerar_ = mostrar;
}

bool RelatorioExecucaoMemoria::ParteMarcada(int parte) const {
    Trava t(mx_);
    // No part counts as checked until MarcaParte adds it.
    return partes_.count(parte) != 0;
}

void RelatorioExecucaoMemoria::ProcessaMensagens() {
    Trava t(mx_);
    ++mensagens_;
}

void RelatorioExecucaoMemoria::MarcaParte(int parte, bool marcada) {
    Trava t(mx_);
    if (marcada)
        partes_.insert(parte);
    else
        partes_.erase(parte);
}

std::string RelatorioExecucaoMemoria::Label() const {
    Trava t(mx_);
    return label_;
}
// Returns a copy made under the lock, so the caller can go through the rows while the run keeps
// adding more.
std::vector<LinhaArquivo> RelatorioExecucaoMemoria::Linhas() const {
    Trava t(mx_);
    return linhas_;
}
std::vector<std::string> RelatorioExecucaoMemoria::Memo() const {
    Trava t(mx_);
    return memo_;
}
EstadoBarra RelatorioExecucaoMemoria::EstadoDaBarra(Barra barra) const {
    Trava t(mx_);
    return barras_[barra == Barra::Progresso ? 0 : 1];
}
int RelatorioExecucaoMemoria::Aba() const {
    Trava t(mx_);
    return aba_;
}
bool RelatorioExecucaoMemoria::Timer() const {
    Trava t(mx_);
    return timer_;
}
std::string RelatorioExecucaoMemoria::HoraInicio() const {
    Trava t(mx_);
    return horaInicio_;
}
bool RelatorioExecucaoMemoria::BotaoGerarVisivel() const {
    Trava t(mx_);
    return botaoGerar_;
}
int RelatorioExecucaoMemoria::MensagensProcessadas() const {
    Trava t(mx_);
    return mensagens_;
}

}  // namespace qvor::shell
