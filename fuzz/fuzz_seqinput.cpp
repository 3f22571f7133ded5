// libFuzzer target: reads delimited fields from arbitrary bytes until the
// input runs out. Any outcome but a clean field or an InputError is a fault.
//
// The first byte sets how many bytes the device hands out per read, so
// that the reader's chunk edges fall anywhere; the second sets the field
// limit, small enough for the fuzzer to reach it. The fields, and the error
// that ends them, must come out the same as when the whole input is at
// hand in one piece.
#include "forms/core/seqinput.h"

#include <QBuffer>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MaxFields = 64;

// Hands out its bytes at most step at a time.
class TrickleDevice : public QIODevice
{
public:
    TrickleDevice(QByteArray bytes, qint64 step) : m_bytes(std::move(bytes)), m_step(step) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, m_step, m_bytes.size() - m_pos});
        std::memcpy(data, m_bytes.constData() + m_pos, count);
        m_pos += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_step;
    qint64 m_pos = 0;
};

// Up to MaxFields fields, alternately as variants and as texts, then the
// message of the error that ended them, if any.
QStringList readFields(std::unique_ptr<QIODevice> device, qsizetype fieldLimit)
{
    forms::SequentialInput input;
    input.setFieldLimit(fieldLimit);
    QStringList fields;
    try {
        input.open(std::move(device), "fuzz.txt");
        for (int field = 0; field < MaxFields; ++field) {
            if (field % 2 == 0)
                fields.append(input.readVariant().toText());
            else
                fields.append(input.readText());
        }
    } catch (const forms::InputError &error) {
        fields.append(error.message());
    }
    input.close();
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const qint64 step = 1 + data[0];
    const qsizetype fieldLimit = 1 + data[1];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));

    auto whole = std::make_unique<QBuffer>();
    whole->setData(bytes);
    auto trickle = std::make_unique<TrickleDevice>(bytes, step);
    trickle->open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    if (readFields(std::move(whole), fieldLimit) != readFields(std::move(trickle), fieldLimit))
        std::abort();
    return 0;
}
