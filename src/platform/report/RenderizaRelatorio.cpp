#include "platform/report/RenderizaRelatorio.h"

#include "platform/os/FormatoNumero.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace qvor::report {

namespace {

constexpr double kDpiMedida = 300.0;

QFont FonteQt(const Fonte& f) {
    QFont q(QString::fromStdString(f.nome));
    q.setPointSizeF(f.tamanho > 0 ? f.tamanho : 8);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    return q;
}

const QImage& DispositivoMedida() {
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        int dpm = static_cast<int>(kDpiMedida / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

double PxParaMm(double px) { return px * 25.4 / kDpiMedida; }
double MmParaPx(double mm) { return mm * kDpiMedida / 25.4; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Totals of the sum and count items, computed over every record before the pages are laid out.
struct Totais {
    std::map<const Item*, double> valores;
};

std::string Formata(const ValorCampo& v, const std::string& formato) {
    if (v.nulo) return {};
    if (v.numerico && !formato.empty()) return os::FormatoNumero::Exibicao().Formatar(v.numero, formato);
    return v.texto;
}

std::string NumeroFormatado(double n, const std::string& formato, bool inteiro) {
    if (!formato.empty()) return os::FormatoNumero::Exibicao().Formatar(n, formato);
    if (inteiro) return std::to_string(static_cast<long long>(n));
    return os::FormatoNumero::Exibicao().Geral(n);
}

class Paginador {
public:
    explicit Paginador(Relatorio& r) : r_(r), k_(r.ParaMm(1)) {}

    std::vector<Pagina> Executa() {
        int n = r_.dados ? r_.dados->Registros() : 1;
        int posicao = r_.dados ? r_.dados->Posicao() : 0;
        CalculaTotais(n);
        const Banda* titulo = Visivel(TipoBanda::Titulo);
        const Banda* cabecalho = Visivel(TipoBanda::Cabecalho);
        const Banda* detalhe = Visivel(TipoBanda::Detalhe);
        const Banda* rodape = Visivel(TipoBanda::Rodape);
        const Banda* sumario = Visivel(TipoBanda::Sumario);
        topo_ = r_.margemMm;
        fim_ = r_.alturaPapelMm - r_.margemMm - (rodape ? rodape->altura * k_ : 0);
        NovaPagina(cabecalho);
        if (titulo) Desenha(*titulo, Altura(*titulo));
        bool algumDetalhe = false;
        if (detalhe) {
            for (int i = 0; i < n; ++i) {
                if (r_.dados) r_.dados->Posiciona(i);
                double h = Altura(*detalhe);
                if (y_ + h > fim_ + 1e-9 && algumDetalhe) {
                    FechaPagina(rodape);
                    NovaPagina(cabecalho);
                }
                Desenha(*detalhe, h);
                algumDetalhe = true;
                registroPagina_.back() = i + 1;
            }
        }
        if (sumario) {
            double h = Altura(*sumario);
            if (y_ + h > fim_ + 1e-9 && algumDetalhe) {
                FechaPagina(rodape);
                NovaPagina(cabecalho);
            }
            Desenha(*sumario, h);
        }
        FechaPagina(rodape);
        if (r_.dados) r_.dados->Restaura(posicao);
        ResolveVariaveis();
        return std::move(paginas_);
    }

private:
    const Banda* Visivel(TipoBanda t) const {
        const Banda* b = r_.BandaDe(t);
        return b && b->visivel ? b : nullptr;
    }

    void CalculaTotais(int n) {
        std::vector<const Item*> itens;
        for (Banda& b : r_.bandas)
            for (Item* i : TodosItens(b))
                if (i->tipo == TipoItem::Soma || i->tipo == TipoItem::Contagem) itens.push_back(i);
        if (itens.empty()) return;
        for (const Item* i : itens) totais_.valores[i] = 0;
        if (!r_.dados) return;
        for (int reg = 0; reg < n; ++reg) {
            r_.dados->Posiciona(reg);
            for (const Item* i : itens) {
                if (i->tipo == TipoItem::Contagem) {
                    totais_.valores[i] += 1;
                } else {
                    ValorCampo v = r_.dados->Valor(i->campo);
                    if (!v.nulo && v.numerico) totais_.valores[i] += v.numero;
                }
            }
        }
    }

    std::string TextoDe(const Item& i) {
        switch (i.tipo) {
        case TipoItem::Rotulo: return i.texto;
        case TipoItem::CampoDados:
            return r_.dados ? Formata(r_.dados->Valor(i.campo), i.formato) : std::string();
        case TipoItem::Memo:
            if (i.campo.empty() || !r_.dados) return i.texto;
            return r_.dados->Valor(i.campo).texto;
        case TipoItem::Soma: return NumeroFormatado(totais_.valores[&i], i.formato, false);
        case TipoItem::Contagem: return NumeroFormatado(totais_.valores[&i], i.formato, true);
        default: return {};
        }
    }

    // Height of one item of a band in mm, the stretching ones measured.
    double AlturaItem(const Item& i) {
        if (!i.visivel) return 0;
        if (i.tipo == TipoItem::Regiao) {
            double h = i.altura * k_;
            for (const Item& c : i.filhos) h = std::max(h, c.topo * k_ + AlturaItem(c));
            return h;
        }
        if (i.tipo == TipoItem::Memo && i.estica) {
            double h = AlturaTextoMm(i.fonte, TextoDe(i), i.largura * k_, !i.quebraLinha);
            return std::max(i.altura * k_, h);
        }
        return i.altura * k_;
    }

    double Altura(const Banda& b) {
        double h = b.altura * k_;
        if (!b.alturaDinamica) return h;
        for (const Item& i : b.itens)
            if (i.visivel) h = std::max(h, i.topo * k_ + AlturaItem(i));
        return h;
    }

    void NovaPagina(const Banda* cabecalho) {
        paginas_.emplace_back();
        registroPagina_.push_back(registroPagina_.empty() ? 0 : registroPagina_.back());
        y_ = topo_;
        if (cabecalho) Desenha(*cabecalho, Altura(*cabecalho));
    }

    void FechaPagina(const Banda* rodape) {
        if (!rodape) return;
        double y = r_.alturaPapelMm - r_.margemMm - rodape->altura * k_;
        double guarda = y_;
        y_ = y;
        Desenha(*rodape, rodape->altura * k_);
        y_ = guarda;
    }

    void Desenha(const Banda& b, double altura) {
        double x0 = r_.margemMm;
        for (const Item& i : b.itens) DesenhaItem(i, x0, y_, altura);
        y_ += altura;
    }

    void DesenhaItem(const Item& i, double x0, double y0, double alturaBanda) {
        if (!i.visivel) return;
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
        switch (i.tipo) {
        case TipoItem::Regiao: {
            if (i.borda) {
                d.tipo = Desenho::Tipo::Retangulo;
                d.altura = std::max(d.altura, alturaBanda - i.topo * k_);
                d.espessura = i.espessuraBorda;
                p.desenhos.push_back(d);
            }
            for (const Item& c : i.filhos) DesenhaItem(c, d.x, d.y, alturaBanda);
            return;
        }
        case TipoItem::Linha:
            d.tipo = Desenho::Tipo::Linha;
            p.desenhos.push_back(d);
            return;
        case TipoItem::Imagem:
            d.tipo = Desenho::Tipo::Imagem;
            d.imagem = i.imagem;
            p.desenhos.push_back(d);
            return;
        case TipoItem::Variavel:
            d.tipo = Desenho::Tipo::Texto;
            variaveis_.push_back({paginas_.size() - 1, p.desenhos.size(), i.variavel});
            p.desenhos.push_back(d);
            return;
        default: break;
        }
        d.tipo = Desenho::Tipo::Texto;
        d.texto = TextoDe(i);
        if (i.tipo == TipoItem::Rotulo && i.autoTamanho) d.largura = LarguraTextoMm(i.fonte, d.texto);
        if (i.tipo == TipoItem::Memo) {
            d.quebraLinha = true;
            d.quebraCaracter = !i.quebraLinha;
            if (i.estica) d.altura = AlturaItem(i);
        }
        p.desenhos.push_back(d);
        if (i.borda) {
            Desenho b = d;
            b.tipo = Desenho::Tipo::Retangulo;
            b.texto.clear();
            b.espessura = i.espessuraBorda;
            p.desenhos.push_back(b);
        }
    }

    void ResolveVariaveis() {
        QDateTime agora = QDateTime::currentDateTime();
        std::string data = agora.toString("dd/MM/yyyy").toStdString();
        std::string hora = agora.toString("hh:mm").toStdString();
        if (!r_.dataHoraFixa.empty()) {
            data = r_.dataHoraFixa.substr(0, 10);
            hora = r_.dataHoraFixa.size() > 11 ? r_.dataHoraFixa.substr(11) : std::string();
        }
        int total = static_cast<int>(paginas_.size());
        for (const auto& v : variaveis_) {
            Desenho& d = paginas_[v.pagina].desenhos[v.indice];
            int numero = static_cast<int>(v.pagina) + 1;
            switch (v.variavel) {
            case Variavel::DescricaoPaginas:
                d.texto = "Página " + std::to_string(numero) + " de " + std::to_string(total);
                break;
            case Variavel::DataHora: d.texto = data + " " + hora; break;
            case Variavel::Data: d.texto = data; break;
            case Variavel::Hora: d.texto = hora; break;
            case Variavel::NumeroPagina: d.texto = std::to_string(numero); break;
            case Variavel::Registros:
                d.texto = registroPagina_[v.pagina] > 0 ? std::to_string(registroPagina_[v.pagina]) + " registro(s)"
                                                        : std::string();
                break;
            }
        }
    }

    struct RefVariavel {
        std::size_t pagina, indice;
        Variavel variavel;
    };

    Relatorio& r_;
    double k_;
    double topo_ = 0, fim_ = 0, y_ = 0;
    std::vector<Pagina> paginas_;
    std::vector<RefVariavel> variaveis_;
    std::vector<int> registroPagina_;   // per page: the last record printed so far
    Totais totais_;
};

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
    QFontMetricsF fm(FonteQt(f), &DispositivoMedida());
    return PxParaMm(fm.height());
}

double AlturaTextoMm(const Fonte& f, const std::string& texto, double larguraMm, bool quebraCaracter) {
    QFontMetricsF fm(FonteQt(f), &DispositivoMedida());
    int flags = Qt::AlignTop | Qt::AlignLeft | (quebraCaracter ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    QRectF r = fm.boundingRect(QRectF(0, 0, MmParaPx(larguraMm), 1e7), flags, Q(texto));
    return PxParaMm(r.height());
}

std::vector<Pagina> PaginaRelatorio(Relatorio& r) { return Paginador(r).Executa(); }

namespace {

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
            p.fillRect(QRectF(ret.x(), ret.y(), ret.width(), std::max(ret.height(), 1.0)), Qt::black);
            break;
        case Desenho::Tipo::Retangulo: {
            QPen caneta(Qt::black);
            caneta.setWidthF(d.espessura * dpi / 72.0);
            p.setPen(caneta);
            p.setBrush(Qt::NoBrush);
            p.drawRect(ret);
            break;
        }
        case Desenho::Tipo::Imagem: {
            QImage img = QImage::fromData(reinterpret_cast<const uchar*>(d.imagem.data()),
                                          static_cast<int>(d.imagem.size()));
            if (!img.isNull()) p.drawImage(ret, img);
            break;
        }
        }
    }
}

}  // namespace

int RenderizaRelatorio(Relatorio& r, QPagedPaintDevice& dispositivo) {
    std::vector<Pagina> paginas = PaginaRelatorio(r);
    QPageLayout layout(QPageSize(QPageSize::A4),
                       r.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    dispositivo.setPageLayout(layout);
    QPainter p;
    if (!p.begin(&dispositivo)) throw std::runtime_error("Não foi possível iniciar a impressão do relatório.");
    for (std::size_t n = 0; n < paginas.size(); ++n) {
        if (n > 0) dispositivo.newPage();
        PintaPagina(paginas[n], p, dispositivo.logicalDpiX(), dispositivo.logicalDpiY());
    }
    p.end();
    return static_cast<int>(paginas.size());
}

QImage ImagemPagina(Relatorio& r, int pagina, double dpi) {
    std::vector<Pagina> paginas = PaginaRelatorio(r);
    if (pagina < 0 || pagina >= static_cast<int>(paginas.size())) return QImage();
    QImage img(static_cast<int>(r.larguraPapelMm * dpi / 25.4), static_cast<int>(r.alturaPapelMm * dpi / 25.4),
               QImage::Format_RGB32);
    int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    PintaPagina(paginas[pagina], p, dpi, dpi);
    return img;
}

std::vector<std::string> TextosDaPagina(const Pagina& p) {
    std::vector<std::string> r;
    for (const Desenho& d : p.desenhos)
        if (d.tipo == Desenho::Tipo::Texto) r.push_back(d.texto);
    return r;
}

}  // namespace qvor::report
