// libFuzzer target: reads delimited fields from arbitrary bytes until the
// input runs out. Any outcome but a clean field or an InputError is a fault.
#include "forms/seqinput.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    forms::SequentialInput input;
    try {
        input.open(std::move(buffer), "fuzz.txt");
        for (int field = 0; field < 64; ++field) {
            if (field % 2 == 0)
                input.readVariant().toText();
            else
                input.readText();
        }
    } catch (const forms::InputError &) {
    }
    input.close();
    return 0;
}
