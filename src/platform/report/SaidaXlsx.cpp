/*
 * Writes a report as an XLSX workbook with libxlsxwriter. GeraXlsx builds the workbook under a
 * temporary name, has Escritor fill it, closes it, stamps the application name and renames it over
 * the target, in that order. Escritor takes one of two paths: a grid straight from the data source
 * when the report lists spreadsheet columns, otherwise the drawings of FolhasPlanilha fitted into
 * rows and columns. Both paths share the format cache, the list of used sheet names and
 * EscreveValor, which picks number, date or text for a cell. Library errors travel as ErroXlsx and
 * become ErroRelatorio in GeraXlsx.
 */
#include "platform/report/SaidaXlsx.h"

#include "platform/os/Marcacao.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaRelatorio.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryFile>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

namespace qvor::report {

namespace {

constexpr double kToleranciaMm = 1.0;         // lefts or tops this close share a column or a row
constexpr int kMaxTexto = 32767;              // characters of a cell
constexpr double kAlturaLinhaPt = 15.0;       // the spreadsheet's default row height
constexpr double kAlturaMaximaPt = 409.0;     // the highest row a spreadsheet keeps

double MmParaPx(double mm) { return mm * 96.0 / 25.4; }
double MmParaPt(double mm) { return mm * 72.0 / 25.4; }
// Column widths are counted in characters of the default font (7 pixels each, 5 of padding).
double PxParaLargura(double px) { return std::max(1.0, (px - 5.0) / 7.0); }

// Valid UTF-8 without the control characters an XML part cannot hold, at most a cell's length.
std::string TextoCelula(const std::string& texto) {
    QString q = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    QString r;
    r.reserve(q.size());
    for (QChar c : q) {
        ushort u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        r.append(c);
    }
    // Carriage returns go before the length is measured, so a CR LF pair counts as one line break
    // and the cut falls on the text that is really written.
    r.remove(QLatin1Char('\r'));
    if (r.size() > kMaxTexto) r.truncate(kMaxTexto);
    return r.toStdString();
}

// The whole of a display mask's number part: placeholders, grouping and decimals.
struct Numerico {
    int zerosInteiros = 0;
    bool agrupa = false;
    bool temPlaceholder = false;
    std::string decimais;   // the 0 and # after the point
    bool ponto = false;
};

// Turns literal text of a mask into spreadsheet format code, where bare letters could be read as
// date or colour codes. For example, R$ followed by a blank becomes "R$" in quotes with the blank
// left outside them.
std::string Aspas(const std::string& literal) {
    if (literal.empty()) return {};
    std::string r;
    for (std::size_t i = 0; i < literal.size();) {
        // the minus sign and blanks print as they stand; everything else is quoted
        if (literal[i] == '-' || literal[i] == ' ') {
            r += literal[i++];
            continue;
        }
        std::size_t j = i;
        while (j < literal.size() && literal[j] != '-' && literal[j] != ' ' && literal[j] != '"') ++j;
        if (j == i) {   // a double quote of the text itself
            r += "\\\"";
            ++i;
            continue;
        }
        r += '"' + literal.substr(i, j - i) + '"';
        i = j;
    }
    return r;
}

// Translates one section of a mask in a single pass: text before the number goes to `antes`, text
// after it to `depois`, and the number is rebuilt from counts instead of copied. For example
// #,##0.00 sets `agrupa`, one integer zero and decimals 00, and comes out the same; #.## has no
// integer zero and comes out as 0.##.
std::string SecaoPlanilha(const std::string& secao) {
    std::string antes, depois;
    Numerico n;
    bool noNumero = false, passouNumero = false;
    auto literal = [&](const std::string& t) { (passouNumero ? depois : antes) += t; };
    for (std::size_t i = 0; i < secao.size(); ++i) {
        char c = secao[i];
        if (c == '"' || c == '\'') {
            std::size_t fim = secao.find(c, i + 1);
            // A quote that is never closed runs to the end of the section.
            if (fim == std::string::npos) fim = secao.size();
            if (noNumero) passouNumero = true;
            noNumero = false;
            literal(secao.substr(i + 1, fim - i - 1));
            i = fim;
            continue;
        }
        bool placeholder = c == '0' || c == '#' || c == ',' || c == '.';
        if (placeholder && !passouNumero) {
            noNumero = true;
            if (c == ',') n.agrupa = true;
            else if (c == '.') n.ponto = true;
            else {
                n.temPlaceholder = true;
                if (n.ponto) n.decimais += c;
                else if (c == '0') ++n.zerosInteiros;
            }
            continue;
        }
        // The first literal after a placeholder ends the number for good, so later placeholders
        // are plain text: the mask 0 0 becomes 0 "0".
        if (noNumero) passouNumero = true;
        noNumero = false;
        literal(std::string(1, c));
    }
    if (!n.temPlaceholder && !n.ponto) return Aspas(antes + depois);
    std::string numero;
    // Grouping needs at least four integer positions to show its comma, so short masks are padded
    // with #: two zeros give #,#00 and four give #,0000.
    if (n.agrupa) numero = n.zerosInteiros <= 1 ? "#,##0" : "#," + std::string(std::max(0, 3 - n.zerosInteiros), '#') +
                                                                std::string(static_cast<std::size_t>(n.zerosInteiros), '0');
    else numero = std::string(static_cast<std::size_t>(std::max(1, n.zerosInteiros)), '0');
    if (!n.decimais.empty()) numero += "." + n.decimais;
    return Aspas(antes) + numero + Aspas(depois);
}

// Carries a library error out of nested calls. GeraXlsx catches it and raises ErroRelatorio with
// the file's name instead.
struct ErroXlsx {
    lxw_error erro;
};

void Verifica(lxw_error e) {
    if (e != LXW_NO_ERROR) throw ErroXlsx{e};
}

// The formats of a workbook, made once per combination.
class Formatos {
public:
    explicit Formatos(lxw_workbook* wb) : wb_(wb) {}

