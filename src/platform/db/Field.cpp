/*
 * Reads and writes one column of a dataset's current row, converting between the stored bytes and
 * C++ types. A Field keeps no value of its own: it finds its slot by index in the dataset's shared
 * store, so what it returns follows the cursor. Reads take the row from Dataset::ReadBuffer, treat
 * a missing row like a null, then branch on the slot's SQL type. Writes pass the value from setter
 * to setter until one matches the slot's type; that one takes the edit buffer from
 * Dataset::WriteBuffer, stores the bytes and clears the null flag. Writing therefore needs the
 * dataset in Edit or Insert state, while reading only needs it open.
 */
#include "platform/db/Dataset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/db/CamposInterno.h"
#include "platform/db/Charset.h"
#include "platform/db/RowStore.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

using namespace detail;

namespace {

// Gives 10^n by repeated multiplication. An int64 holds the result up to n = 18, and n <= 0 gives
// 1.
int64_t Pow10i(int n) {
    int64_t r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3", not
// "0.30000000000000004". Very large or small values come out with an exponent.
std::string FormatDouble(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Milliseconds are decoded but not printed, so the text of a time is exact only to the second.
std::string FormatTime(TDateTime v) {
    int h, mi, s, ms;
    DecodeTime(v, h, mi, s, ms);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, s);
    return buf;
}

// Blank text counts as false, so an empty text field reads as false instead of raising. For an
// unknown word the function returns false and leaves `out` untouched; callers must test the result
// before using it.
bool ParseBool(std::string_view text, bool& out) {
    std::string t = Upper(Trim(text));
    if (t == "TRUE" || t == "T" || t == "1" || t == "S" || t == "Y" || t == "SIM" || t == "YES") {
        out = true;
        return true;
    }
    if (t == "FALSE" || t == "F" || t == "0" || t == "N" || t == "NAO" || t == "NÃO" || t == "NO" || t.empty()) {
        out = false;
        return true;
    }
    return false;
}

// "DD/MM/YYYY[ HH:MM[:SS]]", "YYYY-MM-DD[ THH:MM[:SS]]", "DD.MM.YYYY"
bool ParseDateText(std::string_view text, TDateTime& out) {
    std::string t = Trim(text);
    int a = 0, b = 0, c = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0;
    int n = 0, consumed = 0;
    // %n is not counted in sscanf's result, so 5 means that three numbers and two separators were
    // read; `consumed` then marks where the time part may start. Mixed separators such as
    // "01/02-2024" are refused.
    if (std::sscanf(t.c_str(), "%d%c%d%c%d%n", &a, &sep1, &b, &sep2, &c, &consumed) != 5 || sep1 != sep2) return false;
    int y, m, d;
    // The separator decides the order of the parts: "2024-03-05" and "05/03/2024" are both 5
    // March.
    if (sep1 == '-') {
        y = a; m = b; d = c;
    } else if (sep1 == '/' || sep1 == '.') {
        d = a; m = b; y = c;
    } else {
        return false;
    }
    if (!TryEncodeDate(y, m, d, out)) return false;
    std::string rest = Trim(t.substr(static_cast<size_t>(consumed)));
    if (!rest.empty() && (rest[0] == 'T' || rest[0] == 't')) rest = rest.substr(1);
    if (!rest.empty()) {
        n = std::sscanf(rest.c_str(), "%d:%d:%d", &h, &mi, &s);
        // Hours and minutes are required, while seconds stay 0 when absent: "10:30" is 10:30:00.
        // `out` already holds the date at this point, so it is meaningful only when the function
        // returns true.
        if (n < 2 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
        out += EncodeTime(h, mi, s, 0);
    }
    return true;
}

}  // namespace

// The return after the switch covers a value outside the enumerators. A new enumerator needs its
// own case, or it is reported as "Unknown".
const char* FieldTypeName(FieldType t) {
    switch (t) {
        case FieldType::Unknown: return "Unknown";
        case FieldType::String: return "String";
        case FieldType::FixedChar: return "FixedChar";
        case FieldType::SmallInt: return "SmallInt";
        case FieldType::Integer: return "Integer";
        case FieldType::BigInt: return "BigInt";
        case FieldType::Float: return "Float";
        case FieldType::Decimal: return "Decimal";
        case FieldType::Date: return "Date";
        case FieldType::Time: return "Time";
        case FieldType::DateTime: return "DateTime";
        case FieldType::Boolean: return "Boolean";
        case FieldType::Blob: return "Blob";
        case FieldType::Memo: return "Memo";
    }
    return "Unknown";
}

// ---------------------------------------------------------------------------------------------
// Field

const std::string& Field::Name() const { return Def().name; }
// Looked up again on each call, so the reference belongs to the dataset's current store and should
// not be kept after that store is replaced.
const FieldDef& Field::Def() const { return dataset_->store_->defs[index_]; }

// Both bounds are inclusive. They are tested by the numeric setters when a value is written; a
// value already in the row is not checked again.
void Field::SetRange(long double minValue, long double maxValue) {
    hasRange_ = true;
    min_ = minValue;
    max_ = maxValue;
}

static std::string FormatBound(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    return buf;
}

// `shown` is the value as the caller wants it reported, so a decimal appears in its own digits and
// not as a long double. With a range of 0 to 100, 100 passes and 100.01 raises RangeError.
void Field::CheckRange(long double v, const std::string& shown) const {
    if (!hasRange_) return;
    if (v < min_ || v > max_)
        throw DbError(DbErrorKind::RangeError, shown + " is not a valid value for field '" + Name() +
                                                   "'. The allowed range is " + FormatBound(min_) + " to " +
                                                   FormatBound(max_));
}

namespace {
// The stored form of a value that is not text: its text, in the connection's character set.
[[gnu::noinline]] std::string BytesOfValue(const Field& f, bool win1252) {
    std::string text = f.AsString();
    return win1252 ? Utf8ToWin1252(text, Unrepresentable::Question) : text;
}
}  // namespace

// The reads below run once per field and row: [[gnu::flatten]] puts the current row's look-up and the slot's
// decoding into each of them; their rare conversions stay out of line (noinline).
[[gnu::flatten]] bool Field::IsNull() const {
    // No current row counts as null, so an empty dataset can be read without an error; a closed
    // one raises inside ReadBuffer.
    const uint8_t* buf = dataset_->ReadBuffer();
    return !buf || RowStore::IsNull(dataset_->store_->slots[index_], buf);
}

// Returns UTF-8 text whatever the connection's character set is. Null and the empty string look
// the same here, so callers that must tell them apart need IsNull.
[[gnu::flatten]] std::string Field::AsString() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    const RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (!buf || RowStore::IsNull(s, buf)) return {};
    if (IsTextSlot(s) || s.sqlType == kSqlBlob) {
        std::string_view bytes = st.Bytes(s, buf);
        // Fixed-length CHAR values are stored padded with blanks, which are removed only when the
        // store asks for it. Trailing blanks in a VARCHAR are data and stay.
        if (s.sqlType == kSqlText && st.trimChar) bytes = TrimRight(bytes);
        // Subtype 1 marks a text blob. Other blobs are binary, and a character conversion would
        // corrupt them, so their bytes are returned unchanged.
        if (!st.win1252 || (s.sqlType == kSqlBlob && s.subType != 1)) return std::string(bytes);
        return Win1252ToUtf8(bytes);
    }
    if (IsIntSlot(s)) {
        int64_t v = ReadInt(s, buf);
        // The slot's scale is a negative power of ten: a raw 1250 with scale -2 is 12.50, and
        // dropping the trailing zero gives "12.5".
        if (s.scale < 0) return Decimal(v, -s.scale).Normalized().ToString();
        return std::to_string(v);
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return FormatDouble(ReadDouble(s, buf));
    if (s.sqlType == kSqlDate) return FormatDateBR(ReadDateTime(s, buf));
    if (s.sqlType == kSqlTime) return FormatTime(ReadDateTime(s, buf));
    if (s.sqlType == kSqlTimestamp) return FormatDateTimeBR(ReadDateTime(s, buf));
    if (s.sqlType == kSqlBoolean) return buf[s.offset] ? "True" : "False";
    return {};
}

// Returns text and blobs as stored, without the blank trimming and UTF-8 conversion that AsString
// applies. Other types give their AsString text in the connection's character set.
[[gnu::flatten]] std::string Field::AsBytes() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    const RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (!buf || RowStore::IsNull(s, buf)) return {};
    if (IsTextSlot(s) || s.sqlType == kSqlBlob) return std::string(st.Bytes(s, buf));
    return BytesOfValue(*this, st.win1252);
}

namespace {
// The reads of a text field as a number: out of line, so that the numeric reads stay small.
[[gnu::noinline]] int64_t Int64OfText(const Field& f) {
    std::string t = Trim(f.AsString());
    if (t.empty()) return 0;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a leftover value would
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(t.c_str(), &end, 10);
    // A leftover character catches "12a" and "1.5"; errno catches a number too long for 64 bits.
    if (*end != '\0' || errno != 0) throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid integer value");
    return v;
}

// Decimal is tried first, as it accepts either "," or "." as the decimal point. strtod then
// handles forms that Decimal refuses, such as "1e5". Blank text is 0.
[[gnu::noinline]] double FloatOfText(const Field& f) {
    std::string t = Trim(f.AsString());
    if (t.empty()) return 0;
    auto d = Decimal::TryParse(t);
    if (d) return d->ToDouble();
    std::replace(t.begin(), t.end(), ',', '.');
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (*end != '\0') throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid floating point value");
    return v;
}

// Kept out of line so that building the message adds no code to AsInteger, which runs once per
// field and row.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseNotInteger(int64_t v) {
    throw DbError(DbErrorKind::Overflow, std::to_string(v) + " is not a valid integer value");
}

// Blank text is zero; anything else must satisfy Decimal::Parse, which raises TypeConversion
// otherwise. The digits written set the scale, so "1,50" has scale 2.
[[gnu::noinline]] Decimal DecimalOfText(const Field& f) {
    std::string t = Trim(f.AsString());
    if (t.empty()) return Decimal();
    return Decimal::Parse(t);
}
}  // namespace

