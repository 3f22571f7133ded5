/*
 * Converts between doubles and decimal text. plainText writes every finite number in fixed
 * notation with at most 15 significant digits and never an exponent. textToNumber reads the
 * longest numeric run after leading blanks and ignores whatever follows it.
 */
#include "convert.h"

#include <algorithm>
#include <cmath>

namespace forms {

QString plainText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Infinities and NaN keep Qt's own text.
    if (!std::isfinite(value))
        return QString::number(value);
    // A whole number keeps every digit whatever its size, e.g. 1e20 gives "100000000000000000000".
    if (value == std::floor(value))
        return QString::number(value, 'f', 0);
    // Fifteen significant digits, written out without an exponent.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    QString text = QString::number(value, 'f', std::max(14 - magnitude, 0));
    // Zeros are trimmed only after a point, so "100" is never cut; "123.456000000000" becomes
    // "123.456", and a bare trailing point goes too.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text;
}

QString textWithBlank(double value)
{
    const QString text = plainText(value);
    return text.startsWith('-') ? text : ' ' + text;
}

namespace {

// Only ASCII 0 to 9 count as digits.
bool isDigitAt(const QString &text, qsizetype pos)
{
    return pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9';
}

bool isOneOfAt(const QString &text, qsizetype pos, QLatin1StringView characters)
{
    return pos < text.size() && characters.contains(text[pos]);
}

qsizetype skipDigits(const QString &text, qsizetype pos)
{
    while (isDigitAt(text, pos))
        ++pos;
    return pos;
}

} // namespace

double textToNumber(const QString &text)
{
    qsizetype start = 0;
    while (isOneOfAt(text, start, QLatin1StringView(" \t")))
        ++start;
    // The longest run that reads as a number: sign, digits, fraction, exponent.
    qsizetype end = start;
    if (isOneOfAt(text, end, QLatin1StringView("+-")))
        ++end;
    const qsizetype mantissaStart = end;
    end = skipDigits(text, end);
    if (isOneOfAt(text, end, QLatin1StringView(".")))
        end = skipDigits(text, end + 1);
    const qsizetype mantissaLength = end - mantissaStart;
    // A mantissa that is empty or only a point means no number, so "-" and "." give 0.
    if (mantissaLength == 0 || (mantissaLength == 1 && text[mantissaStart] == u'.'))
        return 0;
    if (isOneOfAt(text, end, QLatin1StringView("eE"))) {
        qsizetype exponent = end + 1;
        if (isOneOfAt(text, exponent, QLatin1StringView("+-")))
            ++exponent;
        // Without a digit after it, "e" and its sign are left out, so "3e-" reads as 3.
        if (isDigitAt(text, exponent))
            end = skipDigits(text, exponent);
    }
    return text.mid(start, end - start).toDouble();
}

double floorOf(double value)
{
    return std::floor(value);
}

} // namespace forms
