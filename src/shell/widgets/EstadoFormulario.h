// Browse and edit states of a form (DesabilitaEdicao / HabilitaEdicao), steered by each control's
// "Tag", and the other widget routines of the general module (grid cell images, opening a sibling
// program).
//
// Every control below the form is classified once by the table below and treated by the class's rule.
// A control may name its class explicitly with the dynamic property "classeControle" (the names of the
// first column: data-bound controls and the in-house edit controls set it); otherwise its Qt class
// decides. Its tag is the dynamic property "Tag" (an int; 0 when absent).
//
//   classeControle        Qt stand-in (when the property is absent)
//   "TDBEdit"             QLineEdit bound to a field (property only)
//   "TEvNumEdit"          the in-house numeric edit (property only)
//   "TRzDBRadioGroup"     a bound radio group: QGroupBox (property only)
//   "TRadioGroup"         QGroupBox holding QRadioButtons
//   "TDBLookupComboBox"   a bound look-up QComboBox (property only)
//   "TComboBox"           QComboBox
//   "TDBRichEdit"         a bound QTextEdit (property only)
//   "TDateTimePicker"     QDateTimeEdit / QDateEdit
//   "TRzDBComboBox"       a bound QComboBox (property only)
//   "TDBMemo"             a bound QPlainTextEdit / QTextEdit (property only)
//   "TMemo"               QPlainTextEdit, QTextEdit
//   "TCheckBox"           QCheckBox
//   "TMaskEdit"           QLineEdit with an input mask
//   "TEdit"               QLineEdit
//   "TEvDBDateEdit"       the in-house bound date edit (property only)
//   "TEvDateEdit"         the in-house date edit (property only)
//   "TSpeedButton"        QToolButton
//   "TRzDBNavigator"      the record navigator (property only)
//   "TDBGrid"             QAbstractItemView (QTableView ...)
//   "TBitBtn"             QPushButton
//   "TRzBitBtn"           a QPushButton tied to the edit state (property only)
//   "TStyledBitBtn"       a styled QPushButton (property only)
//
// Parts of a compound control (the line edit inside a QComboBox or QDateEdit, the viewport of a grid)
// are not controls of their own.
#pragma once

#include <QString>

class QWidget;

namespace qvor::shell::widgets {

enum class ClasseControle {
    Nenhuma, DBEdit, EvNumEdit, RzDBRadioGroup, RadioGroup, DBLookupComboBox, ComboBox, DBRichEdit,
    DateTimePicker, RzDBComboBox, DBMemo, Memo, CheckBox, MaskEdit, Edit, EvDBDateEdit, EvDateEdit,
    SpeedButton, RzDBNavigator, DBGrid, BitBtn, RzBitBtn, StyledBitBtn
};

// The class a control stands for (see the table above).
ClasseControle ClasseDoControle(const QWidget* controle);
// The control's tag (dynamic property "Tag"; 0 when absent).
int TagDoControle(const QWidget* controle);

// Browse state: data controls locked and greyed, unbound edits emptied, grid and navigation working,
// confirm, auxiliary and cancel buttons off.
void DesabilitaEdicao(QWidget* formulario);
// Edit state: the reverse.
void HabilitaEdicao(QWidget* formulario);

// The grey of locked controls ($E8E8E8).
inline constexpr unsigned kCorCinza = 0xE8E8E8;

}  // namespace qvor::shell::widgets
