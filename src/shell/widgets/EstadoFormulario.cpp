/*
 * Switches the controls of a form between browsing and editing by enabling, recolouring and
 * sometimes clearing them. DesabilitaEdicao and HabilitaEdicao share one walk over the form's
 * descendants, which skips the inner parts of compound controls, classifies each remaining widget
 * and hands it over with its Tag to a switch. The outcome depends on class, Tag and, for some
 * buttons, object name. No earlier state is remembered, so a control disabled for another reason
 * may be enabled again. A Tag number has no common meaning: 2 exempts an edit box but reverses a
 * grid.
 */
#include "shell/widgets/EstadoFormulario.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <map>

namespace qvor::shell::widgets {
namespace {

using C = ClasseControle;

// Names are matched exactly, including case. Classes such as DBEdit, DBMemo and RzDBNavigator can
// be reached only through this table, because the Qt type alone never yields them.
const std::map<QString, ClasseControle>& NomesDeClasse() {
    static const std::map<QString, ClasseControle> nomes{
        {"TDBEdit", C::DBEdit},           {"TEvNumEdit", C::EvNumEdit},       {"TRzDBRadioGroup", C::RzDBRadioGroup},
        {"TRadioGroup", C::RadioGroup},   {"TDBLookupComboBox", C::DBLookupComboBox},
        {"TComboBox", C::ComboBox},       {"TDBRichEdit", C::DBRichEdit},     {"TDateTimePicker", C::DateTimePicker},
        {"TRzDBComboBox", C::RzDBComboBox}, {"TDBMemo", C::DBMemo},           {"TMemo", C::Memo},
        {"TCheckBox", C::CheckBox},       {"TMaskEdit", C::MaskEdit},         {"TEdit", C::Edit},
        {"TEvDBDateEdit", C::EvDBDateEdit}, {"TEvDateEdit", C::EvDateEdit},   {"TSpeedButton", C::SpeedButton},
        {"TRzDBNavigator", C::RzDBNavigator}, {"TDBGrid", C::DBGrid},         {"TBitBtn", C::BitBtn},
        {"TRzBitBtn", C::RzBitBtn},       {"TStyledBitBtn", C::StyledBitBtn},
    };
    return nomes;
}

// A widget that is a part of a compound control (the editor of a combo box or spin box, a grid's
// viewport and editors) is left to its owner.
bool ParteDeControleComposto(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p)) {
            return true;
        }
        // Any ancestor carrying the property claims its descendants, even if the name it holds is
        // not in the table.
        if (p->property("classeControle").isValid()) return true;
    }
    return false;
}

QColor Cinza() { return QColor::fromRgb(kCorCinza); }
// Read from the application palette on each call, so these two follow the current theme, unlike
// the fixed grey and white.
QColor CorJanela() { return QApplication::palette().color(QPalette::Base); }
QColor CorFaceBotao() { return QApplication::palette().color(QPalette::Button); }
QColor Branco() { return QColor(Qt::white); }

// Setting the role without a colour group covers the disabled state too, so the grey shows on a
// disabled control.
void PintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

void LimpaTexto(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->clear();
}

// Unlike disabling, read-only leaves the text selectable and scrollable. Other widget types pass
// through unchanged.
void SomenteLeitura(QWidget* w, bool somenteLeitura) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(somenteLeitura);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(somenteLeitura);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setReadOnly(somenteLeitura);
}

void NenhumItem(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(-1);
}

// These names, in any letter case, mark the buttons that react the opposite way from the others in
// both switches.
bool BotaoDeConfirmacao(const QWidget* w) {
    const QString nome = w->objectName().toUpper();
    return nome == "BTNOK" || nome == "BTAUX" || nome == "BTNCANCEL";
}

