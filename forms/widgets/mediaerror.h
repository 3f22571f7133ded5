#pragma once

#include <stdexcept>

namespace forms {

// A built-in picture, cursor or sound that cannot be read: the message
// names the file and the cause.
class MediaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace forms
