// Widget routines of the general module: grid cell images and opening a sibling program.
#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace qvor::shell::widgets {

// Cell image of a grid column, called from the column's drawing (after the grid's own drawing of the
// cell): only when the column's field equals `campo` (without regard to case), the cell is filled
// white and image `indiceImagem` of the list drawn centred when it fits. Errors never stop the grid.
void DesenhaImagemColunaGrid(QPainter& pintor, const QRect& celula, const QString& campoDaColuna, int indiceImagem,
                             const QList<QPixmap>& imagens, const QString& campo);
// The same for the second kind of image list.
void DesenhaImagemColunaGridCx(QPainter& pintor, const QRect& celula, const QString& campoDaColuna, int indiceImagem,
                               const QList<QPixmap>& imagens, const QString& campo);

// Yes/no cell: "S", "SIM", "TRUE", "VERDADEIRO", "1" draw image 10 of the list; "N", "NAO", "NÃO",
// "FALSE", "FALSO", "0" image 38; any other value nothing. The background is `corSelecao` for a
// selected cell, white otherwise.
void DesenhaSimNaoGrid(QPainter& pintor, const QRect& celula, const QString& valor, const QList<QPixmap>& imagens,
                       bool selecionada, const QColor& corSelecao);
// The image index the yes/no cell uses for a value: 10, 38 or -1.
int ImagemSimNao(const QString& valor);

// Starts the sibling program `arquivo` of the executable's folder directly (no shell) with the single
// argument "ok". A missing file is reported by the message "O arquivo <folder><file> não foi
// encontrado!" (caption "ATENÇÃO", information); a failed start by "Não foi possível executar o
// programa <path>!". Answers whether the program was started.
bool AbreExecutavel(const QString& arquivo, const QString& classeJanela);
// The same with the folder given (tests).
bool AbreExecutavelNaPasta(const QString& pasta, const QString& arquivo);
// The same, one program per window class: while the program that this routine last started for the
// class still runs, nothing is started (false); otherwise as AbreExecutavelNaPasta, keeping the
// started process as the class's one.
bool AbreExecutavelUnicoNaPasta(const QString& pasta, const QString& arquivo, const QString& classeJanela);
// The process last started for the window class (0: none), and whether a process still runs.
qint64 ProcessoDaClasse(const QString& classeJanela);
bool ProcessoAtivo(qint64 pid);

}  // namespace qvor::shell::widgets
