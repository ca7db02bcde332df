// Decimal, day serials and WIN1252 conversion: pure functions, no database.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Charset.h"
#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"

using namespace qvor::db;

TEST(Decimal, ParsesPointAndCommaAndFormats) {
    struct Case {
        const char* text;
        int64_t mantissa;
        int scale;
        const char* plain;
    } cases[] = {
        {"12", 12, 0, "12"},         {"-12.5", -125, 1, "-12.5"}, {"0,75", 75, 2, "0.75"},
        {" 1234.50 ", 123450, 2, "1234.50"}, {"+3.", 3, 0, "3"}, {"-0.05", -5, 2, "-0.05"},
    };
    for (const Case& c : cases) {
        Decimal d = Decimal::Parse(c.text);
        EXPECT_EQ(d.Mantissa(), c.mantissa) << c.text;
        EXPECT_EQ(d.Scale(), c.scale) << c.text;
        EXPECT_EQ(d.ToString(), c.plain) << c.text;
    }
    for (const char* bad : {"", "abc", "1.2.3", "1,2,3", "--1", "1e5", "99999999999999999999"})
        EXPECT_FALSE(Decimal::TryParse(bad).has_value()) << bad;
    EXPECT_THROW(Decimal::Parse("x"), DbError);
}

TEST(Decimal, RoundsHalfAwayFromZeroAndGroups) {
    EXPECT_EQ(Decimal::Parse("2.345").ToString(2), "2.35");
    EXPECT_EQ(Decimal::Parse("-2.345").ToString(2), "-2.35");
    EXPECT_EQ(Decimal::Parse("2.344").ToString(2), "2.34");
    EXPECT_EQ(Decimal::Parse("0.5").Rounded(), 1);
    EXPECT_EQ(Decimal::Parse("-0.5").Rounded(), -1);
    EXPECT_EQ(Decimal::Parse("-1.9").Truncated(), -1);
    EXPECT_EQ(Decimal::Parse("1234567.891").Format(2, ',', '.'), "1.234.567,89");
    EXPECT_EQ(Decimal::Parse("-1234.5").Format(2, '.', ','), "-1,234.50");
    EXPECT_EQ(Decimal::Parse("-0.001").ToString(2), "0.00");
    EXPECT_EQ(Decimal::FromDouble(0.125L, 2).ToString(), "0.13");
    EXPECT_EQ(Decimal::FromDouble(-2.675L, 2).ToString(), "-2.68");  // long double holds -2.675 close enough
}

