/*
 * Tests the text and number conversions that forms uses. plainText writes a number in decimal
 * digits only, textWithBlank puts a blank before one that is not negative, and textToNumber reads
 * back the leading number of a text, yielding 0 when there is none. floorOf rounds down, and
 * Variant holds either a number or a text and converts between them. Each test runs a table of
 * cases through one function, so a new edge case is one more row.
 */
#include "forms/core/convert.h"
#include "forms/core/variant.h"

#include <gtest/gtest.h>

#include <limits>

using namespace forms;

namespace {

struct NumberText
{
    double number;
    const char *text;
};

} // namespace

TEST(PlainText, WritesDecimalDigitsWithoutBlankOrExponent)
{
    // 0.1 + 0.2 comes out as "0.3" and 2/3 is cut to 15 significant digits, yet whole numbers keep
    // every digit: the literal 9007199254740993.0 is stored as 9007199254740992, and all 16 of its
    // digits are written.
    const NumberText cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {-7, "-7"},
        {3.0, "3"},
        {14.0, "14"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {123.456, "123.456"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3.0, "0.666666666666667"},
        {1e-7, "0.0000001"},
        {1234567890123.4567, "1234567890123.46"},
        {1e6, "1000000"},
        {9007199254740993.0, "9007199254740992"},
        {1e15, "1000000000000000"},
        {-1e20, "-100000000000000000000"},
    };
    // The number is streamed after a failure so that the failing row can be identified.
    for (const NumberText &c : cases)
        EXPECT_EQ(plainText(c.number), QString::fromLatin1(c.text)) << c.number;
}

TEST(TextWithBlank, PutsBlankBeforeNonNegativeNumbers)
{
    // A negative zero counts as not negative here and gets the blank, as 0 does.
    const NumberText cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {1, " 1"},
        {10, " 10"},
        {100, " 100"},
        {0.5, " 0.5"},
        {-1, "-1"},
        {-12.5, "-12.5"},
    };
    for (const NumberText &c : cases)
        EXPECT_EQ(textWithBlank(c.number), QString::fromLatin1(c.text)) << c.number;
}

TEST(TextToNumber, ReadsTheLeadingNumberAfterBlanks)
{
    // Reading stops at the first character that cannot extend a number, so "1e" and "1e+" give 1,
    // a comma ends the number, and a text with no digit before anything else gives 0.
    const struct
    {
        const char *text;
        double number;
    } cases[] = {
        {"", 0},
        {" ", 0},
        {"abc", 0},
        {".", 0},
        {"-", 0},
        {"+", 0},
        {"-.", 0},
        {"0", 0},
        {"5", 5},
        {" 5", 5},
        {"   \t 7", 7},
        {" 12abc", 12},
        {"-3", -3},
        {"+4", 4},
        {"-.5", -0.5},
        {"5.", 5},
        {"0.25", 0.25},
        {"1e3", 1000},
        {" 1e3x", 1000},
        {"2.5E-1", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {"1 2", 1},
        {"1,5", 1},
        {"x5", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textToNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(TextToNumber, IgnoresDigitsOutsideAscii)
{
    // Arabic-Indic three after the exponent mark: not part of the number.
    EXPECT_EQ(textToNumber(QStringLiteral("2e\u0663")), 2);
    // A non-ASCII digit on its own is no number, so the result is 0.
    EXPECT_EQ(textToNumber(QStringLiteral("\u0663")), 0);
}

TEST(TextToNumber, ReadsBackWhatTextWithBlankWrites)
{
    // 1e15 and 1e17 are included because plainText writes them in full digits rather than with an
    // exponent, and textToNumber must still read that text back to exactly the same value.
    for (double score : {0.0, 1.0, 2.0, 10.0, 99.0, 100.0, 12345.0, 1e15, 1e17})
        EXPECT_EQ(textToNumber(textWithBlank(score)), score) << score;
}

TEST(FloorOf, GivesLargestWholeNumberNotAbove)
{
    const struct
    {
        double value;
        double floor;
    } cases[] = {
        {3, 3}, {2.5, 2}, {66.666666666666671, 66}, {92.857142857142861, 92},
        {-2.5, -3}, {-0.1, -1}, {0.9999999, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(floorOf(c.value), c.floor) << c.value;
}

TEST(Variant, KeepsItsKindAndConvertsToText)
{
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_EQ(Variant().toText(), QString());
    // An empty Variant reads as empty text and as the number 0.
    EXPECT_EQ(Variant().toNumber(), 0);

    const Variant number = Variant::fromNumber(7);
    EXPECT_TRUE(number.isNumber());
    EXPECT_EQ(number.toText(), QStringLiteral("7"));
    EXPECT_EQ(Variant::fromNumber(-2.5).toText(), QStringLiteral("-2.5"));

    const Variant text = Variant::fromText(QStringLiteral(" 007 "));
    EXPECT_TRUE(text.isText());
    EXPECT_EQ(text.toText(), QStringLiteral(" 007 "));
    // The text keeps its blanks, while toNumber skips the leading blank and the zeros to give 7.
    EXPECT_EQ(text.toNumber(), 7);

    EXPECT_TRUE(Variant::fromText(QString()).isText());
    // Equality takes the kind into account, so the text "7" is not equal to the number 7.
    EXPECT_NE(Variant::fromText(QStringLiteral("7")), Variant::fromNumber(7));
}