[[gnu::flatten]] int64_t Field::AsInt64() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    const RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (!buf || RowStore::IsNull(s, buf)) return 0;
    if (IsIntSlot(s)) {
        int64_t v = ReadInt(s, buf);
        // Integer division cuts toward zero: a raw 1299 with scale -2 gives 12, and -1299 gives
        // -12. Floats and dates are truncated the same way below, unlike SetFloat, which rounds.
        return s.scale < 0 ? v / Pow10i(-s.scale) : v;
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return static_cast<int64_t>(std::trunc(ReadDouble(s, buf)));
    if (s.sqlType == kSqlBoolean) return buf[s.offset] ? 1 : 0;
    if (IsDateSlot(s)) return static_cast<int64_t>(std::trunc(ReadDateTime(s, buf)));
    return Int64OfText(*this);
}

// Converts through AsInt64 and then checks the range, so 3000000000 raises Overflow instead of
// wrapping to a negative number.
[[gnu::flatten]] int32_t Field::AsInteger() const {
    int64_t v = AsInt64();
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) [[unlikely]]
        RaiseNotInteger(v);
    return static_cast<int32_t>(v);
}

[[gnu::flatten]] double Field::AsFloat() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    const RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (!buf || RowStore::IsNull(s, buf)) return 0;
    if (IsIntSlot(s)) {
        int64_t v = ReadInt(s, buf);
        return s.scale < 0 ? Decimal(v, -s.scale).ToDouble() : static_cast<double>(v);
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return ReadDouble(s, buf);
    if (IsDateSlot(s)) return ReadDateTime(s, buf);
    if (s.sqlType == kSqlBoolean) return buf[s.offset] ? 1 : 0;
    return FloatOfText(*this);
}

