/*
 * Draws the cells of the batch grids and wraps Qt filter widgets as controls the data modules can
 * read without knowing Qt. The painter maps a model column to its field, reads the value straight
 * from the grid's dataset and chooses between an image, a yes/no mark and coloured text. Model
 * rows count from 0 and dataset records from 1, so reads by row add 1. The filter adapters hold
 * plain pointers, so their widgets must outlive any call on them.
 */
#include "MURAVE/telas/lotes/TelasLotes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPainter>

#include "platform/db/Dataset.h"
#include "platform/os/Caminho.h"
#include "shell/forms/UImg.h"
#include "shell/widgets/RotinasWidgets.h"

namespace qvor::murave::telas {

std::optional<QColor> CorStatusDocumento(const std::string& status) {
    const std::string s = os::Minusculas(status);
    if (s == "gerado") return QColor(Qt::black);
    if (s == "recebido") return QColor(0xFF, 0xC1, 0x07);
    if (s == "invalido" || s == "rejeitado") return QColor(0xDC, 0x35, 0x45);
    if (s == "armazenado" || s == "manual") return QColor(0x19, 0x87, 0x54);
    return std::nullopt;
}

std::vector<shell::relatorios::ColunaGrid> ColunasGrade(const std::vector<TColunaLotes>& colunas) {
    std::vector<shell::relatorios::ColunaGrid> r;
    for (const auto& c : colunas) r.push_back({c.campo, c.titulo, c.largura, true});
    return r;
}

// Built on the first call and kept for the program's life; pixmaps need a running QGuiApplication,
// so no static initialiser may call this.
const QList<QPixmap>& ImagensLotes() {
    static const shell::TDMImg img;
    return img.Lista(QStringLiteral("Img16x16")).imagens;
}

bool LinhaAtual(shell::relatorios::TDBGrid* grade) {
    if (!grade || !grade->Dataset()) return false;
    db::Dataset& ds = *grade->Dataset();
    return ds.IsOpen() && !ds.IsEmpty();
}

TPintorGradeLotes::TPintorGradeLotes(shell::relatorios::TDBGrid& grade, TCorCelula cor, std::string campoImagem)
    : QStyledItemDelegate(&grade), grade_(grade), cor_(std::move(cor)), campoImagem_(std::move(campoImagem)) {}

// Counts visible columns until it reaches the model's column; hidden ones do not advance n. With
// A, hidden B and C, model column 1 gives C. A column past the last visible one gives an empty
// name.
std::string TPintorGradeLotes::Campo(const QModelIndex& indice) const {
    int n = -1;
    for (const auto& c : grade_.Colunas())
        if (c.visivel && ++n == indice.column()) return c.campo;
    return {};
}

// The replacement hook goes first; when it gives nothing, or the row is outside the open dataset,
// the model's display text is used.
std::string TPintorGradeLotes::Texto(const QModelIndex& indice) const {
    if (textoCelula) {
        db::Dataset* ds = grade_.Dataset();
        if (ds && ds->IsOpen() && indice.row() < ds->RecordCount()) {
            const std::string campo = Campo(indice);
            if (auto t = textoCelula(campo, ds->ValueAt(indice.row() + 1, campo))) return *t;
        }
    }
    return S(indice.data(Qt::DisplayRole).toString());
}

// The colour function gets the text after replacement, so its comparisons must use the shown
// wording and not the stored value.
std::optional<QColor> TPintorGradeLotes::Cor(const QModelIndex& indice) const {
    if (!cor_) return std::nullopt;
    return cor_(Campo(indice), Texto(indice));
}

std::string TPintorGradeLotes::Valor(const QModelIndex& indice) const {
    db::Dataset* ds = grade_.Dataset();
    if (!ds || !ds->IsOpen() || indice.row() >= ds->RecordCount()) return {};
    const db::Value v = ds->ValueAt(indice.row() + 1, Campo(indice));
    // A null or non-text value reads as empty, with no conversion from numbers.
    const auto* t = std::get_if<std::string>(&v);
    return t ? os::Aparar(*t) : std::string();
}

int TPintorGradeLotes::ImagemSimNao(const QModelIndex& indice) const {
    const std::string campo = Campo(indice);
    for (const auto& c : camposSimNao)
        if (os::IguaisSemCaixa(campo, c)) return shell::widgets::ImagemSimNao(Q(Valor(indice)));
    return -1;
}

bool TPintorGradeLotes::MostraImagem(const QModelIndex& indice) const {
    db::Dataset* ds = grade_.Dataset();
    if (!ds || !ds->IsOpen() || indice.row() >= ds->RecordCount()) return false;
    const db::Value v = ds->ValueAt(indice.row() + 1, Campo(indice));
    if (db::IsNull(v)) return false;
    // With imagemSemBranco off, a value of two spaces still shows the image; with it on, the
    // trimmed text is empty and nothing is drawn.
    if (!imagemSemBranco) return true;
    const auto* t = std::get_if<std::string>(&v);
    return !t || !os::Aparar(*t).empty();
}

void TPintorGradeLotes::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    const std::string campo = Campo(indice);
    if (!campoImagem_.empty() && os::IguaisSemCaixa(campo, campoImagem_)) {
        // White is painted even for a selected row, and the early return keeps the raw message
        // text from being drawn.
        pintor->fillRect(opcao.rect, Qt::white);
        if (MostraImagem(indice))
            shell::widgets::DesenhaImagemColunaGrid(*pintor, opcao.rect, Q(campo), 32, ImagensLotes(), Q(campoImagem_));
        return;
    }
    for (const auto& c : camposSimNao)
        if (os::IguaisSemCaixa(campo, c)) {
            const bool selecionada = opcao.state & QStyle::State_Selected;
            pintor->fillRect(opcao.rect, selecionada ? opcao.palette.highlight().color() : QColor(Qt::white));
            shell::widgets::DesenhaSimNaoGrid(*pintor, opcao.rect, Q(Valor(indice)), ImagensLotes(), selecionada,
                                              opcao.palette.highlight().color());
            return;
        }
    QStyleOptionViewItem o(opcao);
    initStyleOption(&o, indice);
    // Must follow initStyleOption, which fills the text from the model and would overwrite the
    // replacement.
    if (textoCelula) o.text = Q(Texto(indice));
    const bool selecionada = o.state & QStyle::State_Selected;
    // A selected cell skips the status colour, which could be unreadable on the highlight.
    if (!selecionada)
        if (auto c = Cor(indice)) o.palette.setColor(QPalette::Text, *c);
    QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, o.widget);
}

