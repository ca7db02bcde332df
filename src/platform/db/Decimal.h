// Fixed-point decimal for NUMERIC/DECIMAL columns and money: value = mantissa / 10^scale,
// int64 mantissa, scale 0..18 (exact for NUMERIC(18,s)); intermediate results use 128 bits.
// Rounding is half away from zero unless a RoundingMode says otherwise. Overflow raises DbError(Overflow).
// Text is parsed with "." as decimal point (a "," is accepted too); no grouping, no locale.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvor::db {

// How a dropped half is rounded: away from zero (2.5 -> 3, -2.5 -> -3) or to the even neighbour (2.5 -> 2).
enum class RoundingMode { HalfAwayFromZero, HalfEven };

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    // mantissa / 10^scale; scale 0..18 (DbError Overflow otherwise).
    Decimal(int64_t mantissa, int scale);
    static Decimal FromInt(int64_t v) { return Decimal(v, 0); }
    // Nearest decimal with `scale` digits, half away from zero.
    static Decimal FromDouble(long double v, int scale);
    // "12", "-12.5", "0,75", "+3.", " 1.5 " (blanks around are ignored). The scale is the number of
    // digits written after the point. Throws DbError(TypeConversion) for anything else.
    static Decimal Parse(std::string_view text);
    static std::optional<Decimal> TryParse(std::string_view text);

    int64_t Mantissa() const { return mantissa_; }
    int Scale() const { return scale_; }

    // The value with exactly `scale` decimals (rounded half away from zero when decimals are dropped).
    Decimal Rescaled(int scale) const { return Rescaled(scale, RoundingMode::HalfAwayFromZero); }
    Decimal Rescaled(int scale, RoundingMode mode) const;
    Decimal Round(int decimals) const { return Rescaled(decimals); }
    Decimal Round(int decimals, RoundingMode mode) const { return Rescaled(decimals, mode); }
    // Drops trailing zero decimals (1.500 -> 1.5, 2.00 -> 2).
    Decimal Normalized() const;

    // All `Scale()` decimals, "." point, leading "-" when negative: "1234.50", "-0.05", "7".
    std::string ToString() const;
    // Rounded to `decimals`, "." point, no grouping.
    std::string ToString(int decimals) const;
    // Rounded to `decimals`, with the given decimal separator and grouping separator ('\0' = none):
    // Format(2, ',', '.') gives "1.234,50"; Format(2, '.', ',') gives "1,234.50".
    std::string Format(int decimals, char decimalSeparator, char groupSeparator) const;

    long double ToLongDouble() const;
    double ToDouble() const { return static_cast<double>(ToLongDouble()); }
    int64_t Truncated() const;   // integer part (toward zero)
    int64_t Rounded() const;     // nearest integer, half away from zero
    bool IsZero() const { return mantissa_ == 0; }
    int Sign() const { return mantissa_ > 0 ? 1 : (mantissa_ < 0 ? -1 : 0); }

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    // Scale of a product is the sum of the scales, reduced (with rounding) to 18 when larger.
    Decimal operator*(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    // a / b rounded to `scale` decimals; division by zero raises DbError(Overflow).
    static Decimal Divide(const Decimal& a, const Decimal& b, int scale);

    // Compares values (1.50 == 1.5).
    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

private:
    int64_t mantissa_ = 0;
    int scale_ = 0;
};

}  // namespace qvor::db
