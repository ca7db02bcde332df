// Internal: the reads of a row buffer's slots that the fields (Field.cpp) and the row store and dataset
// (Dataset.cpp) share. Not part of the public interface.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/db/DateTime.h"
#include "platform/db/RowStore.h"

namespace qvor::db::detail {

// The raw value of type T at `extra` bytes into a slot.
template <class T>
inline T ReadRaw(const Slot& s, const uint8_t* buf, size_t extra = 0) {
    T v;
    std::memcpy(&v, buf + s.offset + extra, sizeof v);
    return v;
}

// Stores `v` at `extra` bytes into a slot, in the slot's own width (the type of `v`).
template <class T>
inline void WriteRaw(const Slot& s, uint8_t* buf, T v, size_t extra = 0) {
    std::memcpy(buf + s.offset + extra, &v, sizeof v);
}

inline int64_t ReadInt(const Slot& s, const uint8_t* buf) {
    switch (s.sqlType) {
        case kSqlShort: return ReadRaw<int16_t>(s, buf);
        case kSqlLong: return ReadRaw<int32_t>(s, buf);
        default: return ReadRaw<int64_t>(s, buf);
    }
}

inline double ReadDouble(const Slot& s, const uint8_t* buf) {
    if (s.sqlType == kSqlFloat) return ReadRaw<float>(s, buf);
    return ReadRaw<double>(s, buf);
}

inline TDateTime ReadDateTime(const Slot& s, const uint8_t* buf) {
    if (s.sqlType == kSqlDate) return FromIscDate(ReadRaw<int32_t>(s, buf));
    if (s.sqlType == kSqlTime) return FromIscTime(ReadRaw<uint32_t>(s, buf));
    return FromIscTimestamp(ReadRaw<int32_t>(s, buf), ReadRaw<uint32_t>(s, buf, 4));
}

inline bool IsIntSlot(const Slot& s) { return s.sqlType == kSqlShort || s.sqlType == kSqlLong || s.sqlType == kSqlInt64; }

inline bool IsTextSlot(const Slot& s) { return s.sqlType == kSqlText || s.sqlType == kSqlVarying; }

inline bool IsDateSlot(const Slot& s) { return s.sqlType == kSqlDate || s.sqlType == kSqlTime || s.sqlType == kSqlTimestamp; }

inline std::string_view TrimRight(std::string_view v) {
    size_t n = v.size();
    while (n > 0 && v[n - 1] == ' ') --n;
    return v.substr(0, n);
}

// Out of line, so that the checks of every read and move stay small enough to be inlined.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseClosedDataset();

}  // namespace qvor::db::detail