    lxw_format* De(const std::string& numero, bool negrito, bool italico, Alinhamento a, bool quebra,
                   bool bordaInferior = false) {
        // The key must hold every argument that changes the format; one left out would make cells
        // with different looks share the first format made. The formats belong to the workbook, so
        // the cache frees nothing.
        auto chave = std::make_tuple(numero, negrito, italico, static_cast<int>(a), quebra, bordaInferior);
        auto it = cache_.find(chave);
        if (it != cache_.end()) return it->second;
        lxw_format* f = workbook_add_format(wb_);
        if (!f) throw ErroXlsx{LXW_ERROR_MEMORY_MALLOC_FAILED};
        if (!numero.empty() && numero != "General") format_set_num_format(f, numero.c_str());
        if (negrito) format_set_bold(f);
        if (italico) format_set_italic(f);
        if (a == Alinhamento::Direita) format_set_align(f, LXW_ALIGN_RIGHT);
        else if (a == Alinhamento::Centro) format_set_align(f, LXW_ALIGN_CENTER);
        if (quebra) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        if (bordaInferior) format_set_bottom(f, LXW_BORDER_THIN);
        cache_[chave] = f;
        return f;
    }

private:
    lxw_workbook* wb_;
    std::map<std::tuple<std::string, bool, bool, int, bool, bool>, lxw_format*> cache_;
};

const char* FormatoTempo(ValorCampo::Tempo t) {
    switch (t) {
    case ValorCampo::Tempo::Data: return "dd/mm/yyyy";
    case ValorCampo::Tempo::Hora: return "hh:mm:ss";
    case ValorCampo::Tempo::DataHora: return "dd/mm/yyyy hh:mm:ss";
    case ValorCampo::Tempo::Nenhum: break;
    }
    return "";
}

// Spreadsheets count dates from 1900 with a leap day that never was: serials before 1 March 1900 are not
// the same days, and negative ones are no dates at all.
bool DataNaPlanilha(ValorCampo::Tempo t, double serial) {
    // A value refused here is not lost: EscreveValor writes the printed text instead. Times must
    // be a fraction of one day, such as 0.5 for noon, and serial 61 is 1 March 1900.
    if (!std::isfinite(serial)) return false;
    return t == ValorCampo::Tempo::Hora ? serial >= 0 && serial < 1 : serial >= 61;
}

// A value written into a cell: a number with its format, a date, or its text.
struct Valor {
    bool numerico = false;
    bool inteiro = false;
    double numero = 0;
    ValorCampo::Tempo tempo = ValorCampo::Tempo::Nenhum;
    std::string formato;
    std::string texto;
};

// Fills one open workbook and is used for a single Escreve call, because the sheet names and
// formats it gathers belong to that workbook. It must outlive the closing of the workbook, and it
// does not close or free it.
class Escritor {
public:
    Escritor(Relatorio& r, lxw_workbook* wb) : r_(r), wb_(wb), formatos_(wb) {}

