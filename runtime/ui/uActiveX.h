// Hosting of an ActiveX control in a window, and calls by name on automation objects.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"
#include "runtime/base/uSystem.h"

// After the Win32 declarations.
#include <ocidl.h>

// Owns an automation value.
class TVariant {
public:
    TVariant() = default;
    TVariant(const String& text);
    TVariant(const char* text) : TVariant(String(text)) {}
    TVariant(bool value);
    TVariant(const TVariant&) = delete;
    TVariant& operator=(const TVariant&) = delete;
    ~TVariant() { VariantClear(&Value); }

    VARIANT Value{};
};

// The text of a value or of a reference to one; empty when it has none.
String VariantText(const VARIANT& value);

// An automation object. On a null one every call fails, so that a path through several needs no checks on the way.
class TAutoObject {
public:
    explicit TAutoObject(Intf<IDispatch> object = nullptr) : FObject(std::move(object)) {}

    TAutoObject operator[](const String& property) const;
    bool Put(const String& property, const TVariant& value) const;
    bool Call(const String& method, std::initializer_list<TVariant> arguments) const;

private:
    bool Invoke(const String& name, WORD kind, std::span<const TVariant> arguments, VARIANT* result) const;

    Intf<IDispatch> FObject;
};

// One control, active in place over the whole client area of a window while this lives.
class TActiveXHost {
public:
    // The arguments of an event come first to last.
    using TEventHandler = std::function<void(DISPID event, std::span<VARIANT> arguments)>;

    // When the system lacks the class, the host stays empty and its object is null.
    TActiveXHost(REFCLSID controlClass, HWND window, REFIID events, TEventHandler handler);
    TActiveXHost(const TActiveXHost&) = delete;
    TActiveXHost& operator=(const TActiveXHost&) = delete;
    ~TActiveXHost();

    TAutoObject Object() const { return TAutoObject(FControl.As<IDispatch>()); }
    void FitToWindow();

private:
    class TSite;
    class TEventSink;

    TComScope FCom;
    HWND FWindow;
    Intf<TEventSink> FSink;
    Intf<IUnknown> FControl;
    Intf<IConnectionPoint> FEventSource;
    DWORD FEventCookie = 0;
};
