/*
 * Exact decimal arithmetic on a 64-bit mantissa and a count of decimals, the value being mantissa
 * / 10^scale. Operations widen to 128 bits, bring both operands to a common scale where needed,
 * round through DivRound and come back through Narrow, which throws instead of wrapping. The
 * constructor checks the scale, so the methods can index the table of powers with it. Text goes in
 * through TryParse and out through Format, which rescales before it writes a digit.
 */
#include "platform/db/Decimal.h"

#include <cmath>
#include <limits>

#include "platform/db/Errors.h"

namespace qvor::db {
namespace {

using i128 = __int128;

// Indexed by scale; 10^18 is the largest power of ten an int64_t holds. Larger exponents, as when
// two scales add up, go through Pow10.
constexpr int64_t kPow10[19] = {1LL,
                                10LL,
                                100LL,
                                1000LL,
                                10000LL,
                                100000LL,
                                1000000LL,
                                10000000LL,
                                100000000LL,
                                1000000000LL,
                                10000000000LL,
                                100000000000LL,
                                1000000000000LL,
                                10000000000000LL,
                                100000000000000LL,
                                1000000000000000LL,
                                10000000000000000LL,
                                100000000000000000LL,
                                1000000000000000000LL};

i128 Pow10(int n) {
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// The way back from 128 bits to a stored mantissa: a result out of range becomes an Overflow
// error.
int64_t Narrow(i128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw DbError(DbErrorKind::Overflow, "Decimal overflow");
    return static_cast<int64_t>(v);
}

// v / d (d > 0) rounded half away from zero, or a half to the even quotient.
i128 DivRound(i128 v, i128 d, RoundingMode mode = RoundingMode::HalfAwayFromZero) {
    i128 q = v / d;
    i128 r = v % d;
    if (r < 0) r = -r;
    const bool acima = r * 2 > d;
    const bool metade = r * 2 == d;
    // The step follows the sign of v, not of q, because q may be 0: -7 / 10 has q = 0 and must
    // give -1. On a half, 25 / 10 gives 3 away from zero but 2 to even, while 35 / 10 gives 4 both
    // ways.
    if (acima || (metade && (mode == RoundingMode::HalfAwayFromZero || q % 2 != 0))) q += (v < 0 ? -1 : 1);
    return q;
}

void CheckScale(int scale) {
    if (scale < 0 || scale > Decimal::kMaxScale) throw DbError(DbErrorKind::Overflow, "Decimal scale out of range");
}

}  // namespace

Decimal::Decimal(int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) { CheckScale(scale); }

Decimal Decimal::FromDouble(long double v, int scale) {
    CheckScale(scale);
    if (!std::isfinite(static_cast<double>(v))) throw DbError(DbErrorKind::Overflow, "Decimal overflow");
    long double scaled = v * static_cast<long double>(kPow10[scale]);
    long double r = std::round(scaled);  // half away from zero
    // The limit sits just under 2^63 (about 9.223e18), so the cast below is always in range.
    if (r > 9.2e18L || r < -9.2e18L) throw DbError(DbErrorKind::Overflow, "Decimal overflow");
    return Decimal(static_cast<int64_t>(r), scale);
}

// Accepts one sign, digits and a single point or comma, with blanks around them; the decimals
// written set the scale, so "12,50" is 1250 with scale 2. There is no grouping: "1.234" reads as
// one and 234 thousandths, and "1.234,56" is refused at the second separator.
std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    if (b == e) return std::nullopt;
    bool neg = false;
    if (text[b] == '-' || text[b] == '+') {
        neg = text[b] == '-';
        ++b;
    }
    i128 m = 0;
    int scale = 0;
    bool point = false, digits = false;
    for (size_t i = b; i < e; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                if (scale == kMaxScale) {
                    // more decimals than we keep: round on the first dropped digit
                    if (c >= '5') m += 1;
                    // The dropped tail does not change the value, but it must still be digits or
                    // the whole text is refused.
                    for (size_t j = i + 1; j < e; ++j)
                        if (text[j] < '0' || text[j] > '9') return std::nullopt;
                    break;
                }
                ++scale;
            }
            m = m * 10 + (c - '0');
            // Checked after each digit, so a long run of digits stops here long before the 128-bit
            // value could overflow.
            if (m > static_cast<i128>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone sign or separator; ".5" and "5." pass.
    if (!digits) return std::nullopt;
    // The sign is applied last, so the rounding above worked on the magnitude and goes away from
    // zero for negatives too.
    return Decimal(static_cast<int64_t>(neg ? -m : m), scale);
}

Decimal Decimal::Parse(std::string_view text) {
    auto d = TryParse(text);
    if (!d) throw DbError(DbErrorKind::TypeConversion, "'" + std::string(text) + "' is not a valid decimal value");
    return *d;
}

Decimal Decimal::Rescaled(int scale, RoundingMode mode) const {
    CheckScale(scale);
    if (scale == scale_) return *this;
    if (scale > scale_) return Decimal(Narrow(static_cast<i128>(mantissa_) * Pow10(scale - scale_)), scale);
    return Decimal(Narrow(DivRound(mantissa_, Pow10(scale_ - scale), mode)), scale);
}

Decimal Decimal::Normalized() const {
    int64_t m = mantissa_;
    int s = scale_;
    // Zero loses all its decimals here, and the loop ends at scale 0, so 100 stays 100.
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal(m, s);
}

std::string Decimal::ToString() const { return Format(scale_, '.', '\0'); }

std::string Decimal::ToString(int decimals) const { return Format(decimals, '.', '\0'); }

std::string Decimal::Format(int decimals, char decimalSeparator, char groupSeparator) const {
    const Decimal r = Rescaled(decimals);  // decimals within 0..kMaxScale from here on
    // The sign is read after rounding, so -0.004 with two decimals prints "0.00" without a minus.
    const bool neg = r.mantissa_ < 0;
    // Negated as unsigned, since the lowest int64_t has no positive counterpart.
    uint64_t m = neg ? 0 - static_cast<uint64_t>(r.mantissa_) : static_cast<uint64_t>(r.mantissa_);
    // the digits, at least one before the decimals, written from the last one
    char digits[24];
    int n = 0;
    do {
        digits[sizeof digits - 1 - n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m > 0);
    while (n <= decimals) digits[sizeof digits - 1 - n++] = '0';
    const char* first = digits + sizeof digits - n;
    // For 0.05 the digits "5" were padded to "005", leaving one whole digit and "05" as decimals.
    const int whole = n - decimals;
    std::string out;
    out.reserve(static_cast<size_t>(n + n / 3 + 3));
    if (neg) out += '-';
    for (int k = 0; k < whole; ++k) {
        // Counts from the right: 1234567 gets separators before k = 1 and k = 4. A '\0' separator
        // means no grouping.
        if (groupSeparator && k > 0 && (whole - k) % 3 == 0) out += groupSeparator;
        out += first[k];
    }
    if (decimals > 0) {
        out += decimalSeparator;
        out.append(first + whole, static_cast<size_t>(decimals));
    }
    return out;
}

long double Decimal::ToLongDouble() const {
    return static_cast<long double>(mantissa_) / static_cast<long double>(kPow10[scale_]);
}

int64_t Decimal::Truncated() const { return mantissa_ / kPow10[scale_]; }

// No Narrow is needed, as dividing by a power of ten cannot leave the 64-bit range.
int64_t Decimal::Rounded() const { return static_cast<int64_t>(DivRound(mantissa_, kPow10[scale_])); }

Decimal Decimal::operator-() const { return Decimal(Narrow(-static_cast<i128>(mantissa_)), scale_); }

Decimal Decimal::operator+(const Decimal& o) const {
    // The result keeps the larger scale: 1.5 + 2.25 is 150 + 225 = 375 with scale 2.
    int s = std::max(scale_, o.scale_);
    i128 a = static_cast<i128>(mantissa_) * Pow10(s - scale_);
    i128 b = static_cast<i128>(o.mantissa_) * Pow10(s - o.scale_);
    return Decimal(Narrow(a + b), s);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    // Scales add up: 1.25 * 0.5 is 125 * 5 = 625 with scale 3. Decimals are given up for room, but
    // whole digits are not: a product too large even at scale 0 throws in Narrow.
    i128 p = static_cast<i128>(mantissa_) * o.mantissa_;
    int s = scale_ + o.scale_;
    if (s > kMaxScale) {
        p = DivRound(p, Pow10(s - kMaxScale));
        s = kMaxScale;
    }
    // reduce the scale while the value does not fit but trailing precision allows it
    while (s > 0 && (p > std::numeric_limits<int64_t>::max() || p < std::numeric_limits<int64_t>::min())) {
        p = DivRound(p, 10);
        --s;
    }
    return Decimal(Narrow(p), s);
}

Decimal Decimal::Divide(const Decimal& a, const Decimal& b, int scale) {
    CheckScale(scale);
    if (b.mantissa_ == 0) throw DbError(DbErrorKind::Overflow, "Division by zero");
    // a/b = (ma/10^sa)/(mb/10^sb) ; result mantissa = ma*10^(scale+sb-sa)/mb
    int e = scale + b.scale_ - a.scale_;
    i128 num = a.mantissa_;
    i128 den = b.mantissa_;
    // With e negative the power goes to the divisor, so no digit is lost before the one rounding
    // in DivRound. 1 / 3 at scale 2 has e = 2: 100 / 3 gives 33, that is 0.33.
    if (e >= 0) num *= Pow10(e);
    else den *= Pow10(-e);
    // DivRound needs a positive divisor, so the sign moves to the dividend.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Decimal(Narrow(DivRound(num, den)), scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    // Compares values, not representations: 1.5 and 1.50 both become 150 and are equal.
    int s = std::max(scale_, o.scale_);
    i128 a = static_cast<i128>(mantissa_) * Pow10(s - scale_);
    i128 b = static_cast<i128>(o.mantissa_) * Pow10(s - o.scale_);
    if (a < b) return std::strong_ordering::less;
    if (a > b) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

}  // namespace qvor::db
