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
// the first fields costs the same whatever follows them. Each field is
// gathered as bytes, one a character, and decoded once it is whole; it is
// at most fieldLimit() characters long, so a file without delimiters costs
// no more than that.
class SequentialInput
{
public:
    // Far above what a round holds: a field at the limit takes 16 MiB
    // while it is read and 32 MiB as a text.
    static constexpr qsizetype DefaultFieldLimit = 16 * 1024 * 1024;

    // The input decodes with the named 8-bit code page; a name that the
    // system does not know makes every open fail.
    explicit SequentialInput(const char *encoding = "windows-1251");
    ~SequentialInput();

    // The most characters that one field may take in the file, counting
    // the blanks and blank lines in front of it and whatever is dropped
    // after its closing quote, but not its delimiter.
    qsizetype fieldLimit() const { return m_fieldLimit; }
    void setFieldLimit(qsizetype limit);

    // Opening closes the file that was open before, if any.
    void open(const QString &fileName);                              // throws InputError
    void open(std::unique_ptr<QIODevice> device, const QString &name); // throws InputError
    void close();
    bool isOpen() const;

    // The next field; an unquoted field that is a decimal number reads as a
    // number, anything else as a text. Throws InputError past the end and
    // for a field longer than the limit.
    Variant readVariant();
    // The next field as it stands in the file. Throws InputError past the
    // end and for a field longer than the limit.
    QString readText();

private:
    struct Field
    {
        QString text;
        bool quoted = false;
    };

    void requireDecoder(const QString &name) const;
    Field readField();
    QByteArray readQuoted();
    QByteArray readUnquoted();
    void takeUntil(QByteArray &bytes, bool (*isStop)(char));
    void skipBlanks();
    qsizetype skipLineEnd();
    void skipToNextField();
    void skipDelimiter();

    int peek();
    void advance();
    void take(qsizetype count);
    bool fill();

    std::unique_ptr<QIODevice> m_device;
    QString m_name;
    QByteArray m_encoding;
    QStringDecoder m_decoder;
    qsizetype m_fieldLimit = DefaultFieldLimit;
    // Characters taken for the field being read, against the limit.
    qsizetype m_taken = 0;
    // The bytes of the file last read, up to m_chunkEnd, and the place of
    // the next one.
    QByteArray m_chunk;
    qsizetype m_chunkEnd = 0;
    qsizetype m_pos = 0;
    // True where a line begins (and after the last field): a line end here
    // ends a blank line, and the end of the file means no field is left.
    bool m_atLineStart = true;
};

} // namespace forms
