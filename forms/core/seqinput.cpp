#include "seqinput.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

// Small, so that the first fields of a long file cost hardly more than
// those of a short one.
constexpr qsizetype ChunkSize = 4 * 1024;
constexpr int EndOfFile = -1;

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

bool isQuote(char c)
{
    return c == '"';
}

bool isFieldEnd(char c)
{
    return c == ',' || isLineEnd(c);
}

bool isDecimalNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

QString openFailure(const QString &name, const QString &cause)
{
    return QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(name, cause);
}

QString causeOf(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("нет такого файла");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет права на чтение");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок");
    case ENXIO: // a socket, or a device that is not there
        return QStringLiteral("это не обычный файл");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Clears the non-blocking mode that the file was opened in.
bool setBlocking(int handle)
{
    const int flags = ::fcntl(handle, F_GETFL);
    return flags >= 0 && ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Why a file of this kind is not read: only regular files are.
QString kindCause(mode_t mode)
{
    if (S_ISDIR(mode))
        return causeOf(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("это именованный канал, а не обычный файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это устройство, а не обычный файл");
    return QStringLiteral("это не обычный файл");
}

// Opens the file for reading and returns its handle; anything but a regular
// file, also behind a link, is closed again and refused. Opened by hand
// rather than through QFile::open(), which keeps the cause of a failure
// only as an English text.
int openRegularFile(const QString &fileName)
{
    // Not blocking, so that a named pipe without a writer does not hold
    // up the open; and the kind is taken from what was opened, so that
    // the file cannot be swapped between the check and the reading.
    const QByteArray path = QFile::encodeName(fileName);
    const int handle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        throw InputError(openFailure(fileName, causeOf(errno)));

    struct stat info;
    QString cause;
    if (::fstat(handle, &info) != 0)
        cause = causeOf(errno);
    else if (!S_ISREG(info.st_mode))
        cause = kindCause(info.st_mode);
    else if (!setBlocking(handle))
        cause = causeOf(errno);
    if (!cause.isEmpty()) {
        ::close(handle);
        throw InputError(openFailure(fileName, cause));
    }
    return handle;
}

} // namespace

InputError::InputError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

SequentialInput::SequentialInput(const char *encoding)
    : m_encoding(encoding), m_decoder(encoding)
{
}

SequentialInput::~SequentialInput() = default;

void SequentialInput::setFieldLimit(qsizetype limit)
{
    Q_ASSERT(limit >= 0);
    m_fieldLimit = limit;
}

void SequentialInput::open(const QString &fileName)
{
    close();
    requireDecoder(fileName);
    // The system's file functions would stop the name at a NUL character
    // and open some other file.
    if (fileName.contains(QChar(u'\0')))
        throw InputError(openFailure(fileName, QStringLiteral("в имени есть нулевой символ")));

    const int handle = openRegularFile(fileName);
    auto file = std::make_unique<QFile>();
    if (!file->open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw InputError(openFailure(fileName, file->errorString()));
    }
    open(std::move(file), fileName);
}

void SequentialInput::open(std::unique_ptr<QIODevice> device, const QString &name)
{
    close();
    requireDecoder(name);
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        throw InputError(openFailure(name, device->errorString()));

    m_device = std::move(device);
    m_name = name;
    m_chunk.resize(ChunkSize);
    m_chunkEnd = 0;
    m_pos = 0;
    m_atLineStart = true;
}

void SequentialInput::requireDecoder(const QString &name) const
{
    if (!m_decoder.isValid())
        throw InputError(openFailure(
            name, QStringLiteral("в системе нет декодера кодировки %1").arg(QString::fromLatin1(m_encoding))));
}

void SequentialInput::close()
{
    m_device.reset();
    m_chunkEnd = 0;
    m_pos = 0;
}

bool SequentialInput::isOpen() const
{
    return m_device != nullptr;
}

Variant SequentialInput::readVariant()
{
    const Field field = readField();
    if (!field.quoted && isDecimalNumber(field.text)) {
        bool ok = false;
        const double number = field.text.toDouble(&ok);
        if (ok) // not when it overflows
            return Variant::fromNumber(number);
    }
    return Variant::fromText(field.text);
}

QString SequentialInput::readText()
{
    return readField().text;
}

SequentialInput::Field SequentialInput::readField()
{
    if (!m_device)
        throw InputError(QStringLiteral("Нет открытого файла для чтения."));

    m_taken = 0;
    for (;;) {
        skipBlanks();
        const int c = peek();
        if (c == EndOfFile) {
            if (m_atLineStart)
                throw InputError(
                    QStringLiteral("В файле «%1» меньше полей, чем нужно.").arg(m_name));
            m_atLineStart = true; // the empty field after a final comma
            return {};
        }
        if (!m_atLineStart || !isLineEnd(c))
            break;
        // A blank line holds no field, but counts towards the next one,
        // so that a file of nothing but line ends is not read to its end.
        take(skipLineEnd());
    }

    Field field;
    if (peek() == '"') {
        field.text = m_decoder.decode(readQuoted());
        field.quoted = true;
    } else {
        field.text = m_decoder.decode(readUnquoted());
    }
    skipToNextField();
    return field;
}

// From the opening quote to the closing one; "" stands for one quote.
// Without a closing quote the field runs to the end of the file, within
// the field limit.
QByteArray SequentialInput::readQuoted()
{
    advance();
    QByteArray bytes;
    for (;;) {
        takeUntil(bytes, isQuote);
        if (peek() == EndOfFile)
            break;
        advance();
        if (peek() != '"')
            break;
        bytes.append('"');
        advance();
    }
    return bytes;
}

// Up to the next comma or line end, without the blanks at its end.
QByteArray SequentialInput::readUnquoted()
{
    QByteArray bytes;
    takeUntil(bytes, isFieldEnd);
    qsizetype end = bytes.size();
    while (end > 0 && isBlank(bytes.at(end - 1)))
        --end;
    bytes.truncate(end);
    return bytes;
}

// Moves the characters up to the first one where isStop holds, or to the
// end of the file, onto the end of bytes.
void SequentialInput::takeUntil(QByteArray &bytes, bool (*isStop)(char))
{
    while (peek() != EndOfFile) {
        qsizetype end = m_pos;
        while (end < m_chunkEnd && !isStop(m_chunk.at(end)))
            ++end;
        const qsizetype count = end - m_pos;
        take(count);
        // Grown by resize(), which lets the allocator extend the block in
        // place; append() copies a long field into a new block as it grows.
        const qsizetype size = bytes.size();
        bytes.resize(size + count);
        std::memcpy(bytes.data() + size, m_chunk.constData() + m_pos, count);
        m_pos = end;
        if (end < m_chunkEnd)
            return;
    }
}

void SequentialInput::skipBlanks()
{
    while (isBlank(peek()))
        advance();
}

// CR LF, LF or CR alone; returns the number of characters stepped over.
// A line end is not taken into a field.
qsizetype SequentialInput::skipLineEnd()
{
    qsizetype count = 0;
    if (peek() == '\r') {
        ++m_pos;
        ++count;
    }
    if (peek() == '\n') {
        ++m_pos;
        ++count;
    }
    return count;
}

// Drops whatever is left of the field, then steps over its delimiter.
void SequentialInput::skipToNextField()
{
    for (;;) {
        const int c = peek();
        if (c == EndOfFile || isFieldEnd(c))
            break;
        advance();
    }
    skipDelimiter();
}

// The comma or line end after a field, which counts towards no field.
void SequentialInput::skipDelimiter()
{
    const int c = peek();
    if (c == ',') {
        ++m_pos;
        m_atLineStart = false;
        return;
    }
    skipLineEnd();
    m_atLineStart = true; // also at the end of the file
}

int SequentialInput::peek()
{
    if (m_pos == m_chunkEnd && !fill())
        return EndOfFile;
    return static_cast<unsigned char>(m_chunk.at(m_pos));
}

// Takes the next character into the current field.
void SequentialInput::advance()
{
    take(1);
    ++m_pos;
}

// Counts characters towards the current field, which may not grow past
// the limit: this bounds both the memory and the time of one field,
// whatever the file holds.
void SequentialInput::take(qsizetype count)
{
    m_taken += count;
    if (m_taken > m_fieldLimit)
        throw InputError(QStringLiteral("В файле «%1» слишком длинное поле: больше %2 символов.")
                             .arg(m_name)
                             .arg(m_fieldLimit));
}

// Reads the next chunk of the file; false at its end.
bool SequentialInput::fill()
{
    const qint64 count = m_device->read(m_chunk.data(), m_chunk.size());
    if (count < 0)
        throw InputError(QStringLiteral("Не удалось прочитать файл «%1»: %2.")
                             .arg(m_name, m_device->errorString()));
    m_chunkEnd = count;
    m_pos = 0;
    return count > 0;
}

} // namespace forms
