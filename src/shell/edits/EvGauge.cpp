/*
 * Paints a progress gauge whose values and layout arithmetic come from the model m_, while the
 * widget holds the colours, the picture and the percentage switch. Setters pass a change to the
 * model, refit the widget through Ajusta where the change can affect its size, and then ask for a
 * redraw. Painting draws the frame first and then the picture built by Area, which can also be
 * called without a paint event.
 */
#include "shell/edits/EvGauge.h"

#include <QPainter>
#include <QPalette>

namespace qvor::shell {

TEvGauge::TEvGauge(QWidget* parent) : QWidget(parent) {
    // Read before the palette is changed below; the white WindowText set there colours the
    // percentage and, darkened, the single border.
    cor_ = palette().color(QPalette::Button);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    resize(200, 18);
    Ajusta();
}

// Fits the widget to its content under auto-size: boxes change only the width, a picture sets both
// sides, and a bar or null picture leaves the size alone. On a visible widget resize() runs
// resizeEvent at once, which calls back here; ajustando_ stops that recursion.
void TEvGauge::Ajusta() {
    if (!m_.autoSize || ajustando_) return;
    ajustando_ = true;
    int i = m_.Recuo();
    if (m_.estilo == TEvGaugeStyle::gsBoxes) {
        int w = m_.LarguraAjustada(width());
        if (w != width()) resize(w, height());
    } else if (m_.estilo == TEvGaugeStyle::gsImage && !imagem_.isNull()) {
        // The inset counts on both sides: a 100 x 20 picture with an inset of 3 gives 106 x 26.
        resize(imagem_.width() + 2 * i, imagem_.height() + 2 * i);
    }
    ajustando_ = false;
}

void TEvGauge::SetAutoSize(bool v) {
    if (v == m_.autoSize) return;
    m_.autoSize = v;
    if (v) Ajusta();
}

void TEvGauge::SetAlinhamentoLivre(bool livre) { m_.alinhamentoLivre = livre; }

void TEvGauge::SetBevelStyle(TEvGaugeBevel v) {
    if (v == m_.bevel) return;
    m_.bevel = v;
    Ajusta();
    update();
}

void TEvGauge::SetBorderSingle(bool v) {
    if (v == m_.bordaSimples) return;
    m_.bordaSimples = v;
    Ajusta();
    update();
}

void TEvGauge::SetBoxColor(const QColor& c) {
    if (c == boxColor_) return;
    boxColor_ = c;
    update();
}

void TEvGauge::SetColor(const QColor& c) {
    cor_ = c;
    update();
}

void TEvGauge::SetBoxNumber(int n) {
    if (!m_.SetBoxNumber(n)) return;
    // With auto-size the width follows the boxes; otherwise the width stays and is handed to the
    // model.
    if (m_.autoSize) Ajusta();
    else m_.AjustaQuantidadeCaixas(width());
    update();
}

void TEvGauge::SetBoxSpace(int n) {
    if (!m_.SetBoxSpace(n)) return;
    Ajusta();
    update();
}

void TEvGauge::SetGaugeStyle(TEvGaugeStyle v) {
    if (v == m_.estilo) return;
    m_.estilo = v;
    Ajusta();
    update();
}

void TEvGauge::SetImage(const QImage& img) {
    imagem_ = img;
    Ajusta();
    update();
}

void TEvGauge::SetMargin(int n) {
    if (!m_.SetMargin(n)) return;
    Ajusta();
    update();
}

void TEvGauge::SetMaxValue(int v) {
    if (m_.SetMaxValue(v)) update();
}

void TEvGauge::SetMinValue(int v) {
    if (m_.SetMinValue(v)) update();
}

void TEvGauge::SetProgress(int v) {
    // repaint() draws immediately, so progress shows even while a long task keeps the event loop
    // from running; update() would wait for it.
    if (m_.SetProgress(v)) repaint();
}

void TEvGauge::SetShowPercent(bool v) {
    if (v == showPercent_) return;
    showPercent_ = v;
    update();
}

void TEvGauge::Add(int valor) {
    m_.Add(valor);
    repaint();
}

void TEvGauge::Initialize(int minimo, int maximo) {
    m_.Initialize(minimo, maximo);
    repaint();
}

QImage TEvGauge::Area() const {
    int i = m_.Recuo();
    // At least one pixel each way, since QPainter cannot paint on an empty image.
    QSize tam(std::max(1, width() - 2 * i), std::max(1, height() - 2 * i));
    QImage img(tam, QImage::Format_ARGB32);
    img.fill(cor_);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(boxColor_);
    const float f = m_.Fracao();
    switch (m_.estilo) {
        case TEvGaugeStyle::gsBoxes: {
            int lc = m_.LarguraCaixa(width());
            int n = m_.CaixasPreenchidas();
            for (int k = 0, x = 0; k < n; ++k, x += lc + m_.BoxSpace()) p.drawRect(x, 0, lc, tam.height());
            break;
        }
        case TEvGaugeStyle::gsBar:
            p.drawRect(0, 0, m_.LarguraBarra(tam.width()), tam.height());
            break;
        case TEvGaugeStyle::gsImage:
            if (!imagem_.isNull()) {
                // Reveals rather than shrinks: at half progress, the left 50 columns of a
                // 100-pixel picture are scaled to the bar's width.
                int lp = static_cast<int>(std::nearbyint(imagem_.width() * static_cast<double>(f)));
                QRect alvo(0, 0, m_.LarguraBarra(tam.width()), tam.height());
                p.drawImage(alvo, imagem_, QRect(0, 0, lp, imagem_.height()));
            }
            break;
    }
    if (showPercent_) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(QPoint(0, 0), tam), Qt::AlignCenter, QString::fromStdString(m_.TextoPercentual()));
    }
    return img;
}

void TEvGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    if (m_.bordaSimples) {
        p.setPen(palette().color(QPalette::WindowText).darker());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (m_.bevel != TEvGaugeBevel::bvNone) {
        QColor sombra = palette().color(QPalette::Dark), luz = palette().color(QPalette::Light);
        // Dark top and left edges look sunken; swapping the two colours makes the frame look
        // raised.
        if (m_.bevel == TEvGaugeBevel::bvRaised) std::swap(sombra, luz);
        p.setPen(sombra);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(luz);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    int i = m_.Recuo();
    // Drawn last, so the inset must cover the border and bevel or the picture would overwrite
    // them.
    p.drawImage(i, i, Area());
}

void TEvGauge::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Ajusta();
}

}  // namespace qvor::shell
