/*
 * Shows JSON text with colouring, a gutter and a highlighted line range. The gutter widget owns no
 * state: it passes painting and clicks back to the view, which works out fold ranges from the
 * text's indentation and keeps the folded state in the visibility of the text blocks. Lines count
 * from 1 in the methods, while Qt's blocks count from 0, hence the repeated "- 1" and "+ 1". The
 * highlight range is stored apart from the text and applied again whenever either changes.
 */
#include "MURAVE/telas/erros/VisualizadorJson.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace qvor::murave::telas {

// The gutter: line numbers and fold marks.
class TMargemJson : public QWidget {
public:
    explicit TMargemJson(TVisualizadorJson* v) : QWidget(v), v_(v) { setObjectName(QStringLiteral("margemJson")); }
    QSize sizeHint() const override { return QSize(v_->LarguraMargem(), 0); }

protected:
    void paintEvent(QPaintEvent* e) override { v_->PintaMargem(e); }
    void mousePressEvent(QMouseEvent* e) override { v_->CliqueMargem(static_cast<int>(e->position().y())); }

private:
    TVisualizadorJson* v_;
};

namespace {

// Member names, texts, numbers and the literals in colours of their own.
class TRealceJson : public QSyntaxHighlighter {
public:
    explicit TRealceJson(QTextDocument* d) : QSyntaxHighlighter(d) {}

protected:
    void highlightBlock(const QString& texto) override {
        // A backslash is taken together with the character after it, so an escaped quote does not
        // end the string.
        static const QRegularExpression cadeia(QStringLiteral(R"("(?:[^"\\]|\\.)*")"));
        static const QRegularExpression numero(QStringLiteral(R"(-?\b\d+(?:\.\d+)?(?:[eE][+-]?\d+)?\b)"));
        static const QRegularExpression literal(QStringLiteral(R"(\b(?:true|false|null)\b)"));
        QTextCharFormat fNumero, fLiteral, fNome, fTexto;
        fNumero.setForeground(QColor(9, 134, 88));
        fLiteral.setForeground(QColor(0, 0, 255));
        fNome.setForeground(QColor(163, 21, 21));
        fTexto.setForeground(QColor(4, 81, 165));
        for (auto it = numero.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), fNumero);
        }
        for (auto it = literal.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), fLiteral);
        }
        // Strings come last so that their format replaces that of numbers or literals found inside
        // them, as in "lote 12 true".
        for (auto it = cadeia.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            const int fim = static_cast<int>(m.capturedEnd());
            int k = fim;
            while (k < texto.size() && texto[k] == QLatin1Char(' ')) ++k;
            // A string followed by a colon, with or without spaces between, is a member name: in
            // "a": "b" the first gets the name colour and the second the text colour.
            const bool nome = k < texto.size() && texto[k] == QLatin1Char(':');
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), nome ? fNome : fTexto);
        }
    }
};

// What a line opens at its end ("{" or "["), 0 for nothing.
QChar Abre(const QString& linha) {
    // Looks at the last character alone: a line ending in "itens": [ opens an array, while one
    // ending in {} or [1], opens nothing.
    const QString t = linha.trimmed();
    if (t.endsWith(QLatin1Char('{'))) return QLatin1Char('{');
    if (t.endsWith(QLatin1Char('['))) return QLatin1Char('[');
    return QChar();
}

// Counts leading spaces; a tab ends the count.
int Recuo(const QString& linha) {
    int n = 0;
    while (n < linha.size() && linha[n] == QLatin1Char(' ')) ++n;
    return n;
}

}  // namespace

TVisualizadorJson::TVisualizadorJson(QWidget* parent) : QPlainTextEdit(parent), margem_(new TMargemJson(this)) {
    setObjectName(QStringLiteral("visualizadorJson"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(9);
    setFont(f);
    // The document owns the highlighter and frees it.
    new TRealceJson(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(LarguraMargem(), 0, 0, 0); });
    // A scroll by dy pixels shifts the gutter along with the text; with dy 0 the changed strip is
    // repainted instead.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
        if (dy)
            margem_->scroll(0, dy);
        else
            margem_->update(0, r.y(), margem_->width(), r.height());
    });
    setViewportMargins(LarguraMargem(), 0, 0, 0);
}

// Room for at least three digits, so the width stays put up to 999 lines and grows at 1000. The
// fixed 18 pixels hold the fold mark and the spacing.
int TVisualizadorJson::LarguraMargem() const {
    int digitos = 1;
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10) ++digitos;
    return 18 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digitos);
}

void TVisualizadorJson::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    const QRect c = contentsRect();
    // Fills the strip that setViewportMargins keeps free to the left of the text.
    margem_->setGeometry(QRect(c.left(), c.top(), LarguraMargem(), c.height()));
}

void TVisualizadorJson::paintEvent(QPaintEvent* e) {
    QPlainTextEdit::paintEvent(e);
    // the right edge
    QPainter p(viewport());
    // Adding the content offset makes the line move with the text when it is scrolled sideways.
    const int x = static_cast<int>(contentOffset().x() + document()->documentMargin() +
                                   fontMetrics().horizontalAdvance(QLatin1Char('9')) * kMargemDireita);
    p.setPen(QColor(192, 192, 192));
    p.drawLine(x, 0, x, viewport()->height());
}

