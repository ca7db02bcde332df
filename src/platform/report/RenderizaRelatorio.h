// Lays a report out on pages and paints them with QPainter on any paged device (PDF writer, printer).
// The layout is also available as a list of drawings per page, in millimetres from the paper's
// top-left corner, so that callers and tests can see what each page carries. Bands print in this
// order: page header, title, for each record the footers and headers of the groups that break and the
// detail, the summary, and the page footer at the bottom of each page; a body band that does not fit
// above the page footer starts a new page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/report/Relatorio.h"

class QPagedPaintDevice;
class QImage;

namespace qvor::report {

struct Desenho {
    // Retangulo: an outline; Forma: a filled rectangle in `cor`.
    enum class Tipo { Texto, Linha, Retangulo, Imagem, Forma };
    Tipo tipo = Tipo::Texto;
    double x = 0, y = 0, largura = 0, altura = 0;   // mm
    std::string texto;
    Fonte fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool quebraLinha = false;
    bool quebraCaracter = false;
    double espessura = 0.25;   // points, rectangles
    uint32_t cor = 0;          // 0xRRGGBB, shapes
    std::string imagem;
    std::string item;          // the item's name
};

struct Pagina {
    std::vector<Desenho> desenhos;
};

// Every page of the report with its drawings (sums, counts and page variables resolved).
std::vector<Pagina> PaginaRelatorio(Relatorio& r);
// Paints the pages on the device: A4 in the report's orientation, no device margins.
int RenderizaRelatorio(Relatorio& r, QPagedPaintDevice& dispositivo);
// One page as an image at `dpi` (previews); a null image when the page does not exist.
QImage ImagemPagina(Relatorio& r, int pagina, double dpi);

// Measures, in millimetres.
double LarguraTextoMm(const Fonte& f, const std::string& texto);
double AlturaLinhaMm(const Fonte& f);
double AlturaTextoMm(const Fonte& f, const std::string& texto, double larguraMm, bool quebraCaracter);

// All texts of a page in drawing order (for messages and tests).
std::vector<std::string> TextosDaPagina(const Pagina& p);

}  // namespace qvor::report