[[gnu::flatten]] Decimal Field::AsDecimal() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    const RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (!buf || RowStore::IsNull(s, buf)) return Decimal();
    // Exact, with no rounding: the raw integer becomes the mantissa and the column's decimals are
    // kept, so raw 1250 with scale -2 is 12.50.
    if (IsIntSlot(s)) return Decimal(ReadInt(s, buf), s.scale < 0 ? -s.scale : 0);
    // A binary float has no decimal scale, so it is rounded to 6 places and stripped of trailing
    // zeros: 0.1 becomes 0.100000 and then 0.1. Digits beyond the sixth decimal are lost.
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return Decimal::FromDouble(ReadDouble(s, buf), 6).Normalized();
    if (s.sqlType == kSqlBoolean) return Decimal(buf[s.offset] ? 1 : 0, 0);
    // Eight decimals of a day are steps of about 0.9 milliseconds, enough to keep the time of day.
    if (IsDateSlot(s)) return Decimal::FromDouble(ReadDateTime(s, buf), 8).Normalized();
    return DecimalOfText(*this);
}

TDateTime Field::AsDateTime() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    const RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (!buf || RowStore::IsNull(s, buf)) return 0;
    if (IsDateSlot(s)) return ReadDateTime(s, buf);
    // A number is taken directly as a date serial, the counterpart of SetDateTime, which stores
    // the serial in numeric columns.
    if (IsIntSlot(s) || s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return AsFloat();
    std::string t = AsString();
    TDateTime v;
    if (Trim(t).empty()) return 0;
    if (!ParseDateText(t, v)) throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid date");
    return v;
}

