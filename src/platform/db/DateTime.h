// Date and time values as the system keeps them: a double day serial counted from 1899-12-30
// (serial 0), the fraction being the time of day. Negative serials count back in days, their
// fraction still being the time of day taken as a positive amount. 0001-01-01 is -693593; the
// empty date, shown as "00/00/0000", is -693594 (kEmptyDate). Screens test DateValue > 0.
// Also the conversions to and from Firebird's ISC_DATE (days from 1858-11-17) and ISC_TIME
// (1/10000 seconds since midnight).
#pragma once

#include <string>

namespace qvor::db {

using TDateTime = double;

inline constexpr TDateTime kEmptyDate = -693594.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 1 <= year <= 9999, 1 <= month <= 12, 1 <= day <= days of the month.
bool IsValidDate(int year, int month, int day);

// Throws DbError(RangeError) for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

// The empty date (and anything before 0001-01-01) decodes as 0/0/0.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// The day part (time of day dropped) and the time part (fraction only, always >= 0).
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// Firebird's representations.
int ToIscDate(TDateTime value);                 // day part only
TDateTime FromIscDate(int iscDate);
unsigned ToIscTime(TDateTime value);            // time part only, rounded to 1/10000 s
TDateTime FromIscTime(unsigned iscTime);
void ToIscTimestamp(TDateTime value, int& iscDate, unsigned& iscTime);
TDateTime FromIscTimestamp(int iscDate, unsigned iscTime);

// "DD/MM/YYYY"; the empty date gives "00/00/0000".
std::string FormatDateBR(TDateTime value);
// "DD/MM/YYYY HH:MM:SS"; "DD/MM/YYYY" alone when the time is exactly midnight.
std::string FormatDateTimeBR(TDateTime value);
// "YYYY-MM-DD" and "YYYY-MM-DDTHH:MM:SS".
std::string FormatDateISO(TDateTime value);
std::string FormatDateTimeISO(TDateTime value);
// "DD.MM.YYYY" (the form stored in text columns by the send marks).
std::string FormatDateDotted(TDateTime value);

}  // namespace qvor::db
