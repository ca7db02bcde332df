#pragma once
// Rules of the date entry controls, without widgets: normalising a typed date, completing a partial
// entry from today, validity, the display format and the edit mask. Dates are day serials
// (qvor::db::TDateTime); the empty date is qvor::db::kEmptyDate, shown as "00/00/0000".
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"

namespace qvor::shell::regras {

struct Hoje {
    int ano = 0;
    int mes = 0;
    int dia = 0;
};

struct PartesData {
    int dia = 0;
    int mes = 0;
    int ano = 0;
};

// "dd/mm/yyyy" (or "dd/mm/yy" without century) written with the separator.
std::string FormataData(db::TDateTime data, char separador, bool seculo);
// The empty date's text: "00/00/0000" (or "00/00/00").
std::string TextoDataVazia(char separador, bool seculo);
// Edit mask in the masked-edit notation of the controls: "!99/99/9999;1;_".
std::string MascaraData(char separador, bool seculo, char baseChar);

// Keeps digits and the separator, pads day and month to two digits and completes the year from the
// current year (a short year above a non-zero OverCentury takes the previous century).
std::string NormalizaData(std::string_view texto, char separador, int anoAtual, int overCentury);
// Day = characters 1-2, month = 4-5, year = 7-10 (blanks removed); a text of exactly 8 characters
// (two-digit year) gets the current century added to the year.
PartesData SeparaData(std::string_view texto, int anoAtual);
// Valid when 1 <= month <= 12, 1 <= day <= days of the month and year != 0.
bool DataTextoValida(std::string_view texto, int anoAtual);
// Empty when the text holds none of the digits 1-9.
bool DataTextoVazia(std::string_view texto);
// The date of a normalised text; the empty date when it is empty or invalid.
db::TDateTime LeData(std::string_view normalizado, int anoAtual);
// Completion on leaving: a missing year, month or day comes from today; a month above 12 becomes 12;
// a day beyond the month becomes its last day. Formatted with the display format.
std::string CompletaData(std::string_view normalizado, const Hoje& hoje, char separador, bool seculo);

// Position of a popup below (or above) an edit: the popup opens to the left when x + limiteLargura
// passes the desktop's width and above when y + limiteAltura passes its height.
struct PosicaoTela {
    int x = 0;
    int y = 0;
};
PosicaoTela PosicaoPopup(int xEdit, int yEdit, int larguraEdit, int alturaEdit, int larguraPopup,
                         int alturaPopup, int larguraTela, int alturaTela, int limiteLargura, int limiteAltura);

// The month grid of the calendar popup: 42 days from the Sunday on or before the first of the month.
struct Calendario {
    int ano = 0;
    int mes = 0;
    int dia = 0;
    // Serial of the cell (0..41).
    db::TDateTime Celula(int indice) const;
    int CelulaAtiva() const;
    // Moves by months (Shift: 12, Ctrl: 120), keeping the day within the target month.
    void MoveMeses(int meses);
    void Define(db::TDateTime data);
    db::TDateTime Data() const;
};

}  // namespace qvor::shell::regras