TDateTime Field::AsDate() const { return DateOf(AsDateTime()); }

bool Field::AsBoolean() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    const RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (!buf || RowStore::IsNull(s, buf)) return false;
    if (s.sqlType == kSqlBoolean) return buf[s.offset] != 0;
    // Tests the raw integer, so the scale plays no part: 0.01 is stored as 1 and reads as true,
    // although AsInt64 gives 0 for it.
    if (IsIntSlot(s)) return ReadInt(s, buf) != 0;
    bool b;
    std::string t = AsString();
    if (!ParseBool(t, b)) throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid boolean value");
    return b;
}

// No current row gives the same empty alternative that SetValue turns into a null.
Value Field::AsValue() const {
    const uint8_t* buf = dataset_->ReadBuffer();
    if (!buf) return std::monostate{};
    return ReadValue(*dataset_->store_, dataset_->store_->slots[index_], buf);
}

// Also the path for blank text given to a column that is neither text nor blob. WriteBuffer raises
// first when the dataset is not being edited.
void Field::Clear() {
    uint8_t* buf = dataset_->WriteBuffer();
    RowStore::SetNull(dataset_->store_->slots[index_], buf, true);
}

namespace {

// `v` is the mantissa already scaled for the column, so the limits apply to it and not to the
// visible value: 400.00 in a 16-bit column with two decimals is 40000 and raises Overflow. The
// check comes before the write, so a refused value leaves the slot unchanged.
void WriteInt(const Slot& s, uint8_t* buf, int64_t v) {
    switch (s.sqlType) {
        case kSqlShort: {
            if (v < -32768 || v > 32767) throw DbError(DbErrorKind::Overflow, std::to_string(v) + " is out of range");
            WriteRaw(s, buf, static_cast<int16_t>(v));
            break;
        }
        case kSqlLong: {
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                throw DbError(DbErrorKind::Overflow, std::to_string(v) + " is out of range");
            WriteRaw(s, buf, static_cast<int32_t>(v));
            break;
        }
        default: WriteRaw(s, buf, v); break;
    }
}

}  // namespace

