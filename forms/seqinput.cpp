/*
 * Gives SequentialInput a body in which both open overloads throw InputError naming the input and
 * no input is ever open.
 */
#include "seqinput.h"

// Stand-in until the reader lands.
namespace forms {

InputError::InputError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

struct SequentialInput::Field {};

SequentialInput::SequentialInput() = default;
SequentialInput::~SequentialInput() = default;
void SequentialInput::open(const QString &fileName) { throw InputError(fileName + ": not read yet"); }
void SequentialInput::open(std::unique_ptr<QIODevice>, const QString &name) { throw InputError(name + ": not read yet"); }
void SequentialInput::close() {}
bool SequentialInput::isOpen() const { return false; }
// Each read returns an empty value or text, whatever was asked.
Variant SequentialInput::readVariant() { return {}; }
QString SequentialInput::readText() { return {}; }

} // namespace forms