    void Escreve() {
        if (!r_.planilha.colunas.empty()) EscreveGrade();
        else EscreveLayout();
    }

private:
    bool Componente(const char* nome) const {
        const auto& c = r_.planilha.componentes;
        // An empty list means no restriction, so a report that names no components exports texts,
        // memos and images alike.
        return c.empty() || std::find(c.begin(), c.end(), nome) != c.end();
    }

    bool Exporta(const Desenho& d) const {
        // Lines, rectangles and shapes have no cell to live in and are left out. The same test
        // decides columns, widths and contents, so an item that is not exported creates no empty
        // column.
        if (d.tipo == Desenho::Tipo::Imagem) return Componente("ecImage") && !d.imagem.empty();
        if (d.tipo != Desenho::Tipo::Texto) return false;
        if (d.origem == TipoItem::Memo) return Componente("ecRichText");
        return Componente("ecText");
    }

    lxw_worksheet* NovaFolha(const std::string& nome) {
        const std::string valido = NomeFolhaPlanilha(nome, usados_);
        lxw_worksheet* ws = workbook_add_worksheet(wb_, valido.c_str());
        if (!ws) throw ErroXlsx{LXW_ERROR_SHEETNAME_ALREADY_USED};
        return ws;
    }

    void EscreveValor(lxw_worksheet* ws, lxw_row_t linha, lxw_col_t coluna, const Valor& v, bool negrito,
                      bool italico, Alinhamento a, bool quebra) {
        // The order matters: a number wins over a date, and whatever cannot be stored as either
        // falls back to its text. An infinite or NaN value therefore appears as printed.
        if (v.numerico && std::isfinite(v.numero)) {
            lxw_format* f = formatos_.De(FormatoNumeroPlanilha(v.formato, v.inteiro), negrito, italico, a, quebra);
            Verifica(worksheet_write_number(ws, linha, coluna, v.numero, f));
        } else if (v.tempo != ValorCampo::Tempo::Nenhum && DataNaPlanilha(v.tempo, v.numero)) {
            lxw_format* f = formatos_.De(FormatoTempo(v.tempo), negrito, italico, a, quebra);
            Verifica(worksheet_write_number(ws, linha, coluna, v.numero, f));
        } else {
            const std::string t = TextoCelula(v.texto);
            lxw_format* f = formatos_.De({}, negrito, italico, a, quebra);
            // A blank cell still carries its format, which an unwritten cell would not.
            if (t.empty()) Verifica(worksheet_write_blank(ws, linha, coluna, f));
            else Verifica(worksheet_write_string(ws, linha, coluna, t.c_str(), f));
        }
    }

