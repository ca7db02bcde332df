#include "shell/forms/UImg.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <iterator>
#include <map>
#include <utility>

namespace qvor::shell {

QPixmap ListaImagens::Imagem(int indice) const {
    return indice >= 0 && indice < imagens.size() ? imagens.at(indice) : QPixmap();
}

const std::vector<TDMImg::Definicao>& TDMImg::Definicoes() {
    // the bitmap-strip lists hold 8 images each
    static const std::vector<Definicao> d = {
        {"Img16x16", 16, 83},          {"ImgImpressao", 24, 6},      {"ImgCadastro32x32", 32, 39},
        {"Img24x24", 24, 18},          {"ImgCadastro26x26", 24, 20}, {"ImgGeral32x32", 32, 118},
        {"ImgGeral26x26", 24, 148},    {"ImgGeral48x48", 48, 2},     {"imgTCE", 32, 3},
        {"ImgPopMenu", 16, 2},         {"ImgBan16", 16, 28},         {"ImgPneu26x26", 26, 6},
        {"IMG", 16, 8},                {"ImgListHelp", 16, 8},       {"ImageListFlags", 16, 8},
        {"ImageListIntegraFDGrid", 16, 8}, {"cxImageMenuPrincipal", 20, 37}, {"cxImageCrud", 20, 3},
        {"cxImage18", 18, 6},          {"cxImageCRUD20", 20, 20},    {"cxImageDiversos20", 20, 18},
        // the main data module's lists: its five state icons
        {"TDM.img", 16, 5},            {"TDM.cxImage20", 20, 5},     {"TDM.cxImage30", 30, 5},
    };
    return d;
}

namespace {

// The standard icons the lists are drawn from, in turn.
const QStyle::StandardPixmap kIcones[] = {
    QStyle::SP_FileIcon,         QStyle::SP_DirIcon,          QStyle::SP_DirOpenIcon,
    QStyle::SP_DialogSaveButton, QStyle::SP_DialogOkButton,   QStyle::SP_DialogCancelButton,
    QStyle::SP_TrashIcon,        QStyle::SP_FileDialogDetailedView, QStyle::SP_BrowserReload,
    QStyle::SP_ArrowUp,          QStyle::SP_ArrowDown,        QStyle::SP_ArrowLeft,
    QStyle::SP_ArrowRight,       QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
    QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion, QStyle::SP_ComputerIcon,
    QStyle::SP_DriveHDIcon,      QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogHelpButton,
    QStyle::SP_DialogCloseButton, QStyle::SP_MediaPlay,       QStyle::SP_BrowserStop,
};

// The main data module's lists: its state icons, in order error, success, work in progress, unavailable
// data and alert (the planning screen's file states 0 to 4).
const QStyle::StandardPixmap kEstados[] = {
    QStyle::SP_MessageBoxCritical, QStyle::SP_DialogApplyButton, QStyle::SP_BrowserReload,
    QStyle::SP_DialogNoButton,     QStyle::SP_MessageBoxWarning,
};

// Image `indice` of a list: the style's icon drawn at the size, or a coloured placeholder where the style has
// no image for it.
QPixmap Desenha(const QPixmap& base, int indice, int tamanho) {
    QPixmap px(tamanho, tamanho);
    px.fill(Qt::transparent);
    QPainter g(&px);
    if (!base.isNull()) g.drawPixmap(QRect(0, 0, tamanho, tamanho), base);
    else {
        g.setBrush(QColor::fromHsv((indice * 37) % 360, 160, 200));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(1, 1, tamanho - 2, tamanho - 2), 3, 3);
    }
    return px;
}

// Every list, drawn from the style's icons: each icon asked of the style once (every request builds it afresh
// from its image files) and drawn once per size, a drawn icon being the same image wherever it appears (a
// placeholder is not).
std::vector<ListaImagens> MontaListas() {
    std::vector<ListaImagens> listas;
    std::map<int, QIcon> doEstilo;
    std::map<std::pair<int, int>, QPixmap> desenhadas;
    const auto imagem = [&](QStyle::StandardPixmap icone, int indice, int tamanho) {
        const auto chave = std::make_pair(static_cast<int>(icone), tamanho);
        if (auto it = desenhadas.find(chave); it != desenhadas.end()) return it->second;
        auto ic = doEstilo.find(chave.first);
        if (ic == doEstilo.end()) ic = doEstilo.emplace(chave.first, QApplication::style()->standardIcon(icone)).first;
        const QPixmap base = ic->second.pixmap(tamanho, tamanho);
        QPixmap px = Desenha(base, indice, tamanho);
        if (!base.isNull()) desenhadas.emplace(chave, px);
        return px;
    };
    for (const TDMImg::Definicao& d : TDMImg::Definicoes()) {
        ListaImagens l;
        l.nome = QString::fromLatin1(d.nome);
        l.tamanho = d.tamanho;
        const bool estados = l.nome.startsWith(QLatin1String("TDM."));
        const QStyle::StandardPixmap* icones = estados ? kEstados : kIcones;
        const int quantos = static_cast<int>(estados ? std::size(kEstados) : std::size(kIcones));
        for (int i = 0; i < d.quantidade; ++i) l.imagens << imagem(icones[i % quantos], i, d.tamanho);
        listas.push_back(std::move(l));
    }
    return listas;
}

}  // namespace

void TDMImg::Monta() const {
    std::call_once(montada_, [this] { listas_ = MontaListas(); });
}

TDMImg::TDMImg() = default;

const ListaImagens& TDMImg::Lista(const QString& nome) const {
    static const ListaImagens vazia;
    Monta();
    for (const ListaImagens& l : listas_)
        if (l.nome == nome) return l;
    return vazia;
}

void TDMImg::CarregarImageHelpComp(QObject* imagemComp, int indiceBandeira) const {
    auto* imagem = qobject_cast<QLabel*>(imagemComp);
    if (!imagem) return;
    imagem->clear();
    QPixmap px = Lista(QStringLiteral("ImgListHelp")).Imagem(indiceBandeira);
    if (!px.isNull()) imagem->setPixmap(px);
}

}  // namespace qvor::shell
