// A loosely typed value, used for parameters, Locate and scans over loaded rows.
// Dates are carried as a DateValue (a day serial, see DateTime.h) so they do not mix with doubles.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"

namespace qvor::db {

struct DateValue {
    TDateTime serial = 0;
    bool withTime = false;  // a timestamp (true) or a date (false)
    bool operator==(const DateValue&) const = default;
};

// Text is UTF-8.
using Value = std::variant<std::monostate, bool, int64_t, double, Decimal, std::string, DateValue>;

inline bool IsNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace qvor::db