    // The layout's items in rows and columns.
    void EscreveLayout() {
        // Works in passes: columns are fixed first from all sheets together, so that a field
        // stands in the same column on each sheet, then each sheet gets its rows, then its cells
        // are written.
        std::vector<Pagina> folhas = FolhasPlanilha(r_);
        // the columns: the left edges of every exported item, of every sheet, closer than the tolerance merged
        std::vector<double> lefts;
        for (const Pagina& p : folhas)
            for (const Desenho& d : p.desenhos)
                if (Exporta(d)) lefts.push_back(d.x);
        std::sort(lefts.begin(), lefts.end());
        std::vector<double> colunas;
        // The distance is measured from the column's first left edge, not from the previous item,
        // so a chain of close items cannot drift into one column. With lefts 10, 10.6 and 11.2 the
        // second joins the column at 10 and the third opens another.
        for (double x : lefts)
            if (colunas.empty() || x > colunas.back() + kToleranciaMm) colunas.push_back(x);
        if (colunas.size() > LXW_COL_MAX)
            throw ErroRelatorio("O relatório tem mais colunas do que uma planilha comporta (16.384).");
        // an item's column: the last one that starts at or before its left edge
        auto colunaDe = [&](double x) {
            auto it = std::upper_bound(colunas.begin(), colunas.end(), x);
            return static_cast<lxw_col_t>(it == colunas.begin() ? 0 : (it - colunas.begin()) - 1);
        };
        std::vector<double> larguraMm(colunas.size(), 0);
        // A column reaches to the next one's left edge. The last has no neighbour, so it takes its
        // widest item, with at least 10 mm.
        for (std::size_t c = 0; c + 1 < colunas.size(); ++c) larguraMm[c] = colunas[c + 1] - colunas[c];
        if (!colunas.empty()) {
            double maior = 10;
            for (const Pagina& p : folhas)
                for (const Desenho& d : p.desenhos)
                    if (Exporta(d) && colunaDe(d.x) + 1u == colunas.size()) maior = std::max(maior, d.largura);
            larguraMm.back() = maior;
        }

        // A workbook needs at least one sheet, so an empty report still gives a blank one named
        // after the report.
        if (folhas.empty()) folhas.emplace_back();
        for (const Pagina& p : folhas) {
            lxw_worksheet* ws = NovaFolha(p.nome.empty() ? r_.nome : p.nome);
            for (std::size_t c = 0; c < colunas.size(); ++c)
                Verifica(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                              PxParaLargura(MmParaPx(larguraMm[c])), nullptr));
            std::vector<const Desenho*> itens;
            for (const Desenho& d : p.desenhos)
                if (Exporta(d)) itens.push_back(&d);
            // Rows are built in one downward sweep, so the items must come sorted by top. The
            // stable sort keeps drawing order for items at the same point, which fixes the order
            // in which their texts are joined.
            std::stable_sort(itens.begin(), itens.end(), [](const Desenho* a, const Desenho* b) {
                return a->y < b->y || (a->y == b->y && a->x < b->x);
            });
            // rows: tops closer than the tolerance share one; a text of several lines takes one row per
            // line (an error list, a memo), and the next row begins beneath its last line
            lxw_row_t linha = 0, ultimaOcupada = 0;
            double topoLinha = 0;
            bool primeira = true;
            struct Conteudo {
                const Desenho* valor;    // the item whose value the cell keeps; none: text only
                const Desenho* estilo;   // the item whose font and alignment the cell takes
                std::string texto;
            };
            std::map<std::pair<lxw_row_t, lxw_col_t>, Conteudo> celulas;
            std::map<lxw_row_t, double> alturas;   // points, where a row must be higher than the default
            for (const Desenho* d : itens) {
                // The first item opens row 0 wherever it stands on the page, so the top margin
                // gives no blank rows.
                if (primeira) {
                    topoLinha = d->y;
                    primeira = false;
                } else if (d->y > topoLinha + kToleranciaMm) {
                    // If a text at row 5 filled rows 5 to 7, the next row is 8; counting from
                    // `linha` alone would put it at 6, over the text's remaining lines.
                    linha = std::max(linha + 1, ultimaOcupada + 1);
                    topoLinha = d->y;
                }
                const lxw_col_t coluna = colunaDe(d->x);
                if (d->tipo == Desenho::Tipo::Imagem) {
                    InsereImagem(ws, linha, coluna, *d, d->x - colunas[coluna]);
                    // A picture takes a single row, raised to its height in points and capped at
                    // the highest a sheet allows. The tallest picture of the row decides.
                    alturas[linha] = std::max(alturas[linha], std::min(kAlturaMaximaPt, MmParaPt(d->altura)));
                    ultimaOcupada = std::max(ultimaOcupada, linha);
                    continue;
                }
                std::vector<std::string> partes;
                std::size_t ini = 0;
                for (;;) {
                    std::size_t fim = d->texto.find('\n', ini);
                    // Each line becomes a part, then empty lines at the end are dropped. The first
                    // part stays even when empty, so an empty text still gets its cell.
                    partes.push_back(d->texto.substr(ini, fim == std::string::npos ? fim : fim - ini));
                    if (fim == std::string::npos) break;
                    ini = fim + 1;
                }
                while (partes.size() > 1 && partes.back().empty()) partes.pop_back();
                for (std::size_t k = 0; k < partes.size(); ++k) {
                    const lxw_row_t l = linha + static_cast<lxw_row_t>(k);
                    if (l >= LXW_ROW_MAX)
                        throw ErroRelatorio("O relatório tem mais linhas do que uma planilha comporta (1.048.576).");
                    // a value split over lines keeps only its text
                    const Desenho* dono = partes.size() == 1 ? d : nullptr;
                    // Cells are gathered in a map and not written at once, because a later text in
                    // the same cell would replace the earlier one. The first item keeps its font
                    // and alignment: a label "Total" and a value "10" end as the text "Total 10",
                    // no longer a number.
                    auto [it, nova] = celulas.try_emplace({l, coluna}, Conteudo{dono, d, partes[k]});
                    if (!nova) {   // two texts in one cell: side by side, as text
                        std::string& t = it->second.texto;
                        if (!partes[k].empty()) t += (t.empty() ? "" : " ") + partes[k];
                        it->second.valor = nullptr;
                    }
                    ultimaOcupada = std::max(ultimaOcupada, l);
                }
            }
            for (const auto& [onde, conteudo] : celulas) {
                const Desenho* d = conteudo.valor;
                Valor v;
                v.texto = conteudo.texto;
                if (d) {
                    v.numerico = d->numerico;
                    v.inteiro = d->inteiro;
                    v.numero = d->numero;
                    v.tempo = d->tempo;
                    v.formato = d->formato;
                }
                const Desenho& e = *conteudo.estilo;
                // No wrapping is asked for here, since line breaks have already become rows.
                EscreveValor(ws, onde.first, onde.second, v, e.fonte.negrito, e.fonte.italico, e.alinhamento, false);
            }
            for (const auto& [l, pt] : alturas)
                if (pt > kAlturaLinhaPt) Verifica(worksheet_set_row(ws, l, pt, nullptr));
        }
    }

