/*
 * Connects the widget-free control interfaces to Qt widgets, converting texts between std::string
 * and QString at the border. Filling replaces what a list or combo held before. For a table view,
 * a pick list is stored inside a column delegate, which builds the combo editor when a cell is
 * edited and from which ListaEscolha reads the texts back.
 */
#include "pcasp/forms/AlvosQt.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QStyledItemDelegate>

namespace qvor::pcasp::forms {

namespace {

// The editor of a column with a pick list: a combo box offering the list's texts.
class TDelegateListaEscolha : public QStyledItemDelegate {
public:
    TDelegateListaEscolha(QStringList textos, QObject* parent)
        : QStyledItemDelegate(parent), textos_(std::move(textos)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->addItems(textos_);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // findText gives -1 for a cell text that is not in the list, and the combo then opens with
        // nothing selected.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
    const QStringList& Textos() const { return textos_; }

private:
    QStringList textos_;
};

}  // namespace

QString ParaQt(const std::string& texto) { return QString::fromStdString(texto); }
std::string DeQt(const QString& texto) { return texto.toStdString(); }

void TListaMarcavelQt::Limpa() { lista_->clear(); }

void TListaMarcavelQt::Adiciona(const std::string& legenda) {
    // Passing lista_ to the constructor appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(ParaQt(legenda), lista_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The box is drawn once a check state exists; the flag alone does not show it.
    item->setCheckState(Qt::Unchecked);
}

int TListaMarcavelQt::Quantidade() const { return lista_->count(); }

bool TListaMarcavelQt::Marcado(int indice) const {
    const QListWidgetItem* item = lista_->item(indice);
    // item() gives null for an index out of range, which counts as not ticked.
    return item != nullptr && item->checkState() == Qt::Checked;
}

void TComboItensValoresQt::Preenche(const std::vector<std::string>& textos, const std::vector<std::string>& codigos) {
    combo_->clear();
    for (size_t i = 0; i < textos.size(); ++i) {
        // Missing codes leave the item with an invalid QVariant; surplus codes are ignored.
        combo_->addItem(ParaQt(textos[i]), i < codigos.size() ? QVariant(ParaQt(codigos[i])) : QVariant());
    }
}

void TComboItensQt::PreencheItens(const std::vector<std::string>& textos) {
    combo_->clear();
    for (const auto& t : textos) combo_->addItem(ParaQt(t));
}

int TGradeListaEscolhaQt::QuantidadeColunas() const {
    const QAbstractItemModel* m = grade_->model();
    return m ? m->columnCount() : 0;
}

std::string TGradeListaEscolhaQt::NomeCampo(int coluna) const {
    const QAbstractItemModel* m = grade_->model();
    if (!m) return {};
    const QVariant campo = m->headerData(coluna, Qt::Horizontal, Qt::UserRole);
    if (campo.isValid() && !campo.toString().isEmpty()) return DeQt(campo.toString());
    return DeQt(m->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString());
}

void TGradeListaEscolhaQt::DefineListaEscolha(int coluna, const std::vector<std::string>& textos) {
    QStringList lista;
    for (const auto& t : textos) lista << ParaQt(t);
    QAbstractItemDelegate* antigo = grade_->itemDelegateForColumn(coluna);
    grade_->setItemDelegateForColumn(coluna, new TDelegateListaEscolha(lista, grade_));
    // The view does not own its delegates, so the replaced one is released here, after the new one
    // is in place. A delegate of another class belongs to someone else and is left alone.
    if (dynamic_cast<TDelegateListaEscolha*>(antigo)) antigo->deleteLater();
}

std::vector<std::string> TGradeListaEscolhaQt::ListaEscolha(int coluna) const {
    std::vector<std::string> r;
    if (const auto* d = dynamic_cast<const TDelegateListaEscolha*>(grade_->itemDelegateForColumn(coluna))) {
        for (const auto& t : d->Textos()) r.push_back(DeQt(t));
    }
    return r;
}

}  // namespace qvor::pcasp::forms
