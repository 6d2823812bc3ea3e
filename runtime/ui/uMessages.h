// Window messages, the barrier that keeps exceptions out of the system's frames, and a hidden window.
#pragma once

#include <functional>

#include "runtime/base/uWindows.h"

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// Answers whether it has dealt with the message.
using TMessageHandler = std::function<bool(TMessage& message)>;

// Hands the exception that is being handled to the application's reporter. For use inside a catch block.
void ReportCurrentException() noexcept;

// Runs the body of a window, hook or timer procedure: an exception is reported and goes no further.
template <class Action>
void RunGuarded(Action&& action) noexcept {
    try {
        action();
    } catch (...) {
        ReportCurrentException();
    }
}

// Registers a window class of this layer, unless that has been done, and answers its name. Its windows start with the
// system's default procedure.
const wchar_t* PlainWindowClass(const wchar_t* name);
HINSTANCE RuntimeInstance();

// A hidden top-level window. What its handler does not deal with gets the default treatment.
class TMessageWindow {
public:
    explicit TMessageWindow(TMessageHandler handler);
    TMessageWindow(const TMessageWindow&) = delete;
    TMessageWindow& operator=(const TMessageWindow&) = delete;
    ~TMessageWindow();

    HWND Handle() const { return FHandle; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    TMessageHandler FHandler;
    HWND FHandle;
};
