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
    // Texts: the kind of item that printed them, and the value behind the text for outputs that keep
    // types (spreadsheets): numbers of data fields, sums and counts (`numerico`, with the item's display
    // format), dates and times of data fields and of the print's date and time variables (`tempo`, `numero`
    // the date-time serial).
    TipoItem origem = TipoItem::Rotulo;
    bool numerico = false;
    bool inteiro = false;
    double numero = 0;
    ValorCampo::Tempo tempo = ValorCampo::Tempo::Nenhum;
    std::string formato;
};

struct Pagina {
    std::vector<Desenho> desenhos;
    std::string nome;   // spreadsheet sheets: the sheet's name (see FolhasPlanilha)
};

// Every page of the report with its drawings (sums, counts and page variables resolved).
std::vector<Pagina> PaginaRelatorio(Relatorio& r);
// The report laid out for a spreadsheet: no page breaks, one "page" per sheet. Without groups one sheet
// named after the report; with groups one sheet per occurrence of the outermost group, named after its
// value. Each sheet begins with the page header and ends with the page footer; the title follows the
// first sheet's header (as on the first page) and the summary closes the last sheet. Page variables tell
// the printed report's pages, as its preview shows them: the page where the band's record prints, of the
// printed pages.
std::vector<Pagina> FolhasPlanilha(Relatorio& r);
// Paints the pages on the device: A4 in the report's orientation, no device margins.
int RenderizaRelatorio(Relatorio& r, QPagedPaintDevice& dispositivo);
// One page as an image at `dpi` (previews); a null image when the page does not exist.
QImage ImagemPagina(Relatorio& r, int pagina, double dpi);
// Every page as an image at `dpi`, laid out once (previews of all the pages).
std::vector<QImage> ImagensPaginas(Relatorio& r, double dpi);

// Measures, in millimetres.
double LarguraTextoMm(const Fonte& f, const std::string& texto);
double AlturaLinhaMm(const Fonte& f);
double AlturaTextoMm(const Fonte& f, const std::string& texto, double larguraMm, bool quebraCaracter);

// All texts of a page in drawing order (for messages and tests).
std::vector<std::string> TextosDaPagina(const Pagina& p);

}  // namespace qvor::report
