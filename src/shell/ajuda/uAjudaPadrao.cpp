/*
 * Shows help pages, from the web or from a local file, in a text browser inside a dialog. Carrega
 * numbers each request and reads a file at once or a web page on a worker thread; Mostra, back on
 * the window's thread, drops outdated answers, decodes the bytes and rewrites the links meant for
 * a new window. Clicks come back through SegueLink, which scrolls, loads the target here or hands
 * it to the system's browser. Images are requested by the browser widget itself through
 * loadResource while it lays out the page.
 */
#include "shell/ajuda/uAjudaPadrao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

#include "platform/os/Ini.h"
#include "shell/RotinasGerais.h"

namespace qvor::shell {
namespace {

// A private URL scheme that carries the new-window mark from MarcaLinksNovaJanela to SegueLink,
// since the click signal delivers only a URL and not the tag's target.
constexpr const char* kNovaJanela = "qvor-nova-janela";

bool Web(const QUrl& u) {
    const QString s = u.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

QString ValorAtributo(const QString& tag, const QString& nome) {
    QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(nome),
                          QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(tag);
    if (!m.hasMatch()) return {};
    // Groups 2 to 4 are the double-quoted, single-quoted and bare forms. The test is on the
    // position, not the text, so a quoted empty value counts as found.
    for (int i = 2; i <= 4; ++i)
        if (m.capturedStart(i) >= 0) return m.captured(i);
    return {};
}

}  // namespace

// Rebuilds the page by copying the text between the <a> tags unchanged and changing only the href
// of tags whose target names another window. A target of _self, _parent or _top stays in this one.
QString MarcaLinksNovaJanela(const QString& html, const QUrl& base) {
    static const QRegularExpression tagA(QStringLiteral("<a\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString saida;
    qsizetype pos = 0;
    auto it = tagA.globalMatch(html);
    while (it.hasNext()) {
        auto m = it.next();
        QString tag = m.captured(0);
        const QString alvo = ValorAtributo(tag, QStringLiteral("target")).trimmed().toLower();
        const QString href = ValorAtributo(tag, QStringLiteral("href"));
        if (!alvo.isEmpty() && alvo != QLatin1String("_self") && alvo != QLatin1String("_parent") &&
            alvo != QLatin1String("_top") && !href.isEmpty()) {
            // The address is made absolute while the base is known, then percent-encoded whole, so
            // its own "?" and "#" (%3F and %23) stay inside the path of the marked link.
            const QUrl destino = base.resolved(QUrl(href));
            const QString novo = QString::fromLatin1(kNovaJanela) + QLatin1Char(':') +
                                 QString::fromLatin1(QUrl::toPercentEncoding(destino.toString(QUrl::FullyEncoded)));
            static const QRegularExpression reHref(QStringLiteral("\\bhref\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
            tag.replace(reHref, QStringLiteral("href=\"") + novo + QLatin1Char('"'));
        }
        saida += html.mid(pos, m.capturedStart(0) - pos);
        saida += tag;
        pos = m.capturedEnd(0);
    }
    saida += html.mid(pos);
    return saida;
}

// The charset is taken from the content type: "text/html; charset=ISO-8859-1" gives "iso-8859-1",
// decoded as Windows-1252. With any other charset, or none, the bytes are read as UTF-8.
QString TextoDaPagina(const std::string& corpo, const std::string& tipo) {
    QString t = QString::fromStdString(tipo).toLower();
    auto p = t.indexOf(QLatin1String("charset="));
    QString charset = p >= 0 ? t.mid(p + 8).section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"')).trimmed() : QString();
    if (charset == QLatin1String("iso-8859-1") || charset == QLatin1String("latin1") ||
        charset == QLatin1String("windows-1252") || charset == QLatin1String("cp1252"))
        return QString::fromStdString(os::Win1252ParaUtf8(corpo));
    return QString::fromUtf8(corpo.data(), static_cast<qsizetype>(corpo.size()));
}

QVariant TNavegadorAjuda::loadResource(int type, const QUrl& name) {
    const QUrl base = document()->baseUrl();
    const QUrl alvo = name.isRelative() ? base.resolved(name) : name;
    if (Web(alvo)) {
        // Of the web resources only images are fetched; a style sheet, for instance, comes back
        // empty.
        if (type == QTextDocument::ImageResource && carregaRecurso) return carregaRecurso(alvo);
        return {};
    }
    // A web page takes nothing from this machine; a local page may use its local files.
    if (Web(base) || alvo.scheme() == QLatin1String(kNovaJanela)) return {};
    return QTextBrowser::loadResource(type, name);
}

void TNavegadorAjuda::mouseReleaseEvent(QMouseEvent* e) {
    // Stored before the base class handles the release, because anchorClicked is emitted from
    // within that call and its handler asks for the modifiers.
    modificadores_ = e->modifiers();
    QTextBrowser::mouseReleaseEvent(e);
}

TFrmAjudaPadrao::TFrmAjudaPadrao(std::shared_ptr<http::IClienteHttp> cliente, QWidget* parent)
    : QDialog(parent), cliente_(cliente ? std::move(cliente) : std::make_shared<http::ClienteHttp>()) {
    resize(665, 591);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    crm_ = new TNavegadorAjuda(this);
    crm_->setObjectName(QStringLiteral("Crm"));
    // With both kinds of automatic opening off, a click only emits anchorClicked, and SegueLink
    // alone decides where it leads.
    crm_->setOpenLinks(false);
    crm_->setOpenExternalLinks(false);
    crm_->setContextMenuPolicy(Qt::NoContextMenu);
    crm_->setEnabled(false);
    lay->addWidget(crm_, 1);
    auto* barra = new QWidget(this);
    barra->setFixedHeight(50);
    auto* lb = new QHBoxLayout(barra);
    lb->addStretch();
    // Keeps Enter from pressing this button, as a dialog does with its auto-default buttons.
    btnSair_ = new QPushButton(QStringLiteral("Sair (Esc)"), barra);
    btnSair_->setAutoDefault(false);
    lb->addWidget(btnSair_);
    lay->addWidget(barra);
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::reject);
    connect(crm_, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) {
        // a new tab or a new window is not opened, here or outside
        if (crm_->ModificadoresDoClique() & (Qt::ControlModifier | Qt::ShiftModifier)) return;
        SegueLink(u);
    });
    abreNoNavegador = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    // A weak pointer, because the browser is a child widget and is destroyed after the dialog's
    // own members; a late image request then finds no client and answers empty.
    std::weak_ptr<http::IClienteHttp> fraco = cliente_;
    crm_->carregaRecurso = [fraco](const QUrl& u) -> QByteArray {
        auto c = fraco.lock();
        if (!c) return {};
        http::Pedido p;
        p.url = u.toString(QUrl::FullyEncoded).toStdString();
        // This Get runs on the thread that lays out the page, unlike the page's own load, so the
        // window waits for it.
        p.tempoLimiteSegundos = 10;
        // A page's image is fetched as a browser would, wherever its address moved: a plain GET with
        // nothing of ours in it.
        p.redirecionarSoMesmaOrigem = false;
        http::Resposta r = c->Get(p);
        if (!r.ok || r.status != 200) return {};
        return QByteArray(r.corpo.data(), static_cast<qsizetype>(r.corpo.size()));
    };
}

TFrmAjudaPadrao::~TFrmAjudaPadrao() = default;

void TFrmAjudaPadrao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    setWindowTitle(QString::fromStdString(VersaoExecutavel("Murave", "")));
    // Centred on the main window, wherever the screen that asked for help is.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principal = qobject_cast<QMainWindow*>(w);
        if (!principal || !principal->isVisible()) continue;
        QRect r = frameGeometry();
        r.moveCenter(principal->frameGeometry().center());
        if (const QScreen* tela = principal->screen()) {
            const QRect area = tela->availableGeometry();
            // Right and bottom are limited first and left and top last, so a window larger than
            // the screen keeps its top left corner visible: with a 560 pixel high area from 0, a
            // 620 pixel frame gets top -60, then 0.
            r.moveRight(std::min(r.right(), area.right()));
            r.moveBottom(std::min(r.bottom(), area.bottom()));
            r.moveLeft(std::max(r.left(), area.left()));
            r.moveTop(std::max(r.top(), area.top()));
        }
        move(r.topLeft());
        break;
    }
}

void TFrmAjudaPadrao::SetUrl(const std::string& aUrl) {
    _Url = aUrl;
    crm_->setEnabled(true);
    // fromUserInput also accepts a plain file path or a host name without a scheme.
    Carrega(QUrl::fromUserInput(QString::fromStdString(aUrl)));
}

void TFrmAjudaPadrao::Recarrega() {
    // Before the first page is shown atual_ is not valid and F5 does nothing. Afterwards it holds
    // the address requested, not the one a redirection led to, so a reload follows the redirection
    // again.
    if (atual_.isValid()) Carrega(atual_);
}

void TFrmAjudaPadrao::Carrega(const QUrl& url) {
    // Taken for local files too, so a slow web answer cannot replace a file opened after it: if
    // request 4 is still running when 5 starts, Mostra finds 4 against 5 and returns.
    const unsigned geracao = ++geracao_;
    if (url.isLocalFile()) {
        QFile f(url.toLocalFile());
        http::Resposta r;
        if (f.open(QIODevice::ReadOnly)) {
            QByteArray b = f.readAll();
            r.ok = true;
            r.status = 200;
            r.corpo.assign(b.constData(), static_cast<size_t>(b.size()));
        } else {
            r.erro = "Arquivo não encontrado: " + url.toLocalFile().toStdString();
        }
        Mostra(geracao, url, r);
        return;
    }
    if (!Web(url)) return;
    ++carregando_;
    // The window may be closed while the request runs. The worker only carries this pointer along
    // and holds its own reference to the client; the pointer is tested in the queued call.
    QPointer<TFrmAjudaPadrao> janela(this);
    std::shared_ptr<http::IClienteHttp> cliente = cliente_;
    http::Pedido p;
    p.url = url.toString(QUrl::FullyEncoded).toStdString();
    // A help page is followed as a browser would, wherever its address moved (http to https, another
    // host of the help site): a plain GET with no header, body or account of ours.
    p.redirecionarSoMesmaOrigem = false;
    std::thread([janela, cliente, p, geracao, url] {
        http::Resposta r = cliente->Get(p);
        // Posted to the application object, which does not depend on the window, so the widgets
        // are touched only on the application's thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [janela, geracao, url, r] {
                if (janela) {
                    // Counted down for an outdated answer too, since each web request was counted
                    // up.
                    --janela->carregando_;
                    janela->Mostra(geracao, url, r);
                }
            },
            Qt::QueuedConnection);
    }).detach();
}