    void InsereImagem(lxw_worksheet* ws, lxw_row_t linha, lxw_col_t coluna, const Desenho& d, double deslocamentoMm) {
        QImage img = QImage::fromData(reinterpret_cast<const uchar*>(d.imagem.data()),
                                      static_cast<int>(d.imagem.size()));
        // An image that cannot be read is skipped without an error, so one bad picture does not
        // stop the export. Its row keeps the height the caller has set.
        if (img.isNull() || img.width() <= 0 || img.height() <= 0) return;   // not an image: nothing to place
        // PNG at 96 dpi, so that the scale below is in the spreadsheet's pixels
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        if (!img.save(&b, "PNG")) return;
        imagens_.emplace_back(png.constData(), static_cast<std::size_t>(png.size()));
        // A deque does not move its elements when it grows at the end, so the bytes of earlier
        // images stay at the same address as more are added.
        const std::string& bytes = imagens_.back();
        lxw_image_options o{};
        o.x_offset = static_cast<int32_t>(std::lround(MmParaPx(std::max(0.0, deslocamentoMm))));
        // The scale brings the picture to its printed size whatever its pixels: 200 pixels across
        // 25.4 mm give 96 / 200 = 0.48. A size of zero leaves that direction at its own pixels.
        o.x_scale = d.largura > 0 ? MmParaPx(d.largura) / img.width() : 1.0;
        o.y_scale = d.altura > 0 ? MmParaPx(d.altura) / img.height() : 1.0;
        Verifica(worksheet_insert_image_buffer_opt(ws, linha, coluna,
                                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   bytes.size(), &o));
    }

