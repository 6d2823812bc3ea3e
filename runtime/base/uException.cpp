#include "runtime/base/uException.h"

#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"
#include "runtime/base/uWindows.h"

const char* Exception::what() const noexcept { return FMessage.CStr(); }

void RaiseLastOSError(const String& action) {
    constexpr int kMaxMessageLength = 1024;
    const DWORD error = GetLastError();
    Wide message(kMaxMessageLength);
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        message.Data(), message.Length(), nullptr);
    throw EOSError(Format("%s: %s (%d)", action, FromWide({message.Data(), length}).Trimmed(), error));
}

String CurrentExceptionMessage() {
    if (!std::current_exception()) return {};
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown exception";
    }
}