// Apply `regra` to every control below the form.
template <typename Regra>
void ParaCadaControle(QWidget* formulario, Regra regra) {
    if (formulario == nullptr) return;
    // The search is recursive, so controls nested in panels and group boxes are reached as well.
    const auto filhos = formulario->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        // Without this test, the editor inside an editable combo box would be classed as a plain
        // edit and have its text cleared.
        if (ParteDeControleComposto(w)) continue;
        const ClasseControle classe = ClasseDoControle(w);
        if (classe != C::Nenhuma) regra(w, classe, TagDoControle(w));
    }
}

}  // namespace

// The explicit property wins over the Qt type, and an unknown name gives Nenhuma rather than
// falling back to the type, which leaves that widget untouched.
ClasseControle ClasseDoControle(const QWidget* w) {
    const QVariant explicita = w->property("classeControle");
    if (explicita.isValid()) {
        const auto it = NomesDeClasse().find(explicita.toString());
        return it != NomesDeClasse().end() ? it->second : C::Nenhuma;
    }
    // An input mask is all that separates MaskEdit from Edit, so it must be set before the form
    // changes state.
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->inputMask().isEmpty() ? C::Edit : C::MaskEdit;
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) return C::Memo;
    if (qobject_cast<const QComboBox*>(w)) return C::ComboBox;
    if (qobject_cast<const QCheckBox*>(w)) return C::CheckBox;
    if (qobject_cast<const QDateTimeEdit*>(w)) return C::DateTimePicker;
    if (qobject_cast<const QToolButton*>(w)) return C::SpeedButton;
    if (qobject_cast<const QPushButton*>(w)) return C::BitBtn;
    if (qobject_cast<const QAbstractItemView*>(w)) return C::DBGrid;
    // A group box counts as a radio group only if a radio button is its direct child. Any other
    // box is left alone, since disabling it would disable everything inside.
    if (qobject_cast<const QGroupBox*>(w) && !w->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).isEmpty()) {
        return C::RadioGroup;
    }
    return C::Nenhuma;
}

// A missing or non-numeric Tag reads as 0, the ordinary case in the switches.
int TagDoControle(const QWidget* w) { return w->property("Tag").toInt(); }

// Enters the browsing state: input controls go off, while untagged grids and ordinary buttons come
// on. Memo, MaskEdit and Edit controls also lose their text unless their Tag exempts them.
void DesabilitaEdicao(QWidget* formulario) {
    ParaCadaControle(formulario, [](QWidget* w, ClasseControle classe, int tag) {
        switch (classe) {
            case C::DBEdit: case C::EvNumEdit: case C::DBLookupComboBox: case C::DBRichEdit:
            case C::DateTimePicker: case C::RzDBComboBox:
                w->setEnabled(false);
                PintaFundo(w, Cinza());
                break;
            case C::ComboBox:  // rules 6 and 17
                w->setEnabled(false);
                PintaFundo(w, Cinza());
                // Tag 99 keeps the chosen item, although the combo box is disabled all the same.
                if (tag != 99) NenhumItem(w);
                break;
            case C::RzDBRadioGroup:
                if (tag != 99) w->setEnabled(false);
                break;
            case C::RadioGroup:
                // Tag 98 reverses the group, making it available only while browsing; 99 leaves it
                // as it is here.
                if (tag != 99) w->setEnabled(tag == 98);
                break;
            case C::DBMemo:
                SomenteLeitura(w, true);
                PintaFundo(w, Cinza());
                break;
            case C::Memo:
                if (tag != 99) { w->setEnabled(false); PintaFundo(w, Cinza()); LimpaTexto(w); }
                break;
            case C::CheckBox:
                if (tag != 99) w->setEnabled(false);
                break;
            case C::MaskEdit:
                w->setEnabled(false); PintaFundo(w, Cinza()); LimpaTexto(w);
                break;
            case C::Edit:
                if (tag != 2) { w->setEnabled(false); PintaFundo(w, Cinza()); LimpaTexto(w); }
                break;
            case C::EvDBDateEdit: case C::EvDateEdit:
                if (tag != 99) { w->setEnabled(false); PintaFundo(w, Cinza()); }
                break;
            case C::SpeedButton:
                if (w->objectName() != "spHelpForm") w->setEnabled(tag == 99);
                break;
            case C::RzDBNavigator:
                w->setEnabled(tag != 2);
                break;
            case C::DBGrid:
                // Tag 2 marks a grid used only while editing. Tag 55 keeps the ordinary enabling
                // but swaps the two background colours.
                if (tag == 2) { w->setEnabled(false); PintaFundo(w, CorFaceBotao()); }
                else { w->setEnabled(true); PintaFundo(w, tag == 55 ? CorFaceBotao() : Branco()); }
                break;
            case C::BitBtn: case C::RzBitBtn: case C::StyledBitBtn:
                // With Tag 0, "btnOk" goes off and any other button comes on; Tag 2 swaps both
                // results.
                w->setEnabled(BotaoDeConfirmacao(w) ? tag == 2 : tag != 2);
                // Must follow the general rule, which would otherwise leave an ordinary button
                // with Tag 66 enabled.
                if (classe != C::BitBtn && tag == 66) w->setEnabled(false);
                break;
            case C::Nenhuma:
                break;
        }
    });
}

