/*
 * Holds a progress gauge's settings and computes its geometry from them. The setters keep the
 * minimum strictly below the maximum and the progress between them, and Fracao relies on that; the
 * filled boxes, the bar width and the percentage all scale Fracao.
 */
#include "shell/edits/regras/RegrasGauge.h"

#include <algorithm>
#include <cmath>

namespace qvor::shell::regras {

bool GaugeModelo::SetBoxNumber(int n) {
    if (n < 2 || n > 100 || n == boxNumber_) return false;
    boxNumber_ = n;
    return true;
}

bool GaugeModelo::SetBoxSpace(int n) {
    if (n < 1 || n > 10 || n == boxSpace_) return false;
    boxSpace_ = n;
    return true;
}

bool GaugeModelo::SetMargin(int n) {
    if (n < 0 || n > 9 || n == margin_) return false;
    margin_ = n;
    return true;
}

bool GaugeModelo::SetMaxValue(int v) {
    if (v == max_ || v <= min_) return false;
    max_ = v;
    // The progress is clamped again because the new bound may have cut it off; the result reports
    // the bound's change alone.
    SetProgress(progress_);
    return true;
}

bool GaugeModelo::SetMinValue(int v) {
    if (v == min_ || v >= max_) return false;
    min_ = v;
    SetProgress(progress_);
    return true;
}

bool GaugeModelo::SetProgress(int v) {
    v = std::clamp(v, min_, max_);
    // Compared after clamping, so writing 150 while already at a maximum of 100 reports no change.
    if (v == progress_) return false;
    progress_ = v;
    return true;
}

void GaugeModelo::Initialize(int minimo, int maximo) {
    SetMinValue(minimo);
    SetMaxValue(maximo);
    SetProgress(0);
    progress_ = std::clamp(progress_, min_, max_);
}

int GaugeModelo::Recuo() const {
    return margin_ + (bevel != TEvGaugeBevel::bvNone ? 1 : 0) + (bordaSimples ? 1 : 0);
}

float GaugeModelo::Fracao() const {
    // The setters never let the bounds meet, so the divisor is at least 1.
    return static_cast<float>(progress_ - min_) / static_cast<float>(max_ - min_);
}

int GaugeModelo::LarguraCaixa(int larguraCliente) const { return LarguraCaixa(larguraCliente, boxNumber_); }

int GaugeModelo::LarguraCaixa(int larguraCliente, int n) const {
    int w = larguraCliente - 2 * Recuo() - boxSpace_ * (n - 1);
    return static_cast<int>(std::ceil(static_cast<double>(w) / n));
}

int GaugeModelo::CaixasPreenchidas() const {
    return static_cast<int>(std::nearbyint(static_cast<double>(Fracao()) * boxNumber_));
}

int GaugeModelo::LarguraBarra(int larguraArea) const {
    return static_cast<int>(std::nearbyint(static_cast<double>(larguraArea) * Fracao()));
}

std::string GaugeModelo::TextoPercentual() const {
    return std::to_string(static_cast<int>(std::nearbyint(static_cast<double>(Fracao()) * 100.0))) + "%";
}

int GaugeModelo::LarguraAjustada(int larguraCliente) const {
    if (estilo != TEvGaugeStyle::gsBoxes || !alinhamentoLivre || !autoSize) return larguraCliente;
    int i = Recuo();
    return LarguraCaixa(larguraCliente) * boxNumber_ + 2 * i + boxSpace_ * (boxNumber_ - 1);
}

void GaugeModelo::AjustaQuantidadeCaixas(int largura) {
    double x = static_cast<double>(largura - 2 * Recuo()) / (LarguraCaixa(largura) + boxSpace_);
    int n = static_cast<int>(x);
    // A leftover fraction counts as one more box: 196 / (9 + 1) = 19.6 gives 20.
    if (x - n > 0) ++n;
    boxNumber_ = n;
}

}  // namespace qvor::shell::regras
