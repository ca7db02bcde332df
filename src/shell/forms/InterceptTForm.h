#pragma once
// The form interceptor: the base of the forms that report a usage-analytics page view each time they are
// shown (unless their class is on the exclusion list) and that limit a resource-link code edit to 4
// characters. Every other form of the program is a plain Qt widget.

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QShowEvent;

namespace qvor::shell {

class TForm : public QDialog {
public:
    // `nomeClasse` is the form's class name, the page and title of its page view. A form given no class
    // name is a plain form: no page view and no limit on its edits.
    explicit TForm(const char* nomeClasse, QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

    const QString& NomeClasse() const { return nomeClasse_; }

    // The class names that send no page view.
    static const std::vector<std::string>& ListaExclusao();
    // The names of the resource-link code edits, in the order they are searched.
    static const std::vector<QString>& NomesVinculoCodigo();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The first child found by name (without regard to case), in the order of the names.
    QObject* LocalizarPrimeiroComponente(const std::vector<QString>& nomes) const;
    // Sets a property when the object has a writable property of that name.
    static void DefinirPropriedade(QObject* componente, const char* propriedade, const QVariant& valor);

    QString nomeClasse_;
};

}  // namespace qvor::shell