// ---- the filter controls ----

std::string TEditFiltroLotes::Texto() const { return S(e_->text()); }
void TEditFiltroLotes::Limpa() { e_->clear(); }

TDataFiltroLotes::TDataFiltroLotes(QDateEdit* e) : e_(e) {
    e_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e_->setMinimumDate(QDate(1899, 12, 30));
    e_->setSpecialValueText(QStringLiteral("00/00/0000"));
    e_->setCalendarPopup(true);
    // Needs the minimum set above. A new QDateEdit starts on 01/01/2000, which would otherwise act
    // as a real filter.
    Limpa();
}

db::TDateTime TDataFiltroLotes::Data() const {
    const QDate d = e_->date();
    if (d <= e_->minimumDate()) return 0;
    return db::EncodeDate(d.year(), d.month(), d.day());
}

void TDataFiltroLotes::Limpa() { e_->setDate(e_->minimumDate()); }

bool TMarcaFiltroLotes::Marcado() const { return c_->isChecked(); }
void TMarcaFiltroLotes::Marca(bool marcado) { c_->setChecked(marcado); }

int TListaFiltroLotes::Indice() const { return c_->currentIndex(); }
std::string TListaFiltroLotes::Texto() const { return c_->currentIndex() < 0 ? std::string() : S(c_->currentText()); }
// A text that is not in the list leaves the current choice untouched.
void TListaFiltroLotes::SelecionaTexto(const std::string& texto) {
    const int i = c_->findText(Q(texto), Qt::MatchExactly);
    if (i >= 0) c_->setCurrentIndex(i);
}
void TListaFiltroLotes::Preenche(const std::vector<std::string>& itens) {
    c_->clear();
    for (const auto& i : itens) c_->addItem(Q(i));
    // QComboBox selects the first item added to an empty list, so the choice is removed again
    // after filling.
    c_->setCurrentIndex(-1);
}
void TListaFiltroLotes::SelecionaNenhum() { c_->setCurrentIndex(-1); }

}  // namespace qvor::murave::telas
