#pragma once
// The one error type that crosses library boundaries: a message meant for the
// user, naming the file (and the offset where it helps). Handlers catch it at
// the command boundary and show it in a message box; the CLI prints it.
#include <stdexcept>
#include <string>

namespace vt {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field whose text is not a number: "'abc' is not a valid integer value".
// Raised for a store field, the message starts with the field's human name
// and `key` names the field, so that the window can show it.
class ConversionError : public Error {
public:
    using Error::Error;
    ConversionError(const std::string& what, std::string fieldKey) : Error(what), key(std::move(fieldKey)) {}
    std::string key;
};

// A file that cannot be opened, read or written; the text names the file and
// carries the system's reason.
class FileError : public Error {
public:
    using Error::Error;
};

// A file whose contents are damaged or of the wrong kind.
class FormatError : public Error {
public:
    using Error::Error;
};

} // namespace vt
