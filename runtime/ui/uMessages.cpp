#include "runtime/ui/uMessages.h"

#include "runtime/base/uException.h"

HINSTANCE RuntimeInstance() {
    // Pinned, so that no window class, window or timer can outlive the procedures that it points to.
    static const HMODULE instance = [] {
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(&RuntimeInstance), &module);
        return module;
    }();
    return instance;
}

const wchar_t* PlainWindowClass(const wchar_t* name) {
    WNDCLASSW windowClass{};
    if (GetClassInfoW(RuntimeInstance(), name, &windowClass)) return name;
    windowClass = {.style = CS_DBLCLKS,
                   .lpfnWndProc = DefWindowProcW,
                   .hInstance = RuntimeInstance(),
                   .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                   .lpszClassName = name};
    if (!RegisterClassW(&windowClass)) RaiseLastOSError("Registering a window class");
    return name;
}

TMessageWindow::TMessageWindow(TMessageHandler handler)
    : FHandler(std::move(handler)),
      FHandle(CreateWindowExW(WS_EX_TOOLWINDOW, PlainWindowClass(L"TMessageWindow"), L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, RuntimeInstance(), nullptr)) {
    if (!FHandle) RaiseLastOSError("Creating a hidden window");
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
}

TMessageWindow::~TMessageWindow() {
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
}

LRESULT CALLBACK TMessageWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam};
    bool handled = false;
    if (const auto* self = reinterpret_cast<TMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        // A copy, since the handler may free the window.
        RunGuarded([&] { handled = TMessageHandler(self->FHandler)(message); });
    }
    if (handled) return message.Result;
    // Only its owner ends the window.
    return msg == WM_CLOSE ? 0 : DefWindowProcW(window, msg, wParam, lParam);
}
