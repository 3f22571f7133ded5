/*
 * Converts between doubles and decimal text: numbers to plain text, with or without a leading
 * blank, text to the number at its start, and flooring. Text is read from the longest numeric run
 * after leading blanks, and anything after that run is ignored.
 */
#include "convert.h"

#include <cmath>

namespace forms {

QString plainText(double value)
{
    if (value == 0)
        return "0"; // also for -0
    // A finite whole number below 1e15 in size goes through long long so that no fraction or
    // exponent appears, e.g. 42.0 gives "42"; anything else gets 15 significant digits, e.g. 1e20
    // gives "1e+20".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

QString textWithBlank(double value)
{
    const QString text = plainText(value);
    // Only a negative number's text starts with "-", so 3 gives " 3" and -3 stays "-3".
    return text.startsWith('-') ? text : ' ' + text;
}

double textToNumber(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    // The longest run that reads as a number: sign, digits, fraction, exponent.
    qsizetype end = pos;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    const qsizetype digitsStart = end;
    // isDigit accepts digits of other scripts; the check below 128 keeps only ASCII 0 to 9.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
    }
    // With no digits, or only a point after the sign, there is no number: "+" and "." give 0.
    if (end == digitsStart || (end == digitsStart + 1 && text[digitsStart] == '.'))
        return 0;
    // The exponent is taken only when a digit follows it, so "2e" and "2e+" read as 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && text[exponent].isDigit()) {
            while (exponent < text.size() && text[exponent].isDigit())
                ++exponent;
            end = exponent;
        }
    }
    // For example, "  -1.5e3kg" reads "-1.5e3", which gives -1500.
    return text.mid(pos, end - pos).toDouble();
}

double floorOf(double value)
{
    return std::floor(value);
}

} // namespace forms
