#pragma once

#include <QString>

namespace forms {

// Decimal digits, "-" before a negative number, no blank, no grouping;
// a whole number without a decimal point.
QString plainText(double value);

// As plainText, with a blank in front of a non-negative number.
QString textWithBlank(double value);

// Leading blanks skipped, the number that follows read as a double;
// 0 when no number follows.
double textToNumber(const QString &text);

// The largest whole number not above the value.
double floorOf(double value);

} // namespace forms
