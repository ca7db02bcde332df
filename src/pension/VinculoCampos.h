// The fund screens' controls bound to fields of their data module's queries: a line edit (text, number
// or date by the field's type, numbers and dates in the display format), a combo box or a radio group
// whose items stand for stored values. Carrega shows the current rows, Grava writes the controls into
// rows being edited or inserted. Each bound control is marked as a data control for the edit states.
#pragma once

#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace qvor::db {
class Dataset;
}

namespace qvor::pension {

class TVinculoCampos {
public:
    // `maiusculas`: the text is written in upper case.
    void Liga(QLineEdit* edit, db::Dataset& ds, std::string campo, bool maiusculas = false);
    // Item i stands for valores[i] ("" for an item without value).
    void Liga(QComboBox* combo, db::Dataset& ds, std::string campo, std::vector<std::string> valores);
    void Liga(QGroupBox* grupo, QButtonGroup* botoes, db::Dataset& ds, std::string campo, std::vector<std::string> valores);

    void Carrega();
    void Grava();
    // The control bound to a field of a dataset (nullptr when none).
    QWidget* Controle(const db::Dataset& ds, const std::string& campo) const;
    // Shows one control's field again / writes one control.
    void CarregaCampo(const db::Dataset& ds, const std::string& campo);
    void GravaControle(QWidget* controle);

private:
    enum class Tipo { Edit, Combo, Radio };
    struct Vinculo {
        Tipo tipo;
        QWidget* controle;
        QButtonGroup* botoes;
        db::Dataset* ds;
        std::string campo;
        std::vector<std::string> valores;
        bool maiusculas;
    };
    void CarregaUm(const Vinculo& v);
    void GravaUm(const Vinculo& v);
    std::vector<Vinculo> vinculos_;
};

// The display text of a field (decimal comma, no grouping; dates DD/MM/YYYY).
std::string TextoCampoTela(const db::Dataset& ds, const std::string& campo);
// Writes a text typed on screen into a field by its type; an empty text clears it. Throws
// std::invalid_argument for a number or date that does not read.
void GravaTextoTela(db::Dataset& ds, const std::string& campo, const std::string& texto);

}  // namespace qvor::pension
