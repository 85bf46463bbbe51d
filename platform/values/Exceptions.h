// Exception classes of the run-time library. Every error the library raises
// derives from torka::Exception, which carries a Portuguese message as QString.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace torka {

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A value that cannot be converted to the asked type ("'abc' is not a valid number").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The silent abort: ends the current action and is shown to nobody.
class EAbort : public Exception {
public:
    EAbort();
};

// Raises the silent abort.
[[noreturn]] void Abort();

} // namespace torka
