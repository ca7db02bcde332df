/*
 * Turns calendar dates and times into day serials and back, and into Firebird's date and time
 * counts and text. Both directions pass through a day number relative to 1970-01-01: encoding
 * subtracts the day number of 1899-12-30 from it, decoding adds it back. The day part is cut
 * toward zero and the time is the absolute fraction, so below zero a later hour makes the serial
 * smaller. The formatters decode first and print the parts, so they share decoding's rounding and
 * its 0/0/0 for dates before year 1.
 */
#include "platform/db/DateTime.h"

#include <cmath>
#include <cstdio>

#include "platform/db/Errors.h"

namespace qvor::db {
namespace {

// Days from 0000-03-01 style civil algorithm (Howard Hinnant), relative to 1970-01-01.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as months of the year before, so the leap day ends the counted
    // year and needs no case of its own. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March = 0 here, so mp 10 and 11 are January and February, and their year
    // goes up by one again below.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const long long kEpoch = DaysFromCivil(1899, 12, 30);  // serial 0

constexpr double kMsPerDay = 86400000.0;

long long DayPart(TDateTime v) { return static_cast<long long>(std::trunc(v)); }

// Milliseconds of the time of day (always >= 0).
long long MsOfDay(TDateTime v) {
    double f = std::fabs(v - std::trunc(v));
    long long ms = std::llround(f * kMsPerDay);
    // A fraction less than half a millisecond short of the next day rounds to 86400000. The day
    // part is not carried, so the time stays at 23:59:59.999 and the hour below 24.
    if (ms >= 86400000LL) ms = 86399999LL;
    return ms;
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

bool IsValidDate(int y, int m, int d) { return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m); }

bool TryEncodeDate(int y, int m, int d, TDateTime& result) {
    // On failure `result` keeps its old value.
    if (!IsValidDate(y, m, d)) return false;
    result = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpoch);
    return true;
}

TDateTime EncodeDate(int y, int m, int d) {
    TDateTime r;
    if (!TryEncodeDate(y, m, d, r)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Invalid date: %04d-%02d-%02d", y, m, d);
        throw DbError(DbErrorKind::RangeError, buf);
    }
    return r;
}

TDateTime EncodeTime(int h, int mi, int s, int ms) {
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        throw DbError(DbErrorKind::RangeError, "Invalid time");
    // 18:00 gives 64800000 / 86400000 = 0.75.
    return (((h * 60.0 + mi) * 60.0 + s) * 1000.0 + ms) / kMsPerDay;
}

TDateTime EncodeDateTime(int y, int m, int d, int h, int mi, int s, int ms) {
    TDateTime date = EncodeDate(y, m, d);
    TDateTime time = EncodeTime(h, mi, s, ms);
    // Below zero the time is subtracted: day -2 at 06:00 is -2.25, which DayPart and MsOfDay read
    // back as -2 and 06:00.
    return date >= 0 ? date + time : date - time;
}

void DecodeDate(TDateTime v, int& y, int& m, int& d) {
    long long days = DayPart(v) + kEpoch;
    // The test looks at the day part cut toward zero, so -693593.5 is still 0001-01-01, at noon.
    if (DayPart(v) < -693593) {
        y = m = d = 0;
        return;
    }
    CivilFromDays(days, y, m, d);
}

void DecodeTime(TDateTime v, int& h, int& mi, int& s, int& ms) {
    long long t = MsOfDay(v);
    ms = static_cast<int>(t % 1000);
    t /= 1000;
    s = static_cast<int>(t % 60);
    t /= 60;
    mi = static_cast<int>(t % 60);
    h = static_cast<int>(t / 60);
}

TDateTime DateOf(TDateTime v) { return std::trunc(v); }
TDateTime TimeOf(TDateTime v) { return std::fabs(v - std::trunc(v)); }

// ISC_DATE counts days from 1858-11-17.
static const long long kIscEpoch = DaysFromCivil(1858, 11, 17);

// The two origins lie 15018 days apart, so serial 0 becomes 15018.
int ToIscDate(TDateTime v) { return static_cast<int>(DayPart(v) + kEpoch - kIscEpoch); }
TDateTime FromIscDate(int isc) { return static_cast<double>(isc + kIscEpoch - kEpoch); }

unsigned ToIscTime(TDateTime v) {
    double f = std::fabs(v - std::trunc(v));
    // Taken straight from the fraction, since MsOfDay would round the tenths of a millisecond
    // away. 0.25 gives 216000000.
    long long t = std::llround(f * 864000000.0);
    if (t >= 864000000LL) t = 863999999LL;
    return static_cast<unsigned>(t);
}

TDateTime FromIscTime(unsigned t) { return static_cast<double>(t) / 864000000.0; }

void ToIscTimestamp(TDateTime v, int& iscDate, unsigned& iscTime) {
    iscDate = ToIscDate(v);
    iscTime = ToIscTime(v);
}

TDateTime FromIscTimestamp(int iscDate, unsigned iscTime) {
    TDateTime d = FromIscDate(iscDate);
    TDateTime t = FromIscTime(iscTime);
    // Same rule as EncodeDateTime: the time moves a negative serial further from zero.
    return d >= 0 ? d + t : d - t;
}

namespace {

// A date's day, month and year through a format that takes them in its own order (`dma`: day first).
std::string FormataData(TDateTime v, const char* formato, bool dma) {
    int y, m, d;
    DecodeDate(v, y, m, d);
    char buf[32];
    if (dma)
        std::snprintf(buf, sizeof buf, formato, d, m, y);
    else
        std::snprintf(buf, sizeof buf, formato, y, m, d);
    return buf;
}

}  // namespace

std::string FormatDateBR(TDateTime v) { return FormataData(v, "%02d/%02d/%04d", true); }

std::string FormatDateTimeBR(TDateTime v) {
    int h, mi, s, ms;
    DecodeTime(v, h, mi, s, ms);
    // Milliseconds count in this test though they are not printed: half a second past midnight
    // shows " 00:00:00", exact midnight only the date.
    if (h == 0 && mi == 0 && s == 0 && ms == 0) return FormatDateBR(v);
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", h, mi, s);
    return FormatDateBR(v) + buf;
}

std::string FormatDateISO(TDateTime v) { return FormataData(v, "%04d-%02d-%02d", false); }

std::string FormatDateTimeISO(TDateTime v) {
    int h, mi, s, ms;
    DecodeTime(v, h, mi, s, ms);
    char buf[16];
    std::snprintf(buf, sizeof buf, "T%02d:%02d:%02d", h, mi, s);
    return FormatDateISO(v) + buf;
}

std::string FormatDateDotted(TDateTime v) { return FormataData(v, "%02d.%02d.%04d", true); }

}  // namespace qvor::db
