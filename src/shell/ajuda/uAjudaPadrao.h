#pragma once
// The help window: one web page shown in a text browser. Pages are fetched through the program's HTTP
// client (the browser itself fetches nothing from the network); a link that would open a new window
// (a target other than the page itself) opens in the system's browser, http and https only; a link
// clicked with Ctrl or Shift (a new tab or window) is ignored; any other http or https link loads in the
// window. F5 reloads, Esc closes, there is no context menu. It opens centred on the main window.
#include <QDialog>
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

#include "platform/http/Http.h"

class QPushButton;

namespace qvor::shell {

// Marks the links of a page that would open a new window: their address becomes
// "qvor-nova-janela:" + the address resolved against the page's own address.
QString MarcaLinksNovaJanela(const QString& html, const QUrl& base);
// The page's text from its bytes, by the charset of the Content-Type (UTF-8 when none; ISO-8859-1
// and Windows-1252 read as Windows-1252).
QString TextoDaPagina(const std::string& corpo, const std::string& tipoConteudo);

class TNavegadorAjuda : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Images of http pages come through the HTTP client (set by the window).
    std::function<QByteArray(const QUrl&)> carregaRecurso;
    // The keys held at the last click on the page (Ctrl or Shift ask for a new tab or window).
    Qt::KeyboardModifiers ModificadoresDoClique() const { return modificadores_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Qt::KeyboardModifiers modificadores_;
};

class TFrmAjudaPadrao : public QDialog {
public:
    explicit TFrmAjudaPadrao(std::shared_ptr<http::IClienteHttp> cliente = nullptr, QWidget* parent = nullptr);
    ~TFrmAjudaPadrao() override;

    void SetUrl(const std::string& aUrl);
    const std::string& Url() const { return _Url; }
    // Follows a clicked link (new-window links go to the system's browser).
    void SegueLink(const QUrl& link);
    void Recarrega();

    // Opens an address in the system's browser; replaceable in tests (default: the desktop services).
    std::function<bool(const QUrl&)> abreNoNavegador;
    TNavegadorAjuda* Crm() const { return crm_; }
    QPushButton* BtnSair() const { return btnSair_; }
    // Loads in progress (background requests not yet shown).
    int Carregando() const { return carregando_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Carrega(const QUrl& url);
    void Mostra(unsigned geracao, const QUrl& url, const http::Resposta& r);

    std::shared_ptr<http::IClienteHttp> cliente_;
    std::string _Url;
    QUrl atual_;
    TNavegadorAjuda* crm_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    unsigned geracao_ = 0;
    int carregando_ = 0;
};

}  // namespace qvor::shell
