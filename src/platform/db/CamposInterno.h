// Internal: the reads of a row buffer's slots that the fields (Field.cpp) and the row store and dataset
// (Dataset.cpp) share. Not part of the public interface.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/db/DateTime.h"
#include "platform/db/RowStore.h"

namespace qvor::db::detail {

inline int64_t ReadInt(const Slot& s, const uint8_t* buf) {
    switch (s.sqlType) {
        case kSqlShort: {
            int16_t v;
            std::memcpy(&v, buf + s.offset, 2);
            return v;
        }
        case kSqlLong: {
            int32_t v;
            std::memcpy(&v, buf + s.offset, 4);
            return v;
        }
        default: {
            int64_t v;
            std::memcpy(&v, buf + s.offset, 8);
            return v;
        }
    }
}

inline double ReadDouble(const Slot& s, const uint8_t* buf) {
    if (s.sqlType == kSqlFloat) {
        float f;
        std::memcpy(&f, buf + s.offset, 4);
        return f;
    }
    double d;
    std::memcpy(&d, buf + s.offset, 8);
    return d;
}

inline TDateTime ReadDateTime(const Slot& s, const uint8_t* buf) {
    if (s.sqlType == kSqlDate) {
        int32_t d;
        std::memcpy(&d, buf + s.offset, 4);
        return FromIscDate(d);
    }
    if (s.sqlType == kSqlTime) {
        uint32_t t;
        std::memcpy(&t, buf + s.offset, 4);
        return FromIscTime(t);
    }
    int32_t d;
    uint32_t t;
    std::memcpy(&d, buf + s.offset, 4);
    std::memcpy(&t, buf + s.offset + 4, 4);
    return FromIscTimestamp(d, t);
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
