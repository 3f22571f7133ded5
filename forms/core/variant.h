#pragma once

#include <QString>

namespace forms {

// A value that is empty, a number or a text, and keeps its kind.
class Variant
{
public:
    enum class Kind { Empty, Number, Text };

    Variant() = default;
    static Variant fromNumber(double value);
    static Variant fromText(const QString &text);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }

    // The number held; 0 for an empty value, the text read as a number for a text.
    double toNumber() const;
    // Empty gives the empty text, a text itself, a number its plain form.
    QString toText() const;

    bool operator==(const Variant &other) const = default;

private:
    Kind m_kind = Kind::Empty;
    double m_number = 0;
    QString m_text;
};

} // namespace forms