    // A grid print: captions, then one row per record.
    void EscreveGrade() {
        // The later assignments win: the spreadsheet's own name comes first, then the text of the
        // item "Titulo", then the report's name.
        std::string nome = r_.nome;
        if (const Item* t = ProcuraItem(r_, "Titulo"); t && !t->texto.empty()) nome = t->texto;
        if (!r_.planilha.nome.empty()) nome = r_.planilha.nome;
        lxw_worksheet* ws = NovaFolha(nome);
        const auto& cols = r_.planilha.colunas;
        if (cols.size() > LXW_COL_MAX)
            throw ErroRelatorio("O relatório tem mais colunas do que uma planilha comporta (16.384).");
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            Verifica(worksheet_set_column(ws, col, col, PxParaLargura(cols[c].larguraPx), nullptr));
            lxw_format* f = formatos_.De({}, true, false, Alinhamento::Esquerda, false, true);
            const std::string t = TextoCelula(cols[c].titulo);
            Verifica(worksheet_write_string(ws, 0, col, t.c_str(), f));
        }
        IFonteDados* dados = r_.dados;
        // Without a data source the sheet has only its captions.
        const int n = dados ? dados->Registros() : 0;
        if (n + 1 > static_cast<int>(LXW_ROW_MAX))
            throw ErroRelatorio("O relatório tem mais linhas do que uma planilha comporta (1.048.576).");
        if (dados) {
            const int posicao = dados->Posicao();
            // Reading moves the data source's current record. The destructor puts it back at the
            // end of the block, also when a cell or the source throws.
            struct Volta {
                IFonteDados* d;
                int p;
                ~Volta() { d->Restaura(p); }
            } volta{dados, posicao};
            for (int i = 0; i < n; ++i) {
                dados->Posiciona(i);
                for (std::size_t c = 0; c < cols.size(); ++c) {
                    ValorCampo vc = dados->Valor(cols[c].campo);
                    // A null field leaves its cell unwritten, so it does not turn into a zero or
                    // an empty text.
                    if (vc.nulo) continue;
                    Valor v;
                    v.numerico = vc.numerico;
                    v.inteiro = vc.inteiro;
                    v.numero = vc.numero;
                    v.tempo = vc.tempo;
                    v.formato = cols[c].formato;
                    v.texto = vc.texto;
                    const Alinhamento a = vc.numerico ? Alinhamento::Direita : Alinhamento::Esquerda;
                    // Record 0 goes to row 1, beneath the captions. A text with line breaks stays
                    // in one cell here and wraps, because a record must keep to one row for the
                    // filter and sorting to work.
                    EscreveValor(ws, static_cast<lxw_row_t>(i + 1), static_cast<lxw_col_t>(c), v, false, false, a,
                                 vc.texto.find('\n') != std::string::npos);
                }
            }
        }
        // With no columns, size() - 1 would wrap around to a huge column number.
        if (!cols.empty()) {
            worksheet_freeze_panes(ws, 1, 0);
            Verifica(worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(std::max(0, n)),
                                          static_cast<lxw_col_t>(cols.size() - 1)));
        }
    }

    Relatorio& r_;
    lxw_workbook* wb_;
    Formatos formatos_;
    std::vector<std::string> usados_;
    std::deque<std::string> imagens_;   // kept until the workbook is written
};