void TVisualizadorJson::PintaMargem(QPaintEvent* e) {
    QPainter p(margem_);
    p.fillRect(e->rect(), QColor(240, 240, 240));
    const int altura = fontMetrics().height();
    p.setPen(QColor(120, 120, 120));
    for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
        // Folded lines are skipped but keep their numbers, so the numbering jumps over a fold.
        if (!b.isVisible()) continue;
        const int top = static_cast<int>(blockBoundingGeometry(b).translated(contentOffset()).top());
        if (top > e->rect().bottom()) break;
        const int linha = b.blockNumber() + 1;
        p.drawText(0, top, margem_->width() - 14, altura, Qt::AlignRight, QString::number(linha));
        // An opening line directly followed by its closing line has nothing to hide and gets no
        // mark.
        if (FimDoBloco(linha) > linha + 1)
            p.drawText(margem_->width() - 12, top, 10, altura, Qt::AlignCenter,
                       Dobrada(linha) ? QStringLiteral("+") : QStringLiteral("-"));
    }
}

// The gutter and the viewport share the same top, so y serves for both. A click anywhere on the
// gutter's row toggles the fold, not just on the mark.
void TVisualizadorJson::CliqueMargem(int y) {
    const QTextCursor c = cursorForPosition(QPoint(0, y));
    AlternaDobra(c.block().blockNumber() + 1);
}

int TVisualizadorJson::FimDoBloco(int linha) const {
    const QTextBlock b = document()->findBlockByNumber(linha - 1);
    if (!b.isValid()) return -1;
    const QChar a = Abre(b.text());
    if (a.isNull()) return -1;
    const QChar fecha = a == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char(']');
    const int recuo = Recuo(b.text());
    for (QTextBlock n = b.next(); n.isValid(); n = n.next()) {
        const QString t = n.text();
        if (Recuo(t) == recuo && t.trimmed().startsWith(fecha)) return n.blockNumber() + 1;
    }
    return -1;
}

// No list of folds is kept: a line counts as folded when the line after it is hidden.
bool TVisualizadorJson::Dobrada(int linha) const {
    const QTextBlock b = document()->findBlockByNumber(linha);  // the line after it
    return b.isValid() && !b.isVisible();
}

bool TVisualizadorJson::AlternaDobra(int linha) {
    const int fim = FimDoBloco(linha);
    if (fim <= linha + 1) return false;
    const bool mostrar = Dobrada(linha);
    for (int l = linha + 1; l < fim; ++l) {
        QTextBlock b = document()->findBlockByNumber(l - 1);
        b.setVisible(mostrar);
    }
    // Changing a block's visibility does not lay the text out again by itself; marking the
    // contents dirty does.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
    margem_->update();
    return true;
}

void TVisualizadorJson::DefineTexto(const QString& texto) {
    setPlainText(texto);
    // The stored range survives a change of text, so its selections are rebuilt on the new blocks.
    AtualizaDestaque();
}

void TVisualizadorJson::DestacaLinhas(int primeira, int ultima, const QColor& cor) {
    destaqueIni_ = primeira;
    destaqueFim_ = ultima;
    corDestaque_ = cor;
    AtualizaDestaque();
}

void TVisualizadorJson::AtualizaDestaque() {
    QList<QTextEdit::ExtraSelection> sels;
    if (destaqueIni_ != -1 && destaqueFim_ != -1) {
        for (int l = destaqueIni_; l <= destaqueFim_; ++l) {
            const QTextBlock b = document()->findBlockByNumber(l - 1);
            // A range reaching past the last line is cut there.
            if (!b.isValid()) break;
            QTextEdit::ExtraSelection s;
            s.format.setBackground(corDestaque_);
            // Paints the full width of the line; this works with a cursor that has no selection.
            s.format.setProperty(QTextFormat::FullWidthSelection, true);
            s.cursor = QTextCursor(b);
            sels.append(s);
        }
    }
    setExtraSelections(sels);
}

void TVisualizadorJson::VaiParaLinha(int linha, int topo) {
    const QTextBlock b = document()->findBlockByNumber(qMax(1, linha) - 1);
    // The caret goes first because moving it may scroll the view; the scroll bar then sets the
    // final top line.
    if (b.isValid()) setTextCursor(QTextCursor(b));
    verticalScrollBar()->setValue(qMax(0, topo - 1));
}

int TVisualizadorJson::LinhaDoTopo() const { return firstVisibleBlock().blockNumber() + 1; }

bool TVisualizadorJson::Procura(const QString& texto) {
    if (texto.isEmpty()) return false;
    if (find(texto)) return true;
    // The search restarts from the beginning after failing from the caret. Since a hit becomes the
    // selection, repeating the call walks from one hit to the next. When the text is nowhere, the
    // caret stays at the start.
    QTextCursor inicio(document());
    setTextCursor(inicio);
    return find(texto);
}

}  // namespace qvor::murave::telas