// `raw` must already be in the connection's character set; SetString is the entry point for UTF-8.
// For text and blob slots the bytes are stored without conversion.
void Field::SetBytes(std::string_view raw) {
    uint8_t* buf = dataset_->WriteBuffer();
    RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (s.sqlType == kSqlBlob) {
        st.PutBlob(s, buf, std::string(raw));
        return;
    }
    if (IsTextSlot(s)) {
        // The limit counts bytes as stored, so an accented letter takes two in UTF-8. It is tested
        // before anything is written, so an oversized text leaves the old value in place.
        if (raw.size() > s.length)
            throw DbError(DbErrorKind::StringTooLong, dataset_->Prefix() + "Field '" + Name() + "': text of " +
                                                          std::to_string(raw.size()) + " characters exceeds " +
                                                          std::to_string(s.length));
        if (s.fora) {
            // a compact row's text: written after the edit buffer's bytes, the slot pointing to it
            std::vector<uint8_t>& e = dataset_->editBuf_;
            // The offset must be taken before the insert, since the current end is where the new
            // bytes will start: "abc" added to a 120-byte buffer is recorded as length 3 at offset
            // 120. Empty text uses offset 0 and adds nothing.
            const TextoFora t{static_cast<uint32_t>(raw.size()), static_cast<uint32_t>(raw.empty() ? 0 : e.size())};
            e.insert(e.end(), raw.begin(), raw.end());
            // The insert may have moved the vector's storage, which would leave `buf` dangling, so
            // the slot and its null flag are written through e.data().
            std::memcpy(e.data() + s.offset, &t, sizeof t);
            RowStore::SetNull(s, e.data(), false);
            return;
        }
        if (s.sqlType == kSqlVarying) {
            // A VARCHAR slot starts with a two-byte length, followed by the text; bytes beyond
            // that length are not part of the value.
            uint16_t n = static_cast<uint16_t>(raw.size());
            std::memcpy(buf + s.offset, &n, 2);
            std::memcpy(buf + s.offset + 2, raw.data(), raw.size());
        } else {
            std::memcpy(buf + s.offset, raw.data(), raw.size());
            // A CHAR slot has no length of its own, so the rest is filled with blanks; otherwise
            // the end of a longer earlier value would remain.
            std::memset(buf + s.offset + raw.size(), ' ', s.length - raw.size());
        }
        RowStore::SetNull(s, buf, false);
        return;
    }
    // The remaining types are parsed from text. This cannot recurse endlessly, because SetString
    // returns to SetBytes only for text and blob slots.
    SetString(st.win1252 ? Win1252ToUtf8(raw) : std::string(raw));
}

void Field::SetString(std::string_view utf8) {
    RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (IsTextSlot(s) || s.sqlType == kSqlBlob) {
        // Only text is converted to the connection's character set; the bytes of a binary blob
        // must arrive unchanged.
        if (s.sqlType == kSqlBlob && s.subType != 1) {
            SetBytes(utf8);
        } else {
            SetBytes(st.win1252 ? Utf8ToWin1252(utf8) : std::string(utf8));
        }
        return;
    }
    std::string t = Trim(utf8);
    // Blank text means null for numbers, dates and booleans. Text columns returned earlier, so
    // there an empty string is stored as a value that is not null.
    if (t.empty()) {
        Clear();
        return;
    }
    if (IsIntSlot(s)) {
        if (s.scale < 0) {
            // Extra decimals are rounded by SetDecimal to the column's scale and not refused:
            // "1,005" in a column with two decimals is stored as 1.01.
            SetDecimal(Decimal::Parse(t));
        } else {
            auto d = Decimal::TryParse(t);
            // Any digit after the point makes the text invalid for a whole-number column, even a
            // zero: "12" is accepted and "12.0" is not.
            if (!d || d->Scale() != 0) throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid integer value");
            SetInteger(d->Mantissa());
        }
        return;
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) {
        // The comma is replaced in a copy so that the error message can quote the text as it was
        // given.
        std::string c = t;
        std::replace(c.begin(), c.end(), ',', '.');
        char* end = nullptr;
        double v = std::strtod(c.c_str(), &end);
        if (*end != '\0') throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid floating point value");
        SetFloat(v);
        return;
    }
    if (IsDateSlot(s)) {
        TDateTime v;
        if (s.sqlType == kSqlTime) {
            int h = 0, mi = 0, se = 0;
            if (std::sscanf(t.c_str(), "%d:%d:%d", &h, &mi, &se) < 2)
                throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid time");
            SetDateTime(EncodeTime(h, mi, se, 0));
            return;
        }
        if (!ParseDateText(t, v)) throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid date");
        SetDateTime(v);
        return;
    }
    if (s.sqlType == kSqlBoolean) {
        bool b;
        if (!ParseBool(t, b)) throw DbError(DbErrorKind::TypeConversion, "'" + t + "' is not a valid boolean value");
        SetBoolean(b);
        return;
    }
}

