#pragma once
// Rules of the time entry control, without widgets. A time is the fraction of a day; 24:00:00 is the
// end of the day, kept as 23:59:59.999.
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"

namespace qvor::shell::regras {

// "hh:nn:ss" (or "hh:nn"); a value above 23:59:59.001 (a date part included) shows as 24:00:00.
std::string FormataHora(db::TDateTime hora, char separador, bool segundos);
std::string MascaraHora(char separador, bool segundos, char baseChar);
// Digits and separator kept; hours, minutes and seconds padded to two digits; always with seconds.
std::string NormalizaHora(std::string_view texto, char separador);
// 24:00:00 exactly, or hours <= 23, minutes <= 59 and seconds <= 59.
bool HoraTextoValida(std::string_view normalizado);
// The time of a text (normalised first); 0 when it is not valid.
db::TDateTime LeHora(std::string_view texto, char separador);

}  // namespace qvor::shell::regras
