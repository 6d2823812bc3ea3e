#include "bench/uScript.h"

#include <cstdio>
#include <utility>

#include "runtime/base/uException.h"
#include "runtime/base/uText.h"

namespace {

constexpr double kStepTimeoutMs = 10000;
constexpr UINT kPaintMarker = WM_APP + 1;

TScript* runningScript = nullptr;
TPaintWatch* paintWatch = nullptr;
TKeyWatch* keyWatch = nullptr;

double TicksPerMs() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(frequency.QuadPart) / 1000;
}

}  // namespace

double NowMs() {
    static const double perMs = TicksPerMs();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / perMs;
}

// ---- TScript ----

void TScript::Then(std::function<bool()> ready, std::function<void()> act) {
    FSteps.push_back({std::move(ready), std::move(act)});
}

void TScript::Wait(int ticks) {
    for (int i = 0; i < ticks; ++i) Then([] { return true; }, [] {});
}

void TScript::Start() {
    FOuter = std::exchange(runningScript, this);
    FStepStart = NowMs();
    FTimer = SetTimer(nullptr, 0, 1, Tick);
}

void TScript::Stop() {
    if (FTimer) KillTimer(nullptr, FTimer);
    FTimer = 0;
    if (runningScript == this) runningScript = FOuter;
}

void CALLBACK TScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (runningScript) runningScript->Step();
}

void TScript::Step() {
    if (FBusy || FSteps.empty()) return;
    FBusy = true;
    try {
        if (FSteps.front().Ready()) {
            const TStep step = std::move(FSteps.front());
            FSteps.pop_front();
            FStepStart = NowMs();
            step.Act();
        } else if (NowMs() - FStepStart > kStepTimeoutMs) {
            FTimedOut = true;
            std::fprintf(stderr, "bench: a step timed out, %d before the end\n", int(FSteps.size()));
            FSteps.clear();
            PostMessageW(GetActiveWindow(), WM_CLOSE, 0, 0);
        }
    } catch (...) {
        std::fprintf(stderr, "bench: a step failed: %s\n", ToUtf8(CurrentExceptionMessage()).CStr());
        FTimedOut = true;
        FSteps.clear();
    }
    FBusy = false;
}

// ---- TPaintWatch ----

TPaintWatch::TPaintWatch(std::function<bool(HWND root)> isTarget)
    : FIsTarget(std::move(isTarget)),
      FHook(SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId())),
      FMarker(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
    paintWatch = this;
}

TPaintWatch::~TPaintWatch() {
    if (FHook) UnhookWindowsHookEx(FHook);
    DestroyWindow(FMarker);
    paintWatch = nullptr;
}

// A paint is dispatched, not sent, so no hook sees it end. The marker that it posts is taken as soon as it has.
LRESULT CALLBACK TPaintWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto& message = *reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && paintWatch && !paintWatch->Finished()) {
        TPaintWatch& watch = *paintWatch;
        if (message.message == WM_PAINT) {
            const HWND root = GetAncestor(message.hwnd, GA_ROOT);
            if (!watch.FRoot && watch.FIsTarget(root)) watch.FRoot = root;
            if (root == watch.FRoot) PostMessageW(watch.FMarker, kPaintMarker, 0, 0);
        } else if (message.message == kPaintMarker && message.hwnd == watch.FMarker && IsWindowVisible(watch.FRoot)
                   && !(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT)) {
            watch.FFinishedAt = NowMs();
            // Its work is done, and a hook left in place would slow every later message.
            UnhookWindowsHookEx(std::exchange(watch.FHook, nullptr));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// ---- TKeyWatch ----

TKeyWatch::TKeyWatch() { keyWatch = this; }

TKeyWatch::~TKeyWatch() {
    Release();
    keyWatch = nullptr;
}

void TKeyWatch::Release() {
    if (FEdit && IsWindow(FEdit) && GetWindowLongPtrW(FEdit, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&EditProc))
        SetWindowLongPtrW(FEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FPrevious));
    FEdit = nullptr;
}

// A hook on sent messages would slow every message that the window under test sends, and so the more, the more it
// sends: the edit itself tells.
void TKeyWatch::Press(HWND edit, WORD key) {
    if (edit != FEdit) {
        Release();
        FEdit = edit;
        FPrevious =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    }
    FLength = GetWindowTextLengthW(edit);
    FShownAt = 0;
    INPUT inputs[2] = {{.type = INPUT_KEYBOARD, .ki = {.wVk = key}},
                       {.type = INPUT_KEYBOARD, .ki = {.wVk = key, .dwFlags = KEYEVENTF_KEYUP}}};
    FPressedAt = NowMs();
    SendInput(2, inputs, sizeof(INPUT));
}

LRESULT CALLBACK TKeyWatch::EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!keyWatch || window != keyWatch->FEdit) return DefWindowProcW(window, msg, wParam, lParam);
    TKeyWatch& watch = *keyWatch;
    const LRESULT result = CallWindowProcW(watch.FPrevious, window, msg, wParam, lParam);
    const bool changesText = msg == WM_SETTEXT || msg == EM_REPLACESEL || msg == WM_CHAR || msg == WM_KEYDOWN;
    if (changesText && !watch.Shown() && GetWindowTextLengthW(window) != watch.FLength) watch.FShownAt = NowMs();
    return result;
}