void Field::SetInteger(int64_t v) {
    RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (IsIntSlot(s)) {
        // The range is checked before the write buffer is touched, so a refused value leaves the
        // row as it was.
        CheckRange(static_cast<long double>(v), std::to_string(v));
        uint8_t* buf = dataset_->WriteBuffer();
        int64_t m = v;
        if (s.scale < 0) {
            // The integer is scaled up to the column's mantissa: 5 in a column with two decimals
            // is stored as 500. Rescaled raises Overflow when the result does not fit in 64 bits.
            Decimal d = Decimal(v, 0).Rescaled(-s.scale);
            m = d.Mantissa();
        }
        WriteInt(s, buf, m);
        RowStore::SetNull(s, buf, false);
        return;
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return SetFloat(static_cast<double>(v));
    if (s.sqlType == kSqlBoolean) return SetBoolean(v != 0);
    if (IsDateSlot(s)) return SetDateTime(static_cast<double>(v));
    SetString(std::to_string(v));
}

void Field::SetFloat(double v) {
    RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) {
        // The check uses the double as given, before a single-precision column narrows it.
        CheckRange(v, FormatDouble(v));
        uint8_t* buf = dataset_->WriteBuffer();
        if (s.sqlType == kSqlFloat) WriteRaw(s, buf, static_cast<float>(v));
        else WriteRaw(s, buf, v);
        RowStore::SetNull(s, buf, false);
        return;
    }
    if (IsIntSlot(s)) {
        if (s.scale < 0) return SetDecimal(Decimal::FromDouble(v, -s.scale));
        // Rounds to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5 becomes
        // -3.
        return SetInteger(static_cast<int64_t>(std::llround(v)));
    }
    if (IsDateSlot(s)) return SetDateTime(v);
    if (s.sqlType == kSqlBoolean) return SetBoolean(v != 0);
    SetString(FormatDouble(v));
}