void TFrmAjudaPadrao::Mostra(unsigned geracao, const QUrl& url, const http::Resposta& r) {
    if (geracao != geracao_) return;  // a later request replaced this one
    // After a redirection the page's relative images and marked links belong to the final address.
    QUrl base = r.urlFinal.empty() ? url : QUrl(QString::fromStdString(r.urlFinal));
    atual_ = url;
    QString html;
    if (!r.ok) {
        html = QStringLiteral("<p>") + QString::fromStdString(r.erro).toHtmlEscaped() + QStringLiteral("</p>");
    } else if (r.status >= 400) {
        html = QStringLiteral("<p>HTTP %1</p>").arg(r.status);
    } else {
        html = MarcaLinksNovaJanela(TextoDaPagina(r.corpo, r.tipoConteudo), base);
    }
    // Set before the HTML, because loadResource reads the base address to resolve image names and
    // to tell a web page from a local one.
    crm_->document()->setBaseUrl(base);
    crm_->setHtml(html);
    crm_->setVisible(true);
}

void TFrmAjudaPadrao::SegueLink(const QUrl& link) {
    if (link.scheme() == QLatin1String(kNovaJanela)) {
        // Undoes exactly one level of encoding: a space, "%20" in the destination, was marked as
        // "%2520" and is "%20" again here, ready for fromEncoded.
        const QUrl destino = QUrl::fromEncoded(QUrl::fromPercentEncoding(link.path(QUrl::FullyEncoded).toLatin1()).toLatin1());
        // Only http and https addresses are handed out; a marked link of another scheme does
        // nothing.
        if (Web(destino) && abreNoNavegador) abreNoNavegador(destino);
        return;
    }
    const QUrl destino = atual_.resolved(link);
    // A link that differs from the current page only by its fragment scrolls instead of loading
    // the page again.
    if (destino.hasFragment() && destino.adjusted(QUrl::RemoveFragment) == atual_.adjusted(QUrl::RemoveFragment)) {
        crm_->scrollToAnchor(destino.fragment());
        return;
    }
    // A web page cannot lead to a local file; only a local page can. Other schemes are ignored.
    if (Web(destino) || (destino.isLocalFile() && atual_.isLocalFile())) Carrega(destino);
}

void TFrmAjudaPadrao::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        Recarrega();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape is handled here and not passed on, as QDialog would close the window even while
        // the button is disabled.
        if (btnSair_->isEnabled()) reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace qvor::shell
