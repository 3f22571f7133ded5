#pragma once

#include "variant.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <stdexcept>

namespace forms {

// A file that cannot be opened or read as asked. message() names the file
// and the cause, in Russian, for the user.
class InputError : public std::runtime_error
{
public:
    explicit InputError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Sequential input of delimited fields from an 8-bit text file in code page
// 1251. Fields end at a comma or a line end; the finer rules are in the
// README ("Writing a round file"). The file is read in chunks, so reading
// the first fields costs the same whatever follows them.
class SequentialInput
{
public:
    SequentialInput();
    ~SequentialInput();

    // Opening closes the file that was open before, if any.
    void open(const QString &fileName);                              // throws InputError
    void open(std::unique_ptr<QIODevice> device, const QString &name); // throws InputError
    void close();
    bool isOpen() const;

    // The next field; an unquoted field that is a decimal number reads as a
    // number, anything else as a text. Throws InputError past the end.
    Variant readVariant();
    // The next field as it stands in the file. Throws InputError past the end.
    QString readText();

private:
    struct Field
    {
        QString text;
        bool quoted = false;
    };

    Field readField();
    QString readQuoted();
    QString readUnquoted();
    void takeUntil(QString &text, bool (*isStop)(char16_t));
    void skipBlanks();
    void skipLineEnd();
    void skipToNextField();

    int peek();
    void advance();
    bool fill();

    std::unique_ptr<QIODevice> m_device;
    QString m_name;
    QStringDecoder m_decoder;
    QByteArray m_chunk;
    QString m_buffer;
    qsizetype m_pos = 0;
    // True where a line begins (and after the last field): a line end here
    // ends a blank line, and the end of the file means no field is left.
    bool m_atLineStart = true;
};

} // namespace forms
