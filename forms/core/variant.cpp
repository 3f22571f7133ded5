/*
 * Makes Variants of a chosen kind and converts them. A number gives itself or its plain text, a
 * text gives its leading number or itself, and an empty value gives 0 or the empty text.
 */
#include "variant.h"

#include "convert.h"

namespace forms {

Variant Variant::fromNumber(double value)
{
    Variant variant;
    variant.m_kind = Kind::Number;
    variant.m_number = value;
    return variant;
}

Variant Variant::fromText(const QString &text)
{
    Variant variant;
    variant.m_kind = Kind::Text;
    variant.m_text = text;
    return variant;
}

double Variant::toNumber() const
{
    switch (m_kind) {
    case Kind::Number:
        return m_number;
    case Kind::Text:
        // For example, "12abc" gives 12 and "abc" gives 0.
        return textToNumber(m_text);
    case Kind::Empty:
        break;
    }
    return 0;
}

QString Variant::toText() const
{
    switch (m_kind) {
    case Kind::Number:
        return plainText(m_number);
    case Kind::Text:
        return m_text;
    case Kind::Empty:
        break;
    }
    return {};
}

} // namespace forms
