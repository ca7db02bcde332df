/*
 * Moves values between screen controls and dataset fields, in both directions, through a list of
 * bindings. Liga adds a binding; Carrega turns each field into display text and puts it in its
 * control, and Grava reads the controls and converts the text back by field type. Nothing here
 * connects signals, so values move only when a caller asks. The bindings hold plain pointers, so
 * controls, button groups and datasets must outlive any call that uses them.
 */
#include "pension/VinculoCampos.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <stdexcept>

#include "pension/EstadoCampos.h"
#include "platform/db/Dataset.h"
#include "platform/os/Caminho.h"
#include "platform/os/FormatoNumero.h"
#include "shell/RotinasGerais.h"

namespace qvor::pension {

namespace {

// Gives nullptr for a closed dataset or an unknown field, so callers test one result. The
// const_cast is there because FindField is called on a non-const dataset; callers with a const one
// only read.
db::Field* Campo(const db::Dataset& ds, const std::string& campo) {
    if (!ds.IsOpen()) return nullptr;
    return const_cast<db::Dataset&>(ds).FindField(campo);
}

}  // namespace

// A closed dataset, a missing field, an empty dataset and a null value all give an empty text, so
// a control simply shows blank.
std::string TextoCampoTela(const db::Dataset& ds, const std::string& campo) {
    db::Field* f = Campo(ds, campo);
    if (!f || ds.IsEmpty() || f->IsNull()) return {};
    switch (f->Type()) {
        case db::FieldType::Decimal:
            // The field's own scale sets the number of decimals, and '\0' stands for no thousands
            // separator.
            return f->AsDecimal().Format(f->Scale(), ',', '\0');
        case db::FieldType::Float: {
            std::string t = os::FormatoNumero(',', '\0').Geral(f->AsFloat());
            return t;
        }
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return db::FormatDateBR(f->AsDate());
        default:
            return f->AsString();
    }
}

// The text is trimmed first, so a box with only spaces clears the field whatever its type.
void GravaTextoTela(db::Dataset& ds, const std::string& campo, const std::string& texto) {
    db::Field& f = ds.FieldByName(campo);
    const std::string t = shell::Trim(texto);
    if (t.empty()) {
        f.Clear();
        return;
    }
    // Brings a typed number to point notation. "1.234,56" loses its point and the comma becomes
    // one, giving "1234.56"; "1234.56" has no comma and is kept whole. So "1.234" reads as one and
    // a fraction, not as a thousand.
    auto numero = [&t]() {
        std::string n;
        for (char c : t)
            if (c == ',') n += '.';
            else if (c != '.') n += c;
        // a text without a decimal comma may still hold a decimal point
        if (t.find(',') == std::string::npos && t.find('.') != std::string::npos) n = t;
        return n;
    };
    switch (f.Type()) {
        case db::FieldType::Decimal: {
            auto d = db::Decimal::TryParse(numero());
            if (!d) throw std::invalid_argument("'" + t + "' não é um valor válido");
            f.SetDecimal(*d);
            break;
        }
        case db::FieldType::Float: {
            auto d = os::LerNumeroDocumento(numero());
            if (!d) throw std::invalid_argument("'" + t + "' não é um valor válido");
            f.SetFloat(*d);
            break;
        }
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::BigInt: {
            // stoll stops at the first character it can't read and would take "12abc" as 12, so
            // other characters are refused beforehand. This also refuses grouped numbers such as
            // "1.000".
            for (char c : t)
                if ((c < '0' || c > '9') && c != '-') throw std::invalid_argument("'" + t + "' não é um número válido");
            f.SetInteger(std::stoll(t));
            break;
        }
        case db::FieldType::Date:
        case db::FieldType::DateTime: {
            int d = 0, m = 0, a = 0;
            db::TDateTime v = 0;
            // Three numbers in day, month, year order are needed, and the encoding then rejects
            // impossible dates such as 31/02/2024. Note that TryEncodeDate takes the year first.
            if (std::sscanf(t.c_str(), "%d/%d/%d", &d, &m, &a) != 3 || !db::TryEncodeDate(a, m, d, v))
                throw std::invalid_argument("'" + t + "' não é uma data válida");
            f.SetDate(v);
            break;
        }
        default:
            f.SetString(t);
    }
}

void TVinculoCampos::Liga(QLineEdit* edit, db::Dataset& ds, std::string campo, bool maiusculas) {
    edit->setProperty("classeControle", QStringLiteral("TDBEdit"));
    vinculos_.push_back({Tipo::Edit, edit, nullptr, &ds, std::move(campo), {}, maiusculas});
}

void TVinculoCampos::Liga(QComboBox* combo, db::Dataset& ds, std::string campo, std::vector<std::string> valores) {
    combo->setProperty("classeControle", QStringLiteral("TRzDBComboBox"));
    vinculos_.push_back({Tipo::Combo, combo, nullptr, &ds, std::move(campo), std::move(valores), false});
}

// The button ids in the group must be the indexes into valores, since loading and saving both go
// from one to the other by id.
void TVinculoCampos::Liga(QGroupBox* grupo, QButtonGroup* botoes, db::Dataset& ds, std::string campo,
                          std::vector<std::string> valores) {
    grupo->setProperty("classeControle", QStringLiteral("TRzDBRadioGroup"));
    vinculos_.push_back({Tipo::Radio, grupo, botoes, &ds, std::move(campo), std::move(valores), false});
}

void TVinculoCampos::CarregaUm(const Vinculo& v) {
    const std::string texto = TextoCampoTela(*v.ds, v.campo);
    switch (v.tipo) {
        case Tipo::Edit: {
            auto* e = static_cast<QLineEdit*>(v.controle);
            db::Field* f = Campo(*v.ds, v.campo);
            const QString mascara = f ? QString::fromStdString(f->EditMask()) : QString();
            // the stored mask "AA.AAA.AAA/AAAA-99;1;_" in Qt's notation: letters or digits, then digits
            QString qt;
            if (!mascara.isEmpty()) {
                const QString corpo = mascara.section(';', 0, 0);
                for (QChar c : corpo) qt += c == 'A' ? QChar('N') : c == '9' ? QChar('0') : c;
                qt += ";_";
            }
            // The mask is set before the text, so the text is laid out by it, and only when it
            // differs, because setting a mask anew resets the edit's content.
            // "AA.AAA.AAA/AAAA-99;1;_" becomes "NN.NNN.NNN/NNNN-00;_".
            if (e->inputMask() != qt) e->setInputMask(qt);
            e->setText(QString::fromStdString(texto));
            break;
        }
        case Tipo::Combo: {
            auto* c = static_cast<QComboBox*>(v.controle);
            // An empty value, or one that isn't in the list, leaves the combo with no item
            // selected instead of keeping the previous row's choice.
            int indice = -1;
            const std::string valor = shell::Trim(texto);
            if (!valor.empty())
                for (size_t i = 0; i < v.valores.size(); ++i)
                    if (v.valores[i] == valor) {
                        indice = static_cast<int>(i);
                        break;
                    }
            c->setCurrentIndex(indice);
            break;
        }
        case Tipo::Radio: {
            const std::string valor = shell::Trim(texto);
            // An exclusive group doesn't let its checked button be unchecked, so exclusivity is
            // lifted while the old choice is cleared. A value without a match leaves all buttons
            // off. Unlike the combo, an empty value can match an item stored as "".
            v.botoes->setExclusive(false);
            for (QAbstractButton* b : v.botoes->buttons()) b->setChecked(false);
            for (size_t i = 0; i < v.valores.size(); ++i)
                if (v.valores[i] == valor)
                    if (QAbstractButton* b = v.botoes->button(static_cast<int>(i))) b->setChecked(true);
            v.botoes->setExclusive(true);
            break;
        }
    }
}

void TVinculoCampos::GravaUm(const Vinculo& v) {
    // Outside an edit or insert the controls only display, so nothing is written and the call is
    // harmless to a browsed row.
    if (!v.ds->IsOpen() || !EmEdicao(*v.ds)) return;
    db::Field* f = v.ds->FindField(v.campo);
    if (!f) return;
    switch (v.tipo) {
        case Tipo::Edit: {
            auto* e = static_cast<QLineEdit*>(v.controle);
            QString t = e->text();
            // a mask with no character typed stands for an empty field
            if (!e->inputMask().isEmpty()) {
                bool algum = false;
                for (QChar c : t) algum = algum || c.isLetterOrNumber();
                if (!algum) t.clear();
            }
            if (v.maiusculas) t = t.toUpper();
            GravaTextoTela(*v.ds, v.campo, t.toStdString());
            break;
        }
        case Tipo::Combo: {
            const int i = static_cast<QComboBox*>(v.controle)->currentIndex();
            // No selection and an item without value both store null.
            if (i < 0 || i >= static_cast<int>(v.valores.size()) || v.valores[static_cast<size_t>(i)].empty()) f->Clear();
            else GravaTextoTela(*v.ds, v.campo, v.valores[static_cast<size_t>(i)]);
            break;
        }
        case Tipo::Radio: {
            // checkedId is -1 when no button is checked, which clears the field.
            const int i = v.botoes->checkedId();
            if (i < 0 || i >= static_cast<int>(v.valores.size())) f->Clear();
            else GravaTextoTela(*v.ds, v.campo, v.valores[static_cast<size_t>(i)]);
            break;
        }
    }
}

void TVinculoCampos::Carrega() {
    for (const auto& v : vinculos_) CarregaUm(v);
}

// Bindings are written in the order they were made. A text that can't be converted throws and ends
// the loop: the fields before it are already changed, those after it are not.
void TVinculoCampos::Grava() {
    for (const auto& v : vinculos_) GravaUm(v);
}

QWidget* TVinculoCampos::Controle(const db::Dataset& ds, const std::string& campo) const {
    // Datasets are compared by address and field names without regard to case. The first binding
    // that matches wins.
    for (const auto& v : vinculos_)
        if (v.ds == &ds && os::Maiusculas(v.campo) == os::Maiusculas(campo)) return v.controle;
    return nullptr;
}

// Refreshes each control bound to the field, not just the first, so two controls on one field stay
// equal.
void TVinculoCampos::CarregaCampo(const db::Dataset& ds, const std::string& campo) {
    for (const auto& v : vinculos_)
        if (v.ds == &ds && os::Maiusculas(v.campo) == os::Maiusculas(campo)) CarregaUm(v);
}

// A control that was never bound matches nothing and the call does nothing.
void TVinculoCampos::GravaControle(QWidget* controle) {
    for (const auto& v : vinculos_)
        if (v.controle == controle) GravaUm(v);
}

}  // namespace qvor::pension