void Field::SetDecimal(const Decimal& v) {
    RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (IsIntSlot(s)) {
        // The range applies to the value before rounding: with a maximum of 100, 100.004 is
        // refused even though two decimals would make it 100.00.
        CheckRange(v.ToLongDouble(), v.Normalized().ToString());
        // Rounds half away from zero to the column's decimals: 12.345 with two decimals gives
        // mantissa 1235, that is 12.35.
        Decimal r = v.Rescaled(s.scale < 0 ? -s.scale : 0);
        uint8_t* buf = dataset_->WriteBuffer();
        WriteInt(s, buf, r.Mantissa());
        RowStore::SetNull(s, buf, false);
        return;
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return SetFloat(v.ToDouble());
    if (s.sqlType == kSqlBoolean) return SetBoolean(!v.IsZero());
    if (IsDateSlot(s)) return SetDateTime(v.ToDouble());
    SetString(v.ToString());
}

void Field::SetDateTime(TDateTime v) {
    RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (IsDateSlot(s)) {
        uint8_t* buf = dataset_->WriteBuffer();
        // A DATE slot keeps only the day and a TIME slot only the time of day; the other part of
        // the serial is dropped.
        if (s.sqlType == kSqlDate) {
            WriteRaw(s, buf, static_cast<int32_t>(ToIscDate(v)));
        } else if (s.sqlType == kSqlTime) {
            WriteRaw(s, buf, static_cast<uint32_t>(ToIscTime(v)));
        } else {
            int32_t d;
            uint32_t t;
            ToIscTimestamp(v, d, t);
            WriteRaw(s, buf, d);
            // A timestamp is two 32-bit values, the date first and the time 4 bytes after it.
            WriteRaw(s, buf, t, 4);
        }
        RowStore::SetNull(s, buf, false);
        return;
    }
    // Uses the same text form that AsString gives for a timestamp column.
    if (IsTextSlot(s) || s.sqlType == kSqlBlob) return SetString(FormatDateTimeBR(v));
    SetFloat(v);
}

void Field::SetDate(TDateTime v) { SetDateTime(DateOf(v)); }

void Field::SetBoolean(bool v) {
    RowStore& st = *dataset_->store_;
    const Slot& s = st.slots[index_];
    if (s.sqlType == kSqlBoolean) {
        uint8_t* buf = dataset_->WriteBuffer();
        buf[s.offset] = v ? 1 : 0;
        RowStore::SetNull(s, buf, false);
        return;
    }
    // Goes through SetInteger so that the column's scale and range still apply: true in a column
    // with two decimals is stored as 100.
    if (IsIntSlot(s)) return SetInteger(v ? 1 : 0);
    SetString(v ? "True" : "False");
}

// Picks the setter from the alternative held by the Value, so the usual conversions and checks
// apply. An alternative added to Value needs a branch here, since one without a branch would
// compile and store nothing.
void Field::SetValue(const Value& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) Clear();
            else if constexpr (std::is_same_v<T, bool>) SetBoolean(x);
            else if constexpr (std::is_same_v<T, int64_t>) SetInteger(x);
            else if constexpr (std::is_same_v<T, double>) SetFloat(x);
            else if constexpr (std::is_same_v<T, Decimal>) SetDecimal(x);
            else if constexpr (std::is_same_v<T, std::string>) SetString(x);
            else if constexpr (std::is_same_v<T, DateValue>) SetDateTime(x.serial);
        },
        v);
}

// The current row's buffer, for the fields' reads and writes.
const uint8_t* Dataset::ReadBuffer() const {
    // browsing, the common case (every state but Inactive has a store)
    if (state_ == DatasetState::Browse && evalRow_ < 0) [[likely]] {
        // The cast turns a negative cursor into a huge number, so one comparison rejects positions
        // both before the first row and past the last.
        if (static_cast<unsigned>(cursor_) >= order_.size()) return nullptr;
        // cursor_ is a position in order_, which holds the index of the row in the store; the two
        // numbers need not be equal.
        return store_->rows[order_[cursor_]].data;
    }
    if (!store_) [[unlikely]] RaiseClosedDataset();
    // evalRow_ is a store index used without order_. It wins over both the edit buffer and the
    // cursor, so while it is set every field reads that row.
    if (evalRow_ >= 0) [[unlikely]] return store_->rows[evalRow_].data;
    // While editing, reads see the pending values, including those set a moment ago, and not the
    // stored row.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) [[unlikely]] return editBuf_.data();
    if (static_cast<unsigned>(cursor_) >= order_.size()) return nullptr;  // cursor_ < 0 included
    return store_->rows[order_[cursor_]].data;
}

// The pointer is valid only until editBuf_ grows, which SetBytes can cause for text kept outside
// its slot. Fetch it again for each write instead of holding it across setter calls.
uint8_t* Dataset::WriteBuffer() {
    CheckOpen();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw DbError(DbErrorKind::NotInEditMode, Prefix() + "Dataset not in edit or insert mode");
    return editBuf_.data();
}

}  // namespace qvor::db
