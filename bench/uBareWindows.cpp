#include "bench/uBareWindows.h"

#include <string>

#include "bench/uScript.h"
#include "runtime/base/uException.h"

namespace {

// Longer than any step of a script may wait.
constexpr double kBareTimeoutMs = 30000;
constexpr int kMaxClassName = 64;
constexpr int kMaxText = 256;

TBareKeyWindow* keyWindow = nullptr;

bool IsRuntimeClass(const std::wstring& name) { return name == L"TWinControl" || name == L"TForm"; }

std::wstring ClassOf(HWND window) {
    wchar_t name[kMaxClassName] = {};
    GetClassNameW(window, name, kMaxClassName);
    return name;
}

// A 24-bit picture of the window's client area, as it is on the screen.
void SaveClientPicture(HWND window, const std::wstring& path) {
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFOHEADER info{.biSize = sizeof info, .biWidth = width, .biHeight = height, .biPlanes = 1, .biBitCount = 24};
    const DWORD rowBytes = (width * 3 + 3) & ~3u;
    std::string pixels(size_t(rowBytes) * height, '\0');
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);

    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof info;
    const BITMAPFILEHEADER header{.bfType = 0x4D42, .bfSize = DWORD(offset + pixels.size()), .bfOffBits = offset};
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) RaiseLastOSError("Writing the picture of the bare window");
    DWORD written = 0;
    WriteFile(file, &header, sizeof header, &written, nullptr);
    WriteFile(file, &info, sizeof info, &written, nullptr);
    WriteFile(file, pixels.data(), DWORD(pixels.size()), &written, nullptr);
    CloseHandle(file);
}

constexpr int kGroundSlot = 0;  // of the window's extra bytes: the brush of its picture, for the controls

POINT OriginIn(HWND window, HWND control) {
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
    return {bounds.left, bounds.top};
}

// Shows the picture, which also holds the faces of the controls: the transparent ones take the picture as their
// brush, and the owner-drawn ones their part of it.
LRESULT CALLBACK BareWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto copyPicture = [&](HDC dc, RECT area, POINT from) {
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, from.x, from.y,
               SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    };
    switch (msg) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            BITMAP size{};
            GetObjectW(picture, sizeof size, &size);
            copyPicture(dc, {0, 0, size.bmWidth, size.bmHeight}, {0, 0});
            EndPaint(window, &paint);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const auto ground = reinterpret_cast<HBRUSH>(GetWindowLongPtrW(window, kGroundSlot));
            if (!ground) break;
            const POINT origin = OriginIn(window, reinterpret_cast<HWND>(lParam));
            SetBrushOrgEx(reinterpret_cast<HDC>(wParam), -origin.x, -origin.y, nullptr);
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(ground);
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            copyPicture(item.hDC, item.rcItem, OriginIn(window, item.hwndItem));
            return TRUE;
        }
        default: break;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

const wchar_t* BareWindowClass() {
    static const ATOM atom = [] {
        const WNDCLASSW windowClass{.lpfnWndProc = BareWindowProc,
                                    .cbWndExtra = sizeof(LONG_PTR),
                                    .hInstance = GetModuleHandleW(nullptr),
                                    .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                                    .lpszClassName = L"BareWindow"};
        return RegisterClassW(&windowClass);
    }();
    return MAKEINTATOM(atom);
}

