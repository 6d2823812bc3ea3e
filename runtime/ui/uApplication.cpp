#include "runtime/ui/uApplication.h"

#include <algorithm>
#include <typeinfo>

#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uMouse.h"

namespace {

constexpr UINT kFreeFormsMessage = WM_APP + 0x3F00;
constexpr UINT_PTR kFreeFormsTimer = 1;
constexpr UINT kFreeFormsRetry = 20;  // milliseconds

void ShowException(const String& message) {
    // A handler that fails on every tick or repaint must not bury the screen in boxes.
    static bool showing = false;
    if (std::exchange(showing, true)) return;
    const Finally done([] { showing = false; });
    MessageBoxW(GetActiveWindow(), Wide(message), Wide(Application().Title()), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace

void ReportCurrentException() noexcept {
    try {
        Fire(Application().OnException ? Application().OnException : ShowException, CurrentExceptionMessage());
    } catch (...) {
        OutputDebugStringW(L"An exception could not be reported.\n");
    }
}

// Never freed: when the process ends, the libraries that its forms come from have been finalised already.
TApplication& Application() {
    static auto& application = *new TApplication;
    return application;
}

TApplication::TApplication() : FTitle(ChangeFileExt(ExtractFileName(ModuleFileName()), "")) {}

void TApplication::SetTitle(const String& value) {
    FTitle = value;
    if (FWindow) SetWindowTextW(FWindow->Handle(), Wide(FTitle));
}

HWND TApplication::Handle() {
    if (!FWindow) {
        FWindow = std::make_unique<TMessageWindow>([this](TMessage& message) { return WndProc(message); });
        SetTitle(FTitle);
    }
    return FWindow->Handle();
}

bool TApplication::WndProc(TMessage& message) {
    // A hook may remove itself or others.
    for (TMainWindowHook* hook : std::vector(FHooks))
        if (std::ranges::count(FHooks, hook) && TMessageHandler(hook->FHandler)(message)) return true;
    if (message.Msg != kFreeFormsMessage && !(message.Msg == WM_TIMER && message.WParam == kFreeFormsTimer))
        return false;
    FreeReleasedForms();
    return true;
}

TForm* TApplication::ActiveForm() const { return dynamic_cast<TForm*>(FindControl(GetActiveWindow())); }

void TApplication::FreeWhenIdle(TForm& form) {
    FReleasedForms.emplace_back(&form);
    PostMessageW(Handle(), kFreeFormsMessage, 0, 0);
}

void TApplication::FreeReleasedForms() {
    KillTimer(Handle(), kFreeFormsTimer);
    for (const TWeak<TForm>& form : std::exchange(FReleasedForms, {})) {
        if (!form) continue;
        if (form->IsBusy() || form->IsModal()) {
            FReleasedForms.push_back(form);
        } else {
            form->Owner()->FreeComponent(*form.Get());
        }
    }
    if (!FReleasedForms.empty()) SetTimer(Handle(), kFreeFormsTimer, kFreeFormsRetry, nullptr);
}

void TApplication::FreeFormsOf(HMODULE module) {
    const std::vector<TWeak<TForm>> forms(FForms.rbegin(), FForms.rend());
    for (const TWeak<TForm>& weak : forms)
        if (TForm* form = weak.Get(); form && ModuleOfAddress(&typeid(*form)) == module) FreeComponent(*form);
}

void TApplication::Run() {
    if (TForm* form = MainForm(); form && !FTerminated) form->Show();
    while (!FTerminated) HandleMessage();
}

bool TApplication::ProcessMessage() {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    while (ProcessMessage()) continue;
    if (FTerminated) Terminate();  // the loop further out may know only the quit message
}

void TApplication::HandleMessage() {
    if (!ProcessMessage() && !FTerminated)
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void TApplication::Terminate() {
    FTerminated = true;
    PostQuitMessage(0);
}

void TApplication::CancelTermination() {
    FTerminated = false;
    // The quit message comes only after all posted ones, whatever the filter.
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT;) DispatchMessageW(&msg);
}

void TApplication::Restore() {
    const std::vector<TWeak<TForm>> forms(FForms.begin(), FForms.end());
    for (const TWeak<TForm>& form : forms)
        if (form && form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
}

void TApplication::SetCursor(TCursor value) {
    if (std::exchange(FCursor, value) != value) TMouseRouter::RefreshCursor();
}

TMainWindowHook::TMainWindowHook(TMessageHandler handler) : FHandler(std::move(handler)) {
    Application().Handle();  // there must be a window for broadcasts to reach
    Application().FHooks.push_back(this);
}

TMainWindowHook::~TMainWindowHook() { std::erase(Application().FHooks, this); }
