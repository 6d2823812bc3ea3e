// The exceptions of host and module, and clean-up that runs whether or not one is thrown.
#pragma once

#include <exception>
#include <utility>

#include "runtime/base/uString.h"

class Exception : public std::exception {
public:
    explicit Exception(String message) : FMessage(std::move(message)) {}
    const char* what() const noexcept override;

private:
    String FMessage;
};

// A text that is not the number or date that it should be.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A failed call of the operating system.
class EOSError : public Exception {
public:
    using Exception::Exception;
};

// Throws EOSError with `action` and the system's text for the thread's last error.
[[noreturn]] void RaiseLastOSError(const String& action);

// The message of the exception that is being handled, whatever its type. For use inside a catch block.
String CurrentExceptionMessage();

// Runs an action when the scope ends, however it ends. The action must not throw.
template <class Action>
class [[nodiscard]] Finally {
public:
    explicit Finally(Action action) : FAction(std::move(action)) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally() { FAction(); }

private:
    Action FAction;
};
