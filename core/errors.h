// The errors that the calculation can raise, and the text that the error box
// shows for one. The class tree lets a caller catch every arithmetic fault as
// EMathError, or everything the core raises as Exception.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kvadrik {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Faults reported by the processor or the run-time rather than by our logic.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

// A text that is not a number, given to the strict conversion.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index or size outside its range, such as a matrix of negative order.
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
    // The same error with what was out of range said in its message.
    explicit ERangeError(const std::string& message) : Exception(message) {}
};

// The text of the error box for an error message: a full stop is appended
// when the message ends in a character above "." (a letter, a digit, ":" or
// "?"); a message ending in ".", "!", ")", ",", "-" or a blank stays as it is,
// and an empty message gives an empty box. Bytes of a UTF-8 sequence are all
// above ".", so a message ending in a Cyrillic letter gets its stop too.
std::string ErrorBoxText(std::string_view message);

} // namespace kvadrik