// Lets messages be handled until the condition holds.
void PumpUntil(const std::function<bool()>& condition) {
    const double end = NowMs() + kBareTimeoutMs;
    while (!condition()) {
        if (NowMs() > end) throw Exception("A bare window did not finish in time");
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

}  // namespace

// ---- TBareLayout ----

TBareLayout TBareLayout::Of(HWND form) {
    TBareLayout layout;
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    layout.FPicture = std::wstring(folder) + L"BareLoginWindow.bmp";
    SaveClientPicture(form, layout.FPicture);
    layout.FStyle = DWORD(GetWindowLongPtrW(form, GWL_STYLE)) & ~WS_VISIBLE;
    layout.FExStyle = DWORD(GetWindowLongPtrW(form, GWL_EXSTYLE));
    GetWindowRect(form, &layout.FBounds);

    // Only what the form's own windows hold: a native control makes its inner windows by itself.
    std::vector<HWND> windows;
    EnumChildWindows(
        form,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (const HWND child : windows) {
        const HWND parent = GetParent(child);
        if (!IsWindowVisible(child) || (parent != form && !IsRuntimeClass(ClassOf(parent)))) continue;
        TChild copy{.ClassName = ClassOf(child)};
        if (IsRuntimeClass(copy.ClassName)) copy.ClassName = L"STATIC";
        wchar_t text[kMaxText] = {};
        GetWindowTextW(child, text, kMaxText);
        copy.Text = text;
        copy.Style = (DWORD(GetWindowLongPtrW(child, GWL_STYLE)) & ~WS_CLIPCHILDREN) | WS_CHILD | WS_VISIBLE;
        copy.ExStyle = DWORD(GetWindowLongPtrW(child, GWL_EXSTYLE));
        GetWindowRect(child, &copy.Bounds);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&copy.Bounds), 2);
        layout.FChildren.push_back(copy);
    }
    return layout;
}

double TBareLayout::TimeToFirstPaint() const {
    HWND window = nullptr;
    const TPaintWatch watch([&](HWND root) { return root == window; });
    const double start = NowMs();
    const auto picture =
        static_cast<HBITMAP>(LoadImageW(nullptr, FPicture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
    window = CreateWindowExW(FExStyle, BareWindowClass(), L"", FStyle, FBounds.left, FBounds.top,
                             FBounds.right - FBounds.left, FBounds.bottom - FBounds.top, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    const HBRUSH ground = CreatePatternBrush(picture);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
    SetWindowLongPtrW(window, kGroundSlot, reinterpret_cast<LONG_PTR>(ground));
    for (const TChild& child : FChildren) {
        const HWND control = CreateWindowExW(
            child.ExStyle, child.ClassName.c_str(), child.Text.c_str(), child.Style, child.Bounds.left,
            child.Bounds.top, child.Bounds.right - child.Bounds.left, child.Bounds.bottom - child.Bounds.top, window,
            nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOW);
    PumpUntil([&] { return watch.Finished(); });
    const double elapsed = watch.FinishedAt() - start;
    DestroyWindow(window);
    DeleteObject(font);
    DeleteObject(ground);
    DeleteObject(picture);
    return elapsed;
}

// ---- TBareKeyWindow ----

namespace {

HFONT FontLike(HWND model) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(model, WM_GETFONT, 0, 0)), sizeof font, &font);
    return CreateFontIndirectW(&font);
}

}  // namespace

TBareKeyWindow::TBareKeyWindow(HWND model)
    : FWindow(CreateWindowExW(0, BareWindowClass(), L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 80, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr)),
      FEdit(CreateWindowExW(DWORD(GetWindowLongPtrW(model, GWL_EXSTYLE)), L"EDIT", L"",
                            DWORD(GetWindowLongPtrW(model, GWL_STYLE)) | WS_VISIBLE, 10, 10, 200, 24, FWindow, nullptr,
                            GetModuleHandleW(nullptr), nullptr)),
      FFont(FontLike(model)),
      FHook(SetWindowsHookExW(WH_KEYBOARD_LL, Hook, GetModuleHandleW(nullptr), 0)) {
    RECT bounds;
    GetWindowRect(model, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    SetWindowPos(FWindow, nullptr, 0, 0, width + 20, height + 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(FEdit, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(FEdit, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
    SendMessageW(FEdit, EM_SETPASSWORDCHAR, SendMessageW(model, EM_GETPASSWORDCHAR, 0, 0), 0);
    keyWindow = this;
}

TBareKeyWindow::~TBareKeyWindow() {
    UnhookWindowsHookEx(FHook);
    DestroyWindow(FWindow);
    DeleteObject(FFont);
    keyWindow = nullptr;
}

// Letters become a mask character; every other key goes on to the edit.
LRESULT CALLBACK TBareKeyWindow::Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    if (code == HC_ACTION && keyWindow && GetFocus() == keyWindow->FEdit && key.vkCode >= 'A' && key.vkCode <= 'Z') {
        if (wParam == WM_KEYDOWN) {
            SendMessageW(keyWindow->FEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"*"));
        }
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