// Enters the editing state. It is not an exact inverse: Memo, MaskEdit and Edit controls are
// cleared again, so values must be filled in after this call.
void HabilitaEdicao(QWidget* formulario) {
    ParaCadaControle(formulario, [](QWidget* w, ClasseControle classe, int tag) {
        switch (classe) {
            case C::DBEdit: case C::EvNumEdit: case C::RzDBComboBox: case C::ComboBox: case C::DBRichEdit:
            case C::DateTimePicker: case C::DBLookupComboBox:
                w->setEnabled(true);
                PintaFundo(w, CorJanela());
                break;
            case C::CheckBox:
                if (tag != 99) w->setEnabled(true);
                break;
            case C::RadioGroup:
                // Tag 99 isn't exempt here, unlike in DesabilitaEdicao, so such a group is
                // enabled.
                w->setEnabled(tag != 98);
                break;
            case C::RzDBRadioGroup:
                if (tag != 99) w->setEnabled(true);
                break;
            case C::DBMemo:
                SomenteLeitura(w, false);
                PintaFundo(w, CorJanela());
                break;
            case C::Memo:
                if (tag != 99) { w->setEnabled(true); PintaFundo(w, CorJanela()); LimpaTexto(w); }
                break;
            case C::MaskEdit:
                w->setEnabled(true); PintaFundo(w, CorJanela()); LimpaTexto(w);
                break;
            case C::Edit:
                if (tag != 2) { w->setEnabled(true); PintaFundo(w, CorJanela()); LimpaTexto(w); }
                break;
            case C::EvDBDateEdit: case C::EvDateEdit:
                if (tag != 99) { w->setEnabled(true); PintaFundo(w, CorJanela()); }
                break;
            case C::SpeedButton:
                w->setEnabled(true);
                break;
            case C::RzDBNavigator:
                // The navigator works only while browsing unless Tag 2 reserves it for editing.
                w->setEnabled(tag == 2);
                break;
            case C::DBGrid:
                if (tag == 2) { w->setEnabled(true); PintaFundo(w, Branco()); }
                else { w->setEnabled(false); PintaFundo(w, tag == 55 ? Branco() : CorFaceBotao()); }
                break;
            case C::BitBtn: case C::RzBitBtn: case C::StyledBitBtn:
                // With Tag 0, "btnOk" comes on and the others go off; Tag 2 swaps them. The two
                // lines below override this and must stay after it: Tag 3 enables any button, and
                // Tag 66 does so for RzBitBtn and StyledBitBtn.
                w->setEnabled(BotaoDeConfirmacao(w) ? tag != 2 : tag == 2);
                if (tag == 3) w->setEnabled(true);
                if (classe != C::BitBtn && tag == 66) w->setEnabled(true);
                break;
            case C::Nenhuma:
                break;
        }
    });
}

}  // namespace qvor::shell::widgets
