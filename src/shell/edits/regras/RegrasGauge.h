#pragma once
// The progress gauge's properties and geometry, without widgets: acceptance rules of every property,
// the fraction, the filled boxes, the bar width, the percentage text and the fitted size.
#include <string>

namespace qvor::shell::regras {

enum class TEvGaugeStyle { gsBoxes, gsBar, gsImage };
enum class TEvGaugeBevel { bvLowered, bvNone, bvRaised };

class GaugeModelo {
public:
    // Property writes; a value outside the accepted range is ignored. Each answers whether it changed.
    bool SetBoxNumber(int n);
    bool SetBoxSpace(int n);
    bool SetMargin(int n);
    bool SetMaxValue(int v);
    bool SetMinValue(int v);
    bool SetProgress(int v);  // clamped to MinValue..MaxValue
    void Initialize(int minimo, int maximo);
    void Add(int v) { SetProgress(progress_ + v); }

    int BoxNumber() const { return boxNumber_; }
    int BoxSpace() const { return boxSpace_; }
    int Margin() const { return margin_; }
    int MaxValue() const { return max_; }
    int MinValue() const { return min_; }
    int Progress() const { return progress_; }

    TEvGaugeStyle estilo = TEvGaugeStyle::gsBoxes;
    TEvGaugeBevel bevel = TEvGaugeBevel::bvLowered;
    bool bordaSimples = false;
    bool autoSize = true;
    bool alinhamentoLivre = true;  // Align none, left or right (the width may be fitted)

    // Margin + 1 with a bevel + 1 with a single border.
    int Recuo() const;
    float Fracao() const;
    int LarguraCaixa(int larguraCliente) const;
    int LarguraCaixa(int larguraCliente, int boxNumber) const;
    // Boxes filled (halves round to even).
    int CaixasPreenchidas() const;
    int LarguraBarra(int larguraArea) const;
    std::string TextoPercentual() const;
    // The fitted width for gsBoxes (the same width when no fit applies).
    int LarguraAjustada(int larguraCliente) const;
    // BoxNumber without AutoSize: the number of boxes that fill the width.
    void AjustaQuantidadeCaixas(int largura);

private:
    int boxNumber_ = 20;
    int boxSpace_ = 1;
    int margin_ = 1;
    int max_ = 100;
    int min_ = 0;
    int progress_ = 20;
};

}  // namespace qvor::shell::regras