// The workbook's application property names the program that wrote it (the writer puts its own).
bool CarimbaAplicacao(const std::string& arquivo, const std::string& aplicacao) {
    int erro = 0;
    zip_t* z = zip_open(arquivo.c_str(), 0, &erro);
    if (!z) return false;
    const char* parte = "docProps/app.xml";
    std::string xml;
    if (zip_file_t* f = zip_fopen(z, parte, 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) xml.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
        // A read error empties the text, so the search below finds no tag and the archive is
        // discarded unchanged.
        if (n < 0) xml.clear();
    }
    const std::string abre = "<Application>", fecha = "</Application>";
    const std::size_t ini = xml.find(abre);
    const std::size_t fim = ini == std::string::npos ? ini : xml.find(fecha, ini);
    if (fim == std::string::npos) {
        zip_discard(z);
        return false;
    }
    // The name is escaped because it goes between XML tags, where a bare & or < would break the
    // part.
    xml.replace(ini + abre.size(), fim - ini - abre.size(), os::EscapaMarcacao(TextoCelula(aplicacao)));
    // the source copies the text: libzip reads it when the archive is closed
    zip_source_t* s = zip_source_buffer(z, xml.data(), xml.size(), 0);
    const zip_int64_t indice = zip_name_locate(z, parte, 0);
    if (!s || indice < 0 || zip_file_replace(z, static_cast<zip_uint64_t>(indice), s, 0) < 0) {
        // libzip takes over the source only when the replacement succeeds; after a failure it is
        // still ours to free.
        if (s) zip_source_free(s);
        zip_discard(z);
        return false;
    }
    // The archive is rewritten only here, reading `xml` through a source created with no ownership
    // of it, so `xml` must stay alive and unchanged until this call returns.
    return zip_close(z) == 0;
}

}  // namespace

// Splits a mask at the semicolons that stand outside quotes and translates each section by itself,
// so #,##0.00;-#,##0.00 keeps its separate form for negatives. Quotes stay in the section, since
// SecaoPlanilha needs them to tell literals from placeholders.
std::string FormatoNumeroPlanilha(const std::string& mascara, bool inteiro) {
    if (mascara.empty()) return inteiro ? "0" : "General";
    std::string r;
    std::string secao;
    char aspas = 0;
    for (char c : mascara) {
        if (aspas) {
            if (c == aspas) aspas = 0;
        } else if (c == '"' || c == '\'') {
            aspas = c;
        } else if (c == ';') {
            r += SecaoPlanilha(secao) + ";";
            secao.clear();
            continue;
        }
        secao += c;
    }
    r += SecaoPlanilha(secao);
    return r;
}

