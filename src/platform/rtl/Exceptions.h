#pragma once
// The runtime's exception kinds. Every error the suite raises derives from Exception.
#include "platform/rtl/Types.h"
#include <exception>

namespace tarvik {

class Exception : public std::exception {
public:
    explicit Exception(String message);
    const String& Message() const noexcept { return fMessage; }
    void SetMessage(String message);
    const char* what() const noexcept override { return fUtf8.c_str(); }

private:
    String fMessage;
    std::string fUtf8;
};

// A text could not be converted to a value (or a value to text).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A numeric routine was given an argument outside its domain.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

// A file, key or stream could not be read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// An index or argument outside what a container or component accepts.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// An operation that the object's current state does not allow.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

} // namespace tarvik
