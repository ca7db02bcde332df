#pragma once
// JSON value helpers of the validator: equality, type names, numbers read locale-free, JSON-pointer
// segments, instance paths, pattern rewriting, the random run base URI and code-point counting.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace qvor::jsonschema {

using json::JsonValue;

struct TUtils {
    static bool JsonEquals(const JsonValue* a, const JsonValue* b);
    static bool JsonObjectEquals(const JsonValue& a, const JsonValue& b);
    // Order is ignored: each element of a takes the first untaken equal element of b.
    static bool JsonArrayEquals(const JsonValue& a, const JsonValue& b);
    // A hash that values JsonEquals finds equal share (numbers by value, arrays without regard to order);
    // `work` grows by the nodes visited. An object with a repeated member name anywhere inside makes
    // `exact` false: such values compare unevenly, and a caller grouping by hash compares them all.
    static std::uint64_t JsonHash(const JsonValue* value, std::uint64_t& work, bool& exact);
    // The number's text read with "." as decimal separator into extended precision; 0 when unreadable.
    static long double JsonGetFloat(const JsonValue* value);
    // The number's value as an integer: a whole value beyond the 64-bit integers is the nearest of their
    // bounds (a limit of 1e400 is the largest one); 0 for a fraction or an unreadable text.
    static std::int64_t JsonGetInteger(const JsonValue* value);
    static std::string JsonGetType(const JsonValue* value);
    static bool DecodeJsonPointerSegment(std::string_view segment, std::string& decoded);
    static std::vector<std::string> ParseInstancePath(const std::string& path);
    static std::string RegexNormalizePattern(const std::string& pattern);
    static std::string UriGenerateRandom();
    static std::vector<std::uint32_t> Utf32Encode(std::string_view text);
    static std::vector<std::int32_t> ArrayUnion(const std::vector<std::vector<std::int32_t>>& lists);
    static std::vector<std::string> ArrayUnion(const std::vector<std::vector<std::string>>& lists);
    static std::vector<std::int32_t> ArrayAppend(std::vector<std::int32_t> list, std::int32_t value);
};

// Location normaliser of the 2020-12 keywords: "#.a.b" -> "/a/b", "#/0/x" -> "/0/x", "a" -> "/a", "" -> "/".
std::string NormalizeLocation(const std::string& text);
// The same normaliser; the form of the result's evaluated properties also reads a leading "##" as "#"
// and "#name" as "/name" (where the location form gives "/#name").
enum class TLocationForm { Location, EvaluatedProperty };
std::string NormalizeLocation(const std::string& text, TLocationForm form);

// Range limits in findings: general format, at most 15 significant digits, no grouping, decimal comma.
std::string FormatLimit(long double value);

}  // namespace qvor::jsonschema