std::string NomeFolhaPlanilha(const std::string& nome, std::vector<std::string>& usados) {
    QString q = QString::fromStdString(TextoCelula(nome));
    static const QString proibidos = QStringLiteral(":\\/?*[]");
    QString limpo;
    for (QChar c : q)
        if (!proibidos.contains(c) && c.unicode() >= 0x20) limpo.append(c);
    limpo = limpo.trimmed();
    while (limpo.startsWith(QLatin1Char('\''))) limpo.remove(0, 1);
    while (limpo.endsWith(QLatin1Char('\''))) limpo.chop(1);
    if (limpo.isEmpty()) limpo = QStringLiteral("Planilha");
    // "History" is reserved by the spreadsheet program
    if (limpo.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0) limpo += QStringLiteral(" (1)");
    // Spreadsheets treat sheet names that differ only in case as the same, so the comparison
    // ignores it.
    auto usado = [&usados](const QString& n) {
        for (const std::string& u : usados)
            if (QString::fromStdString(u).compare(n, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    auto corta = [](QString n, qsizetype max) {
        if (n.size() > max) n.truncate(max);
        // The cut counts UTF-16 units and could fall inside a surrogate pair; the orphan half is
        // dropped.
        if (n.size() > 0 && n.back().isHighSurrogate()) n.chop(1);
        return n.trimmed();
    };
    QString candidato = corta(limpo, 31);
    for (int k = 2; usado(candidato); ++k) {
        const QString sufixo = QStringLiteral(" (%1)").arg(k);
        // The base is shortened to make room for the suffix, so the limit of 31 holds: a
        // full-length name repeated keeps 27 characters plus " (2)". The suffix always goes on the
        // original name, not on the last candidate.
        candidato = corta(limpo, 31 - sufixo.size()) + sufixo;
    }
    usados.push_back(candidato.toStdString());
    return usados.back();
}

void GeraXlsx(Relatorio& r, const std::string& arquivo) {
    if (arquivo.empty()) throw ErroRelatorio("Nome do arquivo da planilha não informado.");
    const QFileInfo info(QString::fromStdString(arquivo));
    const std::string falha = "Não foi possível gravar a planilha " + arquivo + ".";
    // The temporary file sits in the target's folder so that the final rename stays within one
    // file system and replaces the old workbook in one step.
    QTemporaryFile modelo(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The library reopens the file by name, so Qt must not delete it; Limpa does that on every
    // exit until the rename has succeeded.
    modelo.setAutoRemove(false);
    if (!modelo.open()) throw ErroRelatorio(falha);
    const std::string temporario = modelo.fileName().toStdString();
    modelo.close();
    struct Limpa {
        std::string caminho;
        bool manter = false;
        ~Limpa() {
            std::error_code ec;
            if (!manter) std::filesystem::remove(caminho, ec);
        }
    } limpa{temporario};

    lxw_workbook_options opcoes{};
    // Constant-memory mode would flush rows as it goes, but EscreveLayout sets row heights after
    // writing the cells, so whole sheets must stay in memory.
    opcoes.constant_memory = LXW_FALSE;
    opcoes.use_zip64 = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(temporario.c_str(), &opcoes);
    if (!wb) throw ErroRelatorio(falha);
    // the workbook's title: the name its grid print gives the sheet, else the report's own
    std::string titulo = TextoCelula(!r.planilha.nome.empty() ? r.planilha.nome : r.nome),
                autor = TextoCelula(r.planilha.autor);
    lxw_doc_properties props{};
    props.title = titulo.data();
    props.author = autor.data();
    Escritor escritor(r, wb);   // holds the images until the workbook is written
    try {
        Verifica(workbook_set_properties(wb, &props));
        escritor.Escreve();
    } catch (const ErroXlsx&) {
        lxw_workbook_free(wb);
        // Only library errors get the general message. The other handler passes on errors such as
        // too many columns, or those of the data source, unchanged; both free the workbook, which
        // has not been closed yet.
        throw ErroRelatorio(falha);
    } catch (...) {
        lxw_workbook_free(wb);
        throw;
    }
    // Closing writes the file and also frees the workbook, even when it fails, so `wb` must not be
    // freed or used after this.
    if (workbook_close(wb) != LXW_NO_ERROR) throw ErroRelatorio(falha);
    // The stamp edits the finished archive, so it has to follow the close and precede the rename;
    // if it fails, the target stays untouched.
    if (!r.planilha.aplicacao.empty() && !CarimbaAplicacao(temporario, r.planilha.aplicacao))
        throw ErroRelatorio(falha);
    // the temporary file was made for the owner alone; the workbook gets the permissions of the file it
    // replaces, or the usual ones of a new file
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::perms permissoes = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read;
    if (fs::file_status anterior = fs::status(arquivo, ec); !ec && fs::is_regular_file(anterior))
        permissoes = anterior.permissions();
    fs::permissions(temporario, permissoes, ec);
    // A failure to set permissions does not stop the export; the error is cleared so that the
    // check below sees only the rename.
    ec.clear();
    std::filesystem::rename(temporario, arquivo, ec);
    if (ec) throw ErroRelatorio(falha);
    limpa.manter = true;
}

}  // namespace qvor::report
