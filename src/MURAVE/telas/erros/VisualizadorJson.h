#pragma once
// A read-only JSON text view: JSON colouring, a gutter with line numbers and fold marks (a click on a
// "-" folds the object or array that opens on that line, a "+" unfolds it), a right-edge line at column
// 120, text search, and one range of lines drawn with a background colour (the faulty value).
#include <QColor>
#include <QPlainTextEdit>

namespace qvor::murave::telas {

class TVisualizadorJson : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TVisualizadorJson(QWidget* parent = nullptr);

    void DefineTexto(const QString& texto);
    // Lines first..last (from 1) drawn with the colour; -1 in either clears the range.
    void DestacaLinhas(int primeira, int ultima, const QColor& cor);
    int PrimeiraDestacada() const { return destaqueIni_; }
    int UltimaDestacada() const { return destaqueFim_; }
    // Puts the caret on the line (from 1) and scrolls so that the top line is `topo` (from 1).
    void VaiParaLinha(int linha, int topo);
    int LinhaDoTopo() const;
    // Finds the text from the caret on (wrapping round once); false when it is not there.
    bool Procura(const QString& texto);
    // Folds or unfolds the object or array that opens on the line (from 1); false when none opens there.
    bool AlternaDobra(int linha);
    bool Dobrada(int linha) const;

    static constexpr int kMargemDireita = 120;

    int LarguraMargem() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class TMargemJson;
    void PintaMargem(QPaintEvent* e);
    void CliqueMargem(int y);
    void AtualizaDestaque();
    int FimDoBloco(int linha) const;  // the line that closes what opens on the line; -1 for none

    QWidget* margem_;
    int destaqueIni_ = -1;
    int destaqueFim_ = -1;
    QColor corDestaque_;
};

}  // namespace qvor::murave::telas
