#pragma once
// TEvGauge: the progress indicator drawn as boxes, a bar or a revealed picture, optionally with the
// percentage in the middle. Property rules live in regras::GaugeModelo.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "shell/edits/regras/RegrasGauge.h"

namespace qvor::shell {

using regras::TEvGaugeBevel;
using regras::TEvGaugeStyle;

class TEvGauge : public QWidget {
public:
    explicit TEvGauge(QWidget* parent = nullptr);

    const regras::GaugeModelo& Modelo() const { return m_; }

    void SetAutoSize(bool v);
    void SetBevelStyle(TEvGaugeBevel v);
    void SetBorderSingle(bool v);
    void SetBoxColor(const QColor& c);
    void SetBoxNumber(int n);
    void SetBoxSpace(int n);
    void SetGaugeStyle(TEvGaugeStyle v);
    void SetImage(const QImage& img);
    void SetMargin(int n);
    void SetMaxValue(int v);
    void SetMinValue(int v);
    void SetProgress(int v);
    void SetShowPercent(bool v);
    void SetColor(const QColor& c);
    // Docked to the top or bottom (the width then follows the parent and is not fitted).
    void SetAlinhamentoLivre(bool livre);

    int BoxNumber() const { return m_.BoxNumber(); }
    int MaxValue() const { return m_.MaxValue(); }
    int MinValue() const { return m_.MinValue(); }
    int Progress() const { return m_.Progress(); }
    bool ShowPercent() const { return showPercent_; }
    QColor BoxColor() const { return boxColor_; }

    void Add(int valor);
    void Initialize(int minimo, int maximo);
    // The drawing area as painted (the frame excluded), for tests and printing.
    QImage Area() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Ajusta();
    regras::GaugeModelo m_;
    QColor boxColor_{0, 0, 128};
    QColor cor_;
    QImage imagem_;
    bool showPercent_ = false;
    bool ajustando_ = false;
};

}  // namespace qvor::shell
