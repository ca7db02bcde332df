/*
 * Builds modal message dialogs with Qt Widgets from a PedidoDialogo and reports the answer as a
 * ResultadoModal. Mostrar moves the call to the application's thread when needed, CriaDialogo
 * picks one of three builders by the request's forma, and exec runs the dialog. Builders, click
 * handlers and ResultadoDoDialogo share one dynamic property on the dialog: it starts as Nenhum, a
 * button click overwrites it, and it is read after exec returns, so a dialog closed without a
 * click yields Nenhum. The formatted dialog first rewrites its page through CopiaParaExibicao,
 * whose image addresses must match the icons registered on the browser's document.
 */
#include "platform/ui/ApresentadorQt.h"
#include "platform/os/Sinais.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace qvor::ui {

namespace {

// Name of the dynamic property holding the answer as the int of a ResultadoModal. Writers and
// reader must all go through this constant, because a different name would silently create another
// property.
const char* kPropResultado = "qvorResultado";

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Message texts break lines with CR; the widgets want LF.
QString Quebras(const std::string& s) {
    QString t = Q(s);
    // CRLF has to go first: "a\r\nb" becomes "a\nb" here, while replacing the lone CR first would
    // turn it into "a\n\nb", a blank line too many.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

// Fallback captions for buttons whose caption the request leaves empty. The ampersand marks the
// mnemonic letter, so "N&o to All" answers to Alt+O and leaves Alt+N to "&No".
QString LegendaIngles(Botao b) {
    switch (b) {
        case Botao::Sim: return QStringLiteral("&Yes");
        case Botao::Nao: return QStringLiteral("&No");
        case Botao::OK: return QStringLiteral("OK");
        case Botao::Cancelar: return QStringLiteral("Cancel");
        case Botao::Abortar: return QStringLiteral("&Abort");
        case Botao::Repetir: return QStringLiteral("&Retry");
        case Botao::Ignorar: return QStringLiteral("&Ignore");
        case Botao::Todos: return QStringLiteral("&All");
        case Botao::NaoParaTodos: return QStringLiteral("N&o to All");
        case Botao::SimParaTodos: return QStringLiteral("Yes to &All");
        case Botao::Ajuda: return QStringLiteral("&Help");
        case Botao::Fechar: return QStringLiteral("&Close");
    }
    return {};
}

// The captions are indexed by the numeric value of the button, so legendas needs an entry at each
// Botao value and must follow any reordering of the enum.
QString Legenda(const PedidoDialogo& p, Botao b) {
    const std::string& l = p.legendas[static_cast<int>(b)];
    return l.empty() ? LegendaIngles(b) : Q(l);
}

QMessageBox::Icon IconeDoTipo(TipoDialogo t) {
    switch (t) {
        case TipoDialogo::Aviso: return QMessageBox::Warning;
        case TipoDialogo::Erro: return QMessageBox::Critical;
        case TipoDialogo::Informacao: return QMessageBox::Information;
        case TipoDialogo::Confirmacao: return QMessageBox::Question;
        case TipoDialogo::Personalizado: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QIcon::Mode ModoNormal() { return QIcon::Normal; }

// Personalizado gives a null pixmap, which the caller has to test for; Informacao takes the
// default branch and keeps the information icon set above.
QPixmap IconePadrao(TipoDialogo t, int lado) {
    QStyle* st = QApplication::style();
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
    switch (t) {
        case TipoDialogo::Aviso: sp = QStyle::SP_MessageBoxWarning; break;
        case TipoDialogo::Erro: sp = QStyle::SP_MessageBoxCritical; break;
        case TipoDialogo::Confirmacao: sp = QStyle::SP_MessageBoxQuestion; break;
        case TipoDialogo::Personalizado: return {};
        default: break;
    }
    return st->standardIcon(sp).pixmap(lado, lado, ModoNormal());
}

// Rounds to the nearest whole pixel; under the default rounding mode an exact half goes to the
// even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int R(double x) { return static_cast<int>(std::nearbyint(x)); }

// The usable area (without task bars and the like) of the widget's screen, or of the primary
// screen when the widget is null or has none. The fixed rectangle keeps the size arithmetic of the
// builders working when there is no screen at all.
QRect AreaTrabalho(QWidget* w) {
    QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The buttons of a request in their display order; each one sets the dialog's result and closes it.
QList<QPushButton*> CriaBotoes(QDialog* d, const PedidoDialogo& p, QWidget* pai) {
    QList<QPushButton*> r;
    // Display order is the numeric order of Botao, so the enum values must run from 0 to
    // QuantidadeBotoes - 1 without gaps.
    for (int i = 0; i < QuantidadeBotoes; ++i) {
        Botao b = static_cast<Botao>(i);
        if (!p.botoes.Contem(b)) continue;
        auto* bt = new QPushButton(Legenda(p, b), pai);
        // CriaFormatado finds the Yes and OK buttons again through this number, since captions can
        // be replaced by the request.
        bt->setProperty("qvorBotao", i);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one the request did not name as padrao.
        bt->setAutoDefault(false);
        QObject::connect(bt, &QPushButton::clicked, d, [d, b] {
            // The property is set before done, so code reacting to the dialog's finished signal
            // already sees the answer.
            d->setProperty(kPropResultado, static_cast<int>(ResultadoDoBotao(b)));
            d->done(static_cast<int>(ResultadoDoBotao(b)));
        });
        if (b == p.padrao) {
            bt->setDefault(true);
            bt->setFocus();
        }
        r << bt;
    }
    return r;
}

// ---- standard message box ----------------------------------------------------------------------------

std::unique_ptr<QDialog> CriaPadrao(const PedidoDialogo& p, QWidget* dono) {
    // Uses QMessageBox's own layout and closing logic. Its buttons are made here and not by
    // CriaBotoes, because the box has to receive each one together with a role.
    auto caixa = std::make_unique<QMessageBox>(dono);
    caixa->setIcon(IconeDoTipo(p.tipo));
    caixa->setWindowTitle(Q(p.titulo));
    // Without this the box guesses the format, and a message containing something like tags could
    // be rendered as rich text instead of shown literally.
    caixa->setTextFormat(Qt::PlainText);
    caixa->setText(Quebras(p.texto));
    QMessageBox* mb = caixa.get();
    for (int i = 0; i < QuantidadeBotoes; ++i) {
        Botao b = static_cast<Botao>(i);
        if (!p.botoes.Contem(b)) continue;
        QMessageBox::ButtonRole papel = QMessageBox::ActionRole;
        switch (b) {
            case Botao::Sim:
            case Botao::SimParaTodos: papel = QMessageBox::YesRole; break;
            case Botao::Nao:
            case Botao::NaoParaTodos: papel = QMessageBox::NoRole; break;
            case Botao::OK: papel = QMessageBox::AcceptRole; break;
            case Botao::Cancelar:
            case Botao::Abortar:
            case Botao::Fechar: papel = QMessageBox::RejectRole; break;
            case Botao::Ajuda: papel = QMessageBox::HelpRole; break;
            default: break;
        }
        QPushButton* bt = mb->addButton(Legenda(p, b), papel);
        bt->setProperty("qvorBotao", i);
        if (b == p.padrao) mb->setDefaultButton(bt);
        // Only the answer is recorded here; QMessageBox closes itself on a click. The value exec
        // returns for custom buttons is not a ResultadoModal, hence the property.
        QObject::connect(bt, &QPushButton::clicked, mb, [mb, b] {
            mb->setProperty(kPropResultado, static_cast<int>(ResultadoDoBotao(b)));
        });
    }
    mb->setProperty(kPropResultado, static_cast<int>(ResultadoModal::Nenhum));
    return caixa;
}

// ---- HTML dialogs -------------------------------------------------------------------------------------

void RegistraIcones(QTextDocument* doc) {
    // Makes each icon available under "qvor-icone:" plus its name, the address CopiaParaExibicao
    // writes into its img tags. A new message kind there needs its name in this list too. The 22
    // pixels equal the width and height given in those tags.
    for (const char* n : {"info", "sucesso", "aviso", "erro", "pergunta", "fala"})
        doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qvor-icone:") + QLatin1String(n)),
                         IconeMensagem(QLatin1String(n), 22));
}

void AnexaCopia(QDialog* d, QLabel* link, const QString& texto) {
    // The text is captured by value, so the shortcuts and the link do not depend on the caller's
    // string staying alive.
    auto copia = [texto] { QGuiApplication::clipboard()->setText(texto); };
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}) {
        auto* sc = new QShortcut(k, d);
        sc->setContext(Qt::WindowShortcut);
        QObject::connect(sc, &QShortcut::activated, d, copia);
    }
    // The address of the link carries no information; activating it is enough, so the argument is
    // ignored.
    QObject::connect(link, &QLabel::linkActivated, d, [copia](const QString&) { copia(); });
}

// Builds the dialog from top to bottom: the page, the optional acknowledgement box, then a footer
// with the copy link and the buttons. The size is chosen last, because it depends on the converted
// page, on whether a check box exists and on the footer's height.
std::unique_ptr<QDialog> CriaFormatado(const PedidoDialogo& p, QWidget* dono) {
    auto d = std::make_unique<QDialog>(dono);
    d->setWindowTitle(Q(p.titulo));
    d->setProperty(kPropResultado, static_cast<int>(ResultadoModal::Nenhum));
    d->setObjectName(QStringLiteral("qvorMsgDlgHTML"));
    // Layout measures are written for 96 dpi and multiplied by this factor: 144 dpi gives 1.5, so
    // the footer of 44 becomes 66 pixels.
    const double escala = d->logicalDpiX() > 0 ? d->logicalDpiX() / 96.0 : 1.0;

    auto* v = new QVBoxLayout(d.get());
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    QString ciencia;
    auto* browser = new QTextBrowser(d.get());
    browser->setObjectName(QStringLiteral("qvorMsgBrowser"));
    browser->setFrameShape(QFrame::NoFrame);
    // Keeps a click on a link from replacing the message with another document.
    browser->setOpenLinks(false);
    RegistraIcones(browser->document());
    browser->document()->setDocumentMargin(12 * escala);
    // Has to run before the check box is decided on: it takes the acknowledgement label out of the
    // page and leaves its inner HTML in ciencia, which stays empty when the page has none.
    browser->setHtml(CopiaParaExibicao(Q(p.texto), &ciencia));
    v->addWidget(browser, 1);

    QCheckBox* caixaCiencia = nullptr;
    if (!ciencia.isEmpty()) {
        // A check box cannot render markup, so the label's HTML is reduced to its plain text. The
        // box appears whenever the page carries the label, but it guards a button only when
        // p.ciencia is set as well.
        caixaCiencia = new QCheckBox(QTextDocumentFragment::fromHtml(ciencia).toPlainText(), d.get());
        caixaCiencia->setObjectName(QStringLiteral("qvorMsgCiencia"));
        caixaCiencia->setStyleSheet(QStringLiteral(
            "QCheckBox{background:#d13438;color:#fff;font-weight:600;padding:6px 11px;border:1px solid #a4262c;"
            "border-radius:8px;margin:4px 14px 6px 14px}"));
        v->addWidget(caixaCiencia, 0, Qt::AlignRight);
    }

    auto* rodape = new QWidget(d.get());
    rodape->setObjectName(QStringLiteral("qvorMsgRodape"));
    // Kept fixed because the same number is subtracted from the height limit and added back to the
    // final dialog height below.
    const int alturaRodape = R(44 * escala);
    rodape->setFixedHeight(alturaRodape);
    auto* h = new QHBoxLayout(rodape);
    h->setContentsMargins(R(12 * escala), 0, R(4 * escala), 0);
    h->setSpacing(R(8 * escala));
    if (!p.textoCopia.empty()) {
        auto* link = new QLabel(QStringLiteral("<a href=\"copiar\">Copiar mensagem</a>"), rodape);
        link->setObjectName(QStringLiteral("qvorMsgCopiar"));
        AnexaCopia(d.get(), link, Quebras(p.textoCopia));
        h->addWidget(link);
    }
    // The stretch holds the copy link at the left edge and pushes the buttons to the right.
    h->addStretch(1);
    QList<QPushButton*> botoes = CriaBotoes(d.get(), p, rodape);
    for (QPushButton* b : botoes) h->addWidget(b);
    v->addWidget(rodape);

    // the acknowledgement guards the Yes button, or the first OK button
    if (p.ciencia && caixaCiencia) {
        // Yes takes precedence wherever it stands in the row; OK is looked for only when the
        // dialog has no Yes. With neither, nothing is guarded.
        QPushButton* alvo = nullptr;
        for (QPushButton* b : botoes)
            if (b->property("qvorBotao").toInt() == static_cast<int>(Botao::Sim)) alvo = b;
        if (!alvo)
            for (QPushButton* b : botoes)
                if (b->property("qvorBotao").toInt() == static_cast<int>(Botao::OK)) { alvo = b; break; }
        if (alvo) {
            alvo->setEnabled(false);
            // The checked state is passed straight to setEnabled, so clearing the box disables the
            // button again.
            QObject::connect(caixaCiencia, &QCheckBox::toggled, alvo, &QPushButton::setEnabled);
        }
    } else if (p.ciencia) {
        // no check box on the page: the guarded button stays disabled
        for (QPushButton* b : botoes) {
            int n = b->property("qvorBotao").toInt();
            if (n == static_cast<int>(Botao::Sim) || n == static_cast<int>(Botao::OK)) { b->setEnabled(false); break; }
        }
    }

    // fit: the narrowest width whose content is not taller than 55 % of the width
    QRect area = AreaTrabalho(d.get());
    // The whole dialog may take 80 % of the usable height: with 1040 pixels and a footer of 44 the
    // content gets 832 - 44 = 788.
    const int maxH = R(0.8 * area.height()) - alturaRodape;
    // A dialog asking for an acknowledgement skips the 360 and 440 candidates and starts at 540.
    const int larguraMinima = p.ciencia ? 540 : 0;
    int largura = R(360 * escala), altura = maxH;
    // The check box lies outside the browser, so its height has to be added to each measured page
    // height.
    const int extra = caixaCiencia ? caixaCiencia->sizeHint().height() + 10 : 0;
    // At scale 1 the limit for 360 is 198 pixels. A page measuring 250 there moves on to 440,
    // where the limit is 242; if it now measures 212 the loop stops and the dialog becomes 440 by
    // 212 + 44 = 256. When no candidate fits, the width stays at 660 and the height is capped at
    // maxH, leaving the browser to scroll.
    for (int candidata : {360, 440, 540, 660}) {
        if (candidata < larguraMinima) continue;
        largura = R(escala * candidata);
        QTextDocument* doc = browser->document();
        // Setting the width makes the document wrap its text to it, so the height read next
        // belongs to this candidate.
        doc->setTextWidth(largura - 4);
        int medida = static_cast<int>(std::ceil(doc->size().height())) + 2 + extra;
        if (medida < 1) medida = maxH;
        altura = std::min(maxH, medida);
        if (medida < R(candidata * escala * 0.55)) break;
    }
    d->resize(largura, altura + alturaRodape);
    // Centres on the screen's usable area, not on the owner window.
    d->move(area.center() - QPoint(d->width() / 2, d->height() / 2));
    return d;
}

// Shows the page as the request gives it, without CopiaParaExibicao, beside a white strip with the
// style's standard icon. The size is not measured from the content but computed from p.linhas and
// the usable screen height.
std::unique_ptr<QDialog> CriaSimples(const PedidoDialogo& p, QWidget* dono) {
    auto d = std::make_unique<QDialog>(dono);
    d->setWindowTitle(Q(p.titulo));
    d->setProperty(kPropResultado, static_cast<int>(ResultadoModal::Nenhum));
    d->setObjectName(QStringLiteral("qvorMsgDlgSimples"));
    auto* v = new QVBoxLayout(d.get());
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* meio = new QHBoxLayout;
    meio->setSpacing(0);
    auto* esquerda = new QLabel(d.get());
    esquerda->setFixedWidth(50);
    // A label does not paint its background by default, so the white palette colour set below
    // would not show without this.
    esquerda->setAutoFillBackground(true);
    QPalette pal = esquerda->palette();
    pal.setColor(QPalette::Window, Qt::white);
    esquerda->setPalette(pal);
    esquerda->setAlignment(Qt::AlignCenter);
    QPixmap icone = IconePadrao(p.tipo, 32);
    // For Personalizado there is no icon and the strip stays blank.
    if (!icone.isNull()) esquerda->setPixmap(icone);
    meio->addWidget(esquerda);
    auto* browser = new QTextBrowser(d.get());
    browser->setObjectName(QStringLiteral("qvorMsgBrowser"));
    browser->setFrameShape(QFrame::NoFrame);
    browser->setOpenLinks(false);
    // texts composed with the message line break (a lone CR) break their lines in this view too
    QString pagina = Q(p.texto);
    // Only a CR without a following LF is replaced: "a\rb" becomes "a<br>b", while the CRLF ending
    // an ordinary source line stays and counts as plain white space in HTML.
    pagina.replace(QRegularExpression(QStringLiteral("\r(?!\n)")), QStringLiteral("<br>"));
    browser->setHtml(pagina);
    meio->addWidget(browser, 1);
    v->addLayout(meio, 1);
    auto* rodape = new QWidget(d.get());
    rodape->setFixedHeight(40);
    auto* h = new QHBoxLayout(rodape);
    h->setContentsMargins(8, 0, 8, 0);
    h->setSpacing(8);
    // This stretch and the one after the buttons keep the row centred.
    h->addStretch(1);
    for (QPushButton* b : CriaBotoes(d.get(), p, rodape)) h->addWidget(b);
    h->addStretch(1);
    v->addWidget(rodape);
    QRect area = AreaTrabalho(d.get());
    TamanhoCliente t = TamanhoDialogoSimples(p.linhas, area.height());
    d->resize(t.largura, t.altura);
    d->move(area.center() - QPoint(d->width() / 2, d->height() / 2));
    return d;
}

}  // namespace

// Draws the icon on a fixed design grid scaled to lado: 22 units wide for "fala", 32 for the
// others. With lado 22 the second grid is scaled by 0.6875, so the disc of radius 15 comes out
// about 10.3 pixels in radius. An unknown name produces the same picture as "info".
QImage IconeMensagem(const QString& nome, int lado) {
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    if (nome == QLatin1String("fala")) {
        g.scale(lado / 22.0, lado / 22.0);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x5f, 0x6b, 0x78));
        g.drawEllipse(QRectF(0, 0, 22, 22));
        g.setBrush(Qt::white);
        QPainterPath balao;
        balao.addRoundedRect(QRectF(5, 6.5, 12, 7), 1, 1);
        balao.moveTo(8, 13.5);
        balao.lineTo(8, 16.5);
        balao.lineTo(11, 13.5);
        // Joins the bubble and its tail into one outline before filling.
        g.drawPath(balao.simplified());
        return img;
    }
    g.scale(lado / 32.0, lado / 32.0);
    g.setPen(Qt::NoPen);
    QPen traco(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (nome == QLatin1String("aviso")) {
        QPainterPath tri;
        tri.moveTo(16, 3);
        tri.lineTo(30, 28);
        tri.lineTo(2, 28);
        tri.closeSubpath();
        g.setPen(QPen(QColor(0xc9, 0x97, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(QColor(0xf2, 0xb6, 0x00));
        g.drawPath(tri);
        // The outline pen is for the triangle only; left active, it would also draw an amber edge
        // around the exclamation mark.
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::black);
        g.drawRoundedRect(QRectF(14.5, 11, 3, 10), 1.5, 1.5);
        g.drawEllipse(QPointF(16, 24.5), 1.8, 1.8);
        return img;
    }
    // Blue is the ground for "info" and "pergunta" and for names not recognised; success and error
    // replace it.
    QColor fundo(0x1c, 0x6f, 0xd1);
    if (nome == QLatin1String("sucesso")) fundo = QColor(0x2e, 0x8b, 0x3d);
    if (nome == QLatin1String("erro")) fundo = QColor(0xd1, 0x34, 0x38);
    g.setBrush(fundo);
    g.drawEllipse(QPointF(16, 16), 15, 15);
    g.setBrush(Qt::white);
    if (nome == QLatin1String("sucesso")) {
        g.setPen(traco);
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(QPolygonF({QPointF(9, 16.5), QPointF(13.5, 21), QPointF(23, 11.5)}));
    } else if (nome == QLatin1String("erro")) {
        g.setPen(traco);
        g.drawLine(QPointF(11, 11), QPointF(21, 21));
        g.drawLine(QPointF(21, 11), QPointF(11, 21));
    } else if (nome == QLatin1String("pergunta")) {
        g.setPen(traco);
        // The hook of the question mark is an open path, and drawPath would fill its curve with
        // the white brush.
        g.setBrush(Qt::NoBrush);
        QPainterPath q;
        q.moveTo(12, 12.5);
        // The arc lies on a circle of radius 4 around (16, 12.5). It starts at 180 degrees, which
        // is the point (12, 12.5) moved to above, and the negative sweep runs clockwise over the
        // top to -70 degrees, near (17.4, 16.3). The line then leads down to the stem at (16, 20).
        q.arcTo(QRectF(12, 8.5, 8, 8), 180, -250);
        q.lineTo(16, 20);
        g.drawPath(q);
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(16, 24.5), 1.8, 1.8);
    } else {  // info
        g.drawRoundedRect(QRectF(14.5, 13, 3, 11), 1.5, 1.5);
        g.drawEllipse(QPointF(16, 8.5), 2, 2);
    }
    return img;
}

// Rewrites the page's HTML into markup that Qt's rich text can lay out, with tables for
// side-by-side blocks and registered images for inline SVG. The order matters: the chat and band
// patterns contain the svg element and the label pattern contains the input, so the general
// removal of svg and input comes after them. The patterns follow the page's class names and tag
// order literally; a block written differently is not converted. The extra style rules go in
// before each closing style tag, and a page without one gets none.
QString CopiaParaExibicao(const QString& pagina, QString* ciencia) {
    QString h = pagina;
    // Lets the dot cross line breaks, since a block may span several lines; the lazy quantifiers
    // end each match at the nearest closing tag.
    const auto opc = QRegularExpression::DotMatchesEverythingOption;
    // The kind found in the page selects both the band's icon and its colours. A page without a
    // recognised class is treated as "info".
    QString modificador = QStringLiteral("info");
    QRegularExpressionMatch mm = QRegularExpression(QStringLiteral("class=\"qvor-msg qvor-msg--(info|sucesso|aviso|erro|pergunta)"))
                                     .match(h);
    if (mm.hasMatch()) modificador = mm.captured(1);
    // "info" and "pergunta" share these blue tones and differ only in the icon. The colours are
    // filled into the replacement template before it is applied, so a "%1" inside the message text
    // is left alone.
    QString corFaixa = QStringLiteral("#eaf2fb"), corTexto = QStringLiteral("#123a66");
    if (modificador == QLatin1String("erro")) corFaixa = "#fde7e9", corTexto = "#7d1a1f";
    else if (modificador == QLatin1String("aviso")) corFaixa = "#fff4ce", corTexto = "#5c4100";
    else if (modificador == QLatin1String("sucesso")) corFaixa = "#dff6dd", corTexto = "#0f4a14";

    // the question: avatar and speech bubble side by side
    h.replace(QRegularExpression(QStringLiteral("<div class=\"qvor-msg__chat\"><div class=\"qvor-msg__fala\">"
                                                "<span class=\"qvor-msg__avatar\"><svg.*?</svg></span>"
                                                "<p class=\"qvor-msg__balao\">(.*?)</p></div></div>"),
                                 opc),
              QStringLiteral("<table class=\"qvor-msg__chat\" cellspacing=\"0\" cellpadding=\"0\" "
                             "style=\"margin-top:12px\"><tr><td valign=\"top\" width=\"30\">"
                             "<img src=\"qvor-icone:fala\" width=\"22\" height=\"22\"></td>"
                             "<td bgcolor=\"#eef1f4\" style=\"padding:5px 11px;color:#1f1f1f\">\\1</td></tr></table>"));
    // the band: icon, subject and operation in one row
    h.replace(QRegularExpression(QStringLiteral("<div class=\"qvor-msg__faixa\"><svg.*?</svg><span>(.*?)</span>"
                                                "(?:<span class=\"qvor-msg__faixa-op\">(.*?)</span>)?</div>"),
                                 opc),
              QStringLiteral("<table class=\"qvor-msg__faixa\" width=\"100%\" cellspacing=\"0\" cellpadding=\"8\" "
                             "bgcolor=\"%1\" style=\"margin-bottom:10px\"><tr><td width=\"30\" valign=\"middle\">"
                             "<img src=\"qvor-icone:%2\" width=\"22\" height=\"22\"></td>"
                             "<td valign=\"middle\" style=\"font-size:14px;font-weight:600;color:%3\">\\1</td>"
                             "<td align=\"right\" valign=\"middle\" style=\"font-size:11px;color:%3\">\\2</td>"
                             "</tr></table>")
                  .arg(corFaixa, modificador, corTexto));
    // the acknowledgement is a real check box below the view
    QRegularExpression rc(QStringLiteral("<label class=\"qvor-msg__ciencia\"><input type=\"checkbox\">(.*?)</label>"),
                          opc);
    QRegularExpressionMatch mc = rc.match(h);
    if (mc.hasMatch()) {
        // Written only on a match, so the caller's string keeps its earlier value otherwise. With
        // a null pointer the label is still removed from the page.
        if (ciencia) *ciencia = mc.captured(1);
        h.remove(mc.capturedStart(), mc.capturedLength());
    }
    // any other inline icon or input the view cannot draw
    h.replace(QRegularExpression(QStringLiteral("<svg.*?</svg>"), opc), QString());
    h.replace(QRegularExpression(QStringLiteral("<input[^>]*>"), opc), QString());
    // the colours of the blocks, in the properties the view knows
    h.replace(QStringLiteral("</style>"),
              QStringLiteral(".qvor-msg__itens{background-color:#f7f7f7}"
                             ".qvor-msg__regra{background-color:#f7f8fa}"
                             ".qvor-msg__detalhe pre{background-color:#f6f6f6;font-family:monospace}"
                             ".qvor-msg__caminho{background-color:#eef3f8}"
                             ".qvor-msg__mais{color:#666666;font-style:italic}"
                             ".qvor-msg__regra-origem{color:#6b7480;font-weight:600}"
                             "</style>"));
    return h;
}

// Builds the dialog without showing it. The caller owns the result even when dono is its Qt
// parent; deleting the dialog detaches it from that parent.
std::unique_ptr<QDialog> ApresentadorQt::CriaDialogo(const PedidoDialogo& pedido, QWidget* dono) {
    switch (pedido.forma) {
        case FormaDialogo::Padrao: return CriaPadrao(pedido, dono);
        case FormaDialogo::HtmlSimples: return CriaSimples(pedido, dono);
        case FormaDialogo::HtmlFormatado: return CriaFormatado(pedido, dono);
    }
    // Reached only with a forma outside the enum's listed values; the standard box then serves as
    // fallback.
    return CriaPadrao(pedido, dono);
}

// Reads the property instead of QDialog::result(), so the three kinds of dialog answer in the same
// way.
ResultadoModal ApresentadorQt::ResultadoDoDialogo(const QDialog& dialogo) {
    return static_cast<ResultadoModal>(dialogo.property(kPropResultado).toInt());
}

// Must run on the application's thread, because it creates widgets and runs a nested event loop
// until the dialog closes.
ResultadoModal ApresentadorQt::MostraNaThreadPrincipal(const PedidoDialogo& pedido) {
    QWidget* dono = pedido.semDono ? nullptr : QApplication::activeWindow();
    std::unique_ptr<QDialog> d = CriaDialogo(pedido, dono);
    d->setWindowModality(Qt::ApplicationModal);
    if (aoExibir) {
        QDialog* bruto = d.get();
        auto gancho = aoExibir;
        // Queued before exec, so the hook runs inside the dialog's event loop, once it is being
        // shown. The copy of aoExibir keeps the call valid if the member changes meanwhile, and
        // the dialog as context drops the call if it is destroyed first.
        QMetaObject::invokeMethod(bruto, [bruto, gancho] { gancho(*bruto); }, Qt::QueuedConnection);
    }
    d->exec();
    return ResultadoDoDialogo(*d);
}

// Callable from any thread; it returns once the dialog is answered. Without an application object
// nothing can be shown, and the default button's result is returned as if it had been pressed.
ResultadoModal ApresentadorQt::Mostrar(const PedidoDialogo& pedido) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return ResultadoDoBotao(pedido.padrao);
    // a program that is closing asks nothing: the box is answered as one closed by the closing path
    if (os::EncerramentoPedido()) return ResultadoModal::Nenhum;
    // This test also protects the blocking call below, which would deadlock if made from the
    // application's own thread.
    if (QThread::currentThread() == app->thread()) return MostraNaThreadPrincipal(pedido);
    ResultadoModal r = ResultadoModal::Nenhum;
    // Capturing by reference is sound because the calling thread waits until the lambda has
    // finished. For the same reason the caller must not hold a lock that the application's thread
    // needs, or neither can go on.
    QMetaObject::invokeMethod(app, [&] { r = MostraNaThreadPrincipal(pedido); }, Qt::BlockingQueuedConnection);
    return r;
}

}  // namespace qvor::ui