// Formatting at the edges of the digits: zero, values that round to zero or to a new group, the widest
// mantissas at the smallest and the largest scale, decimals added, and groups of every length.
TEST(Decimal, FormatsEveryWidthOfDigitsAndGroups) {
    struct Case {
        int64_t mantissa;
        int scale, decimals;
        char decimal, group;
        const char* text;
    } cases[] = {
        {0, 0, 0, '.', ',', "0"},
        {0, 2, 2, ',', '.', "0,00"},
        {-4, 3, 2, '.', '\0', "0.00"},
        {-5, 3, 2, '.', '\0', "-0.01"},
        {123, 0, 0, '.', ',', "123"},
        {1234, 0, 0, '.', ',', "1,234"},
        {123456, 0, 0, '.', ',', "123,456"},
        {-1234567, 0, 0, '.', ',', "-1,234,567"},
        {999, 3, 0, '.', ',', "1"},
        {-999500, 3, 0, '.', ',', "-1,000"},
        {-1234567, 2, 4, ',', '.', "-12.345,6700"},
        {5, 18, 18, '.', '\0', "0.000000000000000005"},
        {INT64_MAX, 0, 0, '.', ',', "9,223,372,036,854,775,807"},
        {INT64_MIN, 0, 0, ',', '.', "-9.223.372.036.854.775.808"},
        {INT64_MIN, 18, 18, ',', '.', "-9,223372036854775808"},
        {INT64_MAX, 4, 4, '.', '\0', "922337203685477.5807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal(c.mantissa, c.scale).Format(c.decimals, c.decimal, c.group), c.text)
            << c.mantissa << " scale " << c.scale << " to " << c.decimals;
    EXPECT_THROW(Decimal(1, 0).Format(-1, '.', ','), DbError);
    EXPECT_THROW(Decimal(1, 0).Format(19, '.', ','), DbError);
}

// Ties go to the even neighbour only when asked; every other digit rounds as before.
TEST(Decimal, RoundsHalfToEvenWhenAsked) {
    struct Case {
        const char* text;
        int decimals;
        const char* even;
        const char* away;
    } cases[] = {
        {"2.345", 2, "2.34", "2.35"},   {"2.355", 2, "2.36", "2.36"},   {"-2.345", 2, "-2.34", "-2.35"},
        {"2.3451", 2, "2.35", "2.35"},  {"0.5", 0, "0", "1"},           {"1.5", 0, "2", "2"},
        {"-0.5", 0, "0", "-1"},         {"1234.56785", 4, "1234.5678", "1234.5679"}, {"1.25", 4, "1.2500", "1.2500"},
    };
    for (const Case& c : cases) {
        const Decimal d = Decimal::Parse(c.text);
        EXPECT_EQ(d.Round(c.decimals, RoundingMode::HalfEven).ToString(), c.even) << c.text;
        EXPECT_EQ(d.Round(c.decimals, RoundingMode::HalfAwayFromZero).ToString(), c.away) << c.text;
        EXPECT_EQ(d.Round(c.decimals).ToString(), c.away) << c.text;
    }
}

TEST(Decimal, ExactArithmeticAndComparison) {
    Decimal a = Decimal::Parse("0.1"), b = Decimal::Parse("0.2");
    EXPECT_EQ((a + b).ToString(), "0.3");
    EXPECT_EQ(a + b, Decimal::Parse("0.30"));
    EXPECT_EQ((Decimal::Parse("10.00") - Decimal::Parse("0.01")).ToString(), "9.99");
    EXPECT_EQ((Decimal::Parse("1.5") * Decimal::Parse("1.5")).ToString(), "2.25");
    EXPECT_EQ(Decimal::Divide(Decimal::Parse("10"), Decimal::Parse("3"), 4).ToString(), "3.3333");
    EXPECT_EQ(Decimal::Divide(Decimal::Parse("-2"), Decimal::Parse("3"), 2).ToString(), "-0.67");
    EXPECT_LT(Decimal::Parse("-1"), Decimal::Parse("0.5"));
    EXPECT_EQ(Decimal(999999999999999999LL, 2).ToString(), "9999999999999999.99");  // NUMERIC(18,2) upper bound
    EXPECT_THROW(Decimal(INT64_MAX, 0) + Decimal(1, 0), DbError);
    EXPECT_THROW(Decimal::Divide(a, Decimal(), 2), DbError);
}

TEST(DateTime, DaySerialsAsTheSystemCountsThem) {
    struct Case {
        int y, m, d;
        double serial;
    } cases[] = {{1899, 12, 30, 0}, {2026, 1, 31, 46053}, {2000, 2, 29, 36585}, {1, 1, 1, -693593}, {1858, 11, 17, -15018}};
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        int y, m, d;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
        EXPECT_EQ(FromIscDate(ToIscDate(c.serial)), c.serial);
    }
    EXPECT_EQ(ToIscDate(EncodeDate(1858, 11, 17)), 0);
    EXPECT_EQ(FormatDateBR(kEmptyDate), "00/00/0000");
    EXPECT_FALSE(IsValidDate(2026, 2, 29));
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
    EXPECT_FALSE(IsValidDate(2026, 13, 1));
    EXPECT_THROW(EncodeDate(2026, 4, 31), DbError);

    TDateTime t = EncodeDateTime(2026, 3, 5, 13, 45, 30);
    EXPECT_EQ(FormatDateTimeBR(t), "05/03/2026 13:45:30");
    EXPECT_EQ(FormatDateTimeBR(EncodeDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(FormatDateDotted(t), "05.03.2026");
    int iscDate;
    unsigned iscTime;
    ToIscTimestamp(t, iscDate, iscTime);
    EXPECT_EQ(iscTime, (13u * 3600 + 45 * 60 + 30) * 10000);
    EXPECT_EQ(FormatDateTimeISO(FromIscTimestamp(iscDate, iscTime)), "2026-03-05T13:45:30");
    // before 1899-12-30 the fraction is still the time of day
    TDateTime old = EncodeDateTime(1899, 12, 29, 6, 0, 0);
    EXPECT_DOUBLE_EQ(old, -1.25);
    int h, mi, s, ms;
    DecodeTime(old, h, mi, s, ms);
    EXPECT_EQ(h, 6);
}

TEST(Charset, PortugueseLettersAndEveryByteRoundTrip) {
    const std::string text = "Ação, Índio, pão, avô, À-vontade, çÇãõÁÉÍÓÚâêô € “aspas” – ‰";
    std::string w = Utf8ToWin1252(text);
    EXPECT_EQ(static_cast<unsigned char>(Utf8ToWin1252("ç")[0]), 0xE7);
    EXPECT_EQ(static_cast<unsigned char>(Utf8ToWin1252("€")[0]), 0x80);
    EXPECT_EQ(Win1252ToUtf8(w), text);
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
    // letters after, between and before runs of plain letters longer than a machine word
    for (const std::string& t : std::vector<std::string>{"Fornecedor número 12345678 ç", "çã 0123456789abcdefghij ã 0123456789",
                                                         "0123456789abcdefé", std::string(40, 'x'), std::string()}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Win1252ToUtf8(Utf8ToWin1252(t)), t);
    }
    EXPECT_EQ(Utf8ToWin1252("0123456789abcdef\xC3\xA7xyz"), "0123456789abcdef\xE7xyz");
    EXPECT_EQ(Win1252ToUtf8("0123456789abcdef\xE7xyz"), "0123456789abcdef\xC3\xA7xyz");
}

TEST(Charset, CharactersOutsideWin1252AreRefusedOrReplaced) {
    EXPECT_THROW(Utf8ToWin1252("中文"), DbError);
    EXPECT_EQ(Utf8ToWin1252("a中b", Unrepresentable::Question), "a?b");
    EXPECT_THROW(Utf8ToWin1252(std::string("\xC3", 1)), DbError);  // cut sequence
    EXPECT_THROW(Utf8ToWin1252("0123456789abcdef\xC3"), DbError);
    EXPECT_EQ(Utf8ToWin1252("0123456789abcdef中", Unrepresentable::Question), "0123456789abcdef?");
    EXPECT_FALSE(IsWin1252Representable("😀"));
    EXPECT_TRUE(IsWin1252Representable("São João"));
}
