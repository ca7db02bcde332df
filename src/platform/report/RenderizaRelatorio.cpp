/*
 * Lays a report out into pages of drawings measured in millimetres, then paints those pages on a
 * paged device or on images. A paginator first runs through the records to find group breaks and
 * totals, then moves the data cursor a second time to place the bands from top to bottom. Page
 * variables are filled in last, once the number of pages is known. The paginator accumulates state
 * and moves its pages out at the end, so each run takes a fresh one. Text is measured at one fixed
 * resolution, which keeps page breaks independent of the output device.
 */
#include "platform/report/RenderizaRelatorio.h"

#include "platform/os/FormatoNumero.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

namespace qvor::report {

namespace {

constexpr double kDpiMedida = 300.0;

// A size of zero or less falls back to 8 points, because Qt accepts only positive point sizes.
QFont FonteQt(const Fonte& f) {
    QFont q(QString::fromStdString(f.nome));
    q.setPointSizeF(f.tamanho > 0 ? f.tamanho : 8);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    return q;
}

// Nothing is painted on this small image: it only gives the font metrics their resolution. It is
// built on first use and shared by the measuring functions.
const QImage& DispositivoMedida() {
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        // Dots per inch become dots per metre, rounded: 300 / 0.0254 = 11811.02, giving 11811.
        int dpm = static_cast<int>(kDpiMedida / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

// At the measuring resolution 300 pixels make 25.4 mm. These two conversions suit measured text
// only; painting uses the resolution of its own device.
double PxParaMm(double px) { return px * 25.4 / kDpiMedida; }
double MmParaPx(double mm) { return mm * kDpiMedida / 25.4; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Totals of the sum and count items, computed over the records before the pages are laid out: one
// total per item for the items outside the groups' bands, one per occurrence of the group for the items
// on a group's header or footer.
struct Totais {
    // The keys are item addresses, so the items must stay where they are in memory from the
    // counting pass to the end of the print.
    std::map<const Item*, double> valores;
    // Indexed by the occurrence number of the group, from 0 in record order.
    std::map<const Item*, std::vector<double>> porOcorrencia;
    std::map<const Item*, std::size_t> nivel;   // the group whose band holds the item
};

// A null prints as empty text even with a format. The format applies to numeric values only, so
// dates and strings keep the text they were read with.
std::string Formata(const ValorCampo& v, const std::string& formato) {
    if (v.nulo) return {};
    if (v.numerico && !formato.empty()) return os::FormatoNumero::Exibicao().Formatar(v.numero, formato);
    return v.texto;
}

// A format takes precedence over `inteiro`: without one, a count of 3 prints as "3", while a sum
// goes through the general number form.
std::string NumeroFormatado(double n, const std::string& formato, bool inteiro) {
    if (!formato.empty()) return os::FormatoNumero::Exibicao().Formatar(n, formato);
    if (inteiro) return std::to_string(static_cast<long long>(n));
    return os::FormatoNumero::Exibicao().Geral(n);
}

// Values are compared by their text, and the null flag keeps a null apart from an empty string.
bool MesmoValor(const ValorCampo& a, const ValorCampo& b) { return a.nulo == b.nulo && a.texto == b.texto; }

class Paginador {
public:
    // `k_` is the number of millimetres in one report unit, 1 or 25.4. It is taken once here, so
    // the unit must not change during the run.
    Paginador(Relatorio& r, bool planilha) : r_(r), k_(r.ParaMm(1)), planilha_(planilha) {}

    // Sheets: their page variables tell the printed pages, `pagina[i]` being the page (from 1) where
    // record i prints and `total` the number of printed pages.
    void NumeracaoImpressa(std::vector<int> pagina, int total) {
        // Has to be called before Executa, whose last steps resolve the variables with these
        // numbers.
        paginaImpressa_ = std::move(pagina);
        totalImpresso_ = total;
    }
    // After Executa: per record, the page (from 1) where it printed; and the number of pages.
    const std::vector<int>& PaginaDosRegistros() const { return paginaDoRegistro_; }
    // Kept in a member of its own because Executa moves the page list out.
    int TotalPaginas() const { return totalPaginas_; }

    std::vector<Pagina> Executa() {
        // Without a data source the report counts as one record, so the detail band prints once
        // with its data fields blank. A source with no records gives 0, and the detail is skipped
        // while title, header and summary still print.
        int n = r_.dados ? r_.dados->Registros() : 1;
        // Taken before the counting pass, which moves the cursor.
        int posicao = r_.dados ? r_.dados->Posicao() : 0;
        PreparaGrupos();
        PercorreRegistros(n);
        const Banda* titulo = Visivel(TipoBanda::Titulo);
        cabecalho_ = Visivel(TipoBanda::Cabecalho);
        const Banda* detalhe = Visivel(TipoBanda::Detalhe);
        rodape_ = Visivel(TipoBanda::Rodape);
        const Banda* sumario = Visivel(TipoBanda::Sumario);
        topo_ = r_.margemMm;
        // Lower limit of the body in mm. With 297 mm paper, a margin of 6.35 and a footer of 10
        // mm, it is 280.65, the same height at which FechaPagina places the footer. Both use the
        // footer's declared height, so a change to one must be made to the other.
        fim_ = r_.alturaPapelMm - r_.margemMm - (rodape_ ? rodape_->altura * k_ : 0);
        // A sheet has no bottom, so height never breaks it; only a new value of the outermost
        // group does.
        if (planilha_) fim_ = std::numeric_limits<double>::infinity();
        // Needs `cabecalho_` and `topo_` set, since opening a page prints the header at once.
        NovaPagina();
        if (planilha_) paginas_.back().nome = NomeFolha(n);
        if (titulo) Desenha(*titulo, Altura(*titulo));
        const std::size_t niveis = grupos_.size();
        if (detalhe || niveis > 0) {
            for (int i = 0; i < n; ++i) {
                // `quebras_` stays empty without groups or without data; `niveis` then means that
                // nothing breaks here.
                std::size_t quebra = quebras_.empty() ? niveis : quebras_[i];
                // Record 0 breaks at level 0 but has no earlier group to close, hence the test on
                // `i`.
                if (i > 0 && quebra < niveis) {
                    Posiciona(i - 1);
                    // Counts down from the innermost group: with 3 levels and a break at 1, it
                    // prints the footers of 2 and then 1. The occurrence numbers have not advanced
                    // yet, so the footers show the totals of the groups that are ending.
                    for (std::size_t g = niveis; g-- > quebra;) ImprimeCorpo(grupos_[g]->rodape);
                }
                Posiciona(i);
                // Placed between footers and headers, so that the old group's footers stay on the
                // old sheet and the new headers open the next one.
                if (planilha_ && i > 0 && quebra == 0) {   // a new sheet for each value of the outermost group
                    FechaPagina();
                    NovaPagina();
                    paginas_.back().nome = NomeFolha(n);
                }
                for (std::size_t g = quebra; g < niveis; ++g) {
                    // Advanced before the header prints, because a sum on the header must already
                    // show the total of the group it opens. It also advances when the header is
                    // invisible, which keeps it in step with the counting pass.
                    ++ocorrencia_[g];
                    ImprimeCorpo(grupos_[g]->cabecalho);
                }
                if (detalhe) ImprimeCorpo(*detalhe);
                // Set after the detail, which may have opened a new page: the count then goes to
                // the new page and the old one keeps its own.
                registroPagina_.back() = i + 1;
                paginaDoRegistro_.push_back(static_cast<int>(paginas_.size()));
            }
            if (!quebras_.empty()) {   // some group began (there are records and groups)
                // The groups still open end with the last record, so their fields must read it.
                Posiciona(n - 1);
                for (std::size_t g = niveis; g-- > 0;) ImprimeCorpo(grupos_[g]->rodape);
            }
        }
        if (sumario) ImprimeCorpo(*sumario);
        FechaPagina();
        if (r_.dados) r_.dados->Restaura(posicao);
        registros_ = n;
        // Must run while `paginas_` still holds the pages, before it is moved out below.
        ResolveVariaveis();
        totalPaginas_ = static_cast<int>(paginas_.size());
        return std::move(paginas_);
    }

private:
    // A hidden band is treated as absent. For the detail this is decided once, before the records:
    // a hook may hide single prints of a visible detail, but it does not run for one hidden from
    // the start.
    const Banda* Visivel(TipoBanda t) const {
        const Banda* b = r_.BandaDe(t);
        return b && b->visivel ? b : nullptr;
    }

    void Posiciona(int registro) {
        if (r_.dados) r_.dados->Posiciona(registro);
    }

    void PreparaGrupos() {
        for (const Grupo& g : r_.grupos) grupos_.push_back(&g);
        // -1 means no occurrence has begun; the first increment gives index 0.
        ocorrencia_.assign(grupos_.size(), -1);
    }

    // One pass over the records: where each group breaks, and the totals.
    void PercorreRegistros(int n) {
        std::vector<const Item*> itens;
        // `nivel` is empty for the report's own bands, whose items total every record, and holds
        // the group's index for items on a group's header or footer.
        auto coleta = [&](Banda& b, std::optional<std::size_t> nivel) {
            for (Item* i : TodosItens(b))
                if (i->tipo == TipoItem::Soma || i->tipo == TipoItem::Contagem) {
                    itens.push_back(i);
                    // Starting at 0 lets a total print as zero when there are no records.
                    totais_.valores[i] = 0;
                    if (nivel) totais_.nivel[i] = *nivel;
                }
        };
        for (Banda& b : r_.bandas) coleta(b, std::nullopt);
        for (std::size_t g = 0; g < r_.grupos.size(); ++g) {
            coleta(r_.grupos[g].cabecalho, g);
            coleta(r_.grupos[g].rodape, g);
        }
        const std::size_t niveis = grupos_.size();
        // With nothing to total and no groups, the extra pass over the data is skipped.
        if (!r_.dados || (itens.empty() && niveis == 0)) return;
        std::vector<ValorCampo> anteriores(niveis);
        std::vector<int> ocorrencia(niveis, -1);
        if (niveis > 0) quebras_.resize(n);
        for (int reg = 0; reg < n; ++reg) {
            r_.dados->Posiciona(reg);
            // The first record opens every group, so it breaks at the outermost level.
            std::size_t quebra = reg == 0 ? 0 : niveis;
            for (std::size_t g = 0; g < niveis; ++g) {
                ValorCampo v = r_.dados->Valor(grupos_[g]->campo);
                // Levels run from the outside in and the first difference wins. For records (A,1),
                // (A,2), (B,2) the breaks are 0, 1, 0: the third restarts the inner group although
                // its value is still 2.
                if (quebra == niveis && !MesmoValor(v, anteriores[g])) quebra = g;
                // Updated at every level, even after a break was found, or the next record would
                // be compared with an older one.
                anteriores[g] = std::move(v);
            }
            for (std::size_t g = quebra; g < niveis; ++g) ++ocorrencia[g];
            if (niveis > 0) quebras_[reg] = quebra;
            for (const Item* i : itens) {
                double parcela = 0;
                // A count adds 1 for each record whatever its field holds; a sum takes a null or
                // non-numeric value as 0.
                if (i->tipo == TipoItem::Contagem) {
                    parcela = 1;
                } else {
                    ValorCampo v = r_.dados->Valor(i->campo);
                    if (!v.nulo && v.numerico) parcela = v.numero;
                }
                auto nivel = totais_.nivel.find(i);
                if (nivel == totais_.nivel.end()) {
                    totais_.valores[i] += parcela;
                } else {
                    std::vector<double>& v = totais_.porOcorrencia[i];
                    std::size_t o = static_cast<std::size_t>(ocorrencia[nivel->second]);
                    // The list grows when a new occurrence adds its first amount.
                    if (v.size() <= o) v.resize(o + 1, 0);
                    v[o] += parcela;
                }
            }
        }
    }

    double Total(const Item& i) {
        auto nivel = totais_.nivel.find(&i);
        if (nivel == totais_.nivel.end()) return totais_.valores[&i];
        // The occurrence being printed selects a total that is already complete, which is how a
        // header can show the sum of records still to come. Before the first group begins the
        // result is 0.
        int o = ocorrencia_[nivel->second];
        const std::vector<double>& v = totais_.porOcorrencia[&i];
        return o >= 0 && static_cast<std::size_t>(o) < v.size() ? v[o] : 0;
    }

    std::string TextoDe(const Item& i) {
        switch (i.tipo) {
        case TipoItem::Rotulo: return i.texto;
        case TipoItem::CampoDados:
            return r_.dados ? Formata(r_.dados->Valor(i.campo), i.formato) : std::string();
        case TipoItem::Memo:
            // A memo bound to a field shows that field's text without applying `formato`; its own
            // text is used when it has no field or the report has no data.
            if (i.campo.empty() || !r_.dados) return i.texto;
            return r_.dados->Valor(i.campo).texto;
        case TipoItem::Soma: return NumeroFormatado(Total(i), i.formato, false);
        case TipoItem::Contagem: return NumeroFormatado(Total(i), i.formato, true);
        default: return {};
        }
    }

    // The value behind a data field's (as read: `v`), sum's or count's text.
    void Tipifica(const Item& i, const ValorCampo& v, Desenho& d) {
        // The typed value travels beside the text, so an output that keeps values need not parse
        // the printed form.
        if (i.tipo == TipoItem::Soma || i.tipo == TipoItem::Contagem) {
            d.numerico = true;
            d.inteiro = i.tipo == TipoItem::Contagem;
            d.numero = Total(i);
            d.formato = i.formato;
            return;
        }
        // A null field stays untyped, leaving just its empty text.
        if (i.tipo != TipoItem::CampoDados || v.nulo) return;
        if (v.numerico) {
            d.numerico = true;
            d.inteiro = v.inteiro;
            d.numero = v.numero;
            d.formato = i.formato;
        } else if (v.tempo != ValorCampo::Tempo::Nenhum) {
            d.tempo = v.tempo;
            d.numero = v.numero;
        }
    }

    // Height of one item of a band in mm, the stretching ones measured.
    double AlturaItem(const Item& i) {
        if (!i.visivel) return 0;
        if (i.tipo == TipoItem::Regiao) {
            double h = i.altura * k_;
            // Children are placed relative to the region, so its height reaches the lowest base
            // among them, found recursively for nested regions.
            for (const Item& c : i.filhos) h = std::max(h, c.topo * k_ + AlturaItem(c));
            return h;
        }
        if (i.tipo == TipoItem::Memo && i.estica) {
            // Measures the text of the current record, so the cursor must already be on the record
            // to be printed.
            double h = AlturaTextoMm(i.fonte, TextoDe(i), i.largura * k_, !i.quebraLinha);
            return std::max(i.altura * k_, h);
        }
        return i.altura * k_;
    }

    double Altura(const Banda& b) {
        double h = b.altura * k_;
        // Without dynamic height the band keeps its declared height, even if a memo on it
        // stretches. With it, a 5 mm band holding a memo at 1 mm that grows to 12 mm becomes 13 mm
        // high.
        if (!b.alturaDinamica) return h;
        for (const Item& i : b.itens)
            if (i.visivel) h = std::max(h, i.topo * k_ + AlturaItem(i));
        return h;
    }

    void NovaPagina() {
        paginas_.emplace_back();
        // Runs parallel to `paginas_`. The new page inherits the last record number, so a page
        // that receives only a summary still tells the right count.
        registroPagina_.push_back(registroPagina_.empty() ? 0 : registroPagina_.back());
        y_ = topo_;
        // Drawn directly and not through ImprimeCorpo, so the header neither triggers a page break
        // nor counts as a body band.
        if (cabecalho_) Desenha(*cabecalho_, Altura(*cabecalho_));
    }

    // Sheets: the outermost group's value at the current record; no groups: the report's name.
    std::string NomeFolha(int registros) {
        if (grupos_.empty() || !r_.dados || registros <= 0) return r_.nome;
        // The first sheet is named before the record loop begins, so the cursor must be put on
        // record 0. For later sheets it is already on the record that opens them.
        if (paginas_.size() == 1) Posiciona(0);
        return r_.dados->Valor(grupos_.front()->campo).texto;
    }

    void FechaPagina() {
        if (!rodape_) return;
        if (planilha_) {   // right beneath the sheet's last band
            Desenha(*rodape_, rodape_->altura * k_);
            return;
        }
        double y = r_.alturaPapelMm - r_.margemMm - rodape_->altura * k_;
        // Desenha draws at `y_` and advances it, so the body's position is set aside while the
        // footer goes to its fixed place.
        double guarda = y_;
        y_ = y;
        Desenha(*rodape_, rodape_->altura * k_);
        y_ = guarda;
    }

    // A band of the page's body (detail, group header or footer, summary): one that does not fit above
    // the page footer goes to a new page, unless no body band has printed yet.
    void ImprimeCorpo(const Banda& b, double x0 = -1) {
        // the hook may change the band it is given: the band belongs to the report being printed
        if (b.antesImprimir) b.antesImprimir(const_cast<Banda&>(b));
        // Tested after the hook, which may hide the band for this record. The height is likewise
        // measured only then, as the hook can change the items.
        if (!b.visivel) return;
        double h = Altura(b);
        // The small tolerance keeps rounding in the added heights from pushing out a band that
        // fits exactly. A band at 270 mm and 12 mm high ends at 282, past a limit of 280.65, and
        // moves on. The break happens at most once per band, so one taller than a page is drawn
        // anyway instead of looping.
        if (y_ + h > fim_ + 1e-9 && corpoImpresso_) {
            // The footer must come first, since both calls work on the last page in the list.
            FechaPagina();
            NovaPagina();
        }
        Desenha(b, h, x0 < 0 ? r_.margemMm : x0);
        corpoImpresso_ = true;
        // By now `y_` lies beneath the band, where the sub-report starts. Offsets add up when
        // sub-reports nest: a band at 6.35 mm with the item 10 mm from its left gives 16.35.
        for (const Item& i : b.itens)
            if (i.tipo == TipoItem::SubRelatorio && i.visivel && i.subRelatorio)
                ImprimeSubRelatorio(*i.subRelatorio, (x0 < 0 ? r_.margemMm : x0) + i.esquerda * k_);
    }

    // The sub-report's title once and its detail once per record, read through its own data.
    void ImprimeSubRelatorio(Relatorio& sub, double x0) {
        IFonteDados* fonte = sub.dados;
        const Banda* detalhe = sub.BandaDe(TipoBanda::Detalhe);
        // Both data and a detail band are required; without either, or with no records, not even
        // the title prints.
        if (!fonte || !detalhe) return;
        const int n = fonte->Registros();
        if (n <= 0) return;
        IFonteDados* principal = r_.dados;
        const int posicao = fonte->Posicao();
        // The text and drawing methods read through `r_.dados`, so the sub-report's source takes
        // its place for the duration. It is put back on an exception too, because the report
        // belongs to the caller and outlives this run.
        r_.dados = fonte;
        try {
            if (const Banda* titulo = sub.BandaDe(TipoBanda::Titulo)) {
                fonte->Posiciona(0);
                ImprimeCorpo(*titulo, x0);
            }
            for (int i = 0; i < n; ++i) {
                fonte->Posiciona(i);
                ImprimeCorpo(*detalhe, x0);
            }
        } catch (...) {
            r_.dados = principal;
            throw;
        }
        r_.dados = principal;
        // The source may be read again at the next print of the holding band, so its cursor
        // returns to where it was.
        fonte->Restaura(posicao);
    }

    void Desenha(const Banda& b, double altura, double x0 = -1) {
        if (x0 < 0) x0 = r_.margemMm;
        // Lets DesenhaItem recognise the page footer, whose variables belong to a different
        // record.
        bandaAtual_ = &b;
        // Counted per band across pages: the 1st print gives false and the 2nd true, which hides
        // the alternating items.
        bool par = ++impressoes_[&b] % 2 == 0;
        for (const Item& i : b.itens) DesenhaItem(i, x0, y_, altura, par);
        y_ += altura;
    }

    // `impressaoPar`: the band is on its 2nd, 4th ... print, when the alternating items are hidden.
    void DesenhaItem(const Item& i, double x0, double y0, double alturaBanda, bool impressaoPar) {
        if (!i.visivel || (i.alterna && impressaoPar)) return;
        Desenho d;
        d.item = i.nome;
        d.x = x0 + i.esquerda * k_;
        d.y = y0 + i.topo * k_;
        d.largura = i.largura * k_;
        d.altura = i.altura * k_;
        d.fonte = i.fonte;
        d.alinhamento = i.alinhamento;
        d.quebraLinha = i.quebraLinha;
        Pagina& p = paginas_.back();
        // Copies `d` and does not move it, because a frame may still be made from it afterwards.
        auto poe = [&](Desenho::Tipo t) {
            d.tipo = t;
            p.desenhos.push_back(d);
        };
        // a bordered item's frame: a rectangle over its place, drawn after it
        auto moldura = [&] {
            if (!i.borda) return;
            // Takes the geometry `d` has at this moment, so any change of height or width must
            // come before the call.
            Desenho m = d;
            m.tipo = Desenho::Tipo::Retangulo;
            m.texto.clear();
            m.espessura = i.espessuraBorda;
            p.desenhos.push_back(std::move(m));
        };
        switch (i.tipo) {
        case TipoItem::Regiao: {
            // A region at 1 mm in a band stretched to 13 mm gets a frame at least 12 mm high. The
            // frame is added before the children, which are therefore painted over it.
            d.altura = std::max(d.altura, alturaBanda - i.topo * k_);   // its frame reaches the band's bottom
            moldura();
            for (const Item& c : i.filhos) DesenhaItem(c, d.x, d.y, alturaBanda, impressaoPar);
            return;
        }
        case TipoItem::Forma:
            d.cor = i.preenchimento;
            if (i.estica) d.altura = std::max(d.altura, alturaBanda - i.topo * k_);
            poe(Desenho::Tipo::Forma);
            moldura();
            return;
        case TipoItem::Linha:
            poe(Desenho::Tipo::Linha);
            return;
        case TipoItem::SubRelatorio:
            return;   // its rows print beneath the band (ImprimeSubRelatorio)
        case TipoItem::Imagem:
            d.imagem = i.imagem;
            poe(Desenho::Tipo::Imagem);
            return;
        case TipoItem::Variavel:
            // The text stays empty until ResolveVariaveis. The reference stores the index the
            // drawing is about to get, so the drawing must be added right after it. With 40
            // records printed, a footer refers to record 39 (from 0) and any other band to 40.
            d.origem = TipoItem::Variavel;
            // the record the variable belongs to: the page footer's is the last one printed above it,
            // any other band's the next one to print
            variaveis_.push_back({paginas_.size() - 1, p.desenhos.size(), i.variavel,
                                  bandaAtual_ == rodape_ ? registroPagina_.back() - 1 : registroPagina_.back()});
            poe(Desenho::Tipo::Texto);
            return;
        default: break;
        }
        d.tipo = Desenho::Tipo::Texto;
        d.origem = i.tipo;
        if (i.tipo == TipoItem::CampoDados && r_.dados) {   // the field read once for its text and its value
            const ValorCampo v = r_.dados->Valor(i.campo);
            d.texto = Formata(v, i.formato);
            Tipifica(i, v, d);
        } else {
            d.texto = TextoDe(i);
            Tipifica(i, ValorCampo{}, d);
        }
        // The declared width is ignored here: the box takes the measured width of the text and
        // keeps its left edge.
        if (i.tipo == TipoItem::Rotulo && i.autoTamanho) d.largura = LarguraTextoMm(i.fonte, d.texto);
        if (i.tipo == TipoItem::Memo) {
            d.quebraLinha = true;
            // A memo always wraps: at words when the item asks for it, otherwise at any character.
            // The height below is measured under the same rule, so the box agrees with the band's
            // height.
            d.quebraCaracter = !i.quebraLinha;
            if (i.estica) d.altura = AlturaItem(i);
        }
        p.desenhos.push_back(d);
        moldura();
    }

    void ResolveVariaveis() {
        QDateTime agora = QDateTime::currentDateTime();
        // Seconds are dropped so that the stored serial matches the printed hours and minutes. The
        // clock is read once, giving every variable of the report the same moment.
        agora.setTime(QTime(agora.time().hour(), agora.time().minute()));
        if (!r_.dataHoraFixa.empty()) {
            const QString fixa = QString::fromStdString(r_.dataHoraFixa);
            QDateTime lida = QDateTime::fromString(fixa, QStringLiteral("dd/MM/yyyy hh:mm"));
            // A fixed value without a time is read by its first ten characters and taken as
            // midnight.
            if (!lida.isValid()) lida = QDateTime(QDate::fromString(fixa.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
            if (lida.isValid()) agora = lida;
        }
        std::string data = agora.toString("dd/MM/yyyy").toStdString();
        std::string hora = agora.toString("hh:mm").toStdString();
        if (!r_.dataHoraFixa.empty()) {
            data = r_.dataHoraFixa.substr(0, 10);
            // The time starts at index 11, after the ten characters of the date and a space; a
            // shorter text leaves the time blank.
            hora = r_.dataHoraFixa.size() > 11 ? r_.dataHoraFixa.substr(11) : std::string();
        }
        // the date-time serial (days from 30 December 1899), for outputs that keep the value
        const bool dataValida = agora.date().isValid();
        const double dia = dataValida ? static_cast<double>(QDate(1899, 12, 30).daysTo(agora.date())) : 0;
        // Milliseconds over the length of a day: noon gives 0.5.
        const double fracao = agora.time().msecsSinceStartOfDay() / 86400000.0;
        // sheets tell the printed pages when they are known; pages count themselves
        const bool impressas = planilha_ && totalImpresso_ > 0;
        int total = impressas ? totalImpresso_ : static_cast<int>(paginas_.size());
        for (const auto& v : variaveis_) {
            Desenho& d = paginas_[v.pagina].desenhos[v.indice];
            int numero = static_cast<int>(v.pagina) + 1;
            if (impressas) {
                // A summary prints after the last record and so refers to one past the end: with
                // 50 records, 50 becomes 49. With no records the index is 0, and the lookup below
                // falls back to page 1.
                const int registro = std::clamp(v.registro, 0, std::max(registros_ - 1, 0));
                numero = static_cast<std::size_t>(registro) < paginaImpressa_.size() ? paginaImpressa_[registro] : 1;
            }
            switch (v.variavel) {
            case Variavel::DescricaoPaginas:
                d.texto = "Página " + std::to_string(numero) + " de " + std::to_string(total);
                break;
            case Variavel::DataHora:
                d.texto = data + " " + hora;
                if (dataValida) {
                    d.tempo = ValorCampo::Tempo::DataHora;
                    d.numero = dia + fracao;
                }
                break;
            case Variavel::Data:
                d.texto = data;
                if (dataValida) {
                    d.tempo = ValorCampo::Tempo::Data;
                    d.numero = dia;
                }
                break;
            case Variavel::Hora:
                d.texto = hora;
                d.tempo = ValorCampo::Tempo::Hora;
                d.numero = fracao;
                break;
            case Variavel::NumeroPagina: d.texto = std::to_string(numero); break;
            case Variavel::Registros:
                // Read when the pages are finished, so even a variable on the page header shows
                // the last record of its page. A page with no record yet stays blank.
                d.texto = registroPagina_[v.pagina] > 0 ? std::to_string(registroPagina_[v.pagina]) + " registro(s)"
                                                        : std::string();
                break;
            }
        }
    }

    // Holds indexes and not pointers, because both lists grow while the report is laid out.
    struct RefVariavel {
        std::size_t pagina, indice;
        Variavel variavel;
        int registro;   // the record the band printed for
    };

    Relatorio& r_;
    double k_;
    bool planilha_;
    double topo_ = 0, fim_ = 0, y_ = 0;
    std::vector<Pagina> paginas_;
    std::vector<RefVariavel> variaveis_;
    std::vector<int> registroPagina_;   // per page: the last record printed so far
    std::vector<int> paginaDoRegistro_;  // per record: the page (from 1) where it printed
    std::vector<int> paginaImpressa_;    // sheets: the same of the printed layout
    int totalImpresso_ = 0;              // sheets: the printed layout's number of pages (0: unknown)
    int totalPaginas_ = 0;
    int registros_ = 0;
    const Banda* bandaAtual_ = nullptr;
    Totais totais_;
    const Banda* cabecalho_ = nullptr;
    const Banda* rodape_ = nullptr;
    // Not reset on a new page: only the first body band of the whole report is exempt from the
    // page break.
    bool corpoImpresso_ = false;
    std::vector<const Grupo*> grupos_;
    std::vector<std::size_t> quebras_;   // per record: the outermost group that breaks there (none: size)
    std::vector<int> ocorrencia_;        // per group: the occurrence being printed
    std::map<const Banda*, int> impressoes_;
};

// Breaking at any character takes precedence over word wrap, as memos set both flags.
int Flags(const Desenho& d) {
    int f = Qt::AlignTop;
    f |= d.alinhamento == Alinhamento::Direita ? Qt::AlignRight
         : d.alinhamento == Alinhamento::Centro ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    if (d.quebraCaracter) f |= Qt::TextWrapAnywhere;
    else if (d.quebraLinha) f |= Qt::TextWordWrap;
    return f;
}

}  // namespace

double LarguraTextoMm(const Fonte& f, const std::string& texto) {
    QFontMetricsF fm(FonteQt(f), &DispositivoMedida());
    return PxParaMm(fm.horizontalAdvance(Q(texto)));
}

double AlturaLinhaMm(const Fonte& f) {
    // Qt's height is ascent plus descent, without the leading between lines.
    QFontMetricsF fm(FonteQt(f), &DispositivoMedida());
    return PxParaMm(fm.height());
}

double AlturaTextoMm(const Fonte& f, const std::string& texto, double larguraMm, bool quebraCaracter) {
    QFontMetricsF fm(FonteQt(f), &DispositivoMedida());
    int flags = Qt::AlignTop | Qt::AlignLeft | (quebraCaracter ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    // The rectangle is made very tall so that only the width constrains the text; 40 mm becomes
    // about 472 pixels.
    QRectF r = fm.boundingRect(QRectF(0, 0, MmParaPx(larguraMm), 1e7), flags, Q(texto));
    return PxParaMm(r.height());
}

std::vector<Pagina> PaginaRelatorio(Relatorio& r) { return Paginador(r, false).Executa(); }

std::vector<Pagina> FolhasPlanilha(Relatorio& r) {
    // the printed layout first, for the pages the sheets' page variables tell
    Paginador impresso(r, false);
    // Only the page numbers of this first run are used. The bands' hooks run in both, on the same
    // report, so what they change in the first is still there when the second begins.
    impresso.Executa();
    Paginador folhas(r, true);
    folhas.NumeracaoImpressa(impresso.PaginaDosRegistros(), impresso.TotalPaginas());
    return folhas.Executa();
}

namespace {

// Drawings are painted in list order, later ones over earlier ones. The two resolutions are
// separate because a device may differ between its axes.
void PintaPagina(const Pagina& pagina, QPainter& p, double dpi, double dpiY) {
    auto px = [&](double mm) { return mm * dpi / 25.4; };
    auto py = [&](double mm) { return mm * dpiY / 25.4; };
    for (const Desenho& d : pagina.desenhos) {
        QRectF ret(px(d.x), py(d.y), px(d.largura), py(d.altura));
        switch (d.tipo) {
        case Desenho::Tipo::Texto:
            p.setPen(Qt::black);
            p.setFont(FonteQt(d.fonte));
            p.drawText(ret, Flags(d), Q(d.texto));
            break;
        case Desenho::Tipo::Linha:
            // A line is a filled bar at least one pixel high, so that a height of 0 still shows.
            p.fillRect(QRectF(ret.x(), ret.y(), ret.width(), std::max(ret.height(), 1.0)), Qt::black);
            break;
        case Desenho::Tipo::Retangulo: {
            QPen caneta(Qt::black);
            // Points to pixels: 0.25 pt at 300 dpi is about 1.04 pixels.
            caneta.setWidthF(d.espessura * dpi / 72.0);
            p.setPen(caneta);
            p.setBrush(Qt::NoBrush);
            p.drawRect(ret);
            break;
        }
        case Desenho::Tipo::Forma:
            p.fillRect(ret, QColor::fromRgb(static_cast<QRgb>(0xFF000000u | d.cor)));
            break;
        case Desenho::Tipo::Imagem: {
            QImage img = QImage::fromData(reinterpret_cast<const uchar*>(d.imagem.data()),
                                          static_cast<int>(d.imagem.size()));
            // Bytes that Qt cannot decode leave the place empty and the page goes on. The image is
            // stretched to the item's rectangle, whatever its proportions.
            if (!img.isNull()) p.drawImage(ret, img);
            break;
        }
        }
    }
}

}  // namespace

int RenderizaRelatorio(Relatorio& r, QPagedPaintDevice& dispositivo) {
    std::vector<Pagina> paginas = PaginaRelatorio(r);
    // The device's margins are zero because the drawings' positions already include the report's
    // margin.
    QPageLayout layout(QPageSize(QPageSize::A4),
                       r.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    dispositivo.setPageLayout(layout);
    QPainter p;
    if (!p.begin(&dispositivo)) throw std::runtime_error("Não foi possível iniciar a impressão do relatório.");
    for (std::size_t n = 0; n < paginas.size(); ++n) {
        // Called between pages only: the device starts with its first page open, and a call after
        // the last would add a blank one.
        if (n > 0) dispositivo.newPage();
        PintaPagina(paginas[n], p, dispositivo.logicalDpiX(), dispositivo.logicalDpiY());
    }
    p.end();
    return static_cast<int>(paginas.size());
}

namespace {
QImage ImagemDe(const Relatorio& r, const Pagina& pagina, double dpi) {
    // The size is truncated to whole pixels: 210 x 297 mm at 96 dpi gives 793 x 1122.
    QImage img(static_cast<int>(r.larguraPapelMm * dpi / 25.4), static_cast<int>(r.alturaPapelMm * dpi / 25.4),
               QImage::Format_RGB32);
    int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    // Fonts are sized in points, so the image must carry the same resolution as the positions or
    // text would not match its boxes.
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage has undefined contents, hence the fill before painting.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    PintaPagina(pagina, p, dpi, dpi);
    return img;
}
}  // namespace

QImage ImagemPagina(Relatorio& r, int pagina, double dpi) {
    std::vector<Pagina> paginas = PaginaRelatorio(r);
    // Pages count from 0 here, and an index outside the report gives a null image.
    if (pagina < 0 || pagina >= static_cast<int>(paginas.size())) return QImage();
    return ImagemDe(r, paginas[pagina], dpi);
}

std::vector<QImage> ImagensPaginas(Relatorio& r, double dpi) {
    std::vector<QImage> imagens;
    // The report is laid out once for all the images, whereas ImagemPagina repeats the whole
    // layout on each call.
    for (const Pagina& p : PaginaRelatorio(r)) imagens.push_back(ImagemDe(r, p, dpi));
    return imagens;
}

std::vector<std::string> TextosDaPagina(const Pagina& p) {
    std::vector<std::string> r;
    // Texts come in drawing order, system variables included, since these are text drawings
    // already resolved by the layout.
    for (const Desenho& d : p.desenhos)
        if (d.tipo == Desenho::Tipo::Texto) r.push_back(d.texto);
    return r;
}

}  // namespace qvor::report
