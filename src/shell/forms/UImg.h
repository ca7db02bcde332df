#pragma once
// The image module: the image lists that the screens' buttons and grids refer to by list and index.
// Created first at start-up and kept to the end of the program; the lists are drawn when first asked for
// (the style's icons are decoded then, not while the program starts).

#include <QList>
#include <QPixmap>
#include <QString>

#include <mutex>
#include <vector>

class QObject;

namespace qvor::shell {

struct ListaImagens {
    QString nome;
    int tamanho = 16;
    QList<QPixmap> imagens;
    QPixmap Imagem(int indice) const;  // an empty pixmap out of range
};

class TDMImg {
public:
    TDMImg();

    const ListaImagens& Lista(const QString& nome) const;  // an empty list when unknown
    const std::vector<ListaImagens>& Listas() const {
        Monta();
        return listas_;
    }

    // Loads image `indiceBandeira` of ImgListHelp into an image control (a QLabel); any other object is left
    // alone.
    void CarregarImageHelpComp(QObject* imagemComp, int indiceBandeira) const;

    // The listed sizes and counts.
    struct Definicao {
        const char* nome;
        int tamanho;
        int quantidade;
    };
    static const std::vector<Definicao>& Definicoes();

private:
    void Monta() const;
    mutable std::once_flag montada_;
    mutable std::vector<ListaImagens> listas_;
};

}  // namespace qvor::shell
