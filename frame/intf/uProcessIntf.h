// A running piece of work that can be stopped, and the window that follows its progress.
#pragma once

#include <cstdint>

#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"

struct ILoginProcess;

struct IProcess : IUnknown {
    INTERFACE_ID(IUnknown, "5c1d1788-63f6-4e95-82b5-7e39dc428bfe");

    virtual void CancelLogin() = 0;
};

// The code of every progress text.
inline constexpr int kProgressTextCode = 100;

struct IProcessControl : IUnknown {
    INTERFACE_ID(IUnknown, "f0066a86-99d0-4f32-8eee-dbd4200c3cc9");

    virtual void SetProcessText(ILoginProcess* sender, int code, const String& text) = 0;
    // The login process never calls these two.
    virtual void Reserved1() = 0;
    virtual void Reserved2(intptr_t value) = 0;
};
