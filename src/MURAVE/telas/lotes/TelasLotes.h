#pragma once
// What the batch screens share: the filter controls as the data modules read them, the status colours,
// the grid painter (colours by column and value, the message column as an image) and the current row of
// the grid that has the focus.
#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "platform/db/Value.h"
#include "shell/relatorios/TDBGrid.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace qvor::db {
class Dataset;
}

namespace qvor::murave::telas {

// The font colour of a document status, compared without regard to case: "Gerado" black, "Recebido"
// amber #FFC107, "Invalido" and "Rejeitado" red #DC3545, "Armazenado" and "Manual" green #198754;
// nothing for any other value.
std::optional<QColor> CorStatusDocumento(const std::string& status);

// A grid column of a batch screen.
struct TColunaLotes {
    const char* campo;
    const char* titulo;
    int largura;
};
std::vector<shell::relatorios::ColunaGrid> ColunasGrade(const std::vector<TColunaLotes>& colunas);

// The colour of a cell by its column's field and its shown text; nothing: the grid's font colour.
using TCorCelula = std::function<std::optional<QColor>(const std::string& campo, const std::string& texto)>;
// The text of a cell in place of the grid's, by field and value; nothing: the grid's.
using TTextoCelula = std::function<std::optional<std::string>(const std::string& campo, const db::Value& valor)>;

// Paints a grid's cells: the font colour by column and value (a selected cell in the highlight text
// colour), and the column `campoImagem` as image 32 of the window's image list centred on white when
// the row's value is not null, nothing otherwise.
class TPintorGradeLotes : public QStyledItemDelegate {
public:
    TPintorGradeLotes(shell::relatorios::TDBGrid& grade, TCorCelula cor, std::string campoImagem = {});
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

    // The field of a model column and the colour the painter gives its cell.
    std::string Campo(const QModelIndex& indice) const;
    std::optional<QColor> Cor(const QModelIndex& indice) const;
    bool MostraImagem(const QModelIndex& indice) const;
    TTextoCelula textoCelula;
    std::string Texto(const QModelIndex& indice) const;
    // The columns drawn as the yes/no images of their value (image 10 "S", 38 "N"), and whether a blank
    // message shows no image either.
    std::vector<std::string> camposSimNao;
    bool imagemSemBranco = false;
    // The yes/no image of a cell of those columns (-1: none or another column).
    int ImagemSimNao(const QModelIndex& indice) const;

private:
    std::string Valor(const QModelIndex& indice) const;  // the trimmed text of the cell's field

    shell::relatorios::TDBGrid& grade_;
    TCorCelula cor_;
    std::string campoImagem_;
};

// The window's image list (image 32: the message mark).
const QList<QPixmap>& ImagensLotes();

// Whether the grid has a current row; the dataset is then on it.
bool LinhaAtual(shell::relatorios::TDBGrid* grade);

// ---- the filter controls ----
class TEditFiltroLotes final : public servicos::IControleTextoFiltro {
public:
    explicit TEditFiltroLotes(QLineEdit* e) : e_(e) {}
    std::string Texto() const override;
    void Limpa() override;

private:
    QLineEdit* e_;
};

// A date edit whose lowest value shows "00/00/0000" and means no date.
class TDataFiltroLotes final : public servicos::IControleDataFiltro {
public:
    explicit TDataFiltroLotes(QDateEdit* e);
    db::TDateTime Data() const override;
    void Limpa() override;

private:
    QDateEdit* e_;
};

class TMarcaFiltroLotes final : public servicos::IControleMarcaLotes {
public:
    explicit TMarcaFiltroLotes(QCheckBox* c) : c_(c) {}
    bool Marcado() const override;
    void Limpa() override { Marca(false); }
    void Marca(bool marcado) override;

private:
    QCheckBox* c_;
};

class TListaFiltroLotes final : public servicos::IControleListaLotes {
public:
    explicit TListaFiltroLotes(QComboBox* c) : c_(c) {}
    int Indice() const override;
    std::string Texto() const override;
    void SelecionaTexto(const std::string& texto) override;
    void Preenche(const std::vector<std::string>& itens) override;
    void SelecionaNenhum() override;

private:
    QComboBox* c_;
};

inline QString Q(const std::string& s) { return QString::fromUtf8(s.c_str(), static_cast<int>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace qvor::murave::telas
