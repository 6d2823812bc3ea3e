// A program that stands beside the login window: the market-data program, the message client, the security scanner or
// the trading hall, by the name and the place that it is given. It keeps a log beside itself, NAME.log in UTF-8: its
// command line, its window, and each WM_COPYDATA that it gets. Told "Handle=N", it answers N with the text that follows
// "--answer" on its command line. It ends on WM_CLOSE, and by itself after two minutes.
#include <string>

#include "runtime/base/uWindows.h"

namespace {

constexpr wchar_t kWindowClass[] = L"AfxFrameOrView42";
constexpr WPARAM kCopyDataTag = 20080808;
constexpr ULONG_PTR kCopyDataCommand = 1;
constexpr UINT kSendAnswer = WM_APP + 1;
constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT kLifetimeMs = 120000;

std::wstring gLogFile;
std::string gAnswer;
HWND gLoginWindow = nullptr;

std::string Utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Each line is written at once, so that a test may read the log while the program runs.
void Log(const std::string& line) {
    const HANDLE file = CreateFileW(gLogFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

void SendText(HWND target, const std::string& text) {
    COPYDATASTRUCT data{kCopyDataCommand, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(target, WM_COPYDATA, kCopyDataTag, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 30000,
                        &ignored);
}

// The texts are ANSI bytes without a terminating zero; the log shows a zero byte as "\0".
void Received(WPARAM wParam, const COPYDATASTRUCT& data, HWND self) {
    std::string text(static_cast<const char*>(data.lpData), data.cbData);
    std::string shown;
    for (const char c : text) shown += c ? std::string(1, c) : std::string("\\0");
    Log("copydata dwData=" + std::to_string(data.dwData) + " wParam=" + std::to_string(wParam) + " text=" + shown);
    constexpr char kHandlePrefix[] = "Handle=";
    if (wParam == kCopyDataTag && text.rfind(kHandlePrefix, 0) == 0) {
        gLoginWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(text.substr(7))));
        // Not while the login window waits for this message to be handled.
        if (!gAnswer.empty()) PostMessageW(self, kSendAnswer, 0, 0);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COPYDATA: Received(wParam, *reinterpret_cast<const COPYDATASTRUCT*>(lParam), window); return TRUE;
        case kSendAnswer:
            Log("answer " + gAnswer);
            SendText(gLoginWindow, gAnswer);
            return 0;
        case WM_TIMER:
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    gLogFile = program;
    gLogFile = gLogFile.substr(0, gLogFile.rfind(L'.')) + L".log";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::wstring(argv[i]) == L"--answer") gAnswer = Utf8(argv[i + 1]);
    }
    Log("command " + Utf8(GetCommandLineW()));

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{.lpfnWndProc = WindowProc, .hInstance = instance, .lpszClassName = kWindowClass};
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, kWindowClass, L"Companion", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                        nullptr, instance, nullptr);
    if (!window) return 1;
    SetTimer(window, kLifetimeTimer, kLifetimeMs, nullptr);
    Log("window " + std::to_string(reinterpret_cast<uintptr_t>(window)));

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
